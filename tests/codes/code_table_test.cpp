#include "codes_test.h"

#include "aggregation/aggregation_page.h"
#include "codes/code_table.h"
#include "codes/code_table_view.h"
#include "codes/diapazon_form.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/withdrawal_page.h"
#include "labels/label_print_page.h"
#include "platform/clock.h"
#include "support/test_text.h"
#include "widgets/busy.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);

// A 31-character code proper, numbered.
QString Code(int n)
{
    return QStringLiteral("0104600000000000215") + QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0'));
}

QStringList Codes(int count)
{
    QStringList codes;
    for (int n = 1; n <= count; ++n)
        codes << Code(n) + kGsChar + QStringLiteral("93ab%1").arg(n);
    return codes;
}

QStringList Numbers(int count)
{
    QStringList numbers;
    for (int n = 1; n <= count; ++n)
        numbers << QString::number(n);
    return numbers;
}

} // namespace

class CodeTableTest : public CodesTest
{
protected:
    // The cell as the grid shows it, scrolled into view.
    static QImage Shown(StringGrid *grid, int col, int row)
    {
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        return grid->viewport()->grab(grid->visualRect(index)).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A cell of that size filled with `back` and the text drawn in `pen` with its top-left
    // corner at (x, y): what the grids must show.
    static QImage Painted(QSize size, const QFont &font, const QColor &back, const QColor &pen, int x, int y,
                          const QString &text)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(back);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(pen);
        painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
        return image;
    }

    // The code cell (column 1) of a row as it must look: text 5 pixels from the left.
    QImage CodeCell(int row, const QColor &back, const QColor &pen) const
    {
        const QImage shown = Shown(Grid(), 1, row);
        return Painted(shown.size(), Grid()->font(), back, pen, 5, 0, Grid()->Cells(1, row));
    }

    void ClickRow(int row)
    {
        const QModelIndex index = Grid()->model()->index(row, 1);
        Grid()->scrollTo(index);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(index).center());
    }

    // Empties the line edit and types `text` as the user does.
    static void Type(QLineEdit *edit, const QString &text)
    {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Opens the range dialog with its tool-bar button and runs `inside` in it.
    void WithRangeDialog(const std::function<void(TDiapazon_frm *)> &inside)
    {
        ASSERT_TRUE(m->sbDelAll->isVisible());
        WithModal([this] { QTest::mouseClick(m->sbDelAll, Qt::LeftButton); },
                  [&](QWidget *w) {
                      auto *dialog = qobject_cast<TDiapazon_frm *>(w);
                      EXPECT_NE(dialog, nullptr);
                      EXPECT_EQ(dialog, Diapazon_frm);
                      if (dialog)
                          inside(dialog);
                      if (w->isVisible())
                          w->close();
                  });
    }

    // Deletes the range typed into the dialog.
    void DeleteRange(const QString &from, const QString &to)
    {
        WithRangeDialog([&](TDiapazon_frm *d) {
            Type(d->Edit1, from);
            Type(d->Edit2, to);
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << from.toStdString() << ".." << to.toStdString();
        });
    }

    QStringList CodesShown() const
    {
        QStringList codes;
        for (const QString &code : Column(1))
            codes << code;
        return codes;
    }

    // The table as the clear button leaves it.
    void ExpectCleared() const
    {
        EXPECT_EQ(Grid()->RowCount(), 1);
        EXPECT_EQ(Grid()->ColCount(), 3);
        EXPECT_EQ(Grid()->Rows(0), (QStringList{QString(), QString(), QString()}));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Grid()->ColWidths(c), (QList<int>{62, 260, 800}[c]));
        EXPECT_EQ(TableMode, QStringLiteral("CZ"));
        EXPECT_TRUE(m->sbDel->isHidden());
    }
};

