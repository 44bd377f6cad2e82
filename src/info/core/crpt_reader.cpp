/*
 * Turns a cash register export into text lines and a list of marked items. ReadCrpt checks the
 * signature, the count and the offset table, then gives each byte range between two neighbouring
 * offsets to one Reader. Reader walks the tag-length-value records and appends to the caller's
 * CrptReading, while block records also leave lines in m_tagLines, from which ExamineItem picks an
 * item. Date and number are remembered as their records pass, so ranges must be read in file
 * order. A bad offset throws away everything gathered so far.
 */
#include "info/core/crpt_reader.h"

#include "core/text_helpers.h"
#include "info/core/fiscal_texts.h"
#include "platform/cp1251.h"

#include <cstdint>

namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters: bytes 34 12 give
// 0x1234.
uint32_t Le16(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t Le32(const uint8_t *p)
{
    // The casts come before the shifts because a plain byte would be promoted to a signed int, and
    // shifting that by 24 could reach its sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Document-level records whose values are lists of records.
bool IsBlock(int tag)
{
    switch (tag) {
    case 1059:
    case 1084:
    case 1157:
    case 1158:
    case 1174:
    case 1194: return true;
    default: return false;
    }
}

// Records inside a block that are lists again (1162 is the product code).
bool IsNested(int tag)
{
    // 1162 is listed so that Block passes it to Nested, which decodes it as raw bytes and not as a
    // list.
    return (tag >= 1129 && tag <= 1133) || tag == 1145 || tag == 1146 || tag == 1162 || tag == 1163 || tag == 1223
           || tag == 1224 || tag == 1232 || tag == 1233;
}

const QString kHyphens = QStringLiteral("   ----------------------");

// Calls `record(tag, value, length)` for each whole record of [p, p + size). A record whose
// value runs past the end stops the walk: its tag and length go to `overrun`. One to three
// bytes left over cannot hold a record and are passed by.
struct Overrun {
    // Tag and length mean something only when this is true.
    bool found = false;
    int tag = 0;
    uint32_t length = 0;
};

template <typename F>
Overrun WalkRecords(const uint8_t *p, qsizetype size, F &&record)
{
    qsizetype at = 0;
    while (size - at >= 4) {
        const int tag = int(Le16(p + at));
        const uint32_t length = Le16(p + at + 2);
        // Compared with what is left after the four header bytes: with 10 bytes remaining a length
        // of 6 fits and 7 is an overrun.
        if (qsizetype(length) > size - at - 4)
            return Overrun{true, tag, length};
        record(tag, p + at + 4, int(length));
        // Moves at least four bytes, so a record of length zero cannot stall the loop.
        at += 4 + qsizetype(length);
    }
    return {};
}

QString OverrunLine(const Overrun &o, const QString &where)
{
    return QStringLiteral("Запись (тег %1) длиной %2 байт выходит за конец %3; остаток %3 пропущен")
        .arg(o.tag)
        .arg(o.length)
        .arg(where);
}

// Serves one whole reading and holds a reference to its result, which must outlive it.
class Reader
{
public:
    Reader(CrptReading &out, QChar decimal) : m_out(out), m_decimal(decimal)
    {
        // The caption is trimmed so that ExamineItem can find it inside a line whatever padding
        // surrounds it.
        const QString gs1 = fiscal::FiscalTag(1305).caption;
        m_gs1Caption = gs1.trimmed();
    }

    void Document(const uint8_t *p, qsizetype size)
    {
        QStringList &text = m_out.text;
        text << QString() << QString(58, QLatin1Char('='));
        if (size < 4) {
            text << QStringLiteral("Документ короче своего заголовка (%1 байт)").arg(size);
            return;
        }
        text << QStringLiteral("Документ:").leftJustified(39) + fiscal::FiscalDocumentName(int(Le16(p)));
        // The declared length is shown but does not steer the walk, which is bounded by the size
        // taken from the offset table.
        text << QStringLiteral("Длина документа:").leftJustified(40) + QString::number(Le16(p + 2));
        const Overrun o = WalkRecords(p + 4, size - 4, [this](int tag, const uint8_t *v, int length) {
            if (IsBlock(tag)) {
                // Emptied first so that an item is built from this block's lines alone.
                m_tagLines.clear();
                Block(tag, v, length);
                ExamineItem();
            } else {
                m_out.text << Format(tag, v, length);
            }
        });
        if (o.found)
            text << OverrunLine(o, QStringLiteral("документа"));
    }

private:
    // Formats a record and keeps the document's date and number as they pass.
    QString Format(int tag, const uint8_t *v, int length)
    {
        QString line = fiscal::FormatFiscalTag(tag, v, length, m_decimal);
        // Columns are counted before Block adds its prefix. The date keeps ten characters from
        // column 40, the number everything from there.
        if (tag == 1012)
            m_date = line.mid(40, 10);
        else if (tag == 1040)
            m_number = line.mid(40);
        return line;
    }

    // Writes the block to the text and adds one m_tagLines entry per inner record; a nested list
    // becomes a single entry with line breaks inside.
    void Block(int tag, const uint8_t *v, int length)
    {
        QStringList &text = m_out.text;
        text << (fiscal::FiscalTag(tag).caption + QStringLiteral("(тег %1)").arg(tag)).leftJustified(42);
        text << kHyphens;
        const Overrun o = WalkRecords(v, length, [&](int inner, const uint8_t *iv, int il) {
            QStringList lines;
            if (IsNested(inner))
                lines = Nested(inner, iv, il);
            else
                lines << Format(inner, iv, il);
            // Both branches yield at least one line, so index 0 exists. Further lines of a nested
            // list carry their own prefix.
            lines[0].prepend(QStringLiteral("  | "));
            text << lines;
            m_tagLines << lines.join(QLatin1Char('\n'));
        });
        if (o.found)
            text << QStringLiteral("  | ") + OverrunLine(o, QStringLiteral("блока"));
        text << kHyphens;
    }

    QStringList Nested(int tag, const uint8_t *v, int length)
    {
        QStringList lines;
        lines << (QStringLiteral("| ") + fiscal::FiscalTag(tag).caption + QStringLiteral(" (%1)").arg(tag))
                     .leftJustified(39);
        if (tag == 1162) {
            if (length < 8) {
                // No room for the code type and the GTIN: the bytes are shown, no code is made.
                lines << QStringLiteral("  | | Код товара короче 8 байт: ")
                             + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(v), length).toHex(' '))
                                   .toUpper();
                return lines;
            }
            // The code type and the GTIN are big-endian, unlike the little-endian record headers.
            const int type = int(v[0]) << 8 | v[1];
            uint64_t gtin = 0;
            // Six bytes make one number, padded to 14 digits below: 00 00 00 00 01 00 is 256 and
            // becomes 00000000000256.
            for (int i = 2; i < 8; ++i)
                gtin = gtin << 8 | v[i];
            const QString gtinText = QStringLiteral("%1").arg(gtin, 14, 10, QLatin1Char('0'));
            const QString serial = FromCp866(reinterpret_cast<const char *>(v + 8), length - 8);
            lines << QStringLiteral("  | | Код типа маркировки").leftJustified(44) + fiscal::ProductCodeTypeText(type);
            lines << QStringLiteral("  | | Идентификатор продукта GTIN").leftJustified(44) + gtinText;
            lines << QStringLiteral("  | | Код идентификации экземпляра").leftJustified(44) + serial;
            // Stored without a prefix, which is how ExamineItem recognises it.
            m_tagLines << QStringLiteral("01") + gtinText + QStringLiteral("21") + serial;
            return lines;
        }
        const Overrun o = WalkRecords(v, length, [&](int inner, const uint8_t *iv, int il) {
            lines << QStringLiteral("  | | ") + Format(inner, iv, il);
        });
        if (o.found)
            lines << QStringLiteral("  | | ") + OverrunLine(o, QStringLiteral("блока"));
        return lines;
    }

    // The last code, name and price of the block's lines win; a block with a code is an item.
    void ExamineItem()
    {
        // The single bar in the prefix keeps these from matching lines of a nested list, which
        // start with two.
        static const QString name = QStringLiteral("  | Наименование товара");
        static const QString price = QStringLiteral("  | Цена за единицу");
        CrptItem item;
        for (const QString &entry : std::as_const(m_tagLines)) {
            const qsizetype at = entry.indexOf(m_gs1Caption);
            if (at >= 0) {
                // The value up to the end of its own line: a nested block holds more lines.
                const qsizetype from = at + m_gs1Caption.size() + 2;
                // Without a line break the length is -1, which takes the rest of the entry.
                const qsizetype end = entry.indexOf(QLatin1Char('\n'), from);
                item.code = TrimControls(entry.mid(from, end < 0 ? -1 : end - from));
            }
            // 2 + 14 + 2 characters and a 13-character serial make 31.
            if (entry.size() == 31 && entry.startsWith(QLatin1String("01")) && entry.mid(16, 2) == QLatin1String("21"))
                item.code = entry;
            if (entry.contains(name))
                item.name = entry.mid(40);
            if (entry.contains(price))
                item.price = entry.mid(40);
        }
        if (item.code.isEmpty())
            return;
        // These are the values last met in the walk, so their records have to come before the
        // block.
        item.date = m_date;
        item.number = m_number;
        m_out.items.push_back(std::move(item));
    }

    CrptReading &m_out;
    QChar m_decimal;
    QString m_gs1Caption;
    QString m_date;
    QString m_number;
    QStringList m_tagLines;
};

} // namespace

