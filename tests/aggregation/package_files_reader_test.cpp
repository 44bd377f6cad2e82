// Package codes and terminal exports read into packaging tables, and the division plan,
// without the window.
#include "aggregation/core/package_files_reader.h"

#include "aggregation/aggregation_captions.h"
#include "aggregation/core/sscc.h"
#include "platform/cp1251.h"
#include "support/qt_printers.h"
#include "support/test_text.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// A 20-digit SSCC ("00" first) with its check digit, numbered n.
QString Sscc20(int n)
{
    // The leading 0, the ten-digit prefix, six digits for n and the check digit make the 18 digits
    // after "00". For n = 3 the first 17 are 04600000000000003; weighted 3 and 1 in turn they sum
    // to 4 + 18 + 9 = 31, so the check digit is 9. The cases below that put 0 or 1 in its place
    // rely on that.
    return ComposeSscc(0, QStringLiteral("4600000000"), n);
}

// The same code without its leading "00". The readers take both spellings, so the tests mix them
// and expect each to come back as it was written.
QString Sscc18(int n)
{
    return Sscc20(n).mid(2);
}

// A 31-character item code: "01", the GTIN, "21" and a 13-character serial.
QString Item31(int n)
{
    // Padding n to 13 places keeps the length at 16 + 2 + 13 = 31. These codes are all digits too,
    // so it is their length that tells them from an SSCC of 18 or 20.
    return QStringLiteral("0104600000000017") + QStringLiteral("21%1").arg(n, 13, 10, QLatin1Char('0'));
}

// The rows of a table as "number|code|tail|..." with GS shown as "~".
QStringList Rows(const StringTable &t)
{
    // Empty cells count in the join: a row without a tail ends in a bare bar, as in "1|code|", and
    // an expected row has to spell that bar out.
    QStringList rows;
    for (int r = 0; r < t.RowCount(); ++r)
        rows << t.Rows(r).join(QLatin1Char('|')).replace(kGs, QStringLiteral("~"));
    return rows;
}

// The text is taken by value because replace changes the string in place; the caller's tail keeps
// its GS.
QString Show(QString text)
{
    return text.replace(kGs, QStringLiteral("~"));
}

// The names count from 1 in the order of the arguments, and the refusals expected below name
// codes1.csv or codes2.csv by that. An empty QByteArray is a file that was read and held nothing;
// one that does not open has std::nullopt instead and is built by hand in its case.
std::vector<CodeFile> Files(std::initializer_list<QByteArray> contents)
{
    std::vector<CodeFile> files;
    int n = 0;
    for (const QByteArray &bytes : contents)
        files.push_back({QStringLiteral("codes%1.csv").arg(++n), bytes});
    return files;
}

} // namespace

