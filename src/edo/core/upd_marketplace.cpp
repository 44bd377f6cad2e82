/*
 * Completes a loaded УПД by finding fixed markers in its text and replacing or inserting parts
 * there, rather than building the document anew. Each TextXmlEdo function takes the loaded text
 * with the window's values and returns a MarketplaceResult: either a text with a file name, or an
 * empty text with a message. The marketplace builders put a fresh file id into the document and
 * name the file after it, and most of their paths also write the signer. TextXmlEdoDM instead
 * passes every goods line through ReplaceTovarDM and the totals through ReplaceItogDM.
 * MarketplaceFileBytes comes last and turns the finished text into the bytes of the file. No state
 * is kept between calls.
 */
#include "edo/core/upd_marketplace.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/edo_texts.h"
#include "edo/core/upd_body.h"
#include "edo/core/upd_checks.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "edo/core/vat_rates.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"

#include <QRegularExpression>

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

namespace upd {

namespace {

const QString kLf = QStringLiteral("\n");
// TextXmlEdoWB compares the start of a loaded text with this exact string, so a declaration that
// differs even in case or spacing counts as another one and is replaced.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
const QString kDuties = QStringLiteral("Должностные обязанности");
const QString kFileIdAttr = QStringLiteral("ИдФайл=\"");
// Serves both as a search marker and as the text written, so it has to match the loaded documents
// character for character.
const QString kNoVatElement = QStringLiteral("<БезНДС>без НДС</БезНДС>");
// Compared with the grid's rate cell as it stands, without trimming or case folding.
const QString kNoVatRate = QStringLiteral("без НДС");

// Puts a blank before the name, so calls can be chained straight after a tag name. The value is
// escaped here and must be passed raw; trimming is left to the caller.
QString Attr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QString::fromUtf8(name) + QStringLiteral("=\"") + edo::EdoXmlEscape(value)
           + QLatin1Char('"');
}

// Starts from a new result, so nothing filled in before the refusal, such as the code count or
// flags, reaches the caller. The empty text is what makes MarketplaceResult::Refused() true.
MarketplaceResult Refused(const QString &message)
{
    MarketplaceResult r;
    r.message = message;
    return r;
}

QString NotUpdMessage(const QString &marker)
{
    return QStringLiteral("В загруженном файле нет элемента %1: это не УПД. Документ не сформирован").arg(marker);
}

// <ФИО .../> of the signer: surname, name, and the patronymic when there is one.
QString SignerName(const MarketplaceParams &p)
{
    // The tag is left open on purpose: OzonSigner501 appends the "/>" itself.
    QString fio = QStringLiteral("<ФИО") + Attr("Фамилия", p.surname.trimmed()) + Attr("Имя", p.name.trimmed());
    if (!p.patronymic.trimmed().isEmpty())
        fio += Attr("Отчество", p.patronymic.trimmed());
    return fio;
}

bool IsPersonSeller(const MarketplaceParams &p)
{
    // An entrepreneur's INN has 12 digits and a company's has 10. Only the length is looked at.
    return p.sellerInn.trimmed().size() == 12;
}

bool HasOgrnip(const MarketplaceParams &p)
{
    // An OGRNIP has 15 digits and a company's OGRN has 13, so the length tells whether the number
    // can stand in the entrepreneur's signer.
    return p.ogrn.trimmed().size() == 15;
}

// The range of the value of the first `attr="` at or after `from`: [start, end).
bool AttrValueRange(const QString &text, const QString &attrWithQuote, qsizetype from, qsizetype &start, qsizetype &end)
{
    const qsizetype at = text.indexOf(attrWithQuote, from);
    if (at < 0)
        return false;
    // The output indexes are usable only when the result is true: start is already set when the
    // closing quote turns out to be absent and end is -1.
    start = at + attrWithQuote.size();
    end = text.indexOf(QLatin1Char('"'), start);
    return end >= 0;
}

// Swaps only the value between the quotes. The id goes in as given, so callers escape it first.
// `found` is written on every call and must not be null; when it comes back false the text is
// unchanged.
QString ReplaceFirstFileId(const QString &text, const QString &fileId, bool *found)
{
    qsizetype start = 0, end = 0;
    *found = AttrValueRange(text, kFileIdAttr, 0, start, end);
    if (!*found)
        return text;
    return text.left(start) + fileId + text.mid(end);
}

QString FileIdMissingMessage()
{
    return QStringLiteral("В загруженном файле отсутствует обязательный реквизит \"ИдФайл\"") + kCrLf
           + QStringLiteral("Подписать его не возможно");
}

QString FileId501(const MarketplaceParams &p)
{
    // The upd:: qualifier is needed: inside this function the plain name finds only this
    // one-argument overload, which hides the four-argument one of the enclosing namespace.
    return upd::FileId501(p.buyerEdo, p.sellerEdo, p.date, p.guid);
}

QString FileId503(const MarketplaceParams &p, const QString &flags)
{
    return upd::FileId503(p.buyerEdo, p.sellerEdo, p.date, p.guid, flags);
}

SignerValues SignerOf(const MarketplaceParams &p)
{
    // The values are matched by position, so their order here must follow SignerValues.
    return {p.sellerInn, p.sellerName, p.ogrn, p.post, p.surname, p.name, p.patronymic};
}

// The one-line signer of an OZON 5.01 document, closing the document.
QString OzonSigner501(const MarketplaceParams &p)
{
    // Chooses the signer's form by the length of the INN. With 12 digits it writes an <ИП>, whose
    // basis is the OGRNIP if that has 15 characters and the duties phrase otherwise; in the latter
    // case the СвГосРегИП attribute is left out. With any other length it writes a <ЮЛ> with the
    // organisation's name and post.
    const QString inn = p.sellerInn.trimmed();
    QString s;
    if (IsPersonSeller(p)) {
        s = QStringLiteral("<Подписант ОблПолн=\"3\" Статус=\"4\"");
        if (HasOgrnip(p))
            s += Attr("ОснПолн", p.ogrn.trimmed()) + QStringLiteral("><ИП") + Attr("ИННФЛ", inn)
                 + Attr("СвГосРегИП", p.ogrn.trimmed()) + QLatin1Char('>');
        else
            s += Attr("ОснПолн", kDuties) + QStringLiteral("><ИП") + Attr("ИННФЛ", inn) + QLatin1Char('>');
        s += SignerName(p) + QStringLiteral("/></ИП>");
    } else {
        s = QStringLiteral("<Подписант ОблПолн=\"3\" Статус=\"1\"") + Attr("ОснПолн", kDuties) + QStringLiteral("><ЮЛ")
            + Attr("ИННЮЛ", inn) + Attr("НаимОрг", p.sellerName) + Attr("Должн", p.post) + QLatin1Char('>')
            + SignerName(p) + QStringLiteral("/></ЮЛ>");
    }
    // Also closes <Документ> and <Файл>: TextXmlEdoOZ cuts the loaded text off before its signer,
    // so these end tags are no longer there.
    return s + QStringLiteral("</Подписант></Документ></Файл>");
}

// The document up to "</СвПродПер>", then the window's signer and the document's end.
QString WithSigner503(const QString &text, qsizetype transferEnd, const MarketplaceParams &p, QString &error)
{
    // transferEnd is the index just past the closing tag. Whatever followed it, the old signer
    // included, is dropped. The text is returned even when SignerLines503 reports a problem, so
    // the caller has to look at `error` before using it.
    return text.left(transferEnd) + kLf + SignerLines503(SignerOf(p), error) + QStringLiteral("  </Документ>") + kLf
           + QStringLiteral("</Файл>");
}

QString Upper(const QString &text)
{
    return text.trimmed().toUpper();
}

// ---- re-rated goods lines ----

// A number of the grid as the document writes it: a point, two decimals.
std::optional<QString> Amount(const QString &cell, QChar separator)
{
    // With "," as the separator a cell "12,5" becomes "12.50". An empty result means the cell is
    // no number, and the callers then refuse the document.
    const std::optional<long double> value = CellNumber(cell, separator);
    if (!value)
        return std::nullopt;
    return FormatAmount(*value, QLatin1Char('.'));
}

// The attribute's value replaced in the start tag [0, tagEnd) of the text; nothing when it lacks it.
void ReplaceAttr(QString &text, qsizetype tagEnd, const char *name, const QString &value)
{
    static const QString space = QStringLiteral(" ");
    // The leading blank keeps the name from matching the tail of a longer attribute name.
    const QString marker = space + QString::fromUtf8(name) + QStringLiteral("=\"");
    qsizetype start = 0, end = 0;
    // A match beyond the start tag belongs to a nested or later element and is left alone. A
    // tagEnd of -1 also ends here, since every found end is greater.
    if (!AttrValueRange(text, marker, 0, start, end) || end > tagEnd)
        return;
    text = text.left(start) + value + text.mid(end);
}

// The VAT of a line or of the totals: the inner element's text, or "without VAT" where
// there is none. A `noVat` of the totals only keeps their "without VAT" (a document of 0%
// lines keeps its VAT of 0.00).
void ReplaceVat(QString &text, qsizetype from, const QString &vat, bool noVat, bool keepInner = false)
{
    const QString open = QStringLiteral("<СумНал>");
    const QString close = QStringLiteral("</СумНал>");
    const qsizetype inner = text.indexOf(open, from);
    const qsizetype noVatAt = text.indexOf(kNoVatElement, from);
    // Whichever of the two forms comes first after `from` is taken, so that an element further on
    // is not changed in place of this one.
    if (inner >= 0 && (noVatAt < 0 || inner < noVatAt)) {
        const qsizetype start = inner + open.size();
        const qsizetype end = text.indexOf(close, start);
        if (end < 0)
            return;
        // Without VAT the whole element gives way to <БезНДС>; otherwise only the text between its
        // tags changes. For the totals keepInner is set, so a VAT of 0.00 is written as a number.
        text = noVat && !keepInner ? text.left(inner) + kNoVatElement + text.mid(end + close.size())
                                   : text.left(start) + vat + text.mid(end);
    } else if (noVatAt >= 0 && !noVat) {
        // The reverse change: a line that had no VAT gets an amount, so <БезНДС> is replaced by a
        // <СумНал> element. With noVat set, neither branch runs and the element stays.
        text = text.left(noVatAt) + open + vat + close + text.mid(noVatAt + kNoVatElement.size());
    }
}

// ---- codes put into an OZON document ----

// The end of the start tag that begins at `at` ('<'): the index of its '>'.
qsizetype StartTagEnd(const QByteArray &xml, qsizetype at)
{
    // Holds the quote character that opened the current attribute value, or 0 outside one. A ">"
    // is allowed inside a quoted value and must not be taken for the end of the tag.
    char quote = 0;
    for (qsizetype i = at; i < xml.size(); ++i) {
        const char c = xml.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

// One edit of the UTF-8 bytes: at offset `at`, `removed` bytes give way to `text`. Offsets refer
// to the unedited document, and `removed` is 0 for a pure insertion.
struct Splice {
    qsizetype at;
    qsizetype removed;
    QByteArray text;
};

} // namespace

MarketplaceResult TextXmlEdoOZ(const QString &loaded, const MarketplaceParams &p)
{
    MarketplaceResult r;
    // Every version other than 5.02 and 5.03, an empty one included, takes the 5.01 path.
    if (p.version != QLatin1String("5.02") && p.version != QLatin1String("5.03")) {
        const QString documentMark = QStringLiteral("<Документ КНД=");
        const qsizetype document = loaded.indexOf(documentMark);
        if (document < 0)
            return Refused(NotUpdMessage(QStringLiteral("\"Документ\"")));
        const qsizetype signer = loaded.indexOf(QStringLiteral("<Подписант ОблПолн="), document);
        if (signer < 0)
            return Refused(NotUpdMessage(QStringLiteral("\"Подписант\"")));
        const QString fileId = FileId501(p);
        const QString header = kDeclaration + kLf + QStringLiteral("<Файл") + Attr("ИдФайл", fileId)
                               + QStringLiteral(" ВерсФорм=\"5.01\" ВерсПрог=\"Korvana\"><СвУчДокОбор")
                               + Attr("ИдОтпр", p.sellerEdo.trimmed()) + Attr("ИдПол", p.buyerEdo.trimmed())
                               + QLatin1Char('>') + OperatorRecord() + QStringLiteral("</СвУчДокОбор>");
        // Only the part from <Документ up to its signer is kept from the loaded text. The header
        // before it and the signer after it are written anew with the window's participants.
        r.text = header + loaded.mid(document, signer - document) + OzonSigner501(p);
        r.fileName = fileId + QStringLiteral(".xml");
        return r;
    }

    r.codeCount = p.codeCount.isEmpty() ? QStringLiteral("0") : p.codeCount;
    bool ok = false;
    const int codes = r.codeCount.trimmed().toInt(&ok);
    // A count that does not parse as an integer is treated like 0: the flags are then those of a
    // document without codes.
    r.flags = FileFlags(ok && codes != 0, false);
    // The name prefix, date and unique part come from the loaded document's own id; only the
    // participants and the flags are new. The same string becomes the ИдФайл value, escaped, and
    // the file name, unescaped.
    const QString fileId = p.nameUpdFile + QLatin1Char('_') + p.buyerEdo.trimmed() + QLatin1Char('_')
                           + p.sellerEdo.trimmed() + QLatin1Char('_') + p.dateEdoFile + QLatin1Char('_') + p.uidEdoFile
                           + QLatin1Char('_') + r.flags;
    bool found = false;
    QString text = ReplaceFirstFileId(loaded, edo::EdoXmlEscape(fileId), &found);
    if (!found)
        return Refused(FileIdMissingMessage());
    // The signer is compared by name only, ignoring case and outer blanks. When the dialog named
    // the same person, the loaded signer block stays as it was.
    const bool sameSigner = Upper(p.surnameFile) == Upper(p.surname) && Upper(p.nameFile) == Upper(p.name)
                            && Upper(p.patronymicFile) == Upper(p.patronymic);
    const QString transfer = QStringLiteral("</СвПродПер>");
    const qsizetype transferAt = text.indexOf(transfer);
    QString error;
    if (!sameSigner && transferAt >= 0)
        text = WithSigner503(text, transferAt + transfer.size(), p, error);
    if (!error.isEmpty())
        return Refused(error);
    r.text = text;
    r.fileName = fileId + QStringLiteral(".xml");
    return r;
}

MarketplaceResult TextXmlEdoOZnull(const QString &loaded, const MarketplaceParams &p, const QStringList &tableCodes,
                                   TCustomIniFile &ozonIds)
{
    QStringList codes;
    QStringList gtins;
    // A code must be longer than "01" plus the 14 digits of the GTIN, that is 16 characters, to
    // carry anything besides them. For instance 0104600000000017215abc gives the GTIN
    // 04600000000017.
    for (const QString &code : tableCodes) {
        if (code.trimmed().size() <= 16)
            continue;
        codes << code;
        gtins << code.mid(2, 14);
    }
    gtins.sort();
    gtins.removeDuplicates();
    // Runs parallel to gtins: the id at an index belongs to the GTIN at the same index. Neither
    // list may be reordered after this, because the row loop goes from id to GTIN by that index.
    QStringList gtinOzonIds;
    for (const QString &gtin : std::as_const(gtins))
        gtinOzonIds << ozonIds.ReadString(gtin, QStringLiteral("OzonId"), QStringLiteral("0"));

    // The parser is told the buffer is UTF-8, so it ignores the encoding the declaration names.
    // pugixml's offsets are then byte offsets into this array, which is why all edits are made on
    // the bytes and not on the QString.
    const QByteArray xml = loaded.toUtf8();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default, pugi::encoding_utf8))
        return Refused(QStringLiteral("ОШИБКА!") + kCrLf
                       + QStringLiteral("Загружен xml-документ с некорректной структурой"));
    const pugi::xml_node root = doc.document_element();

