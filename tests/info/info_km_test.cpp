// The code-information window itself: its start, printing, saving, closing, the
// pictures and the report's pop-up menu.
#include "info/info_test.h"

#include "core/program_log.h"
#include "fake/json_reply_fake.h"
#include "info/ean13_image.h"
#include "info/info_page.h"
#include "info/simple_browser.h"
#include "labels/label_print_page.h"
#include "platform/cp1251.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextItem>

#include <cmath>
#include <map>

using namespace CisHistoryFake;

namespace {

// A page that keeps what was written on it: every text drawn, with its font.
class TextRecorder : public QPaintDevice
{
public:
    // One piece of text as the engine received it. `at` is the baseline origin in device dots,
    // after the painter's transform, so pieces drawn under different transforms can be compared
    // directly.
    struct Drawn {
        QString text;
        QPointF at;
        QFont font;
        QColor colour;
    };
    QList<Drawn> drawn;

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // The device poses as an A4 sheet at 8 dots per mm: 210 x 8 = 1680 wide and 297 x 8 = 2376
    // high. The resolution agrees with it, 203 / 25.4 being 7.99 dots per mm, the scale the
    // printing test hands to PaintInfoPage.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 1680;
        case PdmHeight: return 2376;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 203;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this metric by the same scale factor to get a fractional pixel ratio, so
        // returning the factor itself means a ratio of exactly 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming AllFeatures keeps QPainter from emulating transforms and the like on its own.
        // The engine therefore gets raw coordinates and has to apply the transform itself in
        // drawTextItem.
        explicit Engine(TextRecorder *owner) : QPaintEngine(AllFeatures), m_owner(owner) { }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // The state carries flags for what changed since the last call, so pen and transform are
        // kept in members and replaced when their flag is set. Later text uses the values last
        // seen.
        void updateState(const QPaintEngineState &s) override
        {
            if (s.state() & DirtyPen)
                m_pen = s.pen();
            if (s.state() & DirtyTransform)
                m_transform = s.transform();
        }
        // Pictures are dropped on purpose: the record holds text alone, and the pictures are
        // checked on a rendered image instead.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            m_owner->drawn << Drawn{item.text(), m_transform.map(p), item.font(), m_pen.color()};
        }
        Type type() const override { return User; }

    private:
        TextRecorder *m_owner;
        QPen m_pen;
        QTransform m_transform;
    };
    // Mutable because paintEngine() is const yet must return a non-const pointer. The engine keeps
    // a plain pointer back to this recorder, and both live and die together.
    mutable Engine m_engine{this};
};

} // namespace

// Start() is left to each test, so that a test can put files into the program's folder before the
// program runs.
class InfoWindowStart : public ProgramTest
{
};

TEST_F(InfoWindowStart, CreatedAfterTheTokenDialogWithItsLogLines)
{
    // The log is emptied before Start(), so each line read back below was written by this start.
    WriteProgramFile(QStringLiteral("Korvana.log"), QByteArray());
    Start();
    ASSERT_NE(InfoKM, nullptr);
    QStringList lines =
        FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The literal serves for its length alone: 26 characters of date, time and bracketed number
    // are cut from the front of each line. This holds as long as the bracketed number has three
    // digits.
    for (QString &l : lines)
        l = l.mid(QStringLiteral("15.03.2026 10:20:30 [456] ").size());
    const qsizetype token = lines.indexOf(QStringLiteral("Создание формы получения токена (пустая)"));
    // Must stop here when the line is missing: indexOf gives -1, and mid(0, 2) below would then
    // compare the log's first two lines.
    ASSERT_GE(token, 0);
    EXPECT_EQ(lines.mid(token + 1, 2), QStringList({QStringLiteral("Создание формы информации о КМ"),
                                                    QStringLiteral("Форма информации о КМ создана")}));
}

