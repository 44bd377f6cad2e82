// The scanning window: codes typed by a keyboard-wedge scanner, the modes, the settings
// save and the comparison with a data terminal's export.
#include "scanners/scan_form.h"

#include "codes/code_table.h"
#include "codes/core/code_repair.h"
#include "codes/core/terminal_file.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/gui/tray_balloon.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "platform/scanner_port.h"
#include "scanners/code_scanners.h"
#include "scanners/scan_codes.h"
#include "scanners/tsd_compare.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>

// exec blocks here until the window closes. The click is ignored while the hourglass is shown or
// before the window has been created.
void CodeScanners::sbSkanerClick()
{
    if (HourglassShown() || !frmSkan)
        return;
    frmSkan->exec();
}

// Places the window at each showing; when the panel or its pages are not found, it stays where it
// is.
void TfrmSkan::FormShow()
{
    // Over the main window's document pages.
    QWidget *main = m_scanners.Context().Window();
    // The page panel first: other windows of the main window have a PageControl1 too.
    const QWidget *pagePanel = main->findChild<QWidget *>(QStringLiteral("pViborDoc"));
    const QWidget *pages = pagePanel ? pagePanel->findChild<QWidget *>(QStringLiteral("PageControl1")) : nullptr;
    if (!pages)
        return;
    const QPoint at = main->pos();
    // The horizontal offset comes from the pages and the vertical one from their panel. With the
    // main window at (100, 50), pages at x 0 and the panel at y 80, the window goes to (110, 183).
    move(at.x() + pages->x() + 10, at.y() + pagePanel->y() + 53);
}

// Reads the stored settings back into the controls, so a mode that was picked but not saved gives
// way to the stored one. cbEanYes and cbPrintDuble are not read here and keep their state.
void TfrmSkan::FormActivate()
{
    // The system's keyboard layout is left alone: a scan typed under the Russian layout
    // is turned back into the keys' Latin characters when it arrives.
    EmptyInputLine();

    ShowComScannerState();

    TPlatformIniFile ini(SettingsFileName());
    QRadioButton *modes[] = {rbAdd, rbVerify, rbDell, rbInfo};
    const int mode = ReadSetting(ini, keys::SkanerMode, QStringLiteral("0")).trimmed().toInt();
    // The array follows the order of ScanMode, since the stored number is used as its index. "2"
    // selects rbDell; text that is no number reads as 0, and that or an out-of-range value such as
    // 7 selects rbAdd.
    modes[mode >= 0 && mode < 4 ? mode : 0]->setChecked(true);

    // Each panel shows exactly when its box is ticked, whatever the last showing left.
    const bool com = ReadSetting(ini, keys::UseComSkaner, QStringLiteral("0")).trimmed() == QStringLiteral("1");
    UseCOMSkan->setChecked(com);
    Panel2->setVisible(com);

    if (ReadSetting(ini, keys::UseAndroid, QStringLiteral("0")).trimmed() == QStringLiteral("1")) {
        cbAndr->setChecked(true);
        pAndr->show();
        FillAddressList();
        edPort->setText(ReadSetting(ini, keys::AndPort, QStringLiteral("7778")));
        cbIpMy->setCurrentText(ReadSetting(ini, keys::AndIP));
    } else {
        cbAndr->setChecked(false);
        pAndr->hide();
    }
    // The phone buttons tell the socket's state also when the link was turned off
    // (a cancelled pairing closed the socket).
    const QTcpServer *socket = m_scanners.PhoneSocket();
    const bool listening = socket && socket->isListening();
    bbCloseAndro->setVisible(listening);
    bbOpenAndro->setVisible(!listening);

    const QString stored = ReadSetting(ini, keys::ComPort);
    // Held until the method returns, so refilling the box in either branch emits no signals.
    const QSignalBlocker quiet(SkanerCOM);
    // The stored port is shown alone when it exists on this computer; otherwise the box is filled
    // by FillComPortList.
    if (ScannerPortExists(ScannerPortOfText(stored))) {
        SkanerCOM->clear();
        SkanerCOM->setEditText(stored);
    } else {
        FillComPortList();
    }
}

// Leaves the focus in the line as well, because a keyboard-wedge scanner types into whatever
// control has it.
void TfrmSkan::EmptyInputLine()
{
    edStringScaner->clear();
    edStringScaner->setFocus();
}

// Enter, on the main keys or the keypad, marks the end of a typed scan. It is taken away so that
// the dialog does not treat it as a press of its default button.
bool TfrmSkan::edStringScanerKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    TakeTypedScan();
    return true;
}

void TfrmSkan::edStringScanerExit()
{
    TakeTypedScan();
}

