// The template file format: a JSON document with a format marker and a version, one
// entry per layout object. Read strictly, so a hand-edited file with a typo or an
// absurd value is refused with the place and the reason instead of printing wrongly.
#include "labels/core/label_template.h"
#include "core/text_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace labels {
namespace {

using Json = nlohmann::ordered_json;

// ReadLayout compares this letter for letter, so changing it makes every template saved before
// unreadable.
const char *const kFormatMarker = "Korvana label template";
const QString kNotTemplate = QStringLiteral("Файл не является шаблоном этикетки Korvana");
// Compared for equality when reading: raising it refuses files of the earlier version unless
// ReadLayout learns to accept them.
constexpr int kVersion = 1;

// Limits of what a label can sensibly hold, in mm, points and counts.
constexpr double kMaxPage = 1000;
// Bounds object positions in both directions, -1000 to 1000, and object widths and heights from 0
// up.
constexpr double kMaxPosition = 1000;
// Applies to columns and rows separately.
constexpr int kMaxCells = 100;
constexpr size_t kMaxObjects = 1000;
constexpr double kMaxFontPoints = 500;
constexpr double kMaxLineWidth = 50;
// Text lengths are counted in QString's UTF-16 units, not in bytes of the file.
constexpr size_t kMaxText = 10000;
constexpr size_t kMaxName = 200;
constexpr qsizetype kMaxPictureBytes = 8 * 1024 * 1024;

struct KindName {
    ObjectKind kind;
    const char *name;
};
// Used for both writing and reading. A kind without a row here would be written as "text" by
// ObjectJson, so a new kind needs its entry.
const KindName kKinds[] = {
    {ObjectKind::Text, "text"},       {ObjectKind::DataMatrix, "datamatrix"},
    {ObjectKind::BarCode, "barcode"}, {ObjectKind::Picture, "picture"},
    {ObjectKind::Line, "line"},       {ObjectKind::Frame, "frame"},
};

struct BarName {
    BarCodeKind kind;
    const char *name;
};
// The first entry is what ReadObject assumes when the "barcode" field is missing, so the order
// matters.
const BarName kBarCodes[] = {
    {BarCodeKind::Ean13, "EAN-13"}, {BarCodeKind::Code39, "Code 39"}, {BarCodeKind::Gs1_128, "GS1-128"}};

struct PictureName {
    PictureKind kind;
    const char *name;
};
const PictureName kPictures[] = {{PictureKind::HonestSignLogo, "honest-sign-logo"}, {PictureKind::EacMark, "eac-mark"}};

struct AlignName {
    Qt::Alignment flag;
    const char *name;
};
// Searched in order when writing, and the first entry is the default when reading. That default
// should stay the same as the fallback of HorizontalName.
const AlignName kHorizontal[] = {
    {Qt::AlignLeft, "left"}, {Qt::AlignHCenter, "center"}, {Qt::AlignRight, "right"}, {Qt::AlignJustify, "justify"}};
const AlignName kVertical[] = {{Qt::AlignTop, "top"}, {Qt::AlignVCenter, "center"}, {Qt::AlignBottom, "bottom"}};

// Json holds its strings as UTF-8, and this pair converts to and from it, so Cyrillic texts
// survive the round trip.
std::string Str(const QString &s)
{
    return s.toStdString();
}

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// An alignment with no horizontal flag at all is written as "left", the same value the reader
// takes for a missing field.
const char *HorizontalName(Qt::Alignment a)
{
    for (const AlignName &n : kHorizontal)
        if (a & n.flag)
            return n.name;
    return "left";
}

const char *VerticalName(Qt::Alignment a)
{
    for (const AlignName &n : kVertical)
        if (a & n.flag)
            return n.name;
    return "top";
}

// Writes the fields that belong to the object's kind and leaves the others out; ReadObject fills
// those with defaults. A key added here must also be added to the list of known keys in
// ReadObject, or saved files will be refused on loading.
Json ObjectJson(const LabelObject &o)
{
    Json j;
    j["kind"] = "text";
    for (const KindName &k : kKinds)
        if (k.kind == o.kind)
            j["kind"] = k.name;
    j["name"] = Str(o.name);
    j["x"] = o.rect.x();
    j["y"] = o.rect.y();
    j["width"] = o.rect.width();
    j["height"] = o.rect.height();
    switch (o.kind) {
    case ObjectKind::Text:
        j["text"] = Str(o.text);
        j["font"] = {{"family", Str(o.fontFamily)}, {"size", o.fontPoints}, {"bold", o.bold}};
        j["align"] = {{"horizontal", HorizontalName(o.align)}, {"vertical", VerticalName(o.align)}};
        j["rotation"] = o.rotation;
        break;
    case ObjectKind::BarCode:
        for (const BarName &b : kBarCodes)
            if (b.kind == o.barCode)
                j["barcode"] = b.name;
        j["align"] = {{"horizontal", HorizontalName(o.align)}, {"vertical", VerticalName(o.align)}};
        break;
    case ObjectKind::Picture:
        // A picture that isn't built in travels inside the file. Its bytes are encoded as they
        // are, so they must already be a PNG, the one image format ReadObject accepts.
        if (o.picture == PictureKind::None) {
            j["png"] = o.pictureData.toBase64().toStdString();
        } else {
            for (const PictureName &p : kPictures)
                if (p.kind == o.picture)
                    j["picture"] = p.name;
        }
        break;
    case ObjectKind::Line:
    case ObjectKind::Frame: j["lineWidth"] = o.lineWidth; break;
    case ObjectKind::DataMatrix: break;
    }
    // Left out when empty, so a template without it reads in older versions too.
    if (!o.data.isEmpty() && (o.kind == ObjectKind::DataMatrix || o.kind == ObjectKind::BarCode))
        j["data"] = Str(o.data);
    j["visible"] = o.visible;
    j["printable"] = o.printable;
    return j;
}

// Thrown with the reason a file is refused.
struct Refusal {
    QString reason;
};

// Being marked noreturn lets Choice end with this call and no return value. Refusal is not a
// std::exception, so ParseLabelTemplate needs its own catch for it.
[[noreturn]] void Refuse(const QString &reason)
{
    throw Refusal{reason};
}

// One JSON object read strictly: every key must be known, every value of its type
// and inside its limits.
class Reader
{
public:
    // The known names are used only during construction and are not kept, so a temporary list is
    // fine.
    Reader(const Json &j, QString where, std::initializer_list<const char *> known) : m_j(j), m_where(std::move(where))
    {
        // Must come before the loop, because asking an iterator for its key throws when the value
        // is an array or a plain value.
        if (!j.is_object())
            Refuse(m_where + QStringLiteral(": ожидается объект { ... }"));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find_if(known.begin(), known.end(), [&](const char *k) { return it.key() == k; }) == known.end())
                Refuse(m_where + QStringLiteral(": неизвестное поле «%1»").arg(Q(it.key())));
        }
    }

    // A key holding null counts as present, so it doesn't get the default but fails the type check
    // of its reader.
    bool Has(const char *key) const { return m_j.contains(key); }

    // Returns a reference into the document, not a copy. A missing key is refused here, which is
    // what makes a field without a default mandatory.
    const Json &Value(const char *key) const
    {
        if (!m_j.contains(key))
            Refuse(m_where + QStringLiteral(": нет поля «%1»").arg(QLatin1String(key)));
        return m_j.at(key);
    }

    // Whole numbers are accepted as well as fractions, and both limits are allowed values.
    double Number(const char *key, double min, double max) const
    {
        const Json &v = Value(key);
        if (!v.is_number())
            Refuse(Field(key) + QStringLiteral(" должно быть числом"));
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max)
            Refuse(Field(key)
                   + QStringLiteral(": значение %1 вне пределов от %2 до %3")
                         .arg(QString::number(d), QString::number(min), QString::number(max)));
        return d;
    }
    // The default is returned without a range check, so it must be sensible by itself.
    double Number(const char *key, double min, double max, double def) const
    {
        return Has(key) ? Number(key, min, max) : def;
    }
    // A length that may not be negative, with its own message for a negative one.
    double Size(const char *key, double max) const
    {
        // Only a negative number is handled here. A missing field is refused by Value, and a wrong
        // type or too large a value falls through to Number and its messages.
        const Json &v = Value(key);
        if (v.is_number() && v.get<double>() < 0)
            Refuse(Field(key) + QStringLiteral(" не может быть отрицательным"));
        return Number(key, 0, max);
    }

    // A value written as 4.0 is a fraction to the parser and is refused.
    int Integer(const char *key, int min, int max, int def) const
    {
        if (!Has(key))
            return def;
        const Json &v = Value(key);
        if (!v.is_number_integer())
            Refuse(Field(key) + QStringLiteral(" должно быть целым числом"));
        // Read wider than int, so that 5000000000 is compared as it stands and refused instead of
        // being cut down to some other number first.
        const auto i = v.get<long long>();
        if (i < min || i > max)
            Refuse(Field(key) + QStringLiteral(": значение %1 вне пределов от %2 до %3").arg(i).arg(min).arg(max));
        return int(i);
    }

    QString String(const char *key, size_t maxLength, const QString &def) const
    {
        if (!Has(key))
            return def;
        const Json &v = Value(key);
        if (!v.is_string())
            Refuse(Field(key) + QStringLiteral(" должно быть строкой в кавычках"));
        const std::string &s = v.get_ref<const std::string &>();
        // A character takes at most 4 bytes in UTF-8, so a longer string can't fit and is refused
        // before the cost of converting it. For a name of 200 the bound is 800 bytes; 200 Cyrillic
        // letters take 400 and pass on to the exact check below.
        if (s.size() > maxLength * 4)
            Refuse(Field(key) + QStringLiteral(": слишком длинный текст"));
        const QString q = Q(s);
        if (size_t(q.size()) > maxLength)
            Refuse(Field(key) + QStringLiteral(": слишком длинный текст"));
        return q;
    }

    // Only the JSON words true and false pass; 0, 1 and quoted words are refused.
    bool Bool(const char *key, bool def) const
    {
        if (!Has(key))
            return def;
        const Json &v = Value(key);
        if (!v.is_boolean())
            Refuse(Field(key) + QStringLiteral(" должно быть true или false"));
        return v.get<bool>();
    }

    // One of the names of a table; def when the key is missing.
    template <class Entry, size_t N>
    const Entry &Choice(const char *key, const Entry (&table)[N], size_t def) const
    {
        // The default is an index into the table, not a value. The result refers to the table's
        // own entry, so it stays valid after the reader is gone.
        if (!Has(key))
            return table[def];
        // The comparison below is exact, including upper and lower case: "ean-13" doesn't match
        // "EAN-13".
        const QString name = String(key, kMaxName, QString());
        for (const Entry &e : table)
            if (name == QLatin1String(e.name))
                return e;
        QStringList names;
        for (const Entry &e : table)
            names << QLatin1String(e.name);
        // Both values go into one arg call, which replaces the markers in a single pass, so a "%2"
        // inside the file's own value is shown as it is.
        Refuse(
            Field(key)
            + QStringLiteral(": неизвестное значение «%1» (возможны: %2)").arg(name, names.join(QStringLiteral(", "))));
    }

    QString Field(const char *key) const { return m_where + QStringLiteral(": поле «%1»").arg(QLatin1String(key)); }
    const QString &Where() const { return m_where; }

