/*
 * Turns the bytes of a УПД into the rows, captions and code lines of the document viewer, and
 * words the faults and totals shown with them. DecodeEdoDocument gives the text, FindEdoViewFault
 * tells whether it is whole XML, and ReadEdoView then cuts out the header and the goods table by
 * text search. Inside, values travel as views into that text and are copied once they reach the
 * EdoViewDocument, so the text must outlive the reading only. Amounts are formatted with the
 * caller's decimal separator, and SumEdoView must be given the same one to read them back.
 */
#include "edo/core/edo_view_reader.h"

#include "connection/core/suz_text.h"
#include "edo/core/upd_reader.h"
#include "edo/core/xml_elements.h"
#include "platform/cp1251.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <vector>

namespace edo {

namespace {

constexpr QChar kViewQuote = u'"';

// Indexed by EdoViewColumn, so the order must follow that enum.
const std::array<const char *, kViewColumnCount> kViewTitles = {
    "№",   "Наименование", "ОКЕИ", "ЕИ",         "Кол-во",          "Цена", "Сумма без НДС", "Ставка НДС",
    "НДС", "Сумма с НДС",  "КИ",   "Код товара", "Артикул продавца"};

// Whether the character ends what stands before an attribute's name.
bool ViewNameBoundary(QChar c)
{
    return c.isSpace() || c == u'<';
}

// The value of the first attribute `name` (a whole name: "НомерДок" is not found inside
// "РеквНомерДок"): up to the next quote, or the rest of the text when none follows.
std::optional<QStringView> ViewAttr(QStringView text, QStringView name)
{
    // A hit that fails a test below moves the search on by one character, so a name inside a
    // longer name or inside a value doesn't end it.
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype after = at + name.size();
        if (at == 0 || !ViewNameBoundary(text.at(at - 1)))
            continue;
        // The form must be exactly name="value": blanks around the equals sign or single quotes
        // are not matched. The length test keeps both at() calls inside the text.
        if (after + 1 >= text.size() || text.at(after) != u'=' || text.at(after + 1) != kViewQuote)
            continue;
        qsizetype end = text.indexOf(kViewQuote, after + 2);
        if (end < 0)
            end = text.size();
        return text.sliced(after + 2, end - after - 2);
    }
    return std::nullopt;
}

std::optional<QString> ViewAttrText(QStringView text, QStringView name)
{
    // Copies the value, so the result doesn't depend on the text's lifetime.
    const auto value = ViewAttr(text, name);
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

// From the first `open` through the end of the first `close` after it; the rest of the text
// when the closing tag is missing; empty without `open`.
QStringView ViewElement(QStringView text, QStringView open, QStringView close, bool *found = nullptr)
{
    const qsizetype at = text.indexOf(open);
    if (found)
        *found = at >= 0;
    if (at < 0)
        return {};
    // Callers pass some opening tags without their '>', since attributes may follow the name. The
    // closing tag is looked for only after the opening one.
    const qsizetype closeAt = text.indexOf(close, at + open.size());
    return closeAt < 0 ? text.sliced(at) : text.sliced(at, closeAt + close.size() - at);
}

EdoViewParty ReadViewParty(QStringView text)
{
    EdoViewParty party;
    // An organisation's name wins; otherwise the person's name parts that are present are joined
    // by single blanks, and entities are decoded after joining. With none of them the name stays
    // unset.
    if (const auto org = ViewAttr(text, u"НаимОрг")) {
        party.name = XMLtoString(org->toString());
    } else {
        QStringList names;
        for (const QStringView part : {u"Фамилия", u"Имя", u"Отчество"})
            if (const auto value = ViewAttr(text, part))
                names << value->toString();
        if (!names.isEmpty())
            party.name = XMLtoString(names.join(u' '));
    }
    // КПП decides the form: ИННЮЛ="77" with КПП="99" gives "77/99", and a missing ИННЮЛ gives
    // "/99". The plain numbers are tried only without a КПП.
    if (const auto kpp = ViewAttr(text, u"КПП"))
        party.innKpp = ViewAttr(text, u"ИННЮЛ").value_or(QStringView()).toString() + u'/' + kpp->toString();
    else if (const auto inn = ViewAttr(text, u"ИННФЛ"))
        party.innKpp = inn->toString();
    else if (const auto org = ViewAttr(text, u"ИННЮЛ")) // an organisation without a KPP (a marketplace)
        party.innKpp = org->toString();
    // A ready address text is preferred; otherwise the address is put together from the party's
    // whole element.
    if (const auto address = ViewAttr(text, u"АдрТекст"))
        party.address = XMLtoString(address->toString());
    else
        party.address = upd::AdrRFText(text);
    return party;
}

void ReadViewHeader(QStringView text, EdoViewDocument &doc)
{
    // НомерСчФ and ДатаСчФ are tried before НомерДок and ДатаДок, number and date each on its own.
    // With neither number nor date the caption is set but empty.
    auto number = ViewAttr(text, u"НомерСчФ");
    if (!number)
        number = ViewAttr(text, u"НомерДок");
    auto date = ViewAttr(text, u"ДатаСчФ");
    if (!date)
        date = ViewAttr(text, u"ДатаДок");
    QString caption = number.value_or(QStringView()).toString();
    if (date)
        caption += QStringLiteral(" от ") + date->toString();
    doc.numberDate = caption;
    // The currency line stays unset without КодОКВ, while a code other than 643 sets it to an
    // empty text.
    if (const auto currency = ViewAttr(text, u"КодОКВ"))
        doc.currency = *currency == u"643" ? QStringLiteral("Валюта: российский рубль, 643") : QString();
    bool found = false;
    const QStringView seller = ViewElement(text, u"<СвПрод", u"</СвПрод>", &found);
    if (found)
        doc.seller = ReadViewParty(seller);
    const QStringView buyer = ViewElement(text, u"<СвПокуп", u"</СвПокуп>", &found);
    if (found)
        doc.buyer = ReadViewParty(buyer);
}

// The attributes a goods line shows, found in one walk over the line's quotes.
enum ViewLineAttr {
    kLineNo,
    kLineName,
    kLineOkei,
    kLineQuantity,
    kLinePrice,
    kLineCost,
    kLineRate,
    kLineAmount,
    kLineProductCode,
    kLineArticle,
    kLineAttrCount
};
// The order must match ViewLineAttr: ScanViewLine stores a value under the index of its name here.
constexpr std::array<QStringView, kLineAttrCount> kViewLineNames = {
    u"НомСтр",      u"НаимТов", u"ОКЕИ_Тов",   u"КолТов", u"ЦенаТов",
    u"СтТовБезНДС", u"НалСт",   u"СтТовУчНал", u"КодТов", u"АртикулТов"};
constexpr QStringView kViewPackageName = u"ИдентТрансУпак";

// Holds views into the scanned line, valid only as long as its text. The first value of each known
// name is kept, but every package code is, since a line may list several.
struct ViewLineScan {
    std::array<std::optional<QStringView>, kLineAttrCount> first;
    std::vector<QStringView> packages;
};

// Every quote after a '=' opens a value; the name before it runs back to a blank or '<'.
ViewLineScan ScanViewLine(QStringView line)
{
    ViewLineScan scan;
    for (qsizetype quote = line.indexOf(kViewQuote); quote >= 0;) {
        const qsizetype next = line.indexOf(kViewQuote, quote + 1);
        // A closing quote is normally skipped here because no '=' stands before it. In x="ab=" it
        // does pass, but the name read back is then x="ab, which matches no known name.
        if (quote >= 2 && line.at(quote - 1) == u'=') {
            qsizetype start = quote - 1;
            while (start > 0 && !ViewNameBoundary(line.at(start - 1)))
                --start;
            // As in ViewAttr, a name at the very start of the text, with no boundary before it,
            // doesn't count.
            if (start > 0) {
                const QStringView name = line.sliced(start, quote - 1 - start);
                const qsizetype end = next < 0 ? line.size() : next;
                const QStringView value = line.sliced(quote + 1, end - quote - 1);
                if (name == kViewPackageName) {
                    scan.packages.push_back(value);
                } else {
                    for (int i = 0; i < kLineAttrCount; ++i)
                        if (!scan.first[i] && name == kViewLineNames[i]) {
                            scan.first[i] = value;
                            break;
                        }
                }
            }
        }
        quote = next;
    }
    return scan;
}

// The VAT of a goods line: the inner value of СумНал, zero for БезНДС or none.
QString ViewVatCell(QStringView line, QChar separator)
{
    // The outer and inner tags share the name СумНал. For <СумНал><СумНал>12.5</СумНал></СумНал>
    // the part between the first name and the first closing tag is "><СумНал>12.5"; the inner name
    // is at 2, and cutting 2 + 7 characters leaves "12.5".
    const qsizetype at = line.indexOf(u"СумНал");
    if (at < 0)
        return EdoViewZero(separator);
    const qsizetype begin = at + 6;
    qsizetype end = line.indexOf(u"</СумНал>", begin);
    if (end < 0)
        end = line.size();
    QStringView part = line.sliced(begin, end - begin);
    const qsizetype inner = part.indexOf(u"СумНал");
    // Through the inner tag's name and its '>' (without an inner tag, six characters).
    part = part.sliced(std::min(part.size(), inner < 0 ? qsizetype(6) : inner + 7));
    // Without an inner СумНал the cut of six characters may go through the opening <БезНДС>, but
    // the name in its closing tag is still found.
    if (part.contains(u"БезНДС"))
        return EdoViewZero(separator);
    return EdoViewAmount(part, separator);
}

QString ViewCodeLine(const QString &no, QStringView code, const QString &tail)
{
    QString line;
    // The eight spare characters cover the two of ;" and the five by which one quote grows as
    // &quot;, so a usual code needs no second allocation.
    line.reserve(no.size() + code.size() + tail.size() + 8);
    line += no;
    line += QLatin1String(";\"");
    // Each pass cuts the handled part off the view, so the search goes on in the rest. Other
    // characters are copied as the document writes them, entities included.
    for (qsizetype quote = code.indexOf(kViewQuote); quote >= 0; quote = code.indexOf(kViewQuote)) {
        line += code.first(quote);
        line += QLatin1String("&quot;");
        code = code.sliced(quote + 1);
    }
    line += code;
    line += tail;
    return line;
}

void ReadViewGoodsLine(QStringView line, EdoViewDocument &doc, QChar separator)
{
    const ViewLineScan scan = ScanViewLine(line);
    const auto text = [&](ViewLineAttr a) { return scan.first[a]->toString(); };
    StringTable &goods = doc.goods;
    // Only a line with НомСтр opens a row. Without it the cells below are written to the last row,
    // and the codes are added to that row's count.
    if (scan.first[kLineNo]) {
        goods.AppendRow({text(kLineNo)});
    }
    const int row = goods.RowCount() - 1;
    QStringList cells = goods.Rows(row);
    // The new row was given its first cell only; the resize makes every column index below valid.
    cells.resize(kViewColumnCount);
    if (scan.first[kLineName])
        cells[kViewName] = XMLtoString(text(kLineName));
    if (scan.first[kLineOkei])
        cells[kViewOkei] = text(kLineOkei);
    // Quantity, unit code and rate are shown as written, while price and sums go through
    // EdoViewAmount. An absent attribute leaves its cell alone, but the VAT cell is always
    // written.
    if (scan.first[kLineQuantity])
        cells[kViewQuantity] = text(kLineQuantity);
    if (scan.first[kLinePrice])
        cells[kViewPrice] = EdoViewAmount(*scan.first[kLinePrice], separator);
    if (scan.first[kLineCost])
        cells[kViewCost] = EdoViewAmount(*scan.first[kLineCost], separator);
    if (scan.first[kLineRate])
        cells[kViewRate] = text(kLineRate);
    cells[kViewVat] = ViewVatCell(line, separator);
    if (scan.first[kLineAmount])
        cells[kViewAmount] = EdoViewAmount(*scan.first[kLineAmount], separator);
    // Codes and articles carry entities like the names do.
    if (scan.first[kLineProductCode])
        cells[kViewProductCode] = XMLtoString(text(kLineProductCode));
    if (scan.first[kLineArticle])
        cells[kViewArticle] = XMLtoString(text(kLineArticle));

    // The order of collecting is the order in doc.codes: КИЗ, then НомУпак, then the package
    // attributes.
    std::vector<QStringView> codes;
    CollectXmlElements(line, u"<КИЗ>", u"</КИЗ>", codes);
    CollectXmlElements(line, u"<НомУпак>", u"</НомУпак>", codes);
    codes.insert(codes.end(), scan.packages.begin(), scan.packages.end());
    const qint64 count = qint64(codes.size());
    if (cells[kViewCodes].isEmpty()) {
        cells[kViewCodes] = QString::number(count);
    } else {
        bool ok = false;
        // A count already in the row is added to: "3" and two more codes give "5". A cell that is
        // not a number counts as 0.
        const qint64 before = cells[kViewCodes].trimmed().toLongLong(&ok);
        cells[kViewCodes] = QString::number((ok ? before : 0) + count);
    }
    // Stored before the early return, so a line without codes still shows its cells and a count of
    // 0.
    goods.SetRows(row, cells);

    if (codes.empty())
        return;
    const QString &no = cells[kViewNo];
    QString name = cells[kViewName];
    // The name was decoded for the grid, so its quotes become entities again; a bare one would end
    // the quoted field too early.
    name.replace(kViewQuote, QLatin1String("&quot;"));
    const QString tail =
        QStringLiteral("\";;\"") + name + QStringLiteral("\";\"") + cells[kViewPrice] + QStringLiteral("\";") + no;
    for (const QStringView code : codes)
        doc.codes.append(ViewCodeLine(no, code, tail));
}

// Undoes EdoViewAmount: "    12,50" with a comma gives 12.5. NaN marks a text that is not a finite
// number, so callers can tell it from a real zero.
double ViewNumber(QString text, QChar separator)
{
    text = text.trimmed();
    if (separator != u'.')
        text.replace(separator, u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : std::nan("");
}

} // namespace

// The one starting row is the title row, so the goods rows appended by ReadViewGoodsLine begin at
// 1.
EdoViewDocument::EdoViewDocument() : goods(kViewColumnCount, 1) { }

QString EdoViewTitle(int column)
{
    return column >= 0 && column < kViewColumnCount ? QString::fromUtf8(kViewTitles[column]) : QString();
}

QString DecodeEdoDocument(const QByteArray &bytes)
{
    static const QByteArray cp1251FileId = ToCp1251(QStringLiteral("ИдФайл=\""));
    // Looked for in the raw bytes before any decoding, as the name and its quote in cp1251 bytes
    // settle the code page.
    if (bytes.contains(cp1251FileId))
        return FromCp1251(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder does its work when its result is turned into a QString, so hasError() has a
    // meaning only after this line.
    QString text = utf8.decode(bytes);
    // A windows-1251 document without its file id is not UTF-8 either.
    if (utf8.hasError())
        return FromCp1251(bytes);
    return text;
}

EdoViewDocument ReadEdoView(QStringView text, QChar separator)
{
    EdoViewDocument doc;
    doc.fileId = ViewAttrText(text, u"ИдФайл");
    if (const auto function = ViewAttr(text, u"Функция")) {
        // Another Функция leaves the kind unset.
        if (*function == u"СЧФДОП")
            doc.kind = QStringLiteral("  Счет-фактура № ");
        else if (*function == u"ДОП")
            doc.kind = QStringLiteral("  Товарная накладная № ");
    }
    bool found = false;
    const QStringView header = ViewElement(text, u"<СвСчФакт", u"</СвСчФакт>", &found);
    if (found)
        ReadViewHeader(header, doc);

    // Goods lines are looked for inside the table only; without a table the view is empty and the
    // loop doesn't run.
    const QStringView table = ViewElement(text, u"<ТаблСчФакт>", u"</ТаблСчФакт>");
    for (qsizetype at = table.indexOf(u"<СведТов"); at >= 0; at = table.indexOf(u"<СведТов", at)) {
        const qsizetype close = table.indexOf(u"</СведТов>", at);
        // 10 is the length of "</СведТов>". A line without its closing tag runs to the end of the
        // table, which leaves nothing more to read.
        const qsizetype end = close < 0 ? table.size() : close + 10;
        ReadViewGoodsLine(table.sliced(at, end - at), doc, separator);
        if (close < 0)
            break;
        at = end;
    }
    return doc;
}

std::optional<EdoViewFault> FindEdoViewFault(QStringView text)
{
    const QStringView content = text.trimmed();
    // trimmed() doesn't take off a byte-order mark, so a text of the mark alone is tested for
    // separately.
    if (content.isEmpty() || (content.size() == 1 && content.front() == QChar::ByteOrderMark))
        return EdoViewFault{EdoViewFault::Empty, 1, 1};
    // The reader gets the untrimmed text, so the line and position count from the real start of
    // the document, leading blanks included.
    QXmlStreamReader xml(text.toString());
    // Reading to the end is what brings out a fault anywhere in the text; atEnd() also turns true
    // on an error.
    while (!xml.atEnd())
        xml.readNext();
    if (!xml.hasError())
        return std::nullopt;
    EdoViewFault fault;
    // The reader counts the characters it took in the line: the last is where it stopped.
    fault.line = qMax<qint64>(1, xml.lineNumber());
    fault.position = qMax<qint64>(1, xml.columnNumber());
    // front() has a character to return even after the mark is cut off: the content is trimmed and
    // longer than the mark, so its last character is not a blank.
    const QChar first = content.front() == QChar::ByteOrderMark ? content.sliced(1).trimmed().front() : content.front();
    // Tested before the reader's error, so a text that doesn't begin with '<' is called foreign
    // even if the reader says it ended too soon. Other errors keep the default kind, Broken.
    if (first != u'<')
        fault.kind = EdoViewFault::NotXml;
    else if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        fault.kind = EdoViewFault::Cut;
    return fault;
}

QString EdoViewFaultText(const EdoViewFault &fault)
{
    QString what;
    switch (fault.kind) {
    // An empty document has no useful place to name, so this text goes without line and position.
    case EdoViewFault::Empty: return QStringLiteral("документ пуст");
    case EdoViewFault::NotXml: what = QStringLiteral("это не XML-документ"); break;
    case EdoViewFault::Cut: what = QStringLiteral("текст документа обрывается"); break;
    case EdoViewFault::Broken: what = QStringLiteral("нарушена разметка XML"); break;
    }
    return what + QStringLiteral(" (строка ") + QString::number(fault.line) + QStringLiteral(", позиция ")
           + QString::number(fault.position) + u')';
}

QString EdoUnreadDocumentText(const QString &id, const EdoViewFault &fault)
{
    const QString lead = id.isEmpty()
                             ? QStringLiteral("Не удалось прочитать документ: ")
                             : QStringLiteral("Не удалось прочитать документ ЭДО лайт «") + id + QStringLiteral("»: ");
    return lead + EdoViewFaultText(fault);
}

QString EdoUnreadFileText(const QString &fileName, const EdoViewFault &fault)
{
    return QStringLiteral("Не удалось прочитать файл ") + fileName + QStringLiteral(": ") + EdoViewFaultText(fault);
}

QString EdoViewAmount(QStringView text, QChar separator)
{
    bool ok = false;
    // The number is read with a point whatever the user's locale; "12,5" is no number here and
    // becomes 0.
    double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // At least nine characters wide: 12.5 gives "    12.50", and longer numbers are not cut. The
    // format always writes a point, which the next step swaps for the separator.
    QString shown = QString::asprintf("%9.2f", value);
    shown.replace(u'.', separator);
    return shown;
}

QString EdoViewZero(QChar separator)
{
    // Not padded, unlike the zero EdoViewAmount gives.
    return QStringLiteral("0") + separator + QStringLiteral("00");
}

bool EdoViewRowHasCodes(const QString &count)
{
    // A comparison of texts, which fits the plain numbers ReadViewGoodsLine writes; an empty cell
    // means no codes.
    return !count.isEmpty() && count != u"0";
}

EdoViewTotals SumEdoView(const StringTable &goods, QChar separator)
{
    EdoViewTotals totals;
    // Starts at 1 to pass over the title row.
    for (int row = 1; row < goods.RowCount(); ++row) {
        const double amount = ViewNumber(goods.Cells(kViewAmount, row), separator);
        // Adding a NaN would turn the whole sum into NaN, so such cells are skipped.
        if (!std::isnan(amount))
            totals.amount += amount;
        const QString count = goods.Cells(kViewCodes, row);
        bool ok = false;
        const qint64 codes = count.trimmed().toLongLong(&ok);
        if (ok)
            totals.codes += codes;
        if (EdoViewRowHasCodes(count))
            totals.anyCodes = true;
    }
    return totals;
}

QString EdoViewTotalsText(const EdoViewTotals &totals, const QLocale &locale)
{
    QLocale grouped = locale;
    // Works on a copy of the locale, since grouping may be switched off in the one passed in.
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QStringLiteral("Всего к оплате: ") + grouped.toString(totals.amount, 'f', 2)
           + QStringLiteral("      Кодов в документе: ") + grouped.toString(totals.codes);
}

} // namespace edo
