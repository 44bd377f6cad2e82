// The dietary-supplement form, opened as the program starts (its group is the start group):
// publishing its listed cards against the fake catalogue, every signature checked by OpenSSL
// over the bytes the catalogue sent; its card table saved to workbooks and opened again; and
// the plain rules under both as the group's data sets them.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/publication_rules.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "codes/core/xlsx_reader.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "services/exchange_log.h"
#include "support/workbook_fixture.h"
#include "widgets/string_grid.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

using namespace CatalogueFake;

namespace {

// Used for two checks, the group the main form starts in and the caption in the card form's
// descriptor, so both must spell it alike.
const QString kBioPubCaption = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
// BioListedRows writes this text into both status columns and BioWaitingGtins selects rows by it,
// so the cards a test counts as waiting follow from this one constant.
const QString kBioPubAwaits = QStringLiteral("Ожидает подписания");

// The program started on these settings with the participant typed and the group it starts
// with left as it is.
class BioPubFormTest : public CardFeedTest
{
protected:
    void StartBio(const QString &settings)
    {
        // The secrets mode and the settings are in place before Start, so the program comes up
        // with them. The fields of the main form can be filled only afterwards, once Markirovka
        // points to it.
        UseMemoryOnlySecrets(true);
        WriteSettings(settings);
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->cbGrupp->currentText(), kBioPubCaption);
        m->INN_CZ->setText(kInn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
    }

    // The form shown is the group's own.
    static void ExpectBioForm(CardForm *f)
    {
        ASSERT_NE(f, nullptr);
        // metaObject() is virtual, so this names the class of the object really created, not the
        // CardForm type of the pointer.
        EXPECT_EQ(f->metaObject()->className(), QByteArrayLiteral("TNC_bio_frm"));
        EXPECT_EQ(f->Descriptor().caption, kBioPubCaption);
    }
};

// --- Publication ---

class BioPubSigning : public BioPubFormTest
{
protected:
    // A member, so the folder lasts as long as the test: the settings hold only its path, and the
    // certificate is needed again at each signing.
    TrueApiDocsFake::CertificateFolder store;

    // The catalogue at `host` (the fake unless given), a token held and the chosen certificate
    // in the store.
    void StartSigning(const QString &host = QString())
    {
        // The certificate is made first because its thumbprint goes into the settings that the
        // program starts with.
        const QString thumbprint = store.Add(QStringLiteral("bio-signer"), {{"CN", "ООО Ромашка"}});
        StartBio(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n[Crypto]\nCertStore=%3\n[CRPT]\nThumbPrint=%4\n")
                     .arg(host.isEmpty() ? fake.Host() : host, TestCaPemPath(), store.Path(), thumbprint));
        CurrentToken = QStringLiteral("tok-bio-1");
        // Tests compare the complete list of shown texts, so whatever the start itself showed is
        // dropped here.
        dialogs->Clear();
    }

    // The own cards as listed: `waiting` of them await a signature, a published one after every
    // fifth; GTINs 46070000000NN by their place.
    static QList<QStringList> BioListedRows(int waiting)
    {
        // The titles take row 0, so a card's number is also its row in the table: rows[2] is the
        // card that SetRow(2) selects.
        QList<QStringList> rows{
            {"№", "GTIN", "Наименование", "Товарный знак", "Статус", "Подробный статус", "ID Товара", "Дата", "Время"}};
        int number = 0;
        const auto add = [&](const QString &status) {
            ++number;
            rows << QStringList{QString::number(number),
                                QStringLiteral("46070000000%1").arg(number, 2, 10, QLatin1Char('0')),
                                QStringLiteral("БАД \"Омега-3\" №%1").arg(number),
                                QStringLiteral("Здоровье"),
                                status,
                                status,
                                QStringLiteral("%1").arg(70000 + number),
                                QStringLiteral("01.12.2026"),
                                QStringLiteral("10:00")};
        };
        // The published card goes in before the waiting one at i = 4, 9 and so on. For waiting =
        // 13 that gives 15 cards with numbers 5 and 11 published; for waiting = 3 all three cards
        // wait.
        for (int i = 0; i < waiting; ++i) {
            if (i % 5 == 4)
                add(QStringLiteral("Опубликована"));
            add(kBioPubAwaits);
        }
        return rows;
    }
    static QStringList BioWaitingGtins(const QList<QStringList> &rows)
    {
        QStringList gtins;
        // mid(1) leaves out the titles. For 13 waiting cards the result holds numbers 1 to 4, 6 to
        // 10 and 12 to 15, so a run that took cards by place instead of by status would ask for
        // the wrong GTINs.
        for (const QStringList &row : rows.mid(1))
            if (row[5] == kBioPubAwaits)
                gtins << row[1];
        return gtins;
    }

