#include "aggregation/core/sets_body.h"

#include "aggregation/core/sets_reader.h"
#include "core/byte_hash.h"
#include "core/text_helpers.h"

#include <QByteArrayView>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

namespace sets {

namespace {

const QByteArray kSetStatusUtf8 = kSetStatus.toUtf8();
const QByteArray kFailedStatusUtf8 = kFailedStatus.toUtf8();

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

// Scratch of 2 MiB and more goes into huge pages, as the tables' own blocks do: where every
// fresh 4 KiB page faults on its own, the faults cost more than the work on the bytes.
template <class T>
using Scratch = std::vector<T, string_table_detail::RowListAllocator<T>>;

quint32 TextHash(QByteArrayView text)
{
    return BytesHash(text);
}

// Rows of the code table by their item code (column 1): an open-addressing table of row
// numbers with their codes' hashes, the first row of a code kept.
class RowsByCode
{
public:
    // Filled row by row with Add() where `fill` is false (a pass that reads the codes anyway).
    explicit RowsByCode(const StringTable &codes, bool fill = true) : m_codes(codes)
    {
        size_t size = 16;
        while (size < size_t(codes.RowCount()) * 2)
            size *= 2;
        m_slots.assign(size, Slot{0, -1});
        for (int row = 0; fill && row < codes.RowCount(); ++row)
            Add(row, codes.CellUtf8(1, row));
    }
    // Rows are added in table order, each with its code.
    void Add(int row, QByteArrayView code)
    {
        if (code.isEmpty())
            return;
        const quint32 hash = TextHash(code);
        Slot &slot = m_slots[Probe(code, hash)];
        if (slot.row < 0)
            slot = {hash, row};
        else
            m_repeats.push_back({row, slot.row});
    }
    // The first row of the code; -1 when none holds it.
    int Find(QByteArrayView code) const { return m_slots[Probe(code, TextHash(code))].row; }
    // The first row holding the code of `row`: repeats are few, so they are kept apart.
    int FirstOf(int row) const
    {
        const auto it = std::lower_bound(m_repeats.begin(), m_repeats.end(), row,
                                         [](const Repeat &r, int value) { return r.row < value; });
        return it != m_repeats.end() && it->row == row ? it->first : row;
    }

private:
    struct Slot {
        quint32 hash;
        int row;
    };
    // The slot of the code, or the empty one where it would go.
    size_t Probe(QByteArrayView code, quint32 hash) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot &s = m_slots[slot];
            if (s.row < 0 || (s.hash == hash && m_codes.CellUtf8(1, s.row) == code))
                return slot;
        }
    }
    struct Repeat {
        int row;
        int first;
    };
    const StringTable &m_codes;
    Scratch<Slot> m_slots;
    std::vector<Repeat> m_repeats; // rows whose code an earlier row holds, in row order
};

// The items of the code table (column 1) as the members take them: one pass puts the rows of
// each GTIN into a chain in table order, found through a hash of the GTINs.
class ItemIndex
{
public:
    explicit ItemIndex(const StringTable &codes)
        : m_codes(codes),
          m_next(size_t(codes.RowCount()), -1),
          m_taken(size_t(codes.RowCount()), false),
          m_byCode(codes, false)
    {
        m_runs.assign(64, Run{});
        for (int row = 0; row < codes.RowCount(); ++row) {
            const QByteArrayView code = codes.CellUtf8(1, row);
            m_byCode.Add(row, code);
            const qint64 gtin = ItemGtinNumber(code);
            if (gtin < 0)
                continue;
            Run &run = RunOf(gtin, true);
            if (run.first < 0)
                run.first = row;
            else
                m_next[size_t(run.last)] = row;
            run.last = row;
        }
    }

