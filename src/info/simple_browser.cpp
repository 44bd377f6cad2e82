#include "info/simple_browser.h"

#include "core/punycode.h"
#include "services/web_request.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImageReader>
#include <QResizeEvent>
#include <QStringDecoder>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace {

// A decoded picture may take this many megabytes at most: a small file can claim a huge one.
constexpr int kPictureMegabytes = 256;

bool IsWebLink(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

// Only web addresses leave for the system's browser: a page could name a local file
// or a program's own scheme.
void OpenOutside(const QUrl &address)
{
    if (IsWebLink(address))
        QDesktopServices::openUrl(address);
}

// The page's document: whatever the page names stays unloaded. The view's loadResource
// is not enough, as a document loads a local file itself when its view gives nothing.
class ClosedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

} // namespace

PageView::PageView(QWidget *parent) : QTextBrowser(parent)
{
    setDocument(new ClosedDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        if (link.isRelative() && link.path().isEmpty() && !link.hasQuery())
            scrollToAnchor(link.fragment()); // a place on this page
        else
            OpenOutside(m_address.resolved(link));
    });
}

QVariant PageView::loadResource(int, const QUrl &)
{
    return QVariant();
}

PictureView::PictureView(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // The picture follows the view, not the view the picture.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
}

void PictureView::SetPicture(const QImage &picture)
{
    m_picture = picture;
    Fit();
}

void PictureView::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void PictureView::Fit()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    if (m_picture.width() <= room.width() && m_picture.height() <= room.height())
        setPixmap(QPixmap::fromImage(m_picture));
    else
        setPixmap(QPixmap::fromImage(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// What the fetch's thread hands back: the page's text or the picture; neither when it failed.
struct SimpleBrowser::Fetched {
    bool ok = false;
    QString page;
    QImage picture;
};

namespace {

QString PageText(const QByteArray &body)
{
    QStringDecoder decoder(QStringConverter::encodingForHtml(body).value_or(QStringConverter::Utf8));
    return decoder.decode(body);
}

QImage PictureOf(const QByteArray &body)
{
    QBuffer buffer;
    buffer.setData(body);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kPictureMegabytes);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

SimpleBrowser::SimpleBrowser(Content content, QWidget *parent) : QWidget(parent), m_content(content)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content == Content::Page) {
        m_openLink = new QLabel(this);
        m_openLink->setObjectName(QStringLiteral("lbOpenInBrowser"));
        m_openLink->setTextFormat(Qt::RichText);
        m_openLink->setContentsMargins(4, 2, 4, 2);
        m_openLink->hide();
        connect(m_openLink, &QLabel::linkActivated, this, [this] { OpenOutside(m_address); });
        layout->addWidget(m_openLink);
        m_page = new PageView(this);
        m_page->setObjectName(QStringLiteral("PageView"));
        layout->addWidget(m_page, 1);
    } else {
        m_picture = new PictureView(this);
        m_picture->setObjectName(QStringLiteral("PictureView"));
        layout->addWidget(m_picture, 1);
    }
}

void SimpleBrowser::Clear()
{
    if (m_page) {
        m_page->clear();
        m_page->SetAddress(m_address);
        m_openLink->hide();
    }
    if (m_picture)
        m_picture->SetPicture(QImage());
}

void SimpleBrowser::Rest(const QUrl &address)
{
    ++m_visit;
    m_loading = false;
    m_address = address;
    Clear();
}

void SimpleBrowser::Navigate(const QUrl &address)
{
    Rest(address);
    // The request function speaks HTTPS only.
    if (!IsWebLink(address) || address.scheme().toLower() != QLatin1String("https")) {
        emit failed();
        return;
    }
    QUrl ascii = address;
    ascii.setHost(DomainToPunycode(address.host()));
    WebRequest r;
    r.url = QString::fromLatin1(ascii.toEncoded());
    r.typeWithoutBody = false;
    r.keepAlive = 120;
    r.log = WebRequest::Log::Never;
    r.timeoutMs = 30000;
    r.deadlineMs = 120000;
    r.maxReplyBytes = m_content == Content::Page ? kMaxPageBytes : kMaxPictureBytes;

    m_loading = true;
    const quint64 visit = m_visit;
    const Content content = m_content;
    auto fetched = std::make_shared<Fetched>();
    QThread *thread = QThread::create([r, content, fetched] {
        const WebReply reply = SendRequestOnWorker(r);
        if (reply.status != 200)
            return;
        if (content == Content::Page) {
            fetched->page = PageText(reply.body);
            fetched->ok = true;
        } else {
            fetched->picture = PictureOf(reply.body);
            fetched->ok = !fetched->picture.isNull();
        }
    });
    // The thread is nobody's child: a window closed meanwhile drops the reply, the
    // thread ends on its own.
    connect(thread, &QThread::finished, this, [this, visit, fetched] { Arrived(visit, *fetched); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void SimpleBrowser::Arrived(quint64 visit, const Fetched &fetched)
{
    if (visit != m_visit)
        return;
    m_loading = false;
    if (!fetched.ok) {
        emit failed();
        return;
    }
    if (m_page) {
        m_page->document()->setBaseUrl(m_address);
        m_page->setHtml(fetched.page);
        m_openLink->setText(QStringLiteral("<a href=\"") + QString::fromLatin1(m_address.toEncoded()).toHtmlEscaped()
                            + QStringLiteral("\">Открыть в браузере</a>"));
        m_openLink->show();
    } else {
        m_picture->SetPicture(fetched.picture);
    }
    emit loaded();
}
