/*
 * Maps the GTIN cards between a settings file and the cells of a grid. The key table drives both
 * directions: a key's position in it is its grid column, and a key outside it is skipped on
 * reading. ReadGtinCardGrid replaces the whole grid, so JoinGtinCards has to run after it to lay
 * the cards over the list's rows. A save goes the other way: GtinCardWrites decides which keys are
 * written or removed, and WriteGtinCard applies that to one section. CardValueToIni and
 * CardValueFromIni sit at the file's edge, so the rest handles plain values. No call leaves state
 * behind for the next.
 */
#include "catalogue/core/gtin_card_file.h"

#include "catalogue/core/gtin_card_rows.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <vector>

namespace nk {

// The position is the column: "price" is the eleventh entry, index 10, so it fills column 41. An
// entry put in the middle shifts the columns of those after it.
const QList<GtinCardKey> &GtinCardKeys()
{
    static const QList<GtinCardKey> keys = {
        {"nameprint", u"Наименование для печати"},
        {"brandprint", u"Товарный знак"},
        {"country", u"Страна"},
        {"produser", u"Производитель"},
        {"inn", u"ИНН"},
        {"adres", u"Адрес"},
        {"telefon", u"Телефон"},
        {"email", u"E-Mail"},
        {"www", u"Сайт"},
        {"ean", u"EAN13"},
        {"price", u"Цена"},
        {"sno", u"Ставка НДС"},
        {"OzonArt", u"ОЗОН артикул"},
        {"OzonId", u"ОЗОН ID"},
        {"quantity", u"В упаковке"},
        {"dp1Name", u"Имя Р1"},
        {"dp1Value", u"Знач Р1"},
        {"dp2Name", u"Имя Р2"},
        {"dp2Value", u"Знач Р2"},
        {"dp3Name", u"Имя Р3"},
        {"dp3Value", u"Знач Р3"},
        {"dp4Name", u"Имя Р4"},
        {"dp4Value", u"Знач Р4"},
        {"dp5Name", u"Имя Р5"},
        {"dp5Value", u"Знач Р5"},
        {"deskription", u"Описание"},
        {"picture", u"Рисунок"},
    };
    return keys;
}

int GtinCardColumn(const QString &key)
{
    const QList<GtinCardKey> &keys = GtinCardKeys();
    for (int i = 0; i < keys.size(); ++i)
        if (key.compare(QLatin1String(keys[i].key), Qt::CaseInsensitive) == 0)
            return kGtinCardFirstColumn + i;
    return -1;
}

namespace {

QString CharReference(char32_t code)
{
    return QStringLiteral("&#%1;").arg(uint(code));
}

// Tells the characters a value can't keep at its first or last place: a blank or control
// character, and either kind of quote.
bool LostAtEnds(QChar c)
{
    return c.unicode() <= 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

} // namespace

// Works character by character, so "A&#B" becomes "A&#38;#B", while "A&B" stays as it is because
// its "&" can't be taken for a reference.
QString CardValueToIni(const QString &value)
{
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value[i];
        // A character beyond 16 bits takes two units of the string but gets one reference with its
        // full code; the second unit is skipped.
        if (c.isHighSurrogate() && i + 1 < n && value[i + 1].isLowSurrogate()) {
            out += CharReference(QChar::surrogateToUcs4(c, value[i + 1]));
            ++i;
            continue;
        }
        // For a value of one character both ends are the same place, so a lone blank is written as
        // "&#32;". Blanks and quotes further in stay as typed.
        const bool atEnd = i == 0 || i == n - 1;
        const bool reference =
            c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0 || (atEnd && LostAtEnds(c))
            || (c == QLatin1Char('&') && i + 1 < n && value[i + 1] == QLatin1Char('#')) || !FitsCp1251(QString(c));
        if (reference)
            out += CharReference(c.unicode());
        else
            out += c;
    }
    return out;
}

// Undoes CardValueToIni. A text that holds no well-formed reference comes back unchanged.
QString CardValueFromIni(const QString &text)
{
    // Most values hold no reference: found by a search for the character, not the pair.
    const QStringView view(text);
    qsizetype amp = view.indexOf(u'&');
    while (amp >= 0 && (amp + 1 >= view.size() || view[amp + 1] != u'#'))
        amp = view.indexOf(u'&', amp + 1);
    if (amp < 0)
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == QLatin1Char('&') && i + 2 < n && text[i + 1] == QLatin1Char('#')) {
            qsizetype end = i + 2;
            // Stops after eight digits, which keeps the number well inside a uint. The code must
            // also be closed by ";" and be no higher than 0x10FFFF, else the "&" is copied as
            // plain text.
            while (end < n && end - i < 10 && text[end].isDigit())
                ++end;
            bool ok = false;
            const uint code =
                end > i + 2 && end < n && text[end] == QLatin1Char(';') ? text.mid(i + 2, end - i - 2).toUInt(&ok) : 0;
            if (ok && code <= 0x10FFFF) {
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
                // Goes on after the ";", so a decoded "&" isn't looked at again: "&#38;#49;" gives
                // "&#49;" and not "1".
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString OneLineDescription(const QString &text)
{
    return QString(text).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

// "12,5" with "," as separator gives "12,50". Both marks become a point first, so "1,234.5" turns
// into "1.234.5", which is no number, and the result is empty.
QString TwoDecimalPrice(const QString &text, QChar separator)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return QString();
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), separator);
}

// The grid is replaced even when the list can't be read; it then holds the single blank row of an
// unopened GtinCardRows.
bool ReadGtinCardGrid(const QString &listFile, bool vetColumns, StringTable &grid)
{
    GtinCardRows rows;
    const bool read = rows.Open(listFile, vetColumns);
    rows.ToTable(grid);
    return read;
}

void JoinGtinCards(const QString &cardFile, StringTable &grid)
{
    if (!QFileInfo::exists(cardFile))
        return;
    TIniFile ini(cardFile);
    QStringList sections;
    ini.ReadSections(sections);
    // Lower-case names, so that the GTIN of a row finds its section whatever the case of either.
    QSet<QString> present;
    for (const QString &s : sections)
        present.insert(s.toLower());
    if (present.isEmpty())
        return;
    // The cards of the list's rows, read in one go: a list of many thousand GTINs would
    // otherwise read the file once per row.
    QList<int> rows;
    QStringList gtins;
    // Row 0 is the list's header and gets no card. `rows` and `gtins` grow together: entry i of
    // both belongs to the same row.
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString gtin = grid.Cells(1, r);
        if (!gtin.isEmpty() && present.contains(gtin.toLower())) {
            rows << r;
            gtins << gtin;
        }
    }
    QList<QStringList> values;
    ini.ReadSectionValuesOf(gtins, values);
    for (int i = 0; i < rows.size() && i < values.size(); ++i) {
        for (const QString &pair : values[i]) {
            // The first "=" ends the key; later ones belong to the value, so "www=a=b" gives
            // "a=b".
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const int col = GtinCardColumn(pair.left(eq));
            if (col >= 0)
                grid.SetCells(col, rows[i], CardValueFromIni(pair.mid(eq + 1)));
        }
    }
}

