#pragma once
#include <QImage>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

// A page shown as rich text. It loads nothing of its own: no pictures, style sheets or
// local files the page names; its links open in the system's browser, web ones only.
class PageView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // The page's own address, against which its links are read.
    void SetAddress(const QUrl &address) { m_address = address; }
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QUrl m_address;
};

// A picture fitted into the view with its proportions kept, never enlarged.
class PictureView : public QLabel
{
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    void SetPicture(const QImage &picture);
    QImage Picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Fit();
    QImage m_picture;
};

// A browser page of our own in place of a web engine (too heavy for the build, and it
// can't start without a display): sent to a web address, it fetches it through the
// program's request function on a thread of its own, so the window goes on meanwhile,
// and shows a page as rich text or a photo as a picture. What can't be fetched or
// shown ends in failed(), so the window can hide the page.
class SimpleBrowser : public QWidget
{
    Q_OBJECT
public:
    enum class Content { Page, Picture };
    // Above this a reply is refused.
    static constexpr qint64 kMaxPageBytes = qint64(5) << 20;
    static constexpr qint64 kMaxPictureBytes = qint64(20) << 20;

    explicit SimpleBrowser(Content content, QWidget *parent = nullptr);

    // Fetches the address and shows it; an address other than https fails at once.
    void Navigate(const QUrl &address);
    // Rests at the address without fetching it (a hidden page); what is shown is cleared
    // and a fetch still under way is forgotten.
    void Rest(const QUrl &address);
    QUrl Address() const { return m_address; }
    bool Loading() const { return m_loading; }

    PageView *Page() const { return m_page; }
    PictureView *PictureBox() const { return m_picture; }
    // "Открыть в браузере" above a page.
    QLabel *OpenLink() const { return m_openLink; }

signals:
    void loaded();
    void failed();

private:
    struct Fetched;
    void Arrived(quint64 visit, const Fetched &fetched);
    void Clear();

    Content m_content;
    QUrl m_address;
    bool m_loading = false;
    quint64 m_visit = 0; // each Navigate or Rest: replies of an earlier visit are dropped
    PageView *m_page = nullptr;
    PictureView *m_picture = nullptr;
    QLabel *m_openLink = nullptr;
};
