/*
 * Sets up the application object and the program's windows. KorvanaApplication names the program,
 * loads Qt's Russian texts, installs the dialog and busy hooks, and from then on turns an
 * exception that escapes an event handler into a log entry and a message. CreateWindows builds the
 * main window first, then passes it or parts of it to most of the windows that follow. The windows
 * are reached through global pointers, which DestroyWindows sets back to null as it frees them.
 * Both functions need a live application object, since widgets can't exist without one.
 */
#include "app/program_body.h"

#include "app/admin_form.h"
#include "app/markirovka.h"
#include "app/mod_form.h"
#include "app/windows.h"
#include "catalogue/card_groups.h"
#include "catalogue/gtin_card_form.h"
#include "catalogue/package_level_form.h"
#include "codes/diapazon_form.h"
#include "codes/drop_form.h"
#include "connection/dover_form.h"
#include "connection/national_system.h"
#include "connection/schet_form.h"
#include "connection/tokan_form.h"
#include "core/program_log.h"
#include "edo/edit_table_edo_form.h"
#include "edo/edo_out_form.h"
#include "edo/edo_viewer.h"
#include "edo/message_form.h"
#include "edo/sign_form.h"
#include "info/crpt_form.h"
#include "info/doc_info_form.h"
#include "info/info_km.h"
#include "labels/ean_form.h"
#include "labels/fast_pdf_form.h"
#include "orders/option_suz_form.h"
#include "platform/busy_hook.h"
#include "platform/dialogs.h"
#include "platform/gui/qt_dialogs.h"
#include "platform/ini_file.h"
#include "scanners/android_form.h"
#include "scanners/code_scanners.h"
#include "scanners/convert_form.h"
#include "scanners/scan_form.h"
#include "widgets/busy.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <exception>
#include <memory>
#include <vector>

// Each pointer is null until CreateWindows reaches its line. Code run by the constructor or first
// showing of an earlier window therefore still finds the later ones null.
TMarkirovka *Markirovka = nullptr;
TTokanCRPTForm *TokanCRPTForm = nullptr;
TInfoKM *InfoKM = nullptr;
TAdminForm *AdminForm = nullptr;
TfrmSchet *frmSchet = nullptr;
TEANForm *EANForm = nullptr;
TOptionSUZform *OptionSUZform = nullptr;
TDoverForm *DoverForm = nullptr;
TFastPdfForm *FastPdfForm = nullptr;
TModFrm *ModFrm = nullptr;
TfrmDrop *frmDrop = nullptr;
TDiapazon_frm *Diapazon_frm = nullptr;
TfrmSkan *frmSkan = nullptr;
TConvertForm *ConvertForm = nullptr;
TAndroidFRM *AndroidFRM = nullptr;
TEDO_OutForm *EDO_OutForm = nullptr;
TditTableEDOfrm *ditTableEDOfrm = nullptr;
TfrmDoc_info *frmDoc_info = nullptr;
Tfrm_EDO *frm_EDO = nullptr;
TMessageForm *MessageForm = nullptr;
TSignForm *SignForm = nullptr;
TCrpt_Form *Crpt_Form = nullptr;

namespace {
// The hourglasses of windowless work, innermost last.
std::vector<std::unique_ptr<HourglassScope>> g_busy;

const QString kActionFailed = QStringLiteral("Внутренняя ошибка программы: действие не выполнено.");
} // namespace

// QApplication keeps the reference to argc and the argv pointer, so both must outlive this object.
KorvanaApplication::KorvanaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Qt builds its standard per-user paths from these names, so changing one moves whatever is
    // stored under such a path.
    setApplicationName(QStringLiteral("Korvana"));
    setApplicationDisplayName(QStringLiteral("Korvana"));
    setOrganizationName(QStringLiteral("Korvana"));
    // Qt's own dialog texts (the buttons of a question, the file dialog) in the program's
    // Russian; without the translation file they stay English.
    auto *qtTexts = new QTranslator(this);
    // installTranslator doesn't take ownership: the translator stays alive as a child of the
    // application. If load fails, it is deleted at once.
    if (qtTexts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    else
        delete qtTexts;
    UseQtDialogs();
    // Windowless work (the document sender) shows the windows' hourglass.
    SetBusyHooks([] { g_busy.push_back(std::make_unique<HourglassScope>()); }, [] { g_busy.pop_back(); });
}

// Qt's event loop isn't made for exceptions passing through it, so they have to stop here. A
// handler that sends another event enters this method again. What that inner event throws is
// caught at the inner level, and the outer handler simply goes on. The catches run from narrow to
// broad, because the first match wins and std::bad_alloc is itself a std::exception.
bool KorvanaApplication::notify(QObject *receiver, QEvent *event)
{
    // What the user reads is the program's own words; the library's or the system's
    // text, often English, goes to the program log only.
    try {
        return QApplication::notify(receiver, event);
    } catch (const EUserError &e) {
        // In each branch the log is written before the message, so the record doesn't depend on
        // the box being shown or closed.
        Log(QString::fromUtf8(e.what()));
        ShowMessage(e.UserMessage());
    } catch (const std::bad_alloc &) {
        Log(QStringLiteral("Недостаточно памяти"));
        ShowMessage(QStringLiteral("Недостаточно памяти для выполнения действия. Действие не выполнено."));
    } catch (const std::exception &e) {
        Log(QStringLiteral("Ошибка: ") + QString::fromUtf8(e.what()));
        ShowMessage(kActionFailed);
    } catch (...) {
        Log(QStringLiteral("Неизвестная ошибка"));
        ShowMessage(kActionFailed);
    }
    // Reached only after an exception: whoever sent the event learns that it wasn't handled.
    return false;
}

