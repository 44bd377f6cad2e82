// The write-off without a window: the reasons, the body and the page's check.
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_body.h"
#include "documents/core/writeoff_body.h"
#include "documents/core/writeoff_checks.h"
#include "support/test_text.h"

#include "core/string_table.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

#include <functional>

using namespace documents;

namespace {

// Builds a table with one row per code and no heading row, the codes in kCodeColumn and the other
// cells left alone. An empty list gives a table without rows.
StringTable WrittenOffCodes(const QStringList &codes)
{
    StringTable table(23, int(codes.size()));
    for (int row = 0; row < codes.size(); ++row)
        table.SetCells(kCodeColumn, row, codes[row]);
    return table;
}

} // namespace

TEST(WriteOffReasons, EveryTextToItsValueAndAnyOtherToOther)
{
    // These codes are not those of the withdrawal reasons, even for equal texts: "Утрата" is
    // DAMAGE_LOSS here and LOSS there, so the two tables cannot be merged. An unknown text also
    // differs, giving OTHER and not an empty code.
    const std::pair<const char *, const char *> reasons[] = {
        {"Выбытие до обязательности маркировки", "BEFORE_MARKING"},
        {"Повреждение / брак", "DEFECT"},
        {"Уничтожение", "DESTRUCTION"},
        {"Утрата", "DAMAGE_LOSS"},
        {"Экспорт за пределы стран ЕАЭС", "BEYOND_EEC_EXPORT"},
        {"Рекламации", "COMPLAINTS"},
        {"Конфискация", "CONFISCATION"},
        {"Демонстрационные образцы", "DEMO_SAMPLES"},
        {"Трансграничная продажа в страны ЕАЭС", "EAS_TRADE"},
        {"Истечение срока годности", "EXPIRY"},
        {"Ликвидация", "LIQUIDATION"},
        {"Тестовые образцы", "PRODUCT_TESTING"},
        {"Отзыв с рынка", "PRODUCT_RECALL"},
        {"Лабораторные образцы", "QA_SAMPLES"},
        {"Списание для собственных нужд с уплатой акциза", "OWN_USE_EXCISE"},
        // Compared exactly.
        {"", "OTHER"},
        {"Утрата ", "OTHER"},
        {"утрата", "OTHER"},
        {"Повреждение/брак", "OTHER"},
        {"Прочее", "OTHER"},
    };
    for (const auto &[text, value] : reasons)
        EXPECT_EQ(WriteOffReasonCode(U(text)), QString::fromLatin1(value)) << text;

    // Only four of the fifteen texts with a code of their own are offered for choice; the rest are
    // still translated when given.
    EXPECT_EQ(WriteOffReasonItems(), (QStringList{U("Выбытие до обязательности маркировки"), U("Повреждение / брак"),
                                                  U("Уничтожение"), U("Утрата")}));
    // The default is the second item, so selecting the first one in its place would send
    // BEFORE_MARKING and not DEFECT.
    EXPECT_EQ(kWriteOffDefaultReason, U("Повреждение / брак"));
}

