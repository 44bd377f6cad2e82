// The dietary-supplement card editor: its check and its row rules as tables of cases, then
// the editor as its user works it in the form the program starts with.
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/bio/bio_form.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "support/bio_passing_card.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace bio_editor {

using nk::CardAsk;

namespace {

// The same card under veterinary control with its block filled.
nk::EditorValues BioPassingVetUnit()
{
    // Starting from the passing unit and only adding the block means a veterinary case differs
    // from a plain one in these keys alone. In the check's table a case then spoils one of them,
    // and the expected message can come from that key and nothing else. A ticked box is the text
    // "1"; the other cases clear it with an empty text.
    nk::EditorValues v = BioPassingUnit();
    v["ckbVetis"] = "1";
    v["edMassa"] = "1000";
    v["edXC_tovar"] = "Рыбий жир";
    v["edDolya"] = "40";
    v["edXC"] = "guid-1";
    v["edXS_adr"] = "guid-2";
    return v;
}

// Keys of the first component's GTIN and count among the editor values. They come from the shared
// constants, so the cases write to the same places the rules look in.
const char *const kBioSetGtin = nk::kFirstSetGtin;
const char *const kBioSetCount = nk::kFirstSetCount;

} // namespace

// Each card's first problem, in the check's order; the veterinary texts are taken as they
// stand, a set is done once its first component is.
TEST(BioCheck, FirstProblemOfEachCard)
{
    // The expected texts are compared whole, so punctuation counts.
    const QString existing = QStringLiteral("Вы действительно хотите внести изменения в существующую карточку?");
    // The line break and the run of 29 blanks before the second sentence are part of the compared
    // text; a different number of blanks fails the three cases that expect this question.
    const QString question = QStringLiteral("Для создания (редактирования) товара необходимо указать ГТИН.\r\n")
                             + QString(29, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?");
    using Change = std::function<void(nk::EditorValues &)>;
    // Builds a change that turns the unit into a set with the given component. The inner lambda
    // captures by value because it runs after this call has returned; the copied pointers stay
    // good since they point at string literals. The GTIN goes through both refusals in the table:
    // a blank one is missing, "460000000010" has 12 digits and is too short.
    auto set = [](const char *gtin, const char *count) {
        return [=](nk::EditorValues &v) {
            v["cbTovarGtin"] = "Набор";
            v[kBioSetGtin] = U(gtin);
            v[kBioSetCount] = U(count);
            // A set is not asked for what a unit needs.
            v["edVolume"] = v["edSrok"] = v["mUslovia"] = v["acGtinBox"] = "";
        };
    };
    // Builds a change of a single field. Without a second argument the field becomes empty, with
    // one it gets that text, so the same helper also serves for blanks, a share of "0" or a GTIN
    // of 12 digits.
    auto empty = [](const char *field, const char *text = "") {
        return [=](nk::EditorValues &v) { v[QString::fromLatin1(field)] = U(text); };
    };
    // `vet` picks the starting card, `gtinEnabled` is handed to the check as it is, and the last
    // three members are the whole expected answer. The flag matters late in the check: a finished
    // unit with it off ends in the question about the existing card, while a finished set with it
    // off passes with no question.
    const struct {
        const char *name;
        Change change;
        bool vet;
        bool gtinEnabled;
        CardAsk ask;
        QString message;
        QString focus;
    } cases[] = {
        {"a full unit passes", [](nk::EditorValues &) {}, false, true, CardAsk::None, {}, {}},
        {"a full veterinary unit passes", [](nk::EditorValues &) {}, true, true, CardAsk::None, {}, {}},
        {"a name of blanks and line breaks", empty("mmNK", " \r\n "), false, true, CardAsk::Message,
         "Необходимо указать название товара", "mmNK"},
        {"the brand before the volume", [](nk::EditorValues &v) { v["ACcbBrand"] = v["edVolume"] = " "; }, false, true,
         CardAsk::Message, "Необходимо указать товарный знак", "ACcbBrand"},
        {"a set without its component's GTIN", set(" ", "1"), false, true, CardAsk::Message,
         "Необходимо указать ГТИН товаров, входящих в состав набора", "sgNabor"},
        {"a set with a GTIN of 12", set("460000000010", "1"), false, true, CardAsk::Message,
         "ГТИН товаров, входящих в состав набора должен состоять из 13 или 14 символов", "sgNabor"},
        {"a set without a count", set("04600000000107", " "), false, true, CardAsk::Message,
         "Необходимо указать количество товаров, входящих в состав набора", "sgNabor"},
        {"a set with its first component passes, nothing else asked",
         set("4600000000107", "2"),
         true,
         false,
         CardAsk::None,
         {},
         {}},
        {"no volume", empty("edVolume", "  "), false, true, CardAsk::Message,
         "Необходимо указать объём / массу нетто единицы потребления", "edVolume"},
        {"no package type", empty("ACcbVid"), false, true, CardAsk::Message,
         "Необходимо выбрать тип упаковки из предложенных вариантов", "ACcbVid"},
        {"no material", empty("AcCbBox"), false, true, CardAsk::Message,
         "Необходимо выбрать материал упаковки из предложенных вариантов", "AcCbBox"},
        {"no shelf life", empty("edSrok"), false, true, CardAsk::Message, "Необходимо указать срок годности", "edSrok"},
        {"no release form", empty("edFormVip"), false, true, CardAsk::Message, "Необходимо указать форму выпуска",
         "edFormVip"},
        {"storage conditions left on their placeholder are empty", empty("mUslovia"), false, true, CardAsk::Message,
         "Необходимо указать условия хранения", "mUslovia"},
        {"no certificate", empty("edSGR"), false, true, CardAsk::Message,
         "Необходимо указать номер свидетельства о государственной регистрации", "edSGR"},
        {"no standard number", empty("edGost"), false, true, CardAsk::Message,
         "Необходимо указать номер ГОСТ / ТУ / СТО / Спецификации", "edGost"},
        {"a composition of a line break", empty("mSostav", "\n"), false, true, CardAsk::Message,
         "Необходимо заполнить состав продукта", "mSostav"},
        {"no area", empty("edOblast"), false, true, CardAsk::Message, "Необходимо заполнить область применения",
         "edOblast"},
        {"no recommendations", empty("mRekom"), false, true, CardAsk::Message,
         "Необходимо заполнить рекомендации по употреблению", "mRekom"},
        {"veterinary: no total mass", empty("edMassa"), true, true, CardAsk::Message,
         "Необходимо заполнить общий объём / общую массу нетто продукта", "edMassa"},
        {"veterinary: a blank is a text as it stands", empty("edMassa", " "), true, true, CardAsk::None, {}, {}},
        {"veterinary: no component", empty("edXC_tovar"), true, true, CardAsk::Message,
         "Необходимо заполнить наименование подконтрольного продукта", "edXC_tovar"},
        {"veterinary: a share of 0", empty("edDolya", "0"), true, true, CardAsk::Message,
         "Необходимо указать долю в % подконтрольного продукта", "edDolya"},
        {"veterinary: a share that is no number", empty("edDolya", "4a"), true, true, CardAsk::Message,
         "Необходимо указать долю в % подконтрольного продукта", "edDolya"},
        {"veterinary: no producer", empty("edXC"), true, true, CardAsk::Message,
         "Необходимо заполнить GUID (Глобальный идентификатор) хозяйствующего субъекта в реестре РСХН", "edXC"},
        {"veterinary: no enterprise", empty("edXS_adr"), true, true, CardAsk::Message,
         "Необходимо заполнить GUID (Глобальный идентификатор) предприятия в реестре РСХН", "edXS_adr"},
        {"no veterinary control: its block isn't asked for",
         [](nk::EditorValues &v) { v["edMassa"] = v["edXC"] = ""; },
         false,
         true,
         CardAsk::None,
         {},
         {}},
        {"a unit of 12 digits", empty("acGtinBox", "460000000010"), false, true, CardAsk::GenerateGtin, question,
         "acGtinBox"},
        // The catalogue's 14 digits of a loaded card are its GTIN; other 14 digits are none.
        {"a unit of 14 digits, 0 in front", empty("acGtinBox", "04600000000107"), false, true, CardAsk::None, {}, {}},
        {"a unit of 14 digits, 1 in front", empty("acGtinBox", "14600000000104"), false, true, CardAsk::GenerateGtin,
         question, "acGtinBox"},
        {"a technical card needs no GTIN",
         [](nk::EditorValues &v) {
             // The GTIN is emptied along with the change of kind: the same empty box on a unit
             // would lead to the question about generating one.
             v["cbTovarGtin"] = "Техническая карточка";
             v["acGtinBox"] = "";
         },
         false,
         true,
         CardAsk::None,
         {},
         {}},
        {"an existing card", [](nk::EditorValues &) {}, false, false, CardAsk::ExistingCard, existing, "acGtinBox"},
    };
    // The order of the cases is free, because each builds its own values and nothing is carried to
    // the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::EditorValues values = c.vet ? BioPassingVetUnit() : BioPassingUnit();
        c.change(values);
        // The change has to be applied before this call, since the check reads only the values it
        // is given and no form is involved.
        const nk::CardCheck check = nk::CheckCard(BioDescriptor(), values, c.gtinEnabled);
        // These are EXPECT and not ASSERT, so one wrong case shows its ask, message and focus
        // together and the remaining cases still run.
        EXPECT_EQ(check.ask, c.ask);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus);
    }
}

