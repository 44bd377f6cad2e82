// The clothing form's card table as the user works it: sorting by a title click, the search,
// the status filter, deletion, clearing, colours and the pop-up menu per mode.
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/lp/lp_form.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

// Entry i of the result is grid row i + 1, because the titles in row 0 are skipped. Tests that
// index the list, such as gtins[3] for the card first shown in row 4, count on this.
QStringList GridColumn(const StringGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid->RowCount(); ++r)
        texts << grid->Cells(col, r);
    return texts;
}

} // namespace

// Starts the program once per test and offers the steps of a user at the card table: clicking
// cells and buttons, searching, filtering. SetUp keeps pointers to the clothing form and its grid;
// a test then does its work inside Opened, because the clicks and the colour checks need a form
// that is on screen. Most steps act through real mouse and key events, so the form's own handlers
// run, and the tests read the outcome from the grid, the widgets' visibility and the dialog log.
class CardTableTest : public CardFormOpeningTest
{
protected:
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        // The form exists only after the program has started, so this comes before ClothingForm()
        // is asked for. The ASSERT on it then stops SetUp before sgNK is read through a null
        // pointer.
        StartWith(QString());
        ASSERT_NE(ClothingForm(), nullptr);
        form = ClothingForm();
        grid = form->sgNK;
    }

    // Runs `body` while the form, opened from the main window, is shown modally.
    void Opened(const std::function<void()> &body)
    {
        CardForm *shown = WithForm([&](CardForm *f) {
            ASSERT_EQ(f, form);
            // Clicks and grabbed pixels need a window that is on screen. A failed ASSERT in here
            // leaves the lambda, so `body` does not run at all.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
            body();
        });
        // Compared again once the form has closed, so a run in which WithForm returns another
        // form, or none, fails and does not pass with its checks left out.
        EXPECT_EQ(shown, form);
    }

    // The cell is scrolled into view first, since visualRect answers in viewport coordinates for
    // the present scroll position and a cell further down would lie outside the viewport. Mind the
    // order: the model takes (row, col), while the grid's Cells takes (col, row).
    QRect CellRect(int col, int row)
    {
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        return grid->visualRect(index);
    }
    void ClickCell(int col, int row)
    {
        // The click goes to the viewport, not the grid: an item view gets its mouse events there,
        // and CellRect is in the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellRect(col, row).center());
    }
    int TitleColumn(const QString &title)
    {
        for (int col = 0; col < grid->ColCount(); ++col)
            if (grid->Cells(col, 0) == title)
                return col;
        // ASSERT needs a function returning void, so the failure is added by hand. The test goes
        // on with column 0 but is marked failed.
        ADD_FAILURE() << "no title " << title.toStdString();
        return 0;
    }
    void Click(QAbstractButton *button)
    {
        // A hidden button cannot be pressed by a user, so that counts as a failure. The ASSERT
        // leaves this helper only; the calling test goes on to its next line.
        ASSERT_TRUE(button->isVisibleTo(form)) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The text put into the search box (QTest types Latin keys only), then "Найти".
    void Search(const QString &text)
    {
        form->edSearch->clear();
        form->edSearch->insert(text);
        Click(form->sbSearch);
    }
    // The filter entry chosen with the keyboard, as a user steps through the list.
    void Filter(const QString &entry)
    {
        QComboBox *box = form->cbStatOtbor;
        ASSERT_TRUE(box->isVisibleTo(form));
        const int wanted = box->findText(entry);
        // findText gives -1 for an entry the list lacks. Without this stop the loop below would
        // press Up for ever, as the index of a filled list never gets to -1 that way.
        ASSERT_GE(wanted, 0) << entry.toStdString();
        box->setFocus();
        if (box->currentIndex() == wanted) // a step away, so the entry is chosen anew
            QTest::keyClick(box, wanted > 0 ? Qt::Key_Up : Qt::Key_Down);
        // Moves one entry per key press, so the entries on the way are chosen too and the table
        // may be filtered several times before the wanted one is reached.
        while (box->currentIndex() != wanted)
            QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
    QColor Background(int col, int row)
    {
        const QRect cell = CellRect(col, row);
        const QImage image = grid->viewport()->grab().toImage();
        // Reads a pixel close to the lower right corner, inside the cell's edges and away from
        // where its text starts. CellRect may scroll the grid, so it has to be called before the
        // picture is taken.
        return image.pixelColor(cell.right() - 2, cell.bottom() - 2);
    }
    // Asks whether the widget would be seen with the form shown, so the answer does not depend on
    // the form's own state.
    bool Shown(QWidget *w) { return w->isVisibleTo(form); }

    // Both pointers are set in SetUp and are not deleted here.
    CardForm *form = nullptr;
    StringGrid *grid = nullptr;
};

TEST_F(CardTableTest, PreparedCardsGetTheirTitlesAndSortByGtinAsText)
{
    Opened([&] {
        LoadPreparedCards(form, PreparedCardRows());
        // Four cards and the titles. The prepared rows hold data alone; the titles come from the
        // form.
        ASSERT_EQ(grid->RowCount(), 5);
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("Гр.ТНВЭД"));
        EXPECT_EQ(grid->Cells(7, 0), QStringLiteral("Целевой пол"));
        EXPECT_EQ(grid->Cells(10, 0), QStringLiteral("Состав"));
        EXPECT_EQ(grid->Cells(30, 0), QStringLiteral("Статус в каталоге"));
        // Every prepared-card tool shows; this form titles its optional columns even when empty.
        for (QWidget *w : {static_cast<QWidget *>(form->sbSaveXlsx), static_cast<QWidget *>(form->cbClearNK),
                           static_cast<QWidget *>(form->sbDelOne), form->pDraft, form->pModerat,
                           static_cast<QWidget *>(form->sbCorrect)})
            EXPECT_TRUE(Shown(w)) << w->objectName().toStdString();
        EXPECT_EQ(grid->Cells(18, 0), QStringLiteral("Отказное письмо"));
        // A width above 0 stands for a shown column; a hidden one reports -1, as the last test of
        // this file checks.
        EXPECT_GT(grid->ColWidths(18), 0);
        EXPECT_GT(grid->ColWidths(14), 0);

        // Sorted as text, the empty GTIN goes first and the eight-digit "46000019" last: it agrees
        // with the longer codes for six characters and then has "1" where they have "0". As a
        // number it would come before them.
        ClickCell(TitleColumn(QStringLiteral("ГТИН")), 0);
        EXPECT_EQ(GridColumn(grid, 14), (QStringList{QString(), QStringLiteral("4600000000091"),
                                                     QStringLiteral("4600000000107"), QStringLiteral("46000019")}));
        // The names have moved along with their GTINs, so whole rows were sorted, not one column.
        EXPECT_EQ(GridColumn(grid, 1), (QStringList{QStringLiteral("Брюки женские"), QStringLiteral("Брюки рабочие"),
                                                    QStringLiteral("Брюки мужские"), QStringLiteral("Брюки детские")}));
        EXPECT_EQ(grid->Cells(14, 0), QStringLiteral("ГТИН"));
        // A click on a data cell sorts nothing.
        ClickCell(1, 2);
        EXPECT_EQ(grid->Cells(14, 1), QString());
        EXPECT_EQ(grid->Row(), 2);

        // Linen titles when row 1 holds group 6302.
        grid->SetCells(0, 1, QStringLiteral("6302"));
        form->TitleSgNKByRow();
        // Under group 6302 columns take on other meanings: "Состав" moves from column 10 to column
        // 9, and column 10 becomes the size. Code that addresses these columns by index has to
        // know the group.
        EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("Код ТНВЭД"));
        EXPECT_EQ(grid->Cells(7, 0), QStringLiteral("Возраст потребителя"));
        EXPECT_EQ(grid->Cells(8, 0), QStringLiteral("Тип текстиля"));
        EXPECT_EQ(grid->Cells(9, 0), QStringLiteral("Состав"));
        EXPECT_EQ(grid->Cells(10, 0), QStringLiteral("Размер изделия"));
        EXPECT_EQ(grid->Cells(11, 0), QStringLiteral("ТН ВЭД 10"));
    });
}

