#include "documents/permit_grid_panel.h"

#include "catalogue/core/permit_table.h"
#include "core/string_table.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

PermitGridPanel::PermitGridPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pTabGtin"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout;
    sbCloseTabGtin = ui::Tool("sbCloseTabGtin", QStringLiteral("X"), this,
                              QStringLiteral("Закрыть таблицу со списком разрешительных документов"));
    tools->addStretch();
    tools->addWidget(sbCloseTabGtin);
    column->addLayout(tools);
    ui::Make(sgRd, "sgRd", this);
    sgRd->SetColCount(rd::kColumns);
    sgRd->SetRowCount(2);
    sgRd->SetFixedRows(1);
    sgRd->SetFixedCols(0);
    sgRd->SetEditable(true);
    column->addWidget(sgRd);
    hide();
    connect(sbCloseTabGtin, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
}

void PermitGridPanel::ClearSgRd()
{
    sgRd->EditTable([](StringTable &t) { ::ClearSgRd(t); });
}
