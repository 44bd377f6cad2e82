/*
 * Tests the conversion of a Lamoda discrepancy act, an XML file in windows-1251, into
 * tab-separated text. The first two tests call the reader directly: one element gives one text
 * line, and a whole act gives a status with its lines. The fixture tests run the same conversion
 * from the menu action, with scripted dialogs answering the file choice, and then compare
 * messages, settings and bytes on disk. Both groups build their input from the same helpers, so a
 * change to the sample act or its result line shows up in the reader tests and the window tests
 * alike.
 */
#include "codes/codes_test.h"
#include "info/core/lamoda_reader.h"
#include "platform/cp1251.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// A result line of the act; `inside` goes between its opening and closing tags.
QString ResultLine(const QString &attributes, const QString &inside)
{
    // Plain concatenation with no escaping: the caller supplies balanced quotes and ready
    // entities, which lets a test pass broken markup on purpose.
    return QStringLiteral("<РезПрием ") + attributes + QStringLiteral(">") + inside + QStringLiteral("</РезПрием>");
}

const QString kDress =
    QStringLiteral("НаимТов=\"Платье\" КодТов=\"5501\" АртикулТов=\"A-1\" ЦенаПрин=\"999.00\" НомСтрСопрДок=\"4\"");
const QString kShortDressCode = QStringLiteral("<Недостача КолНедост=\"1\"/><КИЗ>0104600000000000215abc</КИЗ>");

// An act of КНД 1175014 around its result lines, with the line breaks EDO files have.
QString Act(const QStringList &lines)
{
    // With an empty list the act keeps its envelope and simply has no result line. The blank
    // before КНД and the number 1175014 are what the tests replace to make the text stop being an
    // act.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Файл ИдФайл=\"ON_AKTRASH\">\r\n"
                          "<Документ КНД=\"1175014\" ВремИнфПр=\"10.00.00\">\r\n<СвАктРасх>\r\n")
           + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</СвАктРасх>\r\n</Документ>\r\n</Файл>\r\n");
}

TEST(LamodaReader, DiscrepancyLineText)
{
    // Fields are joined by two tabs, and a missing attribute leaves no gap: the jacket has no
    // goods code, article or price, so its name is followed at once by the discrepancy. The child
    // element, Недостача or Излишки, chooses the wording.
    const struct {
        QString element;
        QString line;
    } cases[] = {
        {ResultLine(kDress, kShortDressCode),
         QStringLiteral("0104600000000000215abc\t\tПлатье\t\t5501\t\tA-1\t\t999.00\t\tНедостача в строке 4")},
        // The code's entities are decoded, the name's kept as they stand.
        {ResultLine(QStringLiteral("НаимТов=\"Куртка &quot;Зима&quot;\" НомСтрСопрДок=\"7\""),
                    QStringLiteral("<Излишки КолИзл=\"1\"/><КИЗ>0104600000000000215a&lt;b&amp;c</КИЗ>")),
         QStringLiteral("0104600000000000215a<b&c\t\tКуртка &quot;Зима&quot;\t\tИзлишки в строке 7")},
        // Without КодТов the article stands where the goods code stood.
        {ResultLine(QStringLiteral("НаимТов=\"Платье\" АртикулТов=\"A-1\" ЦенаПрин=\"999.00\" НомСтрСопрДок=\"4\""),
                    kShortDressCode),
         QStringLiteral("0104600000000000215abc\t\tПлатье\t\tA-1\t\t999.00\t\tНедостача в строке 4")},
        // No code: the line starts with the name's tabs; a value without its closing quote runs to the end.
        {ResultLine(QStringLiteral("НаимТов=\"Платье"), QString()), QStringLiteral("\t\tПлатье></РезПрием>")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lamoda::DiscrepancyLineText(c.element), c.line) << c.element;
}

TEST(LamodaReader, ActsThatGiveNoLines)
{
    using R = lamoda::DiscrepancyLines;
    // A result line without any content still counts, hence 2 lines in the first case. In the last
    // case a complete line comes before the cut one, yet the whole act is reported as Unclosed.
    const struct {
        QString text;
        R::Status status;
        int lines;
    } cases[] = {
        {Act({ResultLine(kDress, kShortDressCode), ResultLine(kDress, QString())}), R::Done, 2},
        {Act({ResultLine(kDress, kShortDressCode)}).replace(QStringLiteral("1175014"), QStringLiteral("1115131")),
         R::NotAnAct, 0},
        // The mark needs the blank before it.
        {Act({}).replace(QStringLiteral(" КНД="), QStringLiteral("\tКНД=")), R::NotAnAct, 0},
        {Act({}), R::NoLines, 0},
        {Act({ResultLine(kDress, kShortDressCode), QStringLiteral("<РезПрием ") + kDress + QStringLiteral(">")}),
         R::Unclosed, 0},
    };
    for (const auto &c : cases) {
        const R r = lamoda::ReadDiscrepancyAct(c.text);
        EXPECT_EQ(r.status, c.status) << c.text;
        // The number of lines is compared for Done alone; for the other statuses the status is the
        // whole result checked.
        if (c.status == R::Done) {
            EXPECT_EQ(r.lines.size(), c.lines);
        }
    }
}

class LamodaTest : public CodesTest
{
protected:
    // Converts the file through "Опции" → "Преобразовать акт расхождения Lamoda".
    void Convert(const QString &path)
    {
        // The answer is queued first because the program asks for the file while trigger() runs.
        // The action is looked up by its object name, so renaming it in the window makes findChild
        // return null here.
        dialogs->QueueFile(path);
        m->findChild<QAction *>(QStringLiteral("Lamoda1"))->trigger();
    }
    // Writes the bytes in the encoding that the XML declaration of Act() names, and returns the
    // path that Convert() takes.
    static QString ActFile(const QString &name, const QString &text) { return WriteFile(name, ToCp1251(text)); }
};

TEST_F(LamodaTest, AnActBecomesATextFileBesideIt)
{
    // The second line has neither article nor price, and its Излишки element has no quantity. It
    // still gives a full text line, with "5502" followed directly by the discrepancy.
    const QString path = ActFile(QStringLiteral("acts/act.xml"),
                                 Act({ResultLine(kDress, kShortDressCode),
                                      ResultLine(QStringLiteral("НаимТов=\"Юбка\" КодТов=\"5502\" НомСтрСопрДок=\"5\""),
                                                 QStringLiteral("<Излишки/><КИЗ>0104600000000000215xyz</КИЗ>"))}));
    // The expected file is windows-1251 too, and each line ends with CR LF, the last one included.
    const QByteArray expected =
        ToCp1251(QStringLiteral("0104600000000000215abc\t\tПлатье\t\t5501\t\tA-1\t\t999.00\t\tНедостача в строке 4\r\n"
                                "0104600000000000215xyz\t\tЮбка\t\t5502\t\tИзлишки в строке 5\r\n"));
    Convert(path);

    // Fatal on purpose: the next statement takes the first entry of the dialog log, which must
    // exist.
    ASSERT_EQ(dialogs->Texts(QStringLiteral("open")).size(), 1);
    const ScriptedDialogs::Shown &open = dialogs->Log().first();
    EXPECT_EQ(open.text, QStringLiteral("Файл акта расхождения Lamoda"));
    EXPECT_EQ(open.filter, QStringLiteral("Файлы полученные по ЭДО (*.xml)|*.xml"));
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Результат успешно сохранен в текстовый файл, рядом с исходным\r\n") + path
                          + QStringLiteral(".txt")});
    EXPECT_EQ(ReadProgramFile(QStringLiteral("acts/act.xml.txt")), expected);
    // What is remembered is the folder, not the file, so the next choice can start there.
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathLamoda=") + QFileInfo(path).absolutePath()));

    // Again, from the folder kept: the same file, written anew.
    dialogs->Clear();
    Convert(path);
    EXPECT_EQ(dialogs->Log().first().dir, QFileInfo(path).absolutePath());
    EXPECT_EQ(ReadProgramFile(QStringLiteral("acts/act.xml.txt")), expected);
    // Two files are the act and its text; a third would mean that the second run wrote under a new
    // name instead of replacing the first result.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 2);
}

