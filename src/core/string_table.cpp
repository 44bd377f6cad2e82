#include "core/string_table.h"

#include "platform/cp1251.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

uint8_t *AllocateRecord(size_t size)
{
    auto *record = static_cast<uint8_t *>(std::malloc(size));
    if (!record)
        throw std::bad_alloc();
    return record;
}

} // namespace

#if defined(__linux__)
namespace {

size_t WholePages(size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace
#endif

namespace {

std::atomic<size_t> g_largeBytes{0};

} // namespace

size_t string_table_detail::LargeBytesInUse() noexcept
{
    return g_largeBytes.load(std::memory_order_relaxed);
}

void *string_table_detail::AllocateLarge(size_t bytes)
{
#if defined(__linux__)
    // Mapped at a huge-page boundary and asked for as huge pages: where every 4 KiB page
    // faults on its own (a virtual machine), fresh memory is dear, and one fault then brings
    // 2 MiB.
    constexpr size_t kHugePage = size_t(2) << 20;
    const size_t size = WholePages(bytes);
    const size_t span = size + kHugePage;
    void *mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *const first = static_cast<uint8_t *>(mapped);
    auto *const base =
        reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(first) + kHugePage - 1) & ~(kHugePage - 1));
    const size_t before = size_t(base - first);
    if (before)
        munmap(first, before);
    if (const size_t after = span - before - size)
        munmap(base + size, after);
#if defined(MADV_HUGEPAGE)
    madvise(base, size, MADV_HUGEPAGE);
#endif
    g_largeBytes.fetch_add(bytes, std::memory_order_relaxed);
    return base;
#else
    void *memory = std::malloc(bytes);
    if (!memory)
        throw std::bad_alloc();
    g_largeBytes.fetch_add(bytes, std::memory_order_relaxed);
    return memory;
#endif
}

void string_table_detail::FreeLarge(void *memory, size_t bytes) noexcept
{
    g_largeBytes.fetch_sub(bytes, std::memory_order_relaxed);
#if defined(__linux__)
    munmap(memory, WholePages(bytes));
#else
    (void)bytes;
    std::free(memory);
#endif
}

// The large blocks that rows written whole go into, back to back, each record at an even
// address (RowRecord marks the place with the lowest bit). The blocks double from a small
// first one, so a table of a few rows takes little; a million rows take about twenty.
class string_table_detail::RowBlocks
{
public:
    RowBlocks() = default;
    RowBlocks(const RowBlocks &) = delete;
    RowBlocks &operator=(const RowBlocks &) = delete;
    ~RowBlocks()
    {
        for (const Block &block : m_blocks)
            Free(block);
    }

    // Room for a record of `size` bytes. A record too large to share a block takes a block of
    // its own among them, in large memory like theirs: a long cell's fresh memory is as dear as
    // a million short rows'.
    uint8_t *Take(size_t size)
    {
        size = (size + 1) & ~size_t(1);
        if (size > kLargestRecord) {
            m_blocks.reserve(m_blocks.size() + 1);
            m_blocks.push_back(NewBlock(size));
            return m_blocks.back().base;
        }
        if (size_t(m_end - m_next) < size)
            Grow(size);
        uint8_t *place = m_next;
        m_next += size;
        return place;
    }

    // Room for the record at `place` (`oldSize` bytes) to grow to `newSize`, its bytes kept:
    // in place when it is the last record taken and its block has room, else at a new place
    // (the old one stays taken). nullptr when another record was taken after it, or when the
    // grown record is too large for the blocks. A grid filled cell by cell, row after row, so
    // grows each row where it lies instead of taking a heap block per row.
    uint8_t *Extend(uint8_t *place, size_t oldSize, size_t newSize)
    {
        oldSize = (oldSize + 1) & ~size_t(1);
        if (place + oldSize != m_next || ((newSize + 1) & ~size_t(1)) > kLargestRecord)
            return nullptr;
        if (size_t(m_end - place) >= newSize) {
            m_next = place + ((newSize + 1) & ~size_t(1));
            return place;
        }
        uint8_t *fresh = Take(newSize);
        std::memcpy(fresh, place, oldSize);
        return fresh;
    }

private:
    struct Block {
        uint8_t *base;
        size_t size;
    };

