#include "aggregation/aggregation_texts.h"

namespace aggregation {

const QString kAggregationCaption = QStringLiteral("Внимание");

} // namespace aggregation
