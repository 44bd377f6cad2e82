/*
 * Holds a GTIN list as line offsets plus the bytes of the GTINs, and decodes a line only when its
 * row is asked for. Open scans the file once, and JoinCards, run after it, ties card values to
 * lines. m_order maps a row to an id: ids below the number of lines are lines of the file, later
 * ones are appended rows, so sorting and deleting work on ids. Row answers from the changed rows
 * in m_own, then from the cache, and last by DecodeLine, which reads the file again. The list file
 * must therefore stay as it was while it is open here.
 */
#include "catalogue/core/gtin_card_rows.h"

#include "catalogue/core/gtin_card_file.h"
#include "core/byte_hash.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"

#include <QByteArrayMatcher>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace nk {

namespace {

// Enough for the rows on screen; a row read on its own (a sampled one) costs no more.
constexpr qsizetype kGtinRowsBlock = qsizetype(16) << 10;
constexpr int kGtinRowsCache = 256;

// Gathers the bits of all bytes and tests the top one once at the end; an empty view counts as
// ASCII.
bool GtinRowsAscii(QByteArrayView bytes)
{
    uchar any = 0;
    for (const char c : bytes)
        any |= uchar(c);
    return any < 0x80;
}

// Column 1 of a list line (cp1251 bytes) as the split of the whole line gives it; only a
// quote before its end needs the whole split.
QByteArrayView GtinOfListLine(QByteArrayView line, std::vector<QByteArrayView> &fields, std::string &scratch)
{
    // The result is a view into the line or into what the split filled, so it has to be used
    // before `fields` and `scratch` are filled again.
    const char *p = line.data();
    const qsizetype n = line.size();
    const char *first = static_cast<const char *>(std::memchr(p, ';', size_t(n)));
    if (!first)
        return {};
    const char *rest = first + 1;
    const char *second = static_cast<const char *>(std::memchr(rest, ';', size_t(p + n - rest)));
    const char *end = second ? second : p + n;
    // A quote may hide a separator: in "1;2";046 with the first field quoted, the first ";" lies
    // inside that field. A quote after the end of column 1 can't move it, so it isn't looked for.
    if (std::memchr(p, '"', size_t(end - p))) {
        fields.clear();
        SplitQuotedBytes(line, ';', fields, scratch);
        return fields.size() > 1 ? fields[1] : QByteArrayView();
    }
    while (rest < end && uchar(*rest) <= 0x20)
        ++rest;
    while (end > rest && uchar(end[-1]) <= 0x20)
        --end;
    return QByteArrayView(rest, end - rest);
}

quint32 GtinKeyHash(std::string_view key)
{
    return BytesHash(QByteArrayView(key.data(), qsizetype(key.size())));
}

// The first CR or LF from `p` on; `end` when there is none. One pass over the bytes for
// both, sixteen at a time where the processor compares them so.
const char *LineBreak(const char *p, const char *end)
{
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Runs only while sixteen bytes are left, so the load doesn't reach past `end`; the loop below
    // takes the rest.
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Bit k of the mask stands for byte p[k]: a line feed at p + 5 gives 0x20, whose five
        // trailing zeros lead back to it.
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (mask)
            return p + std::countr_zero(mask);
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n')
            return p;
    return end;
}

} // namespace

GtinCardRows::GtinCardRows() : m_cache(kGtinRowsCache)
{
    Clear();
}

GtinCardRows::~GtinCardRows() = default;

// Leaves the state of an unopened list: no lines and one blank row that is its own, so there is a
// row 0 even without a file.
void GtinCardRows::Clear()
{
    m_file.close();
    m_listFile.clear();
    m_lineStart.clear();
    m_lineLength.clear();
    m_gtins.clear();
    // The offsets have one entry more than there are lines, so the end of the last GTIN is found
    // like any other.
    m_gtinAt.assign(1, 0);
    m_lineOwned.clear();
    m_own.clear();
    m_cards.clear();
    m_cardValues.clear();
    m_block.clear();
    m_blockStart = -1;
    for (Cached &c : m_cache)
        c = Cached();
    m_nextOwnId = 0;
    m_order.assign(1, m_nextOwnId);
    m_own.insert(m_nextOwnId++, QStringList());
}

