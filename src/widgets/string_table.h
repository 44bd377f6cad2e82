#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace string_table_detail {
// Row records are malloc'd (see the .cpp), so a row filled cell by cell grows with realloc.
struct FreeRecord
{
    void operator()(uint8_t *record) const noexcept;
};
using RowRecord = std::unique_ptr<uint8_t, FreeRecord>;
} // namespace string_table_detail

// The rows of a string grid without the grid: cells addressed as (col, row), both counts
// at least 1, so code that fills, sorts or scans a table of a million codes runs the same
// on a table as on a grid and the grid shows the finished table in one go. Only QtCore:
// no view, no fonts.
//
// Each row is one compact byte record (UTF-8 texts back to back); trailing empty cells
// and rows without text cost (almost) nothing, so SetRowCount() of any size is cheap.
// Move-only: a table of a million rows is never copied by accident.
class StringTable
{
public:
    explicit StringTable(int colCount = 1, int rowCount = 1);
    StringTable(StringTable &&other) noexcept;
    StringTable &operator=(StringTable &&other) noexcept;
    ~StringTable();

    // Reads outside the table give an empty text; writes outside it are ignored.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    // Cells(col, rowA) == Cells(col, rowB), without making either text.
    bool SameCell(int col, int rowA, int rowB) const;

    // Never below 1. Rows or columns cut off lose their text: they come back empty.
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int count);
    int ColCount() const { return m_colCount; }
    void SetColCount(int count);

    // A whole row (ColCount() texts) or column (RowCount() texts); outside the table an
    // empty list. SetRows() replaces the row: cells past the list become empty, texts past
    // ColCount() are dropped.
    QStringList Rows(int row) const;
    void SetRows(int row, const QStringList &cells);
    QStringList Cols(int col) const;
    // As SetRows() from the UTF-8 bytes of the cells, column 0 first: for fills of many rows
    // whose bytes are at hand, without a text object per cell.
    void SetRowUtf8(int row, const QByteArrayView *cells, qsizetype count);
    // Calls `visit` with the UTF-8 bytes of every non-empty cell of `col`, row by row.
    void VisitColumn(int col, const std::function<void(QByteArrayView)> &visit) const;

    // The rows below move up; the last remaining row is emptied instead of removed.
    void DeleteRow(int row);
    // Removes every listed row (any order; repeats and rows outside the table are ignored)
    // in one pass over the table, as DeleteRow() of each from the highest down would.
    void DeleteRows(const std::vector<int> &rows);
    // Rows row .. row + count - 1 (as far as the table goes) in one step, the rows below
    // moving up; deleting every row leaves one empty row.
    void DeleteRows(int row, int count);
    // An empty row before `row` (row == RowCount() appends).
    void InsertRow(int row);
    // Takes the row out at `from` and puts it back at `to`.
    void MoveRow(int from, int to);
    // Empties every cell; counts stay.
    void Clear();
    // RowCount() + 1, the new last row filled from `cells`.
    void AppendRow(const QStringList &cells);
    void ReserveRows(int count);

    // The code table's sort: every row's key is its cell in `col`, "@", then each of its
    // cells followed by CR LF; keys compare as cp1251 bytes, unsigned, a prefix first. So
    // "457" sorts before "45" (the "@" after "45" is above "7"), "ё" before "а", and rows
    // with equal cells are ordered by their whole text.
    //
    // SortedRows() gives the row indices in key order and leaves the table alone (the
    // duplicate scan walks it descending); rows whose keys are equal keep their order.
    std::vector<int> SortedRows(int col, Qt::SortOrder order = Qt::AscendingOrder) const;
    // Puts the rows in ascending key order. A column outside the table sorts by the
    // empty text, i.e. by the rows' whole text.
    void SortRows(int col);

private:
    using RowRecord = string_table_detail::RowRecord;

    void StoreRow(int row, const QStringList &texts);

    std::vector<RowRecord> m_rows;   // rows past its end are empty
    int m_rowCount;
    int m_colCount;
};
