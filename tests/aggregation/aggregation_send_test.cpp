// The packaging page's send and file buttons as a user drives them: the questions asked,
// the signed documents the fake national system receives, the runs of one document per
// package with their account, and the XML files for upload by hand.
#include "aggregation/aggregation_page.h"
#include "aggregation/core/aggregation_body.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "aggregation/sscc_list_panel.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "core/shared_state.h"
#include "fake/cis_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/gui/tray_balloon.h"
#include "support/parsed_xml.h"
#include "support/qt_printers.h"
#include "support/signed_program.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace TrueApiDocsFake;
using aggregation::PackageType;

namespace {

// A ten-digit INN that passes its own check: the weighted sum of the first nine digits is 267, and
// 267 mod 11 is 3, the last digit. Tests of other behaviour need this, as a wrong INN stops both
// buttons before anything else happens.
const QString kSenderInn = QStringLiteral("7707083893");
// These texts are looked up in the group combo box by exact match, so they must equal its entries
// letter for letter. The group decides the form of a set's document: this one gives
// SETS_AGGREGATION, the radio group an AGGREGATION_DOCUMENT marked PRODUCT_SET, and the chemistry
// group allows no XML files at all.
const QString kBio = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
const QString kRadio = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");
const QString kChemistry = QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ");

// Packages: SSCC codes of 18 and 20 digits, a set code of 31 characters.
const QString kSsccA = QStringLiteral("046098765000000018");
// The longer form is "00" followed by the 18 digits. The last digit is a check digit: here the 17
// digits before it, weighted 3, 1, 3 and so on, add up to 105, so 5 brings the sum to 110.
// Changing a digit of these constants without recomputing it makes the program refuse the package.
const QString kSsccB = QStringLiteral("00046098765000000025");
const QString kSsccC = QStringLiteral("00046098765000000032");
const QString kSet = QStringLiteral("0204600000000017215NaborKIN0001");
// Members of 31 characters; one holds a double quote.
QString SentItem(int n)
{
    // The number is padded to seven digits so that the length stays 31: SentItem(1) ends in
    // abc"d0000001. The quote makes each document and file prove that the member was escaped on
    // the way out.
    return QStringLiteral("0104600000000017215abc\"d%1").arg(n, 7, 10, QLatin1Char('0'));
}
// Item(n) as a JSON string.
QByteArray J(int n)
{
    // Must stay in step with SentItem: same prefix, same padding to seven digits, but with the
    // quote written as \" as it stands in the raw body. The tests compare bodies as text, not as
    // parsed JSON.
    return "\"0104600000000017215abc\\\"d" + QByteArray::number(n).rightJustified(7, '0') + "\"";
}

// The question texts are compared whole with what the dialogs recorded, so line breaks, spaces and
// punctuation count. A change of wording in the program has to be repeated here.
const QString kAskAggregation = QStringLiteral("Вы уверены, что хотите отправить документ агрегации в ГИС МТ?");
const QString kAskAllInOne = QStringLiteral("Вы уверены, что хотите создать один общий документ агрегации в ГИС МТ?");
const QString kAskSets = QStringLiteral("Вы уверены, что хотите сформировать наборы в ГИС МТ?");
const QString kAskTransform = QStringLiteral("Вы уверены, что хотите отправить документ трансформации в ГИС МТ?");
const QString kAskRemoveAll = QStringLiteral("Вы уверены, что хотите изъять все коды из упаковок?");
const QString kAskLoad =
    QStringLiteral("Для изъятия всех кодов из упаковок необходимо их получить \r\nиз ГИС МТ. Этот процесс может "
                   "занять продолжительное время\r\n\r\nВы уверены, что Вам это действительно нужно?");
const QString kAskDisaggregateAll =
    QStringLiteral("ВНИМАНИЕ!\r\nБудут расформированы ВСЕ!!! упаковки в таблице и Вы не сможете их больше "
                   "использовать\r\nВы уверены, что именно этого хотите?");
const QString kAskDisaggregateOne =
    QStringLiteral("ВНИМАНИЕ!\r\nУпаковка будет расформирована и Вы не сможете ее больше использовать\r\nВы уверены, "
                   "что хотите расформировать упаковку в ГИС МТ?");
QString AskEach(int n)
{
    // The number counts different packages, not rows: the four rows A, A, B, A give AskEach(2).
    return QStringLiteral("Вы уверены, что хотите создать %1 шт. документов агрегация в ГИС МТ?").arg(n);
}
// The answer is the service's own refusal text, placed unchanged between the two fixed lines.
QString AskGoOn(const QString &answer)
{
    return QStringLiteral("Ошибка создания документа агрегации: \r\n") + answer
           + QStringLiteral("\r\nПродолжить дальнейшее создание?");
}

// A row of the code table: member (column 1) and package (column 2).
struct SentRow {
    QString member;
    // The default lets a row be written with one value, as in {SentItem(1)}. In tables that list
    // packages only, the package code stands in the member column and this one stays empty.
    QString package{};
};

// What the panel is set to before a click.
struct Panel {
    // The designated initialisers in the tests must follow the order of these fields. A field left
    // out keeps its default, so a bare Panel is an SSCC aggregation in the bio group outside the
    // "Agregat" table.
    const QString *group = &kBio;
    // Used directly as the index in cbAgregat, so the numbers depend on the order of that box's
    // entries.
    int kind = 0; // Агрегация, Трансформация, Расформирование
    // Cast to the index in cbTypeUpak, which ties the order of the enum's values to the order of
    // the box.
    PackageType type = PackageType::Sscc;
    bool agregat = false; // TableMode "Agregat"
    bool killAll = false;
    bool removing = false; // "Изъятие"
    // The package typed for aggregation, when the table does not name the packages itself.
    QString edSSCC{};
    // The package that a transformation adds to or takes from, or the one to dissolve. It is not
    // read as the target when killAll makes the table supply the packages.
    QString cbATK{};
    std::vector<SentRow> rows;
};

// Runs the whole program against the fake service. A test sets the panel with Set, queues dialog
// answers, clicks through Send or WriteFile, then compares Sent, Asked and Messages with the
// expected texts. Answers are queued after Set, because Set ends by clearing the dialogs.
class AggregationSendTest : public SignedProgramTest<>
{
protected:
    // Each test gets a new fixture and so its own empty directory, which Qt deletes with its
    // contents. That is why tests can check that no file was written at all.
    QTemporaryDir dir;
    // Neither pointer is owned. They are filled in SetUp and must not be used before Start has
    // run.
    TMarkirovka *m = nullptr;
    AggregationPage *page = nullptr;

