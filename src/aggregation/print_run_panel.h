#pragma once
#include <QWidget>

class AggregationPage;
class QPushButton;

// The print run's row pParamPrint of the package panel: the print order of the packaging
// table and the run that prepares every package's SSCC label and its items' labels into
// one report, with the stop row pStopPrint shown while it runs.
class PrintRunPanel : public QWidget
{
    Q_OBJECT
public:
    PrintRunPanel(AggregationPage &page, QWidget *parent = nullptr);

    // Both stages: the print order dialog, then the run (print_run_panel.cpp).
    void sbStartPrintClick();
    // Asks the run to stop at the next package.
    void sbStopPrintClick();
    // The run over the print list in the code table.
    void PrintPackageLabels();

    QPushButton *sbStartPrint = nullptr;
    QWidget *pStopPrint = nullptr;
    QPushButton *sbStopPrint = nullptr;

    // A stop was asked and not honoured yet.
    bool StopPrinting = false;

private:
    void Build();

    AggregationPage &m_page;
};
