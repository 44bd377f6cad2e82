#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class ResultGrid;
class SuzContext;

// The unload page ("Выгрузки") of the national-system window: unload tasks created in the
// national system, their results listed, an archive downloaded, unpacked and shown.
class UnloadTasksPage : public QWidget
{
    Q_OBJECT
public:
    UnloadTasksPage(SuzContext &ctx, QWidget *parent = nullptr);

    // The page's actions (unload_tasks.cpp).
    void sbNewTaskClick();
    void sbAllTaskClick();
    void sbGetTaskClick();
    // The button of the shared grid's tool panel: the grid into the main code table.
    void sbTask_SgKodClick();
    // The tool panel's "Excel" on this page: an unload file into the shared grid.
    void sbOpenXlsClick();
    void LoadCsvToZakazGrid(const QString &fileName);

    // The national-system window's shared grid while this page holds it ("TACK").
    static bool HoldsGrid();
    // The window turned to this page: the tool panel with sbTask_SgKod, the grid emptied.
    void PageShown();
    // A row of the shared grid clicked: an available result can be downloaded.
    void GridRowClicked(int row);

    QComboBox *cbVidTask = nullptr;
    QDateEdit *dtStartViolation = nullptr;
    QDateEdit *dtStopViolation = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *sbNewTask = nullptr;
    QPushButton *sbAllTask = nullptr;
    QCheckBox *cbAllTask = nullptr;
    QPushButton *sbGetTask = nullptr;

private:
    void BuildUi();
    SuzContext &m_ctx;
    ResultGrid &m_grid;
};
