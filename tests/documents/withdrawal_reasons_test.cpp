/*
 * Holds the table of withdrawal reasons to its expected contents and checks the lookups built on
 * it. WithdrawalReasonCode() turns a reason's text into its code, WithdrawalReasons() gives the
 * rows whose kinds and flags lay out the page, WithdrawalReasonOf() finds one row by its text, and
 * StoredReasonIndex() brings a saved choice back to a place in a list. The expectations are
 * written out by hand, so a change to the table has to be repeated in the cases below. The tests
 * share no state and can run in any order.
 */
#include "documents/core/withdrawal_reasons.h"

#include <gtest/gtest.h>

using namespace documents;

TEST(WithdrawalReasons, EveryReasonTextGivesItsValueAndNoOtherTextGivesOne)
{
    // Texts are matched whole: a trailing blank or a small first letter is enough to get no code.
    // "Фасовка" is a row of the table that has no code, so an empty answer does not prove that the
    // text is unknown.
    const std::pair<const char *, const char *> cases[] = {
        {"Розничная реализация", "RETAIL"},
        {"Трансграничная продажа в страны ЕАЭС", "EAS_TRADE"},
        {"Экспорт за пределы стран ЕАЭС", "BEYOND_EEC_EXPORT"},
        {"Возврат физическому лицу", "RETURN"},
        {"Дистанционная продажа", "DISTANCE"},
        {"Использование для собственных нужд", "OWN_USE"},
        {"Утрата", "LOSS"},
        {"Уничтожение", "DESTRUCTION"},
        {"Конфискация", "CONFISCATION"},
        {"Утилизация", "UTILIZATION"},
        {"Демонстрационные образцы", "BY_SAMPLES"},
        {"Безвозмездная передача", "DONATION"},
        {"Продажа по государственному контракту", "STATE_CONTRACT"},
        {"Продажа по сделке с государственной тайной", "STATE_SECRET"},
        {"Аннулирование неиспользованных КМ", "AUTO_CANCELLATION"},
        {"Корректировка остатков (ОСУ)", "BALANCE_CORRECTION"},
        {"Выбытие до обязательности маркировки", "BEFORE_MARKING"},
        {"Рекламации", "COMPLAINTS"},
        {"Истечение срока годности", "EXPIRY"},
        {"Использование для медицинского применения", "MEDICAL_USE"},
        {"Использование для производственных целей", "PRODUCTION_USE"},
        {"Реализация через вендинговый аппарат", "VENDING"},
        {"Другое", "OTHER"},
        // The volume-sort list's name of the state contract.
        {"Продажа по государственному (муниципальному) контракту", "STATE_CONTRACT"},
        {"Фасовка", ""},
        {"Отзыв товаров с рынка", ""},
        {"Розничная реализация ", ""},
        {"розничная реализация", ""},
        {"", ""},
    };
    // QString treats a null and an empty text as equal, so either one passes for the rows without
    // a code.
    for (const auto &[text, value] : cases)
        EXPECT_EQ(WithdrawalReasonCode(QString::fromUtf8(text)), QString::fromLatin1(value)) << text;
}