// What the check writes back: the cleaned memos on one line, the trimmed volume.
TEST(BioCheck, WritesBackCleanedTexts)
{
    // The three texts replace values that pass already, so the check must still end without a
    // question, and what it writes back can be compared on its own.
    nk::EditorValues values = BioPassingUnit();
    // Holds each thing the cleaning treats: blanks at both ends, a carriage return with a line
    // feed, and a backslash.
    values["mUslovia"] = U(" В сухом\r\nместе \\ 25 ");
    values["edVolume"] = U(" 500 ");
    values["mSostav"] = U("a\\b\nc");
    const nk::CardCheck check = nk::CheckCard(BioDescriptor(), values, true);
    EXPECT_EQ(check.ask, CardAsk::None);
    // The carriage return and the line feed become a blank each, which is why two blanks stand
    // between the words here, while the single line feed in the composition below gives one.
    EXPECT_EQ(check.written.value("mUslovia"), U("В сухом  месте / 25"));
    EXPECT_EQ(check.written.value("edVolume"), U("500"));
    EXPECT_EQ(check.written.value("mSostav"), U("a/b c"));
}

namespace {

// The values of a veterinary unit with every column written.
nk::EditorValues BioFullEditor()
{
    // The blanks around some values are deliberate. Adding keeps those around the area of use and
    // the producer's id, and a correction trims them, so the row tests can tell the two ways of
    // writing apart. The count " 60 " is trimmed even when added.
    nk::EditorValues v = BioPassingVetUnit();
    // Only the code in front of the colon reaches the row: column 0 is expected to hold
    // "1204009000".
    v["edTNVED"] = "1204009000: Прочие семена льна";
    v["cbEi"] = "мг";
    v["cbTipTNVed"] = "СЕМЕНА ЛЬНА";
    v["cbBad"] = "1";
    v["edOblast"] = " Источник ";
    v["cbEdSrok"] = "мес";
    v["cbGost"] = "ТУ";
    v["cbMassa"] = "г";
    v["edXC"] = " guid-1 ";
    // Emptied again after the veterinary card filled it, so column 25 of the full row is empty.
    // That is also why the case that adds without veterinary control lists columns 20 to 24 and
    // not 25.
    v["edXS_adr"] = "";
    v["cbKategoria"] = "Семена льна";
    // An id in the editor that must not reach an added row: column 29 of the expected row stays
    // empty.
    v["edGoodId"] = "77";
    v["cbNotMandat"] = "1";
    // The row takes just the two-letter code out of the brackets, so column 30 holds "RU". A text
    // without this form, such as "РОССИЯ" alone, leaves the column empty and brings a warning.
    v["ACcbCountry"] = "643: РОССИЯ (RU|RUS)";
    v["edKolUpak"] = " 60 ";
    v["cbColUpak"] = "шт.";
    return v;
}

// Its row, as adding writes it.
QStringList BioFullRow()
{
    // The position in this list is the column number used by the tables below: 9 is the supplement
    // box, 19 the veterinary box, 22 the share, 27 the kind of card, 29 the catalogue id and 30 to
    // 32 the optional attributes. There are 33 cells, 0 to 32. "Рыбий жир" stands twice, as the
    // composition in 12 and as the controlled product in 23, so a change to one must not be
    // mistaken for the other.
    return QStringList({"1204009000",
                        "БАД Омега",
                        "Север",
                        "мг",
                        "500",
                        "Капсулы",
                        "БАНКА",
                        "СТЕКЛО",
                        "СЕМЕНА ЛЬНА",
                        "ДА",
                        " Источник ",
                        "По 1 капсуле",
                        "Рыбий жир",
                        "мес",
                        "24",
                        "В сухом месте",
                        "ТУ",
                        "10.89",
                        "RU.77",
                        "ДА",
                        "г",
                        "1000",
                        "40%",
                        "Рыбий жир",
                        " guid-1 ",
                        "",
                        "4600000000107",
                        "Единица товара",
                        "Семена льна",
                        "",
                        "RU",
                        "60",
                        "шт."});
}

} // namespace

