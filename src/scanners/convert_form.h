#pragma once
#include <QDialog>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class CodeTable;
class QProgressBar;
class QPushButton;
class TConvertForm;

// The worker of one conversion: each EPS file of the window's list is given a fixed
// bounding box, turned into a PDF by GhostScript, moved beside its source and read for
// codes. It touches the window only through calls run on the window thread.
class TCnvThread : public QThread
{
    Q_OBJECT
public:
    TCnvThread(TConvertForm *form, QStringList files, QString ghostScript, int dpi);

    int ConvertedCount() const { return m_converted; }
    int FileCount() const { return int(m_files.size()); }
    // The codes read, in reading order; taken once the thread has ended.
    QStringList TakeCodes() { return std::move(m_codes); }

protected:
    void run() override;

private:
    // Runs `call` on the window thread and waits for it.
    void Sync(const std::function<void()> &call);
    void ShowError(const QString &text);
    void ConvertFile(int number, const QString &source, const QString &workFolder);

    TConvertForm *m_form;
    QStringList m_files;
    QString m_ghostScript;
    int m_dpi;
    int m_converted = 0;
    QStringList m_codes;
};

// "Конвертация ...": the modeless progress window of the EPS-to-PDF conversion. Created at
// start and kept; shown by the main menu item "Преобразовать eps в pdf и csv".
class TConvertForm : public QDialog
{
    Q_OBJECT
public:
    TConvertForm(CodeTable &codes, QWidget *parent = nullptr);
    ~TConvertForm() override;

    // Shows the window and starts converting `files`; refused while a conversion runs.
    void Start(const QStringList &files, const QString &ghostScript);
    bool Running() const { return m_running; }
    bool CancelRequested() const { return m_cancel; }
    const std::atomic<bool> &CancelFlag() const { return m_cancel; }

    void ResetProgress();
    void Button1Click(); // "Отменить"
    void Button2Click(); // "Фоновый режим"
    // The codes read go into the main code table.
    void FormClose();

    QLabel *labStatus = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QWidget *Panel1 = nullptr;
    QProgressBar *Gauge = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    QStringList FileList;       // the sources, full names, in the order chosen
    QStringList ConvertedCodes; // the codes read, handed over when the worker has ended

    // Step list: select one (-1: none), tick or clear one.
    void SelectStep(int step);
    void TickStep(int step, bool ticked);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ThreadEnded();
    void SetBusyCursor(bool busy);

    CodeTable &m_codes;
    TCnvThread *m_thread = nullptr;
    bool m_running = false;
    bool m_busyCursor = false;
    std::atomic<bool> m_cancel{false};
};

extern TConvertForm *ConvertForm;
