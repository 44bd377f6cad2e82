// The clothing-and-linen group's harness: its lists, headings and name rule, its TN VED
// data, its card check and its feeds as tables of cases, and one walk through the form.
// Each later group has such a file over its own descriptor.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/lp/core/lp_lists.h"
#include "core/oksm_countries.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <QMap>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// The clothing-and-linen form's data: its word lists, category ids, heading rules and
// the product name its rule builds.
namespace lp_lists_and_name {

using namespace nk;

namespace {

} // namespace

// Each list as many entries as it must have, with entries quoted in the lists' text at
// both ends and in between (letters as written: "ЁЛ" / "ЕЛ", "-", "/", brackets).
TEST(LpLists, CountsAndQuotedEntries)
{
    // The lists are read when the table is built, and each row then holds its own list, its size
    // and a few entries by index. To add an entry to a list, change the count here and shift the
    // indexes quoted after the place where it goes in.
    const struct {
        const char *name;
        QStringList list;
        int count;
        std::vector<std::pair<int, const char *>> entries; // index, text
    } cases[] = {
        {"headings", lp::Headings(), 22, {{1, "4304"}, {19, "6214"}, {21, "6302"}}},
        {"linen kinds", lp::LinenKinds(), 41, {{0, "БОРТИК"}, {12, "ПЕЛЁНКА"}, {40, "ЮБКА ДЛЯ СТОЛА"}}},
        {"clothing kinds",
         lp::ClothingKinds(),
         234,
         {{0, "АБАЙЯ"},
          {47, "ВУАЛЬ"},
          {107, "КУРТКА-ПИЛОТ (БОМБЕР)"},
          {232, "ЮБКА-ШОРТЫ"},
          {233, "НЕТ В СПРАВОЧНИКЕ"}}},
        {"accessory kinds",
         lp::AccessoryKinds(),
         59,
         {{0, "АРАФАТКА"}, {57, "ШАРФ-КАПЮШОН"}, {58, "НЕТ В СПРАВОЧНИКЕ"}}},
        {"colours", lp::Colours(), 75, {{0, "БЕЖЕВЫЙ"}, {12, "ЖЁЛТЫЙ"}, {28, "НАТУРАЛЬНЫЙ"}, {74, "ШОКОЛАДНЫЙ"}}},
        {"colour box",
         lp::ColourBox(),
         77,
         {{0, "АНТРАЦИТОВЫЙ"}, {23, "КРЕМОВЫЙ"}, {26, "ЛИЛОВЫЙ"}, {76, "ШОКОЛАДНЫЙ"}}},
        {"textiles",
         lp::Textiles(),
         97,
         {{0, "АКФИЛ"}, {8, "БЯЗЬ (ПОПЛИН)"}, {74, "СТЁГАНОЕ ПОЛОТНО"}, {96, "ШЁЛК-САТИН"}}},
        {"size types", lp::SizeTypes(), 43, {{0, "РОССИЯ"}, {8, "МЕЖДУНАРОДНЫЙ"}, {12, "---"}, {41, "ДЛИНА"}}},
        {"genders", lp::Genders(), 4, {{0, "ЖЕНСКИЙ"}, {3, "УНИВЕРСАЛЬНЫЙ (УНИСЕКС)"}}},
        {"ages", lp::Ages(), 4, {{2, "ЛЮБОЙ ВОЗРАСТ"}, {3, "БЕЗ УКАЗАНИЯ ВОЗРАСТА"}}},
        {"regulations",
         lp::Regulations(),
         6,
         {{0, "ТР ТС 007/2011 \"О безопасности продукции, предназначенной для детей и подростков\""},
          {5, "Действие технических регламентов не распространяется"}}},
        {"consumer ages", lp::ConsumerAges(), 9, {{0, ""}, {1, "ВЗРОСЛЫЙ"}, {8, "НЕ ОПРЕДЕЛЕНО"}}},
        {"heights", lp::Heights(), 27, {{0, "45-50"}, {24, "189-195"}, {26, "203-208"}}},
        {"clothing categories",
         lp::ClothingCategories(),
         19,
         {{0, "Одежда второго и третьего слоя"}, {18, "Кардиганы и жилеты"}}},
        {"accessory categories",
         lp::AccessoryCategories(),
         4,
         {{2, "Шали, галстуки и прочие принадлежности к одежде"}, {3, "Шали, шарфы, кашне, мантильи, вуали"}}},
        {"linen categories",
         lp::LinenCategories(),
         16,
         {{0, "Белье постельное, столовое, туалетное и кухонное"}, {15, "Кухонные принадлежности"}}},
        {"linen types", lp::LinenTypes(), 3, {{0, "Постельное"}, {2, "Туалетное и кухонное"}}},
    };
    // The trace adds the list's name to each failure inside the loop; without it a message would
    // show two sizes and not say which list they belong to.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT and not EXPECT, as the loop below reads by index: with a list of 40 linen kinds,
        // at(40) would go past its end.
        ASSERT_EQ(c.list.size(), c.count);
        // startsWith lets a long entry be quoted by its beginning, such as "4304" for "4304: Мех
        // искусственный и изделия из него". Letters and their case still have to match, so ПЕЛЁНКА
        // doesn't pass for ПЕЛЕНКА.
        for (const auto &[index, text] : c.entries)
            EXPECT_TRUE(c.list.at(index).startsWith(U(text))) << index << " " << c.list.at(index).toStdString();
    }
    // The linen form has no way to a typed kind through this entry, in contrast to the clothing
    // and accessory lists, where it stands last.
    EXPECT_FALSE(lp::LinenKinds().contains(U("НЕТ В СПРАВОЧНИКЕ")));
}

// Exact names only: the other case and the empty name have no id.
TEST(LpLists, CategoryIds)
{
    // The names are the categories' texts as the form offers them and the ids are what a feed
    // sends in its categories: "Головные уборы" goes out as 30728 in the feeds further down. A
    // name that differs by its case or by a blank at the end has an empty id.
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Головные уборы", "30728"},
        {"головные уборы", ""},
        {"", ""},
        {"Майки, трусы, комбинации, пижамы, халаты и аналогичные товары", "214943"},
        {"Туалетные принадлежности", "234235"},
        {"Шали, галстуки и прочие принадлежности к одежде", "214990"},
        {"Головные уборы ", ""},
    };
    // An id that is missing may come back as a null or as an empty string; QString compares the
    // two as equal, so the table writes "" for both.
    for (const auto &c : cases)
        EXPECT_EQ(lp::CategoryId(U(c.name)), U(c.id)) << c.name;
    // Every category the form offers has its id.
    for (const QStringList &list : {lp::ClothingCategories(), lp::AccessoryCategories(), lp::LinenCategories()})
        for (const QString &category : list)
            EXPECT_FALSE(lp::CategoryId(category).isEmpty()) << category.toStdString();
}

// What a heading sets up: the lists, the categories with the entry chosen, the codes and
// the presets, from the form's data.
TEST(LpHeadings, WhatAHeadingSetsUp)
{
    const HeadingRules &r = LpDescriptor().headings;
    // One row per kind of setup: clothing, accessories, linen, and texts from which no number can
    // be read. The category is an index into the heading's own categories, so 2 of 4 for 6214 and
    // 0 of 16 for 6302.
    const struct {
        const char *entry;
        int heading;
        QStringList kinds; // with the category chosen
        int categories, category;
        bool gender;
        int codes;
        const char *presetKind; // "" none
    } cases[] = {
        {"6101: Пальто", 6101, lp::ClothingKinds(), 19, 0, true, 6, "ПАЛЬТО"},
        {"6214: Шали", 6214, lp::AccessoryKinds(), 4, 2, true, 5, "ШАЛЬ"},
        {"6215: Галстуки", 6215, lp::AccessoryKinds(), 4, 2, true, 3, "ГАЛСТУК"},
        {"4203: Предметы одежды", 4203, lp::ClothingKinds(), 19, 0, true, 2, "ПЛАЩ"},
        {"6302: Белье", 6302, lp::LinenKinds(), 16, 0, false, 14, "ПРОСТЫНЯ"},
        // Not a number in front: heading 0, the clothing lists, no codes, no presets.
        {"Прочее", 0, lp::ClothingKinds(), 19, 0, true, 0, ""},
        {"61a1: x", 0, lp::ClothingKinds(), 19, 0, true, 0, ""},
        {"", 0, lp::ClothingKinds(), 19, 0, true, 0, ""},
    };
    // Linen codes and presets depend on the linen type as well, so the 6302 row is checked for the
    // first type, "Постельное". The other two types have their own test below.
    const QString bedding = lp::LinenTypes().value(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // The number must be whole: "61a1: x" gives 0 and not 61, so a damaged entry can't pick
        // the setup of some other heading.
        const int heading = HeadingNumber(U(c.entry));
        EXPECT_EQ(heading, c.heading);
        const HeadingSetup *s = SetupOf(r, heading);
        // SetupOf answers heading 0 as well, with the clothing lists. Callers such as NameOf use
        // the pointer without looking at it, which holds as long as the headings they pass have a
        // setup.
        ASSERT_NE(s, nullptr);
        const QString subtype = s->bySubtype ? bedding : QString();
        // Kinds come by one of two ways. Where kindsByCategory is set, the text of the chosen
        // category selects them, so a change of category changes the kinds; otherwise kindList
        // names one list for the whole heading.
        const QStringList kinds =
            s->kindsByCategory ? KindsOfCategory(r, s->categories.value(s->category)) : KindsOf(r, s->kindList);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(s->categories.size(), c.categories);
        EXPECT_EQ(s->category, c.category);
        EXPECT_EQ(s->gender, c.gender);
        // The heading, not the text of the entry, selects the codes, so the three entries that
        // read as 0 must give none. For a heading without subtypes the subtype passed is empty.
        EXPECT_EQ(CodesOf(r, heading, subtype).size(), c.codes);
        // Presets are a list of controls with their texts. Only the one for ACcbVid matters here,
        // and the string stays empty when the heading has none, as for heading 0.
        QString kind;
        for (const FieldValue &v : PresetOf(r, heading, subtype))
            if (QLatin1String(v.control) == QLatin1String("ACcbVid"))
                kind = v.text;
        EXPECT_EQ(kind, U(c.presetKind));
    }
    // A category outside the accessory ones offers no kinds.
    EXPECT_TRUE(KindsOfCategory(r, lp::ClothingCategories().value(0)).isEmpty());
    // The first show offers the linen kinds until a heading is applied.
    EXPECT_EQ(KindsOf(r, r.firstKindList), lp::LinenKinds());
}

