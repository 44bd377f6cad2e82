// The code-information window's catalogue page and photo: fetched from the catalogue's
// site as the window shows, the page as rich text, the photo as a picture; a page that
// can't be fetched or shown is hidden.
#include "connection/catalogue_codes_fixture.h"
#include "fake/catalogue_fake.h"
#include "fake/json_reply_fake.h"
#include "info/info_km.h"
#include "info/info_test.h"
#include "info/simple_browser.h"

#include <QAction>
#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/QTest>

using namespace CatalogueFake;

namespace {

const QString kPagePath = QStringLiteral("/product/4601234567893");
const QString kPhotoPath = QStringLiteral("/photo/4601234567893.jpg");

// Left half red, right half blue: what was served is told apart from what wasn't.
QImage TwoColourPhoto(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    return image;
}

QByteArray JpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// JPEG keeps colours only roughly.
bool Near(QRgb got, QColor want)
{
    return std::abs(qRed(got) - want.red()) < 40 && std::abs(qGreen(got) - want.green()) < 40
           && std::abs(qBlue(got) - want.blue()) < 40;
}

bool PageShown(QWidget *page)
{
    return InfoKM->pcInfo->isTabVisible(InfoKM->pcInfo->indexOf(page));
}

// Both browsers done with their fetches; the deadline only guards a hang.
bool BrowsersSettled()
{
    return QTest::qWaitFor([] { return !InfoKM->wbKatalog->Loading() && !InfoKM->wbFoto->Loading(); }, 30000);
}

// Records the addresses handed to the system's browser.
class OpenedOutside : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class InfoPagesTest : public CatalogueCodesFixture
{
protected:
    void SetUp() override
    {
        CatalogueCodesFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Codes({QStringLiteral("0104601234567893215Abcdefgh1")}));
    }

    // The catalogue's card of the product names its page and photo on the fake.
    void ServeCard(const QString &photo = QString())
    {
        Card card;
        card.name = QStringLiteral("Крем");
        card.url = fake.BaseUrl() + kPagePath;
        card.img = photo.isNull() ? fake.BaseUrl() + kPhotoPath : photo;
        fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({card}));
    }

    // "Проверить в ГС1 РУС" on the code's row; `inside` runs while the window is shown.
    bool LookUp(const std::function<void()> &inside)
    {
        Grid()->SetRow(0);
        ShowWatch watch(InfoKM, [&] {
            inside();
            if (InfoKM->isVisible())
                InfoKM->SpeedButton2->click();
        });
        m->N1rus1->trigger();
        return watch.seen;
    }
};

