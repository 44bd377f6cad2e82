/*
 * Reworks an order table in place and matches the participant's own cards to its rows by name.
 * RunOrderRework drives the first job: it cleans the cells, rebuilds the names, codes the
 * countries and only then counts and merges quantities, because the merge compares the rebuilt
 * names. RunGtinsByName drives the second, handing each page it fetches through a callback to
 * FillGtinsByName. Both report through a result struct and work directly on the caller's table, so
 * an early return keeps whatever earlier steps wrote. Data loops start at row 1 because row 0
 * holds titles.
 */
#include "catalogue/core/group_tool_steps.h"

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/own_card_rules.h"
#include "core/string_table.h"

#include <algorithm>
#include <vector>

namespace nk {

namespace {

// The step between page offsets; it has to equal the number of cards a page holds, or cards would
// be skipped or read twice.
constexpr int kToolStepsPage = 1000;

// Blanks around the number are allowed, anything else is not: " 12 " reads as 12, while an empty
// text, "1,5", "10 шт" or a number beyond 64 bits gives none.
std::optional<qint64> ToolWholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A column of -1 or past the table's width reads as a null string, so callers can pass an unset
// column unchecked. The row is not checked.
QString ToolCell(const StringTable &table, int col, int row)
{
    return col >= 0 && col < table.ColCount() ? table.Cells(col, row) : QString();
}

} // namespace

QString ToolCardKind(const CardDescriptor &d, const QString &text)
{
    return d.cardKinds.contains(text) ? text : QString::fromUtf8(kTechnicalCardKind);
}

QString AliasedCountry(const QString &text, const QList<QPair<QString, QString>> &aliases)
{
    // The written side of an alias is compared as it stands, so it has to be kept in upper case: "
    // рф " becomes "РФ" and matches a pair written "РФ", but never one written "рф".
    const QString country = text.trimmed().toUpper();
    for (const auto &[written, listed] : aliases)
        if (country == written)
            return listed;
    return country;
}

std::optional<QString> CountryCodeOf(const QStringList &entries, const QString &text)
{
    // Every entry contains the empty text: an empty country is no country.
    if (text.isEmpty())
        return std::nullopt;
    // A whole name or code first ("RU" is also a piece of "НАУРУ (NR|NRU)"), then a piece.
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const QString &entry) { return CountryEntryNames(entry, text); });
    // The second pass takes the first entry in list order, so a piece that several countries share
    // goes to the earliest of them.
    if (found == entries.end())
        found =
            std::find_if(entries.begin(), entries.end(), [&](const QString &entry) { return entry.contains(text); });
    if (found == entries.end())
        return std::nullopt;
    const QString &entry = *found;
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return entry;
    // In "643: РОССИЯ (RU|RUS)" the bar is at 15, so two characters from 13 give "RU". A bar at 0
    // or 1 leaves fewer characters before it, and only those are taken.
    return entry.mid(std::max<qsizetype>(0, bar - 2), std::min<qsizetype>(bar, 2));
}

void CodeCountryColumn(StringTable &table, int col, const QStringList &entries,
                       const QList<QPair<QString, QString>> &aliases)
{
    if (col < 0 || col >= table.ColCount())
        return;
    // A country without a code keeps its original text, not the upper-cased one, so
    // FirstUncodedCountry can find the row and the message can quote what the order says.
    for (int row = 1; row < table.RowCount(); ++row)
        if (const auto code = CountryCodeOf(entries, AliasedCountry(table.Cells(col, row), aliases)))
            table.SetCells(col, row, *code);
}

std::optional<int> FirstUncodedCountry(const StringTable &table, int col)
{
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString country = ToolCell(table, col, row).trimmed();
        // Only the length is tested, so any two characters count as coded. An empty country passes
        // too, and so does every row when the table has no such column.
        if (!country.isEmpty() && country.size() != 2)
            return row;
    }
    return std::nullopt;
}

QString UncodedCountryText(const QString &country)
{
    return QStringLiteral("Не удалось определить страну производства в таблице ") + country
           + QStringLiteral(" исправьте ее и попробуйте снова");
}

QuantityCount CountQuantities(const StringTable &table, int quantityCol)
{
    QuantityCount count;
    for (int row = 1; row < table.RowCount(); ++row) {
        // Quantities "5", "" and "x" give a total of 5 with rows 2 and 3 unread. The blank counts
        // as unread here, whereas MergeRowsByName accepts it and removes the row.
        if (const auto n = ToolWholeNumber(ToolCell(table, quantityCol, row)))
            count.total += *n;
        else
            count.unread << row;
    }
    return count;
}