TEST_F(LamodaTest, FilesThatGiveNoTextFile)
{
    const struct {
        QString name;
        QString text; // empty: no such file
        QString message;
    } cases[] = {
        {QStringLiteral("missing.xml"), QString(), QStringLiteral("Не удалось открыть файл ")},
        {QStringLiteral("upd.xml"),
         Act({ResultLine(kDress, kShortDressCode)}).replace(QStringLiteral("1175014"), QStringLiteral("1115131")),
         QStringLiteral("Открываемый файл не является актом расхождения")},
        {QStringLiteral("empty.xml"), Act({}),
         QStringLiteral("В акте расхождения нет ни одной строки результата приемки (<РезПрием>).\r\n"
                        "Текстовый файл не создан")},
        {QStringLiteral("cut.xml"),
         Act({QStringLiteral("<РезПрием ") + kDress + QStringLiteral(">") + kShortDressCode}),
         QStringLiteral("Акт расхождения поврежден: строка результата приемки <РезПрием> не закрыта тегом "
                        "</РезПрием>.\r\nТекстовый файл не создан")},
    };
    // All cases share one window, so the dialog log is cleared each time; otherwise Messages()
    // would also hold the messages of earlier cases.
    for (const auto &c : cases) {
        dialogs->Clear();
        const QString path =
            c.text.isEmpty() ? QDir(TempProgramHome::Path()).filePath(c.name) : ActFile(c.name, c.text);
        Convert(path);
        // Only the failure to open names the path, so it is appended for the missing file alone.
        const QString message = c.text.isEmpty() ? c.message + path : c.message;
        EXPECT_EQ(Messages(), QStringList{message}) << c.name;
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".txt"))) << c.name;
    }
}

TEST_F(LamodaTest, ACancelledChoiceDoesNothing)
{
    // An empty path stands for a cancelled file choice. Neither a message nor the remembered
    // folder may come of it.
    Convert(QString());
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_FALSE(Settings().contains(QStringLiteral("PathLamoda")));
}

} // namespace
