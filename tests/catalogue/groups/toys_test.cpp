// The toys form's data without a window: its lists, its name, its card check, the cells a card
// writes and its feeds byte for byte.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/code_fill_rules.h"
#include "catalogue/core/group_services.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/toys/core/toys_check.h"
#include "catalogue/groups/toys/core/toys_descriptor.h"
#include "catalogue/groups/toys/core/toys_lists.h"
#include "catalogue/groups/toys/core/toys_parts.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace toys_data {

// --- Lists ------------------------------------------------------------------------------

// Two groups, 20 + 3 codes, the categories of each code and the codes with a drive or a choice.
TEST(ToysLists, GroupsCodesAndCategories)
{
    // The group texts are long, so only the start of the first and the end of the second are
    // compared. Asserting the size first keeps at(0) and at(1) within the list.
    const QStringList groups = toys::Groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups.at(0).startsWith(U("9503: Трехколесные велосипеды")));
    EXPECT_TRUE(groups.at(1).endsWith(U("любыми другими средствами оплаты")));
    // CodeEntries takes the four-digit heading as a number and gives entries of the form "code:
    // text". A heading outside this group, 9505 here, gives an empty list, so a caller needs no
    // separate test for an unknown heading.
    EXPECT_EQ(toys::CodeEntries(9503).size(), 20);
    EXPECT_EQ(toys::CodeEntries(9504).size(), 3);
    EXPECT_EQ(toys::CodeEntries(9503).first(), U("9503001001: Коляски для кукол"));
    EXPECT_EQ(toys::CodeEntries(9504).first(), U("9504400000: Карты игральные"));
    EXPECT_TRUE(toys::CodeEntries(9505).isEmpty());
    // Three of the codes below share these six categories. The comparison is one of QStringList,
    // so the order counts as well as the names: a list holding the same six in another order
    // fails.
    const QStringList six{U("Игрушки развивающие"),
                          U("Игрушки для малышей"),
                          U("Машинки, модели техники"),
                          U("Мягкие игрушки"),
                          U("Фигурки"),
                          U("Мячи детские")};
    // CategoriesOfCode takes the bare ten digits as well as a whole list entry, "9503001001:
    // Коляски для кукол", which is the form the editor's field holds in kToysPramCard. Nine digits
    // or an empty text give an empty list, so nothing is offered until the code is complete.
    const struct {
        const char *code;
        QStringList categories;
    } cases[] = {
        {"9503001001", {U("Коляски для кукол")}},
        {"9503003000",
         {U("Модели сборные в уменьшенном размере"), U("Поезда электрические детские"),
          U("Модели сборные, кроме поездов электрических")}},
        {"9503008500", six},
        {"9503009500", six},
        {"9503009909", six},
        {"9504908009", {U("Настольные и комнатные игры, инвентарь")}},
        // A code typed digit by digit matches nothing on its way.
        {"950300100", {}},
        {"9503001001: Коляски для кукол", {U("Коляски для кукол")}},
        {"", {}},
    };
    // The code is streamed after the comparison because the loop has one EXPECT for nine rows.
    // Without it a failure would not say which code gave the wrong categories.
    for (const auto &c : cases)
        EXPECT_EQ(toys::CategoriesOfCode(U(c.code)), c.categories) << c.code;
    // These codes decide whether a card's drive is written at all. 9503001001 is not among them,
    // so the pram of the tests below keeps its "БЕЗ МЕХАНИЗМА" in the field while its row and its
    // feed go without a drive. 9503002100 is among them and writes it.
    EXPECT_EQ(toys::DriveCodes(), (QStringList{U("9503002100"), U("9503004100"), U("9503004900"), U("9503005500"),
                                               U("9503007500"), U("9503007900")}));
    // The codes for which the table above expects more than one category: three for 9503003000 and
    // six for each of the other three. A code whose category list grows from one to several has to
    // be added here too.
    EXPECT_EQ(toys::ChoiceCodes(), (QStringList{U("9503003000"), U("9503008500"), U("9503009500"), U("9503009909")}));
}