private:
    // A reference, so the document must outlive the reader. All readers here are local variables
    // that end before the parsed document does.
    const Json &m_j;
    QString m_where;
};

// The index counts from 0 and the message from 1. One bad field anywhere refuses the object, and
// with it the whole template.
LabelObject ReadObject(const Json &j, int index)
{
    QString where = QStringLiteral("Объект %1").arg(index + 1);
    // The name is picked out before the strict reading starts, so that even an unknown field is
    // reported with the object's name. The contains check must come first, since indexing a const
    // document with a missing key is undefined. Only 40 characters are kept so that the message
    // stays short.
    if (j.is_object() && j.contains("name") && j["name"].is_string())
        where += QStringLiteral(" («%1»)").arg(Q(j["name"].get<std::string>()).left(40));
    const Reader r(j, where,
                   {"kind", "name", "x", "y", "width", "height", "text", "data", "font", "align", "rotation", "barcode",
                    "picture", "png", "lineWidth", "visible", "printable"});
    LabelObject o;
    // Called for its check alone: String would quietly return the empty default for a missing
    // kind, and the user would read about an unknown kind instead of a missing field.
    r.Value("kind");
    const QString kind = r.String("kind", kMaxName, QString());
    bool known = false;
    for (const KindName &k : kKinds) {
        if (kind == QLatin1String(k.name)) {
            o.kind = k.kind;
            known = true;
        }
    }
    if (!known)
        Refuse(where + QStringLiteral(": неизвестный вид объекта «%1»").arg(kind));
    o.name = r.String("name", kMaxName, QString());
    // Positions may be negative, so an object can start outside the label, but its width and
    // height may not.
    const double x = r.Number("x", -kMaxPosition, kMaxPosition);
    const double y = r.Number("y", -kMaxPosition, kMaxPosition);
    o.rect = QRectF(x, y, r.Size("width", kMaxPosition), r.Size("height", kMaxPosition));
    // From here on fields are read whatever the kind, so a wrong value is refused even in a field
    // that this kind doesn't use.
    o.text = r.String("text", kMaxText, QString());
    o.data = r.String("data", kMaxText, QString());
    // Each member falls back to the value a new LabelObject already has, so a font may give just
    // its size.
    if (r.Has("font")) {
        const Reader f(r.Value("font"), where + QStringLiteral(", шрифт"), {"family", "size", "bold"});
        o.fontFamily = f.String("family", kMaxName, o.fontFamily);
        if (o.fontFamily.trimmed().isEmpty())
            Refuse(f.Field("family") + QStringLiteral(" не может быть пустым"));
        o.fontPoints = f.Number("size", 0.5, kMaxFontPoints, o.fontPoints);
        o.bold = f.Bool("bold", o.bold);
    }
    if (r.Has("align")) {
        const Reader a(r.Value("align"), where + QStringLiteral(", выравнивание"), {"horizontal", "vertical"});
        // Once "align" is present both directions are replaced: {"horizontal": "center"} alone
        // gives centred and top. Without "align" the object keeps its initial alignment.
        o.align = a.Choice("horizontal", kHorizontal, 0).flag | a.Choice("vertical", kVertical, 0).flag;
    }
    // The range is only a first filter: 180 passes it and is refused by the next check.
    o.rotation = r.Integer("rotation", 0, 270, 0);
    if (o.rotation != 0 && o.rotation != 90 && o.rotation != 270)
        Refuse(r.Field("rotation") + QStringLiteral(": возможны 0, 90 или 270 градусов"));
    o.barCode = r.Choice("barcode", kBarCodes, 0).kind;
    // The check is needed because Choice would return the first built-in picture for a missing
    // field, and a picture with its own PNG would then turn into a logo.
    if (r.Has("picture"))
        o.picture = r.Choice("picture", kPictures, 0).kind;
    if (r.Has("png")) {
        // Base64 turns 3 bytes into 4 characters, so 8 MiB of picture comes to 11184810
        // characters, plus 4 for rounding and padding.
        const QString text = r.String("png", size_t(kMaxPictureBytes) * 4 / 3 + 4, QString());
        // Without the abort option stray characters would be skipped silently. Letters outside
        // Latin-1 become "?", which isn't base64, so they end in the refusal too.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The image is decoded once just to prove that it reads as a PNG; what is kept is the
        // original bytes.
        if (!decoded || decoded.decoded.isEmpty() || QImage::fromData(decoded.decoded, "PNG").isNull())
            Refuse(r.Field("png") + QStringLiteral(": рисунок не читается (ожидается PNG в base64)"));
        o.pictureData = decoded.decoded;
    }
    if (o.kind == ObjectKind::Picture && o.picture == PictureKind::None && o.pictureData.isEmpty())
        Refuse(where + QStringLiteral(": у рисунка нет ни поля «picture», ни поля «png»"));
    o.lineWidth = r.Number("lineWidth", 0, kMaxLineWidth, o.lineWidth);
    o.visible = r.Bool("visible", true);
    o.printable = r.Bool("printable", true);
    return o;
}