    // The order matters: the settings are written before Start, and the window pointer is read
    // after it. The tray balloon is forgotten so that a later LastTrayBalloon can't return one
    // left by an earlier test.
    void SetUp() override
    {
        SignedProgramTest::SetUp();
        WriteSignedSettings();
        Start();
        m = Markirovka;
        page = m->TabSheet6;
        HoldToken();
        TableMode = QStringLiteral("CZ");
        ForgetTrayBalloon();
        Accepting();
    }
    void TearDown() override
    {
        SignedProgramTest::TearDown();
        // TableMode is shared by the whole process and outlives the window. A test that leaves
        // "Agregat" behind would change the starting state of whatever runs next in the same
        // binary.
        TableMode = QStringLiteral("CZ");
    }

    // Qt emits activated only when a user picks an entry, not on setCurrentIndex. Without the
    // explicit emit, handlers connected to that signal would not run and the page would keep the
    // state of the previous choice.
    static void Choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The group chosen, the table filled, the page opened by its tab and the panel set.
    void Set(const Panel &p)
    {
        QComboBox *groups = m->cbGrupp;
        // findText returns -1 for a name that is not in the box, and Choose would then clear the
        // selection instead of failing here.
        Choose(groups, groups->findText(*p.group));
        m->Codes().Clear();
        StringGrid *grid = m->sgKod;
        grid->BeginUpdate();
        // Column 0 holds the row number, 1 the member and 2 the package, so at least three columns
        // are needed. A wider grid keeps its width.
        grid->SetColCount(std::max(grid->ColCount(), 3));
        // An empty list of rows still leaves one row in the grid.
        grid->SetRowCount(int(std::max<size_t>(p.rows.size(), 1)));
        for (int r = 0; r < int(p.rows.size()); ++r)
            grid->SetRows(r, {QString::number(r + 1), p.rows[size_t(r)].member, p.rows[size_t(r)].package});
        grid->EndUpdate();
        // TableMode is set after the grid is filled and before EnableButton and the opening of the
        // tab, so that both see the new mode together with the new rows.
        TableMode = p.agregat ? QStringLiteral("Agregat") : QStringLiteral("CZ");
        m->EnableButton();
        m->GoodToken();
        QTabBar *bar = m->PageControl1->tabBar();
        // The page is opened by a real click on its tab rather than by setting the index, so it
        // goes through the same steps as for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(page)).center());
        // A failed ASSERT leaves only this helper, not the test that called it. The same holds for
        // Send and WriteFile.
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
        m->INN_CZ->setText(kSenderInn);
        Choose(page->cbAgregat, p.kind);
        Choose(page->cbTypeUpak, int(p.type));
        Choose(page->cbTipOperaz, p.removing ? 1 : 0);
        page->edSSCC->setText(p.edSSCC);
        page->cbATK->setEditText(p.cbATK);
        page->cbKillAll->setChecked(p.killAll);
        // Hidden here so that its state after a click tells whether that click opened it. The
        // cases of a loop share one window, and an earlier case may have left the panel open.
        page->pMassKitu->pParamPrint->hide();
        // Comes last so that dialogs raised while the page was being set up are not counted as
        // caused by the click.
        dialogs->Clear();
    }

    // The button is checked first because a click on a hidden or disabled button would do nothing,
    // and a test expecting no documents would then pass for the wrong reason. The tests read the
    // results straight after this call, so the whole run, questions included, has to finish inside
    // the click.
    void Send()
    {
        ASSERT_TRUE(page->btnAgregat->isVisible() && page->btnAgregat->isEnabled());
        QTest::mouseClick(page->btnAgregat, Qt::LeftButton);
    }
    void WriteFile()
    {
        ASSERT_TRUE(page->cbtnAgregatXML->isEnabled());
        QTest::mouseClick(page->cbtnAgregatXML, Qt::LeftButton);
    }

