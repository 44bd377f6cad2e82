// The invoice number the next document takes: the digit tail counted up as a decimal of any
// length, and the page's NewNamberSF that keeps it per participant.
#include "app/markirovka.h"
#include "app/windows.h"
#include "documents/core/invoice_number.h"
#include "documents/shipment_page.h"
#include "support/program_test.h"
#include "support/settings_value.h"

#include <QLineEdit>

TEST(NextInvoiceNumber, DigitTailCountedUp)
{
    const struct {
        QString current;
        QString next;
    } cases[] = {
        {QStringLiteral("15"), QStringLiteral("16")},
        {QStringLiteral("УПД-009"), QStringLiteral("УПД-010")},
        {QStringLiteral("A99"), QStringLiteral("A100")},
        {QStringLiteral("99"), QStringLiteral("100")},
        {QStringLiteral("0099"), QStringLiteral("0100")},
        // Beyond 32 bits the number goes on instead of starting again at 1.
        {QStringLiteral("2147483647"), QStringLiteral("2147483648")},
        {QStringLiteral("99999999999999999999"), QStringLiteral("100000000000000000000")},
        {QStringLiteral("00000000000"), QStringLiteral("00000000001")},
        // Only the tail counts: digits inside the prefix stay.
        {QStringLiteral("9-9"), QStringLiteral("9-10")},
        {QStringLiteral("A12B"), QStringLiteral("A12B1")},
        {QStringLiteral(""), QStringLiteral("1")},
        {QStringLiteral("  7 \t"), QStringLiteral("8")},
        // Digits of other scripts are not decimal digits of the number.
        {QStringLiteral("N٩"), QStringLiteral("N٩1")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(documents::NextInvoiceNumber(c.current), c.next) << c.current.toStdString();
}

class InvoiceNumberPageTest : public ProgramTest
{
};

// The page's number moves on and is kept for the participant; without a participant it is
// "1" and nothing is kept.
TEST_F(InvoiceNumberPageTest, NewNamberSFKeptPerParticipant)
{
    Start();
    ShipmentPage *page = Markirovka->tsShipment;
    const struct {
        QString inn;
        QString number;
        QString next;
        QString stored; // NumberSF of the INN trimmed afterwards
    } cases[] = {
        {QStringLiteral(" 7707083893 "), QStringLiteral("УПД-2147483647"), QStringLiteral("УПД-2147483648"),
         QStringLiteral("УПД-2147483648")},
        {QStringLiteral("7707083894"), QStringLiteral(""), QStringLiteral("1"), QStringLiteral("1")},
        {QStringLiteral(""), QStringLiteral("15"), QStringLiteral("1"), kNoSetting},
        {QStringLiteral("   "), QStringLiteral("15"), QStringLiteral("1"), kNoSetting},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inn.toStdString());
        Markirovka->INN_CZ->setText(c.inn);
        page->DocNamber->setText(c.number);
        EXPECT_EQ(page->NewNamberSF(), c.next);
        if (!c.inn.trimmed().isEmpty()) {
            EXPECT_EQ(IniValue(c.inn.trimmed(), QStringLiteral("NumberSF")), c.stored);
        }
    }
    // Nothing was kept under an empty section either.
    EXPECT_EQ(IniValue(QString(), QStringLiteral("NumberSF")), kNoSetting);
    EXPECT_FALSE(ProgramTest::Settings().contains(QStringLiteral("NumberSF=15")));
}
