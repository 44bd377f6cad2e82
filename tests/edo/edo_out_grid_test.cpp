// The outgoing УПД's goods grid in its window: titles only over filled columns, the hidden
// columns, the minimum widths, a line worked out in the buyout mode and the totals shown.
#include "catalogue/gtin_card_form.h"
#include "connection/gtin_list.h"
#include "edo/core/upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_form.h"
#include "edo/edo_out_window.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include "support/program_test.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class EdoOutGridTest : public EdoOutWindowTest
{
protected:
    // Two goods lines with a name, a quantity and a price; unit, codes and the marketplace
    // columns stay empty.
    void FillTwoLines()
    {
        form->ClearTabEDO_OUT();
        grid->SetRowCount(3);
        for (int row = 1; row <= 2; ++row) {
            grid->SetCells(upd::kNo, row, QString::number(row));
            grid->SetCells(upd::kGtin, row, QStringLiteral("04601234567893"));
            grid->SetCells(upd::kName, row, QStringLiteral("Товар"));
            grid->SetCells(upd::kQuantity, row, QStringLiteral("3"));
            grid->SetCells(upd::kPrice, row, QStringLiteral("100"));
            grid->SetCells(upd::kRate, row, QStringLiteral("22%"));
        }
    }
};

TEST_F(EdoOutGridTest, TitlesStandOverFilledColumnsAndMinimumWidthsShowTheRest)
{
    FillTwoLines();
    form->PereshetNDS(1);
    form->PereshetNDS(2);
    form->TitleSgEDO();

    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->GridLineWidth(), 1);
    for (int col : {upd::kNo, upd::kGtin, upd::kName, upd::kQuantity, upd::kPrice, upd::kCost, upd::kRate, upd::kVat,
                    upd::kAmount})
        EXPECT_GE(grid->ColWidths(col), grid->TextWidth(grid->Cells(col, 0))) << col;
    EXPECT_EQ(grid->Cells(upd::kName, 0), QStringLiteral("Наименование"));
    EXPECT_EQ(grid->Cells(upd::kAmount, 0), QStringLiteral("Сумма c НДС"));
    for (int col : {upd::kUnit, upd::kCodes, upd::kOzonId, upd::kProductCode, upd::kArticle}) {
        EXPECT_EQ(grid->ColWidths(col), -1) << col;
        EXPECT_EQ(grid->Cells(col, 0), QString()) << col;
    }
    EXPECT_EQ(grid->ColWidths(upd::kVatIncluded), 0);
    EXPECT_EQ(grid->ColWidths(upd::kPriceWithVat), -1);
    EXPECT_EQ(grid->ColWidths(upd::kPriceFromVat), -1);

    form->MinGridColumn(grid);
    EXPECT_EQ(grid->ColWidths(upd::kUnit), 40);
    EXPECT_GE(grid->ColWidths(upd::kName), 180);
    EXPECT_GE(grid->ColWidths(upd::kCost), 90);
    for (int col : {upd::kCodes, upd::kOzonId, upd::kProductCode, upd::kArticle})
        EXPECT_EQ(grid->ColWidths(col), -1) << col;
}

TEST_F(EdoOutGridTest, ABuyoutDocumentTakesVatOutOfTheAmountsAndShowsTheTotals)
{
    FillTwoLines();
    grid->SetCells(upd::kQuantity, 2, QStringLiteral("0"));
    form->edEDO_id->setText(QStringLiteral("vikupWB"));
    form->PereshetNDS(1);
    form->PereshetNDS(2);
    form->PereshetNDS(1); // a second time changes nothing
    form->CalkSumm();

    EXPECT_EQ(grid->Rows(1).mid(upd::kPrice, 5),
              QStringList({QStringLiteral("81,97"), QStringLiteral("245,90"), QStringLiteral("22%"),
                           QStringLiteral("54,10"), QStringLiteral("300,00")}));
    EXPECT_FALSE(form->QuantityCellMarked(1));
    EXPECT_TRUE(form->QuantityCellMarked(2));
    // The user sees it: the quantity cell of that row in the colour of a field to correct.
    form->show();
    QCoreApplication::processEvents();
    const QImage image = grid->viewport()->grab().toImage();
    const auto inside = [&](int col, int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        return image.pixelColor(r.left() + 1, r.bottom() - 1);
    };
    EXPECT_EQ(inside(upd::kQuantity, 2), QColor(255, 221, 221));
    EXPECT_NE(inside(upd::kQuantity, 1), QColor(255, 221, 221));
    form->hide();
    EXPECT_EQ(grid->Cells(upd::kAmount, 2), QStringLiteral("0,00"));
    EXPECT_EQ(form->edSummAll->text(), QStringLiteral("300,00"));
    EXPECT_EQ(form->edSummNDS->text(), QStringLiteral("54,10"));
    EXPECT_EQ(form->edSummNoNds->text(), QStringLiteral("245,90"));
    EXPECT_EQ(form->edPos->text(), QStringLiteral("2"));

    form->ClearTabEDO_OUT();
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_EQ(grid->GridLineWidth(), 0);
    EXPECT_EQ(grid->Rows(0).join(QString()), QString());
}

} // namespace

