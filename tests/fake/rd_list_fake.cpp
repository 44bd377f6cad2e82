/*
 * Builds the JSON body of a permit-document lookup reply from plain structs and sets it as the
 * answer on the lookup path. Reply only composes the value; nothing is served until Answer hands
 * it to the fake.
 */
#include "fake/rd_list_fake.h"

#include "fake/json_reply_fake.h"

namespace RdListFake {

FakeService::Reply Reply(const QList<Document> &documents, const QStringList &errors)
{
    using JsonReplyFake::PutText;
    nlohmann::json list = nlohmann::json::array();
    for (const Document &d : documents) {
        nlohmann::json item = nlohmann::json::object();
        PutText(item, "type", d.type);
        PutText(item, "number", d.number);
        PutText(item, "productType", d.productType);
        PutText(item, "status", d.status);
        // Goes out even when false, unlike the texts, since a bool has no null state that could
        // stand for a missing member.
        item["active"] = d.active;
        PutText(item, "dateFrom", d.dateFrom);
        PutText(item, "dateTo", d.dateTo);
        PutText(item, "productCountry", d.productCountry);
        PutText(item, "applicantProductType", d.applicantProductType);
        PutText(item, "applicantProductName", d.applicantProductName);
        PutText(item, "manufacturerProductType", d.manufacturerProductType);
        PutText(item, "manufacturerProductName", d.manufacturerProductName);
        PutText(item, "productTnved", d.productTnved);
        PutText(item, "productTechRegulations", d.productTechRegulations);
        PutText(item, "productName", d.productName);
        // The article sits one level deeper, so PutText on item does not fit. A null article drops
        // the whole productIdentification object instead of leaving it empty.
        if (!d.article.isNull())
            item["productIdentification"] = {{"article", d.article.toStdString()}};
        list.push_back(item);
    }
    // Created as an array up front, so a reply without errors carries "errors": [] and not null.
    nlohmann::json errorList = nlohmann::json::array();
    for (const QString &e : errors)
        errorList.push_back({{"message", e.toStdString()}});
    return JsonReplyFake::JsonBody(nlohmann::json{{"result", {{"documents", list}, {"errors", errorList}}}});
}

void Answer(FakeService &fake, const FakeService::Reply &reply)
{
    fake.Answer(QStringLiteral("POST"), Path(), reply);
}

} // namespace RdListFake