    // Anything but "0" counts as a document with codes, an empty count included.
    const QString flags =
        p.codeCount.trimmed() == QLatin1String("0") ? FileFlags(false, false) : FileFlags(true, p.tobaccoFlags);
    const QString fileId = FileId503(p, flags);
    std::vector<Splice> splices;
    {
        // offset_debug() points at the element's name, so one less is its "<".
        const qsizetype rootAt = qsizetype(root.offset_debug()) - 1;
        const qsizetype rootEnd = StartTagEnd(xml, rootAt);
        const QByteArray marker = QByteArrayLiteral(" ") + QStringLiteral("ИдФайл").toUtf8() + QByteArrayLiteral("=\"");
        // The id has to lie within the root's start tag; the same attribute name found later in
        // the document does not count.
        const qsizetype at = xml.indexOf(marker, rootAt);
        if (rootAt < 0 || at < 0 || at > rootEnd)
            return Refused(FileIdMissingMessage());
        const qsizetype start = at + marker.size();
        const qsizetype end = xml.indexOf('"', start);
        splices.push_back({start, end - start, edo::EdoXmlEscape(fileId).toUtf8()});
    }

    const pugi::xml_node table = root.child("Документ").child("ТаблСчФакт");
    // pugixml is used only to find the rows and their offsets. The tree is never changed or
    // written out, so the formatting of the loaded text survives.
    for (pugi::xml_node row = table.child("СведТов"); row; row = row.next_sibling("СведТов")) {
        const QString ozonId = QString::fromUtf8(row.child("ИнфПолФХЖ2").attribute("Значен").value());
        const pugi::xml_node extra = row.child("ДопСведТов");
        if (ozonId.isEmpty() || !extra)
            continue;
        // The first GTIN with this id wins. A row whose id no GTIN of the table has is left
        // without codes.
        const qsizetype index = gtinOzonIds.indexOf(ozonId);
        if (index < 0)
            continue;
        const QString &gtin = gtins.at(index);
        QStringList taken;
        // Taken codes are removed from the list, so a code is written into one row only: a second
        // row with the same id finds none left and is skipped. Walking backwards keeps the indexes
        // still to be visited valid after removeAt, and puts the codes into the row in reverse
        // table order.
        for (qsizetype i = codes.size() - 1; i >= 0; --i) {
            if (codes.at(i).mid(2, 14) == gtin) {
                taken << codes.at(i);
                codes.removeAt(i);
            }
        }
        if (taken.isEmpty())
            continue;
        QString block = QStringLiteral("<НомСредИдентТов>");
        for (const QString &code : std::as_const(taken))
            block += QStringLiteral("<КИЗ>") + edo::EdoXmlEscape(code) + QStringLiteral("</КИЗ>");
        block += QStringLiteral("</НомСредИдентТов>");
        const qsizetype at = qsizetype(extra.offset_debug()) - 1;
        const qsizetype tagEnd = StartTagEnd(xml, at);
        if (tagEnd < 0)
            continue;
        // A self-closed element has no inside, so its two bytes "/>" are replaced by ">", the
        // codes and an end tag.
        if (xml.at(tagEnd - 1) == '/') {
            // <ДопСведТов .../> opened to hold the codes.
            splices.push_back(
                {tagEnd - 1, 2, (QStringLiteral(">") + block + QStringLiteral("</ДопСведТов>")).toUtf8()});
        } else {
            // An element that already has content gets the codes just before its end tag, after
            // its existing children.
            const qsizetype close = xml.indexOf(QStringLiteral("</ДопСведТов").toUtf8(), tagEnd);
            if (close < 0)
                continue;
            splices.push_back({close, 0, block.toUtf8()});
        }
    }

