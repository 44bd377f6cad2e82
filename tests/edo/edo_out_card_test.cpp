// The goods row refreshed from its GTIN card through the pop-up item "Редактировать".
#include "catalogue/gtin_card_form.h"
#include "connection/gtin_list.h"
#include "edo/core/upd_columns.h"
#include "edo_out_window.h"
#include "platform/ini_file.h"
#include "support/test_text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using EdoOutCardTest = EdoOutWindowTest;

// The row's GTIN leads from the menu action to a modal card; what is saved there comes back into
// the selected row once the card closes, and the cost is worked out anew from the new price.
TEST_F(EdoOutCardTest, EditOpensTheGtinCardAndTakesItsNamePriceAndRate)
{
    const QString gtin = QStringLiteral("04600000000012");
    // The stored name differs from the print name set in the card, so the final check shows which
    // of the two reaches the row.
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
    // trigger() does not return while the card is open, so the steps inside it must be queued
    // beforehand; the card's own event loop runs them.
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
    // If no card opened, the timer is still pending; it runs here, while the locals it captured by
    // reference still exist.
    QTest::qWait(0);
    ASSERT_TRUE(modal);
    EXPECT_EQ(given, gtin);
    EXPECT_EQ(grid->Cells(upd::kName, 1), U("Кефир 1%"));
    EXPECT_EQ(grid->Cells(upd::kPrice, 1), U("12,50"));
    EXPECT_EQ(grid->Cells(upd::kRate, 1), U("10%"));
    // Quantity 4 at the new price 12,50 gives 50,00 in place of the former 40,00.
    EXPECT_EQ(grid->Cells(upd::kCost, 1), U("50,00"));
    // The other row stays.
    EXPECT_EQ(grid->Cells(upd::kName, 2), U("Сыр"));
    EXPECT_EQ(grid->Cells(upd::kPrice, 2), U("5,00"));
}

} // namespace
