// The first-layer clothing form's data without a window: its lists (groups, codes, categories,
// kinds, the tree), its names, its feeds byte for byte, its table check, its sets, the GTIN lines
// it makes of a product search and its order tool on a client's sheet.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/clothing_feed_fixture.h"
#include "catalogue/groups/lp3v/core/lp3v_descriptor.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "catalogue/groups/lp3v/core/lp3v_parts.h"
#include "core/oksm_countries.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lp3v_data {

namespace {

// Both texts are compared with data from lp3v's lists, so they have to match it letter for letter,
// capitals included. The underwear category is expected for 6107 and 6108 below, and its kinds are
// also the ones the descriptor's first kind list must give.
const QString kLp3vNotListed = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");
const QString kLp3vUnderwear = QStringLiteral("Майки, трусы, комбинации, пижамы, халаты и аналогичные товары");

// Counts the leading tabs of a tree node, so a node without tabs is a root of level 0 and one with
// two tabs has level 2. The result is also the position where the node's text begins, which the
// tree test uses to cut the tabs off. The size is tested before the character is read, so an empty
// or all-tab node ends the loop within bounds.
int Lp3vTreeLevel(const QString &node)
{
    int level = 0;
    while (level < node.size() && node.at(level) == QLatin1Char('\t'))
        ++level;
    return level;
}

} // namespace

// --- Lists ------------------------------------------------------------------------------

