// The chemistry form's data without a window: its lists (groups, codes, categories, kinds, the
// tree), its names, the rest of its card check, its feeds byte for byte and the GTIN lines it
// makes of a product search.
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/chemistry/core/chemistry_check.h"
#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "catalogue/groups/chemistry/core/chemistry_services.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace chemistry_data {

namespace {

// The text expected of OwnKindEntry(). KindsByCategory spells the same words as literals for each
// category that has no list, so a change of the entry's wording has to be made here and in that
// table.
const QString kChemOwnKind = QStringLiteral("Добавьте вид товара самостоятельно");

// The level of a tree node: its leading tabs.
int ChemTreeLevel(const QString &node)
{
    // Counts tabs from the front and stops at the first other character. "\t\t3304990000: ..."
    // gives 2, and node.mid(2) then starts at the code; a top node gives 0.
    int level = 0;
    // The length is tested before at(), because QString::at() needs a valid index. An empty node
    // gives 0, and one made of tabs alone gives its own length.
    while (level < node.size() && node.at(level) == QLatin1Char('\t'))
        ++level;
    return level;
}

} // namespace

// --- Lists ------------------------------------------------------------------------------

// Eight groups, each with its codes and first categories; another number has none.
TEST(ChemistryLists, GroupsCodesAndFirstCategories)
{
    const QStringList groups = chemistry::TnvedGroups();
    ASSERT_EQ(groups.size(), 8);
    // The lists compare in order, so this fixes the order of the groups as well as their numbers.
    // Each head is six characters: four digits, the colon and the blank, as "3305: " from "3305:
    // Средства для волос".
    QStringList heads;
    for (const QString &g : groups)
        heads << g.left(6);
    EXPECT_EQ(heads, QStringList({U("3304: "), U("3305: "), U("3306: "), U("3307: "), U("3401: "), U("3402: "),
                                  U("3405: "), U("8212: ")}));
    EXPECT_EQ(groups.at(1), U("3305: Средства для волос"));
    // One row a group: its number, how many codes it has, the first code's full text and the
    // categories the group starts with. 3402 and 3405 carry the same four categories; each of the
    // other groups starts with a single one.
    const struct {
        int group;
        int codes;
        const char *firstCode;
        QStringList categories;
    } cases[] = {
        {3304, 5, "3304100000: Средства для макияжа губ", {U("Косметика для губ")}},
        {3305, 5, "3305100000: Шампуни", {U("Шампуни")}},
        {3306, 2, "3306100000: Средства для чистки зубов", {U("Зубные пасты, порошки")}},
        {3307,
         5,
         "3307100000: Средства, используемые до, во время или после бритья",
         {U("Средства, применяемые до, во время, после бритья, для эпиляции и депиляции")}},
        {3401,
         6,
         "3401110001: Мыло туалетное (включая мыло, содержащее лекарственные средства)",
         {U("Мыло и средства для мытья")}},
        {3402,
         1,
         "3402500000: Вещества поверхностно-активные органические (кроме мыла); поверхностно-активные средства, "
         "моющие средства (включая вспомогательные моющие средства) и средства чистящие, содержащие или не "
         "содержащие мыло, расфасованные для розничной продажи",
         {U("Средства моющие, стиральные, чистящие"), U("Средства стиральные"), U("Средства моющие"),
          U("Средства чистящие")}},
        {3405,
         1,
         "3405400000: Чистящие пасты и порошки и прочие чистящие средства",
         {U("Средства моющие, стиральные, чистящие"), U("Средства стиральные"), U("Средства моющие"),
          U("Средства чистящие")}},
        {8212, 4, "8212101000: Безопасные бритвы с несменяемыми лезвиями", {U("Бритвы одноразовые")}},
    };
    // Adds up the codes of the table: 5 + 5 + 2 + 5 + 6 + 1 + 1 + 4 = 29. TreeOfSixtySixNodes
    // expects the same 29 among the choosable nodes, so a code added to the box has to be added to
    // the tree and to both totals.
    int codes = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const QStringList list = chemistry::TnvedCodes(c.group);
        // An assertion rather than an expectation: first() on an empty list is invalid, so a wrong
        // size must end the test before the next line.
        ASSERT_EQ(list.size(), c.codes);
        EXPECT_EQ(list.first(), U(c.firstCode));
        // An entry is ten digits, then ": " at positions 10 and 11, then the text. Other tests
        // here take the code back with left(10), so a code of another length would break them too.
        for (const QString &code : list)
            EXPECT_TRUE(code.startsWith(QString::number(c.group)) && code.mid(10, 2) == U(": ")) << code.toStdString();
        EXPECT_EQ(chemistry::GroupCategories(c.group), c.categories);
        // The descriptor sets the group up with the same codes and categories.
        const nk::HeadingRules &r = ChemistryDescriptor().headings;
        // The descriptor holds its own heading rules, read through CodesOf and SetupOf. They are
        // compared with the chemistry lists so that the two ways to the same data can't drift
        // apart.
        EXPECT_EQ(nk::CodesOf(r, c.group, QString()), list);
        // SetupOf returns a pointer that is null for no setup, and the next line reads through it,
        // so the test has to stop here if there is none.
        ASSERT_NE(nk::SetupOf(r, c.group), nullptr);
        EXPECT_EQ(nk::SetupOf(r, c.group)->categories, c.categories);
        codes += c.codes;
    }
    EXPECT_EQ(codes, 29);
    // 3307's aromatics code stands last, after the other goods.
    EXPECT_TRUE(chemistry::TnvedCodes(3307).last().startsWith(U("3307490000: ")));
    // The group number has to match as a whole: 330 is a listed group cut short, 33040 is one with
    // a digit too many, and 3303 is a neighbour that isn't in the list.
    for (int other : {0, 3303, 330, 33040, 3808})
        EXPECT_TRUE(chemistry::TnvedCodes(other).isEmpty() && chemistry::GroupCategories(other).isEmpty()) << other;
}