CrptReading ReadCrpt(QByteArrayView bytes, QChar decimal)
{
    CrptReading out;
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
    const qsizetype size = bytes.size();
    // The size is tested first because first(4) requires four bytes.
    if (size < 4 || bytes.first(4) != QByteArrayView("CRPT")) {
        out.message = crpt::kNotExportFile;
        return out;
    }
    if (size < 8) {
        out.message = crpt::kDamaged.arg(QStringLiteral("нет числа документов"));
        return out;
    }
    const uint32_t n = Le32(data + 4);
    if (n == 0) {
        out.message = crpt::kNoDocuments;
        return out;
    }
    // Computed in 64 bits, since four times a large count would overflow 32. Three offsets give 8
    // + 12 = 20.
    const qint64 area = 8 + 4 * qint64(n);
    if (area > size) {
        out.message = crpt::kDamaged.arg(QStringLiteral("таблица смещений документов выходит за конец файла"));
        return out;
    }
    Reader reader(out, decimal);
    // Offsets count from the end of the table: with three offsets 0, 50 and 120 the documents are
    // bytes 20 to 70 and 70 to 140.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t from = Le32(data + 8 + 4 * qint64(i));
        const uint32_t to = Le32(data + 8 + 4 * qint64(i) + 4);
        if (to < from) {
            out = CrptReading{};
            out.message = crpt::kDamaged.arg(QStringLiteral("документ %1 кончается раньше, чем начинается").arg(i + 1));
            return out;
        }
        // As `to` is not below `from`, this one check bounds both ends.
        if (area + qint64(to) > size) {
            out = CrptReading{};
            out.message = crpt::kDamaged.arg(QStringLiteral("документ %1 выходит за конец файла").arg(i + 1));
            return out;
        }
        reader.Document(data + area + from, qsizetype(to - from));
    }
    out.ok = true;
    return out;
}
