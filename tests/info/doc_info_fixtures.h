#pragma once
#include <QFile>
#include <QFileInfo>
#include <QString>

// The document-information replies of tests/data/doc_info, one per rendered type (<TYPE>.json, UTF-8).
namespace doc_info_fixtures {

inline QString DataDir()
{
    const QString root = qEnvironmentVariableIsSet("KORVANA_SOURCE_DIR")
                             ? qEnvironmentVariable("KORVANA_SOURCE_DIR")
                             : QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
    return root + QStringLiteral("/tests/data/doc_info/");
}

// The reply of `type`; empty when there is none.
inline QString Reply(const QString &type)
{
    QFile file(DataDir() + type + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace doc_info_fixtures
