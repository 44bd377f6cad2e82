/*
 * Converts EPS files to PDF through GhostScript, reads the codes back out of each PDF and replaces
 * the code table's contents with them. The menu handler collects the files and checks for
 * GhostScript, Start launches one worker thread, and the worker takes the files one after another.
 * It changes the window only through Sync, which runs a call on the window's thread and waits for
 * it; the window stops the worker through a shared cancel flag. When the thread finishes,
 * ThreadEnded takes over the codes and FormClose puts them into the table, after a cancel too.
 */
#include "scanners/convert_form.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/new_file.h"
#include "scanners/code_scanners.h"
#include "scanners/core/pdf_codes.h"
#include "scanners/eps_convert.h"
#include "scanners/pdf_import.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString ConvertStatusText(int converted, int count)
{
    return QString::number(converted) + QStringLiteral(" файл(ов) cконвертировано из ") + QString::number(count);
}

int Percent(double value)
{
    // Rounds to the nearest whole: with 3 files the gauge stands at 33 when the second starts and
    // at 67 when it is done.
    return int(std::lround(value));
}

} // namespace

// ---- The worker ----

TCnvThread::TCnvThread(TConvertForm *form, QStringList files, QString ghostScript, int dpi)
    : m_form(form),
      m_files(std::move(files)),
      m_ghostScript(std::move(ghostScript)),
      m_dpi(dpi)
{
}

void TCnvThread::Sync(const std::function<void()> &call)
{
    // The worker sleeps until the call has run, so the lambdas may capture its locals by reference
    // and read m_converted without a lock. The window's thread must keep serving events meanwhile,
    // and calling this from that thread itself would deadlock.
    QMetaObject::invokeMethod(m_form, call, Qt::BlockingQueuedConnection);
}

void TCnvThread::ShowError(const QString &text)
{
    Sync([text] { CurrentDialogs().AskDialog(text, MsgDlgType::Error, mbOK); });
}

void TCnvThread::run()
{
    const std::atomic<bool> &cancel = m_form->CancelFlag();
    // The work files lie in a folder of their own, never beside the sources.
    QTemporaryDir work;
    if (!work.isValid()) {
        ShowError(EpsErrorMessage(kEpsOther, m_files.value(0), QString(),
                                  QStringLiteral("Не удалось создать временную папку: ") + work.errorString()));
        // An early return still raises finished, so ThreadEnded cleans up as after a full run.
        return;
    }
    const int count = FileCount();
    for (int number = 1; number <= count; ++number) {
        const QString source = m_files[number - 1];
        Sync([&] {
            m_form->ResetProgress();
            m_form->SelectStep(0);
            m_form->Edit1->setText(source);
            m_form->Gauge->setValue(Percent((number * 100.0 - 100) / count));
            m_form->labStatus->setText(ConvertStatusText(m_converted, count));
        });
        // A failed file does not end the run: its message is shown inside and the loop goes on
        // with the next one.
        ConvertFile(number, source, work.path());
        if (cancel)
            break;
        Sync([&] {
            m_form->TickStep(2, true);
            m_form->SelectStep(-1);
            m_form->Gauge->setValue(Percent(number * 100.0 / count));
            m_form->labStatus->setText(ConvertStatusText(m_converted, count));
        });
    }
}

// Each stage runs only when the one before it succeeded and no cancel has been seen; the flag is
// read again between stages because it can change at any moment. A finished PDF is moved to its
// final name first and its codes are read from there.
void TCnvThread::ConvertFile(int number, const QString &source, const QString &workFolder)
{
    const std::atomic<bool> &cancel = m_form->CancelFlag();
    const EpsNames names = EpsFileNames(source, workFolder, number);
    bool ok = false;
    if (!cancel) {
        QString cause;
        const int error = WriteFixedEps(source, names.tempEps, cancel, &cause);
        if (error != kEpsOk)
            ShowError(EpsErrorMessage(error, source, names.tempEps, cause));
        ok = error == kEpsOk;
    }
    if (ok && !cancel) {
        Sync([&] {
            m_form->TickStep(0, true);
            m_form->SelectStep(1);
        });
        QStringList args = BuildGhostScriptArgs();
        // "%%" is a plain "%" to GhostScript, should the temporary folder's path hold one.
        args << QStringLiteral("-sOutputFile=")
                    + QString(names.gsOutput).replace(QLatin1Char('%'), QStringLiteral("%%"))
             << QStringLiteral("-f") << names.tempEps;
        QString output;
        // The flag goes along so that a cancel can reach a GhostScript run in progress; the
        // messages below are held back once it is set.
        const int code = RunAndWait(m_ghostScript, args, &output, &cancel);
        if (code < 0 && !cancel)
            ShowError(QStringLiteral("Не удалось запустить GhostScript!") + QStringLiteral("\r\r") + output);
        // GhostScript that reports a failure made no PDF to trust.
        ok = code == 0;
        Sync([&] { m_form->TickStep(1, true); });
    }
    if (!ok && !cancel)
        ShowError(QStringLiteral("Произошла ошибка в GhostScript!") + QStringLiteral("\r\r")
                  + QStringLiteral("при конвертации файла:") + QStringLiteral("\r\r") + source);

    if (cancel) {
        // A cancel discards this file's PDF even when GhostScript had already finished it; files
        // done earlier keep theirs.
        QFile::remove(names.gsOutput);
    } else if (ok && QFile::exists(names.gsOutput)) {
        ++m_converted;
        // An older PDF of that name stays: the new one takes the first free "name(n).pdf".
        const QString target = FreeFileName(names.target);
        // QFile::rename refuses an existing target, hence the free name, and falls back to copying
        // when the temporary folder lies on another disk.
        if (QFile::rename(names.gsOutput, target)) {
            const PdfSymbols read = ReadPdfSymbols(target, m_dpi, nullptr);
            for (const QString &text : read.texts)
                m_codes << FromCp1251(ToCp1251(text));
            Sync([&] {
                m_form->TickStep(0, false);
                m_form->SelectStep(2);
                m_form->TickStep(2, true);
            });
        } else {
            ShowError(EpsErrorMessage(kEpsOther, source, names.tempEps,
                                      QStringLiteral("Не удалось переместить файл ") + names.gsOutput
                                          + QStringLiteral(" в ") + target));
        }
    }
    // The work folder goes with its QTemporaryDir at the end of run; removing each EPS here keeps
    // a long list from piling up.
    QFile::remove(names.tempEps);
}

