/*
 * Checks the request bodies and small text helpers of the unload calls directly, then drives the
 * page "Выгрузки" with mouse clicks against a fake service. The fixture opens the window, switches
 * to the page and forgets the traffic of doing so. A test then sets the fake's reply before it
 * clicks, and looks at the requests sent, the messages shown, the shared grid and the files under
 * TASK. A download needs a selected available row, so those tests go through ListAndSelect first.
 * The moved-table tests follow the rows one step further, into the code table.
 */
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "fake/json_reply_fake.h"
#include "fake/unload_fake.h"
#include "info/core/unload_calls.h"
#include "info/info_test.h"
#include "info/unload_tasks_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

using unload::ResultDate;

// ---- The bodies and readers ----

TEST(UnloadBodies, EachKindGoesOutAsTheNationalSystemExpectsIt)
{
    unload::TaskParams p;
    p.start = QDate(2024, 3, 1);
    p.stop = QDate(2024, 3, 31);
    p.productGroupId = QStringLiteral("17");

    // The body is compared as one whole string, so the order of the keys counts. "params" is JSON
    // packed into a JSON string, which is why its inner quotes are escaped.
    p.kind = unload::kViolations;
    EXPECT_EQ(
        QString::fromUtf8(unload::TaskBody(p)),
        QStringLiteral(
            R"({"format":"CSV","name":"VIOLATIONS","dataStartDate":"2024-03-01","dataEndDate":"2024-03-31",)"
            R"("periodicity":"SINGLE","productGroupCode":"17","params":"{\"violationCategory\":[1,4,5,6,7,8,9,10],)"
            R"(\"violationKind\":[1,2,5,12,13,3,24,25,6,7,10,11,14,15,16,17,18,19,20,21,22,23,26]}"})"));

    // The dates from above are still set in p, yet the body for product cards carries none.
    p.kind = unload::kProductCards;
    const QByteArray cards = unload::TaskBody(p);
    EXPECT_EQ(QString::fromUtf8(cards),
              QStringLiteral(R"({"format":"CSV","taskTypeShortName":"REPORT","name":"Карточки товаров",)"
                             R"("reportId":"product-cards","periodicity":"SINGLE","productGroupCode":"17",)"
                             R"("params":"{\"1134_IC_Product_good_mark\":[\"да\"],\"1135_IC_Product_good_turn\":)"
                             R"([\"да\"],\"1136_IC_Product_group_all_ms\":[\"23\"],\"products\":[\"\"]}"})"));
    // UTF-8 on the wire.
    EXPECT_TRUE(cards.contains("\xd0\x9a\xd0\xb0\xd1\x80"));

    // A kind that matches no task gives an empty body instead of a half-filled one.
    p.kind = -1;
    EXPECT_TRUE(unload::TaskBody(p).isEmpty());
}

// Sixteen characters are just enough for yyyy-MM-ddTHH:mm. Seconds and the zone mark are cut off,
// with no rounding or conversion: 07:08:09.123Z shows as 07:08.
TEST(UnloadBodies, ResultDatesOfSixteenCharactersOrMoreAreRewritten)
{
    const struct {
        const char *text;
        const char *shown;
    } cases[] = {
        {"2024-05-06T07:08:09.123Z", "06.05.2024  07:08"},
        {"2024-05-06T07:08", "06.05.2024  07:08"},
        {"  2024-05-06T07:08  ", "06.05.2024  07:08"}, // trimmed first
        {"2024-05-06T07:0", "2024-05-06T07:0"},        // 15 characters: as it is
        {"2024-05-06", "2024-05-06"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResultDate(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST(UnloadBodies, ResultIdsNamingAFileOrAPathPieceAreLettersDigitsDashAndUnderscore)
{
    // CheckResultId returns an empty text for an id it accepts and a complaint otherwise, so empty
    // means good here.
    for (const char *good : {"a1b2-C3_d4", "0", "e3b0c442-98fc-1c14-9afb-f4c8996fb924"})
        EXPECT_TRUE(unload::CheckResultId(QString::fromUtf8(good)).isEmpty()) << good;
    // A dot is refused even in the middle of a name, and so are a percent sign, a colon and
    // letters outside the Latin alphabet.
    for (const char *bad : {"", "../x", "a/b", "a\\b", "a b", "a%2e", "a.b", "C:", "ид"})
        EXPECT_FALSE(unload::CheckResultId(QString::fromUtf8(bad)).isEmpty()) << bad;
    // Length is limited too: 201 letters, each allowed by itself, are refused.
    EXPECT_FALSE(unload::CheckResultId(QString(201, QLatin1Char('a'))).isEmpty());
}

// ---- The page against the fake ----

namespace {

// Has to equal the id that the product group "bio" resolves to; SetUp asserts this, since the
// fake's results are served for this id.
const QString kGroupId = QStringLiteral("17");

// Nine columns, with receipt seventh and cis eighth. The move into the code table goes by these
// positions.
const QStringList kCsvTitles = {"c1", "c2", "c3", "c4", "c5", "c6", "receipt", "cis", "c9"};

// An id with characters the path must carry as they are: "-" and "_".
const QString kResultId = QStringLiteral("r-1_a");

} // namespace

// Keeps the open window and its page for the tests, and holds the helpers that read the grid,
// click a row, list files and prepare a download.
class UnloadTasksTest : public InfoTest
{
protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so the steps below would go
        // on with a window that may not be there.
        if (HasFatalFailure())
            return;
        // Set before the window opens, so that the page starts with a product group chosen.
        ProductGroup = QStringLiteral("bio");
        ASSERT_EQ(TSUZ_Form::ProductGroupId(), kGroupId);
        f = SUZ_Form;
        // The user opens the national-system window from the tool bar and its page "Выгрузки".
        QTest::mouseClick(m->sbChZ, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(f->isVisible());
        QTabBar *bar = f->PageControl1->tabBar();
        // The tab is found by its widget and not by a fixed number, so moving tabs around doesn't
        // break the fixture.
        const int index = f->PageControl1->indexOf(f->tsReport);
        ASSERT_EQ(f->PageControl1->tabText(index), QStringLiteral("Выгрузки"));
        // A click in the middle of the tab takes the same way as the user's, so whatever the page
        // does on being shown is run.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
        ASSERT_EQ(f->PageControl1->currentWidget(), f->tsReport);
        page = f->tsReport;
        // Messages and requests from opening the window are dropped here, because the tests count
        // exactly what their own clicks cause.
        dialogs->Clear();
        fake.Clear();
    }
    void TearDown() override
    {
        // The group outlives the fixture; left set, it would carry over into the next test.
        ProductGroup.clear();
        InfoTest::TearDown();
    }

    // Includes the title row as row 0, so a listing of n results has n + 1 rows.
    QList<QStringList> ZakazRows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < f->Results().sgZakaz->RowCount(); ++r)
            rows << f->Results().sgZakaz->Rows(r);
        return rows;
    }
    // Clicks the cell in column 1, since column 0 is the fixed number column. Item views take
    // mouse events on their viewport, so the click goes there. The return type must stay void for
    // ASSERT_EQ to compile.
    void ClickZakazRow(int row)
    {
        StringGrid *g = f->Results().sgZakaz;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
        ASSERT_EQ(g->Row(), row);
    }
    static QString TaskFolder() { return QDir(TempProgramHome::Path()).filePath(QStringLiteral("TASK")); }
    // Lists files at any depth but not folders, relative to the folder given and sorted. A folder
    // that doesn't exist gives an empty list, so the checks for "nothing written" hold whether or
    // not TASK was made.
    static QStringList FilesUnder(const QString &folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    // The listing with one available result, that result selected.
    void ListAndSelect(const QString &id)
    {
        UnloadFake::ServeResults(
            fake, kGroupId, UnloadFake::ResultList({{id, "AVAILABLE", "120", "t-1", "2024-05-06T07:08:09", "", ""}}));
        QTest::mouseClick(page->sbAllTask, Qt::LeftButton);
        // The title row and the one result.
        ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
        ClickZakazRow(1);
        // The download button depends on the selected row's status; the tests click it next, so a
        // disabled button has to stop the helper here.
        ASSERT_TRUE(page->sbGetTask->isEnabled());
    }

    TSUZ_Form *f = nullptr;
    UnloadTasksPage *page = nullptr;
};

TEST_F(UnloadTasksTest, ThePageTakesTheSharedGridWithItsToolButton)
{
    // The string is "TACK", letter for letter; TableMode gets "TASK" when the rows move into the
    // code table.
    EXPECT_EQ(ZakazGridMode, QStringLiteral("TACK"));
    EXPECT_FALSE(f->Results().pKnopki->isHidden());
    EXPECT_FALSE(f->Results().sbTask_SgKod->isHidden());
    EXPECT_TRUE(f->Results().pSgNew->isHidden());
    // Just the title row: nothing is listed until the user asks.
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
    EXPECT_FALSE(page->sbGetTask->isEnabled());
    // The first kind is preselected, which is why the next test can post a VIOLATIONS task without
    // touching the box.
    EXPECT_EQ(page->cbVidTask->currentText(), QStringLiteral("Статистика отклонений"));
}

TEST_F(UnloadTasksTest, ANewTaskIsPostedAndShownInTheGrid)
{
    // productGroupCode and timeoutSecs come as numbers and are shown as text; orgInn is a string
    // and keeps its leading zeros.
    nlohmann::json created = {{"id", "t-42"},
                              {"name", "VIOLATIONS"},
                              {"createDate", "2024-05-06"},
                              {"currentStatus", "PREPARATION"},
                              {"orgInn", "007701234567"},
                              {"periodicity", "SINGLE"},
                              {"productGroupCode", 17},
                              {"timeoutSecs", 3600}};
    UnloadFake::ServeTasks(fake, JsonReplyFake::JsonBody(created));
    page->dtStartViolation->setDate(QDate(2024, 4, 1));
    page->dtStopViolation->setDate(QDate(2024, 4, 30));
    QTest::mouseClick(page->sbNewTask, Qt::LeftButton);

    const QList<FakeService::Request> sent = fake.Received(QStringLiteral("POST"), UnloadFake::kTasksPath);
    ASSERT_EQ(sent.size(), 1);
    // The comparison stops ahead of "params", whose full text is checked in UnloadBodies.
    EXPECT_TRUE(
        sent[0].body.startsWith(R"({"format":"CSV","name":"VIOLATIONS","dataStartDate":"2024-04-01",)"
                                R"("dataEndDate":"2024-04-30","periodicity":"SINGLE","productGroupCode":"17",)"))
        << sent[0].body.toStdString();
    EXPECT_EQ(sent[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    EXPECT_TRUE(Messages().isEmpty());
    const QList<QStringList> rows = ZakazRows();
    // The titles and the created task, which is shown from the service's answer and not from the
    // fields of the form.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{"", "Идентификатор задания", "Наименование", "Дата создания", "Статус выгрузки",
                                    "ИНН УОТ", "Периодичность", "Код группы", "Таймаут (сек)", ""}));
    EXPECT_EQ(rows[1], (QStringList{"1", "t-42", "VIOLATIONS", "2024-05-06", "PREPARATION", "007701234567", "SINGLE",
                                    "17", "3600", ""}));
    EXPECT_EQ(f->Results().sgZakaz->FixedRows(), 1);
    EXPECT_EQ(f->Results().sgZakaz->FixedCols(), 1);

    // The other kind, refused.
    fake.Clear();
    UnloadFake::ServeTasks(fake, JsonReplyFake::ErrorReply(400, QStringLiteral("Неверный период")));
    // Index 1 is the product cards kind, recognized below by its reportId.
    page->cbVidTask->setCurrentIndex(1);
    QTest::mouseClick(page->sbNewTask, Qt::LeftButton);
    const QList<FakeService::Request> cards = fake.Received(QStringLiteral("POST"), UnloadFake::kTasksPath);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_TRUE(cards[0].body.contains(R"("reportId":"product-cards")"));
    // The message joins the HTTP status with the text the service sent.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Ошибка (400) Неверный период")});
}

TEST_F(UnloadTasksTest, TheListingShowsAvailableResultsOrAllWithTheirErrors)
{
    // The fields of an entry follow the grid's columns after the number: id, status, size,
    // resulting id, creation, deletion, error.
    UnloadFake::ServeResults(
        fake, kGroupId,
        UnloadFake::ResultList({{"r1", "AVAILABLE", "120", "t-1", "2024-05-06T07:08:09.5", "2024-05-20T00:00:00", ""},
                                {"r2", "FAILED", "0", "t-2", "2024-05-07", "", "Нет данных"},
                                {"r3", "AVAILABLE", "55", "t-3", "2024-05-08T10:11:12", "2024-05-22T23:59:59", ""}}));
    QTest::mouseClick(page->sbAllTask, Qt::LeftButton);
    const QStringList titles{
        "№", "ID задания", "Статус", "Размер архива", "Результирующий ID", "Дата создания", "Дата удаления", ""};
    // r2 is left out and r3 moves up to number 2. The time 23:59:59 shows as 23:59, cut and not
    // rounded. The last title stays empty because neither listed row has an error.
    EXPECT_EQ(ZakazRows(), (QList<QStringList>{
                               titles,
                               {"1", "r1", "AVAILABLE", "120", "t-1", "06.05.2024  07:08", "20.05.2024  00:00", ""},
                               {"2", "r3", "AVAILABLE", "55", "t-3", "08.05.2024  10:11", "22.05.2024  23:59", ""},
                           }));
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), UnloadFake::kResultsPath).size(), 1);

    // Every result: the error column gets its title, a short date stays as it came.
    QTest::mouseClick(page->cbAllTask, Qt::LeftButton);
    ASSERT_TRUE(page->cbAllTask->isChecked());
    // A second request with the box ticked; the fake still serves the same three results.
    QTest::mouseClick(page->sbAllTask, Qt::LeftButton);
    const QList<QStringList> rows = ZakazRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][7], QStringLiteral("Ошибка"));
    // "2024-05-07" has 10 characters, too few for the rewritten form.
    EXPECT_EQ(rows[2], (QStringList{"2", "r2", "FAILED", "0", "t-2", "2024-05-07", "", "Нет данных"}));
    EXPECT_EQ(rows[3][0], QStringLiteral("3"));
    EXPECT_TRUE(Messages().isEmpty());

    // Only an available row can be downloaded.
    ClickZakazRow(2);
    EXPECT_FALSE(page->sbGetTask->isEnabled());
    // Back to an available row, to show that the button follows the selection both ways.
    ClickZakazRow(1);
    EXPECT_TRUE(page->sbGetTask->isEnabled());
}

