/*
 * Covers the rules of publishing cards: choosing those that await a signature, cutting them into
 * batches, signing their documents, wording the catalogue's answer and keeping the tally. The
 * caller joins the steps, since nothing here sends a request. BuildSignedXmls turns a documents
 * reply into a body to post, and SignRun takes each batch once, through Dropped if it could not be
 * signed or through Posted with the answer. Posted gets its words from SignAnswerText and its
 * counts from NkReadPublication, and Closing reads the totals after the last batch.
 */
#include "catalogue/core/publication_rules.h"

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "services/catalogue_request.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

namespace nk {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Positions of the two columns the signing rules read; -1 when the descriptor doesn't list one.
struct ListedColumns {
    int gtin = -1;
    int detail = -1;
};

ListedColumns ListedColumnsOf(const CardDescriptor &d)
{
    // The position of a title in listColumns serves as the column number in the table, so the two
    // must be in the same order.
    return {int(d.listColumns.indexOf(QStringLiteral("GTIN"))),
            int(d.listColumns.indexOf(QStringLiteral("Подробный статус")))};
}

// A list of the publication's answer as its JSON text; `bare`: without the enclosing brackets.
// A missing member gives an empty text, a text member its own text.
QString SignAnswerList(const nlohmann::json &result, const char *key, bool bare)
{
    const auto it = result.find(key);
    if (it == result.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Invalid UTF-8 is replaced rather than left to throw, so a damaged answer can still be shown.
    const QString text = QString::fromStdString(it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Bare turns ["a","b"] into "a","b" and [] into an empty text, by which SignAnswerText knows
    // to leave that part out.
    return bare && (it->is_array() || it->is_object()) ? text.mid(1, text.size() - 2) : text;
}

} // namespace

QString SignAnswerText(SignAnswerWording wording, int status, const QString &reply, const QString &status0Text,
                       const QString &status504Text, const QString &noReplyText)
{
    // Comes before the general error, so a group's own words for a missing reply win over "Ошибка
    // (0) ".
    if (status == 0 && !noReplyText.isEmpty())
        return noReplyText;
    if (status != 200)
        return QStringLiteral("Ошибка (%1) ").arg(status) + NkHttpStatusText(status, status0Text, status504Text);
    const nlohmann::json answer = ParseReply(reply);
    const auto result = answer.is_object() ? answer.find("result") : answer.end();
    // The order of the tests matters: `result` may be dereferenced only after the answer is known
    // to be an object that has it.
    if (!answer.is_object() || result == answer.end() || !result->is_object())
        return NkUnreadableReplyText(status, NkCall::PublishSigned);
    if (wording == SignAnswerWording::Published)
        return QStringLiteral("Карточки успешно опубликованы, подписаны ") + SignAnswerList(*result, "signed", false)
               + kCrLf + QStringLiteral(", с ошибками ") + SignAnswerList(*result, "errors", false);
    const QString signedCards = SignAnswerList(*result, "signed", true);
    const QString errors = SignAnswerList(*result, "errors", true);
    QString text;
    if (!signedCards.isEmpty())
        text = QStringLiteral("Карточки ") + signedCards + QStringLiteral(" успешно подписаны и опубликованы");
    // The line break is added only after a first part, so errors alone don't begin with a blank
    // line.
    if (!errors.isEmpty())
        text += (text.isEmpty() ? QString() : kCrLf) + QStringLiteral("Не удалось подписать ") + errors;
    return text;
}

QStringList CardsAwaitingSignature(const CardDescriptor &d, const StringTable &table)
{
    const ListedColumns c = ListedColumnsOf(d);
    QStringList gtins;
    // Both columns are needed here, the status to choose a row and the GTIN to return.
    if (c.gtin < 0 || c.detail < 0)
        return gtins;
    const QString awaits = QString::fromUtf8(kAwaitsSigning);
    // Row 0 is the title row.
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cells(c.detail, row).contains(awaits))
            gtins << table.Cells(c.gtin, row);
    return gtins;
}

int CountAwaitingSignature(const CardDescriptor &d, const StringTable &table)
{
    const ListedColumns c = ListedColumnsOf(d);
    if (c.detail < 0)
        return 0;
    const QString awaits = QString::fromUtf8(kAwaitsSigning);
    int count = 0;
    // The whole status must match, while CardsAwaitingSignature accepts it inside a longer text,
    // so this count can be lower than the length of that list.
    for (int row = 1; row < table.RowCount(); ++row)
        count += table.Cells(c.detail, row) == awaits ? 1 : 0;
    return count;
}

QList<QStringList> SignBatches(const QStringList &gtins, int size)
{
    QList<QStringList> batches;
    // 23 GTINs by 10 give batches of 10, 10 and 3, as mid stops at the end of the list. The size
    // must be above zero, because the loop advances by it.
    for (qsizetype i = 0; i < gtins.size(); i += size)
        batches << gtins.mid(i, size);
    return batches;
}

SignBody BuildSignedXmls(const QByteArray &reply, const SignBytes &sign)
{
    const NkDocuments read = NkReadDocuments(reply);
    SignBody body;
    // Copied before any return, so the catalogue's messages reach the caller whatever the outcome.
    body.errors = read.errors;
    // The outcome is still the Unreadable that SignBody starts with.
    if (!read.read)
        return body;
    if (read.xmls.isEmpty()) {
        body.outcome = SignBody::Outcome::NoDocuments;
        return body;
    }
    for (const NkDocumentXml &xml : read.xmls) {
        const QString signature = sign(xml.xml);
        // One empty signature gives up the whole batch: documents already signed are thrown away
        // so that a partial body can't be posted, and the good's id says where it stopped.
        if (signature.isEmpty()) {
            body.outcome = SignBody::Outcome::EmptySignature;
            body.unsignedGoodId = xml.goodId;
            body.documents.clear();
            return body;
        }
        // The base64 is made from the same bytes that were signed; a conversion to text in between
        // could change them and spoil the signature.
        body.documents.append({xml.goodId, QString::fromLatin1(xml.xml.toBase64()), signature});
    }
    body.outcome = SignBody::Outcome::Ready;
    return body;
}

SignRun::SignRun(int cards, const QString &status0Text, SignAnswerWording wording, const QString &status504Text,
                 const QString &noReplyText)
    : m_cards(cards),
      m_status0Text(status0Text),
      m_status504Text(status504Text),
      m_noReplyText(noReplyText),
      m_wording(wording)
{
}

QString SignRun::BatchName(const QStringList &gtins) const
{
    // Uses the current batch number, so callers must raise m_batch first; the second batch of ten
    // reads "Пакет 2 (10 карт.)".
    return QStringLiteral("Пакет %1 (%2 карт.)").arg(m_batch).arg(gtins.size());
}

QString SignRun::Dropped(const QStringList &gtins, const QString &reason)
{
    // Dropped batches share the numbering with posted ones, so a number in the panel is the
    // batch's place in the run.
    ++m_batch;
    // Every card of the batch counts as an error, since none was sent.
    m_errors += int(gtins.size());
    const QString line = BatchName(gtins) + QStringLiteral(" не подписан: ") + reason;
    m_problems << line;
    return line;
}

QString SignRun::Posted(const QStringList &gtins, int status, const QString &reply)
{
    ++m_batch;
    const QString name = BatchName(gtins);
    const QString text = SignAnswerText(m_wording, status, reply, m_status0Text, m_status504Text, m_noReplyText);
    // The body is read for counts on a 200 alone; any other status leaves an empty publication.
    const NkPublication publication = status == 200 ? NkReadPublication(reply) : NkPublication{};
    if (!publication.read) {
        // Refused, never sent, or an answer that tells nothing: none of the batch counts as signed.
        m_errors += int(gtins.size());
        m_problems << name + QStringLiteral(": ") + text;
        return text;
    }
    // A batch can be signed in part. If 8 of 10 cards come back signed with no errors, m_signed
    // grows by 8 and m_errors stays, but a line "подписано 8 из 10" is added to the problems.
    m_signed += publication.signedCount;
    m_errors += int(publication.errors.size());
    if (!publication.errors.isEmpty())
        m_problems << name + QStringLiteral(": ") + publication.errors.join(QStringLiteral("; "));
    else if (publication.signedCount < gtins.size())
        // The catalogue passed over some cards without a word about them.
        m_problems << name + QStringLiteral(": подписано %1 из %2").arg(publication.signedCount).arg(gtins.size());
    return text;
}

bool SignRun::AllSigned() const
{
    // The problems are tested as well as the errors, because cards the catalogue passed over in
    // silence leave a line there without raising m_errors.
    return m_problems.isEmpty() && m_errors == 0 && m_signed >= m_cards;
}

QString SignRun::Summary() const
{
    QString text = QStringLiteral("Подписано карточек: %1 из %2").arg(m_signed).arg(m_cards);
    // The error count and the problem lines are added independently, as a run can have problems
    // and no counted errors.
    if (m_errors > 0)
        text += kCrLf + QStringLiteral("Ошибок: %1").arg(m_errors);
    if (!m_problems.isEmpty())
        text += kCrLf + m_problems.join(kCrLf);
    return text;
}

QString SignRun::Closing() const
{
    // A run that fell short in any way ends with the full tally instead of the short success text.
    return AllSigned() ? QString::fromUtf8(kAllSigned) : Summary();
}

} // namespace nk
