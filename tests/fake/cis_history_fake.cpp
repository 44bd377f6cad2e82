#include "fake/cis_history_fake.h"

#include "fake/json_reply_fake.h"

namespace CisHistoryFake {

namespace {

std::string S(const QString &text)
{
    return text.toStdString();
}

} // namespace

QString DocInfoPath(const QString &docId)
{
    return QStringLiteral("/api/v4/true-api/doc/") + docId + QStringLiteral("/info");
}

Json FullCisInfo(const QString &cis)
{
    Json info;
    info["requestedCis"] = S(cis);
    info["cis"] = S(cis);
    info["gtin"] = S(cis.mid(2, 14));
    info["productName"] = "Витамин С, таблетки 500 мг";
    info["brand"] = "Здоровье";
    info["status"] = "INTRODUCED";
    info["statusEx"] = "WAIT_SHIPMENT";
    info["productGroup"] = "bio";
    info["tnVedEaes"] = "2106909200";
    info["packageType"] = "UNIT";
    info["producerName"] = "ООО \"Фабрика\"";
    info["producerInn"] = "7701234567";
    info["ownerName"] = "ООО \"Ромашка\"";
    info["ownerInn"] = "7707654321";
    info["agentName"] = "ООО \"Агент\"";
    info["agentInn"] = "7709999999";
    info["exporterName"] = "ТОО \"Экспорт\"";
    info["emissionDate"] = "2024-01-15T08:30:45.123Z";
    info["emissionType"] = "LOCAL";
    info["turnoverType"] = "SELLING";
    info["producedDate"] = "2024-01-20T00:00:00Z";
    info["applicationDate"] = "2024-01-21T09:05:00Z";
    info["introducedDate"] = "2024-02-01T12:00:00Z";
    info["expirationDate"] = "2026-01-31T23:59:00Z";
    info["prVetDocument"] = "  ВСД-123  ";
    info["markWithdraw"] = false;
    return info;
}

FakeService::Reply InfoReply(const Json &info, const QString &errorMessage, const QString &errorCode)
{
    Json item = Json::object();
    if (!info.is_null())
        item["cisInfo"] = info;
    if (!errorMessage.isEmpty()) {
        item["errorMessage"] = S(errorMessage);
        item["errorCode"] = S(errorCode);
    }
    return JsonReplyFake::JsonBody(Json::array({item}));
}

FakeService::Reply HistoryReply(const QList<HistoryEntry> &entries)
{
    Json list = Json::array();
    for (const HistoryEntry &e : entries) {
        Json entry;
        entry["operationDate"] = S(e.operationDate);
        entry["status"] = S(e.status);
        if (!e.docId.isEmpty())
            entry["docId"] = S(e.docId);
        list.push_back(entry);
    }
    return JsonReplyFake::JsonBody(list);
}

FakeService::Reply DocumentReply(const QString &type)
{
    Json doc;
    doc["number"] = "doc";
    doc["type"] = S(type);
    doc["status"] = "CHECKED_OK";
    return JsonReplyFake::JsonBody(Json::array({doc}));
}

} // namespace CisHistoryFake
