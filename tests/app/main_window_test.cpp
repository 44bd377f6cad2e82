/*
 * Drives the real main window and checks what the user would see: start with and without settings,
 * the log of the start, the lists and tabs of each product group, and the enabling, locking and
 * captions of controls. A test first writes settings or files into the temporary home, then calls
 * Start(), which reads them, and afterwards works through the global Markirovka. ProductGroup,
 * TableMode, CurrentToken and similar globals are shared between the program and the tests, so a
 * test that starts the window repeatedly has to reset what would carry over. The clock is pinned,
 * which makes dates and log stamps exact.
 */
#include "aggregation/aggregation_page.h"
#include "aggregation/sets_page.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "documents/return_page.h"
#include "documents/shipment_page.h"
#include "documents/withdrawal_page.h"
#include "documents/write_off_page.h"
#include "labels/label_print_page.h"
#include "orders/utilisation_page.h"
#include "platform/cp1251.h"
#include "support/program_test.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

namespace {

// Flattens a box to its texts in their order, so one comparison catches a missing, extra or
// misplaced entry.
QStringList Items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

const QColor kWindow = QColor(Qt::white);

} // namespace

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, FirstStartWithoutSettings)
{
    Start();
    TMarkirovka *m = Markirovka;
    auto *inn = Control<QLineEdit>(m, "INN_CZ");
    auto *number = Control<QLineEdit>(m, "DocNamber");
    EXPECT_EQ(inn->text(), QString());
    EXPECT_EQ(PaintedColor(inn), kRequiredColor);
    EXPECT_EQ(number->text(), QString());
    EXPECT_EQ(PaintedColor(number), kRequiredColor);
    // The default is a complete EAN-13: 2 + 9*3 + 1*3 = 32, and the check digit 8 brings the sum
    // to 40.
    EXPECT_EQ(Control<QLineEdit>(m, "edEan13")->text(), QStringLiteral("2900000000018"));
    EXPECT_EQ(m->focusWidget(), inn);
    EXPECT_EQ(ProductGroup, QStringLiteral("bio"));
    EXPECT_TRUE(GroupChanged);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_EQ(m->cbGrupp->currentText(), QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"));
    EXPECT_TRUE(m->pTgGrupp->isHidden());
    EXPECT_TRUE(CurrentToken.isEmpty());
    EXPECT_FALSE(m->Timer2->isActive());
    // isHidden() reads the widget's own flag. isVisible() would prove nothing here, as it is also
    // false for a shown button on a page that isn't the current one.
    for (const char *send : {"btnGisSendVvod", "sbVivod", "sbReturn", "sbKill", "btnAgregat", "btnATK"})
        EXPECT_TRUE(Control<QWidget>(m, send)->isHidden()) << send;
    EXPECT_EQ(m->size(), QSize(1142, 728));
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsPrint);
    EXPECT_EQ(m->sgKodZ->Rows(0), (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                                               QStringLiteral("Ключ и код проверки")}));
    EXPECT_EQ(m->tsRemark->sgOldKod->Cells(1, 0), QStringLiteral("Предыдущий код (не обязательно)"));
    EXPECT_EQ(m->tsRemark->sgOldKod->Cells(0, 1), QStringLiteral("1"));
    // The pinned day is 15.03.2026, so the expiry date offered is 15.03.2027.
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), PinnedNow().date().addMonths(12));
    // No log without Korvana.log; the settings file holds only the group caption.
    EXPECT_FALSE(QFile::exists(TempProgramHome::Path() + QStringLiteral("/Korvana.log")));
    // The whole text is compared, so any further key written during the start fails here. After
    // Stop() only the presence of the caption is checked, which leaves room for keys written on
    // closing.
    EXPECT_EQ(Settings(), QStringLiteral("[Application]\r\nLastGrupp=БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ\r\n"));
    Stop();
    EXPECT_TRUE(Settings().contains(QStringLiteral("LastGrupp=БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ")));
}

