// The dietary-supplement group's dictionaries: its word lists, TN VED groups, codes and
// categories, the product types by category, the category ids, the product name, and the
// TN VED reference tree as the card form and the main window reach it.
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/core/group_services.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/bio/bio_reference.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/bio/core/bio_lists.h"
#include "catalogue/modal_after_request.h"
#include "core/oksm_countries.h"
#include "documents/core/documents_texts.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "platform/cp1251.h"
#include "support/program_fixture.h"
#include "support/test_text.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace bio_lists_test {

using namespace nk;

namespace {

// The caption works as a key: the main window's group box must show it, the card form is found by
// it, and the tree search takes it, so it has to match letter for letter.
const QString kBio = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
// Heading 1204 has a single code, kFlaxCode below, so a test that picks this pair knows the exact
// group, code and category to expect. Joined by CR LF, the two also make the hint that the main
// window's fields get.
const QString kFlax = QStringLiteral("1204: Семена льна, дробленые или недробленые");
const QString kFlaxCode = QStringLiteral("1204009000: Прочие семена льна, дробленые или недробленые");

// The codes of a group without their descriptions.
QStringList BioBareCodes(const QStringList &entries)
{
    QStringList codes;
    // Only the text before the first colon is kept, so a colon later in a description does no
    // harm: "1204009000: Прочие семена..." gives "1204009000". An entry without a colon would come
    // back whole.
    for (const QString &entry : entries)
        codes << entry.section(QLatin1Char(':'), 0, 0);
    return codes;
}

// Empty parts are skipped so that "" gives an empty list and not a list of one empty text. The
// rows for 1205, 120 and 0 below depend on that when they expect no codes.
QStringList BioSplit(const char *joined)
{
    return QString::fromUtf8(joined).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Each list as many entries as it must have, with entries quoted at both ends and in
// between (letters as written: "Ё", brackets, "/", "-").
TEST(BioListsData, CountsAndQuotedEntries)
{
    const struct {
        const char *name;
        QStringList list;
        int count;
        // Indexes count from 0, and where a last entry is quoted its index is the count less one
        // (68 of 69, 95 of 96, 79 of 80). A line lost or added in the middle therefore shows up as
        // a shifted entry too.
        std::vector<std::pair<int, const char *>> entries; // index, text
    } cases[] = {
        {"groups",
         bio::TnvedGroups(),
         22,
         {{0, "1204: Семена льна, дробленые или недробленые"},
          {15, "2106: Пищевые продукты, в другом месте не поименованные или не включенные"}}},
        {"package types",
         bio::PackageTypes(),
         69,
         {{0, "АМПУЛА"},
          {15, "ДВОЙНОЙ БЛИСТЕР/CLAMSHELL"},
          {32, "КУБОВЫЙ КОНТЕЙНЕР (IBC) ЖЁСТКИЙ"},
          {42, "ПАКЕТ ПРЯМОУГОЛЬНЫЙ"},
          {66, "БЕЗ УПАКОВКИ"},
          {68, "НЕТ В СПРАВОЧНИКЕ"}}},
        {"package materials",
         bio::PackageMaterials(),
         96,
         {{0, "БЕЗ УПАКОВКИ"},
          {22, "ДРЕВЕСНО-СТРУЖЕЧНАЯ ПЛИТА (ДСтП)"},
          {36, "ЛЁН"},
          {72, "ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)"},
          {95, "НЕ ПРИМЕНИМО"}}},
        {"first kinds", bio::ProductTypes(QStringLiteral("Семена льна")), 1, {{0, "СЕМЕНА ЛЬНА"}}},
        {"countries", bio::Countries(), kOksmCountryCount, {}},
        {"tree", bio::TnvedTree(), 80, {{0, "1204: Семена льна, дробленые или недробленые"}, {79, "\t3002908000: "}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list.size(), c.count);
        // The quoted text needs to be only the beginning of the entry, so a long description can
        // be cut short here, as in "\t3002908000: ". value() gives an empty text past the end, so
        // a list that is too short fails the check instead of reading out of range.
        for (const auto &[index, text] : c.entries)
            EXPECT_TRUE(c.list.value(index).startsWith(U(text))) << index << " " << c.list.value(index).toStdString();
        // A repeated entry would collapse in the set and make it smaller than the list. For the
        // tree this covers headings and codes together, since all 80 lines must differ.
        EXPECT_EQ(QSet<QString>(c.list.begin(), c.list.end()).size(), c.list.size()) << "an entry twice";
    }
    // The country row above quotes no positions. These three are looked up by content, and the
    // comparison after them settles the order of the whole list.
    const QStringList countries = bio::Countries();
    for (const char *country : {"643: РОССИЯ (RU|RUS)", "895: АБХАЗИЯ (AB|ABH)", "896: ЮЖНАЯ ОСЕТИЯ (OS|OST)"})
        EXPECT_TRUE(countries.contains(U(country))) << country;
    EXPECT_EQ(countries, OksmCountryItems());
}

// Every group's codes and categories as the table gives them, in its order; a number that
// is no group (or not four digits) offers nothing.
TEST(BioListsData, GroupsCodesAndCategories)
{
    // Shared by the rows of eight groups; as a raw literal it goes through U() in each of them.
    const char *const supplements = "Биологически активные добавки (БАД)";
    const struct {
        int group;
        // The codes stand in the order the dictionary must return them, because the comparison is
        // between whole lists. The long 2936 row is two adjoining literals, and the blank at the
        // end of the first keeps the two codes at the joint apart.
        const char *codes; // blank-separated
        QStringList categories;
    } cases[] = {
        {1204, "1204009000", {U("Семена льна")}},
        {1208, "1208900000", {U("Мука тонкого и грубого помола из семян или плодов масличных культур")}},
        {1210, "1210209000", {U("Чайная продукция (БАД)")}},
        {1212, "1212210000 1212999509", {U("Водные растительного происхождения (БАД)"), U(supplements)}},
        {1302, "1302199000 1302201000 1302209000", {U(supplements)}},
        {1504, "1504101000 1504201000 1504209000", {U("Рыбий жир (БАД)")}},
        {1515, "1515110000 1515199000 1515906900 1515908900", {U("Растительное масло (БАД)")}},
        {1516, "1516101000 1516109000", {U("Экстракты из мяса и морепродуктов (БАД)")}},
        {1517, "1517909900", {U("Маргарины, спреды и заменители (БАД)")}},
        {1602, "1602909909", {U(supplements)}},
        {1702, "1702305000 1702409000 1702609500 1702909500", {U("Сахара и сахарные сиропы (БАД)")}},
        {1704, "1704905500 1704907100 1704908200", {U("Кондитерские изделия (БАД)")}},
        {1806, "1806310000 1806321000 1806329000 1806907000 1806909000", {U("Кондитерские изделия (БАД)")}},
        {1904, "1904109000", {U("Снеки (БАД)")}},
        {2101, "2101129201", {U("Кофе (БАД)")}},
        {2106,
         "2106108000 2106905800 2106909300 2106909801 2106909803 2106909808",
         {U("Смешанная категория продовольственных товаров (БАД)")}},
        {2202, "2202991800", {U("Напитки безалкогольные (БАД)")}},
        {2922, "2922410000 2922420000 2922498500", {U(supplements)}},
        {2923, "2923200000 2923900009", {U(supplements)}},
        {2936,
         "2936210000 2936220001 2936220009 2936230000 2936240000 2936250000 2936260000 2936270000 2936280000 "
         "2936290001 2936290009 2936900001 2936900002 2936900009",
         {U(supplements)}},
        {3001, "3001201000 3001209000", {U(supplements)}},
        {3002, "3002490001 3002903000 3002908000", {U(supplements)}},
        // Not groups: a heading of the nomenclature outside the list, a prefix, none.
        {1205, "", {}},
        {120, "", {}},
        {0, "", {}},
    };
    // Collects the groups of this table in row order, to be held against the program's own group
    // list after the loop.
    QStringList groups;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const QStringList codes = bio::TnvedCodes(c.group);
        // Comparing whole lists catches a missing code, an extra one and a wrong order at once.
        EXPECT_EQ(BioBareCodes(codes), BioSplit(c.codes));
        for (const QString &code : codes) {
            // A position of 10 means ten characters of code and then a colon with a blank, the
            // shape that BioBareCodes and the quoted entries rely on.
            EXPECT_EQ(code.indexOf(QStringLiteral(": ")), 10) << code.toStdString();
            EXPECT_LE(code.size(), 255);
        }
        EXPECT_EQ(bio::TnvedCategories(c.group), c.categories);
        // The last three rows expect no categories and so stay out; what remains must be exactly
        // the offered groups.
        if (!c.categories.isEmpty())
            groups << QString::number(c.group);
    }
    QStringList listed;
    for (const QString &entry : bio::TnvedGroups())
        listed << entry.left(4);
    // Equality here also proves the table complete: a group added to the program without a row
    // above would make the lists differ.
    EXPECT_EQ(listed, groups) << "the group list in the table's order";
    EXPECT_EQ(bio::TnvedCodes(1204).value(0), kFlaxCode);
    // filter() matches anywhere in an entry, and value(0) takes the first hit, or an empty text if
    // there is none, which would fail the comparison.
    EXPECT_EQ(bio::TnvedCodes(2106).filter(QStringLiteral("2106909803")).value(0),
              U("2106909803: Смеси витаминов и минеральных веществ, предназначенных для сбалансированного "
                "дополнения к питанию"));
}

// The product types of each category, 261 in all; any other text, the same name in
// another letter case or a prefix of a category included, gives the single blank.
TEST(BioListsData, ProductTypesByCategory)
{
    // The last four rows are names that must not match: other letter case, the "(БАД)" missing, a
    // blank at the end, and nothing at all. Each of them expects a list of one entry, a single
    // blank, never an empty list.
    const struct {
        const char *category;
        int count;
        const char *first;
        const char *last;
    } cases[] = {
        {"Семена льна", 1, "СЕМЕНА ЛЬНА", "СЕМЕНА ЛЬНА"},
        {"Напитки безалкогольные (БАД)", 22, "КАКАО", "ЭСПРЕССО"},
        {"Биологически активные добавки (БАД)", 20, "L-КАРНИТИН", "ЭКСТРАКТ СЕКРЕТОВ"},
        {"Водные растительного происхождения (БАД)", 4, "ВАРЕНО-МОРОЖЕНЫЕ ВОДНЫЕ ВОДОРОСЛИ", "СВЕЖИЕ ВОДНЫЕ РАСТЕНИЯ"},
        {"Кондитерские изделия (БАД)", 74, "БЕЗЕ", "ШОКОЛАДНОЕ ИЗДЕЛИЕ"},
        {"Кофе (БАД)", 3, "КОФЕ ПОРОШКООБРАЗНЫЙ", "КОФЕ СУБЛИМИРОВАННЫЙ"},
        {"Маргарины, спреды и заменители (БАД)", 16, "МАРГАРИН ЖИДКИЙ",
         "ЗАМЕНИТЕЛЬ МАСЛА КАКАО НЕТЕМПЕРИРУЕМОГО ЛАУРИНОВОГО ТИПА"},
        {"Мука тонкого и грубого помола из семян или плодов масличных культур", 1, "МУКА ИЗ СОЕВЫХ БОБОВ",
         "МУКА ИЗ СОЕВЫХ БОБОВ"},
        {"Растительное масло (БАД)", 60, "МАСЛО АБРИКОСОВОЕ", "ХЛОПКОВЫЙ ПАЛЬМИТИН"},
        {"Рыбий жир (БАД)", 7, "ЖИР ПИЩЕВОЙ ИЗ ВОДНЫХ БЕСПОЗВОНОЧНЫХ", "ФРАКЦИИ"},
        {"Сахара и сахарные сиропы (БАД)", 9, "ГЛЮКОЗА", "ФРУКТОЗА"},
        {"Смешанная категория продовольственных товаров (БАД)", 18, "БЕЛКОВЫЙ КОНЦЕНТРАТ ДЛЯ ПРОИЗВОДСТВА",
         "ЭКСТРАКТ РАСТИТЕЛЬНЫХ БЕЛКОВ В ПОРОШКЕ"},
        {"Снеки (БАД)", 15, "БАТОНЧИК", "ШАРИКИ КУКУРУЗНЫЕ"},
        {"Чайная продукция (БАД)", 5, "ТРАВЯНОЙ ЧАЙ", "ЧАЙНЫЙ СБОР"},
        {"Экстракты из мяса и морепродуктов (БАД)", 6, "ЭКСТРАКТ ИЗ МЯСА", "СОК ИЗ ВОДНЫХ БЕСПОЗВОНОЧНЫХ"},
        {"семена льна", 1, " ", " "},
        {"Биологически активные добавки", 1, " ", " "},
        {"Кофе (БАД) ", 1, " ", " "},
        {"", 1, " ", " "},
    };
    int all = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const QStringList types = bio::ProductTypes(U(c.category));
        // This must stop the test, as first() and last() below may not be called on an empty list.
        ASSERT_EQ(types.size(), c.count);
        EXPECT_EQ(types.first(), U(c.first));
        EXPECT_EQ(types.last(), U(c.last));
        // The answer for an unknown category is one blank entry, which is no product type.
        // Counting the four such rows would make the sum 265 instead of 261.
        if (types.first() != QLatin1String(" "))
            all += c.count;
    }
    // The fifteen real rows add up as 1 + 22 + 20 + 4 + 74 + 3 + 16 + 1 + 60 + 7 + 9 + 18 + 15 + 5
    // + 6 = 261. A type counted on purpose in two categories counts twice.
    EXPECT_EQ(all, 261);
    // "КАКАО" is in two categories; each keeps it.
    EXPECT_TRUE(bio::ProductTypes(U("Кондитерские изделия (БАД)")).contains(U("КАКАО")));
}

// The category ids: exact names only; every category a group offers has one.
TEST(BioListsData, CategoryIds)
{
    // The rows with an empty id show that the lookup neither folds letter case nor trims: " Семена
    // льна" with its leading blank finds nothing.
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Семена льна", "239091"},
        {"Биологически активные добавки (БАД)", "31468"},
        {"Кондитерские изделия (БАД)", "30097"},
        {"Мука тонкого и грубого помола из семян или плодов масличных культур", "239094"},
        {"Чайная продукция (БАД)", "237772"},
        {"семена льна", ""},
        {"Биологически активные добавки", ""},
        {" Семена льна", ""},
        {"", ""},
    };
    // Qt treats a null text and an empty one as equal, so for an unknown name either result
    // passes.
    for (const auto &c : cases)
        EXPECT_EQ(bio::CategoryId(U(c.name)), U(c.id)) << c.name;
    // A set, because groups share categories. The 22 groups offer 23 entries, 1212 having two; the
    // supplements category occurs eight times and the confectionery one twice, which leaves 23 - 7
    // - 1 = 15.
    QSet<QString> categories;
    for (const QString &group : bio::TnvedGroups())
        for (const QString &category : bio::TnvedCategories(HeadingNumber(group)))
            categories << category;
    EXPECT_EQ(categories.size(), 15);
    for (const QString &category : categories)
        EXPECT_FALSE(bio::CategoryId(category).isEmpty()) << category.toStdString();
    // The form's feeds ask the descriptor.
    ASSERT_NE(BioDescriptor().categoryId, nullptr);
    // The descriptor holds a pointer to the lookup, which is called directly here, hence the null
    // check before it.
    EXPECT_EQ(BioDescriptor().categoryId(U("Семена льна")), QStringLiteral("239091"));
}