    static constexpr size_t kFirstBlock = size_t(16) << 10;
    static constexpr size_t kLargestBlock = size_t(8) << 20;
    static constexpr size_t kLargestRecord = size_t(1) << 20;

    void Grow(size_t size)
    {
        size_t bytes = m_nextSize;
        while (bytes < size)
            bytes *= 2;
        m_blocks.reserve(m_blocks.size() + 1);
        const Block block = NewBlock(bytes);
        m_blocks.push_back(block);
        m_next = block.base;
        m_end = block.base + block.size;
        m_nextSize = std::min(bytes * 2, kLargestBlock);
    }

    static Block NewBlock(size_t bytes)
    {
        return Block{bytes >= string_table_detail::kLargeAllocation
                         ? static_cast<uint8_t *>(string_table_detail::AllocateLarge(bytes))
                         : AllocateRecord(bytes),
                     bytes};
    }

    static void Free(const Block &block)
    {
        if (block.size >= string_table_detail::kLargeAllocation)
            string_table_detail::FreeLarge(block.base, block.size);
        else
            std::free(block.base);
    }

    std::vector<Block> m_blocks;
    uint8_t *m_next = nullptr;
    uint8_t *m_end = nullptr;
    size_t m_nextSize = kFirstBlock;
};

namespace {

// One row is one record: a varint cell count, a varint byte length per cell, then the
// UTF-8 bytes of the cells back to back. Trailing empty cells are not stored and a row
// without text has no record at all, so short rows and untouched rows cost (almost) nothing.
// A record is a malloc'd block of its own (a row filled cell by cell grows in place with
// realloc) or a place in the table's large blocks (RowBlocks).
using string_table_detail::RowBlocks;
using string_table_detail::RowRecord;

struct CellRef {
    const char *data = nullptr;
    qsizetype size = 0;
};
using CellList = QVarLengthArray<CellRef, 32>;

inline const uint8_t *ReadVarint(const uint8_t *p, uint32_t &value)
{
    value = 0;
    int shift = 0;
    uint8_t byte;
    do {
        byte = *p++;
        value |= uint32_t(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    return p;
}

inline uint8_t *WriteVarint(uint8_t *p, uint32_t value)
{
    while (value >= 0x80) {
        *p++ = uint8_t(value | 0x80);
        value >>= 7;
    }
    *p++ = uint8_t(value);
    return p;
}

inline size_t VarintSize(uint32_t value)
{
    size_t n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

void DecodeRow(const uint8_t *record, CellList &cells)
{
    cells.clear();
    if (!record)
        return;
    uint32_t count;
    const uint8_t *p = ReadVarint(record, count);
    cells.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size;
        p = ReadVarint(p, size);
        cells[i].size = size;
    }
    const char *data = reinterpret_cast<const char *>(p);
    for (uint32_t i = 0; i < count; ++i) {
        cells[i].data = data;
        data += cells[i].size;
    }
}

// The bytes of one cell of a record: only the lengths in front of it are walked.
struct CellSpan {
    const char *data = nullptr;
    uint32_t size = 0;
};

CellSpan FindCell(const uint8_t *record, int col)
{
    if (!record || col < 0)
        return {};
    uint32_t count;
    const uint8_t *p = ReadVarint(record, count);
    if (uint32_t(col) >= count)
        return {};
    size_t offset = 0;
    uint32_t size = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length;
        p = ReadVarint(p, length);
        if (i < uint32_t(col))
            offset += length;
        else if (i == uint32_t(col))
            size = length;
    }
    return {reinterpret_cast<const char *>(p) + offset, size};
}

QString DecodeCell(const uint8_t *record, int col)
{
    const CellSpan cell = FindCell(record, col);
    if (cell.size == 0)
        return {};
    return QString::fromUtf8(cell.data, qsizetype(cell.size));
}

// A record of `cells` in a block of its own, or in `blocks` where given.
RowRecord EncodeRow(const CellList &cells, RowBlocks *blocks = nullptr)
{
    qsizetype count = cells.size();
    while (count > 0 && cells[count - 1].size == 0)
        --count;
    if (count == 0)
        return nullptr;
    size_t total = VarintSize(uint32_t(count));
    for (qsizetype i = 0; i < count; ++i)
        total += VarintSize(uint32_t(cells[i].size)) + size_t(cells[i].size);
    uint8_t *place = blocks ? blocks->Take(total) : nullptr;
    RowRecord record;
    if (place) {
        record = RowRecord::InBlocks(place);
    } else {
        place = AllocateRecord(total);
        record = RowRecord::Own(place);
    }
    uint8_t *p = WriteVarint(place, uint32_t(count));
    for (qsizetype i = 0; i < count; ++i)
        p = WriteVarint(p, uint32_t(cells[i].size));
    for (qsizetype i = 0; i < count; ++i) {
        if (cells[i].size)
            std::memcpy(p, cells[i].data, size_t(cells[i].size));
        p += cells[i].size;
    }
    return record;
}

// Puts a non-empty text in column `col` at or past the end of a row that has cells:
// the lengths grow at the front, the new bytes go at the back. A row in the large blocks
// grows there when it is the last one written (`blocks`), else it moves to a block of its own.
void AppendCell(RowRecord &record, const CellList &cells, qsizetype col, CellRef text, RowBlocks *blocks)
{
    const auto *start = reinterpret_cast<const char *>(record.get());
    const size_t oldHeader = size_t(cells.front().data - start);
    const size_t oldData = size_t(cells.back().data + cells.back().size - cells.front().data);
    // Room for the count, the old lengths, one byte per skipped empty cell and the new length.
    QVarLengthArray<uint8_t, 64> header(
        qsizetype(VarintSize(uint32_t(col + 1)) + oldHeader + size_t(col - cells.size()) + 5));
    uint8_t *h = WriteVarint(header.data(), uint32_t(col + 1));
    for (qsizetype i = 0; i < col; ++i)
        h = WriteVarint(h, i < cells.size() ? uint32_t(cells[i].size) : 0);
    h = WriteVarint(h, uint32_t(text.size));
    const size_t newHeader = size_t(h - header.data());

    const size_t size = newHeader + oldData + size_t(text.size);
    uint8_t *grown;
    if (record.OwnsBlock()) {
        uint8_t *old = record.Release();
        grown = static_cast<uint8_t *>(std::realloc(old, size));
        if (!grown) {
            record = RowRecord::Own(old);
            throw std::bad_alloc();
        }
        record = RowRecord::Own(grown);
    } else if (uint8_t *place = blocks ? blocks->Extend(record.get(), oldHeader + oldData, size) : nullptr) {
        grown = place;
        record.Release();
        record = RowRecord::InBlocks(grown);
    } else {
        grown = AllocateRecord(size);
        std::memcpy(grown, record.get(), oldHeader + oldData);
        record = RowRecord::Own(grown);
    }
    std::memmove(grown + newHeader, grown + oldHeader, oldData);
    std::memcpy(grown, header.constData(), newHeader);
    std::memcpy(grown + newHeader + oldData, text.data, size_t(text.size));
}

// UTF-8 bytes of a text. Codes and numbers are ASCII: they are copied without going
// through a QByteArray.
class Utf8Text
{
public:
    explicit Utf8Text(const QString &text)
    {
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        const qsizetype size = text.size();
        char16_t any = 0;
        for (qsizetype i = 0; i < size; ++i)
            any |= units[i];
        if (any < 0x80) {
            m_ascii.resize(size);
            for (qsizetype i = 0; i < size; ++i)
                m_ascii[i] = char(units[i]);
            m_ref = {m_ascii.constData(), size};
        } else {
            m_bytes = text.toUtf8();
            m_ref = {m_bytes.constData(), m_bytes.size()};
        }
    }
    CellRef Ref() const { return m_ref; }

private:
    QVarLengthArray<char, 128> m_ascii;
    QByteArray m_bytes;
    CellRef m_ref;
};

// The cp1251 byte of a character, '?' where cp1251 has none, as ToCp1251() writes it.
// Built from the one code-page table, so the sort and the files agree.
uint8_t Cp1251Byte(char32_t codePoint)
{
    static const auto table = [] {
        std::array<uint8_t, 0x2200> bytes{}; // the highest character of cp1251 is U+2122
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = char(b);
            const QString text = FromCp1251(&byte, 1);
            const char16_t unit = text.isEmpty() ? 0 : text.front().unicode();
            if (unit < bytes.size())
                bytes[unit] = uint8_t(b);
        }
        return bytes;
    }();
    if (codePoint < 0x80)
        return uint8_t(codePoint);
    if (codePoint < table.size() && table[codePoint])
        return table[codePoint];
    return '?';
}

// The sort key of a row, one cp1251 byte at a time: the cell of the sort column, "@",
// then each cell followed by CR LF. Never built as a whole: most comparisons of two keys
// end within their first bytes.
class KeyBytes
{
public:
    KeyBytes(const uint8_t *record, int col, int colCount) : m_colCount(colCount)
    {
        DecodeRow(record, m_cells);
        if (col >= 0 && col < colCount && col < m_cells.size())
            Enter(m_cells[col]);
    }

