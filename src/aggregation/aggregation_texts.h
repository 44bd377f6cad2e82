#pragma once
#include <QString>

// Texts of the packaging documents that more than one place shows.
namespace aggregation {

// Caption of the questions and messages of the packaging page.
extern const QString kAggregationCaption;
// A serial beyond the six serial digits of an SSCC.
extern const QString kSsccSerialExhausted;

} // namespace aggregation
