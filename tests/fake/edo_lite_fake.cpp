#include "fake/edo_lite_fake.h"

#include "fake/test_ca.h"

namespace EdoLiteFake {

QString ContentPath(const QString &id)
{
    return QStringLiteral("/api/v1/outgoing-documents/%1/content").arg(id);
}

FakeService::Reply Content(const QByteArray &bytes)
{
    FakeService::Reply r;
    r.status = 200;
    r.body = bytes;
    r.contentType = QStringLiteral("application/xml");
    return r;
}

FakeService::Reply NotFound()
{
    FakeService::Reply r;
    r.status = 404;
    r.body = QByteArrayLiteral("{\"code\":404,\"message\":\"document not found\"}");
    return r;
}

void AnswerContent(FakeService &fake, const QString &id, const QByteArray &bytes)
{
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v1/outgoing-documents/*"), NotFound());
    fake.Answer(QStringLiteral("GET"), ContentPath(id), Content(bytes));
}

QString Settings(const FakeService &fake)
{
    return QStringLiteral("[Hosts]\nEdoLite=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath());
}

} // namespace EdoLiteFake
