#include "app/windows.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "services/exchange_log.h"
#include "services/true_api_document.h"
#include "support/program_test.h"

#include <QComboBox>

#include <nlohmann/json.hpp>

using namespace TrueApiDocsFake;
using JsonReplyFake::ErrorReply;
using JsonReplyFake::Json;

namespace {

const QString kCreate = QStringLiteral("/api/v3/true-api/lk/documents/create");
const QString kDocInfo = QStringLiteral("/api/v4/true-api/doc/doc-1/info");
const QString kReceiptInfo = QStringLiteral("/api/v4/true-api/receipt/doc-1/info");
const QString kNoConnection = QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет");
const QString kNoSignature =
    QStringLiteral("Ошибка! Не удалось создать открепленную подпись для документа. Проверьте ЭЦП");
const QString kType = QStringLiteral("LP_INTRODUCE_GOODS");
// Longer than 57 bytes, non-ASCII, with a group separator inside a code.
const QString kDocument = QStringLiteral("{\"doc_type\":\"LP_INTRODUCE_GOODS\",\"name\":\"Ввод в оборот\","
                                         "\"products\":[{\"uit_code\":\"010460000000000021abc\x1d"
                                         "93dGVz\"}]}");

QString Member(const QByteArray &body, const char *key)
{
    const nlohmann::json json = nlohmann::json::parse(body.toStdString(), nullptr, false);
    return json.is_object() && json.contains(key) ? QString::fromStdString(json[key].get<std::string>()) : QString();
}

QStringList Keys(const QByteArray &body)
{
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
    QStringList keys;
    if (json.is_object())
        for (const auto &item : json.items())
            keys << QString::fromStdString(item.key());
    return keys;
}

} // namespace

TEST(TrueApiDocument, EnvelopeKeysInOrderBase64WithoutLineBreaks)
{
    const QByteArray document = QByteArray("0123456789").repeated(6); // 60 bytes: past one Base64 line
    EXPECT_EQ(TrueApiDocument(document, QStringLiteral("MIIB\r\nAAA\nBB=="), QStringLiteral("LK_RECEIPT")),
              QByteArray("{\"document_format\":\"MANUAL\",\"product_document\":"
                         "\"MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5\","
                         "\"signature\":\"MIIBAAABB==\",\"type\":\"LK_RECEIPT\"}"));
    // Values are JSON-escaped.
    EXPECT_EQ(Member(TrueApiDocument("x", QString(), QStringLiteral("A\"B")), "type"), QStringLiteral("A\"B"));
}

TEST(TrueApiDocument, Base64OfEveryLengthAndOfLargeDocuments)
{
    QByteArray large(3 * 1024 * 1024 + 7, Qt::Uninitialized); // past the encoder's piece, not a multiple of 3
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 131 + (i >> 9));
    for (const QByteArray &document :
         {QByteArray(), QByteArray("a"), QByteArray("ab"), QByteArray("abc"), QByteArray("\xff\x00\xfe\x01"), large}) {
        const QByteArray envelope = TrueApiDocument(document, QStringLiteral("S"), QStringLiteral("T"));
        EXPECT_EQ(Member(envelope, "product_document").toLatin1(), document.toBase64()) << document.size();
        EXPECT_TRUE(envelope.endsWith("\"signature\":\"S\",\"type\":\"T\"}")) << document.size();
    }
}

class SenderTest : public ProgramTest
{
protected:
    FakeService fake;
    CertificateFolder store;
    QString thumbprint;

    void SetUp() override
    {
        ProgramTest::SetUp();
        thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});
        WriteSettings(HostSettings(fake, store.Path()) + QStringLiteral("[CRPT]\nThumbPrint=") + thumbprint);
        Start();
        // What the start-up itself asked is not the sender's.
        fake.Clear();
        CurrentToken = QStringLiteral("tok-1");
        ProductGroup = QStringLiteral("milk");
        ZakazGridMode = QStringLiteral("GTIN");
        ExchangeLogOn = false;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CurrentToken.clear();
        ZakazGridMode.clear();
        ExchangeLogOn = false;
    }

    QString TypeName() const { return TSUZ_Form::TypeDocument(kType); }
    QString Question() const
    {
        return QStringLiteral("Документ ") + TypeName()
               + QStringLiteral(" № doc-1 успешно создан в системе\r\nВы хотите узнать результат его обработки?");
    }
    static void Unreachable()
    {
        TIniFile(SettingsFileName())
            .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    }
};

