/*
 * Turns product cards into the JSON feed sent to the catalogue, and turns the reply into a message
 * and a feed id. Cards come from table rows or from the editor's controls; both are read through
 * one value interface, so a single item builder and the descriptor's rules serve both. The item
 * builder picks the members by the card's kind, then adds either a set's components or the
 * attributes, whose rules run in list order. Bad numbers and unknown groups end a build with a
 * refusal text instead of a feed, while permits with unreadable dates are left out and reported
 * for tables. Building a table feed can also change the table itself. Packages have their own
 * smaller builders, and the wording of replies is shared by the four kinds of feed.
 */
#include "catalogue/core/card_feed.h"

#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/package_levels.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/catalogue_request.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <optional>

namespace nk {
namespace {

using Json = nlohmann::ordered_json;

// A value sent as a number: digits only (blanks around aside), nothing else.
std::optional<qulonglong> WholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Nineteen digits always fit an unsigned 64-bit number, whose largest value has twenty, so the
    // conversion below can't overflow. A longer text is refused rather than cut.
    if (t.isEmpty() || t.size() > 19)
        return std::nullopt;
    // Checked by hand because toULongLong would also take a sign: "+5" has to be refused, and so
    // do "1.0" and "1 000".
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toULongLong();
}

// The group as a number; a text that isn't one counts as 0.
int GroupNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Zero thus means both "not a number" and a written "0", and BuildTableFeed refuses a row on
    // it. Leading zeros are lost: "0401" gives 401.
    return ok ? n : 0;
}

// One card's values by source: a table row or the editor's controls.
class CardValues
{
public:
    virtual ~CardValues() = default;
    // nth: the table's n-th column of the title (0 the first), where a title repeats.
    QString Value(const QString &source, bool otherLayout = false, int nth = 0) const
    {
        // The default arguments live on this non-virtual function, so the subclasses can't give
        // different ones; they supply the reading through Read alone.
        return Read(source, otherLayout, nth);
    }
    // Does nothing unless the source can be written to. Attributes calls it for any source, and
    // only table rows act on it.
    virtual void Write(const QString &, bool, const QString &, int = 0) { }
    virtual int Column(const QString &, bool) const { return -1; }

protected:
    virtual QString Read(const QString &source, bool otherLayout, int nth) const = 0;
};

// The table's columns by title, in the group's layout or the other one. Titles are the
// rules' own texts, so each is looked up once per feed by its address.
class ColumnIndex
{
public:
    explicit ColumnIndex(const CardDescriptor &d) : m_d(d) { }
    int Of(const QString &title, bool otherLayout, int nth = 0) const
    {
        auto &cache = m_cache[otherLayout ? 1 : 0];
        const auto found = cache.constFind(&title);
        // The address alone isn't enough: another text may later stand at the same address, and
        // one title may be asked for with another nth. Either mismatch searches again and replaces
        // the entry.
        if (found != cache.cend() && found->title == title && found->nth == nth)
            return found->col;
        const int wanted = nth;
        int col = -1;
        for (int c = 0; c < m_d.columns.size() && col < 0; ++c) {
            const CardColumn &column = m_d.columns[c];
            // In the other layout a column answers to its other title if it has one, otherwise to
            // its usual title.
            const QString &t = otherLayout && !column.otherTitle.isEmpty() ? column.otherTitle : column.title;
            // The countdown runs only on columns whose title matches. For titles A, B, A and nth
            // 1, column 0 lowers nth to 0 and column 2 is the result.
            if (t == title && nth-- == 0)
                col = c;
        }
        // A title that wasn't found is remembered too, as -1, so it isn't searched for again on
        // each row.
        cache.insert(&title, {title, wanted, col});
        return col;
    }

private:
    struct Found {
        QString title;
        int nth = 0;
        int col = -1;
    };
    const CardDescriptor &m_d;
    // One cache for each layout, as the same title can stand over different columns in the two. It
    // is filled from a const method without a lock, so an index belongs to one thread.
    mutable QHash<const QString *, Found> m_cache[2];
};

// Reads one data row through the shared column index. The writable table may be null, which makes
// Write do nothing; BuildTableFeed passes the same table for both, UnreadableDates only the one to
// read. The table and the index are held by reference or pointer and must outlive the object.
class RowValues : public CardValues
{
public:
    RowValues(StringTable *table, const StringTable &read, const ColumnIndex &index, int row, bool asStored = false)
        : m_table(table),
          m_read(read),
          m_index(index),
          m_row(row),
          m_asStored(asStored)
    {
    }
    QString Read(const QString &source, bool otherLayout, int nth) const override
    {
        const QString cell = m_read.Cells(m_index.Of(source, otherLayout, nth), m_row);
        // Cells come trimmed unless the rules ask for them as stored; the callers that need a
        // trimmed text regardless trim it again themselves.
        return m_asStored ? cell : cell.trimmed();
    }
    void Write(const QString &source, bool otherLayout, const QString &text, int nth) override
    {
        if (m_table)
            m_table->SetCells(m_index.Of(source, otherLayout, nth), m_row, text);
    }
    int Column(const QString &source, bool otherLayout) const override { return m_index.Of(source, otherLayout); }

private:
    StringTable *m_table;
    const StringTable &m_read;
    const ColumnIndex &m_index;
    int m_row;
    bool m_asStored;
};