// The tree: 22 headings with their codes beneath; the headings are the group list's
// entries, eight of them cut at 255 characters; each code node is a code of its group,
// and the dictionary's codes the tree lacks are known ones.
TEST(BioListsData, TreeAgainstTheDictionary)
{
    // The tree is a flat list of lines in which a leading tab marks a code. A code belongs to the
    // nearest heading above it, so the order of the lines carries the structure.
    const QStringList tree = bio::TnvedTree();
    QStringList headings;
    QStringList leaves;
    QString heading;
    for (const QString &line : tree) {
        if (!line.startsWith(QLatin1Char('\t'))) {
            // Remembered for the code lines that follow, which do not name their heading
            // themselves. A code before any heading would be looked up under an empty one and
            // fail.
            heading = line;
            headings << line;
            EXPECT_EQ(line.indexOf(QStringLiteral(": ")), 4) << line.toStdString();
            continue;
        }
        // Takes off one tab only; a second one would mean a deeper level, which the next check
        // rules out.
        const QString node = line.mid(1);
        EXPECT_FALSE(node.startsWith(QLatin1Char('\t'))) << "one level below the headings";
        EXPECT_EQ(node.indexOf(QLatin1Char(':')), 10) << node.toStdString();
        // The whole line must equal the dictionary's entry, description included, and not just the
        // ten digits.
        EXPECT_TRUE(bio::TnvedCodes(HeadingNumber(heading)).contains(node)) << node.toStdString();
        leaves << node.left(10);
    }
    EXPECT_EQ(headings.size(), 22);
    EXPECT_EQ(leaves.size(), 58);
    // Text and order must both agree, so a heading that is cut in the tree has to be cut at the
    // same place in the group list.
    EXPECT_EQ(headings, bio::TnvedGroups());
    EXPECT_EQ(tree.value(1), QStringLiteral("\t") + kFlaxCode);
    EXPECT_TRUE(tree.contains(U("\t2936900002: Смеси витаминов, в том числе в любом растворителе")));

    QStringList cut;
    for (const QString &h : headings) {
        EXPECT_LE(h.size(), 255);
        // A length of exactly 255 is what counts as cut here; the check above ensures that nothing
        // is longer.
        if (h.size() == 255)
            cut << h.left(4);
    }
    EXPECT_EQ(cut, BioSplit("1212 1516 1517 1702 1904 2101 3001 3002"));

    // The opposite direction to the loop over the tree: there each node had to be in the
    // dictionary, here the dictionary's codes are looked for among the nodes. The dictionary has
    // 64 codes, the tree 58, so six must be left over.
    QStringList missing;
    for (const QString &group : headings)
        for (const QString &code : BioBareCodes(bio::TnvedCodes(HeadingNumber(group))))
            if (!leaves.contains(code))
                missing << code;
    EXPECT_EQ(missing, BioSplit("1212999509 1302201000 1302209000 1504201000 1516101000 2922498500"));
}

