// The re-marking page as a user drives it: old codes scanned or read from a file, the check,
// the LK_REMARK document the fake national system receives and the file for upload by hand.
#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "documents/document_page_window.h"
#include "documents/remark_page.h"
#include "platform/clock.h"
#include "support/parsed_xml.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Stem of the old codes: the tests append one digit to tell them apart, so the first scan gives
// "0104607012345678215OLDCODE00001". The grid test also scans it bare.
const QString kOld = QStringLiteral("0104607012345678215OLDCODE0000");
// Compared word for word with the message shown when a send has more new codes than old ones under
// the description-error reason.
const QString kRefusedForOldCodes =
    QStringLiteral("При перемаркировке с причиной \"Ошибочное описание\" на каждый новый код требуется указать старый");

// Opens the page on its tab and fills in the TN VED and the date, so a test adds only the codes
// and fields it is about. New codes go into the main code table and old ones into the page's own
// grid; a send pairs the two by row.
class RemarkPageTest : public DocumentPageTest
{
protected:
    QTemporaryDir dir;
    // Belongs to the main window and is null until SetUp has started the program.
    RemarkPage *page = nullptr;

    void SetUp() override
    {
        // The base set-up comes first, then the start on the tab, and only then is the page
        // pointer read from the main window. The assertion proves that the tab found by its title
        // is this page.
        DocumentPageTest::SetUp();
        StartOnTab(kAllKinds, QStringLiteral("Перемаркировка"));
        page = Markirovka->tsRemark;
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), page);
        // This value comes back in the tests as tnved_10 in the document and inside the question
        // about an unknown code.
        page->edTnVedRemark->setText(QStringLiteral("6109100000"));
        page->DateRemark->setDate(QDate(2026, 3, 5));
    }

    // The base numbers the codes from 0 behind this stem, so with a count of 3 the last one is
    // "0104607012345678215NEW2".
    static void PutCodes(int count) { DocumentPageTest::PutCodes(QStringLiteral("0104607012345678215NEW"), count); }

    // A scanner types the code into the current cell of the old-code grid and ends it with Enter.
    void Scan(const QString &code)
    {
        StringGrid *grid = page->sgOldKod;
        // Column 1 holds the codes and column 0 the row numbers. The row is left alone: Enter
        // moves the grid down, so one scan after another fills the rows in turn.
        grid->SetCol(1);
        const QModelIndex cell = grid->model()->index(grid->Row(), 1);
        grid->edit(cell);
        QWidget *editor = grid->indexWidget(cell);
        // A fatal assertion in a helper leaves only the helper, so the calling test would go on to
        // its own checks.
        ASSERT_TRUE(editor);
        // Each character is sent as the text of a key event with no key of its own, which lets the
        // group separator and Cyrillic letters through as well as ASCII.
        for (const QChar ch : code)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        // Runs the events that Enter left queued, so the caller sees the grid after the row has
        // moved.
        QCoreApplication::processEvents();
    }

    // Row 0 is the title and is dropped. A grid with no codes still has one blank row, so it gives
    // a list with one empty string, not an empty list.
    QStringList OldCodes() const { return page->sgOldKod->Table().Cols(1).mid(1); }

    QList<nlohmann::json> Received() const { return DocumentPageTest::Received(QStringLiteral("LK_REMARK")); }
};

