/*
 * Turns the bytes of one read from the phone into a list of messages, and prepares what pairing
 * needs: the text to show and the address to offer. Keyboard mode takes the whole read as one
 * message to type, while the normal mode cuts it into lines, one code or batch mark a line. Both
 * drop a leading mark and try the batch marks before anything else. Nothing is kept between calls.
 */
#include "scanners/phone_messages.h"

#include "platform/cp1251.h"

namespace phone {
namespace {

constexpr char kGs = '\x1d';
constexpr char kFnc1 = char(0xE8);
const QByteArray kTask = QByteArrayLiteral("TASK_KM_");

// The table of messages for one message with its first 0xE8 or GS already dropped;
// false when it is a plain text (a code or text to type).
bool ReadTask(const QByteArray &message, PhoneMessage &out)
{
    if (!message.startsWith(kTask))
        return false;
    const QByteArray rest = message.mid(kTask.size());
    if (rest.startsWith("END")) {
        out.kind = MessageKind::BatchEnd;
        return true;
    }
    bool ok = false;
    // The line end may still be attached, hence the trim: "TASK_KM_25\r\n" gives a batch of 25. A
    // size that is not a number counts as 2.
    const int n = QString::fromLatin1(rest).trimmed().toInt(&ok);
    out.kind = MessageKind::BatchStart;
    out.batchSize = ok ? n : 2;
    return true;
}

// Removes one mark at most, so 0xE8 followed by GS still leaves the GS.
QByteArray DropLeadingMark(QByteArray message)
{
    if (!message.isEmpty() && (message.front() == kFnc1 || message.front() == kGs))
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
        if (!ReadTask(message, m)) {
            m.kind = MessageKind::Type;
            // Line ends inside the text are kept here, unlike in the codes of the normal mode.
            m.text = FromCp1251(message);
        }
        out.push_back(m);
        return out;
    }

    qsizetype from = 0;
    while (from < read.size()) {
        qsizetype end = from;
        // CR, LF and CR LF each end one line: "A\r\nB" gives "A\r\n" and then "B", the last
        // needing no line end.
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
        if (ReadTask(message, m)) {
            out.push_back(m);
            continue;
        }
        QByteArray code = message;
        // Marks inside the code go too, so a code reaches the scanning window without its GS
        // separators.
        code.removeIf([](char c) { return c == '\r' || c == '\n' || c == kGs || c == kFnc1; });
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

// The last address beginning with 192.168. wins; without one the first in the list is taken, and
// an empty list gives -1.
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
