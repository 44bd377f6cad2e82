#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/file_size_limit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string_view>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Korvana.ini"));

    void WriteRaw(const QByteArray &bytes, const QString &file = {})
    {
        QFile f(file.isEmpty() ? path : file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray ReadRaw()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList FolderEntries()
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(IniFileTest, NamesCompareWithoutCaseAndAKeyKeepsItsLine)
{
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("Sticker"), QStringLiteral("PathDir"), QStringLiteral("/a"));
    ini.WriteString(QStringLiteral("STICKER"), QStringLiteral("PathDIR"), QStringLiteral("/b"));
    ini.WriteString(QStringLiteral("Агрегация 7701"), QStringLiteral("Номер"), QStringLiteral("5"));
    ini.WriteString(QStringLiteral("ЁЛКА"), QStringLiteral("Ёж"), QStringLiteral("6"));
    EXPECT_EQ(ReadRaw(), QByteArray("[Sticker]\r\nPathDir=/b\r\n\r\n"
                                    "[\xC0\xE3\xF0\xE5\xE3\xE0\xF6\xE8\xFF 7701]\r\n\xCD\xEE\xEC\xE5\xF0=5\r\n\r\n"
                                    "[\xA8\xCB\xCA\xC0]\r\n\xA8\xE6=6\r\n"));

    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"sticker", "pathdir", "/b"},
        {" Sticker ", "\tPATHDIR ", "/b"},
        {"агрегация 7701", "НОМЕР", "5"},
        {"ёлка", "ЁЖ", "6"},
    };
    TPlatformIniFile other(path);
    for (const auto &c : cases)
        EXPECT_EQ(other.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("-")),
                  QString::fromUtf8(c.value))
            << c.section << '/' << c.key;
}

TEST_F(IniFileTest, ReadsTheFileAsTheSystemDoes)
{
    WriteRaw("; top\n"
             "[Main]\n"
             "  plain =  value with blanks  \n"
             "dquoted=\"  keep  \"\r\n"
             "squoted='x'\n"
             "mixed=\"x'\n"
             "dup=first\n"
             "DUP=second\n"
             ";hidden=1\n"
             "noequals\n"
             "=nokey\n"
             "[ Spaced ]\n"
             "k=\xCF\xF0\xE8\xE2\xE5\xF2\n");
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"Main", "plain", "value with blanks"},
        {"Main", "dquoted", "  keep  "},
        {"Main", "squoted", "x"},
        {"Main", "mixed", "\"x'"},
        {"Main", "dup", "first"},
        {"Main", ";hidden", "<default>"},
        {"Main", "noequals", "<default>"},
        {"Spaced", "k", "Привет"},
        {"Missing", "k", "<default>"},
    };
    TIniFile ini(path);
    for (const auto &c : cases)
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
                  QString::fromUtf8(c.value))
            << c.section << '/' << c.key;

    QStringList list;
    ini.ReadSection(QStringLiteral("main"), list);
    EXPECT_EQ(list, QStringList({"plain", "dquoted", "squoted", "mixed", "dup"}));
    ini.ReadSections(list);
    EXPECT_EQ(list, QStringList({"Main", "Spaced"}));
}

