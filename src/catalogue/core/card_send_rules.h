#pragma once
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_feed.h"

#include <QString>
#include <QStringList>

#include <optional>

class StringTable;

// What the card form checks and cleans before its card table goes out as a feed, and how
// it reads the answers of the feed status and of drafts sent to moderation. No window: the
// form shows the texts. Row 0 of a table holds the titles, data rows start at row 1.
namespace nk {

// The most cards one feed may carry.
inline constexpr int kMaxFeedCards = 500;

// A problem that stops the table's send, and how the user is told: a plain message, an
// error box or a warning box.
struct SendProblem {
    enum class Kind { Message, Error, Warning };
    QString message;
    Kind kind = Kind::Message;
};
using SendCheck = std::optional<SendProblem>;

// The prepared table's columns the check reads, found through the editor fields they come
// from; -1 where the form has none.
struct SendColumns {
    int group = -1;   // the TN VED group
    int kind = -1;    // the product kind
    int ownKind = -1; // the kind typed when it isn't in the list
    int colour = -1;
    int gender = -1;   // target gender, or the consumer's age in the other layout
    int tnved10 = -1;  // the ten-digit code
    int cardKind = -1; // "Признак"
    int category = -1;
};
SendColumns SendColumnsOf(const CardDescriptor &d);

// The product kind that stands for "not in the list"; the card then needs its own kind.
inline constexpr char kKindNotListed[] = "НЕТ В СПРАВОЧНИКЕ";

// The card kinds the table may send: every kind but the one edited as a set.
QStringList TableCardKinds(const CardDescriptor &d);

// One by one, each stops the send with its message.
SendCheck CheckCardCount(const StringTable &table, const QString &tooMany = {}, // "%1" the most
                         int most = kMaxFeedCards);
// The same with the form's own most and words.
SendCheck CheckCardCount(const CardDescriptor &d, const StringTable &table);
SendCheck CheckCardKinds(const CardDescriptor &d, const StringTable &table);
// The rows whose card kind the table's feed makes no item of (`FeedSending::noItemKinds`), all named.
SendCheck CheckNoItemRows(const CardDescriptor &d, const StringTable &table);
// Every GTIN that isn't one (13 digits or a 0 and 13, the last the check digit), by row.
SendCheck CheckTableGtins(const CardDescriptor &d, const StringTable &table);
SendCheck CheckCategories(const CardDescriptor &d, const StringTable &table);
SendCheck CheckTnved10(const CardDescriptor &d, const StringTable &table);
SendCheck CheckOwnKinds(const CardDescriptor &d, const StringTable &table);
// The kind, colour and gender cells, and those of the form's own upper-case columns, trimmed
// and in upper case.
void UpperCaseWordColumns(const CardDescriptor &d, StringTable &table);
// In every cell, titles included: a backslash becomes "/", a line feed or a carriage
// return a blank.
void CleanCells(StringTable &table);

// The stopping steps in their order, the table cleaned on the way (what was cleaned stays
// when a later step stops): count, kinds, GTINs, categories, codes, upper case, own kinds, cells;
// a form that checks its feed's columns: count, kinds, GTINs, codes, categories, upper case,
// cells, name lengths; a form with a check block (`TableCheck`): count, kinds, codes, GTINs,
// upper case, own kinds (where the block asks), cells, the cells that must be filled.
SendCheck CheckTableRows(const CardDescriptor &d, StringTable &table);
// The first of them: every row's group one of the form's (nothing to check without a list).
SendCheck CheckTableGroups(const CardDescriptor &d, const StringTable &table);
// The refusal of a table whose permit dates don't read, naming each row, column and text;
// empty when every date reads.
QString UnreadableDatesRefusal(const QList<FeedCell> &cells, const StringTable &table);

// The colours of data rows (trimmed) that the group's colour list lacks, each once, sorted; a
// blank one too unless the check block lets it pass.
QStringList UnlistedColours(const CardDescriptor &d, const StringTable &table);
// The questions asked after the table passed: colours not in the list, then permit dates
// that don't read (their attributes would be left out). Each goes on only with OK.
QStringList TableQuestions(const CardDescriptor &d, const StringTable &table);

// Before "Отправить все на модерацию": each data row's group becomes the first four
// characters of its ten-digit code, and the group column is titled "Группа ТН ВЭД".
void GroupsFromTnved10(const CardDescriptor &d, StringTable &table);

// The feed-status answer: the text to show (empty: nothing), the error lines of a rejected
// feed for feed.ini, and whether the editor's GTIN is emptied (only for a state read).
struct FeedStatusReport {
    QString message;
    QStringList errorLines;
    bool rejected = false;
    bool clearGtin = false;
};
FeedStatusReport ReadFeedStatusAnswer(int status, const QString &reply, const QString &status0Text,
                                      const FeedSending &words = {});

// The column of a listed card's catalogue id ("ID Товара"); -1 without one.
int ListedGoodIdColumn(const CardDescriptor &d);
// The catalogue ids of the listed cards ("AL") whose detailed status is exactly a draft or
// one that needs changes (`listedDraftsOnly`: whose status holds "Черновик"), in row order.
QStringList ListedDraftIds(const CardDescriptor &d, const StringTable &table);

// One listed draft sent to moderation.
QString OneDraftAnswer(int status, const QString &reply, const QString &status0Text);
// The same in the form's words; the feed id is set where the form keeps the answer's.
struct DraftAnswer {
    QString message;
    QString feedId;
};
DraftAnswer OneDraftAnswer(int status, const QString &reply, const QString &status0Text, const FeedSending &words);

// Every listed draft sent to moderation, one answer after the other; Summary() is what the
// user is told once the run ends.
class DraftRun
{
public:
    explicit DraftRun(QString status0Text, FeedSending words = {})
        : m_status0Text(std::move(status0Text)),
          m_words(std::move(words))
    {
    }
    // The answer to the draft of this id; false when the run must stop (an empty reply).
    bool Add(const QString &goodId, int status, const QString &reply);
    QString Summary() const;
    // Where the drafts go in order: the feed id of the last answer read (nullopt: none read)
    // and the catalogue's refusal of the last draft, to show at once.
    std::optional<QString> FeedId() const { return m_feedId; }
    QString RefusalNow() const { return m_refusalNow; }

private:
    bool AddInOrder(int status, const QString &reply);
    QString m_status0Text;
    FeedSending m_words;
    std::optional<QString> m_feedId;
    QString m_refusalNow;
    QString m_report;
    bool m_failed = false;
    QStringList m_accepted;
    QStringList m_failures;
    bool m_stopped = false;
};

} // namespace nk
