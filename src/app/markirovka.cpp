/*
 * Carries the main window from creation to its end: the constructor builds the controls and
 * FormCreate gives them start values, the first showing runs FormShow, activations run
 * FormActivate, and closing and destruction run FormClose and FormDestroy. The order matters,
 * because FormCreate settles the product group and the INN, which the later steps use to find
 * their entries in the settings file. The window fills the pages' controls directly and shares its
 * state with other code through globals such as ProductGroup, BarcodeMode and AdminPassword.
 */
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
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/places.h"
#include "documents/remark_page.h"
#include "documents/return_page.h"
#include "documents/shipment_page.h"
#include "documents/withdrawal_page.h"
#include "documents/write_off_page.h"
#include "labels/label_designer.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "orders/utilisation_page.h"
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

namespace {

const QString kSticker = QStringLiteral("Sticker");
const QString kDefaultEan13 = QStringLiteral("2900000000018");

// Takes index if the list has it, otherwise fallback, otherwise leaves the box alone; a fallback
// of -1 means there is none.
void SelectIndex(QComboBox *box, int index, int fallback)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
    else if (fallback >= 0 && fallback < box->count())
        box->setCurrentIndex(fallback);
}

} // namespace

TMarkirovka::TMarkirovka(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Markirovka"));
    setWindowTitle(QStringLiteral("Korvana"));
    setWindowIcon(AppIcon());
    BuildUi();
    // Set before FormCreate, so a dialog raised during it already has an owner; FormDestroy takes
    // the pointer back.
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
        // Recorded before the call, so the state is already right if FormActivate itself leads to
        // another activation event.
        m_activation.MarkActive();
        FormActivate();
    }
}

void TMarkirovka::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window can be shown more than once. The flag keeps FormShow to the first time, or the
    // saved settings would replace what the user has entered since.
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
    // Logging is on just when the file already exists at start, so creating an empty Korvana.log
    // turns it on. The name is set before the first Log call.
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

    // Must follow BuildUi, as it reaches only controls that exist by now. Their tips stay for 10
    // seconds instead of a time Qt derives from the text length.
    for (QWidget *w : findChildren<QWidget *>())
        if (!w->toolTip().isEmpty())
            w->setToolTipDuration(10000);
    DateFormatSettings = TFormatSettings();

    resize(1142, 728);
    codeTable->SetCodeColumns();
    PageControl1->setCurrentWidget(tsPrint);
    tsRemark->sgOldKod->SetColWidths(0, 30);
    tsRemark->sgOldKod->SetColWidths(1, 406);
    tsRemark->sgOldKod->SetCells(0, 0, QStringLiteral("№"));
    tsRemark->sgOldKod->SetCells(1, 0, QStringLiteral("Предыдущий код (не обязательно)"));
    tsRemark->sgOldKod->SetCells(0, 1, QStringLiteral("1"));
    sBarPanel1->clear();
    sBar->setToolTip(sBarPanel1->text());
    ProgressBar1->hide();

    // Comes before the settings are loaded: a valid saved INN clears the mark on INN_CZ through
    // INN_CZChange, and this loop run later would put it back.
    for (QWidget *w : std::initializer_list<QWidget *>{
             tsReceipt->DocVivod, tsWriteoff->DocKill, tsReceipt->edINNexp, tsShipment->INN_Resiv, tsReceipt->edPokINN,
             tsIntroduse->edNameDoc, tsReceipt->eOpisan, INN_CZ, tsReturn->edDokNumberReturn, tsReturn->edNameDokRet})
        PaintRequired(w, true);

    // The clock is read once for all the fields, so a start around midnight can't give them
    // different days.
    const QDateTime now = Now();
    for (QDateTimeEdit *d :
         {tsShipment->DateDoc, tsKorrekt->dtpSrokGodnKor, tsReceipt->DateSpisan, tsReturn->DateReturn})
        d->setDate(now.date());
    for (QDateTimeEdit *d :
         {tsRemark->DateRemark, tsIntroduse->dtFTS, tsUtilisation->PDDate, tsWriteoff->DateKill, tsReceipt->DateReceipt,
          tsRemark->dtpSgrRemark, tsShipment->DateOtgr, tsIntroduse->DateVvod, tsIntroduse->DateSertSootv,
          tsKorrekt->dtpDateSertKorr, tsKorrekt->dtpDatePrKor, tsUtilisation->dtCustom, tsUtilisation->dtpProduce,
          tsIntroduse->PDDate, tsIntroduse->dtCustom})
        d->setDateTime(now);
    // addMonths keeps to the month's last day: from 29 February 2024 it gives 28 February 2025.
    tsUtilisation->dtpSrokGodn->setDateTime(now.addMonths(12));

    TIniFile ini(SettingsFileName());

    const int bio = cbGrupp->findText(QString::fromUtf16(kStartGroupCaption), Qt::MatchExactly);
    cbGrupp->setCurrentIndex(bio);
    // Lays out the pages and sets ProductGroup from the caption's profile; without a profile the
    // "lp" set above stays. FormShow builds its per-group keys from the result.
    cbGruppSelect();
    pTgGrupp->hide();

    const QString inn = ReadSetting(ini, keys::OwnerInn);
    if (inn != INN_CZ->text())
        INN_CZ->setText(inn); // runs INN_CZChange
    edPolz->setText(ReadSetting(ini, keys::OwnerUser));

    const QString today = now.date().toString(DateFormatSettings.ShortDateFormat);
    const QString innSection = INN_CZ->text().trimmed();
    // The INN is the name of a settings section, so each participant has its own barcode and
    // document values. Without an INN the barcode comes from the common Sticker section.
    if (!innSection.isEmpty()) {
        ini.WriteString(innSection, QStringLiteral("dateStopGS"), today);
        QString ean = ini.ReadString(innSection, QStringLiteral("EAN13"), kDefaultEan13);
        // ReadString's default covers a missing key; this test covers a key that is there but
        // blank.
        tsPrint->edEan13->setText(ean.isEmpty() ? kDefaultEan13 : ean);
        BarcodeMode = ini.ReadString(innSection, QStringLiteral("PriznakEAN"), QStringLiteral("0")).toInt();
        tsUtilisation->acbFias->setEditText(ini.ReadString(innSection, QStringLiteral("vetisGuid"), QString()));
        tsKorrekt->LoadCorrectionPermitDoc(ini, innSection);
    } else {
        QString ean = ini.ReadString(kSticker, QStringLiteral("EAN13"), kDefaultEan13);
        tsPrint->edEan13->setText(ean.isEmpty() ? kDefaultEan13 : ean);
        BarcodeMode = ini.ReadString(kSticker, QStringLiteral("PriznakEAN"), QStringLiteral("0")).toInt();
    }

    tsUtilisation->LoadReportSettings(ini);

    tsReceipt->LoadReceiptSettings(ini);

    tsShipment->edName_Resiv->setText(
        ini.ReadString(QStringLiteral("Shipment"), QStringLiteral("Recipient"), QString()));
    tsShipment->INN_Resiv->setText(
        ini.ReadString(QStringLiteral("Shipment"), QStringLiteral("Recipient_INN"), QString()));

    if (!innSection.isEmpty())
        tsShipment->DocNamber->setText(ReadSetting(ini, keys::NumberSF(innSection), QStringLiteral("1")));
    // Still empty when there is no INN to look the number up by, or when the stored number is
    // blank.
    if (tsShipment->DocNamber->text().isEmpty())
        PaintRequired(tsShipment->DocNamber, true);

    ComScannerActive = false;
    scanners->OpenComScannerAtStart();
    scanners->OpenPhoneLinkAtStart();

    Log(QStringLiteral("Главная форма создана"));
}

