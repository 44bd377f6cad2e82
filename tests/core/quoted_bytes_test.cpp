// Files of comma-separated records read from their bytes: lines as the text path ends them,
// quoted fields, the BOM and bytes that are no UTF-8.
#include "core/text_helpers.h"

#include <QByteArrayList>
#include <QStringDecoder>
#include <QStringList>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<QByteArrayList>;

Rows ReadRows(QByteArray bytes)
{
    Rows rows;
    std::vector<QByteArrayView> fields;
    std::string scratch;
    for (const QByteArrayView line : Utf8FileLines(bytes)) {
        fields.clear();
        SplitQuotedBytes(line, ',', fields, scratch);
        QByteArrayList row;
        for (const QByteArrayView field : fields)
            row << field.toByteArray();
        rows.push_back(row);
    }
    return rows;
}

// The lines as the program always had them: the file made a text, a BOM dropped, the text
// split into lines.
QStringList TextLines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return SplitTextLines(text);
}

} // namespace

TEST(QuotedBytes, FilesIntoRowsOfFields)
{
    const struct {
        const char *what;
        QByteArray file;
        Rows rows;
    } cases[] = {
        {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"bare LF", "a,b\nc", {{"a", "b"}, {"c"}}},
        {"bare CR", "a\rb\r", {{"a"}, {"b"}}},
        {"CR before CR LF", "a\r\r\nb", {{"a"}, {""}, {"b"}}},
        {"LF CR is two ends", "a\n\rb", {{"a"}, {""}, {"b"}}},
        {"empty last line", "a,\n\n", {{"a", ""}, {""}}},
        {"empty file", "", {}},
        {"BOM", "\xEF\xBB\xBFx,y\r\n", {{"x", "y"}}},
        // A text made of the file has lost one BOM, and the reader drops the next.
        {"two BOMs", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFx", {{"\xEF\xBB\xBFx"}}},
        {"separator in quotes", "\"x,y\" ,z", {{"x,y", "z"}}},
        {"doubled quotes", "\"Платье \"\"Весна\"\", синее\",1", {{"Платье \"Весна\", синее", "1"}}},
        {"quotes only", "\"\",\"\"\"\",\"  \"", {{"", "\"", "  "}}},
        {"text after the closing quote", "\"a\"\"b\" x ,\"q\"tail", {{"a\"bx", "qtail"}}},
        {"stray and unclosed quotes", "ab\"c,\"open,to the end", {{"ab\"c", "open,to the end"}}},
        {"a line end inside quotes ends the line", "\"a\nb\",c", {{"a"}, {"b\"", "c"}}},
        {"blanks and controls around fields", " \t a b \t, \x01,\x7F", {{"a b", "", "\x7F"}}},
        {"empty field at the end", "a,b,\r\n,", {{"a", "b", ""}, {"", ""}}},
        {"non-ASCII", "Сок,\"ёж, ещё\",№", {{"Сок", "ёж, ещё", "№"}}},
        {"not UTF-8", "a\xFF,\xC3\r\n\xE2\x82", {{"a\uFFFD", "\uFFFD"}, {"\uFFFD\uFFFD"}}},
    };
    for (const auto &c : cases) {
        const Rows rows = ReadRows(c.file);
        EXPECT_EQ(rows, c.rows) << c.what;
        QByteArray bytes = c.file;
        QStringList lines;
        for (const QByteArrayView line : Utf8FileLines(bytes)) {
            // A BOM starting a line is the line's own.
            QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            lines << QString(decode(line));
        }
        EXPECT_EQ(lines, TextLines(c.file)) << c.what;
    }
}

// Fields that need unquoting are built in the scratch: those of earlier fields stay where they
// were while later ones are added.
TEST(QuotedBytes, UnquotedFieldsStayValidThroughTheLine)
{
    const QByteArray line = "\"a\"\"1\",plain,\"b\"\"2\" tail,\"c\"\"3\",\"d\"";
    std::vector<QByteArrayView> fields{QByteArrayView("kept")};
    std::string scratch = "left from before";
    SplitQuotedBytes(line, ',', fields, scratch);
    const std::vector<QByteArray> expected = {"kept", "a\"1", "plain", "b\"2tail", "c\"3", "d"};
    ASSERT_EQ(fields.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(fields[i].toByteArray(), expected[i]) << i;
}