// Twenty-two groups, 6107 second; each with its codes and categories, in order.
TEST(Lp3vLists, GroupsCodesAndCategories)
{
    // The order of the groups is part of what is checked, as entries are read by position. The
    // size is asserted first, because at() needs an index inside the list and a shorter list has
    // to stop the test here.
    const QStringList groups = lp3v::Headings();
    ASSERT_EQ(groups.size(), 22);
    EXPECT_TRUE(groups.at(0).startsWith(U("4203: ")));
    EXPECT_TRUE(groups.at(1).startsWith(U("6107: ")));
    EXPECT_EQ(groups.at(15), U("6213: Платки"));
    // The two long texts are cut at 255 characters.
    for (int group : {6115, 6505}) {
        const QString entry = *std::find_if(groups.cbegin(), groups.cend(),
                                            [&](const QString &g) { return g.startsWith(QString::number(group)); });
        // Equality instead of an upper bound: the entry has to fill the limit exactly, with its
        // number and the ": " counted in. A text that is shortened further, or let through whole,
        // fails here.
        EXPECT_EQ(entry.size(), 255) << group;
    }
    // One list of four categories serves both 6117 and 6213 in the cases below; its order counts,
    // because whole lists are compared.
    const QStringList accessories{U("Шали, галстуки и прочие принадлежности к одежде"),
                                  U("Галстуки, галстуки-бабочки, шейные платки"),
                                  U("Шали, шарфы, кашне, мантильи, вуали"), U("Пояса, ремни, портупеи, патронташи")};
    // A case holds the group, how many codes it has, the first and last code by their ten digits,
    // and its categories in order. Twelve of the 22 groups are spelled out here; their counts add
    // up to 75, and the total taken after the loop covers the other ten with the remaining 44.
    const struct {
        int group;
        int codes;
        const char *first;
        const char *last;
        QStringList categories;
    } cases[] = {
        {4203, 3, "4203210000", "4203299000", {U("Перчатки, рукавицы, варежки, митенки")}},
        {6107, 8, "6107110000", "6107990000", {kLp3vUnderwear}},
        {6108, 11, "6108110000", "6108990000", {kLp3vUnderwear}},
        {6111, 7, "6111201000", "6111909000", {U("Предметы одежды для детей от 0 до 3 лет")}},
        {6112, 8, "6112311000", "6112499000", {U("Купальные костюмы")}},
        {6115, 16, "6115101001", "6115990000", {U("Чулочно-носочные изделия")}},
        {6117, 4, "6117100000", "6117808009", accessories},
        {6209, 4, "6209200000", "6209909000", {U("Одежда для детей от 0 до 3 лет")}},
        {6213, 2, "6213200000", "6213900000", accessories},
        {6216, 1, "6216000000", "6216000000", {U("Перчатки, рукавицы, варежки, митенки")}},
        {6406, 1, "6406909000", "6406909000", {U("Чулочно-носочные изделия")}},
        {6506, 10, "6506991000", "6506999090", {U("Головные уборы")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const QStringList codes = lp3v::TnvedCodes(c.group);
        // Stops the case before first() and last(), which need a list that isn't empty.
        ASSERT_EQ(codes.size(), c.codes);
        EXPECT_EQ(codes.first().left(10), U(c.first));
        EXPECT_EQ(codes.last().left(10), U(c.last));
        // An entry is ten digits, then ": ", then the text, as in "6107110000: Кальсоны и трусы".
        // Positions 10 and 11 therefore hold the separator, and left(10) gives the bare code.
        for (const QString &code : codes)
            EXPECT_EQ(code.mid(10, 2), U(": ")) << code.toStdString();
        EXPECT_EQ(lp3v::GroupCategories(c.group), c.categories);
        // The same codes and categories are read a second time through the descriptor's heading
        // rules, so the lists and the descriptor can't drift apart unnoticed. SetupOf gives a
        // pointer, which is checked for null before its categories are read.
        const nk::HeadingRules &r = Lp3vDescriptor().headings;
        EXPECT_EQ(nk::CodesOf(r, c.group, QString()), codes);
        ASSERT_NE(nk::SetupOf(r, c.group), nullptr);
        EXPECT_EQ(nk::SetupOf(r, c.group)->categories, c.categories);
    }
    // Sums the codes over all the groups, taking each group's number from its own heading text. A
    // code added to or dropped from a group without a case of its own shows up only in this total,
    // and the tree test expects the same 119.
    int codes = 0;
    for (const QString &g : groups)
        codes += int(lp3v::TnvedCodes(nk::HeadingNumber(g)).size());
    EXPECT_EQ(codes, 119);
    // 6114 offers 26 categories, the first of them the outer layers'.
    const QStringList others = lp3v::GroupCategories(6114);
    ASSERT_EQ(others.size(), 26);
    EXPECT_EQ(others.first(), U("Одежда второго и третьего слоя"));
    EXPECT_EQ(others.last(), U("Кардиганы и жилеты"));
    // 6110 is the model form's, not this one's; 610 is a prefix of the groups but none.
    for (int other : {0, 6110, 610, 61070, 6302})
        EXPECT_TRUE(lp3v::TnvedCodes(other).isEmpty() && lp3v::GroupCategories(other).isEmpty()) << other;
}

// Ten kind lists, each ending with "НЕТ В СПРАВОЧНИКЕ"; every other category gets the general one.
TEST(Lp3vLists, KindsByCategory)
{
    // The sizes count the closing "НЕТ В СПРАВОЧНИКЕ" too. A category is matched whole and by
    // case: "Головные уборы" has its own 56 kinds, while "Головные" and "головные уборы" fall back
    // to the general 223.
    const struct {
        const char *category;
        int size;
        const char *first;
    } cases[] = {
        {"Купальные костюмы", 43, "БАНДИНИ"},
        {"Бюстгальтеры, корсеты, грации, пояса", 62, "БАНДАЖ"},
        {"Чулочно-носочные изделия", 21, "БРИДЖИ"},
        {"Одежда для детей от 0 до 3 лет", 49, "БЛУЗКА"},
        {"Предметы одежды для детей от 0 до 3 лет", 8, "БАШМАКИ"},
        {"Головные уборы", 56, "БАЛАКЛАВА"},
        {"Перчатки, рукавицы, варежки, митенки", 8, "ВАРЕЖКИ"},
        {"Шали, галстуки и прочие принадлежности к одежде", 51, "АРАФАТКА"},
        {"Майки, трусы, комбинации, пижамы, халаты и аналогичные товары", 72, "БЕЛЬЁ КОМПРЕССИОННОЕ"},
        // The general list, for a category of its own, a category of a list's prefix and none.
        {"Одежда второго и третьего слоя", 223, "АБАЙЯ"},
        {"Галстуки, галстуки-бабочки, шейные платки", 223, "АБАЙЯ"},
        {"Головные", 223, "АБАЙЯ"},
        {"головные уборы", 223, "АБАЙЯ"},
        {"", 223, "АБАЙЯ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const QStringList kinds = lp3v::KindsOfCategory(U(c.category));
        ASSERT_EQ(kinds.size(), c.size);
        EXPECT_EQ(kinds.first(), U(c.first));
        EXPECT_EQ(kinds.last(), kLp3vNotListed);
        // A set drops repeats, so equal sizes mean that no kind stands twice in the list.
        EXPECT_EQ(QSet<QString>(kinds.cbegin(), kinds.cend()).size(), kinds.size());
        // The form's kind box offers the same for every category a group offers, and for none.
        if (lp3v::AllGroupCategories().contains(U(c.category)) || !*c.category) {
            // The condition above reads the first character of the name, which is the terminator
            // for an empty one, so the empty category is compared here even if no group lists it.
            // For the names it lets through, the descriptor's route and lp3v's own function have
            // to give the same kinds in the same order.
            EXPECT_EQ(nk::KindsForCategory(Lp3vDescriptor(), U(c.category)), kinds);
        }
    }
    // Nine categories have a kind list of their own; the general list is the tenth and belongs to
    // no single category, so it isn't counted here.
    EXPECT_EQ(lp3v::KindCategories().size(), 9);
    // The first show's kinds are the underwear's.
    EXPECT_EQ(nk::KindsOf(Lp3vDescriptor().headings, Lp3vDescriptor().headings.firstKindList),
              lp3v::KindsOfCategory(kLp3vUnderwear));
}

// The ids are kept as text and looked up by the whole name, case included. "Кардиганы" is only the
// beginning of a known name and "кардиганы и жилеты" differs in one capital, so both give an empty
// id. The id found for the underwear category, 214943, is the number that the feeds below send in
// "categories".
TEST(Lp3vLists, CategoryIds)
{
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Ортезы", "550511"},
        {"Одежда второго и третьего слоя", "31326"},
        {"Майки, трусы, комбинации, пижамы, халаты и аналогичные товары", "214943"},
        {"Предметы одежды для детей от 0 до 3 лет", "214973"},
        {"Одежда для детей от 0 до 3 лет", "30703"},
        {"Кардиганы и жилеты", "214940"},
        {"Кардиганы", ""},
        {"кардиганы и жилеты", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lp3v::CategoryId(U(c.name)), U(c.id)) << c.name;
    // Counts the raw list behind the lookup, so an added or lost entry is noticed even when no
    // group offers that category. The loop after it goes the other way: a category that a group
    // offers but the list lacks would have no id to send.
    EXPECT_EQ(lp3v::List("category_ids").size(), 39);
    // Every category a group offers has its id.
    for (const QString &category : lp3v::AllGroupCategories())
        EXPECT_FALSE(lp3v::CategoryId(category).isEmpty()) << category.toStdString();
}

// Pins the sizes of the short lists and the entries at chosen positions. Several positions matter
// elsewhere in these tests, so reordering a list can break more than its own check.
TEST(Lp3vLists, SmallLists)
{
    const QStringList colours = lp3v::Colours();
    ASSERT_EQ(colours.size(), 75);
    EXPECT_EQ(colours.first(), U("БЕЖЕВЫЙ"));
    EXPECT_EQ(colours.last(), U("ШОКОЛАДНЫЙ"));
    // The colour box is a list apart from Colours(), with 77 entries against 75. It lacks
    // "НАТУРАЛЬНЫЙ" and holds "КРЕМОВЫЙ", and that difference decides which colours the table asks
    // about in ColourQuestion.
    const QStringList box = lp3v::ColourBox();
    ASSERT_EQ(box.size(), 77);
    EXPECT_EQ(box.first(), U("АНТРАЦИТОВЫЙ"));
    EXPECT_FALSE(box.contains(U("НАТУРАЛЬНЫЙ")));
    // Neighbouring positions are compared instead of fixed numbers: "КРЕМОВЫЙ" has to follow
    // "КРАСНЫЙ" directly, so an entry placed between them fails, while one added further up the
    // list doesn't.
    EXPECT_EQ(box.indexOf(U("КРЕМОВЫЙ")), box.indexOf(U("КРАСНЫЙ")) + 1);
    EXPECT_EQ(box.indexOf(U("ЛИЛОВЫЙ")), box.indexOf(U("ЛЕОПАРД")) + 1);
    EXPECT_EQ(box.indexOf(U("СЕРО-ГОЛУБОЙ")) + 1, box.indexOf(U("СЕРО-ЖЕЛТЫЙ")));

    const QStringList sizeTypes = lp3v::SizeTypes();
    ASSERT_EQ(sizeTypes.size(), 48);
    EXPECT_EQ(sizeTypes.first(), U("РОССИЯ"));
    // The "---" entry is a real choice of the list. It is also the value that the table feed and
    // the order tool write for a row without a size type.
    EXPECT_EQ(sizeTypes.at(12), U("---"));
    EXPECT_EQ(sizeTypes.last(), U("ДЛИНА-ШИРИНА"));

    const QStringList regulations = lp3v::Regulations();
    ASSERT_EQ(regulations.size(), 6);
    // The regulation at position 1 is used by its index later: Lp3vSheetLists hands value(1) to
    // the order tool, and ClientOrder expects it in column 12. Moving it changes what the order
    // tool writes.
    EXPECT_EQ(regulations.at(1), U("ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""));
    EXPECT_TRUE(regulations.at(3).startsWith(U("ТР ТС 005/2011 ")));
    EXPECT_TRUE(regulations.at(4).startsWith(U("ТР ЕАЭС 043/2017 ")));

    const QStringList ages = lp3v::ConsumerAges();
    ASSERT_EQ(ages.size(), 9);
    // The first age is an empty entry, so the list can be left at no age at all; that is a
    // different thing from the last one, "НЕ ОПРЕДЕЛЕНО", which is a value in its own right.
    EXPECT_TRUE(ages.first().isEmpty());
    EXPECT_EQ(ages.last(), U("НЕ ОПРЕДЕЛЕНО"));
    const QStringList heights = lp3v::Heights();
    ASSERT_EQ(heights.size(), 27);
    EXPECT_EQ(heights.first(), U("45-50"));
    EXPECT_EQ(heights.at(24), U("189-195"));
    EXPECT_EQ(heights.last(), U("203-208"));
    // The order is fixed as well as the words. The name tests give a gender by number in the same
    // order: 0 takes the women's ending, 1 the men's, 2 adds no word and 3 adds "унисекс".
    EXPECT_EQ(lp3v::Genders(),
              QStringList({U("ЖЕНСКИЙ"), U("МУЖСКОЙ"), U("БЕЗ УКАЗАНИЯ ПОЛА"), U("УНИВЕРСАЛЬНЫЙ (УНИСЕКС)")}));
}

// 186 nodes under the 22 groups; every 10-digit code of the groups is a node, none marked as not marked.
TEST(Lp3vLists, TreeOfTheGroups)
{
    // The tree comes as a flat list in which a node's depth is its number of leading tabs and its
    // children follow it. Order therefore carries the structure, and sorting or filtering the list
    // would lose the parents.
    const QStringList tree = Lp3vDescriptor().services.tnvedTree();
    ASSERT_EQ(tree.size(), 186);
    QStringList roots;
    QStringList codes;
    for (const QString &node : tree) {
        const int level = Lp3vTreeLevel(node);
        const QString text = node.mid(level);
        // Takes what follows the first ": ", so here the limit of 255 applies to the text without
        // its code. A later ": " inside the text stays part of it.
        EXPECT_LE(text.section(QStringLiteral(": "), 1).size(), 255);
        EXPECT_FALSE(text.contains(U("НЕ МАРКИРУЕТСЯ")));
        if (level == 0)
            roots << text;
        // A colon at position 10 means that ten characters of code stand before it. "6107110000:
        // ..." is collected, while "6506999: ..." has its colon at 7 and a group such as "6107:
        // ..." at 4.
        if (text.indexOf(QLatin1Char(':')) == 10)
            codes << text;
    }
    // The roots are collected in tree order, so this compares the order of the groups as well as
    // their texts.
    EXPECT_EQ(roots, lp3v::Headings());
    EXPECT_EQ(codes.size(), 119);
    for (const QString &g : lp3v::Headings())
        for (const QString &code : lp3v::TnvedCodes(nk::HeadingNumber(g)))
            EXPECT_TRUE(codes.contains(code)) << code.toStdString();
    // The parent of a 6506999 code is the node of its first seven digits.
    const qsizetype at = tree.indexOf(QRegularExpression(QStringLiteral("\\t+6506999010: .*")));
    // Rejects both -1, when the node isn't found, and 0, when nothing stands before it, so that at
    // - 1 is a valid index. The row directly before is the parent because 6506999010 is the first
    // child of 6506999. A list search with a regular expression matches whole entries, which is
    // why the pattern covers the leading tabs and the rest of the text.
    ASSERT_GT(at, 0);
    EXPECT_EQ(tree.at(at - 1).trimmed(), U("6506999: из натурального меха"));
}

// Pins the names and sizes by which the descriptor is known outside this group. The texts are
// compared exactly, spaces included, as in the caption's "( 1 СЛОЙ".
TEST(Lp3vLists, Identity)
{
    const nk::CardDescriptor &d = Lp3vDescriptor();
    EXPECT_EQ(d.caption, U("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)"));
    EXPECT_EQ(d.productGroup, U("lp"));
    EXPECT_EQ(d.fileTag, U("lp3v"));
    EXPECT_EQ(d.formClass, U("TNC_lp3v_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tlp3v_OpisanieFRM"));
    EXPECT_EQ(d.cardKinds, QStringList({U("Единица товара"), U("Набор"), U("Техническая карточка")}));
    // The positions of the 31 columns, 0 to 30, are the numbers by which the table tests below
    // address their cells; column 13, for one, holds the own kind. Inserting a column in the
    // middle shifts the cells after it, and the maps of those tests have to follow.
    ASSERT_EQ(d.columns.size(), 31);
    EXPECT_EQ(d.columns.first().title, U("Код ТНВЭД"));
    EXPECT_EQ(d.columns.at(13).title, U("Вид товара (при отсутствии)"));
    EXPECT_EQ(d.columns.last().title, U("Статус в каталоге"));
    QStringList keys;
    for (const nk::CardSettingKey &k : d.settings)
        keys << QString::fromLatin1(k.key);
    // Checks that these keys are present and nothing more: the descriptor may have further
    // settings, and their order doesn't matter.
    for (const char *key : {"PolNK", "BrandNK", "ColorNK", "SizeNK", "ArtikulNK", "MaterialNK", "CountryNK", "RostNK",
                            "dateStartGS", "dateStopGS", "CountNK", "apikeyGS", "techgtin"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

// --- Names ------------------------------------------------------------------------------

namespace {

// The name-composition boxes as the settings tab starts them.
QSet<QString> Lp3vStandardFlags()
{
    // The order tool's lists take their flags from here, so the names it builds for a client's
    // sheet follow the standard set of name parts.
    return ClothingStandardNameFlags();
}

using Lp3vNameCase = ClothingNameCase;

QString Lp3vName(const Lp3vNameCase &c)
{
    return ClothingName(Lp3vDescriptor(), c);
}

} // namespace

// A case gives the texts of the boxes, the gender by its number, the flags that matter besides the
// standard ones, and the whole name expected. A gender of -1 stands for none chosen and adds no
// word, as 2 does.
TEST(Lp3vName, Pieces)
{
    // Traced for "БРЮКИ ДОМАШНИЕ" with gender 1: the first word ends in И, so the gender word is
    // the plural "мужские", and the brand follows it. In "туника-платье" the hyphen doesn't end
    // the word, so the final е gives "мужское". "643: РОССИЯ (RU|RUS)" loses its number and its
    // parenthesis and becomes "Россия"; with two parentheses the cut is at the first, which leaves
    // "Сен-мартен".
    const Lp3vNameCase cases[] = {
        {"a pyjama",
         {{"ACcbVid", "ПИЖАМА"}, {"ACcbColor", "БЕЛЫЙ"}, {"ACcbSize", "44"}, {"edArtikul", "A-1"}},
         0,
         {},
         "Пижама женская, цвет белый, размер 44, артикул A-1"},
        {"the first word of the kind chooses the ending",
         {{"ACcbVid", "БРЮКИ ДОМАШНИЕ"},
          {"ACcbBrand", "Ромашка"},
          {"ACcbColor", "ТЕМНО-СИНИЙ"},
          {"ACcbSize", "50"},
          {"edArtikul", "7701"}},
         1,
         {},
         "Брюки домашние мужские Ромашка, цвет темно-синий, размер 50, артикул 7701"},
        {"unisex with the height",
         {{"ACcbVid", "КОСТЮМ"},
          {"ACcbColor", "СЕРЫЙ"},
          {"ACcbSize", "M"},
          {"edRost", "165-170"},
          {"cbArtikul", "Модель / Артикул"},
          {"edArtikul", "K-2"}},
         3,
         {U("cbRost")},
         "Костюм унисекс, цвет серый, размер M, рост 165-170, модель / артикул K-2"},
        {"an own kind keeps the empty parts' separators",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", "туника-платье"}},
         1,
         {},
         "Туника-платье мужское, цвет , размер , артикул "},
        {"the kind not listed without an own kind gives no name",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", "  "}, {"ACcbColor", "СЕРЫЙ"}},
         0,
         {},
         ""},
        {"no gender, a brand нет, a country in two parentheses",
         {{"ACcbVid", "ШАЛЬ"},
          {"ACcbBrand", "нет"},
          {"ACcbColor", "ЧЕРНЫЙ"},
          {"ACcbCountry", "663: СЕН-МАРТЕН (французская часть) (MF|MAF)"}},
         2,
         {U("cbCountry")},
         "Шаль, цвет черный, размер , артикул , Сен-мартен"},
        {"ё takes the neuter ending",
         {{"ACcbVid", "ТЕРМОБЕЛЬЁ"},
          {"ACcbColor", "СЕРЫЙ"},
          {"ACcbSize", "48"},
          {"mmSostav", "Шерсть 100%"},
          {"edArtikul", "T-3"},
          {"ACcbCountry", "643: РОССИЯ (RU|RUS)"}},
         0,
         {U("cbMaterial"), U("cbCountry")},
         "Термобельё женское, цвет серый, размер 48, состав: шерсть 100%, артикул T-3, Россия"},
        {"a country of five characters or fewer is left out",
         {{"ACcbVid", "ШАЛЬ"}, {"ACcbCountry", "КНР"}},
         -1,
         {U("cbCountry")},
         "Шаль, цвет , размер , артикул "},
        {"a country typed without its codes",
         {{"ACcbVid", "ШАЛЬ"}, {"ACcbCountry", "ИТАЛИЯ"}},
         -1,
         {U("cbCountry")},
         "Шаль, цвет , размер , артикул , Италия"},
        {"a parenthesis that begins the country cuts nothing",
         {{"ACcbVid", "ШАЛЬ"}, {"ACcbCountry", "(ОСТРОВ) ЛЕТАЮЩИЙ"}},
         -1,
         {U("cbCountry")},
         "Шаль, цвет , размер , артикул , (остров) летающий"},
        {"no kind, no name", {{"ACcbVid", ""}, {"ACcbColor", "БЕЛЫЙ"}}, 0, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole name is compared, so separators count: an empty colour, size or article still
        // leaves "цвет ", "размер " and "артикул " with their commas. An empty kind, or "НЕТ В
        // СПРАВОЧНИКЕ" with a blank own kind, gives an empty string instead of a name without its
        // first word.
        EXPECT_EQ(Lp3vName(c), U(c.expected));
    }
}

// Trousers, jackets and coats by the gender: the last letter of the first word decides.
TEST(Lp3vName, EndingsByGender)
{
    // The pairs cover the four forms: И and Ы take the plural, А the feminine, Е the neuter and a
    // consonant the masculine. Second words are there to be ignored: "ХАЛАТ ПЛЯЖНЫЙ" is decided by
    // the Т of "ХАЛАТ" and "КУРТКА ЛЫЖНАЯ" by its first А.
    const struct {
        const char *kind;
        const char *women;
        const char *men;
    } cases[] = {
        {"БРЮКИ", " женские", " мужские"},          {"БРЮКИ ПИЖАМНЫЕ", " женские", " мужские"},
        {"КУРТКА", " женская", " мужская"},         {"КУРТКА ЛЫЖНАЯ", " женская", " мужская"},
        {"ПЛАЩ", " женский", " мужской"},           {"ПЛАТЬЕ-КИМОНО", " женское", " мужское"},
        {"ШОРТЫ ДОМАШНИЕ", " женские", " мужские"}, {"ХАЛАТ ПЛЯЖНЫЙ", " женский", " мужской"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // The expected name keeps the first letter as it is and lowers the rest, so "БРЮКИ
        // ПИЖАМНЫЕ" becomes "Брюки пижамные" before the gender word is added.
        const QString base = U(c.kind).left(1) + U(c.kind).mid(1).toLower();
        for (int gender : {0, 1, 2, 3}) {
            const QString expected = gender == 0   ? base + U(c.women)
                                     : gender == 1 ? base + U(c.men)
                                     : gender == 3 ? base + U(" унисекс")
                                                   : base;
            // The inputs are built anew for each gender and passed straight to BuildName. With
            // "cbZPol" as the single flag no colour, size or article part appears, so the result
            // is just the kind and its ending.
            nk::NameInputs in;
            in.texts = {{U("ACcbVid"), U(c.kind)}};
            in.entries.insert(U("cbPol"), gender);
            in.flags = {U("cbZPol")};
            EXPECT_EQ(nk::BuildName(Lp3vDescriptor().name, in), expected) << gender;
        }
    }
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

using Lp3vValues = ClothingFeedValues;

// The full state of the editor's boxes for one ordinary card; a case replaces single entries of
// it. It carries an own kind, "боди-трусы", although its kind is "ТРУСЫ", so the plain unit card
// already shows that attribute 23828 isn't sent for a listed kind.
const Lp3vValues kLp3vUnitCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "6107: Кальсоны"},
    {"edTNVED", "6107110000: Кальсоны и трусы"},
    {"cbKategoriya", "Майки, трусы, комбинации, пижамы, халаты и аналогичные товары"},
    {"ACcbVid", "ТРУСЫ"},
    {"ACcbVidMy", "боди-трусы"},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A-1"},
    {"ACcbColor", "БЕЛЫЙ"},
    {"cbPol", "ЖЕНСКИЙ"},
    {"mmSostav", "Хлопок 100%"},
    {"acCbSizeType", "РОССИЯ"},
    {"ACcbSize", "44"},
    {"ACcbBrand", "Ромашка"},
    {"mmNK", "Трусы женские Ромашка, цвет белый, размер 44, артикул A-1"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"cbStandart", "ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""},
    {"cbNotMandat", "0"},
    {"cbNoSert", "0"},
};

// Lays a case's own values over the unit card and gives back the feed as text. The moderation
// value goes into the feed as the "moderation" field, which is 1 in the expected texts.
std::string Lp3vEditorFeed(const Lp3vValues &own, int moderation = 1)
{
    return ClothingEditorFeed(Lp3vDescriptor(), kLp3vUnitCard, own, moderation);
}

} // namespace

// These are macros because neighbouring string literals join into one, which named constants
// wouldn't do. The head opens the array and the card, the attributes open "good_attrs", and the
// regulation closes all of them with "}]}]". They have to stand in that order, and whatever is put
// between them has to end in a comma.
#define LP3V_UNIT_HEAD                                                                                                 \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"6107110000","brand":"Ромашка","categories":[214943],)"  \
    R"("good_name":"Трусы женские Ромашка, цвет белый, размер 44, артикул A-1",)"
// The editor's order is kind, article, colour, gender, composition, size, code. The own kind goes
// directly after the kind, so the case that needs it writes the whole sequence out instead of
// using this macro.
#define LP3V_UNIT_ATTRS                                                                                                    \
    R"("good_attrs":[{"attr_id":12,"attr_value":"ТРУСЫ"},)"                                                           \
    R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"БЕЛЫЙ"},)" \
    R"({"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},{"attr_id":2483,"attr_value":"Хлопок 100%"},)"                \
    R"({"attr_id":35,"attr_value":"44","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6107110000"},)"
#define LP3V_REGULATION                                                                                                \
    R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"

// One card from the editor: the kind first, the regulation last, the optional box gating nothing.
TEST(Lp3vFeed, EditorCards)
{
    // Dates are turned round and joined to the permit's number: "ЕАЭС N RU" with "01.02.2025" goes
    // as "ЕАЭС N RU:::2025-02-01". With "cbNoSert" set, the refusal is sent trimmed with "ДА", and
    // the RU.77 and declaration entries of the same case are dropped. A card with an id goes
    // without "gtin", "tnved", "brand" and "categories", but keeps the code attribute 13933.
    const struct {
        const char *name;
        Lp3vValues own;
        std::string feed;
    } cases[] = {
        {"unit card", {}, LP3V_UNIT_HEAD LP3V_UNIT_ATTRS R"({"attr_id":2630,"attr_value":"RU"},)" LP3V_REGULATION},
        {"the own kind only for НЕТ В СПРАВОЧНИКЕ",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}},
         LP3V_UNIT_HEAD
         R"("good_attrs":[{"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"боди-трусы"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"БЕЛЫЙ"},)"
         R"({"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},{"attr_id":2483,"attr_value":"Хлопок 100%"},)"
         R"({"attr_id":35,"attr_value":"44","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6107110000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},)" LP3V_REGULATION},
        {"a country typed without its codes is left out, the regulation empty still goes last",
         {{"ACcbCountry", "КИТАЙ"}, {"cbStandart", ""}},
         LP3V_UNIT_HEAD LP3V_UNIT_ATTRS R"({"attr_id":13836,"attr_value":""}]}])"},
        {"the refusal stands for the permits, the optional box clear",
         {{"cbNoSert", "1"},
          {"edOtkP", " Отказное письмо № 5 "},
          {"edSGR", "RU.77"},
          {"edDS", "ЕАЭС N RU"},
          {"tDS", "01.02.2025"},
          {"edProduser", "ООО Ромашка"},
          {"edRost", "165-170"},
          {"cbAge", "ВЗРОСЛЫЙ"}},
         LP3V_UNIT_HEAD LP3V_UNIT_ATTRS
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":23300,"attr_value":"Отказное письмо № 5","attr_value_type":"ДА"},)"
         R"({"attr_id":2503,"attr_value":"ООО Ромашка"},{"attr_id":14024,"attr_value":"165-170"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},)" LP3V_REGULATION},
        {"the permits with their dates",
         {{"edSGR", "RU.77"},
          {"edDS", "ЕАЭС N RU"},
          {"tDS", "01.02.2025"},
          {"edSS", "РОСС RU"},
          {"tSS", "03.04.2025"},
          {"edImporter", "ООО Импорт"},
          {"edKodProd", "K-7"}},
         LP3V_UNIT_HEAD LP3V_UNIT_ATTRS
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":23765,"attr_value":"RU.77"},)"
         R"({"attr_id":23557,"attr_value":"ЕАЭС N RU:::2025-02-01"},{"attr_id":23561,"attr_value":"РОСС RU:::2025-04-03"},)"
         R"({"attr_id":2482,"attr_value":"ООО Импорт"},{"attr_id":13797,"attr_value":"K-7"},)" LP3V_REGULATION},
        {"a technical card",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"6107110000","brand":"Ромашка","categories":[214943],)"
         R"("good_name":"Трусы женские Ромашка, цвет белый, размер 44, артикул A-1",)" LP3V_UNIT_ATTRS
         R"({"attr_id":2630,"attr_value":"RU"},)" LP3V_REGULATION},
        {"an existing card goes by its id",
         {{"edGoodId", "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Трусы женские Ромашка, цвет белый, размер 44, артикул A-1",)" LP3V_UNIT_ATTRS
         R"({"attr_id":2630,"attr_value":"RU"},)" LP3V_REGULATION},
        {"an unknown category sends none",
         {{"cbKategoriya", "Майки"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6107110000","brand":"Ромашка",)"
         R"("good_name":"Трусы женские Ромашка, цвет белый, размер 44, артикул A-1",)" LP3V_UNIT_ATTRS
         R"({"attr_id":2630,"attr_value":"RU"},)" LP3V_REGULATION},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text and not as parsed JSON, so the order of the keys and attributes and the
        // absence of spaces are checked too.
        EXPECT_EQ(Lp3vEditorFeed(c.own), c.feed);
    }
}

// Characters special to JSON or outside the code page reach the catalogue as typed.
TEST(Lp3vFeed, OwnWordsParseBack)
{
    const char *texts[] = {"Трусы \"Ромашка\"", "C:\\back\\slash", "tab\there", "two\r\nlines", "emoji 😀 ü €"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        // One text goes into four boxes at once, two that become fields of the card and two that
        // become attributes, so both ways into the feed are tried with the same characters.
        const Lp3vValues own{{"mmNK", text}, {"ACcbBrand", text}, {"mmSostav", text}, {"edArtikul", text}};
        const nlohmann::json item = nlohmann::json::parse(Lp3vEditorFeed(own)).at(0);
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), std::string(text));
        EXPECT_EQ(item.at("brand"), std::string(text));
        // Position 1 of the attributes is the article and 4 the composition, after the kind at 0,
        // the colour at 2 and the gender at 3. The positions hold because the unit card's listed
        // kind adds no own-kind attribute; with one they would move by one.
        EXPECT_EQ(item.at("good_attrs").at(1).at("attr_value"), trimmed);
        EXPECT_EQ(item.at("good_attrs").at(4).at("attr_value"), trimmed);
    }
}

namespace {

using Lp3vCells = ClothingFeedCells;

// Keys are column positions, values the cell texts. Columns 13 and 18 to 30 aren't set here, so
// the own kind, the refusal, the optional columns and the card's id come into play only where a
// case sets them. The country is already the two-letter code, unlike the editor's "643: РОССИЯ
// (RU|RUS)".
const Lp3vCells kLp3vUnitRow{
    {0, "6107"},
    {1, "Трусы женские, цвет белый, размер 44, артикул A-1"},
    {2, "Ромашка"},
    {3, "Артикул"},
    {4, "A-1"},
    {5, "ТРУСЫ"},
    {6, "БЕЛЫЙ"},
    {7, "ЖЕНСКИЙ"},
    {8, "РОССИЯ"},
    {9, "44"},
    {10, "Хлопок 100%"},
    {11, "6107110000"},
    {12, "ТР ТС 017/2011"},
    {14, "4600000000107"},
    {15, "Единица товара"},
    {16, "RU"},
    {17, "Майки, трусы, комбинации, пижамы, халаты и аналогичные товары"},
};

// Makes one data row for each map, the unit row with that map's cells replaced; an empty map gives
// the plain unit row. Data rows begin at 1, so the first one is read back as Cells(column, 1).
StringTable Lp3vTable(const std::vector<Lp3vCells> &rows)
{
    return ClothingFeedTable(Lp3vDescriptor(), kLp3vUnitRow, rows);
}

// Takes the table by reference that isn't const, because building the feed also writes into it: an
// empty size type comes back as "---".
std::string Lp3vTableFeed(StringTable &table)
{
    return ClothingTableFeed(Lp3vDescriptor(), table);
}

} // namespace

// Unlike the editor's head, this one leaves out the opening bracket, and the cases put "[" before
// it. The case of an existing card can't use it, since its card begins with "good_id", and writes
// its own opening.
#define LP3V_ROW_HEAD                                                                                                  \
    R"({"gtin":"4600000000107","moderation":1,"tnved":"6107110000","brand":"Ромашка","categories":[214943],)"   \
    R"("good_name":"Трусы женские, цвет белый, размер 44, артикул A-1",)"
// The article stands before the kind here, the reverse of the editor's order. The size attribute
// is left between this macro and the tail, because its type is what one of the cases changes.
#define LP3V_ROW_ATTRS                                                                                                 \
    R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"                        \
    R"({"attr_id":12,"attr_value":"ТРУСЫ"},{"attr_id":36,"attr_value":"БЕЛЫЙ"},{"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},)"
#define LP3V_ROW_TAIL R"({"attr_id":2483,"attr_value":"Хлопок 100%"},{"attr_id":2630,"attr_value":"RU"},)"

// The table's rows: the article first, the regulation last; "---" written back for an empty size type.
TEST(Lp3vFeed, TableRows)
{
    // Cells map to attributes by column: 18 gives 23300 with "ДА", 24 to 28 give 2503, 2482,
    // 13797, 14024 and 557. An id in column 29 turns the row into an existing card, and then
    // attribute 13933 is left out as well, which the editor's feed keeps in the same situation.
    const struct {
        const char *name;
        Lp3vCells own;
        std::string feed;
    } cases[] = {
        {"unit row, the article first and the regulation last",
         {},
         "[" LP3V_ROW_HEAD LP3V_ROW_ATTRS
         R"({"attr_id":35,"attr_value":"44","attr_value_type":"РОССИЯ"},)" LP3V_ROW_TAIL
         R"({"attr_id":13933,"attr_value":"6107110000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])"},
        {"an empty size type goes as ---",
         {{8, ""}},
         "[" LP3V_ROW_HEAD LP3V_ROW_ATTRS R"({"attr_id":35,"attr_value":"44","attr_value_type":"---"},)" LP3V_ROW_TAIL
         R"({"attr_id":13933,"attr_value":"6107110000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])"},
        {"the own kind only for НЕТ В СПРАВОЧНИКЕ",
         {{5, "НЕТ В СПРАВОЧНИКЕ"}, {13, "Боди-трусы"}},
         "[" LP3V_ROW_HEAD R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"Боди-трусы"},)"
         R"({"attr_id":36,"attr_value":"БЕЛЫЙ"},{"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},)"
         R"({"attr_id":35,"attr_value":"44","attr_value_type":"РОССИЯ"},)" LP3V_ROW_TAIL
         R"({"attr_id":13933,"attr_value":"6107110000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])"},
        {"another kind leaves the own kind out",
         {{13, "Боди-трусы"}},
         "[" LP3V_ROW_HEAD LP3V_ROW_ATTRS
         R"({"attr_id":35,"attr_value":"44","attr_value_type":"РОССИЯ"},)" LP3V_ROW_TAIL
         R"({"attr_id":13933,"attr_value":"6107110000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])"},
        {"the refusal and the optional columns",
         {{18, "Письмо 5"}, {24, "ООО Ромашка"}, {25, "ООО Импорт"}, {26, "K-7"}, {27, "165-170"}, {28, "ВЗРОСЛЫЙ"}},
         "[" LP3V_ROW_HEAD LP3V_ROW_ATTRS
         R"({"attr_id":35,"attr_value":"44","attr_value_type":"РОССИЯ"},)" LP3V_ROW_TAIL
         R"({"attr_id":23300,"attr_value":"Письмо 5","attr_value_type":"ДА"},{"attr_id":13933,"attr_value":"6107110000"},)"
         R"({"attr_id":2503,"attr_value":"ООО Ромашка"},{"attr_id":2482,"attr_value":"ООО Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-7"},{"attr_id":14024,"attr_value":"165-170"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])"},
        {"an existing card has no code attribute",
         {{29, "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Трусы женские, цвет белый, размер 44, артикул A-1",)" LP3V_ROW_ATTRS
         R"({"attr_id":35,"attr_value":"44","attr_value_type":"РОССИЯ"},)" LP3V_ROW_TAIL
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StringTable table = Lp3vTable({c.own});
        EXPECT_EQ(Lp3vTableFeed(table), c.feed);
    }
    // A fresh table, because the loop's tables end with their cases. The feed's text isn't needed
    // this time, just the cell it leaves behind.
    StringTable table = Lp3vTable({{{8, ""}}});
    Lp3vTableFeed(table);
    EXPECT_EQ(table.Cells(8, 1), U("---")) << "the table shows what went";
}