TEST_F(RemarkPageTest, ScannedOldCodesDecideDescriptionErrorsAndGoIntoTheDocument)
{
    PutCodes(3);
    Choose(page->cbReasonRemark, QStringLiteral("Ошибки описания"));
    EXPECT_EQ(page->sgOldKod->Cells(1, 0), QStringLiteral("Предыдущий код (ОБЯЗАТЕЛЬНО!)"));
    // The crypto tail is cut off; the next row waits for the next code.
    Scan(kOld
         + QStringLiteral("1\x1d"
                          "91EE06"));
    Scan(kOld + QStringLiteral("2"));
    // The second code has no separator and is kept whole. The empty string at the end is the row
    // waiting for the next scan.
    EXPECT_EQ(OldCodes(), (QStringList{kOld + QStringLiteral("1"), kOld + QStringLiteral("2"), QString()}));
    EXPECT_EQ(page->sgOldKod->Row(), 3);
    // A code typed on the Russian layout is refused and its cell emptied.
    Scan(QStringLiteral("0104607012345678215ЫЫЫ"));
    EXPECT_EQ(Last("message"),
              QStringLiteral("В считанном коде присутствуют русские символы. Переключите раскладку клавиатуры"));
    // The current row stays at 3 after the refusal, so the next good scan fills this same cell.
    EXPECT_EQ(page->sgOldKod->Cells(1, 3), QString());

    // click() works on a hidden button too, so visibility needs an assertion of its own.
    ASSERT_TRUE(page->cbRemark->isVisible());
    page->cbRemark->click();
    // Three new codes stand against two old ones, and the check stops before anything reaches the
    // fake system.
    EXPECT_EQ(Last("message"), kRefusedForOldCodes);
    EXPECT_TRUE(Received().isEmpty());

    Scan(kOld + QStringLiteral("3"));
    // Empties the dialog log so that the text printed on a failure below comes from this attempt
    // alone.
    dialogs->Clear();
    page->cbRemark->click();
    const QList<nlohmann::json> sent = Received();
    ASSERT_EQ(sent.size(), 1) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(sent[0]["remarking_cause"], "DESCRIPTION_ERRORS");
    // Products count from 0 and grid rows from 1: product 2 takes the old code of row 3 and the
    // third new code.
    EXPECT_EQ(sent[0]["products"][2]["last_uin"], (kOld + QStringLiteral("3")).toStdString());
    EXPECT_EQ(sent[0]["products"][2]["new_uin"], "0104607012345678215NEW2");
    EXPECT_EQ(sent[0]["products"][0]["tnved_10"], "6109100000");
    EXPECT_EQ(sent[0]["remarking_date"], "2026-03-05");
}

// The reason is left as the page starts with it, and under that one old codes may be missing.
TEST_F(RemarkPageTest, SendWithoutOldCodesAfterTheQuestions)
{
    PutCodes(2);
    // The TN VED is not in the (absent) reference: asked, then the send itself.
    dialogs->QueueAnswer(mrCancel);
    page->cbRemark->click();
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_TRUE(Last("ask").contains(QStringLiteral("оставить такой код 6109100000")));
    dialogs->Clear();
    page->cbRemark->click();
    // No answer is queued for this click, and the questions are then accepted. The check is for
    // containment because the send question need not be the only one asked.
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask")).contains(documents::kSendToGisQuestion));
    const QList<nlohmann::json> sent = Received();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["remarking_cause"], "KM_SPOILED");
    // With no old code the key is left out of the product altogether, not sent as an empty string.
    EXPECT_FALSE(sent[0]["products"][0].contains("last_uin"));
    EXPECT_FALSE(sent[0]["products"][1].contains("last_uin"));
}

