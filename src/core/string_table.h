#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace string_table_detail {
// A row's bytes: either a heap block of its own, freed with the row (a row filled cell by cell
// grows it with realloc), or a place in the table's large blocks, where rows written whole
// lie back to back and stay until the table goes. The lowest bit tells them apart: a place
// in the blocks is always even and is marked odd.
class RowRecord
{
public:
    RowRecord() noexcept = default;
    RowRecord(std::nullptr_t) noexcept { }
    static RowRecord Own(uint8_t *block) noexcept { return RowRecord(reinterpret_cast<uintptr_t>(block)); }
    static RowRecord InBlocks(uint8_t *place) noexcept { return RowRecord(reinterpret_cast<uintptr_t>(place) | 1); }
    RowRecord(RowRecord &&other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
    RowRecord &operator=(RowRecord &&other) noexcept
    {
        if (this != &other) {
            Free();
            m_bits = other.m_bits;
            other.m_bits = 0;
        }
        return *this;
    }
    ~RowRecord() { Free(); }

    uint8_t *get() const noexcept { return reinterpret_cast<uint8_t *>(m_bits & ~uintptr_t(1)); }
    explicit operator bool() const noexcept { return m_bits != 0; }
    // True for a heap block of its own, which the row may grow in place.
    bool OwnsBlock() const noexcept { return m_bits != 0 && (m_bits & 1) == 0; }
    // The record's place, no longer freed by it.
    uint8_t *Release() noexcept
    {
        uint8_t *place = get();
        m_bits = 0;
        return place;
    }
    // The record as a number and back, the record left empty: for moving many at once.
    uintptr_t ReleaseBits() noexcept
    {
        const uintptr_t bits = m_bits;
        m_bits = 0;
        return bits;
    }
    static RowRecord FromBits(uintptr_t bits) noexcept { return RowRecord(bits); }

private:
    explicit RowRecord(uintptr_t bits) noexcept : m_bits(bits) { }
    void Free() noexcept
    {
        if (OwnsBlock())
            FreeBlock(get());
    }
    static void FreeBlock(uint8_t *block) noexcept;

    uintptr_t m_bits = 0;
};

// The large blocks of one table (see the .cpp).
class RowBlocks;

// Memory of 2 MiB and more as the table's large blocks take it (aligned to huge pages where
// the system has them); FreeLarge() takes the size given to AllocateLarge().
constexpr size_t kLargeAllocation = size_t(2) << 20;
void *AllocateLarge(size_t bytes);
void FreeLarge(void *memory, size_t bytes) noexcept;
// The bytes taken by AllocateLarge() and not yet freed (the heap's own counts miss them).
size_t LargeBytesInUse() noexcept;

// The row list of a million rows is itself 8 MB of fresh memory: taken as the blocks are.
template <class T>
struct RowListAllocator {
    using value_type = T;
    RowListAllocator() noexcept = default;
    template <class U>
    RowListAllocator(const RowListAllocator<U> &) noexcept
    {
    }
    T *allocate(size_t n)
    {
        if (n * sizeof(T) >= kLargeAllocation)
            return static_cast<T *>(AllocateLarge(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T *p, size_t n) noexcept
    {
        if (n * sizeof(T) >= kLargeAllocation)
            FreeLarge(p, n * sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }
    friend bool operator==(const RowListAllocator &, const RowListAllocator &) noexcept { return true; }
};
using RowList = std::vector<RowRecord, RowListAllocator<RowRecord>>;
} // namespace string_table_detail

// The rows of a string grid without the grid: cells addressed as (col, row), both counts
// at least 1, so code that fills, sorts or scans a table of a million codes runs the same
// on a table as on a grid and the grid shows the finished table in one go. Only QtCore:
// no view, no fonts.
//
// Each row is one compact byte record (UTF-8 texts back to back); trailing empty cells
// and rows without text cost (almost) nothing, so SetRowCount() of any size is cheap.
// A row written whole into an empty row (SetRowUtf8(), SetRows(), AppendRow()) goes into
// large blocks the table keeps, so a fill of a million rows takes a few dozen allocations;
// so does a row filled cell by cell, left to right, while no other row was written after
// it. A row edited later moves to a block of its own, and the place it left (as that of a
// deleted row) stays taken until the table is cleared or goes.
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
    // The UTF-8 bytes of every cell of a row, ColCount() of them (none outside the table),
    // valid while the row stays unchanged.
    void RowUtf8(int row, std::vector<QByteArrayView> &cells) const;
    // The UTF-8 bytes of one cell (empty outside the table), valid while its row stays
    // unchanged: for lookups into a large table without a text object per cell.
    QByteArrayView CellUtf8(int col, int row) const;
    // Calls `visit` with the UTF-8 bytes of every non-empty cell of `col`, row by row.
    void VisitColumn(int col, const std::function<void(QByteArrayView)> &visit) const;
    // Calls `visit` with the column and the UTF-8 bytes of every non-empty cell, row by row and
    // left to right: work on every column in one pass over the table.
    void VisitCells(const std::function<void(int col, QByteArrayView)> &visit) const;

    // A number that stays while the table's texts and counts stay and that no other table
    // (nor this one after a change) has: a view may keep what it worked out from the table as
    // long as the stamp is the same.
    quint64 Stamp() const;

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
    // Where `sameCell` is given, (*sameCell)[k] tells whether the k-th row of the order has the
    // same cell in `col` as the row before it (SameCell(); 0 for the first).
    std::vector<int> SortedRows(int col, Qt::SortOrder order = Qt::AscendingOrder,
                                std::vector<char> *sameCell = nullptr) const;
    // Puts the rows in ascending key order. A column outside the table sorts by the
    // empty text, i.e. by the rows' whole text.
    void SortRows(int col);

private:
    using RowRecord = string_table_detail::RowRecord;

    void StoreRow(int row, const QStringList &texts);
    // Where a row written whole goes: the large blocks when the row is empty, else (an edit)
    // a block of its own; nullptr for the latter.
    string_table_detail::RowBlocks *FillBlocks(int row);
    // Puts a row's record at `row` (inside the table).
    void PutRecord(int row, RowRecord record);
    // No row holds text any more: the large blocks go too.
    void DropAllRows();
    // Every change of texts or counts: the next Stamp() is a new one.
    void Changed() { m_stamp.store(0, std::memory_order_relaxed); }

    string_table_detail::RowList m_rows;                      // rows past its end are empty
    std::unique_ptr<string_table_detail::RowBlocks> m_blocks; // made by the first fill
    int m_rowCount;
    int m_colCount;
    mutable std::atomic<quint64> m_stamp{0}; // 0: none drawn since the last change
};
