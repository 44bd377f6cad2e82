#include "edo/core/edo_calls.h"

#include "connection/core/suz_text.h"
#include "edo/core/edo_body.h"
#include "edo/core/edo_reader.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "services/detached_sign.h"
#include "services/edo_request.h"
#include "services/exchange_log.h"
#include "services/json_reply.h"
#include "services/web_request.h"

#include <QSaveFile>

#include <exception>

namespace {

constexpr qsizetype kEdoIdMostChars = 64;

} // namespace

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

EdoSigner SignerOf(const QString &thumbprint)
{
    return [thumbprint](const QByteArray &bytes) { return SignDetached(thumbprint, bytes, TimeStampAddress()).text; };
}

EdoUploadResult PostOutgoingDoc_EDO(const QByteArray &document, const QString &fileName)
{
    WebRequest r = EdoLiteRequest(EdoLiteCall::UploadOutgoing);
    r.body = OutgoingUploadBody(document, fileName);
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

EdoContentResult GetOutgoingContent_EDO(const QString &id)
{
    EdoContentResult result;
    if (!IsEdoDocumentId(id))
        return result;
    WebRequest r = EdoLiteRequest(EdoLiteCall::OutgoingContent, id);
    // Only a document that came is logged.
    r.log = WebRequest::Log::Never;
    const WebReply reply = SendRequest(r);
    result.status = reply.status;
    if (reply.status != 200)
        return result;
    if (ExchangeLogOn) {
        printlog(reply.headerText, false);
        printlog(FromCp1251(reply.body), false);
    }
    result.bytes = reply.body;
    result.ok = !result.bytes.isEmpty();
    return result;
}

EdoSignResult PostOutgoingSign_EDO(const QString &id, const QByteArray &content, const EdoSigner &sign)
{
    EdoSignResult result;
    if (!IsEdoDocumentId(id)) {
        result.message = QStringLiteral("Недопустимый идентификатор документа ЭДО лайт");
        return result;
    }
    QString signature;
    try {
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
    if (reply.status == 200) {
        result.ok = true;
        result.pdf = reply.body;
    }
    return result;
}

EdoPdfFile SaveOutgoingPdf(const QString &id, const QByteArray &pdf)
{
    EdoPdfFile result;
    const QString name = CleanFileName(id);
    if (!name.isEmpty()) {
        const QString path = ProgramFile(name + QStringLiteral(".pdf"));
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

// Not yet answered: every call below reports no reply.
EdoContentResult GetIncomingContent_EDO(const QString &)
{
    return {};
}
EdoContentResult GetDocumentPrint_EDO(const QString &, bool)
{
    return {};
}
EdoContentResult GetDocumentContent_EDO(const QString &, bool)
{
    return {};
}
EdoContentResult GetDocumentArchive_EDO(const QString &, bool)
{
    return {};
}
QString GetJsonID_EDO(const QString &)
{
    return {};
}
EdoEventResult PostAcceptanceEvent_EDO(const QString &, const QByteArray &)
{
    return {};
}
EdoContentResult GetEventXML_EDO(const QString &, const QString &)
{
    return {};
}
EdoEventSignResult PostEventSign_EDO(const QString &, const QString &, const QByteArray &, const EdoSigner &)
{
    return {};
}
EdoListReply GetIncomingList_EDO(const QString &, qint64, qint64)
{
    return {};
}
EdoListReply GetIncomingLatest_EDO()
{
    return {};
}
EdoListReply GetOutgoingList_EDO(const QString &, qint64, qint64)
{
    return {};
}
qint64 DateTimeToUnix(const QDateTime &local)
{
    return local.toSecsSinceEpoch();
}
