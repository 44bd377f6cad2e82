/*
 * Shows a list of GTIN lines as a table whose first row can act as a title, and keeps the selected
 * row and column widths steady while the rows change. The model holds the rows and announces
 * changes to Qt; the view holds the selected row, the widths and the measured texts. Opening,
 * folding, unfolding and sorting replace the content inside a model reset, whose signal puts the
 * widths back, and then restore the current cell themselves. Where these methods move the current
 * cell, m_quiet keeps cellSelected from being emitted.
 */
#include "catalogue/gtin_card_grid.h"

#include "catalogue/core/gtin_card_rows.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QScopedValueRollback>

#include <algorithm>
#include <future>
#include <memory>

// The rows as the view asks for them; the title row painted as the program's grids paint
// fixed cells.
class GtinCardGridModel : public QAbstractTableModel
{
public:
    explicit GtinCardGridModel(QObject *parent) : QAbstractTableModel(parent) { }

    // The table is flat: Qt may ask for the children of a cell, and a valid parent has to answer
    // 0.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows.RowCount(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows.ColCount(); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // With fixedRows at 0 no row counts as a title, so row 0 of a folded grid is painted as
        // data.
        const bool title = index.row() < fixedRows;
        switch (role) {
        case Qt::DisplayRole: return rows.Cell(index.column(), index.row());
        case Qt::BackgroundRole: return title ? QVariant(titleBack) : QVariant();
        case Qt::ForegroundRole: return title ? QVariant(titleText) : QVariant();
        case Qt::TextAlignmentRole:
            return title ? QVariant(int(Qt::AlignCenter)) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
        default: return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        if (index.row() < fixedRows)
            return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    // `change` must finish its edits of rows and fixedRows before it returns, because views read
    // the model again at endResetModel. A reset also clears the view's current index, so callers
    // follow it with RestoreCurrent.
    template <class Change>
    void Reset(Change change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    void CellChanged(int col, int row) { emit dataChanged(index(row, col), index(row, col)); }
    void AddRow()
    {
        // The count is taken before the append: with 5 rows the new one is announced as row 5.
        const int row = rows.RowCount();
        beginInsertRows({}, row, row);
        rows.AppendRow();
        endInsertRows();
    }
    // Not for the last remaining row: rows.DeleteRow only empties that one, and Qt would be told
    // of a removal that didn't happen.
    void RemoveRow(int row)
    {
        beginRemoveRows({}, row, row);
        rows.DeleteRow(row);
        endRemoveRows();
    }

    nk::GtinCardRows rows;
    int fixedRows = 0;
    QBrush titleBack;
    QBrush titleText;
};

GtinCardGrid::GtinCardGrid(QWidget *parent) : QTableView(parent), m_model(new GtinCardGridModel(this))
{
    // The model goes in before the connections below: setModel makes the selection model they use,
    // and it lets the base view handle a reset before ApplyColumns runs.
    setModel(m_model);
    m_model->titleBack = palette().button();
    m_model->titleText = palette().buttonText();
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        // Qt would otherwise widen a narrow column to its own minimum section size.
        header->setMinimumSectionSize(0);
        // Rows of one height: a list of a hundred thousand lines is never measured.
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // m_row follows the current cell even while m_quiet holds the signal back. Invalid indexes and
    // the title row are skipped, so m_row keeps its last data row.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!current.isValid() || current.row() < FixedRows())
            return;
        m_row = current.row();
        if (!m_quiet)
            emit cellSelected(current.column(), m_row);
    });
    // A reset drops the header's widths and hidden columns: put them back.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ApplyColumns(); });
    // The widths must be filled before Fold, whose reset ends in ApplyColumns and indexes them by
    // column. They are sized this once, so the column count has to stay the same for the grid's
    // life.
    m_colWidths.assign(size_t(ColCount()), horizontalHeader()->defaultSectionSize());
    Fold();
}

GtinCardGrid::~GtinCardGrid() = default;

void GtinCardGrid::Fold()
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->Reset([this] {
        m_model->rows.Clear();
        m_model->fixedRows = 0;
    });
    m_measuredWidest.clear();
    m_gridLineWidth = 0;
    setShowGrid(false);
    m_row = 0;
    RestoreCurrent();
}