    // The documents of the GTINs as the catalogue writes them: numeric good ids, CR LF inside
    // the XML, Cyrillic letters escaped and raw; `served` gets each document's own bytes.
    static FakeService::Reply BioDocuments(const QStringList &gtins, QHash<QString, QByteArray> &served)
    {
        QByteArray body = R"({"result":{"xmls":[)";
        for (int i = 0; i < gtins.size(); ++i) {
            // GTIN 4607000000012 gives the id 90012. Only the last four digits count, so GTINs in
            // one test must differ there or their documents would share an entry in served.
            const QByteArray id = "9" + gtins[i].right(4).toLatin1(); // no leading zero: a JSON number
            body += (i ? "," : "") + QByteArray(R"({"goodId":)") + id
                    + R"(,"xml":"<?xml version=\"1.0\"?>\r\n<card gtin=\")" + gtins[i].toLatin1()
                    + R"(\">\u0411\u0410\u0414 №)" + id + R"( &amp; \"Омега\"</card>\r\n"})";
            // The same document after JSON decoding, in UTF-8. The entity &amp; stays as it is,
            // since it belongs to the XML and not to the JSON. Entries are added to what served
            // already holds, so one hash can collect several replies.
            served[QString::fromLatin1(id)] =
                QStringLiteral("<?xml version=\"1.0\"?>\r\n<card gtin=\"%1\">БАД №%2 &amp; \"Омега\"</card>\r\n")
                    .arg(gtins[i], QString::fromLatin1(id))
                    .toUtf8();
        }
        FakeService::Reply reply;
        reply.body = body + R"(],"errors":[]}})";
        return reply;
    }

    // Each posted document is the catalogue's own bytes and its signature verifies over them.
    static void ExpectBioSignedOverServedBytes(const QList<FakeService::Request> &posts,
                                               const QHash<QString, QByteArray> &served, int count)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // failed and carries on.
        int seen = 0;
        for (const FakeService::Request &r : posts) {
            // With exceptions switched off, a body that doesn't parse gives a discarded value,
            // which fails the is_array check below and prints the body instead of throwing.
            const nlohmann::json body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
            ASSERT_TRUE(body.is_array()) << r.body.toStdString();
            for (const auto &d : body) {
                ++seen;
                // Exactly goodId, base64Xml and signature. The id must go back as a string
                // although BioDocuments served it as a number.
                ASSERT_TRUE(d.is_object() && d.size() == 3) << d.dump();
                ASSERT_TRUE(d["goodId"].is_string()) << d.dump();
                const QString id = QString::fromStdString(d["goodId"].get<std::string>());
                ASSERT_TRUE(served.contains(id)) << id.toStdString();
                const QByteArray base64 = QByteArray::fromStdString(d["base64Xml"].get<std::string>());
                // Checked on its own because fromBase64 skips characters outside the alphabet by
                // default, so a wrapped text would still decode to the right bytes.
                EXPECT_FALSE(base64.contains('\r') || base64.contains('\n'));
                EXPECT_EQ(QByteArray::fromBase64(base64), served[id]) << id.toStdString();
                // Verified against the served bytes, not the posted ones, so a document re-encoded
                // or with changed line ends before signing fails here too.
                const TrueApiDocsFake::CmsCheck check =
                    TrueApiDocsFake::VerifyCms(QString::fromStdString(d["signature"].get<std::string>()), served[id]);
                EXPECT_TRUE(check.ok) << id.toStdString();
                EXPECT_TRUE(check.detached) << id.toStdString();
            }
        }
        // Without the count an empty list of posts, or a batch with a document left out, would
        // pass the loops above.
        EXPECT_EQ(seen, count);
    }

    // The error panel's line of a batch the catalogue signed whole: the documents' ids in quotes.
    static QString BioSignedLine(const QStringList &goodIds)
    {
        // For the ids 90001 and 90002 the quoted part reads "90001","90002": the separator closes
        // one quote and opens the next.
        return QStringLiteral("Карточки \"") + goodIds.join(QStringLiteral("\",\""))
               + QStringLiteral("\" успешно подписаны и опубликованы");
    }
    // The ids BioDocuments gives the documents of the GTINs.
    static QStringList BioDocumentIds(const QStringList &gtins)
    {
        // Has to follow the same rule as the id in BioDocuments, a 9 and the last four digits, or
        // the expected lines name other documents.
        QStringList ids;
        for (const QString &gtin : gtins)
            ids << QStringLiteral("9") + gtin.right(4);
        return ids;
    }

    static void BioClick(QPushButton *b)
    {
        // Tests that don't choose a filter show pSignAll before calling this. When the button
        // isn't visible the failure gives its name, and no click is sent.
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

// Thirteen waiting cards make one full batch of ten and a rest of three, so the split, the order
// of the batches and the progress can all be seen in one run.
TEST_F(BioPubSigning, TwoBatchesAreAskedWithTheTokenSignedOverTheBytesServedAndPosted)
{
    StartSigning();
    const QList<QStringList> rows = BioListedRows(13);
    const QStringList gtins = BioWaitingGtins(rows);
    ASSERT_EQ(gtins.size(), 13);
    QHash<QString, QByteArray> served;
    // Scripted replies are used up one per call, so the first ten GTINs must be scripted before
    // the last three. Both fill the same served, which the signature check needs whole.
    catalogue.ScriptOnce(Call::Documents, BioDocuments(gtins.mid(0, 10), served));
    catalogue.ScriptOnce(Call::Documents, BioDocuments(gtins.mid(10), served));
    QList<int> progress;
    QStringList errorLines;
    bool panelsHidden = false;
    QString mode;
    CardForm *shown = WithForm([&](CardForm *f) {
        // Connected before the click, so the first value of the run is caught as well.
        QObject::connect(f->pb1, &QProgressBar::valueChanged, [&](int v) { progress << v; });
        LoadListedCards(f, rows);
        f->cbStatOtbor->setCurrentIndex(0);
        // Setting the index from code does not send activated, which Qt keeps for a choice by the
        // user, so the test sends it itself. Nothing here shows pSignAll by hand; BioClick then
        // checks that the button can be reached.
        emit f->cbStatOtbor->activated(0);
        BioClick(f->sbSignAll);
        errorLines = f->mmErr->toPlainText().split(QLatin1Char('\n'));
        // isHidden tells whether the widget itself was hidden. Unlike a negated isVisible, it
        // doesn't also come true because a parent is out of sight.
        panelsHidden = f->pb1->isHidden() && f->pErr->isHidden();
        mode = f->CardTableMode;
    });
    ExpectBioForm(shown);

    const QList<FakeService::Request> documents = catalogue.Requests(Call::Documents);
    ASSERT_EQ(documents.size(), 2);
    // Taken from the waiting GTINs, so the two published cards of the list must appear in neither
    // request.
    const QStringList expectedBatches[] = {gtins.mid(0, 10), gtins.mid(10)};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Compared as exact bytes: the order of the members, the absence of blanks and the
        // agreement flag all count.
        EXPECT_EQ(documents[i].body, QByteArray(R"({"gtins":[")") + expectedBatches[i].join(R"(",")").toLatin1()
                                         + R"("],"publicationAgreement":true})");
        EXPECT_EQ(documents[i].headers.value("authorization"), QStringLiteral("Bearer tok-bio-1"));
        EXPECT_FALSE(documents[i].query.contains(QStringLiteral("apikey")));
    }
    const QList<FakeService::Request> posts = catalogue.Requests(Call::PublishSigned);
    ASSERT_EQ(posts.size(), 2);
    for (const FakeService::Request &r : posts) {
        EXPECT_EQ(r.headers.value("authorization"), QStringLiteral("Bearer tok-bio-1"));
        EXPECT_EQ(r.headers.value("content-encoding"), QStringLiteral("base64"));
    }
    ExpectBioSignedOverServedBytes(posts, served, 13);
    // 0 at the start, 10 after the first batch, 13 after the second. Values that follow, such as a
    // reset when the run ends, are left unchecked.
    EXPECT_EQ(progress.mid(0, 3), (QList<int>{0, 10, 13}));
    // The panel names the ids of the served documents, 90001 and so on, not the GTINs that were
    // asked for.
    EXPECT_EQ(errorLines, (QStringList{BioSignedLine(BioDocumentIds(gtins.mid(0, 10))),
                                       BioSignedLine(BioDocumentIds(gtins.mid(10)))}));
    EXPECT_TRUE(panelsHidden);
    EXPECT_EQ(dialogs->Texts(), QStringList{"Все карточки успешно подписаны"});
    EXPECT_EQ(mode, QStringLiteral("AL")) << "the list stays as it was";
    EXPECT_TRUE(catalogue.Requests(Call::OwnCards).isEmpty()) << "no details are asked after the run";
}

