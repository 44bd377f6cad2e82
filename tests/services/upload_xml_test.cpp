/*
 * Checks the XML writer for upload files byte by byte, and for text also through QXmlStreamReader,
 * so that both the exact layout and its meaning are held. A Writer gets a path, takes elements
 * through its calls and has the file in place after Finish, which returns an empty string or the
 * error text. Layout and escaping cases go through Written, which gives each its own temporary
 * folder. The last two tests use a Writer directly, because they look at what stands in the folder
 * afterwards.
 */
#include "services/upload_xml.h"

#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>

using upload_xml::Writer;

namespace {

// A file that can't be opened gives a text no expected value equals, so it isn't mistaken for an
// empty file.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The file `write` makes, or "<failed: message>".
QByteArray Written(const std::function<void(Writer &)> &write)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    Writer xml(path);
    write(xml);
    // Finish must come before the read: only after it is the whole file in its place. The bytes
    // are read while dir still exists, as QTemporaryDir deletes the folder on leaving the
    // function.
    const QString message = xml.Finish();
    return message.isEmpty() ? ReadFile(path) : "<failed: " + message.toUtf8() + ">";
}

// The text of every element and attribute value as a reader gives it back, in order.
QStringList ReadBack(const QByteArray &bytes)
{
    QStringList values;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        // Attributes are taken before the text because readElementText moves the reader on to the
        // end tag. A parse error adds one more entry, so malformed output can't compare equal to
        // the expected list.
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                values << attribute.value().toString();
            if (reader.name() == QLatin1String("value"))
                values << reader.readElementText();
        }
    }
    if (reader.hasError())
        values << QStringLiteral("<error: %1>").arg(reader.errorString());
    return values;
}

} // namespace

TEST(UploadXml, LinesHaveTheGivenBlanksAndEndInCrLf)
{
    // The number before each name is the count of blanks ahead of the line, not a nesting depth:
    // 12 gives twelve blanks under a parent written with 3.
    const QByteArray file = Written([](Writer &xml) {
        xml.Declaration();
        xml.Start(0, "root", {{"action_id", QStringLiteral("5.3")}, {"version", QStringLiteral("3")}});
        xml.Text(2, "inn", QStringLiteral("7700000000"));
        xml.Start(3, "list");
        xml.Empty(12, "LP_info", {{"LP_TIN", QStringLiteral("7700000000")}});
        xml.Cdata(6, "ki", QStringLiteral("0104600000000000"));
        xml.End(3, "list");
        xml.End(0, "root");
    });
    EXPECT_EQ(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<root action_id=\"5.3\" version=\"3\">\r\n"
                    "  <inn>7700000000</inn>\r\n"
                    "   <list>\r\n"
                    "            <LP_info LP_TIN=\"7700000000\"/>\r\n"
                    "      <ki><![CDATA[0104600000000000]]></ki>\r\n"
                    "   </list>\r\n"
                    "</root>\r\n");
    // A file without the declaration starts with its root.
    EXPECT_EQ(Written([](Writer &xml) {
                  xml.Start(0, "return", {{"version", QStringLiteral("1")}});
                  xml.End(0, "return");
              }),
              "<return version=\"1\">\r\n</return>\r\n");
}

TEST(UploadXml, TextIsEscapedUtf8AndReadsBackAsGiven)
{
    // Elements and attributes have separate columns because their rules differ: quotes are escaped
    // only in attributes, and a line feed stays as it is in an element but becomes &#10; in an
    // attribute.
    struct Case {
        QString value;
        QByteArray element; // as written between the tags
        QByteArray attribute;
        QString readBack; // what a reader gets of both
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Some expected bytes break off before "b" into a second literal, since a C++ hex escape takes
    // in every hex digit that follows, and "b" is one.
    const std::vector<Case> cases = {
        {QStringLiteral("РОСС RU.АЯ46.Д12345"), "РОСС RU.АЯ46.Д12345", "РОСС RU.АЯ46.Д12345",
         QStringLiteral("РОСС RU.АЯ46.Д12345")},
        {QStringLiteral("A&B <1> №2"), "A&amp;B &lt;1&gt; №2", "A&amp;B &lt;1&gt; №2", QStringLiteral("A&B <1> №2")},
        {QStringLiteral("\"q\" 'a'"), "\"q\" 'a'", "&quot;q&quot; &apos;a&apos;", QStringLiteral("\"q\" 'a'")},
        {QStringLiteral("]]>"), "]]&gt;", "]]&gt;", QStringLiteral("]]>")},
        {emoji, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", emoji},
        // Characters XML cannot carry become U+FFFD rather than breaking the file.
        {QStringLiteral("a") + QChar(0x01) + QChar(0xD800) + QStringLiteral("b"),
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b",
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b",
         QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD"
                           "b")},
        // A reader would turn a bare CR (and in an attribute a tab or LF) into something else.
        {QStringLiteral("1\r\n2\t3"), "1&#13;\n2\t3", "1&#13;&#10;2&#9;3", QStringLiteral("1\r\n2\t3")},
    };
    for (const Case &c : cases) {
        const QByteArray file = Written([&](Writer &xml) {
            xml.Start(0, "root", {{"a", c.value}});
            xml.Text(2, "value", c.value);
            xml.End(0, "root");
        });
        EXPECT_EQ(file, "<root a=\"" + c.attribute + "\">\r\n  <value>" + c.element + "</value>\r\n</root>\r\n")
            << c.element.constData();
        // The value comes back twice, first from the attribute, then from the element.
        EXPECT_EQ(ReadBack(file), QStringList({c.readBack, c.readBack})) << c.element.constData();
    }
}

TEST(UploadXml, CdataCannotBeEndedByTheCode)
{
    struct Case {
        QString code;
        QByteArray written; // between the tags
    };
    // A CDATA section ends at the first "]]>", so the writer splits the code inside that mark. For
    // "a]]>b" the first section holds "a]]" and the second ">b", and a reader joins them again.
    // Near misses such as "a]>]b>" stay in one section.
    const std::vector<Case> cases = {
        {QStringLiteral("0104600000000000215<&\"'"), "<![CDATA[0104600000000000215<&\"']]>"},
        {QStringLiteral("a]]>b"), "<![CDATA[a]]]]><![CDATA[>b]]>"},
        {QStringLiteral("]]]>]]>"), "<![CDATA[]]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {QStringLiteral("a]>]b>"), "<![CDATA[a]>]b>]]>"},
        {QStringLiteral("]]"), "<![CDATA[]]]]>"},
    };
    for (const Case &c : cases) {
        const QByteArray file = Written([&](Writer &xml) { xml.Cdata(0, "value", c.code); });
        EXPECT_EQ(file, "<value>" + c.written + "</value>\r\n") << c.written.constData();
        EXPECT_EQ(ReadBack(file), QStringList{c.code}) << c.written.constData();
    }
}

