#pragma once
#include "documents/core/volume_sort_body.h"

#include <QWidget>

#include <vector>

class PageContext;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;
class StringGrid;
class StringTable;

// The volume-sort grid under the main code table (pOSU): one row per GTIN with the
// quantity to ship or withdraw. The shipment, the withdrawal and the outgoing УПД read it
// while volume-sort accounting is on; the main window holds it. Its tools fill it from the
// warehouse balances, the participant's GTIN list, a workbook or the code table, and save
// it as a workbook.
class VolumeSortPanel : public QWidget
{
    Q_OBJECT
public:
    VolumeSortPanel(PageContext &ctx, QWidget *parent = nullptr);

    // Empties the grid to one empty cell without fixed rows, columns or grid lines and hides
    // the tools that work on rows.
    void Clear();
    // The lines with a quantity, as the documents send them.
    std::vector<documents::GtinQuantity> Lines() const;

    void sbSkladOSUClick();
    void sbMyGtinClick();
    void sbOpenXlsClick();
    void sbSaveGtinXlsClick();
    // The codes of the code table's column 1 counted per GTIN.
    void sbKmOsuClick(const StringTable &codes);
    // The rows (count, GTIN, name) of an outgoing УПД's multi-pack codes, numbered under
    // the titles "№", "Количество", "GTIN", "Наименование"; none leaves the grid cleared.
    void ShowDocumentRows(const QList<QStringList> &rows);
    void sbDelStringClick();
    void sbClearZClick();

    QSplitter *Splitter1 = nullptr;
    StringGrid *sgOSU = nullptr;
    QToolButton *sbSkladOSU = nullptr;
    QToolButton *sbMyGtin = nullptr;
    QToolButton *sbOpenXls = nullptr;
    QToolButton *sbSaveGtinXls = nullptr;
    QToolButton *sbDelString = nullptr;
    QToolButton *sbClearZ = nullptr;
    QWidget *pSearchOsu = nullptr;
    QLineEdit *edSearchOSU = nullptr;
    // The caption over the grid: what it holds ("GTIN в документе для ОСУ" for a document's goods).
    QLabel *lbNameTab = nullptr;

signals:
    // The grid was filled or emptied by a tool: the main window's buttons follow it.
    void gridChanged();

private:
    PageContext &m_ctx;
    // Shows a finished grid with `fixed` title rows and number columns (0 or 1), the row
    // tools shown or not.
    void ShowGrid(StringTable &&grid, int fixed, bool rowTools, int defaultWidth = 64);
    void FitColumns(bool hideNarrow);
    void ClearAndTell();
};