// Reads the editor's gathered values by control name, ignoring layout and nth, since a control's
// name stands for one value. A name that isn't there reads as empty. The hash is held by
// reference, so it must live as long as this object.
class ControlValues : public CardValues
{
public:
    explicit ControlValues(const QHash<QString, QString> &values) : m_values(values) { }
    QString Read(const QString &source, bool, int) const override { return m_values.value(source); }

private:
    const QHash<QString, QString> &m_values;
};

// What building one item ran into.
struct ItemIssues {
    QString badNumber;           // the source of a value that had to be a number
    QList<FeedAttrRule> dropped; // permit attributes left out for their date
};

bool Holds(const FeedAttrRule &rule, const QString &group)
{
    // No groups listed means the rule holds for every group, whatever otherGroups says. Otherwise
    // otherGroups turns the list round: with "61" listed, it holds for "61" when the flag is off
    // and for "62" when it is on.
    return rule.groups.isEmpty() || rule.groups.contains(group) != rule.otherGroups;
}

// A code begins with one of the list's codes; an empty code with none.
bool BeginsWithCode(const QString &code, const QStringList &codes)
{
    return !code.isEmpty() && std::any_of(codes.cbegin(), codes.cend(), [&](const QString &c) {
        // An empty entry is passed over, because startsWith is true for an empty text and would
        // match every code.
        return !c.isEmpty() && code.startsWith(c);
    });
}

// Ticked and PanelOpen compare the value as read, while the other tests trim it first. An empty
// code begins with none of the listed ones, so it fails CodeIn and passes CodeNotIn.
bool Passes(const FeedCondition &c, const CardValues &v)
{
    const QString value = v.Value(c.source, false, c.nth);
    switch (c.test) {
    case FeedTest::Ticked: return value == QLatin1String("1");
    case FeedTest::Equals: return value.trimmed() == c.text;
    case FeedTest::Empty: return value.trimmed().isEmpty();
    case FeedTest::NotEmpty: return !value.trimmed().isEmpty();
    case FeedTest::Contains: return value.trimmed().contains(c.text);
    case FeedTest::CodeIn: return BeginsWithCode(value.trimmed(), c.codes);
    case FeedTest::CodeNotIn: return !BeginsWithCode(value.trimmed(), c.codes);
    case FeedTest::Differs: return value.trimmed() != c.text;
    case FeedTest::AnyNotEmpty:
        // Counts the condition's own source as well as the further ones; nth applies to the own
        // source only.
        return !value.trimmed().isEmpty() || std::any_of(c.sources.cbegin(), c.sources.cend(), [&](const QString &s) {
            return !v.Value(s).trimmed().isEmpty();
        });
    case FeedTest::PanelOpen: return value == QLatin1String(kPanelOpen);
    }
    return false;
}

