// The code lists the code table is saved as.
#include "codes/core/code_list.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

QString DoubleQuotes(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return result;
}

QString CodeListLine(const QString &code, const QString &tail, bool cutTail, bool escaped)
{
    QString line = cutTail ? code : code + tail;
    if (!escaped)
        return line;
    // Doubling goes before wrapping, or the enclosing quotes would be doubled too: a"b becomes
    // a""b, then "a""b".
    line = DoubleQuotes(line);
    if (line.contains(QLatin1Char(',')) || line.contains(QLatin1Char('"')))
        line = QLatin1Char('"') + line + QLatin1Char('"');
    return line;
}

QByteArray CodeListText(const StringTable &table, bool cutTail, bool escaped)
{
    QByteArray bytes;
    const int rows = table.RowCount();
    // 40 bytes a row is only an estimate; longer lines make the array grow.
    bytes.reserve(qsizetype(rows) * 40);
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = table.Rows(r);
        // value() gives an empty string for a missing cell, so a short row still yields its line.
        bytes += ToCp1251(CodeListLine(cells.value(1), cells.value(2), cutTail, escaped));
        bytes += kCrLf;
    }
    return bytes;
}