// Either returns a complete layout or throws Refusal, so the caller never sees a half-read one.
LabelLayout ReadLayout(const Json &doc)
{
    // Done before the strict reader, so that some other JSON file is reported as not being a
    // template rather than for its first unknown field. The order of the three conditions matters,
    // as each makes the next one valid.
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormatMarker)
        Refuse(kNotTemplate);
    const Reader top(doc, QStringLiteral("Шаблон"), {"format", "version", "name", "page", "label", "objects"});
    // A missing version becomes 0 and is refused below like any other version that isn't the
    // current one.
    const int version = top.Integer("version", 1, 1000000, 0);
    if (version != kVersion)
        Refuse(QStringLiteral("Шаблон версии %1 не читается этой программой (она читает версию %2)")
                   .arg(version)
                   .arg(kVersion));
    LabelLayout l;
    l.name = top.String("name", kMaxName, QStringLiteral("frxReportMarkX"));

    const Reader page(top.Value("page"), QStringLiteral("Страница"), {"width", "height", "margins"});
    const double width = page.Size("width", kMaxPage);
    const double height = page.Size("height", kMaxPage);
    // Size lets zero through, which is fine for an object but not for a page.
    if (width <= 0 || height <= 0)
        Refuse(QStringLiteral("Страница: ширина и высота должны быть больше нуля"));
    l.page = QSizeF(width, height);
    if (page.Has("margins")) {
        const Reader m(page.Value("margins"), QStringLiteral("Поля страницы"), {"left", "top", "right", "bottom"});
        // A side that isn't given is 0, though the others may be set.
        const auto side = [&](const char *key) { return m.Has(key) ? m.Size(key, kMaxPage) : 0.0; };
        l.margins = QMarginsF(side("left"), side("top"), side("right"), side("bottom"));
        // Opposite sides are added up, and something must remain: on a page 210 wide, 105 and 105
        // are refused.
        if (l.margins.left() + l.margins.right() >= width || l.margins.top() + l.margins.bottom() >= height)
            Refuse(QStringLiteral("Поля страницы: поля занимают всю страницу"));
    }

    // Without a "label" field the page is one label. With the field, its width and height become
    // mandatory, while columns and rows default to 1.
    l.cell = l.page;
    if (top.Has("label")) {
        const Reader cell(top.Value("label"), QStringLiteral("Этикетка"), {"width", "height", "columns", "rows"});
        const double w = cell.Size("width", kMaxPage);
        const double h = cell.Size("height", kMaxPage);
        if (w <= 0 || h <= 0)
            Refuse(QStringLiteral("Этикетка: ширина и высота должны быть больше нуля"));
        l.cell = QSizeF(w, h);
        l.columns = cell.Integer("columns", 1, kMaxCells, 1);
        l.rows = cell.Integer("rows", 1, kMaxCells, 1);
    }

    const Json &objects = top.Value("objects");
    if (!objects.is_array())
        Refuse(QStringLiteral("Шаблон: поле «objects» должно быть списком [ ... ]"));
    // Checked before any object is read, so an oversized list costs no picture decoding.
    if (objects.size() > kMaxObjects)
        Refuse(QStringLiteral("Шаблон: больше %1 объектов").arg(kMaxObjects));
    // The order of the file is kept, since it decides what lies on top where objects overlap.
    for (size_t i = 0; i < objects.size(); ++i)
        l.objects.push_back(ReadObject(objects[i], int(i)));
    return l;
}