// The attribute array of a card; dates that don't read go to `issues`.
Json Attributes(const FeedRules &r, CardValues &v, const QString &group, bool hasGoodId, ItemIssues &issues)
{
    Json attrs = Json::array();
    // Attribute ids that an earlier rule has ruled out. Only a rule whose attribute was really
    // written adds to it, so a skipped rule leaves its alternatives open, and the order of the
    // rules decides which one wins.
    QSet<int> suppressed;
    for (const FeedAttrRule &rule : r.attrs) {
        if (suppressed.contains(rule.attrId) || !Holds(rule, group))
            continue;
        if (!std::all_of(rule.conditions.cbegin(), rule.conditions.cend(),
                         [&](const FeedCondition &c) { return Passes(c, v); }))
            continue;
        // When the card's code begins with a listed code, the value comes from another source, and
        // further down its type may too.
        const bool byCode = !rule.byCodes.isEmpty() && BeginsWithCode(v.Value(rule.codeSource).trimmed(), rule.byCodes);
        // A fixed value goes before any source. The nth column belongs to the rule's usual source,
        // so the by-code source is read from its first column.
        QString value = !rule.fixedValue.isEmpty() ? rule.fixedValue
                                                   : v.Value(byCode ? rule.byCodeSource : rule.source, rule.otherLayout,
                                                             byCode ? 0 : rule.sourceNth);
        // Compared before trimming: anything other than exactly "1", an empty value included,
        // becomes "НЕТ". The value is therefore never empty after this step.
        if (rule.yesNo)
            value = value == QLatin1String("1") ? QStringLiteral("ДА") : QStringLiteral("НЕТ");
        if (rule.trimmed)
            value = value.trimmed();
        // A country without a "|" becomes empty here, so a rule with TwoCharacters sends "AU" for
        // "036: АВСТРАЛИЯ (AU|AUS)" and leaves out a country typed by hand.
        if (rule.countryCode)
            value = CountryAlpha2(value);
        if (FormsValue(rule.form)) {
            // A value that can't be brought into the rule's form drops the attribute without an
            // entry in the issues.
            const std::optional<QString> formed = InForm(rule.form, value);
            if (!formed)
                continue;
            value = *formed;
        }
        // The cut comes after the form is applied, so it counts the characters of the formed
        // value.
        if (rule.firstChars > 0)
            value = value.left(rule.firstChars);
        // A card the catalogue holds without a code keeps it so: an empty code isn't sent over it.
        if (hasGoodId && value.isEmpty() && (rule.source == r.tnved10Source || rule.source == r.groupSource))
            continue;
        // These tests see the value after all the changes above. Always lets even an empty value
        // through, and Ticked needs both the tick and a value.
        bool write = true;
        switch (rule.when) {
        case FeedWhen::Always: break;
        case FeedWhen::NotEmpty: write = !value.isEmpty(); break;
        case FeedWhen::Equals: write = v.Value(rule.whenSource).trimmed() == rule.whenText; break;
        case FeedWhen::Ticked: write = v.Value(rule.whenSource) == QLatin1String("1") && !value.isEmpty(); break;
        case FeedWhen::TwoCharacters: write = value.size() == 2; break;
        case FeedWhen::NoGoodId: write = !hasGoodId && !value.isEmpty(); break;
        }
        if (!write)
            continue;
        // A permit's value carries its date: "123" dated 5 March 2024 goes as "123:::2024-03-05".
        // With an unreadable or empty date the attribute is left out and noted, and since the loop
        // moves on here, its suppressions don't take effect either.
        if (!rule.dateSource.isEmpty()) {
            const QDate date = QDate::fromString(v.Value(rule.dateSource).trimmed(), kDateFormat);
            if (!date.isValid()) {
                issues.dropped << rule;
                continue;
            }
            value += QStringLiteral(":::") + date.toString(QStringLiteral("yyyy-MM-dd"));
        }
        Json attr;
        attr["attr_id"] = rule.attrId;
        attr["attr_value"] = Utf8(value);
        // The type comes from the by-code source if one applies, else from the rule's type source,
        // else from its fixed type. Without any of these the member is absent.
        if (byCode && !rule.byCodeTypeSource.isEmpty()) {
            attr["attr_value_type"] = Utf8(v.Value(rule.byCodeTypeSource).trimmed());
        } else if (!rule.typeSource.isEmpty()) {
            QString type = v.Value(rule.typeSource, rule.otherLayout, rule.typeNth).trimmed();
            if (type.isEmpty() && !rule.emptyType.isEmpty()) {
                type = rule.emptyType;
                // The type filled in is written back, so the table shows what was sent. For the
                // editor's controls this has no effect.
                v.Write(rule.typeSource, rule.otherLayout, type, rule.typeNth);
            }
            attr["attr_value_type"] = Utf8(type);
        } else if (!rule.valueType.isEmpty()) {
            attr["attr_value_type"] = Utf8(rule.valueType);
        }
        attrs.push_back(std::move(attr));
        for (int id : rule.suppresses)
            suppressed.insert(id);
    }
    return attrs;
}

// The head for exactly this kind, else the one without a kind, else the last. Two passes let the
// head without a kind stand anywhere in the list, which must hold at least one head.
const FeedHead &HeadOf(const FeedRules &r, const QString &kind)
{
    for (const FeedHead &h : r.heads)
        if (!h.kind.isEmpty() && h.kind == kind)
            return h;
    for (const FeedHead &h : r.heads)
        if (h.kind.isEmpty())
            return h;
    return r.heads.last();
}

// The code sent for the card, by the first case that fits: a code cut short, a full code fixed for
// the group, the card's own ten digits, or the group text. `group` is the number without leading
// zeros used for comparing, while `groupText` keeps them for sending.
QString Tnved(const FeedRules &r, CardValues &v, const QString &group, const QString &groupText)
{
    if (!r.cutTnvedCodes.isEmpty()) {
        const QString code = v.Value(r.tnved10Source).trimmed().left(10);
        for (const QString &c : r.cutTnvedCodes)
            if (!c.isEmpty() && code.startsWith(c))
                return code.left(r.cutTnvedChars);
    }
    for (const auto &[from, to] : r.fullCodes)
        if (from == group)
            return to;
    if (r.everyGroupTenDigits || r.tenDigitGroups.contains(group))
        return v.Value(r.tnved10Source).trimmed().left(10);
    return groupText;
}