TEST_F(InfoWindowStart, ControlsAsTheWindowIsMade)
{
    Start();
    TInfoKM *w = InfoKM;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Информация о коде маркировки"));
    auto *pages = Control<QTabWidget>(w, "pcInfo");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(Control<QWidget>(w, "tsInfo"))));
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Control<QWidget>(w, "tsKatalog"))));
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Control<QWidget>(w, "tsFoto"))));
    EXPECT_NE(Control<SimpleBrowser>(w, "wbKatalog"), nullptr);
    EXPECT_NE(Control<SimpleBrowser>(w, "wbFoto"), nullptr);
    EXPECT_EQ(Control<QWidget>(w, "Panel2")->width(), 164);
    EXPECT_EQ(Control<QLabel>(w, "imgBarcode")->size(), QSize(154, 154));
    EXPECT_EQ(Control<QLabel>(w, "imgEan13")->size(), QSize(129, 64));
    // isHidden() rather than !isVisible(): the window has not been shown yet, so isVisible() would
    // be false for every control, hidden on purpose or not.
    EXPECT_TRUE(Control<QLineEdit>(w, "edEanT")->isHidden());
    auto *report = Control<QTextEdit>(w, "reKod");
    EXPECT_TRUE(report->isReadOnly());
    // QFontInfo tells about the font really in use after matching, whereas QFont would just repeat
    // what was asked for.
    EXPECT_TRUE(QFontInfo(report->font()).fixedPitch());
    EXPECT_EQ(Control<QPushButton>(w, "SpeedButton1")->text(), QStringLiteral("Распечатать"));
    EXPECT_EQ(Control<QPushButton>(w, "SpeedButton3")->text(), QStringLiteral("Сохранить"));
    EXPECT_EQ(Control<QPushButton>(w, "SpeedButton2")->text(), QStringLiteral("Закрыть"));
    EXPECT_NE(Control<QWidget>(w, "Panel1"), nullptr);
    EXPECT_TRUE(w->isModal());
}

TEST(Ean13Image, DrawsTheDigitsZxingReadsBackAndNothingElse)
{
    // 12 digits get their check digit; 13 must carry the right one.
    for (const QSize size : {QSize(129, 64), QSize(400, 200), QSize(1200, 500)}) {
        // DecodedSymbols returns every symbol found, so equality with a one-element list also
        // rules out a second one.
        EXPECT_EQ(DecodedSymbols(Ean13Image(kEan, size)), QStringList({"EAN-13:" + kEan})) << size.width();
        EXPECT_EQ(Ean13Image(kEan, size).size(), size);
    }
    // The check digit for 460123456789: digits in odd places add up to 24, those in even places to
    // 31, and 24 + 3 x 31 = 117. The next multiple of ten is 120, so the digit is 3 and the result
    // is kEan.
    EXPECT_EQ(DecodedSymbols(Ean13Image(kEan.left(12), QSize(400, 200))), QStringList({"EAN-13:" + kEan}));
    // In turn: empty, a wrong check digit (0 where 3 is due), a letter among 13 characters, too
    // many digits, a leading space that must not be trimmed away, and two that are too short.
    for (const QString &bad : {QString(), QStringLiteral("4601234567890"), QStringLiteral("46012345678a3"),
                               QStringLiteral("46012345678931234"), QStringLiteral(" 4601234567893"),
                               QStringLiteral("4"), QStringLiteral("4601234")})
        EXPECT_TRUE(Ean13Image(bad, QSize(129, 64)).isNull()) << bad;
    EXPECT_TRUE(Ean13Image(kEan, QSize()).isNull());
}

class InfoWindowTest : public InfoTest
{
protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the set-up would go on with a half-started program.
        if (HasFatalFailure())
            return;
        fake.Answer(QStringLiteral("POST"), kInfoPath, InfoReply(FullCisInfo(kCode)));
        fake.Answer(QStringLiteral("POST"), kHistoryPath, JsonReplyFake::Json(200, "{}"));
    }
    // Call it while the window is shown: closing the window empties the report box.
    static QStringList PlainLines() { return InfoKM->reKod->toPlainText().split(QLatin1Char('\n')); }
};

TEST_F(InfoWindowTest, PicturesOfTheCodeAndItsEan13)
{
    QImage copied;
    QImage ean;
    // Row 1 is the second code InfoTest puts in the table: kCode followed by a group separator and
    // a tail.
    ASSERT_TRUE(CheckRow(1, [&] {
        copied = InfoKM->imgBarcode->pixmap().toImage();
        ean = InfoKM->imgEan13->pixmap().toImage();
    }));
    ASSERT_FALSE(copied.isNull());
    // The row's own symbol, as the main window's preview shows it.
    const QStringList symbols = DecodedSymbols(WithQuietZone(copied));
    ASSERT_EQ(symbols.size(), 1);
    // Checked with contains, since the symbol may carry the tail that follows kCode in the table's
    // row.
    EXPECT_TRUE(symbols[0].startsWith(QStringLiteral("DataMatrix:")) && symbols[0].contains(kCode)) << symbols[0];
    EXPECT_EQ(ean.size(), QSize(129, 64));
    EXPECT_EQ(DecodedSymbols(ean), QStringList({"EAN-13:" + kEan}));

    // A code too short for an EAN-13 and an empty main picture leave both empty.
    Markirovka->tsPrint->imgBarcode->setPixmap(QPixmap());
    ASSERT_TRUE(Markirovka->tsPrint->imgBarcode->pixmap().isNull());
    // After the identifier 01 this leaves two digits, 04, of the fourteen a GTIN has, so no EAN-13
    // can be derived.
    FillCodes({QStringLiteral("0104")});
    ASSERT_TRUE(CheckRow(0, [&] {
        copied = InfoKM->imgBarcode->pixmap().toImage();
        ean = InfoKM->imgEan13->pixmap().toImage();
    }));
    EXPECT_TRUE(copied.isNull());
    EXPECT_TRUE(ean.isNull());
}