// Whether brackets nest deeper than a template ever does; such a text is refused
// before the parser, which would recurse once per level.
bool NestedTooDeep(const QByteArray &text)
{
    // A template as written here nests 4 deep: document, objects, object, font.
    constexpr int kMaxDepth = 32;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside strings are text, such as "[Nm]", and must not count. After a backslash
        // one byte is skipped, so an escaped quote doesn't end the string. Going byte by byte
        // works for UTF-8, whose multi-byte characters never contain these ASCII bytes.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth)
                return true;
        } else if (c == '}' || c == ']') {
            // Can fall below zero when the text closes more than it opened; the parser stops at
            // that point and reports the error.
            --depth;
        }
    }
    return false;
}

// The line of the byte at `offset`, counted from 1.
int LineAt(const QByteArray &text, qsizetype offset)
{
    // Counts the line breaks before the byte, so an offset on the first line gives 1. A negative
    // offset is treated as 0.
    return int(text.left(qMax<qsizetype>(0, offset)).count('\n')) + 1;
}

} // namespace

QString TemplateLoadFailedText()
{
    return QStringLiteral("Не удалось загрузить шаблон этикетки или он имеет не правильный формат");
}

// ReadLayout is the other half of this function: each key written here must be among its known
// ones. The keys keep the order in which they are set, so the marker and the version stand at the
// top of the file.
QByteArray LabelTemplateText(const LabelLayout &layout)
{
    Json doc;
    doc["format"] = kFormatMarker;
    doc["version"] = kVersion;
    doc["name"] = Str(layout.name);
    // Nested braces whose items are all pairs starting with a string become JSON objects, not
    // arrays.
    doc["page"] = {{"width", layout.page.width()},
                   {"height", layout.page.height()},
                   {"margins",
                    {{"left", layout.margins.left()},
                     {"top", layout.margins.top()},
                     {"right", layout.margins.right()},
                     {"bottom", layout.margins.bottom()}}}};
    doc["label"] = {{"width", layout.cell.width()},
                    {"height", layout.cell.height()},
                    {"columns", layout.columns},
                    {"rows", layout.rows}};
    Json objects = Json::array();
    for (const LabelObject &o : layout.objects)
        objects.push_back(ObjectJson(o));
    doc["objects"] = std::move(objects);
    // Indented by 2 and with Cyrillic left readable rather than escaped, for editing by hand. The
    // replace handler puts a substitute character for broken UTF-8, where the default would throw.
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    return QByteArray::fromStdString(text);
}

