// Publishing listed cards: "Подписать все карточки" in batches of ten and the pop-up
// "Подписать" against the fake catalogue, each document signed with a certificate of a
// store of the test's own and checked by OpenSSL over the bytes the catalogue sent; and the
// plain rules under them.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/publication_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "services/catalogue_request.h"
#include "services/exchange_log.h"

#include <QProgressBar>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace CatalogueFake;

namespace {

// Stands in two columns of the listed rows; WaitingGtins compares the detailed one with it whole,
// and the filter box must show this same text once a run is over.
const QString kAwaits = QStringLiteral("Ожидает подписания");

// The document the fake serves unscripted for a GTIN, as bytes.
QByteArray PublicationDefaultXml(const QString &gtin)
{
    // Must stay byte for byte what the fake builds for an unscripted GTIN, since signatures are
    // verified over these bytes. The Cyrillic letters and the &amp; entity make a difference in
    // encoding or an unescaped entity show up as a failed check.
    return QStringLiteral("<doc gtin=\"%1\">Товар &amp; цена</doc>").arg(gtin).toUtf8();
}

// Holds the steps the form tests share. StartSigning comes first, then WithForm with SignAll or
// the pop-up inside it, and last the checks over what the fake recorded. A test that runs several
// cases calls ForgetRequests before each, because the fake keeps its requests and the helpers
// below read only those past the remembered marks.
class CardPublication : public CardFeedTest
{
protected:
    // GoogleTest builds a new fixture for each test, so the folder starts without the certificates
    // of other tests. Its path goes into the settings text, so it has to last as long as the
    // program under test may look for a certificate.
    TrueApiDocsFake::CertificateFolder store;

