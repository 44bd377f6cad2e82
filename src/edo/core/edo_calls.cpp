/*
 * Sends the EDO lite calls for outgoing and incoming documents: upload, download, signing,
 * acceptance events and lists. Ids are checked before they enter a request path, and ids returned
 * by the service are checked before they are handed on. For an incoming document the acceptance
 * event is created first, its XML is fetched by the returned event id, and those bytes are then
 * signed and posted. Failures come back as result fields; status 0 stands for no reply. What
 * reaches the exchange log is set per call, which keeps signatures out of it.
 */
#include "edo/core/edo_calls.h"

#include "connection/core/suz_text.h"
#include "core/text_helpers.h"
#include "edo/core/edo_body.h"
#include "edo/core/edo_reader.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "services/detached_sign.h"
#include "services/edo_request.h"
#include "services/exchange_log.h"
#include "services/json_reply.h"
#include "services/request_log.h"
#include "services/web_request.h"

#include <QSaveFile>

#include <exception>

namespace {

constexpr qsizetype kEdoIdMostChars = 64;

} // namespace

// Accepts 1 to 64 Latin letters, digits and hyphens. A slash, a question mark or a percent sign is
// refused, so an id can't change the path it is put into.
bool IsEdoDocumentId(const QString &id)
{
    if (id.isEmpty() || id.size() > kEdoIdMostChars)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool latin = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!latin && !(u >= '0' && u <= '9') && u != '-')
            return false;
    }
    return true;
}

// Shows one character more than an id may have, so an overlong id is visibly too long: 65
// characters appear whole, while 66 are cut to 65 and followed by an ellipsis. Control characters
// are replaced so the message stays on one readable line.
QString EdoIdRefusal(const QString &id)
{
    QString text = QStringLiteral("Недопустимый идентификатор документа ЭДО лайт");
    if (id.isEmpty())
        return text;
    QString shown = id.left(kEdoIdMostChars + 1);
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    if (id.size() > shown.size())
        shown += QChar(0x2026);
    return text + QStringLiteral(": «") + shown + QStringLiteral("»");
}

// The thumbprint is captured by value, so the signer may outlive the argument. The time stamp
// address is read at each signing, not when the signer is made.
EdoSigner SignerOf(const QString &thumbprint)
{
    return [thumbprint](const QByteArray &bytes) { return SignDetached(thumbprint, bytes, TimeStampAddress()).text; };
}

// A success needs both a status of 200 or 201 and a usable id; when just the id is wrong, the
// message carries the success status in brackets.
EdoUploadResult PostOutgoingDoc_EDO(const QByteArray &document, const QString &fileName)
{
    WebRequest r = EdoLiteRequest(EdoLiteCall::UploadOutgoing);
    r.body = OutgoingUploadBody(document, fileName);
    // The body is decoded just for the log, so the conversion is skipped when the log is off.
    if (ExchangeLogOn) {
        r.logLines = {QStringLiteral("Document: ") + FromCp1251(r.body)};
        r.logAfterHeaders = QString::fromLatin1(kCrLf);
    }
    const WebReply reply = SendRequest(r);

    EdoUploadResult result;
    result.status = reply.status;
    if (reply.status != 200 && reply.status != 201) {
        result.message = UploadErrorText(reply.status, reply.text);
        return result;
    }
    const QString id = MemberText(ParseReply(reply.text), "id");
    const QString lead = QStringLiteral("Ошибка (") + QString::number(reply.status) + QStringLiteral(")! ");
    // The id goes into later paths as it is: anything but the service's own form is refused.
    if (id.isEmpty())
        result.message = lead + QStringLiteral("Сервер ЭДО лайт не вернул идентификатор документа");
    else if (!IsEdoDocumentId(id))
        result.message = lead + QStringLiteral("Сервер ЭДО лайт вернул недопустимый идентификатор документа");
    else {
        result.ok = true;
        result.id = id;
    }
    return result;
}

