// The grid area of the national-system window, shared by its pages.
#include "orders/result_grid.h"

#include "connection/zakaz_grid.h"
#include "orders/suz_context.h"
#include "widgets/colors.h"
#include "widgets/drop_down_watch.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

using namespace ui;

namespace {

// Builds the grid area the pages share, with its tool panel, the new-order lines, the main grid
// and two hidden grids, and decides how each cell is painted. The constructor builds the widgets
// first and connects them afterwards. At painting time a delegate asks ZakazCellLook or
// NewCellLook for every cell; both start from BaseLook, and the main grid then lays the status
// colours over ordinary data cells. Two columns of the main grid steer this: 6 holds the status
// and 21 the mark that MarkTakenGtins sets for GTINs already in the new order.
const QColor kLightGreen(204, 255, 204);
const QColor kYellow(255, 255, 170);
const QColor kAzure(238, 255, 255);
using colors::kNavy;
using colors::kPink;

// Compares the whole text, case included: "Подписан. Отправлен в ГИС МТ" does not match
// "Подписан", which keeps such statuses under separate rules.
bool OneOf(const QString &text, std::initializer_list<const char16_t *> list)
{
    for (const char16_t *item : list)
        if (text == QString::fromUtf16(item))
            return true;
    return false;
}

// The colour rules of the data rows by their status (column 6) and the mark of the new
// order (column 21). Later rules paint over earlier ones.
bool StatusColours(const QString &status, const QString &mark, const QPalette &palette, QColor &back, QColor &text)
{
    // If no rule applies, `back` and `text` are left untouched, so the caller's base colours stay
    // in force.
    bool any = false;
    const auto paint = [&](const QColor &b, const QColor &t) {
        back = b;
        text = t;
        any = true;
    };
    const QColor black(Qt::black);
    // The last condition searches inside the text, so a processing error matches with any details
    // around it; the other statuses must match in full.
    if (OneOf(status, {u"Отклонен", u"Ошибка доставки", u"Неизвестный статус"})
        || status.contains(QStringLiteral("Ошибка обработки")))
        paint(colors::kLightRed, black);
    // Because rules run in order, the mark beats the red above but not the rules below: a marked
    // "Отклонен" row ends green, a marked "Создан" row ends yellow.
    if (OneOf(status, {u"Доступен", u"Подписан", u"Активен"}) || mark == QLatin1String("1"))
        paint(kLightGreen, black);
    if (OneOf(status, {u"Создан", u"Просмотрен (ожидается подпись)", u"Требуется подпись (документ просмотрен)"}))
        paint(kYellow, black);
    if (OneOf(status, {u"Подписан. Отправлен в ГИС МТ", u"Получен", u"Аннулирован: Отправлен в ГИС МТ"}))
        paint(kAzure, black);
    if (OneOf(status, {u"Ожидание", u"Доставлен (ожидается подпись)", u"Требуется подпись"}))
        paint(kPink, black);
    // Finished rows take their grey from the palette, so they follow the system theme, unlike the
    // fixed colours above.
    if (OneOf(status, {u"Закрыт", u"Требуется аннулирование", u"Подпись не требуется",
                       u"Подпись не требуется (документ просмотрен)"}))
        paint(palette.color(QPalette::Button), palette.color(QPalette::Dark));
    return any;
}

// Look shared by both grids: fixed cells, titles, the current row.
GridCellLook BaseLook(const StringGrid *grid, int col, int row, bool rightAligned, bool &dataCell)
{
    const QPalette palette = grid->palette();
    GridCellLook look{palette.color(QPalette::Base), palette.color(QPalette::Text),
                      rightAligned ? Qt::AlignRight : Qt::AlignLeft};
    // Tells the caller whether status colours may be laid over this cell. It stays false on the
    // early returns, which protects titles and the current row.
    dataCell = false;
    const bool fixed = row < grid->FixedRows() || col < grid->FixedCols();
    if (fixed) {
        look.background = palette.color(QPalette::Button);
        look.text = palette.color(QPalette::ButtonText);
    }
    // Title rows are done here, so neither selection nor the current row can recolour them.
    if (row < grid->FixedRows()) {
        look.text = kNavy;
        look.alignment = Qt::AlignHCenter;
        return look;
    }
    const QModelIndex index = grid->model()->index(row, col);
    // Only a first layer: in the current row the highlight below replaces it, and in other rows a
    // matching status colour does.
    if (!fixed && grid->selectionModel() && grid->selectionModel()->isSelected(index)) {
        look.background = Qt::white;
        look.text = Qt::black;
    }
    // Column 0 is left out, so the row number keeps its normal look even in the current row.
    if (col > 0 && row == grid->Row()) {
        look.background = palette.color(QPalette::Active, QPalette::Highlight);
        look.text = Qt::white;
        return look;
    }
    dataCell = col > 0;
    return look;
}

} // namespace

