#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// The calls on outgoing documents of EDO lite: upload, content, signature and the
// printed form. Each is one request, keeps nothing between calls and shows nothing:
// the result says what happened and holds the text the window shows.

// The upload. ok with the new document's id, else message begins "Ошибка (" + status + ")! ".
// A reply of 200 or 201 whose id is missing or not of the service's form is a failure too.
struct EdoUploadResult {
    bool ok = false;
    int status = 0; // 0: no reply
    QString id;
    QString message;
};
// document: the УПД's bytes as they go (windows-1251 XML), never converted; fileName:
// the name the builder gave it.
EdoUploadResult PostOutgoingDoc_EDO(const QByteArray &document, const QString &fileName);

// The document's content as the service keeps it, byte for byte. ok only on 200 with a
// body; an id not of the service's form is not sent.
struct EdoContentResult {
    bool ok = false;
    int status = 0;
    QByteArray bytes;
};
EdoContentResult GetOutgoingContent_EDO(const QString &id);

// Makes a detached signature of exactly these bytes: base64 without line breaks, empty when
// signing failed. The window gives the chosen certificate's (SignByChosenCertificate).
using EdoSigner = std::function<QString(const QByteArray &bytes)>;
// The signer of a certificate of the store, by its thumbprint: the bytes are signed as they
// are (no text between), and a failure gives the empty signature, nothing shown.
EdoSigner SignerOf(const QString &thumbprint);

// Signs content and posts the signature. ok only when the service answered 201; otherwise
// message is the text to show ("Не удалось подписать документ. ...", "Документ отклонен
// по причине: ...").
struct EdoSignResult {
    bool ok = false;
    int status = 0;
    QString message;
};
EdoSignResult PostOutgoingSign_EDO(const QString &id, const QByteArray &content, const EdoSigner &sign);

// The printed form (PDF bytes as received). ok only on 200; other outcomes are silent.
struct EdoPrintResult {
    bool ok = false;
    int status = 0;
    QByteArray pdf;
};
EdoPrintResult GetOutgoingPrint_EDO(const QString &id);

// Writes the printed form beside the program as id + ".pdf" through a temporary file, an
// older file of that name replaced. The name is cleaned so it stays in the program's folder.
// ok with path; else message "Не удалось сохранить pdf-документ".
struct EdoPdfFile {
    bool ok = false;
    QString path;
    QString message;
};
EdoPdfFile SaveOutgoingPdf(const QString &id, const QByteArray &pdf);

// An id the service gives: 1 to 64 Latin letters, digits and "-". Only such an id goes
// into a path.
bool IsEdoDocumentId(const QString &id);
// Why an id is not asked for: "Недопустимый идентификатор документа ЭДО лайт", followed by
// ": «id»" when there is one (cut short and with control characters replaced: it may come from
// anywhere).
QString EdoIdRefusal(const QString &id);

// --- Incoming documents, downloads of either direction, acceptance events and the lists.
// Each call is one request (the incoming list's second try is the caller's) and shows
// nothing; an id (or event id) not of the service's form is not sent (status 0, not ok).

// The incoming document's content for the viewer: ok on 200 with a body, bytes unchanged.
EdoContentResult GetIncomingContent_EDO(const QString &id);
// The printed form (PDF), the content for saving and the whole exchange (zip) of a document
// of either direction: ok on 200, the bytes as received.
EdoContentResult GetDocumentPrint_EDO(const QString &id, bool incoming);
EdoContentResult GetDocumentContent_EDO(const QString &id, bool incoming);
EdoContentResult GetDocumentArchive_EDO(const QString &id, bool incoming);
// The fixed event of an incoming document: the reply text whatever its status, empty
// without a reply. Nothing reads it; the request itself is the point.
QString GetJsonID_EDO(const QString &id);

// The acceptance event's creation. ok on 201 with the event's id (an id not of the service's
// form is none); reply: the reply text (decoded from UTF-8) for the caller's message, empty
// without a reply (status 0).
struct EdoEventResult {
    bool ok = false;
    int status = 0;
    QString eventId;
    QString reply;
};
// body: the acceptance JSON as UTF-8 bytes (the call appends CR LF).
EdoEventResult PostAcceptanceEvent_EDO(const QString &id, const QByteArray &body);
// The event's XML to sign: ok on 200 with a body, bytes unchanged.
EdoContentResult GetEventXML_EDO(const QString &id, const QString &eventId);
// Signs exactly `xml` and posts the signature. ok when the service answered 201 or 200;
// signed false when the signer gave no signature (then nothing was sent).
struct EdoEventSignResult {
    bool ok = false;
    bool signedOk = false;
    int status = 0;
};
EdoEventSignResult PostEventSign_EDO(const QString &id, const QString &eventId, const QByteArray &xml,
                                     const EdoSigner &sign);

// A list reply: status 0 without a reply; text decoded from UTF-8.
struct EdoListReply {
    int status = 0;
    QString text;
};
// count is sent as the journal's field holds it (already corrected); from and to are unix
// seconds (DateTimeToUnix).
EdoListReply GetIncomingList_EDO(const QString &count, qint64 from, qint64 to);
// The second try: the 20 newest incoming documents, no dates.
EdoListReply GetIncomingLatest_EDO();
EdoListReply GetOutgoingList_EDO(const QString &count, qint64 from, qint64 to);

// The unix seconds of a local date-time: the real moment, so a list's period is the
// user's own days wherever the machine's zone is.
qint64 DateTimeToUnix(const QDateTime &local);
