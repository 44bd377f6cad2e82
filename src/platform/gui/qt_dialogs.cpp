/*
 * Shows the program's dialogs as modal Qt windows. UseQtDialogs makes the one QtDialogs object the
 * default, and until it has run CurrentDialogs falls back to answers without a window. Boxes with
 * standard buttons go through RunBox, which turns Qt's button into an mr* result; file dialogs go
 * through Run, which builds the filters, picks the start folder and reports the filter chosen. The
 * dialogs share the owner window given to SetDialogOwner, and the file and folder dialogs also
 * share the last folder chosen.
 */
#include "platform/gui/qt_dialogs.h"

#include "platform/dialogs.h"
#include "platform/program_dir.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

QMessageBox::StandardButtons ToQtButtons(MsgDlgButtons b)
{
    // Starts as the empty set; if no bit matches, QMessageBox shows an OK button of its own.
    QMessageBox::StandardButtons r;
    if (b & mbYes)
        r |= QMessageBox::Yes;
    if (b & mbNo)
        r |= QMessageBox::No;
    if (b & mbOK)
        r |= QMessageBox::Ok;
    if (b & mbCancel)
        r |= QMessageBox::Cancel;
    if (b & mbAbort)
        r |= QMessageBox::Abort;
    if (b & mbRetry)
        r |= QMessageBox::Retry;
    if (b & mbIgnore)
        r |= QMessageBox::Ignore;
    return r;
}

int FromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    // An unknown button counts as a cancel, so it can't pass for consent.
    default: return mrCancel;
    }
}

// Not owned. The pointer turns null when the window is destroyed, so later dialogs open without a
// parent instead of with a dangling one.
QPointer<QWidget> g_owner;

int RunBox(QMessageBox::Icon icon, const QString &caption, const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, g_owner.data());
    // exec() runs a nested event loop until the box is closed, so timers and other events can run
    // in the middle of the caller's code.
    return FromQtButton(box.exec());
}

class QtDialogs final : public Dialogs
{
public:
    void ShowMessage(const QString &text) override
    {
        RunBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    }

    int MessageBox(const QString &text, const QString &caption, unsigned flags) override
    {
        QMessageBox::StandardButtons buttons;
        // The same button sets as in BoxButtons of the windowless dialogs; a new flag has to be
        // added to both.
        switch (flags & 0xF) {
        case MB_OKCANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MB_ABORTRETRYIGNORE: buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
        case MB_YESNOCANCEL: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MB_YESNO: buttons = QMessageBox::Yes | QMessageBox::No; break;
        case MB_RETRYCANCEL: buttons = QMessageBox::Retry | QMessageBox::Cancel; break;
        default: buttons = QMessageBox::Ok; break;
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The icon values aren't single bits: MB_ICONWARNING (0x30) is MB_ICONERROR and
        // MB_ICONQUESTION together, so the nibble is compared whole. Testing bit by bit would take
        // a warning for an error.
        switch (flags & 0xF0) {
        case MB_ICONERROR: icon = QMessageBox::Critical; break;
        case MB_ICONQUESTION: icon = QMessageBox::Question; break;
        case MB_ICONWARNING: icon = QMessageBox::Warning; break;
        case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
        default: break;
        }
        return RunBox(icon, caption, text, buttons);
    }

    int AskDialog(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption;
        switch (type) {
        case MsgDlgType::Warning:
            icon = QMessageBox::Warning;
            caption = QStringLiteral("Предупреждение");
            break;
        case MsgDlgType::Error:
            icon = QMessageBox::Critical;
            caption = QStringLiteral("Ошибка");
            break;
        case MsgDlgType::Information:
            icon = QMessageBox::Information;
            caption = QStringLiteral("Информация");
            break;
        case MsgDlgType::Confirmation:
            icon = QMessageBox::Question;
            caption = QStringLiteral("Подтверждение");
            break;
        case MsgDlgType::Custom: caption = QApplication::applicationDisplayName(); break;
        }
        return RunBox(icon, caption, text, ToQtButtons(buttons));
    }

    QString OpenFile(const QString &title, const QString &dir, const QString &filter, int *filterIndex) override
    {
        // A cancelled Run gives an empty list, from which value(0) makes the empty string that
        // means cancelled; first() must not be called on such a list.
        return Run(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, title, dir, QString(), filter, filterIndex)
            .value(0);
    }

    QStringList OpenFiles(const QString &title, const QString &dir, const QString &filter, int *filterIndex) override
    {
        return Run(QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, title, dir, QString(), filter, filterIndex);
    }

    QString SaveFile(const QString &title, const QString &dir, const QString &filter, const QString &fileName,
                     int *filterIndex) override
    {
        // AnyFile accepts a name that doesn't exist yet, which ExistingFile would refuse.
        return Run(QFileDialog::AcceptSave, QFileDialog::AnyFile, title, dir, fileName, filter, filterIndex).value(0);
    }

    int ChooseButton(const QString &caption, const QString &text, const QStringList &buttons) override
    {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, g_owner.data());
        QList<QAbstractButton *> made;
        for (const QString &b : buttons)
            made << box.addButton(b, QMessageBox::ActionRole);
        // Without an escape button Qt ignores Escape and the close button.
        if (!made.isEmpty())
            box.setEscapeButton(made.last());
        box.exec();
        // The buttons were collected in the order of the captions, so the position is the caller's
        // index: with three captions Escape gives 2. A button that isn't in the list, or none at
        // all, gives -1.
        return int(made.indexOf(box.clickedButton()));
    }