    // The documents received as "TYPE body", each checked to be signed.
    QStringList Sent() const
    {
        QStringList sent;
        for (const SentDocument &d : SentDocuments(fake)) {
            EXPECT_TRUE(d.signature.ok && d.signature.detached) << d.type.toStdString();
            sent << d.type + QLatin1Char(' ') + QString::fromUtf8(d.document);
        }
        return sent;
    }
    // Dialogs are logged by kind: "message", "ask" and "box". A notice of kind "box" doesn't show
    // up in Messages, so tests that must rule out any dialog call Texts with no argument.
    QStringList Messages() const { return dialogs->Texts(QStringLiteral("message")); }
    QStringList Asked() const { return dialogs->Texts(QStringLiteral("ask")); }
};

// Builds the same "TYPE body" string as Sent. The comparison is textual, so the order of the JSON
// keys is part of what is expected.
QString Doc(const char *type, const QByteArray &body)
{
    return QString::fromLatin1(type) + QLatin1Char(' ') + QString::fromUtf8(body);
}

// Adds quotes but escapes nothing, which is enough for the INN and for package codes. Members
// contain a quote and need J instead.
QByteArray Quoted(const QString &text)
{
    return '"' + text.toUtf8() + '"';
}

// Kind × mode × type × box: the question asked and, after OK, the documents sent; Cancel
// sends nothing and leaves the print-run panel hidden.
TEST_F(AggregationSendTest, EachCaseAsksItsQuestionAndSendsItsDocuments)
{
    const QByteArray inn = Quoted(kSenderInn);
    const QByteArray a = Quoted(kSsccA), b = Quoted(kSsccB), set = Quoted(kSet);
    // Packages A, A, B, A: A is one unit of three members.
    const std::vector<SentRow> abba = {
        {SentItem(1), kSsccA}, {SentItem(2), kSsccA}, {SentItem(3), kSsccB}, {SentItem(4), kSsccA}};
    // Two rows with the same set make one unit with two members.
    const std::vector<SentRow> sets = {{SentItem(1), kSet}, {SentItem(2), kSet}};
    // Rows 1, 2 and 4 belong to A although B stands between them. Units follow the first
    // appearance of their package: sorted as text, B ("00...") would come before A ("04..."), so
    // this order also shows that nothing is sorted.
    const QByteArray unitsAB = "[{\"unitSerialNumber\":" + a + ",\"aggregationType\":\"AGGREGATION\",\"sntins\":["
                               + J(1) + "," + J(2) + "," + J(4) + "]},{\"unitSerialNumber\":" + b
                               + ",\"aggregationType\":\"AGGREGATION\",\"sntins\":[" + J(3) + "]}]";
    // For an SSCC table killAll picks between one common document and one document per package:
    // the rows A, A, B, A give one document with two units when it is set, and two documents when
    // it is not. In the transformation and dissolving cases the same box extends the action to
    // every package of the table.
    const struct {
        const char *name;
        Panel panel;
        QString question;
        QStringList sent;
        // True only for the aggregation cases that work from an "Agregat" table. A single package,
        // a transformation and a dissolving leave the panel hidden.
        bool printPanel;
    } cases[] = {
        {"one package",
         {.edSSCC = kSsccA, .rows = {{SentItem(1)}, {SentItem(2)}}},
         kAskAggregation,
         {Doc("AGGREGATION_DOCUMENT", "{\"participantId\":" + inn + ",\"aggregationUnits\":[{\"unitSerialNumber\":" + a
                                          + ",\"aggregationType\":\"AGGREGATION\",\"sntins\":[" + J(1) + "," + J(2)
                                          + "]}]}")},
         false},
        {"one set, bio",
         {.type = PackageType::Kin, .edSSCC = kSet, .rows = {{SentItem(1)}}},
         kAskAggregation,
         {Doc("SETS_AGGREGATION", "{\"participantId\":" + inn + ",\"aggregationUnits\":[{\"unitSerialNumber\":" + set
                                      + ",\"aggregationType\":\"SETS_AGGREGATION\",\"sntins\":[" + J(1) + "]}]}")},
         false},
        {"one set, radio",
         {.group = &kRadio, .type = PackageType::Kin, .edSSCC = kSet, .rows = {{SentItem(1)}}},
         kAskAggregation,
         {Doc("AGGREGATION_DOCUMENT", "{\"participantId\":" + inn
                                          + ",\"aggregationUnits\":[{\"unitSerialNumber\":" + set
                                          + ",\"aggregationType\":\"AGGREGATION\",\"unitSerialNumberType\":"
                                            "\"PRODUCT_SET\",\"sntins\":["
                                          + J(1) + "]}]}")},
         false},
        {"table in one document",
         {.agregat = true, .killAll = true, .rows = abba},
         kAskAllInOne,
         {Doc("AGGREGATION_DOCUMENT", "{\"participantId\":" + inn + ",\"aggregationUnits\":" + unitsAB + "}")},
         true},
        {"table of sets, bio",
         {.type = PackageType::Kin, .agregat = true, .rows = sets},
         kAskSets,
         {Doc("SETS_AGGREGATION", "{\"participantId\":" + inn + ",\"aggregationUnits\":[{\"unitSerialNumber\":" + set
                                      + ",\"aggregationType\":\"SETS_AGGREGATION\",\"sntins\":[" + J(1) + "," + J(2)
                                      + "]}]}")},
         true},
        {"table of sets, radio",
         {.group = &kRadio, .type = PackageType::Kin, .agregat = true, .rows = sets},
         kAskSets,
         {Doc("AGGREGATION_DOCUMENT", "{\"participantId\":" + inn
                                          + ",\"aggregationUnits\":[{\"unitSerialNumber\":" + set
                                          + ",\"aggregationType\":\"AGGREGATION\",\"unitSerialNumberType\":"
                                            "\"PRODUCT_SET\",\"sntins\":["
                                          + J(1) + "," + J(2) + "]}]}")},
         true},
        {"one document per package",
         {.agregat = true, .rows = abba},
         AskEach(2),
         {Doc("AGGREGATION_DOCUMENT", "{\"participantId\":" + inn + ",\"aggregationUnits\":[{\"unitSerialNumber\":" + a
                                          + ",\"aggregationType\":\"AGGREGATION\",\"sntins\":[" + J(1) + "," + J(2)
                                          + "," + J(4) + "]}]}"),
          Doc("AGGREGATION_DOCUMENT", "{\"participantId\":" + inn + ",\"aggregationUnits\":[{\"unitSerialNumber\":" + b
                                          + ",\"aggregationType\":\"AGGREGATION\",\"sntins\":[" + J(3) + "]}]}")},
         true},
        {"transformation",
         {.kind = 1, .cbATK = kSsccC, .rows = {{kSsccB}, {SentItem(1)}}},
         kAskTransform,
         {Doc("REAGGREGATION_DOCUMENT", "{\"participant_inn\":" + inn
                                            + ",\"reaggregation_type\":\"ADDING\",\"uit_uitu_list\":[{\"kitu\":" + b
                                            + "},{\"uit_uitu\":" + J(1) + "}],\"uitu\":" + Quoted(kSsccC) + "}")},
         false},
        {"taking out of one package",
         {.kind = 1, .removing = true, .cbATK = kSsccC, .rows = {{SentItem(2)}}},
         kAskTransform,
         {Doc("REAGGREGATION_DOCUMENT", "{\"participant_inn\":" + inn
                                            + ",\"reaggregation_type\":\"REMOVING\",\"uit_uitu_list\":[{\"uit_uitu\":"
                                            + J(2) + "}],\"uitu\":" + Quoted(kSsccC) + "}")},
         false},
        {"taking out of every package of the table",
         {.kind = 1, .agregat = true, .killAll = true, .removing = true, .rows = abba},
         kAskRemoveAll,
         {Doc("REAGGREGATION_DOCUMENT",
              "{\"participant_inn\":" + inn + ",\"reaggregation_type\":\"REMOVING\",\"uit_uitu_list\":[{\"uit_uitu\":"
                  + J(1) + "},{\"uit_uitu\":" + J(2) + "},{\"uit_uitu\":" + J(4) + "}],\"uitu\":" + a + "}"),
          Doc("REAGGREGATION_DOCUMENT", "{\"participant_inn\":" + inn
                                            + ",\"reaggregation_type\":\"REMOVING\",\"uit_uitu_list\":[{\"uit_uitu\":"
                                            + J(3) + "}],\"uitu\":" + b + "}")},
         false},
        {"dissolving one package",
         {.kind = 2, .cbATK = kSsccC, .rows = {{SentItem(1)}}},
         kAskDisaggregateOne,
         {Doc("DISAGGREGATION_DOCUMENT",
              "{\"participant_inn\":" + inn + ",\"products_list\":[{\"uitu\":" + Quoted(kSsccC) + "}]}")},
         false},
        {"dissolving every package of the table",
         {.kind = 2, .killAll = true, .rows = {{kSsccA}, {kSsccB}}},
         kAskDisaggregateAll,
         {Doc("DISAGGREGATION_DOCUMENT",
              "{\"participant_inn\":" + inn + ",\"products_list\":[{\"uitu\":" + a + "},{\"uitu\":" + b + "}]}")},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Accepting();
        Set(c.panel);
        // The cancelled pass goes first. The second pass does not call Set again, so it also shows
        // that cancelling left the panel and the table as they were.
        dialogs->QueueAnswer(mrCancel);
        Send();
        EXPECT_EQ(Asked(), QStringList{c.question});
        // Holds from the second case on only because the documents of the case before have been
        // dropped by then.
        EXPECT_TRUE(Sent().isEmpty());
        EXPECT_TRUE(page->pMassKitu->pParamPrint->isHidden());

        Accepting();
        // No answer is queued this time, so the dialogs' default answer has to be the one that
        // goes on.
        Send();
        // Guards front(), which must not be called on an empty list. Only the first question is
        // compared in this pass.
        ASSERT_FALSE(Asked().isEmpty());
        EXPECT_EQ(Asked().front(), c.question);
        EXPECT_EQ(Sent(), c.sent);
        // isHidden reads the panel's own flag and does not depend on whether its parents are
        // shown.
        EXPECT_EQ(!page->pMassKitu->pParamPrint->isHidden(), c.printPanel);
        EXPECT_FALSE(m->ProgressBar1->isVisible());
    }
}

// The run of one document per package ends with what came of it.
TEST_F(AggregationSendTest, PerPackageRunTellsWhatWasCreatedAndWhatWasNot)
{
    // One member per package, so the number of rows, packages and expected documents is the same.
    const std::vector<SentRow> three = {{SentItem(1), kSsccA}, {SentItem(2), kSsccB}, {SentItem(3), kSsccC}};
    // The quotes check that the service's text reaches both the question and the final account
    // intact.
    const QString refusal = QStringLiteral("Упаковка \"B\" уже агрегирована");
    const struct {
        const char *name;
        // Used up in order, after which each further document gets the closing reply "d2". With
        // {d1, refusal} the first is created, the second refused and the third created.
        QList<FakeService::Reply> replies;
        QList<int> answers; // to the question after a refusal
        // Counts the documents the service received, refused ones included. Going on gives 3
        // received and 2 created; cancelling gives 2 received and 1 created, with one package
        // never sent.
        int sent;
        QStringList asked;
        QString account;
    } cases[] = {
        {"all created", {}, {}, 3, {AskEach(3)}, QStringLiteral("Все документы агрегации yспешно отправлены")},
        {"refused, go on",
         {Created(QStringLiteral("d1")), Refused(400, refusal)},
         {mrOk},
         3,
         {AskEach(3), AskGoOn(refusal)},
         QStringLiteral("Создано документов агрегации: 2 из 3\r\n\r\nНе созданы документы упаковок:\r\n") + kSsccB
             + QStringLiteral(": ") + refusal},
        {"refused, cancel",
         {Created(QStringLiteral("d1")), Refused(400, refusal)},
         {mrCancel},
         2,
         {AskEach(3), AskGoOn(refusal)},
         QStringLiteral("Создано документов агрегации: 1 из 3\r\n\r\nНе созданы документы упаковок:\r\n") + kSsccB
             + QStringLiteral(": ") + refusal
             + QStringLiteral("\r\n\r\nСоздание прервано. Не отправлено упаковок: 1, первая из них ") + kSsccC},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Set({.agregat = true, .rows = three});
        Accepting();
        // Comes after Accepting, so that the scripted replies are the ones in force when the run
        // starts.
        AnswerDocuments(fake, c.replies, Created(QStringLiteral("d2")));
        // This first answer belongs to the question that opens the run. The answers of the case
        // follow it in the queue and go to the questions after a refusal.
        dialogs->QueueAnswer(mrOk);
        for (int answer : c.answers)
            dialogs->QueueAnswer(answer);
        Send();
        EXPECT_EQ(Sent().size(), c.sent);
        EXPECT_EQ(Asked(), c.asked);
        EXPECT_EQ(Messages(), QStringList{c.account});
        EXPECT_FALSE(m->ProgressBar1->isVisible());
        // The panel opens even when the run was broken off halfway, unlike a cancel at the opening
        // question, which leaves it hidden.
        EXPECT_FALSE(page->pMassKitu->pParamPrint->isHidden());
    }
}

// Outside the "Agregat" table the packages' members are loaded first; each removal is
// announced in the tray and the run ends with its account.
TEST_F(AggregationSendTest, RemovalLoadsTheMembersAndAccountsForARefusal)
{
    CisFake::CisService cis(fake);
    // The service must know the packages before the click, since the members sent later come from
    // these answers and not from the table.
    cis.SetInfo(kSsccA, CisFake::PackInfo(kSsccA, {SentItem(1), SentItem(2)}));
    cis.SetInfo(kSsccB, CisFake::PackInfo(kSsccB, {SentItem(3)}));
    // The table lists packages only, in the member column, and the mode is not "Agregat". That is
    // what makes the program ask to load the members first.
    Set({.kind = 1, .killAll = true, .removing = true, .rows = {{kSsccA}, {kSsccB}}});
    const QString refusal = QStringLiteral("Документ не прошёл проверку");
    // The first document, for package A, is refused and the second, for B, is created as doc-7.
    // The account therefore reads 1 of 2 and names A.
    AnswerDocuments(fake, {Refused(400, refusal)}, Created(QStringLiteral("doc-7")));
    Send();
    // Exactly two questions: unlike the creation of one document per package, a refusal here does
    // not ask whether to go on.
    EXPECT_EQ(Asked(), QStringList({kAskLoad, kAskRemoveAll}));
    // Both packages are asked about in one request, not one request each.
    EXPECT_EQ(cis.ShortBlocks(), QList<QStringList>({{kSsccA, kSsccB}}));
    // Loading turns the table into one of members with their packages, and the mode changes with
    // it.
    EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
    const QByteArray inn = Quoted(kSenderInn);
    EXPECT_EQ(Sent(), QStringList({Doc("REAGGREGATION_DOCUMENT",
                                       "{\"participant_inn\":" + inn
                                           + ",\"reaggregation_type\":\"REMOVING\",\"uit_uitu_list\":[{\"uit_uitu\":"
                                           + J(1) + "},{\"uit_uitu\":" + J(2) + "}],\"uitu\":" + Quoted(kSsccA) + "}"),
                                   Doc("REAGGREGATION_DOCUMENT",
                                       "{\"participant_inn\":" + inn
                                           + ",\"reaggregation_type\":\"REMOVING\",\"uit_uitu_list\":[{\"uit_uitu\":"
                                           + J(3) + "}],\"uitu\":" + Quoted(kSsccB) + "}")}));
    // Only the latest balloon is kept. B is the last package handled, so it is the one that names
    // doc-7.
    const TrayBalloon balloon = LastTrayBalloon();
    EXPECT_EQ(balloon.title, QStringLiteral("Korvana уведомление!!!"));
    EXPECT_EQ(balloon.text, QStringLiteral("Создан документ: doc-7"));
    EXPECT_EQ(balloon.icon, QSystemTrayIcon::Warning);
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Создано документов изъятия кодов из упаковок: 1 из 2\r\n\r\nНе созданы "
                                         "документы упаковок:\r\n")
                          + kSsccA + QStringLiteral(": ") + refusal});
    EXPECT_FALSE(m->ProgressBar1->isVisible());
}

