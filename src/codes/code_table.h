#pragma once
#include <QObject>
#include <QString>

class PageContext;
class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;
class StringGrid;

// The controls the main window lays out for its code table.
struct CodeTableControls {
    StringGrid *codes = nullptr;  // sgKod
    StringGrid *titles = nullptr; // sgKodZ
    QStatusBar *status = nullptr; // sBar
    QLabel *panel0 = nullptr;     // sBarPanel0
    QLabel *panel1 = nullptr;     // sBarPanel1
    QProgressBar *progress = nullptr;
    QLineEdit *search = nullptr; // edSearch
    QAction *showDoc = nullptr;  // pop-up nShowDoc
};

// The main window's code table: the code grid sgKod under its title grid sgKodZ,
// what the table holds (TableMode) and the status line with its progress bar, with
// the commands that work only the table. Pages and windows reach the codes through
// it; the main window owns it and connects its menu items and buttons to the slots.
// What a command does to a page is left to the signals below.
class CodeTable : public QObject
{
    Q_OBJECT
public:
    CodeTable(PageContext &ctx, const CodeTableControls &controls, QObject *parent = nullptr);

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
    // The table's codes changed: `contentsChanged` lets the controls follow.
    void ContentsChanged();
    // "Загружен файл: " and the file's name in the status line.
    void ShowLoadedFile(const QString &fileName);
    // The labels number from 1 again (numberingRestarted).
    void RestartNumbering();
    // The print range's end follows the table's row count (rowsCounted).
    void CountRows();

    // Removes repeats of the cells of `column`, asking row by row when ask is true; adds
    // the repeats found to count.
    void SortKode(StringGrid *grid, int column, bool ask, int &count);
    // Offline checks return the failing rows as "3, 7, " and mark them.
    void CheckCodeChars(QString &rows);
    void CheckKM(QString &rows);
    // Reads a workbook's first sheet into the table (cleared first); false when it does not read.
    bool LoadXlsxIntoTable(const QString &fileName);

    // First and last row (from 1) of the range to delete; callers set them before the
    // range dialog opens and read them after it closes with OK.
    int RangeFrom = 1;
    int RangeTo = 1;
    // Title and filter ("Caption|*.a;*.b|...") the main window's open dialog (code import,
    // terminal file, workbook import) last had; the file-split window opens its dialog with
    // them, with the code import's while they are empty.
    QString OpenDialogTitle;
    QString OpenDialogFilter;

public slots:
    void sgKodClick();
    void sbDelClick();
    void N1Click();
    void sbDelAllClick();
    // Sorting by a title, duplicates and search.
    void sgKodZMouseUp(int column);
    void nDubleClickClick();
    void sbSearchClick();
    // Code-file import.
    void OpenFileExecute();
    // Saving and workbooks; cutTail: the print page's "Обрезать криптохвост".
    void nSaveKMClick(bool cutTail);
    void sbSaveXlsxClick();
    void nSaveCSVClick();
    void Excel1Click();
    // Code repairs and the data-terminal view.
    void nRegisterClick();
    void nRusEngClick();
    void nTSDClick();
    // The status of every code in the national system, in blocks of 1 000. False when a
    // block went unanswered (or the check could not start): the table is not all checked.
    bool btnCheckClick();
    // Pop-up "Проверить в ГИС МТ".
    void N9Click();
    // The pop-up item nShowDoc (tables of mode "TASK"): the receipt of the row's column 9.
    void nShowDocClick();

signals:
    void cleared(bool heldPackages);
    // The user chose a row (a click or a move of the current row).
    void rowChosen(int row);
    // The codes changed: the controls follow, and with a token held the token's ones.
    void contentsChanged();
    // A code file was loaded: as contentsChanged, but without a token the token's
    // controls are reset.
    void codesLoaded();
    // The print range's end follows the table: its number of rows.
    void rowsCounted(int rows);
    // The labels number from 1 again.
    void numberingRestarted();
    // The loaded file names the label PDF export's file (without folder and extension).
    void labelFileNamed(const QString &name);
    // Repeats found without asking, one line each, for the marketplace log.
    void repeatsUnasked(const QString &lines);
    // A range delete took every row: the participant's INN gets the focus.
    void wholeTableDeleted();
    // The status check starts; `checkRunning` holds the tool bar while it runs.
    void statusCheckStarted();
    void checkRunning(bool running);

private:
    PageContext &m_ctx;
    StringGrid *m_codes;
    StringGrid *m_titles;
    QStatusBar *m_status;
    QLabel *m_panel0;
    QLabel *m_panel1;
    QProgressBar *m_progress;
    QLineEdit *m_search;
    QAction *m_showDoc;
};
