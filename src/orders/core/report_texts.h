#pragma once
#include <QString>

// The text of a report's processing status ("reportStatus"); "Ошибка в запросе" for
// no code, "Неизвестный статус" with the code for one not known.
QString ReportStatus(const QString &code);
// The dropout reason code of the reason list's entry; empty outside the list.
QString DropoutReason(int index);
// The text of a receipt result's code and description; empty when none fits.
QString KvitStatus(int code, const QString &description);
