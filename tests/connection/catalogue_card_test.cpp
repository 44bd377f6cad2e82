// Look-ups of catalogue cards: the card report of one GTIN from the order page's "?"
// button and the code table's pop-up item "Проверить в ГС1 РУС", and the fill of the
// code table with the cards' data, against the fake catalogue.
#include "catalogue/core/catalogue_readers.h"
#include "codes/codes_test.h"
#include "connection/catalogue_card.h"
#include "connection/catalogue_codes_fixture.h"
#include "documents/shipment_page.h"
#include "fake/catalogue_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "info/info_km.h"
#include "info/simple_browser.h"
#include "orders/order_station_page.h"
#include "orders/orders_test.h"
#include "platform/clock.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>

using namespace CatalogueFake;

namespace {

// The 14-digit form is the 13-digit one with a 0 in front. Several expectations rely on this pair,
// so the two have to change together.
const QString kGtin = QStringLiteral("04601234567893");
const QString kEan = QStringLiteral("4601234567893");
const QString kHeading = QStringLiteral("           ИНФОРМАЦИЯ О КАРТОЧКЕ ИЗ ГС1 РУС");
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);

// A label and its value as the report lines them up.
QString Row(const QString &label, const QString &value)
{
    // The value starts at column 40: a label of 20 characters is followed by 20 blanks. The report
    // itself must line up the same way, because the tests compare whole lines.
    return label + QString(40 - label.size(), QLatin1Char(' ')) + value;
}

