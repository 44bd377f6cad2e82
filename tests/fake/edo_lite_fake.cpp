#include "fake/edo_lite_fake.h"

#include "fake/test_ca.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <mutex>
#include <utility>

namespace EdoLiteFake {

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

void AnswerContent(FakeService &fake, const QString &id, const QByteArray &bytes)
{
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v1/outgoing-documents/*"), NotFound());
    fake.Answer(QStringLiteral("GET"), ContentPath(id), Content(bytes));
}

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

UploadPart SplitUpload(const QByteArray &body)
{
    UploadPart part;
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
    if (body.mid(at, 2) != "\r\n")
        return part;
    at += 2;
    const qsizetype documentEnd = body.size() - tail.size();
    if (documentEnd < at)
        return part;
    part.document = body.mid(at, documentEnd - at);
    const QByteArray lead = QByteArrayLiteral("Content-Disposition: form-data; name=\"content\"; filename=\"");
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
    const QString raw = path.mid(kEdoFakeDocsPrefix.size(), path.size() - kEdoFakeDocsPrefix.size() - what.size() - 1);
    if (raw.isEmpty() || raw.contains(QLatin1Char('/')))
        return QString();
    return QUrl::fromPercentEncoding(raw.toLatin1());
}

} // namespace

struct OutgoingDocs::State {
    mutable std::mutex mutex;
    UploadReply upload = UploadReply::Created;
    QStringList uploadErrors;
    bool uploadRaw = false;
    FakeService::Reply raw;
    QStringList nextIds;
    int counter = 0;
    QMap<QString, QByteArray> stored;
    QMap<QString, QByteArray> content;
    SignatureReply signature = SignatureReply::Created;
    QStringList signatureErrors;
    QMap<QString, QString> signatures;
    QByteArray pdf;

    FakeService::Reply Upload(const FakeService::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (uploadRaw)
            return raw;
        switch (upload) {
        case UploadReply::Created:
        case UploadReply::Ok: {
            const QString id = nextIds.isEmpty() ? QStringLiteral("doc-%1").arg(++counter) : nextIds.takeFirst();
            stored.insert(id, SplitUpload(request.body).document);
            return EdoFakeJson(upload == UploadReply::Created ? 201 : 200,
                               QByteArray::fromStdString(nlohmann::json{{"id", id.toStdString()}}.dump()));
        }
        case UploadReply::WithoutId: return EdoFakeJson(201, QByteArrayLiteral("{}"));
        case UploadReply::ErrorsObject:
            return EdoFakeJson(400, EdoFakeErrors("error_message",
                                                  uploadErrors.isEmpty()
                                                      ? QStringList{QStringLiteral("Файл не соответствует схеме")}
                                                      : uploadErrors,
                                                  false));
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
        return EdoFakeJson(500, {});
    }

    bool Known(const QString &id) const { return stored.contains(id) || content.contains(id); }

    QByteArray Bytes(const QString &id) const { return content.contains(id) ? content.value(id) : stored.value(id); }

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
        return NotFound();
    }

    FakeService::Reply Sign(const FakeService::Request &request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const QString id = EdoFakeIdOf(request.path, QStringLiteral("signature"));
        if (id.isEmpty() || !Known(id))
            return NotFound();
        if (signature == SignatureReply::NoReply) {
            FakeService::Reply r;
            r.noReply = true;
            return r;
        }
        signatures.insert(id, QString::fromLatin1(request.body));
        switch (signature) {
        case SignatureReply::Created: return EdoFakeJson(201, {});
        case SignatureReply::Ok: return EdoFakeJson(200, QByteArrayLiteral("{}"));
        case SignatureReply::ErrorsObject:
        case SignatureReply::NoReply: break;
        }
        return EdoFakeJson(400, EdoFakeErrors("error_message",
                                              signatureErrors.isEmpty()
                                                  ? QStringList{QStringLiteral("Подпись не прошла проверку")}
                                                  : signatureErrors,
                                              false));
    }
};

OutgoingDocs::OutgoingDocs(FakeService &fake) : m_fake(fake), m_state(std::make_shared<State>())
{
    const std::shared_ptr<State> state = m_state;
    m_fake.Handle(QStringLiteral("POST"), kUploadPath,
                  [state](const FakeService::Request &r) { return state->Upload(r); });
    m_fake.Handle(QStringLiteral("GET"), kEdoFakeDocsPrefix + QLatin1Char('*'),
                  [state](const FakeService::Request &r) { return state->Get(r); });
    m_fake.Handle(QStringLiteral("POST"), kEdoFakeDocsPrefix + QLatin1Char('*'),
                  [state](const FakeService::Request &r) { return state->Sign(r); });
}

OutgoingDocs::~OutgoingDocs() = default;

void OutgoingDocs::ScriptUpload(UploadReply reply, const QStringList &errorMessages)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->uploadRaw = false;
    m_state->upload = reply;
    m_state->uploadErrors = errorMessages;
}

void OutgoingDocs::ScriptUploadRaw(int status, const QByteArray &body)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->uploadRaw = true;
    m_state->raw = EdoFakeJson(status, body);
}

void OutgoingDocs::NextIds(const QStringList &ids)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->nextIds = ids;
}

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

void OutgoingDocs::SetPdf(const QByteArray &pdf)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->pdf = pdf;
}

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

QList<FakeService::Request> OutgoingDocs::Signatures() const
{
    QList<FakeService::Request> out;
    for (const FakeService::Request &r : m_fake.Received(QStringLiteral("POST"), kEdoFakeDocsPrefix + QLatin1Char('*')))
        if (r.path.endsWith(QLatin1String("/signature")))
            out.append(r);
    return out;
}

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

TrueApiDocsFake::CmsCheck OutgoingDocs::VerifySignature(const QString &id) const
{
    QString signature;
    QByteArray bytes;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        signature = m_state->signatures.value(id);
        bytes = m_state->Bytes(id);
    }
    if (signature.isEmpty())
        return {};
    return TrueApiDocsFake::VerifyCms(signature, bytes.isNull() ? QByteArray("") : bytes);
}

bool OutgoingDocs::OpensslVerifies(const QString &id, bool gost, QString *report) const
{
    QString signature;
    QByteArray bytes;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        signature = m_state->signatures.value(id);
        bytes = m_state->Bytes(id);
    }
    QTemporaryDir dir;
    const QString signaturePath = dir.filePath(QStringLiteral("signature.der"));
    const QString contentPath = dir.filePath(QStringLiteral("content.xml"));
    for (const auto &[path, data] :
         {std::pair{signaturePath, QByteArray::fromBase64(signature.toLatin1())}, std::pair{contentPath, bytes}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
    }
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
    if (gost)
        args << QStringLiteral("-engine") << QStringLiteral("gost");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), args);
    const bool ok =
        openssl.waitForFinished(-1) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    if (report)
        *report = QString::fromLocal8Bit(openssl.readAllStandardError()).trimmed();
    return ok;
}

} // namespace EdoLiteFake
