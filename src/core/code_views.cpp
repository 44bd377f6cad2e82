#include "core/code_views.h"

#include <QtGlobal>

#include <utility>

namespace {

constexpr qsizetype kGtinPrefix = 16; // "01" and the GTIN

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

struct Run {
    QByteArrayView first; // its least code: where it stands in the sorted list
    int count;
};

// Consecutive runs of one key merged, as the sorted list walks them.
std::vector<KeyCount> MergeRuns(const std::vector<Run> &runs)
{
    std::vector<KeyCount> counts;
    for (size_t i = 0; i < runs.size();) {
        const QByteArrayView key = CodeKey(runs[i].first);
        int count = 0;
        size_t end = i;
        for (; end < runs.size() && CodeKey(runs[end].first) == key; ++end)
            count += runs[end].count;
        counts.push_back({QString::fromUtf8(key), count});
        i = end;
    }
    return counts;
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

} // namespace

// A million codes spread over one large hash table would cost a cache miss each: they are
// first split by their hash into parts of a few thousand, and each part is made distinct in
// a small table.
std::vector<QByteArrayView> DistinctCodes(const StringTable &codes, int column, QByteArrayView placeholder)
{
    std::vector<HashedCode> all;
    std::vector<quint64> hashes;
    all.reserve(size_t(codes.RowCount()));
    hashes.reserve(size_t(codes.RowCount()));
    codes.VisitColumn(column, [&](QByteArrayView code) {
        if (!placeholder.isEmpty() && code.contains(placeholder))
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

std::vector<KeyCount> DistinctCodeCounts(const StringTable &codes, int column, QByteArrayView placeholder)
{
    const std::vector<QByteArrayView> unique = DistinctCodes(codes, column, placeholder);

    // Unit codes with the same first 16 characters lie together in the sorted list and share
    // a key: they are counted as one run, and only the runs and the other codes are sorted.
    RunTable runOf;
    std::vector<Run> runs;
    std::vector<QByteArrayView> single;
    for (QByteArrayView code : unique) {
        if (code.size() < kGtinPrefix || IsPackageCode(code)) {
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