    // Applied from the end of the document backwards: a splice changes the length only of what
    // follows it, so the smaller offsets, all measured in the unedited bytes, still hold. In
    // ascending order the new file id alone could shift every row's position.
    std::sort(splices.begin(), splices.end(), [](const Splice &a, const Splice &b) { return a.at > b.at; });
    QByteArray out = xml;
    for (const Splice &s : splices)
        out.replace(s.at, s.removed, s.text);
    MarketplaceResult r;
    r.text = QString::fromUtf8(out);
    r.fileName = fileId + QStringLiteral(".xml");
    return r;
}

MarketplaceResult TextXmlEdoWB(const QString &loaded, const MarketplaceParams &p)
{
    QString text = loaded;
    // The document is written in cp1251: a declaration of another encoding is replaced.
    static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml[^?]*\\?>\\r?\\n?"));
    const QRegularExpressionMatch m = declaration.match(text);
    // A text without any declaration simply gets this one. One that already begins with it is left
    // alone.
    if (!text.startsWith(kDeclaration)) {
        if (m.hasMatch())
            text.remove(0, m.capturedLength());
        text = kDeclaration + kLf + text;
    }
    // The window's format selector decides here, not the version written in the loaded document.
    // In the 5.03 form the flags are those of a document with codes.
    const QString fileId = p.format503 ? FileId503(p, FileFlags(true, p.tobaccoFlags)) : FileId501(p);
    bool found = false;
    text = ReplaceFirstFileId(text, edo::EdoXmlEscape(fileId), &found);
    if (!found)
        return Refused(FileIdMissingMessage());
    MarketplaceResult r;
    r.fileName = fileId + QStringLiteral(".xml");
    if (p.format503) {
        const QString transfer = QStringLiteral("</СвПродПер>");
        const qsizetype transferAt = text.indexOf(transfer);
        QString error;
        // Unlike in TextXmlEdoOZ, the signer is replaced without comparing it with the loaded one.
        if (transferAt >= 0)
            text = WithSigner503(text, transferAt + transfer.size(), p, error);
        if (!error.isEmpty())
            return Refused(error);
        r.text = text;
        return r;
    }
    const qsizetype document = text.indexOf(QStringLiteral("<Документ "));
    if (document < 0)
        return Refused(NotUpdMessage(QStringLiteral("\"Документ\"")));
    QString error;
    // The sender's lines go in directly before <Документ. The end tag is looked up only
    // afterwards, because this insertion moves it.
    text.insert(document, SenderLines501(p.sellerEdo, p.buyerEdo, error));
    const qsizetype documentEnd = text.indexOf(QStringLiteral("</Документ>"));
    if (documentEnd < 0)
        return Refused(NotUpdMessage(QStringLiteral("\"Документ\"")));
    text.insert(documentEnd, SignerLines501(SignerOf(p), error));
    // One check covers both the sender's and the signer's lines, as both report into the same
    // string. It has to come before the text is handed out.
    if (!error.isEmpty())
        return Refused(error);
    r.text = text;
    return r;
}

