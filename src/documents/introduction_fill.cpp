/*
 * Brings the code table up to date through the status check and then, if asked, collects permit
 * documents for its GTINs from the catalogue. The catalogue work runs on a private copy of the
 * permit grid, which replaces the grid's table only after the fill has succeeded. From there the
 * permits are copied into the code rows, and a readiness test decides whether the caller may go on
 * or must leave the user with the permit grid.
 */
#include "documents/introduction_fill.h"

#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/permit_fill.h"
#include "catalogue/core/permit_table.h"
#include "catalogue/rd_fill_window.h"
#include "codes/code_table.h"
#include "core/string_table.h"
#include "documents/permit_grid_panel.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>

#include <exception>

namespace {

// The status check leaves no row without a status when it ran to its end ("НЕ НАЙДЕН" for
// codes the national system did not know); a check that stopped leaves them empty.
bool StatusCheckCompleted(const StringTable &codes)
{
    // Column 3 is the fourth one, so a narrower table cannot hold statuses and counts as
    // unchecked. A wide enough table without rows passes.
    if (codes.ColCount() < 4)
        return false;
    for (int r = 0; r < codes.RowCount(); ++r)
        if (codes.Cells(3, r).isEmpty())
            return false;
    return true;
}

// sgRd's rows as a table of their own, so a fill given up leaves the grid alone.
StringTable CopyOf(const StringTable &table)
{
    // The copy gets at least rd::kColumns columns, even from a narrower grid, and keeps the extra
    // ones of a wider grid.
    StringTable copy(std::max(table.ColCount(), rd::kColumns), table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r)
        copy.SetRows(r, table.Rows(r));
    return copy;
}

} // namespace

bool FillIntroductionFromCards(PageContext &ctx, PermitGridPanel &pTabGtin, QWidget *pDopVvod, bool permitsFromCards)
{
    CodeTable &table = ctx.Codes();
    StringGrid *codes = table.Grid();
    StringGrid *titles = table.Titles();
    ProcessEventsWithoutInput();
    table.btnCheckClick();
    ProcessEventsWithoutInput();
    if (!StatusCheckCompleted(codes->Table()))
        return false;
    if (!permitsFromCards)
        return true;

    const QString inn = ctx.Inn().trimmed();
    StringTable rdTable = CopyOf(pTabGtin.sgRd->Table());
    FillRdGtins(rdTable, codes->Table(), inn);
    TIniFile ini(SettingsFileName());
    // Leaving here skips SetTable and the edit of the codes, so the half-filled copy is dropped.
    if (!FillRdFromCatalogue(rdTable, RdBatchSize(ini, inn), RdFillWindowHooks(table.Progress())))
        return false;
    ProcessEventsWithoutInput();

    StringGrid *sgRd = pTabGtin.sgRd;
    sgRd->SetTable(std::move(rdTable));
    // The permits are read back from sgRd because rdTable was moved from just above and must not
    // be used again.
    codes->EditTable([sgRd](StringTable &t) { CopyPermitsIntoCodes(sgRd->Table(), t); });
    table.CorrektColumn();
    // Column indexes start at zero, so the count must exceed kPermitDate by one before the last
    // title can be set.
    if (titles->ColCount() <= codecol::kPermitDate)
        titles->SetColCount(codecol::kPermitDate + 1);
    titles->SetCells(codecol::kPermitKind, 0, QStringLiteral("Вид разрешительного документа"));
    titles->SetCells(codecol::kPermitNumber, 0, QStringLiteral("Номер разрешительного документа"));
    titles->SetCells(codecol::kPermitDate, 0, QStringLiteral("Дата РД"));
    table.CorrektColumn();

    bool ready = false;
    // The readiness result leaves the callback through the captured variable, which is tested once
    // the columns are fitted.
    sgRd->EditTable([&](StringTable &t) { ready = CheckRdReady(t, codes->Table()); });
    for (int c = 0; c < sgRd->ColCount(); ++c)
        sgRd->FitColumnToText(c, 10);
    if (ready)
        return true;
    ShowMessage(QStringLiteral("Не во всех карточках присутствует разрешительная документация"));
    pTabGtin.show();
    if (pDopVvod)
        pDopVvod->hide();
    return false;
}
