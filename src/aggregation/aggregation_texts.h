#pragma once
#include <QString>

// Texts of the packaging documents that more than one place shows.
namespace aggregation {

// Caption of the questions and messages of the packaging page.
extern const QString kAggregationCaption;

} // namespace aggregation

// ---- Codes in packages ----
namespace aggregation {

// Caption of the question after a package that could not be read.
extern const QString kPackViewErrorCaption;
extern const QString kPackViewNothing;    // the table holds no code
extern const QString kPackViewNoPackages; // the table holds no package
// The question after a package that could not be read.
QString PackViewContinue(const QString &code);

} // namespace aggregation
