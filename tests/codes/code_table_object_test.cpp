// The code table as an object of its own: given its controls and a context, without the
// main window, it does the table's work and tells the pages what changed by its signals.
#include "codes/code_table.h"

#include "connection/core/document_sender.h"
#include "core/shared_state.h"
#include "pages/page_context.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A window with the table's controls and a context that counts what the table asks of it.
class TableWindow : public PageContext
{
public:
    // Codes() dereferences table, which stays null until the make_unique line below has finished,
    // so nothing may call it earlier.
    TableWindow()
    {
        CodeTableControls c;
        // Every control gets m_window as its Qt parent, so the window deletes them and the raw
        // pointers kept here must not be deleted by hand.
        c.codes = new StringGrid(&m_window);
        c.titles = new StringGrid(&m_window);
        c.status = new QStatusBar(&m_window);
        c.panel0 = new QLabel(&m_window);
        c.panel1 = new QLabel(&m_window);
        c.progress = new QProgressBar(&m_window);
        c.search = new QLineEdit(&m_window);
        c.showDoc = new QAction(&m_window);
        // Both grids start with one blank row and three columns, the same shape that clearing
        // leaves behind.
        c.codes->SetRowCount(1);
        c.codes->SetColCount(3);
        c.titles->SetRowCount(1);
        c.titles->SetColCount(3);
        // The controls struct is local to the constructor, so the two controls the tests touch
        // directly are kept as members.
        search = c.search;
        showDoc = c.showDoc;
        table = std::make_unique<CodeTable>(*this, c);
        table->SetUp();
    }

    CodeTable &Codes() override { return *table; }
    DocumentSender &Sender() override { return m_sender; }
    QString Thumbprint() const override { return QString(); }
    QString Inn() const override { return QStringLiteral("7700000000"); }
    QString ParticipantName() const override { return QString(); }
    void ControlsChanged() override { ++controlsChanged; }
    void ShowPage(QWidget *, bool) override { }
    QWidget *Window() override { return &m_window; }
    // The table never asks for these.
    labels::LabelPrinting &Labels() override { std::abort(); }
    // Shares one counter with ControlsChanged(), so a test that expects 1 proves a single request
    // but not which of the two calls made it.
    void ControlsAndTokenChanged() override { ++controlsChanged; }
    void ShowTokenState(bool) override { }
    void OpenPage(QWidget *) override { }
    bool CheckInn() override { return true; }
    QString CompanyName(const QString &) override { return QString(); }
    QString GroupCaption() const override { return QString(); }
    void ReapplyGroup() override { }
    void RefreshControls() override { }

    // Rows "1|code|tail" for the codes given.
    void Fill(const QStringList &codes)
    {
        StringGrid *g = table->Grid();
        g->SetRowCount(int(codes.size()));
        for (int r = 0; r < codes.size(); ++r) {
            g->SetCells(0, r, QString::number(r + 1));
            g->SetCells(1, r, codes[r]);
            // The literal is split in two because a hex escape takes every hex digit after it:
            // "\x1D93abc" would be read as one oversized character code.
            g->SetCells(2, r, QStringLiteral("\x1D") + QStringLiteral("93abc"));
        }
    }
    QStringList Column(int c) const { return table->Grid()->Cols(c); }

    QWidget m_window;
    DocumentSender m_sender;
    // Declared after m_window and m_sender, so it is destroyed before them and the table never
    // outlives the controls it was given.
    std::unique_ptr<CodeTable> table;
    QLineEdit *search = nullptr;
    QAction *showDoc = nullptr;
    int controlsChanged = 0;
};

class CodeTableObjectTest : public ::testing::Test
{
protected:
    // TableMode is a global shared by all tests in the process, so each test starts from "CZ"
    // whatever ran before it.
    void SetUp() override { TableMode = QStringLiteral("CZ"); }
    void TearDown() override
    {
        TableMode = QStringLiteral("CZ");
        // The search position is global too; left above zero, it would make a later search begin
        // in the middle of its table.
        SearchStartRow = 0;
    }
};