MergeByName MergeRowsByName(StringTable &table, int quantityCol, int nameCol)
{
    MergeByName out;
    // Every quantity is read before the first one changes: a half-merged order can't be told
    // from a whole one.
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString quantity = ToolCell(table, quantityCol, row).trimmed();
        if (!quantity.isEmpty() && !ToolWholeNumber(quantity))
            out.unread << row;
    }
    // An unset column also ends here with `merged` false, but then `unread` is empty.
    if (!out.unread.isEmpty() || quantityCol < 0 || nameCol < 0)
        return out;
    for (int row = 1; row < table.RowCount(); ++row) {
        // Blank either from the start or because an earlier row of the same name has already taken
        // this quantity; both kinds are deleted at the end.
        if (ToolCell(table, quantityCol, row).trimmed().isEmpty())
            continue;
        // The check above has shown that every non-blank quantity reads as a number, so there is a
        // value to take.
        const qint64 own = *ToolWholeNumber(table.Cells(quantityCol, row));
        qint64 sum = own;
        // With A 2, B 1, A 3 the first A gathers 2 + 3 = 5 and the third row is blanked, which
        // keeps it from being added again when the outer loop reaches it.
        for (int later = row + 1; later < table.RowCount(); ++later) {
            if (!table.SameCell(nameCol, row, later))
                continue;
            // A later row of the name may be blank already; it adds 0.
            sum += ToolWholeNumber(table.Cells(quantityCol, later)).value_or(0);
            table.SetCells(quantityCol, later, QString());
        }
        // A row that gained nothing keeps its quantity exactly as typed, for example "007".
        if (sum != own)
            table.SetCells(quantityCol, row, QString::number(sum));
    }
    // Row numbers are collected first and deleted in one call, since deleting during the scan
    // would shift the rows still to be looked at.
    std::vector<int> gone;
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cells(quantityCol, row).trimmed().isEmpty())
            gone.push_back(row);
    table.DeleteRows(gone);
    out.merged = true;
    return out;
}

QString UnreadQuantitiesText(const QList<int> &rows)
{
    // The numbers are the table's own row indexes, so 1 is the first row under the titles.
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return QStringLiteral("Не удалось просчитать количество кодов в заказе. Проверьте первую колонку")
           + QStringLiteral("\r\nСтроки: ") + numbers.join(QStringLiteral(", "));
}

void WriteTechnicalKind(StringTable &table, int kindCol)
{
    if (kindCol < 0)
        return;
    // A narrower table is widened so that the kind column exists before it is written.
    if (kindCol >= table.ColCount())
        table.SetColCount(kindCol + 1);
    for (int row = 1; row < table.RowCount(); ++row)
        table.SetCells(kindCol, row, QString::fromUtf8(kTechnicalCardKind));
}

int FillGtinsByName(const GtinByNameRules &rules, const QList<NkListedCard> &cards, StringTable &table)
{
    if (rules.name < 0)
        return 0;
    int matched = 0;
    // Each card stops at its first matching row, so a second row of the same name stays unfilled.
    // The count is of cards: two cards with one name both write the same row and add 2.
    for (const NkListedCard &card : cards) {
        const bool ofGroup = rules.prefixes.isEmpty()
                             || std::any_of(rules.prefixes.cbegin(), rules.prefixes.cend(),
                                            [&](const QString &p) { return card.tnved.startsWith(p); });
        if (!ofGroup)
            continue;
        // The cells are expected to hold names with entities, so a card named Сок "А" matches a
        // cell reading Сок &quot;А&quot; and not one with plain quotes.
        const QString name = QuotesToEntities(card.goodName);
        for (int row = 1; row < table.RowCount(); ++row) {
            const QString cell = ToolCell(table, rules.name, row);
            if ((rules.trimmedName ? cell.trimmed() : cell) != name)
                continue;
            // The leading zero brings a 13-digit GTIN to the 14-digit form.
            if (rules.gtin >= 0)
                table.SetCells(rules.gtin, row, QStringLiteral("0") + card.gtin);
            if (rules.goodId >= 0)
                table.SetCells(rules.goodId, row, card.goodId);
            ++matched;
            break;
        }
    }
    return matched;
}

