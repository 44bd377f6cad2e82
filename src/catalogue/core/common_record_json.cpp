/*
 * Turns a record's boolean flags into a card kind, testing them in a fixed order so that a record
 * with several flags set still gets one kind.
 */
#include "catalogue/core/common_record_json.h"

#include "catalogue/core/common_card_kinds.h"

#include <nlohmann/json.hpp>

namespace nk {

bool RecordFlagTrue(const nlohmann::json &item, const char *key)
{
    const auto it = item.find(key);
    // The type is tested before get, which throws on a mismatch; the text "true" or the number 1
    // counts as false.
    return it != item.end() && it->is_boolean() && it->get<bool>();
}

QString TechFirstCardKindOfRecord(const nlohmann::json &item)
{
    if (RecordFlagTrue(item, "isTechGtin"))
        return TechCardKind();
    if (RecordFlagTrue(item, "isKit"))
        return KitCardKind();
    if (RecordFlagTrue(item, "isSet"))
        return SetCardKind();
    return UnitCardKind();
}

} // namespace nk