// The former list is dropped before the file is tried, so after a failure the single blank row of
// Clear is left.
bool GtinCardRows::Open(const QString &listFile, bool vetColumns)
{
    Clear();
    QFile f(listFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    std::fill(std::begin(m_quoteCols), std::end(m_quoteCols), false);
    for (int c : {2, 3, 4, 5, 9})
        m_quoteCols[c] = true;
    if (vetColumns)
        for (int c : {13, 14, 15, 16})
            m_quoteCols[c] = true;

    // The scan fills locals that are moved into the members only at the end; a read error halfway
    // leaves no part of a list behind.
    std::vector<qint64> starts;
    std::vector<qint32> lengths;
    QByteArray gtins;
    // Line i's GTIN lies from gtinAt[i] to gtinAt[i + 1]. A header with an empty column 1, then
    // "046" and "12", give 0, 0, 3, 5.
    std::vector<qint32> gtinAt{0};
    std::vector<QByteArrayView> fields;
    std::string scratch;
    std::string utf8;
    const auto addLine = [&](qint64 offset, const char *bytes, qsizetype length) {
        starts.push_back(offset);
        lengths.push_back(qint32(length));
        const QByteArrayView gtin = GtinOfListLine(QByteArrayView(bytes, length), fields, scratch);
        // m_gtins is UTF-8 throughout. ASCII bytes are the same in cp1251 and go in as they are;
        // only others are converted.
        if (GtinRowsAscii(gtin)) {
            gtins.append(gtin.data(), gtin.size());
        } else {
            utf8.clear();
            AppendCp1251AsUtf8(gtin.data(), gtin.size(), utf8);
            gtins.append(utf8.data(), qsizetype(utf8.size()));
        }
        gtinAt.push_back(qint32(gtins.size()));
    };
    // A piece at a time: a line ends at CR LF, LF or a lone CR, as the list's other readers
    // take it; a line running to the end of a piece may go on in the next (or end in its LF).
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    qsizetype filled = 0;
    qint64 base = 0; // the file offset of the piece's first byte
    for (bool end = false; !end;) {
        // A full piece here means one line is longer than the piece. Without more room the read
        // would ask for no bytes, get 0 and be taken for the end of the file.
        if (filled == piece.size())
            piece.resize(piece.size() * 2);
        const qint64 got = f.read(piece.data() + filled, piece.size() - filled);
        if (got < 0)
            return false;
        // The end is known only from a read that brings nothing; that last round then takes the
        // rest as a line without a line break.
        end = got == 0;
        filled += qsizetype(got);
        const char *data = piece.constData();
        qsizetype pos = 0;
        while (pos < filled) {
            const qsizetype stop = LineBreak(data + pos, data + filled) - data;
            if (stop == filled) {
                if (!end)
                    break;
                addLine(base + pos, data + pos, filled - pos);
                pos = filled;
                break;
            }
            // If a piece ends in "a" CR and the next begins with LF, taking the line now would
            // turn that LF into an extra empty line. The CR waits until the next byte is known.
            const bool cr = data[stop] == '\r';
            if (cr && stop + 1 == filled && !end)
                break; // its LF may open the next piece
            addLine(base + pos, data + pos, stop - pos);
            pos = stop + 1;
            if (cr && pos < filled && data[pos] == '\n')
                ++pos;
        }
        // The unfinished line moves to the front and `base` moves by as much, so base + pos
        // remains an offset in the file.
        std::memmove(piece.data(), piece.constData() + pos, size_t(filled - pos));
        filled -= pos;
        base += pos;
    }
    // A file without a single byte counts as not read.
    if (starts.empty())
        return false;
    m_listFile = listFile;
    m_lineStart = std::move(starts);
    m_lineLength = std::move(lengths);
    m_gtins = std::move(gtins);
    m_gtinAt = std::move(gtinAt);
    m_lineOwned.assign(m_lineStart.size(), 0);
    // The blank row made by Clear has id 0, which from now on is the first line, so it has to go.
    m_own.clear();
    // With 500 lines the ids 0 to 499 are lines and the first appended row gets 500.
    m_nextOwnId = int(m_lineStart.size());
    m_order.resize(m_lineStart.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    return true;
}

// What ReadCards took from a card file. A section's values are the `count` entries of `values`
// from `first` on, each a grid column and its decoded text.
struct GtinCardRows::CardsRead {
    struct Section {
        std::string name; // lower case, UTF-8
        bool ascii = true;
        qsizetype first = 0;
        qsizetype count = 0;
    };
    std::unique_ptr<TIniFile> ini;
    std::vector<Section> sections;
    std::vector<QPair<int, QString>> values;
    std::vector<QPair<QString, int>> columns;

    // Remembers the answer for each spelling of a key, -1 for one without a column too. A linear
    // search does, as the distinct keys are few.
    int ColumnOf(const QString &key)
    {
        for (const QPair<QString, int> &known : columns)
            if (known.first == key)
                return known.second;
        columns.push_back(qMakePair(key, GtinCardColumn(key)));
        return columns.back().second;
    }
};

// Works on locals only and leaves the rows untouched. For a missing file `ini` stays null, which
// JoinCards takes as nothing to join.
std::shared_ptr<GtinCardRows::CardsRead> GtinCardRows::ReadCards(const QString &cardFile)
{
    auto read = std::make_shared<CardsRead>();
    if (!QFileInfo::exists(cardFile))
        return read;
    // Every section's values in one pass over the file, shared with the settings file's own
    // copy rather than copied; a card file names only a few keys, each looked up once.
    read->ini = std::make_unique<TIniFile>(cardFile);
    std::vector<CardsRead::Section> &sections = read->sections;
    std::vector<QPair<int, QString>> &values = read->values;
    read->ini->VisitSectionValues([&](qsizetype index, const QString &name, const QString &key, const QString &value) {
        // An index equal to the number of sections so far opens a new one. This relies on the
        // visit going section by section with indexes counting up from 0.
        if (size_t(index) == sections.size()) {
            CardsRead::Section section;
            section.ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
            if (section.ascii) {
                section.name.resize(size_t(name.size()));
                for (qsizetype i = 0; i < name.size(); ++i) {
                    const char c = char(name[i].unicode());
                    section.name[size_t(i)] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
                }
            } else {
                section.name = name.toLower().toStdString();
            }
            section.first = qsizetype(values.size());
            sections.push_back(std::move(section));
        }
        // Values of keys without a column are dropped, and `count` covers only the kept ones, so a
        // section may end up with none.
        if (const int col = read->ColumnOf(key); col >= 0) {
            values.push_back(qMakePair(col, CardValueFromIni(value)));
            ++sections.back().count;
        }
    });
    return read;
}

void GtinCardRows::JoinCards(const QString &cardFile)
{
    if (!m_lineStart.empty())
        JoinCards(*ReadCards(cardFile));
}

// Takes the values out of `read`, so one CardsRead serves one join. It expects m_cards empty, as
// Open leaves it. Rows already changed keep their cells, since only DecodeLine brings the cards
// in.
void GtinCardRows::JoinCards(CardsRead &read)
{
    if (m_lineStart.empty() || !read.ini)
        return;
    TIniFile &ini = *read.ini;
    std::vector<CardsRead::Section> &sections = read.sections;
    std::vector<QPair<int, QString>> &values = read.values;
    if (sections.empty())
        return;
    // Looked up by the bytes of each line's GTIN, with no text made for it: a list of a
    // hundred thousand lines has a card for only some of them. An open-addressing table of
    // the lower-case names: a probe costs a hash of a few words and, mostly, no comparison.
    size_t size = 16;
    // A power of two at least twice the number of sections, 64 for 20 of them: the mask can stand
    // for a modulo, and there is a free slot to end each probe.
    while (size < sections.size() * 2)
        size *= 2;
    const size_t mask = size - 1;
    struct Slot {
        quint32 hash;
        int section; // -1: free
    };
    std::vector<Slot> present(size, Slot{0, -1});
    // Gives the slot that holds the key or, if it isn't there, the free slot where it would go;
    // filling and looking up both use it.
    const auto slotOf = [&](std::string_view key, quint32 hash) {
        size_t slot = hash & mask;
        while (present[slot].section >= 0
               && (present[slot].hash != hash || std::string_view(sections[size_t(present[slot].section)].name) != key))
            slot = (slot + 1) & mask;
        return slot;
    };
    for (size_t n = 0; n < sections.size(); ++n) {
        const quint32 hash = GtinKeyHash(sections[n].name);
        Slot &slot = present[slotOf(sections[n].name, hash)];
        // Of sections with the same lower-case name the first one stays.
        if (slot.section < 0)
            slot = Slot{hash, int(n)};
    }
    // A GTIN of plain characters is the section of its name; any other is looked up as the
    // settings file looks names up (its case folded), which may find another section or none.
    QList<int> lines;
    QStringList gtins;
    QByteArray lower;
    for (int id = 1; id < int(m_lineStart.size()); ++id) {
        const QByteArrayView gtin = GtinBytes(id);
        if (gtin.isEmpty())
            continue;
        // Without capitals and bytes from 0x80 up, the GTIN is already its own lower-case key and
        // no text has to be made.
        const bool plain =
            std::none_of(gtin.begin(), gtin.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (uchar(c) & 0x80); });
        std::string_view key(gtin.data(), size_t(gtin.size()));
        if (!plain) {
            lower = QString::fromUtf8(gtin).toLower().toUtf8();
            key = std::string_view(lower.constData(), size_t(lower.size()));
        }
        const int found = present[slotOf(key, GtinKeyHash(key))].section;
        if (found < 0)
            continue;
        const CardsRead::Section &section = sections[size_t(found)];
        // The section must be ASCII as well: a name with other characters can fold to a plain one,
        // as the Kelvin sign does to "k". Such pairs are left to the settings file's own lookup.
        if (plain && section.ascii) {
            // Lines of one GTIN share its section's values.
            m_cards.push_back(Card{id, section.first, section.count});
        } else {
            lines << id;
            gtins << QString::fromUtf8(gtin);
        }
    }
    m_cardValues = std::move(values);
    if (!lines.isEmpty()) {
        // Joined in line order with the cards above.
        std::vector<Card> cards;
        std::vector<QPair<int, QString>> cardValues;
        // Index of the GTIN being visited. A change of it starts a new card, so the values of one
        // GTIN have to come one after another.
        int at = -1;
        ini.VisitSectionValuesOf(gtins, [&](qsizetype i, const QString &key, const QString &value) {
            if (at != int(i)) {
                at = int(i);
                cards.push_back(Card{lines[at], qsizetype(cardValues.size()), 0});
            }
            if (const int col = read.ColumnOf(key); col >= 0) {
                cardValues.push_back(qMakePair(col, CardValueFromIni(value)));
                ++cards.back().count;
            }
        });
        // The new values go behind those already there: with 300 in place, a card that starts at 4
        // here starts at 304.
        for (Card &card : cards)
            card.first += qsizetype(m_cardValues.size());
        m_cardValues.insert(m_cardValues.end(), cardValues.begin(), cardValues.end());
        m_cards.insert(m_cards.end(), cards.begin(), cards.end());
        // CardOf searches by halves and needs the cards in line order.
        std::sort(m_cards.begin(), m_cards.end(), [](const Card &a, const Card &b) { return a.line < b.line; });
    }
    // Lines decoded before the join lack their card's values, so the cache is emptied.
    for (Cached &c : m_cache)
        c = Cached();
}

// Index in m_cards of the line's card, -1 when it has none or when the card holds no values, as
// after DeleteRow.
qsizetype GtinCardRows::CardOf(int id) const
{
    const auto card =
        std::lower_bound(m_cards.begin(), m_cards.end(), id, [](const Card &c, int line) { return c.line < line; });
    return card != m_cards.end() && card->line == id && card->count > 0 ? card - m_cards.begin() : -1;
}

// The view points into m_block and lasts until the next call, which may load another block. A
// failed read gives an empty view, which DecodeLine turns into blank cells.
QByteArrayView GtinCardRows::LineBytes(int id) const
{
    const qint64 start = m_lineStart[size_t(id)];
    const qsizetype length = m_lineLength[size_t(id)];
    if (m_blockStart >= 0 && start >= m_blockStart && start + length <= m_blockStart + m_block.size())
        return QByteArrayView(m_block.constData() + (start - m_blockStart), length);
    if (!m_file.isOpen()) {
        m_file.setFileName(m_listFile);
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return {};
    }
    // The rows on screen and a pass over all of them read neighbouring lines: a block at a
    // time, not a line at a time.
    m_block.resize(std::max(kGtinRowsBlock, length));
    // Marks the block as unusable until the read has succeeded; otherwise a later call could take
    // the old offset for the new bytes.
    m_blockStart = -1;
    if (!m_file.seek(start))
        return {};
    const qint64 got = m_file.read(m_block.data(), m_block.size());
    // Near the end of the file a block may come back short; only the wanted line has to be
    // complete.
    if (got < length)
        return {};
    m_block.resize(qsizetype(got));
    m_blockStart = start;
    return QByteArrayView(m_block.constData(), length);
}

QByteArrayView GtinCardRows::GtinBytes(int id) const
{
    return QByteArrayView(m_gtins.constData() + m_gtinAt[size_t(id)], m_gtinAt[size_t(id) + 1] - m_gtinAt[size_t(id)]);
}

// The result has kColumns cells whatever the line holds: missing fields are added blank and extra
// ones left out.
void GtinCardRows::DecodeLine(int id, QStringList &cells) const
{
    static const QString quot = QStringLiteral("&quot;");
    const QByteArrayView line = LineBytes(id);
    std::string utf8;
    // Converted before the split: ";" and the double quote stay single bytes in UTF-8, so the
    // fields are cut at the same places.
    AppendCp1251AsUtf8(line.data(), line.size(), utf8);
    std::vector<QByteArrayView> fields;
    std::string scratch;
    SplitQuotedBytes(utf8, ';', fields, scratch);
    cells.clear();
    cells.reserve(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        if (c >= int(fields.size())) {
            cells << QString();
            continue;
        }
        QString cell = QString::fromUtf8(fields[size_t(c)]);
        if (c < kGtinCardFirstColumn && m_quoteCols[c] && cell.contains(quot, Qt::CaseInsensitive))
            cell.replace(quot, QStringLiteral("\""), Qt::CaseInsensitive);
        cells << cell;
    }
    // The card goes in last and replaces what the line itself had in those columns; of two values
    // for one column the later stays.
    if (const qsizetype card = CardOf(id); card >= 0)
        for (qsizetype v = m_cards[size_t(card)].first; v < m_cards[size_t(card)].first + m_cards[size_t(card)].count;
             ++v)
            cells[m_cardValues[size_t(v)].first] = m_cardValues[size_t(v)].second;
}

// The reference is good only for a short time: reading another line of the same cache slot or
// changing rows may replace what it points to. A row out of range gives an empty list.
const QStringList &GtinCardRows::Row(int row) const
{
    static const QStringList none;
    if (row < 0 || row >= RowCount())
        return none;
    const int id = m_order[size_t(row)];
    const auto own = m_own.constFind(id);
    if (own != m_own.constEnd())
        return *own;
    Cached &slot = m_cache[size_t(id) % m_cache.size()];
    if (slot.id != id) {
        DecodeLine(id, slot.cells);
        slot.id = id;
    }
    return slot.cells;
}

QString GtinCardRows::Cell(int col, int row) const
{
    const QStringList &cells = Row(row);
    // An appended row has no cells until the first SetCell, so the width is checked here rather
    // than taken as kColumns.
    return col >= 0 && col < cells.size() ? cells[col] : QString();
}

QString GtinCardRows::Gtin(int row) const
{
    if (row < 0 || row >= RowCount())
        return QString();
    const int id = m_order[size_t(row)];
    // An unchanged line answers from m_gtins, with no need to read or decode it.
    if (FromFile(id))
        return QString::fromUtf8(GtinBytes(id));
    return Cell(1, row);
}

// Copies a line on its first change, card values included, and sets its m_lineOwned flag so that
// it no longer counts as the file's. The reference holds until m_own changes again.
QStringList &GtinCardRows::OwnRow(int id)
{
    auto own = m_own.find(id);
    if (own == m_own.end()) {
        QStringList cells;
        if (IsLine(id))
            DecodeLine(id, cells);
        own = m_own.insert(id, cells);
        if (IsLine(id))
            m_lineOwned[size_t(id)] = 1;
    }
    // Appended rows start as an empty list and get their full width here, so SetCell can index a
    // column directly.
    while (own->size() < kColumns)
        own->append(QString());
    return *own;
}

void GtinCardRows::SetCell(int col, int row, const QString &text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= kColumns)
        return;
    OwnRow(m_order[size_t(row)])[col] = text;
}

