// The grid area of the national-system window, shared by its pages.
#include "orders/result_grid.h"

#include "orders/suz_context.h"
#include "widgets/drop_down_watch.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

using namespace ui;

QString ZakazGridMode;
bool SuzStopped = true;
int ZakazSortMode = 0;

ResultGrid::ResultGrid(SuzContext &ctx, QWidget *window) : QObject(window), m_ctx(ctx)
{
    Build(window);
    connect(sbSaveGtinXls, &QToolButton::clicked, this, &ResultGrid::sbSaveGtinXlsClick);
    connect(sbSearch, &QToolButton::clicked, this, &ResultGrid::sbSearchClick);
    connect(edSearch, &QLineEdit::returnPressed, this, &ResultGrid::sbSearchClick);
    OnDropDown(cbSearch, [this] { cbSearchDropDown(); });
}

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
}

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
