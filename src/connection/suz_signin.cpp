// Set-up of the exchange with the national system and the token renewal of the
// national-system window.
#include "connection/suz_form.h"

#include "connection/core/sign_in_checks.h"
#include "connection/dover_form.h"
#include "connection/shell_links.h"
#include "connection/tokan_form.h"
#include "connection/true_api_page.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/documents_journal.h"
#include "edo/edo_page.h"
#include "orders/order_station_page.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/json_reply.h"
#include "services/secret_mask.h"
#include "services/sign_in.h"
#include "services/token_service.h"
#include "services/web_request.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <nlohmann/json.hpp>

#include <optional>

namespace {

// The defaults stand for a reply that could not be read: no mchdUser flag and no organisations.
// The caller then treats the sign-in as an ordinary one and clears MchdInn.
struct CertSignInReply {
    bool mchdUser = false;
    QList<QPair<QString, QString>> organisations; // fullName, inn
};

// Each value is checked for its type before it is read, because the JSON library throws when a
// value is converted to a type it does not hold. A reply with mchdUser as the string "true"
// therefore gives false instead of an exception.
CertSignInReply ReadCertSignIn(const QString &reply)
{
    CertSignInReply out;
    const nlohmann::json json = ParseReply(reply);
    if (!json.is_object())
        return out;
    const auto user = json.find("mchdUser");
    out.mchdUser = user != json.end() && user->is_boolean() && user->get<bool>();
    const auto list = json.find("organisations");
    if (list == json.end() || !list->is_array())
        return out;
    // A missing key or a value that is not a string gives an empty text. An organisation whose inn
    // arrives as a number is still listed, with its name and an empty inn.
    const auto text = [](const nlohmann::json &item, const char *key) {
        const auto it = item.find(key);
        return it != item.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    for (const nlohmann::json &item : *list)
        if (item.is_object())
            out.organisations.append({text(item, "fullName"), text(item, "inn")});
    return out;
}

} // namespace

void TSUZ_Form::GetTokenCRPT(const QString &thumbprint)
{
    ::GetTokenCRPT(thumbprint);
}

// Runs the whole sign-in in order: fetch the challenge, sign it, send the signature, read the
// token, then save it and refill the fields of the order station. Each stage puts its outcome into
// params and asks failed() whether to go on. The requests hand back a status and a reply, and
// status 0 means that no reply came.
void TSUZ_Form::btnGetTokenClick()
{
    // Held in an optional so that it can be ended early, before a message or a dialog waits for
    // the user, and still ends by itself on every return.
    std::optional<HourglassScope> hourglass;
    // Whatever ends the set-up, the user can try again.
    struct Rearm {
        TSUZ_Form *form;
        ~Rearm()
        {
            form->TabSheet2->btnGetToken->setEnabled(true);
            form->tsSUZ->btnProverka->setEnabled(true);
        }
    } rearm{this};

    lbErr->clear();
    TabSheet2->btnGetToken->setEnabled(false);
    tsSUZ->btnProverka->setEnabled(false);
    // What belongs to the previous sign-in goes first. A return before the settings are read back
    // near the end leaves these fields empty and the balance hidden.
    tsSUZ->pBalans->hide();
    tsSUZ->edOMS_ID->clear();
    PaintRequired(tsSUZ->edOMS_ID, false);
    tsSUZ->edIdConnect->clear();
    hourglass.emplace();
    // Lets the disabled buttons and the cleared fields be painted before the requests start. The
    // buttons must be disabled by now, since a waiting second click is delivered here and would
    // otherwise start the set-up again.
    QCoreApplication::processEvents();

    signin::SignInParams params;
    params.thumbprint = TabSheet2->cmbThumbprint->currentText();
    params.certificate = TabSheet2->cmbCertificates->currentText();
    params.inn = TabSheet2->cmbINN->currentText();
    params.person = TabSheet2->cmbPerson->currentText();
    // The problems of the requests go to the error line, those of the signature into a message.
    const auto failed = [&](bool onErrorLine) {
        // CheckSignIn judges params as filled so far, so the matching field must be set before
        // each call. On the message path a problem with an empty text ends the set-up silently.
        const FormCheck problem = signin::CheckSignIn(params);
        if (!problem)
            return false;
        hourglass.reset();
        if (onErrorLine)
            lbErr->setText(problem->message);
        else if (!problem->message.isEmpty())
            ShowMessage(problem->message);
        return true;
    };

    int status = 0;
    QString reply;
    GetAuthKey(status, reply);
    params.keyStatus = status;
    // Asked only without a reply: without TLS it says so itself.
    params.tlsAvailable = status != 0 || CheckDll();
    if (failed(true))
        return;
    // Both ways of signing below read SignData, so the challenge has to be taken from the reply
    // first.
    TakeChallenge(reply);

    if (!params.thumbprint.isEmpty()) {
        SignResult = CreateSignTached(SignData, false);
    } else {
        // The dialog waits for the user, so the busy state ends here. It is modal, so the buttons
        // enabled now cannot be reached until it closes.
        hourglass.reset();
        TabSheet2->btnGetToken->setEnabled(true);
        tsSUZ->btnProverka->setEnabled(true);
        // Only a signature pasted for this challenge may go out.
        SignResult.clear();
        // The dialog sets SignResult on saving. Closed in another way, it leaves the text empty,
        // and the check that follows decides on that.
        if (TokanCRPTForm)
            TokanCRPTForm->exec();
    }
    params.signature = SignResult;
    if (failed(false))
        return;

    status = 0;
    AuthCert(QString(), status, reply);
    params.signInStatus = status;
    if (failed(true))
        return;
    if (status == 200) {
        const CertSignInReply cert = ReadCertSignIn(reply);
        // A user flagged mchdUser with an empty list of organisations matches neither branch, and
        // MchdInn keeps the value it had.
        if (cert.mchdUser && !cert.organisations.isEmpty()) {
            if (DoverForm) {
                DoverForm->FillOrganisations(cert.organisations);
                DoverForm->exec();
            }
        } else if (!cert.mchdUser) {
            MchdInn.clear();
        }
    } else {
        // Reset so that the code of the refused request cannot be taken for the answer of this
        // one.
        status = 0;
        SimpleSignIn(status, QString(), reply);
        params.signInStatus = status;
        if (failed(true))
            return;
        if (status == 200) {
            MchdInn.clear();
        } else {
            const QString error = ReplyText(reply, "error_message").trimmed();
            // The refusal is recognised by its wording, which asks for inn to be given in the
            // request. Any other text leads to the branch below, which drops the saved sign-in, so
            // this phrase must match what the service sends.
            if (error.contains(QStringLiteral("Укажите в запросе inn"))) {
                if (DoverForm) {
                    DoverForm->PrepareInnPrompt();
                    DoverForm->exec();
                }
            } else {
                // The service refused the sign-in for another reason, so the saved certificate,
                // token, date and MchdInn are dropped together and the window offers the set-up
                // button again.
                TPlatformIniFile ini(SettingsFileName());
                WriteSetting(ini, keys::ThumbPrint, QString());
                ForgetStoredToken();
                WriteSetting(ini, keys::TokenDate, QString());
                WriteSetting(ini, keys::MchdInn, QString());
                TabSheet2->btnToken->hide();
                TabSheet2->btnGetToken->show();
                hourglass.reset();
                if (!error.isEmpty())
                    ShowMessage(QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(") ") + error);
                return;
            }
        }
    }

    // Signs in again on behalf of the organisation in MchdInn. This overwrites reply, so the token
    // read next is the one issued for that organisation. Success is judged by the token alone, as
    // innStatus is not looked at.
    if (!MchdInn.isEmpty()) {
        int innStatus = 0;
        SimpleSignIn(innStatus, MchdInn, reply);
    }

    CurrentToken = ReplyText(reply, "token").trimmed();
    RegisterSecret(CurrentToken);
    // No token, no end of its life: the token watch then renews at its next tick.
    TokenExpiry = CurrentToken.isEmpty() ? QString() : TokenEndText();

    TPlatformIniFile ini(SettingsFileName());
    // Without a token nothing is saved here, and the stored certificate and owner stay as they
    // were.
    if (!CurrentToken.isEmpty()) {
        // After signing by hand the thumbprint is empty, and that empty value is what gets saved.
        WriteSetting(ini, keys::ThumbPrint, params.thumbprint);
        StoreToken(CurrentToken, TokenExpiry);
        WriteSetting(ini, keys::MchdInn, MchdInn);

        QString inn;
        QString name;
        // With MchdInn set, the owner is that organisation and its name comes from the main
        // window. Otherwise inn and name are taken from the certificate.
        if (!MchdInn.isEmpty()) {
            inn = MchdInn;
            const ShellLinks &shell = MainWindowLinks();
            if (shell.inn) {
                shell.inn->setText(inn);
                name = shell.nameOfInn(inn);
            }
            WriteSetting(ini, keys::OwnerInn, inn);
        } else {
            const signin::SignInOwner owner = signin::CertificateOwner(params);
            inn = owner.inn;
            name = owner.name;
            if (QLineEdit *innField = MainWindowLinks().inn)
                innField->setText(inn);
            WriteSetting(ini, keys::OwnerInn, inn);
        }
        if (QLineEdit *participant = MainWindowLinks().participant)
            participant->setText(name);
        pINN->setText(inn);
        pNameUOT->setText(name);
        WriteSetting(ini, keys::OwnerUser, name);

        tsSUZ->edFIO->setText(params.person);
        WriteSetting(ini, keys::OwnerPerson, tsSUZ->edFIO->text());
        // The person is saved a second time under the participant's inn, so each participant keeps
        // its own. With no inn there is no section to write to.
        const QString section = MainWindowLinks().inn ? MainInn() : inn;
        if (!section.isEmpty())
            WriteSetting(ini, keys::Person(section), tsSUZ->edFIO->text());

        TabSheet2->btnToken->show();
        TabSheet2->btnGetToken->hide();
        tsSUZ->btnProverka->setEnabled(true);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), true);
    }

    // Runs without a new token too, so the fields cleared at the start get their saved values back
    // for the current participant.
    const QString inn = MainInn();
    if (!inn.isEmpty()) {
        tsSUZ->edOMS_ID->setText(ReadSetting(ini, keys::OmsId(inn)));
        const QString suzToken = LoadSecret(SuzTokenSecretName(inn));
        RegisterSecret(suzToken);
        tsSUZ->edToken->setText(suzToken);
        tsSUZ->edIdConnect->setText(ReadSetting(ini, keys::IdConnect(inn)));
        TabSheet3->edEDO->setText(ReadSetting(ini, keys::EdoId(inn)));
        TabSheet3->pEDO->setVisible(!TabSheet3->edEDO->text().isEmpty());
    }

    // Without a connection id the stored order-station token stays in the field. With one, the
    // result of GetSuzToken replaces it, and an empty result also removes the stored secret, so an
    // old token is not loaded next time.
    if (!tsSUZ->edIdConnect->text().isEmpty()) {
        tsSUZ->edToken->setText(GetSuzToken());
        if (!inn.isEmpty()) {
            if (tsSUZ->edToken->text().isEmpty())
                DeleteSecret(SuzTokenSecretName(inn));
            else
                StoreSecret(SuzTokenSecretName(inn), tsSUZ->edToken->text());
            // The order-station token lives in the secret store, never in the settings.
            if (SettingExists(ini, keys::SuzToken(inn)))
                DeleteSetting(ini, keys::SuzToken(inn));
        }
    }

    // isHidden reports whether the button itself was hidden. isVisible would also be false
    // whenever another tab is in front, and the controls below would then stay disabled despite a
    // valid sign-in.
    if (!TabSheet2->btnToken->isHidden()) {
        tsSUZ->pBalans->show();
        for (QPushButton *b :
             {tsSUZ->btnProverka, TabSheet2->sbGetGtin, TabSheet2->gbDokument->sbAllDok, TabSheet2->btnGetMyCIS})
            b->setEnabled(true);
        if (MainWindowLinks().groupChosen)
            MainWindowLinks().groupChosen();
    }
}