QString ReplaceTovarDM(const QString &fragment, const RateChange &change, QString *error)
{
    const qsizetype tagEnd = fragment.indexOf(QLatin1Char('>'));
    qsizetype start = 0, end = 0;
    if (!AttrValueRange(fragment, QStringLiteral(" НомСтр=\""), 0, start, end) || end > tagEnd)
        return fragment;
    bool ok = false;
    const int row = fragment.mid(start, end - start).trimmed().toInt(&ok);
    // Row 0 holds the grid's titles, so valid numbers run from 1 to RowCount() - 1. With 4 grid
    // rows НомСтр 3 is taken, while 4 leaves the line as it was loaded.
    if (!ok || row == 0 || !change.goods || row < 1 || row >= change.goods->RowCount())
        return fragment;
    const StringTable &g = *change.goods;
    const QString rate = g.Cells(kRate, row);
    const std::optional<QString> price = Amount(g.Cells(kPrice, row), change.separator);
    const std::optional<QString> cost = Amount(g.Cells(kCost, row), change.separator);
    // A line without VAT needs no number in its VAT cell. The empty string stands for "nothing to
    // write" and keeps the check below from refusing the line, whereas an empty optional means the
    // cell could not be read.
    const std::optional<QString> vat =
        rate == kNoVatRate ? std::optional<QString>(QString()) : Amount(g.Cells(kVat, row), change.separator);
    if (!price || !cost || !vat) {
        if (error)
            *error = QStringLiteral("В строке %1 цена, стоимость или НДС не число. Документ не сформирован").arg(row);
        // The empty string is the failure signal TextXmlEdoDM tests for; an unchanged line comes
        // back as its own text instead.
        return QString();
    }
    QString text = fragment;
    ReplaceAttr(text, tagEnd, "НалСт", edo::EdoXmlEscape(rate));
    // The tag's end is searched again before each replacement, because the previous value may have
    // changed the length. Going from "20%" to "без НДС", for example, moves it by four characters.
    ReplaceAttr(text, text.indexOf(QLatin1Char('>')), "ЦенаТов", *price);
    ReplaceAttr(text, text.indexOf(QLatin1Char('>')), "СтТовБезНДС", *cost);
    // The line's own VAT sits inside its outer <СумНал>.
    const qsizetype outer = text.indexOf(QStringLiteral("<СумНал>"));
    // The search starts after the outer tag, so the next <СумНал> found is the inner one that
    // holds the amount. Starting at the outer tag would overwrite the nested element.
    if (outer >= 0)
        ReplaceVat(text, outer + QStringLiteral("<СумНал>").size(), *vat, rate == kNoVatRate);
    return text;
}

