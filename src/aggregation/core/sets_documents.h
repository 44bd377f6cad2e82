#pragma once
#include "aggregation/core/aggregation_body.h"
#include "aggregation/core/aggregation_checks.h"
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/sets_reader.h"
#include "codes/core/xlsx_writer.h"

#include <QDate>
#include <QString>

#include <vector>

// The documents of the built sets: SETS_AGGREGATION, the sets file for upload by hand, the
// workbook of the sets table and DISAGGREGATION of one set. Values go through the JSON
// library and the XML writer, so any text reaches them escaped.
namespace aggregation {

// What the set documents read: the participant INN (trimmed here) and the set rows of the
// sets table (SetRows), from the top.
struct SetsParams {
    QString INN_CZ{};
    std::vector<SetRow> sets;
};

// SETS_AGGREGATION: a unit per set; its members trimmed, those empty after trimming left out.
PackageDocument SetsAggregationDocument(const SetsParams &p);
// DISAGGREGATION_DOCUMENT of one set code.
PackageDocument SetDisaggregationDocument(const QString &inn, const QString &setCode);

// Writes the sets file (unit_pack, action 30) at `path`, its members as they stand: an
// empty text when written, else the message to show.
QString WriteSetsFile(const QString &path, const SetsParams &p);
FileDialogTexts SetsFileDialog(const QString &inn, const QDate &today);
// After writing; `name` is the file written.
QString SetsFileWritten(const QString &name);

// The workbook of the sets table: every cell bordered, the grid's column widths.
WorkbookLayout SetsWorkbookLayout(std::vector<int> columnPixels);
extern const QString kSetsWorkbookFilter;
QString SetsWorkbookName(const QString &inn);

extern const QString kSetsSendQuestion;
extern const QString kSetsPrintQuestion;
extern const QString kNoSetToDissolve;
QString SetDissolveQuestion(const QString &setCode);

// The participant INN of the set documents: empty, or failing its check digits (then the
// field is painted); the texts of forming an ATK.
AtkCheck CheckSetsInn(const QString &inn);
// Dissolving the set of the current row: a set code first, then the INN.
AtkCheck CheckSetDissolving(const QString &inn, const QString &setCode);

} // namespace aggregation