    // The next byte, or -1 past the end (so a key that is a prefix of another is smaller).
    int Next()
    {
        for (;;) {
            if (m_pending >= 0)
                return std::exchange(m_pending, -1);
            if (m_p < m_end)
                return Decode();
            switch (m_stage) {
            case Stage::SortCell: m_stage = Stage::NextCell; return '@';
            case Stage::NextCell:
                if (m_c >= m_colCount)
                    return -1;
                if (m_c < m_cells.size())
                    Enter(m_cells[m_c]);
                m_stage = Stage::Cell;
                continue;
            case Stage::Cell: m_stage = Stage::LineFeed; return '\r';
            case Stage::LineFeed:
                ++m_c;
                m_stage = Stage::NextCell;
                return '\n';
            }
        }
    }

private:
    enum class Stage { SortCell, NextCell, Cell, LineFeed };

    void Enter(CellRef cell)
    {
        m_p = reinterpret_cast<const uint8_t *>(cell.data);
        m_end = m_p + cell.size;
    }

    // One UTF-8 character of the stored text. A character beyond U+FFFF is two UTF-16
    // units and so two '?' in cp1251.
    int Decode()
    {
        const uint8_t lead = *m_p++;
        if (lead < 0x80)
            return lead;
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        char32_t codePoint = lead & (0x3F >> extra);
        for (; extra > 0 && m_p < m_end; --extra)
            codePoint = (codePoint << 6) | (*m_p++ & 0x3F);
        if (codePoint > 0xFFFF) {
            m_pending = '?';
            return '?';
        }
        return Cp1251Byte(codePoint);
    }