QString ReplaceItogDM(const QString &totals, const RateChange &change, QString *error)
{
    // Both totals must be numbers before anything is replaced, so a half-updated fragment is never
    // returned.
    const std::optional<QString> withoutVat = Amount(change.totalWithoutVat, change.separator);
    const std::optional<QString> vat = Amount(change.totalVat, change.separator);
    if (!withoutVat || !vat) {
        if (error)
            *error = QStringLiteral("Итоги документа не число. Документ не сформирован");
        return QString();
    }
    QString text = totals;
    ReplaceAttr(text, text.indexOf(QLatin1Char('>')), "СтТовБезНДСВсего", *withoutVat);
    const qsizetype sum = text.indexOf(QStringLiteral("<СумНалВсего>"));
    // A total of "0.00" leaves an existing <БезНДС> as it is but is written into an existing
    // <СумНал>. Any other total, such as "20.00", turns <БезНДС> into a <СумНал> with that amount.
    if (sum >= 0)
        ReplaceVat(text, sum, *vat, *vat == QLatin1String("0.00"), true);
    return text;
}

MarketplaceResult TextXmlEdoDM(const QString &loaded, const RateChange &change)
{
    const QString rowOpen = QStringLiteral("<СведТов");
    const QString rowClose = QStringLiteral("</СведТов>");
    const QString totalsOpen = QStringLiteral("<ВсегоОп");
    // Marks the start of the row being handled, measured in the loaded text. The output is
    // collected separately, so changed row lengths do not disturb it.
    qsizetype at = loaded.indexOf(rowOpen);
    if (at < 0)
        return Refused(QStringLiteral("В загруженном документе нет строк с товарами. Документ не сформирован"));
    const qsizetype totalsAt = loaded.indexOf(totalsOpen);
    if (totalsAt < 0)
        return Refused(NotUpdMessage(QStringLiteral("\"ВсегоОпл\"")));
    // The document's own format decides which rates it may carry.
    static const QRegularExpression version(QStringLiteral("ВерсФорм=\"([^\"]*)\""));
    // Any version but 5.01 is held to the 5.03 rates, and so is a document in which no ВерсФорм is
    // found.
    const bool format503 = version.match(loaded).captured(1) != QLatin1String("5.01");
    if (change.goods) {
        // All rates are checked before the first line is rewritten, and the message names the
        // first row that fails. Row 0 is skipped as the title row.
        for (int row = 1; row < change.goods->RowCount(); ++row) {
            const QString rate = change.goods->Cells(kRate, row);
            if (!RateAllowed(rate, format503))
                return Refused(QStringLiteral("Ставка НДС %1 в строке %2 не предусмотрена форматом документа %3")
                                   .arg(rate)
                                   .arg(row)
                                   .arg(format503 ? QStringLiteral("5.03") : QStringLiteral("5.01")));
        }
    }
    QString text = loaded.left(at);
    QString error;
    // Only rows that begin before the totals are rewritten. Each passes through ReplaceTovarDM on
    // its own, so its searches cannot run into the next row.
    while (at >= 0 && at < totalsAt) {
        const qsizetype end = loaded.indexOf(rowClose, at);
        if (end < 0)
            break;
        const QString row = ReplaceTovarDM(loaded.mid(at, end + rowClose.size() - at), change, &error);
        if (row.isEmpty())
            return Refused(error);
        text += row;
        at = loaded.indexOf(rowOpen, end);
    }
    // The fragment runs from the totals to the end of the document, so the signer and the end tags
    // are carried along with it.
    const QString totals = ReplaceItogDM(loaded.mid(totalsAt), change, &error);
    if (totals.isEmpty())
        return Refused(error);
    MarketplaceResult r;
    r.text = text + totals;
    // The path the document was loaded from is proposed, not a name made from a file id: ИдФайл is
    // not changed here.
    r.fileName = change.loadedPath;
    return r;
}