TEST_F(CodeTableTest, ClearButtonLeavesOneEmptyRowInTheCodesLayout)
{
    FillCodes({QStringLiteral("0104600000000000215abcdefghijkl\x1d"
                              "93dGVz"),
               QStringLiteral("0104600000000000215abcdefghijkm")});
    TableMode = QStringLiteral("Agregat");
    m->sBarPanel1->setText(QStringLiteral("codes.csv"));
    ASSERT_FALSE(m->btnClear->isHidden());
    m->btnClear->click();

    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_EQ(Grid()->ColCount(), 3);
    EXPECT_EQ(Grid()->Rows(0), (QStringList{QString(), QString(), QString()}));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Grid()->ColWidths(c), (QList<int>{62, 260, 800}[c]));
        EXPECT_EQ(Titles()->ColWidths(c), Grid()->ColWidths(c));
    }
    EXPECT_EQ(Titles()->Rows(0), (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                                              QStringLiteral("Ключ и код проверки")}));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(m->sBarPanel1->text().isEmpty());
    EXPECT_TRUE(m->btnClear->isHidden());
}

// -- painting ----------------------------------------------------------------------------

// With more than three columns a row takes the colour of the last status rule it matches;
// the texts compare whole and case-sensitive; a row matching none keeps the grid's own
// colours; the selected row is yellow with red text whatever its status.
TEST_F(CodeTableTest, StatusColoursFollowTheLastMatchingRule)
{
    struct Case {
        QString status;   // column 3
        QString extended; // column 4
        QColor back;      // invalid: the grid's ordinary colours
    };
    const QColor ordinary;
    const Case cases[] = {
        {QString(), QStringLiteral("КИТУ"), QColor(236, 226, 254)},
        {QStringLiteral("НАНЕСЕН"), QString(), QColor(255, 255, 170)},
        {QStringLiteral("ЛИШНИЙ"), QString(), QColor(255, 255, 170)},
        {QStringLiteral("СПИСАН"), QString(), QColor(255, 170, 170)},
        {QStringLiteral("РАСФОРМИРОВАН"), QString(), QColor(255, 170, 170)},
        {QStringLiteral("В ОБОРОТЕ"), QString(), QColor(204, 255, 204)},
        {QStringLiteral("НАЙДЕН"), QString(), QColor(204, 255, 204)},
        {QStringLiteral("ERROR"), QString(), kRed},
        {QStringLiteral("НЕ НАЙДЕН"), QString(), kRed},
        {QStringLiteral("ОТСУТСТВУЕТ КРИПТОХВОСТ"), QString(), kRed},
        {QStringLiteral("ОШИБКА ДЛИНЫ КОДА"), QString(), kRed},
        {QStringLiteral("ОШИБКА GS"), QString(), kRed},
        {QString(), QStringLiteral("Ожидает приемку"), QColor(237, 239, 254)},
        {QStringLiteral("ВЫБЫЛ"), QString(), QColor(255, 221, 221)},
        // Precedence: the status outweighs "КИТУ", "Ожидает приемку" the statuses before it,
        // "ВЫБЫЛ" everything.
        {QStringLiteral("В ОБОРОТЕ"), QStringLiteral("КИТУ"), QColor(204, 255, 204)},
        {QStringLiteral("ERROR"), QStringLiteral("КИТУ"), kRed},
        {QStringLiteral("НАНЕСЕН"), QStringLiteral("Ожидает приемку"), QColor(237, 239, 254)},
        {QStringLiteral("НЕ НАЙДЕН"), QStringLiteral("Ожидает приемку"), QColor(237, 239, 254)},
        {QStringLiteral("ВЫБЫЛ"), QStringLiteral("Ожидает приемку"), QColor(255, 221, 221)},
        // Whole texts only, case counts, and column 4 is not column 3.
        {QStringLiteral("найден"), QString(), ordinary},
        {QStringLiteral("НАЙДЕН "), QString(), ordinary},
        {QStringLiteral("ВЫБЫЛ ИЗ ОБОРОТА"), QString(), ordinary},
        {QStringLiteral("КИТУ"), QStringLiteral("НАЙДЕН"), ordinary},
        {QString(), QString(), ordinary},
    };
    const int n = int(std::size(cases));
    FillCodes(Codes(n + 1));
    // Ordinary colours that differ from the white the three code columns paint.
    QPalette palette = Grid()->palette();
    palette.setColor(QPalette::Base, QColor(230, 230, 230));
    palette.setColor(QPalette::Text, QColor(0, 0, 90));
    Grid()->setPalette(palette);
    Grid()->SetColCount(5);
    for (int r = 0; r < n; ++r) {
        Grid()->SetCells(3, r, cases[r].status);
        Grid()->SetCells(4, r, cases[r].extended);
    }
    ClickRow(n);
    for (int r = 0; r < n; ++r) {
        const Case &c = cases[r];
        const QImage expected = c.back.isValid()
                                    ? CodeCell(r, c.back, Qt::black)
                                    : CodeCell(r, palette.color(QPalette::Base), palette.color(QPalette::Text));
        EXPECT_EQ(Shown(Grid(), 1, r), expected)
            << "row " << r << " '" << c.status.toStdString() << "' '" << c.extended.toStdString() << "'";
    }

    // The selected row, whatever its status; every cell of it, the number too, 5 pixels in.
    for (int r : {5, 13}) {
        ClickRow(r);
        EXPECT_EQ(Shown(Grid(), 1, r), CodeCell(r, kYellow, kRed)) << "row " << r;
        const QImage number = Shown(Grid(), 0, r);
        EXPECT_EQ(number, Painted(number.size(), Grid()->font(), kYellow, kRed, 5, 0, QString::number(r + 1)));
    }
    // The row selected before is painted by its status again.
    EXPECT_EQ(Shown(Grid(), 1, 5), CodeCell(5, QColor(204, 255, 204), Qt::black));
}

