// Reading the first sheet of a workbook: minizip for the package (the zip library the
// workbook writer uses too), QXmlStreamReader for the small parts that lead to the sheet,
// pugixml for the sheet and its strings in batches of rows. The parts are unpacked chunk
// by chunk, so that no part is held unpacked in memory.
#include "codes/core/xlsx_reader.h"

#include "codes/core/zip_file.h"

#include "platform/beside_loop.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const QString kBrokenFile = QStringLiteral("файл повреждён или не является книгой Excel (xlsx)");

QString Megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

// A part name inside the package, or empty when `name` climbs out of it or is no plain
// relative path ("../x", "/x", "C:x", "a\b").
QString NormalPartName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return QString();
    for (const QString &segment : name.split(QLatin1Char('/'))) {
        if (segment == QLatin1String("..") || segment == QLatin1String("."))
            return QString();
    }
    return name;
}

// The part a relationship of `source` points to: relative to the source's folder, or
// from the package root when it starts with "/"; empty when it leaves the package.
QString ResolveTarget(const QString &source, const QString &target)
{
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/'))) {
        parts = source.split(QLatin1Char('/'));
        parts.removeLast();
    }
    for (const QString &segment : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
            continue;
        }
        parts << segment;
    }
    return NormalPartName(parts.join(QLatin1Char('/')));
}

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString RelsOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// The zip package of a workbook: its entries by part name, read one at a time.
class Package
{
public:
    bool Open(const QString &fileName, QString &error)
    {
        if (!QFileInfo(fileName).isFile()) {
            error = QStringLiteral("файл не найден: ") + fileName;
            return false;
        }
        if (!m_archive.Open(fileName)) {
            error = kBrokenFile;
            return false;
        }
        m_zip = m_archive.get();
        // Room for the longest name a zip can hold, so that each entry's header is read once.
        QByteArray name16(0x10000, Qt::Uninitialized);
        int status = unzGoToFirstFile(m_zip);
        for (; status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
            unz_file_info64 info;
            unz64_file_pos pos;
            if (unzGetCurrentFileInfo64(m_zip, &info, name16.data(), uLong(name16.size()), nullptr, 0, nullptr, 0)
                    != UNZ_OK
                || unzGetFilePos64(m_zip, &pos) != UNZ_OK)
                break;
            const QByteArray raw = name16.left(qsizetype(info.size_filename));
            // Bit 11: the name is UTF-8; part names are plain ASCII either way.
            const QString name =
                NormalPartName((info.flag & 0x800) ? QString::fromUtf8(raw) : QString::fromLatin1(raw));
            // Part names compare without regard to case; the first of two equal ones counts.
            if (!name.isEmpty() && !m_entries.contains(name.toLower()))
                m_entries.insert(name.toLower(), {pos, info.uncompressed_size});
        }
        if (status != UNZ_END_OF_LIST_OF_FILE) {
            error = kBrokenFile;
            return false;
        }
        return true;
    }

    bool Has(const QString &part) const { return m_entries.contains(part.toLower()); }
    // The unpacked size its header gives; 0 for no such part.
    quint64 SizeOf(const QString &part) const { return m_entries.value(part.toLower()).size; }

    // Unpacks a part chunk by chunk into `sink` until it returns false; refuses one that
    // unpacks to more than `cap` bytes, whatever its header says.
    bool Read(const QString &part, qint64 cap, const std::function<bool(const QByteArray &)> &sink, QString &error)
    {
        const auto it = m_entries.constFind(part.toLower());
        if (it == m_entries.cend()) {
            error = QStringLiteral("в книге нет части ") + part;
            return false;
        }
        const QString tooBig = QStringLiteral("часть книги %1 после распаковки больше %2 МБ: такой файл не читается")
                                   .arg(part, Megabytes(cap));
        if (it->size > quint64(cap)) {
            error = tooBig;
            return false;
        }
        const QString broken = QStringLiteral("часть книги %1 повреждена").arg(part);
        if (unzGoToFilePos64(m_zip, &it->pos) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK) {
            error = broken;
            return false;
        }
        QByteArray chunk(1 << 16, Qt::Uninitialized);
        qint64 total = 0;
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, chunk.data(), unsigned(chunk.size()))) > 0) {
            total += n;
            if (total > cap) {
                unzCloseCurrentFile(m_zip);
                error = tooBig;
                return false;
            }
            // A view of the chunk: the sink copies what it keeps.
            if (!sink(QByteArray::fromRawData(chunk.constData(), n))) {
                unzCloseCurrentFile(m_zip);
                return true;
            }
        }
        // Closing after the whole entry was read checks its CRC.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK || n < 0) {
            error = broken;
            return false;
        }
        return true;
    }

