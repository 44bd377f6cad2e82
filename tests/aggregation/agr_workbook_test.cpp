// The aggregation workbook: its member rows read from a sheet's cells, and the workbook
// loaded into the code table as the user opens it on the page "Формирование упаковки".
#include "aggregation/core/agr_workbook_reader.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

const QString kMember = QStringLiteral("0104600000000017215ABCDEFGHIJK"); // 30 characters
const QString kKigu = QStringLiteral("0104600000000024215PACKAGE0001");

StringTable Cells(const std::vector<QStringList> &rows)
{
    int cols = 1;
    for (const QStringList &row : rows)
        cols = std::max(cols, int(row.size()));
    StringTable t(cols, std::max(1, int(rows.size())));
    for (int r = 0; r < int(rows.size()); ++r)
        t.SetRows(r, rows[size_t(r)]);
    return t;
}

QStringList WorkbookRows(const StringTable &t)
{
    QStringList rows;
    for (int r = 0; r < t.RowCount(); ++r)
        rows << t.Rows(r).join(QLatin1Char('|')).replace(QChar(0x1d), QStringLiteral("~"));
    return rows;
}

AgrWorkbookRows Read(const std::vector<QStringList> &rows)
{
    const StringTable cells = Cells(rows);
    return ReadAgrWorkbookRows(cells, cells.ColCount(), int(rows.size()));
}

} // namespace

TEST(AgrWorkbookRows, TakesTheMemberRowsAndPassesOverTheRest)
{
    const QString sscc = QStringLiteral("00046000000000000015");
    const AgrWorkbookRows rows = Read({
        {QStringLiteral("Код маркировки товара"), QStringLiteral("Код упаковки"), QStringLiteral("Хвост")},
        {"  " + kMember + "1 ", kKigu, QStringLiteral("_x001D_93abcd"), QStringLiteral("d1"), QStringLiteral("e")},
        {},
        // A package of 17 characters is no package.
        {kMember + "2", QStringLiteral("04600000000000001")},
        {kMember + "3", " " + sscc + " ", QStringLiteral("_x001d_91EE10_X001d_92sign")},
        {kMember + "4", kKigu},
    });
    EXPECT_EQ(rows.count, 3);
    EXPECT_EQ(WorkbookRows(rows.table),
              QStringList({"1|" + kMember + "1|" + kKigu + "|~93abcd|d1",
                           "2|" + kMember + "3|" + sscc + "|~91EE10~92sign|", "3|" + kMember + "4|" + kKigu + "||"}));
    // One SSCC among group packages makes the sheet one of transport packages.
    EXPECT_TRUE(rows.sscc);
}

TEST(AgrWorkbookRows, TellsTheKindOfPackagesAndASheetWithoutMembers)
{
    const AgrWorkbookRows groups = Read({{kMember, kKigu}, {kMember, kKigu.left(20) + "x"}});
    EXPECT_EQ(groups.count, 2);
    EXPECT_FALSE(groups.sscc);

    // A member code alone, or values of 17 characters: nothing to aggregate.
    const AgrWorkbookRows none = Read({{kMember}, {QString(17, QLatin1Char('1')), kKigu}, {kMember, QString(17, 'x')}});
    EXPECT_EQ(none.count, 0);
    EXPECT_FALSE(none.sscc);
}
