/*
 * Runs the checks a remark page has to pass before its document is made. CheckRemarkPage reports
 * the first problem in a fixed order, with its message, the field concerned and whether it stops
 * the user or asks. A question is answered by calling again with a flag set in the parameters:
 * tnvedAccepted for an unknown TN VED, cardsChecked once the status check has run. The remaining
 * tests cover the helpers around the page: the texts and codes of the causes, the file of old
 * codes, and the search for Russian letters in a code.
 */
#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "documents/core/remark_checks.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

#include <functional>

using namespace documents;

namespace {

const QString kRemarkInn = QStringLiteral("7707083893");
const QString kNew = QStringLiteral("0104607012345678215abcdefghijk91EE0692abcd");
const QString kOldCode31 = QStringLiteral("0104607012345678215OLDCODE00001");
const QString kRemark = QStringLiteral("Перемаркировка (REMARK)");
const QString kReapply = QStringLiteral("Маркировка вне производства (REAPPLY)");

// Gives a table as it is before the status check: narrow, with just the codes filled in. The row
// number is appended to make the codes differ.
StringTable RemarkCodes(int count)
{
    StringTable t;
    t.SetColCount(2);
    t.SetRowCount(count);
    for (int r = 0; r < count; ++r)
        t.SetCells(kCodeColumn, r, kNew + QString::number(r));
    return t;
}

// The code table after the status check: every code re-marked, applied, with its TN VED.
StringTable Checked(int count)
{
    StringTable t = RemarkCodes(count);
    // The width is what shows that the status check has run: a table one column short of this is
    // reported as not checked.
    t.SetColCount(kCardColumns);
    for (int r = 0; r < count; ++r) {
        t.SetCells(kEmissionColumn, r, kRemark);
        t.SetCells(kStatusColumn, r, QStringLiteral("НАНЕСЕН"));
        t.SetCells(kTnvedColumn, r, QStringLiteral("6109100000"));
    }
    return t;
}

struct RemarkCase {
    const char *name;
    // Applied to parameters and a three-row table that pass, so what a case reports comes from
    // this change.
    std::function<void(RemarkCheckParams &, StringTable &)> change;
    QString message; // empty: the check passes
    // An empty name means the problem belongs to no single field.
    const char *control = "";
    FormProblem::Kind kind = FormProblem::Kind::Stop;
    bool paint = false;
};

const QString kCrLf = QStringLiteral("\r\n");
// Ends the three messages that name a row: emission kind, status and TN VED.
const QString kRetry = kCrLf + QStringLiteral("Удалите такие коды из таблицы и попробуйте снова");

} // namespace

