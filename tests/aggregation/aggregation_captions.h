#pragma once
#include <QString>

// The aggregation page's actions and package types as its lists show them, and the
// company prefix of the SSCCs the tests generate.
inline const QString kGenerate = QStringLiteral("Генерация SSCC и печать транспортных этикеток");
inline const QString kSsccPackages = QStringLiteral("Агрегация в упаковки с генерацией SSCC");
inline const QString kAnyType = QStringLiteral("Агрегация в упаковки любого типа");
inline const QString kSsccType = QStringLiteral("Транспортная упаковка (SSCC)");
inline const QString kKiguType = QStringLiteral("Групповая упаковка (КИГУ)");
inline const QString kGcp = QStringLiteral("4607001200");
