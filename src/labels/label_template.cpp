#include "labels/label_template.h"

namespace labels {

bool LoadLabelTemplate(const QString &fileName, LabelLayout &layout, QString &error)
{
    Q_UNUSED(fileName);
    Q_UNUSED(layout);
    error = QStringLiteral("Не удалось загрузить шаблон этикетки или он имеет не правильный формат");
    return false;
}

bool SaveLabelTemplate(const QString &fileName, const LabelLayout &layout, QString &error)
{
    Q_UNUSED(fileName);
    Q_UNUSED(layout);
    error = QStringLiteral("Не удалось сохранить шаблон этикетки");
    return false;
}

} // namespace labels
