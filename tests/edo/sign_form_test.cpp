// The signer dialog as the outgoing-УПД window shows it before a document is saved or
// sent, driven by its controls; and the invoice number a new document moves on to.
#include "app/markirovka.h"
#include "app/windows.h"
#include "documents/shipment_page.h"
#include "edo/core/counterparty_calls.h"
#include "edo/edo_out_form.h"
#include "edo/edo_out_window.h"
#include "edo/sign_form.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "support/program_test.h"
#include "support/settings_value.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {

// Drives the modal signer dialog inside a started program. ShowSignForm returns only after the
// dialog closes, so the fixture queues the test's actions on a timer that fires in the dialog's
// own event loop, then compares the modal result, the fields copied to the window and the settings
// file. kInn joins these: it is typed into INN_CZ and names the settings section where Post and
// NumberSF are looked up. The number test also restarts the program to see the kept value come
// back; the name-splitting test needs no window at all.
const QString kInn = QStringLiteral("7701234567");

} // namespace

class SignFormTest : public ProgramTest
{
protected:
    // Taken once in SetUp and not refreshed by a later Stop and Start, so code after a restart has
    // to go through EDO_OutForm again.
    TEDO_OutForm *w = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
        w = EDO_OutForm;
        ASSERT_NE(w, nullptr);
        ASSERT_NE(SignForm, nullptr);
        // The INN must stand here before a test acts: it is the section that the post and the
        // number are kept under.
        Markirovka->INN_CZ->setText(kInn);
    }

    // The window shows the dialog under `caption`; `act` runs while it is shown. The modal
    // result; a dialog still open after `act` is closed and counted as open.
    int WithSignForm(const QString &caption, const std::function<void(TSignForm *)> &act, bool *leftOpen = nullptr)
    {
        bool shown = false;
        bool open = false;
        // Context object of the timers: when it goes out of scope a shot still pending is dropped,
        // so the lambda can't run later on references to dead locals.
        QObject guard;
        std::function<void()> whenShown = [&] {
            auto *d = qobject_cast<TSignForm *>(QApplication::activeModalWidget());
            // No modal dialog yet, or one of another class: try again on the next pass of the
            // event loop. If ShowSignForm returns without showing the dialog, `shown` stays false
            // and the test fails instead of hanging.
            if (!d) {
                QTimer::singleShot(0, &guard, whenShown);
                return;
            }
            shown = true;
            act(d);
            // Read before the reject below, which would hide the dialog and lose the answer.
            // Without that reject a refused dialog would keep ShowSignForm from returning.
            open = d->isVisible();
            if (open)
                d->reject();
        };
        QTimer::singleShot(0, &guard, whenShown);
        const int result = w->ShowSignForm(caption);
        EXPECT_TRUE(shown);
        if (leftOpen)
            *leftOpen = open;
        return result;
    }
};

// Both buttons copy the signer and keep the post; they differ only in the modal result, mrOk for
// bbSign and mrIgnore for bbSave.
TEST_F(SignFormTest, SignerCopiedAndPostKept)
{
    const struct {
        const char *name;
        const char *button;
        int result;
    } cases[] = {
        {"sign and send", "bbSign", mrOk},
        {"draft", "bbSave", mrIgnore},
    };
    for (const auto &c : cases) {
        // Emptied so that the second case can't pass on the surname and post the first one copied.
        w->edSurnameP->clear();
        w->edPost->clear();
        const int result = WithSignForm(QStringLiteral("Сохранение УПД в xml"), [&](TSignForm *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Сохранение УПД в xml"));
            EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("pPost"))->isHidden());
            EXPECT_EQ(Control<QLabel>(d, "lbPost_OGRN")->text(), QStringLiteral("Должность:"));
            TypeKeys(Control<QLineEdit>(d, "edFam"), QStringLiteral("Петров"));
            TypeKeys(Control<QLineEdit>(d, "edName"), QStringLiteral("Пётр"));
            TypeKeys(Control<QLineEdit>(d, "edOtch"), QStringLiteral("Петрович"));
            TypeKeys(Control<QLineEdit>(d, "edPost"), QStringLiteral("Директор"));
            QTest::mouseClick(Control<QPushButton>(d, c.button), Qt::LeftButton);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(w->edSurnameP->text(), QStringLiteral("Петров")) << c.name;
        EXPECT_EQ(w->edNameP->text(), QStringLiteral("Пётр")) << c.name;
        EXPECT_EQ(w->edPatronymicP->text(), QStringLiteral("Петрович")) << c.name;
        EXPECT_EQ(w->edPost->text(), QStringLiteral("Директор")) << c.name;
        EXPECT_EQ(IniValue(kInn, QStringLiteral("Post")), QStringLiteral("Директор")) << c.name;
    }

    // The post comes back from the participant's section the next time; the fields keep their text.
    TIniFile(SettingsFileName()).WriteString(kInn, QStringLiteral("Post"), QStringLiteral("Бухгалтер"));
    // The file now holds another post than the one typed last, so finding Бухгалтер in the field
    // proves that the section is read on showing, while the surname is still the typed one.
    WithSignForm(QStringLiteral("Подписание исходящего документа"), [&](TSignForm *d) {
        EXPECT_EQ(Control<QLineEdit>(d, "edPost")->text(), QStringLiteral("Бухгалтер"));
        EXPECT_EQ(Control<QLineEdit>(d, "edFam")->text(), QStringLiteral("Петров"));
        EXPECT_EQ(d->focusWidget(), Control<QPushButton>(d, "bbSign"));
        QTest::mouseClick(Control<QPushButton>(d, "BitBtn3"), Qt::LeftButton);
    });
}