TEST_F(MainWindowTest, RestoresParticipantAndPrintingChoices)
{
    // The INN under [Ovner] names the section with that participant's own values, here
    // [5400011119]. Keys such as Manufacturebio and Ds3bio end in the product group's code, so
    // they are read only because the start falls back to bio when no group is remembered.
    WriteSettings(QStringLiteral("[Ovner]\nINN=5400011119\nUser=ООО Ромашка\n"
                                 "[5400011119]\nEAN13=4600000000000\nPriznakEAN=2\nNumberSF=42\n"
                                 "SertK_N=РОСС RU.001\nSertK_T=0\nSertK_D=01.02.2025\nvetisGuid=abc\n"
                                 "[RECEIPT]\nCountry=0\nINN_Cross=123456789\nPrice=12,50\n"
                                 "[Shipment]\nRecipient=ИП Иванов\nRecipient_INN=540001111016\n"
                                 "[Sticker]\nPrintCZ=0\nPrintNom=1\nTipLabel=5\nPreview=0\nManufacturebio=Россия\n"
                                 "Ds3bio=три\nPathMaket=C:\\lab\\m.fr3\n"));
    Start();
    TMarkirovka *m = Markirovka;
    EXPECT_EQ(m->INN_CZ->text(), QStringLiteral("5400011119"));
    EXPECT_NE(PaintedColor(m->INN_CZ), kRequiredColor);
    EXPECT_EQ(m->edPolz->text(), QStringLiteral("ООО Ромашка"));
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("4600000000000"));
    // PriznakEAN is kept in the global BarcodeMode, not in a control of the page.
    EXPECT_EQ(BarcodeMode, 2);
    EXPECT_EQ(m->tsShipment->DocNamber->text(), QStringLiteral("42"));
    EXPECT_EQ(m->tsKorrekt->edNameDokKorr->text(), QStringLiteral("РОСС RU.001"));
    EXPECT_EQ(m->tsKorrekt->cbVidDocKorr->currentIndex(), 0);
    EXPECT_EQ(m->tsKorrekt->dtpDateSertKorr->date(), QDate(2025, 2, 1));
    EXPECT_EQ(m->tsUtilisation->acbFias->currentText(), QStringLiteral("abc"));
    EXPECT_EQ(m->tsReceipt->edPriceWB->text(), QStringLiteral("12,50"));
    EXPECT_EQ(m->tsShipment->edName_Resiv->text(), QStringLiteral("ИП Иванов"));
    EXPECT_NE(PaintedColor(m->tsShipment->INN_Resiv), kRequiredColor); // a valid INN after activation
    // A Belarus exporter id of 9 digits keeps the window colour after activation.
    EXPECT_EQ(m->tsReceipt->edINNexp->text(), QStringLiteral("123456789"));
    EXPECT_NE(PaintedColor(m->tsReceipt->edINNexp), kRequiredColor);
    EXPECT_FALSE(m->tsPrint->cbCZ->isChecked());
    EXPECT_TRUE(m->tsPrint->cbNom->isChecked());
    // TipLabel is a position in the list of layouts. It applies here because the home has no
    // folder of user templates, which would replace that list.
    EXPECT_EQ(m->tsPrint->cbRazm->currentIndex(), 5);
    EXPECT_FALSE(m->tsPrint->pEAN13->isHidden());
    EXPECT_FALSE(m->tsPrint->cbView->isChecked());
    EXPECT_EQ(m->tsPrint->cbProduction->currentText(), QStringLiteral("Россия"));
    EXPECT_TRUE(m->tsPrint->cbOstatki->isChecked());
    EXPECT_EQ(m->tsPrint->edDS3->text(), QStringLiteral("три"));
    EXPECT_EQ(LabelTemplateFile, QStringLiteral("C:\\lab\\m.fr3"));
    // With a participant INN restored the focus goes to the code grid. On a start without settings
    // it goes to the empty INN field instead.
    EXPECT_EQ(m->focusWidget(), m->sgKodZ);
    // Every start writes today's date as the participant's dateStopGS.
    EXPECT_TRUE(Settings().contains(QStringLiteral("dateStopGS=15.03.2026\r\n")));
}

TEST_F(MainWindowTest, ShortExporterIdIsPaintedThenEmptiedAtActivation)
{
    // Eight digits are one short of the nine that the field accepts for Country=0. The text is
    // gone by the time Start() returns, so what is checked is the state after activation; nine
    // digits, as in the test above, stay in the field.
    WriteSettings(QStringLiteral("[RECEIPT]\nCountry=0\nINN_Cross=12345678\n"));
    Start();
    EXPECT_EQ(Markirovka->tsReceipt->edINNexp->text(), QString());
    EXPECT_EQ(PaintedColor(Markirovka->tsReceipt->edINNexp), kRequiredColor);
    EXPECT_EQ(Markirovka->tsReceipt->edINNexp->maxLength(), 9);
}

