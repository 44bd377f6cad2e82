#include "widgets/string_grid.h"

#include "core/string_table.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// The grid's view of its table: fixed cells, colours, editing, and the notifications.
// Every change notifies the view at once, except inside a batch, which the view sees as
// one reset.
class StringGridModel : public QAbstractTableModel
{
public:
    explicit StringGridModel(StringGrid *grid) : QAbstractTableModel(grid), m_table(5, 5), m_grid(grid) { }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_table.RowCount(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_table.ColCount(); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_table.Cells(index.column(), index.row());
        case Qt::BackgroundRole: return IsFixed(index.column(), index.row()) ? QVariant(m_fixedBack) : QVariant();
        case Qt::ForegroundRole: return IsFixed(index.column(), index.row()) ? QVariant(m_fixedText) : QVariant();
        default: return {};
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
    const StringTable &Table() const { return m_table; }
    int RowCount() const { return m_table.RowCount(); }
    int ColCount() const { return m_table.ColCount(); }

    void SetCell(int col, int row, const QString &text)
    {
        if (row < 0 || col < 0 || row >= RowCount() || col >= ColCount())
            return;
        m_table.SetCells(col, row, text);
        CellsChanged(row, row, col, col);
    }

    void SetRowTexts(int row, const QStringList &texts)
    {
        if (row < 0 || row >= RowCount())
            return;
        m_table.SetRows(row, texts);
        CellsChanged(row, row, 0, ColCount() - 1);
    }

    void AppendRow(const QStringList &texts)
    {
        const int row = RowCount();
        if (!Batching())
            beginInsertRows({}, row, row);
        m_table.AppendRow(texts);
        if (!Batching())
            endInsertRows();
    }

    void SetRowCount(int count)
    {
        const int old = RowCount();
        if (count == old)
            return;
        const bool notify = !Batching();
        if (notify) {
            if (count > old)
                beginInsertRows({}, old, count - 1);
            else
                beginRemoveRows({}, count, old - 1);
        }
        m_table.SetRowCount(count);
        if (notify) {
            if (count > old)
                endInsertRows();
            else
                endRemoveRows();
        }
    }

    void SetColCount(int count)
    {
        const int old = ColCount();
        if (count == old)
            return;
        const bool notify = !Batching();
        if (notify) {
            if (count > old)
                beginInsertColumns({}, old, count - 1);
            else
                beginRemoveColumns({}, count, old - 1);
        }
        m_table.SetColCount(count);
        if (notify) {
            if (count > old)
                endInsertColumns();
            else
                endRemoveColumns();
        }
    }

    void RemoveRow(int row)
    {
        if (!Batching())
            beginRemoveRows({}, row, row);
        m_table.DeleteRow(row);
        if (!Batching())
            endRemoveRows();
    }

    void InsertRow(int row)
    {
        if (!Batching())
            beginInsertRows({}, row, row);
        m_table.InsertRow(row);
        if (!Batching())
            endInsertRows();
    }

    void MoveRow(int from, int to)
    {
        m_table.MoveRow(from, to);
        CellsChanged(std::min(from, to), std::max(from, to), 0, ColCount() - 1);
    }

    void ClearCells()
    {
        m_table.Clear();
        CellsChanged(0, RowCount() - 1, 0, ColCount() - 1);
    }

    void ReserveRows(int count) { m_table.ReserveRows(count); }

    // Changes of the whole table run inside a batch: the view sees one reset.
    void ReplaceTable(StringTable &&table) { m_table = std::move(table); }
    StringTable &TableInBatch() { return m_table; }

    // Fixed counts that the table no longer leaves room for give way, without notifying.
    void FitFixedToTable()
    {
        m_fixedRows = std::min(m_fixedRows, RowCount() - 1);
        m_fixedCols = std::min(m_fixedCols, ColCount() - 1);
    }

    void SetFixed(int rows, int cols)
    {
        const int oldRows = m_fixedRows;
        const int oldCols = m_fixedCols;
        m_fixedRows = rows;
        m_fixedCols = cols;
        if (oldRows != rows)
            CellsChanged(std::min(oldRows, rows), std::max(oldRows, rows) - 1, 0, ColCount() - 1);
        if (oldCols != cols)
            CellsChanged(0, RowCount() - 1, std::min(oldCols, cols), std::max(oldCols, cols) - 1);
    }

    void SetFixedColours(const QBrush &back, const QBrush &text)
    {
        m_fixedBack = back;
        m_fixedText = text;
        if (m_fixedRows || m_fixedCols)
            CellsChanged(0, RowCount() - 1, 0, ColCount() - 1);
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

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editable = false;

    // The widest text of every column (-1: no text) as FitColumnToText() measured them, for
    // the table (its stamp) and the font they were measured with.
    struct TextWidths {
        quint64 stamp = 0;
        QFont font;
        std::vector<int> widest;
    };
    TextWidths m_textWidths;

private:
    StringTable m_table;
    StringGrid *m_grid;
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
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // The view repaints only the two current cells; a look that marks the whole
                // current row would leave the rest of the old row marked.
                if (current.row() != previous.row())
                    viewport()->update();
                OnCurrentChanged(current);
            });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && !IsFixed(index.column(), index.row()))
            emit cellDoubleClicked(index.column(), index.row());
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit leftColChanged(LeftCol()); });
    // A reset drops the header's section sizes and the current cell: put them back.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumns(0, ColCount() - 1);
        RestoreCurrent();
    });

    m_colWidths.assign(size_t(m_model->ColCount()), m_defaultColWidth);
    ApplyColumns(0, ColCount() - 1);
    RestoreCurrent();
}

