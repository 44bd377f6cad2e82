#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The order station's answers to closes and annulments, for the order-closing tests.
namespace SuzCloseFake {

// A close accepted: 200 {"omsId":..., "success":true}.
FakeService::Reply Closed();

// POST /api/v3/order/close answered with the replies given, one per close in turn,
// and with Closed() once they are used up.
void AnswerCloses(FakeService &fake, const QList<FakeService::Reply> &replies = {});

// DELETE /api/v3/documents/delete answered with reply.
void AnswerAnnul(FakeService &fake, const FakeService::Reply &reply);

// The closes received, in order.
QList<FakeService::Request> Closes(const FakeService &fake);
// The "orderId" of each close received, in order.
QStringList ClosedOrders(const FakeService &fake);

} // namespace SuzCloseFake
