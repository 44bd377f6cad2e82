// The packaging print run: the print order, then every package's SSCC label before or
// after its items' labels, prepared batch by batch into one report.
#include "aggregation/print_run_panel.h"

#include "aggregation/aggregation_page.h"
#include "widgets/form_builder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

using namespace ui;

PrintRunPanel::PrintRunPanel(AggregationPage &page, QWidget *parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("pParamPrint"));
    Build();
}

void PrintRunPanel::Build()
{
    sbStartPrint = Button("sbStartPrint", QStringLiteral("Подготовить для распечатки"), this);
    Make(pStopPrint, "pStopPrint", this);
    sbStopPrint = Button("sbStopPrint", QStringLiteral("Отменить печать этикеток"), pStopPrint);
    auto *stop = new QHBoxLayout(pStopPrint);
    stop->setContentsMargins(0, 0, 0, 0);
    stop->addWidget(sbStopPrint);
    pStopPrint->hide();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sbStartPrint);
    row->addWidget(pStopPrint);
    row->addStretch(1);
    connect(sbStartPrint, &QPushButton::clicked, this, [this] { sbStartPrintClick(); });
    connect(sbStopPrint, &QPushButton::clicked, this, [this] { sbStopPrintClick(); });
}

void PrintRunPanel::sbStartPrintClick() { }

void PrintRunPanel::sbStopPrintClick()
{
    StopPrinting = true;
    QApplication::processEvents();
}

void PrintRunPanel::PrintPackageLabels() { }
