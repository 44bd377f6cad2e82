#include "labels/prepared_report.h"

#include <QImage>
#include <QPageRanges>
#include <QPainter>

#include <algorithm>

namespace labels {

void PreparedReport::Clear()
{
    m_parts.clear();
    m_firstPage.clear();
    m_pageCount = 0;
    m_labelCount = 0;
}

void PreparedReport::Append(Part part)
{
    if (part.labels <= 0 || !part.layout || !part.values)
        return;
    m_firstPage.push_back(m_pageCount);
    m_pageCount += part.layout->PageCount(part.labels);
    m_labelCount += part.labels;
    m_parts.push_back(std::move(part));
}

const PreparedReport::Part *PreparedReport::Locate(int page, int &firstLabel) const
{
    if (page < 0 || page >= m_pageCount)
        return nullptr;
    const auto it = std::upper_bound(m_firstPage.begin(), m_firstPage.end(), page) - 1;
    const Part &part = m_parts[size_t(it - m_firstPage.begin())];
    firstLabel = (page - *it) * std::max(1, part.layout->LabelsPerPage());
    return &part;
}

QSizeF PreparedReport::PageSize(int page) const
{
    int first = 0;
    const Part *part = Locate(page, first);
    return part ? part->layout->page : QSizeF();
}

QImage PreparedReport::PageImage(int page, qreal dotsPerMm) const
{
    int first = 0;
    const Part *part = Locate(page, first);
    if (!part)
        return QImage();
    LabelLayout &layout = *part->layout;
    QImage image((layout.page * dotsPerMm).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int perPage = std::max(1, layout.LabelsPerPage());
    for (int i = 0; i < perPage && first + i < part->labels; ++i) {
        painter.save();
        painter.scale(dotsPerMm, dotsPerMm);
        painter.translate(layout.CellOrigin(i));
        PaintLabel(painter, layout, *part->values, first + i, PaintTarget::Screen);
        painter.restore();
    }
    return image;
}

std::vector<LabelPiece> PreparedReport::Pieces(const QPageRanges *pages) const
{
    std::vector<LabelPiece> pieces;
    for (size_t p = 0; p < m_parts.size(); ++p) {
        const Part &part = m_parts[p];
        const int perPage = std::max(1, part.layout->LabelsPerPage());
        const int count = part.layout->PageCount(part.labels);
        for (int i = 0; i < count; ++i) {
            if (pages && !pages->contains(m_firstPage[p] + i + 1))
                continue;
            const int first = i * perPage;
            const int last = std::min(part.labels, first + perPage) - 1;
            // Pages that follow one another in a part are one piece.
            if (!pieces.empty() && pieces.back().values == part.values.get() && pieces.back().last + 1 == first)
                pieces.back().last = last;
            else
                pieces.push_back(LabelPiece{part.layout.get(), part.values.get(), first, last});
        }
    }
    return pieces;
}

QStringList PreparedReport::Codes(const std::vector<LabelPiece> &pieces) const
{
    QStringList codes;
    for (const LabelPiece &piece : pieces) {
        const auto part =
            std::find_if(m_parts.begin(), m_parts.end(), [&](const Part &p) { return p.values.get() == piece.values; });
        if (part == m_parts.end())
            continue;
        for (int i = piece.first; i <= piece.last; ++i)
            codes << part->codes.value(i);
    }
    return codes;
}

} // namespace labels
