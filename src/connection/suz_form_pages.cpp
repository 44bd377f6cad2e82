// What the national-system window gives its pages (SuzContext).
#include "connection/suz_form.h"

#include "connection/shell_links.h"
#include "orders/order_station_page.h"

#include <QLineEdit>

void TSUZ_Form::CheckConnection()
{
    btnProverkaClick();
}

QString TSUZ_Form::ClientToken() const
{
    return tsSUZ->edToken->text();
}

// The signature is made over SignData, so the caller fills SignData first; text is handed on but
// not read.
QString TSUZ_Form::XSignature(const QString &text)
{
    return Create_X_Signature(text);
}

void TSUZ_Form::RefreshBalance()
{
    sbBalansClick();
}

// Both values must match exactly, so a balance read for the same participant in another group does
// not count.
bool TSUZ_Form::BalanceReadFor(const QString &inn, const QString &group) const
{
    return BalanceInn == inn && BalanceGroup == group;
}

void TSUZ_Form::ShowGtinList()
{
    sbViewGtinClick();
}

void TSUZ_Form::FetchGtinList()
{
    sbGetGtinClick();
}

void TSUZ_Form::GridRowChosen()
{
    sgZakazClick();
}

QLabel *TSUZ_Form::MessageLine()
{
    return lbErr;
}

QTabWidget *TSUZ_Form::Pages()
{
    return PageControl1;
}

TrueApiPage *TSUZ_Form::TrueApi()
{
    return TabSheet2;
}

// Dereferences m_results, which BuildUi makes, so a page may ask for it only after that point.
ResultGrid &TSUZ_Form::Results()
{
    return *m_results;
}

QString TSUZ_Form::GroupCaption() const
{
    return MainGroupCaption();
}

QSystemTrayIcon *TSUZ_Form::TrayIcon()
{
    return MainWindowLinks().trayIcon;
}

// The context pointer of the main window links has to be set before a page calls this.
PageContext &TSUZ_Form::Shell()
{
    return *MainWindowLinks().context;
}

// tokenHeld is optional, so it is tested before the call.
void TSUZ_Form::ShellTokenShown()
{
    if (MainWindowLinks().tokenHeld)
        MainWindowLinks().tokenHeld();
}

void TSUZ_Form::CloseWindow()
{
    close();
}
