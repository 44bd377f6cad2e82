#pragma once
#include "fake/fake_services.h"
#include "fake/true_api_docs_fake.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// EDO lite's outgoing documents on a FakeService: the content of a document by its id,
// as the service keeps it (windows-1251 bytes).
namespace EdoLiteFake {

// "/api/v1/outgoing-documents/<id>/content".
QString ContentPath(const QString &id);
// The document's bytes as they are, labelled as XML.
FakeService::Reply Content(const QByteArray &bytes);
// A document the service does not know: 404 with its error body.
FakeService::Reply NotFound();
// Answers the content of the document with these bytes, every other id with 404.
void AnswerContent(FakeService &fake, const QString &id, const QByteArray &bytes);
// Settings lines that point EDO lite at the fake and trust the test CA: "[Hosts]...".
QString Settings(const FakeService &fake);

// The paths of the outgoing-document calls ("/api/v1/outgoing-documents", ".../<id>/signature",
// ".../<id>/print"); the id as it stands on the wire.
extern const QString kUploadPath;
QString SignaturePath(const QString &id);
QString PrintPath(const QString &id);

// How the upload answers.
enum class UploadReply {
    Created,      // 201 {"id": <next id>}, the document stored under it
    Ok,           // 200 {"id": <next id>}, stored likewise
    WithoutId,    // 201 {} : nothing stored
    ErrorsObject, // 400 {"errors":[{"error_message": ...}, ...]}
    ErrorsArray,  // 400 [{"err_message": ...}, ...]
    Unauthorized, // 401 with the service's own body
    NoReply,      // the connection closes without a reply
};

// How the signature call answers.
enum class SignatureReply {
    Created,      // 201, the signature stored
    Ok,           // 200 (a rejection to the program), stored nonetheless
    ErrorsObject, // 400 {"errors":[{"error_message": ...}]}
    NoReply,
};

// One upload as the fake took it apart: the multipart body cut at its boundary lines.
struct UploadPart {
    bool wellFormed = false; // exactly the lines the service expects, one part "content"
    QByteArray disposition;  // the part's Content-Disposition line, bytes as sent
    QByteArray fileName;     // the filename="..." value, bytes as sent (UTF-8)
    QByteArray contentType;  // the part's content-type line
    QByteArray document;     // the file's bytes
};
UploadPart SplitUpload(const QByteArray &body);

// The outgoing documents of EDO lite on a fake (which may serve other services besides):
// scriptable per call and recording. An upload answered with an id stores the document's
// bytes under it; the content call answers the stored bytes (404 for an unknown id); the
// signature call keeps the base64 text it got; print answers the PDF bytes set. The
// scripts hold until changed.
class OutgoingDocs
{
public:
    explicit OutgoingDocs(FakeService &fake);
    ~OutgoingDocs();
    OutgoingDocs(const OutgoingDocs &) = delete;
    OutgoingDocs &operator=(const OutgoingDocs &) = delete;

    // The upload's answer; errorMessages fill the errors of ErrorsObject / ErrorsArray
    // (defaults when empty).
    void ScriptUpload(UploadReply reply, const QStringList &errorMessages = {});
    // Any upload reply, as given.
    void ScriptUploadRaw(int status, const QByteArray &body);
    // The ids the next uploads answer, in turn; after them "doc-1", "doc-2", ...
    void NextIds(const QStringList &ids);
    // The content call answers these bytes for the id instead of the stored ones (an empty
    // array: 200 with an empty body).
    void SetContent(const QString &id, const QByteArray &bytes);
    void ScriptSignature(SignatureReply reply, const QStringList &errorMessages = {});
    void SetPdf(const QByteArray &pdf);

    // What came: every request of the calls in arrival order (method, path, headers, body).
    QList<FakeService::Request> Received() const;
    QList<FakeService::Request> Uploads() const;
    QList<FakeService::Request> Signatures() const;
    // The bytes stored under an id (null when none).
    QByteArray Stored(const QString &id) const;
    // The last signature posted for an id, checked by OpenSSL against the test CA over the
    // bytes the fake stored for it (or set with SetContent).
    QString SignatureText(const QString &id) const;
    TrueApiDocsFake::CmsCheck VerifySignature(const QString &id) const;
    // The same check by the command line: `openssl cms -verify -binary -content <stored bytes>`
    // against the test CA (with the gost engine for a GOST key); its complaint in report.
    bool OpensslVerifies(const QString &id, bool gost, QString *report = nullptr) const;

private:
    struct State;
    FakeService &m_fake;
    std::shared_ptr<State> m_state;
};

} // namespace EdoLiteFake
