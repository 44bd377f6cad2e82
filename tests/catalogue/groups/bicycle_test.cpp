// The bicycle form's data without a window: its lists, its names, its card check, the columns a
// code writes, its feeds byte for byte and the table's check before its feed.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/groups/bicycle/core/bicycle_checks.h"
#include "catalogue/groups/bicycle/core/bicycle_descriptor.h"
#include "catalogue/groups/bicycle/core/bicycle_lists.h"
#include "catalogue/groups/group_sample_rows.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bicycle_data {

// --- Lists ------------------------------------------------------------------------------

// Four groups, 17 codes, the categories of each group with their ids, the kinds by the group's
// first category.
TEST(BicycleLists, GroupsCodesCategoriesAndKinds)
{
    const QStringList groups = bicycle::GroupEntries();
    // ASSERT stops the test here because the next check reads entry 3, and QList::at needs an
    // index inside the list.
    ASSERT_EQ(groups.size(), 4);
    EXPECT_TRUE(groups.at(3).contains(U("модели в уменьшенном размере (\"в масштабе\")")));
    // 17 is the sum of the codes column below: 10 for 8711, 2 for 8712, 4 for 8714 and 1 for 9503.
    // A code added to one group changes both numbers.
    EXPECT_EQ(bicycle::AllTnvedCodes().size(), 17);
    // One row per group. The first entries pin the start of each list, because the editor test
    // expects the first kind as the default, and kinds counts the list of the group's first
    // category.
    const struct {
        int group;
        int codes, categories;
        const char *firstCode, *firstCategory, *firstKind;
        int kinds;
    } cases[] = {
        {8711, 10, 3, "8711100000", "Велосипеды с двигателями", "ВЕЛОСИПЕД С ДВИГАТЕЛЕМ ВНУТРЕННЕГО СГОРАНИЯ", 2},
        {8712, 2, 21, "8712003000", "Велосипеды без двигателя", "ВЕЛОСИПЕД BMX", 23},
        {8714, 4, 4, "8714911001", "Рамы велосипедные", "РАМА ДЛЯ ТРАНСПОРТНОГО ВЕЛОСИПЕДА", 3},
        {9503, 1, 1, "9503001009", "Велосипеды транспортные для детей", "ВЕЛОСИПЕД BMX", 23},
    };
    // The same data is reachable two ways: through the bicycle functions and through the
    // descriptor's heading rules that the shared nk code reads. The loop checks that both give the
    // same lists.
    const nk::HeadingRules &r = BicycleDescriptor().headings;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const QStringList codes = bicycle::TnvedCodes(c.group);
        // A wrong count ends the whole test, not only this group, since first() below must not be
        // called on an empty list.
        ASSERT_EQ(codes.size(), c.codes);
        // Twelve characters are the ten digits, the colon and the blank, as in "8712003000: ".
        // This fixes the separator that other checks rely on when they cut the code with left(10).
        EXPECT_EQ(codes.first().left(12), U(c.firstCode) + U(": "));
        EXPECT_EQ(bicycle::Categories(c.group).size(), c.categories);
        EXPECT_EQ(bicycle::Categories(c.group).first(), U(c.firstCategory));
        // A category without an id could not be named in a feed, which carries numbers such as
        // 234148 and not the category's text.
        for (const QString &category : bicycle::Categories(c.group))
            EXPECT_FALSE(bicycle::CategoryId(category).isEmpty()) << category.toStdString();
        // The group offers the kinds of its first category, whichever category is chosen later.
        const nk::HeadingSetup *setup = nk::SetupOf(r, c.group);
        // The setup is a pointer and is dereferenced on the next lines, so a null one has to end
        // the test.
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->categories, bicycle::Categories(c.group));
        // The setup holds only a key to a kind list; KindsOf turns that key into the entries. For
        // 8714 this gives the three frame kinds, for 8712 and 9503 the 23 bicycle kinds.
        const QStringList kinds = nk::KindsOf(r, setup->kindList);
        EXPECT_EQ(kinds, bicycle::KindsOfCategory(bicycle::Categories(c.group).first()));
        EXPECT_EQ(kinds.size(), c.kinds);
        EXPECT_EQ(kinds.first(), U(c.firstKind));
        // QStringList compares element by element, so the two routes must agree on the order of
        // the codes as well as on their content.
        EXPECT_EQ(nk::CodesOf(r, c.group, {}), codes);
    }
    // Any other number: no codes and no categories; the bicycle kinds.
    for (int other : {0, 871, 8713, 87120}) {
        // The numbers are near misses: nothing chosen, a digit short, a heading between two valid
        // ones, and a digit too many. A lookup by prefix would wrongly accept 871 or 87120.
        EXPECT_TRUE(bicycle::TnvedCodes(other).isEmpty() && bicycle::Categories(other).isEmpty()) << other;
        // An unknown group still yields a setup and not null. It has an empty category list and
        // falls back to the 23 kinds that 8712 and 9503 use.
        ASSERT_NE(nk::SetupOf(r, other), nullptr);
        EXPECT_TRUE(nk::SetupOf(r, other)->categories.isEmpty());
        EXPECT_EQ(nk::KindsOf(r, nk::SetupOf(r, other)->kindList).size(), 23);
    }
    // The lookup compares the whole text exactly. The last three rows show it: another letter
    // case, a trailing blank and an empty text each give an empty id and no error.
    const struct {
        const char *category, *id;
    } ids[] = {{"Велосипеды BMX", "234148"},
               {"Велосипеды транспортные для детей", "230967"},
               {"Рамы для специальных велосипедов", "234143"},
               {"Велосипеды с двигателями", "234453"},
               {"велосипеды bmx", ""},
               {"Велосипеды BMX ", ""},
               {"", ""}};
    for (const auto &c : ids)
        EXPECT_EQ(bicycle::CategoryId(U(c.category)), U(c.id)) << c.category;
}

