/*
 * Compares the codes of the table with those in a data terminal's export. TsdFileCodes reduces the
 * raw bytes to cut codes, CompareWithTsd sorts both sides into missing, extra and matched, and
 * TsdSummary words the counts.
 */
#include "scanners/tsd_compare.h"

#include "core/text_helpers.h"
#include "platform/cp1251.h"
#include "scanners/scan_codes.h"

#include <algorithm>

namespace {

void SortUnique(QStringList &list)
{
    // std::unique drops only equal neighbours, so sorting must come first.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Characters 1, 4, 19 and 22 of "(01)<14 digits>(21)<serial>".
bool HasAiBrackets(const QString &line)
{
    return line.size() >= 22 && line[0] == QLatin1Char('(') && line[3] == QLatin1Char(')')
           && line[18] == QLatin1Char('(') && line[21] == QLatin1Char(')');
}

} // namespace

QStringList TsdFileCodes(const QByteArray &bytes)
{
    QByteArray data = bytes;
    // Removes the three bytes of a UTF-8 byte order mark one by one, before cp1251 decoding would
    // turn them into letters.
    for (const char mark : {'\xEF', '\xBB', '\xBF'}) {
        if (data.startsWith(mark))
            data.remove(0, 1);
    }
    QString text = FromCp1251(data);
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList codes;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        line = DropScanPrefix(line);
        if (line.size() >= 37 && line[0] == QLatin1Char('"') && line[36] == QLatin1Char('"')) {
            // The later position goes first, here and for the brackets, so the earlier indexes
            // still fit.
            line.remove(36, 1);
            line.remove(0, 1);
        }
        if (HasAiBrackets(line)) {
            line.remove(21, 1);
            line.remove(18, 1);
            line.remove(3, 1);
            line.remove(0, 1);
        }
        // A bracketed line with a 13-character serial has 35 characters, and 31 without its
        // brackets.
        codes << line.left(31);
    }
    SortUnique(codes);
    return codes;
}

TsdComparison CompareWithTsd(const QStringList &tableCodes, const QStringList &fileCodes)
{
    QStringList table = tableCodes;
    QStringList file = fileCodes;
    SortUnique(table);
    SortUnique(file);
    TsdComparison result;
    for (const QString &code : table) {
        // Matches leave the file list, which stays sorted for the next search; what remains is
        // extra. Table A, B against file B, C gives missing A, matched B, extra C.
        const auto at = std::lower_bound(file.begin(), file.end(), code);
        if (at != file.end() && *at == code) {
            result.matched << code;
            file.erase(at);
        } else {
            result.missing << code;
        }
    }
    result.extra = file;
    return result;
}

QString TsdSummary(const TsdComparison &result)
{
    const QString tabs = QStringLiteral("\t\t\t\t");
    return QStringLiteral("Сверка кодов с ТСД проведена успешно: \r\nСовпадений : ") + tabs
           + QString::number(result.matched.size()) + QStringLiteral("\r\nОтсутствуют: ") + tabs
           + QString::number(result.missing.size()) + QStringLiteral("\r\nЛишние в ТСД:") + tabs
           + QString::number(result.extra.size());
}
