#include "services/web_request.h"

#include "core/program_log.h"
#include "core/text_helpers.h"
#include "platform/beside_loop.h"
#include "services/exchange_log.h"
#include "services/request_log.h"
#include "services/secret_mask.h"
#include "services/token_guard.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>
#include <QUrl>

// The exchange itself is libcurl's (OpenSSL back end, the TLS library the
// program signs with): the field's standard client, whose reading of replies
// (chunks, interim 1xx replies, bodies to the connection's end, broken and
// hostile replies) has been fuzzed for years, where a reader of our own had to
// find each fault the hard way. It serves the window thread and the update
// download alike. Qt's network manager was the other candidate; it hands an
// upload to its HTTP thread 16 KB per round trip between threads (an 11 MB
// document took ~100 ms on loopback instead of ~20) and has no limit of its
// own on the size of a reply.
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

int g_busy = 0;

// The reply's status and header lines together may not pass this; libcurl
// itself refuses more than 300 KB, with a less telling error.
constexpr qint64 kMostHeaderBytes = 256 * 1024;

struct BusyGuard {
    BusyGuard() { ++g_busy; }
    ~BusyGuard() { --g_busy; }
};

bool LogNow(WebRequest::Log policy)
{
    switch (policy) {
    case WebRequest::Log::Never: return false;
    case WebRequest::Log::WhileSwitchOn: return ExchangeLogOn;
    case WebRequest::Log::WhenFileExists: return ExchangeLogFileExists();
    }
    return false;
}

QString RequestLogText(const WebRequest &r, const QString &url)
{
    QString text = QStringLiteral("Method: ") + r.method + kCrLf;
    text += QStringLiteral("Request: ") + url + kCrLf;
    text += QStringLiteral("Content-Type: ") + r.contentType + kCrLf;
    // The log always shows keep-alive, whatever is sent.
    text += QStringLiteral("Connection: keep-alive") + kCrLf;
    for (const QString &line : r.logLines)
        text += line + kCrLf;
    text += QStringLiteral("Headers: ");
    for (const auto &[name, value] : r.headers)
        text += name + QStringLiteral(": ") + value + kCrLf;
    text += r.logAfterHeaders;
    return text;
}

using Field = QPair<QByteArray, QByteArray>;

