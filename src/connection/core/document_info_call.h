#pragma once
#include <QString>

// GET /api/v4/true-api/receipt/<id>/info for the kind "VOUCHER", /api/v4/true-api/doc/<id>/info
// for any other, with "?body=true&content=true" when withBody: the reply text and the status
// (0 when no reply came). The id goes into the path percent-encoded; an empty id names no
// document and asks nothing (status 0, reply empty): callers say so before they ask.
void GetDocInfoTrueApi(const QString &id, const QString &kind, bool withBody, QString &reply, int &status);
