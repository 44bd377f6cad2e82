#pragma once
#include "core/form_check.h"
#include "documents/core/return_body.h"

#include <QString>

// The check of the page "Возврат в оборот" without its window: the handler gathers the page
// into params, the check returns the first problem.
namespace documents {

// What the check reads from the page and the main window.
struct ReturnCheckParams {
    bool hasCodes = false; // column 1 of the code table's first row holds a code
    QString INN_CZ;        // as typed
    ReturnKind cbTipDokReturn = ReturnKind::Retail;
    bool cbCostRet = true;
    ReturnDocumentKind cbVidDokReturn = ReturnDocumentKind::Receipt;
    QString edDokNumberReturn;
    QString edNameDokRet;
};

// The first problem a document page's check finds and whether its control is painted as
// wrong (the return and the write-off share it).
struct PaintedCheck {
    FormCheck problem;
    bool paint = false;
};
// A problem that stops the work, at the control named `control`.
PaintedCheck StopAt(const QString &message, const char *control, bool paint);

using ReturnCheck = PaintedCheck;

ReturnCheck CheckReturnPage(const ReturnCheckParams &p);

} // namespace documents
