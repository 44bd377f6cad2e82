// Every card form's descriptor against what the engine, the card table and the shell
// rely on: names that are unique, references that lead somewhere, the roles looked up,
// columns within the table. Each rule is also shown catching a planted fault.
#include "catalogue/card_form.h"
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/group_tool_steps.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "support/program_test.h"

#include <QAction>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace nk;

namespace {

// The loaders of listed cards write nine cells a row (number to time).
constexpr int kListColumns = 9;

// What the shell, the card table and the editor's hooks find by role. The article the
// activation focuses is not among them: a form without one (dietary supplements) focuses none.
const FieldRole kRequiredRoles[] = {FieldRole::CardKind, FieldRole::Gtin,        FieldRole::TnvedGroup, FieldRole::Name,
                                    FieldRole::Category, FieldRole::OptionalBox, FieldRole::GoodId};

// Descriptors keep control names as plain C strings, while the lookups here work on QString.
// Storing and looking up names through this one conversion makes them compare equal. An empty
// literal becomes an empty string, which the rules below read as "not set". Several rules test a
// name with *name, so an unset name has to be "" and not a null pointer.
QString Name(const char *control)
{
    return QString::fromLatin1(control);
}

// The descriptor's later engine features: the list filter, the group tools, the kinds the tools
// write, the heading by code, the name's unit words, the fixed group of the feed and the
// workbook template's conversion.
void LintEngineFeatures(const CardDescriptor &d, const QHash<QString, const EditorField *> &fields,
                        const std::function<bool(const QString &, bool, int)> &hasColumn, QStringList &problems)
{
    // An empty name passes, because most references in a descriptor are optional. Only a name that
    // is given has to be found among the fields.
    const auto mustBeField = [&](const QString &name, const QString &what) {
        if (!name.isEmpty() && !fields.contains(name))
            problems << QStringLiteral("%1 names %2, no field").arg(what, name);
    };
    // A list that keeps no heading and no prefix would list nothing.
    const OwnCardRules &own = d.ownCards;
    // One of the two lists is enough; the problem is reported only when both are empty.
    if (own.listHeadings.isEmpty() && own.listPrefixes.isEmpty())
        problems << QStringLiteral("the own-card list keeps no card");
    // Both lists are joined so that one loop covers them. The text is trimmed first, so a prefix
    // of blanks alone counts as empty too.
    for (const QString &prefix : own.listPrefixes + own.firstPageContains)
        if (prefix.trimmed().isEmpty())
            problems << QStringLiteral("an empty list prefix keeps every card");
    // Holds the buttons of the tools already passed. Each name is added only after its own test,
    // so a tool is compared with those before it and not with itself.
    QSet<QString> buttons;
    for (const GroupTool &tool : d.tools) {
        const QString button = Name(tool.button);
        // One message stands for three faults: no button name, a button already used by an earlier
        // tool, and a button named like an editor field.
        if (button.isEmpty() || buttons.contains(button) || fields.contains(button))
            problems << QStringLiteral("tool button %1 not unique").arg(button);
        buttons << button;
        // Only a tool of the Hook kind needs a handler. The star reads the first character of the
        // name, so an empty string counts as no handler.
        if (tool.kind == GroupToolKind::Hook && !*tool.handler)
            problems << QStringLiteral("tool %1 names no handler").arg(button);
        // The rework and the look-up by name write their columns of the table.
        const auto inTable = [&](int col, const QString &what) {
            // Only the upper end is tested, since a negative number stands for a column that is
            // not used. Columns count from 0: in a table of 31 the last one is 30, and 31 is
            // reported.
            if (col >= d.tableWidth)
                problems << QStringLiteral("tool %1 writes %2 in column %3 of %4")
                                .arg(button, what)
                                .arg(col)
                                .arg(d.tableWidth);
        };
        if (tool.kind == GroupToolKind::OrderRework) {
            const OrderReworkRules &r = d.orderRework;
            // The quantity and the name are the two columns the rework cannot do without. The
            // others may be negative and then pass the loop below.
            if (r.quantity < 0 || r.name < 0)
                problems << QStringLiteral("tool %1 reworks no quantity or name").arg(button);
            for (int col : {r.quantity, r.name, r.brand, r.unit, r.volume, r.package, r.material, r.type, r.standard,
                            r.country, r.kind, r.oldName})
                inTable(col, QStringLiteral("the rework"));
            // This is a count and not a column number, so it may equal the table's width: 31
            // columns fit a table of 31, while column number 31 would not.
            if (r.columns > d.tableWidth)
                problems << QStringLiteral("tool %1 widens the table past it").arg(button);
            // The regulation's field matters only when the rework has a column for it, so the name
            // is not looked up when the column is negative.
            if (r.standard >= 0)
                mustBeField(Name(r.standardField), QStringLiteral("the rework's regulation"));
        }
        // A negative name column switches the whole rule off, and the GTIN and good id columns are
        // then not looked at either.
        if (tool.kind == GroupToolKind::GtinsByName && d.gtinsByName.name >= 0)
            for (int col : {d.gtinsByName.name, d.gtinsByName.gtin, d.gtinsByName.goodId})
                inTable(col, QStringLiteral("the GTINs by name"));
    }
    // What a tool or a conversion writes as the card kind must pass the form's own table check.
    const auto kindOfForm = [&](const QString &kind, const QString &what) {
        // An empty kind passes as "writes none". Any other text must equal an entry of the form's
        // card kinds exactly.
        if (!kind.isEmpty() && !d.cardKinds.contains(kind))
            problems << QStringLiteral("%1 writes the card kind %2, not the form's").arg(what, kind);
    };
    // The order sheet's kind is checked as soon as the form has a tool of whatever kind. A form
    // without tools may leave the text unfit for its kinds.
    if (!d.tools.isEmpty())
        kindOfForm(ToolCardKind(d, d.orderSheet.cardKindText), QStringLiteral("the order sheet"));
    const WorkbookTemplateConversion &conversion = d.workbookTemplate;
    // The conversion's columns and kind mean nothing until it is switched on, so a form without it
    // may leave them at any value.
    if (conversion.convert) {
        if (d.workbookRefusesTemplate)
            problems << QStringLiteral("the website template both refused and converted");
        // A negative kind column means that no kind is written, so the text is compared with the
        // form's kinds only when there is a column to put it in.
        if (conversion.kindColumn >= 0)
            kindOfForm(conversion.kindText, QStringLiteral("the template's conversion"));
        // Gathers every column the conversion touches: the emptied ones, the kind's and those
        // given a title. The kind column may be negative here, which does no harm because the loop
        // below tests only the upper end.
        QList<int> columns = conversion.emptied;
        columns << conversion.kindColumn;
        for (const auto &title : conversion.titles)
            columns << title.first;
        for (int col : columns)
            if (col >= d.tableWidth)
                problems
                    << QStringLiteral("the template's conversion writes column %1 of %2").arg(col).arg(d.tableWidth);
    }
    // Each entry of this list is a real column, with no value for "unused", so a negative number
    // is reported here as well.
    for (int col : d.workbookDateColumns)
        if (col < 0 || col >= d.tableWidth)
            problems << QStringLiteral("workbook date column %1 of %2").arg(col).arg(d.tableWidth);
    const HeadingRules &h = d.headings;
    // The default heading is looked up only for a form whose heading follows the code. Other forms
    // may leave it without a setup.
    if (h.headingFromCode && !SetupOf(h, h.codeHeadingDefault))
        problems << QStringLiteral("the code's default heading %1 has no setup").arg(h.codeHeadingDefault);
    // Shown and hidden panels are checked alike: hiding a panel by a name no field has would do
    // nothing, just as showing it would.
    for (const HeadingSetup &setup : h.setups)
        for (const QString &name : setup.shown + setup.hidden)
            mustBeField(name, QStringLiteral("a heading's panels"));
    for (const NamePiece &p : d.name.pieces) {
        mustBeField(Name(p.unitField), QStringLiteral("a name piece's unit"));
        mustBeField(Name(p.whenField), QStringLiteral("a name piece's condition"));
        // Unit words are picked by the unit's value, so they need a field to read it from. The
        // reverse is allowed: a piece may have a unit field and no words.
        if (!p.unitWords.isEmpty() && !*p.unitField)
            problems << QStringLiteral("a name piece has unit words and no unit");
    }
    // The table's groups are checked in the group's column, and a refusal tells which.
    if (!d.sending.tableGroups.isEmpty()
        && (d.sending.tableGroupRefusal.isEmpty() || !hasColumn(d.tableFeed.groupSource, false, 0)))
        problems << QStringLiteral("the table's groups are checked without a refusal or a column");
    // The fixed group is written into the group's column.
    if (!d.tableFeed.fixedTnved.isEmpty() && !hasColumn(d.tableFeed.groupSource, false, 0))
        problems << QStringLiteral("the fixed group has no column");
}

// The rules by code, the kinds by category and the table's check block.
void LintCodeFeatures(const CardDescriptor &d, const QHash<QString, const EditorField *> &fields,
                      const std::function<bool(const QString &, bool, int)> &hasColumn, QStringList &problems)
{
    // True when at least one code is empty or blank. An empty list gives false, because any_of
    // finds nothing in it, so callers for whom a missing list is a fault test isEmpty()
    // themselves.
    const auto noCode = [](const QStringList &codes) {
        return std::any_of(codes.cbegin(), codes.cend(), [](const QString &c) { return c.trimmed().isEmpty(); });
    };
    // A field shown by code follows the group or the code, and names the codes it follows.
    for (const EditorField &f : d.fields)
        if (f.shown == ShowWhen::ByCode
            && ((f.showCodes.isEmpty() && f.hideCodes.isEmpty()) || noCode(f.showCodes) || noCode(f.hideCodes)))
            problems << QStringLiteral("field %1 shown by no code").arg(Name(f.control));
    // Its code alone decides: a heading's layout that shows or hides it would undo that.
    QStringList headingPanels = d.headings.layoutShown + d.headings.layoutHidden;
    // Collects every panel a heading can show or hide, from the common layout and from each setup,
    // before the fields are compared with it below.
    for (const HeadingSetup &setup : d.headings.setups)
        headingPanels << setup.shown << setup.hidden;
    for (const EditorField &f : d.fields)
        if (f.shown == ShowWhen::ByCode && headingPanels.contains(Name(f.control)))
            problems << QStringLiteral("field %1 shown by code and by a heading").arg(Name(f.control));
    // Columns have no name of their own to report, so the loop goes by number and the message
    // gives that number, counted from 0.
    for (int c = 0; c < d.columns.size(); ++c)
        for (const ColumnByCode &a : d.columns[c].byCode) {
            // A switch without codes could not tell when it applies, and a blank code among good
            // ones is refused for the same reason.
            if (a.codes.isEmpty() || noCode(a.codes))
                problems << QStringLiteral("column %1 switches by no code").arg(c);
            // The field may be left empty. Only a name that is given must belong to a field.
            if (*a.field && !fields.contains(Name(a.field)))
                problems << QStringLiteral("column %1 by code from %2, no field").arg(c).arg(Name(a.field));
        }
    // The same rules serve both feeds, but their sources mean different things: the table's feed
    // names column titles, the editor's feed names fields. The flag picks where a source is looked
    // up.
    const auto lintRules = [&](const FeedRules &r, bool table) {
        const auto read = [&](const QString &source, int attrId) {
            // An empty source is reported as well, since neither a titled column nor a named field
            // answers to it. Optional sources therefore have to be tested before this is called.
            if (table ? !hasColumn(source, false, 0) : !fields.contains(source))
                problems << QStringLiteral("attribute %1 by code reads %2, nothing").arg(attrId).arg(source);
        };
        for (const FeedAttrRule &rule : r.attrs) {
            // Only the two code tests need codes. Conditions with other tests may leave the list
            // empty.
            for (const FeedCondition &c : rule.conditions)
                if ((c.test == FeedTest::CodeIn || c.test == FeedTest::CodeNotIn)
                    && (c.codes.isEmpty() || noCode(c.codes)))
                    problems << QStringLiteral("attribute %1 on no code").arg(rule.attrId);
            // An attribute with neither codes nor a second source is an ordinary one and is done.
            // Having just one of the two is enough to go on, so that a half-filled rule is
            // reported below.
            if (rule.byCodes.isEmpty() && rule.byCodeSource.isEmpty())
                continue;
            if (noCode(rule.byCodes) || rule.byCodes.isEmpty())
                problems << QStringLiteral("attribute %1 from another source by no code").arg(rule.attrId);
            read(rule.codeSource, rule.attrId);
            read(rule.byCodeSource, rule.attrId);
            // The type's source is optional, unlike the two sources above, so it is looked up only
            // when given.
            if (!rule.byCodeTypeSource.isEmpty())
                read(rule.byCodeTypeSource, rule.attrId);
        }
    };
    lintRules(d.tableFeed, true);
    lintRules(d.editorFeed, false);
    // The category can offer kinds in two ways, by the list per category or by the kind for other
    // categories. Either one satisfies the rule.
    if (d.kindsFollowCategory && d.headings.categoryKinds.isEmpty() && d.otherCategoryKind.isEmpty())
        problems << QStringLiteral("the kinds follow the category, which offers none");
    // The rest of this function concerns the check block alone and is skipped when the block is
    // not used. A rule about anything else has to stand above the return.
    const TableCheck &b = d.tableCheck;
    if (!b.used)
        return;
    // The counts must be at least 1, or no card or no GTIN would ever be taken. The waits may be
    // 0, which means no wait, but not negative.
    if (b.maxCards < 1 || b.gtinBatch < 1 || b.batchPauseMs < 0 || b.pollWaitMs < 0 || b.otherPollWaitMs < 0)
        problems << QStringLiteral("the check block's numbers");
    // A kind the table's feed sends only with a catalogue id (a read kit or set) may pass too, and so
    // may a kind only a workbook brings when the table's feed has a head of its own for it.
    const auto ownHead = [&](const QString &kind) {
        return std::any_of(d.tableFeed.heads.cbegin(), d.tableFeed.heads.cend(),
                           [&](const FeedHead &h) { return h.kind == kind; });
    };
    // A kind passes if any one of three holds: the form lists it, the sending names it among the
    // kinds without an item, or the table's feed has a head for it.
    for (const QString &kind : b.kinds)
        if (!d.cardKinds.contains(kind) && !d.sending.noItemKinds.contains(kind) && !ownHead(kind))
            problems << QStringLiteral("the check block lets the card kind %1 through, not the form's").arg(kind);
    // Starts as a copy of the upper-case columns and takes on the columns of the required cells,
    // so that one range check at the end covers them all.
    QList<int> columns = b.upperCase;
    for (const RequiredCells &req : b.required) {
        columns << req.columns;
        // A negative number means the cells are required without a condition, so it is left out of
        // the list; the range check below would otherwise report it.
        if (req.whenColumn >= 0)
            columns << req.whenColumn;
        // The message is filled with the row, so it must hold the place marker %1. A requirement
        // that lists no columns is reported by the same line.
        if (req.columns.isEmpty() || !req.message.contains(QLatin1String("%1")))
            problems << QStringLiteral("the check block requires cells without naming the row");
    }
    // The limit is the number of card columns and not the table's width, which may be larger. With
    // 31 card columns in a wider table, column 31 is still reported.
    for (int col : columns)
        if (col < 0 || col >= d.columns.size())
            problems << QStringLiteral("the check block reads column %1 of %2").arg(col).arg(d.columns.size());
}

// The value forms, the value checks and the table check's own kinds.
void LintValueFeatures(const CardDescriptor &d, const QHash<QString, const EditorField *> &fields,
                       const std::function<bool(const QString &, bool, int)> &hasColumn, QStringList &problems)
{
    // A fixed text matched by its beginning with nothing to begin with would take every value.
    const auto lintForm = [&](const ValueForm &form, const QString &what) {
        // Stops at nothing: each entry with an empty match adds its own line, and a form without
        // fixed texts adds none.
        for (const FixedText &f : form.fixedTexts)
            if (f.match.isEmpty())
                problems << QStringLiteral("%1 writes a fixed text for any value").arg(what);
    };
    for (int c = 0; c < d.columns.size(); ++c) {
        const CardColumn &col = d.columns[c];
        lintForm(col.form, QStringLiteral("column %1").arg(c));
    }
    // Goes over both feeds by address, so that the comparison with &d.tableFeed further down can
    // tell whether a source is a column title or a field name.
    for (const FeedRules *r : {&d.tableFeed, &d.editorFeed})
        for (const FeedAttrRule &rule : r->attrs) {
            lintForm(rule.form, QStringLiteral("attribute %1").arg(rule.attrId));
            // The further sources of a condition are read as its first is.
            for (const FeedCondition &c : rule.conditions)
                for (const QString &source : c.sources)
                    if (r == &d.tableFeed ? !hasColumn(source, false, 0) : !fields.contains(source))
                        problems << QStringLiteral("attribute %1 on %2, nothing").arg(rule.attrId).arg(source);
        }
    // An empty exceptKind means the step is skipped for no kind. A step without GTIN lengths
    // passes too, since the inner loop then has nothing to look at.
    for (const CheckStep &step : d.editor.check) {
        if (!step.exceptKind.isEmpty() && !d.cardKinds.contains(step.exceptKind))
            problems
                << QStringLiteral("a check step skipped for the card kind %1, not the form's").arg(step.exceptKind);
        // What the length lets through must still read as a GTIN: 13 digits, or 14 beginning with 0.
        for (int length : step.gtinLengths)
            if (step.step != CheckStepKind::Gtin || (length != 13 && length != 14))
                problems << QStringLiteral("a check step lets GTINs of %1 through").arg(length);
    }
    // Checking own kinds compares two cells of a row, so both columns must be there. A negative
    // result of ColumnOfRole is read as "no such column".
    if (d.tableCheck.used && d.tableCheck.ownKinds
        && (ColumnOfRole(d, FieldRole::Kind) < 0 || ColumnOfRole(d, FieldRole::OwnKind) < 0))
        problems << QStringLiteral("the check block's own kinds without a kind or an own kind column");
}

// The problems of one descriptor as readable lines; empty when it is sound. `fixed`:
// the names of the controls every card form has whatever its descriptor.
QStringList Lint(const CardDescriptor &d, const QSet<QString> &fixed)
{
    // Every rule adds its lines here and none ends the run, so one pass shows all the problems of
    // a descriptor. The order still matters: the maps filled first are what the later rules look
    // names up in.
    QStringList problems;
    // Points into d.fields, which stays unchanged while Lint runs. It is filled as the loop goes,
    // so inside the loop it holds only the fields before the current one.
    QHash<QString, const EditorField *> fields;
    // Maps a role's number to the field that has it, so that a clash can name both fields and the
    // columns' rule further down can find the GTIN and card kind fields.
    QHash<int, QString> roles;
    for (const EditorField &f : d.fields) {
        const QString name = Name(f.control);
        if (name.isEmpty())
            problems << QStringLiteral("a field without a name");
        // The field is not in the map yet, so finding its name means an earlier field has it.
        if (fields.contains(name))
            problems << QStringLiteral("field %1 twice").arg(name);
        // The name with "Label" added is tried as well, because a field's label takes that name
        // and must not meet a control of the form either.
        if (fixed.contains(name) || fixed.contains(name + QLatin1String("Label")))
            problems << QStringLiteral("field %1 has the name of a control of the form").arg(name);
        // A box must come before the fields in it: the engine makes them in order.
        if (*f.group) {
            // A name not in the map gives a null pointer. That covers a box that does not exist, a
            // box that comes later and a field that names itself, as the field is inserted only at
            // the end of the loop.
            const EditorField *box = fields.value(Name(f.group));
            if (!box)
                problems << QStringLiteral("field %1 lies in %2, not a box before it").arg(name, Name(f.group));
            else if (box->kind != FieldKind::GroupBox && box->kind != FieldKind::Panel)
                problems << QStringLiteral("field %1 lies in %2, which is no box").arg(name, Name(f.group));
            else if (box->tab != f.tab)
                problems << QStringLiteral("field %1 lies in %2 on another tab").arg(name, Name(f.group));
        }
        if (f.role != FieldRole::None) {
            // Fields without a role are left out by the test above, so as many as needed may have
            // none.
            if (roles.contains(int(f.role)))
                problems << QStringLiteral("fields %1 and %2 share a role").arg(roles.value(int(f.role)), name);
            // On a clash the later field replaces the earlier one, so a third field of the same
            // role is reported together with the second.
            roles.insert(int(f.role), name);
        }
        // With no entries in the descriptor or no start value there is nothing to compare, so both
        // cases pass.
        if (f.kind == FieldKind::List && !f.list.isEmpty() && !f.initial.isEmpty() && !f.list.contains(f.initial))
            problems << QStringLiteral("field %1 starts on %2, not in its list").arg(name, f.initial);
        // A limit of 0 means none. Number fields are left out, so the length of their start text
        // is not held against the limit.
        if (f.maxLength > 0 && f.initial.size() > f.maxLength && f.kind != FieldKind::Number)
            problems << QStringLiteral("field %1 starts longer than it may be").arg(name);
        // An empty key filter accepts every character. Otherwise each character of the start value
        // must be in it: "46O" with the letter O at its end fails against a filter of digits at
        // that letter.
        for (QChar c : f.initial)
            if (!f.keyFilter.isEmpty() && !f.keyFilter.contains(c)) {
                problems << QStringLiteral("field %1 starts with a character it refuses").arg(name);
                // One line for a field is enough, however many of its characters are refused.
                break;
            }
        // Loading a row selects the card kind by its text.
        if (f.role == FieldRole::CardKind && f.list != d.cardKinds)
            problems << QStringLiteral("field %1 lists other card kinds than the form").arg(name);
        // Has to stay the last step: the tests for a repeated name and for a box before its fields
        // rely on the current field not being in the map yet.
        fields.insert(name, &f);
    }
    for (FieldRole role : kRequiredRoles) {
        // A form whose heading follows the code has no group box: the code is required instead.
        const FieldRole needed =
            role == FieldRole::TnvedGroup && d.headings.headingFromCode ? FieldRole::Tnved10 : role;
        // The category box is needed by a form that turns categories into the catalogue's ids.
        if (needed == FieldRole::Category && !d.categoryId)
            continue;
        // The role is reported by its number in the enum, after the swap above, so a form whose
        // heading follows the code is told of the code's role and not of the group's.
        if (!roles.contains(int(needed)))
            problems << QStringLiteral("no field of role %1").arg(int(needed));
    }

    // Fewer card columns than the table's width is fine, since a table may have further columns.
    // No column at all, or more than the width, is not.
    if (d.columns.isEmpty() || d.columns.size() > d.tableWidth)
        problems << QStringLiteral("%1 card columns in a table of %2").arg(d.columns.size()).arg(d.tableWidth);
    if (d.listColumns.size() != kListColumns)
        problems << QStringLiteral("%1 list columns, the loaders write %2").arg(d.listColumns.size()).arg(kListColumns);
    // An opened workbook's row is dropped by its first cells: at least one, all of them card columns.
    if (d.workbookBlankColumns < 1 || d.workbookBlankColumns > d.columns.size())
        problems << QStringLiteral("workbook rows dropped by %1 blank cells").arg(d.workbookBlankColumns);
    // Collects the source fields of both layouts for the rule on the GTIN and card kind columns
    // further down. Unset sources go in as an empty string, which matches no named field.
    QSet<QString> sources;
    for (int c = 0; c < d.columns.size(); ++c) {
        const CardColumn &col = d.columns[c];
        if (col.title.isEmpty())
            problems << QStringLiteral("column %1 without a title").arg(c);
        // A column may come from different fields in the two layouts. Either may be empty, but a
        // name that is given must be a field in both cases.
        for (const char *source : {col.sourceField, col.otherSourceField}) {
            if (*source && !fields.contains(Name(source)))
                problems << QStringLiteral("column %1 from %2, no field").arg(c).arg(Name(source));
            sources << Name(source);
        }
        // One direction is enough to need a field: a column that is computed on adding and
        // correcting but loaded back into a field still has to name it.
        const bool field =
            col.onAdd == ColumnUse::Field || col.onCorrect == ColumnUse::Field || col.onLoad == ColumnUse::Field;
        if (field && !*col.sourceField)
            problems << QStringLiteral("column %1 moves to and from no field").arg(c);
    }
    // The boxes and fields a column's writing and loading follow, and the editor's rules.
    const auto mustBeField = [&](const QString &name, const QString &what) {
        if (!name.isEmpty() && !fields.contains(name))
            problems << QStringLiteral("%1 names %2, no field").arg(what, name);
    };
    for (int c = 0; c < d.columns.size(); ++c) {
        const CardColumn &col = d.columns[c];
        const QString what = QStringLiteral("column %1").arg(c);
        // These three are single names, each optional, so the empty ones pass through mustBeField
        // unseen.
        for (const char *name : {col.whenTicked, col.whenUnticked, col.whenFilled})
            mustBeField(Name(name), what);
        for (const QString &box : col.ticks)
            mustBeField(box, what);
        for (const QString &filled : col.whenAnyFilled)
            mustBeField(filled, what);
        mustBeField(Name(col.alsoLoads), what);
        // Applies only to an exact match with entries and a fallback that is not one of them. With
        // entries A and B and a fallback C, the source field's list must hold C, or loading a row
        // would select something the list lacks.
        if (col.load == LoadMatch::Exact && !col.loadEntries.isEmpty() && !col.loadFallback.isEmpty()
            && !col.loadEntries.contains(col.loadFallback)) {
            // May be null when the column names no existing field, which is reported above
            // already. A field with an empty list gives nothing to compare with and passes.
            const EditorField *f = fields.value(Name(col.sourceField));
            if (f && !f->list.isEmpty() && !f->list.contains(col.loadFallback))
                problems << QStringLiteral("column %1 falls back on %2, not in its list").arg(c).arg(col.loadFallback);
        }
    }
    const CardEditorRules &e = d.editor;
    // Both names are optional, so a step may have no field of its own or no box it depends on.
    for (const CheckStep &step : e.check) {
        mustBeField(Name(step.field), QStringLiteral("a check step"));
        mustBeField(Name(step.whileTicked), QStringLiteral("a check step"));
    }
    // A field shown while a box is ticked follows a field that is a box.
    for (const EditorField &f : d.fields)
        if (f.shown == ShowWhen::BoxTicked) {
            // An empty whileTicked is reported too, because no named field answers to it and the
            // pointer is null.
            const EditorField *box = fields.value(Name(f.whileTicked));
            if (!box || box->kind != FieldKind::Check)
                problems << QStringLiteral("field %1 follows %2, no box").arg(Name(f.control), Name(f.whileTicked));
        }
    for (const char *name : {e.refusalField, e.refusalLabelField, e.countryButton})
        mustBeField(Name(name), QStringLiteral("the editor's rules"));
    for (const QStringList &names : {e.permitFields, e.keptOnClear})
        for (const QString &name : names)
            mustBeField(name, QStringLiteral("the editor's rules"));
    // A form may have no GTIN questions at all. Once it has some, there must be exactly one for
    // each card kind.
    if (!e.gtinQuestions.isEmpty() && e.gtinQuestions.size() != d.cardKinds.size())
        problems << QStringLiteral("%1 GTIN questions for %2 card kinds")
                        .arg(e.gtinQuestions.size())
                        .arg(d.cardKinds.size());
    // The duplicate-GTIN refusal and the card kind of a row read their columns.
    for (FieldRole role : {FieldRole::Gtin, FieldRole::CardKind})
        if (roles.contains(int(role)) && !sources.contains(roles.value(int(role))))
            problems << QStringLiteral("no column holds %1").arg(roles.value(int(role)));
    if (d.hideBelowWidth <= 0)
        problems << QStringLiteral("no hiding limit");

    QSet<QString> keys;
    for (const CardSettingKey &k : d.settings) {
        // The section's number goes in front of the key, so the same key may stand in two
        // sections. Only a repeat within one section is a fault.
        const QString key = QStringLiteral("%1/%2").arg(int(k.section)).arg(Name(k.key));
        if (keys.contains(key))
            problems << QStringLiteral("setting %1 twice").arg(Name(k.key));
        keys << key;
        // A control that is neither a field nor the form's own is made by the settings
        // tab from the key, which needs its caption.
        const QString control = Name(k.control);
        // A setting passes in any of four ways: it shows nowhere, it shows in a field, it shows in
        // a control of the form's own, or it has the caption from which the settings tab makes its
        // control.
        if (!control.isEmpty() && !fields.contains(control) && !fixed.contains(control) && k.label.isEmpty())
            problems << QStringLiteral("setting %1 shows in %2, which nothing makes").arg(Name(k.key), control);
    }
    // A name piece framed by a settings text reads the control its key shows in.
    for (const NamePiece &p : d.name.pieces) {
        // A piece without a setting has nothing to read, so it is passed over.
        if (!*p.setting)
            continue;
        const auto shown = std::find_if(d.settings.cbegin(), d.settings.cend(), [&](const CardSettingKey &k) {
            // The keys are C strings, so their text is compared and not their addresses. A key
            // that matches but names no control does not count, since the piece would have nothing
            // to read.
            return qstrcmp(k.key, p.setting) == 0 && *k.control;
        });
        if (shown == d.settings.cend())
            problems << QStringLiteral("the name reads setting %1, which shows nowhere").arg(Name(p.setting));
    }
    // The card table's feed reads its cells by column title (the n-th where a title repeats);
    // a title no column has would send an empty value.
    const auto hasColumn = [&](const QString &title, bool otherLayout, int nth) {
        // The count goes down only at a column whose title matches, so nth picks among repeats
        // from 0. With three equal titles, nth 2 finds the third (2, 1, then 0), while nth 3 runs
        // out and gives false. The other layout's title is used only where a column has one, else
        // the ordinary title stands.
        for (const CardColumn &col : d.columns)
            if ((otherLayout && !col.otherTitle.isEmpty() ? col.otherTitle : col.title) == title && nth-- == 0)
                return true;
        return false;
    };
    const FeedRules &t = d.tableFeed;
    // The sources of the feed's head are optional, so empty ones are skipped, and the first column
    // of a title is enough.
    for (const QString &title : {t.groupSource, t.kindSource, t.goodIdSource, t.gtinSource, t.brandSource, t.nameSource,
                                 t.categorySource, t.tnved10Source})
        if (!title.isEmpty() && !hasColumn(title, false, 0))
            problems << QStringLiteral("the table's feed reads %1, no column").arg(title);
    for (const FeedAttrRule &rule : t.attrs) {
        // Only the attribute's number is filled in now. Each arg() replaces the lowest marker
        // left, so the later what.arg(...) calls put the title in place of %2, every one on a
        // fresh copy.
        const QString what = QStringLiteral("the table's attribute %1 reads %2, no column").arg(rule.attrId);
        // A fixed value reads no column of its own.
        if (rule.fixedValue.isEmpty() && !hasColumn(rule.source, rule.otherLayout, 0))
            problems << what.arg(rule.source);
        // The one source that may name a repeated title's later place, so typeNth is passed on.
        // The others settle for the first column of the title.
        if (!rule.typeSource.isEmpty() && !hasColumn(rule.typeSource, rule.otherLayout, rule.typeNth))
            problems << what.arg(rule.typeSource);
        // These are looked up by the ordinary titles even when the rule uses the other layout, so
        // the flag passed below is false.
        QStringList others{rule.whenSource, rule.dateSource};
        for (const FeedCondition &c : rule.conditions)
            others << c.source;
        for (const QString &other : others)
            if (!other.isEmpty() && !hasColumn(other, false, 0))
                problems << what.arg(other);
    }
    // A card loaded by its GTIN is written into the editor by the group's own-card map: every
    // control it names is one the form has (a field, or one of the form's own).
    const auto onForm = [&](const QString &name, const QString &what) {
        // Wider than mustBeField: controls the form has whatever its descriptor are accepted too,
        // which is why this needs the fixed names.
        if (!name.isEmpty() && !fields.contains(name) && !fixed.contains(name))
            problems << QStringLiteral("%1 names %2, no control of the form").arg(what, name);
    };
    for (const AttrField &a : d.ownCards.editorFill) {
        const QString what = QStringLiteral("the own-card fill of attribute %1").arg(a.attrId);
        // The first control is required, and onForm lets an empty name pass, so it is tested here.
        // The second control may stay empty.
        if (!*a.control)
            problems << what + QStringLiteral(" into no control");
        onForm(Name(a.control), what);
        onForm(Name(a.other), what);
    }
    onForm(Name(d.ownCards.setPanel), QStringLiteral("the own cards' set panel"));
    for (const QString &name : d.ownCards.setPanelFields)
        onForm(name, QStringLiteral("the own cards' set panel"));
    // The details write each card into the columns of the table they are given.
    for (int col : {d.cardRow.headingColumn, d.cardRow.nameColumn, d.cardRow.brandColumn, d.cardRow.gtinColumn,
                    d.cardRow.kindColumn, d.cardRow.categoryColumn, d.cardRow.goodIdColumn, d.cardRow.statusColumn})
        if (col >= d.tableWidth)
            problems << QStringLiteral("the details write column %1 of a table of %2").arg(col).arg(d.tableWidth);
    // An attribute listed here must have a column, so negative numbers are faults. The columns of
    // the loop above may be negative and are held only to the upper end.
    for (const AttrColumn &a : d.cardRow.attrs)
        if (a.column < 0 || a.column >= d.tableWidth)
            problems << QStringLiteral("the details write attribute %1 into column %2 of a table of %3")
                            .arg(a.attrId)
                            .arg(a.column)
                            .arg(d.tableWidth);
    // The table's check puts these columns in upper case by title.
    for (const QString &title : d.sending.upperCaseColumns)
        if (!hasColumn(title, false, 0))
            problems << QStringLiteral("the table's check upper-cases %1, no column").arg(title);
    if (d.caption.isEmpty() || d.productGroup.isEmpty() || d.formClass.isEmpty())
        problems << QStringLiteral("identity incomplete");
    // The three helpers get the finished field map and the same column lookup, and add to the same
    // list. They must come after both are ready.
    LintEngineFeatures(d, fields, hasColumn, problems);
    LintCodeFeatures(d, fields, hasColumn, problems);
    LintValueFeatures(d, fields, hasColumn, problems);
    return problems;
}

// The named objects of a card form built from the descriptor, each with how often it
// occurs (Qt's own inner widgets left out).
QHash<QString, int> BuiltNames(const CardDescriptor &d)
{
    // Builds the real form, so the names are those the engine gives and not those the descriptor
    // promises. The form lives only in this function; nothing but the counts leaves it.
    CardForm form(d);
    QHash<QString, int> names;
    // Searches the whole tree below the form and not just its direct children, so controls inside
    // boxes and tabs are counted too.
    for (QObject *o : form.findChildren<QObject *>()) {
        const QString name = o->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            ++names[name];
    }
    // findChildren leaves out the object it is called on, so the form's own name is added by hand.
    // A new key starts at 0, which makes this 1 unless a child has the same name.
    ++names[form.objectName()];
    return names;
}

// The controls of the form that no descriptor made: built over the dietary-supplement
// descriptor, less its fields and their labels.
QSet<QString> FixedControls()
{
    // Any descriptor would build the fixed controls. What matters is that everything this one adds
    // is taken off again below.
    const CardDescriptor &d = BioDescriptor();
    QSet<QString> fixed;
    const QHash<QString, int> names = BuiltNames(d);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        fixed << it.key();
    // Without this step the descriptor's own fields would count as fixed names, and Lint would
    // report each of them as clashing with a control of the form.
    for (const EditorField &f : d.fields) {
        fixed.remove(Name(f.control));
        fixed.remove(Name(f.control) + QLatin1String("Label"));
    }
    // The settings tab makes a control for a key that names one with its caption.
    for (const CardSettingKey &k : d.settings)
        if (!k.label.isEmpty())
            fixed.remove(Name(k.control));
    // BuiltNames counts the form's own name as well, and that depends on the descriptor: it is the
    // form's class without its first letter.
    fixed.remove(d.formClass.mid(1));
    return fixed;
}

// Both tests over all forms take their descriptors from here, so a form is linted once
// AllDescriptors lists it.
QList<const CardDescriptor *> EveryDescriptor()
{
    return AllDescriptors();
}

// The tests build real card forms, so each of them begins with the program started. Start comes
// after the base's own SetUp.
class CardDescriptorLint : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
    }
};