TEST_F(SenderTest, CreatesTheSignedDocumentAndReportsItsProcessing)
{
    fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
    fake.Answer(QStringLiteral("GET"), kDocInfo, DocInfo(QStringLiteral("CHECKED_OK"), {}));
    SUZ_Form->CreateDocTrueApi(kDocument, kType);

    const QList<FakeService::Request> got = fake.Received();
    ASSERT_EQ(got.size(), 2);
    const FakeService::Request &post = got[0];
    EXPECT_EQ(post.method, QStringLiteral("POST"));
    EXPECT_EQ(post.path, kCreate);
    EXPECT_EQ(post.query, QStringLiteral("pg=milk"));
    EXPECT_EQ(post.headers.value("authorization"), QStringLiteral("Bearer tok-1"));
    EXPECT_EQ(post.headers.value("content-type"), QStringLiteral("application/json; charset=UTF-8"));
    EXPECT_EQ(post.headers.value("keep-alive"), QStringLiteral("100"));
    EXPECT_EQ(Keys(post.body), QStringList({"document_format", "product_document", "signature", "type"}));
    EXPECT_FALSE(post.body.contains('\r') || post.body.contains('\n'));
    EXPECT_EQ(Member(post.body, "document_format"), QStringLiteral("MANUAL"));
    EXPECT_EQ(Member(post.body, "type"), kType);
    const QByteArray bytes = QByteArray::fromBase64(Member(post.body, "product_document").toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_EQ(bytes, kDocument.toUtf8());
    const CmsCheck check = VerifyCms(Member(post.body, "signature"), bytes);
    EXPECT_TRUE(check.ok);
    EXPECT_TRUE(check.detached);
    EXPECT_EQ(check.signerThumbprint, thumbprint);

    EXPECT_EQ(got[1].method, QStringLiteral("GET"));
    EXPECT_EQ(got[1].path, kDocInfo);
    EXPECT_EQ(got[1].query, QString());
    EXPECT_EQ(got[1].headers.value("authorization"), QStringLiteral("Bearer tok-1"));
    // The result is asked for after the 8-second wait.
    EXPECT_EQ(Now(), PinnedNow().addMSecs(8000));
    EXPECT_EQ(dialogs->Texts(), QStringList({Question(), QStringLiteral("Документ ") + TypeName()
                                                             + QStringLiteral(" № doc-1 успешно обработан")}));
    EXPECT_EQ(dialogs->Log().first().kind, QStringLiteral("ask"));
}

TEST_F(SenderTest, ProcessingResultsAsTheUserSeesThem)
{
    const struct {
        const char *mode;
        FakeService::Reply info;
        QString path;
        QString message;
    } cases[] = {
        {"DOKUMENT", DocInfo(QStringLiteral("CHECKED_NOT_OK"), {"Ошибка 1", "Ошибка 2"}, true), kDocInfo,
         QStringLiteral("Статус обработки документа ") + TSUZ_Form::StatusDocument(QStringLiteral("CHECKED_NOT_OK"))
             + QStringLiteral("\r\nОшибка 1\r\nОшибка 2\r\n")},
        {"GTIN", DocInfo(QStringLiteral("IN_PROGRESS"), {}), kDocInfo,
         QStringLiteral("Статус обработки документа ") + TSUZ_Form::StatusDocument(QStringLiteral("IN_PROGRESS"))
             + QStringLiteral("\r\n")},
        {"VOUCHER", ErrorReply(404, QStringLiteral("Документ не найден в ГИС МТ")), kReceiptInfo,
         QStringLiteral("Документ обрабатывается. Проверьте результат в журнале документов")},
        {"GTIN", ErrorReply(500, QStringLiteral("Сбой")), kDocInfo,
         QStringLiteral("Не удалось получить результат обработки документа. Ошибка (500) Сбой")},
    };
    for (const auto &c : cases) {
        fake.Clear();
        dialogs->Clear();
        ZakazGridMode = QString::fromLatin1(c.mode);
        fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
        fake.Answer(QStringLiteral("GET"), c.path, c.info);
        SUZ_Form->CreateDocTrueApi(kDocument, kType);
        EXPECT_EQ(dialogs->Texts(), QStringList({Question(), c.message})) << c.mode;
        ASSERT_EQ(fake.Received().size(), 2);
        EXPECT_EQ(fake.Received()[1].path, c.path);
    }
}

TEST_F(SenderTest, RefusedCreationCancelAndNoConnectionStopTheRun)
{
    // Only 201 creates: 200 is an error as any other status.
    for (const int status : {200, 400}) {
        fake.Clear();
        dialogs->Clear();
        fake.Answer(QStringLiteral("POST"), kCreate, ErrorReply(status, QStringLiteral("Неверный документ")));
        SUZ_Form->CreateDocTrueApi(kDocument, kType);
        EXPECT_EQ(dialogs->Texts(),
                  QStringList({QStringLiteral("Ошибка создания документа ") + TypeName() + " ("
                               + QString::number(status) + QStringLiteral(") Описание:  \r\nНеверный документ")}));
        EXPECT_EQ(fake.Received().size(), 1);
    }

    fake.Clear();
    dialogs->Clear();
    fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
    dialogs->QueueAnswer(mrCancel);
    SUZ_Form->CreateDocTrueApi(kDocument, kType);
    EXPECT_EQ(dialogs->Texts(), QStringList({Question()}));
    EXPECT_EQ(fake.Received().size(), 1);
    EXPECT_EQ(Now(), PinnedNow());

    dialogs->Clear();
    Unreachable();
    SUZ_Form->CreateDocTrueApi(kDocument, kType);
    EXPECT_EQ(dialogs->Texts(), QStringList({kNoConnection}));
}

TEST_F(SenderTest, NoSignatureNoRequest)
{
    SUZ_Form->TabSheet2->cmbThumbprint->setEditText(QStringLiteral("ABCDEF"));
    const QString notFound = QStringLiteral("Не найден сертификат, сохраненный в настройках. Настройте связь заново.");
    SUZ_Form->CreateDocTrueApi(kDocument, kType);
    EXPECT_EQ(dialogs->Texts(), QStringList({notFound, kNoSignature}));

    dialogs->Clear();
    QString answer;
    int status = 42;
    SUZ_Form->NewDocTrueApi(kDocument, kType, answer, status, QStringLiteral("lp"));
    EXPECT_EQ(answer, kNoSignature);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dialogs->Texts(), QStringList({notFound}));
    EXPECT_TRUE(fake.Received().isEmpty());
}