// What a group sets up in the form through the descriptor: its codes, its categories, the
// types of the selected category; the first kinds before any group.
TEST(BioListsData, WhatAGroupSetsUp)
{
    // The generic helpers below work on these rules, so this test shows that the descriptor passes
    // on the same data as the direct calls in the tests above.
    const HeadingRules &r = BioDescriptor().headings;
    const struct {
        int group;
        int codes;
        QStringList categories;
        // Only the first category is counted because it is the one selected at the start; for 1212
        // that gives the 4 water plants and not the 20 supplement types.
        int kinds; // of the first category
    } cases[] = {
        {1204, 1, {U("Семена льна")}, 1},
        {1212, 2, {U("Водные растительного происхождения (БАД)"), U("Биологически активные добавки (БАД)")}, 4},
        {1806, 5, {U("Кондитерские изделия (БАД)")}, 74},
        {2936, 14, {U("Биологически активные добавки (БАД)")}, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const HeadingSetup *setup = SetupOf(r, c.group);
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->categories, c.categories);
        EXPECT_EQ(setup->category, 0);
        // The types follow the selected category, not the heading. With 1212 a change of category
        // must therefore change the list while the heading stays.
        EXPECT_TRUE(setup->kindsByCategory);
        EXPECT_EQ(CodesOf(r, c.group, QString()), bio::TnvedCodes(c.group));
        EXPECT_EQ(CodesOf(r, c.group, QString()).size(), c.codes);
        EXPECT_EQ(KindsOfCategory(r, c.categories.first()), bio::ProductTypes(c.categories.first()));
        EXPECT_EQ(KindsOfCategory(r, c.categories.first()).size(), c.kinds);
    }
    // The second category of 1212, which the loop did not ask for under that group.
    EXPECT_EQ(KindsOfCategory(r, U("Биологически активные добавки (БАД)")).size(), 20);
    // A number that is no group gives null, so a caller has to test the result before using it.
    EXPECT_EQ(SetupOf(r, 1205), nullptr);
    EXPECT_EQ(SetupOf(r, 0), nullptr);
    EXPECT_EQ(KindsOf(r, r.firstKindList), QStringList{U("СЕМЕНА ЛЬНА")});
    ASSERT_NE(BioDescriptor().services.tnvedTree, nullptr);
    EXPECT_EQ(BioDescriptor().services.tnvedTree(), bio::TnvedTree());
}

