// The return into circulation without a window: the body and the file for each kind of
// return, and the page's check.
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_body.h"
#include "documents/core/return_body.h"
#include "documents/core/return_checks.h"
#include "documents/core/return_xml.h"

#include "core/string_table.h"
#include "services/upload_xml.h"
#include "support/form_check_expect.h"
#include "support/parsed_xml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace documents;

namespace {

// Params puts blanks around this number, while the expected body and file hold it bare, so the
// writers have to trim it.
const QString kReturnInn = QStringLiteral("7707083893");
// A code with a double quote, as some codes' serials hold one.
const QString kQuoted = QStringLiteral("0104601234567890215a\"B3cD");
// Always goes into the second row, so the expected texts also fix the order of the products.
const QString kPlain = QStringLiteral("0104601234567890215xYz12");

// Builds a table with one row per code and no title row, so codes start at row 0. Only the code
// column is filled.
StringTable ReturnedCodes(const QStringList &codes)
{
    StringTable table(23, int(codes.size()));
    for (int row = 0; row < codes.size(); ++row)
        table.SetCells(kCodeColumn, row, codes[row]);
    return table;
}

// Fills in the document's number, date and name for every kind of return. The cases that must
// leave some of them out therefore prove that the writer drops them, not that they were empty.
ReturnParams Params(const StringTable &table, ReturnKind kind, bool paid, ReturnDocumentKind document)
{
    ReturnParams p;
    p.INN_CZ = QStringLiteral(" ") + kReturnInn + QStringLiteral(" ");
    p.cbTipDokReturn = kind;
    p.cbCostRet = paid;
    p.cbVidDokReturn = document;
    p.edDokNumberReturn = QStringLiteral("ЧК-17");
    p.DateReturn = QDate(2026, 3, 9);
    // The ampersand tells the two formats apart: it stays as it is in the JSON body and becomes
    // "&amp;" in the file.
    p.edNameDokRet = QStringLiteral("Акт возврата & приёма");
    // Only the address is kept, so the table must outlive the returned parameters. The tests hold
    // it in a local variable for the whole loop.
    p.sgKod = &table;
    return p;
}

// Each kind of return and what a product carries after its code.
struct KindCase {
    const char *name;
    ReturnKind kind;
    // Matters for a distance sale only: the first retail case has it false and still carries the
    // document.
    bool paid;
    ReturnDocumentKind document;
    const char *tail;     // the body's members after "ki", as the body writes them
    const char *fileTail; // the file's lines after the code, at twelve blanks
    // One code serves both formats: "return_type" in the body and the <return_type> element in the
    // file.
    const char *returnType;
};

// The two formats differ in more than syntax. The body writes the date as 2026-03-09 and puts the
// custom name before the type; the file writes 09.03.2026 and puts the name after the type. The
// "paid" member appears for distance sales only.
const KindCase kKindCases[] = {
    {"retail, receipt", ReturnKind::Retail, false, ReturnDocumentKind::Receipt,
     R"("primary_document_date":"2026-03-09","primary_document_number":"ЧК-17","primary_document_type":"RECEIPT")",
     "<primary_document_number>ЧК-17</primary_document_number>|<primary_document_date>09.03.2026</"
     "primary_document_date>|"
     "<primary_document_type>RECEIPT</primary_document_type>",
     "RETAIL_RETURN"},
    {"retail, sales receipt", ReturnKind::Retail, true, ReturnDocumentKind::SalesReceipt,
     R"("primary_document_date":"2026-03-09","primary_document_number":"ЧК-17","primary_document_type":"SALES_RECEIPT")",
     "<primary_document_number>ЧК-17</primary_document_number>|<primary_document_date>09.03.2026</"
     "primary_document_date>|"
     "<primary_document_type>SALES_RECEIPT</primary_document_type>",
     "RETAIL_RETURN"},
    {"retail, other", ReturnKind::Retail, true, ReturnDocumentKind::Other,
     R"("primary_document_date":"2026-03-09","primary_document_number":"ЧК-17","primary_document_custom_name":"Акт возврата & приёма","primary_document_type":"OTHER")",
     "<primary_document_number>ЧК-17</primary_document_number>|<primary_document_date>09.03.2026</"
     "primary_document_date>|"
     "<primary_document_type>OTHER</primary_document_type>|"
     "<primary_document_custom_name>Акт возврата &amp; приёма</primary_document_custom_name>",
     "RETAIL_RETURN"},
    {"distance, paid", ReturnKind::RemoteSale, true, ReturnDocumentKind::Receipt,
     R"("paid":true,"primary_document_date":"2026-03-09","primary_document_number":"ЧК-17","primary_document_type":"RECEIPT")",
     "<paid>true</paid>|<primary_document_number>ЧК-17</primary_document_number>|"
     "<primary_document_date>09.03.2026</primary_document_date>|<primary_document_type>RECEIPT</primary_document_type>",
     "REMOTE_SALE_RETURN"},
    // Unpaid: nothing of the document, whatever kind is chosen.
    {"distance, unpaid", ReturnKind::RemoteSale, false, ReturnDocumentKind::Other, R"("paid":false)",
     "<paid>false</paid>", "REMOTE_SALE_RETURN"},
};

// Builds the body as one line with no blanks between members, since the comparison is exact. The
// quote in the first code appears as \" here, and both products end with the same tail because the
// document belongs to the whole return.
QByteArray ExpectedBody(const KindCase &c)
{
    // The comma joins the tail to the "ki" member. Each case has at least one member after the
    // code, so it is never left hanging.
    const QByteArray tail = QByteArray(",") + c.tail;
    return QByteArray(R"({"products_list":[{"ki":"0104601234567890215a\"B3cD")") + tail
           + R"(},{"ki":"0104601234567890215xYz12")" + tail + R"(}],"return_type":")" + c.returnType
           + R"(","trade_participant_inn":"7707083893"})";
}

