/*
 * Checks the EDO lite calls from two sides: functions that build requests, bodies and error texts
 * are compared with fixed values, and whole calls run against a fake service. The whole-call tests
 * follow one path: a document is uploaded, the id in the reply names it, its content is fetched,
 * signed and posted, or its printed form is saved as a pdf. The fake's replies are scripted before
 * a call and its recorded requests read afterwards. Expected texts are exact, down to doubled
 * spaces and CRLF.
 */
#include "edo/core/edo_calls.h"

#include "core/shared_state.h"
#include "edo/core/edo_body.h"
#include "edo/core/edo_reader.h"
#include "edo/edo_calls_fixture.h"
#include "fake/edo_lite_fake.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "services/detached_sign.h"
#include "services/edo_request.h"
#include "services/exchange_log.h"
#include "support/program_test.h"
#include "support/test_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <utility>

using EdoLiteFake::OutgoingDocs;
using EdoLiteFake::SignatureReply;
using EdoLiteFake::UploadReply;

namespace {

const QByteArray kEdoCallsCrLf = QByteArrayLiteral("\r\n");
// The log test searches for this value whole and for its last eight characters, so a token masked
// only in part is caught as well.
const QString kEdoCallsToken = QStringLiteral("edo-tok-5c2f9a71");

// A small УПД in windows-1251 whose bytes a conversion would change: Cyrillic, a bare LF,
// a byte above 0x7F that UTF-8 would never let stand alone.
QByteArray EdoCallsDocument()
{
    // Line ends are mixed: LF after the declaration, CRLF after the opening tag and LF again
    // before the closing one, so turning either kind into the other changes the bytes.
    return ToCp1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Файл ИдФайл=\"УПД\">\r\n"
                                   "<Документ НаимЭконСубСост=\"ООО «Ромашка»\"/>\n</Файл>"));
}

class EdoCallsTest : public EdoCallsFixture
{
protected:
    EdoCallsTest() : EdoCallsFixture(kEdoCallsToken, QStringLiteral("Подписант RSA")) { }

    // Needs the base's fake, which exists by then because base members are constructed before
    // those of the derived class and destroyed after them.
    OutgoingDocs docs{fake};
};

