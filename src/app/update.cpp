#include "app/update.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "services/service_hosts.h"
#include "connection/suz_form.h"
#include "services/web_request.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/program_dir.h"
#include "widgets/form_builder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>
#include <memory>
#include <optional>

TNewVers *NewVers = nullptr;

namespace {

// The version resource of the program file.
const QString kFileVersion = QStringLiteral("1.0.0.7");

// The maker's release key: update files are signed with its private half,
// which never leaves the maker.
const char kUpdateKeyPem[] = "-----BEGIN PUBLIC KEY-----\n"
                             "MCowBQYDK2VwAyEAPN3zGGG7kaj1tEzQwZtv1tOsAdHme7HhXXAkUINAh3Y=\n"
                             "-----END PUBLIC KEY-----\n";

QByteArray g_testKey;
std::function<void(int)> g_exitProcess;

const QString kOldFile = QStringLiteral("KorvanaOld");

void ExitProcess(int code)
{
    if (g_exitProcess) {
        g_exitProcess(code);
        return;
    }
    // At once, as a swap script may already be renaming the program file.
    std::_Exit(code);
}

WebRequest MakerGet(const QString &path)
{
    WebRequest r;
    r.service = Service::Maker;
    r.method = QStringLiteral("GET");
    r.path = path;
    r.keepAlive = 300;
    r.log = WebRequest::Log::Never;
    return r;
}

// The download on its worker thread. Every result goes to the window thread
// as a queued call; the window may be gone by then.
class ThreadHTTP : public QThread
{
public:
    ThreadHTTP(const QNetworkRequest &file, const QNetworkRequest &signature, TNewVers *window)
        : m_file(file)
        , m_signature(signature)
        , m_window(window)
        , m_target(ProgramFile(UpdateNewFileName()))
    {
        connect(this, &QThread::finished, this, &QObject::deleteLater);
        start();
    }

protected:
    void run() override { Execute(); }

private:
    void Execute();
    std::optional<QByteArray> Fetch(QNetworkAccessManager &nam, const QNetworkRequest &request, bool progress);
    void Post(std::function<void(TNewVers *)> call);

    const QNetworkRequest m_file;
    const QNetworkRequest m_signature;
    const QPointer<TNewVers> m_window;
    const QString m_target;
};

void ThreadHTTP::Post(std::function<void(TNewVers *)> call)
{
    QPointer<TNewVers> window = m_window;
    QMetaObject::invokeMethod(
        qApp, [window, call] { call(window.data()); }, Qt::QueuedConnection);
}

std::optional<QByteArray> ThreadHTTP::Fetch(QNetworkAccessManager &nam, const QNetworkRequest &request, bool progress)
{
    std::unique_ptr<QNetworkReply> reply(nam.get(request));
    if (progress) {
        auto shown = std::make_shared<int>(-1);
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [this, shown](qint64 received, qint64 total) {
                             if (total <= 0)
                                 return;
                             const int percent = int(received * 100 / total);
                             if (percent == *shown)
                                 return;
                             *shown = percent;
                             Post([received, total](TNewVers *w) {
                                 if (!w)
                                     return;
                                 w->ProgressBar1->setRange(0, int(total / 100));
                                 w->ProgressBar1->setValue(int(received / 100));
                                 w->ProgressBar1->show();
                             });
                         });
    }
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() != 200)
        return std::nullopt;
    const int error = reply->error();
    if (error > 0 && error < 100) // the transfer broke off
        return std::nullopt;
    return reply->readAll();
}

void DownloadFailed(TNewVers *w)
{
    QFile::remove(ProgramFile(UpdateNewFileName()));
    ShowMessage(UpdateFailedText());
    if (w)
        w->BitBtn1->setEnabled(true);
}

void DownloadArrived(TNewVers *w)
{
    if (w) {
        w->ProgressBar1->setValue(0);
        w->ProgressBar1->hide();
    }
    Wait(2000);
    ShowMessage(QStringLiteral("Программа будет закрыта. Для обновления запустите ее заново"));
    if (!WriteSwapScript()) {
        QFile::remove(ProgramFile(UpdateNewFileName()));
        ShowMessage(UpdateFailedText());
        if (NewVers)
            NewVers->close();
    }
}

void ThreadHTTP::Execute()
{
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    const std::optional<QByteArray> file = Fetch(nam, m_file, true);
    const std::optional<QByteArray> signature = file ? Fetch(nam, m_signature, false) : std::nullopt;
    // Nothing unsigned reaches the program folder.
    bool saved = false;
    if (file && signature && VerifyUpdateSignature(*file, *signature)) {
        QSaveFile out(m_target);
        saved = out.open(QIODevice::WriteOnly) && out.write(*file) == file->size() && out.commit();
    }
    if (saved)
        Post(DownloadArrived);
    else
        Post(DownloadFailed);
}

std::shared_ptr<EVP_PKEY> UpdateKey()
{
    const QByteArray pem = g_testKey.isEmpty() ? QByteArray(kUpdateKeyPem) : g_testKey;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    if (!bio)
        return nullptr;
    return std::shared_ptr<EVP_PKEY>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

void Underline(QLabel *label, bool on)
{
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

QString ChangelogUrl()
{
    return ServiceUrl(Service::Maker, QStringLiteral("/changelog/"));
}

} // namespace

QString ProgramVersionText()
{
    return kFileVersion;
}

QString UpdateProgramFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Korvana.exe");
#else
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
#endif
}

QString UpdateNewFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("KorvanaNew.exe");
#else
    return QStringLiteral("KorvanaNew");
#endif
}

