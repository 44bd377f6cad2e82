// The document window's renderers by document type.
#include "info/core/doc_info_texts.h"

#include "connection/core/code_tables.h"
#include "core/code_text_table.h"
#include "core/product_groups.h"
#include "services/json_reply.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace info {
namespace {

using JsonValue = nlohmann::json;

// The widest grid of the renderers.
constexpr int kMaxColumns = 7;

// One shared null with static lifetime, so Field and First can return a reference even when there
// is nothing to refer to.
const JsonValue &Null()
{
    static const JsonValue null;
    return null;
}

// A missing key reads as null, and so does anything asked of a value that is no object.
const JsonValue &Field(const JsonValue &object, const char *key)
{
    // The result refers into `object` or to the shared null, so it must not be kept longer than
    // the document it came from.
    if (!object.is_object())
        return Null();
    const auto found = object.find(key);
    return found == object.end() ? Null() : *found;
}

// A missing array, or a value that is no array, reads as an empty array.
const JsonValue &ArrayField(const JsonValue &object, const char *key)
{
    // Static for the same reason as the shared null: callers loop over the returned reference.
    static const JsonValue empty = JsonValue::array();
    const JsonValue &value = Field(object, key);
    return value.is_array() ? value : empty;
}

const JsonValue &First(const JsonValue &array)
{
    // Expects an array; callers get it from ArrayField, which never hands over another kind of
    // value.
    return array.empty() ? Null() : array.front();
}

// A value as the text the window shows: a string as it is, a number or a flag as JSON writes it, null empty.
std::string_view TextOf(const JsonValue &value, std::string &scratch)
{
    // The view points into the value itself for a string and into `scratch` for a number or flag.
    // It is valid until either one changes, so a scratch must not be reused while an earlier view
    // is still needed.
    switch (value.type()) {
    case JsonValue::value_t::string: return value.get_ref<const std::string &>();
    case JsonValue::value_t::null:
    case JsonValue::value_t::discarded: return {};
    default: scratch = value.dump(); return scratch;
    }
}

QString Text(const JsonValue &value)
{
    std::string scratch;
    const std::string_view text = TextOf(value, scratch);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Text(const JsonValue &object, const char *key)
{
    return Text(Field(object, key));
}

QString Trimmed(const JsonValue &object, const char *key)
{
    return Text(object, key).trimmed();
}

QByteArrayView View(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// How a cell's text is made from its value.
enum class Format : uint8_t {
    Text,
    Money,           // kopecks to roubles
    DayMonthYear,    // characters 9-10, 6-7 and 1-4 with dots; an empty value stays empty
    RuDate,          // trimmed, then IsoDateToRu
    CountryByNumber, // EaeuCountryByNumber of the value as an integer
    ProductGroup,    // the product group's name
    Emission,        // EmissionType
    ReceiptCode,     // the code part of a receipt's codeString (the key), else the fallback key
    ReceiptCheck,    // the rest of the receipt's codeString
};

// The Families table fills these fields by position, so reordering them or inserting one in the
// middle would silently shift its entries.
struct ColumnSpec {
    const char *key = nullptr;      // null: the rows' kind fills the column
    const char *fallback = nullptr; // read when the key's text is empty
    Format format = Format::Text;
    const char *title = nullptr;   // null: untitled
    bool whenShown = false;        // titled only when some data cell of the column is not empty
    const char *inFirst = nullptr; // the key is read from the first element of this array
};

// Where the rows come from.
enum class Rows : uint8_t {
    None,       // no code rows
    Elements,   // a row per element of the array
    Texts,      // a row per text of the array, the text in column 1
    CodeArrays, // a row per text of each element's "code", the element's permits in column 2
    Units,      // the aggregation document: units with their uitus and sntins, or a plain code list
};

// What an empty (or unreadable) body gives.
enum class EmptyBody : uint8_t {
    ButtonOff,  // the JSON, sbSave disabled
    ButtonGone, // the JSON, sbSave hidden
    Table,      // an empty table
    NotRead,    // the renderer reads no body
};

// Where the document's own JSON is.
enum class Source : uint8_t { Body, Content };

// Declared ahead because Family holds a pointer to a function that takes it.
struct Rendering;

// Describes how a group of document types is shown. FamilyOf finds the entry by type, ShowsRaw
// decides from its flags between JSON and table, FillGrid makes the rows and `extras` adds what is
// no column.
struct Family {
    std::vector<const char *> types;
    Source source = Source::Body;
    EmptyBody empty = EmptyBody::ButtonOff;
    // Also the JSON (button off, or gone by `empty`) when the array is missing or empty.
    bool rawWithoutElements = false;
    // Also the JSON, button off, when the body is this object.
    const char *rawBody = nullptr;
    // Also the JSON, button off, when the body is only {"trade_participant_inn": the participant's INN}.
    bool rawOwnInn = false;
    // The EAEU shipment drops the error list for its own particulars, even when it shows the JSON.
    bool clearsParticulars = false;
    Rows rows = Rows::Elements;
    const char *within = nullptr; // the object of the body holding the array
    const char *array = nullptr;
    // Counts column 0, the row number, and must not exceed kMaxColumns, the size of the per-row
    // arrays. It may be larger than the number of cells plus one; the spare columns stay untitled
    // and empty.
    int columns = 1;
    std::vector<ColumnSpec> cells; // columns 1 onward
    // An element whose column 1 is empty adds no row (its position still counts).
    bool skipWithoutCode = false;
    // No final auto-size when there are no rows.
    bool noAutoSizeWithoutRows = false;
    // Header, particulars and buttons that are no column; runs after the rows.
    void (*extras)(Rendering &) = nullptr;
};

// One rendering in progress.
struct Rendering {
    // The document, the context and the view belong to RenderDocInfo and must outlive the
    // rendering. The body is its own value, null until ReadBody fills it.
    const JsonValue &doc;
    const DocInfoContext &context;
    DocInfoView &view;
    JsonValue body;
    int rows = 0;                            // data rows made
    // Indexed by grid column, so cell `i` of the family is found at `i + 1`. RowWriter sets it,
    // and FillGrid and several extras read it after the rows.
    std::array<bool, kMaxColumns> filled{};  // some data cell of the column is not empty
    std::array<bool, kMaxColumns> present{}; // some element had the column's key
    bool codeList = false;                   // the aggregation document lists plain codes
};

const char *const kKi = "КИ (Код идентификации)";
const QString kCheckedOk = QStringLiteral("CHECKED_OK");

// Pads to three digits so that something always stands before the comma: "5" becomes "005" and
// then "0,05", while "12345" becomes "123,45". An empty text gives "0,00", so a missing price is
// shown as zero.
QString Money(QString kopecks)
{
    while (kopecks.size() < 3)
        kopecks.prepend(QLatin1Char('0'));
    kopecks.insert(kopecks.size() - 2, QLatin1Char(','));
    return kopecks;
}

// The receipt's code with its group separators: the code part and the rest.
std::pair<QString, QString> SplitReceiptCode(const QString &codeString, const QString &productGroup)
{
    const GroupRules &rules = GroupRulesOf(productGroup);
    // An empty pair tells CellText that no split was made, and the code column then reads its
    // fallback key.
    if (!rules.receiptCodeSplit || codeString.isEmpty())
        return {};
    QString code = codeString;
    // The separator may come as the six written characters of its escape. It is turned into the
    // one real character before the cut, because the group's code length counts characters.
    code.replace(QStringLiteral("\\u001D"), QString(QChar(0x1D)));
    const int head = rules.receiptCodeLength;
    // A code no longer than the set length goes whole into the first part and leaves the second
    // empty.
    return {code.left(head), code.mid(head)};
}

// Gives a made-up text a place to live, since CellText returns a view and the QString would be
// gone by then.
std::string_view Store(const QString &text, std::string &scratch)
{
    scratch = text.toStdString();
    return scratch;
}

// The text of one cell of an element.
std::string_view CellText(const JsonValue &element, const ColumnSpec &spec, const Rendering &r, std::string &scratch)
{
    // With `inFirst` the key is looked up in the first element of that array; a missing or empty
    // array leads to null and so to an empty text. The fallback keys below are read from the
    // element itself.
    const JsonValue &holder = Field(spec.inFirst ? First(ArrayField(element, spec.inFirst)) : element, spec.key);
    switch (spec.format) {
    case Format::Text: {
        const std::string_view text = TextOf(holder, scratch);
        // The fallback is used for an empty string as well as for a missing key.
        if (text.empty() && spec.fallback)
            return TextOf(Field(element, spec.fallback), scratch);
        return text;
    }
    case Format::Money: return Store(Money(Text(holder)), scratch);
    case Format::DayMonthYear: {
        // "2024-03-15T10:20:30" becomes "15.03.2024", and so does the plain "2024-03-15". Without
        // the empty check a missing date would be shown as two lone dots.
        const QString date = Text(holder);
        if (date.isEmpty())
            return {};
        return Store(date.mid(8, 2) + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.') + date.left(4), scratch);
    }
    // Unlike the case above, a value of ten characters or fewer keeps its form, as IsoDateToRu
    // returns it unchanged.
    case Format::RuDate: return Store(IsoDateToRu(Text(holder).trimmed()), scratch);
    case Format::CountryByNumber:
        // The country may come as a number or as a text holding one, so 3 and "3" both give
        // "Казахстан". Anything else leaves the cell empty.
        if (holder.is_number_integer())
            return Store(EaeuCountryByNumber(holder.get<int>()), scratch);
        if (holder.is_string()) {
            bool ok = false;
            const int number = Text(holder).trimmed().toInt(&ok);
            if (ok)
                return Store(EaeuCountryByNumber(number), scratch);
        }
        return {};
    case Format::ProductGroup: return Store(TovarGruppaOf(Text(holder)), scratch);
    case Format::Emission: return Store(EmissionType(Text(holder)), scratch);
    case Format::ReceiptCode: {
        // A column of this format needs a fallback key, because it is looked up without a null
        // check whenever the split yields no code.
        const QString code = SplitReceiptCode(Text(holder), r.context.productGroup).first;
        if (code.isEmpty())
            return TextOf(Field(element, spec.fallback), scratch);
        return Store(code, scratch);
    }
    case Format::ReceiptCheck: return Store(SplitReceiptCode(Text(holder), r.context.productGroup).second, scratch);
    }
    // Every listed format has returned by now; this covers a value outside the enumeration.
    return {};
}

// The permits of a correction's element, one after another.
QString PermitTexts(const JsonValue &element)
{
    // A permit type other than these three adds no kind, just its number and date. An element
    // without permits gives an empty text.
    QString text;
    for (const JsonValue &permit : ArrayField(element, "permitDocs")) {
        const QString type = Text(permit, "permitDocType");
        if (type == QLatin1String("1"))
            text += QStringLiteral("Сертификат соответствия № ");
        else if (type == QLatin1String("2"))
            text += QStringLiteral("Декларация соответствия №");
        else if (type == QLatin1String("4"))
            text += QStringLiteral("Свидетельство о гос. регистрации №");
        text += Text(permit, "permitDocNumber") + QStringLiteral(" от ") + Text(permit, "permitDocDate");
    }
    return text;
}

// Appends data rows to the grid, numbering them itself or by position.
class RowWriter
{
public:
    // Reserves the expected rows and the title row at once, so that filling a long list does not
    // resize the grid for each row. The grid must already have its columns, as their number is
    // read here.
    RowWriter(Rendering &r, int capacity) : m_r(r), m_columns(r.view.grid.ColCount())
    {
        r.view.grid.SetRowCount(capacity + 1);
    }
    // Cuts the grid to the rows really written, since skipped or unreadable elements leave some of
    // the capacity unused. The row count is therefore right only after the writer is gone, which
    // is why each writer is local to its row function. With no rows the title row remains.
    ~RowWriter() { m_r.view.grid.SetRowCount(m_row); }

    // A row numbered `number`; the cells after column 0.
    void Add(long long number, const std::array<std::string_view, kMaxColumns> &cells)
    {
        // The next row starts at 1, so doubling always makes room: a grid of one row grows to two.
        if (m_row >= m_r.view.grid.RowCount())
            m_r.view.grid.SetRowCount(m_row * 2);
        // Wide enough for any 64-bit number, whose longest form has 20 characters with the sign.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        std::array<QByteArrayView, kMaxColumns> views;
        views[0] = QByteArrayView(digits, end - digits);
        for (int c = 1; c < m_columns; ++c) {
            views[c] = View(cells[c]);
            // Titles of columns marked `whenShown` depend on this, as do the extras that hide or
            // rename buttons.
            if (!cells[c].empty())
                m_r.filled[c] = true;
        }
        m_r.view.grid.SetRowUtf8(m_row++, views.data(), m_columns);
        ++m_r.rows;
    }

private:
    Rendering &m_r;
    int m_columns;
    // The next grid row to write. Row 0 is left for the titles, which FillGrid sets last.
    int m_row = 1;
};

// Makes the rows of an ordinary family, where each array element is one goods line and every cell
// comes from its column specification.
void ElementRows(const Family &family, Rendering &r, const JsonValue &elements)
{
    RowWriter writer(r, int(elements.size()));
    // A scratch per column, because the views of all columns must be valid together when the row
    // is added.
    std::array<std::string, kMaxColumns> scratch;
    std::array<std::string_view, kMaxColumns> cells;
    long long position = 0;
    for (const JsonValue &element : elements) {
        // An element that cannot be read ends the rows; those made so far stay.
        if (!element.is_object())
            break;
        // Counted before the skip below, so numbers match places in the document: if the second of
        // three elements has no code, the rows are numbered 1 and 3.
        ++position;
        // Clears the views of the previous element, which may point at scratch texts since
        // overwritten.
        cells.fill({});
        for (size_t i = 0; i < family.cells.size(); ++i) {
            const ColumnSpec &spec = family.cells[i];
            if (!spec.key)
                continue;
            cells[i + 1] = CellText(element, spec, r, scratch[i + 1]);
            // Records that the key was there, even with an empty string, which `filled` cannot
            // tell. The lookup is in the element itself, not in the array named by `inFirst`.
            if (!Field(element, spec.key).is_null())
                r.present[i + 1] = true;
        }
        if (family.skipWithoutCode && cells[1].empty())
            continue;
        writer.Add(position, cells);
    }
}

// Rows of one code each, numbered from 1. A single scratch is enough because just one column is
// filled.
void TextRows(Rendering &r, const JsonValue &codes)
{
    RowWriter writer(r, int(codes.size()));
    std::array<std::string_view, kMaxColumns> cells{};
    std::string scratch;
    long long number = 0;
    for (const JsonValue &code : codes) {
        cells[1] = TextOf(code, scratch);
        writer.Add(++number, cells);
    }
}

void CodeArrayRows(Rendering &r, const JsonValue &elements)
{
    // Counts the codes of all elements first to reserve the grid. An element that is no object
    // counts as zero here and ends the rows below.
    size_t count = 0;
    for (const JsonValue &element : elements)
        count += ArrayField(element, "code").size();
    RowWriter writer(r, int(count));
    std::array<std::string_view, kMaxColumns> cells{};
    std::string scratch;
    long long number = 0;
    for (const JsonValue &element : elements) {
        if (!element.is_object())
            break;
        // Built once per element and kept alive through the inner loop, because the cell is a view
        // into it. Every code of the element shows the same permits, while the numbering runs on
        // from one element to the next.
        const std::string permits = PermitTexts(element).toStdString();
        cells[2] = permits;
        for (const JsonValue &code : ArrayField(element, "code")) {
            cells[1] = TextOf(code, scratch);
            writer.Add(++number, cells);
        }
    }
}

// Lists the contents of all aggregation units in one table with running numbers: first the
// detailed items of a unit, then its bare codes. The unit's own serial number goes to the package
// field, not to the grid.
void UnitRows(const Family &family, Rendering &r, const JsonValue &units)
{
    size_t count = 0;
    for (const JsonValue &unit : units)
        count += ArrayField(unit, "uitus").size() + ArrayField(unit, "sntins").size();
    RowWriter writer(r, int(count));
    std::array<std::string, kMaxColumns> scratch;
    std::array<std::string_view, kMaxColumns> cells;
    long long number = 0;
    for (const JsonValue &unit : units) {
        if (!unit.is_object())
            break;
        for (const JsonValue &uitu : ArrayField(unit, "uitus")) {
            cells.fill({});
            // There is no null-key check here as there is in ElementRows, so each column of a
            // family with units needs a key.
            for (size_t i = 0; i < family.cells.size(); ++i)
                cells[i + 1] = CellText(uitu, family.cells[i], r, scratch[i + 1]);
            writer.Add(++number, cells);
        }
        // Clears the last detailed item, or its name and group would be repeated beside the bare
        // codes.
        cells.fill({});
        for (const JsonValue &code : ArrayField(unit, "sntins")) {
            cells[1] = TextOf(code, scratch[1]);
            writer.Add(++number, cells);
        }
        // Assigned for each unit in turn, so with several units the field ends with the serial
        // number of the last one.
        r.view.edKITU = Text(unit, "unitSerialNumber");
    }
    // Tested after the loop, when the final value is known; an empty serial number hides the
    // panel.
    r.view.panel5Visible = !r.view.edKITU.isEmpty();
}

// The grid of the family: columns, titles, rows.
void FillGrid(const Family &family, Rendering &r)
{
    DocInfoView &view = r.view;
    // Starts the grid anew with the family's width. The row writer needs the column count and then
    // sets the number of rows itself.
    view.grid = StringTable(family.columns, 2);
    view.fixedRows = 1;
    view.fixedCols = 1;
    view.gridLineWidth = 1;

    // The array is looked up in a named object of the body for families that set `within`,
    // otherwise in the body itself.
    const JsonValue &holder = family.within ? Field(r.body, family.within) : r.body;
    switch (family.rows) {
    case Rows::None: break;
    case Rows::Elements: ElementRows(family, r, ArrayField(holder, family.array)); break;
    case Rows::Texts: TextRows(r, ArrayField(holder, family.array)); break;
    case Rows::CodeArrays: CodeArrayRows(r, ArrayField(holder, family.array)); break;
    case Rows::Units:
        // The plain list is taken when the units are missing or null and the list is not. If both
        // are there, the units win. AggregationExtras reads the flag afterwards.
        r.codeList = Field(holder, family.array).is_null() && !Field(holder, "cisesList").is_null();
        if (r.codeList)
            TextRows(r, ArrayField(holder, "cisesList"));
        else
            UnitRows(family, r, ArrayField(holder, family.array));
        break;
    }
    // A table left with the title row alone gets no fixed row.
    if (view.grid.RowCount() < 2)
        view.fixedRows = 0;

    // Titles come after the rows because `filled` is not known earlier. An optional column without
    // data keeps its place and loses its title, so column indexes do not move.
    QStringList titles{QStringLiteral("№")};
    for (size_t i = 0; i < family.cells.size(); ++i) {
        const ColumnSpec &spec = family.cells[i];
        const bool shown = !spec.whenShown || r.filled[i + 1];
        titles << (spec.title && shown ? QString::fromUtf8(spec.title) : QString());
    }
    view.grid.SetRows(0, titles);
}

// What the renderer reads instead of the whole reply; false when it is no object.
bool ReadBody(const Family &family, Rendering &r, bool &empty)
{
    // The document's JSON may be nested as a value or packed into a string; both forms end in
    // r.body. With `empty` set the body may still be null, which the field helpers read as having
    // no keys.
    const JsonValue &value = Field(r.doc, family.source == Source::Content ? "content" : "body");
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        const QString trimmed = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
        // A string holding just "{}" is treated like a blank one, matching the empty object in the
        // other branch.
        empty = trimmed.isEmpty() || trimmed == QLatin1String("{}");
        if (empty)
            return true;
        r.body = ParseJsonText(text);
    } else {
        r.body = value;
        empty = value.is_null() || (value.is_object() && value.empty());
        if (empty)
            return true;
    }
    return r.body.is_object();
}

// Chooses between the JSON and the table, and loads r.body on the way. It must therefore run
// before FillGrid and the extras, which read the body.
bool ShowsRaw(const Family &family, Rendering &r)
{
    // Comes before every return, so the error lines put there by RenderDocInfo go away whichever
    // view is chosen.
    if (family.clearsParticulars)
        r.view.kktLines.clear();
    if (family.empty == EmptyBody::NotRead)
        return false;
    bool empty = false;
    const bool read = ReadBody(family, r, empty);
    // Such a family gets its table even if the body is empty or no object; the field helpers then
    // find nothing and no rows are made. The body is read first because the rows need it.
    if (family.empty == EmptyBody::Table)
        return false;
    if (empty || !read)
        return true;
    if (family.rawWithoutElements
        && ArrayField(family.within ? Field(r.body, family.within) : r.body, family.array).empty())
        return true;
    // Parsed values are compared, not texts, so blanks and the order of keys make no difference.
    if (family.rawBody && r.body == ParseJsonText(family.rawBody))
        return true;
    // The presence of the key is checked as well because a missing key reads as an empty text,
    // which would equal an empty participant INN when the body's one key is another.
    if (family.rawOwnInn && r.body.size() == 1 && Text(r.body, "trade_participant_inn") == r.context.participantInn
        && r.body.contains("trade_participant_inn"))
        return true;
    return false;
}

void ShowRaw(DocInfoView &view, EmptyBody rule)
{
    // Only the ButtonGone rule hides the button; any other rule that reaches this point leaves it
    // visible and disabled.
    view.raw = rule == EmptyBody::ButtonGone ? DocRawView::ButtonGone : DocRawView::ButtonOff;
    if (view.raw == DocRawView::ButtonGone)
        view.saveVisible = false;
    else
        view.saveEnabled = false;
    view.finalAutoSize = false;
}

void AddLine(DocInfoView &view, const QString &line)
{
    view.kktLines << line;
}

// The particulars of a withdrawal from circulation.
void WithdrawalLines(Rendering &r)
{
    const JsonValue &b = r.body;
    DocInfoView &view = r.view;
    view.kktVisible = true;
    // The cause is shown as its text followed by the code in brackets. A missing or blank action
    // adds no line.
    const QString action = Trimmed(b, "action");
    if (!action.isEmpty())
        AddLine(view, QStringLiteral("Причина вывода из оборота: ") + LK_Prichina(action) + QStringLiteral(" (")
                          + action + QLatin1Char(')'));

    // The kind OTHER says nothing to the reader, so it is dropped and the document's custom name
    // stands in its place.
    QString primary = PrimaryDocumentKind(Trimmed(b, "document_type"));
    if (primary == QLatin1String("OTHER"))
        primary.clear();
    primary += Trimmed(b, "primary_document_custom_name");
    // The parts are joined as they are found: kind UTD, number 15 and date 2024-03-01T00:00:00
    // give "Универсальный передаточный документ № 15 от 01.03.2024". With all of them blank the
    // line is left out.
    if (const QString number = Trimmed(b, "document_number"); !number.isEmpty())
        primary += QStringLiteral(" № ") + number;
    if (const QString date = Trimmed(b, "document_date"); !date.isEmpty())
        primary += QStringLiteral(" от ") + IsoDateToRu(date);
    if (!primary.isEmpty())
        AddLine(view, QStringLiteral("Первичный документ: ") + primary);

    QString importer;
    if (const QString country = Trimmed(b, "destination_country_code"); !country.isEmpty())
        importer = QStringLiteral("Код страны импортера: ") + EaeuCountryByCode(country);
    if (const QString id = Trimmed(b, "importer_id"); !id.isEmpty())
        importer += QStringLiteral("   ИНН (или аналог) импортера: ") + id;
    // Removes the leading blanks that remain when the importer's number is given without a
    // country.
    importer = importer.trimmed();
    if (!importer.isEmpty())
        AddLine(view, importer);

    // Pairs of body key and shown prefix; a further simple particular needs just another pair.
    // Blank values add no line.
    const std::pair<const char *, const char *> lines[] = {
        {"buyer_inn", "ИНН Покупателя: "},
        {"withdrawal_type_other", "Описание причины: "},
        {"state_contract_id", "Идентификатор гос. контракта: "},
    };
    for (const auto &[key, prefix] : lines)
        if (const QString value = Trimmed(b, key); !value.isEmpty())
            AddLine(view, QString::fromUtf8(prefix) + value);
}

void OstDescriptionExtras(Rendering &r)
{
    // Column 1 holds the GTINs. With at least one the button is renamed for saving them, and with
    // none it is hidden.
    if (r.filled[1])
        r.view.saveCaption = QStringLiteral("Сохранить GTIN");
    else
        r.view.saveVisible = false;
}

void CrossborderExportExtras(Rendering &r)
{
    // Replaces the status text that RenderDocInfo has already put into this label. The receiver's
    // INN stands in the document itself, outside the body.
    r.view.label4 = QStringLiteral("Получатель ИНН: ") + Text(r.doc, "receiverInn");
}

void CrossborderExtras(Rendering &r)
{
    // The exporter's name and country take over two labels, so the status text set earlier in
    // label4 is no longer shown there.
    r.view.label5 = QStringLiteral("Экспортер: ") + Text(r.body, "exporter_name");
    r.view.label4 = QStringLiteral("Страна экспортер: ") + EaeuCountryByCode(Text(r.body, "country_oksm"));
}

void IndiExtras(Rendering &r)
{
    // Goes by `present` and not by `filled`, so a column whose key occurs with empty values is
    // kept. A count of 3 leaves columns 0 to 2.
    if (!r.present[3])
        r.view.grid.SetColCount(3);
    if (!r.present[2])
        r.view.grid.SetColCount(2);
}

void EaeuShipmentExtras(Rendering &r)
{
    const JsonValue &b = r.body;
    DocInfoView &view = r.view;
    view.kktVisible = true;
    // The particulars are kept one by one in the view as well as in the shown lines, so that they
    // can be used without parsing the text again.
    view.idTax = Text(b, "exporter_taxpayer_id");
    view.nameTax = Text(b, "exporter_name");
    view.idSender = Text(b, "sender_inn");
    view.nameSender = Text(b, "sender");
    view.idRes = Text(b, "receiver_inn");
    view.nameRes = Text(b, "receiver");
    view.docN = Text(b, "document_num");
    view.docDate = Text(b, "document_date");
    view.transDate = Text(b, "transfer_date");
    // The lines are made from the view's fields, which therefore have to be set first. ShowsRaw
    // has emptied the list, so these three are all it holds.
    AddLine(view, QStringLiteral("Экспортер:  ") + view.nameTax + QStringLiteral("    ID: ") + view.idTax);
    AddLine(view, QStringLiteral("Оператор ЕЭАС:  ") + view.nameSender + QStringLiteral("    ID: ") + view.idSender);
    AddLine(view, QStringLiteral("Получатель:  ") + view.nameRes + QStringLiteral("    ИНН: ") + view.idRes);
    // Signing is offered only while the document awaits acceptance. The status was read by
    // RenderDocInfo before the extras ran.
    view.signVisible = view.status == QLatin1String("WAIT_ACCEPTANCE");
}

void ReceiptWithdrawalExtras(Rendering &r)
{
    // Codes of a withdrawal can be acted on only when the document was checked successfully; with
    // any other status the button is disabled.
    r.view.saveEnabled = r.view.status == kCheckedOk;
    r.view.vozvratVisible = true;
    WithdrawalLines(r);
}

void ReturnExtras(Rendering &r)
{
    // The same condition as for a withdrawal, but without its particulars or the return control.
    r.view.saveEnabled = r.view.status == kCheckedOk;
}

void RemarkExtras(Rendering &r)
{
    r.view.rb1Checked = true;
    // Shows the choice between new and old codes only if some row has an old code, which is column
    // 2 of this table.
    r.view.kodeVisible = r.filled[2];
    // Without a cause the label keeps its previous text and colour.
    if (!Field(r.body, "remarking_cause").is_null()) {
        r.view.label5 = QStringLiteral("Причина перемаркировки: ") + LK_Prichina(Trimmed(r.body, "remarking_cause"));
        r.view.label5Maroon = true;
    }
}

void GtinReceiptExtras(Rendering &r)
{
    // The save button takes on another action for this type, returning the goods to circulation,
    // and is enabled for a successfully checked document alone.
    r.view.saveCaption = QStringLiteral("ВЕРНУТЬ В ОБОРОТ");
    r.view.saveEnabled = r.view.status == kCheckedOk;
    WithdrawalLines(r);
}

// Shared by both cancellation types, which differ in the key that holds the cancelled document's
// id. These families make no rows, so there is nothing to save and the button is disabled; a null
// id adds no line.
void CancelLine(Rendering &r, const char *key)
{
    r.view.saveEnabled = false;
    r.view.kktVisible = true;
    if (!Field(r.body, key).is_null())
        AddLine(r.view, QStringLiteral("Id документа для отмены: ") + Trimmed(r.body, key));
}

void WriteOffExtras(Rendering &r)
{
    const JsonValue &b = r.body;
    DocInfoView &view = r.view;
    view.kktVisible = true;
    if (const QString reason = Text(b, "dropoutReason"); !reason.isEmpty())
        AddLine(view, QStringLiteral("Причина выбытия: ") + LK_Prichina(reason));
    if (const QString address = Text(b, "address"); !address.isEmpty())
        AddLine(view, QStringLiteral("Адрес выбытия:  ") + address);
    // The date of the source document is shown together with its number; without a number it is
    // left out.
    if (const QString number = Text(b, "sourceDocNum"); !number.isEmpty())
        AddLine(view,
                QStringLiteral("Первичный документ №:  ") + number + QStringLiteral(" от ") + Text(b, "sourceDocDate"));
    // A write-off without codes shows its particulars alone: the grid is hidden, nothing can be
    // saved, and sizing the columns would serve no purpose.
    if (r.rows == 0) {
        view.gridVisible = false;
        view.saveEnabled = false;
        view.finalAutoSize = false;
    }
}

void AggregationExtras(Rendering &r)
{
    if (!r.codeList)
        return; // the unit form set the package code with its rows
    r.view.widenColumn1 = 20;
    // In the plain form the package code is the `cis` of the first product. An empty array clears
    // the field and hides the panel, whereas a missing one leaves both untouched.
    if (!Field(r.body, "products").is_null()) {
        const JsonValue &products = ArrayField(r.body, "products");
        r.view.edKITU = products.empty() ? QString() : Text(products.front(), "cis");
        r.view.panel5Visible = !r.view.edKITU.isEmpty();
    }
}

void AtkExtras(Rendering &r)
{
    // Without an aggregated code the panel and its caption stay as they were.
    if (Field(r.body, "atk").is_null())
        return;
    r.view.panel5Visible = true;
    r.view.edKITU = Text(r.body, "atk");
    r.view.label6 = QStringLiteral("Агрегированный таможенный код (АТК):");
}

void AtkTransformationExtras(Rendering &r)
{
    // Runs first because it assigns the field to which the transformation type is then appended.
    // With no code the type still lands in the field, but the panel is not turned on here.
    AtkExtras(r);
    if (!Field(r.body, "transformation_type").is_null())
        r.view.edKITU += QStringLiteral("    ") + Text(r.body, "transformation_type");
}

// "ОТПРАВИТЕЛЬ: name  ИНН: inn  КПП: kpp", its address and exchange operator.
void PartyLines(DocInfoView &view, const JsonValue &party, const QString &caption)
{
    // The caption line is added even when the party is missing, since every lookup in a null value
    // gives an empty text. The other two lines appear only with a value.
    QString line = caption;
    if (const QString name = Text(party, "name"); !name.isEmpty())
        line += name;
    if (const QString inn = Text(party, "inn"); !inn.isEmpty())
        line += QStringLiteral("  ИНН: ") + inn;
    if (const QString kpp = Text(party, "kpp"); !kpp.isEmpty())
        line += QStringLiteral("  КПП: ") + kpp;
    AddLine(view, line);
    if (const QString address = Text(party, "address"); !address.isEmpty())
        AddLine(view, QStringLiteral("АДРЕС: ") + address);
    if (const QString edo = Text(party, "edoOperatorName"); !edo.isEmpty())
        AddLine(view, QStringLiteral("Оператор ЭДО: ") + edo);
}

void TransferDocumentExtras(Rendering &r)
{
    DocInfoView &view = r.view;
    view.kktVisible = true;
    view.saveEnabled = true;
    // The header and the particulars get a set height because up to seven lines are shown: three
    // for each party and a blank one between them.
    view.headerHeight = 250;
    view.kktHeight = 170;
    PartyLines(view, Field(r.body, "sellerInfo"), QStringLiteral("ОТПРАВИТЕЛЬ: "));
    AddLine(view, QString());
    PartyLines(view, Field(r.body, "buyerInfo"), QStringLiteral("ПОЛУЧАТЕЛЬ: "));
}

void CancelDocumentExtras(Rendering &r)
{
    // This family does not read its body, so ShowsRaw returns false and the JSON view has to be
    // chosen here, with the same settings that ShowRaw makes.
    r.view.raw = DocRawView::ButtonOff;
    r.view.saveEnabled = false;
    r.view.finalAutoSize = false;
    r.view.label5 = QStringLiteral("ОТПРАВИТЕЛЬ: ") + Text(r.doc, "senderName") + QStringLiteral("  ИНН: ")
                    + Text(r.doc, "senderInn");
}

void ReceiptExtras(Rendering &r)
{
    DocInfoView &view = r.view;
    const JsonValue &receipt = Field(r.body, "receipt");
    // The document's own value first, then the receipt's.
    const auto value = [&](const char *key) {
        // A blank value in the document counts as missing, so the receipt's own value is used
        // then.
        const QString own = Text(r.doc, key);
        return own.isEmpty() ? Text(receipt, key) : own;
    };
    view.kktVisible = true;
    view.saveEnabled = true;

    QString sender;
    if (const QString name = value("senderName"); !name.isEmpty())
        sender = QStringLiteral("Отправитель: ") + name;
    // Supplies the caption itself when there was no name, giving "Отправитель:  ИНН: " and the
    // number instead of a line that starts with blanks.
    if (const QString inn = value("senderInn"); !inn.isEmpty())
        sender = (sender.isEmpty() ? QStringLiteral("Отправитель:") : sender) + QStringLiteral("  ИНН: ") + inn;
    if (const QString kpp = value("senderKpp"); !kpp.isEmpty())
        sender += QStringLiteral(",  КПП: ") + kpp;
    // Added without a check, so a receipt with no sender data begins with an empty line, unlike
    // the optional lines below.
    AddLine(view, sender);

    QString place;
    // Address and place share one line, and either may be absent.
    if (const QString address = value("retailAddress"); !address.isEmpty())
        place = QStringLiteral("Адрес расчета: ") + address + QStringLiteral("  ");
    if (const QString retailPlace = value("retailPlace"); !retailPlace.isEmpty())
        place += QStringLiteral("Место расчета: ") + retailPlace;
    if (!place.isEmpty())
        AddLine(view, place);
    if (const QString drive = value("fiscalDriveNumber"); !drive.isEmpty())
        AddLine(view, QStringLiteral("Фискальный накопитель №: ") + drive);
    if (const QString cashier = value("operator"); !cashier.isEmpty())
        AddLine(view, QStringLiteral("Кассир: ") + cashier);
}

// Shared by the families whose code stands under "ki" with no fallback key.
const ColumnSpec kKiColumn{"ki", nullptr, Format::Text, kKi};

// The renderers: every type with its _XML / _CSV twins, where the rows come from and what they show.
const std::vector<Family> &Families()
{
    using F = Format;
    // Built once, on the first call, and kept for the run, so pointers to its entries stay valid.
    // One variable is reused for all entries, and resetting it before each keeps flags of one
    // family from leaking into the next.
    static const std::vector<Family> families = [] {
        std::vector<Family> t;
        Family f;

        f = {};
        f.types = {"OST_DESCRIPTION", "OST_DESCRIPTION_XML", "OST_DESCRIPTION_CSV"};
        // All four columns are optional: a title appears only over data, while the extras use
        // column 1 to decide about the button.
        f.array = "products_list";
        f.columns = 5;
        f.cells = {{"gtin", nullptr, F::Text, "GTIN", true},
                   {"product_gender", nullptr, F::Text, "Целевой пол", true},
                   {"release_method", nullptr, F::Text, "Способ выпуска", true},
                   {"tnved_code_2", nullptr, F::Text, "Код ТН ВЭД", true}};
        f.extras = OstDescriptionExtras;
        t.push_back(f);

        f = {};
        f.types = {"LP_INTRODUCE_OST", "LP_INTRODUCE_OST_XML", "LP_INTRODUCE_OST_CSV"};
        // Together with the next flag this hides the button and shows the JSON both for an empty
        // body and for one without codes.
        f.empty = EmptyBody::ButtonGone;
        f.rawWithoutElements = true;
        f.array = "products_list";
        f.columns = 2;
        f.cells = {kKiColumn};
        t.push_back(f);

        f = {};
        f.types = {"LP_INTRODUCE_GOODS", "LP_INTRODUCE_GOODS_XML", "LP_INTRODUCE_GOODS_CSV"};
        f.empty = EmptyBody::ButtonGone;
        f.rawWithoutElements = true;
        f.array = "products";
        f.columns = 4;
        // Codes are read from `uit_code` and, where that is empty, from `uitu_code`.
        f.cells = {{"uit_code", "uitu_code", F::Text, kKi},
                   {"production_date", nullptr, F::Text, "Дата производства", true},
                   {"tnved_code", nullptr, F::Text, "Код ТН ВЭД", true}};
        t.push_back(f);

        f = {};
        f.types = {"EAS_CROSSBORDER_EXPORT", "EAS_CROSSBORDER_EXPORT_CSV"};
        f.array = "products";
        f.columns = 5;
        f.cells = {{"uit_code", nullptr, F::Text, kKi},
                   {"product_description", nullptr, F::Text, "Описание", true},
                   {"pack_type", nullptr, F::Text, "Упаковка", true},
                   {"gtin", nullptr, F::Text, "ГТИН", true}};
        f.extras = CrossborderExportExtras;
        t.push_back(f);

        f = {};
        f.types = {"CIS_INFORMATION_CHANGE"};
        f.rows = Rows::CodeArrays;
        f.array = "codes";
        f.columns = 5;
        // No keys here: CodeArrayRows fills both columns, and these entries supply their titles.
        // The remaining two columns stay blank.
        f.cells = {{nullptr, nullptr, F::Text, kKi}, {nullptr, nullptr, F::Text, "Разрешительные документы"}};
        t.push_back(f);

        f = {};
        f.types = {"SETS_AGGREGATION", "SETS_AGGREGATION_CSV", "SETS_AGGREGATION_XML"};
        f.array = "aggregationUnits";
        f.columns = 6;
        f.cells = {{"unitSerialNumber", nullptr, F::Text, "КИН (Код идентификации набора)"},
                   {"name", nullptr, F::Text, "Название"},
                   {"emissionType", nullptr, F::Text, "Тип эмиссии"},
                   {"type", nullptr, F::Text, "Тип"},
                   {"status", nullptr, F::Text, "Статус"}};
        t.push_back(f);

        f = {};
        f.types = {"CROSSBORDER", "CROSSBORDER_XML", "CROSSBORDER_CSV"};
        f.array = "products_list";
        f.columns = 6;
        // A line without an item code shows its package code from `kitu`. The three certificate
        // columns come from the first certificate of the element, so further ones are not listed.
        f.cells = {{"ki", "kitu", F::Text, kKi},
                   {"tnved_code", nullptr, F::Text, "Код ТН ВЭД", true},
                   {"certificate_type", nullptr, F::Text, "Разрешительный документ", true, "certificate_document_data"},
                   {"certificate_number", nullptr, F::Text, "Номер разрешительного документа", true,
                    "certificate_document_data"},
                   {"certificate_date", nullptr, F::Text, "Дата", true, "certificate_document_data"}};
        f.extras = CrossborderExtras;
        t.push_back(f);

        f = {};
        f.types = {"LK_INDI_COMMISSIONING", "LK_INDI_COMMISSIONING_XML", "LK_INDI_COMMISSIONING_CSV"};
        f.array = "products_list";
        f.columns = 4;
        f.cells = {{"uit", nullptr, F::Text, kKi},
                   {"product_receiving_date", nullptr, F::DayMonthYear, "Дата приемки"},
                   {"productName", nullptr, F::Text, "Наименование товара"}};
        f.extras = IndiExtras;
        t.push_back(f);

        f = {};
        f.types = {"LP_FTS_INTRODUCE_XML", "LP_FTS_INTRODUCE_CSV"};
        f.array = "products_list";
        f.columns = 2;
        f.cells = {kKiColumn};
        t.push_back(f);

        f = {};
        f.types = {"LP_FTS_INTRODUCE"};
        f.array = "products_list";
        f.columns = 3;
        // The second column is given by key alone, so it is filled but has no title.
        f.cells = {{"cis", nullptr, F::Text, kKi}, {"packType"}};
        t.push_back(f);

        f = {};
        f.types = {"EAS_CROSSBORDER"};
        // The error list is replaced by the shipment's particulars, so errors of this type are not
        // shown in the lines.
        f.clearsParticulars = true;
        f.array = "products";
        f.columns = 7;
        f.cells = {{"uit_code", nullptr, F::Text, kKi},
                   {"tnved_code", nullptr, F::Text, "ТН ВЭД"},
                   {"product_cost", nullptr, F::Text, "Цена"},
                   {"product_tax", nullptr, F::Text, "НДС"},
                   {"emission_country_code", nullptr, F::CountryByNumber, "Эмитент"},
                   {"product_description", nullptr, F::Text, "Наименование"}};
        f.extras = EaeuShipmentExtras;
        t.push_back(f);

        f = {};
        f.types = {"LP_ACCEPT_GOODS"};
        // Without products the JSON is shown. The empty-body rule keeps its default, so the button
        // is disabled and not hidden.
        f.rawWithoutElements = true;
        f.array = "products";
        f.columns = 4;
        f.cells = {{"uit_code", nullptr, F::Text, kKi}, {"product_description"}, {"accepted"}};
        t.push_back(f);

        f = {};
        f.types = {"LP_SHIP_GOODS",   "LP_SHIP_GOODS_XML",   "LP_SHIP_GOODS_CSV",
                   "LP_SHIP_RECEIPT", "LP_SHIP_RECEIPT_XML", "LP_SHIP_RECEIPT_CSV"};
        // A body with nothing but these two flags carries no goods, so the JSON tells more than an
        // empty table would.
        f.rawBody = R"({"withdrawal_from_turnover":false,"sale":false})";
        f.array = "products";
        f.columns = 3;
        f.cells = {{"uit_code", "uitu_code", F::Text, kKi}, {"product_description", nullptr, F::Text, "Наименование"}};
        // Lines with neither code key are dropped, but the others keep their position numbers.
        f.skipWithoutCode = true;
        t.push_back(f);

        f = {};
        f.types = {"LK_RECEIPT", "LK_RECEIPT_XML", "LK_RECEIPT_CSV"};
        f.array = "products";
        f.columns = 3;
        f.cells = {{"cis", nullptr, F::Text, kKi}, {"product_cost", nullptr, F::Money, "Цена"}};
        f.extras = ReceiptWithdrawalExtras;
        t.push_back(f);

        f = {};
        f.types = {"LP_RETURN", "LP_RETURN_XML", "LP_RETURN_CSV"};
        f.array = "products_list";
        f.columns = 3;
        // One cell for three columns: the last column stays untitled and empty.
        f.cells = {kKiColumn};
        f.extras = ReturnExtras;
        t.push_back(f);

        f = {};
        f.types = {"LK_REMARK", "LK_REMARK_XML", "LK_REMARK_CSV"};
        // The only family that shows its table even when the body is empty.
        f.empty = EmptyBody::Table;
        f.array = "products";
        f.columns = 7;
        // New and old codes are separate optional columns. Their order matters, since RemarkExtras
        // looks at column 2 for the old ones.
        f.cells = {{"new_uin", nullptr, F::Text, "КИ (новый)", true},
                   {"last_uin", nullptr, F::Text, "КИ (старый)", true},
                   {"name", nullptr, F::Text, "Наименование товара", true},
                   {"gtin", nullptr, F::Text, "ГТИН", true},
                   {"tnved_10", nullptr, F::Text, "ТН ВЭД", true},
                   {"remarking_date", nullptr, F::RuDate, "Дата", true}};
        f.extras = RemarkExtras;
        t.push_back(f);

        f = {};
        f.types = {"LK_GTIN_RECEIPT"};
        f.array = "products";
        f.columns = 3;
        f.cells = {{"gtin", nullptr, F::Text, "ГТИН (GTIN)"}, {"gtin_quantity", nullptr, F::Text, "Количество"}};
        f.extras = GtinReceiptExtras;
        t.push_back(f);

        f = {};
        f.types = {"LK_RECEIPT_CANCEL"};
        f.rows = Rows::None;
        // A lambda without captures converts to the plain function pointer that `extras` is, and
        // it binds the key for this type.
        f.extras = [](Rendering &r) { CancelLine(r, "lk_receipt_id"); };
        t.push_back(f);

        f = {};
        f.types = {"LK_GTIN_RECEIPT_CANCEL"};
        f.rows = Rows::None;
        f.extras = [](Rendering &r) { CancelLine(r, "lk_gtin_receipt_id"); };
        t.push_back(f);

        f = {};
        f.types = {"LK_APPLIED_KM_CANCELLATION", "LK_APPLIED_KM_CANCELLATION_XML", "LK_APPLIED_KM_CANCELLATION_CSV",
                   "LK_KM_CANCELLATION",         "LK_KM_CANCELLATION_XML",         "LK_KM_CANCELLATION_CSV"};
        f.array = "km_list";
        f.columns = 3;
        f.cells = {{"uit", nullptr, F::Text, kKi}, {"cancellation_reason"}};
        t.push_back(f);

        f = {};
        f.types = {"WRITE_OFF"};
        // The array holds bare texts, so the single cell below has no key and supplies the title
        // only.
        f.rows = Rows::Texts;
        f.array = "sntins";
        f.columns = 4;
        f.cells = {{nullptr, nullptr, F::Text, kKi}};
        f.extras = WriteOffExtras;
        t.push_back(f);

        f = {};
        f.types = {"AGGREGATION_DOCUMENT", "AGGREGATION_DOCUMENT_XML", "AGGREGATION_DOCUMENT_CSV"};
        f.rows = Rows::Units;
        // FillGrid also tests this key for null to recognise the form that lists plain codes
        // instead of units.
        f.array = "aggregationUnits";
        f.columns = 5;
        // The plain-code form fills column 1 alone, so the titles of the other three then stay
        // blank.
        f.cells = {{"sntin", nullptr, F::Text, kKi, true},
                   {"name", nullptr, F::Text, "Наименование товара", true},
                   {"productGroup", nullptr, F::ProductGroup, "Группа", true},
                   {"emissionType", nullptr, F::Emission, "Тип эмиссии", true}};
        f.extras = AggregationExtras;
        t.push_back(f);

        f = {};
        f.types = {"ATK_AGGREGATION", "ATK_AGGREGATION_XML", "ATK_AGGREGATION_CSV"};
        // A body holding nothing but the participant's own INN is shown as JSON, because it has no
        // goods to list.
        f.rawOwnInn = true;
        f.array = "products_list";
        f.columns = 2;
        f.cells = {kKiColumn};
        f.extras = AtkExtras;
        t.push_back(f);

        f = {};
        f.types = {"ATK_TRANSFORMATION", "ATK_TRANSFORMATION_XML", "ATK_TRANSFORMATION_CSV"};
        f.rawOwnInn = true;
        f.array = "products_list";
        f.columns = 3;
        f.cells = {kKiColumn, {"name", nullptr, F::Text, "Наименование"}};
        f.extras = AtkTransformationExtras;
        t.push_back(f);

        f = {};
        f.types = {"ATK_DISAGGREGATION", "ATK_DISAGGREGATION_XML", "ATK_DISAGGREGATION_CSV"};
        f.rawOwnInn = true;
        f.array = "products_list";
        f.columns = 2;
        f.cells = {{"atk", nullptr, F::Text, "ATK"}};
        t.push_back(f);

        f = {};
        f.types = {"UNIVERSAL_TRANSFER_DOCUMENT"};
        f.array = "products";
        f.columns = 5;
        f.cells = {{"code", nullptr, F::Text, kKi},
                   {"name", nullptr, F::Text, "Наименование товара"},
                   {"article", nullptr, F::Text, "Артикул"},
                   {"codeType", nullptr, F::Text, "Тип кода"}};
        // An empty transfer document skips the final sizing of columns; its particulars are still
        // written by the extras.
        f.noAutoSizeWithoutRows = true;
        f.extras = TransferDocumentExtras;
        t.push_back(f);

        f = {};
        f.types = {"UNIVERSAL_CANCEL_DOCUMENT"};
        // The body is skipped altogether, and the extras choose the JSON view themselves.
        f.empty = EmptyBody::NotRead;
        f.rows = Rows::None;
        f.extras = CancelDocumentExtras;
        t.push_back(f);

        f = {};
        f.types = {"RECEIPT", "RECEIPT_RETURN"};
        // Receipts are the one family read from `content`; their goods are in receipt.items there.
        f.source = Source::Content;
        f.within = "receipt";
        f.array = "items";
        f.columns = 5;
        // Both columns read the same code text: the first takes the part up to the group's code
        // length, the second the remainder. Where the group has no split, the first shows the
        // product id and the second is empty.
        f.cells = {{"codeString", "productId", F::ReceiptCode, kKi},
                   {"codeString", nullptr, F::ReceiptCheck, "Код проверки"},
                   {"name", nullptr, F::Text, "Наименование товара"},
                   {"price", nullptr, F::Money, "Цена"}};
        f.extras = ReceiptExtras;
        t.push_back(f);
        return t;
    }();
    return families;
}

const Family *FamilyOf(const QString &type)
{
    // The comparison is exact, with letter case and suffix, so each variant of a type must be
    // listed in its family. An unlisted type gives null, and otherwise the pointer leads into the
    // static table.
    const QByteArray code = type.toUtf8();
    for (const Family &family : Families())
        for (const char *name : family.types)
            if (code == name)
                return &family;
    return nullptr;
}

// "  от dd.mm.yyyy hh:mm" of a stamp longer than 15 characters, else the value itself.
QString DatePart(const QString &date)
{
    // A full stamp such as "2024-03-15T10:20:30" gives "  от 15.03.2024 10:20". A shorter text
    // comes back without the leading words, and an empty one adds nothing to the number or title.
    if (date.size() <= 15)
        return date;
    return QStringLiteral("  от ") + date.mid(8, 2) + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.')
           + date.left(4) + QLatin1Char(' ') + date.mid(11, 5);
}

// The document of the reply: the object, or the first element of an array of them.
JsonValue ReadDocument(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    JsonValue reply = ParseJsonText(std::string_view(bytes.constData(), size_t(bytes.size())));
    // The element is moved out of the array, which is discarded afterwards. An empty array is
    // returned as it is and refused by the caller for being no object.
    if (reply.is_array() && !reply.empty() && reply.front().is_object())
        return std::move(reply.front());
    return reply;
}

} // namespace

// Fills the common header first, then lets the document type's family choose JSON or table, make
// the rows and add its own particulars. The order matters: extras may overwrite labels and button
// states set earlier, and they depend on the rows.
DocInfoView RenderDocInfo(const QString &text, const DocInfoContext &context)
{
    DocInfoView view;
    const JsonValue doc = ReadDocument(text);
    if (!doc.is_object()) {
        view.notJson = true;
        return view;
    }

    // The document's id stands in when it has no number.
    view.number = Text(doc, "number");
    if (view.number.isEmpty())
        view.number = Text(doc, "documentId");
    const QString docDate = Text(doc, "docDate");
    view.edit1 = view.number + DatePart(docDate);

    // The download status goes before the general one, and the labels and the extras that enable
    // buttons all rely on the value chosen here.
    view.status = Trimmed(doc, "downloadStatus");
    if (view.status.isEmpty())
        view.status = Text(doc, "status");
    view.label4Green = view.status == kCheckedOk || view.status == QLatin1String("ACCEPTED")
                       || view.status == QLatin1String("WAIT_ACCEPTANCE");
    view.label4 =
        QStringLiteral("СТАТУС: ") + StatusDocument(view.status) + QStringLiteral("  ") + Text(doc, "downloadDesc");

    const JsonValue &errors = Field(doc, "errors");
    // An array is turned into its JSON text, so an empty error list reads as "[]" and has to be
    // excluded along with blank text.
    const QString errorsText = Text(errors).trimmed();
    if (!errorsText.isEmpty() && errorsText != QLatin1String("[]")) {
        view.kktVisible = true;
        view.kktLines << QStringLiteral("СПИСОК ОШИБОК");
        // An array gives one line per error; any other form is shown whole as a single line.
        if (errors.is_array())
            for (const JsonValue &error : errors)
                view.kktLines << Text(error);
        else
            view.kktLines << errorsText;
    }

    view.typeCode = Text(doc, "type");
    view.label1 = QStringLiteral("Документ: ") + TypeDocument(view.typeCode) + QStringLiteral(" (") + view.typeCode
                  + QLatin1Char(')') + DatePart(docDate.trimmed());

    // An unknown type keeps the header made so far and the view's default settings, with no table.
    const Family *family = FamilyOf(view.typeCode);
    if (!family)
        return view;
    // The body starts as null and is loaded by ShowsRaw in the next step. The rendering holds
    // references to the locals of this function, so it must not be kept.
    Rendering r{doc, context, view, {}};
    if (ShowsRaw(*family, r)) {
        ShowRaw(view, family->empty);
        return view;
    }
    // Rows come before the extras, which read the row count and which columns were filled.
    if (family->rows != Rows::None)
        FillGrid(*family, r);
    // Checked before the extras, which may switch the final sizing off for their own reasons.
    if (family->noAutoSizeWithoutRows && r.rows == 0)
        view.finalAutoSize = false;
    if (family->extras)
        family->extras(r);
    return view;
}

QString PrimaryDocumentKind(const QString &kind)
{
    // Built on first use and shared afterwards. OTHER is listed under its own code so that
    // WithdrawalLines can recognise and drop it.
    static const CodeTextTable kinds(CodeTextTable::Utf8Rows({
                                         {"RECEIPT", "Кассовый чек"},
                                         {"SALES_RECEIPT", "Товарный чек"},
                                         {"CONSIGNMENT_NOTE", "Товарная накладная"},
                                         {"CUSTOMS_DECLARATION", "Таможенная декларация"},
                                         {"UTD", "Универсальный передаточный документ"},
                                         {"DESTRUCTION_ACT", "Акт уничтожения"},
                                         {"OTHER", "OTHER"},
                                     }),
                                     {CodeTextTable::Shown::Text, CodeTextTable::Missing::Code});
    return kinds.Lookup(kind);
}

QString EaeuCountryByCode(const QString &code)
{
    // Keyed by three-character texts with the leading zero kept, as in "051", unlike
    // EaeuCountryByNumber, which takes positions 1 to 5.
    static const CodeTextTable countries(CodeTextTable::Utf8Rows({
                                             {"112", "Республика Беларусь (112)"},
                                             {"398", "Казахстан (398)"},
                                             {"417", "Киргизия (417)"},
                                             {"051", "Армения (051)"},
                                         }),
                                         {CodeTextTable::Shown::Text, CodeTextTable::Missing::Code});
    return countries.Lookup(code);
}

QString EaeuCountryByNumber(int number)
{
    static const char *const countries[] = {"Армения", "Беларусь", "Казахстан", "Киргизия", "Россия"};
    // The list starts at 0 and the numbers at 1, so 1 is "Армения" and 5 is "Россия". Outside that
    // range the number itself is returned as text, for example "7".
    if (number >= 1 && number <= 5)
        return QString::fromUtf8(countries[number - 1]);
    return QString::number(number);
}

QString IsoDateToRu(const QString &date)
{
    // Only a stamp with something after the day is turned round: "2024-03-15T00:00:00" gives
    // "15.03.2024", while "2024-03-15" has exactly ten characters and is returned unchanged.
    if (date.size() <= 10)
        return date;
    return date.mid(8, 2) + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.') + date.left(4);
}

QString KopecksToMoney(const QString &kopecks)
{
    // Makes the file-local conversion available to other code, so amounts are written the same way
    // as in the grids here.
    return Money(kopecks);
}

} // namespace info
