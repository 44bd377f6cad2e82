/*
 * Turns an order table, in place, into rows with set columns, cleaned values, built names and
 * country codes, then merges its rows by name. RunOrderSheet drives the steps in a fixed order,
 * since each reads cells the earlier ones wrote: names are built from normalised cells, and the
 * merge is given the name column. Row 0 holds the titles, so data loops start at 1. Findings
 * gather in one OrderSheetRun: unlisted countries, colours and kinds are reported and the run goes
 * on, while a bad code or a failed merge ends it early.
 */
#include "catalogue/core/order_sheet_rules.h"

#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/group_tool_steps.h"
#include "core/string_table.h"

#include <optional>

namespace nk {

namespace {

// A whole number of the trimmed text; nullopt for anything else.
std::optional<qint64> SheetWhole(const QString &text)
{
    // ok is false for empty text and for a number past 64 bits too, so a blank cell is told apart
    // from a written 0.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A negative column stands for one the sheet doesn't have: it reads as empty here and SheetPut
// drops the write, so callers needn't test each column first.
QString SheetCell(const StringTable &table, int col, int row)
{
    return col >= 0 ? table.Cells(col, row) : QString();
}

void SheetPut(StringTable &table, int col, int row, const QString &text)
{
    if (col >= 0)
        table.SetCells(col, row, text);
}

bool IsClientSheet(const OrderSheetRules &r, const StringTable &table)
{
    // With no titles to compare, the loop below would accept every table and its columns would be
    // moved, so an empty list means no match.
    if (r.sheetTitles.isEmpty())
        return false;
    for (int col = 0; col < r.sheetTitles.size(); ++col)
        if (table.Cells(col, 0) != r.sheetTitles.at(col))
            return false;
    return true;
}

void RearrangeSheet(const OrderSheetRules &r, StringTable &table)
{
    // Widening comes before the title test, so a sheet that isn't rearranged still gets the
    // columns the later steps use.
    if (table.ColCount() < r.minColumns)
        table.SetColCount(r.widenTo);
    if (!IsClientSheet(r, table))
        return;
    // The moves run one after another over whole columns, title included, so a later move reads
    // what an earlier one wrote; their order in the rules matters. Sources keep their text until
    // `emptied` clears them.
    for (const auto &[from, to] : r.moves)
        for (int row = 0; row < table.RowCount(); ++row)
            table.SetCells(to, row, table.Cells(from, row));
    for (int col : r.emptied)
        for (int row = 1; row < table.RowCount(); ++row)
            table.SetCells(col, row, QString());
    // Written last, so that these titles replace any the moves carried into row 0.
    for (const auto &[col, title] : r.titles)
        table.SetCells(col, 0, title);
}

void NormaliseSheet(const CardDescriptor &d, const NameRule &name, const QString &standard, StringTable &table)
{
    const OrderSheetRules &r = d.orderSheet;
    const QString cardKind = ToolCardKind(d, r.cardKindText);
    for (int row = 1; row < table.RowCount(); ++row) {
        // The lookup uses the lower-case brand, so an entry of noBrand matches only if it is in
        // lower case itself. A brand that stays keeps its own capitals.
        const QString brand = SheetCell(table, r.brand, row).trimmed();
        SheetPut(table, r.brand, row, brand.isEmpty() || name.noBrand.contains(brand.toLower()) ? r.noBrand : brand);
    }
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString type = SheetCell(table, r.articleType, row).trimmed();
        // A type that differs from the rule's text only in case takes the rule's spelling; any
        // other type is kept, trimmed.
        SheetPut(table, r.articleType, row,
                 type.isEmpty() || type.toLower() == r.articleTypeText.toLower() ? r.articleTypeText : type);
        for (int col : {r.article, r.size, r.composition, r.tnved, r.country})
            SheetPut(table, col, row, SheetCell(table, col, row).trimmed());
        // Capitals matter later: gender, kind and colour are looked up in their lists by exact
        // text.
        for (int col : {r.kind, r.colour, r.gender, r.sizeType})
            SheetPut(table, col, row, SheetCell(table, col, row).trimmed().toUpper());
        // BuildSheetNames recognises a row without a size type by this very text, so the filling
        // has to come before it.
        if (SheetCell(table, r.sizeType, row).isEmpty())
            SheetPut(table, r.sizeType, row, r.noSizeType);
        if (SheetCell(table, r.standard, row).isEmpty())
            SheetPut(table, r.standard, row, standard);
        SheetPut(table, r.cardKind, row, cardKind);
    }
}

void BuildSheetNames(const CardDescriptor &d, const OrderSheetLists &lists, StringTable &table)
{
    const OrderSheetRules &r = d.orderSheet;
    const QStringList fields = NameFields(r.nameRule);
    for (int row = 1; row < table.RowCount(); ++row) {
        NameInputs in;
        // A name field is a column number written as text: field "7" takes the cell of column 7.
        for (const QString &field : fields)
            in.texts.insert(field, table.Cells(field.toInt(), row));
        // The gender goes in as its index in the list, -1 when it isn't there.
        in.entries.insert(QString::number(r.gender), int(d.headings.genders.indexOf(SheetCell(table, r.gender, row))));
        // A fresh copy for every row, so a flag removed below is back for the next one.
        in.flags = lists.flags;
        // Without a size type the size says nothing (a sheet without the column always has its size).
        if (r.sizeType >= 0 && SheetCell(table, r.sizeType, row) == r.noSizeType)
            for (const NamePiece &p : r.nameRule.pieces)
                if (QLatin1String(p.field) == QString::number(r.size))
                    in.flags.remove(QString::fromLatin1(p.flag));
        SheetPut(table, r.name, row, BuildName(r.nameRule, in));
    }
}

void CodeSheetCountries(const OrderSheetRules &r, const QStringList &countries, StringTable &table)
{
    for (int row = 1; row < table.RowCount(); ++row) {
        QString country = SheetCell(table, r.country, row).trimmed().toUpper();
        // The loop doesn't stop at a match, so a later pair can rename the result of an earlier
        // one.
        for (const auto &[written, listed] : r.countryNames)
            if (country == written)
                country = listed;
        if (!country.isEmpty()) {
            for (const QString &entry : countries) {
                // A part of the entry is enough and the first hit wins, so the order of the list
                // decides between entries that share the text.
                if (!entry.contains(country))
                    continue;
                const qsizetype bar = entry.indexOf(QLatin1Char('|'));
                // The code is the two characters before the bar: in "RU|РОССИЯ" the bar is at 2,
                // so mid(0, 2) gives "RU". The qMax and qMin keep the cut inside the entry when
                // the bar stands at 0 or 1. An entry without a bar is taken whole.
                country = bar < 0 ? entry : entry.mid(qMax<qsizetype>(0, bar - 2), qMin<qsizetype>(bar, 2));
                break;
            }
        }
        SheetPut(table, r.country, row, country);
    }
}

// The values of a column the test refuses, each once, sorted.
template <class Refused>
QStringList UnlistedSheetValues(const StringTable &table, int col, Refused refused)
{
    QStringList values;
    if (col < 0)
        return values;
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString value = table.Cells(col, row);
        // Empty cells are passed over, so a missing value is never reported as unlisted.
        if (!value.isEmpty() && refused(value) && !values.contains(value))
            values << value;
    }
    values.sort();
    return values;
}

QString ListedSheetValues(const QStringList &values)
{
    QString text;
    for (const QString &value : values)
        text += value + QStringLiteral("  ");
    return text;
}

void ReportUnlisted(OrderSheetRun &run, const QString &file, const QStringList &values, const QString &before,
                    const QString &after)
{
    // A sheet that names no file for a column reports nothing of it.
    if (values.isEmpty() || file.isEmpty())
        return;
    run.files.append({file, values});
    run.messages.append({before + QStringLiteral(" \r\n") + ListedSheetValues(values) + after, false});
}

// Four characters added to a ten-character code make 14, so a marked cell left as it is fails the
// length test on another run.
const QString kSheetNoCode = QStringLiteral("_НЕТ");
const QString kSheetNotCounted =
    QStringLiteral("Не удалось просчитать количество кодов в заказе. Проверьте первую колонку");

// The TN VED codes: each 10 long, each known to the reference; false when the run ends.
bool CheckSheetCodes(const OrderSheetRules &r, const QStringList &nodes, StringTable &table, OrderSheetRun &run)
{
    // A sheet without a code column checks no codes.
    if (r.tnved < 0)
        return true;
    // All lengths are tested before any cell is marked, so this exit leaves the codes as they
    // were. An empty cell has length 0 and is refused here.
    for (int row = 1; row < table.RowCount(); ++row)
        if (SheetCell(table, r.tnved, row).trimmed().size() != 10) {
            run.messages.append(
                {QStringLiteral("Не все строки содержат 10 знаков ТН ВЭД. Первая (%1). Исправьте и попробуйте снова")
                     .arg(row),
                 false});
            return false;
        }
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString code = SheetCell(table, r.tnved, row);
        bool known = false;
        // A node may be longer than the code; it is enough that it begins with it.
        for (const QString &node : nodes)
            if (node.startsWith(code)) {
                known = true;
                break;
            }
        if (!known)
            SheetPut(table, r.tnved, row, code + kSheetNoCode);
    }
    // A pass of its own, so that every unknown code is already marked when the first one ends the
    // run.
    for (int row = 1; row < table.RowCount(); ++row)
        if (SheetCell(table, r.tnved, row).contains(kSheetNoCode)) {
            run.messages.append({QStringLiteral("Не все строки содержат допустимый ТН ВЭД. Первая (%1). Сохраните "
                                                "таблицу и отправьте клиенту для редактирования")
                                     .arg(row),
                                 false});
            run.refit = true;
            return false;
        }
    return true;
}