// 24 categories with ids (exact names); the kinds and materials of each, every kind list ending with
// the own-kind entry and every material list with the mixed material.
TEST(ToysLists, CategoryIdsKindsAndMaterials)
{
    // The counts include the closing entries. The doll prams have 3 kinds, that is two of their
    // own and "НЕТ В СПРАВОЧНИКЕ"; their 6 materials include "КОМБИНИРОВАННЫЙ". Categories with
    // the same counts and first kind, such as the six with 47 kinds and 39 materials, differ in
    // this table only by name and id.
    const struct {
        const char *category, *id;
        int kinds, materials;
        const char *firstKind;
    } cases[] = {
        {"Коляски для кукол", "551734", 3, 6, "КОЛЯСКА ДЛЯ КУКОЛ"},
        {"Шаговелы, самокаты, педальные автомобили", "551752", 15, 6, "АВТОМОБИЛЬ"},
        {"Куклы, изображающие людей", "237027", 8, 25, "КУКЛА"},
        {"Аксессуары и принадлежности для кукол", "237033", 7, 25, "ЧАСТИ ДЛЯ КУКОЛ"},
        {"Модели сборные в уменьшенном размере", "237047", 11, 9, "ВЕРТОЛЁТ"},
        {"Модели сборные, кроме поездов электрических", "237053", 11, 9, "ВЕРТОЛЁТ"},
        {"Поезда электрические детские", "237050", 11, 9, "ВЕРТОЛЁТ"},
        {"Наборы конструкторские, игрушки для конструирования", "30773", 12, 8, "ИГРА ЛОГИЧЕСКАЯ"},
        {"Оружие игрушечное", "237059", 11, 39, "БЛАСТЕР"},
        {"Головоломки", "237038", 6, 8, "ГОЛОВОЛОМКА"},
        {"Мягкие игрушки", "30776", 47, 39, "ДОМИНО"},
        {"Игрушки развивающие", "551773", 47, 39, "ДОМИНО"},
        {"Фигурки", "30778", 47, 39, "ДОМИНО"},
        {"Игрушки для малышей", "30771", 47, 39, "ДОМИНО"},
        {"Мячи детские", "237062", 47, 39, "ДОМИНО"},
        {"Машинки, модели техники", "30775", 47, 39, "ДОМИНО"},
        {"Палатки для игр", "551758", 4, 39, "ПАЛАТКА"},
        {"Инструменты и устройства музыкальные игрушечные", "237036", 33, 11, "БАЛАЛАЙКА"},
        {"Игрушки, изображающие животных или других существ", "237030", 11, 25, "ИГРУШКА"},
        {"Игрушки в наборах, комплектах", "30774", 36, 32, "ВОЕННАЯ ТЕХНИКА"},
        {"Игрушки и модели со встроенным двигателем", "237056", 7, 6, "ИГРУШЕЧНОЕ СООРУЖЕНИЕ"},
        {"Карточные игры", "551746", 2, 6, "ИГРА КАРТОЧНАЯ"},
        {"Настольные и комнатные игры, инвентарь", "237073", 24, 10, "АВТОМАТИЧЕСКОЕ ОБОРУДОВАНИЕ ДЛЯ БОУЛИНГА"},
        {"Гоночные автомобили для соревновательных игр", "237079", 2, 6,
         "НАБОР ЭЛЕКТРИЧЕСКИХ ГОНОЧНЫХ АВТОМОБИЛЕЙ ДЛЯ СОРЕВНОВАТЕЛЬНЫХ ИГР"},
    };
    // The count guards against a category that is added to the list but not to this table: the
    // test stops here, before the rows are compared one by one.
    ASSERT_EQ(toys::Categories().size(), int(std::size(cases)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(toys::CategoryId(U(c.category)), U(c.id));
        // The descriptor carries its own way to the lookup, and it has to give the same id as the
        // direct call. The id ends up as a number in the feed: "551734" becomes
        // "categories":[551734].
        EXPECT_EQ(ToysDescriptor().categoryId(U(c.category)), U(c.id));
        const QStringList kinds = toys::KindsOfCategory(U(c.category));
        // The size is asserted, not merely expected, because first() and last() need a list that
        // isn't empty.
        ASSERT_EQ(kinds.size(), c.kinds);
        EXPECT_EQ(kinds.first(), U(c.firstKind));
        EXPECT_EQ(kinds.last(), U("НЕТ В СПРАВОЧНИКЕ"));
        const QStringList materials = toys::MaterialsOfCategory(U(c.category));
        ASSERT_EQ(materials.size(), c.materials);
        // The mixed material has to be in each category's list, since choosing it is what makes
        // the card check demand a composition.
        EXPECT_EQ(materials.last(), U("КОМБИНИРОВАННЫЙ"));
    }
    // Names compared exactly.
    for (const char *name : {"коляски для кукол", "Коляски для кукол ", "", "Карточные"}) {
        // The four names differ from a real one by case, by a trailing blank, by being empty and
        // by being cut short ("Карточные" for "Карточные игры"). An unknown name gives an empty id
        // and empty lists. The table's feed relies on this: its unknown category is sent as an
        // empty "categories" list.
        EXPECT_TRUE(toys::CategoryId(U(name)).isEmpty()) << name;
        EXPECT_TRUE(toys::KindsOfCategory(U(name)).isEmpty()) << name;
        EXPECT_TRUE(toys::MaterialsOfCategory(U(name)).isEmpty()) << name;
    }
    // StartMaterials takes no category. It is a short list of six that closes with the mixed
    // material, like the lists by category.
    EXPECT_EQ(toys::StartMaterials(), (QStringList{U("ДЕРЕВО"), U("МЕТАЛЛ"), U("ПЛАСТМАССА"), U("ПОЛИМЕРНЫЕ МАТЕРИАЛЫ"),
                                                   U("ТКАНЬ"), U("КОМБИНИРОВАННЫЙ")}));
}

// 154 OKPD2 entries in code order, each code once; the 9504 codes' own entries.
TEST(ToysLists, OkpdEntries)
{
    const QStringList okpd = toys::OkpdEntries();
    ASSERT_EQ(okpd.size(), 154);
    EXPECT_EQ(okpd.first(), U("32.40.11.111: Куклы пластмассовые без механизмов"));
    EXPECT_EQ(okpd.last(), U("32.40.39.290: Игрушки прочие, не включенные в другие группировки"));
    // The entry shown first is compared as a whole, code and text. If either is reworded in one
    // place only, contains() no longer finds it.
    EXPECT_TRUE(okpd.contains(toys::FirstShowOkpd()));
    EXPECT_TRUE(okpd.contains(U("32.40.39.270: Игры электронные для детей")));
    QStringList codes;
    for (const QString &entry : okpd) {
        // A code of the form XX.XX.XX.XXX is 12 characters long, so the separator ": " stands at
        // positions 12 and 13 and the text starts at 14. Code that takes left(12) of an entry
        // depends on this.
        EXPECT_EQ(entry.mid(12, 2), U(": ")) << entry.toStdString();
        // Each entry of the list has to pass the shape test by itself. An entry that did not would
        // be offered for choice and then fail a check of the form XX.XX.XX.XXX.
        EXPECT_TRUE(toys::OkpdTextShaped(entry)) << entry.toStdString();
        codes << entry.left(12);
    }
    // One comparison proves both order and uniqueness. Sorting moves any code out of place, and
    // removing duplicates shortens the copy, so either fault makes it differ from the codes as
    // listed. Plain text order is enough because the codes all have the same width.
    QStringList sorted = codes;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(codes, sorted);
    EXPECT_EQ(toys::OwnOkpdEntries(U("9504400000")), QStringList{U("32.40.41.000 Карты игральные")});
    EXPECT_EQ(toys::OwnOkpdEntries(U("9504901000")).size(), 4);
    EXPECT_EQ(toys::OwnOkpdEntries(U("9504908009")).size(), 6);
    EXPECT_EQ(toys::OwnOkpdEntries(U("9504908009")).at(4), U("32.40.42.110 Изделия и принадлежности для бильярда"));
    // A 9503 code has no entries of its own, and the empty list is how a caller learns that.
    EXPECT_TRUE(toys::OwnOkpdEntries(U("9503001001")).isEmpty());
}

// The fixed lists of the editor and the reference's 50 nodes, 33 of which can be chosen.
TEST(ToysLists, FixedListsAndTree)
{
    // The 27 ages fall into three runs: months 0 to 11 at places 0 to 11, then "ОТ 1 ГОДА" and "ОТ
    // 1,5 ЛЕТ" at 12 and 13, then the whole years 2 to 14 at places 14 to 26. That makes 12 + 2 +
    // 13. The asserts sit on the borders between the runs, where a missing entry would show.
    const QStringList ages = toys::Ages();
    ASSERT_EQ(ages.size(), 27);
    EXPECT_EQ(ages.at(0), U("ОТ 0 МЕС"));
    EXPECT_EQ(ages.at(11), U("ОТ 11 МЕС"));
    EXPECT_EQ(ages.at(12), U("ОТ 1 ГОДА"));
    EXPECT_EQ(ages.at(13), U("ОТ 1,5 ЛЕТ"));
    EXPECT_EQ(ages.at(14), U("ОТ 2 ЛЕТ"));
    EXPECT_EQ(ages.last(), U("ОТ 14 ЛЕТ"));
    // "БЕЗ МЕХАНИЗМА" counts as a drive like the rest: for a drive code it is written to the row
    // and sent in 15453, not left out.
    EXPECT_EQ(toys::Drives().size(), 12);
    EXPECT_EQ(toys::Drives().first(), U("БЕЗ МЕХАНИЗМА"));
    const QStringList tree = toys::TnvedTree();
    ASSERT_EQ(tree.size(), 50);
    int choosable = 0;
    // A node is tabs for its depth, then the code, a colon and the text. After trimming, a
    // ten-digit code fills left(10) completely: "9503001001" has no colon and counts. A shorter
    // heading lets the colon in, as "9503: " does at position 4, so it is a branch and is not
    // counted.
    for (const QString &node : tree)
        if (!node.trimmed().left(10).contains(QLatin1Char(':')))
            ++choosable;
    EXPECT_EQ(choosable, 33);
    EXPECT_TRUE(tree.first().startsWith(U("9503: ")));
    EXPECT_EQ(tree.at(2), U("\t\t9503001001: коляски для кукол"));
    // The descriptor has to hand out the same tree, node for node, as the direct call whose nodes
    // were counted above.
    EXPECT_EQ(ToysDescriptor().services.tnvedTree(), tree);
}

// Pins the fixed values by which the group is known to the rest of the program. The caption is the
// one the main window test chooses, and the group id 27 is the value a set's feed sends in
// attribute 23768.
TEST(ToysLists, Identity)
{
    const nk::CardDescriptor &d = ToysDescriptor();
    EXPECT_EQ(d.caption, U("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"));
    EXPECT_EQ(d.productGroup, U("toys"));
    EXPECT_EQ(d.formClass, U("TNC_toys_frm"));
    EXPECT_EQ(d.descriptionClass, U("Ttoys_OpisanieFRM"));
    EXPECT_EQ(d.cardKinds, (QStringList{U("Единица товара"), U("Набор"), U("Техническая карточка")}));
    // The width and the number of column descriptions are given separately and must stay equal.
    // The rows built from the descriptor and the test tables are 32 cells wide as well.
    EXPECT_EQ(d.tableWidth, 32);
    ASSERT_EQ(d.columns.size(), 32);
    // Three columns are picked whose places the later tests use as bare numbers: 13 for the drive,
    // 28 for the own kind and 31 for the composition. A column inserted before them shifts those
    // cells, and this check is the one that names the column.
    EXPECT_EQ(d.columns.at(13).title, U("Привод в движение"));
    EXPECT_EQ(d.columns.at(28).title, U("Вид товара (собственный)"));
    EXPECT_EQ(d.columns.at(31).title, U("Состав"));
    EXPECT_EQ(d.catalogueGroupId, 27);
}

// --- The name ---------------------------------------------------------------------------

TEST(ToysName, KindBrandMaterialAgeArticleCountry)
{
    // The flags name the pieces that go into the name. The country is not in this set, which is
    // why the cases that use it expect no country whatever the field holds.
    const QSet<QString> standard{U("cbBrand"), U("cbMaterial"), U("cbVozrast"), U("cbArt")};
    // Kind and brand are joined by a blank, the other pieces by a comma and a blank. The kind is
    // written in capitals in the lists and goes out as "Коляска для кукол". "Без товарного знака",
    // "нет" and an empty text all mean no brand. Of "663: СЕН-МАРТЕН (французская часть) (MF|MAF)"
    // the name keeps what lies between the number and the first bracket, with only the first
    // letter large: "Сен-мартен".
    const struct {
        const char *kind, *own, *brand, *material, *country;
        QSet<QString> flags;
        const char *expected;
    } cases[] = {
        {"КОЛЯСКА ДЛЯ КУКОЛ", "", "Без товарного знака", "ПЛАСТМАССА", "", standard,
         "Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15"},
        // The own kind stands for "НЕТ В СПРАВОЧНИКЕ"; without one there is no name.
        {"НЕТ В СПРАВОЧНИКЕ", "ЛАБИРИНТ", "нет", "ДЕРЕВО", "", standard,
         "Лабиринт, дерево, возраст от 1 года, артикул A-15"},
        {"НЕТ В СПРАВОЧНИКЕ", " ", "", "ДЕРЕВО", "", standard, ""},
        {"", "ЛАБИРИНТ", "", "ДЕРЕВО", "", standard, ""},
        // A brand keeps its letters; "НЕТ" in any case is none.
        {"КУКЛА", "", "Барби", "ПЛАСТМАССА", "", {U("cbBrand")}, "Кукла Барби"},
        {"КУКЛА", "", "НЕТ", "ПЛАСТМАССА", "", {U("cbBrand")}, "Кукла"},
        // An empty material writes neither itself nor its comma.
        {"КУКЛА", "", "", "", "", {U("cbMaterial")}, "Кукла"},
        {"КУКЛА", "", "", " ", "", standard, "Кукла, возраст от 1 года, артикул A-15"},
        {"КУКЛА", "", "", "", "156: КИТАЙ (CN|CHN)", {U("cbCountry")}, "Кукла, Китай"},
        {"КУКЛА", "", "", "", "663: СЕН-МАРТЕН (французская часть) (MF|MAF)", {U("cbCountry")}, "Кукла, Сен-мартен"},
    };
    for (const auto &c : cases) {
        // The inputs are built anew for each case, so no text or flag of one case is left over in
        // the next.
        nk::NameInputs in;
        // Age and article are the same for all cases, "ОТ 1 ГОДА" and "A-15", so whether they
        // appear in the expected name depends on the flags alone.
        in.texts = {{U("ACcbVid"), U(c.kind)},         {U("ACcbVidMy"), U(c.own)},      {U("ACcbBrand"), U(c.brand)},
                    {U("acbMaterial"), U(c.material)}, {U("cbAge"), U("ОТ 1 ГОДА")},    {U("cbArtikul"), U("Артикул")},
                    {U("edArtikul"), U("A-15")},       {U("ACcbCountry"), U(c.country)}};
        in.flags = c.flags;
        // The expected name is repeated in the failure message to identify the case. Two cases
        // expect an empty name and therefore show nothing there.
        EXPECT_EQ(nk::BuildName(ToysDescriptor().name, in), U(c.expected)) << c.expected;
    }
}

// Every piece ticked: an empty one writes neither its words nor its comma; an article without
// its kind goes alone.
TEST(ToysName, EmptyPiecesAreLeftOut)
{
    // With every flag set, a piece can be missing from the name only because its text is empty,
    // and that is what the cases below test.
    const QSet<QString> all{U("cbBrand"), U("cbMaterial"), U("cbVozrast"), U("cbArt"), U("cbCountry")};
    // Each case empties some fields of one complete doll. A text of blanks counts as empty. The
    // article and its kind are not alike: without the article both disappear, while without the
    // kind the article stays as "A-15" and keeps its comma.
    const struct {
        const char *what;
        QHash<QString, QString> changed;
        const char *expected;
    } cases[] = {
        {"every piece filled", {}, "Кукла Барби, пластмасса, возраст от 3 лет, артикул A-15, Китай"},
        {"no material", {{U("acbMaterial"), QString()}}, "Кукла Барби, возраст от 3 лет, артикул A-15, Китай"},
        {"no age", {{U("cbAge"), U("  ")}}, "Кукла Барби, пластмасса, артикул A-15, Китай"},
        {"no article", {{U("edArtikul"), U(" ")}}, "Кукла Барби, пластмасса, возраст от 3 лет, Китай"},
        {"no article's kind", {{U("cbArtikul"), QString()}}, "Кукла Барби, пластмасса, возраст от 3 лет, A-15, Китай"},
        {"nothing but the kind",
         {{U("ACcbBrand"), QString()},
          {U("acbMaterial"), QString()},
          {U("cbAge"), QString()},
          {U("edArtikul"), QString()},
          {U("ACcbCountry"), QString()}},
         "Кукла"},
    };
    for (const auto &c : cases) {
        nk::NameInputs in;
        in.texts = {{U("ACcbVid"), U("КУКЛА")},   {U("ACcbVidMy"), QString()},
                    {U("ACcbBrand"), U("Барби")}, {U("acbMaterial"), U("ПЛАСТМАССА")},
                    {U("cbAge"), U("ОТ 3 ЛЕТ")},  {U("cbArtikul"), U("Артикул")},
                    {U("edArtikul"), U("A-15")},  {U("ACcbCountry"), U("156: КИТАЙ (CN|CHN)")}};
        // The changes have to be laid over the complete set afterwards: insert() replaces the
        // value of a key that is already there, so the later text wins.
        for (auto it = c.changed.cbegin(); it != c.changed.cend(); ++it)
            in.texts.insert(it.key(), it.value());
        in.flags = all;
        EXPECT_EQ(nk::BuildName(ToysDescriptor().name, in), U(c.expected)) << c.what;
    }
}

// --- The card's values, for the check, the rows and the feeds -------------------------

namespace {

using ToysValues = std::vector<std::pair<const char *, const char *>>;

// A unit card as the editor's controls hold it, and the base of every editor case below. It passes
// the whole check except for the question about permit documents, since no document number is
// filled in. The two dates are filled all the same, so the tests also show that a date without its
// number writes nothing. "1" stands for a ticked box and an empty text for an unticked one.
const ToysValues kToysPramCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "9503: Трехколесные велосипеды"},
    {"edTNVED", "9503001001: Коляски для кукол"},
    {"cbKategoriya", "Коляски для кукол"},
    {"ACcbVid", "КОЛЯСКА ДЛЯ КУКОЛ"},
    {"ACcbVidMy", ""},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A-15"},
    {"acbMaterial", "ПЛАСТМАССА"},
    {"mmSostav", ""},
    {"cbAge", "ОТ 1 ГОДА"},
    {"cbCharakter", "СРОК СЛУЖБЫ"},
    {"cbSrokSlug", "г; лет"},
    {"edSrokSlug", "3"},
    {"acOKPD", "32.40.31.110: Коляски для кукол"},
    {"acPrivod", "БЕЗ МЕХАНИЗМА"},
    {"ACcbCountry", "156: КИТАЙ (CN|CHN)"},
    {"ACcbBrand", "Без товарного знака"},
    {"mmNK", "Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15"},
    {"cbNotMandat", ""},
    {"cbNoSert", ""},
    {"edOtkP", ""},
    {"edDS", ""},
    {"tDS", "01.02.2024"},
    {"edSS", ""},
    {"tSS", "01.02.2024"},
    {"edSGR", ""},
    {"cbAutoRD", ""},
    {"edProduser", ""},
    {"edImporter", ""},
    {"edKodProd", ""},
};