// Without a GS the cut follows from the length of the whole line and the identifiers at the place
// of the cut. A line of 30 with "93" after 24 characters splits into 24 + 6, a line of 45 into 38
// + 7. A GS is then put before the identifier, so "93abcd" becomes "~93abcd", the form that a line
// with its own GS gives.
TEST(PackageCodeSplit, CutsByGsOrByLengthAndIdentifiers)
{
    const QString gtin = QStringLiteral("0104600000000017");
    // The GTIN part has 16 characters and "21" two more, so serials of 6, 7, 8, 13 and 20
    // characters give codes of 24, 25, 26, 31 and 38. The number in a case's name is the length of
    // the whole line; changing one of these strings moves its cases to another rule.
    const QString serial6 = QStringLiteral("21ABCDEF");  // code of 24
    const QString serial7 = QStringLiteral("21ABCDEFG"); // code of 25
    const QString serial8 = QStringLiteral("21ABCDEFGH");
    const QString code31 = gtin + QStringLiteral("21ABCDEFGHIJKLM");
    const QString code38 = gtin + QStringLiteral("21ABCDEFGHIJKLMNOPQRST");
    // The key has 6 characters and the signatures 46 and 90. So 24 + 6 + 46 = 76, 31 + 6 + 46 =
    // 83, 38 + 6 + 46 = 90 and 31 + 6 + 90 = 127.
    const QString key = QStringLiteral("91EE10");
    const QString sign46 = QStringLiteral("92") + QString(44, QLatin1Char('s'));
    const QString sign90 = QStringLiteral("92") + QString(88, QLatin1Char('s'));
    struct Case {
        const char *name;
        QString line;
        QString group;
        QString code;
        QString tail;
    };
    // A missing identifier has two outcomes. Lines of 30, 31 and 37 stay whole with an empty tail,
    // while lines of 83 and 90 are still cut after 31 and 38 characters and the rest is handed
    // over with no GS added. A line of 31 also depends on the product group: "beer" and "nabeer"
    // cut it after 25, "lp" leaves it whole.
    const Case cases[] = {
        {"GS: the tail keeps the GS and all after it", gtin + serial6 + kGs + QStringLiteral("93abcd") + kGs + "x",
         QStringLiteral("lp"), gtin + serial6, QStringLiteral("~93abcd~x")},
        {"30 with 93", gtin + serial6 + QStringLiteral("93abcd"), QStringLiteral("lp"), gtin + serial6,
         QStringLiteral("~93abcd")},
        {"30 without 93", gtin + serial6 + QStringLiteral("94abcd"), QStringLiteral("lp"),
         gtin + serial6 + QStringLiteral("94abcd"), QString()},
        {"31 with 93 in beer", gtin + serial7 + QStringLiteral("93abcd"), QStringLiteral("beer"), gtin + serial7,
         QStringLiteral("~93abcd")},
        {"31 with 93 in nabeer", gtin + serial7 + QStringLiteral("93abcd"), QStringLiteral("nabeer"), gtin + serial7,
         QStringLiteral("~93abcd")},
        {"31 with 93 elsewhere stays whole", gtin + serial7 + QStringLiteral("93abcd"), QStringLiteral("lp"),
         gtin + serial7 + QStringLiteral("93abcd"), QString()},
        {"32 with 93", gtin + serial8 + QStringLiteral("93abcd"), QStringLiteral("lp"), gtin + serial8,
         QStringLiteral("~93abcd")},
        {"37 from 010 with 93", code31 + QStringLiteral("93abcd"), QStringLiteral("lp"), code31,
         QStringLiteral("~93abcd")},
        {"37 not from 010", QStringLiteral("02") + code31.mid(2) + QStringLiteral("93abcd"), QStringLiteral("lp"),
         QStringLiteral("02") + code31.mid(2) + QStringLiteral("93abcd"), QString()},
        {"45 from 010 with 93", code38 + QStringLiteral("93abcde"), QStringLiteral("lp"), code38,
         QStringLiteral("~93abcde")},
        {"76 with key and signature", gtin + serial6 + key + sign46, QStringLiteral("lp"), gtin + serial6,
         QStringLiteral("~91EE10~") + sign46},
        {"83 with key and signature", code31 + key + sign46, QStringLiteral("lp"), code31,
         QStringLiteral("~91EE10~") + sign46},
        {"83 without them: the rest as it is", code31 + QStringLiteral("xxxxxx") + sign46, QStringLiteral("lp"), code31,
         QStringLiteral("xxxxxx") + sign46},
        {"127 with key and signature", code31 + key + sign90, QStringLiteral("lp"), code31,
         QStringLiteral("~91EE10~") + sign90},
        {"90 with key and signature", code38 + key + sign46, QStringLiteral("lp"), code38,
         QStringLiteral("~91EE10~") + sign46},
        {"90 without them", code38 + QStringLiteral("xxxxxx") + sign46, QStringLiteral("lp"), code38,
         QStringLiteral("xxxxxx") + sign46},
        {"an SSCC stays whole", Sscc20(5), QStringLiteral("lp"), Sscc20(5), QString()},
    };
    for (const Case &c : cases) {
        const PackageCodeParts parts = SplitPackageCode(c.line, c.group);
        // The code is compared raw, so a GS left in it fails the case; the tail goes through Show
        // because the table of cases writes GS as "~".
        EXPECT_EQ(parts.code, c.code) << c.name;
        EXPECT_EQ(Show(parts.tail), c.tail) << c.name;
    }
}