// The linen codes follow the linen type: 14, 7 and 6, each of its own type.
TEST(LpHeadings, LinenCodesByType)
{
    const HeadingRules &r = LpDescriptor().headings;
    // Each type has its own codes and its own preset kind. Together they make 14 + 7 + 6 = 27
    // codes, the list that the tree's 6302 leaves are compared with further down.
    const struct {
        int type;
        int count;
        const char *first, *kind;
    } cases[] = {
        {0, 14, "6302100001", "ПРОСТЫНЯ"},
        {1, 7, "6302400000", "СКАТЕРТЬ (МНОГОРАЗОВАЯ)"},
        {2, 6, "6302600000", "ТРЯПКА ДЛЯ МЫТЬЯ ПОСУДЫ"},
    };
    for (const auto &c : cases) {
        const QString type = lp::LinenTypes().value(c.type);
        SCOPED_TRACE(type.toStdString());
        // The type is passed as its text and not as its index, so a change of wording in
        // LinenTypes has to be made wherever the codes are stored by type.
        const QStringList codes = CodesOf(r, 6302, type);
        ASSERT_EQ(codes.size(), c.count);
        EXPECT_TRUE(codes.first().startsWith(U(c.first)));
        // Runs the split backwards: the type worked out from each code must be the type whose list
        // the code came from. This catches a code put into the wrong list, which the count alone
        // would miss if another had moved the opposite way.
        for (const QString &code : codes)
            EXPECT_EQ(lp::LinenTypeOfCode(code), type) << code.toStdString();
        const QList<FieldValue> preset = PresetOf(r, 6302, type);
        // A linen type presets a single field, the kind. The size is asserted because first()
        // can't be called on an empty list.
        ASSERT_EQ(preset.size(), 1);
        EXPECT_EQ(preset.first().text, U(c.kind));
    }
}

namespace {

// The form's flags as it starts: "Брэнд", "Цвет", "Размер", "Артикул", "Пол".
const char *const kFormFlags = "cbBrand cbColor cbRazmer cbArt cbZPol";

// Fills the rule's inputs by hand in place of the form: the set of ticked flags, the texts by
// control name, whether the heading leaves out the gender, and the index of the gender entry. A
// control that isn't listed has no text, which the cases with an empty colour or no kind rely on.
QString NameOf(const char *flags, const std::vector<std::pair<const char *, const char *>> &fields, int heading)
{
    const NameRule &rule = LpDescriptor().name;
    NameInputs in;
    // An empty flags string has to give an empty set, and SkipEmptyParts sees to it. It also
    // allows more than one blank between two flags.
    for (const QString &flag : U(flags).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        in.flags.insert(flag);
    for (const auto &[field, text] : fields)
        in.texts.insert(U(field), U(text));
    const HeadingSetup *setup = SetupOf(LpDescriptor().headings, heading);
    // This comes from the heading and outranks the flag: for 6302 the name has no gender although
    // cbZPol is among the flags.
    in.withoutGender = setup->nameWithoutGender;
    // The gender box holds the genders, or the ages for linen.
    const QStringList genders = setup->gender ? lp::Genders() : lp::Ages();
    // Looks up the whole text, so a gender written differently from its list gives -1, the same as
    // no gender. For 6302 the search goes through the ages, because there ВЗРОСЛЫЙ comes from the
    // same box.
    in.entries.insert(QStringLiteral("cbPol"), genders.indexOf(in.texts.value(QStringLiteral("cbPol"))));
    return BuildName(rule, in);
}

} // namespace

TEST(LpName, PiecesByTheFlags)
{
    // The form's starting flags and three more: cbRost, cbMaterial and cbCountry. The pieces they
    // switch on stay out of a name until their boxes are ticked.
    const char *const all = "cbBrand cbColor cbRazmer cbArt cbZPol cbRost cbMaterial cbCountry";
    // An entry of the country box: number, name, then the two codes in brackets. The name uses the
    // middle part alone, as "Россия", and the feed takes the first code, RU.
    const char *const russia = "643: РОССИЯ (RU|RUS)";
    // The gender agrees with the last letter of the kind: -и and -ы give "женские" and "мужские",
    // -а and -ь "женская" and "мужская", -о "мужское", a consonant "женский". A letter outside the
    // code page keeps its case and counts as none of the endings, so "ПальтΟ" gets "женский" and
    // not "женское".
    const struct {
        const char *name;
        const char *flags;
        // Empty texts are treated by piece. Colour, size and article are written with their labels
        // all the same, which leaves "Простыня, цвет , размер ,  "; an empty height drops out with
        // its label. The brand drops out for "НЕТ" and for "без товарного знака" in whatever case
        // and with blanks around it, but "Нет бренда" is kept.
        std::vector<std::pair<const char *, const char *>> fields;
        // The heading isn't part of the name. It decides which list the gender is looked up in and
        // whether the gender may appear.
        int heading;
        // The whole name is compared, blanks included, so a change in how one piece is joined
        // shows up here. Pieces after the brand are parted by a comma; the gender and the brand
        // follow the kind after a blank.
        const char *expected;
    } cases[] = {
        {"the form's example",
         kFormFlags,
         {{"ACcbVid", "ПАЛЬТО"},
          {"cbPol", "МУЖСКОЙ"},
          {"ACcbBrand", "Без товарного знака"},
          {"ACcbColor", "ЧЕРНЫЙ"},
          {"ACcbSize", "52"},
          {"cbArtikul", "Артикул"},
          {"edArtikul", "А-100"}},
         6101,
         "Пальто мужское, цвет черный, размер 52, артикул А-100"},
        {"every piece",
         all,
         {{"ACcbVid", "КУРТКА-ПИЛОТ (БОМБЕР) "},
          {"cbPol", "УНИВЕРСАЛЬНЫЙ (УНИСЕКС)"},
          {"ACcbBrand", "  Zara "},
          {"ACcbColor", "ТЕМНО-СИНИЙ"},
          {"ACcbSize", "XL "},
          {"edRost", "171-176"},
          {"mmSostav", "Хлопок 100%"},
          {"cbArtikul", "Модель / Артикул"},
          {"edArtikul", " M-1"},
          {"ACcbCountry", russia}},
         6201,
         "Куртка-пилот (бомбер) унисекс Zara, цвет темно-синий, размер XL , рост 171-176, состав: хлопок 100%, "
         "модель / артикул  M-1, Россия"},
        {"no flag: the kind alone",
         "",
         {{"ACcbVid", "ПАЛЬТО"}, {"cbPol", "МУЖСКОЙ"}, {"ACcbColor", "ЧЕРНЫЙ"}},
         6101,
         "Пальто"},
        {"ЖЕНСКИЙ on -и", "cbZPol", {{"ACcbVid", "БРЮКИ"}, {"cbPol", "ЖЕНСКИЙ"}}, 6204, "Брюки женские"},
        {"ЖЕНСКИЙ on -а", "cbZPol", {{"ACcbVid", "КУРТКА"}, {"cbPol", "ЖЕНСКИЙ"}}, 6202, "Куртка женская"},
        {"ЖЕНСКИЙ on a consonant", "cbZPol", {{"ACcbVid", "ПЛАЩ"}, {"cbPol", "ЖЕНСКИЙ"}}, 6202, "Плащ женский"},
        {"МУЖСКОЙ on -ь", "cbZPol", {{"ACcbVid", "ШИНЕЛЬ"}, {"cbPol", "МУЖСКОЙ"}}, 6210, "Шинель мужская"},
        {"МУЖСКОЙ on -ы", "cbZPol", {{"ACcbVid", "ШОРТЫ"}, {"cbPol", "МУЖСКОЙ"}}, 6203, "Шорты мужские"},
        {"a last letter outside the code page",
         "cbZPol",
         {{"ACcbVid", "ПАЛЬТΟ"}, {"cbPol", "ЖЕНСКИЙ"}},
         6202,
         "ПальтΟ женский"},
        {"no gender: nothing", "cbZPol", {{"ACcbVid", "БРЮКИ"}, {"cbPol", "БЕЗ УКАЗАНИЯ ПОЛА"}}, 6204, "Брюки"},
        {"linen never gets the gender",
         kFormFlags,
         {{"ACcbVid", "ПРОСТЫНЯ"}, {"cbPol", "ВЗРОСЛЫЙ"}},
         6302,
         "Простыня, цвет , размер ,  "},
        {"НЕТ", "cbBrand", {{"ACcbVid", "ПАЛЬТО"}, {"ACcbBrand", "НЕТ"}}, 6101, "Пальто"},
        {"без ТОВАРНОГО знака",
         "cbBrand",
         {{"ACcbVid", "ПАЛЬТО"}, {"ACcbBrand", " без ТОВАРНОГО знака "}},
         6101,
         "Пальто"},
        {"another brand", "cbBrand", {{"ACcbVid", "ПАЛЬТО"}, {"ACcbBrand", "Нет бренда"}}, 6101, "Пальто Нет бренда"},
        {"empty colour", "cbColor", {{"ACcbVid", "ПАЛЬТО"}}, 6101, "Пальто, цвет "},
        {"empty height", "cbRost", {{"ACcbVid", "ПАЛЬТО"}, {"edRost", "  "}}, 6101, "Пальто"},
        {"РОССИЯ typed", "cbCountry", {{"ACcbVid", "ПАЛЬТО"}, {"ACcbCountry", "РОССИЯ"}}, 6101, "Пальто, Россия"},
        {"РФ typed", "cbCountry", {{"ACcbVid", "ПАЛЬТО"}, {"ACcbCountry", "РФ"}}, 6101, "Пальто"},
        {"own kind",
         kFormFlags,
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", "кафтан "}, {"cbPol", "ЖЕНСКИЙ"}},
         6101,
         "Кафтан женский, цвет , размер ,  "},
        {"own kind empty", kFormFlags, {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"cbPol", "ЖЕНСКИЙ"}}, 6101, ""},
        {"no kind", kFormFlags, {{"ACcbColor", "ЧЕРНЫЙ"}, {"cbPol", "ЖЕНСКИЙ"}}, 6101, ""},
    };
    // The case's name is printed with a failure. The heading is passed on even where the flags
    // leave out the gender, as NameOf needs a setup for it.
    for (const auto &c : cases)
        EXPECT_EQ(NameOf(c.flags, c.fields, c.heading), U(c.expected)) << c.name;
}

