#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Kinds and buttons of message dialogs, with the values the program's callers use.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MsgDlgButtons = unsigned;

// Results of dialogs; MessageBox answers use the same numbers (IDOK = mrOk ...).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

// MessageBox flags: buttons in the low nibble, icon in the next.
enum MessageBoxFlag : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

// Every message, question, file dialog and secret prompt of the program goes
// through this interface, so tests can script the answers.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const QString &text) = 0;
    virtual int MessageBox(const QString &text, const QString &caption, unsigned flags) = 0;
    virtual int AskDialog(const QString &text, MsgDlgType type, MsgDlgButtons buttons) = 0;
    // An empty result means the user cancelled. Filters are "Caption|*.a;*.b|Caption2|*.c";
    // filterIndex (1-based, may be null) selects the filter shown first and receives the one
    // the user chose.
    virtual QString OpenFile(const QString &title, const QString &dir, const QString &filter,
                             int *filterIndex = nullptr) = 0;
    virtual QStringList OpenFiles(const QString &title, const QString &dir, const QString &filter,
                                  int *filterIndex = nullptr) = 0;
    virtual QString SaveFile(const QString &title, const QString &dir, const QString &filter, const QString &fileName,
                             int *filterIndex = nullptr) = 0;
    // A question with buttons of its own captions, its way out (the cancel) last: Escape and
    // the window's close button press that one. The index of the button pressed, -1 when
    // the dialog was closed without one.
    virtual int ChooseButton(const QString &caption, const QString &text, const QStringList &buttons) = 0;
    virtual QString ChooseFolder(const QString &title, const QString &dir) = 0;
    // A line of text typed by the user; false when cancelled.
    virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // A PIN or password, never echoed; false when cancelled.
    virtual bool AskSecret(const QString &caption, const QString &prompt, QString &secret) = 0;
};

// The dialogs in use: those a test installed, else the default ones (the real
// Qt dialogs once the program has made them the default, platform/gui). With
// neither, texts go to the error output and every question is cancelled.
Dialogs &CurrentDialogs();
// Installs d (not owned); nullptr restores the default dialogs.
void SetDialogs(Dialogs *d);
// The dialogs installed with SetDialogs, nullptr when none are.
Dialogs *InstalledDialogs();
// The dialogs used while none are installed (not owned); nullptr: none.
void SetDefaultDialogs(Dialogs *d);

// Shorthands the windows call.
void ShowMessage(const QString &text);
// Asks with OK and Cancel; true when the user chose OK.
bool ConfirmedOk(const QString &question, MsgDlgType type);
int MessageBox(const QString &text, const QString &caption, unsigned flags);

// One file kind of a file dialog: the caption the user reads and the patterns its files
// are listed by.
struct FileDialogFilter {
    QString caption;
    QStringList patterns;
    bool operator==(const FileDialogFilter &) const = default;
};
// The file kinds of a program filter ("Caption|*.a;*.b|Caption2|*.c"), in order. A caption
// that already ends in its parenthesised patterns ("Коды (*.csv, *.txt)") is kept as it is;
// another gets its patterns appended ("Коды (*.csv *.txt)"). The patterns are those after
// the "|"; "*.*" stands for every file, also one without an extension.
QList<FileDialogFilter> FileDialogFilters(const QString &filter);
// The folder a file dialog opens in: the folder given, else the last one a file or folder
// was chosen in, else the program folder. A folder that no longer exists is passed over.
QString FileDialogFolder(const QString &given, const QString &last, const QString &programFolder);
