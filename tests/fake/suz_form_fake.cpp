/*
 * Serves scripted catalogue cards for sets and reports which GTINs were asked for. SetCard builds
 * a reply, AnswerCards installs a list of such replies behind one GET handler, and AskedGtins
 * reads the requests back from the fake's own record, so no state is kept here.
 */
#include "fake/suz_form_fake.h"

#include "fake/json_reply_fake.h"

#include <QUrlQuery>

namespace SuzFormFake {

FakeService::Reply SetCard(const QString &gtin, const QList<Enclosed> &enclosed, bool isSet)
{
    nlohmann::json set = nlohmann::json::array();
    for (const Enclosed &e : enclosed) {
        nlohmann::json item = {{"gtin", e.gtin.toStdString()}};
        // The JSON value is passed on as it is, so 2 stays a number and "2" stays text.
        if (!e.quantity.is_null())
            item["quantity"] = e.quantity;
        set.push_back(item);
    }
    const nlohmann::json card = {{"gtin", gtin.toStdString()}, {"is_set", isSet}, {"set_gtins", set}};
    return JsonReplyFake::Json(
        200, QByteArray::fromStdString(nlohmann::json{{"result", nlohmann::json::array({card})}}.dump()));
}

void AnswerCards(FakeService &fake, const QList<QPair<QString, FakeService::Reply>> &cards)
{
    // The handler holds its own copy of the cards, so later changes to the caller's list have no
    // effect. If a GTIN is listed twice, the first entry wins.
    fake.Handle(QStringLiteral("GET"), ProductPath(), [cards](const FakeService::Request &r) {
        const QString gtin = QUrlQuery(r.query).queryItemValue(QStringLiteral("gtin"));
        for (const auto &[known, reply] : cards)
            if (known == gtin)
                return reply;
        return JsonReplyFake::Json(404, R"({"error":"not found"})");
    });
}

QStringList AskedGtins(const FakeService &fake)
{
    QStringList gtins;
    for (const FakeService::Request &r : fake.Received(QStringLiteral("GET"), ProductPath()))
        gtins << QUrlQuery(r.query).queryItemValue(QStringLiteral("gtin"));
    return gtins;
}

} // namespace SuzFormFake
