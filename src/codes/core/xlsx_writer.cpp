// Workbooks written with libxlsxwriter.
#include "codes/core/xlsx_writer.h"

#include "core/program_log.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/write_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// A write that failed: the user is told why in the program's words (*error), the system's or
// the library's own text goes to the program log.
void Failed(QString *error, const QString &fileName, const QString &technical, const std::error_code &ec = {})
{
    const QString reason = WriteFailureReason(ec, QFileInfo(fileName).absolutePath());
    Log(QStringLiteral("Таблица не записана в файл ") + fileName + QStringLiteral(": ") + technical);
    if (error)
        *error = reason;
}

// A cell's text as the workbook stores it: the group separator escaped.
QByteArray CellUtf8(const QString &text)
{
    QString t = text;
    t.replace(kGroupSeparator, QLatin1String("_x001D_"));
    return t.toUtf8();
}

// Writes one text cell; an empty text is a blank cell that still carries its style.
lxw_error WriteCell(lxw_worksheet *ws, int row, int col, const QString &text, lxw_format *format)
{
    if (text.isEmpty())
        return worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), format);
    return worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), CellUtf8(text).constData(), format);
}

std::filesystem::path FsPath(const QString &name)
{
    return std::filesystem::path(QDir::toNativeSeparators(name).toStdU16String());
}

} // namespace

bool ReplaceFileWith(const QString &tempName, const QString &fileName, QString *error)
{
    std::error_code ec;
    std::filesystem::rename(FsPath(tempName), FsPath(fileName), ec);
    if (!ec)
        return true;
    QFile::remove(tempName);
    Failed(error, fileName, QString::fromLocal8Bit(ec.message()), ec);
    return false;
}

bool WriteWorkbook(const QString &fileName, const WorkbookLayout &layout, int colCount, int rowCount,
                   const WorkbookCellText &cell, QString *error)
{
    // The temporary file stands beside the target, so the rename stays in one file system.
    const QFileInfo target(fileName);
    QTemporaryFile temp(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    errno = 0;
    if (!temp.open()) {
        const std::error_code ec = LastSystemError();
        Failed(error, fileName, temp.errorString(), ec);
        return false;
    }
    const QString tempName = temp.fileName();
    temp.close();
    const QByteArray tempPath = QFile::encodeName(tempName);

    // Row by row to disk, so a table of a million rows is not held twice in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    errno = 0;
    lxw_workbook *wb = workbook_new_opt(tempPath.constData(), &options);
    if (!wb) {
        const std::error_code ec = LastSystemError();
        QFile::remove(tempName);
        Failed(error, fileName, QStringLiteral("libxlsxwriter: no workbook"), ec);
        return false;
    }

    lxw_error failed = LXW_NO_ERROR;
    const auto check = [&failed](lxw_error e) {
        if (failed == LXW_NO_ERROR)
            failed = e;
    };

    const QByteArray company = layout.company.toUtf8();
    lxw_doc_properties properties{};
    if (!layout.company.isEmpty()) {
        properties.company = const_cast<char *>(company.constData());
        check(workbook_set_properties(wb, &properties));
    }

    lxw_worksheet *ws = workbook_add_worksheet(wb, CellUtf8(layout.sheetName).constData());
    if (!ws) {
        workbook_close(wb);
        QFile::remove(tempName);
        Failed(error, fileName, QStringLiteral("libxlsxwriter: bad sheet name"));
        return false;
    }
    worksheet_set_paper(ws, 9); // A4
    worksheet_set_landscape(ws);

    lxw_format *titleStyle = workbook_add_format(wb);
    format_set_bold(titleStyle);
    format_set_align(titleStyle, LXW_ALIGN_CENTER);
    if (layout.titleBorders)
        format_set_border(titleStyle, LXW_BORDER_THIN);
    lxw_format *cellStyle = workbook_add_format(wb);
    if (layout.cellBorders)
        format_set_border(cellStyle, LXW_BORDER_THIN);

    for (int c = 0; c < int(layout.columnPixels.size()); ++c) {
        const int px = std::max(layout.columnPixels[size_t(c)], 0);
        check(worksheet_set_column_pixels(ws, lxw_col_t(c), lxw_col_t(c), uint32_t(px), nullptr));
    }

    int row = 0;
    if (!layout.titles.isEmpty()) {
        for (int c = 0; c < layout.titles.size(); ++c)
            check(WriteCell(ws, row, c, layout.titles[c], titleStyle));
        ++row;
    }
    for (int r = 0; r < rowCount && failed == LXW_NO_ERROR; ++r, ++row) {
        for (int c = 0; c < colCount; ++c)
            check(WriteCell(ws, row, c, cell(c, r), cellStyle));
    }

    // Closing assembles the file; it also frees the workbook after a failed write. The library
    // tells only its own code: the system's number is read before anything else can change it.
    errno = 0;
    check(workbook_close(wb));
    if (failed != LXW_NO_ERROR) {
        const std::error_code ec = LastSystemError();
        QFile::remove(tempName);
        Failed(error, fileName, QString::fromUtf8(lxw_strerror(failed)), ec);
        return false;
    }
    // The temporary file was made private; the workbook gets the permissions of the
    // file it replaces, or those of a new document.
    QFile::setPermissions(tempName, target.exists() ? QFile::permissions(fileName)
                                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return ReplaceFileWith(tempName, fileName, error);
}

bool WriteWorkbook(const QString &fileName, const WorkbookLayout &layout, const StringTable &table, QString *error)
{
    // Cells are asked for row by row: each row is unpacked once.
    int cachedRow = -1;
    QStringList cells;
    const auto cell = [&](int col, int row) {
        if (row != cachedRow) {
            cells = table.Rows(row);
            cachedRow = row;
        }
        return cells.value(col);
    };
    return WriteWorkbook(fileName, layout, table.ColCount(), table.RowCount(), cell, error);
}
