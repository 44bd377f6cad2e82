/*
 * Checks the calls that fetch, list and answer electronic documents, from the request they build
 * to the result they return. The first tests need no service: they compare built requests, turn
 * local times into Unix seconds and validate the buyer's title. The fixture tests run against one
 * fake service that holds an incoming and an outgoing document, and read back what it received.
 * Answering a document is a chain: create an event, fetch its XML by the returned id, sign those
 * bytes, post the signature. The token and the log switch are globals that the calls read for
 * themselves.
 */
#include "edo/core/edo_calls.h"

#include "core/shared_state.h"
#include "edo/edo_calls_fixture.h"
#include "edo/upd_fixtures.h"
#include "edo/upd_schema.h"
#include "fake/edo_lite_fake.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "services/detached_sign.h"
#include "services/edo_request.h"
#include "services/exchange_log.h"
#include "support/program_test.h"
#include "support/test_text.h"
#include "support/zoned_clock_scope.h"

#include <QFile>

#include <stdexcept>
#include <utility>

using EdoLiteFake::EventReply;
using EdoLiteFake::EventSignatureReply;
using EdoLiteFake::IncomingDocs;
using EdoLiteFake::ListEntry;

namespace {

// The log test searches the whole log for this value, so it has to be a text that nothing else
// written there could contain.
const QString kIncomingCallsToken = QStringLiteral("edo-in-tok-93d1e6");
const QString kIncomingDocId = QStringLiteral("7e2a1c44-0b9f-4d1e-a3c2-5f6e7d8c9b0a");
const QString kOutgoingDocId = QStringLiteral("out-5b1");
// The four bytes after the first line are not valid UTF-8, so a download that passed through a
// text string would come back different.
const QByteArray kIncomingPdf = QByteArrayLiteral("%PDF-1.4\n\xe2\xe3\xcf\xd3\n1 0 obj<<>>endobj\n%%EOF\n");
// A zip's local header, then bytes a text conversion would change.
const QByteArray kIncomingZip = QByteArrayLiteral("PK\x03\x04\x14\x00\x00\x00\x08\x00\xff\xfe\r\n\x00\x80zip");

// The incoming УПД as the service keeps it: windows-1251, its bytes unchanged on the way.
QByteArray IncomingUpdBytes()
{
    // The line ends are mixed on purpose of the comparison: two CRLF and one bare LF. A step that
    // normalised them would change the bytes, just as a conversion to UTF-8 would.
    return ToCp1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Файл ИдФайл=\"ВХОД\">\n"
                                   "<Документ НаимЭконСубСост=\"ООО «Продавец»\"/>\r\n</Файл>"));
}

// A УПД fixture's bytes as the file holds them.
QByteArray IncomingFixtureBytes()
{
    return ReadAll(upd_fixtures::DataDir() + QStringLiteral("upd_501_schfdop.xml"));
}

// Puts the two document fakes on the service that the base fixture provides. Base classes are
// constructed before members, so the service exists by the time the fakes receive it.
class EdoIncomingCallsTest : public EdoCallsFixture
{
protected:
    EdoIncomingCallsTest() : EdoCallsFixture(kIncomingCallsToken, QStringLiteral("Покупатель RSA")) { }

    IncomingDocs incoming{fake};
    EdoLiteFake::OutgoingDocs outgoing{fake};

    void SetUp() override
    {
        EdoCallsFixture::SetUp();
        incoming.AddDocument(kIncomingDocId, IncomingUpdBytes());
        incoming.SetPdf(kIncomingPdf);
        incoming.SetArchive(kIncomingZip);
        // The outgoing document differs from the incoming one in content, print and archive. A
        // call that mixed up the two directions would therefore return visibly wrong bytes instead
        // of passing by chance.
        outgoing.SetContent(kOutgoingDocId, IncomingFixtureBytes());
        outgoing.SetPdf(kIncomingPdf + "out");
        outgoing.SetArchive(kIncomingZip + "out");
    }

