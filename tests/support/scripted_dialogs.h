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
        // File dialogs: the folder and filter they opened with, the filter index shown first.
        QString dir{};
        QString filter{};
        int filterIndex = 0;
        QString fileName{};
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers given in order to questions (AskDialog, MessageBox); mrOk when none is left.
    void QueueAnswer(int modalResult);
    // Paths given in order to file and folder dialogs; empty (cancel) when none is left.
    void QueueFile(const QString &path);
    // Filter indexes (1-based) the next file dialogs report as chosen, in order; when none
    // is left a dialog leaves the index it was opened with.
    void QueueFilterIndex(int index);
    // Texts given in order to InputQuery and AskSecret; cancel when none is left.
    void QueueText(const QString &text);

    const QList<Shown> &Log() const { return m_log; }
    QStringList Texts() const;
    // The texts of one kind only ("message", "ask", ...).
    QStringList Texts(const QString &kind) const;
    void Clear() { m_log.clear(); }

    void ShowMessage(const QString &text) override;
    int MessageBox(const QString &text, const QString &caption, unsigned flags) override;
    int AskDialog(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override;
    QString OpenFile(const QString &title, const QString &dir, const QString &filter, int *filterIndex) override;
    QStringList OpenFiles(const QString &title, const QString &dir, const QString &filter, int *filterIndex) override;
    QString SaveFile(const QString &title, const QString &dir, const QString &filter, const QString &fileName,
                     int *filterIndex) override;
    // Logged as "choose" (the buttons joined by "|" in `filter`); answered from QueueAnswer()
    // as a button index, -1 (closed) when none is left.
    int ChooseButton(const QString &caption, const QString &text, const QStringList &buttons) override;
    QString ChooseFolder(const QString &title, const QString &dir) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool AskSecret(const QString &caption, const QString &prompt, QString &secret) override;

private:
    int NextAnswer();
    QString NextFile();
    void LogFileDialog(const QString &kind, const QString &title, const QString &dir, const QString &filter,
                       const QString &fileName, int *filterIndex);
    QList<Shown> m_log;
    QList<int> m_answers;
    QStringList m_files;
    QStringList m_texts;
    QList<int> m_filterIndexes;
};