int GtinCardRows::AppendRow()
{
    m_order.push_back(m_nextOwnId);
    m_own.insert(m_nextOwnId++, QStringList());
    return RowCount() - 1;
}

void GtinCardRows::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // The last row is blanked instead of removed, which keeps at least one row in the list.
    if (RowCount() == 1) {
        OwnRow(m_order[0]).fill(QString());
        return;
    }
    const int id = m_order[size_t(row)];
    m_own.remove(id);
    // The card is emptied, not erased, so the others keep their places. VisitCardCells goes by
    // lines and not by rows, and would otherwise still report the deleted line's values.
    if (const qsizetype card = CardOf(id); card >= 0)
        m_cards[size_t(card)].count = 0;
    if (IsLine(id))
        m_lineOwned[size_t(id)] = 0;
    m_order.erase(m_order.begin() + row);
}

// Returns the first row from `from` on whose GTIN contains the text or, with `whole`, equals it;
// -1 for none and for an empty text. Row 0 is searched too if `from` allows it.
int GtinCardRows::FindGtin(const QString &text, bool whole, int from) const
{
    if (text.isEmpty())
        return -1;
    const QByteArray wanted = text.toUtf8();
    const QByteArrayMatcher matcher(wanted);
    int row = std::max(from, 0);
    // Rows that are still the list's lines in its order have their GTINs back to back: one
    // search over them all, each match checked to lie within one GTIN.
    int plain = row;
    // Finds how far row, id and line number are still the same and unchanged; a sort, a deletion
    // or an edit ends the run there.
    while (plain < RowCount() && plain < int(m_lineStart.size()) && m_order[size_t(plain)] == plain
           && !m_lineOwned[size_t(plain)])
        ++plain;
    if (plain > row) {
        const qsizetype end = m_gtinAt[size_t(plain)];
        // After a rejected match the search goes on one byte later, so a match overlapping it
        // isn't missed.
        for (qsizetype at = m_gtinAt[size_t(row)]; (at = matcher.indexIn(m_gtins.constData(), end, at)) >= 0; ++at) {
            const size_t line =
                size_t(std::upper_bound(m_gtinAt.begin(), m_gtinAt.end(), qint32(at)) - m_gtinAt.begin()) - 1;
            const qsizetype stop = at + wanted.size();
            // Rejects a match that runs over into the next GTIN: "61" is found across "046" and
            // "12", but ends at 4, past the 3 where "046" ends.
            if (stop <= m_gtinAt[line + 1] && (!whole || (at == m_gtinAt[line] && stop == m_gtinAt[line + 1])))
                return int(line);
        }
        row = plain;
    }
    for (; row < RowCount(); ++row) {
        const int id = m_order[size_t(row)];
        QByteArray own;
        QByteArrayView gtin;
        if (FromFile(id)) {
            gtin = GtinBytes(id);
        } else {
            own = Cell(1, row).toUtf8();
            gtin = own;
        }
        if (whole ? gtin == QByteArrayView(wanted) : matcher.indexIn(gtin) >= 0)
            return row;
    }
    return -1;
}