TEST(RemarkChecks, FirstProblemInTheOrderOfThePage)
{
    // Replaces the whole table, so a case has to call it before changing cells of its own, or
    // those changes would be lost.
    const auto tnTab = [](RemarkCheckParams &p, StringTable &t) {
        p.tnvedFromCards = true;
        p.cardsChecked = true;
        t = Checked(3);
    };
    const RemarkCase cases[] = {
        {"passes", [](RemarkCheckParams &, StringTable &) {}, {}},
        {"one empty row",
         [](RemarkCheckParams &, StringTable &t) { t = RemarkCodes(1), t.SetCells(kCodeColumn, 0, {}); },
         QStringLiteral("Не введено ни одного кода маркировки, перемаркировывать нечего!\r\n        Считайте Data "
                        "Matrix сканером или загрузите из csv.")},
        {"no INN", [](RemarkCheckParams &p, StringTable &) { p.inn = QStringLiteral("  "); },
         QStringLiteral("Вы не указали ИНН участника оборота!"), "INN_CZ"},
        {"wrong INN", [](RemarkCheckParams &p, StringTable &) { p.inn = QStringLiteral("7707083890"); },
         QStringLiteral("Введен некорректный ИНН участника оборота"), "INN_CZ", FormProblem::Kind::Stop, true},
        {"TN VED of 9 digits before the reference",
         [](RemarkCheckParams &p, StringTable &) {
             // Without the spaces this is 9 digits. The code is also marked as missing from the
             // reference, which shows that the length is judged first: the result stops the user
             // instead of asking.
             p.tnved = QStringLiteral(" 610910000 ");
             p.tnvedInReference = false;
         },
         QStringLiteral("Вы не указали 10-значный код ТН ВЭД или указали неверный"), "edTnVedRemark",
         FormProblem::Kind::Stop, true},
        {"TN VED missing from the reference is asked about",
         [](RemarkCheckParams &p, StringTable &) { p.tnvedInReference = false; },
         QStringLiteral("ВНИМАНИЕ!!!\r\nКод ТН ВЭД, который Вы указали, не найден в справочнике\r\nВы уверены, что "
                        "хотите оставить такой код 6109100000 ?"),
         "edTnVedRemark", FormProblem::Kind::Ask, true},
        {"kept after OK",
         [](RemarkCheckParams &p, StringTable &) {
             p.tnvedInReference = false;
             // The same unknown code as in the case before, now passing because the user has
             // agreed to it.
             p.tnvedAccepted = true;
         },
         {}},
        {"from the cards: TN VED field not read",
         [=](RemarkCheckParams &p, StringTable &t) {
             tnTab(p, t);
             // With the TN VED coming from the cards, an empty field on the page is no problem.
             p.tnved.clear();
         },
         {}},
        {"REAPPLY passes the cards check",
         [=](RemarkCheckParams &p, StringTable &t) {
             tnTab(p, t);
             // Both emission kinds are accepted, also mixed in one table.
             t.SetCells(kEmissionColumn, 1, kReapply);
         },
         {}},
        {"status check not run",
         [=](RemarkCheckParams &p, StringTable &t) {
             tnTab(p, t);
             // One column too few stands for a status check that never filled the table, even
             // though cardsChecked is set.
             t.SetColCount(kCardColumns - 1);
         },
         QStringLiteral("Не удалось проверить статус кодов в таблице\r\nНастройте обмен с ГИС МТ и попробуйте снова")},
        {"emission kind in row 2",
         [=](RemarkCheckParams &p, StringTable &t) {
             tnTab(p, t);
             // Row 1 has a wrong status and row 2 a wrong emission kind, and it is row 2 that gets
             // reported: the whole table is checked for emission before any status is looked at.
             // Rows are counted from 1 in the message, so index 1 reads as row 2.
             t.SetCells(kEmissionColumn, 1, QStringLiteral("Собственное производство"));
             t.SetCells(kStatusColumn, 0, QStringLiteral("В ОБОРОТЕ"));
         },
         QStringLiteral("Не у всех кодов в таблице тип эмиссии \"Перемаркировка\" (первая ошибка в строке 2)")
             + kRetry},
        {"status in row 3",
         [=](RemarkCheckParams &p, StringTable &t) {
             tnTab(p, t);
             t.SetCells(kStatusColumn, 2, QStringLiteral("В ОБОРОТЕ"));
         },
         QStringLiteral("Не у всех кодов в таблице допустимый статус \"НАНЕСЕН\" (первая ошибка в строке 3)") + kRetry},
        {"card TN VED in row 1",
         [=](RemarkCheckParams &p, StringTable &t) {
             tnTab(p, t);
             // Five digits count as not filled in, just like an empty cell would.
             t.SetCells(kTnvedColumn, 0, QStringLiteral("61091"));
         },
         QStringLiteral("Не у всех кодов в таблице заполнен ТН ВЭД (первая ошибка в строке 1)") + kRetry},
        {"description errors: 2 old codes for 3",
         [](RemarkCheckParams &p, StringTable &) {
             p.cause = kRemarkDescriptionErrors;
             p.oldCodes = {kOldCode31, kOldCode31};
         },
         QStringLiteral("При перемаркировке с причиной \"Ошибочное описание\" на каждый новый код требуется указать "
                        "старый")},
        {"description errors: 3 old codes in other rows",
         [](RemarkCheckParams &p, StringTable &) {
             p.cause = kRemarkDescriptionErrors;
             // What matters is how many old codes there are, not which rows they stand in: three
             // filled rows out of six are enough for three new codes. A code longer than 31
             // characters counts too.
             p.oldCodes = {QString(), kOldCode31, QString(), kOldCode31 + QStringLiteral("tail"),
                           QString(), kOldCode31};
         },
         {}},
        {"description errors: a 28-character old code does not count",
         [](RemarkCheckParams &p, StringTable &) {
             p.cause = kRemarkDescriptionErrors;
             // Three entries, but the one cut to 28 characters falls short of 31, which leaves two
             // for three new codes.
             p.oldCodes = {kOldCode31, kOldCode31, kOldCode31.left(28)};
         },
         QStringLiteral("При перемаркировке с причиной \"Ошибочное описание\" на каждый новый код требуется указать "
                        "старый")},
        {"other causes need no old code",
         [](RemarkCheckParams &p, StringTable &) {
             p.cause = 0;
             // A five-character old code would not count for description errors; with cause 0 the
             // old codes aren't checked at all.
             p.oldCodes = {kOldCode31.left(5)};
         },
         {}},
    };
    for (const RemarkCase &c : cases) {
        // Table and parameters are built afresh for each case, so no change carries over to the
        // next.
        StringTable table = RemarkCodes(3);
        RemarkCheckParams p;
        p.inn = kRemarkInn;
        p.tnved = QStringLiteral("6109100000");
        p.tnvedInReference = true;
        p.cause = 0;
        c.change(p, table);
        // Set after the change, which works on the table through its own parameter; the table is
        // assigned in place, so its address stays the same.
        p.sgKod = &table;
        const RemarkCheck check = CheckRemarkPage(p);
        if (!ExpectFirstProblem(check.problem, c.name, c.message, c.control, c.kind))
            continue;
        EXPECT_EQ(check.paint, c.paint) << c.name;
    }
}

