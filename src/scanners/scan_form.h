#pragma once
#include "widgets/activated_dialog.h"

#include <QDialog>

class CodeScanners;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TCustomIniFile;

// "Сканируем Data Matrix": codes from a keyboard-wedge scanner typed into its input
// line, the COM-port and phone scanners switched on and off, what a scanned code does,
// and the comparison with a data-terminal export. Created at start and kept; shown
// modally from the main window's tool button.
class TfrmSkan : public ActivatedDialog
{
    Q_OBJECT
public:
    TfrmSkan(CodeScanners &scanners, QWidget *parent = nullptr);
    ~TfrmSkan() override;

    // One scanned code of the keyboard and phone paths.
    void ReadNewDM(const QString &text);
    // The mode of the selected radio button (ScanMode).
    int SelectedMode() const;

    // The window.
    void FormShow() override;
    void FormActivate() override;
    void FormClose();
    // Key filter of the input line: true when the key is taken away.
    bool edStringScanerKeyPress(QKeyEvent *event);
    void edStringScanerExit();
    void rbAddClick();
    void rbVerifyClick();
    void rbDellClick();
    void rbInfoClick();
    void cbEanYesClick();
    void BitBtn1Click();
    void bbCloseFormClick();
    void sbCheckTSDClick();

    // The COM-port scanner.
    void UseCOMSkanClick();
    void SkanerCOMChange();
    void bbOpenClick();
    void bbCloseClick();
    // The port list of FormActivate: the stored port, or every port the system lists.
    void FillComPortList();
    // The port list and the connect buttons as the COM-port scanner is: open or not.
    void ShowComScannerState();
    // The settings save's part of the COM-port scanner.
    void SaveComScannerSettings(TCustomIniFile &ini);

    // The phone scanner.
    void cbAndrClick();
    // Key filter of the port field: true when the key is taken away.
    bool edPortKeyPress(QKeyEvent *event);
    void bbOpenAndroClick();
    void bbCloseAndroClick();
    // This computer's addresses into cbIpMy.
    void FillAddressList();

    QLineEdit *edStringScaner = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rbAdd = nullptr;
    QRadioButton *rbVerify = nullptr;
    QRadioButton *rbDell = nullptr;
    QRadioButton *rbInfo = nullptr;
    QCheckBox *cbEanYes = nullptr;
    QCheckBox *cbPrintDuble = nullptr;
    QCheckBox *UseCOMSkan = nullptr;
    QWidget *Panel2 = nullptr;
    QComboBox *SkanerCOM = nullptr;
    QPushButton *bbOpen = nullptr;
    QPushButton *bbClose = nullptr;
    QCheckBox *cbAndr = nullptr;
    QWidget *pAndr = nullptr;
    QLabel *lbIpMy = nullptr;
    QComboBox *cbIpMy = nullptr;
    QLabel *lbPort = nullptr;
    QLineEdit *edPort = nullptr;
    QPushButton *bbOpenAndro = nullptr;
    QPushButton *bbCloseAndro = nullptr;
    QPushButton *sbCheckTSD = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *bbCloseForm = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // typed: from the input line, where a scan typed under the Russian layout is turned back.
    void ReadScan(const QString &received, bool typed);
    void TakeTypedScan();
    void EmptyInputLine();

    CodeScanners &m_scanners;
};

extern TfrmSkan *frmSkan;