// The two ways out give different results, mrNo for the button and mrCancel for Esc, and the
// caller's surname has to survive both although another was typed.
TEST_F(SignFormTest, CancelledOrClosedCopiesNothing)
{
    w->edSurnameP->setText(QStringLiteral("прежний"));
    const struct {
        const char *name;
        std::function<void(TSignForm *)> act;
        int result;
    } cases[] = {
        {"Отмена", [](TSignForm *d) { QTest::mouseClick(Control<QPushButton>(d, "BitBtn3"), Qt::LeftButton); }, mrNo},
        {"closed with Esc", [](TSignForm *d) { QTest::keyClick(d, Qt::Key_Escape); }, mrCancel},
    };
    for (const auto &c : cases) {
        const int result = WithSignForm(QStringLiteral("x"), [&](TSignForm *d) {
            TypeKeys(Control<QLineEdit>(d, "edFam"), QStringLiteral("другой"));
            c.act(d);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(w->edSurnameP->text(), QStringLiteral("прежний")) << c.name;
    }
}

// A refused signature shows one message, moves the focus to the field at fault and leaves the
// dialog open. A post of a single blank counts as not given.
TEST_F(SignFormTest, MissingSignerKeepsTheDialogOpen)
{
    const struct {
        const char *name;
        QString surname, firstName, post;
        QString message;
        const char *focused;
    } cases[] = {
        {"post blank", QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral(" "),
         QStringLiteral("Необходимо указать должность подписанта"), "edPost"},
        {"surname empty", QString(), QStringLiteral("Пётр"), QStringLiteral("Директор"),
         QStringLiteral("Не указана фамилия подписанта"), "edFam"},
        {"name empty", QStringLiteral("Петров"), QString(), QStringLiteral("Директор"),
         QStringLiteral("Не указано имя подписанта"), "edName"},
    };
    for (const auto &c : cases) {
        // Drops the messages of the previous case, as the check below compares the whole list with
        // exactly one text.
        dialogs->Clear();
        w->edSurnameP->clear();
        bool open = false;
        WithSignForm(
            QStringLiteral("x"),
            [&](TSignForm *d) {
                // Empty strings are typed too: the fields keep their text between showings, so the
                // surname of the first case would otherwise still stand in the second.
                TypeKeys(Control<QLineEdit>(d, "edFam"), c.surname);
                TypeKeys(Control<QLineEdit>(d, "edName"), c.firstName);
                TypeKeys(Control<QLineEdit>(d, "edPost"), c.post);
                QTest::mouseClick(Control<QPushButton>(d, "bbSign"), Qt::LeftButton);
                EXPECT_EQ(d->focusWidget()->objectName(), QString::fromLatin1(c.focused)) << c.name;
            },
            &open);
        EXPECT_TRUE(open) << c.name;
        EXPECT_EQ(dialogs->Texts(), QStringList{c.message}) << c.name;
        EXPECT_TRUE(w->edSurnameP->text().isEmpty()) << c.name;
    }
}

// The panel is hidden in one combination only: format 5.01, a 12-digit INN and a filled OGRN. With
// the OGRN empty the same panel asks for it under another label, and in 5.03 an entrepreneur is
// asked for the post like an organisation.
TEST_F(SignFormTest, PostAskedAsTheFormatAndSellerNeed)
{
    const struct {
        const char *name;
        // Index in cbFormatSF: 0 selects 5.01 and 1 selects 5.03.
        int format;
        QString inn, ogrn;
        bool shown;
        QString label;
    } cases[] = {
        {"5.03 entrepreneur", 1, QStringLiteral("770123456789"), QStringLiteral("304770100000015"), true,
         QStringLiteral("Должность:")},
        {"5.01 organisation", 0, kInn, QString(), true, QStringLiteral("Должность:")},
        {"5.01 entrepreneur with OGRNIP", 0, QStringLiteral("770123456789"), QStringLiteral("304770100000015"), false,
         QString()},
        {"5.01 entrepreneur without", 0, QStringLiteral("770123456789"), QString(), true, QStringLiteral("ОГРН ИП:")},
    };
    for (const auto &c : cases) {
        w->cbFormatSF->setCurrentIndex(c.format);
        w->edSellerINN->setText(c.inn);
        w->edOGRN->setText(c.ogrn);
        WithSignForm(QStringLiteral("x"), [&](TSignForm *d) {
            EXPECT_EQ(!d->findChild<QWidget *>(QStringLiteral("pPost"))->isHidden(), c.shown) << c.name;
            // The label says nothing while its panel is hidden, so that case carries an empty one
            // and skips the check.
            if (c.shown) {
                EXPECT_EQ(Control<QLabel>(d, "lbPost_OGRN")->text(), c.label) << c.name;
            }
            TypeKeys(Control<QLineEdit>(d, "edFam"), QStringLiteral("Петров"));
            TypeKeys(Control<QLineEdit>(d, "edName"), QStringLiteral("Пётр"));
            TypeKeys(Control<QLineEdit>(d, "edPost"), QString());
            QTest::mouseClick(Control<QPushButton>(d, "bbSign"), Qt::LeftButton);
            // Without a post panel an empty post is no fault.
            EXPECT_EQ(d->isVisible(), c.shown) << c.name;
        });
    }
}

// Runs of blanks separate the words. A lone word is the name, not the surname, and whatever
// follows the second word stays together as the patronymic: "Ли Мин Хо Чжун" gives "Хо Чжун".
TEST(SplitFio, NamePartsFromTheHoldersName)
{
    const struct {
        const char *full;
        const char *surname, *name, *patronymic;
    } cases[] = {
        {" Иванов  Иван Иванович ", "Иванов", "Иван", "Иванович"},
        {"Иванов Иван", "Иванов", "Иван", ""},
        {"Иван", "", "Иван", ""},
        {"Ли Мин Хо Чжун", "Ли", "Мин", "Хо Чжун"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        const PersonName p = SplitFIO(QString::fromUtf8(c.full));
        EXPECT_EQ(p.surname, QString::fromUtf8(c.surname)) << c.full;
        EXPECT_EQ(p.name, QString::fromUtf8(c.name)) << c.full;
        EXPECT_EQ(p.patronymic, QString::fromUtf8(c.patronymic)) << c.full;
    }
}

// A new document's number moves on and is kept for the participant.
TEST_F(SignFormTest, InvoiceNumberAdvances)
{
    // Belongs to the present run of the program; after the restart below the field is looked up
    // anew.
    QLineEdit *number = Markirovka->tsShipment->DocNamber;
    const struct {
        // The digits at the end count on and keep their width, 0099 to 0100, growing only when
        // they must, 99 to 100. Text that ends in a letter gets a 1 appended, and blanks around
        // the number are dropped.
        const char *current, *next;
    } cases[] = {
        {"", "1"},
        {"15", "16"},
        {"0099", "0100"},
        {"99", "100"},
        {"УПД-009", "УПД-010"},
        {"A12B", "A12B1"},
        {" 7 ", "8"},
        // A tail of any length counts on: no number comes round again.
        {"99999999999", "100000000000"},
        {"2147483647", "2147483648"},
    };
    for (const auto &c : cases) {
        number->setText(QString::fromUtf8(c.current));
        w->AdvanceInvoiceNumber();
        EXPECT_EQ(number->text(), QString::fromUtf8(c.next)) << c.current;
        EXPECT_EQ(IniValue(kInn, QStringLiteral("NumberSF")), QString::fromUtf8(c.next)) << c.current;
    }
    // Read back at the next start of the same participant.
    number->setText(QStringLiteral("41"));
    w->AdvanceInvoiceNumber();
    // Names the participant for the next start, which then finds the 42 kept in that INN's
    // section.
    TIniFile(SettingsFileName()).WriteString(QStringLiteral("Ovner"), QStringLiteral("INN"), kInn);
    Stop();
    Start();
    EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("42"));

    // Without a participant the number is 1 and nothing is kept.
    Markirovka->INN_CZ->clear();
    Markirovka->tsShipment->DocNamber->setText(QStringLiteral("42"));
    EDO_OutForm->AdvanceInvoiceNumber();
    EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("1"));
    // The field fell back to 1, but the number kept for the former participant must not be
    // overwritten by it.
    EXPECT_EQ(IniValue(kInn, QStringLiteral("NumberSF")), QStringLiteral("42"));
}
