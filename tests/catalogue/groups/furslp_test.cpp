// The natural-fur form's data without a window: its lists, the fur kind a code presets, its
// names, its feeds byte for byte, its check up to the code, its sets, its GTIN base line, its
// fill of the main code table, and the decisions where the older description of the form
// differs from the newer one.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/furslp/core/furslp_checks.h"
#include "catalogue/groups/furslp/core/furslp_descriptor.h"
#include "catalogue/groups/furslp/core/furslp_lists.h"
#include "catalogue/groups/group_sample_rows.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"
#include "support/test_text.h"

#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace furslp_data {

namespace {

// The name has to match to the letter. CategoryId gives "234510" for this exact text and an empty
// id once a blank is added at the end or the first letter is in lower case, and a card without an
// id goes out without "categories".
const QString kFurslpCategoryName = QStringLiteral("Одежда и принадлежности из натурального меха");

// The depth of a tree node is the number of tabs it starts with, so "\t4303109010: ..." is at
// level 1 and the group's own line at level 0. The size test comes first in the loop, which keeps
// at() within bounds for an empty node or one made of tabs alone.
int FurslpTreeLevel(const QString &node)
{
    int level = 0;
    while (level < node.size() && node.at(level) == QLatin1Char('\t'))
        ++level;
    return level;
}

// Gathers the descriptor's setting keys as QStrings, in their order, so that a test can ask
// whether a key is there without going through the structures itself.
QStringList FurslpSettingKeys()
{
    QStringList keys;
    for (const nk::CardSettingKey &k : FurslpDescriptor().settings)
        keys << QString::fromLatin1(k.key);
    return keys;
}

// Finds a setting by the text of its key, since comparing the two char pointers would not do. The
// result points into the descriptor's own settings, so it relies on FurslpDescriptor() returning
// an object that outlives the call. A missing key gives nullptr, which is why the tests assert the
// pointer before they read a member.
const nk::CardSettingKey *FurslpSetting(const char *key)
{
    for (const nk::CardSettingKey &k : FurslpDescriptor().settings)
        if (qstrcmp(k.key, key) == 0)
            return &k;
    return nullptr;
}

} // namespace

// --- Lists ------------------------------------------------------------------------------