// Lays the pairs of a case over the pram. Both lists go through insert() in turn, so a control
// named in both keeps the text of the case, and within one list the last pair for a control wins.
// A case therefore names only what it changes.
QHash<QString, QString> ToysValuesOf(const ToysValues &own)
{
    QHash<QString, QString> values;
    for (const ToysValues &v : {kToysPramCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    return values;
}

} // namespace

// --- The card check ---------------------------------------------------------------------

// The steps in order, each with its message and the field it focuses.
TEST(ToysCheck, FirstProblem)
{
    // Most of the failing cases break a later rule as well: "name" also empties the brand, "brand"
    // the article, "article" the service life, and "service life" the OKPD2. The message that
    // comes back thus proves which step runs first. Own kind and composition are checked before
    // the name, which those two cases leave empty too.
    const struct {
        const char *name;
        ToysValues own;
        QString message;
        const char *focus;
    } cases[] = {
        {"a whole pram", {}, QString(), ""},
        {"own kind",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"mmNK", ""}},
         U("Необходимо заполнить собственный вид изделия"),
         "ACcbVidMy"},
        {"composition",
         {{"acbMaterial", "КОМБИНИРОВАННЫЙ"}, {"mmNK", ""}},
         U("При выборе материала изделия \"КОМБИНИРОВАННЫЙ\" необходимо заполнить состав изделия"),
         "mmSostav"},
        {"name", {{"mmNK", " \r\n"}, {"ACcbBrand", ""}}, U("Необходимо указать название товара"), "mmNK"},
        {"brand", {{"ACcbBrand", "  "}, {"edArtikul", ""}}, U("Необходимо указать товарный знак"), "ACcbBrand"},
        {"article", {{"edArtikul", " "}, {"edSrokSlug", ""}}, U("Необходимо заполнить артикул"), "edArtikul"},
        {"service life",
         {{"edSrokSlug", ""}, {"acOKPD", ""}},
         U("Необходимо заполнить срок службы товара"),
         "edSrokSlug"},
        // Another usage needs no service life.
        {"shelf life without a period", {{"edSrokSlug", ""}, {"cbCharakter", "СРОК ГОДНОСТИ"}}, QString(), ""},
        {"okpd", {{"acOKPD", " "}}, U("Необходимо выбрать/заполнить ОКПД"), "acOKPD"},
        {"okpd of a 9504 code", {{"acOKPD", "32.40.41.000 Карты игральные"}}, QString(), ""},
        {"okpd out of shape", {{"acOKPD", "32.40.411.00"}}, U("ОКПД должен быть в формате XX.XX.XX.XXX"), "acOKPD"},
        {"okpd too short", {{"acOKPD", "32.40.41"}}, U("ОКПД должен быть в формате XX.XX.XX.XXX"), "acOKPD"},
        // A set needs no article, period or OKPD2, and no own kind or composition.
        {"set",
         {{"cbTovarGtin", "Набор"},
          {"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"},
          {"acbMaterial", "КОМБИНИРОВАННЫЙ"},
          {"edArtikul", ""},
          {"acOKPD", ""}},
         QString(),
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A permit number is added to each case, because without one a card that passes all other
        // steps would still come back with the question about documents, and the cases that expect
        // no message would fail. It goes in first, so a case could replace it.
        ToysValues own{{"edSGR", "RU.77.01"}};
        own.insert(own.end(), c.own.begin(), c.own.end());
        // One message and one control are given back, not a list: the check ends at the first
        // problem. A card without a problem has both texts empty.
        const nk::CardCheck check = nk::CheckCard(ToysDescriptor(), ToysValuesOf(own), /*gtinEnabled=*/true);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, U(c.focus));
    }
    // Without any permit document or refusal letter the check asks, last; a set is not asked.
    const nk::CardCheck none = nk::CheckCard(ToysDescriptor(), ToysValuesOf({}), /*gtinEnabled=*/true);
    // This result is a question and not a refusal: the kind of answer is set to Question, and the
    // text is the fixed one from NoPermitsQuestion().
    EXPECT_EQ(none.ask, nk::CardAsk::Question);
    EXPECT_EQ(none.message, toys::NoPermitsQuestion());
    // The set gets a GTIN of its own here. The point is that it passes with no permit number,
    // while the unit card just above, equally without one, is asked.
    const nk::CardCheck set =
        nk::CheckCard(ToysDescriptor(), ToysValuesOf({{"cbTovarGtin", "Набор"}, {"acGtinBox", "4600000000114"}}), true);
    EXPECT_TRUE(set.message.isEmpty()) << set.message.toStdString();
}

