#pragma once
#include "fake/fake_services.h"
#include "fake/true_api_docs_fake.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

// EDO lite on a FakeService. OutgoingDocs: the outgoing documents (upload, content,
// signature, print, archive). IncomingDocs: the incoming documents (content, print,
// archive), their acceptance events (creation, the event's XML, its signature, the fixed
// event 113006) and the journal's two lists, incoming and outgoing. Both can stand on one
// fake; each records what it got and answers as scripted.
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
    // The archive (zip bytes) every known document answers to GET ".../<id>" with
    // "Accept: application/zip" (406 without that header, 404 while none is set).
    void SetArchive(const QByteArray &zip);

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
    // Called on the server thread with each document whose signature was taken (201 or 200):
    // its id and bytes, before the reply leaves. The journal that lists what was sent builds on it.
    void OnSigned(std::function<void(const QString &id, const QByteArray &document)> signedDocument);
    // The same check by the command line: `openssl cms -verify -binary -content <stored bytes>`
    // against the test CA (with the gost engine for a GOST key); its complaint in report.
    bool OpensslVerifies(const QString &id, bool gost, QString *report = nullptr) const;

private:
    struct State;
    FakeService &m_fake;
    std::shared_ptr<State> m_state;
};

// --- Incoming documents, events and the lists.

// The paths as they stand on the wire (ids given as they go, already of the service's form).
extern const QString kIncomingPrefix;   // "/api/v1/incoming-documents/"
extern const QString kIncomingListPath; // "/api/v1/incoming-documents"
extern const QString kOutgoingListPath; // "/api/v1/outgoing-documents" (GET; the upload POSTs there)
QString IncomingContentPath(const QString &id);
QString IncomingPrintPath(const QString &id);
// The archive: the document's own path, prefix by direction.
QString ArchivePath(const QString &id, bool incoming);
QString EventsPath(const QString &id);
QString FixedEventPath(const QString &id); // ".../<id>/events/113006"
QString EventContentPath(const QString &id, const QString &eventId);
QString EventSignaturePath(const QString &id, const QString &eventId);

// A list entry of the journal, as the service writes it: money in kopecks, times in unix
// seconds (UTC). party is the sender of an incoming document, the recipient of an outgoing.
struct ListEntry {
    QString id;
    QString number;
    qint64 totalPrice = 0;
    qint64 totalVatAmount = 0;
    QString partyName;
    QString partyInn;
    int type = 0;
    int status = 0;
    qint64 date = 0;
    qint64 createTimeStamp = 0;
};
// {"number", "total_price", "sender": {"name", "inn"}, "type", "status", "date",
// "create_time_stamp", "id"}.
nlohmann::ordered_json IncomingItem(const ListEntry &entry);
// {"number", "date", "recipient": {"name", "inn"}, "type", "status", "total_price",
// "total_vat_amount", "id", "create_time_stamp"}.
nlohmann::ordered_json OutgoingItem(const ListEntry &entry);
// {"items": [...], "count": n} written without blanks (an empty list is exactly
// {"items":[],"count":0}); count -1: the number of items.
QByteArray ListJson(const QList<nlohmann::ordered_json> &items, int count = -1);

// Raw list replies.
FakeService::Reply ListUnauthorized();   // 401 {"error": ..., "message": ...}
FakeService::Reply DomainDoesNotExist(); // 200, the text "Domain does not exist"
FakeService::Reply NotJson();            // 200, an HTML page
FakeService::Reply NoReplyAtAll();       // the connection closes without a reply
FakeService::Reply JsonReply(int status, const QByteArray &body);

// The buyer's title of a 5.01 УПД as the service generates it for an acceptance event:
// windows-1251 XML, valid against ON_NSCHFDOPPOK_1_997_02_05_01_02.xsd. sellerFileId names
// the seller's file it answers.
QByteArray BuyerTitle(const QString &sellerFileId = QStringLiteral(
                          "ON_NSCHFDOPPR_2LT-SELLER_2LT-BUYER_20261216_0b5d3f7e-1c2a-4e5b-8f90-123456789abc"));