private:
    struct Entry {
        unz64_file_pos pos;
        quint64 size = 0;
    };
    ZipFile m_archive;
    unzFile m_zip = nullptr;
    QHash<QString, Entry> m_entries;
};

// Feeds a part to `onToken` one XML token at a time.
bool ParsePart(Package &package, const QString &part, qint64 cap,
               const std::function<void(const QXmlStreamReader &)> &onToken, QString &error)
{
    // The part is parsed whole once it is unpacked (it is small): fed piece by piece, the
    // stream reader scans a long comment again at every piece. It reads the one buffer
    // through a device, a few kilobytes at a time, so that it never holds a second copy
    // of the whole part.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<quint64>(package.SizeOf(part), quint64(cap))));
    if (!package.Read(
            part, cap,
            [&](const QByteArray &chunk) {
                bytes += chunk;
                return true;
            },
            error))
        return false;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    bool ended = false;
    while (!xml.atEnd() && !ended) {
        if (xml.readNext() == QXmlStreamReader::Invalid)
            break;
        if (xml.tokenType() == QXmlStreamReader::EndDocument)
            ended = true;
        else
            onToken(xml);
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        error = QStringLiteral("часть книги %1 не читается (строка %2): %3")
                    .arg(part)
                    .arg(xml.lineNumber())
                    .arg(xml.errorString());
        return false;
    }
    if (!ended) {
        error = QStringLiteral("часть книги %1 оборвана").arg(part);
        return false;
    }
    return true;
}

struct Relationship {
    QString type;
    QString target; // resolved part name; empty when external or outside the package
};

// The relationships of `source` by id; none when it has no relationships part.
bool ReadRelationships(Package &package, const QString &source, qint64 cap, QHash<QString, Relationship> &rels,
                       QString &error)
{
    const QString part = RelsOf(source);
    if (!package.Has(part))
        return true;
    return ParsePart(
        package, part, cap,
        [&](const QXmlStreamReader &xml) {
            if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                return;
            const QXmlStreamAttributes a = xml.attributes();
            Relationship rel;
            rel.type = a.value(QLatin1String("Type")).toString();
            if (a.value(QLatin1String("TargetMode")) != QLatin1String("External"))
                rel.target = ResolveTarget(source, a.value(QLatin1String("Target")).toString());
            rels.insert(a.value(QLatin1String("Id")).toString(), rel);
        },
        error);
}

// A relationship type names its kind in its last segment ("…/officeDocument").
bool IsType(const Relationship &rel, QLatin1String kind)
{
    return rel.type.endsWith(QLatin1Char('/') + kind);
}

// The name without its namespace prefix ("x:row" -> "row").
const char *LocalName(const pugi::xml_node &node)
{
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool Named(const pugi::xml_node &node, const char *local)
{
    return node.type() == pugi::node_element && std::strcmp(LocalName(node), local) == 0;
}

// The character data right inside an element (text and CDATA sections), UTF-8.
void AppendText(const pugi::xml_node &node, QByteArray &text)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
}

// The text of a string item (<si> or <is>): its own <t>, or the <t> of each rich-text
// run; the phonetic reading (<rPh>) is no part of the text.
QString StringItemText(const pugi::xml_node &item)
{
    // One plain <t> with one piece of text (the common item, and a long cell) is converted
    // straight from the parsed buffer, without a copy of its bytes first.
    const pugi::xml_node only = item.first_child();
    if (only && !only.next_sibling() && Named(only, "t")) {
        const pugi::xml_node piece = only.first_child();
        if (piece && !piece.next_sibling() && (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata))
            return QString::fromUtf8(piece.value());
    }
    QByteArray text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (Named(child, "t")) {
            AppendText(child, text);
        } else if (Named(child, "r")) {
            for (pugi::xml_node t = child.first_child(); t; t = t.next_sibling()) {
                if (Named(t, "t"))
                    AppendText(t, text);
            }
        }
    }
    return QString::fromUtf8(text);
}

// Hands the complete <element> children of a <container> element of a part to a handler
// in batches as the part's bytes arrive, so that a sheet of a million rows is never held
// whole, unpacked or parsed. pugixml parses each batch, which runs many times faster than a
// token-by-token reader on parts of hundreds of megabytes. Only the bytes that came since the
// last search are searched for end tags, so that one long element costs linear time, and one
// element of more than `maxElementBytes` stops the reading.
class ElementBatches
{
public:
    using Handler = std::function<void(const pugi::xml_node &)>;
    enum class Failure { None, Broken, TooLong };

