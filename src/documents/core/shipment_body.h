#pragma once
#include "core/form_check.h"
#include "documents/core/volume_sort_body.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

class StringTable;

// The shipment page without its window: the EAEU export document (EAS_CROSSBORDER_EXPORT) built from the page's
// fields and the code table, and the checks of a domestic and an EAEU shipment. Every value of the document is a
// JSON string, escaped by the library.
namespace documents {

// Type of the EAEU export document.
inline constexpr const char *kEaesShipmentType = "EAS_CROSSBORDER_EXPORT";
// The most codes one EAEU document may carry.
constexpr int kEaesMaxCodes = 30000;
// The country whose receiver is named by a GLN as well.
extern const QString kBelarus;
// Length of the GLN of a receiver in Belarus.
constexpr int kGlnLength = 13;

extern const QString kShipmentReceiverInnMissing;
extern const QString kShipmentReceiverInnWrongQuestion;
extern const QString kShipmentNoQuantity;
extern const QString kShipmentNoCodes;
extern const QString kEaesTooManyCodes;
extern const QString kEaesReceiverMissing;
extern const QString kEaesGlnLength;
// Captions of the page's button and label by mode.
extern const QString kShipmentUpdCaption;
extern const QString kShipmentEaesCaption;

// The page's fields as the send gathers them, named after their controls; texts as typed.
struct EaesShipmentParams {
    QString INN_CZ;
    QString INN_Resiv;    // the receiver's identifier
    QString cbContryEAES; // the country's text
    QString edGln;
    QString DocNamber;
    QDate DateDoc;
    QDate DateOtgr;
    // The code table, column 1 the code. Not owned; must outlive the build.
    const StringTable *sgKod = nullptr;
};

// The numeric code of an EAEU country's text; empty for a text the document has no code for.
QString EaesCountryCode(const QString &country);

nlohmann::ordered_json EaesShipmentJson(const EaesShipmentParams &p);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray EaesShipmentBody(const EaesShipmentParams &p);

// What a shipment check found: the problem, whether its control is painted as wrong, and whether the message is a
// plain message box rather than an error dialog. An "ask" problem is a warning with OK and Cancel.
struct ShipmentCheck {
    FormCheck problem;
    bool paint = false;
    bool box = false;
};

struct DomesticShipmentParams {
    QString INN_CZ;
    QString DocNamber;
    QString INN_Resiv;
    bool volumeSort = false;       // cboxOSU
    std::vector<GtinQuantity> osu; // the volume-sort lines with a quantity
    bool hasCode = false;          // the code table holds a code (not one row with an empty code)
};

// The fields of a domestic shipment, the first problem first; a receiver INN that fails its check is asked about.
ShipmentCheck CheckShipmentFields(const DomesticShipmentParams &p);
// What the shipment carries: a quantity of the volume-sort grid, else a code of the table.
ShipmentCheck CheckShipmentGoods(const DomesticShipmentParams &p);

struct EaesCheckParams {
    int codes = 0;     // rows of the code table
    QString INN_Resiv; // the receiver's identifier
    QString DocNamber;
    QString cbContryEAES;
    QString edGln;
};

// The checks of an EAEU shipment that need no window, the first problem first.
ShipmentCheck CheckEaesFields(const EaesCheckParams &p);

} // namespace documents
