#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The columns of a row of the order grid.
constexpr int kOrderCols = 18;
// A double quote of a rejection reason travels through the row as cp1251's 0x94.
inline constexpr QChar kQuoteCarry(0x201D);

// One row of the grid per buffer of the listed orders; parsed is false for a reply
// that is no order list.
struct OrderListRead {
    bool parsed = false;
    QList<QStringList> rows;
};

// The rows of the product group's orders in an order-list reply; refused orders older
// than a day (from nowSecs) are left out.
OrderListRead ReadOrderList(const QString &reply, const QString &productGroup, qint64 nowSecs);
