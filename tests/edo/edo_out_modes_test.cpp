// The outgoing-УПД window's modes as a user meets them: each opener clicked on its page or
// menu, the mode and status it gives, the controls enabled and shown; the arrangement run
// again when the user comes back to the window but not when a dialog over it closes; the
// buyer's operator, the withdrawal reason, the parties' small handlers and the map.
#include "edo/edo_out_modes_fixture.h"

namespace {

// The text is compared character by character with what the recorded dialogs hold, so the CR LF
// pairs, the blank line and the four blanks before the last sentence are part of the expectation.
const QString kModesReasonQuestion =
    QStringLiteral("ВНИМАНИЕ!\r\nВсе коды из УПД будут выведены из оборота после подписания\r\n\r\n"
                   "    Вы уверены, что осознанно выбрали причину выбытия?");

// A Wildberries buyout notice as the marketplace's workbook holds it.
std::vector<QStringList> ModesNoticeRows()
{
    // The totals row agrees with the three goods rows: 4 + 2 + 1 = 7 pieces, and 1 200,00 + 1
    // 220,00 + 100,00 = 2 520,00. Keep it in step when a goods row changes. Amounts are texts with
    // a blank between thousands and a decimal comma, and the rows differ in length on purpose: the
    // title stands in the second cell, and empty rows separate the table from the signature.
    return {
        {QString(), QStringLiteral("УВЕДОМЛЕНИЕ О ВЫКУПЕ № 123 от 2024-03-15")},
        {QStringLiteral("Продавец: ООО \"Ромашка\"")},
        {},
        {QStringLiteral("№"), QStringLiteral("Артикул WB"), QStringLiteral("Наименование"), QStringLiteral("Кол-во"),
         QStringLiteral("Сумма выкупа, руб."), QStringLiteral("Ставка НДС")},
        {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("Платье"), QStringLiteral("4"),
         QStringLiteral("1 200,00"), QStringLiteral("20%")},
        {QStringLiteral("2"), QStringLiteral("67890"), QStringLiteral("Юбка"), QStringLiteral("2"),
         QStringLiteral("1 220,00"), QStringLiteral("22%")},
        {QStringLiteral("3"), QStringLiteral("555"), QStringLiteral("Шарф"), QStringLiteral("1"),
         QStringLiteral("100,00"), QStringLiteral("10%")},
        {QStringLiteral("Итого:"), QString(), QString(), QStringLiteral("7"), QStringLiteral("2 520,00")},
        {},
        {},
        {},
        {},
        {QStringLiteral("Подпись")},
    };
}

// A click on a radio button's own mark, which a wide button has at its left.
void ClickRadio(QRadioButton *button)
{
    // A failed ASSERT returns from this helper only. The click is skipped for a missing button,
    // but the calling test goes on and fails at its own comparison too.
    ASSERT_NE(button, nullptr);
    // Without a point, QTest clicks the middle of the widget. On a button wider than its text that
    // spot can lie outside the area a radio button reacts to, and the choice would not change.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Stands in for the browser: QDesktopServices hands each URL to a slot of a QObject that it finds
// by name. That is why the class needs Q_OBJECT, and why the .moc file is included at the end of
// this source.
class ModesUrlSink : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of the clicks, because the map test compares the whole sequence.
    QList<QUrl> opened;
public slots:
    // The name is given to setUrlHandler as the string "open", so a renamed slot would still
    // compile and the URLs would no longer arrive here.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Each opener as the user clicks it: the mode and status it sets, and what the window offers.
TEST_F(EdoOutModesTest, EachOpenerGivesItsModeStatusAndControls)
{
    // One opening and what is expected after it. The string lists hold object names of the
    // window's controls; a control that no list names is not checked for that case.
    struct Case {
        const char *what;
        std::function<void()> open;
        QString mode, status;
        bool modal;
        QStringList enabled, disabled, shown, hidden;
        // -2 means that neither this field nor buyerEdo is compared. Other values are the index of
        // the chosen operator button, where 0 goes with the Контур id.
        int operatorChoice;
        QString buyerEdo;
    };
    // The cases run one after another on the same window, so each opener has to undo what the one
    // before it left. The lambdas run only inside LookAfter, which is also when their input files
    // get written.
    const std::vector<Case> cases = {
        {"shipment to an ordinary buyer",
         [&] { ShipToBuyer(kModesBuyer); },
         QString(),
         QStringLiteral("Черновик"),
         true,
         {"sbSignOUT", "edNamberSF", "cbVidDoc", "edEdoB", "edNamedok", "cbReasonVib", "sbIdEdoB", "sgEDO"},
         {"cbFormatSF"},
         {"cbReasonVib", "lbReasonVib", "bbInfoSeller", "lbGeo"},
         {"rgW"},
         -2,
         QString()},
        {"shipment to OZON",
         [&] { ShipToBuyer(kModesOzon); },
         QString(),
         QStringLiteral("Черновик"),
         true,
         {"sbSignOUT", "edNamberSF"},
         {"cbVidDoc", "cbOborot", "edEdoB", "sbIdEdoB"},
         {"rgW", "bbInfoSeller"},
         {"cbReasonVib", "lbReasonVib"},
         0,
         kModesOzonKontur},
        {"Wildberries buyout notice",
         [&] {
             // The ASSERT below leaves only this lambda: if the workbook can't be written, the
             // menu is never called and the loop reports the case by its missing look.
             const QString path = files.filePath(QStringLiteral("notice.xlsx"));
             ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Уведомление"), ModesNoticeRows()}}));
             MenuWithFile("WildBerriz1", path);
         },
         QStringLiteral("vikupWB"),
         QStringLiteral("Черновик"),
         true,
         {"sbSignOUT", "edNamberSF", "sgEDO"},
         {"cbVidDoc", "cbOborot", "edEdoB", "sbIdEdoB"},
         {"rgW"},
         {"pPdf", "pSkan", "cbReasonVib"},
         0,
         QStringLiteral("2BM-9714053621-771401001-202407220901086561013")},
        {"Wildberries УПД file",
         [&] { MenuWithFile("WildBerriz1", WriteFile("wb.xml", ToCp1251(ModesUpd(kModesWb, {ModesCode(1)})))); },
         QStringLiteral("xmlWB"),
         QStringLiteral("Черновик"),
         true,
         {"sbSignOUT", "sgEDO"},
         {"edNamberSF", "dpDateSF", "cbVidDoc", "cbOborot", "edClientINN", "edNamedok", "sbIdEdoB", "cbVidEDO",
          "edEdoB"},
         {"rgW", "pSkan"},
         {"pPdf", "sbPrice", "cbReasonVib", "lbReasonVib", "bbInfoSeller", "lbGeo"},
         0,
         kModesWbKontur},
        {"OZON УПД file",
         [&] {
             // Same menu item and buyer as the next case; only the codes differ. Two codes give
             // xmlOZ with pSkan shown, an empty list gives xmlOZ_null with pSkan hidden.
             MenuWithFile("OZON1", WriteFile("oz.xml", ToCp1251(ModesUpd(kModesOzon, {ModesCode(1), ModesCode(2)}))));
         },
         QStringLiteral("xmlOZ"),
         QStringLiteral("Черновик"),
         true,
         {"sbSignOUT"},
         {"edNamberSF", "cbVidDoc", "edEdoB"},
         {"rgW", "pSkan"},
         {"pPdf", "sbPrice", "cbReasonVib"},
         0,
         kModesOzonKontur},
        {"OZON УПД file without codes",
         [&] { MenuWithFile("OZON1", WriteFile("oz0.xml", ToCp1251(ModesUpd(kModesOzon, {})))); },
         QStringLiteral("xmlOZ_null"),
         QStringLiteral("Черновик"),
         true,
         {"sbSignOUT"},
         {"edNamberSF"},
         {"rgW"},
         {"pSkan", "pPdf"},
         0,
         kModesOzonKontur},
        {"УПД file for a VAT-rate change",
         [&] { MenuWithFile("xml1", WriteFile("dm.xml", ToCp1251(ModesUpd(kModesBuyer, {ModesCode(1)})))); },
         QStringLiteral("xmlDM"),
         QStringLiteral("Черновик"),
         true,
         {"sbSaveDoc", "sbSignOUT"},
         {"sgEDO", "edNamberSF", "cbVidDoc"},
         {"sbPrice", "pSkan"},
         {"rgW", "pPdf", "cbReasonVib"},
         -2,
         QString()},
        {"double click on a sent document of the outgoing list",
         [&] {
             // For a document from the list, the expected mode is the document's own id, here
             // a1b2-c3, and the expected status is the one in its row.
             OutgoingList(QStringLiteral("УПД с функцией СЧФДОП (Счёт-фактура+Накладная)"), QStringLiteral("Подписан"),
                          QStringLiteral("a1b2-c3"));
             DoubleClickListRow();
         },
         QStringLiteral("a1b2-c3"),
         QStringLiteral("Подписан"),
         true,
         {"sbSaveDoc", "cbReasonVib"},
         {"sbSignOUT", "edNamberSF", "dpDateSF", "cbVidDoc", "cbOborot", "edEdoB", "edClientINN", "edNamedok",
          "sbIdEdoB"},
         {"pPdf", "sbPrice"},
         {"bbInfoSeller", "lbGeo"},
         -2,
         QString()},
        {"view button on a draft of the outgoing list",
         [&] {
             // Both the type and the status differ from the case above. The reversed expectations,
             // sbSignOUT enabled and cbReasonVib disabled, therefore belong to this pair of values
             // and not to the status alone.
             OutgoingList(QStringLiteral("УПД с функцией ДОП (Накладная)"), QStringLiteral("Черновик"),
                          QStringLiteral("d4-e5"));
             SUZ_Form->TabSheet3->sbViewEDO->click();
         },
         QStringLiteral("d4-e5"),
         QStringLiteral("Черновик"),
         true,
         {"sbSignOUT", "sbSaveDoc", "edNamberSF", "cbVidDoc", "edClientINN", "edNamedok"},
         {"cbReasonVib", "sbIdEdoB"},
         {"pPdf"},
         {"bbInfoSeller"},
         -2,
         QString()},
        {"code check of the outgoing list",
         [&] {
             // Type and status are those of the double-click case, so what differs in the result
             // comes from the button: the window is not modal and pSkan is shown.
             OutgoingList(QStringLiteral("УПД с функцией СЧФДОП (Счёт-фактура+Накладная)"), QStringLiteral("Подписан"),
                          QStringLiteral("f6-a7"));
             SUZ_Form->TabSheet3->sbSkanEDO->click();
         },
         QStringLiteral("f6-a7"),
         QStringLiteral("Подписан"),
         false,
         {"sbSaveDoc"},
         {"sbSignOUT", "edNamberSF"},
         {"pPdf", "pSkan"},
         {"bbInfoSeller"},
         -2,
         QString()},
    };
    for (const Case &c : cases) {
        // The recorded dialogs are dropped so that the message check at the end of the round
        // speaks of this case alone.
        dialogs->Clear();
        // Whatever the window held before: an earlier opening's mode and status.
        form->edEDO_id->setText(QStringLiteral("earlier"));
        // No case expects the mode "earlier", so an opener that forgets to write the mode is
        // caught every time. The signed status does the same for the cases that expect a draft.
        form->edEdoStatus->setText(QStringLiteral("Подписан"));
        // An empty result means the opener brought up no window.
        const std::optional<ModesLook> look = LookAfter(c.open);
        // Stops the whole test, since the checks below read the look. The dialogs' texts go into
        // the message because a refusal shown to the user usually explains why nothing opened.
        ASSERT_TRUE(look.has_value()) << c.what << ": " << dialogs->Texts().join(u'|').toStdString();
        EXPECT_EQ(look->mode, c.mode) << c.what;
        EXPECT_EQ(look->status, c.status) << c.what;
        EXPECT_EQ(look->modal, c.modal) << c.what;
        // value() gives false for a name the look does not hold, so a misspelt control fails here
        // instead of passing unnoticed.
        for (const QString &name : c.enabled)
            EXPECT_TRUE(look->enabled.value(name)) << c.what << ": " << name.toStdString() << " enabled";
        // The default is turned round to true for the same reason: an unknown name must fail the
        // "disabled" check as well.
        for (const QString &name : c.disabled)
            EXPECT_FALSE(look->enabled.value(name, true)) << c.what << ": " << name.toStdString() << " disabled";
        for (const QString &name : c.shown)
            EXPECT_TRUE(look->shown.value(name)) << c.what << ": " << name.toStdString() << " shown";
        // Again true for an unknown name, so that a control which is gone altogether does not
        // count as hidden.
        for (const QString &name : c.hidden)
            EXPECT_FALSE(look->shown.value(name, true)) << c.what << ": " << name.toStdString() << " hidden";
        // The id is compared together with the choice, because the operator button decides which
        // id the buyer gets.
        if (c.operatorChoice != -2) {
            EXPECT_EQ(look->operatorChoice, c.operatorChoice) << c.what;
            EXPECT_EQ(look->buyerEdo, c.buyerEdo) << c.what;
        }
        // Any plain message during the opening fails the case, even if the window came up as
        // expected. Dialogs recorded under another kind, such as "ask", are not looked at here.
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{})
            << c.what << dialogs->Texts(QStringLiteral("message")).join(u'|').toStdString();
    }
}

// A contract in the outgoing list is no УПД: its double click opens nothing, nor does a row without an id.
TEST_F(EdoOutModesTest, ListRowsThatAreNoUpdOpenNothing)
{
    // The first two rows have an id but a type that is no УПД; the third has a fitting type but no
    // id. Each is turned away for a single reason.
    const struct {
        QString type, id;
    } rows[] = {
        {QStringLiteral("Договор о подключении к ГИС МТ"), QStringLiteral("c-1")},
        {QStringLiteral("Заявка УОТ о предоставлении РЭ путем УД"), QStringLiteral("c-2")},
        {QStringLiteral("УПД с функцией ДОП (Накладная)"), QString()},
    };
    for (const auto &r : rows) {
        // Set anew for each row, so that the comparison below shows the field was not touched, not
        // merely that no window appeared.
        form->edEDO_id->setText(QStringLiteral("earlier"));
        const std::optional<ModesLook> look = LookAfter([&] {
            OutgoingList(r.type, QStringLiteral("Подписан"), r.id);
            DoubleClickListRow();
        });
        EXPECT_FALSE(look.has_value()) << r.type.toStdString();
        EXPECT_EQ(form->edEDO_id->text(), QStringLiteral("earlier")) << r.type.toStdString();
    }
}

// -- the arrangement and the user's coming back ---------------------------------

// A dialog opened from the window and closed again leaves what the user typed; the
// arrangement ran once, at the showing.
TEST_F(EdoOutModesTest, ADialogClosingOverTheWindowDoesNotArrangeItAgain)
{
    // Set only when the dialog really came up. Without it the test would also pass if the click on
    // sbPrice opened nothing.
    bool seen = false;
    // Read while the window is still open and compared after it has closed.
    QString basis, basisNumber;
    int activations = 0;
    // The first callable opens the window, the second acts as the user while it is up. The window
    // is modal in this mode, so the user's steps can't simply follow the opening call.
    EXPECT_TRUE(LookAfter([&] { ShipToBuyer(kModesBuyer); },
                          [&] {
                              // The window must be active before the typing; otherwise its first
                              // activation could come later and be mistaken for a return.
                              ASSERT_TRUE(QTest::qWaitForWindowActive(form));
                              TypeKeys(form->edNamedok, QStringLiteral("Акт приемки"));
                              TypeKeys(form->edNamberdok, QStringLiteral("5"));
                              // The table-part dialog over the window, closed by the user.
                              QTimer poll;
                              // The timer runs before the click, so the dialog can be dealt with
                              // even while the click itself is held up by it.
                              poll.setInterval(5);
                              // The handler uses locals by reference. That holds because poll is a
                              // local too: when it goes, the connection goes with it and no tick
                              // can come later.
                              QObject::connect(&poll, &QTimer::timeout, [&] {
                                  // The window itself is modal here, so asking for just any modal
                                  // widget would already match the window. Only the table-part
                                  // dialog ends the polling.
                                  if (QApplication::activeModalWidget() != ditTableEDOfrm)
                                      return;
                                  // Stopped before the wait below, which runs the event loop;
                                  // another tick would enter this handler again while the first is
                                  // still waiting.
                                  poll.stop();
                                  seen = true;
                                  // The dialog has to become the active window first. Only then
                                  // does its closing take the focus back to the window, which is
                                  // the event under test.
                                  ditTableEDOfrm->activateWindow();
                                  ASSERT_TRUE(QTest::qWaitForWindowActive(ditTableEDOfrm));
                                  ditTableEDOfrm->reject();
                              });
                              poll.start();
                              QTest::mouseClick(form->sbPrice, Qt::LeftButton);
                              // The focus back on the window, as the window manager gives it.
                              form->activateWindow();
                              ASSERT_TRUE(QTest::qWaitForWindowActive(form));
                              // Gives work queued by the activation time to run, so that a late
                              // second arrangement would still be seen in the values read next.
                              QTest::qWait(20);
                              basis = form->edNamedok->text();
                              basisNumber = form->edNamberdok->text();
                          })
                    .has_value());
    (void)activations;
    EXPECT_TRUE(seen);
    EXPECT_EQ(basis, QStringLiteral("Акт приемки"));
    EXPECT_EQ(basisNumber, QStringLiteral("5"));
}

// Beside the national-system window, the window is arranged again each time the user brings it
// back from another window of the program, not reloaded; a dialog over it closing changes nothing.
TEST_F(EdoOutModesTest, ComingBackFromAnotherWindowArrangesTheWindowAgain)
{
    OutgoingList(QStringLiteral("УПД с функцией СЧФДОП (Счёт-фактура+Накладная)"), QStringLiteral("Подписан"),
                 QStringLiteral("f6-a7"));
    // This opener shows the window without blocking, so the test drives it directly, with no
    // LookAfter around it.
    SUZ_Form->TabSheet3->sbSkanEDO->click();
    ASSERT_TRUE(form->isVisible());
    // A modal window would keep the user from the national-system window, and the switching below
    // could not happen.
    ASSERT_FALSE(form->isModal());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Puts the window into a state the arrangement does not leave: the format box enabled and
    // version 5.01. If the arrangement runs again, both go back, to a disabled box and 5.03, so
    // the pair shows whether it ran.
    const auto chooseOldFormat = [&] {
        // The double click on the label is what unlocks the format box; until then it is disabled.
        QTest::mouseDClick(form->Label21, Qt::LeftButton);
        ASSERT_TRUE(form->cbFormatSF->isEnabled());
        form->cbFormatSF->setCurrentIndex(0);
        // Called by hand because setting the index from code does not emit the combo box's
        // activated signal, which Qt keeps for a choice made by the user.
        form->cbFormatSFChange();
        ASSERT_EQ(form->edVersUPD->text(), QStringLiteral("5.01"));
    };
    chooseOldFormat();

    // A dialog over it.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != ditTableEDOfrm)
            return;
        // Stopped first here as well, since the wait below would let further ticks in.
        poll.stop();
        ditTableEDOfrm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ditTableEDOfrm));
        ditTableEDOfrm->reject();
    });
    poll.start();
    QTest::mouseClick(form->sbPrice, Qt::LeftButton);
    // The focus back on the window, as the window manager gives it.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::qWait(20);
    // Both marks survive, so the dialog's closing did not count as a return from another window.
    EXPECT_TRUE(form->cbFormatSF->isEnabled());
    EXPECT_EQ(form->edVersUPD->text(), QStringLiteral("5.01"));

    // The user goes to the national-system window and comes back.
    SUZ_Form->activateWindow();
    // Waiting here makes the switch real. Two activations in a row without it could merge, and the
    // window would never have lost the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(SUZ_Form));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The box is locked again and the version is back at 5.03: the arrangement ran on the return.
    EXPECT_FALSE(form->cbFormatSF->isEnabled());
    EXPECT_EQ(form->edVersUPD->text(), QStringLiteral("5.03"));
    // Arranged, not loaded again.
    EXPECT_EQ(edo.Received(QStringLiteral("GET"), EdoLiteFake::ContentPath(QStringLiteral("f6-a7"))).size(), 1);

    // And each time again.
    chooseOldFormat();
    // The old format was chosen anew just above because the first return had wiped it; without
    // that, the second return would have nothing visible to undo.
    SUZ_Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(SUZ_Form));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_FALSE(form->cbFormatSF->isEnabled());
    EXPECT_EQ(form->edVersUPD->text(), QStringLiteral("5.03"));
}

