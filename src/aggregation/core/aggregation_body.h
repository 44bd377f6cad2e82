#pragma once
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

class StringTable;

// The bodies of the package documents (aggregation, transformation, disaggregation),
// built from what the packaging panel and the code table hold: params in, JSON out.
// Every value is a JSON string, escaped by the JSON library.

namespace aggregation {

// cbAgregat, in the list's order (the enum value is the item index).
enum class AggregationKind { Aggregation, Transformation, Disaggregation };
// cbTypeUpak, in the list's order.
enum class PackageType { Kigu, Sscc, Kitu, Kin };

// Columns of the code table: the member's code and, in "Agregat" mode, its package's code.
constexpr int kMemberColumn = 1;
constexpr int kPackageColumn = 2;

// A package of an "Agregat" table: its trimmed code and the rows of its members.
struct TablePackage {
    QString code{};
    std::vector<int> rows;
};

// The packages of the table as runs of equal trimmed column-2 texts, in table order.
// A package whose rows stand in two or more separate runs is listed once, where its
// first run stands, with the rows of every run in table order: sending it again would
// aggregate its members a second time.
std::vector<TablePackage> TablePackages(const StringTable &table);

// A document to send: its type and body.
struct PackageDocument {
    QString type{}; // "AGGREGATION_DOCUMENT", ...
    nlohmann::ordered_json body;
};

// What the aggregation bodies read from the panel and the main window.
struct AggregationParams {
    QString INN_CZ{}; // the participant, trimmed here
    QString edSSCC{}; // the one package outside "Agregat" mode, trimmed here
    PackageType cbTypeUpak = PackageType::Sscc;
    QString ProductGroup{};             // decides how a set is sent
    const StringTable *sgKod = nullptr; // not owned; must outlive the build
};

// One package outside "Agregat" mode: edSSCC (sent as typed, an 18-digit SSCC without
// "00") holding column 1 of every row, untrimmed.
PackageDocument OnePackageDocument(const AggregationParams &p);
// One document of every package of the table, members trimmed.
PackageDocument AllInOneDocument(const AggregationParams &p, const std::vector<TablePackage> &packages);
// The document of one package of the table, for the run of one document per package.
PackageDocument EachPackageDocument(const AggregationParams &p, const TablePackage &package);

// What the transformation body reads.
struct TransformParams {
    QString INN_CZ{};
    bool removing = false;              // cbTipOperaz "Изъятие"
    QString cbATK{};                    // the package, sent as typed
    const StringTable *sgKod = nullptr; // column 1 of every row
};

// The transformation of cbATK by the codes of column 1 (an SSCC of 18 or 20 characters
// under "kitu", any other code under "uit_uitu").
PackageDocument TransformDocument(const TransformParams &p);
// The removal of every member of one package of the table from it.
PackageDocument RemovalDocument(const QString &inn, const StringTable &table, const TablePackage &package);

// What the disaggregation body reads.
struct DisaggregationParams {
    QString INN_CZ{};
    bool cbKillAll = false; // every row's column 1 is a package
    QString cbATK{};        // the one package otherwise
    const StringTable *sgKod = nullptr;
};

PackageDocument DisaggregationDocument(const DisaggregationParams &p);

} // namespace aggregation