// The product name: the prefix and the closing text come from the settings tab, each
// other piece switched by its box; a switched-on piece keeps its separator when empty.
TEST(BioListsName, PiecesByTheFlags)
{
    const CardDescriptor &d = BioDescriptor();
    // Translates a setting's key into the name of its control, since the flags are given by
    // control name. When the key is not found or its control name is empty, the key itself is
    // used.
    const auto flag = [&](const char *key) {
        const CardSettingKey *k = FindSettingKey(d, key);
        return QString::fromLatin1(k && *k->control ? k->control : key);
    };
    const QString type = flag("TipTovarNK"), brand = flag("BrandNK"), pack = flag("PackNK"), volume = flag("VolumeNK"),
                  form = flag("FormaNK");
    // The package is not among these, which is why "БАНКА" is given in the first rows and yet
    // missing from the expected names.
    const QSet<QString> usual = {type, brand, volume, form};
    const struct {
        const char *name;
        QSet<QString> flags;
        const char *prefix, *kind, *brand, *pack, *volume, *unit, *form, *finish;
        // The type, package, volume and form come after ", ", the brand after a single blank. With
        // everything empty the usual switches give "БАД" + ", " + nothing for the brand + ", " + "
        // мл" + ", ", that is "БАД, ,  мл, ". So an empty brand adds not even its blank, and
        // neither does "нет" or "без товарного знака" in any letter case.
        const char *expected;
    } cases[] = {
        {"the usual switches", usual, "Биологически активная добавка", "КОФЕ СУБЛИМИРОВАННЫЙ", "Лесная поляна", "БАНКА",
         "100", "г", "ПОРОШОК", "",
         "Биологически активная добавка, кофе сублимированный Лесная поляна, 100 г, порошок"},
        {"no prefix: the type leads", usual, "", "КОФЕ СУБЛИМИРОВАННЫЙ", "Лесная поляна", "БАНКА", "100", "г",
         "ПОРОШОК", "", "Кофе сублимированный Лесная поляна, 100 г, порошок"},
        {"blanks around the typed texts", usual, "  БАД ", " КОФЕ  ", " Лесная поляна ", "БАНКА", " 100 ", "г",
         " ПОРОШОК ", "  для взрослых ", "БАД, кофе Лесная поляна, 100 г, порошок, для взрослых"},
        {"the package switched on",
         {pack},
         "БАД",
         "КОФЕ",
         "",
         " ПАКЕТ ПРЯМОУГОЛЬНЫЙ ",
         "",
         "мг",
         "",
         "",
         "БАД, пакет прямоугольный"},
        {"every switch cleared", {}, "", "КОФЕ", "Лесная поляна", "БАНКА", "100", "г", "ПОРОШОК", "", ""},
        {"only the closing text", {}, "", "КОФЕ", "", "", "", "г", "", " в банке ", ", в банке"},
        {"no prefix, no type: the brand after a blank",
         {brand},
         "",
         "КОФЕ",
         "Лесная поляна",
         "",
         "",
         "г",
         "",
         "",
         " Лесная поляна"},
        {"empty pieces keep their separators", usual, "БАД", "", "", "", "", "мл", "", "", "БАД, ,  мл, "},
        {"the blank type of a category outside the lists", {type}, "БАД", " ", "", "", "", "г", "", "", "БАД, "},
        {"a brand that is none", {brand}, "БАД", "", " НеТ ", "", "", "г", "", "", "БАД"},
        {"the default brand", {brand}, "БАД", "", " без ТОВАРНОГО знака ", "", "", "г", "", "", "БАД"},
        {"a brand that begins like none", {brand}, "БАД", "", "Нет бренда", "", "", "г", "", "", "БАД Нет бренда"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NameInputs in;
        in.flags = c.flags;
        // The keys mix two sources: PrefixNK and EndNK are settings, the others are fields of the
        // form. Raw texts go in with their blanks and capitals, so trimming and lower case are the
        // builder's work.
        in.texts = {{"PrefixNK", U(c.prefix)}, {"cbTipTNVed", U(c.kind)}, {"ACcbBrand", U(c.brand)},
                    {"ACcbVid", U(c.pack)},    {"edVolume", U(c.volume)}, {"cbEi", U(c.unit)},
                    {"edFormVip", U(c.form)},  {"EndNK", U(c.finish)}};
        // An exact comparison, because blanks and commas at the ends are part of what is checked:
        // " Лесная поляна" begins with a blank, and ", в банке" with a comma.
        EXPECT_EQ(BuildName(d.name, in), U(c.expected));
    }
    EXPECT_EQ(NameSettings(d.name), QStringList({QStringLiteral("PrefixNK"), QStringLiteral("EndNK")}));
    // The order is checked too; it is the order in which the pieces stand in the name, with the
    // unit after its volume.
    EXPECT_EQ(NameFields(d.name), BioSplit("cbTipTNVed ACcbBrand ACcbVid edVolume cbEi edFormVip"));
    // The keys are the settings' own, with the prefix's default.
    const CardSettingKey *prefix = FindSettingKey(d, "PrefixNK");
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(prefix->defaultValue, U("Биологически активная добавка"));
    EXPECT_NE(FindSettingKey(d, "EndNK"), nullptr);
}

// The texts the Parts quote where these lists meet the editor: the prefix's default, the
// column of the supplement box; the two boxes' captions once the editor has them.
TEST(BioListsData, QuotedTexts)
{
    const CardDescriptor &d = BioDescriptor();
    const CardSettingKey *prefix = FindSettingKey(d, "PrefixNK");
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(prefix->defaultValue, U("Биологически активная добавка"));
    // Guards the index 9 in the next line; operator[] may not be used past the end.
    ASSERT_GT(d.columns.size(), 9);
    EXPECT_EQ(d.columns[9].title, U("Является БАД"));
    const struct {
        const char *control;
        const char *label;
    } boxes[] = {{"cbBad", "Является БАД"}, {"ckbVetis", "Подлежит ветеринарному контролю"}};
    // A box for which the descriptor lists no field is passed over, so the caption is compared
    // only where the field exists.
    for (const auto &b : boxes)
        for (const EditorField &f : d.fields)
            if (qstrcmp(f.control, b.control) == 0) {
                EXPECT_EQ(f.label, U(b.label)) << b.control;
            }
}

// The program as it starts: the dietary-supplement group chosen, a participant typed.
class BioListsWindow : public CardFormOpeningTest
{
protected:
    // The order matters: secrets and settings have to be arranged before Start(), and the main
    // window is taken from the global only after it. A failed ASSERT in here keeps the test body
    // from running, so the tests can use m without checking it.
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        UseMemoryOnlySecrets(true);
        WriteSettings(QString());
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        // Nothing in this fixture chooses the group, so the tests depend on the program starting
        // with this one selected.
        ASSERT_EQ(m->cbGrupp->currentText(), kBio);
        m->INN_CZ->setText(kInn);
    }

    // Both are looked up anew at each call and not stored, so a test gets the form and the
    // reference that exist at that moment. The second goes through the first, because the
    // reference belongs to the card form.
    static CardForm *BioForm() { return nk::CardFormOfCaption(kBio); }
    static DescriptionForm *BioReference() { return nk::DescriptionFormOf(BioForm()); }

    QList<QLineEdit *> MainFields() const
    {
        // One field for each page, in the same page order as the buttons of the first test. A
        // chosen code must reach all three, whichever page asked.
        return {m->tsIntroduse->edTnVED, m->tsRemark->edTnVedRemark, m->tsKorrekt->edTnVedKorr};
    }
};