    // The catalogue at the fake, a token held and the chosen certificate in the store; without
    // a certificate the thumbprint names none of the store.
    void StartSigning(bool withCertificate = true)
    {
        // Add both puts the certificate in the folder and gives the thumbprint the settings name
        // it by. The other branch still gives a well-formed thumbprint of 40 hex digits, so the
        // settings look complete and it is the signing that comes back empty.
        const QString thumbprint = withCertificate ? store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}})
                                                   : QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567");
        // The four places are filled in a single arg call, so a percent sign inside a path can't
        // be taken for a later place marker.
        StartWith(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n[Crypto]\nCertStore=%3\n[CRPT]\nThumbPrint=%4\n")
                      .arg(fake.Host(), TestCaPemPath(), store.Path(), thumbprint));
        // Set once StartWith is done, so it replaces whatever token the start left. The header
        // checks expect exactly this value after "Bearer ".
        CurrentToken = QStringLiteral("tok-feed-1");
        // The program's own sign-in at start, with the certificate of the settings, is no
        // concern of these tests.
        dialogs->Clear();
    }

    // The listed cards: `waiting` of them await a signature, a published one after every
    // fourth; GTINs 0460000000NNNN by their place.
    static QList<QStringList> ListedRows(int waiting)
    {
        // Row 0 holds the headings, so the index of a card's row equals its number: rows[2] is
        // card 2, with GTIN 04600000000002.
        QList<QStringList> rows{
            {"№", "GTIN", "Наименование", "Товарный знак", "Статус", "Подробный статус", "ID Товара", "Дата", "Время"}};
        int number = 0;
        for (int i = 0; i < waiting; ++i) {
            // The published row goes in just before the waiting cards with i = 3, 7, 11 and so on.
            // ListedRows(4) therefore gives waiting cards 1, 2 and 3, published card 4 and waiting
            // card 5.
            if (i % 4 == 3)
                rows << Row(++number, QStringLiteral("Опубликована"));
            // Both kinds of row draw on the same number, so the waiting GTINs have gaps. The first
            // ten waiting cards are 1, 2, 3, 5, 6, 7, 8, 10, 11 and 12, and a batch cut by row
            // position instead of by status would not match them.
            rows << Row(++number, kAwaits);
        }
        return rows;
    }
    static QStringList Row(int number, const QString &status)
    {
        // Nine cells, in the order of the headings in ListedRows. The status is put in twice, as
        // the short and the detailed one; the number is padded to four digits, so 12 ends the GTIN
        // as 0012.
        return {QString::number(number),
                QStringLiteral("0460000000%1").arg(number, 4, 10, QLatin1Char('0')),
                QStringLiteral("Карточка %1").arg(number),
                QStringLiteral("Север"),
                status,
                status,
                QStringLiteral("good-%1").arg(number),
                QStringLiteral("01.12.2026"),
                QStringLiteral("10:00")};
    }
    static QStringList WaitingGtins(const QList<QStringList> &rows)
    {
        QStringList gtins;
        // The headings are skipped. The order of the rows is kept, as the batch checks compare the
        // lists element by element.
        for (const QStringList &row : rows.mid(1))
            if (row[5] == kAwaits)
                gtins << row[1];
        return gtins;
    }

    static void Click(QPushButton *b)
    {
        // Keeps a test from passing through a button the user couldn't reach. A failed ASSERT
        // leaves only this helper, without clicking; the calling test goes on and its own checks
        // then fail too.
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The list put into the form and its bulk buttons shown as after a download, then
    // "Подписать все карточки" clicked.
    void SignAll(CardForm *f, const QList<QStringList> &rows)
    {
        LoadListedCards(f, rows);
        f->cbStatOtbor->setCurrentIndex(0);
        // Qt sends activated only when the user picks an entry, not for setCurrentIndex. Without
        // this line the form's reaction to the choice, which shows the bulk buttons, would not run
        // and Click would find a hidden button.
        emit f->cbStatOtbor->activated(0);
        Click(f->sbSignAll);
    }

    // Only the requests and dialogs that follow count from here on.
    void ForgetRequests()
    {
        // The fake's lists are not emptied; their present lengths are kept as marks and Since cuts
        // at them. Dialogs have no such mark and are cleared outright.
        m_seenDocuments = catalogue.Requests(Call::Documents).size();
        m_seenPublished = catalogue.Requests(Call::PublishSigned).size();
        dialogs->Clear();
    }
    // Serves the two calls that have a mark. For anything but Documents the publication mark is
    // used, so another call would be cut at an unrelated place.
    QList<FakeService::Request> Since(Call call) const
    {
        return catalogue.Requests(call).mid(call == Call::Documents ? m_seenDocuments : m_seenPublished);
    }
    // Zero until ForgetRequests is called, so a test with a single run sees the requests from its
    // beginning.
    qsizetype m_seenDocuments = 0;
    qsizetype m_seenPublished = 0;

    // The GTINs of each documents request, in order.
    QList<QStringList> DocumentBatches() const
    {
        QList<QStringList> batches;
        for (const FakeService::Request &r : Since(Call::Documents)) {
            // Parsing with exceptions off gives a discarded value for a broken body. That is not
            // an object, so the request still adds an empty list, and the number of batches stays
            // equal to the number of requests.
            const nlohmann::json body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
            QStringList gtins;
            if (body.is_object() && body.contains("gtins"))
                for (const auto &g : body["gtins"])
                    gtins << QString::fromStdString(g.get<std::string>());
            batches << gtins;
        }
        return batches;
    }

    struct Posted {
        // Kept as JSON rather than text, so that a check can tell "70001" from the bare number
        // 70001. It is null when the field is absent.
        nlohmann::json goodId;
        QString base64Xml;
        QString signature;
    };
    // Every document of every publication request, in order.
    QList<Posted> PostedDocuments() const
    {
        QList<Posted> posted;
        for (const FakeService::Request &r : Since(Call::PublishSigned)) {
            const nlohmann::json body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
            // A body of another shape is reported and passed over, so the documents of the
            // remaining requests can still be compared.
            EXPECT_TRUE(body.is_array()) << r.body.toStdString();
            if (!body.is_array())
                continue;
            // A missing text field becomes an empty string instead of an exception; the comparison
            // of bytes or the check of the signature then fails on it.
            for (const auto &d : body)
                posted.append({d.value("goodId", nlohmann::json()),
                               QString::fromStdString(d.value("base64Xml", std::string())),
                               QString::fromStdString(d.value("signature", std::string()))});
        }
        return posted;
    }

    // The pop-up's "Подписать" on the second of three waiting cards, with a key in use; the
    // catalogue sends its document and one error beside it.
    void SignOneCard(bool certificate, const QString &outcome)
    {
        // With no certificate the signature comes back empty. The documents are still requested
        // and the catalogue's errors still shown, but nothing is published; the two branches of
        // the checks below rest on this.
        StartSigning(certificate);
        const QList<QStringList> rows = ListedRows(3);
        const QString gtin = rows[2][1];
        // Scripted before the form is opened, so that it answers the only documents request of the
        // test. The GTIN serves as goodId too, which is why the check of the signed bytes looks
        // the document up by GTIN.
        catalogue.ScriptOnce(Call::Documents, DocumentsReply({{gtin, QString::fromUtf8(PublicationDefaultXml(gtin))}},
                                                             {QStringLiteral("карточка в архиве")}));
        WithForm([&](CardForm *f) {
            f->ProducerApiKey = QStringLiteral("key-7");
            LoadListedCards(f, rows);
            // The grid row has the same index as in rows, headings at 0, so the pop-up acts on the
            // card whose GTIN was taken above. A row on either side also waits, so signing a wrong
            // card would be seen.
            f->sgNK->SetRow(2);
            ASSERT_TRUE(f->N4->isVisible());
            f->N4->trigger();
        });
        const QList<FakeService::Request> documents = Since(Call::Documents);
        ASSERT_EQ(documents.size(), 1);
        EXPECT_FALSE(documents[0].query.contains(QStringLiteral("apikey"))) << "the token, never the key";
        EXPECT_EQ(documents[0].headers.value("authorization"), QStringLiteral("Bearer tok-feed-1"));
        EXPECT_EQ(Since(Call::PublishSigned).size(), certificate ? 1 : 0);
        const QList<Posted> posted = PostedDocuments();
        EXPECT_EQ(posted.size(), certificate ? 1 : 0);
        // Checks nothing when no document was posted; the size check before it is what covers the
        // case without a certificate.
        ExpectSignedOverServedBytes(posted, {{gtin, PublicationDefaultXml(gtin)}});
        const QStringList shown = dialogs->Texts("message");
        // Guards the two lookups from the end that follow. The outcome of the signing is the last
        // message but one, and the catalogue's own errors come after it.
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown[shown.size() - 2], outcome);
        EXPECT_EQ(shown.last(), "Ошибки при подписании карточек: \r\nкарточка в архиве\r\n");
    }

    // Each posted document is the catalogue's own bytes, and its signature verifies over them.
    static void ExpectSignedOverServedBytes(const QList<Posted> &posted, const QHash<QString, QByteArray> &served)
    {
        for (const Posted &p : posted) {
            // The goodId has to go out as a JSON string even where the catalogue sent a bare
            // number. A failed ASSERT ends this helper, so later documents are not looked at.
            ASSERT_TRUE(p.goodId.is_string()) << p.goodId.dump();
            const QString id = QString::fromStdString(p.goodId.get<std::string>());
            // Checked before the lookups because a QHash gives an empty byte array for an unknown
            // key, which would blur an unexpected id with wrong bytes.
            ASSERT_TRUE(served.contains(id)) << id.toStdString();
            // Qt's decoder skips characters outside the base64 alphabet by default, so line breaks
            // would go unnoticed in the comparison of decoded bytes below.
            EXPECT_FALSE(p.base64Xml.contains(QLatin1Char('\r')) || p.base64Xml.contains(QLatin1Char('\n')));
            EXPECT_EQ(QByteArray::fromBase64(p.base64Xml.toLatin1()), served[id]) << id.toStdString();
            // Verified over the bytes the fake served, not over those decoded from the request, so
            // the signature and the document can't agree with each other on a changed text.
            // Detached means that the signature does not carry the content inside it.
            const TrueApiDocsFake::CmsCheck check = TrueApiDocsFake::VerifyCms(p.signature, served[id]);
            EXPECT_TRUE(check.ok) << id.toStdString();
            EXPECT_TRUE(check.detached) << id.toStdString();
        }
    }
};

