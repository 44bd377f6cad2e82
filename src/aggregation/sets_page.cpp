// The page "Наборы" of the main window: its controls and their layout.
#include "aggregation/sets_page.h"

#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

SetsPage::SetsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsNabor"));
    auto *box = new QVBoxLayout(this);
    auto *tools = new QWidget(this);
    auto *toolLine = Line(tools);
    sbNaborCode = Tool("sbNaborCode", QStringLiteral("Открыть файлы с кодами товаров"), tools);
    sbCreateNabor = Tool("sbCreateNabor", QStringLiteral("Создать наборы"), tools);
    sbNaborCode->hide();
    sbCreateNabor->hide();
    toolLine->addWidget(sbNaborCode);
    toolLine->addWidget(sbCreateNabor);
    toolLine->addStretch(1);
    box->addWidget(tools);
    Make(sgNabor, "sgNabor", this);
    // One set per row from the top: no title row or column.
    sgNabor->SetFixedRows(0);
    sgNabor->SetFixedCols(0);
    sgNabor->SetDefaultRowHeight(18);
    sgNabor->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->addWidget(sgNabor);
}