// A unit card without a GTIN, or of 14 digits not beginning with 0, is asked for a new GTIN; the
// catalogue's 14 digits of a loaded card (0 in front) are its GTIN; a technical card is not asked.
TEST(ToysCheck, GtinByCardKind)
{
    // Length and first digit decide together. "04600000000107" has 14 digits and starts with 0, so
    // it is taken as the GTIN 4600000000107 and nothing is asked. "14600000000104" has 14 digits
    // but starts with 1, so a new one is offered. The 13 digits are accepted as they are, and an
    // empty field is allowed for the technical card only.
    const struct {
        const char *kind, *gtin;
        bool asks;
    } cases[] = {
        {"Единица товара", "", true},
        {"Единица товара", "04600000000107", false},
        {"Единица товара", "14600000000104", true},
        {"Набор", "", true},
        {"Техническая карточка", "", false},
        {"Единица товара", "4600000000107", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.gtin);
        const nk::CardCheck check = nk::CheckCard(
            ToysDescriptor(), ToysValuesOf({{"cbTovarGtin", c.kind}, {"acGtinBox", c.gtin}}), /*gtinEnabled=*/true);
        // The comparison is with GenerateGtin, not with "no question". None of these cards has a
        // permit number, so a unit card with a good GTIN still gets the question about documents.
        // It also follows that the GTIN is asked about before the documents.
        EXPECT_EQ(check.ask == nk::CardAsk::GenerateGtin, c.asks);
        if (c.asks) {
            // Only the closing question is compared, so the words in front of it are not fixed by
            // this test.
            EXPECT_TRUE(check.message.endsWith(U("Сгенерировать новый ГТИН?")));
        }
    }
}

// The permit question's test: any of the three documents or the refusal letter.
TEST(ToysCheck, PermitsGiven)
{
    // The pram's dates of declaration and certificate are filled in, yet no permit counts as
    // given: only the four numbers tested below matter, and a number made of blanks is as good as
    // none.
    EXPECT_FALSE(toys::PermitsGiven(ToysValuesOf({})));
    for (const char *field : {"edDS", "edSS", "edSGR", "edOtkP"})
        EXPECT_TRUE(toys::PermitsGiven(ToysValuesOf({{field, "РОСС RU"}}))) << field;
    EXPECT_FALSE(toys::PermitsGiven(ToysValuesOf({{"edDS", "  "}})));
}

// --- The cells a card added writes --------------------------------------------------------

