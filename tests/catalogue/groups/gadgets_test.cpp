// The laptops-and-smartphones form's data without a window: its lists and tree, its table's
// layout, its name, its card check and its feeds byte for byte.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/groups/control_texts.h"
#include "catalogue/groups/gadgets/core/gadgets_check.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gadgets_data {

// --- Lists ------------------------------------------------------------------------------

TEST(GadgetsLists, CategoriesWithTheirIdsAndLists)
{
    // One row per category: its id, the exact number and first entry of its kinds, its complete
    // code list, the number and first code of its OKPD2 entries, and whether it has the processor,
    // memory and screen properties. The rows stand in the order Categories() returns, because the
    // names gathered from them are compared with that list as a whole. A new category needs its
    // row at the right place here.
    const struct {
        const char *category, *id;
        int kinds;
        const char *firstKind;
        QStringList codes;
        int okpd;
        const char *firstOkpd;
        bool properties;
    } cases[] = {
        {"Ноутбуки", "30463", 7, "НОУТБУК", {U("8471300000")}, 6, "26.20.11.110", true},
        {"Планшеты", "30466", 3, "ПЛАНШЕТ", {U("8471300000")}, 6, "26.20.11.110", true},
        {"Электронные книги", "30467", 2, "КНИГА ЭЛЕКТРОННАЯ", {U("8471300000")}, 6, "26.20.11.110", true},
        {"Смартфоны", "30514", 5, "СМАРТФОН", {U("8517130000")}, 1, "26.30.22.110", true},
        {"Мобильные телефоны",
         "30515",
         6,
         "АППАРАТ ТЕЛЕФОННЫЙ СОТОВЫЙ МОБИЛЬНЫЙ",
         {U("8517140000"), U("8517180000")},
         1,
         "26.30.22.110",
         false},
        {"Стационарные сотовые телефоны",
         "237855",
         4,
         "АППАРАТ ТЕЛЕФОННЫЙ СОТОВЫЙ СТАЦИОНАРНЫЙ",
         {U("8517110000")},
         1,
         "26.30.21.000",
         false},
    };
    QStringList names;
    // The ASSERTs in this loop leave the whole test, so a wrong count in one category also keeps
    // the later categories and the checks after the loop from running. The trace names the
    // category that failed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const QString category = U(c.category);
        names << category;
        EXPECT_EQ(gadgets::CategoryId(category), U(c.id));
        const QStringList kinds = gadgets::KindsOf(category);
        // Asserted rather than expected because the next line calls first(), which must not be
        // called on an empty list.
        ASSERT_EQ(kinds.size(), c.kinds);
        EXPECT_EQ(kinds.first(), U(c.firstKind));
        // No own kind: every kind is the catalogue's.
        EXPECT_FALSE(kinds.contains(U("НЕТ В СПРАВОЧНИКЕ")));
        QStringList codes;
        // An entry is the ten digits, a colon and a blank, then the description. In "8517130000:
        // Смартфоны" characters 10 and 11 are ": " and left(10) is the bare code. The card's check
        // and the feeds work from those ten digits, so the fixed position of the colon matters.
        for (const QString &entry : gadgets::TnvedCodesOf(category)) {
            EXPECT_EQ(entry.mid(10, 2), U(": ")) << entry.toStdString();
            codes << entry.left(10);
        }
        // The whole list is compared, so a missing, additional or reordered code fails. The mobile
        // phones are the one category here with two codes, 8517140000 before 8517180000.
        EXPECT_EQ(codes, c.codes);
        const QStringList okpd = gadgets::OkpdCodesOf(category);
        ASSERT_EQ(okpd.size(), c.okpd);
        // The appended blank makes the comparison cover the complete code: without it a longer
        // code that begins with the same characters would pass too.
        EXPECT_TRUE(okpd.first().startsWith(U(c.firstOkpd) + QLatin1Char(' '))) << okpd.first().toStdString();
        for (const QString &entry : okpd)
            EXPECT_EQ(entry.mid(2, 1) + entry.mid(5, 1) + entry.mid(8, 1) + entry.mid(12, 1), U("... "))
                << entry.toStdString();
        EXPECT_EQ(gadgets::HasProperties(category), c.properties);
    }
    // The order counts as well as the content: TreeCategoryIndex returns a position in this list,
    // so moving a category here without changing the index would make a tree code choose the wrong
    // one.
    EXPECT_EQ(gadgets::Categories(), names);
    // Names compared exactly.
    for (const char *other : {"ноутбуки", "Ноутбуки ", "Печатные схемы", ""})
        EXPECT_EQ(gadgets::CategoryId(U(other)), QString()) << other;
    // These three pin complete entries with their descriptions, where the loop above looked at
    // codes and separators only.
    EXPECT_EQ(gadgets::TnvedCodesOf(U("Смартфоны")), QStringList{U("8517130000: Смартфоны")});
    EXPECT_EQ(gadgets::OkpdCodesOf(U("Стационарные сотовые телефоны")).value(0),
              U("26.30.21.000 Аппараты телефонные проводные с беспроводной трубкой"));
    EXPECT_EQ(gadgets::TnvedCodesOf(U("Стационарные сотовые телефоны")).value(0),
              U("8517110000: Телефонные аппараты для проводной связи с беспроводной трубкой"));
}

// Two flat lists behind the form: the colours offered, and the code reference, whose nesting is
// carried by leading tabs in the text of each node.
TEST(GadgetsLists, ColoursAndTree)
{
    const QStringList colours = gadgets::Colours();
    // The size is asserted first because first() and last() need a list that isn't empty.
    ASSERT_EQ(colours.size(), 44);
    EXPECT_EQ(colours.first(), U("БЕЖЕВЫЙ"));
    EXPECT_EQ(colours.last(), U("ЧЕРНЫЙ/СЕРЫЙ"));
    EXPECT_TRUE(colours.contains(U("ЧЕРНЫЙ")));
    // A set drops repeated entries, so the same 44 here proves that no colour is listed twice.
    EXPECT_EQ(QSet<QString>(colours.begin(), colours.end()).size(), 44);

    const QStringList tree = gadgets::TnvedTree();
    // Later lines read nodes up to index 7 with at(), which requires the index to exist, so a tree
    // of another size must stop the test here.
    ASSERT_EQ(tree.size(), 8);
    int pickable = 0;
    for (const QString &node : tree) {
        const QString text = node.trimmed();
        // A node counts as pickable when its first colon stands at index 10, that is, after ten
        // characters of code. "8517130000: смартфоны" counts, while "85171: телефонные аппараты"
        // has its colon at 5 and is a heading. The tabs are trimmed first, otherwise they would
        // shift the colon.
        pickable += text.indexOf(QLatin1Char(':')) == 10 ? 1 : 0;
        EXPECT_LE(text.size(), 255) << text.toStdString();
    }
    // Five of the eight nodes carry a ten-digit code; the other three are headings that group
    // them.
    EXPECT_EQ(pickable, 5);
    EXPECT_EQ(tree.at(2).size(), 255); // the heading cut at 255 characters
    // The number of leading tabs is the depth: the subheading 85171 has one and the codes below it
    // two. Dropping a tab would change a node's place in the tree, not just its look.
    EXPECT_EQ(tree.at(5), U("\t\t8517130000: смартфоны"));
    EXPECT_TRUE(tree.at(3).startsWith(U("\t85171: телефонные аппараты, включая смартфоны")));
    EXPECT_EQ(tree.at(7), U("\t\t8517180000: прочие"));
}