// Adding and correcting: boxes as "ДА"/"НЕТ", the share with "%", the veterinary columns only
// under control (a correction that drops it keeps them), typed texts as typed when added.
TEST(BioRows, AddAndCorrect)
{
    using Change = std::function<void(nk::EditorValues &)>;
    // A case names just the cells in which its result departs from the full row, so any other cell
    // that changes fails the case too.
    const struct {
        const char *name;
        // Add builds the row from the editor, while Correct starts from the cells the row already
        // has. That decides whether a column the editor no longer describes comes out empty or
        // keeps its old text.
        nk::RowWrite how;
        Change change;
        std::vector<std::pair<int, const char *>> cells; // the cells that differ from the full row
        const char *warning;
    } cases[] = {
        {"every column", nk::RowWrite::Add, [](nk::EditorValues &) {}, {}, ""},
        {"no veterinary control",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["ckbVetis"] = ""; },
         {{19, "НЕТ"}, {20, ""}, {21, ""}, {22, ""}, {23, ""}, {24, ""}},
         ""},
        {"no component: no share",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["edXC_tovar"] = " "; },
         {{22, ""}, {23, ""}},
         ""},
        {"not a supplement", nk::RowWrite::Add, [](nk::EditorValues &v) { v["cbBad"] = ""; }, {{9, "НЕТ"}}, ""},
        {"optional attributes not described",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["cbNotMandat"] = ""; },
         {{30, ""}},
         ""},
        {"a typed country",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["ACcbCountry"] = "РОССИЯ"; },
         {{30, ""}},
         "ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка."},
        {"no count in the package",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["edKolUpak"] = " "; },
         {{31, ""}, {32, ""}},
         ""},
        {"corrected: texts trimmed",
         nk::RowWrite::Correct,
         [](nk::EditorValues &v) { v["edGoodId"] = "99"; },
         {{10, "Источник"}, {24, "guid-1"}},
         ""},
        {"corrected without veterinary control keeps its columns",
         nk::RowWrite::Correct,
         [](nk::EditorValues &v) {
             // The two fields are emptied to show that the editor's values aren't used here: the
             // mass stays 1000. The producer's id stays " guid-1 " with its blanks, because the
             // column is left untouched; in the other corrections it is written anew and comes out
             // trimmed, which is why they list column 24 and this one doesn't.
             v["ckbVetis"] = "";
             v["edMassa"] = v["edXC"] = "";
         },
         {{10, "Источник"}, {19, "НЕТ"}},
         ""},
        {"corrected without optional attributes keeps the country",
         nk::RowWrite::Correct,
         [](nk::EditorValues &v) { v["cbNotMandat"] = ""; },
         {{10, "Источник"}, {24, "guid-1"}},
         ""},
        {"corrected without a count empties it and its unit",
         nk::RowWrite::Correct,
         [](nk::EditorValues &v) { v["edKolUpak"] = ""; },
         {{10, "Источник"}, {24, "guid-1"}, {31, ""}, {32, ""}},
         ""},
    };
    // A correction without the optional attributes keeps "RU", "60" and "шт.", whereas one with
    // the attributes on but the count empty clears columns 31 and 32. The box decides whether the
    // columns are touched, the fields what is written into them.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::EditorValues values = BioFullEditor();
        c.change(values);
        QStringList current = BioFullRow();
        // The row as it stood is passed for both ways of writing. An added row must ignore it and
        // leave column 29 empty, and a correction must keep this 77, even in the case where the
        // editor holds 99.
        current[29] = U("77"); // the catalogue id stays as the row holds it
        const nk::CardRow row = nk::RowFromFields(BioDescriptor(), values, c.how, current);
        QStringList expected = BioFullRow();
        if (c.how == nk::RowWrite::Correct)
            expected[29] = U("77");
        // Applied last, so a case's own cells have the final word over the full row and the kept
        // id.
        for (const auto &[col, text] : c.cells)
            expected[col] = U(text);
        // Only the 33 columns described by the full row are compared; cells after them, if the row
        // has any, are not looked at here.
        EXPECT_EQ(row.cells.mid(0, 33), expected);
        EXPECT_EQ(row.warning, U(c.warning));
    }
}

// Loading a row: "ДА" ticks (trimmed, upper case only), the share loses its "%", a set stays a
// set, the code's first four characters choose the heading.
TEST(BioRows, LoadedFields)
{
    const nk::CardDescriptor &d = BioDescriptor();
    // Puts one cell into an otherwise full row and returns what would be loaded into the named
    // control. The search goes by control and not by column, because one column can feed several:
    // column 0 gives both the heading and the code. The match is returned as a copy, and no match
    // gives an empty optional.
    auto load = [&](int col, const char *cell, const char *field) -> std::optional<nk::FieldLoad> {
        QStringList row = BioFullRow();
        row[col] = U(cell);
        for (const nk::FieldLoad &f : nk::FieldsFromRow(d, row))
            if (f.control == QLatin1String(field))
                return f;
        return std::nullopt;
    };
    // An empty `loaded` and a null one mean different things. "" is a load that clears, as for a
    // box whose cell says "НЕТ"; nullptr means the control gets no load at all, as for an empty
    // share or count. A share that is no number, such as "сорок%", is still loaded, as "0".
    const struct {
        int col;
        const char *cell;
        const char *field;
        const char *loaded; // nullptr: the field isn't loaded
    } cases[] = {
        {9, "ДА", "cbBad", "1"},
        {9, " ДА ", "cbBad", "1"},
        {9, "да", "cbBad", ""},
        {9, "НЕТ", "cbBad", ""},
        {19, "ДА", "ckbVetis", "1"},
        {19, "", "ckbVetis", ""},
        {22, "45%", "edDolya", "45"},
        {22, " 7% ", "edDolya", "7"},
        {22, "сорок%", "edDolya", "0"},
        {22, "", "edDolya", nullptr},
        {31, "", "edKolUpak", nullptr},
        {31, " 12 ", "edKolUpak", "12"},
        {0, "1212210000", "cbTnved_G", "1212"},
        {0, "1212210000", "edTNVED", "1212210000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " from \"" + c.cell + "\"");
        const auto f = load(c.col, c.cell, c.field);
        // A case that expects no load ends here, before anything reads through the optional.
        if (!c.loaded) {
            EXPECT_FALSE(f.has_value());
            continue;
        }
        // Has to be an ASSERT: the next line reads through the optional, which is undefined when
        // it is empty.
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->text, U(c.loaded));
    }
    // The kind column: a set loads as a set, a unit as a unit, anything else as a technical card.
    const struct {
        const char *cell;
        // The position in the descriptor's list of kinds, compared through EntryFor because that
        // turns the loaded text into an entry. An unknown kind and an empty cell both give 2, the
        // technical card.
        int entry;
    } kinds[] = {{"Единица товара", 0}, {"Набор", 1}, {"Техническая карточка", 2}, {"Комплект", 2}, {"", 2}};
    for (const auto &k : kinds) {
        // The kind is loaded even from an empty cell, unlike the share and the count, so the
        // ASSERT below holds for each row of this table.
        const auto f = load(27, k.cell, "cbTovarGtin");
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(nk::EntryFor(*f, d.cardKinds), k.entry) << k.cell;
    }
}

// --- The editor in the form ---

