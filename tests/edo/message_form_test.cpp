// The notice of the codes that cannot go into an OZON УПД: its texts, the two boxes that
// stay ticked, and its answers.
#include "edo/message_form.h"

#include "support/program_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {

// A click on the box's square, as the user ticks and unticks it.
void ClickBox(QCheckBox *b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    // The style knows where the square is drawn. The middle of the whole widget could fall beyond
    // the part of a wide check box that reacts to the mouse.
    const QRect square = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b);
    QTest::mouseClick(b, Qt::LeftButton, {}, square.center());
}

} // namespace

class MessageFormTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the program starts, and only then is the form's
        // pointer tested. A fatal failure here keeps the test body from running on a null form.
        ProgramTest::SetUp();
        Start();
        ASSERT_NE(MessageForm, nullptr);
    }
    // Shows the notice modally; act runs while it is shown. Its modal result.
    int Shown(const std::function<void(TMessageForm *)> &act)
    {
        bool seen = false;
        // Queued before exec, because exec blocks until the dialog closes; the zero timer fires
        // inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TMessageForm *>(QApplication::activeModalWidget());
            // Another modal window on top would leave this false, so the check after exec tells
            // whether act had the right form.
            seen = w == MessageForm;
            if (!w)
                return;
            act(w);
            // Without this, exec would not return after an act that leaves the form open. If act
            // has closed it already, the form is hidden and its result is kept.
            if (w->isVisible()) // left open by act: the test closes it
                w->reject();
        });
        const int result = MessageForm->exec();
        EXPECT_TRUE(seen);
        return result;
    }
};

TEST_F(MessageFormTest, TextsAndBoxes)
{
    TMessageForm *f = MessageForm;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Уведомление"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("ВНИМАНИЕ! Обнаружены КИЗ, которые не могут находиться в УПД"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Они будут удалены из документа!"));
    EXPECT_EQ(f->Label3->text(),
              QStringLiteral(
                  "Если Вы уверены, что их удалять не нужно,  то снимите галки с позиций, которые нужно оставить"));
    EXPECT_EQ(f->SpeedButton1->text(), QStringLiteral("Применить"));
    EXPECT_EQ(f->SpeedButton2->text(), QStringLiteral("Отмена УПД"));
    EXPECT_EQ(f->cbVlad->toolTip(),
              QStringLiteral("Если галка установлена, то коды будут удалены из УПД, иначе оставлены"));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Ticked means "delete these codes", so the form starts with the removal of all four kinds
    // chosen.
    for (QCheckBox *b : {f->cbOZ, f->cbVlad, f->cbVibil, f->cbError}) {
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
        EXPECT_EQ(b->parentWidget()->objectName().left(1), QStringLiteral("p"));
    }
    EXPECT_EQ(f->pOz, f->cbOZ->parentWidget());
    EXPECT_EQ(f->pError, f->cbError->parentWidget());
}

TEST_F(MessageFormTest, OzonAndStatusBoxesStayTickedTheOthersFollowTheUser)
{
    const int result = Shown([](TMessageForm *f) {
        // The clicks go to all four boxes while the form is shown; the first two must spring back,
        // the other two must lose their tick.
        ClickBox(f->cbOZ);
        ClickBox(f->cbError);
        ClickBox(f->cbVlad);
        ClickBox(f->cbVibil);
        EXPECT_TRUE(f->cbOZ->isChecked());
        EXPECT_TRUE(f->cbError->isChecked());
        EXPECT_FALSE(f->cbVlad->isChecked());
        EXPECT_FALSE(f->cbVibil->isChecked());
        // Nor does the program untick them.
        f->cbOZ->setChecked(false);
        // setChecked sends no mouse event, so the tick has to be held against a change of state as
        // well as against clicks.
        f->cbError->setChecked(false);
        EXPECT_TRUE(f->cbOZ->isChecked());
        EXPECT_TRUE(f->cbError->isChecked());
        QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The form outlives exec, so the choices can still be read from its boxes after it was
    // accepted.
    EXPECT_FALSE(MessageForm->cbVlad->isChecked());
    EXPECT_FALSE(MessageForm->cbVibil->isChecked());
}

TEST_F(MessageFormTest, CancelAndClosingDropTheUpd)
{
    // The button, the window's close and Escape must give the same answer. The one form is shown
    // again for each, so a result left from the showing before must not leak into the next.
    EXPECT_EQ(Shown([](TMessageForm *f) { QTest::mouseClick(f->SpeedButton2, Qt::LeftButton); }), QDialog::Rejected);
    EXPECT_EQ(Shown([](TMessageForm *f) { f->close(); }), QDialog::Rejected);
    EXPECT_EQ(Shown([](TMessageForm *f) { QTest::keyClick(f, Qt::Key_Escape); }), QDialog::Rejected);
}
