/*
 * Offers the version published on the maker's site and, if the user agrees, downloads, verifies
 * and installs it. N12Click fetches the version text and opens TNewVers, whose button starts a
 * ThreadHTTP. The thread fetches the file and then its signature, checks both in memory and writes
 * the new file beside the executable. The outcome returns to the window thread as a queued call,
 * where WriteSwapScript puts the new file in the old one's place and ends the process; the user
 * starts the program again. Widgets and NewVers are touched on the window thread only.
 */
#include "app/update.h"

#include "app/markirovka.h"
#include "connection/national_system.h"
#include "connection/true_api_page.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/program_dir.h"
#include "services/service_hosts.h"
#include "services/web_request.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

// The window of the current offer, or null. Closing clears it before the window is deleted, so a
// window on its way out can't be picked up again.
TNewVers *NewVers = nullptr;

namespace {

// The version resource of the program file.
const QString kFileVersion = QStringLiteral("1.0.0.7");

// The maker's release key: update files are signed with its private half,
// which never leaves the maker.
const char kUpdateKeyPem[] = "-----BEGIN PUBLIC KEY-----\n"
                             "MCowBQYDK2VwAyEAPN3zGGG7kaj1tEzQwZtv1tOsAdHme7HhXXAkUINAh3Y=\n"
                             "-----END PUBLIC KEY-----\n";

// Once set, takes the place of the built-in key in every check. The worker thread reads it without
// a lock, so set it before a download starts.
QByteArray g_testKey;
// When set, ExitProcess returns after calling it, and WriteSwapScript gets as far as its final
// return.
std::function<void(int)> g_exitProcess;

// The name the replaced program gets. Rem.bat spells out the same name, so change both together.
const QString kOldFile = QStringLiteral("KorvanaOld");

// _Exit runs no destructors or exit handlers and flushes no stdio buffers, so whatever must be
// kept has to be saved before this call.
void ExitProcess(int code)
{
    if (g_exitProcess) {
        g_exitProcess(code);
        return;
    }
    // At once, as a swap script may already be renaming the program file.
    std::_Exit(code);
}

// The version, file and signature requests all start from this one, so a setting changed here
// applies to all three.
WebRequest MakerGet(Service host, const QString &path)
{
    WebRequest r;
    r.service = host;
    r.method = QStringLiteral("GET");
    r.path = path;
    r.keepAlive = 300;
    r.log = WebRequest::Log::Never;
    return r;
}

// The swap takes place beside the executable, whatever KORVANA_HOME says.
QString SwapDir()
{
    return QFileInfo(ProgramFilePath()).absolutePath() + QLatin1Char('/');
}

// The download, its cleanup and the swap all use this path. On Windows Rem.bat repeats the file
// name as plain text.
QString NewFile()
{
    return SwapDir() + UpdateNewFileName();
}

QString OldFile()
{
    return SwapDir() + kOldFile;
}

// "major.minor.release.build", each a number of a version resource (0..65535).
std::optional<std::array<quint32, 4>> ParseVersion(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<quint32, 4> version{};
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts[i];
        // Five digits can't overflow toUInt, so a value that is too large, such as 70000, reaches
        // the range test below intact.
        if (part.isEmpty() || part.size() > 5)
            return std::nullopt;
        // toUInt alone would also accept a sign or spaces, as in "+8".
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        version[size_t(i)] = part.toUInt();
        if (version[size_t(i)] > 65535)
            return std::nullopt;
    }
    return version;
}

// What the maker signs for a release ("/files/<name>.sig" holds the raw
// Ed25519 signature): the file's name on the site and the version in its
// plain decimal form, each followed by LF, then the file's bytes, e.g.
// "Korvana\n1.0.0.8\n<bytes>". A signature so vouches for one version of one
// platform's file: an older signed release can't be passed off as the newer
// one on offer, nor the Windows file installed here.
QByteArray SignedData(const std::array<quint32, 4> &version, const QByteArray &file)
{
    const QString name = UpdateDownloadPath().section(QLatin1Char('/'), -1);
    const QString number =
        QStringLiteral("%1.%2.%3.%4").arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]);
    return name.toUtf8() + '\n' + number.toUtf8() + '\n' + file;
}