QStringList ReportTexts()
{
    const QString text = InfoKM->reKod->toPlainText();
    // Splitting an empty text gives a list with one empty string, so an empty document is answered
    // separately with an empty list.
    return InfoKM->reKod->document()->isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The colour of the report line that reads `text`.
QColor LineColour(const QString &text)
{
    // The first block with exactly this text decides. The colour is that of its first fragment; a
    // block without fragments has none to ask, so its own character format is used.
    for (QTextBlock b = InfoKM->reKod->document()->begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return b.begin().atEnd() ? b.charFormat().foreground().color()
                                     : b.begin().fragment().charFormat().foreground().color();
    // A missing line is recorded as a failure and the search ends with an invalid colour, so the
    // calling test goes on instead of reading past the last block.
    ADD_FAILURE() << "no line " << text.toStdString();
    return QColor();
}

bool TabShown(QWidget *page)
{
    // Asks the tab widget whether the tab is offered. The page's own isVisible would also be false
    // for an offered tab that is not the current one.
    return InfoKM->pcInfo->isTabVisible(InfoKM->pcInfo->indexOf(page));
}

// Runs `inside` once the code-information window has shown, then closes it.
class InfoWindowWatch : public QObject
{
public:
    explicit InfoWindowWatch(std::function<void()> inside) : m_inside(std::move(inside))
    {
        InfoKM->installEventFilter(this);
    }
    ~InfoWindowWatch() override { InfoKM->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shows are counted even when no action was given, so the watch also serves to prove that
        // the window did not open.
        if (watched == InfoKM && event->type() == QEvent::Show) {
            ++shown;
            // The Show event arrives while the window is still opening, so the action is put off
            // until the event loop runs. With the watch as context, a pending call is dropped if
            // the watch is destroyed first.
            QTimer::singleShot(0, this, [this] {
                if (m_inside)
                    m_inside();
                // The click closes the window, which lets the blocked call that opened it return.
                // Whatever a test needs from the open window has to be read in the action before
                // this.
                InfoKM->SpeedButton2->click();
            });
        }
        // The event is passed on, so the window still handles its own Show.
        return false;
    }
    int shown = 0;

private:
    std::function<void()> m_inside;
};

QString GtinOf(const FakeService::Request &r)
{
    return QUrlQuery(r.query).queryItemValue(QStringLiteral("gtin"), QUrl::FullyDecoded);
}

} // namespace

TEST(CatalogueCardText, RetryAfterIsTheValueOfItsOwnHeaderLine)
{
    // The function gets the header block as one text, status line first and lines ended by CRLF;
    // each case adds its lines after these.
    const QString status = QStringLiteral("HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\n");
    struct Case {
        const char *lines;
        // An empty optional means that there is no such header, while 0 means a header without a
        // usable number. Callers tell the two apart: without the header no warning is shown, and
        // the table fill takes 0 as a wait of 120 seconds.
        std::optional<int> seconds;
    };
    // The name matches in any letter case and blanks around the number are dropped. A word, a date
    // or an empty value gives 0, while -5 is handed on as it stands.
    for (const Case &c : {Case{"retry-after: 60\r\n", 60}, Case{"Retry-After: 7\r\nX-Request-Id: 42\r\n", 7},
                          Case{"RETRY-AFTER:   15  \r\n", 15}, Case{"Retry-After: soon\r\n", 0},
                          Case{"Retry-After: Wed, 21 Oct 2026 07:28:00 GMT\r\n", 0}, Case{"Retry-After:\r\n", 0},
                          Case{"Retry-After: -5\r\n", -5},
                          // The words elsewhere in a line are not the header.
                          Case{"Access-Control-Expose-Headers: Retry-After\r\n", std::nullopt},
                          Case{"X-Note: retry-after: 5\r\n", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(RetryAfterSeconds(status + QString::fromLatin1(c.lines)), c.seconds) << c.lines;
}

TEST(CatalogueCardText, CodesNotListedGiveTheLastEntry)
{
    // A listed code gets its own label. An unlisted one gets the fallback with the raw code in
    // brackets, so an empty code leaves the brackets empty.
    EXPECT_EQ(PackageLevelLabel(QStringLiteral("inner-pack")),
              QStringLiteral("Групповая потребительская (inner-pack)"));
    EXPECT_EQ(PackageLevelLabel(QStringLiteral("crate")), QStringLiteral("Не известен (crate)"));
    EXPECT_EQ(PackageLevelLabel(QString()), QStringLiteral("Не известен ()"));
    EXPECT_EQ(IdentifierTypeText(QStringLiteral("ltin")), QStringLiteral("Локальный штрих-код LTIN (весовой)"));
    // The comparison is case-sensitive: the card report further down gets its GTIN label from the
    // lower-case "gtin".
    EXPECT_EQ(IdentifierTypeText(QStringLiteral("GTIN")), QStringLiteral("Не известный код"));
}

// ---------------------------------------------------------------------------------------------
// The order page's "?" button beside the GTIN field.

class CatalogueCardSearch : public OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // asked about here before the order page is opened.
        if (HasFatalFailure())
            return;
        OpenOrderPage();
        dialogs->Clear();
    }

    // Types the text into the GTIN field and clicks "?"; the window's shows are counted.
    int Search(const QString &text, const std::function<void()> &inside = {})
    {
        // Emptied first, because the keys would otherwise add to the text of an earlier search.
        // The new text is typed key by key, so the field's own limit on length applies as it would
        // for a user.
        f->tsSUZ->cbGtin->setEditText(QString());
        QTest::keyClicks(f->tsSUZ->cbGtin->lineEdit(), text);
        // The watch must exist before the click, since the click does not return until the window
        // it opens has been closed again.
        InfoWindowWatch watch(inside);
        QTest::mouseClick(f->tsSUZ->sbSearchGtin, Qt::LeftButton);
        return watch.shown;
    }
    QList<FakeService::Request> Looked() const { return Received(QStringLiteral("GET"), ProductPath()); }
};

TEST_F(CatalogueCardSearch, OnlyThirteenOrFourteenCharactersAreLookedUp)
{
    fake.Answer(QStringLiteral("GET"), ProductPath(), NoCard());
    // Blanks don't count; the field takes at most 14 characters.
    for (const QString &typed : {QString(), QStringLiteral("460123456789"), QStringLiteral("  4601234567 ")}) {
        dialogs->Clear();
        // The focus is moved elsewhere first, so that finding it in the GTIN field afterwards
        // shows that the refusal put it there.
        f->tsSUZ->edQuantity->setFocus();
        EXPECT_EQ(Search(typed), 0);
        EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Введите ГТИН или EAN-13 для просмотра реквизитов")})
            << typed.toStdString();
        // An editable combo box may hand its focus to the line edit inside it, so either of the
        // two counts.
        EXPECT_TRUE(f->focusWidget() == f->tsSUZ->cbGtin || f->focusWidget() == f->tsSUZ->cbGtin->lineEdit())
            << typed.toStdString();
    }
    EXPECT_TRUE(Looked().isEmpty());

    dialogs->Clear();
    // 13 and 14 characters are both accepted and go out unchanged. The catalogue knows neither,
    // but that is told in the report window and not in a dialog.
    Search(kEan);
    Search(QStringLiteral("14601234567890"));
    ASSERT_EQ(Looked().size(), 2);
    EXPECT_EQ(GtinOf(Looked()[0]), kEan);
    EXPECT_EQ(GtinOf(Looked()[1]), QStringLiteral("14601234567890"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// The 14 digits go to the catalogue; the report and the EAN-13 take the 13 after the 0.
TEST_F(CatalogueCardSearch, FourteenDigitsBeginningWithZeroAreShownAsTheEan13)
{
    Card card;
    card.name = QStringLiteral("Крем");
    fake.AnswerOnce(QStringLiteral("GET"), ProductPath(), CardsReply({card}));
    QString ean;
    // The field is read while the window is open; the count of 1 proves that the action ran at all
    // and that the comparison below is not made on an unset string.
    EXPECT_EQ(Search(kGtin, [&] { ean = InfoKM->edEanT->text(); }), 1);
    EXPECT_EQ(ean, kEan);
    ASSERT_EQ(Looked().size(), 1);
    // The raw query is compared, so the 0 in front must still be there and no other parameter may
    // be added.
    EXPECT_EQ(Looked()[0].query, QStringLiteral("gtin=") + kGtin);
    EXPECT_EQ(Looked()[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    EXPECT_EQ(Looked()[0].headers.value(QStringLiteral("keep-alive")), QStringLiteral("300"));

    // A GTIN the catalogue doesn't know: the window shows the report that says so.
    fake.Answer(QStringLiteral("GET"), ProductPath(), NoCard());
    const QString unknown = QStringLiteral("ГЛОБАЛЬНЫЙ КОД ТОВАРА НЕ ЗАРЕГИСТРИРОВАН В ГС1!");
    QStringList report;
    QColor headingColour;
    QColor unknownColour;
    EXPECT_EQ(Search(kGtin,
                     [&] {
                         report = ReportTexts();
                         headingColour = LineColour(kHeading);
                         unknownColour = LineColour(unknown);
                     }),
              1);
    EXPECT_EQ(InfoKM->edEanT->text(), kEan);
    // This line is spelled out and not built with Row, because its value begins before column 40.
    EXPECT_EQ(report, QStringList({QStringLiteral(" "), kHeading, QStringLiteral(" "),
                                   QStringLiteral("Глобальный код (штрих-код):         ") + kEan, QStringLiteral(" "),
                                   unknown, QStringLiteral(" ")}));
    EXPECT_EQ(headingColour, QColor(Qt::black));
    EXPECT_EQ(unknownColour, kRed);
    // Only a leading 0 goes.
    Search(QStringLiteral("14601234567890"), [&] { report = ReportTexts(); });
    EXPECT_EQ(InfoKM->edEanT->text(), QStringLiteral("14601234567890"));
    // The list's value function gives an empty string when the line is missing, so a short report
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(report.value(3), QStringLiteral("Глобальный код (штрих-код):         14601234567890"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(CatalogueCardSearch, CardReportWithPackagesAttributesAndSet)
{
    // The card's page and its photo are served by the fake as well, so the window's browsers stay
    // within the test.
    const QString page = fake.BaseUrl() + QStringLiteral("/product/4601234567893");
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/product/4601234567893"),
                JsonReplyFake::Json(200, QByteArray()));
    Card card;
    card.name = QStringLiteral("Набор кремов \"Нежность\"");
    card.brand = QStringLiteral("Ромашка");
    card.goodId = QStringLiteral("987654");
    card.isSet = true;
    card.createDate = QStringLiteral("2024-01-15T10:00:00+03:00");
    card.updateDate = QStringLiteral("2024-02-01");
    card.url = page;
    card.img = fake.BaseUrl() + QStringLiteral("/img/4601234567893.jpg");
    // A real JPEG is encoded here, so that the photo page has an image it can decode.
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG");
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/img/4601234567893.jpg"), ProductPhoto(jpeg));
    // The two identifiers differ in type, level and count, so a mix-up between entries would show:
    // the first must read as a consumer pack of 1, the second as a box of 12.
    card.identifiers = {Identifier{QStringLiteral("gtin"), kGtin, QStringLiteral("trade-unit"), 1},
                        Identifier{QStringLiteral("ntin"), QStringLiteral("2900001234567"), QStringLiteral("box"), 12}};
    // 120 characters make lines of 47, 47 and 26. Each part has its own letter, so a character
    // lost, doubled or moved at a line break changes the comparison.
    const QString composition = QString(47, QChar(u'а')) + QString(47, QChar(u'б')) + QString(26, QChar(u'в'));
    // The unit is given with blanks around it, and the report must still read "50 мл" with a
    // single blank between value and unit.
    card.attrs = {Attr{QStringLiteral("Страна производства"), QStringLiteral("РОССИЯ"), QString()},
                  Attr{QStringLiteral("Объем"), QStringLiteral("50"), QStringLiteral(" мл ")},
                  Attr{QStringLiteral("Состав"), composition, QString()}};
    card.setGtins = {SetMember{QStringLiteral("04601234567886"), 2}, SetMember{QStringLiteral("04601234567879"), 1}};
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({card}));

    QStringList lines;
    bool catalogueShown = false;
    bool photoShown = false;
    QUrl catalogueAt;
    QUrl photoAt;
    const int shown = Search(kGtin, [&] {
        // The pages' browsers fetch them beside the window.
        EXPECT_TRUE(QTest::qWaitFor([] { return !InfoKM->wbKatalog->Loading() && !InfoKM->wbFoto->Loading(); }, 30000));
        // Copied out here, because the watch closes the window as soon as this action ends.
        lines = ReportTexts();
        catalogueShown = TabShown(InfoKM->tsKatalog);
        photoShown = TabShown(InfoKM->tsFoto);
        catalogueAt = InfoKM->wbKatalog->Address();
        photoAt = InfoKM->wbFoto->Address();
    });
    ASSERT_EQ(shown, 1);
    // Continuation lines of a long value have no label, so they begin with 40 blanks and stay
    // under the value's first line.
    const QString indent(40, QLatin1Char(' '));
    // The whole report is compared at once, which fixes the order of its parts as well as their
    // texts: general data, packages, attributes, members of the set and the closing line of 77
    // equals signs. Both members keep their order from the card.
    EXPECT_EQ(lines, QStringList({
                         QStringLiteral(" "),
                         kHeading,
                         QStringLiteral(" "),
                         Row(QStringLiteral("Наименование товара:"), card.name),
                         Row(QStringLiteral("Товарный знак:"), QStringLiteral("Ромашка")),
                         Row(QStringLiteral("ID товара в каталоге:"), QStringLiteral("987654")),
                         Row(QStringLiteral("Статус в каталоге:"), QStringLiteral("Опубликована")),
                         Row(QStringLiteral("Назначение карточки:"), QStringLiteral("НАБОР")),
                         Row(QStringLiteral("Дата создания карточки:"), QStringLiteral("2024-01-15T10:00:00+03:00")),
                         Row(QStringLiteral("Дата последнего изменения:"), QStringLiteral("2024-02-01")),
                         QStringLiteral("-----------------------  Информация об упаковках ---------------------------"),
                         QString(),
                         Row(QStringLiteral("Глобальный штрих-код GTIN:"), kGtin),
                         Row(QStringLiteral("Уровень упаковки:"), QStringLiteral("Потребительская (trade-unit) 1 шт.")),
                         Row(QStringLiteral("Локальный штрих-код NTIN:"), QStringLiteral("2900001234567")),
                         Row(QStringLiteral("Уровень упаковки:"), QStringLiteral("Транспортная (box) 12 шт.")),
                         QStringLiteral("--------------------------- Реквизиты товара -------------------------------"),
                         QString(),
                         Row(QStringLiteral("Страна производства:"), QStringLiteral("РОССИЯ")),
                         Row(QStringLiteral("Объем:"), QStringLiteral("50 мл")),
                         Row(QStringLiteral("Состав:"), composition.left(47)),
                         indent + composition.mid(47, 47),
                         indent + composition.mid(94),
                         QStringLiteral("-----------------------------  Состав набора -------------------------------"),
                         QString(),
                         Row(QStringLiteral("ГТИН:    04601234567886    Количество:"), QStringLiteral("2")),
                         Row(QStringLiteral("ГТИН:    04601234567879    Количество:"), QStringLiteral("1")),
                         QString(),
                         QString(77, QLatin1Char('=')),
                         QString(),
                     }));
    EXPECT_TRUE(catalogueShown);
    EXPECT_EQ(catalogueAt, QUrl(page));
    EXPECT_TRUE(photoShown);
    EXPECT_EQ(photoAt, QUrl(card.img));
    // The page is asked for as it is, without the token and outside the exchange log: by
    // the check that it answers, then by the page's browser.
    const auto pageRequests = Received(QStringLiteral("GET"), QStringLiteral("/product/4601234567893"));
    ASSERT_EQ(pageRequests.size(), 2);
    // The page's address may lie outside the catalogue, so the token must not travel with it. The
    // shorter keep-alive also sets these requests apart from the catalogue look-up, which sends
    // 300.
    for (const FakeService::Request &r : pageRequests) {
        EXPECT_FALSE(r.headers.contains(QStringLiteral("authorization")));
        EXPECT_EQ(r.headers.value(QStringLiteral("keep-alive")), QStringLiteral("120"));
    }
    // The photo is fetched a single time, unlike the page, which is asked for twice.
    EXPECT_EQ(Received(QStringLiteral("GET"), QStringLiteral("/img/4601234567893.jpg")).size(), 1);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// Without package entries there is no package heading and no attribute heading; a page
// that doesn't answer 200 and a missing photo leave their pages hidden.
TEST_F(CatalogueCardSearch, CardWithoutPackagesAndWithoutItsPages)
{
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/product/gone"), JsonReplyFake::Json(404, "{}"));
    Card card;
    card.name = QStringLiteral("Мыло");
    card.status = QStringLiteral("draft");
    card.isKit = true;
    card.url = fake.BaseUrl() + QStringLiteral("/product/gone");
    card.attrs = {Attr{QStringLiteral("Цвет"), QStringLiteral("белый"), QString()}};
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({card}));
    // Both tabs are switched on beforehand, so finding them hidden shows that the look-up hid them
    // and not that they started out that way.
    InfoKM->pcInfo->setTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsKatalog), true);
    InfoKM->pcInfo->setTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsFoto), true);

    QStringList lines;
    // Both flags start as true, the opposite of what is expected, so they can turn false through
    // the action alone.
    bool catalogueShown = true;
    bool photoShown = true;
    ASSERT_EQ(Search(kEan,
                     [&] {
                         lines = ReportTexts();
                         catalogueShown = TabShown(InfoKM->tsKatalog);
                         photoShown = TabShown(InfoKM->tsFoto);
                     }),
              1);
    // The first three lines, the heading between two blanks, are skipped. An empty brand still has
    // its line, with nothing after the padding, and the attribute follows the general data
    // directly.
    EXPECT_EQ(lines.mid(3), QStringList({
                                Row(QStringLiteral("Наименование товара:"), QStringLiteral("Мыло")),
                                Row(QStringLiteral("Товарный знак:"), QString()),
                                Row(QStringLiteral("ID товара в каталоге:"), card.goodId),
                                Row(QStringLiteral("Статус в каталоге:"), QStringLiteral("Черновик")),
                                Row(QStringLiteral("Назначение карточки:"), QStringLiteral("КОМПЛЕКТ")),
                                Row(QStringLiteral("Цвет:"), QStringLiteral("белый")),
                                QString(),
                                QString(77, QLatin1Char('=')),
                                QString(),
                            }));
    EXPECT_FALSE(catalogueShown);
    EXPECT_FALSE(photoShown);
}

// Every card of the reply gets its lines; a card's kind: set before kit before technical.
TEST_F(CatalogueCardSearch, EveryCardWithItsKindAndStatus)
{
    struct Kind {
        bool set, kit, tech;
        const char *status;
        const char16_t *purpose;
        const char16_t *statusText;
    };
    // The first row sets all three flags and must read as a set; the second drops that flag and
    // must read as a kit. The last status is not a listed one and gives the fallback text.
    const Kind kinds[] = {
        {true, true, true, "moderation", u"НАБОР", u"На модерации"},
        {false, true, true, "errors", u"КОМПЛЕКТ", u"Требует изменений"},
        {false, false, true, "notsigned", u"Техническая карточка", u"Ожидает подписания"},
        {false, false, false, "archived", u"Единица товара", u"В архиве"},
        {false, false, false, "blocked", u"Единица товара", u"Не известно"},
    };
    QList<Card> cards;
    QStringList purposes;
    QStringList statuses;
    for (const Kind &k : kinds) {
        Card c;
        c.isSet = k.set;
        c.isKit = k.kit;
        c.isTechGtin = k.tech;
        c.status = QString::fromLatin1(k.status);
        cards << c;
        purposes << Row(QStringLiteral("Назначение карточки:"), QString::fromUtf16(k.purpose));
        statuses << Row(QStringLiteral("Статус в каталоге:"), QString::fromUtf16(k.statusText));
    }
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply(cards));
    QStringList lines;
    ASSERT_EQ(Search(kEan, [&] { lines = ReportTexts(); }), 1);
    // Filtering keeps the order of the report, so these comparisons also check that the cards
    // appear in the order of the reply.
    EXPECT_EQ(lines.filter(QStringLiteral("Назначение карточки:")), purposes);
    EXPECT_EQ(lines.filter(QStringLiteral("Статус в каталоге:")), statuses);
    // Each card's part ends with this line, so five cards must give five of them.
    EXPECT_EQ(lines.count(QString(77, QLatin1Char('='))), 5);
}

TEST_F(CatalogueCardSearch, RefusalsAndUnreadableReplies)
{
    struct Case {
        FakeService::Reply reply;
        const char16_t *message;
    };
    // The message starts with a text chosen by the status code, and the messages of the reply
    // follow on lines of their own. Errors outside the result, as in the 418 case, are left out,
    // and a body that is not JSON does not get in the way of the text for 403.
    const Case cases[] = {
        {CatalogueFake::Refusal(404, {QStringLiteral("Товар не найден"), QStringLiteral("Проверьте GTIN")}),
         u"Ошибка получения данных из GS1 РУС (404). Запрашиваемая информация не найдена\r\nТовар не найден\r\n"
         u"Проверьте GTIN\r\n"},
        {CatalogueFake::Refusal(500, {}), u"Ошибка получения данных из GS1 РУС (500). Внутренняя ошибка сервера"},
        {JsonReplyFake::Json(418, R"({"errors":[{"message":"not in result"}]})"),
         u"Ошибка получения данных из GS1 РУС (418). Неизвестный ответ"},
        {JsonReplyFake::Json(403, "<html>forbidden</html>"),
         u"Ошибка получения данных из GS1 РУС (403). Нет доступа к запрашиваемой информации"},
    };
    for (const Case &c : cases) {
        dialogs->Clear();
        fake.Answer(QStringLiteral("GET"), ProductPath(), c.reply);
        // A refusal is told in a dialog and the report window stays closed. A reply of 200 that
        // cannot be used, as in the loop below, does the opposite.
        EXPECT_EQ(Search(kEan), 0);
        EXPECT_EQ(dialogs->Texts(), QStringList{QString::fromUtf16(c.message)});
    }

    // A 200 whose result holds no card.
    for (const QByteArray &body :
         {QByteArray(R"({"result":[]})"), QByteArray(R"({"result":{}})"), QByteArray("[]"), QByteArray("not json")}) {
        dialogs->Clear();
        // The four bodies are an empty list of cards, an object where the list belongs, a list at
        // the top level and a text that is not JSON. They must all end in the same red line.
        fake.Answer(QStringLiteral("GET"), ProductPath(), JsonReplyFake::Json(200, body));
        QStringList report;
        QColor colour;
        EXPECT_EQ(Search(kEan,
                         [&] {
                             report = ReportTexts();
                             colour = LineColour(QStringLiteral("Ошибка в структуре принятых данных"));
                         }),
                  1)
            << body.constData();
        EXPECT_EQ(report, QStringList({QStringLiteral(" "), kHeading, QStringLiteral(" "),
                                       QStringLiteral("Ошибка в структуре принятых данных")}));
        EXPECT_EQ(colour, kRed);
        EXPECT_TRUE(dialogs->Texts().isEmpty());
    }
}

TEST_F(CatalogueCardSearch, UnreachableCatalogue)
{
    // The setting is changed while the program runs and must apply to the next look-up, so the
    // host is not fixed at start-up. The fixture's fake is simply bypassed.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("Catalogue"), QStringLiteral("127.0.0.1:1"));
    // An old error stands in the label, so the empty label at the end shows that the look-up
    // cleared it although it failed.
    f->lbErr->setText(QStringLiteral("старая ошибка"));
    EXPECT_EQ(Search(kEan), 0);
    EXPECT_EQ(dialogs->Texts(),
              QStringList{QStringLiteral("Национальный каталог не доступен или отсутствует интернет")});
    EXPECT_TRUE(f->lbErr->text().isEmpty());
}

// The rate limit: the wait from Retry-After in a warning; the report then holds no card.
TEST_F(CatalogueCardSearch, RateLimitWaitMessage)
{
    const QString warning =
        QStringLiteral("Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n"
                       "Следующий запрос будет возможен через 7 сек.");
    const QStringList cleared = {QStringLiteral(" "), kHeading, QStringLiteral(" "),
                                 QStringLiteral("Ошибка в структуре принятых данных")};
    // The second header is there to show that the number is taken from its own line and not from
    // whatever else the reply carries.
    fake.Answer(QStringLiteral("GET"), ProductPath(),
                RateLimited({{QStringLiteral("Retry-After"), QStringLiteral("7")},
                             {QStringLiteral("X-Request-Id"), QStringLiteral("abc")}}));
    dialogs->QueueAnswer(mrCancel); // the answer changes nothing
    QStringList report;
    EXPECT_EQ(Search(kEan, [&] { report = ReportTexts(); }), 1);
    ASSERT_EQ(dialogs->Log().size(), 1);
    // The warning is a question with a choice of answers, yet a cancel neither stops the report
    // nor causes a second request.
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("ask"));
    EXPECT_EQ(dialogs->Log()[0].text, warning);
    EXPECT_EQ(report, cleared);
    EXPECT_EQ(Looked().size(), 1);

    // Continuing a report, the warning line stays above the card's heading.
    dialogs->Clear();
    // With mode 0 the call does not open the window, so the report is read directly afterwards.
    // The warning line, two empty lines and then the usual report are expected, with nothing of
    // the search before it above them.
    f->InfoOneTovarGS1(kEan, 0);
    EXPECT_EQ(dialogs->Texts(), QStringList{warning});
    const QString attention = QStringLiteral("ВНИМАНИЕ! ОГРАНИЧЕНИЕ GS1 РУС!!! СЛЕДУЮЩИЙ ЗАПРОС ВОЗМОЖЕН ЧЕРЕЗ 7 сек.");
    EXPECT_EQ(ReportTexts(), QStringList({attention, QString(), QString()}) + cleared);
    EXPECT_EQ(LineColour(attention), kRed);

    // Without the header no warning.
    dialogs->Clear();
    // Without headers there is no waiting time to announce, so the limit shows up solely as a
    // report without a card.
    fake.Answer(QStringLiteral("GET"), ProductPath(), RateLimited({}));
    EXPECT_EQ(Search(kEan, [&] { report = ReportTexts(); }), 1);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(report, cleared);
}

// Mode 0 continues the report of the caller (who shows the window); any other clears it.
TEST_F(CatalogueCardSearch, ModeZeroContinuesTheReportModeOneClearsIt)
{
    // The caller's own report stands first.
    InfoKM->reKod->setPlainText(QStringLiteral("Код маркировки: 010460123456789021abc"));
    const QStringList before = ReportTexts();
    ASSERT_EQ(before.size(), 1);

    Card card;
    card.name = QStringLiteral("Крем");
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({card}));
    // This watch stays alive until the end of the test. When Search opens the window below, its
    // newer filter is called first, so its action reads the report before the click from this one
    // can follow.
    InfoWindowWatch watch({});
    f->InfoOneTovarGS1(kGtin, 0);
    EXPECT_EQ(watch.shown, 0);
    const QStringList continued = ReportTexts();
    // Guards the slices below: a report cut short would otherwise fail with a comparison that says
    // little about the cause.
    ASSERT_GT(continued.size(), 12);
    EXPECT_EQ(continued.mid(0, 1), before);
    // Two empty lines separate the caller's text from the heading. With that text they make three
    // lines, which is why the last check compares from index 3 on.
    EXPECT_EQ(continued.mid(1, 6),
              QStringList({QString(), QString(), QStringLiteral(" "), kHeading, QStringLiteral(" "),
                           Row(QStringLiteral("Наименование товара:"), QStringLiteral("Крем"))}));

    QStringList cleared;
    ASSERT_EQ(Search(kGtin, [&] { cleared = ReportTexts(); }), 1);
    EXPECT_EQ(cleared, continued.mid(3));
}

// ---------------------------------------------------------------------------------------------
// The code table: its pop-up item "Проверить в ГС1 РУС" and the fill from the catalogue.

class CatalogueCardTable : public CatalogueCodesFixture
{
protected:
    void SetUp() override
    {
        CatalogueCodesFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The product group is a global, so the value found here is kept in m_group and TearDown
        // puts it back before the base class cleans up.
        m_group = ProductGroup;
        ProductGroup = QStringLiteral("bio");
    }
    void TearDown() override
    {
        ProductGroup = m_group;
        CatalogueCodesFixture::TearDown();
    }

    // Picks the pop-up item on a row; the window's shows are counted.
    int CheckInCatalogue(int row, const std::function<void()> &inside = {})
    {
        // The pop-up item works on the current row, so the row is selected first. Triggering the
        // action directly stands for the user's choice and needs no open menu.
        Grid()->SetRow(row);
        InfoWindowWatch watch(inside);
        m->N1rus1->trigger();
        return watch.shown;
    }
    QStringList LookedUp(const QString &path = ProductPath()) const
    {
        // The GTINs are listed in the order the requests came in, repeats included, so a
        // comparison checks order and number of requests together.
        QStringList gtins;
        for (const FakeService::Request &r : fake.Received(QStringLiteral("GET"), path))
            gtins << GtinOf(r);
        return gtins;
    }

    QString m_group;
};

TEST_F(CatalogueCardTable, PopupItemLooksUpTheGtinOfTheRowsCode)
{
    ASSERT_NO_FATAL_FAILURE(Codes({QStringLiteral("x")}));
    // The item is also looked up by its object name inside the menu, so a renamed item or one
    // attached elsewhere fails here.
    ASSERT_NE(Control<QAction>(m->pmCZ, "N1rus1"), nullptr);
    EXPECT_EQ(m->N1rus1->text(), QStringLiteral("Проверить в ГС1 РУС"));
    EXPECT_TRUE(m->pmCZ->actions().contains(m->N1rus1));

    const QString sscc = QStringLiteral("046012345678901234");
    struct Case {
        QString code;
        // Null is told apart from empty text: it marks a row for which no request may be sent.
        QString looked; // null: refused as an SSCC
    };
    // Blanks at the ends are dropped first. Up to 16 characters go out whole and 29 give their
    // first 13; codes of other lengths here give the 13 after the third character. So
    // 04601234567893123, with 17 characters, loses "046" and becomes 0123456789312. An SSCC, with
    // 18 characters or 20 beginning with 00, is refused.
    const Case cases[] = {
        {QStringLiteral("010") + kEan + QStringLiteral("21abc"), kEan}, // 21 characters: the GTIN after its 0
        {QStringLiteral("010") + kEan + QStringLiteral("215Abcdef") + QChar(0x1D) + QStringLiteral("93dGVz"), kEan},
        {QStringLiteral("00") + sscc, QString()},
        {sscc, QString()},
        {QStringLiteral("12") + sscc, QStringLiteral("4601234567890")}, // 20 characters, no "00"
        {kEan + QStringLiteral("ABCDEFGHIJKLMNOP"), kEan},              // 29 characters: the first 13
        {QStringLiteral("  ") + kEan + QStringLiteral(" "), kEan},
        {kGtin, kGtin},
        {kGtin + QStringLiteral("12"), kGtin + QStringLiteral("12")},     // 16 characters stay whole
        {kGtin + QStringLiteral("123"), QStringLiteral("0123456789312")}, // 17 do not
    };
    fake.Answer(QStringLiteral("GET"), ProductPath(), NoCard());
    for (const Case &c : cases) {
        // Cleared for each case so that the list of GTINs holds this case's request alone; the
        // answer is then set again.
        fake.Clear();
        fake.Answer(QStringLiteral("GET"), ProductPath(), NoCard());
        dialogs->Clear();
        // A marker title: a refused code must leave it standing, while a look-up replaces it.
        InfoKM->setWindowTitle(QStringLiteral("до"));
        // The first row holds a different GTIN, so an item that read the first row instead of the
        // selected one would ask for the wrong number.
        FillCodes({QStringLiteral("0104600000000015215first"), c.code});
        // A GTIN looked up shows its report, here that the catalogue does not know it.
        EXPECT_EQ(CheckInCatalogue(1), c.looked.isNull() ? 0 : 1) << c.code.toStdString();
        if (c.looked.isNull()) {
            EXPECT_EQ(dialogs->Texts(),
                      QStringList{QStringLiteral("В ГС1 РУС отсутствует информация об SSCC-упаковках\r\n"
                                                 "Проверка возможна только по GTIN или штрих-коду!")})
                << c.code.toStdString();
            EXPECT_TRUE(LookedUp().isEmpty());
            EXPECT_EQ(InfoKM->windowTitle(), QStringLiteral("до"));
        } else {
            EXPECT_TRUE(dialogs->Texts().isEmpty()) << c.code.toStdString();
            EXPECT_EQ(LookedUp(), QStringList{c.looked}) << c.code.toStdString();
            EXPECT_EQ(InfoKM->windowTitle(), QStringLiteral("Информация о товаре в ГС1 РУС"));
        }
    }
}

TEST_F(CatalogueCardTable, PopupItemShowsTheCardReport)
{
    ASSERT_NO_FATAL_FAILURE(Codes({QStringLiteral("010") + kEan + QStringLiteral("215Abcdef")}));
    // What an earlier report left is cleared.
    InfoKM->reKod->setPlainText(QStringLiteral("старый отчет"));
    Card card;
    card.name = QStringLiteral("Крем");
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({card}));
    QStringList lines;
    QString title;
    ASSERT_EQ(CheckInCatalogue(0,
                               [&] {
                                   // Read inside the action, while the window still shows this
                                   // report.
                                   lines = ReportTexts();
                                   title = InfoKM->windowTitle();
                               }),
              1);
    EXPECT_EQ(title, QStringLiteral("Информация о товаре в ГС1 РУС"));
    EXPECT_EQ(lines.mid(0, 4), QStringList({QStringLiteral(" "), kHeading, QStringLiteral(" "),
                                            Row(QStringLiteral("Наименование товара:"), QStringLiteral("Крем"))}));
    EXPECT_EQ(InfoKM->edEanT->text(), kEan);
}