namespace {

// A document's content as it came: the reply is logged, in the given decoding, only when it
// did, and an empty body counts as none.
EdoContentResult EdoContentReply(const WebReply &reply, QString (*logText)(const QByteArray &))
{
    EdoContentResult result;
    result.status = reply.status;
    if (reply.status != 200)
        return result;
    if (ExchangeLogOn) {
        printlog(reply.headerText, false);
        printlog(logText(reply.body), false);
    }
    // An empty body with status 200 gives ok false while the status stays 200, which lets a caller
    // tell it from a refusal.
    result.bytes = reply.body;
    result.ok = !result.bytes.isEmpty();
    return result;
}

} // namespace

EdoContentResult GetOutgoingContent_EDO(const QString &id)
{
    if (!IsEdoDocumentId(id))
        return {};
    WebRequest r = EdoLiteRequest(EdoLiteCall::OutgoingContent, id);
    // Only a document that came is logged.
    r.log = WebRequest::Log::Never;
    return EdoContentReply(SendRequest(r), FromCp1251);
}

// Signs first and sends after, so a failed signing posts nothing. The signature covers the content
// bytes exactly as passed in; a caller must not decode and re-encode them in between.
EdoSignResult PostOutgoingSign_EDO(const QString &id, const QByteArray &content, const EdoSigner &sign)
{
    EdoSignResult result;
    if (!IsEdoDocumentId(id)) {
        result.message = QStringLiteral("Недопустимый идентификатор документа ЭДО лайт");
        return result;
    }
    QString signature;
    try {
        // A signer that holds no function ends in the same message as one that fails.
        signature = sign ? sign(content) : QString();
    } catch (const std::exception &) {
        signature.clear(); // a failed signing reads as no signature
    }
    if (signature.isEmpty()) {
        result.message = QStringLiteral("Не удалось подписать документ. Проверьте ЭЦП");
        return result;
    }
    WebRequest r = EdoLiteRequest(EdoLiteCall::OutgoingSignature, id);
    r.body = signature.toLatin1();
    // The body is the signature, so its request entry is switched off; PostEventSign_EDO masks the
    // body instead.
    r.logRequest = false;
    const WebReply reply = SendRequest(r);
    result.status = reply.status;
    if (reply.status == 0)
        result.message = QStringLiteral("Не удалось подписать документ. Сервер ЭДО не доступен");
    else if (reply.status == 201)
        result.ok = true;
    else
        result.message = SignatureRejectionText(reply.text);
    return result;
}

EdoPrintResult GetOutgoingPrint_EDO(const QString &id)
{
    EdoPrintResult result;
    if (!IsEdoDocumentId(id))
        return result;
    WebRequest r = EdoLiteRequest(EdoLiteCall::OutgoingPrint, id);
    r.log = WebRequest::Log::Never;
    const WebReply reply = SendRequest(r);
    result.status = reply.status;
    // The status alone decides: an empty pdf still counts as ok.
    if (reply.status == 200) {
        result.ok = true;
        result.pdf = reply.body;
    }
    return result;
}

EdoPdfFile SaveOutgoingPdf(const QString &id, const QByteArray &pdf)
{
    EdoPdfFile result;
    // The cleaned id is the file's whole name, so an id with nothing left after cleaning ends in
    // the failure message below.
    const QString name = CleanFileName(id);
    if (!name.isEmpty()) {
        const QString path = ProgramFile(name + QStringLiteral(".pdf"));
        // QSaveFile writes to a temporary file and replaces the target in commit(). If a step
        // fails, a pdf saved earlier under this name stays intact.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit()) {
            result.ok = true;
            result.path = path;
            return result;
        }
    }
    result.message = QStringLiteral("Не удалось сохранить pdf-документ");
    return result;
}

