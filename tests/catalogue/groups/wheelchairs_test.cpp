// The medical-device form's data without a window: its lists, what a category sets up, its
// names, its card check, the cells a card writes, its feeds byte for byte and the register's
// request and replies.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/groups/group_sample_rows.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_category.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_descriptor.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_register.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_rules.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_services.h"
#include "core/string_table.h"
#include "platform/secret_store.h"
#include "support/program_fixture.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace wheelchairs_data {

// Checks the medical-device group's plain functions and its WheelchairsDescriptor against tables
// of literal expectations. The card tests share one whole mask card: a case lists only what
// differs, MdValuesOf lays that over the card and adds the marks of its category, and the result
// goes to the check, to a table row or to the editor's feed. The table's feed works the same way
// from a sample row, through MdTable. The register tests follow a certificate number from the
// field to the encoded request and from the reply to the rows shown. The last tests cover what
// other windows take from the group: GTIN lists, the GTIN base, the own-card filter and a
// catalogue card as a row.
const QString kWheelchairsInn = QStringLiteral("7707083893");

// --- Lists ------------------------------------------------------------------------------

// Eight groups, the codes and categories of each, "4015" second (the form opens on it).
TEST(WheelchairsLists, GroupsCodesAndCategories)
{
    // The order of the entries counts, not just their number: position 1 is where the form opens,
    // and 9619, the group shown for sets, comes last.
    const QStringList groups = wheelchairs::GroupEntries();
    ASSERT_EQ(groups.size(), 8);
    EXPECT_TRUE(groups.at(1).startsWith(U("4015: Одежда и принадлежности к одежде")));
    EXPECT_TRUE(groups.last().startsWith(U("9619: ")));
    // A case is a group, the number of its codes, the first of them and the categories offered for
    // the group as such. For 4015 that is surgical gloves alone; its other categories come only
    // through a code, as the next test shows.
    const struct {
        int group, codes;
        const char *firstCode;
        QList<const char *> categories;
    } cases[] = {
        {3926, 2, "3926200000", {"Маски лицевые для защиты дыхательных путей", "Перчатки медицинские пластмассовые"}},
        {4015, 3, "4015120001", {"Перчатки хирургические"}},
        {8421, 2, "8421392008", {"Оборудование для обеззараживания и очистки"}},
        {8539, 1, "8539490000", {"Оборудование для обеззараживания и очистки"}},
        {9018, 1, "9018200000", {"Оборудование для обеззараживания и очистки"}},
        {9021,
         3,
         "9021101000",
         {"Обувь ортопедическая", "Изделия и аксессуары ортопедические", "Ходунки", "Трости и трости-сиденья",
          "Костыли", "Опорно-двигательные инструменты и приспособления", "Части и функциональные узлы протезов",
          "Ортезы"}},
        {9022, 4, "9022120000", {"Томографы рентгеновские компьютерные медицинские"}},
        {9619,
         2,
         "9619008901",
         {"Подгузники для взрослых", "Пеленки впитывающие для взрослых", "Прокладки, вкладыши урологические"}},
    };
    // The same data is read twice, from the list functions and through the descriptor's heading
    // rules, so the two can't drift apart.
    const nk::HeadingRules &r = WheelchairsDescriptor().headings;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const QStringList codes = wheelchairs::TnvedCodes(c.group);
        ASSERT_EQ(codes.size(), c.codes);
        // Twelve characters are the ten digits, the colon and the blank, as in "3926200000: ",
        // which also pins the form of an entry.
        EXPECT_EQ(codes.first().left(12), U(c.firstCode) + U(": "));
        QStringList categories;
        for (const char *category : c.categories)
            categories << U(category);
        EXPECT_EQ(wheelchairs::Categories(c.group), categories);
        // The lookup gives a pointer, null for a group it doesn't know, so it is asserted before
        // it is used.
        const nk::HeadingSetup *setup = nk::SetupOf(r, c.group);
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->categories, categories);
        EXPECT_EQ(nk::CodesOf(r, c.group, QString()), codes);
    }
    // A group outside this product group gives empty lists, not the lists of some default group.
    EXPECT_TRUE(wheelchairs::TnvedCodes(6401).isEmpty());
    EXPECT_TRUE(wheelchairs::Categories(6401).isEmpty());
}

// The glove and plastics groups narrow their categories by the code; the other groups don't.
TEST(WheelchairsLists, CodeNarrowsTheCategories)
{
    // A code comes with its title or bare, and both must be understood. An empty list means that
    // the code says nothing about the category, so the group's own list stays; this holds for 9021
    // and for no code at all. The nine digits "401512000" match neither glove code exactly and so
    // give the same category as 4015190000.
    const struct {
        const char *code;
        QList<const char *> categories;
    } cases[] = {
        {"3926200000: Одежда", {"Маски лицевые для защиты дыхательных путей", "Перчатки медицинские пластмассовые"}},
        {"3926909709: Прочие изделия", {"Пробирки"}},
        {"4015120001", {"Перчатки хирургические"}},
        {"4015120009: Прочие перчатки", {"Перчатки стоматологические, ветеринарные, диагностические"}},
        {"4015190000: Прочие", {"Перчатки смотровые"}},
        // A code that begins as another one's is not it.
        {"401512000", {"Перчатки смотровые"}},
        {"9021101000: Приспособления ортопедические", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        QStringList categories;
        for (const char *category : c.categories)
            categories << U(category);
        EXPECT_EQ(wheelchairs::CodeCategories(U(c.code)), categories) << c.code;
    }
}

// Ids by exact name; 461 kinds in 19 categories, the disinfection kinds shared by three groups.
TEST(WheelchairsLists, CategoryIdsAndKinds)
{
    // A case is a category, its id in the catalogue, the number of its kinds and the first of
    // them, which is the kind the form shows after the category is chosen.
    const struct {
        const char *category, *id;
        int kinds;
        const char *firstKind;
    } cases[] = {
        {"Маски лицевые для защиты дыхательных путей", "31212", 1, "МАСКА ЛИЦЕВАЯ"},
        {"Перчатки медицинские пластмассовые", "30601", 5, "ПЕРЧАТКИ ДИАГНОСТИЧЕСКИЕ"},
        {"Пробирки", "30186", 9, "ПРОБИРКА"},
        {"Перчатки хирургические", "231024", 3, "ПЕРЧАТКИ ХИРУРГИЧЕСКИЕ"},
        {"Перчатки стоматологические, ветеринарные, диагностические", "231045", 6, "ПЕРЧАТКИ ВЕТЕРИНАРНЫЕ"},
        {"Перчатки смотровые", "30632", 5, "ПЕРЧАТКИ ДИАГНОСТИЧЕСКИЕ"},
        {"Оборудование для обеззараживания и очистки", "237834", 12, "ЛАМПА ИНФРАКРАСНОГО ИЗЛУЧЕНИЯ"},
        {"Обувь ортопедическая", "30353", 117, "АБАРКАСЫ"},
        {"Изделия и аксессуары ортопедические", "30356", 9, "ВКЛАДНОЙ ТУФЕЛЕК"},
        {"Ходунки", "31456", 12, "ХОДУНКИ"},
        {"Трости и трости-сиденья", "31457", 10, "ТРОСТЬ"},
        {"Костыли", "31458", 6, "КОСТЫЛИ"},
        {"Опорно-двигательные инструменты и приспособления", "31459", 21, "ОПОРА"},
        {"Части и функциональные узлы протезов", "238947", 33, "УЗЕЛ"},
        {"Ортезы", "550511", 193, "АППАРАТ ДЛЯ АКВАРЕАБИЛИТАЦИИ ОРТОПЕДИЧЕСКИЙ"},
        {"Томографы рентгеновские компьютерные медицинские", "238833", 2,
         "ТОМОГРАФ РЕНТГЕНОВСКИЙ КОМПЬЮТЕРНЫЙ СТАЦИОНАРНЫЙ"},
        {"Подгузники для взрослых", "234255", 5, "ПОДГУЗНИКИ"},
        {"Пеленки впитывающие для взрослых", "234260", 5, "ПЕЛЕНКА"},
        {"Прокладки, вкладыши урологические", "239100", 7, "ВКЛАДЫШ"},
    };
    // Adds up the kinds of the cases; the shared disinfection category is listed once, so its 12
    // kinds count once in the 461.
    int total = 0;
    const nk::CardDescriptor &d = WheelchairsDescriptor();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(wheelchairs::CategoryId(U(c.category)), U(c.id));
        const QStringList kinds = nk::KindsForCategory(d, U(c.category));
        ASSERT_EQ(kinds.size(), c.kinds);
        EXPECT_EQ(kinds.first(), U(c.firstKind));
        // Kinds are kept in capitals throughout; the name rule is what turns them into "Маска
        // лицевая". A kind added in lower case would fail here.
        for (const QString &kind : kinds)
            EXPECT_EQ(kind, kind.toUpper()) << kind.toStdString();
        total += c.kinds;
    }
    EXPECT_EQ(total, 461);
    // Nineteen cases above and nineteen categories in the data: a category added without a case of
    // its own fails this line.
    EXPECT_EQ(wheelchairs::KindCategories().size(), 19);
    // Exact names only.
    for (const char *name : {"Ортезы ", "ортезы", "", "Ортез"})
        EXPECT_TRUE(wheelchairs::CategoryId(U(name)).isEmpty()) << name;
    // A kind holds its own double quotes.
    EXPECT_TRUE(wheelchairs::KindsOfCategory(U("Ортезы")).contains(U("БАНДАЖ НА ВЕРХНЮЮ КОНЕЧНОСТЬ - \"КОСЫНКА\"")));
    EXPECT_TRUE(wheelchairs::KindsOfCategory(U("Ортезы"))
                    .contains(U("КОРСЕТ ФУНКЦИОНАЛЬНО-КОРРИГИРУЮЩИЙ, ОБЕСПЕЧИВАЮЩИЙ ПОЛОЖЕНИЕ \"СИДЯ\"")));
}

