// The checks of the page "Нанесение" before a report, as plain code: which problem
// comes first for what the page says.
#include "orders/core/report_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using report::ReportCheck;
using report::ReportInput;

namespace {

// Both ids have the 36 characters the checks ask for: 32 hexadecimal digits and 4 hyphens. Cases
// below cut one off or add one.
const QString kVetisId = QStringLiteral("3fa85f64-5717-4562-b3fc-2c963f66afa6");
const QString kFiasId = QStringLiteral("0c5b2444-70a0-4932-980c-b4dc0d3f02b5");
// A fixed day handed in as data, so the date limits do not depend on the clock of the machine
// running the tests.
const QDate kToday(2026, 3, 14);

// Shoes made today by a company, one code, no expiry: nothing to object to.
ReportInput Fine()
{
    // Fields not set here keep their defaults, and the table relies on two of them: unit codes are
    // on, so the date checks run, and the expiry date is off, so it is not compared.
    ReportInput in;
    in.productGroup = QStringLiteral("lp");
    // The last digit is a check digit. The first nine, weighted 2, 4, 10, 3, 5, 9, 4, 6, 8, add up
    // to 176, which is 16 times 11 with remainder 0, so the tenth digit must be 0.
    in.inn = QStringLiteral("7701234560");
    in.today = kToday;
    in.produced = kToday;
    // Already a valid expiry date, so that a case switching the expiry on has to break only what
    // it is about.
    in.expiry = kToday.addYears(1);
    in.rows = 1;
    return in;
}

// Every case starts from a fresh Fine(), so a reported problem can only come from the change made
// in that case, and no case affects another.
ReportInput With(const std::function<void(ReportInput &)> &change)
{
    ReportInput in = Fine();
    change(in);
    return in;
}

// What a found problem must carry, flattened into one row: which check failed, and the message,
// control and kind of the FormProblem inside it.
struct ReportExpected {
    ReportCheck check;
    QString message;
    // Empty when the problem points at no control of the page.
    QString control;
    FormProblem::Kind kind;
};

// Stop goes with problems the user has to correct, Ask with those whose message ends in a
// question. Some questions can be settled by an acceptance flag, after which the check is run
// again without them.
const FormProblem::Kind kStop = FormProblem::Kind::Stop;
const FormProblem::Kind kAsk = FormProblem::Kind::Ask;

// One text serves both a number too short and one too long; a number of the right length with a
// bad check digit gets the next text.
const QString kShortInn =
    QStringLiteral("Для формирования отчета о нанесении необходимо ввести корректный ИНН собственника.");
const QString kWrongInn = QStringLiteral("Введен некорректный ИНН собственника");
// Shown for an identifier of the wrong length. It offers to fetch one, whereas the text for a
// missing identifier offers to send without it, so the two must not be swapped.
const QString kVetisLength = QStringLiteral("Идентификатор площадки в ВЕТИС состоит из 36 символов\r\nВведите "
                                            "корректный идентификатор или запросите его из программы\r\n\r\nЗапросить "
                                            "идентификатор площадки?");
const QString kNoVetis = QStringLiteral("Вы не указали идентификатор площадки в ВЕТИС\r\nЕго заполнение не "
                                        "обязательно только для перемаркировки\r\n\r\nОтправить отчет без "
                                        "идентификатора?");
const QString kNoAlcohol = QStringLiteral("Вы не указали фактическое содержание этилового спирта\r\nВведите его с "
                                          "точностью до одного знака после точки или оставьте 0");
// A missing place and a place of the wrong length come from the same check, NoPlace, and differ
// only in the text. The blank before the line break belongs to the expected message.
const QString kNoPlace = QStringLiteral("Вы не указали код ФИАС места осуществления деятельности \r\n\r\nЗапросить "
                                        "существующие МОД из профиля честного знака?");
const QString kPlaceLength = QStringLiteral("Код ФИАС места осуществления деятельности должен состоять из 36 символов "
                                            "\r\n\r\nЗапросить существующие МОД из профиля честного знака?");
// The limit itself is allowed: with today on 14 March, the 15th passes and the 16th is refused.
const QString kLate = QStringLiteral("Дата производства не может быть позднее текущей даты + 1 день");
const QString kExpiryBefore = QStringLiteral("Срок годности не может быть раньше даты производства");
const QString kExpiresToday = QStringLiteral("Вы уверены, что срок годности закончится СЕГОДНЯ?");
// 30000 rows still pass; 30001 is the first count refused.
const QString kTooManyCodes =
    QStringLiteral("Количество кодов в отчете не должно превышать 30000\r\nРазделите коды на части и попробуйте снова");

} // namespace

