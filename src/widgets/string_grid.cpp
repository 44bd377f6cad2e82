#include "widgets/string_grid.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <memory>

namespace {

// One row is one heap block: a varint cell count, a varint byte length per cell, then the
// UTF-8 bytes of the cells back to back. Trailing empty cells are not stored and a row
// without text has no block at all, so short rows and untouched rows cost (almost) nothing.
// malloc'd, so a row filled cell by cell grows in place with realloc.
struct FreeRecord
{
    void operator()(uint8_t *record) const { std::free(record); }
};
using RowRecord = std::unique_ptr<uint8_t, FreeRecord>;

uint8_t *AllocateRecord(size_t size)
{
    auto *record = static_cast<uint8_t *>(std::malloc(size));
    if (!record)
        throw std::bad_alloc();
    return record;
}

struct CellRef
{
    const char *data = nullptr;
    qsizetype size = 0;
};
using CellList = QVarLengthArray<CellRef, 32>;

inline const uint8_t *ReadVarint(const uint8_t *p, uint32_t &value)
{
    value = 0;
    int shift = 0;
    uint8_t byte;
    do {
        byte = *p++;
        value |= uint32_t(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    return p;
}

inline uint8_t *WriteVarint(uint8_t *p, uint32_t value)
{
    while (value >= 0x80) {
        *p++ = uint8_t(value | 0x80);
        value >>= 7;
    }
    *p++ = uint8_t(value);
    return p;
}

inline size_t VarintSize(uint32_t value)
{
    size_t n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

void DecodeRow(const uint8_t *record, CellList &cells)
{
    cells.clear();
    if (!record)
        return;
    uint32_t count;
    const uint8_t *p = ReadVarint(record, count);
    cells.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size;
        p = ReadVarint(p, size);
        cells[i].size = size;
    }
    const char *data = reinterpret_cast<const char *>(p);
    for (uint32_t i = 0; i < count; ++i) {
        cells[i].data = data;
        data += cells[i].size;
    }
}

// Only the lengths in front of the wanted cell are walked.
QString DecodeCell(const uint8_t *record, int col)
{
    if (!record)
        return {};
    uint32_t count;
    const uint8_t *p = ReadVarint(record, count);
    if (uint32_t(col) >= count)
        return {};
    size_t offset = 0;
    uint32_t size = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length;
        p = ReadVarint(p, length);
        if (i < uint32_t(col))
            offset += length;
        else if (i == uint32_t(col))
            size = length;
    }
    if (size == 0)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(p) + offset, qsizetype(size));
}

RowRecord EncodeRow(const CellList &cells)
{
    qsizetype count = cells.size();
    while (count > 0 && cells[count - 1].size == 0)
        --count;
    if (count == 0)
        return nullptr;
    size_t total = VarintSize(uint32_t(count));
    for (qsizetype i = 0; i < count; ++i)
        total += VarintSize(uint32_t(cells[i].size)) + size_t(cells[i].size);
    RowRecord record(AllocateRecord(total));
    uint8_t *p = WriteVarint(record.get(), uint32_t(count));
    for (qsizetype i = 0; i < count; ++i)
        p = WriteVarint(p, uint32_t(cells[i].size));
    for (qsizetype i = 0; i < count; ++i) {
        if (cells[i].size)
            std::memcpy(p, cells[i].data, size_t(cells[i].size));
        p += cells[i].size;
    }
    return record;
}

// Puts a non-empty text in column `col` at or past the end of a row that has cells:
// the lengths grow at the front, the new bytes go at the back.
void AppendCell(RowRecord &record, const CellList &cells, qsizetype col, CellRef text)
{
    const auto *start = reinterpret_cast<const char *>(record.get());
    const size_t oldHeader = size_t(cells.front().data - start);
    const size_t oldData = size_t(cells.back().data + cells.back().size - cells.front().data);
    // Room for the count, the old lengths, one byte per skipped empty cell and the new length.
    QVarLengthArray<uint8_t, 64> header(
        qsizetype(VarintSize(uint32_t(col + 1)) + oldHeader + size_t(col - cells.size()) + 5));
    uint8_t *h = WriteVarint(header.data(), uint32_t(col + 1));
    for (qsizetype i = 0; i < col; ++i)
        h = WriteVarint(h, i < cells.size() ? uint32_t(cells[i].size) : 0);
    h = WriteVarint(h, uint32_t(text.size));
    const size_t newHeader = size_t(h - header.data());

    auto *grown = static_cast<uint8_t *>(std::realloc(record.get(), newHeader + oldData + size_t(text.size)));
    if (!grown)
        throw std::bad_alloc();
    (void)record.release();
    record.reset(grown);
    std::memmove(grown + newHeader, grown + oldHeader, oldData);
    std::memcpy(grown, header.constData(), newHeader);
    std::memcpy(grown + newHeader + oldData, text.data, size_t(text.size));
}

// UTF-8 bytes of a text. Codes and numbers are ASCII: they are copied without going
// through a QByteArray.
class Utf8Text
{
public:
    explicit Utf8Text(const QString &text)
    {
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        const qsizetype size = text.size();
        char16_t any = 0;
        for (qsizetype i = 0; i < size; ++i)
            any |= units[i];
        if (any < 0x80) {
            m_ascii.resize(size);
            for (qsizetype i = 0; i < size; ++i)
                m_ascii[i] = char(units[i]);
            m_ref = {m_ascii.constData(), size};
        } else {
            m_bytes = text.toUtf8();
            m_ref = {m_bytes.constData(), m_bytes.size()};
        }
    }
    CellRef Ref() const { return m_ref; }

private:
    QVarLengthArray<char, 128> m_ascii;
    QByteArray m_bytes;
    CellRef m_ref;
};

} // namespace

