// The clothing-and-linen form's data: its word lists, category ids, heading rules and
// the product name its rule builds.
#include "catalogue/card_heading_rules.h"
#include "catalogue/card_name_rule.h"
#include "catalogue/groups/lp/lp_descriptor.h"
#include "catalogue/groups/lp/lp_lists.h"
#include "core/oksm_countries.h"

#include <QSet>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace nk;

namespace {

// The literals with Cyrillic in them are UTF-8 bytes, so they must be decoded as such before they
// can equal an entry of the lists; read as Latin-1, each letter would turn into two wrong ones.
// Control names are plain ASCII and go through fromLatin1 further down.
QString U(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Each list as many entries as it must have, with entries quoted in the lists' text at
// both ends and in between (letters as written: "ЁЛ" / "ЕЛ", "-", "/", brackets).
TEST(LpLists, CountsAndQuotedEntries)
{
    // A quoted text needs to be no more than the beginning of its entry, which is why a heading is
    // quoted by its four digits without its name. Indexes count from 0: the last of the 22
    // headings is quoted at 21, the last of the 234 clothing kinds at 233.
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The size is asserted before the entries are read, since at() must not be called past the
        // end of a list. A wrong size ends the whole test here, so the lists further down the
        // table aren't checked in that run.
        ASSERT_EQ(c.list.size(), c.count);
        for (const auto &[index, text] : c.entries)
            EXPECT_TRUE(c.list.at(index).startsWith(U(text))) << index << " " << c.list.at(index).toStdString();
    }
    // This entry closes the clothing and accessory kinds and makes the name rule take the kind
    // typed in ACcbVidMy instead. The linen kinds go without it.
    EXPECT_FALSE(lp::LinenKinds().contains(U("НЕТ В СПРАВОЧНИКЕ")));
}

// Exact names only: the other case and the empty name have no id.
TEST(LpLists, CategoryIds)
{
    // An unknown name gives an empty string, not a number. The last case shows that the lookup
    // doesn't trim either: with one blank at its end "Головные уборы" loses its id 30728.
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
    // Each case starts from the text of the heading box and follows it to what the form would
    // offer. "6214: Шали" gives heading 6214, four categories with the one at index 2 chosen, the
    // accessory kinds, five codes and the preset kind ШАЛЬ.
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
    const QString bedding = lp::LinenTypes().value(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const int heading = HeadingNumber(U(c.entry));
        EXPECT_EQ(heading, c.heading);
        const HeadingSetup *s = SetupOf(r, heading);
        // Heading 0 must have a setup too: the three entries without a number in front rely on it.
        // ASSERT stops the test before the pointer is used.
        ASSERT_NE(s, nullptr);
        // A heading that splits by subtype is asked for the first linen type, the others for an
        // empty one. That is why 6302 counts 14 codes here, the bedding ones, and not the 27 of
        // its three types together.
        const QString subtype = s->bySubtype ? bedding : QString();
        const QStringList kinds =
            s->kindsByCategory ? KindsOfCategory(r, s->categories.value(s->category)) : KindsOf(r, s->kindList);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(s->categories.size(), c.categories);
        EXPECT_EQ(s->category, c.category);
        EXPECT_EQ(s->gender, c.gender);
        EXPECT_EQ(CodesOf(r, heading, subtype).size(), c.codes);
        // The kind stays empty when no preset is for ACcbVid, which is what "" in the table
        // expects. The control names are compared as text, because comparing two const char
        // pointers would compare addresses.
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
        const QStringList codes = CodesOf(r, 6302, type);
        // The count is asserted because first() below needs a list that isn't empty.
        ASSERT_EQ(codes.size(), c.count);
        EXPECT_TRUE(codes.first().startsWith(U(c.first)));
        // The way back from a code to its type must agree with the way from the type to its codes,
        // or a card read by its code would land under another linen type.
        for (const QString &code : codes)
            EXPECT_EQ(lp::LinenTypeOfCode(code), type) << code.toStdString();
        const QList<FieldValue> preset = PresetOf(r, 6302, type);
        ASSERT_EQ(preset.size(), 1);
        EXPECT_EQ(preset.first().text, U(c.kind));
    }
}

namespace {

// The form's flags as it starts: "Брэнд", "Цвет", "Размер", "Артикул", "Пол".
const char *const kFormFlags = "cbBrand cbColor cbRazmer cbArt cbZPol";

// Builds a name as the form would, but without a form: flags is a list of ticked boxes parted by
// blanks, fields holds control and text pairs, and heading decides about the gender. The heading
// must be one that SetupOf knows, as its setup is used directly.
QString NameOf(const char *flags, const std::vector<std::pair<const char *, const char *>> &fields, int heading)
{
    const NameRule &rule = LpDescriptor().name;
    NameInputs in;
    // Skipping empty parts matters for the case without flags: splitting "" would otherwise give
    // one flag with an empty name.
    for (const QString &flag : U(flags).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        in.flags.insert(flag);
    for (const auto &[field, text] : fields)
        in.texts.insert(U(field), U(text));
    const HeadingSetup *setup = SetupOf(LpDescriptor().headings, heading);
    in.withoutGender = setup->nameWithoutGender;
    // The gender box holds the genders, or the ages for linen.
    const QStringList genders = setup->gender ? lp::Genders() : lp::Ages();
    // The rule gets the gender as an index in its list besides its text. A text the list doesn't
    // have, or no cbPol at all, gives -1.
    in.entries.insert(QStringLiteral("cbPol"), genders.indexOf(in.texts.value(QStringLiteral("cbPol"))));
    return BuildName(rule, in);
}

} // namespace

TEST(LpName, PiecesByTheFlags)
{
    const char *const all = "cbBrand cbColor cbRazmer cbArt cbZPol cbRost cbMaterial cbCountry";
    const char *const russia = "643: РОССИЯ (RU|RUS)";
    // The expected names show which texts are trimmed. The kind and the brand lose their outer
    // blanks, while the size "XL " and the article " M-1" keep theirs, hence "размер XL , рост"
    // and the two blanks before M-1.
    const struct {
        const char *name;
        const char *flags;
        std::vector<std::pair<const char *, const char *>> fields;
        int heading;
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
    // A case without a kind expects an empty name even with flags set and other fields filled: the
    // rest of the pieces never stand alone.
    for (const auto &c : cases)
        EXPECT_EQ(NameOf(c.flags, c.fields, c.heading), U(c.expected)) << c.name;
}

// The country of the list with a bracketed name keeps the brackets of its name.
TEST(LpName, CountryWithABracketedName)
{
    QString cocos;
    for (const QString &item : OksmCountryItems())
        if (item.startsWith(QLatin1String("166: ")))
            cocos = item;
    ASSERT_FALSE(cocos.isEmpty());
    // Entries look like "643: РОССИЯ (RU|RUS)", so the rule has to drop the code in front and the
    // codes in brackets at the end, but not brackets inside the name. The bytes of toUtf8() live
    // until the end of this statement, long enough for the call.
    EXPECT_EQ(NameOf("cbCountry", {{"ACcbVid", "ПАЛЬТО"}, {"ACcbCountry", cocos.toUtf8().constData()}}, 6101),
              U("Пальто, Кокосовые (килинг) острова"));
}

// Every control the heading, card-kind and name data name is a field of the form (a flag:
// a box of its settings), so no rule reaches into nothing.
TEST(LpHeadings, DataNamesTheFormsControls)
{
    const CardDescriptor &d = LpDescriptor();
    // Two sets, because the data names two sorts of control: fields hold the card's values, flags
    // are the boxes of the settings that switch pieces of the name on.
    QSet<QString> fields, flags;
    for (const EditorField &f : d.fields)
        fields.insert(QString::fromLatin1(f.control));
    for (const SettingKey &k : d.settings)
        flags.insert(QString::fromLatin1(k.control));
    // Names are gathered here from all the rules first and looked up in one loop below, so a
    // single run reports every wrong one.
    QStringList named;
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
    for (const char *control :
         {r.subtypeField, r.subtypePanel, r.genderField, r.ageOnlyPanel, r.textileField, d.cardKindRules.frame})
        name(control);
    named << r.layoutShown << r.layoutHidden << d.cardKindRules.gtinButtons;
    for (const CardKindLayout &k : d.cardKindRules.kinds)
        named << k.hidden;
    for (const NamePiece &p : d.name.pieces) {
        name(p.field);
        // An empty string means that the piece has no second field, so its first character is
        // tested; an empty name would fail the lookup below. The flag is handled the same way.
        if (*p.field2)
            name(p.field2);
        if (*p.flag)
            EXPECT_TRUE(flags.contains(QString::fromLatin1(p.flag))) << p.flag;
    }
    for (const QString &control : named)
        EXPECT_TRUE(fields.contains(control)) << control.toStdString();
    // Each card kind needs a layout of its own, so a kind added to one of these lists has to be
    // added to the other.
    EXPECT_EQ(d.cardKindRules.kinds.size(), d.cardKinds.size());
    // 21 headings with presets, the linen one by its three types.
    EXPECT_EQ(r.presets.size(), 21 + 3);
}