    CellList m_cells;
    int m_colCount;
    int m_c = 0;
    Stage m_stage = Stage::SortCell;
    const uint8_t *m_p = nullptr;
    const uint8_t *m_end = nullptr;
    int m_pending = -1;
};

int CompareKeys(const uint8_t *a, const uint8_t *b, int col, int colCount)
{
    KeyBytes ka(a, col, colCount);
    KeyBytes kb(b, col, colCount);
    for (;;) {
        const int x = ka.Next();
        const int y = kb.Next();
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            return 0;
    }
}

// CompareKeys() of two rows of the list: the rare comparison that reaches the rows, kept out of
// the sort's loop so that the comparison of the entries stays small enough to be inlined.
int CompareRows(const string_table_detail::RowList &rows, int a, int b, int col, int colCount)
{
    auto record = [&rows](int row) { return size_t(row) < rows.size() ? rows[size_t(row)].get() : nullptr; };
    return CompareKeys(record(a), record(b), col, colCount);
}

// Key bytes kept in a sort entry: codes share their first 18 characters (01, the GTIN,
// 21) within a product, so the first 22 tell most pairs apart without reaching the rows
// (22 keeps an entry at 40 bytes: a million of them are taken fresh for every sort).
constexpr uint32_t kKeyHead = 22;

// A row as the sort sees it: where its sort cell lies, whether that cell is ASCII (then its
// UTF-8 bytes are its cp1251 bytes) and, for an ASCII cell, the first bytes of its key
// (the cell, then "@") in the entry itself.
struct SortEntry {
    const char *cell;
    uint32_t size;
    int row;
    bool ascii;
    uint8_t headSize; // key bytes in head; 0 when the cell is not ASCII
    char head[kKeyHead];
};
static_assert(sizeof(SortEntry) <= 40);

SortEntry MakeEntry(const uint8_t *record, int col, int row)
{
    const CellSpan cell = FindCell(record, col);
    SortEntry entry{cell.data, cell.size, row, true, 0, {}};
    for (uint32_t i = 0; i < entry.size; ++i)
        if (uint8_t(entry.cell[i]) >= 0x80) {
            entry.ascii = false;
            return entry;
        }
    const uint32_t bytes = std::min(entry.size, kKeyHead);
    if (bytes)
        std::memcpy(entry.head, entry.cell, bytes);
    if (bytes < kKeyHead)
        entry.head[bytes] = '@';
    entry.headSize = uint8_t(std::min(entry.size + 1, kKeyHead));
    return entry;
}

} // namespace

