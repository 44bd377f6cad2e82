/*
 * Moves a card between the editor's values and a table row, and decides whether it may be written,
 * all driven by CardDescriptor. Values travel as text keyed by control name. CheckCard walks the
 * configured steps, AddRefusal compares the card with the rows of the table, and RowFromFields
 * turns values into cells. FieldsFromRow goes the other way, and EntryFor then finds the list
 * entry for a loaded text. Writing and loading share the rules by code, so a change to CodeIn,
 * ColumnGatedOut or ColumnAlternative affects both.
 */
#include "catalogue/core/card_editor_rules.h"

#include "catalogue/core/card_gtin_rules.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <algorithm>
#include <optional>

namespace nk {
namespace {

const QString kTicked = QStringLiteral("1");
const QString kYes = QStringLiteral("ДА");
const QString kNo = QStringLiteral("НЕТ");
// A heading's group: the first characters of its entry.
constexpr int kGroupChars = 4;

QString Control(const char *name)
{
    return QString::fromLatin1(name);
}

bool Ticked(const EditorValues &values, const char *box)
{
    return values.value(Control(box)) == kTicked;
}

// The field a column is written from and loaded into, in the layout given.
QString SourceOf(const CardColumn &c, bool other)
{
    // Names in the descriptor are C strings tested by their first character, so an unset one must
    // be "" and not a null pointer.
    return Control(other && *c.otherSourceField ? c.otherSourceField : c.sourceField);
}

// The column's new text from the editor; nullopt keeps what the row holds.
std::optional<QString> ColumnText(const CardColumn &c, const EditorValues &values, bool other, bool optionalTicked,
                                  RowWrite how, const CardCode &card, QString &warning)
{
    // The order of the tests decides the outcome: use and code first, then the conditions of a
    // correction, then the ticks and filled fields, and last the conversion of the text. An empty
    // QString clears the cell, which is not the same as nullopt.
    const ColumnUse use = how == RowWrite::Add ? c.onAdd : c.onCorrect;
    // The code clears only columns whose use is Field; one with another use keeps its cell.
    if (use == ColumnUse::Empty || (use == ColumnUse::Field && ColumnGatedOut(c, card)))
        return QString();
    // This stands after the code gate, so an optional column closed to the card's code is emptied
    // even while the optional box is unticked.
    if (use != ColumnUse::Field || (c.optional && !optionalTicked))
        return std::nullopt;
    if (how == RowWrite::Correct && *c.correctWhenField
        && !c.correctWhenOneOf.contains(values.value(Control(c.correctWhenField)).trimmed()))
        return QString();
    // An alternative without a field means the column has no source for this code, so the cell is
    // blanked instead of falling back to the usual control.
    const ColumnByCode *alternative = ColumnAlternative(c, card);
    if (alternative && !*alternative->field)
        return QString();
    QString text = values.value(alternative ? Control(alternative->field) : SourceOf(c, other));
    if (how != RowWrite::Add || !c.asTypedOnAdd)
        text = text.trimmed();
    // The length is taken after trimming. With correctFrom at 3, "12" leaves the old cell alone
    // and "123" replaces it.
    if (how == RowWrite::Correct && text.size() < c.correctFrom)
        return std::nullopt;
    if (!c.emptyFor.isEmpty() && text == c.emptyFor)
        return QString();
    // One failed condition is enough. The whenAnyFilled list fails only when every control in it
    // is blank. conditionKeeps then chooses between keeping the old cell and clearing it.
    if ((*c.whenTicked && !Ticked(values, c.whenTicked)) || (*c.whenUnticked && Ticked(values, c.whenUnticked))
        || (*c.whenFilled && values.value(Control(c.whenFilled)).trimmed().isEmpty())
        || (!c.whenAnyFilled.isEmpty()
            && std::none_of(c.whenAnyFilled.cbegin(), c.whenAnyFilled.cend(),
                            [&](const QString &f) { return !values.value(f).trimmed().isEmpty(); }))) {
        if (c.conditionKeeps)
            return std::nullopt;
        return QString();
    }
    // Returns at once, so a yes/no column gets no form, cut or suffix, and an empty value is
    // written as the "no" word.
    if (c.yesNo)
        return text == kTicked ? kYes : kNo;
    if (c.countryCode && !text.isEmpty()) {
        // Text without a bar did not come from the list. CountryAlpha2 gives an empty string for
        // it, so the cell ends up blank and the warning tells the user why.
        if (!text.contains(QLatin1Char('|')))
            warning = CountryNotChosenText();
        text = CountryAlpha2(text);
    }
    // A text that InForm cannot convert leaves the cell empty, not with the raw text.
    if (FormsValue(c.form))
        text = InForm(c.form, text).value_or(QString());
    // The cut comes before the suffix, so the suffix does not count towards firstChars: with 2 and
    // "%", "123" becomes "12%". An empty text gets no suffix and stays empty.
    if (c.firstChars > 0)
        text = text.left(c.firstChars);
    if (!text.isEmpty())
        text += c.suffix;
    return text;
}

// The text before its first colon, trimmed: "95: (690 кг)" is the load index 95.
QString BeforeFirstColonText(const QString &text)
{
    return text.section(QLatin1Char(':'), 0, 0).trimmed();
}

// Digits with at most a leading minus: "+5", "5 5" and "0x5" are no whole number here.
bool WholeNumberInRange(const QString &text, int low, int high)
{
    const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Nine digits at most keep toInt within int, since 999999999 still fits. An empty text and a
    // lone "-" are refused here too.
    if (text.size() <= first || text.size() > first + 9)
        return false;
    for (qsizetype i = first; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    const int n = text.toInt();
    return n >= low && n <= high;
}

// A text read as a whole number; 0 when it is none.
int WholeNumberOr0(const QString &text)
{
    bool ok = false;
    // Looser than WholeNumberInRange: "+5" reads as 5. A number too large for int gives 0, just
    // like plain text.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString WrongEditorGtinText(int length, const QString &gtin)
{
    // Both values go into one arg call, so a "%1" inside the typed GTIN is not taken for a
    // placeholder. That is why the length is made a string first.
    return QStringLiteral("ГТИН должен состоять из %1 цифр, последняя - контрольная цифра GS1. Неверный ГТИН: \"%2\"")
        .arg(QString::number(length), gtin);
}

// The same where 14 characters are let through too: the table's rule for a GTIN.
QString WrongEditorGtinText(const QString &gtin)
{
    return GtinRuleText() + QStringLiteral(". Неверный ГТИН: \"%1\"").arg(gtin);
}

// Whether the step lets this GTIN through without the question. A GTIN written to 14 digits
// with a leading 0 (as the catalogue lists a card's) is the 13-digit one: asking for a new
// GTIN there would send a loaded card as a new one.
bool GtinLengthPasses(const CheckStep &step, const CardEditorRules &rules, const QString &gtin)
{
    // A step's own lengths replace the editor's rule entirely, including the allowance for a
    // leading 0. Without them and with gtinLength 13, "0" plus 13 digits passes, while 14 digits
    // starting with 1 do not.
    if (!step.gtinLengths.isEmpty())
        return step.gtinLengths.contains(int(gtin.size()));
    return gtin.size() == rules.gtinLength
           || (gtin.size() == rules.gtinLength + 1 && gtin.startsWith(QLatin1Char('0')));
}

} // namespace

bool CodeIn(const QStringList &codes, const CardCode &card)
{
    // An entry of up to four characters must equal the group, so "64" does not match group "6401".
    // A longer entry is a prefix of the code: "640110" matches 6401100000 when the group is empty
    // or "6401".
    for (const QString &c : codes) {
        // An empty entry would otherwise equal the empty group of a card that has no code yet.
        if (c.isEmpty())
            continue;
        // A code is its group's: a card of another group is not of it, whatever its code says.
        if (c.size() <= kGroupChars ? card.group == c
                                    : card.code.startsWith(c) && (card.group.isEmpty() || c.startsWith(card.group)))
            return true;
    }
    return false;
}

namespace {

// Without a group of its own a card is of its code's group.
CardCode CodeOf(QString group, const QString &code)
{
    if (group.isEmpty())
        group = code.left(kGroupChars);
    return {group, code};
}

} // namespace

// A heading listed in textHeadings gives an empty group, and CodeOf then takes the first four
// characters of the typed code.
CardCode EditorCode(const CardDescriptor &d, const EditorValues &values)
{
    return CodeOf(EditorGroup(d, values), values.value(FieldOfRole(d, FieldRole::Tnved10)).trimmed().left(10));
}

CardCode RowCode(const CardDescriptor &d, const QStringList &row)
{
    const int groupCol = ColumnOfRole(d, FieldRole::TnvedGroup);
    const int codeCol = ColumnOfRole(d, FieldRole::Tnved10);
    // A layout may lack either column. When both parts come out empty, CodeIn matches the card to
    // no entry.
    return CodeOf(groupCol >= 0 ? row.value(groupCol).trimmed().left(kGroupChars) : QString(),
                  codeCol >= 0 ? row.value(codeCol).trimmed() : QString());
}

bool ColumnGatedOut(const CardColumn &c, const CardCode &card)
{
    // An empty writtenFor sets no limit, and notWrittenFor wins when a code is in both lists.
    return (!c.writtenFor.isEmpty() && !CodeIn(c.writtenFor, card)) || CodeIn(c.notWrittenFor, card);
}

// The first alternative that fits wins, so their order matters. One with others set applies to
// codes outside its list, and with an empty list to every card. The pointer leads into the
// column's own list and must not outlive it.
const ColumnByCode *ColumnAlternative(const CardColumn &c, const CardCode &card)
{
    for (const ColumnByCode &a : c.byCode)
        if (CodeIn(a.codes, card) != a.others)
            return &a;
    return nullptr;
}

QString ColumnTitleFor(const CardDescriptor &d, int col, const QStringList &row1, bool otherLayout)
{
    if (col < 0 || col >= d.columns.size())
        return {};
    const CardColumn &c = d.columns[col];
    // A title tied to the code of row1 comes before the other layout's title. If the alternative
    // found has no title, the layout decides.
    if (!row1.isEmpty())
        if (const ColumnByCode *a = ColumnAlternative(c, RowCode(d, row1)); a && !a->title.isEmpty())
            return a->title;
    return otherLayout && !c.otherTitle.isEmpty() ? c.otherTitle : c.title;
}

bool ShownForCode(const EditorField &f, const CardCode &card)
{
    if (f.shown != ShowWhen::ByCode)
        return true;
    // An empty showCodes list admits every code; hideCodes is applied on top and has the last
    // word.
    return (f.showCodes.isEmpty() || CodeIn(f.showCodes, card)) && !CodeIn(f.hideCodes, card);
}

QStringList KindsForCategory(const CardDescriptor &d, const QString &category)
{
    for (const CategoryKinds &c : d.headings.categoryKinds)
        if (c.categories.contains(category))
            return c.kinds;
    if (d.otherCategoryKind.isEmpty())
        return {};
    return {d.otherCategoryKind};
}

QString CountryAlpha2(const QString &country)
{
    const qsizetype bar = country.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {};
    // Takes the two characters before the bar: "Name (AB|1)" gives "AB". With fewer than two in
    // front, it starts at 0, so "A|1" gives "A".
    const qsizetype from = std::max<qsizetype>(0, bar - 2);
    return country.mid(from, bar - from);
}

QString OnOneLine(QString text)
{
    // Each character is replaced on its own, so the length stays the same and a CR LF pair becomes
    // two spaces.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

QString CleanedText(const QString &text)
{
    // Trimming first removes line breaks at the ends; in the reverse order they would already have
    // turned into spaces.
    return OnOneLine(text.trimmed());
}

bool OtherLayout(const CardDescriptor &d, const QString &group)
{
    // The text is trimmed but not cut to four characters, so a table cell must hold exactly a
    // listed group.
    return d.editor.otherLayoutGroups.contains(group.trimmed());
}

QString EditorGroup(const CardDescriptor &d, const EditorValues &values)
{
    const QString entry = values.value(FieldOfRole(d, FieldRole::TnvedGroup));
    // A heading without a number is no group: the code's own four digits stand for it.
    for (const TextHeading &t : d.headings.textHeadings)
        if (t.entry == entry)
            return QString();
    return entry.trimmed().left(kGroupChars);
}

// Stops at the first problem and returns it with the step's index. After asking the user, the
// caller runs the check again with the answers filled in, and it starts from the first step. The
// cleaned texts collected so far come back even with a problem, but later steps still read values,
// not check.written.
CardCheck CheckCard(const CardDescriptor &d, const EditorValues &values, bool gtinEnabled,
                    const CardCheckAnswers &answers)
{
    CardCheck check;
    const QString cardKind = values.value(FieldOfRole(d, FieldRole::CardKind));
    // Declared outside the loop because the lambda reads it to report the step that failed.
    int index = 0;
    auto problem = [&](CardAsk ask, const QString &message, const QString &focus) {
        check.ask = ask;
        check.message = message;
        check.focus = focus;
        check.step = index;
        return check;
    };
    for (; index < d.editor.check.size(); ++index) {
        const CheckStep &step = d.editor.check[index];
        const QString field = Control(step.field);
        if (*step.whileTicked && !Ticked(values, step.whileTicked))
            continue;
        if (!step.exceptKind.isEmpty() && cardKind == step.exceptKind)
            continue;
        // A card whose kind is not chosen yet is not exempted by this list.
        if (!cardKind.isEmpty() && step.exceptKinds.contains(cardKind))
            continue;
        if (*step.unlessField && step.unlessValues.contains(values.value(Control(step.unlessField)).trimmed()))
            continue;
        switch (step.step) {
        case CheckStepKind::OwnKind: {
            if (cardKind == step.cardKind)
                break;
            const QString kind = values.value(FieldOfRole(d, FieldRole::Kind)).trimmed();
            // The own text is demanded only when the list stands on the own-kind entry; with any
            // other entry the field may stay blank.
            if (!d.name.ownKindEntry.isEmpty() && kind == d.name.ownKindEntry
                && values.value(field).trimmed().isEmpty())
                return problem(CardAsk::Message, step.message, field);
            break;
        }
        case CheckStepKind::Cleaned: {
            const QString cleaned = CleanedText(values.value(field));
            check.written.insert(field, cleaned);
            if (cleaned.isEmpty())
                return problem(CardAsk::Message, step.message, field);
            break;
        }
        case CheckStepKind::Gtin: {
            const QString gtin = values.value(field);
            // Questions are matched to card kinds by position. A kind without one gets an empty
            // text, so its length raises no question, but the GTIN check below still applies.
            const QString question = d.editor.gtinQuestions.value(int(d.cardKinds.indexOf(cardKind)));
            if (!question.isEmpty() && !answers.gtinGenerated && !GtinLengthPasses(step, d.editor, gtin))
                return problem(CardAsk::GenerateGtin, question, field);
            // Whatever the length rule let through must still be a GTIN: a mistyped digit
            // would reach the catalogue as another participant's product. A generated one
            // was checked as it came.
            if (!answers.gtinGenerated && !gtin.isEmpty() && Gtin13(gtin).isEmpty())
                return problem(CardAsk::Message,
                               step.gtinLengths.isEmpty() ? WrongEditorGtinText(d.editor.gtinLength, gtin)
                                                          : WrongEditorGtinText(gtin),
                               field);
            // Asked last, so the user confirms changing a card only after its GTIN has passed. A
            // GTIN box that is not enabled stands for an existing card.
            if (!gtinEnabled && !answers.existingConfirmed)
                return problem(CardAsk::ExistingCard,
                               QStringLiteral("Вы действительно хотите внести изменения в существующую карточку?"),
                               field);
            break;
        }
        case CheckStepKind::KindDone:
            // For this card kind the whole check ends successfully here, so the order of steps in
            // the descriptor matters: those after this one do not run.
            if (cardKind == step.cardKind)
                return check;
            break;
        case CheckStepKind::Required:
            // With asTyped, a value of spaces alone counts as filled; otherwise it is refused.
            if ((step.asTyped ? values.value(field) : values.value(field).trimmed()).isEmpty())
                return problem(CardAsk::Message, step.message, field);
            break;
        case CheckStepKind::Trimmed: {
            const QString trimmed = values.value(field).trimmed();
            check.written.insert(field, trimmed);
            if (trimmed.isEmpty())
                return problem(CardAsk::Message, step.message, field);
            break;
        }
        case CheckStepKind::NotZero:
            // Text that is not a number reads as 0 and is refused as well.
            if (WholeNumberOr0(values.value(field)) == 0)
                return problem(CardAsk::Message, step.message, field);
            break;
        case CheckStepKind::SetComposition: {
            if (cardKind != step.cardKind)
                break;
            const QString gtin = values.value(QString::fromLatin1(kFirstSetGtin));
            const QString grid = QString::fromLatin1(kSetGrid);
            if (gtin.trimmed().isEmpty())
                return problem(CardAsk::Message,
                               QStringLiteral("Необходимо указать ГТИН товаров, входящих в состав набора"), grid);
            if (gtin.size() != 13 && gtin.size() != 14)
                return problem(CardAsk::Message,
                               QStringLiteral("ГТИН товаров, входящих в состав набора должен состоять из 13 или 14 "
                                              "символов"),
                               grid);
            if (values.value(QString::fromLatin1(kFirstSetCount)).trimmed().isEmpty())
                return problem(CardAsk::Message,
                               QStringLiteral("Необходимо указать количество товаров, входящих в состав набора"), grid);
            // A set that passes ends the whole check, so its kind skips the remaining steps.
            return check;
        }
        case CheckStepKind::DecimalPoint: {
            // "1,5" typed or pasted is the catalogue's "1.5".
            QString text = values.value(field);
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            // The converted text keeps its outer spaces; only the test for emptiness trims.
            check.written.insert(field, text);
            if (text.trimmed().isEmpty())
                return problem(CardAsk::Message, step.message, field);
            break;
        }
        case CheckStepKind::Question:
            // Confirmed questions are remembered by step index, so the answers fit only the same
            // list of steps. A step without a passes function raises no question.
            if (!step.passes || answers.questionsPassed.contains(index) || step.passes(d, values))
                break;
            return problem(CardAsk::Question,
                           QString(step.message).replace(QLatin1String("%1"), values.value(field).trimmed()), field);
        case CheckStepKind::Refused:
            // Unlike a question, this has no answer that lets the card through.
            if (!step.passes || step.passes(d, values))
                break;
            return problem(CardAsk::Message, step.message, field);
        case CheckStepKind::NumberInRange: {
            const QString number = BeforeFirstColonText(values.value(field));
            // The exception is compared with the part before the colon, so exceptText must be
            // given without one.
            if (!(!step.exceptText.isEmpty() && number == step.exceptText)
                && !WholeNumberInRange(number, step.minValue, step.maxValue))
                return problem(CardAsk::Message, step.message, field);
            break;
        }
        case CheckStepKind::Contains:
            if (!values.value(field).trimmed().contains(step.needle))
                return problem(CardAsk::Message, step.message, field);
            break;
        case CheckStepKind::Okpd2Format: {
            const QString code = values.value(field).trimmed();
            const auto dotAt = [&code](int place) { return code.size() >= place && code.at(place - 1) == u'.'; };
            if (!dotAt(3) || !dotAt(6) || !dotAt(9) || code.size() < step.minLength)
                return problem(CardAsk::Message, step.message, field);
            break;
        }
        case CheckStepKind::MinLength:
            if (values.value(field).trimmed().size() < step.minLength)
                return problem(CardAsk::Message, step.message, field);
            break;
        }
    }
    return check;
}

QString CountryNotChosenText()
{
    return QStringLiteral("ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка.");
}

CardRow RowFromFields(const CardDescriptor &d, const EditorValues &values, RowWrite how, const QStringList &current)
{
    CardRow row;
    // A correction starts from the current cells, so a column for which ColumnText returns nullopt
    // keeps its text. An added row starts blank, and there the same answer means an empty cell.
    row.cells = current;
    if (how == RowWrite::Add)
        row.cells = QStringList(d.tableWidth);
    // A row shorter than the column list is padded, because the loop below writes by column index.
    // Cells beyond the described columns stay as they are.
    while (row.cells.size() < d.columns.size())
        row.cells << QString();
    const bool other = OtherLayout(d, EditorGroup(d, values));
    const bool optionalTicked = values.value(FieldOfRole(d, FieldRole::OptionalBox)) == kTicked;
    const CardCode code = EditorCode(d, values);
    for (int c = 0; c < d.columns.size(); ++c)
        if (const auto text = ColumnText(d.columns[c], values, other, optionalTicked, how, code, row.warning))
            row.cells[c] = *text;
    return row;
}

QString AddRefusal(const CardDescriptor &d, const StringTable &table, const EditorValues &values)
{
    const int gtinCol = ColumnOfRole(d, FieldRole::Gtin);
    const QString gtin = values.value(FieldOfRole(d, FieldRole::Gtin));
    // A blank GTIN is not looked up, so several rows may lack one. Both scans start at row 1, and
    // Cells takes the column before the row.
    if (gtinCol >= 0 && !gtin.trimmed().isEmpty())
        for (int r = 1; r < table.RowCount(); ++r)
            if (table.Cells(gtinCol, r) == gtin)
                return QStringLiteral("Вы пытаетесь добавить GTIN, который уже есть в таблице. Сгенерируйте новый!");
    const int groupCol = ColumnOfRole(d, FieldRole::TnvedGroup);
    if (groupCol < 0 || d.editor.otherLayoutGroups.isEmpty())
        return {};
    // All rows must share one layout, so a single row of the other kind refuses the card. A table
    // with no rows after row 0 refuses nothing.
    const bool other = OtherLayout(d, EditorGroup(d, values));
    for (int r = 1; r < table.RowCount(); ++r)
        if (OtherLayout(d, table.Cells(groupCol, r)) != other)
            return d.editor.mixedLayouts;
    return {};
}

// Works out the group, layout and code from the row itself, so the same alternatives apply as when
// a row is written. The result follows column order, with the tick boxes at the end.
QList<FieldLoad> FieldsFromRow(const CardDescriptor &d, const QStringList &row)
{
    const int groupCol = ColumnOfRole(d, FieldRole::TnvedGroup);
    const bool other = groupCol >= 0 && OtherLayout(d, row.value(groupCol));
    const CardCode code = RowCode(d, row);
    QList<FieldLoad> fields;
    QStringList boxes;
    QHash<QString, bool> ticked;
    for (int c = 0; c < d.columns.size(); ++c) {
        const CardColumn &col = d.columns[c];
        const QString text = row.value(c).trimmed();
        for (const QString &box : col.ticks) {
            // The list keeps the boxes in order of first appearance, which the hash does not.
            if (!boxes.contains(box))
                boxes << box;
            // A box is ticked when at least one of its columns has text. This runs before the
            // tests below, so a column that loads no field still counts.
            ticked[box] = ticked.value(box) || !text.isEmpty();
        }
        if (col.onLoad != ColumnUse::Field || (col.emptyLoadsNothing && text.isEmpty()) || ColumnGatedOut(col, code))
            continue;
        const ColumnByCode *alternative = ColumnAlternative(col, code);
        if (alternative && !*alternative->field)
            continue;
        // Taken from the full cell text, before the suffix is removed or the value converted.
        if (*col.alsoLoads)
            fields << FieldLoad{
                Control(col.alsoLoads), text.left(col.alsoLoadsChars), LoadMatch::BeginsWith, {}, {}, c};
        QString loaded = text;
        // Undoes the suffix ColumnText added: "12%" loads as "12" when the suffix is "%".
        if (!col.suffix.isEmpty() && loaded.endsWith(col.suffix))
            loaded.chop(col.suffix.size());
        // An empty or unreadable number loads as "0", unless emptyLoadsNothing has already skipped
        // the empty cell.
        if (col.wholeNumber)
            loaded = QString::number(WholeNumberOr0(loaded));
        // Reads the original cell text, and anything but the "yes" word leaves the box unticked.
        if (col.yesNo)
            loaded = (col.yesNoAnyCase ? AnsiUpperCase(text) : text) == kYes ? kTicked : QString();
        fields << FieldLoad{alternative ? Control(alternative->field) : SourceOf(col, other),
                            loaded,
                            col.load,
                            col.loadEntries,
                            col.loadFallback,
                            c,
                            col.form.fixedTexts};
    }
    for (const QString &box : boxes)
        fields << FieldLoad{box, ticked.value(box) ? kTicked : QString()};
    return fields;
}

// Gives an index into entries, -1 for no entry, or kEntryUnchanged where the match does not pick
// an entry or a search by beginning found none.
int EntryFor(const FieldLoad &f, const QStringList &entries)
{
    auto beginning = [&entries](const QString &text) {
        // Every entry starts with an empty text, so without this test a blank cell would select
        // the first one.
        if (text.isEmpty())
            return -1;
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].startsWith(text))
                return i;
        return -1;
    };
    switch (f.match) {
    case LoadMatch::Text: return kEntryUnchanged;
    case LoadMatch::BeginsWith:
    case LoadMatch::TextThenBegins: {
        const int i = beginning(f.text);
        return i >= 0 ? i : kEntryUnchanged;
    }
    case LoadMatch::BeginsWithUpper: {
        // Only the loaded text is raised to upper case; the entries are compared as they stand.
        const int i = beginning(f.text.toUpper());
        return i >= 0 ? i : kEntryUnchanged;
    }
    case LoadMatch::NoneThenBegins: return beginning(f.text);
    // The text counts only if it is among f.entries; otherwise the fallback is looked up. If the
    // list lacks the chosen text, the result is -1.
    case LoadMatch::Exact: return int(entries.indexOf(f.entries.contains(f.text) ? f.text : f.fallback));
    case LoadMatch::CountryContains: {
        // The bracket and bar pin down the whole code: "AB" looks for "(AB|" and so does not hit
        // "(XAB|".
        const QString code = QLatin1Char('(') + f.text + QLatin1Char('|');
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].contains(code))
                return i;
        return -1;
    }
    case LoadMatch::FixedTexts: {
        if (f.text.isEmpty())
            return -1;
        // A stored text that equals a fixed one is settled here, even when no entry begins with
        // its match. Only other texts reach the comparison without case.
        for (const FixedText &fixed : f.fixedTexts)
            if (fixed.text == f.text)
                return beginning(fixed.match);
        const QString upper = AnsiUpperCase(f.text);
        for (int i = 0; i < entries.size(); ++i)
            if (AnsiUpperCase(entries[i]) == upper)
                return i;
        return -1;
    }
    case LoadMatch::CodePageForm: {
        if (f.text.isEmpty())
            return -1;
        // The exact entry goes first because the code page can merge entries: if two differ only
        // in a subscript digit, both become the same text with "?", and the loop below takes the
        // earlier one.
        if (const qsizetype i = entries.indexOf(f.text); i >= 0)
            return int(i);
        // The table of an older workbook holds a subscript digit as "?".
        for (int i = 0; i < entries.size(); ++i)
            if (FromCp1251(ToCp1251(entries[i])) == f.text)
                return i;
        return -1;
    }
    }
    return kEntryUnchanged;
}

