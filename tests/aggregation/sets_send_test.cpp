// The set documents from the page "Наборы" as a user drives them: the sets file, the
// workbook, SETS_AGGREGATION sent signed to the fake national system and one set dissolved.
#include "aggregation/sets_page.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/core/xlsx_reader.h"
#include "core/shared_state.h"
#include "fake/true_api_docs_fake.h"
#include "labels/label_print_page.h"
#include "platform/clock.h"
#include "support/parsed_xml.h"
#include "support/signed_program.h"
#include "support/test_text.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Has to pass the control digit of a ten-digit INN: the first nine digits times the weights 2, 4,
// 10, 3, 5, 9, 4, 6, 8 sum to 267, and 267 mod 11 is 3, the last digit. The wrong INN used further
// down ends in 4.
const QString kSetsSenderInn = QStringLiteral("7707083893");
const QString kSentSetA = QStringLiteral("0104650000000011215AAAAAAAAAAA");
const QString kSentSetB = QStringLiteral("0104650000000028215BBBBBBBBBBB");
// Holds a double quote, a less-than sign and an ampersand: JSON has to escape the first, XML the
// other two unless they stand in CDATA.
const QString kSetQ = QStringLiteral("010465000000003521\"Q<&");
const QString kSentItem1 = QStringLiteral("0104600000000017215item0001");
const QString kSentItem2 = QStringLiteral("0104600000000024215item0002");
const QString kItem3 = QStringLiteral("0104600000000031215it\"em3");

const QString kInnNeeded = QStringLiteral("Вы не указали ИНН участника оборота!");
const QString kInnWrong = QStringLiteral("Введен некорректный ИНН участника оборота");
const QString kSendQuestion = QStringLiteral("Вы уверены, что хотите отправить документ в ГИС МТ?");
const QString kPrintQuestion = QStringLiteral("Вы хотите распечатать этикетки?");

using Sent = TrueApiDocsFake::SentDocument;

// The page "Наборы" reached by its tab, a participant signed in, its table holding built
// sets: A (two members and a blank cell), a row the catalogue refused, B (no members) and
// Q (quotes in its code and member).
class SetsSendTest : public SignedProgramTest<>
{
protected:
    // gtest builds a new fixture for each test, so the folder starts empty and Files() lists just
    // what that test wrote.
    QTemporaryDir dir;
    TMarkirovka *m = nullptr;
    SetsPage *page = nullptr;