void TitleGtinByName(const GtinByNameRules &rules, StringTable &table)
{
    // With the GTIN in column 7, the id in 8 and no other titles, a table of 6 columns is widened
    // to 9. When all columns are -1 the width stays as it is.
    int widest = std::max(rules.gtin, rules.goodId);
    for (const auto &[col, title] : rules.titles)
        widest = std::max(widest, col);
    if (widest >= table.ColCount())
        table.SetColCount(widest + 1);
    if (rules.gtin >= 0 && !rules.gtinTitle.isEmpty())
        table.SetCells(rules.gtin, 0, rules.gtinTitle);
    if (rules.goodId >= 0 && !rules.goodIdTitle.isEmpty())
        table.SetCells(rules.goodId, 0, rules.goodIdTitle);
    for (const auto &[col, title] : rules.titles)
        if (col >= 0)
            table.SetCells(col, 0, title);
}

// The first page decides whether the run goes on: any status but 200 ends it. A later page that
// fails only adds its message, because each page is matched on its own and the next can still be
// used.
GtinByNameRun RunGtinsByName(const GtinByNameRules &rules, const QString &statusEntry, const QString &status0Text,
                             const std::function<WebReply(int offset)> &page, StringTable &table)
{
    GtinByNameRun run;
    const QString none = QStringLiteral("У Вас нет черновиков и карточек в статусе: ") + statusEntry;
    // A page's cards into the rows; false when the paging ends.
    const auto take = [&](const WebReply &reply) {
        const NkProductListPage read = NkReadProductList(reply.text);
        if (!read.read) {
            run.messages << NkUnreadableReplyText(reply.status, NkCall::ProductList);
            return false;
        }
        // An empty page ends the paging; rows matched from earlier pages stay filled.
        if (read.goods.isEmpty()) {
            run.messages << none;
            return false;
        }
        run.matched += FillGtinsByName(rules, read.goods, table);
        return true;
    };
    run.offsets << 0;
    const WebReply first = page(0);
    if (first.status == 413) {
        run.messages << ListRefusalText(413, first.text, status0Text);
        run.openSettings = true;
        return run;
    }
    if (first.status != 200) {
        run.messages << LaterPageText(first.status, status0Text);
        return run;
    }
    if (!take(first))
        return run;
    // Read again from the first reply, because `take` passes on only whether to continue.
    const int total = NkReadProductList(first.text).total;
    // The last offset is the total rounded down to a full page: 2500 cards ask for 1000 and 2000
    // after the first page, and 700 cards ask for nothing more.
    for (int offset = kToolStepsPage; offset <= total / kToolStepsPage * kToolStepsPage; offset += kToolStepsPage) {
        run.offsets << offset;
        const WebReply reply = page(offset);
        if (reply.status != 200)
            run.messages << LaterPageText(reply.status, status0Text);
        else if (!take(reply))
            break;
    }
    return run;
}

namespace {

void ReworkCells(StringTable &table, std::initializer_list<int> cols, bool upper)
{
    for (int row = 1; row < table.RowCount(); ++row)
        for (int col : cols)
            if (col >= 0 && col < table.ColCount()) {
                const QString text = table.Cells(col, row).trimmed();
                table.SetCells(col, row, upper ? text.toUpper() : text);
            }
}

QString ReworkedName(const OrderReworkRules &r, const OrderReworkInputs &in, const StringTable &table, int row)
{
    QString name = ToolCell(table, r.name, row).trimmed();
    if (r.oldName >= 0) {
        // Only the text up to the first comma is cut: "Арт. 5, Сок, яблоко" becomes "Сок, яблоко".
        // A name without a comma is kept whole.
        if (const qsizetype comma = name.indexOf(QLatin1Char(',')); comma >= 0)
            name = name.mid(comma + 1).trimmed();
    }
    const QString brand = ToolCell(table, r.brand, row).trimmed();
    // The comparison is exact, which works because RunOrderRework has already brought every
    // spelling of "no brand" to this one text.
    if (in.brandInName && brand != r.noBrand)
        name += QStringLiteral(", ") + brand;
    // "Сок" with brand "Марка", volume "0,5" and unit "Л" ends as "Сок, Марка, 0,5 л".
    if (in.volumeInName)
        name += QStringLiteral(", ") + ToolCell(table, r.volume, row).trimmed() + QLatin1Char(' ')
                + ToolCell(table, r.unit, row).trimmed().toLower();
    return name;
}

} // namespace

