#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

class StringTable;

// The return into circulation (LP_RETURN) built from what the return page and the code
// table hold: params in, JSON out.
namespace documents {

// The kinds of return, as the items of cbTipDokReturn.
enum class ReturnKind {
    Retail,     // "Возврат при розничной реализации"
    RemoteSale, // "Возврат при дистанционной продаже"
};

// The kinds of primary document, as the items of cbVidDokReturn.
enum class ReturnDocumentKind {
    Receipt,      // "Кассовый чек"
    SalesReceipt, // "Товарный чек"
    Other,        // "Прочее": the document's name is typed in edNameDokRet
};

// The page's fields as the send gathers them, named after their controls; texts as typed.
struct ReturnParams {
    QString INN_CZ;
    ReturnKind cbTipDokReturn = ReturnKind::Retail;
    bool cbCostRet = true; // the buyer had paid (read for a distance sale only)
    ReturnDocumentKind cbVidDokReturn = ReturnDocumentKind::Receipt;
    QString edDokNumberReturn;
    QDate DateReturn;
    QString edNameDokRet;
    // The code table (sgKod), column 1 the code. Not owned; must outlive the build.
    const StringTable *sgKod = nullptr;
};

// "RETAIL_RETURN" or "REMOTE_SALE_RETURN".
QString ReturnTypeCode(ReturnKind kind);
// "RECEIPT", "SALES_RECEIPT" or "OTHER".
QString ReturnDocumentTypeCode(ReturnDocumentKind kind);
// True when the products carry the primary document: a retail return, or a distance sale
// the buyer had paid for.
bool ReturnHasPrimaryDocument(const ReturnParams &p);

// The body, one product per row of the table in table order.
nlohmann::ordered_json ReturnJson(const ReturnParams &p);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray ReturnBody(const ReturnParams &p);

} // namespace documents
