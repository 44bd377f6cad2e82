// The volume-sort grid of the main window.
#include "documents/volume_sort_panel.h"

#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QSplitter>
#include <QVBoxLayout>

using namespace ui;

VolumeSortPanel::VolumeSortPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pOSU"));
    auto *osu = new QVBoxLayout(this);
    osu->setContentsMargins(0, 0, 0, 0);
    Make(Splitter1, "Splitter1", this);
    Make(sgOSU, "sgOSU", Splitter1);
    Splitter1->addWidget(sgOSU);
    osu->addWidget(Splitter1);
}

void VolumeSortPanel::Clear()
{
    sgOSU->SetFixedRows(0);
    sgOSU->SetFixedCols(0);
    sgOSU->SetRowCount(1);
    sgOSU->SetColCount(1);
    sgOSU->Clear();
    sgOSU->SetGridLineWidth(0);
}