// The fill: one request per GTIN (the participant's own card, else the public one), rows
// of the same GTIN copied, SSCC and short codes passed over.
TEST_F(CatalogueCardTable, FillsTheTableWithCardData)
{
    const QString other = QStringLiteral("4607654321098");
    // The codes are given out of order and are expected in ascending order below, which puts the
    // two rows with the same GTIN next to each other. The second of them can then be filled
    // without a request of its own.
    ASSERT_NO_FATAL_FAILURE(Codes({QStringLiteral("4601234"), QStringLiteral("0104607654321098215CCCCC"),
                                   QStringLiteral("0104601234567893215BBBBB"), QStringLiteral("046012345678901234"),
                                   QStringLiteral("0104601234567893215AAAAA")}));
    ASSERT_FALSE(m->btnCheckGS->isHidden());
    Card own;
    own.name = QStringLiteral("Крем");
    // The detailed status belongs to the participant's own card. The other card has none, so its
    // row must leave column 4 empty.
    own.detailedStatus = {QStringLiteral("published")};
    own.attrs = {Attr{QStringLiteral("Страна"), QStringLiteral("РОССИЯ"), QString()},
                 Attr{QStringLiteral("Объём"), QStringLiteral("50"), QString()}};
    Card foreign;
    foreign.name = QStringLiteral("Мыло");
    foreign.attrs = {Attr{QStringLiteral("Страна"), QStringLiteral("КИТАЙ"), QString()}};
    const FakeService::Reply ownReply = CardsReply({own});
    // The participant's own catalogue answers for one GTIN and refuses the other with 403, which
    // must send the fill on to the public path for that one.
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/v3/feed-product"), [=](const FakeService::Request &r) {
        return GtinOf(r) == kEan ? ownReply : JsonReplyFake::Json(403, R"({"error":"not yours"})");
    });
    fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({foreign}));

    // Ticked beforehand, so that finding it cleared and hidden at the end is the work of the fill.
    m->tsShipment->cbNameWB->setChecked(true);
    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

    // Three rows carry a GTIN, but two of them share one, so two requests go out. The public path
    // is then asked just for the GTIN that was refused.
    EXPECT_EQ(LookedUp(QStringLiteral("/v3/feed-product")), QStringList({kEan, other}));
    EXPECT_EQ(LookedUp(), QStringList{other});
    for (const FakeService::Request &r : fake.Received())
        EXPECT_EQ(r.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    const QString status = QStringLiteral("[\"published\"]");
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Column(1), QStringList({"0104601234567893215AAAAA", "0104601234567893215BBBBB",
                                      "0104607654321098215CCCCC", "046012345678901234", "4601234"}));
    EXPECT_EQ(Column(4), QStringList({status, status, QString(), QString(), QString()}));
    EXPECT_EQ(Column(5), QStringList({"Крем", "Крем", "Мыло", QString(), QString()}));
    // Columns are given to attribute names, not to cards: "Страна" occurs on both cards and shares
    // column 6, while "Объём" is on the first card alone and leaves column 7 empty for the other
    // row.
    EXPECT_EQ(Column(6), QStringList({"РОССИЯ", "РОССИЯ", "КИТАЙ", QString(), QString()}));
    EXPECT_EQ(Column(7), QStringList({"50", "50", QString(), QString(), QString()}));
    EXPECT_EQ(Titles()->Cells(5, 0), QStringLiteral("Наименование (Pr3)"));
    EXPECT_EQ(Titles()->Cells(6, 0), QStringLiteral("Страна (4)"));
    EXPECT_EQ(Titles()->Cells(7, 0), QStringLiteral("Объём (5)"));
    EXPECT_TRUE(Titles()->Cells(2, 0).isEmpty());
    // Table and title row are separate grids, so the width of the untitled column 2 must be the
    // same in both or the titles would no longer stand above their columns.
    EXPECT_EQ(Grid()->ColWidths(2), -1);
    EXPECT_EQ(Titles()->ColWidths(2), -1);
    EXPECT_TRUE(m->ProgressBar1->isHidden());
    EXPECT_FALSE(m->tsShipment->cbNameWB->isChecked());
    EXPECT_TRUE(m->tsShipment->cbNameWB->isHidden());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// Another's card over the limit: the user waits N seconds (120 when the catalogue says 0)