// How the event creation answers.
enum class EventReply {
    Created,       // 201 {"id": <next event id>}, the event made
    AlreadySigned, // 405 with the service's body (eventRefusal)
    NoReply,
};
// How the event's signature answers.
enum class EventSignatureReply {
    Created, // 201, stored
    Ok,      // 200, stored
    Refused, // 400 {"errors":[{"error_message": ...}]}, stored nonetheless
    NoReply,
};

// One list request as it came: its query taken apart (values still percent-encoded).
struct ListQuery {
    QString raw;      // the query without "?"
    QStringList keys; // in order
    QMap<QString, QString> values;
    bool Has(const QString &key) const { return values.contains(key); }
    QString Value(const QString &key) const { return values.value(key); }
};

// The incoming side and the lists (see the top of this file). A document is known once
// added; its content, print and archive are answered for it (404 for an unknown id). An event
// created answers its XML (BuyerTitle() unless set) and takes a signature checked against
// exactly the bytes served. The lists answer the entries set: with created_from and
// created_to only those created in that period (create_time_stamp), then offset and limit
// applied; or a scripted raw reply. The scripts hold until changed.
class IncomingDocs
{
public:
    explicit IncomingDocs(FakeService &fake);
    ~IncomingDocs();
    IncomingDocs(const IncomingDocs &) = delete;
    IncomingDocs &operator=(const IncomingDocs &) = delete;

    // A known document with its content (bytes as they go: windows-1251 or UTF-8 XML).
    void AddDocument(const QString &id, const QByteArray &content);
    // Print (PDF) and archive (zip) of every known document, or of one.
    void SetPdf(const QByteArray &pdf);
    void SetPdf(const QString &id, const QByteArray &pdf);
    void SetArchive(const QByteArray &zip);
    void SetArchive(const QString &id, const QByteArray &zip);

    // Events.
    void ScriptEvent(EventReply reply, const QByteArray &refusalBody = {});
    void ScriptEventRaw(int status, const QByteArray &body);
    // The ids the next events get, in turn; after them "ev-1", "ev-2", ...
    void NextEventIds(const QStringList &ids);
    // The XML the next created events serve (null: BuyerTitle()).
    void SetEventXml(const QByteArray &xml);
    // The XML of one event already made (its bytes change, as a service's might).
    void SetEventXml(const QString &eventId, const QByteArray &xml);
    void ScriptEventSignature(EventSignatureReply reply, const QStringList &errorMessages = {});
    // The fixed event's reply (default: 200 with a small event JSON).
    void SetFixedEvent(const FakeService::Reply &reply);

    // Lists: the entries (IncomingItem / OutgoingItem), and raw replies instead of them.
    void SetList(bool incoming, const QList<nlohmann::ordered_json> &items);
    void ScriptList(bool incoming, const FakeService::Reply &reply); // until SetList
    void ScriptListOnce(bool incoming, const FakeService::Reply &reply);
    // One entry more, first in the list (the service lists the newest first).
    void AddToList(bool incoming, const nlohmann::ordered_json &item);

    // What came: every request of the incoming paths and the lists, in arrival order.
    QList<FakeService::Request> Received() const;
    QList<FakeService::Request> EventCreations() const;
    QList<FakeService::Request> EventSignatures() const;
    QList<ListQuery> ListRequests(bool incoming) const;
    // The event's XML as last served, the signature last posted for it, and its checks
    // against exactly those bytes (by OpenSSL in-process, and by `openssl cms -verify`).
    QByteArray EventXmlServed(const QString &eventId) const;
    QString EventSignatureText(const QString &eventId) const;
    // The document an event belongs to (empty: no such event).
    QString EventDocument(const QString &eventId) const;
    TrueApiDocsFake::CmsCheck VerifyEventSignature(const QString &eventId) const;
    bool OpensslVerifiesEvent(const QString &eventId, bool gost, QString *report = nullptr) const;

private:
    struct State;
    FakeService &m_fake;
    std::shared_ptr<State> m_state;
};

} // namespace EdoLiteFake
