/*
 * Runs the TCP link to a phone used as a scanner, and the panel of the scanning window that pairs
 * it. At start the saved address and port go into the shared `LinkState` and the server begins to
 * listen; a connecting phone becomes the one served. Its bytes are parsed into messages that move
 * the progress bar, type text or go to the scanning window as codes. Pairing opens the link first,
 * then waits in a dialog that the phone's connection closes. The address and port must be in
 * `LinkState` before `Listen` is called, which also lets an error handler reopen the same link.
 */
#include "scanners/phone_link.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/gui/key_typing.h"
#include "platform/gui/tray_balloon.h"
#include "platform/ini_file.h"
#include "scanners/android_form.h"
#include "scanners/code_scanners.h"
#include "scanners/core/phone_messages.h"
#include "scanners/scan_form.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The link of the one main window.
struct LinkState {
    // Where the socket listens: set at start, kept by the scanning window.
    QHostAddress address = QHostAddress(QHostAddress::AnyIPv4);
    // 0 stands for no usable port, and `Listen` refuses it.
    quint16 port = 0;
    // The one phone served; another that connects meanwhile is turned away.
    QPointer<QTcpSocket> phone;
    // A read is being handled; a read arriving meanwhile waits for it.
    bool reading = false;
    // Keeps the notice about unsupported typing to one showing until the state is reset at start.
    bool typingRefusedShown = false;
};

LinkState &Link()
{
    static LinkState link;
    return link;
}

// Returns 0 for whatever is not a port: " 7778 " gives 7778, while "70000", "-1" and "abc" give 0.
quint16 PortNumber(const QString &text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    return ok && port <= 65535 ? quint16(port) : 0;
}

bool Listen(QTcpServer *server)
{
    // Port 0 must not reach `QTcpServer`, which would take it as a request for a free port of its
    // own choosing.
    if (!server || Link().port == 0)
        return false;
    return server->listen(Link().address, Link().port);
}

// Called also from the error signal of the very socket it drops, so the object is deleted later
// and not at once. Its disconnected signal may ask for the same deletion; a second `deleteLater`
// does no harm.
void DropPhone()
{
    if (QTcpSocket *phone = Link().phone) {
        phone->abort();
        phone->deleteLater();
    }
    Link().phone = nullptr;
}

int ReadPortNumber(TCustomIniFile &ini, const SettingName &name, int def)
{
    return ini.ReadInteger(name.section, name.key, def);
}

void WriteNumber(TCustomIniFile &ini, const SettingName &name, int value)
{
    ini.WriteInteger(name.section, name.key, value);
}

bool ReadFlag(TCustomIniFile &ini, const SettingName &name)
{
    return ini.ReadBool(name.section, name.key, false);
}

void WriteFlag(TCustomIniFile &ini, const SettingName &name, bool value)
{
    ini.WriteBool(name.section, name.key, value);
}

// After typing, pending events are processed and 20 ms pass before the next message is taken. Text
// that finds no focused place is dropped without a notice.
void TypeMessage(const QString &text)
{
    switch (CurrentKeyTyper().Type(text)) {
    case TypingResult::Typed:
        QCoreApplication::processEvents();
        Wait(20);
        break;
    case TypingResult::NoFocus: break;
    case TypingResult::NotSupported:
        if (!Link().typingRefusedShown) {
            Link().typingRefusedShown = true;
            ShowMessage(KeyTypingNotSupportedText());
        }
        break;
    }
}

} // namespace

// A `QTcpServer` that is already listening refuses to listen again, so the old link is closed
// first. A bad port therefore ends the old link too, and false comes back.
bool OpenPhoneLink(QTcpServer *server, const QString &port)
{
    if (!server)
        return false;
    ClosePhoneLink(server);
    Link().port = PortNumber(port);
    return Listen(server);
}

void ClosePhoneLink(QTcpServer *server)
{
    DropPhone();
    if (server)
        server->close();
}

bool PhoneLinkOpen(const QTcpServer *server)
{
    return server && server->isListening();
}

// A code of the normal mode goes the way a scan of the scanning window goes.
void ApplyPhoneCode(const QString &code)
{
    // Without a scanning window the code is dropped.
    if (frmSkan)
        frmSkan->ReadNewDM(code);
}