// The table's own words reach the catalogue as they stand, trimmed: quotes, tabs and
// characters outside the code page parse back.
TEST(Lp3vFeed, TableWordsParseBack)
{
    // The last text has spaces at both ends, so the trimming is tried along with a semicolon and a
    // percent sign.
    const std::vector<const char *> texts = {"Трусы \"Ромашка\"", "tab\there", "emoji 😀 ü €", " Лён; 50% "};
    ExpectClothingTableWordsParseBack(Lp3vDescriptor(), kLp3vUnitRow, texts);
}

// The table's check: kinds, colours and genders upper-cased, an own kind required for НЕТ В СПРАВОЧНИКЕ.
TEST(Lp3vFeed, TableCheck)
{
    // A case is a title, the cells to replace and the message expected, with an empty message for
    // a table that passes. The kind " нет в справочнике " is typed in small letters with spaces
    // round it and still demands an own kind, so the comparison works on the cleaned-up value.
    const std::vector<ClothingTableProblem> cases = {
        {"a unit row passes", {}, ""},
        {"a technical card passes", {{15, "Техническая карточка"}}, ""},
        {"a set row is no card of the table", {{15, "Набор"}}, "Не для всех товаров в таблице заполнен признак"},
        {"a code of nine digits", {{11, "610711000"}}, "*"},
        {"НЕТ В СПРАВОЧНИКЕ without its own kind",
         {{5, " нет в справочнике "}},
         "В таблице не указан собственный вид товара для значения НЕТ В СПРАВОЧНИКЕ\r\nИсправьте таблицу"},
        {"НЕТ В СПРАВОЧНИКЕ with its own kind", {{5, "НЕТ В СПРАВОЧНИКЕ"}, {13, "Боди"}}, ""},
    };
    ExpectClothingTableProblems(Lp3vDescriptor(), kLp3vUnitRow, cases);
    // The check corrects the table in place while it passes it. The line break in the kind becomes
    // a space and the outer spaces go, giving "ТРУСЫ СЛИПЫ". In the composition the backslash
    // becomes a slash, but the letters keep their case. An empty optional is the passing result.
    StringTable table = Lp3vTable({{{5, " трусы\nслипы "}, {6, "белый"}, {7, "женский "}, {10, "Хлопок\\лён"}}});
    ASSERT_FALSE(nk::CheckTableRows(Lp3vDescriptor(), table).has_value());
    EXPECT_EQ(table.Cells(5, 1), U("ТРУСЫ СЛИПЫ"));
    EXPECT_EQ(table.Cells(6, 1), U("БЕЛЫЙ"));
    EXPECT_EQ(table.Cells(7, 1), U("ЖЕНСКИЙ"));
    EXPECT_EQ(table.Cells(10, 1), U("Хлопок/лён"));
}

