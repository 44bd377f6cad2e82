#pragma once
#include "core/form_check.h"

#include <QString>

#include <functional>
#include <optional>

class StringTable;

// The check of the page "Вывод из оборота" without its window. The handler gathers the page
// into params; what asks the user (prices of the table, the place of activity) comes as
// plain steps the handler runs in order after the first check has passed.
namespace documents {

struct WithdrawalCheckParams {
    bool hasCode = false;     // the code table holds a code (not one row with an empty code)
    bool volumeSort = false;  // cboxOSU
    bool anyQuantity = false; // volume-sort: a row of the grid has a quantity
    QString reason;           // cbPrichina text
    QString inn;              // INN_CZ
    QString number;           // DocVivod
    QString kind;             // cbVidDoc text
    QString documentName;     // edNameDoc
    int country = 0;          // cbOKSM index
    QString exporterId;       // edINNexp
    QString buyerInn;         // edPokINN
    bool tablePrice = false;  // ckbTabPrice
    int priceColumn = -1;     // cbPriceKol index, -1 when none is chosen
};

struct WithdrawalCheck {
    FormCheck problem;
    bool paint = false;    // the control is painted as wrong
    bool dropDown = false; // the control's list is dropped down
};

// The checks that need no answer of the user, the first problem first.
WithdrawalCheck CheckWithdrawalPage(const WithdrawalCheckParams &params);

// The length of the exporter id of a country of the EAEU list; 0 for another index.
int ExporterIdLength(int country);

// Whether the reason takes a price per code (from the field or a table column).
bool WithdrawalTakesPrice(const QString &reason);

// A price as the page keeps it: trimmed, an empty text is 0, "," and "." stand for the
// decimal separator, written with two decimals and `separator`. nullopt when the text is no
// price (also a negative one or one too large for kopecks).
std::optional<QString> NormalisedPrice(const QString &text, QChar separator);
// The price field after it is left: its normalised text, "0" + separator + "00" for no price.
QString FieldPrice(const QString &text, QChar separator);

// The first row (from 0) whose price cell, trimmed, is empty; -1 when none is.
int FirstEmptyPrice(const StringTable &table, int column);
// Writes every price cell of the column back normalised. At the first cell that is no price
// `askZero(row)` is asked once; false stops there (the cells before it stay rewritten) and
// gives false, true makes that and every later such cell zero.
bool NormalisePriceColumn(StringTable &table, int column, QChar separator, const std::function<bool(int row)> &askZero);

// Whether the place of activity must be named: a reason of a sale and a group that names it.
bool WithdrawalNeedsPlace(const QString &reason, const QString &productGroup);
// The question offered when the place is incomplete: a KPP of 9 characters for an
// organisation (an INN of 10), else a FIAS id of 36; nullopt when the place is complete.
std::optional<QString> PlaceQuestion(const QString &inn, const QString &kpp, const QString &fias);
// After the places were requested: what is told (may be empty) when the check still fails,
// nullopt when it passes. `places` counts the field's list, `fiasPlaces` the FIAS list.
std::optional<QString> PlaceAfterRequest(const QString &inn, const QString &kpp, const QString &fias, int places,
                                         int fiasPlaces);

} // namespace documents