// Decodes each row that is neither changed nor cached, so its cost grows with the whole list.
void GtinCardRows::ToTable(StringTable &table) const
{
    table = StringTable(kColumns, RowCount());
    for (int row = 0; row < RowCount(); ++row)
        table.SetRows(row, Row(row));
}

// Only m_order changes. Changed rows, cached cells and cards are kept by id, so they stay right
// without being moved.
void GtinCardRows::Sort(int col, int mode)
{
    if (RowCount() < 3)
        return;
    StringTable table;
    ToTable(table);
    // The header's id goes in first, as SortedGtinCardRows returns data rows only.
    std::vector<int> order{m_order[0]};
    order.reserve(m_order.size());
    for (int row : SortedGtinCardRows(table, col, mode))
        order.push_back(m_order[size_t(row)]);
    m_order = std::move(order);
}

bool GtinCardRows::RowFromFile(int row) const
{
    return row >= 0 && row < RowCount() && FromFile(m_order[size_t(row)]);
}

// Takes rows from the start, the middle and the end, in rising order and without repeats. `each`
// must be at least 1, since the step is divided by it.
std::vector<int> GtinCardRows::SampleRows(int each) const
{
    const int rows = RowCount();
    std::vector<int> sample;
    // Changed and appended rows are passed over without a substitute, so the sample may be smaller
    // than asked for.
    const auto take = [&](int row) {
        if (FromFile(m_order[size_t(row)]))
            sample.push_back(row);
    };
    if (rows <= 1 + 3 * each) {
        for (int row = 1; row < rows; ++row)
            take(row);
        return sample;
    }
    for (int row = 1; row <= each; ++row)
        take(row);
    // With 1001 rows and `each` 10 the step is 980 / 10 = 98: rows 1 to 10, then 11, 109 and so on
    // up to 893, then 991 to 1000. A division with a remainder can add a few in the middle.
    const int step = std::max(1, (rows - 1 - 2 * each) / each);
    for (int row = 1 + each; row < rows - each; row += step)
        take(row);
    for (int row = rows - each; row < rows; ++row)
        take(row);
    return sample;
}

// Rows as they stand now, the header included when it was changed. Deleted rows don't show up, as
// they are no longer in the order.
std::vector<int> GtinCardRows::ChangedRows() const
{
    std::vector<int> changed;
    if (m_own.isEmpty())
        return changed;
    for (int row = 0; row < RowCount(); ++row)
        if (!FromFile(m_order[size_t(row)]))
            changed.push_back(row);
    return changed;
}

// Goes in line order, whatever the sorting. Changed lines are skipped, as their cells may differ
// from the card. Lines sharing a section each report its values, so one value can come more than
// once.
void GtinCardRows::VisitCardCells(const std::function<void(int col, const QString &text)> &visit) const
{
    for (const Card &card : m_cards)
        if (FromFile(card.line))
            for (qsizetype v = card.first; v < card.first + card.count; ++v)
                visit(m_cardValues[size_t(v)].first, m_cardValues[size_t(v)].second);
}

} // namespace nk