// Each key gets an entry even when it isn't to be kept: it is then a removal, which clears what an
// earlier save left in the card.
QList<CardKeyWrite> GtinCardWrites(const GtinCardInput &input, const QString &zeroPrice)
{
    QList<CardKeyWrite> writes;
    const auto typed = [&input](const char *key) { return input.typed.value(QLatin1String(key)); };
    const auto put = [&writes](const char *key, const QString &value, bool write) {
        writes << CardKeyWrite{QLatin1String(key), write ? value : QString(), !write};
    };
    const QString name = typed("nameprint").trimmed();
    // A name equal to the catalogue's is removed rather than stored, so the card holds only a name
    // that differs.
    put("nameprint", name, !name.isEmpty() && name != input.catalogueName.trimmed());
    // The brand is kept as typed; only the comparison is trimmed.
    const QString brand = typed("brandprint");
    put("brandprint", brand, !brand.trimmed().isEmpty() && brand.trimmed() != input.catalogueBrand.trimmed());
    for (const char *key : {"country", "produser", "inn",      "adres",    "telefon", "email",    "www",     "ean",
                            "OzonId",  "OzonArt",  "quantity", "picture",  "dp1Name", "dp1Value", "dp2Name", "dp2Value",
                            "dp3Name", "dp3Value", "dp4Name",  "dp4Value", "dp5Name", "dp5Value"}) {
        const QString value = typed(key).trimmed();
        put(key, value, !value.isEmpty());
    }
    const QString description = OneLineDescription(typed("deskription"));
    put("deskription", description, !description.isEmpty());
    const QString price = typed("price").trimmed();
    // Compared as text with `zeroPrice`, so a zero written in another form counts as a price.
    const bool priced = !price.isEmpty() && price != zeroPrice;
    put("price", price, priced);
    // The rate depends on the price alone: with a price it is written even when empty, without one
    // it is removed even when typed.
    put("sno", typed("sno").trimmed(), priced);
    // "pNDC" has no grid column. It goes together with the price and is left alone while there is
    // one.
    if (!priced)
        put("pNDC", QString(), false);
    return writes;
}