// The numbering runs on through the files: the first one gives two codes, so the code of the
// second is number 3.
TEST(PackageCodeFiles, KeepsTheCodeLinesOfEveryFileInOrder)
{
    // The GS is a literal of its own because a hex escape takes in every hex digit that follows,
    // and all of "93abcd" would belong to it. The byte-order mark, the blanks around the SSCC and
    // the blank and short lines must leave no trace in the table.
    const QByteArray first = "\xEF\xBB\xBF\r\n  " + Sscc20(1).toLatin1() + "  \r\nshort line\r\n\r\n"
                             + Item31(7).toLatin1() + "\x1d" + "93abcd\n";
    // A lone CR ends a line as well. The last line has no line end and 17 characters, one fewer
    // than an SSCC; as they are not all digits, it is passed over and not reported as a damaged
    // SSCC.
    const QByteArray second = Sscc18(2).toLatin1() + "\r" + "short line 17 ch!";
    const PackageCodeLoad load = ReadPackageCodeFiles(Files({first, second}), QStringLiteral("lp"));
    EXPECT_TRUE(load.message.isEmpty()) << load.message.toStdString();
    EXPECT_EQ(Rows(load.table), QStringList({QStringLiteral("1|") + Sscc20(1) + "|",
                                             QStringLiteral("2|") + Item31(7) + QStringLiteral("|~93abcd"),
                                             QStringLiteral("3|") + Sscc18(2) + "|"}));
    // The flag is set although a 31-character code stands among the SSCCs; a load of 31-character
    // codes alone, as below, leaves it off.
    EXPECT_TRUE(load.ssccLength);

    // An empty first line changes nothing.
    const PackageCodeLoad without = ReadPackageCodeFiles(Files({"\r\n" + Item31(1).toLatin1()}), QStringLiteral("lp"));
    EXPECT_EQ(Rows(without.table), QStringList({QStringLiteral("1|") + Item31(1) + "|"}));
    EXPECT_FALSE(without.ssccLength);
}

namespace {

// The refusal of line `line` of `file` (codes1.csv, ...).
QString LineRefused(const char *file, int line, const QString &value, const QString &what)
{
    // The expected text comes from PackageLineRefused itself, so the cases check which file, line,
    // value and reason are reported, not the wording. The value must be passed as the message
    // shows it, with a TAB already a blank and a long text already cut.
    return PackageLineRefused(QString::fromLatin1(file), line, value, what);
}

} // namespace

// In a file of SSCC codes a line meant as one (of an SSCC's length, or of 17 to 20 digits)
// that is none refuses the files, naming the file, the line and its text; nothing is loaded.
TEST(PackageCodeFiles, ALineOfAnSsccFileThatIsNoSsccIsNamed)
{
    const QByteArray good = Sscc20(1).toLatin1() + "\r\n" + Sscc18(2).toLatin1() + "\r\n";
    const QByteArray sscc18 = Sscc18(3).toLatin1();
    const QString s18 = Sscc18(3);
    struct Case {
        const char *name;
        std::vector<CodeFile> files;
        QString message; // empty: loaded
    };
    const Case cases[] = {
        // A TAB shows as a blank.
        {"a TAB and a count after the SSCC", Files({good + sscc18 + "\t5\r\n"}),
         LineRefused("codes1.csv", 3, s18 + " 5", kLineNotSscc)},
        {"a TAB and a count after 17 digits", Files({good + sscc18.left(17) + "\t5"}),
         LineRefused("codes1.csv", 3, s18.left(17) + " 5", kLineNotSscc)},
        {"a TAB and a count of two digits", Files({good + sscc18 + "\t12"}),
         LineRefused("codes1.csv", 3, s18 + " 12", kLineNotSscc)},
        {"a count after a semicolon", Files({good + Sscc20(3).toLatin1() + ";120"}),
         LineRefused("codes1.csv", 3, Sscc20(3) + ";120", kLineNotSscc)},
        {"a long text after a semicolon is cut", Files({good + sscc18 + ";" + QByteArray(40, 'x')}),
         LineRefused("codes1.csv", 3, s18 + ";" + QString(21, QLatin1Char('x')) + "…", kLineNotSscc)},
        {"17 digits, after an empty line", Files({good, "\r\n" + sscc18.left(17)}),
         LineRefused("codes2.csv", 2, s18.left(17), kLineNotSscc)},
        {"a wrong check digit", Files({sscc18.left(17) + "0\n" + good}),
         LineRefused("codes1.csv", 1, s18.left(17) + "0", kLineWrongCheckDigit)},
        {"20 digits without 00", Files({good + "10" + sscc18}), LineRefused("codes1.csv", 3, "10" + s18, kLineNotSscc)},
        {"19 digits", Files({good + "0" + sscc18}), LineRefused("codes1.csv", 3, "0" + s18, kLineNotSscc)},
        {"a letter among 18", Files({good + sscc18.left(10) + "O" + sscc18.mid(11)}),
         LineRefused("codes1.csv", 3, s18.left(10) + "O" + s18.mid(11), kLineNotSscc)},
        {"only the first bad line is named", Files({good + sscc18.left(17) + "\r\n" + sscc18.left(17) + "1"}),
         LineRefused("codes1.csv", 3, s18.left(17), kLineNotSscc)},
        {"short lines are no codes", Files({good + "12345\r\nSSCC\r\n"}), {}},
        {"a code of 31 digits is another package", Files({good + Item31(4).toLatin1()}), {}},
        {"a code with a tail after 18 digits is another package",
         Files({good + Item31(4).left(18).toLatin1() + "abcdefghijklm"}),
         {}},
        // Without a line of an SSCC's length the file holds other packages.
        {"17 digits among group packages", Files({Item31(1).toLatin1() + "\r\n" + sscc18.left(17)}), {}},
    };
    for (const Case &c : cases) {
        const PackageCodeLoad load = ReadPackageCodeFiles(c.files, QStringLiteral("lp"));
        EXPECT_EQ(load.message, c.message) << c.name;
    }
}

