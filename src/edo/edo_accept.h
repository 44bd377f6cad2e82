#pragma once
#include <QString>
#include <QStringList>

class PageContext;

// Accepting an incoming EDO lite document with the buyer's signed event, and moving a
// document's codes into the main code table to check them.

// The acceptance: the signer dialog, the event created, its XML fetched, signed and posted;
// "Документ успешно подписан" or "Не удалось подписать документ" (after the service's own
// text). The dialog's draft and cancel send nothing and show nothing.
void AcceptIncomingDocument(PageContext &context, const QString &id, const QString &typeCode);
// The event's creation alone: its id, empty on failure; with showErrors a refusal shows the
// service's text ("Документ уже подписан (…)" for 405).
QString GetEventID_EDO(const QString &id, const QString &typeCode, bool showErrors);

// The code check: the lines of `docCodes` (EdoDocCodes) into the main code table. With a
// goods line number only that line's codes are taken, and `docCodes` keeps only them (an
// empty number: the whole document). No codes, the line's included: "В выбранном документе
// отсутствуют коды маркировки", the table as it was, false. The caller closes its windows.
bool EdoCodesToCodeTable(PageContext &context, QStringList &docCodes, const QString &goodsLineNo = QString());
