/*
 * Checks the lookups of a counterparty by its INN and the card kept for it. The shape and reply
 * tests call plain functions on fixed strings and on reply bodies, with no request sent. The
 * fixture tests go the whole way: the settings point the hosts at a fake service, a call is made,
 * and then the answer, the requests the fake received and the settings file are compared. The
 * token is shared state set before each fixture test and cleared after it.
 */
#include "edo/core/counterparty_calls.h"

#include "core/shared_state.h"
#include "fake/edo_party_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "support/program_test.h"

using namespace EdoPartyFake;

namespace {

const QString kPartyInn = QStringLiteral("7701234567");
// Given to the ini reader as its default, so a key that was never written can be told from one
// written with an empty value.
const QString kNotKept = QStringLiteral("<none>");

// Opens the settings file anew on every call, so a check sees what was really written and not what
// the tested call returned. The INN is the section name.
QString KeptSetting(const QString &inn, const QString &key)
{
    return TIniFile(SettingsFileName()).ReadString(inn, key, kNotKept);
}

// Drops the status and passes on the bytes alone, because the parsers take no status.
QByteArray Body(const FakeService::Reply &reply)
{
    return reply.body;
}

} // namespace

// The INN becomes part of a request path and the name of an ini section, so nothing is trimmed or
// repaired: 11 digits between the two allowed lengths, one letter, a trailing blank and a path are
// all refused.
TEST(CounterpartyShapes, OnlyTenOrTwelveDigitsAreAnInn)
{
    const struct {
        const char *inn;
        bool ok;
    } cases[] = {
        {"7701234567", true}, {"770123456789", true}, {"77012345678", false},
        {"770123456", false}, {"77012345a7", false},  {"7701234567 ", false},
        {"", false},          {"../edo/inn", false},  {"7701234567890", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsInnShape(QString::fromUtf8(c.inn)), c.ok) << c.inn;
}

// The text before the first blank is the surname, the text up to the next blank the name, and the
// rest the patronymic. With fewer words the last one still lands in the patronymic: "Иванов Иван"
// leaves the name empty, and a lone "Иванов" is all patronymic. A fourth word stays with the
// third.
TEST(CounterpartyShapes, HeadSplitAtBlanks)
{
    const struct {
        const char *head;
        const char *surname, *name, *patronymic;
    } cases[] = {
        {"Иванов Иван Иванович", "Иванов", "Иван", "Иванович"},
        {"Иванов Иван", "Иванов", "", "Иван"},
        {"Иванов", "", "", "Иванов"},
        {"", "", "", ""},
        {"Оглы Али Гасан Оглы", "Оглы", "Али", "Гасан Оглы"},
    };
    for (const auto &c : cases) {
        const PersonName p = SplitHeadName(QString::fromUtf8(c.head));
        EXPECT_EQ(p.surname, QString::fromUtf8(c.surname)) << c.head;
        EXPECT_EQ(p.name, QString::fromUtf8(c.name)) << c.head;
        EXPECT_EQ(p.patronymic, QString::fromUtf8(c.patronymic)) << c.head;
    }
}

TEST(CounterpartyReplies, CompanyReadByItsPaths)
{
    // The person put into the reply differs from the head's name on purpose, so a parser that
    // filled fio by splitting the head would fail here.
    const std::optional<PartyInfo> p =
        PartyFromReply(Body(Suggestion(With(With(Company(), QStringLiteral("fio/surname"), QStringLiteral("Петров")),
                                            QStringLiteral("fio/name"), QStringLiteral("Пётр")))));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->fullName, QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"РОМАШКА\""));
    EXPECT_EQ(p->kpp, QStringLiteral("770101001"));
    EXPECT_EQ(p->ogrn, QStringLiteral("1027700000001"));
    EXPECT_EQ(p->fio.surname, QStringLiteral("Петров"));
    EXPECT_EQ(p->fio.name, QStringLiteral("Пётр"));
    // Stays empty although the head's name does end in a patronymic: a part that is not given is
    // not borrowed from there.
    EXPECT_EQ(p->fio.patronymic, QString());
    EXPECT_EQ(p->head, QStringLiteral("Иванов Иван Иванович"));
    EXPECT_EQ(p->fullAddress, QStringLiteral("101000, г Москва, ул Мясницкая, д 1, кв 2"));
    EXPECT_EQ(p->address.country, QStringLiteral("Россия"));
    EXPECT_EQ(p->address.postalCode, QStringLiteral("101000"));
    EXPECT_EQ(p->address.regionCode, QStringLiteral("77"));
    EXPECT_EQ(p->address.region, QStringLiteral("г Москва"));
    EXPECT_EQ(p->address.area, QStringLiteral("р-н Центральный"));
    EXPECT_EQ(p->address.city, QStringLiteral("Москва"));
    EXPECT_EQ(p->address.settlement, QStringLiteral("пос Внутренний"));
    EXPECT_EQ(p->address.street, QStringLiteral("Мясницкая"));
    EXPECT_EQ(p->address.house, QStringLiteral("1"));
    // The full address above mentions no block, so this value can only come from its own field and
    // not from cutting up the address line.
    EXPECT_EQ(p->address.block, QStringLiteral("3"));
    EXPECT_EQ(p->address.flat, QStringLiteral("2"));
    EXPECT_EQ(p->address.geo, QStringLiteral("55.75,37.61"));
    EXPECT_EQ(p->status, QStringLiteral("ACTIVE"));
}

