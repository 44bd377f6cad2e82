#pragma once
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class StringTable;

// The card table's group tools without the window: a client's order sheet turned into card
// rows (the group's OrderSheetRules), and the listed own cards matched to rows by name. Row 0
// of a table holds the titles, data rows start at row 1.
namespace nk {

// What the window gathers for the order sheet: the form's kind and country lists, the
// regulation text an empty regulation gets, the TN VED reference's node texts, and the
// ticked name-composition boxes.
struct OrderSheetLists {
    QStringList kinds;
    QStringList countries;
    QStringList tnvedNodes;
    QString standard;
    QSet<QString> flags;
};

// What a run of the order sheet has to say, in order: plain messages or an error box.
struct OrderSheetMessage {
    QString text;
    bool error = false;
};
// A file of values missing from a list, one a line, sorted and each once.
struct OrderSheetFile {
    QString name;
    QStringList lines;
};
struct OrderSheetRun {
    QList<OrderSheetMessage> messages;
    QList<OrderSheetFile> files;
    bool refit = false;    // the table's widths are fitted again
    bool complete = false; // the quantities are merged: the tool has done its work
};
OrderSheetRun RunOrderSheet(const CardDescriptor &d, const OrderSheetLists &lists, StringTable &table);

// The cards of one listed page matched to the rows: the first row whose name equals the
// card's name (its quotes as "&quot;") gets "0" + the GTIN and the catalogue id. Only cards
// of the group's headings are matched. How many rows were filled.
int FillGtinsByName(const CardDescriptor &d, const QList<NkListedCard> &cards, StringTable &table);

} // namespace nk