// The layout per reason: the kinds it offers and what it shows and needs.
TEST(WithdrawalReasons, EachReasonLaysOutItsKindsAndPanels)
{
    // kinds and types run in parallel: the type at an index belongs to the kind at the same index.
    struct Case {
        const char *reason;
        QStringList kinds;
        QStringList types;
        // The letters must stand in the order of the array all below, because the finished strings
        // are compared: fixed kind, price and documents give "kpd", and "pkd" would fail.
        const char *flags; // k fixed, h kind hidden, n number hidden, l date left, p price, m place, c country,
                           // d documents, b optional buyer, B required buyer, C contract, O other description
    };
    const QString other = QStringLiteral("Прочее");
    // An empty list of kinds and a hidden kind are separate things: DISTANCE has both,
    // AUTO_CANCELLATION has no kinds and no flag either.
    const Case cases[] = {
        {"RETAIL", {"Кассовый чек", "Товарный чек", other}, {"RECEIPT", "SALES_RECEIPT", "OTHER"}, "pmd"},
        {"EAS_TRADE", {"Не указывается"}, {""}, "knc"},
        {"BEYOND_EEC_EXPORT", {"Таможенная декларация", other}, {"CUSTOMS_DECLARATION", "OTHER"}, "d"},
        {"RETURN", {other}, {"OTHER"}, "kd"},
        {"LOSS", {other}, {"OTHER"}, "kd"},
        {"UTILIZATION", {other}, {"OTHER"}, "kd"},
        {"MEDICAL_USE", {other}, {"OTHER"}, "kd"},
        {"EXPIRY", {other}, {"OTHER"}, "kd"},
        {"BALANCE_CORRECTION", {other}, {"OTHER"}, "kd"},
        {"DISTANCE", {}, {}, "hnlpm"},
        {"BY_SAMPLES", {}, {}, "hnlpm"},
        {"VENDING", {}, {}, "hnlpm"},
        {"OWN_USE", {other}, {"OTHER"}, "kpdb"},
        {"DESTRUCTION", {"Акт уничтожения", other}, {"DESTRUCTION_ACT", "OTHER"}, "d"},
        {"CONFISCATION",
         {"Товарная накладная", "Универсальный передаточный документ", other},
         {"CONSIGNMENT_NOTE", "UTD", "OTHER"},
         "d"},
        {"DONATION", {"Товарная накладная", other}, {"CONSIGNMENT_NOTE", "OTHER"}, "dB"},
        {"STATE_CONTRACT", {"Не указывается"}, {""}, "knC"},
        {"STATE_SECRET", {"Не указывается"}, {""}, "knC"},
        {"PRODUCTION_USE",
         {"Электронный сертификат", "Акт протезно-ортопедического изделия", other},
         {"DIGITAL_CERTIFICATE", "ORTHOPEDIC_PRODUCT_ACT", "OTHER"},
         "pdb"},
        {"OTHER", {other}, {"OTHER"}, "kdO"},
        {"AUTO_CANCELLATION", {}, {}, ""},
        {"BEFORE_MARKING", {}, {}, ""},
        {"COMPLAINTS", {}, {}, ""},
    };
    // Guards against a loop that matches nothing. The 23 cases, one of them met by two rows, make
    // 24; a new reason with a code needs a case here and a higher count.
    int seen = 0;
    for (const WithdrawalReason &r : WithdrawalReasons()) {
        // A row without a code cannot be paired with a case by its code; "Фасовка" is looked up by
        // its text at the end instead.
        if (!*r.value)
            continue;
        for (const Case &c : cases) {
            // The QByteArray makes this a comparison of contents; two plain char pointers would be
            // compared by address.
            if (QByteArray(c.reason) != r.value)
                continue;
            ++seen;
            QStringList kinds, types;
            for (const WithdrawalKind &k : r.kinds) {
                kinds << k.text;
                types << QString::fromLatin1(k.type);
            }
            EXPECT_EQ(kinds, c.kinds) << c.reason;
            EXPECT_EQ(types, c.types) << c.reason;
            QString flags;
            // buyer and description each hold one value, so b and B, or C and O, cannot come out
            // together; a value that is neither adds no letter.
            const std::pair<bool, char> all[] = {{r.kindFixed, 'k'},
                                                 {r.kindHidden, 'h'},
                                                 {r.numberHidden, 'n'},
                                                 {r.dateLeft, 'l'},
                                                 {r.price, 'p'},
                                                 {r.place, 'm'},
                                                 {r.country, 'c'},
                                                 {r.documents, 'd'},
                                                 {r.buyer == WithdrawalBuyer::Optional, 'b'},
                                                 {r.buyer == WithdrawalBuyer::Required, 'B'},
                                                 {r.description == WithdrawalDescription::Contract, 'C'},
                                                 {r.description == WithdrawalDescription::Other, 'O'}};
            for (const auto &[on, letter] : all)
                if (on)
                    flags += QLatin1Char(letter);
            EXPECT_EQ(flags, QString::fromLatin1(c.flags)) << c.reason;
        }
    }
    // Every reason with a value once, the state contract twice (its volume-sort text too).
    EXPECT_EQ(seen, 24);
    const WithdrawalReason *packing = WithdrawalReasonOf(QStringLiteral("Фасовка"));
    // Ends the test on a null pointer, which the next line would dereference.
    ASSERT_TRUE(packing);
    EXPECT_TRUE(packing->kindHidden && packing->numberHidden && packing->dateLeft);
}

TEST(WithdrawalReasons, StoredReasonIsRestoredByItsTextAndANumberStillReadsAsAnIndex)
{
    const QStringList items{QStringLiteral("Розничная реализация"), QStringLiteral("Демонстрационные образцы"),
                            QStringLiteral("Утрата")};
    EXPECT_EQ(StoredReasonIndex(items, QStringLiteral("Утрата")), 2);
    // No item has the text "1", so it is read as an index, valid from 0 to 2 here.
    EXPECT_EQ(StoredReasonIndex(items, QStringLiteral("1")), 1);
    // Past the end, not in the list, or empty: these three fall back to 0, which cannot be told
    // from a stored first item.
    EXPECT_EQ(StoredReasonIndex(items, QStringLiteral("7")), 0);
    EXPECT_EQ(StoredReasonIndex(items, QStringLiteral("Другое")), 0);
    EXPECT_EQ(StoredReasonIndex(items, QString()), 0);
}
