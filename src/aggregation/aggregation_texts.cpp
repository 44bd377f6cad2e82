/*
 * Defines the page caption and the message on exhausted SSCC serials once, so every place shows
 * the same wording.
 */
#include "aggregation/aggregation_texts.h"

namespace aggregation {

const QString kAggregationCaption = QStringLiteral("Внимание");
const QString kSsccSerialExhausted =
    QStringLiteral("Порядковый номер SSCC не может быть больше 999999: шесть цифр номера исчерпаны.\r\n"
                   "Выберите другое расширение или префикс предприятия (GCP) и начните нумерацию с 1");

} // namespace aggregation