    // Issues a GOST certificate and writes it with its key into the store directory, next to
    // whatever the base fixture keeps there. The returned thumbprint is what a test hands to the
    // signer to choose this certificate over the RSA one.
    QString AddGost()
    {
        CertificateRequest request;
        request.subject = {{QStringLiteral("CN"), QStringLiteral("Покупатель ГОСТ")}};
        const TestCertificate gost = TestCa::Instance().IssueGost(request);
        for (const auto &[name, bytes] :
             {std::pair{"gost.crt", gost.CertPem()}, std::pair{"gost.key", gost.KeyPem()}}) {
            QFile f(store.Path() + QLatin1Char('/') + QLatin1String(name));
            // ASSERT_TRUE cannot stand here, because it returns without a value and this method
            // returns a QString. A failed open is recorded and the loop goes on. Each QFile closes
            // at the end of its turn, so both files are written out before the thumbprint is
            // returned.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        return TrueApiDocsFake::Thumbprint(gost);
    }
};

// Compares the built requests field by field without sending them. The first table covers calls
// about one document or event, the second covers the lists, whose parameters travel in the query.
TEST(EdoIncomingRequests, EachCallItsMethodPathTypeAndHeader)
{
    // The builder takes no token argument; it reads this global. The value set here has to come
    // back in the Authorization header of each case.
    CurrentToken = QStringLiteral("tok-in");
    const struct {
        EdoLiteCall call;
        const char *id, *eventId;
        const char *method, *path, *type;
        const char *extraName, *extraValue;
    } cases[] = {
        {EdoLiteCall::IncomingContent, "d-1", "", "GET", "/api/v1/incoming-documents/d-1/content",
         "application/json; charset=UTF-8", nullptr, nullptr},
        {EdoLiteCall::IncomingPrint, "d-1", "", "GET", "/api/v1/incoming-documents/d-1/print", "application/pdf",
         nullptr, nullptr},
        {EdoLiteCall::IncomingArchive, "d-1", "", "GET", "/api/v1/incoming-documents/d-1",
         "application/json; charset=UTF-8", "Accept", "application/zip"},
        {EdoLiteCall::OutgoingArchive, "d-1", "", "GET", "/api/v1/outgoing-documents/d-1",
         "application/json; charset=UTF-8", "Accept", "application/zip"},
        {EdoLiteCall::FixedEvent, "d-1", "", "GET", "/api/v1/incoming-documents/d-1/events/113006",
         "application/json; charset=UTF-8", nullptr, nullptr},
        {EdoLiteCall::EventCreation, "d-1", "", "POST", "/api/v1/incoming-documents/d-1/events",
         "application/json; charset=UTF-8", nullptr, nullptr},
        {EdoLiteCall::EventContent, "d-1", "ev-9", "GET", "/api/v1/incoming-documents/d-1/events/ev-9/content",
         "application/json; charset=UTF-8", nullptr, nullptr},
        {EdoLiteCall::EventSignature, "d-1", "ev-9", "POST", "/api/v1/incoming-documents/d-1/events/ev-9/signature",
         "text/plain", "Content-encoding", "base64"},
        // Whatever the ids hold, each stays one segment of the path.
        {EdoLiteCall::EventContent, "a/b", "../%x", "GET", "/api/v1/incoming-documents/a%2Fb/events/..%2F%25x/content",
         "application/json; charset=UTF-8", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // Cases without an event still pass an empty event id, and the path shows no trace of it.
        const WebRequest r = EdoLiteRequest(c.call, U(c.id), U(c.eventId));
        EXPECT_EQ(r.service, Service::EdoLite);
        EXPECT_EQ(r.method, QLatin1String(c.method));
        // In the last case "a/b" becomes a%2Fb and "../%x" becomes ..%2F%25x. The slash and the
        // percent sign are escaped while the dots stay, so the number of path segments does not
        // depend on the ids.
        EXPECT_EQ(r.path, QLatin1String(c.path));
        EXPECT_TRUE(r.query.isEmpty());
        EXPECT_EQ(r.contentType, QLatin1String(c.type));
        EXPECT_EQ(r.keepAlive, 300);
        // The lists are compared with their order: Authorization first, then the one extra header
        // that a case may name.
        QList<QPair<QString, QString>> headers{{QStringLiteral("Authorization"), QStringLiteral("Bearer tok-in")}};
        if (c.extraName)
            headers.append({QLatin1String(c.extraName), QLatin1String(c.extraValue)});
        EXPECT_EQ(r.headers, headers);
    }

    // The count goes in as text and the period as 64-bit seconds. The latest-documents case passes
    // a count of 100 and a period of 1 to 2, yet its query has a limit of 20 and no dates: that
    // call ignores all three arguments.
    const struct {
        EdoLiteCall call;
        const char *count;
        qint64 from, to;
        const char *path, *query;
    } lists[] = {
        {EdoLiteCall::IncomingList, "100", 1704067200, 1706745599, "/api/v1/incoming-documents",
         "?limit=100&offset=0&created_from=1704067200&created_to=1706745599"},
        {EdoLiteCall::IncomingLatest, "100", 1, 2, "/api/v1/incoming-documents", "?limit=20&offset=0"},
        // The outgoing list carries no offset.
        {EdoLiteCall::OutgoingList, "7", 1704067200, 1706745599, "/api/v1/outgoing-documents",
         "?limit=7&created_from=1704067200&created_to=1706745599"},
        // The count as typed stays one value: nothing of it becomes another key.
        {EdoLiteCall::OutgoingList, "5&offset=9", 0, 0, "/api/v1/outgoing-documents",
         "?limit=5%26offset%3D9&created_from=0&created_to=0"},
        // Past 2038 the seconds are written whole.
        {EdoLiteCall::IncomingList, "1", 4102444800, 4102531199, "/api/v1/incoming-documents",
         "?limit=1&offset=0&created_from=4102444800&created_to=4102531199"},
    };
    for (const auto &c : lists) {
        SCOPED_TRACE(c.query);
        const WebRequest r = EdoLiteListRequest(c.call, U(c.count), c.from, c.to);
        EXPECT_EQ(r.method, QStringLiteral("GET"));
        EXPECT_EQ(r.path, QLatin1String(c.path));
        // The built query includes its leading question mark. The raw queries that the fake
        // reports further down come without it.
        EXPECT_EQ(r.query, QLatin1String(c.query));
        EXPECT_EQ(r.contentType, QStringLiteral("application/json; charset=UTF-8"));
        EXPECT_EQ(r.headers.size(), 1);
    }
    // The token is global, so it is cleared for the tests that run after this one. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached even when one
    // fails.
    CurrentToken.clear();
}

// Turns local date-times into Unix seconds under several time zones. For Moscow, midnight of
// 01.01.2024 is 1704067200 in UTC less three hours (10800 s), which gives 1704056400; for EST5
// five hours (18000 s) are added, which gives 1704085200.
TEST(EdoIncomingDates, LocalDaysAreTheRealMomentInEveryZone)
{
    // The zone strings follow the POSIX form, where the sign is the reverse of the usual one:
    // "MSK-3" lies three hours ahead of UTC and "EST5" five hours behind it.
    const struct {
        const char *zone;
        QDateTime local;
        qint64 unix;
    } cases[] = {
        // Moscow: the list's first day starts at 21:00 UTC of the day before.
        {"MSK-3", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)), 1704056400},
        {"MSK-3", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), 1706734799},
        // A document made at 01:30 Moscow time falls inside its own day.
        {"MSK-3", QDateTime(QDate(2026, 12, 16), QTime(1, 30, 0)), 1797373800},
        {"EST5", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)), 1704085200},
        {"EST5", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), 1706763599},
        {"UTC0", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)), 1704067200},
        // The nearest second, a half to the even one.
        {"UTC0", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 499)), 1704067200},
        {"UTC0", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 501)), 1704067201},
        {"UTC0", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 500)), 1704067200},
        {"UTC0", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1, 500)), 1704067202},
        {"UTC0", QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500)), 0},
        {"UTC0", QDateTime(), 0},
    };
    for (const auto &c : cases) {
        // The scope object lives for one turn of the loop, so each case converts under its own
        // zone.
        const ZonedClockScope zone(c.zone, QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
        // Made inside the zone: the date-time the journal's fields give there.
        const QDateTime local = c.local.isValid() ? QDateTime(c.local.date(), c.local.time()) : QDateTime();
        // One and a half seconds past 1704067200 lies midway between ...201 and ...202 and goes to
        // the even 202, while half a second past it goes back to ...200. Half a second before the
        // epoch is -0.5 and becomes 0. An invalid date-time gives 0 as well.
        EXPECT_EQ(DateTimeToUnix(local), c.unix) << c.zone << " " << c.local.toString().toStdString();
    }
}

