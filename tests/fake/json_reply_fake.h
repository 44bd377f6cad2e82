#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// The replies every fake JSON service gives, for the fakes and their tests.
namespace JsonReplyFake {

// Any status with the body as given (it need not be JSON), labelled as JSON.
inline FakeService::Reply Json(int status, const QByteArray &body)
{
    FakeService::Reply r;
    r.status = status;
    r.body = body;
    return r;
}

// A JSON value (json or ordered_json) as the body of a reply.
template <class JsonValue>
FakeService::Reply JsonBody(const JsonValue &body, int status = 200)
{
    return Json(status, QByteArray::fromStdString(body.dump()));
}

// object[key] = text for a reply built member by member: a null text leaves the
// member out, an empty one sends "".
inline void PutText(nlohmann::json &object, const char *key, const QString &text)
{
    if (!text.isNull())
        object[key] = text.toStdString();
}

// {"error_message": text}, as the True API refuses a request.
inline FakeService::Reply ErrorReply(int status, const QString &errorMessage)
{
    return JsonBody(nlohmann::json{{"error_message", errorMessage.toStdString()}}, status);
}

} // namespace JsonReplyFake