// What the model form's error panel says of a batch the catalogue signed whole: the answer's
// lists as their JSON text.
QStringList PublishedLines(const QStringList &goodIds)
{
    // Two elements because the answer has a line break between them and the panel's text is split
    // at it. Needs at least one id: an empty list would come out as [""] and not as [].
    return {QStringLiteral("Карточки успешно опубликованы, подписаны [\"") + goodIds.join(QStringLiteral("\",\""))
                + QStringLiteral("\"]"),
            QStringLiteral(", с ошибками []")};
}

// A documents reply written by hand: goodIds as bare numbers, XML with CR LF, escapes of
// Cyrillic letters and a character kept raw; `served` gets each document's bytes.
QByteArray HandWrittenDocuments(const QStringList &gtins, QHash<QString, QByteArray> &served)
{
    // Inside these raw literals the backslashes belong to the JSON, so the reply carries escapes
    // that the reader of the reply has to undo before anything is signed.
    QByteArray body = R"({"result":{"xmls":[)";
    for (int i = 0; i < gtins.size(); ++i) {
        const QByteArray id = QByteArray::number(70001 + i);
        body += (i ? "," : "") + QByteArray(R"({"goodId":)") + id
                + R"(,"xml":"<?xml version=\"1.0\"?>\r\n<card gtin=\")" + gtins[i].toLatin1()
                + R"(\">\u0422\u043e\u0432\u0430\u0440 №)" + id + R"( &amp; \"Лето\"</card>\r\n"})";
        // What must be signed for the reply above: JSON escapes turned into real quotes, CR LF and
        // UTF-8 letters, while &amp; stays as it is, being part of the XML and not of the JSON.
        // The key is the number as text, since that is how goodId is posted back.
        served[QString::fromLatin1(id)] =
            QStringLiteral("<?xml version=\"1.0\"?>\r\n<card gtin=\"%1\">Товар №%2 &amp; \"Лето\"</card>\r\n")
                .arg(gtins[i], QString::fromLatin1(id))
                .toUtf8();
    }
    return body + R"(],"errors":[]}})";
}

TEST_F(CardPublication, TwentyThreeWaitingCardsAreSignedInThreeBatchesOverTheBytesServed)
{
    StartSigning();
    const QList<QStringList> rows = ListedRows(23);
    const QStringList gtins = WaitingGtins(rows);
    QHash<QString, QByteArray> served;
    // Only the first documents request gets the handwritten reply, with ids 70001 to 70010. The
    // next two are unscripted, so their documents come in the default form under their GTINs, and
    // served holds both kinds of key.
    catalogue.ScriptOnce(Call::Documents, Ok(HandWrittenDocuments(gtins.mid(0, 10), served)));
    for (const QString &gtin : gtins.mid(10))
        served[gtin] = PublicationDefaultXml(gtin);
    QList<int> progress;
    QString filter;
    QStringList errorLines;
    bool panelsHidden = false;
    WithForm([&](CardForm *f) {
        // The form has an apikey besides the token, so the test can show which of the two the
        // documents requests of a bulk run use.
        f->ProducerApiKey = QStringLiteral("key-7");
        QObject::connect(f->pb1, &QProgressBar::valueChanged, [&](int v) { progress << v; });
        // The click runs the whole signing before it returns, so the texts below are those left at
        // the end. They are copied out because the form is at hand only inside the lambda.
        SignAll(f, rows);
        filter = f->cbStatOtbor->currentText();
        errorLines = f->mmErr->toPlainText().split(QLatin1Char('\n'));
        panelsHidden = f->pb1->isHidden() && f->pErr->isHidden();
    });
    EXPECT_EQ(DocumentBatches(), (QList<QStringList>{gtins.mid(0, 10), gtins.mid(10, 10), gtins.mid(20)}));
    // Unlike the pop-up, which uses the token even with a key set, a bulk run asks for its
    // documents with the key in the query.
    for (const FakeService::Request &r : Since(Call::Documents))
        EXPECT_EQ(QUrlQuery(r.query).queryItemValue("apikey"), QStringLiteral("key-7"));
    ASSERT_EQ(Since(Call::PublishSigned).size(), 3);
    const QList<Posted> posted = PostedDocuments();
    EXPECT_EQ(posted.size(), 23);
    ExpectSignedOverServedBytes(posted, served);
    // The bar counts cards, not batches: 10, 20, then 23 with the last three. The five published
    // rows in between are not counted. Only the first four changes are pinned, so a later reset of
    // the bar does not matter here.
    EXPECT_EQ(progress.mid(0, 4), (QList<int>{0, 10, 20, 23}));
    EXPECT_EQ(filter, kAwaits);
    QStringList firstIds;
    // The answer names the goodIds it was sent, so the first batch is listed by its numbers, 70001
    // to 70010, and the other two by GTIN.
    for (int i = 0; i < 10; ++i)
        firstIds << QString::number(70001 + i);
    EXPECT_EQ(errorLines, PublishedLines(firstIds) + PublishedLines(gtins.mid(10, 10)) + PublishedLines(gtins.mid(20)))
        << "each batch's answer, its line break a second line";
    EXPECT_TRUE(panelsHidden);
    // The list covers questions as well as messages, so this also shows that the run asked
    // nothing.
    EXPECT_EQ(dialogs->Texts(), QStringList{"Все карточки успешно подписаны"});
}