void RowRecord::FreeBlock(uint8_t *block) noexcept
{
    std::free(block);
}

StringTable::StringTable(int colCount, int rowCount)
    : m_rowCount(std::max(rowCount, 1)),
      m_colCount(std::max(colCount, 1))
{
}

StringTable::StringTable(StringTable &&other) noexcept
    : m_rows(std::move(other.m_rows)),
      m_blocks(std::move(other.m_blocks)),
      m_rowCount(other.m_rowCount),
      m_colCount(other.m_colCount)
{
    other.m_rows.clear();
    other.m_rowCount = 1;
    other.m_colCount = 1;
    other.Changed();
}

StringTable &StringTable::operator=(StringTable &&other) noexcept
{
    if (this != &other) {
        // The rows first: none of them may outlive the blocks they lie in.
        m_rows = std::move(other.m_rows);
        m_blocks = std::move(other.m_blocks);
        m_rowCount = std::exchange(other.m_rowCount, 1);
        m_colCount = std::exchange(other.m_colCount, 1);
        other.m_rows.clear();
        Changed();
        other.Changed();
    }
    return *this;
}

StringTable::~StringTable() = default;

RowBlocks *StringTable::FillBlocks(int row)
{
    if (size_t(row) < m_rows.size() && m_rows[size_t(row)])
        return nullptr;
    if (!m_blocks)
        m_blocks = std::make_unique<RowBlocks>();
    return m_blocks.get();
}

void StringTable::PutRecord(int row, RowRecord record)
{
    if (size_t(row) >= m_rows.size()) {
        if (!record)
            return;
        if (size_t(row) == m_rows.size()) {
            // A fill row after row.
            m_rows.push_back(std::move(record));
            return;
        }
        m_rows.resize(size_t(row) + 1);
    }
    m_rows[size_t(row)] = std::move(record);
}

void StringTable::DropAllRows()
{
    m_rows.clear();
    m_blocks.reset();
}

QString StringTable::Cells(int col, int row) const
{
    if (row < 0 || col < 0 || row >= m_rowCount || col >= m_colCount || size_t(row) >= m_rows.size())
        return {};
    return DecodeCell(m_rows[size_t(row)].get(), col);
}

bool StringTable::SameCell(int col, int rowA, int rowB) const
{
    auto cell = [this, col](int row) {
        if (row < 0 || col < 0 || row >= m_rowCount || col >= m_colCount || size_t(row) >= m_rows.size())
            return CellSpan{};
        return FindCell(m_rows[size_t(row)].get(), col);
    };
    const CellSpan a = cell(rowA);
    const CellSpan b = cell(rowB);
    return a.size == b.size && (a.size == 0 || std::memcmp(a.data, b.data, a.size) == 0);
}

void StringTable::SetCells(int col, int row, const QString &text)
{
    if (row < 0 || col < 0 || row >= m_rowCount || col >= m_colCount) {
        Changed();
        return;
    }
    const Utf8Text bytes(text);
    // The text the cell holds already changes nothing, so the stamp stays and with it what a
    // grid worked out from the table: emptying cells that are empty measures no rows again.
    if (CellUtf8(col, row) == QByteArrayView(bytes.Ref().data, bytes.Ref().size))
        return;
    Changed();
    if (size_t(row) >= m_rows.size()) {
        if (text.isEmpty())
            return;
        m_rows.resize(size_t(row) + 1);
    }
    RowRecord &record = m_rows[size_t(row)];
    CellList cells;
    DecodeRow(record.get(), cells);
    if (col >= cells.size()) {
        if (text.isEmpty())
            return;
        if (!cells.isEmpty()) {
            AppendCell(record, cells, col, bytes.Ref(), m_blocks.get());
            return;
        }
        // A row's first text: a fill, which the large blocks take.
        cells.resize(col + 1);
        cells[col] = bytes.Ref();
        record = EncodeRow(cells, FillBlocks(row));
        return;
    }
    cells[col] = bytes.Ref();
    record = EncodeRow(cells);
}

