#pragma once
#include "services/document_rules.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

class StringTable;

// The bodies of the seven introduction documents, built from what the introduction
// page and the code table hold: params in, JSON out. Every value is a JSON string.

namespace documents {

// The kinds in the order of the page's kind list (the enum value is the item index).
enum class IntroductionKind {
    IntroduceGoods,        // "Производство РФ"
    ContractCommissioning, // "Контрактное производство РФ"
    IndiCommissioning,     // "Получение от физических лиц"
    Crossborder,           // "Трансграничная торговля"
    FtsIntroduce,          // "Импорт с ФТС"
    IntroduceOst,          // "Маркировка остатков"
    GoodsImport,           // "Производство вне ЕАЭС"
};

// Columns of the code table the bodies read.
constexpr int kCodeColumn = 1;
constexpr int kTnvedColumn = 16;
constexpr int kPermitKindColumn = 17;
constexpr int kPermitNumberColumn = 18;
constexpr int kPermitDateColumn = 19;

// The page's fields as the send gathers them, named after their controls; texts as
// typed (the bodies trim where a document wants it).
struct IntroductionParams {
    IntroductionKind kind = IntroductionKind::IntroduceGoods; // cbVvodVid
    QString INN_CZ;                                           // the participant
    QDate DateVvod;
    QString edTnVED;
    bool cbTnvedGS = false; // TN VED from column 16 instead of edTnVED
    int cbHu = 0;           // 0 "Производитель", 1 "Собственник"
    QString edHu;
    QString edNameTovar;
    int cbTrans = 0; // index of the exporting country
    QString eExportInn;
    QString eNameInn;
    QString edPDNamber;
    QDate PDDate;
    QString edFTS;
    QDate dtFTS;
    QString edKodTo;
    QString cbReshTamog;   // the item's text, "10: ..."
    bool sbSertGS = false; // permit documents from columns 17-19 instead of the typed ones
    QString cbSertSootv;   // the item's text
    QString edSertSootv;
    QDate DateSertSootv;
    bool cbAddRD = false;
    QString ACcbCountry; // "112: ..."
    QString edCustom;
    QDate dtCustom;
    bool cbSplitFile = false; // leftovers cut into documents of edSplitFile codes
    QString edSplitFile;
    // The code table (sgKod): column 1 the code, 16 the TN VED, 17-19 the card's permit
    // document (kind, number, date "dd.mm.yyyy"). Not owned; must outlive the build.
    const StringTable *sgKod = nullptr;
};

// The document type of a kind ("LP_INTRODUCE_GOODS", ...).
QString IntroductionDocType(IntroductionKind kind);
// The kind whose item text this is; false for any other text.
bool IntroductionKindOfText(const QString &text, IntroductionKind &kind);

// The rows of each document a send makes, in sending order: every row of the table in
// one, or for leftovers with cbSplitFile ticked consecutive parts of edSplitFile rows
// (one part when that is no number).
std::vector<RowRange> IntroductionParts(const IntroductionParams &p);

// One body per kind over the code-table rows firstRow .. lastRow (both included, cut to
// the table), members in the document's order.
nlohmann::ordered_json IntroduceGoodsJson(const IntroductionParams &p, int firstRow, int lastRow);
nlohmann::ordered_json ContractCommissioningJson(const IntroductionParams &p, int firstRow, int lastRow);
nlohmann::ordered_json IndiCommissioningJson(const IntroductionParams &p, int firstRow, int lastRow);
nlohmann::ordered_json CrossborderJson(const IntroductionParams &p, int firstRow, int lastRow);
nlohmann::ordered_json FtsIntroduceJson(const IntroductionParams &p, int firstRow, int lastRow);
nlohmann::ordered_json GoodsImportJson(const IntroductionParams &p, int firstRow, int lastRow);
nlohmann::ordered_json IntroduceOstJson(const IntroductionParams &p, int firstRow, int lastRow);
// The body of p.kind.
nlohmann::ordered_json IntroductionJson(const IntroductionParams &p, int firstRow, int lastRow);
// The body of p.kind as the sender takes it: UTF-8, no blanks between tokens.
QByteArray IntroductionBody(const IntroductionParams &p, int firstRow, int lastRow);

} // namespace documents
