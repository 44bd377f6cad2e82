// The one document sender of the program: sign, wrap, file with the True API, and
// optionally wait for the processing result. No window: messages and the question go
// through the dialogs, the wait through the clock.
#include "connection/core/document_sender.h"

#include "connection/core/code_tables.h"
#include "connection/core/document_info_call.h"
#include "connection/core/document_signature.h"
#include "connection/core/zakaz_grid_mode.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/busy_hook.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/detached_sign.h"
#include "services/exchange_log.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "services/true_api_document.h"
#include "services/true_api_request.h"
#include "services/web_request.h"

#include <QCoreApplication>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

// Shared by both ways of filing: Send shows it, Post hands it back in answer.
const QString kNoSignature =
    QStringLiteral("Ошибка! Не удалось создать открепленную подпись для документа. Проверьте ЭЦП");

WebRequest SenderRequest(const QString &method, const QString &path, const QString &query)
{
    WebRequest r = TrueApiRequest(method, path, query);
    r.keepAlive = 100;
    return r;
}

// The envelope is what goes out; document is passed along for the log alone. The reply comes back
// unjudged, so each caller must tell status 0 (no reply) from an HTTP refusal.
WebReply PostDocument(const QString &document, const QByteArray &envelope, const QString &productGroup)
{
    // Percent-encoded, so that a "&" or "=" within the product group can't end or split the pg
    // parameter.
    WebRequest r = SenderRequest(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/lk/documents/create"),
                                 QStringLiteral("?pg=") + QString::fromLatin1(QUrl::toPercentEncoding(productGroup)));
    r.body = envelope;
    // Both texts are as large as the document: built only for the log.
    if (ExchangeLogOn) {
        r.logLines = {QStringLiteral("JSON: ") + document};
        r.logAfterHeaders = QStringLiteral("Document: ") + QString::fromLatin1(envelope) + kCrLf;
    }
    return SendRequest(r);
}

QString ErrorMessage(const QString &reply)
{
    return MemberText(ParseReply(reply), "error_message");
}

// The information reply is an object, or that object inside brackets.
nlohmann::json DocumentInfo(const QString &reply)
{
    // A reply of [{"status":"CHECKED_OK"}] gives the inner object, and only the first element
    // counts. An empty array gives a null value, which ErrorLines answers with no lines.
    nlohmann::json json = ParseReply(reply);
    if (json.is_array())
        return json.empty() ? nlohmann::json() : json.front();
    return json;
}

// Each error followed by a line break.
QString ErrorLines(const nlohmann::json &info)
{
    // A reply that is no object, has no "errors" or holds something other than an array there
    // gives an empty text, so the caller can append the result unconditionally.
    QString lines;
    if (!info.is_object())
        return lines;
    const auto it = info.find("errors");
    if (it == info.end() || !it->is_array())
        return lines;
    // A string is taken as its plain text, without JSON quotes; an element of another type is
    // shown as its JSON, so an object such as {"code":5} still reaches the user.
    for (const nlohmann::json &e : *it)
        lines += QString::fromStdString(e.is_string() ? e.get<std::string>() : e.dump()) + kCrLf;
    return lines;
}

} // namespace

