#pragma once
#include "catalogue/core/card_feed_rules.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/code_fill_rules.h"
#include "catalogue/core/group_tool_rules.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/core/publication_rules.h"
#include "services/catalogue_request.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What one product group's card form is, as data: the card-form engine (CardForm)
// builds the window and runs its handlers from this. What can't be data is a hook: a
// pure function of the catalogue library, or a virtual handler of the form whose
// default is the engine's.
namespace nk {

// --- Editor fields ---

enum class FieldKind {
    Edit,     // one-line text
    Combo,    // text with a drop-down of entries
    List,     // drop-down list: one of its entries only
    Check,    // check box; its label is the box's caption
    Date,     // date picker "dd.MM.yyyy"
    Memo,     // several lines of text
    Number,   // whole number with an up-down
    GroupBox, // a titled box; the fields whose `group` names it lie in it
    Panel,    // an untitled box of fields a handler shows or hides together
    Button,   // a push button of the editor; its label is the caption
};

// What the engine finds a field by, whatever the form calls it (`cbKategoriya` and
// `cbKategoria` are both the category box).
enum class FieldRole {
    None,
    Article,    // the article / model edit the activation focuses
    CardKind,   // card kind list ("Единица товара", ...)
    Gtin,       // GTIN box
    GtinGroup,  // the group box around the GTIN
    TnvedGroup, // TN VED group list
    Tnved10,    // the 10-digit TN VED code
    Kind,       // product kind
    Category,   // catalogue category
    Name,       // the product name the name rule builds
    Brand,      // trade mark
    Country,    // country of production
    Colour,
    OptionalBox,     // "Описывать не обязательные реквизиты" and the like
    PermitDate,      // a permit document's date, today at creation
    CertificateDate, // the certificate's date, today at creation
    GoodId,          // the catalogue id of the card in the editor (hidden)
    OwnKind,         // the own kind typed when the kind isn't in the list
    OwnName,         // "Собственное наименование": the name is typed, not built
    NoPermits,       // "no permit documents required" switch
    ArticleKind,     // "Модель" / "Артикул" list
    SizeType,
    Size,
    Composition,
};

enum class FieldTab {
    Editor,
    Additional,
    UnderTable, // under the card table, shown only while the editor's first tab is in front
};

// When a field shows.
enum class ShowWhen {
    Always,
    OptionalTicked, // while the optional-attributes box is ticked
    Hidden,         // until a handler shows it
    BoxTicked,      // while the check box `whileTicked` names is ticked
    ByCode,         // while the card's code is one of `showCodes` (empty: any) and none of `hideCodes`
    // --- Visibility by kind, category and panel ---
    ByKindAndCategory, // unless the card kind is one of `hideKinds` or the category one of `hideCategories`;
                       // the heading rules' characteristic panel also only while its category has types
};

// The editor's or a row's code as the by-code rules read it: the group (the first four
// characters of the group entry or the group column) and the ten-digit code. An entry of a
// code list of four characters or fewer is a group, compared whole; a longer one is the
// beginning of the ten-digit code ("8212109000") of a card of its group (or of no group).
struct CardCode {
    QString group;
    QString code;
};
bool CodeIn(const QStringList &codes, const CardCode &card);

struct EditorField {
    const char *control = ""; // the control's name
    FieldKind kind = FieldKind::Edit;
    QString label;     // caption beside it (a check box's own caption)
    QStringList list;  // fixed entries of a Combo or List
    QString initial;   // text or entry at creation; a Check: "1" ticked; a Date: "dd.mm.yyyy" or "today"
    int maxLength = 0; // 0: no limit; a Number: its largest value
    QString keyFilter; // the characters a key may type; empty: any
    bool upperCase = false;
    FieldRole role = FieldRole::None;
    bool rebuildsName = false; // a change rebuilds the product name
    FieldTab tab = FieldTab::Editor;
    ShowWhen shown = ShowWhen::Always;
    const char *group = ""; // the GroupBox or Panel field it lies in, "" none
    QString hint;           // tool tip of the control and its label
    bool readOnly = false;
    bool beside = false; // on the line of the field before it, not a line of its own
    // Visibility and hints by a box and a placeholder.
    const char *whileTicked = "";      // BoxTicked: the box it follows
    QString placeholder;               // grey text shown while the field is empty; never its text
    bool pasteAllowed = false;         // a key filter still lets copy and paste through
    const char *typedWhileTicked = ""; // typed into only while this box is ticked, disabled otherwise
    // ByCode: the codes it shows for and those it never shows for.
    QStringList showCodes;
    QStringList hideCodes;
    // ByKindAndCategory: the card kinds and the categories (compared whole, trimmed) it hides for.
    QStringList hideKinds;
    QStringList hideCategories;
};

// --- Card table ---

// What adding a card, correcting a row and loading a row into the editor do with a column.
enum class ColumnUse {
    Field,    // from / into its source field
    Keep,     // left as the row holds it
    Empty,    // written empty
    Computed, // a hook of the form fills it
};

// How a row's cell finds its way back into its editor field.
enum class LoadMatch {
    Text,            // the text as it stands
    BeginsWith,      // the first entry that begins with it; none (or an empty text): unchanged
    BeginsWithUpper, // the same with the text upper-cased
    NoneThenBegins,  // no entry, then the first entry that begins with it
    Exact,           // the entry among `loadEntries` equal to it, any other text `loadFallback`
    TextThenBegins,  // the text, then the first entry that begins with it, when there is one
    CountryContains, // emptied, then the first entry that holds "(" + the code + "|"
    // Loads by the column's value form and the code page.
    FixedTexts,   // a fixed text of the column's form selects the first entry beginning with its match; else
                  // the entry equal to the text, letters compared in upper case ("л" for "Л"); else none
    CodePageForm, // the entry that is the text, or whose form in the program's code page is ("М-8-В1?" for
                  // "М-8-В1₁"); none: the text as the box's own
};

// A column's field for cards of some codes (razors write their package count where other
// cards write their quantity).
struct ColumnByCode {
    QStringList codes;      // as `CodeIn` reads them
    bool others = false;    // the alternative holds for every code but these
    const char *field = ""; // written from and loaded into; "": written empty, nothing loaded
    QString title;          // the column's title while row 1 holds such a card; empty: its own
};

struct CardColumn {
    QString title;
    QString otherTitle;           // the title in the group's other layout (linen for clothing); empty: the same
    bool optional = false;        // written only while the optional attributes are described
    const char *sourceField = ""; // control name of its editor field, "" none
    ColumnUse onAdd = ColumnUse::Field;
    ColumnUse onCorrect = ColumnUse::Field;
    ColumnUse onLoad = ColumnUse::Field;
    const char *otherSourceField = ""; // its editor field in the other layout; "": the same

