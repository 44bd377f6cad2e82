#pragma once
#include "platform/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

// Dialogs that record what the program shows and answer from a script.
// Installed for its lifetime.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown {
        QString kind; // "message", "box", "ask", "open", "open-many", "save", "folder", "input", "secret"
        QString text;
        QString caption;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers given in order to questions (AskDialog, MessageBox); mrOk when none is left.
    void QueueAnswer(int modalResult);
    // Paths given in order to file and folder dialogs; empty (cancel) when none is left.
    void QueueFile(const QString &path);
    // Texts given in order to InputQuery and AskSecret; cancel when none is left.
    void QueueText(const QString &text);

    const QList<Shown> &Log() const { return m_log; }
    QStringList Texts() const;
    void Clear() { m_log.clear(); }

    void ShowMessage(const QString &text) override;
    int MessageBox(const QString &text, const QString &caption, unsigned flags) override;
    int AskDialog(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override;
    QString OpenFile(const QString &title, const QString &dir, const QString &filter) override;
    QStringList OpenFiles(const QString &title, const QString &dir, const QString &filter) override;
    QString SaveFile(const QString &title, const QString &dir, const QString &filter, const QString &fileName) override;
    QString ChooseFolder(const QString &title, const QString &dir) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool AskSecret(const QString &caption, const QString &prompt, QString &secret) override;

private:
    int NextAnswer();
    QString NextFile();
    QList<Shown> m_log;
    QList<int> m_answers;
    QStringList m_files;
    QStringList m_texts;
};
