#pragma once
#include "orders/core/suz_calls.h"

#include <QString>

class PageContext;
class QLabel;
class QSystemTrayIcon;
class QTabWidget;
class ResultGrid;
class TrueApiPage;

// What the national-system window gives its pages: the connection to the order
// station, the signature of a request, the window's message line, its page list and
// the shared result grid. The window outlives its pages, so a page keeps the reference.
class SuzContext
{
public:
    // The connection fields as the order-station calls take them.
    virtual suz::Connection Connection() const = 0;
    // Fills what is missing of the connection, pings, renews the client token once;
    // the outcome is read from the order page's edToken and btnStatus and lbErr.
    virtual void CheckConnection() = 0;
    // The order station's client token as the order page holds it (edToken).
    virtual QString ClientToken() const = 0;
    // The X-Signature of a request body; empty without a certificate.
    virtual QString XSignature(const QString &text) = 0;
    // The participant's balance read again into the order page.
    virtual void RefreshBalance() = 0;
    // True when the balance shown was read for that INN and product group.
    virtual bool BalanceReadFor(const QString &inn, const QString &group) const = 0;
    // The saved GTIN list shown in the shared grid, resp. asked of the national system.
    virtual void ShowGtinList() = 0;
    virtual void FetchGtinList() = 0;
    // The shared grid's selected row followed by the pages' buttons and menus.
    virtual void GridRowChosen() = 0;
    virtual QLabel *MessageLine() = 0;
    virtual QTabWidget *Pages() = 0;
    virtual TrueApiPage *TrueApi() = 0;
    virtual ResultGrid &Results() = 0;
    // The main window's caption of the product group.
    virtual QString GroupCaption() const = 0;
    virtual QSystemTrayIcon *TrayIcon() = 0;
    // The main window, for the work that ends in its code table.
    virtual PageContext &Shell() = 0;
    // The main window's pages follow the held token again (codes came into its table).
    virtual void ShellTokenShown() = 0;
    // The window is done with and closes.
    virtual void CloseWindow() = 0;

protected:
    ~SuzContext() = default;
};
