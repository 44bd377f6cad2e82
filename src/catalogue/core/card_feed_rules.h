#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// What a card form sends as a feed item, as data: the head members of each card kind and
// the attributes in the order the catalogue gets them. One set of rules for the card
// table (sources are column titles) and one for the editor (sources are control names).
namespace nk {

enum class FeedMember {
    IsKit,      // "is_kit": 1
    IsSet,      // "is_set": 1
    IsTechGtin, // "is_tech_gtin": 1
    GoodId,     // the catalogue id, a number
    Gtin,
    Moderation, // 1 to moderation, 0 a draft
    Tnved,
    Brand,
    Categories, // [category id], only where the rules' category condition holds
    GoodName,
    // --- Marketplace card kinds ---
    IsSim, // "is_sim": 1, a card (or set) of industrial marking
};

struct FeedHead {
    QString kind; // the card kind it stands for; empty: the head of any other kind
    QList<FeedMember> members;
};

enum class FeedWhen {
    Always,        // written even when empty
    NotEmpty,      // the value is not empty
    Equals,        // `whenSource`'s value is `whenText` (the value may be empty)
    Ticked,        // `whenSource` is ticked and the value is not empty
    TwoCharacters, // the value has exactly two characters
    NoGoodId,      // the card has no catalogue id and the value is not empty
};

// A further test an attribute must pass (every one of a rule's list), on another source.
enum class FeedTest {
    Ticked,    // the box is ticked
    Equals,    // the trimmed value is `text`
    Empty,     // the trimmed value is empty
    NotEmpty,  // the trimmed value is not empty
    Contains,  // the trimmed value holds `text`
    CodeIn,    // the trimmed value begins with one of `codes`
    CodeNotIn, // the trimmed value begins with none of `codes`
    Differs,   // the trimmed value is not `text` (a list's "none" entry)
    // One of several sources.
    AnyNotEmpty, // the trimmed value of `source` or of one of `sources` is not empty
    // --- An open panel ---
    PanelOpen, // editor: the panel (a GroupBox or Panel field) `source` names is open, not collapsed
};

struct FeedCondition {
    FeedTest test = FeedTest::NotEmpty;
    QString source;
    QString text;
    QStringList codes; // CodeIn, CodeNotIn
    // --- One of several sources ---
    QStringList sources; // AnyNotEmpty: the further sources
    // --- A repeated title ---
    int nth = 0; // table: `source` is the n-th column so titled (0 the first)
};

// --- Value forms ---

// A value written as a fixed text: `text` for a value that begins with `match` (or, where the
// form says so, is `match`).
struct FixedText {
    QString match;
    QString text;
};

// How a value is written beyond trimming and cutting, for a feed's attribute and a card column:
// a fixed text by what it holds ("640" for the excise entry "640: ..."), and a length it must
// pass. The default writes the value as it stands.
struct ValueForm {
    QList<FixedText> fixedTexts; // the first that matches decides
    bool wholeMatch = false;     // a fixed text's `match` is the whole value, not its beginning
    bool otherwiseFixed = false; // a value no fixed text matches is written as `otherwise`
    QString otherwise;
    int longerThan = -1; // written only when the value has more characters than this; -1: any length

    // --- Cut at the first colon ---
    // The value is first cut before its first colon and trimmed ("95: (690 кг)" gives "95", "T: (190 км/ч)"
    // "T"); a value without a colon stays whole.
    bool cutAtColon = false;
};

// The value in its form; nullopt when it is not to be written (no longer than the form wants).
std::optional<QString> InForm(const ValueForm &form, const QString &value);
// Whether the form changes anything.
bool FormsValue(const ValueForm &form);

struct FeedAttrRule {
    int attrId = 0;
    QString source{};         // column title / control name of the value
    bool otherLayout = false; // table: the title as the group's other layout (linen) reads it
    bool trimmed = true;
    int firstChars = 0;       // only the first n characters; 0: all
    bool countryCode = false; // the two characters before the first "|" ("... (AU|AUS)")
    QString valueType{};      // a fixed attr_value_type
    QString typeSource{};     // attr_value_type from this column / control
    int typeNth = 0;          // table: the type's column is the n-th so titled (0 the first)
    QString emptyType{};      // an empty type cell reads so, and is written back into the table
    FeedWhen when = FeedWhen::Always;
    QString whenSource{}; // Equals, Ticked
    QString whenText{};   // Equals
    QStringList groups{}; // only for these groups (or, with otherGroups, for the rest); empty: any
    bool otherGroups = false;
    // The value + ":::" + this date ("dd.MM.yyyy") as "yyyy-mm-dd"; an empty date or one that
    // doesn't read leaves the attribute out.
    QString dateSource{};
    QList<int> suppresses{}; // written: these attributes are not
    // Values and conditions beyond `when`: "ДА" while the source box is ticked, else "НЕТ";
    // tests on other sources that must all hold.
    bool yesNo = false;
    QList<FeedCondition> conditions{};
    // Another source by code: while `codeSource`'s trimmed value begins with one of `byCodes`,
    // the value comes from `byCodeSource` and its type (where the rule has one) from
    // `byCodeTypeSource`.
    QString codeSource{};
    QStringList byCodes{};
    QString byCodeSource{};
    QString byCodeTypeSource{};

