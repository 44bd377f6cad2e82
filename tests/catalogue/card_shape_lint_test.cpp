// Every built group's descriptor against the data of the engine's shape checks and form
// variants: a range check has a range and words, a text that must hold something names it, a
// step skipped by a field's value names a field the editor has, the name's upper-case flag is
// a box the form has, the kinds the table feed makes no item of are the form's kinds, the other
// layout of a template has its titles, the statuses that count as drafts are the list's. Each
// rule is also shown catching a planted fault.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"

#include <gtest/gtest.h>

#include <functional>

// The planted steps name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// Compares the characters of the names, case included, and not the pointers, since equal names may
// be separate literals.
bool ShapeLintFieldExists(const nk::CardDescriptor &d, const char *control)
{
    for (const nk::EditorField &f : d.fields)
        if (qstrcmp(f.control, control) == 0)
            return true;
    // The form's boxes may be declared as settings and not as editor fields, so a name found in
    // either list counts.
    for (const nk::CardSettingKey &k : d.settings)
        if (qstrcmp(k.control, control) == 0)
            return true;
    return false;
}

// Gathers every problem instead of stopping at the first; an empty list means the descriptor keeps
// all the rules. A rule added here needs a planted fault in the test below, or nothing shows that
// it works.
QStringList ShapeLintProblems(const nk::CardDescriptor &d)
{
    // Compared exactly, case included: "черновик" is not "Черновик".
    static const QStringList kListedStatuses{
        QStringLiteral("Опубликована"), QStringLiteral("На модерации"),      QStringLiteral("Ожидает подписания"),
        QStringLiteral("Черновик"),     QStringLiteral("Требует изменений"), QStringLiteral("Неизвестный статус")};
    QStringList problems;
    const QString group = d.caption + QStringLiteral(": ");
    // Steps have no name of their own, so the reports give their position, counted from zero.
    for (int i = 0; i < d.editor.check.size(); ++i) {
        const nk::CheckStep &step = d.editor.check[i];
        // Equal ends are fine, as they let one number through; 5 to 4 lets none through.
        if (step.step == nk::CheckStepKind::NumberInRange && step.minValue > step.maxValue)
            problems << group + QStringLiteral("range step %1 lets no number through").arg(i);
        // An empty text is contained in any other, so such a search could tell nothing apart.
        if (step.step == nk::CheckStepKind::Contains && step.needle.isEmpty())
            problems << group + QStringLiteral("step %1 looks for nothing").arg(i);
        // Covers the two shape kinds only; a required step without words isn't reported here.
        // Either lack, of words or of a field, gives the same report.
        if ((step.step == nk::CheckStepKind::NumberInRange || step.step == nk::CheckStepKind::Contains)
            && (step.message.isEmpty() || !ShapeLintFieldExists(d, step.field)))
            problems << group + QStringLiteral("shape step %1 says nothing or focuses no field").arg(i);
        // An empty name means the step has no such condition. The first character is read
        // directly, so the pointer must not be null. A condition needs both a known field and at
        // least one value to compare it with.
        if (*step.unlessField && (!ShapeLintFieldExists(d, step.unlessField) || step.unlessValues.isEmpty()))
            problems << group + QStringLiteral("step %1 is skipped by no field's value").arg(i);
    }
    if (*d.name.upperCaseFlag && !ShapeLintFieldExists(d, d.name.upperCaseFlag))
        problems << group + QStringLiteral("the name's upper-case flag is no box of the form");
    for (const nk::NamePiece &p : d.name.pieces)
        if (!p.letters.isEmpty() && p.part != nk::NamePart::Text)
            problems << group + QStringLiteral("letters by entry on a piece that writes no text");
    for (const QString &kind : d.sending.noItemKinds)
        if (kind.isEmpty())
            problems << group + QStringLiteral("an empty kind the table feed has no item for");
    // An empty refusal is accepted; one with words needs the "%1" place where the row is put in.
    if (!d.sending.noItemRefusal.isEmpty() && !d.sending.noItemRefusal.contains(QLatin1String("%1")))
        problems << group + QStringLiteral("the refusal of rows without an item names no row");
    const nk::WorkbookTemplateConversion &t = d.workbookTemplate;
    // Naming another group calls for both its titles and the conversion switched on; without a
    // group neither is looked at.
    if (!t.otherGroup.isEmpty() && (t.otherTitles.isEmpty() || !t.convert))
        problems << group + QStringLiteral("the template's other layout has no titles or is never used");
    // The two lists are joined, so a wrong status standing in both is reported twice.
    for (const QString &status : d.listedDraftStatuses + d.filteredDraftStatuses)
        if (!kListedStatuses.contains(status))
            problems << group + QStringLiteral("\"%1\" is no listed status").arg(status);
    return problems;
}

} // namespace