TEST_F(IniFileTest, EachReaderCutsLongValuesAtItsBuffer)
{
    const struct {
        int length, own, platform;
    } cases[] = {
        {2047, 2047, 2047}, {2048, 2048, 2047}, {5000, 5000, 2047}, {32768, 32768, 2047}, {32769, 32768, 2047},
    };
    for (const auto &c : cases) {
        QString value;
        for (int i = 0; i < c.length; ++i)
            value += QChar(u'a' + i % 26);
        TIniFile(path).WriteString(QStringLiteral("S"), QStringLiteral("long"), value);
        EXPECT_EQ(TIniFile(path).ReadString(QStringLiteral("S"), QStringLiteral("long"), {}), value.left(c.own))
            << c.length;
        EXPECT_EQ(TPlatformIniFile(path).ReadString(QStringLiteral("S"), QStringLiteral("long"), {}),
                  value.left(c.platform))
            << c.length;
    }
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    const struct {
        const char *text;
        int expected;
    } ints[] = {
        {"0x1F", 31},       {"0X1f", 31}, {"0xFFFFFFFF", -1}, {"0x", -7},   {"0xZZ", -7}, {"12ab", -7},
        {"", -7},           {"   ", -7},  {"1 2", -7},        {" 42 ", 42}, {"-5", -5},   {"2147483647", 2147483647},
        {"2147483648", -7},
    };
    const struct {
        const char *text;
        bool def, expected;
    } bools[] = {
        {"2", false, true},  {"-1", false, true},   {"0", true, false}, {"1", false, true},
        {"yes", true, true}, {"yes", false, false}, {"", true, true},
    };
    QByteArray raw = "[N]\r\n";
    for (const auto &c : ints)
        raw += QByteArray("v") + QByteArray::number(&c - ints) + '=' + c.text + "\r\n";
    raw += "[B]\r\n";
    for (const auto &c : bools)
        raw += QByteArray("v") + QByteArray::number(&c - bools) + '=' + c.text + "\r\n";
    WriteRaw(raw);

    TIniFile ini(path);
    for (const auto &c : ints)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("v%1").arg(&c - ints), -7), c.expected)
            << '"' << c.text << '"';
    for (const auto &c : bools)
        EXPECT_EQ(ini.ReadBool(QStringLiteral("B"), QStringLiteral("v%1").arg(&c - bools), c.def), c.expected)
            << '"' << c.text << '"';
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("B"), QStringLiteral("missing"), true));

    ini.WriteBool(QStringLiteral("W"), QStringLiteral("t"), true);
    ini.WriteBool(QStringLiteral("W"), QStringLiteral("f"), false);
    ini.WriteInteger(QStringLiteral("W"), QStringLiteral("i"), -12);
    EXPECT_TRUE(ReadRaw().endsWith("[W]\r\nt=1\r\nf=0\r\ni=-12\r\n"));
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    {
        TIniFile ini(path);
        TPlatformIniFile platform(path);
        EXPECT_EQ(ini.ReadString(QStringLiteral("Ovner"), QStringLiteral("INN"), QStringLiteral("d")),
                  QStringLiteral("d"));
        EXPECT_EQ(platform.ReadInteger(QStringLiteral("Skaner"), QStringLiteral("COM"), 3), 3);
        EXPECT_EQ(ini.ReadDate(QStringLiteral("X"), QStringLiteral("d"), QDate(2020, 1, 2)), QDate(2020, 1, 2));
        QStringList list{"stale"};
        ini.ReadSections(list);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_FALSE(ini.SectionExists(QStringLiteral("Ovner")));
        ini.EraseSection(QStringLiteral("Ovner"));
        ini.DeleteKey(QStringLiteral("Ovner"), QStringLiteral("INN"));
    }
    EXPECT_FALSE(QFile::exists(path));

    TIniFile(path).WriteString(QStringLiteral("Ovner"), QStringLiteral("User"), QStringLiteral("Иванов"));
    EXPECT_EQ(ReadRaw(), QByteArray("[Ovner]\r\nUser=\xC8\xE2\xE0\xED\xEE\xE2\r\n"));
    EXPECT_EQ(TPlatformIniFile(path).ReadString(QStringLiteral("ovner"), QStringLiteral("user"), {}),
              QStringLiteral("Иванов"));
    EXPECT_EQ(SettingsFileName(), ProgramDir() + QStringLiteral("Korvana.ini"));
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLines)
{
    WriteRaw("; settings\n[A]\n  x = 1\n; note\n\n[B]\ny=2");
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("10"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("4"));
    EXPECT_EQ(ReadRaw(),
              QByteArray("; settings\r\n[A]\r\nx=10\r\n; note\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nc=4\r\n"));

    // A line break in a value must not make lines of its own.
    ini.WriteString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("1\r\n[Evil]\nx=2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("y"), {}), QStringLiteral("1  [Evil] x=2"));
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, QStringList({"A", "B", "C"}));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    const QByteArray before = "[A]\r\na=1\r\nb=2\r\n\r\n[B]\r\n; about b\r\nb=1\r\n\r\n[C]\r\nc=1\r\n";
    WriteRaw(before);
    TIniFile ini(path);

    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("missing"));
    ini.DeleteKey(QStringLiteral("Missing"), QStringLiteral("a"));
    ini.EraseSection(QStringLiteral("Missing"));
    EXPECT_EQ(ReadRaw(), before);

    ini.EraseSection(QStringLiteral("b"));
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("A"));
    EXPECT_EQ(ReadRaw(), QByteArray("[A]\r\nb=2\r\n\r\n[C]\r\nc=1\r\n"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("a")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("a"), QStringLiteral("B")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("B")));
}