    // What adding and correcting write: the field's trimmed text, cut or switched so.
    int firstChars = 0;            // only the first n characters; 0: all
    bool countryCode = false;      // the two characters before the first "|" of a chosen country
    const char *whenTicked = "";   // written only while this box is ticked, else emptied
    const char *whenUnticked = ""; // written only while this box is not ticked, else emptied
    const char *whenFilled = "";   // written only while this field is not empty, else emptied
    int correctFrom = 0;           // correcting keeps the cell while the field holds fewer characters
    QString emptyFor;              // written empty while the field holds this text (a list's "none" entry)
    // What loading does.
    LoadMatch load = LoadMatch::Text;
    QStringList loadEntries; // Exact: the entries a text selects
    QString loadFallback;    // Exact: the entry of any other text
    QStringList ticks;       // boxes ticked when the row holds a text here, cleared when none of theirs does
    // Column forms: a box as "ДА"/"НЕТ", a suffix, a number, a second field loaded.
    bool yesNo = false;       // its box written "ДА" / "НЕТ"; ticked on loading when the trimmed cell is "ДА"
    QString suffix;           // added to a written text that isn't empty, stripped on loading
    bool wholeNumber = false; // loaded as a whole number, 0 when it is none
    bool emptyLoadsNothing = false; // an empty cell leaves its field as it is
    bool asTypedOnAdd = false;      // adding writes the text untrimmed (correcting trims)
    bool conditionKeeps = false;    // a `when...` condition unmet keeps the cell rather than emptying it
    const char *alsoLoads = "";     // a further field loaded from the cell's first `alsoLoadsChars` ...
    int alsoLoadsChars = 0;         // ... characters, the first entry that begins with them
    // Titled over the fitted table while this column (not its own) shows; -1: its own.
    int titledWith = -1;
    // Titled only while it shows, though its cell is written as any other.
    bool titleWhileShown = false;
    // Another field by code: the first alternative whose codes hold the card's code decides.
    QList<ColumnByCode> byCode;

    // --- Value forms ---
    // What adding and correcting write, in this form before `firstChars` cuts it (a value the
    // form doesn't write is written empty); `LoadMatch::FixedTexts` reads its fixed texts back.
    ValueForm form;
    bool yesNoAnyCase = false; // a `yesNo` box ticked on loading by "да" in any case too

