// The correction page as a user drives it: the permit grid, the remembered permit document
// and the CIS_INFORMATION_CHANGE document the fake national system receives.
#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "documents/correction_page.h"
#include "documents/document_page_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Each test begins with the program running, the correction tab open and two codes in the main
// table. A test that needs a restart or another group calls Stop() and then Begin() again.
class CorrectionPageTest : public DocumentPageTest
{
protected:
    // Belongs to the running program: after Stop() it must not be used until Begin() has set it
    // again.
    CorrectionPage *page = nullptr;

    void SetUp() override
    {
        DocumentPageTest::SetUp();
        Begin(kAllKinds);
    }

    // Starts the program with the group chosen and opens the page by its tab.
    void Begin(const QString &group)
    {
        StartOnTab(group, QStringLiteral("Корректировка"));
        page = Markirovka->tsKorrekt;
        // A failed ASSERT here leaves only this helper, not the test that called it, and the codes
        // are then not put in.
        ASSERT_EQ(Markirovka->PageControl1->currentWidget(), page);
        PutCodes(QStringLiteral("0104607012345678215C"), 2);
    }

    // The click comes last because the button takes what the three fields hold and then empties
    // the number.
    void AddPermit(int kind, const QString &number, const QDate &date)
    {
        page->cbVidDocKorr->setCurrentIndex(kind);
        page->edNameDokKorr->setText(number);
        page->dtpDateSertKorr->setDate(date);
        page->sbAddSert->click();
    }

    // This overload hides the inherited one that takes a type, hence the class name in the call.
    QList<nlohmann::json> Received() const
    {
        return DocumentPageTest::Received(QStringLiteral("CIS_INFORMATION_CHANGE"));
    }
};