// In the three code columns the selected row is yellow with red text while the table holds
// codes and every other row white with black text; the number stands right, 5 pixels in.
TEST_F(CodeTableTest, CodeColumnsPaintTheSelectedRowAndAlignTheNumber)
{
    FillCodes(Codes(12));
    QPalette palette = Grid()->palette();
    palette.setColor(QPalette::Base, QColor(230, 230, 230));
    Grid()->setPalette(palette);
    ClickRow(10);
    const QFont font = Grid()->font();
    for (int r : {0, 9, 10, 11}) {
        const bool selected = r == 10;
        const QColor back = selected ? kYellow : QColor(Qt::white);
        const QColor pen = selected ? kRed : QColor(Qt::black);
        EXPECT_EQ(Shown(Grid(), 1, r), CodeCell(r, back, pen)) << "row " << r;
        const QImage number = Shown(Grid(), 0, r);
        const QString text = QString::number(r + 1);
        const int x = Grid()->columnWidth(0) - 1 - 5 - QFontMetrics(font).horizontalAdvance(text);
        EXPECT_EQ(number, Painted(number.size(), font, back, pen, x, 0, text)) << "row " << r;
    }

    // An empty table has no selected row to show.
    m->btnClear->click();
    EXPECT_EQ(Shown(Grid(), 1, 0), Painted(Shown(Grid(), 1, 0).size(), font, Qt::white, Qt::black, 5, 0, QString()));
}

// Titles are centred by x = left + 2 + (width - text width - 4) div 2, y = top + 2, navy on
// the button face; the division drops the fraction toward zero, also for a title wider than
// its column.
TEST_F(CodeTableTest, TitlesAreCentredByTheOldFormula)
{
    EXPECT_EQ(Titles()->height(), 21);
    EXPECT_EQ(Titles()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Titles()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Titles()->font().pixelSize(), 11);
    EXPECT_TRUE(Titles()->font().bold());
    EXPECT_EQ(Grid()->font().pixelSize(), 13);
    EXPECT_TRUE(Grid()->font().bold());
    EXPECT_EQ(Grid()->DefaultRowHeight(), 20);
    EXPECT_EQ(Grid()->selectionBehavior(), QAbstractItemView::SelectRows);

    FillCodes(Codes(3));
    const QFont font = Titles()->font();
    const QFontMetrics metrics(font);
    const QColor face = Titles()->palette().color(QPalette::Button);
    auto expectCentred = [&](int col) {
        const QString title = Titles()->Cells(col, 0);
        const int width = Titles()->ColWidths(col);
        const QImage shown = Shown(Titles(), col, 0);
        const int x = 2 + (width - metrics.horizontalAdvance(title) - 4) / 2;
        EXPECT_EQ(shown, Painted(shown.size(), font, face, kNavy, x, 2, title)) << "col " << col << " width " << width;
    };
    for (int c = 0; c < 3; ++c)
        expectCentred(c);

    // Wider columns, an odd and an even room left; then a column 5 pixels narrower than
    // its title + 4, where dropping the fraction gives x = 0 and rounding down -1.
    const int code = metrics.horizontalAdvance(Titles()->Cells(1, 0));
    for (int width : {code + 41, code + 40, code - 1}) {
        Titles()->SetColWidths(1, width);
        expectCentred(1);
    }
}

