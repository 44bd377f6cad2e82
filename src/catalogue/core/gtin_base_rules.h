#pragma once
#include "catalogue/core/card_kind_order.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class StringTable;
struct NkCardObject;

// "РЕКВИЗИТЫ": the listed cards' full details as card rows, and the participant's GTIN base
// file (Gtin_<tag>_<INN>.txt, cp1251, CR LF) that the national-system window and the label
// fields read. What a group varies (where each attribute goes, the fields of a base line) is
// data of its descriptor.
namespace nk {

struct CardDescriptor;

// What part of an attribute a card-row column takes.
enum class AttrPart {
    Value,
    ValueType, // attr_value_type
    Number,    // of "number:::yyyy-mm-dd"; only a value with ":::" is written
    Date,      // its date as "dd.mm.yyyy"; the same
    Country,   // the two letters of the country list's entry of the value (CountryEntry)
};

// The rows the column is written in: both layouts, or only the group's main or other one
// (the layout follows the row's column 0, as the table's titles do).
enum class RowLayout { Both, Main, Other };

struct AttrColumn {
    int attrId = 0;
    int column = 0;
    AttrPart part = AttrPart::Value;
    RowLayout layout = RowLayout::Both;
};

// A card of the catalogue as a row of the prepared table.
struct CardRowRules {
    int headingColumn = 0;
    int headingAttr = 0;      // column 0 from this attribute, else the first four characters of codeAttr
    bool lastHeading = false; // a card that repeats headingAttr gives its last one (else its first)
    int codeAttr = 0;
    int nameColumn = -1;
    int brandColumn = -1;
    int gtinColumn = -1;     // the GTIN the row was listed with
    int kindColumn = -1;     // the card's kind by `kindOrder`
    int categoryColumn = -1; // the last category whose name doesn't begin with two digits
    int goodIdColumn = -1;
    int statusColumn = -1; // GoodStatusText of the card's status
    // The detailed table keeps no line breaks: each line feed, then each carriage return, a blank.
    bool cellsOnOneLine = false;
    // A batch whose details don't come. Both empty: the run stops there with the batch named,
    // and the table stays as listed. Otherwise the batch shows one of them and the run goes on,
    // its rows keeping what the list gave them: `batchNotReceived` for a reply without a body
    // (none at all too), `batchUnreadable` for any other reply that holds no card.
    QString batchNotReceived;
    QString batchUnreadable;
    // Every attribute of the card in its order; where two write one column, the later wins.
    QList<AttrColumn> attrs;

    // --- The kind the row gives a card ---
    KindOrder kindOrder = KindOrder::OfGroup;
};

// A field of a base-file line.
enum class BaseValue {
    Zero,       // "0"
    Gtin14,     // the cell, "0" in front up to 14 characters
    Cells,      // the cells of the layout's columns joined by a blank; no column: empty
    Country,    // the country list's entry that holds "(" + the cell + "|"; empty when none does
    Inn,        // the participant's INN, trimmed
    InnAsTyped, // the participant's INN as its field holds it
    Blank,      // a single blank
};

struct BaseField {
    QString title{};
    BaseValue value = BaseValue::Cells;
    QList<int> columns{};      // in rows of the main layout
    QList<int> otherColumns{}; // in rows of the other layout
    bool quoted = true;        // in double quotes (an empty value too)
    bool entities = false;     // the value's double quotes as "&quot;"

    // --- A list's "none" entry standing for a typed value ---
    // While the value is `ownWhen` ("НЕТ В СПРАВОЧНИКЕ"), the cell of `ownColumn` of the row's
    // layout (the own kind typed beside it) stands in its place. -1: none.
    int ownColumn = -1;
    int otherOwnColumn = -1;
    QString ownWhen{};
};

// A group's GTIN base line; no fields: the group keeps no base file.
struct GtinBaseRecipe {
    QList<BaseField> fields;
    int emptyTitles = 0;       // empty fields that end the title line
    bool titlesQuoted = false; // every title in double quotes (else only those with a blank)
    bool endSeparator = false; // a card line ends with ";"
    // New lines go after the file's, a GTIN written again too, rather than in its old line's place.
    bool appendOnly = false;
};

// Card row of a card of the catalogue, for the row it was listed in (its GTIN at column 1).
QStringList CardToRow(const CardDescriptor &d, const NkCardObject &card, const QString &listedGtin);

// The listed rows of one "РЕКВИЗИТЫ" run by their card id (column "ID Товара"): each card
// of a batch becomes the first row of its id not converted yet; a card whose id is in no
// such row is skipped.
class ListedRows
{
public:
    ListedRows(const CardDescriptor &d, const StringTable &table);
    // The cards into their rows; the number of rows converted.
    int Convert(const QList<NkCardObject> &cards, StringTable &table);

private:
    const CardDescriptor &m_d;
    int m_gtinCol = 1;
    QHash<QString, QList<int>> m_rows; // rows not converted yet, by card id
};

// Every cell of the table, titles too, with each line feed and then each carriage return made
// a blank: a CR LF pair becomes two blanks.
void CellsOnOneLine(StringTable &table);

// The text with each CR LF, CR and LF a single blank: a record of the base file is one line.
QString LineBreaksAsBlanks(QString text);

// The GTINs of the table's rows 1 .. last (column 1) in batches of `size`, bounded to 1 .. 25.
QList<QStringList> DetailBatches(const StringTable &table, int size);

// The title line and a card row's line of the base file (no line end); a value's line breaks
// are blanks there (LineBreaksAsBlanks).
QString BaseTitleLine(const GtinBaseRecipe &recipe);
QString BaseLine(const CardDescriptor &d, const QStringList &row, const QString &inn);

// The lines of the table's card rows (1 .. last); a row whose card never came (its GTIN
// column empty) has none.
QStringList BaseLines(const CardDescriptor &d, const StringTable &table, const QString &inn);

// The GTIN of a base-file line: its second field, "0" in front up to 14 characters.
QString BaseLineGtin(const QString &line);

// The base file's lines with the new lines merged in: a line whose GTIN a line of the file
// already has takes the place of the first such line (and later lines of that GTIN go);
// others are appended (all of them with `appendOnly`). A file without lines starts with the
// title line.
QStringList MergeBaseLines(const GtinBaseRecipe &recipe, const QStringList &fileLines, const QStringList &newLines);

// Reads the base file (none yet: no lines), merges the lines in and writes it back whole,
// through a temporary file that takes the name only once complete. An error text naming
// the file when it can't be read or written; then the file is left as it was.
QString SaveGtinBaseLines(const GtinBaseRecipe &recipe, const QString &path, const QStringList &newLines);

} // namespace nk
