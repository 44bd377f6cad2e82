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
constexpr qsizetype kGtinPrefix = 16; // "01" and the GTIN

bool IsPackage(qsizetype size)
{
    return size == 18 || size == 20;
}

struct Run {
    QByteArrayView first; // its least code: where it stands in the sorted list
    int count;
};

// Consecutive runs of one key merged, as the sorted list walks them.
std::vector<CodeGroup> MergeRuns(const std::vector<Run> &runs)
{
    std::vector<CodeGroup> groups;
    for (size_t i = 0; i < runs.size();) {
        const QByteArrayView key = ::CodeKey(runs[i].first);
        int count = 0;
        size_t end = i;
        for (; end < runs.size() && ::CodeKey(runs[end].first) == key; ++end)
            count += runs[end].count;
        groups.push_back({QString::fromUtf8(key), count, 0});
        i = end;
    }
    return groups;
}

quint64 Mix(quint64 h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

quint64 Word(const char *p)
{
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

quint64 HashBytes(QByteArrayView code)
{
    quint64 h = quint64(code.size()) * 0x9E3779B97F4A7C15ULL;
    const char *p = code.data();
    qsizetype n = code.size();
    for (; n >= 8; p += 8, n -= 8)
        h = (h ^ Word(p)) * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL;
    if (n > 0) {
        quint64 w = 0;
        std::memcpy(&w, p, size_t(n));
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    }
    return Mix(h);
}

struct HashedCode {
    const char *data;
    quint32 size;
    quint32 hash; // the low half of its hash; the high bits chose its part
    QByteArrayView View() const { return QByteArrayView(data, size); }
};

// The codes of the code column, each once, without placeholders, in no set order. A million
// codes spread over one large table would cost a cache miss each: they are first split by
// their hash into parts of a few thousand, and each part is made distinct in a small table.
std::vector<QByteArrayView> DistinctCodesOf(const StringTable &codes)
{
    std::vector<HashedCode> all;
    std::vector<quint64> hashes;
    all.reserve(size_t(codes.RowCount()));
    hashes.reserve(size_t(codes.RowCount()));
    codes.VisitColumn(kTableCode, [&](QByteArrayView code) {
        if (IsPlaceholderCode(code))
            return;
        const quint64 h = HashBytes(code);
        all.push_back({code.data(), quint32(code.size()), quint32(h)});
        hashes.push_back(h);
    });
    int bits = 0;
    while (bits < 16 && (all.size() >> bits) > 2048)
        ++bits;
    const size_t parts = size_t(1) << bits;
    const auto partOf = [bits](quint64 h) { return bits == 0 ? size_t(0) : size_t(h >> (64 - bits)); };
    std::vector<size_t> start(parts + 1, 0);
    for (const quint64 h : hashes)
        ++start[partOf(h) + 1];
    for (size_t p = 0; p < parts; ++p)
        start[p + 1] += start[p];
    std::vector<HashedCode> split(all.size());
    {
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t i = 0; i < all.size(); ++i)
            split[next[partOf(hashes[i])]++] = all[i];
    }
    std::vector<QByteArrayView> unique;
    unique.reserve(all.size());
    std::vector<quint32> places;
    for (size_t p = 0; p < parts; ++p) {
        const size_t from = start[p], to = start[p + 1];
        size_t size = 16;
        while (size < (to - from) * 2)
            size *= 2;
        places.assign(size, 0);
        const size_t mask = size - 1;
        for (size_t i = from; i < to; ++i) {
            const HashedCode &code = split[i];
            for (size_t at = code.hash & mask;; at = (at + 1) & mask) {
                quint32 &slot = places[at];
                if (slot == 0) {
                    slot = quint32(i - from + 1);
                    unique.push_back(code.View());
                    break;
                }
                const HashedCode &other = split[from + slot - 1];
                if (other.hash == code.hash && other.View() == code.View())
                    break;
            }
        }
    }
    return unique;
}

// The runs by the first 16 characters of their codes: open addressing over the runs' indices.
class RunTable
{
public:
    // The run of the prefix at `prefix` and false, or where a new one goes (runs.size()) and true.
    std::pair<size_t, bool> Find(const char *prefix, const std::vector<Run> &runs)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            Grow(runs);
        const size_t mask = m_slots.size() - 1;
        for (size_t at = Hash(prefix) & mask;; at = (at + 1) & mask) {
            if (m_slots[at] == 0) {
                m_slots[at] = quint32(runs.size() + 1);
                ++m_used;
                return {runs.size(), true};
            }
            const size_t run = m_slots[at] - 1;
            if (std::memcmp(runs[run].first.data(), prefix, size_t(kGtinPrefix)) == 0)
                return {run, false};
        }
    }

    bool Has(const char *prefix, const std::vector<Run> &runs) const
    {
        if (m_slots.empty())
            return false;
        const size_t mask = m_slots.size() - 1;
        for (size_t at = Hash(prefix) & mask; m_slots[at] != 0; at = (at + 1) & mask) {
            const size_t run = m_slots[at] - 1;
            if (std::memcmp(runs[run].first.data(), prefix, size_t(kGtinPrefix)) == 0)
                return true;
        }
        return false;
    }

private:
    static size_t Hash(const char *prefix) { return size_t(Mix(Word(prefix) * 31 + Word(prefix + 8))); }

    void Grow(const std::vector<Run> &runs)
    {
        std::vector<quint32> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(64, old.size() * 2), 0);
        const size_t mask = m_slots.size() - 1;
        for (const quint32 slot : old) {
            if (slot == 0)
                continue;
            size_t at = Hash(runs[slot - 1].first.data()) & mask;
            while (m_slots[at] != 0)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    std::vector<quint32> m_slots;
    size_t m_used = 0;
};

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
    return code.mid(2, 14);
}