    // --- One of several fields filled ---
    // Written only while one of these fields (trimmed) is not empty, else as an unmet `when...`.
    QStringList whenAnyFilled;

    // --- Columns gated by a code set ---
    // Written only for cards of `writtenFor` (empty: every card) that are of none of `notWrittenFor`
    // (as `CodeIn` reads them); any other card writes the column empty, loads nothing from it,
    // and its source field is hidden while the editor's code is such.
    QStringList writtenFor;
    QStringList notWrittenFor;

    // --- Columns by category ---
    // Correcting writes the column only while this field's trimmed text (the card's category) is one
    // of `correctWhenOneOf`, and empties it otherwise; adding writes it as ever.
    const char *correctWhenField = "";
    QStringList correctWhenOneOf;
};

// Whether a code gate of the column keeps this card's value out of it.
bool ColumnGatedOut(const CardColumn &c, const CardCode &card);

// What the editor checks before a card is added, saved or sent, in order.
enum class CheckStepKind {
    OwnKind,  // the kind is the name rule's own-kind entry and the own kind is empty
    Cleaned,  // the field trimmed, line breaks to blanks, backslashes to "/", written back; empty
    Gtin,     // by the card kind: its GTIN question when the GTIN isn't `gtinLength` long; the existing card
    KindDone, // the step's card kind needs nothing further
    Required, // the field's trimmed text empty
    // Further steps.
    Trimmed,        // the field trimmed and written back; empty
    NotZero,        // the field read as a whole number (0 when it is none) is 0
    SetComposition, // the step's card kind: the set grid's first component tested, then the check ends
    // Value checks.
    DecimalPoint, // every comma of the field a point, written back; empty when trimmed
    // A question in the middle of the check.
    Question, // the step's `passes` hook false: its message asked ("%1" the field's trimmed text);
              // OK goes on with the next step, Cancel ends the check there
    // A refusal by the group's own test.
    Refused, // the step's `passes` hook false: its message shown, the check ends there
    // Checks of a value's shape.
    NumberInRange, // the trimmed text before the first colon (the whole text without one), unless it is
                   // `exceptText`, not a whole number from `minValue` to `maxValue` (no number counts as outside)
    Contains,      // the trimmed text does not hold `needle`
    // --- OKPD2 and code checks ---
    Okpd2Format, // the trimmed text has no "." at its 3rd, 6th and 9th characters (a shorter one has none), or
                 // is shorter than `minLength` ("XX.XX.XX.XXX": 12)
    MinLength,   // the trimmed text is shorter than `minLength` (its emptiness is a Required step's)
};

struct CardDescriptor;

struct CheckStep {
    CheckStepKind step = CheckStepKind::Required;
    const char *field = ""; // the control checked and focused
    QString message;
    QString cardKind;             // OwnKind: skipped for this card kind; KindDone: the card kind that passes
    const char *whileTicked = ""; // the step runs only while this box is ticked
    bool asTyped = false;         // Required: the text tested as it stands, untrimmed

    // --- Value checks ---
    QString exceptKind;     // the step is skipped for this card kind ("Набор" has no volume)
    QList<int> gtinLengths; // Gtin: the lengths that ask nothing (13 or 14); empty: the editor's `gtinLength`

    // --- A question in the middle of the check ---
    // Question: the group's test of the card (a windowless function of its folder); true asks nothing.
    bool (*passes)(const CardDescriptor &d, const QHash<QString, QString> &values) = nullptr;

    // --- A field painted by its failed step ---
    // The step's refusal or question paints its field RGB(255, 221, 221) until its text changes.
    bool paints = false;
    // --- Checks of a value's shape ---
    int minValue = 0; // NumberInRange: the range, both ends included
    int maxValue = 0;
    QString exceptText; // NumberInRange: the text that passes as it is ("НЕ КЛАССИФИЦИРОВАНО")
    QString needle;     // Contains: what the text must hold (":::")
    // The step is skipped while this control's trimmed text is one of `unlessValues` (a category
    // whose card leaves the value out).
    const char *unlessField = "";
    QStringList unlessValues;

    // --- OKPD2 and code checks ---
    int minLength = 0;       // Okpd2Format, MinLength
    QStringList exceptKinds; // the step is skipped for these card kinds too ("Набор", "Набор ИМ")
    bool dropsDown = false;  // the refusal drops the field's list down instead of focusing it

