#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QString>

// EDO lite's outgoing documents on a FakeService: the content of a document by its id,
// as the service keeps it (windows-1251 bytes).
namespace EdoLiteFake {

// "/api/v1/outgoing-documents/<id>/content".
QString ContentPath(const QString &id);
// The document's bytes as they are, labelled as XML.
FakeService::Reply Content(const QByteArray &bytes);
// A document the service does not know: 404 with its error body.
FakeService::Reply NotFound();
// Answers the content of the document with these bytes, every other id with 404.
void AnswerContent(FakeService &fake, const QString &id, const QByteArray &bytes);
// Settings lines that point EDO lite at the fake and trust the test CA: "[Hosts]...".
QString Settings(const FakeService &fake);

} // namespace EdoLiteFake