class BioEditorTest : public CardFormOpeningTest
{
protected:
    // The program as it starts: its group is the dietary supplements, none chosen.
    void SetUp() override
    {
        // The base fixture comes first because StartOn builds on it. The fake service is a member,
        // so it exists before SetUp runs and can already give its address.
        CardFormOpeningTest::SetUp();
        StartOn(fake.Host());
    }
    void TearDown() override
    {
        // Takes back the token that StartOn set, so that it is not carried into the next test, and
        // then lets the base fixture clean up.
        CurrentToken.clear();
        CardFormOpeningTest::TearDown();
    }
    void StartOn(const QString &host)
    {
        // The order matters: the secrets mode and the settings file with the host and the test
        // certificate must be in place before Start, as the program comes up with them. The INN
        // and the token follow, since the edit for the INN can only be reached once the main form
        // exists.
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(host, TestCaPemPath()));
        Start();
        m = Markirovka;
        // An ASSERT leaves only the function it stands in. Called from SetUp, the failure still
        // makes googletest skip the test's body; called from a body, it just ends StartOn.
        ASSERT_NE(m, nullptr);
        m->INN_CZ->setText(kInn);
        CurrentToken = QStringLiteral("tok-bio-1");
    }
    // Runs `body` while the form, opened from "Национальный каталог", is shown modally.
    void Opened(const std::function<void()> &body)
    {
        // The cast tells whether the program opened the form this fixture is for. If it did not,
        // the ASSERT leaves the lambda without running `body`, so no step works on a null `f`. The
        // same holds for an ASSERT inside a body: it ends the body, and the code after Opened
        // still runs.
        WithForm([&](CardForm *shown) {
            f = qobject_cast<TNC_bio_frm *>(shown);
            ASSERT_NE(f, nullptr) << "not the dietary-supplement form";
            body();
        });
        // Also catches the case where no form was shown and the lambda never ran. The pointer
        // stays set afterwards, and one test reads captions through it once Opened has returned.
        ASSERT_NE(f, nullptr);
    }
    QWidget *Field(const char *name) const { return f->FieldByName(QString::fromLatin1(name)); }
    // Gives null when the control is missing or is of another class, because qobject_cast passes
    // both on as null. The same goes for Tick.
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    QCheckBox *Tick(const char *name) const { return qobject_cast<QCheckBox *>(Field(name)); }
    QString Text(const char *name) const { return ControlText(Field(name)); }
    // Typed key by key; what no key types in a one-line edit (a tab, a line break) is pasted.
    static void Type(QWidget *control, const QString &text)
    {
        // Clears the control first, so typing replaces its content and never appends to it. With
        // an empty text this is all that happens, which is how a test empties a field.
        TypeOver(control, QString());
        QWidget *target = control;
        // An editable combo box takes its text in an inner line edit, so the keys go there. A box
        // without one, or any other control, gets them itself.
        if (auto *box = qobject_cast<QComboBox *>(control); box && box->lineEdit())
            target = box->lineEdit();
        // Null for a memo. This decides how a line break is sent: as Return to a memo, but
        // inserted as a character into a one-line edit, where Return would add no text.
        auto *line = qobject_cast<QLineEdit *>(target);
        // Ordinary characters are sent as a key event that carries the text and no real key code,
        // so Cyrillic letters and signs like "✓" work whatever the keyboard layout. A tab for a
        // memo goes the same way and arrives as a character instead of moving the focus.
        for (const QChar ch : text) {
            if (ch == QLatin1Char('\n') && !line)
                QTest::keyClick(target, Qt::Key_Return);
            else if (line && !ch.isPrint())
                line->insert(QString(ch));
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    void TypeInto(const char *name, const QString &text) { Type(Field(name), text); }
    // A unit that passes the check, typed.
    void TypePassingUnit()
    {
        // With this box ticked the name is the user's own. With it clear the editor builds the
        // name from other fields, and the name typed below would be at risk of being replaced. A
        // click toggles the box, so its state is looked at first.
        if (!Tick("ckbMy")->isChecked())
            ClickBox(Tick("ckbMy"));
        // The same values the check's table starts from, so a change to the passing card reaches
        // both the rules' tests and the form's.
        const nk::EditorValues v = BioPassingUnit();
        for (const char *name : {"mmNK", "ACcbBrand", "edVolume", "ACcbVid", "AcCbBox", "edSrok", "edFormVip",
                                 "mUslovia", "edSGR", "edGost", "mSostav", "edOblast", "mRekom", "acGtinBox"})
            TypeInto(name, v.value(QString::fromLatin1(name)));
        // Typed and not picked from the list. A picked code also chooses a category and product
        // types, which the tests using this helper don't ask for.
        TypeInto("edTNVED", QStringLiteral("1204009000"));
    }
    void TypeVetBlock()
    {
        // The click toggles, so the box must be clear when this is called; called with the box
        // ticked, it would drop the control and hide the fields typed next. They are typed after
        // the click because the panel holding them shows only while the box is ticked.
        ClickBox(Tick("ckbVetis"));
        TypeInto("edMassa", QStringLiteral("1000"));
        TypeInto("edDolya", QStringLiteral("40"));
        TypeInto("edXC_tovar", U("Рыбий жир"));
        TypeInto("edXC", QStringLiteral("guid-1"));
        TypeInto("edXS_adr", QStringLiteral("guid-2"));
    }
    // Goes through the button and therefore through the check. A card that fails adds no row, and
    // the reason is then found among the recorded dialogs.
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    void ClickRow(int row)
    {
        // The row number counts the heading, so the first card is row 1. Scrolling comes before
        // the rectangle is taken, because visualRect is in the viewport's coordinates and a click
        // outside the visible part would miss the cell.
        const QModelIndex index = f->sgNK->model()->index(row, 1);
        f->sgNK->scrollTo(index);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        // Confirms that the click chose the intended row; a load or a correction after it would
        // otherwise be about another card.
        ASSERT_EQ(f->sgNK->Row(), row);
    }
    void Correct()
    {
        // The test presses the button only if a user could see it.
        ASSERT_TRUE(f->sbCorrect->isVisibleTo(f));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
    }
    // The headings a test chooses: the lists' entries, or, until the lists are built in, the
    // same headings put into the box as the lists give them.
    void EnsureHeadings()
    {
        QComboBox *groups = Box("cbTnved_G");
        // An entry is added only if none starts with the heading, so a list that already has it
        // gets no double, and the choice by "1204" or "1212" finds its entry either way.
        for (const char *heading : {"1204: ", "1212: "})
            if (groups->findText(QString::fromLatin1(heading), Qt::MatchStartsWith) < 0)
                groups->addItem(QString::fromLatin1(heading));
    }

    // Declared before the catalogue, which is built on a reference to it. Members are created in
    // this order and destroyed in reverse, so the service outlives its user.
    FakeService fake;
    CatalogueFake::Catalogue catalogue{fake};
    TNC_bio_frm *f = nullptr;
};

// The category is chosen only for heading 1212: the list is enabled there and disabled for
// 1204 again.
TEST_F(BioEditorTest, CategoryListOnlyForHeading1212)
{
    Opened([&] {
        EXPECT_FALSE(Field("cbKategoria")->isEnabled()) << "at the start";
        EnsureHeadings();
        // Going to 1212 a second time shows that passing through 1204 doesn't leave the list
        // disabled for good.
        const struct {
            const char *heading;
            bool enabled;
        } steps[] = {{"1212", true}, {"1204", false}, {"1212", true}};
        for (const auto &s : steps) {
            ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QString::fromLatin1(s.heading))) << s.heading;
            EXPECT_EQ(Field("cbKategoria")->isEnabled(), s.enabled) << s.heading;
        }
    });
}

