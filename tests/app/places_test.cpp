/*
 * Covers the participant's places of activity: listing them, adding one, finding a FIAS id for an
 * address and asking the order station for production places. The program runs with its service
 * hosts pointed at one local fake, so a test queues replies, presses a button, then compares the
 * boxes, the recorded dialogs, the requests received and the settings written. StartWith() must
 * come first, since it writes the hosts, starts the window and sets the token and INN. The add
 * window is modal, so what happens inside it is scheduled before the call that opens it. Address,
 * FIAS id and KPP sit in parallel lists, and many checks are about keeping their positions equal.
 */
#include "app/markirovka.h"
#include "app/mod_form.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "documents/core/places.h"
#include "documents/places.h"
#include "documents/withdrawal_page.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"
#include "orders/order_station_page.h"
#include "orders/utilisation_page.h"
#include "platform/ini_file.h"
#include "support/program_test.h"
#include "support/settings_value.h"
#include "support/test_text.h"
#include "widgets/required_field.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

using namespace TrueApiFake;
using JsonReplyFake::Json;

namespace {

// The length tells the two kinds of participant apart: 10 digits for a company, which has a KPP,
// and 12 for a person, who has none.
const QString kCompany = QStringLiteral("7701234567");
const QString kPerson = QStringLiteral("770123456789");
const QString kFias = QStringLiteral("0c5b2444-70a0-4932-980c-b4dc0d3f02b5");
const QString kList = QStringLiteral("/api/v3/true-api/mods/list");
const QString kAdd = QStringLiteral("/api/v3/true-api/mods/add");
const QString kSuggest = QStringLiteral("/suggestions/api/4_1/rs/suggest/address");
const QString kSuzMods = QStringLiteral("/api/v3/mod");
const QString kNoTrueApi = QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет");

// The address suggestions are answered in XML, unlike the other services here, which answer in
// JSON.
FakeService::Reply PlacesXml(const QString &text, int status = 200)
{
    FakeService::Reply r;
    r.status = status;
    r.body = text.toUtf8();
    r.contentType = QStringLiteral("application/xml; charset=utf-8");
    return r;
}

// An empty id still produces the fias_id element, only without text. That serves the case where
// the address is found but carries no identifier.
FakeService::Reply Suggestion(const QString &fiasId)
{
    return PlacesXml(QStringLiteral("<SuggestResponse><suggestions><value>г Москва</value><data><fias_id>") + fiasId
                     + QStringLiteral("</fias_id></data></suggestions></SuggestResponse>"));
}

QStringList BoxItems(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Gives an empty list when the box has no completer and also when its model isn't a string list,
// so an empty result doesn't tell these two apart.
QStringList Completion(const QComboBox *box)
{
    const QCompleter *c = box->completer();
    const auto *model = c ? qobject_cast<const QStringListModel *>(c->model()) : nullptr;
    return model ? model->stringList() : QStringList();
}

// Runs act once the modal window shows.
void OnShown(QWidget *window, std::function<void()> act)
{
    // Must be called before the line that opens the window. A modal window blocks that line until
    // it closes, and this timer fires inside the window's own event loop. Locals captured by
    // reference in act stay alive for the same reason: the test is still waiting in the blocked
    // line.
    auto *timer = new QTimer(window);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, window, [window, act, timer] {
        if (!window->isVisible())
            return;
        // Stopped before act() runs, so an event loop entered inside act() can't start it a second
        // time. The timer is released with deleteLater() because this code runs within its own
        // signal.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

} // namespace

// Adds a local fake service to the program fixture. Every test starts the window itself through
// StartWith(), because the INN, and once the host, differ.
class PlacesTest : public ProgramTest
{
protected:
    FakeService fake;

    void TearDown() override
    {
        ProgramTest::TearDown();
        // The token is a global and would otherwise still be set when the next test starts.
        CurrentToken.clear();
    }

    // Sends all three services to one host, the fake unless another is given, and names the test
    // CA so that the program accepts the fake's certificate.
    void StartWith(const QString &inn, const QString &host = QString())
    {
        const QString h = host.isEmpty() ? fake.Host() : host;
        WriteSettings(QStringLiteral("[Hosts]\nTrueApi=") + h + QStringLiteral("\nSuz=") + h
                      + QStringLiteral("\nSuggestion=") + h + QStringLiteral("\nExtraCA=") + TestCaPemPath()
                      + QStringLiteral("\n"));
        Start();
        // Forgets any requests made by the start, so that the counts in the tests cover only their
        // own actions. The token and INN follow after Start(), which fills them from settings that
        // hold neither.
        fake.Clear();
        CurrentToken = QStringLiteral("bearer-1");
        Markirovka->INN_CZ->setText(inn);
    }
};

TEST_F(PlacesTest, KppFieldsOnlyForACompany)
{
    StartWith(kCompany);
    TMarkirovka *m = Markirovka;
    // The padded INN counts as 10 digits, since blanks at its ends are ignored. An empty INN is
    // treated like a person's: no KPP fields.
    for (const QString &inn : {kCompany, kPerson, QStringLiteral(" 7701234567 "), QString()}) {
        m->INN_CZ->setText(inn);
        m->places->ChangeYUL_FL();
        const bool company = inn.trimmed().size() == 10;
        EXPECT_EQ(m->tsReceipt->pKpp->isHidden(), !company) << inn.toStdString();
        EXPECT_EQ(m->tsUtilisation->pKppUtil->isHidden(), !company);
        // Without the KPP panel the FIAS box widens by 136 pixels, from 265 to 401.
        EXPECT_EQ(m->tsReceipt->acbFiasReceipt->width(), company ? 265 : 401);
        EXPECT_EQ(m->tsUtilisation->acbFiasUtil->width(), company ? 265 : 401);
    }
}

// The places of the national system go into the three lists of a page,
// one position per place.
TEST_F(PlacesTest, ListingFillsTheFieldsOfOnePage)
{
    // One row is one answer of the listing service and the page whose button asks for it.
    // fiasCompletion is kept apart from fias because the two differ when a place has no id.
    struct Case {
        const char *name;
        bool receipt;
        QByteArray reply;
        QStringList addresses, fias, kpps, fiasCompletion;
        bool addressEditable, kppPlain;
    };
    // In the second row the place without FIAS id and KPP still takes a position, filled with a
    // single blank. That keeps position 1 the same place in all three lists. The completion of the
    // FIAS box leaves the blank out, as there is nothing to complete.
    const Case cases[] = {
        {"one place",
         true,
         R"({"result":[{"fiasId":"f-1","address":"Адрес 1","kpp":"770101001"}]})",
         {"Адрес 1"},
         {"f-1"},
         {"770101001"},
         {"f-1"},
         true,
         true},
        {"two places, one without kpp and fias",
         true,
         R"({"result":[{"fiasId":"f-1","address":"Адрес 1","kpp":"770101001"},{"address":"Адрес 2"}]})",
         {"Адрес 1", "Адрес 2"},
         {"f-1", " "},
         {"770101001", " "},
         {"f-1"},
         false,
         false},
        {"utilisation page",
         false,
         R"({"result":[{"fiasId":"f-1","address":"А1","kpp":"1"},{"fiasId":"f-2","address":"А2","kpp":"2"},)"
         R"({"fiasId":"f-3","address":"А3","kpp":"3"}]})",
         {"А1", "А2", "А3"},
         {"f-1", "f-2", "f-3"},
         {"1", "2", "3"},
         {"f-1", "f-2", "f-3"},
         false,
         false},
    };
    StartWith(kCompany);
    TMarkirovka *m = Markirovka;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the requests of the previous row, so that exactly one listing request can be
        // expected below.
        fake.Clear();
        fake.Answer(kGet, kList, Json(200, c.reply));
        // The other page's fields: the receipt listing empties them, the utilisation listing doesn't.
        QComboBox *other = c.receipt ? m->tsUtilisation->acbAdresUtil : m->tsReceipt->acbAdresReceipt;
        other->addItem(QStringLiteral("старое"));
        c.receipt ? m->tsReceipt->bbMyMod->click() : m->tsUtilisation->bbMyModUtil->click();

        QComboBox *address = c.receipt ? m->tsReceipt->acbAdresReceipt : m->tsUtilisation->acbAdresUtil;
        QComboBox *fias = c.receipt ? m->tsReceipt->acbFiasReceipt : m->tsUtilisation->acbFiasUtil;
        QComboBox *kpp = c.receipt ? m->tsReceipt->acbKppReceipt : m->tsUtilisation->acbKppUtil;
        EXPECT_EQ(BoxItems(address), c.addresses);
        EXPECT_EQ(BoxItems(fias), c.fias);
        EXPECT_EQ(BoxItems(kpp), c.kpps);
        EXPECT_EQ(Completion(fias), c.fiasCompletion);
        EXPECT_TRUE(Completion(kpp).isEmpty());
        // A single place leaves the address open for typing, while several turn it into a list to
        // choose from.
        EXPECT_EQ(address->isEditable(), c.addressEditable);
        EXPECT_TRUE(kpp->isEditable());
        // The comparison is negated: with one place the KPP box carries a style sheet, with
        // several its style sheet is empty.
        EXPECT_EQ(kpp->styleSheet().isEmpty(), !c.kppPlain);
        for (const QComboBox *box : {address, fias, kpp})
            EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(BoxItems(other).isEmpty(), c.receipt);
        EXPECT_FALSE(m->tsReceipt->pKpp->isHidden());

        // Choosing the second address chooses its FIAS id and KPP.
        if (c.addresses.size() > 1) {
            address->setCurrentIndex(1);
            // Setting the index in code doesn't emit activated(), so the signal is sent by hand,
            // as a user's choice would send it. The link is tested both ways: address to KPP here,
            // KPP to address just below.
            emit address->activated(1);
            EXPECT_EQ(fias->currentIndex(), 1);
            EXPECT_EQ(kpp->currentIndex(), 1);
            kpp->setCurrentIndex(0);
            emit kpp->activated(0);
            EXPECT_EQ(address->currentIndex(), 0);
            EXPECT_EQ(fias->currentIndex(), 0);
        }
        const auto sent = fake.Received(kGet, kList);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].query, QStringLiteral("productGroups=") + ProductGroup);
        EXPECT_EQ(sent[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer bearer-1"));
    }
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(PlacesTest, ListingFailuresAndTheOfferToAddAPlace)
{
    StartWith(kPerson);
    TMarkirovka *m = Markirovka;
    fake.Answer(kGet, kList, Refusal(500, QStringLiteral("Сбой")));
    m->tsReceipt->bbMyMod->click();
    EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Ошибка (500) при выполнении запроса: \r\nСбой")});

    const QString question = QStringLiteral("ОШИБКА!   Места осуществления деятельности не найдены\r\n"
                                            "Добавьте их в профиле личного кабинете честного знака\r\n\r\n"
                                            "Добавить МОД из программы?");
    // An empty array and a missing result member both mean that there are no places, so both lead
    // to the same question.
    for (const QByteArray &empty : {QByteArray(R"({"result":[]})"), QByteArray("{}")}) {
        fake.Answer(kGet, kList, Json(200, empty));
        dialogs->Clear();
        // The answer is queued before the click because the question is asked, and answered,
        // within it.
        dialogs->QueueAnswer(mrNo);
        m->tsUtilisation->bbMyModUtil->click();
        ASSERT_EQ(dialogs->Log().size(), 1);
        EXPECT_EQ(dialogs->Log()[0].text, question);
        EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Запрос мест осуществления деятельности (МОД)"));
        EXPECT_FALSE(ModFrm->isVisible());
    }

    // Yes opens the add window; the listing has emptied the page's address by then.
    dialogs->Clear();
    dialogs->QueueAnswer(mrYes);
    m->tsUtilisation->acbAdresUtil->setEditText(QStringLiteral("  г Тверь  "));
    ModFrm->edAdres->setText(QStringLiteral("прежний"));
    bool shown = false;
    QString address;
    // The window is turned down from inside its own loop; otherwise the click below would never
    // return. The shown flag proves that this callback ran at all.
    OnShown(ModFrm, [&] {
        shown = true;
        address = ModFrm->edAdres->text();
        ModFrm->reject();
    });
    m->tsUtilisation->bbMyModUtil->click();
    EXPECT_TRUE(shown);
    // The page's address was already empty when the window opened, so the window keeps the text it
    // had before and isn't blanked.
    EXPECT_EQ(address, QStringLiteral("прежний"));
    EXPECT_TRUE(m->tsUtilisation->acbAdresUtil->isEditable());

    // The add button takes the page's trimmed address.
    m->tsUtilisation->acbAdresUtil->setEditText(QStringLiteral("  г Тверь  "));
    OnShown(ModFrm, [&] {
        address = ModFrm->edAdres->text();
        ModFrm->reject();
    });
    m->tsUtilisation->bbAddModUtil->click();
    EXPECT_EQ(address, QStringLiteral("г Тверь"));
}

TEST_F(PlacesTest, NoConnectionForTheList)
{
    // Port 1 on the local machine is expected to have no listener, so the request ends without a
    // reply. One message has to result, with no offer to add a place.
    StartWith(kPerson, QStringLiteral("127.0.0.1:1"));
    Markirovka->tsReceipt->bbMyMod->click();
    EXPECT_EQ(dialogs->Texts(), QStringList{kNoTrueApi});
}

// The whole road: the address from the page, its FIAS id from the suggestion
// service, the KPP typed, the place added, the fields and settings filled.
TEST_F(PlacesTest, AddingAPlaceThroughTheWindow)
{
    StartWith(kCompany);
    TMarkirovka *m = Markirovka;
    fake.Answer(kPost, kSuggest, Suggestion(kFias));
    fake.Answer(kPost, kAdd, Json(200, R"({"results":[{"code":201,"count":1}]})"));
    // The angle brackets and the ampersand are there on purpose: they have to be escaped in the
    // XML request, yet reach the boxes and settings unchanged.
    m->tsReceipt->acbAdresReceipt->setEditText(QStringLiteral("г Москва, ул <Ленина> & Co, д 1"));
    // Answers the question whether to add another place. Cancel closes the window, whereas the
    // table test below answers OK and finds it still open.
    dialogs->QueueAnswer(mrCancel);

    // The defaults are the opposite of what is expected, for example company = false and person =
    // true. If the callback never runs, the checks after it fail instead of passing on untouched
    // values.
    struct Seen {
        int heightShown = 0, heightFound = 0;
        QString priznak, fias12;
        QStringList groups;
        bool company = false, person = true;
        QString kpp;
    } seen;
    OnShown(ModFrm, [&] {
        TModFrm *f = ModFrm;
        seen.heightShown = f->height();
        seen.priznak = f->edPriznak->text();
        seen.groups = BoxItems(f->cbPg);
        // The look-up does more than fill in the id: the window grows from 100 to 170 and shows
        // the group with the company's KPP field, not the person's.
        QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
        seen.heightFound = f->height();
        seen.fias12 = f->edFias12->text();
        seen.company = !f->gbINN10->isHidden();
        seen.person = !f->gbInn12->isHidden();
        f->edKPP->setFocus();
        // Typed key by key so that the field can refuse characters. The letter and the hyphen are
        // dropped, leaving 77, 01 and 01001, which make the nine digits 770101001.
        QTest::keyClicks(f->edKPP, QStringLiteral("77a01-01001"));
        seen.kpp = f->edKPP->text();
        QTest::mouseClick(f->sbAddMod10, Qt::LeftButton);
        // If adding failed and left the window open, the call that opened it would never return
        // and the test would hang.
        if (f->isVisible())
            f->reject();
    });
    // Blocks until the window closes; the callback set above runs during this call.
    m->places->bbAddModClick();

    EXPECT_EQ(seen.heightShown, 100);
    EXPECT_EQ(seen.heightFound, 170);
    EXPECT_EQ(seen.priznak, QStringLiteral("CZ"));
    EXPECT_EQ(seen.groups, QStringList{ProductGroup});
    EXPECT_EQ(seen.fias12, kFias);
    EXPECT_TRUE(seen.company);
    EXPECT_FALSE(seen.person);
    EXPECT_EQ(seen.kpp, QStringLiteral("770101001"));

    const auto suggest = fake.Received(kPost, kSuggest);
    ASSERT_EQ(suggest.size(), 1);
    // Only this part of the body is compared, as it contains all the characters that need
    // escaping.
    EXPECT_TRUE(QString::fromUtf8(suggest[0].body).contains(QStringLiteral("ул &lt;Ленина&gt; &amp; Co")));
    const auto added = fake.Received(kPost, kAdd);
    ASSERT_EQ(added.size(), 1);
    // Compared byte for byte, so the order of the members counts as well: productGroup, kpp,
    // fiasId.
    EXPECT_EQ(added[0].body, QByteArray(R"({"mods":[{"productGroup":[")") + ProductGroup.toUtf8()
                                 + QByteArray(R"("],"kpp":"770101001","fiasId":")") + kFias.toUtf8()
                                 + QByteArray(R"("}]})"));
    EXPECT_EQ(added[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer bearer-1"));

    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].text,
              QStringLiteral("Место осуществления деятельности успешно добавлено\r\n\r\nДобавить еще одно МОД?"));
    EXPECT_FALSE(ModFrm->isVisible());
    const QString address = QStringLiteral("г Москва, ул <Ленина> & Co, д 1");
    // The window was opened with the receipt page's address, but the added place must show on both
    // pages.
    for (QComboBox *box : {m->tsReceipt->acbAdresReceipt, m->tsUtilisation->acbAdresUtil})
        EXPECT_EQ(box->currentText(), address);
    for (QComboBox *box : {m->tsReceipt->acbFiasReceipt, m->tsUtilisation->acbFiasUtil})
        EXPECT_EQ(box->currentText(), kFias);
    for (QComboBox *box : {m->tsReceipt->acbKppReceipt, m->tsUtilisation->acbKppUtil})
        EXPECT_EQ(box->currentText(), QStringLiteral("770101001"));
    // The values go into the section named by the participant's INN, under keys that end in the
    // product group, so each group keeps its own place.
    EXPECT_EQ(IniValue(kCompany, QStringLiteral("fias_") + ProductGroup), kFias);
    EXPECT_EQ(IniValue(kCompany, QStringLiteral("adres_") + ProductGroup), address);
    EXPECT_EQ(IniValue(kCompany, QStringLiteral("kpp_") + ProductGroup), QStringLiteral("770101001"));
}

