// Order creation: the lines of the new-order grid are checked, cut into order
// bodies of at most ten products and posted to the order station one by one.
#include "orders/order_station_page.h"
#include "widgets/colors.h"

#include "orders/result_grid.h"
#include "orders/suz_context.h"

#include "connection/schet_form.h"
#include "connection/true_api_page.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "core/text_helpers.h"
#include "orders/core/order_body.h"
#include "orders/core/order_checks.h"
#include "orders/core/suz_calls.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

using colors::kGreen;
using colors::kRed;

// Prices here are whole kopecks, so the sums stay exact until MoneyText: 1000 codes cost 61000
// kopecks, shown as 610.00 roubles.
constexpr qint64 kKopecksPerCode = 61;
constexpr int kPauseAfterPost = 500;

// Grid columns of a new-order line.
enum { kColNumber = 0, kColGtin = 1, kColMethod = 2, kColQuantity = 3, kColKind = 4, kColSetId = 9 };

// The style sheet is replaced as a whole, so anything else set on the label that way is lost with
// each change of colour.
void SetTextColour(QLabel *label, const QColor &colour)
{
    label->setStyleSheet(
        QStringLiteral("color: rgb(%1, %2, %3);").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
}

// A creation run is going on.
bool g_creating = false;

// While the option form does not exist the dialogs count as on, so no question is skipped by
// accident.
bool DialogsOff()
{
    return OptionSUZform && OptionSUZform->cbDialog->isChecked();
}

} // namespace

QString OrderStationPage::OrderTemplateId() const
{
    return order::TemplateIdOf(ProductGroup, cbShort->isChecked());
}

// The body and its signature come from the members SignData and SignResult, not from parameters.
// CreateOrders sets both before each call; a stale SignResult would go out with the wrong body.
void OrderStationPage::PostOrder(int &status, QString &reply)
{
    // The bytes that go are those signed: SignData's UTF-8.
    const suz::Reply answer = suz::PostOrder(m_ctx.Connection(), SignData.toUtf8(), SignResult);
    status = answer.status;
    reply = answer.text;
}