// -- the buyer's operator, the withdrawal reason, the parties' fields ----------------

TEST_F(EdoOutModesTest, TheMarketplacesOperatorGivesTheBuyersEdoId)
{
    // The cache holds OZON's id at Тензор: the window opens on that operator.
    TIniFile(SettingsFileName()).WriteString(kModesOzon, QStringLiteral("EDO_ID"), kModesOzonTensor);
    // One entry for the opening and one after each step, compared as a whole at the end, so the
    // order of the steps counts too.
    QStringList seen;
    LookAfter([&] { ShipToBuyer(kModesOzon); },
              [&] {
                  // Index of the operator, buyer's id and whether the id can be edited, joined by
                  // bars. "2||true" thus means the free choice with an empty, editable field.
                  const auto state = [&] {
                      return QStringLiteral("%1|%2|%3")
                          .arg(form->RgWIndex())
                          .arg(form->edEdoB->text())
                          .arg(form->edEdoB->isEnabled() ? QStringLiteral("true") : QStringLiteral("false"));
                  };
                  // Taken before any further events are processed, so it shows what the opening
                  // itself set.
                  seen << state();
                  QApplication::processEvents();
                  // The window opens on index 1, so the round starts with 2 and comes back to 1
                  // last. This way each click changes the choice, and the id must be filled in
                  // again after the free choice emptied it.
                  for (const char *item : {"rgW2", "rgW0", "rgW1"}) {
                      ClickRadio(form->findChild<QRadioButton *>(QString::fromLatin1(item)));
                      seen << state();
                  }
                  // "Произвольно" lets the user type the id.
                  ClickRadio(form->findChild<QRadioButton *>(QStringLiteral("rgW2")));
                  TypeKeys(form->edEdoB, QStringLiteral("2AL-own"));
                  seen << state();
              });
    // Opening gives 1 with the Тензор id, then 2 with an empty field, 0 with the Контур id, 1 with
    // the Тензор id again, and last 2 with the typed id. The field is editable only at 2.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1|") + kModesOzonTensor + QStringLiteral("|false"),
                                 QStringLiteral("2||true"), QStringLiteral("0|") + kModesOzonKontur + "|false",
                                 QStringLiteral("1|") + kModesOzonTensor + QStringLiteral("|false"),
                                 QStringLiteral("2|2AL-own|true")}));
}

