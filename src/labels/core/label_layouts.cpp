// The built-in label layouts: positions, sizes, fonts and texts of each object.
#include "labels/core/label_layout.h"

#include <QRegularExpression>

namespace labels {

// Rounds up to whole pages: with 36 labels to a page, 37 labels give (37 + 35) / 36 = 2, and zero
// or fewer give 0.
int LabelLayout::PageCount(int labels) const
{
    // Kept at 1 or more so that a layout reporting no labels per page doesn't divide by zero
    // below.
    const int per = qMax(1, LabelsPerPage());
    return labels <= 0 ? 0 : (labels + per - 1) / per;
}

// Cells are counted from 0, left to right and then down. On the A4 sheet index 5 is column 5 % 4 =
// 1 and row 5 / 4 = 1, so its corner is at 5 + 50 = 55 and 10 + 30 = 40. The index is one within a
// page: nothing here starts a new page after the last row.
QPointF LabelLayout::CellOrigin(int index) const
{
    const int across = qMax(1, columns);
    return QPointF(margins.left() + (index % across) * cell.width(), margins.top() + (index / across) * cell.height());
}

// Names need not be unique, and the first match in list order wins. The pointer goes into the
// object list itself, so it must not be kept once objects are added to or removed from the list.
LabelObject *LabelLayout::Find(const QString &objectName)
{
    for (LabelObject &o : objects)
        if (o.name == objectName)
            return &o;
    return nullptr;
}

const LabelObject *LabelLayout::Find(const QString &objectName) const
{
    // The other overload only reads the list, so casting const away here changes nothing, and the
    // result is const again for the caller.
    return const_cast<LabelLayout *>(this)->Find(objectName);
}

// Looks at the visible flag alone, so an object that is visible but not printable still counts.
bool LabelLayout::Shows(ObjectKind kind) const
{
    for (const LabelObject &o : objects)
        if (o.kind == kind && o.visible)
            return true;
    return false;
}

// Gives each placeholder name once, in order of first appearance: "(01)[GTIN](21)[KM]" yields GTIN
// and then KM. Hidden and non-printable texts are searched too, while the data of bar codes and
// symbols is not.
QStringList LabelLayout::Variables() const
{
    QStringList names;
    // The name may hold no bracket of its own, so "[a[b]" yields b, and "[]" yields an empty name.
    // Being static, the expression is compiled once.
    static const QRegularExpression placeholder(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    for (const LabelObject &o : objects) {
        if (o.kind != ObjectKind::Text)
            continue;
        for (auto it = placeholder.globalMatch(o.text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

namespace {

// These two align to the top as well; only kCentreBoth also centres vertically.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kCentreBoth = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

// The name and family are read as Latin-1, so only the text argument can carry Cyrillic. The
// position is measured from the corner of the label's cell, not of the page.
LabelObject Text(const char *name, qreal x, qreal y, qreal w, qreal h, const QString &text, const char *family,
                 qreal points, bool bold, Qt::Alignment align)
{
    LabelObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::Text;
    o.rect = QRectF(x, y, w, h);
    o.text = text;
    o.fontFamily = QString::fromLatin1(family);
    o.fontPoints = points;
    o.bold = bold;
    o.align = align;
    return o;
}

// The name is fixed, so a second symbol in one layout would be out of reach of Find by name.
LabelObject Matrix(qreal x, qreal y, qreal w, qreal h)
{
    LabelObject o;
    o.name = QStringLiteral("Picture1");
    o.kind = ObjectKind::DataMatrix;
    o.rect = QRectF(x, y, w, h);
    return o;
}

// Names one of the built-in pictures and leaves pictureData alone, so a saved template holds the
// picture's name and no image bytes.
LabelObject Picture(const char *name, PictureKind picture, qreal x, qreal y, qreal w, qreal h)
{
    LabelObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::Picture;
    o.picture = picture;
    o.rect = QRectF(x, y, w, h);
    return o;
}

LabelObject Logo(qreal x, qreal y, qreal w, qreal h)
{
    return Picture("Picture2", PictureKind::HonestSignLogo, x, y, w, h);
}

LabelObject BarCode(BarCodeKind kind, qreal x, qreal y, qreal w, qreal h)
{
    LabelObject o;
    o.name = QStringLiteral("BarCode1");
    o.kind = ObjectKind::BarCode;
    o.barCode = kind;
    o.rect = QRectF(x, y, w, h);
    o.align = Qt::AlignCenter;
    return o;
}

// The cell is the whole page here. A layout with several labels on a page must set margins, cell,
// columns and rows itself, as LayoutA4Sheet does.
LabelLayout OnePerPage(const char *name, qreal width, qreal height)
{
    LabelLayout l;
    l.name = QString::fromLatin1(name);
    l.page = QSizeF(width, height);
    l.cell = l.page;
    return l;
}

// Built at program start, so the layouts that use it must not be requested from a static
// initialiser in another source file, which may run earlier.
const QString kNm = QStringLiteral("[Nm] ");

// Memo6 spans y 10 to 33 and so encloses the boxes of Memo3 (12.42 to 18.23) and Memo5 (18.46 to
// 24.87). Moving one of the three means checking it against the others.
LabelLayout Layout58x40()
{
    LabelLayout l = OnePerPage("frxReportMark", 58, 40);
    l.objects = {
        Matrix(3, 3, 22, 22),
        Logo(38.6, 3, 17.09, 5.04),
        Text("Memo6", 26, 10, 30, 23, QStringLiteral("[Pr3]"), "Arial", 8, true, kCentre),
        Text("Memo3", 26.5, 12.42, 29, 5.81, QStringLiteral("[Vid]"), "Arial", 6, true, kCentreBoth),
        Text("Memo5", 26.5, 18.46, 29, 6.41, QStringLiteral("[Prz]"), "Arial", 6, true, kCentreBoth),
        Text("Memo1", 3, 26.5, 25, 3.8, QStringLiteral("(01) [GTIN]"), "Arial", 6, true, kLeft),
        Text("Memo7", 3, 31.1, 37, 3.8, QStringLiteral("(21) [KM]"), "Arial", 6, true, kLeft),
        Text("Memo4", 32.73, 35, 24.23, 3.81, kNm, "Arial", 8, false, Qt::AlignRight | Qt::AlignBottom),
    };
    return l;
}

LabelLayout Layout58x30()
{
    LabelLayout l = OnePerPage("frxReportMark30", 58, 30);
    l.objects = {
        Matrix(4.5, 4, 20, 20),
        Logo(41.49, 4, 14.07, 5.04),
        Text("Memo6", 28, 9, 28, 16, QStringLiteral("[Pr3]"), "Arial", 7, true, kCentreBoth),
        Text("Memo3", 27.86, 10.4, 28.23, 6.81, QStringLiteral("[Vid]"), "Arial", 7, true, kCentreBoth),
        Text("Memo5", 27.82, 19.33, 28.37, 3.41, QStringLiteral("[Prz]"), "Arial", 7, true, kCentre),
        Text("Memo1", 2.65, 25.69, 44.07, 2.94, QStringLiteral("(01)[GTIN](21)[KM]"), "Calibri", 6, true, kLeft),
        Text("Memo4", 39.22, 25.7, 17.74, 3.81, kNm, "Arial", 8, false, kRight),
    };
    return l;
}

// No text here uses Pr3, Vid or Prz, so Variables returns just GTIN, KM and Nm.
LabelLayout Layout43x25()
{
    LabelLayout l = OnePerPage("frxReportMark25", 43, 25);
    l.objects = {
        Matrix(2.5, 2.5, 20, 20),
        Text("Memo2", 24, 3, 18, 3, QStringLiteral("[GTIN]"), "Arial", 6, false, kCentre),
        Text("Memo1", 24, 6.69, 18.07, 6.94, QStringLiteral("[KM]"), "Calibri", 6, false, kLeft),
        Text("Memo4", 25.22, 18.93, 15.74, 3.81, kNm, "Arial", 8, false, kRight),
    };
    return l;
}

LabelLayout Layout43x25Turned()
{
    LabelLayout l = OnePerPage("frxReportMark25Vert", 43, 25);
    LabelObject prz = Text("frxMemoView1", 27, 1, 7, 23, QStringLiteral("[Prz]"), "Arial", 8, false, kCentre);
    // The box is the tall strip the text takes up on the label, 7 wide and 23 high, and the turn
    // makes the line run along its height. The strips stand side by side, x 27 to 34 and 34 to 42.
    prz.rotation = 270;
    LabelObject vid = Text("Memo2", 34, 1, 8, 23, QStringLiteral("[Vid]"), "Arial", 8, false, kCentre);
    vid.rotation = 270;
    l.objects = {Matrix(2, 1, 23, 23), prz, vid};
    return l;
}

LabelLayout LayoutA4Sheet()
{
    LabelLayout l;
    l.name = QStringLiteral("frxReportMark36");
    l.page = QSizeF(210, 297);
    // Across, 5 + 4 * 50 + 5 fills the 210 mm exactly. Down, 10 + 9 * 30 = 280 leaves 17 mm free
    // at the foot of the page.
    l.margins = QMarginsF(5, 10, 5, 0);
    l.cell = QSizeF(50, 30);
    l.columns = 4;
    l.rows = 9;
    // Exactly as large as the cell, so neighbouring frames share an edge: the first cell ends at x
    // 55, where the second begins. It must follow any change of the cell size.
    LabelObject frame;
    frame.name = QStringLiteral("Shape1");
    frame.kind = ObjectKind::Frame;
    frame.rect = QRectF(0, 0, 50, 30);
    frame.lineWidth = 0.5;
    l.objects = {
        frame,
        Matrix(3, 2.5, 20, 20),
        Logo(34.06, 2.5, 14.49, 5.91),
        Text("Memo6", 25, 10, 24, 12, QStringLiteral("[Pr3]"), "Arial", 7, true, kCentre),
        Text("Memo2", 25.14, 10.35, 23.41, 2.75, QStringLiteral("[Ost]"), "Arial Narrow", 5, true, kCentre),
        Text("Memo3", 25.14, 13.85, 23.41, 3.68, QStringLiteral("[Vid]"), "Arial", 6, true, kCentre),
        Text("Memo5", 25.1, 17.75, 23.41, 3.54, QStringLiteral("[Prz]"), "Arial", 6, true, kCentre),
        Text("Memo1", 2.98, 22.8, 46.15, 3.54, QStringLiteral("(01)[GTIN](21)[KM]"), "Calibri", 6, false, kLeft),
        Text("Memo4", 33.71, 26.35, 15.84, 3.54, kNm, "Arial", 7, false, kRight),
    };
    return l;
}

// Memo4 ends at x 3 + 14 = 17, just before the mark that starts at 18, and the mark ends at 26,
// before the bar code at 30.43.
LabelLayout Layout58x40Ean()
{
    LabelLayout l = OnePerPage("frxReportMarkW", 58, 40);
    l.objects = {
        Matrix(4, 3, 20, 20),
        Logo(43, 2, 14.09, 5.04),
        Text("Memo3", 26, 9, 31, 18, QStringLiteral("[Pr3]"), "Arial", 8, true, kCentre),
        Text("Memo1", 3, 24, 21, 3, QStringLiteral("01[GTIN]"), "Arial", 6, false, kLeft),
        Text("Memo2", 3, 27, 21, 6, QStringLiteral("21[KM]"), "Arial", 6, false, kLeft),
        Text("Memo4", 3, 35, 14, 4, QStringLiteral("[Nm]"), "Arial", 8, false, Qt::AlignLeft | Qt::AlignBottom),
        Picture("Picture3", PictureKind::EacMark, 18, 32, 8, 7),
        // At the bottom of the label.
        BarCode(BarCodeKind::Ean13, 30.43, 40 - 12, 25.14, 12),
    };
    return l;
}

// What the user-template report holds before a template is loaded.
LabelLayout LayoutUserPlaceholder()
{
    // The text is a plain "1" with no placeholder, so Variables returns an empty list. The layout
    // name is also the one ReadLayout gives a template that has none.
    LabelLayout l = OnePerPage("frxReportMarkX", 43, 25);
    // The symbol lies over the bar code where they meet.
    l.objects = {
        BarCode(BarCodeKind::Code39, 7, 8, 34.13, 5),
        Matrix(2, 1, 23, 23),
        Text("Memo1", 27, 2, 14, 5, QStringLiteral("1"), "Arial", 10, false, kLeft),
    };
    return l;
}

LabelLayout Layout15x15()
{
    LabelLayout l = OnePerPage("frxReportMark15", 15, 15);
    // The hidden number is asked for once per label and never printed.
    LabelObject nm = Text("Memo4", 4.73, 13, 4.23, 0.1, QStringLiteral("[Nm]"), "Arial", 8, false, kLeft);
    // Variables doesn't look at this flag, which is how Nm is still reported for a label that
    // doesn't print it.
    nm.printable = false;
    l.objects = {Matrix(2.5, 2.5, 10, 10), nm};
    return l;
}

// The symbol ends at y 2 + 14 = 16, which leaves room for the one line of text starting at 16.69.
LabelLayout Layout20x20()
{
    LabelLayout l = OnePerPage("frxReportMark20", 20, 20);
    l.objects = {
        Matrix(3, 2, 14, 14),
        Text("frxMemoView1", 1, 16.69, 18.07, 2.94, QStringLiteral("[Vid]"), "Arial", 6, false, kCentre),
    };
    return l;
}

} // namespace

// The numbers are positions in BuiltInLayoutCaptions, so both must change together. Each call
// builds a new layout that the caller may alter freely; an unknown index gives a
// default-constructed one.
LabelLayout BuiltInLayout(int index)
{
    switch (index) {
    case 0: return Layout58x40();
    case 1: return Layout58x30();
    case 2: return Layout43x25();
    case 3: return Layout43x25Turned();
    case 4: return LayoutA4Sheet();
    case 5: return Layout58x40Ean();
    case 6: return LayoutUserPlaceholder();
    case 7: return Layout15x15();
    case 8: return Layout20x20();
    default: return LabelLayout();
    }
}

// Has no index in BuiltInLayout and no caption, so it is reached only through this function.
LabelLayout SsccLabelLayout()
{
    LabelLayout l = OnePerPage("SSCC", 100, 75);
    l.objects = {
        Text("Memo1", 38, 4, 58, 8, QStringLiteral("Транспортная упаковка"), "Arial", 12, true, kLeft),
        Text("Memo3", 38, 14, 58, 6, QStringLiteral("ИНН [INN]"), "Arial", 10, false, kLeft),
        Matrix(4, 4, 30, 30),
        Text("Memo2", 4, 37, 92, 8, QStringLiteral("(00) [SSCC]"), "Arial", 14, true, kCentre),
        BarCode(BarCodeKind::Gs1_128, 4, 47, 92, 24),
    };
    return l;
}

// Entry n describes BuiltInLayout(n): the fifth caption, at index 4, is the A4 sheet. Inserting
// one in the middle shifts the meaning of all later indexes.
QStringList BuiltInLayoutCaptions()
{
    return {QStringLiteral("58х40 принтер этикеток"),  QStringLiteral("58х30 принтер этикеток"),
            QStringLiteral("43х25 принтер этикеток"),  QStringLiteral("43x25 этикетка вертикально"),
            QStringLiteral("А4-36 штук лист (47х30)"), QStringLiteral("58х40 + ШК EAN13"),
            QStringLiteral("Пользовательская"),        QStringLiteral("15х15 принтер этикеток"),
            QStringLiteral("20х20 принтер этикеток")};
}

} // namespace labels