// Each batch's answer goes to the error panel in the form's wording: the cards signed, those
// refused, both, neither, or the refusal of the post. The run ends saying all were signed only
// when they were, and the pop-up shows its card's answer the same way.
TEST_F(BioPubSigning, EachAnswerIsToldAndTheRunEndsWithWhatCameOfIt)
{
    // Built from the same rule the form uses, with this group's own text for status 0 passed in,
    // so the case checks where the text goes and not its wording.
    const QString refused = QStringLiteral("Ошибка (500) ") + nk::NkHttpStatusText(500, BioDescriptor().status0Text);
    // Ten waiting cards are the upper edge of one batch: a single line is expected, with no empty
    // second batch. The error count is the number of refusals in an answered post, 1 for ten cards
    // with one message, but every card of the batch when the post itself fails, 3 for the status
    // 500.
    const struct {
        const char *name;
        int waiting;
        // Needed because an empty reply is a value like any other: false leaves the post to the
        // fake's usual answer, and memo is then not read.
        bool scripted;
        FakeService::Reply reply; // the answer to the first post
        QStringList memo;         // the error panel's lines of the first batch
        QString shown;            // the run's last word
    } cases[] = {
        {"exactly ten, all signed", 10, false, {}, {}, "Все карточки успешно подписаны"},
        {"signed and refused",
         3,
         true,
         SignedReply({"4607000000001", "4607000000002"}, {"нет сертификата"}),
         {R"(Карточки "4607000000001","4607000000002" успешно подписаны и опубликованы)",
          R"(Не удалось подписать {"message":"нет сертификата"})"},
         "Подписано карточек: 2 из 3\r\nОшибок: 1\r\nПакет 1 (3 карт.): нет сертификата"},
        {"refused only",
         10,
         true,
         SignedReply({}, {"в архиве"}),
         {R"(Не удалось подписать {"message":"в архиве"})"},
         "Подписано карточек: 0 из 10\r\nОшибок: 1\r\nПакет 1 (10 карт.): в архиве"},
        {"both lists empty",
         3,
         true,
         SignedReply({}, {}),
         {""},
         "Подписано карточек: 0 из 3\r\nПакет 1 (3 карт.): подписано 0 из 3"},
        {"the post refused",
         3,
         true,
         Refusal(500, {"сбой"}),
         {refused},
         "Подписано карточек: 0 из 3\r\nОшибок: 3\r\nПакет 1 (3 карт.): " + refused},
    };
    StartSigning();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        const QList<QStringList> rows = BioListedRows(c.waiting);
        const QStringList gtins = BioWaitingGtins(rows);
        if (c.scripted)
            catalogue.ScriptOnce(Call::PublishSigned, c.reply);
        QStringList memo;
        WithForm([&](CardForm *f) {
            // Text placed before the run shows that the answers are appended and don't replace
            // what the panel held.
            f->mmErr->setPlainText(QStringLiteral("строка до"));
            LoadListedCards(f, rows);
            f->pSignAll->show();
            BioClick(f->sbSignAll);
            memo = f->mmErr->toPlainText().split(QLatin1Char('\n'));
        });
        // With no documents scripted, the ids in the signed line are expected to be the GTINs
        // themselves, unlike the 9NNNN ids of BioDocuments. An answer with both lists empty still
        // adds one line, an empty one.
        const QStringList expected =
            QStringList{QStringLiteral("строка до")} + (c.scripted ? c.memo : QStringList{BioSignedLine(gtins)});
        EXPECT_EQ(memo, expected) << "the panel keeps what it held";
        EXPECT_EQ(dialogs->Texts(), QStringList{c.shown});

        // The pop-up's card, answered the same way.
        dialogs->Clear();
        // The first script was used up by the batch run, so the same answer is queued again for
        // the single card.
        if (c.scripted)
            catalogue.ScriptOnce(Call::PublishSigned, c.reply);
        WithForm([&](CardForm *f) {
            LoadListedCards(f, rows);
            // Row 2 is the second card, gtins[1], as the first published card comes only at row 5.
            f->sgNK->SetRow(2);
            ASSERT_TRUE(f->N4->isVisible());
            f->N4->trigger();
        });
        // The panel's lines come as one message joined by CR LF. The scripted answers are shown as
        // the catalogue gave them, so the first scripted case names two cards although only one
        // was sent.
        const QString answer = c.scripted ? c.memo.join(QStringLiteral("\r\n")) : BioSignedLine({gtins[1]});
        EXPECT_EQ(dialogs->Texts(), QStringList{answer});
    }
}