void StringTable::SetRowCount(int count)
{
    Changed();
    count = std::max(count, 1);
    m_rowCount = count;
    if (m_rows.size() > size_t(count)) {
        m_rows.resize(size_t(count));
        if (m_rows.size() < m_rows.capacity() / 4)
            m_rows.shrink_to_fit();
    }
}

void StringTable::SetColCount(int count)
{
    Changed();
    count = std::max(count, 1);
    const bool narrower = count < m_colCount;
    m_colCount = count;
    if (!narrower)
        return;
    // Text of the cut columns must not come back when the table widens again.
    CellList cells;
    for (RowRecord &record : m_rows) {
        if (!record)
            continue;
        DecodeRow(record.get(), cells);
        if (cells.size() > count) {
            cells.resize(count);
            record = EncodeRow(cells);
        }
    }
}

QStringList StringTable::Rows(int row) const
{
    QStringList texts;
    if (row < 0 || row >= m_rowCount)
        return texts;
    texts.reserve(m_colCount);
    CellList cells;
    if (size_t(row) < m_rows.size())
        DecodeRow(m_rows[size_t(row)].get(), cells);
    for (int c = 0; c < m_colCount; ++c)
        texts.append(c < cells.size() && cells[c].size ? QString::fromUtf8(cells[c].data, cells[c].size) : QString());
    return texts;
}

void StringTable::StoreRow(int row, const QStringList &texts)
{
    const qsizetype count = std::min<qsizetype>(texts.size(), m_colCount);
    std::vector<Utf8Text> bytes;
    bytes.reserve(size_t(count));
    CellList cells;
    cells.resize(count);
    for (qsizetype c = 0; c < count; ++c) {
        bytes.emplace_back(texts[c]);
        cells[c] = bytes.back().Ref();
    }
    PutRecord(row, EncodeRow(cells, FillBlocks(row)));
}

void StringTable::SetRows(int row, const QStringList &cells)
{
    Changed();
    if (row < 0 || row >= m_rowCount)
        return;
    StoreRow(row, cells);
}

void StringTable::SetRowUtf8(int row, const QByteArrayView *cells, qsizetype count)
{
    Changed();
    if (row < 0 || row >= m_rowCount)
        return;
    CellList list;
    list.resize(std::min<qsizetype>(count, m_colCount));
    for (qsizetype c = 0; c < list.size(); ++c)
        list[c] = {cells[c].data(), cells[c].size()};
    PutRecord(row, EncodeRow(list, FillBlocks(row)));
}

void StringTable::RowUtf8(int row, std::vector<QByteArrayView> &cells) const
{
    cells.clear();
    if (row < 0 || row >= m_rowCount)
        return;
    cells.resize(size_t(m_colCount));
    if (size_t(row) >= m_rows.size())
        return;
    CellList list;
    DecodeRow(m_rows[size_t(row)].get(), list);
    for (qsizetype c = 0; c < std::min<qsizetype>(list.size(), m_colCount); ++c)
        cells[size_t(c)] = QByteArrayView(list[c].data, list[c].size);
}

QByteArrayView StringTable::CellUtf8(int col, int row) const
{
    if (row < 0 || col < 0 || row >= m_rowCount || col >= m_colCount || size_t(row) >= m_rows.size())
        return {};
    const CellSpan cell = FindCell(m_rows[size_t(row)].get(), col);
    return QByteArrayView(cell.data, qsizetype(cell.size));
}

void StringTable::VisitColumn(int col, const std::function<void(QByteArrayView)> &visit) const
{
    if (col < 0 || col >= m_colCount)
        return;
    const size_t rows = std::min(m_rows.size(), size_t(m_rowCount));
    for (size_t r = 0; r < rows; ++r) {
        const CellSpan cell = FindCell(m_rows[r].get(), col);
        if (cell.size)
            visit(QByteArrayView(cell.data, qsizetype(cell.size)));
    }
}

