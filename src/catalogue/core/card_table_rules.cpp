#include "catalogue/core/card_table_rules.h"

#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nk {

namespace {

// The decoded form of the listed name or brand; bytes without an entity stay as they are.
QByteArrayView DecodedCell(QByteArrayView cell, QByteArray &buffer)
{
    if (!cell.contains('&'))
        return cell;
    buffer = XMLtoString(QString::fromUtf8(cell)).toUtf8();
    return buffer;
}

bool Contains(QByteArrayView cell, QByteArrayView text)
{
    return cell.indexOf(text) >= 0;
}

} // namespace

namespace {

// The table again with its data rows in `order` (indices of data rows), column 0 numbered
// from 1 when asked: written whole, row by row, which is far cheaper than editing cells.
void RebuildRows(StringTable &table, const std::vector<int> &order, bool renumber)
{
    StringTable out(table.ColCount(), table.RowCount());
    out.ReserveRows(table.RowCount());
    std::vector<QByteArrayView> cells;
    table.RowUtf8(0, cells);
    out.SetRowUtf8(0, cells.data(), qsizetype(cells.size()));
    QByteArray number;
    for (size_t k = 0; k < order.size(); ++k) {
        table.RowUtf8(order[k], cells);
        if (renumber) {
            number = QByteArray::number(qulonglong(k + 1));
            cells[0] = number;
        }
        out.SetRowUtf8(int(k) + 1, cells.data(), qsizetype(cells.size()));
    }
    table = std::move(out);
}

// The cp1251 bytes of UTF-8 text added to `out`, as ToCp1251() writes them: one byte per
// UTF-16 unit, '?' where cp1251 has none.
void AppendCp1251(std::string &out, QByteArrayView utf8)
{
    static const auto kHigh = [] {
        std::array<uint8_t, 0x2200> bytes{}; // U+2122 is cp1251's highest character
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QString text = FromCp1251(QByteArray(1, char(b)));
            if (!text.isEmpty() && text.front().unicode() < bytes.size())
                bytes[text.front().unicode()] = uint8_t(b);
        }
        return bytes;
    }();
    const auto *p = reinterpret_cast<const uint8_t *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const uint8_t lead = *p++;
        if (lead < 0x80) {
            out += char(lead);
            continue;
        }
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        char32_t code = lead & (0x3F >> extra);
        for (; extra > 0 && p < end; --extra)
            code = (code << 6) | (*p++ & 0x3F);
        if (code > 0xFFFF)
            out += "??";
        else
            out += char(code < kHigh.size() && kHigh[code] ? kHigh[code] : '?');
    }
}

// What the rows are ordered by, as cp1251 bytes: the cell of the sort column, a shorter text
// before a longer one it begins; between rows alike in it, the row's cells each followed by
// CR LF. The row text is made only for rows the cell can't tell apart.
class SortKeys
{
public:
    SortKeys(const StringTable &table, int col)
        : m_table(table),
          m_headAt(size_t(table.RowCount()) + 1),
          m_rowAt(size_t(table.RowCount()))
    {
        m_prefix.resize(size_t(table.RowCount()));
        for (int row = 1; row < table.RowCount(); ++row) {
            AppendCp1251(m_heads, table.CellUtf8(col, row));
            m_headAt[size_t(row) + 1] = m_heads.size();
            const std::string_view head = Span(m_heads, m_headAt[size_t(row)], m_heads.size());
            m_prefix[size_t(row)] = {Prefix(head), Prefix(head.size() > 8 ? head.substr(8) : std::string_view())};
        }
    }

    // Sixteen bytes of the row's key from `depth` on as two numbers: between keys alike
    // before `depth`, where these differ the keys compare as they do.
    std::pair<uint64_t, uint64_t> PrefixOf(int row, size_t depth = 0) const
    {
        if (depth == 0)
            return m_prefix[size_t(row)];
        const std::string_view head = Head(row);
        const std::string_view rest = head.size() > depth ? head.substr(depth) : std::string_view();
        return {Prefix(rest), Prefix(rest.size() > 8 ? rest.substr(8) : std::string_view())};
    }
    size_t KeySize(int row) const { return m_headAt[size_t(row) + 1] - m_headAt[size_t(row)]; }

