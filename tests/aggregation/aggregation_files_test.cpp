/*
 * Pins the XML documents that the aggregation writers produce, byte for byte, along with the save
 * dialog texts, the messages after writing and the refusal for some product groups. Written gives
 * a writer a path in a temporary folder and returns the file's bytes, which are compared with the
 * output of Lines. The same bytes are then parsed and read back, which shows that escaping and
 * CDATA restore the original values. The sample codes hold XML's special characters for that
 * purpose.
 */
#include "aggregation/core/aggregation_files.h"

#include "aggregation/core/aggregation_texts.h"
#include "services/upload_xml.h"
#include "support/parsed_xml.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace aggregation;

namespace {

// The last digit is not a valid INN check digit: 7·2 + 7·4 = 42, and 42 mod 11 is 9. The writers
// put the INN into the file all the same, so checking it belongs to an earlier step.
const QString kFilesInn = QStringLiteral("7700000000");
// One SSCC has 20 digits and the next 18, so the files show that a package code is written at the
// length it was given, with no 00 added or removed.
const QString kSscc1 = QStringLiteral("00046098765000000018");
const QString kSscc2 = QStringLiteral("046098765000000025");
const QString kCode1 = QStringLiteral("010460123456789021abcDEF");
// This code and the next hold the five characters that XML escapes. Inside CDATA they must appear
// unchanged; as plain text or in an attribute they must be escaped.
const QString kCode2 = QStringLiteral("010460123456789021<a\"&b");
const QString kCode3 = QStringLiteral("0104601234567890215'8>x");

// The lines of a file, each ended by CR LF.
QByteArray Lines(std::initializer_list<const char *> lines)
{
    // The last line gets its CR LF too, so a file without a line end after its root element fails
    // the comparison.
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

using Write = std::function<QString(const QString &path)>;

// The file `write` makes, or "<message>" when it wrote none.
QByteArray Written(const Write &write)
{
    // The folder is deleted with its contents when this object goes out of scope, so the bytes
    // must be read before the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Агрегация.xml"));
    const QString message = write(path);
    QFile file(path);
    // A failure comes back as text in angle brackets, which can't equal an expected document, so
    // the mismatch printed by the test shows the writer's message. The "file left" part tells that
    // a failed write did not remove its file.
    if (!message.isEmpty())
        return "<" + message.toUtf8() + (file.exists() ? "; file left>" : ">");
    // Covers a writer that reports success but leaves nothing to open.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// The INN carries three special characters because this document puts it into an attribute, where
// the quote has to be escaped as well. Two codes occur in both packages, in another order, so
// dropping duplicates or sorting would show.
UnitPackFileParams TwoPackages()
{
    return {kFilesInn + QStringLiteral("&\"<"), {{kSscc1, {kCode1, kCode2, kCode3}}, {kSscc2, {kCode3, kCode1}}}};
}

} // namespace

// Two packages of three and two members in the "Agregat" table.
TEST(AggregationFiles, UnitPackHasOnePackContentPerPackage)
{
    const QByteArray file = Written([](const QString &path) { return WriteUnitPackFile(path, TwoPackages()); });
    EXPECT_EQ(file, Lines({
                        R"(<?xml version="1.0" encoding="UTF-8"?>)",
                        R"(<unit_pack>)",
                        R"(   <Document>)",
                        R"(      <organisation>)",
                        R"(         <id_info>)",
                        R"(            <LP_info LP_TIN="7700000000&amp;&quot;&lt;"/>)",
                        R"(         </id_info>)",
                        R"(      </organisation>)",
                        R"(      <pack_content>)",
                        R"(         <pack_code><![CDATA[00046098765000000018]]></pack_code>)",
                        R"(         <cis><![CDATA[010460123456789021abcDEF]]></cis>)",
                        R"(         <cis><![CDATA[010460123456789021<a"&b]]></cis>)",
                        R"(         <cis><![CDATA[0104601234567890215'8>x]]></cis>)",
                        R"(      </pack_content>)",
                        R"(      <pack_content>)",
                        R"(         <pack_code><![CDATA[046098765000000025]]></pack_code>)",
                        R"(         <cis><![CDATA[0104601234567890215'8>x]]></cis>)",
                        R"(         <cis><![CDATA[010460123456789021abcDEF]]></cis>)",
                        R"(      </pack_content>)",
                        R"(   </Document>)",
                        R"(</unit_pack>)",
                    }));
    // Reading the document back checks what the byte comparison can't: that the expected text
    // itself is well-formed and gives the original values.
    const ParsedXml parsed(file);
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    EXPECT_STREQ(parsed.Root().name(), "unit_pack");
    EXPECT_EQ(
        QString::fromUtf8(
            parsed.Root().first_element_by_path("Document/organisation/id_info/LP_info").attribute("LP_TIN").value()),
        TwoPackages().INN_CZ);
    const pugi::xml_node document = parsed.Root().child("Document");
    // One list per package, the package code first and its members after it, so a code that landed
    // in the wrong package fails even if the codes in total are right.
    QList<QStringList> packages;
    for (const pugi::xml_node &content : document.children("pack_content")) {
        QStringList codes{TextOf(content.child("pack_code"))};
        for (const pugi::xml_node &cis : content.children("cis"))
            codes << TextOf(cis);
        packages << codes;
    }
    EXPECT_EQ(packages, QList<QStringList>({{kSscc1, kCode1, kCode2, kCode3}, {kSscc2, kCode3, kCode1}}));
}