// What the add buttons check and how each answer of the national system ends.
TEST_F(PlacesTest, AddingAPlaceChecksAndAnswers)
{
    // body holds the exact request expected, and an empty one means that a check must stop the
    // action before anything is sent. stored tells whether the place must end up in the settings.
    struct Case {
        const char *name;
        QString inn;
        QString fias;
        QString kpp;
        FakeService::Reply reply;
        QString message; // empty: none
        QByteArray body; // empty: nothing sent
        bool stored;
    };
    // Written out with bio, which is why each row first asserts that this is the current group.
    const QByteArray pg = QByteArray(R"({"mods":[{"productGroup":["bio"])");
    // Code and count are strings here and numbers in other replies; both forms have to be read as
    // a success.
    const FakeService::Reply created = Json(200, R"({"results":[{"code":"201","count":"2"}]})");
    const QString added =
        QStringLiteral("Место осуществления деятельности успешно добавлено\r\n\r\nДобавить еще одно МОД?");
    // Success takes code 201 and a count above 0. Code 200 shows the service's own description as
    // an error, and 201 with count 0 ends without any message and stores nothing. A company may
    // leave the FIAS id out when it gives a KPP, and the member is then missing from the body. A
    // FIAS id that is given must have 36 characters, so the first 35 are refused.
    const Case cases[] = {
        {"person, short fias",
         kPerson,
         kFias.left(35),
         QString(),
         created,
         QStringLiteral("Код ФИАС должен состоять из 36 символов"),
         {},
         false},
        {"person", kPerson, kFias, QString(), created, added, pg + R"(,"fiasId":")" + kFias.toUtf8() + R"("}]})", true},
        {"company, short kpp",
         kCompany,
         kFias,
         QStringLiteral("77010100"),
         created,
         QStringLiteral("КПП должен состоять из 9 чисел"),
         {},
         false},
        {"company, bad fias",
         kCompany,
         QStringLiteral("abc"),
         QStringLiteral("770101001"),
         created,
         QStringLiteral("Код ФИАС должен состоять из 36 символов"),
         {},
         false},
        {"company, kpp alone", kCompany, QString(), QStringLiteral("770101001"), created, added,
         pg + R"(,"kpp":"770101001"}]})", true},
        {"exists", kPerson, kFias, QString(),
         Json(200, R"({"results":[{"code":200,"groupDescription":"МОД уже есть"}]})"),
         QStringLiteral("Ошибка: МОД уже есть"), pg + R"(,"fiasId":")" + kFias.toUtf8() + R"("}]})", false},
        {"refused", kPerson, kFias, QString(), Refusal(400, QStringLiteral("Неверный запрос")),
         QStringLiteral("Ошибка (400).Неверный запрос"), pg + R"(,"fiasId":")" + kFias.toUtf8() + R"("}]})", false},
        {"no results", kPerson, kFias, QString(), Json(200, R"({"results":[]})"),
         QStringLiteral("Ошибка создания МОД. Попробуйте еще раз"), pg + R"(,"fiasId":")" + kFias.toUtf8() + R"("}]})",
         false},
        {"nothing created", kPerson, kFias, QString(), Json(200, R"({"results":[{"code":201,"count":0}]})"), QString(),
         pg + R"(,"fiasId":")" + kFias.toUtf8() + R"("}]})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty home, because a place stored by an earlier row would pass
        // for one stored by this row.
        ClearProgramHome();
        StartWith(c.inn);
        dialogs->Clear();
        ASSERT_EQ(ProductGroup, QStringLiteral("bio"));
        fake.Answer(kPost, kAdd, c.reply);
        TModFrm *f = ModFrm;
        // The handlers are run without opening the window in the usual way, so its group list is
        // filled here by hand.
        f->cbPg->clear();
        f->cbPg->addItem(ProductGroup);
        f->cbPg->setCurrentIndex(0);
        f->edAdres->setText(QStringLiteral("г Тверь"));
        // Both FIAS fields get the value, as each add button works with the fields of its own
        // group.
        f->edFias10->setText(c.fias);
        f->edFias12->setText(c.fias);
        f->edKPP->setText(c.kpp);
        // Shown without blocking, unlike the modal way, so the handler can be called directly and
        // visibility checked after it.
        f->show();
        dialogs->QueueAnswer(mrOk); // add another: the window stays
        c.inn == kCompany ? f->sbAddMod10Click() : f->sbAddMod12Click();
        EXPECT_EQ(dialogs->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        const auto sent = fake.Received(kPost, kAdd);
        if (c.body.isEmpty()) {
            EXPECT_TRUE(sent.isEmpty());
        } else {
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent[0].body, c.body);
        }
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(IniValue(c.inn, QStringLiteral("adres_bio")),
                  c.stored ? QStringLiteral("г Тверь") : QStringLiteral("<none>"));
        // The KPP is stored for a company alone; a person's successful addition leaves this key
        // missing.
        EXPECT_EQ(IniValue(c.inn, QStringLiteral("kpp_bio")),
                  c.stored && c.inn == kCompany ? c.kpp : QStringLiteral("<none>"));
        f->hide();
        // StartWith() starts the program anew in every row, so the running window has to be closed
        // first.
        Stop();
    }
}

TEST_F(PlacesTest, FiasLookUpInTheAddWindow)
{
    struct Case {
        const char *name;
        QString address;
        FakeService::Reply reply;
        QString message;
    };
    // The replies fail at successive stages: HTTP status, readable XML, a suggestion, an id within
    // it. The row without an address has a good reply waiting, so its message can only come from
    // the check made beforehand.
    const Case cases[] = {
        {"no address", QStringLiteral("   "), Suggestion(kFias),
         QStringLiteral("Введите адрес, по которому хотите получить идентификатор ФИАС")},
        {"nothing found", QStringLiteral("г Тверь"), PlacesXml(QStringLiteral("<SuggestResponse/>")),
         QStringLiteral("Не удалось найти данные по адресу. Попробуйте изменить адрес")},
        {"no fias id", QStringLiteral("г Тверь"), Suggestion(QString()),
         QStringLiteral("Не удалось найти идентификатор ФИАС по указанному адресу. Попробуйте изменить адрес")},
        {"error", QStringLiteral("г Тверь"), PlacesXml(QStringLiteral("boom"), 500),
         QStringLiteral("Ошибка (500). boom")},
        {"unreadable", QStringLiteral("г Тверь"), PlacesXml(QStringLiteral("<a><b>")),
         QStringLiteral("Не удалось прочитать ответ сервиса адресных подсказок ФИАС. Попробуйте изменить адрес")},
    };
    StartWith(kPerson);
    TModFrm *f = ModFrm;
    f->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.Answer(kPost, kSuggest, c.reply);
        dialogs->Clear();
        // The window stays shown through the whole loop, so its show handler is called by hand to
        // prepare it for each row.
        f->FormShow();
        f->edFias12->clear();
        f->edAdres->setText(c.address);
        f->SpeedButton1Click();
        EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
        // 100 is the height before a successful look-up, which would make it 170. A failed one
        // must neither grow the window nor show the group with the add button.
        EXPECT_EQ(f->height(), 100);
        EXPECT_TRUE(f->edFias12->text().isEmpty());
        EXPECT_TRUE(f->gbInn12->isHidden());
    }
    f->hide();
}

