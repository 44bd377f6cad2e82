#pragma once
#include <QString>

// The withdrawal from circulation as the XML file "withdrawal" version 8 that the user
// uploads by hand: one line per element, no indentation.
namespace documents {

struct WithdrawalParams;

// Whether the reason has a file: every reason with a value but the EAEU trade.
bool HasWithdrawalFile(const QString &reason);

// Writes the file of the codes of params.sgKod at `path` (the name already final). An empty
// text when it is written, else the message to show; nothing is written for a reason
// without a file.
QString WriteWithdrawalFile(const QString &path, const WithdrawalParams &params);

} // namespace documents
