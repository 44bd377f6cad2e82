#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class StringTable;

// What the document window's actions send and move: params in, JSON or rows out.
namespace info {

// The acceptance of an EAEU delivery (LP_ACCEPT_GOODS): the shipment's particulars as the window's hidden labels
// keep them, texts as shown.
struct AcceptGoodsParams {
    QString lbNumberDok;
    QString lbIdSender;
    QString lbNameSender;
    QString lbIdRes;
    QString lbNameRes;
    QString lbIdTax;
    QString lbNameTax;
    QString lbDocN;
    QString lbDocDate;
    QString lbTransDate;
    // The moment of the acceptance (any zone; written in UTC).
    QDateTime now;
    // The document's code table (sgKode): row 0 the titles, then column 1 the code, 2 the TN VED code, 3 the cost,
    // 4 the tax. Not owned; must outlive the build.
    const StringTable *sgKode = nullptr;
};

// A cost or tax cell as a JSON number: "1500", "1500.50" or "1500,50" (blanks around allowed); an empty cell
// gives nothing (the member is left out) and any other text stays a string, for the national system to refuse
// with its own message rather than an unreadable body.
std::optional<nlohmann::ordered_json> AmountValue(const QString &cell);

nlohmann::ordered_json AcceptGoodsJson(const AcceptGoodsParams &p);
// The bodies as the sender takes them: UTF-8, no blanks between tokens.
QByteArray AcceptGoodsBody(const AcceptGoodsParams &p);

// The cancellation of a withdrawal (LK_RECEIPT_CANCEL): the participant's INN as typed and the withdrawal's id.
nlohmann::ordered_json ReceiptCancelJson(const QString &inn, const QString &receiptId);
QByteArray ReceiptCancelBody(const QString &inn, const QString &receiptId);

// Which codes of the document's table go into the main table.
struct MoveCodesParams {
    // The document's code table (sgKode): row 0 the titles, column 0 the numbers shown, column 1 the (new) codes,
    // column 2 the old codes of a re-marking or the check part of a receipt's code. Not owned.
    const StringTable *sgKode = nullptr;
    // "Старые коды" chosen while the choice is shown.
    bool oldCodes = false;
    // The document's type code (lbNameDoc).
    QString typeCode;
};

// The main table's rows (no title row): column 0 the number shown, column 1 the chosen code and, for a receipt
// ("RECEIPT", "RECEIPT_RETURN"), column 2 the check part. Nothing when old codes are asked for and the document
// has none.
std::optional<StringTable> CodesToMove(const MoveCodesParams &p);

} // namespace info
