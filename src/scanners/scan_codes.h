#pragma once
#include "codes/core/code_splitter.h"
#include "platform/scanner_port.h"

#include <QDate>
#include <QPointer>
#include <QString>

class CodeScanners;

// What one scanned code does to the main code table, shared by the COM-port scanner,
// the scanning window's input line and the phone link.

// The open COM-port scanner, or none (also once the main window that owns it is gone).
extern QPointer<TScanerPort> ScannerPort;

// Modes of a scan: ScannerMode and the scanning window's radio buttons.
enum ScanMode { kScanAdd = 0, kScanVerify = 1, kScanDelete = 2, kScanInfo = 3 };

// The scanner's own cut of a scanned text, and the scanning window's (which also knows 37).
const splitter::RuleTable &ComScannerRules();
const splitter::RuleTable &ScanWindowRules();

struct ScannedCode {
    QString code;
    QString tail; // GS and the rest, or empty
};
ScannedCode SplitScannedCode(const QString &text, const splitter::RuleTable &rules);

// A scan of 13 or 8 characters is an EAN, not a DataMatrix.
bool LooksLikeEan(const QString &text);
// Drops one leading FNC1 character (0xE8, as the scanner's byte or its cp1251 letter),
// then one leading GS.
QString DropScanPrefix(const QString &text);

// "Logs/Scaner_<dd.mm.yyyy>.txt" beside the program for that day.
QString ScannerLogPath(const QDate &day);
// Appends one line to today's scanner log; never raises, a failure drops the entry.
void AppendScannerLog(const QString &text);

// The warning balloon of the scanners (title "Korvana предупреждение!!!") with the
// "SystemHand" sound; the balloon shown before is hidden first.
void ScanWarning(CodeScanners &scanners, const QString &text, int msecs);
void HideScanBalloon();

// Applies one split code in the given mode. keepDuplicates: a code already in the table
// is added again (a phone task batch). False when the scan stopped (a duplicate) or
// waits for a ScanHold, so FinishScan must not run.
bool ApplyScannedCode(CodeScanners &scanners, int mode, const ScannedCode &cut, const QString &scanned,
                      bool keepDuplicates);

// While one lives the code table is being replaced (a PDF import): scans that arrive
// wait, and join the table in their order when the last hold ends.
class ScanHold
{
public:
    explicit ScanHold(CodeScanners &scanners);
    ~ScanHold();
    ScanHold(const ScanHold &) = delete;
    ScanHold &operator=(const ScanHold &) = delete;

private:
    CodeScanners &m_scanners;
};
// After a scan that did not stop: the print range end, TableMode, the control state, the token.
void FinishScan(CodeScanners &scanners);