bool WriteGtinCard(const QString &cardFile, const QString &gtin, const QList<CardKeyWrite> &writes)
{
    // The keys are written into a copy beside the file, which then replaces the file in one
    // go: a refused key leaves the card as it was, not half saved.
    QByteArray before;
    QFile current(cardFile);
    // A missing card file is no failure: the copy starts empty and the commit creates the file.
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        before = current.readAll();
        current.close();
    }
    const QFileInfo info(cardFile);
    QTemporaryFile copy(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!copy.open() || copy.write(before) != before.size() || !copy.flush())
        return false;
    // Closing keeps the copy on disk under its name, so the settings file can open it; the copy is
    // deleted when `copy` goes out of scope.
    copy.close();
    try {
        // `ini` lives only inside this block, so it is gone before the copy is read back below.
        TIniFile ini(copy.fileName());
        for (const CardKeyWrite &w : writes) {
            if (w.remove)
                ini.DeleteKey(gtin, w.key);
            else
                ini.WriteString(gtin, w.key, CardValueToIni(w.value));
        }
    } catch (const EIniFileException &) {
        return false;
    }
    QFile edited(copy.fileName());
    if (!edited.open(QIODevice::ReadOnly))
        return false;
    const QByteArray after = edited.readAll();
    edited.close();
    // The card file changes only at the commit; a return before it drops what was written.
    QSaveFile out(cardFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(after) != after.size())
        return false;
    return out.commit();
}

std::vector<int> SortedGtinCardRows(const StringTable &grid, int col, int mode)
{
    std::vector<int> order;
    if (grid.RowCount() < 2)
        return order;
    if (mode == 0 || col == 0) {
        order.resize(size_t(grid.RowCount() - 1));
        // The keys include the header's, so a row number is its own index here. Padding makes text
        // order follow the numbers: "7" and "12" compare as "00000007" and "00000012". Rows with
        // equal keys keep their order.
        QStringList keys;
        keys.reserve(grid.RowCount());
        for (int r = 0; r < grid.RowCount(); ++r)
            keys << grid.Cells(0, r).rightJustified(8, QLatin1Char('0'));
        for (int r = 1; r < grid.RowCount(); ++r)
            order[size_t(r - 1)] = r;
        std::stable_sort(order.begin(), order.end(),
                         [&keys](int a, int b) { return CompareAnsi(keys[a], keys[b]) < 0; });
    } else {
        // The table's sort covers the header too, so row 0 is taken out of the result.
        for (int r : grid.SortedRows(col, mode == 2 ? Qt::DescendingOrder : Qt::AscendingOrder))
            if (r != 0)
                order.push_back(r);
    }
    return order;
}

void SortGtinCardRows(StringTable &grid, int col, int mode)
{
    // With fewer than two data rows there is no order to change.
    if (grid.RowCount() < 3)
        return;
    const std::vector<int> order = SortedGtinCardRows(grid, col, mode);
    StringTable sorted(grid.ColCount(), grid.RowCount());
    sorted.SetRows(0, grid.Rows(0));
    for (size_t i = 0; i < order.size(); ++i)
        sorted.SetRows(int(i) + 1, grid.Rows(order[i]));
    grid = std::move(sorted);
}

QString ImportValueOf(const QStringList &lines, const QString &gtin)
{
    QString key = gtin.trimmed();
    // "04601234567890" is looked for as "4601234567890", so it also finds lines that hold the
    // 13-character form.
    if (key.size() == 14)
        key = key.mid(1);
    // An empty key would be contained in the very first line and return its value.
    if (key.isEmpty())
        return QString();
    for (const QString &line : lines) {
        if (!line.contains(key))
            continue;
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        // A line without ";" gives an empty text that isn't null, which tells it from a GTIN found
        // in no line.
        return semicolon < 0 ? QStringLiteral("") : line.mid(semicolon + 1);
    }
    return QString();
}

} // namespace nk