    // Whether row a goes before row b, of two rows whose prefixes are equal.
    bool LessPastPrefix(int a, int b)
    {
        const int c = Compare(Head(a), Head(b));
        if (c != 0)
            return c < 0;
        // Both row texts are made before either is looked at: making one may move the other.
        MakeRowText(a);
        MakeRowText(b);
        const auto &x = m_rowAt[size_t(a)];
        const auto &y = m_rowAt[size_t(b)];
        const int whole = Compare(Span(m_rows, x.first, x.second), Span(m_rows, y.first, y.second));
        return whole < 0 || (whole == 0 && a < b);
    }

private:
    std::string_view Head(int row) const { return Span(m_heads, m_headAt[size_t(row)], m_headAt[size_t(row) + 1]); }
    // The first eight bytes of a key, the first one highest, zeros past a shorter key's end:
    // where two prefixes differ, the keys compare as they do (zeros are lowest, as the end is).
    static uint64_t Prefix(std::string_view key)
    {
        uint64_t prefix = 0;
        for (size_t i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < key.size() ? uint8_t(key[i]) : 0u);
        return prefix;
    }
    static std::string_view Span(const std::string &text, size_t from, size_t to)
    {
        return std::string_view(text).substr(from, to - from);
    }
    // Unsigned bytes; a text that is another's beginning first.
    static int Compare(std::string_view x, std::string_view y)
    {
        if (const int c = x.empty() || y.empty() ? 0 : std::memcmp(x.data(), y.data(), std::min(x.size(), y.size())))
            return c;
        return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
    }
    void MakeRowText(int row)
    {
        auto &at = m_rowAt[size_t(row)];
        if (at.second != 0)
            return;
        at.first = m_rows.size();
        m_table.RowUtf8(row, m_cells);
        for (const QByteArrayView cell : m_cells) {
            AppendCp1251(m_rows, cell);
            m_rows += kCrLf;
        }
        at.second = m_rows.size();
    }

    const StringTable &m_table;
    std::string m_heads;
    std::vector<size_t> m_headAt;
    std::vector<std::pair<uint64_t, uint64_t>> m_prefix; // by row: bytes 0-7 and 8-15 of the key
    std::string m_rows;
    std::vector<std::pair<size_t, size_t>> m_rowAt; // [from, to) in m_rows; to == 0: not made
    std::vector<QByteArrayView> m_cells;
};

} // namespace

namespace {

struct SortEntry {
    std::pair<uint64_t, uint64_t> prefix;
    int row;
};

// Entries alike before `depth` put in order; their prefixes hold the key from `depth` on.
void SortByPrefix(std::vector<SortEntry>::iterator first, std::vector<SortEntry>::iterator last, size_t depth,
                  SortKeys &keys)
{
    std::sort(first, last, [](const SortEntry &a, const SortEntry &b) { return a.prefix < b.prefix; });
    constexpr size_t kStep = 16;
    for (auto run = first; run != last;) {
        auto end = run + 1;
        while (end != last && end->prefix == run->prefix)
            ++end;
        if (end - run > 1) {
            const bool longer =
                std::any_of(run, end, [&](const SortEntry &e) { return keys.KeySize(e.row) > depth + kStep; });
            if (longer) {
                for (auto e = run; e != end; ++e)
                    e->prefix = keys.PrefixOf(e->row, depth + kStep);
                SortByPrefix(run, end, depth + kStep, keys);
            } else {
                std::sort(run, end, [&keys](const SortEntry &a, const SortEntry &b) {
                    return keys.LessPastPrefix(a.row, b.row);
                });
            }
        }
        run = end;
    }
}

} // namespace

void SortCardRows(StringTable &table, int col, bool renumber)
{
    const int rows = table.RowCount();
    if (rows < 2)
        return;
    SortKeys keys(table, col);
    // The prefixes sorted beside their rows, not looked up through them: most comparisons
    // then read only the entries being moved. Rows alike in their first sixteen bytes are
    // sorted by the next sixteen the same way, and so on down.
    std::vector<SortEntry> entries(size_t(rows - 1));
    for (int row = 1; row < rows; ++row)
        entries[size_t(row - 1)] = {keys.PrefixOf(row), row};
    SortByPrefix(entries.begin(), entries.end(), 0, keys);
    std::vector<int> order(entries.size());
    for (size_t k = 0; k < entries.size(); ++k)
        order[k] = entries[k].row;
    RebuildRows(table, order, renumber);
}