// The run ends saying that every card was signed only when the catalogue signed them all,
// whether the last batch is full or not; otherwise it says how many were signed and what
// went wrong, and the error panel holds each answer.
TEST_F(CardPublication, RunEndsSayingAllWereSignedOnlyWhenTheyWere)
{
    // A refused post counts its whole batch as errors: 10 signed and 3 errors of 13. An answer
    // that names errors counts those: 8 signed and 2 errors of 10. Empty lists give no error count
    // at all, yet the run still isn't called complete, as 0 of 10 came back signed.
    const struct {
        const char *name;
        int waiting;
        // Zero means that nothing is scripted and the fake signs each batch whole.
        int refusedPost; // the post of this batch (1 on) is answered with the reply below
        FakeService::Reply reply;
        QStringList memo; // the error panel's lines of that batch
        QString shown;    // the run's last word
    } cases[] = {
        {"ten cards, one full batch", 10, 0, {}, {}, "Все карточки успешно подписаны"},
        {"twenty cards, two full batches", 20, 0, {}, {}, "Все карточки успешно подписаны"},
        {"ten cards, two refused",
         10,
         1,
         SignedReply({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, {"карточка в архиве", "нет подписи"}),
         {R"(Карточки успешно опубликованы, подписаны ["a1","a2","a3","a4","a5","a6","a7","a8"])",
          R"(, с ошибками [{"message":"карточка в архиве"},{"message":"нет подписи"}])"},
         "Подписано карточек: 8 из 10\r\nОшибок: 2\r\nПакет 1 (10 карт.): карточка в архиве; нет подписи"},
        {"thirteen cards, the last post refused",
         13,
         2,
         Refusal(500, {"сбой"}),
         {"Ошибка (500) " + nk::NkHttpStatusText(500)},
         "Подписано карточек: 10 из 13\r\nОшибок: 3\r\nПакет 2 (3 карт.): Ошибка (500) " + nk::NkHttpStatusText(500)},
        {"ten cards, an answer of empty lists",
         10,
         1,
         SignedReply({}, {}),
         {"Карточки успешно опубликованы, подписаны []", ", с ошибками []"},
         "Подписано карточек: 0 из 10\r\nПакет 1 (10 карт.): подписано 0 из 10"},
    };
    StartSigning();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings and the store are set up once before the loop, so the requests and dialogs
        // of the previous case have to be left behind here.
        ForgetRequests();
        const QList<QStringList> rows = ListedRows(c.waiting);
        const QStringList gtins = WaitingGtins(rows);
        // Unscripted posts are signed whole; the one scripted comes after the ones before it.
        for (int b = 1; b < c.refusedPost; ++b)
            catalogue.ScriptOnce(Call::PublishSigned, SignedReply(gtins.mid((b - 1) * 10, 10)));
        // Scripted after the full answers above, so it falls to the right post: for 13 cards and
        // batch 2, one full answer goes first and this one second.
        if (c.refusedPost > 0)
            catalogue.ScriptOnce(Call::PublishSigned, c.reply);
        QStringList memo;
        WithForm([&](CardForm *f) {
            // The panel is compared as a whole below, so it must hold nothing from before the run.
            f->mmErr->clear();
            SignAll(f, rows);
            memo = f->mmErr->toPlainText().split(QLatin1Char('\n'));
        });
        QStringList expectedMemo;
        // Counts batches from 0 while refusedPost counts from 1. With 13 cards b takes 0 and 1;
        // with 20 it also stops after 1, as 2 * 10 is not below 20, so a full last batch adds no
        // empty one.
        for (int b = 0; b * 10 < c.waiting; ++b)
            expectedMemo << (b + 1 == c.refusedPost ? c.memo : PublishedLines(gtins.mid(b * 10, 10)));
        EXPECT_EQ(memo, expectedMemo);
        EXPECT_EQ(dialogs->Texts(), QStringList{c.shown});
    }
}

// The signed documents go with "Content-encoding:base64" before the token, as the exchange
// log shows the lines sent.
TEST_F(CardPublication, SignedDocumentsGoWithTheirEncodingBeforeTheToken)
{
    StartSigning();
    // Starts the log empty, so that the search below can only find lines of this run.
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    ExchangeLogOn = true;
    WithForm([&](CardForm *f) {
        f->ProducerApiKey = QStringLiteral("key-7");
        SignAll(f, ListedRows(2));
    });
    // The switch is shared program state and outlives the test; left on, it would have later tests
    // write to the log too.
    ExchangeLogOn = false;
    ASSERT_EQ(Since(Call::PublishSigned).size(), 1);
    // A lookup by name tells that the header arrived but not where it stood. The order is taken
    // from the log below.
    EXPECT_EQ(Since(Call::PublishSigned)[0].headers.value("content-encoding"), QStringLiteral("base64"));
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    const qsizetype sent = log.indexOf(QStringLiteral("/v3/feed-product-sign-pkcs"));
    ASSERT_GE(sent, 0) << log.toStdString();
    // Searched from the publication's address onwards, because the documents request is logged
    // earlier and has header lines of its own.
    const qsizetype headers = log.indexOf(QStringLiteral("Headers: "), sent);
    ASSERT_GE(headers, 0) << log.toStdString();
    EXPECT_TRUE(
        log.mid(headers).startsWith(QStringLiteral("Headers: Content-encoding: base64\r\nAuthorization: Bearer ")))
        << log.mid(headers, 120).toStdString();
}

