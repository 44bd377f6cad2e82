#pragma once
#include <QString>
#include <QStringList>

class StringTable;

// The permit-document table sgRd without its grid: row 0 the titles, each further row one
// GTIN of the codes being introduced.
namespace rd {
constexpr int kGtin = 0;
constexpr int kKind = 1; // "Сертификат соответствия", ... or "Отказное письмо"
constexpr int kNumber = 2;
constexpr int kDate = 3; // "dd.mm.yyyy"
constexpr int kTnVed = 4;
constexpr int kReady = 5; // "РД указан", "РД не нужен" or empty
constexpr int kName = 6;
constexpr int kColumns = 10; // as the grid is made
} // namespace rd

// Columns of the code table the permits are read from and copied into.
namespace codecol {
constexpr int kCode = 1;
constexpr int kGtin = 7;
constexpr int kPackage = 10;
constexpr int kTnVed = 16;
constexpr int kPermitKind = 17;
constexpr int kPermitNumber = 18;
constexpr int kPermitDate = 19;
} // namespace codecol

// The titles FillRdFromCatalogue gives columns 0 to 6.
QStringList RdTitles();

// Every cell emptied, two rows left.
void ClearSgRd(StringTable &rd);

// The distinct GTINs of the codes in the code table, sorted, into column 0 (a table
// cleared first). SSCCs (18 or 20 characters), the participant's own 25-character codes
// and codes shorter than 16 characters give none; with none, or a table of one empty row,
// rd stays as it was.
void FillRdGtins(StringTable &rd, const StringTable &codes, const QString &inn);

// Marks the ready column: "РД указан" where a document kind is given, else "РД не нужен"
// (and the number "РД не нужен \"Набор(SET)\"") for a GTIN whose codes are sets. True when
// every GTIN row is marked.
bool CheckRdReady(StringTable &rd, const StringTable &codes);

// The permit kind, number and date of each GTIN into columns 17 to 19 of the code rows of
// that GTIN; those columns of every other row are emptied.
void CopyPermitsIntoCodes(const StringTable &rd, StringTable &codes);

// Whether a node of a TN VED reference tree, from the second node on, contains the text.
bool FindInTree(const QStringList &nodes, const QString &text);