// "Изъятие" with an empty second row: its CDATA section stays, empty; the package is
// escaped text and the file is UTF-8.
TEST(AggregationFiles, ReaggregationWritesEveryRow)
{
    // The flag `true` selects REMOVING. The package name mixes Cyrillic letters with an ampersand
    // to test the encoding and the escaping in one value.
    const ReaggregationFileParams params{kFilesInn, true, QStringLiteral("упаковка&1"), {kCode1, QString(), kSscc2}};
    const QByteArray file = Written([&params](const QString &path) { return WriteReaggregationFile(path, params); });
    EXPECT_EQ(file, Lines({
                        R"(<?xml version="1.0" encoding="UTF-8"?>)",
                        R"(<reaggregation action_id="32" version="2">)",
                        R"(<trade_participant_inn>7700000000</trade_participant_inn>)",
                        R"(<reaggregation_type>REMOVING</reaggregation_type>)",
                        "<reaggregating_kitu>\xD1\x83\xD0\xBF\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xBA\xD0\xB0&amp;1"
                        "</reaggregating_kitu>",
                        R"(<product_list>)",
                        R"(    <packing_product>)",
                        R"(      <kit><![CDATA[010460123456789021abcDEF]]></kit>)",
                        R"(    </packing_product>)",
                        R"(    <packing_product>)",
                        R"(      <kit><![CDATA[]]></kit>)",
                        R"(    </packing_product>)",
                        R"(    <packing_product>)",
                        R"(      <kit><![CDATA[046098765000000025]]></kit>)",
                        R"(    </packing_product>)",
                        R"(</product_list>)",
                        R"(</reaggregation>)",
                    }));
    const ParsedXml parsed(file);
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    EXPECT_EQ(TextOf(parsed.Root().child("reaggregating_kitu")), params.cbATK);
    // The null string in the expected list matches the empty element, because Qt compares null and
    // empty strings as equal. Three entries must come back: skipping the empty row would give two.
    EXPECT_EQ(parsed.Texts("product_list", "packing_product", "kit"), QStringList({kCode1, QString(), kSscc2}));

    // Turns the flag round and looks at the type element alone, since the rest of the layout is
    // pinned above.
    const ReaggregationFileParams adding{kFilesInn, false, kSscc2, {kCode1}};
    const ParsedXml added(Written([&adding](const QString &path) { return WriteReaggregationFile(path, adding); }));
    EXPECT_STREQ(added.Root().child("reaggregation_type").text().get(), "ADDING");
}

