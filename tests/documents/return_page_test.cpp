// The page "Возврат в оборот" as a user drives it: the panels each kind of return shows, the
// painted fields, the signed document the fake national system receives and the file.
#include "documents/core/documents_texts.h"
#include "documents/return_page.h"
#include "documents/return_window.h"
#include "services/upload_xml.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// In the expected JSON the quote of this code is written as \", while the code typed into the
// table has it bare.
const QString kQuotedCode = QStringLiteral("0104601234567890215a\"B3cD");
const QString kPlainCode = QStringLiteral("0104601234567890215xYz12");

// Starts the program on the return page through the shared window fixture, with a token held and
// the fake system accepting. Tests then work the widgets and read back what was shown, sent or
// written.
class ReturnPageTest : public CirculationPageTest
{
protected:
    // Belongs to the main window; set in SetUp and null before it.
    ReturnPage *page = nullptr;
    QTemporaryDir dir;

    void SetUp() override
    {
        CirculationPageTest::SetUp();
        // The cast gives null if the tab opened some other page, and the assertion below then
        // stops the test before the pointer is used.
        page = qobject_cast<ReturnPage *>(Open(QStringLiteral("Возврат в оборот")));
        ASSERT_EQ(page, Markirovka->tsReturn);
    }

    // What the user sees of the panels: shown ones, from the top.
    QStringList Panels() const
    {
        // The order of this list doesn't matter, since it is sorted by place in the layout. The
        // comparison asks the parent layout of one panel about both, so all four must share that
        // layout.
        QList<QWidget *> panels{page->pVidRet, page->pDokRet, page->pDopRet, page->pCostRet};
        std::sort(panels.begin(), panels.end(), [](QWidget *a, QWidget *b) {
            const QLayout *layout = a->parentWidget()->layout();
            return layout->indexOf(a) < layout->indexOf(b);
        });
        QStringList shown;
        // isHidden tells whether the panel itself was hidden, whatever the state of the widgets
        // around it.
        for (QWidget *w : panels)
            if (!w->isHidden())
                shown << w->objectName();
        return shown;
    }

    // A retail return with two codes, typed.
    void FillRetail()
    {
        // Codes go in first, and PutCodes also refreshes the buttons, so the send button can be
        // used afterwards.
        PutCodes({kQuotedCode, kPlainCode});
        Type(Markirovka->INN_CZ, QStringLiteral("7707083893"));
        Type(page->edDokNumberReturn, QStringLiteral("ЧК-17"));
        page->DateReturn->setDate(QDate(2026, 3, 9));
    }
};

TEST_F(ReturnPageTest, EachKindShowsItsPanels)
{
    // The page starts as a retail return with a receipt, which needs no name and no paid box.
    EXPECT_EQ(Panels(), (QStringList{QStringLiteral("pVidRet"), QStringLiteral("pDokRet")}));

    Choose(page->cbTipDokReturn, 1);
    // Choosing a distance sale starts out as paid, so the document panels stay until the box is
    // cleared.
    EXPECT_TRUE(page->cbCostRet->isChecked());
    EXPECT_EQ(Panels(),
              (QStringList{QStringLiteral("pVidRet"), QStringLiteral("pDokRet"), QStringLiteral("pCostRet")}));

    // Unpaid: the box is all the page asks, on top.
    page->cbCostRet->click();
    EXPECT_EQ(Panels(), QStringList{QStringLiteral("pCostRet")});

    // Back to retail: paid again, the box gone.
    Choose(page->cbTipDokReturn, 0);
    // The box was cleared just before. Going back to retail must tick it again, or the document
    // panels would stay hidden.
    EXPECT_TRUE(page->cbCostRet->isChecked());
    EXPECT_EQ(Panels(), (QStringList{QStringLiteral("pVidRet"), QStringLiteral("pDokRet")}));

    // "Прочее" asks for the document's name, for a paid distance sale too.
    Choose(page->cbVidDokReturn, 2);
    EXPECT_EQ(Panels(), (QStringList{QStringLiteral("pVidRet"), QStringLiteral("pDokRet"), QStringLiteral("pDopRet")}));
    Choose(page->cbTipDokReturn, 1);
    EXPECT_EQ(Panels(), (QStringList{QStringLiteral("pVidRet"), QStringLiteral("pDokRet"), QStringLiteral("pDopRet"),
                                     QStringLiteral("pCostRet")}));
    page->cbCostRet->click();
    // Clearing the box hides the name panel as well, although the kind is still "Прочее".
    EXPECT_EQ(Panels(), QStringList{QStringLiteral("pCostRet")});
    page->cbCostRet->click();
    // The chosen kind outlives the hiding, so ticking the box brings the name panel back without
    // choosing again.
    EXPECT_EQ(Panels(), (QStringList{QStringLiteral("pVidRet"), QStringLiteral("pDokRet"), QStringLiteral("pDopRet"),
                                     QStringLiteral("pCostRet")}));
    Choose(page->cbVidDokReturn, 1);
    EXPECT_TRUE(page->pDopRet->isHidden());
}

TEST_F(ReturnPageTest, EmptyFieldsArePaintedUntilTyped)
{
    // The name field is checked while its panel is still hidden: the colour follows the text, not
    // what is on show.
    for (QLineEdit *edit : {page->edDokNumberReturn, page->edNameDokRet}) {
        EXPECT_EQ(PaintedColor(edit), kRequiredColor) << edit->objectName().toStdString();
        Type(edit, QStringLiteral("7"));
        EXPECT_NE(PaintedColor(edit), kRequiredColor) << edit->objectName().toStdString();
        // One character was typed, so one Backspace empties the field again.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(PaintedColor(edit), kRequiredColor) << edit->objectName().toStdString();
    }
}

