#pragma once
#include "core/string_table.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Limits of a workbook read. Workbooks come from outside: a zip whose parts unpack to
// more than these sizes is refused before it fills the memory.
struct XlsxReadLimits {
    qint64 maxSheetBytes = qint64(1) << 30;           // the sheet's XML, unpacked
    qint64 maxSharedStringsBytes = qint64(512) << 20; // the shared strings' XML, unpacked
    qint64 maxSmallPartBytes = qint64(16) << 20;      // workbook.xml and the relationship parts
    qint64 maxElementBytes = qint64(16) << 20;        // one row of the sheet or one shared string, as XML
    int maxColumns = 16384;                           // columns past these are dropped
    int maxRows = 1048576;                            // as are rows past these
    // A number in a cell of a date or time format as "yyyy-mm-dd hh:mm:ss" instead of the
    // day's serial number; off, every number reads as a General cell shows it.
    bool datesAsText = false;
};

struct XlsxSheet {
    // The cells at their positions (column A = 0, row 1 = 0). At least 1 x 1 like every
    // table; colCount / rowCount say how much of the sheet holds cells.
    StringTable cells;
    int colCount = 0;
    int rowCount = 0;
};

enum class XlsxReadStatus {
    Ok,      // the sheet is in `sheet` (the titles are in `titles`)
    NoSheet, // a readable workbook without a sheet
    Error,   // the file does not read; `error` says why
};

struct XlsxReadResult {
    XlsxReadStatus status = XlsxReadStatus::Error;
    QString error;
    XlsxSheet sheet;
};

// The titles of a workbook's sheets in the workbook's order, without reading any sheet.
struct XlsxSheetList {
    XlsxReadStatus status = XlsxReadStatus::Error;
    QString error;
    QStringList titles;
};
XlsxSheetList ReadXlsxSheetTitles(const QString &fileName, const XlsxReadLimits &limits = XlsxReadLimits());

// Reads the first sheet of an Office Open XML workbook (.xlsx): texts from the shared
// strings (rich-text runs joined, phonetic runs left out) or inline, numbers as a user
// sees them in a General cell (integers without ".0", up to 15 digits), booleans as
// "TRUE" / "FALSE", formula results as their cached value. Texts stay as stored:
// "_x001D_" and the other escapes of the format are not decoded, the callers decide.
// Parts are looked up only under their own names inside the package; entries whose
// names climb out of it ("../", absolute paths) are never read.
XlsxReadResult ReadXlsxFirstSheet(const QString &fileName, const XlsxReadLimits &limits = XlsxReadLimits());
// The same for the sheet at `index` (from 0) in the workbook's order: NoSheet for a workbook
// without sheets, Error for an index past its last sheet.
XlsxReadResult ReadXlsxSheet(const QString &fileName, int index, const XlsxReadLimits &limits = XlsxReadLimits());
// The same for a command of the window thread: the workbook is read on a thread of its own
// while the window thread runs its events without user input, so that the windows keep
// painting. Timers and queued calls run meanwhile: not for a read from a show or paint event.
XlsxReadResult ReadXlsxFirstSheetBesideWindow(const QString &fileName, const XlsxReadLimits &limits = XlsxReadLimits());
XlsxReadResult ReadXlsxSheetBesideWindow(const QString &fileName, int index,
                                         const XlsxReadLimits &limits = XlsxReadLimits());
