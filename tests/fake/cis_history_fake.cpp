/*
 * Builds replies about one marking code, its history and the documents and receipts behind it, and
 * registers documents on a FakeService. The builders only return JSON or a ready reply;
 * ServeDocument and ServeDocInfoFixtures tie such content to a GET path. Receipts and other
 * documents live under different paths, so each of these two must pick the right one: the first is
 * told by its caller, the second judges by the type's name.
 */
#include "fake/cis_history_fake.h"

#include "fake/json_reply_fake.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CisHistoryFake {

namespace {

std::string S(const QString &text)
{
    return text.toStdString();
}

// Ends in a slash, so a file name can be appended directly. Without the environment variable the
// root is found from this source file's own path, two directories up from tests/fake; a variable
// that is set but empty still counts as set.
QString DocInfoDataDir()
{
    const QString root = qEnvironmentVariableIsSet("KORVANA_SOURCE_DIR")
                             ? qEnvironmentVariable("KORVANA_SOURCE_DIR")
                             : QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
    return root + QStringLiteral("/tests/data/doc_info/");
}

bool IsReceipt(const QString &type)
{
    return type.startsWith(QLatin1String("RECEIPT"));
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
    // Skips the leading "01" and takes the 14 digits of the GTIN: "0104600000000000215..." gives
    // "04600000000000". A shorter code gives a shorter or empty gtin.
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
    // The only date here with milliseconds, so a reader of this object meets both forms.
    info["emissionDate"] = "2024-01-15T08:30:45.123Z";
    info["emissionType"] = "LOCAL";
    info["turnoverType"] = "SELLING";
    info["producedDate"] = "2024-01-20T00:00:00Z";
    info["applicationDate"] = "2024-01-21T09:05:00Z";
    info["introducedDate"] = "2024-02-01T12:00:00Z";
    info["expirationDate"] = "2026-01-31T23:59:00Z";
    // The spaces around the text are part of the value sent.
    info["prVetDocument"] = "  ВСД-123  ";
    info["markWithdraw"] = false;
    return info;
}

FakeService::Reply InfoReply(const Json &info, const QString &errorMessage, const QString &errorCode)
{
    // Starts as an object, so a null info without an error message goes out as {} and not null.
    Json item = Json::object();
    if (!info.is_null())
        item["cisInfo"] = info;
    // The message decides for both members: a code without a message is dropped, and a message
    // without a code sends an empty errorCode.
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

QString ReceiptInfoPath(const QString &receiptId)
{
    return QStringLiteral("/api/v4/true-api/receipt/") + receiptId + QStringLiteral("/info");
}

Json Document(const QString &type, const QString &status, const Json &body)
{
    Json doc;
    // Takes at most 8 characters of the type: "LP_INTRODUCE_GOODS" gives "doc-LP_INTRO".
    doc["number"] = "doc-" + S(type).substr(0, 8);
    doc["docDate"] = "2024-03-05T14:07:09.123Z";
    doc["type"] = S(type);
    doc["status"] = S(status);
    doc["downloadDesc"] = "";
    // The body goes in as text holding JSON, not as a nested object, so a reader has to parse it a
    // second time. A null body leaves the member out.
    if (!body.is_null())
        doc["body"] = body.dump();
    return doc;
}

Json Receipt(const QString &type, const Json &receipt)
{
    Json doc;
    doc["documentId"] = "rcpt-1";
    doc["docDate"] = "2024-03-05T14:07:09.123Z";
    doc["type"] = S(type);
    doc["status"] = "CHECKED_OK";
    doc["senderName"] = "ООО \"Ромашка\"";
    doc["senderInn"] = "7707654321";
    // Unlike the body of Document, the receipt is nested as JSON and needs no second parse.
    doc["content"] = Json{{"receipt", receipt}};
    return doc;
}

// The id only forms the path; the number or documentId inside the document is not adjusted to it.
void ServeDocument(FakeService &fake, const QString &id, const Json &document, bool receipt)
{
    fake.Answer(QStringLiteral("GET"), receipt ? ReceiptInfoPath(id) : DocInfoPath(id),
                JsonReplyFake::JsonBody(Json::array({document})));
}

QByteArray DocInfoFixture(const QString &type)
{
    QFile file(DocInfoDataDir() + type + QStringLiteral(".json"));
    // A file that can't be opened gives the same empty bytes as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList ServeDocInfoFixtures(FakeService &fake)
{
    QStringList ids;
    const QDir dir(DocInfoDataDir());
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        // The file name serves as both type and id. Only the last extension is cut, so
        // DocInfoFixture gets the same file back by adding ".json".
        const QString type = file.completeBaseName();
        fake.Answer(QStringLiteral("GET"), IsReceipt(type) ? ReceiptInfoPath(type) : DocInfoPath(type),
                    JsonReplyFake::Json(200, DocInfoFixture(type)));
        ids << type;
    }
    // In file name order; empty when the directory is missing or has no fixtures.
    return ids;
}

} // namespace CisHistoryFake