// The main window's "?" of each page opens the group's reference; a heading changes
// nothing and leaves it open; a code goes into the page's three fields with the heading
// and the node on two lines in their hint, and the window closes.
TEST_F(BioListsWindow, MainWindowQuestionOpensTheTree)
{
    m->tsKorrekt->cbTnvedKor->click();
    // isHidden() asks about the button's own state. isVisible() would also be false merely because
    // its page is not the one on show.
    ASSERT_FALSE(m->tsKorrekt->sbSpravTNVed->isHidden());
    const QList<QToolButton *> buttons = {m->tsIntroduse->btnTNVED, m->tsRemark->sbTnVedRemafk,
                                          m->tsKorrekt->sbSpravTNVed};
    for (QToolButton *button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // A marker that is no code of the tree. Without it the second and third button would find
        // 1204009000 left by the one before and pass without having done anything.
        for (QLineEdit *edit : MainFields())
            edit->setText(QStringLiteral("1111111111"));
        // The first callback makes the click that opens the window, the second acts on the window
        // once it is up. The pointer returned lets the checks below look at the same window after
        // it has closed.
        DescriptionForm *shown =
            WithModalAfterRequest<DescriptionForm>([&] { button->click(); },
                                                   [&](DescriptionForm *r) {
                                                       EXPECT_EQ(r->TreeView1->topLevelItemCount(), 22);
                                                       // A heading other than the one used next, so that an
                                                       // unwanted effect could not be mistaken for the
                                                       // right result.
                                                       DoubleClick(r, QStringLiteral("1212"));
                                                       EXPECT_TRUE(r->isVisible());
                                                       for (QLineEdit *edit : MainFields())
                                                           EXPECT_EQ(edit->text(), QStringLiteral("1111111111"));
                                                       DoubleClick(r, QStringLiteral("1204009000"));
                                                       EXPECT_FALSE(r->isVisible());
                                                   });
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(qobject_cast<Tbio_OpisanieFRM *>(shown), nullptr);
        // The main window must not make a reference of its own: the window it opens is the very
        // object the card form holds.
        EXPECT_EQ(shown, BioReference());
        for (QLineEdit *edit : MainFields()) {
            EXPECT_EQ(edit->text(), QStringLiteral("1204009000")) << edit->objectName().toStdString();
            EXPECT_EQ(edit->toolTip(), kFlax + QStringLiteral("\r\n") + kFlaxCode);
        }
    }
}

