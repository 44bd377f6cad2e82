// The order-station connection check of the national-system window: connection
// id, the order station's omsId and a client token that the station accepts.
#include "connection/suz_form.h"
#include "widgets/colors.h"

#include "connection/shell_links.h"
#include "connection/suz_pages.h"
#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "orders/order_station_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "services/sign_in.h"
#include "services/suz_request.h"
#include "services/true_api_request.h"
#include "widgets/required_field.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <functional>

namespace {

using colors::kPink;
using colors::kRed;
const QColor kChecked(192, 220, 192);
// Another length only raises a question in btnProverkaClick; the user may go on with it.
constexpr int kConnectionIdLength = 36;

// The description of a refused ping: the first field error, then the global
// errors as JSON text. A reply that is no JSON gives nothing.
QString PingErrorDescription(const QString &reply)
{
    const nlohmann::json json = ParseReply(reply);
    if (!json.is_object())
        return QString();
    QString description;
    const auto fields = json.find("fieldErrors");
    if (fields != json.end() && fields->is_array() && !fields->empty())
        description = MemberText(fields->front(), "fieldError");
    // Both parts are joined without a separator. A first field error "a" with globalErrors ["b"]
    // gives a["b"]; later field errors are left out.
    return description + MemberText(json, "globalErrors");
}

// Runs a handler on every key press of a field.
class KeyPressWatch : public QObject
{
public:
    // The parent passed in is the watched field itself, so the filter is destroyed together with
    // it.
    KeyPressWatch(QObject *parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_handler();
        // The key is passed on after the handler, so the field still receives the character.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

// Ends an event loop when the watched window hides.
class HideWatch : public QObject
{
public:
    // Only a reference to the loop is kept, so the watch must not outlive it. The parent has to be
    // the watched window, because the filter compares the two.
    HideWatch(QObject *parent, QEventLoop &loop) : QObject(parent), m_loop(loop) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == parent())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

} // namespace

// Without an answer the status is left as it was and only the reply is emptied, so a caller must
// set the status to 0 beforehand to recognise this case.
void PingSuz(const QString &omsId, const QString &clientToken, int &status, QString &reply)
{
    WebRequest r = SuzClientRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/ping"),
                                    SuzQuery({{"omsId", omsId.trimmed()}}), clientToken);
    r.keepAlive = 100;
    const WebReply answer = SendRequest(r);
    if (answer.status == 0) {
        reply.clear();
        return;
    }
    status = answer.status;
    reply = answer.text;
}

// The omsId is emptied in every case, but the status keeps the caller's value when no answer
// comes. A refusal gives its status and, as a rule, an empty omsId.
void GetSuzOmsId(int &status, QString &omsId)
{
    WebRequest r = SuzRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/integration/profile"));
    r.keepAlive = 100;
    // Replaces the whole header list, so anything SuzRequest may have put there is dropped. This
    // request is authorised by the bearer token, whereas the ping uses the client token.
    r.headers = {BearerAuthorization()};
    const WebReply answer = SendRequest(r);
    omsId.clear();
    if (answer.status == 0)
        return;
    status = answer.status;
    omsId = MemberText(ParseReply(answer.text), "omsId");
}

// Works in a fixed order, since each step needs the one before: connection id, omsId, client
// token, ping. A step that fails returns at once and leaves the later fields as they were.
// CheckedOrderStationLink calls this too, so the window may be hidden or inactive here.
void TSUZ_Form::btnProverkaClick()
{
    lbErr->clear();
    tsSUZ->edIdConnect->setText(tsSUZ->edIdConnect->text().trimmed());

    if (tsSUZ->edIdConnect->text().isEmpty()) {
        ShowMessage(QStringLiteral("Необходимо заполнить идентификатор соединения"));
        PaintColor(tsSUZ->edIdConnect, kRed);
        if (isActiveWindow()) {
            tsSUZ->edIdConnect->setFocus();
        } else {
            // The call came from another window, so this one is brought up on the order-station
            // page and blocks until it is hidden. This run then ends without a ping; a check the
            // user starts in the meantime is a call of its own and fills the same fields.
            pGrupp->setText(MainGroupCaption());
            PageControl1->setCurrentIndex(kPageSuz);
            PageControl1Change();
            PaintColor(tsSUZ->edIdConnect, kRed);
            ShowModal();
        }
        return;
    }

    // Asked only of the user at this window: a caller elsewhere gets no question.
    if (isActiveWindow() && tsSUZ->edIdConnect->text().size() != kConnectionIdLength) {
        const int answer =
            MessageBox(QStringLiteral("Обычно идентификатор соединения состоит из 36 символов") + kCrLf
                           + QStringLiteral("Вы уверены, что ввели верный Id соединения?"),
                       QStringLiteral("Предупреждение о неверной длине Id соединения"), MB_YESNO | MB_ICONQUESTION);
        if (answer != mrYes) {
            PaintColor(tsSUZ->edIdConnect, kPink);
            return;
        }
    }

    if (tsSUZ->edOMS_ID->text().trimmed().isEmpty()) {
        int status = 0;
        QString omsId;
        GetSuzOmsId(status, omsId);
        tsSUZ->edOMS_ID->setText(omsId);
        // Status 0 is still the starting value, so no answer came. An answer without an omsId
        // passes here and is caught by the next test.
        if (status == 0) {
            ShowMessage(kTrueApiNoAnswer);
            return;
        }
    }
    if (tsSUZ->edOMS_ID->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Не удалось получить OMS ID. Настройте связь с ГИС МТ"));
        PageControl1->setCurrentIndex(kPageGis);
        return;
    }

    // Lets the window show the new omsId before the next requests. Other queued events, clicks
    // included, are handled here as well.
    QCoreApplication::processEvents();

    // A token already in the field is tried as it is; the ping decides whether it still holds.
    if (tsSUZ->edToken->text().isEmpty()) {
        tsSUZ->edToken->setText(GetSuzToken());
        if (tsSUZ->edToken->text().isEmpty()) {
            ShowMessage(QStringLiteral("Не удалось получить динамический токен, попробуйте позже"));
            return;
        }
    }

    int status = 0;
    QString reply;
    PingSuz(tsSUZ->edOMS_ID->text(), tsSUZ->edToken->text(), status, reply);
    if (status != 200) {
        // One renewal of the client token, one more ping; never a third.
        tsSUZ->edToken->setText(GetSuzToken());
        if (tsSUZ->edToken->text().isEmpty()) {
            ShowMessage(kNoSuzDynamicToken);
            return;
        }
        // Needed because PingSuz doesn't touch the status when no answer comes: a 401 from the
        // first ping would otherwise be reported as the result of the second.
        status = 0;
        reply.clear();
        PingSuz(tsSUZ->edOMS_ID->text(), tsSUZ->edToken->text(), status, reply);
    }

    if (status == 200) {
        PaintColor(tsSUZ->edOMS_ID, kChecked);
        PaintColor(tsSUZ->edIdConnect, kChecked);
        const QString inn = MainInn();
        // The saved values are kept per INN, so without one nothing is stored, though the check
        // still counts as passed.
        if (!inn.isEmpty()) {
            TPlatformIniFile ini(SettingsFileName());
            WriteSetting(ini, keys::OmsId(inn), tsSUZ->edOMS_ID->text());
            // The client token goes to the secret store, never into the settings.
            StoreSecret(SuzTokenSecretName(inn), tsSUZ->edToken->text());
            // A copy under the settings key is removed once the token has gone to the secret
            // store.
            if (SettingExists(ini, keys::SuzToken(inn)))
                DeleteSetting(ini, keys::SuzToken(inn));
            // The saved date is ten hours ahead with the seconds cut to 00: a check at 20:30:45
            // writes 06:30:00 of the next day.
            WriteSetting(ini, keys::SuzTokenDate(inn),
                         Now().addSecs(10 * 3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:00")));
            WriteSetting(ini, keys::IdConnect(inn), tsSUZ->edIdConnect->text());
        }
        tsSUZ->btnStatus->setEnabled(true);
        return;
    }

    // Also reached when the second ping got no answer; the text then shows status 0 and an empty
    // description.
    lbErr->setText(QStringLiteral("Ошибка проверки (") + QString::number(status) + QStringLiteral(") Описание: ")
                   + PingErrorDescription(reply));
    PaintColor(tsSUZ->edIdConnect, kRed);
    tsSUZ->btnStatus->setEnabled(false);
}

void OrderStationPage::edOMS_IDKeyPress()
{
    PaintRequired(edOMS_ID, false);
}

void OrderStationPage::edTokenKeyPress()
{
    PaintRequired(edToken, false);
}

void OrderStationPage::edIdConnectKeyPress()
{
    PaintRequired(edIdConnect, false);
}

void TSUZ_Form::WatchConnectionKeys()
{
    // Each filter belongs to its field. Call this once per window: a second call would add a
    // second set, and the handlers would run twice per key.
    tsSUZ->edOMS_ID->installEventFilter(new KeyPressWatch(tsSUZ->edOMS_ID, [this] { tsSUZ->edOMS_IDKeyPress(); }));
    tsSUZ->edToken->installEventFilter(new KeyPressWatch(tsSUZ->edToken, [this] { tsSUZ->edTokenKeyPress(); }));
    tsSUZ->edIdConnect->installEventFilter(
        new KeyPressWatch(tsSUZ->edIdConnect, [this] { tsSUZ->edIdConnectKeyPress(); }));
}

// Shows the window like a modal dialog and returns only when it has been hidden, by closing or
// otherwise. The window itself is kept and is non-modal again afterwards.
void TSUZ_Form::ShowModal()
{
    // The modality of a shown window only changes when it is shown again.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    auto *watch = new HideWatch(this, loop);
    installEventFilter(watch);
    show();
    raise();
    activateWindow();
    // If the window didn't become visible, no hide event would follow and the loop would never
    // end.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    removeEventFilter(watch);
    // Deleted by hand, since its parent, the window, lives on while the loop it refers to ends
    // with this function.
    delete watch;
    setWindowModality(Qt::NonModal);
}