QStringList LocalAddresses()
{
    QStringList addresses;
    for (const QNetworkInterface &adapter : QNetworkInterface::allInterfaces()) {
        if (adapter.flags() & QNetworkInterface::IsLoopBack)
            continue;
        for (const QNetworkAddressEntry &entry : adapter.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses << entry.ip().toString();
    }
    return addresses;
}

// Windows sets this variable; where it is missing or empty the system's host name is used.
QString ComputerName()
{
    const QString name = qEnvironmentVariable("COMPUTERNAME");
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

// ---- The main window's socket ----

void CodeScanners::OpenPhoneLinkAtStart()
{
    // The phone has to be dropped before the state is replaced, because the new state no longer
    // points to it and its connection would stay open.
    ClosePhoneLink(ServerSocket1);
    Link() = LinkState();
    // Created once and then reused, so a repeated call does not connect the signal a second time.
    if (!ServerSocket1) {
        ServerSocket1 = new QTcpServer(this);
        ServerSocket1->setObjectName(QStringLiteral("ServerSocket1"));
        connect(ServerSocket1, &QTcpServer::newConnection, this, &CodeScanners::ServerSocket1ClientConnect);
    }
    PhoneServerMode = false;
    TIniFile ini(SettingsFileName());
    // Any value but 1 leaves the link closed and the keyboard mode off.
    if (ReadPortNumber(ini, keys::UseAndroid, 0) != 1)
        return;
    const QHostAddress address(ReadSetting(ini, keys::AndIP, QStringLiteral("0.0.0.0")).trimmed());
    // An address that is not one leaves the socket closed, as a failure to open does.
    Link().address = address;
    Link().port = PortNumber(ReadSetting(ini, keys::AndPort, QStringLiteral("7778")));
    if (!address.isNull())
        Listen(ServerSocket1);
    PhoneServerMode = ReadFlag(ini, keys::AndServer);
}

void CodeScanners::ServerSocket1ClientConnect()
{
    while (QTcpSocket *socket = ServerSocket1->nextPendingConnection()) {
        // Only a phone still connected blocks a newcomer. One whose connection has ended is
        // replaced, so the same phone can connect again.
        if (Link().phone && Link().phone->state() == QAbstractSocket::ConnectedState) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        DropPhone();
        Link().phone = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ServerSocket1ClientRead(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError error) { ServerSocket1ClientError(socket, int(error)); });
        // The link's `QPointer` turns null by itself when this deletes the socket.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A connection is the proof of pairing: closing the dialog as accepted lets
        // `bbOpenAndroClick` go on and save the settings.
        if (AndroidFRM && AndroidFRM->isVisible())
            AndroidFRM->done(QDialog::Accepted);
    }
}

void CodeScanners::ServerSocket1ClientRead(QTcpSocket *from)
{
    QProgressBar *ProgressBar1 = Codes().Progress();
    // Handling a message can run events that drop the phone; the guarded pointer then ends the
    // loop instead of leaving a dangling one.
    const QPointer<QTcpSocket> socket = from;
    // Pending window messages are processed below, so another read can arrive here
    // before this one is done; it is taken after this one, keeping the codes' order.
    if (Link().reading)
        return;
    Link().reading = true;
    // The loop asks again after each read because a nested call returns at once, leaving its bytes
    // in the socket for this one.
    while (socket && socket->bytesAvailable() > 0) {
        const QByteArray read = socket->readAll();
        for (const phone::PhoneMessage &message : phone::ReadPhoneMessages(read, PhoneServerMode)) {
            switch (message.kind) {
            case phone::MessageKind::BatchEnd:
                ProgressBar1->setValue(0);
                ProgressBar1->hide();
                PhoneTaskActive = false;
                break;
            case phone::MessageKind::BatchStart:
                // While this is set, each code moves the bar on by one.
                PhoneTaskActive = true;
                ProgressBar1->show();
                ProgressBar1->setRange(0, message.batchSize);
                // Starting at 1 shows progress at once. In a batch of 5 the fourth code brings the
                // bar to 5, and the fifth asks for 6, which `QProgressBar` ignores as out of
                // range.
                ProgressBar1->setValue(1);
                QCoreApplication::processEvents();
                break;
            case phone::MessageKind::Type: TypeMessage(message.text); break;
            case phone::MessageKind::Code:
                ApplyPhoneCode(message.text);
                if (PhoneTaskActive) {
                    ProgressBar1->setValue(ProgressBar1->value() + 1);
                    QCoreApplication::processEvents();
                }
                break;
            }
        }
    }
    // Has to be reached whenever the loop ends, or later reads would be turned away for good.
    Link().reading = false;
}

void CodeScanners::ServerSocket1ClientError(QTcpSocket *, int error)
{
    // A phone that hangs up is no failure: its connection just ends.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    // Taken before the close, which would make it false. A link that was not listening is not
    // reopened.
    const bool listening = PhoneLinkOpen(ServerSocket1);
    ClosePhoneLink(ServerSocket1);
    // The pause and the pass over pending events come between closing the server and listening
    // again on the same port.
    Wait(100);
    QCoreApplication::processEvents();
    if (listening)
        Listen(ServerSocket1);
}

// ---- The scanning window's phone panel ----

void TfrmSkan::cbAndrClick()
{
    // The address list is rebuilt on each tick of the box, so an adapter connected since the last
    // time appears in it.
    if (cbAndr->isChecked()) {
        pAndr->show();
        cbIpMy->clear();
        FillAddressList();
        // The buttons are hidden until a showing of the window sets them, which it
        // does only for a link already in use: a first pairing needs one here.
        const bool open = PhoneLinkOpen(m_scanners.PhoneSocket());
        bbCloseAndro->setVisible(open);
        bbOpenAndro->setVisible(!open);
    } else {
        pAndr->hide();
    }
}

// True marks a key to be refused: "a" gives true, "7" gives false. The range of the number is left
// to `bbOpenAndroClick`, since pasted text is not looked at here.
bool TfrmSkan::edPortKeyPress(QKeyEvent *event)
{
    // Keys that type no character (arrows, Home, Delete) are not filtered.
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Delete)
        return false;
    if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste))
        return false;
    const QChar c = text.front();
    return c < QLatin1Char('0') || c > QLatin1Char('9');
}

