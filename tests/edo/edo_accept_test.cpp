// Accepting an incoming EDO lite document (the signer dialog, the event made, its XML signed
// and posted) and the code check that moves a document's codes into the main code table.
#include "edo/edo_accept.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "edo/core/acceptance_body.h"
#include "edo/core/edo_calls.h"
#include "edo/sign_form.h"
#include "fake/edo_lite_fake.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "support/program_test.h"
#include "support/test_text.h"
#include "support/typed_keys.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using EdoLiteFake::EventReply;
using EdoLiteFake::EventSignatureReply;
using EdoLiteFake::IncomingDocs;

namespace {

const QString kAcceptedMessage = QStringLiteral("Документ успешно подписан");
const QString kAcceptFailedMessage = QStringLiteral("Не удалось подписать документ");
const QString kAcceptDocId = QStringLiteral("in-7f3a");
const QString kAcceptInn = QStringLiteral("7701234567");

const QString kNoCodesMessage = QStringLiteral("В выбранном документе отсутствуют коды маркировки");

// A line of the document's code list as the viewer writes it.
QString AcceptCodeLine(const QString &line, const QString &code, const QString &name, const QString &price)
{
    return line + QStringLiteral(";\"") + code + QStringLiteral("\";;\"") + name + QStringLiteral("\";\"") + price
           + QStringLiteral("\";") + line;
}

// A unit code of 31 characters: "01", GTIN, "21", a serial of 13.
QString AcceptKiz(int n)
{
    return QStringLiteral("0104600000000017215") + QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0'));
}

} // namespace

class EdoCodeCheckTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        TableMode = QStringLiteral("CZ");
    }

    // The table as the user left it before the check: two codes of a file.
    void FillUserTable()
    {
        m->sgKod->SetColCount(3);
        m->sgKod->SetRowCount(2);
        m->sgKod->SetRows(0, {QStringLiteral("1"), AcceptKiz(901), QString()});
        m->sgKod->SetRows(1, {QStringLiteral("2"), AcceptKiz(902), QString()});
        TableMode = QStringLiteral("Agregat");
        m->EnableButton();
    }
    QStringList TableRow(int row) const
    {
        QStringList cells;
        for (int c = 0; c < m->sgKod->ColCount(); ++c)
            cells << m->sgKod->Cells(c, row);
        return cells;
    }

    TMarkirovka *m = nullptr;
};