TEST_F(ReturnPageTest, SendsTheGoldenBodySigned)
{
    FillRetail();
    Choose(page->cbVidDokReturn, 2);
    Type(page->edNameDokRet, QStringLiteral("Акт возврата"));
    ASSERT_TRUE(page->sbReturn->isVisible());
    page->sbReturn->click();
    QList<Sent> sent = Received();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, QStringLiteral("LP_RETURN"));
    // The signature must be valid and detached, that is, kept apart from the document it signs.
    EXPECT_TRUE(sent[0].signature.ok && sent[0].signature.detached);
    // Starts with the comma after "ki" and ends with the product's closing brace, so the same
    // piece completes both products.
    const QByteArray tail = R"(,"primary_document_date":"2026-03-09","primary_document_number":"ЧК-17",)"
                            R"("primary_document_custom_name":"Акт возврата","primary_document_type":"OTHER"})";
    EXPECT_EQ(QString::fromUtf8(sent[0].document),
              QString::fromUtf8(R"({"products_list":[{"ki":"0104601234567890215a\"B3cD")" + tail
                                + R"(,{"ki":"0104601234567890215xYz12")" + tail
                                + R"(],"return_type":"RETAIL_RETURN","trade_participant_inn":"7707083893"})"));
    // value(0) gives an empty string when nothing was asked, so a missing question fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")).value(0), documents::kReturnSendQuestion);

    // An unpaid distance sale: no document at all, not even its number.
    Accepting();
    Choose(page->cbTipDokReturn, 1);
    page->cbCostRet->click();
    // The number is emptied to show that the check lets an unpaid distance sale through without
    // it.
    page->edDokNumberReturn->clear();
    page->sbReturn->click();
    sent = Received();
    // One and not two: after the second call to Accepting() the first document is no longer in the
    // list.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(QString::fromUtf8(sent[0].document),
              QStringLiteral(R"({"products_list":[{"ki":"0104601234567890215a\"B3cD","paid":false},)"
                             R"({"ki":"0104601234567890215xYz12","paid":false}],"return_type":"REMOTE_SALE_RETURN",)"
                             R"("trade_participant_inn":"7707083893"})"));
}

TEST_F(ReturnPageTest, AFailedCheckOrCancelSendsNothing)
{
    FillRetail();
    page->edDokNumberReturn->clear();
    // Takes the colour off first, so the colour seen after the click can only come from the failed
    // check.
    PaintRequired(page->edDokNumberReturn, false);
    page->sbReturn->click();
    // The full list of dialogs is compared, so the send question must not have been asked before
    // the refusal.
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kPrimaryDocumentNumberMissing});
    EXPECT_EQ(PaintedColor(page->edDokNumberReturn), kRequiredColor);
    EXPECT_EQ(page->edDokNumberReturn->hasFocus(), true);
    EXPECT_TRUE(Received().isEmpty());

    dialogs->Clear();
    // The last digit no longer fits the other nine. This time the file button is pressed, to show
    // that it runs the check too, before any save dialog opens.
    Type(Markirovka->INN_CZ, QStringLiteral("7707083894"));
    page->sbReturnXML->click();
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kParticipantInnIncorrect});
    EXPECT_EQ(PaintedColor(Markirovka->INN_CZ), kRequiredColor);
    EXPECT_EQ(Markirovka->INN_CZ->hasFocus(), true);

    dialogs->Clear();
    Type(Markirovka->INN_CZ, QStringLiteral("7707083893"));
    Type(page->edDokNumberReturn, QStringLiteral("ЧК-17"));
    dialogs->QueueAnswer(mrCancel);
    page->sbReturn->click();
    // The check passed, so the question is the only dialog, and Cancel ends the send there.
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kReturnSendQuestion});
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(ReturnPageTest, FileWrittenUnderTheChosenNameWithItsExtension)
{
    FillRetail();
    // The name chosen, the file written.
    const std::pair<const char *, const char *> names[] = {{"Возврат", "Возврат.xml"}, {"Возврат.XML", "Возврат.XML"}};
    for (const auto &[chosen, written] : names) {
        dialogs->Clear();
        dialogs->QueueFile(dir.filePath(QString::fromUtf8(chosen)));
        page->sbReturnXML->click();
        // The folder must hold this file alone, which is why each round deletes its file at the
        // end.
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(written)}) << chosen;
        const QString path = dir.filePath(QString::fromUtf8(written));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("<return version=\"1\">\r\n    <trade_participant_inn>7707083893<"));
        // The save dialog comes first and the report of success last, with nothing asked about
        // sending.
        const ScriptedDialogs::Shown &save = dialogs->Log().first();
        EXPECT_EQ(save.kind, QStringLiteral("save"));
        EXPECT_EQ(save.text, documents::kReturnFileTitle);
        EXPECT_EQ(save.filter, documents::kReturnFileFilter);
        EXPECT_EQ(save.fileName, QStringLiteral("Возврат в оборот "));
        // The report names the path with the extension added, not the name as chosen.
        EXPECT_EQ(dialogs->Log().last().text, documents::ReturnFileWritten(path));
        // QFile::remove closes the file before deleting it, so the open handle is no obstacle.
        file.remove();
    }

    // Cancel: nothing written, nothing said.
    dialogs->Clear();
    // No file name is queued after Clear, so the save dialog returns as if cancelled.
    page->sbReturnXML->click();
    EXPECT_EQ(dialogs->Texts(QStringLiteral("save")).size(), 1);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
