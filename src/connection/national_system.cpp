// The national-system window as other windows reach it, and the main window's links.
#include "connection/national_system.h"

#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/settings_keys.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "pages/page_context.h"
#include "platform/ini_file.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// This pointer owns the window: CreateNationalSystemWindow sets it and DestroyNationalSystemWindow
// deletes it. Null means there is no window, which is what the functions below test before they
// forward a call.
TSUZ_Form *SUZ_Form = nullptr;

namespace {
ShellLinks g_links;
} // namespace

const ShellLinks &MainWindowLinks()
{
    return g_links;
}

QString MainGroupCaption()
{
    return g_links.group ? g_links.group->currentText() : QString();
}

QString MainInn()
{
    return g_links.inn ? g_links.inn->text().trimmed() : QString();
}

QWidget *MainWindowWidget()
{
    return g_links.context ? g_links.context->Window() : nullptr;
}

void CreateNationalSystemWindow(const ShellLinks &shell)
{
    // Stored before the window is built, so anything its constructor reads through MainWindowLinks
    // already finds the new links.
    g_links = shell;
    SUZ_Form = new TSUZ_Form();
}

void DestroyNationalSystemWindow()
{
    // The window goes first, while the links still hold what the shell gave. Without a window this
    // deletes null, which does nothing.
    delete SUZ_Form;
    SUZ_Form = nullptr;
    g_links = ShellLinks();
}

bool HasNationalSystemWindow()
{
    return SUZ_Form != nullptr;
}

void ShowNationalSystemWindow()
{
    if (!SUZ_Form)
        return;
    SUZ_Form->show();
    SUZ_Form->raise();
    SUZ_Form->activateWindow();
}

void CloseNationalSystemWindow()
{
    if (SUZ_Form)
        SUZ_Form->close();
}

void ClearNationalSystemError()
{
    if (SUZ_Form && SUZ_Form->lbErr)
        SUZ_Form->lbErr->clear();
}

QRect NationalSystemWindowPlace()
{
    // pos() counts the window frame and size() doesn't, so the rectangle starts at the frame's
    // corner but has the size of the inner area.
    return SUZ_Form ? QRect(SUZ_Form->pos(), SUZ_Form->size()) : QRect();
}

void RequestGtinList()
{
    if (SUZ_Form)
        SUZ_Form->sbGetGtinClick();
}

void ShowTrueApiError(const QString &reply, int status)
{
    if (SUZ_Form)
        SUZ_Form->PrintErrorTrueApi(reply, status);
}

void ShowCodeInfoReport(const QString &reply, const QString &code, int mode)
{
    if (SUZ_Form)
        SUZ_Form->PrintInfoOneCisTrueApi(reply, code, mode);
}

void ShowCardReport(const QString &gtin, int mode)
{
    if (SUZ_Form)
        SUZ_Form->InfoOneTovarGS1(gtin, mode);
}

void ShowChosenCodeReport()
{
    if (SUZ_Form)
        SUZ_Form->btnInfoOneKMClick();
}

QString ChosenThumbprint()
{
    if (SUZ_Form)
        return ChosenThumbprintOf(*SUZ_Form);
    TPlatformIniFile ini(SettingsFileName());
    return ReadSetting(ini, keys::ThumbPrint);
}

QString CertificateHolderName()
{
    if (!SUZ_Form || !SUZ_Form->tsSUZ)
        return QString();
    return SUZ_Form->tsSUZ->edFIO->text();
}

OrderStationLink CheckedOrderStationLink()
{
    OrderStationLink link;
    if (!SUZ_Form)
        return link;
    link.window = true;
    // Only an empty token starts the check, which may show messages or open the window modally
    // before it returns. A token already in the field is handed out without a new ping.
    if (SUZ_Form->tsSUZ->edToken->text().isEmpty())
        SUZ_Form->btnProverkaClick();
    // Read after the check, because the check writes both fields. It reports no result of its own,
    // so a caller that gets window true and an empty token knows that no token was obtained.
    link.omsId = SUZ_Form->tsSUZ->edOMS_ID->text();
    link.token = SUZ_Form->tsSUZ->edToken->text();
    return link;
}

void HoldNationalSystemSearches()
{
    if (SUZ_Form)
        SUZ_Form->LockCisSearch();
}

void FreeNationalSystemSearches()
{
    if (SUZ_Form)
        SUZ_Form->UnlockCisSearch();
}

void ShowUpdateAnswer(const QString &text)
{
    if (SUZ_Form && SUZ_Form->TabSheet2->Memo1)
        SUZ_Form->TabSheet2->Memo1->setPlainText(text);
}

SuzContext *OrderStation()
{
    // The window is handed out through its SuzContext base. It stays owned here, so the pointer is
    // valid only until DestroyNationalSystemWindow.
    return SUZ_Form;
}

TOptionSUZform *NewOrderOptionsWindow(QWidget *parent)
{
    return new TOptionSUZform(SUZ_Form->TabSheet2, SUZ_Form->tsSUZ, parent);
}
