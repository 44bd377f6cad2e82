#pragma once
// The УПД documents the user loaded, completed for sending or saving without the window:
// an OZON document (with its codes, or taking them from the code table), a Wildberries
// document, and a УПД whose VAT rates were changed. Each works on the loaded text by its
// markers and keeps the rest of it byte for byte; a text without the markers it needs is
// refused with a message instead of a document with the new parts in the wrong place.
#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

class StringTable;
class TCustomIniFile;

namespace upd {

// What the window gives the builders.
struct MarketplaceParams {
    QString sellerEdo; // edEdo
    QString buyerEdo;  // edEdoB
    QDate date;        // the document date
    QString sellerInn;
    QString sellerName;
    QString ogrn;
    // The signer the dialog named.
    QString post;
    QString surname;
    QString name;
    QString patronymic;
    bool format503 = true;     // the format selector
    QString version;           // the loaded document's ВерсФорм as the window keeps it
    QString guid;              // the new document's GUID, drawn by the caller
    QString codeCount;         // the codes the document holds (edKM)
    bool tobaccoFlags = false; // the product group's goods are flagged as tobacco in the file id
    // What the loader took from a 5.02/5.03 document's file id and first signer.
    QString nameUpdFile;
    QString dateEdoFile;
    QString uidEdoFile;
    QString surnameFile;
    QString nameFile;
    QString patronymicFile;
};

struct MarketplaceResult {
    QString text;     // the document; empty when refused
    QString fileName; // the file id + ".xml"
    QString message;  // why it was refused
    // An OZON 5.03 document: the code count and flag fields the window shows afterwards.
    QString codeCount;
    QString flags;
    bool Refused() const { return text.isEmpty(); }
};

// An OZON document that carries its codes (modes "xmlOZ", "xmlOZ_OK").
MarketplaceResult TextXmlEdoOZ(const QString &loaded, const MarketplaceParams &p);
// An OZON document without codes: the codes of the main table (their GTIN after "01")
// go to the rows whose OZON id (`ozonIds`, section GTIN, key OzonId) their GTIN has.
MarketplaceResult TextXmlEdoOZnull(const QString &loaded, const MarketplaceParams &p, const QStringList &tableCodes,
                                   TCustomIniFile &ozonIds);
// A Wildberries document (mode "xmlWB").
MarketplaceResult TextXmlEdoWB(const QString &loaded, const MarketplaceParams &p);

// The window's amounts a re-rated document takes: the goods grid (rows by НомСтр) and the
// totals without VAT and of VAT.
struct RateChange {
    const StringTable *goods = nullptr;
    QString totalWithoutVat; // edSummNoNds
    QString totalVat;        // edSummNDS
    QChar separator = QLatin1Char(',');
    QString loadedPath; // the file the document was loaded from: its name proposed
};
// A goods line of a loaded УПД with the grid row of its НомСтр: rate, price, cost and VAT;
// a line without a number, or of a number the grid lacks, is returned as it is. Empty
// with `error` set when a grid amount is no number.
QString ReplaceTovarDM(const QString &fragment, const RateChange &change, QString *error = nullptr);
// The totals of a loaded УПД with the window's totals without VAT and of VAT.
QString ReplaceItogDM(const QString &totals, const RateChange &change, QString *error = nullptr);
// A УПД whose VAT rates changed (mode "xmlDM").
MarketplaceResult TextXmlEdoDM(const QString &loaded, const RateChange &change);

// The bytes of a completed document's file, in the encoding its declaration names: UTF-8 when
// it says so (a loaded file may), cp1251 otherwise, where a character cp1251 lacks becomes a
// numeric character reference instead of a "?".
QByteArray MarketplaceFileBytes(const QString &text);

} // namespace upd