// Without the catalogue the batch run stops at once; the one card of the pop-up says so in
// the form's own wording for a request that never left.
TEST_F(BioPubSigning, WithoutTheCatalogueNothingIsSignedAndTheFormSaysWhy)
{
    const struct {
        const char *name;
        bool popUp;
        const char *shown;
    } cases[] = {
        {"every waiting card", false,
         "Сервер Честного знака не доступен или отсутствует интернет\r\n"
         "Повторите попытку позднее"},
        {"the card of the pop-up", true, "Ошибка (0) Запрос не отправлен. Проверьте доступность интернета"},
    };
    // The token and the certificate are as in the other tests; only the host differs, so the
    // messages can come from nothing but the missing connection.
    StartSigning(NoConnectionHost());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        // Starts as false, so a lambda left early by its ASSERT fails the last check instead of
        // passing unseen.
        bool runEnded = false;
        WithForm([&](CardForm *f) {
            LoadListedCards(f, BioListedRows(3));
            if (c.popUp) {
                f->sgNK->SetRow(2);
                ASSERT_TRUE(f->N4->isVisible());
                f->N4->trigger();
            } else {
                f->pSignAll->show();
                BioClick(f->sbSignAll);
            }
            runEnded = f->pb1->isHidden();
        });
        EXPECT_EQ(dialogs->Texts(), QStringList{QString::fromUtf8(c.shown)});
        EXPECT_TRUE(runEnded);
    }
    EXPECT_TRUE(catalogue.Requests(Call::PublishSigned).isEmpty());
}

