// The shipment's button: the checks of the mode, then the outgoing УПД or the EAEU document.
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "core/settings_keys.h"
#include "documents/core/documents_texts.h"
#include "documents/core/shipment_body.h"
#include "documents/core/shipment_checks.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_switch.h"
#include "edo/core/new_upd_body.h"
#include "edo/edo_out_form.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kDraft = QStringLiteral("Черновик");

// Shows what a check found; true when the work goes on (no problem, or a warning the user went past).
bool Passes(QWidget *window, const documents::ShipmentCheck &check)
{
    if (!check.problem)
        return true;
    // The check names the control by its object name. The search may find nothing, so the pointer
    // is tested before each use.
    auto *field = window->findChild<QWidget *>(check.problem->control);
    if (check.problem->kind == FormProblem::Kind::Ask) {
        // OK lets the work go on. Any other answer falls through to the end, where the field gets
        // the focus and the result is false.
        if (CurrentDialogs().AskDialog(check.problem->message, MsgDlgType::Warning, mbOK | mbCancel) == mrOk)
            return true;
    } else {
        if (field && check.paint)
            PaintRequired(field, true);
        // The check chooses the look of the message: a plain box or an error dialog.
        if (check.box)
            ShowMessage(check.problem->message);
        else
            CurrentDialogs().AskDialog(check.problem->message, MsgDlgType::Error, mbOK);
    }
    if (field)
        field->setFocus();
    return false;
}

// A new document of the outgoing-УПД window, built from the main window as it shows.
void OpenNewUpd()
{
    EDO_OutForm->edEdoStatus->setText(kDraft);
    // An id left here from an earlier document would mark the new one as that document.
    // CheckShipment reads this field too, so it must run before the id is cleared.
    EDO_OutForm->edEDO_id->clear();
}

} // namespace