    // --- What a question's answer writes ---
    // Question: what OK and Cancel write before the check goes on or ends: a check box "1" ticked and
    // "0" cleared, its click handler run either way; any other field takes the text. OK may also bring
    // the editor's first tab to the front.
    QList<FieldValue> onOk;
    QList<FieldValue> onCancel;
    bool okShowsFirstTab = false;
};

// The editor's own rules beside its fields and columns.
struct CardEditorRules {
    QList<CheckStep> check;
    QStringList gtinQuestions; // by card-kind entry; empty: no GTIN required
    int gtinLength = 13;
    QStringList otherLayoutGroups; // groups (a heading's first four characters) whose rows take the other layout
    QString mixedLayouts;          // refused: a card of the one layout into a table of the other
    // The permit switch: ticked, the refusal field takes the permit fields' place under the label of one of them.
    const char *refusalField = "";
    const char *refusalLabelField = "";
    QString refusalLabel;
    QStringList permitFields;
    QStringList keptOnClear;        // fields the clearing of the editor leaves as they are
    const char *countryButton = ""; // writes the editor's country into every row
    // Correcting a row: the check first, and the card kinds whose rows are never rewritten.
    bool checkOnCorrect = false;
    QStringList uncorrectableKinds;
    QString uncorrectableText;
};

// What the GTIN buttons say: a text, or one before and after the status text or reason.
struct GtinTexts {
    QString generateNoConnection; // empty: the status message
    QString generateStatus = QStringLiteral("Ошибка (%1) при генерации GTIN. Описание: ");
    QString refusalBefore = QString(8, QLatin1Char(' ')); // around the catalogue's reason
    QString refusalAfter = QStringLiteral("\r\nНо Вы можете создавать технические карточки для перемаркировки");
    // The kind entry a refusal selects, found by its text (a list without it keeps its kind);
    // empty: the refusal is only told.
    QString refusalKind = QStringLiteral("Техническая карточка");
    QString availableNoConnection = QStringLiteral("Сервер Национального каталога не доступен. Попробуйте позже");
    QString availableStatus = QStringLiteral("Ошибка (%1) при получении GTIN. Описание: ");
    QString availableNone; // empty: none said
    // "Сгенерировать" over a card kind without a GTIN only empties and disables the GTIN box.
    bool generateNeedsGtinKind = false;
};

// --- Workbooks ---

// The national website's technical-card template ("Tnved" and "value" under the titles) made
// a table of technical cards: its three rows under the titles dropped, then, when a data row
// is left, columns titled, emptied and the card kind written.
struct WorkbookTemplateConversion {
    bool convert = false;
    QString message; // shown when such a template is opened
    QList<QPair<int, QString>> titles;
    QList<int> emptied;
    int kindColumn = -1;
    QString kindText = QStringLiteral("Техническая карточка");

    // --- The layout of another group ---
    // While the first card row's column 0 (trimmed) is `otherGroup`, these titles, emptied columns and kind
    // column stand for the ones above (a linen template lies otherwise). Empty: one layout for every template.
    QString otherGroup;
    QList<QPair<int, QString>> otherTitles;
    QList<int> otherEmptied;
    int otherKindColumn = -1;
};

// --- Settings ---

enum class SettingSection {
    InnAsTyped,   // [<participant INN as typed>]
    InnTrimmed,   // [<participant INN trimmed>]
    ProductGroup, // [<ProductGroup>]
};

enum class SettingType {
    Date, // "dd.mm.yyyy"
    Integer,
    Text,
    Flag,   // 1 / 0; any number but 0 reads as true
    Secret, // the producer's API key: the credential store, never the file
};

struct CardSettingKey {
    const char *key = "";
    SettingSection section = SettingSection::InnAsTyped;
    const char *control = ""; // the control it shows in, "" none
    SettingType type = SettingType::Text;
    QString defaultValue{};  // a Date: "today" for the current date
    bool stored = true;      // false: read (or set) but never written
    QString standardValue{}; // what "Стандартные настройки" puts in; a Date may say "today"
    QString label{};         // a flag's check-box caption
    // What opening the settings tab shows when the key is missing; empty: `defaultValue`.
    QString tabDefault{};
    // What activation shows for a stored date that does not read; empty: `defaultValue`.
    QString unreadableValue{};

