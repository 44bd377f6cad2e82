#pragma once
#include <QString>

// The aggregation page's actions and package types as its lists show them, the company
// prefix of the SSCCs the tests generate, and the refusal of a package file's line.
inline const QString kGenerate = QStringLiteral("Генерация SSCC и печать транспортных этикеток");
inline const QString kSsccPackages = QStringLiteral("Агрегация в упаковки с генерацией SSCC");
inline const QString kAnyType = QStringLiteral("Агрегация в упаковки любого типа");
inline const QString kSsccType = QStringLiteral("Транспортная упаковка (SSCC)");
inline const QString kKiguType = QStringLiteral("Групповая упаковка (КИГУ)");
inline const QString kGcp = QStringLiteral("4607001200");

// The refusal of a package file for its line `line` of `file`, shown as `value`, that is not
// `what`: the words the user reads.
inline QString PackageLineRefused(const QString &file, int line, const QString &value, const QString &what)
{
    return QStringLiteral("В файле %1 строка %2 «%3» не является ").arg(file).arg(line).arg(value) + what
           + QStringLiteral(".\r\nИсправьте файл и откройте его заново. Коды упаковок не загружены");
}
inline const QString kLineNotSscc = QStringLiteral("кодом SSCC: код SSCC состоит из 18 цифр или из 00 и 18 цифр");
inline const QString kLineWrongCheckDigit =
    QStringLiteral("кодом SSCC: его последняя цифра не совпадает с контрольной");
inline const QString kLineNotPackage = QStringLiteral("кодом упаковки: код упаковки не короче 18 знаков");