TEST(EdoRequests, EachCallItsMethodPathTypeAndHeaders)
{
    // A plain TEST has no fixture, so the token is set here and cleared by hand at the end. The
    // checks between are EXPECT, which carry on after a failure, so the clearing is reached.
    CurrentToken = QStringLiteral("tok-r");
    const struct {
        EdoLiteCall call;
        const char *id;
        const char *method, *path, *type;
        bool base64;
    } cases[] = {
        {EdoLiteCall::UploadOutgoing, "", "POST", "/api/v1/outgoing-documents",
         "multipart/form-data; boundary=----WebKitFormBoundary7MA4YWxkTrZu0gW", false},
        {EdoLiteCall::OutgoingContent, "5f-1", "GET", "/api/v1/outgoing-documents/5f-1/content",
         "application/json; charset=UTF-8", false},
        {EdoLiteCall::OutgoingSignature, "5f-1", "POST", "/api/v1/outgoing-documents/5f-1/signature", "text/plain",
         true},
        {EdoLiteCall::OutgoingPrint, "5f-1", "GET", "/api/v1/outgoing-documents/5f-1/print", "application/pdf", false},
        // Whatever an id holds, it stays one segment of the path.
        {EdoLiteCall::OutgoingContent, "a/b?c#d%e", "GET", "/api/v1/outgoing-documents/a%2Fb%3Fc%23d%25e/content",
         "application/json; charset=UTF-8", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // The id a/b?c#d%e must come out as a%2Fb%3Fc%23d%25e: unescaped, the slash would add a
        // segment, the question mark start a query and the hash a fragment.
        const WebRequest r = EdoLiteRequest(c.call, U(c.id));
        EXPECT_EQ(r.service, Service::EdoLite);
        EXPECT_EQ(r.method, QLatin1String(c.method));
        EXPECT_EQ(r.path, QLatin1String(c.path));
        EXPECT_TRUE(r.query.isEmpty());
        EXPECT_EQ(r.contentType, QLatin1String(c.type));
        EXPECT_EQ(r.keepAlive, 300);
        // The lists are compared whole, so an extra header fails as much as a missing one, and the
        // order counts.
        QList<QPair<QString, QString>> headers{{QStringLiteral("Authorization"), QStringLiteral("Bearer tok-r")}};
        if (c.base64)
            headers.append({QStringLiteral("Content-encoding"), QStringLiteral("base64")});
        EXPECT_EQ(r.headers, headers);
    }
    CurrentToken.clear();
}

TEST(EdoBody, UploadBodyByteForByte)
{
    const QByteArray document = EdoCallsDocument();
    const QString name = QStringLiteral("ON_NSCHFDOPPRMARK_2BM-1_2BM-2_20261216_guid.xml");
    // The boundary named in the request's content type starts with four dashes; a delimiter line
    // puts two before it, which makes six here, and the closing one adds two after it. The CRLF
    // after the document belongs to the delimiter, so a reader must cut off that one and nothing
    // more.
    const QByteArray expected = "------WebKitFormBoundary7MA4YWxkTrZu0gW\r\n"
                                "Content-Disposition: form-data; name=\"content\"; filename=\""
                                + name.toUtf8()
                                + "\"\r\n"
                                  "content-type: application/xml\r\n"
                                  "\r\n"
                                + document
                                + "\r\n"
                                  "------WebKitFormBoundary7MA4YWxkTrZu0gW--\r\n";
    EXPECT_EQ(OutgoingUploadBody(document, name), expected);
}

TEST(EdoBody, FileNameKeepsItsLineAndQuotes)
{
    const struct {
        const char *name;
        const char *sent;
    } cases[] = {
        {"УПД_1.xml", "УПД_1.xml"}, // UTF-8, not the document's code page
        {"a\"b.xml", "a%22b.xml"},  // a quote would end the value
        {"a\r\nX-Evil: 1.xml", "a%0D%0AX-Evil: 1.xml"},
        {"bare\nlf.xml", "bare%0Alf.xml"},
        {"100%22.xml", "100%22.xml"}, // a percent sign stays as it is
        {"a;b=c\\d.xml", "a;b=c\\d.xml"},
        {"", ""},
    };
    // As a percent sign is left alone, the escaping can't be undone with certainty: a %22 in the
    // sent name may have been a quote or those three characters.
    for (const auto &c : cases)
        EXPECT_EQ(MultipartFileName(U(c.name)), QByteArray(c.sent)) << c.name;

    // What the service reads back is one part with the whole document.
    const EdoLiteFake::UploadPart part =
        EdoLiteFake::SplitUpload(OutgoingUploadBody(EdoCallsDocument(), U("a\"\r\nb.xml")));
    EXPECT_TRUE(part.wellFormed);
    EXPECT_EQ(part.fileName, QByteArray("a%22%0D%0Ab.xml"));
    EXPECT_EQ(part.document, EdoCallsDocument());
}

TEST(EdoReader, UploadRefusalTexts)
{
    // The array form is known by its first two characters, [{, and is wrapped as {"errors":...}
    // before decoding. That is why the undecodable array case shows the wrapper though the reply
    // had none. A space between the two characters is enough to miss this form, and the reply is
    // then shown as it came.
    const struct {
        int status;
        const char *reply;
        const char *text;
    } cases[] = {
        {0, "", "Ошибка (0)!  Нет ответа от сервера ЭДО лайт. Проверьте доступность интернета"},
        {400, R"({"errors":[{"error_message":"Нет ИНН"},{"error_message":"Нет даты"}]})",
         "Ошибка (400)! Нет ИНН\r\nНет даты\r\n"},
        // The array form carries its messages as JSON once more.
        {400, R"([{"err_message":"{\"err_message\":\"Дубликат\"}"},{"err_message":"{\"error_message\":\"Схема\"}"}])",
         "Ошибка (400)!  Дубликат\r\n Схема\r\n"},
        // ... and a message that is JSON without either member stays as it came.
        {400, R"([{"err_message":"{\"code\":7}"}])", "Ошибка (400)! {\"code\":7}\r\n"},
        // Text that is no JSON stops the decoding: what was read stays, the reply follows.
        {400, R"([{"err_message":"{\"err_message\":\"Первая\"}"},{"err_message":"просто текст"}])",
         "Ошибка (400)!  Первая\r\n Не удалось расшифровать содержание ошибки\r\n"
         R"({"errors":[{"err_message":"{\"err_message\":\"Первая\"}"},{"err_message":"просто текст"}]})"},
        {401, R"({"error_message":"Unauthorized"})",
         "Ошибка (401)!  Не удалось расшифровать содержание ошибки\r\n{\"error_message\":\"Unauthorized\"}"},
        {500, "<html>bad gateway</html>",
         "Ошибка (500)!  Не удалось расшифровать содержание ошибки\r\n<html>bad gateway</html>"},
        // An array that starts otherwise is no array form.
        {400, R"([ {"err_message":"x"}])",
         "Ошибка (400)!  Не удалось расшифровать содержание ошибки\r\n[ {\"err_message\":\"x\"}]"},
    };
    // Spacing tells the branches apart: a message from the object form follows the head after one
    // space, while a text decoded from inner JSON brings a space of its own, so Дубликат stands
    // after two and Схема after one at the start of its line.
    for (const auto &c : cases)
        EXPECT_EQ(UploadErrorText(c.status, U(c.reply)), U(c.text)) << c.reply;
}

