/*
 * Registers canned replies for the unload requests on a FakeService and builds the JSON they
 * carry. Tasks get one fixed reply, while results and archives go through handlers that look at
 * the request first and refuse it when the query or the Accept header does not fit. ResultList
 * makes a body that can be handed to ServeResults.
 */
#include "fake/unload_fake.h"

#include "fake/json_reply_fake.h"

#include <nlohmann/json.hpp>

namespace UnloadFake {

QString ArchivePath(const QString &resultId)
{
    return kResultsPath + QLatin1Char('/') + resultId + QStringLiteral("/file");
}

void ServeTasks(FakeService &fake, const FakeService::Reply &reply)
{
    fake.Answer(QStringLiteral("POST"), kTasksPath, reply);
}

void ServeResults(FakeService &fake, const QString &groupId, const FakeService::Reply &reply)
{
    const QString query = QStringLiteral("page=0&size=100&pg=") + groupId;
    // The lambda copies query and reply, since it runs after this function has returned.
    fake.Handle(QStringLiteral("GET"), kResultsPath, [query, reply](const FakeService::Request &r) {
        if (r.query != query)
            return JsonReplyFake::ErrorReply(400, QStringLiteral("unexpected query ") + r.query);
        return reply;
    });
}

FakeService::Reply ResultList(const QList<Result> &results)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Result &r : results) {
        nlohmann::json item;
        JsonReplyFake::PutText(item, "id", r.id);
        JsonReplyFake::PutText(item, "available", r.available);
        // Sent as a JSON number, unlike the members around it; text that is not a number becomes
        // 0.
        item["archiveSize"] = r.archiveSize.toLongLong();
        JsonReplyFake::PutText(item, "taskId", r.taskId);
        JsonReplyFake::PutText(item, "generationStartDate", r.start);
        JsonReplyFake::PutText(item, "fileDeleteDate", r.deleted);
        if (!r.error.isEmpty())
            JsonReplyFake::PutText(item, "errorMessage", r.error);
        list.push_back(item);
    }
    return JsonReplyFake::JsonBody(nlohmann::json{{"list", list}});
}

void ServeArchive(FakeService &fake, const QString &resultId, const QByteArray &zip)
{
    fake.Handle(QStringLiteral("GET"), ArchivePath(resultId), [zip](const FakeService::Request &r) {
        FakeService::Reply reply;
        // A substring match, so a header that lists several types passes too.
        if (!r.headers.value(QStringLiteral("accept")).contains(QLatin1String("application/zip"))) {
            reply.status = 406;
            return reply;
        }
        reply.body = zip;
        reply.contentType = QStringLiteral("application/zip");
        return reply;
    });
}

} // namespace UnloadFake
