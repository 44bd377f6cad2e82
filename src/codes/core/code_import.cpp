#include "codes/core/code_import.h"

#include "core/product_groups.h"
#include "platform/cp1251.h"
#include "services/json_reply.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <climits>
#include <cstring>

using splitter::kGs;
using splitter::Rule;
using splitter::RuleTable;
using splitter::Trim;

namespace {

// Texts the user sees.
const char *const kNoCodes = "Открываемые файлы не содержат кодов маркировки";

QString LongLineMessage(const QString &file)
{
    return QStringLiteral("Файл %1 не похож на файл с кодами маркировки: в нём есть строка длиннее %2 символов")
        .arg(file)
        .arg(splitter::kMaxLine);
}

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// Bytes from..from+count-1 counted from 1; count < 0: to the end. Nothing past the end.
std::string_view Copy(std::string_view text, qsizetype from, qsizetype count = -1)
{
    if (from < 1)
        from = 1;
    if (size_t(from) > text.size() || count == 0)
        return {};
    return text.substr(size_t(from - 1), count < 0 ? std::string_view::npos : size_t(count));
}

void ReplaceAll(std::string &text, std::string_view what, std::string_view with)
{
    if (what.empty())
        return;
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
    }
    if (from == 0)
        return;
    out.append(text, from);
    text = std::move(out);
}

// The text a line's cell holds: ≤ 31 bytes the code alone, a longer one cut after the 31st.
std::pair<std::string_view, std::string_view> CutAt31(std::string_view code)
{
    return {code.substr(0, 31), code.size() > 31 ? code.substr(31) : std::string_view()};
}

// True when no byte of `text` is above 127; eight bytes at a time.
bool IsAscii(std::string_view text)
{
    const char *p = text.data();
    const size_t n = text.size();
    uint64_t any = 0;
    auto word = [p](size_t at) {
        uint64_t w;
        std::memcpy(&w, p + at, 8);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 <= n; i += 8)
            any |= word(i);
        any |= word(n - 8); // the last bytes, some seen twice
    } else {
        for (size_t i = 0; i < n; ++i)
            any |= uint8_t(p[i]);
    }
    return (any & 0x8080808080808080ull) == 0;
}

// The rows of the table from cp1251 bytes: column texts go in as UTF-8, ASCII unchanged.
class RowWriter
{
public:
    explicit RowWriter(StringTable &table) : m_table(table) { }

    // Row `row` from column 0 on; an empty `number` leaves column 0 empty.
    void Write(int row, std::initializer_list<std::string_view> cells)
    {
        std::array<QByteArrayView, 8> views;
        size_t count = 0;
        size_t bytes = 0;
        bool ascii = true;
        for (std::string_view cell : cells) {
            bytes += cell.size();
            ascii = ascii && IsAscii(cell);
        }
        if (ascii) {
            for (std::string_view cell : cells)
                views[count++] = QByteArrayView(cell.data(), qsizetype(cell.size()));
        } else {
            // Room for every byte at three UTF-8 bytes first, so the views stay valid.
            m_buffer.clear();
            m_buffer.reserve(bytes * 3);
            std::array<std::pair<size_t, size_t>, 8> spans;
            for (std::string_view cell : cells) {
                const size_t start = m_buffer.size();
                AppendUtf8(cell);
                spans[count++] = {start, m_buffer.size() - start};
            }
            for (size_t i = 0; i < count; ++i)
                views[i] = QByteArrayView(m_buffer.data() + spans[i].first, qsizetype(spans[i].second));
        }
        m_table.SetRowUtf8(row, views.data(), qsizetype(count));
    }