// The reference as the window shows it: caption, explanatory text, the tree's levels.
TEST_F(BioListsWindow, ReferenceTextAndTree)
{
    DescriptionForm *r = BioReference();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Описание кодов товарной номенклатуры"));
    // The text is compared line by line, with the empty lines standing as empty strings, so the
    // spacing between the paragraphs is fixed as well.
    EXPECT_EQ(
        r->RichEdit1->toPlainText().split(QLatin1Char('\n')),
        QStringList({QString(), U("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ БИОЛОГИЧЕСКИ АКТИВНЫХ ДОБАВОК"),
                     QString(), QString(), U("ДЛЯ СПРАВКИ!!!"),
                     U("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)")}));
    // Must stop the test on failure, since topLevelItem(0) of an empty tree is null and is used
    // below.
    ASSERT_EQ(r->TreeView1->topLevelItemCount(), 22);
    int leaves = 0;
    // childCount() counts direct children only, so the sum is right for a tree of two levels: 22
    // headings and 58 codes, the 80 lines of the list.
    for (int i = 0; i < r->TreeView1->topLevelItemCount(); ++i)
        leaves += r->TreeView1->topLevelItem(i)->childCount();
    EXPECT_EQ(leaves, 58);
    EXPECT_EQ(r->TreeView1->topLevelItem(0)->text(0), kFlax);
    EXPECT_EQ(r->TreeView1->topLevelItem(0)->child(0)->text(0), kFlaxCode);
}

// The saved tree: 80 lines, 22 headings without a tab and 58 codes after one, CR LF, cp1251.
TEST_F(BioListsWindow, SavedTreeHasEightyLines)
{
    const QString path = QDir(TempProgramHome::Path()).filePath(QStringLiteral("bio.txt"));
    // Queued before the window opens, because the click on the save button asks for the file name
    // straight away and takes this answer.
    dialogs->QueueFile(path);
    ASSERT_NE(WithModalAfterRequest<DescriptionForm>(
                  [] { BioForm()->ShowDescriptionForm(); },
                  [](DescriptionForm *r) { QTest::mouseClick(r->SpeedButton2, Qt::LeftButton); }),
              nullptr);
    const auto saveDialog = std::find_if(dialogs->Log().begin(), dialogs->Log().end(),
                                         [](const ScriptedDialogs::Shown &s) { return s.kind == "save"; });
    // The iterator may be the end of the log if no save dialog came up, and must not be used then.
    ASSERT_NE(saveDialog, dialogs->Log().end());
    EXPECT_EQ(saveDialog->fileName, QStringLiteral("ТН ВЭД bio"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Opened without the Text flag, so the bytes arrive as written and the CR LF pairs can be
    // counted.
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    QStringList lines = FromCp1251(bytes).split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so split() leaves an empty part after it: 81 parts for 80 lines.
    // Were the final CR LF missing, this would drop a real line and the count below would fail.
    lines.removeLast();
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\t[^\\t]"))).size(), 58);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^[^\\t]"))).size(), 22);
    // Equality with the list in memory also shows that its letters survive the way to cp1251 and
    // back.
    EXPECT_EQ(lines, bio::TnvedTree());
}