// The sizes of gloves and surgical gloves and the codes of the kind of goods.
TEST(WheelchairsLists, SizesAndTruCodes)
{
    // The argument is the key of a size list, not a category: a category's layout names the key,
    // and several glove categories share "ПЕРЧАТКИ".
    const QStringList gloves = wheelchairs::Sizes(U("ПЕРЧАТКИ"));
    ASSERT_EQ(gloves.size(), 18);
    EXPECT_EQ(gloves.first(), U("СВЕРХМАЛЕНЬКИЙ (XS)"));
    EXPECT_EQ(gloves.at(6), U("УНИВЕРСАЛЬНЫЙ"));
    EXPECT_EQ(gloves.at(7), U("5.0"));
    EXPECT_EQ(gloves.last(), U("10.0"));
    const QStringList surgical = wheelchairs::Sizes(U("ПЕРЧАТКИ_Х"));
    // Surgical gloves have exactly the tail of the glove list: 18 sizes less the 7 given in words
    // leave the 11 from 5.0 to 10.0.
    EXPECT_EQ(surgical, gloves.mid(7));
    // Masks have a key but no list under it, which is why their size is typed in the form.
    EXPECT_TRUE(wheelchairs::Sizes(U("МАСКИ")).isEmpty());
    const struct {
        const char *category;
        int count;
        const char *first, *last;
    } cases[] = {
        {"Обувь ортопедическая", 24, "325022154.090001101", "325022155.090002205"},
        {"Изделия и аксессуары ортопедические", 3, "325022154.090001106", "325022157.090000108"},
        {"Подгузники для взрослых", 10, "172212130.220020104", "172212130.220020113"},
        {"Прокладки, вкладыши урологические", 10, "172212130.220020104", "172212130.220020113"},
        {"Пеленки впитывающие для взрослых", 4, "172212130.220010000", "172212130.220010103"},
        {"Ортезы", 0, "", ""},
    };
    // For "Ортезы" the count is 0, so both value() calls ask for a place outside the list, 0 and
    // -1; value() then gives an empty text where at() would not be allowed.
    for (const auto &c : cases) {
        const QStringList codes = wheelchairs::TruCodes(U(c.category));
        ASSERT_EQ(codes.size(), c.count) << c.category;
        EXPECT_EQ(codes.value(0), U(c.first)) << c.category;
        EXPECT_EQ(codes.value(c.count - 1), U(c.last)) << c.category;
    }
}

// The reference tree: 46 nodes, 17 of them chosen by a double click, each a code the form offers
// or one of its groups' codes; the nodes with a blank before the colon can't be chosen.
TEST(WheelchairsLists, TreeOfFortySixNodes)
{
    const QStringList tree = wheelchairs::TnvedTree();
    ASSERT_EQ(tree.size(), 46);
    QStringList headings, choosable;
    // The depth of a node is the number of its leading tabs. A line without a tab is a group and
    // gives its four digits to the headings; the rest of the test works on the trimmed text.
    for (const QString &line : tree) {
        const QString node = line.trimmed();
        if (!line.startsWith(QLatin1Char('\t')))
            headings << node.left(4);
        // The colon at index 10 means ten characters of code with nothing in between. "8421398006:
        // прочее" passes; in "8421398002 : ..." the blank moves the colon to 11, and in "40151:
        // ..." it stands at 5.
        if (node.indexOf(QLatin1Char(':')) == 10)
            choosable << node.left(10);
    }
    EXPECT_EQ(headings,
              QStringList({U("3926"), U("4015"), U("8421"), U("8539"), U("9018"), U("9021"), U("9022"), U("9619")}));
    // The groups offer 2 + 3 + 2 + 1 + 1 + 3 + 4 + 2 = 18 codes; without the one removed below, 17
    // are left to compare with the tree.
    QStringList offered;
    for (int group : wheelchairs::Groups())
        for (const QString &code : wheelchairs::TnvedCodes(group))
            offered << code.left(10);
    // The one code the form offers that the tree writes otherwise: none; the tree's own 3926200000.
    offered.removeAll(U("3926909709"));
    // Sorted on both sides, as only the set of codes matters here and not the order of the tree; a
    // code occurring twice on one side would still be seen.
    offered.sort();
    choosable.sort();
    EXPECT_EQ(choosable, offered);
    EXPECT_TRUE(tree.contains(
        U("\t\t\t\t8421398002 : (НЕ МАРКИРУЕТСЯ)  сепараторы для очистки нефтяных газов, сепараторы для очистки как "
          "нефтяных газов, так и нефти")));
    EXPECT_TRUE(tree.contains(U("\t\t\t\t8421398006: прочее")));
    EXPECT_TRUE(tree.contains(U("\t40151: перчатки, рукавицы и митенки ")));
    // Two texts end where the 255-character limit cut them.
    EXPECT_EQ(tree.at(27).size(), 255);
    EXPECT_TRUE(tree.at(27).startsWith(U("9021: Приспособления ортопедические")));
    // The length is taken without the leading tabs, so the limit held for the node's text alone;
    // node 27 is a top line and has no tabs to take off.
    EXPECT_EQ(tree.at(36).trimmed().size(), 255);
    EXPECT_TRUE(tree.at(36).endsWith(U("радиотерапевти")));
}

