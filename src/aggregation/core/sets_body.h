#pragma once
#include "core/string_table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Building sets without the window: item codes paired with the members of every set of the
// sets table, the status rules of the item codes, the print list of the built sets, the
// batches of the set-code check and the numbering of the sets in the code table.
namespace sets {

// Columns of the sets table: code, tail, status, name; members from kFirstMember on.
constexpr int kCodeColumn = 1;
constexpr int kTailColumn = 2;
constexpr int kStatusColumn = 3;
constexpr int kFirstMember = 5;

inline const QString kSetStatus = QStringLiteral("НАБОР");
inline const QString kFailedStatus = QStringLiteral("ОШИБКА");

// Columns of the code table the status check fills, and the texts the rules read.
constexpr int kCodeStatusColumn = 3;
constexpr int kExtendedStatusColumn = 4;
constexpr int kEmissionColumn = 8;
constexpr int kPackageTypeColumn = 10;
inline const QString kImported = QStringLiteral("Ввезен в РФ (FOREIGN)");
inline const QString kApplied = QStringLiteral("НАНЕСЕН");
inline const QString kIntroduced = QStringLiteral("В ОБОРОТЕ");
inline const QString kEmitted = QStringLiteral("ЭМИТИРОВАН");
inline const QString kPacked = QStringLiteral("УПАКОВАН!");
inline const QString kSetPackage = QStringLiteral("Набор (SET)");

// Whether an item code serves a member of a set. A member of 14 digits is the GTIN at its
// place in the code, characters 3 to 16 after "01"; the catalogue gives most GTINs in 13
// digits, less the leading zero of the 14, so a 13-digit member is that GTIN with "0"
// before it. Any other member is an item code an earlier build put in its place and is
// served by that same code only. A GTIN elsewhere in the code (in its serial) never counts.
bool ItemServesMember(const QString &item, const QString &member);

// What the matching left.
struct SetMatching {
    QStringList leftovers; // item codes no member took, in table order
    int complete = 0;      // rows of status "НАБОР" after the matching
    int rows = 0;          // every row of the sets table
    // For the print list, so it need not look the codes up again: for each row of the sets
    // table, member by member (kFirstMember on), the tail (column 2) of the first row of the
    // code table holding the member's item code, copied while that row was at hand (empty for
    // a member none took): member i's bytes end at memberTailEnds[i] and begin where member
    // i - 1's end. They hold while both tables keep these stamps.
    std::string memberTailBytes;
    std::vector<quint32> memberTailEnds;
    quint64 setStamp = 0;
    quint64 codeStamp = 0;
};
// Pairs the items (the non-empty texts of column 1 of the code table, in table order) with the
// members of the sets table: row by row from the top, member by member, each takes the first
// item left that serves it, which then leaves the list; the member cell gets the item code. A
// member no item serves stays as it was and its row's status becomes "ОШИБКА".
SetMatching MatchSets(StringTable &setTable, const StringTable &codes);

// The status rules of the item codes: a domestic code (emission type other than
// "Ввезен в РФ (FOREIGN)") must be "В ОБОРОТЕ", an imported one "НАНЕСЕН" or "В ОБОРОТЕ".
bool Imported(const QString &emission);
bool StatusAllowed(const QString &status, const QString &emission);
// Statuses sorted alphabetically, each once, joined with ", ".
QString StatusList(QStringList statuses);

// The print list: for each row of status "НАБОР" with a first member, its code with its tail,
// then for each member the code with its tail of the first row of the code table whose
// column 1 is the member (a member without such a row adds nothing). A matching of these same
// tables, unchanged since, saves looking the members up.
struct SetPrintList {
    // Its code table: column 0 the row number from 1, each entry cut into code (column 1) and
    // tail (column 2) as set codes are, 31-character codes in every group.
    StringTable table;
    // Its file: each entry in UTF-8 ended by CR LF, GS as the byte 0x1D.
    QByteArray file;
    int entries = 0;
};
SetPrintList BuildPrintList(const StringTable &setTable, const StringTable &codes,
                            const SetMatching *matching = nullptr);
// A text file of lines, each ended by CR LF.
QByteArray LinesFileBytes(const QStringList &lines);

// The set-code check's requests: the sets table in batches of `batchRows` rows, each the
// JSON array of the batch's non-empty codes (column 1); a batch without codes sends none.
constexpr int kBatchRows = 1000;
QStringList SetCodeBatches(const StringTable &setTable, int batchRows = kBatchRows);

// The numbering column of the code table: for each row by its package type (column 10),
// "Набор k" for the k-th set and "k/j" for its j-th member.
QStringList SetNumbers(const QStringList &packageTypes);
// Its title, the label variable that prints it.
QString SetNumberTitle(int column);

} // namespace sets