TEST(EdoReader, SignatureRejectionTexts)
{
    // With at least one message in errors, a CRLF follows the lead and then one line per message.
    // An empty list, a missing member and text that isn't JSON all fall back to the reply as it
    // came, on the lead's own line.
    const struct {
        const char *reply;
        const char *text;
    } cases[] = {
        {R"({"errors":[{"error_message":"Подпись неверна"},{"error_message":"Сертификат отозван"}]})",
         "Документ отклонен по причине: \r\nПодпись неверна\r\nСертификат отозван\r\n"},
        {"{}", "Документ отклонен по причине: {}"},
        {R"({"errors":[]})", "Документ отклонен по причине: {\"errors\":[]}"},
        {"not json", "Документ отклонен по причине: not json"},
        {"", "Документ отклонен по причине: "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SignatureRejectionText(U(c.reply)), U(c.text)) << c.reply;
}

TEST(EdoIds, OnlyTheServicesFormGoesIntoAPath)
{
    // The accepted ids hold just ASCII letters, digits and hyphens; the Cyrillic case fails, so a
    // test for Unicode letters would be too wide. a%2Fb fails for its percent sign, so an escaped
    // slash gets no further than a plain one. The last two ids fix the limit: 64 characters pass,
    // 65 don't.
    const struct {
        const char *id;
        bool ok;
    } cases[] = {
        {"5f1c2a3b-77e0-4b1a-9c4d-0123456789ab", true},
        {"A-1", true},
        // Dots are no part of an id: ".." alone would climb a level of the request's path.
        {"..", false},
        {".", false},
        {"a.b", false},
        {"a_b", false},
        {"a\\b", false},
        {"../x", false},
        {"a/b", false},
        {"", false},
        {"a b", false},
        {"a%2Fb", false},
        {"a?b", false},
        {"документ", false},
        {"a\nb", false},
        {"1234567890123456789012345678901234567890123456789012345678901234", true},   // 64
        {"12345678901234567890123456789012345678901234567890123456789012345", false}, // 65
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsEdoDocumentId(U(c.id)), c.ok) << c.id;
}

// The refusal names the id as it came, cut short and without control characters.
TEST(EdoIds, TheRefusalNamesTheId)
{
    const QString lead = U("Недопустимый идентификатор документа ЭДО лайт");
    // Sixty-five characters are shown whole, one more than an id may have. With bc added there are
    // 67, so the first 65 stay and a single ellipsis character stands for the rest.
    const QString long65(65, u'a');
    const struct {
        QString id;
        QString text;
    } cases[] = {
        {U("../../x"), lead + U(": «../../x»")},
        {U(".."), lead + U(": «..»")},
        {U("a\nb"), lead + U(": «a") + QChar(QChar::ReplacementCharacter) + U("b»")},
        {long65, lead + U(": «") + long65 + U("»")},
        {long65 + U("bc"), lead + U(": «") + long65 + QChar(0x2026) + U("»")},
        {QString(), lead},
    };
    // The line end in a\nb is replaced by U+FFFD, so the message stays on one line and still shows
    // that something stood there. With an empty id there is nothing to quote, and the colon and
    // quotes go too.
    for (const auto &c : cases)
        EXPECT_EQ(EdoIdRefusal(c.id), c.text) << c.id.toStdString();
}

TEST_F(EdoCallsTest, UploadSendsTheBodyAndTakesTheId)
{
    docs.NextIds({QStringLiteral("5f1c-77")});
    // The Cyrillic letters of the name travel as UTF-8 while the document stays in windows-1251,
    // so one body carries two encodings and can't go through a single text conversion.
    const QString name = U("ON_NSCHFDOPPRMARK_Получатель_2BM_20261216_guid.xml");
    const EdoUploadResult result = PostOutgoingDoc_EDO(EdoCallsDocument(), name);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.status, 201);
    EXPECT_EQ(result.id, QStringLiteral("5f1c-77"));
    EXPECT_TRUE(result.message.isEmpty());

    const QList<FakeService::Request> uploads = docs.Uploads();
    ASSERT_EQ(uploads.size(), 1);
    const FakeService::Request &r = uploads[0];
    EXPECT_EQ(r.body, OutgoingUploadBody(EdoCallsDocument(), name));
    EXPECT_EQ(r.headers.value(QStringLiteral("content-type")),
              QStringLiteral("multipart/form-data; boundary=----WebKitFormBoundary7MA4YWxkTrZu0gW"));
    EXPECT_EQ(r.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + kEdoCallsToken);
    const EdoLiteFake::UploadPart part = EdoLiteFake::SplitUpload(r.body);
    EXPECT_TRUE(part.wellFormed);
    EXPECT_EQ(part.fileName, name.toUtf8());
    EXPECT_EQ(docs.Stored(QStringLiteral("5f1c-77")), EdoCallsDocument());
}