void StringTable::VisitCells(const std::function<void(int col, QByteArrayView)> &visit) const
{
    const size_t rows = std::min(m_rows.size(), size_t(m_rowCount));
    CellList cells;
    for (size_t r = 0; r < rows; ++r) {
        DecodeRow(m_rows[r].get(), cells);
        const int count = std::min(int(cells.size()), m_colCount);
        for (int c = 0; c < count; ++c)
            if (cells[c].size)
                visit(c, QByteArrayView(cells[c].data, cells[c].size));
    }
}

quint64 StringTable::Stamp() const
{
    quint64 stamp = m_stamp.load(std::memory_order_relaxed);
    if (stamp)
        return stamp;
    static std::atomic<quint64> last{0};
    const quint64 fresh = last.fetch_add(1, std::memory_order_relaxed) + 1;
    // Another thread may have drawn one for the same state first: that one holds.
    if (m_stamp.compare_exchange_strong(stamp, fresh, std::memory_order_relaxed))
        return fresh;
    return stamp;
}

QStringList StringTable::Cols(int col) const
{
    QStringList texts;
    if (col < 0 || col >= m_colCount)
        return texts;
    texts.reserve(m_rowCount);
    for (int r = 0; r < m_rowCount; ++r)
        texts.append(Cells(col, r));
    return texts;
}

void StringTable::DeleteRow(int row)
{
    Changed();
    if (row < 0 || row >= m_rowCount)
        return;
    if (m_rowCount == 1) {
        DropAllRows();
        return;
    }
    if (size_t(row) < m_rows.size())
        m_rows.erase(m_rows.begin() + row);
    --m_rowCount;
}

void StringTable::DeleteRows(int row, int count)
{
    Changed();
    if (row < 0 || row >= m_rowCount || count <= 0)
        return;
    count = std::min(count, m_rowCount - row);
    if (count == m_rowCount) {
        DropAllRows();
        m_rowCount = 1;
        return;
    }
    const size_t end = std::min(m_rows.size(), size_t(row) + size_t(count));
    if (size_t(row) < end)
        m_rows.erase(m_rows.begin() + row, m_rows.begin() + std::ptrdiff_t(end));
    m_rowCount -= count;
}

void StringTable::DeleteRows(const std::vector<int> &rows)
{
    Changed();
    std::vector<bool> gone(size_t(m_rowCount), false);
    int count = 0;
    for (const int row : rows)
        if (row >= 0 && row < m_rowCount && !gone[size_t(row)]) {
            gone[size_t(row)] = true;
            ++count;
        }
    if (count == 0)
        return;
    if (count == m_rowCount) {
        // As DeleteRow(): the last row stays, emptied.
        DropAllRows();
        m_rowCount = 1;
        return;
    }
    size_t kept = 0;
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (!gone[r])
            m_rows[kept++] = std::move(m_rows[r]);
    m_rows.resize(kept);
    m_rowCount -= count;
}

void StringTable::InsertRow(int row)
{
    Changed();
    if (row < 0 || row > m_rowCount)
        return;
    if (size_t(row) < m_rows.size())
        m_rows.insert(m_rows.begin() + row, nullptr);
    ++m_rowCount;
}

