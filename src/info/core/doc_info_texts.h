#pragma once
#include "core/string_table.h"

#include <QString>
#include <QStringList>

// The document window's rendering without the window: what one document-information reply shows, per document
// type from one table of renderers (the type and its _XML / _CSV twins, body key, array key, columns, titles,
// formatters, the empty-body rule, header extras, status colours).
namespace info {

// How the code table gives way to the JSON when the document has nothing to list.
enum class DocRawView {
    None,       // the code table
    ButtonOff,  // the JSON, sbSave disabled
    ButtonGone, // the JSON, sbSave hidden
};

// What the participant's side adds to a rendering.
struct DocInfoContext {
    QString productGroup;   // ProductGroup
    QString participantInn; // text of INN_CZ
};

struct DocInfoView {
    // The text put in was no JSON object: shown raw with a notice, nothing else rendered.
    bool notJson = false;

    // Hidden labels the actions read.
    QString number;   // lbNumberDok: "number", or "documentId" when that is empty
    QString typeCode; // lbNameDoc
    QString status;   // lbStatus: "downloadStatus", or "status" when that is empty

    // Header.
    QString label1; // "Документ: " + type name + " (" + type + ")" + date part
    QString edit1;  // number + date part
    QString label4; // the status line, or a type's own line
    bool label4Green = false;
    QString label5;
    bool label5Maroon = false;
    bool panel5Visible = false;
    QString label6 = QStringLiteral("Серийный код транспортной упаковки (КИТУ):");
    QString edKITU;
    int headerHeight = 168; // pShapka

    // Errors and particulars (mKKT), one line each.
    bool kktVisible = false;
    int kktHeight = 76;
    QStringList kktLines;

    // Code table: row 0 the titles, then one row per code; column 0 the numbers. A type's grid has one fixed column
    // and grid lines 1 wide, and one fixed row while it has rows of its own; a type without a grid leaves the
    // cleared table (one empty cell, nothing fixed, no grid lines). A title the auto-size would hide with its
    // column (all data cells empty) is left empty, so an empty column stays hidden in the final auto-size.
    StringTable grid{1, 1};
    int fixedRows = 0;
    int fixedCols = 0;
    int gridLineWidth = 0;
    bool gridVisible = true; // false also keeps the JSON hidden (a write-off without codes)
    DocRawView raw = DocRawView::None;
    // Step 10: every column auto-sized at the end.
    bool finalAutoSize = true;
    // Extra width of column 1 after the final auto-size (the aggregation document's code list, whose own
    // auto-size stands in for the final one).
    int widenColumn1 = 0;

    // Buttons.
    QString saveCaption = QStringLiteral("Перенести в главную таблицу");
    bool saveVisible = true;
    bool saveEnabled = true;
    bool signVisible = false;    // pSign, "Принять поставку"
    bool kodeVisible = false;    // pKode, new or old codes
    bool rb1Checked = false;     // rb1 "Новые коды" selected (a re-marking)
    bool vozvratVisible = false; // pVozvrat, "Отменить вывод"

    // Particulars of an EAEU shipment (EAS_CROSSBORDER), kept for its acceptance.
    QString idTax, nameTax, idSender, nameSender, idRes, nameRes, docN, docDate, transDate;
};

// Renders the text of reDoc: an object, or an array of one object.
DocInfoView RenderDocInfo(const QString &text, const DocInfoContext &context);

// Routines of the window.
QString PrimaryDocumentKind(const QString &kind);
QString EaeuCountryByCode(const QString &code);
QString EaeuCountryByNumber(int number);
QString IsoDateToRu(const QString &date);
// Kopecks as text to roubles with a comma: 5 -> "0,05", 250 -> "2,50", "" -> "0,00".
QString KopecksToMoney(const QString &kopecks);

} // namespace info