// The pages' check looks the typed code up in the group's tree: a code of the tree passes,
// a code of the dictionary the tree lacks still brings the question.
TEST_F(BioListsWindow, IntroductionAsksOnlyAboutCodesOutsideTheTree)
{
    IntroductionPage *page = m->tsIntroduse;
    const int production = page->cbVvodVid->findText(QStringLiteral("Производство РФ"));
    ASSERT_GE(production, 0);
    page->cbVvodVid->setCurrentIndex(production);
    // setCurrentIndex() does not send activated, which Qt keeps for a choice by the user. It is
    // sent by hand so that whatever the page ties to that choice runs as well.
    emit page->cbVvodVid->activated(production);
    page->edSertSootv->setText(QStringLiteral("RU-1"));
    // Three codes of the tree, then four of the six that only the dictionary knows, then one that
    // belongs to no group. The dictionary's codes are asked about just like the foreign one.
    const struct {
        const char *code;
        bool asked;
    } cases[] = {
        {"1204009000", false}, {"2936900002", false}, {"3002908000", false}, {"1212999509", true},
        {"1516101000", true},  {"2922498500", true},  {"1302201000", true},  {"1205009000", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Clears the log of the row before; otherwise its question would still be counted in this
        // one.
        dialogs->Clear();
        dialogs->QueueAnswer(mrOk);
        page->edTnVED->setText(QString::fromLatin1(c.code));
        // The check passes in both cases: without a question for a code of the tree, and with OK
        // as the answer for the others.
        EXPECT_TRUE(page->CheckIntroductionPage());
        const QStringList expected =
            c.asked ? QStringList{documents::TnvedNotFoundQuestion(QString::fromLatin1(c.code))} : QStringList();
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), expected);
        EXPECT_EQ(nk::FindInGroupTree(kBio, QString::fromLatin1(c.code)), !c.asked);
    }
    // Node 0's own words are not searched; an empty text is found nowhere.
    EXPECT_FALSE(nk::FindInGroupTree(kBio, U("Семена льна")));
    // The search heeds letter case and looks inside the text. "семена льна" is found within
    // "Прочие семена льна...", while the capital form stands only in the first heading.
    EXPECT_TRUE(nk::FindInGroupTree(kBio, U("семена льна")));
    EXPECT_FALSE(nk::FindInGroupTree(kBio, QString()));
}

// The card form's "?" opens the same tree; a code goes into the form's group and code
// and into the main window; a heading changes nothing.
TEST_F(BioListsWindow, FormQuestionHandsTheCodeToTheFormAndTheMainWindow)
{
    // Emptied first, so that the code found in these fields at the end can only have come through
    // the form.
    for (QLineEdit *edit : MainFields())
        edit->clear();
    CardForm *shown = WithForm([&](CardForm *form) {
        auto *question = qobject_cast<QPushButton *>(form->FieldByName(QStringLiteral("SpeedButton3")));
        auto *groups = qobject_cast<QComboBox *>(form->FieldByName(QStringLiteral("cbTnved_G")));
        auto *codes = qobject_cast<QComboBox *>(form->FieldByName(QStringLiteral("edTNVED")));
        // An ASSERT inside the lambda leaves the lambda alone, and the test goes on after
        // WithForm(). A cast gives null for a missing field as well as for one of another type.
        ASSERT_NE(question, nullptr);
        ASSERT_NE(groups, nullptr);
        ASSERT_NE(codes, nullptr);
        EXPECT_EQ(question->toolTip(), U("Выбор из справочника ТН ВЭД ЕАЭС"));
        // Away from 1204 first, as the user would be.
        const int other = groups->findText(QStringLiteral("2936"), Qt::MatchStartsWith);
        ASSERT_GE(other, 0);
        groups->setCurrentIndex(other);
        // The signal stands for the user's choice, and the group's rules hang on it: only after it
        // does the code box hold the codes of 2936.
        emit groups->activated(other);
        ASSERT_TRUE(codes->currentText().startsWith(QStringLiteral("2936")));
        // Kept to show that the double click on the heading leaves the code alone, not just the
        // group.
        const QString codeBefore = codes->currentText();
        DescriptionForm *ref = WithModalAfterRequest<DescriptionForm>(
            [&] { QTest::mouseClick(question, Qt::LeftButton); },
            [&](DescriptionForm *r) {
                // 1204 differs from the current 2936, so a heading that did take effect would be
                // seen at once.
                DoubleClick(r, QStringLiteral("1204"));
                EXPECT_TRUE(r->isVisible());
                EXPECT_TRUE(groups->currentText().startsWith(QStringLiteral("2936")));
                EXPECT_EQ(codes->currentText(), codeBefore);
                DoubleClick(r, QStringLiteral("1204009000"));
                EXPECT_FALSE(r->isVisible());
            });
        ASSERT_EQ(ref, BioReference());
        EXPECT_EQ(groups->currentText(), kFlax);
        EXPECT_EQ(codes->currentText(), kFlaxCode);
        EXPECT_EQ(codes->toolTip(), kFlaxCode);
        auto *category = qobject_cast<QComboBox *>(form->FieldByRole(FieldRole::Category));
        ASSERT_NE(category, nullptr);
        // The code brings its group with it, and the group its category, though the user touched
        // neither.
        EXPECT_EQ(category->currentText(), U("Семена льна"));
    });
    ASSERT_NE(shown, nullptr);
    // A skip raised while the form was up does not end this function by itself, so the main
    // window's fields are not checked in that case.
    if (::testing::Test::IsSkipped())
        return;
    for (QLineEdit *edit : MainFields()) {
        EXPECT_EQ(edit->text(), QStringLiteral("1204009000")) << edit->objectName().toStdString();
        EXPECT_EQ(edit->toolTip(), kFlax + QStringLiteral("\r\n") + kFlaxCode);
    }
}