// One item of the feed; nullopt when a value that must be a number isn't one (named in
// issues.badNumber) or a set count isn't one (setRow, from 1).
std::optional<Json> Item(const CardDescriptor &d, const FeedRules &r, CardValues &v, int moderation,
                         const QList<SetComponent> *set, ItemIssues &issues, int &badSetRow)
{
    auto text = [&](const QString &source) {
        const QString value = v.Value(source);
        return r.headTrimmed ? value.trimmed() : value;
    };
    const QString groupText =
        r.groupChars > 0 ? v.Value(r.groupSource).left(r.groupChars) : v.Value(r.groupSource).trimmed();
    // Brought to a plain number so that the rules' lists match however the cell writes it: "0401"
    // and "401" both become "401". The groups in the rules therefore have to be written without
    // leading zeros.
    const QString group = QString::number(GroupNumber(groupText));
    const QString goodId = v.Value(r.goodIdSource).trimmed();
    const QString kind = v.Value(r.kindSource).trimmed();
    // The table passes no set, so a row goes down the attribute path even when its kind is a
    // set's. The checks for empty texts keep a card without a kind from counting as a set.
    const bool isSet =
        ((!r.setKind.isEmpty() && kind == r.setKind) || (!kind.isEmpty() && r.moreSetKinds.contains(kind))) && set;
    // A card with a catalogue id takes the head for existing cards, whatever its kind.
    const FeedHead &head = goodId.isEmpty() ? HeadOf(r, kind) : r.existingCard;

    Json item;
    // The JSON type keeps members in the order they are added, so the head's list also sets their
    // order in the feed.
    for (FeedMember m : head.members) {
        switch (m) {
        case FeedMember::IsKit: item["is_kit"] = 1; break;
        case FeedMember::IsSet: item["is_set"] = 1; break;
        case FeedMember::IsTechGtin: item["is_tech_gtin"] = 1; break;
        case FeedMember::IsSim: item["is_sim"] = 1; break;
        case FeedMember::GoodId: {
            const auto id = WholeNumber(goodId);
            if (!id) {
                issues.badNumber = r.goodIdSource;
                return std::nullopt;
            }
            item["good_id"] = *id;
            break;
        }
        case FeedMember::Gtin: item["gtin"] = Utf8(text(r.gtinSource)); break;
        case FeedMember::Moderation: item["moderation"] = moderation; break;
        case FeedMember::Tnved: item["tnved"] = Utf8(Tnved(r, v, group, groupText.trimmed())); break;
        case FeedMember::Brand: item["brand"] = Utf8(text(r.brandSource)); break;
        case FeedMember::Categories: {
            const QString category = v.Value(r.categorySource).trimmed();
            if (category.isEmpty())
                break;
            const QString id = d.categoryId ? d.categoryId(category) : QString();
            // For a category without an id the member is either left out or, if the rules don't
            // ask for known ones only, sent as an empty array.
            if (r.categoryKnownOnly && id.isEmpty())
                break;
            Json ids = Json::array();
            if (const auto n = WholeNumber(id))
                ids.push_back(*n);
            item["categories"] = std::move(ids);
            break;
        }
        case FeedMember::GoodName: item["good_name"] = Utf8(text(r.nameSource)); break;
        }
    }
    if (isSet) {
        Json gtins = Json::array();
        for (int i = 0; i < set->size(); ++i) {
            // With bare set attributes a half-filled component is passed over. Otherwise an empty
            // count reaches the number check below and refuses the card.
            if (d.sets.bareSetAttrs && ((*set)[i].gtin.isEmpty() || (*set)[i].quantity.isEmpty()))
                continue;
            const auto quantity = WholeNumber((*set)[i].quantity);
            if (!quantity) {
                badSetRow = i + 1;
                return std::nullopt;
            }
            gtins.push_back(Json{{"quantity", *quantity}, {"gtin", Utf8((*set)[i].gtin)}});
        }
        // A set carries its group attribute instead of the rules' attributes: this branch returns
        // before Attributes is called.
        Json attrs = Json::array({Json{{"attr_id", d.setGroupAttrId}, {"attr_value", d.catalogueGroupId}}});
        // Without a single usable component, the composition and the unit count are sent as plain
        // attributes, each only if filled in, and "set_gtins" is left out altogether.
        if (d.sets.bareSetAttrs && gtins.empty()) {
            const QString composition = v.Value(QString::fromLatin1(kSetCompositionMemo)).trimmed();
            const QString count = v.Value(QString::fromLatin1(kSetUnitCount)).trimmed();
            if (!composition.isEmpty())
                attrs.push_back(Json{{"attr_id", d.sets.compositionAttrId}, {"attr_value", Utf8(composition)}});
            if (!count.isEmpty())
                attrs.push_back(Json{{"attr_id", d.sets.totalAttrId}, {"attr_value", Utf8(count)}});
        } else {
            item["set_gtins"] = std::move(gtins);
        }
        item["good_attrs"] = std::move(attrs);
        return item;
    }
    item["good_attrs"] = Attributes(r, v, group, !goodId.isEmpty(), issues);
    return item;
}

