/*
 * Checks the JSON body built from a filled CorrectionParams, and the permit table helpers that
 * feed it. The fixture owns two plain string tables and hands their addresses to the parameters,
 * so a test changes a switch or a row and builds the body again with no window. Where the exact
 * text matters the body is compared as a string; where single keys matter the JSON form is read
 * instead.
 */
#include "core/string_table.h"
#include "documents/core/correction_body.h"
#include "documents/core/introduction_body.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

const QString kCertificate = QStringLiteral("Сертификат соответствия");
const QString kDeclaration = QStringLiteral("Декларация о соответствии");
const QString kRegistration = QStringLiteral("Свидетельство о гос. регистрации");

class CorrectionBodyTest : public ::testing::Test
{
protected:
    StringTable codes;
    StringTable permits;
    CorrectionParams p;

    // The INN has blanks around it because the expected bodies hold it trimmed. Both dates are
    // filled while their boxes stay unticked, so a date in a body proves that its box was ticked
    // by the test.
    void SetUp() override
    {
        codes.SetColCount(2);
        codes.SetRowCount(2);
        // The quote inside this code makes the body escape it, seen as \" in the expected text.
        codes.SetCells(kCodeColumn, 0, QStringLiteral("0104607012345678215A\"1"));
        codes.SetCells(kCodeColumn, 1, QStringLiteral("0104607012345678215A2"));
        permits.SetColCount(kSertColumns);
        // Row 0 is the title row, so the first appended permit lands in row 1.
        permits.SetRowCount(1);
        p.INN_CZ = QStringLiteral(" 7707083893 ");
        p.dtpDatePrKor = QDate(2026, 1, 2);
        p.dtpSrokGodnKor = QDate(2028, 1, 2);
        // Only addresses are stored: rows a test appends later are seen by the next body built
        // from p.
        p.sgKod = &codes;
        p.sgSert = &permits;
    }
};

TEST_F(CorrectionBodyTest, GoldenBodyWithEveryChangeNumbersAsNumbers)
{
    p.cbTnvedKor = true;
    p.edTnVedKorr = QStringLiteral(" 6109100000 ");
    p.cbDatePrKor = true;
    p.cbSrokGodnKor = true;
    p.expiryChanges = true;
    p.ckbTipEmicKor = true;
    // List index 1 goes out as emissionType 2.
    p.cbTipEmisKor = 1;
    p.rgSert = 1;
    AppendPermitRow(permits, kCertificate, QStringLiteral("ЕАЭС RU С-RU.АБ12 \"В\""), QStringLiteral("01.02.2025"));
    AppendPermitRow(permits, kDeclaration, QStringLiteral(" D-2 "), QStringLiteral("03.04.2025"));
    // kNoPermitDate leaves permitDocDate out of the entry. The type numbers are not consecutive:
    // certificate 1, declaration 2, registration 4.
    AppendPermitRow(permits, kRegistration, QStringLiteral("СГР 中"), kNoPermitDate);
    // Comparing text also pins the key order and that the numbers carry no quotes.
    EXPECT_EQ(CorrectionBody(p).toStdString(),
              R"({"participantInn":"7707083893","codes":[{"code":["0104607012345678215A\"1","0104607012345678215A2"],)"
              R"("tnved":"6109100000","productionDate":"2026-01-02","expirationDate":"2028-01-02","emissionType":2,)"
              R"("permitDocsOperation":1,"permitDocs":[{"permitDocNumber":"ЕАЭС RU С-RU.АБ12 \"В\"",)"
              R"("permitDocDate":"01.02.2025","permitDocType":1},{"permitDocNumber":"D-2","permitDocDate":)"
              R"("03.04.2025","permitDocType":2},{"permitDocNumber":"СГР 中","permitDocType":4}]}]})");
}

