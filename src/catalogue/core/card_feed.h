#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

class StringTable;

// The feeds of a card form, built from its descriptor's feed rules: every data row of the
// card table, the editor's one card (or set), and a package level of a card; the answers
// to them as the user reads them. Texts go through the JSON library, so a quote, a
// backslash or a line break in a value reaches the catalogue as that character.
namespace nk {

// A cell left out of a feed: row (1 the first data row), column and its title.
struct FeedCell {
    int row = 0;
    int col = 0;
    QString title;
};

// The card table's feed. With a refusal nothing is to be sent.
struct TableFeed {
    nlohmann::ordered_json feed = nlohmann::ordered_json::array();
    QString refusal;
    QList<FeedCell> droppedDates; // a permit date that doesn't read: its attribute left out
};
// Every data row of the table (row 0 the titles) as one item. The refusals: no card in the
// table; a group that is not a whole number or 0 ("В строке N указана не существующая
// группа ТН ВЭД"); a catalogue id that is not a whole number. An empty type cell of a rule
// that gives one is written into the table too.
TableFeed BuildTableFeed(const CardDescriptor &d, StringTable &table, int moderation);
// The table's feed as it is sent: its JSON text, the table rules' spaced attributes written so.
QByteArray TableFeedText(const CardDescriptor &d, const TableFeed &built);
// The permit dates of the table that would be left out: the document is named and its date
// is empty or doesn't read as "dd.MM.yyyy".
QList<FeedCell> UnreadableDates(const CardDescriptor &d, const StringTable &table);

// One component of the editor's set: the set grid's "ГТИН" and "Кол-во".
struct SetComponent {
    QString gtin;
    QString quantity;
};
// The data rows of the set grid (row 0 the titles; columns ГТИН, Кол-во); empty rows skipped.
QList<SetComponent> SetComponents(const StringTable &grid);

// The set editor's composition memo and unit count, as the editor's values name them.
inline constexpr char kSetCompositionMemo[] = "mmSostavNabor";
inline constexpr char kSetUnitCount[] = "edKolNabor";

// What the editor's values hold for a GroupBox or Panel field while it is open (not hidden or
// collapsed); empty while it is not.
inline constexpr char kPanelOpen[] = "1";

// The editor's card: the values by control name (a check box "1" when ticked, a date
// "dd.MM.yyyy"). A feed of one item; with a refusal (a catalogue id or a set count that is
// not a whole number) nothing is to be sent.
struct EditorFeed {
    nlohmann::ordered_json feed = nlohmann::ordered_json::array();
    QString refusal;
};
EditorFeed BuildEditorFeed(const CardDescriptor &d, const QHash<QString, QString> &values,
                           const QList<SetComponent> &set, int moderation);

// The attributes the editor's feed sends only while the optional-attributes box is ticked.
QSet<int> OptionalBoxAttrs(const CardDescriptor &d);

// A package level of an existing card.
struct PackageLevel {
    QString goodId;
    QString containedGtin;
    QString packageGtin;
    QString count; // units in the package
    QString levelText;
    QString name;
};
// "inner-pack" for "Групповая", "box" for every other level.
QString PackageLevelCode(const QString &levelText);
struct PackageFeed {
    nlohmann::ordered_json feed = nlohmann::ordered_json::array();
    QString refusal; // the card id or the count not a whole number
};
PackageFeed BuildPackageFeed(const PackageLevel &level, int moderation);

// A package row of a form's package grid (row 0 the titles): the data row whose column 0
// holds the package GTIN, else a new row at the end; columns 0 to 5: package GTIN, count,
// level text, name, contained GTIN, "Новая".
void UpsertPackageRow(StringTable &grid, const QString &packageGtin, const QString &count, const QString &levelText,
                      const QString &name, const QString &containedGtin);

// The new rows ("Новая") of a package grid (row 0 the titles; columns package GTIN,
// count, level text, name, contained GTIN, status) as one feed item of the card: the
// trade unit first, then each new level, to moderation. `rows` are the grid rows it holds;
// empty with nothing to send. A refusal when the card id or a count is not a whole number.
struct PackageRowsFeed {
    nlohmann::ordered_json feed = nlohmann::ordered_json::array();
    QList<int> rows;
    QString refusal;
};
PackageRowsFeed BuildPackageRowsFeed(const QString &goodId, const QString &tradeUnitGtin, const StringTable &grid);

// What a feed's answer means to the user; feedId is set only when the feed was accepted.
struct FeedAnswer {
    QString message;
    QString feedId;
};
// The card table's feed (status0Text: the form's wording of "no reply"; words: its own texts).
FeedAnswer TableFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text);
FeedAnswer TableFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text,
                           const FeedSending &words);
// The editor's feed.
FeedAnswer EditorFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text);
FeedAnswer EditorFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text,
                            const FeedSending &words);
// A package level's feed.
FeedAnswer PackageFeedAnswer(int status, const QString &reply, int moderation, const QString &status0Text);
// The feed of a package grid's new rows.
FeedAnswer PackageRowsFeedAnswer(int status, const QString &reply, const QString &status0Text);

} // namespace nk