namespace {

// The goods row refreshed from its GTIN card through the pop-up item "Редактировать".
TEST_F(EdoOutGridTest, EditOpensTheGtinCardAndTakesItsNamePriceAndRate)
{
    const QString gtin = QStringLiteral("04600000000012");
    TIniFile(GtinCardIniFile()).WriteString(gtin, QStringLiteral("name"), U("Кефир 1%"));
    grid->SetRowCount(3);
    grid->SetRows(1, {U("1"), gtin, U("Молоко"), U("4"), U("796"), U("10,00"), U("40,00"), U("без НДС")});
    grid->SetRows(
        2, {U("2"), QStringLiteral("04600000000029"), U("Сыр"), U("1"), U("796"), U("5,00"), U("5,00"), U("без НДС")});
    grid->SetRow(1);

    QAction *edit = form->findChild<QAction *>(QStringLiteral("N1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), U("Редактировать"));
    EXPECT_TRUE(grid->PopupMenu() && grid->PopupMenu()->actions().contains(edit));

    QString given;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto *card = qobject_cast<TGtin_Frm *>(QApplication::activeModalWidget());
        modal = card != nullptr;
        if (!card)
            return;
        // The list lacks the GTIN: an empty card with the GTIN in its field.
        given = card->edGTIN->text();
        card->mNamePrint->setPlainText(U("Кефир"));
        TypeKeys(card->edPrice, U("12.5"));
        card->cbStavka->setCurrentIndex(card->cbStavka->findText(U("10%")));
        QTest::mouseClick(card->sbSaveGtin, Qt::LeftButton);
        QTest::mouseClick(card->sbCloseForm, Qt::LeftButton);
    });
    edit->trigger();
    QTest::qWait(0);
    ASSERT_TRUE(modal);
    EXPECT_EQ(given, gtin);
    EXPECT_EQ(grid->Cells(upd::kName, 1), U("Кефир 1%"));
    EXPECT_EQ(grid->Cells(upd::kPrice, 1), U("12,50"));
    EXPECT_EQ(grid->Cells(upd::kRate, 1), U("10%"));
    EXPECT_EQ(grid->Cells(upd::kCost, 1), U("50,00"));
    // The other row stays.
    EXPECT_EQ(grid->Cells(upd::kName, 2), U("Сыр"));
    EXPECT_EQ(grid->Cells(upd::kPrice, 2), U("5,00"));
}

} // namespace