// A quantity that can't be read adds nothing to the sum and gives one message per row; with a null
// run it is skipped silently.
qint64 SumSheetQuantities(const OrderSheetRules &r, const StringTable &table, OrderSheetRun *run)
{
    qint64 sum = 0;
    for (int row = 1; row < table.RowCount(); ++row) {
        if (const auto n = SheetWhole(SheetCell(table, r.quantity, row)))
            sum += *n;
        else if (run)
            run->messages.append({kSheetNotCounted, false});
    }
    return sum;
}

} // namespace

OrderSheetRun RunOrderSheet(const CardDescriptor &d, const OrderSheetLists &lists, StringTable &table)
{
    const OrderSheetRules &r = d.orderSheet;
    OrderSheetRun run;
    RearrangeSheet(r, table);
    // The sheet's rule supplies the standard only when the lists bring none.
    NormaliseSheet(d, r.nameRule, lists.standard.isEmpty() ? r.standardText : lists.standard, table);
    BuildSheetNames(d, lists, table);
    CodeSheetCountries(r, lists.countries, table);

    // Listed countries have become two-character codes by now, so a value of another length is one
    // that wasn't resolved.
    ReportUnlisted(run, r.countriesFile,
                   UnlistedSheetValues(table, r.country, [](const QString &v) { return v.size() != 2; }),
                   QStringLiteral("Не удалось определить страну производства в таблице"),
                   QStringLiteral(" исправьте ее и попробуйте снова"));
    const QStringList &colours = d.headings.colourCompletion;
    ReportUnlisted(run, r.coloursFile,
                   UnlistedSheetValues(table, r.colour, [&](const QString &v) { return !colours.contains(v); }),
                   QStringLiteral("Цвета отсутствуют в списке допустимых"),
                   QStringLiteral(" исправьте их и попробуйте снова"));
    ReportUnlisted(run, r.kindsFile,
                   UnlistedSheetValues(table, r.kind, [&](const QString &v) { return !lists.kinds.contains(v); }),
                   QStringLiteral("Вид изделия отсутствуют в списке допустимых"),
                   QStringLiteral(" исправьте его и попробуйте снова"));

    if (!CheckSheetCodes(r, lists.tnvedNodes, table, run))
        return run;
    // Taken before the merge changes the rows; the second sum is read from the merged table, so
    // the last message lets the two be compared.
    const qint64 before = SumSheetQuantities(r, table, &run);
    run.messages.append({QStringLiteral("Количество кодов в заказе: %1").arg(before), false});
    if (const MergeByName merged = MergeRowsByName(table, r.quantity, r.name); !merged.merged) {
        run.messages.append({UnreadQuantitiesText(merged.unread), true});
        return run;
    }
    const qint64 after = SumSheetQuantities(r, table, nullptr);
    run.messages.append({QStringLiteral("Количество кодов в заказе клиента: %1\r\nКоличество кодов  после  "
                                        "обработки: %2")
                             .arg(before)
                             .arg(after),
                         false});
    run.messages.append({QStringLiteral("Сохраните таблицу для последующей работы"), false});
    run.refit = true;
    // Set on this path alone: both early returns leave it untouched.
    run.complete = true;
    return run;
}

// Not a step of RunOrderSheet: the caller runs it separately, with the cards to take GTINs from,
// and gets the count of the overload that works from the descriptor's rule.
int FillGtinsByName(const CardDescriptor &d, const QList<NkListedCard> &cards, StringTable &table)
{
    return FillGtinsByName(GtinByNameOf(d), cards, table);
}

} // namespace nk