// The titles follow the code grid sideways: the same leftmost column at the same place,
// also scrolled to the far right where the grid's vertical scroll bar narrows its view.
TEST_F(CodeTableTest, TitlesFollowTheColumnsWhenTheTableScrollsSideways)
{
    FillCodes(Codes(60));
    Grid()->SetColCount(23);
    for (int c = 3; c < 23; ++c)
        Grid()->SetCells(c, 0, QStringLiteral("Колонка номер %1").arg(c));
    m->Codes().CorrektColumn();
    for (int c = 3; c < 23; ++c)
        Titles()->SetCells(c, 0, QStringLiteral("T%1").arg(c));
    ASSERT_TRUE(Grid()->verticalScrollBar()->isVisible());
    auto expectAligned = [&](const char *where) {
        EXPECT_EQ(Titles()->LeftCol(), Grid()->LeftCol()) << where;
        for (int c = 0; c < 23; ++c)
            EXPECT_EQ(Titles()->columnViewportPosition(c), Grid()->columnViewportPosition(c)) << where << " col " << c;
    };

    QScrollBar *bar = Grid()->horizontalScrollBar();
    bar->setValue(4);
    EXPECT_EQ(Grid()->LeftCol(), 4);
    expectAligned("dragged to column 4");

    bar->setValue(bar->maximum());
    expectAligned("dragged to the far right");

    bar->setValue(0);
    ClickRow(2);
    QTest::keyClick(Grid(), Qt::Key_End);
    EXPECT_GT(Grid()->LeftCol(), 4);
    expectAligned("End key");

    QTest::keyClick(Grid(), Qt::Key_Home);
    EXPECT_EQ(Grid()->LeftCol(), 0);
    expectAligned("Home key");
}

// -- row click ---------------------------------------------------------------------------

TEST(CodeSymbolText, CodeWithOrWithoutItsTail)
{
    const QString fnc1(QChar(0xE8));
    const QString tail = kGsChar + QStringLiteral("91EE10") + kGsChar + QStringLiteral("92abc=");
    struct Case {
        QString code;
        QString tail;
        bool cut;
        QString symbol;
    };
    const Case cases[] = {
        {Code(1), tail, false, fnc1 + Code(1) + tail},
        {Code(1), tail, true, fnc1 + Code(1)},
        {Code(1), QString(), false, fnc1 + Code(1)},
        {QStringLiteral("4600000000008"), tail, false, fnc1 + QStringLiteral("4600000000008")},
        {QStringLiteral("04600000000008"), tail, false, fnc1 + QStringLiteral("04600000000008")},
        {QStringLiteral("046000000000081"), tail, false, fnc1 + QStringLiteral("046000000000081") + tail},
        {QStringLiteral("460000000000"), tail, false, fnc1 + QStringLiteral("460000000000") + tail},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CodeSymbolText(c.code, c.tail, c.cut), c.symbol) << c.code.toStdString() << " cut " << c.cut;
}

// A click hands a package code of 18 or 20 characters to the aggregation page, column 2 to
// the SSCC field in "Agregat", and shows "Просмотр документа" only in "TASK".
TEST_F(CodeTableTest, RowClickPassesPackageCodesToTheAggregationPage)
{
    const QString sscc20 = QStringLiteral("00046000000000000017");
    const QString sscc18 = QStringLiteral("046000000000000017");
    FillCodes({sscc20 + kGsChar + QStringLiteral("tail20"), Code(1) + kGsChar + QStringLiteral("93ab"), sscc18,
               QStringLiteral("0460000000000001")});
    m->TabSheet6->cbATK->setEditText(QStringLiteral("before"));
    m->TabSheet6->edSSCC->setText(QStringLiteral("before"));

    ClickRow(1);
    EXPECT_EQ(m->TabSheet6->cbATK->currentText(), QStringLiteral("before"));
    ClickRow(0);
    EXPECT_EQ(m->TabSheet6->cbATK->currentText(), sscc20);
    ClickRow(3); // 16 characters
    EXPECT_EQ(m->TabSheet6->cbATK->currentText(), sscc20);
    ClickRow(2);
    EXPECT_EQ(m->TabSheet6->cbATK->currentText(), sscc18);
    EXPECT_EQ(m->TabSheet6->edSSCC->text(), QStringLiteral("before"));
    EXPECT_FALSE(m->nShowDoc->isVisible());

    TableMode = QStringLiteral("Agregat");
    ClickRow(0);
    EXPECT_EQ(m->TabSheet6->edSSCC->text(), kGsChar + QStringLiteral("tail20"));
    EXPECT_FALSE(m->nShowDoc->isVisible());

    TableMode = QStringLiteral("TASK");
    ClickRow(1);
    EXPECT_TRUE(m->nShowDoc->isVisible());
    EXPECT_EQ(m->TabSheet6->edSSCC->text(), kGsChar + QStringLiteral("tail20"));
    TableMode = QStringLiteral("CZ");
    ClickRow(2);
    EXPECT_FALSE(m->nShowDoc->isVisible());
}

