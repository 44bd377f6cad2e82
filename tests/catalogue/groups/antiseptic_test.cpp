// The antiseptic form's data without a window: its lists and codes, the head of its names,
// its card check, the rows its editor writes and loads, the GTIN base lines and the GTIN
// records it makes of a product search.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"
#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"
#include "catalogue/groups/antiseptic/core/antiseptic_name.h"
#include "catalogue/groups/antiseptic/core/antiseptic_services.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace antiseptic_data {

namespace {

// The whole entry of the code box: ten digits, a colon and the description. It is compared as one
// text, so a changed blank or bracket in the list fails the test.
const QString kAntisepticCosmeticCode = QStringLiteral(
    "3304990000: Прочие косметические средства или средства для макияжа и средства для ухода за кожей (кроме "
    "лекарственных), включая средства против загара или для загара");
// Also serves as the editor's text in the row test, where "3808" and "3808948000" have to come out
// in columns 0 and 12.
const QString kAntisepticDisinfectantCode =
    QStringLiteral("3808948000: Средства дезинфицирующие прочие (кроме на основе галогенированных соединений, на "
                   "основе четвертичных аммониевых солей)");

} // namespace

// The kinds of each heading, in their order; another heading has none.
TEST(AntisepticLists, KindsByHeading)
{
    const QStringList cosmetics = antiseptic::KindsOf(3304);
    ASSERT_EQ(cosmetics.size(), 148);
    EXPECT_EQ(cosmetics.first(), U("BB-КРЕМ"));
    // A probe inside the list: the size and the two ends alone would not notice entries that
    // changed places in between.
    EXPECT_EQ(cosmetics.at(19), U("ГЕЛЬ"));
    EXPECT_EQ(cosmetics.last(), U("ЭНЗИМНАЯ ПУДРА"));
    // The list's own spelling stays, a missing letter too.
    EXPECT_TRUE(cosmetics.contains(U("СРЕДСТВО ДЛЯ СНЯТИЯ МАИЯЖА")));
    // A set drops repeated texts, so its size equals the list's size only while all 148 kinds
    // differ.
    EXPECT_EQ(QSet<QString>(cosmetics.cbegin(), cosmetics.cend()).size(), 148) << "no kind twice";
    EXPECT_EQ(antiseptic::KindsOf(3808), QStringList({U("ДЕЗИНФИЦИРУЮЩЕЕ СРЕДСТВО"), U("АНТИСЕПТИК")}));
    // The neighbours of both headings and 38089, which begins with 3808, show that the heading is
    // compared as a whole number and not by its first digits.
    for (int other : {0, 3303, 3305, 3809, 38089})
        EXPECT_TRUE(antiseptic::KindsOf(other).isEmpty()) << other;
    // The descriptor offers the same lists by heading, the cosmetic ones at the first show.
    const nk::HeadingRules &r = AntisepticDescriptor().headings;
    // The descriptor keeps references to lists, and nk::KindsOf turns such a reference into the
    // texts. firstKindList stands for the time before a code is chosen, a setup's kindList for the
    // heading of the chosen code.
    EXPECT_EQ(nk::KindsOf(r, r.firstKindList), cosmetics);
    EXPECT_EQ(nk::KindsOf(r, nk::SetupOf(r, 3808)->kindList), antiseptic::KindsOf(3808));
    EXPECT_EQ(nk::SetupOf(r, 3304)->categories, QStringList{U("Средства косметические антисептические")});
    EXPECT_EQ(nk::SetupOf(r, 3808)->categories, QStringList{U("Антибактериальные и дезинфицирующие средства")});
    // SetupOf gives a null pointer for a heading it doesn't know, so the result may be
    // dereferenced without a check for 3304 and 3808 alone.
    EXPECT_EQ(nk::SetupOf(r, 3303), nullptr);
}

// The two codes of the code box and the heading a code text stands for.
TEST(AntisepticLists, CodesAndTheirHeadings)
{
    // The order matters as well as the texts: a loaded row picks its entry by position, 0 for the
    // cosmetic code and 1 for the disinfectant one.
    EXPECT_EQ(antiseptic::TnvedCodes(), QStringList({kAntisepticCosmeticCode, kAntisepticDisinfectantCode}));
    // The heading is the number made of the first four characters: "3808948000" gives 3808, and so
    // does the bare "3808". In "33a4990000" they are "33a4", no number, which gives 3304. "3303"
    // is a number and comes back as it is, although no kinds belong to it.
    const struct {
        const char *code;
        int heading;
    } cases[] = {
        {"3304990000: прочие", 3304},
        {"3808948000", 3808},
        {"3808", 3808},
        // Four characters that are no number act as the cosmetics.
        {"", 3304},
        {"33a4990000", 3304},
        {"abcd", 3304},
        {"3303001000", 3303},
    };
    for (const auto &c : cases)
        EXPECT_EQ(antiseptic::HeadingOfCode(U(c.code)), c.heading) << c.code;
}

