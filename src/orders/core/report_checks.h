#pragma once
#include "core/form_check.h"

#include <QDate>
#include <QString>

#include <optional>

// The checks of the page "Нанесение" before a report is sent, kept apart from the window.

namespace report {

// A VETIS place id and a FIAS id are GUIDs of this many characters.
constexpr int kGuidLength = 36;

// What the page says before a report, the texts trimmed.
struct ReportInput {
    QString productGroup;
    QString inn;           // INN_CZ
    QString vetisGuid;     // acbFias
    QString alcohol;       // edAlk
    QString placeFias;     // acbFiasUtil
    bool unitCodes = true; // cbTipKod is "Единица товара"
    QDate today;
    QDate produced; // dtpProduce
    // The expiry panel is shown with a kind other than "Нет": there is a date to compare.
    bool withExpiry = false;
    QDate expiry; // dtpSrokGodn
    int rows = 0; // of the code table
    // The questions the user has answered to go on.
    bool withoutVetisAccepted = false;
    bool expiresTodayAccepted = false;
};

// Which check found the problem: the page answers some with more than the message.
enum class ReportCheck {
    InnLength,
    InnRefused,
    VetisLength,
    NoVetis,
    NoAlcohol,
    NoPlace,
    ProducedTooLate,
    ExpiryBeforeProduction,
    ExpiresToday,
    TooManyCodes,
};

struct ReportProblem {
    ReportCheck check;
    FormProblem problem;
};

// The first problem of the participant and the page, in the order the page checks them.
std::optional<ReportProblem> CheckReportInput(const ReportInput &in);

// A production date later than tomorrow is refused (also when the calendar closes up).
FormCheck CheckProductionDate(const QDate &produced, const QDate &today);

} // namespace report
