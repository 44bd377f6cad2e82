// The page "Списание" as a user drives it: its lists, the name of a document of another
// kind, the check and the signed document the fake national system receives.
#include "documents/core/documents_texts.h"
#include "documents/return_window.h"
#include "documents/write_off_page.h"
#include "widgets/required_field.h"

#include <QDateTimeEdit>
#include <QPushButton>

namespace {

// Opens the write-off page before each test, on top of what the base fixture sets up.
class WriteOffPageTest : public CirculationPageTest
{
protected:
    WriteOffPage *page = nullptr;

    void SetUp() override
    {
        // Has to come first, as Open() and Markirovka are used right after it.
        CirculationPageTest::SetUp();
        page = qobject_cast<WriteOffPage *>(Open(QStringLiteral("Списание")));
        // The cast gives null for a page of another class. A fatal failure in SetUp() keeps the
        // test body from running with that pointer.
        ASSERT_EQ(page, Markirovka->tsWriteoff);
    }

    static QStringList Items(const QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
};

TEST_F(WriteOffPageTest, ListsAndTheNameOfAnotherKindOfDocument)
{
    EXPECT_EQ(Items(page->cbReason),
              (QStringList{QStringLiteral("Выбытие до обязательности маркировки"), QStringLiteral("Повреждение / брак"),
                           QStringLiteral("Уничтожение"), QStringLiteral("Утрата")}));
    EXPECT_EQ(page->cbReason->currentText(), QStringLiteral("Повреждение / брак"));
    EXPECT_EQ(Items(page->cbVidAkt), (QStringList{QStringLiteral("Акт уничтожения"), QStringLiteral("Прочее")}));
    EXPECT_EQ(page->cbVidAkt->currentIndex(), 0);
    // isHidden() looks at the widget's own state, so the answer does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(page->edNamePD->isHidden());
    Choose(page->cbVidAkt, 1);
    EXPECT_FALSE(page->edNamePD->isHidden());
    // Going back to the act must hide the name again, not just leave it as it was.
    Choose(page->cbVidAkt, 0);
    EXPECT_TRUE(page->edNamePD->isHidden());
    // The write-off has no file for upload by hand.
    EXPECT_TRUE(page->sbKillXml->isHidden());

    EXPECT_EQ(PaintedColor(page->DocKill), kRequiredColor);
    // One character is typed so that a single Backspace empties the field and the colour has to
    // return.
    Type(page->DocKill, QStringLiteral("5"));
    EXPECT_NE(PaintedColor(page->DocKill), kRequiredColor);
    QTest::keyClick(page->DocKill, Qt::Key_Backspace);
    EXPECT_EQ(PaintedColor(page->DocKill), kRequiredColor);
}

TEST_F(WriteOffPageTest, SendsTheGoldenBodiesSigned)
{
    // The reason and the kind of document are not touched, so the first body also proves the
    // defaults DEFECT and DESTRUCTION_ACT.
    PutCodes({QStringLiteral("0104601234567890215a\"B3cD"), QStringLiteral("0104601234567890215xYz12")});
    Type(Markirovka->INN_CZ, QStringLiteral("7707083893"));
    Type(page->DocKill, QStringLiteral("АКТ-\"5\""));
    page->DateKill->setDate(QDate(2026, 3, 9));
    const QByteArray codes = R"({"participantId":"7707083893","dropoutReason":"DEFECT",)"
                             R"("sntins":["0104601234567890215a\"B3cD","0104601234567890215xYz12"],)";
    const QByteArray tail = R"("sourceDocDate":"2026-03-09","sourceDocNum":"АКТ-\"5\""})";

    // click() works on a hidden button too, so visibility needs a check of its own.
    ASSERT_TRUE(page->sbKill->isVisible());
    page->sbKill->click();
    QList<Sent> sent = Received();
    // Must stop the test here, since sent[0] does not exist in an empty list.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("WRITE_OFF"));
    EXPECT_TRUE(sent[0].signature.ok && sent[0].signature.detached);
    EXPECT_EQ(QString::fromUtf8(sent[0].document),
              QString::fromUtf8(codes + R"("sourceDocType":"DESTRUCTION_ACT",)" + tail));
    // value(0) gives an empty text when no question was asked, so the test fails without reading
    // past the end.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).value(0), documents::kSendToGisQuestion);

    // "Прочее": its name without the blanks around it.
    Accepting();
    // Only the kind and the name are entered anew; the codes, number and date expected below are
    // those already on the page, so sending must not clear them.
    Choose(page->cbVidAkt, 1);
    Type(page->edNamePD, QStringLiteral("  Акт списания  "));
    page->sbKill->click();
    sent = Received();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(QString::fromUtf8(sent[0].document),
              QString::fromUtf8(codes + R"("sourceDocType":"OTHER","sourceDocName":"Акт списания",)" + tail));
}

TEST_F(WriteOffPageTest, AFailedCheckOrCancelSendsNothing)
{
    PutCodes({QStringLiteral("0104601234567890215xYz12")});
    // Pasted with a blank after it: the keys let only digits through.
    Markirovka->INN_CZ->setText(QStringLiteral("7707083893 "));
    Type(page->DocKill, QStringLiteral("5"));
    // Takes the colour off first, so that the paint found after the click can come only from the
    // failed check.
    PaintRequired(Markirovka->INN_CZ, false);
    page->sbKill->click();
    // The whole list is compared: the refusal is the one dialog, and the question about sending
    // does not follow it.
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kParticipantInnIncorrect});
    EXPECT_EQ(PaintedColor(Markirovka->INN_CZ), kRequiredColor);
    EXPECT_TRUE(Markirovka->INN_CZ->hasFocus());

    // Forgets the earlier dialogs, as each later comparison expects exactly one text.
    dialogs->Clear();
    Type(Markirovka->INN_CZ, QStringLiteral("7707083893"));
    Choose(page->cbVidAkt, 1);
    page->sbKill->click();
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kWriteOffDocumentNameMissing});
    EXPECT_TRUE(page->edNamePD->hasFocus());

    dialogs->Clear();
    Type(page->edNamePD, QStringLiteral("Акт"));
    // The answer must be waiting before the click, because the question is asked while the click
    // is handled.
    dialogs->QueueAnswer(mrCancel);
    page->sbKill->click();
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kSendToGisQuestion});
    // Covers all three clicks: two stopped by the check, one by the user's refusal.
    EXPECT_TRUE(Received().isEmpty());
}

} // namespace