TEST_F(EdoCallsTest, UploadAnsweredOkIsASuccessToo)
{
    // No id is queued, so the one expected is the fake's own, doc-1. An upload succeeds with 200
    // or 201, unlike a signature, where 200 is a refusal.
    docs.ScriptUpload(UploadReply::Ok);
    const EdoUploadResult result = PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml"));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.id, QStringLiteral("doc-1"));
}

TEST_F(EdoCallsTest, UploadRefusals)
{
    // Status 0 stands for no HTTP reply at all. In the last case the status is a success yet ok is
    // false, as a document without an id couldn't be fetched or signed afterwards.
    const struct {
        UploadReply reply;
        QStringList errors;
        int status;
        const char *message;
    } cases[] = {
        {UploadReply::ErrorsObject,
         {U("Файл не соответствует схеме"), U("ИНН покупателя не найден")},
         400,
         "Ошибка (400)! Файл не соответствует схеме\r\nИНН покупателя не найден\r\n"},
        {UploadReply::ErrorsArray,
         {U("{\"err_message\":\"Документ уже загружен\"}")},
         400,
         "Ошибка (400)!  Документ уже загружен\r\n"},
        {UploadReply::Unauthorized,
         {},
         401,
         "Ошибка (401)!  Не удалось расшифровать содержание ошибки\r\n{\"error_message\":\"Unauthorized\"}"},
        {UploadReply::NoReply, {}, 0, "Ошибка (0)!  Нет ответа от сервера ЭДО лайт. Проверьте доступность интернета"},
        // A success without an id is no success.
        {UploadReply::WithoutId, {}, 201, "Ошибка (201)! Сервер ЭДО лайт не вернул идентификатор документа"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        docs.ScriptUpload(c.reply, c.errors);
        const EdoUploadResult result = PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml"));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.id.isEmpty());
        EXPECT_EQ(result.message, U(c.message));
    }
    // Five cases, five uploads: the one left without a reply is counted as well, and none was sent
    // a second time, which could create the document twice.
    EXPECT_EQ(docs.Uploads().size(), 5);
}

TEST_F(EdoCallsTest, IdsNotOfTheServicesFormAreRefused)
{
    for (const char *id : {"../x", "a/b", "a%2F..", "x y"}) {
        SCOPED_TRACE(id);
        // The status is 201, so the refusal comes from the id's form alone. The id must stay empty
        // in the result, or a caller could go on with it.
        docs.ScriptUploadRaw(201, QByteArray("{\"id\":\"") + id + "\"}");
        const EdoUploadResult upload = PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml"));
        EXPECT_FALSE(upload.ok);
        EXPECT_TRUE(upload.id.isEmpty());
        EXPECT_EQ(upload.message, U("Ошибка (201)! Сервер ЭДО лайт вернул недопустимый идентификатор документа"));
    }
    // An empty id counts as none returned, so it gets the message for a missing id and not the one
    // for a malformed id.
    docs.ScriptUploadRaw(200, QByteArray("{\"id\":\"\"}"));
    EXPECT_EQ(PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml")).message,
              U("Ошибка (200)! Сервер ЭДО лайт не вернул идентификатор документа"));

    // Nor does any call take one into its path.
    const int before = docs.Received().size();
    for (const char *id : {"../x", "a/b", ""}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(GetOutgoingContent_EDO(U(id)).ok);
        const EdoSignResult sign = PostOutgoingSign_EDO(U(id), EdoCallsDocument(), Signer());
        EXPECT_FALSE(sign.ok);
        EXPECT_FALSE(sign.message.isEmpty());
        EXPECT_FALSE(GetOutgoingPrint_EDO(U(id)).ok);
    }
    EXPECT_EQ(docs.Received().size(), before);
}

TEST_F(EdoCallsTest, ContentComesByteForByte)
{
    docs.NextIds({QStringLiteral("c-1")});
    ASSERT_TRUE(PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml")).ok);
    const EdoContentResult content = GetOutgoingContent_EDO(QStringLiteral("c-1"));
    EXPECT_TRUE(content.ok);
    EXPECT_EQ(content.status, 200);
    // The bytes must stay windows-1251 although the request's content type names UTF-8: that
    // header must not lead the client to decode the reply.
    EXPECT_EQ(content.bytes, EdoCallsDocument());

    const QList<FakeService::Request> got = fake.Received(kGet, EdoLiteFake::ContentPath(QStringLiteral("c-1")));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("content-type")), QStringLiteral("application/json; charset=UTF-8"));
    EXPECT_EQ(got[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + kEdoCallsToken);
}

TEST_F(EdoCallsTest, ContentThatDidNotComeIsEmpty)
{
    // An empty body is a failure even with status 200, so ok can't be worked out from the status
    // alone.
    docs.SetContent(QStringLiteral("empty"), QByteArray());
    const struct {
        const char *id;
        int status;
    } cases[] = {{"empty", 200}, {"unknown", 404}};
    for (const auto &c : cases) {
        const EdoContentResult r = GetOutgoingContent_EDO(U(c.id));
        EXPECT_FALSE(r.ok) << c.id;
        EXPECT_EQ(r.status, c.status) << c.id;
        EXPECT_TRUE(r.bytes.isEmpty()) << c.id;
    }
    // Comes last because it rewrites the settings, after which calls no longer reach the fake. The
    // id is one the fake knows, so status 0 comes from the connection.
    ServiceGone();
    const EdoContentResult gone = GetOutgoingContent_EDO(QStringLiteral("empty"));
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.status, 0);
}

