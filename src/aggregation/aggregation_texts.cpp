#include "aggregation/aggregation_texts.h"

#include "core/text_helpers.h"
#include "services/upload_xml.h"

namespace aggregation {

const QString kAggregationCaption = QStringLiteral("Внимание");

QString XmlRefusedForGroup(const QString &productGroup)
{
    return QStringLiteral("Подача документов в формате xml не доступна для товарной группы ") + productGroup;
}

FileDialogTexts UnitPackFileDialog(bool agregatMode, bool set, const QString &edSSCC, const QString &inn)
{
    QString name;
    if (agregatMode)
        name = QStringLiteral("Агрегация ") + TrimControls(inn);
    else
        name = (set ? QStringLiteral("Формирование набора ") : QStringLiteral("Агрегация ")) + TrimControls(edSSCC);
    return {QStringLiteral("Сохранение файла агрегации"), QStringLiteral("Файл агрегации (*.xml)|*.xml"), name};
}

FileDialogTexts ReaggregationFileDialog(const QString &cbATK)
{
    return {QStringLiteral("Сохранение файла трансформации"), QStringLiteral("Файл трансформации (*.xml)|*.xml"),
            QStringLiteral("Трансформация ") + cbATK};
}

FileDialogTexts DisaggregationFileDialog(bool cbKillAll, const QString &cbATK)
{
    return {QStringLiteral("Сохранение файла для расформирования упаковки"),
            QStringLiteral("Файл расформирования (*.xml)|*.xml"),
            cbKillAll ? QStringLiteral("Расформирование упаковок")
                      : QStringLiteral("Расформирование упаковки ") + cbATK};
}

FileDialogTexts AtkFileDialog(const QString &inn, const QDate &today)
{
    return {QStringLiteral("Сохранение файла для документа \"Формирование АТК\""),
            QStringLiteral("Файл для загрузки в ЧЗ (*.xml)|*.xml"),
            QStringLiteral("Формирование АТК ИНН ") + inn + QStringLiteral("_")
                + today.toString(QStringLiteral("dd.MM.yyyy"))};
}

// The two blanks before the name are the program's own.
QString UnitPackFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ агрегации успешно записан в файл  "), chosen);
}

QString ReaggregationFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ трансформации успешно записан в файл  "), chosen);
}

QString DisaggregationFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ расформирования успешно записан в файл  "), chosen);
}

QString AtkFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ для формирования АТК успешно записан в файл  "), chosen);
}

} // namespace aggregation
