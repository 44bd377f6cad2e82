/*
 * Turns the values of a goods document into the XML text of format 5.01 or 5.03, encoded as
 * cp1251. A document function copies the parameters, fixes the version, checks the common fields,
 * draws one GUID, shares the marking codes out among the goods rows and then writes the elements
 * in order into one Writer. Every helper appends to that Writer, which remembers just the first
 * failure and lets the writing run on. Finish() turns the text into bytes when no failure was
 * noted, and otherwise hands back the message alone. The address, signer, sender and goods pieces
 * can also be produced separately.
 */
#include "edo/core/upd_body.h"

#include "core/string_table.h"
#include "edo/core/edo_texts.h"
#include "edo/core/new_upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_reader.h"
#include "edo/core/upd_texts.h"
#include "edo/core/vat_rates.h"
#include "platform/clock.h"
#include "platform/cp1251.h"

#include <QHash>
#include <QUuid>

#include <algorithm>
#include <deque>
#include <optional>

namespace upd {

namespace {

// While this holds a value, NewUpdGuid() returns it in place of a random one, so the documents
// built meanwhile share one GUID.
std::optional<QString> g_pinnedGuid;

const QString kBuyoutMode = QStringLiteral("vikupWB");
// A rate equal to this text marks a row without VAT: ReadRow() then leaves the VAT cell unread.
const QString kNoVat = QStringLiteral("без НДС");

// Covers the no-break space (U+00A0) and the narrow one (U+202F) as well, since numbers grouped by
// thousands carry them: "1 234,50" reads as 1234 and 50 whichever blank stands inside.
bool IsBlankText(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0xA0) || c == QChar(0x202F) || c == QLatin1Char('\t');
}

// "-", digits, one separator, digits; blanks anywhere dropped. Integer and fraction digits.
bool SplitNumber(const QString &cell, QChar separator, bool &negative, QString &whole, QString &fraction)
{
    // The results are cleared first, so on a false return they may hold the part read so far;
    // callers use them only after true.
    negative = false;
    whole.clear();
    fraction.clear();
    bool inFraction = false;
    bool any = false;
    for (int i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (IsBlankText(c))
            continue;
        // A minus counts only once and only before any digit or separator; anywhere else it falls
        // through to the digit test below and the cell is refused.
        if (c == QLatin1Char('-') && !any && !negative && !inFraction) {
            negative = true;
            continue;
        }
        // Comma and dot are both taken whatever separator is set, but only one in the whole cell,
        // so "1,234.50" is refused rather than read as grouped thousands.
        if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == separator) {
            if (inFraction)
                return false;
            inFraction = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        any = true;
        (inFraction ? fraction : whole).append(c);
    }
    // An empty cell, a lone "-" and a lone "," have no digit and are no number, which is different
    // from zero.
    if (!any)
        return false;
    // ",5" becomes whole "0" and fraction "5". The fraction may stay empty, as in "5,", and
    // callers have to allow for that.
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return true;
}

// Adds one to the last digit of a digit text, carrying.
QString AddUnit(QString digits)
{
    // Works from the right: a 9 becomes 0 and the carry moves on, any other digit takes the unit
    // and stops the loop. "199" gives "200".
    int i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    // The index has run below 0 only when all digits were 9, and then the number grows by one
    // digit: "999" gives "1000".
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    return digits;
}

// Meant for the texts AmountText() and QuantityText() produce, where the separator is a dot. An
// empty text counts as zero too.
bool IsZero(const QString &number)
{
    for (QChar c : number)
        if (c != QLatin1Char('0') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    return true;
}

// The document being written: its text, and the first value it could not write.
class Writer
{
public:
    // Both the parameters and the error text are kept by reference and must outlive the Writer. An
    // error text that is already filled on entry stays, because Fail() does not overwrite it.
    Writer(const UpdParams &p, QString &error) : p(p), m_error(error) { }

    // Only the first message is kept, so the order of the checks decides which one the user sees.
    // Nothing is thrown: writing goes on with substitute values and the text is dropped at the end
    // by Finish().
    void Fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    // An escaped value; characters no XML file may hold make the document fail.
    QString Esc(const QString &value)
    {
        // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0
        // allows. The escaped text is returned even after a failure, so that callers need no
        // branch of their own.
        for (QChar c : value) {
            const ushort u = c.unicode();
            if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF) {
                Fail(QStringLiteral("Недопустимый символ в тексте \"%1\"").arg(value.simplified()));
                break;
            }
        }
        return edo::EdoXmlEscape(value);
    }

    // Appends a value escaped, as Esc() does, without a text of its own.
    void EscTo(QStringView value)
    {
        for (QChar c : value) {
            const ushort u = c.unicode();
            if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF) {
                Fail(QStringLiteral("Недопустимый символ в тексте \"%1\"").arg(value.toString().simplified()));
                break;
            }
        }
        edo::EdoXmlEscapeTo(out, value);
    }
    // A code of the code table (UTF-8), escaped; codes are nearly always ASCII.
    void CodeTo(QByteArrayView utf8)
    {
        // The first pass only decides the path. One byte outside 0x20..0x7F sends the whole code
        // to EscTo(), which decodes it and fails the document on a forbidden control character
        // such as 0x1D.
        for (char ch : utf8) {
            const uchar b = uchar(ch);
            if (b >= 0x80 || b < 0x20) {
                EscTo(QString::fromUtf8(utf8));
                return;
            }
        }
        // Only plain ASCII gets here, so each byte is one character and can be appended without
        // building a QString for every code.
        for (char ch : utf8) {
            switch (ch) {
            case '&': out += QLatin1String("&amp;"); break;
            case '"': out += QLatin1String("&quot;"); break;
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '\'': out += QLatin1String("&apos;"); break;
            default: out += QLatin1Char(ch);
            }
        }
    }

    // The text goes in as it stands: values inside it must have been escaped by Esc(), A() or
    // Opt() before.
    void Line(int indent, const QString &text)
    {
        out += QString(indent, QLatin1Char(' '));
        out += text;
        out += QLatin1Char('\n');
    }

    // Begins with a blank, so attributes can be joined straight onto a tag name or onto each
    // other. The value must already be escaped; A() does that.
    static QString Attr(const char *name, const QString &escaped)
    {
        return QLatin1Char(' ') + QString::fromUtf8(name) + QStringLiteral("=\"") + escaped + QLatin1Char('"');
    }
    QString A(const char *name, const QString &value) { return Attr(name, Esc(value)); }
    // Left out when empty.
    QString Opt(const char *name, const QString &value) { return value.isEmpty() ? QString() : A(name, value); }

    QString Amount(const QString &cell, const QString &what)
    {
        QString text;
        // The "0.00" returned on failure only keeps the caller going, since the document is
        // already marked as failed.
        if (!AmountText(cell, p.decimalSeparator, text)) {
            Fail(QStringLiteral("%1: \"%2\" не число").arg(what, cell));
            return QStringLiteral("0.00");
        }
        // The sign is tested after rounding, so "-0,004" has become "0.00" without a minus and
        // passes, while "-0,01" fails.
        if (text.startsWith(QLatin1Char('-'))) {
            Fail(QStringLiteral("%1: отрицательное значение \"%2\"").arg(what, cell));
            return QStringLiteral("0.00");
        }
        return text;
    }