bool SameName(const QByteArray &a, const char *b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The request's own header lines: Content-Type, Connection and Keep-Alive, then
// its added lines; a later line replaces an earlier one of the same name.
QList<Field> HeaderFields(const WebRequest &r)
{
    QList<Field> fields;
    const auto set = [&fields](const QByteArray &name, const QByteArray &value) {
        fields.removeIf([&name](const Field &f) { return f.first.compare(name, Qt::CaseInsensitive) == 0; });
        fields.append(Field(name, value));
    };
    if (!r.contentType.isEmpty() && (r.typeWithoutBody || !r.body.isEmpty()))
        set("Content-Type", r.contentType.toUtf8());
    if (r.keepAliveOn) {
        set("Connection", "keep-alive");
        if (r.keepAlive > 0)
            set("Keep-Alive", QByteArray::number(r.keepAlive));
    } else {
        set("Connection", "close");
    }
    for (const auto &[name, value] : r.headers)
        set(name.toUtf8(), value.toUtf8());
    return fields;
}

bool WithBody(const WebRequest &r, const QByteArray &method)
{
    // GET, HEAD and DELETE without a body go out bodiless; everything else carries one, maybe empty.
    return !r.body.isEmpty() || (method != "GET" && method != "HEAD" && method != "DELETE");
}

// The header lines for libcurl, which adds Host and Content-Length itself:
// the same lines the program has always sent (no compressed reply asked for,
// no Accept, no Expect: 100-continue).
curl_slist *CurlHeaders(const WebRequest &r, const QByteArray &method, bool hasQuery)
{
    QList<Field> fields = HeaderFields(r);
    const auto has = [&fields](const char *name) {
        return std::any_of(fields.cbegin(), fields.cend(), [name](const Field &f) { return SameName(f.first, name); });
    };
    QList<QByteArray> removed; // libcurl's own lines that are not sent
    if (!has("content-type") && WithBody(r, method)) {
        if (method == "POST" && (!r.body.isEmpty() || (hasQuery && r.typeWithoutBody)))
            fields.append(Field("Content-Type", "application/x-www-form-urlencoded"));
        else
            removed.append("Content-Type");
    }
    if (!has("accept"))
        removed.append("Accept");
    if (!has("expect"))
        removed.append("Expect");
    if (!has("accept-encoding"))
        fields.append(Field("Accept-Encoding", "identity"));
    if (!has("accept-language")) {
        const QString locale = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
        QString language = locale + QStringLiteral(",en,*");
        if (locale == QLatin1String("C"))
            language = QStringLiteral("en,*");
        else if (locale.startsWith(QLatin1String("en-")))
            language = locale + QStringLiteral(",*");
        fields.append(Field("Accept-Language", language.toLatin1()));
    }
    if (!has("user-agent"))
        fields.append(Field("User-Agent", "Mozilla/5.0"));

    curl_slist *list = nullptr;
    for (auto [name, value] : fields) {
        // A value from a reply (a token) must not start header lines of its own.
        name.replace('\r', ' ').replace('\n', ' ');
        value.replace('\r', ' ').replace('\n', ' ');
        // "Name;" is libcurl's way to send a line with an empty value.
        const QByteArray line = value.trimmed().isEmpty() ? name + ';' : name + ": " + value;
        list = curl_slist_append(list, line.constData());
    }
    for (const QByteArray &name : removed)
        list = curl_slist_append(list, (name + ':').constData());
    return list;
}

struct X509Free {
    void operator()(X509 *x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Each certificate once: Qt lists a system's bundle and its single files alike.
void AppendCertificates(const QList<QSslCertificate> &certs, std::vector<X509Ptr> &out)
{
    QSet<QByteArray> seen;
    for (const QSslCertificate &cert : certs) {
        const QByteArray der = cert.toDer();
        if (seen.contains(der))
            continue;
        seen.insert(der);
        const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
        if (X509 *x = d2i_X509(nullptr, &p, long(der.size())))
            out.emplace_back(x);
    }
}

// The system's CAs, read once, as Qt finds them on each system (the program
// has always trusted Qt's list). Left to libcurl, the whole bundle would be
// parsed again for every connection: ~40 ms of each request.
const std::vector<X509Ptr> &SystemCas()
{
    static const std::vector<X509Ptr> cas = [] {
        std::vector<X509Ptr> out;
        AppendCertificates(QSslConfiguration::systemCaCertificates(), out);
        return out;
    }();
    return cas;
}

// What the requests trust, and the TLS sessions of peers verified under that trust.
// The store is filled once and handed to each connection; the sessions let the next
// connection to a host skip the full handshake. Both belong to one reading of ExtraCA:
// a session outliving the trust its peer was checked under would let a peer in that
// is no longer trusted.
class Trust
{
public:
    explicit Trust(const QByteArray &extraCaBytes) : m_extraCaBytes(extraCaBytes)
    {
        m_store = X509_STORE_new();
        std::vector<X509Ptr> extra;
        AppendCertificates(QSslCertificate::fromData(extraCaBytes, QSsl::Pem), extra);
        for (const X509Ptr &ca : SystemCas())
            X509_STORE_add_cert(m_store, ca.get());
        for (const X509Ptr &ca : extra)
            X509_STORE_add_cert(m_store, ca.get()); // one already there is passed over
        m_share = curl_share_init();
        if (m_share) {
            curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &Trust::Lock);
            curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &Trust::Unlock);
            curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
            curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        }
    }
    ~Trust()
    {
        curl_share_cleanup(m_share);
        X509_STORE_free(m_store);
    }
    Trust(const Trust &) = delete;
    Trust &operator=(const Trust &) = delete;

    const QByteArray &ExtraCaBytes() const { return m_extraCaBytes; }
    X509_STORE *Store() const { return m_store; }
    CURLSH *Share() const { return m_share; }

private:
    // Transfers of the window thread and of workers share the sessions.
    static void Lock(CURL *, curl_lock_data data, curl_lock_access, void *self)
    {
        static_cast<Trust *>(self)->m_locks[std::min<int>(data, CURL_LOCK_DATA_LAST - 1)].lock();
    }
    static void Unlock(CURL *, curl_lock_data data, void *self)
    {
        static_cast<Trust *>(self)->m_locks[std::min<int>(data, CURL_LOCK_DATA_LAST - 1)].unlock();
    }

    const QByteArray m_extraCaBytes;
    X509_STORE *m_store = nullptr;
    CURLSH *m_share = nullptr;
    std::mutex m_locks[CURL_LOCK_DATA_LAST];
};

// The trust for [Hosts] ExtraCA as the file reads now: the setting and the file may
// change at any time and count from the next request, so they are read each time,
// and only a change builds the store anew and drops the sessions. What isn't a
// certificate in the file is passed over. A transfer keeps the trust it started with.
std::shared_ptr<const Trust> CurrentTrust()
{
    const QString path = ExtraCaFile();
    QByteArray bytes;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    static std::mutex guard;
    static std::shared_ptr<const Trust> current;
    const std::lock_guard<std::mutex> lock(guard);
    if (!current || current->ExtraCaBytes() != bytes)
        current = std::make_shared<const Trust>(bytes);
    return current;
}

void InitCurlOnce()
{
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    Q_UNUSED(init);
}

WebFailure Classify(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return WebFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return WebFailure::NoConnection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED: return WebFailure::Tls;
    case CURLE_OPERATION_TIMEDOUT: return WebFailure::TimedOut;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return WebFailure::CutOff;
    case CURLE_FILESIZE_EXCEEDED: return WebFailure::TooLarge;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING: return WebFailure::BadReply;
    default: return WebFailure::Other;
    }
}

