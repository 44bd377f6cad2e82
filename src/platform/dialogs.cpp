/*
 * Passes messages and questions to one replaceable Dialogs object and holds the helpers that file
 * dialogs share. The shorthands look the object up through CurrentDialogs at each call, so a
 * change by SetDialogs or SetDefaultDialogs counts from the next call on. The fallback object
 * returns at once with a declining answer, so code that asks goes on without a window.
 * FileDialogFilters and FileDialogFolder keep no state between calls.
 */
#include "platform/dialogs.h"

#include <QDir>
#include <QRegularExpression>
#include <QtGlobal>

namespace {

// What a program without windows answers: the button that does nothing, the
// cancel of every dialog.
int SafeAnswer(MsgDlgButtons buttons)
{
    // The order of the tests decides when a set has several of these buttons: Yes, No and Cancel
    // give mrCancel, Yes and No give mrNo, OK alone gives mrOk.
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbAbort)
        return mrAbort;
    return mrOk;
}

MsgDlgButtons BoxButtons(unsigned flags)
{
    // The mask drops the icon bits: 0x24 (MB_YESNO with MB_ICONQUESTION) leaves 4, so Yes and No,
    // which SafeAnswer turns into mrNo.
    switch (flags & 0xF) {
    case MB_OKCANCEL: return mbOK | mbCancel;
    case MB_ABORTRETRYIGNORE: return mbAbort | mbRetry | mbIgnore;
    case MB_YESNOCANCEL: return mbYes | mbNo | mbCancel;
    case MB_YESNO: return mbYes | mbNo;
    case MB_RETRYCANCEL: return mbRetry | mbCancel;
    default: return mbOK;
    }
}

// The dialogs of a program without windows: texts go to the error output.
class NoDialogs final : public Dialogs
{
public:
    void ShowMessage(const QString &text) override { qWarning("%s", qUtf8Printable(text)); }
    int MessageBox(const QString &text, const QString &caption, unsigned flags) override
    {
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
        return SafeAnswer(BoxButtons(flags));
    }
    int AskDialog(const QString &text, MsgDlgType, MsgDlgButtons buttons) override
    {
        qWarning("%s", qUtf8Printable(text));
        return SafeAnswer(buttons);
    }
    QString OpenFile(const QString &, const QString &, const QString &, int *) override { return QString(); }
    QStringList OpenFiles(const QString &, const QString &, const QString &, int *) override { return QStringList(); }
    QString SaveFile(const QString &, const QString &, const QString &, const QString &, int *) override
    {
        return QString();
    }
    int ChooseButton(const QString &caption, const QString &text, const QStringList &) override
    {
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
        return -1;
    }
    QString ChooseFolder(const QString &, const QString &) override { return QString(); }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    bool AskSecret(const QString &, const QString &, QString &) override { return false; }
};

NoDialogs g_noDialogs;
// Two pointers, so that taking an installed object away with SetDialogs(nullptr) brings the
// default back without setting it again.
Dialogs *g_default = nullptr;
Dialogs *g_dialogs = nullptr;

} // namespace

Dialogs &CurrentDialogs()
{
    if (g_dialogs)
        return *g_dialogs;
    return g_default ? *g_default : static_cast<Dialogs &>(g_noDialogs);
}

void SetDialogs(Dialogs *d)
{
    g_dialogs = d;
}

Dialogs *InstalledDialogs()
{
    return g_dialogs;
}

void SetDefaultDialogs(Dialogs *d)
{
    g_default = d;
}

bool ConfirmedOk(const QString &question, MsgDlgType type)
{
    return CurrentDialogs().AskDialog(question, type, mbOK | mbCancel) == mrOk;
}

void ShowMessage(const QString &text)
{
    CurrentDialogs().ShowMessage(text);
}

int MessageBox(const QString &text, const QString &caption, unsigned flags)
{
    return CurrentDialogs().MessageBox(text, caption, flags);
}

namespace {

// True when the caption ends in a parenthesised list of wildcard patterns, however the
// list is separated ("(*.csv, *.txt)", "(*.png;*.jpg)").
bool EndsInPatterns(const QString &caption)
{
    // Takes the last group, with only blanks allowed after it: "Коды (*.csv, *.txt)" captures
    // "*.csv, *.txt", while "Коды (новые) файл" doesn't match.
    static const QRegularExpression lastGroup(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    const QRegularExpressionMatch match = lastGroup.match(caption);
    if (!match.hasMatch())
        return false;
    const QStringList items = match.captured(1).split(separators, Qt::SkipEmptyParts);
    if (items.isEmpty())
        return false;
    // One word without a wildcard makes the group plain text, so "Файлы (все)" still gets its
    // patterns appended.
    for (const QString &item : items)
        if (!item.contains(QLatin1Char('*')) && !item.contains(QLatin1Char('?')))
            return false;
    return true;
}

} // namespace

QList<FileDialogFilter> FileDialogFilters(const QString &filter)
{
    QList<FileDialogFilter> out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Captions and patterns come in pairs; a last part without a partner is dropped, so "A|*.a|B"
    // gives one kind and an empty filter none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList written = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        FileDialogFilter kind;
        kind.caption = parts[i];
        if (!written.isEmpty() && !EndsInPatterns(kind.caption))
            kind.caption += QStringLiteral(" (") + written.join(QLatin1Char(' ')) + QLatin1Char(')');
        for (const QString &pattern : written) {
            // Qt lists by the pattern as written, where "*.*" misses names without a dot.
            const QString trimmed = pattern.trimmed();
            kind.patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        // An empty pattern part, as in "Все|", lists all files and leaves the caption as it is.
        if (kind.patterns.isEmpty())
            kind.patterns << QStringLiteral("*");
        out << kind;
    }
    return out;
}

QString FileDialogFolder(const QString &given, const QString &last, const QString &programFolder)
{
    // The empty path is sorted out first because QDir takes it for the current directory, which
    // would pass the exists() test.
    for (const QString &folder : {given, last})
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    return programFolder;
}