    QString Required(const QString &value, const QString &what)
    {
        // Returns the trimmed text, which callers write in place of the raw cell. A missing value
        // is returned empty after the failure has been noted.
        const QString t = value.trimmed();
        if (t.isEmpty())
            Fail(QStringLiteral("Не заполнено: %1").arg(what));
        return t;
    }

    const UpdParams &p;
    QString out;

private:
    QString &m_error;
};

QString Date(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The length alone decides between entrepreneur and organisation: 12 characters make a person.
// Whether they are digits is checked by Inn().
bool IsPerson(const QString &inn)
{
    return inn.trimmed().size() == 12;
}

// ФИО of a person: surname and name required, the patronymic only when given.
QString PersonName(Writer &w, const QString &surname, const QString &name, const QString &patronymic,
                   const QString &whose)
{
    // The tag is left open, and the caller adds the closing "/>". This lets the formats end it in
    // their own way.
    return QStringLiteral("<ФИО") + w.A("Фамилия", w.Required(surname, QStringLiteral("фамилия ") + whose))
           + w.A("Имя", w.Required(name, QStringLiteral("имя ") + whose)) + w.Opt("Отчество", patronymic.trimmed());
}

QString PartyWhose(bool seller)
{
    return seller ? QStringLiteral("продавца") : QStringLiteral("покупателя");
}

// Ten or twelve digits that are not all zero; twelve digits fit a 64-bit number easily. An empty
// value is skipped in the second check because Required() has already reported it.
QString Inn(Writer &w, const QString &inn, bool seller)
{
    const QString t = w.Required(inn, QStringLiteral("ИНН ") + PartyWhose(seller));
    if (!t.isEmpty()
        && !((t.size() == 10 || t.size() == 12) && t.toULongLong() > 0
             && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })))
        w.Fail(QStringLiteral("ИНН %1 \"%2\" должен состоять из 10 или 12 цифр").arg(PartyWhose(seller), t));
    return t;
}

// The identity of a party: an entrepreneur (ФИО `nameDeeper` blanks deeper) or an organisation.
void Identity(Writer &w, const PartyValues &party, bool seller, int indent, int nameIndent)
{
    const QString whose = PartyWhose(seller);
    const QString inn = Inn(w, party.inn, seller);
    if (IsPerson(party.inn)) {
        QString start = QStringLiteral("<СвИП") + w.A("ИННФЛ", inn);
        // ОГРНИП goes into the identity only for the seller in 5.03, and only when given. In 5.01
        // it appears in the signer's element instead.
        if (seller && w.p.v503)
            start += w.Opt("ОГРНИП", w.p.ogrn.trimmed());
        w.Line(indent, start + QLatin1Char('>'));
        w.Line(nameIndent,
               PersonName(w, party.surname, party.firstName, party.patronymic, whose) + QStringLiteral("/>"));
        w.Line(indent, QStringLiteral("</СвИП>"));
        return;
    }
    const QString name = w.A("НаимОрг", w.Required(party.name, QStringLiteral("наименование ") + whose));
    const QString innAttr = w.A("ИННЮЛ", inn);
    const QString kpp = w.Opt("КПП", party.kpp.trimmed());
    // The two branches differ only in the order of the attributes, which an XML parser ignores but
    // which changes the bytes of the file.
    if (w.p.v503 && seller)
        w.Line(indent, QStringLiteral("<СвЮЛУч") + name + innAttr + kpp + QStringLiteral("/>"));
    else
        w.Line(indent, QStringLiteral("<СвЮЛУч") + innAttr + kpp + name + QStringLiteral("/>"));
}

// The address reports into an error text of its own, because its messages don't say whose address
// is meant; the party is added here before the message goes to Fail(). The text is appended in
// either case.
void Address(Writer &w, const PartyValues &party, bool seller, QString *filled)
{
    QString error;
    w.out += TextAdresEdo(party, w.p.v503, error, filled);
    if (!error.isEmpty())
        w.Fail(error + QLatin1Char(' ') + PartyWhose(seller));
}

// ИдСв with the identity, then the address: the block of СвПрод, ГрузПолуч and СвПокуп.
void PartyBlock(Writer &w, const PartyValues &party, bool seller, QString *filled)
{
    w.Line(16, QStringLiteral("<ИдСв>"));
    Identity(w, party, seller, 20, 24);
    w.Line(16, QStringLiteral("</ИдСв>"));
    Address(w, party, seller, filled);
}

QString FileDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Becomes the tail of the 5.03 file name: "0_0_0_0_0_00" for the buyout mode, otherwise
// "0_1_0_1_0_00" or "0_1_0_0_0_00" depending on the tobacco flag.
QString Flags(const UpdParams &p)
{
    // A buyout notice carries no goods of its own.
    return p.mode == kBuyoutMode ? FileFlags(false, false) : FileFlags(true, p.tobaccoFlag);
}

// The checks every document needs before a line is written.
void CheckCommon(Writer &w)
{
    // None of the checks returns early. Since the first failure wins, their order here is the
    // order in which the user is told about several gaps.
    const UpdParams &p = w.p;
    if (p.goods.empty())
        w.Fail(QStringLiteral("В документе нет ни одной строки товаров"));
    // The trimmed results are not used: these calls serve only to note missing values, and the
    // writers trim again where they write.
    w.Required(p.number, QStringLiteral("номер документа"));
    if (!p.date.isValid())
        w.Fail(QStringLiteral("Не заполнено: дата документа"));
    w.Required(p.seller.edoId, QStringLiteral("идентификатор ЭДО продавца"));
    w.Required(p.buyer.edoId, QStringLiteral("идентификатор ЭДО покупателя"));
    // The same condition under which Turnover() writes the element, so a turnover that will not be
    // written cannot stop the document. In 5.01 only codes of one character are accepted.
    if (p.kind == 1 && !TurnoverCode(p.v503, p.turnover).isEmpty()) {
        const QString code = TurnoverCode(p.v503, p.turnover);
        if (!p.v503 && code.size() != 1)
            w.Fail(QStringLiteral("Вид оборота \"%1\" не допускается в формате 5.01, выберите формат 5.03")
                       .arg(TurnoverTexts(false).value(p.turnover)));
    }
    const QString ogrn = p.ogrn.trimmed();
    // An empty ОГРНИП is allowed, and for an organisation it is not looked at. A given one must be
    // exactly 15 digits.
    if (IsPerson(p.seller.inn) && !ogrn.isEmpty()
        && (ogrn.size() != 15 || !std::all_of(ogrn.begin(), ogrn.end(), [](QChar c) { return c.isDigit(); })))
        w.Fail(QStringLiteral("ОГРНИП \"%1\" должен состоять из 15 цифр").arg(ogrn));
}

struct Guid {
    QString text;
    bool ok = false;
};

// Called once for each document: the same text goes into the file id and into the result, so the
// two agree. On failure the text is empty and the Writer holds the message.
Guid DrawGuid(Writer &w)
{
    const QString guid = NewUpdGuid();
    if (guid.isEmpty()) {
        w.Fail(QStringLiteral("Не удалось создать GUID документа"));
        return {};
    }
    return {guid, true};
}

