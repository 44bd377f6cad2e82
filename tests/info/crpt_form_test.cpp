/*
 * Builds cash-register export files in memory with crpt_writer, opens them through the main
 * window's menu item with scripted file dialogs, and checks what becomes of them: the rows and
 * titles of the code table, the viewer's text and tree, the saved and printed report, and the
 * remembered folder. Nearly everything runs through Open(), which queues the file name, schedules
 * a callback for the modal viewer and only then triggers the menu item. Checks on the viewer
 * belong in that callback; checks on the table and messages follow once Open() has returned.
 */
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "info/core/crpt_reader.h"
#include "info/crpt_form.h"
#include "labels/label_printer.h"
#include "platform/cp1251.h"
#include "support/crpt_writer.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>

namespace {

using namespace crpt_writer;

const uint64_t kFormGtin = 4601234567893;

// Spells out the code expected for an item made by ItemOf: 01, the GTIN padded to 14 digits
// (04601234567893), 21 and the serial. The digits must be kept in step with kFormGtin.
QString FormCode(const char *serial)
{
    return QStringLiteral("0104601234567893") + QStringLiteral("21") + QString::fromLatin1(serial);
}

QByteArray ItemOf(const QString &name, int64_t kopecks, const char *serial)
{
    return Item(name, kopecks, ProductCode(kFormGtin, serial));
}

class CrptFormTest : public CodesTest
{
protected:
    // The route set by the print test refers to locals of that test's body, which are gone by now,
    // so it is dropped before the base class shuts things down.
    void TearDown() override
    {
        labels::SetPrinterRoute({});
        CodesTest::TearDown();
    }

    QAction *MenuItem() const { return m->findChild<QAction *>(QStringLiteral("crpt1")); }

    // The user picks the menu item and chooses `file`; `inside` runs while the viewer is
    // shown, which is then closed with "Закрыть". False when no viewer opened.
    bool Open(const QString &file, const std::function<void(TCrpt_Form *)> &inside = {})
    {
        dialogs->QueueFile(file);
        bool shown = false;
        // Scheduled before the trigger, because trigger() does not return while the modal viewer
        // is up; the timer fires inside the viewer's own event loop. If another modal widget or
        // none is active, the cast gives null and shown stays false.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TCrpt_Form *>(QApplication::activeModalWidget());
            if (!w)
                return;
            shown = true;
            EXPECT_EQ(w, Crpt_Form);
            if (inside)
                inside(w);
            // The callback may have closed the viewer itself, in which case there is nothing left
            // to click.
            if (w->isVisible())
                QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
        });
        MenuItem()->trigger();
        // Lets a timer that has not fired yet run now: its lambda refers to shown and inside,
        // which end with this call.
        QApplication::processEvents();
        return shown;
    }

    // The tree is built by the viewer's timer a second after it shows.
    static void WaitForTree(TCrpt_Form *w)
    {
        // Polls for up to 3 seconds (60 times 50 ms) and returns without an error when the tree
        // stays empty, so the caller has to check its contents.
        for (int i = 0; i < 60 && w->TreeView1->topLevelItemCount() == 0; ++i)
            QTest::qWait(50);
    }

    // Uses the system's decimal separator, so the expected price holds under any regional setting.
    static QString Money(const char *rubles, const char *kopecks)
    {
        return QStringLiteral("    ") + QString::fromLatin1(rubles) + SystemDecimalSeparator()
               + QString::fromLatin1(kopecks);
    }

    QStringList TitleRow() const { return Titles()->Rows(0); }
};

