/*
 * Builds the goods grid of a new document and completes it in separate passes over StringTables.
 * Rows start from grouped codes (CodeGroups, then WeighGroups, then GroupRows), from the
 * volume-sort table or from composed act names; later passes find their data by the text in kGtin
 * and write names, prices and ids. WeighGroups has to run before GroupRows, because the weight
 * decides a line's quantity and unit. Nothing is kept between calls: what one pass leaves for the
 * next is in the tables. Grids are read from row 1, below the titles, but the code table from row
 * 0.
 */
#include "edo/core/new_upd_body.h"

#include "core/code_views.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"

#include <QByteArrayView>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <map>

namespace upd {

namespace {

using json = nlohmann::json;

const QString kCurlyQuote = QStringLiteral("\u201D");
const QString kQuotEntity = QStringLiteral("&quot;");
constexpr QByteArrayView kPlaceholder("xxxxxxxx");

bool IsPackage(qsizetype size)
{
    // The length is the sole test, so a code must arrive here whole: a unit code cut to 18 or 20
    // characters would count as a package.
    return size == 18 || size == 20;
}

QString Cell(const StringTable &grid, int col, int row)
{
    return grid.Cells(col, row);
}

} // namespace

bool IsWildberriesInn(const QString &inn)
{
    return inn == QLatin1String("9714053621") || inn == QLatin1String("7721546864");
}

bool IsPlaceholderCode(QByteArrayView code)
{
    return code.contains(kPlaceholder);
}

QString CodeKey(const QString &code)
{
    if (IsPackage(code.size()))
        return code;
    // Skips the two-character "01" prefix: "010460000000001721abc" gives "04600000000017". A code
    // that is too short gives a shorter or empty key, not an error.
    return code.mid(2, 14);
}

std::vector<CodeGroup> CodeGroups(const StringTable &codes)
{
    std::vector<CodeGroup> groups;
    // Grams start at 0, which GroupRows takes as "counted, not weighed" until WeighGroups adds to
    // them.
    for (const KeyCount &c : DistinctCodeCounts(codes, kTableCode, kPlaceholder))
        groups.push_back({c.key, c.count, 0});
    return groups;
}

int CodeCount(const std::vector<CodeGroup> &groups)
{
    int count = 0;
    for (const CodeGroup &g : groups)
        count += g.count;
    return count;
}

qint64 TailGrams(QStringView tail)
{
    // The separator, "93" and a key of four, the separator again: the weight's "3103" at 9.
    const qsizetype at = tail.indexOf(u"3103");
    // Index 8 is one separator, two characters of "93", four of the key and one more separator,
    // counted from 0.
    if (at != 8)
        return 0;
    QStringView digits = tail.sliced(at + 4);
    const qsizetype gs = digits.indexOf(QChar(0x1D));
    // Without this cut a field after the weight would make the whole number unreadable and the
    // weight 0.
    if (gs >= 0)
        digits = digits.first(gs);
    bool ok = false;
    // Leading zeros do no harm: "3103001250" leaves "001250", which reads as 1250 grams.
    const qint64 grams = digits.toLongLong(&ok);
    return ok && grams > 0 ? grams : 0;
}

void WeighGroups(const StringTable &codes, std::vector<CodeGroup> &groups)
{
    // Maps each key to its position in `groups`, so a code finds its group without a search.
    // Positions stay valid because the vector is not resized below.
    QHash<QString, size_t> groupOf;
    for (size_t i = 0; i < groups.size(); ++i)
        groupOf.insert(groups[i].key, i);
    QSet<QString> seen;
    for (int r = 0; r < codes.RowCount(); ++r) {
        const QString code = codes.Cells(kTableCode, r);
        if (code.isEmpty() || code.contains(QLatin1String(kPlaceholder.data(), kPlaceholder.size())))
            continue;
        const auto it = groupOf.constFind(CodeKey(code));
        // The whole code is remembered, not its key: two different codes of one GTIN both add
        // weight, while a repeated code adds it once, in step with the group's count.
        if (it == groupOf.cend() || seen.contains(code))
            continue;
        seen.insert(code);
        groups[*it].grams += TailGrams(codes.Cells(kTableTail, r));
    }
}

StringTable GroupRows(const std::vector<CodeGroup> &groups, QChar separator)
{
    // The single starting row is the title row; AppendRow puts the goods after it, from row 1.
    StringTable grid(kColumnCount, 1);
    grid.ReserveRows(int(groups.size()) + 1);
    const QString units = separator + QStringLiteral("000");
    for (const CodeGroup &g : groups) {
        QStringList cells(kColumnCount);
        cells[kGtin] = g.key;
        // With a comma as separator, 1250 grams become "1,25" and "кг", while 12 codes without a
        // weight become "12,000". The counted line's unit stays empty, and FillFromCardIni relies
        // on that to tell it from a weighed one.
        if (g.grams != 0) {
            cells[kQuantity] = QString::asprintf("%g", double(g.grams) / 1000).replace(QLatin1Char('.'), separator);
            cells[kUnit] = QStringLiteral("кг");
        } else {
            cells[kQuantity] = QString::number(g.count) + units;
        }
        grid.AppendRow(cells);
    }
    return grid;
}

StringTable VolumeSortRows(const StringTable &osu)
{
    StringTable grid(kColumnCount, 1);
    for (int r = 1; r < osu.RowCount(); ++r) {
        const QString quantity = osu.Cells(1, r);
        const QString trimmed = quantity.trimmed();
        // The test is made on the trimmed text, so " 0 " and "-5" are dropped, but the quantity
        // that is kept goes to the grid untrimmed.
        if (trimmed.isEmpty() || trimmed == QLatin1String("0") || trimmed.startsWith(QLatin1Char('-')))
            continue;
        QStringList cells(kColumnCount);
        cells[kGtin] = osu.Cells(2, r);
        cells[kName] = osu.Cells(3, r);
        cells[kQuantity] = quantity;
        grid.AppendRow(cells);
    }
    return grid;
}

// Works in two passes: the first composes every row's name, stores it in the code table and
// gathers rows by name; the second makes one grid line for each entry of `names`. The caller's
// table is changed by the first pass.
StringTable ActNameRows(StringTable &codes, bool mono, QChar separator)
{
    constexpr int kPart1 = 5, kPart2 = 6, kPart3 = 7, kGoods = 8, kComposed = 9, kPackGtin = 10;
    // The table rows of each name, in table order.
    std::map<QString, std::vector<int>> rowsOf;
    QStringList names;
    for (int r = 0; r < codes.RowCount(); ++r) {
        QString name = codes.Cells(kPart1, r) + QLatin1Char(' ') + codes.Cells(kPart2, r);
        const QString third = codes.Cells(kPart3, r).trimmed();
        // A third part of "0" means there is none: "Shirt", "blue", "0" compose "Shirt blue".
        if (!third.isEmpty() && third != QLatin1String("0"))
            name += QLatin1Char(' ') + third;
        codes.SetCells(kComposed, r, name);
        rowsOf[name].push_back(r);
        names << name;
    }
    // Until here `names` has one entry per table row, repeats included, which is what `mono`
    // keeps. Otherwise it is rebuilt from the map's keys, one per name.
    if (!mono) {
        names.clear();
        for (const auto &entry : rowsOf)
            names << entry.first;
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a < b; });
    }

    StringTable grid(kColumnCount, 1);
    grid.ReserveRows(int(names.size()) + 1);
    // Marks are kept per table row and outlive a single grid line. When a name is repeated and has
    // packages in rows 3 and 7, its first line takes row 3 and its second line row 7.
    std::vector<char> packageTaken(size_t(codes.RowCount()), 0);
    for (const QString &name : names) {
        QString gtin;
        int quantity = 0;
        for (int r : rowsOf[name]) {
            const QString code = codes.Cells(kTableCode, r);
            if (IsPackage(code.size())) {
                if (packageTaken[size_t(r)])
                    continue;
                bool ok = false;
                // The package's own goods count replaces the running count and the loop ends, so
                // one line stands for one package.
                quantity = codes.Cells(kGoods, r).trimmed().toInt(&ok);
                // A failed toInt gives 0, so a package with an unreadable goods count is entered
                // as 1 instead of an empty line.
                if (!ok)
                    quantity = 1;
                gtin = codes.Cells(kPackGtin, r);
                packageTaken[size_t(r)] = 1;
                break;
            }
            ++quantity;
            if (gtin.isEmpty())
                gtin = code.mid(2, 14);
        }
        QStringList cells(kColumnCount);
        cells[kGtin] = gtin;
        cells[kName] = name;
        cells[kQuantity] = QString::number(quantity) + separator + QStringLiteral("000");
        grid.AppendRow(cells);
    }
    return grid;
}

