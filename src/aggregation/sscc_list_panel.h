#pragma once
#include "aggregation/core/packaging_checks.h"

#include <QGroupBox>

#include <optional>

class AggregationFace;
class QLineEdit;
class QPushButton;
class QWidget;

// The SSCC panel pSSCCxxx of the packaging page: a list of new SSCC codes into the code
// table and a list file, their check in the national system, the division of the table's
// items into SSCC packages, the packaging workbook and the print of every SSCC label.
class SsccListPanel : public QGroupBox
{
    Q_OBJECT
public:
    SsccListPanel(AggregationFace &page, QWidget *parent = nullptr);

    // The handlers (sscc_list_panel.cpp).
    void sbGenerateClick();
    void sbCheckSSCCClick();
    void bDivSSccClick();
    void sbSaveSsccExcelClick();
    void sbPrintAllSSCCClick();

    // The save dialog and the packaging workbook "Описания упаковок" of columns 1 to 3 of
    // the code table; the package panel saves through it too. `hourglass`: the wait cursor
    // is shown while the file is written. True when the workbook was written.
    bool SavePackagingWorkbook(bool hourglass);

    QWidget *pGenerateSSCC = nullptr;
    QLineEdit *edKolSSCC = nullptr;
    QPushButton *sbGenerate = nullptr;
    QPushButton *sbCheckSSCC = nullptr;
    QWidget *pDivide = nullptr;
    QPushButton *bDivSScc = nullptr;
    QLineEdit *edDivSScc = nullptr;
    QWidget *pSaveXlsx = nullptr;
    QPushButton *sbSaveSsccExcel = nullptr;
    QWidget *pPrintSSCC = nullptr;
    QPushButton *sbPrintAllSSCC = nullptr;

private:
    void Build();
    // The SSCC parameters checked (a division reads them trimmed); a problem is shown with
    // the settings panel and nothing is returned. The prefix is written back padded.
    std::optional<aggregation::SsccParamsCheck> SsccParams(bool division);
    // A last running number past the six digits, told; true when refused.
    bool RangeRefused(int start, qint64 codes);
    // "Подготовить для печати": the print order, then the package panel's print run.
    void HandOverToPrintRun();

    AggregationFace &m_page;
};
