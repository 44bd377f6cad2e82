#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class StringTable;
class TCustomIniFile;

// The fill of the permit-document table from the catalogue cards of its GTINs.

// How one batch request came back: the reply text and the HTTP status (0: no reply).
struct NkCardsReply {
    QString text;
    int status = 0;
};

// What the fill needs from the window: the request, the error box and the progress bar.
struct RdFillHooks {
    // The cards of the GTINs, own or public (NkGetProductsByGtins in the program).
    std::function<NkCardsReply(const QStringList &gtins, bool publicCards)> request;
    // The error box "Ошибка получения реквизитов": with goOn it asks with Yes and No and
    // returns true for Yes; without, it shows the text with OK alone.
    std::function<bool(const QString &text, bool goOn)> error;
    // The progress bar: shown from 0 with this maximum; 0 hides it.
    std::function<void(int maximum)> progress;
    // One step of the bar, with pending window messages processed.
    std::function<void()> step;
    // Pending window messages processed.
    std::function<void()> pending;
};

enum class RdFetch {
    Done,       // every batch asked (refused ones the user let go)
    Stopped,    // the user said "Нет", or the last batch failed
    Unreadable, // a reply the program can't read: the fill is given up
};

// How FillRdFromCards found a reply.
enum class CardsReplyRead {
    Read,       // cards written (or none to write)
    Unreadable, // not JSON, cut off, an object without `result`, or `result` not a list
};

// Writes the cards of one reply into the rows of their GTINs: the name, the permit
// documents (a later one overwrites an earlier) and the TN VED. An empty reply, an
// empty `result` and "{}" (no such cards) write nothing.
CardsReplyRead FillRdFromCards(StringTable &rd, const QString &reply);

// The text of a failed batch request.
QString RdRequestErrorText(const NkCardsReply &reply);

// Asks the cards of the GTINs in batches of batchSize; a refused own-card request is
// asked again for public cards.
RdFetch FetchRdBatches(StringTable &rd, const QStringList &gtins, int batchSize, const RdFillHooks &hooks);

// The GTINs of column 0 (rows from 1) asked in batches; those still without a document
// kind or a ready mark asked once more one by one; the titles set. False when a reply
// could not be read: rd may then be half filled and is to be thrown away.
bool FillRdFromCatalogue(StringTable &rd, int batchSize, const RdFillHooks &hooks);

// [<INN>] CountNK bounded to 1..25; 25 without an INN or a number.
int RdBatchSize(TCustomIniFile &ini, const QString &inn);
