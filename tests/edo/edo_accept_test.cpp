// Accepting an incoming EDO lite document (the signer dialog, the event made, its XML signed
// and posted) and the code check that moves a document's codes into the main code table.
#include "edo/edo_accept.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "edo/sign_form.h"
#include "support/program_test.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {

const QString kNoCodesMessage = QStringLiteral("В выбранном документе отсутствуют коды маркировки");

// A line of the document's code list as the viewer writes it.
QString AcceptCodeLine(const QString &line, const QString &code, const QString &name, const QString &price)
{
    return line + QStringLiteral(";\"") + code + QStringLiteral("\";;\"") + name + QStringLiteral("\";\"") + price
           + QStringLiteral("\";") + line;
}

// A unit code of 31 characters: "01", GTIN, "21", a serial of 13.
QString AcceptKiz(int n)
{
    return QStringLiteral("0104600000000017215") + QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0'));
}

} // namespace

class EdoCodeCheckTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        TableMode = QStringLiteral("CZ");
    }

    // The table as the user left it before the check: two codes of a file.
    void FillUserTable()
    {
        m->sgKod->SetColCount(3);
        m->sgKod->SetRowCount(2);
        m->sgKod->SetRows(0, {QStringLiteral("1"), AcceptKiz(901), QString()});
        m->sgKod->SetRows(1, {QStringLiteral("2"), AcceptKiz(902), QString()});
        TableMode = QStringLiteral("Agregat");
        m->EnableButton();
    }
    QStringList TableRow(int row) const
    {
        QStringList cells;
        for (int c = 0; c < m->sgKod->ColCount(); ++c)
            cells << m->sgKod->Cells(c, row);
        return cells;
    }

    TMarkirovka *m = nullptr;
};

// Every code of the document in the table: numbered from 1, entities decoded, long codes cut
// with their tails (GS only around a key of a tail longer than 20), name, price, line.
TEST_F(EdoCodeCheckTest, DocumentCodesFillTheCodeTable)
{
    FillUserTable();
    const QString ai92 = QStringLiteral("92") + QString(44, QLatin1Char('A'));
    const QString long83 = AcceptKiz(2) + QStringLiteral("91EE10") + ai92;
    ASSERT_EQ(long83.size(), 83);
    const QString tail6 = QStringLiteral("93ab12");
    const QString short21 = AcceptKiz(4) + QString(21, QLatin1Char('x'));
    QStringList codes = {
        AcceptCodeLine(QStringLiteral("1"), AcceptKiz(1), QStringLiteral("Платье &quot;Ёлка&quot;"),
                       QStringLiteral("100,00")),
        AcceptCodeLine(QStringLiteral("1"), long83, QStringLiteral("Платье &amp; бант"), QStringLiteral("100,00")),
        AcceptCodeLine(QStringLiteral("2"), AcceptKiz(3) + tail6, QStringLiteral("Брюки;синие"),
                       QStringLiteral("250,50")),
        AcceptCodeLine(QStringLiteral("10"), short21, QStringLiteral("Шарф"), QStringLiteral("1,00")),
        AcceptCodeLine(QStringLiteral("11"), AcceptKiz(5) + QString(20, QLatin1Char('y')), QStringLiteral("Шапка"),
                       QStringLiteral("2,00")),
    };
    const QStringList before = codes;

    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes));

    EXPECT_EQ(codes, before);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    ASSERT_EQ(m->sgKod->RowCount(), 5);
    ASSERT_EQ(m->sgKod->ColCount(), 6);
    EXPECT_EQ(TableRow(0), (QStringList{"1", AcceptKiz(1), "", U("Платье \"Ёлка\""), "100,00", "1"}));
    EXPECT_EQ(TableRow(1), (QStringList{"2", AcceptKiz(2), kGs + QStringLiteral("91EE10") + kGs + ai92,
                                        U("Платье & бант"), "100,00", "1"}));
    EXPECT_EQ(TableRow(2), (QStringList{"3", AcceptKiz(3), tail6, U("Брюки;синие"), "250,50", "2"}));
    EXPECT_EQ(TableRow(3), (QStringList{"4", AcceptKiz(4), kGs + QStringLiteral("xxxxxx") + kGs + QString(15, u'x'),
                                        U("Шарф"), "1,00", "10"}));
    EXPECT_EQ(TableRow(4), (QStringList{"5", AcceptKiz(5), QString(20, u'y'), U("Шапка"), "2,00", "11"}));

    ASSERT_EQ(m->sgKodZ->ColCount(), 6);
    EXPECT_EQ(m->sgKodZ->Cells(3, 0), U("Наименование товаров"));
    EXPECT_EQ(m->sgKodZ->Cells(4, 0), U("Цена"));
    EXPECT_EQ(m->sgKodZ->Cells(5, 0), U("№ стр"));
    EXPECT_EQ(m->sgKodZ->Cells(1, 0), U("КИ (код идентификации)"));
    EXPECT_GE(m->sgKod->ColWidths(5), 70);
    EXPECT_EQ(m->sgKodZ->ColWidths(5), m->sgKod->ColWidths(5));
    EXPECT_GT(m->sgKod->ColWidths(2), 0);
    // The main window's controls follow the new table.
    EXPECT_EQ(m->lbItog->text(), QStringLiteral("5"));
}

