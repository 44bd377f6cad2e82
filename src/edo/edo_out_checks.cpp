// The checks before the outgoing УПД is built: the window gathers its fields, makes the
// look-ups the check asks for and shows the first problem at its control.
#include "edo/edo_out_form.h"

#include "core/text_helpers.h"
#include "edo/core/upd_checks.h"
#include "edo/edo_out_modes.h"
#include "platform/dialogs.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace {

// The answer of the dialog a check's problem is shown in; a plain message answers OK.
int ShowCheckDialog(const upd::UpdCheck &check)
{
    // The caller must have made sure there is a problem: it is dereferenced without a test.
    const QString &text = check.problem->message;
    switch (check.dialog) {
    case upd::CheckDialog::Plain: ShowMessage(text); return mrOk;
    case upd::CheckDialog::ErrorOk: return CurrentDialogs().AskDialog(text, MsgDlgType::Error, mbOK);
    case upd::CheckDialog::ErrorOkCancel: return CurrentDialogs().AskDialog(text, MsgDlgType::Error, mbOK | mbCancel);
    case upd::CheckDialog::WarningOkCancel:
        return CurrentDialogs().AskDialog(text, MsgDlgType::Warning, mbOK | mbCancel);
    }
    // Reached only by a value outside the cases above; it counts as a refusal.
    return mrCancel;
}

} // namespace

upd::UpdCheckInput TEDO_OutForm::GatherCheckInput() const
{
    upd::UpdCheckInput in;
    in.mode = edEDO_id->text();
    in.format503 = cbFormatSF->currentIndex() != 0;
    in.kind = cbVidDoc->currentIndex();
    in.turnover = cbOborot->currentIndex();
    in.number = edNamberSF->text();
    // Both parties are filled by position, so the order here must follow the structure's fields.
    // The buyer has no ОГРН field in the window, hence the empty last value.
    in.seller = {edSellerINN->text(),   edSeller->text(),      edSellerKPP->text(), edEdo->text(),
                 edSellerAdres->text(), MyAdrStr->isChecked(), edRegionKod->text(), edUlica->text(),
                 edDom->text(),         edSurname->text(),     edName->text(),      edOGRN->text()};
    in.buyer = {edClientINN->text(),   edClient->text(),          edClientKPP->text(),  edEdoB->text(),
                edClientAdres->text(), KlientAdrStr->isChecked(), edRegionKodB->text(), edUlicaB->text(),
                edDomB->text(),        edSurnameB->text(),        edNameB->text(),      QString()};
    // Points at the grid's live table, so the input serves one check and is gathered again for the
    // next.
    in.goods = &sgEDO->Table();
    in.separator = SystemDecimalSeparator();
    return in;
}

// Runs the check again and again until it reports no problem or the user has to step in. Each pass
// answers one request: a look-up, a cache write or a question. True means the build may go on;
// false leaves the focus on the control at fault, if one was found.
bool TEDO_OutForm::CheckBeforeBuild()
{
    const QString mode = edEDO_id->text();
    // These two modes skip the checks altogether, and fields painted by an earlier check keep
    // their paint.
    if (mode == kModeOzOk || mode == kModeDM)
        return true;
    for (QWidget *w : std::as_const(m_checkPainted))
        PaintRequired(w, false);
    m_checkPainted.clear();

    upd::CheckProgress done;
    for (;;) {
        // Gathered anew on each pass, because the look-ups below may have changed the fields; only
        // the progress flags carry over.
        upd::UpdCheckInput in = GatherCheckInput();
        in.done = done;
        const upd::UpdCheck check = mode == kModeOzNull ? upd::CheckKizOZnull(in) : upd::CheckUpdEdo(in);
        switch (check.action) {
        case upd::CheckAction::FetchSellerEdoId:
            QApplication::processEvents();
            edEdo->setText(GetEdoIdByInn(edSellerINN->text()));
            // Set whether or not an identifier was found, so the next check knows the attempt was
            // made. The other look-ups do the same; without it the loop could ask for the same
            // step endlessly.
            done.sellerEdoFetched = true;
            continue;
        case upd::CheckAction::SuggestSellerAddress:
            SuggestAddress(edSellerAdres->text(), false);
            done.sellerAddressSuggested = true;
            continue;
        case upd::CheckAction::SuggestBuyerAddress:
            SuggestAddress(edClientAdres->text(), true);
            done.buyerAddressSuggested = true;
            continue;
        case upd::CheckAction::LookUpSeller:
            QApplication::processEvents();
            bbInfoSellerClick();
            QApplication::processEvents();
            done.sellerLookedUp = true;
            continue;
        case upd::CheckAction::WriteCache:
            WritePartyCache(true);
            WritePartyCache(false);
            done.cacheWritten = true;
            continue;
        // This break leaves only the switch and goes on to the problem below, while the other
        // cases continue the outer loop.
        case upd::CheckAction::None: break;
        }
        if (!check.problem)
            return true;
        const int answer = ShowCheckDialog(check);
        if (check.problem->kind == FormProblem::Kind::Ask && answer == mrOk) {
            // The check names the progress flag that belongs to its question; setting it records
            // the user's consent for the next pass. A Stop problem ends the check even when
            // answered OK.
            done.*check.accepted = true;
            continue;
        }
        // Controls are found by object name, so renaming one in the window breaks the link; an
        // unknown name just gives no focus or paint.
        QWidget *control = check.problem->control.isEmpty() ? nullptr : findChild<QWidget *>(check.problem->control);
        if (auto *edit = qobject_cast<QLineEdit *>(control); edit && check.clearControl)
            edit->clear();
        // A negative row means the problem belongs to no goods row, and the grid's selection
        // stays.
        if (check.row >= 0 && check.row < sgEDO->RowCount()) {
            sgEDO->SetRow(check.row);
            sgEDO->SetCol(check.column);
        }
        // A field left to fill is painted; questions only focus.
        if (control && control != sgEDO && check.problem->kind == FormProblem::Kind::Stop) {
            PaintRequired(control, true);
            // Remembered so that the next check can take the paint off before it starts.
            m_checkPainted << control;
        }
        if (control)
            control->setFocus();
        return false;
    }
}
