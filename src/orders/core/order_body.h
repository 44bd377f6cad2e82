#pragma once
#include "orders/core/order_profiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The order bodies of the new-order lines and the texts of a creation run, kept
// apart from the window: lines and options in, bodies out.

namespace order {

// Code kinds of the new-order lines, as the station's lists show them.
using order_text::kGroupPack;
using order_text::kSet;
using order_text::kSetWithEnclosures;
using order_text::kUnit;

// The station takes at most this many products in one order.
constexpr int kProductsPerOrder = 10;

// One line of the new-order grid as the checks leave it.
struct Line {
    int row = 0;         // its row in the grid
    QString gtin;        // 14 characters
    QString method;      // release method text (column 2)
    qint64 quantity = 0; // a whole number
    QString kind;        // code kind text
    QString setId;       // "Nabor..." on the lines of a set with enclosures
};

// What the window's controls say about every body.
struct BodyOptions {
    QString productGroup;           // ProductGroup
    QString templateId;             // OrderTemplateId
    QString method;                 // the release method chosen in the form
    QString productionOrderId;      // left out when empty
    QString ownerInn;               // owner of the product cards
    bool paymentByEmission = false; // "Оплата по эмиссии" chosen
    // Sets whose set line an earlier, broken-off run has ordered: their lines left
    // in the grid go out as the rest of that set, under its id.
    QStringList continuedSets;
};

// One order: its JSON text and the grid rows whose products it carries.
struct Body {
    QByteArray json;
    QList<int> rows;
    QString setId; // the set it orders; empty for ordinary lines
};

// The sets with enclosures first (each set in bodies of its own), then the
// ordinary lines; at most kProductsPerOrder products per body. No line goes into
// two bodies.
QList<Body> CutIntoBodies(const QList<Line> &lines, const BodyOptions &options);

// The order station's template of the group's codes; shortCode picks the first of
// a pair. Empty for a group without one.
QString TemplateIdOf(const QString &group, bool shortCode);
// "cisType" of a code kind; empty for a kind the station has no type for.
QString CisTypeOf(const QString &kind);
// A whole number (blanks around it allowed); false for anything else.
bool ReadWholeNumber(const QString &text, qint64 &value);
// Milliseconds as a duration: "<s> сек." up to a minute, "<m> мин." above; empty
// when the text is no whole number.
QString DurationText(const QString &milliseconds);
// Kopecks of a balance text "Баланс: 1234,56 руб."; 0 when it can't be read.
qint64 BalanceKopecks(const QString &balanceText);
// The description of a refused order: the first field error followed by the
// global errors, or the reply itself when it holds neither.
QString RefusalDescription(const QString &reply);

} // namespace order
