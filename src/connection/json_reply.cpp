#include "connection/json_reply.h"

#include <QUrl>

namespace {

// Far beyond any reply of the services. The library reads any depth, but its
// copy and dump recurse once per level: a reply of a few hundred kilobytes of
// brackets would run them out of stack.
constexpr int kMaxReplyDepth = 512;

// Arrays and objects nest at most maxDepth deep; brackets inside strings don't count.
bool JsonDepthWithin(const std::string &text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

nlohmann::json ParseReply(const QString &reply)
{
    const std::string text = reply.toStdString();
    if (!JsonDepthWithin(text, kMaxReplyDepth))
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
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