// CheckReportInput returns at most one problem, the first it meets. The order fixed below is INN,
// then the place or alcohol required by the product group, then the dates, then the row count.
TEST(ReportInputCheck, FirstProblemOfThePage)
{
    // Makes a complete "bio" page. Cases call it first and then spoil one thing, so the place
    // check is active and nothing else is wrong.
    const auto bio = [](ReportInput &in) {
        in.productGroup = QStringLiteral("bio");
        in.vetisGuid = kVetisId;
    };
    // The "radio" group needs a FIAS code in a field of its own, separate from the VETIS
    // identifier of "bio".
    const auto radio = [](ReportInput &in) {
        in.productGroup = QStringLiteral("radio");
        in.placeFias = kFiasId;
    };
    // Only switches the comparison on; the cases set the date themselves.
    const auto expiry = [](ReportInput &in) { in.withExpiry = true; };
    // Lengths 9 and 11 surround the valid 10, and 12 is valid for a person. In 770123456703 the
    // last two digits are check digits: the weighted sums 242 and 234 leave 0 and 3 when divided
    // by 11. Ending in 704 instead breaks just the second of them.
    const struct {
        const char *name;
        ReportInput in;
        std::optional<ReportExpected> expected;
    } cases[] = {
        {"fine", Fine(), std::nullopt},
        {"inn of 9", With([](ReportInput &in) { in.inn = QStringLiteral("770123456"); }),
         ReportExpected{ReportCheck::InnLength, kShortInn, QStringLiteral("INN_CZ"), kStop}},
        {"inn of 11", With([](ReportInput &in) { in.inn = QStringLiteral("77012345603"); }),
         ReportExpected{ReportCheck::InnLength, kShortInn, QStringLiteral("INN_CZ"), kStop}},
        {"a person's inn", With([](ReportInput &in) { in.inn = QStringLiteral("770123456703"); }), std::nullopt},
        {"wrong check digit", With([](ReportInput &in) { in.inn = QStringLiteral("7701234568"); }),
         ReportExpected{ReportCheck::InnRefused, kWrongInn, QStringLiteral("INN_CZ"), kStop}},
        {"a person's wrong check digit", With([](ReportInput &in) { in.inn = QStringLiteral("770123456704"); }),
         ReportExpected{ReportCheck::InnRefused, kWrongInn, QStringLiteral("INN_CZ"), kStop}},
        {"bio with its place", With(bio), std::nullopt},
        {"bio place of 35", With([&](ReportInput &in) {
             bio(in);
             // One character off the 36 gives 35, which is a wrong length and not a missing
             // identifier.
             in.vetisGuid.chop(1);
         }),
         ReportExpected{ReportCheck::VetisLength, kVetisLength, QString(), kAsk}},
        {"bio without a place", With([&](ReportInput &in) {
             bio(in);
             in.vetisGuid.clear();
         }),
         ReportExpected{ReportCheck::NoVetis, kNoVetis, QStringLiteral("acbFias"), kAsk}},
        {"bio without a place, sent so", With([&](ReportInput &in) {
             bio(in);
             in.vetisGuid.clear();
             // The answer to the question comes back as a flag in the input, so the repeated check
             // gets past this point.
             in.withoutVetisAccepted = true;
         }),
         std::nullopt},
        {"having said so leaves a wrong length", With([&](ReportInput &in) {
             bio(in);
             in.vetisGuid.chop(1);
             // The acceptance covers an empty identifier only; a 35-character one is still
             // refused.
             in.withoutVetisAccepted = true;
         }),
         ReportExpected{ReportCheck::VetisLength, kVetisLength, QString(), kAsk}},
        {"shoes need no place", With([](ReportInput &in) { in.vetisGuid = QStringLiteral("x"); }), std::nullopt},
        {"chemistry without alcohol", With([](ReportInput &in) { in.productGroup = QStringLiteral("chemistry"); }),
         ReportExpected{ReportCheck::NoAlcohol, kNoAlcohol, QString(), kStop}},
        {"chemistry with alcohol 0", With([](ReportInput &in) {
             in.productGroup = QStringLiteral("chemistry");
             // The text "0" counts as an answer, so the check looks for an empty field and not for
             // a zero value.
             in.alcohol = QStringLiteral("0");
         }),
         std::nullopt},
        {"radio with its place", With(radio), std::nullopt},
        {"radio without a place", With([&](ReportInput &in) {
             radio(in);
             in.placeFias.clear();
         }),
         ReportExpected{ReportCheck::NoPlace, kNoPlace, QString(), kAsk}},
        {"radio place of 37", With([&](ReportInput &in) {
             radio(in);
             // 36 characters and one more make 37, so too long is caught as well as too short.
             in.placeFias += QLatin1Char('0');
         }),
         ReportExpected{ReportCheck::NoPlace, kPlaceLength, QString(), kAsk}},
        {"radio sets need no place", With([&](ReportInput &in) {
             radio(in);
             in.placeFias.clear();
             // With unit codes off the place is not asked for, although the group is still radio.
             in.unitCodes = false;
         }),
         std::nullopt},
        {"made tomorrow", With([](ReportInput &in) { in.produced = kToday.addDays(1); }), std::nullopt},
        {"made the day after tomorrow", With([](ReportInput &in) { in.produced = kToday.addDays(2); }),
         ReportExpected{ReportCheck::ProducedTooLate, kLate, QString(), kStop}},
        {"sets carry no dates", With([](ReportInput &in) {
             in.produced = kToday.addDays(2);
             // The same flag skips the date checks: a production date two days ahead would
             // otherwise stop the report.
             in.unitCodes = false;
         }),
         std::nullopt},
        {"expiry a day later", With([&](ReportInput &in) {
             expiry(in);
             in.expiry = kToday.addDays(1);
         }),
         std::nullopt},
        {"expiry before production", With([&](ReportInput &in) {
             expiry(in);
             // A day before production, which falls on kToday in this case.
             in.expiry = kToday.addDays(-1);
         }),
         ReportExpected{ReportCheck::ExpiryBeforeProduction, kExpiryBefore, QStringLiteral("dtpSrokGodn"), kStop}},
        {"no expiry to compare", With([](ReportInput &in) { in.expiry = kToday.addDays(-1); }), std::nullopt},
        {"expires on the day of production", With([&](ReportInput &in) {
             expiry(in);
             in.expiry = kToday;
         }),
         ReportExpected{ReportCheck::ExpiresToday, kExpiresToday, QString(), kAsk}},
        {"expires on the day of production, sent so", With([&](ReportInput &in) {
             expiry(in);
             in.expiry = kToday;
             // Clears the question about an expiry on the same day, just as withoutVetisAccepted
             // clears the one about the place.
             in.expiresTodayAccepted = true;
         }),
         std::nullopt},
        {"30000 rows", With([](ReportInput &in) { in.rows = 30000; }), std::nullopt},
        {"30001 rows", With([](ReportInput &in) { in.rows = 30001; }),
         ReportExpected{ReportCheck::TooManyCodes, kTooManyCodes, QString(), kStop}},
        // The order: each problem hides those checked after it.
        {"inn before the place", With([&](ReportInput &in) {
             bio(in);
             in.vetisGuid.clear();
             // Two things are wrong at once, the INN and the missing place; only the INN may be
             // reported.
             in.inn = QStringLiteral("7701234568");
         }),
         ReportExpected{ReportCheck::InnRefused, kWrongInn, QStringLiteral("INN_CZ"), kStop}},
        {"the place's question before the dates", With([&](ReportInput &in) {
             bio(in);
             in.vetisGuid.clear();
             // The date alone would give a Stop, yet the earlier question still comes first: order
             // decides, not severity.
             in.produced = kToday.addDays(2);
         }),
         ReportExpected{ReportCheck::NoVetis, kNoVetis, QStringLiteral("acbFias"), kAsk}},
        {"alcohol before the dates", With([](ReportInput &in) {
             in.productGroup = QStringLiteral("chemistry");
             in.produced = kToday.addDays(2);
         }),
         ReportExpected{ReportCheck::NoAlcohol, kNoAlcohol, QString(), kStop}},
        {"radio's place before the dates", With([&](ReportInput &in) {
             radio(in);
             in.placeFias.clear();
             in.produced = kToday.addDays(2);
         }),
         ReportExpected{ReportCheck::NoPlace, kNoPlace, QString(), kAsk}},
        {"production before expiry", With([&](ReportInput &in) {
             expiry(in);
             in.produced = kToday.addDays(2);
             // Production on the 16th and expiry on the 14th break both date rules, and the
             // production limit is tested before the comparison.
             in.expiry = kToday;
         }),
         ReportExpected{ReportCheck::ProducedTooLate, kLate, QString(), kStop}},
        {"dates before the row count", With([&](ReportInput &in) {
             expiry(in);
             in.expiry = kToday.addDays(-1);
             // One row over the limit stays hidden behind the date problem, which makes the row
             // count the last check here.
             in.rows = 30001;
         }),
         ReportExpected{ReportCheck::ExpiryBeforeProduction, kExpiryBefore, QStringLiteral("dtpSrokGodn"), kStop}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<report::ReportProblem> found = report::CheckReportInput(c.in);
        // Compared before anything is dereferenced, so a missing or an unexpected problem is
        // itself a failure.
        EXPECT_EQ(found.has_value(), c.expected.has_value());
        // Either side may be empty; the fields are compared only when both are there.
        if (!found || !c.expected)
            continue;
        EXPECT_EQ(found->check, c.expected->check);
        // Converted to std::string so that a failure prints readable text.
        EXPECT_EQ(found->problem.message.toStdString(), c.expected->message.toStdString());
        EXPECT_EQ(found->problem.control.toStdString(), c.expected->control.toStdString());
        EXPECT_EQ(found->problem.kind, c.expected->kind);
    }
}