TEST_F(SenderTest, NewDocTrueApiHandsTheOutcomeBackSilently)
{
    const struct {
        FakeService::Reply reply;
        int status;
        QString answer;
    } cases[] = {
        {Created(QStringLiteral("doc-7")), 201, QStringLiteral("doc-7")},
        {ErrorReply(400, QStringLiteral("Коды не найдены")), 400, QStringLiteral("Коды не найдены")},
        {Json(413, QByteArray()), 413, QString()},
    };
    for (const auto &c : cases) {
        fake.Clear();
        fake.Answer(QStringLiteral("POST"), kCreate, c.reply);
        QString answer = QStringLiteral("before");
        int status = 0;
        SUZ_Form->NewDocTrueApi(kDocument, kType, answer, status, QStringLiteral("shoes"));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(answer, c.answer);
        ASSERT_EQ(fake.Received().size(), 1);
        EXPECT_EQ(fake.Received()[0].query, QStringLiteral("pg=shoes"));
        EXPECT_TRUE(VerifyCms(Member(fake.Received()[0].body, "signature"), kDocument.toUtf8()).ok);
    }
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(Now(), PinnedNow());

    // No connection: the caller's status stays as it was.
    Unreachable();
    QString answer;
    int status = 42;
    SUZ_Form->NewDocTrueApi(kDocument, kType, answer, status, QStringLiteral("lp"));
    EXPECT_EQ(status, 42);
    EXPECT_EQ(answer, kNoConnection);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(SenderTest, DocumentInformationRequest)
{
    fake.Answer(QStringLiteral("GET"), kDocInfo, DocInfo(QStringLiteral("CHECKED_OK"), {}));
    QString reply;
    int status = -1;
    SUZ_Form->GetDocForIdTrueApi(QStringLiteral("doc-1"), true, reply, status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Member(reply.toUtf8(), "status"), QStringLiteral("CHECKED_OK"));
    ASSERT_EQ(fake.Received().size(), 1);
    EXPECT_EQ(fake.Received()[0].query, QStringLiteral("body=true&content=true"));

    // An id from a reply stays one path segment.
    fake.Clear();
    SUZ_Form->GetDocForIdTrueApi(QStringLiteral("../x?y"), false, reply, status);
    ASSERT_EQ(fake.Received().size(), 1);
    EXPECT_EQ(fake.Received()[0].path, QStringLiteral("/api/v4/true-api/doc/..%2Fx%3Fy/info"));

    Unreachable();
    SUZ_Form->GetDocForIdTrueApi(QStringLiteral("doc-1"), false, reply, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(reply, QString());
}

TEST_F(SenderTest, TheExchangeLogShowsTheDocumentAndTheEnvelope)
{
    ExchangeLogOn = true;
    fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
    fake.Answer(QStringLiteral("GET"), kDocInfo, DocInfo(QStringLiteral("CHECKED_OK"), {}));
    SUZ_Form->CreateDocTrueApi(kDocument, kType);
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    const QString envelope = QString::fromLatin1(fake.Received()[0].body);
    EXPECT_TRUE(log.contains(QStringLiteral("Method: POST\r\nRequest: ") + fake.BaseUrl() + kCreate
                             + QStringLiteral("?pg=milk\r\nContent-Type: application/json; charset=UTF-8\r\n"
                                              "Connection: keep-alive\r\nJSON: ")
                             + kDocument + QStringLiteral("\r\nHeaders: Authorization: Bearer ***\r\nDocument: ")
                             + envelope + QStringLiteral("\r\n\r\n=================================")));
    EXPECT_TRUE(log.contains(QStringLiteral("Method: GET\r\nRequest: ") + fake.BaseUrl() + kDocInfo
                             + QStringLiteral("\r\nContent-Type: application/json; charset=UTF-8\r\n"
                                              "Connection: keep-alive\r\nDocument: doc-1\r\n"
                                              "Headers: Authorization: Bearer ***\r\n\r\n=====")));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-1")));
}
