// Engine features that later groups switch on by data, tried over an existing group's
// descriptor with them switched on: a column gated by a code set, the TN VED group of a card
// that repeats it, a question in the middle of the editor's check, a form's own word for 504.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/publication_rules.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "platform/clock.h"

#include <QCheckBox>
#include <QLineEdit>

#include <memory>
#include <stdexcept>

using namespace CatalogueFake;

namespace {

// The column is looked up by this control name, and the form tests find the widget by the same
// name, so one constant keeps both sides on the same field.
const QString kGatedField = QStringLiteral("edFormVip");

int GatedColumn(const nk::CardDescriptor &d)
{
    const int c = nk::ColumnOfField(d, kGatedField);
    if (c < 0)
        throw std::logic_error("no gated column");
    return c;
}

// Fills the editor's values for a card of the given code: the code itself, its first four digits
// as the group (1212210000 gives 1212) and a text for the gated field.
nk::EditorValues GatedCardValues(const nk::CardDescriptor &d, const QString &code)
{
    nk::EditorValues values;
    values.insert(nk::FieldOfRole(d, nk::FieldRole::Tnved10), code);
    // A descriptor may have no group field, and then the role gives an empty name; the check keeps
    // a value from being stored under an empty key.
    if (const QString group = nk::FieldOfRole(d, nk::FieldRole::TnvedGroup); !group.isEmpty())
        values.insert(group, code.left(4));
    // The spaces are deliberate: the rows are expected to hold "Капсулы", so the text must be
    // trimmed on its way into the cell.
    values.insert(kGatedField, QStringLiteral(" Капсулы "));
    return values;
}

// Each case runs the same gate three ways: a new row, a correction over a row that already holds a
// text, and a row loaded back into the fields. All three must agree on whether the column takes
// part.
TEST(CardGroupFeatures, AGatedColumnIsWrittenAndLoadedOnlyForItsCodes)
{
    // An entry matches when the code begins with it, so "1212" covers 1212210000 and 1212999509,
    // while "1212210000" covers only itself. With both lists filled, notWrittenFor wins:
    // 1212999509 is inside 1212 and is still kept out. Two empty lists mean no gate.
    const struct {
        const char *name;
        QStringList writtenFor, notWrittenFor;
        QString code;
        bool written;
    } cases[] = {
        {"kept out of a group", {}, {"1212"}, "1212210000", false},
        {"another group writes", {}, {"1212"}, "1204009000", true},
        {"only its group writes", {"1212"}, {}, "1212210000", true},
        {"only its group: another is empty", {"1212"}, {}, "1204009000", false},
        // A ten-digit entry is the beginning of the code, not its group.
        {"only a code", {"1212210000"}, {}, "1212210000", true},
        {"only a code: its group's other code", {"1212210000"}, {}, "1212999509", false},
        {"in the set but kept out", {"1212"}, {"1212999509"}, "1212999509", false},
        {"no gate", {}, {}, "1212210000", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so the lists set for one case do not reach the next.
        nk::CardDescriptor d = BioDescriptor();
        const int col = GatedColumn(d);
        d.columns[col].writtenFor = c.writtenFor;
        d.columns[col].notWrittenFor = c.notWrittenFor;
        const nk::EditorValues values = GatedCardValues(d, c.code);
        const QString expected = c.written ? QStringLiteral("Капсулы") : QString();
        EXPECT_EQ(nk::RowFromFields(d, values, nk::RowWrite::Add, {}).cells.value(col), expected);
        // Correcting a row of such a card empties what the row held.
        QStringList current(d.tableWidth);
        // The old text differs from the typed one, so a cell left as it was cannot pass for a
        // written one or an emptied one.
        current[col] = QStringLiteral("Таблетки");
        EXPECT_EQ(nk::RowFromFields(d, values, nk::RowWrite::Correct, current).cells.value(col), expected);

        QStringList row(d.tableWidth);
        row[nk::ColumnOfRole(d, nk::FieldRole::Tnved10)] = c.code;
        // The group cell is filled to agree with the code, as in a real row; the index is checked
        // first because writing at a negative one is out of range.
        if (const int groupCol = nk::ColumnOfRole(d, nk::FieldRole::TnvedGroup); groupCol >= 0)
            row[groupCol] = c.code.left(4);
        row[col] = QStringLiteral("Порошок");
        bool loaded = false;
        // A gated field is expected to be missing from the list altogether, not present with an
        // empty text. The flag tells those two apart.
        for (const nk::FieldLoad &f : nk::FieldsFromRow(d, row))
            if (f.control == kGatedField) {
                loaded = true;
                EXPECT_EQ(f.text, QStringLiteral("Порошок"));
            }
        EXPECT_EQ(loaded, c.written);
    }
}

// Owns a changed copy of a descriptor and the form built over it. A test may call Make several
// times; each call replaces both, and the pointer returned by an earlier call is then dead.
class CardGroupFeaturesForm : public CardFeedTest
{
protected:
    CardForm *Make(const nk::CardDescriptor &d)
    {
        // The old form has to go first: the next assignment destroys the descriptor it was built
        // over.
        m_form.reset();
        m_descriptor = std::make_unique<nk::CardDescriptor>(d);
        m_form = std::make_unique<CardForm>(*m_descriptor);
        m_form->show();
        // Lets the events queued by showing the form run before the test looks at its widgets.
        QCoreApplication::processEvents();
        return m_form.get();
    }
    void TearDown() override
    {
        // The same order as in Make: the form, then its descriptor, and the base fixture's own
        // clean-up last.
        m_form.reset();
        m_descriptor.reset();
        CardFeedTest::TearDown();
    }
    std::unique_ptr<nk::CardDescriptor> m_descriptor; // outlives the form built over it
    // Declared after the descriptor, so it is destroyed before it even when TearDown has not run.
    std::unique_ptr<CardForm> m_form;
};

// The group of the code chosen, then the code typed, as the user does.
void TypeGatedCode(CardForm *f, const QString &code)
{
    // The group step is skipped when the form has no such combo box, and nothing is chosen when no
    // item begins with the code's first four digits. The code is typed either way.
    if (auto *groups = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::TnvedGroup)))
        for (int i = 0; i < groups->count(); ++i)
            if (groups->itemText(i).startsWith(code.left(4))) {
                groups->setCurrentIndex(i);
                // Qt emits activated only for a choice made by the user, not for setCurrentIndex,
                // so a handler of that signal would not run without this line.
                emit groups->activated(i);
                break;
            }
    auto *codes = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Tnved10));
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(codes && codes->lineEdit());
    codes->lineEdit()->clear();
    // The keys arrive one by one, so the form meets every shorter beginning of the code too. The
    // line is cleared before, or the digits would be added to the previous code.
    QTest::keyClicks(codes->lineEdit(), code);
}

