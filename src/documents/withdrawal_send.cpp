// The withdrawal's two roads out of the page: the signed document sent to the national
// system and the file for upload by hand, both after the page's checks.
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "documents/core/withdrawal_body.h"
#include "documents/core/withdrawal_checks.h"
#include "documents/core/withdrawal_reasons.h"
#include "documents/core/withdrawal_xml.h"
#include "documents/volume_sort_switch.h"
#include "documents/withdrawal_page.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "services/upload_xml.h"
#include "widgets/busy.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

// Copies the page's fields into plain parameter structs, puts them through the checks and passes
// the result to the sender or the file writer. Both buttons follow one order: the price is put in
// shape, CheckWithdrawalPage runs, and only then does BodyParams read the fields and the code
// table. That order matters because the checks may themselves rewrite table prices and fill in the
// place of activity, and the document has to carry those new values. A false from a check ends the
// click before anything is sent, written or saved.
bool MarketplaceTable()
{
    return TableMode == QLatin1String("WB") || TableMode == QLatin1String("OZ");
}

} // namespace

documents::WithdrawalCheckParams WithdrawalPage::CheckParams() const
{
    const StringGrid *codes = m_ctx.Codes().Grid();
    documents::WithdrawalCheckParams p;
    // One row with an empty code cell is how an empty grid looks here, so it counts as no code.
    // With two rows or more the cells are not looked at.
    p.hasCode = !(codes->RowCount() == 1 && codes->Cells(documents::kWithdrawalCodeColumn, 0).isEmpty());
    p.volumeSort = cboxOSU->isChecked();
    if (p.volumeSort)
        p.anyQuantity = m_volumeSort && !m_volumeSort->Lines().empty();
    p.reason = cbPrichina->currentText();
    p.inn = m_ctx.Inn();
    p.number = DocVivod->text();
    p.kind = cbVidDoc->currentText();
    p.documentName = edNameDoc->text();
    p.country = cbOKSM->currentIndex();
    p.exporterId = edINNexp->text();
    p.buyerInn = edPokINN->text();
    p.tablePrice = ckbTabPrice->isChecked();
    p.priceColumn = cbPriceKol->currentIndex();
    return p;
}

// The result keeps a pointer to the table, not a copy, so the table must outlive it. Both callers
// pass the grid's own table and use the result at once.
documents::WithdrawalParams WithdrawalPage::BodyParams(const StringTable &table) const
{
    documents::WithdrawalParams p;
    p.cbPrichina = cbPrichina->currentText();
    p.INN_CZ = m_ctx.Inn();
    p.DateReceipt = DateReceipt->date();
    p.DateSpisan = DateSpisan->date();
    p.DocVivod = DocVivod->text();
    p.cbVidDoc = cbVidDoc->currentText();
    p.edNameDoc = edNameDoc->text();
    p.cbOKSM = cbOKSM->currentIndex();
    p.edINNexp = edINNexp->text();
    p.edPokINN = edPokINN->text();
    p.eOpisan = eOpisan->text();
    p.acbFiasReceipt = acbFiasReceipt->currentText();
    p.acbKppReceipt = acbKppReceipt->currentText();
    p.edPriceWB = edPriceWB->text();
    p.ckbTabPrice = ckbTabPrice->isChecked();
    p.cbPriceKol = cbPriceKol->currentIndex();
    p.marketplace = MarketplaceTable();
    p.edCisWB = edCisWB->text();
    p.cboxOSU = cboxOSU->isChecked();
    if (p.cboxOSU && m_volumeSort)
        p.osuRows = m_volumeSort->Lines();
    p.sgKod = &table;
    return p;
}

// The checks stop at the first false, so a later question is not asked once an earlier one has
// failed. The place comes last because checking it may send a request and change fields.
bool WithdrawalPage::CheckWithdrawalPage()
{
    const documents::WithdrawalCheck check = documents::CheckWithdrawalPage(CheckParams());
    if (check.problem) {
        // The problem names its control by object name, and the search covers the whole window. If
        // no such widget is found, only the painting is skipped and the message still appears.
        QWidget *field = window()->findChild<QWidget *>(check.problem->control);
        if (field && check.paint)
            PaintRequired(field, true);
        ShowFormProblem(window(), check.problem);
        if (check.dropDown)
            cbPriceKol->showPopup();
        return false;
    }
    if (documents::WithdrawalTakesPrice(cbPrichina->currentText()) && ckbTabPrice->isChecked() && !CheckTablePrices())
        return false;
    if (documents::WithdrawalNeedsPlace(cbPrichina->currentText(), ProductGroup) && !CheckPlace())
        return false;
    return true;
}

