#pragma once
#include <QByteArray>
#include <QString>

// The tax service's verdict on a УПД file: its bytes validated against the published schema
// of its version (ВерсФорм, and the buyer's or the seller's file by ИдФайл), kept in
// tests/data/upd. Empty when the file is valid; else the schema's complaints, one a line.
QString ValidateUpdAgainstSchema(const QByteArray &bytes);
