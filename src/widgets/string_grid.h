#pragma once
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

class QMenu;
class StringGridModel;
class StringTable;

// A string grid: cells addressed as (col, row) with fixed rows and columns counted in,
// so row 0 is the title row when FixedRows() is 1. Fixed cells are painted like headers
// and are never selected or edited. Its rows live in a StringTable (one compact byte
// record per row), so a grid of a million rows stays small and SetRowCount() of any size
// is cheap; a table filled or sorted on its own is shown with one model reset.
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    // Reads outside the grid give an empty text; writes outside it are ignored.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    // Both counts include the fixed rows/columns and never drop below 1; a count at or
    // below the fixed count lowers the fixed count. Rows or columns cut off lose their text.
    int RowCount() const;
    void SetRowCount(int count);
    int ColCount() const;
    void SetColCount(int count);
    int FixedRows() const;
    void SetFixedRows(int count);
    int FixedCols() const;
    void SetFixedCols(int count);

    // -1 hides the column; a later width >= 0 shows it again.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    // Setting the default width gives it to every column, hidden ones included.
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    // 0 = no grid lines.
    int GridLineWidth() const;
    void SetGridLineWidth(int width);

    // The current cell. Setting it to a fixed or missing cell is ignored.
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);

    // A whole row (ColCount() texts) or column (RowCount() texts). SetRows() replaces the
    // row: cells past the list become empty, texts past ColCount() are dropped.
    QStringList Rows(int row) const;
    void SetRows(int row, const QStringList &cells);
    QStringList Cols(int col) const;

    // The rows below move up; the last remaining row is emptied instead of removed.
    void DeleteRow(int row);
    // An empty row before `row` (row == RowCount() appends).
    void InsertRow(int row);
    // Takes the row out at `from` and puts it back at `to`.
    void MoveRow(int from, int to);
    // Empties every cell; counts stay.
    void Clear();
    // Changes between the outermost BeginUpdate() and EndUpdate() reach the view as one
    // model reset at the end. Loops that fill a grid or insert/delete many rows of a big
    // one belong in such a batch: outside it the view pays a pass over all its rows for
    // every single insert or delete.
    void BeginUpdate();
    void EndUpdate();
    // RowCount() + 1, the new last row filled from `cells`.
    void AppendRow(const QStringList &cells);
    void ReserveRows(int count);

    // The rows as a table (RowCount() x ColCount(), fixed rows and columns included).
    const StringTable &Table() const;
    // Shows a finished table in place of the grid's rows: one model reset, no per-row
    // signals. Column widths, the fixed counts and the current cell stay where the new
    // counts allow; new columns get the default width.
    void SetTable(StringTable &&table);
    // Runs `change` on the grid's own table (no copy) and shows the result with one reset,
    // as SetTable() does.
    void EditTable(const std::function<void(StringTable &)> &change);

    // nullptr = no context menu. The grid does not own the menu.
    void SetPopupMenu(QMenu *menu);
    QMenu *PopupMenu() const;

    // The leftmost column shown (-1 when none shows).
    int LeftCol() const;
    // Shifts the columns sideways as far as `leader`'s are shifted, also past this grid's
    // own scroll range: a title grid without scroll bars keeps its titles over the columns
    // of the grid below it, whose vertical scroll bar leaves it a narrower view.
    void FollowColumns(const StringGrid &leader);

    // Width of a text in the grid's font.
    int TextWidth(const QString &text) const;
    // Widens the column to its widest text (fixed rows included) + the grid line
    // width + padding; hides it (-1) when every cell is empty.
    void FitColumnToText(int column, int padding);
    // Lets the user edit non-fixed cells (double click, F2 or typing).
    void SetEditable(bool editable);
    bool Editable() const;

signals:
    // The current cell moved to (col, row) by a click, a key or SetRow()/SetCol(); a click
    // on the current cell reports it again.
    void cellSelected(int col, int row);
    void cellDoubleClicked(int col, int row);
    // A click on a cell of a fixed row.
    void titleClicked(int col);
    // A left-button click, pressed and released on the same cell, fixed or not (a grid of
    // titles without fixed rows, such as the code table's header, reports its clicks here).
    void cellClicked(int col, int row);
    // The user finished editing a cell.
    void cellEdited(int col, int row);
    // The columns were scrolled sideways; col is the new LeftCol().
    void leftColChanged(int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    friend class StringGridModel;
    bool IsFixed(int col, int row) const;
    void ApplyColumns(int first, int last);
    void RestoreCurrent();
    void OnCurrentChanged(const QModelIndex &current);
    void AfterTableChange();

    StringGridModel *m_model;
    std::vector<int> m_colWidths;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_gridLineWidth = 1;
    int m_row = 1;
    int m_col = 1;
    bool m_quiet = false; // current-cell moves made by the grid itself
    bool m_pressedFixed = false;
    int m_pressedRow = -1; // the cell a left-button press went to
    int m_pressedCol = -1;
    QPointer<QMenu> m_popup;
};
