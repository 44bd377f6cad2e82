#pragma once
#include <QDate>
#include <QString>

// Texts of the packaging documents that more than one place shows.
namespace aggregation {

// Caption of the questions and messages of the packaging page.
extern const QString kAggregationCaption;
// A serial beyond the six serial digits of an SSCC.
extern const QString kSsccSerialExhausted;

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
// An SSCC of the right length that is none: a character other than a digit or 20 digits
// without "00", and a last digit that is not the check digit; typed, and as the first
// line of the table messages.
extern const QString kSsccPrefix;
extern const QString kSsccCheckDigit;
extern const QString kTableSsccChars;
extern const QString kTableSsccCheckDigit;
extern const QString kTransformPackageNeeded;
extern const QString kTransformPackageLength;

// The checks of the ATK page.
extern const QString kAtkInnNeeded;
extern const QString kAtkInnWrong;
extern const QString kAtkNeeded;
extern const QString kAtkLength;
extern const QString kAtkForeign;

// A group (ProductGroup) whose packages have no XML files for upload by hand.
QString XmlRefusedForGroup(const QString &productGroup);

// The save dialog of an XML file: title, filter and proposed name.
struct FileDialogTexts {
    QString title;
    QString filter;
    QString proposedName;
};
// `agregatMode`: TableMode is "Agregat"; `set`: the package type is "Набор (КИН)".
FileDialogTexts UnitPackFileDialog(bool agregatMode, bool set, const QString &edSSCC, const QString &inn);
FileDialogTexts ReaggregationFileDialog(const QString &cbATK);
FileDialogTexts DisaggregationFileDialog(bool cbKillAll, const QString &cbATK);
FileDialogTexts AtkFileDialog(const QString &inn, const QDate &today);
// After writing; `chosen` is the name chosen in the dialog.
QString UnitPackFileWritten(const QString &chosen);
QString ReaggregationFileWritten(const QString &chosen);
QString DisaggregationFileWritten(const QString &chosen);
QString AtkFileWritten(const QString &chosen);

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
