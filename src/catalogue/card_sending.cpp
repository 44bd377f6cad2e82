// Sending the card table and one card, the feed status and the drafts.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/feed_ini.h"
#include "core/string_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

const QLatin1String kPrepared("TK");
const QLatin1String kSets("NABOR");

// After an accepted feed the catalogue needs a moment before its status means anything.
constexpr int kWaitAfterTable = 5000;
constexpr int kWaitAfterOther = 3000;

bool AskOk(const QString &question)
{
    return CurrentDialogs().AskDialog(question, MsgDlgType::Warning, mbOK | mbCancel) == mrOk;
}

// A table without a set sends nothing and has nothing to say.
void ShowSent(const QString &text)
{
    if (!text.isEmpty())
        ShowMessage(text);
}

void Show(const nk::SendProblem &problem)
{
    if (problem.kind == nk::SendProblem::Kind::Error)
        CurrentDialogs().AskDialog(problem.message, MsgDlgType::Error, mbOK);
    else if (problem.kind == nk::SendProblem::Kind::Warning)
        CurrentDialogs().AskDialog(problem.message, MsgDlgType::Warning, mbOK);
    else
        ShowMessage(problem.message);
}

} // namespace

void CardForm::ConnectSending()
{
    connect(sbModerat, &QPushButton::clicked, this, &CardForm::sbAllModerationClick);
    connect(sbDraft, &QPushButton::clicked, this, &CardForm::sbDraftAllClick);
    connect(sbSaveOneKard, &QPushButton::clicked, this, &CardForm::sbSaveOneKardClick);
    connect(sbModerationOne, &QPushButton::clicked, this, &CardForm::sbModerationOneClick);
}

bool CardForm::CheckTableBeforeSend()
{
    nk::SendCheck problem;
    QStringList questions;
    QString datesRefusal;
    sgNK->EditTable([&](StringTable &table) {
        problem = CheckPreparedRows(table);
        if (problem)
            return;
        // A form whose feed can't go with a date that doesn't read sends nothing rather than part.
        if (UnreadableDatesRefused())
            datesRefusal = nk::UnreadableDatesRefusal(nk::UnreadableDates(m_d, table), table);
        if (datesRefusal.isEmpty())
            questions = nk::TableQuestions(m_d, table);
    });
    if (problem) {
        Show(*problem);
        return false;
    }
    if (!datesRefusal.isEmpty()) {
        ShowMessage(datesRefusal);
        return false;
    }
    for (const QString &question : questions)
        if (!AskOk(question))
            return false;
    return FillMissingGtins();
}

nk::SendCheck CardForm::CheckPreparedRows(StringTable &table)
{
    return nk::CheckTableRows(m_d, table);
}

bool CardForm::UnreadableDatesRefused() const
{
    return false;
}

namespace {

// The form's own wait where it has one.
int WaitOf(int own, int engine)
{
    return own > 0 ? own : engine;
}

// The waits of a form's check block, else the engine's.
int TableWait(const nk::CardDescriptor &d)
{
    if (d.sending.tablePollWaitMs > 0)
        return d.sending.tablePollWaitMs;
    return d.tableCheck.used ? d.tableCheck.pollWaitMs : kWaitAfterTable;
}

int OtherWait(const nk::CardDescriptor &d)
{
    return d.tableCheck.used ? d.tableCheck.otherPollWaitMs : kWaitAfterOther;
}

// The status of the feed just sent, once, after the wait.
void PollFeedStatus(CardForm &f, int waitMs)
{
    HourglassScope busy;
    QCoreApplication::processEvents();
    Wait(waitMs);
    f.sbStatusFeedClick();
}

// The group column written from the ten-digit code before `send`, put back as it stood when
// the table didn't go and the group wants so; false when it didn't go.
bool SendWithGroupsFromTnved10(CardForm &f, const std::function<bool()> &send)
{
    const nk::CardDescriptor &d = f.Descriptor();
    const int groupCol = nk::SendColumnsOf(d).group;
    QStringList groupsBefore;
    for (int row = 0; groupCol >= 0 && row < f.sgNK->RowCount(); ++row)
        groupsBefore << f.sgNK->Cells(groupCol, row);
    f.sgNK->EditTable([&](StringTable &table) { nk::GroupsFromTnved10(d, table); });
    if (send())
        return true;
    if (d.sending.groupsKeptWhenRefused && groupCol >= 0)
        f.sgNK->EditTable([&](StringTable &table) {
            for (int row = 0; row < groupsBefore.size() && row < table.RowCount(); ++row)
                table.SetCells(groupCol, row, groupsBefore[row]);
        });
    return false;
}

// The prepared table to moderation after its check and the user's yes; false when it
// didn't go.
bool SendTableToModeration(CardForm &f)
{
    if (!f.CheckTableBeforeSend()
        || !AskOk(QStringLiteral("Вы действительно хотите отправить все карточки на модерацию?")))
        return false;
    QCoreApplication::processEvents();
    ShowMessage(f.SaveModerationAll(1));
    return true;
}

} // namespace

void CardForm::sbAllModerationClick()
{
    pErr->hide();
    if (CardTableMode == kPrepared) {
        if (!SendWithGroupsFromTnved10(*this, [this] { return SendTableToModeration(*this); }))
            return;
    } else if (CardTableMode == kSets) {
        if (!CheckSetsBeforeSend()
            || !AskOk(QStringLiteral("Вы действительно хотите отправить все карточки на модерацию?")))
            return;
        QCoreApplication::processEvents();
        ShowSent(SendSetsFeed(1));
    } else {
        ShowMessage(SaveModerationDraft());
    }
    if (!edFeed->text().isEmpty())
        PollFeedStatus(*this, TableWait(m_d));
}

