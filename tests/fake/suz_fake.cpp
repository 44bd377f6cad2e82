/*
 * Supplies the participant's identity and the basic replies that order-station fakes build on.
 * kInn ties the pieces together: it names the settings section and yields the name of the stored
 * secret, so ConnectionSettings and StoreClientToken describe the same participant. The ping reply
 * carries the same kOmsId as the settings.
 */
#include "fake/suz_fake.h"

#include "fake/json_reply_fake.h"
#include "platform/secret_store.h"
#include "services/sign_in.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace SuzFake {

const QString kInn = QStringLiteral("7701234567");
const QString kConnectionId = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
const QString kOmsId = QStringLiteral("oms-7");
const QString kClientToken = QStringLiteral("suz-client-token");

QString ConnectionSettings(const QDateTime &now)
{
    // The seconds are a literal 00, so the end is cut down to the minute: 10:15:42 gives 11:15:00,
    // up to 59 seconds short of a full hour.
    return QStringLiteral("[%1]\nIdConnect=%2\nOMS_ID=%3\nTokDate=%4\n")
        .arg(kInn, kConnectionId, kOmsId, now.addSecs(3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:00")));
}

void StoreClientToken()
{
    StoreSecret(SuzTokenSecretName(kInn), kClientToken);
}

void AnswerPing(FakeService &fake)
{
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v3/ping"),
                JsonReplyFake::Json(200, QByteArray(R"({"omsId":")") + kOmsId.toUtf8() + "\"}"));
}

FakeService::Reply GlobalError(int status, const QString &error)
{
    const nlohmann::json body = {{"globalErrors", nlohmann::json::array({{{"error", error.toStdString()}}})},
                                 {"success", false}};
    return JsonReplyFake::Json(status, QByteArray::fromStdString(body.dump()));
}

} // namespace SuzFake