TEST_F(IniFileTest, RefusedWriteRaisesAndDeleteKeyStaysQuiet)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    WriteRaw("x", dir.filePath(QStringLiteral("plain")));
    const QString targets[] = {
        dir.filePath(QStringLiteral("folder.ini")),          // the path is a folder
        dir.filePath(QStringLiteral("no/such/Korvana.ini")), // the folder is missing
        dir.filePath(QStringLiteral("plain/Korvana.ini")),   // the "folder" is a file
    };
    for (const QString &target : targets) {
        TIniFile ini(target);
        try {
            ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
            ADD_FAILURE() << "no exception for " << target.toStdString();
        } catch (const EIniFileException &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Unable to write to ") + target);
            // The user reads which file, in the program's words.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Не удалось записать файл ")
                                               + QDir::toNativeSeparators(target) + QStringLiteral(".\r\n")))
                << e.Message().toStdString();
        }
        EXPECT_NO_THROW(ini.DeleteKey(QStringLiteral("S"), QStringLiteral("k")));
    }
}

#ifdef Q_OS_UNIX
TEST_F(IniFileTest, FailedWriteKeepsTheOldFileWhole)
{
    const QByteArray before = "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n";
    WriteRaw(before);
    TIniFile ini(path);
    ASSERT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("a"), {}), QStringLiteral("1"));
    // Checked after the limit is lifted: it also holds for the test's own output.
    int raised = 0;
    bool deleteQuiet = true;
    {
        FileSizeLimit limit(8);
        try {
            ini.WriteString(QStringLiteral("A"), QStringLiteral("a"), QString(100, u'x'));
        } catch (const EIniFileException &) {
            ++raised;
        }
        try {
            ini.EraseSection(QStringLiteral("A"));
        } catch (const EIniFileException &) {
            ++raised;
        }
        try {
            ini.DeleteKey(QStringLiteral("B"), QStringLiteral("b"));
        } catch (...) {
            deleteQuiet = false;
        }
    }
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(deleteQuiet);
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("Korvana.ini")}); // no temp file left
    EXPECT_EQ(TPlatformIniFile(path).ReadString(QStringLiteral("A"), QStringLiteral("a"), {}), QStringLiteral("1"));
}
#endif

TEST_F(IniFileTest, EveryObjectSeesTheFileAsItIsNow)
{
    TIniFile first(path);
    TPlatformIniFile second(path);
    first.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    EXPECT_EQ(second.ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("1"));
    second.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_EQ(first.ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("2"));

    // Changed by someone else: once with another size, once with the same size.
    WriteRaw("[S]\r\nk=345\r\n");
    EXPECT_EQ(first.ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("345"));
    WriteRaw("[S]\r\nk=678\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(second.ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("678"));
    QFile::remove(path);
    EXPECT_EQ(first.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("gone")),
              QStringLiteral("gone"));
}