bool RowHasText(const StringTable &table, int row)
{
    for (int col = 0; col < table.ColCount(); ++col)
        if (!table.Cells(col, row).trimmed().isEmpty())
            return true;
    return false;
}

QString WholeNumberNeeded(int row, const QString &title)
{
    return QStringLiteral("В строке %1 в столбце \"%2\" должно стоять целое число").arg(row).arg(title);
}

} // namespace

// Serialises the feed and, for the listed attributes, puts a blank before "attr_value":
// {"attr_id":5,"attr_value":"x"} becomes {"attr_id":5, "attr_value":"x"}. This relies on the
// compact dump and on Attributes writing the id first and the value right after it.
QByteArray TableFeedText(const CardDescriptor &d, const TableFeed &built)
{
    QByteArray text = QByteArray::fromStdString(built.feed.dump());
    // A quote inside a value is escaped, so only an attribute's own members match.
    for (const int id : d.tableFeed.spacedAttrIds) {
        // The comma closes the number, so id 5 doesn't match the beginning of 51.
        const QByteArray head = "{\"attr_id\":" + QByteArray::number(id) + ',';
        text.replace(head + "\"attr_value\":", head + " \"attr_value\":");
    }
    return text;
}

// Builds one item for each data row; row 0 holds the titles. The first row that can't be sent
// refuses the whole table, but cells already changed by then, such as a fixed group or a filled-in
// type, stay changed.
TableFeed BuildTableFeed(const CardDescriptor &d, StringTable &table, int moderation)
{
    TableFeed out;
    const FeedRules &r = d.tableFeed;
    bool any = false;
    // Has to run before the fixed group is written below, which would put text into blank rows and
    // make an empty table look filled.
    for (int row = 1; row < table.RowCount() && !any; ++row)
        any = RowHasText(table, row);
    if (!any) {
        out.refusal = QStringLiteral("В таблице нет карточек для отправки");
        return out;
    }
    const ColumnIndex index(d);
    if (!r.fixedTnved.isEmpty())
        if (const int groupColumn = index.Of(r.groupSource, false); groupColumn >= 0)
            for (int row = 1; row < table.RowCount(); ++row)
                table.SetCells(groupColumn, row, r.fixedTnved);
    for (int row = 1; row < table.RowCount(); ++row) {
        RowValues v(&table, table, index, row, r.cellsAsStored);
        const QString group = v.Value(r.groupSource);
        // A card the catalogue holds goes by its id: it may have no group of its own.
        const bool held = !v.Value(r.goodIdSource).trimmed().isEmpty() && group.trimmed().isEmpty();
        // A group that reads as 0 refuses the table, and a blank row between cards does so as well
        // unless a fixed group was written into it.
        if (!held && GroupNumber(r.groupChars > 0 ? group.left(r.groupChars) : group) == 0) {
            out.refusal = QStringLiteral("В строке %1 указана не существующая группа ТН ВЭД").arg(row);
            // Emptied so that the rows already built don't go out beside a refusal.
            out.feed = Json::array();
            return out;
        }
        ItemIssues issues;
        int badSetRow = 0;
        // Without a set, a catalogue id that isn't a whole number is the one thing that makes Item
        // fail here.
        auto item = Item(d, r, v, moderation, nullptr, issues, badSetRow);
        if (!item) {
            out.refusal = WholeNumberNeeded(row, issues.badNumber);
            out.feed = Json::array();
            return out;
        }
        for (const FeedAttrRule &rule : issues.dropped)
            out.droppedDates << FeedCell{row, v.Column(rule.dateSource, false), rule.dateSource};
        out.feed.push_back(std::move(*item));
    }
    return out;
}

