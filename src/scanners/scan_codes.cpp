/*
 * Cuts a scanned text into code and tail and applies it to the code table: adds, deletes or marks
 * a row, or shows information on the code. `SplitScannedCode` makes the cut by one of two rule
 * tables, `ApplyScannedCode` acts on it, and its true result calls for `FinishScan`. While a
 * `ScanHold` lives, scans are queued instead, and the end of the last hold replays them in order
 * of arrival. The hold count and the queue are plain globals without a lock, so this code belongs
 * on one thread.
 */
#include "scanners/scan_codes.h"

#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "connection/national_system.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "info/info_km.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/gui/tray_balloon.h"
#include "platform/program_dir.h"
#include "scanners/code_scanners.h"
#include "scanners/scan_form.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTextEdit>

#include <vector>

QPointer<TScanerPort> ScannerPort;

namespace {

// Copies of the arguments of `ApplyScannedCode`, enough to repeat the call once the hold ends.
struct HeldScan {
    int mode;
    ScannedCode cut;
    QString scanned;
    bool keepDuplicates;
};

// A count and not a flag, so that holds can nest.
int g_holds = 0;
std::vector<HeldScan> g_held;

using splitter::Rule;

const QString kWarningTitle = QStringLiteral("Korvana предупреждение!!!");

// The rows both scanner tables share; the window knows one length more.
std::vector<Rule> ScannerRules(bool with37)
{
    // Positions count from 1. A line of 30 characters with "93" at 25 gives a code of 24 and a
    // tail of 6. The `GsBefore` numbers count within the tail: for length 76 the tail starts at
    // 25, so its character 7 is character 31 of the line, where "92" begins.
    std::vector<Rule> rules = {
        Rule().HoldsGs().CodeBeforeGs(),
        Rule().Lengths({30}).At(25, "93").CodeTo(24).TailFrom(25).GsBefore({1}),
        Rule().Lengths({31}).At(26, "93").CodeTo(25).TailFrom(26).GsBefore({1}),
        Rule().Lengths({32}).At(27, "93").CodeTo(26).TailFrom(27).GsBefore({1}),
        Rule().Lengths({44}).At(39, "93").CodeTo(38).TailFrom(39).GsBefore({1}),
        Rule().Lengths({76}).At(25, "91").At(31, "92").CodeTo(24).TailFrom(25).GsBefore({1, 7}),
        Rule().Lengths({83, 127}).At(32, "91").At(38, "92").CodeTo(31).TailFrom(32).GsBefore({1, 7}),
        Rule().Lengths({90}).At(39, "91").At(45, "92").CodeTo(38).TailFrom(39).GsBefore({1, 7}),
    };
    if (with37)
        rules.push_back(Rule().Lengths({37}).At(32, "93").CodeTo(31).TailFrom(32).GsBefore({1}));
    return rules;
}

// Compares whole codes exactly, case included, and gives the first matching row or -1.
int FindCode(StringGrid *grid, const QString &code)
{
    for (int r = 0; r < grid->RowCount(); ++r) {
        if (grid->Cells(1, r) == code)
            return r;
    }
    return -1;
}

void AddCode(CodeScanners &scanners, const ScannedCode &cut)
{
    StringGrid *grid = scanners.Codes().Grid();
    // An empty table still has one row with a blank code. That row is filled instead of adding a
    // second one, so numbering starts at 1.
    if (grid->RowCount() == 1 && grid->Cells(1, 0).isEmpty()) {
        grid->SetCells(0, 0, QStringLiteral("1"));
        grid->SetCells(1, 0, cut.code);
        grid->SetCells(2, 0, cut.tail);
    } else {
        const int row = grid->RowCount();
        grid->SetRowCount(row + 1);
        grid->SetCells(0, row, QString::number(row + 1));
        grid->SetCells(1, row, cut.code);
        grid->SetCells(2, row, cut.tail);
    }
    grid->SetRow(grid->RowCount() - 1);
    if (frmSkan && frmSkan->cbPrintDuble->isChecked())
        scanners.AskLabel();
}

// A table cleared or imported after the verify mode was chosen has lost its status
// column; the mark needs it, hidden as the settings save leaves it.
void EnsureStatusColumn(CodeTable &table)
{
    for (StringGrid *grid : {table.Grid(), table.Titles()}) {
        if (grid->ColCount() < 4) {
            grid->SetColCount(4);
            grid->SetColWidths(3, 0);
        }
    }
}

void ShowCodeInfo(const ScannedCode &cut, const QString &scanned)
{
    if (!InfoKM || !HasNationalSystemWindow())
        return;
    InfoKM->setWindowTitle(QStringLiteral("Информация о коде маркировки в ГИС МТ и ГС1"));
    InfoKM->Panel2->show();
    InfoKM->reKod->clear();
    const QString &code = cut.code;
    // Judged by length alone. Such a code is a product number without a marking status, so only
    // the card is asked for.
    const bool ean = code.size() == 8 || code.size() == 13;
    if (!ean) {
        int status = 0;
        QString reply;
        InfoCIS_Full(CodesJsonArray({code}), status, reply);
        ShowCodeInfoReport(reply, scanned, 1);
    }
    // In a code that begins with "01" and a 14-digit GTIN, this skips the "01" and the GTIN's
    // first digit and takes the remaining 13. Codes of 20 characters get no card.
    if (code.size() != 20)
        ShowCardReport(ean ? code : code.mid(3, 13), 0);
    InfoKM->ShowModal();
}

} // namespace