bool GtinCardGrid::Open(const QString &listFile, bool vetColumns, const QString &cardFile)
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    bool read = false;
    m_model->Reset([&] {
        // The card file is read while the list is scanned: neither waits on the other.
        std::future<std::shared_ptr<nk::GtinCardRows::CardsRead>> cards =
            std::async(std::launch::async, &nk::GtinCardRows::ReadCards, cardFile);
        read = m_model->rows.Open(listFile, vetColumns);
        // When the list can't be read the cards are dropped, but the future of std::async still
        // waits for its thread as it is destroyed, so the read of the card file has ended when
        // Open returns.
        if (read)
            m_model->rows.JoinCards(*cards.get());
        // A list of its header line alone has no row under a title.
        m_model->fixedRows = read && m_model->rows.RowCount() > 1 ? 1 : 0;
    });
    m_measuredWidest.clear();
    m_gridLineWidth = read ? 1 : 0;
    setShowGrid(read);
    m_row = read && RowCount() > 1 ? 1 : 0;
    RestoreCurrent();
    return read;
}

// The row already there becomes the title and the appended one the data row: row 0 turns fixed,
// row 1 is selected. A grid that has a title row is left alone.
void GtinCardGrid::Unfold()
{
    if (FixedRows() > 0)
        return;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->Reset([this] {
        m_model->rows.AppendRow();
        m_model->fixedRows = 1;
    });
    m_gridLineWidth = 1;
    setShowGrid(true);
    m_row = 1;
    RestoreCurrent();
}

QString GtinCardGrid::Cells(int col, int row) const
{
    return m_model->rows.Cell(col, row);
}

void GtinCardGrid::SetCells(int col, int row, const QString &text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return;
    // Row 0 needs no clearing, since each fit measures the title row afresh.
    if (row > 0 && m_model->rows.RowFromFile(row))
        m_measuredWidest.clear(); // the row is measured as a changed one from now on
    m_model->rows.SetCell(col, row, text);
    m_model->CellChanged(col, row);
}

QString GtinCardGrid::Gtin(int row) const
{
    return m_model->rows.Gtin(row);
}

int GtinCardGrid::RowCount() const
{
    return m_model->rows.RowCount();
}

int GtinCardGrid::ColCount() const
{
    return m_model->rows.ColCount();
}

int GtinCardGrid::FixedRows() const
{
    return m_model->fixedRows;
}

int GtinCardGrid::GridLineWidth() const
{
    return m_gridLineWidth;
}

int GtinCardGrid::Row() const
{
    return m_row;
}

// Emits no cellSelected, because RestoreCurrent is quiet: a caller that wants to react to the new
// row does so itself.
void GtinCardGrid::SetRow(int row)
{
    if (row < FixedRows() || row >= RowCount())
        return;
    m_row = row;
    RestoreCurrent();
    scrollTo(m_model->index(m_row, std::max(currentIndex().column(), 0)));
}

int GtinCardGrid::AppendRow()
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->AddRow();
    return RowCount() - 1;
}

void GtinCardGrid::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_measuredWidest.clear();
    // The single row is emptied, not removed, so no removal is announced. CellChanged covers one
    // cell only; the viewport update repaints the others.
    if (RowCount() == 1) {
        m_model->rows.DeleteRow(row);
        m_model->CellChanged(0, 0);
        viewport()->update();
        return;
    }
    // The row that moves up into the selected one's place becomes the selected one.
    const int current = m_row > row ? m_row - 1 : m_row;
    // The new selection is worked out before this call, as the removal can move the current cell
    // and so overwrite m_row. With row 5 selected, deleting row 3 gives 4, while deleting row 5
    // keeps 5, now the row that was below.
    m_model->RemoveRow(row);
    // Only the title row is left: it becomes an ordinary row, since fixedRows drops to 0.
    if (RowCount() <= FixedRows())
        m_model->Reset([this] { m_model->fixedRows = RowCount() - 1; });
    m_row = std::min(current, RowCount() - 1);
    RestoreCurrent();
}

int GtinCardGrid::FindGtin(const QString &text, bool whole) const
{
    // The search starts below the title row, so a title never matches.
    return m_model->rows.FindGtin(text, whole, FixedRows());
}

// The selection stays at its row number and does not follow the GTIN that stood there. The sampled
// rows are picked by position, so a new order calls for a new measurement.
void GtinCardGrid::SortRows(int col, int mode)
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->Reset([&] { m_model->rows.Sort(col, mode); });
    m_measuredWidest.clear();
    RestoreCurrent();
}

int GtinCardGrid::ColWidths(int col) const
{
    if (col < 0 || col >= ColCount())
        return 0;
    return m_colWidths[size_t(col)];
}

void GtinCardGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    // Every negative width is stored as -1. m_colWidths is the copy that counts, because Qt's
    // header loses its widths at a reset.
    width = std::max(width, -1);
    m_colWidths[size_t(col)] = width;
    setColumnHidden(col, width < 0);
    if (width >= 0)
        setColumnWidth(col, width);
}

