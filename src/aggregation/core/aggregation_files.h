#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// The packaging documents as XML files the user uploads by hand: forming packages
// (unit_pack), adding to or taking from a package (reaggregation), dissolving packages
// (disaggregation) and forming an ATK (atk_aggregation).
namespace aggregation {

// A package and its members, in table order.
struct FilePackage {
    QString code;
    QStringList members;
};

// Forming: outside the "Agregat" table one package, the trimmed edSSCC with column 1 of
// every row; in it the packages of the table as the aggregation document groups them.
struct UnitPackFileParams {
    QString INN_CZ;
    std::vector<FilePackage> packages;
};

// Transformation of the package cbATK: column 1 of every row, whatever its length.
struct ReaggregationFileParams {
    QString INN_CZ;
    bool removing = false; // cbTipOperaz: "Изъятие", else "Добавление"
    QString cbATK;
    QStringList codes;
};

// Dissolving: with cbKillAll column 1 of every row is a package, else cbATK alone.
struct DisaggregationFileParams {
    QString INN_CZ;
    bool cbKillAll = false;
    QString cbATK;
    QStringList codes;
};

// Forming an ATK of column 1 of every row.
struct AtkFileParams {
    QString INN_CZ;
    QStringList codes;
};

// Empty when the group (ProductGroup) may write the packaging files, else the message to show.
QString AggregationFilesRefusal(const QString &productGroup);

// Each writes its file at `path` (the name already final): an empty text when it is
// written, else the message to show, and then nothing is left at `path`.
QString WriteUnitPackFile(const QString &path, const UnitPackFileParams &params);
QString WriteReaggregationFile(const QString &path, const ReaggregationFileParams &params);
QString WriteDisaggregationFile(const QString &path, const DisaggregationFileParams &params);
QString WriteAtkFile(const QString &path, const AtkFileParams &params);

} // namespace aggregation