const splitter::RuleTable &ComScannerRules()
{
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    static const splitter::RuleTable table{"COM-port scanner", ScannerRules(false)};
    return table;
}

const splitter::RuleTable &ScanWindowRules()
{
    static const splitter::RuleTable table{"scanning window", ScannerRules(true)};
    return table;
}

ScannedCode SplitScannedCode(const QString &text, const splitter::RuleTable &rules)
{
    // One byte a character in this encoding, so the positions in the rules match the characters of
    // the text.
    const QByteArray line = ToCp1251(text);
    std::string scratch;
    const splitter::Cut cut =
        splitter::SplitLine(rules, std::string_view(line.constData(), size_t(line.size())), {}, scratch);
    // The parts are copied into strings of their own while the line and the scratch buffer still
    // exist.
    return {FromCp1251(cut.code.data(), qsizetype(cut.code.size())),
            FromCp1251(cut.tail.data(), qsizetype(cut.tail.size()))};
}

// Only the length is checked, not whether the characters are digits.
bool LooksLikeEan(const QString &text)
{
    return text.size() == 13 || text.size() == 8;
}

QString DropScanPrefix(const QString &text)
{
    // The two characters are one byte, 0xE8, decoded as Latin-1 or as Windows-1251. One such mark
    // goes first and then one GS; in the opposite order only the GS is removed.
    QString out = text;
    if (!out.isEmpty() && (out.front() == QChar(0xE8) || out.front() == QChar(0x0438)))
        out.remove(0, 1);
    if (!out.isEmpty() && out.front() == QChar(0x1D))
        out.remove(0, 1);
    return out;
}

QString ScannerLogPath(const QDate &day)
{
    return ProgramFile(QStringLiteral("Logs/Scaner_") + day.toString(QStringLiteral("dd.MM.yyyy"))
                       + QStringLiteral(".txt"));
}

// Logging never interrupts a scan: if the folder or the file cannot be opened, the entry is
// dropped silently.
void AppendScannerLog(const QString &text)
{
    if (!QDir().mkpath(ProgramFile(QStringLiteral("Logs"))))
        return;
    QFile file(ScannerLogPath(Today()));
    // Read access is needed to look at the last byte, and this mode keeps what the file already
    // holds.
    if (!file.open(QIODevice::ReadWrite))
        return;
    // A last line left without its line end gets one, so the entry stays a line of its own.
    QByteArray entry;
    if (file.size() > 0 && file.seek(file.size() - 1)) {
        char last = 0;
        if (file.getChar(&last) && last != '\n')
            entry += kCrLf;
    }
    entry += ToCp1251(text) + kCrLf;
    // The look at the last byte moved the position, so it is set to the end again before writing.
    file.seek(file.size());
    file.write(entry);
}