// A written-off package stops the removal before any document, after its message.
TEST_F(AggregationSendTest, RemovalStopsAtAWrittenOffPackage)
{
    CisFake::CisService cis(fake);
    cis.SetInfo(kSsccA, CisFake::PackInfo(kSsccA, {SentItem(1)}));
    // The status is given for B alone. It stands in the second row, and the message counts rows
    // from 1.
    cis.SetInfo(kSsccB, CisFake::PackInfo(kSsccB, {SentItem(3)}, QStringLiteral("WRITTEN_OFF")));
    Set({.kind = 1, .killAll = true, .removing = true, .rows = {{kSsccA}, {kSsccB}}});
    Send();
    // The question about removing is never reached: the statuses are checked between loading the
    // members and asking to remove them.
    EXPECT_EQ(Asked(), QStringList{kAskLoad});
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("В таблице найдены упаковки с не допустимым статусом:\r\nСПИСАН "
                                                     "(строка 2)\r\n\r\nУдалите их из таблицы и попробуйте снова")});
    EXPECT_TRUE(Sent().isEmpty());
}

// The stop button beside the progress bar ends a removal run between two packages.
TEST_F(AggregationSendTest, StopButtonEndsTheRemovalRunBetweenPackages)
{
    Set({.kind = 1,
         .agregat = true,
         .killAll = true,
         .removing = true,
         .rows = {{SentItem(1), kSsccA}, {SentItem(2), kSsccB}, {SentItem(3), kSsccC}}});
    QPushButton *stop = nullptr;
    // Both locals are captured by reference in the handler and in the queued call. That works
    // because they are used only while Send is still running inside this test.
    int documents = 0;
    // The click is queued to the window's thread instead of being made in the handler, so it
    // arrives while the run is waiting for the reply to the second document. That document is
    // still finished and counted, and the stop takes effect before the third: 2 of 3.
    fake.Handle(QStringLiteral("POST"), kCreatePath, [&](const FakeService::Request &) {
        // While the second document goes out the user presses the stop button.
        if (++documents == 2)
            QMetaObject::invokeMethod(
                m,
                [&] {
                    stop = m->findChild<QPushButton *>(QStringLiteral("btnStopPackages"));
                    // Leaves only this lambda when it fails. The run then goes on to the third
                    // package and the counts below fail too.
                    ASSERT_NE(stop, nullptr);
                    EXPECT_TRUE(stop->isVisible());
                    // Input to the rest of the window waits for the run.
                    QTest::mouseClick(page->btnAgregat, Qt::LeftButton);
                    QTest::mouseClick(stop, Qt::LeftButton);
                },
                Qt::QueuedConnection);
        return Created(QStringLiteral("doc-%1").arg(documents));
    });
    Send();
    EXPECT_EQ(Sent().size(), 2);
    // A single question, together with two documents, shows that the click on the send button
    // during the run did not start a second one.
    EXPECT_EQ(Asked(), QStringList{kAskRemoveAll});
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Создано документов изъятия кодов из упаковок: 2 из 3\r\n\r\nСоздание "
                                         "прервано. Не отправлено упаковок: 1, первая из них ")
                          + kSsccC});
    // The button exists only while a run is going on. It is looked up again because the pointer
    // saved earlier may no longer be valid.
    EXPECT_EQ(m->findChild<QPushButton *>(QStringLiteral("btnStopPackages")), nullptr);
    EXPECT_FALSE(m->ProgressBar1->isVisible());
}

