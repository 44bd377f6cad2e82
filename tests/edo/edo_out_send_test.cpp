// "Подписать УПД" of the outgoing-УПД window, driven as a user drives it: a new document
// opened as the shipment page opens it, the signer typed into the signer dialog, EDO lite
// a fake that keeps what it is sent. The document goes up, comes back and is signed, or
// stays a draft that the next press signs; "Просмотр pdf" shows its printed form.
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/gtin_list.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_window.h"
#include "edo/sign_form.h"
#include "edo/upd_fixtures.h"
#include "edo/upd_schema.h"
#include "edo/upd_window_fixtures.h"
#include "fake/edo_lite_fake.h"
#include "fake/edo_party_fake.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/settings_value.h"
#include "widgets/required_field.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using EdoLiteFake::OutgoingDocs;
using EdoLiteFake::SignatureReply;
using EdoLiteFake::UploadReply;

namespace {

using upd_window::kGoldenGtin;
using upd_window::kGoldenGuid;

const QString kSentMessage = QStringLiteral("Документ отгрузки успешно подписан и отправлен по ЭДО");
const QString kDraftMessage = QStringLiteral("Черновик УПД успешно сохранен в ЭДО лайт");
// The 5.03 golden document's file name.
const QString kSendFileName = QStringLiteral("ON_NSCHFDOPPR_2LT-7709876543_2LT-7701234567_20260115_") + kGoldenGuid
                              + QStringLiteral("_0_1_0_0_0_00.xml");

// The calls that reached EDO lite, as "METHOD path".
QStringList SendCalls(const OutgoingDocs &docs)
{
    QStringList calls;
    for (const FakeService::Request &r : docs.Received())
        calls << r.method + QLatin1Char(' ') + r.path;
    return calls;
}

} // namespace

// The files the program asks the desktop to open.
class SendUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class EdoOutSendTest : public EdoOutWindowTest
{
protected:
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;
    std::unique_ptr<OutgoingDocs> docs;
    SendUrlRecorder opened;
    QString thumbprint;
    // How often the signer dialog came, and its caption and post label the last time.
    int signerShown = 0;
    QString signerCaption;
    QString signerPostLabel;
    bool signerPostShown = false;

    void SetUp() override
    {
        EdoOutWindowTest::SetUp();
        PinClock(QDateTime(QDate(2026, 1, 16), QTime(9, 5, 7)));
        upd::PinUpdGuid(kGoldenGuid);
        CurrentToken = QStringLiteral("token-1");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Вега"}});
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        form->hide();
        CurrentToken.clear();
        upd::UnpinUpdGuid();
        UnpinClock();
        EdoOutWindowTest::TearDown();
    }