bool SuzStopped = true;
int ZakazSortMode = 0;

// Build has to come first, as the connections need the widgets it creates. The window is the
// parent and so ends the life of this object.
ResultGrid::ResultGrid(SuzContext &ctx, QWidget *window) : QObject(window), m_ctx(ctx)
{
    Build(window);
    connect(sbSaveGtinXls, &QToolButton::clicked, this, &ResultGrid::sbSaveGtinXlsClick);
    connect(sbSearch, &QToolButton::clicked, this, &ResultGrid::sbSearchClick);
    connect(edSearch, &QLineEdit::returnPressed, this, &ResultGrid::sbSearchClick);
    OnDropDown(cbSearch, [this] { cbSearchDropDown(); });
    connect(sgZakaz, &StringGrid::titleClicked, this, &ResultGrid::sgZakazMouseUp);
    connect(N2, &QAction::triggered, this, &ResultGrid::N2Click);
}

// Creates every widget and menu of the area once. Several start hidden (pKnopki, pSgNew, pStatusZ
// and some of the tools), so whoever needs them has to show them.
void ResultGrid::Build(QWidget *window)
{
    // The grid area: tool panel, new-order lines, the shared grid.
    Area = new QWidget(window);
    QWidget *gridArea = Area;
    auto *grids = new QVBoxLayout(gridArea);
    grids->setContentsMargins(0, 0, 0, 0);
    grids->setSpacing(2);

    pKnopki = Panel("pKnopki", gridArea);
    auto *tools = Line(pKnopki);
    sbOpenXls = Tool("sbOpenXls", QStringLiteral("Excel"), pKnopki,
                     QStringLiteral("Открыть Excel файл с данными для заказа кодов маркировки"));
    sbSaveGtinXls =
        Tool("sbSaveGtinXls", QStringLiteral("Сохранить"), pKnopki, QStringLiteral("Сохранить в формате Excel"));
    sbClearZ = Tool("sbClearZ", QStringLiteral("Очистить таблицу"), pKnopki);
    sbDelString = Tool("sbDelString", QStringLiteral("Удалить строку"), pKnopki);
    sbTask_SgKod = Tool("sbTask_SgKod", QStringLiteral("Коды в таблицу"), pKnopki);
    Make(pColGtin, "pColGtin", pKnopki);
    for (QWidget *w : std::initializer_list<QWidget *>{sbOpenXls, sbSaveGtinXls, sbClearZ, sbDelString, sbTask_SgKod})
        tools->addWidget(w);
    pSearsh = Panel("pSearsh", pKnopki);
    {
        auto *search = Line(pSearsh);
        cbSearch = Combo("cbSearch", pSearsh);
        cbSearch->setStyleSheet(QStringLiteral("color: gray;"));
        edSearch = Edit("edSearch", pSearsh, QStringLiteral("Поиск в таблице"));
        QFont bold = edSearch->font();
        bold.setBold(true);
        edSearch->setFont(bold);
        sbSearch = Tool("sbSearch", QStringLiteral("Найти"), pSearsh);
        search->addWidget(cbSearch);
        search->addWidget(edSearch);
        search->addWidget(sbSearch);
    }
    pStatusZ = Panel("pStatusZ", pKnopki);
    {
        auto *status = Line(pStatusZ);
        cbStatusZakaz = Combo("cbStatusZakaz", pStatusZ);
        status->addWidget(new QLabel(QStringLiteral("Статус: "), pStatusZ));
        status->addWidget(cbStatusZakaz);
    }
    pStatusZ->hide();
    tools->addWidget(pSearsh);
    tools->addWidget(pStatusZ);
    // The stretch takes up the free width and pushes the row counter pColGtin to the right edge.
    tools->addStretch(1);
    tools->addWidget(pColGtin);
    sbClearZ->hide();
    sbDelString->hide();
    sbTask_SgKod->hide();
    pKnopki->hide();
    grids->addWidget(pKnopki);

    pSgNew = Panel("pSgNew", gridArea);
    auto *newOrder = new QVBoxLayout(pSgNew);
    newOrder->setContentsMargins(0, 0, 0, 0);
    Make(sgNew, "sgNew", pSgNew);
    Make(pmNew, "pmNew", window);
    MenuItem1 = MenuItem("MenuItem1", QStringLiteral("Удалить"), pmNew);
    // Delete should act only while sgNew or a child of it has the focus. For that the context
    // alone is not enough: the action must also be added to sgNew itself, as is done below,
    // because the shortcut is tied to the widgets that hold the action.
    MenuItem1->setShortcut(QKeySequence(Qt::Key_Delete));
    MenuItem1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    sgNew->addAction(MenuItem1);
    sgNew->SetPopupMenu(pmNew);
    newOrder->addWidget(sgNew);
    pSgNew->hide();
    grids->addWidget(pSgNew);

    Make(sgZakaz, "sgZakaz", gridArea);
    Make(pmZakaz, "pmZakaz", window);
    N1 = MenuItem("N1", QStringLiteral("Получить коды"), pmZakaz);
    N2 = MenuItem("N2", QStringLiteral("Копировать"), pmZakaz);
    nViewDoc = MenuItem("nViewDoc", QStringLiteral("Просмотр"), pmZakaz);
    pmCloseZ = MenuItem("pmCloseZ", QStringLiteral("Закрыть подзаказ"), pmZakaz);
    DelString = MenuItem("DelString", QStringLiteral("Удалить из таблицы"), pmZakaz);
    nSignZakaz = MenuItem("nSignZakaz", QStringLiteral("Аннулировать заказ"), pmZakaz);
    sgZakaz->SetPopupMenu(pmZakaz);
    // The stretch of 1 gives the main grid all spare height; the other parts take what they need.
    grids->addWidget(sgZakaz, 1);

    Make(sgZakazShad, "sgZakazShad", gridArea);
    sgZakazShad->hide();
    grids->addWidget(sgZakazShad);
    Make(sgTovarShad, "sgTovarShad", gridArea);
    sgTovarShad->hide();
    grids->addWidget(sgTovarShad);

    for (StringGrid *g : {sgZakaz, sgNew, sgZakazShad, sgTovarShad}) {
        g->SetDefaultRowHeight(18);
        g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    }
    // sgTovarShad is not in this list and keeps the grid's own defaults for fixed cells and
    // editing.
    for (StringGrid *g : {sgZakaz, sgZakazShad, sgNew}) {
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        g->SetEditable(true);
    }
    // A view does not own its delegate, so the grid is passed as parent to free it. The lambda
    // captures this object, which therefore has to live as long as the grid paints.
    sgZakaz->setItemDelegate(
        new CellLookDelegate(sgZakaz, [this](int col, int row) { return ZakazCellLook(col, row); }));
    sgNew->setItemDelegate(new CellLookDelegate(sgNew, [this](int col, int row) { return NewCellLook(col, row); }));
    // The current row is painted as a whole: repaint when it moves.
    for (StringGrid *g : {sgZakaz, sgNew})
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, g->viewport(),
                [g] { g->viewport()->update(); });
}