QString FailureWords(WebFailure failure)
{
    switch (failure) {
    case WebFailure::None: return QString();
    case WebFailure::NoConnection: return QStringLiteral("нет соединения");
    case WebFailure::Tls: return QStringLiteral("ошибка TLS");
    case WebFailure::TimedOut: return QStringLiteral("время ожидания истекло");
    case WebFailure::CutOff: return QStringLiteral("соединение оборвалось");
    case WebFailure::TooLarge: return QStringLiteral("ответ слишком велик");
    case WebFailure::BadReply: return QStringLiteral("ответ не по протоколу HTTP");
    case WebFailure::NotSaved: return QStringLiteral("ответ не записан в файл");
    case WebFailure::Other: break;
    }
    return QStringLiteral("ошибка");
}

// The status line and header lines, each followed by CR LF, as the exchange log
// has always shown them: a repeated name is joined into one field at its last
// place (", ", cookies by line), the last Location wins. Linear in the number of
// lines, however many a server sends.
QString HeaderText(int status, const QByteArray &reason, const QList<Field> &lines)
{
    struct Entry {
        QByteArray name;
        QByteArray value;
        qsizetype last = 0;
    };
    QList<Entry> entries;
    QHash<QByteArray, qsizetype> byName;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto &[name, value] = lines[i];
        const auto it = byName.constFind(name.toLower());
        if (it == byName.cend()) {
            byName.insert(name.toLower(), entries.size());
            entries.append(Entry{name, value, i});
            continue;
        }
        Entry &e = entries[*it];
        if (SameName(name, "location"))
            e.value.clear();
        if (!e.value.isEmpty())
            e.value += SameName(name, "set-cookie") ? "\n" : ", ";
        e.value += value;
        e.name = name;
        e.last = i;
    }
    QList<const Entry *> inOrder(lines.size(), nullptr);
    for (const Entry &e : entries)
        inOrder[e.last] = &e;

    QString text = QStringLiteral("HTTP/1.1 ") + QString::number(status);
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + QString::fromLatin1(reason);
    text += kCrLf;
    for (const Entry *e : inOrder)
        if (e)
            text += QString::fromLatin1(e->name) + QStringLiteral(": ") + QString::fromLatin1(e->value) + kCrLf;
    return text;
}

// One exchange on a connection of its own, closed at the end. Run() drives it
// on the calling thread; Cancel() may come from any other.
class Transfer
{
public:
    Transfer(const WebRequest &r, const QString &url, const WebProgress &progress);
    ~Transfer();
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    void Run();
    void Cancel();
    WebReply Result();

private:
    using Clock = std::chrono::steady_clock;