TEST_F(UnloadTasksTest, OnlyAvailableListsNoOtherStatus)
{
    // Statuses besides the available and the failed one, one of them holding the word.
    UnloadFake::ServeResults(fake, kGroupId,
                             UnloadFake::ResultList({{"r1", "IN_PROGRESS", "0", "t-1", "", "", ""},
                                                     {"r2", "AVAILABLE", "120", "t-2", "", "", ""},
                                                     {"r3", "NOT_AVAILABLE", "0", "t-3", "", "", ""},
                                                     {"r4", "FAILED", "0", "t-4", "", "", "Нет данных"},
                                                     {"r5", "DELETED", "0", "t-5", "", "", ""},
                                                     {"r6", "AVAILABLE", "55", "t-6", "", "", ""}}));
    // Turns each listed row into "number id status", title row skipped, so one comparison covers
    // the order, the numbering and the filter.
    const auto ids = [this] {
        QStringList listed;
        for (const QStringList &row : ZakazRows().mid(1))
            listed << row.value(0) + QLatin1Char(' ') + row.value(1) + QLatin1Char(' ') + row.value(2);
        return listed;
    };
    ASSERT_FALSE(page->cbAllTask->isChecked());
    QTest::mouseClick(page->sbAllTask, Qt::LeftButton);
    EXPECT_EQ(ids(), (QStringList{"1 r2 AVAILABLE", "2 r6 AVAILABLE"}));
    // No listed result has an error: the column keeps no title.
    EXPECT_EQ(f->Results().sgZakaz->Cells(7, 0), QString());
    EXPECT_TRUE(Messages().isEmpty());

    QTest::mouseClick(page->cbAllTask, Qt::LeftButton);
    QTest::mouseClick(page->sbAllTask, Qt::LeftButton);
    // Now the numbers match the places in the reply: r2 was 1 in the filtered list and is 2 here.
    EXPECT_EQ(ids(), (QStringList{"1 r1 IN_PROGRESS", "2 r2 AVAILABLE", "3 r3 NOT_AVAILABLE", "4 r4 FAILED",
                                  "5 r5 DELETED", "6 r6 AVAILABLE"}));
}

