#pragma once
#include <QDate>
#include <QString>

// Texts of the packaging documents that more than one place shows.
namespace aggregation {

// Caption of the questions and messages of the packaging page.
extern const QString kAggregationCaption;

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
