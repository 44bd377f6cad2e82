/*
 * Runs the checks of a utilisation report one after another and returns the first problem found,
 * or nothing when the report may go on. The INN comes first, then what the product group's rules
 * demand, then the dates, and last the number of codes. A problem is either a stop or a question.
 * Two questions have a flag in ReportInput; once it is set, a repeated call passes that point and
 * goes on to the later checks.
 */
#include "orders/core/report_checks.h"

#include "core/product_groups.h"
#include "core/text_helpers.h"
#include "orders/core/report_body.h"

namespace report {

namespace {

// The control is the name of the field concerned, empty when the problem names none.
std::optional<ReportProblem> Stop(ReportCheck check, const QString &message, const QString &control = QString())
{
    return ReportProblem{check, FormProblem{message, control, FormProblem::Kind::Stop}};
}

std::optional<ReportProblem> Ask(ReportCheck check, const QString &message, const QString &control = QString())
{
    return ReportProblem{check, FormProblem{message, control, FormProblem::Kind::Ask}};
}

std::optional<ReportProblem> CheckVetis(const ReportInput &in)
{
    // A filled id of the wrong length, say 35 characters, is asked about whatever the flag says;
    // withoutVetisAccepted excuses only an empty id.
    if (!in.vetisGuid.isEmpty() && in.vetisGuid.size() != kGuidLength)
        return Ask(ReportCheck::VetisLength,
                   QStringLiteral("Идентификатор площадки в ВЕТИС состоит из 36 символов") + kCrLf
                       + QStringLiteral("Введите корректный идентификатор или запросите его из программы") + kCrLf
                       + kCrLf + QStringLiteral("Запросить идентификатор площадки?"));
    if (in.vetisGuid.isEmpty() && !in.withoutVetisAccepted)
        return Ask(ReportCheck::NoVetis,
                   QStringLiteral("Вы не указали идентификатор площадки в ВЕТИС") + kCrLf
                       + QStringLiteral("Его заполнение не обязательно только для перемаркировки") + kCrLf + kCrLf
                       + QStringLiteral("Отправить отчет без идентификатора?"),
                   QStringLiteral("acbFias"));
    return std::nullopt;
}

std::optional<ReportProblem> CheckDates(const ReportInput &in)
{
    // Shares the rule with CheckProductionDate, which can also be called alone, and adds the
    // check's identity to its problem.
    if (const FormCheck late = CheckProductionDate(in.produced, in.today))
        return ReportProblem{ReportCheck::ProducedTooLate, *late};
    if (!in.withExpiry)
        return std::nullopt;
    // Tested before equality, so only a same-day expiry can become a question; an earlier one is
    // refused outright.
    if (in.expiry < in.produced)
        return Stop(ReportCheck::ExpiryBeforeProduction,
                    QStringLiteral("Срок годности не может быть раньше даты производства"),
                    QStringLiteral("dtpSrokGodn"));
    if (in.expiry == in.produced && !in.expiresTodayAccepted)
        return Ask(ReportCheck::ExpiresToday, QStringLiteral("Вы уверены, что срок годности закончится СЕГОДНЯ?"));
    return std::nullopt;
}

} // namespace

std::optional<ReportProblem> CheckReportInput(const ReportInput &in)
{
    // The length is tested apart from CheckINN so that a missing or cut INN gets a message of its
    // own.
    if (in.inn.size() != 10 && in.inn.size() != 12)
        return Stop(
            ReportCheck::InnLength,
            QStringLiteral("Для формирования отчета о нанесении необходимо ввести корректный ИНН собственника."),
            QStringLiteral("INN_CZ"));
    if (!CheckINN(in.inn))
        return Stop(ReportCheck::InnRefused, QStringLiteral("Введен некорректный ИНН собственника"),
                    QStringLiteral("INN_CZ"));

    const GroupRules &rules = GroupRulesOf(in.productGroup);
    if (rules.reportNeedsVetis)
        if (auto problem = CheckVetis(in))
            return problem;
    // Only an empty text stops the report; an entered 0 passes.
    if (rules.reportAlcohol && in.alcohol.isEmpty())
        return Stop(ReportCheck::NoAlcohol,
                    QStringLiteral("Вы не указали фактическое содержание этилового спирта") + kCrLf
                        + QStringLiteral("Введите его с точностью до одного знака после точки или оставьте 0"));
    // One length test catches both an empty id and a malformed one, and the text below tells them
    // apart. No flag lifts this question, so it returns until the id has 36 characters.
    if (rules.reportPlace != ReportPlace::None && in.unitCodes && in.placeFias.size() != kGuidLength) {
        const QString why = in.placeFias.isEmpty()
                                ? QStringLiteral("Вы не указали код ФИАС места осуществления деятельности ")
                                : QStringLiteral("Код ФИАС места осуществления деятельности должен "
                                                 "состоять из 36 символов ");
        return Ask(ReportCheck::NoPlace,
                   why + kCrLf + kCrLf + QStringLiteral("Запросить существующие МОД из профиля честного знака?"));
    }
    // Codes of sets and packages skip the dates, because UtilisationBody writes no dates for them.
    if (in.unitCodes)
        if (auto problem = CheckDates(in))
            return problem;
    // Exactly 30000 rows pass and 30001 are refused. The message spells the number out, so it has
    // to change together with kMaxCodes.
    if (in.rows > kMaxCodes)
        return Stop(ReportCheck::TooManyCodes, QStringLiteral("Количество кодов в отчете не должно превышать 30000")
                                                   + kCrLf
                                                   + QStringLiteral("Разделите коды на части и попробуйте снова"));
    return std::nullopt;
}

FormCheck CheckProductionDate(const QDate &produced, const QDate &today)
{
    // Tomorrow is still allowed: if today is the 10th, the 11th passes and the 12th is refused.
    if (produced <= today.addDays(1))
        return std::nullopt;
    return FormProblem{QStringLiteral("Дата производства не может быть позднее текущей даты + 1 день"), QString(),
                       FormProblem::Kind::Stop};
}

} // namespace report