// The country of the list with a bracketed name keeps the brackets of its name.
TEST(LpName, CountryWithABracketedName)
{
    QString cocos;
    // The entry is taken from the list by its number, so the test works on the text that the
    // form's user would pick and not on a copy of it.
    for (const QString &item : OksmCountryItems())
        if (item.startsWith(QLatin1String("166: ")))
            cocos = item;
    ASSERT_FALSE(cocos.isEmpty());
    // The name is put in lower case but for its first letter, so the bracketed word comes out as
    // "(килинг)". Only the number in front and the codes at the end are cut off.
    EXPECT_EQ(NameOf("cbCountry", {{"ACcbVid", "ПАЛЬТО"}, {"ACcbCountry", cocos.toUtf8().constData()}}, 6101),
              U("Пальто, Кокосовые (килинг) острова"));
}

// Every control the heading, card-kind and name data name is a field of the form (a flag:
// a box of its settings), so no rule reaches into nothing.
TEST(LpHeadings, DataNamesTheFormsControls)
{
    const CardDescriptor &d = LpDescriptor();
    // What the form really has: the controls of its fields and the boxes of its settings. The
    // rules name controls by plain strings, so the compiler can't notice a misspelt one; this test
    // does.
    QSet<QString> fields, flags;
    for (const EditorField &f : d.fields)
        fields.insert(QString::fromLatin1(f.control));
    for (const CardSettingKey &k : d.settings)
        flags.insert(QString::fromLatin1(k.control));
    QStringList named;
    // Two small helpers, one for a single control and one for a list of values. Both put the names
    // into the same list, so it doesn't matter for the check below which rule a name came from.
    auto name = [&](const char *control) { named << QString::fromLatin1(control); };
    auto values = [&](const QList<FieldValue> &list) {
        for (const FieldValue &v : list)
            name(v.control);
    };
    const HeadingRules &r = d.headings;
    values(r.values);
    for (const HeadingSetup &s : r.setups)
        values(s.tkValues);
    for (const HeadingPreset &p : r.presets)
        values(p.values);
    // These controls are named one by one in the data and must not be left empty: an empty name is
    // looked up like the others and fails.
    for (const char *control :
         {r.subtypeField, r.subtypePanel, r.genderField, r.ageOnlyPanel, r.textileField, d.cardKindRules.frame})
        name(control);
    named << r.layoutShown << r.layoutHidden << d.cardKindRules.gtinButtons;
    for (const CardKindLayout &k : d.cardKindRules.kinds)
        named << k.hidden;
    for (const NamePiece &p : d.name.pieces) {
        name(p.field);
        // The second field is for pieces built from two controls and is an empty string for the
        // rest, so it is looked up only when it has a first character.
        if (*p.field2)
            name(p.field2);
        // A piece without a flag is one that no box can switch off. Flags are looked up among the
        // settings and not among the fields, because the boxes aren't part of the card.
        if (*p.flag) {
            EXPECT_TRUE(flags.contains(QString::fromLatin1(p.flag))) << p.flag;
        }
    }
    // EXPECT keeps the loop going, so one run lists each name the form doesn't have.
    for (const QString &control : named)
        EXPECT_TRUE(fields.contains(control)) << control.toStdString();
    // Pairs by number only: each card kind of the form has one layout saying which controls it
    // hides. A kind added without its layout fails here.
    EXPECT_EQ(d.cardKindRules.kinds.size(), d.cardKinds.size());
    // 21 headings with presets, the linen one by its three types.
    EXPECT_EQ(r.presets.size(), 21 + 3);
}

} // namespace lp_lists_and_name