TEST(CardShapeLint, EveryDescriptorsShapeChecksAndVariantsAreWhole)
{
    // The check doesn't stop the loop, so one faulty group doesn't hide the problems of the
    // others.
    for (const nk::CardDescriptor *d : nk::AllDescriptors())
        EXPECT_EQ(ShapeLintProblems(*d), QStringList()) << d->caption.toStdString();
}

// Each case breaks a copy of a real descriptor and expects the lint to report it.
TEST(CardShapeLint, PlantedFaultsAreCaught)
{
    const nk::CardDescriptor &lp = LpDescriptor();
    // The starting descriptor must have no problems, because the cases only ask whether there are
    // any: an old one would make each fault look caught.
    ASSERT_TRUE(ShapeLintProblems(lp).isEmpty());
    // A control the descriptor really has, so the steps planted on it break their own rule and not
    // the one about missing fields.
    const char *field = lp.fields.first().control;
    const struct {
        const char *name;
        std::function<void(nk::CardDescriptor &)> plant;
    } faults[] = {
        {"an empty range",
         [&](nk::CardDescriptor &d) {
             // Has words and a real field, so only the reversed range is wrong.
             d.editor.check << nk::CheckStep{.step = nk::CheckStepKind::NumberInRange,
                                             .field = field,
                                             .message = "m",
                                             .minValue = 5,
                                             .maxValue = 4};
         }},
        {"nothing to look for",
         [&](nk::CardDescriptor &d) {
             d.editor.check << nk::CheckStep{.step = nk::CheckStepKind::Contains, .field = field, .message = "m"};
         }},
        {"a range step without words",
         [&](nk::CardDescriptor &d) {
             // The range ends at 9 and the field exists; the message is what is left out.
             d.editor.check << nk::CheckStep{.step = nk::CheckStepKind::NumberInRange, .field = field, .maxValue = 9};
         }},
        {"a shape step on no field",
         [](nk::CardDescriptor &d) {
             d.editor.check << nk::CheckStep{
                 .step = nk::CheckStepKind::Contains, .field = "edNone", .message = "m", .needle = ":::"};
         }},
        {"skipped by a field the form hasn't",
         [&](nk::CardDescriptor &d) {
             // A required step escapes the rule for shape steps, and a value is given, so the
             // unknown cbNone is the only thing to report.
             d.editor.check << nk::CheckStep{.step = nk::CheckStepKind::Required,
                                             .field = field,
                                             .message = "m",
                                             .unlessField = "cbNone",
                                             .unlessValues = {"x"}};
         }},
        {"an upper-case flag the form hasn't", [](nk::CardDescriptor &d) { d.name.upperCaseFlag = "cbNone"; }},
        {"letters on a brand piece",
         [](nk::CardDescriptor &d) { d.name.pieces << nk::NamePiece{.part = nk::NamePart::Brand, .letters = {"R"}}; }},
        {"an empty kind without an item", [](nk::CardDescriptor &d) { d.sending.noItemKinds = {QString()}; }},
        {"a refusal that names no row",
         [](nk::CardDescriptor &d) {
             // The kind is a filled one, so the report comes from the refusal's missing "%1".
             d.sending.noItemKinds = {QStringLiteral("Комплект")};
             d.sending.noItemRefusal = QStringLiteral("нельзя");
         }},
        {"another layout without titles",
         [](nk::CardDescriptor &d) {
             // The conversion is switched on, which leaves the titles as the part that is lacking.
             d.workbookTemplate.convert = true;
             d.workbookTemplate.otherGroup = QStringLiteral("6302");
         }},
        {"a draft status the list never shows",
         [](nk::CardDescriptor &d) { d.filteredDraftStatuses = {QStringLiteral("черновик")}; }},
    };
    for (const auto &f : faults) {
        // A new copy each time keeps the faults apart; planted together, one could hide that
        // another goes unnoticed.
        nk::CardDescriptor d = lp;
        f.plant(d);
        // Any problem satisfies this, so a new case should break a single rule and keep the
        // others.
        EXPECT_FALSE(ShapeLintProblems(d).isEmpty()) << f.name;
    }
}