// The reply holds a document and an error at once. The document must still be signed and posted,
// and the error is told after the success in a message of its own.
TEST_F(BioPubSigning, TheCardOfThePopUpIsSignedAndTheCatalogueErrorsShown)
{
    StartSigning();
    const QList<QStringList> rows = BioListedRows(3);
    const QString gtin = rows[2][1];
    QHash<QString, QByteArray> served;
    FakeService::Reply reply = BioDocuments({gtin}, served);
    // Puts one message into the empty errors list that BioDocuments writes. The text replaced must
    // match that literal exactly, or the reply stays without errors.
    reply.body.replace(R"("errors":[])", R"("errors":[{"message":"карточка в архиве"}])");
    catalogue.ScriptOnce(Call::Documents, reply);
    WithForm([&](CardForm *f) {
        LoadListedCards(f, rows);
        f->sgNK->SetRow(2);
        ASSERT_TRUE(f->N4->isVisible());
        f->N4->trigger();
    });
    const QList<FakeService::Request> documents = catalogue.Requests(Call::Documents);
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].body, (R"({"gtins":[")" + gtin + R"("],"publicationAgreement":true})").toLatin1());
    EXPECT_EQ(documents[0].headers.value("authorization"), QStringLiteral("Bearer tok-bio-1"));
    ExpectBioSignedOverServedBytes(catalogue.Requests(Call::PublishSigned), served, 1);
    // The order of the two messages is part of the check, and each catalogue message ends with its
    // own CR LF.
    EXPECT_EQ(dialogs->Texts(), (QStringList{BioSignedLine(BioDocumentIds({gtin})),
                                             "Ошибки при подписании карточек: \r\nкарточка в архиве\r\n"}));
}

// The pop-up's card whose documents don't come as documents: a reply that can't be read says
// so, one without documents shows only the catalogue's errors, and nothing is posted.
TEST_F(BioPubSigning, ThePopUpsCardWithoutDocumentsToSignSaysWhy)
{
    FakeService::Reply noDocuments;
    noDocuments.body = R"({"result":{"xmls":[],"errors":[{"message":"карточка в архиве"}]}})";
    const struct {
        const char *name;
        FakeService::Reply documents;
        QStringList shown;
    } cases[] = {
        {"a page of the server's", NotJson(), {"Произошла ошибка при разборе ответа. Попробуйте позже."}},
        {"no documents", noDocuments, {"Ошибки при подписании карточек: \r\nкарточка в архиве\r\n"}},
    };
    StartSigning();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        catalogue.ScriptOnce(Call::Documents, c.documents);
        WithForm([&](CardForm *f) {
            LoadListedCards(f, BioListedRows(3));
            f->sgNK->SetRow(2);
            ASSERT_TRUE(f->N4->isVisible());
            f->N4->trigger();
        });
        EXPECT_EQ(dialogs->Texts(), c.shown);
    }
    // Looked at once after the loop, so it covers both cases.
    EXPECT_TRUE(catalogue.Requests(Call::PublishSigned).isEmpty());
}

// A producer key set changes none of the publication's requests: the documents of the batch
// run and of the pop-up card go with the token alone. The exchange log sees both document
// requests with their bodies after "Document: ", and never the signed documents.
TEST_F(BioPubSigning, TheDocumentsGoWithTheTokenAloneAndTheLogKeepsTheFormsWay)
{
    StartSigning();
    const QList<QStringList> rows = BioListedRows(3);
    const QStringList gtins = BioWaitingGtins(rows);
    QHash<QString, QByteArray> served;
    // The batch run takes the first reply with three documents, the single card the second with
    // one. gtins[1] belongs to row 2, selected below.
    catalogue.ScriptOnce(Call::Documents, BioDocuments(gtins, served));
    catalogue.ScriptOnce(Call::Documents, BioDocuments({gtins[1]}, served));
    // The log file is emptied before logging is switched on, so the counts below cover this test's
    // requests alone.
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    ExchangeLogOn = true;
    WithForm([&](CardForm *f) {
        // Blanks around the key make sure that it is set but not in its plain form; the search for
        // key-7 in the log finds it with or without them.
        f->ProducerApiKey = QStringLiteral(" key-7 ");
        LoadListedCards(f, rows);
        f->pSignAll->show();
        BioClick(f->sbSignAll);
        // The list is loaded afresh, so row 2 is again the second waiting card whatever the run
        // did to the table.
        LoadListedCards(f, rows);
        f->sgNK->SetRow(2);
        ASSERT_TRUE(f->N4->isVisible());
        f->N4->trigger();
    });
    // The switch is global and would go on logging in later tests. An ASSERT failing inside the
    // lambda leaves only the lambda, so this line is still reached.
    ExchangeLogOn = false;

    const QList<FakeService::Request> documents = catalogue.Requests(Call::Documents);
    ASSERT_EQ(documents.size(), 2);
    for (const FakeService::Request &r : documents) {
        EXPECT_EQ(r.headers.value("authorization"), QStringLiteral("Bearer tok-bio-1"));
        EXPECT_EQ(r.query, QString());
    }
    ASSERT_EQ(catalogue.Requests(Call::PublishSigned).size(), 2);
    // Three documents from the run and one from the single card make four, although served has
    // only three ids: the second card is signed twice over the same bytes.
    ExpectBioSignedOverServedBytes(catalogue.Requests(Call::PublishSigned), served, 4);

    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    // The log is text in code page 1251, decoded above. The expected part ends after the GTINs, so
    // the rest of the body is left open.
    const QString batchBody = QStringLiteral(R"(Document: {"gtins":[")") + gtins.join(R"(",")") + R"("],)";
    const QString cardBody = QStringLiteral(R"(Document: {"gtins":[")") + gtins[1] + R"("],)";
    EXPECT_TRUE(log.contains(batchBody)) << log.toStdString();
    EXPECT_TRUE(log.contains(cardBody)) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("/v3/feed-product-document")), 2) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("feed-product-sign-pkcs"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("base64Xml"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("key-7"))) << log.toStdString();
}