// The editor's fixed lists and the model years.
TEST(BicycleLists, FieldListsAndModelYears)
{
    // The lists are looked up by the name of the editor's control. Count, first and last entry
    // together catch a lost, added or moved end entry without repeating the whole list here.
    const struct {
        const char *control;
        int count;
        const char *first, *last;
    } cases[] = {
        {"cbRama", 5, "СТАЛЬ", "УГЛЕПЛАСТИК (КАРБОН)"},    {"acbTormoz", 11, "БАРАБАННАЯ (ПЕДАЛЬНАЯ)", "СТРЕМЯННАЯ"},
        {"cbVilka", 13, "ЖЕСТКАЯ", "НЕ КЛАССИФИЦИРОВАНО"}, {"cbDvig", 6, "БЕНЗИНОВЫЙ", "ГИБРИДНЫЙ"},
        {"acbAmort", 5, "ВОЗДУШНЫЙ", "ПРУЖИННЫЙ"},
    };
    for (const auto &c : cases) {
        const QStringList entries = bicycle::FieldEntries(c.control);
        // Guards first() and last() below, which need at least one entry. An unexpected list ends
        // the test at the control that is named in the message.
        ASSERT_EQ(entries.size(), c.count) << c.control;
        EXPECT_EQ(entries.first(), U(c.first)) << c.control;
        EXPECT_EQ(entries.last(), U(c.last)) << c.control;
    }
    const QStringList years = bicycle::ModelYears();
    // 2000 to 2040 inclusive makes 41 years, and the closing entry that is not a year makes 42. So
    // index 40 holds 2040 and the last index, 41, holds the text entry.
    ASSERT_EQ(years.size(), 42);
    EXPECT_EQ(years.first(), U("2000"));
    EXPECT_EQ(years.at(40), U("2040"));
    EXPECT_EQ(years.last(), U("НЕ КЛАССИФИЦИРОВАНО"));
}

// The reference tree: 34 nodes under four headings; the leaves written with a blank before the
// colon can't be chosen; the 9503 heading is cut at 255 characters.
TEST(BicycleLists, TreeOfThirtyFourNodes)
{
    const QStringList tree = bicycle::TnvedTree();
    // The fixed size also makes the direct read of node 30 further down valid.
    ASSERT_EQ(tree.size(), 34);
    QStringList headings, choosable;
    // A node's depth is written as leading tabs, so a line without one is a heading. The tabs are
    // trimmed before the colon is searched, otherwise its position would depend on the depth.
    for (const QString &line : tree) {
        const QString node = line.trimmed();
        if (!line.startsWith(QLatin1Char('\t')))
            headings << node.left(4);
        // The position of the first colon tells a selectable leaf from the rest. In "8714911001:
        // из стали" it is 10, in "8711201000 : ..." the blank moves it to 11, and in "9503: ..."
        // it is 4. Only the first of these is collected.
        if (node.indexOf(QLatin1Char(':')) == 10)
            choosable << node.left(10);
    }
    EXPECT_EQ(headings, QStringList({U("8711"), U("8712"), U("8714"), U("9503")}));
    // Every code the form offers can be chosen in the tree, and nothing else of ten digits.
    QStringList offered;
    // The offered entries carry a description after the code, so both sides are cut to ten digits
    // before they are compared.
    for (const QString &code : bicycle::AllTnvedCodes())
        offered << code.left(10);
    // Sorting removes any difference in order between the tree and the code list, but keeps
    // duplicates. A code listed twice on one side only therefore still fails the comparison.
    offered.sort();
    choosable.sort();
    EXPECT_EQ(choosable, offered);
    EXPECT_TRUE(tree.contains(U("\t\t8711201000 : (НЕ МАРКИРУЮТСЯ)  мотороллеры")));
    EXPECT_TRUE(tree.contains(U("\t\t9503001001 : коляски для кукол (НЕ МАРКИРУЮТСЯ)")));
    EXPECT_TRUE(tree.contains(U("\t\t\t\t8714911001: из стали")));
    // Index 30 is the last heading, with three nodes below it. It has no leading tab, so the 255
    // characters are all text of the node.
    EXPECT_EQ(tree.at(30).size(), 255);
    EXPECT_TRUE(tree.at(30).startsWith(U("9503: Трехколесные велосипеды")));
}