// Picking a reason from the keyboard brings up a question. The OK answer keeps the reason, and the
// cancel answer puts the box back to its blank first item.
TEST_F(EdoOutModesTest, AWithdrawalReasonIsConfirmedOrDropped)
{
    QStringList reasons;
    LookAfter([&] { ShipToBuyer(kModesBuyer); },
              [&] {
                  // Cancel comes first, so the second round also shows that a dropped reason can
                  // be picked again and is asked about again.
                  for (const int answer : {mrCancel, mrOk}) {
                      // The answer is queued before the key press, because the question comes up
                      // while the key is being handled.
                      dialogs->QueueAnswer(answer);
                      form->cbReasonVib->setFocus();
                      // Back to the blank item, so that the End key, which goes to the last item,
                      // is a real change in both rounds.
                      form->cbReasonVib->setCurrentIndex(0);
                      QTest::keyClick(form->cbReasonVib, Qt::Key_End);
                      reasons << form->cbReasonVib->currentText();
                  }
                  // The first item, " ", asks nothing.
                  QTest::keyClick(form->cbReasonVib, Qt::Key_Home);
                  reasons << form->cbReasonVib->currentText();
              });
    // In order: cancelled, so blank; confirmed, so the last item stays; then Home, so blank again.
    EXPECT_EQ(reasons, (QStringList{QStringLiteral(" "), QStringLiteral("4 - Продажа по государственному контракту"),
                                    QStringLiteral(" ")}));
    // Three key presses but two questions: the return to the blank item was not asked about.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), (QStringList{kModesReasonQuestion, kModesReasonQuestion}));
}

