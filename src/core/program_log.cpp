/*
 * Builds log lines and writes them to a file as cp1251, reporting failures through message boxes.
 * Log uses the default file and obeys LogEnabled; WriteLog does not look at that switch, so a
 * direct call writes even while logging is off. Without a file name, LogFileName must already be
 * set.
 */
#include "core/program_log.h"

#include "core/text_helpers.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"

#include <QDateTime>
#include <QFile>

bool LogEnabled = false;
QString LogFileName;

namespace {
constexpr int kLogLevel = 3;
} // namespace

QString LogLine(const QDateTime &at, const QString &message, bool withTime)
{
    if (!withTime)
        return message;
    // Padded to 7 characters so that messages start in one column: 5 ms gives " [5] " and two more
    // blanks, 123 ms gives " [123] " with none.
    QString stamp = QStringLiteral(" [") + QString::number(at.time().msec()) + QStringLiteral("] ");
    while (stamp.size() < 7)
        stamp += QLatin1Char(' ');
    return at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + stamp + message;
}

void WriteLog(const QString &file, const QString &message, int level, bool withTime, bool rewrite)
{
    const QString path = file.isEmpty() ? LogFileName : file;
    if (level > kLogLevel)
        return;
    QFile f(path);
    // Taken before open, which creates a missing file; the mode and the error text both depend on
    // the earlier state.
    const bool existed = f.exists();
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    mode |= (existed && !rewrite) ? QIODevice::Append : QIODevice::Truncate;
    // Each failure is shown and the next step is still tried, as the user expects
    // to learn of every failed line.
    const bool opened = !path.isEmpty() && f.open(mode);
    if (!opened)
        ShowMessage((existed ? QStringLiteral("error appending message ") : QStringLiteral("error rewriting message "))
                    + message);
    const QByteArray line = ToCp1251(LogLine(Now(), message, withTime)) + kCrLf;
    if (!opened || f.write(line) != line.size())
        ShowMessage(QStringLiteral("error writing message ") + message);
    if (opened) {
        // Buffered bytes may reach the disk only here, so the error is read after closing.
        f.close();
        if (f.error() != QFileDevice::NoError)
            ShowMessage(QStringLiteral("error closing message ") + message);
    } else {
        ShowMessage(QStringLiteral("error closing message ") + message);
    }
}

void Log(const QString &message)
{
    if (LogEnabled)
        WriteLog(QString(), message);
}