    // --- Settings read paths ---
    // A key not stored still shows the file's value when the settings tab opens (another form
    // may have written it); a stored date that does not read shows the tab's default.
    bool tabReadsFile = false;
    // With an INN typed, activation leaves the control as it stands (without one it shows the default).
    bool activationKeeps = false;
};

// How a form's settings tab saves and resets, where forms differ.
struct SettingsTabRules {
    bool askBeforeStandard = true; // "Стандартные настройки" asks before it saves
    bool emptyKeyKept = false;     // saving an empty API key keeps the stored one and the one in use
    bool nameOnActivate = false;   // every activation rebuilds the product name
};

// --- Sets ("NABOR") ---

// A GTIN prefix the set editor looks at for one set kind: `required`, the kind takes only cards
// whose GTIN begins with it; otherwise it refuses them. A refusal says `text`.
struct SetKindPrefix {
    QString kind; // the card-kind entry of the set editor
    QString prefix;
    bool required = false;
    QString text;
};

// What the sets table's check, its feed and the set editor take from the group.
struct SetRules {
    int maxSets = 100;             // sets in one feed
    int tnvedChars = 0;            // the feed's "tnved": the first n characters of the code; 0 the whole code
    int compositionAttrId = 16271; // the set's composition text
    int totalAttrId = 23821;       // the number of units in the set
    QString sentText = QStringLiteral("Карточки наборов успешно отправлены на модерацию. Присвоен feed_id ");
    QString draftsText = QStringLiteral("Черновики карточек наборов успешно созданы. Присвоен feed_id ");
    // A card whose GTIN begins so is refused by the set editor with the text; empty: none.
    QString refusedPrefix;
    QString refusedPrefixText;
    // A 14-digit GTIN beginning with "0" (a component's or the set's) written back as 13 digits.
    bool dropLeadingZero = false;
    // Said when the sets table holds no set to send (nothing is sent); empty: nothing said.
    QString noSetsText;

    // --- The editor's set without components ---
    // The one-card set sends only the components with both a GTIN and a count; with none, it
    // leaves `set_gtins` out and describes the set by its composition memo and unit count
    // (each when filled) after the group's attribute.
    // (The set item's shape: its composition and count stand in only for missing components.)
    bool bareSetAttrs = false;

    // --- One grouping rule for the sets table's check and feed ---
    // The feed starts a set at a row with a set GTIN, the check at a row with a name: a row with
    // a set GTIN and no name is refused by the check (naming the row), so no component joins
    // a set the check never saw.
    bool gtinNeedsName = false;

    // --- GTIN prefixes by the set kind ---
    // Each set kind's rule for the cards it takes (industrial-marking sets only "04" cards, plain
    // sets none of them); a kind none names takes any card.
    QList<SetKindPrefix> kindPrefixes;
};

// --- The card table's group tools ---

enum class GroupToolKind {
    OrderSheet,  // a client's order sheet turned into card rows, unlisted values reported
    GtinsByName, // the listed own cards' GTINs and ids written into the rows of their name
    Hook,        // the group form's own handler (CardForm::GroupToolClick), built from the shared steps
    OrderRework, // an order table made technical cards by the descriptor's rework rules
};

// A small button of the card table's tool bar that a group has.
struct GroupTool {
    const char *button = ""; // the control's name
    QString caption;
    QString hint;
    GroupToolKind kind = GroupToolKind::OrderSheet;
    const char *handler = ""; // Hook: the handler's name the group form answers to ("sbCheckClick")
};

// How a client's order sheet becomes card rows; columns are the card row's, -1 none.
struct OrderSheetRules {
    QStringList sheetTitles;           // the sheet's own layout: these titles from column 0 on
    QList<QPair<int, int>> moves;      // its columns copied (from, to), in this order
    QList<int> emptied;                // then emptied below the titles
    QList<QPair<int, QString>> titles; // then titled so
    int minColumns = 16;               // a narrower table is widened ...
    int widenTo = 26;                  // ... to this many columns first
    int quantity = -1, name = -1, brand = -1, articleType = -1, article = -1, kind = -1, colour = -1, gender = -1,
        sizeType = -1, size = -1, composition = -1, tnved = -1, standard = -1, country = -1, gtin = -1, cardKind = -1,
        goodId = -1;
    QString noBrand;                // the brand of a row without one
    QString articleTypeText;        // the article kind of a row without one
    QString noSizeType;             // the size type of a row without one: its size stays out of the name
    QString cardKindText;           // the card kind every row gets
    const char *standardField = ""; // the regulation list whose entry an empty regulation gets
    int standardEntry = 0;
    QList<QPair<QString, QString>> countryNames;   // a country as written, read as the list's name
    NameRule nameRule;                             // fields are the card row's columns by number ("5")
    QStringList allowedKinds;                      // the kinds the check accepts; empty: the form's kind list
    QString countriesFile, coloursFile, kindsFile; // beside the program, the values not in the lists
    QString gtinTitle, goodIdTitle;                // the two columns the cards by name fill