void CardForm::sbDraftAllClick()
{
    pErr->hide();
    const int wait = WaitOf(m_d.sending.pollWaitMs, OtherWait(m_d));
    const bool sets = CardTableMode == kSets;
    // Listed cards are already in the catalogue: only the last feed is asked about.
    if (m_d.sending.listedDraftsOnlyPoll && !sets && CardTableMode != kPrepared) {
        PollFeedStatus(*this, wait);
        return;
    }
    const bool atOnce = m_d.sending.draftsAtOnce;
    const auto send = [&] {
        if (!(sets ? CheckSetsBeforeSend() : atOnce || CheckTableBeforeSend())
            || (!atOnce && !AskOk(QStringLiteral("Вы действительно хотите сохранить черновики всех карточек?"))))
            return false;
        ShowSent(sets ? SendSetsFeed(0) : SaveModerationAll(0));
        return true;
    };
    const bool groupsFirst = CardTableMode == kPrepared && m_d.sending.draftsGroupsFromTnved10;
    if (!(groupsFirst ? SendWithGroupsFromTnved10(*this, send) : send()))
        return;
    // A failed feed leaves no id to ask about.
    if (!edFeed->text().isEmpty())
        PollFeedStatus(*this, wait);
}

namespace {

// A draft sent to moderation by its id: the reply, and what it means once its feed id is kept.
struct DraftSent {
    WebReply reply;
    QString message;
};

DraftSent SendDraftById(CardForm &f, const QString &goodId)
{
    const nk::CardDescriptor &d = f.Descriptor();
    HourglassScope busy;
    const WebReply reply = NkModerateDraft(goodId, d.calls);
    const nk::DraftAnswer answer = nk::OneDraftAnswer(reply.status, reply.text, d.status0Text, d.sending);
    if (!answer.feedId.isEmpty()) {
        f.edFeed->setText(answer.feedId);
        nk::RecordFeedId(answer.feedId);
    }
    return {reply, answer.message};
}

// The editor's card by its id: a page of the server's or a cut-off body is no empty answer.
QString SendOneDraft(CardForm &f, const QString &goodId)
{
    const DraftSent sent = SendDraftById(f, goodId);
    const WebReply &reply = sent.reply;
    if (reply.status == 200 && NkReplyUnreadable(reply.text))
        return nk::NkUnreadableReplyText(reply.status, NkCall::ModerateDraft);
    return sent.message;
}

void SendOneCard(CardForm &f, int moderation)
{
    const nk::CardDescriptor &d = f.Descriptor();
    // A name typed over the built one goes as built.
    if (d.sending.rebuildNameBeforeSend)
        f.UpdateMemo();
    if (!f.CheckCard())
        return;
    const QString goodId = f.EditorValues().value(nk::FieldOfRole(d, nk::FieldRole::GoodId)).trimmed();
    if (moderation == 1 && d.sending.existingByItsId && !goodId.isEmpty())
        ShowMessage(SendOneDraft(f, goodId));
    else
        ShowMessage(f.SaveModerationOne(moderation));
    if (!f.OneCardAnswerShown())
        return;
    if (!f.edFeed->text().isEmpty())
        PollFeedStatus(f, WaitOf(d.sending.pollWaitMs, OtherWait(d)));
}

} // namespace

bool CardForm::OneCardAnswerShown()
{
    return true;
}

void CardForm::sbSaveOneKardClick()
{
    SendOneCard(*this, 0);
}

void CardForm::sbModerationOneClick()
{
    SendOneCard(*this, 1);
}

void CardForm::sbStatusFeedClick()
{
    WebReply reply;
    {
        HourglassScope busy;
        reply = NkGetFeedStatusWithKey(edFeed->text(), ProducerApiKey, m_d.calls);
    }
    const nk::FeedStatusReport report =
        nk::ReadFeedStatusAnswer(reply.status, reply.text, m_d.status0Text, m_d.sending);
    if (report.rejected && m_d.sending.recordsRejections)
        nk::RecordFeedErrors(report.errorLines);
    if (report.clearGtin)
        SetControlText(FieldByRole(nk::FieldRole::Gtin), QString());
    if (!report.message.isEmpty())
        ShowMessage(report.message);
}

QString CardForm::SaveModerationOneDraft(const QString &goodId)
{
    return SendDraftById(*this, goodId).message;
}

QString CardForm::SaveModerationDraft()
{
    nk::DraftRun run(m_d.status0Text, m_d.sending);
    for (const QString &id : nk::ListedDraftIds(m_d, sgNK->Table())) {
        QCoreApplication::processEvents();
        WebReply reply;
        {
            HourglassScope busy;
            reply = NkModerateDraft(id, m_d.calls, true);
        }
        const bool goOn = run.Add(id, reply.status, reply.text);
        if (const std::optional<QString> feedId = run.FeedId())
            edFeed->setText(*feedId);
        if (!run.RefusalNow().isEmpty())
            ShowMessage(run.RefusalNow());
        if (!goOn)
            break;
    }
    return run.Summary();
}

void CardForm::N2Click()
{
    if (CardTableMode == kPrepared) {
        // The whole table goes, so it gets the same check and question as the button.
        if (!SendTableToModeration(*this))
            return;
    } else {
        ShowMessage(SaveModerationOneDraft(sgNK->Cells(nk::ListedGoodIdColumn(m_d), sgNK->Row())));
    }
    if (!edFeed->text().isEmpty())
        PollFeedStatus(*this, WaitOf(m_d.sending.rowPollWaitMs, OtherWait(m_d)));
}