// A code of the reference chooses its category: laptops, smartphones, the fixed phones, and
// every other code the mobile phones.
TEST(GadgetsLists, TreeCodeChoosesCategory)
{
    // The entry is a position in Categories(): 0 laptops, 3 smartphones, 4 mobile phones, 5 fixed
    // phones. Tablets and electronic books, at 1 and 2, share the code 8471300000 with the
    // laptops, so that code can't tell them apart and gives 0.
    const struct {
        const char *code;
        int entry;
    } cases[] = {
        {"8471300000", 0}, {"8517130000", 3}, {"8517110000", 5}, {"8517180000", 4}, {"8517140000", 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gadgets::TreeCategoryIndex(U(c.code)), c.entry) << c.code;
    // Ties the index to a name: 8517180000 gives 4, and entry 4 must be the mobile phones. The
    // numbers above would still pass if the list were reordered, this line wouldn't.
    EXPECT_EQ(gadgets::Categories().value(gadgets::TreeCategoryIndex(U("8517180000"))), U("Мобильные телефоны"));
}

// Pins the descriptor's fixed values. They are the contract between this product group and the
// shared nk functions, which receive the descriptor as an argument in the name, check and feed
// tests below.
TEST(GadgetsLists, Identity)
{
    const nk::CardDescriptor &d = GadgetsDescriptor();
    EXPECT_EQ(d.caption, U("НОУТБУКИ И СМАРТФОНЫ"));
    EXPECT_EQ(d.productGroup, U("gadgets"));
    EXPECT_EQ(d.formClass, U("TNC_gadgets_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tgadgets_OpisanieFRM"));
    EXPECT_EQ(d.windowCaption, U("Описание товаров (Национальный каталог)"));
    EXPECT_EQ(d.cardKinds, (QStringList{U("Единица товара"), U("Набор"), U("Карточка ИМ"), U("Набор ИМ")}));
    // Both numbers meet again in the feed of a set, which sends attribute 23768 with the value 51,
    // written as a number and not as a quoted text.
    EXPECT_EQ(d.catalogueGroupId, 51);
    EXPECT_EQ(d.setGroupAttrId, 23768);
    EXPECT_EQ(d.tableWidth, 34);
    // The position of a title is its column number, from 0 to 33, and the row tests below address
    // cells by it: 10 is the ten-digit code, 14 the GTIN, 32 the catalogue id. The title "ЕИ"
    // stands twice, at 17 and 19, for the units of the two memories, so a title alone doesn't
    // identify a column.
    const QStringList titles = {U("Код ТНВЭД"),
                                U("Наименование товара"),
                                U("Товарный знак"),
                                U("Вид товара"),
                                U("Цвет"),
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
                                U("Размер экрана, дюйм"),
                                U("Встроенная память"),
                                U("ЕИ"),
                                U("Оперативная память"),
                                U("ЕИ"),
                                U("Производитель процессора"),
                                U("Модель процессора"),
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
    QStringList columns;
    for (const nk::CardColumn &c : d.columns)
        columns << c.title;
    // Comparing the complete list also fixes the width: 34 titles match tableWidth, and a column
    // inserted in the middle shows up here before it shifts the cells of the feeds.
    EXPECT_EQ(columns, titles);
    // The own cards listed are those of the two headings.
    EXPECT_EQ(d.ownCards.listHeadings, (QStringList{U("8471"), U("8517")}));
    // 8517130000 begins with the heading 8517 and is kept; 8539100001 begins with neither 8471 nor
    // 8517 and is left out.
    EXPECT_TRUE(nk::KeptInList(d.ownCards, U("8517130000"), true));
    EXPECT_FALSE(nk::KeptInList(d.ownCards, U("8539100001"), true));
}

// The settings: six name boxes, all ticked, and the cards per request; no country box.
TEST(GadgetsLists, SettingsKeys)
{
    const nk::CardDescriptor &d = GadgetsDescriptor();
    QStringList keys;
    for (const nk::CardSettingKey &k : d.settings)
        keys << QString::fromLatin1(k.key);
    // The order is part of the expectation, since the start date is fetched below by its position,
    // 1.
    EXPECT_EQ(keys, (QStringList{U("apikeyGS"), U("dateStartGS"), U("dateStopGS"), U("BrandNK"), U("ArtikulNK"),
                                 U("CpuNK"), U("DisplayNK"), U("PzuNK"), U("OzuNK"), U("CountNK")}));
    EXPECT_FALSE(keys.contains(U("CountryNK")));
    // Only settings of type Flag are held to "1", both as the default and as the standard value;
    // the texts, dates and the count have values of their own.
    for (const nk::CardSettingKey &k : d.settings)
        if (k.type == nk::SettingType::Flag) {
            EXPECT_EQ(k.defaultValue, U("1")) << k.key;
            EXPECT_EQ(k.standardValue, U("1")) << k.key;
        }
    // One setting carries three different dates, so the three fields aren't interchangeable:
    // defaultValue, tabDefault and standardValue each have to be read from their own place.
    const nk::CardSettingKey &start = d.settings.at(1);
    EXPECT_EQ(start.defaultValue, U("01.01.2026"));
    EXPECT_EQ(start.tabDefault, U("01.01.2020"));
    EXPECT_EQ(start.standardValue, U("01.09.2024"));
}

// --- Names ------------------------------------------------------------------------------

// The engine's part of the name (the form closes the screen's size with the inch sign): the kind
// capitalised, the brand unless it reads as none, then the model, the processor, the two memories
// and the screen, each under its box and written even when empty.
TEST(GadgetsName, PartsByTheirFlags)
{
    // The flags are the names of the ticked boxes. A name missing from the set means the box is
    // clear, and its piece then goes together with its comma.
    const QSet<QString> all = {U("cbBrand"), U("cbArt"), U("cbCPU"), U("cbNamePZU"), U("cbNameOZU"), U("cbDiagonal")};
    // Copies the full set and takes one box out, so each of these cases differs from the example
    // by exactly one flag.
    auto without = [&](const char *flag) {
        QSet<QString> flags = all;
        flags.remove(U(flag));
        return flags;
    };
    // Texts holds only what differs from the base values below. The brand follows the kind after a
    // blank, the other pieces after ", ", so without a brand "Ноутбук Марка2, X15" becomes
    // "Ноутбук, X15". An empty piece keeps its comma and a memory its unit: empty model,
    // processor, built-in memory and screen give "Ноутбук Марка2, , ,  Гбайт, 16 Гбайт, ", with
    // two blanks before the first "Гбайт" and one at the end.
    const struct {
        const char *name;
        std::vector<std::pair<const char *, const char *>> texts;
        QSet<QString> flags;
        const char *expected;
    } cases[] = {
        {"the example", {}, all, "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6"},
        {"no brand", {{"ACcbBrand", "Без товарного знака"}}, all, "Ноутбук, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6"},
        {"\"нет\" in any case", {{"ACcbBrand", " НЕТ "}}, all, "Ноутбук, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6"},
        {"empty pieces still written",
         {{"edArtikul", ""}, {"edCpuModel", " "}, {"edPZU", ""}, {"edDisplay", ""}},
         all,
         "Ноутбук Марка2, , ,  Гбайт, 16 Гбайт, "},
        {"pieces trimmed",
         {{"edArtikul", " X15 "}, {"edOZU", " 16 "}},
         all,
         "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6"},
        {"no model box", {}, without("cbArt"), "Ноутбук Марка2, Core i5, 512 Гбайт, 16 Гбайт, 15.6"},
        {"no processor box", {}, without("cbCPU"), "Ноутбук Марка2, X15, 512 Гбайт, 16 Гбайт, 15.6"},
        {"no built-in memory box", {}, without("cbNamePZU"), "Ноутбук Марка2, X15, Core i5, 16 Гбайт, 15.6"},
        {"no main memory box", {}, without("cbNameOZU"), "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 15.6"},
        {"no screen box", {}, without("cbDiagonal"), "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт"},
        {"no brand box", {}, without("cbBrand"), "Ноутбук, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6"},
        {"an empty kind: no name", {{"ACcbVid", " "}}, all, ""},
        {"the colour and the article kind never enter",
         {{"accbColor", "БЕЛЫЙ"}, {"cbArtikul", "Артикул"}},
         all,
         "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::NameInputs in;
        // The controls of the example card. The colour and the article kind are filled on purpose
        // although the name doesn't use them: left empty, they couldn't show that they stay out.
        const std::vector<std::pair<const char *, const char *>> base = {
            {"ACcbVid", "НОУТБУК"}, {"ACcbBrand", "Марка2"}, {"edArtikul", "X15"},   {"edCpuModel", "Core i5"},
            {"edPZU", "512"},       {"cbPzu", "Гбайт"},      {"edOZU", "16"},        {"cbOZU", "Гбайт"},
            {"edDisplay", "15.6"},  {"cbArtikul", "Модель"}, {"accbColor", "ЧЕРНЫЙ"}};
        // The base goes in first and the case second, because a later insert under the same key
        // replaces the earlier text. In the other order a case's own texts would be lost.
        for (const auto &v : {base, c.texts})
            for (const auto &[control, text] : v)
                in.texts.insert(U(control), U(text));
        in.flags = c.flags;
        EXPECT_EQ(nk::BuildName(GadgetsDescriptor().name, in), U(c.expected));
    }
}

// --- The card's check -------------------------------------------------------------------

namespace {

using GadgetsValues = ControlTexts;

// A complete laptop card that passes the check with nothing to ask. The check and editor feed
// cases state only their differences from it, so changing a value here changes the expected feeds
// as well. The code and the OKPD2 carry their descriptions, as picked from the lists, and the name
// ends with the inch sign that the form adds. The GTIN 4600000000107 has a correct check digit: 4
// + 3*6 + 1 = 23, and 7 more make 30.
const GadgetsValues kGadgetsUnitCard = {
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "8471"},
    {"cbKategoriya", "Ноутбуки"},
    {"edTNVED", "8471300000: Машины вычислительные портативные"},
    {"acOKPD", "26.20.11.110 Компьютеры портативные"},
    {"mmNK", "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6\""},
    {"ACcbBrand", "Марка2"},
    {"ACcbVid", "НОУТБУК"},
    {"accbColor", "ЧЕРНЫЙ"},
    {"cbArtikul", "Модель"},
    {"edArtikul", "X15"},
    {"edFNN", "ОТСУТСТВУЕТ"},
    {"edRRPP", "ОТСУТСТВУЕТ"},
    {"edCpuProduser", "Intel"},
    {"edCpuModel", "Core i5"},
    {"edPZU", "512"},
    {"cbPzu", "Гбайт"},
    {"edOZU", "16"},
    {"cbOZU", "Гбайт"},
    {"edDisplay", "15.6"},
    {"cbDisplay", "дюйм"},
};

// Lays a case's own texts over the whole card. A control the case names takes the case's text,
// also when that is empty, and the others keep the card's.
QHash<QString, QString> GadgetsValuesOf(const GadgetsValues &own)
{
    return ControlTextsOver(kGadgetsUnitCard, own);
}

} // namespace

// The check's eight steps in their order, each stopping at its first problem.
TEST(GadgetsCheck, FirstProblem)
{
    const char *const okpdForm = "ОКПД должен быть в формате XX.XX.XX.XXX";
    // Cases that empty two fields pin the order of the steps: the problem expected is the one
    // checked first, such as the card kind before the category, or the screen before the GTIN.
    // "14600000000104" is refused although its check digit is right (3 + 4 + 18 + 1 = 26, and 4
    // more make 30); its leading 1 sets it apart from "04600000000107", which is the 13-digit GTIN
    // with a 0 in front. The category decides whether processor, memory and screen are required,
    // the card kind whether the GTIN and the OKPD2 are.
    const struct {
        const char *name;
        GadgetsValues own;
        nk::CardAsk ask;
        const char *message;
        const char *focus;
    } cases[] = {
        {"a whole card", {}, nk::CardAsk::None, "", ""},
        {"no card kind",
         {{"cbTovarGtin", ""}, {"cbKategoriya", ""}},
         nk::CardAsk::Message,
         "Вы не выбрали тип карточки, которую собрались создать",
         "cbTovarGtin"},
        {"no category before no code",
         {{"cbKategoriya", " "}, {"edTNVED", ""}},
         nk::CardAsk::Message,
         "Вы не выбрали категорию создаваемой карточки",
         "cbKategoriya"},
        {"no code", {{"edTNVED", " "}}, nk::CardAsk::Message, "Вы не указали ТН ВЭД создаваемой карточки", "edTNVED"},
        {"a short code",
         {{"edTNVED", "847130000"}},
         nk::CardAsk::Message,
         "ТН ВЭД должен быть 10-и значным",
         "edTNVED"},
        {"the bare code passes", {{"edTNVED", " 8471300000 "}}, nk::CardAsk::None, "", ""},
        {"no name", {{"mmNK", " \r\n"}}, nk::CardAsk::Message, "Необходимо указать название товара", "mmNK"},
        {"no brand", {{"ACcbBrand", " "}}, nk::CardAsk::Message, "Необходимо указать товарный знак", "ACcbBrand"},
        {"no OKPD2", {{"acOKPD", " "}}, nk::CardAsk::Message, "Необходимо выбрать/заполнить ОКПД", "acOKPD"},
        {"27.40.39.113 passes", {{"acOKPD", "27.40.39.113"}}, nk::CardAsk::None, "", ""},
        {"27.40.39 fails the form", {{"acOKPD", "27.40.39"}}, nk::CardAsk::Message, okpdForm, "acOKPD"},
        {"27.40.39.11 is too short", {{"acOKPD", "27.40.39.11"}}, nk::CardAsk::Message, okpdForm, "acOKPD"},
        {"points misplaced", {{"acOKPD", "2740.39.1130"}}, nk::CardAsk::Message, okpdForm, "acOKPD"},
        {"no kind",
         {{"ACcbVid", ""}},
         nk::CardAsk::Message,
         "Необходимо выбрать вид изделия из предложенных",
         "ACcbVid"},
        {"no colour",
         {{"accbColor", ""}},
         nk::CardAsk::Message,
         "Необходимо выбрать цвет из предложенных",
         "accbColor"},
        {"no article", {{"edArtikul", " "}}, nk::CardAsk::Message, "Необходимо заполнить артикул", "edArtikul"},
        {"no article kind",
         {{"cbArtikul", ""}},
         nk::CardAsk::Message,
         "Необходимо выбрать артикул или модель Вы заполнили",
         "cbArtikul"},
        {"no ФНН",
         {{"edFNN", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить Федеральный номенклатурный номер предмета снабжения (ФНН)",
         "edFNN"},
        {"no РРП",
         {{"edRRPP", " "}},
         nk::CardAsk::Message,
         "Необходимо заполнить номер в реестре российской промышленной продукции",
         "edRRPP"},
        {"no processor model",
         {{"edCpuModel", ""}, {"edCpuProduser", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить модель процессора",
         "edCpuModel"},
        {"no processor maker",
         {{"edCpuProduser", " "}},
         nk::CardAsk::Message,
         "Необходимо заполнить название производителя процессора",
         "edCpuProduser"},
        {"no screen",
         {{"edDisplay", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить размер экрана в дюймах",
         "edDisplay"},
        {"no built-in memory",
         {{"edPZU", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить размер встроенной памяти",
         "edPZU"},
        {"no built-in unit",
         {{"cbPzu", ""}},
         nk::CardAsk::Message,
         "Необходимо выбрать единицу измерения размера встроенной памяти",
         "cbPzu"},
        {"no main memory",
         {{"edOZU", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить размер оперативной памяти",
         "edOZU"},
        {"no main unit",
         {{"cbOZU", ""}},
         nk::CardAsk::Message,
         "Необходимо выбрать единицу измерения размера оперативной памяти",
         "cbOZU"},
        {"a mobile phone needs no processor, memory or screen",
         {{"cbKategoriya", "Мобильные телефоны"},
          {"edCpuModel", ""},
          {"edCpuProduser", ""},
          {"edDisplay", ""},
          {"edPZU", ""},
          {"cbPzu", ""},
          {"edOZU", ""},
          {"cbOZU", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"nor does a fixed phone",
         {{"cbKategoriya", "Стационарные сотовые телефоны"}, {"edCpuModel", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"a smartphone does",
         {{"cbKategoriya", "Смартфоны"}, {"edCpuModel", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить модель процессора",
         "edCpuModel"},
        {"the properties before the GTIN",
         {{"edDisplay", ""}, {"acGtinBox", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить размер экрана в дюймах",
         "edDisplay"},
        {"no GTIN", {{"acGtinBox", ""}}, nk::CardAsk::GenerateGtin, "", "acGtinBox"},
        // A loaded card's 14 digits (0 in front) are its GTIN; other 14 digits are none.
        {"a loaded card's GTIN", {{"acGtinBox", "04600000000107"}}, nk::CardAsk::None, "", ""},
        {"14 digits, 1 in front", {{"acGtinBox", "14600000000104"}}, nk::CardAsk::Message, "", "acGtinBox"},
        {"a marketplace card passes without a GTIN",
         {{"cbTovarGtin", "Карточка ИМ"}, {"acGtinBox", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"a marketplace set passes without a GTIN, an OKPD2 or properties",
         {{"cbTovarGtin", "Набор ИМ"}, {"acGtinBox", ""}, {"acOKPD", ""}, {"accbColor", ""}, {"edCpuModel", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"a set still needs its GTIN",
         {{"cbTovarGtin", "Набор"}, {"acGtinBox", ""}, {"edArtikul", ""}, {"edFNN", ""}},
         nk::CardAsk::GenerateGtin,
         "",
         "acGtinBox"},
        {"a set still needs its brand",
         {{"cbTovarGtin", "Набор"}, {"ACcbBrand", ""}},
         nk::CardAsk::Message,
         "Необходимо указать товарный знак",
         "ACcbBrand"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is true for the whole table, so the question about changing an
        // existing card never comes up here; the next test passes false for that.
        const nk::CardCheck check = nk::CheckCard(GadgetsDescriptor(), GadgetsValuesOf(c.own), true);
        EXPECT_EQ(check.ask, c.ask) << check.message.toStdString();
        // An empty message in a case means that the text isn't compared, not that it must be
        // empty. The kind of answer and the focus are compared in every case, and a passing card
        // must name no field to focus.
        if (*c.message) {
            EXPECT_EQ(check.message, U(c.message));
        }
        EXPECT_EQ(check.focus, U(c.focus));
    }
}

// The name, the brand and the article are cleaned as they are checked: line breaks become
// blanks, backslashes slashes; a card in the catalogue asks before it is changed.
TEST(GadgetsCheck, CleanedTextsAndExistingCard)
{
    // The outer blanks go, and \r and \n each become a blank of their own, so "Ноутбук\r\nА\\Б"
    // turns into "Ноутбук  А/Б" with two blanks. The cleaned texts come back in written under the
    // control's name; the input hash isn't where to look for them.
    const nk::CardCheck cleaned = nk::CheckCard(
        GadgetsDescriptor(),
        GadgetsValuesOf({{"mmNK", " Ноутбук\r\nА\\Б "}, {"ACcbBrand", "A\\B"}, {"edArtikul", "X\n15"}}), true);
    EXPECT_EQ(cleaned.ask, nk::CardAsk::None);
    EXPECT_EQ(cleaned.written.value(U("mmNK")), U("Ноутбук  А/Б"));
    EXPECT_EQ(cleaned.written.value(U("ACcbBrand")), U("A/B"));
    EXPECT_EQ(cleaned.written.value(U("edArtikul")), U("X 15"));
    // The same whole card with the last argument false. Its edGoodId is empty, so it is the
    // argument that brings the question and not the id.
    const nk::CardCheck existing = nk::CheckCard(GadgetsDescriptor(), GadgetsValuesOf({}), false);
    EXPECT_EQ(existing.ask, nk::CardAsk::ExistingCard);
    EXPECT_EQ(existing.message, U("Вы действительно хотите внести изменения в существующую карточку?"));
    // What the form writes into a refused field.
    EXPECT_EQ(gadgets::FilledAfterRefusal(U("ACcbBrand")), U("Без товарного знака"));
    EXPECT_EQ(gadgets::FilledAfterRefusal(U("edFNN")), U("ОТСУТСТВУЕТ"));
    EXPECT_EQ(gadgets::FilledAfterRefusal(U("edRRPP")), U("ОТСУТСТВУЕТ"));
    EXPECT_EQ(gadgets::FilledAfterRefusal(U("mmNK")), QString());
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Builds the feed of one card as text. A refusal comes back as "refused: " and its reason, which
// can't equal an expected feed, so a comparison fails showing why. The dump is compared byte for
// byte, which makes the order of the keys part of the expectation: "gtin" comes before "brand",
// not alphabetically.
std::string GadgetsEditorFeed(const GadgetsValues &own, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(GadgetsDescriptor(), GadgetsValuesOf(own), {}, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

using GadgetsCells = std::vector<std::pair<int, const char *>>;

// The same laptop as the form's card, now as column number and text. The cells differ from the
// controls in form: the codes in columns 7 and 10 are bare, without their descriptions. The
// country (13) and the columns from 22 on are left out, so a case that needs them sets them
// itself.
const GadgetsCells kGadgetsUnitRow = {
    {0, "8471"},        {1, "Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6\""},
    {2, "Марка2"},      {3, "НОУТБУК"},
    {4, "ЧЕРНЫЙ"},      {5, "X15"},
    {6, "Модель"},      {7, "26.20.11.110"},
    {8, "ОТСУТСТВУЕТ"}, {9, "ОТСУТСТВУЕТ"},
    {10, "8471300000"}, {11, "Единица товара"},
    {12, "Ноутбуки"},   {14, "4600000000107"},
    {15, "15.6"},       {16, "512"},
    {17, "Гбайт"},      {18, "16"},
    {19, "Гбайт"},      {20, "Intel"},
    {21, "Core i5"},
};

// Builds a table with the titles in row 0 and the goods from row 1, one for each entry of rows. An
// empty entry is still a row and stands for the unchanged unit row.
StringTable GadgetsTable(const std::vector<GadgetsCells> &rows)
{
    // The size is set before the cells are written: 34 columns as in the descriptor's tableWidth,
    // and one row more than the goods for the titles.
    StringTable table;
    table.SetColCount(34);
    table.SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < GadgetsDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, GadgetsDescriptor().columns.at(c).title);
    // Rows shift by one because of the titles: entry 0 goes to table row 1. The unit row is
    // written first and the case's cells over it, so an empty text in a case clears the cell.
    for (int r = 0; r < int(rows.size()); ++r)
        for (const GadgetsCells &cells : {kGadgetsUnitRow, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    return table;
}

// The table's counterpart of GadgetsEditorFeed, for a single row. It calls the feed builder
// directly, without CheckTableRows, so the cells reach the feed as the case wrote them.
std::string GadgetsTableFeed(const GadgetsCells &row, int moderation = 1)
{
    StringTable table = GadgetsTable({row});
    const nk::TableFeed feed = nk::BuildTableFeed(GadgetsDescriptor(), table, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// The expected feeds are joined from adjacent string literals by the compiler, so head must be a
// literal as well. The piece opens the array and the card and ends with a comma, so something has
// to follow. Moderation 1, the laptop's code and the brand are fixed in it; a draft, another code
// or an existing card needs its beginning written out.
#define GADGETS_HEAD(head) R"([{)" head R"(,"moderation":1,"tnved":"8471300000","brand":"Марка2",)"
// Adds the laptop's category, which follows the brand. Sets and cards without a category start
// from GADGETS_HEAD instead, since they have no "categories" key at all.
#define GADGETS_UNIT_HEAD GADGETS_HEAD(R"("gtin":"4600000000107")") R"("categories":[30463],)"
// In a raw literal the backslash is kept, so \" here is the two characters with which JSON writes
// the inch sign at the end of the name.
#define GADGETS_NAME R"("good_name":"Ноутбук Марка2, X15, Core i5, 512 Гбайт, 16 Гбайт, 15.6\"",)"
// Opens good_attrs and leaves it open, so that attributes can follow and the test closes with
// "]}]". The article's kind travels as the type of attribute 13914, not as an attribute of its
// own. The one-card feed puts the model before the colour.
#define GADGETS_EDITOR_LISTED                                                                                              \
    R"("good_attrs":[{"attr_id":12,"attr_value":"НОУТБУК"},)"                                                       \
    R"({"attr_id":13914,"attr_value":"X15","attr_value_type":"Модель"},{"attr_id":36,"attr_value":"ЧЕРНЫЙ"},)" \
    R"({"attr_id":3961,"attr_value":"26.20.11.110"},{"attr_id":23819,"attr_value":"ОТСУТСТВУЕТ"},)"             \
    R"({"attr_id":2463,"attr_value":"ОТСУТСТВУЕТ"},{"attr_id":13933,"attr_value":"8471300000"})"
// Starts with a comma because it continues the open list. The main memory (21579, 16) comes before
// the built-in one (21639, 512) here; the table's feed has them the other way round, so the two
// can't share a macro.
#define GADGETS_EDITOR_PROPERTIES                                                                                      \
    R"(,{"attr_id":14548,"attr_value":"15.6"},{"attr_id":21579,"attr_value":"16","attr_value_type":"Гбайт"},)"    \
    R"({"attr_id":21639,"attr_value":"512","attr_value_type":"Гбайт"},{"attr_id":21942,"attr_value":"Intel"},)"   \
    R"({"attr_id":21573,"attr_value":"Core i5"})"
// A dated document is its number, three colons and the date turned from day.month.year to
// year-month-day: "D-1" of 01.02.2024 gives "D-1:::2024-02-01". The state registration in 23765
// has no date. Both feeds write these three alike.
#define GADGETS_DOCUMENTS                                                                                              \
    R"(,{"attr_id":23765,"attr_value":"RU-1"},{"attr_id":23557,"attr_value":"D-1:::2024-02-01"},)"                     \
    R"({"attr_id":23561,"attr_value":"S-1:::2024-04-03"})"

// One case per rule of the one-card feed: a unit with its processor, memories and screen, a phone
// without them (even filled), an existing card by its id, a set without components, a draft; the
// documents, the country and the participants only while described, a refusal letter in the
// documents' place.
TEST(GadgetsFeed, EditorCards)
{
    const std::string unit = GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_EDITOR_LISTED GADGETS_EDITOR_PROPERTIES "]}]";
    // Every field of the description filled, but not cbNotMandat. Used alone it must give the
    // plain unit's feed, and the cases that tick the box add it.
    const GadgetsValues documents = {
        {"edSGR", "RU-1"},        {"edDS", "D-1"},     {"tDS", "01.02.2024"},   {"edSS", "S-1"},
        {"tSS", "03.04.2024"},    {"cbAutoRD", "1"},   {"edProduser", "Завод"}, {"ACcbCountry", "156: КИТАЙ (CN|CHN)"},
        {"edImporter", "Импорт"}, {"edKodProd", "K-9"}};
    // Appends the second list to the first. A control named twice takes the later text, which is
    // how a case clears cbAutoRD or replaces the country after documents has set them.
    auto with = [](GadgetsValues a, const GadgetsValues &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The category and not the code drops the properties: the fixed phone keeps 8471300000 and
    // still sends none. An existing card sends good_id and no GTIN, code, brand or category. The
    // country is read from "156: КИТАЙ (CN|CHN)" as "CN", while a plain "КИТАЙ" gives no
    // attribute. A refusal letter also removes the attachment mark 23811. The set's literal has
    // the delimiter x because its text contains a bracket followed by a quote, which would end a
    // plain raw literal.
    const struct {
        const char *name;
        GadgetsValues own;
        int moderation;
        std::string feed;
    } cases[] = {
        {"a unit with its properties", {}, 1, unit},
        {"a draft",
         {},
         0,
         R"([{"gtin":"4600000000107","moderation":0,"tnved":"8471300000","brand":"Марка2","categories":[30463],)" GADGETS_NAME
             GADGETS_EDITOR_LISTED GADGETS_EDITOR_PROPERTIES "]}]"},
        {"the properties go even empty",
         {{"edDisplay", ""}, {"edCpuProduser", " "}},
         1,
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_EDITOR_LISTED
         R"(,{"attr_id":14548,"attr_value":""},{"attr_id":21579,"attr_value":"16","attr_value_type":"Гбайт"},)"
         R"({"attr_id":21639,"attr_value":"512","attr_value_type":"Гбайт"},{"attr_id":21942,"attr_value":""},)"
         R"({"attr_id":21573,"attr_value":"Core i5"}]}])"},
        {"a mobile phone sends no properties",
         {{"cbKategoriya", "Мобильные телефоны"}, {"edTNVED", "8517180000: Прочие"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8517180000","brand":"Марка2","categories":[30515],)" GADGETS_NAME
         R"("good_attrs":[{"attr_id":12,"attr_value":"НОУТБУК"},)"
         R"({"attr_id":13914,"attr_value":"X15","attr_value_type":"Модель"},{"attr_id":36,"attr_value":"ЧЕРНЫЙ"},)"
         R"({"attr_id":3961,"attr_value":"26.20.11.110"},{"attr_id":23819,"attr_value":"ОТСУТСТВУЕТ"},)"
         R"({"attr_id":2463,"attr_value":"ОТСУТСТВУЕТ"},{"attr_id":13933,"attr_value":"8517180000"}]}])"},
        {"a fixed phone neither",
         {{"cbKategoriya", "Стационарные сотовые телефоны"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"8471300000","brand":"Марка2","categories":[237855],)" GADGETS_NAME
             GADGETS_EDITOR_LISTED "]}]"},
        {"an existing card by its id",
         {{"edGoodId", "12345"}},
         1,
         R"([{"good_id":12345,"moderation":1,)" GADGETS_NAME GADGETS_EDITOR_LISTED GADGETS_EDITOR_PROPERTIES "]}]"},
        {"a set without components: its group and its count",
         {{"cbTovarGtin", "Набор"}, {"edKolNabor", " 3 "}, {"mmSostavNabor", "Ноутбук (1 шт.); Мышь (1 шт.)"}},
         1,
         GADGETS_HEAD(R"("is_set":1,"gtin":"4600000000107")") GADGETS_NAME
         R"("good_attrs":[{"attr_id":23768,"attr_value":51},)"
         R"x({"attr_id":16271,"attr_value":"Ноутбук (1 шт.); Мышь (1 шт.)"},{"attr_id":23821,"attr_value":"3"}]}])x"},
        {"documents while not described", documents, 1, unit},
        {"documents described", with(documents, {{"cbNotMandat", "1"}}), 1,
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_EDITOR_LISTED GADGETS_EDITOR_PROPERTIES GADGETS_DOCUMENTS
         R"(,{"attr_id":23811,"attr_value":"ДА"},{"attr_id":2630,"attr_value":"CN"},)"
         R"({"attr_id":2503,"attr_value":"Завод"},{"attr_id":2482,"attr_value":"Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-9"}]}])"},
        {"no attachment unticked, a country typed instead of chosen",
         with(documents, {{"cbNotMandat", "1"}, {"cbAutoRD", ""}, {"ACcbCountry", "КИТАЙ"}}), 1,
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_EDITOR_LISTED GADGETS_EDITOR_PROPERTIES GADGETS_DOCUMENTS
         R"(,{"attr_id":2503,"attr_value":"Завод"},{"attr_id":2482,"attr_value":"Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-9"}]}])"},
        {"a refusal letter instead of the documents",
         with(documents, {{"cbNotMandat", "1"}, {"cbNoSert", "1"}, {"edOtkP", "Письмо №1"}}), 1,
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_EDITOR_LISTED GADGETS_EDITOR_PROPERTIES
         R"(,{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"},{"attr_id":2630,"attr_value":"CN"},)"
         R"({"attr_id":2503,"attr_value":"Завод"},{"attr_id":2482,"attr_value":"Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-9"}]}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text and not as parsed JSON, so a changed key order, a number turned into a
        // quoted text or a different escape is noticed.
        EXPECT_EQ(GadgetsEditorFeed(c.own, c.moderation), c.feed);
    }
}

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 in the name, brand, model,
// colour and processor parse back as typed.
TEST(GadgetsFeed, OwnWordsParseBack)
{
    // The emoji lies outside the basic plane and takes two UTF-16 units in a QString, so it also
    // tests the way to UTF-8 and back. The text neither begins nor ends with a blank, so trimming
    // leaves it as it is.
    const QString odd = U("Ноут \"про\" \\ a\tb\r\nc 💻 ẞ");
    for (const char *control : {"mmNK", "ACcbBrand", "edArtikul", "accbColor", "edCpuModel", "edCpuProduser"}) {
        SCOPED_TRACE(control);
        QHash<QString, QString> values = GadgetsValuesOf({});
        values.insert(U(control), odd);
        // The feed builder is called without the check, and the backslash and the line break are
        // expected to survive. Replacing them is CheckCard's work, and the builder only has to
        // escape them for JSON.
        const nk::EditorFeed feed = nk::BuildEditorFeed(GadgetsDescriptor(), values, {}, 1);
        ASSERT_TRUE(feed.refusal.isEmpty());
        const nlohmann::json item = nlohmann::json::parse(feed.feed.dump()).at(0);
        // The brand and the name are fields of the card itself, the other four controls become
        // attributes. One place holding the text is enough, since only one control was given it in
        // this round.
        bool found = QString::fromStdString(item.at("brand").get<std::string>()) == odd
                     || QString::fromStdString(item.at("good_name").get<std::string>()) == odd;
        // get<std::string>() throws on a value that isn't text. That suits a unit, whose
        // attributes here are texts; a set's group 51 is a number and would throw.
        for (const nlohmann::json &a : item.at("good_attrs"))
            found = found || QString::fromStdString(a.at("attr_value").get<std::string>()) == odd.trimmed();
        EXPECT_TRUE(found) << item.dump();
    }
}

// The table's order of the same attributes: the colour (36) comes before the model (13914), unlike
// in the one-card feed. This piece too leaves the list open.
#define GADGETS_ROW_LISTED                                                                                             \
    R"("good_attrs":[{"attr_id":12,"attr_value":"НОУТБУК"},{"attr_id":36,"attr_value":"ЧЕРНЫЙ"},)"        \
    R"({"attr_id":13914,"attr_value":"X15","attr_value_type":"Модель"},)"                                        \
    R"({"attr_id":3961,"attr_value":"26.20.11.110"},{"attr_id":23819,"attr_value":"ОТСУТСТВУЕТ"},)"         \
    R"({"attr_id":2463,"attr_value":"ОТСУТСТВУЕТ"},{"attr_id":13933,"attr_value":"8471300000"})"
// Screen, memory and processor are separate pieces, each beginning with its comma, so a case can
// leave one out or put something between them and the text stays valid JSON.
#define GADGETS_ROW_SCREEN R"(,{"attr_id":14548,"attr_value":"15.6"})"
// The built-in memory of columns 16 and 17 comes first, then the main memory of columns 18 and 19,
// which is the order of the table's columns.
#define GADGETS_ROW_MEMORY                                                                                             \
    R"(,{"attr_id":21639,"attr_value":"512","attr_value_type":"Гбайт"},)"                                         \
    R"({"attr_id":21579,"attr_value":"16","attr_value_type":"Гбайт"})"
#define GADGETS_ROW_CPU R"(,{"attr_id":21942,"attr_value":"Intel"},{"attr_id":21573,"attr_value":"Core i5"})"
#define GADGETS_ROW_PROPERTIES GADGETS_ROW_SCREEN GADGETS_ROW_MEMORY GADGETS_ROW_CPU

// One case per rule of the table's feed: its columns 15 to 21 each when filled (a size with its
// unit), the country of two letters only, the documents with their dates (a date that doesn't
// read drops only its document), the attachment by "ДА", an existing card.
TEST(GadgetsFeed, TableRows)
{
    // The expected text of the unchanged row, used again for "RUS": a country that isn't two
    // letters adds nothing and doesn't refuse the row.
    const std::string unit = GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_PROPERTIES "]}]";
    // An emptied unit in column 17 drops 21639 although 512 is still in column 16, and the main
    // memory stays. The country stands before the properties here, while the one-card feed has it
    // after the documents. 31.02.2024 is no day of the calendar, so the declaration goes and the
    // certificate stays. A refusal letter doesn't displace the documents, as it does in the form.
    // An empty category just leaves out "categories".
    const struct {
        const char *name;
        GadgetsCells own;
        std::string feed;
    } cases[] = {
        {"a unit with its columns 15 to 21", {}, unit},
        {"a phone's row without them",
         {{15, ""}, {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}},
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_ROW_LISTED "]}]"},
        {"a memory without its unit is left out",
         {{17, " "}},
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_SCREEN
         R"(,{"attr_id":21579,"attr_value":"16","attr_value_type":"Гбайт"})" GADGETS_ROW_CPU "]}]"},
        {"\"RU\" is sent",
         {{13, "RU"}},
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_ROW_LISTED
         R"(,{"attr_id":2630,"attr_value":"RU"})" GADGETS_ROW_PROPERTIES "]}]"},
        {"\"RUS\" is not", {{13, "RUS"}}, unit},
        {"documents with their dates, the attachment, the participants",
         {{23, "RU-1"},
          {24, "D-1"},
          {25, "01.02.2024"},
          {26, "S-1"},
          {27, "03.04.2024"},
          {28, "ДА"},
          {29, "Завод"},
          {30, "Импорт"},
          {31, "K-9"}},
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_PROPERTIES GADGETS_DOCUMENTS
         R"(,{"attr_id":23811,"attr_value":"ДА"},{"attr_id":2503,"attr_value":"Завод"},)"
         R"({"attr_id":2482,"attr_value":"Импорт"},{"attr_id":13797,"attr_value":"K-9"}]}])"},
        {"a date 31.02.2024 drops only its document",
         {{24, "D-1"}, {25, "31.02.2024"}, {26, "S-1"}, {27, "03.04.2024"}, {28, "НЕТ"}},
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_PROPERTIES
         R"(,{"attr_id":23561,"attr_value":"S-1:::2024-04-03"}]}])"},
        {"a refusal letter goes beside the documents",
         {{22, "Письмо №1"}, {23, "RU-1"}},
         GADGETS_UNIT_HEAD GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_PROPERTIES
         R"(,{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"},{"attr_id":23765,"attr_value":"RU-1"}]}])"},
        {"an existing card",
         {{32, "12345"}},
         R"([{"good_id":12345,"moderation":1,)" GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_PROPERTIES "]}]"},
        {"no category",
         {{12, ""}},
         GADGETS_HEAD(R"("gtin":"4600000000107")") GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_PROPERTIES "]}]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal would show up here as "refused: " and its reason in place of the feed, so
        // these cases also state that none of the rows is refused, not even the one with the
        // impossible date.
        EXPECT_EQ(GadgetsTableFeed(c.own), c.feed);
    }
}

// The table's own words parse back (trimmed): the name, brand, model, colour and processor.
TEST(GadgetsFeed, TableWordsParseBack)
{
    const QString odd = U("Ноут \"про\" \\ a\tb 💻 ẞ");
    // The column numbers follow the titles: 1 name, 2 brand, 4 colour, 5 model, 20 processor
    // maker, 21 processor model. These cells take free text, while the codes, units and marks have
    // fixed forms.
    for (const int col : {1, 2, 4, 5, 20, 21}) {
        SCOPED_TRACE(col);
        StringTable table = GadgetsTable({{}});
        // Row 1 is the single product, below the titles in row 0. The cell is written after the
        // table is built and replaces the unit row's text.
        table.SetCells(col, 1, odd);
        // As with the form, the builder runs without the table's check, so the backslash is
        // expected back unchanged; CheckTableRows would have made it a slash.
        const nk::TableFeed feed = nk::BuildTableFeed(GadgetsDescriptor(), table, 1);
        ASSERT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
        const nlohmann::json item = nlohmann::json::parse(feed.feed.dump()).at(0);
        // The name and the brand are looked up in the card, the colour, model and processor among
        // its attributes. The other cells keep the unit row's words, so a match can come only from
        // the cell under test.
        bool found = QString::fromStdString(item.at("brand").get<std::string>()) == odd
                     || QString::fromStdString(item.at("good_name").get<std::string>()) == odd;
        for (const nlohmann::json &a : item.at("good_attrs"))
            found = found || QString::fromStdString(a.at("attr_value").get<std::string>()) == odd;
        EXPECT_TRUE(found) << item.dump();
    }
}

// The table's check before its feed: units and marketplace cards only, ten-digit codes, the kind
// and the colour upper-cased in place, every cell cleaned; the category is not checked.
TEST(GadgetsFeed, TableCheck)
{
    // One row with a kind in small letters and blanks around it, a small-letter colour, a
    // backslash in the model and no category. It must pass, and its cells must come out corrected.
    StringTable good = GadgetsTable({{{3, " ноутбук "}, {4, "белый"}, {5, "X\\15"}, {12, ""}}});
    // The result is an optional problem: empty means that the table may go on. The table is
    // changed by the call, which the next lines read back, so the check has to come before the
    // feed for the corrected cells to be sent.
    const nk::SendCheck passed = nk::CheckTableRows(GadgetsDescriptor(), good);
    // The message is evaluated only when the expectation fails, that is, when there is a value.
    // Reading it from an empty result would be undefined.
    EXPECT_FALSE(passed.has_value()) << passed->message.toStdString();
    EXPECT_EQ(good.Cells(3, 1), U("НОУТБУК"));
    EXPECT_EQ(good.Cells(4, 1), U("БЕЛЫЙ"));
    EXPECT_EQ(good.Cells(5, 1), U("X/15"));
    // The first row is a correct unit and the second a set, so one unsuitable row is enough to
    // stop the whole table.
    StringTable set = GadgetsTable({{}, {{11, "Набор"}}});
    const nk::SendCheck kind = nk::CheckTableRows(GadgetsDescriptor(), set);
    // Asserted because the message is read through the optional right after, which needs a value.
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(kind->message, U("Не для всех товаров в таблице заполнен признак карточек\r\n"
                               "Укажите его в колонке \"Признак\" (Единица товара или Карточка ИМ)"));
    // Nine digits in column 10, one fewer than required. The message speaks of the table as a
    // whole and doesn't name the row.
    StringTable shortCode = GadgetsTable({{{10, "847130000"}}});
    const nk::SendCheck code = nk::CheckTableRows(GadgetsDescriptor(), shortCode);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->message, U("Не все коды ТН ВЭД содержат 10 знаков\r\nИсправьте таблицу и загрузите заново"));
}

// The marketplace cards: "Карточка ИМ" carries the mark and no GTIN (its category only where it has
// one), "Набор ИМ" the mark beside the set's (and its empty GTIN), never a category; a table row
// of "Карточка ИМ" goes as one.
TEST(GadgetsFeed, MarketplaceCards)
{
    // The feeds are built while the table of cases is filled, before the loop starts, so one table
    // can hold results from the form and from a table row. The marketplace set sends its group 51
    // alone, without composition and count, because those two controls aren't filled in this case.
    // Its GTIN is present but empty, whereas the single card has no "gtin" key.
    const struct {
        const char *name;
        std::string feed;
        std::string expected;
    } cases[] = {
        {"a marketplace card without a category",
         GadgetsEditorFeed({{"cbTovarGtin", "Карточка ИМ"}, {"acGtinBox", ""}, {"cbKategoriya", ""}}),
         GADGETS_HEAD(R"("is_sim":1)") GADGETS_NAME GADGETS_EDITOR_LISTED GADGETS_EDITOR_PROPERTIES "]}]"},
        {"a marketplace card with one", GadgetsEditorFeed({{"cbTovarGtin", "Карточка ИМ"}, {"acGtinBox", ""}}),
         GADGETS_HEAD(R"("is_sim":1)") R"("categories":[30463],)" GADGETS_NAME GADGETS_EDITOR_LISTED
             GADGETS_EDITOR_PROPERTIES "]}]"},
        {"a marketplace set", GadgetsEditorFeed({{"cbTovarGtin", "Набор ИМ"}, {"acGtinBox", ""}}),
         GADGETS_HEAD(R"("is_sim":1,"is_set":1,"gtin":"")") GADGETS_NAME
         R"("good_attrs":[{"attr_id":23768,"attr_value":51}]}])"},
        {"a table row of a marketplace card", GadgetsTableFeed({{11, "Карточка ИМ"}, {14, ""}}),
         GADGETS_HEAD(R"("is_sim":1)") R"("categories":[30463],)" GADGETS_NAME GADGETS_ROW_LISTED GADGETS_ROW_PROPERTIES
                                       "]}]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.feed, c.expected);
    }
}

} // namespace gadgets_data