// Checks run from the cheapest to the most final: grid lines, method, sets, balance, token, number
// of orders, the user's consent. Nothing is posted before all of them have passed, and corrections
// made to the grid on the way stay there for the next press.
void OrderStationPage::btnZakasCreateClick()
{
    // Events run during the run (requests, the pause between posts): a press then
    // must not start a second run over the same lines.
    if (g_creating)
        return;
    // The flag falls back to false on every way out of the method, the many early returns
    // included.
    const QScopedValueRollback<bool> running(g_creating, true);
    m_ctx.MessageLine()->clear();

    // Row 0 holds the titles, so grid row r belongs to params.rows[r - 1] throughout.
    const int lines = m_grid.sgNew->RowCount() - 1;
    order::NewOrderParams params;
    params.connectionId = edIdConnect->text();
    for (int row = 1; row <= lines; ++row)
        params.rows << order::NewOrderRow{m_grid.sgNew->Cells(kColGtin, row), m_grid.sgNew->Cells(kColQuantity, row),
                                          m_grid.sgNew->Cells(kColKind, row)};
    params.method = cbMetod->currentText();
    params.technicalMethod = order::TechnicalGtinMethod(ProductGroup, m_ctx.GroupCaption());

    // A line at fault is selected, a control at fault painted.
    int row = 0;
    // The lambda holds row by reference: a check that writes the faulty line into it before the
    // call decides which line gets selected. A true result means the run must end; false lets it
    // go on.
    const auto stopped = [this, &row](const FormCheck &problem) {
        if (!ShowFormProblem(this, problem))
            return false;
        if (QWidget *control = problem->control.isEmpty() ? nullptr : findChild<QWidget *>(problem->control))
            PaintColor(control, kRed);
        if (row > 0)
            m_grid.sgNew->SetRow(row);
        return true;
    };
    // The check runs first so that it can report its problem; the second condition ends the run
    // for a grid without lines even when nothing was reported.
    if (stopped(order::CheckNewOrderLines(params, &row)) || lines < 1)
        return;
    // The GTINs go padded to 14 into the grid, those before a longer one too.
    const FormCheck tooLong = order::CheckGtinLengths(params, &row);
    for (int r = 1; r <= (tooLong ? row - 1 : lines); ++r) {
        params.rows[r - 1].gtin = order::PaddedGtin(params.rows[r - 1].gtin);
        m_grid.sgNew->SetCells(kColGtin, r, params.rows[r - 1].gtin);
    }
    if (stopped(tooLong) || stopped(order::CheckQuantities(params, &row)))
        return;
    // The required method is written into every line and, if the list has it, into the method box,
    // but the run still ends. The user sees the change and has to press again.
    if (stopped(order::CheckTechnicalMethod(params))) {
        for (int r = 1; r <= lines; ++r)
            m_grid.sgNew->SetCells(kColMethod, r, params.technicalMethod);
        const int index = cbMetod->findText(params.technicalMethod, Qt::MatchExactly);
        if (index >= 0)
            cbMetod->setCurrentIndex(index);
        return;
    }
    if (stopped(order::CheckTechnicalSets(params))) {
        cbTipKM->setCurrentIndex(0);
        return;
    }
    qint64 codes = 0;
    // LineQuantity also fills the order lines below, so the price is reckoned on the same numbers
    // that are sent.
    for (const order::NewOrderRow &line : params.rows)
        codes += order::LineQuantity(line.quantity);

    // The balance counts only when it was read for this participant and group;
    // otherwise none is known and the warning names the full price.
    const qint64 price = codes * kKopecksPerCode;
    const bool ownBalance = m_ctx.BalanceReadFor(ParticipantInn(), ProductGroup);
    const qint64 balance = ownBalance ? order::BalanceKopecks(lbBalans->text()) : 0;
    // This only warns, and the run goes on after it. For 1000 codes and a balance of 50000 kopecks
    // the shortfall is 61000 - 50000 = 11000, named as 110 roubles.
    if (price - balance > 0) {
        CurrentDialogs().AskDialog(
            QStringLiteral("ВНИМАНИЕ!!!\r\nНа Вашем счету не достаточно средств для оплаты заказа\r\nНе "
                           "забудьте пополнить счет на сумму ")
                + MoneyText(double(price - balance) / 100.0) + QStringLiteral(" руб."),
            MsgDlgType::Warning, mbOK);
    }

    m_ctx.CheckConnection();
    // The token field is read after CheckConnection has run; an empty one ends the run before any
    // body is built.
    if (edToken->text().isEmpty()) {
        ShowMessage(kNoDynamicToken);
        return;
    }

    QList<order::Line> orderLines;
    for (int row = 1; row <= lines; ++row) {
        // Each line carries its grid row, which comes back in Body::rows. That is how a partly
        // successful run knows which rows to remove.
        orderLines << order::Line{row,
                                  m_grid.sgNew->Cells(kColGtin, row),
                                  m_grid.sgNew->Cells(kColMethod, row),
                                  order::LineQuantity(m_grid.sgNew->Cells(kColQuantity, row)),
                                  m_grid.sgNew->Cells(kColKind, row),
                                  m_grid.sgNew->Cells(kColSetId, row)};
    }
    order::BodyOptions options;
    options.productGroup = ProductGroup;
    options.templateId = OrderTemplateId();
    options.method = params.method;
    options.productionOrderId = edID->text();
    options.ownerInn = edProdInn->text().trimmed();
    // The first entry of the payment list stands for payment by emission; the new-order form sets
    // its indexes by the same rule.
    options.paymentByEmission = cbOplata->currentIndex() == 0;
    options.continuedSets = ContinuedSets;
    const QList<order::Body> bodies = order::CutIntoBodies(orderLines, options);
    // The question names the orders that will go: each set takes orders of its own.
    if (ShowFormProblem(this, order::CheckOrderCount(lines, int(bodies.size())),
                        QStringLiteral("Подтверждение создания нескольких заказов")))
        return;
    // The option that turns dialogs off drops this question, but not the problem messages above.
    if (!DialogsOff()
        && MessageBox(QStringLiteral("Вы уверены, что хотите создать заказ в СУЗ?"),
                      QStringLiteral("Подтверждение создания заказа"), MB_YESNO | MB_ICONQUESTION)
               != mrYes)
        return;

    QStringList texts;
    // texts[i] must stay the body of bodies[i], since the number posted is later used as an index
    // into bodies.
    for (const order::Body &body : bodies)
        texts << QString::fromUtf8(body.json);

    int posted = 0;
    // "OK" comes back only when every body was accepted. Otherwise posted tells how many at the
    // front of the list were, and only their rows may leave the grid.
    if (CreateOrders(texts, &posted) == QLatin1String("OK")) {
        m_grid.ClearNewOrderGrid();
        m_grid.pSgNew->hide();
        btnZakasCreate->setEnabled(false);
        m_ctx.MessageLine()->setText(QStringLiteral("Все заказы успешно созданы в СУЗ. Дождитесь их обработки"));
        edProdInn->clear();
        PaintRequired(edProdInn, false);
        ContinuedSets.clear();
        const QString inn = ParticipantInn();
        // The payment and method choices are stored per participant, so without an INN there is no
        // key to store them under.
        if (!inn.isEmpty()) {
            TPlatformIniFile ini(SettingsFileName());
            WriteSetting(ini, keys::PaymentType(inn), QString::number(cbOplata->currentIndex()));
            WriteSetting(ini, keys::ReleaseMethod(inn), QString::number(cbMetod->currentIndex()));
            WriteSetting(ini, keys::MethodText(inn), cbMetod->currentText());
        }
        return;
    }
    if (posted == 0)
        return;

    // The station holds the first orders: their lines leave the grid, so pressing
    // again orders only the rest. A set cut in two goes on under its id.
    QSet<int> ordered;
    // The set of ordered rows has to be complete before the next loop. A set spread over two
    // posted bodies would otherwise look unfinished when only the first had been counted.
    for (int i = 0; i < posted; ++i) {
        for (int row : bodies[i].rows)
            ordered.insert(row);
    }
    for (int i = 0; i < posted; ++i) {
        const QString setId = bodies[i].setId;
        if (setId.isEmpty() || ContinuedSets.contains(setId))
            continue;
        // One row of the set still waiting is enough to mark it as continued. The list is handed
        // to CutIntoBodies on the next press.
        for (int row = 1; row <= lines; ++row) {
            if (!ordered.contains(row) && m_grid.sgNew->Cells(kColSetId, row) == setId) {
                ContinuedSets << setId;
                break;
            }
        }
    }
    QList<int> rows(ordered.begin(), ordered.end());
    // Deleting from the bottom up keeps the remaining row numbers valid: with rows 2 and 5,
    // removing 2 first would move row 5 to 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    m_grid.sgNew->BeginUpdate();
    for (int row : rows)
        m_grid.sgNew->DeleteRow(row);
    // The deletions leave gaps in the number column, so the remaining lines are numbered from 1
    // again.
    for (int row = 1; row < m_grid.sgNew->RowCount(); ++row)
        m_grid.sgNew->SetCells(kColNumber, row, QString::number(row));
    m_grid.sgNew->EndUpdate();
    // The text is added to what CreateOrders left in the message line, so the reason for the stop
    // stays readable.
    m_ctx.MessageLine()->setText(m_ctx.MessageLine()->text() + kCrLf + QStringLiteral("Строки созданных заказов (")
                                 + QString::number(rows.size())
                                 + QStringLiteral(") убраны из таблицы, повторное создание отправит только остальные"));
}

