// Closing sub-orders and whole orders at the order station, annulling an order,
// and dropping rows of the order list together with their register sections.
#include "orders/order_station_page.h"

#include "orders/core/order_register.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "pages/page_context.h"

#include "connection/core/suz_text.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "orders/core/suz_calls.h"
#include "orders/order_station_page.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "services/service_texts.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <nlohmann/json.hpp>

#include <optional>

namespace {

// Columns of the order rows.
enum OrderColumn { kOrderId = 1, kGtin = 3, kStatus = 6, kOrdered = 7, kAvailable = 9 };

const QString kClosedStatus = QStringLiteral("Закрыт");
const QString kCloseAll = QStringLiteral("Закрыть все заказы");
const QString kStopClosing = QStringLiteral("Прекратить закрытие заказов");

// Set while the close-all run goes, so its own button stops it instead of starting another.
bool g_closingAll = false;

// The sub-order's section orderId + "_" + GTIN, erased when the register holds it.
void EraseRegisterSection(const QString &inn, const QString &orderId, const QString &gtin)
{
    const QString section = orderId + QLatin1Char('_') + gtin;
    TPlatformIniFile ini(OrdersRegisterFile(inn));
    if (ini.SectionExists(section))
        ini.EraseSection(section);
}

// {"orderId":...,"gtin":...}; a blank GTIN closes the whole order.
QString CloseBody(const QString &orderId, const QString &gtin)
{
    nlohmann::ordered_json body;
    body["orderId"] = orderId.toStdString();
    if (!gtin.trimmed().isEmpty())
        body["gtin"] = gtin.toStdString();
    return QString::fromStdString(body.dump());
}

// A close is signed every time; without a signature it goes out without the header,
// never with the signature of an earlier body.
suz::Reply PostClose(OrderStationPage &form, const QString &body)
{
    SignData = body;
    SignResult = form.Context().XSignature(SignData);
    return suz::PostOrderClose(form.Context().Connection(), body.toUtf8(), SignResult);
}

bool HasDataRow(const StringGrid *grid)
{
    return grid->RowCount() >= 2 && grid->Row() >= 1 && grid->Row() < grid->RowCount();
}

} // namespace

void OrderStationPage::CloseSubOrder(const QString &orderId, const QString &gtin, int &status, QString &reply)
{
    const suz::Reply r = PostClose(*this, CloseBody(orderId, gtin));
    status = r.status;
    reply = r.text;
}

void OrderStationPage::CloseOrder(const QString &orderId, int &status, QString &reply)
{
    const suz::Reply r = PostClose(*this, CloseBody(orderId, QString()));
    status = r.status;
    reply = r.text;
}

void OrderStationPage::DeleteOrderDocument(const QString &docId, int &status, QString &reply)
{
    const suz::Reply r = suz::DeleteOrderDocument(m_ctx.Connection(), docId);
    status = r.status;
    reply = r.text;
}

void OrderStationPage::pmCloseZClick()
{
    if (!HasDataRow(m_grid.sgZakaz))
        return;
    const int row = m_grid.sgZakaz->Row();
    const QString available = m_grid.sgZakaz->Cells(kAvailable, row);
    // Nothing taken yet.
    if (m_grid.sgZakaz->Cells(kOrdered, row) == available
        && MessageBox(QStringLiteral("ВНИМАНИЕ! Если закрыть подзаказ сейчас, то получить из него коды станет "
                                     "невозможным. Вы действительно хотите закрыть подзаказ?"),
                      QStringLiteral("Подтверждение закрытия подзаказа"), MB_YESNO | MB_ICONQUESTION)
               != mrYes)
        return;
    if (available == QLatin1String("0")
        && MessageBox(QStringLiteral("ПРЕДУПРЕЖДЕНИЕ!\r\nПри закрытии заказа повторное получение кодов невозможно.\r\n"
                                     "Через два дня заказ закроется автоматически и будет не доступен.\r\n\r\n"
                                     "Вы уверены, что хотите закрыть заказ прямо сейчас?"),
                      QStringLiteral("Подтверждение закрытия заказа"), MB_YESNO | MB_ICONQUESTION)
               != mrYes)
        return;

    m_ctx.MessageLine()->clear();
    const QString orderId = m_grid.sgZakaz->Cells(kOrderId, row);
    const QString gtin = m_grid.sgZakaz->Cells(kGtin, row);
    int status = 0;
    QString reply;
    CloseSubOrder(orderId, gtin, status, reply);
    if (status == 0) {
        ShowMessage(kStationTryLater);
    } else if (status == 200) {
        m_grid.sgZakaz->SetCells(kStatus, row, kClosedStatus);
        m_grid.sgZakaz->viewport()->update();
        EraseRegisterSection(ParticipantInn(), orderId, gtin);
    } else {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(") ")
                    + suz::FirstGlobalError(reply));
    }
}

