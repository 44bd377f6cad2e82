#pragma once
#include "platform/user_error.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QSerialPort;

// A failure to open or set up the scanner's port; carries only its message.
class EComPortError : public EUserError
{
public:
    explicit EComPortError(const QString &message);
    QString Message() const { return UserMessage(); }
};

// The serial port of a barcode scanner: opened for reading at a baud rate with 8 data
// bits, no parity and one stop bit, flow control as the driver has it; nothing is
// ever written to it. Received bytes go to the data handler on the thread that owns
// the port, one chunk at a time: a handler that waits (a modal message) holds further
// bytes in the port until it returns. A port that fails (the device pulled out) is
// closed and the lost handler called once. Destruction closes the port.
class TScanerPort : public QObject
{
    Q_OBJECT
public:
    using DataHandler = std::function<void(const QByteArray &bytes)>;
    using LostHandler = std::function<void()>;

    // Raises EComPortError: "Не удалось открыть порт <name>", "Не удалось настроить порт
    // <name>", "Не удалось очистить буферы порта <name>".
    TScanerPort(const QString &portName, int baudRate, QObject *parent = nullptr);
    ~TScanerPort() override;

    bool IsOpen() const;
    QString PortName() const { return m_name; }
    // Unset: received bytes are discarded.
    void SetDataHandler(DataHandler handler);
    // Called on the owning thread once the failed port is closed.
    void SetLostHandler(LostHandler handler);
    // Closes the port at once; the object goes later.
    void Close();

private:
    void OnReadyRead();
    void OnError();

    QSerialPort *m_port = nullptr;
    QString m_name;
    DataHandler m_handler;
    LostHandler m_lost;
    bool m_handing = false;
    bool m_failed = false;
};

// The port part of a stored or listed port text: what stands before its first blank.
QString ScannerPortOfText(const QString &text);
// Whether the system knows a port of that name: a system name as the port list shows
// it ("COM3", "ttyUSB0") or a device path ("/dev/ttyUSB0", a pseudo-terminal).
bool ScannerPortExists(const QString &name);
// The port list: every serial port the system lists, as its name, a blank and what
// the system tells of it ("COM3 USB Serial Port"; on Linux the device path first,
// "/dev/ttyUSB0 USB-Serial Controller").
QStringList ScannerPortItems();