TEST_F(PlacesTest, PlacesOfProductionFromTheOrderStation)
{
    StartWith(kCompany);
    TMarkirovka *m = Markirovka;
    SUZ_Form->tsSUZ->edOMS_ID->setText(QStringLiteral("oms-1"));
    SUZ_Form->tsSUZ->edToken->setText(QStringLiteral("client-1"));
    // Leftover entries in the lists: the listing has to replace them, not add to them.
    m->tsUtilisation->acbFias->addItem(QStringLiteral("old"));
    m->tsUtilisation->edAdresVib->addItem(QStringLiteral("old"));
    // 17 is the id of bio, the current group. The place with groupId 5 is left out, and the id is
    // accepted both as a number and as the string "17".
    fake.Answer(kGet, kSuzMods,
                Json(200, R"({"manufactureInfo":[)"
                          R"({"groupId":17,"vetisGuid":"v-1","address":"Адрес 1","kpp":"770101001"},)"
                          R"({"groupId":5,"vetisGuid":"v-x","address":"Чужой","kpp":"1"},)"
                          R"({"groupId":"17","vetisGuid":"v-2","address":"Адрес 2"}]})"));
    m->tsUtilisation->bbGetFias->click();
    EXPECT_EQ(BoxItems(m->tsUtilisation->acbFias), (QStringList{"v-1", "v-2"}));
    EXPECT_EQ(BoxItems(m->tsUtilisation->edAdresVib), (QStringList{"Адрес 1", "Адрес 2"}));
    // The second place has no KPP and gets an empty entry, so its position still matches the
    // address and the id. The True API listing puts a single blank in that case.
    EXPECT_EQ(BoxItems(m->tsUtilisation->edKPP), (QStringList{"770101001", ""}));
    for (const QComboBox *box : {m->tsUtilisation->acbFias, m->tsUtilisation->edAdresVib, m->tsUtilisation->edKPP})
        EXPECT_EQ(box->currentIndex(), 0);
    const auto sent = fake.Received(kGet, kSuzMods);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].query, QStringLiteral("omsId=oms-1&productGroup=") + ProductGroup);
    EXPECT_EQ(sent[0].headers.value(QStringLiteral("clienttoken")), QStringLiteral("client-1"));
    EXPECT_TRUE(dialogs->Log().isEmpty());

    fake.Answer(kGet, kSuzMods, Json(200, R"({"manufactureInfo":[]})"));
    m->tsUtilisation->bbGetFias->click();
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Запрост мест осуществления деятельности (МОД)"));
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("ОШИБКА! Отправка отчета не возможна\r\n"
                                                     "Места осуществления деятельности не найдены\r\n"
                                                     "Добавьте их в личном кабинете честного знака"));

    dialogs->Clear();
    // The errors are joined with the global ones first and the field ones after them, each closed
    // by a line end, hence the one at the very end of the message.
    fake.Answer(kGet, kSuzMods,
                Json(400, R"({"globalErrors":[{"error":"Ошибка 1"},{"error":"Ошибка 2"}],)"
                          R"("fieldErrors":[{"fieldError":"omsId"}]})"));
    m->tsUtilisation->bbGetFias->click();
    EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Ошибка (400) при выполнении запроса: \r\n"
                                                           "Ошибка 1\r\nОшибка 2\r\nomsId\r\n")});

    // Without a client token the connection check runs first; still none: nothing asked.
    dialogs->Clear();
    fake.Clear();
    SUZ_Form->tsSUZ->edToken->clear();
    SUZ_Form->tsSUZ->edIdConnect->setText(QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"));
    m->tsUtilisation->bbGetFias->click();
    // Only the last message is compared, as the connection check may show messages of its own
    // before it.
    EXPECT_EQ(dialogs->Texts().last(), QStringLiteral("Не удалось получить динамический токен. Попробуйте позже"));
    EXPECT_TRUE(fake.Received(kGet, kSuzMods).isEmpty());
}