TEST_F(UnloadTasksTest, NoAvailableResultSaysSoAndLeavesTheGridEmpty)
{
    UnloadFake::ServeResults(fake, kGroupId,
                             UnloadFake::ResultList({{"r2", "FAILED", "0", "t-2", "2024-05-07", "", "Нет данных"}}));
    QTest::mouseClick(page->sbAllTask, Qt::LeftButton);
    // A reply with results but none available counts as nothing to show; the user gets a message
    // instead of bare titles.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("У Вас нет заданий, доступных для скачивания")});
    // One row remains and its first cell is empty, so not even the "№" title is written.
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
    EXPECT_EQ(f->Results().sgZakaz->Cells(0, 0), QString());

    dialogs->Clear();
    fake.Clear();
    UnloadFake::ServeResults(fake, kGroupId, JsonReplyFake::ErrorReply(403, QStringLiteral("Нет доступа")));
    QTest::mouseClick(page->sbAllTask, Qt::LeftButton);
    // In the listing a full stop follows the status, unlike the message for a refused new task.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Ошибка (403). Нет доступа")});
}

TEST_F(UnloadTasksTest, AnArchiveIsSavedUnpackedShownAndMovedIntoTheCodeTable)
{
    const QString code = QStringLiteral("0104601234567893215Abcdefgh1");
    QStringList lines{kCsvTitles.join(',')};
    lines << QStringLiteral("a1,a2,a3,a4,a5,a6,RCPT-1,%1,a9").arg(code)
          << QStringLiteral("b1,b2,b3,b4,b5,b6,RCPT-2,0104601234567893215Zyxwvut2,b9");
    // Lines are joined with CRLF and the last one has no line end, so the reader mustn't wait for
    // one to take the final row.
    const QByteArray csv = lines.join(QStringLiteral("\r\n")).toUtf8();
    // The CSV is named "file-" plus the result id; the page looks for that name when it picks the
    // table to show. The docs entries show that other contents are unpacked as well.
    UnloadFake::ServeArchive(fake, kResultId,
                             UnloadFake::ZipBytes({{QStringLiteral("file-r-1_a.csv"), csv},
                                                   {QStringLiteral("docs/"), QByteArray(), 040755},
                                                   {QStringLiteral("docs/readme.txt"), "read me"}}));
    ListAndSelect(kResultId);
    QTest::mouseClick(page->sbGetTask, Qt::LeftButton);

    const QList<FakeService::Request> got = fake.Received(QStringLiteral("GET"), UnloadFake::ArchivePath(kResultId));
    // One click, one download, sent with the token checked below.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    const QString archive = QDir(TaskFolder()).filePath(QStringLiteral("file-r-1_a.zip"));
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Выгрузка успешно сохранена в файл ") + QDir::toNativeSeparators(archive)});
    // The archive is gone once unpacked; its entries stay where it put them.
    EXPECT_EQ(FilesUnder(TaskFolder()), (QStringList{"docs/readme.txt", "file-r-1_a.csv"}));
    QFile readme(QDir(TaskFolder()).filePath(QStringLiteral("docs/readme.txt")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_EQ(readme.readAll(), QByteArray("read me"));

    // The CSV's title line and its two data rows replace the listing in the same grid.
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 3);
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 0), QStringLiteral("c1"));
    // Column 0 holds the row number, so cis, eighth in the CSV, is column 8 of the grid.
    EXPECT_EQ(f->Results().sgZakaz->Cells(8, 1), code);
    EXPECT_EQ(f->Results().sgZakaz->Cells(0, 2), QStringLiteral("2"));

    // Into the code table with the columns' map.
    QTest::mouseClick(f->Results().sbTask_SgKod, Qt::LeftButton);
    EXPECT_EQ(TableMode, QStringLiteral("TASK"));
    EXPECT_FALSE(f->isVisible());
    // Two rows, not three: the CSV titles go to the separate Titles() grid, and row 0 here is the
    // first data row.
    ASSERT_EQ(Grid()->RowCount(), 2);
    // Shows the map from CSV columns to the code table: 8 goes to 1, 1 to 6, 2 to 7, 3 to 8, 7 to
    // 9 and 6 to 10. For the first row this puts the code in column 1 and RCPT-1 in column 9.
    const struct {
        int col;
        QString first, second;
    } cells[] = {{0, "1", "2"},   {1, code, "0104601234567893215Zyxwvut2"},
                 {6, "a1", "b1"}, {7, "a2", "b2"},
                 {8, "a3", "b3"}, {9, "RCPT-1", "RCPT-2"},
                 {10, "a6", "b6"}};
    for (const auto &c : cells) {
        EXPECT_EQ(Grid()->Cells(c.col, 0), c.first) << c.col;
        EXPECT_EQ(Grid()->Cells(c.col, 1), c.second) << c.col;
    }
    // The titles go by the same map, so "cis" stands above the codes and "receipt" above column 9.
    const std::pair<int, const char *> titles[] = {{1, "cis"}, {6, "c1"},      {7, "c2"},
                                                   {8, "c3"},  {9, "receipt"}, {10, "c6"}};
    for (const auto &[col, title] : titles)
        EXPECT_EQ(Titles()->Cells(col, 0), QString::fromUtf8(title)) << col;
}