// The veterinary panel shows exactly while its box is ticked, whoever ticks it.
TEST_F(BioEditorTest, VetPanelFollowsItsBox)
{
    Opened([&] {
        QWidget *panel = Field("pVetDop");
        // Visibility is asked relative to the form, so the answer depends on the widgets between
        // the panel and the form and not on whether the window itself is on the screen.
        EXPECT_FALSE(panel->isVisibleTo(f));
        ClickBox(Tick("ckbVetis"));
        EXPECT_TRUE(panel->isVisibleTo(f));
        EXPECT_TRUE(Field("edXC")->isVisibleTo(f));
        ClickBox(Tick("ckbVetis"));
        EXPECT_FALSE(panel->isVisibleTo(f));
        // A set is under no veterinary control.
        ClickBox(Tick("ckbVetis"));
        // The box was clicked three times, on, off and on again, so it is ticked at this point and
        // choosing the set has something to clear.
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Набор")));
        EXPECT_FALSE(Tick("ckbVetis")->isChecked());
        EXPECT_FALSE(panel->isVisibleTo(f));
    });
    // Read after the modal run has ended, so this relies on the form object still existing then.
    EXPECT_EQ(U("Подлежит ветеринарному контролю"), f->findChild<QCheckBox *>("ckbVetis")->text());
    EXPECT_EQ(U("Является БАД"), f->findChild<QCheckBox *>("cbBad")->text());
}

// A share above 100 is refused as the key is released and becomes 0; 100 itself is taken, and
// the edit takes no fourth digit.
TEST_F(BioEditorTest, ShareAbove100IsRefused)
{
    // "150" is the only refusal: at its third digit the value passes 100, the message is shown and
    // the edit becomes 0. "1000" brings no message, because the fourth digit is not taken and the
    // edit never holds more than 100.
    const struct {
        const char *typed;
        const char *shown;
        bool refused;
    } cases[] = {{"150", "0", true}, {"100", "100", false}, {"99", "99", false}, {"1000", "100", false}};
    Opened([&] {
        ClickBox(Tick("ckbVetis"));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            // The dialogs gather over the whole test, so they are emptied for each case; otherwise
            // the refusal of "150" would still be listed for "100".
            dialogs->Clear();
            TypeInto("edDolya", QString::fromLatin1(c.typed));
            EXPECT_EQ(Text("edDolya"), QString::fromLatin1(c.shown));
            EXPECT_EQ(dialogs->Texts(),
                      c.refused ? QStringList{U("Процентная доля не может быть больше 100%")} : QStringList());
        }
    });
}

// A typed card is added, clicked back into the editor whole and corrected: dropping the
// veterinary control writes "НЕТ" and keeps the block's columns.
TEST_F(BioEditorTest, AddLoadAndCorrectARow)
{
    // Kept outside the lambda so that the rows can be compared after the form has closed.
    QStringList added, corrected;
    Opened([&] {
        TypePassingUnit();
        TypeVetBlock();
        ClickBox(Tick("cbBad"));
        Add();
        // Two rows are the heading and the new card. On failure the recorded dialogs are printed,
        // since a refused card gives its reason there.
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        added = f->sgNK->Rows(1);

        // The editor changed, then the row brings the card back.
        TypeInto("edDolya", QStringLiteral("5"));
        ClickBox(Tick("ckbVetis"));
        ClickBox(Tick("cbBad"));
        // The share 5 and this number differ from the row's 40 and 10.89, so the expectations
        // after the click on the row can hold only if loading wrote the row's values back over
        // them.
        TypeInto("edGost", QStringLiteral("77.77"));
        ClickRow(1);
        EXPECT_TRUE(Tick("ckbVetis")->isChecked());
        EXPECT_TRUE(Field("pVetDop")->isVisibleTo(f));
        EXPECT_TRUE(Tick("cbBad")->isChecked());
        // The cell holds "40%" and the edit "40": the sign is added on writing and taken off on
        // loading.
        EXPECT_EQ(Text("edDolya"), QStringLiteral("40"));
        EXPECT_EQ(Text("edGost"), QStringLiteral("10.89"));
        EXPECT_EQ(Text("acGtinBox"), QStringLiteral("4600000000107"));
        EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара"));
        EXPECT_EQ(Text("mUslovia"), U("В сухом месте"));

        ClickBox(Tick("ckbVetis"));
        TypeInto("edGost", QStringLiteral("11.11"));
        Correct();
        // Still two rows, so the correction rewrote the chosen row and did not append a second
        // card.
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        corrected = f->sgNK->Rows(1);
    });
    // The cells are indexed below, up to column 32 of the layout, so a shorter row must stop the
    // test here.
    ASSERT_GE(added.size(), 33);
    // Columns 30 and 31 are empty because the optional attributes were never ticked. Column 25 is
    // filled here, unlike in the full row of the rules' tests, since the block is typed with both
    // ids.
    const std::vector<std::pair<int, const char *>> cells = {
        {0, "1204009000"},      {1, "БАД Омега"}, {9, "ДА"},      {15, "В сухом месте"},
        {17, "10.89"},          {19, "ДА"},       {21, "1000"},   {22, "40%"},
        {23, "Рыбий жир"},      {24, "guid-1"},   {25, "guid-2"}, {26, "4600000000107"},
        {27, "Единица товара"}, {30, ""},         {31, ""}};
    for (const auto &[col, text] : cells)
        EXPECT_EQ(added.value(col), U(text)) << col;
    // Starting from the added row and changing two cells makes the comparison cover every other
    // cell, among them the veterinary columns 20 to 25 that must survive the dropped control.
    QStringList expected = added;
    expected[17] = QStringLiteral("11.11");
    expected[19] = U("НЕТ");
    EXPECT_EQ(corrected, expected);
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

// Rows of a kind the editor can't take: a set loads as a set, a kit as a technical card, and
// neither is rewritten by a correction; a unit row is.
TEST_F(BioEditorTest, SetAndKitRowsLoadButRefuseCorrection)
{
    const QString refusal = U("Изменение карточки набора из таблицы не возможно");
    // All cases work on the same single row: the kind cell is overwritten each time, and the last
    // case puts back the unit, which shows that the earlier refusals leave the row open to
    // correction. The kit is refused although the editor shows it as a technical card, so the
    // entry shown there doesn't reveal whether a row may be rewritten.
    const struct {
        const char *kind;
        const char *loaded;
        bool refused;
    } cases[] = {
        {"Набор", "Набор", true},
        {"Комплект", "Техническая карточка", true},
        {"Единица товара", "Единица товара", false},
    };
    Opened([&] {
        TypePassingUnit();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.kind);
            // Drops the messages of the case before, as each refused case expects exactly one.
            dialogs->Clear();
            // As a workbook leaves such a row.
            f->sgNK->SetCells(27, 1, U(c.kind));
            ClickRow(1);
            EXPECT_EQ(Text("cbTovarGtin"), U(c.loaded));
            // Makes the name the user's own before it is typed, looking first because a click
            // would otherwise clear a ticked box.
            if (!Tick("ckbMy")->isChecked())
                ClickBox(Tick("ckbMy"));
            TypeInto("mmNK", U("Другое имя"));
            // Taken after the typing and right before the button, so any difference found later is
            // the work of the correction.
            const QStringList before = f->sgNK->Rows(1);
            QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
            if (c.refused) {
                EXPECT_EQ(dialogs->Texts(), QStringList{refusal});
                EXPECT_EQ(f->sgNK->Rows(1), before);
            } else {
                // Column first, then row: this is the name, column 1, of the card in row 1.
                // SetCells above takes its arguments in the same order.
                EXPECT_EQ(f->sgNK->Cells(1, 1), U("Другое имя"));
            }
        }
    });
}