namespace {

// The grid as the user edits it in the shown window: the cell editor, the VAT combo, the
// sort by name and the painting of lines with codes.
class EdoOutGridEditTest : public EdoOutGridTest
{
protected:
    void SetUp() override
    {
        EdoOutGridTest::SetUp();
        // A new document without codes: the grid stays as the test fills it.
        form->show();
        QApplication::processEvents();
        FillTwoLines();
        for (int row = 1; row <= 2; ++row) {
            grid->SetCells(upd::kUnit, row, QStringLiteral("796"));
            grid->SetCells(upd::kCodes, row, QStringLiteral("0"));
            form->PereshetNDS(row);
        }
        form->TitleSgEDO();
        form->CalkSumm();
    }
    void TearDown() override
    {
        form->close();
        EdoOutGridTest::TearDown();
    }
    QPoint CellCentre(int col, int row) const { return grid->visualRect(grid->model()->index(row, col)).center(); }
    void ClickCell(int col, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(col, row));
    }
    // As the system delivers a double click: press, release, press, double click, release.
    void DoubleClickCell(int col, int row)
    {
        const QPoint at = CellCentre(col, row);
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    // The cell editor open in the grid, if any.
    QLineEdit *Editor() const
    {
        for (QLineEdit *edit : grid->viewport()->findChildren<QLineEdit *>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }
    // Double-clicks the cell and types into its editor, each key on its own.
    QString TypeInto(int col, int row, const QString &keys, bool clearFirst = true)
    {
        DoubleClickCell(col, row);
        QLineEdit *edit = Editor();
        if (!edit)
            return QStringLiteral("<no editor>");
        if (clearFirst) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        for (const QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        return edit->text();
    }
    void PressEnter()
    {
        if (QLineEdit *edit = Editor())
            QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    QStringList Amounts(int row) const { return grid->Rows(row).mid(upd::kPrice, 5); }
};

TEST_F(EdoOutGridEditTest, EditingAPriceRecomputesTheRowAndTheTotals)
{
    EXPECT_EQ(form->edSummAll->text(), U("732,00"));
    EXPECT_EQ(TypeInto(upd::kPrice, 1, U("50")), U("50"));
    PressEnter();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Amounts(1).mid(1), (QStringList{U("150,00"), U("22%"), U("33,00"), U("183,00")}));
    EXPECT_EQ(Amounts(2).mid(1), (QStringList{U("300,00"), U("22%"), U("66,00"), U("366,00")}));
    // The totals follow at once.
    EXPECT_EQ(form->edSummAll->text(), U("549,00"));
    EXPECT_EQ(form->edSummNDS->text(), U("99,00"));

    // An amount typed by hand is written with two decimals.
    TypeInto(upd::kAmount, 2, U("400,5"));
    PressEnter();
    EXPECT_EQ(grid->Cells(upd::kAmount, 2), U("400,50"));
}

TEST_F(EdoOutGridEditTest, EachColumnTakesOnlyItsKeys)
{
    const struct {
        int col;
        const char *typed;
        const char *shown;
    } cases[] = {
        {upd::kPrice, "1a2", "12"},         // letters are swallowed
        {upd::kPrice, ",5", ",5"},          // a comma in an empty price is the separator
        {upd::kPrice, "1.5", "1,5"},        // a point becomes the separator
        {upd::kPrice, "1,5.2,", "1,52"},    // a second separator is swallowed
        {upd::kQuantity, "2-x 3", "23"},    // sign and blank too
        {upd::kName, "A@b;\"c", "A@b;\"c"}, // a name takes every key
        {upd::kUnit, "шт.", "шт."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypeInto(c.col, 1, U(c.typed)), U(c.shown));
        PressEnter();
    }
    // Number, GTIN and code count open no editor.
    for (int col : {upd::kGtin, upd::kCodes}) {
        DoubleClickCell(col, 1);
        EXPECT_EQ(Editor(), nullptr) << col;
    }
    // Double-clicking the code count brings the pop-up menu back.
    EXPECT_EQ(grid->PopupMenu(), form->pmEDO);
    DoubleClickCell(upd::kName, 1);
    EXPECT_EQ(grid->PopupMenu(), nullptr);
}

TEST_F(EdoOutGridEditTest, TheVatComboWritesTheChosenRateAndRecomputes)
{
    ClickCell(upd::kRate, 2);
    ASSERT_TRUE(form->cbNDS->isVisible());
    EXPECT_EQ(form->cbNDS->currentText(), U("22%"));
    QStringList items;
    for (int i = 0; i < form->cbNDS->count(); ++i)
        items << form->cbNDS->itemText(i);
    EXPECT_EQ(items, (QStringList{U("без НДС"), U("0%"), U("5%"), U("7%"), U("10%"), U("22%")}));
    const QRect cell = grid->visualRect(grid->model()->index(2, upd::kRate));
    EXPECT_EQ(form->cbNDS->geometry().topLeft(), grid->viewport()->mapTo(form, cell.topLeft()) + QPoint(1, 1));

    form->cbNDS->setFocus();
    QTest::keyClick(form->cbNDS, Qt::Key_Up);
    EXPECT_FALSE(form->cbNDS->isVisible());
    EXPECT_EQ(Amounts(2), (QStringList{U("100,00"), U("300,00"), U("10%"), U("30,00"), U("330,00")}));
    EXPECT_EQ(form->edSummAll->text(), U("696,00"));
    EXPECT_EQ(form->edSummNDS->text(), U("96,00"));

    // A rate the list lacks stays when the user leaves the combo without choosing.
    grid->SetCells(upd::kRate, 1, U("18%"));
    ClickCell(upd::kRate, 1);
    ASSERT_TRUE(form->cbNDS->isVisible());
    EXPECT_EQ(form->cbNDS->currentIndex(), -1);
    form->cbNDSExit();
    EXPECT_EQ(grid->Cells(upd::kRate, 1), U("18%"));
    EXPECT_FALSE(form->cbNDS->isVisible());
}

TEST_F(EdoOutGridEditTest, SortByNameKeepsRowsWholeAndTheBuildNumbersThemAgain)
{
    // Names by their bytes: upper-case Latin, lower-case Latin, Cyrillic; "@" inside a name.
    const QStringList names = {U("яблоко"), U("Zeta@1"), U("apple"), U("Apple"), U("Груша"), U("apple")};
    grid->SetRowCount(int(names.size()) + 1);
    QList<QStringList> rows;
    for (int i = 0; i < names.size(); ++i) {
        grid->SetRows(i + 1, {QString::number(i + 1), QStringLiteral("0460000000001%1").arg(i), names[i],
                              QString::number(i + 1), U("796"), U("10,00")});
        form->PereshetNDS(i + 1);
        rows << grid->Rows(i + 1);
    }
    form->TitleSgEDO();
    const auto order = [&](std::initializer_list<int> lines) {
        QList<QStringList> out;
        for (int line : lines)
            out << rows[line - 1];
        return out;
    };
    const auto shown = [&] {
        QList<QStringList> out;
        for (int r = 1; r < grid->RowCount(); ++r)
            out << grid->Rows(r);
        return out;
    };
    const QList<QStringList> ascending = order({4, 2, 3, 6, 5, 1});
    const QList<QStringList> descending = order({1, 5, 6, 3, 2, 4});
    const QPoint title = CellCentre(upd::kName, 0);

    EXPECT_EQ(form->EdoSortState, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    EXPECT_EQ(form->EdoSortState, 1);
    EXPECT_EQ(shown(), ascending);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    EXPECT_EQ(form->EdoSortState, 2);
    EXPECT_EQ(shown(), descending);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    EXPECT_EQ(shown(), ascending);
    // Another title sorts nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(upd::kPrice, 0));
    EXPECT_EQ(shown(), ascending);

    // The document numbers its lines in the order shown.
    form->BuildUpdDocument();
    EXPECT_EQ(grid->Cols(upd::kNo).mid(1), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(grid->Cols(upd::kName).mid(1),
              (QStringList{U("Apple"), U("Zeta@1"), U("apple"), U("apple"), U("Груша"), U("яблоко")}));
}

TEST_F(EdoOutGridEditTest, ALineWithCodesShowsItsQuantityAndCodeCountGreen)
{
    grid->SetCells(upd::kCodes, 1, U("3"));
    grid->SetCells(upd::kCodes, 2, U("0"));
    form->TitleSgEDO();
    QCoreApplication::processEvents();
    const QImage image = grid->viewport()->grab().toImage();
    const auto inside = [&](int col, int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        return image.pixelColor(r.left() + 1, r.bottom() - 1);
    };
    const QColor green(192, 220, 192);
    EXPECT_EQ(inside(upd::kQuantity, 1), green);
    EXPECT_EQ(inside(upd::kCodes, 1), green);
    EXPECT_NE(inside(upd::kPrice, 1), green);
    EXPECT_NE(inside(upd::kQuantity, 2), green);
    EXPECT_NE(inside(upd::kCodes, 2), green);
}

} // namespace
