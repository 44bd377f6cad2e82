// What the status check of the code table tells the user after a request, as plain code.
#include "codes/core/code_check_rules.h"

#include "services/service_texts.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// What a case expects of CheckCodeStatusReply when it finds a problem; a case that passes carries
// nullopt instead.
struct Expected {
    CodeStatusFailure failure;
    QString message;
    FormProblem::Kind kind;
};

const FormProblem::Kind kStop = FormProblem::Kind::Stop;
const QString kEmptyReply = QStringLiteral("Получен пустой ответ на запрос. Возможно не подключена ЭЦП");
// Covers the punctuation of the GS1 set and letters from the ends of the alphabet, so a check that
// refuses too much fails on it.
const QString kCode = QStringLiteral("0104600000000017215ABCabc!\"%&'()*+,-./:;<=>?_Zz");

// A failed reply to the one request for the whole table: the first false is the answered flag, the
// second says it wasn't asked in blocks.
CodeStatusReply Single(int outCode, const QStringList &codes = {kCode})
{
    return {false, outCode, false, codes};
}

// The same failure for one block of several. Only this flag differs, and it turns the refusals and
// server errors from a stop into a question.
CodeStatusReply Blocks(int outCode, const QStringList &codes = {kCode})
{
    return {false, outCode, true, codes};
}

} // namespace

TEST(CodeStatusCheck, WhatAFailedRequestTellsTheUser)
{
    // %1 takes the row numbers, each followed by a comma and a blank, the last one too, so rows 2
    // and 11 give "2, 11, ".
    const QString badChars = QStringLiteral("В кодах маркировки %1 обнаружены не допустимые символы\r\nУдалите эти "
                                            "коды или устраните ошибки. Далее проверьте коды заново");
    // Each a character just outside the GS1 set, then a blank, a Cyrillic letter and GS.
    const QStringList outside{QStringLiteral("01#"), QStringLiteral("01$"), QStringLiteral("01@"),
                              QStringLiteral("01["), QStringLiteral("01`"), QStringLiteral("01{"),
                              QStringLiteral("01 "), QStringLiteral("01ж"), QStringLiteral("01") + QChar(0x1D)};
    // Characters matter only for a failed single request: with the same bad codes, 403 keeps its
    // own text and a block keeps its question, but 500 and 401 name the rows. An empty code has no
    // bad character. Statuses 998 and 999 both mean an empty reply, and code 200 is no problem
    // even without the flag.
    const struct {
        const char *name;
        CodeStatusReply reply;
        std::optional<Expected> expected;
    } cases[] = {
        {"answered", {true, 200, false, {kCode}}, std::nullopt},
        {"answered in blocks", {true, 200, true, {}}, std::nullopt},
        {"code 200 without the flag", Single(200), std::nullopt},
        {"unreachable", Single(0), Expected{CodeStatusFailure::Unreachable, kTrueApiUnreachable, kStop}},
        {"empty reply 998", Single(998), Expected{CodeStatusFailure::EmptyReply, kEmptyReply, kStop}},
        {"empty reply 999", Single(999), Expected{CodeStatusFailure::EmptyReply, kEmptyReply, kStop}},
        {"refused", Single(403),
         Expected{CodeStatusFailure::Refused,
                  QStringLiteral("Ошибка 403 получения информации о кодах. Расшифровка ошибок в таблице"), kStop}},
        {"refused with bad characters", Single(403, outside),
         Expected{CodeStatusFailure::Refused,
                  QStringLiteral("Ошибка 403 получения информации о кодах. Расшифровка ошибок в таблице"), kStop}},
        {"failed, every GS1 character", Single(500, {kCode, QString()}),
         Expected{CodeStatusFailure::Failed,
                  QStringLiteral("Ошибка 500 получения информации о кодах. Попробуйте позже"), kStop}},
        {"failed, characters outside GS1", Single(500, outside),
         Expected{CodeStatusFailure::BadChars, badChars.arg(QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, ")), kStop}},
        // Rows 2 and 11 of twelve: the numbers count from 1 and are not taken for one another.
        {"failed, rows 2 and 11",
         Single(401, QStringList{kCode, QStringLiteral("01#")} + QStringList(8, kCode)
                         + QStringList{QStringLiteral("01 "), kCode}),
         Expected{CodeStatusFailure::BadChars, badChars.arg(QStringLiteral("2, 11, ")), kStop}},
        {"block unreachable", Blocks(0), Expected{CodeStatusFailure::Unreachable, kTrueApiUnreachable, kStop}},
        {"block empty reply", Blocks(999), Expected{CodeStatusFailure::EmptyReply, kEmptyReply, kStop}},
        {"block refused", Blocks(403),
         Expected{CodeStatusFailure::BlockFailed,
                  QStringLiteral("ОШИБКА 403\r\nНе удалось проверить статус 1000 кодов\r\nПродолжить проверку?"),
                  FormProblem::Kind::Ask}},
        {"block failed with bad characters", Blocks(500, outside),
         Expected{CodeStatusFailure::BlockFailed,
                  QStringLiteral("ОШИБКА 500\r\nНе удалось проверить статус 1000 кодов\r\nПродолжить проверку?"),
                  FormProblem::Kind::Ask}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CodeStatusProblem> found = CheckCodeStatusReply(c.reply);
        EXPECT_EQ(found.has_value(), c.expected.has_value());
        // The fields can be read only when both sides hold a problem; whether they agree on that
        // was compared just above.
        if (!found || !c.expected)
            continue;
        EXPECT_EQ(found->failure, c.expected->failure);
        EXPECT_EQ(found->problem.message.toStdString(), c.expected->message.toStdString());
        // The problem points at no control of the form.
        EXPECT_TRUE(found->problem.control.isEmpty());
        EXPECT_EQ(found->problem.kind, c.expected->kind);
    }
}