    // --- A regulation without a list ---
    // The regulation an empty one gets where the form has no regulation list (`standardField` "").
    QString standardText;
};

// --- What the main window and the national-system window ask of the group ---

// The row texts of the cards of a product/info or product/search reply in the group's
// layout (";"-separated, a sequence number and the GTIN first); false with nothing
// appended when the reply has no readable, non-empty `results`. Accepted GTINs go to gtins.
using GtinRowsFn = bool (*)(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);

struct GroupServices {
    // Row 0 of the main code table's header from column 0, over its shown columns.
    QStringList codeTableTitles;
    // Row 0 of the national-system window's grid for the GTIN list: columns below
    // `orderGridShownFrom` are always titled, then up to `orderGridWideFrom` while not
    // hidden, and from there while wider than 10 pixels.
    QStringList orderGridTitles;
    int orderGridShownFrom = 3;
    int orderGridWideFrom = 8;
    GtinRowsFn gtinRows = nullptr;
    // The TN VED reference tree: one line per node, a tab per level, then "code: description".
    QStringList (*tnvedTree)() = nullptr;
    // A new analogous card runs the form's show handler before the card is prepared.
    bool analogueRunsShow = true;
    // The analogous card's kind runs its handler once chosen; the caption the box around the
    // GTIN takes then, empty: it keeps its own.
    bool analogueKindHandler = false;
    QString analogueCaption = QStringLiteral("Техническая карточка (новая)");

    // --- Records the participant's settings choose ---
    // The GTIN list's records where the participant's own settings (under the main window's INN,
    // empty without one) decide which are kept; used in place of `gtinRows` where set.
    bool (*gtinRowsOfInn)(const QString &inn, const QString &reply, bool onlyPublished, QStringList &rows,
                          QStringList &gtins) = nullptr;

    // --- A product-info answer without cards ---
    // Said when the group's records find no readable, non-empty `results` in an answer; empty:
    // nothing said.
    QString noCardsText;
};

// --- The card table's check before its feed, as one block ---

// Cells that must not be empty (trimmed), on every data row or on those whose column
// `whenColumn` (trimmed) is `whenText`; "%1" in the message is the first row that fails.
struct RequiredCells {
    QList<int> columns;
    int whenColumn = -1;
    QString whenText;
    QString message;
};

// A form that gives this block (`used`) checks its table so: at most `maxCards` rows
// (`tooManyCards`, "%1" the most), every row's card kind one of `kinds` (`kindRefusal`),
// every ten-digit code exactly ten characters, the columns `upperCase` trimmed and upper-cased
// in place, every cell cleaned (backslash to "/", line breaks to blanks), then `required`
// in turn, row by row. Missing GTINs are asked for in batches of `gtinBatch` with
// `batchPauseMs` between them; the feed's status is read `pollWaitMs` after the table's feed
// and `otherPollWaitMs` after the others.
struct TableCheck {
    bool used = false;
    int maxCards = 500;
    QString tooManyCards;
    QStringList kinds;
    QString kindRefusal;
    QList<int> upperCase;
    QList<RequiredCells> required;
    bool checkGtins = true; // every GTIN a GTIN (13 digits, the last the check digit)
    int gtinBatch = 100;
    int batchPauseMs = 5000;
    int pollWaitMs = 5000;
    int otherPollWaitMs = 3000;

    // --- Own kinds and colours ---
    // After the upper case: a row whose kind is "НЕТ В СПРАВОЧНИКЕ" without its own kind stops the send.
    bool ownKinds = false;
    // The colour question names only colours that are not empty and not among what the colour
    // box completes typing from (`headings.colourCompletion`), rather than every colour outside
    // its drop-down list.
    bool coloursOfCompletion = false;
};

// --- A card made by analogy ---

// What "Создать аналогичный товар" makes of the public card loaded into the editor. The new
// card never keeps the catalogue id of the card it was made from (a feed with that id would
// rewrite another participant's card).
struct AnalogueCardRules {
    bool technicalKind = true; // the kind list's entry "Техническая карточка" is selected
    bool gtinEnabled = false;  // the emptied GTIN box stays open for typing
    // --- Marketplace card kinds ---
    // The kind list's entry `technicalKind` selects ("Карточка ИМ" where the list has no technical card).
    QString kindText = QStringLiteral("Техническая карточка");
};

// --- A code chooses entries of other fields ---

// What choosing a ten-digit code writes into other fields of the editor (a fur garment's code:
// its fur kind and the garment). Every preset that holds the code is written, in order.
// A drop-down list a code fills anew: its entries, the one selected (-1 none) and whether the
// list can then be changed.
struct FieldEntries {
    const char *control = "";
    QStringList entries;
    int selected = 0;
    bool enabled = true;
};

struct CodePreset {
    QStringList codes;       // the beginnings of the codes it holds ("4303109010"); empty: every code
    bool otherCodes = false; // instead: every code that no preset with codes holds
    QList<FieldValue> values;