// Resets content, fixed cells and size together, down to a single cell, so that a page filling the
// grid starts from the same state whichever page used it before. The hidden sgZakazShad is emptied
// along with it.
void ResultGrid::ClearZakazGrid()
{
    sgZakaz->Clear();
    sgZakazShad->Clear();
    sgZakaz->SetFixedRows(0);
    sgZakaz->SetFixedCols(0);
    sgZakaz->SetRowCount(1);
    sgZakaz->SetColCount(1);
    // Columns a filler adds stay out of sight until it sizes them.
    sgZakaz->SetDefaultColWidth(0);
    sgZakaz->SetColWidths(0, -1);
    sgZakaz->SetGridLineWidth(0);
}

void ResultGrid::ClearNewOrderGrid()
{
    // One row remains after the reset. MarkTakenGtins starts at row 1, so a cleared grid marks
    // nothing.
    sgNew->Clear();
    sgNew->SetFixedRows(0);
    sgNew->SetFixedCols(0);
    sgNew->SetRowCount(1);
    sgNew->SetGridLineWidth(0);
    sbClearZ->hide();
    sbDelString->hide();
    if (sgZakaz->ColCount() >= 20) {
        sgZakaz->BeginUpdate();
        for (int row = 0; row < sgZakaz->RowCount(); ++row)
            sgZakaz->SetCells(21, row, QString());
        sgZakaz->EndUpdate();
        sgZakaz->viewport()->update();
    }
}

