#pragma once
#include "labels/label_render.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>
#include <vector>

// The check every run of labels passes before any of it is written: printed, previewed
// or saved as PDF, from the table, one row or a folder of code files. A label is never
// made with an empty DataMatrix or a bar code counted from no number.
namespace labels {

class LabelPrinting;
class MainLabelValues;

// "3, 7, 12, " cut to its first 49 characters and " ... и других (всего N)" when longer
// than 50.
QString CutRowList(const QString &list, int count);

// The records with a DataMatrix text (textsOf: every symbol of the label) that the encoder
// refuses, with the first refused text and the encoder's message for it. progress hears of
// each record before it is checked.
struct SymbolFaults {
    std::vector<int> records;
    QByteArray text;
    QString reason;
};

// What the user reads when the DataMatrix of the code in table row `row` (from 1; 0: no
// row) cannot be built from `text`; the encoder's own message goes to the program log.
QString SymbolFaultText(const QByteArray &text, int row);
// Writes the encoder's message for the code of `row` (from 1; 0: no row) to the program log.
void LogSymbolFault(const QString &reason, int row);
SymbolFaults FindSymbolFaults(const std::vector<int> &records, const std::function<QByteArrayList(int)> &textsOf,
                              const LabelProgress &progress = {});

// Checks the labels of `records` as `values` gives them on `layout`: every DataMatrix
// the layout shows can be built, and a bar code counted up per label starts from an
// EAN-13 and has numbers for every label. Rows are named counting record 0 as `firstRow`.
// The message for the user when the run must not be made; empty when it may.
QString CheckLabelRun(MainLabelValues &values, LabelLayout &layout, const std::vector<int> &records, int firstRow,
                      const LabelProgress &progress = {});

// The check of a run of the main window: the rows of the code table (or its current row
// in single-label mode) are named and the message shown. False when the run must not go on.
bool ApproveLabelRun(LabelPrinting &printing, MainLabelValues &values, LabelLayout &layout,
                     const std::vector<int> &records, const LabelProgress &progress = {});

// The message for a page range (as the user gave it) that holds no label.
QString NoLabelsInRangeText(const QString &range, int pageCount);

} // namespace labels
