#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/national_system.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "documents/documents_journal.h"
#include "orders/order_station_page.h"
#include "orders/suz_context.h"
#include "support/program_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kSaved = QStringLiteral("AB12CD");

class NationalSystemTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(QStringLiteral("[CRPT]\nThumbPrint=") + kSaved);
    }
};

TEST_F(NationalSystemTest, WithoutTheWindowNothingHappensAndTheSavedCertificateIsChosen)
{
    EXPECT_EQ(ChosenThumbprint(), kSaved);
    const OrderStationLink link = CheckedOrderStationLink();
    EXPECT_FALSE(link.window);
    EXPECT_TRUE(link.token.isEmpty());
    EXPECT_FALSE(HasNationalSystemWindow());
    EXPECT_EQ(NationalSystemWindowPlace(), QRect());
    HoldNationalSystemSearches();
    FreeNationalSystemSearches();
    ShowNationalSystemWindow();
    ShowUpdateAnswer(QStringLiteral("1.2.3"));
    ShowTrueApiError(QStringLiteral("{}"), 500);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(NationalSystemTest, TheWindowAnswersForItsControls)
{
    Start();
    // The certificate chosen on the window wins over the saved one; none chosen: the saved.
    for (const QString &chosen : {QStringLiteral("FF00"), QString()}) {
        SUZ_Form->TabSheet2->cmbThumbprint->setEditText(chosen);
        EXPECT_EQ(ChosenThumbprint(), chosen.isEmpty() ? kSaved : chosen);
        EXPECT_EQ(Markirovka->Thumbprint(), ChosenThumbprint());
    }

    // A client token at hand: no check runs, the fields are handed over as they stand.
    SUZ_Form->tsSUZ->edOMS_ID->setText(QStringLiteral(" oms-1 "));
    SUZ_Form->tsSUZ->edToken->setText(QStringLiteral("client-1"));
    dialogs->Clear();
    const OrderStationLink link = CheckedOrderStationLink();
    EXPECT_TRUE(link.window);
    EXPECT_EQ(link.omsId, QStringLiteral(" oms-1 "));
    EXPECT_EQ(link.token, QStringLiteral("client-1"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    // A long list holds the window's searches and journals, the end frees them.
    EXPECT_TRUE(HasNationalSystemWindow());
    QWidget *documents = SUZ_Form->TabSheet2->gbDokument->sbAllDok;
    HoldNationalSystemSearches();
    EXPECT_FALSE(documents->isEnabled());
    FreeNationalSystemSearches();
    EXPECT_TRUE(documents->isEnabled());

    ShowUpdateAnswer(QStringLiteral("2.0.1 notes"));
    EXPECT_EQ(SUZ_Form->TabSheet2->Memo1->toPlainText(), QStringLiteral("2.0.1 notes"));

    ShowNationalSystemWindow();
    EXPECT_TRUE(SUZ_Form->isVisible());
    EXPECT_EQ(NationalSystemWindowPlace(), QRect(SUZ_Form->pos(), SUZ_Form->size()));
    CloseNationalSystemWindow();
    EXPECT_FALSE(SUZ_Form->isVisible());
}

// The order pages reach the main window through the window: its group caption, its tray
// icon for the balloons, the window itself and its controls of a held token.
TEST_F(NationalSystemTest, TheWindowHandsTheMainWindowToItsPages)
{
    Start();
    SuzContext &station = *OrderStation();
    EXPECT_EQ(station.GroupCaption(), Markirovka->cbGrupp->currentText());
    ASSERT_NE(Markirovka->CoolTrayIcon1, nullptr);
    EXPECT_EQ(station.TrayIcon(), Markirovka->CoolTrayIcon1);
    EXPECT_EQ(station.Shell().Window(), Markirovka);
}

} // namespace
