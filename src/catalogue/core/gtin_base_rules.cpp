/*
 * Turns catalogue cards into table rows, and those rows into the ";"-separated lines of a GTIN
 * base file. CardToRow lays a card out by the descriptor's rules, and ListedRows puts the result
 * in place of the row that listed the card. BaseLines then renders the rows by the recipe, and
 * SaveGtinBaseLines merges them by GTIN into the existing file. The heading CardToRow stores in
 * the row matters later too: LineOf reads it back to choose between the main and the other column
 * layout, so both stages have to use the same heading column.
 */
#include "catalogue/core/gtin_base_rules.h"

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/own_card_rules.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>

namespace nk {

namespace {

// A card without a heading always belongs to the main layout.
bool IsOtherLayout(const CardDescriptor &d, const QString &heading)
{
    return !heading.isEmpty() && d.editor.otherLayoutGroups.contains(heading);
}

// The first (or last) attribute of the id's value; null when the card has none.
QString FirstAttr(const NkCardObject &card, int id, bool last = false)
{
    // Attribute ids are held as text, so the number is converted once and compared as a string.
    const QString key = QString::number(id);
    QString found;
    for (const NkAttr &a : card.goodAttrs)
        if (a.id == key) {
            found = a.value;
            if (!last)
                break;
        }
    return found;
}

bool BeginsWithTwoDigits(const QString &text)
{
    return text.size() >= 2 && text[0].isDigit() && text[1].isDigit();
}

QString Quoted(const QString &value, bool entities)
{
    QString text = value;
    // Entities come first; after them no plain quote is left to double. Сок "А" is written as "Сок
    // &quot;А&quot;" with entities and as "Сок ""А""" without.
    if (entities)
        text = QuotesToEntities(text);
    // A quote left in a quoted field is doubled, so the readers still find the field's end.
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A 13-digit GTIN gains one zero, a longer text than 14 stays as it is, and an empty one becomes
// fourteen zeros.
QString Gtin14(const QString &gtin)
{
    return gtin.size() < 14 ? QString(14 - gtin.size(), QLatin1Char('0')) + gtin : gtin;
}

} // namespace

QStringList CardToRow(const CardDescriptor &d, const NkCardObject &card, const QString &listedGtin)
{
    const CardRowRules &r = d.cardRow;
    QStringList row(d.tableWidth);
    // Columns that are -1 or beyond the table's width are ignored, so a descriptor leaves out a
    // value simply by not giving it a column.
    const auto put = [&row](int col, const QString &text) {
        if (col >= 0 && col < row.size())
            row[col] = text;
    };
    put(r.goodIdColumn, card.goodId);
    put(r.statusColumn, GoodStatusText(card.goodStatus));
    put(r.gtinColumn, listedGtin);
    put(r.nameColumn, card.goodName);
    put(r.brandColumn, card.brandName);
    put(r.kindColumn, KindOfCard(d, r.kindOrder, card));
    // Categories that begin with two digits are passed over; of the others the last one stays,
    // since each overwrites the one before.
    for (const QString &category : card.categories)
        if (!BeginsWithTwoDigits(category))
            put(r.categoryColumn, category);
    // Without a heading attribute the heading is cut from the code: 0401201109 gives 0401.
    QString heading = FirstAttr(card, r.headingAttr, r.lastHeading);
    if (heading.isNull())
        heading = FirstAttr(card, r.codeAttr).left(4);
    put(r.headingColumn, heading);

    const bool other = IsOtherLayout(d, heading);
    const QStringList countries = CountriesOf(d);
    // One attribute may fill several columns. When an attribute is repeated, the later value
    // overwrites the earlier, unlike FirstAttr, which by default stops at the first.
    for (const NkAttr &a : card.goodAttrs)
        for (const AttrColumn &c : r.attrs) {
            if (a.id != QString::number(c.attrId) || (c.layout == RowLayout::Main && other)
                || (c.layout == RowLayout::Other && !other))
                continue;
            switch (c.part) {
            case AttrPart::Value: put(c.column, a.value); break;
            case AttrPart::ValueType: put(c.column, a.valueType); break;
            case AttrPart::Number:
            case AttrPart::Date: {
                const NumberAndDate split = SplitNumberAndDate(a.value);
                // A value without a recognised date fills neither the number nor the date column,
                // so whatever the cell held stays.
                if (split.hasDate)
                    put(c.column, c.part == AttrPart::Number ? split.number : split.date);
                break;
            }
            case AttrPart::Country: {
                const QString entry = CountryEntry(countries, a.value);
                if (entry.isEmpty())
                    break;
                const qsizetype bar = entry.indexOf(QLatin1Char('|'));
                // Takes the two characters before the bar, "RU" from "(RU|RUS)", or the only one
                // there is when the bar stands at 1.
                put(c.column, bar < 0 ? entry : entry.mid(std::max<qsizetype>(0, bar - 2), bar < 2 ? bar : 2));
                break;
            }
            }
        }
    return row;
}

ListedRows::ListedRows(const CardDescriptor &d, const StringTable &table)
    : m_d(d),
      m_gtinCol(int(d.listColumns.indexOf(QStringLiteral("GTIN"))))
{
    // Row numbers are remembered per id in ascending order, so the table must not gain, lose or
    // reorder rows between construction and Convert.
    const int idCol = int(d.listColumns.indexOf(QStringLiteral("ID Товара")));
    for (int row = 1; row < table.RowCount(); ++row)
        m_rows[table.Cells(idCol, row)].append(row);
}

int ListedRows::Convert(const QList<NkCardObject> &cards, StringTable &table)
{
    int done = 0;
    for (const NkCardObject &card : cards) {
        auto it = m_rows.find(card.goodId);
        if (card.goodId.isEmpty() || it == m_rows.end() || it->isEmpty())
            continue;
        // Taking the row off the list means it is filled once. If an id stands in rows 3 and 7,
        // its first card goes to 3, the second to 7, and a third is skipped.
        const int row = it->takeFirst();
        // The listed GTIN is read before SetRows replaces the row that holds it.
        table.SetRows(row, CardToRow(m_d, card, table.Cells(m_gtinCol, row)));
        ++done;
    }
    return done;
}

void CellsOnOneLine(StringTable &table)
{
    // The title row is included. A "\r\n" pair becomes two blanks here, one for each character,
    // where LineBreaksAsBlanks makes it one.
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col) {
            QString text = table.Cells(col, row);
            if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
                continue;
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            table.SetCells(col, row, text);
        }
}

QString LineBreaksAsBlanks(QString text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    // The pair has to be replaced before the single characters, or "a\r\nb" would get two blanks
    // instead of one.
    return text.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QList<QStringList> DetailBatches(const StringTable &table, int size)
{
    // A size of 0 or less becomes 1 and anything above 25 becomes 25: 60 rows with a size of 40
    // give batches of 25, 25 and 10.
    size = std::clamp(size, 1, 25);
    QList<QStringList> batches;
    QStringList batch;
    for (int row = 1; row < table.RowCount(); ++row) {
        batch << table.Cells(1, row);
        if (batch.size() == size) {
            batches << batch;
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        batches << batch;
    return batches;
}

QString BaseTitleLine(const GtinBaseRecipe &recipe)
{
    QStringList titles;
    // A title containing a blank is quoted even when the recipe leaves titles unquoted.
    for (const BaseField &f : recipe.fields)
        titles << (recipe.titlesQuoted || f.title.contains(QLatin1Char(' ')) ? Quoted(f.title, false) : f.title);
    // Each empty title adds one more separator: titles A and B with one empty title give "A;B;".
    for (int i = 0; i < recipe.emptyTitles; ++i)
        titles << QString();
    return titles.join(QLatin1Char(';'));
}

namespace {

// The country list's entry of each two-letter code ("(" + code + "|"), the first one that has it.
QHash<QString, QString> CountryEntriesByCode(const CardDescriptor &d)
{
    QHash<QString, QString> entries;
    for (const QString &entry : CountriesOf(d)) {
        const qsizetype bar = entry.indexOf(QLatin1Char('|'));
        // Searching backwards from the bar finds the bracket nearest the code, so brackets inside
        // the country's name do no harm.
        const qsizetype open = bar < 0 ? -1 : entry.lastIndexOf(QLatin1Char('('), bar);
        if (open < 0)
            continue;
        const QString code = entry.mid(open + 1, bar - open - 1);
        if (!entries.contains(code))
            entries.insert(code, entry);
    }
    return entries;
}

QString LineOf(const CardDescriptor &d, const QStringList &row, const QString &inn,
               const QHash<QString, QString> &countries)
{
    const GtinBaseRecipe &recipe = d.gtinBase;
    const bool other = IsOtherLayout(d, row.value(d.cardRow.headingColumn));
    QString line;
    for (const BaseField &f : recipe.fields) {
        const QList<int> &columns = other ? f.otherColumns : f.columns;
        QString value;
        switch (f.value) {
        case BaseValue::Zero: value = QStringLiteral("0"); break;
        // A field without columns asks for column -1, which reads as an empty text rather than
        // failing.
        case BaseValue::Gtin14: value = Gtin14(row.value(columns.value(0, -1))); break;
        case BaseValue::Cells: {
            QStringList cells;
            for (int col : columns)
                cells << row.value(col);
            value = cells.join(QLatin1Char(' '));
            // The own column counts only when the whole joined value equals `ownWhen`: a cell
            // reading "НЕТ В СПРАВОЧНИКЕ" gives way to the value typed beside it.
            const int own = other ? f.otherOwnColumn : f.ownColumn;
            if (own >= 0 && !f.ownWhen.isEmpty() && value == f.ownWhen)
                value = row.value(own);
            break;
        }
        case BaseValue::Country: value = countries.value(row.value(columns.value(0, -1))); break;
        case BaseValue::Inn: value = inn.trimmed(); break;
        case BaseValue::InnAsTyped: value = inn; break;
        case BaseValue::Blank: value = QStringLiteral(" "); break;
        }
        // A line break of the card's own words would end the record in the middle.
        value = LineBreaksAsBlanks(value);
        // The first field is recognised by its address and not by an empty line, so a separator
        // still follows a first field whose value is empty.
        if (&f != &recipe.fields.first())
            line += QLatin1Char(';');
        line += f.quoted ? Quoted(value, f.entities) : value;
    }
    if (recipe.endSeparator)
        line += QLatin1Char(';');
    return line;
}

} // namespace

QString BaseLine(const CardDescriptor &d, const QStringList &row, const QString &inn)
{
    return LineOf(d, row, inn, CountryEntriesByCode(d));
}

QStringList BaseLines(const CardDescriptor &d, const StringTable &table, const QString &inn)
{
    QStringList lines;
    if (d.gtinBase.fields.isEmpty())
        return lines;
    // Built once for all rows; BaseLine builds it anew on every call.
    const QHash<QString, QString> countries = CountryEntriesByCode(d);
    for (int row = 1; row < table.RowCount(); ++row)
        if (!table.Cells(d.cardRow.gtinColumn, row).isEmpty())
            lines << LineOf(d, table.Rows(row), inn, countries);
    return lines;
}

QString BaseLineGtin(const QString &line)
{
    // The GTIN is taken from the second field, so a recipe whose lines are merged must write it
    // there. Padding lets a 13-digit GTIN in the file match its 14-digit form.
    return Gtin14(SplitDelimitedRow(line).value(1).trimmed());
}

QStringList MergeBaseLines(const GtinBaseRecipe &recipe, const QStringList &fileLines, const QStringList &newLines)
{
    QStringList lines = fileLines;
    if (lines.isEmpty())
        lines << BaseTitleLine(recipe);
    if (recipe.appendOnly)
        return lines + newLines;
    // The lines of each GTIN; a GTIN written again keeps its first line's place, and its
    // other lines (an older writer appended one a run) go.
    QHash<QString, QList<int>> linesOf;
    for (int i = 1; i < lines.size(); ++i)
        linesOf[BaseLineGtin(lines[i])].append(i);
    // Runs parallel to `lines`, so the two must grow together. Lines are marked and not removed at
    // once because `linesOf` holds their positions.
    QList<bool> dropped(lines.size());
    for (const QString &line : newLines) {
        QList<int> &places = linesOf[BaseLineGtin(line)];
        if (places.isEmpty()) {
            places.append(int(lines.size()));
            lines << line;
            dropped << false;
            continue;
        }
        lines[places.first()] = line;
        for (qsizetype i = 1; i < places.size(); ++i)
            dropped[places[i]] = true;
        places.resize(1);
    }
    QStringList merged;
    merged.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!dropped[i])
            merged << lines[i];
    return merged;
}

QString SaveGtinBaseLines(const GtinBaseRecipe &recipe, const QString &path, const QStringList &newLines)
{
    QStringList lines;
    // A missing file is simply started anew, but one that can't be read stops the save, since
    // writing would replace its records with the new lines alone.
    if (QFile::exists(path)) {
        QString text;
        if (!ReadCp1251File(path, text))
            return QStringLiteral("Не удалось прочитать файл \"%1\"; сведения о карточках в него не записаны")
                .arg(path);
        lines = SplitTextLines(text);
        // Trailing empty lines would otherwise be kept as records, with new lines added after
        // them.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    lines = MergeBaseLines(recipe, lines, newLines);
    // QSaveFile replaces the target only on commit, so a failed open or a short write leaves the
    // old file as it was.
    QSaveFile file(path);
    const QByteArray bytes = ToCp1251(lines.join(QLatin1String(kCrLf)) + QLatin1String(kCrLf));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Не удалось записать файл \"%1\"").arg(path);
    // An empty text means success; the other returns carry the message to show.
    return QString();
}

} // namespace nk
