#pragma once
#include <QByteArray>
#include <QString>

// The body of the buyer's acceptance event of an incoming EDO lite document, and the
// event's XML as text.
namespace edo {

// What the acceptance names: the signer as the signer dialog holds it, the participant
// (name and INN) and the moment it is made (unix seconds).
struct AcceptanceParams {
    QString typeCode;
    QString signerName;
    QString signerSurname;
    QString signerPatronymic;
    QString signerPost;
    QString participantName;
    QString inn;
    qint64 date = 0;
};

// Type codes "520", "522", "524", "820", "822", "824" take the dated body; any other text
// (the empty one too) the body with author.
bool IsDatedAcceptance(const QString &typeCode);

// The body as UTF-8 JSON without blanks, members in the service's order. Every value is
// escaped; the participant's double quotes are written "&quot;" as the service shows them.
QByteArray AcceptanceBody(const AcceptanceParams &p);

// The event XML as text: windows-1251 when its declaration says so, else UTF-8. The
// signature is made over the bytes, never over this text.
QString EventXmlText(const QByteArray &xml);

} // namespace edo