    // A GOST R 34.10-2012 signer in the store, chosen for the next documents.
    void ChooseGostSigner()
    {
        CertificateRequest request;
        request.subject = {{"CN", "ООО Вега ГОСТ"}};
        const TestCertificate gost = TestCa::Instance().IssueGost(request);
        QFile file(store.Path() + QStringLiteral("/gost.pem"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gost.CertPem() + gost.KeyPem());
        thumbprint = TrueApiDocsFake::Thumbprint(gost);
    }

    // The new document of the golden files, opened as the shipment page opens it: invoice
    // "A-17" of 15.01.2026, one goods row of two codes, the basis typed in, format 5.03.
    void OpenNewDocument()
    {
        form->hide();
        QString hosts = TrueApiDocsFake::HostSettings(fake, store.Path());
        hosts.replace(QStringLiteral("[Hosts]\n"), QStringLiteral("[Hosts]\nEdoLite=") + fake.Host() + u'\n');
        WriteSettings(hosts + QStringLiteral("[CRPT]\nThumbPrint=") + thumbprint + u'\n'
                      + QString::fromUtf8(upd_window::kGoldenParties));
        ASSERT_NO_FATAL_FAILURE(upd_window::OpenGoldenDocument(form, grid));
        fake.Clear();
        docs = std::make_unique<OutgoingDocs>(fake);
        dialogs->Clear();
        signerShown = 0;
    }

    // Clicks "Подписать УПД"; `button` is pressed in the signer dialog when it comes, the
    // signer typed in first; `whileShown` acts before that.
    void ClickSign(QPushButton *(*button)(TSignForm *) = SignAndSend, const std::function<void()> &whileShown = {})
    {
        upd_window::ClickWithSigner(form, form->sbSignOUT, [&](TSignForm *d) {
            ++signerShown;
            signerCaption = d->windowTitle();
            signerPostShown = d->pPost->isVisibleTo(d);
            signerPostLabel = d->lbPost_OGRN->text();
            if (whileShown)
                whileShown();
            upd_window::TypeGoldenSigner(d);
            QTest::mouseClick(button(d), Qt::LeftButton);
        });
    }
    static QPushButton *SignAndSend(TSignForm *d) { return d->bbSign; }
    static QPushButton *SaveDraft(TSignForm *d) { return d->bbSave; }
    static QPushButton *CancelSigner(TSignForm *d) { return d->BitBtn3; }

    QString CardValue(const QString &key) const
    {
        return TIniFile(GtinCardIniFile()).ReadString(kGoldenGtin, key, kNoSetting);
    }
};

// The document goes up as the golden file, comes back and is signed by the chosen
// certificate (RSA or GOST); the number moves on and the seller's kinds and the price stay.
TEST_F(EdoOutSendTest, NewDocumentUploadedAndSigned)
{
    const struct {
        const char *name;
        bool gost;
    } cases[] = {{"RSA", false}, {"GOST 2012", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gost)
            ChooseGostSigner();
        OpenNewDocument();
        // A row numbered as a sort by name leaves it goes up numbered in its place.
        grid->SetCells(upd::kNo, 1, QStringLiteral("3"));
        form->EdoSortState = 1;
        ClickSign();

        EXPECT_EQ(signerShown, 1);
        EXPECT_EQ(signerCaption, QStringLiteral("Подписание исходящего документа"));
        EXPECT_TRUE(signerPostShown);
        EXPECT_EQ(signerPostLabel, QStringLiteral("Должность:"));
        EXPECT_EQ(dialogs->Texts(), QStringList{kSentMessage});
        EXPECT_EQ(SendCalls(*docs), (QStringList{QStringLiteral("POST /api/v1/outgoing-documents"),
                                                 QStringLiteral("GET /api/v1/outgoing-documents/doc-1/content"),
                                                 QStringLiteral("POST /api/v1/outgoing-documents/doc-1/signature")}));

        const QList<FakeService::Request> uploads = docs->Uploads();
        ASSERT_EQ(uploads.size(), 1);
        EXPECT_EQ(uploads[0].headers.value(QStringLiteral("content-type")),
                  QStringLiteral("multipart/form-data; boundary=----WebKitFormBoundary7MA4YWxkTrZu0gW"));
        EXPECT_TRUE(uploads[0].body.startsWith("------WebKitFormBoundary7MA4YWxkTrZu0gW\r\n"));
        EXPECT_TRUE(uploads[0].body.endsWith("\r\n------WebKitFormBoundary7MA4YWxkTrZu0gW--\r\n"));
        const EdoLiteFake::UploadPart part = EdoLiteFake::SplitUpload(uploads[0].body);
        EXPECT_TRUE(part.wellFormed);
        EXPECT_EQ(part.fileName, kSendFileName.toUtf8());
        EXPECT_EQ(part.contentType, QByteArray("content-type: application/xml"));
        const QByteArray golden = upd_window::Golden("upd_503_schfdop_withdrawal.xml");
        EXPECT_EQ(FromCp1251(part.document).toStdString(), FromCp1251(golden).toStdString());
        EXPECT_EQ(part.document, golden);
        EXPECT_EQ(ValidateUpdAgainstSchema(part.document), QString());

        // The signature is of the bytes the service keeps, by the chosen certificate.
        const TrueApiDocsFake::CmsCheck check = docs->VerifySignature(QStringLiteral("doc-1"));
        EXPECT_TRUE(check.ok);
        EXPECT_TRUE(check.detached);
        EXPECT_EQ(check.signerThumbprint.toUpper(), thumbprint.toUpper());

        EXPECT_EQ(grid->Cells(upd::kNo, 1), QStringLiteral("1"));
        EXPECT_EQ(form->edEDO_id->text(), QStringLiteral("doc-1"));
        EXPECT_TRUE(form->sbViewPdf->isEnabled());
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), QStringLiteral("A-18"));
        EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("A-18"));
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("SFVid")), QStringLiteral("0"));
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("SFOborot")), QStringLiteral("-1"));
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("Post")), QStringLiteral("Директор"));
        EXPECT_EQ(CardValue(QStringLiteral("price")), QStringLiteral("100,00"));
        EXPECT_EQ(CardValue(QStringLiteral("sno")), QStringLiteral("20%"));
        // Not an OZON buyer.
        EXPECT_EQ(CardValue(QStringLiteral("OzonId")), kNoSetting);
        QFile::remove(GtinCardIniFile());
    }
}