// The transport of the download, run on the worker thread: the body of a 200
// reply, nothing otherwise. progress(received, total) follows the transfer.
std::optional<QByteArray> Download(const WebRequest &request, const WebProgress &progress)
{
    // Blocks the calling thread until the reply is complete. Any status but 200 drops the body, so
    // an error page is never taken for the file.
    WebReply reply = SendRequestOnWorker(request, progress);
    if (reply.status != 200)
        return std::nullopt;
    return std::move(reply.body);
}

// The download on its worker thread. Every result goes to the window thread
// as a queued call; the window may be gone by then.
class ThreadHTTP : public QThread
{
public:
    // Nobody owns the thread object: once run has ended, it is deleted through the event loop of
    // the thread that created it. start() comes last because run reads the members set above.
    ThreadHTTP(const WebRequest &file, const WebRequest &signature, const QString &version, TNewVers *window)
        : m_file(file),
          m_signature(signature),
          m_version(version),
          m_window(window),
          m_target(NewFile())
    {
        connect(this, &QThread::finished, this, &QObject::deleteLater);
        start();
    }

protected:
    void run() override { Execute(); }

private:
    void Execute();
    void Post(std::function<void(TNewVers *)> call);

    const WebRequest m_file;
    const WebRequest m_signature;
    const QString m_version;
    // Turns null when the window is destroyed. The worker only copies it and never looks inside.
    const QPointer<TNewVers> m_window;
    const QString m_target;
};

// Queued to qApp and not to the window, so the call still runs when the window is gone and then
// receives null. The lambda holds its own copy of the pointer, because this thread object may be
// deleted before the call runs.
void ThreadHTTP::Post(std::function<void(TNewVers *)> call)
{
    QPointer<TNewVers> window = m_window;
    QMetaObject::invokeMethod(
        qApp, [window, call] { call(window.data()); }, Qt::QueuedConnection);
}

// Every failure ends here alike, be it a missing reply, a wrong signature or a full disk. Removing
// a file that was never written does no harm, and the button is enabled again for another try.
void DownloadFailed(TNewVers *w)
{
    QFile::remove(NewFile());
    ShowMessage(UpdateFailedText());
    if (w)
        w->BitBtn1->setEnabled(true);
}

// The verified file is on disk by now. If the swap works, the process ends inside WriteSwapScript;
// a return of false means the old program stays, and the new file is removed.
void DownloadArrived(TNewVers *w)
{
    if (w) {
        w->ProgressBar1->setValue(0);
        w->ProgressBar1->hide();
    }
    Wait(2000);
    ShowMessage(QStringLiteral("Программа будет закрыта. Для обновления запустите ее заново"));
    if (!WriteSwapScript()) {
        QFile::remove(NewFile());
        ShowMessage(UpdateFailedText());
        // Read afresh instead of using w: closing the window during the pause or the message has
        // set NewVers to null.
        if (NewVers)
            NewVers->close();
    }
}

// Runs on the worker thread, so it works with its own members and leaves everything visible to
// Post.
void ThreadHTTP::Execute()
{
    // The last percent posted; -1 lets 0 percent through as the first. It is shared because the
    // callback may be copied, and the copies must see one value.
    auto shown = std::make_shared<int>(-1);
    const auto progress = [this, shown](qint64 received, qint64 total) {
        // Without a known total there is no percentage, and the bar stays as it is.
        if (total <= 0)
            return;
        // Posts only when the whole percent changes. Of 40,000,000 bytes, 400,000 and 500,000
        // received both give 1, so the second adds nothing to the event queue.
        const int percent = int(received * 100 / total);
        if (percent == *shown)
            return;
        *shown = percent;
        Post([received, total](TNewVers *w) {
            if (!w)
                return;
            // The bar counts in int, so it is fed hundreds of bytes: 40,000,000 bytes make a range
            // of 0 to 400,000.
            w->ProgressBar1->setRange(0, int(total / 100));
            w->ProgressBar1->setValue(int(received / 100));
            w->ProgressBar1->show();
        });
    };
    const std::optional<QByteArray> file = Download(m_file, progress);
    // Asked for only when the file has arrived, and without progress, so the bar keeps its last
    // state.
    const std::optional<QByteArray> signature = file ? Download(m_signature, nullptr) : std::nullopt;
    // Nothing unsigned reaches the disk, and the bytes written are the very
    // bytes verified: the file is never read back.
    bool saved = false;
    if (file && signature && VerifyRelease(m_version, *file, *signature)) {
        // QSaveFile writes to a temporary file and renames it on commit. A short write or a full
        // disk therefore leaves no partial file under the name the swap looks for.
        QSaveFile out(m_target);
        saved = out.open(QIODevice::WriteOnly) && out.write(*file) == file->size() && out.commit();
    }
    if (saved)
        Post(DownloadArrived);
    else
        Post(DownloadFailed);
}

