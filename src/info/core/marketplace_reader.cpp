// The marketplaces' sales reports read into the marketplace table: each layout's columns
// moved by a program of steps, then the rows without a code dropped and the rest rewritten,
// all in one pass over the sheet.
#include "info/core/marketplace_reader.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "info/core/marketplace_texts.h"

#include <QRegularExpression>

#include <algorithm>

namespace marketplace {

namespace {

ColumnStep Copy(int to, int from)
{
    return {ColumnStep::Copy, to, from};
}
ColumnStep Keep(int from)
{
    return {ColumnStep::Keep, -1, from};
}
ColumnStep Clear(int to)
{
    return {ColumnStep::Clear, to, -1};
}
ColumnStep FromKept(int to)
{
    return {ColumnStep::FromKept, to, -1};
}

const QString kWithdrawal = QStringLiteral("Вывод из оборота");

// The row's cells exactly `columns` of them.
void FitRow(QStringList &row, int columns)
{
    if (row.size() > columns)
        row.erase(row.begin() + columns, row.end());
    while (row.size() < columns)
        row << QString();
}

// The code's place in the table: "01" in front of a code without it.
QString WithGtinPrefix(const QString &code)
{
    return code.startsWith(QLatin1String("01")) ? code : QStringLiteral("01") + code;
}

// Passes the sheet's rows to `take` and keeps, numbered from 1, those it returns true for.
template <class Take>
void CompactText(StringTable &sheet, int columns, Take take)
{
    StringTable out(columns, std::max(sheet.RowCount(), 1));
    int kept = 0;
    for (int r = 0; r < sheet.RowCount(); ++r) {
        QStringList row = sheet.Rows(r);
        FitRow(row, columns);
        if (!take(row))
            continue;
        row[0] = QString::number(kept + 1);
        out.SetRows(kept++, row);
    }
    out.SetRowCount(std::max(kept, 1));
    sheet = std::move(out);
}

} // namespace

void RunColumnProgram(QStringList &row, const ColumnProgram &program)
{
    QString kept;
    const auto cell = [&](int col) -> QString * { return col >= 0 && col < row.size() ? &row[col] : nullptr; };
    for (const ColumnStep &step : program) {
        switch (step.op) {
        case ColumnStep::Copy:
            if (QString *to = cell(step.to))
                *to = row.value(step.from);
            break;
        case ColumnStep::Keep: kept = row.value(step.from); break;
        case ColumnStep::Clear:
            if (QString *to = cell(step.to))
                to->clear();
            break;
        case ColumnStep::FromKept:
            if (QString *to = cell(step.to))
                *to = kept;
            break;
        }
    }
}

OzonLayout OzonLayoutOf(int sheetColumns)
{
    return sheetColumns == 9 ? OzonLayout::Nine : sheetColumns == 12 ? OzonLayout::Twelve : OzonLayout::Other;
}

const ColumnProgram &OzonProgram(OzonLayout layout)
{
    // Code from 6, receipt number from 2, receipt date from 0, cash register from 1.
    static const ColumnProgram nine{Copy(7, 1), Copy(1, 6), Copy(6, 0), Copy(5, 2), Clear(4), Clear(3), Clear(2)};
    // Code from 8, receipt number from 3, date from 0, cash register from 4, operation from 2.
    static const ColumnProgram twelve{Copy(7, 4), Copy(6, 0), Copy(5, 3), Copy(9, 2),
                                      Clear(4),   Clear(3),   Clear(2),   Copy(1, 8)};
    static const ColumnProgram none;
    switch (layout) {
    case OzonLayout::Nine: return nine;
    case OzonLayout::Twelve: return twelve;
    case OzonLayout::Other: break;
    }
    return none;
}

WbLayout WbLayoutOf(int sheetColumns, const QString &firstCell)
{
    if (sheetColumns >= 13)
        return WbLayout::Wide;
    if (sheetColumns == 10 || sheetColumns == 11)
        return TrimControls(firstCell) == QStringLiteral("№ задания") ? WbLayout::Task : WbLayout::TenEleven;
    if (sheetColumns == 8)
        return WbLayout::Eight;
    if (sheetColumns == 9)
        return WbLayout::Nine;
    return WbLayout::Other;
}

const ColumnProgram &WbProgram(WbLayout layout)
{
    // Code 3, receipt number 7, date 8, price 1, operation 6; 10 and 11 from 0 and 2.
    static const ColumnProgram wide{Copy(10, 0), Copy(11, 2), Copy(9, 6), Copy(6, 8), Copy(8, 1), Copy(1, 3),
                                    Copy(5, 7),  Clear(2),    Clear(3),   Clear(4),   Clear(7)};
    // A task list: code 2, receipt number 3, date 7, price 4, operation 8.
    static const ColumnProgram task{Copy(1, 2), Copy(5, 3), Copy(6, 7), Copy(9, 8), Copy(8, 4),
                                    Clear(2),   Clear(3),   Clear(4),   Clear(7)};
    // Code 3, receipt number 6, date 7, price 1, operation 5; 10 and 11 from 0 and 2.
    static const ColumnProgram tenEleven{Copy(10, 0), Copy(11, 2), Copy(8, 1), Copy(1, 3), Copy(9, 5), Copy(5, 6),
                                         Copy(6, 7),  Clear(2),    Clear(3),   Clear(4),   Clear(7)};
    // Code 5, receipt number 1, date 2, cash register 3, price 6, operation 0.
    static const ColumnProgram eight{Copy(9, 0), Keep(5),  Copy(8, 6), Copy(7, 3), Copy(6, 2),
                                     Copy(5, 1), Clear(4), Clear(3),   Clear(2),   FromKept(1)};
    // Code 6, receipt number 2, date 3, cash register 4, price 7, operation 0.
    static const ColumnProgram nine{Copy(9, 0), Keep(6),  Copy(8, 7), Copy(7, 4), Copy(6, 3),
                                    Copy(5, 2), Clear(4), Clear(3),   Clear(2),   FromKept(1)};
    static const ColumnProgram none;
    switch (layout) {
    case WbLayout::Wide: return wide;
    case WbLayout::Task: return task;
    case WbLayout::TenEleven: return tenEleven;
    case WbLayout::Eight: return eight;
    case WbLayout::Nine: return nine;
    case WbLayout::Other: break;
    }
    return none;
}

void ReadOzonReport(StringTable &sheet)
{
    const int columns = std::max(sheet.ColCount(), kOzonMinColumns);
    const ColumnProgram &program = OzonProgram(OzonLayoutOf(sheet.ColCount()));
    bool titles = true;
    CompactText(sheet, columns, [&](QStringList &row) {
        // Blank rows and the report's period lines go before anything else.
        if (TrimControls(row[0]).isEmpty())
            return false;
        if (row[0].contains(QStringLiteral("Период формирования отчета")) && TrimControls(row[1]).isEmpty())
            return false;
        if (titles) {
            titles = false;
            return false;
        }
        RunColumnProgram(row, program);
        if (row[1].size() <= 4)
            return false;
        QString &code = row[1];
        code.replace(QLatin1Char('\\'), QLatin1Char('"'));
        code.replace(QLatin1String("&#39;"), QLatin1String("'"), Qt::CaseInsensitive);
        code.replace(QLatin1String("&#34;"), QLatin1String("\""), Qt::CaseInsensitive);
        code = WithGtinPrefix(code).left(31);
        if (row[6].size() > 9 && row[6].contains(QLatin1Char('-')))
            row[6] = ReceiptDate(row[6]);
        const QString operation = TrimControls(row[9]);
        if (operation.isEmpty() || operation == QStringLiteral("Продажа"))
            row[9] = kWithdrawal;
        // OZON reports carry no prices.
        row[8] = QStringLiteral("0,00");
        return true;
    });
}

void ReadWbSalesReport(StringTable &sheet, int sheetColumns)
{
    const WbLayout layout = WbLayoutOf(sheetColumns, sheet.Cells(0, 0));
    const ColumnProgram &program = WbProgram(layout);
    bool titles = true;
    CompactText(sheet, kWbColumns, [&](QStringList &row) {
        if (titles) {
            titles = false;
            return false;
        }
        RunColumnProgram(row, program);
        QString &code = row[1];
        if (layout == WbLayout::Task) {
            // "(01)04601234567893(21)serial" -> "0104601234567893" "21serial".
            if (code.startsWith(QLatin1String("(01)")))
                code.remove(3, 1).remove(0, 1);
            if (code.mid(16, 4) == QLatin1String("(21)"))
                code.remove(19, 1).remove(16, 1);
            // "hh:nn:ss dd.mm.yyyy" -> "dd.mm.yyyy"
            if (row[6].size() == 19 && row[6].at(2) == QLatin1Char(':'))
                row[6].remove(0, 9);
            if (TrimControls(row[9]) == QStringLiteral("Продажа"))
                row[9] = kWithdrawal;
            if (TrimControls(row[9]) == QStringLiteral("Возврат"))
                row[9] = QStringLiteral("Возврат в оборот");
        }
        if (code.size() < 5)
            return false;
        code.remove(QLatin1String("{GS}"));
        code.remove(QLatin1String("{FNC1}"));
        code.replace(QLatin1Char('\\'), QLatin1Char('"'));
        code.replace(QLatin1String("&#39;"), QLatin1String("'"));
        code.replace(QLatin1String("&#34;"), QLatin1String("\""));
        code.remove(QLatin1Char(' '));
        code = WithGtinPrefix(code);
        if (code.size() >= 32) {
            row[2] = code.mid(31);
            code.truncate(31);
        }
        row[8] = TablePrice(row[8]);
        return true;
    });
}

QString ReceiptDate(const QString &text)
{
    if (!text.contains(QLatin1Char('-')))
        return text;
    return text.mid(8, 2) + QLatin1Char('.') + text.mid(5, 2) + QLatin1Char('.') + text.left(4);
}

QString TablePrice(const QString &text)
{
    if (TrimControls(text).isEmpty())
        return text;
    QString price = text;
    price.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!price.contains(QLatin1Char(',')))
        price += QStringLiteral(",00");
    // An amount of any number of decimals: two of them, by its value.
    static const QRegularExpression kAmount(QStringLiteral("^\\d{1,15}(,\\d*)?$"));
    QString bare = price;
    bare.remove(QLatin1Char(' '));
    bare.remove(QChar(0x00a0));
    if (!kAmount.match(bare).hasMatch())
        return price;
    const QString kopecks = PriceKopecks(bare);
    return kopecks.left(kopecks.size() - 2) + QLatin1Char(',') + kopecks.right(2);
}

} // namespace marketplace