QString DateTimeAttrs(Writer &w)
{
    // The clock is read once, so date and time belong to the same moment even when the document is
    // built across midnight.
    const QDateTime now = Now();
    return w.A("ДатаИнфПр", now.toString(QStringLiteral("dd.MM.yyyy")))
           + w.A("ВремИнфПр", now.toString(QStringLiteral("HH.mm.ss")));
}

// Values outside 1..4, such as 0, mean that nothing was chosen, and the whole element is left out.
void Withdrawal(Writer &w)
{
    if (w.p.withdrawal < 1 || w.p.withdrawal > 4)
        return;
    w.Line(12, QStringLiteral("<ИнфПолФХЖ1>"));
    w.Line(16, QStringLiteral("<ТекстИнф") + w.A("Идентиф", QStringLiteral("СвВыбытияМАРК"))
                   + w.A("Значен", QString::number(w.p.withdrawal)) + QStringLiteral("/>"));
    w.Line(12, QStringLiteral("</ИнфПолФХЖ1>"));
}

// The attribute's name differs between the formats and is therefore passed in. Nothing is written
// for kinds other than 1 or when the turnover has no code.
void Turnover(Writer &w, const char *attr)
{
    if (w.p.kind != 1)
        return;
    const QString code = TurnoverCode(w.p.v503, w.p.turnover);
    if (!code.isEmpty())
        w.Line(12, QStringLiteral("<ДопСвФХЖ1") + w.A(attr, code) + QStringLiteral("/>"));
}

// The values of a goods row both versions write in its СведТов start tag.
struct RowValues {
    // Texts ready for writing: a dot as separator and amounts with two decimals. When noVat is
    // set, vat stays empty and must not be written.
    QString no, quantity, price, cost, rate, amount, vat;
    bool noVat = false;
};

RowValues ReadRow(Writer &w, const UpdGoodsRow &row, int index)
{
    // Checks and converts one goods row. index counts from 1 and is used in the messages and as a
    // fallback number; a bad cell is noted in the Writer and the remaining cells are still read.
    RowValues v;
    const QString where = QStringLiteral("Строка %1").arg(index);
    bool ok = false;
    const int no = row.no.trimmed().toInt(&ok);
    // The row's own number is used when it is a positive integer, rewritten without leading zeros
    // ("003" gives "3"); otherwise the position in the list takes its place.
    v.no = ok && no > 0 ? QString::number(no) : QString::number(index);
    w.Required(row.name, QStringLiteral("наименование товара, строка %1").arg(index));
    if (!QuantityText(row.quantity, w.p.decimalSeparator, v.quantity)) {
        w.Fail(QStringLiteral("%1, количество: \"%2\" не число").arg(where, row.quantity));
    } else if (v.quantity.startsWith(QLatin1Char('-')) || (w.p.v503 && IsZero(v.quantity))) {
        w.Fail(QStringLiteral("%1, количество должно быть больше нуля").arg(where));
    } else if (v.quantity.section(QLatin1Char('.'), 1).size() > 11) {
        w.Fail(QStringLiteral("%1, количество: больше 11 знаков после запятой").arg(where));
    }
    // An empty cell is no number for Amount(), so price, cost and amount must be filled in; a free
    // item needs an explicit zero.
    v.price = w.Amount(row.price, where + QStringLiteral(", цена"));
    v.cost = w.Amount(row.cost, where + QStringLiteral(", стоимость"));
    v.amount = w.Amount(row.amount, where + QStringLiteral(", сумма"));
    v.rate = row.rate.trimmed();
    // A rate known to 5.03 but not to 5.01 gets its own message, which tells the user that
    // changing the format will help.
    if (!RateAllowed(v.rate, w.p.v503)) {
        if (!w.p.v503 && RateAllowed(v.rate, true))
            w.Fail(QStringLiteral("%1: ставка НДС %2 не допускается в формате 5.01, выберите формат 5.03")
                       .arg(where, v.rate));
        else
            w.Fail(QStringLiteral("%1: неизвестная ставка НДС \"%2\"").arg(where, row.rate));
    }
    v.noVat = v.rate == kNoVat;
    // The VAT cell is read only when there is VAT, so a row without it may leave the cell empty or
    // hold any text there.
    if (!v.noVat)
        v.vat = w.Amount(row.vat, where + QStringLiteral(", НДС"));
    return v;
}

// Builds the opening tag only; the caller closes СведТов after the inner elements. The unit's name
// belongs here in 5.03, whereas Rows501() puts it into ДопСведТов.
QString RowStart(Writer &w, const UpdGoodsRow &row, const RowValues &v)
{
    QString s = QStringLiteral("<СведТов") + w.A("НомСтр", v.no) + w.A("НаимТов", row.name.trimmed());
    const OkeiUnit unit = OkeiUnitEdo(row.unit.trimmed());
    s += w.A("ОКЕИ_Тов", unit.code);
    if (w.p.v503)
        s += w.A("НаимЕдИзм", unit.name);
    s += w.A("КолТов", v.quantity);
    // In 5.03 a zero price is expressed by leaving the attribute out; 5.01 writes "0.00".
    if (!w.p.v503 || !IsZero(v.price))
        s += w.A("ЦенаТов", v.price);
    s += w.A("СтТовБезНДС", v.cost) + w.A("НалСт", v.rate) + w.A("СтТовУчНал", v.amount);
    return s + QLatin1Char('>');
}

// СумНал really is nested in an element of the same name. The callers place this block
// differently: before ДопСведТов in 5.01 and after it in 5.03.
void ExciseAndVat(Writer &w, const RowValues &v)
{
    w.Line(16, QStringLiteral("<Акциз>"));
    w.Line(20, QStringLiteral("<БезАкциз>без акциза</БезАкциз>"));
    w.Line(16, QStringLiteral("</Акциз>"));
    w.Line(16, QStringLiteral("<СумНал>"));
    if (v.noVat)
        w.Line(20, QStringLiteral("<БезНДС>без НДС</БезНДС>"));
    else
        w.Line(20, QStringLiteral("<СумНал>") + v.vat + QStringLiteral("</СумНал>"));
    w.Line(16, QStringLiteral("</СумНал>"));
}

// Written only when the buyer's INN equals kOzonInn and the row has an id; for other buyers the id
// is ignored.
void OzonId(Writer &w, const UpdGoodsRow &row)
{
    if (w.p.buyer.inn.trimmed() == kOzonInn && !row.ozonId.trimmed().isEmpty())
        w.Line(12, QStringLiteral("<ИнфПолФХЖ2") + w.A("Значен", row.ozonId.trimmed())
                       + w.A("Идентиф", QStringLiteral("ID товара")) + QStringLiteral("/>"));
}

QString CodeAt(const UpdParams &p, int tableRow)
{
    return QString::fromUtf8(p.codes->CellUtf8(1, tableRow));
}

