// The tyres form's data without a window: its lists and tree, its name, its card check, its
// feeds byte for byte, its GTIN base and its order tool.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/group_services.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/groups/tires/core/tires_descriptor.h"
#include "catalogue/groups/tires/core/tires_lists.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tires_data {

// --- Lists ------------------------------------------------------------------------------

TEST(TiresLists, CountsAndEnds)
{
    // The list of each case is built once, when the table is built, and held by value, so the loop
    // below checks size, ends and duplicates on the same copy. Counts and both ends are fixed
    // together: an entry added anywhere changes the count, and one moved to an end changes first
    // or last. The empty text that opens the categories counts as one of their ten.
    const struct {
        const char *name;
        QStringList list;
        int count;
        const char *first, *last;
    } cases[] = {
        {"load indexes", tires::LoadIndexes(), 281, "НЕ КЛАССИФИЦИРОВАНО", "279: (> 135 тн)"},
        {"speeds", tires::Speeds(), 47, "A1: (5 км/ч)", "НЕ КЛАССИФИЦИРОВАНО"},
        {"brands", tires::Brands(), 88, "Amtel", "Без товарного знака"},
        {"ratios", tires::Ratios(), 24, "<20", "НЕ КЛАССИФИЦИРОВАНО"},
        {"codes", tires::TnvedCodes(), 8,
         "4011100003: для легковых автомобилей с посадочным диаметром не более 16 дюймов", "4011900000: прочие"},
        {"categories", tires::Categories(), 10, "", "Шины прочие"},
        {"tree", tires::TnvedTree(), 15, "4011: Шины и покрышки пневматические резиновые новые",
         "\t4011900000: - прочие"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test on a wrong size, because first() and last() below need a list that is not
        // empty. An EXPECT here would let an empty list run on into them.
        ASSERT_EQ(c.list.size(), c.count);
        EXPECT_EQ(c.list.first(), U(c.first));
        EXPECT_EQ(c.list.last(), U(c.last));
        // A set drops repeated texts, so its size equals the count only when no entry stands
        // twice. The tree's nodes are compared with their leading tabs, so the same words at two
        // depths would count as two.
        EXPECT_EQ(QSet<QString>(c.list.begin(), c.list.end()).size(), c.count);
    }
}

// The load texts the table gives: kilograms with a decimal comma up to 131, whole tonnes from
// 132 on, the others in kilograms; every index from 0 to 279 once, in order.
TEST(TiresLists, LoadIndexEntries)
{
    const QStringList indexes = tires::LoadIndexes();
    // Spot checks on whole entries: contains() matches the full text, so the decimal comma, the
    // unit and the brackets all count. The picks stand around the places where the wording
    // changes, such as 131 in kilograms, 132 in tonnes and 133 in kilograms again.
    for (const char *entry :
         {"0: (45 кг)", "1: (46,2 кг)", "9: (58 кг)", "19: (77,5 кг)", "91: (615 кг)", "93: (650 кг)", "95: (690 кг)",
          "121: (1450 кг)", "131: (1950 кг)", "132: (2 тн)", "133: (2060 кг)", "146: (3 тн)", "188: (10 тн)",
          "242: (47500 кг)", "252: (63000 кг)", "267: (97500 кг)", "276: (125 тн)", "277: (128,5 тн)"})
        EXPECT_TRUE(indexes.contains(U(entry))) << entry;
    // Position 0 holds "НЕ КЛАССИФИЦИРОВАНО", so index i stands at i + 1 and 280 indexes make the
    // 281 entries. For i = 9 the entry at 10 must begin "9: ("; with the colon in the prefix, "90:
    // (600 кг)" could not pass for it.
    for (int i = 0; i < 280; ++i)
        EXPECT_TRUE(indexes.at(i + 1).startsWith(QString::number(i) + U(": ("))) << i;
    // A stored 9 is found before 90.
    EXPECT_LT(indexes.indexOf(U("9: (58 кг)")), indexes.indexOf(U("90: (600 кг)")));
}

// The speeds run by speed ("H" after "U"); only symbols with a speed carry a colon.
TEST(TiresLists, SpeedsAndBrands)
{
    const QStringList speeds = tires::Speeds();
    // The + 1 asks for direct neighbours, not just for the right order. If both entries were
    // missing, indexOf would give -1 twice and the comparison of -1 with 0 would still fail.
    EXPECT_EQ(speeds.indexOf(U("H: (210 км/ч)")), speeds.indexOf(U("U: (200 км/ч)")) + 1);
    // These symbols must stand as entries of their own. contains() compares whole texts, so "Z" is
    // not satisfied by "ZR: (>300 км/ч)".
    for (const char *bare : {"Z", "(W)", "(Y)", "A2/A8", "L/M"})
        EXPECT_TRUE(speeds.contains(U(bare))) << bare;
    EXPECT_TRUE(speeds.contains(U("ZR: (>300 км/ч)")));
    const QStringList brands = tires::Brands();
    // Byte order of the Latin names: "BFGoodrich" before "Bars", "LingLong Leao" before "Linglong".
    EXPECT_LT(brands.indexOf(U("BFGoodrich")), brands.indexOf(U("Bars")));
    // The two names part at their fifth letter, where a capital L (0x4C) sorts before a small l
    // (0x6C). A sort that ignores case would compare the blank of "LingLong Leao" with the end of
    // "Linglong" and turn the pair round.
    EXPECT_LT(brands.indexOf(U("LingLong Leao")), brands.indexOf(U("Linglong")));
    // mid(85) takes everything from position 85 to the end. With 88 brands these are positions 85,
    // 86 and 87, so the check also proves that the two Cyrillic names and the entry for no brand
    // close the list and that nothing follows them.
    EXPECT_EQ(brands.mid(85), (QStringList{U("Белшина"), U("Кама"), U("Без товарного знака")}));
}

TEST(TiresLists, CategoryIds)
{
    // The id is found by the exact text of the category: the last three cases show that a small
    // first letter, a trailing blank and an empty text each give an empty id. A caller therefore
    // has to pass the entry as it stands in the list. The table feed below shows what follows from
    // an unknown category: an empty "categories" array.
    const struct {
        const char *name, *id;
    } cases[] = {
        {"Шины и покрышки", "31360"},
        {"Для автобусов или моторных транспортных средств для перевозки грузов", "215040"},
        {"Для велосипедов", "215049"},
        {"Для использования на воздушных судах", "215043"},
        {"Для легковых автомобилей (включая грузопассажирские автомобили-фургоны и спортивные автомобили)", "215037"},
        {"Для мотоциклов", "215046"},
        {"Для сельскохозяйственных или лесохозяйственных транспортных средств и машин", "215052"},
        {"Для транспортных средств и машин, используемых в строительстве или промышленности", "215055"},
        {"Шины прочие", "230895"},
        {"шины прочие", ""},
        {"Шины прочие ", ""},
        {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(tires::CategoryId(U(c.name)), U(c.id)) << c.name;
}

// The tree: one heading, 11 nodes that can be chosen (a colon at position 11); every offered
// code stands in it, the heading itself is no code found.
TEST(TiresLists, TreeAndCodes)
{
    const QStringList tree = tires::TnvedTree();
    int chosen = 0;
    // trimmed() takes off the tabs that mark a node's depth, then the colon has to stand at offset
    // 10, right behind ten digits. "4011: ..." has it at offset 4 and is not counted, while
    // "\t4011900000: - прочие" is. The 4 nodes of the 15 that are left over are headings.
    for (const QString &node : tree)
        chosen += node.trimmed().indexOf(QLatin1Char(':')) == 10 ? 1 : 0;
    EXPECT_EQ(chosen, 11);
    // left(10) cuts an offered entry such as "4011900000: прочие" to its code, the form in which
    // the tree is searched. An offered code missing from the tree would fail here with its text
    // printed.
    for (const QString &code : tires::TnvedCodes())
        EXPECT_TRUE(tires::InTnvedTree(code.left(10))) << code.toStdString();
    // "4011: Шины" is exactly ten characters, which is what left(10) makes of the top heading. It
    // has the length of a code, so the length alone cannot tell it from one. The next line tries
    // ten real digits from another heading, which must not be found either.
    EXPECT_FALSE(tires::InTnvedTree(U("4011: Шины")));
    EXPECT_FALSE(tires::InTnvedTree(U("6403990500")));
    // The same two questions asked through the shared lookup, which picks the tree by the group's
    // caption. This ties the tyres' tree to the caption "ШИНЫ И ПОКРЫШКИ"; under a changed caption
    // the first check would no longer hold.
    EXPECT_TRUE(nk::FindInGroupTree(U("ШИНЫ И ПОКРЫШКИ"), U("4011100003")));
    EXPECT_FALSE(nk::FindInGroupTree(U("ШИНЫ И ПОКРЫШКИ"), U("4011: Шины")));
}

TEST(TiresLists, Identity)
{
    // The descriptor is what the shared functions in this document receive to act for tyres: the
    // name, the check, both feeds, the base file, the order tool and the workbook reader all take
    // it or a part of it. The texts below are the ones these parts agree on, so a change to one is
    // a change for all of them.
    const nk::CardDescriptor &d = TiresDescriptor();
    EXPECT_EQ(d.caption, U("ШИНЫ И ПОКРЫШКИ"));
    EXPECT_EQ(d.productGroup, U("tires"));
    EXPECT_EQ(d.formClass, U("TNC_tires_frm"));
    EXPECT_EQ(d.descriptionClass, U("Ttires_OpisanieFRM"));
    EXPECT_EQ(d.cardKinds, (QStringList{U("Единица товара"), U("Техническая карточка")}));
    EXPECT_EQ(d.columns.size(), 30);
    EXPECT_FALSE(d.setsMode);
    // The position of a title is the column number that the tests below use as a bare integer: 4
    // the model, 10 the load index, 14 the ten-digit code, 15 the GTIN, 16 the kind, 21 and 23 the
    // dates, 28 the card's id. Moving a column means changing those numbers too. The list names
    // columns 0 to 28; of column 29 only the existence is fixed, by the count of 30 above.
    const QStringList titles = {U("Код ТНВЭД"),
                                U("Наименование товара"),
                                U("Товарный знак"),
                                U("Арт.Тип"),
                                U("Модель"),
                                U("ЕИ ширины"),
                                U("Ширина профиля"),
                                U("% высоты к ширине"),
                                U("Конструкция"),
                                U("D обода"),
                                U("Индекс нагрузки"),
                                U("Категория скорости"),
                                U("Сезонность"),
                                U("Герметизация"),
                                U("ТН ВЭД 10"),
                                U("ГТИН"),
                                U("Признак"),
                                U("Страна"),
                                U("Категория"),
                                U("Свидетельство о ГР"),
                                U("Декларация о соответствии"),
                                U("Дата ДС"),
                                U("Сертификат соответствия"),
                                U("Дата СС"),
                                U("Производитель"),
                                U("Импортер"),
                                U("Код товара"),
                                U("Отказное письмо"),
                                U("Id в каталоге")};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(d.columns.at(c).title, titles.at(c)) << c;
    // The flags of the name are kept in the product group's section.
    for (const char *key : {"BrandNK", "ArtikulNK", "IndexNK", "SpeedNK", "VRegNK", "PrefixNK"}) {
        // Without this flag a key missing from the settings would pass silently, since the section
        // is compared only inside the match. The loop does not stop at the first match, so a key
        // listed twice has both of its sections checked. QLatin1String makes the comparison one of
        // text.
        bool found = false;
        for (const nk::CardSettingKey &k : d.settings)
            if (QLatin1String(k.key) == QLatin1String(key)) {
                found = true;
                EXPECT_EQ(k.section, nk::SettingSection::ProductGroup) << key;
            }
        EXPECT_TRUE(found) << key;
    }
}

// --- Names ------------------------------------------------------------------------------

// The name rule, one case per rule: the prefix, the brand unless it reads as none, width/ratio,
// the construction's letter by its entry, the diameter as typed, the model even when empty, the
// load index and the speed cut at their colon and left out when not classified, upper case by
// "Все буквы заглавные ".
TEST(TiresName, PartsByTheirFlags)
{
    const QSet<QString> all = {U("cbBrand"), U("cbArt"), U("cbInd"), U("cbSpeed"), U("cbVReg")};
    // Returns a copy of the full set with one flag taken out, so each case switches off a single
    // box and the shared set stays whole for the next one.
    auto without = [&](const char *flag) {
        QSet<QString> flags = all;
        flags.remove(U(flag));
        return flags;
    };
    // Each case gives the texts that differ from the base below, the chosen entry of the
    // construction box, the boxes that are on and the name expected. An empty model still brings
    // its blank, giving two in "195/65R15  95T", while the model's box switched off takes the
    // blank away as well: "195/65R15 95T". The blank before "95" belongs to the load index in the
    // same way, so without an index the speed joins the model: "NORDMAN 7T".
    const struct {
        const char *name;
        std::vector<std::pair<const char *, const char *>> texts;
        int construction;
        QSet<QString> flags;
        const char *expected;
    } cases[] = {
        {"every part", {}, 2, all, "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T"},
        {"defaults: no brand, an empty model keeps its blank",
         {{"ACcbBrand", "Без товарного знака"}, {"acbArtikul", ""}},
         2,
         all,
         "АВТОШИНА 195/65R15  95T"},
        {"\"нет\" in any case is no brand", {{"ACcbBrand", " НеТ "}}, 2, all, "АВТОШИНА 195/65R15 NORDMAN 7 95T"},
        {"diagonal", {}, 0, all, "АВТОШИНА NOKIAN TYRES 195/65D15 NORDMAN 7 95T"},
        {"belted", {}, 1, all, "АВТОШИНА NOKIAN TYRES 195/65B15 NORDMAN 7 95T"},
        {"construction not classified: a blank", {}, 3, all, "АВТОШИНА NOKIAN TYRES 195/65 15 NORDMAN 7 95T"},
        {"no construction chosen: nothing", {}, -1, all, "АВТОШИНА NOKIAN TYRES 195/6515 NORDMAN 7 95T"},
        {"index not classified",
         {{"acbIndex", "НЕ КЛАССИФИЦИРОВАНО"}},
         2,
         all,
         "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7T"},
        {"index typed without a colon", {{"acbIndex", "88"}}, 2, all, "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 88T"},
        {"speed ZR", {{"acbSpeed", "ZR: (>300 КМ/Ч)"}}, 2, all, "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95ZR"},
        {"speed not classified",
         {{"acbSpeed", "НЕ КЛАССИФИЦИРОВАНО"}},
         2,
         all,
         "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95"},
        {"width and ratio trimmed, diameter as typed",
         {{"edProfil", " 205 "}, {"acbPercent", " 55 "}, {"ACcbDiam", "16 "}},
         2,
         all,
         "АВТОШИНА NOKIAN TYRES 205/55R16  NORDMAN 7 95T"},
        {"letters as written", {}, 2, without("cbVReg"), "Автошина Nokian Tyres 195/65R15 Nordman 7 95T"},
        {"no brand box", {}, 2, without("cbBrand"), "АВТОШИНА 195/65R15 NORDMAN 7 95T"},
        {"no model box", {}, 2, without("cbArt"), "АВТОШИНА NOKIAN TYRES 195/65R15 95T"},
        {"no load box", {}, 2, without("cbInd"), "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7T"},
        {"no speed box", {}, 2, without("cbSpeed"), "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95"},
        {"an empty prefix leaves the blank", {{"PrefixNK", " "}}, 2, without("cbBrand"), " 195/65R15 NORDMAN 7 95T"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set of inputs for every case, so that a text replaced by one case does not reach
        // the next.
        nk::NameInputs in;
        const std::vector<std::pair<const char *, const char *>> base = {
            {"PrefixNK", "Автошина"}, {"ACcbBrand", "Nokian Tyres"}, {"acbArtikul", "Nordman 7"},
            {"edProfil", "195"},      {"acbPercent", "65"},          {"ACcbVid", "РАДИАЛЬНЫЙ (R)"},
            {"ACcbDiam", "15"},       {"acbIndex", "95: (690 кг)"},  {"acbSpeed", "T: (190 КМ/Ч)"},
        };
        // The base goes in first and the case's own texts after it, so a control named in both
        // ends with the case's value. Turning the order round would undo every override and test
        // the base card each time.
        for (const auto &v : {base, c.texts})
            for (const auto &[control, text] : v)
                in.texts.insert(U(control), U(text));
        // The construction is passed as the number of its entry, apart from its text. The text
        // stays "РАДИАЛЬНЫЙ (R)" in all cases, yet entry 0 gives "195/65D15", 1 gives "195/65B15",
        // 2 gives "195/65R15", 3 a blank and -1 nothing, so the letter follows the entry and not
        // the words.
        in.entries.insert(U("ACcbVid"), c.construction);
        in.flags = c.flags;
        EXPECT_EQ(nk::BuildName(TiresDescriptor().name, in), U(c.expected));
    }
}

// --- The card's check -------------------------------------------------------------------

namespace {

using TiresValues = std::vector<std::pair<const char *, const char *>>;

// The card that the check and the editor feed start from, keyed by the name of the control. It has
// to pass the check unchanged, or the cases that spoil one field would not show that field's
// problem. Its GTIN carries a right check digit: 4 + 3*6 + 1 = 23, and 7 brings it to 30. The
// index and the speed stand with their explanations, as the lists give them.
const TiresValues kTiresUnitCard = {
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "4011: Шины и покрышки пневматические резиновые новые"},
    {"edTNVED", "4011100003: для легковых автомобилей с посадочным диаметром не более 16 дюймов"},
    {"cbKategoria", "Шины и покрышки"},
    {"mmNK", "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T"},
    {"ACcbBrand", "Nokian Tyres"},
    {"cbArtikul", "Модель"},
    {"acbArtikul", "Nordman 7"},
    {"acCbSizeType", "мм"},
    {"edProfil", "195"},
    {"acbPercent", "65"},
    {"ACcbVid", "РАДИАЛЬНЫЙ (R)"},
    {"ACcbDiam", "15"},
    {"acbIndex", "95: (690 кг)"},
    {"acbSpeed", "T: (190 КМ/Ч)"},
    {"cbSezon", "ЛЕТНИЕ ШИНЫ"},
    {"sbSposobG", "БЕСКАМЕРНЫЕ"},
};

// Lays a case's own values over the unit card and hands them on as a hash by control name. A
// control already in the card is replaced, and one that is not there, such as "edSGR", is added.
// An empty text does not remove a control, it sets it empty, which is how the "no model" kind of
// case is made.
QHash<QString, QString> TiresValuesOf(const TiresValues &own)
{
    QHash<QString, QString> values;
    for (const TiresValues &v : {kTiresUnitCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    return values;
}

} // namespace

// The check's steps in their order; the construction, diameter, season, sealing and code are
// never tested, the name and the brand never rewritten.
TEST(TiresCheck, FirstProblem)
{
    const char *const index = "Индекс нагрузки на шину должен быть числом от 0 до 279";
    // Each case spoils one thing, except where order or silence is the point: with an empty model
    // and index 300 together the model is reported, so it is tested first. The index is read up to
    // its colon: "0: (45 кг)" reads as 0 and passes, "x: (95)" reads as "x" and is refused, and
    // "НЕ КЛАССИФИЦИРОВАНО" passes although it is no number. The number in "14600000000104" has a
    // right check digit (3 + 4 + 18 + 1 = 26, and 4 makes 30), so its refusal does not come from
    // that.
    const struct {
        const char *name;
        TiresValues own;
        nk::CardAsk ask;
        const char *message;
        const char *focus;
    } cases[] = {
        {"a whole card", {}, nk::CardAsk::None, "", ""},
        {"no model", {{"acbArtikul", " "}}, nk::CardAsk::Message, "Необходимо заполнить артикул", "acbArtikul"},
        {"no width", {{"edProfil", ""}}, nk::CardAsk::Message, "Необходимо указать ширину профиля", "edProfil"},
        {"no ratio",
         {{"acbPercent", " "}},
         nk::CardAsk::Message,
         "Необходимо указать отношение высоты профиля к ширине",
         "acbPercent"},
        {"no name", {{"mmNK", " "}}, nk::CardAsk::Message, "Необходимо заполнить наименование", "mmNK"},
        {"no brand", {{"ACcbBrand", ""}}, nk::CardAsk::Message, "Необходимо указать товарный знак", "ACcbBrand"},
        {"no speed", {{"acbSpeed", ""}}, nk::CardAsk::Message, "Необходимо выбрать категорию скорости", "acbSpeed"},
        {"no load index", {{"acbIndex", " "}}, nk::CardAsk::Message, "Необходимо указать индекс нагрузки", "acbIndex"},
        {"index 280", {{"acbIndex", "280"}}, nk::CardAsk::Message, index, "acbIndex"},
        {"index -1", {{"acbIndex", "-1"}}, nk::CardAsk::Message, index, "acbIndex"},
        {"index of letters", {{"acbIndex", "abc"}}, nk::CardAsk::Message, index, "acbIndex"},
        {"index of letters after a colon", {{"acbIndex", "x: (95)"}}, nk::CardAsk::Message, index, "acbIndex"},
        {"index 0", {{"acbIndex", "0: (45 кг)"}}, nk::CardAsk::None, "", ""},
        {"index 279", {{"acbIndex", "279: (> 135 тн)"}}, nk::CardAsk::None, "", ""},
        {"index typed without a colon", {{"acbIndex", "88"}}, nk::CardAsk::None, "", ""},
        {"index not classified", {{"acbIndex", "НЕ КЛАССИФИЦИРОВАНО"}}, nk::CardAsk::None, "", ""},
        {"no GTIN", {{"acGtinBox", ""}}, nk::CardAsk::GenerateGtin, "", "acGtinBox"},
        // A loaded card's 14 digits (0 in front) are its GTIN; other 14 digits are none.
        {"a loaded card's GTIN", {{"acGtinBox", "04600000000107"}}, nk::CardAsk::None, "", ""},
        {"14 digits, 1 in front", {{"acGtinBox", "14600000000104"}}, nk::CardAsk::Message, "", "acGtinBox"},
        {"a technical card needs no GTIN",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"the model before the index",
         {{"acbArtikul", ""}, {"acbIndex", "300"}},
         nk::CardAsk::Message,
         "Необходимо заполнить артикул",
         "acbArtikul"},
        {"construction, diameter, season and code are not tested",
         {{"ACcbVid", ""}, {"ACcbDiam", ""}, {"cbSezon", ""}, {"sbSposobG", ""}, {"edTNVED", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"\"нет\" is a brand to the check", {{"ACcbBrand", "нет"}}, nk::CardAsk::None, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const nk::CardCheck check = nk::CheckCard(TiresDescriptor(), TiresValuesOf(c.own), true);
        EXPECT_EQ(check.ask, c.ask) << check.message.toStdString();
        // An empty message in the table means that the text is not compared, as for the 14 digits
        // with 1 in front, where what is asked and the focused control are enough. The pointer
        // itself is set in every case, so reading its first character is valid.
        if (*c.message) {
            EXPECT_EQ(check.message, U(c.message));
        }
        EXPECT_EQ(check.focus, U(c.focus));
        // The result can carry values to be put back into the editor. For tyres it has to stay
        // empty in each case, whether the card passes or is refused.
        EXPECT_TRUE(check.written.isEmpty());
    }
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Gives the one-card feed as text. A refusal comes back as "refused: " with its reason, so a case
// that is refused by surprise fails with that reason in the comparison instead of with an empty
// feed.
std::string TiresEditorFeed(const TiresValues &own, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(TiresDescriptor(), TiresValuesOf(own), {}, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// These pieces are macros and not constants because neighbouring string literals are joined by the
// compiler, and a case can then set its own raw text between them. This one ends with a comma
// inside the open item, so "good_attrs" has to follow it directly.
#define TIRES_EDITOR_HEAD                                                                                              \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"4011","brand":"Nokian Tyres","categories":[31360],)"           \
    R"("good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)"
// Opens the attribute array and stops before the load index, so that a case can supply its own
// index and speed. The last raw string uses the delimiter x because its text contains a closing
// bracket followed by a quote in "РАДИАЛЬНЫЙ (R)", which would end a plain R"( string early.
#define TIRES_ATTRS_TO_INDEX                                                                                           \
    R"("good_attrs":[{"attr_id":13914,"attr_value":"Nordman 7","attr_value_type":"Модель"},)"                    \
    R"({"attr_id":14210,"attr_value":"195","attr_value_type":"мм"},{"attr_id":14198,"attr_value":"65"},)"            \
    R"x({"attr_id":14207,"attr_value":"РАДИАЛЬНЫЙ (R)"},{"attr_id":14195,"attr_value":"15"},)x"
// The attributes behind the speed. The array is left open here: a case closes it with "]}]"
// (array, item, feed) or first adds documents, whose text must then begin with a comma.
#define TIRES_ATTRS_FROM_SEASON                                                                                         \
    R"({"attr_id":2493,"attr_value":"ЛЕТНИЕ ШИНЫ"},{"attr_id":14201,"attr_value":"БЕСКАМЕРНЫЕ"},)" \
    R"({"attr_id":13933,"attr_value":"4011100003"})"
// The whole attribute list of the unit card, with the index and speed already cut: "95: (690 кг)"
// goes as "95" and "T: (190 КМ/Ч)" as "T". The table rows below hold the cut values themselves and
// expect the same list.
#define TIRES_ATTRS                                                                                                    \
    TIRES_ATTRS_TO_INDEX                                                                                               \
    R"({"attr_id":14216,"attr_value":"95"},{"attr_id":14204,"attr_value":"T"},)" TIRES_ATTRS_FROM_SEASON

// One case per rule of the one-card feed: "4011" whatever the code, the load index and the
// speed cut at their first colon, a category only when it has an id, the documents only while
// described, a refusal letter in their place.
TEST(TiresFeed, EditorCards)
{
    const std::string unit = TIRES_EDITOR_HEAD TIRES_ATTRS "]}]";
    // Filled documents without the "cbNotMandat" mark. Used alone they must leave the feed equal
    // to that of the plain unit; with the mark each number is joined to its date by ":::", and the
    // day-first date is turned round: "01.02.2024" becomes "2024-02-01".
    const TiresValues documents = {{"edSGR", "RU-1"},   {"edDS", "D-1"},       {"tDS", "01.02.2024"},
                                   {"edSS", "S-1"},     {"tSS", "03.04.2024"}, {"edProduser", "ООО \"Шина\""},
                                   {"edKodProd", "K-9"}};
    // Takes the first list by value and appends the second, so the shared documents stay unchanged
    // between cases and the appended values win where both name a control.
    auto with = [](TiresValues a, const TiresValues &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // An existing card goes with "good_id" and its name, without GTIN, code, brand or categories,
    // and a technical card has "is_tech_gtin" where the GTIN stood even though the GTIN box is
    // still filled. A refusal letter (23300) takes the place of the three documents 23765, 23557
    // and 23561, while the producer (2503) and the product code (13797) still go.
    const struct {
        const char *name;
        TiresValues own;
        std::string feed;
    } cases[] = {
        {"a unit", {}, unit},
        {"a technical card",
         {{"cbTovarGtin", "Техническая карточка"}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"4011","brand":"Nokian Tyres","categories":[31360],)"
         R"("good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)" TIRES_ATTRS "]}]"},
        {"an existing card",
         {{"edGoodId", "12345"}},
         R"([{"good_id":12345,"moderation":1,"good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)" TIRES_ATTRS
         "]}]"},
        {"a code of another heading still goes as 4011",
         {{"edTNVED", "8714100000"}},
         TIRES_EDITOR_HEAD TIRES_ATTRS_TO_INDEX
         R"({"attr_id":14216,"attr_value":"95"},)"
         R"({"attr_id":14204,"attr_value":"T"},{"attr_id":2493,"attr_value":"ЛЕТНИЕ ШИНЫ"},)"
         R"({"attr_id":14201,"attr_value":"БЕСКАМЕРНЫЕ"},{"attr_id":13933,"attr_value":"8714100000"}]}])"},
        {"an index typed without a colon, a speed without one, both trimmed",
         {{"acbIndex", " 88 "}, {"acbSpeed", "A8/B"}},
         TIRES_EDITOR_HEAD TIRES_ATTRS_TO_INDEX R"({"attr_id":14216,"attr_value":"88"},)"
                                                R"({"attr_id":14204,"attr_value":"A8/B"},)" TIRES_ATTRS_FROM_SEASON
                                                "]}]"},
        {"not classified goes as it is",
         {{"acbIndex", "НЕ КЛАССИФИЦИРОВАНО"}, {"acbSpeed", "ZR: (>300 КМ/Ч)"}},
         TIRES_EDITOR_HEAD TIRES_ATTRS_TO_INDEX R"({"attr_id":14216,"attr_value":"НЕ КЛАССИФИЦИРОВАНО"},)"
                                                R"({"attr_id":14204,"attr_value":"ZR"},)" TIRES_ATTRS_FROM_SEASON
                                                "]}]"},
        {"the empty category sends no categories",
         {{"cbKategoria", ""}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"4011","brand":"Nokian Tyres",)"
         R"("good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)" TIRES_ATTRS "]}]"},
        {"documents while not described", documents, unit},
        {"documents described", with(documents, {{"cbNotMandat", "1"}}),
         TIRES_EDITOR_HEAD TIRES_ATTRS
         R"(,{"attr_id":23765,"attr_value":"RU-1"},{"attr_id":23557,"attr_value":"D-1:::2024-02-01"},)"
         R"({"attr_id":23561,"attr_value":"S-1:::2024-04-03"},{"attr_id":2503,"attr_value":"ООО \"Шина\""},)"
         R"({"attr_id":13797,"attr_value":"K-9"}]}])"},
        {"a refusal letter instead of the documents",
         with(documents, {{"cbNotMandat", "1"}, {"cbNoSert", "1"}, {"edOtkP", "Письмо №1"}}),
         TIRES_EDITOR_HEAD TIRES_ATTRS
         R"(,{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"},)"
         R"({"attr_id":2503,"attr_value":"ООО \"Шина\""},{"attr_id":13797,"attr_value":"K-9"}]}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is on the dumped text, so the order of the keys counts as well as their
        // values. Here "moderation" comes before "brand" and "good_name" after "categories"; an
        // item kept in a type that sorts its keys, as nlohmann::json does by default, would fail
        // every case.
        EXPECT_EQ(TiresEditorFeed(c.own), c.feed);
    }
}

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 parse back as typed.
TEST(TiresFeed, OwnWordsParseBack)
{
    const QString odd = U("Шина \"люкс\" \\ a\tb\r\nc 🛞 ẞ");
    // One control at a time gets the odd text, and the four reach different places of the item:
    // the name and the brand have keys of their own, the model and the width are attribute values.
    // The parsed item is therefore searched in all three places.
    for (const char *control : {"mmNK", "ACcbBrand", "acbArtikul", "edProfil"}) {
        SCOPED_TRACE(control);
        QHash<QString, QString> values = TiresValuesOf({});
        values.insert(U(control), odd);
        const nk::EditorFeed feed = nk::BuildEditorFeed(TiresDescriptor(), values, {}, 1);
        ASSERT_TRUE(feed.refusal.isEmpty());
        // The feed is written out and read again, so what is compared went through the escaping
        // and the UTF-8 encoding. at() throws on a missing item or key and so fails the test
        // instead of comparing an empty value.
        const nlohmann::json item = nlohmann::json::parse(feed.feed.dump()).at(0);
        bool found = QString::fromStdString(item.at("brand").get<std::string>()) == odd
                     || QString::fromStdString(item.at("good_name").get<std::string>()) == odd;
        for (const nlohmann::json &a : item.at("good_attrs"))
            found = found || QString::fromStdString(a.at("attr_value").get<std::string>()) == odd;
        EXPECT_TRUE(found) << item.dump();
    }
}