// Every code of the document in the table: numbered from 1, entities decoded, long codes cut
// with their tails (GS only around a key of a tail longer than 20), name, price, line.
TEST_F(EdoCodeCheckTest, DocumentCodesFillTheCodeTable)
{
    FillUserTable();
    const QString ai92 = QStringLiteral("92") + QString(44, QLatin1Char('A'));
    const QString long83 = AcceptKiz(2) + QStringLiteral("91EE10") + ai92;
    ASSERT_EQ(long83.size(), 83);
    const QString tail6 = QStringLiteral("93ab12");
    const QString short21 = AcceptKiz(4) + QString(21, QLatin1Char('x'));
    QStringList codes = {
        AcceptCodeLine(QStringLiteral("1"), AcceptKiz(1), QStringLiteral("Платье &quot;Ёлка&quot;"),
                       QStringLiteral("100,00")),
        AcceptCodeLine(QStringLiteral("1"), long83, QStringLiteral("Платье &amp; бант"), QStringLiteral("100,00")),
        AcceptCodeLine(QStringLiteral("2"), AcceptKiz(3) + tail6, QStringLiteral("Брюки;синие"),
                       QStringLiteral("250,50")),
        AcceptCodeLine(QStringLiteral("10"), short21, QStringLiteral("Шарф"), QStringLiteral("1,00")),
        AcceptCodeLine(QStringLiteral("11"), AcceptKiz(5) + QString(20, QLatin1Char('y')), QStringLiteral("Шапка"),
                       QStringLiteral("2,00")),
    };
    const QStringList before = codes;

    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes));

    EXPECT_EQ(codes, before);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    ASSERT_EQ(m->sgKod->RowCount(), 5);
    ASSERT_EQ(m->sgKod->ColCount(), 6);
    EXPECT_EQ(TableRow(0), (QStringList{"1", AcceptKiz(1), "", U("Платье \"Ёлка\""), "100,00", "1"}));
    EXPECT_EQ(TableRow(1), (QStringList{"2", AcceptKiz(2), kGs + QStringLiteral("91EE10") + kGs + ai92,
                                        U("Платье & бант"), "100,00", "1"}));
    EXPECT_EQ(TableRow(2), (QStringList{"3", AcceptKiz(3), tail6, U("Брюки;синие"), "250,50", "2"}));
    EXPECT_EQ(TableRow(3), (QStringList{"4", AcceptKiz(4), kGs + QStringLiteral("xxxxxx") + kGs + QString(15, u'x'),
                                        U("Шарф"), "1,00", "10"}));
    EXPECT_EQ(TableRow(4), (QStringList{"5", AcceptKiz(5), QString(20, u'y'), U("Шапка"), "2,00", "11"}));

    ASSERT_EQ(m->sgKodZ->ColCount(), 6);
    EXPECT_EQ(m->sgKodZ->Cells(3, 0), U("Наименование товаров"));
    EXPECT_EQ(m->sgKodZ->Cells(4, 0), U("Цена"));
    EXPECT_EQ(m->sgKodZ->Cells(5, 0), U("№ стр"));
    EXPECT_EQ(m->sgKodZ->Cells(1, 0), U("КИ (код идентификации)"));
    EXPECT_GE(m->sgKod->ColWidths(5), 70);
    EXPECT_EQ(m->sgKodZ->ColWidths(5), m->sgKod->ColWidths(5));
    EXPECT_GT(m->sgKod->ColWidths(2), 0);
    // The main window's controls follow the new table.
    EXPECT_EQ(m->lbItog->text(), QStringLiteral("5"));
}

// Codes without tails leave the tail column hidden.
TEST_F(EdoCodeCheckTest, ShortCodesHideTheTailColumn)
{
    QStringList codes = {AcceptCodeLine("1", AcceptKiz(1), U("Платье"), "1,00"),
                         AcceptCodeLine("1", AcceptKiz(2), U("Платье"), "1,00")};
    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes));
    EXPECT_EQ(m->sgKod->Cols(2), (QStringList{"", ""}));
    EXPECT_LT(m->sgKod->ColWidths(2), 20);
    EXPECT_EQ(m->lbItog->text(), QStringLiteral("2"));
}

