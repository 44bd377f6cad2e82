#pragma once
#include "core/string_table.h"
#include "labels/prepared_report.h"

#include <QString>
#include <QWidget>

#include <memory>

class AggregationFace;
class QPushButton;
class StringGrid;
namespace labels {
class LabelPrinting;
} // namespace labels

// The print run's row pParamPrint of the package panel: the print order of the packaging
// table and the run that prepares every package's SSCC label and its items' labels into
// one report, with the stop row pStopPrint shown while it runs.
class PrintRunPanel : public QWidget
{
    Q_OBJECT
public:
    PrintRunPanel(AggregationFace &page, QWidget *parent = nullptr);

    // Both stages: the print order dialog, then the run (print_run_panel.cpp).
    void sbStartPrintClick();
    // Asks the run to stop at the next package (StopPrinting).
    void sbStopPrintClick();
    // The run over the print list in the code table: its labels prepared, then shown.
    void PrintPackageLabels();
    // The preparation alone; true when the report prepared (all or up to a stop or a
    // failure) is to be shown.
    bool PreparePackageLabels();
    // Prepares the pending item records with the item template; false after the message.
    bool PrepareItemLabels();
    // Empties the label data grid sgKodData to one row.
    void ClearLabelData();

    QPushButton *sbStartPrint = nullptr;
    QWidget *pStopPrint = nullptr;
    QPushButton *sbStopPrint = nullptr;

    // The packaging report: the pages the last run prepared, kept as the labels' data.
    // Its values are the user-template report's (labels::MainLabelValues over a batch).
    labels::PreparedReport frxReportAgregat;

private:
    void Build();
    // The print page's label printing: layouts, their choice and the report preview.
    labels::LabelPrinting &Labels() const;
    StringGrid *Codes() const;
    // The layout chosen on the print page saved as Temp.fr3; false after the message.
    bool SaveItemTemplate();
    // One SSCC label of the code (18 or 20 characters); false after the message.
    bool PrepareSsccLabel(const QString &code, bool first);
    // The report prepared so far in its preview.
    void ShowReport();

    AggregationFace &m_page;
    // The run's state: the first item batch clears the report; the pending item records;
    // the item labels before this batch and the EAN-13 the run counts from.
    bool m_firstBatch = false;
    int m_pending = 0;
    StringTable m_batch;
    int m_itemLabels = 0;
    QString m_eanStart;
    std::shared_ptr<labels::LabelLayout> m_itemLayout;
    std::shared_ptr<labels::LabelLayout> m_ssccLayout;
};
