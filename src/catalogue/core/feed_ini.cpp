/*
 * Writes one entry to the ini file for an accepted feed or a rejected one. Both public recorders
 * first flatten their text to one line, then hand it to Record, which finds a free key and writes.
 */
#include "catalogue/core/feed_ini.h"

#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

namespace nk {
namespace {

void Record(const QString &section, const QString &suffix, const QString &value)
{
    TIniFile ini(FeedIniPath());
    const QString time = Now().toString(QStringLiteral("dd.MM.yyyy_hh:mm:ss"));
    QString key = time + suffix;
    // Looks for a free key within the given section, so an id and an error of the same second do
    // not affect each other's numbering.
    for (int n = 2; ini.ValueExists(section, key); ++n)
        key = time + QStringLiteral(" (%1)").arg(n) + suffix;
    ini.WriteString(section, key, value);
    ini.UpdateFile();
}

QString OneLine(QString text)
{
    // The pair goes first, or a CR LF would become two spaces.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString FeedIniPath()
{
    return ProgramFile(QStringLiteral("feed.ini"));
}

void RecordFeedId(const QString &feedId)
{
    Record(QStringLiteral("active feed"), QStringLiteral("__feed_id"), OneLine(feedId));
}

void RecordFeedErrors(const QStringList &lines)
{
    // An empty list still leaves an entry, with an empty value.
    QStringList joined;
    for (const QString &line : lines)
        joined << OneLine(line);
    Record(QStringLiteral("errors"), QStringLiteral("__error"), joined.join(QLatin1String(" | ")));
}

} // namespace nk
