#pragma once
#include "labels/label_render.h"

#include <QSizeF>
#include <QStringList>

#include <memory>
#include <vector>

class QImage;
class QPageRanges;

namespace labels {

// A report prepared part by part, each part a layout with the values of its labels.
// Nothing of a page is drawn until a preview, a printer or a PDF file asks for that
// page, so a run of many thousands of labels keeps only their data.
class PreparedReport
{
public:
    struct Part {
        std::shared_ptr<LabelLayout> layout;
        std::shared_ptr<LabelValueSource> values;
        int labels = 0;
        // The code of each label, for the print journal.
        QStringList codes;
    };

    void Clear();
    // A part of no labels adds nothing.
    void Append(Part part);

    int PageCount() const { return m_pageCount; }
    int LabelCount() const { return m_labelCount; }
    const std::vector<Part> &Parts() const { return m_parts; }

    // The size in mm of page `page` (from 0).
    QSizeF PageSize(int page) const;
    // Page `page` (from 0) drawn as the screen shows it, at dotsPerMm pixels per mm.
    QImage PageImage(int page, qreal dotsPerMm) const;

    // The labels of the pages chosen (counted from 1; every page when null), in order.
    std::vector<LabelPiece> Pieces(const QPageRanges *pages = nullptr) const;
    // The codes of the labels of those pieces.
    QStringList Codes(const std::vector<LabelPiece> &pieces) const;

private:
    // The part holding page `page` and the page's first label in it.
    const Part *Locate(int page, int &firstLabel) const;

    std::vector<Part> m_parts;
    // The first page of each part.
    std::vector<int> m_firstPage;
    int m_pageCount = 0;
    int m_labelCount = 0;
};

} // namespace labels