QHash<QString, int> FirstRowsOfKeys(const StringTable &codes, const QSet<QString> &keys)
{
    QHash<QString, int> rows;
    // Stops as soon as every key has its row; an empty key set reads no rows at all.
    for (int r = 0; r < codes.RowCount() && rows.size() < keys.size(); ++r) {
        const QString code = codes.Cells(kTableCode, r);
        if (code.isEmpty() || code.contains(QLatin1String(kPlaceholder.data(), kPlaceholder.size())))
            continue;
        const QString key = CodeKey(code);
        if (keys.contains(key) && !rows.contains(key))
            rows.insert(key, r);
    }
    return rows;
}

QString CostText(const QString &price, const QString &quantity, QChar separator)
{
    const std::optional<long double> p = ReadAmount(price, separator), q = ReadAmount(quantity, separator);
    return p && q ? FormatAmount(*p * *q, separator) : ZeroAmount(separator);
}

QString PlainQuotes(QString name)
{
    return name.replace(kCurlyQuote, QStringLiteral("\"")).replace(kQuotEntity, QStringLiteral("\""));
}

void FillMarketplaceRow(StringTable &grid, int row, QChar separator)
{
    grid.SetCells(kUnit, row, QStringLiteral("шт"));
    // The price has to be written before CostText reads it back from the grid; cost, amount and
    // VAT cells then share that one text.
    grid.SetCells(kPrice, row, ZeroAmount(separator));
    const QString cost = CostText(Cell(grid, kPrice, row), Cell(grid, kQuantity, row), separator);
    grid.SetCells(kCost, row, cost);
    grid.SetCells(kAmount, row, cost);
    grid.SetCells(kVat, row, cost);
    grid.SetCells(kRate, row, QStringLiteral("без НДС"));
}