// These names and counts tie the descriptor to its form, its description class and its product
// group. The column count must match the width of the tables that the tests below build by hand.
TEST(BicycleLists, Identity)
{
    const nk::CardDescriptor &d = BicycleDescriptor();
    EXPECT_EQ(d.caption, U("ВЕЛОСИПЕДЫ И РАМЫ"));
    EXPECT_EQ(d.formClass, U("TNC_bicycle_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tbicycle_OpisanieFRM"));
    EXPECT_EQ(d.productGroup, U("bicycle"));
    // Forty columns means the indexes 0 to 39; column 39 is one of the bicycle's parts in the
    // column test, so a shorter table would lose it.
    EXPECT_EQ(d.columns.size(), 40);
    EXPECT_EQ(d.tableWidth, 40);
    int attrs = 0;
    // A set drops repeated ids while the counter does not. Both being 24 proves that no two rules
    // of the table's feed write the same attribute.
    QSet<int> ids;
    // The comma joins the insert and the count into one statement, which is the whole loop body.
    // Splitting it in two without adding braces would move the count out of the loop.
    for (const nk::FeedAttrRule &rule : d.tableFeed.attrs)
        ids << rule.attrId, ++attrs;
    EXPECT_EQ(attrs, 24);
    EXPECT_EQ(ids.size(), 24);
}

// --- Name -------------------------------------------------------------------------------

TEST(BicycleName, KindBrandFrameArticleCountry)
{
    // The flags are named after the tick boxes that let a part into the name. The country's box is
    // not among them, so a case that wants the country adds it itself.
    const QSet<QString> standard{U("cbBrand"), U("cbRamaMat"), U("cbRazmer"), U("cbArt")};
    // The kind and the material are lowered, with only the first letter of the name kept large:
    // "ВЕЛОСИПЕД BMX", "Stels", "СТАЛЬ" and "Pilot 310" give "Велосипед bmx Stels, материал рамы
    // сталь, модель Pilot 310". In the first case "Без товарного знака" is dropped although the
    // brand is ticked, and "643: РОССИЯ (RU|RUS)" shrinks to "Россия".
    const struct {
        const char *kind, *brand, *material, *articleKind, *article, *country;
        QSet<QString> flags;
        const char *expected;
    } cases[] = {
        {"ВЕЛОСИПЕД BMX",
         "Без товарного знака",
         "АЛЮМИНИЙ",
         "Артикул",
         "",
         "643: РОССИЯ (RU|RUS)",
         {U("cbBrand"), U("cbRamaMat"), U("cbCountry")},
         "Велосипед bmx, материал рамы алюминий, Россия"},
        {"ВЕЛОСИПЕД BMX", "Stels", "СТАЛЬ", "Модель", "Pilot 310", "", standard,
         "Велосипед bmx Stels, материал рамы сталь, модель Pilot 310"},
        // "нет" is no brand; the size flag adds nothing; the frame material only while ticked.
        {"РАМА ДЛЯ СПОРТИВНОГО ВЕЛОСИПЕДА",
         "нет",
         "ТИТАН",
         "Артикул",
         "R-1",
         "",
         {U("cbBrand"), U("cbRazmer")},
         "Рама для спортивного велосипеда"},
        // No kind: no name.
        {"  ", "Stels", "СТАЛЬ", "Модель", "X", "", standard, ""},
    };
    for (const auto &c : cases) {
        // Inputs are built anew for each case, so no text or flag of one case can reach the next.
        nk::NameInputs in;
        // The frame size is 20 in each case, even where its flag is ticked. The expected names
        // without a size are thus not explained by an empty field.
        in.texts = {{U("ACcbVid"), U(c.kind)},      {U("ACcbBrand"), U(c.brand)},
                    {U("cbRama"), U(c.material)},   {U("cbArtikul"), U(c.articleKind)},
                    {U("edArtikul"), U(c.article)}, {U("ACcbCountry"), U(c.country)},
                    {U("edRama"), U("20")}};
        in.flags = c.flags;
        // The last case has only blanks as its kind and expects an empty name, though a brand, a
        // material and an article are all given and ticked.
        EXPECT_EQ(nk::BuildName(BicycleDescriptor().name, in), U(c.expected)) << c.expected;
    }
}

// --- The card check ---------------------------------------------------------------------

namespace {

using BkValues = std::vector<std::pair<const char *, const char *>>;

// The base card that the cases change field by field. It passes the check as it stands. The engine
// kind and the power unit are filled although the group is 8712, so a test that finds them absent
// from a row or a feed proves the group's rule and not an empty field.
const BkValues kBkUnitCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "8712: Велосипеды двухколесные и прочие велосипеды (включая трехколесные велосипеды для доставки "
                  "грузов) без двигателя"},
    {"edTNVED", "8712003000: Велосипеды двухколесные с подшипниками шариковыми"},
    {"cbKategoriya", "Велосипеды BMX"},
    {"ACcbVid", "ВЕЛОСИПЕД BMX"},
    {"cbRama", "АЛЮМИНИЙ"},
    {"edRama", "20"},
    {"cbTipRR", "дюйм"},
    {"acbTormoz", "ДИСКОВАЯ"},
    {"cbTormozTip", "Все оси"},
    {"cbVilka", "ЖЕСТКАЯ"},
    {"acbGod", "2024"},
    {"cbDvig", "ЭЛЕКТРИЧЕСКИЙ"},
    {"edPover", ""},
    {"cbPoverEi", "Вт"},
    {"acbAmort", "ПРУЖИННЫЙ"},
    {"edMassa", "12"},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A-1"},
    {"acCbObodType", "Все оси"},
    {"edObod", "20"},
    {"cbObodEi", "дюйм"},
    {"accbProfilType", "Передняя ось"},
    {"edProfil", "2.1"},
    {"cbProfilEi", "дюйм"},
    {"ACcbBrand", "Stels"},
    {"mmNK", "Велосипед bmx Stels, материал рамы алюминий"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"cbNotMandat", "0"},
    {"cbNoSert", "0"},
};