TEST(CounterpartyReplies, NoLatitudeNoGeoAndNothingFromEmptyOrBrokenReplies)
{
    const std::optional<AddressParts> a =
        AddressFromReply(Body(Suggestion({{QStringLiteral("postal_code"), QStringLiteral("190000")},
                                          {QStringLiteral("region_kladr_id"), QStringLiteral("7800000000000")},
                                          {QStringLiteral("geo_lon"), QStringLiteral("30.3")}})));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->postalCode, QStringLiteral("190000"));
    // The region code is the first two digits of the longer region id: "7800000000000" gives "78".
    EXPECT_EQ(a->regionCode, QStringLiteral("78"));
    // The pair is written as latitude, comma, longitude, like "55.75,37.61" above. With the
    // longitude alone it stays empty instead of becoming ",30.3".
    EXPECT_EQ(a->geo, QString());
    EXPECT_EQ(a->city, QString());

    // An empty root, the same with blanks and a line end around it, XML cut off in the middle, and
    // no bytes at all. Each must give no value, so that a caller can't take a record of empty
    // fields for a found company.
    for (const QByteArray &reply :
         {QByteArrayLiteral("<SuggestResponse/>"), QByteArrayLiteral(" <SuggestResponse/>\r\n"),
          QByteArrayLiteral("<SuggestResponse><suggestions>"), QByteArray()}) {
        EXPECT_FALSE(PartyFromReply(reply)) << reply.constData();
        EXPECT_FALSE(AddressFromReply(reply)) << reply.constData();
    }
}

class CounterpartyCallsTest : public ProgramTest
{
protected:
    FakeService fake;

    void SetUp() override
    {
        ProgramTest::SetUp();
        // Leaves exactly the sections Hosts and Crypto in the file, which the test of badly shaped
        // INNs relies on when it compares the section list.
        WriteSettings(TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path() + QStringLiteral("/Certificates")));
        CurrentToken = QStringLiteral("token-1");
    }
    void TearDown() override
    {
        // The token is a global that outlives the fixture, so it would otherwise reach the tests
        // that run later.
        CurrentToken.clear();
        ProgramTest::TearDown();
    }
};

