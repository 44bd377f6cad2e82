// The column "Прикреплять РД к кодам" of the automotive-fluids and chemistry card tables: written
// only while a permit document is named, and a correction without one leaves it as it was.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/groups/autofluids/core/autofluids_descriptor.h"
#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using PermitColumnValues = std::vector<std::pair<const char *, const char *>>;

// Builds table rows straight from editor values, without a window, and compares one cell: the
// column of cbAutoRD. The same cases run over both descriptors, so the two groups must keep the
// same rule. Filled edSGR, edDS or edSS makes the cell "ДА" or "НЕТ" by the tick; with none of
// them an added row gets an empty cell and a corrected one keeps its old text.
TEST(PermitDocumentColumn, WrittenOnlyWithAPermitDocument)
{
    const struct {
        const char *name;
        nk::RowWrite how;
        PermitColumnValues own;
        const char *before; // the row's cell before a correction
        const char *after;
    } cases[] = {
        {"added without a document", nk::RowWrite::Add, {{"cbAutoRD", "1"}}, "", ""},
        {"added with a registration", nk::RowWrite::Add, {{"cbAutoRD", "1"}, {"edSGR", " RU.77 "}}, "", "ДА"},
        {"added with a declaration, unticked", nk::RowWrite::Add, {{"edDS", "ЕАЭС N RU Д"}}, "", "НЕТ"},
        {"added with a certificate", nk::RowWrite::Add, {{"cbAutoRD", "1"}, {"edSS", "РОСС RU"}}, "", "ДА"},
        {"blanks are no document", nk::RowWrite::Add, {{"cbAutoRD", "1"}, {"edSGR", "  "}, {"edSS", " "}}, "", ""},
        {"the refusal switch does not matter",
         nk::RowWrite::Add,
         {{"cbAutoRD", "1"}, {"cbNoSert", "1"}, {"edDS", "ЕАЭС N RU Д"}},
         "",
         "ДА"},
        {"corrected without a document keeps the cell", nk::RowWrite::Correct, {}, "ДА", "ДА"},
        {"corrected with a document rewrites it", nk::RowWrite::Correct, {{"edSS", "РОСС RU"}}, "ДА", "НЕТ"},
    };
    for (const nk::CardDescriptor *d : {&AutofluidsDescriptor(), &ChemistryDescriptor()}) {
        const int column = nk::ColumnOfField(*d, QStringLiteral("cbAutoRD"));
        // The column is asserted before it is used as an index into the row; a field the table
        // lacks would otherwise give an index outside it.
        ASSERT_EQ(column, 24) << d->caption.toStdString();
        for (const auto &c : cases) {
            SCOPED_TRACE(d->caption.toStdString() + ": " + c.name);
            nk::EditorValues values{{QStringLiteral("cbNotMandat"), QStringLiteral("1")}};
            for (const auto &[control, text] : c.own)
                values.insert(U(control), U(text));
            // The row starts blank at the table's full width, with only the permit cell filled, so
            // "ДА" after a correction without a document can only be the old value kept.
            QStringList current(d->tableWidth);
            current[column] = U(c.before);
            const nk::CardRow row = nk::RowFromFields(*d, values, c.how, current);
            EXPECT_EQ(row.cells.value(column), U(c.after));
        }
    }
}

} // namespace