    // The order is settings, start, sign-in, page, table. The global Markirovka is read after
    // Start(), and the INN and the token are in place before GoodToken() is called. The tab is
    // opened by a mouse click, after its caption has been checked.
    void SetUp() override
    {
        SignedProgramTest::SetUp();
        WriteSignedSettings();
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        AnswerAccepted();
        m->INN_CZ->setText(kSetsSenderInn);
        HoldToken();
        m->GoodToken();
        page = m->tsNabor;
        QTabBar *bar = m->PageControl1->tabBar();
        const int tab = m->PageControl1->indexOf(page);
        ASSERT_EQ(bar->tabText(tab), QStringLiteral("Наборы"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
        FillSets();
        // Drops what start and sign-in may have shown, so the tests can count dialogs from zero.
        dialogs->Clear();
    }
    // TableMode is global and the send leaves it at NABOR, so it goes back to CZ for the next
    // test.
    void TearDown() override
    {
        SignedProgramTest::TearDown();
        TableMode = QStringLiteral("CZ");
    }

    // The table as building the sets leaves it, with the document buttons shown.
    void FillSets()
    {
        // Column 0 is the row number, 1 the set code, 2 its tail, 3 the status, 4 the name, and
        // members start at 5. The refused row carries the code of set B and one member: if it were
        // taken for a set, B would come up twice, once with that member.
        const std::vector<QStringList> rows = {
            {"1", kSentSetA, kGs + "93abcd", "НАБОР", "Набор А", kSentItem1, "  ", kSentItem2},
            {"2", kSentSetB, kGs + "93efgh", "ОШИБКА", "Не набор", kSentItem1},
            {"3", kSentSetB, kGs + "93efgh", "НАБОР", "Набор Б"},
            {"4", kSetQ, QString(), "НАБОР", "Набор В", kItem3},
        };
        StringGrid *grid = page->sgNabor;
        grid->SetColCount(8);
        grid->SetRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r)
            grid->SetRows(r, rows[size_t(r)]);
        for (QToolButton *b : {page->sbSaveNaborXml, page->sbSaveNaborXlsx, page->sbSaveGIS})
            b->show();
    }

    // Visibility is asked relative to the page, not the screen, so the button can be clicked while
    // another tab is in front, as after the printing round of the send test. A failed ASSERT
    // leaves just this helper; the test itself goes on.
    void Click(QToolButton *button)
    {
        ASSERT_TRUE(button->isVisibleTo(page));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The user clicks a row of the table, then "Расформировать" of its pop-up menu.
    void Dissolve(int row)
    {
        StringGrid *grid = page->sgNabor;
        // Rows count from 0, so Dissolve(3) clicks the fourth row, set Q. Column 1 is the one with
        // the set code.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(grid->Row(), row);
        // The action is triggered without opening the menu, so this check is what ties it to the
        // menu of the table.
        ASSERT_TRUE(page->ppNabor->actions().contains(page->nClearNabor));
        page->nClearNabor->trigger();
    }

    QList<Sent> Received() const { return TrueApiDocsFake::SentDocuments(fake); }
    QStringList Messages() const { return dialogs->Texts(QStringLiteral("message")); }
    QStringList Asked() const { return dialogs->Texts(QStringLiteral("ask")); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }
};

// A row the catalogue refused stands between two sets: each set is its own pack_content; a
// blank member cell is kept as it is, quotes reach the CDATA unchanged.
TEST_F(SetsSendTest, TheSetsFileHoldsEverySetRow)
{
    // A name without an extension gets .xml; one that already ends in .XML stays as typed.
    const struct {
        QString chosen;
        QString written;
    } cases[] = {
        {QStringLiteral("Наборы"), QStringLiteral("Наборы.xml")},
        {QStringLiteral("Мои.XML"), QStringLiteral("Мои.XML")},
    };
    for (const auto &c : cases) {
        dialogs->Clear();
        dialogs->QueueFile(dir.filePath(c.chosen));
        Click(page->sbSaveNaborXml);
        ASSERT_EQ(dialogs->Log().size(), 2);
        const ScriptedDialogs::Shown &save = dialogs->Log()[0];
        EXPECT_EQ(save.kind, QStringLiteral("save"));
        EXPECT_EQ(save.text, QStringLiteral("Сохранение файла формирования наборов"));
        EXPECT_EQ(save.filter, QStringLiteral("Файл для формирования наборов (*.xml)|*.xml"));
        EXPECT_EQ(save.fileName, QStringLiteral("Наборы ИНН") + kSetsSenderInn + "_" + Today().toString("dd.MM.yyyy"));
        const QString path = dir.filePath(c.written);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Документ формирования наборов успешно записан в файл  ")
                                          + QDir::toNativeSeparators(path)});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const ParsedXml parsed(file.readAll());
        ASSERT_TRUE(parsed.result) << parsed.result.description();
        EXPECT_STREQ(parsed.Root().name(), "unit_pack");
        EXPECT_STREQ(parsed.Root().attribute("action_id").value(), "30");
        // pugixml returns a null node for a missing child and an empty string for its attribute,
        // so a lost element shows up as a failed comparison, not a crash.
        EXPECT_STREQ(parsed.Root().child("organisation").child("id_info").child("LP_info").attribute("LP_TIN").value(),
                     "7707083893");
        QStringList packs;
        QList<QStringList> members;
        for (const pugi::xml_node &pack : parsed.Root().children("pack_content")) {
            packs << TextOf(pack.child("pack_code"));
            // The empty list is added before the cis nodes are read, so set B, which has none,
            // still takes its place and members stays in step with packs.
            members << QStringList();
            for (const pugi::xml_node &cis : pack.children("cis"))
                members.back() << TextOf(cis);
        }
        EXPECT_EQ(packs, QStringList({kSentSetA, kSentSetB, kSetQ}));
        EXPECT_EQ(members, QList<QStringList>({{kSentItem1, "  ", kSentItem2}, {}, {kItem3}}));
    }
    EXPECT_EQ(Files(), QStringList({QStringLiteral("Мои.XML"), QStringLiteral("Наборы.xml")}));
}