namespace {

using TiresCells = std::vector<std::pair<int, const char *>>;

// The same unit card as a table row, by column number. The index and the speed are already cut,
// the code has its ten digits and no explanation, and column 17, the country, is not filled. Since
// the expected feeds are the same, a change to the editor's card above usually needs its twin
// here.
const TiresCells kTiresUnitRow = {
    {0, "4011"},
    {1, "АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T"},
    {2, "Nokian Tyres"},
    {3, "Модель"},
    {4, "Nordman 7"},
    {5, "мм"},
    {6, "195"},
    {7, "65"},
    {8, "РАДИАЛЬНЫЙ (R)"},
    {9, "15"},
    {10, "95"},
    {11, "T"},
    {12, "ЛЕТНИЕ ШИНЫ"},
    {13, "БЕСКАМЕРНЫЕ"},
    {14, "4011100003"},
    {15, "4600000000107"},
    {16, "Единица товара"},
    {18, "Шины и покрышки"},
};

// Builds a card table with the titles in row 0 and the cards from row 1 on, which is why the row
// count is one more than the cards. Each row starts as the unit card and then takes its own cells,
// so an empty list of cells gives the plain unit and {15, ""} empties its GTIN.
StringTable TiresTable(const std::vector<TiresCells> &rows)
{
    StringTable table;
    table.SetColCount(30);
    table.SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < TiresDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, TiresDescriptor().columns.at(c).title);
    for (int r = 0; r < int(rows.size()); ++r)
        for (const TiresCells &cells : {kTiresUnitRow, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    return table;
}

// Feeds a table of a single row and marks a refusal in the same way as the editor's helper, so
// both kinds of case compare plain text.
std::string TiresTableFeed(const TiresCells &row)
{
    StringTable table = TiresTable({row});
    const nk::TableFeed feed = nk::BuildTableFeed(TiresDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// The same text as TIRES_EDITOR_HEAD: one card must start its item alike whether it comes from the
// editor or from the table. A change in the shape of the item has to be made in both.
#define TIRES_ROW_HEAD                                                                                                 \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"4011","brand":"Nokian Tyres","categories":[31360],)"           \
    R"("good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)"

// One case per rule of the table's feed: the group from the ten-digit code, categories only for
// a filled cell, the documents with their dates, a refusal letter, an existing card.
TEST(TiresFeed, TableRows)
{
    const std::string unit = TIRES_ROW_HEAD TIRES_ATTRS "]}]";
    // Here the group comes from column 14: with "6403" in column 0 and 4011100003 in column 14 the
    // item says "4011". An empty category leaves "categories" out, while an unknown one sends it
    // as an empty array. 31.02.2024 is no date, and the declaration's number then stays out
    // together with it. A catalogue id in column 28 makes the item an existing card even though
    // the kind says "Набор".
    const struct {
        const char *name;
        TiresCells own;
        std::string feed;
    } cases[] = {
        {"a unit", {}, unit},
        {"the group follows the ten-digit code", {{0, "6403"}}, unit},
        {"a technical card",
         {{16, "Техническая карточка"}, {15, ""}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"4011","brand":"Nokian Tyres","categories":[31360],)"
         R"("good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)" TIRES_ATTRS "]}]"},
        {"no category",
         {{18, ""}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"4011","brand":"Nokian Tyres",)"
         R"("good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)" TIRES_ATTRS "]}]"},
        {"a category outside the table",
         {{18, "Шины"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"4011","brand":"Nokian Tyres","categories":[],)"
         R"("good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)" TIRES_ATTRS "]}]"},
        {"an index typed without a colon",
         {{10, "88"}},
         TIRES_ROW_HEAD TIRES_ATTRS_TO_INDEX R"({"attr_id":14216,"attr_value":"88"},)"
                                             R"({"attr_id":14204,"attr_value":"T"},)" TIRES_ATTRS_FROM_SEASON "]}]"},
        {"documents with their dates",
         {{19, "RU-1"},
          {20, "D-1"},
          {21, "01.02.2024"},
          {22, "S-1"},
          {23, "03.04.2024"},
          {24, "Завод"},
          {25, "Импорт"},
          {26, "K-9"}},
         TIRES_ROW_HEAD TIRES_ATTRS
         R"(,{"attr_id":23765,"attr_value":"RU-1"},{"attr_id":23557,"attr_value":"D-1:::2024-02-01"},)"
         R"({"attr_id":23561,"attr_value":"S-1:::2024-04-03"},{"attr_id":2503,"attr_value":"Завод"},)"
         R"({"attr_id":2482,"attr_value":"Импорт"},{"attr_id":13797,"attr_value":"K-9"}]}])"},
        {"a date that does not read leaves its document out", {{20, "D-1"}, {21, "31.02.2024"}}, unit},
        {"a refusal letter",
         {{27, "Письмо №1"}},
         TIRES_ROW_HEAD TIRES_ATTRS R"(,{"attr_id":23300,"attr_value":"Письмо №1","attr_value_type":"ДА"}]}])"},
        {"an existing card",
         {{28, "12345"}, {16, "Набор"}},
         R"([{"good_id":12345,"moderation":1,"good_name":"АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T",)" TIRES_ATTRS
         "]}]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TiresTableFeed(c.own), c.feed);
    }
}

