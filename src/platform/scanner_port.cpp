/*
 * Opens and sets up a serial port in the constructor, then lets Qt's signals drive the rest:
 * arriving bytes are passed on in a loop, and a port error queues one closing step that ends in
 * the lost handler. Two flags carry the state, one against re-entering the loop and one against
 * handling a failure twice. The handlers are set after construction and may end the object's life.
 * The free functions turn the system's port list into texts and back into port names.
 */
#include "platform/scanner_port.h"

#include <QFileInfo>
#include <QPointer>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <utility>

EComPortError::EComPortError(const QString &message) : EUserError(message) { }

TScanerPort::TScanerPort(const QString &portName, int baudRate, QObject *parent)
    : QObject(parent),
      m_port(new QSerialPort(this)),
      m_name(portName)
{
    m_port->setPortName(portName);
    if (!m_port->open(QIODevice::ReadWrite))
        throw EComPortError(QStringLiteral("Не удалось открыть порт ") + portName);
    const bool state = m_port->setBaudRate(baudRate) && m_port->setDataBits(QSerialPort::Data8)
                       && m_port->setParity(QSerialPort::NoParity) && m_port->setStopBits(QSerialPort::OneStop);
    if (!state) {
        m_port->close();
        throw EComPortError(QStringLiteral("Не удалось настроить порт ") + portName);
    }
    if (!m_port->clear(QSerialPort::AllDirections)) {
        m_port->close();
        throw EComPortError(QStringLiteral("Не удалось очистить буферы порта ") + portName);
    }
    // Connected only after the setup has succeeded, so a failure above reaches the caller as an
    // exception and never through OnError.
    connect(m_port, &QSerialPort::readyRead, this, &TScanerPort::OnReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, &TScanerPort::OnError);
}

TScanerPort::~TScanerPort()
{
    if (m_port->isOpen())
        m_port->close();
}

bool TScanerPort::IsOpen() const
{
    return m_port->isOpen();
}

void TScanerPort::SetDataHandler(DataHandler handler)
{
    m_handler = std::move(handler);
}

void TScanerPort::SetLostHandler(LostHandler handler)
{
    m_lost = std::move(handler);
}

// Dropping the handlers first means neither is called for this port again, even when OnError has
// already queued its closing step. Deletion is left to the event loop because the call may come
// from code the object itself is running.
void TScanerPort::Close()
{
    m_handler = nullptr;
    m_lost = nullptr;
    if (m_port->isOpen())
        m_port->close();
    deleteLater();
}

void TScanerPort::OnReadyRead()
{
    // One chunk at a time: bytes that arrive while the handler runs wait in the port.
    if (m_handing)
        return;
    m_handing = true;
    // The handler may delete this object, for example by running an event loop after Close. The
    // guard then turns null, and neither the loop nor the reset of m_handing touches freed
    // members.
    QPointer<TScanerPort> alive(this);
    while (alive && m_port->isOpen()) {
        const QByteArray bytes = m_port->readAll();
        if (bytes.isEmpty())
            break;
        if (m_handler)
            m_handler(bytes);
    }
    if (alive)
        m_handing = false;
}

void TScanerPort::OnError()
{
    const QSerialPort::SerialPortError error = m_port->error();
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || m_failed)
        return;
    // A device gone keeps the port reporting errors as fast as it is asked: it is
    // closed once, after the port's own notification has returned.
    m_failed = true;
    // With this object as the context, the queued call is dropped if the object is destroyed
    // before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_port->isOpen())
                m_port->close();
            // Moved to a local first, so the member is already empty during the call and the
            // function outlives the object if the handler deletes it.
            const LostHandler lost = std::exchange(m_lost, nullptr);
            if (lost)
                lost();
        },
        Qt::QueuedConnection);
}

QString ScannerPortOfText(const QString &text)
{
    // "COM3 USB Serial Port" gives "COM3"; a text without a blank comes back whole, and one that
    // starts with a blank gives an empty name.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

bool ScannerPortExists(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        if (port.portName() == name || port.systemLocation() == name)
            return true;
    }
#ifndef Q_OS_WIN
    // Devices the system lists nowhere (a pseudo-terminal) are known by their path.
    if (name.startsWith(QLatin1Char('/')))
        return QFileInfo(name).exists() && !QFileInfo(name).isDir();
#endif
    return false;
}

QStringList ScannerPortItems()
{
    QStringList items;
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    // In the order of their numbers: COM2 before COM10, ttyUSB2 before ttyUSB10.
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo &a, const QSerialPortInfo &b) {
        const QString x = a.portName(), y = b.portName();
        // Shorter names go first and equal lengths compare as text: COM2 has 4 characters and
        // COM10 has 5, while plain text order would put COM10 first.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    for (const QSerialPortInfo &port : ports) {
#ifdef Q_OS_WIN
        QString item = port.portName();
#else
        QString item = port.systemLocation();
#endif
        const QString about = port.description().isEmpty() ? port.portName() : port.description();
        item += QLatin1Char(' ') + about;
        items << item;
    }
    return items;
}
