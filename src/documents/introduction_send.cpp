// The introduction's two roads out of the page: the signed document sent to the national
// system (one per part for a divided introduction of leftovers) and the file for upload by
// hand.
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_body.h"
#include "documents/core/introduction_xml.h"
#include "documents/introduction_page.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "services/document_rules.h"
#include "services/upload_xml.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>

// Each page field is copied as it stands at the call, so later edits of the page do not reach the
// result. The table is different: sgKod takes its address, so the body is built from whatever the
// table holds at that moment.
documents::IntroductionParams IntroductionPage::BodyParams(const StringTable &table) const
{
    documents::IntroductionParams p;
    documents::IntroductionKindOfText(cbVvodVid->currentText(), p.kind);
    p.INN_CZ = m_ctx.Inn();
    p.DateVvod = DateVvod->date();
    p.edTnVED = edTnVED->text();
    p.cbTnvedGS = cbTnvedGS->isChecked();
    p.cbHu = cbHu->currentIndex();
    p.edHu = edHu->text();
    p.edNameTovar = edNameTovar->text();
    p.cbTrans = cbTrans->currentIndex();
    p.eExportInn = eExportInn->text();
    p.eNameInn = eNameInn->text();
    p.edPDNamber = edPDNamber->text();
    p.PDDate = PDDate->date();
    p.edFTS = edFTS->text();
    p.dtFTS = dtFTS->date();
    p.edKodTo = edKodTo->text();
    p.cbReshTamog = cbReshTamog->currentText();
    p.sbSertGS = sbSertGS->isChecked();
    p.cbSertSootv = cbSertSootv->currentText();
    p.edSertSootv = edSertSootv->text();
    p.DateSertSootv = DateSertSootv->date();
    p.cbAddRD = cbAddRD->isChecked();
    p.ACcbCountry = ACcbCountry->currentText();
    p.edCustom = edCustom->text();
    p.dtCustom = dtCustom->date();
    p.cbSplitFile = cbSplitFile->isChecked();
    p.edSplitFile = edSplitFile->text();
    p.sgKod = &table;
    return p;
}

// Unlike BodyParams, the kind travels as the combo's text, and no table is attached: rows stays at
// its default until btnVvodOborotXMLClick fills it.
documents::IntroductionFileParams IntroductionPage::FileParams() const
{
    documents::IntroductionFileParams p;
    p.cbVvodVid = cbVvodVid->currentText();
    p.INN_CZ = m_ctx.Inn();
    p.DateVvod = DateVvod->date();
    p.edTnVED = edTnVED->text();
    p.cbTnvedGS = cbTnvedGS->isChecked();
    p.cbHu = cbHu->currentIndex();
    p.edHu = edHu->text();
    p.edFTS = edFTS->text();
    p.dtFTS = dtFTS->date();
    p.cbSertSootv = cbSertSootv->currentText();
    p.edSertSootv = edSertSootv->text();
    p.DateSertSootv = DateSertSootv->date();
    p.sbSertGS = sbSertGS->isChecked();
    return p;
}

// Order matters here: the page is checked, the codes are sorted, the user confirms, and then the
// parameters are taken. Leaving at the check or the question sends nothing and skips saving the
// settings.
void IntroductionPage::btnGisSendVvodClick()
{
    m_ctx.ControlsChanged();
    if (!CheckIntroductionPage())
        return;
    int duplicates = 0;
    // Sorted before the parameters are built, because IntroductionParts gives row ranges that
    // count positions in the table as it then stands. Cancelling the question below does not undo
    // the sort.
    m_ctx.Codes().SortKode(m_ctx.Codes().Grid(), 1, true, duplicates);
    if (CurrentDialogs().AskDialog(documents::kSendToGisQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    // Lets pending events, such as repainting after the closed question, run before the sending
    // starts.
    QCoreApplication::processEvents();

    // The sender's messages are modal, so the table stays as it is while the parts go out.
    const documents::IntroductionParams params = BodyParams(m_ctx.Codes().Grid()->Table());
    // One type serves all parts, since they share the kind held in params.
    const QString type = documents::IntroductionDocType(params.kind);
    // A refused part does not stop the next: each goes through the sender's own messages.
    for (const RowRange &part : documents::IntroductionParts(params)) {
        QCoreApplication::processEvents();
        // The body comes back as UTF-8 bytes and the sender is given text, hence the conversion.
        // Both ends of the part's row range go to the body, which is built anew for each part.
        m_ctx.Sender().Send(QString::fromUtf8(documents::IntroductionBody(params, part.first, part.last)), type,
                            m_ctx.Thumbprint());
    }
    // Reached whatever the sender reported, so a refused document still leaves the page's entries
    // stored.
    SaveIntroductionSettings();
}

void IntroductionPage::btnVvodOborotXMLClick()
{
    if (!CheckIntroductionPage())
        return;
    const QString kind = cbVvodVid->currentText();
    // Three kinds have no file format: nothing is written rather than a file without a root.
    if (!documents::HasIntroductionFile(kind)) {
        ShowMessage(documents::XmlNotSupported(kind));
        return;
    }
    const QString chosen =
        CurrentDialogs().SaveFile(documents::kIntroductionFileTitle, QString(), documents::kIntroductionFileFilter,
                                  documents::IntroductionFileProposedName(kind));
    if (chosen.isEmpty())
        return;
    // From here on the adjusted name is used, for writing and for the closing message, not the one
    // typed in the dialog.
    const QString name = upload_xml::XmlFileName(chosen);
    documents::IntroductionFileParams params = FileParams();
    // The lambda fills params.rows by reference, so this step has to come before
    // WriteIntroductionFile reads params. The flag it passes was taken from the page one statement
    // earlier.
    m_ctx.Codes().Grid()->EditTable(
        [&](StringTable &t) { params.rows = documents::IntroductionFileRows(t, params.sbSertGS); });
    // An empty text means the file was written; otherwise the text is shown and the settings are
    // left unsaved.
    const QString error = documents::WriteIntroductionFile(name, params);
    if (!error.isEmpty()) {
        ShowMessage(error);
        return;
    }
    ShowMessage(documents::IntroductionFileWritten(name));
    SaveIntroductionSettings();
}