TEST(ToysColumns, RowOfTheEditor)
{
    // The same field values that feed the card check are turned into the cells of a table row, one
    // per column of the descriptor.
    const QStringList row = nk::RowFromFields(ToysDescriptor(), ToysValuesOf({}), nk::RowWrite::Add).cells;
    ASSERT_EQ(row.size(), 32);
    // The first 18 cells, by column. Several are cut out of a longer field text: "9503:
    // Трехколесные велосипеды" gives "9503", the code and the OKPD2 entries give what stands
    // before the colon, and "156: КИТАЙ (CN|CHN)" gives "CN". Cell 13 is empty although the field
    // holds "БЕЗ МЕХАНИЗМА", because 9503001001 is not a drive code.
    const QStringList expected{U("9503"),
                               U("Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15"),
                               U("Без товарного знака"),
                               U("КОЛЯСКА ДЛЯ КУКОЛ"),
                               U("Артикул"),
                               U("A-15"),
                               U("ПЛАСТМАССА"),
                               U("ОТ 1 ГОДА"),
                               U("СРОК СЛУЖБЫ"),
                               U("г; лет"),
                               U("3"),
                               U("9503001001"),
                               U("32.40.31.110"),
                               QString(),
                               U("4600000000107"),
                               U("Единица товара"),
                               U("CN"),
                               U("Коляски для кукол")};
    // The loop runs over the expected cells, not over the row, so it stops after column 17; the
    // rest is covered by the loop that follows.
    for (int col = 0; col < expected.size(); ++col)
        EXPECT_EQ(row.at(col), expected.at(col)) << col;
    // The remaining cells up to 31 stay empty. Among them are the date cells 21 and 23, although
    // the editor's date fields do hold 01.02.2024: a date is written only along with its document.
    for (int col = 18; col < 32; ++col)
        EXPECT_TRUE(row.at(col).isEmpty()) << col;

    // A drive code writes its drive; the documents only while the extra attributes are described.
    const QStringList doll = nk::RowFromFields(ToysDescriptor(),
                                               ToysValuesOf({{"edTNVED", "9503002100: Куклы"},
                                                             {"cbNotMandat", "1"},
                                                             {"edSS", "РОСС CN.01"},
                                                             {"cbAutoRD", "1"},
                                                             {"edProduser", "Завод"},
                                                             {"ACcbVidMy", "ЛАБИРИНТ"},
                                                             {"mmSostav", "Пластик"}}),
                                               nk::RowWrite::Add)
                                 .cells;
    // The drive field is unchanged from the pram; only the code in edTNVED differs, and that alone
    // brings the drive into the row.
    EXPECT_EQ(doll.at(13), U("БЕЗ МЕХАНИЗМА"));
    // The certificate takes two cells, its number in 22 and its date in 23. The ticked attach box,
    // "1" in the editor, becomes the word "ДА" in 24.
    EXPECT_EQ(doll.at(22), U("РОСС CN.01"));
    EXPECT_EQ(doll.at(23), U("01.02.2024"));
    EXPECT_EQ(doll.at(24), U("ДА"));
    EXPECT_EQ(doll.at(25), U("Завод"));
    // Own kind and composition are written here although the kind and the material are ordinary
    // entries of their lists. The row keeps what was typed.
    EXPECT_EQ(doll.at(28), U("ЛАБИРИНТ"));
    EXPECT_EQ(doll.at(31), U("Пластик"));
    // No declaration number was given, so its cell stays empty next to the filled certificate: the
    // documents are written one by one.
    EXPECT_TRUE(doll.at(20).isEmpty());
    // A refusal letter is written whatever the extra box says; the documents give way to it.
    const QStringList refused =
        nk::RowFromFields(
            ToysDescriptor(),
            ToysValuesOf(
                {{"cbNoSert", "1"}, {"edOtkP", "Маркировка остатков"}, {"edSS", "РОСС CN.01"}, {"cbNotMandat", "1"}}),
            nk::RowWrite::Add)
            .cells;
    // The letter goes to column 18 even though a certificate number is filled in and the extra
    // attributes are described. Once the letter stands there, the certificate's cell 22 is left
    // empty.
    EXPECT_EQ(refused.at(18), U("Маркировка остатков"));
    EXPECT_TRUE(refused.at(22).isEmpty());
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Gives the one-card feed as text for a comparison byte for byte, so the order of the members and
// attributes counts along with their values. A refusal is returned as "refused: ..." and then
// shows up in the failed comparison with its reason, instead of as an empty feed.
std::string ToysEditorFeed(const ToysValues &own, const QList<nk::SetComponent> &set = {}, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(ToysDescriptor(), ToysValuesOf(own), set, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

using ToysCells = std::vector<std::pair<int, const char *>>;

// The pram of kToysPramCard as a table row, given as pairs of column and text. It describes the
// same card, so both feeds can share TOYS_HEAD. Column 13 and those from 18 on are left out and
// stay empty unless a case fills them.
const ToysCells kToysPramRow{
    {0, "9503"},
    {1, "Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15"},
    {2, "Без товарного знака"},
    {3, "КОЛЯСКА ДЛЯ КУКОЛ"},
    {4, "Артикул"},
    {5, "A-15"},
    {6, "ПЛАСТМАССА"},
    {7, "ОТ 1 ГОДА"},
    {8, "СРОК СЛУЖБЫ"},
    {9, "г; лет"},
    {10, "3"},
    {11, "9503001001"},
    {12, "32.40.31.110"},
    {14, "4600000000107"},
    {15, "Единица товара"},
    {16, "CN"},
    {17, "Коляски для кукол"},
};

// Builds a table as the feed and the check expect it: the titles in row 0 and the cards from row 1
// on, hence one row more than there are cards.
StringTable ToysTable(const std::vector<ToysCells> &rows)
{
    StringTable table;
    table.SetColCount(32);
    table.SetRowCount(int(rows.size()) + 1);
    // The titles come from the descriptor itself, so a renamed column needs no change here; a
    // moved one still does, because the cases address the cells by number.
    for (int c = 0; c < ToysDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, ToysDescriptor().columns.at(c).title);
    // Each row is filled twice, first with the whole pram and then with the cells of the case,
    // which overwrite it. Card r lands in row r + 1, below the titles.
    for (int r = 0; r < int(rows.size()); ++r)
        for (const ToysCells &cells : {kToysPramRow, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    return table;
}

// The counterpart of ToysEditorFeed for a table with one card: the compact text of the feed, or
// the reason why it was refused.
std::string ToysTableFeed(const ToysCells &own)
{
    StringTable table = ToysTable({own});
    const nk::TableFeed feed = nk::BuildTableFeed(ToysDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// The opening of a unit card's feed up to and including the bracket of "good_attrs". The braces
// stay open on purpose: a case appends its attributes and closes with "]}]" for the attribute
// list, the card and the outer array. The pieces join because adjacent string literals are merged,
// so no operator belongs between the macros.
#define TOYS_HEAD                                                                                                                                         \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"9503001001","brand":"Без товарного знака",)"                                     \
    R"("categories":[551734],"good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)" \
    R"("good_attrs":[)"
// The pram's attributes in the order of the editor's feed: age before material, and OKPD2 (3961)
// before the code (13933). The last attribute has no comma after it, so a case that goes on has to
// begin with one.
#define TOYS_EDITOR_ATTRS                                                                                                          \
    R"({"attr_id":12,"attr_value":"КОЛЯСКА ДЛЯ КУКОЛ"},)"                                                           \
    R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"                                                 \
    R"({"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},{"attr_id":2477,"attr_value":"ПЛАСТМАССА"},)"                    \
    R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)" \
    R"({"attr_id":3961,"attr_value":"32.40.31.110"},{"attr_id":13933,"attr_value":"9503001001"},)"                                 \
    R"({"attr_id":2630,"attr_value":"CN"})"
// The same attributes with the same values in the order of the table's feed, where material
// precedes age and the code precedes OKPD2. The two orders are why one macro can't serve both
// feeds.
#define TOYS_TABLE_ATTRS                                                                                                           \
    R"({"attr_id":12,"attr_value":"КОЛЯСКА ДЛЯ КУКОЛ"},)"                                                           \
    R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"                                                 \
    R"({"attr_id":2477,"attr_value":"ПЛАСТМАССА"},{"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},)"                    \
    R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)" \
    R"({"attr_id":13933,"attr_value":"9503001001"},{"attr_id":3961,"attr_value":"32.40.31.110"},)"                                 \
    R"({"attr_id":2630,"attr_value":"CN"})"

// One case per rule of the one-card feed.
TEST(ToysFeed, EditorCards)
{
    // The expected text shows what each change does. A document number and its date 01.02.2024 go
    // out as one value, "РОСС CN.02:::2024-02-01". A card with an id sends good_id in place of
    // GTIN, code, brand and categories. A technical card sends is_tech_gtin and no GTIN. A set
    // with components sends them in set_gtins and drops the description and the count, which go
    // out as 16271 and 23821 only when there are no components.
    const struct {
        const char *name;
        // Only the fields that differ from kToysPramCard. The good name is one of the fields, so a
        // case that changes kind or material still expects the pram's name: the feed sends what
        // the name field holds and does not build it again.
        ToysValues own;
        // The set's components as pairs of GTIN and quantity, both as text; the quantity "2" goes
        // out as the number 2. Only "set with components" fills this list.
        QList<nk::SetComponent> set;
        std::string feed;
    } cases[] = {
        {"unit", {}, {}, TOYS_HEAD TOYS_EDITOR_ATTRS "]}]"},
        // The own kind goes beside the list's entry.
        {"own kind",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", "ЛАБИРИНТ"}},
         {},
         TOYS_HEAD
         R"({"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ЛАБИРИНТ"},)"
         R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"
         R"({"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},{"attr_id":2477,"attr_value":"ПЛАСТМАССА"},)"
         R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)"
         R"({"attr_id":3961,"attr_value":"32.40.31.110"},{"attr_id":13933,"attr_value":"9503001001"},)"
         R"({"attr_id":2630,"attr_value":"CN"}]}])"},
        // A drive code sends its drive; a mixed material its composition; no period, no 23515.
        {"drive, composition, no period",
         {{"edTNVED", "9503002100: Куклы"},
          {"cbKategoriya", "Куклы, изображающие людей"},
          {"acbMaterial", "КОМБИНИРОВАННЫЙ"},
          {"mmSostav", "Пластик, ткань"},
          {"edSrokSlug", ""}},
         {},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"9503002100","brand":"Без товарного знака",)"
         R"("categories":[237027],"good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КОЛЯСКА ДЛЯ КУКОЛ"},)"
         R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"
         R"({"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},{"attr_id":2477,"attr_value":"КОМБИНИРОВАННЫЙ"},)"
         R"({"attr_id":2483,"attr_value":"Пластик, ткань"},{"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},)"
         R"({"attr_id":3961,"attr_value":"32.40.31.110"},{"attr_id":15453,"attr_value":"БЕЗ МЕХАНИЗМА"},)"
         R"({"attr_id":13933,"attr_value":"9503002100"},{"attr_id":2630,"attr_value":"CN"}]}])"},
        // A 9504 code's own OKPD2 entry sends its code.
        {"playing cards",
         {{"edTNVED", "9504400000: Карты игральные"},
          {"cbKategoriya", "Карточные игры"},
          {"acOKPD", "32.40.41.000 Карты игральные"}},
         {},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"9504400000","brand":"Без товарного знака",)"
         R"("categories":[551746],"good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КОЛЯСКА ДЛЯ КУКОЛ"},)"
         R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"
         R"({"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},{"attr_id":2477,"attr_value":"ПЛАСТМАССА"},)"
         R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)"
         R"({"attr_id":3961,"attr_value":"32.40.41.000"},{"attr_id":13933,"attr_value":"9504400000"},)"
         R"({"attr_id":2630,"attr_value":"CN"}]}])"},
        // The documents only while described, in their order, with the attach mark and the participants.
        {"documents",
         {{"cbNotMandat", "1"},
          {"edSGR", "RU.77.01"},
          {"edDS", "ЕАЭС N RU Д-CN.01"},
          {"edSS", "РОСС CN.02"},
          {"cbAutoRD", "1"},
          {"edProduser", "Завод"},
          {"edImporter", "Импорт"},
          {"edKodProd", "K-1"}},
         {},
         TOYS_HEAD TOYS_EDITOR_ATTRS
         R"(,{"attr_id":23765,"attr_value":"RU.77.01"},)"
         R"({"attr_id":23557,"attr_value":"ЕАЭС N RU Д-CN.01:::2024-02-01"},)"
         R"({"attr_id":23561,"attr_value":"РОСС CN.02:::2024-02-01"},{"attr_id":23811,"attr_value":"ДА"},)"
         R"({"attr_id":2503,"attr_value":"Завод"},{"attr_id":2482,"attr_value":"Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-1"}]}])"},
        {"documents not described",
         {{"edSGR", "RU.77.01"}, {"edProduser", "Завод"}},
         {},
         TOYS_HEAD TOYS_EDITOR_ATTRS "]}]"},
        // The refusal letter stands for the documents.
        {"refusal letter",
         {{"cbNotMandat", "1"}, {"cbNoSert", "1"}, {"edOtkP", "Маркировка остатков"}, {"edSGR", "RU.77.01"}},
         {},
         TOYS_HEAD TOYS_EDITOR_ATTRS
         R"(,{"attr_id":23300,"attr_value":"Маркировка остатков","attr_value_type":"ДА"}]}])"},
        // A typed country without "|" is not sent.
        {"typed country",
         {{"ACcbCountry", "КИТАЙ"}},
         {},
         TOYS_HEAD
         R"({"attr_id":12,"attr_value":"КОЛЯСКА ДЛЯ КУКОЛ"},)"
         R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"
         R"({"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},{"attr_id":2477,"attr_value":"ПЛАСТМАССА"},)"
         R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)"
         R"({"attr_id":3961,"attr_value":"32.40.31.110"},{"attr_id":13933,"attr_value":"9503001001"}]}])"},
        {"technical card",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         {},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"9503001001","brand":"Без товарного знака",)"
         R"("categories":[551734],"good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)"
         R"("good_attrs":[)" TOYS_EDITOR_ATTRS "]}]"},
        {"existing card",
         {{"edGoodId", "12345"}},
         {},
         R"([{"good_id":12345,"moderation":1,)"
         R"("good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15","good_attrs":[)" TOYS_EDITOR_ATTRS
         "]}]"},
        // A set: its components and the group's 27; no categories.
        {"set with components",
         {{"cbTovarGtin", "Набор"},
          {"acGtinBox", "4600000000114"},
          {"mmSostavNabor", "Две коляски"},
          {"edKolNabor", "2"}},
         {{U("4600000000107"), U("2")}},
         R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"9503001001","brand":"Без товарного знака",)"
         R"("good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)"
         R"("set_gtins":[{"quantity":2,"gtin":"4600000000107"}],"good_attrs":[{"attr_id":23768,"attr_value":27}]}])"},
        {"set without components",
         {{"cbTovarGtin", "Набор"},
          {"acGtinBox", "4600000000114"},
          {"mmSostavNabor", "Две коляски"},
          {"edKolNabor", "2"}},
         {},
         R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"9503001001","brand":"Без товарного знака",)"
         R"("good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)"
         R"("good_attrs":[{"attr_id":23768,"attr_value":27},{"attr_id":16271,"attr_value":"Две коляски"},)"
         R"({"attr_id":23821,"attr_value":"2"}]}])"},
    };
    // A failing case does not stop the loop, so one run shows every rule that a change has broken.
    for (const auto &c : cases)
        EXPECT_EQ(ToysEditorFeed(c.own, c.set), c.feed) << c.name;
}

