#include "app/markirovka.h"

#include "app/about_box.h"
#include "app/app_icon.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "connection/national_system.h"
#include "connection/true_api_page.h"
#include "core/product_groups.h"
#include "core/program_log.h"
#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "documents/places.h"
#include "labels/label_printing.h"
#include "pages/shell_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/gui/qt_dialogs.h"
#include "platform/ini_file.h"
#include "platform/privilege.h"
#include "platform/program_dir.h"
#include "platform/system_settings.h"
#include "scanners/code_scanners.h"
#include "scanners/phone_link.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

TMarkirovka::TMarkirovka(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Markirovka"));
    setWindowTitle(QStringLiteral("Korvana"));
    setWindowIcon(AppIcon());
    BuildUi();
    SetDialogOwner(this);
    FormCreate();
    m_created = true;
}

TMarkirovka::~TMarkirovka()
{
    FormDestroy();
}

void TMarkirovka::ShowAsMainForm()
{
    show();
    activateWindow();
    QCoreApplication::processEvents();
    // A platform that activates windows later (a window manager) still gets the
    // first activation here, inside the main window's creation.
    if (!m_activation.Active()) {
        m_activation.MarkActive();
        FormActivate();
    }
}

void TMarkirovka::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMarkirovka::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (m_activation.BecameActive(this, event))
        FormActivate();
}

void TMarkirovka::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    // Closing the main form ends the program, whatever other windows are open.
    QCoreApplication::quit();
}

void TMarkirovka::FormCreate()
{
    LogEnabled = QFileInfo::exists(ProgramFile(QStringLiteral("Korvana.log")));
    if (LogEnabled) {
        LogFileName = ProgramFile(QStringLiteral("Korvana.log"));
        Log(QStringLiteral(" "));
        Log(QStringLiteral("Создание главной формы"));
    }

    ProductGroup = QStringLiteral("lp");
    GroupChanged = false;
    SingleLabelMode = false;
    ComScannerPending.clear();
    TableMode = QStringLiteral("CZ");
    StopPrinting = false;

    for (QWidget *w : findChildren<QWidget *>())
        if (!w->toolTip().isEmpty())
            w->setToolTipDuration(10000);
    DateFormatSettings = TFormatSettings();

    resize(1142, 728);
    codeTable->SetCodeColumns();
    PageControl1->setCurrentIndex(0);
    sBarPanel1->clear();
    sBar->setToolTip(sBarPanel1->text());
    ProgressBar1->hide();

    PaintRequired(INN_CZ, true);
    const QDateTime now = Now();
    for (ShellPage *page : ShellPages())
        page->StartUp(now);

    TIniFile ini(SettingsFileName());

    const int bio = cbGrupp->findText(QString::fromUtf16(kStartGroupCaption), Qt::MatchExactly);
    cbGrupp->setCurrentIndex(bio);
    cbGruppSelect();
    pTgGrupp->hide();

    const QString inn = ReadSetting(ini, keys::OwnerInn);
    if (inn != INN_CZ->text())
        INN_CZ->setText(inn); // runs INN_CZChange
    edPolz->setText(ReadSetting(ini, keys::OwnerUser));

    const QString today = now.date().toString(DateFormatSettings.ShortDateFormat);
    const QString innSection = INN_CZ->text().trimmed();
    if (!innSection.isEmpty())
        ini.WriteString(innSection, QStringLiteral("dateStopGS"), today);
    for (ShellPage *page : ShellPages())
        page->LoadSettings(ini, innSection);

    ComScannerActive = false;
    scanners->OpenComScannerAtStart();
    scanners->OpenPhoneLinkAtStart();

    Log(QStringLiteral("Главная форма создана"));
}

void TMarkirovka::FormShow()
{
    Log(QStringLiteral("Показываем главную форму"));
    delete EdoDocCodes;
    EdoDocCodes = new QStringList;
    // The DataMatrix symbol object comes with the label printing.

    CoolTrayIcon1->setIcon(windowIcon());
    if (QSystemTrayIcon::isSystemTrayAvailable())
        CoolTrayIcon1->setVisible(true);

    try {
        AdminPassword = ReadSystemValue(QStringLiteral("ID_v"));
        PrintJournalFile = ReadSystemValue(QStringLiteral("ID_Path"));
        if (!EnablePrivilege(true, QStringLiteral("SeDebugPrivilege")))
            N8->setVisible(false);
    } catch (...) {
    }

    TIniFile ini(SettingsFileName());
    for (ShellPage *page : ShellPages())
        page->MainShown(ini);
    Labels().DrawDataMatrix(labels::SymbolBytes(ProgramPageUrl()));

    Log(QStringLiteral("Главная форма показана"));
}

void TMarkirovka::FormActivate()
{
    SearchStartRow = 0;
    {
        TIniFile ini(SettingsFileName());
        for (ShellPage *page : ShellPages())
            page->MainActivating(ini);
        EnableButton();
    }
    for (ShellPage *page : ShellPages())
        page->MainActivated();

    ActivateToken();

    for (ShellPage *page : ShellPages())
        page->TokenActivated();
    places->ChangeYUL_FL();

    // The phone-scanner socket, when it listens, also sends the focus to the table.
    if (!INN_CZ->text().isEmpty())
        sgKodZ->setFocus();
    else
        INN_CZ->setFocus();

    Log(QStringLiteral("Главная форма активирована"));
}

void TMarkirovka::FormClose()
{
    try {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::LastGrupp, cbGrupp->currentText());
    } catch (...) {
    }
}

void TMarkirovka::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // The scanner port, a child of this window, closes as the window goes.
    ClosePhoneLink(scanners->PhoneSocket());
    delete EdoDocCodes;
    EdoDocCodes = nullptr;
    SetDialogOwner(nullptr);
}

void TMarkirovka::INN_CZChange()
{
    if (CheckINN(INN_CZ->text())) {
        PaintRequired(INN_CZ, false);
    } else {
        PaintRequired(INN_CZ, true);
        if (INN_CZ->isEnabled() && INN_CZ->isVisible())
            INN_CZ->setFocus();
    }
}

bool TMarkirovka::CheckINN(const QString &inn) const
{
    return ::CheckINN(inn);
}

QString TMarkirovka::Thumbprint() const
{
    return ChosenThumbprint();
}

QString TMarkirovka::Inn() const
{
    return INN_CZ->text();
}

QString TMarkirovka::ParticipantName() const
{
    return edPolz->text();
}