    // --- Value forms ---
    // The value (trimmed and its country cut, as the rule says) in this form, before `firstChars`
    // cuts it; a value the form doesn't write leaves the attribute out.
    ValueForm form{};

    // --- A repeated title ---
    int sourceNth = 0; // table: `source` is the n-th column so titled (0 the first)

    // --- A fixed value for some codes ---
    // Sent as this text whatever `source` holds (no source needed); `conditions` on the code
    // (CodeIn, CodeNotIn) choose the cards that carry it.
    QString fixedValue{};
};

struct FeedRules {
    // Where the head's values come from.
    QString groupSource; // the group: the number in it, or in its first groupChars characters
    int groupChars = 0;
    bool headTrimmed = true; // the GTIN, brand and name sent trimmed (else as typed)
    QString kindSource;      // the card kind
    QString goodIdSource;    // the catalogue id
    QString gtinSource;
    QString brandSource;
    QString nameSource;
    QString categorySource;
    QString tnved10Source; // the ten-digit code
    // A group every card is of: the table's feed writes it into the group's column of each row
    // before the feed is built, so the table shows what went ("3303"); the editor's feed sends it
    // whatever the group's control holds. Empty: the card's own.
    QString fixedTnved;
    // Categories: written when the category text is not empty (an unknown one gives []), or
    // (categoryKnownOnly) only when the category has an id.
    bool categoryKnownOnly = false;
    // Table: cells read as they stand, each value trimmed only where its rule (or the head's
    // `headTrimmed`) says so; else every cell is read trimmed.
    bool cellsAsStored = false;

    // tnved: a group listed here is sent as the code beside it; a group in tenDigitGroups as
    // the first ten characters of the ten-digit code; any other as its four digits.
    QList<QPair<QString, QString>> fullCodes;
    QStringList tenDigitGroups;
    bool everyGroupTenDigits = false; // every group sends the ten-digit code

    // --- A cut tnved by code ---
    // tnved: a ten-digit code (`tnved10Source`, trimmed) that begins with one of these is sent as
    // its first `cutTnvedChars` characters, before the rules above.
    QStringList cutTnvedCodes;
    int cutTnvedChars = 4;

    FeedHead existingCard; // a card with a catalogue id
    QList<FeedHead> heads; // by kind; the one without a kind for any other
    QString setKind;       // the kind whose item lists the set's GTINs instead of attributes
    QList<FeedAttrRule> attrs;
    // The feed's text writes these attributes with a blank after the id's comma
    // ({"attr_id":2710, "attr_value":...}); the parsed feed is the same.
    QList<int> spacedAttrIds;