TEST_F(UnloadTasksTest, ATableUnderNineColumnsLeavesTheCodeEmptyAndOtherColumnsAsTheyWere)
{
    // The table holds codes before: the columns outside the map keep their cells.
    FillCodes({QStringLiteral("0104601234567893210000000000001") + QChar(0x1D) + QStringLiteral("93tail"),
               QStringLiteral("0104601234567893210000000000002") + QChar(0x1D) + QStringLiteral("93two")});
    // Seven columns, so the receipt is there but the eighth, which feeds the code cell, isn't.
    const QString csv = QStringLiteral("c1,c2,c3,c4,c5,c6,receipt\r\na1,a2,a3,a4,a5,a6,RCPT-1");
    UnloadFake::ServeArchive(fake, kResultId, UnloadFake::ZipBytes({{QStringLiteral("file-r-1_a.csv"), csv.toUtf8()}}));
    ListAndSelect(kResultId);
    QTest::mouseClick(page->sbGetTask, Qt::LeftButton);
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    QTest::mouseClick(f->Results().sbTask_SgKod, Qt::LeftButton);

    // The table held two codes and now has one row, as many as the CSV has data lines.
    ASSERT_EQ(Grid()->RowCount(), 1);
    // The mapped cell is emptied although a code stood there before; an old code next to the new
    // receipt would be a false pair.
    EXPECT_EQ(Grid()->Cells(1, 0), QString());
    EXPECT_EQ(Grid()->Cells(9, 0), QStringLiteral("RCPT-1"));
    EXPECT_EQ(Grid()->Cells(6, 0), QStringLiteral("a1"));
    // Row 1 of the old table moved up with the title row's deletion: its tail stays; the
    // first row's went into the titles with that row.
    EXPECT_EQ(Grid()->Cells(2, 0), QChar(0x1D) + QStringLiteral("93two"));
    // Column 2 is outside the map, so its cell travels with its row: the first row became the
    // title row and took "93tail" along.
    EXPECT_EQ(Titles()->Cells(2, 0), QChar(0x1D) + QStringLiteral("93tail"));
}

