#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The order station's code download: the codes of a sub-order, its issued blocks and
// the download again of one block, scripted per sub-order.
namespace SuzCodesFake {

// A code as the station issues it for the GTIN: "01" GTIN "21" serial (13), GS, "93"
// and a four-character key; n makes the serial.
QString Code(const QString &gtin, int n);
// The first n codes of the GTIN.
QStringList Codes(const QString &gtin, int n);

// {"omsId": ..., "codes": [...], "blockId": ...} with GS written as the JSON escape
// "\u001d", as the station sends it.
QByteArray CodesReply(const QStringList &codes, const QString &blockId = QStringLiteral("block-1"));
// A reply of status 200 with that body.
FakeService::Reply CodesAnswer(const QStringList &codes);

// {"omsId", "orderId", "gtin", "blocks": [{"blockId", "blockDateTime", "quantity"}, ...]}.
FakeService::Reply BlocksAnswer(const QString &orderId, const QString &gtin, const QStringList &blockIds);

// GET /api/v3/codes answers what SetCodes gave for "orderId/gtin", else the station's
// 404 refusal; GET /api/v3/order/codes/blocks what SetBlocks gave; GET
// /api/v3/order/codes/retry what SetRetry gave for "orderId/gtin/blockId".
class Station
{
public:
    explicit Station(FakeService &fake);
    ~Station();
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    void SetCodes(const QString &orderId, const QString &gtin, const FakeService::Reply &reply);
    void SetBlocks(const QString &orderId, const QString &gtin, const FakeService::Reply &reply);
    void SetRetry(const QString &orderId, const QString &gtin, const QString &blockId, const FakeService::Reply &reply);

    // "orderId/gtin/quantity" of each code request, in arrival order.
    QStringList CodesAsked() const;
    // "orderId/gtin/blockId" of each retry request.
    QStringList RetryAsked() const;

    static QString CodesPath() { return QStringLiteral("/api/v3/codes"); }
    static QString BlocksPath() { return QStringLiteral("/api/v3/order/codes/blocks"); }
    static QString RetryPath() { return QStringLiteral("/api/v3/order/codes/retry"); }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace SuzCodesFake
