// The page "АТК" at work: its checks, the documents sent to the national system, the
// forming file for upload by hand and the participant's ATK codes.
#include "aggregation/atk_page.h"
#include "aggregation/core/aggregation_checks.h"
#include "aggregation/core/aggregation_files.h"
#include "aggregation/core/aggregation_panel_state.h"
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/atk_body.h"
#include "aggregation/pack_contents_view.h"
#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "connection/core/document_sender.h"
#include "core/shared_state.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "services/upload_xml.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

// The last letter of "МT" is the Latin T, as the program has always asked.
const QString kAtkSendQuestion = QStringLiteral("Вы уверены, что хотите отправить документ в ГИС МT?");

} // namespace

// The rules stand in aggregation::CheckATK, which names the offending control by its object name.
// This method turns that answer into paint, a message and focus. Callers stop on false without a
// message of their own, since the user has already seen one here.
bool AtkPage::CheckATK()
{
    const aggregation::AtkCheck check = aggregation::CheckATK({.INN_CZ = m_ctx.Inn(),
                                                               .kind = aggregation::AtkKind(cBoxATK->currentIndex()),
                                                               .cbATK_A = cbATK_A->currentText()});
    if (!check.problem)
        return true;
    // The search starts at the window, so the control may stand outside this page. If no such name
    // is found, the message still appears, without paint or focus.
    QWidget *field = window()->findChild<QWidget *>(check.problem->control);
    if (field && check.paint)
        PaintRequired(field, true);
    // Focus is set after the modal message closes, so that it stays in the field to be corrected.
    CurrentDialogs().AskDialog(check.problem->message, MsgDlgType::Error, mbOK);
    if (field)
        field->setFocus();
    return false;
}

void AtkPage::btnATKClick()
{
    if (!CheckATK())
        return;
    if (CurrentDialogs().AskDialog(kAtkSendQuestion, MsgDlgType::Confirmation, mbOK | mbCancel) != mrOk)
        return;
    HourglassScope busy;
    // Lets waiting paint events through before the document is built and sent.
    QCoreApplication::processEvents();
    // The table goes in by pointer and is read as it stands now, after the question was answered.
    // Index 1 of cbTipATK is withdrawal, index 0 addition.
    const aggregation::PackageDocument document = aggregation::AtkDocument({
        .kind = aggregation::AtkKind(cBoxATK->currentIndex()),
        .INN_CZ = m_ctx.Inn(),
        .cbATK_A = cbATK_A->currentText(),
        .removing = cbTipATK->currentIndex() == 1,
        .sgKod = &m_ctx.Codes().Grid()->Table(),
    });
    m_ctx.Sender().Send(QString::fromStdString(document.body.dump()), document.type, m_ctx.Thumbprint());
}

void AtkPage::sbATK_XMLClick()
{
    if (!CheckATK())
        return;
    const QString inn = m_ctx.Inn().trimmed();
    const aggregation::FileDialogTexts texts = aggregation::AtkFileDialog(inn, Today());
    const QString chosen = CurrentDialogs().SaveFile(texts.title, QString(), texts.filter, texts.proposedName);
    if (chosen.isEmpty())
        return;
    // This name, not the chosen one, is written and reported to the user.
    const QString name = upload_xml::XmlFileName(chosen);
    const QString error = aggregation::WriteAtkFile(name, {inn, m_ctx.Codes().Grid()->Cols(1)});
    ShowMessage(error.isEmpty() ? aggregation::AtkFileWritten(name) : error);
}

void AtkPage::sbAtkGetClick()
{
    int status = 0;
    QString reply;
    {
        HourglassScope busy;
        GetOnlyAgregat(status, reply);
    }
    const aggregation::PackageList list =
        aggregation::ReadPackageList(status, reply, QStringLiteral("ATK"), aggregation::kNoAtk);
    // Refilling and the message are separate answers: without a refill the old list stays, and a
    // message ends the request even after one.
    if (list.refill) {
        cbATK_A->clear();
        cbATK_A->addItems(list.codes);
    }
    if (!list.message.isEmpty()) {
        ShowMessage(list.message);
        return;
    }
    cbATK_A->setCurrentIndex(0);
    // Setting the index in code emits neither textEdited nor activated, so the load is started by
    // hand.
    cbATK_AChange();
    PaintRequired(cbATK_A, false);
}

void AtkPage::cbATK_AChange()
{
    const QString atk = cbATK_A->currentText().trimmed();
    // Runs on each edit, so a text of 24 characters returns silently and only one of 25 reaches
    // CheckATK and its messages. The table is cleared only after both tests pass.
    if (atk.size() != kAtkLength || !CheckATK())
        return;
    m_ctx.Codes().Clear();
    StringGrid *codes = m_ctx.Codes().Grid();
    codes->SetRowCount(1);
    codes->SetCells(0, 0, QStringLiteral("1"));
    codes->SetCells(1, 0, atk);
    // The view puts the codes inside the ATK in its place.
    m_packContents->nViwAgregatClick();
    m_ctx.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m_ctx.ShowTokenState(true);
}