TEST_F(UnloadTasksTest, AnArchiveReachingOutsideItsFolderIsRefusedAndKept)
{
    const struct {
        const char *entry;
        unsigned mode;
    } cases[] = {{"../outside.txt", 0100644}, {"/tmp/outside.txt", 0100644}, {"sub/link", 0120777}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        dialogs->Clear();
        fake.Clear();
        // The refused archive stays in TASK after each case, so the folder is removed for the next
        // one to start empty.
        QDir(TaskFolder()).removeRecursively();
        // The program folder has files of its own; a snapshot before the download lets the later
        // comparison catch an added one.
        const QStringList homeBefore = QDir(TempProgramHome::Path()).entryList(QDir::Files);
        UnloadFake::ServeArchive(fake, kResultId,
                                 UnloadFake::ZipBytes({{QStringLiteral("file-r-1_a.csv"), "c1\r\na1"},
                                                       {QString::fromUtf8(c.entry), "/etc/passwd", c.mode}}));
        ListAndSelect(kResultId);
        QTest::mouseClick(page->sbGetTask, Qt::LeftButton);
        const QStringList shown = Messages();
        // Saving and unpacking report separately: first that the archive was saved, then that it
        // couldn't be unpacked.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[1].startsWith(
            QStringLiteral("Не удалось распаковать скачанный отчет. Сделайте это самостоятельно\r\nэлемент архива \"")))
            << shown[1].toStdString();
        // The user has to unpack by hand, so the message names the entry that stopped the
        // unpacking.
        EXPECT_TRUE(shown[1].contains(QString::fromUtf8(c.entry)));
        // Only the archive, left for the user; nothing beside the program folder's own files.
        EXPECT_EQ(FilesUnder(TaskFolder()), QStringList{QStringLiteral("file-r-1_a.zip")});
        EXPECT_EQ(QDir(TempProgramHome::Path()).entryList(QDir::Files), homeBefore);
        EXPECT_EQ(f->Results().sgZakaz->RowCount(), 2) << "the listing stays";
    }
}

