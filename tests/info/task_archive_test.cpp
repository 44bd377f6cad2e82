/*
 * Builds zip archives in memory, unpacks them with unload::UnpackArchive and compares what is on
 * disk with an exact list of names. Place gives a test a temporary home with TASK inside it;
 * Archive writes the zip beside TASK, and Everything lists the whole home, so an entry that lands
 * outside TASK shows up in the comparison. The refusal cases expect an error text and, where the
 * home is listed, TASK as the sole item left. The last test also calls SafeFileName directly, to
 * tie the cleaning of one path step to the names that whole archives produce.
 */
#include "connection/core/suz_text.h"
#include "fake/unload_fake.h"
#include "info/core/task_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using UnloadFake::ZipBytes;

namespace {

// A folder with TASK inside it, so that what lands beside TASK shows.
struct Place {
    // Must stay declared before task, whose initializer asks home for its path.
    QTemporaryDir home;
    QString task = home.filePath(QStringLiteral("TASK"));
    // TASK exists before any unpacking, so a refused archive leaves the listing at exactly
    // {"TASK"} and not empty.
    Place() { QDir().mkpath(task); }

    // The QFile closes when the function returns, so the bytes are on disk before UnpackArchive
    // opens the returned path.
    QString Archive(const QByteArray &bytes) const
    {
        const QString path = home.filePath(QStringLiteral("file-1.zip"));
        QFile f(path);
        // The same file name serves every call on a Place; without Truncate a shorter second
        // archive would keep the tail of the first.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    // Every file and folder below the home, the archive left out.
    QStringList Everything() const
    {
        QStringList all;
        // Hidden and System are needed so that dot files and dangling links count as leftovers
        // too.
        QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QDir(home.path()).relativeFilePath(it.next());
            if (name != QLatin1String("file-1.zip"))
                all << name;
        }
        // QDirIterator promises no order. Sorting puts a folder ahead of its contents, and the
        // expected lists are written in that order.
        all.sort();
        return all;
    }
};

// The marker text keeps a file that can't be opened apart from one that is there but empty.
QByteArray ReadArchive(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(TaskArchive, EveryEntryIsUnpackedWithItsFolders)
{
    Place p;
    const QByteArray big(3 << 20, 'x'); // more than one read of the entry
    // No entry exists for deep/er, win or dot, so those folders have to come from the file paths.
    // The backslash in "win\style.txt" counts as a separator, and the "./" step disappears. 040755
    // is the Unix mode of a folder.
    const QString zip = p.Archive(ZipBytes({{QStringLiteral("file-1.csv"), "a,b\r\n1,2"},
                                            {QStringLiteral("empty/"), QByteArray(), 040755},
                                            {QStringLiteral("deep/er/big.bin"), big},
                                            {QStringLiteral("win\\style.txt"), "w"},
                                            {QStringLiteral("./dot/отчет.txt"), "ru"}}));
    QString error;
    ASSERT_TRUE(unload::UnpackArchive(zip, p.task, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(p.Everything(),
              (QStringList{"TASK", "TASK/deep", "TASK/deep/er", "TASK/deep/er/big.bin", "TASK/dot",
                           "TASK/dot/отчет.txt", "TASK/empty", "TASK/file-1.csv", "TASK/win", "TASK/win/style.txt"}));
    EXPECT_EQ(ReadArchive(p.task + "/file-1.csv"), QByteArray("a,b\r\n1,2"));
    EXPECT_EQ(ReadArchive(p.task + "/deep/er/big.bin"), big);

    // Unpacked again: the files are replaced.
    const QString again = p.Archive(ZipBytes({{QStringLiteral("file-1.csv"), "new"}}));
    ASSERT_TRUE(unload::UnpackArchive(again, p.task, error)) << error.toStdString();
    // The old text has 8 bytes and the new one 3, so writing over it without truncation would
    // leave "new\r\n1,2".
    EXPECT_EQ(ReadArchive(p.task + "/file-1.csv"), QByteArray("new"));
}

TEST(TaskArchive, AnEntryLeavingTheFolderRefusesTheArchiveBeforeAnythingIsWritten)
{
    const struct {
        const char *name;
        // Unix mode in octal: 0100644 is a plain file, 0120777 a symbolic link, for which the
        // entry's data is the link target.
        unsigned mode;
    } cases[] = {
        {"../up.txt", 0100644}, {"a/../../up.txt", 0100644},  {"..\\up.txt", 0100644},  {"/abs.txt", 0100644},
        {"\\abs.txt", 0100644}, {"C:/drive.txt", 0100644},    {"C:drive.txt", 0100644}, {"link", 0120777},
        {"sub/..", 0100644},    {"a/\t..\n/up.txt", 0100644},
    };
    // The last: blanks and control characters around ".." go as the name is cleaned.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each case, so leftovers of one case can't fail the next.
        Place p;
        // A harmless entry first: it is not written either.
        const QString zip = p.Archive(
            ZipBytes({{QStringLiteral("file-1.csv"), "a"}, {QString::fromUtf8(c.name), "../../etc/passwd", c.mode}}));
        QString error;
        EXPECT_FALSE(unload::UnpackArchive(zip, p.task, error));
        // The message has to quote the name as the archive holds it, tab and line feed included,
        // not the form left after cleaning.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.name))) << error.toStdString();
        // file-1.csv stands ahead of the bad entry, so its absence shows that the names are
        // checked before the first write. "sub/.." ends at TASK itself and is refused as well: a
        // ".." step is enough, wherever the path ends up.
        EXPECT_EQ(p.Everything(), QStringList{"TASK"});
    }
}

TEST(TaskArchive, AFolderThatIsALinkElsewhereIsNotFollowed)
{
    Place p;
    QTemporaryDir elsewhere;
    // TASK/out points to the second temporary folder. The entry name "out/x.txt" has nothing wrong
    // in it, so the refusal has to come from what is on disk.
    ASSERT_TRUE(QFile::link(elsewhere.path(), p.task + "/out"));
    const QString zip = p.Archive(ZipBytes({{QStringLiteral("out/x.txt"), "x"}}));
    QString error;
    EXPECT_FALSE(unload::UnpackArchive(zip, p.task, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST(TaskArchive, UnpackedSizeIsCapped)
{
    Place p;
    const QString zip = p.Archive(
        ZipBytes({{QStringLiteral("a.csv"), QByteArray(600, 'a')}, {QStringLiteral("b.csv"), QByteArray(600, 'b')}}));
    unload::ArchiveLimits limits;
    // Each entry has 600 bytes and fits alone; the sum of 1200 is what goes over 1000.
    limits.maxUnpackedBytes = 1000;
    QString error;
    EXPECT_FALSE(unload::UnpackArchive(zip, p.task, error, limits));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(p.Everything(), QStringList{"TASK"});
    // Exactly the sum: the limit is inclusive, so 1200 bytes pass under a cap of 1200.
    limits.maxUnpackedBytes = 1200;
    EXPECT_TRUE(unload::UnpackArchive(zip, p.task, error, limits)) << error.toStdString();
}

TEST(TaskArchive, AMissingOrDamagedArchiveIsAnError)
{
    Place p;
    QString error;
    EXPECT_FALSE(unload::UnpackArchive(p.home.filePath(QStringLiteral("none.zip")), p.task, error));
    EXPECT_FALSE(error.isEmpty());

    // One file begins with the zip signature and goes on as plain text, the other has no bytes at
    // all.
    for (const QByteArray &bytes : {QByteArray("PK\x03\x04 not really"), QByteArray()}) {
        // Emptied before each call, so that a message from the previous failure can't satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(unload::UnpackArchive(p.Archive(bytes), p.task, error));
        EXPECT_FALSE(error.isEmpty());
    }
    // An entry whose data is damaged: its CRC fails, no half file stays.
    QByteArray zip = ZipBytes({{QStringLiteral("file-1.csv"), QByteArray(4000, 'z')}});
    // indexOf finds the name in the entry's local header, ahead of the copy in the central
    // directory. The name has 10 characters, so +12 is the third byte after it.
    const qsizetype at = zip.indexOf("file-1.csv") + 12; // inside the deflated data
    // XOR with a non-zero value is sure to change the byte.
    zip[at] = char(zip[at] ^ 0x55);
    error.clear();
    EXPECT_FALSE(unload::UnpackArchive(p.Archive(zip), p.task, error));
    EXPECT_EQ(p.Everything(), QStringList{"TASK"});
}

TEST(TaskArchive, ControlCharactersLeaveTheNamesWrittenInsideTheFolder)
{
    Place p;
    const struct {
        const char *entry;
        // A control character inside a step becomes a space, one at either end of a step is
        // dropped, and a step left empty vanishes: "trail\t/\x1b/end.txt" gives trail/end.txt.
        const char *written;
    } cases[] = {
        {"line\nbreak.csv", "TASK/line break.csv"},
        {"\x1b[31mred.csv", "TASK/[31mred.csv"},
        {"tab\tdir/in\tside.csv", "TASK/tab dir/in side.csv"},
        {"\r\nfile-1.csv\r\n", "TASK/file-1.csv"},
        {"trail\t/\x1b/end.txt", "TASK/trail/end.txt"},
    };
    QList<UnloadFake::ZipItem> items;
    QStringList expected{"TASK"};
    for (const auto &c : cases) {
        // Each entry carries its expected path as data, so the last loop can tell whether a file
        // got another entry's contents.
        items.append({QString::fromUtf8(c.entry), QByteArray(c.written)});
        expected << QString::fromUtf8(c.written);
    }
    // The cases name files alone; the two folders made for them are in the listing as well.
    expected << "TASK/tab dir"
             << "TASK/trail";
    expected.sort();
    QString error;
    ASSERT_TRUE(unload::UnpackArchive(p.Archive(ZipBytes(items)), p.task, error)) << error.toStdString();
    EXPECT_EQ(p.Everything(), expected);
    for (const auto &c : cases)
        EXPECT_EQ(ReadArchive(p.home.filePath(QString::fromUtf8(c.written))), QByteArray(c.written)) << c.written;
}

TEST(TaskArchive, TheEntryLimitUnpacksItsCountAndRefusesOneMore)
{
    unload::ArchiveLimits limits;
    // Three entries are the last count accepted; the fourth, added below, tips the archive into
    // refusal.
    limits.maxEntries = 3;
    QList<UnloadFake::ZipItem> items;
    for (int n = 1; n <= 3; ++n)
        items.append({QStringLiteral("part%1.csv").arg(n), QByteArray::number(n)});
    {
        Place p;
        QString error;
        EXPECT_TRUE(unload::UnpackArchive(p.Archive(ZipBytes(items)), p.task, error, limits)) << error.toStdString();
        EXPECT_EQ(p.Everything(), (QStringList{"TASK", "TASK/part1.csv", "TASK/part2.csv", "TASK/part3.csv"}));
    }
    items.append({QStringLiteral("part4.csv"), "4"});
    // A second Place, because the accepted archive has filled the TASK of the first.
    Place p;
    QString error;
    EXPECT_FALSE(unload::UnpackArchive(p.Archive(ZipBytes(items)), p.task, error, limits));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(p.Everything(), QStringList{"TASK"});
}

TEST(TaskArchive, AnEncryptedEntryAfterAPlainOneRefusesTheArchiveBeforeAnythingIsWritten)
{
    Place p;
    // The fourth field, "pass", makes the entry encrypted. It comes second, so the refusal has to
    // be settled before the plain entry is written.
    const QString zip = p.Archive(
        ZipBytes({{QStringLiteral("file-1.csv"), "a,b"}, {QStringLiteral("secret.csv"), "hidden", 0100644, "pass"}}));
    QString error;
    EXPECT_FALSE(unload::UnpackArchive(zip, p.task, error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"secret.csv\" зашифрован"))) << error.toStdString();
    EXPECT_EQ(p.Everything(), QStringList{"TASK"});
}

TEST(TaskArchive, NamesAreTheArchivesOwnButForWhatNoFileSystemTakes)
{
    // Each step as written.
    const struct {
        QString step;
        // Each forbidden or control character inside the name gives one space of its own, so 0x7F
        // and 0x85 side by side give two. Blanks at the ends are trimmed.
        QString written;
    } steps[] = {
        {QStringLiteral("a+b%20c!d@e.csv"), QStringLiteral("a+b%20c!d@e.csv")},
        {QStringLiteral("Отчет №5 (копия) #1 & $ ~ = ' , ; [ ] { }.csv"),
         QStringLiteral("Отчет №5 (копия) #1 & $ ~ = ' , ; [ ] { }.csv")},
        {QStringLiteral("a*b?c\"d<e>f|g.txt"), QStringLiteral("a b c d e f g.txt")},
        {QStringLiteral("line\nbreak\x7f") + QChar(0x85) + QStringLiteral("x"), QStringLiteral("line break  x")},
        {QStringLiteral(" \t name.txt \r\n"), QStringLiteral("name.txt")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("..."), QStringLiteral("...")}, // refused as a path step, below
    };
    for (const auto &c : steps)
        EXPECT_EQ(SafeFileName(c.step), c.written) << c.step.toStdString();

    // Whole archives: what lands in the folder, or the archive refused.
    const struct {
        const char *entry;
        // A single "." step is dropped, while a step of two or more dots, even with a blank
        // between them as in ". .", refuses the whole archive.
        const char *written; // under TASK; null: the archive is refused
    } entries[] = {
        {"+%!@.csv", "+%!@.csv"},
        {"sub+1/50% off!.csv", "sub+1/50% off!.csv"},
        {"a/./b@c.csv", "a/b@c.csv"},
        {"a/../b.csv", nullptr},
        {"..", nullptr},
        {"...", nullptr},
        {"a/..../b.csv", nullptr},
        {". ./b.csv", nullptr},
        {"ctl\x01/x\x1f.csv", "ctl/x .csv"},
    };
    for (const auto &c : entries) {
        SCOPED_TRACE(c.entry);
        Place p;
        const QString zip = p.Archive(ZipBytes({{QString::fromUtf8(c.entry), "data"}}));
        QString error;
        const bool unpacked = unload::UnpackArchive(zip, p.task, error);
        if (!c.written) {
            EXPECT_FALSE(unpacked);
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.entry))) << error.toStdString();
            EXPECT_EQ(p.Everything(), QStringList{"TASK"});
            // A null written has no path to read, so the file check below is skipped.
            continue;
        }
        ASSERT_TRUE(unpacked) << error.toStdString();
        EXPECT_EQ(ReadArchive(p.task + QLatin1Char('/') + QString::fromUtf8(c.written)), QByteArray("data"));
    }
}