// A code handed over is chosen as the user chooses it, so the code's own rules run: the
// choice of its entry (a 1212 code's category follows it).
TEST_F(BioListsWindow, HandedCodeIsChosenAsTheUserChoosesIt)
{
    CardForm *shown = WithForm([&](CardForm *form) {
        auto *question = qobject_cast<QPushButton *>(form->FieldByName(QStringLiteral("SpeedButton3")));
        auto *codes = qobject_cast<QComboBox *>(form->FieldByName(QStringLiteral("edTNVED")));
        auto *category = qobject_cast<QComboBox *>(form->FieldByRole(FieldRole::Category));
        ASSERT_NE(question, nullptr);
        ASSERT_NE(codes, nullptr);
        ASSERT_NE(category, nullptr);
        // Set up before the click, as a spy records only what is sent after it was made.
        QSignalSpy chosen(codes, &QComboBox::activated);
        ASSERT_NE(WithModalAfterRequest<DescriptionForm>(
                      [&] { QTest::mouseClick(question, Qt::LeftButton); },
                      [&](DescriptionForm *r) { DoubleClick(r, QStringLiteral("1212210000")); }),
                  nullptr);
        // Exactly one signal: none would mean that the code's rules did not run, two that they ran
        // twice.
        ASSERT_EQ(chosen.size(), 1);
        const int entry = chosen.at(0).at(0).toInt();
        // 1212210000 is the first of the two codes of 1212, so its entry is 0.
        EXPECT_EQ(entry, 0);
        EXPECT_EQ(codes->itemText(entry), bio::TnvedCodes(1212).value(0));
        EXPECT_EQ(codes->currentIndex(), entry);
        EXPECT_EQ(category->currentText(), U("Водные растительного происхождения (БАД)"));
        // The chain ends here: the code sets the category, and the category sets the list of
        // product types, four for the water plants.
        EXPECT_EQ(form->KindList, bio::ProductTypes(category->currentText()));
    });
    ASSERT_NE(shown, nullptr);
}

// The first show starts on the first group, its code, category and product type.
TEST_F(BioListsWindow, FirstShowStartsOnTheFirstGroup)
{
    CardForm *shown = WithForm([&](CardForm *form) {
        auto *groups = qobject_cast<QComboBox *>(form->FieldByRole(FieldRole::TnvedGroup));
        ASSERT_NE(groups, nullptr);
        EXPECT_EQ(groups->currentIndex(), 0);
        // Ties the role to the control's name, so that tests which find the box by either one work
        // on the same widget.
        EXPECT_EQ(groups->objectName(), QLatin1String("cbTnved_G"));
        EXPECT_EQ(groups->currentText(), kFlax);
        EXPECT_EQ(ControlText(form->FieldByRole(FieldRole::Tnved10)), kFlaxCode);
        EXPECT_EQ(ControlText(form->FieldByRole(FieldRole::Category)), U("Семена льна"));
        EXPECT_EQ(form->KindList, QStringList{U("СЕМЕНА ЛЬНА")});
    });
    ASSERT_NE(shown, nullptr);
}

// The name through the form: the texts typed on the settings tab frame it at the next
// rebuild (a brand typed), without a save.
TEST_F(BioListsWindow, SettingsTextsFrameTheName)
{
    CardForm *shown = WithForm([&](CardForm *form) {
        auto *prefix = form->findChild<QLineEdit *>(QStringLiteral("edPrefiks"));
        auto *finish = form->findChild<QLineEdit *>(QStringLiteral("edFinish"));
        QWidget *brand = form->FieldByName(QStringLiteral("ACcbBrand"));
        QWidget *memo = form->FieldByRole(FieldRole::Name);
        ASSERT_TRUE(prefix && finish && brand && memo);
        EXPECT_EQ(prefix->text(), U("Биологически активная добавка"));
        // setText() alone is not expected to change the name. The new texts are read when the
        // brand typed below makes the form build it again.
        prefix->setText(U("  БАД «Поляна» "));
        finish->setText(U(" для взрослых "));
        TypeOver(brand, U("Лесная"));
        const QString name = ControlText(memo);
        EXPECT_TRUE(name.startsWith(U("БАД «Поляна»"))) << name.toStdString();
        EXPECT_TRUE(name.contains(U(" Лесная"))) << name.toStdString();
        // The blanks typed around both texts are gone, and the closing text has received its own
        // ", ".
        EXPECT_TRUE(name.endsWith(U(", для взрослых"))) << name.toStdString();

        prefix->clear();
        finish->setText(QStringLiteral("   "));
        // Another brand than before, so that the form sees a change and rebuilds the name with the
        // emptied texts.
        TypeOver(brand, U("Лесная поляна"));
        const QString bare = ControlText(memo);
        // Checks that nothing of the earlier texts stays behind, while the brand, which has its
        // own switch, is still there.
        EXPECT_FALSE(bare.startsWith(U("БАД"))) << bare.toStdString();
        EXPECT_FALSE(bare.contains(U("взрослых"))) << bare.toStdString();
        EXPECT_TRUE(bare.contains(U(" Лесная поляна"))) << bare.toStdString();
    });
    ASSERT_NE(shown, nullptr);
}

} // namespace bio_lists_test
