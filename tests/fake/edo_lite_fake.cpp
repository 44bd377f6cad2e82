/*
 * Plays the document server of EDO lite on a FakeService, for outgoing and incoming documents.
 * OutgoingDocs stores an upload under an id and then serves its content, print form and archive
 * and takes its signature. IncomingDocs serves documents a test has added, creates events on them,
 * hands out the event XML and takes a signature over it, and it also answers both document lists.
 * In each class the handlers and the test's setters share one State behind a mutex, and a request
 * for an id not yet uploaded or added gets 404. Signatures are checked afterwards, on copies taken
 * under the lock.
 */
#include "fake/edo_lite_fake.h"

#include "fake/test_ca.h"
#include "platform/cp1251.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <mutex>
#include <utility>

namespace EdoLiteFake {

// The id goes into the path as given; one with reserved characters must be percent-encoded by the
// caller, since the handlers decode it.
QString ContentPath(const QString &id)
{
    return QStringLiteral("/api/v1/outgoing-documents/%1/content").arg(id);
}

FakeService::Reply Content(const QByteArray &bytes)
{
    FakeService::Reply r;
    r.status = 200;
    r.body = bytes;
    r.contentType = QStringLiteral("application/xml");
    return r;
}

FakeService::Reply NotFound()
{
    FakeService::Reply r;
    r.status = 404;
    r.body = QByteArrayLiteral("{\"code\":404,\"message\":\"document not found\"}");
    return r;
}

// Registers a 404 for the whole prefix and then the bytes for the one id. This is for tests that
// need a single document and no OutgoingDocs.
void AnswerContent(FakeService &fake, const QString &id, const QByteArray &bytes)
{
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v1/outgoing-documents/*"), NotFound());
    fake.Answer(QStringLiteral("GET"), ContentPath(id), Content(bytes));
}

// ExtraCA names the same PEM file that the openssl check below uses as its root.
QString Settings(const FakeService &fake)
{
    return QStringLiteral("[Hosts]\nEdoLite=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath());
}

const QString kUploadPath = QStringLiteral("/api/v1/outgoing-documents");

QString SignaturePath(const QString &id)
{
    return QStringLiteral("/api/v1/outgoing-documents/%1/signature").arg(id);
}

QString PrintPath(const QString &id)
{
    return QStringLiteral("/api/v1/outgoing-documents/%1/print").arg(id);
}

// Cuts a body of the form delimiter, disposition line, type line, blank line, document, closing
// delimiter. Fields are filled as the cut goes on, so a body that breaks off midway returns what
// was found up to there, with wellFormed untouched.
UploadPart SplitUpload(const QByteArray &body)
{
    UploadPart part;
    // The boundary is fixed, so only a client that sends exactly this one passes. The delimiter is
    // the boundary with two more dashes in front, as multipart bodies require.
    const QByteArray delimiter = QByteArrayLiteral("------WebKitFormBoundary7MA4YWxkTrZu0gW");
    const QByteArray head = delimiter + "\r\n";
    const QByteArray tail = "\r\n" + delimiter + "--\r\n";
    if (!body.startsWith(head) || !body.endsWith(tail))
        return part;
    qsizetype at = head.size();
    const qsizetype dispositionEnd = body.indexOf("\r\n", at);
    if (dispositionEnd < 0)
        return part;
    part.disposition = body.mid(at, dispositionEnd - at);
    at = dispositionEnd + 2;
    const qsizetype typeEnd = body.indexOf("\r\n", at);
    if (typeEnd < 0)
        return part;
    part.contentType = body.mid(at, typeEnd - at);
    at = typeEnd + 2;
    // Exactly two header lines are accepted: a third one would stand where the blank line must be.
    if (body.mid(at, 2) != "\r\n")
        return part;
    at += 2;
    const qsizetype documentEnd = body.size() - tail.size();
    // Without its own blank line, the line break that opens the tail is taken for it, and the
    // document would end 2 bytes before it starts. An empty document has documentEnd equal to at
    // and passes.
    if (documentEnd < at)
        return part;
    part.document = body.mid(at, documentEnd - at);
    const QByteArray lead = QByteArrayLiteral("Content-Disposition: form-data; name=\"content\"; filename=\"");
    // The lead itself ends with a quote, so a disposition that stops right there would also pass
    // endsWith. The size check demands a separate closing quote; filename="" still passes, with an
    // empty name.
    if (part.disposition.startsWith(lead) && part.disposition.endsWith('"') && part.disposition.size() > lead.size()) {
        part.fileName = part.disposition.mid(lead.size(), part.disposition.size() - lead.size() - 1);
        // One part only: the document holds no delimiter line of its own.
        part.wellFormed = !part.fileName.contains('"') && part.contentType == "content-type: application/xml"
                          && !part.document.contains("\r\n" + delimiter);
    }
    return part;
}

namespace {

const QString kEdoFakeDocsPrefix = QStringLiteral("/api/v1/outgoing-documents/");

FakeService::Reply EdoFakeJson(int status, const QByteArray &body)
{
    FakeService::Reply r;
    r.status = status;
    r.body = body;
    return r;
}

// For the message A, bare gives [{"err_message":"A"}] and otherwise
// {"errors":[{"error_message":"A"}]}, with the member name taken from key.
QByteArray EdoFakeErrors(const char *key, const QStringList &messages, bool bare)
{
    nlohmann::json errors = nlohmann::json::array();
    for (const QString &m : messages)
        errors.push_back({{key, m.toStdString()}});
    const nlohmann::json reply = bare ? errors : nlohmann::json{{"errors", errors}};
    return QByteArray::fromStdString(reply.dump());
}

// "<id>" of "/api/v1/outgoing-documents/<id>/<what>", decoded; empty when the path is
// of another shape.
QString EdoFakeIdOf(const QString &path, const QString &what)
{
    if (!path.startsWith(kEdoFakeDocsPrefix) || !path.endsWith(QLatin1Char('/') + what))
        return QString();
    // For /api/v1/outgoing-documents/doc-1/print the length is 38 - 27 - 5 - 1 = 5, which leaves
    // doc-1.
    const QString raw = path.mid(kEdoFakeDocsPrefix.size(), path.size() - kEdoFakeDocsPrefix.size() - what.size() - 1);
    // The slash is looked for before decoding, so an id that holds an encoded slash is still one
    // segment.
    if (raw.isEmpty() || raw.contains(QLatin1Char('/')))
        return QString();
    return QUrl::fromPercentEncoding(raw.toLatin1());
}

// "<id>" of "<prefix><id>" (one segment, decoded); empty otherwise.
QString EdoFakeArchiveId(const QString &path, const QString &prefix)
{
    if (!path.startsWith(prefix))
        return QString();
    const QString raw = path.mid(prefix.size());
    // A further segment, as in <id>/print, is refused here, so the archive answers only at the
    // document's own path.
    if (raw.isEmpty() || raw.contains(QLatin1Char('/')))
        return QString();
    return QUrl::fromPercentEncoding(raw.toLatin1());
}

// The archive goes only to a request that asks for a zip.
FakeService::Reply EdoFakeArchive(const FakeService::Request &request, const QByteArray &zip)
{
    if (!request.headers.value(QStringLiteral("accept")).contains(QLatin1String("application/zip")))
        return EdoFakeJson(406, QByteArrayLiteral("{\"code\":406,\"message\":\"Not Acceptable\"}"));
    FakeService::Reply r;
    r.body = zip;
    r.contentType = QStringLiteral("application/zip");
    return r;
}

// `openssl cms -verify -binary` of a detached base64 signature over bytes, against the test CA.
bool EdoFakeOpensslVerifies(const QString &signature, const QByteArray &bytes, bool gost, QString *report)
{
    // openssl reads both inputs from files; the directory and the files go when this object leaves
    // scope.
    QTemporaryDir dir;
    const QString signaturePath = dir.filePath(QStringLiteral("signature.der"));
    const QString contentPath = dir.filePath(QStringLiteral("content.xml"));
    // Each file is closed at the end of its turn, so the data is on disk before openssl starts. A
    // failed write returns false and leaves report untouched.
    for (const auto &[path, data] :
         {std::pair{signaturePath, QByteArray::fromBase64(signature.toLatin1())}, std::pair{contentPath, bytes}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
    }
    // -binary keeps openssl from converting line ends, which would change the signed bytes.
    // -content supplies the document, as a detached signature does not carry it, and -out drops
    // the copy that -verify would print.
    QStringList args{QStringLiteral("cms"),
                     QStringLiteral("-verify"),
                     QStringLiteral("-binary"),
                     QStringLiteral("-inform"),
                     QStringLiteral("DER"),
                     QStringLiteral("-in"),
                     signaturePath,
                     QStringLiteral("-content"),
                     contentPath,
                     QStringLiteral("-CAfile"),
                     TestCaPemPath(),
                     QStringLiteral("-out"),
                     QProcess::nullDevice()};
    // GOST algorithms come from a separate engine, which must be installed for such a signature to
    // verify.
    if (gost)
        args << QStringLiteral("-engine") << QStringLiteral("gost");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), args);
    // The wait has no time limit. An openssl that cannot be started makes waitForFinished return
    // false, so the result is false as well.
    const bool ok =
        openssl.waitForFinished(-1) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    if (report)
        *report = QString::fromLocal8Bit(openssl.readAllStandardError()).trimmed();
    return ok;
}

} // namespace

// Shared by the three handlers and the test's thread. The methods called by the handlers take the
// mutex themselves; Known and Bytes expect it to be held.
struct OutgoingDocs::State {
    mutable std::mutex mutex;
    UploadReply upload = UploadReply::Created;
    QStringList uploadErrors;
    // While set, raw answers uploads in place of the scripted kind, and nothing is stored.
    bool uploadRaw = false;
    FakeService::Reply raw;
    // Used up from the front before the counter. With one id A set, three uploads get A, doc-1 and
    // doc-2.
    QStringList nextIds;
    int counter = 0;
    // What uploads brought, apart from content, which a test sets. Where an id has both, content
    // is served and checked.
    QMap<QString, QByteArray> stored;
    QMap<QString, QByteArray> content;
    SignatureReply signature = SignatureReply::Created;
    QStringList signatureErrors;
    QMap<QString, QString> signatures;
    // Null means there is no print form, and print requests get 404; zip works the same way for
    // archives.
    QByteArray pdf;
    QByteArray zip;
    std::function<void(const QString &, const QByteArray &)> signedDocument;

    FakeService::Reply Upload(const FakeService::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (uploadRaw)
            return raw;
        switch (upload) {
        case UploadReply::Created:
        case UploadReply::Ok: {
            const QString id = nextIds.isEmpty() ? QStringLiteral("doc-%1").arg(++counter) : nextIds.takeFirst();
            // Only the document part is kept. The body is not judged here: even one that
            // SplitUpload cannot cut gets an id, so a test checks the form on the request returned
            // by Uploads.
            stored.insert(id, SplitUpload(request.body).document);
            return EdoFakeJson(upload == UploadReply::Created ? 201 : 200,
                               QByteArray::fromStdString(nlohmann::json{{"id", id.toStdString()}}.dump()));
        }
        // A success status with no id in it; nothing is stored, so no later request can name the
        // document.
        case UploadReply::WithoutId: return EdoFakeJson(201, QByteArrayLiteral("{}"));
        case UploadReply::ErrorsObject:
            return EdoFakeJson(400, EdoFakeErrors("error_message",
                                                  uploadErrors.isEmpty()
                                                      ? QStringList{QStringLiteral("Файл не соответствует схеме")}
                                                      : uploadErrors,
                                                  false));
        // The default message is itself JSON text, so err_message holds a string that a client has
        // to parse once more to reach the wording.
        case UploadReply::ErrorsArray:
            return EdoFakeJson(400, EdoFakeErrors("err_message",
                                                  uploadErrors.isEmpty() ? QStringList{QStringLiteral(
                                                      "{\"err_message\":\"Документ уже загружен\"}")}
                                                                         : uploadErrors,
                                                  true));
        case UploadReply::Unauthorized:
            return EdoFakeJson(401, QByteArrayLiteral("{\"error_message\":\"Unauthorized\"}"));
        case UploadReply::NoReply: {
            FakeService::Reply r;
            r.noReply = true;
            return r;
        }
        }
        // The cases above all return, so this is reached only by a value that has no case.
        return EdoFakeJson(500, {});
    }

    bool Known(const QString &id) const { return stored.contains(id) || content.contains(id); }

    QByteArray Bytes(const QString &id) const { return content.contains(id) ? content.value(id) : stored.value(id); }

    // Tries the path as content, print and archive in turn. A path fits at most one of these for a
    // known id, and whatever is left over gets 404, including a print or archive request before
    // its bytes are set.
    FakeService::Reply Get(const FakeService::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const QString contentId = EdoFakeIdOf(request.path, QStringLiteral("content"));
        if (!contentId.isEmpty() && Known(contentId))
            return Content(Bytes(contentId));
        const QString printId = EdoFakeIdOf(request.path, QStringLiteral("print"));
        if (!printId.isEmpty() && Known(printId) && !pdf.isNull()) {
            FakeService::Reply r;
            r.body = pdf;
            r.contentType = QStringLiteral("application/pdf");
            return r;
        }
        const QString archiveId = EdoFakeArchiveId(request.path, kEdoFakeDocsPrefix);
        if (!archiveId.isEmpty() && Known(archiveId) && !zip.isNull())
            return EdoFakeArchive(request, zip);
        return NotFound();
    }

    FakeService::Reply Sign(const FakeService::Request &request)
    {
        // A unique_lock, because it has to be released before the callback runs.
        std::unique_lock<std::mutex> lock(mutex);
        const QString id = EdoFakeIdOf(request.path, QStringLiteral("signature"));
        if (id.isEmpty() || !Known(id))
            return NotFound();
        // Returns before the signature is recorded, so after a lost reply SignatureText does not
        // show this attempt.
        if (signature == SignatureReply::NoReply) {
            FakeService::Reply r;
            r.noReply = true;
            return r;
        }
        // Recorded for a refused signature too, so a test can look at what was sent. A second
        // signature for the same id replaces the first.
        signatures.insert(id, QString::fromLatin1(request.body));
        // The answer is copied under the lock: the callback may script another one, which then
        // counts from the next request.
        const SignatureReply answer = signature;
        if (signedDocument && (answer == SignatureReply::Created || answer == SignatureReply::Ok)) {
            // Function and bytes are copied before unlocking, so the callback may call OnSigned,
            // SetContent or other methods that lock without deadlock. It runs before the reply is
            // returned, and not at all for a refusal.
            const auto told = signedDocument;
            const QByteArray bytes = Bytes(id);
            lock.unlock();
            told(id, bytes);
        }
        switch (answer) {
        case SignatureReply::Created: return EdoFakeJson(201, {});
        case SignatureReply::Ok: return EdoFakeJson(200, QByteArrayLiteral("{}"));
        case SignatureReply::ErrorsObject:
        // NoReply has returned above and is listed only to complete the switch.
        case SignatureReply::NoReply: break;
        }
        return EdoFakeJson(400, EdoFakeErrors("error_message",
                                              signatureErrors.isEmpty()
                                                  ? QStringList{QStringLiteral("Подпись не прошла проверку")}
                                                  : signatureErrors,
                                              false));
    }
};

// Each handler holds its own reference to the state, so requests that arrive after this object is
// gone still find it.
OutgoingDocs::OutgoingDocs(FakeService &fake) : m_fake(fake), m_state(std::make_shared<State>())
{
    const std::shared_ptr<State> state = m_state;
    m_fake.Handle(QStringLiteral("POST"), kUploadPath,
                  [state](const FakeService::Request &r) { return state->Upload(r); });
    m_fake.Handle(QStringLiteral("GET"), kEdoFakeDocsPrefix + QLatin1Char('*'),
                  [state](const FakeService::Request &r) { return state->Get(r); });
    // Signatures are the only POST known below the prefix; Sign answers 404 when the path does not
    // end in /signature.
    m_fake.Handle(QStringLiteral("POST"), kEdoFakeDocsPrefix + QLatin1Char('*'),
                  [state](const FakeService::Request &r) { return state->Sign(r); });
}

OutgoingDocs::~OutgoingDocs() = default;

// Ends a reply set by ScriptUploadRaw. The messages matter only to the two error kinds, and an
// empty list selects their default text. Stored documents and waiting ids stay.
void OutgoingDocs::ScriptUpload(UploadReply reply, const QStringList &errorMessages)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->uploadRaw = false;
    m_state->upload = reply;
    m_state->uploadErrors = errorMessages;
}

// Holds for all uploads until the next ScriptUpload call.
void OutgoingDocs::ScriptUploadRaw(int status, const QByteArray &body)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->uploadRaw = true;
    m_state->raw = EdoFakeJson(status, body);
}

// Replaces ids still waiting from an earlier call instead of adding to them.
void OutgoingDocs::NextIds(const QStringList &ids)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->nextIds = ids;
}

// Makes the id known even without an upload. For an uploaded id these bytes take over in content
// requests and signature checks, while Stored still returns the upload.
void OutgoingDocs::SetContent(const QString &id, const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->content.insert(id, bytes.isNull() ? QByteArray("") : bytes);
}

void OutgoingDocs::ScriptSignature(SignatureReply reply, const QStringList &errorMessages)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->signature = reply;
    m_state->signatureErrors = errorMessages;
}

// A null array takes the print form away again.
void OutgoingDocs::SetPdf(const QByteArray &pdf)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->pdf = pdf;
}

// Filters by path alone, so uploads, GETs below the prefix, signatures and requests for the
// outgoing list are all included.
QList<FakeService::Request> OutgoingDocs::Received() const
{
    QList<FakeService::Request> out;
    for (const FakeService::Request &r : m_fake.Received())
        if (r.path == kUploadPath || r.path.startsWith(kEdoFakeDocsPrefix))
            out.append(r);
    return out;
}

QList<FakeService::Request> OutgoingDocs::Uploads() const
{
    return m_fake.Received(QStringLiteral("POST"), kUploadPath);
}

// Counts attempts, whatever the reply was, including those answered with 404 or not at all.
QList<FakeService::Request> OutgoingDocs::Signatures() const
{
    QList<FakeService::Request> out;
    for (const FakeService::Request &r : m_fake.Received(QStringLiteral("POST"), kEdoFakeDocsPrefix + QLatin1Char('*')))
        if (r.path.endsWith(QLatin1String("/signature")))
            out.append(r);
    return out;
}

// Null when the id was never uploaded; content given through SetContent does not show here.
QByteArray OutgoingDocs::Stored(const QString &id) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->stored.value(id);
}

QString OutgoingDocs::SignatureText(const QString &id) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->signatures.value(id);
}

void OutgoingDocs::OnSigned(std::function<void(const QString &id, const QByteArray &document)> signedDocument)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->signedDocument = std::move(signedDocument);
}

// Checks the last recorded signature against the bytes as they are now, so a SetContent after
// signing changes the outcome. Without a signature the result is a default CmsCheck.
TrueApiDocsFake::CmsCheck OutgoingDocs::VerifySignature(const QString &id) const
{
    QString signature;
    QByteArray bytes;
    {
        // Only the copying is done under the lock, so the check does not hold up the handlers.
        std::lock_guard<std::mutex> lock(m_state->mutex);
        signature = m_state->signatures.value(id);
        bytes = m_state->Bytes(id);
    }
    if (signature.isEmpty())
        return {};
    return TrueApiDocsFake::VerifyCms(signature, bytes.isNull() ? QByteArray("") : bytes);
}

// With no recorded signature openssl gets an empty file and fails, so the result is false and
// report holds its message.
bool OutgoingDocs::OpensslVerifies(const QString &id, bool gost, QString *report) const
{
    QString signature;
    QByteArray bytes;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        signature = m_state->signatures.value(id);
        bytes = m_state->Bytes(id);
    }
    return EdoFakeOpensslVerifies(signature, bytes, gost, report);
}

// Null is stored as an empty, non-null array, so after this call archive requests are answered
// with a zip reply even if it has no bytes.
void OutgoingDocs::SetArchive(const QByteArray &zip)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->zip = zip.isNull() ? QByteArray("") : zip;
}

// --- Incoming documents, events and the lists.

const QString kIncomingPrefix = QStringLiteral("/api/v1/incoming-documents/");
const QString kIncomingListPath = QStringLiteral("/api/v1/incoming-documents");
// The same path as kUploadPath: the method tells them apart, with POST uploading and GET listing.
const QString kOutgoingListPath = QStringLiteral("/api/v1/outgoing-documents");

QString IncomingContentPath(const QString &id)
{
    return kIncomingPrefix + id + QStringLiteral("/content");
}

QString IncomingPrintPath(const QString &id)
{
    return kIncomingPrefix + id + QStringLiteral("/print");
}

// The archive has no suffix of its own; it is the document's path, requested with an Accept header
// for a zip.
QString ArchivePath(const QString &id, bool incoming)
{
    return (incoming ? kIncomingPrefix : kEdoFakeDocsPrefix) + id;
}

QString EventsPath(const QString &id)
{
    return kIncomingPrefix + id + QStringLiteral("/events");
}

// Three segments below the prefix, which is how Get tells this event from the created ones, whose
// paths go on to /content or /signature.
QString FixedEventPath(const QString &id)
{
    return EventsPath(id) + QStringLiteral("/113006");
}

QString EventContentPath(const QString &id, const QString &eventId)
{
    return EventsPath(id) + QLatin1Char('/') + eventId + QStringLiteral("/content");
}

QString EventSignaturePath(const QString &id, const QString &eventId)
{
    return EventsPath(id) + QLatin1Char('/') + eventId + QStringLiteral("/signature");
}

// The party goes in as sender, and totalVatAmount is left out. create_time_stamp must stay a
// number, as the list handler filters on it.
nlohmann::ordered_json IncomingItem(const ListEntry &e)
{
    return nlohmann::ordered_json{
        {"number", e.number.toStdString()},
        {"total_price", e.totalPrice},
        {"sender", {{"name", e.partyName.toStdString()}, {"inn", e.partyInn.toStdString()}}},
        {"type", e.type},
        {"status", e.status},
        {"date", e.date},
        {"create_time_stamp", e.createTimeStamp},
        {"id", e.id.toStdString()},
    };
}

// The same entry seen from the other side: the party is the recipient and the VAT total is added.
// The ordered type keeps the members in the order written here.
nlohmann::ordered_json OutgoingItem(const ListEntry &e)
{
    return nlohmann::ordered_json{
        {"number", e.number.toStdString()},
        {"date", e.date},
        {"recipient", {{"name", e.partyName.toStdString()}, {"inn", e.partyInn.toStdString()}}},
        {"type", e.type},
        {"status", e.status},
        {"total_price", e.totalPrice},
        {"total_vat_amount", e.totalVatAmount},
        {"id", e.id.toStdString()},
        {"create_time_stamp", e.createTimeStamp},
    };
}

// A negative count means the number of items. A page passes the full total instead: 3 items out of
// 10 matches are sent with count 10.
QByteArray ListJson(const QList<nlohmann::ordered_json> &items, int count)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const nlohmann::ordered_json &item : items)
        array.push_back(item);
    const nlohmann::ordered_json reply{{"items", array}, {"count", count < 0 ? int(items.size()) : count}};
    return QByteArray::fromStdString(reply.dump());
}

FakeService::Reply JsonReply(int status, const QByteArray &body)
{
    return EdoFakeJson(status, body);
}

// The body uses error and message, unlike the refused upload above with its error_message, so a
// client has to read both forms.
FakeService::Reply ListUnauthorized()
{
    return EdoFakeJson(401, QByteArrayLiteral("{\"error\":\"Unauthorized\",\"message\":\"Token is expired\"}"));
}

// Only body and type are set, so this is plain text where JSON is expected, with the status a
// Reply starts with.
FakeService::Reply DomainDoesNotExist()
{
    FakeService::Reply r;
    r.body = QByteArrayLiteral("Domain does not exist");
    r.contentType = QStringLiteral("text/plain");
    return r;
}

FakeService::Reply NotJson()
{
    FakeService::Reply r;
    r.body = QByteArrayLiteral("<html><body>Bad gateway</body></html>");
    r.contentType = QStringLiteral("text/html");
    return r;
}

FakeService::Reply NoReplyAtAll()
{
    FakeService::Reply r;
    r.noReply = true;
    return r;
}

// Builds a fixed buyer's title in which only the seller's file id varies. The id is inserted
// unescaped, so it must already be valid inside an XML attribute.
QByteArray BuyerTitle(const QString &sellerFileId)
{
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
            "<Файл ИдФайл=\"ON_NSCHFDOPPOK_2LT-BUYER_2LT-SELLER_20261216_7c1e2d3f-4a5b-4c6d-8e9f-a0b1c2d3e4f5\" "
            "ВерсФорм=\"5.01\" ВерсПрог=\"EDO lite\">\r\n"
            "<СвУчДокОбор ИдОтпр=\"2LT-BUYER\" ИдПол=\"2LT-SELLER\"/>\r\n"
            "<ИнфПок КНД=\"1115132\" ДатаИнфПок=\"16.12.2026\" ВремИнфПок=\"12.30.00\" "
            "НаимЭконСубСост=\"ООО «Покупатель», ИНН 7701234567\">\r\n"
            "<ИдИнфПрод ИдФайлИнфПр=\"%1\" ДатаФайлИнфПр=\"16.12.2026\" ВремФайлИнфПр=\"10.15.00\">"
            "<ЭП>MIIBexampleSignatureOfTheSeller==</ЭП></ИдИнфПрод>\r\n"
            "<СодФХЖ4 НаимДокОпрПр=\"Документ об отгрузке товаров (выполнении работ), передаче "
            "имущественных прав (документ об оказании услуг)\" Функция=\"СЧФДОП\" "
            "ДатаСчФИнфПр=\"16.12.2026\">\r\n"
            "<СвПрин СодОпер=\"Товары (работы, услуги, права) приняты без расхождений (претензий)\" "
            "ДатаПрин=\"16.12.2026\"><КодСодОпер КодИтога=\"1\"/></СвПрин>\r\n"
            "</СодФХЖ4>\r\n"
            "<Подписант ОблПолн=\"2\" Статус=\"4\" ОснПолн=\"Должностные обязанности\">"
            "<ЮЛ ИННЮЛ=\"7701234567\" Должн=\"Директор\">"
            "<ФИО Фамилия=\"Иванов\" Имя=\"Иван\" Отчество=\"Иванович\"/></ЮЛ></Подписант>\r\n"
            "</ИнфПок>\r\n"
            "</Файл>\r\n")
            .arg(sellerFileId);
    // The bytes have to match the windows-1251 declaration, or a parser that follows it would
    // misread the Cyrillic names.
    return ToCp1251(xml);
}

namespace {

// The path after the incoming prefix, cut into decoded segments; empty when it is not
// below the prefix or a segment is empty.
QStringList EdoFakeIncomingSegments(const QString &path)
{
    if (!path.startsWith(kIncomingPrefix))
        return {};
    // Splitting comes before decoding, so an encoded slash stays inside its segment. The rest
    // in-1/events/ev-1/content gives four segments; a trailing slash adds an empty one and voids
    // the whole path.
    const QStringList raw = path.mid(kIncomingPrefix.size()).split(QLatin1Char('/'));
    QStringList out;
    for (const QString &segment : raw) {
        if (segment.isEmpty())
            return {};
        out.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    }
    return out;
}

// Keeps the query as raw text, as names in arrival order and as values by name, so a test can
// check any of these. Values are not percent-decoded.
ListQuery EdoFakeListQuery(const QString &query)
{
    ListQuery q;
    q.raw = query;
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Cuts at the first equals sign: a=b=c gives the value b=c. A name without the sign gets a
        // null value, while offset= gets an empty one.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? pair : pair.left(eq);
        q.keys.append(key);
        q.values.insert(key, eq < 0 ? QString() : pair.mid(eq + 1));
    }
    return q;
}

// One created event. The signature is checked against served, not xml, so changing the XML after
// the fetch does not alter what the client is held to.
struct EdoFakeEvent {
    QString document;
    QByteArray xml;
    QByteArray served; // null until fetched
    QString signature;
};

// One document list. A request takes the first reply in once if there is one, then raw if
// scripted, and only then a page of items; its query is recorded in each case.
struct EdoFakeList {
    QList<nlohmann::ordered_json> items;
    bool scripted = false;
    FakeService::Reply raw;
    QList<FakeService::Reply> once;
    QList<ListQuery> queries;
};

} // namespace

struct IncomingDocs::State {
    mutable std::mutex mutex;
    // The keys are the known documents; requests for an id missing here get 404, whatever else was
    // set for it.
    QMap<QString, QByteArray> content;
    QMap<QString, QByteArray> pdfs;
    QMap<QString, QByteArray> zips;
    // Common to documents that have no entry of their own in pdfs; zip stands in the same relation
    // to zips.
    QByteArray pdf;
    QByteArray zip;
    EventReply eventReply = EventReply::Created;
    QByteArray refusal;
    bool eventRaw = false;
    FakeService::Reply eventRawReply;
    QStringList nextEventIds;
    int eventCounter = 0;
    // Given to each event created from now on; while null, they get BuyerTitle() instead.
    QByteArray nextXml;
    QMap<QString, EdoFakeEvent> events;
    EventSignatureReply signatureReply = EventSignatureReply::Created;
    QStringList signatureErrors;
    FakeService::Reply fixedEvent = EdoFakeJson(200, QByteArrayLiteral("{\"id\":\"113006\",\"type\":\"acceptance\"}"));
    EdoFakeList incomingList;
    EdoFakeList outgoingList;

    FakeService::Reply Bytes(const QByteArray &bytes, const char *type) const
    {
        FakeService::Reply r;
        r.body = bytes;
        r.contentType = QString::fromLatin1(type);
        return r;
    }

    FakeService::Reply Get(const FakeService::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const QStringList s = EdoFakeIncomingSegments(request.path);
        // This check comes first and makes s[0] valid for the rest.
        if (s.isEmpty() || !content.contains(s[0]))
            return NotFound();
        const QString &id = s[0];
        if (s.size() == 1) {
            // A document's own archive wins over the common one, and only when both are lacking is
            // the reply 404.
            const QByteArray bytes = zips.value(id, zip);
            return bytes.isNull() ? NotFound() : EdoFakeArchive(request, bytes);
        }
        if (s.size() == 2 && s[1] == QLatin1String("content"))
            return Content(content.value(id));
        if (s.size() == 2 && s[1] == QLatin1String("print")) {
            const QByteArray bytes = pdfs.value(id, pdf);
            return bytes.isNull() ? NotFound() : Bytes(bytes, "application/pdf");
        }
        if (s.size() == 3 && s[1] == QLatin1String("events") && s[2] == QLatin1String("113006"))
            return fixedEvent;
        if (s.size() == 4 && s[1] == QLatin1String("events") && s[3] == QLatin1String("content")) {
            auto it = events.find(s[2]);
            // An event answers only below the document it was created for; under another
            // document's id it counts as unknown.
            if (it == events.end() || it->document != id)
                return NotFound();
            // Records exactly what the client received. Each further fetch replaces it, so the
            // last one counts for the signature check.
            it->served = it->xml;
            return Bytes(it->xml, "application/xml");
        }
        return NotFound();
    }

    FakeService::Reply Post(const FakeService::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const QStringList s = EdoFakeIncomingSegments(request.path);
        // value(1) gives an empty string for a path of one segment, where s[1] would be out of
        // range.
        if (s.isEmpty() || !content.contains(s[0]) || s.value(1) != QLatin1String("events"))
            return NotFound();
        const QString &id = s[0];
        if (s.size() == 2)
            return CreateEvent(id);
        if (s.size() == 4 && s[3] == QLatin1String("signature")) {
            auto it = events.find(s[2]);
            if (it == events.end() || it->document != id)
                return NotFound();
            // As with outgoing documents, a lost reply leaves no recorded signature, while a
            // refused one does.
            if (signatureReply == EventSignatureReply::NoReply)
                return NoReplyAtAll();
            it->signature = QString::fromLatin1(request.body);
            switch (signatureReply) {
            case EventSignatureReply::Created: return EdoFakeJson(201, {});
            case EventSignatureReply::Ok: return EdoFakeJson(200, QByteArrayLiteral("{}"));
            case EventSignatureReply::Refused:
            case EventSignatureReply::NoReply: break;
            }
            return EdoFakeJson(400, EdoFakeErrors("error_message",
                                                  signatureErrors.isEmpty()
                                                      ? QStringList{QStringLiteral("Подпись не прошла проверку")}
                                                      : signatureErrors,
                                                  false));
        }
        return NotFound();
    }

    // Post calls this with the mutex held; locking again here would deadlock.
    FakeService::Reply CreateEvent(const QString &id)
    {
        if (eventRaw)
            return eventRawReply;
        switch (eventReply) {
        case EventReply::Created: {
            const QString ev =
                nextEventIds.isEmpty() ? QStringLiteral("ev-%1").arg(++eventCounter) : nextEventIds.takeFirst();
            // An id that is already in use replaces the earlier event together with its fetched
            // XML and signature. More than one event per document is allowed, and a refusal comes
            // only from the script.
            events.insert(ev, EdoFakeEvent{id, nextXml.isNull() ? BuyerTitle() : nextXml, QByteArray(), QString()});
            return EdoFakeJson(201, QByteArray::fromStdString(nlohmann::json{{"id", ev.toStdString()}}.dump()));
        }
        // No event is stored. A null refusal selects the default body, but an empty non-null one
        // is sent as it is.
        case EventReply::AlreadySigned:
            return EdoFakeJson(
                405, refusal.isNull() ? QByteArrayLiteral("{\"error_message\":\"Документ уже подписан\"}") : refusal);
        case EventReply::NoReply: return NoReplyAtAll();
        }
        return EdoFakeJson(500, {});
    }

    // Stamps 100, 200 and 300 with created_from=150 and created_to=300 leave 200 and 300. With
    // offset=1 and limit=1 the page then holds only 300, and count is 2.
    FakeService::Reply List(EdoFakeList &list, const FakeService::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const ListQuery query = EdoFakeListQuery(request.query);
        // Recorded before a reply is chosen, so ListRequests also shows queries that met a
        // scripted failure.
        list.queries.append(query);
        if (!list.once.isEmpty())
            return list.once.takeFirst();
        if (list.scripted)
            return list.raw;
        bool fromOk = false, toOk = false;
        const qint64 from = query.Value(QStringLiteral("created_from")).toLongLong(&fromOk);
        const qint64 to = query.Value(QStringLiteral("created_to")).toLongLong(&toOk);
        QList<nlohmann::ordered_json> chosen;
        for (const nlohmann::ordered_json &item : list.items) {
            const qint64 created = item.value("create_time_stamp", qint64(0));
            // Both bounds are inclusive, and one that is missing or not a number does not filter.
            // An item without a stamp counts as 0.
            if ((!fromOk || created >= from) && (!toOk || created <= to))
                chosen.append(item);
        }
        // Taken before paging, so that a client can tell from count whether more pages follow.
        const int total = int(chosen.size());
        const int offset = qMax(0, query.Value(QStringLiteral("offset")).toInt());
        bool limitOk = false;
        const int limit = query.Value(QStringLiteral("limit")).toInt(&limitOk);
        chosen = chosen.mid(offset);
        // A limit of 0 gives no items, whereas a missing, malformed or negative one gives
        // everything after the offset.
        if (limitOk && limit >= 0)
            chosen = chosen.mid(0, limit);
        return EdoFakeJson(200, ListJson(chosen, total));
    }
};

// Registers the outgoing list as well, since OutgoingDocs takes only POST on that path. The list
// handlers share one method and differ in the list they pass.
IncomingDocs::IncomingDocs(FakeService &fake) : m_fake(fake), m_state(std::make_shared<State>())
{
    const std::shared_ptr<State> state = m_state;
    m_fake.Handle(QStringLiteral("GET"), kIncomingPrefix + QLatin1Char('*'),
                  [state](const FakeService::Request &r) { return state->Get(r); });
    m_fake.Handle(QStringLiteral("POST"), kIncomingPrefix + QLatin1Char('*'),
                  [state](const FakeService::Request &r) { return state->Post(r); });
    m_fake.Handle(QStringLiteral("GET"), kIncomingListPath,
                  [state](const FakeService::Request &r) { return state->List(state->incomingList, r); });
    m_fake.Handle(QStringLiteral("GET"), kOutgoingListPath,
                  [state](const FakeService::Request &r) { return state->List(state->outgoingList, r); });
}

IncomingDocs::~IncomingDocs() = default;

// Must come before any request for the id. Adding the same id again replaces the bytes and keeps
// its events.
void IncomingDocs::AddDocument(const QString &id, const QByteArray &content)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->content.insert(id, content.isNull() ? QByteArray("") : content);
}

// Null withdraws the common print form, after which documents without one of their own get 404.
void IncomingDocs::SetPdf(const QByteArray &pdf)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->pdf = pdf;
}

// Null becomes an empty array here, as a null entry would be answered with 404 instead of an empty
// PDF.
void IncomingDocs::SetPdf(const QString &id, const QByteArray &pdf)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->pdfs.insert(id, pdf.isNull() ? QByteArray("") : pdf);
}

void IncomingDocs::SetArchive(const QByteArray &zip)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->zip = zip;
}

void IncomingDocs::SetArchive(const QString &id, const QByteArray &zip)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->zips.insert(id, zip.isNull() ? QByteArray("") : zip);
}

// Ends a reply set by ScriptEventRaw. The body is used only for AlreadySigned.
void IncomingDocs::ScriptEvent(EventReply reply, const QByteArray &refusalBody)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->eventRaw = false;
    m_state->eventReply = reply;
    m_state->refusal = refusalBody;
}

void IncomingDocs::ScriptEventRaw(int status, const QByteArray &body)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->eventRaw = true;
    m_state->eventRawReply = EdoFakeJson(status, body);
}

void IncomingDocs::NextEventIds(const QStringList &ids)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->nextEventIds = ids;
}

// Applies to events created later, not to existing ones; null goes back to BuyerTitle.
void IncomingDocs::SetEventXml(const QByteArray &xml)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->nextXml = xml;
}

// Changes an event that exists and ignores an unknown id. The copy already served stays as it was
// until the client fetches the XML again.
void IncomingDocs::SetEventXml(const QString &eventId, const QByteArray &xml)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto it = m_state->events.find(eventId);
    if (it != m_state->events.end())
        it->xml = xml;
}

void IncomingDocs::ScriptEventSignature(EventSignatureReply reply, const QStringList &errorMessages)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->signatureReply = reply;
    m_state->signatureErrors = errorMessages;
}

void IncomingDocs::SetFixedEvent(const FakeService::Reply &reply)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->fixedEvent = reply;
}

// Ends a ScriptList reply, but replies queued by ScriptListOnce are still sent first.
void IncomingDocs::SetList(bool incoming, const QList<nlohmann::ordered_json> &items)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    EdoFakeList &list = incoming ? m_state->incomingList : m_state->outgoingList;
    list.items = items;
    list.scripted = false;
}

// Puts the item in front. List keeps the stored order, so the new entry is on the first page and
// the others move back by one.
void IncomingDocs::AddToList(bool incoming, const nlohmann::ordered_json &item)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    EdoFakeList &list = incoming ? m_state->incomingList : m_state->outgoingList;
    list.items.prepend(item);
    list.scripted = false;
}

// Holds until SetList or AddToList is called; the items are kept meanwhile.
void IncomingDocs::ScriptList(bool incoming, const FakeService::Reply &reply)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    EdoFakeList &list = incoming ? m_state->incomingList : m_state->outgoingList;
    list.scripted = true;
    list.raw = reply;
}

void IncomingDocs::ScriptListOnce(bool incoming, const FakeService::Reply &reply)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    (incoming ? m_state->incomingList : m_state->outgoingList).once.append(reply);
}

// The list paths count only for GET, because a POST to the outgoing one is an upload and belongs
// to OutgoingDocs.
QList<FakeService::Request> IncomingDocs::Received() const
{
    QList<FakeService::Request> out;
    for (const FakeService::Request &r : m_fake.Received())
        if (r.path.startsWith(kIncomingPrefix)
            || (r.method == QLatin1String("GET") && (r.path == kIncomingListPath || r.path == kOutgoingListPath)))
            out.append(r);
    return out;
}

// Signature requests go to the same prefix with POST, so the ending decides. Refused creations are
// included.
QList<FakeService::Request> IncomingDocs::EventCreations() const
{
    QList<FakeService::Request> out;
    for (const FakeService::Request &r : m_fake.Received(QStringLiteral("POST"), kIncomingPrefix + QLatin1Char('*')))
        if (r.path.endsWith(QLatin1String("/events")))
            out.append(r);
    return out;
}

QList<FakeService::Request> IncomingDocs::EventSignatures() const
{
    QList<FakeService::Request> out;
    for (const FakeService::Request &r : m_fake.Received(QStringLiteral("POST"), kIncomingPrefix + QLatin1Char('*')))
        if (r.path.endsWith(QLatin1String("/signature")))
            out.append(r);
    return out;
}

QList<ListQuery> IncomingDocs::ListRequests(bool incoming) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return (incoming ? m_state->incomingList : m_state->outgoingList).queries;
}

// Null until the XML has been fetched, and also for an unknown event.
QByteArray IncomingDocs::EventXmlServed(const QString &eventId) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->events.value(eventId).served;
}

QString IncomingDocs::EventSignatureText(const QString &eventId) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->events.value(eventId).signature;
}

QString IncomingDocs::EventDocument(const QString &eventId) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->events.value(eventId).document;
}

// The client has to fetch the XML before the check can succeed: without a fetch or a signature the
// result is a default CmsCheck.
TrueApiDocsFake::CmsCheck IncomingDocs::VerifyEventSignature(const QString &eventId) const
{
    EdoFakeEvent event;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        event = m_state->events.value(eventId);
    }
    if (event.signature.isEmpty() || event.served.isNull())
        return {};
    return TrueApiDocsFake::VerifyCms(event.signature, event.served);
}

bool IncomingDocs::OpensslVerifiesEvent(const QString &eventId, bool gost, QString *report) const
{
    EdoFakeEvent event;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        event = m_state->events.value(eventId);
    }
    // Returns before openssl is run, so report keeps whatever it held.
    if (event.signature.isEmpty() || event.served.isNull())
        return false;
    return EdoFakeOpensslVerifies(event.signature, event.served, gost, report);
}

} // namespace EdoLiteFake