// Once signed and sent, the window shows the document as sent and locked, and "Подписать УПД"
// signs and sends nothing again, whether the document went up at once or as a draft first.
TEST_F(EdoOutSendTest, ASentDocumentStaysSent)
{
    const struct {
        const char *name;
        bool draftFirst;
    } cases[] = {{"signed at once", false}, {"a draft, then signed", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OpenNewDocument();
        if (c.draftFirst) {
            ClickSign(SaveDraft);
            // A draft is not sent yet: the next press still signs it.
            EXPECT_EQ(form->edEdoStatus->text(), QStringLiteral("Черновик"));
            EXPECT_TRUE(form->sbSignOUT->isEnabled());
        }
        ClickSign();
        const QStringList calls = SendCalls(*docs);
        EXPECT_EQ(calls.count(QStringLiteral("POST /api/v1/outgoing-documents/doc-1/signature")), 1);
        EXPECT_EQ(form->edEdoStatus->text(), QStringLiteral("Отправлен"));
        EXPECT_FALSE(form->sbSignOUT->isEnabled());
        EXPECT_FALSE(form->edNamberSF->isEnabled());
        EXPECT_FALSE(form->edClientINN->isEnabled());
        EXPECT_FALSE(form->sgEDO->Editable());
        EXPECT_TRUE(form->sbSaveDoc->isEnabled());

        // A second press, and the handler run all the same: nothing goes out, nothing is said.
        dialogs->Clear();
        const int shownBefore = signerShown;
        ClickSign();
        form->sbSignOUTClick();
        EXPECT_EQ(SendCalls(*docs), calls);
        EXPECT_EQ(signerShown, shownBefore);
        EXPECT_EQ(dialogs->Texts(), QStringList{});
        // Sent is kept: the window closes without a question.
        QTest::keyClick(form, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(dialogs->Texts(), QStringList{});
    }
}

// "Сохранить черновик": one upload, the draft message, the window bound to the new id. The
// next press signs that draft: no checks, no signer, no build, no number taken.
TEST_F(EdoOutSendTest, DraftKeptThenSignedByTheNextPress)
{
    OpenNewDocument();
    ClickSign(SaveDraft);
    EXPECT_EQ(signerShown, 1);
    EXPECT_EQ(dialogs->Texts(), QStringList{kDraftMessage});
    EXPECT_EQ(SendCalls(*docs), QStringList{QStringLiteral("POST /api/v1/outgoing-documents")});
    EXPECT_EQ(form->edEDO_id->text(), QStringLiteral("doc-1"));
    EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), QStringLiteral("A-18"));
    EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("SFVid")), QStringLiteral("0"));
    // A draft teaches the card nothing.
    EXPECT_EQ(CardValue(QStringLiteral("price")), kNoSetting);

    // What the checks would refuse does not matter any more: the draft is as it went up.
    TypeKeys(form->edNamberSF, QString());
    dialogs->Clear();
    ClickSign();
    EXPECT_EQ(signerShown, 1);
    EXPECT_EQ(dialogs->Texts(), QStringList{kSentMessage});
    EXPECT_EQ(SendCalls(*docs), (QStringList{QStringLiteral("POST /api/v1/outgoing-documents"),
                                             QStringLiteral("GET /api/v1/outgoing-documents/doc-1/content"),
                                             QStringLiteral("POST /api/v1/outgoing-documents/doc-1/signature")}));
    EXPECT_TRUE(docs->VerifySignature(QStringLiteral("doc-1")).ok);
    EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), QStringLiteral("A-18"));
    EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("A-18"));
    EXPECT_EQ(CardValue(QStringLiteral("price")), QStringLiteral("100,00"));
}