StringGrid::~StringGrid() = default;

QString StringGrid::Cells(int col, int row) const
{
    return m_model->Table().Cells(col, row);
}

void StringGrid::SetCells(int col, int row, const QString &text)
{
    m_model->SetCell(col, row, text);
}

int StringGrid::RowCount() const
{
    return m_model->RowCount();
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
    return m_model->ColCount();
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
    return m_model->Table().Rows(row);
}

void StringGrid::SetRows(int row, const QStringList &cells)
{
    m_model->SetRowTexts(row, cells);
}

QStringList StringGrid::Cols(int col) const
{
    return m_model->Table().Cols(col);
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
    // The view moves its current cell off a removed row on its own (to the row below, by its
    // number before the removal); the grid's current row keeps its number instead, so the
    // row that moves up into it is the current one, and a row below follows its cells.
    const int current = m_row > row ? m_row - 1 : m_row;
    m_model->RemoveRow(row);
    m_row = std::min(current, RowCount() - 1);
    if (!m_model->Batching())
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

const StringTable &StringGrid::Table() const
{
    return m_model->Table();
}

void StringGrid::SetTable(StringTable &&table)
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->BeginBatch();
    m_model->ReplaceTable(std::move(table));
    AfterTableChange();
    m_model->EndBatch();
}

void StringGrid::EditTable(const std::function<void(StringTable &)> &change)
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->BeginBatch();
    // The reset must close whatever the change does, a throw included.
    struct Close {
        StringGrid *grid;
        ~Close()
        {
            grid->AfterTableChange();
            grid->m_model->EndBatch();
        }
    } close{this};
    change(m_model->TableInBatch());
}

void StringGrid::AfterTableChange()
{
    m_model->FitFixedToTable();
    m_colWidths.resize(size_t(ColCount()), m_defaultColWidth);
    m_row = std::min(m_row, RowCount() - 1);
    m_col = std::min(m_col, ColCount() - 1);
}

void StringGrid::SetPopupMenu(QMenu *menu)
{
    m_popup = menu;
}

QMenu *StringGrid::PopupMenu() const
{
    return m_popup;
}

int StringGrid::LeftCol() const
{
    return columnAt(0);
}