    QString ChooseFolder(const QString &title, const QString &dir) override
    {
        const QString folder =
            QFileDialog::getExistingDirectory(g_owner.data(), title, FileDialogFolder(dir, m_lastFolder, ProgramDir()));
        // A cancelled choice comes back empty and must not wipe the remembered folder.
        if (!folder.isEmpty())
            m_lastFolder = folder;
        return folder;
    }

    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        bool ok = false;
        const QString v = QInputDialog::getText(g_owner.data(), caption, prompt, QLineEdit::Normal, value, &ok);
        // On cancel the caller's text stays as it was.
        if (ok)
            value = v;
        return ok;
    }

    bool AskSecret(const QString &caption, const QString &prompt, QString &secret) override
    {
        bool ok = false;
        // The field starts empty, unlike in InputQuery: what the caller's string already holds
        // isn't put into it.
        const QString v = QInputDialog::getText(g_owner.data(), caption, prompt, QLineEdit::Password, QString(), &ok);
        if (ok)
            secret = v;
        return ok;
    }

private:
    QStringList Run(QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode, const QString &title,
                    const QString &dir, const QString &fileName, const QString &filter, int *filterIndex)
    {
        QFileDialog dialog(g_owner.data(), title);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(fileMode);
        // Qt goes on asking before an existing file is chosen for saving.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setDirectory(FileDialogFolder(dir, m_lastFolder, ProgramDir()));
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        // Qt reads a filter's patterns from its last parenthesised list, split at blanks
        // only ("*.csv," would list nothing); so each filter ends in the patterns as Qt
        // reads them, hidden, and the user reads the caption as the program wrote it.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        QStringList filters;
        // "Коды (*.csv, *.txt)|*.csv;*.txt" becomes "Коды (*.csv, *.txt) (*.csv *.txt)", of which
        // Qt hides the last list.
        for (const FileDialogFilter &kind : FileDialogFilters(filter))
            filters << kind.caption + QStringLiteral(" (") + kind.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        dialog.setNameFilters(filters);
        // The index counts from 1, so 2 selects filters[1]; 0 or a number past the end leaves Qt's
        // own first choice.
        if (filterIndex && *filterIndex >= 1 && *filterIndex <= filters.size())
            dialog.selectNameFilter(filters[*filterIndex - 1]);
        // Leaving here on cancel keeps both the caller's filterIndex and the remembered folder
        // unchanged.
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // A filter not found gives -1 and so 0, which is no valid index; of two equal filters the
        // first one's number is reported.
        if (filterIndex)
            *filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty())
            m_lastFolder = QFileInfo(files.first()).absolutePath();
        return files;
    }

    // Where the next dialog without a folder of its own opens, for this run of the program.
    QString m_lastFolder;
};

// Lives as long as the program, so the pointer given to SetDefaultDialogs stays valid. It is built
// before QApplication exists and so must not create widgets in its constructor.
QtDialogs g_qtDialogs;

} // namespace

void UseQtDialogs()
{
    SetDefaultDialogs(&g_qtDialogs);
}

void SetDialogOwner(QWidget *owner)
{
    g_owner = owner;
}

QWidget *DialogOwner()
{
    // Also null once the owner window has been destroyed.
    return g_owner.data();
}
