#pragma once
#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StringTable;

namespace marketplace {

// What a sheet of a Wildberries workbook is, and what its recognition found.
struct SheetKind {
    enum Kind { SalesReport, AcceptanceAct, BuyoutNotice };
    Kind kind = SalesReport;
    QString number;       // the act's or the notice's number
    QDateTime date;       // its date; `now` when it does not read
    QString recipientInn; // an act: the Wildberries INN found in it
    int kizColumn = -1;   // an act: the column of the codes ("КИЗ")
    int kizRow = -1;      // an act: the row of that header; the goods rows follow it
    int headerRow = -1;   // a notice: the row of "Сумма выкупа"
};

// An act and a notice are told by what their first 13 rows hold; a shorter sheet, or one
// that is neither, is a sales report.
SheetKind RecognizeSheet(const StringTable &sheet, const QDateTime &now);

// The name the shipment page gives a Wildberries legal entity by its INN; empty for another.
QString WildberriesName(const QString &inn);

// An acceptance act in the code table as it came from the sheet.
struct ActCodes {
    int kept = 0;          // goods rows left in the table, rows 0.. on
    int unmarked = 0;      // goods rows dropped for "#wi01;" in their code cell
    bool boxCodes = false; // a kept row's code is an 18-digit box number
};
// The act's goods rows brought to the code table's columns (12): 0 the row number from 1,
// 1 the code (or the box number where the code cell is blank), 5 name, 6 seller's article,
// 7 size, 8 quantity, 10 barcode; column 9 keeps the sheet's. Rows without a number or a
// code go; with no goods row kept the table is left as it then is.
ActCodes ActToCodeTable(StringTable &table, const SheetKind &act);

// The goods rows of a buyout notice as lines of the outgoing УПД's grid (every line
// upd::kColumnCount cells), from the row below the header up to "Итого:" in column 0.
// The rate of every line is `rate` when the participant set one for the marketplace, else
// the notice's; the amounts include VAT and are written with `separator`. A sum or a
// quantity that does not read makes the amounts it gives "0" + separator + "00"; the line
// still counts.
QList<QStringList> NoticeGoodsLines(const StringTable &sheet, const SheetKind &notice,
                                    const std::optional<QString> &rate, QChar separator);

} // namespace marketplace
