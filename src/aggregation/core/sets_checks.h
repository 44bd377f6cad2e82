#pragma once
#include "core/form_check.h"

#include <QString>

class StringTable;

// The checks of building sets without the window, each returning the first problem it finds:
// the matching's outcome, the item codes' statuses after the status check of the code
// table, and the national system's answer about the set codes.
namespace sets {

struct SetMatching;

// No complete set stops the build; failed rows ask whether to build the complete ones.
FormCheck CheckMatching(const SetMatching &matching);

// The statuses of the item codes (columns 3, 4, 8 and 10 of the code table), in the order
// the build asks them:
// a code the national system has not processed yet ("ЭМИТИРОВАН");
FormCheck CheckEmitted(const StringTable &codes);
// every code applied ("НАНЕСЕН") and domestic: they go into circulation first;
FormCheck CheckAllApplied(const StringTable &codes);
// a status the code's origin does not allow (see StatusAllowed);
FormCheck CheckStatusRules(const StringTable &codes);
// a code inside a package already, or a set code among the items.
FormCheck CheckPacking(const StringTable &codes);

// The answer (a code-information reply) about a batch of set codes: none when every set code
// may be formed.
FormCheck CheckSetCodesReply(const QString &reply);

// The texts of the build's other questions and reports.
QString LeftoversWarning(const QString &path);
QString PrintListWarning(const QString &path);
QString FileNotWritten(const QString &path);
QString SetCodeRequestFailed(int status);
extern const QString kCheckCodesQuestion;
extern const QString kNoExchange;

} // namespace sets