// The grid's cells and counts. Every change notifies the view at once, except inside a
// batch, which the view sees as one reset.
class StringGridModel : public QAbstractTableModel
{
public:
    explicit StringGridModel(StringGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rowCount; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_colCount; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Cell(index.column(), index.row());
        case Qt::BackgroundRole:
            return IsFixed(index.column(), index.row()) ? QVariant(m_fixedBack) : QVariant();
        case Qt::ForegroundRole:
            return IsFixed(index.column(), index.row()) ? QVariant(m_fixedText) : QVariant();
        default:
            return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || !m_editable || IsFixed(index.column(), index.row()))
            return false;
        SetCell(index.column(), index.row(), value.toString());
        emit m_grid->cellEdited(index.column(), index.row());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        if (IsFixed(index.column(), index.row()))
            return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        if (m_editable)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool IsFixed(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }
    bool Batching() const { return m_batch > 0; }

    QString Cell(int col, int row) const
    {
        if (row < 0 || col < 0 || row >= m_rowCount || col >= m_colCount || size_t(row) >= m_rows.size())
            return {};
        return DecodeCell(m_rows[size_t(row)].get(), col);
    }

    void SetCell(int col, int row, const QString &text)
    {
        if (row < 0 || col < 0 || row >= m_rowCount || col >= m_colCount)
            return;
        if (size_t(row) >= m_rows.size()) {
            if (text.isEmpty())
                return;
            m_rows.resize(size_t(row) + 1);
        }
        RowRecord &record = m_rows[size_t(row)];
        CellList cells;
        DecodeRow(record.get(), cells);
        const Utf8Text bytes(text);
        if (col >= cells.size()) {
            if (text.isEmpty())
                return;
            if (!cells.isEmpty()) {
                AppendCell(record, cells, col, bytes.Ref());
                CellsChanged(row, row, col, col);
                return;
            }
            cells.resize(col + 1);
        }
        cells[col] = bytes.Ref();
        record = EncodeRow(cells);
        CellsChanged(row, row, col, col);
    }