// Pins the settings by which the common card code behaves as this group's form: names, ids,
// widths, switches and titles. Much of it has no other test in this suite, so a slip in the
// descriptor shows here first.
TEST(WheelchairsLists, Identity)
{
    const nk::CardDescriptor &d = WheelchairsDescriptor();
    EXPECT_EQ(d.caption, U("МЕДИЦИНСКИЕ ИЗДЕЛИЯ"));
    EXPECT_EQ(d.formClass, U("TNC_wheelchairs_frm"));
    EXPECT_EQ(d.descriptionClass, U("Twheelchairs_OpisanieFRM"));
    EXPECT_EQ(d.productGroup, U("wheelchairs"));
    EXPECT_EQ(d.cardKinds, QStringList({U("Единица товара"), U("Набор"), U("Техническая карточка")}));
    // The tests below index rows up to column 27 and size their tables by this number, so a new
    // column means going through them too.
    EXPECT_EQ(d.columns.size(), 28);
    EXPECT_EQ(d.tableWidth, 28);
    EXPECT_FALSE(d.setsMode);
    EXPECT_EQ(d.catalogueGroupId, 10);
    EXPECT_EQ(d.setGroupAttrId, 23768);
    EXPECT_EQ(wheelchairs::kSetGroup, 9619);
    // The form's own ways: a case-sensitive search, a clearing that keeps the mode, publication
    // without reading the details again, sets sent only from the editor.
    EXPECT_TRUE(d.searchCaseSensitive);
    EXPECT_TRUE(d.clearKeepsMode);
    EXPECT_FALSE(d.publication.detailsAfterRun);
    EXPECT_TRUE(d.sending.statusKeepsGtin);
    EXPECT_EQ(d.sending.noItemKinds, QStringList({U("Набор")}));
    EXPECT_TRUE(d.sending.groupsKeptWhenRefused);
    EXPECT_EQ(d.listedDraftStatuses, QStringList({U("Черновик"), U("Требует изменений")}));
    // A saved workbook takes 26 of the table's 28 columns.
    EXPECT_EQ(d.workbookColumns, 26);
    const QStringList titles{U("Код ТНВЭД"),
                             U("Наименование товара"),
                             U("Товарный знак"),
                             U("Вид товара"),
                             U("Количество"),
                             U("ЕИ кол-ва"),
                             U("Характеристика срока использования"),
                             U("Срок службы"),
                             U("ЕИ срока"),
                             U("Рег. удостоверение"),
                             U("Одноразовый"),
                             U("Состав"),
                             U("Размер")};
    // Compared by position, since rows and feeds address the columns by number: a title moved by
    // one place would stand over another column's values.
    for (int col = 0; col < titles.size(); ++col)
        EXPECT_EQ(d.columns.at(col).title, titles.at(col)) << col;
    // The columns without a title of their own are titled only while they show.
    for (int col : {13, 14, 15, 16, 17, 18, 19, 25, 26, 27})
        EXPECT_TRUE(d.columns.at(col).titleWhileShown) << col;
    // The switch for the table as a whole, beside the flags of the single columns checked above.
    EXPECT_TRUE(d.titlesOnlyShown);
    EXPECT_EQ(d.columns.at(20).title, U("ТН ВЭД 10"));
    EXPECT_EQ(d.columns.at(21).title, U("ГТИН"));
    EXPECT_EQ(d.columns.at(22).title, U("Признак"));
    EXPECT_EQ(d.columns.at(23).title, U("Категория"));
    EXPECT_EQ(d.columns.at(24).title, U("Id в каталоге"));
}

// --- What a category sets up ------------------------------------------------------------

TEST(WheelchairsCategory, PanelsSizesAndMarks)
{
    using namespace wheelchairs;
    // `shown` and `hidden` list only what a category changes about the usual panels, so both are
    // empty for plain gloves and for walkers. sizeKey names the list of sizes, `tru` is the number
    // of codes of the kind of goods, and the marks are the flags that the check, the rows and the
    // feeds go by.
    const struct {
        const char *category;
        QStringList shown, hidden;
        const char *sizeKey;
        int tru;
        QList<const char *> marks; // ticked; the others not
    } cases[] = {
        {"Маски лицевые для защиты дыхательных путей",
         {U("ckOdnoras")},
         {},
         "МАСКИ",
         0,
         {kMarkNine, kMarkSize, kMarkSingleUse, kMarkQuantity}},
        {"Перчатки смотровые", {}, {}, "ПЕРЧАТКИ", 0, {kMarkNine, kMarkSize, kMarkQuantity}},
        {"Перчатки хирургические", {}, {}, "ПЕРЧАТКИ_Х", 0, {kMarkNine, kMarkSize, kMarkQuantity}},
        {"Пробирки",
         {U("ckSteril"), U("ckOdnoras"), U("pVolume")},
         {U("pSize"), U("pSostav")},
         "",
         0,
         {kMarkNine, kMarkSingleUse, kMarkTubes, kMarkQuantity}},
        {"Оборудование для обеззараживания и очистки", {U("pArtikul")}, {U("pKol"), U("pSostav")}, "", 0, {}},
        {"Томографы рентгеновские компьютерные медицинские", {U("pArtikul")}, {U("pKol"), U("pSostav")}, "", 0, {}},
        {"Обувь ортопедическая", {U("pTru")}, {}, "", 24, {kMarkQuantity}},
        {"Изделия и аксессуары ортопедические", {U("pFunk"), U("pTru")}, {U("pKol")}, "", 3, {}},
        {"Подгузники для взрослых", {U("pTru")}, {}, "", 10, {kMarkNine, kMarkTru, kMarkQuantity}},
        {"Пеленки впитывающие для взрослых", {U("pTru")}, {}, "", 4, {kMarkNine, kMarkSize, kMarkTru, kMarkQuantity}},
        {"Части и функциональные узлы протезов", {}, {}, "", 0, {kMarkProsthesis, kMarkQuantity}},
        {"Ходунки", {}, {}, "", 0, {kMarkQuantity}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const CategoryLayout l = LayoutOfCategory(U(c.category));
        EXPECT_EQ(l.shown, c.shown);
        // Compared as lists, so the order of the panel names counts as well as their presence.
        EXPECT_EQ(l.hidden, c.hidden);
        EXPECT_EQ(l.sizeKey, U(c.sizeKey));
        EXPECT_EQ(l.tru.size(), c.tru);
        QStringList ticked;
        for (const char *mark : c.marks)
            ticked << QString::fromLatin1(mark);
        // Goes through the known marks and not just the expected ones, so a mark ticked by mistake
        // fails too. A mark the layout doesn't mention reads as false.
        for (const QString &mark : CategoryMarks())
            EXPECT_EQ(l.marks.value(mark), ticked.contains(mark)) << mark.toStdString();
    }
}

// --- Name -------------------------------------------------------------------------------

TEST(WheelchairsName, KindGenderBrandColourArticleCountry)
{
    // The flags are named after the check boxes that choose the pieces of a name. cbRazmer is
    // among them and the size "M" is given below, yet no expected name has a size: this group's
    // names leave it out.
    const QSet<QString> standard{U("cbZPol"), U("cbBrand"), U("cbColor"), U("cbRazmer"), U("cbArt")};
    // The gender is an index: 0 female, 1 male, 2 leaves the word out, 3 unisex. The word agrees
    // with the kind, so index 0 gives "женский" for "Ортез", "женская" for "Трость" and "женские"
    // for "Костыли".
    const struct {
        const char *kind, *own, *brand, *article;
        int gender;
        QSet<QString> flags;
        const char *expected;
    } cases[] = {
        // An empty colour and an empty article write neither their words nor their commas.
        {"МАСКА ЛИЦЕВАЯ", "", "Без товарного знака", "", 0, standard, "Маска лицевая женская"},
        {"ПРОБИРКА", "", "Медтекс", "", 0, standard, "Пробирка женская Медтекс"},
        {"КОСТЫЛИ", "", "нет", "", 0, {U("cbZPol")}, "Костыли женские"},
        {"ОРТЕЗ", "", "", "", 0, {U("cbZPol")}, "Ортез женский"},
        {"ТРОСТЬ", "", "", "", 0, {U("cbZPol")}, "Трость женская"},
        {"ТРОСТЬ", "", "", "", 1, {U("cbZPol")}, "Трость мужская"},
        {"КОСТЫЛИ", "", "", "", 3, {U("cbZPol")}, "Костыли унисекс"},
        {"ОРТЕЗ", "", "", "", 2, {U("cbZPol")}, "Ортез"},
        {"ХОДУНКИ", "", "Ortonica", "X-1", 1, standard, "Ходунки мужские Ortonica, артикул X-1"},
        // The own kind as typed.
        {"НЕТ В СПРАВОЧНИКЕ", "Подушка ортопедическая", "", "", 2, {U("cbZPol")}, "Подушка ортопедическая"},
        {"", "", "Ortonica", "", 0, standard, ""},
        {"ОРТЕЗ", "", "", "", 0, {U("cbCountry")}, "Ортез, Россия"},
    };
    // Taking the walker: "ХОДУНКИ" becomes "Ходунки", index 1 adds "мужские", the brand follows
    // after a blank and the article after a comma, "артикул X-1" with its kind in lower case. The
    // brands "Без товарного знака" and "нет" count as no brand. Without a kind there is no name at
    // all, even with a brand.
    for (const auto &c : cases) {
        nk::NameInputs in;
        // The same fields are given in every case, filled or not, so what keeps a piece out of the
        // name is its flag or its emptiness and never a missing control.
        in.texts = {{U("ACcbVid"), U(c.kind)},
                    {U("ACcbVidMy"), U(c.own)},
                    {U("ACcbBrand"), U(c.brand)},
                    {U("ACcbColor"), QString()},
                    {U("cbArtikul"), U("Артикул")},
                    {U("edArtikul"), U(c.article)},
                    {U("ACcbCountry"), U("643: РОССИЯ (RU|RUS)")},
                    {U("mmSostav"), U("Хлопок 100%")},
                    {U("acSize"), U("M")}};
        // The gender goes as the position in its list and not as text, unlike the other fields.
        in.entries = {{U("cbPol"), c.gender}};
        in.flags = c.flags;
        EXPECT_EQ(nk::BuildName(WheelchairsDescriptor().name, in), U(c.expected)) << c.expected;
    }
}

// Every piece ticked: an empty one writes neither its words nor its comma; an article without
// its kind goes alone; a filled name is as before.
TEST(WheelchairsName, EmptyPiecesAreLeftOut)
{
    // This set has height and composition in place of the size, so the name shows pieces that the
    // standard set leaves out.
    const QSet<QString> all{U("cbZPol"),     U("cbBrand"), U("cbColor"),  U("cbRost"),
                            U("cbMaterial"), U("cbArt"),   U("cbCountry")};
    // `changed` holds only the fields that differ from the full card below; an empty one means the
    // card as it is.
    const struct {
        const char *what;
        QHash<QString, QString> changed;
        const char *expected;
    } cases[] = {
        {"every piece filled",
         {},
         "Трость женская Ortonica, цвет черный, рост 170, состав: алюминий, модель T-2, Россия"},
        {"no colour",
         {{U("ACcbColor"), U(" ")}},
         "Трость женская Ortonica, рост 170, состав: алюминий, модель T-2, Россия"},
        {"no composition",
         {{U("mmSostav"), QString()}},
         "Трость женская Ortonica, цвет черный, рост 170, модель T-2, Россия"},
        {"no article",
         {{U("edArtikul"), QString()}},
         "Трость женская Ortonica, цвет черный, рост 170, состав: алюминий, Россия"},
        {"no article's kind",
         {{U("cbArtikul"), QString()}},
         "Трость женская Ortonica, цвет черный, рост 170, состав: алюминий, T-2, Россия"},
        {"nothing but the kind and the gender",
         {{U("ACcbBrand"), QString()},
          {U("ACcbColor"), QString()},
          {U("edRost"), QString()},
          {U("mmSostav"), QString()},
          {U("edArtikul"), QString()},
          {U("ACcbCountry"), QString()}},
         "Трость женская"},
    };
    for (const auto &c : cases) {
        nk::NameInputs in;
        // The capitals are deliberate: "ЧЕРНЫЙ" and "АЛЮМИНИЙ" must come out as "черный" and
        // "алюминий", and the country entry must shrink to "Россия", without its number and
        // letters.
        in.texts = {
            {U("ACcbVid"), U("ТРОСТЬ")},   {U("ACcbVidMy"), QString()}, {U("ACcbBrand"), U("Ortonica")},
            {U("ACcbColor"), U("ЧЕРНЫЙ")}, {U("edRost"), U("170")},     {U("mmSostav"), U("АЛЮМИНИЙ")},
            {U("cbArtikul"), U("Модель")}, {U("edArtikul"), U("T-2")},  {U("ACcbCountry"), U("643: РОССИЯ (RU|RUS)")}};
        // insert() replaces the value under an existing key, so a case blanks single pieces and
        // keeps the others. The colour is blanked with a space, which has to count as empty.
        for (auto it = c.changed.cbegin(); it != c.changed.cend(); ++it)
            in.texts.insert(it.key(), it.value());
        in.entries = {{U("cbPol"), 0}};
        in.flags = all;
        // With the height of 170 removed along with everything after it, not even a comma may be
        // left behind: "Трость женская".
        EXPECT_EQ(nk::BuildName(WheelchairsDescriptor().name, in), U(c.expected)) << c.what;
    }
}

// --- The card's values, for the check, the rows and the feeds -------------------------

namespace {

using MdValues = std::vector<std::pair<const char *, const char *>>;

// The group and the code are given as the boxes show them, digits, colon and title, because the
// rules have to cut the digits out themselves: "3926" and "3926200000".
const char kMdMasksGroup[] =
    "3926: Изделия прочие из пластмасс и изделия из прочих материалов товарных позиций 3901 - 3914";
const char kMdMasksCode[] = "3926200000: Одежда и принадлежности к одежде (включая перчатки, рукавицы и митенки) из "
                            "пластмасс и из прочих материалов товарных позиций 3901-3914";
const char kMdMasks[] = "Маски лицевые для защиты дыхательных путей";

// The controls of the editor by name, with a check box as "1" or an empty text. An empty edGoodId
// makes it a new card. The volume is filled although a mask has none, so the tests can see that
// the category, not the field, decides whether it is written.
const MdValues kMdMaskCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", kMdMasksGroup},
    {"edTNVED", kMdMasksCode},
    {"cbKategoriya", kMdMasks},
    {"ACcbVid", "МАСКА ЛИЦЕВАЯ"},
    {"edKolUpak", "50"},
    {"cbColUpak", "шт."},
    {"ckOdnoras", "1"},
    {"ckSteril", ""},
    {"mmSostav", "Полипропилен"},
    {"acSize", "M"},
    {"cbSrokIsp", "СРОК ГОДНОСТИ"},
    {"edRegMed", "РЗН 2015/3359:::Маска"},
    {"edSrokSlug", "3"},
    {"cbSrokSlug", "г; лет"},
    {"edVolume", "10"},
    {"cbVolume", "мл"},
    {"acTru", ""},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"ACcbBrand", "Медтекс"},
    {"mmNK", "Маска лицевая Медтекс"},
};