// Lists dates that don't read beside a filled value, changing nothing in the table. The rules'
// groups and conditions aren't looked at, so a date may be listed that the row's feed wouldn't
// use, and a cell shared by several rules is listed once for each.
QList<FeedCell> UnreadableDates(const CardDescriptor &d, const StringTable &table)
{
    QList<FeedCell> cells;
    const ColumnIndex index(d);
    for (int row = 1; row < table.RowCount(); ++row) {
        RowValues v(nullptr, table, index, row);
        for (const FeedAttrRule &rule : d.tableFeed.attrs) {
            if (rule.dateSource.isEmpty() || v.Value(rule.source, rule.otherLayout).isEmpty())
                continue;
            if (!QDate::fromString(v.Value(rule.dateSource), kDateFormat).isValid())
                cells << FeedCell{row, index.Of(rule.dateSource, false), rule.dateSource};
        }
    }
    return cells;
}

QList<SetComponent> SetComponents(const StringTable &grid)
{
    QList<SetComponent> set;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const SetComponent c{grid.Cells(0, row).trimmed(), grid.Cells(1, row).trimmed()};
        // Only rows empty in both columns are dropped. Half-filled ones stay, and Item decides
        // whether to skip or refuse them.
        if (!c.gtin.isEmpty() || !c.quantity.isEmpty())
            set << c;
    }
    return set;
}

EditorFeed BuildEditorFeed(const CardDescriptor &d, const QHash<QString, QString> &values,
                           const QList<SetComponent> &set, int moderation)
{
    EditorFeed out;
    // A fixed group stands for whatever the group's control holds.
    QHash<QString, QString> fixed;
    if (!d.editorFeed.fixedTnved.isEmpty() && !d.editorFeed.groupSource.isEmpty()) {
        // The values are copied only when a group has to be replaced; the caller's hash stays as
        // it was. After the insert the copy can't be empty, which is how the line below tells the
        // two cases apart.
        fixed = values;
        fixed.insert(d.editorFeed.groupSource, d.editorFeed.fixedTnved);
    }
    // The reader refers to whichever hash is chosen and copies nothing, so `fixed` is declared
    // outside the block above to outlive it.
    ControlValues v(fixed.isEmpty() ? values : fixed);
    ItemIssues issues;
    int badSetRow = 0;
    auto item = Item(d, d.editorFeed, v, moderation, &set, issues, badSetRow);
    if (!item) {
        out.refusal =
            badSetRow > 0
                ? QStringLiteral("В строке %1 набора в столбце \"Кол-во\" должно стоять целое число").arg(badSetRow)
                : QStringLiteral("Id в каталоге карточки должен быть целым числом");
        return out;
    }
    out.feed.push_back(std::move(*item));
    return out;
}

// The attributes of the editor's feed that depend on the optional box, either through the rule's
// own Ticked test or through one of its conditions. Empty when the form has no such box.
QSet<int> OptionalBoxAttrs(const CardDescriptor &d)
{
    QSet<int> ids;
    const QString box = FieldOfRole(d, FieldRole::OptionalBox);
    if (box.isEmpty())
        return ids;
    for (const FeedAttrRule &rule : d.editorFeed.attrs) {
        const bool byBox =
            (rule.when == FeedWhen::Ticked && rule.whenSource == box)
            || std::any_of(rule.conditions.cbegin(), rule.conditions.cend(),
                           [&](const FeedCondition &c) { return c.test == FeedTest::Ticked && c.source == box; });
        if (byBox)
            ids.insert(rule.attrId);
    }
    return ids;
}

QString PackageLevelCode(const QString &levelText)
{
    // Compared exactly: any other text, an empty one included, counts as a box.
    return levelText == QStringLiteral("Групповая") ? QStringLiteral("inner-pack") : QStringLiteral("box");
}

// Adds one package to a card the catalogue already holds. Both numbers are checked before any JSON
// is made, so a refusal comes with no item.
PackageFeed BuildPackageFeed(const PackageLevel &level, int moderation)
{
    PackageFeed out;
    const auto goodId = WholeNumber(level.goodId);
    const auto count = WholeNumber(level.count);
    if (!goodId) {
        out.refusal = QStringLiteral("Id карточки в каталоге должен быть целым числом");
        return out;
    }
    if (!count) {
        out.refusal = QStringLiteral("Количество в упаковке должно быть целым числом");
        return out;
    }
    const std::string package = Utf8(level.packageGtin);
    const std::string contained = Utf8(level.containedGtin);
    Json item;
    item["good_id"] = *goodId;
    item["moderation"] = moderation;
    // The unit inside is listed with multiplier 1 and the package with its count: a count of "12"
    // at level "Групповая" gives a trade-unit of 1 and an inner-pack of 12.
    item["identified_by"] =
        Json::array({Json{{"value", contained}, {"type", "gtin"}, {"multiplier", 1}, {"level", "trade-unit"}},
                     Json{{"value", package},
                          {"type", "gtin"},
                          {"multiplier", *count},
                          {"level", Utf8(PackageLevelCode(level.levelText))}}});
    // Both attributes name the package in their "gtin" member, which ties the package's name and
    // its contained GTIN to it rather than to the card.
    item["good_attrs"] = Json::array(
        {Json{{"attr_id", 4424}, {"attr_value", Utf8(level.name.trimmed())}, {"gtin", package}},
         Json{{"attr_id", 13763}, {"attr_value_type", "gtin"}, {"attr_value", contained}, {"gtin", package}}});
    out.feed.push_back(std::move(item));
    return out;
}