TEST(AggregationFiles, DisaggregationOfTheTableOrOfOnePackage)
{
    const QString kitu = QStringLiteral("0104601234567890215<&>");
    // Both sets hold the same package and the same two rows and differ in the flag alone, so each
    // document also proves that the other source is ignored.
    const DisaggregationFileParams all{kFilesInn, true, kitu, {kSscc1, kSscc2}};
    const DisaggregationFileParams one{kFilesInn, false, kitu, {kSscc1, kSscc2}};
    // The opening and closing lines are the same for both variants; a case supplies just the
    // packings between them.
    const QByteArray head = Lines({
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        R"(<disaggregation action_id="31" version="2">)",
        R"(<trade_participant_inn>7700000000</trade_participant_inn>)",
        R"(<packings_list>)",
    });
    const QByteArray tail = Lines({R"(</packings_list>)", R"(</disaggregation>)"});
    // `params` is a reference to `all` or `one`, which are declared earlier in the test and
    // outlive the array.
    const struct {
        const DisaggregationFileParams &params;
        QByteArray packings;
        QStringList kitus;
    } cases[] = {
        {all,
         Lines({
             R"(  <packing>)",
             R"(    <kitu><![CDATA[00046098765000000018]]></kitu>)",
             R"(  </packing>)",
             R"(  <packing>)",
             R"(    <kitu><![CDATA[046098765000000025]]></kitu>)",
             R"(  </packing>)",
         }),
         {kSscc1, kSscc2}},
        // cbATK alone, as text rather than CDATA.
        {one,
         Lines({
             R"(  <packing>)",
             R"(    <kitu>0104601234567890215&lt;&amp;&gt;</kitu>)",
             R"(  </packing>)",
         }),
         {kitu}},
    };
    for (const auto &c : cases) {
        const QByteArray file = Written([&c](const QString &path) { return WriteDisaggregationFile(path, c.params); });
        // The flag is printed on failure to tell the two variants apart.
        EXPECT_EQ(file, head + c.packings + tail) << c.params.cbKillAll;
        const ParsedXml parsed(file);
        ASSERT_TRUE(parsed.result) << parsed.result.description();
        EXPECT_EQ(parsed.Texts("packings_list", "packing", "kitu"), c.kitus) << c.params.cbKillAll;
    }
}

TEST(AggregationFiles, AtkAggregationHoldsEveryCode)
{
    // The second code holds a quote, an ampersand and a less-than sign, so the CDATA section is
    // tested here too.
    const AtkFileParams params{kFilesInn, {kCode1, kCode2}};
    const QByteArray file = Written([&params](const QString &path) { return WriteAtkFile(path, params); });
    EXPECT_EQ(file, Lines({
                        R"(<?xml version="1.0" encoding="UTF-8"?>)",
                        R"(<atk_aggregation version="1">)",
                        R"(    <trade_participant_inn>7700000000</trade_participant_inn>)",
                        R"(    <product_list>)",
                        R"(        <packing_product>)",
                        R"(            <ki><![CDATA[010460123456789021abcDEF]]></ki>)",
                        R"(        </packing_product>)",
                        R"(        <packing_product>)",
                        R"(            <ki><![CDATA[010460123456789021<a"&b]]></ki>)",
                        R"(        </packing_product>)",
                        R"(    </product_list>)",
                        R"(</atk_aggregation>)",
                    }));
    const ParsedXml parsed(file);
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    EXPECT_EQ(TextOf(parsed.Root().child("trade_participant_inn")), kFilesInn);
    // Comparing whole lists checks the order and the number of the codes as well as their text.
    EXPECT_EQ(parsed.Texts("product_list", "packing_product", "ki"), params.codes);
}