    QStringList RowTexts(int row) const
    {
        QStringList texts;
        texts.reserve(m_colCount);
        CellList cells;
        if (row >= 0 && size_t(row) < m_rows.size())
            DecodeRow(m_rows[size_t(row)].get(), cells);
        for (int c = 0; c < m_colCount; ++c)
            texts.append(c < cells.size() && cells[c].size ? QString::fromUtf8(cells[c].data, cells[c].size) : QString());
        return texts;
    }

    // Stores the row without notifying.
    void StoreRow(int row, const QStringList &texts)
    {
        const qsizetype count = std::min<qsizetype>(texts.size(), m_colCount);
        std::vector<Utf8Text> bytes;
        bytes.reserve(size_t(count));
        CellList cells;
        cells.resize(count);
        for (qsizetype c = 0; c < count; ++c) {
            bytes.emplace_back(texts[c]);
            cells[c] = bytes.back().Ref();
        }
        RowRecord record = EncodeRow(cells);
        if (size_t(row) >= m_rows.size()) {
            if (!record)
                return;
            m_rows.resize(size_t(row) + 1);
        }
        m_rows[size_t(row)] = std::move(record);
    }

    void SetRowTexts(int row, const QStringList &texts)
    {
        if (row < 0 || row >= m_rowCount)
            return;
        StoreRow(row, texts);
        CellsChanged(row, row, 0, m_colCount - 1);
    }

    void AppendRow(const QStringList &texts)
    {
        const int row = m_rowCount;
        if (!Batching())
            beginInsertRows({}, row, row);
        ++m_rowCount;
        StoreRow(row, texts);
        if (!Batching())
            endInsertRows();
    }

    void SetRowCount(int count)
    {
        if (count == m_rowCount)
            return;
        const bool notify = !Batching();
        if (count > m_rowCount) {
            if (notify)
                beginInsertRows({}, m_rowCount, count - 1);
            m_rowCount = count;
            if (notify)
                endInsertRows();
            return;
        }
        if (notify)
            beginRemoveRows({}, count, m_rowCount - 1);
        m_rowCount = count;
        if (m_rows.size() > size_t(count)) {
            m_rows.resize(size_t(count));
            if (m_rows.size() < m_rows.capacity() / 4)
                m_rows.shrink_to_fit();
        }
        if (notify)
            endRemoveRows();
    }

    void SetColCount(int count)
    {
        if (count == m_colCount)
            return;
        const bool notify = !Batching();
        if (count > m_colCount) {
            if (notify)
                beginInsertColumns({}, m_colCount, count - 1);
            m_colCount = count;
            if (notify)
                endInsertColumns();
            return;
        }
        if (notify)
            beginRemoveColumns({}, count, m_colCount - 1);
        m_colCount = count;
        // Text of the cut columns must not come back when the grid widens again.
        CellList cells;
        for (RowRecord &record : m_rows) {
            if (!record)
                continue;
            DecodeRow(record.get(), cells);
            if (cells.size() > count) {
                cells.resize(count);
                record = EncodeRow(cells);
            }
        }
        if (notify)
            endRemoveColumns();
    }

    void RemoveRow(int row)
    {
        if (!Batching())
            beginRemoveRows({}, row, row);
        if (size_t(row) < m_rows.size())
            m_rows.erase(m_rows.begin() + row);
        --m_rowCount;
        if (!Batching())
            endRemoveRows();
    }

    void InsertRow(int row)
    {
        if (!Batching())
            beginInsertRows({}, row, row);
        if (size_t(row) < m_rows.size())
            m_rows.insert(m_rows.begin() + row, nullptr);
        ++m_rowCount;
        if (!Batching())
            endInsertRows();
    }