TEST_F(CardTableTest, ListedCardsSortByNumberAsTextThenRenumber)
{
    Opened([&] {
        LoadListedCards(form, ListedCardRows());
        ASSERT_EQ(grid->RowCount(), 12);
        EXPECT_EQ(grid->FixedCols(), 1);
        // The prepared-card tools stay hidden for listed cards.
        for (QWidget *w : {static_cast<QWidget *>(form->cbClearNK), static_cast<QWidget *>(form->sbDelOne),
                           form->pDraft, static_cast<QWidget *>(form->sbCorrect)})
            EXPECT_FALSE(Shown(w)) << w->objectName().toStdString();
        EXPECT_TRUE(Shown(form->sbSaveXlsx));

        // Kept from before the sort, so the expected order can be stated by the cards' old places.
        const QStringList gtins = GridColumn(grid, 1);
        ClickCell(0, 5); // any "№" cell
        // As text the numbers run 1, 10, 11, 2 and so on to 9. These are entries 0, 9 and 10 of
        // the old list, followed by entries 1 to 8.
        QStringList expected{gtins[0], gtins[9], gtins[10]};
        for (int i = 1; i <= 8; ++i)
            expected << gtins[i];
        EXPECT_EQ(GridColumn(grid, 1), expected);
        QStringList numbers;
        for (int i = 1; i <= 11; ++i)
            numbers << QString::number(i);
        // The sort is followed by a renumbering, so the column reads 1 to 11 again and the old
        // numbers are gone.
        EXPECT_EQ(GridColumn(grid, 0), numbers);
        EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("№"));

        // A second click sorts the same way: ascending again.
        ClickCell(TitleColumn(QStringLiteral("Наименование")), 0);
        const QStringList names = GridColumn(grid, 2);
        ClickCell(TitleColumn(QStringLiteral("Наименование")), 0);
        EXPECT_EQ(GridColumn(grid, 2), names);
        EXPECT_EQ(names.first(), QStringLiteral("Брюки"));
        EXPECT_EQ(names.last(), QStringLiteral("Шарф"));
    });
}