    // The row number as text (a view into the writer; valid until the next call). Rows are
    // numbered one after another: the number after the last one is counted up in place.
    std::string_view Number(int n)
    {
        if (m_last > 0 && n == m_last + 1) {
            m_last = n;
            for (size_t i = m_numberSize; i-- > 0;) {
                if (m_number[i] != '9') {
                    ++m_number[i];
                    return std::string_view(m_number.data(), m_numberSize);
                }
                m_number[i] = '0';
            }
            // 9...9 + 1
            std::memmove(m_number.data() + 1, m_number.data(), m_numberSize);
            m_number[0] = '1';
            ++m_numberSize;
            return std::string_view(m_number.data(), m_numberSize);
        }
        const auto end = std::to_chars(m_number.data(), m_number.data() + m_number.size(), n).ptr;
        m_numberSize = size_t(end - m_number.data());
        m_last = n;
        return std::string_view(m_number.data(), m_numberSize);
    }

private:
    void AppendUtf8(std::string_view cp1251)
    {
        static const auto table = [] {
            std::array<std::string, 128> utf8;
            for (int b = 0x80; b <= 0xFF; ++b) {
                const char byte = char(b);
                utf8[size_t(b - 0x80)] = FromCp1251(&byte, 1).toStdString();
            }
            return utf8;
        }();
        for (char c : cp1251) {
            if (uint8_t(c) < 0x80)
                m_buffer += c;
            else
                m_buffer += table[uint8_t(c) - 0x80];
        }
    }

    StringTable &m_table;
    std::string m_buffer;
    std::array<char, 16> m_number{};
    size_t m_numberSize = 0;
    int m_last = 0; // the number in m_number; 0 before the first
};

// ---------------------------------------------------------------------------------------------
// The lines of the chosen text files.

enum class ReadStatus { Ok, Unreadable, TooLong };

// Calls `visit` with every line of a file: a line ends at CR LF, LF or a lone CR, a line end
// at the very end gives no empty line after it, and the UTF-8 byte-order mark at the start
// is dropped. The file is read in blocks, so a file of a million codes never sits in memory
// whole. Unreadable: the file cannot be read or holds NUL bytes (an archive, a workbook,
// UTF-16: no text file of ours). TooLong: a line of more than `maxLine` bytes (0: any).
template <class Visit>
ReadStatus ReadLines(const CodeFile &file, size_t maxLine, Visit visit)
{
    QFile disk(file.name);
    QBuffer memory;
    QIODevice *device = &disk;
    if (file.bytes) {
        memory.setData(*file.bytes);
        device = &memory;
    }
    if (!device->open(QIODevice::ReadOnly))
        return ReadStatus::Unreadable;

    // One buffer for every reading of the thread: the second pass over a file finds it ready.
    static thread_local std::vector<char> buffer;
    if (buffer.size() != size_t(1) << 20) {
        buffer.clear();
        buffer.shrink_to_fit();
        buffer.resize(size_t(1) << 20);
    }
    size_t start = 0;
    size_t end = 0;
    bool atStart = true;
    bool eof = false;
    bool skipLf = false; // a CR ended the last line: an LF right after it belongs to it
    for (;;) {
        while (start < end) {
            if (skipLf) {
                skipLf = false;
                if (buffer[start] == '\n') {
                    ++start;
                    continue;
                }
            }
            const char *p = buffer.data() + start;
            const char *e = buffer.data() + end;
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(e - p)));
            const char *cr = static_cast<const char *>(std::memchr(p, '\r', size_t((lf ? lf : e) - p)));
            const char *stop = cr ? cr : lf;
            if (!stop)
                break;
            if (maxLine && size_t(stop - p) > maxLine)
                return ReadStatus::TooLong;
            visit(std::string_view(p, size_t(stop - p)));
            start = size_t(stop - buffer.data()) + 1;
            skipLf = *stop == '\r';
        }
        if (maxLine && end - start > maxLine)
            return ReadStatus::TooLong;
        if (eof) {
            if (start < end)
                visit(std::string_view(buffer.data() + start, end - start));
            return ReadStatus::Ok;
        }
        // The unfinished line moves to the front; a line longer than the buffer widens it.
        std::memmove(buffer.data(), buffer.data() + start, end - start);
        end -= start;
        start = 0;
        if (end == buffer.size())
            buffer.resize(buffer.size() * 2);
        const qint64 got = device->read(buffer.data() + end, qint64(buffer.size() - end));
        if (got < 0)
            return ReadStatus::Unreadable;
        if (got == 0) {
            eof = true;
            continue;
        }
        if (std::memchr(buffer.data() + end, '\0', size_t(got)))
            return ReadStatus::Unreadable;
        end += size_t(got);
        if (atStart && (end >= 3 || device->atEnd())) {
            atStart = false;
            if (StartsWith(std::string_view(buffer.data(), end), "\xEF\xBB\xBF"))
                start = 3;
        }
    }
}

