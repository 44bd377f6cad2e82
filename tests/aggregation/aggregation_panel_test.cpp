// The aggregation panel of the page "Формирование упаковки" as the user works it: kinds,
// package types and actions chosen in their lists, the package list of a transformation,
// the package's members loaded and the help pages, against the fake True API.
#include "aggregation/aggregation_captions.h"
#include "aggregation/aggregation_page.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "aggregation/sscc_list_panel.h"
#include "codes/cis_codes_test.h"
#include "fake/cis_search_fake.h"
#include "fake/json_reply_fake.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

using namespace CisFake;

namespace {

const QString kPanelInn = QStringLiteral("7701234567");
const QString kSingle = QStringLiteral("Создание единичной упаковки");
const QString kNoBoxesMessage = QStringLiteral("Не найдено ни одной транспортной упаковки");

// An SSCC with "00", numbered n.
QString PanelSscc(int n)
{
    // Padded to eight digits, so PanelSscc(1) ends in 00000001 and the whole code has 20
    // characters. The last digit is simply that of n; no check digit is worked out.
    return QStringLiteral("001460000000%1").arg(n, 8, 10, QLatin1Char('0'));
}

QString PanelItem(int n)
{
    // Only the padded tail changes with n, so the codes have one length and differ from each
    // other, which lets the tests compare whole columns with exact lists.
    return QStringLiteral("010460000000001721500%1").arg(n, 10, 10, QLatin1Char('0'));
}

// Starts from a complete code of the fake and replaces the two fields that decide whether an entry
// enters the package list and under what text; the other fields stay as the fake made them.
CisSearchFake::Code Package(const QString &cis, const QString &type)
{
    CisSearchFake::Code c = CisSearchFake::Codes(1).first();
    c.cis = cis;
    c.generalPackageType = type;
    return c;
}

} // namespace

// Stands in for the desktop browser. QDesktopServices calls a slot of a QObject by its name, so
// the class needs Q_OBJECT and the addresses end up in a list instead of a browser window.
class UrlReceiver : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // SetUp names this slot in a string: renaming it still compiles, but the calls would no longer
    // arrive.
    void open(const QUrl &url) { opened << url; }
};

// Works the real page inside the main window m of the base fixture. Choices go through Choose and
// clicks through QTest, so the page's own handlers run; Rows and Items then read back what the
// user would see.
class AggregationPanelTest : public CisCodesTest
{
protected:
    // Built on the fake of the base class, which exists by then because a base is constructed
    // before the members.
    CisSearchFake::Search search{fake};
    UrlReceiver browser;
    // Not owned: it points at a tab of m and is valid only after SetUp.
    AggregationPage *page = nullptr;

    void SetUp() override
    {
        CisCodesTest::SetUp();
        // Catches https addresses only; one with another scheme would still go to the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        page = m->TabSheet6;
        m->INN_CZ->setText(kPanelInn);
        // The token arrived while the program ran.
        m->GoodToken();
        // The tab is opened by a click in its middle, so whatever the page does on being shown
        // happens here as well.
        QTabBar *bar = m->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(page)).center());
        // A tab widget hides the pages that are not current. Were another page in front, Shown
        // would be false for every widget of this one and the tests would fail for the wrong
        // reason.
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
    }
    void TearDown() override
    {
        // The handler is registered for the whole process, so it is taken off before this fixture
        // and its receiver go away.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        CisCodesTest::TearDown();
    }

    // Picks an entry as the user would. A failed ASSERT leaves this function, not the test that
    // called it, so the test goes on with the old choice and may report further failures.
    static void Choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // A hidden or disabled list offers the user no choice, so a test that tries one is wrong
        // about the layout. Visibility is asked relative to the window, so the window itself need
        // not be on screen.
        ASSERT_TRUE(box->isVisibleTo(box->window()) && box->isEnabled()) << box->objectName().toStdString();
        box->setCurrentIndex(index);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so it is sent
        // by hand. It is sent even when the entry was current already, as when the user picks the
        // same entry again.
        emit box->activated(index);
    }
    // True when the widget would be visible with m open, so a hidden row or panel above it counts
    // as hidden too.
    bool Shown(const QWidget *w) const { return w->isVisibleTo(m); }
    QStringList Items(const QComboBox *box) const
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // The rows of the panel shown, top to bottom, and the panels beside it.
    QString Rows() const
    {
        QStringList rows;
        // Names come from objectName, so a widget renamed there changes the expected strings. The
        // two panels come last and without the rows inside them, which the tests ask for one by
        // one.
        for (const QWidget *w : std::initializer_list<const QWidget *>{
                 page->pActionSSCC, page->pVidAgregat, page->pTipUpak, page->pSSCC, page->pKITU, page->pTipAgregat,
                 page->pKillAll, page->pSSCCxxx, page->pMassKitu})
            if (Shown(w))
                rows << w->objectName();
        return rows.join(QLatin1Char(' '));
    }
    // The tests read the list and the messages right after this call, so they rely on the request
    // being finished when the click returns.
    void RequestPackages() { QTest::mouseClick(page->btnSSCCGet, Qt::LeftButton); }
};

