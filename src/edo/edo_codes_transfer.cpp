/*
 * Moves a document's code lines into the main code table and dresses the two grids that make it
 * up. The rows go into one grid inside a single BeginUpdate and EndUpdate pair, the captions into
 * a separate title grid. Column widths come last, because they are fitted to contents already in
 * place.
 */
#include "edo/edo_codes_transfer.h"

#include "codes/code_table.h"
#include "connection/core/suz_text.h"
#include "core/shared_state.h"
#include "edo/core/edo_load.h"
#include "pages/page_context.h"
#include "widgets/string_grid.h"

#include <algorithm>

namespace edo {

namespace {

constexpr int kTransferColumns = 6;
constexpr int kTransferNameCol = 3;
constexpr int kTransferPriceCol = 4;
constexpr int kTransferLineCol = 5;
constexpr int kTransferLineWidth = 70;

} // namespace

void FillCodeTable(PageContext &context, const QStringList &docCodes)
{
    context.Codes().Clear();
    TableMode = QStringLiteral("CZ");
    StringGrid *table = context.Codes().Grid();
    const int count = int(docCodes.size());
    table->BeginUpdate();
    // A grid keeps at least one row.
    table->SetRowCount(std::max(count, 1));
    table->SetColCount(kTransferColumns);
    table->SetGridLineWidth(1);
    for (int row = 0; row < count; ++row) {
        const EdoCodeLine line = SplitEdoCodeLine(docCodes.at(row));
        // Entities are decoded before the cut: "&lt;" is four characters in the document but one
        // in the code, so cutting first would put the boundary in the wrong place.
        const auto [code, tail] = CodeAndTail(XMLtoString(line.code));
        table->SetRows(row, {QString::number(row + 1), code, tail, XMLtoString(line.name), line.price, line.line});
    }
    table->EndUpdate();

    StringGrid *titles = context.Codes().Titles();
    titles->SetColCount(kTransferColumns);
    titles->SetCells(kTransferNameCol, 0, QStringLiteral("Наименование товаров"));
    titles->SetCells(kTransferPriceCol, 0, QStringLiteral("Цена"));
    titles->SetCells(kTransferLineCol, 0, QStringLiteral("№ стр"));
    context.Codes().CorrektColumn();
    // Widened only after the fitting, which could undo it: a fitted 40 becomes 70, while 120 stays
    // 120. The title column copies the result so both grids line up.
    table->SetColWidths(kTransferLineCol, std::max(table->ColWidths(kTransferLineCol), kTransferLineWidth));
    titles->SetColWidths(kTransferLineCol, table->ColWidths(kTransferLineCol));
}

} // namespace edo