// Four names, two of them sharing an id; exact, letter case included.
TEST(AntisepticLists, CategoryIds)
{
    // The name is looked up as it stands: another letter case or a blank at the end already gives
    // the empty id, the same answer as an unknown name. As two names share 234602, an id can't be
    // turned back into one name.
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Средства косметические антисептические", "30121"},
        {"Антибактериальные и дезинфицирующие средства", "234602"},
        {"Дезинфицирующие средства", "551731"},
        {"Кожные антисептики", "234602"},
        {"кожные антисептики", ""},
        {"Кожные антисептики ", ""},
        {"Семена льна", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(antiseptic::CategoryId(U(c.name)), U(c.id)) << c.name;
    // Comparing the addresses proves that the descriptor uses this very function, so the cases
    // above hold for the form too.
    EXPECT_EQ(AntisepticDescriptor().categoryId, &antiseptic::CategoryId);
}

// The reference tree: 12 nodes on four levels; the three unmarked codes carry a blank before
// their colon, the 3808 heading is cut at 255 characters.
TEST(AntisepticLists, TreeOfTwelveNodes)
{
    const QStringList tree = antiseptic::TnvedTree();
    ASSERT_EQ(tree.size(), 12);
    int levels[4] = {};
    for (const QString &node : tree) {
        // A node's level is the number of tabs before its text: "\t\t3304990000: прочие" stands on
        // level 2, a heading without tabs on level 0.
        int level = 0;
        while (level < node.size() && node.at(level) == QLatin1Char('\t'))
            ++level;
        // Must come before the count: a fourth tab would make the next line write past the end of
        // levels.
        ASSERT_LT(level, 4) << node.toStdString();
        ++levels[level];
        // The limit applies to the text alone, so the leading tabs are taken off the length first.
        EXPECT_LE(node.size() - level, 255) << node.toStdString();
    }
    // The four counts add up to the 12 nodes, 2 + 5 + 2 + 3, so a node moved to another level is
    // noticed even when the total stays the same.
    EXPECT_EQ(levels[0], 2);
    EXPECT_EQ(levels[1], 5);
    EXPECT_EQ(levels[2], 2);
    EXPECT_EQ(levels[3], 3);
    // The blank before the colon is data and not a slip of spacing: the reference window hands
    // over "3304990000:" but not "3304100000 :". Tidying these texts would change which codes can
    // be taken.
    EXPECT_EQ(tree.at(1), U("\t3304100000 : (НЕ МАРКИРУЮТСЯ) средства для макияжа губ"));
    EXPECT_EQ(tree.at(3), U("\t3304300000 : (НЕ МАРКИРУЮТСЯ)  средства для маникюра или педикюра"));
    EXPECT_EQ(tree.at(5), U("\t\t3304990000: прочие"));
    EXPECT_EQ(tree.at(6).size(), 255);
    EXPECT_TRUE(tree.at(6).startsWith(U("3808: Инсектициды")));
    EXPECT_EQ(tree.at(11), U("\t\t\t3808948000: прочие"));
    EXPECT_EQ(antiseptic::TnvedGroups().size(), 2);
    EXPECT_EQ(AntisepticDescriptor().services.tnvedTree, &antiseptic::TnvedTree);
}

// The head of a name by the two switches.
TEST(AntisepticName, HeadByTheSwitches)
{
    // The chosen parts are joined by a blank, then the first character is made a capital and the
    // rest small: "BB-КРЕМ" becomes "Bb-крем". With an empty kind and both switches on, the
    // joining blank is the first character, so the purpose after it stays in small letters.
    const struct {
        const char *kind;
        bool withKind, withPurpose;
        const char *head;
    } cases[] = {
        {"ГЕЛЬ", true, false, "Гель"},
        {"ГЕЛЬ", true, true, "Гель антисептик для кожи"},
        {"ГЕЛЬ", false, true, "Антисептик для кожи"},
        {"ГЕЛЬ", false, false, ""},
        {"BB-КРЕМ", true, false, "Bb-крем"},
        {"", true, true, " антисептик для кожи"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(antiseptic::NameHead(U(c.kind), U("АНТИСЕПТИК ДЛЯ КОЖИ"), c.withKind, c.withPurpose), U(c.head))
            << c.kind << " " << c.withKind << c.withPurpose;
}

namespace {

// A unit card with alcohol that passes the check.
nk::EditorValues AntisepticPassingUnit()
{
    nk::EditorValues v;
    const std::vector<std::pair<const char *, const char *>> values = {
        {"cbTovarGtin", "Единица товара"},
        {"acGtinBox", "4600000000107"},
        {"cbTnved_G", "3304: Косметические средства"},
        {"edTNVED", "3304990000: прочие"},
        {"mmNK", "Гель Лесная поляна, объем 50 мл"},
        {"ACcbBrand", "Лесная поляна"},
        {"edVolume", "50"},
        {"cbArtikul", "мл"},
        {"ACcbVid", "ГЕЛЬ"},
        {"cbPurpose", "АНТИСЕПТИК ДЛЯ КОЖИ"},
        {"cbKategoriya", "Средства косметические антисептические"},
        {"cbFormat", "ЖИДКОСТЬ"},
        {"cbSpirt", "1"},
        {"cmbSpirt", "ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)"},
        {"cbSpirtDolya", "ПО ОБЪЕМУ"},
        {"edPercent", "70"},
        {"edDV", ""},
        {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
        {"edDS", ""},
        {"tDS", "17.05.2020"},
        {"edSS", ""},
        {"tSS", "17.05.2020"},
        {"edSGR", ""},
        {"edGoodId", ""},
    };
    // The control names are plain Latin, while the values hold Cyrillic text and so go through U.
    for (const auto &[name, text] : values)
        v.insert(QString::fromLatin1(name), U(text));
    return v;
}

} // namespace

// Each card's first problem in the check's order. The other active substance, needed without
// alcohol, is the form's own step (its test drives the form).
TEST(AntisepticCheck, FirstProblemOfEachCard)
{
    using nk::CardAsk;
    // The question is compared character by character, so its CR LF and the nine blanks that
    // indent the second line belong to the expected text.
    const QString unitQuestion = U("Для создания товара необходимо указать ГТИН\r\n") + QString(9, QLatin1Char(' '))
                                 + U("Сгенерировать новый ГТИН?");
    const QString existing = U("Вы действительно хотите внести изменения в существующую карточку?");
    using Change = std::function<void(nk::EditorValues &)>;
    // Makes a change that sets a single field. The lambda captures the two pointers by value,
    // which is enough because they point to string literals.
    auto value = [](const char *field, const char *text) {
        return [=](nk::EditorValues &v) { v[QString::fromLatin1(field)] = U(text); };
    };
    // Turns the unit into a set and empties its volume, kind and own GTIN. A set that still passes
    // thereby proves that none of the three is asked of it.
    auto set = [](const char *gtin, const char *count) {
        return [=](nk::EditorValues &v) {
            v["cbTovarGtin"] = U("Набор");
            v[nk::kFirstSetGtin] = U(gtin);
            v[nk::kFirstSetCount] = U(count);
            v["edVolume"] = v["ACcbVid"] = v["acGtinBox"] = QString();
        };
    };
    const struct {
        const char *name;
        Change change;
        // The same unchanged unit gives None while this is true and ExistingCard while it is
        // false: an otherwise correct card brings a question once its GTIN can't be edited.
        bool gtinEnabled;
        CardAsk ask;
        // Left empty for the two questions, whose texts are put in by the loop, and for a card
        // that passes.
        const char *message;
        const char *focus;
    } cases[] = {
        {"a full unit passes", [](nk::EditorValues &) {}, true, CardAsk::None, "", ""},
        {"a name of line breaks", value("mmNK", " \r\n "), true, CardAsk::Message, "Необходимо указать название товара",
         "mmNK"},
        {"the brand before the volume", [](nk::EditorValues &v) { v["ACcbBrand"] = v["edVolume"] = " "; }, true,
         CardAsk::Message, "Необходимо указать товарный знак", "ACcbBrand"},
        {"a set without its component's GTIN", set(" ", "1"), true, CardAsk::Message,
         "Необходимо указать ГТИН товаров, входящих в состав набора", "sgNabor"},
        {"a set without a count", set("4600000000107", ""), true, CardAsk::Message,
         "Необходимо указать количество товаров, входящих в состав набора", "sgNabor"},
        {"a set with its first component passes: no volume, no kind, no GTIN asked", set("4600000000107", "2"), true,
         CardAsk::None, "", ""},
        {"no volume", value("edVolume", "  "), true, CardAsk::Message, "Необходимо указать объем", "edVolume"},
        {"no kind", value("ACcbVid", " "), true, CardAsk::Message,
         "Необходимо выбрать вид товара из предложенных вариантов", "ACcbVid"},
        {"alcohol without its share", value("edPercent", " "), true, CardAsk::Message,
         "Необходимо указать процентное содержание спирта", "edPercent"},
        {"no alcohol: its share isn't asked for",
         [](nk::EditorValues &v) {
             // With alcohol switched off an empty share is accepted, though the same empty share
             // is refused in the case above, where cbSpirt is "1".
             v["cbSpirt"] = QString();
             v["edPercent"] = QString();
             v["edDV"] = U("Хлоргексидин");
         },
         true, CardAsk::None, "", ""},
        {"a unit of 12 digits", value("acGtinBox", "460000000010"), true, CardAsk::GenerateGtin, "", "acGtinBox"},
        {"a technical card needs no GTIN",
         [](nk::EditorValues &v) {
             // The GTIN is removed altogether, while a unit that lacks just one digit already
             // brings the question about a new GTIN.
             v["cbTovarGtin"] = U("Техническая карточка");
             v["acGtinBox"] = QString();
         },
         true, CardAsk::None, "", ""},
        {"an existing card", [](nk::EditorValues &) {}, false, CardAsk::ExistingCard, "", "acGtinBox"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so no change leaks into the next one.
        nk::EditorValues values = AntisepticPassingUnit();
        c.change(values);
        const nk::CardCheck check = nk::CheckCard(AntisepticDescriptor(), values, c.gtinEnabled);
        EXPECT_EQ(check.ask, c.ask);
        // The outcome chooses the expected text: a question has its fixed wording, and the other
        // outcomes take the message of the case.
        const QString message = c.ask == CardAsk::GenerateGtin   ? unitQuestion
                                : c.ask == CardAsk::ExistingCard ? existing
                                                                 : U(c.message);
        EXPECT_EQ(check.message, message);
        EXPECT_EQ(check.focus, QString::fromLatin1(c.focus));
    }
}

namespace {

// The full card's row as adding writes it.
QStringList AntisepticFullRow()
{
    // The position is the column number, and the cases below name columns by it: 0 is the group, 7
    // alcohol, 12 the ten-digit code, 17 the catalogue id, 18 the country and 19 to 22 the two
    // documents with their dates. The group "3304" is cut from "3304: Косметические средства", the
    // country "RU" from "643: РОССИЯ (RU|RUS)".
    return {U("3304"),
            U("Гель Лесная поляна, объем 50 мл"),
            U("Лесная поляна"),
            U("50"),
            U("мл"),
            U("ГЕЛЬ"),
            U("АНТИСЕПТИК ДЛЯ КОЖИ"),
            U("ДА"),
            U("ПО ОБЪЕМУ"),
            U("ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)"),
            U("70"),
            QString(),
            U("3304990000"),
            U("ЖИДКОСТЬ"),
            U("4600000000107"),
            U("Единица товара"),
            U("Средства косметические антисептические"),
            QString(),
            U("RU"),
            U("Д-1"),
            U("17.05.2020"),
            U("С-2"),
            U("18.06.2021"),
            U("RU.77.01")};
}

nk::EditorValues AntisepticFullEditor()
{
    nk::EditorValues v = AntisepticPassingUnit();
    // The blanks around the number are meant: the expected row has "Д-1" even when adding, whereas
    // a brand typed with blanks keeps them when added.
    v["edDS"] = U(" Д-1 ");
    v["edSS"] = U("С-2");
    v["tSS"] = U("18.06.2021");
    v["edSGR"] = U("RU.77.01 ");
    // The id is filled here while column 17 of the expected row is empty: adding leaves it out,
    // and correcting writes "77".
    v["edGoodId"] = U("77");
    return v;
}

} // namespace

// Adding and correcting: the group and the code cut from the code box, the alcohol box as
// "ДА"/"НЕТ", the permit documents and the country only while they are filled.
TEST(AntisepticRows, AddAndCorrect)
{
    using Change = std::function<void(nk::EditorValues &)>;
    const struct {
        const char *name;
        nk::RowWrite how;
        Change change;
        // A case lists just the cells that change, for example {0, "3808"} and {12, "3808948000"}
        // for the disinfectant code. Cells that aren't listed must equal the full row, so an
        // unwanted side effect fails too.
        std::vector<std::pair<int, const char *>> cells; // the cells that differ from the full row
        const char *warning;
    } cases[] = {
        {"every column", nk::RowWrite::Add, [](nk::EditorValues &) {}, {}, ""},
        {"the disinfectant code",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) {
             v["cbTnved_G"] = U("3808: Инсектициды");
             v["edTNVED"] = kAntisepticDisinfectantCode;
         },
         {{0, "3808"}, {12, "3808948000"}},
         ""},
        {"no alcohol", nk::RowWrite::Add, [](nk::EditorValues &v) { v["cbSpirt"] = QString(); }, {{7, "НЕТ"}}, ""},
        {"no declaration: neither its number nor its date",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["edDS"] = U("  "); },
         {{19, ""}, {20, ""}},
         ""},
        {"a typed country is left out with a warning",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["ACcbCountry"] = U("РОССИЯ"); },
         {{18, ""}},
         "ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка."},
        {"texts as typed when added",
         nk::RowWrite::Add,
         [](nk::EditorValues &v) { v["ACcbBrand"] = U(" Поляна "); },
         {{2, " Поляна "}},
         ""},
        {"corrected: texts trimmed and the catalogue id written",
         nk::RowWrite::Correct,
         [](nk::EditorValues &v) { v["ACcbBrand"] = U(" Поляна "); },
         {{2, "Поляна"}, {17, "77"}},
         ""},
        {"corrected without a certificate empties it and its date",
         nk::RowWrite::Correct,
         [](nk::EditorValues &v) { v["edSS"] = QString(); },
         {{17, "77"}, {21, ""}, {22, ""}},
         ""},
        {"corrected without a country empties it",
         nk::RowWrite::Correct,
         [](nk::EditorValues &v) { v["ACcbCountry"] = QString(); },
         {{17, "77"}, {18, ""}},
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::EditorValues values = AntisepticFullEditor();
        c.change(values);
        // The last argument is the row as it was before. It already holds the certificate, its
        // date and the country, so an empty cell after correcting shows that the old value was
        // really removed and not just left unwritten.
        const nk::CardRow row = nk::RowFromFields(AntisepticDescriptor(), values, c.how, AntisepticFullRow());
        QStringList expected = AntisepticFullRow();
        for (const auto &[col, text] : c.cells)
            expected[col] = U(text);
        // The comparison covers the 24 card columns; whatever the row may hold after them is
        // outside this test.
        EXPECT_EQ(row.cells.mid(0, 24), expected);
        EXPECT_EQ(row.warning, U(c.warning));
    }
}

// Loading a row: the purpose is always the list's one entry, the unit falls back on "мл", a
// kind the form doesn't know loads as a technical card.
TEST(AntisepticRows, LoadedEntries)
{
    const nk::CardDescriptor &d = AntisepticDescriptor();
    // Puts one cell into the full row, loads the row and returns what is meant for the named
    // control. ASSERT can't be used in a lambda that returns a value, so a missing control is
    // recorded with ADD_FAILURE and an empty load is returned.
    auto load = [&](int col, const char *cell, const char *control) {
        QStringList row = AntisepticFullRow();
        row[col] = U(cell);
        for (const nk::FieldLoad &f : nk::FieldsFromRow(d, row))
            if (f.control == QLatin1String(control))
                return f;
        ADD_FAILURE() << control << " not loaded";
        return nk::FieldLoad{};
    };
    const QStringList units = {U("мл"), U("л"), U("г"), U("кг")};
    // The entry is the position in the control's list. "кг" is found at 3, but "КГ" differs in
    // letter case and falls back on 0, like an empty cell. An unknown or empty card kind goes to
    // 2, and the bare ten digits of a code find the entry that begins with them.
    const struct {
        int col;
        const char *cell;
        const char *control;
        QStringList entries;
        int entry;
    } cases[] = {
        {4, "кг", "cbArtikul", units, 3},
        {4, "КГ", "cbArtikul", units, 0},
        {4, "", "cbArtikul", units, 0},
        {6, "ДЕЗИНФЕКЦИЯ", "cbPurpose", {U("АНТИСЕПТИК ДЛЯ КОЖИ")}, 0},
        {15, "Набор", "cbTovarGtin", d.cardKinds, 1},
        {15, "Комплект", "cbTovarGtin", d.cardKinds, 2},
        {15, "", "cbTovarGtin", d.cardKinds, 2},
        {12, "3808948000", "edTNVED", antiseptic::TnvedCodes(), 1},
        {12, "3304990000", "edTNVED", antiseptic::TnvedCodes(), 0},
        {0, "3808", "cbTnved_G", antiseptic::TnvedGroups(), 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::EntryFor(load(c.col, c.cell, c.control), c.entries), c.entry) << c.control << " " << c.cell;
}

// The GTIN base: the file name, the title line and a card row's line: the GTIN of 14 digits,
// the name's quotes as entities, the volume and the share with their units.
TEST(AntisepticGtinBase, TitleAndCardLines)
{
    const nk::CardDescriptor &d = AntisepticDescriptor();
    EXPECT_EQ(d.fileTag, QStringLiteral("antiseptic"));
    // The twenty titles in their order, each in double quotes and followed by ";".
    const QString titleLine = nk::BaseTitleLine(d.gtinBase);
    EXPECT_TRUE(titleLine.startsWith(U("\"№\";\"GTIN\";\"Наименование товара\";"))) << titleLine.toStdString();
    EXPECT_TRUE(titleLine.endsWith(U(";\"Статус карточки\";\"Id товара\";\"Признак\";"))) << titleLine.toStdString();
    EXPECT_TRUE(titleLine.contains(U(";\"Страна\";\"С2\";\"ИНН произв.\";"))) << titleLine.toStdString();
    ASSERT_TRUE(titleLine.endsWith(QLatin1Char(';')));
    // The last ";" is cut off first, since split would otherwise add an empty twenty-first title.
    // The quotes are then removed so that the names can be compared plainly.
    QStringList titles = titleLine.chopped(1).split(QLatin1Char(';'));
    for (QString &title : titles)
        title.remove(QLatin1Char('"'));
    EXPECT_EQ(titles, QStringList({U("№"),
                                   U("GTIN"),
                                   U("Наименование товара"),
                                   U("Товарный знак"),
                                   U("Вид товара"),
                                   U("Объем/вес"),
                                   U("Назначение"),
                                   U("Действующее вещество спирт"),
                                   U("Действующее вещество"),
                                   U("Концентрация %"),
                                   U("Выражение"),
                                   U("Наполнение"),
                                   U("Страна"),
                                   U("С2"),
                                   U("ИНН произв."),
                                   U("Группа ТН ВЭД"),
                                   U("ТН ВЭД 10"),
                                   U("Статус карточки"),
                                   U("Id товара"),
                                   U("Признак")}));
    QStringList row = AntisepticFullRow();
    row[1] = U("Гель \"Поляна\"");
    row[17] = U("5012345");
    // The full row ends at column 23, so it is filled up to 26 cells before the status is put into
    // column 25.
    while (row.size() < 26)
        row << QString();
    row[25] = U("Опубликована");
    // Several fields are made from the row: "4600000000107" gets a leading zero to reach 14
    // digits, "50" and "мл" become "50 мл", and "70" is joined with the name of the alcohol. The
    // INN comes from the argument with its blanks trimmed, and the country's two letters go under
    // "С2", leaving "Страна" empty.
    EXPECT_EQ(nk::BaseLine(d, row, U(" 7707083893 ")),
              U("0;04600000000107;\"Гель &quot;Поляна&quot;\";\"Лесная поляна\";\"ГЕЛЬ\";\"50 мл\";"
                "\"АНТИСЕПТИК ДЛЯ КОЖИ\";\"ДА\";\"\";\"70 ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)\";\"ПО ОБЪЕМУ\";\"ЖИДКОСТЬ\";\"\";"
                "\"RU\";\"7707083893\";\"3304\";\"3304990000\";\"Опубликована\";\"5012345\";\"Единица товара\";"));
}

// The records of a product search: 20 fields, the card's own words with their quotes as
// entities and a line break (LF, CR LF) as one blank, so a record stays one line.
TEST(AntisepticGtinRecords, OneLineOfTwentyFields)
{
    // In a raw string the backslashes stay as they are, so \n, \r\n and \" reach the JSON parser
    // as escapes and become real characters there. The three results are published, archived and
    // draft, which lets one reply serve both settings of the flag.
    const QString reply = U(R"({"results":[)"
                            R"({"gtin":"04600000000107","name":"Гель \"Чистота\"\nдля рук","brand":"Поля\r\nна",)"
                            R"("productKind":"ГЕЛЬ","volumeWeight":"50 мл","productPurpose":"АНТИСЕПТИК ДЛЯ КОЖИ",)"
                            R"("isActiveIngredientEthanol":"ДА","otherActiveIngredients":"",)"
                            R"("ethanolConcentration":"70","ethanolMeasuringWay":"ПО ОБЪЕМУ","form":"",)"
                            R"("country":"РОССИЯ","countryAlpha2":"RU","inn":"7707083893","tnVedCode":"3304",)"
                            R"("tnVedCode10":"3304990000","goodStatus":"published","id":"5012345","isTechGtin":true},)"
                            R"({"gtin":"04600000000114","name":"Архив","goodStatus":"archived"},)"
                            R"({"gtin":"04600000000121","name":"Спрей","goodStatus":"draft","isSet":true}]})");
    QStringList rows, gtins;
    // With false the archived card is left out and the draft stays; with true, further down, the
    // published card alone remains.
    ASSERT_TRUE(AntisepticGtinRows(reply, false, rows, gtins));
    ASSERT_EQ(rows.size(), 2);
    // The line break in the name and the CR LF in the brand each end as one blank, and isTechGtin
    // gives the last field its card kind. Unlike a line of the GTIN base, a record has no ";" at
    // its end.
    EXPECT_EQ(rows[0], U("1;04600000000107;\"Гель &quot;Чистота&quot; для рук\";\"Поля на\";\"ГЕЛЬ\";\"50 мл\";"
                         "\"АНТИСЕПТИК ДЛЯ КОЖИ\";\"ДА\";\"\";\"70\";\"ПО ОБЪЕМУ\";\"\";\"РОССИЯ\";\"RU\";"
                         "\"7707083893\";\"3304\";\"3304990000\";\"published\";\"5012345\";\"Техническая карточка\""));
    // The fields are counted on the second record because it has no quotes in its words: the
    // entity &quot; contains a ";" itself and would be split as well.
    EXPECT_EQ(rows[1].split(QLatin1Char(';')).size(), 20);
    EXPECT_TRUE(rows[1].startsWith(U("3;04600000000121;\"Спрей\";"))) << "the archived card keeps its number";
    EXPECT_TRUE(rows[1].endsWith(U(";\"Набор\"")));
    // The GTINs run parallel to the records: the archived card is missing from both lists, so
    // equal positions mean the same product.
    EXPECT_EQ(gtins, QStringList({"04600000000107", "04600000000121"}));

    QStringList published, publishedGtins;
    ASSERT_TRUE(AntisepticGtinRows(reply, true, published, publishedGtins));
    EXPECT_EQ(publishedGtins, QStringList{"04600000000107"});
    QStringList none, noGtins;
    // An empty result and a reply that isn't JSON are both answered with false, and the list of
    // records stays empty.
    EXPECT_FALSE(AntisepticGtinRows(U(R"({"results":[]})"), false, none, noGtins));
    EXPECT_FALSE(AntisepticGtinRows(U("not json"), false, none, noGtins));
    EXPECT_TRUE(none.isEmpty());
}

} // namespace antiseptic_data

namespace antiseptic_data {

// The table's first check: 3304 or 3808 in every row's group, trimmed; the first row that
// has another is named with its cell as it stands.
TEST(AntisepticTableCheck, GroupsOfTheTwoHeadingsOnly)
{
    // %1 takes the row's number and %2 the cell's text. For "3304", "3303", "3305" the message
    // names row 2 and 3303; the third row, wrong as well, isn't mentioned.
    const QString refusal = U("Для маркировки допустимы группы ТН ВЭД 3304 и 3808 \r\n"
                              "Первая строка с неверной группой %1 ТН ВЭД: %2\r\n"
                              "Исправьте ошибки в шаблоне и загрузите его заново");
    // "33049" and "380894" begin with a permitted heading and are refused all the same, so the
    // whole cell has to match. An empty cell is refused with nothing after the colon, while a
    // table without product rows passes.
    const struct {
        std::vector<const char *> groups;
        QString expected;
    } cases[] = {
        {{"3304", "3808", " 3808 "}, QString()},
        {{"3304", "3303", "3305"}, refusal.arg(2).arg(QStringLiteral("3303"))},
        {{"33049", "3304"}, refusal.arg(1).arg(QStringLiteral("33049"))},
        {{"3304", ""}, refusal.arg(2).arg(QString())},
        {{"380894"}, refusal.arg(1).arg(QStringLiteral("380894"))},
        {{}, QString()},
    };
    for (const auto &c : cases) {
        // One row more than the groups, because row 0 holds the titles. The products thus start at
        // row 1, and the number in the message equals the table's row index.
        StringTable table(25, int(c.groups.size()) + 1);
        table.SetCells(0, 0, U("Группа ТНВЭД"));
        for (int i = 0; i < int(c.groups.size()); ++i)
            table.SetCells(0, i + 1, U(c.groups[i]));
        const nk::SendCheck check = nk::CheckTableGroups(AntisepticDescriptor(), table);
        // An empty result means that no problem was found, so the message is read only when there
        // is one.
        EXPECT_EQ(check ? check->message : QString(), c.expected) << c.expected.toStdString();
        if (check) {
            EXPECT_EQ(check->kind, nk::SendProblem::Kind::Error);
        }
    }
}

} // namespace antiseptic_data

namespace antiseptic_data {

// An opened workbook: the card columns and the status after them are kept, the form's own date
// columns ("Дата ДС", "Дата СС") are written as dates while its category and country stay as
// they are; the website's template is refused.
TEST(AntisepticWorkbook, OwnDateColumnsAndTheTemplateRefused)
{
    const nk::CardDescriptor &d = AntisepticDescriptor();
    const QString stamp = QStringLiteral("2020-05-17 00:00:00");
    // Thirty columns, though the descriptor's titles fill just the first 24: the sheet is wider
    // than a card table, so the test can see what is kept of the rest.
    StringTable cells(30, 2);
    for (int col = 0; col < 24; ++col)
        cells.SetCells(col, 0, d.columns[col].title);
    cells.SetCells(0, 1, QStringLiteral("3304"));
    cells.SetCells(1, 1, U("Гель"));
    // The same stamp goes into two date columns, 20 and 22, and into two others, 16 and 18. Since
    // the text is equal, a difference in the result can come only from the column.
    for (int col : {16, 18, 20, 22})
        cells.SetCells(col, 1, stamp);
    cells.SetCells(25, 1, U("Опубликована"));
    // Lies beyond the status in column 25 and has to be cut off: the resulting table has 26
    // columns, 0 to 25.
    cells.SetCells(29, 1, U("лишнее"));
    // The table is moved into the call, so cells must not be read afterwards; the checks look at
    // the returned sheet.
    const nk::CardSheet sheet = nk::CardTableFromSheet(d, std::move(cells), 30, 2);
    ASSERT_EQ(sheet.kind, nk::CardSheetKind::Cards);
    EXPECT_EQ(sheet.table.ColCount(), 26);
    // The stamp "2020-05-17 00:00:00" loses its time and is turned round to day, month and year,
    // the form in which the editor's dates are written too.
    EXPECT_EQ(sheet.table.Cells(20, 1), QStringLiteral("17.05.2020"));
    EXPECT_EQ(sheet.table.Cells(22, 1), QStringLiteral("17.05.2020"));
    EXPECT_EQ(sheet.table.Cells(16, 1), stamp) << "the category is no date";
    EXPECT_EQ(sheet.table.Cells(18, 1), stamp) << "the country is no date";
    EXPECT_EQ(sheet.table.Cells(25, 1), U("Опубликована"));

    // Column 0 starts with the same group title as a card table. What differs are the rows "Tnved"
    // and "value" between the title and the first product, so the title alone must not make a
    // sheet count as cards.
    StringTable website(5, 4);
    website.SetCells(0, 0, U("Группа ТНВЭД"));
    website.SetCells(0, 1, QStringLiteral("Tnved"));
    website.SetCells(0, 2, QStringLiteral("value"));
    website.SetCells(0, 3, QStringLiteral("3304"));
    EXPECT_EQ(nk::CardTableFromSheet(d, std::move(website), 5, 4).kind, nk::CardSheetKind::WebsiteTemplate);
}

} // namespace antiseptic_data