// In a marketplace table a click fills the withdrawal page: the code, the document number,
// the price without its third character from the end and the document date, written
// "yyyy-mm-dd..." or as the program writes dates; a date that does not read gives now, an
// empty one leaves the date alone.
TEST_F(CodeTableTest, MarketplaceRowClickFillsTheWithdrawalPage)
{
    const QDate kept(2001, 2, 3);
    const QDate now = Now().date();
    struct Case {
        QString price;
        QString date;
        QString shownPrice;
        QDate shownDate; // invalid: stays as it was
        bool atNow;      // the current date and time
    };
    const Case cases[] = {
        {QStringLiteral("123.45"), QStringLiteral("2024-03-15"), QStringLiteral("12345"), QDate(2024, 3, 15), false},
        {QStringLiteral("0.00"), QStringLiteral(" 2024-12-01T10:20:30+03:00\t"), QStringLiteral("000"),
         QDate(2024, 12, 1), false},
        {QStringLiteral("1500,00"), QStringLiteral("05.06.2023"), QStringLiteral("150000"), QDate(2023, 6, 5), false},
        // Prices by their value, whatever decimals they have.
        {QStringLiteral("99"), QStringLiteral("2024-13-45"), QStringLiteral("9900"), now, true},
        {QStringLiteral("7.5"), QStringLiteral("2024-3-5"), QStringLiteral("750"), now, true},
        {QString(), QStringLiteral("вчера"), QString(), now, true},
        {QStringLiteral("10.00"), QString(), QStringLiteral("1000"), QDate(), false},
        {QStringLiteral("10.00"), QStringLiteral("  "), QStringLiteral("1000"), QDate(), false},
    };
    for (const QString &mode : {QStringLiteral("WB"), QStringLiteral("OZ")}) {
        const int n = int(std::size(cases));
        FillCodes(Codes(n));
        TableMode = mode;
        Grid()->SetColCount(14);
        for (int r = 0; r < n; ++r) {
            Grid()->SetCells(5, r, QStringLiteral("Акт %1").arg(r));
            Grid()->SetCells(6, r, cases[r].date);
            Grid()->SetCells(8, r, cases[r].price);
        }
        for (int r = 0; r < n; ++r) {
            const Case &c = cases[r];
            m->tsReceipt->DateSpisan->setDateTime(QDateTime(kept, QTime(8, 9, 10)));
            ClickRow(r);
            const std::string where = mode.toStdString() + " row " + std::to_string(r);
            EXPECT_EQ(m->tsReceipt->edCisWB->text(), Code(r + 1)) << where;
            EXPECT_EQ(m->tsReceipt->DocVivod->text(), QStringLiteral("Акт %1").arg(r)) << where;
            EXPECT_EQ(m->tsReceipt->edPriceWB->text(), c.shownPrice) << where;
            EXPECT_EQ(m->tsReceipt->DateSpisan->date(), c.shownDate.isValid() ? c.shownDate : kept) << where;
            const QTime time = m->tsReceipt->DateSpisan->time();
            if (c.atNow) {
                EXPECT_EQ(time.toString(QStringLiteral("hh:mm:ss")), Now().time().toString(QStringLiteral("hh:mm:ss")))
                    << where;
            }
        }
    }

    // Outside the marketplace modes the page is left alone.
    FillCodes(Codes(2));
    Grid()->SetColCount(14);
    Grid()->SetCells(5, 1, QStringLiteral("Акт"));
    m->tsReceipt->DocVivod->setText(QStringLiteral("мой"));
    ClickRow(1);
    EXPECT_EQ(m->tsReceipt->DocVivod->text(), QStringLiteral("мой"));
    EXPECT_NE(m->tsReceipt->edCisWB->text(), Code(2));
}

