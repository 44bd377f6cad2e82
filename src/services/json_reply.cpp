#include "services/json_reply.h"

#include <QStringView>
#include <QUrl>

#include <algorithm>
#include <istream>
#include <streambuf>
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

// The UTF-8 bytes of a text, converted a piece at a time rather than all at once. A piece
// never ends between the halves of a surrogate pair, so the bytes are those of toUtf8().
class Utf8Pieces : public std::streambuf
{
public:
    explicit Utf8Pieces(const QString &text) : m_text(text) { }

protected:
    int_type underflow() override
    {
        if (m_next >= m_text.size())
            return traits_type::eof();
        qsizetype end = std::min(m_text.size(), m_next + kPieceChars);
        if (end < m_text.size() && m_text.at(end - 1).isHighSurrogate())
            ++end;
        m_piece = QStringView(m_text).sliced(m_next, end - m_next).toUtf8();
        m_next = end;
        setg(m_piece.data(), m_piece.data(), m_piece.data() + m_piece.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr qsizetype kPieceChars = qsizetype(1) << 16;
    const QString &m_text;
    qsizetype m_next = 0;
    QByteArray m_piece;
};

// Builds the tree as the library's own parser does (the last of repeated members counts),
// except for the arrays at the path: their elements are built one at a time and handed over.
class ListReader
{
public:
    using Json = nlohmann::json;

    ListReader(std::initializer_list<const char *> path, const std::function<void(const Json &)> &element,
               const std::function<void()> &restart)
        : m_path(path),
          m_element(element),
          m_restart(restart)
    {
    }

    Json rest;

    bool null() { return Value(Json()); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string &) { return Value(Json(value)); }
    bool string(std::string &value) { return Value(Json(std::move(value))); }
    bool binary(Json::binary_t &) { return false; } // not in a JSON text
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    bool key(std::string &name)
    {
        const Frame &top = m_frames.back();
        m_member = &(*top.value)[name];
        m_level = top.level >= 0 && name == m_path[size_t(top.level)] ? top.level + 1 : -1;
        return true;
    }

    // The array at the path is in the tree as read: the elements handed over are its own.
    bool Listed() const
    {
        const Json *at = &rest;
        for (const char *key : m_path) {
            if (!at->is_object())
                return false;
            const auto it = at->find(key);
            if (it == at->end())
                return false;
            at = &*it;
        }
        return at->is_array();
    }

private:
    // An open object or array; value is null for an array at the path, whose elements
    // aren't kept. level: for an object on the path, how many of its members lead here.
    struct Frame {
        Json *value;
        int level;
    };

    bool InList() const { return !m_frames.empty() && !m_frames.back().value; }

    Json *Place(Json &&value)
    {
        if (m_frames.empty()) {
            rest = std::move(value);
            return &rest;
        }
        if (InList()) {
            m_item = std::move(value);
            return &m_item;
        }
        Json &top = *m_frames.back().value;
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        *m_member = std::move(value);
        return m_member;
    }

    bool Value(Json &&value)
    {
        const bool item = InList();
        Place(std::move(value));
        if (item)
            Hand();
        return true;
    }

    bool Open(Json::value_t type)
    {
        if (++m_depth > kMaxReplyDepth)
            return false;
        int level = -1;
        if (m_frames.empty()) {
            level = 0;
        } else if (!InList() && m_frames.back().value->is_object() && m_level > 0) {
            if (type == Json::value_t::array && m_level == int(m_path.size())) {
                *m_member = Json::array();
                m_restart();
                m_frames.push_back({nullptr, -1});
                return true;
            }
            if (m_level < int(m_path.size()))
                level = m_level;
        }
        Json *placed = Place(Json(type));
        m_frames.push_back({placed, type == Json::value_t::object ? level : -1});
        return true;
    }

    bool Close()
    {
        --m_depth;
        m_frames.pop_back();
        if (InList())
            Hand();
        return true;
    }

    void Hand()
    {
        m_element(m_item);
        m_item = Json();
    }

    std::vector<const char *> m_path;
    const std::function<void(const Json &)> &m_element;
    const std::function<void()> &m_restart;
    std::vector<Frame> m_frames;
    Json *m_member = nullptr;
    int m_level = -1;
    int m_depth = 0;
    Json m_item;
};

} // namespace

nlohmann::json ReadReplyList(const QString &reply, std::initializer_list<const char *> path,
                             const std::function<void(const nlohmann::json &)> &element,
                             const std::function<void()> &restart)
{
    Utf8Pieces pieces(reply);
    std::istream bytes(&pieces);
    ListReader reader(path, element, restart);
    if (!nlohmann::json::sax_parse(bytes, &reader)) {
        restart();
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (!reader.Listed())
        restart();
    return std::move(reader.rest);
}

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
