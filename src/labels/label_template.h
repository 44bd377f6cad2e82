#pragma once
#include "labels/label_layout.h"

#include <QString>

namespace labels {

// A user label template file (extension ".fr3", a text format of our own) read into
// a layout; false with a message for the user when the file is not such a template.
bool LoadLabelTemplate(const QString &fileName, LabelLayout &layout, QString &error);
// Writes the layout as a template file; false with a message when it can't be written.
bool SaveLabelTemplate(const QString &fileName, const LabelLayout &layout, QString &error);

} // namespace labels