TEST_F(AggregationPanelTest, TypesAndActionsLayThePanelOut)
{
    // The group's list selects the SSCC type: one package typed, its SSCC generated.
    EXPECT_EQ(page->cbTypeUpak->currentText(), kSsccType);
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pSSCC"));
    EXPECT_EQ(Items(page->cbActionSSCC), QStringList({kSingle, kGenerate, kSsccPackages, kAnyType}));
    EXPECT_EQ(page->lbSsCc->text(), QStringLiteral("SSCC-код: "));
    EXPECT_TRUE(Shown(page->btnSSCCRnd));

    // A mark in the field: the change of type below has to remove it, since a code typed for one
    // type does not fit the next.
    page->edSSCC->setText(QStringLiteral("typed"));
    Choose(page->cbTypeUpak, kKiguType);
    EXPECT_EQ(Items(page->cbActionSSCC), QStringList({kSingle, kAnyType}));
    EXPECT_EQ(page->lbSsCc->text(), QStringLiteral("Код упаковки: "));
    EXPECT_FALSE(Shown(page->btnSSCCRnd));
    EXPECT_FALSE(Shown(page->sbPrintSSCC));
    EXPECT_TRUE(page->edSSCC->text().isEmpty());

    Choose(page->cbActionSSCC, kAnyType);
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pMassKitu"));
    EXPECT_EQ(page->pMassKitu->pParamPrint->sbStartPrint->text(), QStringLiteral("Подготовить для распечатки"));
    // Packages from files are being worked: another type leaves them be.
    Choose(page->cbTypeUpak, kSsccType);
    // Still the two actions of the former type. Rebuilding the list for SSCC would bring back four
    // and could take away the action being worked on.
    EXPECT_EQ(Items(page->cbActionSSCC), QStringList({kSingle, kAnyType}));
    EXPECT_TRUE(Shown(page->pMassKitu));

    // The single package has to come first: under the any-type action a change of type does not
    // refill the action list, and the generation chosen below would not be found in it.
    Choose(page->cbActionSSCC, kSingle);
    // SSCC was picked in this list before, so the choice is repeated for the handler's sake:
    // activated comes even without a change of index.
    Choose(page->cbTypeUpak, kSsccType);
    Choose(page->cbActionSSCC, kGenerate);
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pSSCCxxx"));
    Choose(page->cbActionSSCC, kSsccPackages);
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pSSCCxxx"));
    // The packages will get generated SSCC codes, so another type may not be chosen while this
    // action stands.
    EXPECT_FALSE(page->cbTypeUpak->isEnabled());
    EXPECT_FALSE(Shown(page->pSSCCxxx->pGenerateSSCC));
    EXPECT_TRUE(Shown(page->pSSCCxxx->pDivide));
}