    static size_t OnHeader(char *data, size_t size, size_t count, void *self);
    static size_t OnBody(char *data, size_t size, size_t count, void *self);
    static size_t OnRead(char *data, size_t size, size_t count, void *self);
    static int OnSeek(void *self, curl_off_t offset, int origin);
    static int OnProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    static CURLcode OnSslContext(CURL *curl, void *sslContext, void *self);

    size_t Header(QByteArray line);
    // The body's bytes go to memory or, for a 200 reply with a reply file, to that file.
    bool TakeBody(const char *data, qint64 bytes);
    bool ToFile() const { return !m_r.replyFile.isEmpty() && m_status == 200; }
    // The most body bytes taken: an error reply in place of a file stays within the usual cap.
    qint64 BodyCap() const;
    void Fail(WebFailure failure, const QString &text);
    void Moved() { m_lastActivity = Clock::now(); }

    const WebRequest &m_r;
    const WebProgress &m_progress;
    QByteArray m_host; // as the certificate must name it
    bool m_hostIsAddress = false;
    std::shared_ptr<const Trust> m_trust;
    curl_slist *m_headers = nullptr;
    CURL *m_easy = nullptr;
    CURLM *m_multi = nullptr;
    char m_error[CURL_ERROR_SIZE] = {};
    std::atomic<bool> m_cancel{false};
    CURLcode m_code = CURLE_OK;
    WebFailure m_failure = WebFailure::None; // found by us rather than by libcurl
    QString m_failureText;

    qint64 m_sent = 0;
    Clock::time_point m_lastActivity;
    curl_off_t m_seenDown = 0;
    curl_off_t m_seenUp = 0;

    // The reply being read; an interim 1xx reply is replaced by the next.
    bool m_replyStarted = false;
    bool m_headersDone = false;
    int m_status = 0;
    QByteArray m_reason;
    QList<Field> m_fields;
    qint64 m_headerBytes = 0;
    QByteArray m_body;
    qint64 m_bodyBytes = 0;
    // Opened, written and committed on the transfer's thread (the file's owner there).
    std::unique_ptr<QSaveFile> m_file;
};

Transfer::Transfer(const WebRequest &r, const QString &url, const WebProgress &progress) : m_r(r), m_progress(progress)
{
    InitCurlOnce();
    const QUrl parsed(url);
    m_host = parsed.host(QUrl::FullyEncoded).toLatin1();
    m_hostIsAddress = !QHostAddress(parsed.host()).isNull();
    m_trust = CurrentTrust(); // read before the transfer's thread needs it

    const QByteArray method = r.method.toUpper().toLatin1();
    const bool withBody = WithBody(r, method);
    m_headers = CurlHeaders(r, method, parsed.hasQuery());
    m_easy = curl_easy_init();
    m_multi = curl_multi_init();

    CURL *e = m_easy;
    curl_easy_setopt(e, CURLOPT_URL, parsed.toEncoded().constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // HTTP/1.1 only, as ever: the Connection and Keep-Alive lines the program
    // sends have no place in HTTP/2.
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // One connection per request, closed after it, as the program has always done;
    // only the TLS session of an earlier connection to the host may be taken up again.
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_error);

    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Transfer::OnSslContext);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);
    // The trusted CAs are the trust's store, given by OnSslContext, none libcurl's own.
    curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    if (m_trust->Share())
        curl_easy_setopt(e, CURLOPT_SHARE, m_trust->Share());

    if (r.timeoutMs > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(r.timeoutMs));
    if (r.deadlineMs > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(r.deadlineMs));

    curl_easy_setopt(e, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);

    if (withBody) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
        curl_easy_setopt(e, CURLOPT_READFUNCTION, &Transfer::OnRead);
        curl_easy_setopt(e, CURLOPT_READDATA, this);
        curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, &Transfer::OnSeek);
        curl_easy_setopt(e, CURLOPT_SEEKDATA, this);
        curl_easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
        if (method != "POST")
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.constData());
    } else if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.constData());
    }
}