// The table's own words parse back as they stand (trimmed): quotes, backslashes, tabs and
// characters outside cp1251 in the name, brand, model and width.
TEST(TiresFeed, TableWordsParseBack)
{
    // Unlike the editor's odd text this one has no line break. It begins and ends with visible
    // characters, so the trimming of cells cannot change it and the comparison can be exact.
    const QString odd = U("Шина \"люкс\" \\ a\tb 🛞 ẞ");
    for (const int col : {1, 2, 4, 6}) {
        SCOPED_TRACE(col);
        StringTable table = TiresTable({{}});
        table.SetCells(col, 1, odd);
        const nk::TableFeed feed = nk::BuildTableFeed(TiresDescriptor(), table, 1);
        // A refused feed may hold no item, so the test stops here with the reason before at(0) is
        // asked for one.
        ASSERT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
        const nlohmann::json item = nlohmann::json::parse(feed.feed.dump()).at(0);
        bool found = QString::fromStdString(item.at("brand").get<std::string>()) == odd
                     || QString::fromStdString(item.at("good_name").get<std::string>()) == odd;
        for (const nlohmann::json &a : item.at("good_attrs"))
            found = found || QString::fromStdString(a.at("attr_value").get<std::string>()) == odd;
        EXPECT_TRUE(found) << item.dump();
    }
}