QString UpdateFailedText()
{
    // The first two letters are Latin.
    return QStringLiteral("He удалось обновить Korvana автоматически. Обновите программу самостоятельно");
}

bool VerifyUpdateSignature(const QByteArray &data, const QByteArray &signature)
{
    const std::shared_ptr<EVP_PKEY> key = UpdateKey();
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519 || signature.isEmpty())
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size())) == 1;
}

void SetUpdateKeyForTest(const QByteArray &publicKeyPem)
{
    g_testKey = publicKeyPem;
}

void SetProcessExitForTest(std::function<void(int)> exitProcess)
{
    g_exitProcess = std::move(exitProcess);
}

bool WriteSwapScript()
{
#ifdef Q_OS_WIN
    QFile script(ProgramFile(QStringLiteral("Rem.bat")));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray lines = "ren Korvana.exe KorvanaOld\r\nren KorvanaNew.exe Korvana.exe\r\ndel Rem.bat\r\n";
    if (script.write(lines) != lines.size())
        return false;
    script.close();
    if (!QDir::setCurrent(ProgramDir()))
        return false;
    if (!QProcess::startDetached(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), QStringLiteral("Rem.bat")},
                                 ProgramDir()))
        return false;
#else
    // The running file may be renamed: the process keeps its image.
    const QString program = ProgramFile(UpdateProgramFileName());
    const QString fresh = ProgramFile(UpdateNewFileName());
    const QString old = ProgramFile(kOldFile);
    if (!QFileInfo::exists(fresh))
        return false;
    const bool hadProgram = QFileInfo::exists(program);
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (hadProgram) {
        permissions = QFileInfo(program).permissions() | QFileDevice::ExeOwner;
        QFile::remove(old);
        if (!QFile::rename(program, old))
            return false;
    }
    if (!QFile::setPermissions(fresh, permissions) || !QFile::rename(fresh, program)) {
        if (hadProgram)
            QFile::rename(old, program);
        return false;
    }
#endif
    if (NewVers)
        NewVers->close();
    ExitProcess(0);
    return true;
}

TNewVers::TNewVers(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NewVers"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Доступна новая версия программы : "), this), 0, 0);
    ui::Make(lbNewVers, "lbNewVers", this);
    grid->addWidget(lbNewVers, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Вы работаете с устаревшей версией: "), this), 1, 0);
    ui::Make(lbMyVers, "lbMyVers", this);
    grid->addWidget(lbMyVers, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Описание изменений: "), this), 2, 0);
    ui::Make(Label2, "Label2", ChangelogUrl(), this);
    Label2->setCursor(Qt::PointingHandCursor);
    QPalette palette = Label2->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(palette);
    Label2->installEventFilter(this);
    grid->addWidget(Label2, 2, 1);
    layout->addLayout(grid);

    ui::Make(ProgressBar1, "ProgressBar1", this);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ui::Make(BitBtn1, "BitBtn1", this);
    ui::Make(BitBtn2, "BitBtn2", QStringLiteral("Отмена"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TNewVers::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TNewVers::BitBtn2Click);
    FormActivate();
}

TNewVers::~TNewVers()
{
    if (NewVers == this)
        NewVers = nullptr;
}

void TNewVers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TNewVers::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TNewVers::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TNewVers::FormActivate()
{
    setWindowTitle(QStringLiteral("Обновление Korvana"));
    BitBtn1->setText(QStringLiteral("Обновить Korvana"));
}

void TNewVers::FormClose()
{
    // Freed once closed (WA_DeleteOnClose); the next offer makes a new window.
    if (NewVers == this)
        NewVers = nullptr;
}

void TNewVers::BitBtn1Click()
{
    QFile::remove(ProgramFile(kOldFile));
    // One download at a time: two would write the same file.
    BitBtn1->setEnabled(false);
    WebRequest file = MakerGet(QStringLiteral("/files/") + UpdateProgramFileName());
    file.headers.append({QStringLiteral("Accept"), QStringLiteral("application/exe")});
    const WebRequest signature = MakerGet(QStringLiteral("/files/") + UpdateProgramFileName() + QStringLiteral(".sig"));
    new ThreadHTTP(PrepareNetworkRequest(file), PrepareNetworkRequest(signature), this);
}

void TNewVers::BitBtn2Click()
{
    close();
}

void TNewVers::Label2Click()
{
    QDesktopServices::openUrl(QUrl(ChangelogUrl()));
}

void TNewVers::Label2MouseMove()
{
    Underline(Label2, true);
}

bool TNewVers::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2) {
        if (event->type() == QEvent::Enter)
            Label2MouseMove();
        else if (event->type() == QEvent::MouseButtonRelease) {
            Label2Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMarkirovka::N12Click()
{
    const WebReply reply = SendRequest(MakerGet(QStringLiteral("/files/VersionKorvana.txt")));
    QString published;
    if (reply.status != 0) {
        if (SUZ_Form && SUZ_Form->Memo1)
            SUZ_Form->Memo1->setPlainText(reply.text);
        published = FromCp1251(ToCp1251(reply.text));
    }
    const QString local = ProgramVersionText();
    if (reply.status != 200 || local.isEmpty() || published.isEmpty())
        return;
    if (published != local) {
        if (!NewVers)
            NewVers = new TNewVers(this);
        NewVers->lbMyVers->setText(local);
        NewVers->lbNewVers->setText(published);
        NewVers->show();
        NewVers->raise();
    } else {
        // The first letter is Latin.
        ShowMessage(QStringLiteral("Bы используете актуальную версию ") + local);
    }
}