// Works in two passes: the sampled file rows and cards go into the cache m_measuredWidest, then
// the title and changed rows are added to a copy of it. A width of -1 means no text was found,
// which is how a column ends up hidden.
void GtinCardGrid::FitColumnsToText(int first, int last, int padding)
{
    first = std::max(first, 0);
    last = std::min(last, ColCount() - 1);
    if (first > last)
        return;
    const QFontMetrics metrics = fontMetrics();
    const nk::GtinCardRows &rows = m_model->rows;
    // Names, brands and codes repeat down a column and across columns: each text is measured
    // once a fit.
    QHash<QString, int> widths;
    // Makes a measuring function that raises the maxima of the given vector, so both passes share
    // one table of text widths. Empty texts are skipped and leave a column at -1.
    const auto measurer = [&metrics, &widths](std::vector<int> &widest) {
        return [&metrics, &widths, &widest](int col, const QString &text) {
            if (text.isEmpty() || col < 0 || size_t(col) >= widest.size())
                return;
            auto width = widths.constFind(text);
            if (width == widths.constEnd())
                width = widths.insert(text, metrics.horizontalAdvance(text));
            widest[size_t(col)] = std::max(widest[size_t(col)], *width);
        };
    };
    // The data rows as their lines read and the cards are measured once a list (the window
    // fits its columns again after every save); changed rows each time.
    if (m_measuredWidest.empty()) {
        // All columns are measured, not just `first` to `last`, because a later call may ask for
        // others and reuse the cache.
        m_measuredWidest.assign(size_t(ColCount()), -1);
        auto measure = measurer(m_measuredWidest);
        for (int row : rows.SampleRows(kSampledRows)) {
            const QStringList &cells = rows.Row(row);
            for (int c = 0; c < cells.size(); ++c)
                measure(c, cells[c]);
        }
        rows.VisitCardCells(measure);
    }
    // A copy, so that the width of an edited text doesn't stay in the cache and the column can
    // shrink once the text gets shorter.
    std::vector<int> widest = m_measuredWidest;
    auto measure = measurer(widest);
    // The title row, whose titles come and go, too.
    std::vector<int> live = rows.ChangedRows();
    if (live.empty() || live.front() != 0)
        live.insert(live.begin(), 0);
    for (int row : live) {
        const QStringList &cells = rows.Row(row);
        for (int c = first; c <= last && c < cells.size(); ++c)
            measure(c, cells[c]);
    }
    for (int c = first; c <= last; ++c) {
        const int width = widest[size_t(c)];
        // A widest text of 57 pixels with a grid line of 1 and a padding of 4 gives 62.
        SetColWidths(c, width >= 0 ? width + GridLineWidth() + padding : -1);
    }
}

void GtinCardGrid::ApplyColumns()
{
    for (int c = 0; c < ColCount(); ++c)
        SetColWidths(c, m_colWidths[size_t(c)]);
}

// Brings m_row into range and makes it the current cell. With 5 rows and a title row, a stored 7
// becomes 4 and a stored 0 becomes 1. The rollback restores the earlier m_quiet, so a call from a
// quiet method leaves that method quiet.
void GtinCardGrid::RestoreCurrent()
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_row = std::max(std::min(m_row, RowCount() - 1), FixedRows());
    const int col = std::max(currentIndex().column(), 0);
    setCurrentIndex(m_model->index(m_row, col));
}

void GtinCardGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedTitle = index.isValid() && index.row() < FixedRows();
    if (m_pressedTitle) {
        // The title row never becomes the selected row; its click is reported on release.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // A click on the cell that is already current changes nothing in the selection model, so the
    // signal is emitted here. For another cell the currentChanged handler has emitted it, and the
    // comparison prevents a second one.
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid() && index == before && currentIndex() == before)
        emit cellSelected(index.column(), index.row());
}

// Only a press that began on the title row is handled here. The column reported is the one under
// the release; a release on a data row or outside the cells reports nothing.
void GtinCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressedTitle) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    m_pressedTitle = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.row() < FixedRows())
        emit titleClicked(index.column());
    event->accept();
}

QModelIndex GtinCardGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The base class may answer with the title row, for example for Up on row 1; the column is
    // kept and the row is replaced.
    const QModelIndex index = QTableView::moveCursor(action, modifiers);
    if (!index.isValid() || index.row() >= FixedRows())
        return index;
    // Keys stop at the first data row.
    return FixedRows() < RowCount() ? m_model->index(FixedRows(), index.column()) : currentIndex();
}