TEST(FurslpLists, CountsFirstAndLast)
{
    // The size is held together with both ends, so an entry added, lost or moved to an edge shows
    // up here. The ages open with an empty entry, which counts as one of the nine.
    const struct {
        const char *name;
        QStringList list;
        int size;
        const char *first;
        const char *last;
    } cases[] = {
        {"fur kinds", furslp::FurKinds(), 64, "АНТИЛОПА", "ЯК"},
        {"garment kinds", furslp::GarmentKinds(), 13, "БЕКЕША", "ШУБКА"},
        {"size types", furslp::SizeTypes(), 53, "РОССИЯ", "ДЛИНА-ШИРИНА"},
        {"colours", furslp::Colours(), 77, "АНТРАЦИТОВЫЙ", "ШОКОЛАДНЫЙ"},
        {"genders", furslp::Genders(), 4, "ЖЕНСКИЙ", "УНИВЕРСАЛЬНЫЙ (УНИСЕКС)"},
        {"ages", furslp::ConsumerAges(), 9, "", "НЕ ОПРЕДЕЛЕНО"},
        {"codes", furslp::TnvedCodes(), 7, "4303109010: Предметы одежды из норки",
         "4303109080: Предметы одежды из натурального меха"},
        {"groups", furslp::Headings(), 1,
         "4303: Предметы одежды, принадлежности к одежде и прочие изделия из натурального меха",
         "4303: Предметы одежды, принадлежности к одежде и прочие изделия из натурального меха"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This has to be an ASSERT: first() and last() below may not be called on an empty list.
        // The first wrong size therefore ends the whole test, and the lists after it are not
        // looked at.
        ASSERT_EQ(c.list.size(), c.size);
        EXPECT_EQ(c.list.first(), U(c.first));
        EXPECT_EQ(c.list.last(), U(c.last));
        // The set folds equal entries together, so a repeated entry makes it smaller than the
        // list, for example 63 instead of 64 fur kinds.
        EXPECT_EQ(QSet<QString>(c.list.cbegin(), c.list.cend()).size(), c.size) << "each entry once";
    }
    // Kinds whose names hold commas are one entry each.
    EXPECT_TRUE(furslp::FurKinds().contains(U("КАРАКУЛЬ, КАРАКУЛЬЧА, ЯГНЕНОК (ЛЮБЫХ ПОРОД), СВАКАРА")));
    EXPECT_TRUE(furslp::FurKinds().contains(U("ОЦЕЛОТ, ЛИППИ")));
    // "---" is an ordinary size type; the five the clothing list lacks stand where they belong.
    const QStringList sizes = furslp::SizeTypes();
    // Index 12 is the thirteenth entry.
    EXPECT_EQ(sizes.at(12), U("---"));
    // indexOf compares whole entries and gives -1 for a missing one. If both names were gone the
    // comparison would be -1 against 0, and if just the left neighbour were gone the new entry
    // would have to stand at 0, where "РОССИЯ" is already pinned, so a lost entry can't slip
    // through.
    EXPECT_EQ(sizes.indexOf(U("ОГ-ОБХВАТ ПОД ГРУДЬЮ-ОБ")), sizes.indexOf(U("ОГ-ОБХВАТ ПОД ГРУДЬЮ")) + 1);
    EXPECT_EQ(sizes.indexOf(U("РОСТ-ОБ-ДЛИНА СТОПЫ")), sizes.indexOf(U("РОСТ-ОБ")) + 1);
    EXPECT_EQ(sizes.indexOf(U("РОСТ-ОГ-ДЛИНА СТОПЫ")), sizes.indexOf(U("РОСТ-ОГ")) + 1);
    EXPECT_EQ(sizes.indexOf(U("РОСТ-ОГ-ОБХВАТ ПОД ГРУДЬЮ-ОБ")), sizes.indexOf(U("РОСТ-ОГ-ОБ")) + 1);
    // Two places after "РОСТ-ОГ-ОБ", because the place right after it belongs to the entry checked
    // in the line above.
    EXPECT_EQ(sizes.indexOf(U("РОСТ-ОГ-ОБХВАТ ПОД ГРУДЬЮ-ОТ-ОБ")), sizes.indexOf(U("РОСТ-ОГ-ОБ")) + 2);
}

// The reference's tree: the group, then its seven codes one level down.
TEST(FurslpLists, TreeOfEightNodes)
{
    const QStringList tree = FurslpDescriptor().services.tnvedTree();
    // One group and seven codes make eight nodes. The size is asserted before the loop, which
    // reads the code at i - 1 for each node and so needs the two lists to keep step.
    ASSERT_EQ(tree.size(), 8);
    EXPECT_EQ(tree.first(), furslp::Headings().first());
    EXPECT_EQ(FurslpTreeLevel(tree.first()), 0);
    for (int i = 1; i < tree.size(); ++i) {
        EXPECT_EQ(FurslpTreeLevel(tree.at(i)), 1) << i;
        // mid(1) takes off the single tab that the line above has just confirmed. Node 1 must then
        // equal code 0, node 7 code 6, text and all.
        EXPECT_EQ(tree.at(i).mid(1), furslp::TnvedCodes().at(i - 1));
    }
}

// The fur kind a code presets; a code the list doesn't name, a short one and none give "АНТИЛОПА".
TEST(FurslpLists, FurKindOfTheCode)
{
    // The bare ten digits and the full list entry must give the same kind, since a caller may hold
    // either. 4303109080 is in the code list and yields "АНТИЛОПА" like the unknown codes do, so
    // that result alone doesn't tell a known code from an unknown one.
    const struct {
        const char *code;
        const char *kind;
    } cases[] = {
        {"4303109010", "НОРКА"},
        {"4303109010: Предметы одежды из норки", "НОРКА"},
        {"4303109020", "НУТРИЯ"},
        {"4303109030", "ПЕСЕЦ"},
        {"4303109040", "КРОЛИК (В ТОМ ЧИСЛЕ РЕКС-РЕББИТ, ОРИЛАГ И ПРОЧИЕ)"},
        {"4303109050", "ЕНОТ (ЕНОТ ПОЛОСКУН)"},
        {"4303109060", "ОВЧИНА (ЛЮБЫХ ПОРОД)"},
        {"4303109080", "АНТИЛОПА"},
        {"4303109090", "АНТИЛОПА"},
        {"430310901", "АНТИЛОПА"},
        {"", "АНТИЛОПА"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(furslp::FurKindOfCode(U(c.code)), U(c.kind)) << c.code;
    // Every preset is one of the 64 kinds.
    for (const QString &code : furslp::TnvedCodes())
        EXPECT_TRUE(furslp::FurKinds().contains(furslp::FurKindOfCode(code))) << code.toStdString();
}

// What choosing a code writes: its fur kind and the coat, a code the list doesn't name "АНТИЛОПА".
TEST(FurslpLists, CodePresets)
{
    const struct {
        const char *code;
        const char *fur;
    } cases[] = {
        {"4303109010: Предметы одежды из норки", "НОРКА"},
        {"4303109060", "ОВЧИНА (ЛЮБЫХ ПОРОД)"},
        {"4303109080", "АНТИЛОПА"},
        {"4303109099", "АНТИЛОПА"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // The code is passed as the list shows it, with its description in three spellings out of
        // four tries being optional: "4303109060" alone has to preset the same way as a full entry
        // would.
        const QList<nk::FieldValue> values = nk::CodePresetValues(FurslpDescriptor().codePresets, U(c.code));
        // Keyed by control, so the order in which the presets are written doesn't matter here. Two
        // values for one control would fold into one entry, the later one winning.
        QHash<QString, QString> written;
        for (const nk::FieldValue &v : values)
            written.insert(QString::fromLatin1(v.control), v.text);
        EXPECT_EQ(written.value(U("ACcbVid")), U(c.fur));
        EXPECT_EQ(written.value(U("cbVidTovar")), U("ШУБА"));
        // Exactly two controls are written. A preset that began to touch a third field would
        // overwrite what the user had entered there, and it fails here.
        EXPECT_EQ(written.size(), 2);
    }
}

// The name is looked up by its exact text: a trailing blank, a lower-case first letter, a part of
// the name and an empty name each give an empty id and not a near match.
TEST(FurslpLists, CategoryId)
{
    const struct {
        const char *name;
        const char *id;
    } cases[] = {
        {"Одежда и принадлежности из натурального меха", "234510"},
        {"Одежда и принадлежности из натурального меха ", ""},
        {"одежда и принадлежности из натурального меха", ""},
        {"Одежда", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(furslp::CategoryId(U(c.name)), U(c.id)) << c.name;
}

// Pins the descriptor's fixed values: the names it goes by, the column positions the table tests
// rely on, the ids used in set cards and the settings with their defaults. The column numbers
// appear as bare indices throughout these tests, so moving a column means changing them together.
TEST(FurslpLists, Identity)
{
    const nk::CardDescriptor &d = FurslpDescriptor();
    EXPECT_EQ(d.caption, U("НАТУРАЛЬНЫЙ МЕХ"));
    EXPECT_EQ(d.productGroup, U("furslp"));
    EXPECT_EQ(d.fileTag, U("furslp"));
    EXPECT_EQ(d.formClass, U("TNC_furslp_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tfurslp_OpisanieFRM"));
    EXPECT_EQ(d.cardKinds, QStringList({U("Единица товара"), U("Набор")}));
    // Columns run from 0 to 30. The size is asserted first because the title checks below index
    // straight into the list, up to 30.
    ASSERT_EQ(d.columns.size(), 31);
    const struct {
        int col;
        const char *title;
    } titles[] = {{0, "Код ТНВЭД"},
                  {5, "Вид изделия"},
                  {11, "ТН ВЭД 10"},
                  {12, "Вид меха"},
                  {13, "Крашеный?"},
                  {14, "ГТИН"},
                  {15, "Признак"},
                  {19, "Прикреплять РД к кодам"},
                  {27, "Наименование поставщика"},
                  {29, "Id в каталоге"}};
    for (const auto &t : titles)
        EXPECT_EQ(d.columns.at(t.col).title, U(t.title)) << t.col;
    EXPECT_EQ(d.columns.at(30).title.trimmed(), QString()) << "the status column has no title";
    // These two numbers belong together: a set card carries attribute 23768 with the value 49, as
    // the set feeds further down show.
    EXPECT_EQ(d.setGroupAttrId, 23768);
    EXPECT_EQ(d.catalogueGroupId, 49);
    EXPECT_EQ(d.categoryId(kFurslpCategoryName), U("234510"));
    for (const char *key : {"PolNK", "BrandNK", "ColorNK", "SizeNK", "ArtikulNK", "MaterialNK", "CountryNK", "MexNK",
                            "dateStartGS", "dateStopGS", "CountNK", "apikeyGS", "techgtin"})
        EXPECT_TRUE(FurslpSettingKeys().contains(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(FurslpSettingKeys().contains(U("RostNK"))) << "the fur box stands where the height's was";
    // The fur box: clear while the key is missing, ticked by the standard settings.
    ASSERT_NE(FurslpSetting("MexNK"), nullptr);
    EXPECT_EQ(FurslpSetting("MexNK")->defaultValue, U("0"));
    EXPECT_EQ(FurslpSetting("MexNK")->standardValue, U("1"));
    EXPECT_EQ(FurslpSetting("MexNK")->label, U("Мех"));
    // The end date is read, never written.
    ASSERT_NE(FurslpSetting("dateStopGS"), nullptr);
    EXPECT_FALSE(FurslpSetting("dateStopGS")->stored);
}

// --- Names ------------------------------------------------------------------------------

namespace {

// One expected product name. The texts replace or add to the defaults in FurslpName, gender is the
// entry number in the gender list and not its text, and flags holds the boxes that are ticked: a
// box that isn't named is clear.
struct FurslpNameCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> texts;
    int gender;
    QSet<QString> flags;
    const char *expected;
};

QSet<QString> FurslpStandardFlags()
{
    // What the boxes hold while the keys are missing: the fur, the composition and the country clear.
    return {U("cbZPol"), U("cbBrand"), U("cbColor"), U("cbRazmer"), U("cbArt")};
}

// Starts from a filled form and lays the case's own texts over it, so a case names just what it is
// about. insert replaces the value already there, which means that a text of "" empties a field
// but doesn't remove it.
QString FurslpName(const FurslpNameCase &c)
{
    nk::NameInputs in;
    in.texts = {{U("cbVidTovar"), U("ПОЛУШУБОК")},
                {U("ACcbBrand"), U("Без товарного знака")},
                {U("ACcbVid"), U("НОРКА")},
                {U("ACcbColor"), U("ЧЕРНЫЙ")},
                {U("cbArtikul"), U("Артикул")},
                {U("mmSostav"), U("Натуральный мех")},
                {U("ACcbCountry"), U("643: РОССИЯ (RU|RUS)")}};
    for (const auto &[field, text] : c.texts)
        in.texts.insert(U(field), U(text));
    // The gender goes in by its number: in the cases below 0 gives the feminine label, 1 the
    // masculine, 2 adds no word and 3 gives "унисекс".
    in.entries.insert(U("cbPol"), c.gender);
    in.flags = c.flags;
    return nk::BuildName(FurslpDescriptor().name, in);
}

} // namespace

// The gender word follows the grammar of the garment's name, not the wearer: "ТУЛУП" with gender 0
// gives "Тулуп женский", while "ДУБЛЕНКА" with gender 1 gives "Дубленка мужская". The garment is
// the base of the name, so without one the result is empty although colour and the other boxes are
// ticked.
TEST(FurslpName, GarmentGrammarAndPieces)
{
    const QSet<QString> standard = FurslpStandardFlags();
    // In the first case the brand box is ticked, yet "Без товарного знака" adds nothing, the same
    // as "нет" in any case of letters. The brand follows the gender after a blank, the later
    // pieces after a comma and a blank. The country loses its codes on the way: "643: РОССИЯ
    // (RU|RUS)" becomes "Россия".
    const FurslpNameCase cases[] = {
        {"the defaults, size 48, article A1",
         {{"ACcbSize", "48"}, {"edArtikul", "A1"}},
         0,
         standard,
         "Полушубок женский, цвет черный, размер 48, артикул A1"},
        {"a sheepskin coat for men", {{"cbVidTovar", "ДУБЛЕНКА"}}, 1, {U("cbZPol")}, "Дубленка мужская"},
        {"a jacket for both", {{"cbVidTovar", "ЖАКЕТ"}}, 3, {U("cbZPol")}, "Жакет унисекс"},
        {"a sheepskin for women", {{"cbVidTovar", "ТУЛУП"}}, 0, {U("cbZPol")}, "Тулуп женский"},
        {"a coat without a gender said", {{"cbVidTovar", "ШУБА"}}, 2, {U("cbZPol")}, "Шуба"},
        {"a brand \"нет\" in any case adds nothing",
         {{"cbVidTovar", "ШУБА"}, {"ACcbBrand", "НеТ"}},
         0,
         {U("cbZPol"), U("cbBrand")},
         "Шуба женская"},
        {"a brand",
         {{"cbVidTovar", "ШУБА"}, {"ACcbBrand", "Север"}},
         0,
         {U("cbZPol"), U("cbBrand")},
         "Шуба женская Север"},
        {"the fur after the brand, in lower case",
         {{"cbVidTovar", "ШУБА"}, {"ACcbBrand", "Север"}, {"ACcbVid", "ОВЧИНА (ЛЮБЫХ ПОРОД)"}},
         0,
         {U("cbZPol"), U("cbBrand"), U("cbMex"), U("cbColor")},
         "Шуба женская Север, овчина (любых пород), цвет черный"},
        {"composition and country",
         {{"cbVidTovar", "ЖИЛЕТ"}},
         1,
         {U("cbZPol"), U("cbMaterial"), U("cbCountry")},
         "Жилет мужской, состав: натуральный мех, Россия"},
        {"no garment, no name", {{"cbVidTovar", ""}}, 0, standard, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FurslpName(c), U(c.expected));
    }
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

using FurslpValues = std::vector<std::pair<const char *, const char *>>;

// A complete unit card, control by control, and the base for both the editor feeds and the checks.
// It has to pass the check as it stands, for the check cases each spoil one or two fields of it.
// Tick boxes are held as "0" and "1". Its name and brand are repeated in FURSLP_UNIT_HEAD, so a
// change here needs one there.
const FurslpValues kFurslpUnitCard{
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "4303: Предметы одежды, принадлежности к одежде и прочие изделия из натурального меха"},
    {"edTNVED", "4303109010: Предметы одежды из норки"},
    {"cbKategoriya", "Одежда и принадлежности из натурального меха"},
    {"cbVidTovar", "ПОЛУШУБОК"},
    {"ACcbVid", "НОРКА"},
    {"cbOkras", "0"},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A1"},
    {"ACcbColor", "ЧЕРНЫЙ"},
    {"cbPol", "ЖЕНСКИЙ"},
    {"mmSostav", "Натуральный мех"},
    {"acCbSizeType", "РОССИЯ"},
    {"ACcbSize", "48"},
    {"ACcbBrand", "Север"},
    {"mmNK", "Полушубок женский Север, цвет черный, размер 48, артикул A1"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"cbNotMandat", "0"},
    {"cbNoSert", "0"},
    {"cbAutoRD", "1"},
};

// Builds the feed of the unit card with the case's own fields laid over it. A refusal comes back
// as text beginning with "refused: ", which no expected feed equals, so the failed comparison
// prints the reason.
std::string FurslpEditorFeed(const FurslpValues &own, const QList<nk::SetComponent> &set = {}, int moderation = 1)
{
    QHash<QString, QString> values;
    // The order of the two lists matters: insert replaces, so the case's own value must come
    // second to win over the base card.
    for (const FurslpValues &v : {kFurslpUnitCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    const nk::EditorFeed feed = nk::BuildEditorFeed(FurslpDescriptor(), values, set, moderation);
    // dump() without arguments writes no blanks between the parts, and the comparison is by bytes.
    // The expected keys are not in alphabetical order, so the feed has to keep the order in which
    // they were added.
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// Opens the array and the card and ends after a comma, so it is no valid JSON by itself. The
// pieces are joined by the compiler as neighbouring string literals and must end with FURSLP_LAST,
// or with a case's own ending.
#define FURSLP_UNIT_HEAD                                                                                               \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"4303109010","brand":"Север","categories":[234510],)"      \
    R"("good_name":"Полушубок женский Север, цвет черный, размер 48, артикул A1",)"
// The argument has to be a string literal, since it is joined to its neighbours before the program
// runs. These eight attributes come in the editor's order, which differs from the table's order in
// FURSLP_ROW_ATTRS.
#define FURSLP_UNIT_ATTRS(dyed)                                                                                                           \
    R"("good_attrs":[{"attr_id":12,"attr_value":"ПОЛУШУБОК"},)"                                                                  \
    R"({"attr_id":13914,"attr_value":"A1","attr_value_type":"Артикул"},{"attr_id":15663,"attr_value":")" dyed                             \
    R"("},{"attr_id":36,"attr_value":"ЧЕРНЫЙ"},{"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},)"                                   \
    R"({"attr_id":2483,"attr_value":"Натуральный мех"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)" \
    R"({"attr_id":13933,"attr_value":"4303109010"},)"
// Kept apart from the other attributes so that the case of a country without codes can leave it
// out. "RU" comes from the bracket in "643: РОССИЯ (RU|RUS)".
#define FURSLP_RU R"({"attr_id":2630,"attr_value":"RU"},)"
// The fur kind is the last attribute, so this piece also closes the attribute list, the card and
// the array.
#define FURSLP_LAST R"({"attr_id":15659,"attr_value":"НОРКА"}]}])"

// One card from the editor: the dyed flag always, the fur kind last, one case per rule.
TEST(FurslpFeed, EditorCards)
{
    // Dates are read day first: "01.02.2025" goes out as 2025-02-01, joined to the permit's number
    // by ":::". The refusal letter is trimmed while the fur kind is not. With a letter the permits
    // are left out, but a letter of blanks counts as none and the permits go. A card with an id
    // sends it as a number, 777, and drops gtin, tnved, brand and categories, keeping its name and
    // attributes.
    const struct {
        const char *name;
        FurslpValues own;
        std::string feed;
    } cases[] = {
        {"a unit: 15663 НЕТ while the fur is not dyed, 15659 last",
         {},
         FURSLP_UNIT_HEAD FURSLP_UNIT_ATTRS("НЕТ") FURSLP_RU FURSLP_LAST},
        {"dyed fur: 15663 ДА", {{"cbOkras", "1"}}, FURSLP_UNIT_HEAD FURSLP_UNIT_ATTRS("ДА") FURSLP_RU FURSLP_LAST},
        {"a country typed without its codes is left out",
         {{"ACcbCountry", "РОССИЯ"}},
         FURSLP_UNIT_HEAD FURSLP_UNIT_ATTRS("НЕТ") FURSLP_LAST},
        {"the fur kind as typed, untrimmed",
         {{"ACcbVid", " НОРКА "}},
         FURSLP_UNIT_HEAD FURSLP_UNIT_ATTRS("НЕТ") FURSLP_RU R"({"attr_id":15659,"attr_value":" НОРКА "}]}])"},
        {"the refusal letter stands for the permits, which stay filled",
         {{"cbNoSert", "1"},
          {"edOtkP", " Письмо № 5 "},
          {"edDS", "ЕАЭС N RU"},
          {"tDS", "01.02.2025"},
          {"edSS", "РОСС"},
          {"tSS", "03.04.2025"}},
         FURSLP_UNIT_HEAD FURSLP_UNIT_ATTRS("НЕТ") FURSLP_RU
         R"({"attr_id":23300,"attr_value":"Письмо № 5","attr_value_type":"ДА"},)" FURSLP_LAST},
        {"the box ticked without a letter sends the permits",
         {{"cbNoSert", "1"}, {"edOtkP", " "}, {"edDS", "ЕАЭС N RU"}, {"tDS", "01.02.2025"}},
         FURSLP_UNIT_HEAD FURSLP_UNIT_ATTRS("НЕТ") FURSLP_RU
         R"({"attr_id":23557,"attr_value":"ЕАЭС N RU:::2025-02-01"},)" FURSLP_LAST},
        {"the permits with their dates and the participants",
         {{"edDS", "ЕАЭС N RU"},
          {"tDS", "01.02.2025"},
          {"edSS", "РОСС RU"},
          {"tSS", "03.04.2025"},
          {"edProduser", "ООО Мех"},
          {"edImporter", "ООО Импорт"},
          {"edKodProd", "K-7"},
          {"edNameProd", "Шуба поставщика"},
          {"cbAge", "ВЗРОСЛЫЙ"}},
         FURSLP_UNIT_HEAD FURSLP_UNIT_ATTRS("НЕТ") FURSLP_RU
         R"({"attr_id":23557,"attr_value":"ЕАЭС N RU:::2025-02-01"},{"attr_id":23561,"attr_value":"РОСС RU:::2025-04-03"},)"
         R"({"attr_id":2503,"attr_value":"ООО Мех"},{"attr_id":2482,"attr_value":"ООО Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-7"},{"attr_id":2480,"attr_value":"Шуба поставщика"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},)" FURSLP_LAST},
        {"an existing card goes by its id",
         {{"edGoodId", "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Полушубок женский Север, цвет черный, размер 48, артикул A1",)" FURSLP_UNIT_ATTRS(
             "НЕТ") FURSLP_RU FURSLP_LAST},
        {"another category sends none",
         {{"cbKategoriya", "Одежда"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"4303109010","brand":"Север",)"
         R"("good_name":"Полушубок женский Север, цвет черный, размер 48, артикул A1",)" FURSLP_UNIT_ATTRS("НЕТ")
             FURSLP_RU FURSLP_LAST},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FurslpEditorFeed(c.own), c.feed);
    }
}

// A set from the editor: the complete components listed, 23768 = 49; without any, the set is
// described by its composition and unit count instead. Never a category.
TEST(FurslpFeed, EditorSets)
{
    // These fields are laid over the unit card, so the fur, colour, size and category of a unit
    // are still filled in. The expected feeds hold none of them, which shows that the set kind
    // decides what is sent and not which fields are empty.
    const FurslpValues set{{"cbTovarGtin", "Набор"},
                           {"acGtinBox", "4600000000114"},
                           {"mmNK", "Набор шуб"},
                           {"mmSostavNabor", " Шуба (2 шт.) "},
                           {"edKolNabor", "3"}};
    // A std::string and not a macro, because the cases below join it with + at run time. The set's
    // mark comes first, before the GTIN.
    const std::string head =
        R"([{"is_set":1,"gtin":"4600000000114","moderation":1,"tnved":"4303109010","brand":"Север","good_name":"Набор шуб",)";
    // Quantities in "set_gtins" are numbers, while the unit count in 23821 stays text. The last
    // case needs the raw-string delimiter x: the composition ends in ")" and its closing quote
    // follows at once, which would end a plain raw string too early.
    const struct {
        const char *name;
        QList<nk::SetComponent> components;
        std::string feed;
    } cases[] = {
        {"two complete components, no composition or count",
         {{QStringLiteral("4600000001000"), QStringLiteral("2")},
          {QStringLiteral("4600000001017"), QStringLiteral("1")}},
         head
             + R"("set_gtins":[{"quantity":2,"gtin":"4600000001000"},{"quantity":1,"gtin":"4600000001017"}],)"
               R"("good_attrs":[{"attr_id":23768,"attr_value":49}]}])"},
        {"a component without a count is no component",
         {{QStringLiteral("4600000001000"), QStringLiteral("2")}, {QStringLiteral("4600000001017"), QString()}},
         head
             + R"("set_gtins":[{"quantity":2,"gtin":"4600000001000"}],)"
               R"("good_attrs":[{"attr_id":23768,"attr_value":49}]}])"},
        {"no complete component: the composition and the count",
         {{QStringLiteral("4600000001000"), QString()}},
         head
             + R"x("good_attrs":[{"attr_id":23768,"attr_value":49},{"attr_id":16271,"attr_value":"Шуба (2 шт.)"},)x"
               R"({"attr_id":23821,"attr_value":"3"}]}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FurslpEditorFeed(set, c.components), c.feed);
    }
}

// Characters special to JSON, tabs, line breaks and characters outside the code page reach the
// catalogue as typed: the name, the brand, the article, the composition and the set's composition.
TEST(FurslpFeed, OwnWordsParseBack)
{
    // Each text has its trouble inside and no blanks at its ends, so trimming leaves it as it is
    // and the comparison covers the whole text, the inner tab and line break included.
    const char *texts[] = {"Шуба \"Север\"", "C:\\back\\slash", "tab\there", "two\r\nlines", "emoji 😀 ü €"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const FurslpValues own{{"mmNK", text}, {"ACcbBrand", text}, {"mmSostav", text}, {"edArtikul", text}};
        // The feed is parsed again instead of compared as text, so the escaping may take whichever
        // form JSON allows as long as the same words come out.
        const nlohmann::json item = nlohmann::json::parse(FurslpEditorFeed(own)).at(0);
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), trimmed);
        EXPECT_EQ(item.at("brand"), trimmed);
        // Position 1 is the article: the editor sends 12 first, then 13914, 15663, 36, 14013, and
        // 2483 at position 5.
        EXPECT_EQ(item.at("good_attrs").at(1).at("attr_value"), trimmed);
        // The id is checked before the value so that a change in the attribute order is seen as
        // such and not as a damaged composition.
        EXPECT_EQ(item.at("good_attrs").at(5).at("attr_id"), 2483);
        EXPECT_EQ(item.at("good_attrs").at(5).at("attr_value"), trimmed);
        // No components are passed, so the set goes with its composition: 23768 stands at position
        // 0 and 16271 at position 1.
        const FurslpValues set{{"cbTovarGtin", "Набор"}, {"mmNK", text}, {"mmSostavNabor", text}};
        const nlohmann::json setItem = nlohmann::json::parse(FurslpEditorFeed(set)).at(0);
        EXPECT_EQ(setItem.at("good_attrs").at(1).at("attr_id"), 16271);
        EXPECT_EQ(setItem.at("good_attrs").at(1).at("attr_value"), trimmed);
    }
}

namespace {

using FurslpCells = std::vector<std::pair<int, const char *>>;

// The base row comes from the shared sample rows. A change to that sample changes what the table
// feeds, the base line and their expected texts here rest on.
const FurslpCells &kFurslpUnitRow = kSampleFurRow;

// Makes a prepared table with the titles in row 0 and one row per entry from row 1 on. Each row is
// the sample row with the case's own cells written over it, so {8, ""} blanks column 8 and an
// empty entry leaves the sample as it is.
StringTable FurslpTable(const std::vector<FurslpCells> &rows)
{
    StringTable table;
    table.SetColCount(31);
    table.SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < FurslpDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, FurslpDescriptor().columns.at(c).title);
    // Entry r goes to row r + 1, below the titles. The sample must be written before the case's
    // own cells, otherwise it would undo them.
    for (int r = 0; r < int(rows.size()); ++r)
        for (const FurslpCells &cells : {kFurslpUnitRow, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    return table;
}

// Takes the table by reference and not by copy, because building the feed also writes into it: an
// empty size type comes back as "---", and TableRows looks at that cell afterwards.
std::string FurslpTableFeed(StringTable &table)
{
    const nk::TableFeed feed = nk::BuildTableFeed(FurslpDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// Unlike FURSLP_UNIT_HEAD this opens a card without the array, so the cases add "[" and "]"
// themselves. The name is without a brand here although the brand field is "Север": the table
// sends the name as its cell holds it.
#define FURSLP_ROW_HEAD                                                                                                \
    R"({"gtin":"4600000000107","moderation":1,"tnved":"4303109010","brand":"Север","categories":[234510],)"       \
    R"("good_name":"Полушубок женский, цвет черный, размер 48, артикул A1",)"
// The table's own order: the article comes first and the garment second. The size type is the
// argument because an empty cell changes it to "---". The country is part of this piece, so the
// case that leaves the country out has to spell the attributes in full.
#define FURSLP_ROW_ATTRS(sizeType)                                                                                     \
    R"("good_attrs":[{"attr_id":13914,"attr_value":"A1","attr_value_type":"Артикул"},)"                         \
    R"({"attr_id":12,"attr_value":"ПОЛУШУБОК"},{"attr_id":36,"attr_value":"ЧЕРНЫЙ"},)"                  \
    R"({"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":")" sizeType         \
    R"("},{"attr_id":2483,"attr_value":"Натуральный мех"},{"attr_id":15663,"attr_value":"НЕТ"},)"     \
    R"({"attr_id":2630,"attr_value":"RU"},)"
// A piece of its own because other attributes go around it: the refusal, the attachment and the
// permits before the code, the participants and the age after it.
#define FURSLP_ROW_CODE R"({"attr_id":13933,"attr_value":"4303109010"},)"
// Closes the attribute list and the card but not the array, so the caller's "]" must follow.
#define FURSLP_ROW_LAST R"({"attr_id":15659,"attr_value":"НОРКА"}]})"

// The table's rows, one case per rule: the article first, the fur kind last.
TEST(FurslpFeed, TableRows)
{
    // The country column takes the two-letter code, so "RUS" sends no 2630. With "ДА" in column 19
    // the attribute 23811 goes just before the permit, and the permit's date is turned round as in
    // the editor, "01.02.2025" to 2025-02-01. An id in column 29 replaces gtin, tnved, brand and
    // categories, and the attributes stay the same.
    const struct {
        const char *name;
        FurslpCells own;
        std::string feed;
    } cases[] = {
        {"a unit row", {}, "[" FURSLP_ROW_HEAD FURSLP_ROW_ATTRS("РОССИЯ") FURSLP_ROW_CODE FURSLP_ROW_LAST "]"},
        {"an empty size type goes as ---",
         {{8, ""}},
         "[" FURSLP_ROW_HEAD FURSLP_ROW_ATTRS("---") FURSLP_ROW_CODE FURSLP_ROW_LAST "]"},
        {"column 19 ДА attaches the permits to the codes",
         {{19, "ДА"}, {20, "ЕАЭС N RU"}, {21, "01.02.2025"}},
         "[" FURSLP_ROW_HEAD FURSLP_ROW_ATTRS(
             "РОССИЯ") R"({"attr_id":23811,"attr_value":"ДА"},{"attr_id":23557,"attr_value":"ЕАЭС N RU:::2025-02-01"},)" FURSLP_ROW_CODE
             FURSLP_ROW_LAST "]"},
        {"column 19 empty attaches nothing",
         {{19, ""}},
         "[" FURSLP_ROW_HEAD FURSLP_ROW_ATTRS("РОССИЯ") FURSLP_ROW_CODE FURSLP_ROW_LAST "]"},
        {"a dyed fur",
         {{13, "ДА"}},
         "[" FURSLP_ROW_HEAD R"("good_attrs":[{"attr_id":13914,"attr_value":"A1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"ПОЛУШУБОК"},{"attr_id":36,"attr_value":"ЧЕРНЫЙ"},)"
         R"({"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"Натуральный мех"},{"attr_id":15663,"attr_value":"ДА"},)"
         R"({"attr_id":2630,"attr_value":"RU"},)" FURSLP_ROW_CODE FURSLP_ROW_LAST "]"},
        {"the refusal and the optional columns",
         {{18, "Письмо 5"},
          {24, "ООО Мех"},
          {25, "ООО Импорт"},
          {26, "K-7"},
          {27, "Шуба поставщика"},
          {28, "ВЗРОСЛЫЙ"}},
         "[" FURSLP_ROW_HEAD FURSLP_ROW_ATTRS(
             "РОССИЯ") R"({"attr_id":23300,"attr_value":"Письмо 5","attr_value_type":"ДА"},)" FURSLP_ROW_CODE
                       R"({"attr_id":2503,"attr_value":"ООО Мех"},{"attr_id":2482,"attr_value":"ООО Импорт"},)"
                       R"({"attr_id":13797,"attr_value":"K-7"},{"attr_id":2480,"attr_value":"Шуба поставщика"},)"
                       R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},)" FURSLP_ROW_LAST "]"},
        {"a country of three letters is left out",
         {{16, "RUS"}},
         "[" FURSLP_ROW_HEAD R"("good_attrs":[{"attr_id":13914,"attr_value":"A1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"ПОЛУШУБОК"},{"attr_id":36,"attr_value":"ЧЕРНЫЙ"},)"
         R"({"attr_id":14013,"attr_value":"ЖЕНСКИЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"Натуральный мех"},{"attr_id":15663,"attr_value":"НЕТ"},)" FURSLP_ROW_CODE
             FURSLP_ROW_LAST "]"},
        {"an existing card goes by its id",
         {{29, "777"}},
         R"([{"good_id":777,"moderation":1,"good_name":"Полушубок женский, цвет черный, размер 48, артикул A1",)" FURSLP_ROW_ATTRS(
             "РОССИЯ") FURSLP_ROW_CODE FURSLP_ROW_LAST "]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each case, since building the feed changes the cells and would carry
        // one case's result into the next.
        StringTable table = FurslpTable({c.own});
        EXPECT_EQ(FurslpTableFeed(table), c.feed);
    }
    StringTable table = FurslpTable({{{8, ""}}});
    // The returned text is dropped on purpose: what counts is the cell that the call writes.
    FurslpTableFeed(table);
    EXPECT_EQ(table.Cells(8, 1), U("---")) << "the table shows what went";
}

// The table's own words reach the catalogue as they stand, trimmed.
TEST(FurslpFeed, TableWordsParseBack)
{
    // The last text has blanks at both ends, so this list also shows the trimming: " Мех; 50% "
    // must arrive as "Мех; 50%".
    const char *texts[] = {"Шуба \"Север\"", "C:\\back\\slash", "tab\there", "emoji 😀 ü €", " Мех; 50% "};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        // The four cells are the name, the brand, the article and the composition, in columns 1,
        // 2, 4 and 10.
        StringTable table = FurslpTable({{{1, text}, {2, text}, {4, text}, {10, text}}});
        const std::string fed = FurslpTableFeed(table);
        // rfind with position 0 looks at the start of the text alone, so a name that held the word
        // wouldn't count. A refusal isn't JSON and parse would throw on it, hence the stop here
        // with the reason printed.
        ASSERT_EQ(fed.rfind("refused", 0), std::string::npos) << fed;
        const nlohmann::json item = nlohmann::json::parse(fed).at(0);
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), trimmed);
        EXPECT_EQ(item.at("brand"), trimmed);
        // In the table's order the article is at position 0, and 2483 is at position 5 after
        // 13914, 12, 36, 14013 and 35.
        EXPECT_EQ(item.at("good_attrs").at(0).at("attr_value"), trimmed);
        EXPECT_EQ(item.at("good_attrs").at(5).at("attr_id"), 2483);
        EXPECT_EQ(item.at("good_attrs").at(5).at("attr_value"), trimmed);
    }
}

