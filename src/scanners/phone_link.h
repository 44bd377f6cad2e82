#pragma once
#include <QString>
#include <QStringList>

class QTcpServer;

// The phone scanner link: the main window's listening socket, the phone that talks to
// it and what its messages do.

// Listens on `port` (the trimmed text of a number from 1 to 65535) at the address set
// at start, every interface when none was. Another text, 0 included, leaves the
// socket not listening. True when it listens.
bool OpenPhoneLink(QTcpServer *server, const QString &port);
// Stops listening and ends the phone's connection.
void ClosePhoneLink(QTcpServer *server);
bool PhoneLinkOpen(const QTcpServer *server);

// One code from the phone in the normal mode, handled as a scan of the scanning window.
void ApplyPhoneCode(const QString &code);

// This computer's IPv4 addresses, adapter by adapter, loopback left out.
QStringList LocalAddresses();
// The computer's name as the pairing text carries it.
QString ComputerName();
