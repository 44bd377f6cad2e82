#pragma once
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "platform/cp1251.h"

// The УПД files of tests/data/upd (cp1251, as the documents come) and their schemas.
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

// xmllint's verdict on the text written as cp1251; empty when it validates.
inline QString SchemaErrors(const QString &text, const char *schema)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("upd.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + path;
    file.write(ToCp1251(text));
    file.close();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"),
               {QStringLiteral("--noout"), QStringLiteral("--schema"), DataDir() + QLatin1String(schema), path});
    if (!lint.waitForFinished(60000))
        return QStringLiteral("xmllint did not run (libxml2-utils)");
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return {};
    return QString::fromUtf8(lint.readAllStandardError());
}

} // namespace upd_fixtures