TEST_F(IniFileTest, SectionListsAndTheirBuffers)
{
    WriteRaw("[One]\r\na=\"quoted\"\r\nB=2\r\n[two]\r\n[ONE]\r\nc=3\r\n[Three]\r\nx=1\r\n");
    TIniFile ini(path);
    QStringList list{"stale"};
    ini.ReadSections(list);
    EXPECT_EQ(list, QStringList({"One", "two", "Three"}));
    ini.ReadSectionValues(QStringLiteral("one"), list);
    EXPECT_EQ(list, QStringList({"a=quoted", "B=2"}));
    ini.ReadSection(QStringLiteral("two"), list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("two"))); // no keys
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("THREE")));

    // 200 keys of 100 characters: 20 200 characters with their zeros.
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names << QStringLiteral("k%1").arg(i, 99, 10, QChar(u'0'));
    WriteRaw("[Many]\r\n" + names.join(QStringLiteral("=v\r\n")).toLatin1() + "=v\r\n");
    ini.ReadSection(QStringLiteral("Many"), list);
    EXPECT_EQ(list, names);
    // 16 383 places before the closing zero: 162 whole names, then 20 characters of the next.
    TPlatformIniFile(path).ReadSection(QStringLiteral("Many"), list);
    ASSERT_EQ(list.size(), 163);
    EXPECT_EQ(list.mid(0, 162), names.mid(0, 162));
    EXPECT_EQ(list.last(), names[162].left(20));
}

// The section list is not cut at the old system's 16 384 characters: 5 000 GTIN sections of
// 14 characters (75 000 with their zeros) come back whole from both readers, and a nameless
// section among them ends nothing.
TEST_F(IniFileTest, SectionListHoldsEveryName)
{
    QStringList names;
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i) {
        names << QStringLiteral("0%1").arg(4600000000000LL + i);
        bytes += "[" + names.last().toLatin1() + "]\r\nprice=1\r\n";
        if (i == 10)
            bytes += "[]\r\nx=1\r\n";
    }
    WriteRaw(bytes);
    QStringList list;
    TIniFile(path).ReadSections(list);
    EXPECT_EQ(list, names);
    TPlatformIniFile(path).ReadSections(list);
    EXPECT_EQ(list, names);
}

TEST_F(IniFileTest, FloatsDatesAndTimes)
{
    TIniFile ini(path);
    ini.WriteFloat(QStringLiteral("F"), QStringLiteral("a"), 1.5);
    ini.WriteFloat(QStringLiteral("F"), QStringLiteral("b"), -0.125);
    ini.WriteFloat(QStringLiteral("F"), QStringLiteral("c"), 1e20);
    ini.WriteDate(QStringLiteral("D"), QStringLiteral("d"), QDate(2024, 3, 5));
    ini.WriteDateTime(QStringLiteral("D"), QStringLiteral("dt"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
    ini.WriteTime(QStringLiteral("D"), QStringLiteral("t"), QTime(9, 5));
    EXPECT_EQ(ReadRaw(), QByteArray("[F]\r\na=1,5\r\nb=-0,125\r\nc=1E20\r\n\r\n"
                                    "[D]\r\nd=05.03.2024\r\ndt=05.03.2024 09:07:30\r\nt=09:05:00\r\n"));
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("F"), QStringLiteral("c"), 0), 1e20);

    const struct {
        const char *text;
        double expected;
    } floats[] = {
        {"1,5", 1.5}, {"2.25", 2.25}, {"-3", -3}, {"", 9}, {"abc", 9}, {"1,2.3", 9}, {"1 000", 9},
    };
    for (const auto &c : floats) {
        ini.WriteString(QStringLiteral("R"), QStringLiteral("f"), QString::fromLatin1(c.text));
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("R"), QStringLiteral("f"), 9), c.expected) << c.text;
    }

    const QDate defDate(2000, 1, 1);
    const QDateTime defDateTime(defDate, QTime(1, 1));
    const QTime defTime(1, 1);
    const struct {
        const char *text;
        QDate date;
        QDateTime dateTime;
        QTime time;
    } cases[] = {
        {"05.03.2024", QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), defTime},
        {"5.3.2024", QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), defTime},
        {"05.03.2024 10:20", defDate, QDateTime(QDate(2024, 3, 5), QTime(10, 20)), defTime},
        {"05.03.2024 10:20:30", defDate, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)), defTime},
        {"9:05", defDate, defDateTime, QTime(9, 5)},
        {"23:59:59", defDate, defDateTime, QTime(23, 59, 59)},
        {"31.02.2024", defDate, defDateTime, defTime},
        {"2024-03-05", defDate, defDateTime, defTime},
        {"25:00", defDate, defDateTime, defTime},
        {"", defDate, defDateTime, defTime},
    };
    for (const auto &c : cases) {
        ini.WriteString(QStringLiteral("R"), QStringLiteral("d"), QString::fromLatin1(c.text));
        EXPECT_EQ(ini.ReadDate(QStringLiteral("R"), QStringLiteral("d"), defDate), c.date) << c.text;
        EXPECT_EQ(ini.ReadDateTime(QStringLiteral("R"), QStringLiteral("d"), defDateTime), c.dateTime) << c.text;
        EXPECT_EQ(ini.ReadTime(QStringLiteral("R"), QStringLiteral("d"), defTime), c.time) << c.text;
    }
}

