// Every built group's descriptor against the data of the marketplace kinds, the category table,
// the fields shown by kind and category, the open-panel conditions and the OKPD2 and code-length
// checks. Each rule is also shown catching a planted fault.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/common_card_kinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Looks a field up by its control name with a linear search; the first match wins. The pointer
// reaches into d.fields, so it holds only while that descriptor lives and its field list is left
// unchanged. Null means the form has no such control, which callers either report or test before
// use.
const nk::EditorField *MarketLintField(const nk::CardDescriptor &d, const QString &control)
{
    for (const nk::EditorField &f : d.fields)
        if (control == QLatin1String(f.control))
            return &f;
    return nullptr;
}

// Accepts null and answers false for it, so the result of MarketLintField can be passed straight
// in.
bool MarketLintIsPanel(const nk::EditorField *f)
{
    return f && (f->kind == nk::FieldKind::GroupBox || f->kind == nk::FieldKind::Panel);
}

// Walks the rules one after another and gathers a line for each breach instead of stopping at the
// first, so one run shows what is wrong with a form. An empty list means the descriptor passes.
// Each line starts with the caption, since the same rules run over many groups.
QStringList MarketLintProblems(const nk::CardDescriptor &d)
{
    QStringList problems;
    const QString group = d.caption + QStringLiteral(": ");
    const nk::HeadingRules &h = d.headings;
    // Gathered before the field loop, which looks up the hidden categories here. With no category
    // table the list stays empty, and then a field that hides for a category is reported.
    QStringList tableCategories;
    for (const nk::CategoryVocabulary &v : h.categoryTable)
        tableCategories << v.category;

    // Fields shown by kind and category hide for kinds and categories the form has.
    for (const nk::EditorField &f : d.fields) {
        // The hide lists count only for this way of showing; a field shown otherwise is passed
        // over even if its lists are filled.
        if (f.shown != nk::ShowWhen::ByKindAndCategory)
            continue;
        for (const QString &kind : f.hideKinds)
            if (!d.cardKinds.contains(kind))
                problems << group + QStringLiteral("%1 hides for the kind \"%2\" it has not").arg(f.control, kind);
        for (const QString &category : f.hideCategories)
            if (!tableCategories.contains(category))
                problems
                    << group
                           + QStringLiteral("%1 hides for the category \"%2\" no table names").arg(f.control, category);
    }
    // The category table: named categories, boxes that exist, headings of the group list.
    if (!h.categoryTable.isEmpty()) {
        if (!MarketLintField(d, nk::FieldOfRole(d, nk::FieldRole::Category)))
            problems << group + QStringLiteral("a category table without a category box");
        // Null when the form has no heading box; groupStep below treats that like a box with an
        // empty list.
        const nk::EditorField *groups = MarketLintField(d, nk::FieldOfRole(d, nk::FieldRole::TnvedGroup));
        for (const nk::CategoryVocabulary &v : h.categoryTable) {
            if (v.category.trimmed().isEmpty())
                problems << group + QStringLiteral("a category without a name");
            const bool groupStep = groups && !groups->list.isEmpty();
            // Without a heading step the rows of the table must carry heading 0. Clearing the list
            // of the sound form leaves its row at 8539, and this reports it.
            if (!groupStep && v.heading != 0)
                problems << group + QStringLiteral("\"%1\" under a group the form has no step for").arg(v.category);
            // With a step, the row's heading must equal the number HeadingNumber reads from some
            // entry: 8539 is found in "8539: Лампы", while 9405 is not and gets reported.
            if (groupStep && std::none_of(groups->list.cbegin(), groups->list.cend(), [&](const QString &entry) {
                    return nk::HeadingNumber(entry) == v.heading;
                }))
                problems << group
                                + QStringLiteral("\"%1\" under the group %2 the list has not")
                                      .arg(v.category)
                                      .arg(v.heading);
            // An id may be empty, as the inner loop then has nothing to visit. Each character that
            // is no digit adds a line, so "30 545" is reported once, for its space.
            for (const QString &id : QStringList{v.id})
                for (const QChar ch : id)
                    if (!ch.isDigit())
                        problems << group + QStringLiteral("\"%1\" has the id \"%2\"").arg(v.category, id);
        }
        // A box name left empty means the form does not use that box, and it is skipped below; a
        // name that is set must belong to a field.
        QStringList boxes{QString::fromLatin1(h.okpd2Field), QString::fromLatin1(h.characteristicField)};
        boxes << h.characteristicUnitFields;
        for (const QString &box : boxes)
            if (!box.isEmpty() && !MarketLintField(d, box))
                problems << group + QStringLiteral("the category's box %1 is no field").arg(box);
        // The first character is read directly, so characteristicPanel must point to a string; an
        // empty one means there is no such panel.
        if (*h.characteristicPanel) {
            const nk::EditorField *panel = MarketLintField(d, QString::fromLatin1(h.characteristicPanel));
            // The panel test comes first: it fails for null, so panel->shown is read only for a
            // field that was found.
            if (!MarketLintIsPanel(panel) || panel->shown != nk::ShowWhen::ByKindAndCategory)
                problems << group
                                + QStringLiteral("the characteristic panel %1 does not follow kind and category")
                                      .arg(h.characteristicPanel);
        }
    }
    // An open-panel condition names a panel.
    for (const nk::FeedAttrRule &rule : d.editorFeed.attrs)
        for (const nk::FeedCondition &c : rule.conditions)
            if (c.test == nk::FeedTest::PanelOpen && !MarketLintIsPanel(MarketLintField(d, c.source)))
                problems << group
                                + QStringLiteral("attribute %1 waits for %2, no panel").arg(rule.attrId).arg(c.source);
    // The industrial kinds go with their mark.
    for (const QString &kind : {nk::SimCardKind(), nk::SimSetCardKind()}) {
        if (!d.cardKinds.contains(kind))
            continue;
        // The two feeds are checked apart because each has its own heads; a feed without heads is
        // left out.
        for (const nk::FeedRules *rules : {&d.editorFeed, &d.tableFeed}) {
            if (rules->heads.isEmpty())
                continue;
            const auto head = std::find_if(rules->heads.cbegin(), rules->heads.cend(),
                                           [&](const nk::FeedHead &h) { return h.kind == kind; });
            // A kind without a head is as wrong as a head that lacks IsSim. The end test must
            // stand first, because head is dereferenced after it.
            if (head == rules->heads.cend() || !head->members.contains(nk::FeedMember::IsSim))
                problems << group + QStringLiteral("\"%1\" goes without its mark").arg(kind);
        }
    }
    // The code and OKPD2 checks.
    for (int i = 0; i < d.editor.check.size(); ++i) {
        const nk::CheckStep &step = d.editor.check[i];
        // Runs for each step whatever its sort, so it stands before the filter that lets only the
        // format and length steps through.
        for (const QString &kind : step.exceptKinds)
            if (!d.cardKinds.contains(kind))
                problems << group + QStringLiteral("step %1 skips the kind \"%2\" it has not").arg(i).arg(kind);
        if (step.step != nk::CheckStepKind::Okpd2Format && step.step != nk::CheckStepKind::MinLength)
            continue;
        if (!MarketLintField(d, QString::fromLatin1(step.field)) || step.message.isEmpty())
            problems << group + QStringLiteral("step %1 checks no field or says nothing").arg(i);
        // Only MinLength needs a positive length; an Okpd2Format step may leave it at 0 and check
        // the format alone.
        if (step.step == nk::CheckStepKind::MinLength && step.minLength <= 0)
            problems << group + QStringLiteral("step %1 wants no length").arg(i);
    }
    return problems;
}