// The colour question: colours the colour box doesn't complete, each once and sorted; an empty
// colour is none, and the box's own additions ("КРЕМОВЫЙ") pass where its drop-down's
// "НАТУРАЛЬНЫЙ" doesn't.
TEST(Lp3vFeed, ColourQuestion)
{
    // Of the six rows, "КРЕМОВЫЙ" and the empty colour drop out, and "ЯНТАРНЫЙ" counts once
    // although its second row has a trailing space. Three colours remain, sorted instead of in row
    // order.
    StringTable table = Lp3vTable(
        {{{6, "ЯНТАРНЫЙ"}}, {{6, "КРЕМОВЫЙ"}}, {{6, ""}}, {{6, "ЯНТАРНЫЙ "}}, {{6, "НАТУРАЛЬНЫЙ"}}, {{6, "АЛЫЙ"}}});
    EXPECT_EQ(nk::UnlistedColours(Lp3vDescriptor(), table), QStringList({U("АЛЫЙ"), U("НАТУРАЛЬНЫЙ"), U("ЯНТАРНЫЙ")}));
    const QStringList questions = nk::TableQuestions(Lp3vDescriptor(), table);
    // The colours share one question, each on a line of its own followed by two spaces, so the
    // user is asked once and not per colour.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first(), U("Цвета отсутствуют в списке допустимых \r\nАЛЫЙ  \r\nНАТУРАЛЬНЫЙ  \r\nЯНТАРНЫЙ  \r\n"
                                   "Вы уверены, что хотите их оставить?"));
    StringTable listed = Lp3vTable({{{6, "БЕЛЫЙ"}}, {{6, ""}}});
    EXPECT_TRUE(nk::TableQuestions(Lp3vDescriptor(), listed).isEmpty());
}