Transfer::~Transfer()
{
    curl_multi_cleanup(m_multi);
    curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

void Transfer::Fail(WebFailure failure, const QString &text)
{
    if (m_failure != WebFailure::None)
        return;
    m_failure = failure;
    m_failureText = text;
}

void Transfer::Run()
{
    if (!m_easy || !m_multi) {
        Fail(WebFailure::Other, QStringLiteral("libcurl could not start"));
        return;
    }
    m_lastActivity = Clock::now();
    curl_multi_add_handle(m_multi, m_easy);
    int running = 1;
    for (;;) {
        const CURLMcode mc = curl_multi_perform(m_multi, &running);
        if (mc != CURLM_OK) {
            Fail(WebFailure::Other, QString::fromLatin1(curl_multi_strerror(mc)));
            break;
        }
        if (!running)
            break;
        if (m_cancel) {
            Fail(WebFailure::Other, QStringLiteral("cancelled"));
            break;
        }
        // No data either way for timeoutMs ends the exchange: libcurl's own
        // low-speed check counts in whole seconds, and only bytes it has
        // passed on (a header line trickled in counts when it is whole).
        int waitMs = 1000;
        if (m_r.timeoutMs > 0) {
            const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastActivity);
            if (idle.count() >= m_r.timeoutMs) {
                Fail(WebFailure::TimedOut, QStringLiteral("no data for %1 ms").arg(m_r.timeoutMs));
                break;
            }
            waitMs = int(std::clamp<qint64>(m_r.timeoutMs - idle.count(), 1, 1000));
        }
        int ready = 0; // sockets that can be read or written
        curl_multi_poll(m_multi, nullptr, 0, waitMs, &ready);
        if (ready > 0)
            Moved();
    }
    int left = 0;
    while (CURLMsg *msg = curl_multi_info_read(m_multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == m_easy)
            m_code = msg->data.result;
    curl_multi_remove_handle(m_multi, m_easy);
}

void Transfer::Cancel()
{
    m_cancel = true;
    curl_multi_wakeup(m_multi);
}

WebReply Transfer::Result()
{
    WebReply out;
    // libcurl takes a connection that ends inside the header lines for the reply's end.
    if (m_code == CURLE_OK && !(m_replyStarted && m_headersDone && m_status >= 200))
        Fail(WebFailure::CutOff, QStringLiteral("the connection ended inside the header lines"));
    const bool whole = m_failure == WebFailure::None && m_code == CURLE_OK;
    if (whole && ToFile() && !m_file) // an empty body is an empty file
        TakeBody(nullptr, 0);
    if (m_file) {
        // A reply cut short leaves the named file as it was.
        if (whole && m_failure == WebFailure::None && ToFile()) {
            if (m_file->commit())
                out.savedToFile = true;
            else
                Fail(WebFailure::NotSaved, m_file->errorString());
        } else {
            m_file->cancelWriting();
        }
        m_file.reset();
    }
    if (m_failure == WebFailure::None && m_code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        out.status = int(status);
        out.body = std::move(m_body);
        out.text = QString::fromUtf8(out.body);
        out.headerText = HeaderText(out.status, m_reason, m_fields);
        return out;
    }
    if (m_failure != WebFailure::None) {
        out.failure = m_failure;
        out.failureText = m_failureText;
    } else {
        out.failure = Classify(m_code);
        out.failureText = QString::fromUtf8(m_error[0] ? m_error : curl_easy_strerror(m_code));
        // libcurl reports broken chunk framing with the code of a failed read.
        if (m_code == CURLE_RECV_ERROR && out.failureText.contains(QLatin1String("chunked-encoding")))
            out.failure = WebFailure::BadReply;
    }
    return out;
}

size_t Transfer::OnHeader(char *data, size_t size, size_t count, void *self)
{
    return static_cast<Transfer *>(self)->Header(QByteArray(data, qsizetype(size * count)));
}

size_t Transfer::Header(QByteArray line)
{
    const size_t taken = size_t(line.size());
    Moved();
    m_headerBytes += line.size();
    if (m_headerBytes > kMostHeaderBytes) {
        Fail(WebFailure::TooLarge, QStringLiteral("header lines over %1 bytes").arg(kMostHeaderBytes));
        return 0;
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);

    if (line.startsWith("HTTP/") && (!m_replyStarted || (m_headersDone && m_status < 200))) {
        // "HTTP/1.1 200 OK"; libcurl has checked its form.
        const qsizetype space = line.indexOf(' ');
        m_status = space > 0 ? line.mid(space + 1, 3).toInt() : 0;
        m_reason = space > 0 ? line.mid(space + 4).trimmed() : QByteArray();
        m_fields.clear();
        m_replyStarted = true;
        m_headersDone = false;
        return taken;
    }
    if (!m_replyStarted || m_headersDone) // trailers of a chunked body are not header lines
        return taken;
    if (line.isEmpty()) {
        m_headersDone = true;
        if (m_status >= 200) {
            curl_off_t length = -1;
            curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > BodyCap()) {
                Fail(WebFailure::TooLarge,
                     QStringLiteral("reply of %1 bytes, more than %2").arg(length).arg(BodyCap()));
                return 0;
            }
            if (length > 0 && !ToFile())
                m_body.reserve(qsizetype(length));
        }
        return taken;
    }
    if ((line.startsWith(' ') || line.startsWith('\t')) && !m_fields.isEmpty()) { // a folded line
        m_fields.last().second += ' ' + line.trimmed();
        return taken;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
        Fail(WebFailure::BadReply, QStringLiteral("a header line without a name"));
        return 0;
    }
    const Field field(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    // Two lengths that differ leave the body's end unknown (libcurl takes the last).
    if (SameName(field.first, "content-length")) {
        for (const Field &f : std::as_const(m_fields)) {
            if (SameName(f.first, "content-length") && f.second != field.second) {
                Fail(WebFailure::BadReply, QStringLiteral("two different body lengths"));
                return 0;
            }
        }
    }
    m_fields.append(field);
    return taken;
}

size_t Transfer::OnBody(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<Transfer *>(self);
    const size_t bytes = size * count;
    t->Moved();
    return t->TakeBody(data, qint64(bytes)) ? bytes : 0;
}

qint64 Transfer::BodyCap() const
{
    if (m_r.replyFile.isEmpty() || ToFile())
        return m_r.maxReplyBytes;
    return std::min(m_r.maxReplyBytes, WebRequest().maxReplyBytes);
}

bool Transfer::TakeBody(const char *data, qint64 bytes)
{
    if (m_bodyBytes + bytes > BodyCap()) {
        Fail(WebFailure::TooLarge, QStringLiteral("reply body over %1 bytes").arg(BodyCap()));
        return false;
    }
    m_bodyBytes += bytes;
    if (!ToFile()) {
        m_body.append(data, qsizetype(bytes));
        return true;
    }
    if (!m_file) {
        m_file = std::make_unique<QSaveFile>(m_r.replyFile);
        if (!m_file->open(QIODevice::WriteOnly)) {
            Fail(WebFailure::NotSaved, m_file->errorString());
            return false;
        }
    }
    if (bytes > 0 && m_file->write(data, bytes) != bytes) {
        Fail(WebFailure::NotSaved, m_file->errorString());
        return false;
    }
    return true;
}

size_t Transfer::OnRead(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<Transfer *>(self);
    const qint64 piece = std::min<qint64>(qint64(size * count), t->m_r.body.size() - t->m_sent);
    std::memcpy(data, t->m_r.body.constData() + t->m_sent, size_t(piece));
    t->m_sent += piece;
    t->Moved();
    return size_t(piece);
}

int Transfer::OnSeek(void *self, curl_off_t offset, int origin)
{
    auto *t = static_cast<Transfer *>(self);
    if (origin != SEEK_SET || offset < 0 || offset > t->m_r.body.size())
        return CURL_SEEKFUNC_CANTSEEK;
    t->m_sent = offset;
    return CURL_SEEKFUNC_OK;
}

int Transfer::OnProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t ulNow)
{
    auto *t = static_cast<Transfer *>(self);
    if (ulNow != t->m_seenUp)
        t->Moved();
    if (dlNow != t->m_seenDown) {
        t->Moved();
        if (t->m_progress)
            t->m_progress(dlNow, dlTotal > 0 ? dlTotal : -1);
    }
    t->m_seenUp = ulNow;
    t->m_seenDown = dlNow;
    return t->m_cancel ? 1 : 0;
}