void ShipmentPage::btnSheepGoodsClick()
{
    // The EAEU box alone picks the set of checks. Both sets tell the user what is wrong
    // themselves, so a failure just ends the click.
    if (!(ckbEaES->isChecked() ? CheckEaesShipment() : CheckShipment()))
        return;
    // Volume sort comes before the УПД branch and returns from it, so the receiver's INN and the
    // code check play no part in this mode.
    if (cbOSU->isChecked()) {
        OpenNewUpd();
        EDO_OutForm->cbOsu->setChecked(true);
        EDO_OutForm->exec();
        return;
    }
    // Checked for a domestic shipment and unchecked for an EAEU one, so the EAEU document is what
    // remains below this block.
    if (cbEDO->isChecked()) {
        if (!upd::IsWildberriesInn(INN_Resiv->text().trimmed())) {
            EDO_OutForm->sbPrice->show();
            // Names from the act belong to the marketplace alone, so both boxes, on the page and
            // in the window, are cleared for other receivers.
            cbNameWB->setChecked(false);
            EDO_OutForm->cbNameWB->setChecked(false);
        } else {
            // The status check writes into the extra columns, and the titles must match them. Both
            // grids are widened even when the check is skipped.
            m_ctx.Codes().Grid()->SetColCount(documents::kShipColumns);
            m_ctx.Codes().Titles()->SetColCount(documents::kShipColumns);
            EDO_OutForm->sbPrice->hide();
            // A workbook of the marketplace's own was checked when it was loaded.
            if (!EDO_OutForm->cbMono->isChecked() && !CheckCodesForShipment())
                return;
        }
        QCoreApplication::processEvents();
        OpenNewUpd();
        // Copied after the code check and before the window opens, so the window starts with the
        // choice as it stands on the page.
        EDO_OutForm->cbNameWB->setChecked(cbNameWB->isChecked());
        EDO_OutForm->exec();
        return;
    }
    if (CurrentDialogs().AskDialog(documents::kSendToGisQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    QCoreApplication::processEvents();
    SendEaesShipment();
    // Stored after the document has been handed to the sender; a refused question leaves the old
    // settings alone.
    SaveShipEaesSettings();
}

bool ShipmentPage::CheckShipment()
{
    const StringGrid *codes = m_ctx.Codes().Grid();
    documents::DomesticShipmentParams p;
    p.INN_CZ = m_ctx.Inn();
    p.DocNamber = DocNamber->text();
    p.INN_Resiv = INN_Resiv->text();
    // The switch may not have been set, in which case the shipment counts as an ordinary one and
    // osu stays at its default.
    p.volumeSort = m_volumeSort && m_volumeSort->On();
    if (p.volumeSort)
        p.osu = m_volumeSort->Lines();
    // The same test for an empty table as in cbEDOClick: one row with nothing in column 1.
    p.hasCode = !(codes->RowCount() == 1 && codes->Cells(1, 0).isEmpty());
    // The goods are looked at only after the fields pass, so the user is shown one problem at a
    // time. Nothing is stored unless both pass.
    if (!Passes(window(), documents::CheckShipmentFields(p)) || !Passes(window(), documents::CheckShipmentGoods(p)))
        return false;
    TIniFile ini(SettingsFileName());
    const QString section = QStringLiteral("Shipment");
    ini.WriteString(section, QStringLiteral("Recipient"), edName_Resiv->text());
    WriteSetting(ini, keys::ShipmentRecipientInn, INN_Resiv->text());
    // The OZON document keeps its own number.
    if (EDO_OutForm->edEDO_id->text() != QLatin1String("xmlOZ"))
        ini.WriteString(section, QStringLiteral("NumberDok"), DocNamber->text().trimmed());
    return true;
}

bool ShipmentPage::CheckEaesShipment()
{
    // The participant's own INN comes first, before any field of the page is read.
    if (!m_ctx.CheckInn())
        return false;
    documents::EaesCheckParams p;
    p.codes = m_ctx.Codes().Grid()->RowCount();
    p.INN_Resiv = INN_Resiv->text();
    p.DocNamber = DocNamber->text();
    p.cbContryEAES = cbContryEAES->currentText();
    p.edGln = edGln->text();
    if (!Passes(window(), documents::CheckEaesFields(p)))
        return false;
    HourglassScope hourglass;
    int repeats = 0;
    // Sorting waits until the fields pass, so a refused shipment leaves the order of the table
    // alone. SendEaesShipment reads the same table afterwards and gets the sorted codes. The
    // repeat count is not used here.
    m_ctx.Codes().SortKode(m_ctx.Codes().Grid(), 1, true, repeats);
    return true;
}

void ShipmentPage::SendEaesShipment()
{
    documents::EaesShipmentParams p;
    p.INN_CZ = m_ctx.Inn();
    p.INN_Resiv = INN_Resiv->text();
    p.cbContryEAES = cbContryEAES->currentText();
    p.edGln = edGln->text();
    p.DocNamber = DocNamber->text();
    p.DateDoc = DateDoc->date();
    p.DateOtgr = DateOtgr->date();
    // A pointer into the live grid, not a copy. The body is built from it in the next statement,
    // before control returns to the user.
    p.sgKod = &m_ctx.Codes().Grid()->Table();
    m_ctx.Sender().Send(QString::fromUtf8(documents::EaesShipmentBody(p)),
                        QString::fromLatin1(documents::kEaesShipmentType), m_ctx.Thumbprint());
}

void ShipmentPage::SaveShipEaesSettings()
{
    TIniFile ini(SettingsFileName());
    const QString section = QStringLiteral("ShipEAES");
    ini.WriteString(section, QStringLiteral("INN_Resiver"), INN_Resiv->text());
    // The country is kept as its place in the list, and ckbEaESClick selects by that number again.
    // If the order of the list changes, a stored number points to another country.
    ini.WriteInteger(section, QStringLiteral("Country"), cbContryEAES->currentIndex());
    ini.WriteString(section, QStringLiteral("GLN"), edGln->text());
    ini.WriteBool(section, QStringLiteral("EAES"), true);
}