TEST_F(CounterpartyCallsTest, EdoIdKeptPerInnOnlyWhenFound)
{
    fake.Answer(QStringLiteral("GET"), EdoIdPath(kPartyInn), EdoId(QStringLiteral("2LT-123")));
    const EdoIdLookup found = GetEdoIdByInn(kPartyInn);
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.id, QStringLiteral("2LT-123"));
    EXPECT_EQ(KeptSetting(kPartyInn, QStringLiteral("EDO_ID")), QStringLiteral("2LT-123"));
    const QList<FakeService::Request> asked = fake.Received(QStringLiteral("GET"), EdoIdPath(kPartyInn));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer token-1"));

    // A second INN, so that the id kept for the first one can't hide a wrong write made for a
    // refusal.
    const QString other = QStringLiteral("770123456789");
    fake.Answer(QStringLiteral("GET"), EdoIdPath(other), EdoIdRefused(404, QStringLiteral("Участник не найден")));
    const EdoIdLookup refused = GetEdoIdByInn(other);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.id, QString());
    EXPECT_EQ(refused.error, QStringLiteral("Участник не найден"));
    EXPECT_EQ(KeptSetting(other, QStringLiteral("EDO_ID")), kNotKept);
    // The service's error text becomes the middle line of the message, with CR LF between the
    // lines.
    EXPECT_EQ(EdoIdFailedMessage(other, refused.error),
              QStringLiteral("Не удалось получить идентификатор ЭДО для ИНН 770123456789\r\nУчастник не найден\r\n"
                             "Введите его самостоятельно"));

    // No answer at all: nothing kept, and the message tells of the lost connection
    // instead of an empty error line.
    const QString lostInn = QStringLiteral("7702345678");
    // Only the fake's address is swapped in the settings text, and the rest stays. Port 1 on the
    // loopback is expected to have no listener, so the connection itself fails.
    WriteSettings(Settings().replace(fake.Host(), QStringLiteral("127.0.0.1:1")));
    const EdoIdLookup lost = GetEdoIdByInn(lostInn);
    // Zero stands for no HTTP answer, which keeps a lost connection apart from a refusal such as
    // 404.
    EXPECT_EQ(lost.status, 0);
    EXPECT_EQ(lost.id, QString());
    EXPECT_EQ(lost.error, QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет"));
    EXPECT_EQ(KeptSetting(lostInn, QStringLiteral("EDO_ID")), kNotKept);
}

TEST_F(CounterpartyCallsTest, AnInnOfAnotherShapeAsksNothingAndKeepsNothing)
{
    for (const QString &inn :
         {QStringLiteral("77012345678"), QStringLiteral("77012345a7"), QStringLiteral("../x/7701234567"), QString()}) {
        const EdoIdLookup lookup = GetEdoIdByInn(inn);
        EXPECT_FALSE(lookup.innValid) << inn.toStdString();
        EXPECT_FALSE(FindParty(inn)) << inn.toStdString();
        // The card is refused too, because its INN would become a section name in the settings
        // file.
        EXPECT_FALSE(WritePartyCard(inn, PartyCard{}, true)) << inn.toStdString();
    }
    EXPECT_TRUE(fake.Received().isEmpty());
    QStringList sections;
    TIniFile(SettingsFileName()).ReadSections(sections);
    // The whole list is compared, so a section made for any of the bad INNs would show up here.
    EXPECT_EQ(sections, QStringList({QStringLiteral("Hosts"), QStringLiteral("Crypto")}));
}

TEST_F(CounterpartyCallsTest, LookUpsCountOnlyFoundReplies)
{
    // Three answers, used up in this order. The last has a complete company in its body but status
    // 403, so reading the body without looking at the status would wrongly find it.
    fake.AnswerOnce(QStringLiteral("POST"), kPartyPath, Suggestion(Company()));
    fake.AnswerOnce(QStringLiteral("POST"), kPartyPath, NothingFound());
    fake.AnswerOnce(QStringLiteral("POST"), kPartyPath, Suggestion(Company(), 403));
    const std::optional<PartyInfo> found = FindParty(kPartyInn);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kpp, QStringLiteral("770101001"));
    EXPECT_FALSE(FindParty(kPartyInn));
    EXPECT_FALSE(FindParty(kPartyInn));
    const QList<FakeService::Request> asked = fake.Received(QStringLiteral("POST"), kPartyPath);
    // Three calls made three requests: the company found first is not handed out again for the
    // later calls with the same INN.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].body, QByteArrayLiteral("<req><query>7701234567</query></req>\r\n"));

    // The address goes inside the request XML escaped, so an "&" can't break it.
    fake.Answer(QStringLiteral("POST"), kAddressPath, NothingFound());
    EXPECT_FALSE(SuggestAddressParts(QStringLiteral("Москва & Ко")));
    const QList<FakeService::Request> address = fake.Received(QStringLiteral("POST"), kAddressPath);
    ASSERT_EQ(address.size(), 1);
    // Compared byte for byte: "&" has become "&amp;", the Cyrillic goes as UTF-8, and CR LF closes
    // the body.
    EXPECT_EQ(address[0].body, QStringLiteral("<req><query>Москва &amp; Ко</query></req>\r\n").toUtf8());
}

