#pragma once
#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <functional>

// The program started with its main window; helpers to put codes into the code table
// and to read it back, and files for the file dialogs to return.
class CodesTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
    }

    StringGrid *Grid() const { return m->Codes().Grid(); }
    StringGrid *Titles() const { return m->Codes().Titles(); }

    // Fills the table as a code import leaves it: one row per line, numbered from 1,
    // the code before the first GS in column 1, that GS and the rest in column 2.
    void FillCodes(const QStringList &lines)
    {
        m->Codes().Clear();
        StringGrid *g = Grid();
        g->BeginUpdate();
        g->SetRowCount(int(lines.size()));
        for (int r = 0; r < lines.size(); ++r) {
            const qsizetype gs = lines[r].indexOf(QChar(0x1D));
            g->SetCells(0, r, QString::number(r + 1));
            g->SetCells(1, r, gs < 0 ? lines[r] : lines[r].left(gs));
            g->SetCells(2, r, gs < 0 ? QString() : lines[r].mid(gs));
        }
        g->EndUpdate();
        m->Codes().CorrektColumn();
        m->EnableButton();
    }

    // The table's rows as "number|code|tail|..." with GS shown as "~".
    QStringList TableRows() const
    {
        QStringList rows;
        for (int r = 0; r < Grid()->RowCount(); ++r)
            rows << Grid()->Rows(r).join(QLatin1Char('|')).replace(QChar(0x1D), QStringLiteral("~"));
        return rows;
    }
    // The messages shown, in order.
    QStringList Messages() const { return dialogs->Texts(QStringLiteral("message")); }

    // The texts of one column of the code table, row by row.
    QStringList Column(int col) const { return Grid()->Cols(col); }

    // A file in the program's temporary folder (created with its folders); its full path.
    static QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(TempProgramHome::Path()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        f.write(bytes);
        return path;
    }

    // Runs `inside` on the next modal window that opens while `open` runs (a dialog shown
    // by a click), then lets `open` return.
    static void WithModal(const std::function<void()> &open, const std::function<void(QWidget *)> &inside)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            seen = w != nullptr;
            if (w)
                inside(w);
        });
        open();
        EXPECT_TRUE(seen) << "no modal window opened";
    }

    TMarkirovka *m = nullptr;
};