    // Takes the first item left that serves the member; -1 when none does.
    int Take(QByteArrayView member)
    {
        const qint64 gtin = GtinNumber(member);
        if (gtin >= 0) {
            Run &run = RunOf(gtin, false);
            // Rows taken by their own code stay in the chain until it reaches them.
            while (run.first >= 0 && m_taken[size_t(run.first)])
                run.first = m_next[size_t(run.first)];
            if (run.first < 0)
                return -1;
            const int row = run.first;
            run.first = m_next[size_t(row)];
            return TakeRow(row);
        }
        // A member that is an item code already (a second build of the same sets) takes that
        // code: its first row not taken yet.
        const int first = m_byCode.Find(member);
        if (first < 0)
            return -1;
        for (int row = first; row < m_codes.RowCount(); ++row)
            if (!m_taken[size_t(row)] && m_codes.CellUtf8(1, row) == member)
                return TakeRow(row);
        return -1;
    }

    // The first row holding the code of `row`.
    int FirstOf(int row) const { return m_byCode.FirstOf(row); }

    QStringList Left() const
    {
        QStringList left;
        for (int row = 0; row < m_codes.RowCount(); ++row) {
            if (m_taken[size_t(row)])
                continue;
            const QByteArrayView code = m_codes.CellUtf8(1, row);
            if (!code.isEmpty())
                left << QString::fromUtf8(code);
        }
        return left;
    }

private:
    struct Run {
        qint64 gtin = -1; // -1: a free slot
        int first = -1;   // the first row of the chain not passed yet
        int last = -1;
    };
    // The run of the GTIN, made when `add` (else a free slot, whose chain is empty).
    Run &RunOf(qint64 gtin, bool add)
    {
        if (add && (m_used + 1) * 2 > m_runs.size()) {
            std::vector<Run> old(m_runs.size() * 2);
            old.swap(m_runs);
            for (const Run &run : old)
                if (run.gtin >= 0)
                    m_runs[Slot(run.gtin)] = run;
        }
        Run &run = m_runs[Slot(gtin)];
        if (add && run.gtin < 0) {
            run.gtin = gtin;
            ++m_used;
        }
        return run;
    }
    size_t Slot(qint64 gtin) const
    {
        const size_t mask = m_runs.size() - 1;
        quint64 hash = quint64(gtin) * 0x9E3779B97F4A7C15ULL;
        size_t slot = size_t(hash ^ (hash >> 32)) & mask;
        while (m_runs[slot].gtin >= 0 && m_runs[slot].gtin != gtin)
            slot = (slot + 1) & mask;
        return slot;
    }
    int TakeRow(int row)
    {
        m_taken[size_t(row)] = true;
        return row;
    }
    const StringTable &m_codes;
    std::vector<int> m_next; // the next row of the same GTIN; -1 at a chain's end
    std::vector<bool> m_taken;
    std::vector<Run> m_runs;
    size_t m_used = 0;
    RowsByCode m_byCode; // also tells the print list each code's first row
};

