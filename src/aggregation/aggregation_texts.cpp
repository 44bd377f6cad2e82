#include "aggregation/aggregation_texts.h"

namespace aggregation {

const QString kAggregationCaption = QStringLiteral("Внимание");

const QString kOwnerInnNeeded =
    QStringLiteral("Для формирования упаковок необходимо ввести корректный ИНН собственника");
const QString kParticipantInnWrong = QStringLiteral("Введен некорректный ИНН участника");
const QString kPackageCodeNeeded = QStringLiteral("Вы не указали код упаковки для агрегации");
const QString kSsccLength =
    QStringLiteral("SSCC-код для агрегации транспортной упаковки должен состоять из 18 или 20 цифр");
const QString kKituLength = QStringLiteral("Длина кода транспортной упаковки должна быть от 18 до 74 символов");
const QString kGroupPackageLength =
    QStringLiteral("Код групповой упаковки должен состоять из 24, 25, 31 или 38 символов");
// The first line of the table messages, each followed by the 1-based row number.
const QString kTableSsccLength = QStringLiteral(
    "Код SSCC транспортной упаковки должен состоять из 18 или 20 цифр (00 в начале)\r\nПервая строка с неверной "
    "длиной  ");
const QString kTableKituLength = QStringLiteral(
    "Длина кода транспортной упаковки должна быть от 18 до 74 символов\r\nПервая строка с неверной длиной ");
const QString kTableGroupPackageLength = QStringLiteral(
    "Код групповой упаковки должен состоять из 24, 25, 31 или 38 символов\r\nПервая строка с неверной длинной ");
const QString kTableFixTemplate = QStringLiteral("Исправьте ошибки в шаблоне и откройте его заново");
const QString kTransformPackageNeeded = QStringLiteral("Вы не выбрали упаковку для трансформирования");
const QString kTransformPackageLength = QStringLiteral("Длина кода упаковки должна быть от 18 или 74 символов");

const QString kAtkInnNeeded = QStringLiteral("Вы не указали ИНН участника оборота!");
const QString kAtkInnWrong = QStringLiteral("Введен некорректный ИНН участника оборота");
const QString kAtkNeeded = QStringLiteral("Вы не указали АТК, с которым собираетесь работать!");
const QString kAtkLength = QStringLiteral("Длина АТК должна быть точно 25 символов");
const QString kAtkForeign =
    QStringLiteral("Вы пытаетесь работать с АТК, принадлежащим другому юр. лицу. Введите свой АТК.");

} // namespace aggregation