// --- The check --------------------------------------------------------------------------

namespace {

// Answers with the first problem of the unit card with the case's own fields laid over it. It runs
// two checks in a row and gives back one result, so the cases below see the order of the questions
// across both.
nk::CardCheck FurslpCheck(const FurslpValues &own)
{
    QHash<QString, QString> values;
    for (const FurslpValues &v : {kFurslpUnitCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    const nk::CardCheck shortCode = furslp::ShortCodeCheck(values);
    // The code check goes first, and what it asks ends the matter. The general check gets its turn
    // when nothing was asked. For a unit with an empty fur kind and the code "430310901" the
    // answer still has to be the fur kind.
    if (shortCode.ask != nk::CardAsk::None)
        return shortCode;
    return nk::CheckCard(FurslpDescriptor(), values, true);
}

} // namespace

// The first problem of the editor's card: a unit's lists and typed attributes in their order,
// then for both kinds the ten-digit code, the name, the brand and the GTIN.
TEST(FurslpCheck, FirstProblem)
{
    // Where a case spoils two fields, it is there for the order: with garment and gender both
    // empty, the garment is asked for. A composition of line breaks and a name or fur kind of
    // blanks count as empty. For a set the unit's attributes may be missing, while its code is
    // still held to ten digits.
    const struct {
        const char *name;
        FurslpValues own;
        const char *message; // "" passes
        const char *focus;
    } cases[] = {
        {"a complete unit passes", {}, "", ""},
        {"no fur kind", {{"ACcbVid", " "}}, "Необходимо выбрать основной вид меха", "ACcbVid"},
        {"no garment before no gender",
         {{"cbVidTovar", ""}, {"cbPol", ""}},
         "Необходимо выбрать вид изделия",
         "cbVidTovar"},
        {"no gender", {{"cbPol", ""}}, "Необходимо выбрать целевой пол", "cbPol"},
        {"no colour", {{"ACcbColor", ""}}, "Необходимо выбрать цвет изделия", "ACcbColor"},
        {"no article", {{"edArtikul", ""}}, "Необходимо заполнить артикул", "edArtikul"},
        {"no size before no size type",
         {{"ACcbSize", ""}, {"acCbSizeType", ""}},
         "Необходимо заполнить размер",
         "ACcbSize"},
        {"the size accepted, no size type", {{"acCbSizeType", ""}}, "Необходимо выбрать тип размера", "acCbSizeType"},
        {"no composition", {{"mmSostav", "\r\n"}}, "Необходимо заполнить состав изделия", "mmSostav"},
        {"a unit's empty fur kind comes before its short code",
         {{"ACcbVid", ""}, {"edTNVED", "430310901"}},
         "Необходимо выбрать основной вид меха",
         "ACcbVid"},
        {"a code of nine characters",
         {{"edTNVED", "430310901"}},
         "Необходимо указать 10-значный код ТН ВЭД",
         "edTNVED"},
        {"no code", {{"edTNVED", ""}}, "Необходимо указать 10-значный код ТН ВЭД", "edTNVED"},
        {"no name", {{"mmNK", " "}}, "Необходимо указать название товара", "mmNK"},
        {"no brand", {{"ACcbBrand", ""}}, "Необходимо указать товарный знак", "ACcbBrand"},
        {"a set needs no fur, colour or article",
         {{"cbTovarGtin", "Набор"}, {"ACcbVid", ""}, {"ACcbColor", ""}, {"edArtikul", ""}, {"mmSostav", ""}},
         "",
         ""},
        {"a set with a short code is refused",
         {{"cbTovarGtin", "Набор"}, {"ACcbVid", ""}, {"edTNVED", "4303"}},
         "Необходимо указать 10-значный код ТН ВЭД",
         "edTNVED"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const nk::CardCheck check = FurslpCheck(c.own);
        // An empty expected message marks a card that must pass. There is then no message or field
        // to compare, so the loop goes on to the next case.
        if (!*c.message) {
            EXPECT_EQ(check.ask, nk::CardAsk::None) << check.message.toStdString();
            continue;
        }
        EXPECT_EQ(check.ask, nk::CardAsk::Message);
        EXPECT_EQ(check.message, U(c.message));
        EXPECT_EQ(check.focus, U(c.focus));
    }
    // A missing GTIN offers to generate one: a product's question, a set's question.
    EXPECT_EQ(FurslpCheck({{"acGtinBox", ""}}).ask, nk::CardAsk::GenerateGtin);
    // The two questions differ by a word, and the card kind picks it: "товара" for a unit,
    // "набора" for a set.
    EXPECT_TRUE(FurslpCheck({{"acGtinBox", ""}}).message.contains(U("товара")));
    EXPECT_TRUE(FurslpCheck({{"acGtinBox", ""}, {"cbTovarGtin", "Набор"}}).message.contains(U("набора")));
}

// --- Sets -------------------------------------------------------------------------------

namespace {

// The sets table: each row (set GTIN, name, brand, code, composition, component, count).
StringTable FurslpSetsTable(const std::vector<std::vector<const char *>> &rows)
{
    // The titles give the table its width, so a row passed in may not hold more cells than the
    // descriptor has set columns.
    const QStringList titles = FurslpDescriptor().setColumns;
    StringTable table(int(titles.size()), int(rows.size()) + 1);
    table.SetRows(0, titles);
    // Row r of the input lands in row r + 1, under the titles. A row shorter than the titles
    // leaves the rest of its cells as the new table made them.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            table.SetCells(c, r + 1, U(rows[r][c]));
    return table;
}

// The first row of a complete set: its GTIN, name, brand, code and composition, and one component
// taken twice. A further component goes in a row whose first five cells are empty.
std::vector<const char *> FurslpSetRow(const char *gtin = "4600000000114", const char *name = "Набор шуб")
{
    return {gtin, name, "Север", "4303109010", "Шуба (2 шт.); Жилет", "4600000001000", "2"};
}

// Takes a copy because the check may rewrite cells, as it does with a component's leading zero. An
// empty result means that the check had nothing to say.
QString FurslpSetProblem(StringTable table)
{
    const nk::SetCheck check = nk::CheckSetRows(FurslpDescriptor(), table);
    return check ? check->message : QString();
}

} // namespace

// The sets feed: the fur's id 49 in 23768, the sum of the counts in 23821, two sets over three rows.
TEST(FurslpSets, FeedOfTwoSetsOverThreeRows)
{
    // The second row has no set GTIN and no name, so its component belongs to the set above. The
    // third row names a GTIN of its own and starts the second set.
    StringTable table =
        FurslpSetsTable({FurslpSetRow(),
                         {"", "", "", "", "", "4600000001017", "3"},
                         {"4600000000121", "Второй набор", "Север", "4303109060", "", "4600000001024", "1"}});
    const nlohmann::ordered_json feed = nk::BuildSetsFeed(FurslpDescriptor(), table, 1);
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_EQ(feed.at(0).at("set_gtins").dump(),
              R"([{"quantity":2,"gtin":"4600000001000"},{"quantity":3,"gtin":"4600000001017"}])");
    // The count 5 is 2 + 3 over the first set's two rows. Here the composition comes before 23768
    // and goes along with the components, whereas the editor puts it after 23768 and sends it for
    // a set without components.
    EXPECT_EQ(feed.at(0).at("good_attrs").dump(),
              R"x([{"attr_id":16271,"attr_value":"Шуба (2 шт.); Жилет"},{"attr_id":23768,"attr_value":49},)x"
              R"({"attr_id":23821,"attr_value":"5"}])");
    EXPECT_EQ(feed.at(1).at("good_name"), "Второй набор");
    // The second set has an empty composition cell, so 16271 is missing altogether and isn't sent
    // as an empty text.
    EXPECT_EQ(feed.at(1).at("good_attrs").dump(),
              R"([{"attr_id":23768,"attr_value":49},{"attr_id":23821,"attr_value":"1"}])");
}

// The sets table's own words reach the catalogue as they stand: quotes, backslashes, tabs and
// characters outside the code page parse back from the feed.
TEST(FurslpSets, WordsParseBack)
{
    const char *texts[] = {"Набор \"Зима\"", "C:\\back\\slash", "tab\there", "emoji 😀 ü €"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        StringTable table = FurslpSetsTable({{"4600000000114", text, text, "4303109010", text, "4600000001000", "2"}});
        const nlohmann::ordered_json feed = nk::BuildSetsFeed(FurslpDescriptor(), table, 0);
        // The feed is written out and read back, so the escaping is tested and not just the values
        // held in memory.
        const nlohmann::json item = nlohmann::json::parse(feed.dump()).at(0);
        EXPECT_EQ(item.at("good_name"), std::string(text));
        EXPECT_EQ(item.at("brand"), std::string(text));
        // With a composition filled in, 16271 is the first attribute of a set from the table.
        EXPECT_EQ(item.at("good_attrs").at(0).at("attr_value"), std::string(text));
    }
}

// The sets table's check: at most 100 sets, component GTINs of 13 digits ("0" and 13 digits
// cut), a set's code of ten digits.
TEST(FurslpSets, CheckOfTheTable)
{
    // The rows are copies of one another, with the same set GTIN, and the check may have something
    // else to say about that. The line below therefore asks just that the message isn't the one
    // about the number of sets.
    std::vector<std::vector<const char *>> hundred(100, FurslpSetRow());
    EXPECT_FALSE(FurslpSetProblem(FurslpSetsTable(hundred)).startsWith(U("Количество карточек наборов")));
    // The hundred and first set goes over the limit, and the message about the number has to come
    // before other faults of the rows.
    hundred.push_back(FurslpSetRow());
    EXPECT_TRUE(FurslpSetProblem(FurslpSetsTable(hundred))
                    .startsWith(U("Количество карточек наборов в одном пакете "
                                  "не может превышать 100")));

    StringTable zero =
        FurslpSetsTable({{"4600000000114", "Набор шуб", "Север", "4303109010", "", "04600000001000", "2"}});
    // Called directly and not through FurslpSetProblem, which works on a copy: the shortened GTIN
    // can be seen only in the table that was passed in.
    nk::CheckSetRows(FurslpDescriptor(), zero);
    EXPECT_EQ(zero.Cells(5, 1), U("4600000001000")) << "a leading zero of 14 digits is dropped";

    // Fourteen digits that don't begin with 0, twelve digits, a letter among thirteen characters,
    // and nothing at all: none of these may pass as a component's GTIN.
    for (const char *bad : {"14600000001000", "460000000100", "46000000010A0", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(
            FurslpSetProblem(FurslpSetsTable({{"4600000000114", "Набор шуб", "Север", "4303109010", "", bad, "2"}}))
                .isEmpty());
    }
    // The component is in order here, so the four digits of the code are what the refusal is
    // about.
    EXPECT_FALSE(
        FurslpSetProblem(FurslpSetsTable({{"4600000000114", "Набор шуб", "Север", "4303", "", "4600000001000", "2"}}))
            .isEmpty())
        << "a set with a short code";
}

// The check and the feed group the rows alike: a row with a set GTIN and no name would start a
// set the check never saw, so the check refuses it and names its row.
TEST(FurslpSets, SetGtinWithoutANameRefused)
{
    StringTable table = FurslpSetsTable({FurslpSetRow(), {"4600000000121", "", "", "", "", "4600000001017", "1"}});
    const nk::SetCheck check = nk::CheckSetRows(FurslpDescriptor(), table);
    // The optional has to hold a value before the lines below read the message and the row from
    // it.
    ASSERT_TRUE(check.has_value());
    EXPECT_TRUE(check->message.contains(QStringLiteral("2"))) << check->message.toStdString();
    // Rows are counted as in the grid, with the titles at 0, so the second row of data is 2. The
    // text check above would accept a 2 anywhere in the message, and this line ties it to the row.
    EXPECT_EQ(check->row, 2);
    // A component row under its set (no set GTIN, no name) is no fault.
    EXPECT_FALSE(FurslpSetProblem(FurslpSetsTable({FurslpSetRow(), {"", "", "", "", "", "4600000001017", "1"}}))
                     .contains(QStringLiteral("2")));
}

// --- The GTIN base and the code table ---------------------------------------------------------

// A prepared row's line of the base file: eighteen fields, each followed by ";".
TEST(FurslpServices, GtinBaseLine)
{
    StringTable table = FurslpTable({{{1, "Шуба \"Север\""}, {30, "Опубликована"}}});
    // The GTIN is padded to fourteen digits, "4600000000107" to "04600000000107". Quotes inside a
    // name become &quot; because the field itself stands in quotes. Size and size type share one
    // field, "48 РОССИЯ". The producer's number is passed in with blanks around it and written
    // without them.
    EXPECT_EQ(nk::BaseLine(FurslpDescriptor(), table.Rows(1), U(" 7700000000 ")),
              U("0;04600000000107;\"Шуба &quot;Север&quot;\";\"Север\";\"ПОЛУШУБОК\";\"A1\";\"НОРКА\";\"ЧЕРНЫЙ\";"
                "\"48 РОССИЯ\";\"ЖЕНСКИЙ\";\"Натуральный мех\";4303109010;4303;\"643: РОССИЯ (RU|RUS)\";RU;7700000000;"
                "\"Опубликована\";\"Единица товара\";"));
    // A GTIN written again gets a line of its own.
    const QString line = nk::BaseLine(FurslpDescriptor(), table.Rows(1), U("7700000000"));
    // The same line is given as the old content and as the new one, and both stay: merging doesn't
    // fold equal lines.
    const QStringList merged = nk::MergeBaseLines(FurslpDescriptor().gtinBase, {line}, {line});
    EXPECT_EQ(merged.size(), 2);
}

// The main code table's fill: a fur card's attributes in their work columns, titles once.
TEST(FurslpServices, CodeTableFill)
{
    using namespace CatalogueFake;
    const nk::CodeFillRules &rules = FurslpDescriptor().codeFill;
    // Asserted first, because without filling there would be no work columns to look at.
    ASSERT_TRUE(rules.fills);
    EXPECT_TRUE(nk::CodeFillProblems(rules).isEmpty()) << nk::CodeFillProblems(rules).join(U(", ")).toStdString();
    StringTable work = nk::CodeFillWorkTable(rules, {QStringLiteral("4600000000107")});
    // Two attributes share the id 13914 and are told apart by their type: "Артикул" goes to column
    // 4 with its type in column 5, "Модель" to column 30. One must not overwrite the other.
    Card card = CardOf(
        QStringLiteral("4600000000107"), U("Шуба женская"),
        {Attr{U("Вид изделия"), U("ШУБА"), QString(), 12}, Attr{U("Модель / артикул"), U("A1"), U("Артикул"), 13914},
         Attr{U("Цвет"), U("ЧЕРНЫЙ"), QString(), 36}, Attr{U("Размер"), U("48"), U("РОССИЯ"), 35},
         Attr{U("Вид меха"), U("НОРКА"), QString(), 15659}, Attr{U("Мех окрашен"), U("НЕТ"), QString(), 15663},
         Attr{U("Целевой пол"), U("ЖЕНСКИЙ"), QString(), 14013}, Attr{U("Возраст"), U("ВЗРОСЛЫЙ"), QString(), 557},
         Attr{U("Состав"), U("Натуральный мех"), QString(), 2483}, Attr{U("Страна"), U("RU"), QString(), 2630},
         Attr{U("Код ТН ВЭД"), U("4303109010"), QString(), 13933},
         Attr{U("Наименование поставщика"), U("Шуба"), QString(), 2480},
         Attr{U("Сертификат"), U("РОСС:::2023-05-07"), QString(), 23561},
         Attr{U("Модель / артикул"), U("M2"), U("Модель"), 13914}});
    card.brand = U("Север");
    // The card travels through the body of a catalogue reply, so reading the reply is covered as
    // well. The call returns the GTINs it wrote, here the one the work table was made for.
    const QStringList written = nk::WriteFillCards(rules, work, QString::fromUtf8(CardsReply({card}).body));
    EXPECT_EQ(written, QStringList{QStringLiteral("4600000000107")});
    // The certificate "РОСС:::2023-05-07" is split at ":::" into column 22 and, as 07.05.2023,
    // column 23. The main window's test finds the values four columns further right: the fur kind
    // is in 9 here and in 13 there.
    const struct {
        int col;
        const char *text;
    } cells[] = {
        {1, "Шуба женская"},
        {2, "Север"},
        {3, "ШУБА"},
        {4, "A1"},
        {5, "Артикул"},
        {6, "ЧЕРНЫЙ"},
        {7, "48"},
        {8, "РОССИЯ"},
        {9, "НОРКА"},
        {10, "НЕТ"},
        {11, "ЖЕНСКИЙ"},
        {12, "ВЗРОСЛЫЙ"},
        {13, "Натуральный мех"},
        {16, "RU"},
        {17, "4303109010"},
        {21, "Шуба"},
        {22, "РОСС"},
        {23, "07.05.2023"},
        {30, "M2"},
    };
    // The first card stands in row 2, since row 0 holds the titles and row 1 the attribute ids, as
    // the next lines show.
    for (const auto &c : cells)
        EXPECT_EQ(work.Cells(c.col, 2), U(c.text)) << c.col;
    EXPECT_EQ(work.Cells(9, 0), U("Вид меха"));
    EXPECT_EQ(work.Cells(9, 1), U("15659"));
    // The size type has no attribute of its own: it is the value type of 35, so its column needs a
    // title that isn't taken from the size.
    EXPECT_EQ(work.Cells(8, 0), U("Тип размера"));
    // The fur's detailed status has no word for "archived".
    EXPECT_FALSE(rules.archivedDetailed);
}

// The national-system window's GTIN lines: only the fur's cards (id 49, group 4303).
TEST(FurslpServices, GtinLinesOfTheGroupOnly)
{
    // Makes one card of the reply. The group code "4303" is the same in each record, while the
    // ten-digit code and the product group are arguments. The backslashes before the quotes belong
    // to the JSON, so the name reads Шуба "А" once parsed. The three-argument arg() fills the
    // places in one pass, whatever their order in the text.
    auto record = [](const char *gtin, const char *group, const char *code) {
        return QStringLiteral(R"({"gtin":"%1","name":"Шуба \"А\"","brand":"Север","productKind":"ШУБА","model":"A1",)"
                              R"("furType":"НОРКА","color":"ЧЕРНЫЙ","size":"48","gender":"ЖЕНСКИЙ","structure":"Мех",)"
                              R"("tnVedCode10":"%3","tnVedCode":"4303","country":"РОССИЯ","countryAlpha2":"RU",)"
                              R"("inn":"7700000000","goodStatus":"published","productGroupId":"%2"})")
            .arg(QString::fromLatin1(gtin), QString::fromLatin1(group), QString::fromLatin1(code));
    };
    // One record fits, the second has product group 1, and the third has group 49 but a code
    // outside 4303 although its short code says 4303. The ten-digit code must therefore be looked
    // at too.
    const QString reply =
        QStringLiteral(R"({"results":[%1,%2,%3]})")
            .arg(record("4600000000107", "49", "4303109010"), record("4600000000114", "1", "4303109010"),
                 record("4600000000121", "49", "4302190000"));
    QStringList rows, gtins;
    ASSERT_TRUE(FurslpDescriptor().services.gtinRows(reply, false, rows, gtins));
    // The size is asserted before first() is used below. The row and its GTIN come back in two
    // lists that go together by position.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(gtins, QStringList{QStringLiteral("4600000000107")});
    // This line is not laid out like the base file's: it starts with the row number 1, keeps the
    // GTIN at thirteen digits, quotes the code and ends without ";". The status "published" is
    // turned into "Опубликована".
    EXPECT_EQ(rows.first(), U("1;4600000000107;\"Шуба &quot;А&quot;\";\"Север\";\"ШУБА\";\"A1\";\"НОРКА\";\"ЧЕРНЫЙ\";"
                              "\"48\";\"ЖЕНСКИЙ\";\"Мех\";\"4303109010\";\"4303\";\"РОССИЯ\";\"RU\";\"7700000000\";"
                              "\"Опубликована\";\"Единица товара\""));
}

// --- Where the two descriptions of the form differ: the decisions -----------------------------

// The state registration (23765) is never sent: the fur editor has no registration field, and a
// value under its name changes nothing, from the editor or from the table.
TEST(FurslpDecisions, NoStateRegistrationFromTheEditorOrTheTable)
{
    const std::string editor = FurslpEditorFeed({{"edSGR", "RU.77.01"}, {"cbNotMandat", "1"}});
    EXPECT_EQ(editor.find("23765"), std::string::npos) << editor;
    // Comparing with the plain unit card catches more than the missing id: neither the unknown
    // field nor the ticked cbNotMandat may change a single byte.
    EXPECT_EQ(editor, FurslpEditorFeed({}));
    // Goes through the descriptor's fields and remembers whether one of them has this control
    // name.
    bool field = false;
    for (const nk::EditorField &f : FurslpDescriptor().fields)
        field = field || qstrcmp(f.control, "edSGR") == 0;
    EXPECT_FALSE(field) << "no registration field";
    StringTable table = FurslpTable({{}});
    EXPECT_EQ(FurslpTableFeed(table).find("23765"), std::string::npos);
}

// The codes' attachment to the permits (23811) goes from the table's column 19 only; the
// editor's ticked box sends nothing, whatever permits it has.
TEST(FurslpDecisions, AttachmentFromTheTableOnly)
{
    // A permit with its number and date is filled in beside the ticked box, so the missing 23811
    // can't be put down to there being no permit.
    const std::string editor = FurslpEditorFeed({{"cbAutoRD", "1"}, {"edDS", "ЕАЭС N RU"}, {"tDS", "01.02.2025"}});
    EXPECT_EQ(editor.find("23811"), std::string::npos) << editor;
    // The sample row has no permits, so "ДА" in column 19 sends 23811 by itself.
    StringTable table = FurslpTable({{{19, "ДА"}}});
    EXPECT_NE(FurslpTableFeed(table).find(R"({"attr_id":23811,"attr_value":"ДА"})"), std::string::npos);
}

// A set's composition (16271) and unit count (23821) go from the editor only for a set without
// components; with components the set is its components.
TEST(FurslpDecisions, SetCompositionOnlyWithoutComponents)
{
    // The same set is sent twice, once with a component and once without, so the component is the
    // one difference between the two feeds.
    const FurslpValues set{{"cbTovarGtin", "Набор"}, {"mmSostavNabor", "Шуба"}, {"edKolNabor", "2"}};
    const std::string with = FurslpEditorFeed(set, {{QStringLiteral("4600000001000"), QStringLiteral("2")}});
    EXPECT_EQ(with.find("16271"), std::string::npos) << with;
    EXPECT_EQ(with.find("23821"), std::string::npos) << with;
    const std::string without = FurslpEditorFeed(set);
    EXPECT_NE(without.find(R"({"attr_id":16271,"attr_value":"Шуба"})"), std::string::npos) << without;
    EXPECT_NE(without.find(R"({"attr_id":23821,"attr_value":"2"})"), std::string::npos) << without;
    // Without components the key is left out altogether, not sent as an empty list.
    EXPECT_EQ(without.find("set_gtins"), std::string::npos) << without;
}

// A card made from a public card is a unit card of its own, not a technical card: the kind list
// has no technical card and the GTIN box stays open.
TEST(FurslpDecisions, AnalogueIsANewUnitCard)
{
    // The two flags and the list of kinds have to agree: the card kinds are "Единица товара" and
    // "Набор", so a technical kind could not be chosen for the new card.
    const nk::CardDescriptor &d = FurslpDescriptor();
    EXPECT_FALSE(d.analogue.technicalKind);
    EXPECT_TRUE(d.analogue.gtinEnabled);
    EXPECT_FALSE(d.cardKinds.contains(U("Техническая карточка")));
}

// The GTIN base keeps eighteen fields and thirteen empty titles after them.
TEST(FurslpDecisions, GtinBaseOfEighteenFields)
{
    // Titles with a blank in them stand in quotes, the others don't. Eighteen titles have
    // seventeen separators between them, and the thirteen that follow the last one make the empty
    // titles.
    EXPECT_EQ(nk::BaseTitleLine(FurslpDescriptor().gtinBase),
              U("№;GTIN;\"Наименование товара\";Бренд;\"Вид товара\";Артикул/Модель;\"Вид меха\";Цвет;Размер;"
                "\"Целевой пол\";\"Состав изделия\";\"ТН ВЭД\";\"Гр.ТН ВЭД\";Страна;Country;\"ИНН произв.\";Статус;"
                "\"Тип карточки\";;;;;;;;;;;;;"));
    EXPECT_EQ(FurslpDescriptor().gtinBase.fields.size(), 18);
}

// The start date: 01.01.2026 when the form is activated without a stored date, 01.01.2020 on
// the settings tab, 01.09.2024 by the standard settings; the end date is today and never stored.
TEST(FurslpDecisions, StartDates)
{
    // Three different defaults hang on one key, so each is checked by itself: replacing one with
    // another would change the date range without an error.
    const nk::CardSettingKey *start = FurslpSetting("dateStartGS");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->defaultValue, U("01.01.2026"));
    EXPECT_EQ(start->tabDefault, U("01.01.2020"));
    EXPECT_EQ(start->standardValue, U("01.09.2024"));
    const nk::CardSettingKey *stop = FurslpSetting("dateStopGS");
    ASSERT_NE(stop, nullptr);
    // The default is the word "today" and not a date, so no fixed day stands in the descriptor.
    EXPECT_EQ(stop->defaultValue, U("today"));
    EXPECT_FALSE(stop->stored);
}

// A catalogue card as a row of the prepared table ("РЕКВИЗИТЫ"): the fur's attributes in their
// columns, the listed GTIN in 14, the group from the code when the card has none.
TEST(FurslpServices, CatalogueCardAsARow)
{
    // The card is given no group and no GTIN: the row takes the first from the code and the second
    // from the argument.
    NkCardObject card;
    card.goodId = QStringLiteral("778899");
    card.goodName = U("Шуба женская");
    card.brandName = U("Север");
    card.goodStatus = QStringLiteral("published");
    // Fills the id, the value and the type and leaves the other two members empty, so the columns
    // must be found by the attribute's id and not by a name. Without a type the default is "".
    auto attr = [](const char *id, const char *value, const char *type = "") {
        return NkAttr{QString::fromLatin1(id), QString(), U(value), U(type), QString()};
    };
    card.goodAttrs = {attr("13914", "A1", "Артикул"),
                      attr("12", "ШУБА"),
                      attr("36", "ЧЕРНЫЙ"),
                      attr("14013", "ЖЕНСКИЙ"),
                      attr("35", "48", "РОССИЯ"),
                      attr("2483", "Натуральный мех"),
                      attr("13933", "4303109010"),
                      attr("15659", "НОРКА"),
                      attr("15663", "ДА"),
                      attr("2630", "КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)"),
                      attr("23300", "Письмо 5", "ДА"),
                      attr("23811", "ДА"),
                      attr("23557", "ЕАЭС N RU:::2023-05-17"),
                      attr("23561", "РОСС"),
                      attr("2503", "ООО Мех"),
                      attr("2482", "ООО Импорт"),
                      attr("13797", "K-7"),
                      attr("2480", "Шуба поставщика"),
                      attr("557", "ВЗРОСЛЫЙ")};
    const QStringList row = nk::CardToRow(FurslpDescriptor(), card, QStringLiteral("4600000000107"));
    // The group 4303 is the start of 4303109010. The country's full name becomes "CN". "ЕАЭС N
    // RU:::2023-05-17" is split into number and date, while "РОСС" has no ":::" part and leaves
    // columns 22 and 23 both empty.
    const struct {
        int col;
        const char *text;
    } cells[] = {
        {0, "4303"},
        {1, "Шуба женская"},
        {2, "Север"},
        {3, "Артикул"},
        {4, "A1"},
        {5, "ШУБА"},
        {6, "ЧЕРНЫЙ"},
        {7, "ЖЕНСКИЙ"},
        {8, "РОССИЯ"},
        {9, "48"},
        {10, "Натуральный мех"},
        {11, "4303109010"},
        {12, "НОРКА"},
        {13, "ДА"},
        {14, "4600000000107"},
        {15, "Единица товара"},
        {16, "CN"},
        {18, "Письмо 5"},
        {19, "ДА"},
        {20, "ЕАЭС N RU"},
        {21, "17.05.2023"},
        {22, ""},
        {23, ""},
        {24, "ООО Мех"},
        {25, "ООО Импорт"},
        {26, "K-7"},
        {27, "Шуба поставщика"},
        {28, "ВЗРОСЛЫЙ"},
        {29, "778899"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(row.value(c.col), U(c.text)) << c.col;
}

// The set template of the editor's set: three components give four rows; the set's composition
// column is left empty, as the template has always been written.
TEST(FurslpSets, TemplateOfTheEditorsSet)
{
    // Three columns and four rows: the titles and three components, the way the editor's set grid
    // holds them.
    StringTable grid(3, 4);
    grid.SetRows(0, {U("ГТИН"), U("Кол-во"), U("Название")});
    grid.SetRows(1, {QStringLiteral("4600000001000"), QStringLiteral("2"), U("Шуба")});
    grid.SetRows(2, {QStringLiteral("4600000001017"), QStringLiteral("1"), U("Жилет")});
    grid.SetRows(3, {QStringLiteral("4600000001024"), QStringLiteral("1"), U("Куртка")});
    // The set's own data is passed beside the grid. The code comes with its description and must
    // arrive in the table as its ten digits.
    const StringTable table =
        nk::SetWorkbookTable(FurslpDescriptor(), grid, QStringLiteral("4600000000114"), U("Набор шуб"), U("Север"),
                             U("4303109010: Предметы одежды из норки"));
    // One row of titles and one per component. The set has no row of its own: its data shares the
    // row of the first component.
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.Rows(0), FurslpDescriptor().setColumns);
    EXPECT_EQ(table.Rows(1),
              (QStringList{QStringLiteral("4600000000114"), U("Набор шуб"), U("Север"), QStringLiteral("4303109010"),
                           QString(), QStringLiteral("4600000001000"), QStringLiteral("2")}));
    // The first five cells of a later component are empty, which is how the sets feed knows that
    // the row still belongs to the set above.
    EXPECT_EQ(table.Rows(3).mid(0, 5), QStringList(5));
    EXPECT_EQ(table.Cells(5, 3), QStringLiteral("4600000001024"));
}

} // namespace furslp_data