// -- deleting rows -----------------------------------------------------------------------

TEST_F(CodeTableTest, DeletingTheOnlyRowClearsTheTable)
{
    FillCodes(Codes(1));
    TableMode = QStringLiteral("Agregat");
    ClickRow(0);
    QTest::mouseClick(m->sbDel, Qt::LeftButton);
    ExpectCleared();
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("1"));
}

// The selected row goes, the others keep their order and are numbered from 1 again; the
// selection stays at the same index, or moves up to the new last row.
TEST_F(CodeTableTest, DeletingARowRenumbersTheOthers)
{
    struct Case {
        const char *how;
        int row;
        QList<int> left; // codes left, by number
        int selected;
    };
    const Case cases[] = {
        {"button", 1, {1, 3, 4}, 1},     {"button", 0, {2, 3, 4}, 0},      {"button", 3, {1, 2, 3}, 2},
        {"Delete key", 2, {1, 2, 4}, 2}, {"pop-up item", 1, {1, 3, 4}, 1},
    };
    for (const Case &c : cases) {
        FillCodes(Codes(4));
        Grid()->SetCells(0, 0, QStringLiteral("x")); // a number gone wrong is put right
        ClickRow(c.row);
        if (c.how == std::string("button"))
            QTest::mouseClick(m->sbDel, Qt::LeftButton);
        else if (c.how == std::string("Delete key"))
            QTest::keyClick(Grid(), Qt::Key_Delete);
        else
            m->N1->trigger();
        QStringList left;
        for (int n : c.left)
            left << Code(n);
        EXPECT_EQ(CodesShown(), left) << c.how << " row " << c.row;
        EXPECT_EQ(Column(0), Numbers(3)) << c.how << " row " << c.row;
        EXPECT_EQ(Grid()->Row(), c.selected) << c.how << " row " << c.row;
        EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("3"));
        EXPECT_EQ(m->lbItog->text(), QStringLiteral("3"));
    }
}

TEST_F(CodeTableTest, RangeOfTheWholeTableClearsItLikeTheClearButton)
{
    FillCodes(Codes(5));
    TableMode = QStringLiteral("WB");
    m->tsReceipt->edPriceWB->setText(QStringLiteral("12"));
    WithRangeDialog([](TDiapazon_frm *d) {
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("1"));
        EXPECT_EQ(d->Edit2->text(), QStringLiteral("5"));
        QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    ExpectCleared();
    EXPECT_EQ(m->tsReceipt->edPriceWB->text(), QStringLiteral("0.00"));
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("1"));
    EXPECT_EQ(m->Codes().RangeFrom, 1);
    EXPECT_EQ(m->Codes().RangeTo, 5);
    EXPECT_EQ(m->focusWidget(), Titles());
}

// The rows before and after the range keep their order and are numbered from 1.
TEST_F(CodeTableTest, RangeDeletionKeepsTheOtherRowsInOrder)
{
    struct Case {
        QString from, to;
        QList<int> left;
    };
    const Case cases[] = {
        {QStringLiteral("2"), QStringLiteral("3"), {1, 4, 5}},
        {QStringLiteral("1"), QStringLiteral("2"), {3, 4, 5}},
        {QStringLiteral("4"), QStringLiteral("5"), {1, 2, 3}},
        {QStringLiteral("3"), QStringLiteral("3"), {1, 2, 4, 5}},
        {QStringLiteral("002"), QStringLiteral("00000005"), {1}},
    };
    for (const Case &c : cases) {
        FillCodes(Codes(5));
        DeleteRange(c.from, c.to);
        QStringList left;
        for (int n : c.left)
            left << Code(n);
        const std::string range = (c.from + QStringLiteral("..") + c.to).toStdString();
        EXPECT_EQ(CodesShown(), left) << range;
        EXPECT_EQ(Column(0), Numbers(int(left.size()))) << range;
        EXPECT_EQ(m->tsPrint->edK->text(), QString::number(left.size())) << range;
        EXPECT_EQ(m->Codes().RangeFrom, c.from.toInt()) << range;
        EXPECT_EQ(m->Codes().RangeTo, c.to.toInt()) << range;
    }
    EXPECT_EQ(Grid()->Cells(2, 0), kGsChar + QStringLiteral("93ab1"));
}