TEST_F(CardGroupFeaturesForm, AGatedFieldHidesWhileTheTypedCodeKeepsItsColumnEmpty)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    // The gate is set before Make, because the form is built over a copy taken there; a later
    // change to d would not reach it.
    d.columns[GatedColumn(d)].notWrittenFor = {"1212999509"};
    CardForm *f = Make(d);
    QWidget *field = f->FieldByName(kGatedField);
    ASSERT_NE(field, nullptr);
    const struct {
        QString typed;
        bool shown;
    } cases[] = {
        {"1212210000", true},
        {"121299950", true}, // typed digit by digit: hidden only once the code is the gated one
        {"1212999509", false},
        {"1212210000", true}, // back to a code that writes it
    };
    for (const auto &c : cases) {
        TypeGatedCode(f, c.typed);
        // isVisibleTo asks only about hiding between the field and the form, so the answer does
        // not depend on the window itself being on screen.
        EXPECT_EQ(field->isVisibleTo(f), c.shown) << c.typed.toStdString();
    }
}

// An attribute with just its id, as text, and its value; the other two strings stay empty.
NkAttr RepeatedHeadingAttr(int id, const QString &value)
{
    return {QString::number(id), QString(), value, QString()};
}

// The card carries attribute 3959 twice, 8712 first and 6403 last, with a ten-digit code between
// them. By default the first one fills the heading column; with lastHeading on, the last one does.
TEST(CardGroupFeatures, ARepeatedTnvedGroupGivesTheFirstOrTheLastAsTheGroupSays)
{
    NkCardObject card;
    card.goodId = "77";
    card.goodAttrs = {RepeatedHeadingAttr(3959, "8712"), RepeatedHeadingAttr(13933, "6403990000"),
                      RepeatedHeadingAttr(3959, "6403")};
    nk::CardDescriptor d = LpDescriptor();
    const int headingCol = d.cardRow.headingColumn;
    EXPECT_EQ(nk::CardToRow(d, card, "4600000000107").value(headingCol), "8712");
    d.cardRow.lastHeading = true;
    EXPECT_EQ(nk::CardToRow(d, card, "4600000000107").value(headingCol), "6403");
    // Without the attribute either way the group comes from the ten-digit code.
    card.goodAttrs.removeAt(2);
    // Removed from the back to the front, so that the first removal does not shift the other
    // index. What is left is 6403990000, whose first four digits give 6403.
    card.goodAttrs.removeAt(0);
    EXPECT_EQ(nk::CardToRow(d, card, "4600000000107").value(headingCol), "6403");
}

