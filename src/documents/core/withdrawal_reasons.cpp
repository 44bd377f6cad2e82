/*
 * Holds the reasons of a withdrawal as data, so that page, checks and file follow flags of a row
 * and not the reason's name. MakeReasons builds the rows, WithdrawalReasons keeps them for the
 * life of the program, and the lookups scan them by exact text. A new reason is a new row, with
 * helper lambdas for the shapes that repeat. StoredReasonIndex stands apart and works on the list
 * of items it is given, not on the table.
 */
#include "documents/core/withdrawal_reasons.h"

#include "core/text_helpers.h"

namespace documents {

// These two are copied into rows when the table is first built, so WithdrawalReasons must not be
// called from the initialiser of a global in another source file, where they may not be
// constructed yet.
const QString kOtherKind = QStringLiteral("Прочее");
const QString kRemoteSaleReason = QStringLiteral("Дистанционная продажа");

namespace {

using B = WithdrawalBuyer;
using D = WithdrawalDescription;

// A field that a row leaves out keeps the default from the struct, which is off or None for the
// flags and enums. Designated initialisers must follow the order in which the struct declares its
// fields, so a new field has to be named at its own position in each row that sets it.
std::vector<WithdrawalReason> MakeReasons()
{
    const WithdrawalKind other{kOtherKind, "OTHER"};
    // Its type is empty, which fits because the rows using it set neither documents nor
    // fileDocuments.
    const WithdrawalKind unspecified{QStringLiteral("Не указывается"), ""};
    const WithdrawalKind consignment{QStringLiteral("Товарная накладная"), "CONSIGNMENT_NOTE"};

    // "Прочее" alone, fixed: the document is OTHER with its name; the file's format lists
    // the primary document for some of these reasons only.
    const auto otherOnly = [&](const QString &text, const char *value, bool inFile) {
        return WithdrawalReason{.text = text,
                                .value = value,
                                .kinds = {other},
                                .kindFixed = true,
                                .documents = true,
                                .fileDocuments = inFile};
    };
    // A sale without a primary document: price and place of activity.
    const auto sale = [](const QString &text, const char *value) {
        // There are no kinds here, and numberHidden lets the page check pass without a document
        // number. The retail row below also sets place, but leaves placeInBody off.
        return WithdrawalReason{.text = text,
                                .value = value,
                                .kindHidden = true,
                                .numberHidden = true,
                                .dateLeft = true,
                                .price = true,
                                .place = true,
                                .placeInBody = true,
                                .fileCost = true};
    };
    const auto contract = [&](const QString &text, const char *value) {
        // The contract is identified by the description field, which the file writes as
        // state_contract_id; the number of a primary document is therefore not asked for.
        return WithdrawalReason{.text = text,
                                .value = value,
                                .kinds = {unspecified},
                                .kindFixed = true,
                                .numberHidden = true,
                                .description = D::Contract};
    };
    const auto none = [](const QString &text, const char *value) {
        // Only text and value are set, so such a reason has no price, no place, no buyer and no
        // lines for a primary document.
        return WithdrawalReason{.text = text, .value = value};
    };

    // The text is the key and has to stay unique, because the lookup returns the first match. The
    // value is no key: two texts lead to STATE_CONTRACT. Rows without a value use "" and not a
    // null pointer, since callers read the first character of value without testing the pointer.
    return {
        {.text = QStringLiteral("Розничная реализация"),
         .value = "RETAIL",
         .kinds = {{QStringLiteral("Кассовый чек"), "RECEIPT"},
                   {QStringLiteral("Товарный чек"), "SALES_RECEIPT"},
                   other},
         .price = true,
         .place = true,
         .documents = true,
         .fileCost = true,
         .fileDocuments = true},
        {.text = QStringLiteral("Трансграничная продажа в страны ЕАЭС"),
         .value = "EAS_TRADE",
         .kinds = {unspecified},
         .kindFixed = true,
         .numberHidden = true,
         .country = true},
        {.text = QStringLiteral("Экспорт за пределы стран ЕАЭС"),
         .value = "BEYOND_EEC_EXPORT",
         .kinds = {{QStringLiteral("Таможенная декларация"), "CUSTOMS_DECLARATION"}, other},
         .documents = true,
         .fileDocuments = true},
        otherOnly(QStringLiteral("Возврат физическому лицу"), "RETURN", true),
        sale(kRemoteSaleReason, "DISTANCE"),
        {.text = QStringLiteral("Использование для собственных нужд"),
         .value = "OWN_USE",
         .kinds = {other},
         .kindFixed = true,
         .price = true,
         .documents = true,
         .buyer = B::Optional,
         .fileBuyer = true,
         .fileDocuments = true},
        otherOnly(QStringLiteral("Утрата"), "LOSS", true),
        {.text = QStringLiteral("Уничтожение"),
         .value = "DESTRUCTION",
         .kinds = {{QStringLiteral("Акт уничтожения"), "DESTRUCTION_ACT"}, other},
         .documents = true,
         .fileDocuments = true},
        {.text = QStringLiteral("Конфискация"),
         .value = "CONFISCATION",
         .kinds = {consignment, {QStringLiteral("Универсальный передаточный документ"), "UTD"}, other},
         .documents = true,
         .fileDocuments = true},
        otherOnly(QStringLiteral("Утилизация"), "UTILIZATION", true),
        sale(QStringLiteral("Демонстрационные образцы"), "BY_SAMPLES"),
        {.text = QStringLiteral("Безвозмездная передача"),
         .value = "DONATION",
         .kinds = {consignment, other},
         .documents = true,
         .buyer = B::Required,
         .fileBuyer = true,
         .fileDocuments = true},
        contract(QStringLiteral("Продажа по государственному контракту"), "STATE_CONTRACT"),
        contract(QStringLiteral("Продажа по сделке с государственной тайной"), "STATE_SECRET"),
        none(QStringLiteral("Аннулирование неиспользованных КМ"), "AUTO_CANCELLATION"),
        otherOnly(QStringLiteral("Корректировка остатков (ОСУ)"), "BALANCE_CORRECTION", false),
        none(QStringLiteral("Выбытие до обязательности маркировки"), "BEFORE_MARKING"),
        none(QStringLiteral("Рекламации"), "COMPLAINTS"),
        otherOnly(QStringLiteral("Истечение срока годности"), "EXPIRY", false),
        otherOnly(QStringLiteral("Использование для медицинского применения"), "MEDICAL_USE", false),
        {.text = QStringLiteral("Использование для производственных целей"),
         .value = "PRODUCTION_USE",
         .kinds = {{QStringLiteral("Электронный сертификат"), "DIGITAL_CERTIFICATE"},
                   {QStringLiteral("Акт протезно-ортопедического изделия"), "ORTHOPEDIC_PRODUCT_ACT"},
                   other},
         .price = true,
         .documents = true,
         .buyer = B::Optional},
        sale(QStringLiteral("Реализация через вендинговый аппарат"), "VENDING"),
        {.text = QStringLiteral("Другое"),
         .value = "OTHER",
         .kinds = {other},
         .kindFixed = true,
         .documents = true,
         .description = D::Other,
         .fileDocuments = true},
        // The volume-sort list names the state contract so.
        contract(QStringLiteral("Продажа по государственному (муниципальному) контракту"), "STATE_CONTRACT"),
        // Laid out, but without a value: the page refuses to send them.
        {.text = QStringLiteral("Фасовка"), .value = "", .kindHidden = true, .numberHidden = true, .dateLeft = true},
        otherOnly(QStringLiteral("Отзыв товаров с рынка"), "", false),
    };
}

} // namespace

const std::vector<WithdrawalReason> &WithdrawalReasons()
{
    // Built on the first call and not changed afterwards, so pointers to its rows stay valid and
    // callers can keep them.
    static const std::vector<WithdrawalReason> reasons = MakeReasons();
    return reasons;
}

// The comparison respects case and blanks, so a text with a trailing blank finds no row. The
// result points into the static table and must not be freed.
const WithdrawalReason *WithdrawalReasonOf(const QString &text)
{
    for (const WithdrawalReason &r : WithdrawalReasons())
        if (r.text == text)
            return &r;
    return nullptr;
}

// An unknown text and a known one without a value, such as "Фасовка", both give an empty string;
// use WithdrawalReasonOf where the two must be told apart.
QString WithdrawalReasonCode(const QString &text)
{
    const WithdrawalReason *r = WithdrawalReasonOf(text);
    return r ? QString::fromLatin1(r->value) : QString();
}

// Only the kinds of this reason are searched. "Прочее" gives "OTHER" under "Розничная реализация",
// while "Акт уничтожения" gives "" there, although the destruction reason knows it.
const char *WithdrawalKindType(const WithdrawalReason &reason, const QString &kind)
{
    for (const WithdrawalKind &k : reason.kinds)
        if (k.text == kind)
            return k.type;
    return "";
}

// A typed INN is ignored when the reason has no buyer, and blanks alone do not count as typed. For
// a required buyer the answer is true even when the INN is empty; CheckWithdrawalPage is what
// stops an empty one.
bool WithdrawalBuyerSent(const WithdrawalReason &reason, const QString &buyerInn)
{
    return reason.buyer == WithdrawalBuyer::Required
           || (reason.buyer == WithdrawalBuyer::Optional && !TrimControls(buyerInn).isEmpty());
}

// Text goes before number, so an item that itself reads as a number is found by its text. In a
// list of five items without such texts, "3" gives 3, while "7" and "abc" give 0. An empty list
// gives 0 too, which is then no valid index.
int StoredReasonIndex(const QStringList &items, const QString &stored)
{
    const int byText = items.indexOf(stored);
    if (byText >= 0)
        return byText;
    bool number = false;
    const int index = stored.trimmed().toInt(&number);
    return number && index >= 0 && index < items.size() ? index : 0;
}

} // namespace documents
