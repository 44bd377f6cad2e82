#pragma once
#include <QString>
#include <nlohmann/json.hpp>

#include <string_view>

// Readers of the services' JSON replies. A reply that isn't JSON, or whose
// arrays and objects nest more than 512 deep, reads as one without values.
nlohmann::json ParseReply(const QString &reply);
// Every JSON the program reads (replies, code files) goes through here: text
// that isn't JSON, or nests deeper than 512, reads as discarded.
nlohmann::json ParseJsonText(std::string_view text);
// A member of an object as text: strings as they are, other values as their JSON
// text; empty when missing, null, nested more than 512 deep, or when the value
// isn't an object.
QString MemberText(const nlohmann::json &object, const char *key);
// The array member of an object; an empty array when it is missing or no array.
nlohmann::json ArrayOrEmpty(const nlohmann::json &object, const char *key);
// A value from outside (an INN, an id) as one percent-encoded piece of an address.
QString PercentEncoded(const QString &value);