// Both the step's message and the texts expected by the tests come from this constant. %1 takes
// the checked field's trimmed text.
const char *const kAskedCodeText = "ВНИМАНИЕ!!!\r\nКод ТН ВЭД, который Вы указали, не найден в справочнике.\r\n  Вы "
                                   "уверены, что хотите оставить такой код %1 ?";

// The test of the question step: a code of the group 1212 passes.
bool QuestionStepCodeKnown(const nk::CardDescriptor &d, const QHash<QString, QString> &values)
{
    // The code is trimmed before the comparison, so a padded one passes as well. A missing or
    // empty code does not pass.
    return values.value(nk::FieldOfRole(d, nk::FieldRole::Tnved10)).trimmed().startsWith(QLatin1String("1212"));
}

// Puts two steps in front of the descriptor's own checks: the question at index 0 and a required
// field at index 1. The tests can then rely on those numbers whatever the group itself checks.
nk::CardDescriptor AskingDescriptor()
{
    nk::CardDescriptor d = BioDescriptor();
    nk::CheckStep ask;
    ask.step = nk::CheckStepKind::Question;
    ask.field = "edTNVED";
    ask.message = QString::fromUtf8(kAskedCodeText);
    ask.passes = QuestionStepCodeKnown;
    // Asked before anything else of the card is looked at.
    d.editor.check.prepend(ask);
    nk::CheckStep after;
    after.step = nk::CheckStepKind::Required;
    after.field = "edFormVip";
    // The tests leave edFormVip without a value of their own, so this message marks that the check
    // got past the question.
    after.message = QStringLiteral("Необходимо указать форму выпуска");
    d.editor.check.insert(1, after);
    return d;
}

TEST(CardGroupFeatures, AQuestionStepAsksWithTheFieldsTextAndAnOkGoesOn)
{
    const nk::CardDescriptor d = AskingDescriptor();
    const QString codeField = nk::FieldOfRole(d, nk::FieldRole::Tnved10);
    // The step names its field by a literal, so the test first makes sure that this is the field
    // holding the ten-digit code.
    ASSERT_EQ(codeField, QStringLiteral("edTNVED"));
    nk::EditorValues values;
    // Padded on purpose: the message below must quote the code without the spaces.
    values.insert(codeField, QStringLiteral(" 9999999999 "));
    nk::CardCheck check = nk::CheckCard(d, values, true);
    EXPECT_EQ(check.ask, nk::CardAsk::Question);
    EXPECT_EQ(check.step, 0);
    EXPECT_EQ(check.focus, codeField);
    EXPECT_EQ(check.message, QString::fromUtf8(kAskedCodeText).arg("9999999999"));

    nk::CardCheckAnswers answers;
    // An accepted question is remembered by its step index, 0 here. The check then starts again
    // from the top with the same values and passes over that step.
    answers.questionsPassed << 0;
    check = nk::CheckCard(d, values, true, answers);
    EXPECT_EQ(check.ask, nk::CardAsk::Message);
    EXPECT_EQ(check.message, QStringLiteral("Необходимо указать форму выпуска"));

    // A card that passes the test is asked nothing.
    values.insert(codeField, QStringLiteral("1212210000"));
    check = nk::CheckCard(d, values, true);
    EXPECT_EQ(check.message, QStringLiteral("Необходимо указать форму выпуска"));
}

// CheckCard returns false both times, so the result alone cannot tell Cancel from OK. The list of
// shown texts does: one text after Cancel, two after OK.
TEST_F(CardGroupFeaturesForm, TheQuestionOfTheCheckStopsOnCancelAndGoesOnOnOk)
{
    StartOnFake();
    CardForm *f = Make(AskingDescriptor());
    TypeGatedCode(f, QStringLiteral("9999999999"));
    const QString question = QString::fromUtf8(kAskedCodeText).arg("9999999999");

    dialogs->Clear();
    // The answer has to be queued beforehand, because the dialog is shown inside the CheckCard
    // call.
    dialogs->QueueAnswer(mrCancel);
    EXPECT_FALSE(f->CheckCard());
    EXPECT_EQ(dialogs->Texts(), QStringList{question});

    dialogs->Clear();
    dialogs->QueueAnswer(mrOk);
    EXPECT_FALSE(f->CheckCard());
    // OK went on to the next step, which refused the card; the question is not asked twice.
    EXPECT_EQ(dialogs->Texts(), QStringList({question, QStringLiteral("Необходимо указать форму выпуска")}));
}