// A form of the marketplace kinds that passes every rule.
nk::CardDescriptor MarketLintSound()
{
    // The parts have to agree with each other: the row's heading 8539 with the list entry,
    // gbPeremen with the characteristic panel and the feed condition, acOKPD and cbVidPX with the
    // heading rules. A change here can make a planted fault below miss its target.
    nk::CardDescriptor d;
    d.caption = QStringLiteral("ОБРАЗЕЦ");
    d.cardKinds = {nk::UnitCardKind(), nk::SetCardKind(), nk::SimCardKind(), nk::SimSetCardKind()};
    nk::EditorField kinds;
    kinds.control = "cbTovarGtin";
    kinds.role = nk::FieldRole::CardKind;
    nk::EditorField groups;
    groups.control = "cbTnved_G";
    groups.role = nk::FieldRole::TnvedGroup;
    groups.list = {QStringLiteral("8539: Лампы")};
    nk::EditorField categories;
    categories.control = "cbKategoriya";
    categories.role = nk::FieldRole::Category;
    nk::EditorField okpd;
    okpd.control = "acOKPD";
    nk::EditorField panel;
    panel.control = "gbPeremen";
    panel.kind = nk::FieldKind::GroupBox;
    panel.shown = nk::ShowWhen::ByKindAndCategory;
    panel.hideKinds = {nk::SetCardKind(), nk::SimSetCardKind()};
    nk::EditorField type;
    type.control = "cbVidPX";
    // The planted faults address these by index: 1 is the heading box, 2 the category box, 4 the
    // panel. Keep the order when adding a field.
    d.fields = {kinds, groups, categories, okpd, panel, type};
    nk::CategoryVocabulary lamps;
    lamps.heading = 8539;
    lamps.category = QStringLiteral("Лампы");
    lamps.id = QStringLiteral("30545");
    d.headings.categoryTable = {lamps};
    d.headings.okpd2Field = "acOKPD";
    d.headings.characteristicField = "cbVidPX";
    d.headings.characteristicPanel = "gbPeremen";
    // Two faults strike heads 3 and 4 of this list, so they lean on the order in which
    // MarketplaceCardKindHeads gives them.
    d.editorFeed.heads = nk::MarketplaceCardKindHeads();
    nk::FeedAttrRule type24003;
    type24003.attrId = 24003;
    type24003.source = QStringLiteral("cbVidPX");
    nk::FeedCondition open;
    open.test = nk::FeedTest::PanelOpen;
    open.source = QStringLiteral("gbPeremen");
    type24003.conditions = {open};
    d.editorFeed.attrs = {type24003};
    nk::CheckStep format;
    format.step = nk::CheckStepKind::Okpd2Format;
    format.field = "acOKPD";
    format.message = QStringLiteral("ОКПД должен быть в формате XX.XX.XX.XXX");
    format.exceptKinds = {nk::SetCardKind()};
    d.editor.check = {format};
    return d;
}

} // namespace