std::vector<CodeGroup> CodeGroups(const StringTable &codes)
{
    const std::vector<QByteArrayView> unique = DistinctCodesOf(codes);

    // Unit codes with the same first 16 characters lie together in the sorted list and share
    // a key: they are counted as one run, and only the runs and the other codes are sorted.
    RunTable runOf;
    std::vector<Run> runs;
    std::vector<QByteArrayView> single;
    for (QByteArrayView code : unique) {
        if (code.size() < kGtinPrefix || IsPackage(code.size())) {
            single.push_back(code);
            continue;
        }
        const auto [at, added] = runOf.Find(code.data(), runs);
        if (added) {
            runs.push_back({code, 1});
            continue;
        }
        Run &run = runs[at];
        ++run.count;
        if (LessBytes(code, run.first))
            run.first = code;
    }
    for (QByteArrayView code : single) {
        // A package code inside a run's range splits it: then the whole list is sorted.
        if (code.size() >= kGtinPrefix && runOf.Has(code.data(), runs)) {
            std::vector<QByteArrayView> sorted = unique;
            std::sort(sorted.begin(), sorted.end(), LessBytes);
            runs.clear();
            for (QByteArrayView c : sorted)
                runs.push_back({c, 1});
            return MergeRuns(runs);
        }
        runs.push_back({code, 1});
    }
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return LessBytes(a.first, b.first); });
    return MergeRuns(runs);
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
    if (at != 8)
        return 0;
    QStringView digits = tail.sliced(at + 4);
    const qsizetype gs = digits.indexOf(QChar(0x1D));
    if (gs >= 0)
        digits = digits.first(gs);
    bool ok = false;
    const qint64 grams = digits.toLongLong(&ok);
    return ok && grams > 0 ? grams : 0;
}

void WeighGroups(const StringTable &codes, std::vector<CodeGroup> &groups)
{
    QHash<QString, size_t> groupOf;
    for (size_t i = 0; i < groups.size(); ++i)
        groupOf.insert(groups[i].key, i);
    QSet<QString> seen;
    for (int r = 0; r < codes.RowCount(); ++r) {
        const QString code = codes.Cells(kTableCode, r);
        if (code.isEmpty() || code.contains(QLatin1String(kPlaceholder.data(), kPlaceholder.size())))
            continue;
        const auto it = groupOf.constFind(CodeKey(code));
        if (it == groupOf.cend() || seen.contains(code))
            continue;
        seen.insert(code);
        groups[*it].grams += TailGrams(codes.Cells(kTableTail, r));
    }
}