// The signature tests use this title as the XML that the service serves, so it is checked here on
// its own. An empty string from the validator means that it found no error.
TEST(EdoIncomingFake, BuyerTitleIsValidAgainstTheBuyersSchema)
{
    const QByteArray title = EdoLiteFake::BuyerTitle();
    EXPECT_EQ(ValidateUpdAgainstSchema(title), QString());
    EXPECT_TRUE(title.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    EXPECT_TRUE(FromCp1251(title).contains(QStringLiteral("ON_NSCHFDOPPOK_")));
}

// Sends each call and compares what the fake received with the case: method, path, headers and
// body. The order of the table matters, because the event content case reads the event that the
// creation case before it has made.
TEST_F(EdoIncomingCallsTest, EachCallOnTheWire)
{
    // Queues the id that the fake will give to the next event. The later cases and the signature
    // part below address the event by this id.
    incoming.NextEventIds({QStringLiteral("ev-w1")});
    const QByteArray acceptance = U("{\"status\":4,\"signer\":{\"name\":\"Иван\"}}").toUtf8();
    const QString json = QStringLiteral("application/json; charset=UTF-8");
    const struct {
        const char *name;
        std::function<bool()> call;
        QString method, path, type, accept, encoding;
        QByteArray body;
    } cases[] = {
        {"content for the viewer",
         [] { return GetIncomingContent_EDO(kIncomingDocId).ok; },
         kGet,
         EdoLiteFake::IncomingContentPath(kIncomingDocId),
         json,
         {},
         {},
         {}},
        {"print incoming",
         [] { return GetDocumentPrint_EDO(kIncomingDocId, true).ok; },
         kGet,
         EdoLiteFake::IncomingPrintPath(kIncomingDocId),
         QStringLiteral("application/pdf"),
         {},
         {},
         {}},
        {"print outgoing",
         [] { return GetDocumentPrint_EDO(kOutgoingDocId, false).ok; },
         kGet,
         EdoLiteFake::PrintPath(kOutgoingDocId),
         QStringLiteral("application/pdf"),
         {},
         {},
         {}},
        {"content incoming",
         [] { return GetDocumentContent_EDO(kIncomingDocId, true).ok; },
         kGet,
         EdoLiteFake::IncomingContentPath(kIncomingDocId),
         json,
         {},
         {},
         {}},
        {"content outgoing",
         [] { return GetDocumentContent_EDO(kOutgoingDocId, false).ok; },
         kGet,
         EdoLiteFake::ContentPath(kOutgoingDocId),
         json,
         {},
         {},
         {}},
        {"archive incoming",
         [] { return GetDocumentArchive_EDO(kIncomingDocId, true).ok; },
         kGet,
         EdoLiteFake::ArchivePath(kIncomingDocId, true),
         json,
         QStringLiteral("application/zip"),
         {},
         {}},
        {"archive outgoing",
         [] { return GetDocumentArchive_EDO(kOutgoingDocId, false).ok; },
         kGet,
         EdoLiteFake::ArchivePath(kOutgoingDocId, false),
         json,
         QStringLiteral("application/zip"),
         {},
         {}},
        {"fixed event",
         [] { return !GetJsonID_EDO(kIncomingDocId).isEmpty(); },
         kGet,
         EdoLiteFake::FixedEventPath(kIncomingDocId),
         json,
         {},
         {},
         {}},
        {"event creation",
         [acceptance] { return PostAcceptanceEvent_EDO(kIncomingDocId, acceptance).ok; },
         kPost,
         EdoLiteFake::EventsPath(kIncomingDocId),
         json,
         {},
         {},
         acceptance + "\r\n"},
        {"event content",
         [] { return GetEventXML_EDO(kIncomingDocId, QStringLiteral("ev-w1")).ok; },
         kGet,
         EdoLiteFake::EventContentPath(kIncomingDocId, QStringLiteral("ev-w1")),
         json,
         {},
         {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The call has to run before LastRequest is read, since that is where its request turns
        // up. A call that sent nothing would leave the previous case's request there, and the path
        // check would fail in most cases.
        EXPECT_TRUE(c.call());
        const FakeService::Request r = LastRequest();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.path, c.path);
        EXPECT_TRUE(r.query.isEmpty());
        EXPECT_EQ(r.headers.value(QStringLiteral("content-type")), c.type);
        EXPECT_EQ(r.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + kIncomingCallsToken);
        EXPECT_EQ(r.headers.value(QStringLiteral("connection")).toLower(), QStringLiteral("keep-alive"));
        // Where a case expects no Accept header of its own, the check is loose: any value passes
        // except the zip type, which belongs to the archive calls.
        if (!c.accept.isEmpty())
            EXPECT_EQ(r.headers.value(QStringLiteral("accept")), c.accept);
        else
            EXPECT_NE(r.headers.value(QStringLiteral("accept")), QStringLiteral("application/zip"));
        EXPECT_FALSE(r.headers.contains(QStringLiteral("content-encoding")));
        // Event creation puts a CRLF after the JSON it was given, which is why its expected body
        // is longer than the acceptance text. The GET cases expect an empty body.
        EXPECT_EQ(r.body, c.body);
    }

    // Signing needs the event's own XML, so it is fetched again here. The signature is posted
    // outside the table because its body is not known beforehand: it is compared with the text
    // that the fake has stored for this event.
    const QByteArray xml = GetEventXML_EDO(kIncomingDocId, QStringLiteral("ev-w1")).bytes;
    const EdoEventSignResult sign = PostEventSign_EDO(kIncomingDocId, QStringLiteral("ev-w1"), xml, Signer());
    EXPECT_TRUE(sign.ok);
    const FakeService::Request r = LastRequest();
    EXPECT_EQ(r.method, kPost);
    EXPECT_EQ(r.path, EdoLiteFake::EventSignaturePath(kIncomingDocId, QStringLiteral("ev-w1")));
    EXPECT_EQ(r.headers.value(QStringLiteral("content-type")), QStringLiteral("text/plain"));
    EXPECT_EQ(r.headers.value(QStringLiteral("content-encoding")), QStringLiteral("base64"));
    EXPECT_EQ(r.body, incoming.EventSignatureText(QStringLiteral("ev-w1")).toLatin1());
    EXPECT_FALSE(r.body.isEmpty());
    // The base64 goes out as one unbroken line. A signer that wraps its output, as PEM does, would
    // fail here.
    EXPECT_FALSE(r.body.contains('\n'));
}

// Each download has to return the served bytes unchanged, whatever their encoding, and a failure
// has to return no bytes but a status that tells its kind.
TEST_F(EdoIncomingCallsTest, DownloadsComeByteForByte)
{
    // A second document in UTF-8 beside the windows-1251 one. A call that converted from either
    // encoding to the other would damage one of the two.
    const QByteArray utf8 = U("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Файл ИдФайл=\"Ю\"/>\n").toUtf8();
    incoming.AddDocument(QStringLiteral("u-8"), utf8);
    const EdoContentResult viewer = GetIncomingContent_EDO(kIncomingDocId);
    EXPECT_TRUE(viewer.ok);
    EXPECT_EQ(viewer.status, 200);
    EXPECT_EQ(viewer.bytes, IncomingUpdBytes());
    EXPECT_EQ(GetIncomingContent_EDO(QStringLiteral("u-8")).bytes, utf8);
    EXPECT_EQ(GetDocumentContent_EDO(QStringLiteral("u-8"), true).bytes, utf8);
    EXPECT_EQ(GetDocumentContent_EDO(kOutgoingDocId, false).bytes, IncomingFixtureBytes());
    EXPECT_EQ(GetDocumentPrint_EDO(kIncomingDocId, true).bytes, kIncomingPdf);
    EXPECT_EQ(GetDocumentPrint_EDO(kOutgoingDocId, false).bytes, kIncomingPdf + "out");
    EXPECT_EQ(GetDocumentArchive_EDO(kIncomingDocId, true).bytes, kIncomingZip);
    EXPECT_EQ(GetDocumentArchive_EDO(kOutgoingDocId, false).bytes, kIncomingZip + "out");

    // Whatever did not come is no success, and its status tells why.
    const struct {
        // The results are fetched while the table is being built, so these calls run before the
        // service is taken down below. A 404 leaves the bytes empty: the text of an error reply
        // must not pass for a document.
        const char *name;
        EdoContentResult result;
        int status;
    } failures[] = {
        {"unknown content", GetIncomingContent_EDO(QStringLiteral("unknown")), 404},
        {"unknown print", GetDocumentPrint_EDO(QStringLiteral("unknown"), true), 404},
        {"unknown archive", GetDocumentArchive_EDO(QStringLiteral("unknown"), false), 404},
        {"unknown outgoing content", GetDocumentContent_EDO(QStringLiteral("unknown"), false), 404},
    };
    for (const auto &f : failures) {
        EXPECT_FALSE(f.result.ok) << f.name;
        EXPECT_EQ(f.result.status, f.status) << f.name;
        EXPECT_TRUE(f.result.bytes.isEmpty()) << f.name;
    }
    // The viewer takes no empty document; a file saved may be empty.
    incoming.AddDocument(QStringLiteral("empty"), QByteArray());
    EXPECT_FALSE(GetIncomingContent_EDO(QStringLiteral("empty")).ok);
    EXPECT_TRUE(GetDocumentContent_EDO(QStringLiteral("empty"), true).ok);

    // From here on nothing answers. Status 0 stands for no reply at all, which keeps it apart from
    // the 404 of the cases above.
    ServiceGone();
    for (const EdoContentResult &gone :
         {GetIncomingContent_EDO(kIncomingDocId), GetDocumentPrint_EDO(kIncomingDocId, true),
          GetDocumentContent_EDO(kIncomingDocId, true), GetDocumentArchive_EDO(kIncomingDocId, true)}) {
        EXPECT_FALSE(gone.ok);
        EXPECT_EQ(gone.status, 0);
    }
    // This call returns just a text, without a status, so an absent reply shows as an empty
    // string.
    EXPECT_EQ(GetJsonID_EDO(kIncomingDocId), QString());
}

// Sends a content and an archive request for the same document and compares the two. The archive
// path is the document's own path, the content path adds "/content", and apart from Accept the
// rest has to match.
TEST_F(EdoIncomingCallsTest, ArchiveDiffersFromContentOnlyByPathAndAccept)
{
    for (const bool in : {true, false}) {
        SCOPED_TRACE(in ? "incoming" : "outgoing");
        const QString id = in ? kIncomingDocId : kOutgoingDocId;
        // Also drops the requests recorded so far, so that exactly the two calls below are counted
        // in each direction.
        fake.Clear();
        // Clear forgot the answers: the fakes stand anew on the same service.
        IncomingDocs again(fake);
        again.AddDocument(kIncomingDocId, IncomingUpdBytes());
        again.SetArchive(kIncomingZip);
        EdoLiteFake::OutgoingDocs out(fake);
        out.SetContent(kOutgoingDocId, IncomingUpdBytes());
        out.SetArchive(kIncomingZip);

        ASSERT_TRUE(GetDocumentContent_EDO(id, in).ok);
        ASSERT_TRUE(GetDocumentArchive_EDO(id, in).ok);
        const QList<FakeService::Request> got = fake.Received();
        // Has to be an ASSERT: the two references below index into the list. The requests lie in
        // the order in which the calls were made, content first.
        ASSERT_EQ(got.size(), 2);
        const FakeService::Request &content = got[0];
        const FakeService::Request &archive = got[1];
        EXPECT_EQ(content.path, archive.path + QStringLiteral("/content"));
        EXPECT_EQ(content.method, archive.method);
        EXPECT_EQ(content.query, archive.query);
        EXPECT_EQ(content.body, archive.body);
        EXPECT_EQ(archive.headers.value(QStringLiteral("accept")), QStringLiteral("application/zip"));
        QMap<QString, QString> rest = archive.headers;
        rest.remove(QStringLiteral("accept"));
        QMap<QString, QString> contentRest = content.headers;
        // Accept is taken out of both copies, not just the archive's, because the content request
        // may carry some value of its own there. What remains must be equal, the token and the
        // content type included.
        contentRest.remove(QStringLiteral("accept"));
        EXPECT_EQ(rest, contentRest);
    }
}

// The calls turn down an id with a slash, a space, a percent sign or a query mark, and an empty
// one, before a request is made. The request builder is more lenient: it escapes such characters
// instead.
TEST_F(EdoIncomingCallsTest, IdsNotOfTheServicesFormAreNotSent)
{
    incoming.NextEventIds({QStringLiteral("ev-ok")});
    // The event has to exist, so that the calls below with a good event id fail because of the
    // document id and not because the event is unknown. The request count is taken after this
    // call, which does go out.
    ASSERT_TRUE(PostAcceptanceEvent_EDO(kIncomingDocId, "{}").ok);
    const int before = fake.Received().size();
    for (const char *bad : {"../x", "a/b", "", "a b", "%2e%2e", "id?x=1"}) {
        SCOPED_TRACE(bad);
        const QString id = U(bad);
        for (const bool in : {true, false}) {
            EXPECT_FALSE(GetDocumentPrint_EDO(id, in).ok);
            EXPECT_FALSE(GetDocumentContent_EDO(id, in).ok);
            EXPECT_FALSE(GetDocumentArchive_EDO(id, in).ok);
        }
        EXPECT_FALSE(GetIncomingContent_EDO(id).ok);
        EXPECT_EQ(GetJsonID_EDO(id), QString());
        const EdoEventResult event = PostAcceptanceEvent_EDO(id, "{}");
        EXPECT_FALSE(event.ok);
        EXPECT_EQ(event.status, 0);
        // A bad document id or a bad event id: neither goes.
        EXPECT_FALSE(GetEventXML_EDO(id, QStringLiteral("ev-ok")).ok);
        EXPECT_FALSE(GetEventXML_EDO(kIncomingDocId, id).ok);
        // Each pair has one bad half: first the document id, then the event id. The signer itself
        // works, so a false signedOk shows that the refusal does not depend on signing.
        for (const auto &[doc, ev] : {std::pair{id, QStringLiteral("ev-ok")}, std::pair{kIncomingDocId, id}}) {
            const EdoEventSignResult sign = PostEventSign_EDO(doc, ev, "<x/>", Signer());
            EXPECT_FALSE(sign.ok);
            EXPECT_FALSE(sign.signedOk);
            EXPECT_EQ(sign.status, 0);
        }
    }
    // The count covers requests of any method and path, so even a lookup made on the way would
    // show.
    EXPECT_EQ(fake.Received().size(), before);
}

// Creation succeeds on status 201 together with a JSON body that holds a usable id. In the failing
// cases the event id stays empty, while the status and the reply text still reach the caller.
TEST_F(EdoIncomingCallsTest, EventCreationTakesTheIdOrTheRefusal)
{
    incoming.NextEventIds({QStringLiteral("ev-77")});
    const EdoEventResult created = PostAcceptanceEvent_EDO(kIncomingDocId, "{}");
    EXPECT_TRUE(created.ok);
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(created.eventId, QStringLiteral("ev-77"));
    EXPECT_EQ(incoming.EventDocument(QStringLiteral("ev-77")), kIncomingDocId);

    const struct {
        const char *name;
        int status;
        QByteArray body;
        // Expected as the whole body, not as a message picked out of it: the JSON refusal comes
        // back with its braces and key.
        const char *reply;
    } cases[] = {
        // The refusal's own words come back for the caller's message.
        {"already signed", 405, U("{\"error_message\":\"Документ уже подписан\"}").toUtf8(),
         "{\"error_message\":\"Документ уже подписан\"}"},
        {"other status", 400, QByteArrayLiteral("bad request"), "bad request"},
        {"200 is not 201", 200, QByteArrayLiteral("{\"id\":\"ev-1\"}"), "{\"id\":\"ev-1\"}"},
        {"201 without id", 201, QByteArrayLiteral("{}"), "{}"},
        {"201 not JSON", 201, QByteArrayLiteral("created"), "created"},
        // An event id that would leave its segment is no id.
        {"201 with a path for id", 201, QByteArrayLiteral("{\"id\":\"../../outgoing-documents/x\"}"),
         "{\"id\":\"../../outgoing-documents/x\"}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the fake's next answer as a raw status and body, which allows combinations that a
        // well-behaved service would not send, such as a 201 without an id.
        incoming.ScriptEventRaw(c.status, c.body);
        const EdoEventResult r = PostAcceptanceEvent_EDO(kIncomingDocId, "{}");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.eventId.isEmpty());
        EXPECT_EQ(r.reply, U(c.reply));
    }
    incoming.ScriptEvent(EventReply::AlreadySigned, U("{\"message\":\"Уже подписан\"}").toUtf8());
    EXPECT_EQ(PostAcceptanceEvent_EDO(kIncomingDocId, "{}").reply, U("{\"message\":\"Уже подписан\"}"));

    // No reply: status 0 and no text (not the body that was sent).
    incoming.ScriptEvent(EventReply::NoReply);
    const EdoEventResult none = PostAcceptanceEvent_EDO(kIncomingDocId, "{\"status\":4}");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(none.reply.isEmpty());
}

// Walks the full chain with an RSA and a GOST certificate: create the event, fetch its XML, sign
// it, post the signature. The signature is then verified over the bytes that the fake recorded as
// served.
TEST_F(EdoIncomingCallsTest, EventSignatureVerifiesOverTheBytesServedRsaAndGost)
{
    const QString gost = AddGost();
    const struct {
        const char *name;
        QString thumbprint;
        bool gost;
    } cases[] = {{"RSA", rsa, false}, {"GOST 2012", gost, true}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each certificate gets its own event (ev-s1, ev-s2), so the signature checked below
        // cannot be the one left by the previous turn.
        const QString ev = QStringLiteral("ev-s%1").arg(++n);
        incoming.NextEventIds({ev});
        // The service's own XML: a buyer's title with bytes a text conversion would change.
        incoming.SetEventXml(EdoLiteFake::BuyerTitle() + "\r\n<!-- \xc0\xff -->");
        const EdoEventResult event = PostAcceptanceEvent_EDO(kIncomingDocId, "{}");
        ASSERT_TRUE(event.ok);
        const EdoContentResult xml = GetEventXML_EDO(kIncomingDocId, event.eventId);
        ASSERT_TRUE(xml.ok);
        // Comparing with the bytes as served matters for what follows: a detached signature holds
        // no copy of the data, so a single changed byte would make it fail at the service.
        EXPECT_EQ(xml.bytes, incoming.EventXmlServed(ev));

        const QString thumbprint = c.thumbprint;
        const EdoEventSignResult sign =
            PostEventSign_EDO(kIncomingDocId, ev, xml.bytes,
                              [thumbprint](const QByteArray &bytes) { return SignWith(thumbprint, bytes); });
        EXPECT_TRUE(sign.ok);
        EXPECT_TRUE(sign.signedOk);
        EXPECT_EQ(sign.status, 201);

        // Beyond validity, this checks that the signature carries no content of its own and that
        // it was made with the certificate asked for. Both certificates are in the store on each
        // turn, so the wrong one could otherwise go unnoticed.
        const TrueApiDocsFake::CmsCheck check = incoming.VerifyEventSignature(ev);
        EXPECT_TRUE(check.ok);
        EXPECT_TRUE(check.detached);
        EXPECT_EQ(check.signerThumbprint, thumbprint);
        QString report;
        // A second opinion from OpenSSL, which is told by the flag whether to expect GOST. Its
        // report is printed when the check fails.
        EXPECT_TRUE(incoming.OpensslVerifiesEvent(ev, c.gost, &report)) << report.toStdString();
        // Other bytes than those served do not verify.
        EXPECT_FALSE(TrueApiDocsFake::VerifyCms(incoming.EventSignatureText(ev), EdoLiteFake::BuyerTitle()).ok);
    }
}

// The result separates two questions: signedOk says whether a signature was made, ok whether the
// service took it. The first table varies the service's answer with a working signer, the second
// part varies the signer with a willing service.
TEST_F(EdoIncomingCallsTest, EventSignatureAnswersAndNoSignature)
{
    incoming.NextEventIds({QStringLiteral("ev-a")});
    ASSERT_TRUE(PostAcceptanceEvent_EDO(kIncomingDocId, "{}").ok);
    const QByteArray xml = GetEventXML_EDO(kIncomingDocId, QStringLiteral("ev-a")).bytes;
    const struct {
        EventSignatureReply reply;
        bool ok;
        int status;
    } cases[] = {
        {EventSignatureReply::Created, true, 201},
        {EventSignatureReply::Ok, true, 200},
        {EventSignatureReply::Refused, false, 400},
        {EventSignatureReply::NoReply, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        incoming.ScriptEventSignature(c.reply);
        const EdoEventSignResult r = PostEventSign_EDO(kIncomingDocId, QStringLiteral("ev-a"), xml, Signer());
        EXPECT_EQ(r.ok, c.ok);
        // Holds for the refusal and for the missing reply too, since the signature had been made
        // by then. A caller can thus tell a certificate problem from a service problem.
        EXPECT_TRUE(r.signedOk);
        EXPECT_EQ(r.status, c.status);
    }

    // No signature: nothing goes.
    const qsizetype before = incoming.EventSignatures().size();
    // Four ways to end up without a signature: an empty result, an exception, a thumbprint that
    // matches no certificate of this test, and a signer that holds no function. The exception must
    // not leave the call.
    const EdoSigner failing[] = {
        [](const QByteArray &) { return QString(); },
        [](const QByteArray &) -> QString { throw std::runtime_error("no key"); },
        SignerOf(QStringLiteral("0000")),
        EdoSigner(),
    };
    // The last case above left the fake giving no reply, which also yields status 0. Set back to
    // accepting, it cannot be the cause of the failures below.
    incoming.ScriptEventSignature(EventSignatureReply::Created);
    for (const EdoSigner &sign : failing) {
        const EdoEventSignResult r = PostEventSign_EDO(kIncomingDocId, QStringLiteral("ev-a"), xml, sign);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.signedOk);
        EXPECT_EQ(r.status, 0);
    }
    EXPECT_EQ(incoming.EventSignatures().size(), before);

    // The signer gets exactly the bytes given, nothing added or converted.
    QByteArray seen;
    // The lambda records its input and returns an empty signature, so this call posts nothing
    // either.
    PostEventSign_EDO(kIncomingDocId, QStringLiteral("ev-a"), xml, [&seen](const QByteArray &bytes) {
        seen = bytes;
        return QString();
    });
    EXPECT_EQ(seen, xml);
}

// The fixed event call hands over the reply's text and drops the status. A 404 with a JSON message
// therefore comes back just like a found event, and the caller has to tell them apart by the text.
TEST_F(EdoIncomingCallsTest, FixedEventAnswersWhateverItsStatus)
{
    EXPECT_EQ(GetJsonID_EDO(kIncomingDocId), QStringLiteral("{\"id\":\"113006\",\"type\":\"acceptance\"}"));
    incoming.SetFixedEvent(EdoLiteFake::JsonReply(404, U("{\"message\":\"Событие не найдено\"}").toUtf8()));
    EXPECT_EQ(GetJsonID_EDO(kIncomingDocId), U("{\"message\":\"Событие не найдено\"}"));
    const QList<FakeService::Request> got = fake.Received(kGet, EdoLiteFake::FixedEventPath(kIncomingDocId));
    // Both calls must have reached the service: the second answer is fetched anew and not kept
    // from the first.
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[1].body.isEmpty());
}

// Covers the three list calls: what they put into the query, how the fake's filter by period
// answers, and that the text comes back decoded.
TEST_F(EdoIncomingCallsTest, ListsCarryTheirQueryAndTheReplyText)
{
    ListEntry early;
    early.id = QStringLiteral("in-1");
    early.number = QStringLiteral("УПД-1");
    early.partyName = QStringLiteral("ООО «Поставщик»");
    early.partyInn = QStringLiteral("7701234567");
    early.createTimeStamp = 1704056400; // 00:00 of 01.01.2024 in Moscow
    ListEntry late = early;
    late.id = QStringLiteral("in-2");
    // One second past the end of the period asked for below (1706734799), so this entry must drop
    // out of the first list although the two moments are adjacent.
    late.createTimeStamp = 1706734800; // 00:00 of 01.02.2024 in Moscow
    incoming.SetList(true, {EdoLiteFake::IncomingItem(early), EdoLiteFake::IncomingItem(late)});

    const EdoListReply reply = GetIncomingList_EDO(QStringLiteral("100"), 1704056400, 1706734799);
    EXPECT_EQ(reply.status, 200);
    // Decoded from UTF-8: the Cyrillic name as it was.
    EXPECT_TRUE(reply.text.contains(QStringLiteral("ООО «Поставщик»"))) << reply.text.toStdString();
    EXPECT_TRUE(reply.text.contains(QStringLiteral("\"in-1\"")));
    EXPECT_FALSE(reply.text.contains(QStringLiteral("\"in-2\"")));

    // Nothing in the period: exactly the empty-list text that asks for the second try.
    EXPECT_EQ(GetIncomingList_EDO(QStringLiteral("100"), 1, 2).text, QStringLiteral("{\"items\":[],\"count\":0}"));
    // This call sends no dates, so the entry that fell outside the period shows up here. It is the
    // second try after an empty list.
    const EdoListReply latest = GetIncomingLatest_EDO();
    EXPECT_EQ(latest.status, 200);
    EXPECT_TRUE(latest.text.contains(QStringLiteral("\"in-2\"")));

    ListEntry sent = early;
    sent.id = QStringLiteral("out-1");
    // The amount appears in the outgoing item as a bare number, without quotes or a decimal point.
    // The same party is written as the recipient there.
    sent.totalVatAmount = 1234;
    incoming.SetList(false, {EdoLiteFake::OutgoingItem(sent)});
    const EdoListReply out = GetOutgoingList_EDO(QStringLiteral("5"), 1704056400, 1706734799);
    EXPECT_EQ(out.status, 200);
    EXPECT_TRUE(out.text.contains(QStringLiteral("\"total_vat_amount\":1234")));
    EXPECT_TRUE(out.text.contains(QStringLiteral("\"recipient\":{\"name\":\"ООО «Поставщик»\"")));

    // Three incoming list requests were made: the January period at index 0, the empty period at
    // index 1 and the latest documents at index 2. The outgoing one is recorded apart from them.
    const QList<EdoLiteFake::ListQuery> in = incoming.ListRequests(true);
    ASSERT_EQ(in.size(), 3);
    // The order of the keys is checked as well as their names.
    EXPECT_EQ(in[0].keys, (QStringList{QStringLiteral("limit"), QStringLiteral("offset"),
                                       QStringLiteral("created_from"), QStringLiteral("created_to")}));
    EXPECT_EQ(in[0].raw, QStringLiteral("limit=100&offset=0&created_from=1704056400&created_to=1706734799"));
    EXPECT_EQ(in[2].raw, QStringLiteral("limit=20&offset=0"));
    const QList<EdoLiteFake::ListQuery> outQueries = incoming.ListRequests(false);
    ASSERT_EQ(outQueries.size(), 1);
    EXPECT_EQ(outQueries[0].raw, QStringLiteral("limit=5&created_from=1704056400&created_to=1706734799"));
    EXPECT_FALSE(outQueries[0].Has(QStringLiteral("offset")));
}

// The list calls do not judge a reply: a refusal, an HTML page or a plain sentence with status 200
// comes back as it was. Telling them apart is left to the caller, who has both status and text.
TEST_F(EdoIncomingCallsTest, ListRefusalsComeAsTheyAre)
{
    // The last two cases both give an empty text; the status alone tells a missing reply (0) from
    // an empty one (200).
    const struct {
        const char *name;
        FakeService::Reply reply;
        int status;
        const char *text;
    } cases[] = {
        {"401", EdoLiteFake::ListUnauthorized(), 401, "{\"error\":\"Unauthorized\",\"message\":\"Token is expired\"}"},
        {"domain", EdoLiteFake::DomainDoesNotExist(), 200, "Domain does not exist"},
        {"not JSON", EdoLiteFake::NotJson(), 200, "<html><body>Bad gateway</body></html>"},
        {"no reply", EdoLiteFake::NoReplyAtAll(), 0, ""},
        {"empty 200", EdoLiteFake::JsonReply(200, {}), 200, ""},
    };
    for (const bool in : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (in ? " incoming" : " outgoing"));
            // The scripted answer holds until it is replaced, and each turn puts its own in place
            // for the direction it tests.
            incoming.ScriptList(in, c.reply);
            const EdoListReply r =
                in ? GetIncomingList_EDO(QStringLiteral("10"), 0, 1) : GetOutgoingList_EDO(QStringLiteral("10"), 0, 1);
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.text, U(c.text));
        }
    }
    // A one-time reply goes first, then the script holds again.
    incoming.SetList(true, {});
    // Queued on top of the empty list set just above. The first call below takes this answer, the
    // second finds the empty list again.
    incoming.ScriptListOnce(true, EdoLiteFake::DomainDoesNotExist());
    EXPECT_EQ(GetIncomingLatest_EDO().text, QStringLiteral("Domain does not exist"));
    EXPECT_EQ(GetIncomingLatest_EDO().text, QStringLiteral("{\"items\":[],\"count\":0}"));
}

