#include "aggregation/sets_body.h"

#include "aggregation/sets_reader.h"
#include "core/string_table.h"

#include <QHash>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace sets {

namespace {

bool Digits(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The 14-digit GTIN a member stands for; empty when the member is no GTIN.
QString MemberGtin(const QString &member)
{
    if (!Digits(member))
        return QString();
    if (member.size() == 14)
        return member;
    if (member.size() == 13)
        return QLatin1Char('0') + member;
    return QString();
}

// The GTIN at its place in an item code; empty for a code that does not begin with "01".
QString ItemGtin(const QString &item)
{
    if (item.size() < 16 || !item.startsWith(QLatin1String("01")))
        return QString();
    return item.mid(2, 14);
}

// Items by a key, each list in table order with the place of the first one not yet looked at.
struct Queue {
    std::vector<int> items;
    size_t next = 0;
};

class ItemIndex
{
public:
    explicit ItemIndex(const QStringList &items) : m_items(items), m_taken(size_t(items.size()), false)
    {
        m_byGtin.reserve(64);
        for (int i = 0; i < items.size(); ++i) {
            const QString gtin = ItemGtin(items[i]);
            if (!gtin.isEmpty())
                m_byGtin[gtin].items.push_back(i);
        }
    }

    // Takes the first item left that serves the member; -1 when none does.
    int Take(const QString &member)
    {
        const QString gtin = MemberGtin(member);
        if (!gtin.isEmpty())
            return TakeFrom(m_byGtin, gtin);
        // Built only when a member is an item code already: a second build of the same sets.
        if (!m_codesIndexed) {
            m_codesIndexed = true;
            for (int i = 0; i < m_items.size(); ++i)
                m_byCode[m_items[i]].items.push_back(i);
        }
        return TakeFrom(m_byCode, member);
    }

    QStringList Left() const
    {
        QStringList left;
        for (int i = 0; i < m_items.size(); ++i)
            if (!m_taken[size_t(i)])
                left << m_items[i];
        return left;
    }

private:
    int TakeFrom(QHash<QString, Queue> &index, const QString &key)
    {
        const auto found = index.find(key);
        if (found == index.end())
            return -1;
        Queue &q = *found;
        while (q.next < q.items.size() && m_taken[size_t(q.items[q.next])])
            ++q.next;
        if (q.next == q.items.size())
            return -1;
        const int item = q.items[q.next++];
        m_taken[size_t(item)] = true;
        return item;
    }

    const QStringList &m_items;
    std::vector<bool> m_taken;
    QHash<QString, Queue> m_byGtin;
    QHash<QString, Queue> m_byCode;
    bool m_codesIndexed = false;
};

} // namespace

bool ItemServesMember(const QString &item, const QString &member)
{
    const QString gtin = MemberGtin(member);
    if (gtin.isEmpty())
        return !member.isEmpty() && item == member;
    return ItemGtin(item) == gtin;
}

SetMatching MatchSets(StringTable &setTable, const QStringList &items)
{
    ItemIndex index(items);
    SetMatching result;
    result.rows = setTable.RowCount();
    for (int row = 0; row < setTable.RowCount(); ++row) {
        bool whole = true;
        for (int col = kFirstMember; col < setTable.ColCount(); ++col) {
            const QString member = setTable.Cells(col, row);
            if (member.isEmpty())
                continue;
            const int item = index.Take(member);
            if (item < 0)
                whole = false;
            else
                setTable.SetCells(col, row, items[item]);
        }
        if (!whole)
            setTable.SetCells(kStatusColumn, row, kFailedStatus);
        if (setTable.Cells(kStatusColumn, row) == kSetStatus)
            ++result.complete;
    }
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

QStringList SetPrintList(const StringTable &setTable, const StringTable &codes)
{
    QHash<QString, int> rowOf;
    rowOf.reserve(codes.RowCount());
    const QStringList column = codes.Cols(1);
    // From the bottom up, so the first row of a code is the one kept.
    for (int row = column.size() - 1; row >= 0; --row)
        rowOf[column[row]] = row;

    QStringList list;
    for (int row = 0; row < setTable.RowCount(); ++row) {
        if (setTable.Cells(kStatusColumn, row) != kSetStatus || setTable.Cells(kFirstMember, row).isEmpty())
            continue;
        list << setTable.Cells(kCodeColumn, row) + setTable.Cells(kTailColumn, row);
        for (int col = kFirstMember; col < setTable.ColCount(); ++col) {
            const QString member = setTable.Cells(col, row);
            if (member.isEmpty())
                continue;
            const int item = rowOf.value(member, -1);
            if (item >= 0)
                list << codes.Cells(1, item) + codes.Cells(2, item);
        }
    }
    return list;
}

StringTable PrintListTable(const QStringList &list)
{
    StringTable table(3, int(std::max<qsizetype>(list.size(), 1)));
    for (int row = 0; row < list.size(); ++row) {
        const SetCodeParts parts = SplitSetCodeAnyGroup(list[row]);
        table.SetRows(row, {QString::number(row + 1), parts.code, parts.tail});
    }
    return table;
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