// One case per rule of the table's feed.
TEST(ToysFeed, TableRows)
{
    // The cells of a case are given by column number and laid over kToysPramRow. Columns 20 and 21
    // are the declaration and its date, 22 and 23 the certificate and its date. 31.02.2024 is no
    // calendar day, so 23557 is missing from the expected text while the certificate and the
    // attach mark stay. A filled column 29 makes the row an existing card. The "drive code" case
    // keeps category 551734, because the category comes from column 17 and not from the code.
    const struct {
        const char *name;
        ToysCells own;
        std::string feed;
    } cases[] = {
        {"unit", {}, TOYS_HEAD TOYS_TABLE_ATTRS "]}]"},
        {"own kind and composition",
         {{3, "НЕТ В СПРАВОЧНИКЕ"}, {28, "ЛАБИРИНТ"}, {6, "КОМБИНИРОВАННЫЙ"}, {31, "Дерево, шнур"}},
         TOYS_HEAD
         R"({"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ЛАБИРИНТ"},)"
         R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"
         R"({"attr_id":2477,"attr_value":"КОМБИНИРОВАННЫЙ"},{"attr_id":2483,"attr_value":"Дерево, шнур"},)"
         R"({"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},)"
         R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)"
         R"({"attr_id":13933,"attr_value":"9503001001"},{"attr_id":3961,"attr_value":"32.40.31.110"},)"
         R"({"attr_id":2630,"attr_value":"CN"}]}])"},
        // The drive only for the row's own drive code.
        {"drive of another code", {{13, "ЗАВОДНОЙ"}}, TOYS_HEAD TOYS_TABLE_ATTRS "]}]"},
        {"drive code",
         {{11, "9503007500"}, {13, "ЗАВОДНОЙ"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"9503007500","brand":"Без товарного знака",)"
         R"("categories":[551734],"good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КОЛЯСКА ДЛЯ КУКОЛ"},)"
         R"({"attr_id":13914,"attr_value":"A-15","attr_value_type":"Артикул"},)"
         R"({"attr_id":2477,"attr_value":"ПЛАСТМАССА"},{"attr_id":23823,"attr_value":"ОТ 1 ГОДА"},)"
         R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)"
         R"({"attr_id":13933,"attr_value":"9503007500"},{"attr_id":3961,"attr_value":"32.40.31.110"},)"
         R"({"attr_id":15453,"attr_value":"ЗАВОДНОЙ"},{"attr_id":2630,"attr_value":"CN"}]}])"},
        // A declaration date that doesn't read drops the declaration only.
        {"unreadable declaration date",
         {{20, "ЕАЭС N RU Д-CN.01"}, {21, "31.02.2024"}, {22, "РОСС CN.02"}, {23, "01.02.2024"}, {24, "ДА"}},
         TOYS_HEAD TOYS_TABLE_ATTRS R"(,{"attr_id":23561,"attr_value":"РОСС CN.02:::2024-02-01"},)"
                                    R"({"attr_id":23811,"attr_value":"ДА"}]}])"},
        {"refusal and participants",
         {{18, "Маркировка остатков"}, {25, "Завод"}, {27, "K-1"}},
         TOYS_HEAD TOYS_TABLE_ATTRS R"(,{"attr_id":23300,"attr_value":"Маркировка остатков","attr_value_type":"ДА"},)"
                                    R"({"attr_id":2503,"attr_value":"Завод"},{"attr_id":13797,"attr_value":"K-1"}]}])"},
        {"existing card",
         {{29, "777"}},
         R"([{"good_id":777,"moderation":1,)"
         R"("good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15","good_attrs":[)" TOYS_TABLE_ATTRS
         "]}]"},
        // An unknown category gives an empty list; none gives no member.
        {"unknown category",
         {{17, "Куклы"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"9503001001","brand":"Без товарного знака",)"
         R"("categories":[],"good_name":"Коляска для кукол, пластмасса, возраст от 1 года, артикул A-15",)"
         R"("good_attrs":[)" TOYS_TABLE_ATTRS "]}]"},
    };
    // A refused table would fail here with its reason in the compared text, since ToysTableFeed
    // puts the refusal in place of the feed.
    for (const auto &c : cases)
        EXPECT_EQ(ToysTableFeed(c.own), c.feed) << c.name;
}

// The table's check: unit cards only, a composition for a mixed material, an own kind for an
// unlisted kind; the kind, material, age, drive and attach cells upper-cased in place.
TEST(ToysFeed, TableCheck)
{
    // Each case breaks one cell of the pram's row. The mixed material and the unlisted kind are
    // given in small letters, the latter with a blank in front, and are recognised all the same,
    // so the values are brought to one form before the rules look at them. Columns 31 and 28,
    // which would satisfy these two rules, are empty in the pram.
    const struct {
        const char *name;
        ToysCells own;
        const char *begins;
    } cases[] = {
        {"a set row", {{15, "Набор"}}, "Не для всех товаров в таблице заполнен признак карточек"},
        {"a technical row", {{15, "Техническая карточка"}}, "Не для всех товаров в таблице заполнен признак карточек"},
        {"short code", {{11, "950300100"}}, "Не все коды ТН ВЭД содержат 10 знаков"},
        {"mixed material", {{6, "комбинированный"}}, "В таблице не указан состав для значения материала"},
        {"own kind", {{3, " нет в справочнике"}}, "В таблице не указан собственный вид товара"},
        {"a whole row", {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, because CheckTableRows changes cells of the table it is
        // given.
        StringTable table = ToysTable({c.own});
        const nk::SendCheck check = nk::CheckTableRows(ToysDescriptor(), table);
        // An empty expected text stands for a row that passes. The message is streamed only if the
        // expectation fails, which means only when there is a message to read. The continue is
        // needed because the lines below read the message without asking again.
        if (*c.begins == '\0') {
            EXPECT_FALSE(check.has_value()) << check->message.toStdString();
            continue;
        }
        // Stops the test when no problem was found, since the next line reads the message out of
        // the optional.
        ASSERT_TRUE(check.has_value());
        EXPECT_TRUE(check->message.startsWith(U(c.begins))) << check->message.toStdString();
    }
    // The cells are in small letters, and the kind also has a trailing blank. After the check
    // "кукла " has to read "КУКЛА", trimmed as well as in capitals.
    StringTable table = ToysTable({{{3, "кукла "}, {6, "пластмасса"}, {7, "от 1 года"}, {24, "да"}}});
    // The check has to run before the cells are compared, because it does the upper-casing. The
    // row is 1, row 0 being the titles.
    EXPECT_FALSE(nk::CheckTableRows(ToysDescriptor(), table).has_value());
    EXPECT_EQ(table.Cells(3, 1), U("КУКЛА"));
    EXPECT_EQ(table.Cells(6, 1), U("ПЛАСТМАССА"));
    EXPECT_EQ(table.Cells(7, 1), U("ОТ 1 ГОДА"));
    EXPECT_EQ(table.Cells(24, 1), U("ДА"));
}

// The user's own words reach the catalogue as typed: quotes, backslashes, tabs, line breaks and
// characters outside cp1251 give bodies that parse back to the text.
TEST(ToysFeed, OwnWordsParseBack)
{
    // The text has a quote, a backslash, a tab and a line break, which JSON must escape, and the
    // signs "Ⅱ", "×" and an emoji, which cp1251 does not have. The emoji also takes two units in a
    // QString, so cutting or converting unit by unit would break it.
    const std::string text = "Кукла \"Ⅱ\" \\ 5×10\tсм\r\nстрока 😀";
    // Two of the fields are sent only together with another one: the composition needs the mixed
    // material, and the own kind needs "НЕТ В СПРАВОЧНИКЕ". The last member supplies that other
    // field; the remaining fields need no help.
    const struct {
        const char *control;
        std::string member; // an item's member, or an attribute's id
        ToysValues also;
    } fields[] = {{"mmNK", "good_name", {}},
                  {"ACcbBrand", "brand", {}},
                  {"acbMaterial", "2477", {}},
                  {"mmSostav", "2483", {{"acbMaterial", "КОМБИНИРОВАННЫЙ"}}},
                  {"ACcbVidMy", "23828", {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}}},
                  {"edArtikul", "13914", {}}};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.control);
        // The companion fields are copied first and the text is added last. The pairs hold plain
        // pointers, so the string behind c_str() has to live until the feed is built; it does,
        // being declared outside the loop.
        ToysValues own = f.also;
        own.emplace_back(f.control, text.c_str());
        const std::string body = ToysEditorFeed(own);
        // Parsing is a check in itself: a body with a wrong escape, or the "refused: ..." text of
        // a refusal, is no JSON and makes parse() throw.
        const nlohmann::json item = nlohmann::json::parse(body).at(0);
        std::string value;
        // A name such as "brand" is found on the item itself. An id such as "2477" is not, so it
        // is looked for among the attributes.
        if (item.contains(f.member)) {
            value = item.at(f.member).get<std::string>();
        } else {
            // The ids are numbers in the feed and texts in the table above, hence the conversion.
            // If no attribute matches, the value stays empty and the comparison below fails.
            for (const nlohmann::json &attr : item.at("good_attrs"))
                if (std::to_string(attr.at("attr_id").get<int>()) == f.member)
                    value = attr.at("attr_value").get<std::string>();
        }
        EXPECT_EQ(QString::fromStdString(value), QString::fromStdString(text));
    }
    // A package level's name typed in the package dialog.
    StringTable grid(6, 3);
    // Row 0 is left for the titles. Row 1 is the single doll; row 2 is a pack of 6 that names the
    // doll's GTIN as its content and has "Новая" in its last cell.
    grid.SetRows(1, {U("04600000000107"), U("1"), U("Потребительская"), U("Кукла"), QString(), QString()});
    grid.SetRows(2, {U("14600000000104"), U("6"), U("Групповая"), QString::fromStdString(text), U("04600000000107"),
                     U("Новая")});
    const nk::PackageRowsFeed package = nk::BuildPackageRowsFeed(U("55"), U("4600000000107"), grid);
    // The refusal is ruled out first, since the lines below reach into the first item of the feed.
    ASSERT_TRUE(package.refusal.isEmpty());
    const nlohmann::json parsed = nlohmann::json::parse(package.feed.dump());
    // The first item of the feed carries the name typed in row 2, so row 1, which lacks "Новая",
    // did not produce an item in front of it.
    EXPECT_EQ(parsed.at(0).at("good_attrs").at(0).at("attr_value").get<std::string>(), text);
}

// --- "РЕКВИЗИТЫ", the GTIN base and the code fill -------------------------------------------