// Posts the bodies in order and stops at the first failure, leaving earlier orders in place at the
// station. The result is "OK" or "Error"; posted may be null, and otherwise goes up by one for
// each order the station has named.
QString OrderStationPage::CreateOrders(const QStringList &bodies, int *posted)
{
    m_ctx.MessageLine()->clear();
    SetTextColour(m_ctx.MessageLine(), kRed);
    // Three bodies give a range of 1 to 4: the bar starts at 1 and moves one step after each
    // accepted order.
    m_ctx.TrueApi()->pbStat->setRange(1, int(bodies.size()) + 1);
    m_ctx.TrueApi()->pbStat->setValue(1);
    m_ctx.TrueApi()->pbStat->show();
    const auto fail = [this] {
        m_ctx.TrueApi()->pbStat->hide();
        return QStringLiteral("Error");
    };

    QString lastOrderId;
    QString lastExpected;
    for (const QString &body : bodies) {
        SignData = body;
        // Only a signature of this very body may go with it.
        SignResult.clear();
        // With no certificate chosen the body goes out with an empty signature. With one chosen, a
        // failed signing stops the run instead of sending the order unsigned.
        if (!m_ctx.TrueApi()->cmbThumbprint->currentText().isEmpty()) {
            QString signature;
            QString error;
            try {
                signature = m_ctx.XSignature(SignData);
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            }
            // A thrown error and an empty signature end the same way; the exception's text is
            // merely added to the message when there is one.
            if (signature.isEmpty()) {
                const QString text =
                    QStringLiteral("Заказ не отправлен: не удалось подписать его выбранным сертификатом");
                m_ctx.MessageLine()->setText(text);
                ShowMessage(error.isEmpty() ? text : text + kCrLf + error);
                return fail();
            }
            SignResult = signature;
        }

        int status = 0;
        QString reply;
        PostOrder(status, reply);
        // Status 0 stands for no answer from the station at all, so there is no reply to describe,
        // unlike the refusals below.
        if (status == 0) {
            m_ctx.MessageLine()->setText(kStationUnreachable);
            CurrentDialogs().AskDialog(QStringLiteral("ПРОБЛЕМА!!!") + kCrLf + kStationUnreachable, MsgDlgType::Error,
                                       mbOK);
            return fail();
        }
        if (status != 200) {
            m_ctx.MessageLine()->setText(QStringLiteral("Ошибка создания заказа (") + QString::number(status)
                                         + QStringLiteral("). Описание: ") + order::RefusalDescription(reply));
            return fail();
        }
        const nlohmann::json json = ParseReply(reply);
        const QString orderId = MemberText(json, "orderId").trimmed();
        if (orderId.isEmpty()) {
            // Taken or not, the station named no order: nothing is reported created.
            m_ctx.MessageLine()->setText(
                QStringLiteral("Ошибка создания заказа (200). Описание: в ответе станции нет номера заказа. "
                               "Проверьте список заказов, прежде чем создавать заказ снова"));
            return fail();
        }
        // Counted only after a 200 reply with an order number, so the count always covers an
        // unbroken run from the first body.
        if (posted)
            ++*posted;
        edZakaz->setText(orderId);
        m_ctx.MessageLine()->setText(QStringLiteral("Заказ ") + orderId + QStringLiteral("  успешно создан в системе"));
        // The values are overwritten for each body: after three orders the closing message and the
        // readiness reminder speak of the third.
        lastOrderId = orderId;
        lastExpected = MemberText(json, "expectedCompleteTimestamp").trimmed();
        if (!lastExpected.isEmpty()) {
            qint64 ms = 0;
            // The interval of a QTimer is an int of milliseconds. Unreadable, negative or larger
            // values become 0, and with 0 an idle timer is not started.
            if (!order::ReadWholeNumber(lastExpected, ms) || ms < 0 || ms > std::numeric_limits<int>::max())
                ms = 0;
            tmZakaz->setInterval(int(ms));
            OrderTimerStart = Now().toMSecsSinceEpoch();
            if (!tmZakaz->isActive() && tmZakaz->interval() != 0)
                tmZakaz->start();
        }
        Wait(kPauseAfterPost);
        m_ctx.TrueApi()->pbStat->setValue(m_ctx.TrueApi()->pbStat->value() + 1);
        QCoreApplication::processEvents();
    }

    m_grid.ClearNewOrderGrid();
    m_grid.pSgNew->hide();
    btnZakasCreate->setEnabled(false);
    btnStatusClick();
    if (DialogsOff()) {
        tmZakaz->stop();
        edZakaz->clear();
        SetTextColour(m_ctx.MessageLine(), kGreen);
        m_ctx.MessageLine()->setText(QStringLiteral("В системе создан заказ № ") + lastOrderId);
    } else {
        const int answer =
            MessageBox(kCrLf + QStringLiteral("УСПЕШНО!!!") + kCrLf + kCrLf + QStringLiteral("Заказ ") + lastOrderId
                           + QStringLiteral(" создан в системе") + kCrLf
                           + QStringLiteral("Примерное время подготовки заказа ") + order::DurationText(lastExpected)
                           + kCrLf + kCrLf + QStringLiteral("Вы хотите получить сообщение о готовности?"),
                       QStringLiteral("Предупреждение о готовности заказа"), MB_YESNO | MB_ICONINFORMATION);
        if (answer == mrYes) {
            const qint64 now = Now().toMSecsSinceEpoch();
            const qint64 interval = tmZakaz->interval();
            // The reminder waits only for what is left: with 60000 ms expected and 10000 ms gone
            // since OrderTimerStart it fires after 50000 ms. If the time has already passed, it
            // fires after one second.
            tmr2->setInterval(interval < now - OrderTimerStart ? 1000 : int(interval + OrderTimerStart - now));
            tmZakaz->stop();
            tmr2->start();
        } else {
            tmZakaz->stop();
            edZakaz->clear();
        }
    }
    m_ctx.TrueApi()->pbStat->hide();
    return QStringLiteral("OK");
}