// The seller's EDO id is painted while it is empty; an address the user types goes into the
// document as one line (its box ticked), one the window fills stays to be split into its parts.
TEST_F(EdoOutModesTest, TypingPaintsTheSellersIdAndTicksATypedAddressAsOneLine)
{
    QList<bool> painted;
    QStringList ticks;
    // Two digits, the seller's box first and the buyer's second, so "01" means that only the
    // buyer's address is ticked.
    const auto state = [&] {
        ticks << QStringLiteral("%1%2").arg(int(form->MyAdrStr->isChecked())).arg(int(form->KlientAdrStr->isChecked()));
    };
    LookAfter([&] { ShipToBuyer(kModesBuyer); },
              [&] {
                  // Both boxes start unticked, so any tick seen later comes from the steps below.
                  form->MyAdrStr->setChecked(false);
                  form->KlientAdrStr->setChecked(false);
                  TypeKeys(form->edEdo, QStringLiteral(" "));
                  // A lone blank counts as an empty id, so the field is painted as required.
                  painted << (PaintedColor(form->edEdo) == kRequiredColor);
                  TypeKeys(form->edEdo, QStringLiteral("2LT-1"));
                  painted << (PaintedColor(form->edEdo) == kRequiredColor);
                  // A value the window sets is not the user's typing.
                  form->edEdo->clear();
                  // The field is empty again, yet not painted: the colour follows typing and stays
                  // as the last typed value left it.
                  painted << (PaintedColor(form->edEdo) == kRequiredColor);
                  // Filled by the window, as a look-up fills them: nothing ticked.
                  form->edClientAdres->setText(QStringLiteral("г. Тверь, ул. Советская, д. 1"));
                  form->edSellerAdres->setText(QStringLiteral("г. Тула, ул. Ленина, д. 2"));
                  state();
                  // Typed: each party's own box.
                  TypeKeys(form->edClientAdres, QStringLiteral("г. Тверь"));
                  state();
                  TypeKeys(form->edSellerAdres, QStringLiteral("г. Тула"));
                  state();
              });
    EXPECT_EQ(painted, (QList<bool>{true, false, false}));
    // "00" after the window filled both addresses, "01" after the buyer's was typed, "11" after
    // the seller's.
    EXPECT_EQ(ticks.join(u' ').toStdString(), "00 01 11");
}

