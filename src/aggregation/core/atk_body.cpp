/*
 * Builds the JSON body of an ATK document from AtkParams and returns it with its type name. The
 * participant INN goes in first for all three kinds; transformation and disaggregation then add
 * their members and return inside the switch, while forming breaks out to the shared end. The
 * ordered JSON type writes members in the order they are assigned.
 */
#include "aggregation/core/atk_body.h"

#include "core/string_table.h"
#include "core/text_helpers.h"

#include <string>

namespace aggregation {

namespace {

using Json = nlohmann::ordered_json;

// {"ki":CODE} for column 1 of every row.
Json Products(const StringTable *table)
{
    Json list = Json::array();
    // A null table yields an empty list, not a missing one.
    for (int row = 0; table && row < table->RowCount(); ++row) {
        Json item = Json::object();
        item["ki"] = Utf8(table->Cells(kMemberColumn, row));
        list.push_back(std::move(item));
    }
    return list;
}

} // namespace

PackageDocument AtkDocument(const AtkParams &p)
{
    const std::string atk = Utf8(TrimControls(p.cbATK_A));
    Json body = Json::object();
    body["trade_participant_inn"] = Utf8(TrimControls(p.INN_CZ));
    switch (p.kind) {
    case AtkKind::Transformation:
        body["atk"] = atk;
        body["transformation_type"] = p.removing ? "REMOVING" : "ADDING";
        body["products_list"] = Products(p.sgKod);
        return {QStringLiteral("ATK_TRANSFORMATION"), std::move(body)};
    case AtkKind::Disaggregation: {
        Json item = Json::object();
        item["atk"] = atk;
        body["products_list"] = Json::array({std::move(item)});
        return {QStringLiteral("ATK_DISAGGREGATION"), std::move(body)};
    }
    case AtkKind::Forming: break;
    }
    body["products_list"] = Products(p.sgKod);
    return {QStringLiteral("ATK_AGGREGATION"), std::move(body)};
}

} // namespace aggregation