// Files without a code: only blank lines hold no codes; any other line is named as the
// first that is no code.
TEST(PackageCodeFiles, RefusesWhatHoldsNoCodes)
{
    const QByteArray code = Item31(1).toLatin1();
    const QString s18 = Sscc18(3);
    // 17 digits are one short of an SSCC and are reported as a failed SSCC even in files without
    // codes. With a letter in the last place the line is reported as no package code.
    const QByteArray sscc17 = s18.left(17).toLatin1();
    struct Case {
        const char *name;
        std::vector<CodeFile> files;
        QString message;
    };
    // One unusable file refuses the whole choice, even when a good file comes before it. The NUL
    // bytes are passed with a length of 3 because a C string would end at the first. \xC3 opens a
    // two-byte UTF-8 character that \x28 cannot continue, so the text contradicts its mark.
    const Case cases[] = {
        {"an empty file among good ones", Files({code, QByteArray()}), kPackageFileUnreadable},
        {"an empty file", Files({QByteArray()}), kPackageFileUnreadable},
        {"a file that does not open",
         {{QStringLiteral("/no/such/folder/codes.csv"), std::nullopt}},
         kPackageFileUnreadable},
        {"only blank lines", Files({"\r\n  \r\n\t\n\r\n"}), kNoPackageCodes},
        {"blank lines in two files", Files({"\r\n", "\xEF\xBB\xBF\r\n \r\n"}), kNoPackageCodes},
        {"17 digits after an empty line", Files({"\r\n" + sscc17}),
         LineRefused("codes1.csv", 2, s18.left(17), kLineNotSscc)},
        {"17 digits in the second file", Files({"\r\n", "\n\n" + sscc17 + "\n"}),
         LineRefused("codes2.csv", 3, s18.left(17), kLineNotSscc)},
        {"a line with a letter", Files({"\r\n" + sscc17.left(16) + "O\r\n" + sscc17}),
         LineRefused("codes1.csv", 2, s18.left(16) + "O", kLineNotPackage)},
        {"only short lines", Files({"1234567890\r\n12345678901234567\r\n"}),
         LineRefused("codes1.csv", 1, "1234567890", kLineNotPackage)},
        {"a NUL byte", Files({code, code + QByteArray("\0\r\n", 3)}),
         QStringLiteral("Файл codes2.csv не является текстовым файлом с кодами упаковок")},
        {"marked UTF-8 but is not", Files({"\xEF\xBB\xBF" + code + "\xC3\x28"}),
         QStringLiteral("Файл codes1.csv не является текстовым файлом с кодами упаковок")},
        {"a line longer than any code file has", Files({QByteArray(int(splitter::kMaxLine) + 1, 'A')}),
         QStringLiteral("Файл codes1.csv не является текстовым файлом с кодами упаковок")},
        {"a good file", Files({"\r\n" + s18.toLatin1() + "\r\n"}), QString()},
    };
    for (const Case &c : cases) {
        const PackageCodeLoad load = ReadPackageCodeFiles(c.files, QStringLiteral("lp"));
        EXPECT_EQ(load.message, c.message) << c.name;
        // Nothing is loaded from a refused file.
        if (!load.message.isEmpty()) {
            // Three empty cells joined give two bars, so this asks for a table whose first row is
            // blank.
            EXPECT_EQ(load.table.Rows(0).join(QLatin1Char('|')), QStringLiteral("||")) << c.name;
        }
    }
}