TEST_F(PlacesTest, FiasIdOfATypedAddress)
{
    const QColor found(204, 255, 204);
    const QColor notFound(255, 221, 221);
    const QString failure = QStringLiteral(" Не удалось получить ФИАС ID по указанному адресу\r\n"
                                           "Уточните адрес или сократите его вплоть до региона");
    struct Case {
        QString address;
        FakeService::Reply reply;
        QString fias;
        QString message;
        bool asked;
    };
    // A refusal with status 403 ends like an empty answer: the same message and an emptied FIAS
    // field. A blank address stops before any request, so the old id stays in place.
    const Case cases[] = {
        {QStringLiteral("г Тверь"), Suggestion(kFias), kFias, QString(), true},
        {QStringLiteral("г Тверь"), PlacesXml(QStringLiteral("<SuggestResponse/>")), QString(), failure, true},
        {QStringLiteral("г Тверь"), PlacesXml(QStringLiteral("<r/>"), 403), QString(), failure, true},
        {QStringLiteral("  "), Suggestion(kFias), QStringLiteral("old"),
         QStringLiteral("Необходимо ввести корректный адрес"), false},
    };
    StartWith(kCompany);
    TMarkirovka *m = Markirovka;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.body.toStdString());
        fake.Clear();
        fake.Answer(kPost, kSuggest, c.reply);
        dialogs->Clear();
        m->tsUtilisation->acbFias->setEditText(QStringLiteral("old"));
        // Takes off the colour of the previous row, which could otherwise pass for the result of
        // this one.
        PaintRequired(m->tsUtilisation->acbFias, false);
        m->tsUtilisation->edAdresVib->setEditText(c.address);
        m->tsUtilisation->bbMyFias->click();
        EXPECT_EQ(m->tsUtilisation->acbFias->currentText(), c.fias);
        EXPECT_EQ(dialogs->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(fake.Received(kPost, kSuggest).size(), c.asked ? 1 : 0);
        // The colours are checked only when the service was asked. Both boxes get the same one,
        // greenish after a find and reddish after a failure.
        if (c.asked) {
            const QColor colour = c.message.isEmpty() ? found : notFound;
            EXPECT_EQ(PaintedColor(m->tsUtilisation->acbFias), colour);
            EXPECT_EQ(PaintedColor(m->tsUtilisation->edAdresVib), colour);
        }
    }
}

