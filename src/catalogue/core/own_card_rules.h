#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class StringTable;
struct NkListedCard;
struct NkCardObject;

// The participant's own cards: the list downloaded page by page ("AL") and one card read
// by its GTIN into the editor. What a group varies (the headings its list keeps, where a
// card's attributes go in the editor) is data of its descriptor.
namespace nk {

struct CardDescriptor;

// How a card attribute goes into its editor control.
enum class AttrFill {
    Text,            // the value as the control's text
    BeginsWith,      // the control's first entry that begins with the value; none when none does
    FirstThenBegins, // the control's first entry, then its first entry that begins with the value
    Kind,            // the value, then its first entry that begins with it; the kind's handler runs
    Heading,         // a TN VED code: its heading, the heading's subtype, then the code itself
    SizeType,        // the value; `other` := its first entry that begins with the value type
    NumberAndDate,   // "number:::yyyy-mm-dd": the number, the date into `other`
    Refusal,         // the value; the value type "ДА" ticks `other` and its handler runs
    ArticleKind,     // the value; `other` := "Модель", "Артикул" by the value type, else both
    Country,         // the value, then the control's CountryEntry of it
    // Units, ticks and shares of the dietary-supplement cards.
    ValueAndType,      // the value; `other` := its entry equal to the value type, none chosen when none is
    ValueAndTypeUpper, // the same with the value type upper-cased
    Ticked,            // ticked unless the value is "НЕТ"; the box's click handler runs
    ValueAndShare,     // the value; `other` := the value type without one "%" at its end, a whole number, else 0
    CountryChosen,     // the list's CountryEntry of the value, none: unchanged; found, the optional box is ticked
    EqualUpper,        // the entry equal to the trimmed, upper-cased value; none: unchanged
};

struct AttrField {
    int attrId = 0;
    const char *control = "";
    AttrFill fill = AttrFill::Text;
    const char *other = ""; // the second control some fills write
};

struct OwnCardRules {
    // A listed card enters the table only when its TN VED begins with one of these headings
    // (four characters), begins with one of the prefixes (any length), or, on the run's first
    // page, contains one of `firstPageContains` anywhere.
    QStringList listHeadings;
    QStringList listPrefixes;
    QStringList firstPageContains;
    // The settings tab's time pickers bound the range; false: whole days, the pickers hidden.
    bool listTimes = true;
    // More than one page of cards asks before the further pages are read; no answer lists the first.
    bool askBeforeAllPages = false;
    // The message of a run without cards of the group (empty: the engine's), and whether the
    // feed status is asked after it.
    QString noCardsText;
    bool noCardsQueriesFeed = true;
    // The one-card look-up that got no reply; empty: the engine's.
    QString lookupNoReply;
    // A card's attributes into the editor, in the order they are written: every attribute
    // of an entry's id, in the card's order, before the next entry.
    QList<AttrField> editorFill;
    // Shown when one of these controls is not empty after a card was loaded.
    const char *setPanel = "";
    QStringList setPanelFields;
    // The second line of the rate-limit message of the one-card look-up, before the seconds.
    QString rateLimitLine = QStringLiteral("Следующую карточку можно получить через ");

