#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

class StringTable;

// The correction of code data (CIS_INFORMATION_CHANGE) and the permit grid it sends:
// params in, JSON out; the grid's rows kept by plain code.
namespace documents {

// Columns of the permit grid sgSert; row 0 holds the titles once a document is in it.
constexpr int kSertNoColumn = 0;
constexpr int kSertKindColumn = 1;
constexpr int kSertNumberColumn = 2;
constexpr int kSertDateColumn = 3;
constexpr int kSertColumns = 4;
// The date column of a document added by the send without a date of its own.
inline const QString kNoPermitDate = QStringLiteral("----------");
// The kind index of the state registration certificate in the kind list.
constexpr int kStateRegistrationIndex = 2;

// True when a row of the grid (from row 1) holds `number` (both trimmed).
bool PermitGridHas(const StringTable &grid, const QString &number);
// Appends a document: the titles written when it is the first. `date` is "dd.mm.yyyy" or
// kNoPermitDate.
void AppendPermitRow(StringTable &grid, const QString &kind, const QString &number, const QString &date);
// Empties the grid to one row without titles.
void ClearPermitGrid(StringTable &grid);
// Removes `row` (the last document: the grid emptied) and numbers the rest 1, 2, ...
void DeletePermitRow(StringTable &grid, int row);
// The grid holds at least one document.
bool PermitGridFilled(const StringTable &grid);

// The page's fields as the send gathers them, named after their controls.
struct CorrectionParams {
    QString INN_CZ;
    bool cbTnvedKor = false;
    QString edTnVedKorr;
    bool cbDatePrKor = false;
    QDate dtpDatePrKor;
    bool cbSrokGodnKor = false;
    QDate dtpSrokGodnKor;
    QString TntEdit1; // the veterinary accompanying document
    bool ckbTipEmicKor = false;
    int cbTipEmisKor = 0; // 0 "Произведен в РФ", 1 "Ввезен в РФ"
    int rgSert = 0;       // 0 add to the documents the codes have, 1 replace them
    // What the group lets a correction change.
    bool expiryChanges = false;
    bool vsdChanges = false;
    bool permitsChange = true;
    // Not owned; must outlive the build.
    const StringTable *sgKod = nullptr;  // the codes, column 1
    const StringTable *sgSert = nullptr; // the permit grid
};

nlohmann::ordered_json CorrectionJson(const CorrectionParams &p);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray CorrectionBody(const CorrectionParams &p);

} // namespace documents
