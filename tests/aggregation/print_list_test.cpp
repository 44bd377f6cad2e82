// The print list of a packaging table: the order of package and item lines, the tails
// that go with them and the status texts that are no tails.
#include "aggregation/core/print_list.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

using aggregation::PrintOrder;

// Lines joined, so that a failure reads.
std::string Text(const QStringList &lines)
{
    return lines.join(QLatin1Char('|')).replace(QChar(0x1D), QStringLiteral("<GS>")).toStdString();
}

struct ListRow {
    QString item;
    QString package;
    QString itemTail{};
    QString packageTail{};
};

StringTable Packaging(const std::vector<ListRow> &rows)
{
    StringTable t(5, int(std::max<size_t>(rows.size(), 1)));
    for (int r = 0; r < int(rows.size()); ++r) {
        const ListRow &row = rows[size_t(r)];
        t.SetRows(r, {QString::number(r + 1), row.item, row.package, row.itemTail, row.packageTail});
    }
    return t;
}

struct OrderCase {
    const char *name;
    std::vector<ListRow> rows;
    QStringList packagesFirst;
    QStringList itemsFirst;
};

TEST(PrintList, PackageLinesStandBeforeOrAfterTheirItems)
{
    const std::vector<OrderCase> cases = {
        {"two packages",
         {{"a", "P1"}, {"b", "P1"}, {"c", "P2"}},
         {"P1", "a", "b", "P2", "c"},
         {"a", "b", "P1", "c", "P2"}},
        // The last package of a single item still follows it.
        {"last package of one item",
         {{"a", "P1"}, {"b", "P2"}, {"c", "P2"}, {"d", "P3"}},
         {"P1", "a", "P2", "b", "c", "P3", "d"},
         {"a", "P1", "b", "c", "P2", "d", "P3"}},
        {"one package", {{"a", "P1"}}, {"P1", "a"}, {"a", "P1"}},
        // Codes are compared and written trimmed; a package met again starts a new group.
        {"trimmed, package again",
         {{" a ", "P1 "}, {"b", " P1"}, {"c", "P2"}, {"d", "P1"}},
         {"P1", "a", "b", "P2", "c", "P1", "d"},
         {"a", "b", "P1", "c", "P2", "d", "P1"}},
    };
    for (const OrderCase &c : cases) {
        const StringTable t = Packaging(c.rows);
        EXPECT_EQ(Text(aggregation::PrintListLines(t, PrintOrder::PackagesFirst)), Text(c.packagesFirst)) << c.name;
        EXPECT_EQ(Text(aggregation::PrintListLines(t, PrintOrder::ItemsFirst)), Text(c.itemsFirst)) << c.name;
    }
}

TEST(PrintList, TailsFollowTheirCodesButStatusTextsDoNot)
{
    const QString gs(QChar(0x1D));
    const QString itemTail = gs + QStringLiteral("91EE06") + gs + QStringLiteral("92abc");
    const QString packageTail = gs + QStringLiteral("93xyz");
    const StringTable t = Packaging({
        {"a", "P1", itemTail, packageTail},
        // The statuses a check of SSCC lists writes into the tail columns.
        {"b", "P1", QStringLiteral(" СВОБОДЕН "), packageTail},
        {"c", "P2", QStringLiteral("  "), QStringLiteral("SSCC можно использовать")},
    });
    EXPECT_EQ(Text(aggregation::PrintListLines(t, PrintOrder::PackagesFirst)),
              Text({QStringLiteral("P1~") + packageTail, QStringLiteral("a~") + itemTail, "b", "P2", "c"}));
    // Items first, each package line is that of its own last row.
    EXPECT_EQ(Text(aggregation::PrintListLines(t, PrintOrder::ItemsFirst)),
              Text({QStringLiteral("a~") + itemTail, "b", QStringLiteral("P1~") + packageTail, "c", "P2"}));
}

TEST(PrintList, LineSplitsAtItsFirstTilde)
{
    const struct {
        QString line, code, tail;
    } cases[] = {
        {"code", "code", ""}, {"code~tail", "code", "tail"}, {"code~t~x", "code", "t~x"}, {"code~", "code", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const aggregation::PrintListRow row = aggregation::SplitPrintLine(c.line);
        EXPECT_EQ(row.code, c.code) << c.line.toStdString();
        EXPECT_EQ(row.tail, c.tail) << c.line.toStdString();
    }
}

TEST(PrintList, PackageRowsAreCodesOfEighteenOrTwentyCharacters)
{
    for (int length : {0, 17, 18, 19, 20, 21, 31})
        EXPECT_EQ(aggregation::IsPackageCode(QString(length, QLatin1Char('1'))), length == 18 || length == 20)
            << length;
}

} // namespace
