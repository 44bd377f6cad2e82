#pragma once
#include <QString>
#include <QStringList>

#include <utility>

class CodeTable;

// Fills the main code table with codes read from symbols: 4 columns, the tail column
// `tailWidth` wide and the last one hidden, one row a code numbered from 1, each code cut
// into code and tail by `split`.
using CodeCut = std::pair<QString, QString> (*)(const QString &);
void FillSymbolCodes(CodeTable &table, const QStringList &codes, int tailWidth, CodeCut split);
