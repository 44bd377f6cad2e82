// The fake services on 127.0.0.1 for trying the program by hand: EDO lite's documents (two
// incoming УПД with codes, their print, archive and acceptance events, and the journal's two
// lists), the National Catalogue's own cards, the True API's sign-in, the counterparty
// look-ups, the register of medical devices and a certificate store with one signer. Prints the settings lines that point the
// program at them, then serves until killed.
//
//   scripts/run.sh --stand   starts it and the program with a settings file of these lines
#include "fake/catalogue_fake.h"
#include "fake/edo_lite_fake.h"
#include "fake/edo_party_fake.h"
#include "fake/fake_services.h"
#include "fake/registry_fake.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <array>

namespace {

// The smallest PDF a viewer opens: one empty A4 page.
QByteArray StandPdf()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

// A УПД of the tests' own data (tests/data/upd), bytes as the file holds them.
QByteArray StandUpd(const char *name)
{
    const QString root = qEnvironmentVariableIsSet("KORVANA_SOURCE_DIR")
                             ? qEnvironmentVariable("KORVANA_SOURCE_DIR")
                             : QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
    QFile file(root + QStringLiteral("/tests/data/upd/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // The compiler may have recorded this file's path relative to the build folder.
        qWarning("fake_stand: %s not found; set KORVANA_SOURCE_DIR to the checkout", qPrintable(file.fileName()));
        return {};
    }
    return file.readAll();
}

quint32 StandCrc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ quint8(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void StandPut(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A zip archive that stores one file as it is, as the document exchange's archive holds it.
QByteArray StandZip(const QByteArray &name, const QByteArray &data)
{
    const quint32 crc = StandCrc32(data);
    const quint32 size = quint32(data.size());
    QByteArray zip;
    StandPut(zip, 0x04034b50, 4); // local file header
    StandPut(zip, 20, 2);
    StandPut(zip, 0, 2);    // flags
    StandPut(zip, 0, 2);    // stored
    StandPut(zip, 0, 2);    // time
    StandPut(zip, 0x21, 2); // 01.01.1980
    StandPut(zip, crc, 4);
    StandPut(zip, size, 4);
    StandPut(zip, size, 4);
    StandPut(zip, quint32(name.size()), 2);
    StandPut(zip, 0, 2);
    zip += name + data;
    const quint32 central = quint32(zip.size());
    StandPut(zip, 0x02014b50, 4);
    StandPut(zip, 20, 2);
    StandPut(zip, 20, 2);
    StandPut(zip, 0, 2);
    StandPut(zip, 0, 2);
    StandPut(zip, 0, 2);
    StandPut(zip, 0x21, 2);
    StandPut(zip, crc, 4);
    StandPut(zip, size, 4);
    StandPut(zip, size, 4);
    StandPut(zip, quint32(name.size()), 2);
    StandPut(zip, 0, 2); // extra
    StandPut(zip, 0, 2); // comment
    StandPut(zip, 0, 2); // disk
    StandPut(zip, 0, 2); // internal attributes
    StandPut(zip, 0, 4); // external attributes
    StandPut(zip, 0, 4); // offset of the local header
    zip += name;
    const quint32 centralSize = quint32(zip.size()) - central;
    StandPut(zip, 0x06054b50, 4); // end of the central directory
    StandPut(zip, 0, 2);
    StandPut(zip, 0, 2);
    StandPut(zip, 1, 2);
    StandPut(zip, 1, 2);
    StandPut(zip, centralSize, 4);
    StandPut(zip, central, 4);
    StandPut(zip, 0, 2);
    return zip;
}

EdoLiteFake::ListEntry StandEntry(const char *id, const QString &number, const QString &party, const char *inn,
                                  int type, int status, qint64 kopecks, int daysAgo)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EdoLiteFake::ListEntry e;
    e.id = QString::fromLatin1(id);
    e.number = number;
    e.partyName = party;
    e.partyInn = QString::fromLatin1(inn);
    e.type = type;
    e.status = status;
    e.totalPrice = kopecks;
    e.totalVatAmount = kopecks / 6;
    e.date = now - qint64(daysAgo) * 86400;
    e.createTimeStamp = e.date + 3600;
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;
    const QString thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});

    // The program signs in with the store's signer.
    TrueApiFake::AnswerSignIn(fake, QStringLiteral("stand-token"), QStringLiteral("stand-token"));

    EdoLiteFake::OutgoingDocs outgoing(fake);
    outgoing.ScriptUpload(EdoLiteFake::UploadReply::Created);
    outgoing.ScriptSignature(EdoLiteFake::SignatureReply::Created);
    outgoing.SetPdf(StandPdf());

    // The journal's documents: two incoming УПД with codes, waiting for a signature, one
    // signed; two outgoing ones the program may have sent.
    EdoLiteFake::IncomingDocs incoming(fake);
    const struct {
        const char *id, *file;
        QString number;
        int type, status;
        qint64 kopecks;
        int daysAgo;
    } incomingDocs[] = {
        {"in-5f1c2a3b-0001", "upd_501_schfdop.xml", QStringLiteral("A-17"), 504, 3, 1250000, 1},
        {"in-5f1c2a3b-0002", "upd_503_00030.xml", QStringLiteral("B-5"), 520, 3, 87050, 3},
        {"in-5f1c2a3b-0003", "upd_501_obst5.xml", QStringLiteral("A-18"), 504, 4, 330000, 10},
    };
    QList<nlohmann::ordered_json> incomingItems;
    for (const auto &d : incomingDocs) {
        const QByteArray upd = StandUpd(d.file);
        incoming.AddDocument(QString::fromLatin1(d.id), upd);
        incoming.SetArchive(QString::fromLatin1(d.id), StandZip(QByteArray(d.file), upd));
        incomingItems.append(EdoLiteFake::IncomingItem(StandEntry(
            d.id, d.number, QStringLiteral("ООО «Поставщик»"), "7709876543", d.type, d.status, d.kopecks, d.daysAgo)));
    }
    incoming.SetPdf(StandPdf());
    incoming.SetList(true, incomingItems);

    const struct {
        const char *id;
        QString number;
        int status;
        int daysAgo;
    } outgoingDocs[] = {
        {"out-5f1c2a3b-0001", QStringLiteral("17"), 4, 2},
        {"out-5f1c2a3b-0002", QStringLiteral("18"), 3, 5},
    };
    QList<nlohmann::ordered_json> outgoingItems;
    for (const auto &d : outgoingDocs) {
        outgoing.SetContent(QString::fromLatin1(d.id), StandUpd("upd_501_obst5.xml"));
        outgoingItems.append(EdoLiteFake::OutgoingItem(StandEntry(d.id, d.number, QStringLiteral("ООО «Покупатель»"),
                                                                  "7701234567", 504, d.status, 540000, d.daysAgo)));
    }
    outgoing.SetArchive(StandZip("outgoing.xml", StandUpd("upd_501_obst5.xml")));
    incoming.SetList(false, outgoingItems);

    fake.Answer(QStringLiteral("POST"), EdoPartyFake::kPartyPath, EdoPartyFake::Suggestion(EdoPartyFake::Company()));
    fake.Handle(QStringLiteral("GET"), EdoPartyFake::EdoIdPath(QString()) + QLatin1Char('*'),
                [](const FakeService::Request &request) {
                    const QString inn = request.path.section(QLatin1Char('/'), -1);
                    return EdoPartyFake::EdoId(QStringLiteral("2LT-") + inn);
                });

    // The catalogue: eleven dietary-supplement cards waiting for a signature and one published;
    // documents are given for the GTINs asked and every signed one is published.
    CatalogueFake::Catalogue catalogue(fake);
    QList<CatalogueFake::ListedGood> goods;
    for (int i = 1; i <= 12; ++i) {
        CatalogueFake::ListedGood good;
        good.gtin = QStringLiteral("46070000000%1").arg(i, 2, 10, QLatin1Char('0'));
        good.name = QStringLiteral("БАД \"Омега-3\" №%1").arg(i);
        good.status = i == 12 ? QStringLiteral("published") : QStringLiteral("notsigned");
        good.goodId = QString::number(70000 + i);
        good.tnved = QStringLiteral("2106909200");
        goods << good;
    }
    // Three toys cards beside them, two waiting and one published, with their details.
    QList<CatalogueFake::Card> toysCards;
    for (int i = 1; i <= 3; ++i) {
        CatalogueFake::ListedGood good;
        good.gtin = QStringLiteral("46080000000%1").arg(i, 2, 10, QLatin1Char('0'));
        good.name = QStringLiteral("Коляска для кукол \"Лето\" №%1").arg(i);
        good.status = i == 3 ? QStringLiteral("published") : QStringLiteral("notsigned");
        good.goodId = QString::number(80000 + i);
        good.tnved = QStringLiteral("9503001001");
        goods << good;
        CatalogueFake::Card card = CatalogueFake::CardOf(
            good.gtin, good.name,
            {CatalogueFake::Attr{QStringLiteral("Код ТН ВЭД"), good.tnved, QString(), 13933},
             CatalogueFake::Attr{QStringLiteral("Вид товара"), QStringLiteral("КОЛЯСКА ДЛЯ КУКОЛ"), QString(), 12},
             CatalogueFake::Attr{QStringLiteral("Модель"), QStringLiteral("L-%1").arg(i), QStringLiteral("Артикул"),
                                 13914}});
        card.brand = QStringLiteral("Лето");
        card.goodId = good.goodId;
        card.identifiers << CatalogueFake::Identifier{QStringLiteral("gtin"),
                                                      QStringLiteral("14608000000%1").arg(i, 2, 10, QLatin1Char('0')),
                                                      QStringLiteral("inner-pack"), 6};
        toysCards << card;
    }
    catalogue.SetCards(false, toysCards);
    catalogue.Script(CatalogueFake::Call::ProductList, CatalogueFake::ProductListPage(int(goods.size()), goods));

    // The register of medical devices: one certificate with two models; any other number is not found.
    RegistryFake::Register registry(fake);
    RegistryFake::Model mask, childMask;
    mask.label = QStringLiteral("Маска медицинская одноразовая трехслойная");
    childMask.label = QStringLiteral("Маска медицинская детская");
    childMask.dateEnd = QStringLiteral("2030-12-31");
    registry.SetModels(QStringLiteral("РЗН 2015/3359"), {mask, childMask});

    QTextStream out(stdout);
    out << QStringLiteral("[Hosts]\nTrueApi=%1\nSuggestion=%1\nEdoLite=%1\nSuz=%1\nCatalogue=%1\nRegistry=%1\n"
                          "ExtraCA=%2\n[Crypto]\nCertStore=%3\n[CRPT]\nThumbPrint=%4\n")
               .arg(fake.Host(), TestCaPemPath(), store.Path(), thumbprint);
    out.flush();

    return app.exec();
}
