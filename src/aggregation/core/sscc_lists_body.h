#pragma once
#include "codes/core/xlsx_writer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class StringTable;

// The SSCC lists of the packaging page without their windows: new codes over a range of
// running numbers and their list file, the judgement of their status check, the
// division of a table's items into SSCC packages, the packaging workbook and the codes
// whose labels print.
namespace aggregation {

// The SSCC codes of running numbers start .. start + count - 1 (ComposeSscc).
QStringList SsccRange(int extension, const QString &gcp, int start, int count);

// "SSCC_<count>шт_<dd.mm.yyyy_hh.nn.ss>.txt".
QString SsccListFileName(int count, const QDateTime &at);
// One code a line, every line ended by CR LF.
QByteArray SsccListText(const QStringList &codes);

// Writes the list as a new file in `folder` (made when missing) under SsccListFileName,
// or the next free name when that one is taken. The message to show and the path written
// (empty when nothing was).
struct SsccListSaved {
    QString message;
    QString path;
};
SsccListSaved SaveSsccList(const QString &folder, const QStringList &codes, const QDateTime &at);

// Whether a column of the table holds an SSCC (18 or 20 characters).
bool HasSsccCode(const StringTable &table, int col);

// Judges the rows after the status check (status in column 3, notes in 4 and 5): a code the
// national system does not know is free; with `relabel` its status becomes "СВОБОДЕН" and
// its note "SSCC можно использовать". The number of used rows.
int JudgeSsccStatuses(StringTable &table, bool relabel);
// What the check tells about `used` used rows.
QString SsccCheckMessage(int used);

// Divides the table's rows into packages of `size` under new SSCC codes from `start` on:
// column 2 gets the package, a tail found in column 2 moves to column 3 (so a second
// division keeps it). The table gets at least 4 columns. The codes made, in order.
QStringList DivideIntoPackages(StringTable &table, int size, int extension, const QString &gcp, int start);
// How many packages a division of `rows` rows by `size` makes.
qint64 PackageCount(int rows, int size);

// The packaging workbook: sheet "Описания упаковок", columns A to C from the table's columns
// 1 to 3, widths from the grid's columns 1 and 2 (the second at least 100 pixels).
WorkbookLayout PackagingWorkbookLayout(int itemWidth, int packageWidth);
bool WritePackagingWorkbook(const QString &fileName, const StringTable &table, int itemWidth, int packageWidth,
                            QString *error = nullptr);

// The SSCC codes of the table's labels, 20 characters each: those of column 1, or in a
// packaging table those of column 2, a package printed once for its run of rows.
QStringList SsccLabelCodes(const StringTable &table, bool packagingTable);

} // namespace aggregation