// The run's lines for a publication refused or never sent name the form's own texts.
TEST(BioPubSigningRules, RunLinesUseTheFormsStatusTexts)
{
    const QString status0 = BioDescriptor().status0Text;
    EXPECT_EQ(status0, QStringLiteral("Запрос не отправлен. Проверьте доступность интернета"));
    const struct {
        int status;
        const char *line;
    } cases[] = {
        {0, "Ошибка (0) Запрос не отправлен. Проверьте доступность интернета"},
        {401, "Ошибка (401) Не авторизован, в запросе отсутствует apikey/token"},
    };
    for (const auto &c : cases) {
        // A new run for each status keeps the counts apart. The post carried both cards, so its
        // failure counts as two errors, one per card and not one per request.
        nk::SignRun run(2, status0, BioDescriptor().publication.wording);
        EXPECT_EQ(run.Posted({"4607000000001", "4607000000002"}, c.status, QString()), QString::fromUtf8(c.line))
            << c.status;
        EXPECT_EQ(run.Errors(), 2);
    }
}

// --- Workbooks ---

class BioPubWorkbook : public CardWorkbookFixture<BioPubFormTest>
{
protected:
    // Prepared cards as adding leaves them: the card columns' titles, then the rows, fitted.
    static void PutBioCards(CardForm *f, const QList<QStringList> &cards)
    {
        // The titles and the width come from the group's descriptor, so the prepared table follows
        // its columns. Row 0 holds the titles, hence one row more than there are cards and r + 1
        // below.
        const auto &columns = f->Descriptor().columns;
        QStringList titles;
        for (const nk::CardColumn &c : columns)
            titles << c.title;
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(int(columns.size()));
        f->sgNK->SetRowCount(int(cards.size()) + 1);
        f->sgNK->SetRows(0, titles);
        for (int r = 0; r < cards.size(); ++r)
            f->sgNK->SetRows(r + 1, cards[r]);
        f->sgNK->SetGridLineWidth(1);
        f->AutoSizeCardTable(0);
    }
};

// A card of 33 cells: group, name, brand, and the cells given by column.
QStringList BioPubCard(const QString &name, const QList<QPair<int, QString>> &cells = {})
{
    // The list starts with 33 empty cells. The given cells are written last and may replace a
    // default; their columns must lie between 0 and 32.
    QStringList row(33);
    row[0] = QStringLiteral("2106");
    row[1] = name;
    row[2] = QStringLiteral("Здоровье");
    row[26] = QStringLiteral("4607000000015");
    row[27] = QStringLiteral("Единица товара");
    for (const auto &[col, text] : cells)
        row[col] = text;
    return row;
}

// The table goes out as it stands, line breaks and all, and comes back with each line feed a
// blank. (A carriage return is written as the escape "_x000D_", which the reader does not turn
// back yet; the plain rule below holds what it becomes.)
TEST_F(BioPubWorkbook, CardsSavedAndOpenedAgainComeBackWithLineBreaksAsBlanks)
{
    StartBio(QString());
    const QString path = Path("bio.xlsx");
    // Apart from the line feeds, the cells hold quotes, a tab, a backslash, a degree sign and a
    // date as text, all of which must come back unchanged.
    const QList<QStringList> cards{
        BioPubCard(QStringLiteral("Витамин C\nшипучий"), {{12, QStringLiteral("аскорбиновая кислота\n\nсорбит")}}),
        BioPubCard(QStringLiteral("Омега-3 \"Арктика\"\tкапсулы"), {{15, QStringLiteral("Хранить при t\\25 °C")}}),
        BioPubCard(QStringLiteral("Магний B6"),
                   {{14, QStringLiteral("24")}, {17, QStringLiteral("2022-04-10 00:00:00")}}),
    };
    QList<QStringList> before;
    QList<QStringList> after;
    QString mode;
    QString count;
    bool searchShown = false;
    CardForm *shown = WithForm([&](CardForm *f) {
        PutBioCards(f, cards);
        before = GridRows(f->sgNK);
        Save(f, path);
        // Emptied before opening, so the rows read afterwards can come only from the file.
        f->ClearSgNk();
        Open(f, path);
        after = GridRows(f->sgNK);
        mode = f->CardTableMode;
        count = f->lbItog->text();
        searchShown = f->pSearsh->isVisible();
    });
    ExpectBioForm(shown);
    // The titles and three cards. The size is asserted because the expected rows are changed by
    // index below.
    ASSERT_EQ(before.size(), 4);
    // The file still has the line feeds, so it is opening, not saving, that turns them into
    // blanks.
    EXPECT_EQ(SheetRows(path), before) << "saved unchanged";
    QList<QStringList> expected = before;
    expected[1][1] = QStringLiteral("Витамин C шипучий");
    // Two line feeds give two blanks; they are not merged into one.
    expected[1][12] = QStringLiteral("аскорбиновая кислота  сорбит");
    EXPECT_EQ(after, expected);
    EXPECT_EQ(mode, QStringLiteral("TK"));
    EXPECT_EQ(count, QStringLiteral("3"));
    EXPECT_TRUE(searchShown);

    const QList<ScriptedDialogs::Shown> &log = dialogs->Log();
    // The dialogs are logged in the order shown, save and then open. The size is asserted first
    // because both entries are read by index.
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0].kind, QStringLiteral("save"));
    EXPECT_EQ(log[0].fileName, QStringLiteral("Описание товаров для НК Korvana bio ИНН ") + kInn);
    EXPECT_EQ(log[0].filter, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(log[1].kind, QStringLiteral("open"));
    EXPECT_EQ(log[1].text, QStringLiteral("Файл выгрузки из Национального каталога"));
    EXPECT_EQ(log[1].filter, QStringLiteral("Файлы выгрузки из Национального каталога(*.xlsx)|*.xlsx"));
    EXPECT_EQ(ReadXlsxSheetTitles(path).titles, QStringList{"Описания товаров"});
}