// -- the map -------------------------------------------------------------------

TEST_F(EdoOutModesTest, AMapLabelShowsItsPartysAddressOnTheMap)
{
    ModesUrlSink browser;
    // Takes over https for the whole process, so a click on a map label ends in the sink and no
    // browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    // Contains &, # and +, which have a meaning of their own in a URL. The address must come back
    // whole, not cut at one of them.
    const QString sellerAddress = QStringLiteral("г. Москва, ул. Льва Толстого, д. 16 & корп. #2 + 1");
    const QString buyerAddress = QStringLiteral("г. Тверь, пр-т Ленина, 5");
    LookAfter([&] { ShipToBuyer(kModesBuyer); },
              [&] {
                  form->edSellerAdres->setText(sellerAddress);
                  form->edClientAdres->setText(buyerAddress);
                  // Both labels hold coordinates as well as the parties having addresses, so the
                  // first two clicks show that the address goes first.
                  form->lbGeo->setText(QStringLiteral("55.7,37.6"));
                  form->lbGeoB->setText(QStringLiteral("56.8,35.9"));
                  QTest::mouseClick(form->lbGeo, Qt::LeftButton);
                  QTest::mouseClick(form->lbGeoB, Qt::LeftButton);
                  // No address: the coordinates the look-up found.
                  form->edClientAdres->clear();
                  QTest::mouseClick(form->lbGeoB, Qt::LeftButton);
                  // Nothing at all: nothing to show.
                  form->lbGeoB->clear();
                  QTest::mouseClick(form->lbGeoB, Qt::LeftButton);
              });
    // The handler is global while the sink is a local, so it has to be removed before this
    // function ends.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QStringList queries;
    for (const QUrl &url : browser.opened) {
        EXPECT_EQ(url.host(), QStringLiteral("yandex.ru"));
        EXPECT_EQ(url.path(), QStringLiteral("/maps/"));
        // An unescaped # would turn the rest of the address into a fragment.
        EXPECT_FALSE(url.hasFragment());
        const QUrlQuery query(url);
        // An unescaped & would split the address into a second query item.
        EXPECT_EQ(query.queryItems().size(), 1) << url.toString().toStdString();
        queries << query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
    }
    // Four clicks, three URLs: the seller's address, the buyer's address and the buyer's
    // coordinates. The last click had neither and opened nothing.
    EXPECT_EQ(queries, (QStringList{sellerAddress, buyerAddress, QStringLiteral("56.8,35.9")}));
}