OrderSheetRun RunOrderRework(const CardDescriptor &d, const OrderReworkInputs &in, StringTable &table)
{
    const OrderReworkRules &r = d.orderRework;
    OrderSheetRun run;
    if (r.columns > 0)
        table.SetColCount(r.columns);
    // Every column the rules name must exist before the steps below write to it. With the default
    // rules the highest is the kind at 12, so a narrower table grows to 13 columns.
    const int widest = std::max({r.quantity, r.name, r.brand, r.unit, r.volume, r.package, r.material, r.type,
                                 r.standard, r.country, r.kind, r.oldName});
    if (widest >= table.ColCount())
        table.SetColCount(widest + 1);
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString brand = ToolCell(table, r.brand, row).trimmed();
        if (r.brand >= 0)
            table.SetCells(r.brand, row, brand.isEmpty() || brand.toLower() == r.noBrand.toLower() ? r.noBrand : brand);
    }
    ReworkCells(table, {r.unit, r.volume, r.package, r.material}, false);
    // This pass trims as well, so the type needs no place in the one before. The unit keeps its
    // case here and is lowered only inside the name.
    ReworkCells(table, {r.package, r.material, r.type}, true);
    if (r.kind >= 0) {
        const QString kind = ToolCardKind(d, QString::fromUtf8(kTechnicalCardKind));
        for (int row = 1; row < table.RowCount(); ++row)
            table.SetCells(r.kind, row, kind);
    }
    for (int row = 1; row < table.RowCount(); ++row) {
        // The order's own name is copied before the next step overwrites it; swapping the two
        // would lose it.
        if (r.oldName >= 0)
            table.SetCells(r.oldName, row, ToolCell(table, r.name, row).trimmed());
        if (r.name >= 0)
            table.SetCells(r.name, row, ReworkedName(r, in, table, row));
    }
    // Stopping on an uncoded country leaves the brands, kinds and names already rewritten, but no
    // rows merged and `complete` not set.
    CodeCountryColumn(table, r.country, in.countries, r.countryAliases);
    if (const auto row = FirstUncodedCountry(table, r.country)) {
        run.messages.append({UncodedCountryText(table.Cells(r.country, *row).trimmed()), false});
        run.refit = true;
        return run;
    }
    if (r.standard >= 0)
        for (int row = 1; row < table.RowCount(); ++row)
            if (table.Cells(r.standard, row).trimmed().isEmpty())
                table.SetCells(r.standard, row, in.standard);
    // Counted before the merge, so the closing message can set the order's total beside the merged
    // one. Each unread row, blanks included, adds one message but does not stop the run.
    const QuantityCount before = CountQuantities(table, r.quantity);
    for (int i = 0; i < before.unread.size(); ++i)
        run.messages.append(
            {QStringLiteral("Не удалось просчитать количество кодов в заказе. Проверьте первую колонку"), false});
    run.messages.append({QStringLiteral("Количество кодов в заказе: %1").arg(before.total), false});
    run.refit = true;
    // Blank quantities get past this point and their rows are deleted; a text such as "10 шт"
    // stops the run with the rows still unmerged.
    if (const MergeByName merged = MergeRowsByName(table, r.quantity, r.name); !merged.merged) {
        run.messages.append({UnreadQuantitiesText(merged.unread), true});
        return run;
    }
    // Merging only moves quantities between rows and drops blank ones, so this total should equal
    // the one before: 2 and 3 become a single 5.
    const qint64 after = CountQuantities(table, r.quantity).total;
    run.messages.append({QStringLiteral("Количество кодов в заказе клиента: %1\r\nКоличество кодов  после  "
                                        "обработки: %2")
                             .arg(before.total)
                             .arg(after),
                         false});
    run.messages.append({QStringLiteral("Сохраните таблицу для последующей работы"), false});
    run.complete = true;
    return run;
}

GtinByNameRules GtinByNameOf(const CardDescriptor &d)
{
    if (d.gtinsByName.name >= 0)
        return d.gtinsByName;
    GtinByNameRules rules;
    const OrderSheetRules &r = d.orderSheet;
    rules.name = r.name;
    // The cell is compared untrimmed here, so a blank at either end of it prevents a match.
    rules.trimmedName = false;
    rules.gtin = r.gtin;
    rules.goodId = r.goodId;
    rules.gtinTitle = r.gtinTitle;
    rules.goodIdTitle = r.goodIdTitle;
    // The group box's list supplies the prefixes. A heading is held as a number, so 0401 arrives
    // as 401 and is padded back to four digits, without which it would not match the start of a
    // code.
    if (const QString field = FieldOfRole(d, FieldRole::TnvedGroup); !field.isEmpty())
        for (const EditorField &f : d.fields)
            if (QLatin1String(f.control) == field)
                for (const QString &entry : f.list)
                    if (const int heading = HeadingNumber(entry); heading > 0)
                        rules.prefixes << QString::number(heading).rightJustified(4, QLatin1Char('0'));
    // A group box without headings matches nothing rather than everything.
    if (rules.prefixes.isEmpty())
        rules.prefixes << QStringLiteral("-");
    return rules;
}

} // namespace nk
