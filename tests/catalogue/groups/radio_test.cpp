// The radio-electronics form's data without a window: its vocabulary and tree, its name, its
// card check and its feeds byte for byte.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/control_texts.h"
#include "catalogue/groups/radio/core/radio_descriptor.h"
#include "catalogue/groups/radio/core/radio_lists.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace radio_data {

// --- Vocabulary -------------------------------------------------------------------------

namespace {

// Collapses repeated entries into a set so that the caller can count distinct values. A codeChars
// above 0 keys an entry by that many leading characters, so with 10 "8504408300: Выпрямители
// прочие" becomes "8504408300" and two descriptions of one code count once. With 0 the whole text
// is the key, which suits kinds because they carry no code.
QSet<QString> RadioDistinct(const QStringList &entries, int codeChars)
{
    QSet<QString> distinct;
    for (const QString &e : entries)
        distinct.insert(codeChars > 0 ? e.left(codeChars) : e);
    return distinct;
}

} // namespace

// The counts of the vocabulary: nine groups, 36 categories (35 with an id), 357 kinds, 180 codes
// and 95 OKPD2 codes, each counted once however many categories offer it.
TEST(RadioLists, VocabularyCounts)
{
    // These lists are meant to hold duplicates. A category offered under two groups adds its kinds
    // twice, and lighting categories that share their kinds repeat them, so the raw sizes say
    // nothing until RadioDistinct has reduced them.
    QStringList kinds, codes, okpd;
    for (const int group : radio::Groups())
        for (const QString &category : radio::Categories(group)) {
            kinds += radio::KindsOfCategory(category);
            // The group goes in beside the category because the codes can depend on both: the lamp
            // parts give 8539 codes under 8539 and 9405 codes under 9405. Asking under one group
            // alone would leave codes out of the count.
            codes += radio::TnvedCodes(category, group);
            okpd += radio::Okpd2Codes(category, group);
        }
    // List equality checks the order as well as the members, so a group added out of ascending
    // order fails here too.
    EXPECT_EQ(radio::Groups(), (QList<int>{8504, 8512, 8513, 8534, 8536, 8537, 8539, 8541, 9405}));
    EXPECT_EQ(radio::AllCategories().size(), 36);
    EXPECT_EQ(RadioDistinct(kinds, 0).size(), 357);
    EXPECT_EQ(RadioDistinct(codes, 10).size(), 180);
    EXPECT_EQ(RadioDistinct(okpd, 12).size(), 95);
    // Ids are counted over AllCategories rather than group by group, since a category standing
    // under two groups, such as the lamp parts under 8539 and 9405, would otherwise add its id
    // twice.
    int withId = 0;
    for (const QString &category : radio::AllCategories()) {
        withId += radio::CategoryId(category).isEmpty() ? 0 : 1;
        // Every kind list ends with the own-kind entry.
        EXPECT_EQ(radio::KindsOfCategory(category).value(radio::KindsOfCategory(category).size() - 1),
                  U("НЕТ В СПРАВОЧНИКЕ"))
            << category.toStdString();
    }
    // One less than the 36 categories: "Печатные схемы" has no id, as the id table in
    // CategoriesOfGroupsAndIds shows.
    EXPECT_EQ(withId, 35);
    // Entry forms: "code: description" and "XX.XX.XX.XXX name".
    for (const QString &code : codes)
        EXPECT_EQ(code.indexOf(U(": ")), 10) << code.toStdString();
    for (const QString &code : okpd) {
        EXPECT_EQ(code.at(12), QLatin1Char(' ')) << code.toStdString();
        EXPECT_TRUE(code.at(2) == QLatin1Char('.') && code.at(5) == QLatin1Char('.') && code.at(8) == QLatin1Char('.'))
            << code.toStdString();
    }
    // contains() compares whole entries, so these lines hold the wording of the description as
    // well as the code. Rewording an entry in the vocabulary means changing it here too.
    EXPECT_TRUE(codes.contains(U("8504408300: Выпрямители прочие")));
    EXPECT_TRUE(codes.contains(U("8534009000: Схемы печатные, с прочими пассивными элементами")));
    EXPECT_TRUE(okpd.contains(U("27.40.39.113 Светильники с светодиодными лампами")));
    EXPECT_TRUE(okpd.contains(U("27.40.32.000 Наборы осветительные для рождественских (новогодних) елок")));
}