// The group is carried by the four digits at the start of the entry. A case that makes a motor
// bicycle sets this and the code below together, since the two are separate fields of the card.
const char kBkMotorGroup[] = "8711: Мотоциклы (включая мопеды) и велосипеды с установленным вспомогательным "
                             "двигателем, с колясками или без них; коляски";
const char kBkMotorCode[] = "8711601000: Велосипеды с установленным вспомогательным электрическим двигателем с "
                            "номинальной мощностью не более 250 Вт";
// Used with the frame code below it. One case of the check sets the group alone and leaves the
// 8712 code, because there the missing frame size is reported first.
const char kBkFrameGroup[] = "8714: Части и принадлежности к транспортным средствам товарных позиций 8711 - 8713";
const char kBkFrameCode[] = "8714911004: Рамы из алюминиевых сплавов";

// Lays a case's own fields over the base card and gives them in the form the checked functions
// take, control name to text. A case lists only what differs from a valid bicycle.
QHash<QString, QString> BkValuesOf(const BkValues &own)
{
    QHash<QString, QString> values;
    // The order of the two lists matters: insert replaces the value of a key already there, so the
    // case's list must come second. With {"edRama", ""} the base value "20" is overwritten by the
    // empty text.
    for (const BkValues &v : {kBkUnitCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    return values;
}

} // namespace

// The group's steps in order; a frame stops after the kind, a motor bicycle needs its power.
TEST(BicycleCheck, FirstProblem)
{
    // Several cases carry two faults, to pin the order of the steps and not just their presence.
    // With frame size and mass both blank the size is reported; with the mass blank and the code
    // "871" the mass is; a motor bicycle lacking power and rim is told of the power. Blanks alone
    // count as missing, and " 871200300 " is refused because nine digits remain once its blanks
    // are ignored.
    const struct {
        const char *name;
        BkValues own;
        const char *message, *focus;
    } cases[] = {
        {"a whole bicycle", {}, "", ""},
        {"frame size", {{"edRama", "  "}, {"edMassa", ""}}, "Необходимо указать размер рамы", "edRama"},
        {"mass", {{"edMassa", " "}, {"edTNVED", "871"}}, "Необходимо указать вес изделия", "edMassa"},
        {"nine digits", {{"edTNVED", " 871200300 "}}, "Выберите или укажите корректный ТН ВЭД из 10 цифр", "edTNVED"},
        {"ten digits typed", {{"edTNVED", "8712003000"}}, "", ""},
        {"kind", {{"ACcbVid", " "}, {"acbTormoz", ""}}, "Необходимо выбрать вид изделия", "ACcbVid"},
        {"brakes", {{"acbTormoz", " "}, {"acbAmort", ""}}, "Необходимо выбрать тип тормозной системы", "acbTormoz"},
        {"rear shock", {{"acbAmort", ""}, {"edObod", ""}}, "Необходимо выбрать тип заднего амортизатора", "acbAmort"},
        {"rim", {{"edObod", ""}, {"edProfil", ""}}, "Необходимо указать размер обода", "edObod"},
        {"profile", {{"edProfil", " "}}, "Необходимо указать ширину профиля шины", "edProfil"},
        // A bicycle without a motor needs no power.
        {"no power, no motor", {{"edPover", ""}}, "", ""},
        {"motor without power",
         {{"cbTnved_G", kBkMotorGroup}, {"edTNVED", kBkMotorCode}, {"edPover", " "}, {"edObod", ""}},
         "Необходимо указать мощность двигателя",
         "edPover"},
        {"motor with power", {{"cbTnved_G", kBkMotorGroup}, {"edTNVED", kBkMotorCode}, {"edPover", "250"}}, "", ""},
        // A frame needs nothing after its kind.
        {"frame",
         {{"cbTnved_G", kBkFrameGroup},
          {"edTNVED", kBkFrameCode},
          {"acbTormoz", ""},
          {"acbAmort", ""},
          {"edObod", ""},
          {"edProfil", ""}},
         "",
         ""},
        {"frame without its size",
         {{"cbTnved_G", kBkFrameGroup}, {"edRama", ""}},
         "Необходимо указать размер рамы",
         "edRama"},
    };
    for (const auto &c : cases) {
        // The check returns one problem, the first found, with its message and the control to
        // focus. For a card without a problem both texts are expected to be empty.
        const bicycle::CardProblem problem = bicycle::CheckBicycleCard(BkValuesOf(c.own));
        EXPECT_EQ(problem.message, U(c.message)) << c.name;
        EXPECT_EQ(problem.focus, U(c.focus)) << c.name;
    }
}

// --- Columns by code --------------------------------------------------------------------

// A frame writes none of the bicycle's parts; only a motor bicycle writes its engine.
TEST(BicycleColumns, WrittenByTheCardsGroup)
{
    // Columns that must be filled together for a bicycle and be empty together for a frame. The
    // base card has a value for each of them, so one left empty for a bicycle is a failure too.
    const QList<int> parts{3, 4, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 39};
    // The engine, its power and the power's unit. They follow the motor group alone, not the
    // bicycle's parts.
    const QList<int> engine{19, 20, 21};
    // The frame is given a power of 250 on purpose: its engine columns must stay empty because of
    // the group, even with something to write. The plain bicycle likewise holds an engine kind and
    // a unit that must not reach the row.
    const struct {
        const char *name;
        BkValues own;
        bool parts, engine;
    } cases[] = {
        {"bicycle", {}, true, false},
        {"motor bicycle", {{"cbTnved_G", kBkMotorGroup}, {"edTNVED", kBkMotorCode}, {"edPover", "250"}}, true, true},
        {"frame", {{"cbTnved_G", kBkFrameGroup}, {"edTNVED", kBkFrameCode}, {"edPover", "250"}}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList row = nk::RowFromFields(BicycleDescriptor(), BkValuesOf(c.own), nk::RowWrite::Add).cells;
        // Column 39 is read below with at(), so a row shorter than forty cells has to stop the
        // test.
        ASSERT_GE(row.size(), 40);
        for (int col : parts)
            EXPECT_EQ(row.at(col).isEmpty(), !c.parts) << col;
        for (int col : engine)
            EXPECT_EQ(row.at(col).isEmpty(), !c.engine) << col;
        // What every card writes.
        EXPECT_EQ(row.at(0), U(c.name == std::string("frame") ? "8714" : c.engine ? "8711" : "8712"));
        EXPECT_EQ(row.at(7), U("20"));
        EXPECT_EQ(row.at(9), U("АЛЮМИНИЙ"));
        EXPECT_EQ(row.at(22), U("12"));
        // The field holds the code with its description, but the cell keeps the ten digits alone,
        // which is the form the feed expectations use as "tnved".
        EXPECT_EQ(row.at(23).size(), 10);
        EXPECT_EQ(row.at(24), U("Единица товара"));
        EXPECT_EQ(row.at(26), U("4600000000107"));
    }
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Builds the feed of one card from the base card and the case's changes. A refusal is returned as
// text with a prefix, so a card refused by surprise fails the comparison and shows its reason in
// the test's output. Comparing the dumped text covers the order of the members and attributes as
// well as their values.
std::string BkEditorFeed(const BkValues &own, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(BicycleDescriptor(), BkValuesOf(own), {}, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

using BkCells = std::vector<std::pair<int, const char *>>;

// The table's counterpart of the base card: cells by column number. It is a reference to the
// shared sample, so a change to that sample changes the expected feeds below.
const BkCells &kBkUnitRow = kSampleBicycleRow;

// Builds the feed of a table with one card. A case's cells are laid over the sample row, so
// setting a cell to "" is how a case removes a value the sample has.
std::string BkTableFeed(const BkCells &own)
{
    StringTable table;
    // The size is set before any cell is written: forty columns, and two rows, the titles in row 0
    // and the card in row 1.
    table.SetColCount(40);
    table.SetRowCount(2);
    for (int c = 0; c < BicycleDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, BicycleDescriptor().columns.at(c).title);
    // The sample goes first and the case's cells second, because the later write to a cell is the
    // one that stays.
    for (const BkCells &cells : {kBkUnitRow, own})
        for (const auto &[col, text] : cells)
            table.SetCells(col, 1, U(text));
    const nk::TableFeed feed = nk::BuildTableFeed(BicycleDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// The expected bodies are put together from adjacent string literals, which is why these pieces
// are macros and not constants. This one leaves the attribute list open, so a case must close it
// with "]}]".
#define BK_ROW_HEAD                                                                                                    \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"8712003000","brand":"Stels","categories":[234148],)"           \
    R"("good_name":"Велосипед bmx Stels","good_attrs":[)"
// This piece ends with a comma and needs another attribute after it. Its order is that of the
// table's feed; the editor's feed sends the same attributes in another order and has its own
// pieces.
#define BK_ROW_FRONT                                                                                                                            \
    R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":12,"attr_value":"ВЕЛОСИПЕД BMX"},)"          \
    R"({"attr_id":15141,"attr_value":"2024"},{"attr_id":15144,"attr_value":"20","attr_value_type":"дюйм"},)"                                \
    R"({"attr_id":15147,"attr_value":"АЛЮМИНИЙ"},{"attr_id":15150,"attr_value":"ДИСКОВАЯ","attr_value_type":"Все оси"},)" \
    R"({"attr_id":15153,"attr_value":"ЖЕСТКАЯ"},)"
// The unit and the width travel as two attributes, the axle being the type of the second. They
// stand apart from the rim so that a case can leave out one pair and keep the other.
#define BK_ROW_PROFILE                                                                                                 \
    R"({"attr_id":23853,"attr_value":"дюйм"},{"attr_id":23854,"attr_value":"2.1","attr_value_type":"Передняя ось"},)"
#define BK_ROW_RIM                                                                                                     \
    R"({"attr_id":23851,"attr_value":"мм"},{"attr_id":23852,"attr_value":"20","attr_value_type":"Задняя ось"},)"
// The closing attribute has no comma after it. Whatever follows this piece must bring its own, as
// the country and the refusal letter do.
#define BK_ROW_BACK                                                                                                    \
    R"({"attr_id":15565,"attr_value":"12"},{"attr_id":21687,"attr_value":"ПРУЖИННЫЙ"},)"                      \
    R"({"attr_id":13933,"attr_value":"8712003000"})"

// One case per rule of the table's feed.
TEST(BicycleFeed, TableRows)
{
    // The head's code and attribute 13933 both come from column 23, while the category comes from
    // its own cell: the motor cases keep 234148 although their group is 8711. Among the optional
    // attributes the date 01.02.2024 is turned round and joined, giving "ДС-1:::2024-02-01". The
    // document in column 33 has 31.02.2024, a day that does not exist, beside it, and the expected
    // feed has no attribute for it.
    const struct {
        const char *name;
        BkCells own;
        std::string feed;
    } cases[] = {
        {"unit", {}, BK_ROW_HEAD BK_ROW_FRONT BK_ROW_PROFILE BK_ROW_RIM BK_ROW_BACK "]}]"},
        // The engine and its power with the third "ЕИ".
        {"motor with power",
         {{0, "8711"}, {19, "ЭЛЕКТРИЧЕСКИЙ"}, {20, "250"}, {21, "Вт"}, {23, "8711601000"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8711601000","brand":"Stels","categories":[234148],)"
         R"("good_name":"Велосипед bmx Stels","good_attrs":[)" BK_ROW_FRONT BK_ROW_PROFILE BK_ROW_RIM
         R"({"attr_id":14259,"attr_value":"ЭЛЕКТРИЧЕСКИЙ"},)"
         R"({"attr_id":15198,"attr_value":"250","attr_value_type":"Вт"},)"
         R"({"attr_id":15565,"attr_value":"12"},{"attr_id":21687,"attr_value":"ПРУЖИННЫЙ"},)"
         R"({"attr_id":13933,"attr_value":"8711601000"}]}])"},
        // A power without its unit goes nowhere.
        {"power without unit",
         {{0, "8711"}, {20, "250"}, {23, "8711601000"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8711601000","brand":"Stels","categories":[234148],)"
         R"("good_name":"Велосипед bmx Stels","good_attrs":[)" BK_ROW_FRONT BK_ROW_PROFILE BK_ROW_RIM
         R"({"attr_id":15565,"attr_value":"12"},{"attr_id":21687,"attr_value":"ПРУЖИННЫЙ"},)"
         R"({"attr_id":13933,"attr_value":"8711601000"}]}])"},
        // A frame's row as adding writes it: none of the bicycle's parts.
        {"frame",
         {{0, "8714"},
          {3, ""},
          {4, ""},
          {6, ""},
          {10, ""},
          {11, ""},
          {12, ""},
          {13, ""},
          {14, ""},
          {15, ""},
          {16, ""},
          {17, ""},
          {18, ""},
          {39, ""},
          {5, "РАМА ДЛЯ ТРАНСПОРТНОГО ВЕЛОСИПЕДА"},
          {23, "8714911004"},
          {25, "Рамы велосипедные"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8714911004","brand":"Stels","categories":[234139],)"
         R"("good_name":"Велосипед bmx Stels","good_attrs":[)"
         R"({"attr_id":12,"attr_value":"РАМА ДЛЯ ТРАНСПОРТНОГО ВЕЛОСИПЕДА"},)"
         R"({"attr_id":15144,"attr_value":"20","attr_value_type":"дюйм"},{"attr_id":15147,"attr_value":"АЛЮМИНИЙ"},)"
         R"({"attr_id":15565,"attr_value":"12"},{"attr_id":13933,"attr_value":"8714911004"}]}])"},
        // A tyre profile without its unit sends neither 23853 nor 23854; the rim still goes.
        {"profile without its unit", {{14, ""}}, BK_ROW_HEAD BK_ROW_FRONT BK_ROW_RIM BK_ROW_BACK "]}]"},
        // A rim without its axle: neither of its two; the profile still goes.
        {"rim without its axle", {{18, " "}}, BK_ROW_HEAD BK_ROW_FRONT BK_ROW_PROFILE BK_ROW_BACK "]}]"},
        // A card the catalogue knows: its id, moderation and name, then the attributes.
        {"existing card",
         {{27, "12345"}},
         R"([{"good_id":12345,"moderation":1,"good_name":"Велосипед bmx Stels","good_attrs":[)" BK_ROW_FRONT
             BK_ROW_PROFILE BK_ROW_RIM BK_ROW_BACK "]}]"},
        // A technical card: no GTIN; an empty category sends none.
        {"technical",
         {{24, "Техническая карточка"}, {25, ""}, {26, ""}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"8712003000","brand":"Stels",)"
         R"("good_name":"Велосипед bmx Stels","good_attrs":[)" BK_ROW_FRONT BK_ROW_PROFILE BK_ROW_RIM BK_ROW_BACK
         "]}]"},
        // The country, the documents and the participants, in their order.
        {"optional attributes",
         {{29, "RU"},
          {30, "СГР-1"},
          {31, "ДС-1"},
          {32, "01.02.2024"},
          {33, "СС-1"},
          {34, "31.02.2024"},
          {36, "Завод"},
          {37, "Импортер"},
          {38, "K-1"}},
         BK_ROW_HEAD BK_ROW_FRONT BK_ROW_PROFILE BK_ROW_RIM BK_ROW_BACK
         R"(,{"attr_id":2630,"attr_value":"RU"},{"attr_id":23765,"attr_value":"СГР-1"},)"
         R"({"attr_id":23557,"attr_value":"ДС-1:::2024-02-01"},)"
         R"({"attr_id":2503,"attr_value":"Завод"},{"attr_id":2482,"attr_value":"Импортер"},)"
         R"({"attr_id":13797,"attr_value":"K-1"}]}])"},
        {"refusal letter",
         {{35, "Письмо №1"}},
         BK_ROW_HEAD BK_ROW_FRONT BK_ROW_PROFILE BK_ROW_RIM BK_ROW_BACK
         R"(,{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"}]}])"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BkTableFeed(c.own), c.feed) << c.name;
}

// The code is the ten digits cut from the editor's entry, 234148 is the id of "Велосипеды BMX",
// and the name is the text of the name field as typed, not one rebuilt from the other fields.
#define BK_CARD_HEAD                                                                                                   \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"8712003000","brand":"Stels","categories":[234148],)"           \
    R"("good_name":"Велосипед bmx Stels, материал рамы алюминий","good_attrs":[)"
// The attributes a frame and a bicycle share: kind, material, size and mass. The frame cases go
// straight from here to the code.
#define BK_CARD_FRONT                                                                                                  \
    R"({"attr_id":12,"attr_value":"ВЕЛОСИПЕД BMX"},{"attr_id":15147,"attr_value":"АЛЮМИНИЙ"},)"       \
    R"({"attr_id":15144,"attr_value":"20","attr_value_type":"дюйм"},{"attr_id":15565,"attr_value":"12"},)"
// These go out for a bicycle, with or without a motor, and are left out whole for a frame. The
// base card still holds their values in the frame cases, so it is the group that keeps them out.
#define BK_CARD_PARTS                                                                                                                         \
    R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":15141,"attr_value":"2024"},)"                       \
    R"({"attr_id":15150,"attr_value":"ДИСКОВАЯ","attr_value_type":"Все оси"},{"attr_id":15153,"attr_value":"ЖЕСТКАЯ"},)" \
    R"({"attr_id":23853,"attr_value":"дюйм"},{"attr_id":23854,"attr_value":"2.1","attr_value_type":"Передняя ось"},)"          \
    R"({"attr_id":23851,"attr_value":"дюйм"},{"attr_id":23852,"attr_value":"20","attr_value_type":"Все оси"},)"                     \
    R"({"attr_id":21687,"attr_value":"ПРУЖИННЫЙ"},)"
// Only the two-letter code is sent, "RU" out of "643: РОССИЯ (RU|RUS)". There is no comma at the
// end, since for most cards this is the last attribute.
#define BK_CARD_COUNTRY R"({"attr_id":2630,"attr_value":"RU"})"

// One case per rule of the one-card feed.
TEST(BicycleFeed, EditorCards)
{
    // The typed " 250 " and " СГР-1 " are expected without their blanks. The plain unit holds an
    // engine kind but sends none, as its group is 8712. With the refusal box ticked the letter is
    // sent alone, though a document, its number and its date are filled in too. A good id typed as
    // "777" becomes a number in the head.
    const struct {
        const char *name;
        BkValues own;
        std::string feed;
    } cases[] = {
        {"unit",
         {},
         BK_CARD_HEAD BK_CARD_FRONT BK_CARD_PARTS R"({"attr_id":13933,"attr_value":"8712003000"},)" BK_CARD_COUNTRY
                                                  "]}]"},
        {"motor with power",
         {{"cbTnved_G", kBkMotorGroup}, {"edTNVED", kBkMotorCode}, {"edPover", " 250 "}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8711601000","brand":"Stels","categories":[234148],)"
         R"("good_name":"Велосипед bmx Stels, материал рамы алюминий","good_attrs":[)" BK_CARD_FRONT BK_CARD_PARTS
         R"({"attr_id":13933,"attr_value":"8711601000"},{"attr_id":14259,"attr_value":"ЭЛЕКТРИЧЕСКИЙ"},)"
         R"({"attr_id":15198,"attr_value":"250","attr_value_type":"Вт"},)" BK_CARD_COUNTRY "]}]"},
        // A frame: none of the bicycle's parts, its article only among the optional attributes.
        {"frame",
         {{"cbTnved_G", kBkFrameGroup}, {"edTNVED", kBkFrameCode}, {"cbKategoriya", "Рамы велосипедные"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8714911004","brand":"Stels","categories":[234139],)"
         R"("good_name":"Велосипед bmx Stels, материал рамы алюминий","good_attrs":[)" BK_CARD_FRONT
         R"({"attr_id":13933,"attr_value":"8714911004"},)" BK_CARD_COUNTRY "]}]"},
        {"frame with its article described",
         {{"cbTnved_G", kBkFrameGroup},
          {"edTNVED", kBkFrameCode},
          {"cbKategoriya", "Рамы велосипедные"},
          {"cbNotMandat", "1"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8714911004","brand":"Stels","categories":[234139],)"
         R"("good_name":"Велосипед bmx Stels, материал рамы алюминий","good_attrs":[)" BK_CARD_FRONT
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":13933,"attr_value":"8714911004"},)" BK_CARD_COUNTRY "]}]"},
        // A letter stands for the documents.
        {"refusal letter",
         {{"cbNoSert", "1"}, {"edOtkP", "Письмо"}, {"edSGR", "СГР-1"}, {"edDS", "ДС-1"}, {"tDS", "01.02.2024"}},
         BK_CARD_HEAD BK_CARD_FRONT BK_CARD_PARTS
         R"({"attr_id":13933,"attr_value":"8712003000"},)" BK_CARD_COUNTRY
         R"(,{"attr_id":23300,"attr_value":"Письмо","attr_value_type":"ДА"}]}])"},
        {"documents",
         {{"edSGR", " СГР-1 "}, {"edDS", "ДС-1"}, {"tDS", "01.02.2024"}, {"edProduser", "Завод"}},
         BK_CARD_HEAD BK_CARD_FRONT BK_CARD_PARTS
         R"({"attr_id":13933,"attr_value":"8712003000"},)" BK_CARD_COUNTRY
         R"(,{"attr_id":23765,"attr_value":"СГР-1"},{"attr_id":23557,"attr_value":"ДС-1:::2024-02-01"},)"
         R"({"attr_id":2503,"attr_value":"Завод"}]}])"},
        // A card the catalogue knows keeps no GTIN, code, brand or category in its head.
        {"existing card",
         {{"edGoodId", "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Велосипед bmx Stels, материал рамы алюминий","good_attrs":[)" BK_CARD_FRONT
             BK_CARD_PARTS R"({"attr_id":13933,"attr_value":"8712003000"},)" BK_CARD_COUNTRY "]}]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BkEditorFeed(c.own), c.feed) << c.name;
}

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 in the typed texts give
// bodies that read back to the text.
TEST(BicycleFeed, OwnWordsParseBack)
{
    // The bicycle sign lies outside the Basic Multilingual Plane, so it takes two UTF-16 units in
    // the QString and four bytes in UTF-8. It would be damaged by code that handles single units.
    const QString words = U("Велосипед \"Стрела\" \\ 1\t2\r\n3 — ™ 🚲");
    // The card's values are bare character pointers, so this string must stay alive and unchanged
    // while they are in use.
    const std::string text = words.toStdString();
    // A refused card would give the text "refused: ...", which is not JSON; parse then throws and
    // the test fails instead of passing on nothing. The kind is not one of the listed ones here
    // and is still sent as typed.
    const nlohmann::json item = nlohmann::json::parse(BkEditorFeed({{"mmNK", text.c_str()},
                                                                    {"ACcbBrand", text.c_str()},
                                                                    {"edArtikul", text.c_str()},
                                                                    {"ACcbVid", text.c_str()}}))
                                    .at(0);
    EXPECT_EQ(item.at("good_name").get<std::string>(), text);
    EXPECT_EQ(item.at("brand").get<std::string>(), text);
    // Without the count the loop would pass even if neither the article nor the kind had been
    // sent, because its checks run only for attributes it finds.
    int found = 0;
    for (const auto &attr : item.at("good_attrs"))
        if (attr.at("attr_id") == 13914 || attr.at("attr_id") == 12) {
            EXPECT_EQ(attr.at("attr_value").get<std::string>(), text);
            ++found;
        }
    EXPECT_EQ(found, 2);
}

// --- The table's check before its feed --------------------------------------------------

TEST(BicycleTableCheck, GroupsAndKinds)
{
    // The number in a message is the table's row, and row 0 holds the titles, so the only card is
    // row 1. The offending value is quoted after it, 6403 or "Набор". A set is refused here
    // whatever its group, while the editor can send one for 9503.
    const struct {
        const char *name;
        BkCells own;
        const char *message;
    } cases[] = {
        {"a unit", {}, ""},
        {"a technical card", {{24, "Техническая карточка"}}, ""},
        {"a group of another form",
         {{0, "6403"}},
         "Для маркировки допустимы группы ТН ВЭД 8711, 8712, 8714 и 9503 \r\nПервая строка с неверной группой 1 ТН "
         "ВЭД: 6403\r\nИсправьте ошибки в шаблоне и загрузите его заново"},
        {"a set",
         {{24, "Набор"}},
         "Для маркировки допустимо создание карточек товаров и технических карточек \r\nПервая строка с неверным "
         "признаком 1 Признак: Набор\r\nИсправьте ошибки в шаблоне и загрузите его заново"},
    };
    for (const auto &c : cases) {
        // A new table for each case keeps the cells of an earlier one from showing through. It is
        // filled the same way as for the feed, but is given to the check alone, so a message here
        // does not depend on building a body.
        StringTable table;
        table.SetColCount(40);
        table.SetRowCount(2);
        for (int col = 0; col < BicycleDescriptor().columns.size(); ++col)
            table.SetCells(col, 0, BicycleDescriptor().columns.at(col).title);
        for (const BkCells &cells : {kBkUnitRow, c.own})
            for (const auto &[col, text] : cells)
                table.SetCells(col, 1, U(text));
        // The result is empty when no row is wrong, so it has to be tested before its message is
        // read.
        const nk::SendCheck check = nk::CheckTableRows(BicycleDescriptor(), table);
        EXPECT_EQ(check ? check->message : QString(), U(c.message)) << c.name;
    }
}

} // namespace bicycle_data
