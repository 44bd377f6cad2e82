// Every built group's descriptor against the data of the shared card flows: a set kind's GTIN
// prefix rule names a set kind of the editor, once, with a prefix of digits and words; a code's
// lists are drop-down lists of the editor with their chosen entry among theirs; a question's
// answers write fields the editor has, a box only ticked or cleared; the workbook's date columns
// are read. Each rule is also shown catching a planted fault.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// Builds a list of complaints about one group's descriptor, as plain strings, and has two tests
// drive it. FlowLintProblems walks the set prefix rules, code presets, check steps and workbook
// date columns in turn, finding controls by name through FlowLintField, and carries on after a
// complaint so that one run reports them together. The first test wants an empty list from each
// descriptor the program has. The second makes one sound descriptor, spoils a copy of it in one
// way at a time and wants a complaint for every copy.
const nk::EditorField *FlowLintField(const nk::CardDescriptor &d, const char *control)
{
    // Compares the text of the names, not their addresses, so the same name in two literals
    // matches. The pointer returned points into d.fields and is good only while that list is
    // unchanged.
    for (const nk::EditorField &f : d.fields)
        if (qstrcmp(f.control, control) == 0)
            return &f;
    return nullptr;
}

QStringList FlowLintProblems(const nk::CardDescriptor &d)
{
    QStringList problems;
    const QString group = d.caption + QStringLiteral(": ");

    QStringList prefixKinds;
    for (const nk::SetKindPrefix &rule : d.sets.kindPrefixes) {
        // The position found here also indexes cardKindRules.kinds below, so the two lists must
        // run in the same order. A kind beyond the end of the shorter rules list counts as no set
        // kind.
        const qsizetype entry = d.cardKinds.indexOf(rule.kind);
        if (entry < 0)
            problems << group + QStringLiteral("the set prefix rule of \"%1\" names no card kind").arg(rule.kind);
        else if (entry >= d.cardKindRules.kinds.size() || !d.cardKindRules.kinds.at(entry).set)
            problems << group + QStringLiteral("the set prefix rule of \"%1\" names no set kind").arg(rule.kind);
        // Looked up before the kind is recorded on the line after; the other way round every rule
        // would find itself.
        if (prefixKinds.contains(rule.kind))
            problems << group + QStringLiteral("two set prefix rules of \"%1\"").arg(rule.kind);
        prefixKinds << rule.kind;
        // Starts false for an empty prefix, since the loop below would not run and would let it
        // through. "04" stays true, while "O4" with a letter turns false at its first character.
        bool digits = !rule.prefix.isEmpty();
        for (const QChar ch : rule.prefix)
            digits = digits && ch.isDigit();
        if (!digits)
            problems << group + QStringLiteral("the set prefix \"%1\" is no GTIN's beginning").arg(rule.prefix);
        // Trimmed first, so a text of spaces alone counts as no words.
        if (rule.text.trimmed().isEmpty())
            problems << group + QStringLiteral("the set prefix rule of \"%1\" says nothing").arg(rule.kind);
    }

    for (int i = 0; i < d.codePresets.size(); ++i)
        for (const nk::FieldEntries &list : d.codePresets[i].lists) {
            const nk::EditorField *f = FlowLintField(d, list.control);
            // The null test comes first because the kind can only be read from a field that was
            // found.
            if (!f || (f->kind != nk::FieldKind::List && f->kind != nk::FieldKind::Combo))
                problems << group + QStringLiteral("code preset %1 fills no list (%2)").arg(i).arg(list.control);
            // -1 passes without pointing at an entry. A list of one entry takes -1 or 0 and is
            // refused at 1; an empty list takes only -1.
            if (list.selected < -1 || list.selected >= list.entries.size())
                problems << group + QStringLiteral("code preset %1 chooses no entry of %2").arg(i).arg(list.control);
        }

    for (int i = 0; i < d.editor.check.size(); ++i) {
        const nk::CheckStep &step = d.editor.check[i];
        // Either answer list is enough for the complaint; a step that isn't a question must have
        // both empty.
        if (step.step != nk::CheckStepKind::Question && (!step.onOk.isEmpty() || !step.onCancel.isEmpty()))
            problems << group + QStringLiteral("check step %1 is no question but writes an answer").arg(i);
        // Pointers let one body check both answers without copying the lists.
        for (const QList<nk::FieldValue> *answer : {&step.onOk, &step.onCancel})
            for (const nk::FieldValue &v : *answer) {
                const nk::EditorField *f = FlowLintField(d, v.control);
                // Only a field that exists gets to the check of its kind below. Fields other than
                // boxes may be given any text.
                if (!f)
                    problems
                        << group + QStringLiteral("check step %1's answer writes no field (%2)").arg(i).arg(v.control);
                else if (f->kind == nk::FieldKind::Check && v.text != QLatin1String("1")
                         && v.text != QLatin1String("0"))
                    problems << group
                                    + QStringLiteral("check step %1's answer neither ticks nor clears %2")
                                          .arg(i)
                                          .arg(v.control);
            }
    }
    // A sheet read at the table's width keeps every date column the group rewrites.
    const int readWidth = d.workbookAtTableWidth ? d.tableWidth : d.workbookColumns;
    // A width of zero or less sets no upper limit, so then only negative columns are reported. A
    // width of 26 admits columns 0 to 25.
    for (int col : d.workbookDateColumns)
        if (col < 0 || (readWidth > 0 && col >= readWidth))
            problems << group + QStringLiteral("the workbook's date column %1 is not read").arg(col);
    return problems;
}

} // namespace

