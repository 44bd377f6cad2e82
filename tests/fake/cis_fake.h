#pragma once
#include "fake/fake_services.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <nlohmann/json.hpp>

// The code-information endpoints of the True API on a FakeService:
// POST /api/v3/true-api/cises/info and /api/v3/true-api/cises/short/list.
namespace CisFake {

extern const QString kInfoPath;
extern const QString kShortPath;

// A `cisInfo` object of a code: requestedCis and cis = code, the status, and the
// fields given (they replace the defaults).
nlohmann::json Info(const QString &code, const QString &status = QStringLiteral("INTRODUCED"),
                    const nlohmann::json &fields = nlohmann::json::object());
// The `cisInfo` of a package: Info(code, status) with its `child` codes and `packageType`.
// The short list answers it with the same codes under `children`.
nlohmann::json PackInfo(const QString &code, const QStringList &children,
                        const QString &status = QStringLiteral("INTRODUCED"),
                        const QString &packageType = QStringLiteral("LEVEL2"));
// One item of a cises/info reply: {"cisInfo": ..., "errorMessage"?, "errorCode"?}
// (the error members left out when empty).
nlohmann::json InfoItem(const nlohmann::json &cisInfo, const QString &errorMessage = QString(),
                        const QString &errorCode = QString());

// Replies that are not JSON.
FakeService::Reply EmptyBody(int status = 200);
FakeService::Reply NotJson(int status = 200);
// A cises/info reply for the codes (each INTRODUCED) of at least `bytes` bytes: the
// room is taken by child codes of the first item.
QByteArray InfoReplyOfSize(const QStringList &codes, qint64 bytes);

// Answers both endpoints from a table of codes. Each posted code known to the table
// is answered in the order posted; unknown codes are left out.
class CisService
{
public:
    explicit CisService(FakeService &fake);
    ~CisService();
    CisService(const CisService &) = delete;
    CisService &operator=(const CisService &) = delete;

    // The code's cisInfo (Info(code) for the plain case).
    void SetInfo(const QString &code, const nlohmann::json &cisInfo);
    // The code answered with an error; its cisInfo is the one set, else {"requestedCis": code}.
    void SetError(const QString &code, const QString &errorMessage, const QString &errorCode = QString());
    // The status of the table's replies (200 unless set; 403 with per-code errors, ...).
    void SetStatus(int status);
    // Request number `request` (from 0, both endpoints counted together) gets this
    // reply instead of the table's.
    void ReplyAt(int request, const FakeService::Reply &reply);

    // The codes of each cises/info request, in arrival order; the same for short/list.
    QList<QStringList> Blocks() const;
    QList<QStringList> ShortBlocks() const;
    // The bodies of the short/list requests as they came.
    QList<QByteArray> ShortBodies() const;

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace CisFake