// The clothing group's TN VED data: the headings, the code lists and the code tree of
// its reference window, and how they agree.
namespace lp_tnved {

namespace {

// One line of the tree. The depth is its level, 0 for a chapter, and the parent is the code of the
// node it hangs under, empty for a chapter. The text is kept whole, since it is compared with the
// entries of the code box.
struct Node {
    int depth;
    QString code;
    QString text; // "code: description"
    QString parent;
};

// The tree file as its nodes, in tree order.
QList<Node> TreeNodes()
{
    // Works out the parents from the indents alone, in one pass. The path holds the codes from the
    // chapter down to the last node read, so the tree has to be stored with each node after its
    // parent.
    QList<Node> nodes;
    QStringList path;
    for (const QString &line : lp::List("tnved_tree")) {
        int depth = 0;
        // One tab is one level. The bound on the size comes first in the condition, so a line of
        // nothing but tabs doesn't read past its end.
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        const QString text = line.mid(depth);
        // Cuts the path back to the nodes above this one. After 61 and 6101 the path has two
        // codes; a line of depth 1 leaves 61, which becomes its parent, and a line of depth 0
        // leaves nothing. The path is never made longer here, because resize would fill it with
        // empty codes.
        path.resize(std::min(depth, int(path.size())));
        // For depth 0 the index is -1, and value() answers that with an empty string where at()
        // must not be called. The same goes for a line more than one level deeper than the line
        // before it.
        nodes.append({depth, text.section(QStringLiteral(": "), 0, 0), text, path.value(depth - 1)});
        // Done after the node is added, so that a node is found as the parent of the next line and
        // not as its own.
        path << nodes.last().code;
    }
    return nodes;
}

// The index of the entry of this code, -1 without one.
qsizetype IndexOfCode(const QStringList &entries, const char *code)
{
    // The separator is part of the search, so a shorter code can't match a longer one: "6302"
    // alone would fit the first linen entry, "6302: " doesn't. With a code listed twice the first
    // place counts.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).startsWith(QLatin1String(code) + QStringLiteral(": ")))
            return i;
    return -1;
}

QString Description(const QString &entry)
{
    // Takes everything after the first separator, so a description that has ": " in it stays
    // whole. An entry without the separator gives an empty text, which the tests below treat as an
    // error.
    return entry.section(QStringLiteral(": "), 1);
}

TEST(LpTnvedData, HeadingsAndCodeEntries)
{
    // Checks the shape of the entries, because the rest of the code cuts them by position: the
    // heading is the first four characters and a code the first ten.
    const QStringList headings = lp::Headings();
    ASSERT_EQ(headings.size(), 22);
    EXPECT_EQ(
        headings.at(0),
        QStringLiteral("4203: Предметы одежды и принадлежности к одежде, из натуральной кожи или композиционной кожи"));
    EXPECT_EQ(headings.at(1), QStringLiteral("4304: Мех искусственный и изделия из него"));
    EXPECT_EQ(headings.at(21), QStringLiteral("6302: Белье постельное, столовое, туалетное и кухонное"));
    // Four characters, the separator, then a text that doesn't begin with a blank. The size is
    // tested first, so that at(6) is reached only when there is such a character.
    for (const QString &h : headings)
        EXPECT_TRUE(h.size() > 6 && h.mid(4, 2) == QStringLiteral(": ") && h.at(6) != QLatin1Char(' '))
            << h.toStdString();

    const QStringList codes = lp::List("tnved_codes");
    // The same number as the tree's leaves further down, although the two don't agree code by
    // code: each side has a few codes the other lacks.
    ASSERT_EQ(codes.size(), 279);
    // The first colon at index 10 means ten characters before it. A description of blanks counts
    // as missing.
    for (const QString &c : codes)
        EXPECT_TRUE(c.size() > 12 && c.indexOf(QLatin1Char(':')) == 10 && !Description(c).trimmed().isEmpty())
            << c.toStdString();
    // Whole entries, compared exactly and in full, from the beginning, the middle and the linen
    // part of the list.
    for (const char *quoted :
         {"4203100001: Предметы одежды из натуральной кожи", "4304000000: Мех искусственный и изделия из него",
          "6101201000: Мужские пальто, полупальто, накидки, плащи и т.п. из хлопчатобумажной ткани",
          "6214100000: из шелковых нитей или пряжи из шелковых отходов", "6302400000: Трикотажное"})
        EXPECT_TRUE(codes.contains(QString::fromUtf8(quoted))) << quoted;
}

TEST(LpTnvedData, TreeLevels)
{
    const QList<Node> nodes = TreeNodes();
    // The total is the sum of the levels counted below: 5 chapters, 21 headings, 125 subheadings
    // and 279 full codes make 430. A change to the tree therefore has to be made in two of these
    // numbers at least.
    ASSERT_EQ(nodes.size(), 430);
    QStringList roots, headings;
    int leaves = 0, subheadings = 0, deepest = 0;
    QMap<QString, int> seen;
    for (const Node &n : nodes) {
        SCOPED_TRACE(n.text.toStdString());
        // Putting the node together again from its code and description proves that the separator
        // is there. Without it the whole line would be taken for the code and the description
        // would be empty.
        EXPECT_EQ(n.text, n.code + QStringLiteral(": ") + Description(n.text));
        EXPECT_FALSE(Description(n.text).isEmpty());
        EXPECT_LE(Description(n.text).size(), 249);
        // A code seen for the first time starts from 0 in the map and becomes 1; the second time
        // it becomes 2 and fails. Codes must be unique because a parent is given by its code
        // alone.
        EXPECT_EQ(++seen[n.code], 1) << "a code twice";
        deepest = std::max(deepest, n.depth);
        // The length of a code tells its level: 2 digits a chapter, 4 a heading, 5, 6, 7 or 9 a
        // subheading, 10 a full code. Eight digits aren't expected and fail like other lengths.
        switch (n.code.size()) {
        case 2:
            EXPECT_EQ(n.depth, 0);
            roots << n.text;
            break;
        case 4:
            EXPECT_EQ(n.depth, 1);
            // The parent was found from the indents, the chapter from the digits of the code; both
            // must say the same. For 6101 they give 61.
            EXPECT_EQ(n.parent, n.code.left(2));
            headings << n.code;
            break;
        case 5:
        case 6:
        case 7:
        case 9:
            // Subheadings may lie at different depths, so only the least one is checked. The
            // deepest node of the tree is compared with 6 at the end.
            EXPECT_GE(n.depth, 2);
            ++subheadings;
            break;
        // No depth is demanded of a full code, since 4304000000 hangs right under its chapter at
        // depth 1 while the others lie deeper.
        case 10: ++leaves; break;
        default: ADD_FAILURE() << "a code of " << n.code.size() << " digits";
        }
        // Below its heading every code begins with the heading's digits.
        if (n.depth >= 2) {
            // Only four digits of the parent are compared, so a code must stay within its heading
            // but needn't continue all the digits of the subheading above it.
            EXPECT_TRUE(n.code.startsWith(n.parent.left(4))) << n.parent.toStdString();
        }
    }
    EXPECT_EQ(roots, (QStringList{
                         QStringLiteral("42: Изделия из кожи; шорно-седельные изделия и упряжь; дорожные "
                                        "принадлежности, дамские сумки и аналогичные им товары; изделия из кишок "
                                        "животных (кроме волокна из фиброина шелкопряда)"),
                         QStringLiteral("43: Натуральный и искусственный мех; изделия из него"),
                         QStringLiteral("61: Предметы одежды и принадлежности к одежде трикотажные машинного или "
                                        "ручного вязания"),
                         QStringLiteral("62: Предметы одежды и принадлежности к одежде, кроме трикотажных машинного "
                                        "или ручного вязания"),
                         QStringLiteral("63: Прочие готовые текстильные изделия; наборы; одежда и текстильные "
                                        "изделия, бывшие в употреблении; тряпье"),
                     }));
    // Every heading of the card form but 4304, whose one code hangs under its chapter.
    QStringList expected;
    // Takes the expected headings from the form's own list, so the tree is held to the same
    // headings in the same order, 22 less one.
    for (const QString &h : lp::Headings())
        if (!h.startsWith(QStringLiteral("4304")))
            expected << h.left(4);
    EXPECT_EQ(headings, expected);
    EXPECT_EQ(leaves, 279);
    EXPECT_EQ(subheadings, 125);
    EXPECT_EQ(deepest, 6);
    // 4304 has no heading node, so its only code is looked up and its place checked separately.
    // The iterator is asserted before it is used.
    const auto fur = std::find_if(nodes.begin(), nodes.end(), [](const Node &n) { return n.code == "4304000000"; });
    ASSERT_NE(fur, nodes.end());
    EXPECT_EQ(fur->depth, 1);
    EXPECT_EQ(fur->parent, QStringLiteral("43"));
}

// The leaves under a heading are the card form's codes of that heading, in their order
// and with their texts (a code picked in the tree is an entry of the code box), but for
// the tree's 6211329000 and its one 6302392000 in place of the lists' two.
TEST(LpTnvedData, LeavesAreTheCodeLists)
{
    // The map keeps its keys sorted, while the codes under each key stay in tree order. Both
    // matter: the keys are compared with the form's headings and the codes with its lists, each as
    // an ordered list.
    QMap<QString, QStringList> leaves; // by heading
    for (const Node &n : TreeNodes())
        if (n.code.size() == 10)
            leaves[n.code.left(4)] << n.text;
    QStringList headingsOfLeaves = leaves.keys();
    QStringList headings;
    for (const QString &h : lp::Headings())
        headings << h.left(4);
    // Holds only while the form lists its headings in ascending order, as the map gives its keys
    // that way. 4304 is among them here: it has no node of its own, but the heading is cut from
    // the full code.
    EXPECT_EQ(headingsOfLeaves, headings);

    for (const QString &head : headings) {
        SCOPED_TRACE(head.toStdString());
        // For 6302 the lists of the three linen types are joined in the order of LinenTypes, 27
        // codes in all, since the tree doesn't split linen by type. The other headings have one
        // list each.
        QStringList list;
        if (head == QStringLiteral("6302"))
            for (const QString &type : lp::LinenTypes())
                list << lp::TnvedCodes(6302, type);
        else
            list = lp::TnvedCodes(head.toInt());
        QStringList tree = leaves.value(head);
        if (head == QStringLiteral("6211")) {
            // The tree has this code and the list doesn't, so it is taken out before the
            // comparison: 24 leaves become 23. ASSERT makes sure it is there, because an index of
            // -1 can't be removed.
            const qsizetype extra = IndexOfCode(tree, "6211329000");
            ASSERT_GE(extra, 0);
            tree.removeAt(extra);
        }
        if (head == QStringLiteral("6302")) {
            // Here the tree has one code, 6302392000, where the list has two, ending in 2001 and
            // 2009. Both sides are cut before the comparison: 26 leaves less one and 27 entries
            // less two leave 25 on each side.
            const qsizetype one = IndexOfCode(tree, "6302392000");
            ASSERT_GE(one, 0);
            const qsizetype first = IndexOfCode(list, "6302392001");
            ASSERT_GE(first, 0);
            // The two entries must stand next to each other, because they are removed as one run
            // of two. value() gives an empty string when the first is the last entry, which fails
            // the check instead of reading past the end.
            ASSERT_TRUE(list.value(first + 1).startsWith(QStringLiteral("6302392009: ")));
            // Having the same index shows that the one code stands where the two stand in the
            // list. It has to be compared before either side is cut.
            EXPECT_EQ(one, first);
            list.remove(first, 2);
            tree.removeAt(one);
        }
        EXPECT_EQ(tree, list);
    }
    // Counts the leaves as the tree has them, because only the copies were cut above. The extra
    // code here and the missing one in linen cancel out, so the lists of all headings also add up
    // to 279.
    EXPECT_EQ(leaves.value(QStringLiteral("6211")).size(), 24);
    EXPECT_EQ(leaves.value(QStringLiteral("6302")).size(), 26);
}

// The heading nodes carry the headings' names.
TEST(LpTnvedData, HeadingNodesNameTheHeadings)
{
    // Compares whole texts, not codes alone, so that a heading reads the same in the tree and in
    // the heading box.
    QStringList nodes;
    for (const Node &n : TreeNodes())
        if (n.code.size() == 4)
            nodes << n.text;
    QStringList headings = lp::Headings();
    // Removed by its place, so 4304 must stay second in the list; the test of the headings above
    // quotes it at index 1.
    headings.removeAt(1); // 4304
    EXPECT_EQ(nodes, headings);
}

} // namespace

} // namespace lp_tnved