// -- plain rules ---------------------------------------------------------------

TEST(UpdWindowRulesTest, MapQueryKeepsEveryCharacterOfThePlace)
{
    // The second place gathers the characters a query treats specially, the third has the comma of
    // a coordinate pair, and the last a line break, which must survive as well.
    const QString places[] = {
        QStringLiteral("г. Москва, ул. Тверская, д. 1"),
        QStringLiteral("A&B #5 + 7 = 100% ?x=1;y"),
        QStringLiteral("55.75,37.61"),
        QStringLiteral("дом\nстрока 2"),
    };
    for (const QString &place : places) {
        const QUrl url = upd::MapSearchUrl(place);
        ASSERT_TRUE(url.isValid()) << place.toStdString();
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_EQ(url.path(), QStringLiteral("/maps/"));
        EXPECT_FALSE(url.hasFragment()) << place.toStdString();
        const QUrlQuery query(url);
        // ASSERT rather than EXPECT, since the next line reads that single item.
        ASSERT_EQ(query.queryItems().size(), 1) << place.toStdString();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), place) << place.toStdString();
        // What goes to the browser is ASCII: nothing is left to its own encoding.
        const QByteArray encoded = url.toEncoded();
        // The cast matters: where char is signed, a byte from 0x80 up is negative and would pass
        // the comparison without it.
        EXPECT_TRUE(std::all_of(encoded.begin(), encoded.end(), [](char c) { return uchar(c) < 0x80; }));
    }
    // Blanks around the place are no part of it.
    EXPECT_EQ(QUrlQuery(upd::MapSearchUrl(QStringLiteral("  Тула ")))
                  .queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Тула"));
}

