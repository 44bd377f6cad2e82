#include "scanners/core/phone_messages.h"

#include "core/text_helpers.h"
#include "platform/cp1251.h"

namespace phone {
namespace {

constexpr char kFnc1 = char(0xE8);
const QByteArray kTask = QByteArrayLiteral("TASK_KM_");

// A batch larger than this is no batch a phone sends.
constexpr qlonglong kMaxBatch = 1000000;

enum class Task {
    None,    // a plain text (a code or text to type)
    Taken,   // a batch start or end
    Refused, // a batch start whose size is none: dropped
};

// The table of messages for one message with its first 0xE8 or GS already dropped.
Task ReadTask(const QByteArray &message, PhoneMessage &out)
{
    if (!message.startsWith(kTask))
        return Task::None;
    const QByteArray rest = message.mid(kTask.size());
    if (rest.startsWith("END")) {
        out.kind = MessageKind::BatchEnd;
        return Task::Taken;
    }
    bool ok = false;
    const qlonglong n = QString::fromLatin1(rest).trimmed().toLongLong(&ok);
    // The size goes into the progress bar: a count that can't be one is refused.
    if (ok && (n < 1 || n > kMaxBatch))
        return Task::Refused;
    out.kind = MessageKind::BatchStart;
    out.batchSize = ok ? int(n) : 2;
    return Task::Taken;
}

QByteArray DropLeadingMark(QByteArray message)
{
    if (!message.isEmpty() && (message.front() == kFnc1 || message.front() == kGroupSeparator))
        message.remove(0, 1);
    return message;
}

} // namespace

std::vector<PhoneMessage> ReadPhoneMessages(const QByteArray &read, bool keyboardMode)
{
    std::vector<PhoneMessage> out;
    if (keyboardMode) {
        const QByteArray message = DropLeadingMark(read);
        if (message.isEmpty())
            return out;
        PhoneMessage m;
        const Task task = ReadTask(message, m);
        if (task == Task::None) {
            m.kind = MessageKind::Type;
            m.text = FromCp1251(message);
        }
        if (task != Task::Refused)
            out.push_back(m);
        return out;
    }

    qsizetype from = 0;
    while (from < read.size()) {
        qsizetype end = from;
        while (end < read.size() && read[end] != '\n' && read[end] != '\r')
            ++end;
        if (end < read.size()) {
            if (read[end] == '\r' && end + 1 < read.size() && read[end + 1] == '\n')
                ++end;
            ++end; // the line end stays with its line
        }
        const QByteArray message = DropLeadingMark(read.mid(from, end - from));
        from = end;
        PhoneMessage m;
        const Task task = ReadTask(message, m);
        if (task == Task::Taken)
            out.push_back(m);
        if (task != Task::None)
            continue;
        QByteArray code = message;
        code.removeIf([](char c) { return c == '\r' || c == '\n' || c == kGroupSeparator || c == kFnc1; });
        // A blank line carries no code and counts for no batch.
        if (code.isEmpty())
            continue;
        m.kind = MessageKind::Code;
        m.text = QString::fromLatin1(code);
        out.push_back(m);
    }
    return out;
}

QString PairingText(const QString &port, const QString &computerName, const QString &address)
{
    return QStringLiteral("_ACS_CFG_ ") + port + QLatin1Char(',') + computerName.toLower() + QLatin1Char(',') + address;
}

int PreferredAddress(const QStringList &addresses)
{
    if (addresses.isEmpty())
        return -1;
    int chosen = 0;
    for (int i = 0; i < addresses.size(); ++i)
        if (addresses[i].startsWith(QLatin1String("192.168.")))
            chosen = i;
    return chosen;
}

} // namespace phone
