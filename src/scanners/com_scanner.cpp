// The COM-port scanner: opening at start and from the scanning window, the codes it sends.
#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/scanner_port.h"
#include "scanners/code_scanners.h"
#include "scanners/core/com_framing.h"
#include "scanners/scan_codes.h"
#include "scanners/scan_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

namespace {

// The device to open for a port name of the list; empty when there is none.
QString PortToOpen(const QString &name, QString &shown)
{
#ifdef Q_OS_WIN
    // "COM" and the number.
    shown = name.mid(3);
    bool ok = false;
    const uint number = shown.toUInt(&ok);
    return ok ? QStringLiteral("COM") + QString::number(number) : QString();
#else
    shown = name;
    return ScannerPortExists(name) ? name : QString();
#endif
}

void CloseScannerPort()
{
    if (ScannerPort)
        ScannerPort->Close();
    ScannerPort = nullptr;
    ComScannerActive = false;
}

// The scanner went away (pulled out): the port is closed, the user told once, and the
// scanning window offers "Подключить" again.
void ScannerLost(CodeScanners &scanners, const TScanerPort *port, const QString &device)
{
    // A port of a window gone meanwhile is no longer the scanner.
    if (ScannerPort != port)
        return;
    CloseScannerPort();
    scanners.Codes().Status()->showMessage(QStringLiteral("Сканер на порту ") + device + QStringLiteral(" отключен"));
    if (frmSkan)
        frmSkan->ShowComScannerState();
}

// Opens the port, a child of the main window, and hands its bytes to the scanners;
// raises EComPortError.
bool OpenScannerPort(CodeScanners &scanners, const QString &device)
{
    auto *port = new TScanerPort(device, 9600, scanners.Context().Window());
    if (!port->IsOpen()) {
        delete port;
        return false;
    }
    const QPointer<CodeScanners> owner = &scanners;
    port->SetDataHandler([owner](const QByteArray &bytes) {
        if (owner)
            owner->OnRead(bytes);
    });
    port->SetLostHandler([owner, port, device] {
        if (owner)
            ScannerLost(*owner, port, device);
    });
    ScannerPort = port;
    ComScannerActive = true;
    // The news of a scanner lost before is over.
    scanners.Codes().Status()->clearMessage();
    return true;
}

// One code as the scanner framed it; false when the EAN check stopped it.
void HandleComCode(CodeScanners &scanners, const QString &scanned)
{
    if (LooksLikeEan(scanned)) {
        ScanWarning(scanners, QStringLiteral("Вы отсканировали EAN, вместо DataMatrix"), 5000);
        if (!frmSkan || !frmSkan->cbEanYes->isChecked())
            return;
    }
    const QString text = DropScanPrefix(scanned);
    const ScannedCode cut = SplitScannedCode(text, ComScannerRules());
    AppendScannerLog(text);
    if (ApplyScannedCode(scanners, ScannerMode, cut, text, false))
        FinishScan(scanners);
}

} // namespace

void CodeScanners::OnRead(const QByteArray &bytes)
{
    HideScanBalloon();
    const FramedChunk chunk = ComScannerFraming(ComScannerPending, bytes);
    // Every code of the chunk is handled, the ones before a run of unended characters too.
    for (const QString &code : chunk.codes)
        HandleComCode(*this, code);
    if (chunk.overflow)
        ShowMessage(QStringLiteral("Ошибка! Сканер не настроен. Установите суффикс перевода строки сканированием "
                                   "настроечных кодов"));
}

void CodeScanners::OpenComScannerAtStart()
{
    TIniFile ini(SettingsFileName());
    if (ReadSetting(ini, keys::UseComSkaner, QStringLiteral("0")).trimmed() != QStringLiteral("1"))
        return;
    const QString name = ScannerPortOfText(ReadSetting(ini, keys::ComPort));
    if (!ScannerPortExists(name))
        return;
    try {
        QString shown;
        const QString device = PortToOpen(name, shown);
        if (device.isEmpty() || !OpenScannerPort(*this, device))
            return;
        ScannerMode = ini.ReadInteger(QString::fromLatin1(keys::SkanerMode.section),
                                      QString::fromLatin1(keys::SkanerMode.key), 0);
    } catch (const EComPortError &) {
        CloseScannerPort();
    }
}

void TfrmSkan::FillComPortList()
{
    SkanerCOM->clear();
    SkanerCOM->addItems(ScannerPortItems());
}

void TfrmSkan::UseCOMSkanClick()
{
    if (UseCOMSkan->isChecked()) {
        Panel2->show();
        {
            const QSignalBlocker quiet(SkanerCOM);
            FillComPortList();
            if (SkanerCOM->count() > 0)
                SkanerCOM->setCurrentIndex(0);
        }
    } else {
        Panel2->hide();
    }
    edStringScaner->setFocus();
}

void TfrmSkan::SkanerCOMChange()
{
    edStringScaner->setFocus();
}

void TfrmSkan::bbOpenClick()
{
    const QString text = SkanerCOM->currentText();
    if (text.isEmpty()) {
        CurrentDialogs().AskDialog(QStringLiteral("Вы не выбрали порт подключения сканера ШК"), MsgDlgType::Error,
                                   mbOK);
        SkanerCOM->setFocus();
        return;
    }
    QString shown;
    const QString device = PortToOpen(ScannerPortOfText(text), shown);
    if (device.isEmpty()) {
        ShowMessage(QStringLiteral("Порта ") + shown + QStringLiteral(" не существует"));
        return;
    }
    bool open = false;
    try {
        CloseScannerPort();
        open = OpenScannerPort(m_scanners, device);
    } catch (const EComPortError &e) {
        CurrentDialogs().AskDialog(e.Message(), MsgDlgType::Error, mbOK);
        return;
    }
    TIniFile ini(SettingsFileName());
    if (open) {
        WriteSetting(ini, keys::UseComSkaner, QStringLiteral("1"));
        WriteSetting(ini, keys::ComPort, text);
        close();
    } else {
        WriteSetting(ini, keys::UseComSkaner, QStringLiteral("0"));
        WriteSetting(ini, keys::ComPort, QString());
        ComScannerActive = false;
    }
}

void TfrmSkan::bbCloseClick()
{
    CloseScannerPort();
    ShowComScannerState();
    const QSignalBlocker quiet(SkanerCOM);
    FillComPortList();
}

void TfrmSkan::ShowComScannerState()
{
    SkanerCOM->setEnabled(!ComScannerActive);
    bbClose->setVisible(ComScannerActive);
    bbOpen->setVisible(!ComScannerActive);
}

// The settings save's part of the COM-port scanner.
void TfrmSkan::SaveComScannerSettings(TCustomIniFile &ini)
{
    if (!UseCOMSkan->isChecked()) {
        CloseScannerPort();
        WriteSetting(ini, keys::UseComSkaner, QStringLiteral("0"));
        DeleteSetting(ini, keys::ComPort);
        edStringScaner->setFocus();
    } else if (ComScannerActive) {
        WriteSetting(ini, keys::UseComSkaner, QStringLiteral("1"));
        WriteSetting(ini, keys::ComPort, SkanerCOM->currentText());
        close();
    }
}
