// The return's two roads out of the page: the signed document sent to the national system
// and the file for upload by hand.
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "documents/core/documents_texts.h"
#include "documents/core/return_body.h"
#include "documents/core/return_xml.h"
#include "documents/return_page.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "services/upload_xml.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>

// Gathers the page's fields into one parameter set and makes either a signed document or a file
// from it. Both buttons run CheckReturnPage first, then ask the user: for consent before sending,
// for a file name before writing. A failed check or a refusal ends the work before anything is
// built. Both roads take their data from BodyParams, so a new field has to be added there once.
// The set holds a pointer to the code table, not a copy, so the table must live until the body or
// the file is finished.
documents::ReturnParams ReturnPage::BodyParams(const StringTable &table) const
{
    documents::ReturnParams p;
    p.INN_CZ = m_ctx.Inn();
    p.cbTipDokReturn = documents::ReturnKind(cbTipDokReturn->currentIndex());
    p.cbCostRet = cbCostRet->isChecked();
    p.cbVidDokReturn = documents::ReturnDocumentKind(cbVidDokReturn->currentIndex());
    p.edDokNumberReturn = edDokNumberReturn->text();
    p.DateReturn = DateReturn->date();
    p.edNameDokRet = edNameDokRet->text();
    p.sgKod = &table;
    return p;
}

void ReturnPage::sbReturnClick()
{
    if (!CheckReturnPage())
        return;
    if (CurrentDialogs().AskDialog(documents::kReturnSendQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    HourglassScope hourglass;
    // Lets the windows repaint after the question closes, before the sending starts.
    QCoreApplication::processEvents();
    const documents::ReturnParams params = BodyParams(m_ctx.Codes().Grid()->Table());
    m_ctx.Sender().Send(QString::fromUtf8(documents::ReturnBody(params)), QStringLiteral("LP_RETURN"),
                        m_ctx.Thumbprint());
}

void ReturnPage::sbReturnXMLClick()
{
    if (!CheckReturnPage())
        return;
    const QString chosen = CurrentDialogs().SaveFile(documents::kReturnFileTitle, QString(),
                                                     documents::kReturnFileFilter, documents::kReturnFileProposedName);
    // An empty name means that the user closed the dialog without choosing.
    if (chosen.isEmpty())
        return;
    const QString name = upload_xml::XmlFileName(chosen);
    const QString error = documents::WriteReturnFile(name, BodyParams(m_ctx.Codes().Grid()->Table()));
    // An empty error text stands for success; the message then gives the name actually written,
    // which XmlFileName made from the chosen one.
    ShowMessage(error.isEmpty() ? documents::ReturnFileWritten(name) : error);
}