    // --- One status a listed card ---
    // A listed card's status and detailed status each read as the text of the first code they hold
    // (in the order "draft", "moderation", "errors", "notsigned", "published", "archived"), not all of them.
    bool firstStatusOnly = false;
    // --- Whole codes kept ---
    // A listed card whose TN VED is exactly one of these is kept too (a leftovers card names its
    // group by two digits).
    QStringList listCodes;
    // --- Pages to the total's thousands ---
    // Past one page the further pages run to offset (total div 1000) x 1000, so a total of 2000
    // asks the page at 2000 too; false: only pages below the total.
    bool pagesToTotalThousands = false;
    // --- Every status at once ---
    // The bottom bar's box "ckbAll" beside the status box: ticked, the cards of every status are
    // listed (the status box shows "Любой статус" and is locked); cleared, the status chosen before.
    bool anyStatusBox = false;
};

// The entries of the status box and the query value each asks for.
struct ListStatus {
    QString entry;
    QString goodStatus; // empty: any status
};
QList<ListStatus> ListStatuses();
// The query value of the status box's entry; empty: any.
QString GoodStatusOf(const QString &entry);

// Whether a listed card's TN VED begins with one of the group's headings.
bool InListHeadings(const OwnCardRules &rules, const QString &tnved);
// Whether a listed card of a page enters the table by the group's filter.
bool KeptInList(const OwnCardRules &rules, const QString &tnved, bool firstPage);
// The bounds of the list's query: the dates with the pickers' times, or whole days.
struct ListRange {
    QDateTime from, to;
};
ListRange ListRangeOf(const OwnCardRules &rules, const QDate &start, const QTime &startTime, const QDate &stop,
                      const QTime &stopTime);
// The question before the pages after the first, and the note when only the first is listed.
QString AllPagesQuestion(const QString &statusEntry, int total);
QString FirstPageOnlyText();

// The row of a listed card: number, GTIN, name and brand with their XML entities decoded,
// the status and the detailed status as texts, the card id, the date and the time of its
// last change ("2023-05-10 12:30:00": the part before the first blank, then the rest).
// `firstStatusOnly`: each status the text of the first code it holds.
QStringList ListedRow(const NkListedCard &card, int number, bool firstStatusOnly = false);

// The status filter's entries the listed rows offer: "Любой статус", then each status that
// occurs in some row's detailed status, in the box's order.
QStringList StatusFilterEntries(const StringTable &table);

// The offsets of the pages after the first, for a list of `total` cards of 1000 a page; to the
// total's thousands (`pagesToTotalThousands`) or below the total.
QList<int> FurtherPages(int total, bool toTotalThousands = false);
// Whether the list asks the next of those pages after a page that brought `brought` cards: only
// after a full page. One with fewer is the last; one with more ignored the paging (a service that
// answers the whole list on every page) and is the last too, so a page never repeats the list.
bool ListGoesOnAfter(qsizetype brought);

// The card kind of a card: "Единица товара", then "Комплект", "Набор" or "Техническая
// карточка" (in this order, the last flag that is true wins), whatever the group's list holds.
QString CardKindOf(const CardDescriptor &d, const NkCardObject &card);
// --- Marketplace card kinds ---
// The kind entry a card loaded into the editor selects: CardKindOf, but where the group reads the
// marketplace kinds a technical card selects none (empty) and the kit mark is not read.
QString EditorCardKindOf(const CardDescriptor &d, const NkCardObject &card);

// A permit attribute "number:::yyyy-mm-dd": the number and the date as the card table writes
// it ("dd.mm.yyyy", its characters moved; empty when there is no ":::"). A value without
// ":::" is a number alone.
struct NumberAndDate {
    QString number;
    QString date;
    bool hasDate = false;
};
NumberAndDate SplitNumberAndDate(const QString &value);

// The entry of the country list of a card's country, trimmed and upper-cased, "КНР
// (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)" read as "КИТАЙ" and "США" as "СОЕДИНЕННЫЕ ШТАТЫ" (the
// list's "ВИРГИНСКИЕ ОСТРОВА (США)" would take it otherwise): the first entry whose name,
// number or letter code is the value, else the first entry that holds it; empty when none does.
QString CountryEntry(const QStringList &countries, const QString &value);
// Whether the entry "643: РОССИЯ (RU|RUS)" names the country (upper case) by its whole name,
// number or one of its letter codes.
bool CountryEntryNames(const QString &entry, const QString &country);
// The countries of the descriptor's country field.
QStringList CountriesOf(const CardDescriptor &d);

// The page of the list, the answer to the first page and the one-card look-up as texts.
QString NoCardsText(const QString &statusEntry);
QString NoCardsText(const OwnCardRules &rules, const QString &statusEntry);
QString ListRefusalText(int status, const QString &reply, const QString &status0Text);
QString LaterPageText(int status, const QString &status0Text);
QString RateLimitText(int seconds);
QString RateLimitText(const OwnCardRules &rules, int seconds);
// The limit told without a wait (a 429 without "retry-after").
QString RateLimitText(const OwnCardRules &rules);
// The one-card look-up without a reply.
QString LookupNoReplyText(const OwnCardRules &rules);

} // namespace nk