TEST(RemarkChecks, FromTheCardsAsksBeforeTheStatusCheckAndShowsTheFailedTnvedCell)
{
    // The first call stands for the page before the status check: the answer is a question
    // together with the request to run that check.
    StringTable table = RemarkCodes(2);
    RemarkCheckParams p;
    p.sgKod = &table;
    p.inn = kRemarkInn;
    p.tnvedFromCards = true;
    RemarkCheck check = CheckRemarkPage(p);
    // Stops the test here, since the problem is dereferenced on the next line.
    ASSERT_TRUE(check.problem);
    EXPECT_EQ(check.problem->kind, FormProblem::Kind::Ask);
    EXPECT_TRUE(check.runStatusCheck);
    // Just the closing question is compared; the text in front of it is left open.
    EXPECT_TRUE(check.problem->message.endsWith(
        QStringLiteral("\r\n\r\n================  Вы уверены, что хотите заполнить ТН ВЭД из карточек?  "
                       "================")));

    // The second call stands for the page after the check, with a card whose TN VED is too short.
    table = Checked(2);
    table.SetCells(kTnvedColumn, 1, QStringLiteral("61091 "));
    p.cardsChecked = true;
    check = CheckRemarkPage(p);
    ASSERT_TRUE(check.problem);
    // The failing cell is handed back as it stands, trailing space included, so the user sees what
    // the card really holds.
    EXPECT_EQ(check.shownFirst, QStringLiteral("61091 "));
    EXPECT_FALSE(check.trimTnved);
}

TEST(RemarkChecks, CausesByTheirIndex)
{
    const QStringList texts = RemarkCauseTexts();
    const char *codes[] = {"KM_SPOILED",   "DESCRIPTION_ERRORS", "RETAIL_RETURN",    "REMOTE_SALE_RETURN",
                           "LEGAL_RETURN", "INTERNAL_RETURN",    "EEC_EXPORT_RETURN"};
    // Checked first because single texts are then picked by index.
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts[1], QStringLiteral("Ошибки описания"));
    EXPECT_EQ(texts[4], QStringLiteral("Возврат накладной от ЮЛ (ИП)"));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(RemarkCauseCode(i), QString::fromLatin1(codes[i]));
    // An index on either side of 0 to 6 gives an empty code instead of reading outside the list.
    EXPECT_EQ(RemarkCauseCode(-1), QString());
    EXPECT_EQ(RemarkCauseCode(7), QString());
    // Index 1 is the cause DESCRIPTION_ERRORS, the one for which the page check demands an old
    // code per new code, and the title says so.
    EXPECT_EQ(OldCodeTitle(1), QStringLiteral("Предыдущий код (ОБЯЗАТЕЛЬНО!)"));
    EXPECT_EQ(OldCodeTitle(0), QStringLiteral("Предыдущий код (не обязательно)"));
}

TEST(RemarkChecks, OldCodeFileGivesTheFirst31CharactersOfLongLines)
{
    // The first line has 31 characters before the separator and is cut there. The literal is split
    // after \x1d because the digits that follow would otherwise be read as part of the escape.
    // Lines of up to 30 characters are skipped, CRLF and LF both end a line, and a last line
    // without an end still counts.
    const QByteArray file = "0104607012345678215OLDCODE00001\x1d"
                            "91EE06\r\n"
                            "short line\r\n"
                            "123456789012345678901234567890\n" // 30: skipped
                            "1234567890123456789012345678901"; // 31, no line end
    const std::optional<QStringList> codes = OldCodesOfFile(file);
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (QStringList{kOldCode31, QStringLiteral("1234567890123456789012345678901")}));
    // The length is passed explicitly, as the constructor would otherwise stop at the zero byte:
    // 31 characters, the zero and three letters make 35. A zero byte means the file isn't text,
    // and the whole file is refused, the good code in front included.
    EXPECT_FALSE(OldCodesOfFile(QByteArray("0104607012345678215OLDCODE00001\0abc", 35)));
    EXPECT_FALSE(OldCodesOfFile(QByteArray("\xff\xfe\x00\x01 binary", 12)));
    // An empty file is accepted and gives an empty list, which differs from the missing value of a
    // refused one.
    EXPECT_EQ(OldCodesOfFile(QByteArray()), QStringList());
}

TEST(RemarkChecks, RussianLettersOfTheCodePage)
{
    // А and я are the ends of the main alphabet range, while Ё and ё lie outside it in Unicode and
    // need a test of their own.
    for (const char16_t *text : {u"0104607012345678215абв", u"Ё", u"ё", u"А", u"я"})
        EXPECT_TRUE(HasRussianLetter(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    // The letters of the first code are Latin ones that look Cyrillic. The single letters after it
    // are Cyrillic but not Russian, and lie close to Ё, я and ё, so a range drawn too wide would
    // let them in.
    for (const char16_t *text : {u"0104607012345678215ABC\x1d", u"Ѐ", u"ѐ", u"є", u""})
        EXPECT_FALSE(HasRussianLetter(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
}
