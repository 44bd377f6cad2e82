#pragma once
#include "core/form_check.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The rules of the status check of the code table, kept apart from the window.

// What a status request of the code table gave back.
struct CodeStatusReply {
    bool ok = false;
    int outCode = 0;
    bool inBlocks = false; // the table is asked 1000 rows at a time
    QStringList codes;     // column 1 of every row; looked at only after a one-request failure
};

// What went wrong: the table answers some with more than the message.
enum class CodeStatusFailure {
    Unreachable,
    EmptyReply,
    Refused, // 403: the per-code errors are in the table
    BadChars,
    Failed,
    BlockFailed, // asks whether the check goes on with the next block
};

struct CodeStatusProblem {
    CodeStatusFailure failure;
    FormProblem problem;
};

// What the user is told after a status request; nothing when it succeeded.
std::optional<CodeStatusProblem> CheckCodeStatusReply(const CodeStatusReply &reply);

// The rows (from 0) whose code proper holds a character outside the GS1 set.
std::vector<int> BadCharRows(const QStringList &codes);
// The rows numbered from 1, each followed by ", ".
QString RowNumbers(const std::vector<int> &rows);