// The lines that may carry codes (trimmed, 13 characters or more) of all chosen files, in
// file order. Counted on a first reading; the readings read the files again line by line.
struct LineSource {
    const std::vector<CodeFile> *files = nullptr;
    size_t maxLine = 0;
    int count = 0;
    std::string first;
    std::string longest; // the first of the longest lines

    // Calls visit(index, line) for every line, at most `count` of them (a file that grew
    // since it was counted gives no more rows). False when a file can no longer be read.
    template <class Visit>
    bool ForEach(Visit visit) const
    {
        int index = 0;
        for (const CodeFile &file : *files) {
            const ReadStatus status = ReadLines(file, maxLine, [&](std::string_view raw) {
                const std::string_view line = Trim(raw);
                if (line.size() >= 13 && index < count)
                    visit(index++, line);
            });
            if (status != ReadStatus::Ok)
                return false;
        }
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Order-station files (filter 1).

// The autofluid and toy codes of other programs: a GTIN with a leading "0" and a name behind
// a separator become the 13 digits and the name.
void RepairShortCode(std::string_view &code, std::string_view &tail, std::string &repaired)
{
    if (code.size() > 23 || !tail.empty() || code.size() == 13 || code.size() == 14)
        return;
    if (!code.empty() && code.front() == '0')
        code.remove_prefix(1);
    if (code.size() >= 14 && (code[13] == ';' || code[13] == ' ' || code[13] == '\t')) {
        repaired.assign(Trim(code.substr(14)));
        tail = repaired;
        code = code.substr(0, 13);
    }
}

bool IsAcceptance(std::string_view firstLine)
{
    return firstLine.find("Acceptance_Korvana") != std::string_view::npos;
}

// The rows of an order-station file: number, code and tail.
class CzRows
{
public:
    CzRows(StringTable &table, std::string_view group)
        : m_writer(table),
          m_group(group),
          m_repair(GroupRulesOf(QString::fromUtf8(group.data(), qsizetype(group.size()))).repairsShortCodes)
    {
    }

    void Write(int r, std::string_view line)
    {
        const splitter::Cut cut = splitter::SplitLine(m_rules, line, m_group, m_scratch);
        std::string_view code = cut.code;
        std::string_view tail = cut.tail;
        if (m_repair)
            RepairShortCode(code, tail, m_repaired);
        m_writer.Write(r, {m_writer.Number(r + 1), code, tail});
    }

private:
    RowWriter m_writer;
    const RuleTable &m_rules = OrderStationRules();
    std::string_view m_group;
    bool m_repair;
    std::string m_scratch;
    std::string m_repaired;
};

bool ReadCz(const LineSource &list, std::string_view group, CodeImport &result)
{
    result.table = StringTable(3, list.count);
    result.table.ReserveRows(list.count);
    CzRows rows(result.table, group);
    result.fit = GridFit::CorrektColumn;
    return list.ForEach([&](int r, std::string_view line) { rows.Write(r, line); });
}

// The order-station reading done while the lines are counted: most files are of that kind,
// and then they are read once. Whether they are is known only at the end (the longest line
// decides); the reading stops, to spare the work, once the lines seen so far say otherwise
// (the first is an acceptance list, or the longest is no order-station line).
class CzFill
{
public:
    CzFill(const std::vector<CodeFile> &files, std::string_view group) : m_rows(m_table, group)
    {
        for (const CodeFile &file : files)
            m_bytes += file.bytes ? file.bytes->size() : std::max<qint64>(QFileInfo(file.name).size(), 0);
    }
    CzFill(const CzFill &) = delete;
    CzFill &operator=(const CzFill &) = delete;

    bool Active() const { return m_active; }
    void Stop()
    {
        m_active = false;
        m_table = StringTable(3, 1);
    }

    void Write(int r, std::string_view line)
    {
        if (r == 0) {
            // Room for as many rows as lines of the first one's length fit in the files: a
            // guess, past which the list grows as it must.
            m_table.ReserveRows(int(std::min<qint64>(m_bytes / qint64(line.size() + 1) + 1, kMaxRows)));
        }
        if (r >= m_table.RowCount())
            m_table.SetRowCount(r < kMaxRows ? std::max(2 * r, 1) : INT_MAX);
        m_rows.Write(r, line);
    }

    // The rows read, `count` of them.
    StringTable Take(int count)
    {
        m_table.SetRowCount(count);
        return std::move(m_table);
    }

private:
    static constexpr int kMaxRows = INT_MAX / 2;

    StringTable m_table{3, 1};
    CzRows m_rows;
    qint64 m_bytes = 0;
    bool m_active = true;
};

// Counts the lines of every file; nullopt with the message in `message` when a file stops
// the import. With `cz`, the lines are also read as an order-station file while they look
// like one (see CzFill).
std::optional<LineSource> CollectLines(const std::vector<CodeFile> &files, bool limitLength, QString &message,
                                       CzFill *cz = nullptr)
{
    LineSource list;
    list.files = &files;
    list.maxLine = limitLength ? splitter::kMaxLine : 0;
    for (const CodeFile &file : files) {
        const ReadStatus status = ReadLines(file, list.maxLine, [&](std::string_view raw) {
            const std::string_view line = Trim(raw);
            if (line.size() < 13)
                return;
            if (list.count == 0) {
                list.first.assign(line);
                if (cz && IsAcceptance(list.first))
                    cz->Stop();
            }
            if (line.size() > list.longest.size()) {
                list.longest.assign(line);
                if (cz && cz->Active() && DetectContentKind(list.longest) != ContentKind::Cz)
                    cz->Stop();
            }
            if (cz && cz->Active())
                cz->Write(list.count, line);
            ++list.count;
        });
        if (status == ReadStatus::Unreadable) {
            message = kCodeFileUnreadable;
            return std::nullopt;
        }
        if (status == ReadStatus::TooLong) {
            message = LongLineMessage(file.name);
            return std::nullopt;
        }
    }
    return list;
}

// The quoted field at the start of `text`: doubled quotes as one, without the outer quotes.
std::string Dequote(std::string_view text)
{
    std::string field(text);
    ReplaceAll(field, "\"\"", "\"");
    if (field.size() < 2)
        return {};
    return field.substr(1, field.size() - 2);
}

bool ReadAtol(const LineSource &list, CodeImport &result)
{
    result.table = StringTable(3, list.count);
    RowWriter writer(result.table);
    std::string quoted;
    result.fit = GridFit::AllHideTail;
    return list.ForEach([&](int r, std::string_view line) {
        const std::string_view gtin = line.substr(0, 14);
        const std::string_view rest = line.substr(gtin.size());
        std::string_view code = rest;
        const size_t at = rest.find(gtin);
        if (at != std::string_view::npos) {
            // Positions counted from 1 in the rest: the GTIN at p, "01" at p - 2, a quote at p - 3.
            const qsizetype p = qsizetype(at) + 1;
            if (p - 3 >= 1 && rest[size_t(p - 4)] == '"') {
                quoted = Dequote(rest.substr(size_t(p - 4)));
                code = quoted;
            } else {
                code = Copy(rest, p - 2);
            }
        }
        const auto [head, tail] = CutAt31(code);
        writer.Write(r, {writer.Number(r + 1), head, tail});
    });
}

// Column 4 (the text after the first TAB up to the next) and column 3 (after that TAB).
std::pair<std::string_view, std::string_view> TabFields(std::string_view line)
{
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return {};
    const std::string_view after = line.substr(tab + 1);
    const size_t next = after.find('\t');
    if (next == std::string_view::npos)
        return {after, {}};
    return {after.substr(0, next), after.substr(next + 1)};
}

void SetProductTitles(CodeImport &result)
{
    result.fit = GridFit::All;
    result.titles = {{4, QStringLiteral("Код товара (GTIN)")}, {3, QStringLiteral("Наименование (Pr3)")}};
}

// Kontur's export (kind "Kontur" of filter 1, and filter 2, which unquotes its own way).
bool ReadKontur(const LineSource &list, bool service, CodeImport &result)
{
    result.table = StringTable(5, list.count);
    RowWriter writer(result.table);
    SetProductTitles(result);
    return list.ForEach([&](int r, std::string_view raw) {
        std::optional<std::string> converted = codeimport_detail::Utf8LineToCp1251(raw);
        if (!converted || converted->empty())
            return; // not UTF-8: the row stays empty and unnumbered
        std::string &s = *converted;
        if (s.front() == '"') {
            if (service) {
                while (s.find("\"\"") != std::string::npos)
                    ReplaceAll(s, "\"\"", "\"");
                s.erase(0, 1);
            } else {
                // Runs of six and four quotes keep half of them; the placeholder byte cannot
                // occur in a text file (files with NUL bytes are refused).
                s.erase(0, 1);
                ReplaceAll(s, "\"\"\"\"\"\"", std::string_view("\0\0\0", 3));
                ReplaceAll(s, "\"\"\"\"", std::string_view("\0\0", 2));
                ReplaceAll(s, "\"\"", "\"");
                ReplaceAll(s, std::string_view("\0", 1), "\"");
            }
        }
        const std::string_view line = s;
        const size_t tab = line.find('\t');
        std::string_view tail = tab == std::string_view::npos ? Copy(line, 32)
                                : tab > 31                    ? line.substr(31, tab - 31)
                                                              : std::string_view();
        if (!tail.empty() && tail.back() == '"')
            tail.remove_suffix(1);
        const auto [gtin, name] = TabFields(line);
        writer.Write(r, {writer.Number(r + 1), line.substr(0, 31), tail, name, gtin});
    });
}

// Replaces the text "\u001d" (any letter case) by a GS.
void UnescapeGs(std::string &s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 5 < s.size() && (s[i + 1] == 'u' || s[i + 1] == 'U') && s.compare(i + 2, 3, "001") == 0
            && (s[i + 5] == 'd' || s[i + 5] == 'D')) {
            out += kGs;
            i += 5;
        } else {
            out += s[i];
        }
    }
    s = std::move(out);
}

