#pragma once
#include "fake/fake_services.h"

#include <QString>

// The True API's permit-document lookup POST /api/v4/true-api/rd/list.
namespace RdListFake {

inline QString Path()
{
    return QStringLiteral("/api/v4/true-api/rd/list");
}

// One document of the reply. A null text leaves its member out.
struct Document {
    QString type;
    QString number;
    QString productType;
    QString status;
    bool active = false;
    QString dateFrom;
    QString dateTo;
    QString productCountry;
    QString applicantProductType;
    QString applicantProductName;
    QString manufacturerProductType;
    QString manufacturerProductName;
    QString productTnved;
    QString productTechRegulations;
    QString productName;
    QString article; // productIdentification.article
};

// {"result":{"documents":[...],"errors":[{"message":...}]}}
FakeService::Reply Reply(const QList<Document> &documents, const QStringList &errors = {});

// Answers every lookup with reply.
void Answer(FakeService &fake, const FakeService::Reply &reply);

} // namespace RdListFake