TEST_F(AggregationSendTest, ChecksStopTheSendAndTheFile)
{
    // An INN of 11 digits, one of 12 with a wrong check digit.
    const struct {
        // The second number has the right length and a correct eleventh digit, but its twelfth
        // should be 9 and is 8. Length and check digit lead to different messages, and only the
        // check digit paints the field.
        QString inn;
        QString message;
        bool painted;
    } inns[] = {
        {QStringLiteral("77070838931"),
         QStringLiteral("Для формирования упаковок необходимо ввести корректный ИНН собственника"), false},
        {QStringLiteral("500100732258"), QStringLiteral("Введен некорректный ИНН участника"), true},
    };
    for (const auto &c : inns) {
        Set({.edSSCC = kSsccA, .rows = {{SentItem(1)}}});
        m->INN_CZ->setText(c.inn);
        // Clears the mark that an earlier case may have left, so the colour tells what this case
        // did.
        PaintRequired(m->INN_CZ, false);
        for (QPushButton *button : {page->btnAgregat, page->cbtnAgregatXML}) {
            dialogs->Clear();
            QTest::mouseClick(button, Qt::LeftButton);
            // Texts without a kind returns every dialog, so this also proves that neither the
            // question nor the file dialog was opened.
            EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
            EXPECT_EQ(PaintedColor(m->INN_CZ) == kRequiredColor, c.painted);
        }
    }
    // The fifth row of an "Agregat" table holds 19 digits.
    Set({.agregat = true,
         .rows = {{SentItem(1), kSsccA},
                  {SentItem(2), kSsccA},
                  {SentItem(3), kSsccB},
                  {SentItem(4), kSsccB},
                  {SentItem(5), QStringLiteral("0004609876500000002")}}});
    // The cursor starts on the first row, so finding it at index 4 afterwards shows that the check
    // moved it to the faulty row. The message counts the same row as 5.
    m->sgKod->SetRow(0);
    Send();
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")),
              QStringList{QStringLiteral("Код SSCC транспортной упаковки должен состоять из 18 или 20 цифр (00 в "
                                         "начале)\r\nПервая строка с неверной длиной  5\r\nИсправьте ошибки в шаблоне "
                                         "и откройте его заново")});
    EXPECT_EQ(m->sgKod->Row(), 4);
    EXPECT_TRUE(Sent().isEmpty());
}