// Trusts the system's CAs and ExtraCA's, through the store they share. Has OpenSSL
// check the peer's name against subjectAltName alone: a certificate whose only name
// is its subject's CN is refused (libcurl's own check would fall back to the CN).
CURLcode Transfer::OnSslContext(CURL *, void *sslContext, void *self)
{
    auto *t = static_cast<Transfer *>(self);
    auto *ctx = static_cast<SSL_CTX *>(sslContext);
    SSL_CTX_set1_cert_store(ctx, t->m_trust->Store());
    X509_VERIFY_PARAM *param = SSL_CTX_get0_param(ctx);
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT | X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    const int named = t->m_hostIsAddress ? X509_VERIFY_PARAM_set1_ip_asc(param, t->m_host.constData())
                                         : X509_VERIFY_PARAM_set1_host(param, t->m_host.constData(), 0);
    return named == 1 ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

void LogFailure(const WebRequest &r, const QString &url, const WebReply &reply)
{
    const QString line =
        QStringLiteral("Нет ответа на %1 %2: %3 (%4)")
            .arg(r.method.toUpper(), MaskSecrets(url), FailureWords(reply.failure), MaskSecrets(reply.failureText));
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        Log(line);
    else
        QMetaObject::invokeMethod(
            app, [line] { Log(line); }, Qt::QueuedConnection);
}

// The transfer runs beside the window thread's loop; the busy guard keeps other
// requests out meanwhile.
WebReply RunTransfer(const WebRequest &r, const QString &url)
{
    const WebProgress none;
    Transfer transfer(r, url, none);
    WebReply result;
    RunBesideEventLoop(
        [&] {
            transfer.Run();
            // Decoding a large reply takes a while: not on the window thread.
            result = transfer.Result();
        },
        [&] { transfer.Cancel(); });
    return result;
}

} // namespace