// The editor's values: the mask card, the marks of the category the values end with, then `own`.
QHash<QString, QString> MdValuesOf(const MdValues &own)
{
    QHash<QString, QString> values;
    // The shared card goes in first and the case's own values second, so a value of the case
    // replaces the card's under the same control name.
    for (const MdValues &v : {kMdMaskCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    // Comes last because the marks follow from the category that has won. With {"cbKategoriya",
    // "Ходунки"} the mask's size mark must be gone, or the check would ask a walker for a size. A
    // mark put into `own` is overwritten here.
    const QHash<QString, QString> marks = wheelchairs::CategoryMarkValues(values.value(U("cbKategoriya")));
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

} // namespace

// --- The card check ---------------------------------------------------------------------

// The steps in order, each with its message and the field it focuses.
TEST(WheelchairsCheck, FirstProblem)
{
    const QString format = wheelchairs::CertificateFormText();
    // Most of the failing cases break a later step as well, and only the earlier message may come:
    // the case "brand" also empties the certificate, and "quantity" also empties the size. This
    // pins the order name, brand, certificate, service life, quantity, size. Moving a step in the
    // rules therefore fails here even if each message is right.
    const struct {
        const char *name;
        MdValues own;
        QString message;
        const char *focus;
    } cases[] = {
        {"a whole mask", {}, QString(), ""},
        {"name", {{"mmNK", " "}, {"ACcbBrand", ""}}, U("Необходимо заполнить наименование товара"), "mmNK"},
        {"brand", {{"ACcbBrand", "  "}, {"edRegMed", ""}}, U("Необходимо заполнить товарный знак"), "ACcbBrand"},
        {"certificate",
         {{"edRegMed", " "}, {"edSrokSlug", ""}},
         U("Необходимо указать номер регистрационного удостоверения Росздравнадзора"),
         "edRegMed"},
        {"certificate without its model", {{"edRegMed", "РЗН 2015/3359"}, {"edSrokSlug", ""}}, format, "edRegMed"},
        {"two colons", {{"edRegMed", "РЗН 2015/3359::Маска"}}, format, "edRegMed"},
        {"service life",
         {{"edSrokSlug", " "}, {"edKolUpak", ""}},
         U("Необходимо указать срок службы товара"),
         "edSrokSlug"},
        {"quantity",
         {{"edKolUpak", ""}, {"acSize", ""}},
         U("Необходимо указать количество единиц употребления в потребительской упаковке"),
         "edKolUpak"},
        {"size", {{"acSize", " "}}, U("Необходимо указать размер изделия"), "acSize"},
        // Disinfection equipment shows no quantity; its size is nobody's business.
        {"equipment without quantity or size",
         {{"cbKategoriya", "Оборудование для обеззараживания и очистки"}, {"edKolUpak", ""}, {"acSize", ""}},
         QString(),
         ""},
        {"walker without size", {{"cbKategoriya", "Ходунки"}, {"acSize", ""}}, QString(), ""},
        {"walker without quantity",
         {{"cbKategoriya", "Ходунки"}, {"edKolUpak", " "}},
         U("Необходимо указать количество единиц употребления в потребительской упаковке"),
         "edKolUpak"},
        // Prosthesis parts need a certificate, in any form.
        {"prosthesis part without a certificate",
         {{"cbKategoriya", "Части и функциональные узлы протезов"}, {"edRegMed", ""}},
         U("Необходимо указать номер регистрационного удостоверения Росздравнадзора"),
         "edRegMed"},
        {"prosthesis part with a bare number",
         {{"cbKategoriya", "Части и функциональные узлы протезов"}, {"edRegMed", "РЗН 2015/3359"}},
         QString(),
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QHash<QString, QString> values = MdValuesOf(c.own);
        const nk::CardCheck check = nk::CheckCard(WheelchairsDescriptor(), values, /*gtinEnabled=*/true);
        // An empty message means that the card passed, and then the field to focus is empty too.
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, U(c.focus));
    }
}

// --- The cells a card added writes --------------------------------------------------------

TEST(WheelchairsColumns, WrittenByTheCardsCategory)
{
    // A case names the columns that must have a text and those that must not; a column in neither
    // list isn't judged by that case. The source card is always the filled mask card, so an empty
    // column shows that the category has kept a filled field out.
    const struct {
        const char *name;
        MdValues own;
        QList<int> filled, empty;
    } cases[] = {
        {"mask", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21, 22, 23}, {15, 16, 17, 18}},
        {"tube",
         {{"cbKategoriya", "Пробирки"}, {"ACcbVid", "ПРОБИРКА"}, {"ckSteril", "1"}},
         {4, 5, 9, 10, 11, 15, 16, 17},
         {12, 18}},
        {"orthopaedic shoes",
         {{"cbKategoriya", "Обувь ортопедическая"}, {"acTru", "325022154.090001101"}},
         {9},
         {4, 5, 10, 11, 12, 15, 16, 17, 18}},
        {"adult diapers",
         {{"cbKategoriya", "Подгузники для взрослых"}, {"acTru", "172212130.220020104"}},
         {4, 5, 11, 18},
         {10, 12, 15}},
        {"absorbent sheets",
         {{"cbKategoriya", "Пеленки впитывающие для взрослых"}, {"acTru", "172212130.220010000"}},
         {12, 18},
         {10}},
        // The row of a prosthesis part leaves the certificate empty.
        {"prosthesis part", {{"cbKategoriya", "Части и функциональные узлы протезов"}}, {0, 1, 3, 6, 7}, {9, 4, 12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList row = nk::RowFromFields(WheelchairsDescriptor(), MdValuesOf(c.own), nk::RowWrite::Add).cells;
        // Asserted before the loops, since at() with a column beyond the row is not allowed.
        ASSERT_EQ(row.size(), 28);
        for (int col : c.filled)
            EXPECT_FALSE(row.at(col).isEmpty()) << col;
        for (int col : c.empty)
            EXPECT_TRUE(row.at(col).isEmpty()) << col;
        // These five stay empty for every category tried here; adding a card from the editor
        // writes nothing into them.
        for (int col : {14, 19, 25, 26, 27})
            EXPECT_TRUE(row.at(col).isEmpty()) << col;
    }
    // The exact texts for the mask: column 0 is cut from the group entry, column 20 from the code
    // entry, and "RU" comes from the brackets of "643: РОССИЯ (RU|RUS)".
    const QStringList mask = nk::RowFromFields(WheelchairsDescriptor(), MdValuesOf({}), nk::RowWrite::Add).cells;
    EXPECT_EQ(mask.at(0), U("3926"));
    EXPECT_EQ(mask.at(9), U("РЗН 2015/3359:::Маска"));
    EXPECT_EQ(mask.at(10), U("ДА"));
    EXPECT_EQ(mask.at(13), U("RU"));
    EXPECT_EQ(mask.at(20), U("3926200000"));
    EXPECT_EQ(mask.at(22), U("Единица товара"));
    EXPECT_EQ(mask.at(23), U(kMdMasks));
    // A property of the category that isn't ticked is written as "НЕТ", while one the category
    // lacks stays empty: the tube has "НЕТ" for sterility in column 15, where the mask had
    // nothing. The volume of the shared card, unused by the mask, appears now as "10" and "мл".
    const QStringList tube =
        nk::RowFromFields(WheelchairsDescriptor(), MdValuesOf({{"cbKategoriya", "Пробирки"}, {"ckOdnoras", ""}}),
                          nk::RowWrite::Add)
            .cells;
    EXPECT_EQ(tube.at(10), U("НЕТ"));
    EXPECT_EQ(tube.at(15), U("НЕТ"));
    EXPECT_EQ(tube.at(16), U("10"));
    EXPECT_EQ(tube.at(17), U("мл"));
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Gives the one-card feed as text, or the refusal with "refused: " before it, so a card refused by
// surprise shows its reason in the failed comparison. The defaults are no components and
// moderation 1, which is the "moderation":1 in the expected feeds.
std::string MdEditorFeed(const MdValues &own, const QList<nk::SetComponent> &set = {}, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(WheelchairsDescriptor(), MdValuesOf(own), set, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

using MdCells = std::vector<std::pair<int, const char *>>;

// The sample row is shared with other tests through its header; a change there changes the
// expected feeds here.
const MdCells &kMdMaskRow = kSampleMedicalRow;

// Builds a table with the group's titles in row 0 and the given rows from row 1. A row starts as
// the sample mask, and its own cells are laid over it, so {} is a plain mask and {13, ""} is a
// mask without a country.
StringTable MdTable(const std::vector<MdCells> &rows)
{
    StringTable table;
    table.SetColCount(28);
    table.SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < WheelchairsDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, WheelchairsDescriptor().columns.at(c).title);
    // The sample comes before the row's own cells, because the later write to a cell wins; the
    // other way round, no case could change anything.
    for (int r = 0; r < int(rows.size()); ++r)
        for (const MdCells &cells : {kMdMaskRow, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    return table;
}

// The feed of a table with a single card, or its refusal in the same form as MdEditorFeed gives,
// so both can be compared with plain text.
std::string MdTableFeed(const MdCells &own)
{
    StringTable table = MdTable({own});
    const nk::TableFeed feed = nk::BuildTableFeed(WheelchairsDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// The expected feeds are put together from pieces that are macros, because only neighbouring
// string literals are joined at compile time. This piece opens the array, the card and
// "good_attrs", and leaves all three open for MD_TAIL to close.
#define MD_HEAD                                                                                                        \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"3926200000","brand":"Медтекс","categories":[31212],)"   \
    R"("good_name":"Маска лицевая Медтекс","good_attrs":[)"
// Kind and quantity open the attributes of the unit and technical cards below. The trailing comma
// is part of the piece, so something must always follow it.
#define MD_KIND_QUANTITY                                                                                               \
    R"({"attr_id":12,"attr_value":"МАСКА ЛИЦЕВАЯ"},{"attr_id":25,"attr_value":"50","attr_value_type":"шт."},)"
// The end shared by mask cards: term, certificate, service life, the code once more as attribute
// 13933, and the country. The country is last and has no comma after it, so cards without one
// spell out their ending instead of using this piece.
#define MD_TAIL                                                                                                                     \
    R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},{"attr_id":23555,"attr_value":"РЗН 2015/3359:::Маска"},)" \
    R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":13933,"attr_value":"3926200000"},)"             \
    R"({"attr_id":2630,"attr_value":"RU"}]}])"
// What makes it a mask stands in the middle: single use as 676, composition as 2483 and the size
// as 15435. The order is part of the check, as the feed is compared as text.
#define MD_MASK_ATTRS                                                                                                   \
    MD_KIND_QUANTITY R"({"attr_id":676,"attr_value":"ДА"},{"attr_id":2483,"attr_value":"Полипропилен"},)" \
                     R"({"attr_id":15435,"attr_value":"M"},)" MD_TAIL

// One case per rule of the one-card feed.
TEST(WheelchairsFeed, EditorCards)
{
    // The texts must match to the byte, including the order of the members. The glove case needs
    // the raw-string delimiter "md": its size "СРЕДНИЙ (M)" ends in a bracket and a quote, which
    // would close a plain raw string early. The tube case also shows that its volume, filled in
    // the shared card, does not go into the feed.
    const struct {
        const char *name;
        MdValues own;
        QList<nk::SetComponent> set;
        std::string feed;
    } cases[] = {
        {"mask: single use and the size as 15435", {}, {}, MD_HEAD MD_MASK_ATTRS},
        {"tube: single use, no size",
         {{"edTNVED", "3926909709: Прочие изделия"}, {"cbKategoriya", "Пробирки"}, {"ckOdnoras", ""}},
         {},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"3926909709","brand":"Медтекс","categories":[30186],)"
         R"("good_name":"Маска лицевая Медтекс","good_attrs":[)" MD_KIND_QUANTITY
         R"({"attr_id":676,"attr_value":"НЕТ"},{"attr_id":2483,"attr_value":"Полипропилен"},)"
         R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},{"attr_id":23555,"attr_value":"РЗН 2015/3359:::Маска"},)"
         R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":13933,"attr_value":"3926909709"},)"
         R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        {"gloves: the size as 422",
         {{"edTNVED", "4015120009: Прочие перчатки"},
          {"cbKategoriya", "Перчатки стоматологические, ветеринарные, диагностические"},
          {"acSize", "СРЕДНИЙ (M)"}},
         {},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"4015120009","brand":"Медтекс","categories":[231045],)"
         R"("good_name":"Маска лицевая Медтекс","good_attrs":[)" MD_KIND_QUANTITY
         R"md({"attr_id":2483,"attr_value":"Полипропилен"},{"attr_id":422,"attr_value":"СРЕДНИЙ (M)"},)md"
         R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},{"attr_id":23555,"attr_value":"РЗН 2015/3359:::Маска"},)"
         R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":13933,"attr_value":"4015120009"},)"
         R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        // A prosthesis part's single card carries its certificate.
        {"prosthesis part",
         {{"edTNVED", "9021101000"}, {"cbKategoriya", "Части и функциональные узлы протезов"}},
         {},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"9021101000","brand":"Медтекс","categories":[238947],)"
         R"("good_name":"Маска лицевая Медтекс","good_attrs":[)" MD_KIND_QUANTITY
         R"({"attr_id":2483,"attr_value":"Полипропилен"},)"
         R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},{"attr_id":23555,"attr_value":"РЗН 2015/3359:::Маска"},)"
         R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":13933,"attr_value":"9021101000"},)"
         R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        // A set: its components and the group's id, bare, as its one attribute; no categories.
        {"set",
         {{"cbTovarGtin", "Набор"},
          {"acGtinBox", "4600000000114"},
          {"edTNVED", "9619008909: Пеленки"},
          {"cbKategoriya", "Подгузники для взрослых"}},
         {{U("4600000000107"), U("2")}, {U("4600000000121"), U("1")}},
         R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"9619008909","brand":"Медтекс",)"
         R"("good_name":"Маска лицевая Медтекс","set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
         R"({"quantity":1,"gtin":"4600000000121"}],"good_attrs":[{"attr_id":23768,"attr_value":10}]}])"},
        {"technical card",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         {},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"3926200000","brand":"Медтекс","categories":[31212],)"
         R"("good_name":"Маска лицевая Медтекс","good_attrs":[)" MD_MASK_ATTRS},
        // A card the catalogue knows: its id first, then moderation and name.
        {"existing card",
         {{"edGoodId", "12345"}},
         {},
         R"([{"good_id":12345,"moderation":1,"good_name":"Маска лицевая Медтекс","good_attrs":[)" MD_MASK_ATTRS},
        // A typed country without "|" gives no country.
        {"typed country",
         {{"ACcbCountry", "РОССИЯ"}},
         {},
         MD_HEAD MD_KIND_QUANTITY
         R"({"attr_id":676,"attr_value":"ДА"},{"attr_id":2483,"attr_value":"Полипропилен"},)"
         R"({"attr_id":15435,"attr_value":"M"},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)"
         R"({"attr_id":23555,"attr_value":"РЗН 2015/3359:::Маска"},)"
         R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":13933,"attr_value":"3926200000"}]}])"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the name printed with it tells
    // which rule broke.
    for (const auto &c : cases)
        EXPECT_EQ(MdEditorFeed(c.own, c.set), c.feed) << c.name;
}

