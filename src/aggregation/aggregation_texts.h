#pragma once
#include <QString>

// Texts of the packaging documents that more than one place shows.
namespace aggregation {

// Caption of the questions and messages of the packaging page.
extern const QString kAggregationCaption;

// The checks of the packaging panel.
extern const QString kOwnerInnNeeded;
extern const QString kParticipantInnWrong;
extern const QString kPackageCodeNeeded;
extern const QString kSsccLength;
extern const QString kKituLength;
extern const QString kGroupPackageLength;
extern const QString kTableSsccLength;
extern const QString kTableKituLength;
extern const QString kTableGroupPackageLength;
extern const QString kTableFixTemplate;
extern const QString kTransformPackageNeeded;
extern const QString kTransformPackageLength;

// The checks of the ATK page.
extern const QString kAtkInnNeeded;
extern const QString kAtkInnWrong;
extern const QString kAtkNeeded;
extern const QString kAtkLength;
extern const QString kAtkForeign;

} // namespace aggregation