// and the row is asked for again.
TEST_F(CatalogueCardTable, FillWaitsOutTheRateLimit)
{
    struct Case {
        const char *retryAfter;
        int seconds;
    };
    for (const Case &c : {Case{"3", 3}, Case{"0", 120}}) {
        fake.Clear();
        dialogs->Clear();
        ASSERT_NO_FATAL_FAILURE(Codes({QStringLiteral("0104607654321098215CCCCC")}));
        Card foreign;
        foreign.name = QStringLiteral("Мыло");
        fake.Answer(QStringLiteral("GET"), QStringLiteral("/v3/feed-product"), JsonReplyFake::Json(403, "{}"));
        // The first public request meets the limit and the next one gets the card. The 403 above
        // is needed too, since an own card would spare the public request.
        fake.AnswerOnce(QStringLiteral("GET"), ProductPath(),
                        RateLimited({{QStringLiteral("Retry-After"), QString::fromLatin1(c.retryAfter)}}));
        fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({foreign}));

        QStringList countdown;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // On an empty list the index is -1, for which the value function gives an empty
            // string, so the first number is recorded without a special case. A number seen again
            // on a later tick is not added twice.
            if (!m->mSleep->isHidden() && countdown.value(countdown.size() - 1) != m->mSleep->toPlainText())
                countdown << m->mSleep->toPlainText();
        });
        // An interval of 0 lets the timer fire whenever events are processed, and so also during
        // the wait inside the click below.
        tick.start(0);
        const QDateTime before = Now();
        QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);
        tick.stop();

        EXPECT_EQ(
            dialogs->Texts(),
            QStringList{QStringLiteral("Информация по GTIN, не принадлежащих производителю, ограничена со стороны "
                                       "GS1 100 запросами \r\nДля продолжения заполнения требуется перерыв ")
                        + QString::number(c.seconds)
                        + QStringLiteral(" сек.\r\nВы уверены, что готовы к такому ожиданию?")});
        // Every number from the start down to 0 stands for one second: a wait of 3 shows 3, 2, 1,
        // 0 and takes 4000 ms. The equality is exact, so it relies on the wait moving the
        // program's clock by whole seconds rather than on real time.
        EXPECT_EQ(before.msecsTo(Now()), (c.seconds + 1) * 1000);
        EXPECT_EQ(countdown.value(0), QString::number(c.seconds)) << c.retryAfter;
        EXPECT_EQ(countdown.value(countdown.size() - 1), QStringLiteral("0"));
        EXPECT_TRUE(m->mSleep->isHidden());
        // The same GTIN appears twice: the request that met the limit and its repeat after the
        // wait.
        EXPECT_EQ(LookedUp(), QStringList({QStringLiteral("4607654321098"), QStringLiteral("4607654321098")}));
        EXPECT_EQ(Column(5), QStringList{QStringLiteral("Мыло")});
    }
}

