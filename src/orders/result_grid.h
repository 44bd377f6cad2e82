#pragma once
#include "connection/core/zakaz_grid_mode.h"
#include "widgets/cell_look.h"

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;
class StringGrid;
class SuzContext;

// True while no long request loop of the national-system window runs; a loop sets it
// false and stops when it finds it true again (the stop button sets it). The pages
// can't be changed while it is false.
extern bool SuzStopped;
// Sort mode of the last click on the title row of sgZakaz: 0, 1 or 2.
extern int ZakazSortMode;

// The grid area under the national-system window's pages, shared by all of them: the
// tool panel with the search row and the status filter, the new-order lines sgNew and
// the result grid sgZakaz with its shadows (the unfiltered orders sgZakazShad, the
// whole GTIN list sgTovarShad) and its menu. The window owns it and gives it to the
// pages; each page connects what it does with these controls in its own files.
class ResultGrid : public QObject
{
    Q_OBJECT
public:
    // Builds the area as a child of the window; the menus belong to the window.
    ResultGrid(SuzContext &ctx, QWidget *window);

    // Empties the result grid (and its order shadow) down to one invisible cell.
    void ClearZakazGrid();
    // Empties the new-order lines; the GTIN list forgets which GTINs they took.
    void ClearNewOrderGrid();
    // Widest text of the column (title row included) + grid line width + 4.
    static void AutoSizeColumn(StringGrid *grid, int column);

    // Fits every column of sgZakaz to its text; a column left narrower than 10 is hidden.
    void FitZakazColumns();
    // Marks (column 21) the first list row of each GTIN the new-order lines hold.
    void MarkTakenGtins();
    // The number of list rows in pColGtin.
    void ShowRowCount();
    // Hides every item of the grid's menu; Delete no longer removes a row.
    void HideZakazMenu();

    // A release over the title row: sorts by the column, modes 1, 2, 0, 1, ...
    void sgZakazMouseUp(int column);
    // The menu's "Копировать": the current cell to the clipboard.
    void N2Click();
    // How a cell is painted: status colours of the rows in sgZakaz, the titles, the current row.
    GridCellLook ZakazCellLook(int col, int row) const;
    GridCellLook NewCellLook(int col, int row) const;

    // The tool panel's export and search (orders/order_table.cpp).
    void sbSaveGtinXlsClick();
    void sbSearchClick();
    void cbSearchDropDown();

    QWidget *Area = nullptr;
    QWidget *pKnopki = nullptr;
    QToolButton *sbOpenXls = nullptr;
    QToolButton *sbSaveGtinXls = nullptr;
    QToolButton *sbClearZ = nullptr;
    QToolButton *sbDelString = nullptr;
    QToolButton *sbTask_SgKod = nullptr;
    QWidget *pSearsh = nullptr;
    QComboBox *cbSearch = nullptr;
    QLineEdit *edSearch = nullptr;
    QToolButton *sbSearch = nullptr;
    QWidget *pStatusZ = nullptr;
    QComboBox *cbStatusZakaz = nullptr;
    QLabel *pColGtin = nullptr;
    QWidget *pSgNew = nullptr;
    StringGrid *sgNew = nullptr;
    QMenu *pmNew = nullptr;
    QAction *MenuItem1 = nullptr; // "Удалить"
    StringGrid *sgZakaz = nullptr;
    StringGrid *sgZakazShad = nullptr;
    StringGrid *sgTovarShad = nullptr;
    QMenu *pmZakaz = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *nViewDoc = nullptr;
    QAction *pmCloseZ = nullptr;
    QAction *DelString = nullptr;
    QAction *nSignZakaz = nullptr;

private:
    void Build(QWidget *window);
    SuzContext &m_ctx;
};
