#include "aggregation/sets_body.h"

#include "aggregation/sets_reader.h"

#include <QByteArrayView>

#include <algorithm>
#include <climits>
#include <memory>
#include <nlohmann/json.hpp>

namespace sets {

namespace {

const QByteArray kSetStatusUtf8 = kSetStatus.toUtf8();
const QByteArray kFailedStatusUtf8 = kFailedStatus.toUtf8();
constexpr char kGs = 0x1d;

// The number of a GTIN of 13 or 14 digits; -1 for any other text. A 13-digit GTIN is the 14
// with a leading zero left off, and both have the same number.
qint64 GtinNumber(QByteArrayView text)
{
    if (text.size() != 13 && text.size() != 14)
        return -1;
    qint64 number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The number of the GTIN at its place in an item code, after "01"; -1 when there is none.
qint64 ItemGtinNumber(QByteArrayView item)
{
    if (item.size() < 16 || item[0] != '0' || item[1] != '1')
        return -1;
    return GtinNumber(item.sliced(2, 14));
}

// The cells of a table in UTF-8, each a view into one block, read in one pass over the table
// without a text object per cell. Only the columns from `first` to before `end` are kept.
class Utf8Cells
{
public:
    // The views point into the table's own rows: the table must outlive this and stay as it is.
    Utf8Cells(const StringTable &table, int first, int end)
        : m_rows(table.RowCount()),
          m_first(first),
          m_cols(std::max(0, std::min(end, table.ColCount()) - first)),
          m_cells(size_t(m_rows) * size_t(m_cols))
    {
        // Rows are told apart by the column going back; a row without text, or one whose
        // first text stands right of the last text of the row above, would join them: the
        // table is then read row by row instead.
        int row = -1;
        int last = INT_MAX;
        table.VisitCells([&](int col, QByteArrayView bytes) {
            if (col <= last)
                ++row;
            last = col;
            if (col >= m_first && col - m_first < m_cols && row < m_rows)
                Put(row, col, bytes);
        });
        if (row + 1 != m_rows) {
            std::fill(m_cells.begin(), m_cells.end(), QByteArrayView());
            for (int r = 0; r < m_rows; ++r) {
                const QStringList texts = table.Rows(r);
                for (int c = m_first; c - m_first < m_cols && c < texts.size(); ++c)
                    if (!texts[c].isEmpty()) {
                        // A moved QByteArray keeps its bytes where they are: the views stay good.
                        m_owned.push_back(texts[c].toUtf8());
                        Put(r, c, m_owned.back());
                    }
            }
        }
    }
    int Rows() const { return m_rows; }
    // Empty outside the columns kept.
    QByteArrayView Cell(int col, int row) const
    {
        if (col < m_first || col - m_first >= m_cols)
            return {};
        return m_cells[size_t(row) * size_t(m_cols) + size_t(col - m_first)];
    }

private:
    void Put(int row, int col, QByteArrayView bytes)
    {
        m_cells[size_t(row) * size_t(m_cols) + size_t(col - m_first)] = bytes;
    }
    int m_rows;
    int m_first;
    int m_cols;
    std::vector<QByteArrayView> m_cells;
    std::vector<QByteArray> m_owned;
};

// Rows by their text in one column: an open-addressing table of row numbers, the first row of
// a text kept.
class RowsByText
{
public:
    RowsByText(const Utf8Cells &cells, int col) : m_cells(cells), m_col(col)
    {
        size_t size = 16;
        while (size < size_t(cells.Rows()) * 2)
            size *= 2;
        m_slots.assign(size, -1);
        for (int row = 0; row < cells.Rows(); ++row) {
            const QByteArrayView text = cells.Cell(col, row);
            if (text.isEmpty())
                continue;
            size_t slot = Slot(text);
            while (m_slots[slot] >= 0 && cells.Cell(col, m_slots[slot]) != text)
                slot = (slot + 1) & (m_slots.size() - 1);
            if (m_slots[slot] < 0)
                m_slots[slot] = row;
        }
    }
    // The first row of the text; -1 when none holds it.
    int Find(QByteArrayView text) const
    {
        for (size_t slot = Slot(text);; slot = (slot + 1) & (m_slots.size() - 1)) {
            const int row = m_slots[slot];
            if (row < 0 || m_cells.Cell(m_col, row) == text)
                return row;
        }
    }

private:
    size_t Slot(QByteArrayView text) const
    {
        // FNV-1a.
        quint64 hash = 14695981039346656037ULL;
        for (char c : text)
            hash = (hash ^ quint8(c)) * 1099511628211ULL;
        return size_t(hash ^ (hash >> 29)) & (m_slots.size() - 1);
    }
    const Utf8Cells &m_cells;
    int m_col;
    std::vector<int> m_slots;
};

// The items of the code table (column 1) as the members take them.
class ItemIndex
{
public:
    explicit ItemIndex(const Utf8Cells &codes) : m_codes(codes), m_taken(size_t(codes.Rows()), false)
    {
        // Rows in the order of their GTIN, table order within one GTIN.
        std::vector<std::pair<qint64, int>> byGtin;
        byGtin.reserve(size_t(codes.Rows()));
        for (int row = 0; row < codes.Rows(); ++row) {
            const qint64 gtin = ItemGtinNumber(codes.Cell(1, row));
            if (gtin >= 0)
                byGtin.emplace_back(gtin, row);
        }
        std::sort(byGtin.begin(), byGtin.end());
        m_rows.reserve(byGtin.size());
        for (const auto &[gtin, row] : byGtin) {
            if (m_runs.empty() || m_runs.back().gtin != gtin)
                m_runs.push_back({gtin, m_rows.size(), m_rows.size()});
            m_rows.push_back(row);
        }
    }

    // Takes the first item left that serves the member; -1 when none does.
    int Take(QByteArrayView member)
    {
        const qint64 gtin = GtinNumber(member);
        if (gtin >= 0) {
            const auto run =
                std::lower_bound(m_runs.begin(), m_runs.end(), gtin, [](const Run &r, qint64 g) { return r.gtin < g; });
            if (run == m_runs.end() || run->gtin != gtin)
                return -1;
            const size_t end = run + 1 == m_runs.end() ? m_rows.size() : (run + 1)->first;
            while (run->next < end && m_taken[size_t(m_rows[run->next])])
                ++run->next;
            if (run->next == end)
                return -1;
            return TakeRow(m_rows[run->next++]);
        }
        // A member that is an item code already (a second build of the same sets) takes that
        // code: its first row not taken yet.
        if (!m_byCode)
            m_byCode = std::make_unique<RowsByText>(m_codes, 1);
        const int first = m_byCode->Find(member);
        if (first < 0)
            return -1;
        for (int row = first; row < m_codes.Rows(); ++row)
            if (!m_taken[size_t(row)] && m_codes.Cell(1, row) == member)
                return TakeRow(row);
        return -1;
    }

    QStringList Left() const
    {
        QStringList left;
        for (int row = 0; row < m_codes.Rows(); ++row)
            if (!m_taken[size_t(row)] && !m_codes.Cell(1, row).isEmpty())
                left << QString::fromUtf8(m_codes.Cell(1, row));
        return left;
    }

private:
    struct Run {
        qint64 gtin;
        size_t first; // into m_rows
        size_t next;  // from here on the run's rows may be left
    };
    int TakeRow(int row)
    {
        m_taken[size_t(row)] = true;
        return row;
    }
    const Utf8Cells &m_codes;
    std::vector<bool> m_taken;
    std::vector<int> m_rows;
    std::vector<Run> m_runs;
    std::unique_ptr<RowsByText> m_byCode;
};

// A print-list entry cut as set codes are. An entry of a code and a tail that begins with GS
// is cut right there, as the cut would; any other goes through the cut itself.
void AddEntry(StringTable &table, QByteArray &file, int row, QByteArrayView code, QByteArrayView tail)
{
    file.append(code).append(tail).append("\r\n");
    const QByteArray number = QByteArray::number(row + 1);
    if (!tail.isEmpty() && tail[0] == kGs && !code.contains(kGs)) {
        const QByteArrayView cells[] = {number, code, tail};
        table.SetRowUtf8(row, cells, 3);
        return;
    }
    const SetCodeParts parts = SplitSetCodeAnyGroup(QString::fromUtf8(code) + QString::fromUtf8(tail));
    table.SetRows(row, {QString::fromLatin1(number), parts.code, parts.tail});
}

} // namespace

bool ItemServesMember(const QString &item, const QString &member)
{
    const qint64 gtin = GtinNumber(member.toUtf8());
    if (gtin < 0)
        return !member.isEmpty() && item == member;
    return ItemGtinNumber(item.toUtf8()) == gtin;
}

SetMatching MatchSets(StringTable &setTable, const StringTable &codes)
{
    const Utf8Cells items(codes, 1, 2);
    ItemIndex index(items);
    const Utf8Cells sets(setTable, 0, setTable.ColCount());
    SetMatching result;
    result.rows = sets.Rows();
    // The table is written anew: rows written whole into a new table take no allocation each.
    const int cols = setTable.ColCount();
    StringTable matched(cols, sets.Rows());
    std::vector<QByteArrayView> cells(static_cast<size_t>(cols));
    for (int row = 0; row < sets.Rows(); ++row) {
        bool whole = true;
        for (int col = 0; col < cols; ++col) {
            cells[size_t(col)] = sets.Cell(col, row);
            if (col < kFirstMember || cells[size_t(col)].isEmpty())
                continue;
            const int item = index.Take(cells[size_t(col)]);
            if (item < 0)
                whole = false;
            else
                cells[size_t(col)] = items.Cell(1, item);
        }
        if (!whole)
            cells[kStatusColumn] = kFailedStatusUtf8;
        if (cols > kStatusColumn && cells[kStatusColumn] == kSetStatusUtf8)
            ++result.complete;
        matched.SetRowUtf8(row, cells.data(), qsizetype(cells.size()));
    }
    setTable = std::move(matched);
    result.leftovers = index.Left();
    return result;
}

bool Imported(const QString &emission)
{
    return emission == kImported;
}

bool StatusAllowed(const QString &status, const QString &emission)
{
    if (status == kIntroduced)
        return true;
    return Imported(emission) && status == kApplied;
}

QString StatusList(QStringList statuses)
{
    statuses.sort();
    statuses.removeDuplicates();
    return statuses.join(QStringLiteral(", "));
}

SetPrintList BuildPrintList(const StringTable &setTable, const StringTable &codes)
{
    const Utf8Cells items(codes, 1, 3);
    const RowsByText rowOf(items, 1);
    const Utf8Cells sets(setTable, 0, setTable.ColCount());

    // The entries gathered first: the table is made at its size and filled row by row.
    std::vector<std::pair<QByteArrayView, QByteArrayView>> entries;
    entries.reserve(size_t(sets.Rows()) * size_t(std::max(1, setTable.ColCount() - kFirstMember + 1)));
    for (int row = 0; row < sets.Rows(); ++row) {
        if (sets.Cell(kStatusColumn, row) != kSetStatusUtf8 || sets.Cell(kFirstMember, row).isEmpty())
            continue;
        entries.emplace_back(sets.Cell(kCodeColumn, row), sets.Cell(kTailColumn, row));
        for (int col = kFirstMember; col < setTable.ColCount(); ++col) {
            const QByteArrayView member = sets.Cell(col, row);
            if (member.isEmpty())
                continue;
            const int item = rowOf.Find(member);
            if (item >= 0)
                entries.emplace_back(items.Cell(1, item), items.Cell(2, item));
        }
    }
    SetPrintList list{StringTable(3, std::max(int(entries.size()), 1)), QByteArray(), int(entries.size())};
    qsizetype bytes = 0;
    for (const auto &[code, tail] : entries)
        bytes += code.size() + tail.size() + 2;
    list.file.reserve(bytes);
    for (int row = 0; row < int(entries.size()); ++row)
        AddEntry(list.table, list.file, row, entries[size_t(row)].first, entries[size_t(row)].second);
    return list;
}

QByteArray LinesFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QStringList SetCodeBatches(const StringTable &setTable, int batchRows)
{
    QStringList batches;
    for (int first = 0; first < setTable.RowCount(); first += batchRows) {
        nlohmann::json codes = nlohmann::json::array();
        const int end = std::min(first + batchRows, setTable.RowCount());
        for (int row = first; row < end; ++row) {
            const QString code = setTable.Cells(kCodeColumn, row);
            if (!code.isEmpty())
                codes.push_back(code.toStdString());
        }
        if (!codes.empty())
            batches << QString::fromStdString(codes.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return batches;
}

QStringList SetNumbers(const QStringList &packageTypes)
{
    QStringList numbers;
    numbers.reserve(packageTypes.size());
    int set = 0;
    int member = 0;
    for (const QString &type : packageTypes) {
        if (type == kSetPackage) {
            ++set;
            member = 0;
            numbers << QStringLiteral("Набор ") + QString::number(set);
        } else {
            ++member;
            numbers << QString::number(set) + QLatin1Char('/') + QString::number(member);
        }
    }
    return numbers;
}

QString SetNumberTitle(int column)
{
    return QStringLiteral("[Pr") + QString::number(column - 2) + QLatin1Char(']');
}

} // namespace sets
