#pragma once
#include <QByteArray>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// A label layout as data: the page, the label cell (one per page or a grid of
// cells on a sheet) and the objects of one label. One renderer paints every
// layout (labels/label_render.h); nothing in it depends on which layout it is.
// All lengths are millimetres, positions are the left and top edges inside the
// label cell, font sizes are points.
namespace labels {

enum class ObjectKind {
    Text,       // `text` with [Variable] placeholders, wrapped inside the box and clipped to it
    DataMatrix, // the label's DataMatrix symbol, scaled proportionally from the top-left corner
    BarCode,    // a linear bar code (`barCode`) with its digits under the bars, stretched into the box
    Picture,    // a fixed picture (`picture`)
    Line,       // a line from the box's top-left to its bottom-right corner
    Frame,      // a frame line along the box's edges
};

// Ean13 of 12 or 13 digits, Code39 of the text as it stands, Gs1_128 of GS1 elements
// ("00" + SSCC).
enum class BarCodeKind { Ean13, Code39, Gs1_128 };

// Pictures are drawn as vectors of our own.
enum class PictureKind {
    None,
    HonestSignLogo, // the monochrome "ЧЕСТНЫЙ ЗНАК" logo
    EacMark,        // the EAC conformity mark
};

struct LabelObject {
    QString name; // Picture1, Picture2, Memo1, BarCode1, Shape1, frxMemoView1 ...
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;  // position and size in mm inside the cell
    QString text; // Text: e.g. "(01) [GTIN]"
    QString data; // DataMatrix, BarCode: what they encode, e.g. "[SSCC]"; empty: the label's code
    // Font: the family is asked for as it stands; where it is missing (Arial, Calibri,
    // Arial Narrow on Linux) the system's substitute is used.
    QString fontFamily = QStringLiteral("Arial");
    qreal fontPoints = 8;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    int rotation = 0;      // 0, 90 or 270 degrees counter-clockwise (270: reads top to bottom)
    bool visible = true;   // hidden objects are neither shown nor printed
    bool printable = true; // not printable: shown on screen, never on a printer or in a PDF
    BarCodeKind barCode = BarCodeKind::Ean13;
    PictureKind picture = PictureKind::None;
    QByteArray pictureData; // Picture: a PNG of the user's own, drawn when `picture` is None
    qreal lineWidth = 0.5;  // Line and Frame, in points
};

struct LabelLayout {
    QString name;      // the report's name (frxReportMark ...)
    QSizeF page;       // page size, portrait
    QMarginsF margins; // page margins
    QSizeF cell;       // one label
    int columns = 1;   // cells across a page
    int rows = 1;      // cells down a page
    std::vector<LabelObject> objects;

    int LabelsPerPage() const { return columns * rows; }
    // Pages needed for `labels` labels.
    int PageCount(int labels) const;
    // Top-left corner of the cell at `index` (0 .. LabelsPerPage() - 1) on its page:
    // across first, then down.
    QPointF CellOrigin(int index) const;

    LabelObject *Find(const QString &objectName);
    const LabelObject *Find(const QString &objectName) const;
    // Whether the label has a visible object of that kind.
    bool Shows(ObjectKind kind) const;
    // The names of the [Variable] placeholders of the text objects, in order, once each.
    QStringList Variables() const;
};

// Replaces every [Name] of text by what `value` gives for Name (a name without
// value becomes empty); other characters stay as they are.
template <class ValueOf>
QString SubstituteVariables(const QString &text, ValueOf value);

// The nine built-in layouts, by the index of the layout list.
constexpr int kBuiltInLayoutCount = 9;
// The user-template layout's index in the layout list.
constexpr int kUserLayoutIndex = 6;
LabelLayout BuiltInLayout(int index);
// The captions of the layout list, in index order.
QStringList BuiltInLayoutCaptions();
// The SSCC label of a transport package, which the program writes as SSCC.fr3: the
// GS1 DataMatrix and the GS1-128 bar code of the SSCC with its AI (00), and "(00) " + SSCC
// as text.
LabelLayout SsccLabelLayout();

// ---- implementation of the template ----
template <class ValueOf>
QString SubstituteVariables(const QString &text, ValueOf value)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (open < 0 || close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        out += value(text.mid(open + 1, close - open - 1));
        i = close + 1;
    }
    return out;
}

} // namespace labels
