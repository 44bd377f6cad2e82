#pragma once
#include "labels/label_test.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
} // namespace Poppler

// A PDF file the program wrote, read as a viewer reads it: poppler draws the pages.
class PdfFile
{
public:
    explicit PdfFile(const QString &path);
    ~PdfFile();

    // The number of pages; -1 when the file is missing or no PDF file.
    int Pages() const;
    // The page box of page i (from 0) in millimetres.
    QSizeF PageMm(int i) const;
    // Page i drawn at `dotsPerMm` pixels per millimetre (by default every module of a
    // label's symbol is several pixels wide).
    QImage Page(int i, qreal dotsPerMm = label_test::kDots) const;
    // What the one DataMatrix of page i, or of the part of it given in mm (a cell of a
    // sheet, which the reader finds more surely than the whole sheet), reads; "<GS>" for GS.
    QString Symbol(int i, const QRectF &mm = QRectF()) const;
    // The text of page i.
    QString Text(int i) const;
    // An entry of the document information ("Title", "Author" ...).
    QString Info(const char *key) const;

private:
    std::unique_ptr<Poppler::Document> m_doc;
};