// Each refusal of EDO lite with the message the user reads. A failed upload takes no number
// and leaves the window unbound; a failure after it leaves the draft bound, the number taken.
TEST_F(EdoOutSendTest, RefusalsTellWhyAndTakeNoNumberBeforeTheUpload)
{
    const QString rejected = QStringLiteral("Документ отклонен по причине: ");
    const struct {
        const char *name;
        std::function<void(OutgoingDocs &)> script;
        QString message;
        QStringList calls; // after the upload
        bool uploaded;
    } cases[] = {
        {"upload 400, errors object",
         [](OutgoingDocs &d) { d.ScriptUpload(UploadReply::ErrorsObject); },
         QStringLiteral("Ошибка (400)! Файл не соответствует схеме\r\n"),
         {},
         false},
        {"upload 400, two errors",
         [](OutgoingDocs &d) {
             d.ScriptUpload(UploadReply::ErrorsObject, {QStringLiteral("Нет ИНН"), QStringLiteral("Нет КПП")});
         },
         QStringLiteral("Ошибка (400)! Нет ИНН\r\nНет КПП\r\n"),
         {},
         false},
        {"upload 400, array form",
         [](OutgoingDocs &d) { d.ScriptUpload(UploadReply::ErrorsArray); },
         QStringLiteral("Ошибка (400)!  Документ уже загружен\r\n"),
         {},
         false},
        {"upload 401",
         [](OutgoingDocs &d) { d.ScriptUpload(UploadReply::Unauthorized); },
         QStringLiteral(
             "Ошибка (401)!  Не удалось расшифровать содержание ошибки\r\n{\"error_message\":\"Unauthorized\"}"),
         {},
         false},
        {"upload unanswered",
         [](OutgoingDocs &d) { d.ScriptUpload(UploadReply::NoReply); },
         QStringLiteral("Ошибка (0)!  Нет ответа от сервера ЭДО лайт. Проверьте доступность интернета"),
         {},
         false},
        {"upload 201 without id",
         [](OutgoingDocs &d) { d.ScriptUpload(UploadReply::WithoutId); },
         QStringLiteral("Ошибка (201)! Сервер ЭДО лайт не вернул идентификатор документа"),
         {},
         false},
        {"upload 201 with an id that leads elsewhere",
         [](OutgoingDocs &d) { d.ScriptUploadRaw(201, QByteArrayLiteral("{\"id\":\"../x\"}")); },
         QStringLiteral("Ошибка (201)! Сервер ЭДО лайт вернул недопустимый идентификатор документа"),
         {},
         false},
        {"content empty",
         [](OutgoingDocs &d) {
             d.NextIds({QStringLiteral("doc-7")});
             d.SetContent(QStringLiteral("doc-7"), QByteArray(""));
         },
         QStringLiteral("Не удалось получить документ для подписания"),
         {QStringLiteral("GET /api/v1/outgoing-documents/doc-7/content")},
         true},
        {"signature 400",
         [](OutgoingDocs &d) { d.ScriptSignature(SignatureReply::ErrorsObject); },
         rejected + QStringLiteral("\r\nПодпись не прошла проверку\r\n"),
         {QStringLiteral("GET /api/v1/outgoing-documents/doc-1/content"),
          QStringLiteral("POST /api/v1/outgoing-documents/doc-1/signature")},
         true},
        {"signature 200",
         [](OutgoingDocs &d) { d.ScriptSignature(SignatureReply::Ok); },
         rejected + QStringLiteral("{}"),
         {QStringLiteral("GET /api/v1/outgoing-documents/doc-1/content"),
          QStringLiteral("POST /api/v1/outgoing-documents/doc-1/signature")},
         true},
        {"signature unanswered",
         [](OutgoingDocs &d) { d.ScriptSignature(SignatureReply::NoReply); },
         QStringLiteral("Не удалось подписать документ. Сервер ЭДО не доступен"),
         {QStringLiteral("GET /api/v1/outgoing-documents/doc-1/content"),
          QStringLiteral("POST /api/v1/outgoing-documents/doc-1/signature")},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TIniFile(SettingsFileName()).DeleteKey(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF"));
        OpenNewDocument();
        c.script(*docs);
        ClickSign();

        EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
        const QStringList calls = SendCalls(*docs);
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls.mid(1), c.calls);
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")),
                  c.uploaded ? QStringLiteral("A-18") : kNoSetting);
        EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(),
                  c.uploaded ? QStringLiteral("A-18") : QStringLiteral("A-17"));
        EXPECT_EQ(form->edEDO_id->text().isEmpty(), !c.uploaded);
        EXPECT_EQ(CardValue(QStringLiteral("price")), kNoSetting);
    }
}

