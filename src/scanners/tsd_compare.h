#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The comparison of the code table with a data terminal's export file.

// The terminal's codes of an export file: per non-blank line without its FNC1 and GS
// prefix, its quotes around 37 characters and the brackets of "(01)...(21)", its first
// 31 characters; sorted, each once.
QStringList TsdFileCodes(const QByteArray &bytes);

struct TsdComparison {
    QStringList missing; // in the table, not in the file
    QStringList extra;   // in the file, not in the table
    QStringList matched;
};

// The table's codes (column 1 as it stands, an empty cell too) against the file's.
// Each list sorted, each code once.
TsdComparison CompareWithTsd(const QStringList &tableCodes, const QStringList &fileCodes);

// The message of a finished comparison.
QString TsdSummary(const TsdComparison &result);