// In the list mode saving writes another sheet than for prepared cards: an empty quantity, the
// GTIN with a 0 in front, 13 digits becoming 14, and the name.
TEST_F(BioPubWorkbook, ListedCardsAreSavedAsTheGtinsForOrderingCodesUnderTheGroupsName)
{
    StartBio(QString());
    const QString path = Path("gtins.xlsx");
    const QList<QStringList> listed = ListedCardRows();
    WithForm([&](CardForm *f) {
        LoadListedCards(f, listed);
        Save(f, path);
    });
    // value(0) gives an empty entry when no dialog was shown, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(dialogs->Log().value(0).fileName, QStringLiteral("Описание Gtin для заказов Korvana bio ИНН ") + kInn);
    EXPECT_EQ(ReadXlsxSheetTitles(path).titles, QStringList{"Gtin для заказов"});
    const QList<QStringList> rows = SheetRows(path);
    ASSERT_EQ(rows.size(), listed.size());
    EXPECT_EQ(rows[0], (QStringList{"Кол-во", "GTIN", "Наименование"}));
    for (int r = 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], (QStringList{"", "0" + listed[r][1], listed[r][2]})) << r;
}

// What an opened sheet becomes in the table, through the button.
TEST_F(BioPubWorkbook, OpenedSheetsKeepRowsWithAGroupOrANameAndNoMoreThan35Columns)
{
    QStringList wideTitles;
    QStringList wideRow;
    // Forty columns against a limit of 35: columns 0 to 34 stay and 35 to 39 are cut, in the
    // titles as in the row.
    for (int col = 0; col < 40; ++col) {
        wideTitles << QStringLiteral("Колонка %1").arg(col);
        wideRow << QStringLiteral("%1").arg(col);
    }
    // A row stays when its first or second cell has text, and a cell of blanks counts as empty.
    // The title row is held to the same rule, so the second case loses it and its card moves up to
    // row 0.
    const struct {
        const char *name;
        std::vector<QStringList> sheet;
        QList<QStringList> table;
    } cases[] = {
        {"a row of a brand alone goes, one of a name alone stays",
         {{"ТН ВЭД", "Наименование товара", "Товарный знак"},
          {"", " ", "Здоровье"},
          {"", "Витамин D3", ""},
          {"2106", "", ""}},
         {{"ТН ВЭД", "Наименование товара", "Товарный знак"}, {"", "Витамин D3", ""}, {"2106", "", ""}}},
        {"titles without their first two cells go too",
         {{"", "", "Товарный знак"}, {"2106", "Витамин D3", "Здоровье"}},
         {{"2106", "Витамин D3", "Здоровье"}}},
        {"the website's template opens as cards",
         {{"Код ТНВЭД", "Полное наименование товара"}, {"Tnved", "2478"}, {"value", "value"}},
         {{"Код ТНВЭД", "Полное наименование товара"}, {"Tnved", "2478"}, {"value", "value"}}},
        {"dates stay as written",
         {{"ТН ВЭД", "Наименование товара", "Дата"}, {"2106", "Витамин D3", "2022-04-10 00:00:00"}},
         {{"ТН ВЭД", "Наименование товара", "Дата"}, {"2106", "Витамин D3", "2022-04-10 00:00:00"}}},
        {"a wide sheet is cut", {wideTitles, wideRow}, {wideTitles.mid(0, 35), wideRow.mid(0, 35)}},
    };
    StartBio(QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        // Each case gets a workbook of its own, named after the case.
        const QString path = Path(QString::fromUtf8(c.name) + ".xlsx");
        ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Лист1"), c.sheet}}));
        QList<QStringList> table;
        QString mode;
        WithForm([&](CardForm *f) {
            Open(f, path);
            table = GridRows(f->sgNK);
            mode = f->CardTableMode;
        });
        // Only messages are compared, since the open dialog itself is in the log as well.
        EXPECT_EQ(dialogs->Texts("message"), QStringList());
        EXPECT_EQ(table, c.table);
        EXPECT_EQ(mode, QStringLiteral("TK"));
    }
}