// 14 digits as a number: the key a GTIN is looked up by.
bool GtinKey(QByteArrayView digits, quint64 &key)
{
    // With the length fixed at 14, leading zeros lose nothing and different GTINs give different
    // keys; the largest value is far below the 64-bit limit. key is meaningful only after true.
    if (digits.size() != 14)
        return false;
    key = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return false;
        key = key * 10 + quint64(ch - '0');
    }
    return true;
}

// The characters of a code of the table.
qsizetype CodeLength(QByteArrayView utf8)
{
    // UTF-8 uses several bytes for a character outside ASCII, so such a code is decoded before
    // counting. The rules for package numbers compare characters, not bytes.
    for (char ch : utf8)
        if (uchar(ch) >= 0x80)
            return QString::fromUtf8(utf8).size();
    return utf8.size();
}

// A code of the by-GTIN or by-name rules that is a package number.
bool IsPackageNumber(const UpdParams &p, int length)
{
    // The length alone tells a package number from a marking code. By name only 25 counts; by GTIN
    // 18 and 25 do, and 20 only in 5.03, so the same code of 20 characters is written as КИЗ in
    // 5.01.
    if (p.byName)
        return length == 25;
    return length == 18 || length == 25 || (p.v503 && length == 20);
}

// Completes the ДопСведТов start tag `start` with the row's codes.
void RowCodesLines(Writer &w, const UpdGoodsRow &row, const RowCodes &codes, QString start)
{
    const UpdParams &p = w.p;
    if (p.packageMode) {
        // A negative index means that no package was left for this row: the element is written
        // without a number and the row stays in the document.
        if (codes.package < 0) {
            w.Line(16, start + QStringLiteral("></ДопСведТов>"));
            return;
        }
        start += w.A("КодТов", row.gtin.trimmed());
        // A row has at most one package here, given by its table row. КодТов is the GTIN in this
        // mode, unlike the product code used further down.
        w.Line(16, start + QStringLiteral("><НомСредИдентТов") + w.A("ИдентТрансУпак", CodeAt(p, codes.package))
                       + QStringLiteral(" /></ДопСведТов>"));
        return;
    }
    if (p.v503 && !row.productCode.trimmed().isEmpty())
        start += w.A("КодТов", row.productCode.trimmed());
    w.Line(16, start + QLatin1Char('>'));
    // One kind of code per НомСредИдентТов: the marking codes, then the package numbers.
    const QString indent(24, QLatin1Char(' '));
    // Each code is written in exactly one of the two passes, since IsPackageNumber() equals either
    // false or true. Within a pass the codes keep their order from the table.
    for (bool packages : {false, true}) {
        bool opened = false;
        // The element is opened with the first code that needs it, so a pass that finds none
        // leaves no empty НомСредИдентТов behind.
        auto open = [&] {
            if (!opened)
                w.Line(20, QStringLiteral("<НомСредИдентТов>"));
            opened = true;
        };
        if (packages && !codes.volumeSortCode.isEmpty()) {
            open();
            w.out += indent + QStringLiteral("<НомУпак>");
            w.EscTo(codes.volumeSortCode);
            w.out += QStringLiteral("</НомУпак>\n");
        }
        for (int tableRow : codes.tableRows) {
            // p.codes is used without a null test: tableRows is filled by AttachCodes() only from
            // an existing table. Anyone filling RowCodes differently has to keep to that.
            const QByteArrayView code = p.codes->CellUtf8(1, tableRow);
            if (IsPackageNumber(p, CodeLength(code)) != packages)
                continue;
            open();
            w.out += indent;
            w.out += packages ? QStringLiteral("<НомУпак>") : QStringLiteral("<КИЗ>");
            w.CodeTo(code);
            w.out += packages ? QStringLiteral("</НомУпак>\n") : QStringLiteral("</КИЗ>\n");
        }
        if (opened)
            w.Line(20, QStringLiteral("</НомСредИдентТов>"));
    }
    w.Line(16, QStringLiteral("</ДопСведТов>"));
}

// The totals come from the parameters as given and are not added up from the rows, so the caller
// must keep them in step with the goods.
void WriteTotals(Writer &w)
{
    const UpdParams &p = w.p;
    w.Line(12, QStringLiteral("<ВсегоОпл")
                   + w.A("СтТовБезНДСВсего", w.Amount(p.totalNoVat, QStringLiteral("Итого без НДС")))
                   + w.A("СтТовУчНалВсего", w.Amount(p.totalAll, QStringLiteral("Итого с НДС"))) + QLatin1Char('>'));
    w.Line(16, QStringLiteral("<СумНалВсего>"));
    // An empty VAT total is allowed here, unlike the other two totals. Empty and zero both end as
    // "без НДС": "0,00" becomes "0.00", which IsZero() accepts.
    const QString vat = p.totalVat.trimmed().isEmpty() ? QString() : w.Amount(p.totalVat, QStringLiteral("Итого НДС"));
    if (vat.isEmpty() || IsZero(vat))
        w.Line(20, QStringLiteral("<БезНДС>без НДС</БезНДС>"));
    else
        w.Line(20, QStringLiteral("<СумНал>") + vat + QStringLiteral("</СумНал>"));
    w.Line(16, QStringLiteral("</СумНалВсего>"));
    w.Line(12, QStringLiteral("</ВсегоОпл>"));
}

// codes must hold one entry for each goods row in the same order, because it is indexed without a
// check; AttachCodes() returns it that way.
void Rows501(Writer &w, const std::vector<RowCodes> &codes)
{
    const UpdParams &p = w.p;
    for (size_t i = 0; i < p.goods.size(); ++i) {
        const UpdGoodsRow &row = p.goods[i];
        const RowValues v = ReadRow(w, row, int(i) + 1);
        w.Line(12, RowStart(w, row, v));
        ExciseAndVat(w, v);
        const QString start = QStringLiteral("<ДопСведТов") + w.A("ПрТовРаб", QStringLiteral("1"))
                              + w.A("НаимЕдИзм", OkeiUnitEdo(row.unit.trimmed()).name);
        RowCodesLines(w, row, codes[i], start);
        OzonId(w, row);
        w.Line(12, QStringLiteral("</СведТов>"));
    }
    WriteTotals(w);
}

void Signer501(Writer &w, const SignerValues &s)
{
    const QString inn = s.sellerInn.trimmed();
    const QString ogrn = s.ogrn.trimmed();
    // Built before the branch, so a missing surname or first name is reported ahead of a missing
    // post.
    const QString name =
        PersonName(w, s.surname, s.name, s.patronymic, QStringLiteral("подписанта")) + QStringLiteral("/>");
    if (IsPerson(inn)) {
        w.Line(8, QStringLiteral("<Подписант") + w.A("ОблПолн", QStringLiteral("5"))
                      + w.A("Статус", QStringLiteral("4"))
                      + w.A("ОснПолн", ogrn.size() == 15 ? ogrn : QStringLiteral("Должностные обязанности"))
                      + QLatin1Char('>'));
        w.Line(12, QStringLiteral("<ИП") + w.A("ИННФЛ", inn) + w.Opt("СвГосРегИП", ogrn) + QLatin1Char('>'));
        w.Line(24, name);
        w.Line(12, QStringLiteral("</ИП>"));
    } else {
        w.Line(8, QStringLiteral("<Подписант") + w.A("ОблПолн", QStringLiteral("5"))
                      + w.A("Статус", QStringLiteral("1")) + w.A("ОснПолн", QStringLiteral("Должностные обязанности"))
                      + QLatin1Char('>'));
        w.Line(12, QStringLiteral("<ЮЛ") + w.A("ИННЮЛ", inn) + w.A("НаимОрг", s.sellerName.trimmed())
                       + w.A("Должн", w.Required(s.post, QStringLiteral("должность подписанта"))) + QLatin1Char('>'));
        w.Line(24, name);
        w.Line(12, QStringLiteral("</ЮЛ>"));
    }
    w.Line(8, QStringLiteral("</Подписант>"));
}