// Runs once, inside the first show event, when FormCreate has already set ProductGroup. Exceptions
// from the system values and from the printer list are swallowed separately, so either can fail
// and the window still opens.
void TMarkirovka::FormShow()
{
    Log(QStringLiteral("Показываем главную форму"));
    // The global owns its list; deleting null is allowed, and FormDestroy frees the last one.
    delete EdoDocCodes;
    EdoDocCodes = new QStringList;
    // The DataMatrix symbol object comes with the label printing.

    CoolTrayIcon1->setIcon(windowIcon());
    if (QSystemTrayIcon::isSystemTrayAvailable())
        CoolTrayIcon1->setVisible(true);

    try {
        AdminPassword = ReadSystemValue(QStringLiteral("ID_v"));
        PrintJournalFile = ReadSystemValue(QStringLiteral("ID_Path"));
        // On Windows this privilege normally belongs to administrators, so an account that can't
        // enable it doesn't see N8.
        if (!EnablePrivilege(true, QStringLiteral("SeDebugPrivilege")))
            N8->setVisible(false);
    } catch (...) {
    }

    TIniFile ini(SettingsFileName());
    try {
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        // With no printers found, the list stays as it was built.
        if (!printers.isEmpty()) {
            tsPrint->cbPrint->clear();
            tsPrint->cbPrint->addItems(printers);
            // The system's default printer is chosen first and the saved one over it, so a saved
            // printer that has since been removed leaves the default selected.
            const int current = tsPrint->cbPrint->findText(QPrinterInfo::defaultPrinterName(), Qt::MatchExactly);
            if (current >= 0)
                tsPrint->cbPrint->setCurrentIndex(current);
            const int chosen = tsPrint->cbPrint->findText(
                ini.ReadString(kSticker, QStringLiteral("Printer"), QString()), Qt::MatchExactly);
            if (chosen >= 0)
                tsPrint->cbPrint->setCurrentIndex(chosen);
        }
    } catch (...) {
    }

    // Anything but "0" counts as on, so a missing key ticks the box; cbNom and cbView follow the
    // same rule.
    tsPrint->cbCZ->setChecked(ini.ReadString(kSticker, QStringLiteral("PrintCZ"), QStringLiteral("1"))
                              != QLatin1String("0"));
    tsPrint->cbNom->setChecked(ini.ReadString(kSticker, QStringLiteral("PrintNom"), QStringLiteral("1"))
                               != QLatin1String("0"));

    tsPrint->cbProduction->setEditText(ReadSetting(ini, keys::Manufacture(ProductGroup)));
    tsPrint->cbGender->setEditText(ReadSetting(ini, keys::Purpose(ProductGroup)));
    // The group code is part of the key: for "lp" the value is named "Ds3lp".
    tsPrint->edDS3->setText(ini.ReadString(kSticker, QStringLiteral("Ds3") + ProductGroup, QString()));
    tsPrint->edDS4->setText(ini.ReadString(kSticker, QStringLiteral("Ds4") + ProductGroup, QString()));

    const QString tip = ini.ReadString(kSticker, QStringLiteral("TipLabel"), QStringLiteral("0"));
    // Takes exactly one digit from 0 to 8, so a blank or "10" leaves the size as it is.
    // SelectIndex then checks the digit against the list's real length.
    if (tip.size() == 1 && tip[0] >= QLatin1Char('0') && tip[0] <= QLatin1Char('8')) {
        SelectIndex(tsPrint->cbRazm, tip.toInt(), -1);
        if (tip == QLatin1String("5") || tip == QLatin1String("6"))
            tsPrint->pEAN13->show();
    }

    tsPrint->cbView->setChecked(ini.ReadString(kSticker, QStringLiteral("Preview"), QStringLiteral("1"))
                                != QLatin1String("0"));
    // setChecked emits toggled but not clicked, so the click handler is called by hand.
    tsPrint->cbViewClick();
    LabelTemplateFile = ini.ReadString(kSticker, QStringLiteral("PathMaket"), QString());

    // The tick itself isn't read from the settings: text in either field turns it on.
    if (!tsPrint->cbProduction->currentText().isEmpty() || !tsPrint->cbGender->currentText().isEmpty()) {
        tsPrint->cbOstatki->setChecked(true);
        tsPrint->cbOstatkiClick();
    } else {
        tsPrint->cbOstatki->setChecked(false);
    }
    // The preview starts with a symbol of the program's page address.
    Labels().DrawDataMatrix(labels::SymbolBytes(ProgramPageUrl()));

    Log(QStringLiteral("Главная форма показана"));
}

