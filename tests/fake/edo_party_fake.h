#pragma once
#include "fake/fake_services.h"

#include <QList>
#include <QPair>
#include <QString>

// The counterparty look-ups on a FakeService: the suggestion service's company and
// address replies and the True API's EDO id of an INN.
namespace EdoPartyFake {

extern const QString kPartyPath;
extern const QString kAddressPath;
// "/api/v4/true-api/edo/inn/<inn>".
QString EdoIdPath(const QString &inn);

// Element paths under suggestions/data ("name/full_with_opf") with their texts.
using Values = QList<QPair<QString, QString>>;

// A reply of the suggestion service: <SuggestResponse><suggestions><data> with the
// values nested by their paths (texts escaped).
FakeService::Reply Suggestion(const Values &data, int status = 200);
// The service's empty answer "<SuggestResponse/>".
FakeService::Reply NothingFound();

// A company in Moscow: name, KPP, OGRN, head "Иванов Иван Иванович", the address with
// its parts (region_kladr_id "7700000000000", geo 55.75,37.61), status ACTIVE.
Values Company();
// The values with one path's text replaced (added when missing); a null text drops it.
Values With(Values values, const QString &path, const QString &text);

// {"id": id} with 200; a refusal {"error_message": text} with the status.
FakeService::Reply EdoId(const QString &id);
FakeService::Reply EdoIdRefused(int status, const QString &errorMessage);

} // namespace EdoPartyFake
