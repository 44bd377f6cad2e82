#pragma once
// The card table to and from workbooks the user's way: a folder of its own, the form's open
// and save buttons with the file chosen in the dialog, and the rows of the grid and of a
// saved sheet to compare.
#include "catalogue/card_form.h"
#include "codes/core/xlsx_reader.h"
#include "core/string_table.h"
#include "widgets/string_grid.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// Over any fixture that opens a card form and scripts its dialogs.
template <class Base>
class CardWorkbookFixture : public Base
{
protected:
    QTemporaryDir dir;

    QString Path(const QString &name) const { return dir.filePath(name); }

    static void Click(QToolButton *b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // "Открыть файл с описаниями товаров" with the file chosen.
    void Open(CardForm *f, const QString &path)
    {
        this->dialogs->QueueFile(path);
        Click(f->sbOpenNK);
    }
    void Save(CardForm *f, const QString &path)
    {
        this->dialogs->QueueFile(path);
        Click(f->sbSaveXlsx);
    }

    static QList<QStringList> GridRows(const StringGrid *grid)
    {
        QList<QStringList> rows;
        for (int r = 0; r < grid->RowCount(); ++r)
            rows << grid->Table().Rows(r);
        return rows;
    }
    // The first sheet of a saved workbook, row by row.
    static QList<QStringList> SheetRows(const QString &path)
    {
        const XlsxReadResult read = ReadXlsxFirstSheet(path);
        EXPECT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
        QList<QStringList> rows;
        for (int r = 0; r < read.sheet.rowCount; ++r)
            rows << read.sheet.cells.Rows(r);
        return rows;
    }
};
