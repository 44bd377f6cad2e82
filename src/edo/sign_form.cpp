// The signer dialog of EDO documents.
#include "edo/sign_form.h"

#include "connection/national_system.h"
#include "core/settings_keys.h"
#include "edo/core/counterparty_calls.h"
#include "edo/core/upd_checks.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

// Asks who signs and gives the decision back as the result of Execute: mrOk to sign and send,
// mrIgnore for a draft, mrNo for the cancel button, mrCancel for closing. showEvent fills the
// fields beforehand, and Confirm checks and remembers them for the first two results only.
TSignForm::TSignForm(PageContext &context, QWidget *parent) : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TSignForm"));
    setWindowTitle(QStringLiteral("Подписание документа ЭДО"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);

    Make(GroupBox1, "GroupBox1", QStringLiteral("Сведения о подписанте"), this);
    auto *form = new QFormLayout(GroupBox1);
    edFam = Edit("edFam", GroupBox1);
    edName = Edit("edName", GroupBox1);
    edOtch = Edit("edOtch", GroupBox1);
    form->addRow(QStringLiteral("Фамилия:"), edFam);
    form->addRow(QStringLiteral("Имя:"), edName);
    form->addRow(QStringLiteral("Отчество:"), edOtch);
    // Label and field share one panel, so SetPostPanel hides or shows both together.
    pPost = Panel("pPost", GroupBox1);
    Make(lbPost_OGRN, "lbPost_OGRN", QStringLiteral("Должность:"), pPost);
    edPost = Edit("edPost", pPost);
    {
        QHBoxLayout *line = Line(pPost);
        line->addWidget(lbPost_OGRN);
        line->addWidget(edPost, 1);
    }
    form->addRow(pPost);
    layout->addWidget(GroupBox1);

    bbSign = Button("bbSign", QStringLiteral("Подписать и отправить"), this,
                    QStringLiteral("Отправить подписанный документ в ЭДО"));
    bbSave = Button("bbSave", QStringLiteral("Сохранить черновик"), this,
                    QStringLiteral("Сохранить черновик в ЭДО Лайт без подписания"));
    BitBtn3 = Button("BitBtn3", QStringLiteral("Отмена"), this);
    bbSign->setDefault(true);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bbSign, bbSave, BitBtn3})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(bbSign, &QPushButton::clicked, this, &TSignForm::bbSignClick);
    connect(bbSave, &QPushButton::clicked, this, &TSignForm::bbSaveClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TSignForm::BitBtn3Click);
}

// To be called before Execute: whether the panel is hidden also decides if Confirm demands its
// field. An empty label keeps the present caption, which may come from an earlier call.
void TSignForm::SetPostPanel(bool shown, const QString &label)
{
    pPost->setVisible(shown);
    if (!label.isEmpty())
        lbPost_OGRN->setText(label);
}

int TSignForm::Execute()
{
    return exec();
}

// Runs at each showing, so fields filled in before Execute can be overwritten here.
void TSignForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The post is stored per INN. Without an INN there is no key to read, and the field keeps its
    // text.
    const QString inn = m_ctx.Inn().trimmed();
    if (!inn.isEmpty()) {
        TIniFile ini(SettingsFileName());
        edPost->setText(ReadSetting(ini, keys::SignerPost(inn)));
    }
    // Without a holder's name the signer typed the last time stays.
    const QString holderName = CertificateHolderName();
    if (!holderName.trimmed().isEmpty()) {
        const PersonName holder = SplitFIO(holderName);
        edFam->setText(holder.surname);
        edName->setText(holder.name);
        edOtch->setText(holder.patronymic);
    }
    bbSign->setFocus();
}

void TSignForm::Confirm(int result)
{
    // isHidden tells whether the panel itself was hidden, whatever the state of the window around
    // it; isVisible would depend on that too.
    const FormCheck problem = upd::CheckSigner(edFam->text(), edName->text(), edPost->text(), !pPost->isHidden());
    // With a problem shown the dialog stays open and nothing is stored.
    if (ShowFormProblem(this, problem))
        return;
    const QString inn = m_ctx.Inn().trimmed();
    if (!inn.isEmpty()) {
        TIniFile ini(SettingsFileName());
        // Also an OGRNIP typed under "ОГРН ИП:".
        WriteSetting(ini, keys::SignerPost(inn), edPost->text());
    }
    done(result);
}

void TSignForm::bbSignClick()
{
    Confirm(mrOk);
}

// A draft passes the same checks as a signed document, and its post is remembered as well.
void TSignForm::bbSaveClick()
{
    Confirm(mrIgnore);
}

// Leaves without checks and without storing the post.
void TSignForm::BitBtn3Click()
{
    done(mrNo);
}

// Esc and the window's close button come here. The base class would end with its own Rejected
// value; this gives the callers mrCancel.
void TSignForm::reject()
{
    done(mrCancel);
}