// Nothing goes up when the user stops before the upload, or in a window of a re-rated file.
TEST_F(EdoOutSendTest, NothingSentWhenStoppedBeforeTheUpload)
{
    const struct {
        const char *name;
        std::function<void()> change;
        QPushButton *(*button)(TSignForm *);
        int signerShown;
        QStringList texts;
    } cases[] = {
        {"signer dialog cancelled", {}, CancelSigner, 1, {}},
        {"check refused",
         [this] { TypeKeys(form->edNamberSF, QString()); },
         SignAndSend,
         0,
         {QStringLiteral("Не указан номер документа")}},
        {"re-rated file", [this] { form->edEDO_id->setText(QStringLiteral("xmlDM")); }, SignAndSend, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OpenNewDocument();
        if (c.change)
            c.change();
        ClickSign(c.button);
        EXPECT_EQ(signerShown, c.signerShown);
        const QStringList texts = dialogs->Texts();
        EXPECT_EQ(texts.size(), c.texts.size()) << texts.join(u'|').toStdString();
        for (int i = 0; i < texts.size() && i < c.texts.size(); ++i)
            EXPECT_TRUE(texts[i].startsWith(c.texts[i])) << texts[i].toStdString();
        EXPECT_EQ(SendCalls(*docs), QStringList());
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), kNoSetting);
    }
}

// A seller EDO id of another operator is replaced by EDO lite's only when the user agrees.
TEST_F(EdoOutSendTest, SellerOfAnotherOperatorReplacedOnlyWhenAgreed)
{
    const QString question =
        QStringLiteral("Прямая отгрузка возможна только по ЭДО лайт а Вы указали идентификатор другого ЭДО\r\n"
                       "Заполнить идентификатор продавца данными из ЭДО лайт?");
    const QString notFound =
        QStringLiteral("Не удалось получить идентификатор ЭДО лайт\r\nЗаполните его самостоятельно");
    const struct {
        const char *name;
        int answer;
        FakeService::Reply lookUp;
        QString edo;
        bool sent;
        QStringList messages;
    } cases[] = {
        {"agreed, EDO lite knows the seller",
         mrOk,
         EdoPartyFake::EdoId(QStringLiteral("2LT-7701234567")),
         QStringLiteral("2LT-7701234567"),
         true,
         {kSentMessage}},
        {"agreed, EDO lite does not",
         mrOk,
         EdoPartyFake::EdoIdRefused(404, QStringLiteral("не найден")),
         QString(),
         false,
         {QStringLiteral("Не удалось получить идентификатор ЭДО для ИНН 7701234567\r\n"), notFound}},
        {"refused",
         mrCancel,
         EdoPartyFake::EdoId(QStringLiteral("2LT-7701234567")),
         QStringLiteral("2BM-7701234567"),
         false,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OpenNewDocument();
        TypeKeys(form->edEdo, QStringLiteral("2BM-7701234567"));
        fake.Answer(QStringLiteral("GET"), EdoPartyFake::EdoIdPath(upd_window::kGoldenSellerInn), c.lookUp);
        dialogs->QueueAnswer(c.answer);
        ClickSign();

        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{question});
        // Each message as it begins: the look-up's own names the service's reason after it.
        const QStringList messages = dialogs->Texts(QStringLiteral("message"));
        ASSERT_EQ(messages.size(), c.messages.size()) << messages.join(u'|').toStdString();
        for (int i = 0; i < messages.size(); ++i)
            EXPECT_TRUE(messages[i].startsWith(c.messages[i])) << messages[i].toStdString();
        EXPECT_EQ(form->edEdo->text(), c.edo);
        EXPECT_EQ(docs->Uploads().size(), c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_EQ(PaintedColor(form->edEdo), kRequiredColor);
            EXPECT_EQ(form->focusWidget(), form->edEdo);
        }
    }
}

// A press while the send runs (its dialog shown, its window messages let through) starts no
// second send.
TEST_F(EdoOutSendTest, SecondPressWhileSendingIgnored)
{
    OpenNewDocument();
    ClickSign(SignAndSend, [this] { form->sbSignOUT->click(); });
    EXPECT_EQ(signerShown, 1);
    EXPECT_EQ(docs->Uploads().size(), 1);
    EXPECT_EQ(dialogs->Texts(), QStringList{kSentMessage});
    EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), QStringLiteral("A-18"));
}