// The categories of a code box's text: a listed code's own, 3401 by its code, 3402 and 3405
// by their first four digits; anything else none, a code being typed too.
TEST(ChemistryLists, CategoriesOfACode)
{
    // Shared by the 3402 and 3405 rows below. The order counts, since QStringList compares element
    // by element.
    const QStringList household{U("Средства моющие, стиральные, чистящие"), U("Средства стиральные"),
                                U("Средства моющие"), U("Средства чистящие")};
    // Three ways to an answer are covered. 3305900009 is found as a listed code. 3401999999 isn't
    // singled out and falls back to the soap category, while 3401300000 has a category of its own.
    // 3402 is answered from four digits alone. Outside those three groups four digits aren't
    // enough: "3305" and "8212" give nothing, nor does "330590000", which is one digit short.
    const struct {
        const char *code;
        QStringList categories;
    } cases[] = {
        {"3304100000: Средства для макияжа губ", {U("Косметика для губ")}},
        {"3305900009",
         {U("Прочие косметические средства для волос"), U("Кондиционеры, бальзамы, маски"),
          U("Средства для окрашивания бровей, ресниц, волос")}},
        {"3307490000", {U("Товары для ароматизации")}},
        {"3401300000", {U("Очищающие средства")}},
        {"3401110001", {U("Мыло и средства для мытья")}},
        {"3401999999", {U("Мыло и средства для мытья")}},
        {"3401", {U("Мыло и средства для мытья")}},
        {"3402", household},
        {"3405400000: Чистящие пасты", household},
        {"8212900000", {U("Заменяемые части бритв")}},
        {"8212109000", {U("Бритвы со сменными лезвиями / кассетами")}},
        // Being typed, or not listed.
        {"330590000", {}},
        {"3305", {}},
        {"340", {}},
        {"3304990001", {}},
        {"8212", {}},
        {"", {}},
    };
    // The text after the code plays no part: "3405400000: Чистящие пасты" is shorter than the
    // listed entry and still gives the household categories.
    for (const auto &c : cases)
        EXPECT_EQ(chemistry::CodeCategories(U(c.code)), c.categories) << c.code;
    // This code has the longest answer in the test, so its size alone is checked. The form test
    // expects the same 12 entries in the category box.
    EXPECT_EQ(chemistry::CodeCategories(U("3304990000")).size(), 12);
}

