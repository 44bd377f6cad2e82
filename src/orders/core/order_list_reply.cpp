// The order list of the order station read into the rows of the order grid.
#include "orders/core/order_list_reply.h"

#include "connection/core/code_tables.h"
#include "connection/core/suz_text.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
// The order station stamps its times in Moscow time, UTC+3.
constexpr int kMoscowBias = -180;

} // namespace

OrderListRead ReadOrderList(const QString &reply, const QString &productGroup, qint64 nowSecs)
{
    OrderListRead read;
    const json root = ParseReply(reply);
    if (!root.is_object())
        return read;
    const auto infos = root.find("orderInfos");
    if (infos == root.end() || !infos->is_array())
        return read;
    for (const json &order : *infos) {
        if (!order.is_object())
            return read;
        if (MemberText(order, "productGroup") != productGroup)
            continue;
        // Milliseconds cut to their seconds; a stamp that is no number counts as now.
        const QString seconds = MemberText(order, "createdTimestamp").left(10);
        bool isNumber = false;
        const quint32 stamp = seconds.toUInt(&isNumber);
        const qint64 created = isNumber ? qint64(stamp) : nowSecs;
        const QString createdText = UnixTimeToStr(quint32(created), kMoscowBias);
        // A refused order stays in sight for one day after it was made. The moments are
        // compared as moments, so the day is the same wherever the program runs.
        const QString orderStatus = MemberText(order, "orderStatus");
        if ((orderStatus == QLatin1String("REJECTED") || orderStatus == QLatin1String("DECLINED"))
            && !(nowSecs < created + kSecondsPerDay))
            continue;
        const auto buffers = order.find("buffers");
        if (buffers == order.end() || !buffers->is_array())
            continue;
        const QString orderId = MemberText(order, "orderId");
        for (const json &buffer : *buffers) {
            if (!buffer.is_object())
                continue;
            // The buffer's own reason and production order id; the order's when it has none.
            QString reason = MemberText(buffer, "rejectionReason");
            if (reason.isEmpty())
                reason = MemberText(order, "rejectionReason");
            QString productionOrderId = MemberText(buffer, "productionOrderId");
            if (productionOrderId.isEmpty())
                productionOrderId = MemberText(order, "productionOrderId");
            const QString total = MemberText(buffer, "totalCodes");
            QStringList row(kOrderCols);
            row[1] = orderId;
            row[2] = createdText;
            row[3] = MemberText(buffer, "gtin");
            row[4] = total;
            row[6] = OrderStatusText(MemberText(buffer, "bufferStatus"));
            row[7] = total;
            row[8] = MemberText(buffer, "totalPassed");
            row[9] = MemberText(buffer, "availableCodes");
            row[10] = seconds;
            row[13] = reason.replace(QLatin1Char('"'), kQuoteCarry);
            row[17] = productionOrderId;
            read.rows << row;
        }
    }
    read.parsed = true;
    return read;
}
