#pragma once
#include "core/string_table.h"

#include <QString>
#include <QStringList>

#include <vector>

// The card table to and from a workbook's first sheet, without the reader, the writer or
// the grid: what a sheet becomes in the table, and what a saved sheet holds.
namespace nk {

struct CardDescriptor;

inline constexpr char kCardWorkbookUnreadable[] = "Не удалось прочитать xlsx-файл";
inline constexpr char kWebsiteTemplateRefused[] =
    "Вы открыли шаблон, предназначенный для загрузки на сайте честного знака\r\n"
    "Работа с этим файлом не поддерживается. Сделайте шаблон из программы";

// What an opened sheet is.
enum class CardSheetKind {
    Cards,           // cards being prepared ("TK")
    Sets,            // a sets table ("NABOR")
    WebsiteTemplate, // the national website's import template: refused
    TechnicalCards,  // that template converted into technical cards ("TK")
};

struct CardSheet {
    CardSheetKind kind = CardSheetKind::Cards;
    StringTable table; // the rows kept; 1 x 1 and empty for a refused template
};

// The columns an opened card sheet keeps: the table's width where the group reads at it, else
// `workbookColumns`; 0: all of them.
int WorkbookReadColumns(const CardDescriptor &d);

// The sheet's cells (`colCount` x `rowCount` of them, at most the descriptor's workbook
// columns) as the card table takes them:
// - sets (titles "ГТИН набора", "Название набора"): the sets table's columns, the rows
//   whose component GTIN and quantity are both blank dropped;
// - else cards: the rows whose first cells (the descriptor's blank columns) are all blank
//   dropped; the website template ("Tnved" and "value" down column 0 under the titles)
//   refused or converted where the descriptor says so; a date cell of a date column written
//   "dd.mm.yyyy".
CardSheet CardTableFromSheet(const CardDescriptor &d, StringTable cells, int colCount, int rowCount);

// A date cell as the reader gives it ("yyyy-mm-dd hh:mm:ss") as "dd.mm.yyyy"; any other
// text as it stands, a typed "10.04.2022" too.
QString WorkbookDateText(const QString &text);

// The sets' data rows: those whose set GTIN column is not empty.
int SetRowsCount(const StringTable &table);

// The sheet a card table is saved as.
struct CardWorkbookSheet {
    QString proposedName; // the file name offered, without the extension
    QString sheetName;
    QStringList titles;
    std::vector<int> columnPixels; // -1: a hidden column, saved 0 wide
    // Each sheet column's table column (-1: an empty column) and the text put before it.
    QList<int> sourceColumns;
    QStringList prefixes;
    int rows = 0; // data rows below the titles

    // The text of the sheet's data cell (col, row), rows from 0 below the titles.
    QString Cell(const StringTable &table, int col, int row) const;
};
// "TK": the whole table under its own titles; "AL" and "NABOR": the sheet for ordering codes
// (an empty quantity, "0" + the GTIN, the name). `widths`: the table's column widths; `group`:
// a group code the offered name carries before the INN, empty none.
CardWorkbookSheet CardWorkbookSheetOf(const StringTable &table, const QString &mode, const QString &inn,
                                      const std::vector<int> &widths, const QString &group = QString());

} // namespace nk