TEST(WriteOffBody, GoldenBodiesForTheTwoKindsOfDocument)
{
    // p keeps a pointer to this table, so it must live until the last WriteOffBody() call.
    const StringTable table =
        WrittenOffCodes({QStringLiteral("0104601234567890215a\"B3cD"), QStringLiteral("0104601234567890215xYz12")});
    WriteOffParams p;
    // The body drops the blank at the end, while the page's check below refuses an INN that has
    // one.
    p.INN_CZ = QStringLiteral("7707083893 ");
    p.cbReason = U("Повреждение / брак");
    p.DateKill = QDate(2026, 3, 9);
    // Blanks around the number go, the quotes inside stay and are escaped: the JSON holds
    // АКТ-\"5\".
    p.DocKill = U(" АКТ-\"5\" ");
    p.edNamePD = U("  Акт списания  ");
    p.sgKod = &table;
    // The body is compared as text, so the order of the keys counts. In a raw string the backslash
    // before a quote is a real character, the JSON escape; in the table's codes above it belongs
    // to C++ only.
    const QByteArray codes = R"({"participantId":"7707083893","dropoutReason":"DEFECT",)"
                             R"("sntins":["0104601234567890215a\"B3cD","0104601234567890215xYz12"],)";
    const QByteArray tail = R"("sourceDocDate":"2026-03-09","sourceDocNum":"АКТ-\"5\""})";
    // The act of destruction carries no name, whatever is typed.
    EXPECT_EQ(QString::fromUtf8(WriteOffBody(p)),
              QString::fromUtf8(codes + R"("sourceDocType":"DESTRUCTION_ACT",)" + tail));
    // Another kind of document adds sourceDocName, trimmed, between the type and the date.
    p.cbVidAkt = WriteOffDocumentKind::Other;
    p.cbReason = U("Утрата");
    // replace() changes the array it is called on, so it works on a copy of codes.
    EXPECT_EQ(QString::fromUtf8(WriteOffBody(p)),
              QString::fromUtf8(QByteArray(codes).replace("DEFECT", "DAMAGE_LOSS")
                                + R"("sourceDocType":"OTHER","sourceDocName":"Акт списания",)" + tail));
}

TEST(WriteOffChecks, FirstProblemInTheOrderOfTheSteps)
{
    struct Case {
        const char *name;
        // Spoils or alters one thing in a page that would otherwise pass.
        std::function<void(WriteOffCheckParams &)> change;
        QString message; // empty: passes
        const char *control;
        // Whether the control is to be painted as required; of the problems below, only those of
        // the INN ask for it.
        bool paint;
    };
    // An INN of blanks counts as missing, but one with a blank after it counts as incorrect, since
    // the check does not trim it before testing.
    const Case cases[] = {
        {"filled", [](WriteOffCheckParams &) {}, {}, "", false},
        {"blank INN", [](WriteOffCheckParams &p) { p.INN_CZ = QStringLiteral("  "); }, kParticipantInnMissing, "INN_CZ",
         true},
        {"trailing blank", [](WriteOffCheckParams &p) { p.INN_CZ += QLatin1Char(' '); }, kParticipantInnIncorrect,
         "INN_CZ", true},
        {"wrong check digit", [](WriteOffCheckParams &p) { p.INN_CZ = QStringLiteral("7707083894"); },
         kParticipantInnIncorrect, "INN_CZ", true},
        {"12-digit INN", [](WriteOffCheckParams &p) { p.INN_CZ = QStringLiteral("500100732259"); }, {}, "", false},
        {"blank number", [](WriteOffCheckParams &p) { p.DocKill = QStringLiteral(" "); }, kPrimaryDocumentNumberMissing,
         "DocKill", false},
        {"other without a name",
         [](WriteOffCheckParams &p) {
             p.cbVidAkt = WriteOffDocumentKind::Other;
             // A name of blanks alone counts as none.
             p.edNamePD = QStringLiteral("  ");
         },
         kWriteOffDocumentNameMissing, "edNamePD", false},
        {"other named",
         [](WriteOffCheckParams &p) {
             p.cbVidAkt = WriteOffDocumentKind::Other;
             p.edNamePD = U("Акт");
         },
         {},
         "",
         false},
        {"the act needs no name", [](WriteOffCheckParams &p) { p.edNamePD.clear(); }, {}, "", false},
    };
    for (const Case &c : cases) {
        // Made anew in each pass, so that one case's change does not reach the next. The kind is
        // left at its default, the act, which needs no name.
        WriteOffCheckParams p;
        // A valid INN: the weights 2, 4, 10, 3, 5, 9, 4, 6, 8 over the first nine digits give 267,
        // and 267 modulo 11 is 3, the last digit. Ending it in 4 therefore fails.
        p.INN_CZ = QStringLiteral("7707083893");
        p.DocKill = QStringLiteral("5");
        c.change(p);
        const WriteOffCheck check = CheckWriteOffPage(p);
        if (ExpectFirstProblem(check.problem, c.name, c.message, c.control, FormProblem::Kind::Stop)) {
            EXPECT_EQ(check.paint, c.paint) << c.name;
        }
    }
}
