#include "services/json_reply.h"

#include <QUrl>

#include <utility>
#include <vector>

namespace {

// Far beyond any reply of the services. The library reads any depth, but its
// copy and dump recurse once per level: a reply of a few hundred kilobytes of
// brackets would run them out of stack.
constexpr int kMaxReplyDepth = 512;

// Arrays and objects nest at most maxDepth deep; brackets inside strings don't count.
bool JsonDepthWithin(std::string_view text, int maxDepth)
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

// The same for a value already read, counted without recursion.
bool ValueDepthWithin(const nlohmann::json &value, int maxDepth)
{
    std::vector<std::pair<const nlohmann::json *, int>> stack{{&value, 1}};
    while (!stack.empty()) {
        const auto [v, depth] = stack.back();
        stack.pop_back();
        if (!v->is_structured())
            continue;
        if (depth > maxDepth)
            return false;
        for (const nlohmann::json &child : *v)
            stack.emplace_back(&child, depth + 1);
    }
    return true;
}

} // namespace

nlohmann::json ParseJsonText(std::string_view text)
{
    if (!JsonDepthWithin(text, kMaxReplyDepth))
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

nlohmann::json ParseReply(const QString &reply)
{
    return ParseJsonText(reply.toStdString());
}

QString MemberText(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        return QString();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // A reply read without ParseReply may still nest too deep to write out.
    return ValueDepthWithin(*it, kMaxReplyDepth) ? QString::fromStdString(it->dump()) : QString();
}

QString PercentEncoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

nlohmann::json ArrayOrEmpty(const nlohmann::json &object, const char *key)
{
    if (object.is_object()) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_array())
            return *it;
    }
    return nlohmann::json::array();
}
