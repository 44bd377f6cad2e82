// The clothing form's card check as a table: the fields of a card and the first problem the
// check finds in them, with what it writes back into name and brand.
#include "catalogue/card_editor_rules.h"
#include "catalogue/groups/lp/lp_descriptor.h"

#include <functional>
#include <gtest/gtest.h>

using nk::CardAsk;

namespace {

// A card that passes: a unit with a GTIN and every required field.
nk::EditorValues Passing()
{
    // Each table row starts from this map and changes only what it needs, so any edit here reaches
    // every case. The GTIN has 13 digits; the rows with 12 or 14 characters are variations of it.
    // ACcbVidMy can stay empty because ACcbVid names a real kind.
    return {{"cbTovarGtin", "Единица товара"},
            {"acGtinBox", "4600000000103"},
            {"mmNK", "Брюки мужские"},
            {"ACcbBrand", "Север"},
            {"ACcbVid", "БРЮКИ"},
            {"ACcbVidMy", ""},
            {"edArtikul", "A-103"},
            {"ACcbSize", "48"},
            {"mmSostav", "Хлопок 100%"}};
}

// The argument is the UTF-8 word for the card kind as it must stand in the sentence, such as
// "товара" for a unit or "набора" for a set.
QString GtinQuestion(const char *what)
{
    // The whole text is compared exactly, so the CRLF and the 29 spaces before the second sentence
    // are part of the expected result.
    return QStringLiteral("Для создания (редактирования) %1 необходимо указать ГТИН.\r\n").arg(QString::fromUtf8(what))
           + QString(29, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?");
}

} // namespace

TEST(LpCheck, FirstProblemOfEachCard)
{
    // Expected only in rows where gtinEnabled is false and the question is still unanswered. A
    // technical card gets it as well: being excused from the GTIN question does not excuse it from
    // this one.
    const QString existing = QStringLiteral("Вы действительно хотите внести изменения в существующую карточку?");
    const struct {
        const char *name;
        // Edits the row's own copy of the passing card; an empty body leaves the card complete.
        std::function<void(nk::EditorValues &)> change;
        bool gtinEnabled;
        // An empty {} means that no question has been answered yet. Setting a flag stands for a
        // repeat check after the user's answer, and the matching question must then not return.
        nk::CardCheckAnswers answers;
        CardAsk ask;
        QString message;
        // Key of the field the problem belongs to. Rows that pass leave it and the message empty,
        // so a passing check must return both empty.
        QString focus;
    } cases[] = {
        {"a full unit passes", [](nk::EditorValues &) {}, true, {}, CardAsk::None, {}, {}},
        {"own kind chosen but not typed",
         [](nk::EditorValues &v) {
             // The surrounding blanks are deliberate: the marker has to be recognised without
             // them.
             v["ACcbVid"] = " НЕТ В СПРАВОЧНИКЕ ";
             // Blanks count as not filled in.
             v["ACcbVidMy"] = "  ";
             // With the name missing too, the row also fixes the order: the own kind is reported
             // before the name.
             v["mmNK"] = "";
         },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить собственный вид изделия",
         "ACcbVidMy"},
        {"a set skips the own kind, needs no article",
         [](nk::EditorValues &v) {
             // ACcbVidMy is still empty from the passing card, so the marker below would stop a
             // unit but must not stop a set.
             v["cbTovarGtin"] = "Набор";
             v["ACcbVid"] = "НЕТ В СПРАВОЧНИКЕ";
             // Size and composition are cleared along with the article, so this row excuses a set
             // from all three.
             v["edArtikul"] = v["ACcbSize"] = v["mmSostav"] = "";
         },
         true,
         {},
         CardAsk::None,
         {},
         {}},
        {"a name of blanks and line breaks",
         [](nk::EditorValues &v) { v["mmNK"] = " \r\n "; },
         true,
         {},
         CardAsk::Message,
         "Необходимо указать название товара",
         "mmNK"},
        {"no brand",
         [](nk::EditorValues &v) { v["ACcbBrand"] = "   "; },
         true,
         {},
         CardAsk::Message,
         "Необходимо указать товарный знак",
         "ACcbBrand"},
        {"a unit of 12 digits",
         [](nk::EditorValues &v) { v["acGtinBox"] = "460000000010"; },
         true,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("товара"),
         "acGtinBox"},
        {"a kit without a GTIN",
         [](nk::EditorValues &v) {
             // The kind changes both the rule and the wording: the question must now say
             // "комплекта".
             v["cbTovarGtin"] = "Комплект";
             v["acGtinBox"] = "";
         },
         true,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("комплекта"),
         "acGtinBox"},
        {"a set of 14 characters",
         [](nk::EditorValues &v) {
             v["cbTovarGtin"] = "Набор";
             // One character too many. Together with the 12-digit row it shows that a wrong length
             // is refused on either side of 13.
             v["acGtinBox"] = "46000000001030";
         },
         true,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("набора"),
         "acGtinBox"},
        {"a technical card needs no GTIN",
         [](nk::EditorValues &v) {
             // The GTIN field is enabled and empty here, so only the card kind can be what
             // suppresses the question.
             v["cbTovarGtin"] = "Техническая карточка";
             v["acGtinBox"] = "";
         },
         true,
         {},
         CardAsk::None,
         {},
         {}},
        {"no card kind needs no GTIN",
         [](nk::EditorValues &v) {
             // An empty kind is let through like a technical card, not treated as a unit.
             v["cbTovarGtin"] = "";
             v["acGtinBox"] = "";
         },
         true,
         {},
         CardAsk::None,
         {},
         {}},
        {"a generated GTIN isn't asked for again",
         [](nk::EditorValues &v) { v["acGtinBox"] = "46"; },
         true,
         {.gtinGenerated = true},
         CardAsk::None,
         {},
         {}},
        {"a card from the catalogue",
         [](nk::EditorValues &) {},
         false,
         {},
         CardAsk::ExistingCard,
         existing,
         "acGtinBox"},
        {"a technical card from the catalogue",
         [](nk::EditorValues &v) { v["cbTovarGtin"] = "Техническая карточка"; },
         false,
         {},
         CardAsk::ExistingCard,
         existing,
         "acGtinBox"},
        {"the existing card agreed to",
         [](nk::EditorValues &) {},
         false,
         {.existingConfirmed = true},
         CardAsk::None,
         {},
         {}},
        {"the GTIN question comes before the existing card",
         [](nk::EditorValues &v) { v["acGtinBox"] = ""; },
         false,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("товара"),
         "acGtinBox"},
        {"no article",
         [](nk::EditorValues &v) { v["edArtikul"] = " "; },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить артикул",
         "edArtikul"},
        {"no size",
         [](nk::EditorValues &v) { v["ACcbSize"] = ""; },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить размер",
         "ACcbSize"},
        {"no composition",
         [](nk::EditorValues &v) { v["mmSostav"] = "\t"; },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить состав изделия",
         "mmSostav"},
        {"the name before the article",
         [](nk::EditorValues &v) { v["edArtikul"] = v["mmNK"] = ""; },
         true,
         {},
         CardAsk::Message,
         "Необходимо указать название товара",
         "mmNK"},
    };
    for (const auto &c : cases) {
        // A fresh copy per row keeps one row's changes out of the next, so rows can be added or
        // reordered freely.
        nk::EditorValues values = Passing();
        c.change(values);
        const nk::CardCheck check = nk::CheckCard(LpDescriptor(), values, c.gtinEnabled, c.answers);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the name
        // tells which row failed.
        EXPECT_EQ(check.ask, c.ask) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
        EXPECT_EQ(check.focus, c.focus) << c.name;
    }
}

// Name and brand come back on one line, a backslash as "/", also when the check stops
// later; a check stopped at the name writes no brand.
TEST(LpCheck, NameAndBrandAreWrittenBackCleaned)
{
    nk::EditorValues values = Passing();
    // Blanks at the ends go, the single backslash becomes "/", and the CR and LF each become a
    // space, which is why two spaces are expected before "летние".
    values["mmNK"] = "  Брюки\\мужские\r\nлетние ";
    values["ACcbBrand"] = "Се\\вер\n";
    // Makes the check stop at the article, after name and brand have been handled.
    values["edArtikul"] = "";
    const nk::CardCheck check = nk::CheckCard(LpDescriptor(), values, true);
    EXPECT_EQ(check.message, QStringLiteral("Необходимо заполнить артикул"));
    EXPECT_EQ(check.written.value("mmNK"), QStringLiteral("Брюки/мужские  летние"));
    EXPECT_EQ(check.written.value("ACcbBrand"), QStringLiteral("Се/вер"));

    // The brand in values still holds its raw text, so a check that went on past the name would
    // have something to write.
    values["mmNK"] = "\n";
    const nk::CardCheck stopped = nk::CheckCard(LpDescriptor(), values, true);
    EXPECT_EQ(stopped.written.value("mmNK"), QString());
    // contains() is needed here because value() returns an empty default for a missing key and
    // could not tell "not written" from "written empty".
    EXPECT_FALSE(stopped.written.contains("ACcbBrand"));
}
