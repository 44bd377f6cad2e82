#pragma once
#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QString>

#include <vector>

class StringTable;

// The outgoing УПД as the tax service's file in format 5.01 or 5.03, written line by line
// from the values of the outgoing-УПД window gathered into UpdParams. The builders touch no
// window: what the window changes afterwards (the package marks of the code table, a region
// name filled from its code) comes back with the document.
namespace upd {

// A party of the document, as its fields of the window hold it.
struct PartyValues {
    QString edoId; // edEdo / edEdoB
    QString inn;
    QString kpp;
    QString name; // full name of an organisation
    // An entrepreneur's name.
    QString surname;
    QString firstName;
    QString patronymic;
    // The address: one line, or the parts.
    QString addressLine;
    bool addressAsLine = false; // MyAdrStr / KlientAdrStr
    QString index;
    QString regionCode;
    QString regionName;
    QString district;
    QString city;
    QString settlement;
    QString street;
    QString house;
    QString building;
    QString flat;
};

// A data row of the goods grid, its cells as the grid holds them.
struct UpdGoodsRow {
    QString no;
    QString gtin;
    QString name;
    QString quantity;
    QString unit;
    QString price;
    QString cost;
    QString rate;
    QString vat;
    QString amount;
    QString ozonId;
    QString productCode;
    QString article;
};

// The goods rows of a grid laid out as edo/core/upd_columns.h says (row 0 the titles).
std::vector<UpdGoodsRow> GoodsRowsOf(const StringTable &grid);

struct UpdParams {
    bool v503 = true;                          // cbFormatSF: 5.03, else 5.01
    QString mode;                              // edEDO_id: "vikupWB" writes a buyout notice
    bool tobaccoFlag = false;                  // the product group's goods count as tobacco in the file id
    QChar decimalSeparator = QLatin1Char(','); // the locale's, as the grid writes numbers

    PartyValues seller;
    PartyValues buyer;
    QString ogrn; // edOGRN: the seller's OGRN, an entrepreneur's OGRNIP

    QString number;      // edNamberSF
    QDate date;          // dpDateSF
    int kind = 0;        // cbVidDoc item
    int turnover = 0;    // cbOborot item (-1 none)
    int withdrawal = 0;  // cbReasonVib item
    QString basisName;   // edNamedok
    QString basisNumber; // edNamberdok
    QDate basisDate;     // dtpDateDok

    QString signerPost; // edPost, edSurnameP, edNameP, edPatronymicP
    QString signerSurname;
    QString signerName;
    QString signerPatronymic;

    QString totalNoVat; // edSummNoNds, edSummAll, edSummNDS
    QString totalAll;
    QString totalVat;

    // How the codes of the main code table are attached to the goods rows.
    bool packageMode = false; // cbMono
    bool byName = false;      // cbNameWB
    bool volumeSort = false;  // cbOsu

    std::vector<UpdGoodsRow> goods;
    // The main code table (column 1 the code, column 9 a goods or package name); none: no codes.
    const StringTable *codes = nullptr;
};

// A package row of the code table that a goods row took: its column 9 gets the suffix.
struct PackageMark {
    int tableRow = -1;
    QString suffix; // "_" + the goods row number
};

struct UpdFile {
    QString error; // why no document was written; the rest is empty then
    QString fileId;
    QString fileName; // fileId + ".xml"
    QString guid;
    QByteArray bytes; // cp1251, lines ending in LF, none after the last
    std::vector<PackageMark> marks;
    // 5.03: a party's region name that was empty, named from its region code.
    QString sellerRegionName;
    QString buyerRegionName;

    bool Ok() const { return error.isEmpty(); }
};

// The document of the format the params choose.
UpdFile BuildUpd(const UpdParams &params);
UpdFile TextXmlEdo(const UpdParams &params);    // 5.01
UpdFile TextXmlEdo503(const UpdParams &params); // 5.03

// The flag fields ending a 5.03 file id: the goods carry codes, the goods are tobacco.
QString FileFlags(bool marked, bool tobacco);
// The file ids of the seller's 5.01 and 5.03 files (the EDO ids trimmed).
QString FileId501(const QString &buyerEdo, const QString &sellerEdo, const QDate &date, const QString &guid);
QString FileId503(const QString &buyerEdo, const QString &sellerEdo, const QDate &date, const QString &guid,
                  const QString &flags);

// The EDO lite operator's record, the sender's operator of every 5.01 file (no line end).
QString OperatorRecord();
// <СвУчДокОбор> of a 5.01 file with the operator's record (indents 4, 8, 4).
QString SenderLines501(const QString &sellerEdo, const QString &buyerEdo, QString &error);

// Who signs for the seller.
struct SignerValues {
    QString sellerInn; // 12 digits: an entrepreneur signs
    QString sellerName;
    QString ogrn; // an entrepreneur's OGRNIP
    QString post;
    QString surname;
    QString name;
    QString patronymic;
};
// The seller's signer of a 5.01 file (indent 8) and of a 5.03 file (indent 4). A value the
// schema refuses (no surname, a 5.01 organisation's signer without a post) sets `error`
// when it is empty.
QString SignerLines501(const SignerValues &signer, QString &error);
QString SignerLines503(const SignerValues &signer, QString &error);

// The codes of the main table each goods row carries.
struct RowCodes {
    std::vector<int> tableRows; // codes of the table, in table order
    QString volumeSortCode;     // the one package number of volume-sort accounting
    int package = -1;           // package mode: the table row of the row's package
};
// Decides for every goods row which codes of the table it carries (package mode, by name,
// volume sort, by GTIN), and the package marks package mode leaves in the table.
std::vector<RowCodes> AttachCodes(const UpdParams &params, std::vector<PackageMark> *marks = nullptr);

// Pieces of the document, each as lines ending in LF. A value that can't be written valid
// sets `error` (when it is empty) and writes what it can.
QString TextTovarEdo(const UpdParams &params, const std::vector<RowCodes> &codes, QString &error);
QString TextTovarVikupWB(const UpdParams &params, QString &error);
// The address block of a party (indents 16, 20, 16). `filledRegion` receives a 5.03 region
// name taken from the region code when the party's own was empty.
QString TextAdresEdo(const PartyValues &party, bool v503, QString &error, QString *filledRegion = nullptr);

// A number of the goods grid or the totals as the schemas take it: blanks dropped, the
// separator a point. Amounts get two decimals, rounded half up; a quantity keeps its
// decimals. False when the text is no number.
bool AmountText(const QString &cell, QChar separator, QString &out);
bool QuantityText(const QString &cell, QChar separator, QString &out);

// The GUID of a new document: a random one in lower case without braces; empty when the
// generator fails. Tests pin it (an empty pin stands for a failing generator).
QString NewUpdGuid();
void PinUpdGuid(const QString &guid);
void UnpinUpdGuid();

} // namespace upd
