#pragma once
#include <QString>
#include <optional>
// The first problem a check finds in a window's input: what to tell the user, which
// control to focus (its objectName, may be empty), and whether the work stops or the
// user is asked whether to go on.
struct FormProblem {
    enum class Kind { Stop, Ask };
    QString message;
    QString control;
    Kind kind = Kind::Stop;
};
using FormCheck = std::optional<FormProblem>;

// A check's result of type Check (a struct with `problem` and, where the control is painted
// as wrong, `paint`) that stops the work, or asks, at the control named `control`.
template <class Check>
Check StopCheck(const QString &message, const char *control, bool paint = false)
{
    Check check;
    check.problem = FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Stop};
    if constexpr (requires { check.paint; })
        check.paint = paint;
    return check;
}

template <class Check>
Check AskCheck(const QString &message, const char *control)
{
    Check check;
    check.problem = FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Ask};
    return check;
}