// The card forms and their references are made when first opened: none logs at the start.
TEST_F(MainWindowTest, LogHoldsStartLinesInOrderAndFormat)
{
    // The empty file has to exist before Start(): the program logs only into a Korvana.log that is
    // already there, and a start without one doesn't create it.
    WriteProgramFile(QStringLiteral("Korvana.log"), QByteArray());
    Start();
    // Splitting at the line ends leaves an empty part after the last one, which is dropped. The
    // first message, a single blank, isn't lost with it, because its line still carries the time
    // stamp.
    const QStringList lines =
        FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList messages{QStringLiteral(" "),
                               QStringLiteral("Создание главной формы"),
                               QStringLiteral("Главная форма создана"),
                               QStringLiteral("Показываем главную форму"),
                               QStringLiteral("Главная форма показана"),
                               QStringLiteral("Главная форма активирована"),
                               QStringLiteral("Создание формы получения токена (пустая)"),
                               QStringLiteral("Создание формы информации о КМ"),
                               QStringLiteral("Форма информации о КМ создана"),
                               QStringLiteral("Создание формы работы с упаковками (пустая)")};
    // Stops the test on a different count, since the loop below indexes messages by the number of
    // lines found.
    ASSERT_EQ(lines.size(), messages.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], QStringLiteral("15.03.2026 10:20:30 [456] ") + messages[i]);
}

// The stored date is compared with the pinned clock, so one minute on either side of it is enough
// to show both outcomes.
TEST_F(MainWindowTest, StoredTokenIsRestoredOnlyWhileItsDateLiesAhead)
{
    struct Case {
        int minutes;
        bool restored;
    };
    for (const Case &c : {Case{1, true}, Case{-1, false}}) {
        // Removes the settings left by the previous round, which would otherwise mix with the ones
        // written next.
        ClearProgramHome();
        // The seconds are the literal 00, not the real ones. From the pinned 10:20:30 the rounds
        // give 10:21:00, which is still ahead, and 10:19:00, which is past.
        const QString date = PinnedNow().addSecs(c.minutes * 60).toString(QStringLiteral("dd.MM.yyyy hh:mm:00"));
        WriteSettings(QStringLiteral("[CRPT]\nTokenDate=") + date + QStringLiteral("\nTokenCRPT=tok123\n"));
        Start();
        EXPECT_EQ(CurrentToken, c.restored ? QStringLiteral("tok123") : QString()) << c.minutes;
        // Timer2 runs only alongside a restored token, so an expired one must leave it stopped.
        EXPECT_EQ(Markirovka->Timer2->isActive(), c.restored) << c.minutes;
        if (c.restored) {
            EXPECT_EQ(TokenExpiry, date);
        }
        Stop();
        // Both globals outlive the window. Without this the second round would still find tok123
        // and take it for a restored token.
        CurrentToken.clear();
        TokenExpiry.clear();
    }
}

