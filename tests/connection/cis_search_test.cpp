/*
 * Exercises the marking-code search and the receipt-code query from the window down to HTTP: the
 * tests work the real controls, a fake service answers, and the checks read the request bodies,
 * the main window's table, the status label and the message boxes. Hooks on the fake let a test
 * act on the window while the client waits for a page. Request numbers run on through a test, so a
 * test with several cases offsets them by the requests already made or builds a fresh Search.
 * ProductGroup, TableMode and the settings file are shared with the code under test.
 */
#include "app/markirovka.h"
#include "connection/cis_info.h"
#include "connection/signed_in_test.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "documents/documents_journal.h"
#include "fake/cis_search_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

#include <nlohmann/json.hpp>

using namespace CisSearchFake;
using JsonReplyFake::Json;
using TrueApiDocsFake::CertificateFolder;
using TrueApiDocsFake::HostSettings;

namespace {

const QString kSearch = QStringLiteral("/api/v4/true-api/cises/search");
const QString kReceipts = QStringLiteral("/api/v4/true-api/receipt/list");
const QString kNoConnection = QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет");
// Tail of a first-page body, from the pagination member to the brace that closes the whole object.
// It is appended to the expected filter and compared as bytes, so spacing and member order count.
const char kFirstPagination[] = "\"pagination\":{\"perPage\":1000,\"lastEmissionDate\":\"2019-01-01T00:00:00.000Z\","
                                "\"sgtin\":\"0000000000000000000000000000\",\"direction\":1}}";

// The ordered type keeps members in the order they were sent, which lets a test compare dump()
// with literal text.
nlohmann::ordered_json Parse(const QByteArray &body)
{
    // With exceptions switched off, a malformed body gives a discarded value, so the checks that
    // follow fail instead of the test being thrown out of.
    return nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
}

// Gives an empty string for a value that isn't a string, because get<std::string>() would throw on
// it; a missing member then shows up as a plain mismatch.
QString Str(const nlohmann::ordered_json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Runs on the window thread from a fake's handler: the call is queued there before
// the reply leaves, so the client meets it while it waits for that reply.
void OnWindowThread(std::function<void()> call)
{
    // qApp is the context object, so the call runs in the thread qApp lives in, once that thread
    // gets back to its event loop. The handler doesn't wait for it to finish.
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

} // namespace

// Fixture for a signed-in user of the product group "milk". The base class supplies the windows (f
// for the search, m for the table), the fake service and the recorder of message boxes.
class CisSearchTest : public SignedInTest
{
protected:
    // Held by pointer so that a test can replace it halfway and start again with request number 1
    // and no recorded bodies.
    std::unique_ptr<Search> search;

    void SetUp() override
    {
        SignedInTest::SetUp();
        search = std::make_unique<Search>(fake);
        // This value has to match the "milk" in the expected productGroups and in the pg parameter
        // of the receipt query.
        ProductGroup = QStringLiteral("milk");
    }
    void TearDown() override
    {
        SignedInTest::TearDown();
        // A successful search leaves "CZ" in this global, so it is cleared to keep one test from
        // colouring the next.
        TableMode.clear();
    }

    // The tests check results straight after this call, so they rely on the click returning once
    // the search has ended. Calls queued on the window thread run inside it, while the client
    // waits for a reply.
    void Run() { QTest::mouseClick(f->TabSheet2->btnGetMyCIS, Qt::LeftButton); }

    // Goes through key events rather than setText(), so the text passes the field's own key filter
    // and length limit just as a user's typing does. Selecting all and pressing Backspace first
    // removes what an earlier case left.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Top-to-bottom copy of one column, so a whole column can be compared in a single check.
    QStringList Column(int col) const
    {
        QStringList out;
        for (int r = 0; r < m->sgKod->RowCount(); ++r)
            out << m->sgKod->Cells(col, r);
        return out;
    }

    // Bodies of the search requests in order of arrival, gathered since the current Search was
    // built. Tests with several cases therefore note the size before a run and compare against
    // that.
    QList<QByteArray> Bodies() const { return search->Bodies(); }

    // Controls that a running search locks.
    QList<QWidget *> Locked() const
    {
        return {f->TabSheet2->sbGetGtin, f->TabSheet2->gbDokument->sbAllDok, f->TabSheet2->btnGetMyCIS,
                f->TabSheet2->cmbCertificates, f->TabSheet2->pOtbor};
    }
};

// Pins the captions, list entries and starting values of the filter panel. The order of the
// entries matters, since other tests choose statuses, emission types and aggregation states by
// index.
TEST_F(CisSearchTest, FilterControlsOfTheGroup)
{
    auto *group = Control<QGroupBox>(f, "gbMyCis");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Коды маркировки"));
    EXPECT_TRUE(group->isAncestorOf(f->TabSheet2->pOtbor));
    // The list type is spelled out because the controls are pointers to different classes, from
    // which no common element type can be deduced.
    for (QWidget *w :
         std::initializer_list<QWidget *>{f->TabSheet2->cbStatKM, f->TabSheet2->GtEdit, f->TabSheet2->cbTipEmiss,
                                          f->TabSheet2->InnEdit, f->TabSheet2->TypeEdit, f->TabSheet2->cbKITU,
                                          f->TabSheet2->cbAgr, f->TabSheet2->cbDateEmis, f->TabSheet2->pDateEmis})
        EXPECT_TRUE(f->TabSheet2->pOtbor->isAncestorOf(w)) << w->objectName().toStdString();
    const auto items = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    // Finds a caption through the label's buddy link instead of its place on the form. Without
    // such a label it returns an empty string, and the comparison with the expected caption fails.
    const auto caption = [this](QWidget *buddy) {
        for (QLabel *l : f->TabSheet2->pOtbor->findChildren<QLabel *>())
            if (l->buddy() == buddy)
                return l->text();
        return QString();
    };
    EXPECT_EQ(items(f->TabSheet2->cbStatKM),
              QStringList({"Любой статус", "Эмитирован", "Нанесен", "В обороте", "Выбыл", "Списан", "Расформирован"}));
    // Entry 3 is the starting choice, so an untouched filter asks for the status INTRODUCED and
    // not for any status.
    EXPECT_EQ(f->TabSheet2->cbStatKM->currentText(), QStringLiteral("В обороте"));
    EXPECT_EQ(caption(f->TabSheet2->cbStatKM), QStringLiteral("Статус КМ: "));
    EXPECT_EQ(items(f->TabSheet2->cbTipEmiss),
              QStringList({"Любой", "Производство РФ", "Ввезён в РФ", "Маркировка остатков", "Ввезён из стран ЕАЭС",
                           "Перемаркировка", "Принят на комиссию от ФЛ"}));
    EXPECT_EQ(f->TabSheet2->cbTipEmiss->currentIndex(), 0);
    EXPECT_EQ(caption(f->TabSheet2->cbTipEmiss), QStringLiteral("Тип эмиссии: "));
    EXPECT_EQ(caption(f->TabSheet2->GtEdit), QStringLiteral("GTIN: "));
    EXPECT_EQ(f->TabSheet2->GtEdit->maxLength(), 14);
    EXPECT_EQ(caption(f->TabSheet2->InnEdit), QStringLiteral("ИНН: "));
    EXPECT_EQ(f->TabSheet2->InnEdit->maxLength(), 12);
    EXPECT_EQ(f->TabSheet2->InnEdit->toolTip(), QStringLiteral("ИНН производителя"));
    EXPECT_TRUE(f->TabSheet2->GtEdit->text().isEmpty());
    EXPECT_TRUE(f->TabSheet2->InnEdit->text().isEmpty());
    EXPECT_EQ(items(f->TabSheet2->TypeEdit), QStringList({"Производитель", "Собственник"}));
    EXPECT_EQ(f->TabSheet2->TypeEdit->currentIndex(), 0);
    EXPECT_FALSE(f->TabSheet2->TypeEdit->isEnabled());
    EXPECT_EQ(f->TabSheet2->cbKITU->text(), QStringLiteral("Только упаковки"));
    EXPECT_EQ(f->TabSheet2->cbKITU->toolTip(), QStringLiteral("Запрашивать только упаковки"));
    EXPECT_FALSE(f->TabSheet2->cbKITU->isChecked());
    EXPECT_EQ(items(f->TabSheet2->cbAgr), QStringList({"Любое состояние", "В агрегате", "Не в агрегате"}));
    EXPECT_EQ(f->TabSheet2->cbAgr->currentIndex(), 0);
    EXPECT_EQ(caption(f->TabSheet2->cbAgr), QStringLiteral("Агрегация:  "));
    EXPECT_EQ(f->TabSheet2->cbDateEmis->text(), QStringLiteral("Учитывать дату эмиссии"));
    EXPECT_FALSE(f->TabSheet2->cbDateEmis->isChecked());
    EXPECT_EQ(caption(f->TabSheet2->dtEmisN), QStringLiteral("С даты:"));
    EXPECT_EQ(caption(f->TabSheet2->dtEmisEnd), QStringLiteral("по дату:"));
    for (QDateTimeEdit *d : {f->TabSheet2->dtEmisN, f->TabSheet2->dtEmisEnd}) {
        EXPECT_EQ(d->displayFormat(), QStringLiteral("dd.MM.yyyy"));
        EXPECT_TRUE(f->TabSheet2->pDateEmis->isAncestorOf(d));
    }
    EXPECT_EQ(f->TabSheet2->btnGetMyCIS->text(), QStringLiteral("Запросить доступные коды"));
    EXPECT_TRUE(group->isAncestorOf(f->TabSheet2->btnGetMyCIS));
    // The button must lie outside the filter panel but inside the group: the panel and the button
    // are locked as separate widgets during a search.
    EXPECT_FALSE(f->TabSheet2->pOtbor->isAncestorOf(f->TabSheet2->btnGetMyCIS));
    EXPECT_EQ(f->TabSheet2->sbStop->text(), QStringLiteral("ПРЕРВАТЬ"));
    EXPECT_FALSE(f->TabSheet2->Gauge1->isTextVisible());
    EXPECT_EQ(f->TabSheet2->Gauge1->palette().color(QPalette::Highlight), QColor(0, 128, 0));
    // The unfilled part of the gauge takes the button colour, so just the green bar stands out.
    EXPECT_EQ(f->TabSheet2->Gauge1->palette().color(QPalette::Base),
              f->TabSheet2->Gauge1->palette().color(QPalette::Button));
    EXPECT_EQ(f->TabSheet2->Gauge1->value(), 0);
    EXPECT_EQ(f->TabSheet2->Gauge1->maximum(), 100);
    // isHidden() is used here because the window isn't open yet. isVisible() would be false for
    // any child of an unshown window and would prove nothing.
    EXPECT_TRUE(f->TabSheet2->pWait->isHidden());

    // The date panel is checked with isVisible(), which needs its window on screen first.
    OpenWindow();
    EXPECT_FALSE(f->TabSheet2->pDateEmis->isVisible());
    QTest::mouseClick(f->TabSheet2->cbDateEmis, Qt::LeftButton);
    EXPECT_TRUE(f->TabSheet2->pDateEmis->isVisible());
    QTest::mouseClick(f->TabSheet2->cbDateEmis, Qt::LeftButton);
    EXPECT_FALSE(f->TabSheet2->pDateEmis->isVisible());
}

// Only digits, Backspace, copy and paste get in; a paste holding anything else is
// dropped whole; the fields keep their lengths.
TEST_F(CisSearchTest, GtinAndInnFieldsTakeDigitsOnly)
{
    OpenWindow();
    for (QLineEdit *edit : {f->TabSheet2->GtEdit, f->TabSheet2->InnEdit}) {
        const int max = edit->maxLength();
        edit->clear();
        edit->setFocus();
        // The letters, the spaces, the hyphen and the dot are dropped one by one while the digits
        // between them get in, which leaves 1234.
        QTest::keyClicks(edit, QStringLiteral("1a2 b-3.4"));
        // The Cyrillic letter is sent as an event with key code 0 and just its text, so there is
        // no key code by which it could be turned away.
        QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ё"));
        QApplication::sendEvent(edit, &cyrillic);
        EXPECT_EQ(edit->text(), QStringLiteral("1234"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QStringLiteral("123"));
        // Home puts the cursor before the 1, so Delete turns 123 into 23. Delete is an editing key
        // without a digit and must still work.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(edit->text(), QStringLiteral("23"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // select-all is not a digit
        // End moves the cursor behind 23 and drops any selection, so the accepted paste further
        // down is appended: 23 and 456 give 23456.
        QTest::keyClick(edit, Qt::Key_End);
        QGuiApplication::clipboard()->setText(QStringLiteral("45a6"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("23"));
        QGuiApplication::clipboard()->setText(QStringLiteral("456"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("23456"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("23456"));
        // Cut and undo type control characters that aren't let through.
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        // The text is still selected from the copy, so a working cut would empty the field and
        // overwrite the 9 on the clipboard. Both are checked below to be unchanged.
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("23456"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("9"));
        // Drops the selection; otherwise the first typed 7 would replace the whole text.
        QTest::keyClick(edit, Qt::Key_End);
        // Twenty digits overrun both limits. Five places are already taken, so the GTIN field of
        // 14 accepts nine sevens and the INN field of 12 accepts seven.
        QTest::keyClicks(edit, QString(20, QLatin1Char('7')));
        EXPECT_EQ(edit->text(), QStringLiteral("23456") + QString(max - 5, QLatin1Char('7')));
    }
}

// The body's filter has a member only for a control that asks for it, in a fixed
// order, and the first-page pagination.
TEST_F(CisSearchTest, BodyOfTheFirstPageFollowsTheFilters)
{
    // One code is enough: it makes a single page, so each case sends exactly one request.
    search->SetCodes(Codes(1));
    // One filter setting: what to do to the controls, the exact filter object expected in the
    // body, and the text left in the GTIN field afterwards. The last one shows that the padded
    // GTIN is written back into the field.
    struct Case {
        std::function<void(TSUZ_Form *)> set;
        QByteArray filter;
        QString gtinAfter;
    };
    const Case cases[] = {
        {[](TSUZ_Form *) {}, R"({"states":[{"status":"INTRODUCED"}],"productGroups":["milk"]})", QString()},
        // 13 digits get one leading 0; fewer are padded to 14.
        {[](TSUZ_Form *t) { Type(t->TabSheet2->GtEdit, QStringLiteral("4600000000012")); },
         R"({"states":[{"status":"INTRODUCED"}],"gtins":["04600000000012"],"productGroups":["milk"]})",
         QStringLiteral("04600000000012")},
        {[](TSUZ_Form *t) { Type(t->TabSheet2->GtEdit, QStringLiteral("12")); },
         R"({"states":[{"status":"INTRODUCED"}],"gtins":["00000000000012"],"productGroups":["milk"]})",
         QStringLiteral("00000000000012")},
        {[](TSUZ_Form *t) { Type(t->TabSheet2->GtEdit, QStringLiteral("04600000000012")); },
         R"({"states":[{"status":"INTRODUCED"}],"gtins":["04600000000012"],"productGroups":["milk"]})",
         QStringLiteral("04600000000012")},
        {[](TSUZ_Form *t) { t->TabSheet2->cbStatKM->setCurrentIndex(0); }, R"({"productGroups":["milk"]})", QString()},
        // An INN with a leading 0 goes as a string.
        {[](TSUZ_Form *t) {
             // Entry 0, any status, leaves the states member out altogether, so the expected
             // filter holds little besides the member under test.
             t->TabSheet2->cbStatKM->setCurrentIndex(0);
             Type(t->TabSheet2->InnEdit, QStringLiteral("0123456789"));
         },
         R"({"producerInns":["0123456789"],"productGroups":["milk"]})", QString()},
        {[](TSUZ_Form *t) {
             t->TabSheet2->cbStatKM->setCurrentIndex(0);
             // The aggregation list has three outcomes: entry 0 sends no member, entry 1 sends
             // true and entry 2 sends false.
             t->TabSheet2->cbAgr->setCurrentIndex(2);
         },
         R"({"isAggregated":false,"productGroups":["milk"]})", QString()},
        // Everything at once: the members in their order.
        {[](TSUZ_Form *t) {
             t->TabSheet2->cbStatKM->setCurrentIndex(6);
             t->TabSheet2->cbTipEmiss->setCurrentIndex(6);
             Type(t->TabSheet2->GtEdit, QStringLiteral("4600000000012"));
             QTest::mouseClick(t->TabSheet2->cbKITU, Qt::LeftButton);
             t->TabSheet2->cbAgr->setCurrentIndex(1);
             // The period is sent when this box is ticked; the other cases leave it clear and
             // their filters have no emissionDatePeriod.
             QTest::mouseClick(t->TabSheet2->cbDateEmis, Qt::LeftButton);
             // The two dates cover whole days: the first starts at 00:00:00.001 and the second
             // runs to 23:59:59.999, so codes emitted on 1 March are still included. 29 February
             // checks a leap day.
             t->TabSheet2->dtEmisN->setDate(QDate(2024, 2, 29));
             t->TabSheet2->dtEmisEnd->setDate(QDate(2024, 3, 1));
             Type(t->TabSheet2->InnEdit, QStringLiteral("540001111912"));
         },
         R"({"states":[{"status":"DISAGGREGATION"}],"emissionTypes":["COMMISSION"],"gtins":["04600000000012"],)"
         R"("haveChildren":true,"isAggregated":true,)"
         R"("emissionDatePeriod":{"from":"2024-02-29T00:00:00.001Z","to":"2024-03-01T23:59:59.999Z"},)"
         R"("producerInns":["540001111912"],"productGroups":["milk"]})",
         QStringLiteral("04600000000012")},
    };
    for (const Case &c : cases) {
        // A search that finds codes closes the window, so it is opened again for each case.
        OpenWindow();
        // The same controls serve all the cases, so they are put back to their starting values
        // before a case makes its changes. Without this, a filter set by one case would leak into
        // the next body.
        f->TabSheet2->cbStatKM->setCurrentIndex(3);
        f->TabSheet2->cbTipEmiss->setCurrentIndex(0);
        f->TabSheet2->cbAgr->setCurrentIndex(0);
        f->TabSheet2->cbKITU->setChecked(false);
        f->TabSheet2->cbDateEmis->setChecked(false);
        f->TabSheet2->GtEdit->clear();
        f->TabSheet2->InnEdit->clear();
        c.set(f);
        const qsizetype before = Bodies().size();
        Run();
        // Stops the test if the run sent no request, since last() below would then read the body
        // of an earlier case or fail on an empty list.
        ASSERT_EQ(Bodies().size(), before + 1) << c.filter.toStdString();
        // Compared as bytes and not as parsed JSON, because the order of the members is part of
        // what is tested.
        EXPECT_EQ(Bodies().last(), "{\"filter\":" + c.filter + "," + kFirstPagination);
        EXPECT_EQ(f->TabSheet2->GtEdit->text(), c.gtinAfter);
        EXPECT_EQ(m->sgKod->RowCount(), 1);
    }
    const QList<FakeService::Request> got = fake.Received(QStringLiteral("POST"), kSearch);
    EXPECT_EQ(got.first().headers.value("authorization"), QStringLiteral("Bearer tok-1"));
    EXPECT_EQ(got.first().headers.value("keep-alive"), QStringLiteral("100"));
    EXPECT_EQ(got.first().headers.value("content-type"), QStringLiteral("application/json; charset=UTF-8"));
}

// Every status and emission type of the lists has its code.
TEST_F(CisSearchTest, StatusAndEmissionTypeCodes)
{
    search->SetCodes(Codes(1));
    const char *states[] = {"EMITTED", "APPLIED", "INTRODUCED", "RETIRED", "WRITTEN_OFF", "DISAGGREGATION"};
    const char *types[] = {"LOCAL", "FOREIGN", "REMAINS", "CROSSBORDER", "REMARK", "COMMISSION"};
    // Starts at 1 because entry 0 of both lists means no restriction and has no code. Entry i
    // matches element i - 1, so entry 3 gives INTRODUCED and REMAINS.
    for (int i = 1; i <= 6; ++i) {
        OpenWindow();
        f->TabSheet2->cbStatKM->setCurrentIndex(i);
        f->TabSheet2->cbTipEmiss->setCurrentIndex(i);
        Run();
        const nlohmann::ordered_json filter = Parse(Bodies().last())["filter"];
        EXPECT_EQ(Str(filter["states"][0]["status"]), QString::fromLatin1(states[i - 1]));
        // Makes sure there is exactly one element before it is read; a missing member has size 0
        // and ends the test here.
        ASSERT_EQ(filter["emissionTypes"].size(), 1u);
        EXPECT_EQ(Str(filter["emissionTypes"][0]), QString::fromLatin1(types[i - 1]));
    }
}

// Pages of 1000 follow one another keyed on the last code of the page before, with
// the same filter; the rows come numbered across the pages, the columns fitted and
// titled, and the window closes on the main table.
TEST_F(CisSearchTest, PagesKeyedOnTheLastCodeFillTheCodeTable)
{
    // 2500 codes make pages of 1000, 1000 and 500, which covers a first, a middle and a short last
    // page.
    const QList<Code> codes = Codes(2500);
    search->SetCodes(codes);
    OpenWindow();
    // A typed GTIN that needs padding makes the filter differ from the default, so the comparison
    // between pages would notice a page that lost it.
    Type(f->TabSheet2->GtEdit, QStringLiteral("4600000000012"));
    Run();

    const QList<QByteArray> bodies = Bodies();
    ASSERT_EQ(bodies.size(), 3);
    for (int i = 1; i < 3; ++i) {
        const nlohmann::ordered_json body = Parse(bodies[i]);
        EXPECT_EQ(body["filter"], Parse(bodies[0])["filter"]);
        // Page i + 1 continues after the last code of page i: the second request carries
        // codes[999] and the third codes[1999], both by emission date and by sgtin.
        const Code &key = codes[i * 1000 - 1];
        EXPECT_EQ(body["pagination"].dump(), "{\"perPage\":1000,\"lastEmissionDate\":\""
                                                 + key.emissionDate.toStdString() + "\",\"sgtin\":\""
                                                 + key.sgtin.toStdString() + "\",\"direction\":1}");
    }

    ASSERT_EQ(m->sgKod->RowCount(), 2500);
    ASSERT_EQ(m->sgKod->ColCount(), 10);
    QStringList numbers;
    QStringList cises;
    for (int i = 0; i < 2500; ++i) {
        numbers << QString::number(i + 1);
        cises << codes[i].cis;
    }
    EXPECT_EQ(Column(0), numbers);
    EXPECT_EQ(Column(1), cises);
    // Row 1000 is the first row of the second page; its number 1001 shows that counting doesn't
    // start over with a new page.
    EXPECT_EQ(m->sgKod->Rows(1000),
              QStringList({"1001", codes[1000].cis, "", TSUZ_Form::StatusKM("INTRODUCED"), "", "Товар 1001",
                           "ООО Ромашка", "5400011119", TSUZ_Form::EmissionType("LOCAL"), "01.01.2023 10:16"}));
    const QStringList titles{"№",
                             "КИ (код идентификации)",
                             "Ключ и код проверки",
                             "Статус",
                             "Расширинный статус",
                             "Наименование (Pr3)",
                             "Владелец (4)",
                             "ИНН (5)",
                             "Тип эмиссии",
                             "Дата эмиссии"};
    ASSERT_EQ(m->sgKodZ->ColCount(), 10);
    for (int c = 0; c < 10; ++c) {
        // The titles live in a grid of their own, so the widths must agree for a title to stand
        // over its column. This includes the hidden columns, where both grids hold -1.
        EXPECT_EQ(m->sgKodZ->ColWidths(c), m->sgKod->ColWidths(c)) << c;
        if (c == 2 || c == 4) {
            EXPECT_EQ(m->sgKod->ColWidths(c), -1) << c; // empty columns are hidden
        } else {
            EXPECT_GE(m->sgKod->ColWidths(c), 20) << c;
            EXPECT_EQ(m->sgKodZ->Cells(c, 0), titles[c]) << c;
        }
    }
    EXPECT_EQ(m->sgKod->GridLineWidth(), 1);
    // Marks the table as filled by this search; the fixture clears it again.
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->TabSheet2->pWait->isHidden());
    EXPECT_TRUE(f->TabSheet2->lbKol->text().isEmpty());
    EXPECT_EQ(f->TabSheet2->Gauge1->value(), 0);
    EXPECT_TRUE(f->lbErr->text().isEmpty());
    EXPECT_TRUE(SuzStopped);
    for (QWidget *w : Locked())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The main window's buttons follow the filled table.
    EXPECT_FALSE(m->btnClear->isHidden());
    EXPECT_FALSE(m->btnCheck->isHidden());
    EXPECT_TRUE(dialogs->Log().isEmpty());

    // A holding of exactly one page takes one request.
    search->SetCodes(Codes(1000, 5000));
    OpenWindow();
    Run();
    // Three requests came from the first search and one from this one. A page that is full but
    // marked last must not lead to a further, empty request.
    EXPECT_EQ(Bodies().size(), 4);
    EXPECT_EQ(m->sgKod->RowCount(), 1000);
    // The second search replaces the old rows, so the numbering starts again at 1 and the 1000th
    // row carries 1000.
    EXPECT_EQ(m->sgKod->Cells(0, 999), QStringLiteral("1000"));
}

// What a code's cells show: the package it lies in, uitu for a missing cis, a short
// date, and values of the reply taken as text.
TEST_F(CisSearchTest, CellsOfTheFoundCodes)
{
    QList<Code> codes = Codes(6);
    // The length of the parent code decides its label: 25 characters are shown as АТК, while 18
    // and 26 are shown as КИТУ. The 26-character code has the same beginning, so the prefix can't
    // be what decides.
    codes[0].parent = QStringLiteral("0104600000000012215ABCDEF"); // 25 characters
    codes[1].parent = QStringLiteral("046000000000001234");
    codes[2].parent = QStringLiteral("0104600000000012215ABCDEFG"); // 26
    codes[3].cis = QString();                                       // missing
    codes[3].uitu = QStringLiteral("UITU-3");
    // Unlike the null string above, this cis is sent but empty. Both must fall back to uitu.
    codes[4].cis = QStringLiteral("");
    codes[4].uitu = QStringLiteral("UITU-4");
    // One character short of a date with hours and minutes (2023-01-01T10:00 has 16), so no date
    // is shown and the cell holds a lone space.
    codes[4].emissionDate = QStringLiteral("2023-01-01T10:0"); // 15 characters
    // The surrounding spaces are trimmed, the seconds are cut off and the hour is kept as sent:
    // 07:08:09Z becomes 07:08, with no shift to local time.
    codes[5].emissionDate = QStringLiteral("  2023-05-06T07:08:09Z  ");
    // Line breaks, quotes and backslashes must reach the cell unchanged.
    codes[5].productName = QStringLiteral("Строка\r\nвторая \"в кавычках\" ..\\..\\x");
    codes[5].status = QStringLiteral("SOMETHING_NEW");
    search->SetCodes(codes);
    OpenWindow();
    Run();
    ASSERT_EQ(m->sgKod->RowCount(), 6);
    EXPECT_EQ(Column(4), QStringList({QStringLiteral("УПАКОВАН! АТК=0104600000000012215ABCDEF"),
                                      QStringLiteral("УПАКОВАН! КИТУ=046000000000001234"),
                                      QStringLiteral("УПАКОВАН! КИТУ=0104600000000012215ABCDEFG"), "", "", ""}));
    // Cyrillic А, Т, К.
    EXPECT_EQ(m->sgKod->Cells(4, 0).mid(10, 3), QString::fromUtf16(u"\u0410\u0422\u041a"));
    EXPECT_EQ(m->sgKod->Cells(1, 3), QStringLiteral("UITU-3"));
    EXPECT_EQ(m->sgKod->Cells(1, 4), QStringLiteral("UITU-4"));
    EXPECT_EQ(m->sgKod->Cells(9, 4), QStringLiteral(" "));
    EXPECT_EQ(m->sgKod->Cells(9, 5), QStringLiteral("06.05.2023 07:08"));
    EXPECT_EQ(m->sgKod->Cells(5, 5), codes[5].productName);
    EXPECT_EQ(m->sgKod->Cells(6, 5), QStringLiteral("ООО Ромашка"));
    // A status outside the known list takes the same route through StatusKM(), so the expected
    // text comes from there and isn't written out here.
    EXPECT_EQ(m->sgKod->Cells(3, 5), TSUZ_Form::StatusKM(QStringLiteral("SOMETHING_NEW")));
    // With packaged codes present, column 4 has content and its title is shown, unlike in the test
    // where the column is empty and hidden.
    EXPECT_EQ(m->sgKodZ->Cells(4, 0), QStringLiteral("Расширинный статус"));
}

// Replies that are no list of codes: the first page ends with the no-codes message,
// the table emptied; nothing breaks.
TEST_F(CisSearchTest, FirstPageWithoutCodes)
{
    // Covers an empty list, a missing result, a result of the wrong type, a top-level array, text
    // that isn't JSON, an empty body, and a list whose elements are not objects. All of them
    // arrive with status 200, so they count as "nothing found" and not as errors.
    const QByteArray replies[] = {
        R"({"result":[],"isLastPage":true})",
        R"({"isLastPage":true})",
        R"({"result":{"cis":"x"},"isLastPage":true})",
        R"({"result":"x"})",
        R"([1,2])",
        "<html>Bad gateway</html>",
        "",
        R"({"result":[1,"x",null]})",
    };
    for (const QByteArray &reply : replies) {
        // Requests are counted from 1 over the whole test, so the next one is the number already
        // made plus one.
        search->AnswerRequest(int(Bodies().size()) + 1, Json(200, reply));
        OpenWindow();
        // A leftover code shows whether the run empties the table; without it the check below
        // would pass on a table that was empty anyway.
        m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000012215abc"));
        // Entry 4 is "Выбыл". The message must quote the chosen status, not the default one.
        f->TabSheet2->cbStatKM->setCurrentIndex(4);
        Run();
        EXPECT_EQ(f->lbErr->text(), QStringLiteral("Коды маркировки в статусе \"Выбыл\" отсутствуют"))
            << reply.toStdString();
        EXPECT_TRUE(m->sgKod->Cells(1, 0).isEmpty());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->TabSheet2->pWait->isHidden());
        EXPECT_TRUE(f->TabSheet2->btnGetMyCIS->isEnabled());
        EXPECT_TRUE(SuzStopped);
    }
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// An error on the first page shows in lbErr and leaves the table as it was.
TEST_F(CisSearchTest, FirstPageErrorsShowInTheStatusLabel)
{
    // On the first page just error_message is shown; the description is left out. A body that
    // isn't JSON leaves the text after the colon empty, but the HTTP status is still there.
    const struct {
        FakeService::Reply reply;
        QString text;
    } cases[] = {
        {Json(403, R"({"error_message":"Нет доступа","description":"к кодам"})"),
         QStringLiteral("Ошибка получения кодов маркировки (403):  Нет доступа")},
        {Json(500, "oops"), QStringLiteral("Ошибка получения кодов маркировки (500):  ")},
    };
    for (const auto &c : cases) {
        search->AnswerRequest(int(Bodies().size()) + 1, c.reply);
        OpenWindow();
        m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000012215abc"));
        Run();
        EXPECT_EQ(f->lbErr->text(), c.text);
        EXPECT_EQ(m->sgKod->Cells(1, 0), QStringLiteral("0104600000000012215abc"));
        EXPECT_TRUE(f->isVisible());
        for (QWidget *w : Locked())
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }

    // Points the client at a local port where no server is expected, so the connection fails
    // without any reply. The window stays open from the last case and the new address takes effect
    // on the next click, so the setting is read again for the request.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    Run();
    EXPECT_EQ(f->lbErr->text(), kNoConnection);
    EXPECT_EQ(m->sgKod->Cells(1, 0), QStringLiteral("0104600000000012215abc"));
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// A later page that fails keeps the rows of the pages before it; its message goes
// to a message box.
TEST_F(CisSearchTest, LaterPageErrorKeepsTheRowsReceived)
{
    // The failing page is counted within its own search. Unlike on the first page, the description
    // is quoted, and the "Описание" part is dropped when the reply has none.
    const struct {
        int failing;
        QByteArray body;
        QString text;
    } cases[] = {
        {2, R"({"error_message":"Сбой","description":"Повторите позже"})",
         QStringLiteral("Ошибка получения кодов маркировки (500) Сбой. Описание: Повторите позже")},
        {3, R"({"error_message":"Сбой"})", QStringLiteral("Ошибка получения кодов маркировки (500) Сбой")},
    };
    // 3500 codes need four pages, so neither failing page is the last one and the search ends
    // because of the error.
    search->SetCodes(Codes(3500));
    for (const auto &c : cases) {
        // Requests of the earlier case are still counted, so the failing page is numbered from
        // here.
        const int first = int(Bodies().size());
        search->AnswerRequest(first + c.failing, Json(500, c.body));
        dialogs->Clear();
        OpenWindow();
        Run();
        EXPECT_EQ(Bodies().size(), first + c.failing);
        EXPECT_EQ(dialogs->Texts(), QStringList({c.text}));
        // The pages before the failing one remain: 1000 rows when page 2 fails, 2000 when page 3
        // does.
        EXPECT_EQ(m->sgKod->RowCount(), (c.failing - 1) * 1000);
        EXPECT_EQ(m->sgKod->Cells(0, (c.failing - 1) * 1000 - 1), QString::number((c.failing - 1) * 1000));
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->lbErr->text().isEmpty());
    }
}

// The national system goes out of reach while the third page is asked for.
TEST_F(CisSearchTest, LaterPageWithoutReplyKeepsTheRowsReceived)
{
    search->SetCodes(Codes(3500));
    // The change is queued while request 2 is being handled. The client is waiting for that reply,
    // so the setting is rewritten before it builds request 3, and page 2 still arrives.
    search->OnRequest(2, [] {
        OnWindowThread([] {
            TIniFile(SettingsFileName())
                .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
        });
    });
    OpenWindow();
    Run();
    // The third request goes to the dead address and doesn't reach the fake.
    EXPECT_EQ(Bodies().size(), 2);
    EXPECT_EQ(dialogs->Texts(), QStringList({kNoConnection}));
    EXPECT_EQ(m->sgKod->RowCount(), 2000);
    EXPECT_FALSE(f->isVisible());
}

// An empty later page ends the search with the no-codes message; the rows stay.
TEST_F(CisSearchTest, EmptyLaterPageKeepsTheRows)
{
    search->SetCodes(Codes(1500));
    // The reply says more pages follow, yet the search must end: an empty page gives no new code
    // to continue from, and asking again could go on without end.
    search->AnswerRequest(2, Json(200, R"({"result":[],"isLastPage":false})"));
    OpenWindow();
    Run();
    EXPECT_EQ(Bodies().size(), 2);
    // Although rows were received, this ending is reported in the label and not in a message box.
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("Коды маркировки в статусе \"В обороте\" отсутствуют"));
    EXPECT_EQ(m->sgKod->RowCount(), 1000);
}

// "ПРЕРВАТЬ" pressed while the third page is on its way: the table holds exactly the
// codes of three pages. While the search runs the filters and buttons are locked, the
// pages can't be changed, and the count and gauge follow the pages.
TEST_F(CisSearchTest, StopAfterTheThirdPage)
{
    // Six pages would be needed, so ending after three can be due to nothing but the stop button.
    search->SetCodes(Codes(6000));
    // What the window looked like at one moment of the search. The starting values are the failing
    // ones, so a reading that wasn't taken can't pass for a good one.
    struct Seen {
        QString count;
        int gauge = -1;
        bool waitShown = false;
        bool locked = false;
        bool pageLocked = false;
        bool closeRefused = false;
    };
    // Shared ownership, because the handlers stored in the fake and the calls queued from them
    // keep using the list apart from this scope.
    auto seen = std::make_shared<QList<Seen>>();
    for (int n = 2; n <= 3; ++n)
        search->OnRequest(n, [this, seen, n] {
            OnWindowThread([this, seen, n] {
                Seen s;
                s.count = f->TabSheet2->lbKol->text();
                s.gauge = f->TabSheet2->Gauge1->value();
                s.waitShown = f->TabSheet2->pWait->isVisible();
                // Starts true and is narrowed by each widget, so a single enabled control makes it
                // false.
                s.locked = true;
                for (QWidget *w : Locked())
                    s.locked = s.locked && !w->isEnabled();
                bool allow = true;
                // The handler answers through its reference argument; allow turning false means
                // that the tab change is refused.
                f->PageControl1Changing(allow);
                s.pageLocked = !allow;
                // The user's close of the window is refused.
                QCloseEvent close;
                // Marks the event as coming from the window system, which tells a user's close
                // apart from a close() made by the program.
                QSpontaneKeyEvent::setSpontaneous(&close);
                // Delivered with notify() because sendEvent() would reset the spontaneous mark
                // before the window sees it.
                qApp->notify(f, &close); // as the window system sends it
                s.closeRefused = !close.isAccepted();
                *seen << s;
                // Pressed while request 3 is waiting: the page on its way is still taken, and
                // request 4 is not sent.
                if (n == 3)
                    QTest::mouseClick(f->TabSheet2->sbStop, Qt::LeftButton);
            });
        });
    OpenWindow();
    Run();
    EXPECT_EQ(Bodies().size(), 3);
    EXPECT_EQ(m->sgKod->RowCount(), 3000);
    EXPECT_EQ(m->sgKod->Cells(0, 2999), QStringLiteral("3000"));
    // Codes(1, 3000) builds just the 3000th code, which must be the one in the last row.
    EXPECT_EQ(m->sgKod->Cells(1, 2999), Codes(1, 3000).first().cis);
    ASSERT_EQ(seen->size(), 2);
    // While request n waits, n - 1 pages have been shown, so the readings are 1000 codes with the
    // gauge at 10, then 2000 with the gauge at 20.
    EXPECT_EQ((*seen)[0].count, QStringLiteral("1000"));
    EXPECT_EQ((*seen)[0].gauge, 10);
    EXPECT_EQ((*seen)[1].count, QStringLiteral("2000"));
    EXPECT_EQ((*seen)[1].gauge, 20);
    for (const Seen &s : *seen) {
        EXPECT_TRUE(s.waitShown);
        EXPECT_TRUE(s.locked);
        EXPECT_TRUE(s.pageLocked);
        EXPECT_TRUE(s.closeRefused);
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->TabSheet2->pWait->isHidden());
    EXPECT_TRUE(SuzStopped);
    for (QWidget *w : Locked())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// The gauge steps by 10 and laps at 100, turning red, then green on the next lap.
TEST_F(CisSearchTest, GaugeLapsAndChangesColour)
{
    search->SetCodes(Codes(21 * 100));
    auto seen = std::make_shared<QList<QPair<int, QColor>>>();
    // The server holds request n until the window thread has read the gauge, so the
    // reading can't come after page n was shown.
    for (int n = 2; n <= 21; ++n)
        search->OnRequest(n, [this, seen] {
            // The handler has to run on another thread than the window's: a blocking queued call
            // to the own thread would deadlock.
            QMetaObject::invokeMethod(
                qApp,
                [this, seen] {
                    *seen << qMakePair(f->TabSheet2->Gauge1->value(),
                                       f->TabSheet2->Gauge1->palette().color(QPalette::Highlight));
                },
                Qt::BlockingQueuedConnection);
        });
    // Pages of 100 codes keep the test small; the client asks for 1000 whatever comes.
    for (int n = 1; n <= 21; ++n)
        search->AnswerRequest(n, SearchReply(Codes(100, (n - 1) * 100 + 1), n == 21));
    OpenWindow();
    Run();
    // Requests 2 to 21 take one reading each; the first request goes out before any page was shown
    // and isn't watched.
    ASSERT_EQ(seen->size(), 20);
    const QColor green(0, 128, 0), red(255, 0, 0);
    for (int i = 0; i < 20; ++i) {
        const int page = i + 1; // pages received when request i + 2 went out
        // After 9 pages the gauge is at 90 and green. The tenth makes 100, which is shown as 0,
        // and the bar turns red. After 20 pages it is at 0 once more and green again.
        EXPECT_EQ((*seen)[i].first, (page * 10) % 100) << page;
        EXPECT_EQ((*seen)[i].second, page < 10 ? green : page < 20 ? red : green) << page;
    }
    // Pages far shorter than the 1000 asked for must not end the search; it runs until the page
    // marked last, giving 21 times 100 rows.
    EXPECT_EQ(m->sgKod->RowCount(), 2100);
}

// A reply that serves codes already taken is stopped with a message; the rows stay.
TEST_F(CisSearchTest, RepeatedPagesAreStopped)
{
    const QList<Code> first = Codes(1000);
    // Holds the same codes but ends on the first one, so comparing just the last code of two pages
    // wouldn't notice the repeat.
    QList<Code> reversed(first.rbegin(), first.rend());
    // Codes 2000 to 2499 are new, and code 1000 is put behind them. The page is taken whole, so
    // the table ends with 1000 + 501 = 1501 rows.
    QList<Code> sameLast = Codes(500, 2000);
    sameLast << first.last();
    const struct {
        FakeService::Reply second;
        int rows;
    } cases[] = {
        {SearchReply(first, false), 1000},    // the same page again
        {SearchReply(reversed, false), 1000}, // a new last code, but nothing new
        {SearchReply(sameLast, false), 1501}, // new codes, the same last code: the next would repeat
    };
    // The 5000 extra codes are there for any further request, so a client that didn't stop would
    // show it in both the request count and the rows.
    search->SetCodes(first + Codes(5000, 10000));
    for (const auto &c : cases) {
        const int before = int(Bodies().size());
        search->AnswerRequest(before + 1, SearchReply(first, false));
        search->AnswerRequest(before + 2, c.second);
        dialogs->Clear();
        OpenWindow();
        Run();
        // The search must stop on the second reply itself, without sending a third request.
        EXPECT_EQ(Bodies().size(), before + 2);
        EXPECT_EQ(m->sgKod->RowCount(), c.rows);
        EXPECT_EQ(dialogs->Texts(),
                  QStringList({QStringLiteral("Получение кодов маркировки остановлено: сервер повторно прислал уже "
                                              "полученные коды. Получено кодов: ")
                               + QString::number(c.rows)}));
        EXPECT_FALSE(f->isVisible());
    }
}

// The service serves no more than 10 000 codes for one filter: the search shows those,
// says why no more came and asks for no further page.
TEST_F(CisSearchTest, StopsAtTheTenThousandCodesTheServiceServes)
{
    const QString limit = QStringLiteral("Показаны первые 10 000 кодов: сервис отдает не больше. Уточните фильтр.");
    // The notice depends on codes being left out, not on reaching the limit: 12000 codes are cut
    // and reported, while exactly 10000 fit and bring no message. With pages of 3000, three give
    // 9000 rows and the fourth has room for 1000 of its codes.
    const struct {
        int holding;  // codes the fake holds, served in pages of 1000
        int bigPages; // or: this many pages of 3000, the last one marked last
        int requests;
        int rows;
        bool told;
    } cases[] = {
        {12000, 0, 10, 10000, true},
        {10000, 0, 10, 10000, false},
        {9999, 0, 10, 9999, false},
        // A page bigger than the room left is cut, also when it is the last one.
        {0, 4, 4, 10000, true},
    };
    for (const auto &c : cases) {
        // A fresh Search starts its count at 1, so the page numbers below and the number of bodies
        // belong to this case alone.
        search = std::make_unique<Search>(fake);
        // Zero codes for the case with big pages, whose replies are all set by hand.
        search->SetCodes(Codes(c.holding));
        for (int n = 1; n <= c.bigPages; ++n)
            search->AnswerRequest(n, SearchReply(Codes(3000, (n - 1) * 3000 + 1), n == c.bigPages));
        dialogs->Clear();
        OpenWindow();
        Run();
        EXPECT_EQ(Bodies().size(), c.requests) << c.holding;
        ASSERT_EQ(m->sgKod->RowCount(), c.rows) << c.holding;
        EXPECT_EQ(m->sgKod->Cells(0, c.rows - 1), QString::number(c.rows));
        // The last row must be the code with that very number, which shows that the cut drops the
        // end of the page and not its beginning.
        EXPECT_EQ(m->sgKod->Cells(1, c.rows - 1), Codes(1, c.rows).first().cis);
        EXPECT_EQ(dialogs->Texts(), c.told ? QStringList{limit} : QStringList{}) << c.holding;
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->lbErr->text().isEmpty());
    }
}

// The participant's packages for the SSCC and ATK pages: one request, its status and
// text; without a reply the caller's status stays.
TEST_F(CisSearchTest, OnlyAgregatAsksForPackagesOnce)
{
    // Status 201 instead of the usual 200 shows that the caller gets the status as received.
    search->AnswerRequest(1, Json(201, R"({"result":[{"cis":"046000000000001234","generalPackageType":"BOX"}]})"));
    int status = 0;
    // Old text in the argument shows that the call replaces it, here with the body and later, when
    // no reply comes, with nothing.
    QString reply = QStringLiteral("old");
    GetOnlyAgregat(status, reply);
    EXPECT_EQ(status, 201);
    EXPECT_EQ(reply, QStringLiteral(R"({"result":[{"cis":"046000000000001234","generalPackageType":"BOX"}]})"));
    ASSERT_EQ(Bodies().size(), 1);
    EXPECT_EQ(Bodies()[0],
              QByteArray(R"({"filter":{"haveChildren":true,"productGroups":["milk"]},)") + kFirstPagination);
    EXPECT_EQ(fake.Received().first().headers.value("keep-alive"), QStringLiteral("100"));

    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    // Put back to 0 because the first call left 201, which would hide whether the failed call
    // touched it.
    status = 0;
    GetOnlyAgregat(status, reply);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(reply.isEmpty());
}

// The codes of the participant's receipts fill nine columns.
TEST_F(CisSearchTest, ReceiptCodesFillTheTable)
{
    // The first receipt has no uitu and a full date. The second has an empty cis, so its uitu is
    // shown, and a date of 9 characters, one short of yyyy-MM-dd.
    fake.Answer(QStringLiteral("GET"), kReceipts,
                ReceiptList({{QStringLiteral("0104600000000012215a"), QString(), QStringLiteral("RETIRED"),
                              QStringLiteral("Молоко"), QStringLiteral("ООО Ромашка"), QStringLiteral("5400011119"),
                              QStringLiteral("2024-03-05T10:11:12Z")},
                             {QStringLiteral(""), QStringLiteral("UITU-2"), QStringLiteral("INTRODUCED"),
                              QStringLiteral("Кефир"), QString(), QString(), QStringLiteral("2024-03-0")}}));
    OpenWindow();
    // Called directly, since no control is involved. The sale kind doesn't appear in the query
    // checked below.
    f->MyCISReturn(QStringLiteral("RETAIL"));
    const QList<FakeService::Request> got = fake.Received(QStringLiteral("GET"), kReceipts);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].query, QStringLiteral("limit=10000&order=DESC&orderColumn=docDate&pageDir=NEXT&pg=milk"));
    EXPECT_EQ(got[0].headers.value("keep-alive"), QStringLiteral("300"));
    EXPECT_EQ(got[0].headers.value("authorization"), QStringLiteral("Bearer tok-1"));
    EXPECT_TRUE(got[0].body.isEmpty());

    ASSERT_EQ(m->sgKod->RowCount(), 2);
    ASSERT_EQ(m->sgKod->ColCount(), 9);
    EXPECT_EQ(m->sgKod->Rows(0), QStringList({"1", "0104600000000012215a", "", TSUZ_Form::StatusKM("RETIRED"), "",
                                              "Молоко", "ООО Ромашка", "5400011119", "05.03.2024"}));
    // A date too short to convert is shown as it came, whereas the search table leaves a lone
    // space in that case. A full date loses its time here.
    EXPECT_EQ(m->sgKod->Rows(1),
              QStringList({"2", "UITU-2", "", TSUZ_Form::StatusKM("INTRODUCED"), "", "Кефир", "", "", "2024-03-0"}));
    ASSERT_EQ(m->sgKodZ->ColCount(), 9);
    const QStringList titles{"№",
                             "КИ (код идентификации)",
                             "Ключ и код проверки",
                             "Статус",
                             "Расширинный статус",
                             "Наименование (Pr3)",
                             "Владелец (4)",
                             "ИНН (5)",
                             "Дата (6)"};
    // Columns 2 and 4 are empty in both rows and so hidden; their titles aren't compared.
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(m->sgKodZ->ColWidths(c), m->sgKod->ColWidths(c)) << c;
        if (c == 2 || c == 4)
            EXPECT_EQ(m->sgKod->ColWidths(c), -1) << c;
        else
            EXPECT_EQ(m->sgKodZ->Cells(c, 0), titles[c]) << c;
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// Covers receipt queries that bring no codes: here the outcome is told in a message box and not in
// the status label. The sale kind picks the wording, "в розницу" for RETAIL and "дистанционно" for
// REMOTE_SALE.
TEST_F(CisSearchTest, ReceiptCodesMessages)
{
    // An empty list, a reply without a list and text that isn't JSON all read as "no codes" under
    // status 200. An HTTP error gives its number and leaves out the server's own text.
    const struct {
        FakeService::Reply reply;
        QString kind;
        QString text;
    } cases[] = {
        {ReceiptList({}), QStringLiteral("RETAIL"), QStringLiteral("Коды маркировки проданные в розницу отсутствуют")},
        {Json(200, R"({"total":0})"), QStringLiteral("REMOTE_SALE"),
         QStringLiteral("Коды маркировки проданные дистанционно отсутствуют")},
        {Json(200, "not json"), QStringLiteral("REMOTE_SALE"),
         QStringLiteral("Коды маркировки проданные дистанционно отсутствуют")},
        {Json(500, R"({"error_message":"x"})"), QStringLiteral("RETAIL"),
         QStringLiteral("Ошибка получения кодов маркировки (500)")},
    };
    for (const auto &c : cases) {
        fake.Answer(QStringLiteral("GET"), kReceipts, c.reply);
        dialogs->Clear();
        // Filled anew for each case, because a reply with status 200 empties the table and the
        // last case must show that an error doesn't.
        m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000012215abc"));
        f->MyCISReturn(c.kind);
        EXPECT_EQ(dialogs->Texts(), QStringList({c.text}));
        // A reply cleared the table; an error left it.
        EXPECT_EQ(m->sgKod->Cells(1, 0).isEmpty(), c.reply.status == 200) << c.text.toStdString();
    }
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    dialogs->Clear();
    f->MyCISReturn(QStringLiteral("RETAIL"));
    // Without a reply there is no HTTP status, so the message carries 0 instead of the
    // no-connection text that the search uses.
    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("Ошибка получения кодов маркировки (0)")}));
}
