#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class StringTable;

// The code check before a УПД to the marketplace, without the window: the marks it leaves in
// the code table, the requests' bodies and the reading of their replies.
namespace documents {

// Columns of the code table the check writes (column 1, the code, is only read).
constexpr int kShipNumberColumn = 0;
constexpr int kShipCodeColumn = 1;
constexpr int kShipStatusColumn = 3;
constexpr int kShipErrorColumn = 4;
constexpr int kShipOwnerInnColumn = 11;
constexpr int kShipOwnerNameColumn = 12;
constexpr int kShipProductColumn = 13;
constexpr int kShipFaultColumn = 14;
// The table is this wide while the check runs.
constexpr int kShipColumns = 16;
// Rows of one code-information request.
constexpr int kShipBatchRows = 1000;

// What column 14 says of a row.
enum class ShipFault { None = 0, Repeated = 1, ForeignChars = 2, TooShort = 3, Status = 4, Owner = 5 };

// Every code of column 1 and the first row that holds it.
using CodeFirstRows = QHash<QString, int>;
CodeFirstRows FirstRowsOfCodes(const StringTable &table);

// The checks that need no request: every row's kind set to "0", then the repeated codes (the
// rows after the first), characters outside the GS1 set and codes too short are marked. The
// table is widened to kShipColumns. Returns the summary lines of what was found.
QString MarkLocalFaults(StringTable &table, const CodeFirstRows &firstRows);

// The request bodies: the codes of the rows still without a fault, kShipBatchRows rows per
// body, each a JSON array of texts.
QStringList ShipmentBatches(const StringTable &table);

// Writes a code-information reply into the rows: for each item's cisInfo the first row whose
// code is its "cis" gets the status text, the owner's INN and name and the product name.
// False when the reply is no array or an empty one; items of another shape are passed over.
bool ApplyCodeInfoReply(const QString &reply, StringTable &table, const CodeFirstRows &firstRows);
bool ApplyCodeInfoReply(const QString &reply, StringTable &table);

// The checks after the replies: a status other than in circulation, and with `ownerCheck` a
// code owned by other than `participantInn`. Returns the summary lines of what was found.
QString MarkStatusAndOwner(StringTable &table, const QString &participantInn, bool ownerCheck);

// The question that offers to delete the faulty rows.
QString DeleteFaultyQuestion(const QString &summary);

// Removes every row with a fault and numbers the rest from 1; false when no code is left.
bool DeleteFaultyRows(StringTable &table);

} // namespace documents