namespace {

// An XML document's text for the log, read in the encoding its declaration names.
QString EdoCallXmlText(const QByteArray &bytes)
{
    // If no "?>" is found the declaration is empty and the bytes are read as windows-1251.
    // EventXmlText falls back the other way, to UTF-8.
    const QByteArray declaration = bytes.left(bytes.indexOf("?>")).toLower();
    if (declaration.contains("utf-8"))
        return QString::fromUtf8(bytes);
    return FromCp1251(bytes);
}

// A download that logs nothing: print, content for saving, archive.
EdoContentResult EdoCallDownload(EdoLiteCall call, const QString &id)
{
    EdoContentResult result;
    if (!IsEdoDocumentId(id))
        return result;
    WebRequest r = EdoLiteRequest(call, id);
    r.log = WebRequest::Log::Never;
    const WebReply reply = SendRequest(r);
    result.status = reply.status;
    // Unlike EdoContentReply, this accepts an empty body as long as the status is 200.
    if (reply.status == 200) {
        result.ok = true;
        result.bytes = reply.body;
    }
    return result;
}

// The text of an error reply is kept too, so a caller must look at the status before reading it as
// a list.
EdoListReply EdoCallList(WebRequest r)
{
    const WebReply reply = SendRequest(r);
    EdoListReply result;
    result.status = reply.status;
    if (reply.status != 0)
        result.text = reply.text;
    return result;
}

} // namespace

EdoContentResult GetIncomingContent_EDO(const QString &id)
{
    if (!IsEdoDocumentId(id))
        return {};
    WebRequest r = EdoLiteRequest(EdoLiteCall::IncomingContent, id);
    r.logAfterHeaders = QString::fromLatin1(kCrLf);
    // The request is logged always, the reply only when the document came.
    r.log = WebRequest::Log::Never;
    // Written by hand because the setting above silences the request along with the reply. The
    // entry is built from r as it stands, so logAfterHeaders has to be set before this point.
    if (ExchangeLogOn)
        printlog(RequestLogEntry(r), true);
    return EdoContentReply(SendRequest(r), EdoCallXmlText);
}

EdoContentResult GetDocumentPrint_EDO(const QString &id, bool incoming)
{
    return EdoCallDownload(incoming ? EdoLiteCall::IncomingPrint : EdoLiteCall::OutgoingPrint, id);
}

EdoContentResult GetDocumentContent_EDO(const QString &id, bool incoming)
{
    return EdoCallDownload(incoming ? EdoLiteCall::IncomingContent : EdoLiteCall::OutgoingContent, id);
}

EdoContentResult GetDocumentArchive_EDO(const QString &id, bool incoming)
{
    return EdoCallDownload(incoming ? EdoLiteCall::IncomingArchive : EdoLiteCall::OutgoingArchive, id);
}

// Gives the reply's text whatever its status, so an error reply comes back as text as well. An
// empty result means a refused id, no reply or an empty one.
QString GetJsonID_EDO(const QString &id)
{
    if (!IsEdoDocumentId(id))
        return {};
    WebRequest r = EdoLiteRequest(EdoLiteCall::FixedEvent, id);
    const QString crLf = QString::fromLatin1(kCrLf);
    r.logAfterHeaders = crLf + QStringLiteral("Body: ") + crLf;
    const WebReply reply = SendRequest(r);
    return reply.status != 0 ? reply.text : QString();
}

// Creates the event and returns its id for GetEventXML_EDO and PostEventSign_EDO. The reply's text
// is kept on failure too, so the caller can show it. A 201 whose id is missing or malformed leaves
// ok false with status 201.
EdoEventResult PostAcceptanceEvent_EDO(const QString &id, const QByteArray &body)
{
    EdoEventResult result;
    if (!IsEdoDocumentId(id))
        return result;
    WebRequest r = EdoLiteRequest(EdoLiteCall::EventCreation, id);
    // The body goes as one line of text.
    r.body = body + kCrLf;
    const QString crLf = QString::fromLatin1(kCrLf);
    // The log takes the body without the line end added for sending, then closes the entry with
    // its own.
    r.logAfterHeaders = crLf + QStringLiteral("Body: ") + QString::fromUtf8(body) + crLf;
    const WebReply reply = SendRequest(r);
    result.status = reply.status;
    result.reply = reply.text;
    if (reply.status != 201)
        return result;
    const QString eventId = MemberText(ParseReply(reply.text), "id");
    // The event id goes into the next paths: only the service's own form is taken.
    if (IsEdoDocumentId(eventId)) {
        result.ok = true;
        result.eventId = eventId;
    }
    return result;
}