TEST_F(CorrectionBodyTest, WhatTheGroupLetsChange)
{
    // The expiry box is ticked and a VSD typed, but expiryChanges and vsdChanges are not set, so
    // neither value may reach the body.
    p.cbSrokGodnKor = true;
    p.TntEdit1 = QStringLiteral(" vsd-1 ");
    AppendPermitRow(permits, kDeclaration, QStringLiteral("D-1"), QStringLiteral("03.04.2025"));
    // Any group without those rights: nothing but the codes.
    EXPECT_EQ(CorrectionBody(p).toStdString(),
              R"({"participantInn":"7707083893","codes":[{"code":["0104607012345678215A\"1","0104607012345678215A2"],)"
              R"("permitDocsOperation":0,"permitDocs":[{"permitDocNumber":"D-1","permitDocDate":"03.04.2025",)"
              R"("permitDocType":2}]}]})");
    // "bio": expiry and VSD, never the permits.
    p.expiryChanges = p.vsdChanges = true;
    // The permit row is still in the table; this flag alone keeps out both permit keys.
    p.permitsChange = false;
    const nlohmann::ordered_json change = CorrectionJson(p)["codes"][0];
    EXPECT_EQ(change["expirationDate"], "2028-01-02");
    EXPECT_EQ(change["vsd"], "vsd-1");
    EXPECT_FALSE(change.contains("permitDocs"));
    EXPECT_FALSE(change.contains("permitDocsOperation"));
    // A TN VED not of 10 characters is not sent even when ticked.
    p.cbTnvedKor = true;
    // Three characters after trimming, so the tick is not enough.
    p.edTnVedKorr = QStringLiteral("123");
    EXPECT_FALSE(CorrectionJson(p)["codes"][0].contains("tnved"));
}

TEST_F(CorrectionBodyTest, TnvedGoesOnlyWhileItsBoxIsTickedAndTheCodeHasTenCharacters)
{
    // Length counts after trimming: two blanks, ten digits and a tab pass, while 9 and 11 digits
    // on either side of the limit do not.
    const struct {
        bool ticked;
        const char *typed;
        const char *sent; // nullptr: no "tnved"
    } cases[] = {
        {true, "6109100000", "6109100000"},
        {true, "  6109100000\t", "6109100000"},
        {false, "6109100000", nullptr},
        {false, " 6109100000 ", nullptr},
        {true, "610910000", nullptr},
        {true, "61091000001", nullptr},
        {true, "", nullptr},
    };
    // A second change that must survive in each case, so dropping "tnved" is shown to drop nothing
    // else.
    p.cbDatePrKor = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ticked ? "ticked " : "unticked ") + c.typed);
        p.cbTnvedKor = c.ticked;
        p.edTnVedKorr = QString::fromUtf8(c.typed);
        const nlohmann::ordered_json change = CorrectionJson(p)["codes"][0];
        // The fallback text turns a missing key into a readable mismatch; operator[] on a const
        // JSON needs the key to exist.
        if (c.sent)
            EXPECT_EQ(change.value("tnved", std::string("(none)")), c.sent);
        else
            EXPECT_FALSE(change.contains("tnved"));
        // The other changes stay as they are.
        EXPECT_EQ(change["productionDate"], "2026-01-02");
    }
}

TEST_F(CorrectionBodyTest, PermitGridRowsTitlesAndRenumbering)
{
    EXPECT_FALSE(PermitGridFilled(permits));
    AppendPermitRow(permits, kCertificate, QStringLiteral("N1"), QStringLiteral("01.02.2025"));
    EXPECT_EQ(permits.RowCount(), 2);
    EXPECT_EQ(permits.Cells(kSertNumberColumn, 0), QStringLiteral("№ документа"));
    EXPECT_EQ(permits.Cells(kSertDateColumn, 0), QStringLiteral("Дата документа"));
    AppendPermitRow(permits, kDeclaration, QStringLiteral("N2"), QStringLiteral("01.02.2025"));
    AppendPermitRow(permits, kDeclaration, QStringLiteral("N3"), QStringLiteral("01.02.2025"));
    // The number looked for is trimmed, and the title row is not searched.
    EXPECT_TRUE(PermitGridHas(permits, QStringLiteral(" N2 ")));
    EXPECT_FALSE(PermitGridHas(permits, QStringLiteral("№ документа")));
    // Removing N1 moves N2 and N3 up and rewrites their numbers from 2 and 3 to 1 and 2.
    DeletePermitRow(permits, 1);
    EXPECT_EQ(permits.RowCount(), 3);
    EXPECT_EQ(permits.Cells(kSertNoColumn, 1), QStringLiteral("1"));
    EXPECT_EQ(permits.Cells(kSertNumberColumn, 1), QStringLiteral("N2"));
    EXPECT_EQ(permits.Cells(kSertNoColumn, 2), QStringLiteral("2"));
    DeletePermitRow(permits, 2);
    DeletePermitRow(permits, 1);
    EXPECT_FALSE(PermitGridFilled(permits));
    // The title row outlives the last permit, and its number column has no title.
    EXPECT_EQ(permits.Cells(kSertNoColumn, 0), QString());
}

} // namespace