void TfrmSkan::bbOpenAndroClick()
{
    // The pairing QR code would send the phone to a port nothing listens on.
    if (PortNumber(edPort->text()) == 0) {
        ShowMessage(QStringLiteral("Порт должен быть числом от 1 до 65535"));
        edPort->setFocus();
        return;
    }
    AndroidFRM->edQR->setText(phone::PairingText(edPort->text(), ComputerName(), cbIpMy->currentText()));
    // Must come before the dialog: the phone connects while `exec` is running, and that needs a
    // listening server.
    OpenPhoneLink(m_scanners.PhoneSocket(), edPort->text());
    const bool paired = AndroidFRM->exec() == QDialog::Accepted;
    TIniFile ini(SettingsFileName());
    // Saving 1 together with the address and port makes the next start open the link by itself.
    if (paired) {
        bbCloseAndro->show();
        bbOpenAndro->hide();
        PhoneServerMode = AndroidFRM->cbServer->isChecked();
        WriteNumber(ini, keys::UseAndroid, 1);
        WriteFlag(ini, keys::AndServer, PhoneServerMode);
        WriteSetting(ini, keys::AndIP, cbIpMy->currentText());
        WriteSetting(ini, keys::AndPort, edPort->text());
        close();
    } else {
        // A dialog closed without a phone undoes the opening and saves 0, so the next start leaves
        // the link closed. The saved address and port are not touched.
        ClosePhoneLink(m_scanners.PhoneSocket());
        bbOpenAndro->show();
        bbCloseAndro->hide();
        WriteNumber(ini, keys::UseAndroid, 0);
        WriteFlag(ini, keys::AndServer, false);
        PhoneServerMode = false;
    }
}

// Ends the link for now only: the settings stay as they are, so a saved link opens again at the
// next start.
void TfrmSkan::bbCloseAndroClick()
{
    ClosePhoneLink(m_scanners.PhoneSocket());
    bbOpenAndro->show();
    bbCloseAndro->hide();
}

void TfrmSkan::FillAddressList()
{
    const QStringList addresses = LocalAddresses();
    cbIpMy->addItems(addresses);
    const int chosen = phone::PreferredAddress(addresses);
    // Negative only for an empty list; the box then stays without a choice.
    if (chosen < 0) {
        ShowMessage(
            QStringLiteral("Сетевые интерфейсы на компьютере не обнаружены\r\nИпользовать смартфон не получится"));
        return;
    }
    cbIpMy->setCurrentIndex(chosen);
}
