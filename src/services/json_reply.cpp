#include "services/json_reply.h"

#include <QUrl>

nlohmann::json ParseReply(const QString &reply)
{
    return nlohmann::json::parse(reply.toStdString(), nullptr, false);
}

QString MemberText(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        return QString();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return QString();
    return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

QString PercentEncoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
