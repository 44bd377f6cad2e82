// The fixed words of the outgoing УПД: what each combo item writes.
#include "edo/core/upd_texts.h"

#include <gtest/gtest.h>

using namespace upd;

namespace {

// The two formats have separate lists, so an item number means nothing without its format: item 3
// writes code "6" in 5.01 but "00009" in 5.03.
TEST(UpdTexts, TurnoverItemsWriteTheirCodes)
{
    struct Case {
        bool v503;
        int item;
        const char *text;
        const char *code;
    };
    // Item 0 differs between the formats: 5.01 gives it a text but no code, while in 5.03 both are
    // empty. Items 7 and -1 in 5.01 and item 6 in 5.03 lie outside the lists and must give empty
    // strings.
    const Case cases[] = {
        {false, 0, "Продажа", ""},
        {false, 1, "Передача агенту", "4"},
        {false, 2, "Возврат от агента", "5"},
        {false, 3, "Закупка через агента", "6"},
        {false, 4, "Возврат закупки через агента", "7"},
        {false, 5, "Возврат от Покупателя Продавцу", "8"},
        {false, 6, "Расчет по чеку ККТ", "10"},
        {false, 7, "", ""},
        {false, -1, "", ""},
        {true, 0, "", ""},
        {true, 1, "Передача агенту", "00005"},
        {true, 2, "Возврат от агента", "00006"},
        {true, 3, "Возврат от покупателя Продавцу", "00009"},
        {true, 4, "Передача на хранение", "00030"},
        {true, 5, "Возврат с хранения", "00031"},
        {true, 6, "", ""},
    };
    // The sizes are checked apart from the rows, because value() returns the same empty string for
    // a blank entry and for a missing one.
    EXPECT_EQ(TurnoverTexts(false).size(), 7);
    EXPECT_EQ(TurnoverTexts(true).size(), 6);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + (c.v503 ? " 5.03" : " 5.01"));
        // value() tolerates an index outside the list, which at() does not, so the out-of-range
        // rows can run through the same loop.
        EXPECT_EQ(TurnoverTexts(c.v503).value(c.item), QString::fromUtf8(c.text));
        EXPECT_EQ(TurnoverCode(c.v503, c.item), QString::fromUtf8(c.code));
    }
}

// Item numbers must line up across these lists: 0 is the invoice with the primary document
// (СЧФДОП), 1 the primary document alone (ДОП), whose name equals the shipment document's.
TEST(UpdTexts, KindsFunctionsAndNames)
{
    const QString shipment =
        QString::fromUtf8("Документ об отгрузке товаров (выполнении работ), передаче имущественных "
                          "прав (документ об оказании услуг)");
    EXPECT_EQ(DocumentKinds(), QStringList({QString::fromUtf8("Счет-фактура и первичный документ"),
                                            QString::fromUtf8("Первичный документ")}));
    EXPECT_EQ(UpdFunction(0), QString::fromUtf8("СЧФДОП"));
    EXPECT_EQ(UpdFunction(1), QString::fromUtf8("ДОП"));
    EXPECT_EQ(ShipmentDocumentName(), shipment);
    EXPECT_EQ(UpdDocumentName(1), shipment);
    EXPECT_EQ(UpdDocumentName(0), QString::fromUtf8("Счет-фактура и документ об отгрузке товаров (выполнении работ), "
                                                    "передаче имущественных прав (документ об оказании услуг)"));
    EXPECT_EQ(WithdrawalReasons().size(), 5);
    // The reason's text starts with its own index, so moving an entry would break the match
    // between number and position.
    EXPECT_EQ(WithdrawalReasons().at(4), QString::fromUtf8("4 - Продажа по государственному контракту"));
}

// The whole word must match, whatever its case: "Г" gives 163, but "кг." and "кгкг" fall back to
// pieces, 796, just as an empty word does.
TEST(UpdTexts, UnitsByTheirWordInAnyCase)
{
    const std::pair<const char *, std::pair<const char *, const char *>> cases[] = {
        {"л", {"112", "Литр"}},       {"Г", {"163", "Грамм"}},     {"кг", {"166", "Килограмм"}},
        {"набор", {"704", "Набор"}},  {"Бут", {"868", "Бутылка"}}, {"упак", {"778", "Упаковка"}},
        {"КОР", {"8751", "Коробка"}}, {"шт", {"796", "шт"}},       {"", {"796", "шт"}},
        {"кг.", {"796", "шт"}},       {"кгкг", {"796", "шт"}},
    };
    for (const auto &[word, unit] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(OkeiUnitEdo(QString::fromUtf8(word)).code, QString::fromUtf8(unit.first));
        EXPECT_EQ(OkeiUnitEdo(QString::fromUtf8(word)).name, QString::fromUtf8(unit.second));
        EXPECT_EQ(OkeiCodeEdo(QString::fromUtf8(word)), QString::fromUtf8(unit.first));
    }
}

} // namespace