// Kit and set rows have no item of this feed: the table's check refuses them, every row named;
// a row with a catalogue id goes as that card whatever its kind.
TEST(TiresFeed, KitAndSetRowsRefusedByName)
{
    // Row 1 is a plain unit, row 2 a kit, row 3 a set with blanks round its kind and row 4 a set
    // with a catalogue id. The message must name 2 and 3: the blanks do not hide a set, and the id
    // keeps row 4 out of the refusal. Numbers count from 1 below the titles.
    StringTable table = TiresTable({{}, {{16, "Комплект"}}, {{16, " Набор "}}, {{16, "Набор"}, {28, "12345"}}});
    const nk::SendCheck refused = nk::CheckTableRows(TiresDescriptor(), table);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->message.contains(U("строки: 2, 3)"))) << refused->message.toStdString();
    EXPECT_TRUE(refused->message.contains(U("\"Комплект\""))) << refused->message.toStdString();
    StringTable sent = TiresTable({{}, {{16, "Набор"}, {28, "12345"}}});
    const nk::SendCheck passed = nk::CheckTableRows(TiresDescriptor(), sent);
    // A check with no value means that the table may go. The message behind << is evaluated only
    // when the expectation fails, that is when there is a value to read it from.
    EXPECT_FALSE(passed.has_value()) << passed->message.toStdString();
    const nk::TableFeed feed = nk::BuildTableFeed(TiresDescriptor(), sent, 1);
    // Both rows must become items, or at(1) below would throw. The id is then compared as a
    // number, not as the text the cell holds.
    ASSERT_EQ(feed.feed.size(), 2u);
    EXPECT_EQ(feed.feed.at(1).at("good_id"), 12345);
}