// Runs in strict order: sign, file, ask the user, wait, fetch the result. Each step that fails
// shows one message and ends the run. Once the filing has returned 201 the document exists in the
// national system, so the later exits only give up on learning its result.
void DocumentSender::Send(const QString &document, const QString &documentType, const QString &thumbprint)
{
    // The hourglass stays until the last message of the run is closed.
    BusyScope busy;
    // Lets pending events, repaints among them, through before the signing and the request hold up
    // this thread.
    QCoreApplication::processEvents();

    // The document's bytes, encoded once for the signature and the envelope.
    const QByteArray bytes = document.toUtf8();
    // The signature covers exactly these bytes, so the envelope below must be built from the same
    // array and not from a changed text. A failed signing throws out of here, and the unwinding
    // ends the busy scope.
    const QString signature = DetachedSignatureOf(thumbprint, bytes, TimeStampAddress());
    // Empty also after a certificate that wasn't found; DetachedSignatureOf has shown its own
    // message by then, and this one follows it.
    if (signature.isEmpty()) {
        ShowMessage(kNoSignature);
        return;
    }
    // The product group is the program-wide one here, whereas Post takes it from its caller.
    const WebReply created = PostDocument(document, TrueApiDocument(bytes, signature, documentType), ProductGroup);
    // Tested before the comparison with 201, since 0 is no HTTP code and there is no error text to
    // read.
    if (created.status == 0) {
        ShowMessage(kTrueApiUnreachable);
        return;
    }
    const QString typeName = TypeDocument(documentType);
    if (created.status != 201) {
        ShowMessage(QStringLiteral("Ошибка создания документа ") + typeName + QStringLiteral(" (")
                    + QString::number(created.status) + QStringLiteral(") Описание:  ") + kCrLf
                    + ErrorMessage(created.text));
        return;
    }

    // The body of a 201 reply is the new document's id itself, not JSON, so it is used unparsed.
    const QString id = created.text;
    const int answer = CurrentDialogs().AskDialog(QStringLiteral("Документ ") + typeName + QStringLiteral(" № ") + id
                                                      + QStringLiteral(" успешно создан в системе") + kCrLf
                                                      + QStringLiteral("Вы хотите узнать результат его обработки?"),
                                                  MsgDlgType::Confirmation, mbOK | mbCancel);
    if (answer != mrOk)
        return;

    QCoreApplication::processEvents();
    // The national system needs a moment before the result can be asked for.
    Wait(8000);
    QString reply;
    int status = 0;
    // The grid mode at this moment, after the wait, picks the receipt or the document path. The
    // body isn't asked for, as only the status and the errors are shown.
    GetDocInfoTrueApi(id, ZakazGridMode, false, reply, status);
    QCoreApplication::processEvents();

    if (status == 0) {
        ShowMessage(kTrueApiUnreachable);
        return;
    }
    // One error text, compared exactly, means that the document isn't visible yet: the user is
    // sent to the journal instead of being told of a failure.
    if (status != 200) {
        const QString error = ErrorMessage(reply);
        if (error == QStringLiteral("Документ не найден в ГИС МТ"))
            ShowMessage(QStringLiteral("Документ обрабатывается. Проверьте результат в журнале документов"));
        else
            ShowMessage(QStringLiteral("Не удалось получить результат обработки документа. Ошибка (")
                        + QString::number(status) + QStringLiteral(") ") + error);
        return;
    }
    const nlohmann::json info = DocumentInfo(reply);
    const QString state = MemberText(info, "status");
    // Anything but CHECKED_OK, an intermediate state included, is shown as a status with the
    // errors below it; a code the table doesn't know appears as it is.
    if (state == QLatin1String("CHECKED_OK"))
        ShowMessage(QStringLiteral("Документ ") + typeName + QStringLiteral(" № ") + id
                    + QStringLiteral(" успешно обработан"));
    else
        ShowMessage(QStringLiteral("Статус обработки документа ") + StatusDocument(state) + kCrLf + ErrorLines(info));
}

// Signs and files as Send does, but reports through answer and status and never asks for the
// processing result. A missing certificate still brings up the message of DetachedSignatureOf, and
// a failed signing still throws.
void DocumentSender::Post(const QString &document, const QString &documentType, const QString &productGroup,
                          const QString &thumbprint, QString &answer, int &status)
{
    BusyScope busy;
    QCoreApplication::processEvents();

    const QByteArray bytes = document.toUtf8();
    const QString signature = DetachedSignatureOf(thumbprint, bytes, TimeStampAddress());
    if (signature.isEmpty()) {
        answer = kNoSignature;
        // Without a signature the status is forced to 0, unlike the case of no reply below, where
        // the caller's value survives. A caller that tests the status must therefore set it before
        // the call.
        status = 0;
        return;
    }
    const WebReply created = PostDocument(document, TrueApiDocument(bytes, signature, documentType), productGroup);
    if (created.status == 0) {
        // The caller's status stays as it was.
        answer = kTrueApiUnreachable;
        return;
    }
    // With 201 the answer is the id; with 400, say, it is the reply's error_message, so the status
    // has to be read first.
    status = created.status;
    answer = created.status == 201 ? created.text : ErrorMessage(created.text);
}