// A blank line is no scan. This also keeps a scan from being read twice: Enter reads and empties
// the line, and leaving it afterwards finds nothing.
void TfrmSkan::TakeTypedScan()
{
    const QString text = edStringScaner->text().trimmed();
    if (!text.isEmpty())
        ReadScan(text, true);
}

void TfrmSkan::ReadNewDM(const QString &text)
{
    ReadScan(text, false);
}

// The common path of typed and phone scans: clean the text, turn away what is not a code, then log
// it, apply it and finish. Once text is left after the prefix is dropped, every way out empties
// the input line if the window is visible.
void TfrmSkan::ReadScan(const QString &received, bool typed)
{
    HideScanBalloon();
    // Comes before the layout conversion, which could turn the FNC1 letter into a Latin one, and
    // before the length check, so that an EAN with a prefix still counts 13 or 8 characters.
    QString text = DropScanPrefix(received);
    if (text.isEmpty())
        return;
    if (typed)
        RusToLatin(text);
    // A phone scan can arrive while the window is hidden; the line is then left alone and the
    // focus is not moved.
    const auto emptyLine = [this] {
        if (isVisible())
            EmptyInputLine();
    };

    // With cbEanYes unticked, a 13-character scan is warned about and dropped. With it ticked, the
    // warning still appears but the scan goes on to the table. During a phone task the check is
    // skipped.
    if (!PhoneTaskActive && LooksLikeEan(text)) {
        ScanWarning(m_scanners, QStringLiteral("Вы отсканировали EAN, вместо DataMatrix"), 10000);
        emptyLine();
        if (!cbEanYes->isChecked())
            return;
    }
    // A scan holding this mark announces the phone scanner and carries no product code, so it is
    // reported and kept out of both the log and the table.
    if (text.contains(QStringLiteral("_ACS_CFG_"))) {
        QApplication::beep();
        ShowTrayBalloon(m_scanners.Tray(),
                        {QStringLiteral("Korvana информация!!!"),
                         QStringLiteral("К программе подключен Android сканер"), QSystemTrayIcon::Information, 10000});
        emptyLine();
        return;
    }

    const ScannedCode cut = SplitScannedCode(text, ScanWindowRules());
    const QString scanned = cut.code + cut.tail;
    // Logged before it is applied, so a scan that then stops as a duplicate is still in the log.
    AppendScannerLog(scanned);
    if (!ApplyScannedCode(m_scanners, SelectedMode(), cut, scanned, PhoneTaskActive)) {
        emptyLine();
        return;
    }
    FinishScan(m_scanners);
    emptyLine();
}

int TfrmSkan::SelectedMode() const
{
    if (rbDell->isChecked())
        return kScanDelete;
    if (rbVerify->isChecked())
        return kScanVerify;
    if (rbInfo->isChecked())
        return kScanInfo;
    return kScanAdd;
}

void TfrmSkan::rbAddClick()
{
    edStringScaner->setFocus();
}

// Unlike the other modes, this one is saved at once: BitBtn1Click stores it, updates ScannerMode
// and prepares the status column.
void TfrmSkan::rbVerifyClick()
{
    cbEanYes->setChecked(false);
    edStringScaner->setFocus();
    BitBtn1Click();
}

void TfrmSkan::rbDellClick()
{
    cbEanYes->setChecked(false);
    edStringScaner->setFocus();
}

void TfrmSkan::rbInfoClick()
{
    cbEanYes->setChecked(false);
    edStringScaner->setFocus();
}

// Ticking and unticking both return to adding, and the other three modes untick the box, so
// allowing EAN goes together with adding codes. ScannerMode itself changes at the next save.
void TfrmSkan::cbEanYesClick()
{
    rbAdd->setChecked(true);
    edStringScaner->setFocus();
}

void TfrmSkan::BitBtn1Click()
{
    TPlatformIniFile ini(SettingsFileName());
    const int mode = SelectedMode();
    WriteSetting(ini, keys::SkanerMode, QString::number(mode));
    ScannerMode = mode;

    // Verifying starts with an empty status column (index 3) in both grids. It is created if
    // missing, cleared of old statuses such as those of a terminal comparison, and given width 0.
    if (mode == kScanVerify) {
        StringGrid *codes = m_scanners.Codes().Grid();
        StringGrid *titles = m_scanners.Codes().Titles();
        for (StringGrid *grid : {codes, titles}) {
            if (grid->ColCount() < 4)
                grid->SetColCount(4);
            for (int r = 0; r < grid->RowCount(); ++r)
                grid->SetCells(3, r, QString());
        }
        for (int c = 0; c < codes->ColCount(); ++c)
            titles->SetColWidths(c, codes->ColWidths(c));
        codes->SetColWidths(3, 0);
        titles->SetColWidths(3, 0);
    }

    // Only the off state is written here; a ticked box leaves the stored value as it is.
    if (!cbAndr->isChecked())
        WriteSetting(ini, keys::UseAndroid, QStringLiteral("0"));
    SaveComScannerSettings(ini);
}