bool ReadOneC(const LineSource &list, CodeImport &result)
{
    std::vector<std::string> collected;
    collected.reserve(size_t(list.count));
    const bool read = list.ForEach([&](int, std::string_view raw) {
        std::optional<std::string> converted = codeimport_detail::Utf8LineToCp1251(raw);
        if (!converted || converted->empty())
            return;
        UnescapeGs(*converted);
        collected.push_back(std::move(*converted));
    });
    // The first line may carry bytes before its code (a mark of the saving program).
    if (!collected.empty()) {
        std::string &first = collected.front();
        const size_t zero = first.find('0');
        first.erase(0, zero == std::string::npos ? first.size() : zero);
    }
    const int rows = int(collected.size());
    result.table = StringTable(5, rows);
    RowWriter writer(result.table);
    for (int r = 0; r < rows; ++r) {
        const std::string_view line = collected[size_t(r)];
        if (line.empty())
            continue;
        const auto [gtin, name] = TabFields(line);
        writer.Write(r, {writer.Number(r + 1), line.substr(0, 31), Copy(line, 32, 54), name, gtin});
    }
    SetProductTitles(result);
    return read;
}

// The fiscal data operator's file (filter 3).
bool ReadOfd(const LineSource &list, CodeImport &result)
{
    result.table = StringTable(3, list.count);
    RowWriter writer(result.table);
    result.fit = GridFit::AllHideTail;
    return list.ForEach([&](int r, std::string_view raw) {
        std::string s = codeimport_detail::Utf8LineToCp1251(raw).value_or(std::string());
        if (!s.empty() && s.front() == '"') {
            s.erase(0, 1);
            if (!s.empty() && s.back() == '"')
                s.pop_back();
            ReplaceAll(s, "\\\"", "\"");
        }
        const auto [head, tail] = CutAt31(s);
        writer.Write(r, {writer.Number(r + 1), head, tail});
    });
}

