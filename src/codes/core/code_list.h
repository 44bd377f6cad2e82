#pragma once
#include <QByteArray>
#include <QString>

class StringTable;

// The formats of a code-list export, numbered as the save dialog's filters.
enum class CodesTableExport {
    CodeList = 1,     // .csv: one code per line
    TextList = 2,     // .txt: the same lines
    CodeWorkbook = 3, // .xlsx: the lines in column A
    EscapedList = 4,  // .csv with quotes doubled and lines that need it quoted
};

// Every double quote doubled; an empty text stays empty.
QString DoubleQuotes(const QString &text);

// The line of one table row: the code (column 1) and, unless the tail is cut, column 2
// with its raw GS. Escaped: quotes doubled, and the line put in double quotes when it
// then holds a comma or a double quote.
QString CodeListLine(const QString &code, const QString &tail, bool cutTail, bool escaped = false);

// The code list of a table (columns 1 and 2, every row, an empty one as an empty line)
// as a file holds it: cp1251, each line ended by CR LF, no header.
QByteArray CodeListText(const StringTable &table, bool cutTail, bool escaped);
