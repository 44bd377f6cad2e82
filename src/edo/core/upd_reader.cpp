/*
 * Turns the XML text of a УПД into header values, a goods grid and a code list, and writes changed
 * prices back into the same text. Both directions search for fixed markers. Reading settles the
 * format version first, because the header, the file id and the basis of transfer depend on it,
 * and then fills one UpdDocument part by part. Writing matches a goods line to its grid row by
 * НомСтр, collects the replacements as positions in the untouched text and applies them together,
 * so what lies between them is copied as it was. The views used on the way point into the caller's
 * text; the values kept in UpdDocument are copies.
 */
#include "edo/core/upd_reader.h"

#include "connection/core/suz_text.h"
#include "edo/core/edo_texts.h"
#include "edo/core/upd_columns.h"
#include "edo/core/vat_rates.h"
#include "edo/core/xml_elements.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace upd {

namespace {

constexpr QChar kQuote = u'"';

// Half-open positions in the text that was searched: `end` is the place just after the last
// character, so an empty value has begin equal to end.
struct Range {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The value of the attribute whose marker (name, '=', '"') is `marker`: up to the next quote,
// or the rest of the text when none follows.
std::optional<Range> AttrRange(QStringView text, QStringView marker)
{
    // The '="' at the end of a marker is part of the match. It keeps СтТовБезНДС from being found
    // in СтТовБезНДСВсего, so a marker must not be passed without it.
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    // In КПП="77" the marker takes positions 0 to 4, so begin is 5 and end, the closing quote, is
    // 7.
    const qsizetype begin = at + marker.size();
    qsizetype end = text.indexOf(kQuote, begin);
    if (end < 0)
        end = text.size();
    return Range{begin, end};
}

std::optional<QString> Attr(QStringView text, QStringView marker)
{
    const auto range = AttrRange(text, marker);
    if (!range)
        return std::nullopt;
    return text.mid(range->begin, range->end - range->begin).toString();
}

// From the opening marker through the end of the first closing tag after it; empty when
// the closing tag does not follow. An element written as one empty tag ("<ОснПер .../>") is
// that tag: the program's own files write the basis of transfer so.
QStringView ElementText(QStringView text, QStringView open, QStringView close)
{
    const qsizetype at = text.indexOf(open);
    if (at < 0)
        return {};
    // The search starts at at + 1, not after the marker, because some markers hold the '>'
    // themselves (<ТаблСчФакт>). Without the test for '/' an empty tag would run on to a later
    // closing tag or give nothing.
    const qsizetype tagEnd = text.indexOf(u'>', at + 1);
    if (tagEnd > at && text.at(tagEnd - 1) == u'/')
        return text.mid(at, tagEnd + 1 - at);
    const qsizetype closeAt = text.indexOf(close, at + open.size());
    if (closeAt < 0)
        return {};
    return text.mid(at, closeAt + close.size() - at);
}

// A date as the documents write it; an invalid date (the current one) when it does not read.
QDate ReadDocDate(const QString &value)
{
    const auto read = ReadDateTime(value.trimmed());
    return read ? read->date() : QDate();
}

// Only swaps points for the separator and adds no grouping: with a comma "1234.5" becomes
// "1234,5".
QString WithThousandsSeparator(QStringView value, QChar separator)
{
    QString text = value.toString();
    text.replace(u'.', separator);
    return text;
}

// A number written with the separator; 0 when it is not one.
double ReadNumber(QString text, QChar separator)
{
    // With another separator a point makes the text no number: for a comma "1,5" gives 1.5 and
    // "1.5" gives 0. The test has to come before the replacement, after which the two could not be
    // told apart.
    if (separator != u'.') {
        if (text.contains(u'.'))
            return 0;
        text.replace(separator, u'.');
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// "%9.2f" with the separator.
QString Money9(double value, QChar separator)
{
    // The width pads with blanks on the left: 12.5 with a comma gives four blanks and "12,50". A
    // longer number widens the text and is not cut. PointNumber trims the padding before a price
    // is written back.
    QString text = QString::asprintf("%9.2f", value);
    text.replace(u'.', separator);
    return text;
}

// Not padded, unlike Money9(0), so a missing amount and an amount that does not read give
// different texts.
QString ZeroMoney(QChar separator)
{
    return QStringLiteral("0") + separator + QStringLiteral("00");
}

// A price or amount attribute as the grid shows it.
QString MoneyCell(QStringView value, QChar separator)
{
    // Its points and separators read as points, without a text of its own.
    QVarLengthArray<QChar, 32> point(value.size());
    // Both a point and the separator are accepted here, while ReadNumber refuses a point when the
    // separator is another character. Text that is no number ends as a padded zero.
    for (qsizetype i = 0; i < value.size(); ++i)
        point[i] = value[i] == separator ? QChar(u'.') : value[i];
    bool ok = false;
    const double number = QStringView(point.data(), point.size()).toDouble(&ok);
    return Money9(ok && std::isfinite(number) ? number : 0, separator);
}

// The turnover kind of a value: its place in `values` from 1, 0 for any other value.
int TurnoverIndex(const QString &value, const std::initializer_list<const char *> &values)
{
    int index = 1;
    for (const char *known : values) {
        if (value == QLatin1String(known))
            return index;
        ++index;
    }
    return 0;
}

// Each attribute is looked for in the whole element, nested tags included. ИННФЛ is read after
// ИННЮЛ, so when both are present the person's number stays and the KPP is hidden. The name parts
// are used only without НаимОрг, and the address is put together from its parts only without
// АдрТекст.
UpdParty ReadParty(QStringView text)
{
    UpdParty party;
    if (const auto inn = Attr(text, u"ИННЮЛ=\"")) {
        party.inn = *inn;
        party.kppVisible = true;
    }
    if (const auto kpp = Attr(text, u"КПП=\""))
        party.kpp = *kpp;
    if (const auto inn = Attr(text, u"ИННФЛ=\"")) {
        party.inn = *inn;
        party.kppVisible = false;
    }
    if (const auto org = Attr(text, u"НаимОрг=\"")) {
        party.name = *org;
    } else {
        if (const auto surname = Attr(text, u"Фамилия=\""))
            party.name = *surname;
        if (const auto first = Attr(text, u"Имя=\""))
            party.name += u' ' + *first;
        if (const auto patronymic = Attr(text, u"Отчество=\""))
            party.name += u' ' + *patronymic;
    }
    // Runs once on the finished name, so an organisation's name and a joined personal name are
    // converted the same way.
    party.name = XMLtoString(party.name);
    if (const auto address = Attr(text, u"АдрТекст=\""))
        party.address = XMLtoString(*address);
    else
        party.address = AdrRFText(text);
    return party;
}

void ReadHeader(QStringView text, UpdDocument &doc)
{
    if (const auto number = Attr(text, u"НомерСчФ=\""))
        doc.number = *number;
    if (const auto date = Attr(text, u"ДатаСчФ=\""))
        doc.date = ReadDocDate(*date);
    // Read after НомерСчФ and ДатаСчФ so that these win when a document carries both. ReadUpd must
    // have set format503 before this call.
    if (doc.format503) {
        if (const auto number = Attr(text, u"НомерДок=\""))
            doc.number = *number;
        if (const auto date = Attr(text, u"ДатаДок=\""))
            doc.date = ReadDocDate(*date);
    }
    // The presence of the attribute alone decides the header kind; its value only picks the
    // turnover kind. "5" is second in the list and gives 2, while an unlisted value gives 0 and
    // leaves the choice enabled.
    if (const auto form = Attr(text, u"ОбстФормСЧФ=\"")) {
        doc.headerKind = 1;
        doc.turnoverEnabled = true;
        doc.turnoverIndex = TurnoverIndex(*form, {"4", "5", "6", "7", "8"});
    } else {
        doc.headerKind = 0;
        doc.turnoverEnabled = false;
        doc.turnoverIndex = 0;
    }
    // Comes after the block above because it replaces the index set there: "00009" gives 3.
    // Whether the turnover can be chosen stays as ОбстФормСЧФ decided.
    if (const auto circumstance = Attr(text, u"СпОбстФДОП=\""))
        doc.turnoverIndex = TurnoverIndex(*circumstance, {"00005", "00006", "00009", "00030", "00031"});
    if (text.contains(u"<СвПрод"))
        doc.seller = ReadParty(ElementText(text, u"<СвПрод", u"</СвПрод>"));
    if (text.contains(u"<СвПокуп"))
        doc.buyer = ReadParty(ElementText(text, u"<СвПокуп", u"</СвПокуп>"));
}

UpdFileId ReadFileId(QStringView text)
{
    UpdFileId id;
    const auto range = AttrRange(text, u"ИдФайл=\"");
    QStringView rest = range ? text.mid(range->begin, range->end - range->begin) : text;
    QString parts[6];
    int cut = 0;
    for (; cut < 6; ++cut) {
        // A part counts only when a "_" follows it. ON_NSCHFDOPPR_A_B_20240101_U_0_0 is cut six
        // times: nameUpd is ON_NSCHFDOPPR, receiver A, sender B, date 20240101, uid U, and the
        // rest, "0_0", becomes the flags. With fewer cuts the text after the last "_" is dropped.
        const qsizetype at = rest.indexOf(u'_');
        if (at < 0)
            break;
        parts[cut] = rest.left(at).toString();
        rest = rest.mid(at + 1);
    }
    if (cut >= 1)
        id.nameUpd = parts[0];
    if (cut >= 2)
        id.nameUpd += u'_' + parts[1];
    if (cut >= 3)
        id.receiver = parts[2];
    if (cut >= 4)
        id.sender = parts[3];
    if (cut >= 5)
        id.date = parts[4];
    if (cut >= 6) {
        id.uid = parts[5];
        id.flags = rest.toString();
    }
    const qsizetype signer = text.indexOf(u"<Подписант");
    if (signer >= 0) {
        // The search starts at the signer, since the same name attributes may stand earlier in the
        // document for a seller or buyer who is a person.
        const QStringView from = text.mid(signer);
        id.surname = Attr(from, u"Фамилия=\"").value_or(QString());
        id.name = Attr(from, u"Имя=\"").value_or(QString());
        id.patronymic = Attr(from, u"Отчество=\"").value_or(QString());
    }
    return id;
}

// In one pass over the text: the first value of each of `markers` (a name, '=' and '"'), as a
// search for each from the start finds it, and every value of `repeated`, each search going
// on after the value before. A marker ends at a '="', so only those places are looked at.
template <size_t N>
void ScanAttributes(QStringView text, const std::array<QStringView, N> &markers,
                    std::array<std::optional<Range>, N> &found, QStringView repeated, std::vector<QStringView> &values)
{
    qsizetype repeatedFrom = 0;
    // Steps from quote to quote, closing ones included; `next` is both the end of the current
    // value and the next place to look. When it is -1 the value runs to the end of the text and
    // the loop stops.
    for (qsizetype quote = text.indexOf(kQuote); quote >= 0;) {
        qsizetype next = text.indexOf(kQuote, quote + 1);
        const qsizetype end = next < 0 ? text.size() : next;
        if (quote > 0 && text[quote - 1] == u'=') {
            const QStringView before = text.first(quote + 1);
            for (size_t i = 0; i < N; ++i) {
                // A marker already found is not overwritten, which keeps its first value.
                if (!found[i] && before.endsWith(markers[i]))
                    found[i] = Range{quote + 1, end};
            }
            // The marker must start at or after the end of the value taken before. In ab="1"
            // ab="2" the first value ends at 5 and the second marker starts at 7, so both are
            // taken.
            if (before.endsWith(repeated) && before.size() - repeated.size() >= repeatedFrom) {
                values.push_back(text.mid(quote + 1, end - quote - 1));
                repeatedFrom = end;
            }
        }
        quote = next;
    }
}

// The VAT amount of a goods line as column 8 shows it.
QString VatCell(QStringView line, QChar separator)
{
    // Searches for the bare name, so the first hit is the outer tag. In
    // <СумНал><СумНал>20.00</СумНал></СумНал> the part up to the first closing tag is
    // "><СумНал>20.00"; the inner name is at 2, and cutting 2 + 7 characters leaves "20.00".
    const qsizetype at = line.indexOf(u"СумНал");
    if (at < 0)
        return ZeroMoney(separator);
    const qsizetype begin = at + 6;
    qsizetype end = line.indexOf(u"</СумНал>", begin);
    if (end < 0)
        end = line.size();
    QStringView part = line.mid(begin, end - begin);
    const qsizetype inner = part.indexOf(u"СумНал");
    // Through the nested tag's name and its '>' (without one, as many characters as the name).
    part = part.mid(std::min(part.size(), inner < 0 ? qsizetype(6) : inner + 7));
    const QString value = WithThousandsSeparator(part, separator);
    // For a nested <БезНДС> the cut above removes some of the opening tag, but the closing tag
    // still holds the name, so the test works.
    if (value.contains(u"БезНДС"))
        return ZeroMoney(separator);
    return Money9(ReadNumber(value, separator), separator);
}

// The code list's lines of a goods line's codes. All but the code is the same for every code
// of the line: it is made once, and each line is one text made in one go.
class CodeLines
{
public:
    // The cells for number, name and price must be final before this is made, because their texts
    // are copied into the head and tail. A finished line looks like 1;"CODE";;"Name";"
    // 12,50";1.
    explicit CodeLines(const QStringList &cells)
        : m_head(cells.at(kNo) + QStringLiteral(";\"")),
          m_tail(QStringLiteral("\";;\"") + edo::QuotesToEntities(cells.at(kName)) + QStringLiteral("\";\"")
                 + cells.at(kPrice) + QStringLiteral("\";") + cells.at(kNo))
    {
    }

    QString Line(QStringView code) const
    {
        QString line;
        line.reserve(m_head.size() + code.size() + m_tail.size());
        line += m_head;
        // The code's quotes as entities, as the document writes them back.
        for (qsizetype quote = code.indexOf(kQuote); quote >= 0; quote = code.indexOf(kQuote)) {
            line += code.first(quote);
            line += QLatin1String("&quot;");
            // `code` is a view passed by value, so moving it past each quote leaves the caller's
            // view alone.
            code = code.sliced(quote + 1);
        }
        line += code;
        line += m_tail;
        return line;
    }

private:
    QString m_head;
    QString m_tail;
};

} // namespace

// Starts the grid with its title row. The first numbered goods line then lands in row 1, and
// RewriteUpdPrices counts on НомСтр being the row's index.
UpdDocument::UpdDocument() : goods(kColumnCount, 1) { }

// Each part after the region brings its own leading comma, so an absent part leaves no gap, and an
// address without a region code begins with ", ".
QString AdrRFText(QStringView text)
{
    QString address;
    if (const auto code = Attr(text, u"КодРегион=\"")) {
        bool ok = false;
        const int number = code->trimmed().toInt(&ok);
        // A code that is not a number names no region (the old program stopped reading here).
        address += edo::KodRegion(ok ? number : -1);
    }
    if (const auto index = Attr(text, u"Индекс=\""))
        address += QStringLiteral(", ") + *index;
    if (const auto city = Attr(text, u"Город=\""))
        address += QStringLiteral(", ") + *city;
    if (const auto street = Attr(text, u"Улица=\""))
        address += QStringLiteral(", ул. ") + *street;
    if (const auto house = Attr(text, u"Дом=\""))
        address += QStringLiteral(", д.") + *house;
    if (const auto flat = Attr(text, u"Кварт=\""))
        address += QStringLiteral(", к.") + *flat;
    return address;
}

// `goods` must have at least one row, since a line without НомСтр reads and rewrites the last one.
// All cells are prepared in a local list first and stored at the end, after the codes have been
// counted.
void ReadUpdGoodsLine(QStringView line, StringTable &goods, QStringList &codes, QChar separator)
{
    enum Marker { No, Name, Article, ProductCode, Unit, Quantity, Price, Cost, Rate, Amount, Ozon, Count };
    // The order must match the Marker enum, whose values index both this array and `found`. The
    // last marker includes the Идентиф pair, so only the value of that one field is taken, and
    // only when the attributes are written in just this order and spacing.
    static constexpr std::array<QStringView, Count> kMarkers = {u"НомСтр=\"",
                                                                u"НаимТов=\"",
                                                                u"АртикулТов=\"",
                                                                u"КодТов=\"",
                                                                u"ОКЕИ_Тов=\"",
                                                                u"КолТов=\"",
                                                                u"ЦенаТов=\"",
                                                                u"СтТовБезНДС=\"",
                                                                u"НалСт=\"",
                                                                u"СтТовУчНал=\"",
                                                                u"<ИнфПолФХЖ2 Идентиф=\"ID товара\" Значен=\""};
    std::array<std::optional<Range>, Count> found;
    std::vector<QStringView> packageAttributes;
    ScanAttributes(line, kMarkers, found, u"ИдентТрансУпак=\"", packageAttributes);
    const auto text = [&](Marker m) -> std::optional<QString> {
        if (!found[m])
            return std::nullopt;
        return line.mid(found[m]->begin, found[m]->end - found[m]->begin).toString();
    };
    // Does not check that the marker was found, so call it only after testing found[m].
    const auto view = [&](Marker m) { return line.mid(found[m]->begin, found[m]->end - found[m]->begin); };

    const auto number = text(No);
    const int last = goods.RowCount() - 1;
    // A continued line starts from the last row's cells, so most values it does not carry stay.
    // Price and VAT are the exception: they are set again each time, to zero when absent.
    QStringList cells = number ? QStringList() : goods.Rows(last);
    cells.resize(goods.ColCount());
    if (number)
        cells[kNo] = *number;
    if (const auto name = text(Name))
        cells[kName] = XMLtoString(*name);
    if (const auto article = text(Article))
        cells[kArticle] = XMLtoString(*article);
    if (const auto code = text(ProductCode))
        cells[kProductCode] = XMLtoString(*code);
    if (const auto unit = text(Unit))
        cells[kUnit] = *unit;
    if (found[Quantity])
        cells[kQuantity] = WithThousandsSeparator(view(Quantity), separator);
    if (found[Price])
        cells[kPrice] = MoneyCell(view(Price), separator);
    else
        cells[kPrice] = ZeroMoney(separator);
    if (found[Cost])
        cells[kCost] = MoneyCell(view(Cost), separator);
    if (const auto rate = text(Rate))
        cells[kRate] = *rate;
    cells[kVat] = VatCell(line, separator);
    if (found[Amount])
        cells[kAmount] = MoneyCell(view(Amount), separator);
    if (const auto ozon = text(Ozon))
        cells[kOzonId] = *ozon;

    std::vector<QStringView> lineCodes;
    // The codes are gathered by kind and not by their place in the line: КИЗ first, then НомУпак,
    // then the ИдентТрансУпак attributes.
    CollectXmlElements(line, u"<КИЗ>", u"</КИЗ>", lineCodes);
    CollectXmlElements(line, u"<НомУпак>", u"</НомУпак>", lineCodes);
    lineCodes.insert(lineCodes.end(), packageAttributes.begin(), packageAttributes.end());
    // A line without codes leaves the count empty: the loading reads such a row as one
    // without codes.
    if (!lineCodes.empty()) {
        bool counted = false;
        // An empty count reads as 0. On a continued line the codes are added: a row holding 3 that
        // gets 2 more shows 5.
        const int before = cells.at(kCodes).toInt(&counted);
        cells[kCodes] = QString::number((counted ? before : 0) + qsizetype(lineCodes.size()));
        const CodeLines lines(cells);
        for (const QStringView code : lineCodes)
            codes.append(lines.Line(code));
    }

    if (number)
        goods.AppendRow(cells);
    else
        goods.SetRows(last, cells);
}

UpdDocument ReadUpd(const QString &text, QChar separator)
{
    UpdDocument doc;
    const QStringView all(text);
    doc.version = Attr(all, u"ВерсФорм=\"");
    // Anything but exactly "5.01", a missing version included, selects 5.03. ReadHeader and the
    // code below branch on this, so it has to be set before them.
    doc.format503 = !(doc.version && *doc.version == QLatin1String("5.01"));
    if (doc.format503)
        doc.fileId = ReadFileId(all);
    doc.kind = all.contains(u"Функция=\"СЧФДОП\"") ? 0 : 1;
    doc.senderId = Attr(all, u"ИдОтпр=\"");
    doc.receiverId = Attr(all, u"ИдПол=\"");
    if (all.contains(u"<СвСчФакт"))
        ReadHeader(ElementText(all, u"<СвСчФакт", u"</СвСчФакт>"), doc);

    // Without a complete table this view is empty and the loop below ends at its first search.
    const QStringView table = ElementText(all, u"<ТаблСчФакт>", u"</ТаблСчФакт>");
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = table.indexOf(u"<СведТов", from);
        if (at < 0)
            break;
        const qsizetype close = table.indexOf(u"</СведТов>", at);
        if (close < 0)
            break;
        // 10 is the length of </СведТов>, so the line includes its closing tag and the next search
        // begins right after it.
        from = close + 10;
        ReadUpdGoodsLine(table.mid(at, from - at), doc.goods, doc.codes, separator);
    }

    if (all.contains(u"<ОснПер")) {
        const QStringView basis = ElementText(all, u"<ОснПер", u"</ОснПер>");
        // Once <ОснПер exists, a missing number clears the field and a missing date stands for the
        // current one, while a missing name leaves the window's field unchanged.
        doc.basis.number = Attr(basis, u"НомОсн=\"").value_or(QString());
        const auto date = Attr(basis, u"ДатаОсн=\"");
        doc.basis.date = date ? ReadDocDate(*date) : QDate();
        if (const auto name = Attr(basis, u"НаимОсн=\""))
            doc.basis.name = *name;
    }
    // Read after ОснПер because it replaces that number and date, even with empty ones. The name
    // from ОснПер survives when РеквНаимДок is absent.
    if (doc.format503 && all.contains(u"<СвПродПер")) {
        const QStringView basis = ElementText(all, u"<СвПродПер", u"</СвПродПер>");
        doc.basis.number = Attr(basis, u"РеквНомерДок=\"").value_or(QString());
        const auto date = Attr(basis, u"РеквДатаДок=\"");
        doc.basis.date = date ? ReadDocDate(*date) : QDate();
        if (const auto name = Attr(basis, u"РеквНаимДок=\""))
            doc.basis.name = *name;
    }
    return doc;
}

// --- Prices written back ---

namespace {

// Replaces the half-open span from begin to end. Positions refer to the original text, so edits
// can be collected in any order, but their spans must not overlap.
struct Edit {
    qsizetype begin;
    qsizetype end;
    QString text;
};

QString ApplyEdits(QStringView text, std::vector<Edit> &edits)
{
    // The copying below only moves forward and needs the edits sorted by position. For "abcdef"
    // with 1..2 replaced by "X" and 4..5 by nothing the result is "aXcdf".
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.begin < b.begin; });
    QString out;
    out.reserve(text.size() + 64);
    qsizetype at = 0;
    for (const Edit &edit : edits) {
        out += text.mid(at, edit.begin - at);
        out += edit.text;
        at = edit.end;
    }
    out += text.mid(at);
    return out;
}

QString PointNumber(const QString &cell, QChar separator)
{
    return edo::DecimalToPoint(cell, separator).trimmed();
}

// Replaces an existing value only: an empty `value` or an absent attribute adds no edit, so no
// attribute is ever created.
void AttrEdit(QStringView text, QStringView marker, const QString &value, std::vector<Edit> &edits)
{
    if (value.isEmpty())
        return;
    if (const auto range = AttrRange(text, marker))
        edits.push_back({range->begin, range->end, value});
}

qsizetype SkipBlanks(QStringView text, qsizetype at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

const QString kWithoutVat = QStringLiteral("<БезНДС>без НДС</БезНДС>");

// The VAT inside the element that opens at `outerEnd` (just after its start tag): the nested
// <СумНал>value</СумНал> or <БезНДС>без НДС</БезНДС>, switched to the form the rate asks for.
void VatEdit(QStringView text, qsizetype outerEnd, bool withoutVat, const QString &amount, std::vector<Edit> &edits)
{
    // Files written with line breaks and indents have blanks between the outer and the nested tag.
    const qsizetype inner = SkipBlanks(text, outerEnd);
    const QStringView rest = text.mid(inner);
    if (rest.startsWith(u"<СумНал>")) {
        // 8 is the length of <СумНал>, and the 9 used below is that of its closing tag. Switching
        // to "без НДС" replaces the whole nested element, while a new amount replaces only the
        // characters between the tags.
        const qsizetype valueAt = inner + 8;
        const qsizetype close = text.indexOf(u"</СумНал>", valueAt);
        if (close < 0)
            return;
        if (withoutVat)
            edits.push_back({inner, close + 9, kWithoutVat});
        else if (!amount.isEmpty())
            edits.push_back({valueAt, close, amount});
    } else if (rest.startsWith(u"<БезНДС>") && !withoutVat && !amount.isEmpty()) {
        const qsizetype close = text.indexOf(u"</БезНДС>", inner);
        if (close >= 0)
            edits.push_back({inner, close + 9, QStringLiteral("<СумНал>") + amount + QStringLiteral("</СумНал>")});
    }
}

} // namespace

int GoodsLineNumber(QStringView line)
{
    const auto number = Attr(line, u"НомСтр=\"");
    if (!number)
        return 0;
    bool ok = false;
    const int value = number->trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString RewriteGoodsLinePrices(QStringView line, const GoodsLinePrices &row, QChar separator)
{
    if (GoodsLineNumber(line) == 0)
        return line.toString();
    std::vector<Edit> edits;
    AttrEdit(line, u"НалСт=\"", row.rate, edits);
    AttrEdit(line, u"ЦенаТов=\"", PointNumber(row.price, separator), edits);
    AttrEdit(line, u"СтТовБезНДС=\"", PointNumber(row.cost, separator), edits);
    AttrEdit(line, u"СтТовУчНал=\"", PointNumber(row.amount, separator), edits);
    // Finds the outer element, and VatEdit then looks for the nested one right after its 8
    // characters. An empty rate does not tell which form is wanted, so the VAT stays as it is.
    const qsizetype vat = line.indexOf(u"<СумНал>");
    if (vat >= 0 && !row.rate.isEmpty())
        VatEdit(line, vat + 8, row.rate == QStringLiteral("без НДС"), PointNumber(row.vat, separator), edits);
    return ApplyEdits(line, edits);
}

QString RewriteTotalsPrices(QStringView totals, const TotalsPrices &sums, QChar separator)
{
    std::vector<Edit> edits;
    AttrEdit(totals, u"СтТовБезНДСВсего=\"", PointNumber(sums.cost, separator), edits);
    AttrEdit(totals, u"СтТовУчНалВсего=\"", PointNumber(sums.amount, separator), edits);
    const QString vat = PointNumber(sums.vat, separator);
    // 13 is the length of <СумНалВсего>. Only inside this element can the total switch between an
    // amount and "без НДС".
    const qsizetype all = totals.indexOf(u"<СумНалВсего>");
    if (all >= 0) {
        VatEdit(totals, all + 13, sums.withoutVat, vat, edits);
    } else if (!vat.isEmpty()) {
        // Without <СумНалВсего> only the text of the first <СумНал> is replaced; withoutVat plays
        // no part here.
        const qsizetype at = totals.indexOf(u"<СумНал>");
        const qsizetype close = at < 0 ? -1 : totals.indexOf(u"</СумНал>", at + 8);
        if (close >= 0)
            edits.push_back({at + 8, close, vat});
    }
    return ApplyEdits(totals, edits);
}

UpdRewrite RewriteUpdPrices(const QString &text, const StringTable &grid, const TotalsPrices &sums, QChar separator)
{
    const QStringView all(text);
    TotalsPrices totals = sums;
    // The caller's flag is ignored and worked out again from the grid: true only if there are
    // goods rows and each has the rate "без НДС". A grid with just its title row gives false.
    totals.withoutVat = grid.RowCount() > 1;
    const bool format501 = Attr(all, u"ВерсФорм=\"") == QLatin1String("5.01");
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QString rate = grid.Cells(kRate, row);
        // Stops before any text is built, so the caller gets the original and never a half-changed
        // document. Rows are counted from 1, which leaves 0 free to mean success.
        if (format501 && !rate.isEmpty() && !RateAllowed(rate, false))
            return {text, row};
        if (rate != QStringLiteral("без НДС"))
            totals.withoutVat = false;
    }

    QString out;
    out.reserve(text.size() + text.size() / 16);
    // Everything before this position is already in `out`. If a line at 100..200 is rewritten and
    // the next, at 200..300, is skipped, `copied` stays 200 and the skipped line goes out
    // unchanged with the next piece.
    qsizetype copied = 0;
    const qsizetype tableAt = all.indexOf(u"<ТаблСчФакт>");
    const qsizetype tableEnd = tableAt < 0 ? -1 : all.indexOf(u"</ТаблСчФакт>", tableAt);
    if (tableEnd >= 0) {
        qsizetype from = tableAt;
        for (;;) {
            const qsizetype at = all.indexOf(u"<СведТов", from);
            // The search runs over the whole document to keep positions absolute, so hits beyond
            // the table's end have to be refused here.
            if (at < 0 || at > tableEnd)
                break;
            const qsizetype close = all.indexOf(u"</СведТов>", at);
            if (close < 0 || close > tableEnd)
                break;
            from = close + 10;
            const QStringView line = all.mid(at, from - at);
            const int number = GoodsLineNumber(line);
            // The number is used directly as the grid row. Row 0 is the title, and a number past
            // the last row has no values to write.
            if (number <= 0 || number >= grid.RowCount())
                continue;
            out += all.mid(copied, at - copied);
            out += RewriteGoodsLinePrices(line,
                                          {grid.Cells(kRate, number), grid.Cells(kPrice, number),
                                           grid.Cells(kCost, number), grid.Cells(kVat, number),
                                           grid.Cells(kAmount, number)},
                                          separator);
            copied = from;
        }
    }
    // Searching from `copied` keeps the length in the next copy from being negative.
    const qsizetype totalsAt = all.indexOf(u"<ВсегоОп", copied);
    if (totalsAt >= 0) {
        out += all.mid(copied, totalsAt - copied);
        // The view reaches to the end of the document, so the text after the totals is written by
        // this call and needs no further copy.
        out += RewriteTotalsPrices(all.mid(totalsAt), totals, separator);
    } else {
        out += all.mid(copied);
    }
    return {out, 0};
}

} // namespace upd