    void MoveRow(int from, int to)
    {
        const size_t last = size_t(std::max(from, to));
        if (size_t(std::min(from, to)) < m_rows.size()) {   // else only empty rows move
            if (last >= m_rows.size())
                m_rows.resize(last + 1);
            auto first = m_rows.begin();
            if (from < to)
                std::rotate(first + from, first + from + 1, first + to + 1);
            else
                std::rotate(first + to, first + from, first + from + 1);
        }
        CellsChanged(std::min(from, to), std::max(from, to), 0, m_colCount - 1);
    }

    void ClearCells()
    {
        m_rows.clear();
        m_rows.shrink_to_fit();
        CellsChanged(0, m_rowCount - 1, 0, m_colCount - 1);
    }

    void ReserveRows(int count)
    {
        if (count > 0)
            m_rows.reserve(size_t(count));
    }

    void SetFixed(int rows, int cols)
    {
        const int oldRows = m_fixedRows;
        const int oldCols = m_fixedCols;
        m_fixedRows = rows;
        m_fixedCols = cols;
        if (oldRows != rows)
            CellsChanged(std::min(oldRows, rows), std::max(oldRows, rows) - 1, 0, m_colCount - 1);
        if (oldCols != cols)
            CellsChanged(0, m_rowCount - 1, std::min(oldCols, cols), std::max(oldCols, cols) - 1);
    }

    void SetFixedColours(const QBrush &back, const QBrush &text)
    {
        m_fixedBack = back;
        m_fixedText = text;
        if (m_fixedRows || m_fixedCols)
            CellsChanged(0, m_rowCount - 1, 0, m_colCount - 1);
    }

    void BeginBatch()
    {
        if (m_batch++ == 0)
            beginResetModel();
    }

    void EndBatch()
    {
        if (m_batch == 0)
            return;
        if (--m_batch == 0)
            endResetModel();
    }

    void CellsChanged(int firstRow, int lastRow, int firstCol, int lastCol)
    {
        if (Batching() || firstRow > lastRow || firstCol > lastCol)
            return;
        emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
    }

    int m_rowCount = 5;
    int m_colCount = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editable = false;

private:
    StringGrid *m_grid;
    std::vector<RowRecord> m_rows;   // rows past its end are empty
    int m_batch = 0;
    QBrush m_fixedBack;
    QBrush m_fixedText;
};

StringGrid::StringGrid(QWidget *parent) : QTableView(parent), m_model(new StringGridModel(this))
{
    setModel(m_model);
    m_model->SetFixedColours(palette().button(), palette().buttonText());

    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(0);
        // Fixed sections: a million rows are never measured.
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(m_defaultColWidth);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { OnCurrentChanged(current); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && !IsFixed(index.column(), index.row()))
            emit cellDoubleClicked(index.column(), index.row());
    });
    // A reset drops the header's section sizes and the current cell: put them back.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumns(0, ColCount() - 1);
        RestoreCurrent();
    });

    m_colWidths.assign(size_t(m_model->m_colCount), m_defaultColWidth);
    ApplyColumns(0, ColCount() - 1);
    RestoreCurrent();
}

StringGrid::~StringGrid() = default;

QString StringGrid::Cells(int col, int row) const
{
    return m_model->Cell(col, row);
}

void StringGrid::SetCells(int col, int row, const QString &text)
{
    m_model->SetCell(col, row, text);
}

int StringGrid::RowCount() const
{
    return m_model->m_rowCount;
}

void StringGrid::SetRowCount(int count)
{
    count = std::max(count, 1);
    if (count == RowCount())
        return;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    if (count <= FixedRows())
        SetFixedRows(count - 1);
    m_model->SetRowCount(count);
    m_row = std::min(m_row, count - 1);
    if (!m_model->Batching() && !currentIndex().isValid())
        RestoreCurrent();
}

int StringGrid::ColCount() const
{
    return m_model->m_colCount;
}

