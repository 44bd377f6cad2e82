// Places of activity: the national system's list, the order station's places of
// production, the FIAS id of a suggested address and the body that adds a place.
#include "documents/core/places.h"

#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "services/json_reply.h"
#include "services/suggestion_request.h"
#include "services/suz_request.h"
#include "services/true_api_request.h"
#include "services/web_request.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace {

// Null covers a missing member, one of another type and a parent that isn't an object, so the
// readers below need a single check. The pointer leads into `object`, which the callers therefore
// keep in a local variable while they loop.
const nlohmann::json *ArrayMember(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

WebReply Send(const WebRequest &r, int &status, QString &reply)
{
    const WebReply answer = SendRequest(r);
    status = answer.status;
    // With status 0 the caller gets an empty reply, so text left from an earlier call doesn't
    // remain in it.
    reply = answer.status == 0 ? QString() : answer.text;
    return answer;
}

} // namespace

// The product group isn't a parameter: the request uses the value ProductGroup has at the moment
// of the call.
void GetModsList(int &status, QString &reply)
{
    const WebRequest r = TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/mods/list"),
                                        QStringLiteral("?productGroups=") + PercentEncoded(ProductGroup));
    Send(r, status, reply);
}

// The station's id and token come from the caller, but the product group is again the current
// ProductGroup.
void GetSuzMods(const QString &omsId, const QString &clientToken, int &status, QString &reply)
{
    const WebRequest r = SuzClientRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/mod"),
                                          SuzQuery({{"omsId", omsId}, {"productGroup", ProductGroup}}), clientToken);
    Send(r, status, reply);
}

// An unreadable reply and one without places both give an empty list, so only the status of the
// request can tell them apart.
QList<PlaceOfActivity> PlacesFromReply(const QString &reply)
{
    QList<PlaceOfActivity> places;
    const nlohmann::json json = ParseReply(reply);
    if (const nlohmann::json *result = ArrayMember(json, "result"))
        for (const nlohmann::json &item : *result)
            places.append({MemberText(item, "fiasId"), MemberText(item, "address"), MemberText(item, "kpp")});
    return places;
}

QList<PlaceOfProduction> ProductionPlacesFromReply(const QString &reply)
{
    QList<PlaceOfProduction> places;
    const nlohmann::json json = ParseReply(reply);
    if (const nlohmann::json *info = ArrayMember(json, "manufactureInfo"))
        for (const nlohmann::json &item : *info)
            places.append({MemberText(item, "groupId"), MemberText(item, "vetisGuid"), MemberText(item, "address"),
                           MemberText(item, "kpp")});
    return places;
}

// Global errors come first, then those of single fields, each closed by CR LF. The text is empty
// when the reply has neither list.
QString SuzErrorLines(const QString &reply)
{
    QString lines;
    const nlohmann::json json = ParseReply(reply);
    if (const nlohmann::json *global = ArrayMember(json, "globalErrors"))
        for (const nlohmann::json &item : *global)
            lines += MemberText(item, "error") + kCrLf;
    if (const nlohmann::json *fields = ArrayMember(json, "fieldErrors"))
        for (const nlohmann::json &item : *fields)
            lines += MemberText(item, "fieldError") + kCrLf;
    return lines;
}

// False means the reply isn't readable XML. True with an empty fiasId means it was read but holds
// no id, so the caller has to check both.
bool FiasIdFromSuggestion(const QString &reply, QString &fiasId)
{
    fiasId.clear();
    const QByteArray utf8 = reply.toUtf8();
    pugi::xml_document doc;
    if (!doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8)
        || !doc.document_element())
        return false;
    // Takes the first suggestion. In pugixml a missing child is a null node whose text is "", so
    // the chain needs no checks on the way.
    fiasId = QString::fromUtf8(doc.document_element().child("suggestions").child("data").child("fias_id").text().get());
    return true;
}

// Empty values are left out, not sent as "": group "milk" with no KPP and the id "x" gives
// {"mods":[{"productGroup":["milk"],"fiasId":"x"}]}.
QByteArray ModsAddBody(const QString &productGroup, const QString &kpp, const QString &fiasId)
{
    nlohmann::ordered_json mod;
    mod["productGroup"] = nlohmann::ordered_json::array({productGroup.toStdString()});
    if (!kpp.isEmpty())
        mod["kpp"] = kpp.toStdString();
    if (!fiasId.isEmpty())
        mod["fiasId"] = fiasId.toStdString();
    nlohmann::ordered_json body;
    body["mods"] = nlohmann::ordered_json::array({mod});
    return QByteArray::fromStdString(body.dump());
}

// The reply is meant for FiasIdFromSuggestion, whose id can then go into ModsAddBody.
void GetAddressSuggestion(const QString &address, int &status, QString &reply)
{
    Send(SuggestionRequest(SuggestionKind::Address, address), status, reply);
}
