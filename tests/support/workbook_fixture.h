#pragma once
// Workbooks written for tests: sheets with their titles and rows of cell texts, every
// non-empty cell a string, as the marketplaces' workbooks hold them.
#include <QString>
#include <QStringList>

#include <vector>
#include <xlsxwriter.h>

struct FixtureSheet {
    QString title;
    std::vector<QStringList> rows;
};

inline bool WriteFixtureWorkbook(const QString &path, const std::vector<FixtureSheet> &sheets)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    if (!book)
        return false;
    for (const FixtureSheet &sheet : sheets) {
        lxw_worksheet *page = workbook_add_worksheet(book, sheet.title.toUtf8().constData());
        if (!page) {
            workbook_close(book);
            return false;
        }
        for (size_t r = 0; r < sheet.rows.size(); ++r)
            for (int c = 0; c < sheet.rows[r].size(); ++c)
                if (!sheet.rows[r].at(c).isEmpty())
                    worksheet_write_string(page, lxw_row_t(r), lxw_col_t(c), sheet.rows[r].at(c).toUtf8().constData(),
                                           nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}
