#include "widgets/string_grid.h"

#include "widgets/string_table.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <utility>

// The grid's view of its table: fixed cells, colours, editing, and the notifications.
// Every change notifies the view at once, except inside a batch, which the view sees as
// one reset.
class StringGridModel : public QAbstractTableModel
{
public:
    explicit StringGridModel(StringGrid *grid) : QAbstractTableModel(grid), m_table(5, 5), m_grid(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_table.RowCount(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_table.ColCount(); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_table.Cells(index.column(), index.row());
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
            [this](const QModelIndex &current) { OnCurrentChanged(current); });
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
    struct Close
    {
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

void StringGrid::FitColumnToText(int column, int padding)
{
    int widest = 0;
    bool anyText = false;
    const QFontMetrics metrics = fontMetrics();
    // In a fixed-pitch font an ASCII text of printable characters and GSs is as wide as any
    // other of as many characters and GSs: of a million codes only a few texts are measured.
    const bool fixedPitch = QFontInfo(font()).fixedPitch();
    QSet<quint64> measured;
    Table().VisitColumn(column, [&](QByteArrayView bytes) {
        anyText = true;
        if (fixedPitch) {
            bool plain = true;
            quint64 separators = 0;
            for (const char c : bytes) {
                const uchar u = uchar(c);
                if (u == 0x1D) {
                    ++separators;
                } else if (u < 0x20 || u >= 0x7F) {
                    plain = false;
                    break;
                }
            }
            if (plain) {
                const quint64 key = (quint64(bytes.size()) << 32) | separators;
                if (measured.contains(key))
                    return;
                measured.insert(key);
            }
        }
        widest = qMax(widest, metrics.horizontalAdvance(QString::fromUtf8(bytes)));
    });
    SetColWidths(column, anyText ? widest + GridLineWidth() + padding : -1);
}
