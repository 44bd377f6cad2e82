// The outgoing УПД's goods grid in its window: titles only over filled columns, the hidden
// columns, the minimum widths, a line worked out in the buyout mode and the totals shown.
#include "catalogue/gtin_card_form.h"
#include "connection/gtin_list.h"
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
