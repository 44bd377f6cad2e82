/*
 * Holds the JSON body and the XML file of a remark document to their exact bytes, both made from
 * one RemarkParams. The fixture fills the parameters and a two-row code table, and a test changes
 * a few fields before it builds the output. The parameters refer to the table by pointer, so later
 * changes to either show in the next build. Exact texts fix the order of keys, the indents and the
 * line ends; parsing the output back shows that quotes, ampersands and characters outside Latin
 * arrive unchanged.
 */
#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "documents/core/remark_body.h"
#include "support/parsed_xml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace documents;

namespace {

// The quote has to be escaped in JSON but stands as it is inside the CDATA of the XML file.
const QString kNew1 = QStringLiteral("0104607012345678215NEW\"0001");
const QString kNew2 = QStringLiteral("0104607012345678215NEW00002");
const QString kOld31 = QStringLiteral("0104607012345678215OLDCODE00001");
// The 31-character code without its last three characters, ending in OLDCODE00.
const QString kOld28 = kOld31.left(28);

class RemarkBodyTest : public ::testing::Test
{
protected:
    // Has to live as long as p is used, because p.sgKod points to it.
    StringTable table;
    RemarkParams p;

    void SetUp() override
    {
        table.SetColCount(17);
        table.SetRowCount(2);
        table.SetCells(kCodeColumn, 0, kNew1);
        table.SetCells(kCodeColumn, 1, kNew2);
        // These two differ from each other and from edTnVedRemark below, so the output tells which
        // source the TN VED was taken from and from which row.
        table.SetCells(kTnvedColumn, 0, QStringLiteral("3004900002"));
        table.SetCells(kTnvedColumn, 1, QStringLiteral("3004900003"));
        p.INN_CZ = QStringLiteral("7707083893");
        p.DateRemark = QDate(2026, 3, 5);
        // Index 1 comes out as DESCRIPTION_ERRORS, and the certificate kind 2 below as
        // STATE_REGISTRATION_CERTIFICATE.
        p.cbReasonRemark = 1;
        p.edTnVedRemark = QStringLiteral("6109100000");
        p.cbVidSert = 2;
        p.edSgrRemark = QStringLiteral("RU.77.01 & № 中");
        p.dtpSgrRemark = QDate(2025, 12, 31);
        p.sgKod = &table;
    }
};

TEST_F(RemarkBodyTest, GoldenBodiesWithAndWithoutOldCodes)
{
    // The permit fields are filled in, yet no block is sent because cbSertDoc isn't ticked. With
    // no old codes the last_uin key is left out, not sent empty.
    EXPECT_EQ(RemarkBody(p).toStdString(),
              R"({"participant_inn":"7707083893","remarking_date":"2026-03-05","remarking_cause":"DESCRIPTION_ERRORS",)"
              R"("products":[{"new_uin":"0104607012345678215NEW\"0001","remarking_date":"2026-03-05",)"
              R"("tnved_10":"6109100000"},{"new_uin":"0104607012345678215NEW00002","remarking_date":"2026-03-05",)"
              R"("tnved_10":"6109100000"}]})");
    // The old-code grid's row 2 belongs to the second code; a 28-character code is still sent.
    p.oldCodes = {QString(), kOld28};
    p.cbReasonRemark = 0;
    // Old codes are matched by row: the empty first entry leaves the first product without
    // last_uin, and the second entry goes to the second product, ahead of its new_uin.
    EXPECT_EQ(RemarkBody(p).toStdString(),
              R"({"participant_inn":"7707083893","remarking_date":"2026-03-05","remarking_cause":"KM_SPOILED",)"
              R"("products":[{"new_uin":"0104607012345678215NEW\"0001","remarking_date":"2026-03-05",)"
              R"("tnved_10":"6109100000"},{"last_uin":"0104607012345678215OLDCODE00","new_uin":)"
              R"("0104607012345678215NEW00002","remarking_date":"2026-03-05","tnved_10":"6109100000"}]})");
}