// --- The GTIN base file ----------------------------------------------------------------

TEST(TiresGtinBase, TitleLine)
{
    // Titles with a blank in them stand in quotes and single words do not, and the line ends with
    // a semicolon. There are 19 titles, while a card's line below has 20 fields: the last one, an
    // empty pair of quotes, has no title of its own.
    EXPECT_EQ(nk::BaseTitleLine(TiresDescriptor().gtinBase),
              U("№;GTIN;\"Наименование товара\";\"Товарный знак\";Модель;\"Ширина профиля\";\"% высоты к ширине\";"
                "\"D обода\";Сезонность;Конструкция;Герметизация;\"Категория скорости\";\"Индекс нагрузки\";"
                "\"ИНН произв.\";\"ТН ВЭД\";\"ТН ВЭД 10\";Статус;\"Id товара\";Признак;"));
}

// A card's line: twenty fields, fourteen zeros for an empty GTIN, a zero before 13 digits, the
// quotes of the name, brand and model as entities, the INN as its field holds it.
TEST(TiresGtinBase, CardLines)
{
    StringTable table = TiresTable(
        {{{1, "Шина \"Зима\""}, {4, "M\"1"}, {28, "777"}, {29, "Черновик"}}, {{15, ""}, {16, "Техническая карточка"}}});
    // The fields follow the title line, not the columns of the table: season, construction and
    // sealing come from columns 12, 8 and 13. Quotes inside a name become &quot; because the
    // quotes round each field would otherwise end early. The status comes from column 29 and the
    // id from column 28.
    EXPECT_EQ(nk::BaseLine(TiresDescriptor(), table.Rows(1), U(" 7707083893")),
              U("0;04600000000107;\"Шина &quot;Зима&quot;\";\"Nokian Tyres\";\"M&quot;1\";\"195\";\"65\";\"15\";"
                "\"ЛЕТНИЕ ШИНЫ\";\"РАДИАЛЬНЫЙ (R)\";\"БЕСКАМЕРНЫЕ\";\"T\";\"95\";\" 7707083893\";\"4011\";"
                "\"4011100003\";\"Черновик\";\"777\";\"Единица товара\";\"\";"));
    EXPECT_TRUE(nk::BaseLine(TiresDescriptor(), table.Rows(2), U("7707083893")).startsWith(U("0;00000000000000;")));
}