TEST_F(AggregationPanelTest, KindsAndOperationsShowTheirRowsAndTheBox)
{
    // Set to something other than the single package, so that the fall back to it after the change
    // of kind can be seen.
    Choose(page->cbActionSSCC, kAnyType);
    Choose(page->cbAgregat, QStringLiteral("Трансформация"));
    // The action row is gone and its action with it.
    EXPECT_EQ(Rows(), QStringLiteral("pVidAgregat pKITU pTipAgregat"));
    EXPECT_EQ(page->cbActionSSCC->currentText(), kSingle);
    EXPECT_EQ(page->cbtnAgregatXML->text(), QStringLiteral("Создать файл для трансформации"));
    // Its panel is hidden at this point, yet the state is already set for the kind.
    EXPECT_FALSE(page->pMassKitu->sbTsdAgr->isEnabled());

    Choose(page->cbTipOperaz, QStringLiteral("Изъятие"));
    EXPECT_EQ(Rows(), QStringLiteral("pVidAgregat pKITU pTipAgregat pKillAll"));
    EXPECT_EQ(page->cbKillAll->text(), QStringLiteral("Очистить все упаковки из таблицы"));
    // The box is enabled only for a filled table, so a code has to be there before the click.
    FillCodes({PanelItem(1)});
    // A click on a disabled box does nothing; without this stop the failures below would point at
    // the wrong place.
    ASSERT_TRUE(page->cbKillAll->isEnabled());
    page->cbKillAll->click();
    ASSERT_TRUE(page->cbKillAll->isChecked());
    // With the box ticked the operation covers the packages of the whole table, so there is none
    // to choose and no list to request.
    EXPECT_FALSE(page->cbATK->isEnabled());
    EXPECT_FALSE(page->btnSSCCGet->isEnabled());

    // Dissolving every package keeps the box ticked, under its own caption.
    Choose(page->cbAgregat, QStringLiteral("Расформирование"));
    EXPECT_EQ(Rows(), QStringLiteral("pVidAgregat pKITU pKillAll"));
    EXPECT_EQ(page->cbKillAll->text(), QStringLiteral("Расформировать все упаковки из таблицы"));
    EXPECT_TRUE(page->cbKillAll->isChecked());
    EXPECT_EQ(page->cbtnAgregatXML->text(), QStringLiteral("Создать файл расформирования"));

    Choose(page->cbAgregat, QStringLiteral("Трансформация"));
    // Going back to addition hides the row of the box and has to untick it as well; otherwise the
    // package list would stay locked with nothing on screen to release it.
    Choose(page->cbTipOperaz, QStringLiteral("Добавление"));
    EXPECT_EQ(Rows(), QStringLiteral("pVidAgregat pKITU pTipAgregat"));
    EXPECT_FALSE(page->cbKillAll->isChecked());
    EXPECT_TRUE(page->cbATK->isEnabled());
    EXPECT_TRUE(page->btnSSCCGet->isEnabled());

    Choose(page->cbAgregat, QStringLiteral("Агрегация"));
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pSSCC"));
    EXPECT_EQ(page->cbtnAgregatXML->text(), QStringLiteral("Создать файл для агрегации"));
}

// Differs from the walk above in that the operation list is never touched: it already stands at
// addition, so the change of kind alone has to remove the tick.
TEST_F(AggregationPanelTest, BoxWithAHiddenRowIsUntickedByAddition)
{
    // Ticked for dissolving, the box must not clear packages unseen in an addition.
    FillCodes({PanelSscc(1)});
    Choose(page->cbAgregat, QStringLiteral("Расформирование"));
    page->cbKillAll->setChecked(true);
    Choose(page->cbAgregat, QStringLiteral("Трансформация"));
    EXPECT_EQ(page->cbTipOperaz->currentText(), QStringLiteral("Добавление"));
    EXPECT_FALSE(page->cbKillAll->isChecked());
    EXPECT_TRUE(page->cbATK->isEnabled());
}