void StringGrid::FollowColumns(const StringGrid &leader)
{
    const int offset = leader.horizontalHeader()->offset();
    if (horizontalHeader()->offset() == offset)
        return;
    horizontalHeader()->setOffset(offset);
    viewport()->update();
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
        return; // the reset at the end of the batch applies them all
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
    const bool left = event->button() == Qt::LeftButton && index.isValid();
    m_pressedRow = left ? index.row() : -1;
    m_pressedCol = left ? index.column() : -1;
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
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool click = event->button() == Qt::LeftButton && index.isValid() && index.row() == m_pressedRow
                       && index.column() == m_pressedCol;
    if (event->button() == Qt::LeftButton)
        m_pressedRow = m_pressedCol = -1;
    if (m_pressedFixed) {
        m_pressedFixed = false;
        if (event->button() == Qt::LeftButton && index.isValid() && index.row() < FixedRows())
            emit titleClicked(index.column());
        event->accept();
    } else {
        QTableView::mouseReleaseEvent(event);
    }
    if (click)
        emit cellClicked(index.column(), index.row());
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

namespace {

// The texts of a column measured so far: each distinct text once. The texts are the table's
// own bytes, which stay put while the column is visited, so nothing is copied; open addressing
// with a hash of whole 8-byte words keeps a look-up to about one cache line.
class MeasuredTexts
{
public:
    // True the first time `text` is seen. Past kMost texts (a column of texts that never
    // repeat) new ones are no longer kept: every one of them is then new.
    bool Insert(QByteArrayView text)
    {
        if (m_used >= kMost)
            return !Contains(text);
        if (m_used * 2 >= m_slots.size())
            Grow();
        const uint64_t hash = Hash(text);
        for (size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot &slot = m_slots[i];
            if (!slot.data) {
                slot = {hash, text.data(), text.size()};
                ++m_used;
                return true;
            }
            if (slot.hash == hash && slot.size == text.size()
                && std::memcmp(slot.data, text.data(), size_t(text.size())) == 0)
                return false;
        }
    }

private:
    static constexpr size_t kMost = size_t(1) << 16;

    bool Contains(QByteArrayView text) const
    {
        const uint64_t hash = Hash(text);
        for (size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot &slot = m_slots[i];
            if (!slot.data)
                return false;
            if (slot.hash == hash && slot.size == text.size()
                && std::memcmp(slot.data, text.data(), size_t(text.size())) == 0)
                return true;
        }
    }

    struct Slot {
        uint64_t hash = 0;
        const char *data = nullptr; // never null for a text, however short
        qsizetype size = 0;
    };

    static uint64_t Hash(QByteArrayView text)
    {
        const char *p = text.data();
        size_t n = size_t(text.size());
        uint64_t h = uint64_t(n) * 0x9E3779B97F4A7C15ull;
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        if (n) {
            uint64_t word = 0;
            std::memcpy(&word, p, n);
            h = (h ^ word) * 0x94D049BB133111EBull;
            h ^= h >> 29;
        }
        return h ^ (h >> 32);
    }

    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(m_slots.size() * 2, 64));
        old.swap(m_slots);
        for (const Slot &slot : old)
            if (slot.data)
                for (size_t i = slot.hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1))
                    if (!m_slots[i].data) {
                        m_slots[i] = slot;
                        break;
                    }
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

// True for a text of printable ASCII characters and GSs only, with the GSs counted. Eight
// bytes at a time: a code column is a million texts of thirty and more bytes.
bool PlainText(QByteArrayView text, quint64 &separators)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full;
    const char *p = text.data();
    const size_t size = size_t(text.size());
    uint64_t bad = 0;
    quint64 gs = 0;
    auto word = [&](uint64_t w) {
        // The high bit of every byte that is a GS, exactly (no carry between bytes).
        const uint64_t x = w ^ (0x1D * kOnes);
        const uint64_t isGs = ~(((x & kLow) + kLow) | x | kLow);
        // The high bit of every byte below 0x20, and of every byte of 0x7F and above.
        const uint64_t control = ~((w & kLow) + 0x60 * kOnes) & ~w & kHigh;
        const uint64_t high = (((w & kLow) + kOnes) | w) & kHigh;
        bad |= (control & ~isGs) | high;
        gs += ((isGs >> 7) * kOnes) >> 56; // the sum of the bytes' ones
    };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        word(w);
    }
    if (i < size && size >= 8 && std::endian::native == std::endian::little) {
        // The last eight bytes, those already counted turned into blanks (which are plain).
        uint64_t w;
        std::memcpy(&w, p + size - 8, 8);
        const uint64_t seen = (uint64_t(1) << (8 * (8 - (size - i)))) - 1;
        word((w & ~seen) | (0x20 * kOnes & seen));
        i = size;
    }
    for (; i < size; ++i) {
        const uchar u = uchar(p[i]);
        if (u == 0x1D)
            ++gs;
        else if (u < 0x20 || u >= 0x7F)
            return false;
    }
    if (bad)
        return false;
    separators = gs;
    return true;
}

// Widths of plain texts (printable ASCII and GSs) in a proportional font summed from the
// advance of each character and the kerning of each pair, in 1/64 pixel as the shaper counts
// them: far cheaper than shaping a text, and exact but for ligatures and the like. A pair's
// kerning is measured the first time the pair turns up.
class PlainWidths
{
public:
    explicit PlainWidths(const QFontMetrics &metrics) : m_metrics(metrics)
    {
        m_advance.fill(0);
        m_kerning.fill(kUnknown);
        for (char16_t c = 0x1D; c < 0x7F; ++c)
            if (c == 0x1D || c >= 0x20)
                m_advance[c] = Units(QString(QChar(c)));
    }