// The window shows at once with both pages while the photo is still on its way; then
// the page's text and the photo as served.
TEST_F(InfoPagesTest, PageAndPhotoShowWhatTheCatalogueServes)
{
    const QImage served = TwoColourPhoto(QSize(1200, 900));
    QSemaphore photoLetGo;
    struct LetGo {
        QSemaphore &s;
        ~LetGo() { s.release(100); }
    } letGo{photoLetGo};
    fake.Handle(QStringLiteral("GET"), kPhotoPath, [&, bytes = JpegBytes(served)](const FakeService::Request &) {
        photoLetGo.acquire();
        return ProductPhoto(bytes);
    });
    fake.Answer(QStringLiteral("GET"), kPagePath,
                ProductPage(QStringLiteral("<html><head><title>Крем</title></head><body><h1>Крем «Нежность»</h1>"
                                           "<p>Объём 50 мл</p></body></html>")
                                .toUtf8()));
    ServeCard();

    bool photoWaited = false;
    bool photoShownMeanwhile = false;
    bool bothShown = false;
    QString pageText;
    QString openLink;
    QImage photo;
    QSize fitted;
    QSize room;
    ASSERT_TRUE(LookUp([&] {
        photoWaited = InfoKM->wbFoto->Loading();
        photoShownMeanwhile = PageShown(InfoKM->tsFoto);
        photoLetGo.release();
        ASSERT_TRUE(BrowsersSettled());
        bothShown = PageShown(InfoKM->tsKatalog) && PageShown(InfoKM->tsFoto);
        pageText = InfoKM->wbKatalog->Page()->toPlainText();
        openLink = InfoKM->wbKatalog->OpenLink()->text();
        InfoKM->pcInfo->setCurrentWidget(InfoKM->tsFoto);
        QCoreApplication::processEvents();
        PictureView *view = InfoKM->wbFoto->PictureBox();
        photo = view->Picture();
        fitted = view->pixmap().size();
        room = view->contentsRect().size();
    }));
    EXPECT_TRUE(photoWaited);
    EXPECT_TRUE(photoShownMeanwhile);
    EXPECT_TRUE(bothShown);
    EXPECT_TRUE(pageText.contains(QStringLiteral("Крем «Нежность»"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Объём 50 мл")));
    EXPECT_TRUE(openLink.contains(QStringLiteral("Открыть в браузере")));
    ASSERT_EQ(photo.size(), served.size());
    EXPECT_TRUE(Near(photo.pixel(300, 450), Qt::red));
    EXPECT_TRUE(Near(photo.pixel(900, 450), Qt::blue));
    // Larger than the page: fitted into it, its proportions kept.
    EXPECT_LE(fitted.width(), room.width());
    EXPECT_LE(fitted.height(), room.height());
    EXPECT_TRUE(fitted.width() == room.width() || fitted.height() == room.height());
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), 4.0 / 3.0, 0.02);
}

// Each page whose fetch fails or whose bytes aren't what it shows is hidden; the other stays.
TEST_F(InfoPagesTest, PageThatCannotBeShownIsHidden)
{
    const QByteArray jpeg = JpegBytes(TwoColourPhoto(QSize(40, 30)));
    const FakeService::Reply page = ProductPage("<p>Страница</p>");
    struct Case {
        const char *what;
        QList<FakeService::Reply> pageReplies; // the check's, then the browser's
        FakeService::Reply photoReply;
        QString photoAddress; // null: the fake's
        bool pageShown;
        bool photoShown;
    };
    FakeService::Reply notFound = JsonReplyFake::Json(404, "{}");
    FakeService::Reply tooLarge = ProductPhoto(jpeg + QByteArray(SimpleBrowser::kMaxPictureBytes, 'x'));
    const Case cases[] = {
        {"both 404", {notFound, notFound}, notFound, QString(), false, false},
        {"page answers its check, then 404", {page, notFound}, ProductPhoto(jpeg), QString(), false, true},
        {"photo is no picture",
         {page, page},
         ProductPhoto("<html>not found</html>", QStringLiteral("image/jpeg")),
         QString(),
         true,
         false},
        {"photo cut short", {page, page}, ProductPhoto(jpeg.left(jpeg.size() / 3)), QString(), true, false},
        {"photo too large", {page, page}, tooLarge, QString(), true, false},
        {"photo over plain http",
         {page, page},
         ProductPhoto(jpeg),
         QStringLiteral("http://127.0.0.1:1/a.jpg"),
         true,
         false},
        {"photo a local file", {page, page}, ProductPhoto(jpeg), QStringLiteral("file:///etc/hostname"), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.Clear();
        for (const FakeService::Reply &r : c.pageReplies)
            fake.AnswerOnce(QStringLiteral("GET"), kPagePath, r);
        fake.Answer(QStringLiteral("GET"), kPhotoPath, c.photoReply);
        ServeCard(c.photoAddress);
        bool pageShown = !c.pageShown;
        bool photoShown = !c.photoShown;
        ASSERT_TRUE(LookUp([&] {
            ASSERT_TRUE(BrowsersSettled());
            pageShown = PageShown(InfoKM->tsKatalog);
            photoShown = PageShown(InfoKM->tsFoto);
        }));
        EXPECT_EQ(pageShown, c.pageShown);
        EXPECT_EQ(photoShown, c.photoShown);
        // The check of the page and the browser's fetch, the photo once when it is the fake's.
        EXPECT_EQ(fake.Received(QStringLiteral("GET"), kPagePath).size(), c.pageReplies[0].status == 200 ? 2 : 1);
        EXPECT_EQ(fake.Received(QStringLiteral("GET"), kPhotoPath).size(), c.photoAddress.isNull() ? 1 : 0);
    }
}

// The page loads nothing it names (pictures on the site, local files); its links open in
// the system's browser, web ones only, read against the page's address.
TEST_F(InfoPagesTest, PageLoadsNothingElseAndOpensOnlyWebLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString local = dir.filePath(QStringLiteral("local.png"));
    ASSERT_TRUE(TwoColourPhoto(QSize(8, 8)).save(local));
    const QUrl localUrl = QUrl::fromLocalFile(local);
    const QString html =
        QStringLiteral("<p><img src=\"") + localUrl.toString() + QStringLiteral("\"><img src=\"") + fake.BaseUrl()
        + QStringLiteral("/tracker.png\"><img src=\"/relative.png\"></p>")
        + QStringLiteral("<p><a href=\"/product/other\">другой</a> <a href=\"file:///etc/passwd\">файл</a>"
                         " <a href=\"javascript:alert(1)\">скрипт</a></p>");
    fake.Answer(QStringLiteral("GET"), kPagePath, ProductPage(html.toUtf8()));
    ServeCard(QString());
    fake.Answer(QStringLiteral("GET"), kPhotoPath, ProductPhoto(JpegBytes(TwoColourPhoto(QSize(8, 8)))));

    OpenedOutside opened;
    for (const char *scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "open");
    QVariant localPicture;
    QStringList clicked;
    ASSERT_TRUE(LookUp([&] {
        ASSERT_TRUE(BrowsersSettled());
        QTextBrowser *view = InfoKM->wbKatalog->Page();
        localPicture = view->document()->resource(QTextDocument::ImageResource, localUrl);
        InfoKM->pcInfo->setCurrentWidget(InfoKM->tsKatalog);
        QCoreApplication::processEvents();
        // Each link clicked as the user clicks it.
        for (const QString &word : {QStringLiteral("другой"), QStringLiteral("файл"), QStringLiteral("скрипт")}) {
            QTextCursor at = view->document()->find(word);
            ASSERT_FALSE(at.isNull());
            at.setPosition(at.selectionStart() + 1);
            const QPoint point = view->cursorRect(at).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
            clicked << word;
        }
        // "Открыть в браузере" above the page.
        QLabel *link = InfoKM->wbKatalog->OpenLink();
        const QPoint onLink(link->contentsRect().left()
                                + link->fontMetrics().horizontalAdvance(QStringLiteral("Открыть")),
                            link->height() / 2);
        QTest::mouseClick(link, Qt::LeftButton, {}, onLink);
    }));
    for (const char *scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_EQ(clicked.size(), 3);
    EXPECT_FALSE(localPicture.isValid());
    EXPECT_TRUE(fake.Received(QStringLiteral("GET"), QStringLiteral("/tracker.png")).isEmpty());
    EXPECT_TRUE(fake.Received(QStringLiteral("GET"), QStringLiteral("/relative.png")).isEmpty());
    EXPECT_EQ(opened.urls,
              QList<QUrl>({QUrl(fake.BaseUrl() + QStringLiteral("/product/other")), QUrl(fake.BaseUrl() + kPagePath)}));
}

#include "info_km_pages_test.moc"