TEST(PlaceReplies, ReadersAndBody)
{
    // Unreadable text and a result that is an object instead of an array both give an empty list,
    // so a caller sees no places rather than an error.
    EXPECT_TRUE(PlacesFromReply(QStringLiteral("not json")).isEmpty());
    EXPECT_TRUE(PlacesFromReply(QStringLiteral(R"({"result":{"fiasId":"x"}})")).isEmpty());
    // A KPP sent as a number is taken over as its digits, and the missing fiasId becomes an empty
    // string.
    const auto places = PlacesFromReply(QStringLiteral(R"({"result":[{"kpp":123}]})"));
    ASSERT_EQ(places.size(), 1);
    EXPECT_EQ(places[0].kpp, QStringLiteral("123"));
    EXPECT_TRUE(places[0].fiasId.isEmpty());
    // Starts with a value to show that a failed read empties the output and doesn't leave the old
    // id behind.
    QString fias = QStringLiteral("x");
    EXPECT_FALSE(FiasIdFromSuggestion(QStringLiteral("plain text"), fias));
    EXPECT_TRUE(fias.isEmpty());
    // Values are escaped by the JSON library.
    EXPECT_EQ(ModsAddBody(QStringLiteral("b\"io"), QString(), QStringLiteral("f")),
              QByteArray("{\"mods\":[{\"productGroup\":[\"b\\\"io\"],\"fiasId\":\"f\"}]}"));
}