// "Позиция" takes the codes of the current goods line only, exactly that number, and the
// document's list keeps only them.
TEST_F(EdoCodeCheckTest, OneGoodsLineTakesOnlyItsOwnCodes)
{
    const QStringList all = {
        AcceptCodeLine("10", AcceptKiz(10), U("Шарф"), "1,00"),  AcceptCodeLine("1", AcceptKiz(1), U("Платье"), "1,00"),
        AcceptCodeLine("11", AcceptKiz(11), U("Шапка"), "1,00"), AcceptCodeLine("2", AcceptKiz(2), U("Брюки"), "1,00"),
        AcceptCodeLine("1", AcceptKiz(3), U("Платье"), "1,00"),
    };
    QStringList codes = all;
    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes, QStringLiteral("1")));
    EXPECT_EQ(codes, (QStringList{all[1], all[4]}));
    ASSERT_EQ(m->sgKod->RowCount(), 2);
    EXPECT_EQ(m->sgKod->Cols(0), (QStringList{"1", "2"}));
    EXPECT_EQ(m->sgKod->Cols(1), (QStringList{AcceptKiz(1), AcceptKiz(3)}));
    EXPECT_EQ(m->sgKod->Cols(5), (QStringList{"1", "1"}));

    codes = all;
    ASSERT_TRUE(EdoCodesToCodeTable(*m, codes, QStringLiteral("10")));
    EXPECT_EQ(codes, QStringList{all[0]});
    EXPECT_EQ(m->sgKod->Cols(1), QStringList{AcceptKiz(10)});
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// No codes to take: the message, and the table, its mode and the controls as they were.
TEST_F(EdoCodeCheckTest, NoCodesLeaveTheTableAsItWas)
{
    const struct {
        const char *name;
        QStringList codes;
        const char *line;
        QStringList left;
    } cases[] = {
        {"empty document", {}, "", {}},
        {"empty document, one line", {}, "1", {}},
        {"a line without codes", {AcceptCodeLine("2", AcceptKiz(2), U("Брюки"), "1,00")}, "1", {}},
        {"a line only of a longer number", {AcceptCodeLine("10", AcceptKiz(10), U("Шарф"), "1,00")}, "1", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FillUserTable();
        dialogs->Clear();
        QStringList codes = c.codes;
        EXPECT_FALSE(EdoCodesToCodeTable(*m, codes, QString::fromUtf8(c.line)));
        EXPECT_EQ(dialogs->Texts(), QStringList{kNoCodesMessage});
        EXPECT_EQ(codes, c.left);
        ASSERT_EQ(m->sgKod->RowCount(), 2);
        EXPECT_EQ(m->sgKod->Cols(1), (QStringList{AcceptKiz(901), AcceptKiz(902)}));
        EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
        EXPECT_EQ(m->lbItog->text(), QStringLiteral("2"));
    }
}

// The acceptance as the viewer's "Подписать" starts it, against EDO lite's fake: the signer
// dialog answered as the user answers it, the event made, its XML fetched and signed.
class EdoAcceptTest : public ProgramTest
{
protected:
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;
    std::unique_ptr<IncomingDocs> docs;
    QString thumbprint;
    int signerShown = 0;

    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
        // Made after the start: the national-system window lists none, the settings choose.
        thumbprint = store.Add(QStringLiteral("buyer"), {{"CN", "ООО Ромашка"}});
        WriteAcceptSettings();
        ASSERT_NE(Markirovka, nullptr);
        ASSERT_NE(SignForm, nullptr);
        Markirovka->INN_CZ->setText(kAcceptInn);
        Markirovka->edPolz->setText(U("ООО \"Ромашка\""));
        CurrentToken = QStringLiteral("tok-accept");
        docs = std::make_unique<IncomingDocs>(fake);
        docs->AddDocument(kAcceptDocId, ToCp1251(U("<?xml version=\"1.0\" encoding=\"windows-1251\"?><Файл/>")));
    }
    void TearDown() override
    {
        CurrentToken.clear();
        SignData.clear();
        ProgramTest::TearDown();
    }

    // EDO lite on the fake, the test CA trusted, the certificate of the settings.
    void WriteAcceptSettings(const QString &chosen = QString())
    {
        QString hosts = TrueApiDocsFake::HostSettings(fake, store.Path());
        hosts.replace(QStringLiteral("[Hosts]\n"), QStringLiteral("[Hosts]\nEdoLite=") + fake.Host() + u'\n');
        WriteSettings(hosts + QStringLiteral("[CRPT]\nThumbPrint=") + (chosen.isNull() ? thumbprint : chosen) + u'\n');
    }
    // A GOST R 34.10-2012 certificate of the store, chosen from now on.
    void ChooseGostBuyer()
    {
        CertificateRequest request;
        request.subject = {{"CN", "ООО Ромашка ГОСТ"}};
        const TestCertificate gost = TestCa::Instance().IssueGost(request);
        QFile file(store.Path() + QStringLiteral("/gost.pem"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gost.CertPem() + gost.KeyPem());
        file.close();
        thumbprint = TrueApiDocsFake::Thumbprint(gost);
        WriteAcceptSettings();
    }

    static void TypeBuyerSigner(TSignForm *d)
    {
        TypeKeys(d->edFam, U("Сидоров"));
        TypeKeys(d->edName, U("Семён"));
        TypeKeys(d->edOtch, U("Ильич"));
        TypeKeys(d->edPost, U("Кладовщик"));
    }
    static QPushButton *SignAndSend(TSignForm *d) { return d->bbSign; }
    static QPushButton *SaveDraft(TSignForm *d) { return d->bbSave; }
    static QPushButton *CancelSigner(TSignForm *d) { return d->BitBtn3; }

    // Starts the acceptance; when the signer dialog comes the signer is typed and `button`
    // pressed (none: the window is closed).
    void Accept(const QString &typeCode, QPushButton *(*button)(TSignForm *) = SignAndSend,
                const QString &id = kAcceptDocId)
    {
        QObject guard;
        std::function<void()> whenShown = [&] {
            auto *d = qobject_cast<TSignForm *>(QApplication::activeModalWidget());
            if (!d) {
                QTimer::singleShot(0, &guard, whenShown);
                return;
            }
            ++signerShown;
            TypeBuyerSigner(d);
            if (button)
                QTest::mouseClick(button(d), Qt::LeftButton);
            else
                d->reject();
            if (d->isVisible())
                d->reject();
        };
        QTimer::singleShot(0, &guard, whenShown);
        AcceptIncomingDocument(*Markirovka, id, typeCode);
    }

    QStringList AcceptCalls() const
    {
        QStringList calls;
        for (const FakeService::Request &r : docs->Received())
            calls << r.method + QLatin1Char(' ') + r.path;
        return calls;
    }
    QStringList FullAcceptCalls(const QString &ev) const
    {
        return {QStringLiteral("POST ") + EdoLiteFake::EventsPath(kAcceptDocId),
                QStringLiteral("GET ") + EdoLiteFake::EventContentPath(kAcceptDocId, ev),
                QStringLiteral("POST ") + EdoLiteFake::EventSignaturePath(kAcceptDocId, ev)};
    }
    static QByteArray PinnedUnix() { return QByteArray::number(DateTimeToUnix(PinnedNow())); }
};

// Signed by the chosen certificate (RSA or GOST) over exactly the event XML served: the dated
// body for "524", the body with author for "502" and the empty type code.
TEST_F(EdoAcceptTest, AcceptanceSignsTheEventXml)
{
    const QByteArray dated =
        "{\"status\":4,\"content\":{\"acceptance\":{\"content_code\":{\"code\":\"1\"},\"date\":" + PinnedUnix()
        + "},\"signer\":{\"name\":\"Семён\",\"surname\":\"Сидоров\",\"patronymic\":\"Ильич\",\"position\":"
          "\"Кладовщик\",\"way_confirm\":\"1\"}}}\r\n";
    const QByteArray withAuthor =
        "{\"status\":4,\"content\":{\"acceptance\":{\"content_code\":{\"code\":1}},\"author\":{\"name\":\"ООО "
        "&quot;Ромашка&quot;, ИНН 7701234567\"},\"signer\":{\"name\":\"Семён\",\"surname\":\"Сидоров\","
        "\"patronymic\":\"Ильич\",\"inn\":\"7701234567\",\"details\":\"\",\"authority\":2,\"status\":4,"
        "\"grounds\":\"Должностные обязанности\"}}}\r\n";
    // An event XML in UTF-8 with CR LF and a blank at its end: signed as it came.
    const QByteArray utf8Xml = U("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Файл Ид=\"ё\">\r\n</Файл> ").toUtf8();
    const struct {
        const char *name;
        const char *type;
        bool gost;
        QByteArray xml; // null: the service's buyer title (windows-1251)
        QByteArray body;
    } cases[] = {
        {"524, RSA", "524", false, QByteArray(), dated},
        {"502, RSA, UTF-8 XML", "502", false, utf8Xml, withAuthor},
        {"empty type, GOST", "", true, QByteArray(), withAuthor},
        {"824, GOST, UTF-8 XML", "824", true, utf8Xml, dated},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gost && !QFile::exists(store.Path() + QStringLiteral("/gost.pem"))) {
            ASSERT_NO_FATAL_FAILURE(ChooseGostBuyer());
        }
        fake.Clear();
        docs = std::make_unique<IncomingDocs>(fake);
        docs->AddDocument(kAcceptDocId, QByteArray("<x/>"));
        docs->SetEventXml(c.xml);
        dialogs->Clear();
        signerShown = 0;
        SignData = QStringLiteral("left from before");

        Accept(QString::fromUtf8(c.type));

        EXPECT_EQ(signerShown, 1);
        EXPECT_EQ(dialogs->Texts(), QStringList{kAcceptedMessage});
        EXPECT_EQ(AcceptCalls(), FullAcceptCalls(QStringLiteral("ev-1")));
        const QList<FakeService::Request> created = docs->EventCreations();
        ASSERT_EQ(created.size(), 1);
        EXPECT_EQ(created[0].body, c.body);
        EXPECT_TRUE(created[0].headers.value(QStringLiteral("content-type")).startsWith(u"application/json"));
        const QByteArray served = docs->EventXmlServed(QStringLiteral("ev-1"));
        EXPECT_EQ(served, c.xml.isNull() ? EdoLiteFake::BuyerTitle() : c.xml);
        EXPECT_EQ(SignData, edo::EventXmlText(served));
        const TrueApiDocsFake::CmsCheck check = docs->VerifyEventSignature(QStringLiteral("ev-1"));
        EXPECT_TRUE(check.ok);
        EXPECT_TRUE(check.detached);
        EXPECT_EQ(check.signerThumbprint.toUpper(), thumbprint.toUpper());
        QString report;
        EXPECT_TRUE(docs->OpensslVerifiesEvent(QStringLiteral("ev-1"), c.gost, &report)) << report.toStdString();
    }
}