bool ParseLabelTemplate(const QByteArray &file, LabelLayout &layout, QString &error)
{
    // A text editor may have put a byte-order mark in front.
    const QByteArray text = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    // Enough to see how the document starts; leading blanks and line breaks are dropped within
    // these 512 bytes.
    const QByteArray head = text.left(512).trimmed();
    // FastReport's own templates are XML documents.
    if (head.startsWith("<")) {
        error = QStringLiteral("Это шаблон FastReport или другой XML-файл; Korvana читает только шаблоны, "
                               "сохранённые её редактором этикеток");
        return false;
    }
    // A template is an object at the top, so a JSON array is turned away here as well.
    if (!head.startsWith("{")) {
        error = kNotTemplate;
        return false;
    }
    // Must run before Json::parse, as its whole purpose is to keep such a text from reaching the
    // parser.
    if (NestedTooDeep(text)) {
        error = QStringLiteral("Файл не является шаблоном этикетки Korvana: слишком глубокая вложенность");
        return false;
    }
    try {
        const Json doc = Json::parse(text.constBegin(), text.constEnd());
        // The assignment happens only after ReadLayout has returned, so a refusal leaves the
        // caller's layout as it was.
        layout = ReadLayout(doc);
        return true;
    } catch (const Refusal &r) {
        error = r.reason;
    } catch (const nlohmann::json::parse_error &e) {
        // The parser counts bytes from 1 and LineAt from 0, hence the minus one. The byte-order
        // mark removed earlier holds no line break, so the line number still matches the file.
        error = QStringLiteral("Ошибка записи в строке %1: текст шаблона не является правильным JSON")
                    .arg(LineAt(text, qsizetype(e.byte) - 1));
    } catch (const std::exception &) {
        // Takes what the parser reports by other exception types, such as a number too large for a
        // double like 1e999. It must stay after the parse_error handler, which it would otherwise
        // replace.
        error = kNotTemplate;
    }
    return false;
}

