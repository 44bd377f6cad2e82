#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Places of activity (МОД) of the participant: the national system's list per
// product group, the order station's places of production, FIAS ids of
// addresses from the suggestion service.

struct PlaceOfActivity {
    QString fiasId;
    QString address;
    QString kpp;
};

struct PlaceOfProduction {
    QString groupId; // numeric product-group id as text
    QString vetisGuid;
    QString address;
    QString kpp;
};

// GET /api/v3/true-api/mods/list?productGroups=<ProductGroup> with the
// national-system token. Without a reply: status 0, reply empty.
void GetModsList(int &status, QString &reply);
// GET /api/v3/mod?omsId=<omsId>&productGroup=<ProductGroup> on the order
// station with the connection's client token. Without a reply: status 0,
// reply empty.
void GetSuzMods(const QString &omsId, const QString &clientToken, int &status, QString &reply);

// Items of "result" of a list reply, missing members empty; no items when
// "result" is missing, empty or no array.
QList<PlaceOfActivity> PlacesFromReply(const QString &reply);
// Items of "manufactureInfo" of an order-station reply.
QList<PlaceOfProduction> ProductionPlacesFromReply(const QString &reply);
// The error lines of an order-station reply: every globalErrors[].error, then
// every fieldErrors[].fieldError, each followed by CR LF.
QString SuzErrorLines(const QString &reply);

// The FIAS id of an address suggestion reply (root / suggestions / data /
// fias_id; a missing element reads as empty). False when the reply is no XML.
bool FiasIdFromSuggestion(const QString &reply, QString &fiasId);
// The suggestion service's address request. Without an answer: status 0, reply empty.
void GetAddressSuggestion(const QString &address, int &status, QString &reply);

// Body of POST /api/v3/true-api/mods/add: {"mods": [{"productGroup": [group],
// "kpp": kpp (when not empty), "fiasId": fiasId (when not empty)}]}, built by
// the JSON library (every value escaped).
QByteArray ModsAddBody(const QString &productGroup, const QString &kpp, const QString &fiasId);