// Codes saved from a spreadsheet (filter 5) or with the AIs in brackets (filter 6).
bool ReadSaved(const LineSource &list, bool brackets, CodeImport &result)
{
    result.table = StringTable(3, list.count);
    RowWriter writer(result.table);
    std::string s;
    result.fit = GridFit::AllHideTailUntitled;
    return list.ForEach([&](int r, std::string_view line) {
        s.assign(line);
        if (brackets) {
            if (!s.empty() && s.front() == '(') {
                for (const auto &[pos, bracket] : {std::pair{22, ')'}, std::pair{19, '('}, std::pair{4, ')'}})
                    if (s.size() >= size_t(pos) && s[size_t(pos - 1)] == bracket)
                        s.erase(size_t(pos - 1), 1);
                s.erase(0, 1);
            }
        } else if (!s.empty() && s.front() == '"') {
            while (s.find("\"\"") != std::string::npos)
                ReplaceAll(s, "\"\"", "\"");
            s.erase(0, 1);
            if (!s.empty() && s.back() == '"')
                s.pop_back();
        }
        const auto [head, tail] = CutAt31(s);
        writer.Write(r, {writer.Number(r + 1), head, tail});
    });
}

bool ReadAcceptance(const LineSource &list, CodeImport &result)
{
    result.table = StringTable(6, list.count - 1);
    RowWriter writer(result.table);
    const bool read = list.ForEach([&](int index, std::string_view line) {
        // The marker line heads the file.
        const int r = index - 1;
        if (r < 0 || line.size() < 32 || line[31] != ';')
            return;
        const std::string_view after = line.substr(32);
        const size_t semicolon = after.find(';');
        const std::string_view description = after.substr(0, semicolon);
        const std::string_view ean =
            semicolon == std::string_view::npos ? std::string_view() : after.substr(semicolon + 1);
        writer.Write(r, {writer.Number(r + 1), line.substr(0, 31), {}, {}, description, ean});
    });
    result.fit = GridFit::Acceptance;
    result.titles = {
        {0, QStringLiteral("№")}, {1, QStringLiteral("КИ (код идентификации)")}, {2, QString()},
        {3, QString()},           {4, QStringLiteral("Описание товаров")},       {5, QStringLiteral("EAN-13")}};
    return read;
}