TEST_F(EdoCallsTest, SignatureOfTheContentsBytesVerifiesForRsaAndGost)
{
    CertificateRequest gostRequest;
    gostRequest.subject = {{QStringLiteral("CN"), QStringLiteral("Подписант ГОСТ")}};
    const TestCertificate gost = TestCa::Instance().IssueGost(gostRequest);
    // Certificate and key go into the store under one base name beside the fixture's RSA pair.
    // Each QFile closes at the end of its round, so both are complete on disk before a signer
    // looks for them by thumbprint.
    for (const auto &[name, bytes] : {std::pair{"gost.crt", gost.CertPem()}, std::pair{"gost.key", gost.KeyPem()}}) {
        QFile f(store.Path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString gostThumbprint = TrueApiDocsFake::Thumbprint(gost);

    const struct {
        const char *name;
        QString thumbprint;
        bool gost;
    } cases[] = {{"RSA", rsa, false}, {"GOST 2012", gostThumbprint, true}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each key gets its own document, s-1 for RSA and s-2 for GOST, so one signature can't be
        // checked in place of the other.
        const QString id = QStringLiteral("s-%1").arg(++n);
        docs.NextIds({id});
        ASSERT_TRUE(PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml")).ok);
        // The service may keep the document otherwise than it came: its own bytes are signed.
        const QByteArray kept = EdoCallsDocument() + "\n<!-- принято -->\xff";
        // Replaces the stored copy after the upload, so sent and kept bytes differ. The added tail
        // ends in 0xFF, which valid UTF-8 never contains: decoding the content as UTF-8 text on
        // the way to the signer would change it, and the signature would no longer verify.
        docs.SetContent(id, kept);
        const EdoContentResult content = GetOutgoingContent_EDO(id);
        ASSERT_TRUE(content.ok);

        const QString thumbprint = c.thumbprint;
        const EdoSignResult sign = PostOutgoingSign_EDO(
            id, content.bytes, [thumbprint](const QByteArray &bytes) { return SignWith(thumbprint, bytes); });
        EXPECT_TRUE(sign.ok) << sign.message.toStdString();
        EXPECT_EQ(sign.status, 201);
        EXPECT_TRUE(sign.message.isEmpty());

        // A detached signature carries no copy of the document, so the check depends on the
        // content the fake holds at this moment, the kept bytes.
        const TrueApiDocsFake::CmsCheck check = docs.VerifySignature(id);
        EXPECT_TRUE(check.ok);
        EXPECT_TRUE(check.detached);
        EXPECT_EQ(check.signerThumbprint, thumbprint);
        // The same signature over the document as first sent must fail; without this, a check that
        // accepts whatever it is given would go unnoticed.
        EXPECT_FALSE(TrueApiDocsFake::VerifyCms(docs.SignatureText(id), EdoCallsDocument()).ok);
        QString report;
        EXPECT_TRUE(docs.OpensslVerifies(id, c.gost, &report)) << report.toStdString();

        const QList<FakeService::Request> posted = docs.Signatures();
        ASSERT_FALSE(posted.isEmpty());
        const FakeService::Request &r = posted.last();
        EXPECT_EQ(r.path, EdoLiteFake::SignaturePath(id));
        EXPECT_EQ(r.headers.value(QStringLiteral("content-type")), QStringLiteral("text/plain"));
        EXPECT_EQ(r.headers.value(QStringLiteral("content-encoding")), QStringLiteral("base64"));
        EXPECT_EQ(r.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + kEdoCallsToken);
        // The base64 text goes out as one line, without the breaks PEM output would put in.
        EXPECT_FALSE(r.body.contains('\n'));

        // The command line tells the document as first sent from the one signed.
        docs.SetContent(id, EdoCallsDocument());
        EXPECT_FALSE(docs.OpensslVerifies(id, c.gost));
    }
}

TEST_F(EdoCallsTest, SignatureRefusals)
{
    docs.NextIds({QStringLiteral("r-1")});
    ASSERT_TRUE(PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml")).ok);
    // A reply, even 200 with {}, reads as a rejection by the service and quotes its text; status 0
    // reads as a service out of reach and quotes nothing.
    const struct {
        SignatureReply reply;
        QStringList errors;
        int status;
        const char *message;
    } cases[] = {
        {SignatureReply::ErrorsObject,
         {U("Подпись не соответствует документу"), U("Сертификат не действителен")},
         400,
         "Документ отклонен по причине: \r\nПодпись не соответствует документу\r\nСертификат не действителен\r\n"},
        // Only 201 signs: a 200 is a refusal.
        {SignatureReply::Ok, {}, 200, "Документ отклонен по причине: {}"},
        {SignatureReply::NoReply, {}, 0, "Не удалось подписать документ. Сервер ЭДО не доступен"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        docs.ScriptSignature(c.reply, c.errors);
        const EdoSignResult r = PostOutgoingSign_EDO(QStringLiteral("r-1"), EdoCallsDocument(), Signer());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, U(c.message));
    }

    // No signature: nothing is sent.
    const int before = docs.Signatures().size();
    // A signer can fail by returning an empty text or by throwing. PostOutgoingSign_EDO has to
    // catch the exception itself, as nothing in this test does, and both end in the same message,
    // so a caller can't tell them apart.
    const EdoSigner failing[] = {
        [](const QByteArray &) { return QString(); },
        [](const QByteArray &) -> QString { throw std::runtime_error("no key"); },
        SignerOf(QStringLiteral("0000")),
    };
    for (const EdoSigner &sign : failing) {
        const EdoSignResult r = PostOutgoingSign_EDO(QStringLiteral("r-1"), EdoCallsDocument(), sign);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, U("Не удалось подписать документ. Проверьте ЭЦП"));
    }
    EXPECT_EQ(docs.Signatures().size(), before);
}

TEST_F(EdoCallsTest, TheTokenStaysOutOfTheExchangeLog)
{
    // The log is emptied before logging goes on, so the count further down covers this test alone.
    // TearDown turns logging off again.
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    ExchangeLogOn = true;
    docs.NextIds({QStringLiteral("log-1")});
    ASSERT_TRUE(PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml")).ok);
    ASSERT_TRUE(GetOutgoingContent_EDO(QStringLiteral("log-1")).ok);
    ASSERT_TRUE(PostOutgoingSign_EDO(QStringLiteral("log-1"), EdoCallsDocument(), Signer()).ok);
    // A refused upload is logged like a good one; with the first upload this makes the two entries
    // counted below.
    docs.ScriptUpload(UploadReply::Unauthorized);
    EXPECT_FALSE(PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml")).ok);
    // Neither a content that did not come nor the printed form is logged.
    EXPECT_FALSE(GetOutgoingContent_EDO(QStringLiteral("unknown")).ok);
    docs.SetPdf(QByteArrayLiteral("%PDF-1.4 printed"));
    EXPECT_TRUE(GetOutgoingPrint_EDO(QStringLiteral("log-1")).ok);

    const QByteArray log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    EXPECT_FALSE(log.contains(kEdoCallsToken.toLatin1()));
    EXPECT_FALSE(log.contains("5c2f9a71"));
    // The request is there, its header line with the token masked.
    EXPECT_TRUE(log.contains("Headers: Authorization: Bearer ***\r\n")) << log.left(2000).toStdString();
    EXPECT_TRUE(log.contains("Document: ------WebKitFormBoundary7MA4YWxkTrZu0gW\r\n"));
    // The document stands in the log in its own windows-1251 bytes, so the log has to take it as
    // bytes and not as re-encoded text.
    EXPECT_TRUE(log.contains(EdoCallsDocument()));
    // One unbroken run from the method to the start of the document: a line added, dropped or
    // moved between them would bring the count to 0.
    const QByteArray request = "Method: POST\r\nRequest: https://" + fake.Host().toLatin1()
                               + "/api/v1/outgoing-documents\r\n"
                                 "Content-Type: multipart/form-data; boundary=----WebKitFormBoundary7MA4YWxkTrZu0gW\r\n"
                                 "Connection: keep-alive\r\n"
                                 "Document: ";
    EXPECT_EQ(log.count(request), 2);
    // The signature's request stays out; its reply comes in.
    EXPECT_FALSE(log.contains("/signature"));
    // Searches for the failed content call's error text and for a word of the scripted pdf;
    // finding either would mean that a reply which must stay out was logged.
    EXPECT_FALSE(log.contains("document not found"));
    EXPECT_FALSE(log.contains("printed"));
}

TEST_F(EdoCallsTest, PrintedFormIsWrittenBesideTheProgram)
{
    // The second line holds four bytes above 0x7F that aren't valid UTF-8, and the lines end in a
    // bare LF, so both a text conversion and a line-end conversion would show up.
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n\xe2\xe3\xcf\xd3\n%%EOF\n");
    docs.SetPdf(pdf);
    docs.NextIds({QStringLiteral("p-1")});
    ASSERT_TRUE(PostOutgoingDoc_EDO(EdoCallsDocument(), QStringLiteral("a.xml")).ok);
    const EdoPrintResult print = GetOutgoingPrint_EDO(QStringLiteral("p-1"));
    ASSERT_TRUE(print.ok);
    EXPECT_EQ(print.pdf, pdf);
    const QList<FakeService::Request> got = fake.Received(kGet, EdoLiteFake::PrintPath(QStringLiteral("p-1")));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("content-type")), QStringLiteral("application/pdf"));

    // An older file of the same name is put there first: saving must replace it, and the exact
    // comparison rules out appending.
    WriteProgramFile(QStringLiteral("p-1.pdf"), "older");
    const EdoPdfFile file = SaveOutgoingPdf(QStringLiteral("p-1"), print.pdf);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.path, ProgramFile(QStringLiteral("p-1.pdf")));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("p-1.pdf")), pdf);

    // Unknown document: nothing, silently.
    const EdoPrintResult unknown = GetOutgoingPrint_EDO(QStringLiteral("p-2"));
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.status, 404);
}