// The signature's answer decides: 201 and 200 are success, anything else a failure.
TEST_F(EdoAcceptTest, SignatureAnswerDecidesTheMessage)
{
    const struct {
        const char *name;
        EventSignatureReply reply;
        QString message;
    } cases[] = {
        {"201", EventSignatureReply::Created, kAcceptedMessage},
        {"200", EventSignatureReply::Ok, kAcceptedMessage},
        {"400", EventSignatureReply::Refused, kAcceptFailedMessage},
        {"no reply", EventSignatureReply::NoReply, kAcceptFailedMessage},
    };
    int done = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        docs->ScriptEventSignature(c.reply);
        dialogs->Clear();
        Accept(QStringLiteral("524"));
        EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
        EXPECT_EQ(docs->EventSignatures().size(), ++done);
    }
}

// A refused event creation shows the service's text first, then the failure; nothing is
// fetched or signed.
TEST_F(EdoAcceptTest, RefusedEventShowsTheServiceTextThenTheFailure)
{
    const QByteArray refusal = U("{\"error_message\":\"Документ уже подписан\"}").toUtf8();
    const struct {
        const char *name;
        int status; // 0: no reply
        QByteArray body;
        QStringList texts;
    } cases[] = {
        {"405",
         405,
         refusal,
         {QStringLiteral("Документ уже подписан (") + QString::fromUtf8(refusal) + u')', kAcceptFailedMessage}},
        {"400", 400, QByteArray("{\"error\":\"bad\"}"), {QStringLiteral("{\"error\":\"bad\"}"), kAcceptFailedMessage}},
        {"201 without an id", 201, QByteArray("{}"), {kAcceptFailedMessage}},
        {"201 with an id not of the service's form", 201, QByteArray("{\"id\":\"../x\"}"), {kAcceptFailedMessage}},
        {"no reply", 0, QByteArray(), {kAcceptFailedMessage}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fake.Clear();
        docs = std::make_unique<IncomingDocs>(fake);
        docs->AddDocument(kAcceptDocId, QByteArray("<x/>"));
        if (c.status == 405)
            docs->ScriptEvent(EventReply::AlreadySigned, c.body);
        else if (c.status == 0)
            docs->ScriptEvent(EventReply::NoReply);
        else
            docs->ScriptEventRaw(c.status, c.body);
        dialogs->Clear();
        Accept(QStringLiteral("502"));
        EXPECT_EQ(dialogs->Texts(), c.texts);
        EXPECT_EQ(AcceptCalls(), QStringList{QStringLiteral("POST ") + EdoLiteFake::EventsPath(kAcceptDocId)});
    }
}

// An event whose XML comes empty is not signed.
TEST_F(EdoAcceptTest, EmptyEventXmlIsNotSigned)
{
    docs->SetEventXml(QByteArray(""));
    Accept(QStringLiteral("524"));
    EXPECT_EQ(dialogs->Texts(), QStringList{kAcceptFailedMessage});
    EXPECT_EQ(AcceptCalls(), FullAcceptCalls(QStringLiteral("ev-1")).mid(0, 2));
    EXPECT_TRUE(SignData.isEmpty());
}

// Without the certificate of the settings the signer says so, then the acceptance fails;
// no signature goes.
TEST_F(EdoAcceptTest, MissingCertificateSendsNoSignature)
{
    WriteAcceptSettings(QString(40, u'0'));
    Accept(QStringLiteral("524"));
    const QStringList texts = dialogs->Texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_FALSE(texts.first().isEmpty());
    EXPECT_NE(texts.first(), kAcceptFailedMessage);
    EXPECT_EQ(texts.last(), kAcceptFailedMessage);
    EXPECT_TRUE(docs->EventSignatures().isEmpty());
}

// "Сохранить черновик", "Отмена" and closing the dialog send nothing and show nothing.
TEST_F(EdoAcceptTest, DraftOrCancelSendsNothing)
{
    const struct {
        const char *name;
        QPushButton *(*button)(TSignForm *);
    } cases[] = {{"draft", SaveDraft}, {"cancel", CancelSigner}, {"closed", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SignData = QStringLiteral("left from before");
        signerShown = 0;
        Accept(QStringLiteral("524"), c.button);
        EXPECT_EQ(signerShown, 1);
        EXPECT_TRUE(dialogs->Texts().isEmpty());
        EXPECT_TRUE(docs->Received().isEmpty());
        EXPECT_TRUE(SignData.isEmpty());
    }
}

// The event alone (after a PDF view): its id, and with messages off a refusal shows nothing.
TEST_F(EdoAcceptTest, EventAloneShowsNothingWithMessagesOff)
{
    SignForm->edFam->setText(U("Сидоров"));
    SignForm->edName->setText(U("Семён"));
    SignForm->edOtch->clear();
    SignForm->edPost->setText(U("Кладовщик"));
    EXPECT_EQ(GetEventID_EDO(kAcceptDocId, QStringLiteral("524"), false), QStringLiteral("ev-1"));
    const QList<FakeService::Request> created = docs->EventCreations();
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].body,
              "{\"status\":4,\"content\":{\"acceptance\":{\"content_code\":{\"code\":\"1\"},\"date\":" + PinnedUnix()
                  + "},\"signer\":{\"name\":\"Семён\",\"surname\":\"Сидоров\",\"patronymic\":\"\",\"position\":"
                    "\"Кладовщик\",\"way_confirm\":\"1\"}}}\r\n");

    docs->ScriptEvent(EventReply::AlreadySigned);
    EXPECT_TRUE(GetEventID_EDO(kAcceptDocId, QStringLiteral("524"), false).isEmpty());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_TRUE(GetEventID_EDO(kAcceptDocId, QStringLiteral("524"), true).isEmpty());
    EXPECT_EQ(dialogs->Texts(),
              QStringList{U("Документ уже подписан ({\"error_message\":\"Документ уже подписан\"})")});
    // Only the events were asked for: nothing fetched, nothing signed.
    EXPECT_EQ(AcceptCalls().size(), 3);
    EXPECT_TRUE(docs->EventSignatures().isEmpty());
}