// --- The order tool "1" and the cards by name "2" ----------------------------------------

namespace {

// The cells of an order row that the tests vary, all as text, so that a quantity such as "пять"
// can be given. The article is the same for all rows and is set by the builder below.
struct TiresOrderRow {
    const char *quantity, *kind, *gender, *brand, *sizeType, *size, *tnved;
};

// A client's order table in its own layout: quantity, kind, gender, brand, article, client data,
// size type, size, -, code.
StringTable TiresOrderTable(const std::vector<TiresOrderRow> &rows)
{
    // Twelve columns as the client sends them, not the card layout used above: here the code
    // stands in column 9 and the size in 7. Columns 5 and 8 stay empty. The tool moves these cells
    // into its own layout, so column numbers used before and after a run mean different things.
    StringTable table;
    table.SetColCount(12);
    table.SetRowCount(int(rows.size()) + 1);
    table.SetCells(0, 0, U("Количество"));
    table.SetCells(1, 0, U("Вид изделия"));
    table.SetCells(2, 0, U("Целевой пол"));
    for (int r = 0; r < int(rows.size()); ++r) {
        const int row = r + 1;
        table.SetCells(0, row, U(rows[r].quantity));
        table.SetCells(1, row, U(rows[r].kind));
        table.SetCells(2, row, U(rows[r].gender));
        table.SetCells(3, row, U(rows[r].brand));
        // The blanks are there on purpose: the names expected below read "артикул A-1", so the
        // tool has to trim the article.
        table.SetCells(4, row, U(" A-1 "));
        table.SetCells(6, row, U(rows[r].sizeType));
        table.SetCells(7, row, U(rows[r].size));
        table.SetCells(9, row, U(rows[r].tnved));
    }
    return table;
}

// Gathers what the tool needs besides the table. The nodes are trimmed because the tree marks
// depth with leading tabs, and the regulation's text comes from the descriptor, to turn up in
// column 12 after a run. The flags are the boxes that shape the name.
nk::OrderSheetLists TiresOrderLists(QSet<QString> flags)
{
    nk::OrderSheetLists lists;
    for (const QString &node : tires::TnvedTree())
        lists.tnvedNodes << node.trimmed();
    lists.standard = TiresDescriptor().orderSheet.standardText;
    lists.flags = std::move(flags);
    return lists;
}

// Collects the texts of a run's messages in their order, both for the checks and for printing when
// a run ends otherwise than expected.
QStringList TiresOrderTexts(const nk::OrderSheetRun &run)
{
    QStringList texts;
    for (const nk::OrderSheetMessage &m : run.messages)
        texts << m.text;
    return texts;
}

} // namespace

