// The cancellation of a withdrawal by GTIN, sent from the document window.
#include "documents/gtin_cancel_send.h"

#include "connection/core/document_sender.h"
#include "documents/core/gtin_cancel_body.h"
#include "pages/page_context.h"

void SendGtinReceiptCancel(PageContext &ctx, const QString &receiptId)
{
    const QByteArray body = documents::GtinReceiptCancelBody(ctx.Inn(), receiptId);
    ctx.Sender().Send(QString::fromUtf8(body), QStringLiteral("LK_GTIN_RECEIPT_CANCEL"), ctx.Thumbprint());
}
