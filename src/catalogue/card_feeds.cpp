// The form's feeds: the card table or the editor's card, sent to moderation or as drafts.
#include "catalogue/card_feed.h"
#include "catalogue/card_form.h"
#include "catalogue/catalogue_calls.h"
#include "catalogue/feed_ini.h"
#include "core/string_table.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

// The text of an editor control as the feed rules read it: a ticked box "1", a date
// "dd.MM.yyyy".
QString ControlText(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *box = qobject_cast<QCheckBox *>(w))
        return box->isChecked() ? QStringLiteral("1") : QString();
    if (auto *date = qobject_cast<QDateTimeEdit *>(w))
        return date->date().toString(QStringLiteral("dd.MM.yyyy"));
    if (auto *number = qobject_cast<QSpinBox *>(w))
        return QString::number(number->value());
    return {};
}

// The accepted feed's id where the form and feed.ini keep it.
void Keep(QLineEdit *edFeed, const nk::FeedAnswer &answer)
{
    if (answer.feedId.isEmpty())
        return;
    edFeed->setText(answer.feedId);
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
    const WebReply reply = NkSendCardFeed(built.feed, ProducerApiKey);
    const nk::FeedAnswer answer = nk::TableFeedAnswer(reply.status, reply.text, moderation, m_d.status0Text);
    Keep(edFeed, answer);
    return answer.message;
}

QString CardForm::SaveModerationOne(int moderation)
{
    QHash<QString, QString> values;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        values.insert(it.key(), ControlText(it.value()));
    const nk::EditorFeed built = nk::BuildEditorFeed(m_d, values, nk::SetComponents(sgNabor->Table()), moderation);
    if (!built.refusal.isEmpty())
        return built.refusal;
    edFeed->clear();
    HourglassScope busy;
    const WebReply reply = NkSendFeed(built.feed);
    const nk::FeedAnswer answer = nk::EditorFeedAnswer(reply.status, reply.text, moderation, m_d.status0Text);
    Keep(edFeed, answer);
    return answer.message;
}