TEST_F(CounterpartyCallsTest, CardKeptUnderItsKeys)
{
    PartyCard card;
    // The quotation marks inside the name must survive both the writing and the reading of the ini
    // file.
    card.fullName = QStringLiteral("ООО \"Ромашка\"");
    card.fullAddress = QStringLiteral("г Москва, ул Мясницкая, д 1");
    card.oneLine = true;
    card.kpp = QStringLiteral("770101001");
    card.ogrn = QStringLiteral("1027700000001");
    card.edoId = QStringLiteral("2LT-1");
    // Filled by position, so the values must follow the member order of the struct. They are all
    // strings, and a swapped pair would compile without a word.
    card.address = {QStringLiteral("РОССИЯ"),   QStringLiteral("101000"),    QStringLiteral("77"),
                    QStringLiteral("г Москва"), QStringLiteral("р-н"),       QStringLiteral("Москва"),
                    QStringLiteral("пос"),      QStringLiteral("Мясницкая"), QStringLiteral("1"),
                    QStringLiteral("3"),        QStringLiteral("2"),         QStringLiteral("55.7,37.6")};
    card.status = QStringLiteral("LIQUIDATED");
    card.person = {QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Иванович")};
    ASSERT_TRUE(WritePartyCard(kPartyInn, card, true));

    // The keys are spelled out as they stand in the file, odd spellings and mixed case included.
    // Reading the card back would not notice a key renamed in the writer and the reader together;
    // this table does, and such a change would leave cards already kept unread.
    const struct {
        const char *key;
        QString value;
    } keys[] = {
        {"full_name", card.fullName},
        {"full_adress", card.fullAddress},
        {"my_adress", QStringLiteral("1")},
        {"kpp", card.kpp},
        {"ogrn", card.ogrn},
        {"EDO_ID", card.edoId},
        {"country", QStringLiteral("РОССИЯ")},
        {"postal_code", QStringLiteral("101000")},
        {"region_code", QStringLiteral("77")},
        {"region", QStringLiteral("г Москва")},
        {"area", QStringLiteral("р-н")},
        {"city", QStringLiteral("Москва")},
        {"settlement", QStringLiteral("пос")},
        {"street", QStringLiteral("Мясницкая")},
        {"house", QStringLiteral("1")},
        {"block", QStringLiteral("3")},
        {"flat", QStringLiteral("2")},
        {"geo", QStringLiteral("55.7,37.6")},
        {"Status", QStringLiteral("LIQUIDATED")},
        {"Surname", QStringLiteral("Иванов")},
        {"Name", QStringLiteral("Иван")},
        {"Patronymic", QStringLiteral("Иванович")},
    };
    for (const auto &k : keys)
        EXPECT_EQ(KeptSetting(kPartyInn, QString::fromLatin1(k.key)), k.value) << k.key;

    const PartyCard back = ReadPartyCard(kPartyInn);
    EXPECT_EQ(back.fullName, card.fullName);
    EXPECT_TRUE(back.oneLine);
    EXPECT_EQ(back.edoId, card.edoId);
    EXPECT_EQ(back.address.flat, QStringLiteral("2"));
    EXPECT_EQ(back.address.geo, card.address.geo);
    EXPECT_EQ(back.person.patronymic, QStringLiteral("Иванович"));

    // The buyer's card has no OGRN; an INN never seen reads empty, in Russia.
    const QString buyer = QStringLiteral("770123456789");
    // The same card with its OGRN still filled in, so it is the last argument and not an empty
    // field that keeps the key out.
    ASSERT_TRUE(WritePartyCard(buyer, card, false));
    EXPECT_EQ(KeptSetting(buyer, QStringLiteral("ogrn")), kNotKept);
    const PartyCard unknown = ReadPartyCard(QStringLiteral("7709999999"));
    // Nothing was written for this INN, so the country is the reader's own default.
    EXPECT_EQ(unknown.address.country, QStringLiteral("РОССИЯ"));
    EXPECT_EQ(unknown.fullName, QString());
    EXPECT_FALSE(unknown.oneLine);
}
