/*
 * Builds the JSON bodies of the aggregation, set, reaggregation and disaggregation documents from
 * the code table and the values of the form. TablePackages groups the rows by package code, and
 * the builders that take such a group read the member codes back by row number, so the table must
 * not change in between. The remaining builders take the rows of the whole table or a single code.
 * Every document comes back as its type together with its body, ready for a sender.
 */
#include "aggregation/core/aggregation_body.h"

#include "core/product_groups.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/document_rules.h"

#include <QHash>

#include <string>

namespace aggregation {

namespace {

using Json = nlohmann::ordered_json;

const QString kAggregationType = QStringLiteral("AGGREGATION_DOCUMENT");
const QString kSetsType = QStringLiteral("SETS_AGGREGATION");

// How a unit goes: as an aggregation, perhaps of the set unit type, or as a set document.
struct UnitForm {
    bool sets = false;       // SETS_AGGREGATION
    bool productSet = false; // "unitSerialNumberType":"PRODUCT_SET"
};

// Only Kin packages leave the plain form. For them the product group decides between a set
// document and an aggregation marked PRODUCT_SET, so the two flags are never set together.
UnitForm FormOf(const AggregationParams &p)
{
    if (p.cbTypeUpak != PackageType::Kin)
        return {};
    if (GroupRulesOf(p.ProductGroup).setsAsAggregation)
        return {.productSet = true};
    return {.sets = true};
}

Json Unit(const QString &package, Json sntins, UnitForm form)
{
    // The ordered JSON type writes keys in the order they are assigned, so moving a line here
    // changes the document text.
    Json unit = Json::object();
    unit["unitSerialNumber"] = Utf8(package);
    unit["aggregationType"] = form.sets ? "SETS_AGGREGATION" : "AGGREGATION";
    if (form.productSet)
        unit["unitSerialNumberType"] = "PRODUCT_SET";
    unit["sntins"] = std::move(sntins);
    return unit;
}

// Column 1 of the given rows, trimmed in "Agregat" mode.
Json Members(const StringTable &table, const std::vector<int> &rows)
{
    Json list = Json::array();
    // The JSON class has no reserve of its own, hence the step down to the array inside it.
    list.get_ref<Json::array_t &>().reserve(rows.size());
    for (int row : rows)
        list.push_back(Utf8(TrimControls(table.Cells(kMemberColumn, row))));
    return list;
}

// Must get the same form as the units inside, or the document type and their aggregationType would
// disagree.
PackageDocument AggregationDocument(const QString &inn, Json units, UnitForm form)
{
    Json body = Json::object();
    body["participantId"] = Utf8(TrimControls(inn));
    body["aggregationUnits"] = std::move(units);
    return {form.sets ? kSetsType : kAggregationType, std::move(body)};
}

// The reaggregation body: codes under their key by length, then the package.
PackageDocument Reaggregation(const QString &inn, bool removing, Json list, const QString &package)
{
    Json body = Json::object();
    body["participant_inn"] = Utf8(TrimControls(inn));
    body["reaggregation_type"] = removing ? "REMOVING" : "ADDING";
    body["uit_uitu_list"] = std::move(list);
    body["uitu"] = Utf8(package);
    return {QStringLiteral("REAGGREGATION_DOCUMENT"), std::move(body)};
}

Json ReaggregationItem(const QString &code)
{
    // Looked up once and dereferenced at once, so the rules must hold an entry for this type. The
    // length of the code then picks its key.
    static const ProductKeyRule &rule = *ProductKeyRuleOf("REAGGREGATION_DOCUMENT");
    Json item = Json::object();
    item[std::string(ProductKey(rule, code.size()))] = Utf8(code);
    return item;
}

Json UituItem(const QString &code)
{
    Json item = Json::object();
    item["uitu"] = Utf8(code);
    return item;
}

// A null table counts as empty, so the loops over it produce an empty list.
int RowsOf(const StringTable *table)
{
    return table ? table->RowCount() : 0;
}

} // namespace

// Packages keep the order of their first appearance, and scattered rows of one package are joined.
// Package cells A, A, B, A give A with rows 0, 1, 3 and B with row 2. Rows with an empty cell form
// a group under the empty code.
std::vector<TablePackage> TablePackages(const StringTable &table)
{
    std::vector<TablePackage> packages;
    QHash<QString, size_t> known; // code -> index in packages
    QString previous;
    size_t current = 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        const QString code = TrimControls(table.Cells(kPackageColumn, row));
        // The hash is asked only when the code changes. The test for row 0 is needed because an
        // empty first code equals the initial previous, and packages[current] would then be read
        // from an empty vector.
        if (row == 0 || code != previous) {
            const auto found = known.constFind(code);
            if (found == known.constEnd()) {
                current = packages.size();
                // An index stays valid while the vector grows, which a pointer to the element
                // would not.
                known.insert(code, current);
                packages.push_back({code, {}});
            } else {
                current = *found;
            }
            previous = code;
        }
        packages[current].rows.push_back(row);
    }
    return packages;
}

