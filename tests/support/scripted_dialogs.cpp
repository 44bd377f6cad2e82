/*
 * Replaces the program's dialogs with calls that return at once: each is logged, and one that
 * needs a reply takes it from the front of a queue the test filled beforehand. Dialogs with the
 * same sort of reply share a queue, so a test must queue replies in the order the dialogs will
 * appear, across kinds. An empty queue gives a default reply instead of waiting.
 */
#include "support/scripted_dialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    SetDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogs(nullptr);
}

void ScriptedDialogs::QueueAnswer(int modalResult)
{
    m_answers << modalResult;
}
void ScriptedDialogs::QueueFile(const QString &path)
{
    m_files << path;
}
void ScriptedDialogs::QueueText(const QString &text)
{
    m_texts << text;
}

QStringList ScriptedDialogs::Texts() const
{
    QStringList out;
    for (const Shown &s : m_log)
        out << s.text;
    return out;
}

// The kind must match exactly: "open" does not bring the entries of "open-many".
QStringList ScriptedDialogs::Texts(const QString &kind) const
{
    QStringList out;
    for (const Shown &s : m_log)
        if (s.kind == kind)
            out << s.text;
    return out;
}

int ScriptedDialogs::NextAnswer()
{
    return m_answers.isEmpty() ? int(mrOk) : m_answers.takeFirst();
}

QString ScriptedDialogs::NextFile()
{
    // A queued empty path cancels one dialog in mid-script: after "" and "a.txt" the first dialog
    // is cancelled and the second gets "a.txt".
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

void ScriptedDialogs::ShowMessage(const QString &text)
{
    m_log << Shown{.kind = QStringLiteral("message"), .text = text, .caption = QString()};
}

int ScriptedDialogs::MessageBox(const QString &text, const QString &caption, unsigned)
{
    m_log << Shown{.kind = QStringLiteral("box"), .text = text, .caption = caption};
    return NextAnswer();
}

int ScriptedDialogs::AskDialog(const QString &text, MsgDlgType, MsgDlgButtons)
{
    m_log << Shown{.kind = QStringLiteral("ask"), .text = text, .caption = QString()};
    return NextAnswer();
}

void ScriptedDialogs::QueueFilterIndex(int index)
{
    m_filterIndexes << index;
}

void ScriptedDialogs::LogFileDialog(const QString &kind, const QString &title, const QString &dir,
                                    const QString &filter, const QString &fileName, int *filterIndex)
{
    Shown shown{.kind = kind, .text = title, .caption = QString()};
    shown.dir = dir;
    shown.filter = filter;
    shown.fileName = fileName;
    // Read before the queued choice overwrites it: opened with 1 and with 3 queued, the log keeps
    // 1 and the caller gets 3.
    shown.filterIndex = filterIndex ? *filterIndex : 0;
    m_log << shown;
    // A dialog called without an index pointer takes nothing, so the queued index waits for the
    // next one that has it.
    if (filterIndex && !m_filterIndexes.isEmpty())
        *filterIndex = m_filterIndexes.takeFirst();
}

QString ScriptedDialogs::OpenFile(const QString &title, const QString &dir, const QString &filter, int *filterIndex)
{
    LogFileDialog(QStringLiteral("open"), title, dir, filter, QString(), filterIndex);
    return NextFile();
}

QStringList ScriptedDialogs::OpenFiles(const QString &title, const QString &dir, const QString &filter,
                                       int *filterIndex)
{
    LogFileDialog(QStringLiteral("open-many"), title, dir, filter, QString(), filterIndex);
    QStringList out;
    // One call empties the queue, so a path meant for a later dialog must be queued after this one
    // has run.
    while (!m_files.isEmpty())
        out << m_files.takeFirst();
    return out;
}

QString ScriptedDialogs::SaveFile(const QString &title, const QString &dir, const QString &filter,
                                  const QString &fileName, int *filterIndex)
{
    LogFileDialog(QStringLiteral("save"), title, dir, filter, fileName, filterIndex);
    return NextFile();
}

int ScriptedDialogs::ChooseButton(const QString &caption, const QString &text, const QStringList &buttons)
{
    m_log << Shown{.kind = QStringLiteral("choose"), .text = text, .caption = caption};
    m_log.last().filter = buttons.join(QLatin1Char('|'));
    // Does not use NextAnswer(), whose default mrOk would be taken for a button index here.
    return m_answers.isEmpty() ? -1 : m_answers.takeFirst();
}

QString ScriptedDialogs::ChooseFolder(const QString &title, const QString &)
{
    m_log << Shown{.kind = QStringLiteral("folder"), .text = title, .caption = QString()};
    return NextFile();
}

bool ScriptedDialogs::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    m_log << Shown{.kind = QStringLiteral("input"), .text = prompt, .caption = caption};
    // The request is already logged when it is cancelled, and the caller's value stays as it was.
    // A queued empty text is not a cancel: it is handed over and gives true.
    if (m_texts.isEmpty())
        return false;
    value = m_texts.takeFirst();
    return true;
}

bool ScriptedDialogs::AskSecret(const QString &caption, const QString &prompt, QString &secret)
{
    // Only the prompt and caption are logged; the secret handed back never enters the log.
    m_log << Shown{.kind = QStringLiteral("secret"), .text = prompt, .caption = caption};
    if (m_texts.isEmpty())
        return false;
    secret = m_texts.takeFirst();
    return true;
}