void Signer503(Writer &w, const SignerValues &s)
{
    w.Line(4, QStringLiteral("<Подписант") + w.Opt("Должн", s.post.trimmed()) + w.A("ТипПодпис", QStringLiteral("1"))
                  + w.A("СпосПодтПолном", QStringLiteral("6")) + QLatin1Char('>'));
    w.Line(6, PersonName(w, s.surname, s.name, s.patronymic, QStringLiteral("подписанта")) + QStringLiteral(" />"));
    w.Line(4, QStringLiteral("</Подписант>"));
}

void Sender501(Writer &w, const QString &sellerEdo, const QString &buyerEdo)
{
    w.Line(4, QStringLiteral("<СвУчДокОбор") + w.A("ИдОтпр", sellerEdo.trimmed()) + w.A("ИдПол", buyerEdo.trimmed())
                  + QLatin1Char('>'));
    w.Line(8, OperatorRecord());
    w.Line(4, QStringLiteral("</СвУчДокОбор>"));
}

SignerValues SignerOf(const UpdParams &p)
{
    // Filled by position, so the order here must follow the fields of SignerValues; several are
    // plain texts, and swapping two would compile unnoticed.
    return {p.seller.inn, p.seller.name, p.ogrn, p.signerPost, p.signerSurname, p.signerName, p.signerPatronymic};
}

// The pieces written for the marketplace documents, which have no params of their own.
template <typename Write>
QString Piece(QString &error, Write write)
{
    // One default set of parameters shared by the calls. The functions passed in must take their
    // data from their own arguments and not from w.p, as Sender501() and both signer functions do.
    static const UpdParams none;
    Writer w(none, error);
    write(w);
    return w.out;
}

// The one place where a failure takes effect: the result then carries only the message, with no
// bytes, id or GUID. The bytes are cp1251 to match the encoding declared in the first line of the
// XML.
UpdFile Finish(Writer &w, QString &error, const QString &fileId, const Guid &guid)
{
    UpdFile doc;
    if (!error.isEmpty()) {
        doc.error = error;
        return doc;
    }
    doc.fileId = fileId;
    doc.fileName = fileId + QStringLiteral(".xml");
    doc.guid = guid.text;
    doc.bytes = ToCp1251(w.out);
    return doc;
}

} // namespace

QString FileFlags(bool marked, bool tobacco)
{
    return QStringLiteral("0_%1_0_%2_0_00").arg(marked ? 1 : 0).arg(tobacco ? 1 : 0);
}

// The receiver comes before the sender, so the buyer's id stands first although the seller sends
// the file. The date is written as yyyyMMdd.
QString FileId501(const QString &buyerEdo, const QString &sellerEdo, const QDate &date, const QString &guid)
{
    return QStringLiteral("ON_NSCHFDOPPRMARK_") + buyerEdo.trimmed() + QLatin1Char('_') + sellerEdo.trimmed()
           + QLatin1Char('_') + FileDate(date) + QLatin1Char('_') + guid;
}

// Differs from the 5.01 id in its prefix and in the flags added after the GUID.
QString FileId503(const QString &buyerEdo, const QString &sellerEdo, const QDate &date, const QString &guid,
                  const QString &flags)
{
    return QStringLiteral("ON_NSCHFDOPPR_") + buyerEdo.trimmed() + QLatin1Char('_') + sellerEdo.trimmed()
           + QLatin1Char('_') + FileDate(date) + QLatin1Char('_') + guid + QLatin1Char('_') + flags;
}

QString OperatorRecord()
{
    // This text is already escaped (&quot;) and goes to Line() directly; passing it through Esc()
    // would escape the ampersands a second time.
    return QStringLiteral("<СвОЭДОтпр НаимОрг=\"ООО &quot;Оператор-ЦРПТ&quot;\" ИННЮЛ=\"7731376812\" ИдЭДО=\"2LT\"/>");
}

// Like the two signer functions below, it returns the text even when error has been filled, so the
// caller must test error, and must pass it in empty to see a new message.
QString SenderLines501(const QString &sellerEdo, const QString &buyerEdo, QString &error)
{
    return Piece(error, [&](Writer &w) { Sender501(w, sellerEdo, buyerEdo); });
}

QString SignerLines501(const SignerValues &signer, QString &error)
{
    return Piece(error, [&](Writer &w) { Signer501(w, signer); });
}

QString SignerLines503(const SignerValues &signer, QString &error)
{
    return Piece(error, [&](Writer &w) { Signer503(w, signer); });
}

std::vector<UpdGoodsRow> GoodsRowsOf(const StringTable &grid)
{
    std::vector<UpdGoodsRow> rows;
    // Starts at 1 because row 0 holds the titles. The cells are copied untrimmed and in the field
    // order of UpdGoodsRow; trimming and checking happen when the row is written.
    for (int r = 1; r < grid.RowCount(); ++r) {
        auto c = [&](int col) { return grid.Cells(col, r); };
        rows.push_back({c(kNo), c(kGtin), c(kName), c(kQuantity), c(kUnit), c(kPrice), c(kCost), c(kRate), c(kVat),
                        c(kAmount), c(kOzonId), c(kProductCode), c(kArticle)});
    }
    return rows;
}

