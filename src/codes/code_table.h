#pragma once
#include <QObject>
#include <QString>

class QLabel;
class QProgressBar;
class QStatusBar;
class StringGrid;

// The main window's code table: the code grid sgKod under its title grid sgKodZ,
// what the table holds (TableMode) and the status line with its progress bar. Pages
// and windows reach the codes through it; the main window owns it.
class CodeTable : public QObject
{
    Q_OBJECT
public:
    CodeTable(StringGrid *codes, StringGrid *titles, QStatusBar *status, QLabel *panel0, QLabel *panel1,
              QProgressBar *progress, QObject *parent = nullptr);

    StringGrid *Grid() const { return m_codes; }
    StringGrid *Titles() const { return m_titles; }
    QStatusBar *Status() const { return m_status; }
    // The status line's two panels: 0 the short one, 1 the wide one.
    QLabel *StatusPanel(int index) const { return index == 0 ? m_panel0 : m_panel1; }
    QProgressBar *Progress() const { return m_progress; }

    // The title grid follows the code grid's columns and scrolling from now on.
    void SetUp();
    // Every column as wide as its widest text in either grid, the number column at
    // least 19 pixels.
    void CorrektColumn();
    // The three code columns' widths and titles in both grids.
    void SetCodeColumns();
    // Empties the table to its three code columns and the "CZ" mode and clears the
    // status line; then `cleared` tells the pages, with whether it held packages.
    void Clear();

signals:
    void cleared(bool heldPackages);
    // The user chose row `row` (from 0) of the code grid.
    void rowChosen(int row);

private:
    StringGrid *m_codes;
    StringGrid *m_titles;
    QStatusBar *m_status;
    QLabel *m_panel0;
    QLabel *m_panel1;
    QProgressBar *m_progress;
};
