#pragma once
#include "services/web_request.h"

#include <QDate>
#include <QList>
#include <QString>

// The check of a permit document in the national system (rd/list of the True API) and
// the text the permit-document window shows of its reply.
namespace nk {

// "POST /api/v4/true-api/rd/list", as the call is named in messages and the exchange log.
QString RdListCallName();

// {"documents":[{"type":…,"number":…,"dateFrom":"yyyy-mm-dd"}]}
QByteArray RdListBody(const QString &typeCode, const QString &number, const QDate &date);
// The request with the bearer token; the exchange log takes it while its switch is on.
WebReply CheckRdList(const QString &typeCode, const QString &number, const QDate &date);

// The heading of a document kind code; empty for an unknown code.
QString RdTypeText(const QString &code);

// What a check's reply makes the page do: a message, or the window with the reply.
struct RdCheckOutcome {
    QString message; // empty: show the window
};
RdCheckOutcome RdCheckOutcomeOf(const WebReply &reply);

// One line of the window's text with the attributes in force when it was added.
struct RdLine {
    enum class Colour { Black, Green, Red };
    QString text;
    bool centred = false;
    int points = 0; // 0: the field's own size
    bool bold = false;
    Colour colour = Colour::Black;
    bool operator==(const RdLine &) const = default;
};
// The formatted reply, line by line; a reply that isn't a JSON object with `result`
// (HTML, cut off) is told in red by its status and the call's name.
QList<RdLine> FormatRdReply(const QString &reply, int status = 200);

} // namespace nk