TEST_F(CorrectionPageTest, PermitGridRefusesTheSameNumberAndTheSendAddsTheTypedOne)
{
    const QString registration = QStringLiteral("Свидетельство о гос. регистрации");
    // The tests below choose this kind by the bare index 2, so its place in the list is checked
    // first.
    ASSERT_EQ(page->cbVidDocKorr->findText(registration), 2);
    EXPECT_FALSE(page->pTabSert->isVisible());
    AddPermit(0, QStringLiteral("ЕАЭС N1"), QDate(2025, 2, 1));
    EXPECT_TRUE(page->pTabSert->isVisible());
    EXPECT_EQ(page->edNameDokKorr->text(), QString());
    // The same number with blanks around it still counts as a duplicate: the grid stays at two
    // rows, the title and one permit.
    AddPermit(1, QStringLiteral(" ЕАЭС N1 "), QDate(2025, 2, 1));
    EXPECT_EQ(Last("message"),
              QStringLiteral("Документ с таким номером уже присутствует в таблице. Укажите другой номер"));
    EXPECT_EQ(page->sgSert->RowCount(), 2);
    // The button gives the state registration certificate its date.
    AddPermit(2, QStringLiteral("СГР-1"), QDate(2025, 3, 4));
    // Cells takes the column first: date column 3, row 2.
    EXPECT_EQ(page->sgSert->Cells(3, 2), QStringLiteral("04.03.2025"));

    // The number left typed goes in with the send, a certificate of registration without a date.
    page->cbVidDocKorr->setCurrentIndex(2);
    // Typed but not added with the button, so the third permit in the document can come only from
    // the send.
    page->edNameDokKorr->setText(QStringLiteral("СГР-2"));
    // Choosing replacement is what makes permitDocsOperation 1.
    page->rgSertReplace->click();
    page->cbCisChange->click();
    const QList<nlohmann::json> sent = Received();
    // On failure the shown dialogs are printed, which tell why the page refused to send.
    ASSERT_EQ(sent.size(), 1) << dialogs->Texts().join(u'|').toStdString();
    const nlohmann::json &change = sent[0]["codes"][0];
    EXPECT_EQ(sent[0]["participantInn"], kInn.toStdString());
    EXPECT_EQ(change["code"], nlohmann::json::array({"0104607012345678215C0", "0104607012345678215C1"}));
    EXPECT_EQ(change["permitDocsOperation"], 1);
    ASSERT_EQ(change["permitDocs"].size(), 3u);
    EXPECT_EQ(change["permitDocs"][0], nlohmann::json::parse(R"({"permitDocNumber":"ЕАЭС N1",)"
                                                             R"("permitDocDate":"01.02.2025","permitDocType":1})"));
    EXPECT_EQ(change["permitDocs"][1]["permitDocDate"], "04.03.2025");
    // Comparing the whole object also proves that it has no permitDocDate.
    EXPECT_EQ(change["permitDocs"][2], nlohmann::json::parse(R"({"permitDocNumber":"СГР-2","permitDocType":4})"));
    // The grid keeps the marker text in the date column, though the document omits the date.
    EXPECT_EQ(page->sgSert->Cells(3, 3), documents::kNoPermitDate);
    // Sending again does not add it twice.
    page->cbCisChange->click();
    // The title and three permits: СГР-2 is already in the grid, so the second send leaves it
    // alone.
    EXPECT_EQ(page->sgSert->RowCount(), 4);

    // The delete button works on the current row. With the first permit gone, СГР-1 moves from row
    // 2 to row 1 and is numbered 1.
    page->sgSert->SetRow(1);
    page->sbDelSgr->click();
    EXPECT_EQ(page->sgSert->Cells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(page->sgSert->Cells(2, 1), QStringLiteral("СГР-1"));
    page->cbClearSgr->click();
    EXPECT_FALSE(page->pTabSert->isVisible());
    // Clearing keeps the title row and hides the panel.
    EXPECT_EQ(page->sgSert->RowCount(), 1);
}

TEST_F(CorrectionPageTest, RememberedPermitDocumentAcrossARestart)
{
    AddPermit(0, QStringLiteral("RU-77"), QDate(2024, 5, 6));
    Stop();
    Begin(kAllKinds);
    // Saved by the button before it emptied the field.
    EXPECT_EQ(page->edNameDokKorr->text(), QStringLiteral("RU-77"));
    EXPECT_EQ(page->dtpDateSertKorr->date(), QDate(2024, 5, 6));
    page->edNameDokKorr->setText(QStringLiteral("RU-78"));
    // This time the add button is not pressed, so RU-78 has to be remembered without it.
    page->cbVidDocKorr->setCurrentIndex(0);
    page->dtpDateSertKorr->setDate(QDate(2024, 7, 8));
    page->cbDatePrKor->click();
    page->cbCisChange->click();
    Stop();
    // Choosing a group fills the kind list anew; the program's start puts the document back.
    Begin(QString());
    EXPECT_EQ(page->edNameDokKorr->text(), QStringLiteral("RU-78"));
    EXPECT_EQ(page->cbVidDocKorr->currentIndex(), 0);
    EXPECT_EQ(page->dtpDateSertKorr->date(), QDate(2024, 7, 8));
}

TEST_F(CorrectionPageTest, NothingChosenRefusedAndTheBioGroupSendsItsVeterinaryDocument)
{
    // A number left here would be added as a permit by the send, and the page would then have
    // something to correct.
    page->edNameDokKorr->clear();
    page->cbCisChange->click();
    EXPECT_EQ(Last("message"), QStringLiteral("Не выбрано ни одного параметра для корректировки"));
    EXPECT_TRUE(Received().isEmpty());

    Stop();
    Begin(kBio);
    // This group has no permit panel, which agrees with the missing permitDocs below.
    EXPECT_FALSE(page->pDeclaration->isVisible());
    page->TntEdit1->setText(QStringLiteral(" 0a1b-vsd "));
    page->ckbTipEmicKor->click();
    page->cbTipEmisKor->setCurrentIndex(1);
    page->cbCisChange->click();
    const QList<nlohmann::json> sent = Received();
    ASSERT_EQ(sent.size(), 1) << dialogs->Texts().join(u'|').toStdString();
    const nlohmann::json &change = sent[0]["codes"][0];
    EXPECT_EQ(change["vsd"], "0a1b-vsd");
    EXPECT_EQ(change["emissionType"], 2);
    EXPECT_FALSE(change.contains("permitDocs"));
}

TEST_F(CorrectionPageTest, AnUntickedTnvedBoxSendsNoTnvedThoughTheCodeIsStillTyped)
{
    // Keeps a remembered permit number from joining the document.
    page->edNameDokKorr->clear();
    // Ticked, a code typed, then unticked again: the field hides and keeps its text.
    page->cbTnvedKor->click();
    ASSERT_TRUE(page->edTnVedKorr->isVisible());
    page->edTnVedKorr->setText(QStringLiteral("6109100000"));
    page->cbTnvedKor->click();
    ASSERT_FALSE(page->cbTnvedKor->isChecked());
    EXPECT_FALSE(page->edTnVedKorr->isVisible());
    // A real change is needed, or the page would refuse to send and there would be no document to
    // look into.
    page->cbDatePrKor->click();
    page->dtpDatePrKor->setDate(QDate(2026, 1, 2));
    page->cbCisChange->click();
    const QList<nlohmann::json> sent = Received();
    ASSERT_EQ(sent.size(), 1) << dialogs->Texts().join(u'|').toStdString();
    const nlohmann::json &change = sent[0]["codes"][0];
    EXPECT_FALSE(change.contains("tnved")) << change.dump();
    EXPECT_EQ(change["productionDate"], "2026-01-02");
}

} // namespace
