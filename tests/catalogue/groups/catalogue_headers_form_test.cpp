// What the card forms put around their requests as the user makes them: the producer's key and
// the token of the table's feed, and the body's type on requests without a body.
#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"
#include "catalogue/groups/any_group_form_fixture.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_descriptor.h"
#include "services/catalogue_request.h"

#include <QComboBox>

namespace catalogue_headers_form {

namespace {

using namespace CatalogueFake;

const QString kChMedical = QStringLiteral("МЕДИЦИНСКИЕ ИЗДЕЛИЯ");
const QString kChPerfumery = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");
const QString kChAntiseptic = QStringLiteral("АНТИСЕПТИКИ");
const QString kChBearer = QStringLiteral("Bearer tok-any-1");
const QString kChJson = QStringLiteral("application/json; charset=UTF-8");

// The participant's producer key is in the settings.
class CatalogueHeadersKeyTest : public AnyGroupFormTest
{
protected:
    CatalogueHeadersKeyTest() { extraSettings = QStringLiteral("[%1]\napikeyGS=key-7\n").arg(kInn); }
};

using CatalogueHeadersTest = AnyGroupFormTest;

// With the producer's key the table's feed carries it in the query; the medical form sends it
// instead of the token, perfumery and antiseptics beside the token.
TEST_F(CatalogueHeadersKeyTest, TableFeedWithTheProducerKey)
{
    const struct {
        const QString &caption;
        const GroupRowCells &row;
        GroupRowCells own;     // what the form's check wants besides
        QString authorization; // null: none
    } groups[] = {
        {kChMedical, kSampleMedicalRow, {}, QString()},
        {kChPerfumery, kSamplePerfumeRow, {}, kChBearer},
        {kChAntiseptic, kSampleAntisepticRow, {{16, "Кожные антисептики"}}, kChBearer},
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.caption.toStdString());
        const qsizetype before = Received(Call::Feed).size();
        OpenedOn(g.caption, [&] {
            ASSERT_EQ(f->ProducerApiKey, QStringLiteral("key-7"));
            ASSERT_NO_FATAL_FAILURE(OpenCardRows(g.row, {g.own}));
            dialogs->Clear();
            QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        });
        const QList<FakeService::Request> feeds = Received(Call::Feed).mid(before);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        EXPECT_EQ(feeds[0].path, QStringLiteral("/v3/feed"));
        EXPECT_EQ(feeds[0].query, QStringLiteral("apikey=key-7"));
        EXPECT_EQ(feeds[0].headers.value(QStringLiteral("authorization")), g.authorization);
        EXPECT_EQ(feeds[0].headers.contains(QStringLiteral("authorization")), !g.authorization.isNull());
    }
}

// Each call of these forms with the producer's key set: which carry the key, which the token.
TEST(CatalogueHeadersCalls, KeyAndTokenByCall)
{
    CurrentToken = QStringLiteral("tok-calls-1");
    const QList<QPair<QString, QString>> bearer{
        {QStringLiteral("Authorization"), QStringLiteral("Bearer tok-calls-1")}};
    const QList<QPair<QString, QString>> none;
    const struct {
        const char *group;
        const nk::CardDescriptor &d;
        NkCall call;
        bool key;
        QList<QPair<QString, QString>> headers;
    } cases[] = {
        {"medical", WheelchairsDescriptor(), NkCall::SendCardFeed, true, none},
        {"medical", WheelchairsDescriptor(), NkCall::SendFeed, false, bearer},
        {"perfumery", PerfumeryDescriptor(), NkCall::SendCardFeed, true, bearer},
        {"perfumery", PerfumeryDescriptor(), NkCall::NewGtins, true, bearer},
        {"perfumery", PerfumeryDescriptor(), NkCall::AvailableGtins, false, bearer},
        {"perfumery", PerfumeryDescriptor(), NkCall::ProductDocuments, false, bearer},
        {"perfumery", PerfumeryDescriptor(), NkCall::SendFeed, false, bearer},
        {"antiseptic", AntisepticDescriptor(), NkCall::SendCardFeed, true, bearer},
        {"antiseptic", AntisepticDescriptor(), NkCall::NewGtins, true, bearer},
        {"antiseptic", AntisepticDescriptor(), NkCall::AvailableGtins, false, bearer},
        {"antiseptic", AntisepticDescriptor(), NkCall::ProductDocuments, false, bearer},
        {"antiseptic", AntisepticDescriptor(), NkCall::SendFeed, false, bearer},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + Endpoint(c.call).path);
        const QStringList values = c.call == NkCall::NewGtins ? QStringList{QStringLiteral("1")} : QStringList();
        const WebRequest r = CatalogueRequest(c.call, values, QStringLiteral("key-7"), "[]", 0, c.d.calls);
        EXPECT_EQ(r.query.contains(QStringLiteral("apikey=key-7")), c.key) << r.query.toStdString();
        EXPECT_EQ(r.headers, c.headers);
    }
    CurrentToken.clear();
}

// A request without a body: the bicycle, footwear, protective-clothing and fur forms send no body
// type with new GTINs or a draft sent to moderation; the dietary-supplement form sends its type on
// every request.
TEST_F(CatalogueHeadersTest, BodilessRequestsAndTheBodyType)
{
    const struct {
        const char *caption;
        const char *tnved;
        bool typed;
    } groups[] = {
        {"ВЕЛОСИПЕДЫ И РАМЫ", "8712003000", false},
        {"ОБУВНЫЕ ТОВАРЫ", "6403990500", false},
        {"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "6203110000", false},
        {"НАТУРАЛЬНЫЙ МЕХ", "4303109010", false},
        {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "2106909200", true},
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.caption);
        const qsizetype gtinsBefore = Received(Call::NewGtins).size();
        const qsizetype draftsBefore = Received(Call::Moderation).size();
        OpenedOn(U(g.caption), [&] {
            ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Единица товара"), Qt::MatchExactly));
            QAbstractButton *generate = Button("sbGenerateGTIN");
            ASSERT_NE(generate, nullptr);
            QTest::mouseClick(generate, Qt::LeftButton);
            ASSERT_NO_FATAL_FAILURE(
                DownloadOwnCards({{"4600000000107", U("Товар"), "draft", "11", QString::fromLatin1(g.tnved)}}));
            ASSERT_TRUE(f->pModerat->isVisible());
            QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        });
        QList<FakeService::Request> bodiless = Received(Call::NewGtins).mid(gtinsBefore);
        ASSERT_EQ(bodiless.size(), 1);
        bodiless += Received(Call::Moderation).mid(draftsBefore);
        ASSERT_EQ(bodiless.size(), 2);
        for (const FakeService::Request &r : bodiless) {
            SCOPED_TRACE(r.method.toStdString() + " " + r.path.toStdString());
            EXPECT_TRUE(r.body.isEmpty());
            EXPECT_EQ(r.headers.value(QStringLiteral("content-type")), g.typed ? kChJson : QString());
            EXPECT_EQ(r.headers.contains(QStringLiteral("content-type")), g.typed);
        }
    }
}

} // namespace

} // namespace catalogue_headers_form
