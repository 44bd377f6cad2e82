/*
 * Builds string grids from service replies, code counts, saved lists and workbook cells, and reads
 * the quantity and GTIN lines back out of them. The sources differ, but each grid puts the
 * quantity and GTIN where VolumeSortLines looks for them. For warehouse data, BalancesGrid lays
 * down the rows and FillAttributes then matches product cards to them by GTIN, dropping rows that
 * get no name. Rows are numbered after such filtering, because the numbers are plain text and do
 * not follow a deletion.
 */
#include "documents/core/volume_sort_body.h"

#include "core/code_views.h"
#include "core/product_groups.h"
#include "core/string_table.h"
#include "services/json_reply.h"

#include <QByteArrayView>

#include <algorithm>

namespace documents {

namespace {

using json = nlohmann::json;

constexpr int kWorkbookColumns = 30;
// Counts the fields taken from a line of the list; the inserted quantity column makes the grid one
// wider, 22.
constexpr int kGtinListColumns = 21;

const QString kCurlyQuote = QStringLiteral("\u201D");

// Drops the rows (from 1 on) that `keep` refuses, keeping the order of the others.
template <class Keep>
void KeepRows(StringTable &grid, Keep keep)
{
    // Nothing is deleted until every row has been tested, so `keep` can read the grid by the row
    // number it is given.
    std::vector<int> gone;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (!keep(r))
            gone.push_back(r);
    grid.DeleteRows(gone);
}

} // namespace

// The quantity stays text and is not checked as a number: "0" is kept, while one made only of
// spaces is skipped. A line with a quantity but no GTIN is returned as well.
std::vector<GtinQuantity> VolumeSortLines(const StringTable &grid)
{
    std::vector<GtinQuantity> lines;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString quantity = grid.Cells(kOsuQuantityColumn, r).trimmed();
        if (!quantity.isEmpty())
            lines.push_back({grid.Cells(kOsuGtinColumn, r).trimmed(), quantity});
    }
    return lines;
}

std::vector<GtinCount> CodeGtinCounts(const StringTable &codes, int column)
{
    return DistinctCodeCounts(codes, column, "xxxx");
}

StringTable CountsGrid(const std::vector<GtinCount> &counts)
{
    StringTable grid(3, 1);
    grid.SetRows(0, {QStringLiteral("№"), QStringLiteral("Количество"), QStringLiteral("GTIN")});
    grid.ReserveRows(int(counts.size()) + 1);
    // The row count before the append serves as the line number: with only the title row present
    // it is 1, so the first run gets "1".
    for (const GtinCount &c : counts)
        grid.AppendRow({QString::number(grid.RowCount()), QString::number(c.count), c.key});
    return grid;
}

QString YesNoText(const QString &text)
{
    if (text == QLatin1String("true"))
        return QStringLiteral("ДА");
    if (text == QLatin1String("false"))
        return QStringLiteral("НЕТ");
    return text;
}

// The order is the layout: entry i fills column 3 + i, so the 15 entries end at column 17 and fit
// the 18 columns of kOsuBalanceColumns. "name" must stay first, because FillAttributes decides by
// that column which rows to keep.
const std::vector<OsuAttributeColumn> &OsuAttributeColumns()
{
    static const std::vector<OsuAttributeColumn> columns{
        {"name", QStringLiteral("Наименование"), false},
        {"brand", QStringLiteral("Товарный знак"), false},
        {"packageType", QStringLiteral("Тип упаковки"), false},
        {"volumeWeight", QStringLiteral("Объем"), false},
        {"productType", QStringLiteral("Тип продукта"), false},
        {"structure", QStringLiteral("Состав"), false},
        {"nameFruitVegetable", QStringLiteral("Фрукты / овощи"), false},
        {"exciseProductCode", QStringLiteral("Подакцизность"), false},
        {"babyFoodProduct", QStringLiteral("Для детского питания"), true},
        {"isTonicDrink", QStringLiteral("Энергетики"), true},
        {"packMaterial", QStringLiteral("Материал упаковки"), false},
        {"packageCharacteristic", QStringLiteral("Характеристика упаковки"), false},
        {"tnVedCode10", QStringLiteral("Код ТН ВЭД"), false},
        {"carbohydratesAmount", QStringLiteral("Углеводы г/100 мл"), false},
        {"country", QStringLiteral("Страна"), false},
    };
    return columns;
}

bool BalancesGrid(const QString &reply, StringTable &grid)
{
    const json parsed = ParseReply(reply);
    if (!parsed.is_object() || !parsed.contains("balances") || !parsed["balances"].is_array())
        return false;
    // Filled apart from the caller's grid and moved over at the end, so a bad element halfway
    // through leaves `grid` untouched. An empty array still succeeds and gives the title row
    // alone.
    StringTable rows(kOsuBalanceColumns, 1);
    for (const json &balance : parsed["balances"]) {
        if (!balance.is_object() || MemberText(balance, "gtin").isEmpty())
            return false;
        // The number cell stays blank here; FillAttributes numbers the rows once it knows which
        // ones remain.
        rows.AppendRow({QString(), MemberText(balance, "quantity"), MemberText(balance, "gtin")});
    }
    grid = std::move(rows);
    return true;
}

QStringList BalanceTitles()
{
    return {QStringLiteral("N"), QStringLiteral("Количество"), QStringLiteral("GTIN")};
}