TEST_F(IniFileTest, BinaryStreamsAsHexText)
{
    TIniFile ini(path);
    QBuffer out;
    out.setData(QByteArray("skip\x00\xAB\x10\xFF", 8));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    out.seek(4);
    ini.WriteBinaryStream(QStringLiteral("Bin"), QStringLiteral("b"), out);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Bin"), QStringLiteral("b"), {}), QStringLiteral("00AB10FF"));

    ini.WriteString(QStringLiteral("Bin"), QStringLiteral("lower"), QStringLiteral("0aff"));
    const struct {
        const char *key;
        int count;
        QByteArray bytes;
    } cases[] = {
        {"b", 4, QByteArray("\x00\xAB\x10\xFF", 4)},
        {"lower", 2, QByteArray("\x0A\xFF", 2)},
        {"missing", 0, QByteArray()},
    };
    for (const auto &c : cases) {
        QBuffer in;
        ASSERT_TRUE(in.open(QIODevice::ReadWrite));
        in.write("xy");
        EXPECT_EQ(ini.ReadBinaryStream(QStringLiteral("Bin"), QString::fromLatin1(c.key), in), c.count) << c.key;
        EXPECT_EQ(in.data(), QByteArray("xy") + c.bytes) << c.key;
        EXPECT_EQ(in.pos(), 2) << c.key;
    }
}

TEST_F(IniFileTest, NamesThatWouldBreakTheLinesAreRefused)
{
    const QByteArray before = "[Hosts]\r\nTrueApi=markirovka.crpt.ru\r\n\r\n[7701234567]\r\nshort_name=A\r\n";
    WriteRaw(before);
    using namespace std::string_view_literals;
    const struct {
        std::string_view section, key;
    } cases[] = {
        {"1111111111\r\n[Hosts]\r\nTrueApi=evil.example", "short_name"}, // an INN taken from a reply
        {"1111111111\n[Hosts]", "k"},
        {"1111111111\r[Hosts]", "k"},
        {"7701234567\0x"sv, "short_name"},
        {"A]\r\nB", "k"},
        {"[A", "k"},
        {"A]", "k"},
        {"7701234567", "short_name\r\nTrueApi"},
        {"7701234567", "short_name\0x"sv},
        {"7701234567", "x=y"},
        {"7701234567", "[Hosts"},
        {"7701234567", "k]"},
    };
    for (const auto &c : cases) {
        const QString section = QString::fromLatin1(c.section.data(), qsizetype(c.section.size()));
        const QString key = QString::fromLatin1(c.key.data(), qsizetype(c.key.size()));
        TIniFile ini(path);
        try {
            ini.WriteString(section, key, QStringLiteral("evil.example"));
            ADD_FAILURE() << "written: " << c.section << '/' << c.key;
        } catch (const EIniFileException &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Unable to write to ") + path);
            EXPECT_EQ(e.Message(), QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path)
                                       + QStringLiteral(".\r\nИмя раздела или параметра содержит перевод строки, "
                                                        "квадратную скобку или знак \"=\"."));
        }
        EXPECT_FALSE(ini.TryWriteString(section, key, QStringLiteral("v")));
        EXPECT_NO_THROW(ini.DeleteKey(section, key));
        EXPECT_EQ(ReadRaw(), before) << c.section << '/' << c.key;
    }
    TIniFile ini(path);
    EXPECT_THROW(ini.EraseSection(QStringLiteral("7701234567\r\n[Hosts]")), EIniFileException);
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), {}),
              QStringLiteral("markirovka.crpt.ru"));

    // A value keeps "=" and brackets; a blank around a name is trimmed, not refused.
    ini.WriteString(QStringLiteral(" 7701234567 "), QStringLiteral(" note "), QStringLiteral("[a]=b"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("7701234567"), QStringLiteral("note"), {}), QStringLiteral("[a]=b"));
}

