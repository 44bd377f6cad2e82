#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QString>

// The True API as the withdrawal per receipt meets it: documents created in turn or
// refused, their results read by id, and a connection that is lost part-way.
namespace ReceiptFake {

// The refusal's error_message.
inline const QString kRefusal = QStringLiteral("Неверный формат документа");

struct Script {
    // Numbers (1-based, in arrival order) of the documents refused with 400.
    QList<int> refused;
    // After this many documents the connection is lost: the settings then point the True
    // API at a closed port, so every later request (sends and reads) gets no answer. -1: never.
    int connectedFor = -1;
};

// The document endpoint: the documents in turn are created as "doc-1", "doc-2", ... (201 and
// the id) or refused as the script says; the numbering goes on across a Reconnect.
void ServeReceipts(FakeService &fake, const Script &script);
// The True API at the fake again.
void Reconnect(const FakeService &fake);

// The document read of `id` (without body and content).
QString ResultPath(const QString &id);
void AnswerResult(FakeService &fake, const QString &id, const FakeService::Reply &reply);
// The read of a document the national system does not know yet.
FakeService::Reply NotFound();

// The receipt read of `id` (path as on the wire, so an id needing percent-encoding is given
// encoded); its query is "body=true&content=true" when the body is asked for.
QString ReceiptInfoPath(const QString &id);
void AnswerReceipt(FakeService &fake, const QString &id, const FakeService::Reply &reply);

} // namespace ReceiptFake