// Codes without tails leave the tail column hidden.
TEST_F(EdoCodeCheckTest, ShortCodesHideTheTailColumn)
{
    QStringList codes = {AcceptCodeLine("1", AcceptKiz(1), U("Платье"), "1,00"),
                         AcceptCodeLine("1", AcceptKiz(2), U("Платье"), "1,00")};
    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes));
    EXPECT_EQ(m->sgKod->Cols(2), (QStringList{"", ""}));
    EXPECT_LT(m->sgKod->ColWidths(2), 20);
    EXPECT_EQ(m->lbItog->text(), QStringLiteral("2"));
}

// "Позиция" takes the codes of the current goods line only, exactly that number, and the
// document's list keeps only them.
TEST_F(EdoCodeCheckTest, OneGoodsLineTakesOnlyItsOwnCodes)
{
    const QStringList all = {
        AcceptCodeLine("10", AcceptKiz(10), U("Шарф"), "1,00"),  AcceptCodeLine("1", AcceptKiz(1), U("Платье"), "1,00"),
        AcceptCodeLine("11", AcceptKiz(11), U("Шапка"), "1,00"), AcceptCodeLine("2", AcceptKiz(2), U("Брюки"), "1,00"),
        AcceptCodeLine("1", AcceptKiz(3), U("Платье"), "1,00"),
    };
    QStringList codes = all;
    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes, QStringLiteral("1")));
    EXPECT_EQ(codes, (QStringList{all[1], all[4]}));
    ASSERT_EQ(m->sgKod->RowCount(), 2);
    EXPECT_EQ(m->sgKod->Cols(0), (QStringList{"1", "2"}));
    EXPECT_EQ(m->sgKod->Cols(1), (QStringList{AcceptKiz(1), AcceptKiz(3)}));
    EXPECT_EQ(m->sgKod->Cols(5), (QStringList{"1", "1"}));

    codes = all;
    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes, QStringLiteral("10")));
    EXPECT_EQ(codes, QStringList{all[0]});
    EXPECT_EQ(m->sgKod->Cols(1), QStringList{AcceptKiz(10)});
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// No codes to take: the message, and the table, its mode and the controls as they were.
TEST_F(EdoCodeCheckTest, NoCodesLeaveTheTableAsItWas)
{
    const struct {
        const char *name;
        QStringList codes;
        const char *line;
        QStringList left;
    } cases[] = {
        {"empty document", {}, "", {}},
        {"empty document, one line", {}, "1", {}},
        {"a line without codes", {AcceptCodeLine("2", AcceptKiz(2), U("Брюки"), "1,00")}, "1", {}},
        {"a line only of a longer number", {AcceptCodeLine("10", AcceptKiz(10), U("Шарф"), "1,00")}, "1", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FillUserTable();
        dialogs->Clear();
        QStringList codes = c.codes;
        EXPECT_FALSE(EdoCodesToCodeTable(*m, codes, QString::fromUtf8(c.line)));
        EXPECT_EQ(dialogs->Texts(), QStringList{kNoCodesMessage});
        EXPECT_EQ(codes, c.left);
        ASSERT_EQ(m->sgKod->RowCount(), 2);
        EXPECT_EQ(m->sgKod->Cols(1), (QStringList{AcceptKiz(901), AcceptKiz(902)}));
        EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
        EXPECT_EQ(m->lbItog->text(), QStringLiteral("2"));
    }
}