// A folder that is not there: the message of a failed creation, and no file anywhere.
TEST(AggregationFiles, WriteIntoAMissingFolderLeavesNoFile)
{
    QTemporaryDir dir;
    // The temporary folder exists but its subfolder "нет" does not, so creating the file fails.
    const QString path = dir.filePath(QStringLiteral("нет/Агрегация.xml"));
    // The writers take different parameters; wrapping them as functions without arguments lets one
    // loop hold them to the same outcome.
    const std::function<QString()> writes[] = {
        [&path] { return WriteUnitPackFile(path, TwoPackages()); },
        [&path] {
            return WriteReaggregationFile(path, {kFilesInn, false, kSscc1, {kCode1}});
        },
        [&path] {
            return WriteDisaggregationFile(path, {kFilesInn, true, kSscc1, {kSscc1}});
        },
        [&path] {
            return WriteAtkFile(path, {kFilesInn, {kCode1}});
        },
    };
    for (const auto &write : writes) {
        EXPECT_EQ(write(), upload_xml::kFileCreateError);
        EXPECT_FALSE(QFile::exists(path));
        // The listing includes folders and hidden entries, so it also catches a missing folder
        // that a writer created or a temporary file left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

TEST(AggregationFiles, GroupsWithoutFilesAreRefusedByTheirCode)
{
    // The group code is repeated at the end of the refusal, and the text before it is the same for
    // the three groups.
    for (const char *code : {"chemistry", "toys", "autofluids"})
        EXPECT_EQ(AggregationFilesRefusal(QString::fromLatin1(code)),
                  QStringLiteral("Подача документов в формате xml не доступна для товарной группы ")
                      + QString::fromLatin1(code));
    // A group named like one of them is no such group.
    for (const char *code : {"lp", "bio", "radio", "chemistr", "Chemistry", ""})
        EXPECT_EQ(AggregationFilesRefusal(QString::fromLatin1(code)), QString()) << code;
}

TEST(AggregationFiles, SaveDialogsProposeTheirNames)
{
    // The blanks on both sides must not reach the proposed file name; the INN with a leading blank
    // below tests the same.
    const QString sscc = QStringLiteral(" 046098765000000025 ");
    // In UnitPackFileDialog the first flag decides before the second: with both set the name is
    // built from the INN, and the set wording appears only when the first is false.
    // DisaggregationFileDialog leaves the package code out when its flag is true. The names carry
    // no extension, and the ATK name writes its date as day, month and year with leading zeros: 5
    // March 2026 gives 05.03.2026.
    const struct {
        FileDialogTexts texts;
        const char *title;
        const char *filter;
        QString proposed;
    } cases[] = {
        {UnitPackFileDialog(false, false, sscc, kFilesInn), "Сохранение файла агрегации",
         "Файл агрегации (*.xml)|*.xml", QStringLiteral("Агрегация 046098765000000025")},
        {UnitPackFileDialog(false, true, sscc, kFilesInn), "Сохранение файла агрегации", "Файл агрегации (*.xml)|*.xml",
         QStringLiteral("Формирование набора 046098765000000025")},
        {UnitPackFileDialog(true, true, sscc, QStringLiteral(" 7700000000")), "Сохранение файла агрегации",
         "Файл агрегации (*.xml)|*.xml", QStringLiteral("Агрегация 7700000000")},
        {ReaggregationFileDialog(kSscc1), "Сохранение файла трансформации", "Файл трансформации (*.xml)|*.xml",
         QStringLiteral("Трансформация 00046098765000000018")},
        {DisaggregationFileDialog(true, kSscc1), "Сохранение файла для расформирования упаковки",
         "Файл расформирования (*.xml)|*.xml", QStringLiteral("Расформирование упаковок")},
        {DisaggregationFileDialog(false, kSscc1), "Сохранение файла для расформирования упаковки",
         "Файл расформирования (*.xml)|*.xml", QStringLiteral("Расформирование упаковки 00046098765000000018")},
        {AtkFileDialog(kFilesInn, QDate(2026, 3, 5)), "Сохранение файла для документа \"Формирование АТК\"",
         "Файл для загрузки в ЧЗ (*.xml)|*.xml", QStringLiteral("Формирование АТК ИНН 7700000000_05.03.2026")},
    };
    for (const auto &c : cases) {
        // The expected texts are narrow literals with Cyrillic letters, so they are decoded as
        // UTF-8 before comparing.
        EXPECT_EQ(c.texts.title, QString::fromUtf8(c.title));
        EXPECT_EQ(c.texts.filter, QString::fromUtf8(c.filter));
        EXPECT_EQ(c.texts.proposedName, c.proposed);
    }
}

// The name as chosen, without the extension the file got, after two blanks.
TEST(AggregationFiles, WrittenMessagesNameTheChosenFile)
{
    // No file is created at this path: the messages are built from the name alone.
    const QString chosen = QDir::fromNativeSeparators(QStringLiteral("/tmp/Агрегация 7700000000"));
    // The path goes in with forward slashes and must be shown with the platform's own: on Windows
    // the message has backslashes, elsewhere both forms are equal.
    const QString name = QDir::toNativeSeparators(chosen);
    EXPECT_EQ(UnitPackFileWritten(chosen), QStringLiteral("Документ агрегации успешно записан в файл  ") + name);
    EXPECT_EQ(ReaggregationFileWritten(chosen),
              QStringLiteral("Документ трансформации успешно записан в файл  ") + name);
    EXPECT_EQ(DisaggregationFileWritten(chosen),
              QStringLiteral("Документ расформирования успешно записан в файл  ") + name);
    EXPECT_EQ(AtkFileWritten(chosen), QStringLiteral("Документ для формирования АТК успешно записан в файл  ") + name);
}
