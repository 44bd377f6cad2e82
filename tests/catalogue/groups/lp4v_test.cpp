// The protective-clothing form's data without a window: its lists (groups, codes, categories,
// kinds, the tree), its names, its feeds byte for byte, its table check, its sets and the GTIN
// lines it makes of a product search.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/card_table_rules.h"
#include "catalogue/core/group_services.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/clothing_feed_fixture.h"
#include "catalogue/groups/lp4v/core/lp4v_descriptor.h"
#include "catalogue/groups/lp4v/core/lp4v_lists.h"
#include "catalogue/groups/lp4v/core/lp4v_parts.h"
#include "core/string_table.h"
#include "platform/ini_file.h"
#include "support/program_fixture.h"
#include "support/test_text.h"

#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lp4v_data {

namespace {

// The last entry of each kind list. A card of this kind has to bring its own kind text: the editor
// feed then adds attribute 23828, and the table check refuses a row that leaves that text empty.
const QString kLp4vNotListed = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");
// This and the next name are compared as whole strings, so their spelling has to match the names
// that CategoryIds below maps to 507001 and 507002.
const QString kLp4vClothing = QStringLiteral("Одежда индивидуальной защиты");
const QString kLp4vGloves = QStringLiteral("Предметы одежды индивидуальной защиты");

// The tree is a flat list that shows depth by leading tabs. "\t\t6203" gives 2, which is also the
// index where the node's text starts, so the caller can cut the text with mid(level).
int Lp4vTreeLevel(const QString &node)
{
    int level = 0;
    // The size is tested before the character is read, so an empty node, or one made of tabs
    // alone, ends the loop instead of reading past its end.
    while (level < node.size() && node.at(level) == QLatin1Char('\t'))
        ++level;
    return level;
}

} // namespace

// --- Lists ------------------------------------------------------------------------------

// Nine groups, the last two named by a text; each with its codes and categories, in order.
TEST(Lp4vLists, GroupsCodesAndCategories)
{
    const QStringList groups = lp4v::Headings();
    // An ASSERT leaves the test at once, so the fixed indexes below are not read from a list that
    // came out too short. The later size checks work the same way.
    ASSERT_EQ(groups.size(), 9);
    EXPECT_EQ(groups.at(0), U("6103: Мужская (трикотаж) одежда производственная и профессиональная"));
    EXPECT_EQ(groups.at(5), U("6307: Жилеты и пояса спасательные новые"));
    EXPECT_EQ(groups.at(7), U("Рукавицы, перчатки производственные и профессиональные в том числе огнестойкие"));
    EXPECT_EQ(groups.at(8), U("Пояса, ремни, портупеи и патронташи, и прочие принадлежности к одежде из "
                              "натуральной или композиционной кожи"));
    // The entry is the index into Headings(). The counts and the first and last codes pin each
    // list without spelling it out, and the categories are compared in order, since the form
    // offers them in that order.
    const struct {
        int entry;
        int codes;
        const char *first;
        const char *last;
        QStringList categories;
    } cases[] = {
        {0, 18, "6103101000", "6103490009", {kLp4vClothing}},
        {1, 28, "6104130000", "6104690009", {kLp4vClothing}},
        {2, 42, "6203110000", "6203499000", {kLp4vClothing}},
        {3, 52, "6204110000", "6204699000", {kLp4vClothing}},
        {4, 6, "6211321000", "6211431000", {kLp4vClothing, kLp4vGloves}},
        {5, 1, "6307200000", "6307200000", {U("Средства спасательные, страховочно-удерживающие")}},
        {6, 2, "6506101000", "6506108000", {U("Защитные головные уборы")}},
        {7, 17, "3926200000", "6216000000", {kLp4vGloves}},
        {8,
         2,
         "4203300000",
         "4203400000",
         {U("Аксессуары и принадлежности к одежде из кожи и специализированного назначения")}},
    };
    // The running sum guards this table itself: 18 + 28 + 42 + 52 + 6 + 1 + 2 + 17 + 2 = 168. A
    // row dropped from the cases would pass the loop but fail the total.
    int codes = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const QStringList list = lp4v::TnvedCodes(c.entry);
        // A wrong length ends the whole test, not just this case, because first() and last() must
        // not be called on an empty list.
        ASSERT_EQ(list.size(), c.codes);
        codes += int(list.size());
        EXPECT_EQ(list.first().left(10), U(c.first));
        EXPECT_EQ(list.last().left(10), U(c.last));
        // The layout of a list line is ten digits, then ": ", then the wording. The left(10) cuts
        // here and in the tree test depend on it.
        for (const QString &code : list)
            EXPECT_EQ(code.mid(10, 2), U(": ")) << code.toStdString();
        EXPECT_EQ(lp4v::GroupCategories(c.entry), c.categories);
    }
    EXPECT_EQ(codes, 168);
    // The examples of the code list's wording.
    EXPECT_TRUE(lp4v::TnvedCodes(5).contains(U("6307200000: Жилеты и пояса спасательные")));
    EXPECT_TRUE(lp4v::TnvedCodes(7).contains(U("6216000000: Перчатки, рукавицы и митенки")));
    EXPECT_TRUE(lp4v::TnvedCodes(6).contains(U("6506101000: Защитные головные уборы с подкладкой или без подкладки, "
                                               "с отделкой или без отделки, из пластмассы")));
    EXPECT_TRUE(lp4v::TnvedCodes(2).contains(
        U("6203221000: Комплекты мужские из хлопчатобумажной пряжи производственные и профессиональные")));
    // Out-of-range entries give empty lists rather than a failure: one below the first, one past
    // the last (8), and a heading number passed where an index belongs.
    for (int other : {-1, 9, 6103})
        EXPECT_TRUE(lp4v::TnvedCodes(other).isEmpty() && lp4v::GroupCategories(other).isEmpty()) << other;
}

// The group entry of a code, as loading a row and the reference find it.
TEST(Lp4vLists, GroupEntryOfCode)
{
    // Heading 4203 is shared between two groups, so its four digits do not settle the entry:
    // 4203210000 is a glove code (7), 4203300000 a belt code (8), and 4203100001 belongs to
    // neither. Heading 6116 belongs wholly to the gloves, so even the unlisted 6116999999 gives 7.
    const struct {
        const char *code;
        int entry;
    } cases[] = {
        {"6103101000", 0},
        {"6104130000", 1},
        {"6203110000", 2},
        {"6204699000", 3},
        {"6211321000", 4},
        {"6307200000", 5},
        {"6506101000", 6},
        {"6116102000", 7},
        {"6216000000", 7},
        {"3926200000", 7},
        {"4015120001", 7},
        {"4015120009", 7},
        {"4015190000", 7},
        {"4203210000", 7},
        {"4203291000", 7},
        {"4203299000", 7},
        {"4203300000", 8},
        {"4203400000", 8},
        // A code of none, a prefix of a listed one, a gloves heading's unlisted code.
        {"4203100001", -1},
        {"420330", -1},
        {"", -1},
        {"6116999999", 7},
        {"6110110000", -1},
    };
    // The descriptor's heading rules go in beside the visible headings because the last two
    // headings begin with words and hold no number that a code could be matched against.
    for (const auto &c : cases)
        EXPECT_EQ(nk::EntryOfCode(Lp4vDescriptor().headings, lp4v::Headings(), U(c.code)), c.entry) << c.code;
}