    ElementBatches(const char *container, const char *element, qint64 maxElementBytes, Handler handler)
        : m_container(container),
          m_element(element),
          m_maxElementBytes(maxElementBytes),
          m_handler(std::move(handler))
    {
    }

    // False when the rest of the part is not wanted: the reading failed.
    bool Feed(const QByteArray &chunk)
    {
        if (m_state == State::After || m_failure != Failure::None)
            return m_failure == Failure::None;
        m_buffer += chunk;
        if (m_state == State::Before && !FindContainer())
            return true;
        return Process();
    }

    // At the end of the part: false when the container was left open.
    bool Finish()
    {
        if (m_state == State::Inside && m_failure == Failure::None)
            Process(true);
        return m_failure == Failure::None && m_state != State::Inside;
    }
    Failure Failed() const { return m_failure; }
    // After Failure::TooLong: the beginning of the element that is too long.
    const QByteArray &LongElementStart() const { return m_longStart; }

private:
    enum class State { Before, Inside, After };

    // The container's start tag ("<sheetData>" or with a prefix, "<x:sheetData>"); what
    // comes before it is dropped.
    bool FindContainer()
    {
        const QByteArray name = m_container;
        for (qsizetype at = m_buffer.indexOf(name); at >= 0; at = m_buffer.indexOf(name, at + 1)) {
            qsizetype open = at - 1;
            while (open >= 0
                   && (std::isalnum(uchar(m_buffer[open])) || m_buffer[open] == '_' || m_buffer[open] == '-'
                       || m_buffer[open] == '.' || m_buffer[open] == ':'))
                --open;
            if (open < 0 || m_buffer[open] != '<')
                continue;
            const QByteArray prefix = m_buffer.mid(open + 1, at - open - 1);
            if (!prefix.isEmpty() && !prefix.endsWith(':'))
                continue;
            const qsizetype after = at + name.size();
            if (after >= m_buffer.size())
                break; // the rest of the tag comes with the next chunk
            const char next = m_buffer[after];
            if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\r' && next != '\n')
                continue;
            const qsizetype close = m_buffer.indexOf('>', after);
            if (close < 0)
                break;
            if (m_buffer[close - 1] == '/') {
                m_state = State::After;
                m_buffer.clear();
                return false;
            }
            m_closeElement = "</" + prefix + m_element + ">";
            m_closeContainer = "</" + prefix + name + ">";
            m_state = State::Inside;
            m_buffer.remove(0, close + 1);
            return true;
        }
        // Keep enough for a start tag cut by the chunk's end.
        if (m_buffer.size() > 4096)
            m_buffer.remove(0, m_buffer.size() - 4096);
        return false;
    }

    // The last end of `tag` in the bytes not searched yet (a tag cut by the last chunk's end
    // included); `last` when there is none.
    qsizetype LastEndInNewBytes(const QByteArray &tag, qsizetype last) const
    {
        const qsizetype from = std::max<qsizetype>(0, m_searched - tag.size() + 1);
        for (qsizetype at = m_buffer.indexOf(tag, from); at >= 0; at = m_buffer.indexOf(tag, at + tag.size()))
            last = at + tag.size();
        return last;
    }

    // Parses what the buffer holds up to the last end tag of an element or of the container.
    // At the end of the part (`last`) whatever is left must parse.
    bool Process(bool last = false)
    {
        m_elementEnd = LastEndInNewBytes(m_closeElement, m_elementEnd);
        m_containerEnd = LastEndInNewBytes(m_closeContainer, m_containerEnd);
        m_searched = m_buffer.size();
        const bool tooLong = m_buffer.size() > m_maxElementBytes;
        const bool closed = m_containerEnd > 0;
        const qsizetype cut = closed ? m_containerEnd - m_closeContainer.size() : m_elementEnd;
        if (!closed && cut == 0)
            return tooLong ? TooLong() : true;
        if (!last && !tooLong && m_buffer.size() < m_retryAt)
            return true;
        pugi::xml_document batch;
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;
        if (!batch.load_buffer(m_buffer.constData(), size_t(cut), options, pugi::encoding_utf8)) {
            if (last)
                return Fail(Failure::Broken);
            if (tooLong)
                return TooLong();
            // An end tag inside a CDATA section or a comment cut the batch short: wait until
            // the buffer has doubled, so that a part full of them still parses in linear time.
            m_retryAt = m_buffer.size() * 2;
            return true;
        }
        m_retryAt = 0;
        for (pugi::xml_node node = batch.first_child(); node; node = node.next_sibling()) {
            if (Named(node, m_element))
                m_handler(node);
        }
        if (closed) {
            m_state = State::After;
            m_buffer.clear();
            return true;
        }
        m_buffer.remove(0, cut);
        m_searched -= cut;
        m_elementEnd = 0;
        return m_buffer.size() > m_maxElementBytes ? TooLong() : true;
    }

