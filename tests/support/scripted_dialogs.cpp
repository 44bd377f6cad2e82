#include "support/scripted_dialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    SetDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogs(nullptr);
}

void ScriptedDialogs::QueueAnswer(int modalResult) { m_answers << modalResult; }
void ScriptedDialogs::QueueFile(const QString &path) { m_files << path; }
void ScriptedDialogs::QueueText(const QString &text) { m_texts << text; }

QStringList ScriptedDialogs::Texts() const
{
    QStringList out;
    for (const Shown &s : m_log)
        out << s.text;
    return out;
}

int ScriptedDialogs::NextAnswer()
{
    return m_answers.isEmpty() ? int(mrOk) : m_answers.takeFirst();
}

QString ScriptedDialogs::NextFile()
{
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

void ScriptedDialogs::ShowMessage(const QString &text)
{
    m_log << Shown{QStringLiteral("message"), text, QString()};
}

int ScriptedDialogs::MessageBox(const QString &text, const QString &caption, unsigned)
{
    m_log << Shown{QStringLiteral("box"), text, caption};
    return NextAnswer();
}

int ScriptedDialogs::AskDialog(const QString &text, MsgDlgType, MsgDlgButtons)
{
    m_log << Shown{QStringLiteral("ask"), text, QString()};
    return NextAnswer();
}

QString ScriptedDialogs::OpenFile(const QString &title, const QString &, const QString &)
{
    m_log << Shown{QStringLiteral("open"), title, QString()};
    return NextFile();
}

QStringList ScriptedDialogs::OpenFiles(const QString &title, const QString &, const QString &)
{
    m_log << Shown{QStringLiteral("open-many"), title, QString()};
    QStringList out;
    while (!m_files.isEmpty())
        out << m_files.takeFirst();
    return out;
}

QString ScriptedDialogs::SaveFile(const QString &title, const QString &, const QString &, const QString &)
{
    m_log << Shown{QStringLiteral("save"), title, QString()};
    return NextFile();
}

QString ScriptedDialogs::ChooseFolder(const QString &title, const QString &)
{
    m_log << Shown{QStringLiteral("folder"), title, QString()};
    return NextFile();
}

bool ScriptedDialogs::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    m_log << Shown{QStringLiteral("input"), prompt, caption};
    if (m_texts.isEmpty())
        return false;
    value = m_texts.takeFirst();
    return true;
}

bool ScriptedDialogs::AskSecret(const QString &caption, const QString &prompt, QString &secret)
{
    m_log << Shown{QStringLiteral("secret"), prompt, caption};
    if (m_texts.isEmpty())
        return false;
    secret = m_texts.takeFirst();
    return true;
}