// A package of an SSCC's length is sent only as an SSCC: a TAB and a count after the digits,
// a wrong check digit or 20 digits without "00" in a row of the table name that row, and a
// typed one is refused; the fake national system receives nothing.
TEST_F(AggregationSendTest, PackagesThatAreNoSsccAreNamedAndNothingIsSent)
{
    const QString chars = QStringLiteral("Код SSCC транспортной упаковки должен состоять из 18 или 20 цифр (00 в "
                                         "начале)\r\nПервая строка с неверным кодом  ");
    const QString checkDigit = QStringLiteral("Код SSCC транспортной упаковки введен с ошибкой: его последняя цифра "
                                              "не совпадает с контрольной\r\nПервая строка с неверной контрольной "
                                              "цифрой  ");
    const QString fix = QStringLiteral("\r\nИсправьте ошибки в шаблоне и откройте его заново");
    const struct {
        const char *name;
        // Every value is 20 characters long and passes a check of length alone: 18 digits plus a
        // TAB and "5", a last digit of 6 where 5 is right, and a valid 18-digit code behind "10"
        // instead of "00".
        QString package;
        QString first;
    } rows[] = {
        {"a TAB and a count", kSsccA + QStringLiteral("\t5"), chars},
        {"a wrong check digit", kSsccB.left(19) + QStringLiteral("6"), checkDigit},
        {"20 digits without 00", QStringLiteral("10") + kSsccA, chars},
    };
    for (const auto &c : rows) {
        Set({.agregat = true,
             .killAll = true,
             .rows = {{SentItem(1), kSsccA}, {SentItem(2), kSsccB}, {SentItem(3), c.package}, {SentItem(4), kSsccC}}});
        m->sgKod->SetRow(0);
        // The file button goes through the same check as the send button and stops before its save
        // dialog. The bad package is in the third row, which is index 2 in the grid.
        for (QPushButton *button : {page->btnAgregat, page->cbtnAgregatXML}) {
            dialogs->Clear();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(), QStringList{c.first + QStringLiteral("3") + fix}) << c.name;
            EXPECT_EQ(m->sgKod->Row(), 2) << c.name;
        }
    }
    // One package typed.
    const struct {
        // In turn: a last digit of 9 where 8 is right; a space in place of the eleventh character,
        // which keeps the length at 20; and 20 digits that start with 10.
        QString typed;
        QString message;
    } typed[] = {
        {kSsccA.left(17) + QStringLiteral("9"),
         QStringLiteral("SSCC-код для агрегации транспортной упаковки введен с ошибкой: его последняя цифра не "
                        "совпадает с контрольной")},
        {kSsccB.left(10) + QStringLiteral(" ") + kSsccB.mid(11),
         QStringLiteral("SSCC-код для агрегации транспортной упаковки должен состоять из 18 или 20 цифр")},
        {QStringLiteral("10") + kSsccA,
         QStringLiteral("SSCC-код для агрегации транспортной упаковки из 20 цифр должен начинаться с 00")},
    };
    for (const auto &c : typed) {
        Set({.edSSCC = c.typed, .rows = {{SentItem(1)}}});
        Send();
        EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
        // The focus goes back to the field so that the user can correct the code at once.
        EXPECT_TRUE(page->edSSCC->hasFocus());
    }
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// ---- Files for upload by hand ----