// Builds the file with CRLF line ends and four blanks for each level of nesting, which are part of
// the comparison.
QByteArray ExpectedFile(const KindCase &c)
{
    QByteArray tail;
    // Each piece between bars becomes a line of its own. "<paid>false</paid>" has no bar and gives
    // one line, while the "retail, other" case gives four.
    for (const QByteArray &line : QByteArray(c.fileTail).split('|'))
        tail += "            " + line + "\r\n";
    QByteArray file = "<return version=\"1\">\r\n"
                      "    <trade_participant_inn>7707083893</trade_participant_inn>\r\n"
                      "    <return_type>"
                      + QByteArray(c.returnType) + "</return_type>\r\n    <products_list>\r\n";
    // Codes stand in CDATA, so the quote needs no escaping here, unlike in the body.
    for (const QString &code : {kQuoted, kPlain})
        file += "        <product>\r\n            <ki><![CDATA[" + code.toUtf8() + "]]></ki>\r\n" + tail
                + "        </product>\r\n";
    return file + "    </products_list>\r\n</return>\r\n";
}

// A file that can't be opened reads as empty, which then fails against the expected text.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Runs every kind over the same two codes, so a difference between two bodies comes from the kind
// of return alone.
TEST(ReturnBody, GoldenBodyPerKindOfReturn)
{
    const StringTable table = ReturnedCodes({kQuoted, kPlain});
    for (const KindCase &c : kKindCases) {
        const QByteArray body = ReturnBody(Params(table, c.kind, c.paid, c.document));
        // The case name is printed on a failure, since all cases share this one line.
        EXPECT_EQ(QString::fromUtf8(body), QString::fromUtf8(ExpectedBody(c))) << c.name;
    }
}

TEST(ReturnFile, GoldenFilePerKindOfReturnParsedBack)
{
    QTemporaryDir dir;
    const StringTable table = ReturnedCodes({kQuoted, kPlain});
    for (const KindCase &c : kKindCases) {
        // Every case writes to the same path, so each write must replace the file before it
        // completely. The last case is the shortest, and leftover bytes of a longer one would show
        // in the comparison.
        const QString path = dir.filePath(QStringLiteral("Возврат.xml"));
        // An empty string means success; otherwise the error text is returned.
        ASSERT_EQ(WriteReturnFile(path, Params(table, c.kind, c.paid, c.document)), QString()) << c.name;
        const QByteArray file = ReadFile(path);
        EXPECT_EQ(QString::fromUtf8(file), QString::fromUtf8(ExpectedFile(c))) << c.name;

        // The quote stays as it is inside the CDATA, the "&" comes back whole.
        const ParsedXml parsed(file);
        ASSERT_TRUE(parsed.result) << c.name;
        EXPECT_EQ(parsed.Texts("products_list", "product", "ki"), (QStringList{kQuoted, kPlain})) << c.name;
        // Both conditions are needed: the unpaid distance case also chooses Other, yet its file
        // has no name element.
        if (c.document == ReturnDocumentKind::Other && c.paid) {
            // Two copies, one for each product.
            EXPECT_EQ(parsed.Texts("products_list", "product", "primary_document_custom_name"),
                      QStringList(2, QStringLiteral("Акт возврата & приёма")));
        }
    }
}

