#pragma once
#include <QImage>
#include <QTextBrowser>
#include <QUrl>

// A browser page of our own: no web engine is at hand, so it keeps the address it
// was sent to and shows it as a link the system's browser opens; a picture handed
// to it is shown as the picture.
class SimpleBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit SimpleBrowser(QWidget *parent = nullptr);

    void Navigate(const QUrl &address);
    QUrl Address() const { return m_address; }
    void ShowPicture(const QImage &picture);

private:
    QUrl m_address;
};
