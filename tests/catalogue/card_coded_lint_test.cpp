// Every built group's descriptor against the data of the engine's rules that follow the code:
// a text heading is a text of the heading list with a number of its own and codes; a code
// preset writes fields the editor has; a cut tnved cuts by codes; a fixed value is said by
// some text; the sets' grouping rule has the columns it reads. Each rule is also shown
// catching a planted fault.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/lp3v/core/lp3v_descriptor.h"

#include <gtest/gtest.h>

#include <functional>

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// Checks descriptors by gathering one line of text per broken rule, so an empty list means the
// descriptor is whole and a failure can show all its faults together. CodedLintProblems does the
// gathering: it reads the heading list, then the text headings, the code presets, both feeds and
// the sets' rule, leaning on the small helpers for codes, fields and feeds. One test runs it over
// the built descriptors. The other first needs a sample without problems, then breaks a fresh copy
// of it for each planted fault.
bool CodedLintDigits(const QString &code)
{
    if (code.isEmpty() || code.size() > 10)
        return false;
    for (const QChar ch : code)
        if (!ch.isDigit())
            return false;
    return true;
}

bool CodedLintFieldExists(const nk::CardDescriptor &d, const char *control)
{
    // Control names are C strings, so they are compared by their characters; == would compare
    // addresses.
    for (const nk::EditorField &f : d.fields)
        if (qstrcmp(f.control, control) == 0)
            return true;
    return false;
}

QStringList CodedLintHeadingEntries(const nk::CardDescriptor &d)
{
    // The first field of this role gives the list. A descriptor without one gives an empty list,
    // and then any text heading it has is reported as no entry.
    for (const nk::EditorField &f : d.fields)
        if (f.role == nk::FieldRole::TnvedGroup)
            return f.list;
    return {};
}

QStringList CodedLintFeedProblems(const QString &group, const char *feed, const nk::FeedRules &r)
{
    QStringList problems;
    const QString where = group + QString::fromLatin1(feed);
    for (const QString &code : r.cutTnvedCodes)
        if (!CodedLintDigits(code))
            problems << where + QStringLiteral(": the tnved cut code \"%1\" is no code").arg(code);
    // The length and the code's source matter only when some code is to be cut, so a feed without
    // cut codes passes whatever they hold. With cut codes, a length of 0 or 11 is a problem, and 1
    // to 10 is fine.
    if (!r.cutTnvedCodes.isEmpty() && (r.cutTnvedChars < 1 || r.cutTnvedChars > 10 || r.tnved10Source.isEmpty()))
        problems << where + QStringLiteral(": the tnved cut has no code to cut or no length");
    for (const nk::FeedAttrRule &rule : r.attrs) {
        if (rule.fixedValue.isEmpty())
            continue;
        if (rule.fixedValue.trimmed() != rule.fixedValue)
            problems << where + QStringLiteral(": attribute %1's fixed value has blanks around it").arg(rule.attrId);
        // A fixed value is sent in place of what the source holds, so a rule with both would carry
        // a source that is never used.
        if (!rule.source.isEmpty() || !rule.typeSource.isEmpty() || !rule.byCodes.isEmpty())
            problems << where + QStringLiteral(": attribute %1 has a fixed value and a source").arg(rule.attrId);
    }
    return problems;
}

QStringList CodedLintProblems(const nk::CardDescriptor &d)
{
    QStringList problems;
    const QString group = d.caption + QStringLiteral(": ");
    const QStringList entries = CodedLintHeadingEntries(d);
    QList<int> numbers;
    // Only entries that begin with a number are gathered here. The texts read as 0 and are left
    // out, or they would count as taken numbers.
    for (const QString &entry : entries)
        if (const int n = nk::HeadingNumber(entry); n != 0)
            numbers << n;
    int rest = 0;
    for (const nk::TextHeading &t : d.headings.textHeadings) {
        if (!entries.contains(t.entry))
            problems << group + QStringLiteral("the text heading \"%1\" is no entry of the heading list").arg(t.entry);
        if (nk::HeadingNumber(t.entry) != 0)
            problems << group + QStringLiteral("the text heading \"%1\" has a number").arg(t.entry);
        if (t.heading == 0 || numbers.contains(t.heading))
            problems << group + QStringLiteral("the text heading \"%1\" has no number of its own").arg(t.entry);
        // Added after the check, so that a heading doesn't clash with itself but the next one
        // does: of two headings numbered 7, the first passes and the second is reported.
        numbers << t.heading;
        // A heading that takes the other codes can be reached without codes of its own. It may
        // also have both, which a code preset may not.
        if (t.codes.isEmpty() && !t.otherCodes)
            problems << group + QStringLiteral("no code finds the text heading \"%1\"").arg(t.entry);
        for (const QString &code : t.codes)
            if (!CodedLintDigits(code))
                problems << group + QStringLiteral("the text heading's code \"%1\" is no code").arg(code);
        rest += t.otherCodes ? 1 : 0;
    }
    if (rest > 1)
        problems << group + QStringLiteral("two text headings take the other codes");

    int otherPresets = 0;
    for (int i = 0; i < d.codePresets.size(); ++i) {
        const nk::CodePreset &p = d.codePresets[i];
        if (p.values.isEmpty() && p.lists.isEmpty())
            problems << group + QStringLiteral("code preset %1 writes nothing").arg(i);
        for (const nk::FieldValue &v : p.values)
            if (!CodedLintFieldExists(d, v.control))
                problems << group + QStringLiteral("code preset %1 writes no field (%2)").arg(i).arg(v.control);
        for (const QString &code : p.codes)
            if (!CodedLintDigits(code))
                problems << group + QStringLiteral("code preset %1: \"%2\" is no code").arg(i).arg(code);
        if (p.otherCodes && !p.codes.isEmpty())
            problems << group + QStringLiteral("code preset %1 holds the other codes and codes of its own").arg(i);
        otherPresets += p.otherCodes ? 1 : 0;
    }
    if (otherPresets > 1)
        problems << group + QStringLiteral("two code presets take the other codes");
    // Presets are chosen by the card's code, so without a field for the ten-digit code nothing
    // could choose them.
    if (!d.codePresets.isEmpty() && nk::FieldOfRole(d, nk::FieldRole::Tnved10).isEmpty())
        problems << group + QStringLiteral("code presets without a code field");

    problems += CodedLintFeedProblems(group, "table feed", d.tableFeed);
    problems += CodedLintFeedProblems(group, "editor feed", d.editorFeed);

    // A negative column means that the sets table has no such column. The rule compares a set's
    // GTIN with its name, so it needs both.
    if (d.sets.gtinNeedsName) {
        const nk::SetColumns c = nk::SetColumnsOf(d);
        if (c.setGtin < 0 || c.name < 0)
            problems << group + QStringLiteral("the sets' grouping rule without the set GTIN and name columns");
    }
    return problems;
}