// The storage conditions' caption is a placeholder: the memo stays empty, the check asks for
// the conditions, and no row gets the caption.
TEST_F(BioEditorTest, StoragePlaceholderIsNeverText)
{
    Opened([&] {
        auto *memo = qobject_cast<QPlainTextEdit *>(Field("mUslovia"));
        ASSERT_NE(memo, nullptr);
        // The caption is compared with its leading blank. It lives in the placeholder and not in
        // the text, so toPlainText stays empty although the user sees words in the memo.
        EXPECT_EQ(memo->placeholderText(), U(" Условия хранения:"));
        EXPECT_EQ(memo->toPlainText(), QString());
        TypePassingUnit();
        // Empties the one field of an otherwise complete card, so the message about storage
        // conditions is the first and only one.
        TypeInto("mUslovia", QString());
        Add();
        // At most the heading row may be there; an empty table may also have no row at all, so the
        // count is not pinned to 1.
        EXPECT_LE(f->sgNK->RowCount(), 1) << "nothing added";
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Необходимо указать условия хранения")});
        EXPECT_EQ(memo->toPlainText(), QString());
        TypeInto("mUslovia", U("В сухом месте"));
        // The same card goes in once the memo is filled, which shows that nothing else held it
        // back.
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(15, 1), U("В сухом месте"));
    });
}

// Awkward text typed into the editor reaches the row: quotes, tabs and characters outside
// cp1251 as typed; the memos and the brand on one line with "/" for a backslash, as the check
// writes them back.
TEST_F(BioEditorTest, AwkwardTypedTextReachesTheRow)
{
    const QString awkward = U("Он сказал \"да\" \\ путь\t1\nстрока ✓ €");
    // The tab stays a tab, the line break turns into one blank and the backslash into a slash; the
    // quotes and the signs after them are unchanged.
    const QString oneLine = U("Он сказал \"да\" / путь\t1 строка ✓ €");
    // The cell depends on whether the check writes the field back. The name, the brand, the
    // composition and the storage conditions are written back cleaned; the release form and the
    // producer's id are not, so even the line break stays in their cells.
    const struct {
        const char *field;
        int column;
        QString cell;
    } cases[] = {
        {"mmNK", 1, oneLine},     {"ACcbBrand", 2, oneLine}, {"edFormVip", 5, awkward},
        {"mSostav", 12, oneLine}, {"mUslovia", 15, oneLine}, {"edXC", 24, awkward},
    };
    QStringList row;
    Opened([&] {
        TypePassingUnit();
        TypeVetBlock();
        // Typed over a card that is already complete, so the fields not listed here keep passing
        // the check.
        for (const auto &c : cases)
            TypeInto(c.field, awkward);
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        row = f->sgNK->Rows(1);
    });
    for (const auto &c : cases)
        EXPECT_EQ(row.value(c.column), c.cell) << c.field;
}

// The GTIN buttons say the group's own texts: a refusal turns the editor to technical cards,
// an empty list of available GTINs is said, a status is told without "Описание".
TEST_F(BioEditorTest, GtinButtonsSayTheGroupsTexts)
{
    using CatalogueFake::Call;
    // A reply with the given status and an empty JSON object, so the text shown can only be built
    // from the status and the group's own words.
    auto failed = [](int status) {
        FakeService::Reply r;
        r.status = status;
        r.body = "{}";
        return r;
    };
    // `kind` is the entry expected in the kind box after the press. Only the refusal moves it to
    // technical cards; a failed request or an empty list leaves the unit chosen.
    const struct {
        const char *name;
        Call call;
        FakeService::Reply reply;
        const char *button;
        QString message;
        const char *kind;
    } cases[] = {
        {"refused", Call::NewGtins, CatalogueFake::DraftsRefused(U("Нет договора")), "sbGenerateGTIN",
         U("Нет договора\r\nВы можете создавать технические карточки для перемаркировки"), "Техническая карточка"},
        {"generation failed", Call::NewGtins, failed(503), "sbGenerateGTIN",
         U("Ошибка (503) при генерации GTIN. ") + nk::NkHttpStatusText(503, BioDescriptor().status0Text),
         "Единица товара"},
        {"none available", Call::AvailableGtins, CatalogueFake::DraftsReply({}), "sbMyGtin",
         U("У Вас отсутствуют сгенерированные, но не использованные ГТИН"), "Единица товара"},
        {"available failed", Call::AvailableGtins, failed(500), "sbMyGtin",
         U("Ошибка (500) при получении GTIN. ") + nk::NkHttpStatusText(500, BioDescriptor().status0Text),
         "Единица товара"},
    };
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            // Puts the unit back before each case, because the refusal leaves the editor on
            // technical cards and would spoil the expectation of the next.
            ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Единица товара")));
            dialogs->Clear();
            // The reply must be ready before the click, since the click is what sends the request.
            catalogue.ScriptOnce(c.call, c.reply);
            QTest::mouseClick(qobject_cast<QPushButton *>(Field(c.button)), Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
            EXPECT_EQ(Text("cbTovarGtin"), U(c.kind));
        }
    });
}

// Without the catalogue the two buttons say so, each in its own words.
TEST_F(BioEditorTest, GtinButtonsWithoutTheCatalogue)
{
    // SetUp has already started the program against the fake, so it is stopped and started again
    // with settings that point to a host without a connection. StartOn also fetches the main form
    // anew.
    Stop();
    StartOn(CatalogueFake::NoConnectionHost());
    Opened([&] {
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbGenerateGTIN")), Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("sbMyGtin")), Qt::LeftButton);
    });
    // One list for both presses, in the order of the clicks, so it also shows that each button
    // gives exactly one message.
    EXPECT_EQ(dialogs->Texts(), (QStringList{U("Не удалось сгенерировать ГТИН. Национальный каталог не доступен"),
                                             U("Национальный каталог не отвечает или отсутствует интернет")}));
}

