// Reading the first sheet of a workbook: minizip for the package (the zip library the
// workbook writer uses too), QXmlStreamReader for its parts, fed chunk by chunk so that no
// part is held unpacked in memory.
#include "codes/xlsx_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <cmath>
#include <functional>

namespace {

// Shared by three failures: the file does not open as a zip, its directory cannot be walked to the
// end, or the workbook part is absent.
const QString kBrokenFile = QStringLiteral("файл повреждён или не является книгой Excel (xlsx)");

// Rounds up to whole megabytes, so a small cap is not shown as 0: 1 byte gives 1, and 1572864
// bytes (1.5 MB) gives 2.
QString Megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

// A part name inside the package, or empty when `name` climbs out of it or is no plain
// relative path ("../x", "/x", "C:x", "a\b").
QString NormalPartName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return QString();
    // Whole segments are compared, so "a..b" is an ordinary name while "a/../b" is refused.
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
    // The source's own file name is dropped to leave its folder: "xl/workbook.xml" with the target
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml". An empty source, meaning the
    // package itself, splits into one empty segment, so removeLast has something to remove and the
    // root remains.
    if (!target.startsWith(QLatin1Char('/'))) {
        parts = source.split(QLatin1Char('/'));
        parts.removeLast();
    }
    // Skipping empty segments drops the leading slash of a root target as well as doubled slashes.
    for (const QString &segment : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // A ".." with no folder left would climb above the package root, so the whole target
            // is refused.
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
            continue;
        }
        parts << segment;
    }
    // The segments are resolved by now; this last check still turns away backslashes and colons,
    // and an empty result.
    return NormalPartName(parts.join(QLatin1Char('/')));
}

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString RelsOf(const QString &part)
{
    // Without a slash the index is -1, so left(0) is empty and mid(0) is the whole name. An empty
    // source thus gives "_rels/.rels", the relationships of the package itself.
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// minizip reads the file through a QFile, so that file names in any script open on every system.
voidpf ZCALLBACK OpenFile(voidpf, const void *file, int)
{
    // `file` is the QFile address that Package::Open hands to unzOpen2_64, not a path. The same
    // pointer is returned as the stream for the other callbacks, and null reports that opening
    // failed.
    auto *f = static_cast<QFile *>(const_cast<void *>(file));
    return f->open(QIODevice::ReadOnly) ? f : nullptr;
}

uLong ZCALLBACK ReadFile(voidpf, voidpf stream, void *buf, uLong size)
{
    // QFile reports a failed read as -1, which would become a huge count in the unsigned return
    // type. It is passed on as 0 bytes, and FileError tells the failure apart from the end of the
    // file.
    const qint64 n = static_cast<QFile *>(stream)->read(static_cast<char *>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

// The package is only read, so this fills the callback slot and reports nothing written.
uLong ZCALLBACK WriteFile(voidpf, voidpf, const void *, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<QFile *>(stream)->pos());
}

long ZCALLBACK SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *f = static_cast<QFile *>(stream);
    // A base of 0 serves seeking from the start; the other two origins move it. minizip expects 0
    // for success and nonzero for failure.
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = f->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = f->size();
    return f->seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK CloseFile(voidpf, voidpf stream)
{
    // The file is closed but not deleted, because it is a member of Package and not owned by
    // minizip.
    static_cast<QFile *>(stream)->close();
    return 0;
}

int ZCALLBACK FileError(voidpf, voidpf stream)
{
    return static_cast<QFile *>(stream)->error() == QFileDevice::NoError ? 0 : 1;
}

// The zip package of a workbook: its entries by part name, read one at a time.
class Package
{
public:
    // unzClose calls back into m_file. That works because a destructor's body runs before the
    // members are destroyed.
    ~Package()
    {
        if (m_zip)
            unzClose(m_zip);
    }

    // Walks the zip directory once and indexes the entries by lower-case name, so that Has and
    // Read need no further search. After a failure the zip may still be open; the destructor
    // closes it.
    bool Open(const QString &fileName, QString &error)
    {
        // A folder fails this test too and is reported as not found.
        if (!QFileInfo(fileName).isFile()) {
            error = QStringLiteral("файл не найден: ") + fileName;
            return false;
        }
        m_file.setFileName(fileName);
        // The callbacks are matched by position to the structure's fields, so their order must not
        // change.
        zlib_filefunc64_def io{OpenFile, ReadFile, WriteFile, TellFile, SeekFile, CloseFile, FileError, nullptr};
        m_zip = unzOpen2_64(&m_file, &io);
        if (!m_zip) {
            error = kBrokenFile;
            return false;
        }
        int status = unzGoToFirstFile(m_zip);
        // Each break leaves status at UNZ_OK. Only a walk that reached the end of the list has
        // UNZ_END_OF_LIST_OF_FILE, which is how the check below the loop recognises a directory
        // that was cut short.
        for (; status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
            unz_file_info64 info;
            // The first call only learns the length of the name; the second fills a buffer of
            // exactly that size.
            if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                break;
            QByteArray raw(qsizetype(info.size_filename), '\0');
            unz64_file_pos pos;
            if (unzGetCurrentFileInfo64(m_zip, &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK ||
                unzGetFilePos64(m_zip, &pos) != UNZ_OK)
                break;
            // Bit 11: the name is UTF-8; part names are plain ASCII either way.
            const QString name = NormalPartName((info.flag & 0x800) ? QString::fromUtf8(raw) : QString::fromLatin1(raw));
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

    // Unpacks a part chunk by chunk into `sink`; refuses one that unpacks to more than
    // `cap` bytes, whatever its header says.
    bool Read(const QString &part, qint64 cap, const std::function<void(const QByteArray &)> &sink,
              QString &error)
    {
        const auto it = m_entries.constFind(part.toLower());
        if (it == m_entries.cend()) {
            error = QStringLiteral("в книге нет части ") + part;
            return false;
        }
        const QString tooBig = QStringLiteral("часть книги %1 после распаковки больше %2 МБ: такой файл не читается")
                                   .arg(part, Megabytes(cap));
        // An early refusal by the declared size saves unpacking. That size may be understated, so
        // the loop below counts the real bytes as well.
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
            // The check comes before the sink, so the sink gets no chunk that passes the cap.
            // Chunks delivered earlier are not taken back: after a failure the caller must discard
            // what it gathered.
            if (total > cap) {
                unzCloseCurrentFile(m_zip);
                error = tooBig;
                return false;
            }
            // Only the first n bytes are fresh; the rest of the buffer may hold data from the
            // previous round.
            sink(chunk.left(n));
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
    QFile m_file;
    unzFile m_zip = nullptr;
    QHash<QString, Entry> m_entries;
};

// Feeds a part to `onToken` one XML token at a time.
bool ParsePart(Package &package, const QString &part, qint64 cap,
               const std::function<void(const QXmlStreamReader &)> &onToken, QString &error)
{
    QXmlStreamReader xml;
    bool ended = false;
    // One reader lives across all chunks. When a chunk ends in the middle of a token, readNext
    // returns Invalid with a premature-end error, and the next addData lets it carry on from
    // there. After a real XML error no more tokens come, but the part is still unpacked to its
    // end, so damage to the package is reported first.
    const auto feed = [&](const QByteArray &chunk) {
        xml.addData(chunk);
        while (!xml.atEnd() && !ended) {
            if (xml.readNext() == QXmlStreamReader::Invalid)
                break;
            if (xml.tokenType() == QXmlStreamReader::EndDocument)
                ended = true;
            else
                onToken(xml);
        }
    };
    if (!package.Read(part, cap, feed, error))
        return false;
    // A premature end is left to the next check, which words it as a part that was cut off.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        error = QStringLiteral("часть книги %1 не читается (строка %2): %3")
                    .arg(part)
                    .arg(xml.lineNumber())
                    .arg(xml.errorString());
        return false;
    }
    // Without EndDocument the tokens already handed out come from an incomplete part, so the
    // result is a failure.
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
    // A missing relationships part is legal and counts as success with `rels` left as it was.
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
            // An external relationship still enters the table, but with an empty target, so
            // callers looking for a part pass over it.
            if (a.value(QLatin1String("TargetMode")) != QLatin1String("External"))
                rel.target = ResolveTarget(source, a.value(QLatin1String("Target")).toString());
            rels.insert(a.value(QLatin1String("Id")).toString(), rel);
        },
        error);
}

// A relationship type names its kind in its last segment ("…/officeDocument").
bool IsType(const Relationship &rel, QLatin1String kind)
{
    // The slash belongs to the comparison: it makes the whole last segment match, not just the end
    // of a longer word.
    return rel.type.endsWith(QLatin1Char('/') + kind);
}

// "AB12" -> column 27, row 11; false when it is no cell reference.
bool ParseCellRef(QStringView ref, int &col, int &row)
{
    qsizetype i = 0;
    qint64 c = 0;
    // Four letters at most keep the column number small; a fifth is then refused by the digit
    // check below.
    while (i < ref.size() && i < 4) {
        const QChar ch = ref[i].toUpper();
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z'))
            break;
        // Letters are base-26 digits running from 1 to 26, not from 0: for "AB", A gives 1 and B
        // gives 1 * 26 + 2 = 28, which becomes the zero-based column 27.
        c = c * 26 + (ch.unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (qsizetype j = i; j < ref.size(); ++j) {
        // Nine digits at most keep the row at 999999999 or less, which fits an int.
        if (!ref[j].isDigit() || j - i >= 9)
            return false;
        r = r * 10 + ref[j].digitValue();
    }
    if (r < 1)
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
    // Text that is no finite number is returned as it stands, including an empty value.
    if (!ok || !std::isfinite(d))
        return value;
    // Below 1e15 a whole double converts to qint64 exactly, so "5.0" gives "5" and "1E3" gives
    // "1000".
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Fifteen digits hide binary rounding: "0.30000000000000004" gives "0.3". Upper case turns the
    // exponent's "e" into "E".
    return QString::number(d, 'g', 15).toUpper();
}

// The sheet's cells, gathered row by row.
class SheetBuilder
{
public:
    SheetBuilder(const QStringList &shared, const XlsxReadLimits &limits)
        : m_shared(shared)
        , m_limits(limits)
    {
        // The table starts at the full permitted width, since the real width is known only at the
        // end; Finish narrows it.
        m_sheet.cells.SetColCount(std::max(limits.maxColumns, 1));
    }

    void operator()(const QXmlStreamReader &xml)
    {
        switch (xml.tokenType()) {
        case QXmlStreamReader::StartElement: Start(xml); break;
        case QXmlStreamReader::EndElement: End(xml.name()); break;
        // The text of one element may arrive in several pieces, for instance when a chunk ends
        // inside it, so it is appended and not assigned.
        case QXmlStreamReader::Characters:
            if (m_inValue)
                m_value += xml.text();
            else if (m_inInlineText && m_phonetic == 0)
                m_inline += xml.text();
            break;
        default: break;
        }
    }

    // The last row is still in the buffer, so it is flushed before the sizes are set. Even an
    // empty sheet gets one row and one column. The sheet is moved out, so this is called once.
    XlsxSheet Finish()
    {
        Flush();
        m_sheet.cells.SetColCount(std::max(m_sheet.colCount, 1));
        m_sheet.cells.SetRowCount(std::max(m_sheet.rowCount, 1));
        return std::move(m_sheet);
    }

private:
    // The order of the branches is the filter: outside sheetData nothing counts, and values or
    // inline text count only inside an open cell.
    void Start(const QXmlStreamReader &xml)
    {
        const QStringView name = xml.name();
        if (name == QLatin1String("sheetData")) {
            m_inData = true;
        } else if (!m_inData) {
            return;
        } else if (name == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A row without a valid number follows the previous one; m_row starts at -1, so the
            // first such row becomes row 0.
            m_row = ok && r >= 1 ? r - 1 : m_row + 1;
            m_lastCol = -1;
        } else if (name == QLatin1String("c")) {
            int col = 0;
            int row = 0;
            // The cell's own reference outranks the number of its row. Without one, the cell goes
            // just right of the previous cell: after C1 (column 2) comes column 3.
            if (!ParseCellRef(xml.attributes().value(QLatin1String("r")), col, row)) {
                col = m_lastCol + 1;
                row = std::max(m_row, 0);
            }
            m_lastCol = col;
            m_cellCol = col;
            m_cellRow = row;
            m_type = xml.attributes().value(QLatin1String("t")).toString();
            // The previous cell's text must go, or a cell without a value would repeat it.
            m_value.clear();
            m_inline.clear();
            m_inCell = true;
        } else if (!m_inCell) {
            return;
        } else if (name == QLatin1String("v")) {
            m_inValue = true;
        } else if (name == QLatin1String("t")) {
            m_inInlineText = true;
        } else if (name == QLatin1String("rPh")) {
            // Phonetic runs hold reading hints for the text beside them. While the depth is above
            // zero their characters are skipped.
            ++m_phonetic;
        }
    }

    void End(QStringView name)
    {
        if (name == QLatin1String("sheetData")) {
            m_inData = false;
        } else if (name == QLatin1String("v")) {
            m_inValue = false;
        } else if (name == QLatin1String("t")) {
            m_inInlineText = false;
        } else if (name == QLatin1String("rPh")) {
            m_phonetic = std::max(m_phonetic - 1, 0);
        } else if (name == QLatin1String("c") && m_inCell) {
            m_inCell = false;
            // The text is complete only at the closing tag, so the cell is placed here and not in
            // Start.
            Place(m_cellCol, m_cellRow, CellText());
        }
    }

    QString CellText() const
    {
        if (m_type == QLatin1String("s")) {
            bool ok = false;
            const int index = m_value.trimmed().toInt(&ok);
            // An index outside the list gives an empty string, because QStringList::value checks
            // its range.
            return ok ? m_shared.value(index) : QString();
        }
        // The second condition covers a cell that holds inline text without being marked as such.
        if (m_type == QLatin1String("inlineStr") || (m_value.isEmpty() && !m_inline.isEmpty()))
            return m_inline;
        if (m_type == QLatin1String("b")) {
            const QString v = m_value.trimmed();
            return v == QLatin1String("1") ? QStringLiteral("TRUE") : v == QLatin1String("0") ? QStringLiteral("FALSE") : v;
        }
        // Formula strings, error values and ISO dates stay as written. Sending them on to
        // NumberText would rewrite a formula string such as "007" to "7".
        if (m_type == QLatin1String("str") || m_type == QLatin1String("e") || m_type == QLatin1String("d"))
            return m_value;
        return NumberText(m_value);
    }

    void Place(int col, int row, const QString &text)
    {
        // Cells beyond the limits are dropped without an error and do not widen the sheet.
        if (col < 0 || row < 0 || col >= m_limits.maxColumns || row >= m_limits.maxRows)
            return;
        // The size is taken before the test for empty text, so a cell without text still counts:
        // an empty D10 alone gives 4 columns and 10 rows.
        m_sheet.colCount = std::max(m_sheet.colCount, col + 1);
        m_sheet.rowCount = std::max(m_sheet.rowCount, row + 1);
        if (text.isEmpty())
            return;
        if (row != m_bufferRow)
            Flush();
        m_bufferRow = row;
        // The gaps are filled with empty strings: after A and C the buffer holds three entries
        // with the middle one empty.
        if (m_buffer.size() <= col)
            m_buffer.resize(col + 1);
        m_buffer[col] = text;
    }

    void Flush()
    {
        if (m_bufferRow < 0)
            return;
        StringTable &t = m_sheet.cells;
        // The row count only grows here, so a row that comes back late does not cut off the rows
        // below it.
        t.SetRowCount(std::max(t.RowCount(), m_bufferRow + 1));
        // Rows normally arrive in rising order, and a row below all those written so far can be
        // stored whole with one call.
        if (m_bufferRow > m_lastFlushed) {
            t.SetRows(m_bufferRow, m_buffer);
            m_lastFlushed = m_bufferRow;
        } else {
            // A row that came back out of order: its earlier cells stay.
            for (int c = 0; c < m_buffer.size(); ++c) {
                // An empty entry is a gap in the buffer, not a value; writing it would erase a
                // cell stored earlier.
                if (!m_buffer[c].isEmpty())
                    t.SetCells(c, m_bufferRow, m_buffer[c]);
            }
        }
        m_buffer.clear();
        m_bufferRow = -1;
    }

    // Both are references, so the string list and the limits must outlive the builder.
    const QStringList &m_shared;
    const XlsxReadLimits &m_limits;
    XlsxSheet m_sheet;
    bool m_inData = false;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInlineText = false;
    int m_phonetic = 0;
    int m_row = -1;
    int m_lastCol = -1;
    int m_cellCol = 0;
    int m_cellRow = 0;
    QString m_type;
    QString m_value;
    QString m_inline;
    QStringList m_buffer;
    // A value of -1 means the buffer is empty and Flush has nothing to do.
    int m_bufferRow = -1;
    // The highest row written so far; Flush uses it to tell a new row from a returning one.
    int m_lastFlushed = -1;
};

// Gathers the strings in document order, because cells refer to them by their position in this
// list. An item may be split into several formatted runs, and their texts are joined into one
// string.
bool ReadSharedStrings(Package &package, const QString &part, qint64 cap, QStringList &strings, QString &error)
{
    bool inItem = false;
    bool inText = false;
    int phonetic = 0;
    QString text;
    return ParsePart(
        package, part, cap,
        [&](const QXmlStreamReader &xml) {
            const QStringView name = xml.name();
            switch (xml.tokenType()) {
            case QXmlStreamReader::StartElement:
                if (name == QLatin1String("si")) {
                    inItem = true;
                    text.clear();
                } else if (name == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (name == QLatin1String("t")) {
                    inText = inItem;
                }
                break;
            case QXmlStreamReader::EndElement:
                if (name == QLatin1String("si")) {
                    // Empty items are added as well; leaving one out would shift the index of each
                    // string after it.
                    strings << text;
                    inItem = false;
                } else if (name == QLatin1String("rPh")) {
                    phonetic = std::max(phonetic - 1, 0);
                } else if (name == QLatin1String("t")) {
                    inText = false;
                }
                break;
            case QXmlStreamReader::Characters:
                if (inText && phonetic == 0)
                    text += xml.text();
                break;
            default: break;
            }
        },
        error);
}

} // namespace

// Follows the package's own links: root relationships to the workbook, the workbook's first sheet
// to its relationship id, and that id to the sheet part. Most failures are told through
// result.error with the status left at its initial value; a workbook without sheets is told
// through the status alone.
XlsxReadResult ReadXlsxFirstSheet(const QString &fileName, const XlsxReadLimits &limits)
{
    XlsxReadResult result;
    Package package;
    if (!package.Open(fileName, result.error))
        return result;

    // The package's relationships name the workbook part.
    QString workbook = QStringLiteral("xl/workbook.xml");
    QHash<QString, Relationship> rootRels;
    if (!ReadRelationships(package, QString(), limits.maxSmallPartBytes, rootRels, result.error))
        return result;
    for (const Relationship &rel : std::as_const(rootRels)) {
        if (IsType(rel, QLatin1String("officeDocument")) && !rel.target.isEmpty()) {
            workbook = rel.target;
            break;
        }
    }
    if (!package.Has(workbook)) {
        result.error = kBrokenFile;
        return result;
    }

    // The first sheet in the workbook's order and its relationship id.
    QString sheetId;
    bool sawSheet = false;
    if (!ParsePart(
            package, workbook, limits.maxSmallPartBytes,
            [&](const QXmlStreamReader &xml) {
                // Later sheets are ignored, but the part is still parsed to its end, so a damaged
                // workbook is refused all the same.
                if (sawSheet || xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
                    return;
                sawSheet = true;
                for (const QXmlStreamAttribute &a : xml.attributes()) {
                    // The relationship id is the "id" attribute that has a namespace. Comparing
                    // the local name works whatever prefix the file uses.
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        sheetId = a.value().toString();
                }
            },
            result.error))
        return result;
    if (!sawSheet) {
        result.status = XlsxReadStatus::NoSheet;
        return result;
    }

    QHash<QString, Relationship> rels;
    if (!ReadRelationships(package, workbook, limits.maxSmallPartBytes, rels, result.error))
        return result;
    // An unknown id gives a default relationship with an empty target, which the next check
    // refuses.
    const QString sheetPart = rels.value(sheetId).target;
    if (sheetPart.isEmpty() || !package.Has(sheetPart)) {
        result.error = QStringLiteral("в книге не найден её первый лист");
        return result;
    }
    // The shared strings are read before the sheet because the builder looks them up as each cell
    // closes. A workbook without that part leaves the list empty.
    QStringList shared;
    for (const Relationship &rel : std::as_const(rels)) {
        if (IsType(rel, QLatin1String("sharedStrings")) && !rel.target.isEmpty() && package.Has(rel.target)) {
            if (!ReadSharedStrings(package, rel.target, limits.maxSharedStringsBytes, shared, result.error))
                return result;
            break;
        }
    }

    SheetBuilder builder(shared, limits);
    // std::ref is needed: std::function would otherwise store a copy of the builder, and Finish
    // would be called on one that had received no cells.
    if (!ParsePart(package, sheetPart, limits.maxSheetBytes, std::ref(builder), result.error))
        return result;
    // The sheet is taken only after the whole part has been read, so a failure midway does not
    // hand out half a table.
    result.sheet = builder.Finish();
    result.status = XlsxReadStatus::Ok;
    return result;
}