QString RequestUrl(const WebRequest &r)
{
    if (!r.url.isEmpty())
        return r.url;
    return QStringLiteral("https://") + ServiceHost(r.service) + r.path + r.query;
}

QString RequestLogEntry(const WebRequest &r)
{
    return RequestLogText(r, RequestUrl(r));
}

WebReply SendRequest(const WebRequest &r)
{
    const QString url = RequestUrl(r);
    if (LacksToken(r)) {
        Log(QStringLiteral("Не отправлен без токена: %1 %2").arg(r.method.toUpper(), MaskSecrets(url)));
        throw SignInNeeded();
    }
    if (LogNow(r.log) && r.logRequest)
        printlog(RequestLogText(r, url), true);

    WebReply result;
    {
        BusyGuard busy;
        result = RunTransfer(r, url);
    }
    if (result.failure != WebFailure::None) {
        LogFailure(r, url, result);
        return result;
    }

    if (LogNow(r.log)) {
        printlog(result.headerText, false);
        printlog(result.text, false);
    }
    return result;
}

WebReply SendRequestOnWorker(const WebRequest &r, const WebProgress &progress)
{
    const QString url = RequestUrl(r);
    Transfer transfer(r, url, progress);
    transfer.Run();
    WebReply result = transfer.Result();
    if (result.failure != WebFailure::None)
        LogFailure(r, url, result);
    return result;
}

bool WebBusy()
{
    return g_busy > 0;
}

QString TrueApiStatusText(int status)
{
    switch (status) {
    case 400: return QStringLiteral("Ошибка в параметрах запроса");
    case 401: return QStringLiteral("Не авторизован, в запросе отсутствует apikey/token");
    case 403: return QStringLiteral("Нет доступа к запрашиваемой информации");
    case 404: return QStringLiteral("Запрашиваемая информация не найдена");
    case 413: return QStringLiteral("Размер запроса превышает лимит");
    case 429: return QStringLiteral("Превышен лимит запросов к API");
    case 500: return QStringLiteral("Внутренняя ошибка сервера");
    case 501: return QStringLiteral("Метод не существует");
    case 503: return QStringLiteral("Сервис недоступен, техническое обслуживание");
    default: return QStringLiteral("Неизвестный ответ");
    }
}