    qint64 Sum(QByteArrayView text)
    {
        const uchar *p = reinterpret_cast<const uchar *>(text.data());
        const qsizetype size = text.size();
        if (size == 0)
            return 0;
        qint64 sum = m_advance[p[0]];
        for (qsizetype i = 1; i < size; ++i) {
            int &kerning = m_kerning[size_t(p[i - 1]) * 128 + p[i]];
            if (kerning == kUnknown)
                kerning = Units(QString(QChar(p[i - 1])) + QChar(p[i])) - m_advance[p[i - 1]] - m_advance[p[i]];
            sum += m_advance[p[i]] + kerning;
        }
        return sum;
    }

    // A sum in whole pixels, rounded as a measured text's width is.
    static int Pixels(qint64 units) { return int((units + 32) >> 6); }

private:
    static constexpr int kUnknown = std::numeric_limits<int>::min();
    int Units(const QString &text) const { return qRound(m_metrics.horizontalAdvance(text) * 64); }

    QFontMetricsF m_metrics;
    std::array<int, 128> m_advance;
    std::array<int, 128 * 128> m_kerning;
};

// The widest text of every column of `table` (-1: no text in it).
std::vector<int> MeasureColumns(const StringTable &table, const QFont &font, const QFontMetrics &metrics)
{
    // In a fixed-pitch font an ASCII text of printable characters and GSs is as wide as any
    // other of as many characters and GSs: of a million codes only a few texts are measured.
    // In a proportional font such a text's width is summed from its characters, and only the
    // widest by the sum is measured; the column is never narrower than either.
    const bool fixedPitch = QFontInfo(font).fixedPitch();
    std::unique_ptr<PlainWidths> plainWidths;
    struct Column {
        int widest = -1;
        QSet<quint64> shapes; // length and GS count of the plain texts measured
        quint64 lastShape = ~quint64(0);
        qint64 widestSum = -1; // the widest plain text by the sum, when the font is proportional
        QByteArrayView widestBySum;
        // Any other text is measured once however often it stands in the column (statuses,
        // names, owners of a status check repeat on every row).
        MeasuredTexts texts;
        QByteArrayView previous;
    };
    std::vector<Column> columns(size_t(table.ColCount()));
    table.VisitCells([&](int c, QByteArrayView bytes) {
        Column &column = columns[size_t(c)];
        if (column.widest < 0)
            column.widest = 0;
        quint64 separators = 0;
        if (PlainText(bytes, separators)) {
            if (!fixedPitch) {
                if (!plainWidths)
                    plainWidths = std::make_unique<PlainWidths>(metrics);
                const qint64 sum = plainWidths->Sum(bytes);
                if (sum > column.widestSum) {
                    column.widestSum = sum;
                    column.widestBySum = bytes;
                }
                return;
            }
            const quint64 shape = (quint64(bytes.size()) << 32) | separators;
            if (shape == column.lastShape || column.shapes.contains(shape))
                return;
            column.lastShape = shape;
            column.shapes.insert(shape);
            column.widest = qMax(column.widest, metrics.horizontalAdvance(QString::fromUtf8(bytes)));
            return;
        }
        // Statuses, names, owners: a text often repeats the one above it.
        if (bytes.size() == column.previous.size()
            && std::memcmp(bytes.data(), column.previous.data(), size_t(bytes.size())) == 0)
            return;
        column.previous = bytes;
        if (column.texts.Insert(bytes))
            column.widest = qMax(column.widest, metrics.horizontalAdvance(QString::fromUtf8(bytes)));
    });
    std::vector<int> widest;
    widest.reserve(columns.size());
    for (const Column &column : columns) {
        int width = column.widest;
        if (column.widestSum >= 0)
            width = std::max({width, PlainWidths::Pixels(column.widestSum),
                              metrics.horizontalAdvance(QString::fromUtf8(column.widestBySum))});
        widest.push_back(width);
    }
    return widest;
}

} // namespace

void StringGrid::FitColumnToText(int column, int padding)
{
    // The columns are fitted one after another (every column of the code table after each
    // fill): all are measured in one pass over the table, which a million rows of twenty
    // columns make hundreds of megabytes, and kept while the table and the font stay.
    StringGridModel::TextWidths &widths = m_model->m_textWidths;
    const quint64 stamp = Table().Stamp();
    if (widths.stamp != stamp || widths.font != font()) {
        widths.widest = MeasureColumns(Table(), font(), fontMetrics());
        widths.stamp = stamp;
        widths.font = font();
    }
    const int widest = column >= 0 && size_t(column) < widths.widest.size() ? widths.widest[size_t(column)] : -1;
    SetColWidths(column, widest >= 0 ? widest + GridLineWidth() + padding : -1);
}