TEST_F(CardPublication, FailedBatchIsDroppedAndTheRunGoesOnOnlyWhenTheUserSaysSo)
{
    // Batch 2 of 23 cards fails. Going on asks for the documents of batch 3 and publishes batches
    // 1 and 3; stopping leaves two documents requests, one publication and no closing summary.
    const struct {
        const char *name;
        int answer;
        int documentRequests;
        int publications;
        bool summary;
    } cases[] = {
        {"go on", mrOk, 3, 2, true},
        {"stop", mrCancel, 2, 1, false},
    };
    StartSigning();
    const QList<QStringList> rows = ListedRows(23);
    const QStringList gtins = WaitingGtins(rows);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRequests();
        QList<DocumentXml> first;
        for (const QString &gtin : gtins.mid(0, 10))
            first.append({gtin, QString::fromUtf8(PublicationDefaultXml(gtin))});
        // The first batch is scripted only to move the refusal to the second request. The
        // documents are the fake's usual ones, and the third request goes unscripted.
        catalogue.ScriptOnce(Call::Documents, DocumentsReply(first));
        catalogue.ScriptOnce(Call::Documents, Refusal(404, {QStringLiteral("нет документов")}));
        // Queued before the run, since the question comes up in the middle of it, inside the
        // click.
        dialogs->QueueAnswer(c.answer);
        WithForm([&](CardForm *f) { SignAll(f, rows); });

        const QList<QStringList> batches = DocumentBatches();
        // An ASSERT, because batches[2] is read next in the case that goes on.
        ASSERT_EQ(batches.size(), c.documentRequests);
        if (c.documentRequests == 3) {
            EXPECT_EQ(batches[2], gtins.mid(20)) << "the third batch holds none of the failed one's cards";
        }
        EXPECT_EQ(Since(Call::PublishSigned).size(), c.publications);
        const QString problem =
            QStringLiteral("Ошибка 404 (%1) при получении xml карточек товаров").arg(nk::NkHttpStatusText(404));
        QStringList expected{QStringLiteral("ВНИМАНИЕ!!!\r\n") + problem
                             + QStringLiteral("\r\nПродолжаем подписание?")};
        // The failed batch counts whole: 10 + 3 cards signed make 13 of 23, and the 10 of batch 2
        // are the errors. The reason in the summary is the same text the question showed.
        if (c.summary)
            expected << QStringLiteral("Подписано карточек: 13 из 23\r\nОшибок: 10\r\nПакет 2 (10 карт.) не подписан: ")
                            + problem;
        EXPECT_EQ(dialogs->Texts(), expected);
    }
}

TEST_F(CardPublication, EmptySignatureIsNeverPosted)
{
    StartSigning(false);
    // One answer is enough: the failed batch of 10 leads to a question, the closing batch of 3
    // fails without one.
    dialogs->QueueAnswer(mrOk);
    WithForm([&](CardForm *f) { SignAll(f, ListedRows(13)); });
    // The lack of a signature is found only with the documents at hand, so both batches are still
    // requested from the catalogue.
    EXPECT_EQ(Since(Call::Documents).size(), 2);
    EXPECT_TRUE(Since(Call::PublishSigned).isEmpty());
    const QStringList asked = dialogs->Texts("ask");
    EXPECT_EQ(asked, QStringList{"ВНИМАНИЕ!!!\r\nНе получилось подписать карточки\r\nПродолжаем подписание?"});
    const QStringList shown = dialogs->Texts("message");
    ASSERT_FALSE(shown.isEmpty());
    // Both batches count as errors, 10 + 3 = 13, and the second keeps a line of its own although
    // nothing was asked about it.
    EXPECT_EQ(shown.last(), "Подписано карточек: 0 из 13\r\nОшибок: 13\r\n"
                            "Пакет 1 (10 карт.) не подписан: Не получилось подписать карточки\r\n"
                            "Пакет 2 (3 карт.) не подписан: Не получилось подписать карточки");
}

TEST_F(CardPublication, RepliesThatAreNotTheCatalogueNameTheCallAndPostNothingOfThem)
{
    // With three waiting cards there is one batch, so the run ends after it without a question.
    // The count of publications tells the two stages apart: unreadable documents stop the batch
    // before posting, while an unreadable answer comes after the documents went out.
    const struct {
        const char *name;
        Call call;
        FakeService::Reply reply;
        const char *called;
        int publications;
    } cases[] = {
        {"page of the server's", Call::Documents, NotJson(), "POST /v3/feed-product-document", 0},
        {"empty object", Call::Documents, Ok("{}"), "POST /v3/feed-product-document", 0},
        {"cut off", Call::Documents, Ok(R"({"result":{"xmls":[{"goodId":"1","xml":"<a/>"})"),
         "POST /v3/feed-product-document", 0},
        {"publication answered by a page", Call::PublishSigned, NotJson(), "POST /v3/feed-product-sign-pkcs", 1},
    };
    StartSigning();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRequests();
        catalogue.ScriptOnce(c.call, c.reply);
        WithForm([&](CardForm *f) { SignAll(f, ListedRows(3)); });
        EXPECT_EQ(Since(Call::PublishSigned).size(), c.publications);
        const QString unread = nk::NkUnreadableReplyText(200, c.call == Call::Documents ? NkCall::ProductDocuments
                                                                                        : NkCall::PublishSigned);
        // The expected text is made by the program's own function, so comparing with it alone
        // wouldn't show that the failed call is named. This looks for the call's method and path
        // in it.
        EXPECT_TRUE(unread.contains(QString::fromUtf8(c.called)));
        // The words after the batch number depend on the stage: " не подписан: " when nothing was
        // posted, only ": " when the post went out and its answer couldn't be read. Both count the
        // three cards as errors.
        EXPECT_EQ(dialogs->Texts(),
                  QStringList{QStringLiteral("Подписано карточек: 0 из 3\r\nОшибок: 3\r\nПакет 1 (3 карт.)")
                              + (c.publications ? QStringLiteral(": ") : QStringLiteral(" не подписан: ")) + unread})
            << dialogs->Texts().join('|').toStdString();
    }
}

