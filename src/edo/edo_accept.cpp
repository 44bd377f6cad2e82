// Accepting incoming EDO lite documents and the code check.
#include "edo/edo_accept.h"

#include "connection/national_system.h"
#include "core/sign_state.h"
#include "edo/core/acceptance_body.h"
#include "edo/core/edo_calls.h"
#include "edo/core/edo_doc_codes.h"
#include "edo/edo_codes_transfer.h"
#include "edo/sign_form.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QLineEdit>

namespace {

const QString kAcceptFailed = QStringLiteral("Не удалось подписать документ");
constexpr int kAcceptAlreadySigned = 405;

// The event made with the signer dialog's fields as they stand and the participant of the
// main window.
QString CreateAcceptanceEvent(const PageContext &context, const QString &id, const QString &typeCode, bool showErrors)
{
    if (!SignForm)
        return QString();
    edo::AcceptanceParams params;
    params.typeCode = typeCode;
    params.signerName = SignForm->edName->text();
    params.signerSurname = SignForm->edFam->text();
    params.signerPatronymic = SignForm->edOtch->text();
    params.signerPost = SignForm->edPost->text();
    params.participantName = context.ParticipantName();
    params.inn = context.Inn();
    params.date = DateTimeToUnix(Now());

    const EdoEventResult event = PostAcceptanceEvent_EDO(id, edo::AcceptanceBody(params));
    if (event.ok)
        return event.eventId;
    // Without a reply there is no text of the service's to show, and a 201 without a usable
    // id is no refusal: the caller reports either.
    if (showErrors && event.status != 0 && event.status != 201) {
        if (event.status == kAcceptAlreadySigned)
            ShowMessage(QStringLiteral("Документ уже подписан (") + event.reply + QLatin1Char(')'));
        else if (!event.reply.isEmpty())
            ShowMessage(event.reply);
    }
    return QString();
}

} // namespace

QString GetEventID_EDO(const QString &id, const QString &typeCode, bool showErrors)
{
    return SignForm ? CreateAcceptanceEvent(SignForm->Context(), id, typeCode, showErrors) : QString();
}

void AcceptIncomingDocument(PageContext &context, const QString &id, const QString &typeCode)
{
    SignData.clear();
    // Nothing would be asked for such an id: the signer isn't troubled for it.
    if (!IsEdoDocumentId(id)) {
        ShowMessage(EdoIdRefusal(id));
        return;
    }
    if (!SignForm || SignForm->Execute() != mrOk)
        return;

    const QString eventId = CreateAcceptanceEvent(context, id, typeCode, true);
    if (eventId.isEmpty()) {
        ShowMessage(kAcceptFailed);
        return;
    }
    // The signature is over the bytes as they came; SignData holds their text.
    const EdoContentResult xml = GetEventXML_EDO(id, eventId);
    SignData = edo::EventXmlText(xml.bytes);
    if (!xml.ok || xml.bytes.isEmpty()) {
        ShowMessage(kAcceptFailed);
        return;
    }
    const EdoEventSignResult posted = PostEventSign_EDO(id, eventId, xml.bytes, SignByChosenCertificate);
    ShowMessage(posted.ok ? QStringLiteral("Документ успешно подписан") : kAcceptFailed);
}

bool EdoCodesToCodeTable(PageContext &context, QStringList &docCodes, const QString &goodsLineNo)
{
    if (!goodsLineNo.isEmpty())
        docCodes = edo::CodesOfGoodsLine(docCodes, goodsLineNo);
    // A goods line without codes leaves the table as it was, as an empty document does.
    if (docCodes.isEmpty()) {
        ShowMessage(QStringLiteral("В выбранном документе отсутствуют коды маркировки"));
        return false;
    }
    edo::FillCodeTable(context, docCodes);
    context.ControlsChanged();
    return true;
}