bool LoadLabelTemplate(const QString &fileName, LabelLayout &layout, QString &error)
{
    // Puts the common first line in front of the reason and returns false, so that each check
    // below can fail in one statement.
    const auto fail = [&](const QString &reason) {
        error = TemplateLoadFailedText() + kCrLf + reason;
        return false;
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Не удалось открыть файл ") + fileName);
    if (file.size() > kMaxTemplateFileBytes)
        return fail(QStringLiteral("Файл слишком большой для шаблона этикетки (больше %1 МБ)")
                        .arg(kMaxTemplateFileBytes / (1024 * 1024)));
    // Asks for one byte more than allowed, so a file that grew after the size check, or reports a
    // smaller size than it delivers, is still noticed below.
    const QByteArray text = file.read(kMaxTemplateFileBytes + 1);
    if (text.size() > kMaxTemplateFileBytes)
        return fail(QStringLiteral("Файл слишком большой для шаблона этикетки"));
    QString reason;
    LabelLayout read;
    if (!ParseLabelTemplate(text, read, reason))
        return fail(reason);
    layout = std::move(read);
    return true;
}

bool SaveLabelTemplate(const QString &fileName, const LabelLayout &layout, QString &error)
{
    QSaveFile file(fileName);
    // Stops at the first step that fails, and then nothing is committed: the temporary file is
    // dropped and the old template stays as it was. The new content takes the file's name only
    // when commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(LabelTemplateText(layout)) < 0 || !file.commit()) {
        error = QStringLiteral("Не удалось сохранить шаблон этикетки ") + fileName + kCrLf + file.errorString();
        return false;
    }
    return true;
}

} // namespace labels
