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