TEST(CardFlowLint, EveryGroupsFlowDataHolds)
{
    // An expectation, not an assertion, so a group with problems doesn't keep the later ones from
    // being checked.
    for (const nk::CardDescriptor *d : nk::AllDescriptors())
        EXPECT_EQ(FlowLintProblems(*d), QStringList()) << d->caption.toStdString();
}

TEST(CardFlowLint, EachRuleCatchesItsFault)
{
    // A sound base: the clothing set kind with a prefix rule, a code filling the category list,
    // a question whose answers tick the optional box and write the refusal.
    nk::CardDescriptor base = LpDescriptor();
    // Assigned, not appended: the group's own rules are replaced, so index 0 in the faults below
    // is surely this rule. The same goes for the presets.
    base.sets.kindPrefixes = {{QStringLiteral("Набор"), QStringLiteral("04"), false, QStringLiteral("Нельзя")}};
    // One entry with 0 chosen is the highest valid choice, which makes the planted 1 the first one
    // out of range.
    base.codePresets = {
        {.codes = {QStringLiteral("6104")}, .lists = {{"cbKategoriya", {QStringLiteral("Платья")}, 0, false}}}};
    nk::CheckStep ask;
    ask.step = nk::CheckStepKind::Question;
    ask.field = "edOtkP";
    ask.onOk = {{"cbNotMandat", QStringLiteral("1")}, {"edOtkP", QStringLiteral("Маркировка остатков")}};
    ask.onCancel = {{"cbNotMandat", QStringLiteral("1")}};
    // Added after the group's own steps, which is why the faults reach it through last().
    base.editor.check << ask;
    // Must hold before anything is planted: a complaint already in the base would make every fault
    // below look caught.
    ASSERT_EQ(FlowLintProblems(base), QStringList());

    const struct {
        const char *fault;
        std::function<void(nk::CardDescriptor &)> plant;
    } faults[] = {
        {"a prefix rule of no kind",
         [](nk::CardDescriptor &d) { d.sets.kindPrefixes[0].kind = QStringLiteral("Набор ИМ"); }},
        {"a prefix rule of a unit",
         [](nk::CardDescriptor &d) { d.sets.kindPrefixes[0].kind = QStringLiteral("Единица товара"); }},
        {"two rules of one kind", [](nk::CardDescriptor &d) { d.sets.kindPrefixes << d.sets.kindPrefixes[0]; }},
        {"a prefix of letters", [](nk::CardDescriptor &d) { d.sets.kindPrefixes[0].prefix = QStringLiteral("O4"); }},
        {"an empty prefix", [](nk::CardDescriptor &d) { d.sets.kindPrefixes[0].prefix.clear(); }},
        {"a rule without words", [](nk::CardDescriptor &d) { d.sets.kindPrefixes[0].text = QStringLiteral(" "); }},
        {"a list of no field", [](nk::CardDescriptor &d) { d.codePresets[0].lists[0].control = "cbNoSuch"; }},
        {"a list that is a box", [](nk::CardDescriptor &d) { d.codePresets[0].lists[0].control = "cbNotMandat"; }},
        {"an entry past the list", [](nk::CardDescriptor &d) { d.codePresets[0].lists[0].selected = 1; }},
        {"an answer of no field", [](nk::CardDescriptor &d) { d.editor.check.last().onOk[1].control = "edNoSuch"; }},
        {"a box neither ticked nor cleared",
         [](nk::CardDescriptor &d) { d.editor.check.last().onCancel[0].text = QStringLiteral("ДА"); }},
        {"a date column past the table",
         [](nk::CardDescriptor &d) {
             // Makes the lint measure by tableWidth instead of workbookColumns; the column equal
             // to that width is then the first one past the end.
             d.workbookAtTableWidth = true;
             d.workbookDateColumns = {d.tableWidth};
         }},
        {"an answer of no question",
         [](nk::CardDescriptor &d) { d.editor.check.last().step = nk::CheckStepKind::Required; }},
    };
    for (const auto &f : faults) {
        // A fresh copy each time, so faults don't pile up and hide one another.
        nk::CardDescriptor d = base;
        f.plant(d);
        // Only the presence of a complaint is tested, so the messages can be reworded without
        // touching this test.
        EXPECT_FALSE(FlowLintProblems(d).isEmpty()) << f.fault;
    }
}