TEST_F(RemarkBodyTest, PermitBlockKeepsItsOwnOrderAndTheNumberIntact)
{
    p.cbSertDoc = true;
    // Takes the TN VED from the table instead of the page's field, so the second product gets
    // 3004900003 and not 6109100000.
    p.cbTnTab = true;
    // An ordered_json keeps the keys as they were inserted, whereas a plain nlohmann::json would
    // sort them and hide a wrong order.
    const nlohmann::ordered_json body = RemarkJson(p);
    const nlohmann::ordered_json &product = body["products"][1];
    EXPECT_EQ(product.dump(),
              R"({"new_uin":"0104607012345678215NEW00002","remarking_date":"2026-03-05","certificate_document_data":)"
              R"([{"certificate_type":"STATE_REGISTRATION_CERTIFICATE","certificate_date":"2025-12-31",)"
              R"("certificate_number":"RU.77.01 & № 中"}],"tnved_10":"3004900003"})");
    // Parsed back from the bytes sent: every character of the number arrives.
    const auto parsed = nlohmann::json::parse(RemarkBody(p).toStdString());
    EXPECT_EQ(parsed["products"][0]["certificate_document_data"][0]["certificate_number"], "RU.77.01 & № 中");
    for (int kind : {0, 1})
        EXPECT_EQ(RemarkPermitType(kind), kind == 0 ? "CONFORMITY_CERTIFICATE" : "CONFORMITY_DECLARATION");
    // A blank number, or the box unticked, sends no block.
    p.edSgrRemark = QStringLiteral("  ");
    // Two spaces count as blank, so the number is judged without its surrounding spaces.
    EXPECT_FALSE(RemarkJson(p)["products"][0].contains("certificate_document_data"));
    p.edSgrRemark = QStringLiteral("N1");
    p.cbSertDoc = false;
    EXPECT_FALSE(RemarkJson(p)["products"][0].contains("certificate_document_data"));
}

TEST_F(RemarkBodyTest, FileVersion7LineByLineAndParsedBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("remark.xml"));
    p.cbSertDoc = true;
    p.oldCodes = {kOld31};
    // An empty result means the file was written; otherwise the text says what went wrong.
    ASSERT_EQ(WriteRemarkFile(path, p), QString());
    QFile file(path);
    // Opened without the Text flag, so the CRLF line ends are compared as they are on disk.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // In the file the number comes before the date, the reverse of the JSON block, and the entry
    // is wrapped in an inner product element. The number is ordinary element text, not CDATA, so
    // its ampersand is written as an entity. The same block is expected under both products.
    const QByteArray permit = "      <certificate_document_data>\r\n"
                              "      <product>\r\n"
                              "      <certificate_type>STATE_REGISTRATION_CERTIFICATE</certificate_type>\r\n"
                              "      <certificate_number>RU.77.01 &amp; № 中</certificate_number>\r\n"
                              "      <certificate_date>2025-12-31</certificate_date>\r\n"
                              "      </product>\r\n"
                              "      </certificate_document_data>\r\n";
    EXPECT_EQ(bytes.toStdString(), ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                    "<remark version=\"7\">\r\n"
                                    "    <trade_participant_inn>7707083893</trade_participant_inn>\r\n"
                                    "    <remark_date>2026-03-05</remark_date>\r\n"
                                    "    <remark_cause>DESCRIPTION_ERRORS</remark_cause>\r\n"
                                    "    <products_list>\r\n"
                                    "        <product>\r\n"
                                    "            <last_ki><![CDATA[0104607012345678215OLDCODE00001]]></last_ki>\r\n"
                                    "            <new_ki><![CDATA[0104607012345678215NEW\"0001]]></new_ki>\r\n"
                                    "            <tnved_code_10>6109100000</tnved_code_10>\r\n"
                                    "            <remark_date>2026-03-05</remark_date>\r\n"
                                    + permit
                                    + "        </product>\r\n"
                                      "        <product>\r\n"
                                      "            <new_ki><![CDATA[0104607012345678215NEW00002]]></new_ki>\r\n"
                                      "            <tnved_code_10>6109100000</tnved_code_10>\r\n"
                                      "            <remark_date>2026-03-05</remark_date>\r\n"
                                    + permit
                                    + "        </product>\r\n"
                                      "    </products_list>\r\n"
                                      "</remark>\r\n")
                                       .toStdString());
    const ParsedXml xml(bytes);
    ASSERT_TRUE(xml.result) << xml.result.description();
    EXPECT_EQ(xml.Texts("products_list", "product", "new_ki"), (QStringList{kNew1, kNew2}));
    // The second product has no last_ki element and shows up as an empty string, which keeps the
    // list in step with the products.
    EXPECT_EQ(xml.Texts("products_list", "product", "last_ki"), (QStringList{kOld31, QString()}));
    EXPECT_EQ(xml.Texts("products_list", "product", "certificate_document_data/product/certificate_number"),
              (QStringList{p.edSgrRemark, p.edSgrRemark}));
}

TEST_F(RemarkBodyTest, FileThatCannotBeCreatedSaysSoAndLeavesNothing)
{
    QTemporaryDir dir;
    // The folders above the file don't exist, so it can't be created.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/remark.xml"));
    EXPECT_FALSE(WriteRemarkFile(path, p).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
