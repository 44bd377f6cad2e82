// The automotive-fluids form's data without a window: its lists, its names, its card check, its
// feeds byte for byte and the GTIN lines it makes of a product search.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/autofluids/core/autofluids_descriptor.h"
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "catalogue/groups/autofluids/core/autofluids_services.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace autofluids_data {

// --- Lists ------------------------------------------------------------------------------

// Seven codes of four groups, each group with its own OKPD2 codes, categories, kinds and
// purposes; another number has none.
TEST(AutofluidsLists, CodesAndTheListsOfTheirGroups)
{
    // An entry is a ten-digit code, the separator ": " and its text, so for "2710198200: Моторные
    // масла..." left(10) gives the code and mid(10, 2) the separator. The size is asserted first,
    // which also keeps first() below off an empty list.
    const QStringList codes = autofluids::TnvedCodes();
    ASSERT_EQ(codes.size(), 7);
    QStringList heads;
    for (const QString &code : codes) {
        EXPECT_EQ(code.mid(10, 2), U(": ")) << code.toStdString();
        heads << code.left(10);
    }
    // The codes are compared as one list, so a code that is added, dropped or merely moved fails
    // here. The texts behind them are not compared, except for the first entry below.
    EXPECT_EQ(heads, QStringList({U("2710198200"), U("2710198800"), U("3403191000"), U("3403199000"), U("3403990000"),
                                  U("3819000000"), U("3820000000")}));
    EXPECT_EQ(codes.first(), U("2710198200: Моторные масла, компрессорное смазочное масло, турбинное смазочное масло"));
    // A case holds the list sizes of one group, the first OKPD2 entry, the two defaults and
    // whether the group takes an antifreeze class. The sizes tell apart groups that otherwise look
    // alike: 2710 and 3403 share 11 categories, 30 kinds and 10 purposes, but have 18 and 1 OKPD2
    // codes.
    const struct {
        int group;
        int okpd, categories, kinds, purposes;
        const char *firstOkpd, *kind, *purpose;
        bool antifreeze;
    } cases[] = {
        {2710, 18, 11, 30, 10, "19.20.29.111 Масла универсальные", "МАСЛО МОТОРНОЕ", "УНИВЕРСАЛЬНОЕ", false},
        {3403, 1, 11, 30, 10, "20.59.41.000 Материалы смазочные", "МАСЛО МОТОРНОЕ", "УНИВЕРСАЛЬНОЕ", false},
        {3819, 3, 1, 2, 1, "19.20.29.230 Нефтепродукты смазочно-охлаждающие", "ЖИДКОСТЬ ТОРМОЗНАЯ ГИДРАВЛИЧЕСКАЯ",
         "ДЛЯ ПРИМЕНЕНИЯ В СОВРЕМЕННЫХ ЭЛЕКТРОННЫХ ТОРМОЗНЫХ СИСТЕМАХ", true},
        {3820, 2, 1, 6, 4, "20.59.43.120 Антифризы", "АНТИОБЛЕДЕНИТЕЛЬ", "ДЛЯ ВЫСОКОФОРСИРОВАННЫХ ДВИГАТЕЛЕЙ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(autofluids::OkpdCodes(c.group).size(), c.okpd);
        // value(0) yields an empty string on an empty list, so a group that lost its codes fails
        // this comparison instead of reading out of range.
        EXPECT_EQ(autofluids::OkpdCodes(c.group).value(0), U(c.firstOkpd));
        EXPECT_EQ(autofluids::Categories(c.group).size(), c.categories);
        EXPECT_EQ(autofluids::Kinds(c.group).size(), c.kinds);
        EXPECT_EQ(autofluids::Purposes(c.group).size(), c.purposes);
        EXPECT_EQ(autofluids::DefaultKind(c.group), U(c.kind));
        EXPECT_EQ(autofluids::DefaultPurpose(c.group), U(c.purpose));
        // The two checks above would also pass for a default that its own list does not offer;
        // this one and the next tie the defaults to the lists the user picks from.
        EXPECT_TRUE(autofluids::Kinds(c.group).contains(U(c.kind)));
        EXPECT_TRUE(autofluids::Purposes(c.group).contains(U(c.purpose)));
        // Brake fluids (3819) take the antifreeze class as well as antifreezes (3820); the two oil
        // groups do not.
        EXPECT_EQ(autofluids::TakesAntifreezeClass(c.group), c.antifreeze);
        // The descriptor sets the group up with the same categories and kinds.
        const nk::HeadingRules &r = AutofluidsDescriptor().headings;
        // Asserted rather than expected, because the next line dereferences the setup. A group
        // missing from the descriptor then ends the test instead of crashing it.
        ASSERT_NE(nk::SetupOf(r, c.group), nullptr);
        EXPECT_EQ(nk::SetupOf(r, c.group)->categories, autofluids::Categories(c.group));
        EXPECT_EQ(nk::KindsOf(r, c.group), autofluids::Kinds(c.group));
    }
    // The middle of the kinds list is held only by its size of 30, so both ends are pinned as well
    // to catch a cut or shifted list.
    EXPECT_EQ(autofluids::Kinds(2710).first(), U("ДИСТИЛЛЯТ"));
    EXPECT_EQ(autofluids::Kinds(2710).last(), U("ЭМУЛЬСИЯ СМАЗОЧНО-ОХЛАЖДАЮЩАЯ"));
    EXPECT_EQ(autofluids::OkpdCodes(2710).last(), U("20.59.41.000 Материалы смазочные"));
    // These are near misses of real groups: 271 is a digit short, 27101 a digit long, 2711 and
    // 3821 are neighbours. They must give empty lists and an empty default kind, not those of the
    // closest group.
    for (int other : {0, 271, 2711, 27101, 3821})
        EXPECT_TRUE(autofluids::OkpdCodes(other).isEmpty() && autofluids::Categories(other).isEmpty()
                    && autofluids::Kinds(other).isEmpty() && autofluids::Purposes(other).isEmpty()
                    && autofluids::DefaultKind(other).isEmpty())
            << other;
    // The overload for text finds the group in a bare code, in a code followed by its description
    // and behind a leading blank.
    for (const char *code : {"3819000000", "3820000000: Антифризы", " 3820"})
        EXPECT_TRUE(autofluids::TakesAntifreezeClass(U(code))) << code;
    // Text too short for a group, empty text and letters answer false just as an oil code does, so
    // a half-typed code is no error.
    for (const char *code : {"2710198200", "3403990000", "382", "", "abcd"})
        EXPECT_FALSE(autofluids::TakesAntifreezeClass(U(code))) << code;
}

// The grades keep their subscript digits; the package lists are whole, in their order.
TEST(AutofluidsLists, GradesAndPackages)
{
    // Entries are checked by position, so the order of the grades is part of the test and new ones
    // inserted in the middle move the indexes below.
    const QStringList grades = autofluids::Grades();
    ASSERT_EQ(grades.size(), 10);
    EXPECT_EQ(grades.at(0), U("М-8-В1\u2081"));
    EXPECT_EQ(grades.at(2), U("М-4з/8-В\u2082Г\u2081"));
    EXPECT_EQ(grades.at(6), U("М-5W/40Д\u2082"));
    EXPECT_EQ(grades.at(9), U("УСс-А ГРАФИТНАЯ"));
    EXPECT_EQ(autofluids::AntifreezeClasses(), (QStringList{U("G11"), U("G12"), U("G13")}));
    const QStringList types = autofluids::PackageTypes();
    // The exact size is asserted before at(17), which must not be reached on a shorter list.
    ASSERT_EQ(types.size(), 69);
    EXPECT_EQ(types.first(), U("АМПУЛА"));
    EXPECT_EQ(types.at(17), U("КАНИСТРА"));
    EXPECT_EQ(types.last(), U("НЕТ В СПРАВОЧНИКЕ"));
    const QStringList materials = autofluids::PackageMaterials();
    ASSERT_EQ(materials.size(), 96);
    EXPECT_EQ(materials.first(), U("БЕЗ УПАКОВКИ"));
    EXPECT_TRUE(materials.contains(U("ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)")));
    EXPECT_EQ(materials.last(), U("НЕ ПРИМЕНИМО"));
    // A set drops repeated values, so its size equals the list's only when the list has no
    // duplicates. With 69 types, a single repeated one would give 68.
    for (const QStringList &list : {types, materials, grades})
        EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), list.size());
}

