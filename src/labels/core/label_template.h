#pragma once
#include "labels/core/label_layout.h"

#include <QByteArray>
#include <QString>

// User label templates: files "*.fr3" holding a layout as a JSON document of our own
// (README, "Label template files"). FastReport's own templates are not read.
namespace labels {

// The message every failed load starts with; the reason follows on the next line.
QString TemplateLoadFailedText();
// The open dialog of a template file: its title and its filter.
inline const QString kTemplateTitle = QStringLiteral("Выбор файла макета этикетки");
inline const QString kTemplateFilter = QStringLiteral("Файлы макетов этикеток (*.fr3)|*.fr3");
// Files larger than this are refused before they are read.
constexpr qint64 kMaxTemplateFileBytes = 16 * 1024 * 1024;

// A user label template file read into a layout; false with a message for the user
// (TemplateLoadFailedText(), a line break and the reason) when the file is not such a
// template. The layout is changed only when the file loads.
bool LoadLabelTemplate(const QString &fileName, LabelLayout &layout, QString &error);
// Writes the layout as a template file, through a temporary file renamed over the
// old one; false with a message when it can't be written.
bool SaveLabelTemplate(const QString &fileName, const LabelLayout &layout, QString &error);

// The same on the file's bytes: the reason alone in `error`.
bool ParseLabelTemplate(const QByteArray &text, LabelLayout &layout, QString &error);
QByteArray LabelTemplateText(const LabelLayout &layout);

} // namespace labels