TEST(ReturnFile, AFolderThatIsNotThereLeavesNoFile)
{
    QTemporaryDir dir;
    const StringTable table = ReturnedCodes({kPlain});
    // The folder "нет" is never created, so the file can't be opened for writing.
    const QString path = dir.filePath(QStringLiteral("нет/Возврат.xml"));
    EXPECT_EQ(WriteReturnFile(path, Params(table, ReturnKind::Retail, true, ReturnDocumentKind::Receipt)),
              upload_xml::kFileCreateError);
    // The temporary folder must stay empty, which also shows that the writer doesn't create the
    // folder it lacks.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Each case starts from a page that passes and spoils one thing, so the message that comes back
// can be traced to that change.
TEST(ReturnChecks, FirstProblemInTheOrderOfTheSteps)
{
    const auto filled = [] {
        ReturnCheckParams p;
        p.hasCodes = true;
        // The blanks around the INN belong to the passing page: the check has to trim before it
        // counts digits.
        p.INN_CZ = QStringLiteral(" 7707083893 ");
        p.edDokNumberReturn = QStringLiteral("ЧК-17");
        p.edNameDokRet = QStringLiteral("Акт");
        return p;
    };
    struct Case {
        const char *name;
        std::function<void(ReturnCheckParams &)> change;
        QString message; // empty: passes
        const char *control;
        // Whether the named control is also to be painted. A blank INN names its field without
        // painting it, while an incorrect one does both.
        bool paint;
    };
    // The second case empties everything and expects only the message about codes, which puts that
    // check before the INN. For 7707083893 the weighted sum of the first nine digits is 267, and
    // 267 mod 11 is 3, the last digit; ending in 4 it must fail. Eleven digits fail by length, and
    // twelve are accepted.
    const Case cases[] = {
        {"filled", [](ReturnCheckParams &) {}, {}, "", false},
        {"no code, and nothing else either", [](ReturnCheckParams &p) { p = ReturnCheckParams(); }, kReturnNoCodes, "",
         false},
        {"blank INN", [](ReturnCheckParams &p) { p.INN_CZ = QStringLiteral("   "); }, kParticipantInnMissing, "INN_CZ",
         false},
        {"wrong check digit", [](ReturnCheckParams &p) { p.INN_CZ = QStringLiteral("7707083894"); },
         kParticipantInnIncorrect, "INN_CZ", true},
        {"11 digits", [](ReturnCheckParams &p) { p.INN_CZ = QStringLiteral("77070838931"); }, kParticipantInnIncorrect,
         "INN_CZ", true},
        {"12-digit INN", [](ReturnCheckParams &p) { p.INN_CZ = QStringLiteral("500100732259"); }, {}, "", false},
        {"blank number", [](ReturnCheckParams &p) { p.edDokNumberReturn = QStringLiteral("  "); },
         kPrimaryDocumentNumberMissing, "edDokNumberReturn", true},
        {"distance unpaid needs no document",
         [](ReturnCheckParams &p) {
             // An unpaid distance sale skips the whole document part, so neither the missing
             // number nor Other without a name is reported.
             p.cbTipDokReturn = ReturnKind::RemoteSale;
             p.cbCostRet = false;
             p.edDokNumberReturn.clear();
             p.cbVidDokReturn = ReturnDocumentKind::Other;
             p.edNameDokRet.clear();
         },
         {},
         "",
         false},
        {"distance paid needs the number",
         [](ReturnCheckParams &p) {
             // cbCostRet is not touched: it starts out as paid, and the number is then required as
             // for a retail return.
             p.cbTipDokReturn = ReturnKind::RemoteSale;
             p.edDokNumberReturn.clear();
         },
         kPrimaryDocumentNumberMissing, "edDokNumberReturn", true},
        {"other without a name",
         [](ReturnCheckParams &p) {
             p.cbVidDokReturn = ReturnDocumentKind::Other;
             // A single blank counts as no name.
             p.edNameDokRet = QStringLiteral(" ");
         },
         kReturnDocumentNameMissing, "edNameDokRet", true},
        {"a receipt needs no name",
         [](ReturnCheckParams &p) {
             p.cbVidDokReturn = ReturnDocumentKind::SalesReceipt;
             // The name is asked for only when the kind is Other, so clearing it changes nothing
             // here.
             p.edNameDokRet.clear();
         },
         {},
         "",
         false},
    };
    for (const Case &c : cases) {
        // A new copy for each case keeps one case's change from reaching the next.
        ReturnCheckParams p = filled();
        c.change(p);
        const ReturnCheck check = CheckReturnPage(p);
        // The paint flag is compared only when the helper returns true.
        if (ExpectFirstProblem(check.problem, c.name, c.message, c.control, FormProblem::Kind::Stop)) {
            EXPECT_EQ(check.paint, c.paint) << c.name;
        }
    }
}