    bool TooLong()
    {
        const qsizetype start = m_buffer.indexOf('<');
        m_longStart = m_buffer.mid(std::max<qsizetype>(start, 0), 1024);
        return Fail(Failure::TooLong);
    }

    bool Fail(Failure failure)
    {
        m_failure = failure;
        m_buffer.clear();
        return false;
    }

    const char *m_container;
    const char *m_element;
    qint64 m_maxElementBytes;
    Handler m_handler;
    State m_state = State::Before;
    QByteArray m_buffer;
    QByteArray m_closeElement;
    QByteArray m_closeContainer;
    qsizetype m_searched = 0;     // bytes of the buffer searched for end tags
    qsizetype m_elementEnd = 0;   // just past the last element end tag found; 0: none
    qsizetype m_containerEnd = 0; // just past the last container end tag found; 0: none
    qsizetype m_retryAt = 0;
    Failure m_failure = Failure::None;
    QByteArray m_longStart;
};

// Reads the <element>s of a part's <container> through `handler`; one element of more than
// `maxElementBytes` is refused with the text `tooLong` gives for the beginning of it.
bool ReadElements(Package &package, const QString &part, qint64 cap, const char *container, const char *element,
                  qint64 maxElementBytes, const ElementBatches::Handler &handler,
                  const std::function<QString(const QByteArray &)> &tooLong, QString &error)
{
    ElementBatches batches(container, element, maxElementBytes, handler);
    if (!package.Read(
            part, cap, [&](const QByteArray &chunk) { return batches.Feed(chunk); }, error))
        return false;
    const bool finished = batches.Finish();
    switch (batches.Failed()) {
    case ElementBatches::Failure::TooLong: error = tooLong(batches.LongElementStart()); return false;
    case ElementBatches::Failure::Broken: error = QStringLiteral("часть книги %1 не читается").arg(part); return false;
    case ElementBatches::Failure::None: break;
    }
    if (!finished) {
        error = QStringLiteral("часть книги %1 оборвана").arg(part);
        return false;
    }
    return true;
}

// "AB12" -> column 27, row 11; false when it is no cell reference.
bool ParseCellRef(const char *ref, int &col, int &row)
{
    int i = 0;
    qint64 c = 0;
    for (; i < 3 && std::isalpha(uchar(ref[i])); ++i)
        c = c * 26 + (std::toupper(uchar(ref[i])) - 'A' + 1);
    if (i == 0)
        return false;
    qint64 r = 0;
    int digits = 0;
    for (; std::isdigit(uchar(ref[i])); ++i, ++digits) {
        if (digits >= 9)
            return false;
        r = r * 10 + (ref[i] - '0');
    }
    if (ref[i] != '\0' || r < 1)
        return false;
    col = int(c - 1);
    row = int(r - 1);
    return true;
}

// A number as a General cell shows it: an integer without ".0", else 15 significant digits.
QString NumberText(const QString &value)
{
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return value;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15).toUpper();
}

// The number in the start tag of a row ("<row r=\"12\" ...>" -> 12); 0 when it has none.
int RowNumberOf(const QByteArray &start)
{
    const qsizetype close = start.indexOf('>');
    if (close < 0)
        return 0;
    QByteArray tag = start.left(close);
    if (!tag.endsWith('/'))
        tag += '/';
    tag += '>';
    pugi::xml_document doc;
    if (!doc.load_buffer(tag.constData(), size_t(tag.size()), pugi::parse_minimal, pugi::encoding_utf8))
        return 0;
    return std::max(doc.first_child().attribute("r").as_int(), 0);
}

// The sheet's cells, gathered row by row.
class SheetBuilder
{
public:
    SheetBuilder(const QStringList &shared, const XlsxReadLimits &limits) : m_shared(shared), m_limits(limits)
    {
        m_sheet.cells.SetColCount(std::max(limits.maxColumns, 1));
    }

