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

// {"error_message": text}, as the True API refuses a request.
inline FakeService::Reply ErrorReply(int status, const QString &errorMessage)
{
    return Json(status,
                QByteArray::fromStdString(nlohmann::json{{"error_message", errorMessage.toStdString()}}.dump()));
}

} // namespace JsonReplyFake