TEST_F(CardTableTest, SearchHitsTheTitlesFirstThenGoesOnAndWraps)
{
    Opened([&] {
        LoadPreparedCards(form, PreparedCardRows());
        // Selects row 4, so that a hit in the titles can be seen to leave the selection alone.
        ClickCell(1, 4);
        form->SearchRow = 0; // as every activation leaves it

        // "знак" stands in the title "Товарный знак" and in the brand of row 2. The titles' row
        // offers nothing to view, send, delete or sign.
        form->nDelKart->setVisible(true);
        Search(QStringLiteral("ЗНАК"));
        // The hit is row 0, so the next search starts at row 1, while the grid stays on row 4.
        // nDelKart was made visible just before so that its hiding can be noticed.
        EXPECT_EQ(form->SearchRow, 1);
        EXPECT_EQ(grid->Row(), 4);
        EXPECT_FALSE(form->nDelKart->isVisible());
        Search(QStringLiteral("ЗНАК"));
        EXPECT_EQ(grid->Row(), 2);
        // The search went on from row 1, found the brand in row 2, selected that row and left row
        // 3 as the next start.
        EXPECT_EQ(form->SearchRow, 3);
        // Nothing further down: the selection stays, the next search starts at the top.
        Search(QStringLiteral("ЗНАК"));
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(form->SearchRow, 0);
        // With the start back at 0 the titles are hit again, so the round repeats from its
        // beginning.
        Search(QStringLiteral("ЗНАК"));
        EXPECT_EQ(form->SearchRow, 1);

        Search(QStringLiteral("зима"));
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(form->SearchRow, 0);
        // An empty text does nothing.
        form->SearchRow = 3;
        Search(QStringLiteral("  "));
        EXPECT_EQ(form->SearchRow, 3);
        EXPECT_EQ(grid->Row(), 2);
    });
}