// Trailing rows without a number go, one row always remaining.
void DropUnnumberedTail(StringTable &table)
{
    int last = table.RowCount() - 1;
    while (last > 0 && table.Cells(0, last).isEmpty())
        --last;
    table.SetRowCount(last + 1);
}

// ---------------------------------------------------------------------------------------------
// JSON (filter 7).

CodeImport ReadJson(const std::vector<CodeFile> &files)
{
    CodeImport result;
    result.reading = CodeReading::Json;
    QStringList codes;
    for (const CodeFile &file : files) {
        const std::optional<QByteArray> bytes = file.bytes ? file.bytes : ReadFileBytes(file.name);
        if (!bytes) {
            result.message = QStringLiteral("Не удалось открыть файл ") + file.name;
            return result;
        }
        const nlohmann::json json = ParseJsonText(std::string_view(bytes->constData(), size_t(bytes->size())));
        const nlohmann::json *sntins = nullptr;
        if (json.is_object()) {
            const auto it = json.find("sntins");
            if (it != json.end() && it->is_array() && !it->empty())
                sntins = &*it;
        }
        if (!sntins) {
            result.message = QStringLiteral("Не удалось разобрать json в файле ") + file.name;
            return result;
        }
        for (const nlohmann::json &item : *sntins)
            codes << (item.is_string() ? QString::fromStdString(item.get<std::string>())
                                       : QString::fromStdString(item.dump()));
    }
    if (codes.isEmpty()) {
        result.message = QString::fromUtf8(kNoCodes);
        return result;
    }
    result.outcome = CodeImport::Outcome::Filled;
    result.table = StringTable(3, int(codes.size()));
    for (int r = 0; r < codes.size(); ++r) {
        const QString &code = codes[r];
        result.table.SetRows(r, {QString::number(r + 1), code.left(31), code.mid(31)});
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString CodeFileFilterList()
{
    return QStringLiteral("Файлы полученные из СУЗ ЧЗ (*.csv, *.txt)|*.csv;*.txt|"
                          "Файлы полученные из Контур.Маркировка (*.csv)|*.csv|"
                          "Файлы полученные из Платформа.ОФД (*.csv)|*.csv|"
                          "Коды из документов \"Честного знака\" или УПД (*.xml)|*.xml|"
                          "Коды, сохраненные из Excel (*.csv, *.txt)|*.csv;*.txt|"
                          "Коды, сохраненные из 1С (со скобками)(*.csv, *.txt)|*.csv;*.txt|"
                          "Коды, полученные по API(*.json)|*.json");
}

ContentKind DetectContentKind(std::string_view line)
{
    using splitter::CountOccurrences;
    const std::string_view gtin = line.substr(0, 14);
    const std::string_view rest = line.substr(gtin.size());
    if (rest.find(gtin) != std::string_view::npos && CountOccurrences(std::string_view(&kGs, 1), rest) == 2)
        return ContentKind::Atol;
    const int escapes = CountOccurrences("\\u001d", line);
    const int tabs = CountOccurrences("\t", line);
    if (tabs == 2)
        return escapes == 2 ? ContentKind::OneC : ContentKind::Kontur;
    return ContentKind::Cz;
}

// The groups whose 31-character codes with "93" at 26 hold a 25-character code.
std::vector<std::string_view> Code25Groups()
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (const GroupRules &r : AllGroupRules())
            if (r.code25BeforeCheck)
                list.push_back(r.code.toStdString());
        return list;
    }();
    return {codes.begin(), codes.end()};
}

