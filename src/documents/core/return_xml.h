#pragma once
#include <QString>

// The return into circulation as the XML file "return" version 1 the user uploads by hand.
namespace documents {

struct ReturnParams;

// Writes the file of the page and its code table at `path` (the name already final). An
// empty text when it is written, else the message to show.
QString WriteReturnFile(const QString &path, const ReturnParams &params);

} // namespace documents