TEST_F(EdoCallsTest, PdfNameNeverLeavesTheProgramFolder)
{
    const QString home = QDir(ProgramDir()).absolutePath();
    for (const char *id : {"../x", "a/b", "..", "a\\..\\b"}) {
        SCOPED_TRACE(id);
        // Unlike the calls, which refuse such ids, saving goes through: ok is true, and the file
        // name must come out with no path left in it. The backslash id matters on Windows, where
        // that character separates folders too.
        const EdoPdfFile file = SaveOutgoingPdf(U(id), "%PDF");
        ASSERT_TRUE(file.ok);
        const QFileInfo info(file.path);
        EXPECT_EQ(info.absolutePath(), home);
        EXPECT_TRUE(info.fileName().endsWith(QLatin1String(".pdf")));
        EXPECT_EQ(ReadAll(file.path), QByteArray("%PDF"));
    }
    // A name that can't be written (a folder stands there): the message, the folder as it was.
    ASSERT_TRUE(QDir().mkpath(ProgramFile(QStringLiteral("taken.pdf"))));
    // A file can't be written over a folder, so the failure needs no change of permissions.
    const EdoPdfFile refused = SaveOutgoingPdf(QStringLiteral("taken"), "%PDF-new");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, U("Не удалось сохранить pdf-документ"));
    EXPECT_TRUE(QFileInfo(ProgramFile(QStringLiteral("taken.pdf"))).isDir());
}

} // namespace
