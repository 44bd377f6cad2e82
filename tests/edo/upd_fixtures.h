#pragma once
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/cp1251.h"

// The УПД files of tests/data/upd (cp1251, as the documents come) and their schemas
// (ValidateUpdAgainstSchema, upd_schema.h, checks a document against them).
namespace upd_fixtures {

inline QString DataDir()
{
    const QString root = qEnvironmentVariableIsSet("KORVANA_SOURCE_DIR")
                             ? qEnvironmentVariable("KORVANA_SOURCE_DIR")
                             : QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
    return root + QStringLiteral("/tests/data/upd/");
}

inline QString ReadFixture(const char *name)
{
    QFile file(DataDir() + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromCp1251(file.readAll());
}

inline const char *kSchema501 = "ON_NSCHFDOPPR_1_997_01_05_01_03.xsd";
inline const char *kSchema503 = "ON_NSCHFDOPPR_1_997_01_05_03_05.xsd";

} // namespace upd_fixtures