TEST_F(UnloadTasksTest, ControlCharactersOfEntryNamesStayOutOfTheFilesWritten)
{
    // The line feed and the escape character after "notes" give one space each, hence the two
    // blanks in "notes  [2J.txt". The line feed at the end of the third name is dropped.
    UnloadFake::ServeArchive(fake, kResultId,
                             UnloadFake::ZipBytes({{QStringLiteral("file-r-1_a.csv"), "c1\r\na1"},
                                                   {QStringLiteral("notes\n\x1b[2J.txt"), "n"},
                                                   {QStringLiteral("in\tfo/read\x1bme.txt\n"), "r"}}));
    const QStringList homeBefore = QDir(TempProgramHome::Path()).entryList(QDir::Files);
    ListAndSelect(kResultId);
    QTest::mouseClick(page->sbGetTask, Qt::LeftButton);
    // One message, the one about saving: names that need cleaning don't make unpacking fail.
    EXPECT_EQ(Messages().size(), 1) << Messages().join(u'|').toStdString();
    EXPECT_EQ(FilesUnder(TaskFolder()), (QStringList{"file-r-1_a.csv", "in fo/read me.txt", "notes  [2J.txt"}));
    EXPECT_EQ(QDir(TempProgramHome::Path()).entryList(QDir::Files), homeBefore);
    // The CSV still reaches the grid, although the other entries had their names changed.
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), QStringLiteral("a1"));
}