    void Row(const pugi::xml_node &row)
    {
        const int r = row.attribute("r").as_int();
        m_row = r >= 1 ? r - 1 : m_row + 1;
        int lastCol = -1;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!Named(c, "c"))
                continue;
            int col = 0;
            int cellRow = 0;
            if (!ParseCellRef(c.attribute("r").value(), col, cellRow)) {
                col = lastCol + 1;
                cellRow = m_row;
            }
            lastCol = col;
            Place(col, cellRow, CellText(c));
        }
    }

    // The number (from 1) a row without its own number would get next.
    int NextRowNumber() const { return m_row + 2; }

    XlsxSheet Finish()
    {
        Flush();
        m_sheet.cells.SetColCount(std::max(m_sheet.colCount, 1));
        m_sheet.cells.SetRowCount(std::max(m_sheet.rowCount, 1));
        return std::move(m_sheet);
    }

private:
    QString CellText(const pugi::xml_node &cell) const
    {
        QByteArray value;
        pugi::xml_node inlineString;
        for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling()) {
            if (Named(child, "v"))
                AppendText(child, value);
            else if (Named(child, "is"))
                inlineString = child;
        }
        const char *type = cell.attribute("t").value();
        if (std::strcmp(type, "s") == 0) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            return ok ? m_shared.value(index) : QString();
        }
        if (inlineString)
            return StringItemText(inlineString);
        if (std::strcmp(type, "b") == 0) {
            const QByteArray v = value.trimmed();
            if (v == "1")
                return QStringLiteral("TRUE");
            if (v == "0")
                return QStringLiteral("FALSE");
        } else if (std::strcmp(type, "n") == 0 || *type == '\0') {
            return NumberText(QString::fromUtf8(value));
        }
        return QString::fromUtf8(value); // "str", "e", "d" and the unknown
    }

    void Place(int col, int row, const QString &text)
    {
        if (col < 0 || row < 0 || col >= m_limits.maxColumns || row >= m_limits.maxRows)
            return;
        m_sheet.colCount = std::max(m_sheet.colCount, col + 1);
        m_sheet.rowCount = std::max(m_sheet.rowCount, row + 1);
        if (text.isEmpty())
            return;
        if (row != m_bufferRow)
            Flush();
        m_bufferRow = row;
        if (m_buffer.size() <= col)
            m_buffer.resize(col + 1);
        m_buffer[col] = text;
    }

    void Flush()
    {
        if (m_bufferRow < 0)
            return;
        StringTable &t = m_sheet.cells;
        t.SetRowCount(std::max(t.RowCount(), m_bufferRow + 1));
        if (m_bufferRow > m_lastFlushed) {
            t.SetRows(m_bufferRow, m_buffer);
            m_lastFlushed = m_bufferRow;
        } else {
            // A row that came back out of order: its earlier cells stay.
            for (int c = 0; c < m_buffer.size(); ++c) {
                if (!m_buffer[c].isEmpty())
                    t.SetCells(c, m_bufferRow, m_buffer[c]);
            }
        }
        m_buffer.clear();
        m_bufferRow = -1;
    }

    const QStringList &m_shared;
    const XlsxReadLimits &m_limits;
    XlsxSheet m_sheet;
    int m_row = -1;
    QStringList m_buffer;
    int m_bufferRow = -1;
    int m_lastFlushed = -1;
};

// A sheet as the workbook lists it: its title and the relationship id of its part.
struct SheetEntry {
    QString title;
    QString id;
};

// The package opened and its workbook part read: the sheets in the workbook's order.
bool OpenWorkbook(Package &package, const QString &fileName, const XlsxReadLimits &limits, QString &workbook,
                  QList<SheetEntry> &sheets, QString &error)
{
    if (!package.Open(fileName, error))
        return false;
    // The package's relationships name the workbook part.
    workbook = QStringLiteral("xl/workbook.xml");
    QHash<QString, Relationship> rootRels;
    if (!ReadRelationships(package, QString(), limits.maxSmallPartBytes, rootRels, error))
        return false;
    for (const Relationship &rel : std::as_const(rootRels)) {
        if (IsType(rel, QLatin1String("officeDocument")) && !rel.target.isEmpty()) {
            workbook = rel.target;
            break;
        }
    }
    if (!package.Has(workbook)) {
        error = kBrokenFile;
        return false;
    }
    return ParsePart(
        package, workbook, limits.maxSmallPartBytes,
        [&](const QXmlStreamReader &xml) {
            if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
                return;
            SheetEntry sheet;
            sheet.title = xml.attributes().value(QLatin1String("name")).toString();
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                    sheet.id = a.value().toString();
            }
            sheets << sheet;
        },
        error);
}