// The fixed names are worked out once and used for every form. The expectations do not stop the
// test, so one run shows the problems of all forms.
TEST_F(CardDescriptorLint, EveryDescriptorIsSound)
{
    // The names listed below guard this set: if one were lost from it, a field could take that
    // control's name without a report.
    const QSet<QString> fixed = FixedControls();
    // The settings tab's own controls are the built form's.
    for (const char *name : {"sgNK", "tsSettings", "cboxApiKey", "edApiKey", "dtpStartGS", "dtpStartTime", "dtpStopGS",
                             "dtpStopTime", "edKolGs", "udKolGs", "edFeed"})
        EXPECT_TRUE(fixed.contains(Name(name))) << name;
    for (const CardDescriptor *d : EveryDescriptor())
        EXPECT_EQ(Lint(*d, fixed), QStringList()) << d->caption.toStdString();
}

// Looks at the same promises as Lint from the other side, on the built forms. It catches what the
// engine makes double or leaves out even when the descriptor itself reads well.
TEST_F(CardDescriptorLint, EveryBuiltFormHasEachNameOnceAndEveryReferencedControl)
{
    for (const CardDescriptor *d : EveryDescriptor()) {
        // Adds the form's caption to each failure in this round, as a control's name alone would
        // not tell which form it belongs to.
        SCOPED_TRACE(d->caption.toStdString());
        const QHash<QString, int> names = BuiltNames(*d);
        // A name found twice would make a lookup by name ambiguous, since findChild gives back
        // only one of the two.
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        for (const EditorField &f : d->fields)
            EXPECT_TRUE(names.contains(Name(f.control))) << f.control;
        // A column without a source field is allowed and passes by the first half of the test.
        for (const CardColumn &c : d->columns)
            EXPECT_TRUE(!*c.sourceField || names.contains(Name(c.sourceField))) << c.sourceField;
        // Every key shows in a control the form has: laid by the settings tab, a field, or
        // made from the key.
        for (const CardSettingKey &k : d->settings)
            if (*k.control) {
                // Keys that show in no control are left out by the test above; a setting need not
                // be visible.
                EXPECT_TRUE(names.contains(Name(k.control))) << k.key << " " << k.control;
            }
    }
}

