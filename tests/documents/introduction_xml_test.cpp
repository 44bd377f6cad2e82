/*
 * Checks the XML files written for introducing goods into circulation by calling the writer
 * directly, with no window involved. A test takes the parameters of a kind, alters the fields it
 * is about and hands them to Write(), which turns both outcomes into one value: the bytes of the
 * file, or the refusal in angle brackets. Results are compared byte for byte with a golden text
 * where the layout matters, and read back through a parser where the content does. Rows come
 * either ready-made from Row() or out of a table through IntroductionFileRows().
 */
#include "documents/core/introduction_xml.h"
#include "documents/introduction_golden.h"

#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "services/upload_xml.h"
#include "support/parsed_xml.h"
#include "support/program_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using documents::IntroductionFileParams;
using documents::IntroductionFileRow;
using namespace introduction_golden;

namespace {

// The tests run on the pinned day 2026-03-15.
class IntroductionXml : public ProgramTest
{
protected:
    // Must stay above path, whose initialiser uses it: members are initialised in the order they
    // are declared.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Ввод в оборот.xml"));

    static IntroductionFileParams Params(const QString &kind) { return FileParams(kind); }

    // The file written, or "<message>" when nothing was.
    QByteArray Write(const IntroductionFileParams &params)
    {
        // An empty message means success. A refusal and a file that cannot be opened give
        // different strings, so a failed comparison shows which of them happened.
        const QString message = documents::WriteIntroductionFile(path, params);
        if (!message.isEmpty())
            return "<" + message.toUtf8() + ">";
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
};

TEST_F(IntroductionXml, OwnProductionFileIsIntroduceRf)
{
    const QByteArray file = Write(Params(QStringLiteral("Производство РФ")));
    EXPECT_EQ(file, IntroduceRfFile());
    const ParsedXml parsed(file);
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    EXPECT_STREQ(parsed.Root().name(), "introduce_rf");
    // Texts() gives one entry per product and an empty one where the element is missing, so the
    // two lists line up: the first row is written as ki, the second as kitu.
    EXPECT_EQ(parsed.Texts("products_list", "product", "ki"), QStringList({kCode, QString()}));
    EXPECT_EQ(parsed.Texts("products_list", "product", "kitu"), QStringList({QString(), kSscc20}));
}

// The participant as the owner, TN VED and permit documents per row from the table.
TEST_F(IntroductionXml, ContractFileTakesTheRowsOfTheTable)
{
    StringTable table(20, 5);
    // One case per row: a full certificate gets a block; a refusal letter gets none; a declaration
    // with stray blanks is trimmed and, lacking a date, gets today's; 31 February does not exist,
    // so the block is dropped; a number of blanks counts as no permit.
    const QList<QStringList> rows = {
        {kCode, "6403990001", "Сертификат соответствия", "РОСС RU.АЯ46.Н12345", "05.04.2023"},
        {kSscc18, "6403990002", "Отказное письмо", "123", "05.04.2023"},
        {kSscc20, "6403990003", " Декларация о соответствии ", " Д-1 ", "  "},
        {"0104600000000000215code4", "6403990004", "Декларация о соответствии", "Д-2", "31.02.2023"},
        {"0104600000000000215code5", "6403990005", "Декларация о соответствии", "   ", ""},
    };
    for (int r = 0; r < rows.size(); ++r) {
        table.SetCells(1, r, rows[r][0]);
        // Here c = 1 lands in column 16, the TN VED, and c = 4 in column 19, the permit date; 17
        // and 18 take the permit's kind and number.
        for (int c = 1; c < 5; ++c)
            table.SetCells(15 + c, r, rows[r][c]);
    }
    IntroductionFileParams params = Params(QStringLiteral("Контрактное производство РФ"));
    params.cbHu = 1;
    params.cbTnvedGS = true;
    params.sbSertGS = true;
    // This call also writes to the table: it fills in the missing date of the third row. The table
    // must therefore be filled before it, and its date column is checked after it.
    params.rows = documents::IntroductionFileRows(table, true);

    // The row with a permit document but no date gets today's; the others stay.
    EXPECT_EQ(table.Cols(19), QStringList({"05.04.2023", "05.04.2023", "2026-03-15", "31.02.2023", ""}));
    const QByteArray file = Write(params);
    // Dates come out as yyyy-mm-dd whichever way the table holds them: 05.04.2023 becomes
    // 2023-04-05, and the filled-in 2026-03-15 stays as it is. The first code contains <, & and a
    // quote, which stand unescaped because they are inside CDATA.
    EXPECT_EQ(file, Lines({
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                        "<introduce_contract version=\"7\">",
                        "  <producer_inn>500100732259</producer_inn>",
                        "  <owner_inn>7707083893</owner_inn>",
                        "  <production_date>2024-03-25</production_date>",
                        "  <production_order>CONTRACT_PRODUCTION</production_order>",
                        "  <products_list>",
                        "    <product>",
                        "      <ki><![CDATA[0104600000000000215<&\"abcdefghij]]></ki>",
                        "      <production_date>2024-03-25</production_date>",
                        "      <tnved_code>6403990001</tnved_code>",
                        "      <certificate_document_data>",
                        "      <product>",
                        "      <certificate_type>CONFORMITY_CERTIFICATE</certificate_type>",
                        "      <certificate_number>РОСС RU.АЯ46.Н12345</certificate_number>",
                        "      <certificate_date>2023-04-05</certificate_date>",
                        "      </product>",
                        "      </certificate_document_data>",
                        "    </product>",
                        "    <product>",
                        "      <kitu><![CDATA[046000000000000017]]></kitu>",
                        "      <production_date>2024-03-25</production_date>",
                        "      <tnved_code>6403990002</tnved_code>",
                        "    </product>",
                        "    <product>",
                        "      <kitu><![CDATA[00046000000000000017]]></kitu>",
                        "      <production_date>2024-03-25</production_date>",
                        "      <tnved_code>6403990003</tnved_code>",
                        "      <certificate_document_data>",
                        "      <product>",
                        "      <certificate_type>CONFORMITY_DECLARATION</certificate_type>",
                        "      <certificate_number>Д-1</certificate_number>",
                        "      <certificate_date>2026-03-15</certificate_date>",
                        "      </product>",
                        "      </certificate_document_data>",
                        "    </product>",
                        "    <product>",
                        "      <ki><![CDATA[0104600000000000215code4]]></ki>",
                        "      <production_date>2024-03-25</production_date>",
                        "      <tnved_code>6403990004</tnved_code>",
                        "    </product>",
                        "    <product>",
                        "      <ki><![CDATA[0104600000000000215code5]]></ki>",
                        "      <production_date>2024-03-25</production_date>",
                        "      <tnved_code>6403990005</tnved_code>",
                        "    </product>",
                        "  </products_list>",
                        "</introduce_contract>",
                    }));
    const ParsedXml parsed(file);
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    // Empty entries mark the second, fourth and fifth rows, which have no block, so each number is
    // tied to its own row.
    EXPECT_EQ(parsed.Texts("products_list", "product", "certificate_document_data/product/certificate_number"),
              QStringList({"РОСС RU.АЯ46.Н12345", "", "Д-1", "", ""}));

    // The participant as the producer.
    params.cbHu = 0;
    // Only the flag has changed, so the two INNs must swap their elements while the rows stay the
    // same.
    const ParsedXml producer(Write(params));
    EXPECT_EQ(TextOf(producer.Root().child("producer_inn")), kInn);
    EXPECT_EQ(TextOf(producer.Root().child("owner_inn")), params.edHu);
}

TEST_F(IntroductionXml, IndividualsFileWritesKitAndKituWithTheReceiptDate)
{
    IntroductionFileParams params = Params(QStringLiteral("Получение от физических лиц"));
    // Adds a third row with an 18-digit code, which the golden file expects after the two standard
    // ones.
    params.rows.push_back(Row(kSscc18));
    const QByteArray file = Write(params);
    EXPECT_EQ(file, IndividualsFile());
    const ParsedXml parsed(file);
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    // Only the first row is a kit; the two transport codes leave this element empty.
    EXPECT_EQ(parsed.Texts("products_list", "product", "kit"), QStringList({kCode, "", ""}));
}

TEST_F(IntroductionXml, ImportFileHoldsOnlyTheCodes)
{
    // The parameters still carry permit and TN VED values, so matching the golden shows that this
    // format leaves them out.
    const QByteArray file = Write(Params(QStringLiteral("Импорт с ФТС")));
    EXPECT_EQ(file, ImportFtsFile());
    const ParsedXml parsed(file);
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    EXPECT_STREQ(parsed.Root().name(), "introduce_import_fts");
}

// Typed and card permit numbers and codes with characters special to XML, and text outside
// cp1251, read back as they were.
TEST_F(IntroductionXml, SpecialCharactersReadBack)
{
    // Each number breaks careless output in its own way: markup characters, the sequence that
    // closes CDATA, a letter that cp1251 lacks (ß), and both kinds of quote.
    const QStringList numbers = {"A&B<1>", "]]>", "РОСС RU.АЯ46 №5 «ß€»", "x\"y'z"};
    // A CDATA section ends at the first ]]>, so this code cannot be written inside a single one.
    // The run ]]]> tests the same ending with an extra bracket in front of it.
    const QString awkwardCode = QStringLiteral("01046]]>00<&0215]]]>abc");
    for (const QString &number : numbers) {
        // First road: the number typed on the page, which applies to the row although the row
        // itself carries no permit.
        IntroductionFileParams typed = Params(QStringLiteral("Производство РФ"));
        typed.edSertSootv = number;
        typed.rows = {Row(awkwardCode)};
        const ParsedXml fromTyped(Write(typed));
        ASSERT_TRUE(fromTyped.result) << qPrintable(number) << fromTyped.result.description();
        EXPECT_EQ(fromTyped.Texts("products_list", "product", "certificate_document_data/product/certificate_number"),
                  QStringList{number});
        EXPECT_EQ(fromTyped.Texts("products_list", "product", "ki"), QStringList{awkwardCode});

        // Second road: with sbSertGS set the number comes from the row, so the escaping has to
        // hold there as well.
        IntroductionFileParams cards = Params(QStringLiteral("Контрактное производство РФ"));
        cards.sbSertGS = true;
        cards.rows = {Row(kCode, "", "Сертификат соответствия", number, "05.04.2023")};
        const ParsedXml fromCards(Write(cards));
        ASSERT_TRUE(fromCards.result) << qPrintable(number) << fromCards.result.description();
        EXPECT_EQ(fromCards.Texts("products_list", "product", "certificate_document_data/product/certificate_number"),
                  QStringList{number});
    }
}

TEST_F(IntroductionXml, KindsWithoutAFileWriteNothing)
{
    const std::vector<std::pair<QString, bool>> kinds = {
        {"Производство РФ", true},
        {"Контрактное производство РФ", true},
        {"Получение от физических лиц", true},
        {"Трансграничная торговля", false},
        {"Импорт с ФТС", true},
        {"Маркировка остатков", false},
        {"Производство вне ЕАЭС", false},
        {"", false},
    };
    // The predicate and the writer are checked together, so a kind reported as having no file must
    // also be refused when written. Kinds that do have a file are written in the other tests.
    for (const auto &[kind, hasFile] : kinds) {
        EXPECT_EQ(documents::HasIntroductionFile(kind), hasFile) << qPrintable(kind);
        if (hasFile)
            continue;
        EXPECT_EQ(Write(Params(kind)), "<" + documents::XmlNotSupported(kind).toUtf8() + ">");
        // Nothing is written to path in this test, so a file found here could only come from a
        // refused kind.
        EXPECT_FALSE(QFile::exists(path)) << qPrintable(kind);
    }
    EXPECT_EQ(documents::XmlNotSupported(QStringLiteral("Маркировка остатков")),
              QStringLiteral("Документ \"Маркировка остатков\" в xml формате не поддерживается ЧЗ"));
}

TEST_F(IntroductionXml, AnUnwritableFolderLeavesNoFile)
{
    // Write() uses the member, so the path is changed there. The parent folder does not exist, and
    // the writer is expected to fail rather than create it.
    path = dir.filePath(QStringLiteral("нет такой папки/Ввод.xml"));
    EXPECT_EQ(Write(Params(QStringLiteral("Производство РФ"))), "<" + upload_xml::kFileCreateError.toUtf8() + ">");
    EXPECT_FALSE(QFile::exists(path));
    // Neither the missing folder nor a partial file may be left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(IntroductionXml, TheMessageNamesTheFileWritten)
{
    // The name has a dot of its own after the first words, which must not be taken for the start
    // of the extension.
    const QString written = upload_xml::XmlFileName(dir.filePath(QStringLiteral("Ввод в оборот. Импорт с ФТС.xml")));
    EXPECT_EQ(documents::WriteIntroductionFile(written, Params(QStringLiteral("Импорт с ФТС"))), QString());
    EXPECT_TRUE(QFile::exists(written));
    // The message shows the path with the platform's separators, so on Windows the slashes from
    // filePath() appear as backslashes.
    EXPECT_EQ(documents::IntroductionFileWritten(written),
              QStringLiteral("Документ Ввод в оборот успешно записан в файл ") + QDir::toNativeSeparators(written));
    // The proposed name carries no extension; XmlFileName() is what settles the extension of the
    // chosen name.
    EXPECT_EQ(documents::IntroductionFileProposedName(QStringLiteral("Импорт с ФТС")),
              QStringLiteral("Ввод в оборот. Импорт с ФТС"));
}

} // namespace