    // --- Marketplace card kinds ---
    // Further kinds whose item lists the set's GTINs as `setKind`'s does ("Набор ИМ").
    QStringList moreSetKinds;
};

// Where a form's sending, its answers and the feed status differ from the engine's. Empty
// texts and clear switches keep the engine's.
struct FeedSending {
    // The table's check: the card kinds a row may have (empty: every kind but the set's) and
    // the refusal of another, "%1" the row (1 the first) and "%2" its kind; the refusal of
    // too many cards, "%1" the most.
    QStringList tableKinds;
    QString tableKindRefusal;
    QString tooManyCards;
    int maxCards = 0; // the most cards one table feed carries; 0: the engine's
    // The table's first check: every data row's trimmed group (the table feed's group column)
    // one of these, else the refusal, "%1" the row (1 the first) and "%2" its cell. Empty: any.
    QStringList tableGroups;
    QString tableGroupRefusal;
    // The table's feed without a reply; the editor's feed refused, "%1" the status, then
    // the status text.
    QString tableNoReply;
    // The table's feed refused, "%1" the status, then the status text; empty: the engine's
    // words with "Описание: ".
    QString tableFailSent;
    QString tableFailDraft;
    QString editorFailSent;
    QString editorFailDraft;
    // The table's feed without a reply said as a refusal of status 0 with this description
    // (used where `tableNoReply` is empty); the editor's feed without a reply, and its answer
    // 200 without a feed id.
    QString tableNoReplyStatus;
    QString editorNoReply;
    QString editorEmpty;
    // A card with a catalogue id sent to moderation by its id: refused ("%1" the status, then
    // the status text) or answered empty; `draftKeepsFeedId`: the answer's feed id goes into
    // edFeed and feed.ini.
    QString draftFail;
    QString draftEmpty;
    bool draftKeepsFeedId = false;
    // The listed drafts sent in turn: each answer's feed id goes into edFeed, a refusal is
    // shown at once, and the report holds the ids sent and the failure lines in row order.
    bool draftsInOrder = false;
    // "Отправить одну карточку на модерацию" sends a card with a catalogue id by its id.
    bool existingByItsId = false;
    // The feed status: another status than 0 and 200 shows nothing; a state read leaves the
    // editor's GTIN.
    bool statusQuietOnError = false;
    bool statusKeepsGtin = false;
    // The table's check in the form's own way: the ten-digit code (exactly ten characters,
    // checked first) and the category of the table feed's columns; these columns trimmed in
    // upper case; names longer than this refused (0: any); the generator's refusal, "%1" the
    // status, then the status text.
    bool checkFeedColumns = false;
    QStringList upperCaseColumns;
    int maxNameLength = 0;
    QString gtinFail;
    // The waits before the one status poll in ms (0: the engine's) after the drafts' button
    // and one card, and after a table row's pop-up item; the name rebuilt before one card
    // goes; the drafts' button over listed cards sends nothing and only polls.
    int pollWaitMs = 0;
    int rowPollWaitMs = 0;
    bool rebuildNameBeforeSend = false;
    bool listedDraftsOnlyPoll = false;
    // The drafts' button sends at once: no question, and the prepared cards' table without its check
    // (a sets table still gets its missing GTINs).
    bool draftsAtOnce = false;
    // An accepted feed's id recorded in feed.ini too; the editor's feed empties edFeed before it goes
    // (else edFeed keeps the last id until a feed is accepted).
    bool recordsFeedIni = true;
    bool oneCardClearsFeedId = true;

    // --- The group's own waits ---
    // The wait before the status poll after "Отправить все на модерацию", and the pause between
    // two batches of missing GTINs the table's check asks for, in ms (0: the check block's, else
    // the engine's).
    int tablePollWaitMs = 0;
    int gtinBatchPauseMs = 0;

    // --- Rows the table feed has no item for ---
    // Card kinds the table's feed makes no item of (a kit, a set that goes out from the editor): before any
    // other row check the table is refused while a row holds one, every such row named. "%1" the rows (1 the
    // first) joined by ", ", "%2" the first one's kind; empty: the engine's words. No kinds: no such check.
    QStringList noItemKinds;
    QString noItemRefusal;

    // --- Groups rewritten only for a table that goes ---
    // "Отправить все на модерацию" puts the group column back as it stood (title and cells) when the table's
    // check refuses it or the user doesn't confirm: a refused send leaves the table as it was.
    bool groupsKeptWhenRefused = false;
    // "Сохранить все в черновиках" writes the group column from the ten-digit code first, as
    // "Отправить все на модерацию" does: a table whose group column holds something else (a
    // client's order, its quantities) goes with its codes from either button.
    bool draftsGroupsFromTnved10 = false;

    // --- The one card's GTIN and a rejected feed in the form's way ---
    // The editor's feed answered 200 with a body that reads empties the GTIN box (the card is
    // sent; its GTIN is not sent twice).
    bool oneCardEmptiesGtin = false;
    // A rejected feed's status lists only the errors' texts, each followed by CR LF (no GTIN, no
    // common reason), and, without `recordsRejections`, leaves feed.ini as it is.
    bool rejectionTextsOnly = false;
    bool recordsRejections = true;

    // --- Categories and listed drafts in the form's way ---
    // The table's check refuses a row whose category gives no id (off: the feed sends such a
    // category as an empty list, an empty one not at all).
    bool tableCategoriesChecked = true;
    // "Отправить все на модерацию" over listed cards sends the rows whose detailed status holds
    // "Черновик" (a card that needs changes stays); else those that are a draft or need changes.
    bool listedDraftsOnly = false;
};

} // namespace nk
