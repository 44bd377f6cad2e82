// The page "Наборы" of the main window: its controls and their layout.
#include "aggregation/sets_page.h"

#include "aggregation/aggregation_pages.h"
#include "core/product_groups.h"
#include "pages/page_context.h"
#include "widgets/cell_look.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

SetsPage::SetsPage(PageContext &context, QWidget *parent) : QWidget(parent), m_ctx(context)
{
    // FindSetsPage looks the page up by this name, so the two texts must stay the same.
    setObjectName(QStringLiteral("tsNabor"));
    BuildUi();
}

SetsFace *FindSetsPage(QWidget *window)
{
    // The search goes through all levels of children and needs both the type and the name to
    // match; a null window gives null.
    return window ? window->findChild<SetsPage *>(QStringLiteral("tsNabor")) : nullptr;
}

void SetsPage::OfferSetCodes()
{
    sbNaborCode->show();
}

// Runs the same catalogue read as loading from a file, then offers sbCreateNabor directly. The
// button is shown whatever the read found, as sbCheckNaborClick returns no result.
void SetsPage::CheckSets()
{
    sbCheckNaborClick();
    sbCreateNabor->show();
}

void SetsPage::BuildUi()
{
    auto *box = new QHBoxLayout(this);
    // The speed buttons stand one above the other in the left panel.
    auto *tools = new QWidget(this);
    auto *toolColumn = new QVBoxLayout(tools);
    toolColumn->setContentsMargins(0, 0, 0, 0);
    sbOpenKIN = Tool("sbOpenKIN", QStringLiteral("Открыть файл с кодами наборов"), tools);
    // Never shown: its handler runs from code only.
    sbCheckNabor = Tool("sbCheckNabor", QString(), tools);
    sbNaborCode = Tool("sbNaborCode", QStringLiteral("Открыть файлы с кодами товаров"), tools);
    sbCreateNabor = Tool("sbCreateNabor", QStringLiteral("Создать наборы"), tools);
    sbSaveNaborXml = Tool("sbSaveNaborXml", QStringLiteral("Сохранить xml с наборами"), tools,
                          QStringLiteral("Создание xml-файла для загрузки в ЛК \"Честного знака\""));
    sbSaveNaborXlsx = Tool("sbSaveNaborXlsx", QString(), tools, QStringLiteral("Сохранить таблицу в формате xlsx"));
    sbSaveGIS = Tool("sbSaveGIS", QStringLiteral("Отправить в ГИС МТ"), tools);
    // The order of this list is the order from top to bottom. At the start just sbOpenKIN is
    // visible; the handlers show the others as the work reaches them.
    for (QToolButton *b :
         {sbOpenKIN, sbCheckNabor, sbNaborCode, sbCreateNabor, sbSaveNaborXml, sbSaveNaborXlsx, sbSaveGIS}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        toolColumn->addWidget(b);
        if (b != sbOpenKIN)
            b->hide();
    }
    // Takes the spare height, so the visible buttons stay together at the top.
    toolColumn->addStretch(1);
    box->addWidget(tools);

    Make(sgNabor, "sgNabor", this);
    // One set per row from the top: no title row or column.
    sgNabor->SetFixedRows(0);
    sgNabor->SetFixedCols(0);
    sgNabor->SetDefaultRowHeight(18);
    // It starts as one empty row, the current one.
    sgNabor->SetRowCount(1);
    sgNabor->SetRow(0);
    sgNabor->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells may be opened for editing; a click closes the editor again (sgNaborClick).
    sgNabor->SetEditable(true);
    // The delegate asks sgNaborDrawCell for the look of a cell, which reads the row's current
    // status, so no colours are stored that could go stale.
    sgNabor->setItemDelegate(
        new CellLookDelegate(sgNabor, [this](int col, int row) { return sgNaborDrawCell(col, row); }));
    // The stretch of 1 gives the spare width to the table and leaves the tool panel at its own
    // size.
    box->addWidget(sgNabor, 1);

    Make(ppNabor, "ppNabor", sgNabor);
    N18 = MenuItem("N18", QStringLiteral("Удалить"), ppNabor);
    N18->setShortcut(QKeySequence(Qt::Key_Delete));
    nClearNabor = MenuItem("nClearNabor", QStringLiteral("Расформировать"), ppNabor);
    for (QAction *a : {N18, nClearNabor}) {
        // With this context the Delete key removes a row just while the table or a child of it has
        // the focus; elsewhere in the window it keeps its usual meaning.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // An action's shortcut works through the widgets it is added to, so being in the menu
        // alone would not tie Delete to the table.
        sgNabor->addAction(a);
    }
    sgNabor->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested position is in viewport coordinates, hence the mapping
    // through the viewport and not the grid.
    connect(sgNabor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ppNabor->popup(sgNabor->viewport()->mapToGlobal(at)); });

    connect(sbOpenKIN, &QToolButton::clicked, this, &SetsPage::sbOpenKINClick);
    connect(sbCheckNabor, &QToolButton::clicked, this, &SetsPage::sbCheckNaborClick);
    connect(sbNaborCode, &QToolButton::clicked, this, &SetsPage::sbNaborCodeClick);
    connect(sbCreateNabor, &QToolButton::clicked, this, &SetsPage::sbCreateNaborClick);
    connect(sbSaveNaborXml, &QToolButton::clicked, this, &SetsPage::sbSaveNaborXmlClick);
    connect(sbSaveNaborXlsx, &QToolButton::clicked, this, &SetsPage::sbSaveNaborXlsxClick);
    connect(sbSaveGIS, &QToolButton::clicked, this, &SetsPage::sbSaveGISClick);
    connect(sgNabor, &StringGrid::clicked, this, &SetsPage::sgNaborClick);
    connect(N18, &QAction::triggered, this, &SetsPage::N18Click);
    connect(nClearNabor, &QAction::triggered, this, &SetsPage::nClearNaborClick);
}

void SetsPage::ApplyGroup(const GroupProfile *group)
{
    // Kept for sbCreateNaborClick, which reads the group when it switches to the introduction
    // page. The pointer is not owned and may be null.
    m_group = group;
    // The page is hidden only by a group that says so; without a group it is shown.
    m_ctx.ShowPage(this, !(group && group->naborHidden));
}

ShellPage *MakeSetsPage(PageContext &context, QWidget *parent, SetsPage *&named)
{
    // The same object is handed out twice: in `named` as the concrete page and as the result in
    // its general form. A non-null `parent` owns it, so the caller must not delete it a second
    // time.
    named = new SetsPage(context, parent);
    return named;
}
