#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QString>

#include <memory>

// The public register of medical devices as the program reads it: GET /port/rest/data with
// the user key, the register's dataset identifier and the filter on one certificate number.
// A certificate covers models; each model goes out as an array of {"column", "value"}
// objects under "list", "total" the number of models. Scriptable like the catalogue fake:
// any reply (an error with its "resultText", a body that is no JSON), or no connection at all.
namespace RegistryFake {

inline QString DataPath()
{
    return QStringLiteral("/port/rest/data");
}
inline QString DatasetIdentifier()
{
    return QStringLiteral("1.2.643.5.1.13.13.99.2.538");
}

// One model of a certificate; null texts leave their column out.
struct Model {
    QString label; // "Label"
    QString statusRu = QStringLiteral("Действует");
    QString status = QStringLiteral("active");
    QString producer = QStringLiteral("ООО \"Медтехника\"");
    QString dateEnd; // "Registration_date_end"
};

// {"total": total, "list": [[{"column": ..., "value": ...}, ...], ...]}; total -1: the models' count.
FakeService::Reply ModelsReply(const QList<Model> &models, int total = -1);
// {"total": 0, "list": []}: the certificate is not in the register.
FakeService::Reply NotFound();
// A refusal: {"resultText": text} with the status.
FakeService::Reply Refusal(int status, const QString &resultText);
// A body that is no JSON, with the status.
FakeService::Reply NotJson(int status = 200);
// A host where nothing listens.
QString NoConnectionHost();

// The certificate number a request filtered on, decoded from "Registration_number|<number>|EXACT";
// a null text when the filter is not of that form.
QString FilteredNumber(const FakeService::Request &request);
// A query's value of the key as it came on the wire (still encoded); null when missing.
QString RawQueryValue(const FakeService::Request &request, const QString &key);

// The register on a fake service. Unscripted, a request whose filter names a number given
// models lists them, any other is not found. Every request is recorded.
class Register
{
public:
    explicit Register(FakeService &fake);
    ~Register();
    Register(const Register &) = delete;
    Register &operator=(const Register &) = delete;

    // The models of a certificate number (compared whole, as decoded).
    void SetModels(const QString &number, const QList<Model> &models);
    // Every request answered so from now on.
    void Script(const FakeService::Reply &reply);
    // The next request answered so (queued, before Script's answer).
    void ScriptOnce(const FakeService::Reply &reply);
    // The requests, in arrival order.
    QList<FakeService::Request> Requests() const;

private:
    struct State;
    std::shared_ptr<State> d;
    FakeService &m_fake;
};

} // namespace RegistryFake