StringTable GroupRows(const std::vector<CodeGroup> &groups, QChar separator)
{
    StringTable grid(kColumnCount, 1);
    grid.ReserveRows(int(groups.size()) + 1);
    const QString units = separator + QStringLiteral("000");
    for (const CodeGroup &g : groups) {
        QStringList cells(kColumnCount);
        cells[kGtin] = g.key;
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

StringTable ActNameRows(StringTable &codes, bool mono, QChar separator)
{
    constexpr int kPart1 = 5, kPart2 = 6, kPart3 = 7, kGoods = 8, kComposed = 9, kPackGtin = 10;
    // The table rows of each name, in table order.
    std::map<QString, std::vector<int>> rowsOf;
    QStringList names;
    for (int r = 0; r < codes.RowCount(); ++r) {
        QString name = codes.Cells(kPart1, r) + QLatin1Char(' ') + codes.Cells(kPart2, r);
        const QString third = codes.Cells(kPart3, r).trimmed();
        if (!third.isEmpty() && third != QLatin1String("0"))
            name += QLatin1Char(' ') + third;
        codes.SetCells(kComposed, r, name);
        rowsOf[name].push_back(r);
        names << name;
    }
    if (!mono) {
        names.clear();
        for (const auto &entry : rowsOf)
            names << entry.first;
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a < b; });
    }

    StringTable grid(kColumnCount, 1);
    grid.ReserveRows(int(names.size()) + 1);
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
                quantity = codes.Cells(kGoods, r).trimmed().toInt(&ok);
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
    grid.SetCells(kPrice, row, ZeroAmount(separator));
    const QString cost = CostText(Cell(grid, kPrice, row), Cell(grid, kQuantity, row), separator);
    grid.SetCells(kCost, row, cost);
    grid.SetCells(kAmount, row, cost);
    grid.SetCells(kVat, row, cost);
    grid.SetCells(kRate, row, QStringLiteral("без НДС"));
}

void FillFromCardIni(StringTable &grid, TCustomIniFile &ini, const QString &defaultRate, bool ozon, QChar separator)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString gtin = Cell(grid, kGtin, r);
        const QString name = ini.ReadString(gtin, QStringLiteral("name"), QString());
        if (!name.isEmpty())
            grid.SetCells(kName, r, name);
        // A weighed line keeps its "кг".
        if (Cell(grid, kUnit, r).isEmpty())
            grid.SetCells(kUnit, r, QStringLiteral("шт"));
        QString price = ini.ReadString(gtin, QStringLiteral("price"), QStringLiteral("0,00"));
        for (const QChar c : {QLatin1Char('.'), QLatin1Char(',')}) {
            const qsizetype at = price.indexOf(c);
            if (at >= 0)
                price[at] = separator;
        }
        grid.SetCells(kPrice, r, price);
        const QString cost = CostText(price, Cell(grid, kQuantity, r), separator);
        grid.SetCells(kCost, r, cost);
        grid.SetCells(kAmount, r, cost);
        grid.SetCells(kRate, r, ini.ReadString(gtin, QStringLiteral("sno"), defaultRate));
        if (ozon) {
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
    if (fields.size() < 3)
        return QString();
    return PlainQuotes(fields[2]).replace(kQuotAside, QLatin1Char('"'));
}

void FillNamesFromGtinList(StringTable &grid, const QList<QStringList> &lines)
{
    // The line of each GTIN by its GTIN field; a GTIN found only in another field of a line
    // is looked for line by line.
    QHash<QString, qsizetype> lineOf;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].size() >= 2 && !lines[i][1].isEmpty() && !lineOf.contains(lines[i][1]))
            lineOf.insert(lines[i][1], i);
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!NameMissing(grid, r))
            continue;
        const QString gtin = Cell(grid, kGtin, r);
        if (gtin.isEmpty())
            continue;
        qsizetype at = lineOf.value(gtin, -1);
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
    for (int r = grid.RowCount() - 1; r >= 1; --r)
        rowOf.insert(Cell(grid, kGtin, r), r);
    int written = 0;
    for (const json &item : parsed) {
        if (!item.is_object() || !item.contains("cisInfo") || !item["cisInfo"].is_object())
            continue;
        const json &info = item["cisInfo"];
        const auto text = [&info](const char *key) {
            const auto it = info.find(key);
            return it != info.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        };
        const auto row = rowOf.constFind(text("gtin"));
        if (row == rowOf.cend())
            continue;
        grid.SetCells(kName, *row, text("productName"));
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
        if (!id.isEmpty())
            grid.SetCells(kOzonId, r, id);
        const QString art = ReadSetting(ini, keys::OzonArt(gtin));
        if (!art.isEmpty())
            grid.SetCells(kProductCode, r, art);
    }
}

bool NameMissing(const StringTable &grid, int row)
{
    return Cell(grid, kName, row).trimmed().isEmpty();
}

void FinishRows(StringTable &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        grid.SetCells(kNo, r, QString::number(r));
        grid.SetCells(kName, r, Cell(grid, kName, r).replace(kCurlyQuote, QStringLiteral("\"")));
    }
}

} // namespace upd