// After a listing of several places the address is a list to choose from,
// which takes no typed text: the added place joins the lists of both pages at
// one position and is chosen, so its address, FIAS id and KPP show together.
TEST_F(PlacesTest, AddedPlaceShowsBesideListedPlaces)
{
    StartWith(kCompany);
    TMarkirovka *m = Markirovka;
    const QString address = QStringLiteral("г Тверь, ул Новая, д 5");
    fake.Answer(kGet, kList,
                Json(200, R"({"result":[{"fiasId":"f-1","address":"Адрес 1","kpp":"770101001"},)"
                          R"({"fiasId":"f-2","address":"Адрес 2","kpp":"770101002"}]})"));
    fake.Answer(kPost, kAdd, Json(200, R"({"results":[{"code":201,"count":1}]})"));
    m->tsReceipt->bbMyMod->click();
    // The rest of the test depends on this state: setting typed text would have no effect on a box
    // that isn't editable, so the added place has to become an entry.
    ASSERT_FALSE(m->tsReceipt->acbAdresReceipt->isEditable());
    // The other page hasn't been listed and still takes typed text, so the two pages receive the
    // place in different states.
    m->tsUtilisation->acbAdresUtil->setEditText(QStringLiteral("прежний"));

    dialogs->QueueAnswer(mrCancel);
    OnShown(ModFrm, [&] {
        TModFrm *f = ModFrm;
        f->edAdres->setText(address);
        // The company's fields are filled directly, so no address look-up is needed before adding.
        f->edFias10->setText(kFias);
        f->edKPP->setText(QStringLiteral("770201001"));
        QTest::mouseClick(f->sbAddMod10, Qt::LeftButton);
        if (f->isVisible())
            f->reject();
    });
    m->tsReceipt->bbAddMod->click();
    ASSERT_EQ(fake.Received(kPost, kAdd).size(), 1);

    // The new place must land at position 2 in all three lists. If one list missed it, a later
    // choice would pair an address with another place's FIAS id or KPP.
    EXPECT_EQ(BoxItems(m->tsReceipt->acbAdresReceipt), QStringList({"Адрес 1", "Адрес 2", address}));
    EXPECT_EQ(BoxItems(m->tsReceipt->acbFiasReceipt), QStringList({"f-1", "f-2", kFias}));
    EXPECT_EQ(BoxItems(m->tsReceipt->acbKppReceipt), QStringList({"770101001", "770101002", "770201001"}));
    for (QComboBox *box : {m->tsReceipt->acbAdresReceipt, m->tsUtilisation->acbAdresUtil})
        EXPECT_EQ(box->currentText(), address) << box->objectName().toStdString();
    for (QComboBox *box : {m->tsReceipt->acbFiasReceipt, m->tsUtilisation->acbFiasUtil})
        EXPECT_EQ(box->currentText(), kFias) << box->objectName().toStdString();
    for (QComboBox *box : {m->tsReceipt->acbKppReceipt, m->tsUtilisation->acbKppUtil})
        EXPECT_EQ(box->currentText(), QStringLiteral("770201001")) << box->objectName().toStdString();

    // The listed places stay to be chosen, each with its own FIAS id and KPP.
    m->tsReceipt->acbAdresReceipt->setCurrentIndex(1);
    emit m->tsReceipt->acbAdresReceipt->activated(1);
    // Position 1 still gives f-2 and 770101002, so the added entry hasn't shifted the listed
    // places or broken the link between the boxes.
    EXPECT_EQ(m->tsReceipt->acbFiasReceipt->currentText(), QStringLiteral("f-2"));
    EXPECT_EQ(m->tsReceipt->acbKppReceipt->currentText(), QStringLiteral("770101002"));
}