// A full batch whose documents can't be read is asked about as one that can't be signed; one
// the catalogue sends no documents for is passed over unasked. Either way its line says why and
// the run goes on to the next batch.
TEST_F(CardPublication, FullBatchWithoutDocumentsToSignIsAskedAboutOnlyWhenUnreadable)
{
    const struct {
        const char *name;
        FakeService::Reply documents; // the first batch's
        QStringList asked;
        QString why;
    } cases[] = {
        {"a page of the server's",
         NotJson(),
         {"ВНИМАНИЕ!!!\r\nНе получилось подписать карточки\r\nПродолжаем подписание?"},
         nk::NkUnreadableReplyText(200, NkCall::ProductDocuments)},
        {"no documents",
         DocumentsReply({}, {"карточки в архиве"}),
         {},
         "Национальный каталог не прислал документов карточек: карточки в архиве"},
    };
    StartSigning();
    const QList<QStringList> rows = ListedRows(13);
    const QStringList gtins = WaitingGtins(rows);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRequests();
        catalogue.ScriptOnce(Call::Documents, c.documents);
        // An answer is queued only where a question is expected, so none is left over for a later
        // dialog of the test.
        if (!c.asked.isEmpty())
            dialogs->QueueAnswer(mrOk);
        QStringList memo;
        WithForm([&](CardForm *f) {
            f->mmErr->clear();
            SignAll(f, rows);
            memo = f->mmErr->toPlainText().split(QLatin1Char('\n'));
        });
        EXPECT_EQ(dialogs->Texts("ask"), c.asked);
        EXPECT_EQ(DocumentBatches(), (QList<QStringList>{gtins.mid(0, 10), gtins.mid(10)}));
        // The only publication is that of the second batch, its three cards.
        EXPECT_EQ(Since(Call::PublishSigned).size(), 1);
        const QString dropped = QStringLiteral("Пакет 1 (10 карт.) не подписан: ") + c.why;
        EXPECT_EQ(memo, QStringList{dropped} + PublishedLines(gtins.mid(10)));
        // The line of the dropped batch is the same in the panel and in the summary. The summary
        // puts the counts before it: 3 signed of 13 and 10 errors.
        EXPECT_EQ(dialogs->Texts("message"),
                  QStringList{QStringLiteral("Подписано карточек: 3 из 13\r\nОшибок: 10\r\n") + dropped});
    }
}

TEST_F(CardPublication, NoWaitingCardIsSaidAndNothingIsAsked)
{
    StartSigning();
    QList<QStringList> rows = ListedCardRows();
    // Taking out the waiting rows leaves a list that isn't empty but has nothing to sign, so it is
    // the status that is tested and not an empty grid.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const QStringList &r) { return r[5] == kAwaits; }),
               rows.end());
    WithForm([&](CardForm *f) {
        LoadListedCards(f, rows);
        // Shown by hand, because Click refuses a button that isn't visible and this test doesn't
        // go through the steps of SignAll.
        f->pSignAll->show();
        Click(f->sbSignAll);
    });
    EXPECT_EQ(dialogs->Texts(), QStringList{"Нет доступных карточек для публикации"});
    EXPECT_TRUE(Since(Call::Documents).isEmpty());
}

TEST_F(CardPublication, OneCardOfThePopUpIsSignedWithTheTokenAndTheCatalogueErrorsShown)
{
    // The message box shows both parts of the answer in one text with CR LF between them, while
    // the panel checks have them as two lines. The id is the GTIN of row 2, the card SignOneCard
    // picks.
    SignOneCard(true, PublishedLines({ListedRows(3)[2][1]}).join(QStringLiteral("\r\n")));
}

TEST_F(CardPublication, OneCardWhoseSignatureCameBackEmptyIsNotPosted)
{
    SignOneCard(false, QStringLiteral("Не получилось подписать карточки"));
}

// --- The plain rules ---

TEST(PublicationRules, BatchesOfTenKeepTheOrder)
{
    // No cards give no batches rather than one empty batch, and 10 or 30 leave no empty batch at
    // the end.
    const struct {
        int count;
        QList<int> sizes;
    } cases[] = {{0, {}}, {1, {1}}, {10, {10}}, {11, {10, 1}}, {23, {10, 10, 3}}, {30, {10, 10, 10}}};
    for (const auto &c : cases) {
        QStringList gtins;
        for (int i = 0; i < c.count; ++i)
            gtins << QString::number(i);
        const QList<QStringList> batches = nk::SignBatches(gtins);
        QList<int> sizes;
        QStringList joined;
        for (const QStringList &b : batches) {
            sizes << int(b.size());
            joined << b;
        }
        EXPECT_EQ(sizes, c.sizes) << c.count;
        // Joining the batches must give back the input, which rules out a lost, repeated or moved
        // GTIN that the sizes alone would not show.
        EXPECT_EQ(joined, gtins) << c.count;
    }
}

TEST(PublicationRules, SignBodyOfAReply)
{
    using Outcome = nk::SignBody::Outcome;
    // Over 300 bytes, so its base64 text is far longer than the 64 or 76 characters at which
    // encoders commonly break lines. The check for a line break below has something to catch only
    // with such a length.
    const QByteArray longXml = QByteArray("<?xml version=\"1.0\"?>\r\n<a>") + QByteArray(300, 'x') + "</a>\r\n";
    const struct {
        const char *name;
        QByteArray reply;
        QStringList signatures; // given in turn; "" an empty one
        Outcome outcome;
        QList<QPair<QString, QByteArray>> documents; // goodId, the XML's bytes
        QStringList errors;
    } cases[] = {
        {"two documents",
         R"({"result":{"xmls":[{"goodId":"a","xml":"<a/>"},{"goodId":"b","xml":"<b/>"}]}})",
         {"S1", "S2"},
         Outcome::Ready,
         {{"a", "<a/>"}, {"b", "<b/>"}},
         {}},
        {"digits-only id from a number",
         R"({"result":{"xmls":[{"goodId":123456,"xml":"<a/>"}]}})",
         {"S1"},
         Outcome::Ready,
         {{"123456", "<a/>"}},
         {}},
        {"escaped letters become their UTF-8 bytes",
         R"({"result":{"xmls":[{"goodId":"a","xml":"\u0422\r\n"}]}})",
         {"S1"},
         Outcome::Ready,
         {{"a", "Т\r\n"}},
         {}},
        {"a long XML with line breaks",
         R"({"result":{"xmls":[{"goodId":"a","xml":")"
             + QByteArray(longXml).replace("\"", "\\\"").replace("\r", "\\r").replace("\n", "\\n") + R"("}]}})",
         {"S1"},
         Outcome::Ready,
         {{"a", longXml}},
         {}},
        {"second signature empty",
         R"({"result":{"xmls":[{"goodId":"a","xml":"<a/>"},{"goodId":"b","xml":"<b/>"}]}})",
         {"S1", ""},
         Outcome::EmptySignature,
         {},
         {}},
        {"no documents, errors",
         R"({"result":{"xmls":[],"errors":[{"message":"нет"}]}})",
         {},
         Outcome::NoDocuments,
         {},
         {"нет"}},
        {"empty object", "{}", {}, Outcome::Unreadable, {}, {}},
        {"page", "<html>502</html>", {}, Outcome::Unreadable, {}, {}},
        {"cut off", R"({"result":{"xmls":[{"goodId":"a")", {}, Outcome::Unreadable, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> signedBytes;
        int next = 0;
        const nk::SignBody body = nk::BuildSignedXmls(c.reply, [&](const QByteArray &bytes) {
            signedBytes << bytes;
            return c.signatures.value(next++);
        });
        EXPECT_EQ(body.outcome, c.outcome);
        EXPECT_EQ(body.errors, c.errors);
        // One empty signature empties the whole result: in that case document "a" was already
        // signed with S1, yet no document is returned. The ASSERT also guards the lookups by index
        // below.
        ASSERT_EQ(body.documents.size(), c.documents.size());
        for (int i = 0; i < c.documents.size(); ++i) {
            EXPECT_EQ(body.documents[i].goodId, c.documents[i].first);
            EXPECT_EQ(body.documents[i].base64Xml, QString::fromLatin1(c.documents[i].second.toBase64()));
            EXPECT_FALSE(body.documents[i].base64Xml.contains(QLatin1Char('\n')));
            EXPECT_EQ(body.documents[i].signature, c.signatures[i]);
            // The signer must get the XML itself and not its base64 text, and exactly the bytes
            // that are encoded for posting.
            EXPECT_EQ(signedBytes.value(i), c.documents[i].second) << "signed over the same bytes";
        }
    }
}