TEST(CardMarketplaceLint, EveryBuiltGroupPasses)
{
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems themselves.
    for (const nk::CardDescriptor *d : nk::AllDescriptors())
        EXPECT_EQ(MarketLintProblems(*d), QStringList()) << d->caption.toStdString();
}

TEST(CardMarketplaceLint, EachRuleCatchesAPlantedFault)
{
    // Must hold first: if the sound form already had a problem, the faults below would seem caught
    // whatever the rules did.
    ASSERT_EQ(MarketLintProblems(MarketLintSound()), QStringList());
    // Each entry spoils the sound form in one respect and leaves the rest valid. The
    // characteristic panel is struck twice: once by naming cbVidPX, which is no panel, and once by
    // showing gbPeremen always.
    const QList<std::function<void(nk::CardDescriptor &)>> faults{
        [](nk::CardDescriptor &d) { d.fields[4].hideKinds << QStringLiteral("Комплект"); },
        [](nk::CardDescriptor &d) { d.fields[4].hideCategories << QStringLiteral("Люстры"); },
        [](nk::CardDescriptor &d) { d.headings.categoryTable[0].heading = 9405; },
        [](nk::CardDescriptor &d) { d.headings.categoryTable[0].category = QStringLiteral(" "); },
        [](nk::CardDescriptor &d) { d.headings.categoryTable[0].id = QStringLiteral("30 545"); },
        [](nk::CardDescriptor &d) { d.fields[1].list.clear(); },
        [](nk::CardDescriptor &d) { d.fields[2].role = nk::FieldRole::None; },
        [](nk::CardDescriptor &d) { d.headings.okpd2Field = "acOKPD2"; },
        [](nk::CardDescriptor &d) { d.headings.characteristicUnitFields << QStringLiteral("cbMinPX"); },
        [](nk::CardDescriptor &d) { d.headings.characteristicPanel = "cbVidPX"; },
        [](nk::CardDescriptor &d) { d.fields[4].shown = nk::ShowWhen::Always; },
        [](nk::CardDescriptor &d) { d.editorFeed.attrs[0].conditions[0].source = QStringLiteral("cbVidPX"); },
        [](nk::CardDescriptor &d) { d.editorFeed.heads[3].members.removeAll(nk::FeedMember::IsSim); },
        [](nk::CardDescriptor &d) { d.editorFeed.heads.removeAt(4); },
        [](nk::CardDescriptor &d) { d.editor.check[0].exceptKinds << QStringLiteral("Набор товаров"); },
        [](nk::CardDescriptor &d) { d.editor.check[0].field = "acOKPD2"; },
        [](nk::CardDescriptor &d) {
            // The step keeps its field and message, so the zero length is the one thing left to
            // report.
            d.editor.check[0].step = nk::CheckStepKind::MinLength;
            d.editor.check[0].minLength = 0;
        },
    };
    for (int i = 0; i < faults.size(); ++i) {
        // A fresh form for each fault, so that one change cannot hide or cause the report of
        // another.
        nk::CardDescriptor d = MarketLintSound();
        faults[i](d);
        EXPECT_FALSE(MarketLintProblems(d).isEmpty()) << "fault " << i;
    }
}