TEST_F(AggregationPanelTest, DividedTableSendsEveryActionUndividedOnlyTheSinglePackage)
{
    FillCodes({PanelItem(1), PanelItem(2)});
    EXPECT_TRUE(Shown(page->btnAgregat));
    EXPECT_TRUE(page->btnAgregat->isEnabled());
    EXPECT_TRUE(page->cbtnAgregatXML->isEnabled());

    Choose(page->cbActionSSCC, kAnyType);
    EXPECT_TRUE(Shown(page->btnAgregat));
    // Shown because there is a token and a filled table, disabled because this action takes its
    // packages from the table and the table has none yet.
    EXPECT_FALSE(page->btnAgregat->isEnabled());
    EXPECT_FALSE(page->cbtnAgregatXML->isEnabled());

    // A workbook divided the table into packages.
    Grid()->SetCells(2, 0, PanelSscc(1));
    Grid()->SetCells(2, 1, PanelSscc(1));
    m->sgKodZ->SetColCount(3);
    // Set directly, as a division would leave it. The page hears of it only through the next
    // choice, which is why one follows before anything is checked.
    TableMode = QStringLiteral("Agregat");
    Choose(page->cbActionSSCC, kSingle);
    Choose(page->cbTypeUpak, kKiguType);
    // Packages of the table, no package typed; the column says what they are.
    EXPECT_EQ(page->cbActionSSCC->currentText(), kAnyType);
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pKillAll pMassKitu"));
    EXPECT_EQ(page->cbKillAll->text(), QStringLiteral("Единый документ на все агрегации"));
    EXPECT_EQ(m->sgKodZ->Cells(2, 0), QStringLiteral("Групповая упаковка (КИГУ)"));
    EXPECT_TRUE(page->btnAgregat->isEnabled());
    EXPECT_TRUE(page->cbtnAgregatXML->isEnabled());
    // The table is divided already, so dividing it again is not offered.
    EXPECT_FALSE(page->pMassKitu->bDivKitu->isEnabled());

    Choose(page->cbActionSSCC, kSingle);
    Choose(page->cbTypeUpak, kSsccType);
    // The code comes from the package column of the table; nobody typed it.
    EXPECT_EQ(page->edSSCC->text(), PanelSscc(1));
    EXPECT_EQ(m->sgKodZ->Cells(2, 0), QStringLiteral("Транспортная упаковка (SSCC)"));

    // Without a token nothing is sent.
    CurrentToken.clear();
    m->ResetToken();
    // No list is touched here, so the buttons have to be worked out again by an explicit call.
    m->EnableButton();
    EXPECT_FALSE(Shown(page->btnAgregat));
}

// "X" empties a table of packages: the page lays itself out for one package at once, its
// package field shown and empty, without waiting for an action to be chosen again.
TEST_F(AggregationPanelTest, ClearedPackagesTableShowsThePackageFieldAtOnce)
{
    FillCodes({PanelItem(1), PanelItem(2)});
    Grid()->SetCells(2, 0, PanelSscc(1));
    Grid()->SetCells(2, 1, PanelSscc(2));
    m->sgKodZ->SetColCount(3);
    TableMode = QStringLiteral("Agregat");
    Choose(page->cbTypeUpak, kSsccType);
    Choose(page->cbActionSSCC, kSingle);
    // These three checks secure the starting point: a filled field, its row hidden and the
    // generation button hidden. Without them the results after clearing could have been true from
    // the start.
    ASSERT_EQ(page->edSSCC->text(), PanelSscc(1));
    ASSERT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pKillAll"));
    ASSERT_FALSE(Shown(page->btnSSCCRnd));

    ASSERT_TRUE(Shown(m->btnClear));
    QTest::mouseClick(m->btnClear, Qt::LeftButton);
    // Back in the undivided mode; the rows checked next follow from it, with pSSCC in place of
    // pKillAll.
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pSSCC"));
    EXPECT_EQ(page->cbActionSSCC->currentText(), kSingle);
    // The code belonged to a package that is gone with the table; left in the field, it would be
    // taken for the next package.
    EXPECT_TRUE(page->edSSCC->text().isEmpty());
    for (const QWidget *w :
         std::initializer_list<const QWidget *>{page->btnSSCCRnd, page->sbPrintSSCC, page->cbClearSSCC, page->edSSCC})
        EXPECT_TRUE(Shown(w)) << w->objectName().toStdString();
    EXPECT_TRUE(page->cbTypeUpak->isEnabled());

    // A package typed and generated works at once.
    page->edSSCC->setText(QStringLiteral("typed"));
    FillCodes({PanelItem(3)});
    // Codes loaded into an undivided table leave the typed package alone, unlike the packages of a
    // divided one, which fill this field.
    EXPECT_EQ(page->edSSCC->text(), QStringLiteral("typed"));
    EXPECT_TRUE(page->btnAgregat->isEnabled());

    // The rows of the packages panel follow a table cleared with the action that shows it.
    Grid()->SetCells(2, 0, PanelSscc(1));
    TableMode = QStringLiteral("Agregat");
    Choose(page->cbActionSSCC, kAnyType);
    ASSERT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pKillAll pMassKitu"));
    QTest::mouseClick(m->btnClear, Qt::LeftButton);
    // Only pKillAll goes, as it belongs to the divided table. pMassKitu belongs to the action, and
    // the action is kept.
    EXPECT_EQ(Rows(), QStringLiteral("pActionSSCC pVidAgregat pTipUpak pMassKitu"));
    EXPECT_EQ(page->cbActionSSCC->currentText(), kAnyType);
}

