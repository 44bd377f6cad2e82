/*
 * Starts the program under a test fixture and checks its exchange form through real mouse clicks,
 * direct handler calls and widget state. Settings, files and secrets are written before Start(),
 * because the form is restored from them while it is being created; Stop() ends the run. The pages
 * of the form show their results in one grid, sgZakaz, reached through Results(). How that grid
 * reacts depends on globals the tests set or read: ZakazGridMode names its current content,
 * ZakazSortMode its order, and SuzStopped whether a loop is running. Positions and colours are
 * checked only after ShowForm().
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "documents/documents_journal.h"
#include "edo/edo_page.h"
#include "info/unload_tasks_page.h"
#include "orders/order_station_page.h"
#include "platform/secret_store.h"
#include "services/exchange_log.h"
#include "services/sign_in.h"
#include "support/program_test.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Serves twice in the settings: as the INN value under [Ovner] and as the name of the section that
// holds this participant's own keys. The two must agree, or the form finds none of the stored
// values.
const QString kFormInn = QStringLiteral("5400011119");

} // namespace

// Apart from At(), the helpers work on the global SUZ_Form, so they may be called only between
// Start() and Stop().
class SuzFormTest : public ProgramTest
{
protected:
    // Gives a settings date the stated number of minutes away from the pinned clock. The seconds
    // are a literal 00, so At(0) is the start of the pinned minute and never lies ahead of now.
    static QString At(int minutes)
    {
        return PinnedNow().addSecs(minutes * 60).toString(QStringLiteral("dd.MM.yyyy hh:mm:00"));
    }

    // Fills sgZakaz as a filler does: a title row and one fixed column.
    static void FillZakaz(const QList<QStringList> &rows, int cols)
    {
        // The row count includes the title, so a table with one data row passes two lists. Old
        // cells beyond the new size are not cleared here.
        StringGrid *g = SUZ_Form->Results().sgZakaz;
        g->SetColCount(cols);
        g->SetRowCount(int(rows.size()));
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        g->SetGridLineWidth(1);
        // A fixed width gives each column a real rectangle on screen, which ClickCell() needs to
        // find its target.
        for (int c = 0; c < cols; ++c)
            g->SetColWidths(c, 60);
        for (int r = 0; r < rows.size(); ++r)
            g->SetRows(r, rows[r]);
    }

    // Reads one column from top to bottom without the title in row 0, so that a whole row order
    // can be compared at once.
    static QStringList Column(int col)
    {
        QStringList out;
        for (int r = 1; r < SUZ_Form->Results().sgZakaz->RowCount(); ++r)
            out << SUZ_Form->Results().sgZakaz->Cells(col, r);
        return out;
    }

    // Takes column before row like the grid's own Cells(), while the model index wants row first.
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the grid. The cell must be scrolled into view.
    static void ClickCell(StringGrid *g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    }

    // Goes through the tab bar like a user, so the page handlers run. Setting the current index in
    // code would skip them.
    static void ClickTab(int index)
    {
        QTabBar *bar = SUZ_Form->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // Pending events are processed so that the show handling and layout are done before a test
    // asks for rectangles or colours.
    void ShowForm()
    {
        SUZ_Form->show();
        QApplication::processEvents();
    }
};

TEST_F(SuzFormTest, CreatedAfterTheMainWindowWithItsShell)
{
    // Even an empty file counts: with it present cb1 comes up checked and ExchangeLogOn is set.
    // The next test writes no such file and expects cb1 unchecked.
    WriteProgramFile(QStringLiteral("GridLog.txt"), QByteArray());
    Start();
    ASSERT_NE(SUZ_Form, nullptr);
    TSUZ_Form *f = SUZ_Form;
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Государственная информационная система мониторинга за оборотом товаров (ГИС МТ)"));
    EXPECT_EQ(f->size(), QSize(1168, 688));
    EXPECT_FALSE(f->isVisible());
    const QStringList tabs{QStringLiteral("ГИС МТ"), QStringLiteral("  СУЗ  "), QStringLiteral("  ЭДО"),
                           QStringLiteral("Выгрузки")};
    const QWidget *pages[] = {f->TabSheet2, f->tsSUZ, f->TabSheet3, f->tsReport};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->PageControl1->tabText(i), tabs[i]);
        EXPECT_EQ(f->PageControl1->widget(i), pages[i]);
    }
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f->TabSheet2->cb1->isChecked());
    EXPECT_TRUE(ExchangeLogOn);
    // isHidden() reads the widget's own flag. isVisible() would be false for any child here, since
    // the form itself hasn't been shown.
    EXPECT_TRUE(f->TabSheet2->cb1->isHidden());
    EXPECT_EQ(f->TabSheet2->Label12->text(), QStringLiteral("Сертификат участника:"));
    EXPECT_FALSE(f->tsSUZ->cbOplata->isEnabled());
    const char *items[] = {"N1", "N2", "nViewDoc", "pmCloseZ", "DelString", "nSignZakaz"};
    // The loop below indexes the actions by position, so a wrong count has to end the test here.
    ASSERT_EQ(f->Results().pmZakaz->actions().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->Results().pmZakaz->actions()[i]->objectName(), QString::fromLatin1(items[i]));
        EXPECT_FALSE(f->Results().pmZakaz->actions()[i]->isVisible()) << items[i];
    }
    EXPECT_EQ(f->Results().sgZakaz->PopupMenu(), f->Results().pmZakaz);
    EXPECT_EQ(f->Results().sgNew->PopupMenu(), f->Results().pmNew);
    EXPECT_TRUE(f->Results().sgZakazShad->isHidden());
    EXPECT_TRUE(SuzStopped);
    EXPECT_EQ(ZakazSortMode, 0);
    // TLS comes from the system's OpenSSL: nothing to offer.
    EXPECT_TRUE(f->CheckDll());
    EXPECT_TRUE(dialogs->Log().isEmpty());
    // Stopped by hand so that the global pointer can be seen to return to null.
    Stop();
    EXPECT_EQ(SUZ_Form, nullptr);
}

TEST_F(SuzFormTest, CreationRestoresTheConnectionAndTheTokenOnlyWhileItsDateLiesAhead)
{
    const struct {
        QString tokDate;
        bool restored;
    } cases[] = {
        {At(1), true},      {At(-1), false},
        {At(0), false}, // written with 00 seconds: already passed
        {QString(), false}, {QStringLiteral("завтра"), false},
    };
    // Each case is a complete run of the program. The home is emptied first, so no date or token
    // of the previous case can be picked up.
    for (const auto &c : cases) {
        ClearProgramHome();
        WriteSettings(QStringLiteral("[Ovner]\nINN=") + kFormInn + QStringLiteral("\n[") + kFormInn
                      + QStringLiteral("]\nOMS_ID=oms-1\nTokDate=") + c.tokDate
                      + QStringLiteral("\nIdConnect=conn-1\nEDO_ID=2LT-1\nPerson=Иванов Иван\n"));
        // The token is kept in the secret store under a name made from the INN, and only its date
        // stands in the settings. Both are needed to restore it.
        StoreSecret(SuzTokenSecretName(kFormInn), QStringLiteral("suz-token"));
        Start();
        TSUZ_Form *f = SUZ_Form;
        EXPECT_EQ(f->tsSUZ->edToken->text(), c.restored ? QStringLiteral("suz-token") : QString()) << c.tokDate;
        // The remaining connection values come back whatever the token date says; a passed,
        // missing or unreadable date costs only the token.
        EXPECT_EQ(f->tsSUZ->edOMS_ID->text(), QStringLiteral("oms-1"));
        EXPECT_EQ(f->tsSUZ->edIdConnect->text(), QStringLiteral("conn-1"));
        EXPECT_EQ(f->TabSheet3->edEDO->text(), QStringLiteral("2LT-1"));
        EXPECT_EQ(f->tsSUZ->edFIO->text(), QStringLiteral("Иванов Иван"));
        EXPECT_FALSE(f->TabSheet2->cb1->isChecked());
        Stop();
    }
}

TEST_F(SuzFormTest, ActivationFollowsTheStoredExchangeState)
{
    // The last two columns differ only for the empty date: the EDO tab is hidden then, but the
    // token buttons are not touched. An unreadable date is treated like a passed one and does set
    // the buttons.
    const struct {
        QString tokenDate;
        bool setUp;      // btnToken shown, btnGetToken hidden, the EDO tab shown
        bool buttonsSet; // the activation decided the two buttons
    } cases[] = {
        {At(5), true, true},
        {At(-5), false, true},
        {QStringLiteral("не дата"), false, true},
        {QString(), false, false},
    };
    for (const auto &c : cases) {
        ClearProgramHome();
        // The date tested here is TokenDate under [CRPT], not the TokDate of the participant's
        // section used above.
        WriteSettings(QStringLiteral("[Application]\nSuz_notPablic=1\n[CRPT]\nTokenDate=") + c.tokenDate
                      + QStringLiteral("\nTokenCRPT=stored-token-0123456789\n[Ovner]\nINN=") + kFormInn
                      + QStringLiteral("\n[") + kFormInn
                      + QStringLiteral("]\nOMS_ID=oms\nIdConnect=conn\nEDO_ID=2LT-9\nPaymentType=1\n"
                                       "MethodText=Перемаркировка\nReleaseMethod=1\n"));
        Start();
        TSUZ_Form *f = SUZ_Form;
        // The opposite state first, so the activation must set it.
        f->TabSheet2->btnToken->setVisible(!c.setUp);
        f->TabSheet2->btnGetToken->setVisible(c.setUp);
        // Called directly, without showing the form, so the result doesn't depend on the window
        // system giving it focus.
        f->FormActivate();
        if (c.buttonsSet) {
            EXPECT_EQ(!f->TabSheet2->btnToken->isHidden(), c.setUp) << c.tokenDate;
            EXPECT_EQ(!f->TabSheet2->btnGetToken->isHidden(), !c.setUp) << c.tokenDate;
        } else {
            // An empty date leaves the buttons as they were.
            EXPECT_EQ(!f->TabSheet2->btnToken->isHidden(), !c.setUp);
        }
        EXPECT_EQ(f->PageControl1->isTabVisible(2), c.setUp) << c.tokenDate;
        // These three follow the button as it now stands, not the date. With the empty date
        // btnToken stays shown from the setup above, so they are expected enabled although setUp
        // is false.
        for (QPushButton *b : {f->TabSheet2->sbGetGtin, f->TabSheet2->gbDokument->sbAllDok, f->TabSheet2->btnGetMyCIS})
            EXPECT_EQ(b->isEnabled(), !f->TabSheet2->btnToken->isHidden()) << b->objectName().toStdString();
        EXPECT_FALSE(f->tsSUZ->btnGetKode->isEnabled());
        EXPECT_TRUE(f->TabSheet2->cbOnlyPub->isEnabled());
        EXPECT_TRUE(f->tsSUZ->btnStatus->isEnabled());
        EXPECT_FALSE(f->TabSheet3->pEDO->isHidden());
        // PaymentType=1 and the method text both end up selected, so the index and the caption are
        // checked against the settings written above.
        EXPECT_EQ(f->tsSUZ->cbOplata->currentIndex(), 1);
        EXPECT_EQ(f->tsSUZ->cbMetod->currentText(), QStringLiteral("Перемаркировка"));
        Stop();
    }
}

TEST_F(SuzFormTest, ActivationReadsTheReleaseMethodAndPaymentByGroup)
{
    // An unusable method falls back to index 0: 9 is past the end, x is no number. A stored
    // MethodText takes precedence over the number, so an unknown text gives 0 even beside
    // ReleaseMethod=2.
    const struct {
        QString keys;
        QString group;
        int method;
        int payment;
    } cases[] = {
        // The release-method handler that the activation runs last pays by application
        // for every method of the list shown here, whatever PaymentType says.
        {QStringLiteral("ReleaseMethod=3\nPaymentType=1\n"), QStringLiteral("bio"), 3, 1},
        {QStringLiteral("ReleaseMethod=9\n"), QStringLiteral("bio"), 0, 1}, // beyond the list
        {QStringLiteral("ReleaseMethod=x\n"), QStringLiteral("bio"), 0, 1},
        {QStringLiteral("MethodText=нет такого\nReleaseMethod=2\n"), QStringLiteral("bio"), 0, 1},
        {QStringLiteral("PaymentType=1\n"), QStringLiteral("shoes"), 0, 0}, // the group keeps its payment
    };
    for (const auto &c : cases) {
        ClearProgramHome();
        WriteSettings(QStringLiteral("[Ovner]\nINN=") + kFormInn + QStringLiteral("\n[") + kFormInn
                      + QStringLiteral("]\n") + c.keys);
        Start();
        // Set after Start() and before the activation, which reads the group to decide the
        // payment.
        ProductGroup = c.group;
        // Starting from 0 makes an expected payment of 1 the work of the activation. For shoes the
        // 0 has to survive it, despite PaymentType=1.
        SUZ_Form->tsSUZ->cbOplata->setCurrentIndex(0);
        SUZ_Form->FormActivate();
        EXPECT_EQ(SUZ_Form->tsSUZ->cbMetod->currentIndex(), c.method) << c.keys;
        EXPECT_EQ(SUZ_Form->tsSUZ->cbOplata->currentIndex(), c.payment) << c.keys;
        // Nothing stored: no EDO panel, no order-list button.
        EXPECT_TRUE(SUZ_Form->TabSheet3->pEDO->isHidden());
        EXPECT_FALSE(SUZ_Form->tsSUZ->btnStatus->isEnabled());
        Stop();
    }
}

TEST_F(SuzFormTest, ActivationTakesTheMainWindowsPlace)
{
    Start();
    // An odd position and size, so that the form can't match them by its own defaults.
    Markirovka->move(40, 30);
    Markirovka->resize(1100, 700);
    ShowForm();
    SUZ_Form->activateWindow();
    // Activation arrives from the window system some time after the request, so the geometry may
    // be compared only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(SUZ_Form));
    EXPECT_EQ(SUZ_Form->pos(), Markirovka->pos());
    EXPECT_EQ(SUZ_Form->size(), Markirovka->size());
    // Every activation runs the handler again.
    SUZ_Form->lbErr->setText(QStringLiteral("x"));
    Markirovka->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Markirovka));
    SUZ_Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(SUZ_Form));
    EXPECT_EQ(SUZ_Form->lbErr->text(), QString());
}

TEST_F(SuzFormTest, ShowingClearsTheGridsWhenTheGroupCaptionChanged)
{
    WriteSettings(QStringLiteral("[Ovner]\nINN=") + kFormInn + QStringLiteral("\nUser=ООО Ромашка\n"));
    Start();
    TSUZ_Form *f = SUZ_Form;
    ShowForm();
    const QString bio = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
    EXPECT_EQ(f->pGrupp->text(), QStringLiteral("   ") + bio);
    EXPECT_EQ(f->pINN->text(), QStringLiteral(" ИНН: ") + kFormInn);
    EXPECT_EQ(f->pNameUOT->text(), QStringLiteral("ООО Ромашка"));
    // Showing the form uses up the flag, so the next showing under the same caption leaves the
    // grids alone.
    EXPECT_FALSE(GroupChanged);
    EXPECT_EQ(f->TabSheet3->dtEDO_E->date(), PinnedNow().date());
    // Literal dates hold only because the clock is pinned; the end of each period is the pinned
    // day itself.
    EXPECT_EQ(f->TabSheet3->dtEDO_N->date(), QDate(2026, 2, 15));
    EXPECT_EQ(f->TabSheet2->gbDokument->dtDokN->date(), QDate(2026, 2, 15));
    EXPECT_EQ(f->TabSheet2->dtEmisEnd->date(), PinnedNow().date());
    // No IdConnect was written to the settings, so the field is empty and painted in the colour of
    // a missing value.
    EXPECT_EQ(PaintedColor(f->tsSUZ->edIdConnect), QColor(255, 170, 170));

    // Same caption: the grids keep their content between showings.
    FillZakaz({{"№", "GTIN"}, {"1", "04600000000017"}}, 2);
    f->Results().sgNew->SetRowCount(3);
    f->Results().sgNew->SetCells(1, 1, QStringLiteral("04600000000017"));
    f->PageControl1->setCurrentIndex(1);
    f->hide();
    ShowForm();
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 2);
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);

    // Another caption: both grids cleared, page 0, GTIN mode.
    f->hide();
    // The group is changed while the form is hidden. The form notices it at the next showing, by
    // comparing captions.
    Markirovka->cbGrupp->setCurrentIndex(Markirovka->cbGrupp->findText(QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА")));
    // Mode and GTIN text are moved away from their reset values first, otherwise the checks below
    // would pass without any reset.
    ZakazGridMode = QStringLiteral("ZAKAZ");
    f->tsSUZ->cbGtin->setEditText(QStringLiteral("123"));
    ShowForm();
    // A cleared grid keeps one row, not zero. Reading cell (1, 1) past that row gives an empty
    // string and shows that the old text is gone.
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), QString());
    EXPECT_EQ(f->Results().sgNew->RowCount(), 1);
    EXPECT_EQ(f->Results().sgNew->Cells(1, 1), QString());
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(ZakazGridMode, QStringLiteral("GTIN"));
    EXPECT_EQ(f->tsSUZ->cbGtin->currentText(), QString());
    EXPECT_EQ(f->pGrupp->text(), QStringLiteral("   ДУХИ И ТУАЛЕТНАЯ ВОДА"));
}

TEST_F(SuzFormTest, TitleClicksSortAscendingDescendingThenByRowNumber)
{
    Start();
    ShowForm();
    // Mixed case tells byte order from case-blind order: B and C come before a and b. Row number
    // 10 does the same for numeric against text order.
    FillZakaz({{"№", "GTIN", "Статус"}, {"1", "b", "x"}, {"2", "C", "y"}, {"10", "a", "z"}, {"3", "B", "w"}}, 3);
    StringGrid *g = SUZ_Form->Results().sgZakaz;
    // Sorting leaves the title row and the widths alone, so one point serves for all three clicks.
    const QPoint title = g->visualRect(g->model()->index(0, 1)).center();

    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(ZakazSortMode, 1);
    EXPECT_EQ(Column(1), (QStringList{"B", "C", "a", "b"}));
    // The row numbers travel with their rows, which is what lets the third click rebuild the first
    // order.
    EXPECT_EQ(Column(0), (QStringList{"3", "2", "10", "1"}));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(ZakazSortMode, 2);
    EXPECT_EQ(Column(1), (QStringList{"b", "a", "C", "B"}));
    // Third click: back to the row numbers, 2 before 10.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(ZakazSortMode, 0);
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "10"}));
    EXPECT_EQ(Column(1), (QStringList{"b", "C", "B", "a"}));
    EXPECT_EQ(g->Rows(0), (QStringList{"№", "GTIN", "Статус"}));
    // A click on a data row doesn't sort.
    ClickCell(g, 1, 2);
    EXPECT_EQ(ZakazSortMode, 0);
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "10"}));
}

TEST_F(SuzFormTest, OrderRowClickSetsTheDownloadAndMenuStates)
{
    // The number comes from column 9 and the status from column 6. An active order with 5 codes
    // left allows a download, one with 0 left only a repeated one. An empty or non-numeric count
    // switches everything off, whatever the status.
    const struct {
        const char *available;
        const char *status;
        bool download, again, getCodes, closeSub, remove, annul;
    } cases[] = {
        {"0", "Активен", false, true, true, true, false, false},
        {"5", "Активен", true, false, true, true, false, false},
        {"5", "Ожидание", false, false, true, true, true, true},
        {"5", "Закрыт", false, false, false, false, true, false},
        {"0", "Отклонен", false, false, false, true, true, false},
        {"", "Активен", false, false, false, false, false, false},
        {"много", "Активен", false, false, false, false, false, false},
    };
    Start();
    ShowForm();
    TSUZ_Form *f = SUZ_Form;
    for (const auto &c : cases) {
        // Creates 18 empty strings, so that every column the click handler reads exists.
        QStringList row(18);
        row[0] = QStringLiteral("1");
        row[6] = QString::fromUtf8(c.status);
        row[9] = QString::fromUtf8(c.available);
        FillZakaz({QStringList(18), row, QStringList(18)}, 18);
        ZakazGridMode = QStringLiteral("ZAKAZ");
        // Clicking the blank row 2 first makes the click on row 1 a real change of row in every
        // case.
        ClickCell(f->Results().sgZakaz, 3, 2);
        ClickCell(f->Results().sgZakaz, 3, 1);
        const QString what = QStringLiteral("%1 %2").arg(QString::fromUtf8(c.available), QString::fromUtf8(c.status));
        EXPECT_EQ(f->tsSUZ->btnGetKode->isEnabled(), c.download) << what.toStdString();
        // The selector is shown exactly when the download button is enabled, so both are tested
        // against the same column.
        EXPECT_EQ(f->tsSUZ->cbViborKod->isHidden(), !c.download) << what.toStdString();
        EXPECT_EQ(f->tsSUZ->btnGetKodeTwise->isEnabled(), c.again) << what.toStdString();
        EXPECT_EQ(f->Results().N1->isVisible(), c.getCodes) << what.toStdString();
        EXPECT_EQ(f->Results().pmCloseZ->isVisible(), c.closeSub) << what.toStdString();
        EXPECT_EQ(f->Results().DelString->isVisible(), c.remove) << what.toStdString();
        // The Delete key is bound only while the item is offered, so pressing it can't remove an
        // order whose status doesn't permit that.
        EXPECT_EQ(f->Results().DelString->shortcut(), c.remove ? QKeySequence(Qt::Key_Delete) : QKeySequence())
            << what.toStdString();
        EXPECT_EQ(f->Results().nSignZakaz->isVisible(), c.annul) << what.toStdString();
        EXPECT_FALSE(f->Results().N2->isVisible());
    }
}

TEST_F(SuzFormTest, RowClickInOtherModes)
{
    Start();
    ShowForm();
    TSUZ_Form *f = SUZ_Form;
    QStringList row(19);
    row[1] = QStringLiteral("04600000000017");
    row[2] = QStringLiteral("AVAILABLE");
    row[5] = QStringLiteral("Акт сверки взаимных расчетов");
    row[6] = QStringLiteral("Подписан");
    FillZakaz({QStringList(19), row}, 19);

    ZakazGridMode = QStringLiteral("GTIN");
    // The handler works on the grid's current row, so no mouse click is needed; only the mode
    // changes between the calls.
    f->sgZakazClick();
    EXPECT_EQ(f->tsSUZ->cbGtin->currentText(), QStringLiteral("04600000000017"));
    EXPECT_TRUE(f->Results().N2->isVisible());

    ZakazGridMode = QStringLiteral("EDO_IN");
    f->sgZakazClick();
    // The row filled above is a signed reconciliation act, for which none of the three document
    // buttons is offered.
    EXPECT_FALSE(f->TabSheet3->sbSign_EDO->isEnabled());
    EXPECT_FALSE(f->TabSheet3->sbViewEDO->isEnabled());
    EXPECT_FALSE(f->TabSheet3->sbSkanEDO->isEnabled());
    EXPECT_FALSE(f->Results().N2->isVisible());

    ZakazGridMode = QStringLiteral("TACK");
    f->sgZakazClick();
    EXPECT_TRUE(f->tsReport->sbGetTask->isEnabled());
    // In this mode column 2 holds the state of the task: AVAILABLE lets it be fetched, PREPARATION
    // doesn't.
    f->Results().sgZakaz->SetCells(2, 1, QStringLiteral("PREPARATION"));
    f->sgZakazClick();
    EXPECT_FALSE(f->tsReport->sbGetTask->isEnabled());

    // A double click on an order row's ordered count offers the codes, elsewhere a copy.
    ZakazGridMode = QStringLiteral("ZAKAZ");
    f->Results().sgZakaz->SetCells(7, 1, QStringLiteral("100"));
    // The double click handler looks at the current column. Column 7 holds the ordered count; any
    // data column would do for the other branch, and 3 is used.
    f->Results().sgZakaz->SetCol(7);
    f->sgZakazDblClick();
    EXPECT_TRUE(f->Results().N1->isVisible());
    EXPECT_FALSE(f->Results().N2->isVisible());
    EXPECT_FALSE(f->Results().sgZakaz->Editable());
    f->Results().sgZakaz->SetCol(3);
    f->sgZakazDblClick();
    EXPECT_FALSE(f->Results().N1->isVisible());
    EXPECT_TRUE(f->Results().N2->isVisible());
    EXPECT_TRUE(f->Results().sgZakaz->Editable());
    // Copies the current cell. Column 3 is blank, so the clipboard ends up empty; after moving to
    // column 1 it holds the GTIN.
    f->Results().N2Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
    f->Results().sgZakaz->SetCol(1);
    f->Results().N2Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("04600000000017"));
}

TEST_F(SuzFormTest, RowsArePaintedByStatus)
{
    Start();
    ShowForm();
    TSUZ_Form *f = SUZ_Form;
    // The mark in column 21 gives green by itself, as the unknown status with mark 1 shows, but a
    // status colour wins over it. An unknown status without a mark keeps the normal background.
    const struct {
        const char *status;
        const char *mark;
        QColor background;
    } cases[] = {
        {"Ошибка обработки документа: неверный ИНН", "", QColor(255, 170, 170)},
        {"Отклонен", "", QColor(255, 170, 170)},
        {"Подписан", "", QColor(204, 255, 204)},
        {"Создан", "1", QColor(255, 255, 170)}, // a later rule paints over the mark
        {"Неизвестно что", "1", QColor(204, 255, 204)},
        {"Получен", "", QColor(238, 255, 255)},
        {"Ожидание", "", QColor(255, 221, 221)},
        {"Закрыт", "", f->Results().sgZakaz->palette().color(QPalette::Button)},
        {"Неизвестно что", "", f->Results().sgZakaz->palette().color(QPalette::Base)},
    };
    // Row 0 is the title, so cases[i] lies in grid row i + 1.
    QList<QStringList> rows{QStringList(22)};
    for (const auto &c : cases) {
        QStringList row(22);
        row[6] = QString::fromUtf8(c.status);
        row[21] = QString::fromUtf8(c.mark);
        rows << row;
    }
    rows << QStringList(22); // the current row, below the others
    ZakazGridMode = QStringLiteral("ZAKAZ");
    FillZakaz(rows, 22);
    // The current row is painted as selected, which would hide its status colour. Parking it on
    // the extra last row keeps it away from the cases.
    f->Results().sgZakaz->SetRow(int(rows.size()) - 1);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(f->Results().ZakazCellLook(3, i + 1).background, cases[i].background) << cases[i].status;
    // Row 8 is cases[7], the closed order, whose text is dimmed as well.
    EXPECT_EQ(f->Results().ZakazCellLook(3, 8).text, f->Results().sgZakaz->palette().color(QPalette::Dark));

    // The current row is highlighted, column 0 isn't coloured, the title row is navy.
    f->Results().sgZakaz->SetRow(3);
    EXPECT_EQ(f->Results().ZakazCellLook(3, 3).background,
              f->Results().sgZakaz->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(f->Results().ZakazCellLook(3, 3).text, QColor(Qt::white));
    EXPECT_EQ(f->Results().ZakazCellLook(0, 2).background, f->Results().sgZakaz->palette().color(QPalette::Button));
    EXPECT_EQ(f->Results().ZakazCellLook(2, 0).text, QColor(0, 0, 128));
    EXPECT_EQ(f->Results().ZakazCellLook(2, 0).alignment, Qt::AlignHCenter);
    EXPECT_EQ(f->Results().ZakazCellLook(7, 2).alignment, Qt::AlignRight);
    EXPECT_EQ(f->Results().ZakazCellLook(2, 2).alignment, Qt::AlignLeft);
    // Alignment depends on the mode: columns 2 and 7 swap sides when the grid changes from orders
    // to incoming EDO documents.
    ZakazGridMode = QStringLiteral("EDO_IN");
    EXPECT_EQ(f->Results().ZakazCellLook(2, 2).alignment, Qt::AlignRight);
    EXPECT_EQ(f->Results().ZakazCellLook(7, 2).alignment, Qt::AlignLeft);

    // What the grid paints.
    ASSERT_TRUE(f->Results().sgZakaz->viewport()->rect().contains(
        f->Results().sgZakaz->visualRect(f->Results().sgZakaz->model()->index(7, 3))));
    const QImage image = f->Results().sgZakaz->viewport()->grab().toImage();
    // index() takes row before column, unlike ZakazCellLook(): these are data rows 1 and 7 in
    // column 3, the failed document and the waiting order.
    const QRect red = f->Results().sgZakaz->visualRect(f->Results().sgZakaz->model()->index(1, 3));
    const QRect pink = f->Results().sgZakaz->visualRect(f->Results().sgZakaz->model()->index(7, 3));
    // Sampled two pixels in from the corner of a blank cell, clear of the grid line and of any
    // text.
    EXPECT_EQ(QColor(image.pixel(red.right() - 2, red.bottom() - 2)), QColor(255, 170, 170));
    EXPECT_EQ(QColor(image.pixel(pink.right() - 2, pink.bottom() - 2)), QColor(255, 221, 221));
}

TEST_F(SuzFormTest, PageChangeIsRefusedWhileALoopRuns)
{
    Start();
    ShowForm();
    TSUZ_Form *f = SUZ_Form;
    FillZakaz({{"№", "Документ"}, {"1", "doc-1"}}, 2);
    // False means that a loop is running. The click is then refused before the page is left, so
    // its grid must still hold the document.
    SuzStopped = false;
    ClickTab(1);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), QStringLiteral("doc-1"));

    SuzStopped = true;
    f->TabSheet2->sbStop->click();
    ClickTab(1);
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    // Leaving page 0 cleared its grid; entering page 1 laid out the order station.
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
    EXPECT_EQ(f->Results().sgZakaz->Cells(1, 1), QString());
    EXPECT_FALSE(f->tsSUZ->gbCUZ->isHidden());
    EXPECT_FALSE(f->Results().pKnopki->isHidden());
    EXPECT_FALSE(f->Results().sbOpenXls->isHidden());
    EXPECT_TRUE(f->Results().sbSaveGtinXls->isHidden());

    ClickTab(3);
    EXPECT_EQ(f->PageControl1->currentIndex(), 3);
    EXPECT_EQ(ZakazGridMode, QStringLiteral("TACK"));
    EXPECT_FALSE(f->Results().sbTask_SgKod->isHidden());

    // A loop started by the stop-able request: the stop button lets the pages go again.
    SuzStopped = false;
    ClickTab(0);
    EXPECT_EQ(f->PageControl1->currentIndex(), 3);
    // The button only sets the flag; the page stays at 3 until the next click on a tab.
    f->TabSheet2->sbStop->click();
    EXPECT_TRUE(SuzStopped);
    ClickTab(0);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f->tsSUZ->gbCUZ->isHidden());
    EXPECT_TRUE(f->Results().pKnopki->isHidden());
    EXPECT_EQ(ZakazGridMode, QStringLiteral("GTIN"));

    // Selecting a page in code runs neither handler.
    ZakazGridMode = QStringLiteral("ZAKAZ");
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(ZakazGridMode, QStringLiteral("ZAKAZ"));
}

TEST_F(SuzFormTest, OrderPageMarksTheGtinsOfTheNewOrder)
{
    Start();
    ShowForm();
    TSUZ_Form *f = SUZ_Form;
    QList<QStringList> rows{QStringList(22)};
    for (const char *gtin : {"04600000000017", "04600000000024", "04600000000017"}) {
        QStringList row(22);
        row[1] = QString::fromLatin1(gtin);
        rows << row;
    }
    // Selecting the page in code runs no handler, so the page change can't clear the grids filled
    // next.
    f->PageControl1->setCurrentIndex(1);
    FillZakaz(rows, 22);
    f->Results().sgNew->SetColCount(10);
    f->Results().sgNew->SetRowCount(4);
    f->Results().sgNew->SetFixedRows(1);
    f->Results().sgNew->SetCells(1, 1, QStringLiteral("04600000000017"));
    // This GTIN isn't in the list above, so it must not mark anything; row 3 of the new order
    // stays blank for the same reason.
    f->Results().sgNew->SetCells(1, 2, QStringLiteral("04600000000099"));
    f->PageControl1Change();
    EXPECT_EQ(ZakazGridMode, QStringLiteral("GTIN"));
    // The ordered GTIN stands in rows 1 and 3, but only its first row gets the mark.
    EXPECT_EQ(Column(21), (QStringList{"1", "", ""}));
    // Counts the data rows, repeated GTINs included: three here, not two.
    EXPECT_EQ(f->Results().pColGtin->text(), QStringLiteral("3  "));
    EXPECT_FALSE(f->Results().pSgNew->isHidden());
    EXPECT_FALSE(f->Results().sbDelString->isHidden());
    EXPECT_FALSE(f->Results().sbClearZ->isHidden());
    EXPECT_FALSE(f->Results().sbSaveGtinXls->isHidden());

    // Clearing the new order takes the marks away again.
    f->Results().ClearNewOrderGrid();
    EXPECT_EQ(Column(21), (QStringList{"", "", ""}));
    EXPECT_EQ(f->Results().sgNew->RowCount(), 1);
    EXPECT_EQ(f->Results().sgNew->FixedRows(), 0);
    EXPECT_TRUE(f->Results().sbDelString->isHidden());
    EXPECT_TRUE(f->Results().sbClearZ->isHidden());
}

TEST_F(SuzFormTest, ClearAndAutoSizeOfTheSharedGrid)
{
    Start();
    TSUZ_Form *f = SUZ_Form;
    FillZakaz({{"№", "Очень длинный заголовок"}, {"1", ""}}, 2);
    f->Results().sgZakazShad->SetCells(1, 1, QStringLiteral("copy"));
    // The width is the widest text of the column, title included, plus the grid line and 4 pixels.
    // The only data cell is empty, so the title decides.
    ResultGrid::AutoSizeColumn(f->Results().sgZakaz, 1);
    EXPECT_EQ(f->Results().sgZakaz->ColWidths(1),
              f->Results().sgZakaz->TextWidth(QStringLiteral("Очень длинный заголовок"))
                  + f->Results().sgZakaz->GridLineWidth() + 4);
    // With the title gone the column has no text at all, and its width becomes -1 instead of a
    // small positive one.
    f->Results().sgZakaz->SetCells(1, 0, QString());
    ResultGrid::AutoSizeColumn(f->Results().sgZakaz, 1);
    EXPECT_EQ(f->Results().sgZakaz->ColWidths(1), -1);

    // Besides text and size, the fixed rows and columns, widths and line width are reset, so a
    // filler must set them all again. The hidden copy sgZakazShad is emptied in the same call.
    f->Results().ClearZakazGrid();
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 1);
    EXPECT_EQ(f->Results().sgZakaz->ColCount(), 1);
    EXPECT_EQ(f->Results().sgZakaz->FixedRows(), 0);
    EXPECT_EQ(f->Results().sgZakaz->FixedCols(), 0);
    EXPECT_EQ(f->Results().sgZakaz->ColWidths(0), -1);
    EXPECT_EQ(f->Results().sgZakaz->GridLineWidth(), 0);
    EXPECT_EQ(f->Results().sgZakaz->Cells(0, 0), QString());
    EXPECT_EQ(f->Results().sgZakazShad->Cells(1, 1), QString());
}