// BIO_new_mem_buf doesn't copy the text, so pem has to outlive bio; the key read from it stands on
// its own. Text that can't be read gives a null key, which the caller tests.
std::shared_ptr<EVP_PKEY> UpdateKey()
{
    const QByteArray pem = g_testKey.isEmpty() ? QByteArray(kUpdateKeyPem) : g_testKey;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    if (!bio)
        return nullptr;
    return std::shared_ptr<EVP_PKEY>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

void UnderlineLink(QLabel *label, bool on)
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

// The comparisons start from this value. A release built without raising it would be offered its
// own version again after the update.
QString ProgramVersionText()
{
    return kFileVersion;
}

// The signature's path is this one plus ".sig", and its last part goes into the signed data. A
// renamed file therefore needs a signature made for the new name.
QString UpdateDownloadPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("/files/Korvana.exe");
#else
    return QStringLiteral("/files/Korvana");
#endif
}

WebRequest UpdateVersionRequest()
{
    return MakerGet(Service::Maker, QStringLiteral("/files/VersionKorvana.txt"));
}

WebRequest UpdateFileRequest()
{
    WebRequest r = MakerGet(Service::MakerWww, UpdateDownloadPath());
    r.headers.append({QStringLiteral("Accept"), QStringLiteral("application/exe")});
    return r;
}

WebRequest UpdateSignatureRequest()
{
    return MakerGet(Service::MakerWww, UpdateDownloadPath() + QStringLiteral(".sig"));
}

// On Windows this is the fixed name Rem.bat works with; elsewhere it is the running file under
// whatever name it has, so a renamed program is replaced in place.
QString UpdateProgramFile()
{
#ifdef Q_OS_WIN
    return SwapDir() + QStringLiteral("Korvana.exe");
#else
    return ProgramFilePath();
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
    // A PEM text can hold a key of any type, while the calls below are set up for Ed25519, so
    // other types are refused first.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519 || signature.isEmpty())
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named here.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 is verified in one call over the complete data, which is why the whole file is held
    // in memory. Only 1 means a match: 0 is a wrong signature, and other values are errors.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size()))
           == 1;
}

bool IsNewerVersion(const QString &published, const QString &local)
{
    const auto newer = ParseVersion(published);
    const auto running = ParseVersion(local);
    return newer && running && *newer > *running;
}

// The signature covers the version as well as the file, so both are checked against the same
// published text. A correctly signed file of the running version or an older one is still refused.
bool VerifyRelease(const QString &published, const QByteArray &file, const QByteArray &signature)
{
    const auto version = ParseVersion(published);
    return version && IsNewerVersion(published, ProgramVersionText())
           && VerifyUpdateSignature(SignedData(*version, file), signature);
}

void SetUpdateKeyForTest(const QByteArray &publicKeyPem)
{
    g_testKey = publicKeyPem;
}

void SetProcessExitForTest(std::function<void(int)> exitProcess)
{
    g_exitProcess = std::move(exitProcess);
}

