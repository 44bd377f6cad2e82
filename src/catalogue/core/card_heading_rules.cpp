/*
 * Answers a card editor's lookups in a HeadingRules table: which heading a list entry or code
 * belongs to, and which setup, kinds, codes, presets and categories go with it. HeadingNumber and
 * HeadingOf turn list entries into heading numbers, HeadingOfCode does so for codes, and the other
 * lookups take such a number or a category. They scan their lists from the top, so the order of
 * rows decides between several that fit. Nothing is stored here, and returned pointers lead into
 * the caller's rules.
 */
#include "catalogue/core/card_heading_rules.h"

namespace nk {

int HeadingNumber(const QString &entry)
{
    bool ok = false;
    // "8504408300: ..." gives 8504, while an entry beginning with words fails the conversion and
    // gives 0.
    const int number = entry.left(4).toInt(&ok);
    return ok ? number : 0;
}

int HeadingOf(const HeadingRules &rules, const QString &entry)
{
    for (const TextHeading &t : rules.textHeadings)
        if (!t.entry.isEmpty() && t.entry == entry)
            return t.heading;
    return HeadingNumber(entry);
}

int HeadingOfCode(const HeadingRules &rules, const QStringList &entries, const QString &code)
{
    // Ten characters are enough to drop the description from an entry such as "6116102000: ...".
    const QString digits = code.trimmed().left(10);
    if (digits.isEmpty())
        return 0;
    // Text headings come before the numbered ones, so with "6116" among its codes a text heading
    // takes 6116102000 even if the list also has a 6116 entry. The first matching prefix wins, not
    // the longest.
    for (const TextHeading &t : rules.textHeadings)
        for (const QString &c : t.codes)
            if (!c.isEmpty() && digits.startsWith(c))
                return t.heading;
    const int numbered = HeadingNumber(digits);
    // Zero must not be searched for: HeadingOf also gives 0 for an entry with no number, which
    // would then count as a match.
    if (numbered != 0)
        for (const QString &entry : entries)
            if (HeadingOf(rules, entry) == numbered)
                return numbered;
    for (const TextHeading &t : rules.textHeadings)
        if (t.otherCodes)
            return t.heading;
    return 0;
}

int EntryOfCode(const HeadingRules &rules, const QStringList &entries, const QString &code)
{
    const int heading = HeadingOfCode(rules, entries, code);
    // For the same reason 0 ends the search here instead of being compared with the entries.
    if (heading == 0)
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (HeadingOf(rules, entries.at(i)) == heading)
            return i;
    return -1;
}

int CodeHeading(const HeadingRules &rules, const QString &codeEntry)
{
    const int heading = HeadingNumber(codeEntry);
    return heading != 0 ? heading : rules.codeHeadingDefault;
}

const HeadingSetup *SetupOf(const HeadingRules &rules, int heading)
{
    const HeadingSetup *rest = nullptr;
    for (const HeadingSetup &s : rules.setups) {
        if (s.headings.contains(heading))
            return &s;
        // The first setup without headings is only remembered, so a later one that names the
        // heading still wins.
        if (s.headings.isEmpty() && !rest)
            rest = &s;
    }
    return rest;
}

QStringList KindsOf(const HeadingRules &rules, int listKind)
{
    for (const KindSource &k : rules.kindLists)
        if (k.listKind == listKind)
            return k.kinds;
    // An unknown list kind falls back to the first list, whereas KindsOfCategory below offers
    // nothing for an unknown category.
    return rules.kindLists.isEmpty() ? QStringList() : rules.kindLists.first().kinds;
}

QStringList KindsOfCategory(const HeadingRules &rules, const QString &category)
{
    for (const CategoryKinds &c : rules.categoryKinds)
        if (c.categories.contains(category))
            return c.kinds;
    return {};
}

namespace {

bool Matches(int heading, const QString &subtype, int h, const QString &s)
{
    // An empty subtype in the table row fits any asked for, but not the other way round. Since
    // CodesOf and PresetOf take the first match, a row for one subtype has to stand above the
    // heading's row for any subtype.
    return heading == h && (subtype.isEmpty() || subtype == s);
}

} // namespace

QStringList CodesOf(const HeadingRules &rules, int heading, const QString &subtype)
{
    for (const HeadingCodes &c : rules.codes)
        if (Matches(c.heading, c.subtype, heading, subtype))
            return c.codes;
    return {};
}

QList<FieldValue> PresetOf(const HeadingRules &rules, int heading, const QString &subtype)
{
    for (const HeadingPreset &p : rules.presets)
        if (Matches(p.heading, p.subtype, heading, subtype))
            return p.values;
    return {};
}

// --- Headings by category ---

QStringList CategoriesOf(const HeadingRules &rules, int heading)
{
    QStringList categories;
    // A category may have several rows under one heading; it is offered once, at its first place.
    for (const CategoryVocabulary &v : rules.categoryTable)
        if (v.heading == heading && !categories.contains(v.category))
            categories << v.category;
    return categories;
}

const CategoryVocabulary *VocabularyOf(const HeadingRules &rules, int heading, const QString &category)
{
    const CategoryVocabulary *any = nullptr;
    for (const CategoryVocabulary &v : rules.categoryTable) {
        if (v.category != category)
            continue;
        if (v.heading == heading)
            return &v;
        if (!any)
            any = &v;
    }
    return any;
}

QString CategoryIdOf(const HeadingRules &rules, const QString &category)
{
    // Heading 0 prefers the row without a group; otherwise the category's first row supplies the
    // id.
    const CategoryVocabulary *v = VocabularyOf(rules, 0, category);
    return v ? v->id : QString();
}

} // namespace nk