// Writes a package into the grid, over the row with the same GTIN if there is one, else into a new
// last row. Either way the status in column 5 is set anew, and that is the column
// BuildPackageRowsFeed picks its rows by.
void UpsertPackageRow(StringTable &grid, const QString &packageGtin, const QString &count, const QString &levelText,
                      const QString &name, const QString &containedGtin)
{
    if (grid.ColCount() < 6)
        grid.SetColCount(6);
    int row = 1;
    // The GTIN is compared exactly. If it isn't found, `row` ends at the row count, or at 1 in a
    // grid without rows, so that row 0 stays free for the titles.
    while (row < grid.RowCount() && grid.Cells(0, row) != packageGtin)
        ++row;
    if (row >= grid.RowCount())
        grid.SetRowCount(row + 1);
    const QString cells[] = {packageGtin, count, levelText, name, containedGtin, QStringLiteral("Новая")};
    for (int col = 0; col < 6; ++col)
        grid.SetCells(col, row, cells[col]);
}

// Gathers all the new packages of one card into a single item: the trade unit first, then an entry
// and two attributes for each package. Rows of another status are passed over, and `rows` returns
// the grid rows that went in.
PackageRowsFeed BuildPackageRowsFeed(const QString &goodId, const QString &tradeUnitGtin, const StringTable &grid)
{
    PackageRowsFeed out;
    const auto id = WholeNumber(goodId);
    if (!id) {
        out.refusal = QStringLiteral("Id карточки в каталоге должен быть целым числом");
        return out;
    }
    Json identified = Json::array(
        {Json{{"value", Utf8(tradeUnitGtin.trimmed())}, {"type", "gtin"}, {"multiplier", 1}, {"level", "trade-unit"}}});
    Json attrs = Json::array();
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.Cells(5, row) != kPackageRowNew)
            continue;
        const auto count = WholeNumber(grid.Cells(1, row));
        if (!count) {
            out.refusal = QStringLiteral("Количество в упаковке должно быть целым числом");
            // One bad count refuses them all, so no row may be reported as included.
            out.rows.clear();
            return out;
        }
        const std::string package = Utf8(grid.Cells(0, row).trimmed());
        identified.push_back(Json{{"value", package},
                                  {"type", "gtin"},
                                  {"multiplier", *count},
                                  {"level", Utf8(PackageLevelCode(grid.Cells(2, row)))}});
        attrs.push_back(Json{{"attr_id", 4424}, {"attr_value", Utf8(grid.Cells(3, row).trimmed())}, {"gtin", package}});
        attrs.push_back(Json{{"attr_id", 13763},
                             {"attr_value_type", "gtin"},
                             {"attr_value", Utf8(grid.Cells(4, row).trimmed())},
                             {"gtin", package}});
        out.rows << row;
    }
    // Nothing new to send is no refusal: the result has neither a text nor an item, and the caller
    // has to tell this case by the empty `rows`.
    if (out.rows.isEmpty())
        return out;
    Json item;
    item["good_id"] = *id;
    // Always to moderation; PackageRowsFeedAnswer passes the same 1 when it chooses the words.
    item["moderation"] = 1;
    item["identified_by"] = std::move(identified);
    item["good_attrs"] = std::move(attrs);
    out.feed.push_back(std::move(item));
    return out;
}