// The need is n × packages. 10 × 3 = 30 against 25 items is 5 short, so 25 / 10 = 2 whole packages
// and 20 items are kept. 10 × 2 = 20 against 23 leaves 3 items over and keeps both packages. An
// exact fit gives an empty question.
TEST(PackageDivision, PlansWhatIsKeptAndAsksWhenSomethingIsLeftOver)
{
    struct Case {
        int n, packages, items;
        QString question;
        int packagesKept, itemsKept;
    };
    // 20 items for 3 packages of 10 leave no item over, yet the question comes because a package
    // code stays unused. In the last case 999999 × 5000 = 4999995000, and less 999999 that is
    // 4998995001; both exceed 2147483647, so product and difference need a 64-bit type.
    const Case cases[] = {
        {10, 3, 25,
         QStringLiteral("ВНИМАНИЕ!!!\r\nНе хватает 5 кодов вложений для создания 3 упаковок\r\n"
                        "Создаем 2 упаковок и сохраняем лишние коды упаковок?"),
         2, 20},
        {10, 3, 20,
         QStringLiteral("ВНИМАНИЕ!!!\r\nНе хватает 10 кодов вложений для создания 3 упаковок\r\n"
                        "Создаем 2 упаковок и сохраняем лишние коды упаковок?"),
         2, 20},
        {10, 2, 23,
         QStringLiteral("ВНИМАНИЕ!!!\r\nПри формировании 2 упаковок остаются лишними 3 кодов вложений\r\n"
                        "Создаем 2 упаковок и сохраняем лишние?"),
         2, 20},
        {10, 2, 20, QString(), 2, 20},
        {1, 1, 1, QString(), 1, 1},
        // n × P beyond an int's range still compares right.
        {999999, 5000, 999999,
         QStringLiteral("ВНИМАНИЕ!!!\r\nНе хватает 4998995001 кодов вложений для создания 5000 упаковок\r\n"
                        "Создаем 1 упаковок и сохраняем лишние коды упаковок?"),
         1, 999999},
    };
    for (const Case &c : cases) {
        const DivisionPlan plan = PlanDivision(c.n, c.packages, c.items);
        EXPECT_EQ(plan.question, c.question) << c.n << " x " << c.packages << " for " << c.items;
        EXPECT_EQ(plan.packagesKept, c.packagesKept) << c.items;
        EXPECT_EQ(plan.itemsKept, c.itemsKept) << c.items;
    }
}

// Item r goes into package r / 2: rows 0 and 1 into PACK-A, rows 2 and 3 into PACK-B. The result
// has the number, the item, the package, the item's tail and the package's tail, so a tail in
// column 2 must be moved to column 3 or the package code would overwrite it.
TEST(PackageDivision, PutsEachItemIntoItsPackageKeepingTheItemsTails)
{
    // The constructor takes the columns first, then the rows; SetCells below takes the column
    // first as well.
    StringTable packages(3, 2);
    packages.SetRows(0, {"1", "PACK-A", kGs + "93aaaa"});
    packages.SetRows(1, {"2", "PACK-B", QString()});
    StringTable items(4, 4);
    items.SetRows(0, {"1", "item1", kGs + "93t1"});
    items.SetRows(1, {"2", "item2", QString()});
    // A table divided before: its package code is no tail, its tail stays where it is.
    items.SetRows(2, {"3", "item3", Sscc20(1)});
    // This is column 3 of row 2. With an SSCC in column 2 the row already has the divided layout,
    // so the SSCC gives way to PACK-B and this tail is left in place.
    items.SetCells(3, 2, kGs + "93t3");
    items.SetRows(3, {"4", "item4", kGs + "93t4"});
    FillPackages(items, packages, 2);
    EXPECT_EQ(Rows(items), QStringList({"1|item1|PACK-A|~93t1|~93aaaa", "2|item2|PACK-A||~93aaaa",
                                        "3|item3|PACK-B|~93t3|", "4|item4|PACK-B|~93t4|"}));
}