// The calls differ in what they leave in the exchange log, so they are made in groups and the file
// is read again after each. The log only grows during the test, which is why later checks look for
// entries by their text.
TEST_F(EdoIncomingCallsTest, ExchangeLogShowsWhatEachCallMayShow)
{
    // Starts from an empty file, against which the first group's silence can be checked.
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    ExchangeLogOn = true;
    const QByteArray host = fake.Host().toLatin1();
    incoming.NextEventIds({QStringLiteral("ev-log")});
    incoming.SetEventXml(EdoLiteFake::BuyerTitle());

    // Downloads for saving and the print: nothing at all.
    ASSERT_TRUE(GetDocumentPrint_EDO(kIncomingDocId, true).ok);
    ASSERT_TRUE(GetDocumentContent_EDO(kIncomingDocId, true).ok);
    ASSERT_TRUE(GetDocumentArchive_EDO(kOutgoingDocId, false).ok);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("GridLog.txt")), QByteArray());

    // The viewer's content: its request always, the reply only when the document came.
    ASSERT_FALSE(GetIncomingContent_EDO(QStringLiteral("unknown")).ok);
    QByteArray log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    // The entry shows the address and headers as sent, but the token is replaced by asterisks.
    EXPECT_TRUE(log.contains("Method: GET\r\nRequest: https://" + host
                             + "/api/v1/incoming-documents/unknown/content\r\n"
                               "Content-Type: application/json; charset=UTF-8\r\nConnection: keep-alive\r\n"
                               "Headers: Authorization: Bearer ***\r\n\r\n"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("document not found"));
    ASSERT_TRUE(GetIncomingContent_EDO(kIncomingDocId).ok);
    log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    // The log holds windows-1251 bytes, so the name is converted before the search; as UTF-8 it
    // would not be found.
    EXPECT_TRUE(log.contains(ToCp1251(QStringLiteral("ООО «Продавец»"))));

    // The event creation logs the acceptance text; the signature goes unseen.
    const QByteArray acceptance = U("{\"signer\":{\"surname\":\"Петров\"}}").toUtf8();
    ASSERT_TRUE(PostAcceptanceEvent_EDO(kIncomingDocId, acceptance).ok);
    const QByteArray xml = GetEventXML_EDO(kIncomingDocId, QStringLiteral("ev-log")).bytes;
    ASSERT_TRUE(PostEventSign_EDO(kIncomingDocId, QStringLiteral("ev-log"), xml, Signer()).ok);
    EXPECT_EQ(GetJsonID_EDO(kIncomingDocId).isEmpty(), false);
    log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    // The acceptance text was sent as UTF-8 and stands in the log as windows-1251. It is written
    // in full, unlike the signature's body below, which is replaced by asterisks.
    EXPECT_TRUE(log.contains(ToCp1251(U("Headers: Authorization: Bearer ***\r\n\r\n"
                                        "Body: {\"signer\":{\"surname\":\"Петров\"}}\r\n"))));
    EXPECT_TRUE(log.contains("/events/ev-log/signature\r\nContent-Type: text/plain\r\nConnection: keep-alive\r\n"
                             "Headers: Authorization: Bearer ***\r\nContent-encoding: base64\r\n\r\nBody: ***\r\n"))
        << log.toStdString();
    const QString signature = incoming.EventSignatureText(QStringLiteral("ev-log"));
    // Guards the next check: with an empty signature the search text would be empty too, and an
    // empty text is found in any log.
    ASSERT_GT(signature.size(), 100);
    EXPECT_FALSE(log.contains(signature.left(60).toLatin1()));
    // A call without a body still gets its "Body: " line here, with nothing after it.
    EXPECT_TRUE(log.contains("/events/113006\r\nContent-Type: application/json; charset=UTF-8\r\n"
                             "Connection: keep-alive\r\nHeaders: Authorization: Bearer ***\r\n\r\nBody: \r\n"));

    // The lists: the outgoing list's entry ends right after its header lines.
    GetIncomingList_EDO(QStringLiteral("10"), 0, 1);
    GetOutgoingList_EDO(QStringLiteral("10"), 0, 1);
    log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    // The incoming entry has two empty lines between its headers and the row of "=" that follows.
    // The outgoing entry checked next has one.
    EXPECT_TRUE(log.contains("/api/v1/incoming-documents?limit=10&offset=0&created_from=0&created_to=1\r\n"
                             "Content-Type: application/json; charset=UTF-8\r\nConnection: keep-alive\r\n"
                             "Headers: Authorization: Bearer ***\r\n\r\n\r\n="));
    const QByteArray outgoingEntry = "/api/v1/outgoing-documents?limit=10&created_from=0&created_to=1\r\n"
                                     "Content-Type: application/json; charset=UTF-8\r\nConnection: keep-alive\r\n"
                                     "Headers: Authorization: Bearer ***\r\n";
    const qsizetype at = log.indexOf(outgoingEntry);
    ASSERT_GE(at, 0) << log.toStdString();
    // The text searched for already ends with the CRLF of the last header line. The three bytes
    // after it must be one more CRLF and the first "=", so no body line or second empty line
    // stands between.
    EXPECT_EQ(log.mid(at + outgoingEntry.size(), 3), QByteArray("\r\n="));

    // Comes last so that it covers the entries of the whole test: content, events, signature and
    // lists.
    EXPECT_FALSE(log.contains(kIncomingCallsToken.toLatin1()));
}

} // namespace
