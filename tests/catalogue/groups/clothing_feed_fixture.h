#pragma once
// The clothing forms' feeds without a window: an editor card of a unit card's values with a
// case's own, a prepared table of a unit row with a case's own cells, and the table's check.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <QHash>
#include <QSet>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Control names and their texts; cell columns and their texts.
using ClothingFeedValues = std::vector<std::pair<const char *, const char *>>;
using ClothingFeedCells = std::vector<std::pair<int, const char *>>;

// The editor's feed of `base` overwritten by `own`, or "refused: " and the refusal.
inline std::string ClothingEditorFeed(const nk::CardDescriptor &d, const ClothingFeedValues &base,
                                      const ClothingFeedValues &own, int moderation)
{
    QHash<QString, QString> values;
    for (const ClothingFeedValues &v : {base, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    const nk::EditorFeed feed = nk::BuildEditorFeed(d, values, {}, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

// The 31-column prepared table: the form's titles, then a row of `base` overwritten by each row's cells.
inline StringTable ClothingFeedTable(const nk::CardDescriptor &d, const ClothingFeedCells &base,
                                     const std::vector<ClothingFeedCells> &rows)
{
    StringTable table;
    table.SetColCount(31);
    table.SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < d.columns.size(); ++c)
        table.SetCells(c, 0, d.columns.at(c).title);
    for (int r = 0; r < int(rows.size()); ++r)
        for (const ClothingFeedCells &cells : {base, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, U(text));
    return table;
}

// The table's feed, or "refused: " and the refusal.
inline std::string ClothingTableFeed(const nk::CardDescriptor &d, StringTable &table)
{
    const nk::TableFeed feed = nk::BuildTableFeed(d, table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

// One row's table check.
struct ClothingTableProblem {
    const char *name;
    ClothingFeedCells own;
    const char *problem; // the beginning of the problem's text; "" none, "*" any
};

inline void ExpectClothingTableProblems(const nk::CardDescriptor &d, const ClothingFeedCells &base,
                                        const std::vector<ClothingTableProblem> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StringTable table = ClothingFeedTable(d, base, {c.own});
        const nk::SendCheck check = nk::CheckTableRows(d, table);
        const QString problem = U(c.problem);
        if (problem.isEmpty()) {
            EXPECT_FALSE(check.has_value()) << (check ? check->message.toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(check.has_value());
        if (problem != U("*")) {
            EXPECT_TRUE(check->message.startsWith(problem)) << check->message.toStdString();
        }
    }
}

// The table's own words reach the catalogue as they stand, trimmed: each text typed into the
// name, brand, article and composition of a row.
inline void ExpectClothingTableWordsParseBack(const nk::CardDescriptor &d, const ClothingFeedCells &base,
                                              const std::vector<const char *> &texts)
{
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        StringTable table = ClothingFeedTable(d, base, {{{1, text}, {2, text}, {4, text}, {10, text}}});
        const nlohmann::json item = nlohmann::json::parse(ClothingTableFeed(d, table)).at(0);
        const std::string trimmed = U(text).trimmed().toStdString();
        EXPECT_EQ(item.at("good_name"), trimmed);
        EXPECT_EQ(item.at("brand"), trimmed);
        EXPECT_EQ(item.at("good_attrs").at(0).at("attr_value"), trimmed);
        EXPECT_EQ(item.at("good_attrs").at(5).at("attr_id"), 2483);
        EXPECT_EQ(item.at("good_attrs").at(5).at("attr_value"), trimmed);
    }
}

// The name-composition boxes as the settings tab starts them.
inline QSet<QString> ClothingStandardNameFlags()
{
    return {U("cbZPol"), U("cbBrand"), U("cbColor"), U("cbRazmer"), U("cbArt")};
}

struct ClothingNameCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> texts;
    int gender;
    QSet<QString> more; // boxes ticked besides the standard ones
    const char *expected;
};

// The name of a case's fields, with no brand ("Без товарного знака") and an article, the
// standard boxes and the case's ticked.
inline QString ClothingName(const nk::CardDescriptor &d, const ClothingNameCase &c)
{
    nk::NameInputs in;
    in.texts = {{U("ACcbBrand"), U("Без товарного знака")}, {U("cbArtikul"), U("Артикул")}};
    for (const auto &[field, text] : c.texts)
        in.texts.insert(U(field), U(text));
    in.entries.insert(U("cbPol"), c.gender);
    in.flags = ClothingStandardNameFlags() + c.more;
    return nk::BuildName(d.name, in);
}