// Quantities must already be in the grid, since each cost is worked out from them here.
void FillFromCardIni(StringTable &grid, TCustomIniFile &ini, const QString &defaultRate, bool ozon, QChar separator)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString gtin = Cell(grid, kGtin, r);
        const QString name = ini.ReadString(gtin, QStringLiteral("name"), QString());
        // A card without a name leaves the name the row already has.
        if (!name.isEmpty())
            grid.SetCells(kName, r, name);
        // A weighed line keeps its "кг".
        if (Cell(grid, kUnit, r).isEmpty())
            grid.SetCells(kUnit, r, QStringLiteral("шт"));
        QString price = ini.ReadString(gtin, QStringLiteral("price"), QStringLiteral("0,00"));
        // The first of each mark becomes the separator: "12.50" turns into "12,50" for a comma,
        // the form CostText is told to read.
        for (const QChar c : {QLatin1Char('.'), QLatin1Char(',')}) {
            const qsizetype at = price.indexOf(c);
            if (at >= 0)
                price[at] = separator;
        }
        // Unlike the name, the price is written even when the card has none: the row's former
        // price gives way to the default.
        grid.SetCells(kPrice, r, price);
        const QString cost = CostText(price, Cell(grid, kQuantity, r), separator);
        grid.SetCells(kCost, r, cost);
        grid.SetCells(kAmount, r, cost);
        grid.SetCells(kRate, r, ini.ReadString(gtin, QStringLiteral("sno"), defaultRate));
        if (ozon) {
            // Both ids are written as read, with no test for empty, whereas FillOzonIds leaves the
            // cell alone when nothing is stored.
            grid.SetCells(kOzonId, r, ReadSetting(ini, keys::OzonId(gtin)));
            grid.SetCells(kProductCode, r, ReadSetting(ini, keys::OzonArt(gtin)));
        }
    }
}

QString GtinListLineToSplit(const QString &line)
{
    return QString(line).replace(kQuotEntity, kQuotAside);
}

QString GtinListName(const QStringList &fields)
{
    // Guards the index below; a short line gives an empty name, and the row stays nameless.
    if (fields.size() < 3)
        return QString();
    return PlainQuotes(fields[2]).replace(kQuotAside, QLatin1Char('"'));
}

