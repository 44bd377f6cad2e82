#pragma once
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string_view>

// Readers of the services' JSON replies. A reply that isn't JSON, or whose
// arrays and objects nest more than 512 deep, reads as one without values.
nlohmann::json ParseReply(const QString &reply);
// Every JSON the program reads (replies, code files) goes through here: text
// that isn't JSON, or nests deeper than 512, reads as discarded.
nlohmann::json ParseJsonText(std::string_view text);
// Reads a reply in one pass without the tree of its long list: each element of the array
// at `path` (a member of the root object, or of an object member of it, and so on) goes to
// `element` as soon as it is read, and the rest of the reply comes back as the tree
// ParseReply gives, that array left empty. `restart` is called whenever the elements handed
// over so far no longer count, as the tree would not hold them: the array begins again
// under a repeated member, or at the end the reply holds no such array after all (a later
// repeated member replaced it, the reply is cut off, isn't JSON or nests deeper than 512;
// the last three read as discarded).
nlohmann::json ReadReplyList(const QString &reply, std::initializer_list<const char *> path,
                             const std::function<void(const nlohmann::json &)> &element,
                             const std::function<void()> &restart);
// A member of an object as text: strings as they are, other values as their JSON
// text; empty when missing, null, nested more than 512 deep, or when the value
// isn't an object.
QString MemberText(const nlohmann::json &object, const char *key);
// The array member of an object; an empty array when it is missing or no array.
nlohmann::json ArrayOrEmpty(const nlohmann::json &object, const char *key);
// A value from outside (an INN, an id) as one percent-encoded piece of an address.
QString PercentEncoded(const QString &value);