TEST_F(CardTableTest, FilterByStatusKeepsJoinedStatusesAndQuotesThenComesBack)
{
    Opened([&] {
        LoadListedCards(form, ListedCardRows());
        const QString quoted = QStringLiteral("Платье \"Лето\" летнее");

        Filter(QStringLiteral("Черновик"));
        EXPECT_EQ(GridColumn(grid, 5),
                  (QStringList{QStringLiteral("Черновик"), QStringLiteral("Черновик, Требует изменений"),
                               QStringLiteral("Черновик")}));
        // The kept cards are numbered anew from 1, whatever their numbers in the full list were.
        EXPECT_EQ(GridColumn(grid, 0), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(grid->Cells(2, 1), quoted);
        EXPECT_EQ(grid->ColCount(), 9);
        EXPECT_EQ(grid->Cells(5, 0), QStringLiteral("Подробный статус"));
        EXPECT_EQ(form->lbItog->text(), QStringLiteral("3"));
        // The two panels follow the rows now shown: drafts bring up pModerat, and with no card
        // awaiting signature pSignAll is hidden.
        EXPECT_TRUE(Shown(form->pModerat));
        EXPECT_FALSE(Shown(form->pSignAll));

        Filter(QStringLiteral("Ожидает подписания"));
        // This card was not among the drafts shown a moment ago, so a new entry filters the full
        // list and not the rows left by the previous one.
        EXPECT_EQ(GridColumn(grid, 2), (QStringList{QStringLiteral("Носки")}));
        EXPECT_TRUE(Shown(form->pSignAll));
        EXPECT_FALSE(Shown(form->pModerat));
        EXPECT_EQ(form->lbItog->text(), QStringLiteral("1"));

        Filter(QStringLiteral("Любой статус"));
        ASSERT_EQ(grid->RowCount(), 12);
        EXPECT_EQ(grid->Cells(2, 2), quoted);
        EXPECT_EQ(form->lbItog->text(), QStringLiteral("11"));
        EXPECT_TRUE(Shown(form->pSignAll));
        EXPECT_TRUE(Shown(form->pModerat));
        // The table has been filled anew by now; the fixed titles row and number column must still
        // be in place.
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_EQ(grid->FixedCols(), 1);
    });
}

TEST_F(CardTableTest, DataCellsColouredByTheirExactStatus)
{
    Opened([&] {
        LoadListedCards(form, ListedCardRows());
        ClickCell(2, 1); // the published card is the current row
        // The uncoloured, archived and selected rows take their colours from the grid's palette,
        // so those expectations hold under any theme. The rest are fixed values.
        const QPalette palette = grid->palette();
        const struct {
            int row;
            QColor background;
        } cases[] = {
            {2, QColor(255, 255, 170)},           // "Черновик"
            {3, palette.color(QPalette::Base)},   // "Черновик, Требует изменений": no rule
            {4, QColor(255, 0, 0)},               // "Требует изменений"
            {5, QColor(255, 221, 221)},           // "На модерации"
            {6, QColor(204, 255, 204)},           // "Ожидает подписания"
            {7, palette.color(QPalette::Button)}, // "В архиве"
            {8, QColor(255, 0, 0)},               // "Неизвестный статус"
            {9, palette.color(QPalette::Base)},   // "Опубликована"
            {1, palette.color(QPalette::Active, QPalette::Highlight)}, // the current row
        };
        // Two columns far apart, 3 and 8, are read to show that the colour covers the row and not
        // just the status cell.
        for (const auto &c : cases) {
            EXPECT_EQ(Background(3, c.row), c.background) << c.row;
            EXPECT_EQ(Background(8, c.row), c.background) << c.row;
            // Column 0 is the fixed "№" column, never coloured.
            EXPECT_EQ(Background(0, c.row), palette.color(QPalette::Button)) << c.row;
        }

        // After the filter the joined status stays uncoloured.
        Filter(QStringLiteral("Черновик"));
        // The current row is painted in the highlight colour, which would cover a status colour,
        // so the selection is put on row 1 before rows 2 and 3 are read.
        ClickCell(2, 1);
        EXPECT_EQ(Background(3, 2), palette.color(QPalette::Base));
        EXPECT_EQ(Background(3, 3), QColor(255, 255, 170));

        // Prepared cards carry no status: uncoloured.
        LoadPreparedCards(form, PreparedCardRows());
        ClickCell(1, 1);
        EXPECT_EQ(Background(5, 2), palette.color(QPalette::Base));
    });
}

TEST_F(CardTableTest, DeletingTheOnlyRowClearsToPreparedCards)
{
    Opened([&] {
        // Listed cards and sets bring their titles as the first row, so mid(0, 2) leaves the
        // titles and one card. Prepared rows have no titles row, which is why mid(0, 1) further
        // down is one card as well.
        for (const auto &load : {std::function<void()>([this] { LoadListedCards(form, ListedCardRows().mid(0, 2)); }),
                                 std::function<void()>([this] { LoadSets(form, SetRows().mid(0, 2)); })}) {
            load();
            ASSERT_EQ(grid->RowCount(), 2);
            // Shown by hand, so that the check below proves the clearing hides it.
            form->pStatNK->show();
            ClickCell(2, 1);
            form->nDelKart->trigger();
            // Whatever kind of table was loaded, an emptied one falls back to the prepared cards'
            // mode, "TK".
            EXPECT_EQ(form->CardTableMode, QStringLiteral("TK"));
            // A cleared table is a single blank cell with no grid lines around it, not a grid
            // without rows.
            EXPECT_EQ(grid->RowCount(), 1);
            EXPECT_EQ(grid->ColCount(), 1);
            EXPECT_EQ(grid->Cells(0, 0), QString());
            EXPECT_EQ(grid->GridLineWidth(), 0);
            EXPECT_EQ(form->lbItog->text(), QString());
            for (QWidget *w : {static_cast<QWidget *>(form->sbDelOne), static_cast<QWidget *>(form->cbClearNK),
                               static_cast<QWidget *>(form->sbSaveXlsx), form->pStatNK, form->pSearsh, form->pModerat})
                EXPECT_FALSE(Shown(w)) << w->objectName().toStdString();
            for (QAction *a : {form->N1, form->N2, form->nDelKart, form->N4})
                EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
        }

        LoadPreparedCards(form, PreparedCardRows().mid(0, 1));
        ClickCell(1, 1);
        Click(form->sbDelOne);
        EXPECT_EQ(form->CardTableMode, QStringLiteral("TK"));
        EXPECT_EQ(grid->RowCount(), 1);
    });
}

TEST_F(CardTableTest, DeletingAListedCardRenumbersAndKeepsTheSelectionInside)
{
    Opened([&] {
        LoadListedCards(form, ListedCardRows());
        const QStringList gtins = GridColumn(grid, 1);
        ClickCell(2, 3);
        form->nDelKart->trigger();
        EXPECT_EQ(grid->RowCount(), 11);
        // Row 3 held gtins[2]. With that card gone the next one, gtins[3], moves up into the row,
        // and the selection stays on row 3.
        EXPECT_EQ(grid->Cells(1, 3), gtins[3]);
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->Cells(0, 10), QStringLiteral("10"));
        EXPECT_EQ(form->lbItog->text(), QStringLiteral("10"));

        // The last row gone: the selection moves to the new last row.
        ClickCell(2, 10);
        form->nDelKart->trigger();
        EXPECT_EQ(grid->RowCount(), 10);
        EXPECT_EQ(grid->Row(), 9);
        // After the first deletion row r holds gtins[r] from row 3 down. Row 10, with gtins[10],
        // has now gone as well, so the last row is 9.
        EXPECT_EQ(grid->Cells(1, 9), gtins[9]);
        EXPECT_EQ(form->lbItog->text(), QStringLiteral("9"));

        // Prepared cards keep the numbers they hold.
        LoadPreparedCards(form, PreparedCardRows());
        ClickCell(1, 2);
        Click(form->sbDelOne);
        EXPECT_EQ(GridColumn(grid, 1), (QStringList{QStringLiteral("Брюки мужские"), QStringLiteral("Брюки женские"),
                                                    QStringLiteral("Брюки рабочие")}));
        // Column 0 of a prepared card holds its group code, so the renumbering done for listed
        // cards would destroy data here.
        EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("6203"));
    });
}