// 588 kinds in 21 lists; a category is compared exactly, any other gives the own-kind entry.
TEST(ChemistryLists, KindsByCategory)
{
    // The total over all the lists. It changes with each kind added or removed, together with the
    // size of the list it belongs to in the table below.
    EXPECT_EQ(chemistry::AllKinds().size(), 588);
    // Several categories may share one list: the two hair care rows both give 61 kinds from
    // "АКТИВАТОР" to "ЭССЕНЦИЯ". The last rows differ from "Шампуни" by case, by a trailing blank
    // or by a missing letter, and each falls back to the single own-kind entry.
    const struct {
        const char *category;
        int size;
        const char *first;
        // Null where the end of the list isn't checked; the first kind and the size still are.
        const char *last;
    } cases[] = {
        {"Кондиционеры, бальзамы, маски", 61, "АКТИВАТОР", "ЭССЕНЦИЯ"},
        {"Прочие косметические средства для волос", 61, "АКТИВАТОР", "ЭССЕНЦИЯ"},
        {"Лаки для волос", 1, "ЛАК ДЛЯ ВОЛОС", "ЛАК ДЛЯ ВОЛОС"},
        {"Шампуни", 10, "ШАМПУНЬ", "ШАМПУНЬ-КОНДИЦИОНЕР"},
        {"Косметические и туалетные средства", 35, "АРОМАТИЗАТОР", nullptr},
        {"Лезвия / кассеты", 2, "ЛЕЗВИЕ ДЛЯ БРИТВЫ", "КАССЕТА ДЛЯ БРИТВЫ"},
        {"Средства чистящие", 48, "АНТИЭЛЕКТРОСТАТИК", nullptr},
        {"Чистящие пасты и порошки и прочие чистящие средства", 48, "АНТИЭЛЕКТРОСТАТИК", nullptr},
        {"Косметика для губ", 194, "BB-КРЕМ", nullptr},
        {"Тональные средства и пудра", 194, "BB-КРЕМ", nullptr},
        // No list of its own, or not quite the name.
        {"Косметика для бровей", 1, "Добавьте вид товара самостоятельно", nullptr},
        {"Декоративная косметика", 1, "Добавьте вид товара самостоятельно", nullptr},
        {"шампуни", 1, "Добавьте вид товара самостоятельно", nullptr},
        {"Шампуни ", 1, "Добавьте вид товара самостоятельно", nullptr},
        {"Шампун", 1, "Добавьте вид товара самостоятельно", nullptr},
        {"", 1, "Добавьте вид товара самостоятельно", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const QStringList kinds = chemistry::KindsOfCategory(U(c.category));
        // The size must hold before first() and last() are called, as both are invalid on an empty
        // list. Even an unknown category gives one entry, never none, for the table's rows.
        ASSERT_EQ(kinds.size(), c.size);
        EXPECT_EQ(kinds.first(), U(c.first));
        if (c.last) {
            EXPECT_EQ(kinds.last(), U(c.last));
        }
    }
    // A kind keeps its trailing blank.
    EXPECT_TRUE(chemistry::KindsOfCategory(U("Косметические и туалетные средства")).contains(U("ДУХИ ТВЁРДЫЕ ")));
    EXPECT_EQ(chemistry::OwnKindEntry(), kChemOwnKind);
    // Every category a code offers that has a list names it exactly.
    const QStringList categories = chemistry::KindCategories();
    // A set, because the loops below look up a category for each code of seven groups.
    const QSet<QString> named(categories.cbegin(), categories.cend());
    // 3304 is left out on purpose of the check: its code 3304990000 offers "Косметика для бровей",
    // which has no list of kinds and gives the own-kind entry, as the table above shows.
    for (int group : {3305, 3306, 3307, 3401, 3402, 3405, 8212})
        for (const QString &code : chemistry::TnvedCodes(group))
            for (const QString &category : chemistry::CodeCategories(code))
                EXPECT_TRUE(named.contains(category)) << category.toStdString();
}

// 37 category ids, compared exactly; an unknown name gives none.
TEST(ChemistryLists, CategoryIds)
{
    // Counts the raw lines of the list, so an id added there has to be counted here.
    EXPECT_EQ(chemistry::List("category_ids").size(), 37);
    // An empty id is the answer for a name not found. "Чистящие пасты и порошки и прочие чистящие
    // средства" is one of these although it has 48 kinds in KindsByCategory: having kinds and
    // having an id are separate matters.
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Мыло и средства для мытья", "239097"},
        {"Средства чистящие", "555236"},
        {"Бритвы со сменными лезвиями / кассетами", "30957"},
        {"Косметика для тела", "551722"},
        {"Косметика для бровей", "31050"},
        {"Средства, применяемые до, во время, после бритья, для эпиляции и депиляции", "234578"},
        {"косметика для тела", ""},
        {"Косметика для тела ", ""},
        {"Чистящие пасты и порошки и прочие чистящие средства", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chemistry::CategoryId(U(c.name)), U(c.id)) << c.name;
    // Every category a code offers has an id.
    for (const QString &line : chemistry::List("code_categories"))
        EXPECT_FALSE(chemistry::CategoryId(line.section(QLatin1Char('\t'), 1)).isEmpty()) << line.toStdString();
    // Compares the function itself, not its results, so the descriptor must point at CategoryId
    // directly. A wrapper giving equal ids would fail here.
    EXPECT_EQ(ChemistryDescriptor().categoryId, &chemistry::CategoryId);
}

// The reference tree: 66 nodes under the eight groups; only a 10-digit code followed by its
// colon can be chosen, the unmarked codes carry their mark before it.
TEST(ChemistryLists, TreeOfSixtySixNodes)
{
    const QStringList tree = chemistry::TnvedTree();
    ASSERT_EQ(tree.size(), 66);
    QStringList top;
    // Two separate tallies, taken from where the colon stands and from the mark before it. A node
    // may count in neither, as the group headings do.
    int choosable = 0, unmarked = 0;
    for (const QString &node : tree) {
        // The level is carried by leading tabs in the node's text, so they are cut off before the
        // text is measured or searched; otherwise each tab would shift the colon's position by
        // one.
        const int level = ChemTreeLevel(node);
        const QString text = node.mid(level);
        EXPECT_LE(text.size(), 255);
        if (level == 0)
            top << text.left(4);
        // The first colon at position 10 means exactly ten characters stand before it.
        // "3304990000: прочие" qualifies. In "3306200000 (НЕ МАРКИРУЕТСЯ): нити" the mark pushes
        // the colon to position 27, and in a four-digit heading it stands too early.
        if (text.indexOf(QLatin1Char(':')) == 10)
            ++choosable;
        if (text.contains(U(" (НЕ МАРКИРУЕТСЯ):")))
            ++unmarked;
    }
    EXPECT_EQ(top,
              QStringList({U("3304"), U("3305"), U("3306"), U("3307"), U("3401"), U("3402"), U("3405"), U("8212")}));
    EXPECT_EQ(choosable, 29) << "every code of the code box, no other";
    EXPECT_EQ(unmarked, 16);
    EXPECT_TRUE(tree.contains(U("\t\t3304990000: прочие (с антимикробным действием)")));
    EXPECT_TRUE(tree.contains(
        U("\t3306200000 (НЕ МАРКИРУЕТСЯ): нити, используемые для очистки межзубных промежутков (зубной шелк)")));
    EXPECT_TRUE(tree.contains(U("\t\t8212101000: безопасные бритвы с несменяемыми лезвиями")));
    // Each code of the code box is a node of the tree.
    for (const QString &entry : chemistry::List("tnved_codes")) {
        // An entry of this list has a field before its first tab; section(tab, 1) drops it, and
        // the first ten characters of the rest are the code.
        const QString code = entry.section(QLatin1Char('\t'), 1).left(10);
        // The count of 29 alone could hide one code swapped for another, so each code is looked up
        // too. The search asks for the code followed at once by ": ", which a node with the
        // unmarked sign doesn't satisfy.
        EXPECT_TRUE(std::any_of(tree.cbegin(), tree.cend(), [&](const QString &n) {
            return n.mid(ChemTreeLevel(n)).startsWith(code + U(": "));
        })) << code.toStdString();
    }
}

// The form as data: its identity, its card kinds and the set's group id.
TEST(ChemistryLists, Identity)
{
    // These values are used far from here. The kinds drive the card check, and 23768 with 35
    // becomes the group attribute in the feed of a set, as ChemistrySets and the sets test expect.
    const nk::CardDescriptor &d = ChemistryDescriptor();
    EXPECT_EQ(d.caption, U("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"));
    EXPECT_EQ(d.productGroup, U("chemistry"));
    EXPECT_EQ(d.formClass, U("TNC_chemistry_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tchemistry_OpisanieFRM"));
    EXPECT_EQ(d.cardKinds, QStringList({U("Единица товара"), U("Набор"), U("Техническая карточка")}));
    EXPECT_EQ(d.setGroupAttrId, 23768);
    EXPECT_EQ(d.catalogueGroupId, 35);
    EXPECT_EQ(d.tableWidth, 31);
    // One fewer than the table's width: the descriptor names columns 0 to 29, and the last of the
    // 31 has no description. The assertion also guards at(29) below.
    ASSERT_EQ(d.columns.size(), 30);
    EXPECT_EQ(d.columns.at(11).title, U("ТН ВЭД 10"));
    EXPECT_EQ(d.columns.at(29).title, U("Id в каталоге"));
}

// --- Names ------------------------------------------------------------------------------

TEST(ChemistryName, Pieces)
{
    // The names of the four boxes that switch parts of the name on. A case passes all of them,
    // some, or none; with none the kind stands alone.
    const QStringList all{U("cbBrand"), U("cbKolvo"), U("cbMaterial"), U("cbCountry")};
    // The kind comes first and is needed: without it the name is empty whatever else is given. It
    // is turned to one capital followed by lower case, "BB-КРЕМ" to "Bb-крем". The brands "Без
    // товарного знака" and "НеТ" add nothing. An empty composition still writes ", состав: " when
    // its box is ticked, while an empty quantity or country is left out.
    const struct {
        const char *name;
        // The inputs of one case, in the order of the texts filled in below. The group decides
        // which quantity is used: with 3305 the name takes volume and unit, "250 мл", and with
        // 8212 the count and its unit, "10 шт.", even though the volume is filled in as well.
        const char *kind, *brand, *group, *volume, *unit, *count, *countUnit, *composition, *country;
        QStringList flags;
        // Compared in full, blanks included. A quantity without a unit keeps the blank that would
        // have stood before it, so that case expects "Лак для волос, 250 " with the blank at the
        // end.
        const char *expected;
    } cases[] = {
        {"every piece, the composition empty", "ШАМПУНЬ БЕЗ СЛЕЗ", "Ромашка", "3305: Средства для волос", "250", "мл",
         "", "", "", "643: РОССИЯ (RU|RUS)", all, "Шампунь без слез Ромашка, 250 мл, состав: , Россия"},
        {"no kind, no name", "", "Ромашка", "3305", "250", "мл", "", "", "Вода", "643: РОССИЯ (RU|RUS)", all, ""},
        {"kind only",
         "BB-КРЕМ",
         "Без товарного знака",
         "3304",
         "",
         "мл",
         "",
         "",
         "",
         "",
         {U("cbBrand"), U("cbKolvo")},
         "Bb-крем"},
        {"brand нет in any case", "МЫЛО", "НеТ", "3401", "", "", "", "", "", "", all, "Мыло, состав: "},
        {"a razor counts its package",
         "БРИТВА",
         "Gillette",
         "8212: Бритвы",
         "250",
         "мл",
         "10",
         "шт.",
         "",
         "",
         {U("cbBrand"), U("cbKolvo")},
         "Бритва Gillette, 10 шт."},
        {"a quantity without a unit",
         "ЛАК ДЛЯ ВОЛОС",
         "",
         "3305",
         "250",
         "",
         "",
         "",
         "",
         "",
         {U("cbKolvo")},
         "Лак для волос, 250 "},
        {"the composition in lower case",
         "ГЕЛЬ",
         "",
         "3401",
         "",
         "",
         "",
         "",
         "Вода, Глицерин",
         "",
         {U("cbMaterial")},
         "Гель, состав: вода, глицерин"},
        {"a country typed without a code",
         "ГЕЛЬ",
         "",
         "3401",
         "",
         "",
         "",
         "",
         "",
         "ФРАНЦИЯ",
         {U("cbCountry")},
         "Гель, Франция"},
        {"a country cut at its first parenthesis",
         "ГЕЛЬ",
         "",
         "3401",
         "",
         "",
         "",
         "",
         "",
         "663: СЕН-МАРТЕН (французская часть) (MF|MAF)",
         {U("cbCountry")},
         "Гель, Сен-мартен"},
        {"a country of 5 characters", "ГЕЛЬ", "", "3401", "", "", "", "", "", "ЧАД ", {U("cbCountry")}, "Гель"},
        {"the boxes clear", "ГЕЛЬ", "Ромашка", "3401", "250", "мл", "", "", "Вода", "643: РОССИЯ (RU|RUS)", {}, "Гель"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::NameInputs in;
        // The rule finds its inputs by the names of the form's controls, so a renamed control has
        // to be renamed here as well. A country such as "643: РОССИЯ (RU|RUS)" loses its number
        // and its bracketed codes and becomes "Россия".
        in.texts = {{U("ACcbVid"), U(c.kind)},        {U("ACcbBrand"), U(c.brand)},
                    {U("cbTnved_G"), U(c.group)},     {U("edVolume"), U(c.volume)},
                    {U("cbEi"), U(c.unit)},           {U("edKolUpak"), U(c.count)},
                    {U("cbColUpak"), U(c.countUnit)}, {U("mmSostav"), U(c.composition)},
                    {U("ACcbCountry"), U(c.country)}};
        for (const QString &flag : c.flags)
            in.flags.insert(flag);
        EXPECT_EQ(nk::BuildName(ChemistryDescriptor().name, in), U(c.expected));
    }
}

// --- The rest of the card check ---------------------------------------------------------

TEST(ChemistryCheck, CompositionQuantityAndRazors)
{
    // A complete ordinary card. Each case copies it and spoils one thing, so the message it gets
    // can come from that change alone.
    const QHash<QString, QString> ordinary{
        {U("cbTovarGtin"), U("Единица товара")},
        {U("cbTnved_G"), U("3305: Средства для волос")},
        {U("edTNVED"), U("3305100000: Шампуни")},
        {U("mmSostav"), U("Вода")},
        {U("edVolume"), U("250")},
    };
    // A complete razor of the kind with replaceable blades, the one that needs count, blades and
    // kit together. It has no composition, quantity or service life; their absence must not stop
    // it.
    const QHash<QString, QString> razor{
        {U("cbTovarGtin"), U("Единица товара")},
        {U("cbTnved_G"), U("8212: Бритвы")},
        {U("edTNVED"), U("8212109000: Прочие бритвы")},
        {U("edKolUpak"), U("10")},
        {U("edShape"), U("3")},
        {U("mmKomplekt"), U("Станок, 2 кассеты")},
        {U("cbCharakter"), U("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ")},
    };
    using Change = std::vector<std::pair<const char *, const char *>>;
    const struct {
        // Says what the case is about and is shown by SCOPED_TRACE when an expectation fails,
        // since all the cases share the same lines of code.
        const char *name;
        const QHash<QString, QString> *base;
        // The controls whose texts replace, or are added to, those of the base card. A text of
        // blanks counts as missing: "  " for the composition and " " for the count are both
        // refused.
        Change change;
        // Empty when the card passes; then the focus is empty too.
        const char *message;
        // The control that the problem belongs to. It may be one the base doesn't have: with "СРОК
        // СЛУЖБЫ" chosen the answer names edSrokSlug, for which no value was given at all.
        const char *focus;
        // True for the razor's technical card alone. The form test shows the effect: after the
        // message the kind box stands on "Единица товара" again.
        bool backToUnit;
    } cases[] = {
        {"an ordinary card passes", &ordinary, {}, "", "", false},
        {"no composition", &ordinary, {{"mmSostav", "  "}}, "Необходимо заполнить состав изделия", "mmSostav", false},
        {"no quantity",
         &ordinary,
         {{"edVolume", ""}},
         "Необходимо заполнить номинальное количество",
         "edVolume",
         false},
        {"a set passes whatever it lacks", &ordinary, {{"cbTovarGtin", "Набор"}, {"mmSostav", ""}}, "", "", false},
        {"a razor passes", &razor, {}, "", "", false},
        {"a razor without its composition passes", &razor, {{"mmSostav", ""}, {"edVolume", ""}}, "", "", false},
        {"a razor technical card",
         &razor,
         {{"cbTovarGtin", "Техническая карточка"}},
         "Создание технических карточек не доступно для ТН ВЭД 8212",
         "cbTovarGtin",
         true},
        {"no count", &razor, {{"edKolUpak", " "}}, "Необходимо указать количество в упаковке", "edKolUpak", false},
        {"service life asked",
         &razor,
         {{"cbCharakter", "СРОК СЛУЖБЫ"}},
         "Необходимо указать срок службы",
         "edSrokSlug",
         false},
        {"no blades", &razor, {{"edShape", ""}}, "Необходимо указать количество лезвий", "edShape", false},
        {"parts need no blades", &razor, {{"edShape", ""}, {"edTNVED", "8212900000: Прочие части"}}, "", "", false},
        {"no kit", &razor, {{"mmKomplekt", ""}}, "Необходимо описать комплектацию изделия", "mmKomplekt", false},
        {"a disposable razor needs no kit", &razor, {{"mmKomplekt", ""}, {"edTNVED", "8212101000"}}, "", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since the base is shared by many cases; a change made to the base itself would
        // reach the cases after it. insert() replaces the text of a control that is already there.
        QHash<QString, QString> values = *c.base;
        for (const auto &[control, text] : c.change)
            values.insert(U(control), U(text));
        // What is asked of a razor follows its code. 8212109000 needs blades and a kit, 8212101000
        // does without the kit, and 8212900000 does without the blades. A set passes before its
        // composition is looked at.
        const chemistry::CardProblem p = chemistry::CheckCardRest(values);
        EXPECT_EQ(p.message, U(c.message));
        EXPECT_EQ(p.focus, QString::fromLatin1(c.focus));
        EXPECT_EQ(p.kindBackToUnit, c.backToUnit);
    }
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

using ChemValues = std::vector<std::pair<const char *, const char *>>;

// Filled beyond what an ordinary card sends. The count, the blades, the kit and the service life
// are there too, so the expected feeds show that they are held back for 3305, and a razor case
// needs to change little to have them sent.
const ChemValues kChemUnitCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "3305: Средства для волос"},
    {"edTNVED", "3305100000: Шампуни"},
    {"cbKategoriya", "Шампуни"},
    {"ACcbVid", "ШАМПУНЬ"},
    {"edVolume", "250"},
    {"cbEi", "мл"},
    {"cbKinder", "1"},
    {"cbSostavType", "1"},
    {"mmSostav", "Вода"},
    {"cbCharakter", "СРОК ГОДНОСТИ"},
    {"edSrokSlug", "2"},
    {"cbSrokSlug", "г; лет"},
    {"ACcbBrand", "Ромашка"},
    {"mmNK", "Шампунь Ромашка, 250 мл"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"edKolUpak", "10"},
    {"cbColUpak", "шт."},
    {"edShape", "3"},
    {"mmKomplekt", "Станок"},
};

// Laid over the unit card, from which it takes the GTIN, the brand, the count of 10, the 3 blades
// and the kit "Станок".
const ChemValues kChemRazorCard{
    {"cbTnved_G", "8212: Бритвы"},
    {"edTNVED", "8212109000: Прочие бритвы"},
    {"cbKategoriya", "Бритвы со сменными лезвиями / кассетами"},
    {"ACcbVid", "БРИТВА"},
    {"mmNK", "Бритва Ромашка, 10 шт."},
};

// Builds the feed as the editor would from the unit card with the case's own texts over it, and
// returns it as text for a comparison byte for byte.
std::string ChemEditorFeed(const ChemValues &own, int moderation = 1)
{
    QHash<QString, QString> values;
    // The order matters: insert() overwrites, so the case's values have to come second to win over
    // the unit card's. An empty text in a case clears a field.
    for (const ChemValues &v : {kChemUnitCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    const nk::EditorFeed feed = nk::BuildEditorFeed(ChemistryDescriptor(), values, {}, moderation);
    // A refusal is returned as text with a prefix, so a comparison with an expected feed fails
    // showing the reason. Such a text isn't JSON, and json::parse throws on it.
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// Macros, because the compiler joins only neighbouring string literals, not constants. This one
// opens the array and the card and stops before the name; 30592 is the id sent for "Шампуни".
#define CHEM_UNIT_HEAD                                                                                                 \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"3305100000","brand":"Ромашка","categories":[30592],)"
// Leaves the list of attributes open after the country, without a comma. A case closes it with
// "]}]" or goes on with ",{" and more attributes.
#define CHEM_UNIT_ATTRS                                                                                                              \
    R"("good_attrs":[{"attr_id":12,"attr_value":"ШАМПУНЬ"},)"                                                                 \
    R"({"attr_id":23820,"attr_value":"250","attr_value_type":"мл"},{"attr_id":15823,"attr_value":"ДА"},)"                        \
    R"({"attr_id":23847,"attr_value":"Вода","attr_value_type":"1"},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)" \
    R"({"attr_id":13933,"attr_value":"3305100000"},{"attr_id":2630,"attr_value":"RU"})"
// Unlike the unit's pieces it holds the name and the kind too, and ends in a comma, so the case
// has to go on with another attribute.
#define CHEM_RAZOR_HEAD                                                                                                \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"8212109000","brand":"Ромашка","categories":[30957],)"   \
    R"("good_name":"Бритва Ромашка, 10 шт.","good_attrs":[{"attr_id":12,"attr_value":"БРИТВА"},)"

TEST(ChemistryFeed, EditorCards)
{
    // The first three columns of meaning are in the names of the cases; the rest is in what is
    // missing. An existing card sends good_id in place of GTIN, code, brand and categories. A
    // technical card sends is_tech_gtin though a GTIN is filled in. With cbNoSert the letter goes
    // as 23300 and the permits and 23811 stay out, even though their fields are full.
    const struct {
        const char *name;
        // Laid over kChemUnitCard. The permits, the producer and cbAutoRD reach the feed when
        // cbNotMandat is "1" as well; the case without it fills three such fields and expects the
        // plain unit feed.
        ChemValues own;
        // The whole text, so the order of keys and attributes counts as much as the values. A
        // permit's number and date go as one value, the date turned round: "ЕАЭС N RU Д" with
        // "01.02.2025" becomes "ЕАЭС N RU Д:::2025-02-01".
        std::string feed;
    } cases[] = {
        {"unit with its category",
         {},
         CHEM_UNIT_HEAD R"("good_name":"Шампунь Ромашка, 250 мл",)" CHEM_UNIT_ATTRS "]}]"},
        {"a category without an id goes without categories",
         {{"cbKategoriya", "Косметика"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"3305100000","brand":"Ромашка",)"
         R"("good_name":"Шампунь Ромашка, 250 мл",)" CHEM_UNIT_ATTRS "]}]"},
        {"razor with its kit: 25, 2644 and 28 instead of 23820, 15823 and 23847", kChemRazorCard,
         CHEM_RAZOR_HEAD
         R"({"attr_id":25,"attr_value":"10","attr_value_type":"шт."},)"
         R"({"attr_id":2644,"attr_value":"3"},{"attr_id":28,"attr_value":"Станок"},)"
         R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},{"attr_id":13933,"attr_value":"8212109000"},)"
         R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        {"a disposable razor: no kit",
         {{"cbTnved_G", "8212: Бритвы"},
          {"edTNVED", "8212101000: Безопасные"},
          {"cbKategoriya", "Бритвы со сменными лезвиями / кассетами"},
          {"ACcbVid", "БРИТВА"},
          {"mmNK", "Бритва Ромашка, 10 шт."}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8212101000","brand":"Ромашка","categories":[30957],)"
         R"("good_name":"Бритва Ромашка, 10 шт.","good_attrs":[{"attr_id":12,"attr_value":"БРИТВА"},)"
         R"({"attr_id":25,"attr_value":"10","attr_value_type":"шт."},{"attr_id":2644,"attr_value":"3"},)"
         R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},{"attr_id":13933,"attr_value":"8212101000"},)"
         R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        {"razor parts: no blades",
         {{"cbTnved_G", "8212: Бритвы"},
          {"edTNVED", "8212900000: Прочие части"},
          {"cbKategoriya", "Заменяемые части бритв"},
          {"ACcbVid", "РУЧКА"},
          {"mmNK", "Ручка"},
          {"ACcbCountry", ""}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8212900000","brand":"Ромашка","categories":[234115],)"
         R"("good_name":"Ручка","good_attrs":[{"attr_id":12,"attr_value":"РУЧКА"},)"
         R"({"attr_id":25,"attr_value":"10","attr_value_type":"шт."},)"
         R"({"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},{"attr_id":13933,"attr_value":"8212900000"}]}])"},
        {"a razor's service life",
         {{"cbTnved_G", "8212: Бритвы"},
          {"edTNVED", "8212101000"},
          {"cbCharakter", "СРОК СЛУЖБЫ"},
          {"cbKategoriya", ""},
          {"ACcbVid", "БРИТВА"},
          {"mmNK", "Бритва"},
          {"ACcbCountry", ""}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8212101000","brand":"Ромашка",)"
         R"("good_name":"Бритва","good_attrs":[{"attr_id":12,"attr_value":"БРИТВА"},)"
         R"({"attr_id":23515,"attr_value":"2","attr_value_type":"г; лет"},)"
         R"({"attr_id":25,"attr_value":"10","attr_value_type":"шт."},{"attr_id":2644,"attr_value":"3"},)"
         R"({"attr_id":23513,"attr_value":"СРОК СЛУЖБЫ"},{"attr_id":13933,"attr_value":"8212101000"}]}])"},
        {"a refusal letter stands for the permits",
         {{"cbNotMandat", "1"},
          {"cbNoSert", "1"},
          {"edOtkP", "Письмо №1"},
          {"edSGR", "RU.77"},
          {"edDS", "ЕАЭС N RU Д"},
          {"tDS", "01.02.2025"},
          {"cbAutoRD", "1"},
          {"edProduser", "ООО Ромашка"}},
         CHEM_UNIT_HEAD R"("good_name":"Шампунь Ромашка, 250 мл",)" CHEM_UNIT_ATTRS
                        R"(,{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"},)"
                        R"({"attr_id":2503,"attr_value":"ООО Ромашка"}]}])"},
        {"the permits without the switch",
         {{"cbNotMandat", "1"},
          {"edOtkP", "Письмо №1"},
          {"edSGR", "RU.77"},
          {"edDS", "ЕАЭС N RU Д"},
          {"tDS", "01.02.2025"},
          {"cbAutoRD", "1"}},
         CHEM_UNIT_HEAD
         R"("good_name":"Шампунь Ромашка, 250 мл",)" CHEM_UNIT_ATTRS
         R"(,{"attr_id":23765,"attr_value":"RU.77"},{"attr_id":23557,"attr_value":"ЕАЭС N RU Д:::2025-02-01"},)"
         R"({"attr_id":23811,"attr_value":"ДА"}]}])"},
        {"optional attributes not described",
         {{"edSGR", "RU.77"}, {"edProduser", "ООО Ромашка"}, {"cbAutoRD", "1"}},
         CHEM_UNIT_HEAD R"("good_name":"Шампунь Ромашка, 250 мл",)" CHEM_UNIT_ATTRS "]}]"},
        {"technical card: no GTIN",
         {{"cbTovarGtin", "Техническая карточка"}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"3305100000","brand":"Ромашка","categories":[30592],)"
         R"("good_name":"Шампунь Ромашка, 250 мл",)" CHEM_UNIT_ATTRS "]}]"},
        {"an existing card by its id",
         {{"edGoodId", "12345"}},
         R"([{"good_id":12345,"moderation":1,"good_name":"Шампунь Ромашка, 250 мл",)" CHEM_UNIT_ATTRS "]}]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChemEditorFeed(c.own), c.feed);
    }
}

// Characters special to JSON or outside the code page reach the catalogue as typed.
TEST(ChemistryFeed, OwnWordsParseBack)
{
    // A quote, backslashes, a tab, a line break and characters beyond Cyrillic: each needs
    // escaping or UTF-8 to come back the same after a parse.
    const char *texts[] = {"Крем \"Ромашка\"", "C:\\back\\slash", "tab\there", "two\nlines", "emoji 😀 ü €"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const ChemValues own{{"mmNK", text}, {"ACcbBrand", text}, {"mmSostav", text}};
        // The feed is an array even for one card, so the card is its element 0.
        const nlohmann::json item = nlohmann::json::parse(ChemEditorFeed(own)).at(0);
        // None of the five texts begins or ends with a blank, so trimming leaves them as they are
        // and the comparison is with the text as typed.
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), trimmed);
        EXPECT_EQ(item.at("brand"), trimmed);
        // The attributes go in the order 12, 23820, 15823, 23847, so index 3 is the composition.
        EXPECT_EQ(item.at("good_attrs").at(3).at("attr_value"), trimmed);
        // With code 8212109000 the order is 12, 25, 2644, 28, and index 3 is now the kit. The id
        // is checked first, so a shifted order shows up as such and not as a wrong text.
        const nlohmann::json razor =
            nlohmann::json::parse(
                ChemEditorFeed({{"cbTnved_G", "8212"}, {"edTNVED", "8212109000"}, {"mmKomplekt", text}}))
                .at(0);
        EXPECT_EQ(razor.at("good_attrs").at(3).at("attr_id"), 28);
        EXPECT_EQ(razor.at("good_attrs").at(3).at("attr_value"), trimmed);
    }
}