// The order follows what the constructors take. Codes(), Labels() and scanners come from the main
// window, and ditTableEDOfrm takes EDO_OutForm, so neither can be made later than its users.
void CreateWindows()
{
    // The windows are made before the event loop runs, so no handler would
    // show an exception of theirs: a write refused now (a read-only program
    // folder, a full disk) is collected, the start goes on, and the message
    // shows once the windows stand.
    QStringList refused;
    ForgetSettingsNotices();
    {
        // Collects for this block only. The messages are shown after it ends, when collecting is
        // over.
        IniWriteFailures failures;
        // The main window runs its creation, first showing and first activation
        // before any other window exists.
        Markirovka = new TMarkirovka();
        Markirovka->ShowAsMainForm();
        Diapazon_frm = new TDiapazon_frm(Markirovka->Codes(), Markirovka);
        frmSkan = new TfrmSkan(*Markirovka->scanners, Markirovka);
        frmDrop = new TfrmDrop(Markirovka->Codes(), Markirovka);
        // Hands over widgets of the main window and three callbacks. The callbacks go through the
        // global Markirovka instead of a captured pointer, so they may run only while it is set.
        ShellLinks shell;
        shell.context = Markirovka;
        shell.group = Markirovka->cbGrupp;
        shell.inn = Markirovka->INN_CZ;
        shell.participant = Markirovka->edPolz;
        shell.waitCountdown = Markirovka->mSleep;
        shell.trayIcon = Markirovka->CoolTrayIcon1;
        shell.nameOfInn = [](const QString &inn) { return Markirovka->SearchNameFromINN(inn); };
        shell.groupChosen = [] { Markirovka->cbGruppSelect(); };
        shell.tokenHeld = [] { Markirovka->GoodToken(); };
        CreateNationalSystemWindow(shell);
        TokanCRPTForm = new TTokanCRPTForm();
        InfoKM = new TInfoKM(*Markirovka, Markirovka);
        AdminForm = new TAdminForm(Markirovka);
        frmSchet = new TfrmSchet(Markirovka);
        EANForm = new TEANForm(Markirovka->Labels(), Markirovka);
        AndroidFRM = new TAndroidFRM(Markirovka);
        OptionSUZform = NewOrderOptionsWindow(Markirovka);
        Markirovka->SetOrderStation(OrderStation());
        DoverForm = new TDoverForm();
        FastPdfForm = new TFastPdfForm(Markirovka->Labels(), Markirovka);
        ModFrm = new TModFrm(Markirovka);
        ConvertForm = new TConvertForm(Markirovka->Codes(), Markirovka);
        // Nothing here keeps a pointer to the card windows; nk::DestroyCardForms in DestroyWindows
        // is the counterpart of this call.
        nk::MakeCardForms(*Markirovka);
        // Gtin_Frm and UpakForm aren't defined above with the others, but they are set here and
        // freed in DestroyWindows all the same.
        Gtin_Frm = new TGtin_Frm(*Markirovka, Markirovka);
        UpakForm = new TUpakForm(Markirovka);
        EDO_OutForm = new TEDO_OutForm(*Markirovka, Markirovka);
        ditTableEDOfrm = new TditTableEDOfrm(EDO_OutForm);
        MessageForm = new TMessageForm(Markirovka);
        SignForm = new TSignForm(*Markirovka, Markirovka);
        frmDoc_info = new TfrmDoc_info(*Markirovka, Markirovka);
        frm_EDO = new Tfrm_EDO(*Markirovka, Markirovka);
        Crpt_Form = new TCrpt_Form(*Markirovka, Markirovka);
        // Copied out as the last step, since failures is gone after the closing brace.
        refused = failures.Messages();
    }
    // One box per message, in list order; an empty list leaves the start silent.
    for (const QString &message : refused)
        ShowMessage(message);
}

// Deleting a widget takes it out of its Qt parent's list of children, so the later delete of the
// main window can't free it twice. Each pointer is cleared right after its delete, so code run by
// a later destructor can test it.
void DestroyWindows()
{
    delete UpakForm;
    UpakForm = nullptr;
    delete Gtin_Frm;
    Gtin_Frm = nullptr;
    nk::DestroyCardForms();
    delete Crpt_Form;
    Crpt_Form = nullptr;
    delete frm_EDO;
    frm_EDO = nullptr;
    delete frmDoc_info;
    frmDoc_info = nullptr;
    // Goes before EDO_OutForm, which its constructor was given.
    delete ditTableEDOfrm;
    ditTableEDOfrm = nullptr;
    delete SignForm;
    SignForm = nullptr;
    delete MessageForm;
    MessageForm = nullptr;
    delete EDO_OutForm;
    EDO_OutForm = nullptr;
    delete ConvertForm;
    ConvertForm = nullptr;
    delete ModFrm;
    ModFrm = nullptr;
    delete FastPdfForm;
    FastPdfForm = nullptr;
    delete DoverForm;
    DoverForm = nullptr;
    delete OptionSUZform;
    OptionSUZform = nullptr;
    delete AndroidFRM;
    AndroidFRM = nullptr;
    delete EANForm;
    EANForm = nullptr;
    delete frmSchet;
    frmSchet = nullptr;
    delete AdminForm;
    AdminForm = nullptr;
    delete InfoKM;
    InfoKM = nullptr;
    delete TokanCRPTForm;
    TokanCRPTForm = nullptr;
    // This window was given the ShellLinks with their callbacks into Markirovka, so it goes while
    // the main window still stands.
    DestroyNationalSystemWindow();
    delete frmDrop;
    frmDrop = nullptr;
    delete frmSkan;
    frmSkan = nullptr;
    delete Diapazon_frm;
    Diapazon_frm = nullptr;
    // Last, because the windows above were given references to it or to its parts.
    delete Markirovka;
    Markirovka = nullptr;
}