// Five kind lists, each ending with "НЕТ В СПРАВОЧНИКЕ"; every other category gets the clothing one.
TEST(Lp4vLists, KindsByCategory)
{
    // The last two rows are the fallback. An empty name and a cut-off name both get the clothing
    // list of 37 kinds, so the match is on the whole name and a miss is not an empty list.
    const struct {
        const char *category;
        int size;
        const char *first;
        const char *second;
    } cases[] = {
        {"Предметы одежды индивидуальной защиты", 10, "ВАРЕЖКА-ПРИХВАТКА", "ВАРЕЖКИ"},
        {"Защитные головные уборы", 7, "КОЗЫРЁК", "КАСКА"},
        {"Средства спасательные, страховочно-удерживающие", 7, "ЖИЛЕТ", "ПОЯС"},
        {"Аксессуары и принадлежности к одежде из кожи и специализированного назначения", 19, "ВОРОТНИК", "ГАЛСТУК"},
        {"Одежда индивидуальной защиты", 37, "БЕЗРУКАВКА", "БРЮКИ"},
        {"", 37, "БЕЗРУКАВКА", "БРЮКИ"},
        {"Защитные головные", 37, "БЕЗРУКАВКА", "БРЮКИ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const QStringList kinds = lp4v::KindsOfCategory(U(c.category));
        // The indexes 0 and 1 and last() below need a list that is not empty.
        ASSERT_EQ(kinds.size(), c.size);
        EXPECT_EQ(kinds.at(0), U(c.first));
        EXPECT_EQ(kinds.at(1), U(c.second));
        EXPECT_EQ(kinds.last(), kLp4vNotListed);
        // A set drops repeats, so equal sizes mean that no kind stands twice in the list.
        EXPECT_EQ(QSet<QString>(kinds.cbegin(), kinds.cend()).size(), kinds.size());
        // The form's kind box offers the same for every category a group offers, and for none.
        bool offered = !*c.category;
        // The list's contains() compares whole strings, so the cut name "Защитные головные" is
        // found in none of the nine groups and stays not offered, while the empty name was let
        // through before the loop.
        for (int entry = 0; entry < 9; ++entry)
            offered = offered || lp4v::GroupCategories(entry).contains(U(c.category));
        // The form's lookup is compared only for names its category box can hold. For the cut name
        // the test says nothing about what that lookup returns.
        if (offered) {
            EXPECT_EQ(nk::KindsForCategory(Lp4vDescriptor(), U(c.category)), kinds);
        }
    }
    // Index 5 of 7 is the last real kind before the closing entry, so this pins the far end of the
    // rescue list as the cases pin its start.
    EXPECT_EQ(lp4v::KindsOfCategory(U("Средства спасательные, страховочно-удерживающие")).at(5),
              U("ПРИВЯЗЬ УДЕРЖИВАЮЩАЯ"));
}

// The match is exact and depends on case: the lower-case name and the shortened one both give an
// empty id. The feed relies on that empty answer, since a card whose category has no id is sent
// without the "categories" key.
TEST(Lp4vLists, CategoryIds)
{
    // The glove name in the sixth row has an id outside the 5070xx run, although none of the
    // groups above offers that category. The id therefore cannot be worked out from a category's
    // place in the list.
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Одежда индивидуальной защиты", "507001"},
        {"Предметы одежды индивидуальной защиты", "507002"},
        {"Защитные головные уборы", "507003"},
        {"Средства спасательные, страховочно-удерживающие", "507004"},
        {"Аксессуары и принадлежности к одежде из кожи и специализированного назначения", "507005"},
        {"Перчатки, рукавицы, варежки, митенки", "30730"},
        {"Одежда индивидуальной", ""},
        {"одежда индивидуальной защиты", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lp4v::CategoryId(U(c.name)), U(c.id)) << c.name;
}

// Each list is pinned by its length and some of its entries, so an entry added or lost in the
// middle shows up even while both ends stay right.
TEST(Lp4vLists, SmallLists)
{
    const QStringList colours = lp4v::Colours();
    ASSERT_EQ(colours.size(), 77);
    EXPECT_EQ(colours.first(), U("АНТРАЦИТОВЫЙ"));
    EXPECT_EQ(colours.last(), U("ШОКОЛАДНЫЙ"));
    EXPECT_TRUE(colours.contains(U("КРЕМОВЫЙ")));
    // The table's colour check is given only the descriptor, so the descriptor must carry the same
    // list as the one the function returns. Otherwise a colour could be offered in one place and
    // reported as unlisted in another.
    EXPECT_EQ(Lp4vDescriptor().headings.colours, colours);

    const QStringList sizeTypes = lp4v::SizeTypes();
    ASSERT_EQ(sizeTypes.size(), 48);
    EXPECT_EQ(sizeTypes.first(), U("РОССИЯ"));
    // The dashes are a true entry of the list, not a gap. The table feed writes this same value
    // for a row whose size type is empty, so it has to stay a listed one.
    EXPECT_EQ(sizeTypes.at(12), U("---"));
    EXPECT_EQ(sizeTypes.last(), U("ДЛИНА-ШИРИНА"));

    const QStringList regulations = lp4v::Regulations();
    ASSERT_EQ(regulations.size(), 6);
    // The wording holds straight double quotes, which must be escaped once it goes into a JSON
    // feed.
    EXPECT_EQ(regulations.at(2), U("ТР ТС 019/2011 \"О безопасности средств индивидуальной защиты\""));
    EXPECT_EQ(regulations.at(5), U("Действие технических регламентов не распространяется"));

    const QStringList ages = lp4v::ConsumerAges();
    ASSERT_EQ(ages.size(), 9);
    // The empty first entry stands for no age. Cards without an age carry no attribute 557 in the
    // feeds below.
    EXPECT_TRUE(ages.first().isEmpty());
    const QStringList heights = lp4v::Heights();
    // The entries at 24 and at the end (26) pin the tail of the list as well as its length.
    ASSERT_EQ(heights.size(), 27);
    EXPECT_EQ(heights.first(), U("45-50"));
    EXPECT_EQ(heights.at(24), U("189-195"));
    EXPECT_EQ(heights.last(), U("203-208"));
    // The order matters beyond display: the name cases below pass the gender as an index into this
    // list, for example 1 for "МУЖСКОЙ" and 3 for the unisex entry.
    EXPECT_EQ(lp4v::Genders(),
              QStringList({U("ЖЕНСКИЙ"), U("МУЖСКОЙ"), U("БЕЗ УКАЗАНИЯ ПОЛА"), U("УНИВЕРСАЛЬНЫЙ (УНИСЕКС)")}));
    // The codes whose cards go without the personal-protection sign.
    EXPECT_EQ(lp4v::NoProtectionSignCodes(),
              QStringList({U("6307200000"), U("4203300000"), U("4203400000"), U("4015120001"), U("4015120009"),
                           U("6506101000"), U("6506108000")}));
}

// 259 nodes under twelve headings; every code of the groups is a node, none marked as not marked.
TEST(Lp4vLists, TreeOfTheGroups)
{
    // The tree is read through the descriptor's service, the way a caller that knows only the
    // descriptor gets it.
    const QStringList tree = Lp4vDescriptor().services.tnvedTree();
    ASSERT_EQ(tree.size(), 259);
    QStringList roots;
    QStringList codes;
    int longest = 0;
    // One pass gathers what the checks below need: the four-digit roots at level 0, the ten-digit
    // codes at whatever depth they stand, and the longest text, measured without its tabs.
    for (const QString &node : tree) {
        const int level = Lp4vTreeLevel(node);
        const QString text = node.mid(level);
        longest = std::max(longest, int(text.size()));
        EXPECT_FALSE(text.contains(U("НЕ МАРКИРУЕТСЯ")));
        if (level == 0)
            roots << text.left(4);
        // A first colon at index 10 means that exactly ten characters stand before it, which is a
        // full code. Nodes with a shorter number, or with no colon, are left out of the count.
        if (text.indexOf(QLatin1Char(':')) == 10)
            codes << text.left(10);
    }
    // The roots run in rising order of number, unlike the groups, which begin with 6103 and put
    // the glove codes near the end.
    EXPECT_EQ(roots, QStringList({U("3926"), U("4015"), U("4203"), U("6103"), U("6104"), U("6116"), U("6203"),
                                  U("6204"), U("6211"), U("6216"), U("6307"), U("6506")}));
    EXPECT_LE(longest, 214);
    // The 168 codes of the group lists and one more, which the last check of this test names.
    EXPECT_EQ(codes.size(), 169);
    // Only the ten digits are compared, so the wording in the tree may differ from the wording in
    // the group lists.
    for (int entry = 0; entry < 9; ++entry)
        for (const QString &code : lp4v::TnvedCodes(entry))
            EXPECT_TRUE(codes.contains(code.left(10))) << code.toStdString();
    // The reference has one 6211 code the group list lacks.
    EXPECT_TRUE(codes.contains(U("6211429000")));
}

// These are values that other code finds the form by, so a change here is a change of contract:
// the captions, the tag, the class names and, above all, the order of the columns.
TEST(Lp4vLists, Identity)
{
    const nk::CardDescriptor &d = Lp4vDescriptor();
    EXPECT_EQ(d.caption, U("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ"));
    EXPECT_EQ(d.productGroup, U("lp"));
    EXPECT_EQ(d.fileTag, U("lp4v"));
    EXPECT_EQ(d.formClass, U("TNC_lp4v_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tlp4v_OpisanieFRM"));
    EXPECT_EQ(d.windowCaption, U("Описание товаров (Национальный каталог)"));
    EXPECT_EQ(d.cardKinds, QStringList({U("Единица товара"), U("Набор"), U("Техническая карточка")}));
    // The length is settled first because at(c) in the loop below needs the column to exist.
    ASSERT_EQ(d.columns.size(), 31);
    // The index of a title is what the table rows are built on. Cell 11 holds the full code, 13
    // the own kind, 14 the GTIN, 15 the card's sign, 17 the category and 29 the catalogue id, so a
    // column moved here would shift the fields of the feeds.
    const QStringList titles = {U("Код ТНВЭД"),
                                U("Наименование товара"),
                                U("Товарный знак"),
                                U("Арт.Тип"),
                                U("Артикул"),
                                U("Вид изделия"),
                                U("Цвет"),
                                U("Целевой пол"),
                                U("Тип размера"),
                                U("Размер"),
                                U("Состав"),
                                U("ТН ВЭД 10"),
                                U("Регламент/Стандарт"),
                                U("Вид товара (при отсутствии)"),
                                U("ГТИН"),
                                U("Признак"),
                                U("Страна"),
                                U("Категория"),
                                U("Отказное письмо"),
                                U("Свидетельство о гос. регистрации"),
                                U("Декларация о соответствии"),
                                U("Дата ДС"),
                                U("Сертификат соответствия"),
                                U("Дата СС"),
                                U("Производитель"),
                                U("Импортер"),
                                U("Код товара"),
                                U("Рост"),
                                U("Возраст"),
                                U("Id в каталоге")};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(d.columns.at(c).title, titles.at(c)) << c;
    EXPECT_EQ(d.workbookColumns, 32);
    EXPECT_TRUE(d.workbookRefusesTemplate);
    EXPECT_EQ(d.catalogueGroupId, 1);
    // The sets check below tests both sides of this limit: 100 sets pass and 101 are refused.
    EXPECT_EQ(d.sets.maxSets, 100);
    EXPECT_EQ(QString::fromLatin1(d.cardSearchButton), U("sbSearchGTIN"));
}

// The form's own dates and the protection switch; the flags of the name as the first-layer form's.
TEST(Lp4vLists, SettingsKeys)
{
    // Each row ties a stored key to the control that shows it and to the value used by default.
    // "today" is a word and not a date, unlike the fixed start date. ControlNK reads the other way
    // round from what one might expect: 0 leaves the control of the protection sign on, as the
    // service test at the end shows.
    const struct {
        const char *key;
        const char *control;
        const char *standard;
    } cases[] = {
        {"dateStartGS4", "dtpStartGS", "01.02.2026"},
        {"dateStopGS4", "dtpStopGS", "today"},
        {"CountNK", "udKolGs", "25"},
        {"ControlNK", "cbKontrol", "0"},
        {"PolNK", "cbZPol", "1"},
        {"BrandNK", "cbBrand", "1"},
        {"ColorNK", "cbColor", "1"},
        {"SizeNK", "cbRazmer", "1"},
        {"RostNK", "cbRost", "0"},
        {"ArtikulNK", "cbArt", "1"},
        {"MaterialNK", "cbMaterial", "0"},
        {"CountryNK", "cbCountry", "0"},
    };
    const QList<nk::CardSettingKey> &keys = Lp4vDescriptor().settings;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The keys are looked up by name, so their order in the descriptor is free. qstrcmp
        // compares the characters, where == would compare two addresses.
        const auto it = std::find_if(keys.cbegin(), keys.cend(),
                                     [&](const nk::CardSettingKey &k) { return qstrcmp(k.key, c.key) == 0; });
        // The iterator is dereferenced below, which is not allowed at the end of the list.
        ASSERT_NE(it, keys.cend());
        EXPECT_STREQ(it->control, c.control);
        EXPECT_EQ(it->standardValue, U(c.standard));
    }
    // The dates are stored under names ending in 4. The plain names must be absent, or this form
    // would read and overwrite dates kept under them.
    for (const nk::CardSettingKey &k : keys)
        EXPECT_TRUE(qstrcmp(k.key, "dateStartGS") != 0 && qstrcmp(k.key, "dateStopGS") != 0) << k.key;
}