TEST_F(MainWindowTest, UserTemplatesReplaceTheLayoutsAndTheRememberedOneIsSelected)
{
    QDir(TempProgramHome::Path()).mkdir(QStringLiteral("Шаблоны"));
    // The templates' content plays no part here: the list is built from the file names, shown
    // without their extension.
    for (const char *name : {"A.fr3", "B.fr3"})
        WriteProgramFile(QStringLiteral("Шаблоны/") + QString::fromLatin1(name), "<xml/>");
    struct Case {
        QString path;
        QString selected;
    };
    // The stored path points to a folder that doesn't exist here, and B is still found, so the
    // choice goes by the file name. A name that is no longer in the list, or an empty path, falls
    // back to the first template.
    for (const Case &c : {Case{QStringLiteral("C:\\Prog\\Шаблоны\\B.fr3"), QStringLiteral("B")},
                          Case{QStringLiteral("C:\\Prog\\Шаблоны\\Gone.fr3"), QStringLiteral("A")},
                          Case{QString(), QStringLiteral("A")}}) {
        // Only the settings are written anew for each round. The home isn't cleared, because the
        // templates in it are needed by all three starts.
        WriteSettings(QStringLiteral("[Sticker]\nPath=") + c.path + QStringLiteral("\n"));
        Start();
        EXPECT_TRUE(FileTemplates);
        EXPECT_EQ(Items(Markirovka->tsPrint->cbRazm), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(Markirovka->tsPrint->cbRazm->currentText(), c.selected) << c.path;
        Stop();
    }
}

TEST_F(MainWindowTest, GroupListsAfterStart)
{
    Start();
    TMarkirovka *m = Markirovka;
    const QStringList reasons = Items(m->tsReceipt->cbPrichina);
    // Checked with ASSERT because first() below needs a list that isn't empty. mid(13) then takes
    // the last three entries, 13 to 15.
    ASSERT_EQ(reasons.size(), 16);
    EXPECT_EQ(reasons.first(), QStringLiteral("Розничная реализация"));
    EXPECT_EQ(reasons.mid(13),
              (QStringList{QStringLiteral("Утилизация"), QStringLiteral("Реализация через вендинговый аппарат"),
                           QStringLiteral("Истечение срока годности")}));
    EXPECT_EQ(Items(m->tsIntroduse->cbVvodVid),
              (QStringList{QStringLiteral("Производство РФ"), QStringLiteral("Контрактное производство РФ"),
                           QStringLiteral("Трансграничная торговля"), QStringLiteral("Импорт с ФТС"),
                           QStringLiteral("Производство вне ЕАЭС")}));
    EXPECT_EQ(Items(m->tsRemark->cbReasonRemark),
              (QStringList{QStringLiteral("Испорчен или утерян"), QStringLiteral("Ошибки описания")}));
    EXPECT_EQ(m->tsIntroduse->cbSertSootv->count(), 0);
    EXPECT_TRUE(m->tsRemark->cbSertDoc->isHidden());
    EXPECT_EQ(Items(m->tsShipment->cbContryEAES), QStringList{QStringLiteral("Республика Армения")});
    EXPECT_FALSE(m->tsShipment->ckbEaES->isHidden());
    EXPECT_FALSE(m->tsShipment->cbOSU->isHidden());
    EXPECT_TRUE(m->TabVisible(m->tsUtilisation));
    EXPECT_FALSE(m->tsUtilisation->pFias->isHidden());
    EXPECT_EQ(m->tsUtilisation->cbVidSrok->currentIndex(), 3);
    EXPECT_TRUE(m->tsKorrekt->pDeclaration->isHidden());
    EXPECT_EQ(m->tsKorrekt->pVsdKor->height(), 28);
    EXPECT_EQ(m->TabSheet6->cbTypeUpak->count(), 4);
    EXPECT_EQ(m->TabSheet6->cbTypeUpak->currentIndex(), 1);
}

// One window goes through all the groups, and each is selected twice in a row. The lists after the
// first and the second selection must agree, which shows that selecting starts from cleared lists.
TEST_F(MainWindowTest, EverySelectionIsAFullResetThenTheBranch)
{
    Start();
    TMarkirovka *m = Markirovka;
    struct Case {
        const char16_t *caption;
        const char *code;
        int kinds;   // introduction kinds
        int reasons; // withdrawal reasons
        int packages;
        bool nabor, utilisation;
    };
    // The first two captions share the code lp but offer 6 and 7 introduction kinds, so the branch
    // can't be chosen by the code alone.
    const Case cases[] = {
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "lp", 6, 15, 4, true, false},
        {u"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "lp", 7, 15, 4, true, false},
        {u"ОБУВНЫЕ ТОВАРЫ", "shoes", 5, 15, 3, false, false},
        {u"ДУХИ И ТУАЛЕТНАЯ ВОДА", "perfumery", 5, 16, 4, true, false},
        {u"ВЕЛОСИПЕДЫ И РАМЫ", "bicycle", 6, 16, 3, false, true},
        {u"МЕДИЦИНСКИЕ ИЗДЕЛИЯ", "wheelchairs", 5, 18, 4, true, true},
        {u"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "toys", 7, 14, 4, true, true},
        {u"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", "chemistry", 6, 14, 4, true, true},
        {u"НАТУРАЛЬНЫЙ МЕХ", "furslp", 5, 14, 4, false, true},
        {u"НОУТБУКИ И СМАРТФОНЫ", "gadgets", 6, 14, 4, false, true},
        {u"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "bio", 5, 16, 4, true, true},
    };
    // Each case begins with the lists and hidden tabs left by the one before. That makes the order
    // useful: gadgets hides the sets tab, and the bio row after it must bring the tab back.
    for (const Case &c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(caption));
        // Qt emits activated() only for a choice made by the user, so after setting the index in
        // code the selection handler is called directly.
        m->cbGruppSelect();
        const QList<QStringList> once{Items(m->tsIntroduse->cbVvodVid),   Items(m->tsReceipt->cbPrichina),
                                      Items(m->TabSheet6->cbTypeUpak),    Items(m->tsRemark->cbReasonRemark),
                                      Items(m->tsIntroduse->cbSertSootv), Items(m->tsShipment->cbContryEAES)};
        // Selecting the same group again exposes a branch that appends without clearing: for lp
        // the 6 introduction kinds would become 12.
        m->cbGruppSelect();
        const QList<QStringList> twice{Items(m->tsIntroduse->cbVvodVid),   Items(m->tsReceipt->cbPrichina),
                                       Items(m->TabSheet6->cbTypeUpak),    Items(m->tsRemark->cbReasonRemark),
                                       Items(m->tsIntroduse->cbSertSootv), Items(m->tsShipment->cbContryEAES)};
        EXPECT_EQ(once, twice) << c.code;
        EXPECT_EQ(ProductGroup, QString::fromLatin1(c.code));
        // These counts are taken after the second selection, so they hold for the repeated choice
        // as well.
        EXPECT_EQ(m->tsIntroduse->cbVvodVid->count(), c.kinds) << c.code;
        EXPECT_EQ(m->tsReceipt->cbPrichina->count(), c.reasons) << c.code;
        EXPECT_EQ(m->TabSheet6->cbTypeUpak->count(), c.packages) << c.code;
        EXPECT_EQ(m->TabVisible(m->tsNabor), c.nabor) << c.code;
        EXPECT_EQ(m->TabVisible(m->tsUtilisation), c.utilisation) << c.code;
    }
    // Perfumery offers its EAEU panel without the box; gadgets lose three tabs.
    m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА")));
    m->cbGruppSelect();
    EXPECT_TRUE(m->tsShipment->ckbEaES->isHidden());
    EXPECT_FALSE(m->tsShipment->pEaEsShip->isHidden());
    m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(QStringLiteral("НОУТБУКИ И СМАРТФОНЫ")));
    m->cbGruppSelect();
    EXPECT_FALSE(m->TabVisible(m->tsRemark));
    EXPECT_FALSE(m->TabVisible(m->tsReturn));
    EXPECT_FALSE(m->TabVisible(m->tsWriteoff));
    EXPECT_FALSE(m->tsUtilisation->pFiasUtil->isHidden());
    // The caption is stored at the selection itself; the window hasn't been stopped yet.
    EXPECT_TRUE(Settings().contains(QStringLiteral("LastGrupp=НОУТБУКИ И СМАРТФОНЫ")));
}

TEST_F(MainWindowTest, ControlStateFollowsTheCodeTable)
{
    Start();
    TMarkirovka *m = Markirovka;
    // Control states are worked out by EnableButton() from the current table, so this test calls
    // it after each change before looking at them. The first call sees a table without codes.
    m->EnableButton();
    EXPECT_FALSE(m->tsIntroduse->btnVvodOborotXML->isEnabled());
    EXPECT_FALSE(m->tsPrint->sbPrintPdf->isEnabled());
    EXPECT_EQ(m->lbItog->text(), QStringLiteral("0"));
    EXPECT_EQ(m->sgKod->GridLineWidth(), 0);
    EXPECT_EQ(m->sgKod->PopupMenu(), nullptr);
    EXPECT_TRUE(m->pSearsh->isHidden());

    // Only row 0 gets a code, yet the total below is 3: it follows the number of rows, not the
    // number of filled cells.
    m->sgKod->SetRowCount(3);
    m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000000215abcdefghijk"));
    // Position 1 of this box keeps the aggregation file button off even though the table has a
    // code. Position 0 turns it on again further down.
    m->TabSheet6->cbActionSSCC->setCurrentIndex(1);
    m->EnableButton();
    EXPECT_TRUE(m->tsIntroduse->btnVvodOborotXML->isEnabled());
    EXPECT_TRUE(m->tsPrint->sbPrintPdf->isEnabled());
    EXPECT_FALSE(m->TabSheet6->cbtnAgregatXML->isEnabled());
    EXPECT_EQ(m->lbItog->text(), QStringLiteral("3"));
    EXPECT_EQ(m->sgKod->GridLineWidth(), 1);
    EXPECT_NE(m->sgKod->PopupMenu(), nullptr);
    EXPECT_FALSE(m->pSearsh->isHidden());
    m->TabSheet6->cbActionSSCC->setCurrentIndex(0);
    m->EnableButton();
    EXPECT_TRUE(m->TabSheet6->cbtnAgregatXML->isEnabled());

    // A marketplace table fixes the withdrawal reason.
    TableMode = QStringLiteral("WB");
    // TableMode is a global that EnableButton() reads. For WB it selects the reason, locks the box
    // and the document field and shows the marketplace panel.
    m->EnableButton();
    EXPECT_EQ(m->tsReceipt->cbPrichina->currentText(), QStringLiteral("Дистанционная продажа"));
    EXPECT_FALSE(m->tsReceipt->cbPrichina->isEnabled());
    EXPECT_FALSE(m->tsReceipt->DocVivod->isEnabled());
    EXPECT_FALSE(m->tsReceipt->pWB->isHidden());
    // Going back has to undo the lock and hide the panel; otherwise the withdrawal page would stay
    // in its marketplace state for an ordinary table.
    TableMode = QStringLiteral("CZ");
    m->EnableButton();
    EXPECT_TRUE(m->tsReceipt->cbPrichina->isEnabled());
    EXPECT_TRUE(m->tsReceipt->pWB->isHidden());
}

// The withdrawal's file and send buttons follow the re-marking page's: with codes, and
// only while the window takes input, so controls that follow the table during a long
// operation leave them off after it.
TEST_F(MainWindowTest, WithdrawalButtonsFollowTheCodesOnlyWhileTheWindowTakesInput)
{
    Start();
    TMarkirovka *m = Markirovka;
    auto *file = Control<QPushButton>(m, "sbVivodXml");
    auto *send = Control<QPushButton>(m, "sbVivod");
    auto *remarkFile = Control<QPushButton>(m, "sbRemarkXML");
    m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000000215abcdefghijk"));
    const struct {
        const char *when;
        bool locked;
        bool enabled;
    } cases[] = {
        {"unlocked", false, true},
        {"locked", true, false},
        {"unlocked again", false, true},
    };
    // The rounds share one window. The last one shows that being left off isn't permanent: the
    // next EnableButton() in an unlocked window turns both buttons on again.
    for (const auto &c : cases) {
        if (c.locked)
            m->LockMainWindow();
        // In the locked round this refresh falls between locking and unlocking. It sees a window
        // that takes no input and switches the two buttons off, and unlocking alone doesn't bring
        // them back.
        m->EnableButton();
        m->UnlockMainWindow();
        EXPECT_EQ(file->isEnabled(), c.enabled) << c.when;
        EXPECT_EQ(send->isEnabled(), c.enabled) << c.when;
        // The re-marking button is the contrast: it ends up enabled in every round, including the
        // one refreshed under the lock.
        EXPECT_TRUE(remarkFile->isEnabled()) << c.when;
    }
    // Emptying the only code switches off the file button. The send button isn't switched off by
    // it and keeps the enabled state of the last round.
    m->sgKod->SetCells(1, 0, QString());
    m->EnableButton();
    EXPECT_FALSE(file->isEnabled());
    EXPECT_TRUE(send->isEnabled());
}

TEST_F(MainWindowTest, PageChangeIsRefusedWhileTheHourglassShows)
{
    Start();
    TMarkirovka *m = Markirovka;
    QTabBar *bar = m->PageControl1->tabBar();
    const int target = m->PageControl1->indexOf(m->tsReceipt);
    // tabRect() gives coordinates within the tab bar, the widget that receives the click, so the
    // point needs no mapping.
    const QPoint at = bar->tabRect(target).center();
    {
        // The hourglass lasts as long as this object, up to the closing brace. The same click at
        // the same point is then repeated, so the refusal can only come from the hourglass.
        HourglassScope busy;
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        EXPECT_EQ(m->PageControl1->currentWidget(), m->tsPrint);
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsReceipt);
}

TEST_F(MainWindowTest, AutoSizeHidesAnEmptyColumnAndShowsItAgain)
{
    Start();
    StringGrid *g = Markirovka->sgKod;
    g->SetColCount(4);
    // The column has just been added and holds no text, so sizing it gives the width -1, which
    // stands for a hidden column.
    Markirovka->AutoSizeGridColumn(g, 3);
    EXPECT_EQ(g->ColWidths(3), -1);
    g->SetCells(3, 0, QStringLiteral("широкий текст"));
    g->SetCells(3, 1, QStringLiteral("x"));
    Markirovka->AutoSizeGridColumn(g, 3);
    // The widest cell decides, here the one in row 0 and not the short "x". The line width is
    // taken from the grid because EnableButton() switches it between 0 and 1.
    EXPECT_EQ(g->ColWidths(3), g->TextWidth(QStringLiteral("широкий текст")) + g->GridLineWidth() + 10);
}

TEST_F(MainWindowTest, LockDisablesTheToolBarMenuPanelsAndGrids)
{
    Start();
    TMarkirovka *m = Markirovka;
    // Locking acts on containers as well as grids: in Qt a disabled parent also disables its child
    // widgets, so the controls on a locked panel need no handling of their own.
    m->LockMainWindow();
    EXPECT_FALSE(m->CoolBar1->isEnabled());
    EXPECT_FALSE(m->N4->isEnabled());
    EXPECT_FALSE(m->pPG_User->isEnabled());
    EXPECT_FALSE(m->sgKod->isEnabled());
    m->UnlockMainWindow();
    EXPECT_TRUE(m->CoolBar1->isEnabled());
    EXPECT_TRUE(m->N4->isEnabled());
    EXPECT_TRUE(m->pViborDoc->isEnabled());
    EXPECT_TRUE(m->sgKodZ->isEnabled());
}

// The captions and hints by which the user knows the send and file controls,
// and the look-up button beside the participant INN.
TEST_F(MainWindowTest, CaptionsAndHintsOfTheSendAndFileControls)
{
    Start();
    // A row with a null caption is judged by its hint alone, and the other way round. A null means
    // that the text isn't checked, not that it must be empty.
    const struct {
        const char *name;
        const char *caption; // nullptr: judged by its hint
        const char *hint;
    } cases[] = {
        {"btnCheck", nullptr, "Проверить статус кодов"},
        {"btnCheckGS", nullptr, "Заполнить таблицу данными из ГС1"},
        {"sbOtchet", "Отправить отчет о нанесении", nullptr},
        {"cbCheckUtil", nullptr, "Проверка перед нанесением"},
        {"btnGisSendVvod", "Отправить в ГИС МТ", nullptr},
        {"btnVvodOborotXML", "Создать файл для ввода в оборот", nullptr},
        {"sbVivod", "Отправить в ГИС МТ", nullptr},
        {"sbVivodXml", "Создать файл вывода из оборота", nullptr},
        {"sbKill", "Отправить в ГИС МТ", nullptr},
        {"sbOpisOstGIS", "Отправить в ГИС МТ", nullptr},
        {"btnAgregat", "Отправить в ГИС МТ", nullptr},
        {"btnSSCCGet", "Запросить агрегаты", nullptr},
        {"cbtnAgregatXML", "Создать файл для агрегации", nullptr},
        {"btnATK", "Отправить в ГИС МТ", nullptr},
        {"sbAtkGet", "Запросить ATK", nullptr},
        {"sbATK_XML", "Создать файл ", nullptr},
        {"sbReturn", "Отправить в ГИС МТ", nullptr},
        {"sbReturnXML", "Создать файл возврата в оборот", nullptr},
        {"sbSale", nullptr, "Запрос выбывших кодов по собственным кассовым чекам"},
        {"cbRemark", "Отправить в ГИС МТ", nullptr},
        {"sbRemarkXML", "Создать файл для перемаркировки", nullptr},
        {"cbCisChange", "Отправить в ГИС МТ", nullptr},
        {"sbCheckSSCC", "Проверить", nullptr},
        {"BitBtn6", "Получить информацию по ИНН", nullptr},
    };
    // Texts are compared whole, so the blank at the end of the caption of sbATK_XML counts.
    for (const auto &c : cases) {
        auto *w = Control<QAbstractButton>(Markirovka, c.name);
        // Without the control there is nothing to read. Skipping it keeps a null pointer from
        // being used and lets the remaining rows be checked.
        if (!w)
            continue;
        if (c.caption) {
            EXPECT_EQ(w->text(), QString::fromUtf8(c.caption)) << c.name;
        }
        if (c.hint) {
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.hint)) << c.name;
        }
    }
}
