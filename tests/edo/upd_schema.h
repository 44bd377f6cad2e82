#pragma once
#include <QByteArray>
#include <QString>

// The tax service's verdict on a УПД file: its bytes (as written, cp1251) validated against
// the published seller's schema of its ВерсФорм ("5.01" or "5.03", tests/data/upd). Empty
// when the file is valid; otherwise the schema's complaints, one per line.
QString ValidateUpdAgainstSchema(const QByteArray &bytes);