// Expects a grid wide enough for all attribute columns, as BalancesGrid makes it. The first two
// early returns come before any write, while NoneOfGroup is returned after the rows have been
// removed.
AttributeFill FillAttributes(StringTable &grid, const QString &reply, const QString &productGroup)
{
    const json parsed = ParseReply(reply);
    if (!parsed.is_object() || !parsed.contains("results") || !parsed["results"].is_array())
        return AttributeFill::Unreadable;
    const json &results = parsed["results"];
    if (results.empty())
        return AttributeFill::NoCards;
    // A name left from an earlier fill would carry a row without a card past the filter below.
    // Clearing this one column is enough: matched rows have every attribute rewritten and the
    // others are dropped.
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(kOsuFirstAttributeColumn, r, QString());
    const auto &columns = OsuAttributeColumns();
    for (const json &card : results) {
        if (!card.is_object() || MemberText(card, "productGroup") != productGroup)
            continue;
        const QString gtin = MemberText(card, "gtin");
        // The search does not stop at the first match, so all rows with this GTIN are filled. If
        // two cards share a GTIN, the later one overwrites the earlier.
        for (int r = 1; r < grid.RowCount(); ++r) {
            if (grid.Cells(kOsuGtinColumn, r) != gtin)
                continue;
            for (size_t c = 0; c < columns.size(); ++c) {
                const QString text = MemberText(card, columns[c].key);
                grid.SetCells(kOsuFirstAttributeColumn + int(c), r, columns[c].yesNo ? YesNoText(text) : text);
            }
        }
    }
    // A row also goes when its card was found but the card's name is blank.
    KeepRows(grid, [&grid](int r) { return !grid.Cells(kOsuFirstAttributeColumn, r).trimmed().isEmpty(); });
    if (grid.RowCount() < 2)
        return AttributeFill::NoneOfGroup;
    NumberLines(grid);
    return AttributeFill::Filled;
}

StringTable GtinListGrid(const QList<QStringList> &lines)
{
    StringTable grid(kGtinListColumns + 1, int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        QStringList cells = lines[r].mid(0, kGtinListColumns);
        // Puts the empty quantity cell after the first field: A, B, C becomes A, "", B, C, so B
        // lands in the GTIN column. For a line without fields the position drops to 0, as
        // inserting at 1 would be out of range.
        cells.insert(std::min<qsizetype>(1, cells.size()), QString());
        grid.SetRows(r, cells);
    }
    // Set after the loop, because the title line was given a blank in this column like the other
    // lines.
    grid.SetCells(kOsuQuantityColumn, 0, QStringLiteral("Количество"));
    PlainQuotes(grid);
    return grid;
}

StringTable WorkbookGrid(const StringTable &cells, int colCount, int rowCount)
{
    // The limit applies to sheet columns, before the number column is added: 40 sheet columns give
    // 30 and a grid of 31, and 0 is raised to 1.
    const int cols = std::clamp(colCount, 1, kWorkbookColumns);
    StringTable grid(cols + 1, std::max(rowCount, 1));
    for (int r = 0; r < rowCount; ++r) {
        QStringList row = cells.Rows(r).mid(0, cols);
        // Moves sheet column A to grid column 1 and B to column 2, which are the quantity and GTIN
        // columns.
        row.prepend(QString());
        grid.SetRows(r, row);
    }
    grid.SetCells(0, 0, QStringLiteral("№"));
    KeepRows(grid, [&grid](int r) { return !grid.Cells(kOsuGtinColumn, r).trimmed().isEmpty(); });
    // With only the title row left there is nothing to sort, so the caller gets a default table
    // rather than bare titles.
    if (grid.RowCount() < 2)
        return StringTable();
    // Runs after the filter, so the numbers have no gaps: if only data rows 2 and 5 stay, they
    // become 1 and 2.
    NumberLines(grid);
    PlainQuotes(grid);
    return grid;
}

void NumberLines(StringTable &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(0, r, QString::number(r));
}

void PlainQuotes(StringTable &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c : {2, 3}) {
            // The cell is written back only when it holds the curly quote; other cells are just
            // read.
            const QString text = grid.Cells(c, r);
            if (text.contains(kCurlyQuote))
                grid.SetCells(c, r, QString(text).replace(kCurlyQuote, QStringLiteral("\"")));
        }
}

QStringList VolumeSortReasons(const QString &productGroup)
{
    static const QStringList all{QStringLiteral("Использование для собственных нужд"),
                                 QStringLiteral("Использование для производственных целей"),
                                 QStringLiteral("Безвозмездная передача"),
                                 QStringLiteral("Продажа по сделке с государственной тайной"),
                                 QStringLiteral("Продажа по государственному (муниципальному) контракту"),
                                 QStringLiteral("Экспорт за пределы стран ЕАЭС"),
                                 QStringLiteral("Трансграничная продажа в страны ЕАЭС"),
                                 QStringLiteral("Утрата"),
                                 QStringLiteral("Уничтожение"),
                                 QStringLiteral("Конфискация"),
                                 QStringLiteral("Другое"),
                                 QStringLiteral("Утилизация"),
                                 QStringLiteral("Истечение срока годности"),
                                 QStringLiteral("Корректировка остатков (ОСУ)")};
    // The choices are cut from the list by position, so its order matters. UpToDisposal takes the
    // first 12, ending with "Утилизация", UpToExpiry adds "Истечение срока годности" as the 13th,
    // and AdjustmentOnly takes just the last, at index 13. A new entry in the middle would shift
    // all three cuts.
    switch (GroupRulesOf(productGroup).osuReasons) {
    case OsuReasons::All: return all;
    case OsuReasons::UpToExpiry: return all.mid(0, 13);
    case OsuReasons::AdjustmentOnly: return all.mid(13);
    case OsuReasons::UpToDisposal: break;
    }
    return all.mid(0, 12);
}

} // namespace documents
