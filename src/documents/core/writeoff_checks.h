#pragma once
#include "documents/core/return_checks.h"
#include "documents/core/writeoff_body.h"

#include <QString>

// The check of the page "Списание" without its window: the handler gathers the page into
// params, the check returns the first problem.
namespace documents {

// What the check reads from the page and the main window.
struct WriteOffCheckParams {
    QString INN_CZ; // as typed
    WriteOffDocumentKind cbVidAkt = WriteOffDocumentKind::DestructionAct;
    QString DocKill;
    QString edNamePD;
};

using WriteOffCheck = PaintedCheck;

WriteOffCheck CheckWriteOffPage(const WriteOffCheckParams &p);

} // namespace documents