void ResultGrid::AutoSizeColumn(StringGrid *grid, int column)
{
    grid->FitColumnToText(column, 4);
}

void ResultGrid::FitZakazColumns()
{
    for (int c = 0; c < sgZakaz->ColCount(); ++c) {
        AutoSizeColumn(sgZakaz, c);
        // A column fitted to less than 10 gets the width -1 that ClearZakazGrid also gives column
        // 0: a width of 9 is replaced, a width of 10 stays.
        if (sgZakaz->ColWidths(c) < 10)
            sgZakaz->SetColWidths(c, -1);
    }
}

// Compares column 1 of both grids, starting at row 1 because row 0 holds the titles. Marks are
// only added: those left from earlier lines are not removed here.
void ResultGrid::MarkTakenGtins()
{
    // A GTIN listed twice marks its first row only.
    for (int n = 1; n < sgNew->RowCount(); ++n) {
        const QString gtin = sgNew->Cells(1, n);
        if (gtin.isEmpty())
            continue;
        for (int r = 1; r < sgZakaz->RowCount(); ++r)
            if (sgZakaz->Cells(1, r) == gtin) {
                // StatusColours tests for exactly this "1", so the two places have to agree.
                sgZakaz->SetCells(21, r, QStringLiteral("1"));
                break;
            }
    }
    // The mark changes the colour of the whole row, not just of its own cell, so the whole visible
    // part is repainted.
    sgZakaz->viewport()->update();
}

void ResultGrid::ShowRowCount()
{
    // The title row is not counted: 101 rows show as 100, and a grid just cleared to one row shows
    // 0.
    pColGtin->setText(QString::number(sgZakaz->RowCount() - 1) + QStringLiteral("  "));
}

// Leaves every menu entry hidden, so a page then shows just the ones it wants. A page that brings
// DelString back also has to give it its shortcut again.
void ResultGrid::HideZakazMenu()
{
    for (QAction *item : pmZakaz->actions())
        item->setVisible(false);
    DelString->setShortcut(QKeySequence());
}

void ResultGrid::sgZakazMouseUp(int column)
{
    // The mode steps 1, 2, 0 and round again. It is one counter for the whole grid, so a click on
    // another title goes on from the last mode instead of starting anew: after mode 1 on one
    // column, the next column is sorted with mode 2.
    ZakazSortMode = ZakazSortMode + 1;
    if (ZakazSortMode > 2)
        ZakazSortMode = 0;
    SortZakazRows(sgZakaz, column, ZakazSortMode);
}

void ResultGrid::N2Click()
{
    // Copies the current cell alone, even when a larger block is selected.
    QGuiApplication::clipboard()->setText(sgZakaz->Cells(sgZakaz->Col(), sgZakaz->Row()));
}

// The columns set to the right depend on the grid mode, as the same grid shows different tables:
// columns 0 and 2 for EDO_IN, otherwise 0, 7, 8 and 9.
GridCellLook ResultGrid::ZakazCellLook(int col, int row) const
{
    const bool edo = ZakazGridMode == QLatin1String("EDO_IN");
    const bool right = edo ? (col == 0 || col == 2) : (col == 0 || col == 7 || col == 8 || col == 9);
    bool dataCell = false;
    GridCellLook look = BaseLook(sgZakaz, col, row, right, dataCell);
    // The colours are passed by reference into `look`, so the result need not be tested: without a
    // matching rule the base colours remain.
    if (dataCell)
        StatusColours(sgZakaz->Cells(6, row), sgZakaz->Cells(21, row), sgZakaz->palette(), look.background, look.text);
    return look;
}

GridCellLook ResultGrid::NewCellLook(int col, int row) const
{
    // Required by BaseLook but not used further, since the new-order lines carry no status to
    // colour.
    bool dataCell = false;
    GridCellLook look = BaseLook(sgNew, col, row, col == 0 || col == 3, dataCell);
    // Keeps right-aligned text off the cell's edge. Titles are centred by BaseLook and so get no
    // inset, even in columns 0 and 3.
    if (look.alignment & Qt::AlignRight)
        look.inset = 4;
    return look;
}