TEST_F(RemarkPageTest, OldCodesFromAFileAndTheFolderRemembered)
{
    const QString name = dir.filePath(QStringLiteral("old.csv"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split after \x1d because a hex escape takes in every hex digit that follows,
    // and "91" would become part of it.
    file.write((kOld
                + "1\x1d"
                  "91EE06\r\nshort\r\n"
                + kOld + "2\r\n")
                   .toUtf8());
    // Closing flushes the bytes to disk before the page opens the file by name.
    file.close();
    dialogs->QueueFile(name);
    page->sbOpenRem->click();
    // The separator and its tail are cut off and the line "short" is dropped. Unlike scanning,
    // loading leaves no blank row at the end.
    EXPECT_EQ(OldCodes(), (QStringList{kOld + QStringLiteral("1"), kOld + QStringLiteral("2")}));
    // Numbers count the codes kept, not the lines read: the third line of the file becomes row 2.
    EXPECT_EQ(page->sgOldKod->Cells(0, 2), QStringLiteral("2"));
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathRemark=")));

    // A file that is no text changes nothing.
    const QString binary = dir.filePath(QStringLiteral("old.txt"));
    QFile bin(binary);
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    // The length is given because the data holds zero bytes, and a constructor taking only the
    // pointer would stop at the first.
    bin.write(QByteArray("PK\x03\x04\0\0binary", 12));
    bin.close();
    dialogs->QueueFile(binary);
    page->sbOpenRem->click();
    EXPECT_EQ(Last("message"), QStringLiteral("Не удалось открыть файл с кодами маркировки"));
    EXPECT_EQ(OldCodes().size(), 2);

    // The tools: delete the current row, clear.
    page->sgOldKod->SetRow(1);
    page->sbDelRem->click();
    EXPECT_EQ(OldCodes(), QStringList{kOld + QStringLiteral("2")});
    // The remaining code moved up from row 2 and was renumbered.
    EXPECT_EQ(page->sgOldKod->Cells(0, 1), QStringLiteral("1"));
    page->sbClearRem->click();
    EXPECT_EQ(OldCodes(), QStringList{QString()});
}

TEST_F(RemarkPageTest, FileForUploadByHandWrittenOnceWithItsExtension)
{
    PutCodes(2);
    // Gives the grid a second row. Row 1 stays blank, so only the second product gets an old code.
    page->sbAddRem->click();
    page->sgOldKod->SetCells(1, 2, kOld + QStringLiteral("9"));
    page->cbSertDoc->click();
    // The ampersand must be escaped in XML and the Chinese character lies outside the Cyrillic
    // code pages; both have to survive writing and parsing.
    page->edSgrRemark->setText(QStringLiteral("RU & 中"));
    const QString chosen = dir.filePath(QStringLiteral("remark.xml"));
    dialogs->QueueFile(chosen);
    page->sbRemarkXML->click();
    // The whole folder is compared, so a second file or a doubled extension would fail here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("remark.xml")});
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message"))
                    .last()
                    .startsWith(QStringLiteral("Документ перемаркировки успешно записан в файл  ")));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ParsedXml xml(file.readAll());
    ASSERT_TRUE(xml.result);
    EXPECT_EQ(QString::fromUtf8(xml.Root().attribute("version").value()), QStringLiteral("7"));
    EXPECT_EQ(xml.Texts("products_list", "product", "last_ki"), (QStringList{QString(), kOld + QStringLiteral("9")}));
    // The page has one certificate number, and it is repeated in each product.
    EXPECT_EQ(xml.Texts("products_list", "product", "certificate_document_data/product/certificate_number"),
              (QStringList{QStringLiteral("RU & 中"), QStringLiteral("RU & 中")}));
    const QList<ScriptedDialogs::Shown> &log = dialogs->Log();
    const auto save =
        std::find_if(log.begin(), log.end(), [](const auto &s) { return s.kind == QLatin1String("save"); });
    ASSERT_NE(save, log.end());
    // The suggested name is built from the INN and today's date and carries no extension.
    EXPECT_EQ(save->fileName,
              QStringLiteral("Перемаркировка ИНН 7707083893_") + Today().toString(QStringLiteral("dd.MM.yyyy")));
}

// What the user sees of the old-code grid: navy titles, and the code of the current row
// white on the highlight colour while the other rows keep the grid's own background.
TEST_F(RemarkPageTest, OldCodeGridShowsNavyTitlesAndTheCurrentCodeHighlighted)
{
    Scan(kOld);
    Scan(kOld + QStringLiteral("1"));
    StringGrid *grid = page->sgOldKod;
    grid->SetRow(1);
    // The current cell is put in the number column, so the code cell of row 1 must get its colour
    // from its row, not from being the current cell.
    grid->SetCol(0);
    QCoreApplication::processEvents();
    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the whole
    // grid with its frame.
    const QImage image = grid->viewport()->grab().toImage();
    const auto cellRect = [grid](int col, int row) { return grid->visualRect(grid->model()->index(row, col)); };
    // Samples at mid-height, two pixels in from the right edge, to land on the background and not
    // on the border.
    const auto pixel = [&image](const QRect &r) { return image.pixelColor(r.right() - 2, r.center().y()); };
    const QPalette palette = grid->palette();
    EXPECT_EQ(pixel(cellRect(1, 1)), palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(pixel(cellRect(1, 2)), palette.color(QPalette::Base));

    bool navy = false;
    const QRect title = cellRect(1, 0);
    // Looks for a single pixel of exact navy and stops at the first. Smoothed glyph edges are
    // blends, so only the solid part of a letter can match.
    for (int x = title.left(); x <= title.right() && !navy; ++x)
        for (int y = title.top(); y <= title.bottom() && !navy; ++y)
            navy = image.pixelColor(x, y) == QColor(0, 0, 128);
    EXPECT_TRUE(navy);
}

} // namespace