QString SubtypeOfCode(const HeadingRules &rules, int heading, const QString &code, int chars)
{
    // The comparison runs from the card to the table: with chars at 4, "6401100000" is cut to
    // "6401" and fits a listed "640110". A code shorter than chars gives no subtype.
    const QString start = code.trimmed().left(chars);
    if (start.size() < chars)
        return {};
    for (const HeadingCodes &codes : rules.codes)
        if (codes.heading == heading && !codes.subtype.isEmpty())
            for (const QString &entry : codes.codes)
                if (entry.startsWith(start))
                    return codes.subtype;
    return {};
}

QString UnreadableRowDateText(int row, const QString &title, const QString &text)
{
    // The row number is filled in first, then title and text in one call, so a "%" sequence in the
    // cell text is not replaced.
    return QStringLiteral("Строка %1: не читается дата в столбце \"%2\" (%3). В поле даты поставлена текущая дата; "
                          "если её не менять, исправление строки оставит в таблице прежний текст.")
        .arg(row)
        .arg(title, text);
}

namespace {

// The presets that hold the code, in order; none for an empty code.
QList<const CodePreset *> PresetsOfCode(const QList<CodePreset> &presets, const QString &code)
{
    // Only the first ten characters are compared. The returned pointers lead into presets, so that
    // list must outlive the result.
    const QString digits = code.trimmed().left(10);
    QList<const CodePreset *> held;
    if (digits.isEmpty())
        return held;
    auto holds = [&](const CodePreset &p) {
        return std::any_of(p.codes.cbegin(), p.codes.cend(),
                           [&](const QString &c) { return !c.isEmpty() && digits.startsWith(c); });
    };
    // Settled before the loop, because an otherCodes preset applies only when no ordinary preset
    // names the code, wherever it stands in the list.
    const bool named =
        std::any_of(presets.cbegin(), presets.cend(), [&](const CodePreset &p) { return !p.otherCodes && holds(p); });
    // Take presets A for "6401", B without codes and C with otherCodes. Code 6401100000 gets A and
    // B, while 6402000000 gets B and C. B names no code, so it does not keep C out.
    for (const CodePreset &p : presets)
        if (p.otherCodes ? !named : p.codes.isEmpty() || holds(p))
            held << &p;
    return held;
}

} // namespace

QList<FieldValue> CodePresetValues(const QList<CodePreset> &presets, const QString &code)
{
    QList<FieldValue> values;
    // Values are joined in preset order without merging, so a field set by two presets appears
    // twice.
    for (const CodePreset *p : PresetsOfCode(presets, code))
        values += p->values;
    return values;
}

QList<FieldEntries> CodePresetLists(const QList<CodePreset> &presets, const QString &code)
{
    QList<FieldEntries> lists;
    for (const CodePreset *p : PresetsOfCode(presets, code))
        lists += p->lists;
    return lists;
}

} // namespace nk