// The GTIN box takes digits only when typed, and a GTIN pasted.
TEST_F(BioEditorTest, GtinBoxTakesDigitsAndAPaste)
{
    Opened([&] {
        QLineEdit *line = Box("acGtinBox")->lineEdit();
        // The letters, one Latin and one Cyrillic, are dropped and the digits around them stay,
        // which leaves "460".
        TypeOver(line, U("46a0б"));
        EXPECT_EQ(line->text(), QStringLiteral("460"));
        line->clear();
        // Sent through the clipboard and the key combination because a paste arrives as a whole
        // and not digit by digit, and a filter on single keys must not swallow the combination
        // itself.
        QApplication::clipboard()->setText(QStringLiteral("4600000000107"));
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(line->text(), QStringLiteral("4600000000107"));
    });
}

// A code chosen from heading 1212's list chooses its category (the aquatic plants' code the
// first, any other the second), the category the product types, and the name follows; a
// code typed, or one of another heading, chooses nothing.
TEST_F(BioEditorTest, CodeChosenInHeading1212ChoosesItsCategory)
{
    const QString aquatic = U("Водные растительного происхождения (БАД)");
    const QString supplements = U("Биологически активные добавки (БАД)");
    // The steps build on one another and are not reset. The typed code shows this best: 1212999509
    // picked from the list gave the supplements with 20 types, but typed after the aquatic code it
    // leaves that code's category and its 4 types in place.
    const struct {
        const char *name;
        std::function<void()> act;
        QString category;
        const char *firstType;
        int types;
    } steps[] = {
        {"heading 1212", [&] { ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QStringLiteral("1212"))); }, aquatic,
         "ВАРЕНО-МОРОЖЕНЫЕ ВОДНЫЕ ВОДОРОСЛИ", 4},
        {"its second code chosen", [&] { ASSERT_TRUE(ChooseEntry(Box("edTNVED"), QStringLiteral("1212999509"))); },
         supplements, "L-КАРНИТИН", 20},
        {"the aquatic code chosen", [&] { ASSERT_TRUE(ChooseEntry(Box("edTNVED"), QStringLiteral("1212210000"))); },
         aquatic, "ВАРЕНО-МОРОЖЕНЫЕ ВОДНЫЕ ВОДОРОСЛИ", 4},
        {"the second code typed", [&] { TypeInto("edTNVED", QStringLiteral("1212999509")); }, aquatic,
         "ВАРЕНО-МОРОЖЕНЫЕ ВОДНЫЕ ВОДОРОСЛИ", 4},
        {"heading 1204 and its code chosen",
         [&] {
             // The heading goes first, because the code is then picked from the list belonging to
             // that heading.
             ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QStringLiteral("1204")));
             ASSERT_TRUE(ChooseEntry(Box("edTNVED"), QStringLiteral("1204009000")));
         },
         U("Семена льна"), "СЕМЕНА ЛЬНА", 1},
    };
    Opened([&] {
        // The box must be clear here, as the last check of each step looks at the name the editor
        // builds by itself.
        if (Tick("ckbMy")->isChecked())
            ClickBox(Tick("ckbMy"));
        for (const auto &s : steps) {
            SCOPED_TRACE(s.name);
            s.act();
            EXPECT_EQ(Text("cbKategoria"), s.category);
            EXPECT_EQ(Text("cbTipTNVed"), U(s.firstType));
            const QStringList types = EntriesOf(Box("cbTipTNVed"));
            EXPECT_EQ(types.size(), s.types);
            // Both the number of types and the first of them are checked, so a list left over from
            // the previous category is noticed even where the shown text would be right.
            EXPECT_EQ(types.value(0), U(s.firstType));
            // Compared without regard to case: the types are listed in capitals, and the name need
            // not write them so.
            EXPECT_TRUE(Text("mmNK").contains(U(s.firstType), Qt::CaseInsensitive)) << Text("mmNK").toStdString();
        }
    });
}

// The share's arrows step it by one from what the edit holds, within 0 and 100.
TEST_F(BioEditorTest, ShareArrowsStepTheShare)
{
    // The extra presses test the ends of the range: from 99 the first of three presses reaches 100
    // and the others change nothing, and from 5 the last two of seven stay at 0.
    struct Case {
        const char *typed;
        Qt::Key key;
        int presses;
        const char *shown;
    };
    // "150" is refused to 0 before the arrows step it.
    const Case cases[] = {
        {"0", Qt::Key_Up, 1, "1"},   {"99", Qt::Key_Up, 3, "100"},  {"5", Qt::Key_Down, 7, "0"},
        {"150", Qt::Key_Up, 1, "1"}, {"42", Qt::Key_Down, 2, "40"},
    };
    Opened([&] {
        // The share and its arrows belong to the veterinary block and are shown only while the box
        // is ticked.
        ClickBox(Tick("ckbVetis"));
        auto *arrows = f->findChild<QSpinBox *>(QStringLiteral("udXc"));
        ASSERT_NE(arrows, nullptr);
        EXPECT_TRUE(arrows->isVisibleTo(f));
        EXPECT_EQ(arrows->parentWidget(), Field("edDolya")->parentWidget()) << "beside the share";
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            TypeInto("edDolya", QString::fromLatin1(c.typed));
            // Single presses, so a step that read the arrows' own old value and not the edit would
            // show up at the first one.
            for (int i = 0; i < c.presses; ++i)
                QTest::keyClick(arrows, c.key);
            EXPECT_EQ(Text("edDolya"), QString::fromLatin1(c.shown));
        }
    });
}

// The memos grow on a click, with a scroll bar, and shrink to one line as the focus leaves
// them; storage conditions of blanks alone are left empty, so their hint shows again.
TEST_F(BioEditorTest, MemosGrowOnAClickAndShrinkOnLeaving)
{
    // Heights in pixels: one line, and grown. The storage conditions grow less than the other
    // three, to 59 and not 85.
    const struct {
        const char *memo;
        int low, high;
    } cases[] = {{"mSostav", 21, 85}, {"edOblast", 21, 85}, {"mRekom", 21, 85}, {"mUslovia", 21, 59}};
    Opened([&] {
        // Focus moves only in the active window.
        f->activateWindow();
        // The window system activates a window with a delay, so the test waits. Without an active
        // window the focus checks below would fail for a reason that has nothing to do with the
        // memos.
        ASSERT_TRUE(QTest::qWaitFor([this] { return f->isActiveWindow(); }));
        QWidget *elsewhere = Field("edVolume");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.memo);
            auto *memo = qobject_cast<QPlainTextEdit *>(Field(c.memo));
            ASSERT_NE(memo, nullptr);
            EXPECT_EQ(memo->height(), c.low);
            EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            // Two blanks are put in before the click, so that leaving the memo has something to
            // keep or to drop.
            TypeInto(c.memo, QStringLiteral("  "));
            // Aimed at the viewport, since that is the part of a scrolling widget that receives
            // the mouse.
            QTest::mouseClick(memo->viewport(), Qt::LeftButton);
            ASSERT_TRUE(memo->hasFocus());
            EXPECT_EQ(memo->height(), c.high);
            EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            // Moving the focus to another edit is what makes the memo shrink; the ASSERT after it
            // makes sure the focus really left before the height is read.
            elsewhere->setFocus();
            ASSERT_FALSE(memo->hasFocus());
            EXPECT_EQ(memo->height(), c.low);
            EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            // Blanks are text, but not in the memo that has a hint.
            EXPECT_EQ(memo->toPlainText(), memo->placeholderText().isEmpty() ? QStringLiteral("  ") : QString());
        }
    });
}