TEST_F(CrptFormTest, ThreeItemsOfAReceiptFillThreeRowsWithItsDateAndNumber)
{
    ASSERT_NE(MenuItem(), nullptr);
    EXPECT_EQ(MenuItem()->text(), QStringLiteral("Просмотр файла выгрузки из ККТ *.crpt"));
    // The first document has no items and adds no row, though its title appears in the viewer's
    // text. The three rows come from the receipt and share its date and number; prices go in as
    // kopecks, so 8990 is shown as 89 and 90.
    const QString file = WriteFile(
        QStringLiteral("kkt/z1.crpt"),
        File({Document(2, Integer(1040, 16)), Receipt(Utc(2024, 5, 6, 12, 34, 56), 17,
                                                      ItemOf(QStringLiteral("Хлеб"), 5000, "AAAAAAAAAAAAA")
                                                          + ItemOf(QStringLiteral("Молоко"), 8990, "BBBBBBBBBBBBB")
                                                          + ItemOf(QStringLiteral("Сок"), 12000, "CCCCCCCCCCCCC"))}));
    QString shownText;
    ASSERT_TRUE(Open(file, [&](TCrpt_Form *w) {
        shownText = w->reCRPT->toPlainText();
        EXPECT_EQ(w->Memo1->toPlainText(), shownText);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Просмотр файла выгрузки из ККТ"));
    }));
    const QString date = QStringLiteral("06.05.2024");
    EXPECT_EQ(TableRows(),
              (QStringList{
                  "1|" + FormCode("AAAAAAAAAAAAA") + "|" + date + "|17|" + Money("50", "00") + "|    Хлеб",
                  "2|" + FormCode("BBBBBBBBBBBBB") + "|" + date + "|17|" + Money("89", "90") + "|    Молоко",
                  "3|" + FormCode("CCCCCCCCCCCCC") + "|" + date + "|17|" + Money("120", "00") + "|    Сок",
              }));
    EXPECT_EQ(TitleRow(),
              (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"), QStringLiteral("Дата"),
                           QStringLiteral("Номер"), QStringLiteral("Цена"), QStringLiteral("Наименование")}));
    EXPECT_GE(Grid()->ColWidths(3), 60);
    // The titles are a grid of their own, so they stand above the right columns only while the
    // widths agree.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Titles()->ColWidths(c), Grid()->ColWidths(c)) << c;
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(shownText.contains(QStringLiteral(" Отчёт об открытии смены")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("Код идентификации экземпляра")));
    EXPECT_TRUE(Messages().isEmpty());
    const ScriptedDialogs::Shown open = dialogs->Log().first();
    EXPECT_EQ(open.text, QStringLiteral("Файл выгрузки из ККТ"));
    EXPECT_EQ(open.filter, QStringLiteral("Файлы выгруженные из ККТ (*.crpt)|*.crpt"));
}

// Even without items the file switches TableMode to CZ, retitles the columns and numbers the rows
// anew: the 7 put into the second row becomes 2, and the rest of the row stays.
TEST_F(CrptFormTest, AFileWithoutItemsKeepsTheCodesAndRetitlesTheColumns)
{
    FillCodes({QStringLiteral("0104601234567893210000000000001"),
               QStringLiteral("0104601234567893210000000000002") + QChar(0x1D) + QStringLiteral("93abcd")});
    // A row deleted earlier left a gap in the numbers.
    Grid()->SetCells(0, 1, QStringLiteral("7"));
    const QStringList before = TableRows();
    ASSERT_EQ(before.size(), 2);
    TableMode = QStringLiteral("Agregat");
    const QString file =
        WriteFile(QStringLiteral("empty.crpt"), File({Document(2, Time(1012, Utc(2024, 5, 6)) + Integer(1038, 3))}));
    QString shownText;
    ASSERT_TRUE(Open(file, [&](TCrpt_Form *w) { shownText = w->reCRPT->toPlainText(); }));
    EXPECT_EQ(TableRows(), (QStringList{before[0], QString(before[1]).replace(0, 1, QStringLiteral("2"))}));
    EXPECT_EQ(Titles()->Cells(2, 0), QStringLiteral("Дата"));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(shownText.contains(QStringLiteral("Номер смены")));
}