// --- The plain rules as the group's data sets them ---

TEST(BioPubWorkbookRules, SheetsBecomeCardTables)
{
    // In the first case the tab and the CR LF count as blank, so the row goes although its third
    // cell has a unit; of four rows the titles and the name alone remain.
    const struct {
        const char *name;
        QList<QStringList> sheet;
        QList<QStringList> table;
    } cases[] = {
        {"blank and control-only first cells drop the row",
         {{"ТН ВЭД", "Наименование товара", "ЕИ"}, {"\t", "\r\n", "шт"}, {" ", "", ""}, {"", "Витамин", ""}},
         {{"ТН ВЭД", "Наименование товара", "ЕИ"}, {"", "Витамин", ""}}},
        {"the template is no refusal",
         {{"a", "b"}, {"Tnved", "c"}, {"value", "d"}},
         {{"a", "b"}, {"Tnved", "c"}, {"value", "d"}}},
        {"a sets title is a card title here",
         {{"ГТИН набора", "Название набора"}, {"4607000000015", "Набор"}},
         {{"ГТИН набора", "Название набора"}, {"4607000000015", "Набор"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int cols = 0;
        // Rows may differ in length, so the table is made as wide as the longest one.
        for (const QStringList &row : c.sheet)
            cols = std::max(cols, int(row.size()));
        StringTable cells(cols, int(c.sheet.size()));
        for (int r = 0; r < c.sheet.size(); ++r)
            cells.SetRows(r, c.sheet[r]);
        // The cells are moved in and not used again, which is why the sizes are taken from the
        // case and not from the table.
        const nk::CardSheet sheet =
            nk::CardTableFromSheet(BioDescriptor(), std::move(cells), cols, int(c.sheet.size()));
        EXPECT_EQ(sheet.kind, nk::CardSheetKind::Cards);
        QList<QStringList> rows;
        for (int r = 0; r < sheet.table.RowCount(); ++r)
            rows << sheet.table.Rows(r);
        EXPECT_EQ(rows, c.table);
    }
}

// CR LF is two characters and so becomes two blanks, the same as LF CR. Tabs, quotes and
// backslashes are no line breaks and stay.
TEST(BioPubWorkbookRules, LineBreaksBecomeBlanksOneForEachCharacter)
{
    const struct {
        const char *text;
        const char *one;
    } cases[] = {
        {"Витамин C\r\nшипучий", "Витамин C  шипучий"},
        {"a\nb", "a b"},
        {"a\rb", "a b"},
        {"\n\r", "  "},
        {"\\ \"q\"\t", "\\ \"q\"\t"},
        {"", ""},
    };
    StringTable table(2, int(std::size(cases)));
    // The second column has a line feed in every row, row 0 included, so a rule that skipped the
    // titles or handled only the first column would fail.
    for (int r = 0; r < int(std::size(cases)); ++r)
        table.SetRows(r, {QString::fromUtf8(cases[r].text), QStringLiteral("x\ny")});
    nk::CellsOnOneLine(table);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        EXPECT_EQ(table.Cells(0, r), QString::fromUtf8(cases[r].one)) << cases[r].text;
        EXPECT_EQ(table.Cells(1, r), QStringLiteral("x y")) << "titles and every column";
    }
}

// The table is the same in all four cases: the mode chooses the wording, TK for the cards and AL
// for the GTINs, and the group code stands before the ИНН. Without a code its blank goes too, so
// no double blank is left in the name.
TEST(BioPubWorkbookRules, OfferedNamesCarryTheGroupCode)
{
    StringTable table(3, 2);
    table.SetRows(0, {"ТН ВЭД", "GTIN", "Наименование"});
    table.SetRows(1, {"2106", "4607000000015", "Витамин"});
    const struct {
        const char *mode;
        const char *group;
        const char *name;
    } cases[] = {
        {"TK", "bio", "Описание товаров для НК Korvana bio ИНН 7707083893"},
        {"AL", "bio", "Описание Gtin для заказов Korvana bio ИНН 7707083893"},
        {"TK", "", "Описание товаров для НК Korvana ИНН 7707083893"},
        {"AL", "", "Описание Gtin для заказов Korvana ИНН 7707083893"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::CardWorkbookSheetOf(table, QString::fromUtf8(c.mode), QStringLiteral("7707083893"), {64, 64, 64},
                                          QString::fromUtf8(c.group))
                      .proposedName,
                  QString::fromUtf8(c.name))
            << c.mode << " " << c.group;
}

} // namespace
