#pragma once
#include <QTableView>

#include <vector>

class GtinCardGridModel;

// The list of the GTIN card window: the lines of the GTIN list with their cards, read from
// the file only as rows are shown, so a list of a hundred thousand GTINs opens at once.
// Cells are addressed (col, row) as in the program's string grids: row 0 is the title row
// while FixedRows() is 1, and it is never selected.
class GtinCardGrid : public QTableView
{
    Q_OBJECT
public:
    explicit GtinCardGrid(QWidget *parent = nullptr);
    ~GtinCardGrid() override;

    // One empty row, no title row, no grid lines.
    void Fold();
    // The list's lines (row 0 its header, the title row) with the cards of the card file.
    // False, and folded, when the list can't be read or has no line.
    bool Open(const QString &listFile, bool vetColumns, const QString &cardFile);
    // A folded grid gets a title row over its one empty row.
    void Unfold();

    // Reads outside the grid give an empty text; writes outside it are ignored.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    // Column 1, without reading the row's line.
    QString Gtin(int row) const;
    int RowCount() const;
    int ColCount() const;
    int FixedRows() const;
    int GridLineWidth() const;

    // The selected row; selecting the title row or a missing one is ignored.
    int Row() const;
    void SetRow(int row);

    // An empty row at the end; its index.
    int AppendRow();
    // The rows below move up; the last remaining row is emptied instead of removed.
    void DeleteRow(int row);
    // The first data row whose column 1 holds `text` (equals it with `whole`); -1 for none.
    int FindGtin(const QString &text, bool whole) const;
    // The data rows in the order of a click on a title (nk::SortGtinCardRows).
    void SortRows(int col, int mode);

    // -1 hides the column; a later width >= 0 shows it again.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    // Each column from `first` to `last` as wide as its widest text + the grid line width +
    // `padding`, hidden (-1) when it has none. A list's column is measured on its first and
    // last rows and on rows spread between, not on every row; the cards' columns on every
    // card; rows changed or added always count.
    void FitColumnsToText(int first, int last, int padding);

signals:
    // The selected row moved to `row` by a click or a key; a click on it reports it again.
    void cellSelected(int col, int row);
    // A click on a cell of the title row.
    void titleClicked(int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // Rows measured at each end of the list, and about as many spread between.
    static constexpr int kSampledRows = 128;
    void ApplyColumns();
    void RestoreCurrent();

    GtinCardGridModel *m_model;
    std::vector<int> m_colWidths;
    // The widest text of each column over the sampled rows and the cards; empty until measured.
    std::vector<int> m_measuredWidest;
    int m_gridLineWidth = 0;
    int m_row = 0;
    bool m_quiet = false;
    bool m_pressedTitle = false;
};
