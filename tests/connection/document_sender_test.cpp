#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/core/code_tables.h"
#include "connection/core/document_info_call.h"
#include "connection/core/document_sender.h"
#include "connection/shell_links.h"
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
#include "widgets/busy.h"

#include <QComboBox>

#include <nlohmann/json.hpp>

using namespace TrueApiDocsFake;
using JsonReplyFake::ErrorReply;
using JsonReplyFake::Json;

namespace {

const QString kCreate = QStringLiteral("/api/v3/true-api/lk/documents/create");
const QString kDocInfo = QStringLiteral("/api/v4/true-api/doc/doc-1/info");
const QString kReceiptInfo = QStringLiteral("/api/v4/true-api/receipt/doc-1/info");
const QString kSenderNoConnection = QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет");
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

// The sender alone: no window is made, the certificate is the one given.
class SenderTest : public ProgramTest
{
protected:
    FakeService fake;
    CertificateFolder store;
    QString thumbprint;
    DocumentSender sender;

    void SetUp() override
    {
        ProgramTest::SetUp();
        thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});
        WriteSettings(HostSettings(fake, store.Path()) + QStringLiteral("[CRPT]\nThumbPrint=") + thumbprint);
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

    void Send() { sender.Send(kDocument, kType, thumbprint); }
    static QString TypeName() { return TypeDocument(kType); }
    static QString Question()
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
    Send();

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
         QStringLiteral("Статус обработки документа ") + StatusDocument(QStringLiteral("CHECKED_NOT_OK"))
             + QStringLiteral("\r\nОшибка 1\r\nОшибка 2\r\n")},
        {"GTIN", DocInfo(QStringLiteral("IN_PROGRESS"), {}), kDocInfo,
         QStringLiteral("Статус обработки документа ") + StatusDocument(QStringLiteral("IN_PROGRESS"))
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
        Send();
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
        Send();
        EXPECT_EQ(dialogs->Texts(),
                  QStringList({QStringLiteral("Ошибка создания документа ") + TypeName() + " ("
                               + QString::number(status) + QStringLiteral(") Описание:  \r\nНеверный документ")}));
        EXPECT_EQ(fake.Received().size(), 1);
    }

    fake.Clear();
    dialogs->Clear();
    fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(dialogs->Texts(), QStringList({Question()}));
    EXPECT_EQ(fake.Received().size(), 1);
    EXPECT_EQ(Now(), PinnedNow());

    dialogs->Clear();
    Unreachable();
    Send();
    EXPECT_EQ(dialogs->Texts(), QStringList({kSenderNoConnection}));
}

TEST_F(SenderTest, NoSignatureNoRequest)
{
    thumbprint = QStringLiteral("ABCDEF");
    const QString notFound = QStringLiteral("Не найден сертификат, сохраненный в настройках. Настройте связь заново.");
    Send();
    EXPECT_EQ(dialogs->Texts(), QStringList({notFound, kNoSignature}));

    dialogs->Clear();
    QString answer;
    int status = 42;
    sender.Post(kDocument, kType, QStringLiteral("lp"), thumbprint, answer, status);
    EXPECT_EQ(answer, kNoSignature);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dialogs->Texts(), QStringList({notFound}));
    EXPECT_TRUE(fake.Received().isEmpty());
}