// Pins the numbers of one form, because its column places are fixed in other code. A column put in
// or taken out shifts those after it and has to show up here.
TEST_F(CardDescriptorLint, TheClothingFormsTablesHaveTheirWidths)
{
    const CardDescriptor *found = DescriptorOfCaption(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
    // Has to be an ASSERT: the next line dereferences the pointer.
    ASSERT_NE(found, nullptr);
    const CardDescriptor &lp = *found;
    EXPECT_EQ(lp.columns.size(), 31);
    EXPECT_EQ(lp.tableWidth, 31);
    EXPECT_EQ(lp.listColumns.size(), 9);
    // The columns the editor's own rules read, at the places the table code writes them.
    EXPECT_STREQ(lp.columns[14].sourceField, "acGtinBox");
    EXPECT_STREQ(lp.columns[15].sourceField, "cbTovarGtin");
    EXPECT_STREQ(lp.columns[17].sourceField, "cbKategoriya");
    EXPECT_STREQ(lp.columns[29].sourceField, "edGoodId");
    // Adds the flags as 0 or 1, so it gives the number of optional columns but not their places.
    int optional = 0;
    for (const CardColumn &c : lp.columns)
        optional += c.optional;
    EXPECT_EQ(optional, 11); // 18 to 28
}

// Each rule, shown catching one fault planted in a sound descriptor.
TEST_F(CardDescriptorLint, EachRuleCatchesItsFault)
{
    const QSet<QString> fixed = FixedControls();
    // Gives a reference into the copy's own list, so a case changes the copy it is handed. QList
    // shares its data until it is written to, and this loop over a non-const list detaches it
    // first.
    auto field = [](CardDescriptor &d, const char *name) -> EditorField & {
        for (EditorField &f : d.fields)
            if (qstrcmp(f.control, name) == 0)
                return f;
        // A renamed field ends the test with its name in the message, so a case cannot go on
        // without having planted anything.
        throw std::logic_error(name);
    };
    // Each case has a text for the failure message and a function that spoils a fresh copy. Those
    // that call field capture it by reference, which holds as the cases are used only within this
    // test.
    const struct {
        const char *fault;
        std::function<void(CardDescriptor &)> plant;
    } cases[] = {
        {"a field twice", [](CardDescriptor &d) { d.fields << d.fields.last(); }},
        {"a field named as the card table", [&](CardDescriptor &d) { field(d, "edFormVip").control = "sgNK"; }},
        {"a field in a box that does not exist", [&](CardDescriptor &d) { field(d, "mmNK").group = "gbNone"; }},
        {"a field in a box made after it", [](CardDescriptor &d) { d.fields.move(0, d.fields.size() - 1); }},
        {"a field in a box on the other tab", [&](CardDescriptor &d) { field(d, "ACcbCountry").group = "gbGtin"; }},
        {"a field in a field that is no box", [&](CardDescriptor &d) { field(d, "mmNK").group = "acGtinBox"; }},
        {"a card kind list of its own", [&](CardDescriptor &d) { field(d, "cbTovarGtin").list.removeLast(); }},
        {"two fields of one role", [&](CardDescriptor &d) { field(d, "edFormVip").role = FieldRole::Name; }},
        {"a required role missing", [&](CardDescriptor &d) { field(d, "cbKategoria").role = FieldRole::None; }},
        {"a list starting outside its entries",
         [&](CardDescriptor &d) { field(d, "cbTnved_G").initial = QStringLiteral("9999"); }},
        {"a start longer than the limit",
         [&](CardDescriptor &d) { field(d, "acGtinBox").initial = QString(14, QLatin1Char('4')); }},
        {"a start the key filter refuses",
         [&](CardDescriptor &d) { field(d, "acGtinBox").initial = QStringLiteral("46O"); }},
        {"more card columns than the table", [](CardDescriptor &d) { d.tableWidth = int(d.columns.size()) - 1; }},
        {"a list column short", [](CardDescriptor &d) { d.listColumns.removeLast(); }},
        {"no blank cell drops a workbook row", [](CardDescriptor &d) { d.workbookBlankColumns = 0; }},
        {"a column from a field that does not exist",
         [](CardDescriptor &d) { d.columns[1].sourceField = "cbKategoriya"; }},
        {"a column of the other layout from nothing",
         [](CardDescriptor &d) { d.columns[1].otherSourceField = "mmSostav"; }},
        {"a column moved to and from no field",
         [](CardDescriptor &d) {
             // Only loading is left to move through a field here, to show that one direction of
             // the three is enough for the rule to ask for a source.
             d.columns[3].sourceField = "";
             d.columns[3].onAdd = d.columns[3].onCorrect = ColumnUse::Computed;
             d.columns[3].onLoad = ColumnUse::Field;
         }},
        {"a column without a title", [](CardDescriptor &d) { d.columns[5].title.clear(); }},
        {"no column of the GTIN", [](CardDescriptor &d) { d.columns.removeAt(26); }},
        {"a column written while a box ticks that does not exist",
         [](CardDescriptor &d) { d.columns[1].whenTicked = "cbNone"; }},
        {"a column that ticks a box that does not exist",
         [](CardDescriptor &d) { d.columns[1].ticks << QStringLiteral("cbNone"); }},
        {"a check step on a field that does not exist",
         [](CardDescriptor &d) {
             // The step is complete but for its field, edNone, which the form does not have.
             d.editor.check << CheckStep{CheckStepKind::Required, "edNone", QStringLiteral("x"), {}};
         }},
        {"a GTIN question short", [](CardDescriptor &d) { d.editor.gtinQuestions = QStringList(1); }},
        {"a setting twice", [](CardDescriptor &d) { d.settings << d.settings.first(); }},
        {"a setting shown in a control nothing makes", [](CardDescriptor &d) { d.settings[0].control = "dtpStart"; }},
        {"a name piece reading a setting the form has not",
         [](CardDescriptor &d) {
             NamePiece piece;
             piece.setting = "PrefixNone";
             d.name.pieces << piece;
         }},
        {"no hiding limit", [](CardDescriptor &d) { d.hideBelowWidth = 0; }},
        {"no caption", [](CardDescriptor &d) { d.caption.clear(); }},
        {"a table feed's attribute from a title no column has",
         [](CardDescriptor &d) {
             // The fixed value stays empty, as the rule lets an attribute with one go without a
             // column.
             FeedAttrRule rule;
             rule.source = QStringLiteral("Нет такой");
             d.tableFeed.attrs << rule;
         }},
        {"a table feed's type from a repeated title's place past the last",
         [](CardDescriptor &d) {
             FeedAttrRule rule;
             rule.source = QStringLiteral("Состав");
             rule.typeSource = QStringLiteral("ЕИ");
             // Places count from 0, so 0 to 2 exist and 3 is the first past the end.
             rule.typeNth = 3; // "ЕИ" stands three times
             d.tableFeed.attrs << rule;
         }},
        {"a table feed's head from a title no column has",
         [](CardDescriptor &d) { d.tableFeed.gtinSource = QStringLiteral("GTIN"); }},
        {"an upper-case column no column has",
         [](CardDescriptor &d) { d.sending.upperCaseColumns << QStringLiteral("Нет такой"); }},
        {"an own-card fill into a control the form has not",
         [](CardDescriptor &d) { d.ownCards.editorFill[1].control = "ACcbBrnd"; }},
        {"an own-card fill's second control the form has not",
         [](CardDescriptor &d) { d.ownCards.editorFill[2].other = "cbEdIzm"; }},
        {"an own-card fill into no control", [](CardDescriptor &d) { d.ownCards.editorFill[0].control = ""; }},
        {"an own-card set panel the form has not", [](CardDescriptor &d) { d.ownCards.setPanel = "pKomplekt"; }},
        {"an own-card set panel field the form has not",
         [](CardDescriptor &d) { d.ownCards.setPanelFields << QStringLiteral("edKomplekt"); }},
        {"details past the table", [](CardDescriptor &d) { d.cardRow.attrs[0].column = d.tableWidth; }},
        {"a details column past the table", [](CardDescriptor &d) { d.cardRow.statusColumn = d.tableWidth; }},
        {"a list that keeps no card", [](CardDescriptor &d) { d.ownCards.listHeadings.clear(); }},
        {"an empty list prefix", [](CardDescriptor &d) { d.ownCards.firstPageContains << QString(); }},
        {"a tool of the form's own without a handler",
         [](CardDescriptor &d) {
             // The handler would be the fifth value, as in the next case. Leaving it out is the
             // fault.
             d.tools << GroupTool{"sbCheck", QStringLiteral("1"), {}, GroupToolKind::Hook};
         }},
        {"two tools of one button",
         [](CardDescriptor &d) {
             // The first tool is given its handler, so that the rule on missing handlers stays
             // quiet and the repeated button is what is tried.
             d.tools << GroupTool{"sbCheck", QStringLiteral("1"), {}, GroupToolKind::Hook, "sbCheckClick"};
             d.tools << GroupTool{"sbCheck", QStringLiteral("2"), {}, GroupToolKind::GtinsByName};
         }},
        {"a tool of a form without a technical card",
         [](CardDescriptor &d) {
             // The order sheet's kind is looked at only when the form has a tool, so one is added
             // before the kind is taken from the form.
             d.tools << GroupTool{"sbCheck", QStringLiteral("1"), {}, GroupToolKind::OrderSheet};
             d.orderSheet.cardKindText = QStringLiteral("Тех. карточка");
             d.cardKinds.removeAll(QString::fromUtf8(kTechnicalCardKind));
         }},
        {"a template converted into a card kind the form refuses",
         [](CardDescriptor &d) {
             // Switched off so that the rule against refusing and converting at once does not
             // answer in place of this one. The kind column must be 0 or more, or the text would
             // not be looked at.
             d.workbookRefusesTemplate = false;
             d.workbookTemplate.convert = true;
             d.workbookTemplate.kindColumn = 12;
             d.workbookTemplate.kindText = QStringLiteral("Тех. карточка");
         }},
        {"a rework past the table",
         [](CardDescriptor &d) {
             d.tools << GroupTool{"sbCheck", QStringLiteral("1"), {}, GroupToolKind::OrderRework};
             // The width itself is the smallest number past the end, as the last column is the
             // width less 1.
             d.orderRework.oldName = d.tableWidth;
         }},
        {"a rework without a name",
         [](CardDescriptor &d) {
             d.tools << GroupTool{"sbCheck", QStringLiteral("1"), {}, GroupToolKind::OrderRework};
             // A value of -1 is accepted for the optional columns of the rework, but not for the
             // name.
             d.orderRework.name = -1;
         }},
        {"a rework's regulation from no field",
         [](CardDescriptor &d) {
             d.tools << GroupTool{"sbCheck", QStringLiteral("1"), {}, GroupToolKind::OrderRework};
             // A column has to be set, since the regulation's field is looked up only when there
             // is one.
             d.orderRework.standard = 9;
             d.orderRework.standardField = "ACcbStandart";
         }},
        {"GTINs by name past the table",
         [](CardDescriptor &d) {
             d.tools << GroupTool{"sbPerebor", QStringLiteral("2"), {}, GroupToolKind::GtinsByName};
             // With a negative name column the rule would be off and the good id's column would
             // pass unseen.
             d.gtinsByName.name = 1;
             d.gtinsByName.goodId = d.tableWidth;
         }},
        {"the table's groups checked without a refusal",
         [](CardDescriptor &d) { d.sending.tableGroups = {QStringLiteral("3304")}; }},
        {"a template both refused and converted",
         [](CardDescriptor &d) {
             d.workbookRefusesTemplate = true;
             d.workbookTemplate.convert = true;
         }},
        {"a template converted past the table",
         [](CardDescriptor &d) {
             // As above, the refusal is taken away first so that the column past the end is what
             // is tried.
             d.workbookRefusesTemplate = false;
             d.workbookTemplate.convert = true;
             d.workbookTemplate.emptied << d.tableWidth;
         }},
        {"a workbook date column past the table", [](CardDescriptor &d) { d.workbookDateColumns << d.tableWidth; }},
        {"a heading by code whose default has no setup",
         [](CardDescriptor &d) {
             // With no setups left there is none to find for the default heading, whichever code
             // it is.
             d.headings.headingFromCode = true;
             d.headings.setups.clear();
         }},
        {"a heading showing a panel the form has not",
         [](CardDescriptor &d) { d.headings.setups[0].shown << QStringLiteral("pFormat"); }},
        {"a name word by a unit the form has not",
         [](CardDescriptor &d) {
             NamePiece piece;
             piece.unitField = "cbArtikul";
             piece.unitWords = {{{QStringLiteral("мл")}, QStringLiteral("объем ")}};
             d.name.pieces << piece;
         }},
        {"a name piece on a condition the form has not",
         [](CardDescriptor &d) {
             NamePiece piece;
             piece.whenField = "cbFormat";
             piece.whenBegins = QStringLiteral("3808");
             d.name.pieces << piece;
         }},
        {"name words without a unit",
         [](CardDescriptor &d) {
             // The unit field stays empty here, while the case of cbArtikul gives one the form
             // does not have: two different rules on the same words.
             NamePiece piece;
             piece.unitWords = {{{QStringLiteral("мл")}, QStringLiteral("объем ")}};
             d.name.pieces << piece;
         }},
        {"a field shown by no code", [&](CardDescriptor &d) { field(d, "edFormVip").shown = ShowWhen::ByCode; }},
        {"a field shown by an empty code",
         [&](CardDescriptor &d) {
             field(d, "edFormVip").shown = ShowWhen::ByCode;
             // One good code does not make up for an empty one beside it, as noCode looks at each
             // entry.
             field(d, "edFormVip").showCodes = {QStringLiteral("3304"), QString()};
         }},
        {"a field shown by code and by a heading",
         [&](CardDescriptor &d) {
             field(d, "edFormVip").shown = ShowWhen::ByCode;
             // The code is given so that the rule on fields without codes stays quiet and the
             // clash with the heading is what remains.
             field(d, "edFormVip").showCodes = {QStringLiteral("3304")};
             d.headings.setups[0].hidden << QStringLiteral("edFormVip");
         }},
        {"a column by code from a field the form has not",
         [](CardDescriptor &d) {
             d.columns[1].byCode << ColumnByCode{{QStringLiteral("3304")}, false, "edNone"};
         }},
        {"a column by no code",
         [](CardDescriptor &d) {
             // An empty field is allowed here, so the missing codes are the fault.
             d.columns[1].byCode << ColumnByCode{{}, false, ""};
         }},
        {"an attribute on no code",
         [](CardDescriptor &d) {
             // The condition reads the same title as the attribute itself and leaves its codes
             // out, so the missing codes are what is tried.
             d.tableFeed.attrs[0].conditions << FeedCondition{FeedTest::CodeNotIn, d.tableFeed.attrs[0].source};
         }},
        {"an attribute by code from a title no column has",
         [](CardDescriptor &d) {
             FeedAttrRule &rule = d.tableFeed.attrs[0];
             rule.codeSource = d.tableFeed.tnved10Source;
             rule.byCodes = {QStringLiteral("3304")};
             rule.byCodeSource = QStringLiteral("Нет такой");
         }},
        {"an editor's attribute by code read from no code",
         [](CardDescriptor &d) {
             FeedAttrRule &rule = d.editorFeed.attrs[0];
             rule.byCodes = {QStringLiteral("3304")};
             // The second source is taken from the rule itself, and no codeSource is set, so
             // nothing says where the code is to be read.
             rule.byCodeSource = rule.source;
         }},
        {"kinds following a category that offers none",
         [](CardDescriptor &d) {
             d.kindsFollowCategory = true;
             d.headings.categoryKinds.clear();
         }},
        {"a check block with no GTIN batch",
         [](CardDescriptor &d) {
             // Without this the function returns before it reaches the block's rules. The cases
             // below set it for the same reason.
             d.tableCheck.used = true;
             d.tableCheck.gtinBatch = 0;
         }},
        {"a check block letting a kind through the form has not",
         [](CardDescriptor &d) {
             d.tableCheck.used = true;
             d.tableCheck.kinds = {QStringLiteral("Тех. карточка")};
         }},
        {"a check block upper-casing past the table",
         [](CardDescriptor &d) {
             d.tableCheck.used = true;
             // The number of columns is the first number past the last column.
             d.tableCheck.upperCase = {int(d.columns.size())};
         }},
        {"a check block requiring cells without the row",
         [](CardDescriptor &d) {
             d.tableCheck.used = true;
             // The values are the required columns, a condition column of -1 for none, its empty
             // value, and a message without the marker for the row.
             d.tableCheck.required = {{{1}, -1, {}, QStringLiteral("Не заполнено")}};
         }},
        {"a check block requiring cells on a column past the table",
         [](CardDescriptor &d) {
             d.tableCheck.used = true;
             // Here the message does hold the marker and the fault is the condition's column,
             // which is checked together with the required ones.
             d.tableCheck.required = {{{1}, int(d.columns.size()), QStringLiteral("x"), QStringLiteral("%1")}};
         }},
        {"a column's fixed text for any value",
         [](CardDescriptor &d) {
             d.columns[1].form.fixedTexts = {{QString(), QStringLiteral("x")}};
         }},
        {"an attribute's fixed text for any value",
         [](CardDescriptor &d) {
             d.editorFeed.attrs[0].form.fixedTexts = {{QString(), QStringLiteral("x")}};
         }},
        {"an attribute on any of cells one of which no column has",
         [](CardDescriptor &d) {
             // The first source is one the attribute already reads, so the fault lies in the
             // further sources, which a separate rule looks up.
             d.tableFeed.attrs[0].conditions << FeedCondition{.test = FeedTest::AnyNotEmpty,
                                                              .source = d.tableFeed.attrs[0].source,
                                                              .sources = {QStringLiteral("Нет такой")}};
         }},
        {"an editor's attribute on any of fields one of which the form has not",
         [](CardDescriptor &d) {
             d.editorFeed.attrs[0].conditions << FeedCondition{.test = FeedTest::AnyNotEmpty,
                                                               .source = d.editorFeed.attrs[0].source,
                                                               .sources = {QStringLiteral("edNone")}};
         }},
        {"a check step skipped for a card kind the form has not",
         [](CardDescriptor &d) { d.editor.check[0].exceptKind = QStringLiteral("Тех. карточка"); }},
        {"a GTIN step letting 12 digits through",
         [](CardDescriptor &d) {
             // Of the two lengths only 12 is refused; 13 is one of the two the rule allows. If the
             // form had no GTIN step, nothing would be planted and the case would fail.
             for (CheckStep &step : d.editor.check)
                 if (step.step == CheckStepKind::Gtin)
                     step.gtinLengths = {12, 13};
         }},
        {"GTIN lengths on another step", [](CardDescriptor &d) { d.editor.check[0].gtinLengths = {13}; }},
        {"own kinds checked without an own kind column",
         [](CardDescriptor &d) {
             d.tableCheck.used = true;
             d.tableCheck.ownKinds = true;
         }},
        {"a fixed group with no group column",
         [](CardDescriptor &d) {
             // Both halves are needed: a fixed group is set, and the column it would be written
             // into is taken away.
             d.tableFeed.fixedTnved = QStringLiteral("3303");
             d.tableFeed.groupSource.clear();
         }},
    };
    // Stops the test when the starting descriptor has a problem of its own, because every case
    // below would then pass whatever it planted.
    ASSERT_EQ(Lint(BioDescriptor(), fixed), QStringList());
    for (const auto &c : cases) {
        // Each case starts from a new copy, so faults do not add up and the order of the cases
        // does not matter.
        CardDescriptor d = BioDescriptor();
        c.plant(d);
        // A case passes on any problem line, whichever rule wrote it. The fault's text tells which
        // case found none.
        EXPECT_FALSE(Lint(d, fixed).isEmpty()) << c.fault;
    }
}

} // namespace
