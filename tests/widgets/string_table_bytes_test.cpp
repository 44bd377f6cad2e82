// Rows filled from bytes, columns visited as bytes, and the column fit that reads them.
#include "widgets/string_grid.h"
#include "widgets/string_table.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(StringTableBytes, RowsFromUtf8BytesReadBackAsText)
{
    StringTable table(3, 3);
    const QByteArray name = QStringLiteral("Молоко").toUtf8();
    const QByteArrayView row0[] = {"1", "0104601234567890215abcdefghijkl", name};
    table.SetRowUtf8(0, row0, 3);
    const QByteArrayView row2[] = {"3", {}, {}, "past the last column"};
    table.SetRowUtf8(2, row2, 4);
    table.SetRowUtf8(5, row0, 3); // outside: ignored
    EXPECT_EQ(table.Rows(0), (QStringList{QStringLiteral("1"), QStringLiteral("0104601234567890215abcdefghijkl"),
                                          QStringLiteral("Молоко")}));
    EXPECT_EQ(table.Rows(1), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(table.Rows(2), (QStringList{QStringLiteral("3"), QString(), QString()}));
    EXPECT_EQ(table.RowCount(), 3);

    // Filling a row again replaces it whole.
    const QByteArrayView again[] = {"9"};
    table.SetRowUtf8(0, again, 1);
    EXPECT_EQ(table.Rows(0), (QStringList{QStringLiteral("9"), QString(), QString()}));

    QStringList seen;
    table.VisitColumn(0, [&](QByteArrayView bytes) { seen << QString::fromUtf8(bytes); });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("9"), QStringLiteral("3")}));
    seen.clear();
    table.VisitColumn(3, [&](QByteArrayView bytes) { seen << QString::fromUtf8(bytes); });
    EXPECT_TRUE(seen.isEmpty());
}

// The fitted width is the widest text's width whatever the font: a fixed-pitch font measures
// one text per length and GS count, a proportional one every text.
TEST(StringTableBytes, ColumnFitsItsWidestTextInFixedAndProportionalFonts)
{
    const QChar gs(0x1D);
    // Texts of one length but other GS counts first, so a measure per length alone misses
    // the wider one.
    const QStringList same = {QString(gs) + gs + gs + QStringLiteral("93w"), QStringLiteral("WWWWWW")};
    const QStringList texts = {QStringLiteral("0104601234567890215abcdefghijkl"),
                               QStringLiteral("0104601234567890215WWWWWWWWWWWW"),
                               gs + QStringLiteral("93wxyz"),
                               gs + QStringLiteral("91EE10") + gs + QStringLiteral("92abc"),
                               QStringLiteral("Ширина"),
                               QStringLiteral("a\tb"),
                               QStringLiteral("iiii")};
    for (const bool fixed : {true, false})
        for (const QStringList &column : {texts, same}) {
            StringGrid grid;
            QFont font(fixed ? QStringLiteral("Courier New") : QStringLiteral("DejaVu Sans"));
            font.setStyleHint(fixed ? QFont::Monospace : QFont::SansSerif);
            font.setPixelSize(13);
            grid.setFont(font);
            grid.SetFixedRows(0);
            grid.SetFixedCols(0);
            grid.SetColCount(1);
            grid.SetRowCount(int(column.size()));
            for (int r = 0; r < column.size(); ++r)
                grid.SetCells(0, r, column[r]);
            grid.FitColumnToText(0, 10);
            int widest = 0;
            for (const QString &text : column)
                widest = std::max(widest, grid.TextWidth(text));
            EXPECT_EQ(grid.ColWidths(0), widest + grid.GridLineWidth() + 10)
                << (QFontInfo(grid.font()).fixedPitch() ? "fixed pitch" : "proportional");
        }
}

} // namespace
