/*
 * Asks the catalogue for several cards in one request and picks values out of its texts. The
 * request hands back the raw reply and status, and the two readers work on text alone, giving
 * empty or unchanged parts for input of another shape.
 */
#include "catalogue/catalogue_cards.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"
#include "services/web_request.h"

void NkGetProductsByGtins(const QStringList &gtins, bool publicCards, QString &reply, int &status)
{
    QStringList encoded;
    // Each GTIN is encoded before the joining, so the ";" separators themselves stay as they are.
    for (const QString &gtin : gtins)
        encoded << PercentEncoded(gtin);
    WebRequest r;
    r.service = Service::Catalogue;
    r.path = publicCards ? QStringLiteral("/v3/product") : QStringLiteral("/v3/feed-product");
    r.query = QStringLiteral("?gtins=") + encoded.join(QLatin1Char(';'));
    r.keepAlive = 120;
    r.headers = {BearerAuthorization()};
    const WebReply answer = SendRequest(r);
    status = answer.status;
    reply = answer.status == 0 ? QString() : answer.text;
}

QString NkErrorsText(const QString &reply)
{
    const nlohmann::json parsed = ParseReply(reply);
    if (!parsed.is_object())
        return QString();
    const auto result = parsed.find("result");
    if (result == parsed.end() || !result->is_object())
        return QString();
    QString text;
    for (const nlohmann::json &error : ArrayOrEmpty(*result, "errors"))
        text += MemberText(error, "message") + QStringLiteral("\r\n");
    return text;
}

PermitValue SplitPermitValue(const QString &value)
{
    const qsizetype at = value.indexOf(QStringLiteral(":::"));
    if (at < 0)
        return {value, QString()};
    const QString date = value.mid(at + 3);
    // The length is tested first, which keeps positions 4 and 7 in range; only the hyphens are
    // checked, not the digits.
    if (date.size() < 10 || date[4] != QLatin1Char('-') || date[7] != QLatin1Char('-'))
        return {value.left(at), date};
    // "2024-03-05" becomes "05.03.2024"; anything after the tenth character is dropped.
    return {value.left(at), date.mid(8, 2) + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.') + date.left(4)};
}