// False means that the swap wasn't made or, on Windows, not started, and the caller reports it. On
// success the process ends here, so true is returned only when a test has replaced the exit.
bool WriteSwapScript()
{
#ifdef Q_OS_WIN
    QFile script(SwapDir() + QStringLiteral("Rem.bat"));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The names are relative, so the script works only in the swap folder; that is why the folder
    // is set below and passed to startDetached too. The script deletes itself at the end.
    const QByteArray lines = "ren Korvana.exe KorvanaOld\r\nren KorvanaNew.exe Korvana.exe\r\ndel Rem.bat\r\n";
    if (script.write(lines) != lines.size())
        return false;
    // Closing flushes the buffer, so cmd.exe finds the whole script.
    script.close();
    if (!QDir::setCurrent(SwapDir()))
        return false;
    if (!QProcess::startDetached(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), QStringLiteral("Rem.bat")},
                                 SwapDir()))
        return false;
#else
    // The running file may be renamed: the process keeps its image.
    const QString program = UpdateProgramFile();
    const QString fresh = NewFile();
    const QString old = OldFile();
    // Tested before the program is touched; otherwise it would be moved away with nothing to take
    // its place.
    if (!QFileInfo::exists(fresh))
        return false;
    const bool hadProgram = QFileInfo::exists(program);
    // Read and execute for everyone, write for the owner: used when there is no program file to
    // copy the permissions from.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther;
    if (hadProgram) {
        // The new file takes over the old one's permissions. Execution is added because a freshly
        // written download doesn't have it.
        permissions = QFileInfo(program).permissions() | QFileDevice::ExeOwner;
        // QFile::rename never overwrites, so an older leftover has to go first.
        QFile::remove(old);
        if (!QFile::rename(program, old))
            return false;
    }
    // Permissions come before the rename, so the file can be run from the moment it bears the
    // program's name. If either step fails, the old program gets its name back.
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

TNewVers::TNewVers(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NewVers"));
    // The window deletes itself after closing, so it must be created with new, and a pointer to it
    // is not to be used after close().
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
    // The texts come from the site and the settings: never read as markup.
    for (QLabel *label : {lbNewVers, lbMyVers, Label2})
        label->setTextFormat(Qt::PlainText);
    Label2->setCursor(Qt::PointingHandCursor);
    PaintText(Label2, Qt::blue);
    // QLabel has no clicked signal, so the link's mouse events are picked up in eventFilter.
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

// Covers a window deleted without being closed, for instance along with its parent. The comparison
// keeps it from clearing a newer window's pointer.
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
    // ActivationChange comes on losing activation as well as on gaining it; isActiveWindow picks
    // the gain.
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
    // The swap renames the running program to this name, and ren in Rem.bat fails if the name is
    // taken.
    QFile::remove(OldFile());
    // One download at a time: two would write the same file.
    BitBtn1->setEnabled(false);
    WebRequest file = UpdateFileRequest();
    // The program file is far larger than any reply of the services, and
    // slower to come on a poor line.
    file.maxReplyBytes = qint64(512) << 20;
    // Half an hour, in milliseconds. Both limits apply to the program file only; the signature
    // request keeps the usual ones.
    file.deadlineMs = 30 * 60 * 1000;
    new ThreadHTTP(file, UpdateSignatureRequest(), NewVersion, this);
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
    UnderlineLink(Label2, true);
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
    const WebReply reply = SendRequest(UpdateVersionRequest());
    QString published;
    // Status 0 leaves published empty, and the method ends below without an offer. With any other
    // status the answer goes to ShowUpdateAnswer, but only 200 can lead to an offer.
    if (reply.status != 0) {
        ShowUpdateAnswer(reply.text);
        published = FromCp1251(ToCp1251(reply.text));
    }
    const QString local = ProgramVersionText();
    if (reply.status != 200 || local.isEmpty() || published.isEmpty())
        return;
    // A difference in the text is enough to open the window. Whether the version is really newer
    // is decided by its numbers in VerifyRelease, before anything is written.
    if (published != local) {
        // An open window is reused and gets the new texts. A download already running keeps its
        // own copy of the version it was started for.
        if (!NewVers)
            NewVers = new TNewVers(this);
        NewVers->lbMyVers->setText(local);
        NewVers->lbNewVers->setText(published);
        NewVers->NewVersion = published;
        NewVers->show();
        NewVers->raise();
    } else {
        // The first letter is Latin.
        ShowMessage(QStringLiteral("Bы используете актуальную версию ") + local);
    }
}