const RuleTable &OrderStationRules()
{
    static const RuleTable table{
        "CZ",
        {
            // A GS: the code ends before it, whatever the length.
            Rule().HoldsGs().CodeBeforeGs(),
            // Codes whose tail "93" + key lost its GS.
            Rule().Lengths({30}).At(25, "93").CodeTo(24).TailFrom(25).GsBefore({1}),
            Rule().Lengths({31}).At(26, "93").InGroups(Code25Groups()).CodeTo(25).TailFrom(26).GsBefore({1}),
            Rule().Lengths({32}).At(27, "93").CodeTo(26).TailFrom(27).GsBefore({1}),
            Rule().Lengths({37}).At(32, "93").CodeTo(31).TailFrom(32).GsBefore({1}),
            // "91" key and "92" signature without their GSs.
            Rule().Lengths({76}).At(25, "91").At(31, "92").CodeTo(24).TailFrom(25).GsBefore({1, 7}),
            Rule().Lengths({83, 127}).At(32, "91").At(38, "92").CodeTo(31).TailFrom(32).GsBefore({1, 7}),
            Rule().Lengths({83, 127}).CodeTo(31).TailFrom(32),
            // A program that wrote each GS as the UTF-8 arrow "↔".
            Rule().Lengths({89}).ReplaceWithGs("\xE2\x86\x94").CodeTo(31).TailFrom(32),
        },
    };
    return table;
}

