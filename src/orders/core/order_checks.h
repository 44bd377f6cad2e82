#pragma once
#include "core/form_check.h"

#include <QList>
#include <QString>

// The checks of the order page's commands, kept apart from the window: the handler
// gathers its controls into params, a check returns the first problem.

namespace order {

// One row of the new-order grid as the window shows it.
struct NewOrderRow {
    QString gtin;
    QString quantity; // as typed: a text that is no whole number counts as 0
    QString kind;     // code kind text
};

// What the creation checks read from the order page and the new-order grid.
struct NewOrderParams {
    QString connectionId;    // edIdConnect
    QList<NewOrderRow> rows; // grid rows 1..n; GTINs padded to 14 once their lengths passed
    QString method;          // the release method chosen in the form
    QString technicalMethod; // the one method technical GTINs take in the group
};

// The creation checks in the order the handler runs them; each names the first fault.
// `row` (when given) gets the 1-based grid row the problem is in, 0 for none.
// The connection id, the number of lines and that every line has a GTIN. An empty grid
// passes: there is nothing to order and nothing to say.
FormCheck CheckNewOrderLines(const NewOrderParams &params, int *row = nullptr);
// Every GTIN of at most 14 characters (blanks around it aside).
FormCheck CheckGtinLengths(const NewOrderParams &params, int *row = nullptr);
// Every quantity filled, none above the most codes of one GTIN, none zero.
FormCheck CheckQuantities(const NewOrderParams &params, int *row = nullptr);
// Technical GTINs (prefix 029) under a method of production or import: they take only
// `technicalMethod`.
FormCheck CheckTechnicalMethod(const NewOrderParams &params);
// Technical GTINs on a line of a set.
FormCheck CheckTechnicalSets(const NewOrderParams &params);
// More lines than one order takes: the user is asked whether `orders` orders go.
FormCheck CheckOrderCount(int lines, int orders);

// A GTIN as an order carries it: without the blanks around it, zeros in front up to 14.
QString PaddedGtin(const QString &gtin);
// The quantity of a line; a text that is no whole number counts as 0.
qint64 LineQuantity(const QString &text);
// The only release method of technical GTINs in the group under the chosen caption.
QString TechnicalGtinMethod(const QString &group, const QString &caption);

// A sub-order whose codes can be fetched: active, with at least one code available
// (the status and "available" cells of the order list).
bool SubOrderDownloadable(const QString &status, const QString &available);

// What the code download checks once the connection is checked.
struct CodeDownloadParams {
    QString token;             // edToken after the connection check
    QString mode;              // cbViborKod: "Заказ", "Подзаказ" or "Все коды"
    QString selectedStatus;    // the selected sub-order's status cell
    QString selectedAvailable; // and its count of available codes
};

// No dynamic token; then, for the mode "Подзаказ", a selected sub-order that has no
// codes to fetch: the press does nothing, so that problem has no message.
FormCheck CheckCodeDownload(const CodeDownloadParams &params);

} // namespace order