// Returns false when the user declines either question. Declining the one on empty prices leaves
// the table untouched; after the one on wrong prices the table is edited whatever the answer.
bool WithdrawalPage::CheckTablePrices()
{
    const int column = cbPriceKol->currentIndex();
    const QChar separator = DecimalSeparator();
    StringGrid *codes = m_ctx.Codes().Grid();
    const StringTable &table = codes->Table();
    const int empty = documents::FirstEmptyPrice(table, column);
    // Rows count from 0 in the table and from 1 for the user: an empty price at index 0 is asked
    // about as row 1. A negative index means there is none.
    if (empty >= 0 && !ConfirmedOk(documents::WithdrawalEmptyPriceQuestion(empty + 1), MsgDlgType::Warning))
        return false;
    // Asked before the table is changed: the grid is not edited while a dialog is open.
    int firstWrong = -1;
    for (int row = 0; row < table.RowCount() && firstWrong < 0; ++row)
        if (!documents::NormalisedPrice(table.Cells(column, row), separator))
            firstWrong = row;
    // With no wrong price this is true without a question. Otherwise one answer covers the whole
    // column: with wrong prices at indexes 2 and 5 the question names row 3, and the answer is
    // given for both.
    const bool zero =
        firstWrong < 0 || ConfirmedOk(documents::WithdrawalPriceNotNumberQuestion(firstWrong + 1), MsgDlgType::Warning);
    codes->EditTable(
        [&](StringTable &t) { documents::NormalisePriceColumn(t, column, separator, [zero](int) { return zero; }); });
    return zero;
}

// Passes at once when PlaceQuestion has nothing to ask. Otherwise, with the user's consent, the
// places are requested and the fields are judged again by what they hold afterwards.
bool WithdrawalPage::CheckPlace()
{
    const QString inn = m_ctx.Inn();
    const std::optional<QString> question =
        documents::PlaceQuestion(inn, acbKppReceipt->currentText(), acbFiasReceipt->currentText());
    if (!question)
        return true;
    if (!ConfirmedOk(*question, MsgDlgType::Warning))
        return false;
    QCoreApplication::processEvents();
    emit placesWanted();
    QCoreApplication::processEvents();
    // An organisation's INN has 10 digits and a person's has 12; surrounding spaces are not
    // counted.
    const bool organisation = inn.trimmed().size() == 10;
    if (!organisation) {
        // A place stored earlier wins; but nothing stored must not empty the place just
        // fetched, or the user would be refused without a word.
        QComboBox *const fields[] = {acbFiasReceipt, acbAdresReceipt, acbKppReceipt};
        // Taken before the signal, since its handlers may overwrite these fields.
        QStringList fetched;
        for (const QComboBox *box : fields)
            fetched << box->currentText();
        emit storedPlaceWanted();
        // Each field is judged alone: if "A" was fetched and the field is now blank, "A" returns;
        // if it now holds "B", "B" stays.
        for (int i = 0; i < 3; ++i)
            if (fields[i]->isEditable() && fields[i]->currentText().trimmed().isEmpty())
                fields[i]->setEditText(fetched.at(i));
    }
    const QComboBox *field = organisation ? acbKppReceipt : acbFiasReceipt;
    // Three outcomes: no value lets the withdrawal go on, a text stops it and is shown, an empty
    // text stops it silently.
    const std::optional<QString> told = documents::PlaceAfterRequest(
        inn, acbKppReceipt->currentText(), acbFiasReceipt->currentText(), field->count(), acbFiasReceipt->count());
    if (!told)
        return true;
    if (!told->isEmpty())
        ShowMessage(*told);
    return false;
}

void WithdrawalPage::sbVivodClick()
{
    edPriceWBExit();
    if (!CheckWithdrawalPage())
        return;
    if (!ConfirmedOk(documents::kWithdrawalSendQuestion, MsgDlgType::Warning))
        return;
    {
        HourglassScope hourglass;
        QCoreApplication::processEvents();
        // Built after the events have run, so the fields are read in their latest state.
        const documents::WithdrawalParams params = BodyParams(m_ctx.Codes().Grid()->Table());
        m_ctx.Sender().Send(QString::fromUtf8(documents::WithdrawalBody(params)), documents::WithdrawalDocType(params),
                            m_ctx.Thumbprint());
    }
    SaveReceiptSettings();
}

void WithdrawalPage::sbVivodXmlClick()
{
    edPriceWBExit();
    if (!CheckWithdrawalPage())
        return;
    const QString reason = cbPrichina->currentText();
    if (!documents::HasWithdrawalFile(reason)) {
        ShowMessage(documents::XmlNotSupported(reason));
        return;
    }
    const QString chosen =
        CurrentDialogs().SaveFile(documents::kWithdrawalFileTitle, QString(), documents::kWithdrawalFileFilter,
                                  documents::kWithdrawalFileProposedName);
    // An empty path means the dialog was cancelled; nothing is written and the settings stay as
    // they were.
    if (chosen.isEmpty())
        return;
    // The name may differ from the chosen one, so the writing and the closing message both use
    // this one.
    const QString name = upload_xml::XmlFileName(chosen);
    const QString error = documents::WriteWithdrawalFile(name, BodyParams(m_ctx.Codes().Grid()->Table()));
    if (!error.isEmpty()) {
        ShowMessage(error);
        return;
    }
    SaveReceiptSettings();
    ShowMessage(documents::WithdrawalFileWritten(name));
}
