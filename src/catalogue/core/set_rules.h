#pragma once
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_feed.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <nlohmann/json.hpp>

class StringTable;

// The sets of a card form without the window: the sets table ("NABOR") checked and cleaned
// before it goes, its feed and the answer to it, the set editor's grid and the sets
// workbook. Row 0 of a table holds the titles, data rows start at row 1.
namespace nk {

// The sets table's columns, found by their titles; -1 where the group has none.
struct SetColumns {
    int setGtin = -1;
    int name = -1;
    int brand = -1;
    int tnved = -1;
    int composition = -1;
    int component = -1; // a component's GTIN
    int quantity = -1;  // its count in the set
};
SetColumns SetColumnsOf(const CardDescriptor &d);

// What stops the sets or asks the user: the text, the control to focus (objectName), and
// how it is shown: a plain message, an error box, or a question whose OK goes on. The cell
// (column, row) is the first one at fault; -1 none.
struct SetProblem {
    enum class Kind { Message, Error, Ask };
    QString message;
    QString control;
    Kind kind = Kind::Error;
    int col = -1;
    int row = -1;
};
using SetCheck = std::optional<SetProblem>;

// The check before the sets go, up to the set GTINs: the number of sets, the components
// (13 digits, or 14 beginning with "0", kept so) and their counts (whole numbers whose sum over
// the table is a number too), brand and TN VED of each set, its texts cleaned. What it trimmed
// and cleaned stays written when a later step stops. Last, sets without a GTIN give the
// question whether to generate them (Ask, the count in MissingSetGtins).
SetCheck CheckSetRows(const CardDescriptor &d, StringTable &table);
// Sets with a name whose set GTIN is blank.
int MissingSetGtins(const CardDescriptor &d, const StringTable &table);
// After the generation: every set has its GTIN (trimmed, written back), 13 digits or 14
// beginning with "0".
SetCheck CheckSetGtins(const CardDescriptor &d, StringTable &table);

// The answer to the generation of the missing set GTINs: the GTINs to write (FillSetGtins)
// or the text that stops the send.
struct SetGtinsAnswer {
    QStringList gtins;
    QString message;
};
SetGtinsAnswer ReadSetGtinsAnswer(int status, const QString &reply, const QString &status0Text);
// The GTINs written, in order, into the sets with a name and without a set GTIN.
void FillSetGtins(const CardDescriptor &d, StringTable &table, const QStringList &gtins);

// One item a set: a set starts at a row with a set GTIN, the rows below it without one are
// its further components. Empty when the table has no set.
nlohmann::ordered_json BuildSetsFeed(const CardDescriptor &d, const StringTable &table, int moderation);
// The sets feed's answer in the group's words; a reply without a feed id that isn't empty
// names the call.
FeedAnswer SetsFeedAnswer(const CardDescriptor &d, int status, const QString &reply, int moderation);

// --- The set editor's grid (row 0 the titles; columns GTIN, count, name) ---

// A card taken into the set: a row that holds its GTIN with a count gets one more (a count
// that isn't a number becomes 1); else a new row at the end (the only data row when it is
// blank) with the GTIN, "1" and the name. True when a row was added or filled.
bool AddToSet(StringTable &grid, const QString &gtin, const QString &name);
// The refusal of the group's set editor for this GTIN; empty: taken.
QString SetRefusal(const CardDescriptor &d, const QString &gtin);
// The same for the set kind chosen in the editor: the group's prefix, then the kind's own
// prefix rule (`SetRules::kindPrefixes`).
QString SetRefusal(const CardDescriptor &d, const QString &gtin, const QString &setKind);
// The sets workbook's table (titles in row 0) of the set in the editor: every grid row's
// GTIN and count in the component columns, the first data row the set's GTIN, name, brand
// and the first ten characters of the code.
StringTable SetWorkbookTable(const CardDescriptor &d, const StringTable &grid, const QString &gtin, const QString &name,
                             const QString &brand, const QString &tnved);
// The editor's set is described before the workbook is written: a name and a brand.
SetCheck CheckSetWorkbook(const CardDescriptor &d, const QString &name, const QString &brand);
// The sheet's name and the proposed file name.
QString SetWorkbookSheet();
QString SetWorkbookFileName(const QString &inn);

} // namespace nk
