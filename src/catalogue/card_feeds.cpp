// The form's feeds: the card table or the editor's card, sent to moderation or as drafts.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/feed_ini.h"
#include "core/string_table.h"
#include "services/json_reply.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The accepted feed's id where the form (and, where it keeps them, feed.ini) keeps it.
void Keep(QLineEdit *edFeed, const nk::FeedAnswer &answer, const nk::FeedSending &sending)
{
    if (answer.feedId.isEmpty())
        return;
    edFeed->setText(answer.feedId);
    if (sending.recordsFeedIni)
        nk::RecordFeedId(answer.feedId);
}

} // namespace

QString CardForm::SaveModerationAll(int moderation)
{
    nk::TableFeed built;
    sgNK->EditTable([&](StringTable &table) { built = nk::BuildTableFeed(m_d, table, moderation); });
    if (!built.refusal.isEmpty())
        return built.refusal;
    edFeed->clear();
    HourglassScope busy;
    const WebReply reply = NkSendCardFeedText(nk::TableFeedText(m_d, built), ProducerApiKey, m_d.calls);
    const nk::FeedAnswer answer =
        nk::TableFeedAnswer(reply.status, reply.text, moderation, m_d.status0Text, m_d.sending);
    Keep(edFeed, answer, m_d.sending);
    return answer.message;
}

QString CardForm::SaveModerationOne(int moderation)
{
    QHash<QString, QString> values = EditorValues();
    values.insert(QString::fromLatin1(nk::kSetCompositionMemo), mmSostavNabor->toPlainText());
    values.insert(QString::fromLatin1(nk::kSetUnitCount), edKolNabor->text());
    const nk::EditorFeed built = nk::BuildEditorFeed(m_d, values, nk::SetComponents(sgNabor->Table()), moderation);
    if (!built.refusal.isEmpty())
        return built.refusal;
    if (m_d.sending.oneCardClearsFeedId)
        edFeed->clear();
    HourglassScope busy;
    const WebReply reply = NkSendFeed(built.feed, m_d.calls);
    const nk::FeedAnswer answer =
        nk::EditorFeedAnswer(reply.status, reply.text, moderation, m_d.status0Text, m_d.sending);
    Keep(edFeed, answer, m_d.sending);
    // A body that doesn't read (a page of the server's, a cut-off or empty one) says nothing of
    // the card: the editor keeps its GTIN.
    if (m_d.sending.oneCardEmptiesGtin && reply.status == 200 && !ParseReply(reply.text).is_discarded())
        SetControlText(FieldByRole(nk::FieldRole::Gtin), QString());
    return answer.message;
}
