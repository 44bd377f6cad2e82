#include "stand/stand_services.h"

#include "fake/catalogue_fake.h"
#include "fake/cis_fake.h"
#include "fake/edo_lite_fake.h"
#include "fake/edo_party_fake.h"
#include "fake/journal_fake.h"
#include "fake/registry_fake.h"
#include "fake/suz_codes_fake.h"
#include "fake/suz_create_fake.h"
#include "fake/suz_fake.h"
#include "fake/suz_list_fake.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"
#include "platform/cp1251.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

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

// A file of the tests' own data (tests/data/<folder>), bytes as the file holds them.
QByteArray StandData(const QString &folder, const char *name)
{
    const QString root = qEnvironmentVariableIsSet("KORVANA_SOURCE_DIR")
                             ? qEnvironmentVariable("KORVANA_SOURCE_DIR")
                             : QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
    QFile file(root + QStringLiteral("/tests/data/") + folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // The compiler may have recorded this file's path relative to the build folder.
        qWarning("fake_stand: %s not found; set KORVANA_SOURCE_DIR to the checkout", qPrintable(file.fileName()));
        return {};
    }
    return file.readAll();
}

QByteArray StandUpd(const char *name)
{
    return StandData(QStringLiteral("upd"), name);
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

// An attribute of the first element named after `after` in the УПД's text ("" when none).
QString StandUpdAttribute(const QString &text, const QString &name, const QString &after = QString())
{
    const qsizetype from = after.isEmpty() ? 0 : text.indexOf(QLatin1Char('<') + after);
    if (from < 0)
        return QString();
    const QRegularExpression attribute(QStringLiteral("\\s") + name + QStringLiteral("=\"([^\"]*)\""));
    const QRegularExpressionMatch match = attribute.match(text, from);
    return match.hasMatch() ? match.captured(1).replace(QStringLiteral("&quot;"), QStringLiteral("\"")) : QString();
}

// The outgoing list's entry of a УПД the user sent: its number, date, buyer and total.
EdoLiteFake::ListEntry StandSentEntry(const QString &id, const QByteArray &document)
{
    const QString text = document.contains("windows-1251") ? FromCp1251(document) : QString::fromUtf8(document);
    EdoLiteFake::ListEntry e;
    e.id = id;
    e.number = StandUpdAttribute(text, QStringLiteral("НомерСчФ"));
    if (e.number.isEmpty())
        e.number = StandUpdAttribute(text, QStringLiteral("НомерДок"), QStringLiteral("Документ"));
    QString buyerInn = StandUpdAttribute(text, QStringLiteral("ИННЮЛ"), QStringLiteral("СвПокуп"));
    if (buyerInn.isEmpty())
        buyerInn = StandUpdAttribute(text, QStringLiteral("ИННФЛ"), QStringLiteral("СвПокуп"));
    e.partyInn = buyerInn;
    e.partyName = StandUpdAttribute(text, QStringLiteral("НаимОрг"), QStringLiteral("СвПокуп"));
    e.type = StandUpdAttribute(text, QStringLiteral("Функция")) == QLatin1String("ДОП") ? 520 : 504;
    e.status = 1; // sent
    const double total = StandUpdAttribute(text, QStringLiteral("СтТовУчНалВсего")).toDouble();
    e.totalPrice = qRound64(total * 100);
    e.totalVatAmount = qRound64(StandUpdAttribute(text, QStringLiteral("СумНалВсего")).toDouble() * 100);
    // Created when the program formed it (the program's own clock, which a test pins), so the
    // journal of that day lists it.
    const QDateTime formed(
        QDate::fromString(StandUpdAttribute(text, QStringLiteral("ДатаИнфПр")), QStringLiteral("dd.MM.yyyy")),
        QTime::fromString(StandUpdAttribute(text, QStringLiteral("ВремИнфПр")), QStringLiteral("hh.mm.ss")));
    e.createTimeStamp = formed.isValid() ? formed.toSecsSinceEpoch() : QDateTime::currentSecsSinceEpoch();
    QString dated = StandUpdAttribute(text, QStringLiteral("ДатаСчФ"));
    if (dated.isEmpty())
        dated = StandUpdAttribute(text, QStringLiteral("ДатаДок"), QStringLiteral("СвСчФакт"));
    const QDate date = QDate::fromString(dated, QStringLiteral("dd.MM.yyyy"));
    e.date = date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() : e.createTimeStamp;
    return e;
}

// A 13-digit GTIN of the 12 digits with its check digit, so the order form takes it too.
QString StandGtin(const QString &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits.at(digits.size() - 1 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// The order station's connection of the participant.
const QString kStandConnectionId = QStringLiteral("5a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

} // namespace

const QString StandServices::kInn = QStringLiteral("7707083893");

struct StandServices::Parts {
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;
    QString thumbprint;

    // What the day added, guarded: the services' handlers run on the server's threads.
    QMutex mutex;
    QList<JournalFake::Document> documents;
    QList<SuzListFake::Order> orders;
    QStringList issued; // every code the order station gave

    JournalFake::Journal journal{fake};
    std::unique_ptr<TrueApiDocsFake::DocumentOffice> office;
    SuzCreateFake::OrderDesk desk{fake};
    SuzListFake::Station orderList{fake};
    SuzCodesFake::Station codes{fake};
    EdoLiteFake::OutgoingDocs outgoing{fake};
    EdoLiteFake::IncomingDocs incoming{fake};
    CatalogueFake::Catalogue catalogue{fake};
    RegistryFake::Register registry{fake};
    CisFake::CisService cis{fake};

    void SignIn();
    void Documents();
    void OrderStation();
    void Edo();
    void Catalogue();
    void Registry();
    void KnowCode(const QString &code, const QString &status);
};

void StandServices::Parts::SignIn()
{
    thumbprint = store.Add(QStringLiteral("signer"),
                           {{"CN", "ООО Ромашка"}, {"INN", "00" + kInn}, {"SN", "Иванов"}, {"GN", "Иван"}});
    // The program signs in with the store's signer; the order station's token comes the same way.
    TrueApiFake::AnswerSignIn(fake, QStringLiteral("stand-token"), QStringLiteral("stand-token"));
    fake.Answer(QStringLiteral("GET"), SuzCreateFake::kBalancePath,
                SuzCreateFake::Balance(QStringLiteral("100000000")));
}

// Every document sent is processed at once and heads the documents list.
void StandServices::Parts::Documents()
{
    office = std::make_unique<TrueApiDocsFake::DocumentOffice>(fake, [this](const TrueApiDocsFake::FiledDocument &f) {
        JournalFake::Document d;
        d.number = f.id;
        d.docDate = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ"));
        d.type = f.type;
        d.status = QStringLiteral("CHECKED_OK");
        d.senderName = QStringLiteral("ООО Ромашка");
        QMutexLocker lock(&mutex);
        documents.prepend(d);
        journal.SetDocuments(documents);
        // The codes an introduction names are in circulation from now on.
        if (f.type.contains(QLatin1String("INTRODUCE")))
            for (const QString &code : std::as_const(issued))
                if (f.document.contains(code.section(QChar(0x1d), 0, 0).toUtf8()))
                    KnowCode(code, QStringLiteral("INTRODUCED"));
    });
}

// The True API's information of a code the order station issued, asked by the whole code or by
// its part before the separator: its GTIN, the name the catalogue lists for that GTIN, the
// participant as its owner.
void StandServices::Parts::KnowCode(const QString &code, const QString &status)
{
    const QString gtin = code.mid(2, 14);
    QString name;
    for (const CatalogueFake::ListedGood &good : catalogue.OwnList())
        if (good.gtin.rightJustified(14, QLatin1Char('0')) == gtin)
            name = good.name;
    const QString identity = code.section(QChar(0x1d), 0, 0);
    for (const QString &asked : {code, identity})
        cis.SetInfo(asked, CisFake::Info(asked, status,
                                         {{"gtin", gtin.toStdString()},
                                          {"productName", name.toStdString()},
                                          {"ownerInn", kInn.toStdString()},
                                          {"producerInn", kInn.toStdString()}}));
}

// An order taken is listed ready at once, each of its GTINs with as many codes as ordered.
void StandServices::Parts::OrderStation()
{
    SuzFake::AnswerPing(fake);
    desk.OnTaken([this](const QString &orderId, const QByteArray &body) {
        const nlohmann::json order = nlohmann::json::parse(body.toStdString(), nullptr, false);
        SuzListFake::Order o;
        o.orderId = orderId;
        if (order.is_object() && order.contains("productGroup") && order["productGroup"].is_string())
            o.productGroup = QString::fromStdString(order["productGroup"].get<std::string>());
        o.createdTimestamp = QDateTime::currentMSecsSinceEpoch();
        QMutexLocker lock(&mutex);
        if (order.is_object() && order.contains("products") && order["products"].is_array())
            for (const nlohmann::json &p : order["products"]) {
                if (!p.is_object() || !p.contains("gtin") || !p["gtin"].is_string())
                    continue;
                SuzListFake::Buffer b;
                b.gtin = QString::fromStdString(p["gtin"].get<std::string>());
                b.totalCodes = b.availableCodes = qBound(1, p.value("quantity", 1), 10000);
                o.buffers << b;
                // Serials of their own per order, so the codes of two orders differ.
                QStringList given;
                for (int i = 1; i <= b.totalCodes; ++i)
                    given << SuzCodesFake::Code(b.gtin, int(orders.size() + 1) * 100000 + i);
                codes.SetCodes(orderId, b.gtin, SuzCodesFake::CodesAnswer(given));
                for (const QString &code : std::as_const(given))
                    KnowCode(code, QStringLiteral("EMITTED"));
                issued << given;
            }
        orders.prepend(o);
        orderList.SetOrders(orders);
    });
}

void StandServices::Parts::Edo()
{
    outgoing.ScriptUpload(EdoLiteFake::UploadReply::Created);
    outgoing.ScriptSignature(EdoLiteFake::SignatureReply::Created);
    outgoing.SetPdf(StandPdf());
    // Sent is listed first among the outgoing ones.
    outgoing.OnSigned([this](const QString &id, const QByteArray &document) {
        incoming.AddToList(false, EdoLiteFake::OutgoingItem(StandSentEntry(id, document)));
    });

    // The journal's documents: two incoming УПД with codes, waiting for a signature, one
    // signed; two outgoing ones the program may have sent.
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
    for (const auto &doc : incomingDocs) {
        const QByteArray upd = StandUpd(doc.file);
        incoming.AddDocument(QString::fromLatin1(doc.id), upd);
        incoming.SetArchive(QString::fromLatin1(doc.id), StandZip(QByteArray(doc.file), upd));
        incomingItems.append(
            EdoLiteFake::IncomingItem(StandEntry(doc.id, doc.number, QStringLiteral("ООО «Поставщик»"), "7709876543",
                                                 doc.type, doc.status, doc.kopecks, doc.daysAgo)));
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
    for (const auto &doc : outgoingDocs) {
        outgoing.SetContent(QString::fromLatin1(doc.id), StandUpd("upd_501_obst5.xml"));
        outgoingItems.append(
            EdoLiteFake::OutgoingItem(StandEntry(doc.id, doc.number, QStringLiteral("ООО «Покупатель»"), "7701234567",
                                                 504, doc.status, 540000, doc.daysAgo)));
    }
    outgoing.SetArchive(StandZip("outgoing.xml", StandUpd("upd_501_obst5.xml")));
    incoming.SetList(false, outgoingItems);

    // The company look-up: the participant is "Ромашка", any other INN a buyer of its own.
    fake.Handle(QStringLiteral("POST"), EdoPartyFake::kPartyPath, [](const FakeService::Request &request) {
        static const QRegularExpression query(QStringLiteral("<query>\\s*(\\d+)\\s*</query>"));
        const QString inn = query.match(QString::fromUtf8(request.body)).captured(1);
        if (inn.isEmpty())
            return EdoPartyFake::NothingFound();
        EdoPartyFake::Values company = EdoPartyFake::With(EdoPartyFake::Company(), QStringLiteral("inn"), inn);
        if (inn != kInn) {
            company = EdoPartyFake::With(company, QStringLiteral("kpp"), inn.left(4) + QStringLiteral("01001"));
            company = EdoPartyFake::With(company, QStringLiteral("name/full_with_opf"),
                                         QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"ПОКУПАТЕЛЬ\""));
            company = EdoPartyFake::With(company, QStringLiteral("name/short_with_opf"),
                                         QStringLiteral("ООО \"ПОКУПАТЕЛЬ\""));
            company =
                EdoPartyFake::With(company, QStringLiteral("management/name"), QStringLiteral("Петров Пётр Петрович"));
        }
        return EdoPartyFake::Suggestion(company);
    });
    fake.Handle(QStringLiteral("GET"), EdoPartyFake::EdoIdPath(QString()) + QLatin1Char('*'),
                [](const FakeService::Request &request) {
                    const QString inn = request.path.section(QLatin1Char('/'), -1);
                    return EdoPartyFake::EdoId(QStringLiteral("2LT-") + inn);
                });
}

// Eleven dietary-supplement cards waiting for a signature and one published, three toys cards
// (two waiting, one published) with details of their own; every listed card has its details,
// a card sent is listed, documents are given for the GTINs asked and every signed one is published.
void StandServices::Parts::Catalogue()
{
    QList<CatalogueFake::ListedGood> goods;
    for (int i = 1; i <= 12; ++i) {
        CatalogueFake::ListedGood good;
        good.gtin = StandGtin(QStringLiteral("4607000000%1").arg(i, 2, 10, QLatin1Char('0')));
        good.name = QStringLiteral("БАД \"Омега-3\" №%1").arg(i);
        good.status = i == 12 ? QStringLiteral("published") : QStringLiteral("notsigned");
        good.goodId = QString::number(70000 + i);
        good.tnved = QStringLiteral("2106909200");
        goods << good;
    }
    QList<CatalogueFake::Card> toysCards;
    for (int i = 1; i <= 3; ++i) {
        CatalogueFake::ListedGood good;
        good.gtin = StandGtin(QStringLiteral("4608000000%1").arg(i, 2, 10, QLatin1Char('0')));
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
        card.status = good.status;
        card.identifiers << CatalogueFake::Identifier{QStringLiteral("gtin"),
                                                      QStringLiteral("14608000000%1").arg(i, 2, 10, QLatin1Char('0')),
                                                      QStringLiteral("inner-pack"), 6};
        toysCards << card;
    }
    catalogue.SetCards(false, toysCards);
    catalogue.KeepOwnCards(goods);

    // The published supplement as anyone sees it ("Проверить в ГС1 РУС"), with its page on the
    // catalogue's site and its photo, both served here.
    const CatalogueFake::ListedGood &published = goods[11];
    CatalogueFake::Card card =
        CatalogueFake::CardOf(published.gtin, published.name,
                              {CatalogueFake::Attr{QStringLiteral("Код ТН ВЭД"), published.tnved, QString(), 13933}});
    card.brand = QStringLiteral("Омега");
    card.goodId = published.goodId;
    card.url = fake.BaseUrl() + QStringLiteral("/stand/goods/") + published.gtin;
    card.img = fake.BaseUrl() + QStringLiteral("/stand/photos/") + published.gtin + QStringLiteral(".jpg");
    catalogue.SetCards(true, {card});
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/stand/goods/") + published.gtin,
                CatalogueFake::ProductPage(QStringLiteral("<html><body><h1>%1</h1><p>Товарный знак: Омега. "
                                                          "Код ТН ВЭД %2.</p></body></html>")
                                               .arg(published.name.toHtmlEscaped(), published.tnved)
                                               .toUtf8()));
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/stand/photos/") + published.gtin + QStringLiteral(".jpg"),
                CatalogueFake::ProductPhoto(StandData(QStringLiteral("stand"), "photo.jpg")));
}

// The register of medical devices: one certificate with two models; any other number is not found.
void StandServices::Parts::Registry()
{
    RegistryFake::Model mask, childMask;
    mask.label = QStringLiteral("Маска медицинская одноразовая трехслойная");
    childMask.label = QStringLiteral("Маска медицинская детская");
    childMask.dateEnd = QStringLiteral("2030-12-31");
    registry.SetModels(QStringLiteral("РЗН 2015/3359"), {mask, childMask});
}

StandServices::StandServices() : d(std::make_unique<Parts>())
{
    d->SignIn();
    d->Documents();
    d->OrderStation();
    d->Edo();
    d->Catalogue();
    d->Registry();
}

// The handlers reach the parts: none may run while they go.
StandServices::~StandServices()
{
    d->fake.Clear();
}

FakeService &StandServices::Fake()
{
    return d->fake;
}

QString StandServices::Thumbprint() const
{
    return d->thumbprint;
}

QString StandServices::Settings() const
{
    return QStringLiteral("[Hosts]\nTrueApi=%1\nSuggestion=%1\nEdoLite=%1\nSuz=%1\nCatalogue=%1\nRegistry=%1\n"
                          "ExtraCA=%2\n[Crypto]\nCertStore=%3\n[Ovner]\nINN=%4\n[%4]\nIdConnect=%5\nOMS_ID=%6\n"
                          "[CRPT]\nThumbPrint=%7\n")
        .arg(d->fake.Host(), TestCaPemPath(), d->store.Path(), kInn, kStandConnectionId, SuzFake::kOmsId,
             d->thumbprint);
}