void HideScanBalloon()
{
    ForgetTrayBalloon();
}

void ScanWarning(CodeScanners &scanners, const QString &text, int msecs)
{
    QApplication::beep();
    HideScanBalloon();
    ShowTrayBalloon(scanners.Tray(), {kWarningTitle, text, QSystemTrayIcon::Warning, msecs});
}

// True tells the caller to run `FinishScan`. A held scan and a refused duplicate return false.
bool ApplyScannedCode(CodeScanners &scanners, int mode, const ScannedCode &cut, const QString &scanned,
                      bool keepDuplicates)
{
    // Nothing has changed yet, so the caller must not finish this scan; the replay does that after
    // applying it.
    if (g_holds > 0) {
        g_held.push_back({mode, cut, scanned, keepDuplicates});
        return false;
    }
    CodeTable &table = scanners.Codes();
    StringGrid *grid = table.Grid();
    switch (mode) {
    case kScanAdd: {
        const bool emptyTable = grid->RowCount() == 1 && grid->Cells(1, 0).isEmpty();
        // The search is skipped for an empty table, whose blank row is no code, and when
        // duplicates are wanted.
        const int row = emptyTable || keepDuplicates ? -1 : FindCode(grid, cut.code);
        if (row >= 0) {
            ScanWarning(scanners,
                        QStringLiteral("Код уже присутствует в таблице (строка ") + QString::number(row + 1)
                            + QStringLiteral("), он не будет добавлен"),
                        10000);
            return false;
        }
        AddCode(scanners, cut);
        break;
    }
    case kScanDelete: {
        const int row = FindCode(grid, cut.code);
        if (row >= 0) {
            // `sbDelClick` is given no row, so the found one is made current first.
            grid->SetRow(row);
            table.sbDelClick();
        } else {
            ScanWarning(scanners, QStringLiteral("Отсканированный код не найден в таблице"), 10000);
        }
        break;
    }
    case kScanVerify: {
        const int row = FindCode(grid, cut.code);
        if (row >= 0) {
            // Has to come before the mark is written into column 3, which may not exist.
            EnsureStatusColumn(table);
            grid->SetRow(row);
            grid->SetCells(3, row, QStringLiteral("НАЙДЕН"));
            grid->SetRow(row);
        } else {
            ShowMessage(QStringLiteral("Считанный код не найден в таблице. Попробуйте отсканировать его снова"));
        }
        break;
    }
    case kScanInfo: ShowCodeInfo(cut, scanned); break;
    // An unknown mode changes nothing but still returns true.
    default: break;
    }
    return true;
}

void FinishScan(CodeScanners &scanners)
{
    CodeTable &table = scanners.Codes();
    table.CountRows();
    TableMode = QStringLiteral("CZ");
    table.ContentsChanged();
}

ScanHold::ScanHold(CodeScanners &scanners) : m_scanners(scanners)
{
    ++g_holds;
}

ScanHold::~ScanHold()
{
    // Only the last of nested holds replays the queue.
    if (--g_holds > 0)
        return;
    // A held scan may show a message, and more scans may arrive meanwhile: they queue up behind.
    while (!g_held.empty() && g_holds == 0) {
        // Copied and removed before it is applied, because applying may let new scans into the
        // vector, which would invalidate a reference. If a new hold begins meanwhile, the loop
        // stops and that hold's end takes over the rest.
        const HeldScan scan = g_held.front();
        g_held.erase(g_held.begin());
        if (ApplyScannedCode(m_scanners, scan.mode, scan.cut, scan.scanned, scan.keepDuplicates))
            FinishScan(m_scanners);
    }
}