TEST_F(CardTableTest, ClearingPreparedCardsAsksFirst)
{
    Opened([&] {
        const QString question = QStringLiteral("Вы уверены, что хотите очистить данные в таблице?");
        LoadPreparedCards(form, PreparedCardRows());
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        dialogs->QueueAnswer(mrCancel);
        Click(form->cbClearNK);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{question});
        EXPECT_EQ(grid->RowCount(), 5);

        dialogs->QueueAnswer(mrOk);
        Click(form->cbClearNK);
        // The log has not been cleared in between, so it holds the question from the refused
        // attempt too.
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), (QStringList{question, question}));
        EXPECT_EQ(grid->RowCount(), 1);
        EXPECT_EQ(form->CardTableMode, QStringLiteral("TK"));

        // Sets clear at once.
        dialogs->Clear();
        LoadSets(form, SetRows());
        Click(form->cbClearNK);
        EXPECT_TRUE(dialogs->Log().isEmpty());
        EXPECT_EQ(grid->RowCount(), 1);
        EXPECT_EQ(form->CardTableMode, QStringLiteral("TK"));
    });
}

TEST_F(CardTableTest, PopupMenuFollowsTheModeAndTheClickedRow)
{
    Opened([&] {
        LoadListedCards(form, ListedCardRows());
        const struct {
            int row;
            bool moderate;
            bool sign;
        } listed[] = {
            {1, false, false}, // "Опубликована"
            {2, true, false},  // "Черновик"
            {3, true, false},  // "Черновик, Требует изменений"
            {4, true, false},  // "Требует изменений"
            {6, false, true},  // "Ожидает подписания"
        };
        for (const auto &c : listed) {
            // Hidden before each click, so finding it visible afterwards is the work of that click
            // and not left over from the previous row.
            form->nDelKart->setVisible(false);
            ClickCell(3, c.row);
            EXPECT_TRUE(form->nDelKart->isVisible()) << c.row;
            EXPECT_EQ(form->N2->isVisible(), c.moderate) << c.row;
            EXPECT_EQ(form->N4->isVisible(), c.sign) << c.row;
            EXPECT_TRUE(form->N1->isVisible()) << c.row;
        }
        EXPECT_EQ(grid->PopupMenu(), form->pmNK);
        EXPECT_FALSE(form->nAddNabor->isVisible()); // shown for the card kind "Набор" only

        LoadSets(form, SetRows());
        form->N4->setVisible(false);
        ClickCell(1, 2);
        EXPECT_TRUE(form->nDelKart->isVisible());
        EXPECT_FALSE(form->N2->isVisible());

        // Prepared cards: "Подписать" goes, the rest stays as it was.
        LoadPreparedCards(form, PreparedCardRows());
        form->N4->setVisible(true);
        ClickCell(1, 3);
        EXPECT_FALSE(form->N4->isVisible());
        EXPECT_TRUE(form->nDelKart->isVisible());
        EXPECT_FALSE(form->N2->isVisible());
    });
}

