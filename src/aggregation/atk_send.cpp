// The page "АТК" at work: its checks, the documents sent to the national system, the
// forming file for upload by hand and the participant's ATK codes.
#include "aggregation/atk_page.h"
#include "aggregation/core/aggregation_checks.h"
#include "aggregation/core/aggregation_files.h"
#include "aggregation/core/aggregation_panel_state.h"
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/atk_body.h"
#include "app/main_helpers.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/cis_info.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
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

bool AtkPage::CheckATK()
{
    const aggregation::AtkCheck check = aggregation::CheckATK({.INN_CZ = Markirovka->INN_CZ->text(),
                                                               .kind = aggregation::AtkKind(cBoxATK->currentIndex()),
                                                               .cbATK_A = cbATK_A->currentText()});
    if (!check.problem)
        return true;
    QWidget *field = window()->findChild<QWidget *>(check.problem->control);
    if (field && check.paint)
        PaintRequired(field, true);
    ShowAskDialog(check.problem->message, MsgDlgType::Error, mbOK);
    if (field)
        field->setFocus();
    return false;
}

void AtkPage::btnATKClick()
{
    if (!CheckATK())
        return;
    if (ShowAskDialog(kAtkSendQuestion, MsgDlgType::Confirmation, mbOK | mbCancel) != mrOk)
        return;
    HourglassScope busy;
    QCoreApplication::processEvents();
    const aggregation::PackageDocument document = aggregation::AtkDocument({
        .kind = aggregation::AtkKind(cBoxATK->currentIndex()),
        .INN_CZ = Markirovka->INN_CZ->text(),
        .cbATK_A = cbATK_A->currentText(),
        .removing = cbTipATK->currentIndex() == 1,
        .sgKod = &Markirovka->sgKod->Table(),
    });
    SUZ_Form->CreateDocTrueApi(QString::fromStdString(document.body.dump()), document.type);
}

void AtkPage::sbATK_XMLClick()
{
    if (!CheckATK())
        return;
    const QString inn = Markirovka->INN_CZ->text().trimmed();
    const aggregation::FileDialogTexts texts = aggregation::AtkFileDialog(inn, Today());
    const QString chosen = CurrentDialogs().SaveFile(texts.title, QString(), texts.filter, texts.proposedName);
    if (chosen.isEmpty())
        return;
    const QString name = upload_xml::XmlFileName(chosen);
    const QString error = aggregation::WriteAtkFile(name, {inn, Markirovka->sgKod->Cols(1)});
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
    if (list.refill) {
        cbATK_A->clear();
        cbATK_A->addItems(list.codes);
    }
    if (!list.message.isEmpty()) {
        ShowMessage(list.message);
        return;
    }
    cbATK_A->setCurrentIndex(0);
    cbATK_AChange();
    PaintRequired(cbATK_A, false);
}

void AtkPage::cbATK_AChange()
{
    const QString atk = cbATK_A->currentText().trimmed();
    if (atk.size() != kAtkLength || !CheckATK())
        return;
    TMarkirovka *m = Markirovka;
    m->btnClearClick();
    m->sgKod->SetRowCount(1);
    m->sgKod->SetCells(0, 0, QStringLiteral("1"));
    m->sgKod->SetCells(1, 0, atk);
    // The view puts the codes inside the ATK in its place.
    m->nViwAgregatClick();
    m->EnableButton();
    if (!CurrentToken.isEmpty())
        m->GoodToken();
}