// A grade whose subscripts were lost to "?" (an older workbook) reads as its grade; any other
// text, a grade without subscripts and a question mark elsewhere stay as they are.
TEST(AutofluidsLists, GradeOfAnOlderForm)
{
    const struct {
        const char *text;
        const char *grade;
    } cases[] = {
        {"М-8-В1?", "М-8-В1\u2081"},
        {"М-4з/8-В?Г?", "М-4з/8-В\u2082Г\u2081"},
        {"М-14-Д?(цл20)", "М-14-Д\u2082(цл20)"},
        {"М-20Е?(л70)", "М-20Е\u2082(л70)"},
        {"М-4з/8-Д?(т)", "М-4з/8-Д\u2082(т)"},
        {"М-5W/40Д?", "М-5W/40Д\u2082"},
        {"  М-5W/40Д?  ", "М-5W/40Д\u2082"},
        {"М-8-В1\u2081", "М-8-В1\u2081"},
        {"М-6з/10-В", "М-6з/10-В"},
        {"М-6з/10-?", "М-6з/10-?"},
        {"М-8-В1", "М-8-В1"},
        {"М-4з/8-В?Г", "М-4з/8-В?Г"},
        {"G12", "G12"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(autofluids::GradeOf(U(c.text)), U(c.grade)) << c.text;
}

// Thirteen categories with their ids, compared exactly.
TEST(AutofluidsLists, CategoryIds)
{
    // The size covers the whole list while the cases sample it. Trailing blanks or a lower-case
    // first letter are enough to get an empty id, so callers have to pass a category exactly as
    // the list spells it.
    EXPECT_EQ(autofluids::List("category_ids").size(), 13);
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Масла и смазочные материалы", "234522"},
        {"Масла моторные", "234539"},
        {"Масла базовые и нефтяные смазочные", "234554"},
        {"Жидкости тормозные и для гидравлических целей", "31402"},
        {"Антифризы и жидкости антиобледенительные", "31392"},
        {"Масла моторные  ", ""},
        {"масла моторные", ""},
        {"", ""},
    };
    // An unknown name answers with an empty string, which is what the loop below relies on to find
    // a category without an id.
    for (const auto &c : cases)
        EXPECT_EQ(autofluids::CategoryId(U(c.name)), U(c.id)) << c.name;
    // Every category a group offers has its id.
    for (int group : autofluids::Groups())
        for (const QString &category : autofluids::Categories(group))
            EXPECT_FALSE(autofluids::CategoryId(category).isEmpty()) << category.toStdString();
}

// Nineteen nodes, four top groups at level 0, every code of the form a node of the tree.
TEST(AutofluidsLists, TreeOfNineteenNodes)
{
    // A node is a code, ": " and a text, indented with leading tabs by its depth. The indent is
    // part of the string, so it has to be trimmed before the code can be read.
    const QStringList tree = autofluids::TnvedTree();
    ASSERT_EQ(tree.size(), 19);
    int tops = 0;
    for (const QString &node : tree) {
        const QString text = node.trimmed();
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        // Above zero rules out two faults at once: -1, a node with no colon, and 0, a colon with
        // no code before it.
        ASSERT_GT(colon, 0) << node.toStdString();
        EXPECT_EQ(text.mid(colon, 2), U(": ")) << node.toStdString();
        EXPECT_LE(text.size(), 255);
        // The difference in length is what trimming removed, so this bounds the indent to four
        // characters; trailing blanks would count towards it too.
        EXPECT_LE(node.size() - text.size(), 4);
        // Depth is read from the first character alone: a node without a leading tab is a top one.
        tops += node.startsWith(QLatin1Char('\t')) ? 0 : 1;
    }
    EXPECT_EQ(tops, 3);
    for (const QString &code : autofluids::TnvedCodes()) {
        // The search key is the ten digits plus ": ", as in "3820000000: ". The separator makes
        // the node's code end there, so a longer code that starts with the same digits cannot
        // stand in, nor can a shorter parent heading.
        bool found = false;
        for (const QString &node : tree)
            found = found || node.trimmed().startsWith(code.left(10) + U(": "));
        EXPECT_TRUE(found) << code.toStdString();
    }
}

// These values are pinned as literals because other code depends on them. The table helpers below
// set up 38 columns by number, the two card kinds are the texts the test cards carry, and
// attribute 23768 with value 43 is the pair that the set feeds are expected to hold.
TEST(AutofluidsLists, Identity)
{
    const nk::CardDescriptor &d = AutofluidsDescriptor();
    EXPECT_EQ(d.caption, U("МОТОРНЫЕ МАСЛА"));
    EXPECT_EQ(d.productGroup, U("autofluids"));
    EXPECT_EQ(d.formClass, U("TNC_autofluids_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tautofluids_OpisanieFRM"));
    EXPECT_EQ(d.cardKinds, (QStringList{U("Единица товара"), U("Набор")}));
    EXPECT_EQ(d.tableWidth, 38);
    EXPECT_EQ(d.catalogueGroupId, 43);
    EXPECT_EQ(d.setGroupAttrId, 23768);
    // The position of a title is what matters: the row data below addresses cells by column index,
    // for example 4 for the grade, 11 for the ten-digit code and 14 for the GTIN. Moving a column
    // means changing those indexes as well.
    const QStringList titles{U("Код ТНВЭД"),
                             U("Наименование товара"),
                             U("Товарный знак"),
                             U("Вид товара"),
                             U("Марка продукции"),
                             U("Объём / вес"),
                             U("ЕИ"),
                             U("Тип упаковки"),
                             U("Материал упаковки"),
                             U("Функциональное назначение"),
                             U("Состав"),
                             U("ТН ВЭД 10"),
                             U("ОКПД2"),
                             U("Код подакцизного товара"),
                             U("ГТИН"),
                             U("Признак"),
                             U("Страна"),
                             U("Категория")};
    for (int col = 0; col < titles.size(); ++col)
        EXPECT_EQ(d.columns.at(col).title, titles.at(col)) << col;
    // A number in column 29 makes a row an existing card: its feed then goes by good_id instead of
    // by GTIN.
    EXPECT_EQ(d.columns.at(29).title, U("Id в каталоге"));
    // The excise list's entries as the catalogue names them.
    EXPECT_EQ(U(autofluids::kExciseOils), U("640: МОТОРНЫЕ МАСЛА ДЛЯ ДВИГАТЕЛЕЙ"));
    // This entry has no code before a colon, so the feed sends it whole, while "640: МОТОРНЫЕ
    // МАСЛА..." is sent as "640".
    EXPECT_EQ(U(autofluids::kNotExcisable), U("НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"));
}

// --- Names ------------------------------------------------------------------------------

TEST(AutofluidsName, KindBrandAndVolume)
{
    // The name is joined from the kind, the brand and the volume with ", ". The kind is lowered
    // except for its first letter, and the unit picks the word before the volume: "л" and "мл"
    // give "объем", "кг" and "г" give "вес". So "МАСЛО МОТОРНОЕ", "АБВ", "4" and "кг" become
    // "Масло моторное, АБВ, вес 4 кг". A part that is left out takes its comma with it.
    const struct {
        const char *kind, *brand, *volume, *unit;
        const char *expected;
    } cases[] = {
        {"МАСЛО МОТОРНОЕ", "Без товарного знака", "4", "л", "Масло моторное, объем 4 л"},
        {"МАСЛО МОТОРНОЕ", "АБВ", "4", "кг", "Масло моторное, АБВ, вес 4 кг"},
        {"МАСЛО МОТОРНОЕ", "АБВ", "500", "мл", "Масло моторное, АБВ, объем 500 мл"},
        {"СМАЗКА", "АБВ", "250", "г", "Смазка, АБВ, вес 250 г"},
        // An empty volume: the kind and the brand only, whatever the unit.
        {"МАСЛО МОТОРНОЕ", "АБВ", "", "кг", "Масло моторное, АБВ"},
        {"МАСЛО МОТОРНОЕ", "АБВ", "   ", "л", "Масло моторное, АБВ"},
        // Only the exact words mean no brand.
        {"АНТИФРИЗ", "без товарного знака", "1", "л", "Антифриз, без товарного знака, объем 1 л"},
        // The volume as typed.
        {"АНТИФРИЗ", "Без товарного знака", "1.5", "л", "Антифриз, объем 1.5 л"},
    };
    for (const auto &c : cases) {
        // The inputs are keyed by the names of the form's controls, so a key spelt differently
        // from the descriptor's name rule would act like an empty field.
        nk::NameInputs in;
        in.texts = {{U("cbTipTNVed"), U(c.kind)},
                    {U("ACcbBrand"), U(c.brand)},
                    {U("edVolume"), U(c.volume)},
                    {U("cbEi"), U(c.unit)}};
        EXPECT_EQ(nk::BuildName(AutofluidsDescriptor().name, in), U(c.expected)) << c.expected;
    }
}

// --- The card check ---------------------------------------------------------------------

namespace {

using AfValues = std::vector<std::pair<const char *, const char *>>;

// The base of the card tests: a unit card that passes the check, as pairs of control name and
// text. It fills both the grade and the antifreeze class; the code decides which one is sent, so
// with 2710 the G12 stays out of the feed. The empty edGoodId makes it a new card, and as
// cbNotMandat is not set, its country is not sent either.
const AfValues kAfUnitCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"edTNVED", "2710198200: Моторные масла, компрессорное смазочное масло, турбинное смазочное масло"},
    {"cbKategoria", "Масла моторные"},
    {"cbTipTNVed", "МАСЛО МОТОРНОЕ"},
    {"accbSyrie", "М-8-В1\u2081"},
    {"acbAntifriz", "G12"},
    {"acbFunction", "УНИВЕРСАЛЬНОЕ"},
    {"ACcbVid", "КАНИСТРА"},
    {"AcCbBox", "ПЛАСТМАССА"},
    {"mSostav", "Базовое масло, присадки"},
    {"edVolume", "4"},
    {"cbEi", "л"},
    {"acbAkciz", "640: МОТОРНЫЕ МАСЛА ДЛЯ ДВИГАТЕЛЕЙ"},
    {"acOKPD", "19.20.29.111 Масла универсальные"},
    {"ACcbBrand", "Ромашка"},
    {"mmNK", "Масло моторное, Ромашка, объем 4 л"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
};

// Merges the base card with a case's own values. A case can blank a field by giving "" but cannot
// remove it; a control named in neither list is absent from the result.
QHash<QString, QString> AfValuesOf(const AfValues &own)
{
    QHash<QString, QString> values;
    // The base goes first and the case second, because insert() replaces the value of a key
    // already present. In the other order the base would undo the case's changes.
    for (const AfValues &v : {kAfUnitCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    return values;
}

} // namespace

// The first problem of a card: name, brand, the volume and the composition of all but a set,
// then the GTIN of 13 or 14 digits by the kind.
TEST(AutofluidsCheck, FirstProblem)
{
    // The order of the rules shows only where two fields are wrong: with both the volume and the
    // GTIN empty, the volume is reported. A GTIN is judged by its length, so 12 digits lead to the
    // same question as an empty box, while 14 digits with a leading zero pass. A set without a
    // volume passes too, since it is described by its components.
    const struct {
        const char *name;
        AfValues own;
        nk::CardAsk ask;
        const char *message;
        const char *focus;
    } cases[] = {
        {"a whole card", {}, nk::CardAsk::None, "", ""},
        {"no name", {{"mmNK", " \r\n "}}, nk::CardAsk::Message, "Необходимо указать название товара", "mmNK"},
        {"no brand", {{"ACcbBrand", ""}}, nk::CardAsk::Message, "Необходимо указать товарный знак", "ACcbBrand"},
        {"no GTIN", {{"acGtinBox", ""}}, nk::CardAsk::GenerateGtin, "", "acGtinBox"},
        {"a set without a GTIN",
         {{"cbTovarGtin", "Набор"}, {"acGtinBox", ""}},
         nk::CardAsk::GenerateGtin,
         "",
         "acGtinBox"},
        {"a set needs no volume", {{"cbTovarGtin", "Набор"}, {"edVolume", ""}}, nk::CardAsk::None, "", ""},
        {"no volume", {{"edVolume", "  "}}, nk::CardAsk::Message, "Необходимо указать объем/вес единицы", "edVolume"},
        {"no volume, no GTIN: the volume first",
         {{"edVolume", ""}, {"acGtinBox", ""}},
         nk::CardAsk::Message,
         "Необходимо указать объем/вес единицы",
         "edVolume"},
        {"a GTIN of 14 digits", {{"acGtinBox", "04600000000107"}}, nk::CardAsk::None, "", ""},
        {"a GTIN of 12 digits", {{"acGtinBox", "460000000010"}}, nk::CardAsk::GenerateGtin, "", "acGtinBox"},
        {"no composition",
         {{"mSostav", "\n"}},
         nk::CardAsk::Message,
         "Необходимо заполнить состав продукта",
         "mSostav"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument says whether the GTIN box is enabled; true is a card whose GTIN can
        // still be changed.
        const nk::CardCheck check = nk::CheckCard(AutofluidsDescriptor(), AfValuesOf(c.own), true);
        EXPECT_EQ(check.ask, c.ask);
        // An empty message in a case means that the text is not compared, not that it must be
        // empty. The questions about a GTIN do have a text, which is checked after the loop.
        if (*c.message) {
            EXPECT_EQ(check.message, U(c.message));
        }
        EXPECT_EQ(check.focus, U(c.focus));
    }
    // The questions of a unit and a set.
    const nk::CardCheck unit = nk::CheckCard(AutofluidsDescriptor(), AfValuesOf({{"acGtinBox", "123"}}), true);
    // The second line of the question is pushed in by 29 blanks, which are part of the expected
    // text. The GTIN "123" is not empty, which shows that a wrong length asks the same as no GTIN.
    EXPECT_EQ(unit.message, U("Для создания (редактирования) товара необходимо указать ГТИН.\r\n")
                                + QString(29, QLatin1Char(' ')) + U("Сгенерировать новый ГТИН?"));
    const nk::CardCheck set =
        nk::CheckCard(AutofluidsDescriptor(), AfValuesOf({{"cbTovarGtin", "Набор"}, {"acGtinBox", ""}}), true);
    // Only the first line is compared here; it differs from the unit's by the word for a set.
    EXPECT_TRUE(set.message.startsWith(U("Для создания (редактирования) набора необходимо указать ГТИН.\r\n")));
    // A decimal comma is read as the point and written back.
    const nk::CardCheck comma = nk::CheckCard(AutofluidsDescriptor(), AfValuesOf({{"edVolume", " 1,5 "}}), true);
    EXPECT_EQ(comma.ask, nk::CardAsk::None);
    // The values were passed as a temporary, so the corrected text can reach the caller only
    // through written, keyed by control: " 1,5 " comes back as "1.5". Blanks around it are
    // allowed, hence the trim.
    EXPECT_EQ(comma.written.value(QStringLiteral("edVolume")).trimmed(), QStringLiteral("1.5"));
    // A disabled GTIN box: the existing card's question.
    EXPECT_EQ(nk::CheckCard(AutofluidsDescriptor(), AfValuesOf({}), false).ask, nk::CardAsk::ExistingCard);
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Builds the feed of one card without set components and returns it as compact JSON. A refusal
// comes back as "refused: " and its reason, so a failing comparison prints why there was no feed.
std::string AfEditorFeed(const AfValues &own, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(AutofluidsDescriptor(), AfValuesOf(own), {}, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// The expected feeds are glued from string literals in the order of the JSON text. This piece
// opens the array and the card, and the next one opens good_attrs; none of the macros closes them,
// so each expected feed ends with its own "]}]". Key and attribute order count, as whole strings
// are compared.
#define AF_UNIT_HEAD                                                                                                   \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"2710198200","brand":"Ромашка","categories":[234539],)"  \
    R"("good_name":"Масло моторное, Ромашка, объем 4 л",)"
// The name and the brand are sent twice, as good_name and brand of the card and again as
// attributes 2478 and 2504, so a change to either has to be made in both places.
#define AF_NAME_ATTRS                                                                                                  \
    R"("good_attrs":[{"attr_id":2478,"attr_value":"Масло моторное, Ромашка, объем 4 л"},)"   \
    R"({"attr_id":2504,"attr_value":"Ромашка"},{"attr_id":12,"attr_value":"МАСЛО МОТОРНОЕ"},)"
// The volume and its unit share one attribute: "4" is the value and "л" its attr_value_type.
#define AF_AFTER_GRADE                                                                                                                     \
    R"({"attr_id":2673,"attr_value":"УНИВЕРСАЛЬНОЕ"},{"attr_id":2710,"attr_value":"КАНИСТРА"},)"                      \
    R"({"attr_id":2713,"attr_value":"ПЛАСТМАССА"},{"attr_id":2483,"attr_value":"Базовое масло, присадки"},)" \
    R"({"attr_id":15448,"attr_value":"4","attr_value_type":"л"},)"
// Kept apart from its neighbours because an existing card is sent without it and an antifreeze
// card sends another code.
#define AF_CODE R"({"attr_id":13933,"attr_value":"2710198200"},)"
#define AF_GRADE R"({"attr_id":15837,"attr_value":"М-8-В1₁"},)"
// Ends in a comma because the OKPD2 attribute normally follows. The case that sends no OKPD2
// writes this attribute out by hand without the comma.
#define AF_EXCISE R"({"attr_id":13796,"attr_value":"640"},)"
// Has no trailing comma, as it is the last attribute of a plain card; cases that send more start
// their own part with one.
#define AF_OKPD R"({"attr_id":3961,"attr_value":"19.20.29.111"})"

// One case per rule of the one-card feed.
TEST(AutofluidsFeed, EditorCards)
{
    // The full feed of the base card. Two later cases expect exactly this text again, which shows
    // that their extra input changes nothing in it.
    const std::string unit = AF_UNIT_HEAD AF_NAME_ATTRS AF_CODE AF_GRADE AF_AFTER_GRADE AF_EXCISE AF_OKPD "]}]";
    const struct {
        const char *name;
        AfValues own;
        std::string feed;
    } cases[] = {
        {"a unit with a grade of subscripts", {}, unit},
        {"an antifreeze sends its class as the grade",
         {{"edTNVED", "3820000000: Антифризы и жидкости антиобледенительные готовые"},
          {"cbKategoria", "Антифризы и жидкости антиобледенительные"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"3820000000","brand":"Ромашка","categories":[31392],)"
         R"("good_name":"Масло моторное, Ромашка, объем 4 л",)" AF_NAME_ATTRS
         R"({"attr_id":13933,"attr_value":"3820000000"},{"attr_id":15837,"attr_value":"G12"},)" AF_AFTER_GRADE AF_EXCISE
             AF_OKPD "]}]"},
        {"not excisable",
         {{"acbAkciz", "НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"}},
         AF_UNIT_HEAD AF_NAME_ATTRS AF_CODE AF_GRADE AF_AFTER_GRADE
         R"({"attr_id":13796,"attr_value":"НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"},)" AF_OKPD "]}]"},
        {"an OKPD2 of 11 characters is not sent",
         {{"acOKPD", "19.20.29.11"}},
         AF_UNIT_HEAD AF_NAME_ATTRS AF_CODE AF_GRADE AF_AFTER_GRADE R"({"attr_id":13796,"attr_value":"640"}]}])"},
        {"an OKPD2 of 14 characters goes as its 12",
         {{"acOKPD", " 19.20.29.119 М "}},
         AF_UNIT_HEAD AF_NAME_ATTRS AF_CODE AF_GRADE AF_AFTER_GRADE AF_EXCISE
         R"({"attr_id":3961,"attr_value":"19.20.29.119"}]}])"},
        {"an own grade as typed",
         {{"accbSyrie", "SAE 5W-40"}},
         AF_UNIT_HEAD AF_NAME_ATTRS AF_CODE
         R"({"attr_id":15837,"attr_value":"SAE 5W-40"},)" AF_AFTER_GRADE AF_EXCISE AF_OKPD "]}]"},
        {"a refusal letter stands for the permits",
         {{"cbNotMandat", "1"},
          {"cbNoSert", "1"},
          {"edOtkP", "Письмо №1"},
          {"edSGR", "RU.77"},
          {"edDS", "ЕАЭС N RU Д"},
          {"tDS", "01.02.2025"},
          {"edSS", "РОСС RU"},
          {"tSS", "02.02.2025"},
          {"cbAutoRD", "1"},
          {"edProduser", "ООО Ромашка"}},
         AF_UNIT_HEAD AF_NAME_ATTRS AF_CODE AF_GRADE AF_AFTER_GRADE AF_EXCISE AF_OKPD
         R"(,{"attr_id":2630,"attr_value":"RU"},{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"},)"
         R"({"attr_id":2503,"attr_value":"ООО Ромашка"}]}])"},
        {"the permits without the switch",
         {{"cbNotMandat", "1"},
          {"edOtkP", "Письмо №1"},
          {"edSGR", "RU.77"},
          {"edDS", "ЕАЭС N RU Д"},
          {"tDS", "01.02.2025"},
          {"edSS", "РОСС RU"},
          {"tSS", "02.02.2025"},
          {"cbAutoRD", "1"},
          {"edImporter", "ООО Импорт"},
          {"edKodProd", "A-1"}},
         AF_UNIT_HEAD AF_NAME_ATTRS AF_CODE AF_GRADE AF_AFTER_GRADE AF_EXCISE AF_OKPD
         R"(,{"attr_id":2630,"attr_value":"RU"},{"attr_id":23765,"attr_value":"RU.77"},)"
         R"({"attr_id":23557,"attr_value":"ЕАЭС N RU Д:::2025-02-01"},)"
         R"({"attr_id":23561,"attr_value":"РОСС RU:::2025-02-02"},{"attr_id":23811,"attr_value":"ДА"},)"
         R"({"attr_id":2482,"attr_value":"ООО Импорт"},{"attr_id":13797,"attr_value":"A-1"}]}])"},
        {"optional attributes not described", {{"edSGR", "RU.77"}, {"edProduser", "ООО Ромашка"}}, unit},
        {"a typed country without its codes is left out", {{"cbNotMandat", "1"}, {"ACcbCountry", "РОССИЯ"}}, unit},
        {"an existing card by its id: no code",
         {{"edGoodId", "12345"}},
         R"([{"good_id":12345,"moderation":1,"good_name":"Масло моторное, Ромашка, объем 4 л",)" AF_NAME_ATTRS AF_GRADE
             AF_AFTER_GRADE AF_EXCISE AF_OKPD "]}]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // For an existing card, good_id is a JSON number and takes the place of the GTIN; the
        // card's tnved, brand and categories and attribute 13933 are gone too.
        EXPECT_EQ(AfEditorFeed(c.own), c.feed);
    }
}

// A set in the editor goes with the group's id (23768 = 43).
TEST(AutofluidsFeed, EditorSetWithoutComponents)
{
    // The base card's unit fields stay filled. Only the kind and the name are overridden, so the
    // kind alone has to turn the card into a set.
    QHash<QString, QString> values = AfValuesOf({{"cbTovarGtin", "Набор"}, {"mmNK", "Набор масел"}});
    values.insert(QStringLiteral("mmSostavNabor"), U("Масло моторное (4 л); Антифриз (1 л)"));
    values.insert(QStringLiteral("edKolNabor"), QStringLiteral("2"));
    const nk::EditorFeed feed = nk::BuildEditorFeed(AutofluidsDescriptor(), values, {}, 1);
    // Ends the test with the refusal's reason, since the steps below need an item at index 0.
    ASSERT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
    const nlohmann::ordered_json item = feed.feed.at(0);
    EXPECT_EQ(item.at("is_set"), 1);
    // The group's id has to be the first attribute, so it is read by position rather than searched
    // for.
    EXPECT_EQ(item.at("good_attrs").at(0).dump(), R"({"attr_id":23768,"attr_value":43})");
}

// The editor's set sends only the components of both a GTIN and a count; a set without such a
// component is described by its composition and unit count instead.
TEST(AutofluidsFeed, EditorSetComponentsOrItsDescription)
{
    // What counts is whether a whole component remains after the halves are dropped, not whether
    // the list was empty. A GTIN without a count and a count without a GTIN leave nothing, so the
    // composition is sent; one whole component leaves out both the composition and the count of
    // "5". The count as an attribute is text, whereas a component's quantity is a number. The
    // first expected text uses the delimiter ~ because it contains a bracket followed by a quote,
    // which would end an ordinary raw string.
    const struct {
        const char *name;
        QList<nk::SetComponent> set;
        const char *composition;
        const char *count;
        const char *setGtins; // "" left out
        const char *attrs;
    } cases[] = {
        {"no components: composition and count",
         {},
         " Масло \"Люкс\" (4 л) ",
         " 2 ",
         "",
         R"~([{"attr_id":23768,"attr_value":43},{"attr_id":16271,"attr_value":"Масло \"Люкс\" (4 л)"},)~"
         R"({"attr_id":23821,"attr_value":"2"}])"},
        {"no components, only the count",
         {},
         "  ",
         "3",
         "",
         R"([{"attr_id":23768,"attr_value":43},{"attr_id":23821,"attr_value":"3"}])"},
        {"no components, nothing described", {}, "", "", "", R"([{"attr_id":23768,"attr_value":43}])"},
        {"halves of components are no components",
         {{"4600000000114", ""}, {"", "2"}},
         "Масло",
         "",
         "",
         R"([{"attr_id":23768,"attr_value":43},{"attr_id":16271,"attr_value":"Масло"}])"},
        {"whole components only, the description left out",
         {{"4600000000114", ""}, {"4600000000121", "2"}},
         "Масло",
         "5",
         R"([{"quantity":2,"gtin":"4600000000121"}])",
         R"([{"attr_id":23768,"attr_value":43}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The base card still carries a volume, a grade and a composition of its own, yet the
        // expected attributes hold none of them: a set does not send its unit fields.
        QHash<QString, QString> values = AfValuesOf({{"cbTovarGtin", "Набор"}});
        values.insert(QString::fromLatin1(nk::kSetCompositionMemo), U(c.composition));
        values.insert(QString::fromLatin1(nk::kSetUnitCount), U(c.count));
        const nk::EditorFeed feed = nk::BuildEditorFeed(AutofluidsDescriptor(), values, c.set, 1);
        ASSERT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
        const nlohmann::ordered_json item = feed.feed.at(0);
        // An empty expectation means that the key itself must be missing; an empty array under
        // set_gtins would fail.
        if (*c.setGtins)
            EXPECT_EQ(item.at("set_gtins").dump(), c.setGtins);
        else
            EXPECT_FALSE(item.contains("set_gtins")) << item.dump();
        EXPECT_EQ(item.at("good_attrs").dump(), c.attrs);
    }
}

// Characters special to JSON or outside the code page reach the catalogue as typed.
TEST(AutofluidsFeed, OwnWordsParseBack)
{
    // The samples cover quotes, backslashes, a tab, a line break and characters beyond the
    // Cyrillic code page, including one outside the basic plane.
    const char *texts[] = {"Масло \"Ромашка\"", "C:\\back\\slash", "tab\there", "two\r\nlines", "emoji 😀 ü € М-8-В1₁"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const AfValues own{{"mmNK", text}, {"ACcbBrand", text}, {"mSostav", text}, {"accbSyrie", text}};
        // Parsing undoes the escaping, so the comparison is with the typed text and does not
        // depend on how the feed escapes it. A refusal is not JSON: parse() then throws and the
        // test fails.
        const nlohmann::json item = nlohmann::json::parse(AfEditorFeed(own)).at(0);
        // The card's own fields are compared trimmed and the attributes below as typed. None of
        // the samples has outer blanks, so both come to the same text here.
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), trimmed);
        EXPECT_EQ(item.at("brand"), trimmed);
        const nlohmann::json attrs = item.at("good_attrs");
        for (int id : {2478, 2504, 15837, 2483}) {
            // Without this flag an attribute missing from the feed would pass, since the
            // comparison inside the loop would never run.
            bool found = false;
            for (const nlohmann::json &a : attrs)
                if (a.at("attr_id") == id) {
                    EXPECT_EQ(a.at("attr_value"), std::string(text)) << id;
                    found = true;
                }
            EXPECT_TRUE(found) << id;
        }
    }
}

namespace {

using AfCells = std::vector<std::pair<int, const char *>>;

// The base of the table tests, as pairs of column index and text. Columns 12 and 16, the OKPD2 and
// the country, are left empty, so attributes 3961 and 2630 appear only where a case fills them.
// Column 0 holds the four-digit group and column 11 the ten-digit code that is sent.
const AfCells kAfUnitRow{
    {0, "2710"},
    {1, "Масло моторное, Ромашка, объем 4 л"},
    {2, "Ромашка"},
    {3, "МАСЛО МОТОРНОЕ"},
    {4, "М-4з/8-В\u2082Г\u2081"},
    {5, "4"},
    {6, "л"},
    {7, "КАНИСТРА"},
    {8, "ПЛАСТМАССА"},
    {9, "УНИВЕРСАЛЬНОЕ"},
    {10, "Базовое масло"},
    {11, "2710198200"},
    {13, "640"},
    {14, "4600000000107"},
    {15, "Единица товара"},
    {17, "Масла моторные"},
};

// Builds a table of one row per case entry and returns its feed as compact JSON, or the refusal as
// text, like the editor's helper.
std::string AfTableFeed(const std::vector<AfCells> &rows)
{
    StringTable table;
    table.SetColCount(38);
    // Row 0 holds the column titles, hence one row more than there are cards; card r is written to
    // row r + 1.
    table.SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < AutofluidsDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, AutofluidsDescriptor().columns.at(c).title);
    // The base row is written first and the case's cells over it, so a case lists just the cells
    // in which it differs.
    for (int r = 0; r < int(rows.size()); ++r)
        for (const AfCells &cells : {kAfUnitRow, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    const nk::TableFeed feed = nk::BuildTableFeed(AutofluidsDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// Unlike the editor's head this one leaves out the opening "[", which the cases add themselves.
// The existing-card case starts with a head of its own.
#define AF_ROW_HEAD                                                                                                    \
    R"({"gtin":"4600000000107","moderation":1,"tnved":"2710198200","brand":"Ромашка","categories":[234539],)"   \
    R"("good_name":"Масло моторное, Ромашка, объем 4 л",)"
// The order differs from the editor's: the kind comes first, the volume precedes the package, and
// the name and brand are not repeated as attributes. The text ends in a comma because the excise
// code or the OKPD2 follows.
#define AF_ROW_ATTRS                                                                                                                   \
    R"("good_attrs":[{"attr_id":12,"attr_value":"МАСЛО МОТОРНОЕ"},{"attr_id":15837,"attr_value":"М-4з/8-В₂Г₁"},)" \
    R"({"attr_id":15448,"attr_value":"4","attr_value_type":"л"},{"attr_id":2710,"attr_value":"КАНИСТРА"},)"                   \
    R"({"attr_id":2713,"attr_value":"ПЛАСТМАССА"},{"attr_id":2673,"attr_value":"УНИВЕРСАЛЬНОЕ"},)"              \
    R"({"attr_id":2483,"attr_value":"Базовое масло"},{"attr_id":13933,"attr_value":"2710198200"},)"

TEST(AutofluidsFeed, TableRows)
{
    // Attribute 23811 depends on two things: "ДА" in column 24 and a permit to attach. Column 24
    // with only a producer sends nothing for it, while a certificate in columns 22 and 23 is
    // enough. A letter in column 18 suppresses the permits and 23811 with them. In a row the OKPD2
    // goes before the excise code, the reverse of the editor, and an existing card keeps attribute
    // 13933, which the editor drops.
    const struct {
        const char *name;
        AfCells own;
        std::string feed;
    } cases[] = {
        {"a unit row keeps the grade's subscripts",
         {},
         "[" AF_ROW_HEAD AF_ROW_ATTRS R"({"attr_id":13796,"attr_value":"640"}]}])"},
        {"OKPD2 and a country of two letters",
         {{12, "19.20.29.111"}, {16, "RU"}},
         "[" AF_ROW_HEAD AF_ROW_ATTRS
         R"({"attr_id":3961,"attr_value":"19.20.29.111"},{"attr_id":13796,"attr_value":"640"},)"
         R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        {"a refusal letter suppresses the permits",
         {{18, "Письмо №1"},
          {19, "RU.77"},
          {20, "ЕАЭС"},
          {21, "01.02.2025"},
          {22, "РОСС"},
          {23, "02.02.2025"},
          {24, "ДА"}},
         "[" AF_ROW_HEAD AF_ROW_ATTRS
         R"({"attr_id":13796,"attr_value":"640"},{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"}]}])"},
        {"the permits and participants",
         {{19, "RU.77"}, {20, "ЕАЭС"}, {21, "01.02.2025"}, {24, "ДА"}, {25, "ООО Ромашка"}, {27, "A-1"}},
         "[" AF_ROW_HEAD AF_ROW_ATTRS R"({"attr_id":13796,"attr_value":"640"},{"attr_id":23765,"attr_value":"RU.77"},)"
         R"({"attr_id":23557,"attr_value":"ЕАЭС:::2025-02-01"},{"attr_id":23811,"attr_value":"ДА"},)"
         R"({"attr_id":2503,"attr_value":"ООО Ромашка"},{"attr_id":13797,"attr_value":"A-1"}]}])"},
        {"no document to attach: no 23811",
         {{24, "ДА"}, {25, "ООО Ромашка"}},
         "[" AF_ROW_HEAD AF_ROW_ATTRS
         R"({"attr_id":13796,"attr_value":"640"},{"attr_id":2503,"attr_value":"ООО Ромашка"}]}])"},
        {"a certificate alone is a document to attach",
         {{22, "РОСС"}, {23, "02.02.2025"}, {24, "ДА"}},
         "[" AF_ROW_HEAD AF_ROW_ATTRS
         R"({"attr_id":13796,"attr_value":"640"},{"attr_id":23561,"attr_value":"РОСС:::2025-02-02"},)"
         R"({"attr_id":23811,"attr_value":"ДА"}]}])"},
        {"an existing card",
         {{29, "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Масло моторное, Ромашка, объем 4 л",)" AF_ROW_ATTRS
         R"({"attr_id":13796,"attr_value":"640"}]}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AfTableFeed({c.own}), c.feed);
    }
}

// The table's check before its feed: at most 500 cards, units only, ten-digit codes; the kind,
// package and purpose columns upper-cased and every cell on one line.
TEST(AutofluidsFeed, TableCheckBeforeTheFeed)
{
    // Returns a new table on each call, which matters because the check rewrites cells. All rows
    // are copies of the base row with the same GTIN, so a table that passes also shows that
    // repeated GTINs are no reason for a refusal here.
    auto tableOf = [](int rows) {
        StringTable table;
        table.SetColCount(38);
        table.SetRowCount(rows + 1);
        for (int c = 0; c < AutofluidsDescriptor().columns.size(); ++c)
            table.SetCells(c, 0, AutofluidsDescriptor().columns.at(c).title);
        for (int r = 1; r <= rows; ++r)
            for (const auto &[col, text] : kAfUnitRow)
                table.SetCells(col, r, U(text));
        return table;
    };
    // Both sides of the limit: 500 cards pass and 501 are refused. The title row is not counted,
    // so the table that passes has 501 rows in all.
    for (int rows : {500, 501}) {
        StringTable table = tableOf(rows);
        const nk::SendCheck check = nk::CheckTableRows(AutofluidsDescriptor(), table);
        // The check returns a value only when it refuses; an empty result means the table may be
        // sent.
        EXPECT_EQ(check.has_value(), rows == 501) << rows;
        if (check) {
            EXPECT_EQ(check->message, U("Количество карточек в одном пакете не может превышать 500\r\n"
                                        "Разделите таблицу на части и попробуйте снова"));
        }
    }
    // A row marked as a set is refused with the same message as one whose kind is empty, so the
    // unit kind is the one accepted here.
    const struct {
        const char *name;
        AfCells own;
        const char *refusal;
    } cases[] = {
        {"a set row", {{15, "Набор"}}, "Не для всех товаров в таблице заполнен признак карточек"},
        {"no kind", {{15, ""}}, "Не для всех товаров в таблице заполнен признак карточек"},
        {"a code of nine digits", {{11, "271019820"}}, "Не все коды ТН ВЭД содержат 10 знаков"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StringTable table = tableOf(1);
        for (const auto &[col, text] : c.own)
            table.SetCells(col, 1, U(text));
        const nk::SendCheck check = nk::CheckTableRows(AutofluidsDescriptor(), table);
        // Asserted because the next line reads the message through the result, which must not be
        // empty then.
        ASSERT_TRUE(check.has_value());
        EXPECT_TRUE(check->message.startsWith(U(c.refusal))) << check->message.toStdString();
    }
    StringTable table = tableOf(1);
    table.SetCells(3, 1, U(" масло моторное "));
    table.SetCells(7, 1, U("канистра"));
    table.SetCells(8, 1, U("пластмасса"));
    table.SetCells(9, 1, U("универсальное"));
    table.SetCells(10, 1, U("Масло\r\nC:\\база"));
    // The check corrects the table in place and still passes it. The cells therefore have to be
    // read after this call.
    EXPECT_FALSE(nk::CheckTableRows(AutofluidsDescriptor(), table).has_value());
    // mid(7, 4) takes columns 7 to 10. The fourth expected item is the table's own cell, so this
    // line tests the upper-casing of 7 to 9 and leaves the composition to the last check.
    EXPECT_EQ(table.Rows(1).mid(7, 4),
              (QStringList{U("КАНИСТРА"), U("ПЛАСТМАССА"), U("УНИВЕРСАЛЬНОЕ"), table.Cells(10, 1)}));
    // The kind was entered with blanks on both sides, so this covers trimming as well as
    // upper-casing.
    EXPECT_EQ(table.Cells(3, 1), U("МАСЛО МОТОРНОЕ"));
    // Only the absence of the line break and the backslash is required; what takes their place is
    // left open.
    EXPECT_FALSE(table.Cells(10, 1).contains(QLatin1Char('\n')) || table.Cells(10, 1).contains(QLatin1Char('\\')));
}

// --- Sets -------------------------------------------------------------------------------

namespace {

// Makes a table of one set with as many components as there are quantities: {"2", "3"} gives the
// title row and two component rows.
StringTable AfSetsTable(const QStringList &quantities)
{
    const QStringList titles = AutofluidsDescriptor().setColumns;
    StringTable table(int(titles.size()), int(quantities.size()) + 1);
    table.SetRows(0, titles);
    for (int i = 0; i < quantities.size(); ++i) {
        // Only the first row names the set, with its GTIN, name, brand, code and composition. The
        // following rows leave columns 0 to 4 empty and so count as further components of the same
        // set. The whole row is written before columns 5 and 6, which it would otherwise blank.
        if (i == 0)
            table.SetRows(1, {U("4600000000114"), U("Набор \"Ромашка\""), U("Ромашка"), QStringLiteral("2710198200"),
                              U("Масло и антифриз"), QString(), QString()});
        // Nine fixed digits and the four of 1000 + i make a GTIN of 13 digits, different for each
        // component: 4600000001000, 4600000001001 and so on.
        table.SetCells(5, i + 1, QStringLiteral("460000000%1").arg(1000 + i));
        table.SetCells(6, i + 1, quantities.at(i));
    }
    return table;
}

} // namespace

// A set goes with the group's id (23768 = 43) and the sum of its quantities, none when it is 0.
TEST(AutofluidsSets, FeedOfOneSet)
{
    // The quantities are added up, so 2 and 3 send "5" as attribute 23821, and a sum of 0 leaves
    // the attribute out. The composition comes before the group's id here, the other way round
    // than in the editor's set.
    const struct {
        const char *name;
        QStringList quantities;
        std::string attrs;
    } cases[] = {
        {"quantities 2 and 3",
         {U("2"), U("3")},
         R"([{"attr_id":16271,"attr_value":"Масло и антифриз"},{"attr_id":23768,"attr_value":43},)"
         R"({"attr_id":23821,"attr_value":"5"}])"},
        {"all 0",
         {U("0"), U("0")},
         R"([{"attr_id":16271,"attr_value":"Масло и антифриз"},{"attr_id":23768,"attr_value":43}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::ordered_json feed = nk::BuildSetsFeed(AutofluidsDescriptor(), AfSetsTable(c.quantities), 1);
        // One set has to come out however many component rows there are; the assertion also guards
        // the at(0) calls below.
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed.at(0).at("is_set"), 1);
        EXPECT_EQ(feed.at(0).at("tnved"), "2710198200");
        // Components with a quantity of 0 are still listed: the all-zero case expects both of its
        // rows here, though the total is left out.
        EXPECT_EQ(feed.at(0).at("set_gtins").size(), size_t(c.quantities.size()));
        EXPECT_EQ(feed.at(0).at("good_attrs").dump(), c.attrs);
    }
}

// --- The code-table fill --------------------------------------------------------------------

TEST(AutofluidsCodeFill, PlacesOfTheAttributes)
{
    const nk::CodeFillRules &r = AutofluidsDescriptor().codeFill;
    EXPECT_TRUE(r.fills);
    // Looks up the columns that an attribute's value and type are written to. The -2 is this
    // helper's own mark for an attribute without an entry, which the last loop of the test relies
    // on.
    auto place = [&](int id) {
        for (const nk::FillAttrColumn &c : r.attrs)
            if (c.attrId == id)
                return std::make_pair(c.valueCol, c.typeCol);
        return std::make_pair(-2, -2);
    };
    EXPECT_EQ(place(12).first, 3);
    EXPECT_EQ(place(15837).first, 4);
    // The volume has a second column for its unit, so both places are compared; where only first
    // is read, the type column is not tested.
    EXPECT_EQ(place(15448), std::make_pair(5, 6));
    // These are columns of the table being filled, not of the card table: the excise code stands
    // in 11 here but in 13 there, and the OKPD2 in 15 instead of 12.
    EXPECT_EQ(place(13796).first, 11);
    EXPECT_EQ(place(3961).first, 15);
    EXPECT_EQ(place(2440), std::make_pair(19, 20));
    EXPECT_EQ(place(13836).first, 21);
    EXPECT_EQ(place(2478).first, 28);
    // A refused batch says the reply's errors, the fixed line when it holds none.
    const QString head = U("ОШИБКА (500)!\r\n");
    // The status code goes into the heading, and the error message taken from the reply's JSON
    // gets a line break of its own after it.
    EXPECT_EQ(nk::CodeFillRefusalText(r, {U(R"({"result":{"errors":[{"message":"сбой"}]}})"), 500}),
              head + U("сбой\r\n"));
    // An empty reply has no errors to list, so the fixed sentence follows the heading, without a
    // line break at its end.
    EXPECT_EQ(nk::CodeFillRefusalText(r, {QString(), 500}),
              head + U("Не удалось получить реквизиты по ГТИН из каталога"));
    // The chemistry attributes have no place of their own here.
    for (int id : {25, 28, 2644, 15823, 23513, 23515, 23820, 23847})
        EXPECT_EQ(place(id).first, -2) << id;
}

// --- The national-system window's GTIN list ----------------------------------------------

TEST(AutofluidsServices, GtinLinesOfTheGroupOnly)
{
    // Six products, of which three are dropped for one reason each: the second is archived, the
    // third belongs to product group 35 and the fourth has a code in 2711, which is not a group of
    // this form. The last two kept ones are drafts, one a set and one an inner pack.
    const QString reply = U(R"({"results":[
        {"gtin":"04600000000107","name":"Масло \"Ромашка\"","brand":"Ромашка","productKind":"МАСЛО МОТОРНОЕ",
         "productBrand":"М-8-В1₁","volumeWeight":"4 л","tnVedCode10":"2710198200","tnVedCode":"2710",
         "exciseProductCode":"640","country":"РОССИЯ","countryAlpha2":"RU","inn":"7707083893",
         "goodStatus":"published","productGroupId":"43"},
        {"gtin":"04600000000114","tnVedCode10":"2710198200","goodStatus":"archived","productGroupId":"43"},
        {"gtin":"04600000000121","tnVedCode10":"2710198200","goodStatus":"published","productGroupId":"35"},
        {"gtin":"04600000000138","tnVedCode10":"2711000000","goodStatus":"published","productGroupId":"43"},
        {"gtin":"04600000000145","tnVedCode10":"3403990000","goodStatus":"draft","productGroupId":"43",
         "isSet":true,"isTechGtin":true},
        {"gtin":"04600000000152","tnVedCode10":"3820000000","goodStatus":"draft","productGroupId":"43",
         "level":"inner-pack"}]})");
    QStringList rows, gtins;
    ASSERT_TRUE(AutofluidsGtinRows(reply, false, rows, gtins));
    // The GTINs run parallel to the rows, in the order of the reply, and keep their leading zero.
    EXPECT_EQ(gtins, QStringList({U("04600000000107"), U("04600000000145"), U("04600000000152")}));
    ASSERT_EQ(rows.size(), 3);
    // A row has 20 fields split by ";", with the number and the GTIN bare and the others in
    // quotes. Fields without a value still take their place as "". A quote inside a name becomes
    // &quot; so that it cannot end the field early.
    EXPECT_EQ(rows.at(0), U(R"(1;04600000000107;"Масло &quot;Ромашка&quot;";"Ромашка";"МАСЛО МОТОРНОЕ";"М-8-В1₁";)"
                            R"("4 л";"";"";"";"";"2710198200";"2710";"";"640";"РОССИЯ";"RU";"7707083893";)"
                            R"("Опубликована";"Единица товара")"));
    // Counted on a row without a name, because the semicolon of &quot; would add false fields to a
    // simple split of the first row.
    EXPECT_EQ(rows.at(2).split(QLatin1Char(';')).size(), 20);
    // The leading number is the product's place in the reply, not in the result: the second row
    // kept was the fifth product, so it starts with 5.
    EXPECT_TRUE(rows.at(1).startsWith(U("5;04600000000145;")));
    EXPECT_TRUE(rows.at(1).endsWith(U(R"("Черновик";"Набор")")));
    // The inner pack is named by its level; the set above is recognised by isSet.
    EXPECT_TRUE(rows.at(2).endsWith(U(R"("Групповая потреб. упаковка")")));
    // Both lists are emptied first, so what follows can come only from the second call.
    rows.clear();
    gtins.clear();
    // With the flag set, just the published product remains and the two drafts are dropped as
    // well.
    ASSERT_TRUE(AutofluidsGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList{U("04600000000107")});
    // An empty reply, an object without results, an empty list and text that is not JSON are all
    // answered with false. The malformed text must not throw, as that would fail the test.
    for (const char *none : {"", "{}", R"({"results":[]})", "not json"})
        EXPECT_FALSE(AutofluidsGtinRows(U(none), false, rows, gtins)) << none;
}

} // namespace autofluids_data