TEST_F(SetsSendTest, ASetsFileThatCannotBeWrittenOrIsCancelledLeavesNothing)
{
    // The folder in this path does not exist, and the save is not expected to create it.
    dialogs->QueueFile(dir.filePath(QStringLiteral("нет/Наборы")));
    Click(page->sbSaveNaborXml);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Ошибка создания файла")});

    dialogs->Clear();
    // With no file queued the dialog counts as cancelled: it is the single entry in the log, with
    // no message after it.
    Click(page->sbSaveNaborXml);
    EXPECT_EQ(dialogs->Log().size(), 1);
    EXPECT_TRUE(Files().isEmpty());
}

// Every cell of the table, the GS of the tails written as the format escapes it.
TEST_F(SetsSendTest, TheWorkbookHoldsEveryCellOfTheTable)
{
    dialogs->QueueFile(dir.filePath(QStringLiteral("Описание")));
    Click(page->sbSaveNaborXlsx);
    ASSERT_EQ(dialogs->Log().size(), 1);
    const ScriptedDialogs::Shown &save = dialogs->Log()[0];
    EXPECT_EQ(save.filter, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(save.fileName, QStringLiteral("Описание наборов Korvana ИНН ") + kSetsSenderInn);

    const XlsxReadResult read = ReadXlsxFirstSheet(dir.filePath(QStringLiteral("Описание.xlsx")));
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    ASSERT_EQ(read.sheet.rowCount, 4);
    ASSERT_EQ(read.sheet.colCount, 8);
    for (int r = 0; r < 4; ++r) {
        // The reader hands back the escape as it stands in the file, so GS (0x1D) in the expected
        // cells is turned into _x001D_ before comparing.
        QStringList expected = page->sgNabor->Rows(r);
        expected.replaceInStrings(kGs, QStringLiteral("_x001D_"));
        EXPECT_EQ(read.sheet.cells.Rows(r).mid(0, 8), expected) << r;
    }
    // Cells() takes the column first: this is the tail of set A, checked against a literal that
    // does not depend on the replacement above.
    EXPECT_EQ(read.sheet.cells.Cells(2, 0), QStringLiteral("_x001D_93abcd"));
}

// With no INN or a wrong one neither button writes or sends; the wrong one paints the field.
TEST_F(SetsSendTest, TheFileAndTheSendNeedTheParticipantInn)
{
    const struct {
        QString inn;
        QString refusal;
        bool painted;
    } cases[] = {{QString(), kInnNeeded, false}, {QStringLiteral("7707083894"), kInnWrong, true}};
    for (QToolButton *button : {page->sbSaveNaborXml, page->sbSaveGIS}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(button->objectName().toStdString() + " " + c.inn.toStdString());
            m->INN_CZ->setText(c.inn);
            // Clears the colour of the round before. The third round, an empty INN with the second
            // button, follows one that painted the field.
            PaintRequired(m->INN_CZ, false);
            dialogs->Clear();
            // A file name waits in the queue, so a missed INN check would write a file and Files()
            // at the end would show it.
            dialogs->QueueFile(dir.filePath(QStringLiteral("Наборы")));
            Click(button);
            EXPECT_EQ(dialogs->Texts(), QStringList{c.refusal});
            EXPECT_EQ(PaintedColor(m->INN_CZ) == kRequiredColor, c.painted);
            EXPECT_TRUE(m->INN_CZ->hasFocus());
        }
    }
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(SetsSendTest, SetsGoSignedAndTheLabelsAreOffered)
{
    // The common start of each unit, up to the opening quote of its code. The body is compared as
    // text, so the order of keys counts. Unlike the XML file, the document leaves out the blank
    // member cell of A: sntins has two codes where the file has three cis. Set B goes with an
    // empty sntins.
    const std::string unit = R"({"aggregationType":"SETS_AGGREGATION","unitSerialNumber":")";
    const std::string body = R"({"participantId":"7707083893","aggregationUnits":[)" + unit + kSentSetA.toStdString()
                             + R"(","sntins":[")" + kSentItem1.toStdString() + R"(",")" + kSentItem2.toStdString()
                             + R"("]},)" + unit + kSentSetB.toStdString() + R"(","sntins":[]},)" + unit
                             + R"(010465000000003521\"Q<&","sntins":["0104600000000031215it\"em3"]}]})";
    const struct {
        const char *name;
        int print; // the answer to the print question
    } cases[] = {{"printing declined", mrCancel}, {"printing", mrOk}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The round needs an empty record of documents and dialogs, since exactly one document and
        // three questions are expected after it.
        Accepting();
        TableMode = QStringLiteral("CZ");
        m->PageControl1->setCurrentWidget(page);
        // Answers are used up in the order the questions come, so these three lines must follow
        // the dialogue: send, wait for the result, print.
        dialogs->QueueAnswer(mrOk);     // send
        dialogs->QueueAnswer(mrCancel); // the created document's result not awaited
        dialogs->QueueAnswer(c.print);
        Click(page->sbSaveGIS);
        const QList<Sent> sent = Received();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].type, QStringLiteral("SETS_AGGREGATION"));
        EXPECT_EQ(sent[0].document.toStdString(), body);
        EXPECT_TRUE(sent[0].signature.ok && sent[0].signature.detached);
        const QStringList asked = Asked();
        ASSERT_EQ(asked.size(), 3);
        EXPECT_EQ(asked[0], kSendQuestion);
        EXPECT_EQ(asked[2], kPrintQuestion);
        EXPECT_EQ(TableMode, QStringLiteral("NABOR"));
        EXPECT_EQ(m->PageControl1->currentWidget(), c.print == mrOk ? static_cast<QWidget *>(m->tsPrint) : page);
    }

    // Declined: nothing goes.
    Accepting();
    dialogs->QueueAnswer(mrCancel);
    Click(page->sbSaveGIS);
    EXPECT_EQ(dialogs->Texts(), QStringList{kSendQuestion});
    EXPECT_TRUE(Received().isEmpty());
}

