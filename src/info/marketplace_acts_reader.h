#pragma once
#include <QDateTime>
#include <QString>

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
    int headerRow = -1;   // a notice: the row of "Сумма выкупа"
};

SheetKind RecognizeSheet(const StringTable &sheet, const QDateTime &now);

} // namespace marketplace