TEST(UploadXml, XmlIsAppendedOnlyWhenTheNameLacksIt)
{
    // The extension is matched without regard to case and kept as typed. It needs its dot, so a
    // file named just "xml" still gets one.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("/d/Ввод"), QStringLiteral("/d/Ввод.xml")},
        {QStringLiteral("/d/Ввод.xml"), QStringLiteral("/d/Ввод.xml")},
        {QStringLiteral("/d/Ввод.XmL"), QStringLiteral("/d/Ввод.XmL")},
        {QStringLiteral("/d/Ввод.xmlx"), QStringLiteral("/d/Ввод.xmlx.xml")},
        {QStringLiteral("/d/Ввод.xm"), QStringLiteral("/d/Ввод.xm.xml")},
        {QStringLiteral("/d/xml"), QStringLiteral("/d/xml.xml")},
    };
    for (const auto &[chosen, written] : cases)
        EXPECT_EQ(upload_xml::XmlFileName(chosen), written) << qPrintable(chosen);
}

TEST(UploadXml, AFileIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ввод.xml"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is far longer than the new, so any of it left behind would show.
    old.write(QByteArray(10000, 'x'));
    old.close();
    Writer xml(path);
    xml.Text(0, "a", QStringLiteral("1"));
    EXPECT_EQ(xml.Finish(), QString());
    EXPECT_EQ(ReadFile(path), "<a>1</a>\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Ввод.xml")});
}

// Whatever fails, the place of the file holds what it held before (or nothing) and no
// temporary file stays beside it.
TEST(UploadXml, AFailedWriteLeavesNoHalfFileAndSaysSo)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());

    // The folder is not there.
    {
        const QString path = dir.filePath(QStringLiteral("missing/Ввод.xml"));
        Writer xml(path);
        // The failure is known from the constructor on, yet later calls are allowed; Finish still
        // returns the message.
        EXPECT_TRUE(xml.Failed());
        xml.Text(0, "a", QStringLiteral("1"));
        EXPECT_EQ(xml.Finish(), upload_xml::kFileCreateError);
        EXPECT_FALSE(QFile::exists(path));
    }
    // The name is taken by a folder: the file cannot be put in its place.
    {
        ASSERT_TRUE(folder.mkdir(QStringLiteral("taken.xml")));
        Writer xml(dir.filePath(QStringLiteral("taken.xml")));
        xml.Text(0, "a", QStringLiteral("1"));
        EXPECT_NE(xml.Finish(), QString());
        // QDir::Files leaves the folder itself out, so the empty list speaks only of stray
        // temporary files.
        EXPECT_EQ(folder.entryList(QDir::Files), QStringList());
    }
    // The disk fills up half way: the old file stays as it was.
    {
        const QString path = dir.filePath(QStringLiteral("full.xml"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        Writer xml(path);
        QString message;
        {
            // The limit is 1 MB, while 100000 lines of more than 50 bytes each come to over 5 MB.
            // Finish is called inside the block so that bytes still held back meet the limit too.
            FileSizeLimit limit(1 << 20);
            for (int i = 0; i < 100000; ++i)
                xml.Cdata(4, "ki", QStringLiteral("0104600000000000215ABCDEFGHIJKLM"));
            message = xml.Finish();
        }
        EXPECT_TRUE(message.startsWith(QStringLiteral("Ошибка записи файла ") + QDir::toNativeSeparators(path)))
            << qPrintable(message);
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QStringLiteral("full.xml")});
    }
}