void TfrmSkan::bbCloseFormClick()
{
    close();
}

// Runs from hideEvent, after the window is hidden: first the code table is tidied, then the day's
// log is copied.
void TfrmSkan::FormClose()
{
    {
        // A single row with a blank code stands for an empty table and is cleared; ContentsChanged
        // follows in both cases.
        CodeTable &table = m_scanners.Codes();
        if (table.Grid()->RowCount() == 1 && table.Grid()->Cells(1, 0).trimmed().isEmpty())
            table.Clear();
        else
            table.CorrektColumn();
        table.ContentsChanged();
    }

    // Today's scanner log kept as it stood when the window closed.
    if (!QDir().mkpath(ProgramFile(QStringLiteral("Logs"))))
        return;
    // Stays empty when there is no log today or it cannot be opened; the copy is then still
    // created, with nothing in it.
    QByteArray log;
    QFile today(ScannerLogPath(Today()));
    if (today.exists() && today.open(QIODevice::ReadOnly))
        log = today.readAll();
    QFile copy(ProgramFile(QStringLiteral("Logs/Scaner_") + Now().toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss"))
                           + QStringLiteral(".txt")));
    if (copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        copy.write(log);
}

// Replaces the code table with the result of the comparison. Cancelling the dialog or failing to
// read the file returns before the table is touched.
void TfrmSkan::sbCheckTSDClick()
{
    CodeTable &table = m_scanners.Codes();
    QString folder;
    {
        // The settings object lives in its own block, so it is gone before the file dialog opens.
        TPlatformIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, keys::PathTsd);
    }
    const QString name = CurrentDialogs().OpenFile(QStringLiteral("Файл выгрузки из ТСД"), folder,
                                                   QStringLiteral("Файлы выгрузки из ТСД|*.*"));
    if (name.isEmpty())
        return;
    {
        TPlatformIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::PathTsd, QFileInfo(name).absolutePath());
    }

    StringGrid *codes = table.Grid();
    StringGrid *titles = table.Titles();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(kTerminalFileUnreadable);
        return;
    }
    const QStringList fileCodes = TsdFileCodes(file.readAll());
    // readAll returns whatever it could read and reports no failure itself, so the error is
    // checked afterwards, before a partial list could make codes look missing.
    if (file.error() != QFileDevice::NoError) {
        ShowMessage(kTerminalFileUnreadable);
        return;
    }
    // Has to run before table.Clear, which removes the codes being compared.
    const TsdComparison result = CompareWithTsd(codes->Cols(1), fileCodes);

    table.Clear();
    for (StringGrid *grid : {codes, titles}) {
        grid->SetColCount(4);
        grid->SetColWidths(2, -1);
        grid->SetColWidths(3, 100);
    }
    codes->SetGridLineWidth(1);
    titles->SetCells(3, 0, QStringLiteral("Статус"));

    codes->BeginUpdate();
    // One row per result, with the lists one after another. With 2 missing, 1 extra and 5 matched
    // there are 8 rows: missing in rows 0-1, extra in row 2, matched in rows 3-7, numbered 1 to 8
    // in column 0.
    codes->SetRowCount(int(result.missing.size() + result.extra.size() + result.matched.size()));
    int row = 0;
    const auto fill = [&](const QStringList &list, const QString &status) {
        for (const QString &code : list) {
            codes->SetCells(0, row, QString::number(row + 1));
            codes->SetCells(1, row, code);
            codes->SetCells(3, row, status);
            ++row;
        }
    };
    fill(result.missing, QStringLiteral("НЕ НАЙДЕН"));
    fill(result.extra, QStringLiteral("ЛИШНИЙ"));
    fill(result.matched, QStringLiteral("НАЙДЕН"));
    codes->EndUpdate();

    ShowMessage(TsdSummary(result));

    m_scanners.Context().ControlsChanged();
    for (int c = 0; c < codes->ColCount(); ++c)
        codes->FitColumnToText(c, 10);
    if (codes->ColWidths(2) < 50)
        codes->SetColWidths(2, -1);
    // Copied after the last width change, so that the titles line up with the columns below them.
    for (int c = 0; c < codes->ColCount(); ++c)
        titles->SetColWidths(c, codes->ColWidths(c));
    // The token's controls follow the new table (the controls once more with them).
    if (!CurrentToken.isEmpty())
        table.ContentsChanged();
    // Closing hides the window, which runs FormClose: the new table gets its column correction
    // there and the log is copied.
    close();
}