void StringGrid::SetColCount(int count)
{
    count = std::max(count, 1);
    const int old = ColCount();
    if (count == old)
        return;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    if (count <= FixedCols())
        SetFixedCols(count - 1);
    m_colWidths.resize(size_t(count), m_defaultColWidth);
    m_model->SetColCount(count);
    m_col = std::min(m_col, count - 1);
    if (!m_model->Batching()) {
        if (count > old)
            ApplyColumns(old, count - 1);
        if (!currentIndex().isValid())
            RestoreCurrent();
    }
}

int StringGrid::FixedRows() const
{
    return m_model->m_fixedRows;
}

void StringGrid::SetFixedRows(int count)
{
    count = std::clamp(count, 0, RowCount() - 1);
    if (count == FixedRows())
        return;
    m_model->SetFixed(count, FixedCols());
    if (m_row < count) {
        m_row = count;
        QScopedValueRollback<bool> quiet(m_quiet, true);
        RestoreCurrent();
    }
}

int StringGrid::FixedCols() const
{
    return m_model->m_fixedCols;
}

void StringGrid::SetFixedCols(int count)
{
    count = std::clamp(count, 0, ColCount() - 1);
    if (count == FixedCols())
        return;
    m_model->SetFixed(FixedRows(), count);
    if (m_col < count) {
        m_col = count;
        QScopedValueRollback<bool> quiet(m_quiet, true);
        RestoreCurrent();
    }
}

int StringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= ColCount())
        return 0;
    return m_colWidths[size_t(col)];
}

void StringGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    m_colWidths[size_t(col)] = std::max(width, -1);
    ApplyColumns(col, col);
}

int StringGrid::DefaultColWidth() const
{
    return m_defaultColWidth;
}

void StringGrid::SetDefaultColWidth(int width)
{
    m_defaultColWidth = std::max(width, 0);
    horizontalHeader()->setDefaultSectionSize(m_defaultColWidth);
    std::fill(m_colWidths.begin(), m_colWidths.end(), m_defaultColWidth);
    ApplyColumns(0, ColCount() - 1);
}

int StringGrid::DefaultRowHeight() const
{
    return m_defaultRowHeight;
}

void StringGrid::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
}

int StringGrid::GridLineWidth() const
{
    return m_gridLineWidth;
}

void StringGrid::SetGridLineWidth(int width)
{
    m_gridLineWidth = std::max(width, 0);
    setShowGrid(m_gridLineWidth > 0);
}

int StringGrid::Row() const
{
    return m_row;
}

void StringGrid::SetRow(int row)
{
    if (row < FixedRows() || row >= RowCount())
        return;
    m_row = row;
    if (!m_model->Batching())
        setCurrentIndex(m_model->index(m_row, m_col));
}

int StringGrid::Col() const
{
    return m_col;
}

void StringGrid::SetCol(int col)
{
    if (col < FixedCols() || col >= ColCount())
        return;
    m_col = col;
    if (!m_model->Batching())
        setCurrentIndex(m_model->index(m_row, m_col));
}

QStringList StringGrid::Rows(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return m_model->RowTexts(row);
}

void StringGrid::SetRows(int row, const QStringList &cells)
{
    m_model->SetRowTexts(row, cells);
}

QStringList StringGrid::Cols(int col) const
{
    QStringList texts;
    if (col < 0 || col >= ColCount())
        return texts;
    texts.reserve(RowCount());
    for (int r = 0; r < RowCount(); ++r)
        texts.append(m_model->Cell(col, r));
    return texts;
}

void StringGrid::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    if (RowCount() == 1) {
        // A grid keeps at least one row: deleting the last one empties it.
        m_model->SetRowTexts(0, {});
        return;
    }
    QScopedValueRollback<bool> quiet(m_quiet, true);
    if (RowCount() - 1 <= FixedRows())
        SetFixedRows(RowCount() - 2);
    m_model->RemoveRow(row);
    m_row = std::min(m_row, RowCount() - 1);
    if (!m_model->Batching() && !currentIndex().isValid())
        RestoreCurrent();
}