std::optional<QByteArray> ReadFileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> codeimport_detail::Utf8LineToCp1251(std::string_view line)
{
    bool ascii = true;
    for (char c : line)
        if (uint8_t(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return std::string(line);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
    if (decoder.hasError())
        return std::nullopt;
    return ToCp1251(text).toStdString();
}

CodeImport ImportCodeFiles(const std::vector<CodeFile> &files, int filterIndex, std::string_view productGroup)
{
    if (filterIndex == int(CodeFileFilter::Json))
        return ReadJson(files);

    CodeImport result;
    const bool xml = filterIndex == int(CodeFileFilter::Xml);
    // The filters that name no kind: the lines tell it.
    std::optional<CzFill> cz;
    switch (CodeFileFilter(filterIndex)) {
    case CodeFileFilter::Xml:
    case CodeFileFilter::Kontur:
    case CodeFileFilter::Ofd:
    case CodeFileFilter::Excel:
    case CodeFileFilter::Brackets: break;
    default: cz.emplace(files, productGroup);
    }
    std::optional<LineSource> list = CollectLines(files, !xml, result.message, cz ? &*cz : nullptr);
    if (!list)
        return result;
    if (list->count == 0) {
        result.message = QString::fromUtf8(kNoCodes);
        return result;
    }
    result.fileName = files.front().name;
    result.fileCount = int(files.size());
    result.firstLabelReset = true;
    result.outcome = CodeImport::Outcome::Filled;

    bool read = true;
    if (IsAcceptance(list->first)) {
        result.reading = CodeReading::Acceptance;
        result.status = StatusLine::File;
        read = ReadAcceptance(*list, result);
    } else if (xml) {
        result.status = StatusLine::File;
        std::vector<std::string> lines;
        lines.reserve(size_t(list->count));
        read = list->ForEach([&](int, std::string_view line) { lines.emplace_back(line); });
        if (read) {
            codeimport_detail::ReadXml(lines, result);
            return result;
        }
    } else {
        result.status = files.size() == 1 ? StatusLine::FileAndPdfName : StatusLine::FileCount;
        switch (CodeFileFilter(filterIndex)) {
        case CodeFileFilter::Kontur:
            result.reading = CodeReading::KonturService;
            read = ReadKontur(*list, true, result);
            break;
        case CodeFileFilter::Ofd:
            result.reading = CodeReading::Ofd;
            read = ReadOfd(*list, result);
            break;
        case CodeFileFilter::Excel:
            result.reading = CodeReading::Excel;
            read = ReadSaved(*list, false, result);
            break;
        case CodeFileFilter::Brackets:
            result.reading = CodeReading::Brackets;
            read = ReadSaved(*list, true, result);
            break;
        default:
            switch (DetectContentKind(list->longest)) {
            case ContentKind::Atol:
                result.reading = CodeReading::Atol;
                read = ReadAtol(*list, result);
                break;
            case ContentKind::Kontur:
                result.reading = CodeReading::Kontur;
                read = ReadKontur(*list, false, result);
                break;
            case ContentKind::OneC:
                result.reading = CodeReading::OneC;
                read = ReadOneC(*list, result);
                break;
            case ContentKind::Cz:
                result.reading = CodeReading::Cz;
                if (cz && cz->Active()) {
                    result.table = cz->Take(list->count);
                    result.fit = GridFit::CorrektColumn;
                } else {
                    read = ReadCz(*list, productGroup, result);
                }
                break;
            }
            break;
        }
    }
    if (!read) {
        // A file that went away or broke between its two readings.
        CodeImport refused;
        refused.message = kCodeFileUnreadable;
        return refused;
    }
    DropUnnumberedTail(result.table);
    result.lastLabelSet = true;
    return result;
}