// Dissolving is for good: the set is named in a question; a row without a set code or a
// missing INN sends nothing.
TEST_F(SetsSendTest, DissolvingAsksForTheSetOfTheRow)
{
    // No answer is queued, yet one document must arrive: an unscripted question counts as agreed
    // here.
    Dissolve(3);
    EXPECT_EQ(Asked().value(0), QStringLiteral("Расформировать набор ") + kSetQ + "?");
    QList<Sent> sent = Received();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("DISAGGREGATION_DOCUMENT"));
    EXPECT_EQ(sent[0].document,
              QByteArray(R"({"participant_inn":"7707083893","products_list":[{"uitu":"010465000000003521\"Q<&"}]})"));
    EXPECT_TRUE(sent[0].signature.ok);

    Accepting();
    dialogs->QueueAnswer(mrCancel);
    Dissolve(0);
    EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Расформировать набор ") + kSentSetA + "?"});

    Accepting();
    // The INN is checked ahead of the question, so the refusal is the only dialog.
    m->INN_CZ->clear();
    Dissolve(0);
    EXPECT_EQ(dialogs->Texts(), QStringList{kInnNeeded});
    EXPECT_TRUE(m->INN_CZ->hasFocus());

    Accepting();
    // The INN comes back first, so that the emptied row is the sole reason to refuse. The row
    // itself stays in the table and can be clicked.
    m->INN_CZ->setText(kSetsSenderInn);
    page->sgNabor->SetRows(1, {});
    Dissolve(1);
    EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Выберите в таблице набор, который нужно расформировать")});
    EXPECT_TRUE(Received().isEmpty());
}

} // namespace
