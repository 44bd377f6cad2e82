/*
 * Drives the introduction page in its window as a user would, choosing kinds, typing and clicking,
 * and then checks which controls are offered, what is stored and which messages appear. Open()
 * gives the page, and a choice of kind or of product group makes it lay itself out or read its
 * settings again. Settings are therefore written before Open() or SelectGroup(), and dialog
 * answers are queued before the call that asks. The token, the main window Markirovka and its code
 * table are shared with the page, so the tests change them directly.
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "documents/core/documents_texts.h"
#include "documents/introduction_page.h"
#include "documents/introduction_window.h"
#include "support/program_test.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

using namespace documents;

namespace {

// Adds to the window fixture the state in which documents can be sent.
class IntroductionPageTest : public IntroductionWindowTest
{
protected:
    // A token and a code in the table, so the send button is offered.
    static void WithTokenAndCodes()
    {
        // The tests that call this choose a kind afterwards, which makes the page take the token
        // and the code into account.
        CurrentToken = QStringLiteral("token");
        Markirovka->sgKod->SetCells(1, 0, QStringLiteral("0104600000000000215abcdefghijk"));
    }
};

TEST_F(IntroductionPageTest, LayoutPerKind)
{
    IntroductionPage *page = Open();
    WithTokenAndCodes();
    // One row of the layout table. The flags are expected visibilities, except sendWide, which
    // picks the geometry of the send button; a null dateCaption means that the caption isn't
    // compared.
    struct Case {
        const char16_t *kind;
        const char16_t *dateCaption;
        bool dateRow, datePicker, tnved, huyes, nameTovar, crossborder, fts, imp, dop, addRd, split, sendWide;
        int kindWidth;
    };
    // clang-format off
    const Case cases[] = {
        //                                                    date  pick   tnved  huyes  name   cross  fts    imp    dop    addRd  split  wide
        {u"Производство РФ",             u"Дата производства: ", true, true,  true,  false, false, false, false, false, true,  false, false, false, 313},
        {u"Контрактное производство РФ", u"Дата производства:",  true, true,  true,  true,  false, false, false, false, true,  false, false, false, 313},
        {u"Получение от физических лиц", u"Дата получения: ",    true, true,  false, false, true,  false, false, false, true,  false, false, false, 313},
        {u"Трансграничная торговля",     u"Дата импорта",        true, true,  true,  false, false, true,  false, false, true,  false, false, true,  313},
        {u"Импорт с ФТС",                nullptr,                false, true, true,  false, false, false, true,  false, false, false, false, false, 313},
        {u"Маркировка остатков",         nullptr,                false, true, true,  false, false, false, false, false, false, true,  true,  true,  209},
        {u"Производство вне ЕАЭС",       nullptr,                true, false, true,  false, false, false, true,  true,  true,  false, false, true,  313},
    };
    // clang-format on
    ASSERT_EQ(page->cbVvodVid->count(), 7);
    // The kinds run one after another on the same page, so a control left over from the previous
    // kind would also be noticed.
    for (const Case &c : cases) {
        const std::string kind = QString::fromUtf16(c.kind).toStdString();
        Choose(page->cbVvodVid, QString::fromUtf16(c.kind));
        // isHidden() reads a widget's own flag and not that of its parent. That is why the picker
        // can count as shown while its row is hidden, as for "Импорт с ФТС", and the reverse holds
        // for "Производство вне ЕАЭС".
        EXPECT_EQ(!page->pDateVvod->isHidden(), c.dateRow) << kind;
        EXPECT_EQ(!page->DateVvod->isHidden(), c.datePicker) << kind;
        EXPECT_EQ(!page->lbDateVvod->isHidden(), c.datePicker) << kind;
        // With no date row or picker on offer the label may keep the text of an earlier kind, so
        // it isn't checked.
        if (c.dateCaption) {
            EXPECT_EQ(page->lbDateVvod->text(), QString::fromUtf16(c.dateCaption)) << kind;
        }
        EXPECT_EQ(!page->edTnVED->isHidden(), c.tnved) << kind;
        EXPECT_EQ(!page->cbTnvedGS->isHidden(), c.tnved) << kind;
        EXPECT_EQ(!page->pHuyes->isHidden(), c.huyes) << kind;
        EXPECT_EQ(!page->pNameTovarVvod->isHidden(), c.nameTovar) << kind;
        for (QWidget *w : {page->pTrans, page->pExport, page->pPD})
            EXPECT_EQ(!w->isHidden(), c.crossborder) << kind << " " << w->objectName().toStdString();
        EXPECT_EQ(!page->pFtsVvod->isHidden(), c.fts) << kind;
        EXPECT_EQ(!page->pImp->isHidden(), c.imp) << kind;
        EXPECT_EQ(!page->pDopVvod->isHidden(), c.dop) << kind;
        // Not hidden itself even for the leftovers, where pDopVvod is: the permit panel has a flag
        // of its own.
        EXPECT_FALSE(page->pSertVvod->isHidden()) << kind;
        EXPECT_EQ(!page->cbAddRD->isHidden(), c.addRd) << kind;
        EXPECT_EQ(!page->pSplitFile->isHidden(), c.split) << kind;
        // The list of kinds is narrowed from 313 to 209 for the leftovers, the one kind that
        // offers pSplitFile.
        EXPECT_EQ(page->cbVvodVid->maximumWidth(), c.kindWidth) << kind;
        EXPECT_FALSE(page->btnGisSendVvod->isHidden()) << kind;
        // A wide send button lies over the file button: only sending is offered.
        EXPECT_EQ(page->btnGisSendVvod->geometry(), c.sendWide ? QRect(2, 0, 436, page->btnGisSendVvod->height())
                                                               : QRect(254, 0, 182, page->btnGisSendVvod->height()))
            << kind;
    }

    // The leftovers' box brings the permit document and the declaration back.
    Choose(page->cbVvodVid, QStringLiteral("Маркировка остатков"));
    // click() toggles the box and runs its handler, so the second click further down tests the way
    // back.
    page->cbAddRD->click();
    EXPECT_FALSE(page->pDopVvod->isHidden());
    EXPECT_FALSE(page->pCustomProd->isHidden());
    EXPECT_TRUE(page->pTrans->isHidden());
    page->cbAddRD->click();
    EXPECT_TRUE(page->pDopVvod->isHidden());

    // Without a token the file button takes the whole row.
    CurrentToken.clear();
    // The token is dropped in both places, the shared variable and the main window, before the
    // kind is chosen again to refresh the buttons.
    Markirovka->ResetToken();
    Choose(page->cbVvodVid, QStringLiteral("Производство РФ"));
    EXPECT_TRUE(page->btnGisSendVvod->isHidden());
    EXPECT_EQ(page->btnVvodOborotXML->width(), 431);
}

TEST_F(IntroductionPageTest, BioHasNoPermitDocument)
{
    IntroductionPage *page = Open(kAllKinds);
    page->edSertSootv->setText(QStringLiteral("ЕАЭС N RU Д-RU.АБ12.В.00001/24"));
    SelectGroup(kBio);
    for (int i = 0; i < page->cbVvodVid->count(); ++i) {
        // Typed and checked anew in each pass, so an empty field proves that this choice of kind
        // cleared it, not an earlier one.
        page->edSertSootv->setText(QStringLiteral("typed"));
        page->sbSertGS->setChecked(true);
        Choose(page->cbVvodVid, page->cbVvodVid->itemText(i));
        EXPECT_TRUE(page->pSertVvod->isHidden()) << i;
        EXPECT_TRUE(page->edSertSootv->text().isEmpty()) << i;
        EXPECT_FALSE(page->sbSertGS->isChecked()) << i;
    }
    // Another group offers it again.
    SelectGroup(kAllKinds);
    // Coming back to the other group is enough; no kind has to be chosen for the panel to return.
    EXPECT_FALSE(page->pSertVvod->isHidden());
}

TEST_F(IntroductionPageTest, FieldsFollowTheirBoxes)
{
    IntroductionPage *page = Open();
    WithTokenAndCodes();
    Choose(page->cbVvodVid, QStringLiteral("Контрактное производство РФ"));
    // The list says who the participant is and the label asks for the other side: the owner is
    // asked for the producer's INN, and the producer for the owner's.
    Choose(page->cbHu, QStringLiteral("Собственник"));
    EXPECT_EQ(page->lbHu->text(), QStringLiteral("ИНН производителя"));
    Choose(page->cbHu, QStringLiteral("Производитель"));
    EXPECT_EQ(page->lbHu->text(), QStringLiteral("ИНН собственника"));

    // Taking the TN VED from the cards makes the field and its button pointless, so both go and
    // the box explains itself in words. The second click undoes this.
    page->cbTnvedGS->click();
    EXPECT_TRUE(page->edTnVED->isHidden());
    EXPECT_TRUE(page->btnTNVED->isHidden());
    EXPECT_EQ(page->cbTnvedGS->text(), QStringLiteral("Заполнение из карточек"));
    page->cbTnvedGS->click();
    EXPECT_FALSE(page->edTnVED->isHidden());
    EXPECT_EQ(page->cbTnvedGS->text(), QString());

    // This kind of document is entered without a date, and the number field takes over the room:
    // 297 wide instead of 185.
    Choose(page->cbSertSootv, QStringLiteral("Свидетельство о гос. регистрации"));
    EXPECT_TRUE(page->DateSertSootv->isHidden());
    EXPECT_EQ(page->edSertSootv->maximumWidth(), 297);
    page->sbSertGS->click();
    EXPECT_TRUE(page->edSertSootv->isHidden());
    EXPECT_TRUE(page->cbSertSootv->isHidden());
    // Bringing the fields back must not bring the date back, because the kind chosen is still the
    // one without a date.
    page->sbSertGS->click();
    EXPECT_FALSE(page->edSertSootv->isHidden());
    EXPECT_TRUE(page->DateSertSootv->isHidden());
    Choose(page->cbSertSootv, QStringLiteral("Декларация о соответствии"));
    EXPECT_FALSE(page->DateSertSootv->isHidden());
    EXPECT_EQ(page->edSertSootv->maximumWidth(), 185);

    Choose(page->cbVvodVid, QStringLiteral("Маркировка остатков"));
    // The default of 5000 is there from the start but can't be edited until the box is checked.
    EXPECT_FALSE(page->edSplitFile->isEnabled());
    EXPECT_EQ(page->edSplitFile->text(), QStringLiteral("5000"));
    page->cbSplitFile->click();
    EXPECT_TRUE(page->edSplitFile->isEnabled());
}

TEST_F(IntroductionPageTest, KeyFilters)
{
    IntroductionPage *page = Open();
    // Typed text and what is left of it. The declaration fields keep digits and slashes, the
    // others digits alone: "77/07x08" gives 770708.
    const struct {
        QLineEdit *edit;
        const char *typed;
        const char *kept;
    } cases[] = {
        {page->edFTS, "10a702/ 0-7", "10702/07"}, {page->edCustom, "1/2x", "1/2"},
        {page->edHu, "77/07x08", "770708"},       {page->edTnVED, "6109/10 00.00", "6109100000"},
        {page->edSplitFile, "1/0a0", "100"},
    };
    // setChecked() doesn't emit clicked, so the handler is called by hand. Without it edSplitFile
    // would stay disabled and take no keys.
    page->cbSplitFile->setChecked(true);
    page->cbSplitFileClick();
    for (const auto &c : cases) {
        // Removes a default such as 5000, which would otherwise stand before the typed characters.
        c.edit->clear();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.kept)) << c.edit->objectName().toStdString();
    }
    // The filter must let control keys through: Backspace shortens 770708 to 77070.
    QTest::keyClick(page->edHu, Qt::Key_Backspace);
    EXPECT_EQ(page->edHu->text(), QStringLiteral("77070"));
}

TEST_F(IntroductionPageTest, DeclarationDateFromTheNumber)
{
    IntroductionPage *page = Open();
    Choose(page->cbVvodVid, QStringLiteral("Импорт с ФТС"));
    // Kept to compare with later, since the starting date isn't fixed here.
    const QDate before = page->dtFTS->date();
    QTest::keyClicks(page->edFTS, QStringLiteral("10702070/250324/3012345"));
    // The date is taken when the field loses the focus: the part 250324 is read as day, month and
    // two-digit year, giving 25 March 2024.
    Leave(page->edFTS);
    EXPECT_EQ(page->dtFTS->date(), QDate(2024, 3, 25));

    // Characters that give no date leave it as it was.
    page->dtFTS->setDate(before);
    page->edFTS->clear();
    // 310224 would be 31 February, so six digits in the right place are not enough.
    QTest::keyClicks(page->edFTS, QStringLiteral("10702070/310224/3012345"));
    Leave(page->edFTS);
    EXPECT_EQ(page->dtFTS->date(), before);

    Choose(page->cbVvodVid, QStringLiteral("Маркировка остатков"));
    page->cbAddRD->click();
    // Here a digit stands where the first slash should be. The date is still found, because the
    // six characters after the first nine are read by their place: 150324 gives 15 March 2024.
    QTest::keyClicks(page->edCustom, QStringLiteral("107020701150324/3012345"));
    Leave(page->edCustom);
    EXPECT_EQ(page->dtCustom->date(), QDate(2024, 3, 15));
}

TEST_F(IntroductionPageTest, EnteringRoundTrip)
{
    // VidS names a kind that isn't offered, while VidVvod=3 alone would select "Трансграничная
    // торговля". The two disagree so that the test shows which one decides.
    WriteSettings(QStringLiteral("[Entering]\nVidS=Описание остатков\nVidVvod=3\nTNVED=6109100000\n"
                                 "INN_Contract=500100732259\nName_Contract=ИНН производителя\nTip_Contract=1\n"
                                 "Sert_T=0\nSert_N=RU-1\nSert_D=05.04.2023\n"));
    IntroductionPage *page = Open();
    // A kind the list lacks restores the first one; VidVvod counts only without VidS.
    EXPECT_EQ(page->cbVvodVid->currentText(), QStringLiteral("Производство РФ"));
    EXPECT_EQ(page->edTnVED->text(), QStringLiteral("6109100000"));
    EXPECT_EQ(page->edHu->text(), QStringLiteral("500100732259"));
    EXPECT_EQ(page->cbHu->currentIndex(), 1);
    EXPECT_EQ(page->lbHu->text(), QStringLiteral("ИНН производителя"));
    EXPECT_EQ(page->cbSertSootv->currentIndex(), 0);
    EXPECT_EQ(page->edSertSootv->text(), QStringLiteral("RU-1"));
    EXPECT_EQ(page->DateSertSootv->date(), QDate(2023, 4, 5));

    Choose(page->cbVvodVid, QStringLiteral("Трансграничная торговля"));
    page->cbTrans->setCurrentIndex(2);
    page->eExportInn->setText(QStringLiteral("123456789012"));
    page->eNameInn->setText(QStringLiteral("ТОО \"Экспорт\""));
    page->cbHu->setCurrentIndex(0);
    page->edSertSootv->setText(QStringLiteral("RU-2"));
    page->DateSertSootv->setDate(QDate(2024, 1, 31));
    page->SaveIntroductionSettings();
    // Read as text, so the names of the keys and the date form 31.01.2024 are checked, not just
    // that the page can read back its own output.
    const QString saved = Settings();
    for (const char *line : {"VidS=Трансграничная торговля", "VidVvod=3", "Tip_Contract=0", "Sert_N=RU-2",
                             "Sert_D=31.01.2024", "Country_Cross=2", "INN_Cross=123456789012"})
        EXPECT_TRUE(saved.contains(QString::fromUtf8(line))) << line;

    // Everything saved is now changed on the page, so the values seen after the group is selected
    // again must come from the settings.
    page->cbVvodVid->setCurrentIndex(0);
    page->cbHu->setCurrentIndex(1);
    for (QLineEdit *e : {page->edTnVED, page->edHu, page->edSertSootv, page->eExportInn, page->eNameInn})
        e->clear();
    page->cbTrans->setCurrentIndex(0);
    SelectGroup(kAllKinds);
    EXPECT_EQ(page->cbVvodVid->currentText(), QStringLiteral("Трансграничная торговля"));
    EXPECT_EQ(page->cbHu->currentIndex(), 0);
    EXPECT_EQ(page->edSertSootv->text(), QStringLiteral("RU-2"));
    EXPECT_EQ(page->DateSertSootv->date(), QDate(2024, 1, 31));
    EXPECT_EQ(page->cbTrans->currentIndex(), 2);
    EXPECT_EQ(page->eExportInn->text(), QStringLiteral("123456789012"));
    EXPECT_EQ(page->eNameInn->text(), QStringLiteral("ТОО \"Экспорт\""));
    // Restoring the kind also has to lay the page out for it, not merely set the list.
    EXPECT_FALSE(page->pTrans->isHidden());
}

TEST_F(IntroductionPageTest, EnteringByIndexAndAnUnreadablePermitDate)
{
    // Without VidS the index counts, and it starts at 0: 4 is the fifth kind. The permit date is
    // 31 February, which can't be read, so the page falls back to the current day, pinned for the
    // tests.
    WriteSettings(QStringLiteral("[Entering]\nVidVvod=4\nSert_D=31.02.2023\n"));
    IntroductionPage *page = Open();
    EXPECT_EQ(page->cbVvodVid->currentText(), QStringLiteral("Импорт с ФТС"));
    EXPECT_FALSE(page->pFtsVvod->isHidden());
    EXPECT_EQ(page->DateSertSootv->date(), PinnedNow().date());
    // Permit keys are written only with a number.
    page->SaveIntroductionSettings();
    EXPECT_FALSE(Settings().contains(QStringLiteral("Sert_N")));

    // 40 is far beyond the seven kinds and must end at the first one instead of leaving the list
    // without a choice.
    WriteSettings(QStringLiteral("[Entering]\nVidVvod=40\n"));
    SelectGroup(kAllKinds);
    EXPECT_EQ(page->cbVvodVid->currentText(), QStringLiteral("Производство РФ"));
}

TEST_F(IntroductionPageTest, CheckAsksKeepsAndEmpties)
{
    IntroductionPage *page = Open();
    TMarkirovka *m = Markirovka;
    // The last digit is a check digit: the weighted sum of the first nine is 267, which leaves 3
    // when divided by 11. The number ends in 3 and passes.
    m->INN_CZ->setText(QStringLiteral("7707083893"));
    Choose(page->cbVvodVid, QStringLiteral("Производство РФ"));
    page->edTnVED->setText(QStringLiteral("6109100000"));
    page->edSertSootv->setText(QStringLiteral(" RU-1 "));

    // A code the reference lacks stays on "OK".
    dialogs->QueueAnswer(mrOk);
    EXPECT_TRUE(page->CheckIntroductionPage());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{TnvedNotFoundQuestion(QStringLiteral("6109100000"))});
    EXPECT_EQ(page->edTnVED->text(), QStringLiteral("6109100000"));
    // The check also tidies the field: the blanks typed around the number are gone from the page
    // itself.
    EXPECT_EQ(page->edSertSootv->text(), QStringLiteral("RU-1"));
    // The same question is asked again on the second check, as the earlier "OK" isn't remembered.
    // Cancel makes the check fail.
    dialogs->QueueAnswer(mrCancel);
    EXPECT_FALSE(page->CheckIntroductionPage());

    // Nine digits stop before the reference.
    dialogs->Clear();
    // The log was cleared just before, so the single text expected below also proves that the
    // reference wasn't asked about.
    page->edTnVED->setText(QStringLiteral("610910000"));
    EXPECT_FALSE(page->CheckIntroductionPage());
    EXPECT_EQ(dialogs->Texts(), QStringList{kTnvedLength});

    // A declaration number of the wrong form is emptied.
    dialogs->Clear();
    Choose(page->cbVvodVid, QStringLiteral("Импорт с ФТС"));
    // The right length, 23 characters, but with a 7 where each slash belongs: 10702070, 7, 250324,
    // 7, 3012345. Length and digits alone don't pass.
    page->edFTS->setText(QStringLiteral("10702070725032473012345"));
    EXPECT_FALSE(page->CheckIntroductionPage());
    EXPECT_EQ(dialogs->Texts(), QStringList{kDeclarationForm});
    EXPECT_TRUE(page->edFTS->text().isEmpty());

    // A wrong participant INN is painted.
    dialogs->Clear();
    // One more than the valid number, so the check digit fails. The message about it is the only
    // one, although edFTS is now empty and edTnVED still has nine digits.
    m->INN_CZ->setText(QStringLiteral("7707083894"));
    EXPECT_FALSE(page->CheckIntroductionPage());
    EXPECT_EQ(dialogs->Texts(), QStringList{kParticipantInnWrong});
    EXPECT_EQ(PaintedColor(m->INN_CZ), kRequiredColor);
}

} // namespace