TEST_F(AggregationPanelTest, PackageListHoldsTheBoxesInReplyOrder)
{
    Choose(page->cbAgregat, QStringLiteral("Трансформация"));
    // Two boxes in descending order between other kinds of package: the list has to drop the
    // others and must not sort what is left.
    search.SetCodes({Package(PanelSscc(2), QStringLiteral("BOX")), Package(PanelItem(5), QStringLiteral("GROUP")),
                     Package(PanelSscc(1), QStringLiteral("BOX")),
                     Package(QStringLiteral("ATK"), QStringLiteral("ATK"))});
    // The mode and the colour are set beforehand so that their change by a successful request can
    // be seen below.
    TableMode = QStringLiteral("Agregat");
    PaintRequired(page->cbATK, true);
    RequestPackages();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Items(page->cbATK), QStringList({PanelSscc(2), PanelSscc(1)}));
    EXPECT_EQ(page->cbATK->currentText(), PanelSscc(2));
    EXPECT_NE(PaintedColor(page->cbATK), kRequiredColor);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    ASSERT_EQ(search.Bodies().size(), 1);
    // The request asks for codes that have children, so single goods are left out by the server
    // and not by the page.
    EXPECT_TRUE(search.Bodies().first().contains("\"haveChildren\":true"));

    // Codes with children but no box among them: the list is emptied.
    search.SetCodes({Package(PanelItem(5), QStringLiteral("GROUP"))});
    RequestPackages();
    EXPECT_EQ(Messages(), QStringList({kNoBoxesMessage}));
    // The reply had an entry, so the old list is replaced by an empty one; an empty reply would
    // have kept it.
    EXPECT_EQ(page->cbATK->count(), 0);
}