TEST_F(InfoWindowTest, SaveWritesTheReportInCp1251UnderTheNameWithTxtAddedWhenMissing)
{
    const QDir home(TempProgramHome::Path());
    // The suffix counts when it ends the name, in either case: REP2.TXT stays as it is, while
    // rep.txt.old has .txt in the middle and still gets another one.
    const struct {
        QString chosen;
        QString written;
    } cases[] = {
        {QStringLiteral("report"), QStringLiteral("report.txt")},
        {QStringLiteral("rep.txt"), QStringLiteral("rep.txt")},
        {QStringLiteral("REP2.TXT"), QStringLiteral("REP2.TXT")},
        {QStringLiteral("rep.txt.old"), QStringLiteral("rep.txt.old.txt")},
        {QStringLiteral("rep.csv"), QStringLiteral("rep.csv.txt")},
    };
    QStringList shown;
    ASSERT_TRUE(CheckRow(1, [&] {
        shown = PlainLines();
        for (const auto &c : cases) {
            dialogs->Clear();
            dialogs->QueueFile(home.filePath(c.chosen));
            InfoKM->SpeedButton3->click();
            // The save dialog and then the success message. The ASSERT guards the indexing below;
            // inside the lambda it leaves the lambda alone, and CheckRow still closes the window.
            ASSERT_EQ(dialogs->Log().size(), 2);
            EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("save"));
            EXPECT_EQ(dialogs->Log()[0].filter, QStringLiteral("Текстовые файлы (*.txt)|*.txt"));
            EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
                      QStringList({QStringLiteral("Информация успешно записана в файл  ") + home.filePath(c.written)}));
        }
    }));
    QStringList expected;
    for (const auto &c : cases)
        expected << c.written;
    expected.sort();
    // The whole listing is compared, so a stray file under the name as chosen, such as "report" or
    // "rep.csv", would fail here too. Both lists are sorted with capitals first, which puts
    // REP2.TXT at the head.
    EXPECT_EQ(home.entryList({QStringLiteral("rep*"), QStringLiteral("REP*")}, QDir::Files, QDir::Name), expected);

    QFile file(home.filePath(QStringLiteral("rep.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Every line ends in CR LF, the last one included, though the box itself separates lines with
    // a bare LF.
    EXPECT_EQ(bytes, ToCp1251(shown.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // "ИНФОРМАЦИЯ" in cp1251.
    EXPECT_TRUE(bytes.contains("\xC8\xCD\xD4\xCE\xD0\xCC\xC0\xD6\xC8\xDF"));
    EXPECT_TRUE(bytes.startsWith("           \xC8\xCD\xD4\xCE"));
    // Keeps the comparison above from passing on an almost empty report.
    EXPECT_GT(shown.size(), 20);
}

TEST_F(InfoWindowTest, SaveThatCannotCreateTheFileSaysSoAndWritesNothing)
{
    const QString home = TempProgramHome::Path();
    QDir(home).mkpath(QStringLiteral("taken.txt")); // a folder where the file would go
    // Two ways to fail: the parent folder does not exist, and "taken" becomes taken.txt once the
    // suffix is added, which is the folder made above.
    const QStringList targets = {home + QStringLiteral("/missing/report"), home + QStringLiteral("/taken")};
    ASSERT_TRUE(CheckRow(1, [&] {
        for (const QString &t : targets) {
            dialogs->Clear();
            dialogs->QueueFile(t);
            InfoKM->SpeedButton3->click();
            EXPECT_EQ(Messages(), QStringList({QStringLiteral("Ошибка создания файла")})) << t;
            EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask")).isEmpty());
        }
        // Cancelled: nothing happens.
        dialogs->Clear();
        // No file name is queued after Clear(), so the dialog returns as cancelled and its own
        // entry is all the log holds.
        InfoKM->SpeedButton3->click();
        EXPECT_EQ(dialogs->Log().size(), 1);
        EXPECT_TRUE(InfoKM->isVisible());
    }));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/missing")));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/taken.txt")).isDir());
    EXPECT_EQ(QDir(home + QStringLiteral("/taken.txt")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

TEST_F(InfoWindowTest, PrintShowsOnePreparedPageEachTime)
{
    ASSERT_TRUE(CheckRow(1, [&] {
        // Printed twice because a page left over from the first run would make the second preview
        // show two.
        for (int i = 0; i < 2; ++i) {
            int pages = -1;
            // The click does not return while the preview is open, so the second function does its
            // checks from inside the dialog's event loop, and closing the dialog there lets the
            // click finish.
            WithModal([&] { InfoKM->SpeedButton1->click(); },
                      [&](QWidget *w) {
                          ASSERT_NE(qobject_cast<QPrintPreviewDialog *>(w), nullptr);
                          auto *preview = w->findChild<QPrintPreviewWidget *>();
                          ASSERT_NE(preview, nullptr);
                          // Makes the preview generate its pages now, so that pageCount() does not
                          // depend on whether it has already been painted.
                          preview->updatePreview();
                          pages = preview->pageCount();
                          w->close();
                      });
            EXPECT_EQ(pages, 1) << i;
        }
        EXPECT_TRUE(InfoKM->isVisible());
    }));
}

TEST_F(InfoWindowTest, PrintedPageCarriesThePicturesAndTheReportText)
{
    InfoPage page;
    QStringList shown;
    ASSERT_TRUE(CheckRow(1, [&] {
        page = InfoKM->PrintedPage();
        shown = PlainLines();
    }));
    EXPECT_EQ(page.eanDigits, kEan);

    // The sheet at 8 dots per mm: the EAN-13 reads back, the picture lies in its box
    // (kept square in 39 x 31 mm, from 10 + 1 mm), the page below the pictures is
    // drawn on and the margin around it is not.
    constexpr double dpm = 8;
    const QImage sheet = InfoPageImage(page, dpm);
    EXPECT_EQ(sheet.size(), QSize(1680, 2376));
    EXPECT_TRUE(DecodedSymbols(sheet).contains("EAN-13:" + kEan));
    const auto at = [&](double xMm, double yMm) { return sheet.pixelColor(int(xMm * dpm), int(yMm * dpm)); };
    // The code's symbol lies in its box, 1 mm from the printable corner, 39 x 31 mm.
    const QStringList inBox =
        DecodedSymbols(WithQuietZone(sheet.copy(QRect(int(11 * dpm), int(11 * dpm), int(39 * dpm), int(31 * dpm)))));
    ASSERT_EQ(inBox.size(), 1);
    EXPECT_TRUE(inBox[0].startsWith(QStringLiteral("DataMatrix:")) && inBox[0].contains(kCode)) << inBox[0];
    // The box runs from 11 to 50 mm, its centre at 30.5, so a 31 mm square covers 15 to 46 mm. The
    // point tested is at 14.5 mm, dot 116, just left of the square; a picture stretched to the
    // box's full width would cover it.
    EXPECT_EQ(at(11 + 19.5 - 16, 11 + 15.5), QColor(Qt::white)); // 31 mm wide, centred
    EXPECT_EQ(at(5, 5), QColor(Qt::white));
    // The text area starts 44 mm below the 10 mm top margin, hence 54. One dark dot is enough, so
    // the scan skips every other row and stops at the first hit.
    const QImage text = sheet.copy(QRect(QPoint(int(10 * dpm), int(54 * dpm)), QSize(int(190 * dpm), int(203 * dpm))));
    bool inked = false;
    for (int y = 0; y < text.height() && !inked; y += 2)
        for (int x = 0; x < text.width() && !inked; ++x)
            inked = qGray(text.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);

    // What is written: every line of the report, in order, black and monospaced, from
    // 44 mm below the printable corner on.
    TextRecorder recorder;
    {
        // The painter sits in its own block so that it has finished with the recorder before the
        // record is read.
        QPainter painter(&recorder);
        PaintInfoPage(painter, 203 / 25.4, page);
    }
    // A line may be drawn in pieces (Latin and Cyrillic runs): they are put together by height.
    std::map<qreal, std::map<qreal, QString>> rows;
    for (const TextRecorder::Drawn &d : recorder.drawn) {
        // The outer key is the baseline rounded to a whole dot, which joins pieces whose heights
        // differ by a fraction; the inner key is x, which puts them in reading order. Appending
        // keeps both texts should two pieces start at the same point.
        rows[std::round(d.at.y())][d.at.x()] += d.text;
        EXPECT_EQ(d.colour, QColor(Qt::black));
        EXPECT_TRUE(QFontInfo(d.font).fixedPitch());
        EXPECT_GE(d.at.y(), 44 * 203 / 25.4);
    }
    QStringList written;
    for (const auto &row : rows) {
        QString line;
        for (const auto &piece : row.second)
            line += piece.second;
        // Blank lines and outer spaces are dropped here and from the expected list alike, so
        // indentation is not compared. A report line wrapped onto a second row would still show up
        // as an extra entry and fail.
        if (!line.trimmed().isEmpty())
            written << line.trimmed();
    }
    QStringList expected;
    for (const QString &l : std::as_const(shown))
        if (!l.trimmed().isEmpty())
            expected << l.trimmed();
    EXPECT_EQ(written, expected);

    // An empty EAN-13 prints no symbol; the text prints all the same.
    page.eanDigits.clear();
    EXPECT_TRUE(DecodedSymbols(InfoPageImage(page, dpm)).isEmpty());
}

TEST_F(InfoWindowTest, PrintedPageOntoAPdf)
{
    InfoPage page;
    page.eanDigits = kEan;
    page.text = QStringLiteral("Строка отчёта");
    QByteArray pdf;
    QBuffer buffer(&pdf);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    // The writer is passed in with no page set-up, so the layout checked below is the one
    // PrintInfoPage sets. Margins read left, top, right, bottom, leaving 200 x 267 mm of A4 to
    // print on.
    ASSERT_TRUE(PrintInfoPage(writer, page));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    const QPageLayout layout = writer.pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 0, 20));
}

TEST_F(InfoWindowTest, ClosingResetsTheWindow)
{
    WriteSettings(Settings() + QStringLiteral("[Application]\nCatalogueStartPage=https://catalogue.test/start\n"));
    QString kept;
    ASSERT_TRUE(CheckRow(1, [&] {
        // As a catalogue look-up leaves it.
        InfoKM->pcInfo->setTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsKatalog), true);
        InfoKM->pcInfo->setTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsFoto), true);
        InfoKM->wbKatalog->Navigate(QUrl(fake.BaseUrl() + QStringLiteral("/product/4601234567893")));
        // Read straight after Navigate, without waiting for the fetch. It proves the address had
        // left the start page before closing, so the check after closing shows a real reset.
        kept = InfoKM->wbKatalog->Address().toString();
    }));
    EXPECT_EQ(kept, fake.BaseUrl() + QStringLiteral("/product/4601234567893"));
    EXPECT_FALSE(InfoKM->isVisible());
    EXPECT_FALSE(InfoKM->pcInfo->isTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsKatalog)));
    EXPECT_FALSE(InfoKM->pcInfo->isTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsFoto)));
    EXPECT_EQ(InfoKM->wbKatalog->Address(), QUrl(QStringLiteral("https://catalogue.test/start")));
    EXPECT_TRUE(InfoKM->reKod->document()->isEmpty());

    // Without the setting the catalogue's public site; closing by Escape resets as well.
    WriteSettings(QString());
    // The window is already closed at this point, so the state to be reset is put in by hand. The
    // address changing from the configured page to the public one shows that the settings are read
    // again at each reset.
    InfoKM->pcInfo->setTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsFoto), true);
    InfoKM->reKod->setPlainText(QStringLiteral("x"));
    InfoKM->reject();
    EXPECT_EQ(InfoKM->wbKatalog->Address(), QUrl(QStringLiteral("https://национальный-каталог.рф/")));
    EXPECT_FALSE(InfoKM->pcInfo->isTabVisible(InfoKM->pcInfo->indexOf(InfoKM->tsFoto)));
    EXPECT_TRUE(InfoKM->reKod->document()->isEmpty());
}

TEST_F(InfoWindowTest, PopupSelectsAndCopiesTheReport)
{
    QString copied;
    QString shown;
    QStringList items;
    ASSERT_TRUE(CheckRow(1, [&] {
        for (QAction *a : InfoKM->pmReKod->actions())
            items << a->text();
        // Emptied first so that text left on the clipboard from before cannot pass for the copy.
        QApplication::clipboard()->clear();
        InfoKM->nSelectAll->trigger();
        InfoKM->nCopy->trigger();
        copied = QApplication::clipboard()->text();
        shown = InfoKM->reKod->toPlainText();
    }));
    EXPECT_EQ(items, QStringList({QStringLiteral("Выделить все"), QStringLiteral("Копировать")}));
    EXPECT_EQ(InfoKM->nSelectAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(InfoKM->nCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(InfoKM->nCopy->toolTip(), QStringLiteral("Копировать выделенный текст в буфер обмена"));
    // Without this, an empty report and an empty clipboard would count as equal below.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(copied, shown);
}
