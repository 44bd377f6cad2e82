#pragma once
#include <QString>

// The National Catalogue's public card of one GTIN: GET /v3/product?gtin= with the
// national system's bearer token, logged while the exchange-log switch is on.
// Without a reply the status is left as the caller set it and the reply is empty.
void GetNkProduct(const QString &gtin, int &status, QString &reply);