TEST_F(CodeTableObjectTest, DeletingARowRenumbersAndTellsTheRowCountAndTheControls)
{
    // Row to delete (from 0) and the codes left, each numbered from 1 again.
    const struct {
        int row;
        QStringList left;
    } cases[] = {
        {0, {QStringLiteral("B"), QStringLiteral("C")}},
        {1, {QStringLiteral("A"), QStringLiteral("C")}},
        {2, {QStringLiteral("A"), QStringLiteral("B")}},
    };
    for (const auto &c : cases) {
        // A new window for each case puts controlsChanged back to 0; it is not reset anywhere
        // else.
        TableWindow w;
        w.Fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        w.table->Grid()->SetRow(c.row);
        // The spy is attached after Fill and SetRow, so it records only what the deletion emits.
        QSignalSpy counted(w.table.get(), &CodeTable::rowsCounted);
        w.table->sbDelClick();
        EXPECT_EQ(w.Column(1), c.left) << c.row;
        EXPECT_EQ(w.Column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << c.row;
        // An ASSERT, since front() on an empty spy is undefined; a failure here leaves the whole
        // test, not just this case.
        ASSERT_EQ(counted.size(), 1) << c.row;
        EXPECT_EQ(counted.front().front().toInt(), 2) << c.row;
        EXPECT_EQ(w.controlsChanged, 1) << c.row;
    }
}

TEST_F(CodeTableObjectTest, DeletingTheLastRowClearsTheTableAndTellsThePages)
{
    TableWindow w;
    w.Fill({QStringLiteral("A")});
    // Five columns and the "Agregat" mode are set up so that the return to 3 and "CZ" is a visible
    // change.
    w.table->Grid()->SetColCount(5);
    TableMode = QStringLiteral("Agregat");
    QSignalSpy cleared(w.table.get(), &CodeTable::cleared);
    QSignalSpy counted(w.table.get(), &CodeTable::rowsCounted);
    w.table->sbDelClick();
    EXPECT_EQ(w.table->Grid()->ColCount(), 3);
    EXPECT_TRUE(w.table->Grid()->Cells(1, 0).isEmpty());
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    ASSERT_EQ(cleared.size(), 1);
    // The table held packages: the packaging page is told so.
    EXPECT_TRUE(cleared.front().front().toBool());
    ASSERT_EQ(counted.size(), 1);
    // The signal carries the number of grid rows, not of codes: a cleared table keeps one blank
    // row, hence 1 and not 0.
    EXPECT_EQ(counted.front().front().toInt(), 1);
}

TEST_F(CodeTableObjectTest, ARowClickTellsThePagesTheRowAndShowsTheReceiptItemOnlyForTasks)
{
    const struct {
        const char *mode;
        // "TASKS" is there to show that the mode is compared whole, not by its beginning.
        bool receipt;
    } cases[] = {{"TASK", true}, {"CZ", false}, {"TASKS", false}, {"WB", false}};
    for (const auto &c : cases) {
        TableWindow w;
        w.Fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        TableMode = QString::fromLatin1(c.mode);
        w.table->Grid()->SetRow(2);
        QSignalSpy chosen(w.table.get(), &CodeTable::rowChosen);
        w.table->sgKodClick();
        ASSERT_EQ(chosen.size(), 1) << c.mode;
        EXPECT_EQ(chosen.front().front().toInt(), 2) << c.mode;
        // A new QAction is visible by default, so false means the table has hidden it; the window
        // itself need not be shown.
        EXPECT_EQ(w.showDoc->isVisible(), c.receipt) << c.mode;
    }
}

TEST_F(CodeTableObjectTest, SearchWalksTheMatchesDownAndStartsAgainAtTheTop)
{
    TableWindow w;
    // "a.c" matches as plain text only: a pattern would find "abc" too.
    w.Fill({QStringLiteral("a.c"), QStringLiteral("abc"), QStringLiteral("xa.cx"), QStringLiteral("zzz")});
    w.search->setText(QStringLiteral("a.c"));
    SearchStartRow = 0;
    QList<int> rows;
    // Four clicks cover two matches (rows 0 and 2), one miss and one restart at row 0.
    for (int i = 0; i < 4; ++i) {
        w.table->sbSearchClick();
        rows << w.table->Grid()->Row();
    }
    // Nothing below the last match: the row stays, and the next search starts at the top.
    EXPECT_EQ(rows, (QList<int>{0, 2, 2, 0}));
}

TEST_F(CodeTableObjectTest, RepeatsTakenWithoutAskingGoToThePagesAndLeaveTheTable)
{
    TableWindow w;
    w.Fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("AB")});
    QSignalSpy unasked(w.table.get(), &CodeTable::repeatsUnasked);
    int count = 0;
    // The false asks for no question to the user, and count comes back as the number of repeats
    // found.
    w.table->SortKode(w.table->Grid(), 1, false, count);
    EXPECT_EQ(count, 1);
    // "AB" starts with "A" and is no repeat of it.
    EXPECT_EQ(w.Column(1), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB")}));
    // "AB" was number 4 and becomes 3, so the numbering has no gap.
    EXPECT_EQ(w.Column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ASSERT_EQ(unasked.size(), 1);
    // The signal carries the repeated code from column 1, without its tail.
    EXPECT_EQ(unasked.front().front().toString(), QStringLiteral("A"));
    EXPECT_EQ(w.controlsChanged, 1);
}

} // namespace