// Checks the two look-ups against each other: INN and operator give an id, and INN and id give the
// operator back.
TEST(UpdWindowRulesTest, OperatorsOfTheMarketplaceBuyers)
{
    using upd::BuyerOperator;
    // One INN is written with blanks around it and must still be recognised. The free choice and
    // an unknown INN give an empty id.
    const struct {
        QString inn;
        BuyerOperator choice;
        QString id;
    } cases[] = {
        {QStringLiteral("7721546864"), BuyerOperator::Kontur,
         QStringLiteral("2BM-7721546864-2012052808220682662630000000000")},
        {QStringLiteral("7721546864"), BuyerOperator::Tensor, QStringLiteral("2BEbf2ec21789784fe5a65402444b1e41bc")},
        {QStringLiteral("9714053621"), BuyerOperator::Kontur,
         QStringLiteral("2BM-9714053621-771401001-202407220901086561013")},
        {QStringLiteral("9714053621"), BuyerOperator::Tensor, QStringLiteral("2BEbf200150d4d042b99cdc5391e0601592")},
        {QStringLiteral(" 7704217370 "), BuyerOperator::Kontur, kModesOzonKontur},
        {QStringLiteral("7704217370"), BuyerOperator::Tensor, kModesOzonTensor},
        {QStringLiteral("7704217370"), BuyerOperator::Free, QString()},
        // Not a marketplace, nor one whose INN only begins like one.
        {QStringLiteral("7709876543"), BuyerOperator::Kontur, QString()},
        {QStringLiteral("77042173701"), BuyerOperator::Kontur, QString()},
        {QString(), BuyerOperator::Tensor, QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(upd::OperatorEdoId(c.inn, c.choice), c.id) << c.inn.toStdString() << int(c.choice);
        // The way back is tried only where there is an id. An empty one names Контур whatever was
        // chosen, so the row with the free choice could not return its own operator.
        if (!c.id.isEmpty()) {
            EXPECT_EQ(upd::OperatorOfEdoId(c.inn, c.id), c.choice) << c.inn.toStdString();
        }
    }
    // Another marketplace's Тензор id, or any other id, names Контур.
    EXPECT_EQ(upd::OperatorOfEdoId(QStringLiteral("7704217370"), QStringLiteral("2BEbf2ec21789784fe5a65402444b1e41bc")),
              BuyerOperator::Kontur);
    // With no id stored, the look-up falls back to Контур, the same as for an id it does not know.
    EXPECT_EQ(upd::OperatorOfEdoId(QStringLiteral("7704217370"), QString()), BuyerOperator::Kontur);
}

#include "edo_out_modes_test.moc"