// --- Sets -------------------------------------------------------------------------------

// A set goes with the clothing's id, 23768 = 1, and the sum of its quantities.
TEST(Lp3vSets, FeedOfOneSet)
{
    const QStringList titles = Lp3vDescriptor().setColumns;
    // One header row and two data rows. The second data row fills only the member's GTIN and its
    // quantity, columns 5 and 6; its empty first columns make it a further member of the set above
    // and not a new set.
    StringTable table(int(titles.size()), 3);
    table.SetRows(0, titles);
    table.SetRows(1, {U("4600000000114"), U("Набор \"Ромашка\""), U("Ромашка"), QStringLiteral("6107110000"),
                      U("Носки (2 шт.); Майка (1 шт.)"), QStringLiteral("4600000001000"), QStringLiteral("2")});
    table.SetCells(5, 2, QStringLiteral("4600000001017"));
    table.SetCells(6, 2, QStringLiteral("1"));
    const nlohmann::ordered_json feed = nk::BuildSetsFeed(Lp3vDescriptor(), table, 1);
    // Two data rows have to give a single card.
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed.at(0).at("good_name"), "Набор \"Ромашка\"");
    // The quantities 2 and 1 are sent as their sum, the text "3", while 23768 goes as a number.
    // The first literal has the delimiter x because its text contains a parenthesis directly
    // followed by a quote, in "(1 шт.)", which would end a plain raw string. The ordered JSON type
    // keeps the keys in the order they were added, so the dump can be compared as text.
    EXPECT_EQ(feed.at(0).at("good_attrs").dump(),
              R"x([{"attr_id":16271,"attr_value":"Носки (2 шт.); Майка (1 шт.)"},{"attr_id":23768,"attr_value":1},)x"
              R"({"attr_id":23821,"attr_value":"3"}])");
    EXPECT_EQ(Lp3vDescriptor().sets.sentText, U("Карточки наборов успешно отправлены на модерацию. Присвоен feed_id "));
}