TEST_F(UnloadTasksTest, AResultIdThatIsNoPlainNameAsksNothing)
{
    // The listing takes the id as it comes and the row can be selected; the id is checked when the
    // download is asked for.
    ListAndSelect(QStringLiteral("../../x"));
    // Forgets the listing's own request, so the check below sees what the download click sends.
    fake.Clear();
    QTest::mouseClick(page->sbGetTask, Qt::LeftButton);
    EXPECT_TRUE(fake.Received().isEmpty());
    // ASSERT, because the next line reads the first message.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Идентификатор выгрузки \"../../x\" не подходит")));
    EXPECT_TRUE(FilesUnder(TaskFolder()).isEmpty());
}

TEST_F(UnloadTasksTest, AFailedDownloadNamesItsStatus)
{
    ListAndSelect(kResultId);
    // Set after the listing, which needed a good reply to get a row selected.
    fake.Answer(QStringLiteral("GET"), UnloadFake::ArchivePath(kResultId),
                JsonReplyFake::ErrorReply(404, QStringLiteral("нет")));
    QTest::mouseClick(page->sbGetTask, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Ошибка (404) при скачивании выгрузки. Попробуйте позже")});
    EXPECT_TRUE(FilesUnder(TaskFolder()).isEmpty());

    dialogs->Clear();
    // Points the service to a port where no answer is expected. No new listing is made, so the
    // click below has to pick up the changed host from the settings.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    QTest::mouseClick(page->sbGetTask, Qt::LeftButton);
    // Without any HTTP reply there is no status to name, so the text differs from the 404 one.
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Сервер выгрузок не доступен или отсутствует интернет. Попробуйте позже")});
}

TEST_F(UnloadTasksTest, AnArchiveWithoutTheResultsCsvIsUnpackedButNotShown)
{
    // "report.csv" is a valid entry but not the expected "file-r-1_a.csv", so the page has no
    // table to show.
    UnloadFake::ServeArchive(fake, kResultId, UnloadFake::ZipBytes({{QStringLiteral("report.csv"), "c1\r\na1"}}));
    ListAndSelect(kResultId);
    QTest::mouseClick(page->sbGetTask, Qt::LeftButton);
    EXPECT_EQ(Messages().size(), 1);
    // The zip itself is removed here too: that depends on the unpacking, not on whether a table
    // was found.
    EXPECT_EQ(FilesUnder(TaskFolder()), QStringList{QStringLiteral("report.csv")});
    // The listing stays in the grid.
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    // Still the result's id and not "a1" from the unpacked file.
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), kResultId);
}