namespace {

using ChemCells = std::vector<std::pair<int, const char *>>;

// A full row of the card table by column number: 4 and 5 are quantity and unit, 9 and 10 the
// composition's number and text, 17 the category. Columns not listed, such as blades in 7 or the
// permits from 19 on, stay empty.
const ChemCells kChemUnitRow{
    {0, "3305"},
    {1, "Шампунь Ромашка, 250 мл"},
    {2, "Ромашка"},
    {3, "ШАМПУНЬ"},
    {4, "250"},
    {5, "мл"},
    {6, "ДА"},
    {8, "СРОК ГОДНОСТИ"},
    {9, "1"},
    {10, "Вода"},
    {11, "3305100000"},
    {14, "4600000000107"},
    {15, "Единица товара"},
    {16, "RU"},
    {17, "Шампуни"},
};

// Makes a card table with a title row and one row for each entry, then returns its feed, or the
// refusal, in the same form as ChemEditorFeed.
std::string ChemTableFeed(const std::vector<ChemCells> &rows)
{
    StringTable table;
    table.SetColCount(31);
    // One row more than there are cards, for the titles in row 0; card r therefore goes into row r
    // + 1.
    table.SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < ChemistryDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, ChemistryDescriptor().columns.at(c).title);
    // Has to follow the loop, which has just written the descriptor's own title into this cell.
    table.SetCells(5, 0, U("ЕИ"));
    // The unit row is written first and the case's cells over it, so a case lists just its
    // differences and an empty text clears a cell.
    for (int r = 0; r < int(rows.size()); ++r)
        for (const ChemCells &cells : {kChemUnitRow, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    const nk::TableFeed feed = nk::BuildTableFeed(ChemistryDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// Begins with the card's brace, not the array's, so each case adds "[" in front. It includes the
// name, which the editor's head leaves out.
#define CHEM_ROW_HEAD                                                                                                  \
    R"({"gtin":"4600000000107","moderation":1,"tnved":"3305100000","brand":"Ромашка","categories":[30592],)"    \
    R"("good_name":"Шампунь Ромашка, 250 мл",)"
// Stops at the country. In a table row the ten-digit code, 13933, follows the country and the
// permits, while the editor sends it before the country, so the two sets of pieces can't be
// shared.
#define CHEM_ROW_ATTRS                                                                                                               \
    R"("good_attrs":[{"attr_id":12,"attr_value":"ШАМПУНЬ"},)"                                                                 \
    R"({"attr_id":23820,"attr_value":"250","attr_value_type":"мл"},{"attr_id":15823,"attr_value":"ДА"},)"                        \
    R"({"attr_id":23847,"attr_value":"Вода","attr_value_type":"1"},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)" \
    R"({"attr_id":2630,"attr_value":"RU"})"

TEST(ChemistryFeed, TableRows)
{
    // A row differs from the editor in places. An unknown category sends an empty list here, and
    // an empty one sends no list. The country goes as the two letters of its cell: "RUS" sends
    // none. Service life goes when both its cells are filled, though column 8 still says "СРОК
    // ГОДНОСТИ". Column 24 is sent beside permits, and "ДА" without them isn't.
    const struct {
        const char *name;
        // Columns are read by the row's own code: for 8212109000 column 10 is sent as the kit, 28,
        // and column 7 as the blades, 2644. For 8212900000 both cells are filled and neither is
        // sent.
        ChemCells own;
        std::string feed;
    } cases[] = {
        {"unit with its category",
         {},
         "[" CHEM_ROW_HEAD CHEM_ROW_ATTRS R"(,{"attr_id":13933,"attr_value":"3305100000"}]}])"},
        {"an unknown category gives an empty list",
         {{17, "Косметика"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"3305100000","brand":"Ромашка","categories":[],)"
         R"("good_name":"Шампунь Ромашка, 250 мл",)" CHEM_ROW_ATTRS
         R"(,{"attr_id":13933,"attr_value":"3305100000"}]}])"},
        {"razor row with its kit",
         {{0, "8212"},
          {4, "10"},
          {5, "шт."},
          {6, ""},
          {7, "3"},
          {9, ""},
          {10, "Станок"},
          {11, "8212109000"},
          {17, "Бритвы со сменными лезвиями / кассетами"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8212109000","brand":"Ромашка","categories":[30957],)"
         R"("good_name":"Шампунь Ромашка, 250 мл","good_attrs":[{"attr_id":12,"attr_value":"ШАМПУНЬ"},)"
         R"({"attr_id":25,"attr_value":"10","attr_value_type":"шт."},{"attr_id":2644,"attr_value":"3"},)"
         R"({"attr_id":28,"attr_value":"Станок"},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13933,"attr_value":"8212109000"}]}])"},
        {"razor parts row: no blades, no kit",
         {{0, "8212"}, {4, "10"}, {5, "шт."}, {7, "3"}, {10, "Станок"}, {11, "8212900000"}, {16, ""}, {17, ""}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8212900000","brand":"Ромашка",)"
         R"("good_name":"Шампунь Ромашка, 250 мл","good_attrs":[{"attr_id":12,"attr_value":"ШАМПУНЬ"},)"
         R"({"attr_id":25,"attr_value":"10","attr_value_type":"шт."},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)"
         R"({"attr_id":13933,"attr_value":"8212900000"}]}])"},
        {"service life with both its cells",
         {{12, "3"}, {13, "г; лет"}, {16, "RUS"}},
         "[" CHEM_ROW_HEAD R"("good_attrs":[{"attr_id":12,"attr_value":"ШАМПУНЬ"},)"
         R"({"attr_id":23820,"attr_value":"250","attr_value_type":"мл"},{"attr_id":15823,"attr_value":"ДА"},)"
         R"({"attr_id":23847,"attr_value":"Вода","attr_value_type":"1"},{"attr_id":23513,"attr_value":"СРОК ГОДНОСТИ"},)"
         R"({"attr_id":23515,"attr_value":"3","attr_value_type":"г; лет"},)"
         R"({"attr_id":13933,"attr_value":"3305100000"}]}])"},
        {"the permits and participants",
         {{19, "RU.77"}, {20, "ЕАЭС"}, {21, "01.02.2025"}, {24, "НЕТ"}, {25, "ООО Ромашка"}, {27, "A-1"}},
         "[" CHEM_ROW_HEAD CHEM_ROW_ATTRS
         R"(,{"attr_id":23765,"attr_value":"RU.77"},{"attr_id":23557,"attr_value":"ЕАЭС:::2025-02-01"},)"
         R"({"attr_id":23811,"attr_value":"НЕТ"},{"attr_id":13933,"attr_value":"3305100000"},)"
         R"({"attr_id":2503,"attr_value":"ООО Ромашка"},{"attr_id":13797,"attr_value":"A-1"}]}])"},
        {"codes attached to permits only where the row has one",
         {{24, "ДА"}},
         "[" CHEM_ROW_HEAD CHEM_ROW_ATTRS R"(,{"attr_id":13933,"attr_value":"3305100000"}]}])"},
        {"an existing card",
         {{29, "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Шампунь Ромашка, 250 мл",)" CHEM_ROW_ATTRS
         R"(,{"attr_id":13933,"attr_value":"3305100000"}]}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChemTableFeed({c.own}), c.feed);
    }
}

// --- Sets -------------------------------------------------------------------------------

namespace {

// The sets table of one set with its components' quantities (a row a component).
StringTable ChemSetsTable(const QStringList &quantities, const char *setGtin = "4600000000114")
{
    const QStringList titles = ChemistryDescriptor().setColumns;
    // Columns first, then rows, with one row more than the components for the titles.
    StringTable table(int(titles.size()), int(quantities.size()) + 1);
    table.SetRows(0, titles);
    for (int i = 0; i < quantities.size(); ++i) {
        // The set's own data stand in its first row alone. The rows below leave those cells empty
        // and so belong to the same set: three quantities still make one set in the feed, with
        // three components.
        if (i == 0)
            table.SetRows(1, {U(setGtin), U("Набор \"Ромашка\""), U("Ромашка"), QStringLiteral("3305100000"),
                              U("Шампунь и бальзам"), QString(), QString()});
        // Has to come after SetRows, which writes empty texts into columns 5 and 6 of row 1. The
        // pattern gives 13 digits: 4600000001000 for the first component, 4600000001001 for the
        // second.
        table.SetCells(5, i + 1, QStringLiteral("460000000%1").arg(1000 + i));
        table.SetCells(6, i + 1, quantities.at(i));
    }
    return table;
}

} // namespace

// A set goes with the group's id (23768 = 35) and the sum of its quantities, none when it is 0.
TEST(ChemistrySets, FeedOfOneSet)
{
    // 2 + 1 + 3 goes as 23821 with the text "6", while the group's 35 goes as a number. With 0 and
    // 0 the attribute is dropped altogether.
    const struct {
        const char *name;
        QStringList quantities;
        std::string attrs;
    } cases[] = {
        {"quantities 2, 1, 3",
         {U("2"), U("1"), U("3")},
         R"([{"attr_id":16271,"attr_value":"Шампунь и бальзам"},{"attr_id":23768,"attr_value":35},)"
         R"({"attr_id":23821,"attr_value":"6"}])"},
        {"all 0",
         {U("0"), U("0")},
         R"([{"attr_id":16271,"attr_value":"Шампунь и бальзам"},{"attr_id":23768,"attr_value":35}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::ordered_json feed = nk::BuildSetsFeed(ChemistryDescriptor(), ChemSetsTable(c.quantities), 1);
        // at(0) throws on an empty array, so the size is settled first.
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed.at(0).at("good_name"), "Набор \"Ромашка\"");
        // Components of quantity 0 are still listed in the set; the zero sum affects the attribute
        // alone.
        EXPECT_EQ(feed.at(0).at("set_gtins").size(), size_t(c.quantities.size()));
        EXPECT_EQ(feed.at(0).at("good_attrs").dump(), c.attrs);
    }
}

// A 14-digit component beginning with "0" goes as 13 digits, one beginning with "1" is refused;
// a hundred sets pass, a hundred and one are refused.
TEST(ChemistrySets, CheckOfTheTable)
{
    StringTable table = ChemSetsTable({U("2")});
    table.SetCells(5, 1, QStringLiteral("04600000001000"));
    // No value means the table passed. The check also changes the table it is given, which the
    // next line relies on: the cell set to 14 digits is read back without its leading zero.
    EXPECT_FALSE(nk::CheckSetRows(ChemistryDescriptor(), table).has_value());
    EXPECT_EQ(table.Cells(5, 1), QStringLiteral("4600000001000"));
    table.SetCells(5, 1, QStringLiteral("14600000001000"));
    EXPECT_TRUE(nk::CheckSetRows(ChemistryDescriptor(), table).has_value());

    for (int sets : {100, 101}) {
        SCOPED_TRACE(sets);
        const QStringList titles = ChemistryDescriptor().setColumns;
        // Each row has a set GTIN and so counts as a set of its own, even though all rows carry
        // the same number. That makes the number of rows the number of sets.
        StringTable many(int(titles.size()), sets + 1);
        many.SetRows(0, titles);
        for (int r = 1; r <= sets; ++r)
            many.SetRows(r, {QStringLiteral("4600000000114"), QStringLiteral("Set %1").arg(r), U("Ромашка"),
                             QStringLiteral("3305100000"), QString(), QStringLiteral("4600000001000"),
                             QStringLiteral("1")});
        const nk::SetCheck check = nk::CheckSetRows(ChemistryDescriptor(), many);
        // Both directions in one expectation: the message naming the limit of 100 must be there
        // for 101 sets and must not be for 100. has_value() stands first so that an empty result
        // isn't read.
        EXPECT_EQ(check.has_value() && check->message.contains(QStringLiteral("100")), sets == 101)
            << (check ? check->message.toStdString() : std::string());
    }
}

// --- The code-table fill --------------------------------------------------------------------

// The places of the fill: a razor's count and an ordinary card's quantity share a column, the
// kit empties the composition's number, the permits carry their dates.
TEST(ChemistryCodeFill, PlacesOfTheAttributes)
{
    const nk::CodeFillRules &r = ChemistryDescriptor().codeFill;
    EXPECT_TRUE(r.fills);
    // Finds the value column and the type column of an attribute by its id, taking the first
    // match.
    auto place = [&](int id) {
        for (const nk::FillAttrColumn &c : r.attrs)
            if (c.attrId == id)
                return std::make_pair(c.valueCol, c.typeCol);
        // Stands for an id with no place; -2 equals none of the expected columns, so a missing
        // attribute fails the comparison.
        return std::make_pair(-2, -2);
    };
    EXPECT_EQ(place(25), std::make_pair(4, 5));
    EXPECT_EQ(place(23820), std::make_pair(4, 5));
    // The text goes to column 10 and its number to column 9, the same places kChemUnitRow uses.
    // The kit, 28, shares column 10.
    EXPECT_EQ(place(23847), std::make_pair(10, 9));
    EXPECT_EQ(place(28).first, 10);
    EXPECT_EQ(place(23561), std::make_pair(22, 23));
    // Column 29 is the one titled "Id в каталоге" in Identity.
    EXPECT_EQ(place(13836).first, 29);
    EXPECT_EQ(r.workColumns, 100);
    // Added to a card column to find its place in the main window's table. The main window test
    // shows it: the name from column 1 lands in 5, the quantity from 4 in 8, the blades from 7 in
    // 11 and the kit from 10 in 14.
    EXPECT_EQ(r.codeOffset, 4);
}

// --- The national-system window's GTIN list ----------------------------------------------

TEST(ChemistryServices, GtinLinesOfTheGroupOnly)
{
    // Five products, of which three must drop out for one reason each: the second is archived, the
    // third belongs to group 17, and the fourth has a 3303 code, which is none of the form's
    // groups. The first has all its fields; the last has few, and is a draft and a set.
    const QString reply = U(R"({"results":[
        {"gtin":"04600000000107","name":"Шампунь \"Ромашка\"","brand":"Ромашка","productKind":"ШАМПУНЬ",
         "nominalQuantity":"250 мл","tnVedCode10":"3305100000","tnVedCode":"3305","country":"РОССИЯ",
         "countryAlpha2":"RU","inn":"7707083893","goodStatus":"published","productGroupId":"35"},
        {"gtin":"04600000000114","tnVedCode10":"3305100000","goodStatus":"archived","productGroupId":"35"},
        {"gtin":"04600000000121","tnVedCode10":"3305100000","goodStatus":"published","productGroupId":"17"},
        {"gtin":"04600000000138","tnVedCode10":"3303001000","goodStatus":"published","productGroupId":"35"},
        {"gtin":"04600000000145","tnVedCode10":"8212109000","goodStatus":"draft","productGroupId":"35",
         "isSet":true,"quantityOfBlades":"3","equipment":"Станок"}]})");
    QStringList rows, gtins;
    ASSERT_TRUE(ChemistryGtinRows(reply, false, rows, gtins));
    EXPECT_EQ(gtins, QStringList({U("04600000000107"), U("04600000000145")}));
    ASSERT_EQ(rows.size(), 2);
    // The line starts with the product's place in the reply, not among the lines kept, so the
    // second line below begins with 5. Quotes inside a name become &quot;, since the fields
    // themselves are quoted. The status is put into Russian, and a product without isSet is
    // "Единица товара".
    EXPECT_EQ(rows.at(0),
              U(R"(1;04600000000107;"Шампунь &quot;Ромашка&quot;";"Ромашка";"ШАМПУНЬ";"250 мл";"";"";"";"";)"
                R"("3305100000";"3305";"РОССИЯ";"RU";"7707083893";"Опубликована";"Единица товара")"));
    // Fields the product lacks are kept as empty quotes, so both lines have the same number of
    // fields.
    EXPECT_EQ(rows.at(1), U(R"(5;04600000000145;"";"";"";"";"3";"Станок";"";"";"8212109000";"";"";"";"";)"
                            R"("Черновик";"Набор")"));
    // Emptied so that the expectation after the second call rests on that call alone.
    rows.clear();
    gtins.clear();
    // With the flag set the draft drops out too and the published product is left.
    ASSERT_TRUE(ChemistryGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList{U("04600000000107")});
    // False covers more than a reply that can't be read: valid JSON without results, or with an
    // empty list of them, gives the same answer.
    for (const char *none : {"", "{}", R"({"results":[]})", "not json"})
        EXPECT_FALSE(ChemistryGtinRows(U(none), false, rows, gtins)) << none;
}

} // namespace chemistry_data