// A range that is not 1 <= from <= to <= the row count, or an empty field, keeps the dialog
// open with "1" and the row count restored; Cancel then deletes nothing.
TEST_F(CodeTableTest, InvalidRangeIsRefusedInsideTheDialog)
{
    FillCodes(Codes(5));
    const QStringList before = CodesShown();
    const QList<QPair<QString, QString>> ranges = {
        {QStringLiteral("3"), QStringLiteral("2")}, {QStringLiteral("1"), QStringLiteral("6")},
        {QStringLiteral("0"), QStringLiteral("2")}, {QString(), QStringLiteral("2")},
        {QStringLiteral("2"), QString()},           {QString(), QString()},
    };
    WithRangeDialog([&](TDiapazon_frm *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("    Удаление диапазона кодов маркировки"));
        EXPECT_EQ(d->Edit1->maxLength(), 6);
        EXPECT_EQ(d->Edit2->maxLength(), 8);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        for (const auto &range : ranges) {
            Type(d->Edit1, range.first);
            Type(d->Edit2, range.second);
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
            const std::string typed = (range.first + QStringLiteral("..") + range.second).toStdString();
            EXPECT_TRUE(d->isVisible()) << typed;
            EXPECT_EQ(d->Edit1->text(), QStringLiteral("1")) << typed;
            EXPECT_EQ(d->Edit2->text(), QStringLiteral("5")) << typed;
            EXPECT_EQ(CodesShown(), before) << typed;
        }
        // Only digits get in.
        Type(d->Edit1, QStringLiteral("1a-2 "));
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("12"));
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(CodesShown(), before);
    EXPECT_EQ(Column(0), Numbers(5));
    EXPECT_EQ(m->Codes().RangeFrom, 1);
    EXPECT_EQ(m->Codes().RangeTo, 5);

    // Each opening shows the range anew, however it was left.
    WithRangeDialog([](TDiapazon_frm *d) {
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("1"));
        EXPECT_EQ(d->Edit2->text(), QStringLiteral("5"));
        Type(d->Edit1, QStringLiteral("2"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    DeleteRange(QStringLiteral("2"), QStringLiteral("3"));
    WithRangeDialog([](TDiapazon_frm *d) {
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("1"));
        EXPECT_EQ(d->Edit2->text(), QStringLiteral("3"));
    });
    EXPECT_EQ(Grid()->RowCount(), 3);
}

// A range of a hundred thousand rows goes in one pass and leaves the rows around it.
TEST_F(CodeTableTest, RangeDeletionOfAHundredThousandRows)
{
    const int n = 100000;
    FillCodes(Codes(n));
    DeleteRange(QStringLiteral("11"), QString::number(n - 10));
    ASSERT_EQ(Grid()->RowCount(), 20);
    QStringList left;
    for (int k = 1; k <= 10; ++k)
        left << Code(k);
    for (int k = n - 9; k <= n; ++k)
        left << Code(k);
    EXPECT_EQ(CodesShown(), left);
    EXPECT_EQ(Column(0), Numbers(20));
    EXPECT_EQ(Grid()->Cells(2, 19), kGsChar + QStringLiteral("93ab%1").arg(n));
}

// While the hourglass shows a long operation, neither deletion does anything.
TEST_F(CodeTableTest, DeletingWaitsForTheHourglass)
{
    FillCodes(Codes(3));
    ClickRow(1);
    bool opened = false;
    {
        HourglassScope busy;
        QTest::mouseClick(m->sbDel, Qt::LeftButton);
        m->N1->trigger();
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                opened = true;
                w->close();
            }
        });
        QTest::mouseClick(m->sbDelAll, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(CodesShown(), (QStringList{Code(1), Code(2), Code(3)}));

    QTest::mouseClick(m->sbDel, Qt::LeftButton);
    EXPECT_EQ(CodesShown(), (QStringList{Code(1), Code(3)}));
}