TEST(PublicationRules, RunCountsWhatWasSignedAndWhatWasNot)
{
    nk::SignRun run(23, QString());
    // Posted returns the text for the error panel and adds to the counts: here 8 signed and 2
    // errors. A signed list counts by its length.
    EXPECT_EQ(run.Posted(QStringList(10, "g"), 200,
                         R"({"result":{"signed":["1","2","3","4","5","6","7","8"],)"
                         R"("errors":["карточка 9 в архиве","карточка 10 удалена"]}})"),
              "Карточки успешно опубликованы, подписаны [\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"]\r\n"
              ", с ошибками [\"карточка 9 в архиве\",\"карточка 10 удалена\"]");
    // A dropped batch takes the next batch number, like a posted one, and its 10 cards go to the
    // errors, making 12.
    EXPECT_EQ(run.Dropped(QStringList(10, "g"), "Не получилось подписать карточки"),
              "Пакет 2 (10 карт.) не подписан: Не получилось подписать карточки");
    // The catalogue may give signed as a bare number, which is then the count itself: 8 + 3 = 11.
    // This batch has nothing to report, so it gets no line in the summary below.
    EXPECT_EQ(run.Posted(QStringList(3, "g"), 200, R"({"result":{"signed":3,"errors":[]}})"),
              "Карточки успешно опубликованы, подписаны 3\r\n, с ошибками []");
    EXPECT_EQ(run.Signed(), 11);
    EXPECT_EQ(run.Errors(), 12);
    EXPECT_FALSE(run.AllSigned());
    EXPECT_EQ(run.Summary(), "Подписано карточек: 11 из 23\r\nОшибок: 12\r\n"
                             "Пакет 1 (10 карт.): карточка 9 в архиве; карточка 10 удалена\r\n"
                             "Пакет 2 (10 карт.) не подписан: Не получилось подписать карточки");
    // Closing falls back to the summary whenever not all cards were signed.
    EXPECT_EQ(run.Closing(), run.Summary());

    nk::SignRun refused(2, QString());
    // A refusal without any body still counts both cards as errors, and the text comes from the
    // status alone.
    EXPECT_EQ(refused.Posted({"a", "b"}, 500, QString()), QStringLiteral("Ошибка (500) ") + nk::NkHttpStatusText(500));
    EXPECT_EQ(refused.Signed(), 0);
    EXPECT_EQ(refused.Errors(), 2);
    EXPECT_EQ(refused.Closing(),
              QStringLiteral("Подписано карточек: 0 из 2\r\nОшибок: 2\r\nПакет 1 (2 карт.): Ошибка (500) ")
                  + nk::NkHttpStatusText(500));
}

