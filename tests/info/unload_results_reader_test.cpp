// The result list is read result by result: a repeated list or a cut-off reply must leave
// no row, number or error title of what came before.
#include "info/core/unload_calls.h"

#include <gtest/gtest.h>

// Row 0 of the table holds the titles and the results start at row 1, hence the i + 1 below.
TEST(UnloadResultsReader, ListsOfAwkwardShapes)
{
    const struct {
        const char *name;
        const char *reply;
        // False keeps the rows whose status is exactly AVAILABLE; NOT_AVAILABLE contains the word
        // but is left out.
        bool all;
        QStringList ids; // column 1 of the listed rows
        QString errorTitle;
    } cases[] = {
        {"the list repeated after an error",
         R"({"list":[{"id":"a","errorMessage":"сбой"}],"list":[{"id":"b"},{"id":"c"}]})",
         true,
         {"b", "c"},
         QString()},
        {"the available ones of a repeated list",
         R"({"list":[{"id":"a","available":"AVAILABLE"}],"list":[{"id":"b","available":"NOT_AVAILABLE"},)"
         R"({"id":"c","available":"AVAILABLE","errorMessage":" x "}]})",
         false,
         {"c"},
         QStringLiteral("Ошибка")},
        {"cut off in the list", R"({"list":[{"id":"a","errorMessage":"сбой"},{"id":)", true, {}, QString()},
        {"the list replaced by a text", R"({"list":[{"id":"a"}],"list":"none"})", true, {}, QString()},
        {"keys that begin alike", R"({"lists":[{"id":"a"}],"lis":[{"id":"b"}]})", true, {}, QString()},
        {"an id with escapes", R"({"list":[{"id":"a\"\\\u0416"}]})", true, {"a\"\\Ж"}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const unload::ResultTable table = unload::ReadResults(QString::fromUtf8(c.reply), c.all);
        // ASSERT, because the loop indexes rows by the expected count.
        ASSERT_EQ(table.listed(), c.ids.size());
        for (int i = 0; i < c.ids.size(); ++i) {
            // Numbers count the listed rows, not their place in the reply: "c" comes second in its
            // list but gets 1.
            EXPECT_EQ(table.rows[i + 1].value(0), QString::number(i + 1));
            EXPECT_EQ(table.rows[i + 1].value(1), c.ids[i]);
        }
        // Column 7 has a title just when a listed row carries an error. In the first case the
        // error belonged to the replaced list, so the title must go with it.
        EXPECT_EQ(table.rows[0].value(7), c.errorTitle);
    }
}