TEST_F(AggregationPanelTest, PackageListFailuresAreToldAndKeepTheList)
{
    Choose(page->cbAgregat, QStringLiteral("Расформирование"));
    // An entry that no reply contains: if it is still there at the end, none of the four requests
    // touched the list.
    page->cbATK->addItem(PanelSscc(7));
    // Answers are tied to the number of the request, so the three clicks below meet them in this
    // order, and the messages have to come in the same order.
    search.AnswerRequest(1, JsonReplyFake::JsonBody(nlohmann::json{{"result", nlohmann::json::array()}}));
    search.AnswerRequest(2, JsonReplyFake::ErrorReply(500, QStringLiteral("Сервис недоступен")));
    search.AnswerRequest(3, JsonReplyFake::Json(200, QByteArrayLiteral("{}")));
    RequestPackages();
    RequestPackages();
    RequestPackages();
    // From here on nothing answers at the host, which gives the message for status 0.
    UseTrueApiHost(QStringLiteral("127.0.0.1:1"));
    // Set only before the last request: a failure has to leave the mode alone, where a successful
    // list resets it.
    TableMode = QStringLiteral("Agregat");
    RequestPackages();
    EXPECT_EQ(Messages(), QStringList({kNoBoxesMessage, QStringLiteral("Ошибка (500) Сервис недоступен"),
                                       QStringLiteral("Сервер вернул пустой ответ. Повторите запрос позже"),
                                       QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")}));
    EXPECT_EQ(Items(page->cbATK), QStringList({PanelSscc(7)}));
    EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
}

TEST_F(AggregationPanelTest, LeavingThePackageOfATransformationLoadsItsMembers)
{
    cis.SetInfo(PanelSscc(3), PackInfo(PanelSscc(3), {PanelItem(1), PanelItem(2), PanelItem(3)}));
    // A code that is not a member of the package, so its absence afterwards proves that the
    // members replaced the table and were not added to it.
    FillCodes({PanelItem(9)});
    Choose(page->cbAgregat, QStringLiteral("Трансформация"));
    page->cbATK->setFocus();
    QTest::keyClicks(page->cbATK->lineEdit(), PanelSscc(3));
    // Sent straight to the box, so the result does not depend on the window being active.
    // sendEvent does not take the event over, so the same object on the stack can serve again
    // below.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(page->cbATK, &out);
    EXPECT_EQ(Column(1), QStringList({PanelItem(1), PanelItem(2), PanelItem(3)}));
    // The rows are numbered anew from 1 to fit the loaded members.
    EXPECT_EQ(Column(0), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // One query with one code: the package alone is asked about, and its members come with the
    // answer.
    EXPECT_EQ(cis.Blocks(), QList<QStringList>({{PanelSscc(3)}}));
    EXPECT_TRUE(Shown(page->btnAgregat));

    // Leaving again asks nothing more; 19 characters are no package.
    QApplication::sendEvent(page->cbATK, &out);
    page->cbATK->setEditText(PanelSscc(3).left(19));
    QApplication::sendEvent(page->cbATK, &out);
    EXPECT_EQ(cis.Blocks().size(), 1);

    // Another kind does not load a package.
    cis.SetInfo(PanelSscc(4), PackInfo(PanelSscc(4), {PanelItem(4)}));
    Choose(page->cbAgregat, QStringLiteral("Расформирование"));
    page->cbATK->setEditText(PanelSscc(4));
    QApplication::sendEvent(page->cbATK, &out);
    EXPECT_EQ(cis.Blocks().size(), 1);
    // Neither the short code nor the other kind may raise a dialog: leaving the field is no
    // request by the user.
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(AggregationPanelTest, HelpOpensThePageOfTheActionShown)
{
    // The host of the help pages is read from the settings, so it is written there before the
    // first click; the path after it is the one ActionHelpPath gives for the action.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("Maker"), QStringLiteral("help.example"));
    const std::pair<QString, const char *> pages[] = {
        {kSingle, "https://help.example/agregat/#onesscc"},
        {kGenerate, "https://help.example/agregat/#bigsscc"},
        {kSsccPackages, "https://help.example/agregat/#onlysscc"},
        {kAnyType, "https://help.example/agregat/#fixsscc"},
    };
    for (const auto &[action, url] : pages) {
        Choose(page->cbActionSSCC, action);
        // Emptied after the choice and before the click, so an address opened by the choice itself
        // would not count. The comparison with a list of one also catches a page opened twice.
        browser.opened.clear();
        QTest::mouseClick(page->cbHelpAgregation, Qt::LeftButton);
        EXPECT_EQ(browser.opened, QList<QUrl>({QUrl(QString::fromLatin1(url))})) << action.toStdString();
    }
    // An emptied list names no page.
    page->cbActionSSCC->clear();
    browser.opened.clear();
    QTest::mouseClick(page->cbHelpAgregation, Qt::LeftButton);
    EXPECT_TRUE(browser.opened.isEmpty());
}

#include "aggregation_panel_test.moc"
