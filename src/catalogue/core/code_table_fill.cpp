/*
 * Fills the main code table with card data from the catalogue by way of a work table that has one
 * row per GTIN. CodeTableGtins takes the GTINs from the codes, CodeFillWorkTable lays out their
 * rows, FetchCodeFillCards asks for the cards in batches and writes them in, and ApplyCodeFill
 * copies the rows to the codes; the steps need this order. Rows 0 and 1 of the work table hold
 * column titles and attribute ids, and the ids in row 1 are how later cards find the columns
 * earlier ones took. A group's CodeFillRules decide the columns, and the hooks passed in do the
 * requests, the progress and the questions to the user.
 */
#include "catalogue/core/code_table_fill.h"

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/json_reply.h"

#include <algorithm>

namespace nk {

namespace {

constexpr int kFillMaxBatch = 25;
// The work table's fixed columns of every filling group.
constexpr int kFillGtinCol = 0;
// A filled name is also the mark of a card found: CodeFillFound and the count of missing rows in
// ApplyCodeFill test this column, so a card without a good_name counts as not found.
constexpr int kFillNameCol = 1;
constexpr int kFillBrandCol = 2;
// The columns from here to the category lie behind the free attribute columns; CodeFillProblems
// reports rules whose freeLast reaches this one.
constexpr int kFillKindCol = 91;
constexpr int kFillStatusCol = 92;
constexpr int kFillDetailedCol = 93;
constexpr int kFillGoodIdCol = 94;
constexpr int kFillCategoryCol = 95;
constexpr int kFillFirstRow = 2;

// A card's flag as the catalogue writes it: true, or a number not 0.
bool FillCardFlag(const nlohmann::json &card, const char *key)
{
    // "true", "1" and "25" are set; "0", "false" and a missing member are not. A number too long
    // for 64 bits converts to 0 and so counts as not set.
    const QString text = MemberText(card, key);
    return text == QLatin1String("true") || (!text.isEmpty() && IsDigits(text) && text.toLongLong() != 0);
}

QString FillCardKind(KindOrder order, const nlohmann::json &card)
{
    return KindOfFlags(order, {FillCardFlag(card, "is_kit"), FillCardFlag(card, "is_set"),
                               FillCardFlag(card, "is_tech_gtin"), FillCardFlag(card, "is_sim")});
}

// The card's GTIN as the work table holds it: its first identifier when that is a "gtin",
// 13 digits (a leading "0" of 14 dropped, fewer padded with "0").
QString FillCardGtin(const nlohmann::json &card)
{
    // Further identifiers aren't looked at: a card whose GTIN stands second gives an empty text,
    // and WriteFillCards passes it over.
    const nlohmann::json ids = ArrayOrEmpty(card, "identified_by");
    if (ids.empty() || MemberText(ids[0], "type") != QLatin1String("gtin"))
        return QString();
    QString gtin = MemberText(ids[0], "value").trimmed();
    // "04600000000017" becomes "4600000000017", and an 8-digit "46000001" becomes "0000046000001".
    // A 14-digit value that starts with another digit keeps its length and so finds no row among
    // the 13-digit GTINs of CodeTableGtins.
    if (gtin.size() == 14 && gtin.startsWith(QLatin1Char('0')))
        gtin.remove(0, 1);
    return gtin.isEmpty() ? QString() : gtin.rightJustified(13, QLatin1Char('0'));
}

// The search begins below the two heading rows and gives the first match, or -1. Callers rule out
// an empty GTIN beforehand, since it would match a row with an empty first cell.
int FillRowOf(const StringTable &work, const QString &gtin)
{
    for (int row = kFillFirstRow; row < work.RowCount(); ++row)
        if (work.Cells(kFillGtinCol, row) == gtin)
            return row;
    return -1;
}

// The first title written stays, so later cards can't rename a column.
void TitleOnce(StringTable &work, int col, const QString &title)
{
    if (work.Cells(col, 0).isEmpty())
        work.SetCells(col, 0, title);
}

// "yyyy-mm-dd" as "dd.mm.yyyy".
QString FillDate(const QString &date)
{
    // Cut by position without checking the shape: "2023-05-17" gives "17.05.2023", and anything
    // after the day, such as a time, is dropped.
    return date.mid(8, 2) + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.') + date.left(4);
}

void WritePlacedAttr(StringTable &work, int row, const FillAttrColumn &place, const QString &id, const QString &name,
                     const QString &value, const QString &type)
{
    if (place.document) {
        // "123:::2023-05-17" puts "123" in the value column and "17.05.2023" in the type column.
        // Without the separator the attribute leaves no trace: no value, no title, and emptiesCol
        // keeps its content.
        const qsizetype cut = value.indexOf(QStringLiteral(":::"));
        if (cut < 0)
            return;
        work.SetCells(place.valueCol, row, value.left(cut));
        if (place.typeCol >= 0)
            work.SetCells(place.typeCol, row, FillDate(value.mid(cut + 3)));
    } else {
        work.SetCells(place.valueCol, row, place.valuePrefix + value);
        if (place.typeCol >= 0)
            work.SetCells(place.typeCol, row, type);
    }
    // This clears what stands there at this moment; an attribute later in the card's list can fill
    // the column again.
    if (place.emptiesCol >= 0)
        work.SetCells(place.emptiesCol, row, QString());
    // An id in row 1 means that an earlier attribute has titled the column. Returning here skips
    // the type column's title too, so a place that isn't titled leaves both headings alone.
    if (!place.titled || !work.Cells(place.valueCol, 1).isEmpty())
        return;
    work.SetCells(place.valueCol, 1, id);
    work.SetCells(place.valueCol, 0, name);
    if (place.typeCol >= 0 && !place.typeTitle.isEmpty()) {
        work.SetCells(place.typeCol, 1, id);
        work.SetCells(place.typeCol, 0, place.typeTitle);
    }
}

// An attribute without a place of its own: the column that carries its id, else the first
// free one (and the next for its type); dropped when none is left.
void WriteFreeAttr(const CodeFillRules &rules, StringTable &work, int row, const QString &id, const QString &name,
                   const QString &value, const QString &type)
{
    // The narrower of the rules' range and the table's real width, so that no write goes past the
    // last column.
    const int last = std::min(rules.freeLast, work.ColCount() - 1);
    for (int col = rules.freeFirst; col <= last; ++col) {
        // A type column carries the same id in row 1, but it stands to the right of its value
        // column, so the scan from the left meets the value column first.
        if (work.Cells(col, 1) != id)
            continue;
        // When a card repeats an id without a place, the later value replaces the earlier one.
        work.SetCells(col, row, value);
        // The next column may belong to another attribute if this id first came without a type.
        // Say id 15 took column 30 and id 16 column 31: a later type of 15 is dropped while its
        // value is still written.
        if (!type.isEmpty() && col + 1 <= last && (work.Cells(col + 1, 1) == id || work.Cells(col + 1, 1).isEmpty())) {
            work.SetCells(col + 1, 0, QStringLiteral("Тип"));
            work.SetCells(col + 1, 1, id);
            work.SetCells(col + 1, row, type);
        }
        return;
    }
    for (int col = rules.freeFirst; col <= last; ++col) {
        // Columns are taken from the left without gaps, so once one is free, those to its right in
        // the range are free too and the type can go next door unchecked.
        if (!work.Cells(col, 1).isEmpty())
            continue;
        // A typed attribute needs two columns. With just the last one left it is dropped whole,
        // and an untyped attribute may still take that column.
        if (!type.isEmpty() && col + 1 > last)
            return;
        work.SetCells(col, 0, name);
        work.SetCells(col, 1, id);
        work.SetCells(col, row, value);
        if (!type.isEmpty()) {
            work.SetCells(col + 1, 0, QStringLiteral("Тип"));
            work.SetCells(col + 1, 1, id);
            work.SetCells(col + 1, row, type);
        }
        return;
    }
}

void WriteFillCard(const CodeFillRules &rules, StringTable &work, int row, const nlohmann::json &card)
{
    const std::pair<int, QString> fixed[] = {
        {kFillNameCol, MemberText(card, "good_name")},
        {kFillBrandCol, MemberText(card, "brand_name")},
        {kFillKindCol, FillCardKind(rules.kindOrder, card)},
        {kFillStatusCol, GoodStatusText(MemberText(card, "good_status"))},
        {kFillDetailedCol, RekvizitStatusText(MemberText(card, "good_detailed_status"), rules.archivedDetailed)},
        {kFillGoodIdCol, MemberText(card, "good_id")},
    };
    // Empty texts are written as well, so a second card of the same GTIN replaces these fields
    // completely.
    for (const auto &[col, text] : fixed)
        work.SetCells(col, row, text);
    TitleOnce(work, kFillGtinCol, QStringLiteral("ГТИН"));
    TitleOnce(work, kFillNameCol, QStringLiteral("Наименование"));
    TitleOnce(work, kFillBrandCol, QStringLiteral("Брэнд"));
    TitleOnce(work, kFillKindCol, QStringLiteral("Тип карточки"));
    TitleOnce(work, kFillStatusCol, QStringLiteral("Статус в каталоге"));
    TitleOnce(work, kFillDetailedCol, QStringLiteral("Детальный статус"));
    TitleOnce(work, kFillGoodIdCol, QStringLiteral("Id в каталоге"));
    // A category whose name begins with digits is a code, not the category.
    for (const nlohmann::json &category : ArrayOrEmpty(card, "categories")) {
        const QString name = MemberText(category, "cat_name");
        // The test looks at the first two characters: a name starting with "64" is passed over.
        if (name.isEmpty() || IsDigits(name.left(2)))
            continue;
        // Of several category names the last one stays, as each write replaces the one before.
        work.SetCells(kFillCategoryCol, row, name);
        TitleOnce(work, kFillCategoryCol, QStringLiteral("Категория"));
    }
    QList<int> placedOnce; // the ids of this card whose place takes only the first
    for (const nlohmann::json &attr : ArrayOrEmpty(card, "good_attrs")) {
        bool isNumber = false;
        const int id = MemberText(attr, "attr_id").trimmed().toInt(&isNumber);
        // Zero is the attrId of a FillAttrColumn that hasn't been set, so it can't name an
        // attribute.
        if (!isNumber || id == 0)
            continue;
        // Writing the id back from the number gives it one spelling: "0015" and "15" both become
        // "15" and meet in the same column by the id in row 1.
        const QString idText = QString::number(id), name = MemberText(attr, "attr_name"),
                      value = MemberText(attr, "attr_value"), type = MemberText(attr, "attr_value_type");
        auto place = std::find_if(rules.attrs.begin(), rules.attrs.end(),
                                  [id](const FillAttrColumn &p) { return p.attrId == id; });
        // The list is new for each card, so the first attribute of the id in the next card gets
        // the place again. A further one in this card is treated as having no place and goes to
        // the free columns.
        if (place != rules.attrs.end() && place->firstOfCard) {
            if (placedOnce.contains(id))
                place = rules.attrs.end();
            else
                placedOnce << id;
        }
        if (place != rules.attrs.end())
            WritePlacedAttr(work, row, *place, idText, name, value, type);
        else
            WriteFreeAttr(rules, work, row, idText, name, value, type);
    }
}

// Done: a request was answered, even if some GTINs got no card. Skipped: refused, and the user
// chose to go on, so FetchCodeFillCards tries these GTINs again alone. Stopped: refused, and the
// whole fill ends.
enum class FillBatch { Done, Skipped, Stopped };

// One batch: the own cards, then the published ones for a refused batch or for the GTINs the
// own answer lacks. A batch neither answers asks whether to go on (only tells when last).
FillBatch AskFillBatch(const CodeFillRules &rules, StringTable &work, const QStringList &batch, bool last,
                       const RdFillHooks &hooks)
{
    hooks.step();
    NkCardsReply reply = hooks.request(batch, false);
    const bool ownAnswered = reply.status == 200;
    // Status 0 means there was no reply at all, so the published cards aren't tried. After a
    // second request, reply holds the published answer, and the refusal text below tells of that
    // one.
    if (!ownAnswered && reply.status != 0)
        reply = hooks.request(batch, true);
    if (reply.status != 200) {
        hooks.pending();
        const QString text = CodeFillRefusalText(rules, reply);
        // Nothing follows the last batch, so there is no question to ask. It also ends the fill as
        // stopped, which means batches skipped earlier aren't tried again.
        if (last) {
            hooks.error(text, false);
            return FillBatch::Stopped;
        }
        // With true as its second argument the error hook asks a question, and its result is the
        // user's answer.
        return hooks.error(text + QString::fromLatin1(kCrLf) + QStringLiteral("Продолжить заполнение?"), true)
                   ? FillBatch::Skipped
                   : FillBatch::Stopped;
    }
    const QStringList found = WriteFillCards(rules, work, reply.text);
    // If the published cards have already answered for the whole batch, there is no other source
    // for a GTIN that is still lacking.
    if (ownAnswered) {
        QStringList lacking;
        for (const QString &gtin : batch)
            if (!found.contains(gtin))
                lacking << gtin;
        if (!lacking.isEmpty()) {
            hooks.pending();
            // Just the GTINs without a card are asked again: when 20 of 25 came back, this request
            // carries 5.
            const NkCardsReply published = hooks.request(lacking, true);
            // Not published either: those GTINs stay without a card, as the closing count says.
            if (published.status == 200)
                WriteFillCards(rules, work, published.text);
        }
    }
    hooks.pending();
    return FillBatch::Done;
}

} // namespace

QString GtinOfCode(const QString &code)
{
    QString text = code.trimmed();
    // Codes of these lengths give no GTIN. The test must come first, since the cut below could
    // take 13 digits out of their middle.
    if (text.size() == 18 || text.size() == 20 || text.size() == 25)
        return QString();
    // A 14-character text loses its first character, whatever it is, and then has the 13 that the
    // next test leaves alone.
    if (text.size() == 14)
        text.remove(0, 1);
    // A longer marking code begins with the identifier "01" and a 14-digit GTIN, so three
    // characters are skipped: "0104600000000017..." gives "4600000000017". A text too short for 13
    // characters after the cut fails the length test below. The check digit isn't verified.
    if (text.size() != 13)
        text = text.mid(3, 13);
    return text.size() == 13 && IsDigits(text) ? text : QString();
}

QStringList CodeTableGtins(const StringTable &codes)
{
    QStringList gtins;
    for (int row = 0; row < codes.RowCount(); ++row) {
        const QString gtin = GtinOfCode(codes.Cells(1, row));
        if (!gtin.isEmpty())
            gtins << gtin;
    }
    // unique removes equal neighbours only, so the list must be sorted first. The sorted order is
    // also that of the work rows and the batches.
    std::sort(gtins.begin(), gtins.end());
    gtins.erase(std::unique(gtins.begin(), gtins.end()), gtins.end());
    return gtins;
}

StringTable CodeFillWorkTable(const CodeFillRules &rules, const QStringList &gtins)
{
    StringTable work(rules.workColumns, int(gtins.size()) + kFillFirstRow);
    // The GTIN at index i gets row i + 2. Cards are later matched by this cell, so the GTINs must
    // be in the 13-digit form that GtinOfCode gives.
    for (int i = 0; i < gtins.size(); ++i)
        work.SetCells(kFillGtinCol, kFillFirstRow + i, gtins[i]);
    return work;
}

// Returns the GTINs whose cards were written, in the work table's form, so that AskFillBatch can
// compare them with its batch.
QStringList WriteFillCards(const CodeFillRules &rules, StringTable &work, const QString &reply)
{
    QStringList written;
    if (reply.trimmed().isEmpty())
        return written;
    const nlohmann::json parsed = ParseReply(reply);
    for (const nlohmann::json &card : ArrayOrEmpty(parsed, "result")) {
        if (!card.is_object())
            continue;
        const QString gtin = FillCardGtin(card);
        const int row = gtin.isEmpty() ? -1 : FillRowOf(work, gtin);
        // A card without a usable GTIN, or with one that wasn't asked for, has no row and isn't
        // reported as written.
        if (row < 0)
            continue;
        WriteFillCard(rules, work, row, card);
        written << gtin;
    }
    return written;
}

QString CodeFillRefusalText(const CodeFillRules &rules, const NkCardsReply &reply)
{
    // Without a reply there is no status or body worth showing, so status 0 takes the common
    // request text whatever the group's rules say.
    if (reply.status == 0 || rules.refusalText == FillRefusalText::Errors)
        return RdRequestErrorText(reply);
    QString text = QStringLiteral("ОШИБКА (") + QString::number(reply.status) + QStringLiteral(")!")
                   + QString::fromLatin1(kCrLf) + QStringLiteral("Не удалось получить реквизиты по ГТИН из каталога");
    if (rules.refusalText == FillRefusalText::FixedAndBody)
        text += QString::fromLatin1(kCrLf) + reply.text;
    return text;
}

QString RekvizitStatusText(const QString &codes, bool archived)
{
    static const std::pair<const char *, const char *> kDetailedTexts[] = {
        {"published", "Опубликована"},       {"draft", "Черновик"},
        {"moderation", "На модерации"},      {"errors", "Требует изменений"},
        {"notsigned", "Ожидает подписания"}, {"archived", "В архиве"},
    };
    QStringList parts;
    // The codes are searched for as substrings, so a single code and the JSON text of a list both
    // work, and the texts follow the table's order.
    for (const auto &[code, text] : kDetailedTexts)
        if (codes.contains(QLatin1String(code)) && (archived || qstrcmp(code, "archived") != 0))
            parts << QString::fromUtf8(text);
    // When nothing is recognised the codes come back as they were. With archived false, "archived"
    // alone is therefore shown untranslated, while beside "published" it is left out.
    return parts.isEmpty() ? codes : parts.join(QStringLiteral("; "));
}

bool FetchCodeFillCards(const CodeFillRules &rules, StringTable &work, const QStringList &gtins, int batchSize,
                        const RdFillHooks &hooks)
{
    // The lower bound matters as much as the upper: a size of 0 would divide by zero below, and
    // the loop would never advance.
    batchSize = std::clamp(batchSize, 1, kFillMaxBatch);
    if (gtins.isEmpty())
        return true;
    QStringList skipped;
    bool stopped = false;
    hooks.progress(int(gtins.size()) / batchSize + 1);
    for (qsizetype first = 0; first < gtins.size() && !stopped; first += batchSize) {
        const QStringList batch = gtins.mid(first, batchSize);
        const bool last = first + batchSize >= gtins.size();
        switch (AskFillBatch(rules, work, batch, last, hooks)) {
        case FillBatch::Done: break;
        case FillBatch::Skipped: skipped << batch; break;
        case FillBatch::Stopped: stopped = true; break;
        }
    }
    // A stop ends the loop through its condition instead of returning, so this closing call is
    // always reached.
    hooks.progress(0);
    // After a stop the skipped batches aren't tried again. Cards already written stay in the work
    // table even when the result is false.
    if (stopped || skipped.isEmpty())
        return !stopped;
    // The batches the user let go: each GTIN once more alone, until one fails.
    hooks.progress(int(skipped.size()));
    // Asked alone, a GTIN no longer shares a refusal with the rest of its batch. Each request
    // counts as the last one, so a failure is told without a question and ends the fill.
    for (const QString &gtin : skipped)
        if (AskFillBatch(rules, work, {gtin}, true, hooks) != FillBatch::Done) {
            stopped = true;
            break;
        }
    hooks.progress(0);
    return !stopped;
}

bool CodeFillFound(const StringTable &work)
{
    for (int row = kFillFirstRow; row < work.RowCount(); ++row)
        if (!work.Cells(kFillNameCol, row).isEmpty())
            return true;
    return false;
}

int ApplyCodeFill(const CodeFillRules &rules, const StringTable &work, StringTable &codes, StringTable &titles)
{
    const int offset = rules.codeOffset;
    // Both tables get the same width and lose everything from the offset on, in all rows, so
    // nothing of an earlier fill remains beside codes that find no card now. The columns before
    // the offset aren't touched.
    for (StringTable *t : {&codes, &titles}) {
        t->SetColCount(rules.workColumns);
        for (int row = 0; row < t->RowCount(); ++row)
            for (int col = offset; col < t->ColCount(); ++col)
                t->SetCells(col, row, QString());
    }
    // Codes sharing a GTIN all receive a copy of the same work row.
    for (int row = 0; row < codes.RowCount(); ++row) {
        const QString gtin = GtinOfCode(codes.Cells(1, row));
        const int from = gtin.isEmpty() ? -1 : FillRowOf(work, gtin);
        if (from < 0)
            continue;
        // The shift pushes the last work columns out of the table. With 100 columns and offset 4,
        // work column 95, the category, lands in 99 and columns 96 to 99 have no room.
        for (int col = 0; col < work.ColCount() && col + offset < codes.ColCount(); ++col)
            codes.SetCells(col + offset, row, work.Cells(col, from));
    }
    for (int col = offset; col < titles.ColCount(); ++col)
        titles.SetCells(col, 0, work.Cells(col - offset, 0));
    // With the default offset the name goes from work column 1 to column 5 and is titled
    // "Наименование [Pr3]". Columns without a title get no tag.
    for (int col = rules.tagFirst; col <= std::min(rules.tagLast, titles.ColCount() - 1); ++col) {
        QString title = titles.Cells(col, 0);
        if (title.isEmpty())
            continue;
        // Titles are compared whole, so shortening has to come before the tag is added.
        for (const auto &[longTitle, shortTitle] : rules.shortTitles)
            if (title == longTitle)
                title = shortTitle;
        titles.SetCells(col, 0, title + QStringLiteral(" [Pr") + QString::number(col - 2) + QLatin1Char(']'));
    }
    int missing = 0;
    // Counts rows, not GTINs. A code from which no GTIN can be read counts as missing as well; a
    // blank row doesn't.
    for (int row = 0; row < codes.RowCount(); ++row)
        missing += !codes.Cells(1, row).trimmed().isEmpty() && codes.Cells(offset + kFillNameCol, row).isEmpty();
    return missing;
}

QStringList CodeFillProblems(const CodeFillRules &rules)
{
    QStringList problems;
    // Rules that don't fill the table aren't checked, so their defaults raise no problems.
    if (!rules.fills)
        return problems;
    // The columns before the free ones that the fixed fields leave to the attributes.
    auto placed = [&](int col) { return col > kFillBrandCol && col < rules.freeFirst; };
    for (const FillAttrColumn &p : rules.attrs) {
        const QString id = QString::number(p.attrId);
        if (p.attrId <= 0)
            problems << QStringLiteral("a fill place without an attribute id");
        // With the default freeFirst of 30, a placed column must lie between 3 and 29. Anywhere
        // else it would collide with the fixed fields or with columns that WriteFreeAttr hands
        // out.
        if (!placed(p.valueCol))
            problems
                << QStringLiteral("attribute %1: value column %2 outside the placed columns").arg(id).arg(p.valueCol);
        if (p.typeCol >= 0 && (!placed(p.typeCol) || p.typeCol == p.valueCol))
            problems << QStringLiteral("attribute %1: type column %2").arg(id).arg(p.typeCol);
        if (p.document && p.typeCol < 0)
            problems << QStringLiteral("attribute %1: a document without its date column").arg(id);
        if (p.emptiesCol >= 0 && !placed(p.emptiesCol))
            problems << QStringLiteral("attribute %1: empties column %2").arg(id).arg(p.emptiesCol);
        for (const FillAttrColumn &other : rules.attrs) {
            // Stopping at the place itself compares it just with those before it, so a pair is
            // reported once.
            if (&other == &p)
                break;
            if (other.attrId == p.attrId)
                problems << QStringLiteral("attribute %1 placed twice").arg(id);
            else if (other.valueCol == p.valueCol
                     && (other.typeCol != p.typeCol && other.typeCol >= 0 && p.typeCol >= 0))
                problems << QStringLiteral("attributes %1 and %2 share column %3 unlike")
                                .arg(other.attrId)
                                .arg(id)
                                .arg(p.valueCol);
        }
    }
    if (rules.freeFirst <= kFillBrandCol || rules.freeLast >= kFillKindCol || rules.freeFirst > rules.freeLast)
        problems << QStringLiteral("free columns %1 to %2").arg(rules.freeFirst).arg(rules.freeLast);
    if (rules.workColumns <= kFillCategoryCol || rules.codeOffset < 1)
        problems << QStringLiteral("work table of %1 columns at %2").arg(rules.workColumns).arg(rules.codeOffset);
    // The column at codeOffset holds the GTIN, and tags must begin after it.
    if (rules.tagFirst <= rules.codeOffset || rules.tagLast >= rules.workColumns)
        problems << QStringLiteral("tags %1 to %2").arg(rules.tagFirst).arg(rules.tagLast);
    return problems;
}

const CardDescriptor *CodeFillDescriptor(const QString &productGroup, const QString &caption)
{
    // A caption's own rules win over those of its product group, even if another descriptor serves
    // the whole group.
    if (const CardDescriptor *own = DescriptorOfCaption(caption); own && own->codeFill.fills)
        return own;
    // An empty group would otherwise match a descriptor that has no product group set.
    if (productGroup.isEmpty())
        return nullptr;
    // If several descriptors serve the group, the first in the list's order is taken.
    for (const CardDescriptor *d : AllDescriptors())
        if (d->codeFill.fills && d->codeFill.wholeProductGroup && d->productGroup == productGroup)
            return d;
    return nullptr;
}

QString CodeFillMissingText(int rows)
{
    return QStringLiteral("Не удалось получить данные для всех кодов. Всего ") + QString::number(rows)
           + QStringLiteral(" шт") + QString::fromLatin1(kCrLf)
           + QStringLiteral("Проверьте данные в таблице, если печатаете этикетки");
}

QString CodeFillNothingFoundText()
{
    return QStringLiteral("Ни для одного ГТИН из таблицы кодов не найдена карточка в Национальном каталоге");
}

} // namespace nk