void FillNamesFromGtinList(StringTable &grid, const QList<QStringList> &lines)
{
    // The line of each GTIN by its GTIN field; a GTIN found only in another field of a line
    // is looked for line by line.
    QHash<QString, qsizetype> lineOf;
    // The contains test keeps the first line of a GTIN, as insert would otherwise replace it with
    // a later one.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].size() >= 2 && !lines[i][1].isEmpty() && !lineOf.contains(lines[i][1]))
            lineOf.insert(lines[i][1], i);
    for (int r = 1; r < grid.RowCount(); ++r) {
        // Names already present win, so whichever pass fills names before this one takes
        // precedence over the list.
        if (!NameMissing(grid, r))
            continue;
        const QString gtin = Cell(grid, kGtin, r);
        // Every field contains the empty text, so without this a row with no GTIN would take the
        // name of the list's first line.
        if (gtin.isEmpty())
            continue;
        qsizetype at = lineOf.value(gtin, -1);
        // Runs only when the map had no match. The break leaves just the inner loop; the outer one
        // ends because `at` is no longer negative.
        for (qsizetype i = 0; at < 0 && i < lines.size(); ++i)
            for (const QString &field : lines[i])
                if (field.contains(gtin)) {
                    at = i;
                    break;
                }
        if (at >= 0)
            grid.SetCells(kName, r, GtinListName(lines[at]));
    }
}

std::vector<QByteArray> CisInfoBodies(const QStringList &codes, int perRequest)
{
    std::vector<QByteArray> bodies;
    // `perRequest` must be above 0 or the loop never advances. 2500 codes at 1000 each make bodies
    // of 1000, 1000 and 500; an empty list makes none.
    for (qsizetype from = 0; from < codes.size(); from += perRequest) {
        json array = json::array();
        const qsizetype to = std::min(codes.size(), from + perRequest);
        for (qsizetype i = from; i < to; ++i)
            array.push_back(codes[i].toStdString());
        bodies.push_back(QByteArray::fromStdString(array.dump()));
    }
    return bodies;
}

int FillNamesFromCisReply(StringTable &grid, const QString &reply)
{
    const json parsed = ParseReply(reply);
    if (!parsed.is_array())
        return 0;
    QHash<QString, int> rowOf;
    // Going upwards makes insert overwrite lower rows, so the first row of a repeated GTIN
    // remains.
    for (int r = grid.RowCount() - 1; r >= 1; --r)
        rowOf.insert(Cell(grid, kGtin, r), r);
    int written = 0;
    for (const json &item : parsed) {
        // The checks come first because operator[] on a const json must not be given a missing
        // key.
        if (!item.is_object() || !item.contains("cisInfo") || !item["cisInfo"].is_object())
            continue;
        const json &info = item["cisInfo"];
        // A missing field or one that is not a string reads as empty text, where get alone would
        // throw.
        const auto text = [&info](const char *key) {
            const auto it = info.find(key);
            return it != info.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        };
        const auto row = rowOf.constFind(text("gtin"));
        if (row == rowOf.cend())
            continue;
        grid.SetCells(kName, *row, text("productName"));
        // Counts matched elements, so two elements of one GTIN write the same row and add 2.
        ++written;
    }
    return written;
}

QString CatalogueGoodName(const QString &reply)
{
    if (reply == QLatin1String("{}"))
        return QString();
    const json parsed = ParseReply(reply);
    if (!parsed.is_object() || !parsed.contains("result") || !parsed["result"].is_array())
        return QString();
    QString name;
    for (const json &card : parsed["result"]) {
        if (!card.is_object())
            continue;
        const auto it = card.find("good_name");
        // A card without a usable "good_name" leaves the name found before it.
        if (it != card.end() && it->is_string())
            name = QString::fromStdString(it->get<std::string>());
    }
    return name;
}

void FillOzonIds(StringTable &grid, TCustomIniFile &ini)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString gtin = Cell(grid, kGtin, r).trimmed();
        if (gtin.isEmpty())
            continue;
        const QString id = ReadSetting(ini, keys::OzonId(gtin));
        // An empty setting keeps what the cell holds, so ids entered earlier survive a file that
        // lacks them.
        if (!id.isEmpty())
            grid.SetCells(kOzonId, r, id);
        const QString art = ReadSetting(ini, keys::OzonArt(gtin));
        if (!art.isEmpty())
            grid.SetCells(kProductCode, r, art);
    }
}

bool NameMissing(const StringTable &grid, int row)
{
    // A name made only of spaces counts as missing, so the GTIN list may replace it.
    return Cell(grid, kName, row).trimmed().isEmpty();
}

void FinishRows(StringTable &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        // Numbers follow the current positions, so this belongs after the last step that adds,
        // drops or reorders rows.
        grid.SetCells(kNo, r, QString::number(r));
        grid.SetCells(kName, r, Cell(grid, kName, r).replace(kCurlyQuote, QStringLiteral("\"")));
    }
}

} // namespace upd