// The GTIN base: its title line and one line per card row; an own kind is not looked for, the
// service life is the period and its unit.
TEST(ToysServices, GtinBaseLine)
{
    const nk::CardDescriptor &d = ToysDescriptor();
    // Titles with a blank in them are put in quotation marks and the others stand bare: "ТН ВЭД"
    // is quoted, ОКПД2 is not. The 17 titles are followed by a run of empty fields, and the
    // separators that close the line are part of the expected text.
    EXPECT_EQ(nk::BaseTitleLine(d.gtinBase),
              U("№;GTIN;\"Наименование товара\";Бренд;\"Вид товара\";Артикул/Модель;\"Возраст ребенка\";"
                "\"Привод в движение\";\"Срок службы\";\"Материал изделия\";\"ТН ВЭД\";ОКПД2;Страна;Country;"
                "\"ИНН произв.\";Статус;\"Тип карточки\";;;;;;;;;;;;;"));
    // A row of 32 empty cells filled by the column numbers of the toys table. The base has an
    // order of its own, so the numbers here don't follow the fields of the line: column 13, the
    // drive, comes out as the eighth field, before the material of column 6.
    QStringList row(32);
    row[1] = U("Кукла \"Маша\"");
    row[2] = U("Игрушки");
    row[3] = U("КУКЛА");
    row[5] = U("K-\"1\"");
    row[6] = U("ПЛАСТМАССА");
    row[7] = U("ОТ 3 ЛЕТ");
    // The unit of the service life contains a semicolon, the same sign that separates the fields
    // of the line. It does no harm there because the field is written in quotation marks.
    row[9] = U("г; лет");
    row[10] = U("5");
    row[11] = U("9503002100");
    row[12] = U("32.40.11.111");
    row[13] = U("БЕЗ МЕХАНИЗМА");
    row[14] = U("4600000000107");
    row[15] = U("Единица товара");
    row[16] = U("CN");
    row[30] = U("Опубликована");
    // Several cells are reshaped on the way. The GTIN is filled up to 14 digits with a 0 in front.
    // Quotes inside a text become &quot;, so they can't end the quoted field. Period and unit are
    // joined to "5 г; лет". "CN" is written twice, as the full entry "156: КИТАЙ (CN|CHN)" and as
    // the bare code. The tax number comes from the argument, not from the row.
    EXPECT_EQ(nk::BaseLine(d, row, U("7707083893")),
              U("0;04600000000107;\"Кукла &quot;Маша&quot;\";\"Игрушки\";\"КУКЛА\";\"K-&quot;1&quot;\";"
                "\"ОТ 3 ЛЕТ\";\"БЕЗ МЕХАНИЗМА\";\"5 г; лет\";\"ПЛАСТМАССА\";9503002100;32.40.11.111;"
                "\"156: КИТАЙ (CN|CHN)\";CN;7707083893;\"Опубликована\";\"Единица товара\";"));
}

// An own kind goes into the base in place of "НЕТ В СПРАВОЧНИКЕ"; a listed kind stays.
TEST(ToysServices, GtinBaseOwnKind)
{
    const nk::CardDescriptor &d = ToysDescriptor();
    // The third case starts with the words of the special entry but goes on, and it stays as it
    // is. So the kind is compared as a whole, not by its beginning.
    const struct {
        const char *kind;
        const char *own;
        const char *written;
    } cases[] = {{"НЕТ В СПРАВОЧНИКЕ", "ЛАБИРИНТ", "ЛАБИРИНТ"},
                 {"КУКЛА", "ЛАБИРИНТ", "КУКЛА"},
                 {"НЕТ В СПРАВОЧНИКЕ СОВСЕМ", "ЛАБИРИНТ", "НЕТ В СПРАВОЧНИКЕ СОВСЕМ"}};
    for (const auto &c : cases) {
        QStringList row(32);
        row[3] = U(c.kind);
        row[14] = U("4600000000107");
        row[28] = U(c.own);
        // Splitting at semicolons works here because the cells in front of the kind hold none. A
        // row with the unit "г; лет" would still keep field 4 in place, as the service life comes
        // after it.
        const QStringList fields = nk::BaseLine(d, row, U("7707083893")).split(QLatin1Char(';'));
        // Guards the access to field 4 below, which would fall outside the list if the line came
        // back short.
        ASSERT_GT(fields.size(), 5) << c.kind;
        EXPECT_EQ(fields.at(4), QLatin1Char('"') + U(c.written) + QLatin1Char('"')) << c.kind;
    }
}

// The order station's lines of a product-info answer: the group's cards of 9503 and 9504 but the
// doll prams of 9503001009, numbered by their place in the answer; escaped own words, the status
// and the kind last.
TEST(ToysServices, OrderStationLines)
{
    // Seven results, of which three remain. The second is dropped for its code 9503001009, the
    // third for its group 28, the fourth because it is archived and the fifth because its code
    // lies under 9505. The ones that stay keep their places 1, 6 and 7 as numbers, so the
    // numbering has gaps.
    const QString reply = QString::fromUtf8(
        R"({"results":[)"
        R"({"gtin":"04600000000107","name":"Кукла \"Маша\"","brand":"Иг\"ры","productKind":"НЕТ В СПРАВОЧНИКЕ",)"
        R"("productKindOther":"ЛАБИРИНТ","model":"A-\"15\"","minAgeChild":"ОТ 3 ЛЕТ","gearType":"РУЧНОЙ",)"
        R"("serviceLife":"5 г; лет","productMaterial":"ПЛАСТ\"МАССА","tnVedCode10":"9503002100",)"
        R"("okpd2Group":"32.40.11.111","country":"КИТАЙ","countryAlpha2":"CN","inn":"7707083893",)"
        R"("goodStatus":"published","productGroupId":"27"},)"
        R"({"gtin":"2","goodStatus":"published","productGroupId":"27","tnVedCode10":"9503001009"},)"
        R"({"gtin":"3","goodStatus":"published","productGroupId":"28","tnVedCode10":"9503002100"},)"
        R"({"gtin":"4","goodStatus":"archived","productGroupId":"27","tnVedCode10":"9503002100"},)"
        R"({"gtin":"5","goodStatus":"published","productGroupId":"27","tnVedCode10":"9505100000"},)"
        R"({"gtin":"6","goodStatus":"draft","productGroupId":"27","tnVedCode10":"9504400000","isSet":true,"isKit":true},)"
        R"({"gtin":"7","goodStatus":"published","productGroupId":"27","tnVedCode10":"9503001001","isKit":true,"isTechGtin":true}]})");
    QStringList rows, gtins;
    // The lines and the GTINs are given back through the last two arguments, in step with each
    // other: entry n of one belongs to entry n of the other. With false as the second argument the
    // draft, GTIN 6, is included.
    ASSERT_TRUE(ToysGtinRows(reply, false, rows, gtins));
    EXPECT_EQ(gtins, (QStringList{U("04600000000107"), U("6"), U("7")}));
    ASSERT_EQ(rows.size(), 3);
    // The own kind from productKindOther stands in the line instead of "НЕТ В СПРАВОЧНИКЕ", and
    // each quote inside a text becomes &quot;. The service life keeps its semicolon, protected by
    // the quotation marks of the field. A published card with none of the three kind flags is
    // "Единица товара".
    EXPECT_EQ(rows.at(0), U(R"(1;04600000000107;"Кукла &quot;Маша&quot;";"Иг&quot;ры";"ЛАБИРИНТ";"A-&quot;15&quot;";)"
                            R"("ОТ 3 ЛЕТ";"РУЧНОЙ";"5 г; лет";"ПЛАСТ&quot;МАССА";"9503002100";"32.40.11.111";)"
                            R"("КИТАЙ";"CN";"7707083893";"Опубликована";"Единица товара")"));
    // A set before a kit, a kit before a technical card; a draft reads as one.
    EXPECT_TRUE(rows.at(1).startsWith(U("6;6;"))) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(1).endsWith(U(R"("Черновик";"Набор")"))) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(2).endsWith(U(R"("Опубликована";"Комплект")"))) << rows.at(2).toStdString();
    // Both lists are emptied, so that what the next call gives is compared alone, without the
    // entries of the first.
    rows.clear();
    gtins.clear();
    // With true, the draft is left out and the two published cards remain.
    ASSERT_TRUE(ToysGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, (QStringList{U("04600000000107"), U("7")}));
    // An empty answer, one without results, one with an empty list and one that is no JSON are all
    // reported by false. A caller can tell "nothing to show" by the return value alone.
    for (const char *none : {"", "{}", R"({"results":[]})", "not json"})
        EXPECT_FALSE(ToysGtinRows(U(none), false, rows, gtins)) << none;

    // The services hold the address of the very function called above, so a caller that goes
    // through the descriptor gets the lines tested here.
    const nk::GroupServices &s = ToysDescriptor().services;
    EXPECT_EQ(s.gtinRows, &ToysGtinRows);
    // Twenty titles; the number in a title is two less than its column, counted from 0:
    // "Наименование [Pr3]" is column 5 and "ИНН произв. (15)" is column 17. Inserting a column in
    // between breaks that step for the titles after it.
    EXPECT_EQ(s.codeTableTitles, (QStringList{U("№"),
                                              U("КИ (код идентификации)"),
                                              U("Ключ и код проверки"),
                                              U("Статус"),
                                              U("Расширинный статус"),
                                              U("Наименование [Pr3]"),
                                              U("Брэнд [Pr4]"),
                                              U("Вид товара [Pr5]"),
                                              U("Артикул/Модель [Pr6]"),
                                              U("Возраст ребенка [Pr7]"),
                                              U("Привод в движение [Pr8]"),
                                              U("Срок службы [Pr9]"),
                                              U("Материал изделия [Pr10]"),
                                              U("ТН ВЭД (11)"),
                                              U("ОКПД2 (12)"),
                                              U("Страна (13)"),
                                              U("Country (14)"),
                                              U("ИНН произв. (15)"),
                                              U("Статус"),
                                              U("Тип карточки")}));
    // The same 17 titles in the same order as the GTIN base's title line, but without quotation
    // marks, since they are grid headings and not fields of a line.
    EXPECT_EQ(
        s.orderGridTitles,
        (QStringList{U("№"), U("GTIN"), U("Наименование товара"), U("Бренд"), U("Вид товара"), U("Артикул/Модель"),
                     U("Возраст ребенка"), U("Привод в движение"), U("Срок службы"), U("Материал изделия"), U("ТН ВЭД"),
                     U("ОКПД2"), U("Страна"), U("Country"), U("ИНН произв."), U("Статус"), U("Тип карточки")}));
    // Titled columns of the order grid: 0 to 2 always, 3 to 7 unless hidden, then only when wide.
    QList<int> widths(17, 50);
    // Column 4 is hidden by a negative width and column 9 is merely narrow, 8 against 50 for the
    // others. They lie in different ranges of the rule above, and both end up without a title.
    widths[4] = -1;
    widths[9] = 8;
    const QStringList titles = nk::OrderGridTitles(s, widths);
    // The test is for a null text and not just an empty one, so a column without a title can be
    // told from a column whose title is empty.
    EXPECT_TRUE(titles.at(4).isNull());
    EXPECT_TRUE(titles.at(9).isNull());
    EXPECT_EQ(titles.at(8), U("Срок службы"));
}

