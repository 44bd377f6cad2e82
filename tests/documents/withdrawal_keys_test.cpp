// The withdrawal page's number fields typed key by key: what each lets in and what it refuses.
#include "documents/introduction_window.h"
#include "documents/withdrawal_page.h"
#include "support/test_text.h"
#include "widgets/required_field.h"

#include "app/markirovka.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTabBar>
#include <QtTest/QTest>

namespace {

bool Painted(const QWidget *w)
{
    return PaintedColor(w) == kRequiredColor;
}

class WithdrawalKeysTest : public IntroductionWindowTest
{
protected:
    // Null until OpenPage sets it from the main window, so a test calls OpenPage before it touches
    // a field.
    WithdrawalPage *page = nullptr;

    // Writes the settings before the program starts, so that whatever it reads from them is there
    // when the page opens. The tab is found by its caption, not by its index; with no such tab the
    // last check fails.
    void OpenPage(const QString &settings = QString())
    {
        WriteSettings(settings);
        Start();
        QTabBar *bar = Markirovka->PageControl1->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == U("Вывод из оборота"))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        page = Markirovka->tsReceipt;
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), page);
    }

    // Empties the field first, so the text afterwards comes from these keys alone. The keys arrive
    // one at a time, as from a keyboard, and each passes the field's own filter, which setText
    // would go round.
    static void TypeKeys(QLineEdit *edit, const QString &keys)
    {
        edit->clear();
        QTest::keyClicks(edit, keys);
    }
};

TEST_F(WithdrawalKeysTest, PriceTakesDigitsAndOneSeparator)
{
    OpenPage();
    Choose(page->cbPrichina, U("Розничная реализация"));
    // The expected texts are built with the system's separator, so the cases hold under a locale
    // with a comma as well as one with a point.
    const QString sep(QLocale().decimalPoint());
    const std::pair<const char *, QString> cases[] = {
        {"125", QStringLiteral("125")},
        {"12a b-5", QStringLiteral("125")},
        // Either separator key gives the system's, once.
        {"12,5", QStringLiteral("12") + sep + QStringLiteral("5")},
        {"12.5", QStringLiteral("12") + sep + QStringLiteral("5")},
        {"1,2.3,4", QStringLiteral("1") + sep + QStringLiteral("234")},
    };
    // In the last case the comma becomes the separator and the later point and comma are dropped,
    // which leaves 1, the separator and 234.
    for (const auto &[keys, expected] : cases) {
        TypeKeys(page->edPriceWB, QString::fromLatin1(keys));
        EXPECT_EQ(page->edPriceWB->text(), expected) << keys;
    }
    // The field still holds the last case's text, so one Backspace takes off the 4. It shows that
    // the filter lets editing keys through.
    QTest::keyClick(page->edPriceWB, Qt::Key_Backspace);
    EXPECT_EQ(page->edPriceWB->text(), QStringLiteral("1") + sep + QStringLiteral("23"));
}

TEST_F(WithdrawalKeysTest, ExporterIdTakesDigitsAndIsPaintedUntilComplete)
{
    OpenPage();
    Choose(page->cbPrichina, U("Трансграничная продажа в страны ЕАЭС"));
    Choose(page->cbOKSM, U("Армения"));
    // The letter and the dash are dropped, which leaves seven digits, one short of Armenia's
    // eight.
    TypeKeys(page->edINNexp, QStringLiteral("12a34-567"));
    EXPECT_EQ(page->edINNexp->text(), QStringLiteral("1234567"));
    // The last of the country's eight digits takes the paint off; a backspace puts it back.
    QTest::keyClick(page->edINNexp, Qt::Key_Backspace);
    EXPECT_TRUE(Painted(page->edINNexp));
    QTest::keyClicks(page->edINNexp, QStringLiteral("78"));
    EXPECT_EQ(page->edINNexp->text(), QStringLiteral("12345678"));
    EXPECT_FALSE(Painted(page->edINNexp));
    QTest::keyClick(page->edINNexp, Qt::Key_Backspace);
    EXPECT_EQ(page->edINNexp->text(), QStringLiteral("1234567"));
    EXPECT_TRUE(Painted(page->edINNexp));
}

TEST_F(WithdrawalKeysTest, BuyerInnIsCheckedWhenItsLastDigitIsTyped)
{
    // The buyer's name is known from an earlier look-up.
    OpenPage(QStringLiteral("[7707083893]\nshort_name=Sber\n"));
    Choose(page->cbPrichina, U("Безвозмездная передача"));
    TypeKeys(page->edPokINN, QStringLiteral("77a0708-3893"));
    EXPECT_EQ(page->edPokINN->text(), QStringLiteral("7707083893"));
    EXPECT_FALSE(Painted(page->edPokINN));
    EXPECT_EQ(page->edPokName->text(), QStringLiteral("Sber"));

    // A backspace forgets the name; a wrong check digit paints the field.
    QTest::keyClick(page->edPokINN, Qt::Key_Backspace);
    EXPECT_TRUE(Painted(page->edPokINN));
    EXPECT_TRUE(page->edPokName->text().isEmpty());
    // The first nine digits give a weighted sum of 267, which is 3 modulo 11, so the tenth digit
    // must be 3 and a 0 fails.
    QTest::keyClick(page->edPokINN, Qt::Key_0);
    EXPECT_EQ(page->edPokINN->text(), QStringLiteral("7707083890"));
    EXPECT_TRUE(Painted(page->edPokINN));
    EXPECT_TRUE(page->edPokName->text().isEmpty());
}

TEST_F(WithdrawalKeysTest, ContractIdTakesDigitsOnlyForTheStateReasons)
{
    OpenPage();
    // The same keys go into one shared field for each reason. The free-text reason comes last, so
    // it also shows that the digit filter is lifted again.
    const std::pair<const char *, const char *> cases[] = {
        {"Продажа по государственному контракту", "1234"},
        {"Продажа по сделке с государственной тайной", "1234"},
        {"Другое", "12ab-34"},
    };
    for (const auto &[reason, expected] : cases) {
        Choose(page->cbPrichina, U(reason));
        TypeKeys(page->eOpisan, QStringLiteral("12ab-34"));
        EXPECT_EQ(page->eOpisan->text(), QString::fromLatin1(expected)) << reason;
    }
}

} // namespace