void OrderStationPage::DelStringClick()
{
    if (!HasDataRow(m_grid.sgZakaz))
        return;
    const int row = m_grid.sgZakaz->Row();
    EraseRegisterSection(ParticipantInn(), m_grid.sgZakaz->Cells(kOrderId, row), m_grid.sgZakaz->Cells(kGtin, row));
    m_grid.sgZakaz->DeleteRow(row);
    m_grid.DelString->setShortcut(QKeySequence());
}

void OrderStationPage::nSignZakazClick()
{
    if (!HasDataRow(m_grid.sgZakaz))
        return;
    m_ctx.MessageLine()->clear();
    int status = 0;
    QString reply;
    DeleteOrderDocument(m_grid.sgZakaz->Cells(kOrderId, m_grid.sgZakaz->Row()), status, reply);
    if (status == 0)
        ShowMessage(QStringLiteral("Станция управлениями заказами не доступна или отсутствует интернет"));
    else if (status != 200)
        m_ctx.MessageLine()->setText(QStringLiteral("Ошибка удаления заказа (") + QString::number(status)
                                     + QStringLiteral(") ") + suz::FirstGlobalError(reply));
}

void OrderStationPage::sbClozeAllZakazClick()
{
    if (g_closingAll) {
        SuzStopped = true; // the run sees it before its next close
        return;
    }
    if (MessageBox(QStringLiteral("ВНИМАНИЕ! Будут закрыты все заказы, присутствующие в таблице и получение кодов из "
                                  "них станет не возможным\r\nВы действительно хотите закрыть все заказы?"),
                   QStringLiteral("Подтверждение закрытия заказов"), MB_YESNO | MB_ICONQUESTION)
        != mrYes)
        return;

    g_closingAll = true;
    SuzStopped = false;
    m_ctx.MessageLine()->clear();
    std::optional<HourglassScope> hourglass(std::in_place);
    sbClozeAllZakaz->setText(kStopClosing);
    // Every end of the run (completion, stop, failure, an error raised by the signing).
    const auto idle = qScopeGuard([&] {
        sbClozeAllZakaz->setText(kCloseAll);
        hourglass.reset();
        m_grid.sgZakaz->viewport()->update();
        SuzStopped = true;
        g_closingAll = false;
    });

    // Each order with a row not yet closed, once, in the order of that row.
    QStringList orders;
    for (int row = 1; row < m_grid.sgZakaz->RowCount(); ++row) {
        const QString orderId = m_grid.sgZakaz->Cells(kOrderId, row);
        if (m_grid.sgZakaz->Cells(kStatus, row) != kClosedStatus && !orders.contains(orderId))
            orders << orderId;
    }

    for (const QString &orderId : orders) {
        if (SuzStopped)
            return;
        int status = 0;
        QString reply;
        CloseOrder(orderId, status, reply);
        if (status != 200) {
            // Without a reply there is no text to show: the label says why instead.
            m_ctx.MessageLine()->setText(status == 0 ? kStationTryLater : reply);
            return;
        }
        // Rows may have moved while events ran: the order's rows are looked up again.
        int led = -1;
        for (int row = 1; row < m_grid.sgZakaz->RowCount(); ++row) {
            if (m_grid.sgZakaz->Cells(kOrderId, row) != orderId)
                continue;
            if (led < 0 && m_grid.sgZakaz->Cells(kStatus, row) != kClosedStatus)
                led = row;
            m_grid.sgZakaz->SetCells(kStatus, row, kClosedStatus);
            EraseRegisterSection(ParticipantInn(), orderId, m_grid.sgZakaz->Cells(kGtin, row));
        }
        if (led > 0)
            m_grid.sgZakaz->SetRow(led);
        m_grid.sgZakaz->viewport()->update();
        // Lets the button stop the run.
        QCoreApplication::processEvents();
    }
    sbClozeAllZakaz->hide();
}