// A form whose descriptor titles only shown columns and has no sets: an optional column
// without data stays hidden and untitled, one with data is titled; the fixed ones always are.
TEST_F(CardTableTest, ATitlesOnlyShownFormLeavesEmptyOptionalColumnsUntitled)
{
    // Static, so that it outlives the forms built on it and the lambda of kWider below can copy it
    // without a capture. It starts as the clothing descriptor and changes three fields.
    static const nk::CardDescriptor kOnlyShown = [] {
        nk::CardDescriptor d = LpDescriptor();
        d.titlesOnlyShown = true;
        d.hideBelowWidth = 17;
        d.setsMode = false;
        return d;
    }();
    CardForm other(kOnlyShown);
    other.show();
    QList<QStringList> rows = PreparedCardRows();
    // A value in one card is enough to show and title column 19 for the whole table. Column 18 has
    // no data in any card, so it stays hidden and its title empty.
    rows[1][19] = QStringLiteral("РОСС RU Д-RU.АЯ46.В.12345");
    LoadPreparedCards(&other, rows);
    StringGrid *g = other.sgNK;
    EXPECT_EQ(g->Cells(18, 0), QString());
    EXPECT_EQ(g->ColWidths(18), -1);
    EXPECT_EQ(g->Cells(19, 0), QStringLiteral("Свидетельство о гос. регистрации"));
    EXPECT_GT(g->ColWidths(19), 0);
    EXPECT_EQ(g->Cells(17, 0), QStringLiteral("Категория"));
    EXPECT_EQ(g->Cells(13, 0), QStringLiteral("Вид товара (при отсутствии)"));
    EXPECT_FALSE(other.nAddNabor->isVisible());
    other.hide();

    // The hiding limit is the descriptor's: a column as narrow as the limit shows only where
    // the limit lies below it.
    for (const QString &text : {QStringLiteral("1"), QStringLiteral("i"), QStringLiteral("11"), QStringLiteral("r")}) {
        // Foretells the width the column will get: the text, the grid line and 10 more. It depends
        // on the font, which is why several short texts are tried.
        const int width = g->TextWidth(text) + g->GridLineWidth() + 10;
        // Only a width from 17 to 19 tells the two descriptors apart. At 18, say, the column shows
        // under the limit of 17 and is hidden under the limit of 20.
        if (width < 17 || width >= 20)
            continue;
        static const nk::CardDescriptor kWider = [] {
            nk::CardDescriptor d = kOnlyShown;
            d.hideBelowWidth = 20;
            return d;
        }();
        for (const nk::CardDescriptor *d : {&kOnlyShown, &kWider}) {
            // A new form for each descriptor, so no widths or titles carry over from the other
            // one.
            CardForm f(*d);
            QList<QStringList> narrow = PreparedCardRows();
            narrow[0][27] = text;
            LoadPreparedCards(&f, narrow);
            EXPECT_EQ(f.sgNK->ColWidths(27) > 0, width >= d->hideBelowWidth) << d->hideBelowWidth;
            EXPECT_EQ(f.sgNK->Cells(27, 0).isEmpty(), width < d->hideBelowWidth) << d->hideBelowWidth;
        }
        // One suitable text settles the matter. The skip below is reached only if none of the four
        // has a width in the range.
        return;
    }
    GTEST_SKIP() << "no text of a width between the two limits in this font";
}