// The client's columns moved into place, names by the boxes ("Все буквы заглавные " adds the
// size, as the tool has always had it), the regulation filled, rows of one name merged.
TEST(TiresOrderSheet, NamesAndMerge)
{
    // The first two rows differ in the case of the kind and the gender and in the way they say
    // that there is no brand, yet both become "Куртка женская, артикул A-1" and merge with 5 + 3 =
    // 8. The third keeps its brand and its own name. That leaves two rows and the titles, hence a
    // row count of 3.
    StringTable table = TiresOrderTable({{"5", "куртка", "ЖЕНСКИЙ", "нет", "", "48", "4011100003"},
                                         {"3", "КУРТКА", "женский", " Без товарного знака ", "", "48", "4011100003"},
                                         {"2", "шина", "МУЖСКОЙ", "Кама", "R", "15", "4011100009"}});
    const QSet<QString> flags = {U("cbBrand"), U("cbVReg"), U("cbArt")};
    const nk::OrderSheetRun run = nk::RunOrderSheet(TiresDescriptor(), TiresOrderLists(flags), table);
    // A run that stops early may leave the table in the client's layout, where the cells read
    // below would mean something else, so the test ends here with the tool's messages.
    ASSERT_TRUE(run.complete) << TiresOrderTexts(run).join(U(" | ")).toStdString();
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ColCount(), 26);
    EXPECT_EQ(table.Cells(1, 0), U("Полное наименование товара"));
    EXPECT_EQ(table.Cells(12, 0), U("Регламент/Стандарт"));
    EXPECT_EQ(table.Cells(14, 0), U("ГТИН"));
    EXPECT_EQ(table.Cells(15, 0), U("Признак"));
    EXPECT_EQ(table.Cells(1, 1), U("Куртка женская, артикул A-1"));
    EXPECT_EQ(table.Cells(1, 2), U("Шина мужская Кама, размер 15, артикул A-1"));
    EXPECT_EQ(table.Cells(0, 1), U("8"));
    EXPECT_EQ(table.Cells(0, 2), U("2"));
    // Both ways of giving no brand end as the one text "Без товарного знака", also where the
    // client wrote "нет".
    EXPECT_EQ(table.Cells(2, 1), U("Без товарного знака"));
    EXPECT_EQ(table.Cells(8, 1), U("---"));
    EXPECT_EQ(table.Cells(11, 2), U("4011100009"));
    EXPECT_EQ(table.Cells(12, 1), U("ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""));
    // The kind the feed knows, not the order tool's old "Тех. Карточка" that no feed item reads.
    EXPECT_EQ(table.Cells(15, 2), U("Техническая карточка"));
    const QStringList texts = TiresOrderTexts(run);
    // The codes are counted before and after the merge: 5 + 3 + 2 and 8 + 2 both give 10. Merging
    // may lower the number of rows but must not lose a quantity.
    EXPECT_TRUE(texts.contains(U("Количество кодов в заказе клиента: 10\r\nКоличество кодов  после  обработки: 10")))
        << texts.join(U(" | ")).toStdString();
    // No box: the kind alone with its gender.
    StringTable bare = TiresOrderTable({{"1", "шина", "МУЖСКОЙ", "Кама", "R", "15", "4011100009"}});
    // With no flags the brand "Кама", the size 15 and the article are all left out, though the row
    // holds them. The result of the run is not kept because the name is all that this part looks
    // at.
    nk::RunOrderSheet(TiresDescriptor(), TiresOrderLists({}), bare);
    EXPECT_EQ(bare.Cells(1, 1), U("Шина мужская"));
}

// A code of nine digits or outside the tyres' reference stops the tool with its row named; a
// quantity that does not read names its rows and leaves the table as it was.
TEST(TiresOrderSheet, StopsWithTheRowNamed)
{
    // The row in the message counts from 1 below the titles: the first row of the first case is
    // good, so the nine digits are reported as "(2)". The second case has ten digits, so it passes
    // the length and is stopped by the reference.
    const struct {
        const char *name;
        std::vector<TiresOrderRow> rows;
        const char *message;
    } cases[] = {
        {"nine digits",
         {{"1", "шина", "", "", "", "", "4011100003"}, {"1", "шина", "", "", "", "", "401110000"}},
         "Не все строки содержат 10 знаков ТН ВЭД. Первая (2). Исправьте и попробуйте снова"},
        {"outside the reference",
         {{"1", "шина", "", "", "", "", "6403990500"}},
         "Не все строки содержат допустимый ТН ВЭД. Первая (1). Сохраните таблицу и отправьте клиенту для "
         "редактирования"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StringTable table = TiresOrderTable(c.rows);
        const nk::OrderSheetRun run = nk::RunOrderSheet(TiresDescriptor(), TiresOrderLists({}), table);
        EXPECT_FALSE(run.complete);
        EXPECT_TRUE(TiresOrderTexts(run).contains(U(c.message))) << TiresOrderTexts(run).join(U(" | ")).toStdString();
    }
    // The three rows are alike but for the quantity, so a run that went on would merge them. Four
    // rows with "5", "пять" and "2" in their places show that nothing was merged before the bad
    // quantity stopped the tool.
    StringTable table = TiresOrderTable({{"5", "шина", "", "", "", "", "4011100003"},
                                         {"пять", "шина", "", "", "", "", "4011100003"},
                                         {"2", "шина", "", "", "", "", "4011100003"}});
    const nk::OrderSheetRun run = nk::RunOrderSheet(TiresDescriptor(), TiresOrderLists({}), table);
    EXPECT_FALSE(run.complete);
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.Cells(0, 1), U("5"));
    EXPECT_EQ(table.Cells(0, 2), U("пять"));
    EXPECT_EQ(table.Cells(0, 3), U("2"));
    EXPECT_TRUE(TiresOrderTexts(run).join(U("|")).contains(U("2"))) << TiresOrderTexts(run).join(U("|")).toStdString();
}

// Tool "2" matches tyre cards, which its clothing headings never did; other cards stay out.
TEST(TiresOrderSheet, CardsByNameAreTyres)
{
    StringTable table = TiresOrderTable(
        {{"1", "шина", "МУЖСКОЙ", "", "", "", "4011100003"}, {"1", "куртка", "ЖЕНСКИЙ", "", "", "", "4011100003"}});
    // The tool has to run first: the names that cards are matched by, and columns 14 and 25 that
    // the match fills, exist only after it has widened the client's 12 columns to its 26.
    nk::RunOrderSheet(TiresDescriptor(), TiresOrderLists({}), table);
    NkListedCard tyre;
    tyre.gtin = U("4600000000107");
    tyre.goodId = U("777");
    tyre.goodName = U("Шина мужская");
    tyre.tnved = U("4011100003");
    // The coat carries exactly the name that row 2 gets, "Куртка женская", so the name alone would
    // match. What sets it apart from the tyre is its code under 6202, and that must keep it out.
    NkListedCard coat = tyre;
    coat.gtin = U("4600000000206");
    coat.goodId = U("888");
    coat.goodName = U("Куртка женская");
    coat.tnved = U("6202100000");
    // The result is the number of rows filled, here the tyre's alone. Its 13 digits are written
    // with a zero in front to make 14, the id goes into column 25, and row 2 keeps an empty GTIN.
    EXPECT_EQ(nk::FillGtinsByName(TiresDescriptor(), {tyre, coat}, table), 1);
    EXPECT_EQ(table.Cells(14, 1), U("04600000000107"));
    EXPECT_EQ(table.Cells(25, 1), U("777"));
    EXPECT_EQ(table.Cells(14, 2), QString());
}

// --- Own cards -------------------------------------------------------------------------

// A listed card's status reads as the first code it holds, in the catalogue's order.
TEST(TiresOwnCards, OneStatusEach)
{
    // "errors,draft" reads as "Черновик" although the draft stands second in the text, so the
    // order of the codes in the status does not decide. A status with no known code gets a text of
    // its own instead of an empty cell.
    const struct {
        const char *status, *text;
    } cases[] = {{"draft", "Черновик"},
                 {"errors,draft", "Черновик"},
                 {"notsigned", "Ожидает подписания"},
                 {"published", "Опубликована"},
                 {"unknown", "Неизвестный статус"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        NkListedCard card;
        card.gtin = U("4600000000107");
        card.goodStatus = U(c.status);
        card.goodDetailedStatus = U(c.status);
        // The switch comes from the descriptor, so the test covers the tyres' own setting and not
        // just the function. Both status fields of the card hold the same text and both cells must
        // agree. value() gives an empty text for a cell that is not there, so a short row fails
        // the comparison without reading out of range.
        const QStringList row = nk::ListedRow(card, 1, TiresDescriptor().ownCards.firstStatusOnly);
        EXPECT_EQ(row.value(4), U(c.text));
        EXPECT_EQ(row.value(5), U(c.text));
    }
}

// --- Workbooks --------------------------------------------------------------------------

// A saved card table opens whole: its dates stand in 21 and 23 and are read back; a text of the
// same length in 18 or 20 (a category, a declaration's number) stays as written.
TEST(TiresWorkbook, DatesOfTheTyresLayout)
{
    // The category, the declaration's number and the dates are all 19 characters long, as
    // "2024-02-01 00:00:00" is. Length alone would take all of them for dates, so the reader has
    // to go by the column: 21 and 23 are turned into "01.02.2024" and "03.04.2024", 18 and 20 are
    // left alone.
    StringTable cells = TiresTable({{{18, "Шины и покрышки 123"},
                                     {20, "ЕАЭС N RU Д-RU.1234"},
                                     {21, "2024-02-01 00:00:00"},
                                     {22, "S-1"},
                                     {23, "2024-04-03 00:00:00"},
                                     {28, "777"}}});
    nk::CardSheet sheet = nk::CardTableFromSheet(TiresDescriptor(), std::move(cells), 30, 2);
    ASSERT_EQ(sheet.kind, nk::CardSheetKind::Cards);
    EXPECT_EQ(sheet.table.ColCount(), 30);
    EXPECT_EQ(sheet.table.Cells(18, 1), U("Шины и покрышки 123"));
    EXPECT_EQ(sheet.table.Cells(20, 1), U("ЕАЭС N RU Д-RU.1234"));
    EXPECT_EQ(sheet.table.Cells(21, 1), U("01.02.2024"));
    EXPECT_EQ(sheet.table.Cells(23, 1), U("03.04.2024"));
    EXPECT_EQ(sheet.table.Cells(28, 1), U("777"));
    // The dates read back go out with their documents.
    nk::CardSheet opened = std::move(sheet);
    StringTable &table = opened.table;
    // Closes the circle for the dates: the sheet's "2024-02-01 00:00:00" is shown as "01.02.2024"
    // and leaves in the feed as "2024-02-01" behind its document's number. A date left in the
    // sheet's form would show here as a missing or different attribute.
    const nk::TableFeed feed = nk::BuildTableFeed(TiresDescriptor(), table, 1);
    const std::string body = feed.feed.dump();
    EXPECT_NE(body.find(R"({"attr_id":23557,"attr_value":"ЕАЭС N RU Д-RU.1234:::2024-02-01"})"), std::string::npos)
        << body;
    EXPECT_NE(body.find(R"({"attr_id":23561,"attr_value":"S-1:::2024-04-03"})"), std::string::npos) << body;
}

// The website's template opens as technical cards of this layout: its rows under the titles
// dropped, GTIN and country emptied, every row a technical card the feed sends.
TEST(TiresWorkbook, TemplateOpensAsTechnicalCards)
{
    // A template of six rows: 0 to 3 hold titles, technical names and an example, and the cards
    // begin at row 4. The reader has to replace the four upper rows with one row of titles, so
    // cards 4 and 5 end in rows 1 and 2.
    StringTable cells;
    cells.SetColCount(30);
    cells.SetRowCount(6);
    cells.SetCells(0, 0, U("Код ТН ВЭД"));
    cells.SetCells(0, 1, U("Tnved"));
    cells.SetCells(0, 2, U("value"));
    cells.SetCells(0, 3, U("пример"));
    for (int row : {4, 5}) {
        // The rows are filled as complete units, with a GTIN, the kind "Единица товара" and a
        // country, so that there is something to empty and to overwrite. On blank cells the checks
        // below would prove nothing.
        for (const auto &[col, text] : kTiresUnitRow)
            cells.SetCells(col, row, U(text));
        cells.SetCells(1, row, U("Шина %1").arg(row));
        cells.SetCells(17, row, U("RU"));
    }
    nk::CardSheet sheet = nk::CardTableFromSheet(TiresDescriptor(), std::move(cells), 30, 6);
    ASSERT_EQ(sheet.kind, nk::CardSheetKind::TechnicalCards);
    ASSERT_EQ(sheet.table.RowCount(), 3);
    EXPECT_EQ(sheet.table.Cells(15, 0), U("ГТИН"));
    EXPECT_EQ(sheet.table.Cells(16, 0), U("Признак"));
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        // The name carries the number of the row it came from, so row 1 must read "Шина 4" and row
        // 2 "Шина 5". This shows that no card was lost, doubled or swapped when the upper rows
        // were dropped.
        EXPECT_EQ(sheet.table.Cells(1, row), U("Шина %1").arg(row + 3));
        EXPECT_EQ(sheet.table.Cells(15, row), QString());
        EXPECT_EQ(sheet.table.Cells(16, row), U("Техническая карточка"));
        EXPECT_EQ(sheet.table.Cells(17, row), QString());
    }
    nk::CardSheet opened = std::move(sheet);
    StringTable &table = opened.table;
    const nk::TableFeed feed = nk::BuildTableFeed(TiresDescriptor(), table, 0);
    ASSERT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
    ASSERT_EQ(feed.feed.size(), 2u);
    // The kind and the emptied GTIN have to work together here: each item is marked technical and
    // has no "gtin" key at all, not even an empty one.
    for (const auto &item : feed.feed) {
        EXPECT_EQ(item.at("is_tech_gtin"), 1);
        EXPECT_FALSE(item.contains("gtin"));
    }
}

} // namespace tires_data