// A category's lists by the group it is chosen under: one case per rule.
TEST(RadioLists, CategoryLists)
{
    // Used in two rows that differ by group alone, 8539 and 9405. Their kinds, types and units
    // agree while both code lists differ, which shows what the group decides and what the category
    // decides.
    const QString parts = U("Части ламп и осветительного оборудования");
    // codes and okpd hold bare codes without descriptions, in the order the form would list them.
    // An empty codes list has two meanings, told apart by kinds: with kinds above 0 the codes are
    // not compared in the loop, with kinds 0 they must really be empty.
    const struct {
        const char *name;
        QString category;
        int group;
        int kinds;
        QStringList codes, okpd, types, units;
    } cases[] = {
        {"printed circuits: no characteristic",
         U("Печатные схемы"),
         8534,
         20,
         {U("8534001100"), U("8534001900"), U("8534009000")},
         {U("26.12.10.000")},
         {},
         {}},
        {"lamp parts under 8539",
         parts,
         8539,
         32,
         {U("8539908001"), U("8539908002"), U("8539908003"), U("8539908009")},
         {U("27.40.41.000")},
         {U("КОЛИЧЕСТВО"), U("ДЛИНА"), U("МАССА"), U("ОБЪЁМ"), U("ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ")},
         {U("шт")}},
        {"lamp parts under 9405",
         parts,
         9405,
         32,
         {U("9405920008"), U("9405990008")},
         {U("27.40.25.123"), U("22.29.24.000"), U("27.40.42.290"), U("27.40.25.132")},
         {U("КОЛИЧЕСТВО"), U("ДЛИНА"), U("МАССА"), U("ОБЪЁМ"), U("ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ")},
         {U("шт")}},
        {"LED modules: length first",
         U("Модули светодиодные (LED)"),
         8539,
         9,
         {},
         {U("27.40.15.150"), U("26.11.22.221"), U("26.11.22.222"), U("26.11.22.223"), U("26.11.22.224"),
          U("26.11.22.225"), U("26.11.22.226"), U("26.11.22.229")},
         {U("ДЛИНА"), U("КОЛИЧЕСТВО"), U("ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ")},
         {U("мм"), U("м")}},
        {"a category under another group keeps its own codes",
         U("Гирлянды"),
         8504,
         3,
         {U("9405310000"), U("9405390000")},
         {U("27.40.32.000")},
         {U("ДЛИНА"), U("КОЛИЧЕСТВО"), U("ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ")},
         {U("мм"), U("м")}},
        {"an unknown category offers nothing", U("Гирлянды "), 9405, 0, {}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(radio::KindsOfCategory(c.category).size(), c.kinds);
        QStringList codes, okpd;
        // Entries are cut to their codes before the comparison, 10 characters here and 12 for
        // OKPD2 below, so a changed description does not fail these rows but a changed order does.
        for (const QString &e : radio::TnvedCodes(c.category, c.group))
            codes << e.left(10);
        for (const QString &e : radio::Okpd2Codes(c.category, c.group))
            okpd << e.left(12);
        // The LED modules row has 9 kinds and no codes listed, so it skips this comparison and has
        // its 38 codes counted after the loop. The unknown category has 0 kinds, so its empty list
        // is compared and an unexpected code would fail.
        if (!c.codes.isEmpty() || c.kinds == 0) {
            EXPECT_EQ(codes, c.codes);
        }
        EXPECT_EQ(okpd, c.okpd);
        EXPECT_EQ(radio::CharacteristicTypes(c.category), c.types);
        // The units expected are those of the first type in the row: "ДЛИНА" first gives мм and м,
        // "КОЛИЧЕСТВО" first gives шт. Reordering a category's types therefore changes its
        // starting units as well.
        EXPECT_EQ(radio::CharacteristicUnits(c.category), c.units);
    }
    EXPECT_EQ(radio::TnvedCodes(U("Модули светодиодные (LED)"), 8539).size(), 38);
    // The four lighting categories share their kinds; the medical one adds five OKPD2 codes.
    const QString aviation = U("Осветительное оборудование для авиастроения и воздушных судов");
    // Whole lists are compared, order included, so a kind added to one of these categories has to
    // reach the other three in the same place.
    for (const char *other :
         {"Осветительное оборудование для бытовых целей", "Осветительное оборудование для медицинских целей",
          "Осветительное оборудование для общественных мест, транспортных магистралей"})
        EXPECT_EQ(radio::KindsOfCategory(U(other)), radio::KindsOfCategory(aviation)) << other;
    const QStringList medical = radio::Okpd2Codes(U("Осветительное оборудование для медицинских целей"), 9405);
    // The first ten medical codes must equal the complete aviation list, which fixes that list at
    // ten entries. With the size of 15 below, the five extra codes can only stand at the end.
    EXPECT_EQ(medical.mid(0, 10), radio::Okpd2Codes(aviation, 9405));
    EXPECT_EQ(medical.size(), 15);
    EXPECT_EQ(radio::KindsOfCategory(aviation).size(), 17);
}

// Lookups here go by the exact text or number. Another letter case, a trailing blank, "Е" in place
// of "Ё" or an unknown group gives an empty result, so callers have to pass names just as the
// vocabulary spells them.
TEST(RadioLists, CategoriesOfGroupsAndIds)
{
    EXPECT_EQ(radio::Categories(8534), QStringList{U("Печатные схемы")});
    EXPECT_EQ(radio::Categories(8539).size(), 13);
    EXPECT_EQ(radio::Categories(9405).size(), 11);
    EXPECT_EQ(radio::Categories(9405).last(), U("Части ламп и осветительного оборудования"));
    EXPECT_TRUE(radio::Categories(0).isEmpty());
    // An empty id has two causes that the result does not tell apart: "Печатные схемы" is a real
    // category without an id, while "печатные схемы", "Гирлянды " and the empty name are not found
    // at all.
    const struct {
        const char *name, *id;
    } ids[] = {
        {"Осветительное оборудование для бытовых целей", "239046"},
        {"Части ламп и осветительного оборудования", "30403"},
        {"Цоколи для ламп", "552905"},
        {"Пульты, панели, консоли, столы, распределительные щиты (РЭП)", "231063"},
        {"Печатные схемы", ""},
        {"печатные схемы", ""},
        {"Гирлянды ", ""},
        {"", ""},
    };
    for (const auto &c : ids)
        EXPECT_EQ(radio::CategoryId(U(c.name)), U(c.id)) << c.name;
    // The smaller unit comes first in both lists, and the order is part of the comparison.
    EXPECT_EQ(radio::UnitsOfType(U("ОБЪЁМ")), (QStringList{U("мл"), U("л")}));
    EXPECT_EQ(radio::UnitsOfType(U("МАССА")), (QStringList{U("г"), U("кг")}));
    EXPECT_TRUE(radio::UnitsOfType(U("ОБЪЕМ")).isEmpty());
}

// The tree: 311 nodes in 9 levels under 8 headings, 168 codes to choose and 4 that are not
// marked; the quoted rows as they stand.
TEST(RadioLists, Tree)
{
    // A node is one string whose leading tabs give its depth, followed by its code, a colon and a
    // description. The size is an ASSERT because the counts below mean little for a tree of
    // another length.
    const QStringList tree = radio::TnvedTree();
    ASSERT_EQ(tree.size(), 311);
    int pickable = 0, notMarked = 0, headings = 0, deepest = 0;
    for (const QString &node : tree) {
        // Trimming takes off the leading tabs, so the colon positions tested below count from the
        // first digit of the code whatever the depth of the node.
        const QString text = node.trimmed();
        // The level is the number of tabs, found as the length lost when they are removed:
        // "\t\t8504405: прочие" loses 2 and is at level 2. Tabs are counted wherever they stand,
        // so a tab inside a description would make the node look deeper.
        const int level = int(node.size() - QString(node).remove(QLatin1Char('\t')).size());
        deepest = std::max(deepest, level);
        headings += level == 0 ? 1 : 0;
        // The colon's place tells a full code from a branch. "8504408300: выпрямители" has it at
        // 10 and counts, "8504408: прочие" has it at 7 and does not. The blank in "8537109100 : НЕ
        // МАРКИРУЕТСЯ" moves it to 11, which keeps unmarked codes out of this count.
        pickable += text.indexOf(QLatin1Char(':')) == 10 ? 1 : 0;
        // Ten digits and the three characters " : " take 13 places, so mid(13) is the start of the
        // note. The prefix stops at "МАРКИРУ" so that different endings of the word pass.
        if (text.indexOf(U(" : ")) == 10) {
            ++notMarked;
            EXPECT_TRUE(text.mid(13).startsWith(U("НЕ МАРКИРУ"))) << text.toStdString();
        }
        // What is left after the code, the colon and one blank is the description, held to 255
        // characters. For "8504408300: выпрямители" that is 23 - 10 - 2 = 11. The first colon is
        // the one measured from, so a description that ends in a colon of its own is still counted
        // in full.
        EXPECT_LE(text.size() - text.indexOf(QLatin1Char(':')) - 2, 255);
    }
    EXPECT_EQ(pickable, 168);
    EXPECT_EQ(notMarked, 4);
    EXPECT_EQ(headings, 8);
    // Levels count from 0 at the headings, so a deepest level of 8 makes nine levels.
    EXPECT_EQ(deepest, 8);
    // The rows are matched whole, with their leading tabs and the double blank after
    // "МАРКИРУЕТСЯ", so a change of depth or spacing fails here even when the counts above stay
    // the same.
    for (const char *row : {"8504: Трансформаторы электрические, статические электрические преобразователи (например, "
                            "выпрямители), катушки индуктивности и дроссели",
                            "\t85044: преобразователи статические:", "\t\t8504405: прочие", "\t\t\t8504408: прочие",
                            "\t\t\t\t8504408300: выпрямители", "\t\t\t\t8504409100: прочие",
                            "\t\t\t8537109100 : НЕ МАРКИРУЕТСЯ  программируемые контроллеры с памятью"})
        EXPECT_TRUE(tree.contains(U(row))) << row;
    // A tree code the vocabulary lacks is in the tree all the same.
    EXPECT_TRUE(nk::FindInGroupTree(U("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"), U("8536900100")));
    // The lookup tells close codes apart: this one differs from the code found above only in its
    // last four digits, 1000 against 0100.
    EXPECT_FALSE(nk::FindInGroupTree(U("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"), U("8536901000")));
}

// Holds the descriptor's fixed values, several of which other tests lean on. The set feeds below
// send catalogueGroupId as the value of setGroupAttrId, {"attr_id":23768,"attr_value":28}, and the
// form is found by its caption.
TEST(RadioLists, Identity)
{
    const nk::CardDescriptor &d = RadioDescriptor();
    EXPECT_EQ(d.caption, U("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"));
    EXPECT_EQ(d.productGroup, U("radio"));
    EXPECT_EQ(d.formClass, U("TNC_radio_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tradio_OpisanieFRM"));
    // The order matters beside the names: the form tests choose a kind by its index, where 1 is
    // "Набор" and 2 is "Карточка ИМ".
    EXPECT_EQ(d.cardKinds, (QStringList{U("Единица товара"), U("Набор"), U("Карточка ИМ"), U("Набор ИМ")}));
    EXPECT_EQ(d.catalogueGroupId, 28);
    EXPECT_EQ(d.setGroupAttrId, 23768);
    EXPECT_EQ(d.tableWidth, 32);
    // A title's position is its column number, and table rows are read and written by that number:
    // 10 is the full code, 14 the GTIN, 30 the catalogue id. A column put in the middle shifts the
    // cells after it and breaks the rows in RadioTableFeed.
    const QStringList titles = {U("Код ТНВЭД"),
                                U("Наименование товара"),
                                U("Товарный знак"),
                                U("Вид товара"),
                                U("Собственный вид"),
                                U("Артикул"),
                                U("Арт.Тип"),
                                U("Код ОКПД2"),
                                U("№ ФНН"),
                                U("№ РРП"),
                                U("ТН ВЭД 10"),
                                U("Признак карточки"),
                                U("Категория"),
                                U("Страна"),
                                U("ГТИН"),
                                U("Переменная характеристика (ПХ)"),
                                U("Минимально ПХ"),
                                U("ЕИ min"),
                                U("Номинально (max) ПХ"),
                                U("ЕИ max"),
                                U("Отказное письмо"),
                                U("Свидетельство о гос. регистрации"),
                                U("Декларация о соответствии"),
                                U("Дата ДС"),
                                U("Сертификат соответствия"),
                                U("Дата СС"),
                                U("Прикреплять РД к кодам"),
                                U("Производитель"),
                                U("Импортер"),
                                U("Код товара"),
                                U("Id в каталоге"),
                                U("Статус в каталоге")};
    // Must stop the test on a difference, because the loop reads columns.at(c) for as many columns
    // as there are titles.
    ASSERT_EQ(d.columns.size(), titles.size());
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(d.columns.at(c).title, titles.at(c)) << c;
}

// --- Names ------------------------------------------------------------------------------

TEST(RadioName, PartsByTheirFlags)
{
    // The flags switch the optional parts of the name, brand, article and country. The kind has no
    // flag: it opens the name, and without it the name is empty.
    const QSet<QString> all = {U("cbBrand"), U("cbArt"), U("cbCountry")};
    // texts lists just the controls that differ from the base card in the loop, and flags the
    // parts switched on. In the first case the kind and the article type lose their capitals
    // except the opening one, "Без товарного знака" adds nothing, and "156: КИТАЙ (CN|CHN)" gives
    // "Китай" from between the code and the parenthesis.
    const struct {
        const char *name;
        std::vector<std::pair<const char *, const char *>> texts;
        QSet<QString> flags;
        const char *expected;
    } cases[] = {
        {"every part, no brand", {}, all, "Светильник светодиодный точечный, артикул AB-12, Китай"},
        {"a brand as typed",
         {{"ACcbBrand", " Марка1 "}},
         all,
         "Светильник светодиодный точечный Марка1, артикул AB-12, Китай"},
        {"\"нет\" in any case is no brand",
         {{"ACcbBrand", "НеТ"}},
         all,
         "Светильник светодиодный точечный, артикул AB-12, Китай"},
        {"the own kind",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", "ДИММЕР УНИВЕРСАЛЬНЫЙ"}},
         all,
         "Диммер универсальный, артикул AB-12, Китай"},
        {"the own kind empty: no name", {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", " "}}, all, ""},
        {"no kind: no name", {{"ACcbVid", ""}}, all, ""},
        {"an empty article keeps its word and blank",
         {{"edArtikul", ""}},
         {U("cbArt")},
         "Светильник светодиодный точечный, артикул "},
        {"the article untrimmed",
         {{"cbArtikul", "Модель / Артикул"}, {"edArtikul", " X1"}},
         {U("cbArt")},
         "Светильник светодиодный точечный, модель / артикул  X1"},
        {"the country cut at its first parenthesis",
         {{"ACcbCountry", "663: СЕН-МАРТЕН (французская часть) (MF|MAF)"}},
         {U("cbCountry")},
         "Светильник светодиодный точечный, Сен-мартен"},
        {"Russia",
         {{"ACcbCountry", "643: РОССИЯ (RU|RUS)"}},
         {U("cbCountry")},
         "Светильник светодиодный точечный, Россия"},
        {"a country of five characters adds nothing",
         {{"ACcbCountry", "РФ123"}},
         {U("cbCountry")},
         "Светильник светодиодный точечный"},
        {"a country typed without its code keeps its beginning",
         {{"ACcbCountry", "ГЕРМАНИЯ (DE|DEU)"}},
         {U("cbCountry")},
         "Светильник светодиодный точечный, Германия"},
        {"no boxes", {{"ACcbBrand", "Марка1"}}, {}, "Светильник светодиодный точечный"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::NameInputs in;
        const std::vector<std::pair<const char *, const char *>> base = {
            {"ACcbVid", "СВЕТИЛЬНИК СВЕТОДИОДНЫЙ ТОЧЕЧНЫЙ"},
            {"ACcbBrand", "Без товарного знака"},
            {"cbArtikul", "Артикул"},
            {"edArtikul", "AB-12"},
            {"ACcbCountry", "156: КИТАЙ (CN|CHN)"},
        };
        // The base goes in first and the case's own texts second, because insert() replaces the
        // value of a key already there. In the other order the base would overwrite what the case
        // sets.
        for (const auto &v : {base, c.texts})
            for (const auto &[control, text] : v)
                in.texts.insert(U(control), U(text));
        in.flags = c.flags;
        EXPECT_EQ(nk::BuildName(RadioDescriptor().name, in), U(c.expected))
            << nk::BuildName(RadioDescriptor().name, in).toStdString();
    }
}

// --- The card's check -------------------------------------------------------------------

namespace {

using RadioValues = ControlTexts;

// A complete new unit card that passes the check, so a case that changes one control shows the
// effect of that control. Its GTIN has a true GS1 check digit: 4 + 3*6 + 1 = 23, and 7 brings it
// to 30. An empty edGoodId makes it a new card, and an empty gbPeremen means the characteristic
// box is closed.
const RadioValues kRadioUnitCard = {
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "9405: Светильники и осветительное оборудование"},
    {"edTNVED", "9405410012: Светильники"},
    {"cbKategoriya", "Осветительное оборудование для бытовых целей"},
    {"mmNK", "Прожектор светодиодный авиационный, артикул AB-12"},
    {"ACcbBrand", "Без товарного знака"},
    {"ACcbVid", "ПРОЖЕКТОР СВЕТОДИОДНЫЙ АВИАЦИОННЫЙ"},
    {"ACcbVidMy", ""},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "AB-12"},
    {"acOKPD", "27.40.39.113 Светильники с светодиодными лампами"},
    {"edFNN", "ОТСУТСТВУЕТ"},
    {"edRRPP", "ОТСУТСТВУЕТ"},
    {"cbVidPX", ""},
    {"gbPeremen", ""},
};

// Lays the case's own controls over the whole unit card, so a case names just what it changes. The
// feed tests build their cards through it too, and a change to the base card moves their expected
// texts.
QHash<QString, QString> RadioValuesOf(const RadioValues &own)
{
    return ControlTextsOver(kRadioUnitCard, own);
}

} // namespace

// The check's steps in their order: the own kind, the name, the brand, the GTIN by the kind,
// then (not for sets) the article and the OKPD2 code in its form.
TEST(RadioCheck, FirstProblem)
{
    const char *const form = "ОКПД должен быть в формате XX.XX.XX.XXX";
    // ask is what the form has to do next, message the text to show and focus the control to
    // return to. A passing card has None with both texts empty. GenerateGtin has a focus but no
    // message listed, since it puts a question instead of naming an error.
    const struct {
        const char *name;
        RadioValues own;
        nk::CardAsk ask;
        const char *message;
        const char *focus;
    } cases[] = {
        {"a whole card", {}, nk::CardAsk::None, "", ""},
        {"the own kind missing",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}},
         nk::CardAsk::Message,
         "Необходимо заполнить собственный вид изделия",
         "ACcbVidMy"},
        {"a set needs no own kind",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"cbTovarGtin", "Набор"}},
         nk::CardAsk::None,
         "",
         ""},
        {"a marketplace set needs no own kind",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"cbTovarGtin", "Набор ИМ"}, {"acGtinBox", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"no name", {{"mmNK", " \r\n "}}, nk::CardAsk::Message, "Необходимо указать название товара", "mmNK"},
        {"no brand", {{"ACcbBrand", " "}}, nk::CardAsk::Message, "Необходимо указать товарный знак", "ACcbBrand"},
        // The catalogue's 14 digits of a loaded card (0 in front) are its GTIN, as 13 are; other 14
        // digits are no GTIN, and 12 ask for one.
        {"a loaded card's 14-digit GTIN passes", {{"acGtinBox", "04600000000107"}}, nk::CardAsk::None, "", ""},
        {"14 digits not beginning with 0 are refused",
         {{"acGtinBox", "14600000000104"}},
         nk::CardAsk::Message,
         "ГТИН должен состоять из 13 цифр (или из 14, первая из которых 0), последняя - контрольная цифра GS1. "
         "Неверный ГТИН: \"14600000000104\"",
         "acGtinBox"},
        {"12 digits ask for a new one", {{"acGtinBox", "460000000010"}}, nk::CardAsk::GenerateGtin, "", "acGtinBox"},
        {"a set's GTIN asks too",
         {{"cbTovarGtin", "Набор"}, {"acGtinBox", ""}},
         nk::CardAsk::GenerateGtin,
         "",
         "acGtinBox"},
        {"a marketplace card passes without a GTIN",
         {{"cbTovarGtin", "Карточка ИМ"}, {"acGtinBox", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"no article", {{"edArtikul", " "}}, nk::CardAsk::Message, "Необходимо заполнить артикул", "edArtikul"},
        {"no OKPD2", {{"acOKPD", " "}}, nk::CardAsk::Message, "Необходимо выбрать/заполнить ОКПД", "acOKPD"},
        {"27.40.39.113 passes", {{"acOKPD", "27.40.39.113"}}, nk::CardAsk::None, "", ""},
        {"27.40.39.11 passes", {{"acOKPD", "27.40.39.11"}}, nk::CardAsk::None, "", ""},
        {"27.40.39 fails", {{"acOKPD", "27.40.39"}}, nk::CardAsk::Message, form, "acOKPD"},
        {"27-40.39.113 fails", {{"acOKPD", "27-40.39.113"}}, nk::CardAsk::Message, form, "acOKPD"},
        {"a set skips the article and the code",
         {{"cbTovarGtin", "Набор"}, {"edArtikul", ""}, {"acOKPD", "27"}},
         nk::CardAsk::None,
         "",
         ""},
        {"no category and no code pass", {{"cbKategoriya", ""}, {"edTNVED", ""}}, nk::CardAsk::None, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument says the GTIN box is enabled, which is the state of a card not read
        // from the catalogue. With false the same values lead to the question tested in
        // ExistingCardAsks.
        const nk::CardCheck check = nk::CheckCard(RadioDescriptor(), RadioValuesOf(c.own), true);
        EXPECT_EQ(check.ask, c.ask) << check.message.toStdString();
        // The message is compared where the case lists one. A GenerateGtin case is held by its ask
        // and focus, and any text that comes with it is left open.
        if (*c.message) {
            EXPECT_EQ(check.message, U(c.message));
        }
        EXPECT_EQ(check.focus, U(c.focus));
    }
}

// A card read from the catalogue (the GTIN box disabled) asks before it is changed, whatever its kind.
TEST(RadioCheck, ExistingCardAsks)
{
    for (const char *kind : {"Единица товара", "Карточка ИМ"}) {
        SCOPED_TRACE(kind);
        // With the unit kind these are the values that pass as "a whole card" above, so the
        // disabled box alone brings the question. The marketplace card shows that a kind which
        // needs no GTIN is asked as well.
        const nk::CardCheck check =
            nk::CheckCard(RadioDescriptor(), RadioValuesOf({{"cbTovarGtin", kind}}), /*gtinEnabled=*/false);
        EXPECT_EQ(check.ask, nk::CardAsk::ExistingCard) << check.message.toStdString();
    }
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Returns the feed as compact JSON text, so the cases compare the order of keys and the quoting,
// not just the values. A refusal comes back with the prefix "refused: ", which no expected feed
// begins with, and so appears in the failure output with its reason.
std::string RadioEditorFeed(const RadioValues &own, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(RadioDescriptor(), RadioValuesOf(own), {}, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// These macros are pieces of one JSON text, joined by the compiler as adjacent string literals.
// This piece ends in a comma, so another member has to follow it.
#define RADIO_NAME R"("good_name":"Прожектор светодиодный авиационный, артикул AB-12",)"
// Opens the array and the card object and runs up to the place of good_attrs. 239046 is the id of
// the base card's category, as listed in CategoriesOfGroupsAndIds.
#define RADIO_UNIT_HEAD                                                                                                \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"9405410012","brand":"Без товарного знака",)"  \
    R"("categories":[239046],)" RADIO_NAME
// Leaves the good_attrs array open, with no comma after the last attribute. A case either closes
// it with "]}]" or goes on with a piece that starts with a comma, which is how optional attributes
// come after the code.
#define RADIO_ATTRS_TO_CODE                                                                                              \
    R"("good_attrs":[{"attr_id":12,"attr_value":"ПРОЖЕКТОР СВЕТОДИОДНЫЙ АВИАЦИОННЫЙ"},)" \
    R"({"attr_id":13914,"attr_value":"AB-12","attr_value_type":"Артикул"},)"                                      \
    R"({"attr_id":3961,"attr_value":"27.40.39.113"},{"attr_id":23819,"attr_value":"ОТСУТСТВУЕТ"},)"           \
    R"({"attr_id":2463,"attr_value":"ОТСУТСТВУЕТ"},{"attr_id":13933,"attr_value":"9405410012"})"

// One case per rule of the one-card feed.
TEST(RadioFeed, EditorCards)
{
    // "]}]" closes the attributes, the card and the outer array. Cases whose change must not reach
    // the feed expect this same text.
    const std::string unit = RADIO_UNIT_HEAD RADIO_ATTRS_TO_CODE "]}]";
    // The tick in cbNotMandat is what lets the documents into the feed; with it cleared, the same
    // fields give the plain unit. The date is turned round on the way: "D-1" with "01.02.2024"
    // goes out as "D-1:::2024-02-01".
    const RadioValues described = {
        {"cbNotMandat", "1"}, {"edSGR", "RU-1"}, {"edDS", "D-1"}, {"tDS", "01.02.2024"}, {"cbAutoRD", "1"}};
    // Appends b to a copy of a, leaving the shared base list as it was. A control named in both
    // stands twice in the result, and the cases count on the later entry winning: lengths followed
    // by an empty gbPeremen has to act as a closed box.
    auto with = [](RadioValues a, const RadioValues &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // An open box with both ends filled gives three attributes: 24003 the type, 24004 the minimum
    // "10" in мм and 24005 the maximum "2" in м. The cases below take away the box, the type or
    // one unit to show what each of them holds back.
    const RadioValues lengths = {{"gbPeremen", nk::kPanelOpen},
                                 {"cbVidPX", "ДЛИНА"},
                                 {"edMinPX", "10"},
                                 {"cbMinPX", "мм"},
                                 {"edMaxPX", "2"},
                                 {"cbMaxPX", "м"}};
    // The kind and the catalogue id decide which members a card has. An existing card sends
    // good_id in place of gtin, tnved, brand and categories. A marketplace card sends is_sim and
    // no gtin, while a marketplace set sends an empty one. Sets leave out categories and the
    // unit's attributes and begin theirs with 23768.
    const struct {
        const char *name;
        RadioValues own;
        std::string feed;
    } cases[] = {
        {"a unit with its category", {}, unit},
        {"an existing card",
         {{"edGoodId", "12345"}},
         R"([{"good_id":12345,"moderation":1,)" RADIO_NAME RADIO_ATTRS_TO_CODE "]}]"},
        {"a draft", {}, unit},
        {"the own kind beside НЕТ В СПРАВОЧНИКЕ",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", " ДИММЕР "}},
         RADIO_UNIT_HEAD
         R"("good_attrs":[{"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ДИММЕР"},)"
         R"({"attr_id":13914,"attr_value":"AB-12","attr_value_type":"Артикул"},)"
         R"({"attr_id":3961,"attr_value":"27.40.39.113"},{"attr_id":23819,"attr_value":"ОТСУТСТВУЕТ"},)"
         R"({"attr_id":2463,"attr_value":"ОТСУТСТВУЕТ"},{"attr_id":13933,"attr_value":"9405410012"}]}])"},
        {"an own kind without НЕТ В СПРАВОЧНИКЕ is not sent", {{"ACcbVidMy", "ДИММЕР"}}, unit},
        {"the characteristic while its box is open", lengths,
         RADIO_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":24003,"attr_value":"ДЛИНА"},{"attr_id":24004,"attr_value":"10","attr_value_type":"мм"},)"
         R"({"attr_id":24005,"attr_value":"2","attr_value_type":"м"}]}])"},
        {"the characteristic with its box closed", with(lengths, {{"gbPeremen", ""}}), unit},
        {"no characteristic: the type alone", with(lengths, {{"cbVidPX", "ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ"}}),
         RADIO_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":24003,"attr_value":"ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ"}]}])"},
        {"a minimum without its unit is not sent", with(lengths, {{"cbMinPX", ""}}),
         RADIO_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":24003,"attr_value":"ДЛИНА"},{"attr_id":24005,"attr_value":"2","attr_value_type":"м"}]}])"},
        {"documents while not described", with(described, {{"cbNotMandat", ""}}), unit},
        {"documents described", described,
         RADIO_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":23765,"attr_value":"RU-1"},{"attr_id":23557,"attr_value":"D-1:::2024-02-01"},)"
         R"({"attr_id":23811,"attr_value":"ДА"}]}])"},
        {"a refusal letter with one tick is not sent", {{"cbNotMandat", "1"}, {"edOtkP", "Письмо №1"}}, unit},
        {"a refusal letter with both ticks stands for the documents",
         with(described, {{"cbNoSert", "1"}, {"edOtkP", "Письмо №1"}}),
         RADIO_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"}]}])"},
        {"the country's two letters while described",
         {{"cbNotMandat", "1"}, {"ACcbCountry", "643: РОССИЯ (RU|RUS)"}},
         RADIO_UNIT_HEAD RADIO_ATTRS_TO_CODE R"(,{"attr_id":2630,"attr_value":"RU"}]}])"},
        {"a country typed without its codes is not sent", {{"cbNotMandat", "1"}, {"ACcbCountry", "РОССИЯ"}}, unit},
        {"a marketplace card without a category",
         {{"cbTovarGtin", "Карточка ИМ"}, {"acGtinBox", ""}, {"cbKategoriya", ""}},
         R"([{"is_sim":1,"moderation":1,"tnved":"9405410012","brand":"Без товарного знака",)" RADIO_NAME
             RADIO_ATTRS_TO_CODE "]}]"},
        {"a marketplace card with its category",
         {{"cbTovarGtin", "Карточка ИМ"}, {"acGtinBox", ""}},
         R"([{"is_sim":1,"moderation":1,"tnved":"9405410012","brand":"Без товарного знака","categories":[239046],)" RADIO_NAME
             RADIO_ATTRS_TO_CODE "]}]"},
        {"a marketplace set without components: the group, the composition and the count",
         {{"cbTovarGtin", "Набор ИМ"}, {"acGtinBox", ""}, {"mmSostavNabor", "Лампа (2 шт.)"}, {"edKolNabor", "2"}},
         R"([{"is_sim":1,"is_set":1,"gtin":"","moderation":1,"tnved":"9405410012","brand":"Без товарного знака",)" RADIO_NAME
         R"x("good_attrs":[{"attr_id":23768,"attr_value":28},{"attr_id":16271,"attr_value":"Лампа (2 шт.)"},)x"
         R"({"attr_id":23821,"attr_value":"2"}]}])"},
        {"a set without components",
         {{"cbTovarGtin", "Набор"}},
         R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"9405410012","brand":"Без товарного знака",)" RADIO_NAME
         R"("good_attrs":[{"attr_id":23768,"attr_value":28}]}])"},
        {"an empty category sends none",
         {{"cbKategoriya", ""}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"9405410012","brand":"Без товарного знака",)" RADIO_NAME
             RADIO_ATTRS_TO_CODE "]}]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RadioEditorFeed(c.own), c.feed);
    }
    // rfind with start position 0 can match only at the beginning, so this tests how the feed
    // starts and leaves the rest open. It shows the moderation argument going out as the number
    // given.
    EXPECT_EQ(RadioEditorFeed({}, 0).rfind(R"([{"gtin":"4600000000107","moderation":0,)", 0), 0u);
}

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 parse back as typed.
TEST(RadioFeed, OwnWordsParseBack)
{
    // The emoji lies outside the basic Unicode plane and takes two UTF-16 units in a QString, so
    // it also tests that such pairs survive the conversion to UTF-8 and back.
    const QString odd = U("Лампа \"люкс\" \\ a\tb\r\nc 💡 ẞ");
    // Both settings are needed for the text to reach the feed at all: ACcbVidMy is sent just
    // beside "НЕТ В СПРАВОЧНИКЕ", and cbVidPX just while the characteristic box is open.
    const RadioValues own = {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"gbPeremen", nk::kPanelOpen}};
    for (const char *control : {"mmNK", "ACcbBrand", "ACcbVidMy", "edArtikul", "cbVidPX"}) {
        SCOPED_TRACE(control);
        // Built afresh for each control, so the odd text stands in one field at a time and a match
        // cannot come from the field tried before.
        QHash<QString, QString> values = RadioValuesOf(own);
        values.insert(U(control), odd);
        const nk::EditorFeed feed = nk::BuildEditorFeed(RadioDescriptor(), values, {}, 1);
        ASSERT_TRUE(feed.refusal.isEmpty());
        // The feed is parsed again and the decoded values compared, so any valid way of escaping a
        // character is accepted.
        const nlohmann::json item = nlohmann::json::parse(feed.feed.dump()).at(0);
        bool found = QString::fromStdString(item.at("brand").get<std::string>()) == odd
                     || QString::fromStdString(item.at("good_name").get<std::string>()) == odd;
        // get<std::string>() throws on a value that is not a string. That holds for this unit
        // card, but a set's attribute 23768 is the number 28, so the loop would not work unchanged
        // for a set.
        for (const nlohmann::json &a : item.at("good_attrs"))
            found = found || QString::fromStdString(a.at("attr_value").get<std::string>()) == odd;
        EXPECT_TRUE(found) << item.dump();
    }
}

namespace {

using RadioCells = std::vector<std::pair<int, const char *>>;

const RadioCells kRadioUnitRow = {
    {0, "9405"},
    {1, "Прожектор светодиодный авиационный, артикул AB-12"},
    {2, "Без товарного знака"},
    {3, "ПРОЖЕКТОР СВЕТОДИОДНЫЙ АВИАЦИОННЫЙ"},
    {5, "AB-12"},
    {6, "Артикул"},
    {7, "27.40.39.113"},
    {8, "ОТСУТСТВУЕТ"},
    {9, "ОТСУТСТВУЕТ"},
    {10, "9405410012"},
    {11, "Единица товара"},
    {12, "Осветительное оборудование для бытовых целей"},
    {14, "4600000000107"},
};

// Builds a two-row table, the titles in row 0 and the card in row 1, and returns its feed as text
// in the same form as RadioEditorFeed, with a refusal marked by its prefix.
std::string RadioTableFeed(const RadioCells &own)
{
    StringTable table;
    // The width has to match the descriptor's 32 columns, since cases write as far right as column
    // 30, the catalogue id.
    table.SetColCount(32);
    table.SetRowCount(2);
    for (int c = 0; c < RadioDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, RadioDescriptor().columns.at(c).title);
    // The unit row is written first and the case's cells over it, so a case can replace a cell of
    // the base row as well as fill an empty one.
    for (const RadioCells &cells : {kRadioUnitRow, own})
        for (const auto &[col, text] : cells)
            table.SetCells(col, 1, U(text));
    const nk::TableFeed feed = nk::BuildTableFeed(RadioDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// Expands to the same text as RADIO_UNIT_HEAD: a unit from the table and the same unit from the
// editor are expected to give identical feeds. A change to the order of members in one has to be
// weighed against the other.
#define RADIO_TABLE_UNIT_HEAD                                                                                          \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"9405410012","brand":"Без товарного знака",)"  \
    R"("categories":[239046],)" RADIO_NAME

// One case per rule of the table's feed: the country only as two letters, the characteristic by
// its cells, the documents whenever filled.
TEST(RadioFeed, TableRows)
{
    const std::string unit = RADIO_TABLE_UNIT_HEAD RADIO_ATTRS_TO_CODE "]}]";
    // Rows follow looser rules than the editor. No tick is needed for the documents, and a refusal
    // letter goes out beside them instead of replacing them. A value still needs its unit: the
    // maximum "2" with an empty column 19 is dropped while the type and minimum stay. A date such
    // as 31.02.2024 costs the row its declaration, not the whole feed.
    const struct {
        const char *name;
        RadioCells own;
        std::string feed;
    } cases[] = {
        {"a unit", {}, unit},
        {"\"RU\" is sent",
         {{13, "RU"}},
         RADIO_TABLE_UNIT_HEAD RADIO_ATTRS_TO_CODE R"(,{"attr_id":2630,"attr_value":"RU"}]}])"},
        {"\"RUS\" is not", {{13, "RUS"}}, unit},
        {"an existing card", {{30, "777"}}, R"([{"good_id":777,"moderation":1,)" RADIO_NAME RADIO_ATTRS_TO_CODE "]}]"},
        {"the own kind beside НЕТ В СПРАВОЧНИКЕ",
         {{3, "НЕТ В СПРАВОЧНИКЕ"}, {4, "ДИММЕР"}},
         RADIO_TABLE_UNIT_HEAD
         R"("good_attrs":[{"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ДИММЕР"},)"
         R"({"attr_id":13914,"attr_value":"AB-12","attr_value_type":"Артикул"},)"
         R"({"attr_id":3961,"attr_value":"27.40.39.113"},{"attr_id":23819,"attr_value":"ОТСУТСТВУЕТ"},)"
         R"({"attr_id":2463,"attr_value":"ОТСУТСТВУЕТ"},{"attr_id":13933,"attr_value":"9405410012"}]}])"},
        {"the characteristic and its values",
         {{15, "ДЛИНА"}, {16, "10"}, {17, "мм"}, {18, "2"}, {19, ""}},
         RADIO_TABLE_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":24003,"attr_value":"ДЛИНА"},{"attr_id":24004,"attr_value":"10","attr_value_type":"мм"}]}])"},
        {"no characteristic: no values",
         {{15, "ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ"}, {16, "10"}, {17, "мм"}},
         RADIO_TABLE_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":24003,"attr_value":"ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ"}]}])"},
        {"a refusal letter beside the documents, and ДА",
         {{20, "Письмо"}, {22, "D-1"}, {23, "01.02.2024"}, {26, "ДА"}, {27, "Завод"}},
         RADIO_TABLE_UNIT_HEAD RADIO_ATTRS_TO_CODE
         R"(,{"attr_id":23300,"attr_value":"Письмо","attr_value_type":"ДА"},)"
         R"({"attr_id":23557,"attr_value":"D-1:::2024-02-01"},{"attr_id":23811,"attr_value":"ДА"},)"
         R"({"attr_id":2503,"attr_value":"Завод"}]}])"},
        {"НЕТ sends no 23811", {{26, "НЕТ"}}, unit},
        {"an unreadable date drops its document", {{22, "D-1"}, {23, "31.02.2024"}}, unit},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RadioTableFeed(c.own), c.feed);
    }
}

} // namespace radio_data
