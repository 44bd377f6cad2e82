#pragma once
#include "services/web_request.h"

#include <QString>

// The company and address suggestion service.
enum class SuggestionKind { Party, Address };

// The service key (ServiceApiKey: kept in the credential store, the program's
// own key by default). Registered as a secret, so no log shows it.
QString SuggestionKey();

// A request to the suggestion service: POST of "<req><query>" + query +
// "</query></req>" CR LF as application/xml (the query XML-escaped), with the
// header lines HTTPOptions, Accept and "Authorization: Token " + key. Never logged.
WebRequest SuggestionRequest(SuggestionKind kind, const QString &query);

// A reply worth reading: status 200 and not the service's empty answer
// "<SuggestResponse/>".
bool SuggestionFound(const WebReply &reply);