// The status filter keeps a card whose detailed status holds the chosen one among others.
TEST(Lp4vLists, StatusFilterByContains)
{
    // False means that the chosen status may be one part of the detailed status; true would ask
    // for the whole text to be equal.
    EXPECT_FALSE(Lp4vDescriptor().filterWholeStatus);
    // The size is given as columns, then rows: eight columns, the heading row and two cards. Cells
    // are addressed the same way, column first.
    StringTable list(8, 3);
    list.SetRows(0, {U("№"), U("GTIN"), U("Наименование"), U("Товарный знак"), U("Статус"), U("Детальный статус"),
                     U("Id"), U("Дата")});
    // The detailed status joins two statuses with a comma. Either of them alone has to find this
    // card, while the published card has neither.
    list.SetRows(1, {U("1"), U("4600000000107"), U("Костюм"), U("Щит"), U("Черновик"), U("Черновик, Требует изменений"),
                     U("11"), U("")});
    list.SetRows(
        2, {U("2"), U("4600000000114"), U("Каска"), U("Щит"), U("Опубликована"), U("Опубликована"), U("12"), U("")});
    for (const char *status : {"Черновик", "Требует изменений"}) {
        // The filtered table keeps its heading, so one match makes two rows and the card stands in
        // row 1. Column 1 is its GTIN.
        const StringTable shown = nk::FilterListedCards(list, list, U(status), Lp4vDescriptor().filterWholeStatus);
        ASSERT_EQ(shown.RowCount(), 2) << status;
        EXPECT_EQ(shown.Cells(1, 1), U("4600000000107")) << status;
    }
}

// --- Names ------------------------------------------------------------------------------

namespace {

using Lp4vNameCase = ClothingNameCase;

// The building itself is shared with the other clothing forms. This wrapper fixes the descriptor,
// so what the cases below test is how this form's settings drive the common rule.
QString Lp4vName(const Lp4vNameCase &c)
{
    return ClothingName(Lp4vDescriptor(), c);
}

} // namespace