EdoContentResult GetEventXML_EDO(const QString &id, const QString &eventId)
{
    EdoContentResult result;
    // Both ids become parts of the path, so one bad id is enough to send nothing.
    if (!IsEdoDocumentId(id) || !IsEdoDocumentId(eventId))
        return result;
    WebRequest r = EdoLiteRequest(EdoLiteCall::EventContent, id, eventId);
    r.logAfterHeaders = QString::fromLatin1(kCrLf);
    const WebReply reply = SendRequest(r);
    result.status = reply.status;
    if (reply.status == 200) {
        // The bytes are kept undecoded because PostEventSign_EDO has to sign them as they came.
        result.bytes = reply.body;
        result.ok = !result.bytes.isEmpty();
    }
    return result;
}

// signedOk separates the two ways to fail: false means nothing was sent, while true with ok false
// means the signature was made but the service refused it or didn't reply.
EdoEventSignResult PostEventSign_EDO(const QString &id, const QString &eventId, const QByteArray &xml,
                                     const EdoSigner &sign)
{
    EdoEventSignResult result;
    if (!IsEdoDocumentId(id) || !IsEdoDocumentId(eventId))
        return result;
    QString signature;
    try {
        signature = sign ? sign(xml) : QString();
    } catch (const std::exception &) {
        signature.clear(); // a failed signing reads as no signature
    }
    if (signature.isEmpty())
        return result;
    // Set before sending, so it holds even if no reply comes.
    result.signedOk = true;
    WebRequest r = EdoLiteRequest(EdoLiteCall::EventSignature, id, eventId);
    r.body = signature.toLatin1();
    // The log shows that a signature went, not the signature.
    const QString crLf = QString::fromLatin1(kCrLf);
    r.logAfterHeaders = crLf + QStringLiteral("Body: ***") + crLf;
    const WebReply reply = SendRequest(r);
    result.status = reply.status;
    result.ok = reply.status == 201 || reply.status == 200;
    return result;
}

EdoListReply GetIncomingList_EDO(const QString &count, qint64 from, qint64 to)
{
    WebRequest r = EdoLiteListRequest(EdoLiteCall::IncomingList, count, from, to);
    r.logAfterHeaders = QString::fromLatin1(kCrLf);
    return EdoCallList(r);
}

EdoListReply GetIncomingLatest_EDO()
{
    WebRequest r = EdoLiteListRequest(EdoLiteCall::IncomingLatest);
    r.logAfterHeaders = QString::fromLatin1(kCrLf);
    return EdoCallList(r);
}

EdoListReply GetOutgoingList_EDO(const QString &count, qint64 from, qint64 to)
{
    // Its request entry ends right after the header lines.
    return EdoCallList(EdoLiteListRequest(EdoLiteCall::OutgoingList, count, from, to));
}

// Works in integers, so no precision is lost. An invalid time gives 0, the same value as the start
// of 1970, so a caller that must tell them apart has to test the time itself.
qint64 DateTimeToUnix(const QDateTime &local)
{
    if (!local.isValid())
        return 0;
    // The nearest second; a half goes to the even one.
    const qint64 ms = local.toMSecsSinceEpoch();
    qint64 seconds = ms / 1000;
    qint64 rest = ms % 1000;
    // Division in C++ rounds toward zero, so times before 1970 leave a negative rest. For -1500
    // ms, -1 and -500 become -2 and 500, which brings the rest into 0 to 999.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // 1500 ms has the odd second 1 and goes up to 2; 2500 ms has the even second 2 and stays
    // there. The -1500 ms above stays at -2.
    if (rest > 500 || (rest == 500 && (seconds & 1) != 0))
        ++seconds;
    return seconds;
}
