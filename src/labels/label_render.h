#pragma once
#include "labels/core/label_layout.h"
#include "labels/core/symbols.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QImage;
class QPagedPaintDevice;
class QPainter;

namespace labels {

// What a layout asks for while one label (record, counted from 0) is made. The
// renderer asks, for each label: Variable for every [Name] of every text object and
// of the data of every code object (in object order, before anything is painted), then
// DataMatrix, BarCodeText and LogoVisible once each.
class LabelValueSource
{
public:
    virtual ~LabelValueSource() = default;
    // The value of [name]; false when the source doesn't answer that name (the
    // placeholder then prints empty). The source may change the layout's objects
    // (hide them); the change is painted on this label already.
    virtual bool Variable(LabelLayout &layout, int record, const QString &name, QString &value) = 0;
    // The label's DataMatrix; an empty symbol prints nothing.
    virtual Symbol DataMatrix(int record) = 0;
    // The text of the linear bar code BarCode1; empty prints nothing.
    virtual QString BarCodeText(int record) = 0;
    // Whether the logo Picture2 is shown.
    virtual bool LogoVisible(int record) = 0;
};

enum class PaintTarget {
    Screen, // previews: non-printable objects are shown
    Print,  // printers and PDF files: non-printable objects are left out
};

// What a DataMatrix or bar code object encodes instead of the label's own code, its
// [Name]s filled in for `record`; empty when the object has no data of its own.
QString CodeObjectData(LabelLayout &layout, LabelValueSource &values, const LabelObject &o, int record);

// Paints the label of `record` with the painter's current coordinates taken as
// millimetres, the label cell's top-left corner at the origin.
void PaintLabel(QPainter &painter, LabelLayout &layout, LabelValueSource &values, int record,
                PaintTarget target = PaintTarget::Screen);

// One label as a white image of its cell at `dotsPerMm` pixels per millimetre.
QImage LabelImage(LabelLayout &layout, LabelValueSource &values, int record, qreal dotsPerMm,
                  PaintTarget target = PaintTarget::Screen);

// Called before each label is painted; false stops the run (the page begun is finished).
using LabelProgress = std::function<bool(int record)>;

// Paints the labels of records first .. last (both included) onto a printer or a
// PDF writer: the device gets the layout's page size with zero margins, then one
// page per label, or one sheet per LabelsPerPage() labels (cells across, then down).
// Pages are painted one after the other, nothing of a page is kept after it; the values
// of a batch of labels are asked (label after label) before the first of them is painted,
// so their DataMatrix symbols are encoded over the cores together. False,
// with a message in *error, when the device could not be painted on.
bool PrintLabels(QPagedPaintDevice &device, LabelLayout &layout, LabelValueSource &values, int first, int last,
                 QString *error = nullptr, const LabelProgress &progress = {});

// Labels first .. last (both included) of one layout with its values: a piece of a
// report made of several layouts.
struct LabelPiece {
    LabelLayout *layout = nullptr;
    LabelValueSource *values = nullptr;
    int first = 0;
    int last = -1;
};

// PrintLabels over pieces one after the other on one device; every piece starts on a
// page of its own, with its layout's page size.
bool PrintLabelPieces(QPagedPaintDevice &device, const std::vector<LabelPiece> &pieces, QString *error = nullptr,
                      const LabelProgress &progress = {});

// Our own vector pictures, drawn into rect (mm or any unit) black on white.
void PaintPicture(QPainter &painter, PictureKind picture, const QRectF &rect);

} // namespace labels