    // --- Lists a code fills ---
    // Written before `values` (a toy's code offers its categories, choosable or not, and the
    // OKPD2 codes of a game).
    QList<FieldEntries> lists;
};

struct CardDescriptor {
    // Identity.
    QString caption;          // the group selector's caption
    QString productGroup;     // ProductGroup
    QString fileTag;          // group part of file names (GtinBase)
    QString formClass;        // "TNC_lp_frm"
    QString descriptionClass; // "Tlp_OpisanieFRM"
    QString windowCaption;
    QStringList cardKinds; // entries of the card-kind list
    // The GtinBase file takes its group part from the main window's chosen group, as the saved
    // list does, rather than from this form's own caption.
    bool gtinBaseByMainCaption = false;

    // The editor.
    QList<EditorField> fields;

    // The card table.
    QList<CardColumn> columns;    // "TK": one prepared card a row
    QStringList listColumns;      // "AL": own cards listed from the catalogue
    int tableWidth = 31;          // columns the "TK" table is given; the card columns lie within
    int hideBelowWidth = 20;      // fitted columns narrower than this hide
    bool titlesOnlyShown = false; // titles are written only over shown columns
    bool setsMode = true;         // the table can hold sets ("NABOR")
    QStringList setColumns;       // the sets table's titles ("NABOR"), in order
    CardEditorRules editor;
    GtinTexts gtinTexts;
    // The prepared cards' table: column 0 keeps its own title (else "Гр.ТНВЭД" / "Код ТНВЭД"),
    // adding a card leaves the search panel as it is, and an unknown status of an archived
    // card is drawn as archived.
    bool ownFirstTitle = false;
    bool addShowsSearch = true;
    bool archivedUnknownGrey = false;
    // "Добавить в таблицу" wide without prepared rows, narrow beside them.
    int addButtonWide = 448, addButtonNarrow = 412;
    // The card table's mode as the first show and a clearing leave it (else "TK"), the search
    // text as typed (else trimmed), and a status filter that keeps only the whole status.
    bool showKeepsMode = false;
    bool clearKeepsMode = false;
    bool searchUntrimmed = false;
    bool searchCaseSensitive = false; // the search compares letters as they stand (else in lower case)
    bool filterWholeStatus = false;
    // Every show lists own cards ("AL") again while the card table holds no rows (prepared
    // rows kept from the last show stay prepared, or the next card added would empty them).
    bool showListsOwnCards = false;
    // Workbooks of the card table: the columns an opened sheet keeps (0: all of them) and the
    // columns whose date cells are written "dd.mm.yyyy".
    int workbookColumns = 0;
    QList<int> workbookDateColumns;
    // Opening a workbook: the open dialog's title and filter, the first cells of a row that must
    // all be blank for the row to be dropped, and whether the website's import template is refused.
    QString workbookOpenTitle = QStringLiteral("Выбор файла шаблона для Национального каталога");
    QString workbookOpenFilter = QStringLiteral("Файлы шаблонов для Национального каталога(*.xlsx)|*.xlsx");
    int workbookBlankColumns = 3;
    bool workbookRefusesTemplate = true;
    // The website's template converted into technical cards instead (when `convert`); neither
    // refused nor converted, it opens as any sheet.
    WorkbookTemplateConversion workbookTemplate;
    // An opened card sheet puts its selected row into the editor, as a click on the table would.
    bool workbookRowClick = true;

    // Settings.
    QList<CardSettingKey> settings;
    QString nameGroupCaption;   // caption of the name-composition group
    QStringList guidance;       // paragraphs of the settings tab's memo
    bool checkInnOnSave = true; // saving refuses an empty or invalid INN
    SettingsTabRules settingsTab;

    // Messages.
    QString status0Text; // the catalogue status-0 wording of this form

