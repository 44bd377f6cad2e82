/*
 * Answers questions about a PDF through poppler; page queries first go through PageOf, which turns
 * a failed load or a page number out of range into an empty result.
 */
#include "labels/pdf_file.h"

#include "labels/label_test.h"

#include <poppler-qt6.h>

namespace {

std::unique_ptr<Poppler::Page> PageOf(const Poppler::Document *doc, int i)
{
    return doc && i >= 0 && i < doc->numPages() ? doc->page(i) : nullptr;
}

} // namespace

PdfFile::PdfFile(const QString &path) : m_doc(Poppler::Document::load(path)) { }

// Defined here because the header only declares Poppler::Document, and the unique_ptr needs the
// full type to delete it.
PdfFile::~PdfFile() = default;

int PdfFile::Pages() const
{
    return m_doc && !m_doc->isLocked() ? m_doc->numPages() : -1;
}

QSizeF PdfFile::PageMm(int i) const
{
    const auto page = PageOf(m_doc.get(), i);
    // A point is 1/72 inch: 144 points give 50.8 mm.
    return page ? page->pageSizeF() * 25.4 / 72 : QSizeF();
}

QImage PdfFile::Page(int i, qreal dotsPerMm) const
{
    const auto page = PageOf(m_doc.get(), i);
    return page ? page->renderToImage(dotsPerMm * 25.4, dotsPerMm * 25.4) : QImage();
}

QString PdfFile::Symbol(int i, const QRectF &mm) const
{
    using label_test::kDots;
    QImage image = Page(i, kDots);
    // A null rectangle means the whole page.
    if (!mm.isNull())
        image = image.copy(QRectF(mm.topLeft() * kDots, mm.size() * kDots).toRect());
    return label_test::Read(image);
}

QString PdfFile::Text(int i) const
{
    const auto page = PageOf(m_doc.get(), i);
    return page ? page->text(QRectF()) : QString();
}

QString PdfFile::Info(const char *key) const
{
    return m_doc ? m_doc->info(QString::fromLatin1(key)) : QString();
}
