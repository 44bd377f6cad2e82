// Reading a catalogue record's flags, the same for every group.
#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace nk {

// The record's member `key` is the boolean true (missing or any other value: false).
bool RecordFlagTrue(const nlohmann::json &item, const char *key);
// The record's card kind by its flags, a technical card first, then a kit, then a set;
// none: a unit.
QString TechFirstCardKindOfRecord(const nlohmann::json &item);

} // namespace nk
