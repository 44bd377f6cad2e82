#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class StringTable;

// Which rows of a card form's table lack a GTIN and how GTINs are handed to them, without
// the grid: row 0 holds the titles, data rows start at row 1.
namespace nk {

// Where a table keeps its GTINs: the GTIN column and the column that says whether a row
// needs one. -1: the descriptor has no such column.
struct GtinColumns {
    int gtin = -1;
    int key = -1;
    QStringList keys;    // the key texts of a row that needs a GTIN ...
    bool anyKey = false; // ... or any key that isn't blank
};

// Prepared cards ("TK"): "ГТИН", and "Признак" of a kind that carries a GTIN of its own
// (neither a set nor a technical card).
GtinColumns CardGtinColumns(const CardDescriptor &d);
// Sets ("NABOR"): "ГТИН набора" of a row with a "Название набора".
GtinColumns SetGtinColumns(const CardDescriptor &d);

// The data rows, from the top, that need a GTIN and whose GTIN is blank.
QList<int> RowsWithoutGtin(const StringTable &table, const GtinColumns &c);

// The GTINs written, in order, into the rows without one from the top, until either runs
// out; how many of them were used (the first ones).
int WriteGtins(StringTable &table, const GtinColumns &c, const QStringList &gtins);

// The GTINs that don't already stand (trimmed) in the table's GTIN column, in their order.
QStringList GtinsNotInTable(const QStringList &gtins, const StringTable &table, const GtinColumns &c);

// The 13-digit GTIN that `text` is: 13 digits, or 14 beginning with "0" (the 13 after it),
// whose last is the GS1 check digit; empty for anything else.
QString Gtin13(QStringView text);

// A GTIN that is not one, where it stands: the row of a table (1 the first data row) or the
// place in a reply's list (from 1), and the text as it is there.
struct BadGtin {
    int row = 0;
    QString value;
};
// The data rows whose trimmed GTIN is neither empty nor a GTIN (Gtin13).
QList<BadGtin> BadTableGtins(const StringTable &table, const GtinColumns &c);
// What a GTIN must be, for the messages that name a wrong one.
QString GtinRuleText();
// The lines "<place> N: "<value>"" of the wrong GTINs, each followed by CR LF.
QString BadGtinLines(const QList<BadGtin> &bad, const QString &place);
// The catalogue's reply gave these (by their place in its list) for GTINs: none is taken.
QString WrongReplyGtinsText(const QList<BadGtin> &wrong);

// The sizes of the requests that ask for `missing` new GTINs, at most `batch` each: 250
// gives 100, 100, 50; none gives none.
QList<int> GtinBatches(int missing, int batch = 100);

// A refused generation told as the catalogue's reason, CR LF and "Вы можете создавать
// технические карточки для перемаркировки", without the blanks and the "Но" of the engine's
// words; the kind turns as the engine's.
void PlainRefusalWords(GtinTexts &t);
// A refused generation told as the catalogue's reason alone; the kind stays.
void RefusalReasonOnly(GtinTexts &t);

} // namespace nk