// Reads the sheet `sheet` of the opened workbook with the shared strings it uses.
bool ReadSheetPart(Package &package, const QString &workbook, const SheetEntry &sheet, const QString &missing,
                   const XlsxReadLimits &limits, XlsxSheet &out, QString &error)
{
    QHash<QString, Relationship> rels;
    if (!ReadRelationships(package, workbook, limits.maxSmallPartBytes, rels, error))
        return false;
    const QString sheetPart = rels.value(sheet.id).target;
    if (sheetPart.isEmpty() || !package.Has(sheetPart)) {
        error = missing;
        return false;
    }
    QStringList shared;
    for (const Relationship &rel : std::as_const(rels)) {
        if (IsType(rel, QLatin1String("sharedStrings")) && !rel.target.isEmpty() && package.Has(rel.target)) {
            const auto tooLong = [&](const QByteArray &) {
                return QStringLiteral("текст № %1 в общих строках книги больше %2 МБ: такой файл не читается")
                    .arg(shared.size() + 1)
                    .arg(Megabytes(limits.maxElementBytes));
            };
            if (!ReadElements(
                    package, rel.target, limits.maxSharedStringsBytes, "sst", "si", limits.maxElementBytes,
                    [&](const pugi::xml_node &item) { shared << StringItemText(item); }, tooLong, error))
                return false;
            break;
        }
    }

    SheetBuilder builder(shared, limits);
    const auto tooLong = [&](const QByteArray &start) {
        const int number = RowNumberOf(start);
        return QStringLiteral("строка %1 листа «%2» больше %3 МБ: такой файл не читается")
            .arg(number > 0 ? number : builder.NextRowNumber())
            .arg(sheet.title, Megabytes(limits.maxElementBytes));
    };
    if (!ReadElements(
            package, sheetPart, limits.maxSheetBytes, "sheetData", "row", limits.maxElementBytes,
            [&](const pugi::xml_node &row) { builder.Row(row); }, tooLong, error))
        return false;
    out = builder.Finish();
    return true;
}

} // namespace

XlsxSheetList ReadXlsxSheetTitles(const QString &fileName, const XlsxReadLimits &limits)
{
    XlsxSheetList result;
    Package package;
    QString workbook;
    QList<SheetEntry> sheets;
    if (!OpenWorkbook(package, fileName, limits, workbook, sheets, result.error))
        return result;
    for (const SheetEntry &sheet : std::as_const(sheets))
        result.titles << sheet.title;
    result.status = sheets.isEmpty() ? XlsxReadStatus::NoSheet : XlsxReadStatus::Ok;
    return result;
}

XlsxReadResult ReadXlsxSheet(const QString &fileName, int index, const XlsxReadLimits &limits)
{
    XlsxReadResult result;
    Package package;
    QString workbook;
    QList<SheetEntry> sheets;
    if (!OpenWorkbook(package, fileName, limits, workbook, sheets, result.error))
        return result;
    if (sheets.isEmpty()) {
        result.status = XlsxReadStatus::NoSheet;
        return result;
    }
    if (index < 0 || index >= sheets.size()) {
        result.error = QStringLiteral("в книге нет листа № %1").arg(index + 1);
        return result;
    }
    const QString missing = index == 0 ? QStringLiteral("в книге не найден её первый лист")
                                       : QStringLiteral("в книге не найден лист «%1»").arg(sheets[index].title);
    if (ReadSheetPart(package, workbook, sheets[index], missing, limits, result.sheet, result.error))
        result.status = XlsxReadStatus::Ok;
    return result;
}

XlsxReadResult ReadXlsxFirstSheet(const QString &fileName, const XlsxReadLimits &limits)
{
    return ReadXlsxSheet(fileName, 0, limits);
}

XlsxReadResult ReadXlsxFirstSheetBesideWindow(const QString &fileName, const XlsxReadLimits &limits)
{
    return ReadXlsxSheetBesideWindow(fileName, 0, limits);
}

XlsxReadResult ReadXlsxSheetBesideWindow(const QString &fileName, int index, const XlsxReadLimits &limits)
{
    XlsxReadResult result;
    RunBesideEventLoop([&] { result = ReadXlsxSheet(fileName, index, limits); });
    return result;
}
