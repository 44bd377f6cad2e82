/*
 * Appends masked, time-stamped entries to a text file beside the program. Each entry is built and
 * encoded in full before the file is opened, and any file failure ends in an exception.
 */
#include "services/exchange_log.h"

#include "core/text_helpers.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "services/secret_mask.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

bool ExchangeLogOn = false;

namespace {

// Must run while the file object still holds its error, since the message takes its errorString.
[[noreturn]] void Fail(const QFile &file)
{
    const QString message =
        QStringLiteral("Ошибка записи протокола обмена ") + file.fileName() + QStringLiteral(": ") + file.errorString();
    throw EExchangeLogError(message);
}

} // namespace

QString ExchangeLogFileName()
{
    return ProgramFile(QStringLiteral("GridLog.txt"));
}

bool ExchangeLogFileExists()
{
    return QFileInfo::exists(ExchangeLogFileName());
}

void printlog(const QString &text, bool isRequest)
{
    static const QString kRequestLine = QString(33, QLatin1Char('='));
    static const QString kReplyLine = QString(33, QLatin1Char('-'));

    QString entry = Now().toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss"));
    entry += isRequest ? QStringLiteral(" --> ") : QStringLiteral(" <-- ");
    // Masked before anything is encoded or written, so the file gets only the masked text.
    entry += MaskSecrets(text);
    entry += kCrLf;
    entry += isRequest ? kRequestLine : kReplyLine;
    entry += kCrLf;
    entry += kCrLf;
    const QByteArray bytes = ToCp1251(entry);

    QFile file(ExchangeLogFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        Fail(file);
    if (file.write(bytes) != bytes.size())
        Fail(file);
    // QFile buffers writes, so a full disk may show only here; close() reports nothing.
    if (!file.flush())
        Fail(file);
    file.close();
}
