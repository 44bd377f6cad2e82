#pragma once
#include "labels/label_render.h"

#include <QString>

namespace labels {

// The document information written into a label PDF.
struct PdfInfo {
    QString title;
    QString author;
    QString subject;
    QString creator;
};

// The PDF export settings of the main window, shared by the table export and the
// folder run: the table export puts its own values in, and the folder run writes
// whatever they are by then (until the first table export of a run: the defaults).
PdfInfo &PdfExportInfo();
// Back to the defaults: a new main window starts from them.
void ResetPdfExportInfo();

// Writes the labels of records first .. last (both included) as one PDF file, each
// page painted and written before the next (labels::PrintLabels). The file is written
// under a temporary name beside its place and takes the name only when complete, so
// a failed or stopped run leaves an existing file as it was. False, with the reason
// in *error, when the file could not be written or the progress stopped the run.
bool WriteLabelsPdf(const QString &fileName, LabelLayout &layout, LabelValueSource &values, int first, int last,
                    const PdfInfo &info, QString *error = nullptr, const LabelProgress &progress = {});

// The same over the pieces of a report of several layouts (labels::PrintLabelPieces).
bool WriteLabelPiecesPdf(const QString &fileName, const std::vector<LabelPiece> &pieces, const PdfInfo &info,
                         QString *error = nullptr, const LabelProgress &progress = {});

// Records (counted from 0, both included) of pages fromPage .. toPage (counted from 1)
// of `labels` labels on the layout; an empty text of a page number is the first or the
// last page. False when the range holds no label.
bool PageRangeRecords(const LabelLayout &layout, int labels, const QString &fromPage, const QString &toPage, int &first,
                      int &last);

} // namespace labels
