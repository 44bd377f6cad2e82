/*
 * Decides which data rows of a card or set table want a GTIN, fills them, and tests and words
 * GTINs that break the format. CardGtinColumns or SetGtinColumns first turns a descriptor into
 * column numbers and a key rule, and the table functions work from that result alone.
 * RowsWithoutGtin supplies the rows that WriteGtins fills, and Gtin13 is the format test that
 * BadTableGtins applies to filled cells.
 */
#include "catalogue/core/card_gtin_rules.h"

#include "core/gs1_check_digit.h"
#include "core/string_table.h"

#include <QSet>

namespace nk {

namespace {

bool NeedsGtin(const StringTable &table, const GtinColumns &c, int row)
{
    const QString key = table.Cells(c.key, row);
    // Listed keys are compared as they stand, so a key with a trailing blank doesn't match; with
    // anyKey the text only has to hold something besides whitespace.
    const bool needs = c.anyKey ? !key.trimmed().isEmpty() : c.keys.contains(key);
    return needs && table.Cells(c.gtin, row).trimmed().isEmpty();
}

} // namespace

GtinColumns CardGtinColumns(const CardDescriptor &d)
{
    GtinColumns c;
    c.gtin = ColumnOfRole(d, FieldRole::Gtin);
    c.key = ColumnOfRole(d, FieldRole::CardKind);
    const QList<CardKindLayout> &layouts = d.cardKindRules.kinds;
    // Kinds and layouts pair up by index, and a kind without a layout stays out of the keys.
    for (int i = 0; i < d.cardKinds.size() && i < layouts.size(); ++i)
        if (layouts.at(i).gtin && !layouts.at(i).set)
            c.keys << d.cardKinds.at(i);
    return c;
}

GtinColumns SetGtinColumns(const CardDescriptor &d)
{
    GtinColumns c;
    c.gtin = int(d.setColumns.indexOf(QStringLiteral("ГТИН набора")));
    c.key = int(d.setColumns.indexOf(QStringLiteral("Название набора")));
    c.anyKey = true;
    return c;
}

QList<int> RowsWithoutGtin(const StringTable &table, const GtinColumns &c)
{
    QList<int> rows;
    // Without both columns no row qualifies, so WriteGtins writes nothing and returns 0.
    if (c.gtin < 0 || c.key < 0)
        return rows;
    for (int row = 1; row < table.RowCount(); ++row)
        if (NeedsGtin(table, c, row))
            rows << row;
    return rows;
}

int WriteGtins(StringTable &table, const GtinColumns &c, const QStringList &gtins)
{
    const QList<int> rows = RowsWithoutGtin(table, c);
    // With 3 open rows and 5 GTINs, 3 are written and 3 is returned, so the caller knows the last
    // 2 are still unused.
    const int used = int(qMin(rows.size(), gtins.size()));
    for (int i = 0; i < used; ++i)
        table.SetCells(c.gtin, rows.at(i), gtins.at(i));
    return used;
}

QStringList GtinsNotInTable(const QStringList &gtins, const StringTable &table, const GtinColumns &c)
{
    if (c.gtin < 0)
        return gtins;
    // The comparison is textual: a cell holding 14 digits doesn't match the same GTIN given as 13.
    QSet<QString> present;
    for (int row = 1; row < table.RowCount(); ++row)
        present.insert(table.Cells(c.gtin, row).trimmed());
    QStringList left;
    for (const QString &gtin : gtins)
        if (!present.contains(gtin))
            left << gtin;
    return left;
}

QString Gtin13(QStringView text)
{
    // "04006381333931" loses its zero and passes as "4006381333931"; 14 characters that begin
    // otherwise keep their length and fail the next test.
    if (text.size() == 14 && text.front() == QLatin1Char('0'))
        text = text.mid(1);
    if (text.size() != 13 || !Gs1CheckDigitValid(text))
        return QString();
    return text.toString();
}

QList<BadGtin> BadTableGtins(const StringTable &table, const GtinColumns &c)
{
    QList<BadGtin> bad;
    if (c.gtin < 0)
        return bad;
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString gtin = table.Cells(c.gtin, row).trimmed();
        // The test uses the trimmed text, but the report carries the cell's own text, blanks
        // included.
        if (!gtin.isEmpty() && Gtin13(gtin).isEmpty())
            bad.append({row, table.Cells(c.gtin, row)});
    }
    return bad;
}

QString GtinRuleText()
{
    return QStringLiteral("ГТИН должен состоять из 13 цифр (или из 14, первая из которых 0), последняя - контрольная "
                          "цифра GS1");
}

QString BadGtinLines(const QList<BadGtin> &bad, const QString &place)
{
    QString lines;
    for (const BadGtin &b : bad)
        lines += place + QStringLiteral(" %1: \"%2\"\r\n").arg(QString::number(b.row), b.value);
    return lines;
}

QString WrongReplyGtinsText(const QList<BadGtin> &wrong)
{
    return QStringLiteral("Национальный каталог прислал неверные ГТИН, они не взяты. ") + GtinRuleText()
           + QStringLiteral("\r\n") + BadGtinLines(wrong, QStringLiteral("элемент"));
}

QList<int> GtinBatches(int missing, int batch)
{
    QList<int> sizes;
    // `batch` must be above 0, as the loop ends only by subtracting it.
    for (; missing > 0; missing -= batch)
        sizes << qMin(missing, batch);
    return sizes;
}

void PlainRefusalWords(GtinTexts &t)
{
    t.refusalBefore.clear();
    t.refusalAfter = QStringLiteral("\r\nВы можете создавать технические карточки для перемаркировки");
}

void RefusalReasonOnly(GtinTexts &t)
{
    t.refusalBefore.clear();
    t.refusalAfter.clear();
    t.refusalKind.clear();
}

} // namespace nk