// The name is joined in a fixed order: kind, gender, brand, colour, size, height, composition,
// article, country. The gender word agrees with the kind, as in "Костюм мужской", "Куртка мужская"
// and "Перчатки женские", and upper-case list values are turned into normal sentence case.
TEST(Lp4vName, BuiltFromTheFields)
{
    // The number is the index of the gender: 0 female, 1 male, 2 no gender word, 3 unisex. The
    // list after it switches on parts that are off by default, such as the height. A part that is
    // on keeps its label even without a value, hence "цвет , размер ", but an empty brand adds
    // nothing, and an empty kind empties the whole name.
    const Lp4vNameCase cases[] = {
        {"a suit",
         {{"ACcbVid", "КОСТЮМ ЗАЩИТНЫЙ"}, {"ACcbColor", "СИНИЙ"}, {"ACcbSize", "52"}, {"edArtikul", "З-1"}},
         1,
         {},
         "Костюм защитный мужской, цвет синий, размер 52, артикул З-1"},
        {"gloves take the plural ending",
         {{"ACcbVid", "ПЕРЧАТКИ"}, {"ACcbBrand", "Щит"}, {"ACcbColor", "ЧЕРНЫЙ"}, {"ACcbSize", "10"}},
         0,
         {},
         "Перчатки женские Щит, цвет черный, размер 10, артикул "},
        {"a jacket, the height and the composition",
         {{"ACcbVid", "КУРТКА"},
          {"ACcbColor", "ХАКИ"},
          {"ACcbSize", "L"},
          {"edRost", "171-176"},
          {"mmSostav", "Хлопок 100%"},
          {"cbArtikul", "Модель"},
          {"edArtikul", "K-2"}},
         1,
         {U("cbRost"), U("cbMaterial")},
         "Куртка мужская, цвет хаки, размер L, рост 171-176, состав: хлопок 100%, модель K-2"},
        {"a helmet unisex with the country",
         {{"ACcbVid", "КАСКА"}, {"ACcbCountry", "643: РОССИЯ (RU|RUS)"}},
         3,
         {U("cbCountry")},
         "Каска унисекс, цвет , размер , артикул , Россия"},
        {"an own kind",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", "бахилы"}},
         2,
         {},
         "Бахилы, цвет , размер , артикул "},
        {"a visor: ё is neuter", {{"ACcbVid", "КОЗЫРЁК"}}, 0, {}, "Козырёк женский, цвет , размер , артикул "},
        {"no kind, no name", {{"ACcbVid", ""}, {"ACcbColor", "БЕЛЫЙ"}}, 0, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lp4vName(c), U(c.expected));
    }
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

using Lp4vValues = ClothingFeedValues;

// The base card, keyed by the form's control names; a case states only what differs from it. The
// own kind is filled although a listed kind is chosen, so the feeds also prove that it stays out
// until it is asked for. The empty card id makes the card go by its GTIN.
const Lp4vValues kLp4vUnitCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "6203: Мужская одежда производственная и профессиональная"},
    {"edTNVED", "6203110000: Костюмы мужские"},
    {"cbKategoriya", "Одежда индивидуальной защиты"},
    {"ACcbVid", "КОСТЮМ"},
    {"ACcbVidMy", "спецкостюм"},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A-1"},
    {"ACcbColor", "СИНИЙ"},
    {"cbPol", "МУЖСКОЙ"},
    {"mmSostav", "Хлопок 100%"},
    {"acCbSizeType", "РОССИЯ"},
    {"ACcbSize", "52"},
    {"ACcbBrand", "Щит"},
    {"mmNK", "Костюм мужской Щит, цвет синий, размер 52, артикул A-1"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"cbStandart", "ТР ТС 019/2011"},
    {"cbNotMandat", "0"},
    {"cbNoSert", "0"},
};

// The values in own replace or add to those of the base card. The moderation argument ends up as
// "moderation" in the card's head, so the default of 1 matches the expected texts below.
std::string Lp4vEditorFeed(const Lp4vValues &own, int moderation = 1)
{
    return ClothingEditorFeed(Lp4vDescriptor(), kLp4vUnitCard, own, moderation);
}

} // namespace

// These pieces are macros and not constants because neighbouring string literals are joined while
// compiling, which lets a case put its raw strings and the common pieces together into one text.
#define LP4V_NAME R"("good_name":"Костюм мужской Щит, цвет синий, размер 52, артикул A-1",)"
// The order is part of the expectation: kind, article, colour, gender, composition, size. Two
// entries also carry a type, which is the word chosen for the article and the size system chosen
// for the size.
#define LP4V_KIND_ATTRS                                                                                                    \
    R"("good_attrs":[{"attr_id":12,"attr_value":"КОСТЮМ"},)"                                                         \
    R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)" \
    R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"Хлопок 100%"},)"                \
    R"({"attr_id":35,"attr_value":"52","attr_value_type":"РОССИЯ"},)"
// The protection sign. It is left out for the codes that NoProtectionSignCodes() lists.
#define LP4V_SIGN R"({"attr_id":24346,"attr_value":"ДА"},)"
// The kind code goes with the clothing codes, the same ones that are cut to four digits in the
// head. Gloves of 6216 carry the sign without it.
#define LP4V_OKPD R"({"attr_id":3961,"attr_value":"14.12.30.190"},)"
// The two-letter code comes out of the middle of the country's line: "643: РОССИЯ (RU|RUS)" gives
// RU.
#define LP4V_COUNTRY R"({"attr_id":2630,"attr_value":"RU"},)"
// This piece also closes the attribute list, the card and the outer array, so it can stand only at
// the end of an expected feed.
#define LP4V_REGULATION R"({"attr_id":13836,"attr_value":"ТР ТС 019/2011"}]}])"

