// The cancellation of a withdrawal by GTIN, sent from the document window.
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/suz_form.h"
#include "documents/core/gtin_cancel_body.h"

#include <QLineEdit>

void TMarkirovka::LK_GTIN_RECEIPT_CANCEL(const QString &receiptId)
{
    const QByteArray body = documents::GtinReceiptCancelBody(INN_CZ->text(), receiptId);
    SUZ_Form->CreateDocTrueApi(QString::fromUtf8(body), QStringLiteral("LK_GTIN_RECEIPT_CANCEL"));
}