    // Headings and name.
    HeadingRules headings;
    CardKindRules cardKindRules;
    NameRule name;
    // Feeds.
    FeedRules tableFeed;  // the card table's rows, sources are column titles
    FeedRules editorFeed; // the editor's card, sources are control names
    int setGroupAttrId = 23768;
    int catalogueGroupId = 0;                             // the group's id in the catalogue, a set's only attribute
    QString (*categoryId)(const QString &name) = nullptr; // the category's id as text; empty unknown
    // The form's own authorisation, keep-alive and exchange log of some catalogue calls.
    NkCallPolicies calls;
    FeedSending sending; // the form's own words and ways of sending
    // Own cards listed and loaded by GTIN, their details as card rows and the GTIN base file.
    OwnCardRules ownCards;
    CardRowRules cardRow;
    GtinBaseRecipe gtinBase;
    // Publishing the listed cards.
    PublicationRules publication;
    // Sets and the card table's group tools.
    SetRules sets;
    QList<GroupTool> tools;
    OrderSheetRules orderSheet;
    OrderReworkRules orderRework;
    GtinByNameRules gtinsByName; // a name column set: the GtinsByName tool's own rules

    // What the main window and the national-system window ask of the group.
    GroupServices services;

    // Package levels: the form holds a package grid (sgUpak) that opens the package dialog;
    // with packageRowsBack the dialog also writes its rows and feed ids into the form.
    bool packageGrid = false;
    bool packageRowsBack = false;

    // --- Kinds by category and the table's check block ---
    // The kind box follows the chosen category (`headings.categoryKinds`, names compared
    // exactly); a category no list names offers `otherCategoryKind` alone (empty: nothing).
    bool kindsFollowCategory = false;
    QString otherCategoryKind;
    TableCheck tableCheck;

    // --- Package grid actions and the code-table fill ---
    // The package grid's new rows can be deleted (sbDelUpak, its pop-up "Удалить"), the grid
    // rests empty and hidden until a card read by GTIN fills it with the card's levels.
    bool packageRowsEditable = false;
    // The main code table filled with the attributes of its GTINs' cards.
    CodeFillRules codeFill;

    // --- A card made by analogy, and the public card of a typed GTIN ---
    AnalogueCardRules analogue;
    // The editor's button (a Button field) that reads the public card of the GTIN typed in the
    // GTIN box into the editor as it stands: the fields the card names take its values, the
    // others keep theirs, its package levels join the grid's rows. "": the editor has none.
    const char *cardSearchButton = "";
    // The lengths the typed GTIN may have for that button, and what it says to any other.
    QList<int> cardSearchLengths{13, 14};
    const char *cardSearchRefusal = "Введите ГТИН или EAN-13 для заполнения реквизитов";

    // --- A code chooses entries of other fields ---
    // Written when the user chooses or types a code (not when the form sets one), and when a card
    // read from the catalogue chooses its code entry; never for an empty code or a set. Then the
    // name is rebuilt.
    QList<CodePreset> codePresets;
    // --- Statuses that count as drafts ---
    // The listed cards' detailed statuses, compared whole, that show "Отправить все на модерацию" after a
    // download and after the status filter (archived cards left out either way). Empty: a status that
    // holds "Черновик".
    QStringList listedDraftStatuses;
    QStringList filteredDraftStatuses;

    // --- A card read into the editor ---
    // The search by the typed GTIN and the double click on a listed card empty the editor and the
    // package grid before the card is read, so nothing of the card before stays beside it (else
    // the search keeps what the new card doesn't name and adds its levels to the old ones).
    bool readClearsEditor = false;
    // The kind the editor takes from a card read; a kind its list lacks selects its first entry
    // (TechSimSet: a technical card selects none).
    KindOrder editorKindOrder = KindOrder::OfGroup;

    // --- Workbooks as wide as the table ---
    // An opened card sheet keeps the columns of the form's "TK" table (`tableWidth`), whatever
    // `workbookColumns` says: a table saved whole is read back whole, its last columns (the
    // catalogue id and status) too.
    bool workbookAtTableWidth = false;

    // --- The program log ---
    // The lines the form writes to the program log (while it is on) as it begins and ends its
    // showing and each activation; an empty line is not written.
    QString logShowing, logShown, logActivating, logActivated;
};

// Every built group's descriptor, in the order of the groups' folders (the lint walks them).
QList<const CardDescriptor *> AllDescriptors();
// The built group's descriptor of the selector's caption, compared whole; nullptr for any other.
const CardDescriptor *DescriptorOfCaption(const QString &caption);

// The 10-digit TN VED code box and its "?" button to the reference, in the panel "pTnved",
// as every group's editor has them.
EditorField TnvedCodeField();
EditorField TnvedReferenceButton();

// The control of the field with this role; empty without one.
QString FieldOfRole(const CardDescriptor &d, FieldRole role);
// The card column written from / loaded into this field; -1 none (an empty name too).
int ColumnOfField(const CardDescriptor &d, const QString &control);
// The card column of the field with this role; -1 none.
int ColumnOfRole(const CardDescriptor &d, FieldRole role);

} // namespace nk