void StringGrid::InsertRow(int row)
{
    if (row < 0 || row > RowCount())
        return;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->InsertRow(row);
}

void StringGrid::MoveRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= RowCount() || to >= RowCount() || from == to)
        return;
    m_model->MoveRow(from, to);
}

void StringGrid::Clear()
{
    m_model->ClearCells();
}

void StringGrid::BeginUpdate()
{
    m_model->BeginBatch();
}

void StringGrid::EndUpdate()
{
    m_model->EndBatch();
}

void StringGrid::AppendRow(const QStringList &cells)
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->AppendRow(cells);
}

void StringGrid::ReserveRows(int count)
{
    m_model->ReserveRows(count);
}

void StringGrid::SetPopupMenu(QMenu *menu)
{
    m_popup = menu;
}

QMenu *StringGrid::PopupMenu() const
{
    return m_popup;
}

int StringGrid::TextWidth(const QString &text) const
{
    return fontMetrics().horizontalAdvance(text);
}

void StringGrid::SetEditable(bool editable)
{
    if (editable == m_model->m_editable)
        return;
    m_model->m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    viewport()->update();
}

bool StringGrid::Editable() const
{
    return m_model->m_editable;
}

bool StringGrid::IsFixed(int col, int row) const
{
    return m_model->IsFixed(col, row);
}

void StringGrid::ApplyColumns(int first, int last)
{
    if (m_model->Batching())
        return;   // the reset at the end of the batch applies them all
    for (int c = first; c <= last && c < ColCount(); ++c) {
        const int width = m_colWidths[size_t(c)];
        if (width < 0) {
            setColumnHidden(c, true);
        } else {
            setColumnHidden(c, false);
            setColumnWidth(c, width);
        }
    }
}

void StringGrid::RestoreCurrent()
{
    if (m_model->Batching())
        return;
    m_row = std::clamp(m_row, FixedRows(), RowCount() - 1);
    m_col = std::clamp(m_col, FixedCols(), ColCount() - 1);
    QScopedValueRollback<bool> quiet(m_quiet, true);
    setCurrentIndex(m_model->index(m_row, m_col));
}

void StringGrid::OnCurrentChanged(const QModelIndex &current)
{
    if (!current.isValid() || IsFixed(current.column(), current.row()))
        return;
    m_row = current.row();
    m_col = current.column();
    if (!m_quiet)
        emit cellSelected(m_col, m_row);
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedFixed = index.isValid() && IsFixed(index.column(), index.row());
    if (m_pressedFixed) {
        // Fixed cells never become current; a title click is reported on release.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid() && index == before && currentIndex() == before)
        emit cellSelected(index.column(), index.row());
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedFixed) {
        m_pressedFixed = false;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index.isValid() && index.row() < FixedRows())
            emit titleClicked(index.column());
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && IsFixed(index.column(), index.row())) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popup) {
        event->ignore();
        return;
    }
    m_popup->popup(event->globalPos());
    event->accept();
}

void StringGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        m_model->SetFixedColours(palette().button(), palette().buttonText());
    QTableView::changeEvent(event);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = QTableView::moveCursor(action, modifiers);
    if (!index.isValid() || !IsFixed(index.column(), index.row()))
        return index;
    // Keys stop at the first non-fixed row and column.
    const int row = std::max(index.row(), FixedRows());
    const int col = std::max(index.column(), FixedCols());
    if (row >= RowCount() || col >= ColCount())
        return currentIndex();
    return m_model->index(row, col);
}

void StringGrid::FitColumnToText(int column, int padding)
{
    int widest = 0;
    bool anyText = false;
    for (int row = 0; row < RowCount(); ++row) {
        const QString text = Cells(column, row);
        if (text.isEmpty())
            continue;
        anyText = true;
        widest = qMax(widest, TextWidth(text));
    }
    SetColWidths(column, anyText ? widest + GridLineWidth() + padding : -1);
}
