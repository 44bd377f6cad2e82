// The permit-document table without its grid: GTINs of the codes, ready marks, the copy
// into the code table and the TN VED reference search.
#include "catalogue/core/group_services.h"
#include "catalogue/core/permit_table.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

const QString kPermitInn = QStringLiteral("7701234567");

// A code table of 20 columns: per row the code, and GTIN and package kind when given.
StringTable Codes(const QList<QStringList> &rows)
{
    StringTable t(23, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        t.SetCells(codecol::kCode, r, rows[r].value(0));
        t.SetCells(codecol::kGtin, r, rows[r].value(1));
        t.SetCells(codecol::kPackage, r, rows[r].value(2));
    }
    return t;
}

QStringList PermitColumn(const StringTable &t, int col)
{
    QStringList texts;
    for (int r = 1; r < t.RowCount(); ++r)
        texts << t.Cells(col, r);
    return texts;
}

} // namespace

TEST(PermitTable, GtinsOfTheCodesSortedOnceEachWithoutSsccOrOwnCodes)
{
    const QString gs = QString(QChar(0x1D));
    StringTable codes = Codes({
        {QStringLiteral("0104601234567893215abc") + gs + QStringLiteral("93dGVz")},
        {QStringLiteral("0104601234567800215xyz")},
        {QStringLiteral("0104601234567893215def")},                            // the same GTIN again
        {QStringLiteral("046012345678901234")},                                // SSCC of 18
        {QStringLiteral("00046012345678901234")},                              // SSCC of 20
        {QStringLiteral("010460123456")},                                      // too short
        {QStringLiteral("0104601234567817") + kPermitInn.left(9)},             // 25 characters, not the INN whole
        {QStringLiteral("010460123456") + kPermitInn + QStringLiteral("XYZ")}, // 25 with the INN
    });
    StringTable rd(rd::kColumns, 5);
    rd.SetCells(rd::kKind, 4, QStringLiteral("old"));
    FillRdGtins(rd, codes, kPermitInn);
    EXPECT_EQ(rd.RowCount(), 4);
    EXPECT_EQ(PermitColumn(rd, rd::kGtin),
              QStringList({QStringLiteral("04601234567800"), QStringLiteral("04601234567817"),
                           QStringLiteral("04601234567893")}));
    EXPECT_TRUE(PermitColumn(rd, rd::kKind).join(QString()).isEmpty());

    // No GTIN at all, and a table of one empty row, leave the table as it was.
    const StringTable sscc = Codes({{QStringLiteral("046012345678901234")}});
    const StringTable blank = Codes({{QString()}});
    for (const StringTable *none : {&sscc, &blank}) {
        FillRdGtins(rd, *none, kPermitInn);
        EXPECT_EQ(rd.RowCount(), 4);
    }
}

TEST(PermitTable, ReadyWhenEveryGtinHasADocumentOrIsASet)
{
    const QString set = QStringLiteral("Набор (SET)");
    const StringTable codes =
        Codes({{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("Единица товара (UNIT)")},
               {QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("Единица товара (UNIT)")},
               {QStringLiteral("c"), QStringLiteral("2"), set},
               {QStringLiteral("d"), QStringLiteral("3"), QStringLiteral("Набор")}});
    StringTable rd(rd::kColumns, 4);
    for (int r = 1; r <= 3; ++r)
        rd.SetCells(rd::kGtin, r, QString::number(r));
    rd.SetCells(rd::kKind, 1, QStringLiteral("Отказное письмо"));
    EXPECT_FALSE(CheckRdReady(rd, codes));
    EXPECT_EQ(PermitColumn(rd, rd::kReady),
              QStringList({QStringLiteral("РД указан"), QStringLiteral("РД не нужен"), QString()}));
    EXPECT_EQ(rd.Cells(rd::kNumber, 2), QStringLiteral("РД не нужен \"Набор(SET)\""));
    // A kind of blanks is no kind.
    rd.SetCells(rd::kKind, 3, QStringLiteral("  "));
    EXPECT_FALSE(CheckRdReady(rd, codes));
    rd.SetCells(rd::kKind, 3, QStringLiteral("Декларация о соответствии"));
    EXPECT_TRUE(CheckRdReady(rd, codes));
    // No GTIN rows: ready.
    StringTable empty(rd::kColumns, 1);
    EXPECT_TRUE(CheckRdReady(empty, codes));
}

TEST(PermitTable, PermitsGoIntoEveryCodeOfTheirGtinAndOthersAreEmptied)
{
    StringTable codes = Codes({{QStringLiteral("a"), QStringLiteral("1")},
                               {QStringLiteral("b"), QStringLiteral("2")},
                               {QStringLiteral("c"), QStringLiteral("1")},
                               {QStringLiteral("d"), QString()}});
    for (int r = 0; r < 4; ++r)
        for (int c = codecol::kPermitKind; c <= codecol::kPermitDate; ++c)
            codes.SetCells(c, r, QStringLiteral("from the code information"));
    StringTable rd(rd::kColumns, 3);
    rd.SetRows(1, {QStringLiteral("1"), QStringLiteral("Сертификат соответствия"), QStringLiteral("РОСС RU.1"),
                   QStringLiteral("05.04.2023")});
    // A row without a GTIN goes nowhere, not even into the codes without one.
    rd.SetRows(2, {QString(), QStringLiteral("Отказное письмо"), QStringLiteral("x")});
    CopyPermitsIntoCodes(rd, codes);
    for (int r : {0, 2})
        EXPECT_EQ(codes.Rows(r).mid(codecol::kPermitKind, 3),
                  QStringList({QStringLiteral("Сертификат соответствия"), QStringLiteral("РОСС RU.1"),
                               QStringLiteral("05.04.2023")}));
    for (int r : {1, 3})
        EXPECT_EQ(codes.Rows(r).mid(codecol::kPermitKind, 3), QStringList({QString(), QString(), QString()}));
}

TEST(PermitTable, ClearLeavesTwoEmptyRows)
{
    StringTable rd(rd::kColumns, 5);
    rd.SetCells(3, 4, QStringLiteral("x"));
    rd.SetCells(0, 1, QStringLiteral("y"));
    ClearSgRd(rd);
    EXPECT_EQ(rd.RowCount(), 2);
    EXPECT_EQ(rd.ColCount(), rd::kColumns);
    EXPECT_TRUE(rd.Rows(1).join(QString()).isEmpty());
}

TEST(PermitTable, TreeSearchSkipsTheRootNode)
{
    const QStringList tree = {QStringLiteral("6403 Обувь"), QStringLiteral("6403 99 Прочая"),
                              QStringLiteral("6403 99 930 0 Обувь прочая")};
    EXPECT_TRUE(FindInTree(tree, QStringLiteral("6403 99 930 0")));
    EXPECT_FALSE(FindInTree(tree, QStringLiteral("6403 Обувь")));
    EXPECT_FALSE(FindInTree({}, QStringLiteral("6403")));
    // A group whose card form isn't built has no reference to search.
    EXPECT_FALSE(nk::FindInGroupTree(QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"), QStringLiteral("6403")));
    // The footwear reference holds it below its root.
    EXPECT_TRUE(nk::FindInGroupTree(QStringLiteral("ОБУВНЫЕ ТОВАРЫ"), QStringLiteral("6403990500")));
}