// A print-list entry cut as set codes are, into row `row` of the table and onto the file.
// An entry of a code and a tail that begins with GS is cut right there, as the cut would;
// any other goes through the cut itself.
void AddEntry(StringTable &table, QByteArray &file, int row, QByteArrayView code, QByteArrayView tail)
{
    // Written in place: QByteArray's append goes the long way of an insert.
    const qsizetype at = file.size();
    file.resize(at + code.size() + tail.size() + 2);
    char *p = file.data() + at;
    std::memcpy(p, code.data(), size_t(code.size()));
    std::memcpy(p + code.size(), tail.data(), size_t(tail.size()));
    std::memcpy(p + code.size() + tail.size(), "\r\n", 2);
    char digits[16];
    const QByteArrayView number(digits, std::to_chars(digits, digits + sizeof digits, row + 1).ptr - digits);
    if (!tail.isEmpty() && tail[0] == kGroupSeparator && !code.contains(kGroupSeparator)) {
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
    ItemIndex index(codes);
    SetMatching result;
    result.rows = setTable.RowCount();
    // The table is written anew: rows written whole into a new table take no allocation each.
    const int cols = setTable.ColCount();
    StringTable matched(cols, setTable.RowCount());
    const size_t members = size_t(std::max(0, cols - kFirstMember));
    result.memberTailEnds.reserve(size_t(setTable.RowCount()) * members);
    std::vector<QByteArrayView> cells;
    for (int row = 0; row < setTable.RowCount(); ++row) {
        setTable.RowUtf8(row, cells);
        bool whole = true;
        for (int col = kFirstMember; col < cols; ++col) {
            const int item = cells[size_t(col)].isEmpty() ? -1 : index.Take(cells[size_t(col)]);
            if (item >= 0) {
                cells[size_t(col)] = codes.CellUtf8(1, item);
                const QByteArrayView tail = codes.CellUtf8(2, index.FirstOf(item));
                result.memberTailBytes.append(tail.data(), size_t(tail.size()));
            } else if (!cells[size_t(col)].isEmpty()) {
                whole = false;
            }
            result.memberTailEnds.push_back(quint32(result.memberTailBytes.size()));
        }
        if (!whole)
            cells[kStatusColumn] = kFailedStatusUtf8;
        if (cols > kStatusColumn && cells[kStatusColumn] == kSetStatusUtf8)
            ++result.complete;
        matched.SetRowUtf8(row, cells.data(), qsizetype(cells.size()));
    }
    setTable = std::move(matched);
    result.leftovers = index.Left();
    result.setStamp = setTable.Stamp();
    result.codeStamp = codes.Stamp();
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

SetPrintList BuildPrintList(const StringTable &setTable, const StringTable &codes, const SetMatching *matching)
{
    const size_t members = size_t(std::max(0, setTable.ColCount() - kFirstMember));
    const bool matched = matching && matching->setStamp == setTable.Stamp() && matching->codeStamp == codes.Stamp()
                         && matching->memberTailEnds.size() == size_t(setTable.RowCount()) * members;
    std::unique_ptr<RowsByCode> rowOf;
    if (!matched)
        rowOf = std::make_unique<RowsByCode>(codes);

    // One pass: each entry goes into the table and the file as it is found (a member's item
    // code is the member's own bytes, its tail the code table's), so no row of the code
    // table, which lie anywhere, is looked up twice. The table is made for every member that
    // could be listed and cut to the entries at the end.
    const int perRow = std::max(1, setTable.ColCount() - kFirstMember + 1);
    SetPrintList list{StringTable(3, int(std::min<qint64>(qint64(setTable.RowCount()) * perRow, INT_MAX))),
                      QByteArray(), 0};
    std::vector<QByteArrayView> cells;
    const auto add = [&list](QByteArrayView code, QByteArrayView tail) {
        AddEntry(list.table, list.file, list.entries++, code, tail);
    };
    for (int row = 0; row < setTable.RowCount(); ++row) {
        setTable.RowUtf8(row, cells);
        if (cells.size() <= size_t(kFirstMember) || cells[kStatusColumn] != kSetStatusUtf8
            || cells[kFirstMember].isEmpty())
            continue;
        add(cells[kCodeColumn], cells[kTailColumn]);
        for (size_t col = kFirstMember; col < cells.size(); ++col) {
            const QByteArrayView member = cells[col];
            if (member.isEmpty())
                continue;
            // A listed row's members were all taken: a member none took makes its row "ОШИБКА".
            if (matched) {
                const size_t i = size_t(row) * members + (col - kFirstMember);
                const quint32 begin = i ? matching->memberTailEnds[i - 1] : 0;
                add(member,
                    QByteArrayView(matching->memberTailBytes).sliced(begin, matching->memberTailEnds[i] - begin));
                continue;
            }
            const int item = rowOf->Find(member);
            if (item >= 0)
                add(member, codes.CellUtf8(2, item));
        }
    }
    list.table.SetRowCount(std::max(list.entries, 1));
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
