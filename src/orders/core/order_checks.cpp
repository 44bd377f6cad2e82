/*
 * Validates the new-order grid and the code download before anything is sent, and supplies the
 * small conversions those checks rest on. A check returns nullopt when it finds no fault,
 * otherwise one FormProblem for the first fault met, so a caller runs the checks one after another
 * and stops at the first result. The functions keep no state between calls and leave the rows as
 * they are. The technical-GTIN checks compare the start of the text as given, so they need GTINs
 * already put through PaddedGtin, which in turn relies on CheckGtinLengths having passed.
 */
#include "orders/core/order_checks.h"

#include "core/text_helpers.h"
#include "orders/core/order_body.h"
#include "orders/core/order_profiles.h"
#include "services/service_texts.h"

#include <algorithm>

namespace order {

namespace {

const QString kFixTable = QStringLiteral("Исправьте таблицу и загрузите заново");
const QString kMethodProduction = QStringLiteral("Производство в РФ");
const QString kMethodImport = QStringLiteral("Ввезен в РФ (Импорт)");
const QString kSubOrder = QStringLiteral("Подзаказ");

// 1000 lines fill 100 orders of kProductsPerOrder (10) products, the figure the message quotes; a
// new limit here needs the message text changed too.
constexpr int kMaxLines = 1000;
constexpr qint64 kMaxQuantity = 150000;

// A line's fault named with its row, followed by the request to fix the table.
FormProblem RowProblem(const QString &text, int row, int *at)
{
    if (at)
        *at = row;
    return {text + QString::number(row) + QStringLiteral(")") + kCrLf + kFixTable, {}, FormProblem::Kind::Stop};
}

FormProblem Stop(const QString &message, const QString &control = QString())
{
    return {message, control, FormProblem::Kind::Stop};
}

bool Technical(const NewOrderRow &line)
{
    // The leading zero counts: 13 characters "2900000000001" match only once padded to
    // "02900000000001".
    return line.gtin.startsWith(QStringLiteral("029"));
}

} // namespace

FormCheck CheckNewOrderLines(const NewOrderParams &params, int *row)
{
    // Zeroed up front, so a pass or a fault without a row doesn't leave the number of an earlier
    // check behind.
    if (row)
        *row = 0;
    if (params.connectionId.trimmed().isEmpty())
        return Stop(QStringLiteral("Необходимо заполнить идентификатор соединения"), QStringLiteral("edIdConnect"));
    if (params.rows.size() > kMaxLines)
        return Stop(QStringLiteral("Количество заказов не может превышать 100 (один заказ 10 строк)") + kCrLf
                    + QStringLiteral("Сократите таблицу до 1000 строк и попробуйте снова"));
    for (int i = 0; i < params.rows.size(); ++i) {
        if (params.rows[i].gtin.trimmed().isEmpty())
            return RowProblem(QStringLiteral("Не во всех строках таблицы заполнен ГТИН (первая строка "), i + 1, row);
    }
    return std::nullopt;
}

FormCheck CheckGtinLengths(const NewOrderParams &params, int *row)
{
    if (row)
        *row = 0;
    for (int i = 0; i < params.rows.size(); ++i) {
        if (params.rows[i].gtin.trimmed().size() > 14)
            return RowProblem(QStringLiteral("ГТИН должен состоять из 14 цифр (первая строка c ошибкой "), i + 1, row);
    }
    return std::nullopt;
}

FormCheck CheckQuantities(const NewOrderParams &params, int *row)
{
    if (row)
        *row = 0;
    for (int i = 0; i < params.rows.size(); ++i) {
        if (params.rows[i].quantity.trimmed().isEmpty())
            return RowProblem(QStringLiteral("Не во всех строках таблицы заполнено количество (первая строка "), i + 1,
                              row);
    }
    // Runs after the blank check because LineQuantity turns a blank into 0, which would be
    // reported as a zero quantity. Text such as "12.5" also reads as 0 and is refused here. These
    // faults name no row, so `row` stays 0.
    for (const NewOrderRow &line : params.rows) {
        const qint64 quantity = LineQuantity(line.quantity);
        if (quantity > kMaxQuantity)
            return Stop(QStringLiteral("Количество кодов по одному GTIN не должно превышать 150 000"));
        if (quantity == 0)
            return Stop(QStringLiteral("Количество заказываемых кодов не должно быть нулевым"));
    }
    return std::nullopt;
}

FormCheck CheckTechnicalMethod(const NewOrderParams &params)
{
    if (params.method != kMethodProduction && params.method != kMethodImport)
        return std::nullopt;
    if (std::none_of(params.rows.begin(), params.rows.end(), Technical))
        return std::nullopt;
    return Stop(QStringLiteral("В таблице присутствуют технические ГТИН. Способ выпуска для них может быть только \"")
                + params.technicalMethod + QStringLiteral("\""));
}

FormCheck CheckTechnicalSets(const NewOrderParams &params)
{
    for (const NewOrderRow &line : params.rows) {
        if (Technical(line) && (line.kind == kSet || line.kind == kSetWithEnclosures))
            return Stop(
                QStringLiteral("В таблице присутствуют технические ГТИН. Они не могут использоваться в наборах"));
    }
    return std::nullopt;
}

FormCheck CheckOrderCount(int lines, int orders)
{
    // 10 lines pass silently, 11 bring up the question; `orders` is only quoted in it, the caller
    // does the counting.
    if (lines <= kProductsPerOrder)
        return std::nullopt;
    return FormProblem{
        QStringLiteral("Количество позиций в одном заказе не может превышать 10 (Один заказ - 10 GTIN). Создаем ")
            + QString::number(orders) + QStringLiteral("  заказов?"),
        {},
        FormProblem::Kind::Ask};
}

QString PaddedGtin(const QString &gtin)
{
    // Pads but doesn't cut: a text longer than 14 characters comes back at its full length.
    return gtin.trimmed().rightJustified(14, QLatin1Char('0'));
}

qint64 LineQuantity(const QString &text)
{
    qint64 value = 0;
    return ReadWholeNumber(text, value) ? value : 0;
}

QString TechnicalGtinMethod(const QString &group, const QString &caption)
{
    return OrderProfileOf(group, caption).technicalAsLeftovers ? QStringLiteral("Маркировка остатков")
                                                               : QStringLiteral("Перемаркировка");
}

bool SubOrderDownloadable(const QString &status, const QString &available)
{
    bool number = false;
    const int count = available.trimmed().toInt(&number);
    // An empty or non-numeric count fails the conversion and makes the sub-order not downloadable.
    return status == QStringLiteral("Активен") && number && count >= 1;
}

FormCheck CheckCodeDownload(const CodeDownloadParams &params)
{
    if (params.token.isEmpty())
        return Stop(kNoSuzDynamicToken);
    // The empty message still counts as a problem, so the caller must test the result itself and
    // not its text.
    if (params.mode == kSubOrder && !SubOrderDownloadable(params.selectedStatus, params.selectedAvailable))
        return Stop(QString());
    return std::nullopt;
}

} // namespace order
