// The participant's account with the national system: balance of the product
// group, the top-up invoice window, the EDO lite id and the web account.
#include "connection/suz_form.h"
#include "widgets/colors.h"

#include "connection/schet_form.h"
#include "connection/shell_links.h"
#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "edo/edo_page.h"
#include "orders/order_station_page.h"
#include "platform/ini_file.h"
#include "services/service_hosts.h"
#include "services/service_texts.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

using colors::kGreen;
using colors::kRed;

WebRequest TrueApiGet(const QString &path, const QString &query)
{
    return TrueApiRequest(QStringLiteral("GET"), path, query);
}

} // namespace

void TSUZ_Form::sbBalansClick()
{
    tsSUZ->edLS->clear();
    tsSUZ->lbBalans->clear();
    BalanceInn.clear();
    BalanceGroup.clear();
    HourglassScope hourglass;

    // The balance belongs to the INN and group asked for; events run while it comes.
    const QString inn = MainInn();
    const QString group = ProductGroup;
    WebRequest r =
        TrueApiGet(QStringLiteral("/api/v3/true-api/elk/product-groups/balance"), ProductGroupQueryOf(group));
    r.keepAliveOn = false;
    r.keepAlive = 2;
    const WebReply reply = SendRequest(r);
    if (reply.status == 0) {
        lbErr->setText(kTrueApiQuotedUnreachable);
        tsSUZ->pBalans->hide();
        return;
    }
    if (reply.status != 200) {
        lbErr->setText(QStringLiteral("Ошибка (") + QString::number(reply.status) + QStringLiteral(") ")
                       + AccountReplyValue(reply.text, "error_message"));
        tsSUZ->pBalans->hide();
        return;
    }
    tsSUZ->edLS->setText(AccountReplyValue(reply.text, "contractId"));
    tsSUZ->pBalans->show();
    const double balance = BalanceRoubles(AccountReplyValue(reply.text, "balance"));
    tsSUZ->lbBalans->setText(QStringLiteral("Баланс: ") + MoneyText(balance) + QStringLiteral(" руб."));
    BalanceInn = inn;
    BalanceGroup = group;
    PaintText(tsSUZ->lbBalans, balance >= 1.0 ? kGreen : kRed);
}

void TSUZ_Form::bbSchetClick()
{
    if (frmSchet)
        frmSchet->exec();
}

void TSUZ_Form::btnEDOClick()
{
    HourglassScope hourglass;
    TabSheet3->pEDO->hide();
    QCoreApplication::processEvents();

    const QString inn = MainInn();
    // The INN stays one path segment whatever the field holds.
    WebRequest r = TrueApiGet(
        QStringLiteral("/api/v4/true-api/edo/inn/") + QString::fromLatin1(QUrl::toPercentEncoding(inn)), QString());
    r.keepAliveOn = false;
    r.keepAlive = 5;
    r.log = WebRequest::Log::Never;
    const WebReply reply = SendRequest(r);
    if (reply.status == 0) {
        lbErr->setText(kTrueApiQuotedUnreachable);
        return;
    }
    if (reply.status == 200 && reply.text.contains(QStringLiteral("2LT-"))) {
        TabSheet3->edEDO->setText(AccountReplyValue(reply.text, "id"));
        TabSheet3->pEDO->show();
        if (!inn.isEmpty()) {
            TPlatformIniFile ini(SettingsFileName());
            WriteSetting(ini, keys::EdoId(inn), TabSheet3->edEDO->text());
        }
    }
}

void TSUZ_Form::SpeedButton1Click()
{
    // The web account's sign-in by qualified signature; a browser that doesn't open is no concern here.
    QDesktopServices::openUrl(QUrl(ServiceUrl(Service::TrueApi, QStringLiteral("/login-kep"))));
}
