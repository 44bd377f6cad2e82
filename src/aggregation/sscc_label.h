#pragma once
#include <QString>

// The SSCC label template SSCC.fr3 beside the program.
namespace aggregation {

QString SsccTemplateFile();
// Writes the program's own SSCC label template when the file is missing; false with the
// message when it cannot be written.
bool EnsureSsccTemplate(QString &error);

} // namespace aggregation