// The card learns a price only when there is one, and an OZON buyer's ids for every row.
TEST_F(EdoOutSendTest, CardsTakeRealPricesAndOzonIds)
{
    OpenNewDocument();
    // Signed by the next press, as a draft already uploaded is.
    form->edEDO_id->setText(QStringLiteral("doc-9"));
    docs->SetContent(QStringLiteral("doc-9"), QByteArray("<Файл/>"));
    const QString gtins[] = {QStringLiteral("04600000000011"), QStringLiteral("04600000000035"),
                             QStringLiteral("04600000000042")};
    StringTable goods(upd::kColumnCount, 4);
    goods.SetRows(1, {QStringLiteral("1"), gtins[0], QStringLiteral("Куртка"), QStringLiteral("1"),
                      QStringLiteral("шт"), QStringLiteral("0,00"), QString(), QStringLiteral("20%"), QString(),
                      QString(), QString(), QStringLiteral("111"), QStringLiteral("A-1")});
    goods.SetRows(2, {QStringLiteral("2"), gtins[1], QStringLiteral("Шапка"), QStringLiteral("1"), QStringLiteral("шт"),
                      QString(), QString(), QStringLiteral("10%"), QString(), QString(), QString(),
                      QStringLiteral("222"), QStringLiteral("B-2")});
    goods.SetRows(3, {QStringLiteral("3"), gtins[2], QStringLiteral("Шарф"), QStringLiteral("1"), QStringLiteral("шт"),
                      QStringLiteral("0,5"), QString(), QStringLiteral("Без НДС"), QString(), QString(), QString(),
                      QStringLiteral("333"), QStringLiteral("C-3")});
    grid->SetTable(std::move(goods));
    form->edClientINN->setText(QStringLiteral("7704217370"));
    ClickSign();
    ASSERT_EQ(dialogs->Texts(), QStringList{kSentMessage});

    TIniFile cards(GtinCardIniFile());
    const struct {
        QString price, sno, ozonId, ozonArt;
    } expected[] = {
        {kNoSetting, kNoSetting, QStringLiteral("111"), QStringLiteral("A-1")},
        {kNoSetting, kNoSetting, QStringLiteral("222"), QStringLiteral("B-2")},
        {QStringLiteral("0,5"), QStringLiteral("Без НДС"), QStringLiteral("333"), QStringLiteral("C-3")},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(gtins[i].toStdString());
        EXPECT_EQ(cards.ReadString(gtins[i], QStringLiteral("price"), kNoSetting), expected[i].price);
        EXPECT_EQ(cards.ReadString(gtins[i], QStringLiteral("sno"), kNoSetting), expected[i].sno);
        EXPECT_EQ(cards.ReadString(gtins[i], QStringLiteral("OzonId"), kNoSetting), expected[i].ozonId);
        EXPECT_EQ(cards.ReadString(gtins[i], QStringLiteral("OzonArt"), kNoSetting), expected[i].ozonArt);
    }
}

// "Просмотр pdf": the printed form beside the program under the document's id, then opened;
// an id of another form fetches and writes nothing; a file that cannot be replaced is told.
TEST_F(EdoOutSendTest, PrintedFormWrittenBesideTheProgramAndOpened)
{
    const QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\nbody\n%%EOF\n");
    OpenNewDocument();
    ClickSign(SaveDraft);
    ASSERT_EQ(form->edEDO_id->text(), QStringLiteral("doc-1"));
    docs->SetPdf(pdf);
    const QString path = ProgramFile(QStringLiteral("doc-1.pdf"));

    QTest::mouseClick(form->sbViewPdf, Qt::LeftButton);
    EXPECT_EQ(upd_window::FileBytes(path), pdf);
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_TRUE(QFileInfo(path).absolutePath() == QFileInfo(ProgramDir()).absolutePath());

    // An id that would lead out of the folder is not asked for.
    const qsizetype before = docs->Received().size();
    for (const QString &id : {QStringLiteral("../x"), QStringLiteral("a/b")}) {
        SCOPED_TRACE(id.toStdString());
        form->edEDO_id->setText(id);
        QTest::mouseClick(form->sbViewPdf, Qt::LeftButton);
    }
    EXPECT_EQ(docs->Received().size(), before);
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("../x.pdf"))));
    EXPECT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{kDraftMessage});

    // A name taken by a folder cannot be written: told, and nothing opened.
    docs->SetContent(QStringLiteral("doc-2"), QByteArray("<Файл/>"));
    ASSERT_TRUE(QDir(ProgramDir()).mkpath(QStringLiteral("doc-2.pdf")));
    form->edEDO_id->setText(QStringLiteral("doc-2"));
    dialogs->Clear();
    QTest::mouseClick(form->sbViewPdf, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Не удалось сохранить pdf-документ")});
    EXPECT_TRUE(QFileInfo(ProgramFile(QStringLiteral("doc-2.pdf"))).isDir());
    EXPECT_EQ(opened.urls.size(), 1);
}

#include "edo_out_send_test.moc"