// The whole table becomes one unit under edSSCC, whatever its package column says. An empty table
// still yields that unit, with an empty sntins.
PackageDocument OnePackageDocument(const AggregationParams &p)
{
    Json sntins = Json::array();
    for (int row = 0; row < RowsOf(p.sgKod); ++row)
        sntins.push_back(Utf8(p.sgKod->Cells(kMemberColumn, row)));
    const UnitForm form = FormOf(p);
    Json units = Json::array();
    units.push_back(Unit(TrimControls(p.edSSCC), std::move(sntins), form));
    return AggregationDocument(p.INN_CZ, std::move(units), form);
}

PackageDocument AllInOneDocument(const AggregationParams &p, const std::vector<TablePackage> &packages)
{
    const UnitForm form = FormOf(p);
    Json units = Json::array();
    units.get_ref<Json::array_t &>().reserve(packages.size());
    // Row numbers are resolved in p.sgKod, so the packages must come from that same table, and it
    // may be null only when there are none.
    for (const TablePackage &package : packages)
        units.push_back(Unit(package.code, Members(*p.sgKod, package.rows), form));
    return AggregationDocument(p.INN_CZ, std::move(units), form);
}

// One package still goes out as an array of one unit, in the same shape as the joint document.
PackageDocument EachPackageDocument(const AggregationParams &p, const TablePackage &package)
{
    return AllInOneDocument(p, {package});
}

PackageDocument TransformDocument(const TransformParams &p)
{
    Json list = Json::array();
    for (int row = 0; row < RowsOf(p.sgKod); ++row)
        list.push_back(ReaggregationItem(p.sgKod->Cells(kMemberColumn, row)));
    return Reaggregation(p.INN_CZ, p.removing, std::move(list), p.cbATK);
}

// Always REMOVING: the members listed are taken out of the package named in uitu.
PackageDocument RemovalDocument(const QString &inn, const StringTable &table, const TablePackage &package)
{
    Json list = Json::array();
    for (int row : package.rows)
        list.push_back(ReaggregationItem(TrimControls(table.Cells(kMemberColumn, row))));
    return Reaggregation(inn, true, std::move(list), package.code);
}

PackageDocument DisaggregationDocument(const DisaggregationParams &p)
{
    Json list = Json::array();
    // With cbKillAll each row's code in the member column is itself dissolved, so three rows give
    // three entries. Otherwise the table is ignored and cbATK is the single entry.
    if (p.cbKillAll) {
        for (int row = 0; row < RowsOf(p.sgKod); ++row)
            list.push_back(UituItem(TrimControls(p.sgKod->Cells(kMemberColumn, row))));
    } else {
        list.push_back(UituItem(TrimControls(p.cbATK)));
    }
    Json body = Json::object();
    body["participant_inn"] = Utf8(TrimControls(p.INN_CZ));
    body["products_list"] = std::move(list);
    return {QStringLiteral("DISAGGREGATION_DOCUMENT"), std::move(body)};
}

} // namespace aggregation