void RenumberCardRows(StringTable &table)
{
    std::vector<int> order(size_t(table.RowCount() - 1));
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = int(k) + 1;
    RebuildRows(table, order, true);
}

CardSearchHit SearchCardRows(const StringTable &table, const QString &text, int startRow, bool asTyped,
                             bool caseSensitive)
{
    const QString trimmed = TrimControls(text);
    if (trimmed.isEmpty())
        return {-1, startRow};
    auto folded = [caseSensitive](const QString &s) { return caseSensitive ? s : AnsiLowerCase(s); };
    const QString wanted = folded(asTyped ? text : trimmed);
    const int rows = table.RowCount();
    for (int row = std::max(startRow, 0); row < rows; ++row)
        for (int col = 1; col < table.ColCount(); ++col)
            if (folded(table.Cells(col, row)).contains(wanted))
                // The hit on the last row ends the round: the next one starts at the top.
                return {row, row + 1 < rows ? row + 1 : 0};
    return {-1, 0};
}

StringTable FilterListedCards(const StringTable &shadow, const StringTable &titles, const QString &status, bool whole)
{
    const bool any = status.isEmpty();
    StringTable out(any ? shadow.ColCount() : titles.ColCount(), shadow.RowCount());
    std::vector<QByteArrayView> cells;
    (any ? shadow : titles).RowUtf8(0, cells);
    out.SetRowUtf8(0, cells.data(), qsizetype(cells.size()));

    const QByteArray wanted = status.toUtf8();
    QByteArray number;
    QByteArray name;
    QByteArray brand;
    int kept = 0;
    for (int row = 1; row < shadow.RowCount(); ++row) {
        shadow.RowUtf8(row, cells);
        if (!any
            && (cells.size() <= size_t(kListDetailCol)
                || !(whole ? cells[kListDetailCol] == wanted : Contains(cells[kListDetailCol], wanted))))
            continue;
        ++kept;
        // Copied as the list holds it, numbered and decoded on the way.
        number = QByteArray::number(kept);
        cells[0] = number;
        if (cells.size() > size_t(kListBrandCol)) {
            cells[kListNameCol] = DecodedCell(cells[kListNameCol], name);
            cells[kListBrandCol] = DecodedCell(cells[kListBrandCol], brand);
        }
        out.SetRowUtf8(kept, cells.data(), qsizetype(cells.size()));
    }
    out.SetRowCount(kept + 1);
    return out;
}

BulkActions BulkActionsOf(const StringTable &table, const QStringList &draftStatuses)
{
    QList<QByteArray> drafts;
    for (const QString &status : draftStatuses)
        drafts << status.toUtf8();
    static const QByteArray kAwaits = QStringLiteral("Ожидает подписания").toUtf8();
    static const QByteArray kDraft = QStringLiteral("Черновик").toUtf8();
    static const QByteArray kArchived = QStringLiteral("В архиве").toUtf8();
    BulkActions actions;
    std::vector<QByteArrayView> cells;
    for (int row = 1; row < table.RowCount(); ++row) {
        table.RowUtf8(row, cells);
        if (cells.size() <= size_t(kListDetailCol) || cells[kListStatusCol] == kArchived)
            continue;
        actions.signAll = actions.signAll || Contains(cells[kListDetailCol], kAwaits);
        actions.moderateAll = actions.moderateAll
                              || (drafts.isEmpty() ? Contains(cells[kListDetailCol], kDraft)
                                                   : drafts.contains(cells[kListDetailCol].toByteArray()));
    }
    return actions;
}

CardStatusLook StatusLookOf(const QString &detailedStatus)
{
    static const struct {
        QString text;
        CardStatusLook look;
    } kLooks[] = {
        {QStringLiteral("Требует изменений"), CardStatusLook::NeedsChanges},
        {QStringLiteral("Неизвестный статус"), CardStatusLook::NeedsChanges},
        {QStringLiteral("В архиве"), CardStatusLook::Archived},
        {QStringLiteral("Ожидает подписания"), CardStatusLook::AwaitsSigning},
        {QStringLiteral("Черновик"), CardStatusLook::Draft},
        {QStringLiteral("На модерации"), CardStatusLook::Moderation},
    };
    for (const auto &l : kLooks)
        if (detailedStatus == l.text)
            return l.look;
    return CardStatusLook::Plain;
}

} // namespace nk