// One case per rule of the table's feed.
TEST(WheelchairsFeed, TableRows)
{
    // The same rules as for the editor, but from the cells of a row. In the prosthesis case the
    // emptied quantity and composition still go, as empty values, while the emptied certificate is
    // left out. With an id in column 24 the card goes as an existing one, without GTIN, code,
    // brand and categories. A row without its group stops the feed, and the message counts cards
    // from 1.
    const struct {
        const char *name;
        MdCells own;
        std::string feed;
    } cases[] = {
        {"mask", {}, MD_HEAD MD_MASK_ATTRS},
        // The row of a prosthesis part leaves the certificate empty: no empty 23555 goes.
        {"prosthesis part",
         {{0, "9021"},
          {4, ""},
          {5, ""},
          {9, ""},
          {10, ""},
          {11, ""},
          {12, ""},
          {20, "9021101000"},
          {23, "Части и функциональные узлы протезов"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"9021101000","brand":"Медтекс","categories":[238947],)"
         R"("good_name":"Маска лицевая Медтекс","good_attrs":[{"attr_id":12,"attr_value":"МАСКА ЛИЦЕВАЯ"},)"
         R"({"attr_id":25,"attr_value":"","attr_value_type":""},{"attr_id":2483,"attr_value":""},)"
         R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)"
         R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":13933,"attr_value":"9021101000"},)"
         R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        {"no country",
         {{13, ""}},
         MD_HEAD MD_KIND_QUANTITY
         R"({"attr_id":676,"attr_value":"ДА"},{"attr_id":2483,"attr_value":"Полипропилен"},)"
         R"({"attr_id":15435,"attr_value":"M"},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)"
         R"({"attr_id":23555,"attr_value":"РЗН 2015/3359:::Маска"},)"
         R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":13933,"attr_value":"3926200000"}]}])"},
        {"technical card",
         {{21, ""}, {22, "Техническая карточка"}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"3926200000","brand":"Медтекс","categories":[31212],)"
         R"("good_name":"Маска лицевая Медтекс","good_attrs":[)" MD_MASK_ATTRS},
        {"existing card",
         {{24, "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Маска лицевая Медтекс","good_attrs":[)" MD_MASK_ATTRS},
        {"no group", {{0, ""}}, "refused: В строке 1 указана не существующая группа ТН ВЭД"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MdTableFeed(c.own), c.feed) << c.name;
}

// A set row of the table has no components to send: the table's check names every such row and
// nothing goes.
TEST(WheelchairsFeed, TableCheckRefusesSetRows)
{
    // Four cards, of which the second and the fourth are sets, one with a GTIN of its own and one
    // with the sample's. The message has to name both, so the check can't stop at the first set it
    // finds.
    StringTable table = MdTable({{}, {{21, "4600000000114"}, {22, "Набор"}}, {}, {{22, "Набор"}}});
    const nk::SendCheck check = nk::CheckTableRows(WheelchairsDescriptor(), table);
    // The result is empty when there is nothing to refuse, so it has to be asserted before the
    // message is read.
    ASSERT_TRUE(check.has_value());
    EXPECT_TRUE(check->message.contains(U("(строки: 2, 4)"))) << check->message.toStdString();
    EXPECT_TRUE(check->message.contains(U("\"Набор\""))) << check->message.toStdString();
    // The opposite case: a unit and a technical card without a GTIN. Only the rule about sets is
    // asked here, so no other check can affect the answer.
    StringTable units = MdTable({{}, {{22, "Техническая карточка"}, {21, ""}}});
    EXPECT_FALSE(nk::CheckNoItemRows(WheelchairsDescriptor(), units).has_value());
}

// The user's own words reach the catalogue as typed: quotes, backslashes, tabs, line breaks and
// characters outside cp1251 give bodies that parse back to the text.
TEST(WheelchairsFeed, OwnWordsParseBack)
{
    // Holds the characters JSON must escape, the quote, the backslash, the tab and the line break,
    // together with a Roman numeral, a multiplication sign and an emoji, which takes two UTF-16
    // units in a QString and four bytes in UTF-8.
    const std::string text = "Бинт \"Ⅱ\" \\ 5×10\tсм\r\nстрока 😀";
    const struct {
        const char *control;
        std::string member; // an item's member, or an attribute's id
    } fields[] = {
        {"mmNK", "good_name"}, {"ACcbBrand", "brand"}, {"ACcbVid", "12"}, {"mmSostav", "2483"}, {"edRegMed", "23555"}};
    // One field at a time takes the text while the rest stay the mask's, so a failure points to a
    // single control.
    for (const auto &f : fields) {
        SCOPED_TRACE(f.control);
        const std::string body = MdEditorFeed({{f.control, text.c_str()}});
        const nlohmann::json item = nlohmann::json::parse(body).at(0);
        std::string value;
        // The second column is looked for among the card's members first. An id such as "12" is
        // none of them, so the search goes on through the attributes; for a member such as "brand"
        // the attributes aren't read at all.
        if (item.contains(f.member)) {
            value = item.at(f.member).get<std::string>();
        } else {
            for (const nlohmann::json &attr : item.at("good_attrs"))
                if (std::to_string(attr.at("attr_id").get<int>()) == f.member)
                    value = attr.at("attr_value").get<std::string>();
        }
        EXPECT_EQ(QString::fromStdString(value), QString::fromStdString(text));
    }
}

// --- The register -----------------------------------------------------------------------

TEST(WheelchairsRegister, NumberEncodedByteByByte)
{
    // The text is taken as UTF-8 and a byte that isn't let through becomes "%" and two capital hex
    // digits: "Р" is D0 A0 and gives %D0%A0. Letters, digits and / - _ ~ + pass as they are. The
    // dot is escaped as well, to %2E, and a blank is %20, never "+".
    const struct {
        const char *text, *encoded;
    } cases[] = {
        {"РЗН 2015/3359", "%D0%A0%D0%97%D0%9D%202015/3359"},
        {"ФСЗ 2008/01234", "%D0%A4%D0%A1%D0%97%202008/01234"},
        {"a.b=c&d@e%f", "a%2Eb%3Dc%26d%40e%25f"},
        {"x\r\ny", "x%0D%0Ay"},
        {"A-1_~+", "A-1_~+"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wheelchairs::RegistryUrlEncode(U(c.text)), U(c.encoded)) << c.text;
}

// The number a field is looked up by, and the field after a model is chosen.
TEST(WheelchairsRegister, NumberAndChosenModel)
{
    // The blanks around the number go, and so does everything from ":::" on; a field without a
    // model gives the number alone.
    EXPECT_EQ(wheelchairs::CertificateNumber(U("  РЗН 2015/3359 ")), U("РЗН 2015/3359"));
    EXPECT_EQ(wheelchairs::CertificateNumber(U("РЗН 2015/3359:::Маска медицинская")), U("РЗН 2015/3359"));
    // The field is first brought down to its number and the model is then put after ":::". Feeding
    // the result back in, as below, therefore can't pile up models.
    const QString once = wheelchairs::CertificateWithModel(U(" РЗН 2015/3359 "), U("Маска"));
    EXPECT_EQ(once, U("РЗН 2015/3359:::Маска"));
    // A second choice replaces the model rather than appending another.
    EXPECT_EQ(wheelchairs::CertificateWithModel(once, U("Маска трехслойная")), U("РЗН 2015/3359:::Маска трехслойная"));
}

// Checks the request itself, before it is sent. It must be kept out of the log because the key
// stands in its query.
TEST(WheelchairsRegister, RequestCarriesTheKeyAndTheNumberButIsNeverLogged)
{
    // No settings and no kept key: the program's own key.
    ClearProgramHome();
    // Goes together with the cleared settings above: a key found in either place would be taken
    // instead of the default, and the query below would not match.
    UseMemoryOnlySecrets(true);
    const WebRequest r = wheelchairs::RegistryRequest(U("РЗН 2015/3359"));
    EXPECT_EQ(r.method, U("GET"));
    EXPECT_EQ(r.service, Service::Registry);
    EXPECT_EQ(r.path, U("/port/rest/data"));
    // The query is built with its question mark, whereas the fake service in the form's tests
    // reports it without one. Dots in the identifier stay, though the same sign in a certificate
    // number would be encoded.
    EXPECT_EQ(r.query, U("?userKey=7e3a9b12-4d6f-4a8e-9c05-2b7d1e6f0a34&identifier=1.2.643.5.1.13.13.99.2.538"
                         "&filters=Registration_number%7C%D0%A0%D0%97%D0%9D%202015/3359%7CEXACT"));
    EXPECT_FALSE(r.logRequest);
    EXPECT_TRUE(r.headers.isEmpty());
    EXPECT_EQ(r.keepAlive, 120);
}

// Reads replies of different sorts into a message or rows: an answer has a message and no rows, or
// rows and an empty message. The number typed by the user is passed along because one message
// quotes it.
TEST(WheelchairsRegister, Replies)
{
    const QString field = U("РЗН 2015/3359");
    // A model is an array of column and value pairs and not an object, so the reader has to find
    // the values by column name; "Other" is there to be ignored. The label and the producer go in
    // unescaped, so a caller has to pass them in JSON form already.
    auto element = [](const char *label, const char *producer) {
        return std::string(R"([{"column":"Label","value":")") + label
               + R"("},{"column":"Status_RU","value":"Действует"},)"
               + R"({"column":"Status","value":"active"},{"column":"Producer","value":")" + producer + R"("},)"
               + R"({"column":"Registration_date_end","value":""},{"column":"Other","value":"x"}])";
    };
    // The producer is written with three backslashes so that \" stands in the JSON and plain
    // quotes come out of it. The third element is a bare text, and it still counts towards the
    // three rows.
    const std::string three = R"({"total":3,"list":[)" + element("Маска", "ООО \\\"Мед\\\"") + ","
                              + element("Маска трехслойная", "АО Мед") + R"(,"not a row"]})";
    // The cases part by what is known of the reply. Status 0 is no answer. Another status than
    // 200, or a body that isn't JSON, is a failed request, with the service's own words when it
    // sent some. With 200, a total of 0 or none means an unknown certificate, and a positive total
    // over an empty list means a certificate without models.
    const struct {
        const char *name;
        int status;
        std::string body;
        QString message;
        int rows;
    } cases[] = {
        {"three models", 200, three, QString(), 3},
        {"none", 200, R"({"total":0,"list":[]})",
         U("Регистрационное удостоверение не найдено в реестре Росздравнадзора"), 0},
        {"no total", 200, R"({"list":[]})", U("Регистрационное удостоверение не найдено в реестре Росздравнадзора"), 0},
        {"empty list", 200, R"({"total":2,"list":[]})",
         U("В реестре Росздравнадзора не найдено ни одной модели для удостоверения РЗН 2015/3359"), 0},
        {"refused", 400, R"({"resultText":"Неверный ключ"})",
         U("Ошибка при запросе к реестру Росздравнадзора (400)\r\nНеверный ключ"), 0},
        {"not JSON", 200, "<html>502</html>", U("Ошибка при запросе к реестру Росздравнадзора (200)\r\n"), 0},
        {"not JSON refused", 502, "Bad gateway", U("Ошибка при запросе к реестру Росздравнадзора (502)\r\n"), 0},
        {"no answer", 0, "", U("Реестр Росздравнадзора не доступен или отсутствует интернет"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WebReply reply;
        reply.status = c.status;
        reply.text = QString::fromStdString(c.body);
        const wheelchairs::RegistryAnswer a = wheelchairs::ReadRegistryReply(reply, field);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.rows.size(), c.rows);
    }
    // Read once more outside the loop to look into the cells, which the cases only counted.
    WebReply reply;
    reply.status = 200;
    reply.text = QString::fromStdString(three);
    const wheelchairs::RegistryAnswer a = wheelchairs::ReadRegistryReply(reply, field);
    ASSERT_EQ(a.rows.size(), 3);
    // The first cell is the row's number counted from 1 and isn't in the reply; the other five
    // follow the order of the titles checked at the end.
    EXPECT_EQ(a.rows.at(0), QStringList({U("1"), U("Маска"), U("Действует"), U("active"), U("ООО \"Мед\""), U("")}));
    EXPECT_EQ(a.rows.at(1).at(0), U("2"));
    EXPECT_EQ(a.rows.at(1).at(1), U("Маска трехслойная"));
    // An element that is no row leaves its row empty.
    EXPECT_EQ(a.rows.at(2), QStringList(6));
    EXPECT_EQ(wheelchairs::RegistryTitles(), QStringList({U("№"), U("Модель"), U("Статус RU"), U("Статус"),
                                                          U("Производитель"), U("Дата исключения")}));
}

// --- What the other windows ask of the group ------------------------------------------

// The order station's GTIN list: eighteen values, the card's own quotes as "”", cards left out
// keeping their numbers.
TEST(WheelchairsServices, GtinRows)
{
    // Three cards, one for each status: published, archived and draft. The quotes inside the texts
    // are escaped in the JSON, so they arrive as plain double quotes in the name, the brand and
    // the structure.
    const QString reply = QString::fromUtf8(
        R"({"results":[{"gtin":"04600000000107","name":"Маска \"Люкс\"","brand":"Мед\"текс","productKind":"МАСКА ЛИЦЕВАЯ",)"
        R"("inn":"7707083893","tnVedCode10":"3926200000","id":123,"model":"M-1","country":"RU","structure":"ПП \"3\"",)"
        R"("goodStatus":"published"},{"gtin":"04600000000114","goodStatus":"archived"},)"
        R"({"gtin":"04600000000121","goodStatus":"draft"}]})");
    QStringList rows, gtins;
    // With false, the published card and the draft are taken and the archived one is left out.
    // With true, further down, only the published one remains.
    ASSERT_TRUE(WheelchairsGtinRows(reply, false, rows, gtins));
    ASSERT_EQ(rows.size(), 2);
    // The number and the GTIN stand bare and the other sixteen values are in double quotes, empty
    // ones too. A quote inside a value would end it early, hence the "”" in its place.
    EXPECT_EQ(rows.at(0), U("1;04600000000107;\"Маска ”Люкс”\";\"Мед”текс\";\"МАСКА ЛИЦЕВАЯ\";\"7707083893\";"
                            "\"3926200000\";\"123\";\"M-1\";\"RU\";\"\";\"\";\"\";\"\";\"ПП ”3”\";\"\";\"\";"
                            "\"published\""));
    // Splitting at semicolons gives the right count because none of these values has a semicolon
    // of its own.
    EXPECT_EQ(rows.at(0).split(QLatin1Char(';')).size(), 18);
    // The draft is the third card of the reply and keeps the number 3, although it is the second
    // row of the list.
    EXPECT_TRUE(rows.at(1).startsWith(U("3;04600000000121;")));
    EXPECT_EQ(gtins, QStringList({U("04600000000107"), U("04600000000121")}));
    // Both lists are emptied between the calls, so what is compared is the result of the second
    // call alone.
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(WheelchairsGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList({U("04600000000107")}));
    // An empty result, an object without results and a text that isn't JSON all end the same way:
    // false, and no row written.
    for (const char *none : {R"({"results":[]})", R"({"other":1})", "not json"}) {
        rows.clear();
        EXPECT_FALSE(WheelchairsGtinRows(U(none), false, rows, gtins)) << none;
        EXPECT_TRUE(rows.isEmpty());
    }
    const nk::GroupServices &s = WheelchairsDescriptor().services;
    // The titles belong to two different tables, hence the two lengths; the order grid has as many
    // titles as a row above has values.
    EXPECT_EQ(s.codeTableTitles.size(), 20);
    EXPECT_EQ(s.codeTableTitles.last(), U("Пол(17)"));
    EXPECT_EQ(s.orderGridTitles.size(), 18);
    EXPECT_EQ(s.orderGridTitles.last(), U("Статус"));
}

// The GTIN base: its title line as the file has always begun, and one line per card row.
TEST(WheelchairsServices, GtinBaseLine)
{
    const nk::CardDescriptor &d = WheelchairsDescriptor();
    // Titles made of several words stand in quotes and single words stand bare. The five
    // semicolons at the end belong to the line.
    EXPECT_EQ(
        nk::BaseTitleLine(d.gtinBase),
        U("№;GTIN;\"Наименование товара\";Бренд;\"Вид товара\";\"ИНН произв.\";\"ТН ВЭД\";\"ID ГИС МТ\";Артикул;"
          "Страна;Цвет;\"Размер одежды\";\"Размер изделия\";Текстиль;\"Состав (структура)\";Возраст;Пол;Статус;;;;;"));
    // Only the cells the base takes are filled; the rest stay empty and must come out as "" in
    // their places, so that no value shifts to another column.
    QStringList row(28);
    row[1] = U("Маска \"Люкс\"");
    row[2] = U("Медтекс");
    row[3] = U("МАСКА ЛИЦЕВАЯ");
    row[11] = U("ПП \"3\"");
    row[12] = U("M");
    row[13] = U("RU");
    row[20] = U("3926200000");
    row[21] = U("4600000000107");
    row[24] = U("123");
    // Here a quote inside a text becomes &quot;, unlike the "”" of the order station's list. The
    // 13 digits of the GTIN get a leading zero, 4600000000107 to 04600000000107, and the size "M"
    // goes under "Размер одежды", not under "Размер изделия".
    EXPECT_EQ(
        nk::BaseLine(d, row, kWheelchairsInn),
        U("0;04600000000107;\"Маска &quot;Люкс&quot;\";\"Медтекс\";\"МАСКА ЛИЦЕВАЯ\";\"7707083893\";\"3926200000\";"
          "\"123\";\"\";\"RU\";\"\";\"M\";\"\";\"\";\"ПП &quot;3&quot;\";\"\";\"\";\"\""));
    // A row without a GTIN: fourteen zeros.
    row[21].clear();
    EXPECT_TRUE(nk::BaseLine(d, row, kWheelchairsInn).startsWith(U("0;00000000000000;")));
}

// The own-card list keeps the group's cards; of 8539 only its ultraviolet lamps.
TEST(WheelchairsServices, OwnCardsOfTheGroups)
{
    // The filter looks at the beginning of the code: a bare "3926" is enough, while for 8539 the
    // digits after the group decide. A card of another group and a card without a code are both
    // left out.
    const struct {
        const char *tnved;
        bool kept;
    } cases[] = {{"8539490000", true},  {"8539100000", false}, {"4015120001", true}, {"9619008909", true},
                 {"6101200000", false}, {"3926", true},        {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(nk::KeptInList(WheelchairsDescriptor().ownCards, U(c.tnved), true), c.kept) << c.tnved;
    EXPECT_TRUE(WheelchairsDescriptor().ownCards.firstStatusOnly);
}

// "РЕКВИЗИТЫ": a catalogue card as a row of the table.
TEST(WheelchairsServices, CardAsRow)
{
    // The card is read by the same reader the program uses and not put together by hand, so the
    // path from the catalogue's JSON to the row is tested whole.
    const NkCards cards = NkReadCards(QString::fromUtf8(
        R"({"result":[{"good_id":55,"good_name":"Маска","brand_name":"Медтекс","is_tech_gtin":true,)"
        R"("identified_by":[{"value":"04600000000107","type":"gtin"}],"good_attrs":[)"
        R"({"attr_id":13933,"attr_value":"3926200000"},{"attr_id":12,"attr_value":"МАСКА ЛИЦЕВАЯ"},)"
        R"({"attr_id":25,"attr_value":"50","attr_value_type":"шт."},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)"
        R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},{"attr_id":23555,"attr_value":"РЗН 1:::Маска"},)"
        R"({"attr_id":676,"attr_value":"ДА"},{"attr_id":2483,"attr_value":"ПП"},{"attr_id":15435,"attr_value":"M"},)"
        R"({"attr_id":2630,"attr_value":"Россия"}]}]})"));
    // Asserted because first() must not be called on an empty list, which is what a reply that
    // failed to parse would leave.
    ASSERT_EQ(cards.cards.size(), 1);
    // The GTIN is passed with 13 digits, and column 21 shows it so, while the catalogue's own
    // spelling in the reply has 14.
    const QStringList row = nk::CardToRow(WheelchairsDescriptor(), cards.cards.first(), U("4600000000107"));
    // Some cells are derived and not copied: column 0 is the first four digits of attribute 13933,
    // "Россия" becomes "RU" in column 13, the technical-card flag becomes the words in column 22,
    // and the card's id goes to column 24 as text.
    const struct {
        int col;
        const char *text;
    } cells[] = {{0, "3926"},
                 {1, "Маска"},
                 {2, "Медтекс"},
                 {3, "МАСКА ЛИЦЕВАЯ"},
                 {4, "50"},
                 {5, "шт."},
                 {6, "СРОК ГОДНОСТИ"},
                 {7, "3"},
                 {8, "г; лет"},
                 {9, "РЗН 1:::Маска"},
                 {10, "ДА"},
                 {11, "ПП"},
                 {12, "M"},
                 {13, "RU"},
                 {20, "3926200000"},
                 {21, "4600000000107"},
                 {22, "Техническая карточка"},
                 {24, "55"}};
    // value() gives an empty text for a column the row doesn't have, so a short row fails the
    // comparison instead of stopping the run.
    for (const auto &c : cells)
        EXPECT_EQ(row.value(c.col), U(c.text)) << c.col;
}

} // namespace wheelchairs_data