TEST(PackageDivision, LeftoverFilesAreNamedByCountAndTime)
{
    // Day, month, hour, minute and second have one digit each, so a lost leading zero would show
    // in the name: 07.03.2026_09.05.04.
    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(PackageLeftoverName(1, at),
              QStringLiteral("SSCC/Не использованные коды упаковок_1шт_07.03.2026_09.05.04.txt"));
    EXPECT_EQ(ItemLeftoverName(5, at),
              QStringLiteral("SSCC/Не использованные в упаковках вложения_5шт_07.03.2026_09.05.04.txt"));
    // Each code ends with CR LF, the last one too, and the GS inside a code is written as the byte
    // 0x1D. The expected literal is split after \x1d because "93" would be read as more digits of
    // the escape.
    EXPECT_EQ(LeftoverFileBytes({QStringLiteral("a") + kGs + "93x", QStringLiteral("b")}), QByteArray("a\x1d"
                                                                                                      "93x\r\nb\r\n"));

    // Row 0 has the undivided layout with its tail in column 2, row 1 the divided one with a
    // package code there and the tail in column 3. Taking column 2 in both would give the SSCC as
    // the tail of item2.
    StringTable items(4, 2);
    items.SetRows(0, {"1", "item1", kGs + "93t1"});
    items.SetRows(1, {"2", "item2", Sscc18(1), kGs + "93t2"});
    EXPECT_EQ(Show(ItemTail(items, 0)), QStringLiteral("~93t1"));
    EXPECT_EQ(Show(ItemTail(items, 1)), QStringLiteral("~93t2"));
}

// The reader goes down the lines with one current package. An SSCC line replaces it and makes no
// row; an item line makes a row with the package current at that moment. So the numbers count
// items alone, and an item above the first SSCC has an empty package.
TEST(TerminalPackaging, SsccLinesOpenPackagesForTheItemsAfterThem)
{
    const QByteArray sscc20 = Sscc20(1).toLatin1();
    const QByteArray sscc18 = Sscc18(2).toLatin1();
    const QByteArray item = Item31(1).toLatin1();
    // A wrong check digit: an item, as is any 19-digit line.
    QByteArray badSscc = sscc18;
    // The last digit moves on by one, 9 going back to 0, so it differs from the right check digit
    // whatever that is. For n = 2 the check digit 2 becomes 3.
    badSscc[17] = badSscc[17] == '9' ? '0' : char(badSscc[17] + 1);
    struct Case {
        const char *name;
        QByteArray bytes;
        QString message;
        QStringList rows;
    };
    // An SSCC needs a length of 18 or 20 and a right check digit. A line that fails this is an
    // item here, where the package-code files would be refused for it. What follows a TAB after an
    // item or a semicolon after an SSCC is dropped. \xE8 before a GS or a digit is not valid
    // UTF-8, so the reader has to cope with raw bytes at the start of a line.
    const Case cases[] = {
        {"an empty file", QByteArray(), kTerminalWithoutSscc, {}},
        {"the byte-order mark only", "\xEF\xBB\xBF", kTerminalWithoutSscc, {}},
        {"one 20-digit SSCC line", sscc20 + "\r\n", kTerminalOnlySscc, {}},
        {"items only", item + "\r\n" + item, kTerminalWithoutSscc, {}},
        {"items before the first SSCC get no package",
         item + "\r\n" + sscc20 + "\r\n" + Item31(2).toLatin1(),
         {},
         {"1|" + Item31(1) + "|", "2|" + Item31(2) + "|" + Sscc20(1)}},
        {"a code with a TAB and its count; an SSCC with ';' and a count",
         "\xEF\xBB" + sscc18 + ";12\r\n" + item + "\t1\r\n" + sscc20 + ";3;x\r\n" + Item31(2).toLatin1() + "\t1",
         {},
         {"1|" + Item31(1) + "|" + Sscc18(2), "2|" + Item31(2) + "|" + Sscc20(1)}},
        {"19 digits and a wrong check digit are items",
         sscc20 + "\r\n" + sscc18 + "1\r\n" + badSscc,
         {},
         {"1|" + Sscc18(2) + "1|" + Sscc20(1), "2|" + QString::fromLatin1(badSscc) + "|" + Sscc20(1)}},
        {"the marker byte and a GS in front go, the tail after a GS too",
         "  \xE8\x1d" + sscc20 + "  \r\n\xE8" + item + "\x1d" + "91EE10\x1d" + "92abcdef\r\n\x1d"
             + Item31(2).toLatin1(),
         {},
         {"1|" + Item31(1) + "|" + Sscc20(1), "2|" + Item31(2) + "|" + Sscc20(1)}},
        {"short lines are passed over",
         sscc20 + "\r\n12345678901234567\r\n" + item,
         {},
         {"1|" + Item31(1) + "|" + Sscc20(1)}},
    };
    for (const Case &c : cases) {
        const TerminalPackaging read = ReadTerminalPackaging(c.bytes, QStringLiteral("tsd.txt"));
        EXPECT_EQ(read.message, c.message) << c.name;
        // A refused file is judged by its message alone; nothing is asserted about the table that
        // comes with it.
        if (c.message.isEmpty()) {
            EXPECT_EQ(Rows(read.table), c.rows) << c.name;
        }
    }
}