void StringTable::MoveRow(int from, int to)
{
    Changed();
    if (from < 0 || to < 0 || from >= m_rowCount || to >= m_rowCount || from == to)
        return;
    const size_t last = size_t(std::max(from, to));
    if (size_t(std::min(from, to)) >= m_rows.size())
        return; // only empty rows move
    if (last >= m_rows.size())
        m_rows.resize(last + 1);
    auto first = m_rows.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void StringTable::Clear()
{
    Changed();
    DropAllRows();
    m_rows.shrink_to_fit();
}

void StringTable::AppendRow(const QStringList &cells)
{
    Changed();
    ++m_rowCount;
    StoreRow(m_rowCount - 1, cells);
}

void StringTable::ReserveRows(int count)
{
    if (count > 0)
        m_rows.reserve(size_t(count));
}

std::vector<int> StringTable::SortedRows(int col, Qt::SortOrder order, std::vector<char> *sameCell) const
{
    if (col >= m_colCount)
        col = -1;
    std::vector<SortEntry> entries;
    entries.reserve(size_t(m_rowCount));
    // After a sort the rows no longer lie in list order: the records ahead are asked for
    // early, so the walk does not wait on each one in turn.
    constexpr size_t kAhead = 16;
    for (int r = 0; r < m_rowCount; ++r) {
#if defined(__GNUC__)
        if (size_t(r) + kAhead < m_rows.size())
            __builtin_prefetch(m_rows[size_t(r) + kAhead].get());
#endif
        entries.push_back(MakeEntry(size_t(r) < m_rows.size() ? m_rows[size_t(r)].get() : nullptr, col, r));
    }

    auto compare = [&](const SortEntry &a, const SortEntry &b) {
        if (a.ascii && b.ascii) {
            // Keys that part within their heads are ordered without touching the rows.
            if (const int c = std::memcmp(a.head, b.head, std::min(a.headSize, b.headSize)))
                return c;
            // Codes are ASCII: most pairs part within their sort cells, without decoding.
            const uint32_t n = std::min(a.size, b.size);
            if (const int c = n ? std::memcmp(a.cell, b.cell, n) : 0)
                return c;
            if (a.size != b.size) {
                // The shorter key goes on with "@", the longer with its next byte.
                const int x = a.size < b.size ? '@' : uint8_t(a.cell[n]);
                const int y = a.size < b.size ? uint8_t(b.cell[n]) : '@';
                if (x != y)
                    return x < y ? -1 : 1;
            }
        }
        return CompareRows(m_rows, a.row, b.row, col, m_colCount);
    };
    // A table sorted just before (a title click, then the duplicate scan) is in ascending
    // order already: one pass tells, and the order asked for is then read off without a sort.
    bool ascending = true;
    for (size_t k = 1; k < entries.size() && ascending; ++k)
        ascending = compare(entries[k - 1], entries[k]) <= 0;
    // Rows of equal keys keep their order either way.
    std::vector<uint32_t> picked; // the order as places in `entries`, where not sorted in place
    if (ascending && order != Qt::AscendingOrder) {
        // Runs of equal keys from the last to the first, each run in its own order.
        picked.reserve(entries.size());
        for (size_t end = entries.size(); end > 0;) {
            size_t begin = end - 1;
            while (begin > 0 && compare(entries[begin - 1], entries[begin]) == 0)
                --begin;
            for (size_t k = begin; k < end; ++k)
                picked.push_back(uint32_t(k));
            end = begin;
        }
    } else if (!ascending && order == Qt::AscendingOrder) {
        std::sort(entries.begin(), entries.end(), [&](const SortEntry &a, const SortEntry &b) {
            const int c = compare(a, b);
            return c < 0 || (c == 0 && a.row < b.row);
        });
    } else if (!ascending) {
        std::sort(entries.begin(), entries.end(), [&](const SortEntry &a, const SortEntry &b) {
            const int c = compare(a, b);
            return c > 0 || (c == 0 && a.row < b.row);
        });
    }
    auto at = [&](size_t k) -> const SortEntry & { return entries[picked.empty() ? k : picked[k]]; };

    std::vector<int> rows;
    rows.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k)
        rows.push_back(at(k).row);
    if (sameCell) {
        // Neighbours whose heads differ differ in the cell too; only the rest are read.
        sameCell->assign(entries.size(), 0);
        for (size_t k = 1; k < entries.size(); ++k) {
            const SortEntry &a = at(k - 1);
            const SortEntry &b = at(k);
            if (a.size != b.size || (a.ascii && b.ascii && std::memcmp(a.head, b.head, a.headSize) != 0))
                continue;
            (*sameCell)[k] = a.size == 0 || std::memcmp(a.cell, b.cell, a.size) == 0;
        }
    }
    return rows;
}

void StringTable::SortRows(int col)
{
    Changed();
    const std::vector<int> order = SortedRows(col);
    // The records' bits pass through a plain list, so the row list itself is not taken
    // anew for the sorted order.
    const size_t n = order.size();
    std::vector<uintptr_t> sorted(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t from = size_t(order[i]);
        if (from < m_rows.size())
            sorted[i] = m_rows[from].ReleaseBits();
    }
    m_rows.resize(std::max(m_rows.size(), n));
    for (size_t i = 0; i < n; ++i)
        m_rows[i] = RowRecord::FromBits(sorted[i]);
    while (!m_rows.empty() && !m_rows.back())
        m_rows.pop_back();
}