// Runs on later activations too, not just the first, so each step must bear repeating:
// cbProduction and cbGender, for example, go back to their saved texts here.
void TMarkirovka::FormActivate()
{
    SearchStartRow = 0;
    const QString inn = INN_CZ->text().trimmed();
    {
        TIniFile ini(SettingsFileName());
        // With a saved report for this INN the list shrinks to that one entry; otherwise it is
        // left alone.
        if (!inn.isEmpty() && ini.ValueExists(inn, QStringLiteral("LastReport"))) {
            tsUtilisation->cbRep->clear();
            tsUtilisation->cbRep->addItem(ini.ReadString(inn, QStringLiteral("LastReport"), QString()));
            tsUtilisation->cbRep->setCurrentIndex(0);
        }
        tsPrint->cbProduction->setEditText(ReadSetting(ini, keys::Manufacture(ProductGroup)));
        tsPrint->cbGender->setEditText(ReadSetting(ini, keys::Purpose(ProductGroup)));
        // An empty field is skipped and keeps the mark it got in FormCreate.
        if (!tsShipment->INN_Resiv->text().isEmpty())
            PaintRequired(tsShipment->INN_Resiv, !CheckINN(tsShipment->INN_Resiv->text()));
        EnableButton();
    }
    // The user's label templates replace the built-in layouts in the list.
    labels::ListLabelTemplates(*tsPrint);
    tsIntroduse->cbVvodVidChange();

    ActivateToken();

    tsPrint->cbOstatkiClick();
    tsReceipt->cbOKSMChange();
    places->ChangeYUL_FL();

    // The phone-scanner socket, when it listens, also sends the focus to the table.
    if (!INN_CZ->text().isEmpty())
        sgKodZ->setFocus();
    else
        INN_CZ->setFocus();

    Log(QStringLiteral("Главная форма активирована"));
}

// A failed write is swallowed, so it can't stop the window from closing.
void TMarkirovka::FormClose()
{
    try {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::LastGrupp, cbGrupp->currentText());
    } catch (...) {
    }
}

// Called from the destructor's body, while the window's child objects still exist; the flag makes
// a second call do nothing.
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
        // During FormCreate the window isn't visible yet, so loading a saved INN moves no focus.
        // Later, text that fails the check keeps the focus in this field.
        if (INN_CZ->isEnabled() && INN_CZ->isVisible())
            INN_CZ->setFocus();
    }
}

bool TMarkirovka::CheckINN(const QString &inn) const
{
    // The "::" is needed: without it the method would call itself endlessly.
    return ::CheckINN(inn);
}

QString TMarkirovka::Thumbprint() const
{
    return ChosenThumbprint();
}

// Gives the text as typed; ParticipantInn is the trimmed form.
QString TMarkirovka::Inn() const
{
    return INN_CZ->text();
}

QString TMarkirovka::ParticipantName() const
{
    return edPolz->text();
}