QByteArray MarketplaceFileBytes(const QString &text)
{
    static const QRegularExpression utf8Declaration(QStringLiteral("^\\s*<\\?xml[^?]*encoding\\s*=\\s*[\"']utf-8[\"']"),
                                                    QRegularExpression::CaseInsensitiveOption);
    // The bytes have to agree with the declaration, or a reader would decode them wrongly. The
    // pattern ignores case and accepts either kind of quote.
    if (utf8Declaration.match(text).hasMatch())
        return text.toUtf8();
    // The common case: no character needs replacing, so the slower pass below is skipped.
    if (FitsCp1251(text))
        return ToCp1251(text);
    QString referenced;
    referenced.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (FitsCp1251(QString(c))) {
            referenced += c;
            continue;
        }
        // A character outside the basic plane takes two QChars, which must become one reference.
        // For U+1F600 the halves D83D and DE00 join into 128512, written as &#128512;, and ++i
        // steps over the second half. A character of one unit, such as U+20BD, gives &#8381;
        // directly.
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            point = QChar::surrogateToUcs4(c, text.at(++i));
        else if (c.isSurrogate())
            point = 0xFFFD; // half a pair stands for no character
        referenced += QStringLiteral("&#%1;").arg(uint(point));
    }
    // The references consist of ASCII characters only, so everything left now has a place in
    // cp1251.
    return ToCp1251(referenced);
}

} // namespace upd
