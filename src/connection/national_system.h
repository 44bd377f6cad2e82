#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class SuzContext;
class TOptionSUZform;

class PageContext;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSystemTrayIcon;

// What other windows ask of the national-system window (ГИС МТ). Each does nothing
// (or gives an empty answer) while the window is not there.

// What the connection windows reach of the main window beyond its context: the
// participant panel, the group choice, the wait countdown of its status line and its tray icon.
struct ShellLinks {
    PageContext *context = nullptr;
    QComboBox *group = nullptr;                           // cbGrupp: the chosen group's caption
    QLineEdit *inn = nullptr;                             // INN_CZ, set by the sign-in
    QLineEdit *participant = nullptr;                     // edPolz
    QPlainTextEdit *waitCountdown = nullptr;              // mSleep: seconds left of a catalogue wait
    QSystemTrayIcon *trayIcon = nullptr;                  // the balloons of long runs
    std::function<QString(const QString &inn)> nameOfInn; // the company look-up
    std::function<void()> groupChosen;                    // the group selection run again
    std::function<void()> tokenHeld;                      // the controls of a held token (GoodToken)
};

// Made at start, after the main window; taken away at the end (the links with it).
void CreateNationalSystemWindow(const ShellLinks &shell);
void DestroyNationalSystemWindow();

// Whether the window is there (made and not yet taken away).
bool HasNationalSystemWindow();

// Shown beside the main window (not modal), brought to the front.
void ShowNationalSystemWindow();
void CloseNationalSystemWindow();
// Empties the window's error line (lbErr).
void ClearNationalSystemError();
// Its place (frame position) and size, for a window that opens over it.
QRect NationalSystemWindowPlace();

// The participant's GTIN list asked of the national system and saved (sbGetGtinClick).
void RequestGtinList();
// The error of a refused or unanswered True API request, in a message and on the window.
void ShowTrueApiError(const QString &reply, int status);
// The reports of the code-information window: one code's information reply (mode 0
// starts the report, 1 continues it), the catalogue card of a GTIN (mode 0 continues
// the report, another mode clears it and shows the window), the code of the main table's
// chosen row.
void ShowCodeInfoReport(const QString &reply, const QString &code, int mode);
void ShowCardReport(const QString &gtin, int mode);
void ShowChosenCodeReport();

// The certificate chosen on the window, else (also without the window) the one saved
// in the settings.
QString ChosenThumbprint();

// TSUZ_Form::CreateSign of bytes as they are: a detached signature by the chosen certificate
// (also without the window), base64 without line breaks; empty after the message when the
// certificate isn't found. A failed signing raises its error.
QString SignByChosenCertificate(const QByteArray &bytes);

// The full name of the certificate's holder as the window shows it (edFIO); empty without
// the window.
QString CertificateHolderName();

// The order station's connection: omsId and client token, checked once (btnProverkaClick)
// when the token is missing. window is false when there is no national-system window.
struct OrderStationLink {
    bool window = false;
    QString omsId;
    QString token;
};
OrderStationLink CheckedOrderStationLink();

// While a long list of the window runs: its searches and journals can't start again and
// the window refuses to close (LockCisSearch); freed again when the list ends.
void HoldNationalSystemSearches();
void FreeNationalSystemSearches();

// The update server's answer, shown in the window's text field.
void ShowUpdateAnswer(const QString &text);
// The order station as its pages and the utilisation page reach it; null before the window.
SuzContext *OrderStation();
// The order options window over the window's True API and order-station pages.
TOptionSUZform *NewOrderOptionsWindow(QWidget *parent);

// TSUZ_Form::GetTokenCRPT, callable before the window exists: renews
// CurrentToken and TokenExpiry with the certificate of [CRPT] ThumbPrint (the
// argument is not used) and shows what went wrong, through the dialogs and on
// the window's lbErr when the window is there. True when a new token was obtained; a
// renewal asked for while one runs does nothing and gives false. Errors of the
// request layer (an exchange log that can't be written) reach the caller.
bool GetTokenCRPT(const QString &thumbprint);
