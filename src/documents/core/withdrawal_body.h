#pragma once
#include "documents/core/volume_sort_body.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

class StringTable;

// The withdrawal from circulation as a document: LK_RECEIPT for the codes of the table,
// LK_GTIN_RECEIPT for quantities per GTIN under volume-sort accounting. Params in, JSON out;
// every value is a JSON string.
namespace documents {

// The page's fields as the send gathers them, named after their controls; texts as typed.
struct WithdrawalParams {
    QString cbPrichina; // the reason's text
    QString INN_CZ;
    QDate DateReceipt; // date of the withdrawal
    QDate DateSpisan;  // date of the primary document
    QString DocVivod;
    QString cbVidDoc; // the kind's text
    QString edNameDoc;
    int cbOKSM = 0; // index of the EAEU country
    QString edINNexp;
    QString edPokINN;
    QString eOpisan;
    QString acbFiasReceipt;
    QString acbKppReceipt;
    QString edPriceWB;        // two decimals with the system separator
    bool ckbTabPrice = false; // prices from the column cbPriceKol of the table instead
    int cbPriceKol = -1;
    bool marketplace = false; // the table modes "WB" and "OZ": the one code edCisWB
    QString edCisWB;
    bool cboxOSU = false; // volume-sort accounting: osuRows instead of codes
    std::vector<GtinQuantity> osuRows;
    // The code table, column 1 the code. Not owned; must outlive the build.
    const StringTable *sgKod = nullptr;
};

// Column of the code table that holds the code.
constexpr int kWithdrawalCodeColumn = 1;

// "LK_GTIN_RECEIPT" under volume-sort accounting, else "LK_RECEIPT".
QString WithdrawalDocType(const WithdrawalParams &p);
// A price of the page in kopecks; "0" for a text that is no price.
QString PriceKopecks(const QString &price);
// The price of a code-table row as the document and the file carry it, in kopecks.
QString RowPriceKopecks(const WithdrawalParams &p, int row);

nlohmann::ordered_json WithdrawalJson(const WithdrawalParams &p);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray WithdrawalBody(const WithdrawalParams &p);

} // namespace documents