// --- The national-system window's GTIN list ----------------------------------------------

TEST(Lp3vServices, GtinLinesOfTheGroupOnly)
{
    // Eight records, of which the 1st, 6th and 8th are to be taken. The others fail on one point
    // each: the 2nd is archived, the 3rd belongs to product group 17, and the 4th, 5th and 7th
    // have codes that aren't accepted for this form. The 5th shows that the first four digits
    // aren't enough, since 4203 is one of the groups and 4203100001 still stays out.
    const QString reply = U(R"({"results":[
        {"gtin":"04600000000107","name":"Трусы \"Ромашка\"","brand":"Ромашка","productKind":"ТРУСЫ","model":"A\"1",
         "color":"БЕЛЫЙ","size":"44","gender":"ЖЕНСКИЙ","structure":"Хлопок\n100%","tnVedCode10":"6107110000",
         "tnVedCode":"6107","country":"РОССИЯ","countryAlpha2":"RU","inn":"7707083893","goodStatus":"published",
         "productGroupId":"1"},
        {"gtin":"04600000000114","tnVedCode10":"6107110000","goodStatus":"archived","productGroupId":"1"},
        {"gtin":"04600000000121","tnVedCode10":"6107110000","goodStatus":"published","productGroupId":"17"},
        {"gtin":"04600000000138","tnVedCode10":"6110110000","goodStatus":"published","productGroupId":"1"},
        {"gtin":"04600000000145","tnVedCode10":"4203100001","goodStatus":"published","productGroupId":"1"},
        {"gtin":"04600000000152","tnVedCode10":"4203291000","goodStatus":"draft","productGroupId":"1","isSet":true},
        {"gtin":"04600000000169","tnVedCode10":"6211200000","goodStatus":"published","productGroupId":"1"},
        {"gtin":"04600000000176","tnVedCode10":"6112411000","goodStatus":"published","productGroupId":"1"}]})");
    QStringList rows, gtins;
    ASSERT_TRUE(Lp3vGtinRows(reply, false, rows, gtins));
    EXPECT_EQ(gtins, QStringList({U("04600000000107"), U("04600000000152"), U("04600000000176")}));
    ASSERT_EQ(rows.size(), 3);
    // A line is the record's number and GTIN without quotes, then the quoted fields. Quotes inside
    // a value become "&quot;" and the line break in the composition a space, so a value can't
    // break the line's own form. The status is given in Russian, and a record without "isSet"
    // counts as "Единица товара".
    EXPECT_EQ(rows.at(0), U(R"(1;04600000000107;"Трусы &quot;Ромашка&quot;";"Ромашка";"ТРУСЫ";"A&quot;1";"БЕЛЫЙ";"44";)"
                            R"("ЖЕНСКИЙ";"Хлопок 100%";"6107110000";"6107";"РОССИЯ";"RU";"7707083893";"Опубликована";)"
                            R"("Единица товара")"));
    EXPECT_TRUE(rows.at(1).startsWith(U("6;04600000000152;"))) << "skipped records keep their numbers";
    EXPECT_TRUE(rows.at(1).endsWith(U(R"("Черновик";"Набор")")));
    // Both lists are emptied so that the second comparison sees only what the next call delivers.
    // With true as the second argument the 6th record, a draft and a set, is left out, and two
    // GTINs remain.
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(Lp3vGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList({U("04600000000107"), U("04600000000176")}));
    // An empty reply, one without results, one with an empty list and a text that isn't JSON all
    // end in false, not in an exception.
    for (const char *none : {"", "{}", R"({"results":[]})", "not json"})
        EXPECT_FALSE(Lp3vGtinRows(U(none), false, rows, gtins)) << none;
}