TEST_F(IniFileTest, ReadsAndWritesSeeASameSizeRewriteWithinOneClockStep)
{
    WriteRaw("[S]\r\nk=111\r\nother=1\r\n");
    TIniFile ini(path);
    ASSERT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("111"));
    const QDateTime stamp = QFileInfo(path).lastModified();

    // Another writer: the same size, and the time put back to what it was.
    const auto rewrite = [&](const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Written out first: a flush at close would stamp the file anew.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    };
    rewrite("[S]\r\nk=222\r\nother=1\r\n");
    ASSERT_EQ(QFileInfo(path).lastModified(), stamp);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("222"));

    // A write after such a rewrite keeps it.
    rewrite("[S]\r\nk=333\r\nother=1\r\n");
    ini.WriteString(QStringLiteral("S"), QStringLiteral("other"), QStringLiteral("2"));
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\r\nk=333\r\nother=2\r\n"));
}

TEST_F(IniFileTest, RefusedWritesAreCollectedWhileACollectorStands)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    TIniFile blocked(folder);
    TIniFile fine(path);
    QStringList inner;
    QStringList outer;
    {
        IniWriteFailures collected;
        blocked.WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
        {
            IniWriteFailures nested;
            blocked.WriteInteger(QStringLiteral("S"), QStringLiteral("n"), 5);
            inner = nested.Messages();
        }
        blocked.WriteBool(QStringLiteral("S"), QStringLiteral("b"), true);
        fine.WriteString(QStringLiteral("S"), QStringLiteral("x=y"), QStringLiteral("1"));
        fine.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("written"));
        outer = collected.Messages();
    }
    const auto refused = [](const QString &file) {
        return QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(file) + QStringLiteral(".\r\n");
    };
    ASSERT_EQ(inner.size(), 1);
    EXPECT_TRUE(inner[0].startsWith(refused(folder))) << inner[0].toStdString();
    ASSERT_EQ(outer.size(), 2);
    EXPECT_EQ(outer[0], inner[0]);
    EXPECT_TRUE(outer[1].startsWith(refused(path))) << outer[1].toStdString();
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\r\nk=written\r\n"));
    // Without one the write raises again.
    EXPECT_THROW(blocked.WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")), EIniFileException);
}

#ifdef Q_OS_UNIX
TEST_F(IniFileTest, AWriteCanSetTheFilesModeWhateverTheUmask)
{
    const mode_t oldMask = umask(077);
    const auto mode = [](const QString &file) {
        struct stat st {
        };
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    TIniFile plain(path);
    plain.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    const int made = mode(path);
    TIniFile shared(path);
    shared.SetFilePermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    shared.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    const int set = mode(path);
    plain.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("3"));
    const int kept = mode(path);
    umask(oldMask);
    EXPECT_EQ(made, 0600);
    EXPECT_EQ(set, 0644);
    EXPECT_EQ(kept, 0644); // a rewrite keeps the mode the file had
}
#endif

} // namespace
