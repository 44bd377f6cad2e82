#pragma once
#include "core/form_check.h"
#include "documents/return_body.h"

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

// The first problem and whether its control is painted as wrong.
struct ReturnCheck {
    FormCheck problem;
    bool paint = false;
};

ReturnCheck CheckReturnPage(const ReturnCheckParams &p);

} // namespace documents