TEST_F(AggregationSendTest, FilesOfTheThreeKinds)
{
    // killAll is off, which on sending would give one document per package. The file holds both
    // packages all the same.
    Set({.agregat = true,
         .rows = {{SentItem(1), kSsccA},
                  {SentItem(2), kSsccA},
                  {SentItem(3), kSsccA},
                  {SentItem(4), kSsccB},
                  {SentItem(5), kSsccB}}});
    // The name is given without an extension, and the program is expected to add ".xml".
    const QString unitPack = dir.filePath(QStringLiteral("Агрегация"));
    dialogs->QueueFile(unitPack);
    WriteFile();
    // One save dialog and one closing message; writing a file asks no question.
    ASSERT_EQ(dialogs->Log().size(), 2);
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Сохранение файла агрегации"));
    EXPECT_EQ(dialogs->Log()[0].filter, QStringLiteral("Файл агрегации (*.xml)|*.xml"));
    EXPECT_EQ(dialogs->Log()[0].fileName, QStringLiteral("Агрегация ") + kSenderInn);
    {
        QFile file(unitPack + QStringLiteral(".xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const ParsedXml xml(file.readAll());
        ASSERT_TRUE(xml.result);
        EXPECT_EQ(
            QString::fromUtf8(
                xml.Root().first_element_by_path("Document/organisation/id_info/LP_info").attribute("LP_TIN").value()),
            kSenderInn);
        // Each block is a pack code followed by its members in table order, so a member filed
        // under the wrong package would show.
        QList<QStringList> blocks;
        for (const pugi::xml_node &pack : xml.Root().child("Document").children("pack_content")) {
            QStringList block{TextOf(pack.child("pack_code"))};
            for (const pugi::xml_node &cis : pack.children("cis"))
                block << TextOf(cis);
            blocks << block;
        }
        EXPECT_EQ(blocks, QList<QStringList>(
                              {{kSsccA, SentItem(1), SentItem(2), SentItem(3)}, {kSsccB, SentItem(4), SentItem(5)}}));
    }
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Документ агрегации успешно записан в файл  ")
                                      + QDir::toNativeSeparators(unitPack + QStringLiteral(".xml"))});

    // A name that already ends in the extension keeps it once.
    Set({.kind = 1, .removing = true, .cbATK = kSsccC, .rows = {{kSsccA}, {QString()}, {SentItem(1)}}});
    // The extension in capitals checks that it is recognised whatever its case.
    const QString reaggregation = dir.filePath(QStringLiteral("Трансформация.XML"));
    dialogs->QueueFile(reaggregation);
    WriteFile();
    // For one package the proposed name carries its code. When the whole table is dissolved,
    // further down, the name is a fixed one.
    EXPECT_EQ(dialogs->Log()[0].fileName, QStringLiteral("Трансформация ") + kSsccC);
    {
        QFile file(reaggregation);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const ParsedXml xml(file.readAll());
        ASSERT_TRUE(xml.result);
        EXPECT_STREQ(xml.Root().name(), "reaggregation");
        EXPECT_EQ(TextOf(xml.Root().child("reaggregation_type")), QStringLiteral("REMOVING"));
        EXPECT_EQ(TextOf(xml.Root().child("reaggregating_kitu")), kSsccC);
        EXPECT_EQ(xml.Texts("product_list", "packing_product", "kit"), QStringList({kSsccA, QString(), SentItem(1)}));
    }
    EXPECT_FALSE(QFile::exists(reaggregation + QStringLiteral(".xml")));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Документ трансформации успешно записан в файл  ")
                                      + QDir::toNativeSeparators(reaggregation)});

    Set({.kind = 2, .killAll = true, .rows = {{kSsccA}, {kSsccB}}});
    const QString disaggregation = dir.filePath(QStringLiteral("Расформирование"));
    dialogs->QueueFile(disaggregation);
    WriteFile();
    EXPECT_EQ(dialogs->Log()[0].fileName, QStringLiteral("Расформирование упаковок"));
    {
        QFile file(disaggregation + QStringLiteral(".xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const ParsedXml xml(file.readAll());
        ASSERT_TRUE(xml.result);
        EXPECT_EQ(TextOf(xml.Root().child("trade_participant_inn")), kSenderInn);
        EXPECT_EQ(xml.Texts("packings_list", "packing", "kitu"), QStringList({kSsccA, kSsccB}));
    }
    // Covers all three files: writing them sends no document to the service.
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(AggregationSendTest, GroupWithoutFilesIsRefusedBeforeAnyDialog)
{
    Set({.group = &kChemistry, .edSSCC = kSsccA, .rows = {{SentItem(1)}}});
    // A file name is queued although no dialog should open. If one did, it would be logged and a
    // file could land in the directory, and the two checks below would catch either.
    dialogs->QueueFile(dir.filePath(QStringLiteral("x")));
    WriteFile();
    EXPECT_EQ(dialogs->Texts(),
              QStringList{QStringLiteral("Подача документов в формате xml не доступна для товарной группы chemistry")});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