// Declining the wait, or a lost connection, ends the walk: the rows filled so far stay.
TEST_F(CatalogueCardTable, FillStopsWhenTheWaitIsDeclinedOrTheCatalogueIsGone)
{
    ASSERT_NO_FATAL_FAILURE(
        Codes({QStringLiteral("0104601234567893215AAAAA"), QStringLiteral("0104607654321098215CCCCC"),
               QStringLiteral("0104609999999998215DDDDD")}));
    Card own;
    own.name = QStringLiteral("Крем");
    const FakeService::Reply ownReply = CardsReply({own});
    // Just the first GTIN has an own card, so the first row is filled before the second one runs
    // into the limit.
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/v3/feed-product"), [=](const FakeService::Request &r) {
        return GtinOf(r) == kEan ? ownReply : JsonReplyFake::Json(403, "{}");
    });
    fake.Answer(QStringLiteral("GET"), ProductPath(),
                RateLimited({{QStringLiteral("Retry-After"), QStringLiteral("30")}}));
    // The cancel declines the wait. In the test above no answer is queued and the fill goes on to
    // wait.
    dialogs->QueueAnswer(mrCancel);
    const QDateTime before = Now();
    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);
    // The third GTIN is missing from the list, which shows that the walk ended at the second row
    // and did not merely skip it.
    EXPECT_EQ(LookedUp(QStringLiteral("/v3/feed-product")), QStringList({kEan, QStringLiteral("4607654321098")}));
    EXPECT_EQ(Column(5), QStringList({QStringLiteral("Крем"), QString(), QString()}));
    // Not a single second may pass on the clock when the wait is declined.
    EXPECT_EQ(before.msecsTo(Now()), 0);
    EXPECT_TRUE(m->ProgressBar1->isHidden());

    dialogs->Clear();
    fake.Clear();
    // The host is changed under the running program, so the second click meets a dead address at
    // its first request.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("Catalogue"), QStringLiteral("127.0.0.1:1"));
    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);
    // One message for three rows: the fill stops at the first failed connection and does not
    // repeat the message for the rows after it.
    EXPECT_EQ(dialogs->Texts(),
              QStringList{QStringLiteral("Сервер Национального каталога не доступен или отсутствует интернет")});
    EXPECT_TRUE(m->ProgressBar1->isHidden());
}