TEST(CardGroupFeatures, AFormsOwnWordForA504)
{
    const QString own = QStringLiteral("Карточки опубликованы, но сервер не успел их обработать");
    EXPECT_EQ(nk::NkHttpStatusText(504), QStringLiteral("Не известная ошибка"));
    EXPECT_EQ(nk::NkHttpStatusText(504, QString(), own), own);
    // Only 504 takes it.
    EXPECT_EQ(nk::NkHttpStatusText(503, QString(), own), nk::NkHttpStatusText(503));
    // Status 0 means no reply came at all and keeps its own text, even when a word for 504 is
    // given.
    EXPECT_EQ(nk::NkHttpStatusText(0, QString(), own), QString::fromUtf8(nk::kStatus0Text));

    // The single answer text and the signing run must word a 504 alike, so both are held against
    // the same expected string.
    const struct {
        const char *name;
        QString status504Text;
        QString said;
    } cases[] = {
        {"a form without its own word", {}, QStringLiteral("Ошибка (504) Не известная ошибка")},
        {"a form with it", own, QStringLiteral("Ошибка (504) ") + own},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nk::SignAnswerText(nk::SignAnswerWording::Published, 504, QString(), QString(), c.status504Text),
                  c.said);
        nk::SignRun run(2, QString(), nk::SignAnswerWording::Published, c.status504Text);
        EXPECT_EQ(run.Posted({"04600000000107", "04600000000206"}, 504, QString()), c.said);
        // A refused post signs nothing, and its text must still be found in the closing summary.
        EXPECT_EQ(run.Signed(), 0);
        EXPECT_TRUE(run.Summary().contains(c.said)) << run.Summary().toStdString();
    }
}

// The form is given 101 cards without a GTIN, enough for two batches and so for one pause, and
// then a single poll. A zero in the descriptor means the engine's own 5000 ms; any other number
// here replaces it.
TEST_F(CardGroupFeaturesForm, AGroupsOwnWaitsPaceTheGtinBatchesAndTheTablesPoll)
{
    const struct {
        const char *name;
        int pollWait, batchPause;
        qint64 waited; // one pause between the two batches of missing GTINs, then the wait before the poll
    } cases[] = {
        {"the engine's", 0, 0, 5000 + 5000},
        {"the group's own", 3000, 3000, 3000 + 3000},
    };
    StartOnFake();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::CardDescriptor d = LpDescriptor();
        d.sending.tablePollWaitMs = c.pollWait;
        d.sending.gtinBatchPauseMs = c.batchPause;
        CardForm *f = Make(d);
        LoadPreparedCards(f, QList<QStringList>(101, SendableCard(f, {{"ГТИН", ""}})));
        // Requests of the earlier case are still in the fake's list, so the poll is counted from
        // this mark.
        const int statusBefore = int(catalogue.Requests(Call::FeedStatus).size());
        const QDateTime before = Now();
        ASSERT_TRUE(f->sbModerat->isVisible());
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        // The comparison is exact, so it relies on Now() moving by the waits alone.
        EXPECT_EQ(before.msecsTo(Now()), c.waited);
        EXPECT_EQ(catalogue.Requests(Call::FeedStatus).size(), statusBefore + 1);
    }
}

// Two conditions meet on one field: its box must be ticked and its code must allow the column.
// Neither may show the field on its own.
TEST_F(CardGroupFeaturesForm, AGatedFieldOfABoxStaysHiddenWhileItsCodeKeepsItOut)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    d.columns[GatedColumn(d)].notWrittenFor = {"1212999509"};
    for (nk::EditorField &field : d.fields)
        if (field.control == kGatedField) {
            field.shown = nk::ShowWhen::BoxTicked;
            field.whileTicked = "ckbVetis";
        }
    CardForm *f = Make(d);
    QWidget *field = f->FieldByName(kGatedField);
    auto *box = qobject_cast<QCheckBox *>(f->FieldByName("ckbVetis"));
    ASSERT_TRUE(field && box);
    // The steps build on one another: the form is made once, and an empty code keeps what the step
    // before typed.
    const struct {
        const char *step;
        QString typed; // empty: the code stays
        bool ticked;
        bool shown;
    } steps[] = {
        {"ticked, a code that writes it", "1212210000", true, true},
        {"the gated code", "1212999509", true, false},
        {"ticked again under the gated code", "", true, false},
        {"back to a code that writes it", "1212210000", true, true},
        {"unticked", "", false, false},
        {"unticked, the gated code and back", "1212210000", false, false},
    };
    for (const auto &s : steps) {
        if (!s.typed.isEmpty())
            TypeGatedCode(f, s.typed);
        // setChecked with the state the box already has emits nothing. Going through the opposite
        // state makes sure the box's handlers run in every step, also when the tick does not
        // change.
        box->setChecked(!s.ticked);
        box->setChecked(s.ticked);
        EXPECT_EQ(field->isVisibleTo(f), s.shown) << s.step;
    }
}

} // namespace
