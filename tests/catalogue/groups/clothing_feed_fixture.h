#pragma once
// The clothing forms' feeds without a window: an editor card of a unit card's values with a
// case's own, a prepared table of a unit row with a case's own cells, and the table's check.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_send_rules.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <QHash>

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