TEST_F(CrptFormTest, ARejectedFileShowsItsMessageAndChangesNoRow)
{
    FillCodes({QStringLiteral("0104601234567893210000000000001")});
    const QStringList before = TableRows();
    // A wrong signature, a right one followed by a count of 0, and a receipt cut by 3 bytes so
    // that its document runs past the end of the file.
    const struct {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {QByteArray("CRPX") + Le(1, 4) + Le(0, 4), crpt::kNotExportFile},
        {QByteArray("CRPT") + Le(0, 4), crpt::kNoDocuments},
        {File({Receipt(Utc(2024, 5, 6), 1, ItemOf(QStringLiteral("Хлеб"), 1, "AAAAAAAAAAAAA"))}).chopped(3),
         crpt::kDamaged.arg(QStringLiteral("документ 1 выходит за конец файла"))},
    };
    for (const auto &c : cases) {
        dialogs->Clear();
        EXPECT_FALSE(Open(WriteFile(QStringLiteral("bad.crpt"), c.bytes)));
        EXPECT_EQ(Messages(), QStringList{c.message});
        EXPECT_EQ(TableRows(), before);
    }
    dialogs->Clear();
    EXPECT_FALSE(Open(QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing.crpt"))));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("При работе с потоком произошла ошибка ")));
}

TEST_F(CrptFormTest, TheTreeHasANodePerDocumentCaptionedWithItsDate)
{
    // This receipt carries its date directly, while the shift report below has one only inside a
    // nested record; both must reach the node's caption.
    const QByteArray receipt = Receipt(Utc(2024, 5, 6, 12, 34, 56), 17, ItemOf(QStringLiteral("Хлеб"), 1, "A"));
    // A shift report whose only date stands inside its counters.
    const QByteArray shift =
        Document(5, Integer(1040, 18) + Record(1194, Time(1012, Utc(2024, 6, 7, 10, 0, 0)) + Integer(1038, 2)));
    const QString file = WriteFile(QStringLiteral("tree.crpt"), File({receipt, shift}));
    QStringList tops;
    QStringList firstChildren;
    ASSERT_TRUE(Open(file, [&](TCrpt_Form *w) {
        WaitForTree(w);
        for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
            tops << w->TreeView1->topLevelItem(i)->text(0);
        QTreeWidgetItem *first = w->TreeView1->topLevelItem(0);
        for (int i = 0; first && i < 2; ++i)
            firstChildren << first->child(i)->text(0);
    }));
    EXPECT_EQ(tops, (QStringList{QStringLiteral("Документ:   Кассовый чек  06.05.2024  12:34:56"),
                                 QStringLiteral("Документ:   Отчёт о закрытии смены      07.06.2024  10:00:00")}));
    // The length shown is four less than the number of bytes Receipt() made. Labels are padded to
    // 40 characters.
    EXPECT_EQ(firstChildren,
              (QStringList{QStringLiteral("Длина документа:").leftJustified(40) + QString::number(receipt.size() - 4),
                           QStringLiteral("Дата, время").leftJustified(40) + QStringLiteral("06.05.2024  12:34:56")}));
}

TEST_F(CrptFormTest, SavesAndPrintsTheText)
{
    const QString file = WriteFile(QStringLiteral("print.crpt"),
                                   File({Receipt(Utc(2024, 5, 6), 17, ItemOf(QStringLiteral("Хлеб"), 1, "A"))}));
    const QString dir = TempProgramHome::Path();
    const QString pdf = QDir(dir).filePath(QStringLiteral("print.pdf"));
    QString printerAsked;
    labels::SetPrinterRoute([&](const QString &name) {
        printerAsked = name;
        return pdf;
    });
    QString text;
    // Each save click uses up one queued name; the fourth finds none and counts as cancelled,
    // without a message. The missing folder gives the error text.
    ASSERT_TRUE(Open(file, [&](TCrpt_Form *w) {
        text = w->Memo1->toPlainText();
        dialogs->QueueFile(QDir(dir).filePath(QStringLiteral("report.txt")));
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        dialogs->QueueFile(QDir(dir).filePath(QStringLiteral("plain")));
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        dialogs->QueueFile(QDir(dir).filePath(QStringLiteral("no/such/folder/x")));
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton); // cancelled
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    }));
    EXPECT_EQ(Messages(),
              (QStringList{"Отчет успешно записан в файл  " + QDir(dir).filePath(QStringLiteral("report.txt")),
                           "Отчет успешно записан в файл  " + QDir(dir).filePath(QStringLiteral("plain")),
                           QStringLiteral("Ошибка создания файла")}));
    // The file holds the text in CP1251 with CRLF line ends and one more CRLF at the end. A name
    // without an extension gets .txt, though the message shows it as typed, and report.txt is not
    // extended twice.
    const QByteArray expected = ToCp1251(QString(text).replace(QLatin1Char('\n'), QLatin1String(kCrLf)) + kCrLf);
    for (const char *name : {"report.txt", "plain.txt"}) {
        QFile saved(QDir(dir).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(saved.readAll(), expected) << name;
    }
    EXPECT_FALSE(QFile::exists(QDir(dir).filePath(QStringLiteral("report.txt.txt"))));
    const QList<ScriptedDialogs::Shown> log = dialogs->Log();
    EXPECT_EQ(log[1].kind, QStringLiteral("save"));
    EXPECT_EQ(log[1].filter, QStringLiteral("Текстовые файлы (*.txt)|*.TXT"));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");
}

// The folder is remembered even though the file in it was rejected, and it outlives the restart
// because it is written to the settings as PathCrpt.
TEST_F(CrptFormTest, TheOpenDialogStartsInTheLastFoldersAlsoAfterARestart)
{
    const QString file = WriteFile(QStringLiteral("kkt/store/bad.crpt"), QByteArray("nope"));
    EXPECT_FALSE(Open(file));
    EXPECT_EQ(Messages(), QStringList{crpt::kNotExportFile});
    Stop();
    Start();
    // After the restart m must be set again, as MenuItem() looks the action up through it.
    m = Markirovka;
    dialogs->Clear();
    EXPECT_FALSE(Open(QString())); // cancelled
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].dir, QFileInfo(file).absolutePath());
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathCrpt=") + QFileInfo(file).absolutePath()));
}

} // namespace