// --- The order tool ("1") on a client's sheet --------------------------------------------

namespace {

// A client's sheet in its own layout: quantity, kind, gender, brand, article, colour, size
// type, size, composition, TN VED code, country.
StringTable Lp3vClientSheet(const std::vector<std::vector<const char *>> &rows)
{
    // The first argument is the number of columns, the second the rows including the header.
    // Sixteen columns are made and eleven titled; the run rebuilds the sheet into a wider layout,
    // as the tests then read column 16.
    StringTable table(16, int(rows.size()) + 1);
    table.SetRows(0, {U("Количество"), U("Вид изделия"), U("Целевой пол"), U("Бренд"), U("Артикул"), U("Цвет"),
                      U("Тип размера"), U("Размер"), U("Состав"), U("ТН ВЭД"), U("Страна")});
    // Cells go one row down, past the header. A row given with fewer texts than there are titles
    // leaves its last cells empty.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            table.SetCells(c, r + 1, U(rows[r][c]));
    return table;
}

// Gathers what RunOrderSheet needs besides the descriptor and the table: the allowed kinds, the
// countries, the regulation to fill in, the reference's nodes and the name flags. The nodes
// include the groups and the levels between, not just ten-digit codes, which is why a short code
// such as "6107" is a case of its own below.
nk::OrderSheetLists Lp3vSheetLists()
{
    nk::OrderSheetLists lists;
    lists.kinds = Lp3vDescriptor().orderSheet.allowedKinds;
    lists.countries = OksmCountryItems();
    lists.standard = lp3v::Regulations().value(1);
    // The reference's nodes as its tree shows them, without their levels.
    for (const QString &node : Lp3vDescriptor().services.tnvedTree())
        lists.tnvedNodes << node.trimmed();
    lists.flags = Lp3vStandardFlags();
    return lists;
}

} // namespace

// The allowed kinds: the nine category lists, the general one out, and seven underwear kinds out.
TEST(Lp3vOrderSheet, AllowedKinds)
{
    const QStringList kinds = Lp3vDescriptor().orderSheet.allowedKinds;
    // The nine category lists add up to 370 entries with their repeats, so 320 isn't their plain
    // sum and has to be counted anew when one of them changes.
    EXPECT_EQ(kinds.size(), 320);
    // QString's own comparison goes by character code and not by the alphabet, so a word beginning
    // with Ё sorts before one beginning with А.
    EXPECT_TRUE(std::is_sorted(kinds.cbegin(), kinds.cend()));
    for (const char *kind : {"БРИДЖИ", "НЕТ В СПРАВОЧНИКЕ", "ТРУСЫ", "ШАПКА"})
        EXPECT_TRUE(kinds.contains(U(kind))) << kind;
    // ТОП is in the underwear list only; ВОДОЛАЗКА also in the general one, which counts for nothing.
    for (const char *kind : {"ТОП", "ТОП-БРА", "ФУТБОЛКА-ПОЛО", "ВОДОЛАЗКА", "АБАЙЯ", "АНОРАК"})
        EXPECT_FALSE(kinds.contains(U(kind))) << kind;
}

