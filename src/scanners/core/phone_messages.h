#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// What the phone scanner application sends over its connection, taken apart without
// any window: batch announcements, codes for the table, text to type elsewhere.
namespace phone {

enum class MessageKind {
    BatchStart, // "TASK_KM_" + count (a count of 1 to 1 000 000; one that is no number counts 2)
    BatchEnd,   // "TASK_KM_END"
    Code,       // a code for the scanning window's handling
    Type,       // text typed into the focused window of another program
};

struct PhoneMessage {
    MessageKind kind = MessageKind::Code;
    int batchSize = 0; // BatchStart
    // Code: without line ends, GS and 0xE8, a character per byte. Type: as received,
    // each byte the character of the ANSI code page (cp1251) it stands for.
    QString text;
};

// The messages of one read of the connection. In the keyboard mode the read is one
// message typed as it came, line ends included. In the normal mode every line of it
// (ended by LF, CR LF or CR) is a message of its own, and the text after the last
// line end is one more, so codes the network joined into one read are not glued
// together.
std::vector<PhoneMessage> ReadPhoneMessages(const QByteArray &read, bool keyboardMode);

// The text of the pairing QR code: "_ACS_CFG_ " + port + "," + computer name in
// lower case + "," + address.
QString PairingText(const QString &port, const QString &computerName, const QString &address);

// The address the list selects: the last one that starts with "192.168.", else the
// first; -1 for no addresses.
int PreferredAddress(const QStringList &addresses);

} // namespace phone
