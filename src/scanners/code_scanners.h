#pragma once
#include <QObject>

class CodeTable;
class PageContext;
class QByteArray;
class QSystemTrayIcon;
class QTcpServer;
class QTcpSocket;

// The scanners of the main window's code table: the COM-port scanner's data, the phone
// link's listening socket, the scanning window's opener and the imports of codes read
// from PDF and EPS symbols. The main window owns it and connects its tool button and
// menu items to the slots.
class CodeScanners : public QObject
{
    Q_OBJECT
public:
    // tray: the main window's tray icon, where the scanners' balloons show.
    CodeScanners(PageContext &ctx, QSystemTrayIcon *tray, QObject *parent = nullptr);

    PageContext &Context() { return m_ctx; }
    CodeTable &Codes();
    QSystemTrayIcon *Tray() const { return m_tray; }
    // The phone scanner's listening socket ServerSocket1; not listening until the link is opened.
    QTcpServer *PhoneSocket() const { return ServerSocket1; }

    // At creation, as the settings ask: the COM-port scanner and the phone link.
    void OpenComScannerAtStart();
    void OpenPhoneLinkAtStart();
    // The COM-port scanner's data handler: one chunk of bytes as the port delivered it.
    void OnRead(const QByteArray &bytes);
    // The phone socket: a phone connected, a message arrived, a connection failed
    // (error: a QAbstractSocket::SocketError).
    void ServerSocket1ClientConnect();
    void ServerSocket1ClientRead(QTcpSocket *socket);
    void ServerSocket1ClientError(QTcpSocket *socket, int error);
    // The label of the row a scan added (labelAsked).
    void AskLabel();

public slots:
    // "Сканировать этикетки": the scanning window, modally.
    void sbSkanerClick();
    // "Импорт кодов из pdf".
    void pdf1Click();
    // "Преобразовать eps в pdf и csv".
    void epspdf1Click();

signals:
    // A scan asks for the label of the row it added (the scanning window's "print" box).
    void labelAsked();
    // A PDF import has ended with codes in the table.
    void pdfImported();

private:
    PageContext &m_ctx;
    QSystemTrayIcon *m_tray;
    QTcpServer *ServerSocket1 = nullptr;
};