// "РЕКВИЗИТЫ": a catalogue card as a row of the toys table; the kind by the card's flags, the
// last that applies.
TEST(ToysServices, CardAsRow)
{
    // The card comes in as the catalogue's reply and goes through NkReadCards first, so the
    // reading of the JSON and the placing of the attributes are tested together. Both flags,
    // is_set and is_tech_gtin, are true, which is what makes the order of the kinds visible.
    const NkCards cards = NkReadCards(QString::fromUtf8(
        R"({"result":[{"good_id":55,"good_name":"Кукла","brand_name":"Игрушки","is_set":true,"is_tech_gtin":true,)"
        R"("good_status":"published","identified_by":[{"value":"04600000000107","type":"gtin"}],)"
        R"("categories":[{"cat_name":"Куклы, изображающие людей"}],"good_attrs":[)"
        R"({"attr_id":3959,"attr_value":"9503"},{"attr_id":13933,"attr_value":"9503002100"},)"
        R"({"attr_id":12,"attr_value":"КУКЛА"},{"attr_id":13914,"attr_value":"K-1","attr_value_type":"Артикул"},)"
        R"({"attr_id":2477,"attr_value":"ПЛАСТМАССА"},{"attr_id":23823,"attr_value":"ОТ 3 ЛЕТ"},)"
        R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":23515,"attr_value":"5","attr_value_type":"г; лет"},)"
        R"({"attr_id":3961,"attr_value":"32.40.11.111"},{"attr_id":15453,"attr_value":"ЗАВОДНОЙ"},)"
        R"({"attr_id":23557,"attr_value":"ЕАЭС 1:::2024-02-01"},{"attr_id":23828,"attr_value":"ЛАБИРИНТ"},)"
        R"({"attr_id":2483,"attr_value":"Пластик"},{"attr_id":2630,"attr_value":"Китай"}]}]})"));
    // Asserted because first() below needs a card to be there.
    ASSERT_EQ(cards.cards.size(), 1);
    const QStringList row = nk::CardToRow(ToysDescriptor(), cards.cards.first(), U("4600000000107"));
    // The reverse of the feed. An attribute with a type fills two cells: 23515 gives "5" in column
    // 10 and "г; лет" in 9. "ЕАЭС 1:::2024-02-01" is taken apart into the number in 20 and the
    // date in 21, turned back into 01.02.2024. "published" becomes "Опубликована". The card's id
    // lands in 29, the column from which the table's feed takes good_id. With both flags set the
    // kind is "Техническая карточка".
    const struct {
        int col;
        const char *text;
    } cells[] = {{0, "9503"},
                 {1, "Кукла"},
                 {2, "Игрушки"},
                 {3, "КУКЛА"},
                 {4, "Артикул"},
                 {5, "K-1"},
                 {6, "ПЛАСТМАССА"},
                 {7, "ОТ 3 ЛЕТ"},
                 {8, "СРОК СЛУЖБЫ"},
                 {9, "г; лет"},
                 {10, "5"},
                 {11, "9503002100"},
                 {12, "32.40.11.111"},
                 {13, "ЗАВОДНОЙ"},
                 {14, "4600000000107"},
                 {15, "Техническая карточка"},
                 {17, "Куклы, изображающие людей"},
                 {20, "ЕАЭС 1"},
                 {21, "01.02.2024"},
                 {28, "ЛАБИРИНТ"},
                 {29, "55"},
                 {30, "Опубликована"},
                 {31, "Пластик"}};
    // value() gives an empty text for a column beyond the row's end, so a row that is too short
    // shows up as a wrong cell and not as an access outside the list.
    for (const auto &c : cells)
        EXPECT_EQ(row.value(c.col), U(c.text)) << c.col;
}

// The code fill's places: the type before its value in two pairs, the documents from 22 on.
TEST(ToysServices, CodeFillPlaces)
{
    const nk::CodeFillRules &r = ToysDescriptor().codeFill;
    EXPECT_TRUE(r.fills);
    // These are places of the code fill and not columns of the toys table: the own kind 23828 is
    // 14 here and 28 there. -1 means that no type is written. The main window's grid shows each
    // place four columns further right: the article in place 5 appears in column 9, its type from
    // place 4 in column 8, and the own kind from place 14 in column 18.
    const struct {
        int id, value, type;
    } cases[] = {{12, 3, -1},     {13914, 5, 4},  {2477, 6, -1},   {23823, 7, -1},  {23513, 8, -1},  {23515, 10, 9},
                 {13933, 11, -1}, {3961, 12, -1}, {15453, 13, -1}, {23828, 14, -1}, {2483, 15, -1},  {2630, 16, -1},
                 {2503, 17, -1},  {2482, 18, -1}, {13797, 19, -1}, {23561, 22, 23}, {23557, 24, 25}, {23765, 26, 27}};
    // The sizes have to agree before the loop, which runs over the rules and uses the same index
    // for the expected places.
    ASSERT_EQ(r.attrs.size(), int(std::size(cases)));
    for (int i = 0; i < r.attrs.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(r.attrs[i].attrId, cases[i].id);
        EXPECT_EQ(r.attrs[i].valueCol, cases[i].value);
        EXPECT_EQ(r.attrs[i].typeCol, cases[i].type);
    }
    // 24004 of the radio cards has no place of its own here.
    for (const nk::FillAttrColumn &c : r.attrs)
        EXPECT_NE(c.attrId, 24004);
    // The listed attributes reach up to place 27, so free columns from 29 on can't overwrite them.
    // In the main window's grid this is column 33, four further right, where the value of 24004
    // appears.
    EXPECT_EQ(r.freeFirst, 29);
}

// --- Sets ---------------------------------------------------------------------------------

// The sets table's feed: the toys id 27 in 23768, the whole ten-digit code; a set GTIN of "04"
// is refused by no rule of this group.
TEST(ToysSets, FeedAndNoPrefixRule)
{
    // The sets table is separate from the cards table and has only seven columns: GTIN, name,
    // brand, code and description of the set, then the GTIN and the quantity of one component.
    StringTable table;
    const QStringList titles = ToysDescriptor().setColumns;
    ASSERT_EQ(titles.size(), 7);
    table.SetColCount(7);
    table.SetRowCount(3);
    table.SetRows(0, titles);
    table.SetRows(1, {U("4600000000114"), U("Набор \"Колясок\""), U("Игрушки"), U("9503001001"), U("Две коляски"),
                      U("4600000000107"), U("2")});
    // A row whose first five cells are empty continues the set above it and adds another
    // component. Thus the two rows give a single item in the feed.
    table.SetRows(2, {QString(), QString(), QString(), QString(), QString(), U("0460000000012"), U("1")});
    const nlohmann::ordered_json feed = nk::BuildSetsFeed(ToysDescriptor(), table, 1);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed.at(0).at("tnved"), "9503001001");
    EXPECT_EQ(feed.at(0).at("good_name"), "Набор \"Колясок\"");
    // The quantities of both rows are added up, 2 + 1, and sent as the text "3" in 23821, while
    // the group id goes out as the number 27. The raw string uses the delimiter x only to mark its
    // ends.
    EXPECT_EQ(feed.at(0).at("good_attrs").dump(),
              R"x([{"attr_id":16271,"attr_value":"Две коляски"},{"attr_id":23768,"attr_value":27},)x"
              R"x({"attr_id":23821,"attr_value":"3"}])x");
    // SetRefusal gives the reason for turning a GTIN down, so an empty text means it is accepted.
    // The first GTIN begins with "04", the second doesn't, and this group treats them alike.
    EXPECT_TRUE(nk::SetRefusal(ToysDescriptor(), U("0460000000012")).isEmpty());
    EXPECT_TRUE(nk::SetRefusal(ToysDescriptor(), U("4600000000107")).isEmpty());
}

} // namespace toys_data