// One card from the editor: one case per rule of the code and of the head. The kind leads; the
// code and its two fixed attributes go before the country, the documents and the participants.
TEST(Lp4vFeed, EditorCards)
{
    // The head and the attributes treat the code differently. For "6203110000: Костюмы мужские"
    // the head gets 6203 and attribute 13933 the full ten digits, while a helmet's 6506101000 goes
    // whole in both. A technical card has "is_tech_gtin" in place of the GTIN, and a permit's date
    // follows its number after ":::", turned from 01.02.2025 into 2025-02-01.
    const struct {
        const char *name;
        Lp4vValues own;
        std::string feed;
    } cases[] = {
        {"a clothing code goes as its group, with the kind code and the sign",
         {},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит","categories":[507001],)" LP4V_NAME
             LP4V_KIND_ATTRS
         R"({"attr_id":13933,"attr_value":"6203110000"},)" LP4V_OKPD LP4V_SIGN LP4V_COUNTRY LP4V_REGULATION},
        {"a helmet code goes whole, without the sign and the kind code",
         {{"edTNVED", "6506101000: Защитные головные уборы"}, {"cbKategoriya", "Защитные головные уборы"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6506101000","brand":"Щит","categories":[507003],)" LP4V_NAME
             LP4V_KIND_ATTRS R"({"attr_id":13933,"attr_value":"6506101000"},)" LP4V_COUNTRY LP4V_REGULATION},
        {"a rescue vest goes without the sign",
         {{"edTNVED", "6307200000"}, {"cbKategoriya", "Средства спасательные, страховочно-удерживающие"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6307200000","brand":"Щит","categories":[507004],)" LP4V_NAME
             LP4V_KIND_ATTRS R"({"attr_id":13933,"attr_value":"6307200000"},)" LP4V_COUNTRY LP4V_REGULATION},
        {"gloves of 6216 carry the sign only",
         {{"edTNVED", "6216000000: Перчатки"}, {"cbKategoriya", "Предметы одежды индивидуальной защиты"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6216000000","brand":"Щит","categories":[507002],)" LP4V_NAME
             LP4V_KIND_ATTRS R"({"attr_id":13933,"attr_value":"6216000000"},)" LP4V_SIGN LP4V_COUNTRY LP4V_REGULATION},
        {"the own kind only for НЕТ В СПРАВОЧНИКЕ",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит","categories":[507001],)" LP4V_NAME
         R"("good_attrs":[{"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"спецкостюм"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":36,"attr_value":"СИНИЙ"},{"attr_id":14013,"attr_value":"МУЖСКОЙ"},)"
         R"({"attr_id":2483,"attr_value":"Хлопок 100%"},{"attr_id":35,"attr_value":"52","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":13933,"attr_value":"6203110000"},)" LP4V_OKPD LP4V_SIGN LP4V_COUNTRY LP4V_REGULATION},
        {"the permits with their dates, the participants and the age",
         {{"edSGR", "RU.77"},
          {"edDS", "ЕАЭС N RU"},
          {"tDS", "01.02.2025"},
          {"edProduser", "ООО Щит"},
          {"edRost", "171-176"},
          {"cbAge", "ВЗРОСЛЫЙ"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит","categories":[507001],)" LP4V_NAME
             LP4V_KIND_ATTRS R"({"attr_id":13933,"attr_value":"6203110000"},)" LP4V_OKPD LP4V_SIGN LP4V_COUNTRY
         R"({"attr_id":23765,"attr_value":"RU.77"},{"attr_id":23557,"attr_value":"ЕАЭС N RU:::2025-02-01"},)"
         R"({"attr_id":2503,"attr_value":"ООО Щит"},)"
         R"({"attr_id":14024,"attr_value":"171-176"},{"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},)" LP4V_REGULATION},
        {"a technical card",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"6203","brand":"Щит","categories":[507001],)" LP4V_NAME
             LP4V_KIND_ATTRS
         R"({"attr_id":13933,"attr_value":"6203110000"},)" LP4V_OKPD LP4V_SIGN LP4V_COUNTRY LP4V_REGULATION},
        {"an unknown category sends none",
         {{"cbKategoriya", "Одежда"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит",)" LP4V_NAME LP4V_KIND_ATTRS
         R"({"attr_id":13933,"attr_value":"6203110000"},)" LP4V_OKPD LP4V_SIGN LP4V_COUNTRY LP4V_REGULATION},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole text is compared, so the order of keys and the absence of spaces count as much
        // as the values do.
        EXPECT_EQ(Lp4vEditorFeed(c.own), c.feed);
    }
}

// Characters special to JSON or outside the code page reach the catalogue as typed.
TEST(Lp4vFeed, OwnWordsParseBack)
{
    // Each text strains a different step: quotes and backslashes need escaping, as do a tab and a
    // line break, and the emoji lies outside the basic plane, so it takes two QChars and four
    // bytes of UTF-8.
    const char *texts[] = {"Костюм \"Щит\"", "C:\\back\\slash", "tab\there", "two\r\nlines", "emoji 😀 ü €"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const Lp4vValues own{{"mmNK", text}, {"ACcbBrand", text}, {"mmSostav", text}, {"edArtikul", text}};
        // The feed is parsed rather than compared as text, so the test asks whether the words
        // survive and not which form of escape was chosen.
        const nlohmann::json item = nlohmann::json::parse(Lp4vEditorFeed(own)).at(0);
        // The attributes are trimmed while the name and the brand go as typed. Trimming touches
        // only the ends, so the tab and the line break inside a text must still be there.
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), std::string(text));
        EXPECT_EQ(item.at("brand"), std::string(text));
        // Indexes 1 and 4 follow the attribute order of LP4V_KIND_ATTRS: the kind at 0, the
        // article at 1, the composition at 4. The id is checked beside the value so that a changed
        // order fails clearly.
        EXPECT_EQ(item.at("good_attrs").at(1).at("attr_id"), 13914);
        EXPECT_EQ(item.at("good_attrs").at(1).at("attr_value"), trimmed);
        EXPECT_EQ(item.at("good_attrs").at(4).at("attr_id"), 2483);
        EXPECT_EQ(item.at("good_attrs").at(4).at("attr_value"), trimmed);
    }
}

namespace {

using Lp4vCells = ClothingFeedCells;

// The base row, keyed by column index as listed in the Identity test. Unlike the editor's card it
// holds bare values: the country is already RU and the code has no wording after it. Column 13,
// the own kind, is left empty.
const Lp4vCells kLp4vUnitRow{
    {0, "6203"},
    {1, "Костюм мужской, цвет синий, размер 52, артикул A-1"},
    {2, "Щит"},
    {3, "Артикул"},
    {4, "A-1"},
    {5, "КОСТЮМ"},
    {6, "СИНИЙ"},
    {7, "МУЖСКОЙ"},
    {8, "РОССИЯ"},
    {9, "52"},
    {10, "Хлопок 100%"},
    {11, "6203110000"},
    {12, "ТР ТС 019/2011"},
    {14, "4600000000107"},
    {15, "Единица товара"},
    {16, "RU"},
    {17, "Одежда индивидуальной защиты"},
};

// Each element lists the cells that differ from the base row and makes one row of the table, so
// {{}} would be an unchanged row. Row 0 is the heading, which puts the first card in row 1.
StringTable Lp4vTable(const std::vector<Lp4vCells> &rows)
{
    return ClothingFeedTable(Lp4vDescriptor(), kLp4vUnitRow, rows);
}

// The table is taken by a plain reference because building the feed may write into it: an empty
// size type comes back as "---".
std::string Lp4vTableFeed(StringTable &table)
{
    return ClothingTableFeed(Lp4vDescriptor(), table);
}

} // namespace

// The row's name has no brand in it, unlike the editor's, so a mix-up of the two sources would
// show.
#define LP4V_ROW_NAME R"("good_name":"Костюм мужской, цвет синий, размер 52, артикул A-1",)"
// A table row puts the article before the kind, the other way round from the editor. The two feeds
// therefore have separate pieces and can't share LP4V_KIND_ATTRS.
#define LP4V_ROW_ATTRS                                                                                                 \
    R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"                        \
    R"({"attr_id":12,"attr_value":"КОСТЮМ"},{"attr_id":36,"attr_value":"СИНИЙ"},{"attr_id":14013,"attr_value":"МУЖСКОЙ"},)"
// The composition and the country, which follow the size in a table row.
#define LP4V_ROW_TAIL R"({"attr_id":2483,"attr_value":"Хлопок 100%"},{"attr_id":2630,"attr_value":"RU"},)"
// The size stands apart from its neighbours so that the case with an empty size type can put its
// own text in this place.
#define LP4V_ROW_SIZE R"({"attr_id":35,"attr_value":"52","attr_value_type":"РОССИЯ"},)"

// The table's rows: one case per rule; "---" written back for an empty size type.
TEST(Lp4vFeed, TableRows)
{
    // In a row the sign and the kind code come before attribute 13933, and the regulation closes
    // the list. A refusal letter goes as the value with "ДА" as its type. A row with a catalogue
    // id goes as a number, "777" becoming 777, and then leaves out the GTIN, the code, the brand
    // and the categories as well as attribute 13933.
    const struct {
        const char *name;
        Lp4vCells own;
        std::string feed;
    } cases[] = {
        {"a clothing code goes as its group, with the sign and the kind code",
         {},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит","categories":[507001],)" LP4V_ROW_NAME
             LP4V_ROW_ATTRS LP4V_ROW_SIZE LP4V_ROW_TAIL LP4V_SIGN LP4V_OKPD
         R"({"attr_id":13933,"attr_value":"6203110000"},)" LP4V_REGULATION},
        {"a helmet code goes whole, without the sign and the kind code",
         {{0, "6506"}, {11, "6506101000"}, {17, "Защитные головные уборы"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6506101000","brand":"Щит","categories":[507003],)" LP4V_ROW_NAME
             LP4V_ROW_ATTRS LP4V_ROW_SIZE LP4V_ROW_TAIL
         R"({"attr_id":13933,"attr_value":"6506101000"},)" LP4V_REGULATION},
        {"a rescue vest goes without the sign",
         {{0, "6307"}, {11, "6307200000"}, {17, "Средства спасательные, страховочно-удерживающие"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6307200000","brand":"Щит","categories":[507004],)" LP4V_ROW_NAME
             LP4V_ROW_ATTRS LP4V_ROW_SIZE LP4V_ROW_TAIL
         R"({"attr_id":13933,"attr_value":"6307200000"},)" LP4V_REGULATION},
        {"knitted gloves go whole with the sign",
         {{0, "6116"}, {11, "6116102000"}, {17, "Предметы одежды индивидуальной защиты"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6116102000","brand":"Щит","categories":[507002],)" LP4V_ROW_NAME
             LP4V_ROW_ATTRS LP4V_ROW_SIZE LP4V_ROW_TAIL LP4V_SIGN
         R"({"attr_id":13933,"attr_value":"6116102000"},)" LP4V_REGULATION},
        {"an empty size type goes as ---",
         {{8, ""}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит","categories":[507001],)" LP4V_ROW_NAME
             LP4V_ROW_ATTRS
         R"({"attr_id":35,"attr_value":"52","attr_value_type":"---"},)" LP4V_ROW_TAIL LP4V_SIGN LP4V_OKPD
         R"({"attr_id":13933,"attr_value":"6203110000"},)" LP4V_REGULATION},
        {"the refusal, the registration and the optional columns",
         {{18, "Письмо 5"},
          {19, "RU.77"},
          {24, "ООО Щит"},
          {25, "ООО Импорт"},
          {26, "K-7"},
          {27, "171-176"},
          {28, "ВЗРОСЛЫЙ"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит","categories":[507001],)" LP4V_ROW_NAME
             LP4V_ROW_ATTRS LP4V_ROW_SIZE LP4V_ROW_TAIL LP4V_SIGN LP4V_OKPD
         R"({"attr_id":23300,"attr_value":"Письмо 5","attr_value_type":"ДА"},{"attr_id":23765,"attr_value":"RU.77"},)"
         R"({"attr_id":13933,"attr_value":"6203110000"},{"attr_id":2503,"attr_value":"ООО Щит"},)"
         R"({"attr_id":2482,"attr_value":"ООО Импорт"},{"attr_id":13797,"attr_value":"K-7"},)"
         R"({"attr_id":14024,"attr_value":"171-176"},{"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},)" LP4V_REGULATION},
        {"an existing card goes by its id without the code attribute",
         {{29, "777"}},
         R"([{"good_id":777,"moderation":1,)" LP4V_ROW_NAME LP4V_ROW_ATTRS LP4V_ROW_SIZE LP4V_ROW_TAIL LP4V_SIGN
             LP4V_OKPD LP4V_REGULATION},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, since the feed writes into the one it is given.
        StringTable table = Lp4vTable({c.own});
        EXPECT_EQ(Lp4vTableFeed(table), c.feed);
    }
    // The feed is built once more for its side effect alone: the text it returns is not used, just
    // the cell it leaves behind.
    StringTable table = Lp4vTable({{{8, ""}}});
    Lp4vTableFeed(table);
    EXPECT_EQ(table.Cells(8, 1), U("---")) << "the table shows what went";
}

// The table's own words reach the catalogue as they stand, trimmed.
TEST(Lp4vFeed, TableWordsParseBack)
{
    // The last text has blanks at both ends and a semicolon inside: the blanks have to go and the
    // semicolon has to stay.
    const std::vector<const char *> texts = {"Костюм \"Щит\"", "C:\\back\\slash", "tab\there", "emoji 😀 ü €",
                                             " Лён; 50% "};
    ExpectClothingTableWordsParseBack(Lp4vDescriptor(), kLp4vUnitRow, texts);
}

// The table's check: kinds, colours and genders upper-cased, an own kind required for НЕТ В СПРАВОЧНИКЕ.
TEST(Lp4vFeed, TableCheck)
{
    // An empty message means that the row passes. The padded lower-case " нет в справочнике " is
    // still recognised, so the cell is put in order before its kind is compared.
    const std::vector<ClothingTableProblem> cases = {
        {"a unit row passes", {}, ""},
        {"a technical card passes", {{15, "Техническая карточка"}}, ""},
        {"a set row is no card of the table",
         {{15, "Набор"}},
         "Не для всех товаров в таблице заполнен признак карточек"},
        {"a code of nine digits", {{11, "620311000"}}, "*"},
        {"НЕТ В СПРАВОЧНИКЕ without its own kind",
         {{5, " нет в справочнике "}},
         "В таблице не указан собственный вид товара для значения НЕТ В СПРАВОЧНИКЕ\r\nИсправьте таблицу"},
        {"НЕТ В СПРАВОЧНИКЕ with its own kind", {{5, "НЕТ В СПРАВОЧНИКЕ"}, {13, "Бахилы"}}, ""},
    };
    ExpectClothingTableProblems(Lp4vDescriptor(), kLp4vUnitRow, cases);
    // The check also tidies the cells in place: the ends are trimmed, a line break becomes a
    // blank, and a backslash in the composition becomes a slash. The composition keeps its letter
    // case, while the kind, the colour and the gender go to upper case.
    StringTable table = Lp4vTable({{{5, " костюм\nзащитный "}, {6, "синий"}, {7, "мужской "}, {10, "Хлопок\\лён"}}});
    // The tidied cells are worth reading only if the row was accepted.
    ASSERT_FALSE(nk::CheckTableRows(Lp4vDescriptor(), table).has_value());
    EXPECT_EQ(table.Cells(5, 1), U("КОСТЮМ ЗАЩИТНЫЙ"));
    EXPECT_EQ(table.Cells(6, 1), U("СИНИЙ"));
    EXPECT_EQ(table.Cells(7, 1), U("МУЖСКОЙ"));
    EXPECT_EQ(table.Cells(10, 1), U("Хлопок/лён"));
    // The colour box's whole list counts: КРЕМОВЫЙ is listed, ЯНТАРНЫЙ is not.
    StringTable colours = Lp4vTable({{{6, "КРЕМОВЫЙ"}}, {{6, "ЯНТАРНЫЙ"}}});
    // Both rows are looked at, but the answer names just the colour that is missing from the
    // descriptor's list, without the row it came from.
    EXPECT_EQ(nk::UnlistedColours(Lp4vDescriptor(), colours), QStringList({U("ЯНТАРНЫЙ")}));
}

// The table feed's answers in the form's words.
TEST(Lp4vFeed, TableFeedAnswers)
{
    const nk::CardDescriptor &d = Lp4vDescriptor();
    // Status 0 stands for no answer from the server and has its own text in the descriptor. For
    // the others the moderation flag picks the wording: 1 speaks of sending to moderation and 0 of
    // saving drafts, both in errors and in success, where the feed id is taken from the reply.
    const struct {
        int status;
        const char *reply;
        int moderation;
        const char *message;
    } cases[] = {
        {0, "", 1, "Национальный каталог не доступен или отсутствует интернет. Попробуйте позже"},
        {400, "", 1, "Ошибка (400) при отправке на модерацию. Ошибка в параметрах запроса"},
        {500, "{}", 0, "Ошибка (500) при сохранении черновиков. Внутренняя ошибка сервера"},
        {200, R"({"result":{"feed_id":"77"}})", 1,
         "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id 77"},
        {200, R"({"result":{"feed_id":"78"}})", 0, "Черновики карточек товаров успешно созданы. Присвоен feed_id 78"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // The two texts that belong to the form come from its descriptor, so the function itself
        // needs to know nothing about the group.
        const nk::FeedAnswer answer = nk::TableFeedAnswer(c.status, U(c.reply), c.moderation, d.status0Text, d.sending);
        EXPECT_EQ(answer.message, U(c.message));
    }
}

// --- Sets -------------------------------------------------------------------------------

namespace {

// A sets table: one row per line, the seven columns in order.
StringTable Lp4vSets(const std::vector<std::vector<const char *>> &rows)
{
    // The columns are the set's GTIN, its name, brand, code and composition, then one component's
    // GTIN and its quantity. A set with several components takes several rows.
    const QStringList titles = Lp4vDescriptor().setColumns;
    // One row more than the data, for the headings. The r + 1 in the loop below shifts the data
    // past them.
    StringTable table(int(titles.size()), int(rows.size()) + 1);
    table.SetRows(0, titles);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            table.SetCells(c, r + 1, U(rows[r][c]));
    return table;
}

} // namespace

// A set goes with the clothing's id, 23768 = 1, and the sum of its quantities.
TEST(Lp4vSets, FeedOfOneSet)
{
    // The second row has no set GTIN, so its component joins the set above it. The quantities 2
    // and 3 add up to the 5 expected in attribute 23821.
    StringTable table = Lp4vSets({
        {"4600000000114", "Набор \"Щит\"", "Щит", "6203110000", "Куртка (1 шт.); Брюки (1 шт.)", "4600000001000", "2"},
        {"", "", "", "", "", "4600000001017", "3"},
    });
    const nlohmann::ordered_json feed = nk::BuildSetsFeed(Lp4vDescriptor(), table, 1);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed.at(0).at("good_name"), "Набор \"Щит\"");
    // dump() on ordered JSON keeps the order of insertion, so this also fixes the quantity ahead
    // of the GTIN.
    EXPECT_EQ(feed.at(0).at("set_gtins").dump(),
              R"([{"quantity":2,"gtin":"4600000001000"},{"quantity":3,"gtin":"4600000001017"}])");
    // The first piece has the delimiter x because the text holds a closing bracket right before a
    // quote, which would end a plain raw string too early. The value of 23768 is a number, while
    // the unit count in 23821 is a text.
    EXPECT_EQ(feed.at(0).at("good_attrs").dump(),
              R"x([{"attr_id":16271,"attr_value":"Куртка (1 шт.); Брюки (1 шт.)"},{"attr_id":23768,"attr_value":1},)x"
              R"({"attr_id":23821,"attr_value":"5"}])");
}

// The editor's set: its complete components, or without any its composition and unit count.
TEST(Lp4vSets, EditorSet)
{
    // The unit card is copied first and then turned into a set by the inserts after the loop.
    // insert() replaces a value that is already there, so the order can't be turned round.
    QHash<QString, QString> values;
    for (const auto &[control, text] : kLp4vUnitCard)
        values.insert(U(control), U(text));
    values.insert(U("cbTovarGtin"), U("Набор"));
    values.insert(U("mmNK"), U("Набор \"Щит\""));
    // The composition and the unit count are filled for both cases, so the first one proves that
    // they are left out once there are components. The blanks at the ends are to be trimmed, but
    // the tab inside is kept.
    values.insert(U("mmSostavNabor"), U(" Куртка (1 шт.);\tБрюки (1 шт.) "));
    values.insert(U("edKolNabor"), U("2"));
    // A component counts when it has both a GTIN and a quantity: the middle one of the first case
    // has no quantity and drops out. A lone empty row therefore counts as no components, and the
    // set falls back on its composition and unit count.
    const struct {
        const char *name;
        QList<nk::SetComponent> set;
        std::string tail;
    } cases[] = {
        {"with components: the complete ones only",
         {{U("4600000001000"), U("2")}, {U("4600000001017"), U("")}, {U("4600000001024"), U("3")}},
         R"("set_gtins":[{"quantity":2,"gtin":"4600000001000"},{"quantity":3,"gtin":"4600000001024"}],)"
         R"("good_attrs":[{"attr_id":23768,"attr_value":1}]}])"},
        {"without: the composition and the unit count",
         {{U(""), U("")}},
         R"("good_attrs":[{"attr_id":23768,"attr_value":1},)"
         R"x({"attr_id":16271,"attr_value":"Куртка (1 шт.);\tБрюки (1 шт.)"},{"attr_id":23821,"attr_value":"2"}]}])x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const nk::EditorFeed feed = nk::BuildEditorFeed(Lp4vDescriptor(), values, c.set, 1);
        // An editor feed can come back with a refusal instead of a card, so the refusal is shown
        // here before the text is compared.
        ASSERT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
        // A set from the editor is marked by "is_set" in the head and, unlike a single item, goes
        // without categories although the card's category is filled. Its clothing code is still
        // cut to 6203.
        EXPECT_EQ(feed.feed.dump(),
                  R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"6203","brand":"Щит",)"
                  R"("good_name":"Набор \"Щит\"",)"
                      + c.tail);
    }
}

// The sets table's check by the cases of its rules.
TEST(Lp4vSets, Check)
{
    // A hundred sets pass the count, a hundred and one don't.
    for (int sets : {100, 101}) {
        SCOPED_TRACE(sets);
        // Each row has its own set GTIN and name, so the rows count as that many sets. They are
        // all alike, which also shows that the check accepts a repeated set GTIN.
        std::vector<std::vector<const char *>> rows(
            sets, {"4600000000114", "Набор", "Щит", "6203110000", "", "4600000001000", "1"});
        StringTable table = Lp4vSets(rows);
        const nk::SetCheck check = nk::CheckSetRows(Lp4vDescriptor(), table);
        if (sets == 100) {
            EXPECT_FALSE(check.has_value()) << check->message.toStdString();
        } else {
            // The message is read through check-> below, which needs a value to be there.
            ASSERT_TRUE(check.has_value());
            EXPECT_TRUE(
                check->message.startsWith(U("Количество карточек наборов в одном пакете не может превышать 100")))
                << check->message.toStdString();
        }
    }
    // A component of 14 digits beginning with "0" is cut to 13; one beginning with "1" is refused.
    StringTable zero = Lp4vSets({{"4600000000114", "Набор", "Щит", "6203110000", "", "04600000001000", "1"}});
    EXPECT_FALSE(nk::CheckSetRows(Lp4vDescriptor(), zero).has_value());
    // The check repairs the cell in place, so a feed built afterwards from this table gets the 13
    // digits. The component stands in column 5.
    EXPECT_EQ(zero.Cells(5, 1), U("4600000001000"));
    // The length alone is not the fault here: 14 digits are accepted when the first is "0", as
    // just above, but a leading "1" can't be dropped without changing the number.
    StringTable one = Lp4vSets({{"4600000000114", "Набор", "Щит", "6203110000", "", "14600000001000", "1"}});
    const nk::SetCheck refused = nk::CheckSetRows(Lp4vDescriptor(), one);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->message.startsWith(U("ГТИН должен состоять из 13 или 14 цифр")))
        << refused->message.toStdString();
    // A row with a set GTIN and no name would start a set the check never saw: refused, named.
    StringTable unnamed = Lp4vSets({{"4600000000114", "Набор", "Щит", "6203110000", "", "4600000001000", "1"},
                                    {"4600000000121", "", "", "", "", "4600000001017", "1"}});
    // Such a row is caught here because the feed starts a new set wherever a set GTIN stands,
    // while the row lacks the name that a set must have.
    const nk::SetCheck named = nk::CheckSetRows(Lp4vDescriptor(), unnamed);
    ASSERT_TRUE(named.has_value());
    EXPECT_TRUE(named->message.startsWith(U("В строке 2 указан ГТИН набора, но не указано название набора")))
        << named->message.toStdString();
    // Rows are counted from 1 below the heading, so the number in the message and the row handed
    // back for marking are the same.
    EXPECT_EQ(named->row, 2);
    // A short TN VED code of a set.
    StringTable shortCode = Lp4vSets({{"4600000000114", "Набор", "Щит", "6203", "", "4600000001000", "1"}});
    // The table asks for the full ten digits even for clothing, although the editor's set above
    // sends just the first four of them.
    const nk::SetCheck code = nk::CheckSetRows(Lp4vDescriptor(), shortCode);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(code->message.startsWith(U("Длина ТН ВЭД должна быть 10 символов"))) << code->message.toStdString();
}

// Two sets over three rows: the second set starts at its own GTIN, the middle row joins the first.
TEST(Lp4vSets, TwoSetsOverThreeRows)
{
    // The totals are kept per set: the first gets 2 + 1 = 3 from its two rows, and the second
    // starts again at its own GTIN with 4.
    StringTable table = Lp4vSets({
        {"4600000000114", "Набор 1", "Щит", "6203110000", "", "4600000001000", "2"},
        {"", "", "", "", "", "4600000001017", "1"},
        {"4600000000121", "Набор 2", "Щит", "6506101000", "", "4600000001024", "4"},
    });
    // The same table goes through the check and then into the feed, in the order a sending would
    // take, so the layout with blank cells is proved good for both.
    ASSERT_FALSE(nk::CheckSetRows(Lp4vDescriptor(), table).has_value());
    const nlohmann::ordered_json feed = nk::BuildSetsFeed(Lp4vDescriptor(), table, 0);
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_EQ(feed.at(0).at("set_gtins").size(), 2u);
    // The unit total is the last attribute of a set, which is why back() finds it.
    EXPECT_EQ(feed.at(0).at("good_attrs").back().dump(), R"({"attr_id":23821,"attr_value":"3"})");
    EXPECT_EQ(feed.at(1).at("gtin"), "4600000000121");
    EXPECT_EQ(feed.at(1).at("tnved"), "6506101000");
    // With an empty composition attribute 16271 is missing, so the list begins with 23768. In
    // FeedOfOneSet, where the composition is given, it comes first.
    EXPECT_EQ(feed.at(1).at("good_attrs").dump(),
              R"([{"attr_id":23768,"attr_value":1},{"attr_id":23821,"attr_value":"4"}])");
}

// The sets' own words parse back.
TEST(Lp4vSets, OwnWordsParseBack)
{
    const char *texts[] = {"Набор \"Щит\"", "C:\\back", "tab\there", "emoji 😀 ü €"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        // The text goes into the name, the brand and the composition, the three free-text columns
        // of a set; the rest stays valid.
        StringTable table = Lp4vSets({{"4600000000114", text, text, "6203110000", text, "4600000001000", "1"}});
        const nlohmann::ordered_json feed = nk::BuildSetsFeed(Lp4vDescriptor(), table, 1);
        // The feed is turned into text and parsed again on purpose: reading the object directly
        // would not show whether the escaping holds.
        const nlohmann::json item = nlohmann::json::parse(feed.dump()).at(0);
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), trimmed);
        EXPECT_EQ(item.at("brand"), trimmed);
        // Index 0 is the composition, because it is filled here and stands before 23768.
        EXPECT_EQ(item.at("good_attrs").at(0).at("attr_value"), trimmed);
    }
}

// --- The national-system window's GTIN list ----------------------------------------------

// The GTIN list keeps the group's protective equipment: the codes of its headings, the
// personal-protection sign but for the codes that never bear it, and every record of the group
// while the participant switched the sign's control off.
TEST(Lp4vServices, GtinLinesOfProtectiveEquipment)
{
    // Nine records, most of them breaking one rule apiece: the second is archived, the third
    // belongs to another product group, the fourth, sixth and ninth have codes outside the group
    // lists, and the seventh says "НЕТ" to the sign. The first is a plain match, the fifth has a
    // code that needs no sign, and the eighth is a set without the sign field. Those three are
    // kept.
    const QString reply = U(R"({"results":[
        {"gtin":"04600000000107","name":"Костюм \"Щит\"","brand":"Щит","productKind":"КОСТЮМ","model":"A1",
         "color":"СИНИЙ","size":"52","gender":"МУЖСКОЙ","structure":"Хлопок","tnVedCode10":"6203110000",
         "tnVedCode":"6203","country":"РОССИЯ","countryAlpha2":"RU","inn":"7707083893","goodStatus":"published",
         "productGroupId":"1","isPersonalProtectiveEquipment":"ДА"},
        {"gtin":"04600000000114","tnVedCode10":"6203110000","goodStatus":"archived","productGroupId":"1",
         "isPersonalProtectiveEquipment":"ДА"},
        {"gtin":"04600000000121","tnVedCode10":"6203110000","goodStatus":"published","productGroupId":"17",
         "isPersonalProtectiveEquipment":"ДА"},
        {"gtin":"04600000000138","tnVedCode10":"6307900000","goodStatus":"published","productGroupId":"1",
         "isPersonalProtectiveEquipment":"ДА"},
        {"gtin":"04600000000145","tnVedCode10":"6307200000","goodStatus":"published","productGroupId":"1"},
        {"gtin":"04600000000152","tnVedCode10":"6506991000","goodStatus":"published","productGroupId":"1",
         "isPersonalProtectiveEquipment":"ДА"},
        {"gtin":"04600000000169","tnVedCode10":"6203110000","goodStatus":"published","productGroupId":"1",
         "isPersonalProtectiveEquipment":"НЕТ"},
        {"gtin":"04600000000176","tnVedCode10":"6203110000","goodStatus":"draft","productGroupId":"1","isSet":true},
        {"gtin":"04600000000183","tnVedCode10":"6107110000","goodStatus":"published","productGroupId":"1",
         "isPersonalProtectiveEquipment":"ДА"}]})");
    QStringList rows, gtins;
    ASSERT_TRUE(Lp4vGtinRows(reply, false, rows, gtins));
    EXPECT_EQ(gtins, QStringList({U("04600000000107"), U("04600000000145"), U("04600000000176")}));
    ASSERT_EQ(rows.size(), 3);
    // The number and the GTIN stand bare and the other fields are quoted. A quote inside a value
    // turns into &quot;, so it can't be taken for the end of its field. The status is translated,
    // "published" into "Опубликована", and a record without "isSet" is shown as a single item.
    EXPECT_EQ(rows.at(0), U(R"(1;04600000000107;"Костюм &quot;Щит&quot;";"Щит";"КОСТЮМ";"A1";"СИНИЙ";"52";)"
                            R"("МУЖСКОЙ";"Хлопок";"6203110000";"6203";"РОССИЯ";"RU";"7707083893";"Опубликована";)"
                            R"("Единица товара")"));
    EXPECT_TRUE(rows.at(2).startsWith(U("8;04600000000176;"))) << "skipped records keep their numbers";
    for (const char *none : {"", "{}", R"({"results":[]})", "not json"})
        EXPECT_FALSE(Lp4vGtinRows(U(none), false, rows, gtins)) << none;

    // The participant's switch: without an INN, with it clear and with it set.
    const QString inn = QStringLiteral("7707083893");
    // The expected count tells the cases apart: 3 with the control on, 4 with it off. In the first
    // case the key is still written under the real INN, but the function gets an empty one, so the
    // stored switch must have no effect.
    const struct {
        const char *name;
        QString inn;
        const char *control; // nullptr: no key
        int records;
    } cases[] = {
        {"no participant", QString(), "1", 3},
        {"no key", inn, nullptr, 3},
        {"the control on", inn, "0", 3},
        {"the control off keeps a card without the sign", inn, "1", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings of the previous case have to go first. Otherwise the "no key" case would
        // find the 1 that the case before it wrote.
        ClearProgramHome();
        // The section is the participant's INN, so the switch belongs to one participant. Note
        // that 1 switches the control off.
        if (c.control)
            TIniFile(SettingsFileName()).WriteString(inn, QStringLiteral("ControlNK"), QString::fromLatin1(c.control));
        // New lists for each case, so that a count can't include lines left by the one before.
        QStringList ownRows, ownGtins;
        ASSERT_TRUE(Lp4vGtinRowsOfInn(c.inn, reply, false, ownRows, ownGtins));
        EXPECT_EQ(ownGtins.size(), c.records);
        // The extra record is the seventh, whose sign says "НЕТ". Checking it by name makes sure
        // that the fourth line is this one and not another record let through.
        EXPECT_EQ(ownGtins.contains(U("04600000000169")), c.records == 4);
    }
    // The last case left a key in the settings file; it is removed so that later tests start
    // without it.
    ClearProgramHome();
    // The addresses are compared, so the descriptor has to point at the very function tested above
    // and not at one that behaves alike.
    EXPECT_EQ(Lp4vDescriptor().services.gtinRowsOfInn, &Lp4vGtinRowsOfInn);
}

// The main code table and the order station's grid are titled as the first-layer form's.
TEST(Lp4vServices, TitlesOfTheFirstLayerForm)
{
    // Sixty widths of 40 each, far more than the twenty titles need. Both calls get the same
    // widths, so a difference between the titles could come only from the group's name.
    const QList<int> widths(60, 40);
    const QStringList titles = nk::CodeTableTitles(U("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ"), widths);
    ASSERT_EQ(titles.size(), 20);
    EXPECT_EQ(titles, nk::CodeTableTitles(U("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)"), widths));
    EXPECT_EQ(titles.at(13), U("ТН ВЭД (11)"));
    EXPECT_EQ(titles.at(19), U("Тип карточки"));
    const nk::GroupServices &s = Lp4vDescriptor().services;
    // Seventeen titles in the same order as the seventeen fields of a GTIN line in the test above,
    // from the number to the card's type. A field moved in one has to move in the other.
    EXPECT_EQ(s.orderGridTitles, QStringList({U("№"), U("GTIN"), U("Наименование товара"), U("Бренд"), U("Вид товара"),
                                              U("Артикул/Модель"), U("Цвет"), U("Размер"), U("Целевой пол"),
                                              U("Состав изделия"), U("ТН ВЭД"), U("Гр.ТН ВЭД"), U("Страна"),
                                              U("Country"), U("ИНН произв."), U("Статус"), U("Тип карточки")}));
}

} // namespace lp4v_data
