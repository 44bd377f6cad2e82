#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class StringTable;

// How one sheet of a workbook the program writes looks.
struct WorkbookLayout {
    QString sheetName;
    // Row 1 in a bold, horizontally centred style; empty: the cells start in row 1.
    QStringList titles;
    // Thin borders on all four sides of the titles, of every cell below them.
    bool titleBorders = false;
    bool cellBorders = true;
    // Width of each column in pixels; a negative width (a hidden grid column) gives 0.
    std::vector<int> columnPixels;
    // The document's Company property, when not empty.
    QString company;
};

// What the user is told, followed by the file name, when a table was not written.
inline const QString kTableNotSaved = QStringLiteral("Не удалось сохранить таблицу в файл ");
// That text with the file and, on a line of its own, why (WriteWorkbook's *error) when known.
inline QString TableNotSavedText(const QString &fileName, const QString &reason)
{
    return reason.isEmpty() ? kTableNotSaved + fileName : kTableNotSaved + fileName + QStringLiteral("\r\n") + reason;
}

// The text of a cell by (col, row), counted from 0 without the title row.
using WorkbookCellText = std::function<QString(int col, int row)>;

// Writes a one-sheet workbook: the titles, then colCount x rowCount cells, every cell
// (an empty one too) written with its style; every GS of a text written as "_x001D_";
// A4 landscape. The file appears whole or not at all: it is written beside the
// target under a temporary name and renamed over it. On failure false, why in the
// user's words in *error (may be null: "Недостаточно места на диске.", no write access
// to the folder, the folder not found), and the system's or the library's own text in
// the program log.
bool WriteWorkbook(const QString &fileName, const WorkbookLayout &layout, int colCount, int rowCount,
                   const WorkbookCellText &cell, QString *error = nullptr);
// The same for every cell of a table.
bool WriteWorkbook(const QString &fileName, const WorkbookLayout &layout, const StringTable &table,
                   QString *error = nullptr);

// Replaces fileName by the file tempName (same folder) in one step; false (and tempName
// removed) when it can't, *error as WriteWorkbook's.
bool ReplaceFileWith(const QString &tempName, const QString &fileName, QString *error = nullptr);