// The clothing form's card check as a table: the fields of a card and the first problem the
// check finds in them, with what it writes back into name and brand.
namespace lp_check {

using nk::CardAsk;

namespace {

// A card that passes: a unit with a GTIN and every required field.
nk::EditorValues Passing()
{
    // The starting point of each case: a GTIN of 13 digits, a listed kind, and an empty own kind,
    // which is all right as long as the kind is a listed one. A field that becomes required has to
    // be filled here, or the cases that should pass will fail.
    return {{"cbTovarGtin", "Единица товара"},
            {"acGtinBox", "4600000000107"},
            {"mmNK", "Брюки мужские"},
            {"ACcbBrand", "Север"},
            {"ACcbVid", "БРЮКИ"},
            {"ACcbVidMy", ""},
            {"edArtikul", "A-103"},
            {"ACcbSize", "48"},
            {"mmSostav", "Хлопок 100%"}};
}

QString GtinQuestion(const char *what)
{
    // The noun in the question depends on the card kind and comes in the genitive: товара,
    // комплекта, набора. The line break and the 29 blanks before the second line belong to the
    // text and are compared with it.
    return QStringLiteral("Для создания (редактирования) %1 необходимо указать ГТИН.\r\n").arg(QString::fromUtf8(what))
           + QString(29, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?");
}

} // namespace

// The check reports one problem at a time, so the order of its rules is part of what is tested.
// Cases with two faults at once show it: the own kind comes before the name, the name before the
// article, and the GTIN question before the one about the existing card.
TEST(LpCheck, FirstProblemOfEachCard)
{
    const QString existing = QStringLiteral("Вы действительно хотите внести изменения в существующую карточку?");
    const struct {
        const char *name;
        // Changes a fresh copy of the passing card, so a case shows just what differs from it.
        // With the kind set to "НЕТ В СПРАВОЧНИКЕ", blanks around it included, the own kind must
        // be typed; two blanks don't count as typed.
        std::function<void(nk::EditorValues &)> change;
        // False stands for a card that came from the catalogue. The user is then asked before it
        // is changed, also for a technical card, which isn't asked for a GTIN.
        bool gtinEnabled;
        // What the user has already agreed to. A question answered yes isn't put again when the
        // check is repeated: with gtinGenerated even "46" passes as the GTIN, and with
        // existingConfirmed the card from the catalogue goes through.
        nk::CardCheckAnswers answers;
        // Tells the caller what to do: nothing, show a message, offer to generate a GTIN, or ask
        // about the existing card. A GTIN of 12 or of 14 characters leads to the same offer as an
        // empty one, since a unit, a kit and a set need 13.
        CardAsk ask;
        // Empty when the card passes. A set passes with article, size and composition all empty
        // and without its own kind, while a unit is stopped at the first of them that is missing.
        QString message;
        // The control that gets the focus, so the user lands on the field to be filled. Both
        // questions point to the GTIN box.
        QString focus;
    } cases[] = {
        {"a full unit passes", [](nk::EditorValues &) {}, true, {}, CardAsk::None, {}, {}},
        {"own kind chosen but not typed",
         [](nk::EditorValues &v) {
             v["ACcbVid"] = " НЕТ В СПРАВОЧНИКЕ ";
             v["ACcbVidMy"] = "  ";
             v["mmNK"] = "";
         },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить собственный вид изделия",
         "ACcbVidMy"},
        {"a set skips the own kind, needs no article",
         [](nk::EditorValues &v) {
             v["cbTovarGtin"] = "Набор";
             v["ACcbVid"] = "НЕТ В СПРАВОЧНИКЕ";
             v["edArtikul"] = v["ACcbSize"] = v["mmSostav"] = "";
         },
         true,
         {},
         CardAsk::None,
         {},
         {}},
        {"a name of blanks and line breaks",
         [](nk::EditorValues &v) { v["mmNK"] = " \r\n "; },
         true,
         {},
         CardAsk::Message,
         "Необходимо указать название товара",
         "mmNK"},
        {"no brand",
         [](nk::EditorValues &v) { v["ACcbBrand"] = "   "; },
         true,
         {},
         CardAsk::Message,
         "Необходимо указать товарный знак",
         "ACcbBrand"},
        {"a unit of 12 digits",
         [](nk::EditorValues &v) { v["acGtinBox"] = "460000000010"; },
         true,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("товара"),
         "acGtinBox"},
        {"a kit without a GTIN",
         [](nk::EditorValues &v) {
             v["cbTovarGtin"] = "Комплект";
             v["acGtinBox"] = "";
         },
         true,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("комплекта"),
         "acGtinBox"},
        {"a set of 14 characters",
         [](nk::EditorValues &v) {
             v["cbTovarGtin"] = "Набор";
             v["acGtinBox"] = "46000000001070";
         },
         true,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("набора"),
         "acGtinBox"},
        {"a technical card needs no GTIN",
         [](nk::EditorValues &v) {
             v["cbTovarGtin"] = "Техническая карточка";
             v["acGtinBox"] = "";
         },
         true,
         {},
         CardAsk::None,
         {},
         {}},
        {"no card kind needs no GTIN",
         [](nk::EditorValues &v) {
             v["cbTovarGtin"] = "";
             v["acGtinBox"] = "";
         },
         true,
         {},
         CardAsk::None,
         {},
         {}},
        {"a generated GTIN isn't asked for again",
         [](nk::EditorValues &v) { v["acGtinBox"] = "46"; },
         true,
         {.gtinGenerated = true},
         CardAsk::None,
         {},
         {}},
        {"a card from the catalogue",
         [](nk::EditorValues &) {},
         false,
         {},
         CardAsk::ExistingCard,
         existing,
         "acGtinBox"},
        {"a technical card from the catalogue",
         [](nk::EditorValues &v) { v["cbTovarGtin"] = "Техническая карточка"; },
         false,
         {},
         CardAsk::ExistingCard,
         existing,
         "acGtinBox"},
        {"the existing card agreed to",
         [](nk::EditorValues &) {},
         false,
         {.existingConfirmed = true},
         CardAsk::None,
         {},
         {}},
        {"the GTIN question comes before the existing card",
         [](nk::EditorValues &v) { v["acGtinBox"] = ""; },
         false,
         {},
         CardAsk::GenerateGtin,
         GtinQuestion("товара"),
         "acGtinBox"},
        {"no article",
         [](nk::EditorValues &v) { v["edArtikul"] = " "; },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить артикул",
         "edArtikul"},
        {"no size",
         [](nk::EditorValues &v) { v["ACcbSize"] = ""; },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить размер",
         "ACcbSize"},
        {"no composition",
         [](nk::EditorValues &v) { v["mmSostav"] = "\t"; },
         true,
         {},
         CardAsk::Message,
         "Необходимо заполнить состав изделия",
         "mmSostav"},
        {"the name before the article",
         [](nk::EditorValues &v) { v["edArtikul"] = v["mmNK"] = ""; },
         true,
         {},
         CardAsk::Message,
         "Необходимо указать название товара",
         "mmNK"},
    };
    // The values are built anew in each round, because the change of one case must not reach the
    // next.
    for (const auto &c : cases) {
        nk::EditorValues values = Passing();
        c.change(values);
        const nk::CardCheck check = nk::CheckCard(LpDescriptor(), values, c.gtinEnabled, c.answers);
        // The three parts are compared with EXPECT, so a case that stops at the wrong rule shows
        // its message and its focus together with the question.
        EXPECT_EQ(check.ask, c.ask) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
        EXPECT_EQ(check.focus, c.focus) << c.name;
    }
}

// Name and brand come back on one line, a backslash as "/", also when the check stops
// later; a check stopped at the name writes no brand.
TEST(LpCheck, NameAndBrandAreWrittenBackCleaned)
{
    // The article is emptied on purpose: the check passes the name and the brand, then stops, and
    // both cleaned texts must have been written by then.
    nk::EditorValues values = Passing();
    values["mmNK"] = "  Брюки\\мужские\r\nлетние ";
    values["ACcbBrand"] = "Се\\вер\n";
    values["edArtikul"] = "";
    const nk::CardCheck check = nk::CheckCard(LpDescriptor(), values, true);
    EXPECT_EQ(check.message, QStringLiteral("Необходимо заполнить артикул"));
    // A backslash becomes "/", and the line break becomes two blanks, one for each of its two
    // characters, as they are replaced one by one. The outer blanks are cut, so the break at the
    // end of the brand leaves nothing behind.
    EXPECT_EQ(check.written.value("mmNK"), QStringLiteral("Брюки/мужские  летние"));
    EXPECT_EQ(check.written.value("ACcbBrand"), QStringLiteral("Се/вер"));

    // A line break alone is cleaned to an empty name, and the check stops there. The brand in
    // values still has its backslash, but nothing is written for it, so a caller mustn't expect
    // both keys in the result.
    values["mmNK"] = "\n";
    const nk::CardCheck stopped = nk::CheckCard(LpDescriptor(), values, true);
    EXPECT_EQ(stopped.written.value("mmNK"), QString());
    EXPECT_FALSE(stopped.written.contains("ACcbBrand"));
}

} // namespace lp_check

// The clothing form's feeds byte for byte as the catalogue received them: one case per
// rule of the card table's feed ({case, sparse row, flag, exact feed}) and of the
// editor's ({case, editor values, exact feed}), and the package item.
namespace lp_feeds {

using namespace CatalogueFake;

namespace {

using Values = QList<QPair<QString, QString>>;

// The row or the editor's values with the case's own over them, in the base's order (the
// group and the card kind first: the editor's handlers refill lists after them).
Values Over(const Values &base, const Values &own)
{
    // A key that the base has is changed in its place and a new one goes to the end. So
    // {"Гр.ТНВЭД", "6210"} stays first in the row, while {"Страна", "RU"} is added after the card
    // kind.
    Values all = base;
    for (const auto &[key, value] : own) {
        auto it = std::find_if(all.begin(), all.end(), [&](const auto &p) { return p.first == key; });
        if (it != all.end())
            it->second = value;
        else
            all.append({key, value});
    }
    return all;
}

// A clothing unit of the table.
const Values kRow{
    {"Гр.ТНВЭД", "6101"},
    {"Наименование товара", "Куртка"},
    {"Товарный знак", "Север"},
    {"Арт.Тип", "Артикул"},
    {"Артикул", "A-1"},
    {"Вид изделия", "КУРТКА"},
    {"Цвет", "СИНИЙ"},
    {"Целевой пол", "МУЖСКОЙ"},
    {"Тип размера", "РОССИЯ"},
    {"Размер", "48"},
    {"Состав", "ХЛОПОК 100%"},
    {"ТН ВЭД 10", "6101201000"},
    {"Регламент/Стандарт", "ТР ТС 017/2011"},
    {"ГТИН", "4600000000107"},
    {"Признак", "Единица товара"},
};

// The same card in the editor, every control the feed reads.
const Values kEditor{
    {"cbTnved_G", "6101"},
    {"cbTovarGtin", "Единица товара"},
    {"ckbMy", "1"},
    {"acGtinBox", "4600000000107"},
    {"mmNK", "Куртка"},
    {"ACcbBrand", "Север"},
    {"cbKategoriya", ""},
    {"ACcbVid", "КУРТКА"},
    {"ACcbVidMy", ""},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A-1"},
    {"ACcbColor", "СИНИЙ"},
    {"cbPol", "МУЖСКОЙ"},
    {"ACcbTextil", ""},
    {"mmSostav", "ХЛОПОК 100%"},
    {"acCbSizeType", "РОССИЯ"},
    {"ACcbSize", "48"},
    {"edTNVED", "6101201000"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"cbNoSert", ""},
    {"edOtkP", ""},
    {"edSGR", ""},
    {"edDS", ""},
    {"tDS", "15.03.2026"},
    {"edSS", ""},
    {"tSS", "15.03.2026"},
    {"edProduser", ""},
    {"edImporter", ""},
    {"edKodProd", ""},
    {"edRost", ""},
    {"cbAge", ""},
    {"cbStandart", "ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""},
    {"edGoodId", ""},
};

// Two helpers over the shared fixture, one for each way of sending a card: as a row of the table
// or from the editor. Both return the body that the fake catalogue received, so a test compares
// what was really sent and not what a builder returned.
class LpFeed : public CardFeedTest
{
protected:
    // Sends the table of one row and gives the body received.
    QByteArray TableFeed(CardForm *f, const Values &row, int flag)
    {
        // The cells are given by column title, so the cases don't depend on the order of the
        // columns. SparseRow places them; a column that isn't named is left for it to fill.
        QHash<QString, QString> cells;
        for (const auto &[title, text] : row)
            cells.insert(title, text);
        LoadPreparedCards(f, {SparseRow(f, cells)});
        // The number of feeds is taken before the send and compared after it. Without this a send
        // that was refused would return the body of the case before, and a wrong result could look
        // right.
        const int before = int(Feeds().size());
        f->SaveModerationAll(flag);
        return Feeds().size() > before ? Feeds().last() : QByteArray("<nothing sent>");
    }
    QByteArray EditorFeed(CardForm *f, const Values &values, int flag)
    {
        // The order of the values matters, and so does setting the full set each time: the form is
        // shared by the cases, and a control changed by one of them is put back by the next. A
        // control used in a case must therefore also stand in kEditor.
        for (const auto &[name, text] : values)
            SetControl(f, name, text);
        // Counted after the controls are set, so that only what the save itself sends is taken for
        // the feed.
        const int before = int(Feeds().size());
        f->SaveModerationOne(flag);
        return Feeds().size() > before ? Feeds().last() : QByteArray("<nothing sent>");
    }
};

// One form on the fake catalogue serves the whole table of cases. The feeds are compared as text,
// so the order of the keys and of the attributes is tested too; the same data in another order
// fails.
TEST_F(LpFeed, TableFeeds)
{
    // The tnved key follows the heading. For 6101 and 6210 it has four digits, for 4304 and 6211
    // the whole ten-digit code. The ten digits also go out as attribute 13933 in each of these.
    // The editor treats 6210 differently, as its own table shows.
    const struct {
        const char *name;
        // Only what differs from kRow. For 6302 four columns change their meaning: the gender goes
        // out as 557, the size type as 13967, the size as 2483 and the composition as 15435. The
        // 557 is then ВЗРОСЛЫЙ from the gender column, and the ДЕТСКИЙ of the age column isn't
        // sent.
        Values own;
        // Goes into the feed as "moderation": 1 sends the card for moderation, 0 leaves it a
        // draft. Nothing else in the feed depends on it in these cases.
        int flag;
        // A card with an id in the catalogue begins with good_id, a bare number cut from " 778899
        // ", and goes without GTIN, tnved, brand, categories and 13933. A kit, a set and a
        // technical card begin with their own key. An article that looks like JSON stays one
        // escaped string and can't break out of its place.
        const char *feed;
        // Sending may write into the table: an empty size type becomes "---" in the feed and in
        // the cell alike. The other cases make sure that a filled cell stays as it was.
        const char *sizeTypeAfter; // "Тип размера" in the table after the send
    } cases[] = {
        {"6101 unit without category, country RU",
         {{"Страна", "RU"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":2630,"attr_value":"RU"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"draft, country RUS not sent",
         {{"Страна", "RUS"}},
         0,
         R"([{"gtin":"4600000000107","moderation":0,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"4304 sends the whole code",
         {{"Гр.ТНВЭД", "4304"}, {"ТН ВЭД 10", "4304000000"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"4304000000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"4304000000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"6211 sends the ten digits",
         {{"Гр.ТНВЭД", "6211"}, {"ТН ВЭД 10", "6211430000"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6211430000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6211430000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"6210 sends four digits from the table",
         {{"Гр.ТНВЭД", "6210"}, {"ТН ВЭД 10", "6210109000"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6210","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6210109000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"kit with a category",
         {{"Признак", "Комплект"}, {"Категория", "Головные уборы"}},
         1,
         R"([{"is_kit":1,"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север",)"
         R"("categories":[30728],"good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"set",
         {{"Признак", "Набор"}},
         1,
         R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"technical card",
         {{"Признак", "Техническая карточка"}, {"ГТИН", ""}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"existing card: no GTIN, tnved, brand, categories or 13933",
         {{"Id в каталоге", " 778899 "}, {"Категория", "Головные уборы"}},
         1,
         R"([{"good_id":778899,"moderation":1,"good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"empty size type written as ---",
         {{"Тип размера", ""}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"---"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "---"},
        {"a declaration date that doesn't read drops the declaration only",
         {{"Отказное письмо", "ОП-1"},
          {"Свидетельство о гос. регистрации", "СГР-1"},
          {"Декларация о соответствии", "Д-1"},
          {"Дата ДС", "32.01.2026"},
          {"Сертификат соответствия", "С-1"},
          {"Дата СС", "05.02.2026"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":23300,"attr_value":"ОП-1","attr_value_type":"ДА"},{"attr_id":23765,"attr_value":"СГР-1"},)"
         R"({"attr_id":23561,"attr_value":"С-1:::2026-02-05"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"6302 takes columns 7 to 10 in the linen layout",
         {{"Гр.ТНВЭД", "6302"},
          {"Вид изделия", "ПРОСТЫНЯ"},
          {"Целевой пол", "ВЗРОСЛЫЙ"},
          {"Тип размера", "ЛЕН"},
          {"Размер", "ЛЕН 100%"},
          {"Состав", "150Х200"},
          {"Возраст", "ДЕТСКИЙ"},
          {"ТН ВЭД 10", "6302100000"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6302","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"ПРОСТЫНЯ"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},{"attr_id":13967,"attr_value":"ЛЕН"},)"
         R"({"attr_id":2483,"attr_value":"ЛЕН 100%"},{"attr_id":15435,"attr_value":"150Х200"},)"
         R"({"attr_id":13933,"attr_value":"6302100000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "ЛЕН"},
        {"own kind when the kind is not listed",
         {{"Вид изделия", "НЕТ В СПРАВОЧНИКЕ"}, {"Вид товара (при отсутствии)", " ПОНЧО "}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ПОНЧО"},)"
         R"({"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"participants, height and age",
         {{"Производитель", "ООО \"Фабрика\""},
          {"Импортер", " Импорт "},
          {"Код товара", "K-1"},
          {"Рост", "170-176"},
          {"Возраст", "ВЗРОСЛЫЙ"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2503,"attr_value":"ООО \"Фабрика\""},{"attr_id":2482,"attr_value":"Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-1"},{"attr_id":14024,"attr_value":"170-176"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"quotes, backslashes, tabs, line breaks, characters outside cp1251",
         {{"Наименование товара", "Платье \"Лето\" \\ A\tB\nC ✓ 😀"},
          {"Товарный знак", "З\"нак\\"},
          {"Артикул", "\"}]},{\"x\":\""}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"З\"нак\\",)"
         R"("good_name":"Платье \"Лето\" \\ A\tB\nC ✓ 😀",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"\"}]},{\"x\":\"","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
    };
    // The fake catalogue is started before the form is opened, so the form's requests go to it
    // from the beginning.
    StartOnFake();
    WithForm([&](CardForm *f) {
        // The column is found by its title, so the test stays right when columns are added before
        // it. The search ends at the title, which the descriptor must therefore have.
        int sizeType = 0;
        while (f->Descriptor().columns[sizeType].title != "Тип размера")
            ++sizeType;
        for (const auto &c : cases) {
            // Both sides become std::string: the contents are compared and not the pointers, and a
            // failure prints the two texts.
            EXPECT_EQ(TableFeed(f, Over(kRow, c.own), c.flag).toStdString(), std::string(c.feed)) << c.name;
            // Row 1 is the first card, as row 0 holds the titles. Read after the send above,
            // because the send is what writes the cell.
            EXPECT_EQ(f->sgNK->Cells(sizeType, 1), QString::fromUtf8(c.sizeTypeAfter)) << c.name;
        }
    });
}

// The editor has rules of its own, so its feeds aren't the table's: the kind comes before the
// article, the composition before the size, and the regulation goes out with its full title, its
// quotes escaped.
TEST_F(LpFeed, EditorFeeds)
{
    // A few rules that differ from the table: 6210 sends ten digits as tnved and not four, and an
    // existing card keeps attribute 13933 although it loses the GTIN, tnved, brand and categories.
    const struct {
        const char *name;
        // The box cbNoSert chooses between two sorts of papers. Ticked, the refusal letter is sent
        // and the registration, declaration and certificate are left out; not ticked, those three
        // are sent and the letter is left out, even if all the fields are filled.
        Values own;
        // Passed to SaveModerationOne and seen in the feed as "moderation", as with the table.
        int flag;
        // Dates are turned round: "01.02.2026" beside "Д-1" gives "Д-1:::2026-02-01". A date whose
        // number field is empty isn't sent. The country goes out by the code in its entry, so a
        // typed "РОССИЯ" without codes sends no 2630. A Windows line break in the composition
        // arrives as a single \n.
        const char *feed;
    } cases[] = {
        {"6101 unit, the country's code from its entry",
         {},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"draft with a known category",
         {{"cbKategoriya", "Головные уборы"}},
         0,
         R"([{"gtin":"4600000000107","moderation":0,"tnved":"6101","brand":"Север","categories":[30728],)"
         R"("good_name":"Куртка","good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"a typed country without the code",
         {{"ACcbCountry", "РОССИЯ"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"6210 sends the ten digits from the editor",
         {{"cbTnved_G", "6210"}, {"edTNVED", "6210109000"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6210109000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6210109000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"4304 sends the whole code",
         {{"cbTnved_G", "4304"}, {"edTNVED", "4304000000"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"4304000000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"4304000000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"a refusal letter with cbNoSert suppresses the permits",
         {{"cbNoSert", "1"}, {"edOtkP", " ОП-1 "}, {"edSGR", "СГР-1"}, {"edDS", "Д-1"}, {"edSS", "С-1"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":23300,"attr_value":"ОП-1","attr_value_type":"ДА"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"permits with their dates, the letter without the box",
         {{"edOtkP", "ОП-1"},
          {"edSGR", " СГР-1"},
          {"edDS", "Д-1"},
          {"tDS", "01.02.2026"},
          {"edSS", "С-1"},
          {"tSS", "03.04.2026"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":23765,"attr_value":"СГР-1"},)"
         R"({"attr_id":23557,"attr_value":"Д-1:::2026-02-01"},{"attr_id":23561,"attr_value":"С-1:::2026-04-03"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"kit",
         {{"cbTovarGtin", "Комплект"}},
         1,
         R"([{"is_kit":1,"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"technical card",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"existing card",
         {{"edGoodId", "5551"}, {"cbKategoriya", "Головные уборы"}},
         1,
         R"([{"good_id":5551,"moderation":1,"good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"linen",
         {{"cbTnved_G", "6302"},
          {"ACcbVid", "ПРОСТЫНЯ"},
          {"cbPol", "ВЗРОСЛЫЙ"},
          {"ACcbTextil", "ЛЕН"},
          {"ACcbSize", "150Х200"},
          {"edTNVED", "6302100000"},
          {"cbAge", "ДЕТСКИЙ"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6302","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"ПРОСТЫНЯ"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},{"attr_id":13967,"attr_value":"ЛЕН"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":15435,"attr_value":"150Х200"},)"
         R"({"attr_id":13933,"attr_value":"6302100000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"participants, height and age",
         {{"edProduser", "ООО \"Фабрика\""},
          {"edImporter", " Импорт "},
          {"edKodProd", "K-1"},
          {"edRost", "170-176"},
          {"cbAge", "ВЗРОСЛЫЙ"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":2503,"attr_value":"ООО \"Фабрика\""},)"
         R"({"attr_id":2482,"attr_value":"Импорт"},{"attr_id":13797,"attr_value":"K-1"},)"
         R"({"attr_id":14024,"attr_value":"170-176"},{"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"own kind when the kind is not listed",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", " ПОНЧО "}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ПОНЧО"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"quotes, backslashes, tabs, line breaks, characters outside cp1251",
         {{"mmNK", "Платье \"Лето\" \\ A\tB\nC ✓ 😀"},
          {"ACcbBrand", "З\"нак\\"},
          {"edArtikul", "\"}]},{\"x\":\""},
          {"mmSostav", "ЛЁН\r\n100%"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"З\"нак\\",)"
         R"("good_name":"Платье \"Лето\" \\ A\tB\nC ✓ 😀","good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"\"}]},{\"x\":\"","attr_value_type":"Артикул"},)"
         R"({"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ЛЁН\n100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
    };
    StartOnFake();
    WithForm([&](CardForm *f) {
        // Each round sets all the controls of kEditor again with the case's own values over them,
        // which keeps the cases independent although the form stays open.
        for (const auto &c : cases)
            EXPECT_EQ(EditorFeed(f, Over(kEditor, c.own), c.flag).toStdString(), std::string(c.feed)) << c.name;
    });
}

// A set is described by its components and not by its own properties: kind, article, size and the
// rest of the editor's values don't appear, and the only attribute is 23768.
TEST_F(LpFeed, EditorSetSendsItsComponents)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        // Row 0 is for the titles, so two components need three rows, and the rows have to exist
        // before they are filled. Each holds a GTIN, a quantity and a name.
        f->sgNabor->EditTable([](StringTable &t) {
            t.SetRowCount(3);
            t.SetRows(1, {"4600000000107", "2", "Носки"});
            t.SetRows(2, {"4600000000091", "1", "Носки"});
        });
        // The quantities go out as numbers and the names of the components not at all. The
        // category is chosen here but doesn't appear in the feed, though a kit with the same
        // category sends it.
        EXPECT_EQ(EditorFeed(f, Over(kEditor, {{"cbTovarGtin", "Набор"}, {"cbKategoriya", "Головные уборы"}}), 1),
                  QByteArray(R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"6101","brand":"Север",)"
                             R"("good_name":"Куртка","set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
                             R"({"quantity":1,"gtin":"4600000000091"}],)"
                             R"("good_attrs":[{"attr_id":23768,"attr_value":1}]}])"));
        // The same components are expected again without being entered anew, so a send must not
        // clear their table. With an id the set loses its GTIN, tnved and brand, and flag 0 makes
        // it a draft. The is_set key is gone as well.
        EXPECT_EQ(EditorFeed(f, Over(kEditor, {{"cbTovarGtin", "Набор"}, {"edGoodId", "5551"}}), 0),
                  QByteArray(R"([{"good_id":5551,"moderation":0,"good_name":"Куртка",)"
                             R"("set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
                             R"({"quantity":1,"gtin":"4600000000091"}],)"
                             R"("good_attrs":[{"attr_id":23768,"attr_value":1}]}])"));
    });
}

// The package goes by a shorter way than the cards: the feed is built from a plain structure, sent
// by the catalogue call and its answer turned into a message, with no form open.
TEST_F(LpFeed, PackageItem)
{
    StartOnFake();
    // Id and count are strings here but go into the feed as bare numbers. The package's GTIN has
    // 14 digits, like the one it contains, which is 4600000000107 with a zero in front.
    const nk::PackageLevel level{.goodId = "12345",
                                 .containedGtin = "04600000000107",
                                 .packageGtin = "24600000000107",
                                 .count = "6",
                                 .levelText = "Транспортная",
                                 .name = "Короб \"6Х\""};
    // Builds, sends and reads the answer in one go. The flag is passed twice, to the feed and to
    // the reading of the answer; the two must agree, because the message says whether the package
    // went to moderation.
    const nk::FeedAnswer answer = [&] {
        const WebReply r = NkSendFeed(nk::BuildPackageFeed(level, 1).feed);
        return nk::PackageFeedAnswer(r.status, r.text, 1, QString());
    }();
    EXPECT_EQ(answer.message, "Упаковка успешно создана и отправлена на модерацию. Присвоен feed_id feed-1");
    // Asserted so that the element below exists. It also shows that one package makes one request.
    ASSERT_EQ(Feeds().size(), 1);
    // Two levels are sent: the contained goods with multiplier 1 and the package with multiplier
    // 6, its count, and level "box" for "Транспортная". Both attributes carry the package's GTIN
    // beside their values: the first has the name, its quotes escaped, the second the GTIN inside.
    EXPECT_EQ(Feeds()[0],
              QByteArray(R"([{"good_id":12345,"moderation":1,"identified_by":[{"value":"04600000000107",)"
                         R"("type":"gtin","multiplier":1,"level":"trade-unit"},{"value":"24600000000107",)"
                         R"("type":"gtin","multiplier":6,"level":"box"}],"good_attrs":[{"attr_id":4424,)"
                         R"("attr_value":"Короб \"6Х\"","gtin":"24600000000107"},{"attr_id":13763,)"
                         R"("attr_value_type":"gtin","attr_value":"04600000000107","gtin":"24600000000107"}]}])"));
}

} // namespace

} // namespace lp_feeds

// One walk through the clothing form as its user goes: two cards typed and added, the first
// corrected to lose its GTIN, the table sent to moderation, which has the missing GTIN
// generated first, then the feed's status read after the wait.
namespace lp_walk {

using namespace CatalogueFake;

// Adds nothing to the shared fixture; it gives the walk a name of its own in the test's output.
class LpWalk : public CardFeedTest
{
};

// The steps depend on each other: the rows come from typing, the missing GTIN from the correction,
// the draft from the send. A failed ASSERT inside the lambda leaves only the lambda, so the checks
// after WithForm still run.
TEST_F(LpWalk, TypedCardsGoToModerationWithAGeneratedGtin)
{
    StartOnFake();
    QStringList feedGtins;
    WithForm([&](CardForm *f) {
        // Starts from a prepared row and fixes its GTIN and card kind, columns 14 and 15, so that
        // later steps know what to expect in them.
        QStringList card = PreparedCardRows().value(0);
        card[14] = QStringLiteral("4600000000107");
        card[15] = QStringLiteral("Единица товара");
        ASSERT_TRUE(TypeCardRow(f, card));
        // The second card is made from what the form still holds after the first: only the card
        // kind and the article are changed before it is added.
        auto *kind = qobject_cast<QComboBox *>(f->FieldByName(QStringLiteral("cbTovarGtin")));
        ASSERT_TRUE(ChooseEntry(kind, QStringLiteral("Техническая карточка")));
        TypeOver(f->FieldByName(QStringLiteral("edArtikul")), QStringLiteral("T-2"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        // Two cards and the row of titles. Asserted, because the steps below click into the first
        // card's row.
        ASSERT_EQ(f->sgNK->RowCount(), 3);

        // The first row loaded, its GTIN wiped and written back.
        const QModelIndex first = f->sgNK->model()->index(1, 1);
        // A real click at the middle of the cell, sent to the viewport because that is the widget
        // which receives a table's mouse events. It must load the row into the editor, which the
        // next check reads from the GTIN box.
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(first).center());
        EXPECT_EQ(qobject_cast<QComboBox *>(f->FieldByName(QStringLiteral("acGtinBox")))->currentText(),
                  QStringLiteral("4600000000107"));
        TypeOver(f->FieldByName(QStringLiteral("acGtinBox")), QString());
        // Writes the editor back into the row it was loaded from, so the card keeps its place and
        // loses its GTIN. Cells takes the column first and then the row, the other way round from
        // the model's index above.
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(14, 1), QString());

        // One click starts the whole chain: the count of missing GTINs, the question, the new
        // GTIN, the confirmation, the send and the status. The next two lines look at its traces
        // in the form, the feed's id and the GTIN written into the first row.
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        EXPECT_EQ(f->edFeed->text(), QStringLiteral("feed-1"));
        EXPECT_EQ(f->sgNK->Cells(14, 1), catalogue.Drafts().value(0));
    });
    // One draft for two rows without a GTIN in them: the technical card doesn't count as missing
    // one, which is also why the first question below speaks of 1.
    ASSERT_EQ(catalogue.Drafts().size(), 1);
    // The dialogs in the order the user sees them. The GTINs are settled before the question about
    // sending, so that a feed can't leave without them, and the status comes last.
    EXPECT_EQ(dialogs->Texts(),
              (QStringList{"Не для всех товаров в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих 1?",
                           "Вы действительно хотите отправить все карточки на модерацию?",
                           "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id feed-1",
                           "Статус фида: На модерации"}));
    // Parsed and not compared as text, because the exact form of a feed is the matter of the tests
    // above; here only the GTINs and the kinds of card count.
    const auto feed = nlohmann::json::parse(Feeds().value(0).toStdString());
    ASSERT_EQ(feed.size(), 2u);
    // Ties the three places together: the GTIN generated by the catalogue is the one in the table
    // and the one that was sent.
    EXPECT_EQ(feed[0]["gtin"], catalogue.Drafts().value(0).toStdString());
    EXPECT_EQ(feed[1]["is_tech_gtin"], 1);
    EXPECT_FALSE(feed[1].contains("gtin")) << "the technical card goes without one";
}

} // namespace lp_walk
