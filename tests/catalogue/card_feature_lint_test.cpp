// Every built group's descriptor against the data of the engine's per-group features: a
// code-gated column has a field to hide and a gate that lets some card through, a question
// step has its test and its words, the tools' further titles lie within a sane width. Each
// rule is also shown catching a planted fault.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Names are compared by content with qstrcmp, so two separate literals with the same text still
// match.
bool FeatureLintFieldExists(const nk::CardDescriptor &d, const char *control)
{
    for (const nk::EditorField &f : d.fields)
        if (qstrcmp(f.control, control) == 0)
            return true;
    return false;
}

// Gathers one line per broken rule instead of stopping at the first, so a single run shows
// everything wrong with a group. An empty list means the descriptor passes.
QStringList FeatureLintProblems(const nk::CardDescriptor &d)
{
    QStringList problems;
    const QString group = d.caption + QStringLiteral(": ");
    for (int c = 0; c < d.columns.size(); ++c) {
        const nk::CardColumn &col = d.columns[c];
        // With both code lists empty the column has no gate, so it may go without a field.
        if (col.writtenFor.isEmpty() && col.notWrittenFor.isEmpty())
            continue;
        // The first character is read directly, so sourceField has to point at a string; "" is the
        // form that means no field.
        if (!*col.sourceField || !FeatureLintFieldExists(d, col.sourceField))
            problems << group + QStringLiteral("gated column %1 has no field").arg(c);
        // A code in both lists can never pass: with 8711 written for and not written for, no 8711
        // card gets the column. A gate made of exclusions alone skips this loop.
        for (const QString &code : col.writtenFor)
            if (code.isEmpty() || col.notWrittenFor.contains(code))
                problems << group + QStringLiteral("gated column %1 lets no card of \"%2\" through").arg(c).arg(code);
        // Reports once per offending character, so "велосипед" gives nine lines for one code.
        for (const QString &code : col.writtenFor + col.notWrittenFor)
            for (const QChar ch : code)
                if (!ch.isDigit())
                    problems << group + QStringLiteral("gated column %1: \"%2\" is no code").arg(c).arg(code);
    }
    for (int i = 0; i < d.editor.check.size(); ++i) {
        const nk::CheckStep &step = d.editor.check[i];
        // Questions and refusals are held to the same three rules; other kinds of step are not
        // examined.
        if (step.step != nk::CheckStepKind::Question && step.step != nk::CheckStepKind::Refused)
            continue;
        if (!step.passes)
            problems << group + QStringLiteral("question step %1 has no test").arg(i);
        if (step.message.isEmpty())
            problems << group + QStringLiteral("question step %1 asks nothing").arg(i);
        if (!FeatureLintFieldExists(d, step.field))
            problems << group + QStringLiteral("question step %1 focuses no field").arg(i);
    }
    // Columns 0 to 100 are accepted, both ends included, and the title must have text.
    for (const auto &[col, title] : d.gtinsByName.titles)
        if (col < 0 || col > 100 || title.isEmpty())
            problems << group + QStringLiteral("cards-by-name title of column %1").arg(col);
    // Zero is allowed and means no fault; just values below it are reported.
    if (d.sending.tablePollWaitMs < 0 || d.sending.gtinBatchPauseMs < 0)
        problems << group + QStringLiteral("a negative wait");
    return problems;
}

// Gives the planted question a test, so that its empty message is what the lint has to catch.
bool FeatureLintAnswerTrue(const nk::CardDescriptor &, const QHash<QString, QString> &)
{
    return true;
}

} // namespace

TEST(CardFeatureLint, EveryDescriptorsGroupFeaturesAreWhole)
{
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems themselves.
    for (const nk::CardDescriptor *d : nk::AllDescriptors())
        EXPECT_EQ(FeatureLintProblems(*d), QStringList()) << d->caption.toStdString();
}

TEST(CardFeatureLint, PlantedFaultsAreCaught)
{
    const nk::CardDescriptor &bio = BioDescriptor();
    // The planted gates index columns with this number, so a missing field has to end the test
    // here, before any lambda runs.
    const int gatedCol = nk::ColumnOfField(bio, QStringLiteral("edFormVip"));
    ASSERT_GE(gatedCol, 0);
    const struct {
        const char *name;
        std::function<void(nk::CardDescriptor &)> plant;
    } faults[] = {
        {"a gate on a column without a field",
         [](nk::CardDescriptor &d) {
             d.columns[0].sourceField = "";
             d.columns[0].notWrittenFor = {"8714"};
         }},
        {"a gate that lets nothing through",
         [&](nk::CardDescriptor &d) {
             d.columns[gatedCol].writtenFor = {"8711"};
             d.columns[gatedCol].notWrittenFor = {"8711"};
         }},
        {"a gate on a word", [&](nk::CardDescriptor &d) { d.columns[gatedCol].writtenFor = {"велосипед"}; }},
        {"a question without a test",
         [](nk::CardDescriptor &d) {
             nk::CheckStep s;
             s.step = nk::CheckStepKind::Question;
             s.field = "edTNVED";
             s.message = QStringLiteral("Оставить код %1?");
             d.editor.check << s;
         }},
        {"a question without words",
         [](nk::CardDescriptor &d) {
             nk::CheckStep s;
             s.step = nk::CheckStepKind::Question;
             s.field = "edTNVED";
             s.passes = FeatureLintAnswerTrue;
             d.editor.check << s;
         }},
        {"a refusal without a test",
         [](nk::CardDescriptor &d) {
             nk::CheckStep s;
             s.step = nk::CheckStepKind::Refused;
             s.field = "edTNVED";
             s.message = QStringLiteral("Код короток");
             d.editor.check << s;
         }},
        {"a title far outside the table",
         [](nk::CardDescriptor &d) {
             d.gtinsByName.titles = {{1000, "GTIN"}};
         }},
        {"a negative wait", [](nk::CardDescriptor &d) { d.sending.gtinBatchPauseMs = -1; }},
    };
    // The untouched descriptor must pass first. If it already had a problem, every planted case
    // below would succeed without its fault being noticed.
    EXPECT_EQ(FeatureLintProblems(bio), QStringList());
    for (const auto &f : faults) {
        // A fresh copy for each fault keeps the faults from adding up and leaves the shared
        // descriptor unchanged.
        nk::CardDescriptor d = bio;
        f.plant(d);
        EXPECT_FALSE(FeatureLintProblems(d).isEmpty()) << f.name;
    }
}
