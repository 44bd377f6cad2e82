#pragma once
#include "core/form_check.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class StringTable;

// The re-marking without its window: the causes, the check of the page and the rules of the
// old-code grid.
namespace documents {

// The causes in the order of their list (the item index chooses the code).
QStringList RemarkCauseTexts();
// The national system's code of the cause at `index`; empty for any other index.
QString RemarkCauseCode(int index);
// The cause that needs an old code for every new one ("Ошибки описания").
constexpr int kRemarkDescriptionErrors = 1;
// The title of the old-code column for the cause at `index`.
QString OldCodeTitle(int index);

// The code table's columns the status check of the codes fills.
constexpr int kStatusColumn = 3;
constexpr int kEmissionColumn = 8;
constexpr int kCardColumns = 17;

// What the check reads from the page and the main window.
struct RemarkCheckParams {
    const StringTable *sgKod = nullptr; // the new codes, column 1; 3, 8 and 16 after the status check
    QString inn;                        // INN_CZ as typed
    QString tnved;                      // edTnVedRemark as typed
    bool tnvedFromCards = false;        // cbTnTab
    bool tnvedInReference = false;      // the trimmed code is in the group's TN VED reference
    bool tnvedAccepted = false;         // the user kept a code the reference lacks
    bool cardsChecked = false;          // the user agreed and the status check of the codes ran
    int cause = 0;                      // cbReasonRemark index
    QStringList oldCodes;               // sgOldKod column 1, rows 1 onward
};

// The first problem and what the page does with it. An "ask" problem goes on to the next
// check when the user says "OK": the page then sets tnvedAccepted, or runs the status
// check of the codes and sets cardsChecked, and checks again.
struct RemarkCheck {
    FormCheck problem;
    bool paint = false;     // the control is painted as wrong
    bool trimTnved = false; // edTnVedRemark takes its trimmed text
    bool runStatusCheck = false;
    QString shownFirst; // shown alone before the problem: the TN VED cell that failed
};

RemarkCheck CheckRemarkPage(const RemarkCheckParams &params);

// An old code of a file line or a scanned cell: its first 31 characters (the code without
// its crypto tail). Lines of 30 characters or fewer give no code.
constexpr int kOldCodeLength = 31;
// The old codes of a file, in file order: every line longer than 30 characters gives its
// first 31, shorter lines none. Nothing when the bytes are no text (a NUL byte, or no UTF-8).
std::optional<QStringList> OldCodesOfFile(const QByteArray &bytes);
// True when the text holds a Russian letter (the scanner typed on the Russian layout).
bool HasRussianLetter(const QString &text);

} // namespace documents