namespace {

// The words of one kind of feed's answers; "%1" the status.
struct AnswerTexts {
    const char *sent;     // accepted, to moderation: + the feed id
    const char *draft;    // accepted as a draft: + the feed id
    const char *empty;    // 200 without a feed id
    const char *noReply;  // status 0; nullptr: as any other status
    const char *failSent; // any other status, to moderation: + the status text
    const char *failDraft;
};

// The form's own words where it has them: no reply, refused to moderation, refused a draft.
struct OwnWords {
    QString noReply, failSent, failDraft;
    QString noReplyStatus; // no reply said as a refusal of status 0 with this description
    QString empty;
};

// Chooses the message in a fixed order: no reply, a status other than 200, a 200 without a feed
// id, then success. The form's own words go before the shared ones except on success. The id is
// returned only on success, so an empty id marks a failure.
FeedAnswer Answer(const AnswerTexts &t, int status, const QString &reply, int moderation, const QString &status0Text,
                  const OwnWords &own = {})
{
    if (status == 0 && !own.noReply.isEmpty())
        return {own.noReply, {}};
    // With such a description, status 0 skips the shared "no reply" text and is worded as a
    // refusal, with 0 in place of "%1".
    const bool refusalOfNone = status == 0 && !own.noReplyStatus.isEmpty();
    if (status == 0 && t.noReply && !refusalOfNone)
        return {QString::fromUtf8(t.noReply), {}};
    if (status != 200) {
        const QString ownFail = moderation ? own.failSent : own.failDraft;
        const QString fail = ownFail.isEmpty() ? QString::fromUtf8(moderation ? t.failSent : t.failDraft) : ownFail;
        return {fail.arg(status) + (refusalOfNone ? own.noReplyStatus : NkHttpStatusText(status, status0Text)), {}};
    }
    // 200 without a feed id (not JSON, cut off, "{}") reads as an empty reply.
    const QString id = NkFeedId(reply);
    if (id.isEmpty())
        return {own.empty.isEmpty() ? QString::fromUtf8(t.empty) : own.empty, {}};
    return {QString::fromUtf8(moderation ? t.sent : t.draft) + id, id};
}

// There is no text for a missing reply here, so status 0 is worded as a refusal, described through
// `status0Text`, unless the form has words of its own.
const AnswerTexts kTableTexts{
    "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ",
    "Черновики карточек товаров успешно созданы. Присвоен feed_id ",
    "Пришел пустой ответ при создании карточек. Попробуйте позже.",
    nullptr,
    "Ошибка (%1) при отправке на модерацию. Описание: ",
    "Ошибка (%1) при сохранении черновиков. Описание: ",
};
const AnswerTexts kEditorTexts{
    "Карточка товара успешно создана и отправлена на модерацию. Присвоен feed_id ",
    "Черновик карточки товара создан успешно. Присвоен feed_id ",
    "Пришел пустой ответ при создании карточки. Попробуйте позже",
    "Не удалось создать карточку. Национальный каталог не доступен",
    "Ошибка (%1) при отправке на модерацию. ",
    "Ошибка (%1) при сохранении черновика. ",
};
const AnswerTexts kPackageTexts{
    "Упаковка успешно создана и отправлена на модерацию. Присвоен feed_id ",
    "Упаковка добавлена в черновик карточки. Присвоен feed_id ",
    "Пришел пустой ответ при добавлении упаковки. Попробуйте позже",
    "Не удалось добавить упаковку. Национальный каталог не доступен",
    "Ошибка (%1) при отправке упаковки на модерацию. ",
    "Ошибка (%1) при добавлении упаковки в черновик. ",
};

// The texts for moderation and for drafts are the same, since these packages go to moderation
// only.
const AnswerTexts kPackageRowsTexts{
    "Упаковки успешно созданы и отправлены на модерацию. Присвоен feed_id ",
    "Упаковки успешно созданы и отправлены на модерацию. Присвоен feed_id ",
    "Пришел пустой ответ при добавлении упаковок. Попробуйте позже",
    "Не удалось добавить упаковки. Национальный каталог не доступен",
    "Ошибка (%1) при отправке упаковок на модерацию. ",
    "Ошибка (%1) при отправке упаковок на модерацию. ",
};

} // namespace

FeedAnswer TableFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text)
{
    return Answer(kTableTexts, status, reply, moderation, status0Text);
}

FeedAnswer TableFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text,
                           const FeedSending &words)
{
    return Answer(kTableTexts, status, reply, moderation, status0Text,
                  {words.tableNoReply, words.tableFailSent, words.tableFailDraft, words.tableNoReplyStatus, {}});
}

FeedAnswer EditorFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text)
{
    // Goes through the longer overload so that the check for an unreadable reply applies here too.
    return EditorFeedAnswer(status, reply, moderation, status0Text, FeedSending{});
}

FeedAnswer EditorFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text,
                            const FeedSending &words)
{
    // A page of the server's or a cut-off body is no empty answer: the call is named.
    if (status == 200 && NkReplyUnreadable(reply))
        return {NkUnreadableReplyText(status, NkCall::SendFeed), {}};
    return Answer(kEditorTexts, status, reply, moderation, status0Text,
                  {words.editorNoReply, words.editorFailSent, words.editorFailDraft, {}, words.editorEmpty});
}

FeedAnswer PackageFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text)
{
    return Answer(kPackageTexts, status, reply, moderation, status0Text);
}

FeedAnswer PackageRowsFeedAnswer(int status, const QString &reply, const QString &status0Text)
{
    return Answer(kPackageRowsTexts, status, reply, 1, status0Text);
}

} // namespace nk