// The clothing form with one text heading and a code preset, as a protective-clothing form
// would have them.
nk::CardDescriptor CodedLintSample()
{
    nk::CardDescriptor d = Lp3vDescriptor();
    const QString gloves = QStringLiteral("Рукавицы, перчатки");
    // The same string goes into the list and into the heading below, since the two must match
    // whole.
    for (nk::EditorField &f : d.fields)
        if (f.role == nk::FieldRole::TnvedGroup)
            f.list << gloves;
    // 7 can't clash with the four-digit number of a group.
    d.headings.textHeadings = {{.entry = gloves, .heading = 7, .codes = {QStringLiteral("4015")}}};
    d.codePresets = {{.codes = {QStringLiteral("4015120001")},
                      .values = {{.control = "ACcbVid", .text = QStringLiteral("ПЕРЧАТКИ")}}}};
    d.editorFeed.cutTnvedCodes = {QStringLiteral("6103")};
    // Appended last, because the planted fault that adds a source reaches this rule through
    // attrs.last().
    d.editorFeed.attrs << nk::FeedAttrRule{.attrId = 24346, .fixedValue = QStringLiteral("ДА")};
    return d;
}

} // namespace

TEST(CardCodedLint, EveryDescriptorsCodedRulesAreWhole)
{
    for (const nk::CardDescriptor *d : nk::AllDescriptors())
        EXPECT_EQ(CodedLintProblems(*d), QStringList()) << d->caption.toStdString();
}

TEST(CardCodedLint, PlantedFaultsAreCaught)
{
    const struct {
        const char *name;
        std::function<void(nk::CardDescriptor &)> plant;
    } faults[] = {
        {"a text heading not in the list", [](nk::CardDescriptor &d) { d.headings.textHeadings[0].entry = "Пояса"; }},
        {"a text heading with a number",
         [](nk::CardDescriptor &d) { d.headings.textHeadings[0].entry = CodedLintHeadingEntries(d).value(0); }},
        {"a text heading numbered as a group",
         [](nk::CardDescriptor &d) {
             // Takes the number of the list's first entry, which is already among the gathered
             // numbers when the heading is checked.
             d.headings.textHeadings[0].heading = nk::HeadingNumber(CodedLintHeadingEntries(d).value(0));
         }},
        {"a text heading no code finds", [](nk::CardDescriptor &d) { d.headings.textHeadings[0].codes.clear(); }},
        {"a text heading's code of letters", [](nk::CardDescriptor &d) { d.headings.textHeadings[0].codes = {"ab"}; }},
        {"a preset of no field", [](nk::CardDescriptor &d) { d.codePresets[0].values[0].control = "edNoSuch"; }},
        {"a preset that writes nothing", [](nk::CardDescriptor &d) { d.codePresets[0].values.clear(); }},
        {"two presets of the rest",
         [](nk::CardDescriptor &d) {
             // Neither preset has codes, so the rule against mixing them stays quiet and only the
             // count of 2 is reported. The old values are copied into the new list before it
             // replaces the presets.
             d.codePresets = {{.otherCodes = true, .values = d.codePresets[0].values},
                              {.otherCodes = true, .values = d.codePresets[0].values}};
         }},
        {"a cut of no length", [](nk::CardDescriptor &d) { d.editorFeed.cutTnvedChars = 0; }},
        {"a cut code of letters", [](nk::CardDescriptor &d) { d.editorFeed.cutTnvedCodes = {"61a3"}; }},
        {"a fixed value with a source", [](nk::CardDescriptor &d) { d.editorFeed.attrs.last().source = "edTNVED"; }},
        {"the sets' rule without sets columns",
         [](nk::CardDescriptor &d) {
             // Both steps are needed: the columns are looked at only when the rule is on.
             d.sets.gtinNeedsName = true;
             d.setColumns.clear();
         }},
    };
    const nk::CardDescriptor sample = CodedLintSample();
    // If the sample had a problem of its own, every planted fault would seem caught.
    EXPECT_EQ(CodedLintProblems(sample), QStringList());
    for (const auto &f : faults) {
        // A new copy each time keeps one fault from hiding behind another. Any problem counts as
        // caught, whichever rule reports it.
        nk::CardDescriptor d = sample;
        f.plant(d);
        EXPECT_FALSE(CodedLintProblems(d).isEmpty()) << f.name;
    }
}
