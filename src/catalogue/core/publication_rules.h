#pragma once
#include "catalogue/core/catalogue_calls.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class StringTable;

// Publishing listed cards: the cards waiting for a signature, their batches, the body of
// signed documents and the tally of a run over many batches. Nothing here shows anything.
namespace nk {

struct CardDescriptor;

inline constexpr int kSignBatchSize = 10;
inline constexpr char kAwaitsSigning[] = "Ожидает подписания";
inline constexpr char kNothingToPublish[] = "Нет доступных карточек для публикации";

// The GTINs of the listed rows whose detailed status holds "Ожидает подписания", in row order.
QStringList CardsAwaitingSignature(const CardDescriptor &d, const StringTable &table);
// The listed rows whose detailed status is exactly "Ожидает подписания".
int CountAwaitingSignature(const CardDescriptor &d, const StringTable &table);
// The GTINs in batches of at most `size`, in their order.
QList<QStringList> SignBatches(const QStringList &gtins, int size = kSignBatchSize);

// How a group words the catalogue's answer to its signed documents.
enum class SignAnswerWording {
    // "Карточки успешно опубликованы, подписаны " + the signed list + CR LF + ", с ошибками " + the
    // errors' list, each as its JSON text.
    Published,
    // "Карточки " + the signed list + " успешно подписаны и опубликованы", CR LF, "Не удалось
    // подписать " + the errors' list, each part only when its list holds something, the lists'
    // JSON text without the enclosing brackets; both empty: an empty text.
    SignedAndErrors,
};

// A group's ways of publishing its listed cards.
struct PublicationRules {
    SignAnswerWording wording = SignAnswerWording::Published;
    // A run over every waiting card ends with "РЕКВИЗИТЫ", which lists the cards with their new states.
    bool detailsAfterRun = true;
    // The catalogue's 504 to signed documents (the cards went, their processing didn't finish in
    // time) as the group words it; empty: as any status the table doesn't list.
    QString status504Text;
    // What the group says when its signed documents were posted without a reply, and when the one
    // card's documents were asked for without a reply; empty: "Ошибка (0) " and the status-0 text.
    QString signNoReplyText;
    QString oneCardNoReplyText;
};

inline constexpr char kAllSigned[] = "Все карточки успешно подписаны";

// What the user reads of the catalogue's answer to a post of signed documents: the error and
// the status's text when it refused the post (0: never sent), else the group's wording of the
// answer's lists. A 200 without a `result` object tells nothing: the text says so.
// status504Text: the group's word for a 504, noReplyText for a post that got no reply (PublicationRules).
QString SignAnswerText(SignAnswerWording wording, int status, const QString &reply, const QString &status0Text,
                       const QString &status504Text = QString(), const QString &noReplyText = QString());

// A detached signature of the bytes as base64 without line breaks; empty when none was made.
using SignBytes = std::function<QString(const QByteArray &bytes)>;

struct SignBody {
    enum class Outcome {
        Ready,          // every document signed
        NoDocuments,    // the reply read but held no document
        Unreadable,     // no `result` object: a page of the server's, a cut-off body, "{}"
        EmptySignature, // a document's signature came back empty: nothing may be posted
    };
    Outcome outcome = Outcome::Unreadable;
    QList<NkSignedDocument> documents; // Ready: one per document, in the reply's order
    QStringList errors;                // the catalogue's messages beside the documents
    QString unsignedGoodId;            // EmptySignature: the document left unsigned
};
// The documents of a reply (its bytes as received) signed one by one: each base64 and each
// signature is taken over the XML's own bytes, never over a converted text.
SignBody BuildSignedXmls(const QByteArray &reply, const SignBytes &sign);

// The tally of one signing run: each batch either posted or dropped, one line per batch for
// the error panel, and what the user is told at the end.
class SignRun
{
public:
    SignRun(int cards, const QString &status0Text, SignAnswerWording wording = SignAnswerWording::Published,
            const QString &status504Text = QString(), const QString &noReplyText = QString());
    // A batch whose documents could not be had or signed; its line.
    QString Dropped(const QStringList &gtins, const QString &reason);
    // A posted batch and the catalogue's answer to it; its text for the error panel
    // (SignAnswerText).
    QString Posted(const QStringList &gtins, int status, const QString &reply);
    int Signed() const { return m_signed; }
    int Errors() const { return m_errors; }
    // Every card the run was given came back signed: no batch dropped or refused, no error in
    // an answer.
    bool AllSigned() const;
    // "Подписано карточек: S из N", then the errors' count and what went wrong.
    QString Summary() const;
    // The run's last word: "Все карточки успешно подписаны" when all were signed, else Summary.
    QString Closing() const;

private:
    QString BatchName(const QStringList &gtins) const;

    int m_cards = 0;
    QString m_status0Text;
    QString m_status504Text;
    QString m_noReplyText;
    SignAnswerWording m_wording = SignAnswerWording::Published;
    int m_batch = 0;
    int m_signed = 0;
    int m_errors = 0;
    QStringList m_problems;
};

} // namespace nk