// The last word of a run: all signed only when every card came back signed and nothing else
// was said of any.
TEST(PublicationRules, RunIsAllSignedOnlyWhenEveryCardCameBackSigned)
{
    // Two conditions have to hold at once. Two signed of three fails though no error was named,
    // and two signed of two fails because an error came beside them. Lists outside result do not
    // count as signed.
    const struct {
        const char *name;
        int cards;
        QList<QPair<int, QByteArray>> posts; // the batch's size and the 200 answer to it
        bool dropped;                        // one more batch of 1 was dropped
        bool all;
    } cases[] = {
        {"ten of ten", 10, {{10, R"({"result":{"signed":["1","2","3","4","5","6","7","8","9","10"]}})"}}, false, true},
        {"three of three as a number", 3, {{3, R"({"result":{"signed":3,"errors":[]}})"}}, false, true},
        {"two of three without a word", 3, {{3, R"({"result":{"signed":["1","2"],"errors":[]}})"}}, false, false},
        {"all signed, one error beside", 2, {{2, R"({"result":{"signed":["1","2"],"errors":["x"]}})"}}, false, false},
        {"nothing in the lists", 2, {{2, R"({"result":{"signed":[],"errors":[]}})"}}, false, false},
        {"an answer without result", 2, {{2, R"({"signed":["1","2"]})"}}, false, false},
        {"a batch dropped", 3, {{2, R"({"result":{"signed":["1","2"]}})"}}, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::SignRun run(c.cards, QString());
        for (const auto &[size, reply] : c.posts)
            run.Posted(QStringList(size, "g"), 200, QString::fromUtf8(reply));
        // The dropped batch is the third card of that case: 2 signed and 1 dropped of 3.
        if (c.dropped)
            run.Dropped({"g"}, "Не получилось подписать карточки");
        EXPECT_EQ(run.AllSigned(), c.all);
        // Compares two truths, so it also fails when the closing words claim success for a case
        // that isn't complete.
        EXPECT_EQ(run.Closing() == "Все карточки успешно подписаны", c.all) << run.Closing().toStdString();
    }
}

// The answer to the signed documents as each wording puts it.
TEST(PublicationRules, SignAnswerTextOfEachWording)
{
    using W = nk::SignAnswerWording;
    // Handed in by the caller and used for status 0, where no reply exists to take a reason from.
    const QString status0 = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    const QString unread = nk::NkUnreadableReplyText(200, NkCall::PublishSigned);
    // SignedAndErrors drops the brackets of a list and leaves out an empty or missing one, so its
    // text may be empty. Published keeps the JSON as it is and shows both parts even with nothing
    // in them. A refusal goes by its status: the 401 case has a signed list that is ignored. A
    // result that isn't an object is unreadable, while an empty object is not.
    const struct {
        const char *name;
        W wording;
        int status;
        const char *reply;
        QString text;
    } cases[] = {
        {"both lists", W::SignedAndErrors, 200,
         R"({"result":{"signed":["101","102"],"errors":[{"gtin":"4607","message":"нет"}]}})",
         QStringLiteral(R"(Карточки "101","102" успешно подписаны и опубликованы)") + "\r\n"
             + QStringLiteral(R"(Не удалось подписать {"gtin":"4607","message":"нет"})")},
        {"signed only", W::SignedAndErrors, 200, R"({"result":{"signed":[101],"errors":[]}})",
         QStringLiteral("Карточки 101 успешно подписаны и опубликованы")},
        {"errors only, no signed list", W::SignedAndErrors, 200, R"({"result":{"errors":["в архиве"]}})",
         QStringLiteral(R"(Не удалось подписать "в архиве")")},
        {"both empty", W::SignedAndErrors, 200, R"({"result":{"signed":[],"errors":[]}})", QString()},
        {"nothing in result", W::SignedAndErrors, 200, R"({"result":{}})", QString()},
        {"never sent", W::SignedAndErrors, 0, "", QStringLiteral("Ошибка (0) ") + status0},
        {"refused", W::SignedAndErrors, 401, R"({"result":{"signed":["1"]}})",
         QStringLiteral("Ошибка (401) Не авторизован, в запросе отсутствует apikey/token")},
        {"a page of the server's", W::SignedAndErrors, 200, "<html>502</html>", unread},
        {"result not an object", W::SignedAndErrors, 200, R"({"result":["1"]})", unread},
        {"published: both lists", W::Published, 200, R"({"result":{"signed":["1"],"errors":[{"message":"нет"}]}})",
         QStringLiteral(R"(Карточки успешно опубликованы, подписаны ["1"])") + "\r\n"
             + QStringLiteral(R"(, с ошибками [{"message":"нет"}])")},
        {"published: no lists", W::Published, 200, R"({"result":{}})",
         QStringLiteral("Карточки успешно опубликованы, подписаны \r\n, с ошибками ")},
        {"published: refused", W::Published, 500, "", QStringLiteral("Ошибка (500) ") + nk::NkHttpStatusText(500)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::SignAnswerText(c.wording, c.status, QString::fromUtf8(c.reply), status0), c.text) << c.name;
}

// The signed documents are posted with "Content-encoding:base64" before the token, and the
// token whatever key the form holds; the documents of a list follow the form's own way.
TEST(PublicationRules, SignRequestHeadersComeInTheirOrder)
{
    CurrentToken = QStringLiteral("tok-order-1");
    // A key is passed on purpose: the empty query below shows that this call doesn't use it. The
    // headers are compared as a list of pairs, so their order counts.
    const WebRequest sign = CatalogueRequest(NkCall::PublishSigned, {}, QStringLiteral("key-7"), "[]");
    EXPECT_EQ(sign.headers, (QList<QPair<QString, QString>>{{"Content-encoding", "base64"},
                                                            {"Authorization", "Bearer tok-order-1"}}));
    EXPECT_EQ(sign.query, QString());
    // This policy makes the documents call use the token, so the key passed along stays out of the
    // query here, unlike in the bulk run of the form.
    const NkCallPolicies bearer{NkCallPolicy{.call = NkCall::ProductDocuments, .auth = NkAuth::Bearer}};
    const WebRequest documents =
        CatalogueRequest(NkCall::ProductDocuments, {}, QStringLiteral("key-7"), "{}", 0, bearer);
    EXPECT_EQ(documents.headers, (QList<QPair<QString, QString>>{{"Authorization", "Bearer tok-order-1"}}));
    EXPECT_EQ(documents.query, QString());
    // The token is shared state and would otherwise stay for the tests that follow.
    CurrentToken.clear();
}

TEST(PublicationRules, WaitingCardsAreFoundByTheirDetailedStatus)
{
    // Only column 5, the detailed status, and the GTIN in column 1 matter. Row 0 holds the
    // headings and must not be taken for a card.
    StringTable table(9, 5);
    table.SetRows(0, {"№", "GTIN", "", "", "", "Подробный статус"});
    table.SetRows(1, {"1", "g1", "", "", "", "Ожидает подписания"});
    table.SetRows(2, {"2", "g2", "", "", "", "Опубликована"});
    table.SetRows(3, {"3", "g3", "", "", "", "Черновик, Ожидает подписания"});
    table.SetRows(4, {"4", "g4", "", "", "", "Ожидает подписания"});
    // The search accepts a status that merely contains the wording, so g3 with "Черновик, " in
    // front is taken along. The count wants the exact text and finds only g1 and g4, so the two
    // numbers may differ for the same table.
    EXPECT_EQ(nk::CardsAwaitingSignature(LpDescriptor(), table), (QStringList{"g1", "g3", "g4"}));
    EXPECT_EQ(nk::CountAwaitingSignature(LpDescriptor(), table), 2) << "the progress counts exact ones only";
}

} // namespace