// A client's order: rebuilt into the card layout, named, the countries coded, two rows of one
// name merged, the report files named.
TEST(Lp3vOrderSheet, ClientOrder)
{
    // The first two rows differ in letter case, in the brand ("нет" against empty) and in the
    // country, yet give the same name, and the name is what the merge goes by. The third row has
    // an unknown country, an unlisted colour and a kind that isn't allowed, one for each report
    // file.
    StringTable table = Lp3vClientSheet({
        {"10", "трусы", "ЖЕНСКИЙ", "нет", "A1", "белый", "РОССИЯ", "44", "Хлопок", "6107110000", "Китай"},
        {"5", "ТРУСЫ", "женский", "", "A1", "БЕЛЫЙ", "Россия", "44", "Хлопок", "6107110000", "Англия"},
        {"3", "ТОП", "МУЖСКОЙ", "Ромашка", "B2", "ПУРПУРНО-ЗЕЛЁНЫЙ", "", "M", "Шёлк", "6109100000", "НАРНИЯ"},
    });
    const nk::OrderSheetRun run = nk::RunOrderSheet(Lp3vDescriptor(), Lp3vSheetLists(), table);
    // The run counts as complete although it reports three values it couldn't place; those go into
    // files and don't stop it.
    EXPECT_TRUE(run.complete);
    QStringList messages;
    for (const nk::OrderSheetMessage &m : run.messages)
        messages << m.text;
    EXPECT_TRUE(messages.contains(U("Количество кодов в заказе: 18"))) << messages.join('|').toStdString();
    EXPECT_TRUE(
        messages.contains(U("Количество кодов в заказе клиента: 18\r\nКоличество кодов  после  обработки: 18")));
    // Joins a file's name and its lines into one text, so names, contents and the order of the
    // files are compared at once. "Англия" is in none of them, so it was recognised as a country
    // even though its row was merged away.
    QStringList files;
    for (const nk::OrderSheetFile &f : run.files)
        files << f.name + U(": ") + f.lines.join(U(","));
    EXPECT_EQ(files, QStringList({U("Страны не существуют.txt: НАРНИЯ"), U("Цвет не возможен.txt: ПУРПУРНО-ЗЕЛЁНЫЙ"),
                                  U("Вид изделия кривой.txt: ТОП")}));
    // The two rows of one product became one of 15, coded "CN" (the first row's country).
    ASSERT_EQ(table.RowCount(), 3);
    // 10 and 5 make 15, and with the third row's 3 the total stays 18, the figure both messages
    // give. "Без товарного знака" replaces the missing brand in its column, while the name just
    // leaves the brand out.
    EXPECT_EQ(table.Cells(0, 1), U("15"));
    EXPECT_EQ(table.Cells(1, 1), U("Трусы женские, цвет белый, размер 44, артикул A1"));
    EXPECT_EQ(table.Cells(2, 1), U("Без товарного знака"));
    EXPECT_EQ(table.Cells(11, 1), U("6107110000"));
    EXPECT_EQ(table.Cells(12, 1), lp3v::Regulations().value(1));
    EXPECT_EQ(table.Cells(15, 1), U("Техническая карточка"));
    EXPECT_EQ(table.Cells(16, 1), U("CN"));
    // No size type: the size stays out of the name; the country not found stays as written.
    EXPECT_EQ(table.Cells(1, 2), U("Топ мужской Ромашка, цвет пурпурно-зелёный, артикул B2"));
    EXPECT_EQ(table.Cells(8, 2), U("---"));
    EXPECT_EQ(table.Cells(16, 2), U("НАРНИЯ"));
    // The header is rewritten with the rebuilt layout. Column 0 holds the quantity here, not the
    // heading code that kLp3vUnitRow puts there, so the two tables aren't interchangeable cell by
    // cell.
    EXPECT_EQ(table.Cells(0, 0), U("Количество"));
    EXPECT_EQ(table.Cells(1, 0), U("Наименование товара"));
    EXPECT_EQ(table.Cells(14, 0), U("ГТИН"));
}

// A quantity that is no whole number stops the merge with the rows named; the table keeps its rows.
TEST(Lp3vOrderSheet, BadQuantityStopsTheMerge)
{
    // The second row's quantity has a decimal comma and can't be added. Otherwise the two rows are
    // identical and would have been merged into one.
    StringTable table = Lp3vClientSheet({
        {"10", "ТРУСЫ", "ЖЕНСКИЙ", "", "A1", "БЕЛЫЙ", "РОССИЯ", "44", "Хлопок", "6107110000", "США"},
        {"2,5", "ТРУСЫ", "ЖЕНСКИЙ", "", "A1", "БЕЛЫЙ", "РОССИЯ", "44", "Хлопок", "6107110000", "США"},
    });
    const nk::OrderSheetRun run = nk::RunOrderSheet(Lp3vDescriptor(), Lp3vSheetLists(), table);
    EXPECT_FALSE(run.complete);
    ASSERT_FALSE(run.messages.isEmpty());
    EXPECT_TRUE(run.messages.last().error);
    // Rows are numbered from 1 without the header, so "2,5" is reported as row 2, and the error is
    // the last message of the run.
    EXPECT_TRUE(run.messages.last().text.endsWith(U("Строки: 2"))) << run.messages.last().text.toStdString();
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cells(0, 1), U("10"));
    EXPECT_EQ(table.Cells(0, 2), U("2,5"));
    // The country is already "US" here: the steps before the merge have done their work on the
    // table and stay in it, even though the run didn't finish.
    EXPECT_EQ(table.Cells(16, 1), U("US"));
}

// A code of nine digits ends the check at its row; one the reference lacks gets "_НЕТ".
TEST(Lp3vOrderSheet, CodesOfTheReference)
{
    // The length is tested before the reference: "6107" is a node of the tree but fails as too
    // short, and its cell stays as typed. "6110110000" has ten digits and is marked
    // "6110110000_НЕТ", because 6110 isn't one of this form's groups.
    const struct {
        const char *code;
        const char *message;
        const char *cell;
    } cases[] = {
        {"610711000", "Не все строки содержат 10 знаков ТН ВЭД. Первая (1). Исправьте и попробуйте снова", "610711000"},
        {"6110110000",
         "Не все строки содержат допустимый ТН ВЭД. Первая (1). Сохраните таблицу и отправьте клиенту для "
         "редактирования",
         "6110110000_НЕТ"},
        // A prefix of a known code is no code of the reference.
        {"6107", "Не все строки содержат 10 знаков ТН ВЭД. Первая (1). Исправьте и попробуйте снова", "6107"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        StringTable table =
            Lp3vClientSheet({{"1", "ТРУСЫ", "ЖЕНСКИЙ", "", "A1", "БЕЛЫЙ", "РОССИЯ", "44", "Хлопок", c.code, ""}});
        const nk::OrderSheetRun run = nk::RunOrderSheet(Lp3vDescriptor(), Lp3vSheetLists(), table);
        EXPECT_FALSE(run.complete);
        ASSERT_FALSE(run.messages.isEmpty());
        EXPECT_EQ(run.messages.last().text, U(c.message));
        // The client's sheet had the code in column 9. Finding it in column 11 shows that the
        // rebuild into the card layout comes before the code check and is kept when the check
        // stops the run.
        EXPECT_EQ(table.Cells(11, 1), U(c.cell));
    }
}

} // namespace lp3v_data