// Gives exactly two decimals by working on digit texts, so no binary floating point can shift a
// cent. On a false return out is left as it was.
bool AmountText(const QString &cell, QChar separator, QString &out)
{
    bool negative = false;
    QString whole, fraction;
    if (!SplitNumber(cell, separator, negative, whole, fraction))
        return false;
    QString cents = (fraction + QStringLiteral("00")).left(2);
    QString digits = whole + cents;
    // Only the third decimal decides the rounding, and halves go away from zero. "12,345" gives
    // "1234", raised to "1235", hence "12.35"; "0,995" gives "099", raised to "100", hence "1.00".
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5'))
        digits = AddUnit(digits);
    // Three digits are kept at least, so one stands before the dot: "007,5" gives "00750", then
    // "750", hence "7.50".
    while (digits.size() > 3 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    out = digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
    // The sign is put back only for a value that is not zero after rounding, so "-0.00" never
    // appears.
    if (negative && !IsZero(out))
        out.prepend(QLatin1Char('-'));
    return true;
}

// Unlike AmountText() it keeps every digit and does not round: "1,250" gives "1.250", and "5,"
// gives "5". Leading zeros stay as well.
bool QuantityText(const QString &cell, QChar separator, QString &out)
{
    bool negative = false;
    QString whole, fraction;
    if (!SplitNumber(cell, separator, negative, whole, fraction))
        return false;
    out = (negative ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    return true;
}

// An empty result means that no GUID could be made, which DrawGuid() reports. A pinned text is
// returned unchanged, without the lower-casing applied to a new one.
QString NewUpdGuid()
{
    if (g_pinnedGuid)
        return *g_pinnedGuid;
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return {};
    return uuid.toString(QUuid::WithoutBraces).toLower();
}

// Stays in force for every document until UnpinUpdGuid() is called. An empty text is a pin too,
// and makes DrawGuid() fail.
void PinUpdGuid(const QString &guid)
{
    g_pinnedGuid = guid;
}

void UnpinUpdGuid()
{
    g_pinnedGuid.reset();
}

std::vector<RowCodes> AttachCodes(const UpdParams &p, std::vector<PackageMark> *marks)
{
    // One entry for each goods row, in their order, whatever the mode. Without a code table the
    // entries carry no table rows or packages, yet the volume-sort codes are still made, as they
    // need only the goods.
    std::vector<RowCodes> rows(p.goods.size());
    const StringTable *table = p.codes;
    const int tableRows = table ? table->RowCount() : 0;
    // Column 9 of the code table holds the name and column 1 the code. Its rows are read from 0,
    // whereas the goods grid starts at 1.
    auto nameOf = [&](int r) { return QString::fromUtf8(table->CellUtf8(9, r)).trimmed(); };

    // The modes are tested in a fixed order, so when several flags are set the first one wins:
    // package, by name, volume sort, and GTIN when none is set.
    if (p.packageMode) {
        // Each row of a name takes the next package of that name.
        QHash<QString, std::deque<int>> packages;
        for (int r = 0; r < tableRows; ++r) {
            const qsizetype length = QString::fromUtf8(table->CellUtf8(1, r)).size();
            if (length == 18 || length == 20)
                packages[nameOf(r)].push_back(r);
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            auto it = packages.find(p.goods[i].name.trimmed());
            if (it == packages.end() || it->empty())
                continue;
            // Taking from the front gives each package to one row. With packages at table rows 4
            // and 7 and three goods rows of that name, the first gets 4, the second 7 and the
            // third none.
            rows[i].package = it->front();
            it->pop_front();
            // The mark ties the table row to the goods row by its position counted from 1: the
            // first goods row gives "_1". A caller that needs no marks passes null.
            if (marks)
                marks->push_back({rows[i].package, QLatin1Char('_') + QString::number(i + 1)});
        }
        return rows;
    }
    if (p.byName) {
        QHash<QString, std::vector<int>> byName;
        for (size_t i = 0; i < rows.size(); ++i)
            byName[p.goods[i].name.trimmed()].push_back(int(i));
        for (int r = 0; r < tableRows; ++r) {
            if (table->CellUtf8(1, r).isEmpty())
                continue;
            auto it = byName.constFind(nameOf(r));
            if (it == byName.constEnd())
                continue;
            // Every goods row of the name receives the code, so two rows with equal names both
            // list it, unlike the packages above, which are used up.
            for (int i : *it)
                rows[i].tableRows.push_back(r);
        }
        return rows;
    }
    if (p.volumeSort) {
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].volumeSortCode =
                QStringLiteral("02") + p.goods[i].gtin + QStringLiteral("37") + p.goods[i].quantity;
        return rows;
    }
    // By GTIN: a code beginning "01" or "02" goes to the one row whose GTIN stands right after
    // those two characters; another code to every row whose GTIN it contains.
    QHash<quint64, int> firstOfGtin;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QByteArray gtin = p.goods[i].gtin.trimmed().toUtf8();
        quint64 key = 0;
        // When several rows share a GTIN the first keeps the key, and codes found through it go to
        // that row alone. GTINs that are not 14 digits stay out of this table.
        if (GtinKey(gtin, key) && !firstOfGtin.contains(key))
            firstOfGtin.insert(key, int(i));
    }
    for (int r = 0; r < tableRows; ++r) {
        const QByteArrayView bytes = table->CellUtf8(1, r);
        if (bytes.isEmpty())
            continue;
        quint64 key = 0;
        // Sixteen bytes are the two leading characters plus the 14 digits that sliced() takes; a
        // shorter code would be cut beyond its end.
        if (bytes.size() >= 16 && (bytes.startsWith("01") || bytes.startsWith("02"))
            && GtinKey(bytes.sliced(2, 14), key)) {
            auto it = firstOfGtin.constFind(key);
            // A miss does not drop the code: it goes on to the search below. That search finds a
            // 13-digit GTIN such as 4600000000017 inside "0104600000000017...", which has no key
            // here.
            if (it != firstOfGtin.constEnd()) {
                rows[*it].tableRows.push_back(r);
                continue;
            }
        }
        const QString code = QString::fromUtf8(bytes);
        // Compares the code with every goods row, so its cost grows with codes times rows; the
        // lookup above spares the usual codes this. One code may be added to several rows.
        for (size_t i = 0; i < rows.size(); ++i) {
            const QString gtin = p.goods[i].gtin.trimmed();
            if (!gtin.isEmpty() && code.contains(gtin))
                rows[i].tableRows.push_back(r);
        }
    }
    return rows;
}