TEST_F(SenderTest, PostHandsTheOutcomeBackSilently)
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
        sender.Post(kDocument, kType, QStringLiteral("shoes"), thumbprint, answer, status);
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
    sender.Post(kDocument, kType, QStringLiteral("lp"), thumbprint, answer, status);
    EXPECT_EQ(status, 42);
    EXPECT_EQ(answer, kSenderNoConnection);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(SenderTest, DocumentInformationRequest)
{
    fake.Answer(QStringLiteral("GET"), kDocInfo, DocInfo(QStringLiteral("CHECKED_OK"), {}));
    QString reply;
    int status = -1;
    GetDocInfoTrueApi(QStringLiteral("doc-1"), QStringLiteral("GTIN"), true, reply, status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Member(reply.toUtf8(), "status"), QStringLiteral("CHECKED_OK"));
    ASSERT_EQ(fake.Received().size(), 1);
    EXPECT_EQ(fake.Received()[0].query, QStringLiteral("body=true&content=true"));

    // A receipt is asked where receipts are; an id from a reply stays one path segment.
    const struct {
        const char *id;
        const char *kind;
        QString path;
    } cases[] = {
        {"doc-1", "VOUCHER", kReceiptInfo},
        {"doc-1", "VOUCHERS", kDocInfo},
        {"../x?y", "DOKUMENT", QStringLiteral("/api/v4/true-api/doc/..%2Fx%3Fy/info")},
    };
    for (const auto &c : cases) {
        fake.Clear();
        GetDocInfoTrueApi(QString::fromLatin1(c.id), QString::fromLatin1(c.kind), false, reply, status);
        ASSERT_EQ(fake.Received().size(), 1) << c.kind;
        EXPECT_EQ(fake.Received()[0].path, c.path) << c.kind;
        EXPECT_EQ(fake.Received()[0].query, QString()) << c.kind;
    }

    Unreachable();
    GetDocInfoTrueApi(QStringLiteral("doc-1"), QStringLiteral("GTIN"), false, reply, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(reply, QString());
}

TEST_F(SenderTest, TheExchangeLogShowsTheDocumentAndTheEnvelope)
{
    ExchangeLogOn = true;
    fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
    fake.Answer(QStringLiteral("GET"), kDocInfo, DocInfo(QStringLiteral("CHECKED_OK"), {}));
    Send();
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

namespace {

// Scripted dialogs that also note whether the hourglass showed at each question.
class HourglassWatch : public ScriptedDialogs
{
public:
    int AskDialog(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override
    {
        hourglassAtQuestion << HourglassShown();
        return ScriptedDialogs::AskDialog(text, type, buttons);
    }
    QList<bool> hourglassAtQuestion;
};

} // namespace

// The sender as the pages reach it: through the main window, with the certificate chosen
// on the national-system window.
class SenderWindowTest : public SenderTest
{
protected:
    void SetUp() override
    {
        SenderTest::SetUp();
        Start();
        // What the start-up itself asked is not the sender's.
        fake.Clear();
        CurrentToken = QStringLiteral("tok-1");
        ProductGroup = QStringLiteral("milk");
        ZakazGridMode = QStringLiteral("GTIN");
    }
};

TEST_F(SenderWindowTest, TheCertificateChosenOnTheNationalSystemWindowSigns)
{
    const QString other = store.Add(QStringLiteral("other"), {{"CN", "ООО Лютик"}});
    const struct {
        QString chosen;
        QString signer;
    } cases[] = {
        {other, other},
        {thumbprint, thumbprint},
        // Nothing chosen: the certificate saved in the settings.
        {QString(), thumbprint},
    };
    for (const auto &c : cases) {
        fake.Clear();
        dialogs->Clear();
        SUZ_Form->TabSheet2->cmbThumbprint->setEditText(c.chosen);
        fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
        dialogs->QueueAnswer(mrCancel);
        Markirovka->Sender().Send(kDocument, kType, Markirovka->Thumbprint());
        ASSERT_EQ(fake.Received().size(), 1) << c.chosen;
        const CmsCheck check = VerifyCms(Member(fake.Received()[0].body, "signature"), kDocument.toUtf8());
        EXPECT_TRUE(check.ok);
        EXPECT_EQ(check.signerThumbprint, c.signer) << c.chosen;
        EXPECT_EQ(dialogs->Texts(), QStringList({Question()}));
    }
}

TEST_F(SenderWindowTest, TheHourglassShowsUntilTheRunEnds)
{
    fake.Answer(QStringLiteral("POST"), kCreate, Created(QStringLiteral("doc-1")));
    fake.Answer(QStringLiteral("GET"), kDocInfo, DocInfo(QStringLiteral("CHECKED_OK"), {}));
    {
        HourglassWatch watch;
        ASSERT_FALSE(HourglassShown());
        Markirovka->Sender().Send(kDocument, kType, Markirovka->Thumbprint());
        EXPECT_EQ(watch.hourglassAtQuestion, QList<bool>({true}));
        EXPECT_EQ(watch.Texts().size(), 2);
        EXPECT_FALSE(HourglassShown());

        // A refused certificate ends the run as well.
        QString answer;
        int status = 0;
        Markirovka->Sender().Post(kDocument, kType, QStringLiteral("lp"), QStringLiteral("ABCDEF"), answer, status);
        EXPECT_EQ(answer, kNoSignature);
        EXPECT_FALSE(HourglassShown());
    }
    SetDialogs(dialogs.get());
}
