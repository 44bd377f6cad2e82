// The actions of the document window: codes into the main table, the EAEU acceptance, the cancellations, the JSON
// saved.
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "connection/national_system.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/gtin_cancel_send.h"
#include "info/core/doc_actions_body.h"
#include "info/doc_info_form.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/upload_xml.h"
#include "widgets/string_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSaveFile>

namespace {

const QString kNoOldCodes = QStringLiteral("В документе нет предыдущих кодов. Переносить не чего");

// ".json" added unless the name chosen already ends in it.
QString JsonFileName(const QString &chosen)
{
    return chosen.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".json");
}

} // namespace

void TfrmDoc_info::sbSaveClick()
{
    if (lbNameDoc->text() == QLatin1String("LK_GTIN_RECEIPT")) {
        SendGtinReceiptCancel(m_ctx, lbNumberDok->text());
        close();
        return;
    }

    info::MoveCodesParams params;
    params.sgKode = &sgKode->Table();
    // The choice counts only where it is offered (a re-marking document).
    params.oldCodes = pKode->isVisibleTo(this) && rb2->isChecked();
    params.typeCode = lbNameDoc->text();
    std::optional<StringTable> rows = info::CodesToMove(params);
    if (!rows) {
        ShowMessage(kNoOldCodes);
        rb1->setChecked(true);
        return;
    }

    m_ctx.Codes().Clear();
    TableMode = QStringLiteral("CZ");
    // One table handed over at once: a document of thousands of codes is not drawn row by row.
    m_ctx.Codes().Grid()->SetTable(std::move(*rows));
    m_ctx.Codes().Grid()->SetGridLineWidth(1);
    m_ctx.ControlsChanged();
    close();
    CloseNationalSystemWindow();
}

void TfrmDoc_info::SpeedButton3Click()
{
    info::AcceptGoodsParams p;
    p.lbNumberDok = lbNumberDok->text();
    p.lbIdSender = lbIdSender->text();
    p.lbNameSender = lbNameSender->text();
    p.lbIdRes = lbIdRes->text();
    p.lbNameRes = lbNameRes->text();
    p.lbIdTax = lbIdTax->text();
    p.lbNameTax = lbNameTax->text();
    p.lbDocN = lbDocN->text();
    p.lbDocDate = lbDocDate->text();
    p.lbTransDate = lbTransDate->text();
    p.now = Now();
    p.sgKode = &sgKode->Table();
    m_ctx.Sender().Send(QString::fromUtf8(info::AcceptGoodsBody(p)), QStringLiteral("LP_ACCEPT_GOODS"),
                        m_ctx.Thumbprint());
}

void TfrmDoc_info::sbReturnClick()
{
    const QByteArray body = info::ReceiptCancelBody(m_ctx.Inn(), lbNumberDok->text());
    m_ctx.Sender().Send(QString::fromUtf8(body), QStringLiteral("LK_RECEIPT_CANCEL"), m_ctx.Thumbprint());
}

void TfrmDoc_info::FileSaveAs1Execute()
{
    const QString chosen = CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Текстовый документ|json"),
                                                     QStringLiteral("Документ"));
    if (!chosen.isEmpty())
        FileSaveAs1Accept(chosen);
}

void TfrmDoc_info::FileSaveAs1Accept(const QString &fileName)
{
    // The lines as the JSON view holds them, each ended by CR LF.
    QByteArray bytes;
    for (const QString &line : reDoc->toPlainText().split(QLatin1Char('\n')))
        bytes += line.toUtf8() + "\r\n";

    // Written beside the target and renamed over it, so a failure leaves no partial file.
    QSaveFile file(JsonFileName(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        ShowMessage(upload_xml::kFileCreateError);
    }
}
