// Codes of XML files: УПД and acts read by their markers, national-system documents line by line.
#include "codes/core/code_import.h"

#include "connection/core/suz_text.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QStringList>

namespace {

// The markers of an УПД in cp1251, the code page the text is searched in.
struct UpdMarkers {
    // The leading space belongs to the marker, so the bytes before the "=" have to be a whole
    // attribute name and not the end of a longer one.
    std::string knd = Encode(" КНД");
    std::string package = Encode("ИдентТрансУпак=");
    std::string numberOpen = Encode("<НомУпак>");
    std::string numberClose = Encode("</НомУпак>");
    std::string kizOpen = Encode("<КИЗ>");
    std::string kizClose = Encode("</КИЗ>");

    static std::string Encode(const char *utf8) { return ToCp1251(QString::fromUtf8(utf8)).toStdString(); }
};

const UpdMarkers &Markers()
{
    // Built once, on the first call, as the markers are converted at run time.
    static const UpdMarkers markers;
    return markers;
}

QString Decoded(std::string_view bytes)
{
    return XMLtoString(FromCp1251(bytes.data(), qsizetype(bytes.size())));
}

// The form code of an УПД or act as an attribute value in the line, with what stands before it.
enum class FormCode { None, Plain, AfterKnd };

// The form code is searched with its "=" and quotes, so the same digits elsewhere do not count;
// 1115131 is tried first and wins in a line holding both. The bytes before it also tell the
// encoding: " КНД" is four bytes in cp1251 and gives AfterKnd, while in UTF-8 it is seven other
// bytes and gives Plain, on which ReadXml asks for a conversion.
FormCode FindFormCode(std::string_view line)
{
    for (const char *value : {"=\"1115131\"", "=\"1175014\""}) {
        const size_t at = line.find(value);
        if (at == std::string_view::npos)
            continue;
        // " КНД" directly before the "=" of the value.
        const std::string &knd = Markers().knd;
        // The size test goes first: with fewer than four bytes before the match, the subtraction
        // would wrap around.
        return at >= knd.size() && line.substr(at - knd.size(), knd.size()) == knd ? FormCode::AfterKnd
                                                                                   : FormCode::Plain;
    }
    return FormCode::None;
}

void CollectAttribute(std::string_view text, std::string_view name, QStringList &values)
{
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(name, from);
        if (at == std::string_view::npos)
            return;
        // The value starts after the "=" and its opening quote.
        const size_t start = at + name.size() + 1;
        if (start > text.size())
            return;
        const size_t end = text.find('"', start);
        // A value without its closing quote ends the search; the values found before it stay.
        if (end == std::string_view::npos)
            return;
        QString value = Decoded(text.substr(start, end - start));
        // The length is counted in characters after decoding. A value of 18 becomes one of 20;
        // other lengths are kept as read.
        if (value.size() == 18)
            value.prepend(QStringLiteral("00"));
        values << value;
        from = end + 1;
    }
}

// The opening tag has to match to its last byte, so a tag with attributes is passed over. An
// element that is not closed ends the search.
void CollectElements(std::string_view text, std::string_view open, std::string_view close, QStringList &values)
{
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(open, from);
        if (at == std::string_view::npos)
            return;
        const size_t start = at + open.size();
        const size_t end = text.find(close, start);
        if (end == std::string_view::npos)
            return;
        values << Decoded(text.substr(start, end - start));
        from = end + close.size();
    }
}

QStringList ReadUpd(const std::vector<std::string> &lines, bool convert)
{
    std::string text;
    size_t size = 0;
    for (std::string_view line : lines)
        size += line.size() + 2;
    text.reserve(size);
    // Joining the lines lets a value run over a line break, which then counts as part of the raw
    // value.
    for (std::string_view line : lines) {
        text.append(line);
        text.append(kCrLf);
    }
    // A text that is not valid UTF-8 becomes empty, so nothing is collected and ReadXml ends with
    // Emptied.
    if (convert)
        text = codeimport_detail::Utf8LineToCp1251(text).value_or(std::string());

    QStringList values;
    const UpdMarkers &m = Markers();
    // The values come grouped by kind, not in file order, and duplicates stay.
    CollectAttribute(text, m.package, values);
    CollectElements(text, m.numberOpen, m.numberClose, values);
    CollectElements(text, m.kizOpen, m.kizClose, values);
    return values;
}

QStringList ReadNationalDocument(const std::vector<std::string> &lines)
{
    static constexpr std::string_view kCdata = "[CDATA[";
    static constexpr std::string_view kOpen = "<ki>";
    static constexpr std::string_view kClose = "</ki>";
    QStringList values;
    for (std::string_view line : lines) {
        if (const size_t at = line.find(kCdata); at != std::string_view::npos) {
            // Takes 31 bytes without looking for the end of the section, or fewer when the line is
            // shorter. A line gives one value at most, and CDATA goes before <ki>.
            const std::string_view code = line.substr(at + kCdata.size(), 31);
            values << FromCp1251(code.data(), qsizetype(code.size()));
        } else if (const size_t open = line.find(kOpen); open != std::string_view::npos) {
            std::string_view code = line;
            if (open + kOpen.size() < code.size())
                code.remove_prefix(open + kOpen.size());
            // Without a closing tag in the line find gives npos, and all that is left is taken.
            code = code.substr(0, code.find(kClose));
            values << Decoded(code);
        }
    }
    return values;
}

} // namespace

void codeimport_detail::ReadXml(const std::vector<std::string> &lines, CodeImport &result)
{
    FormCode form = FormCode::None;
    for (std::string_view line : lines) {
        // The first line with a form code settles both the document type and the conversion for
        // all lines.
        form = FindFormCode(line);
        if (form != FormCode::None)
            break;
    }
    const bool upd = form != FormCode::None;
    result.reading = upd ? CodeReading::UpdXml : CodeReading::NationalXml;
    const QStringList values = upd ? ReadUpd(lines, form == FormCode::Plain) : ReadNationalDocument(lines);
    if (values.isEmpty()) {
        result.outcome = CodeImport::Outcome::Emptied;
        result.message = QStringLiteral("В выбранном файле отсутствуют коды маркировки");
        return;
    }
    result.outcome = CodeImport::Outcome::Filled;
    result.table = StringTable(3, int(values.size()));
    for (int r = 0; r < values.size(); ++r) {
        // A value of 37 characters gives 31 in column 1 and 6 in column 2; one of exactly 31 stays
        // whole.
        const QString &value = values[r];
        // A national-system document's value goes whole into column 1.
        const bool cut = upd && value.size() > 31;
        result.table.SetRows(r,
                             {QString::number(r + 1), cut ? value.left(31) : value, cut ? value.mid(31) : QString()});
    }
    result.selectFirstRow = true;
    result.fit = GridFit::AllHideTail;
}