// ---- The window ----

TConvertForm::TConvertForm(CodeTable &codes, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_codes(codes)
{
    setObjectName(QStringLiteral("ConvertForm"));
    setWindowTitle(QStringLiteral("Конвертация ..."));
    setModal(false);
    auto *layout = new QVBoxLayout(this);

    ui::Make(labStatus, "labStatus", QStringLiteral("0 file(s) converted out of 0"), this);
    layout->addWidget(labStatus);
    ui::Make(CheckListBox1, "CheckListBox1", this);
    CheckListBox1->setToolTip(QStringLiteral("Status of the current file"));
    for (const QString &step : {QStringLiteral("Создаем временный eps файл"), QStringLiteral("Конвертируем в pdf"),
                                QStringLiteral("Конвертируем в csv")}) {
        auto *item = new QListWidgetItem(step, CheckListBox1);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // Disabled, the list takes no clicks, while the code can still tick and select its steps.
    CheckListBox1->setEnabled(false);
    CheckListBox1->setMaximumHeight(80);
    layout->addWidget(CheckListBox1);
    ui::Make(Edit1, "Edit1", this);
    Edit1->setReadOnly(true);
    Edit1->setToolTip(QStringLiteral("Файл который конвертируется в настоящий момент"));
    layout->addWidget(Edit1);
    Panel1 = ui::Panel("Panel1", this);
    Panel1->setToolTip(QStringLiteral("Progress"));
    auto *gauge = ui::Line(Panel1);
    ui::Make(Gauge, "Gauge", Panel1);
    Gauge->setRange(0, 100);
    Gauge->setToolTip(QStringLiteral("Progress"));
    gauge->addWidget(Gauge);
    layout->addWidget(Panel1);
    auto *buttons = new QHBoxLayout;
    Button1 = ui::Button("Button1", QStringLiteral("Отменить"), this, QStringLiteral("Прекратить конвертацию"));
    Button2 = ui::Button("Button2", QStringLiteral("Фоновый режим"), this);
    Button1->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    resize(460, 240);

    connect(Button1, &QPushButton::clicked, this, &TConvertForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TConvertForm::Button2Click);
}

TConvertForm::~TConvertForm()
{
    // The worker must not outlive what it uses: stop it, answering its calls meanwhile.
    if (m_thread) {
        // From now on the thread's end no longer calls ThreadEnded; the worker is deleted here.
        disconnect(m_thread, nullptr, this, nullptr);
        m_cancel = true;
        // The worker may be blocked in Sync waiting for this very thread, so an endless wait would
        // hang both. Waiting 20 ms at a time and serving events in between lets such calls finish
        // until the worker sees the flag.
        while (!m_thread->wait(20))
            QCoreApplication::processEvents();
        delete m_thread;
    }
    SetBusyCursor(false);
}

void TConvertForm::Start(const QStringList &files, const QString &ghostScript)
{
    if (m_running) {
        // One conversion at a time: the running one goes on.
        show();
        raise();
        ShowMessage(QStringLiteral("Конвертация уже выполняется. Дождитесь ее окончания или нажмите \"Отменить\""));
        return;
    }
    FileList = files;
    ConvertedCodes.clear();
    ResetProgress();
    labStatus->setText(ConvertStatusText(0, int(files.size())));
    show();
    raise();

    int dpi = 0;
    {
        TIniFile ini(SettingsFileName());
        dpi = PdfDpiValue(ReadSetting(ini, keys::PdfDpi, QStringLiteral("200")));
    }
    SetBusyCursor(true);
    // Nothing clears the flag after a cancelled run, so without this the next worker would stop at
    // its first file.
    m_cancel = false;
    m_running = true;
    m_thread = new TCnvThread(this, FileList, ghostScript, dpi);
    // finished is emitted on the worker's thread; the queued connection brings ThreadEnded to the
    // window's thread.
    connect(m_thread, &QThread::finished, this, &TConvertForm::ThreadEnded, Qt::QueuedConnection);
    m_thread->start();
}

void TConvertForm::ResetProgress()
{
    Edit1->clear();
    SelectStep(-1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        TickStep(i, false);
    Gauge->setValue(0);
    repaint();
}

void TConvertForm::SelectStep(int step)
{
    CheckListBox1->setCurrentRow(step);
    if (step < 0)
        CheckListBox1->clearSelection();
}

void TConvertForm::TickStep(int step, bool ticked)
{
    // item() gives null for a row outside the list, so such a step is ignored.
    if (QListWidgetItem *item = CheckListBox1->item(step))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Override cursors form a stack for the whole application. m_busyCursor matches one push with one
// pop, so a second call with the same value, as when "Фоновый режим" is followed by the end of the
// run, does nothing.
void TConvertForm::SetBusyCursor(bool busy)
{
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    else
        QApplication::restoreOverrideCursor();
}

// Only asks for the stop: the window stays until the worker notices the flag and ThreadEnded hides
// it.
void TConvertForm::Button1Click()
{
    if (m_running)
        m_cancel = true;
}

void TConvertForm::Button2Click()
{
    // The worker goes on unseen; ThreadEnded still reports the result and hands over the codes.
    hide();
    SetBusyCursor(false);
}

void TConvertForm::closeEvent(QCloseEvent *event)
{
    // Closed by its title bar while the worker runs: as "Отменить", the worker's end
    // then closes the window and hands over the codes.
    if (m_running) {
        Button1Click();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TConvertForm::ThreadEnded()
{
    if (!m_thread)
        return;
    // finished comes just before the thread has really ended, and destroying a QThread that still
    // runs aborts the program. The counts and codes are taken before the delete since they live in
    // the thread object.
    m_thread->wait();
    const int converted = m_thread->ConvertedCount();
    const int count = m_thread->FileCount();
    ConvertedCodes = m_thread->TakeCodes();
    delete m_thread;
    m_thread = nullptr;

    ResetProgress();
    SetBusyCursor(false);
    // From here Start accepts a new list and the title bar closes the window again.
    m_running = false;
    QApplication::beep();
    ShowMessage(ConvertStatusText(converted, count));
    hide();
    FormClose();
}

void TConvertForm::FormClose()
{
    // A conversion that read nothing leaves the table as it was.
    if (ConvertedCodes.isEmpty())
        return;
    // The table is replaced, not extended; TableMode is set before ContentsChanged, so the new
    // mode is in place when the change is announced.
    m_codes.Clear();
    FillSymbolCodes(m_codes, ConvertedCodes, 790, SplitConvertedCode);
    ConvertedCodes.clear();
    TableMode = QStringLiteral("CZ");
    m_codes.ContentsChanged();
}

// ---- The menu item ----

void CodeScanners::epspdf1Click()
{
    const SettingKey pathEps{"Application", "PathEPS"};
    QString folder;
    {
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, pathEps);
    }
    int filterIndex = 1;
    const QStringList files =
        CurrentDialogs().OpenFiles(QStringLiteral("Выбор файл с кодами маркировки eps"), folder,
                                   QStringLiteral("Файлы полученные из кабинета ЧЗ (*.eps)|*.eps"), &filterIndex);
    if (files.isEmpty())
        return;
    {
        TIniFile ini(SettingsFileName());
        // Saved before GhostScript is looked for, so the folder is remembered even when the
        // conversion cannot start.
        WriteSetting(ini, pathEps, QFileInfo(files.first()).absolutePath());
    }
    const QString ghostScript = GhostScriptProgram();
    if (!GhostScriptPresent(ghostScript)) {
        // GhostScript comes with the system's packages; nothing is downloaded and run.
        MessageBox(QStringLiteral("ОШИБКА!!!  Невозможно распознать eps!") + kCrLf
                       + QStringLiteral("На вашем компьютере отсутствует программа GhostScript") + kCrLf
                       + QStringLiteral("Установите GhostScript (пакет ghostscript) и попробуйте еще раз."),
                   QStringLiteral("Предупреждение об отсутствии GhostScript"), MB_OK | MB_ICONERROR);
        return;
    }
    if (ConvertForm)
        ConvertForm->Start(files, ghostScript);
}