// Only the version is set in the local parameters, as nothing else of them is needed here. The
// text comes back even when error is filled, so callers must look at error.
QString TextAdresEdo(const PartyValues &party, bool v503, QString &error, QString *filledRegion)
{
    UpdParams params;
    params.v503 = v503;
    Writer w(params, error);
    w.Line(16, QStringLiteral("<Адрес>"));
    // Without a street and a house there is too little for the structured form, so the one-line
    // form is used even if the party did not ask for it, and the address line then becomes
    // required.
    const bool asLine = party.addressAsLine || (party.street.trimmed().isEmpty() && party.house.trimmed().isEmpty());
    if (asLine) {
        const QString line = w.Required(party.addressLine, QStringLiteral("адрес"));
        w.Line(20, QStringLiteral("<АдрИнф") + (v503 ? w.A("НаимСтран", QStringLiteral("РОССИЯ")) : QString())
                       + w.A("КодСтр", QStringLiteral("643")) + w.A("АдрТекст", line) + QStringLiteral("/>"));
    } else {
        QString s = QStringLiteral("<АдрРФ");
        const QString index = party.index.trimmed();
        // An index of any other length is left out without a message, as it is not required.
        if (index.size() == 6)
            s += w.A("Индекс", index);
        const QString code = party.regionCode.trimmed();
        bool ok = false;
        const int number = code.toInt(&ok);
        // One or two digits above zero, so 1 to 99. The digit test is needed besides toInt(),
        // which would also accept a sign, as in "+7".
        const bool known = ok && code.size() <= 2 && number > 0
                           && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
        if (code.isEmpty())
            w.Fail(QStringLiteral("Не указан код региона в адресе"));
        else if (!known)
            w.Fail(QStringLiteral("Неверный код региона \"%1\" в адресе").arg(code));
        else
            s += w.A("КодРегион", QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
        if (v503) {
            QString region = party.regionName.trimmed();
            // A region name typed by the user has priority. Otherwise it is looked up by the code
            // and handed back through filledRegion, which is left untouched when no lookup was
            // made.
            if (region.isEmpty() && !code.isEmpty()) {
                region = edo::NaimRegion(ok ? number : 0);
                if (filledRegion)
                    *filledRegion = region;
            }
            // Asked only for a valid code, since a missing or wrong one has already been reported
            // above.
            if (region.isEmpty() && known)
                w.Fail(QStringLiteral("Не указано наименование региона в адресе"));
            s += w.Opt("НаимРегион", region);
        }
        s += w.Opt("Район", party.district.trimmed()) + w.Opt("Город", party.city.trimmed())
             + w.Opt("НаселПункт", party.settlement.trimmed()) + w.Opt("Улица", party.street.trimmed())
             + w.Opt("Дом", party.house.trimmed()) + w.Opt("Корпус", party.building.trimmed())
             + w.Opt("Кварт", party.flat.trimmed());
        w.Line(20, s + QStringLiteral("/>"));
    }
    w.Line(16, QStringLiteral("</Адрес>"));
    return w.out;
}

namespace {

void WriteTovar(Writer &w, const std::vector<RowCodes> &codes)
{
    const UpdParams &p = w.p;
    for (size_t i = 0; i < p.goods.size(); ++i) {
        const UpdGoodsRow &row = p.goods[i];
        const RowValues v = ReadRow(w, row, int(i) + 1);
        w.Line(12, RowStart(w, row, v));
        const QString start = QStringLiteral("<ДопСведТов") + w.A("ПрТовРаб", QStringLiteral("1"))
                              + w.Opt("АртикулТов", row.article.trimmed());
        // Rows beyond the end of codes are written without any codes, so this function, unlike
        // Rows501(), accepts a shorter or empty list.
        RowCodesLines(w, row, i < codes.size() ? codes[i] : RowCodes{}, start);
        ExciseAndVat(w, v);
        OzonId(w, row);
        w.Line(12, QStringLiteral("</СведТов>"));
    }
    WriteTotals(w);
}

// The buyout variant writes no marking codes and no ID товара line, and it puts the product code
// and article into an empty ДопСведТов.
void WriteTovarVikupWB(Writer &w)
{
    const UpdParams &p = w.p;
    for (size_t i = 0; i < p.goods.size(); ++i) {
        const UpdGoodsRow &row = p.goods[i];
        const RowValues v = ReadRow(w, row, int(i) + 1);
        w.Line(12, RowStart(w, row, v));
        w.Line(16, QStringLiteral("<ДопСведТов") + w.A("ПрТовРаб", QStringLiteral("1"))
                       + w.Opt("КодТов", row.productCode.trimmed()) + w.Opt("АртикулТов", row.article.trimmed())
                       + QStringLiteral("></ДопСведТов>"));
        ExciseAndVat(w, v);
        w.Line(12, QStringLiteral("</СведТов>"));
    }
    WriteTotals(w);
}

// Room for the whole document at once: codes make nearly all of a large one.
void Reserve(Writer &w, const std::vector<RowCodes> &codes)
{
    // An estimate and not a limit; the text still grows if it is exceeded. Ten goods rows with
    // 1000 codes reserve 16384 + 12000 + 64000 = 92384 characters.
    qsizetype lines = 0;
    for (const RowCodes &row : codes)
        lines += qsizetype(row.tableRows.size());
    w.out.reserve(16384 + qsizetype(w.p.goods.size()) * 1200 + lines * 64);
}

} // namespace

// Uses the version set in p as it is, while the full document functions set it themselves. Check
// error before using the text.
QString TextTovarEdo(const UpdParams &p, const std::vector<RowCodes> &codes, QString &error)
{
    Writer w(p, error);
    WriteTovar(w, codes);
    return w.out;
}

QString TextTovarVikupWB(const UpdParams &p, QString &error)
{
    Writer w(p, error);
    WriteTovarVikupWB(w);
    return w.out;
}

UpdFile TextXmlEdo(const UpdParams &params)
{
    // Copied so that the version can be forced whatever the caller set. The Writer refers to this
    // copy, which therefore has to live until the end of the function.
    UpdParams p = params;
    p.v503 = false;
    QString error;
    Writer w(p, error);
    // Runs before anything is written, so its general messages come ahead of those about single
    // rows. The document is still written to the end after a failure.
    CheckCommon(w);
    const Guid guid = DrawGuid(w);
    const QString fileId = FileId501(p.buyer.edoId, p.seller.edoId, p.date, guid.text);
    std::vector<PackageMark> marks;
    const std::vector<RowCodes> codes = AttachCodes(p, &marks);
    Reserve(w, codes);

    w.Line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    w.Line(0, QStringLiteral("<Файл") + w.A("ИдФайл", fileId) + w.A("ВерсФорм", QStringLiteral("5.01"))
                  + w.A("ВерсПрог", QStringLiteral("Korvana")) + QLatin1Char('>'));
    Sender501(w, p.seller.edoId, p.buyer.edoId);
    // In 5.01 the document name is the one for 0 whatever the kind; the 5.03 function passes the
    // kind.
    w.Line(4, QStringLiteral("<Документ") + w.A("КНД", QStringLiteral("1115131")) + w.A("Функция", UpdFunction(p.kind))
                  + w.A("ПоФактХЖ", ShipmentDocumentName()) + w.A("НаимДокОпр", UpdDocumentName(0)) + DateTimeAttrs(w)
                  + w.A("НаимЭконСубСост", p.seller.name.trimmed() + QStringLiteral(", ИНН: ") + p.seller.inn.trimmed())
                  + QLatin1Char('>'));
    w.Line(8, QStringLiteral("<СвСчФакт") + w.A("НомерСчФ", p.number.trimmed()) + w.A("ДатаСчФ", Date(p.date))
                  + w.A("КодОКВ", QStringLiteral("643")) + QLatin1Char('>'));
    w.Line(12, QStringLiteral("<СвПрод>"));
    PartyBlock(w, p.seller, true, nullptr);
    w.Line(12, QStringLiteral("</СвПрод>"));
    w.Line(12, QStringLiteral("<ГрузОт>") + QString(17, QLatin1Char(' ')) + QStringLiteral("<ОнЖе>он же</ОнЖе>")
                   + QString(12, QLatin1Char(' ')) + QStringLiteral("</ГрузОт>"));
    w.Line(12, QStringLiteral("<ГрузПолуч>"));
    // The buyer is also the receiver of the goods, so the same block is written here and again
    // under СвПокуп.
    PartyBlock(w, p.buyer, false, nullptr);
    w.Line(12, QStringLiteral("</ГрузПолуч>"));
    w.Line(12, QStringLiteral("<СвПокуп>"));
    PartyBlock(w, p.buyer, false, nullptr);
    w.Line(12, QStringLiteral("</СвПокуп>"));
    Turnover(w, "ОбстФормСЧФ");
    Withdrawal(w);
    w.Line(8, QStringLiteral("</СвСчФакт>"));
    w.Line(8, QStringLiteral("<ТаблСчФакт>"));
    Rows501(w, codes);
    w.Line(8, QStringLiteral("</ТаблСчФакт>"));
    w.Line(8, QStringLiteral("<СвПродПер>"));
    w.Line(12, QStringLiteral("<СвПер") + w.A("СодОпер", QStringLiteral("Товары переданы")) + QLatin1Char('>'));
    // The basis number decides: without it, a basis date or name that was filled in is not
    // written, and the fixed "no basis document" form is used.
    if (!p.basisNumber.trimmed().isEmpty())
        w.Line(16, QStringLiteral("<ОснПер") + w.A("ДатаОсн", Date(p.basisDate))
                       + w.A("НомОсн", p.basisNumber.trimmed()) + w.A("НаимОсн", p.basisName.trimmed())
                       + QStringLiteral("/>"));
    else
        w.Line(16, QStringLiteral("<ОснПер НаимОсн=\"Без документа-основания\"/>"));
    w.Line(12, QStringLiteral("</СвПер>"));
    w.Line(8, QStringLiteral("</СвПродПер>"));
    Signer501(w, SignerOf(p));
    w.Line(4, QStringLiteral("</Документ>"));
    w.out += QStringLiteral("</Файл>");

    UpdFile doc = Finish(w, error, fileId, guid);
    // The marks leave the function only with a finished document, so a failed attempt gives the
    // caller no packages to mark.
    if (doc.Ok())
        doc.marks = std::move(marks);
    return doc;
}

UpdFile TextXmlEdo503(const UpdParams &params)
{
    UpdParams p = params;
    p.v503 = true;
    QString error;
    Writer w(p, error);
    CheckCommon(w);
    const Guid guid = DrawGuid(w);
    // Only the 5.03 id carries flags, which is why the buyout mode has to be known before the id
    // is made.
    const QString fileId = FileId503(p.buyer.edoId, p.seller.edoId, p.date, guid.text, Flags(p));
    const bool buyout = p.mode == kBuyoutMode;
    std::vector<PackageMark> marks;
    // A buyout document attaches no codes even when a code table is present, so its marks stay
    // empty too.
    const std::vector<RowCodes> codes = buyout ? std::vector<RowCodes>() : AttachCodes(p, &marks);
    const QString date = Date(p.date);
    const QString number = w.Required(p.number, QStringLiteral("номер документа"));
    QString sellerRegion, buyerRegion;
    Reserve(w, codes);

    w.Line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    w.Line(0, QStringLiteral("<Файл") + w.A("ИдФайл", fileId) + w.A("ВерсФорм", QStringLiteral("5.03"))
                  + w.A("ВерсПрог", QStringLiteral("Korvana")) + QLatin1Char('>'));
    w.Line(4, QStringLiteral("<Документ") + w.A("КНД", QStringLiteral("1115131")) + w.A("Функция", UpdFunction(p.kind))
                  + w.A("ПоФактХЖ", ShipmentDocumentName()) + w.A("НаимДокОпр", UpdDocumentName(p.kind))
                  + DateTimeAttrs(w) + QLatin1Char('>'));
    w.Line(8, QStringLiteral("<СвСчФакт") + w.A("НомерДок", number) + w.A("ДатаДок", date) + QLatin1Char('>'));
    w.Line(12, QStringLiteral("<СвПрод>"));
    // The region name is collected at the seller's first address and the buyer's first one. The
    // repeated addresses pass null, since they would only yield the same name again.
    PartyBlock(w, p.seller, true, &sellerRegion);
    w.Line(12, QStringLiteral("</СвПрод>"));
    w.Line(12, QStringLiteral("<ГрузОт>"));
    w.Line(16, QStringLiteral("<ГрузОтпр>"));
    w.Line(20, QStringLiteral("<ИдСв>"));
    // This identity lies one level deeper, inside ГрузОтпр, so it is called with its own indents
    // instead of through PartyBlock().
    Identity(w, p.seller, true, 24, 28);
    w.Line(20, QStringLiteral("</ИдСв>"));
    Address(w, p.seller, true, nullptr);
    w.Line(16, QStringLiteral("</ГрузОтпр>"));
    w.Line(12, QStringLiteral("</ГрузОт>"));
    w.Line(12, QStringLiteral("<ГрузПолуч>"));
    PartyBlock(w, p.buyer, false, &buyerRegion);
    w.Line(12, QStringLiteral("</ГрузПолуч>"));
    w.Line(12, QStringLiteral("<ДокПодтвОтгрНом") + w.A("РеквНаимДок", UpdDocumentName(p.kind))
                   + w.A("РеквНомерДок", number) + w.A("РеквДатаДок", date) + QLatin1Char('>'));
    w.Line(12, QStringLiteral("</ДокПодтвОтгрНом>"));
    w.Line(12, QStringLiteral("<СвПокуп>"));
    PartyBlock(w, p.buyer, false, nullptr);
    w.Line(12, QStringLiteral("</СвПокуп>"));
    w.Line(12, QStringLiteral("<ДенИзм КодОКВ=\"643\" НаимОКВ=\"Российский рубль\"/>"));
    Turnover(w, "СпОбстФДОП");
    Withdrawal(w);
    w.Line(8, QStringLiteral("</СвСчФакт>"));
    w.Line(8, QStringLiteral("<ТаблСчФакт>"));
    // Both writers produce the rows and the totals; they differ in the codes and in the details of
    // each row.
    if (buyout)
        WriteTovarVikupWB(w);
    else
        WriteTovar(w, codes);
    w.Line(8, QStringLiteral("</ТаблСчФакт>"));
    w.Line(8, QStringLiteral("<СвПродПер>"));
    w.Line(12, QStringLiteral("<СвПер") + w.A("СодОпер", QStringLiteral("Товары переданы")) + w.A("ДатаПер", date)
                   + QLatin1Char('>'));
    if (!p.basisNumber.trimmed().isEmpty())
        w.Line(19, QStringLiteral("<ОснПер") + w.A("РеквНаимДок", p.basisName.trimmed())
                       + w.A("РеквНомерДок", p.basisNumber.trimmed()) + w.A("РеквДатаДок", Date(p.basisDate))
                       + QStringLiteral("></ОснПер>"));
    else
        w.Line(16, QStringLiteral("<БезДокОснПер>1</БезДокОснПер>"));
    w.Line(12, QStringLiteral("</СвПер>"));
    w.Line(8, QStringLiteral("</СвПродПер>"));
    Signer503(w, SignerOf(p));
    w.Line(2, QStringLiteral("</Документ>"));
    w.out += QStringLiteral("</Файл>");

    UpdFile doc = Finish(w, error, fileId, guid);
    if (doc.Ok()) {
        doc.marks = std::move(marks);
        // Filled only when the name was looked up from the region code; empty means that the party
        // already had one or that the address was written as a single line.
        doc.sellerRegionName = sellerRegion;
        doc.buyerRegionName = buyerRegion;
    }
    return doc;
}

UpdFile BuildUpd(const UpdParams &params)
{
    return params.v503 ? TextXmlEdo503(params) : TextXmlEdo(params);
}

} // namespace upd