// The name takes at most 250 characters typed or pasted, a selection being replaced; a name
// the editor builds is not cut.
TEST_F(BioEditorTest, NameTakesAtMost250TypedCharacters)
{
    // Cyrillic letters take two bytes each in UTF-8, so a limit counted in bytes would give itself
    // away here.
    const QString full = QString(250, QChar(0x042F)); // "Я"
    // Goes through the clipboard and the shortcut, the path a user's paste takes, and not through
    // a call that sets the text.
    const auto paste = [](QPlainTextEdit *memo, const QString &text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    };
    // Text that doesn't fit is cut and not refused: after 248 characters two of "bcde" are taken,
    // and after 240 a paste of 20 leaves its first 10.
    const struct {
        const char *name;
        QString before;
        std::function<void(QPlainTextEdit *)> act;
        QString after;
    } cases[] = {
        {"typed past the limit", QString(248, QLatin1Char('a')),
         [](QPlainTextEdit *memo) { QTest::keyClicks(memo, QStringLiteral("bcde")); },
         QString(248, QLatin1Char('a')) + QStringLiteral("bc")},
        {"a line break at the limit", full, [](QPlainTextEdit *memo) { QTest::keyClick(memo, Qt::Key_Return); }, full},
        {"a paste cut to what is left", QString(240, QLatin1Char('a')),
         [&](QPlainTextEdit *memo) { paste(memo, QString(20, QLatin1Char('b'))); },
         QString(240, QLatin1Char('a')) + QString(10, QLatin1Char('b'))},
        {"a selection typed over at the limit", full,
         [](QPlainTextEdit *memo) {
             // The selected text doesn't count towards the limit, because the first key replaces
             // it. A filter that only looked at the present length of 250 would refuse both
             // letters.
             memo->selectAll();
             QTest::keyClicks(memo, QStringLiteral("xy"));
         },
         QStringLiteral("xy")},
        {"erasing at the limit", full, [](QPlainTextEdit *memo) { QTest::keyClick(memo, Qt::Key_Backspace); },
         QString(249, QChar(0x042F))},
    };
    QString built;
    Opened([&] {
        auto *memo = qobject_cast<QPlainTextEdit *>(Field("mmNK"));
        ASSERT_NE(memo, nullptr);
        // The limit is tried on the user's own name, so the box that stops the editor from
        // building one must be ticked.
        if (!Tick("ckbMy")->isChecked())
            ClickBox(Tick("ckbMy"));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            memo->setPlainText(c.before);
            // Setting the text leaves the cursor at the start, where typing would go in front and
            // Backspace would erase nothing.
            memo->moveCursor(QTextCursor::End);
            c.act(memo);
            EXPECT_EQ(memo->toPlainText(), c.after);
        }
        // The built name: a brand longer than the name may be.
        ClickBox(Tick("ckbMy"));
        // The box is clear again, so the name is built. A brand of 260 characters is by itself
        // longer than the 250 a user may type.
        QApplication::clipboard()->setText(QString(260, QLatin1Char('z')));
        QLineEdit *brand = Box("ACcbBrand")->lineEdit();
        // Selects what the brand holds, so the paste replaces it and the brand is exactly the 260
        // letters.
        brand->selectAll();
        QTest::keyClick(brand, Qt::Key_V, Qt::ControlModifier);
        built = memo->toPlainText();
    });
    // Longer than the brand alone, so the other parts of the name are there too, and the line
    // below shows that the brand came through in one piece.
    EXPECT_GT(built.size(), 260);
    EXPECT_TRUE(built.contains(QString(260, QLatin1Char('z')))) << built.toStdString();
}

// The veterinary panel lies under the card table, and shows only while the editor's tab is in
// front.
TEST_F(BioEditorTest, VetPanelAndLargeMemosLieUnderTheTable)
{
    Opened([&] {
        QWidget *panel = Field("pVetDop");
        // The panel is not a child of the tab widget, so changing the tab doesn't hide it by
        // itself; the form has to do so, and the steps below check it.
        EXPECT_FALSE(f->PageControl1->isAncestorOf(panel));
        // The position under the table is read from the order in the box layout, so the cast must
        // succeed before the indexes mean anything.
        auto *column = qobject_cast<QBoxLayout *>(f->sgNK->parentWidget()->layout());
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->indexOf(panel), column->indexOf(f->sgNK) + 1) << "right under the table";
        // The three large memos lie under it, shown while the editor's tab is in front.
        QWidget *memos = Field("pBigRek");
        EXPECT_FALSE(f->PageControl1->isAncestorOf(memos));
        EXPECT_GT(column->indexOf(memos), column->indexOf(panel));
        // Clicks the middle of the tab as a user would. Its ASSERT ends only this helper, and the
        // step's own visibility checks still follow.
        const auto clickTab = [&](int tab) {
            QTabBar *tabs = f->PageControl1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            ASSERT_EQ(f->PageControl1->currentIndex(), tab);
        };
        // The steps run in order on the same form. The memos depend on the tab alone, the panel on
        // the tab and its box together, so the two columns part only where the editor's tab is in
        // front with the box clear. Clearing the box behind the other tab is done by setChecked,
        // as the box can't be clicked there, and its effect shows when the tab comes back.
        const struct {
            const char *name;
            std::function<void()> act;
            bool shown;
            bool memosShown;
        } steps[] = {
            {"the box ticked", [&] { ClickBox(Tick("ckbVetis")); }, true, true},
            {"the optional tab in front", [&] { ClickBox(Tick("cbNotMandat")); }, false, false},
            {"the editor's tab clicked", [&] { clickTab(0); }, true, true},
            {"the optional tab clicked", [&] { clickTab(1); }, false, false},
            {"the box cleared behind it", [&] { Tick("ckbVetis")->setChecked(false); }, false, false},
            {"the editor's tab again", [&] { clickTab(0); }, false, true},
            {"the box ticked again", [&] { ClickBox(Tick("ckbVetis")); }, true, true},
            {"the settings", [&] { QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton); }, false, false},
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(s.name);
            s.act();
            // Both are checked after every step, so a step meant for one of them can't change the
            // other unnoticed.
            EXPECT_EQ(panel->isVisibleTo(f), s.shown);
            EXPECT_EQ(memos->isVisibleTo(f), s.memosShown);
        }
    });
}

} // namespace bio_editor