TEST(TerminalPackaging, RefusesWhatIsNoText)
{
    // A file that could not be read has a message of its own; an empty file counts as read and is
    // answered, in the test above, as one without an SSCC.
    EXPECT_EQ(ReadTerminalPackaging(std::nullopt, QStringLiteral("tsd.txt")).message, kTerminalUnreadable);
    // The length is given because the bytes hold zeros at which a C string would end. The refusal
    // names tsd.txt without its folder.
    const QByteArray zip("PK\x03\x04\0\0\x14", 7);
    EXPECT_EQ(ReadTerminalPackaging(zip, QStringLiteral("/data/tsd.txt")).message,
              QStringLiteral("Файл tsd.txt не является текстовым файлом выгрузки из ТСД"));
}

// Unlike SplitPackageCode, this function gets no product group, so 25 characters with "93" after
// them are cut for any goods, and the tail is dropped.
TEST(TerminalPackaging, CutsItemCodesFromWhatTheTerminalAttached)
{
    const std::string gtin = "0104600000000017";
    const std::string code24 = gtin + "21ABCDEF";
    const std::string code25 = gtin + "21ABCDEFG";
    const std::string code31 = gtin + "21ABCDEFGHIJKLM";
    struct Case {
        std::string line;
        std::string code;
    };
    // The place of "93" decides, not the length alone: 24 + 9 and 25 + 8 both make a line of 33,
    // and each gives its own code. An ending that matches nothing, such as "xyz", stays on the
    // code.
    const Case cases[] = {
        {code31 + "\x1d" + "93abcd", code31},
        {code24, code24},
        {code25, code25},
        {code25 + "93abcd", code25},
        // 31 characters whose first "93" stands elsewhere stay whole.
        {"0104600000000093" + std::string("21ABCDEFG") + "93abcd",
         "0104600000000093" + std::string("21ABCDEFG") + "93abcd"},
        {code31 + "91EE1092" + std::string(44, 's'), code31},
        {code24 + "91EE1092" + std::string(44, 's'), code24},
        {code31 + "93abcd", code31},
        {code24 + "93abcdXYZ", code24},
        {code25 + "93abcdXY", code25},
        // Without "01" and "21" where a code has them nothing is cut.
        {"02" + code31.substr(2) + "93abcd", "02" + code31.substr(2) + "93abcd"},
        {code31 + "xyz", code31 + "xyz"},
    };
    // The cases have no names, so a failure prints the line itself.
    for (const Case &c : cases)
        EXPECT_EQ(std::string(TerminalItemCode(c.line)), c.code) << c.line;
}
