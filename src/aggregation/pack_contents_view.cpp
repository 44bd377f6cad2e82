// The codes inside the table's packages, read from the national system.
#include "aggregation/pack_contents_view.h"

#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/pack_contents_reader.h"
#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {

// The window stays painted while packages are read one by one.
} // namespace

// Replaces or checks the contents of the code table using what the national system answers about
// its packages. The menu path takes packages one at a time through LoadPackChildren and keeps a
// failed package as a row, whereas LoadPackContents sends the codes in one request and rewrites
// the table from a single reply. In both, the reply is turned into a result plus a message, and an
// empty message means success. Replies are gathered before the table is cleared, because the table
// is itself the source of the codes. CheckPackStatus makes no request and judges the status column
// already loaded.
PackContentsView::PackContentsView(PageContext &context, QObject *parent) : QObject(parent), m_ctx(context) { }

// Sends a request for a single code and leaves `children` untouched on failure, so the caller can
// decide what to put in place of the package.
bool PackContentsView::LoadPackChildren(const QString &code, QStringList &children)
{
    int status = 0;
    QString reply;
    GetInfoCIS(CodesJsonArray({code}), status, reply);
    PackChildren read = ReadPackChildren(status, reply, code);
    if (!read.message.isEmpty()) {
        ShowMessage(read.message);
        return false;
    }
    children = std::move(read.children);
    return true;
}

void PackContentsView::nViwAgregatClick()
{
    // The loop below processes events while it runs, so a click that arrives during a wait is
    // dropped here.
    if (HourglassShown())
        return;
    StringGrid *sgKod = m_ctx.Codes().Grid();
    StringGrid *sgKodZ = m_ctx.Codes().Titles();
    QProgressBar *ProgressBar1 = m_ctx.Codes().Progress();
    const auto error = [](const QString &text) { MessageBox(text, QString(), MB_OK | MB_ICONERROR); };
    // An empty table may have no rows or one blank row; both count as nothing to do.
    if (sgKod->RowCount() == 0 || (sgKod->RowCount() == 1 && sgKod->Cells(1, 0).trimmed().isEmpty())) {
        error(aggregation::kPackViewNothing);
        return;
    }
    int repeats = 0;
    // Each repeat is asked about before it goes.
    m_ctx.Codes().SortKode(sgKod, 1, true, repeats);
    // Sorting follows the removal of repeats, so the split into packages, items and neither works
    // on the column as it stands after that step.
    const PackCodeSort sort = SortPackCodes(sgKod->Cols(1));
    if (sort.packages.isEmpty()) {
        error(aggregation::kPackViewNoPackages);
        return;
    }

    // A package that cannot be read, and every one after the user stopped, stays in the
    // table in its place, so no code is lost to a failed request.
    QStringList codes;
    // Counts packages read successfully; at zero the table is not rewritten at all.
    int read = 0;
    {
        // The scope ends before the table is rebuilt and before the closing message, so the cursor
        // is back to normal by then.
        HourglassScope hourglass;
        ProgressBar1->setRange(0, int(sort.packages.size()));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        bool stopped = false;
        // With packages A, B, C, where A holds a1 and a2, B fails and the user declines to go on,
        // `codes` becomes a1, a2, B, C and `read` is 1.
        for (const QString &package : sort.packages) {
            QStringList children;
            if (stopped) {
                codes << package;
                continue;
            }
            if (LoadPackChildren(package, children)) {
                codes << children;
                ++read;
            } else {
                codes << package;
                stopped = MessageBox(aggregation::PackViewContinue(package), aggregation::kPackViewErrorCaption,
                                     MB_YESNO | MB_ICONERROR)
                          != mrYes;
            }
            // A failed package advances the bar too; packages passed over after a stop do not.
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            ProcessEventsWithoutInput();
        }
        ProgressBar1->reset();
        ProgressBar1->hide();
    }

    if (read > 0) {
        // Contents of packages come first, then loose items, then codes that are neither, so
        // unrecognised codes also survive the rewrite.
        codes << sort.items << sort.neither;
        m_ctx.Codes().Clear();
        TableMode = QStringLiteral("CZ");
        sgKod->BeginUpdate();
        sgKod->SetColCount(2);
        sgKodZ->SetColCount(2);
        sgKod->SetGridLineWidth(1);
        sgKod->EditTable([&](StringTable &t) {
            t.SetRowCount(int(codes.size()));
            for (int r = 0; r < int(codes.size()); ++r) {
                // Column 0 holds the visible number counted from 1, so row 0 shows 1.
                t.SetCells(0, r, QString::number(r + 1));
                t.SetCells(1, r, codes[r]);
            }
        });
        sgKod->SetColWidths(1, 259);
        sgKodZ->SetColWidths(1, 259);
        sgKod->EndUpdate();
        m_ctx.ControlsChanged();
    }
    // Built from the sort alone, so the user hears of unrecognised codes even when no package was
    // read.
    const QString neither = NeitherCodesMessage(sort);
    if (!neither.isEmpty())
        ShowMessage(neither);
}

// Asks about the whole code column at once and rebuilds the table with six columns from the reply.
bool PackContentsView::LoadPackContents()
{
    StringGrid *sgKod = m_ctx.Codes().Grid();
    StringGrid *sgKodZ = m_ctx.Codes().Titles();
    QStringList codes;
    // Blank rows are skipped and the rest trimmed, so the request carries no empty codes.
    for (const QString &code : sgKod->Cols(1))
        if (!code.trimmed().isEmpty())
            codes << code.trimmed();
    int status = 0;
    QString reply;
    PackContents contents;
    {
        HourglassScope hourglass;
        InfoCIS_Short(CodesJsonArray(codes), status, reply);
        contents = ReadPackContents(status, reply);
    }
    if (!contents.message.isEmpty()) {
        ShowMessage(contents.message);
        return false;
    }
    // Reached only after the message check, which is what keeps the old table intact on failure.
    m_ctx.Codes().Clear();
    sgKod->BeginUpdate();
    sgKod->SetColCount(6);
    sgKodZ->SetColCount(6);
    sgKod->EditTable([&](StringTable &t) { FillPackContents(t, contents); });
    sgKod->EndUpdate();
    sgKodZ->SetCells(2, 0, QStringLiteral("Упаковка"));
    sgKodZ->SetCells(4, 0, QStringLiteral("Статус упаковки"));
    sgKodZ->SetCells(5, 0, QStringLiteral("Вид упаковки"));
    m_ctx.Codes().CorrektColumn();
    m_ctx.ControlsChanged();
    TableMode = QStringLiteral("Agregat");
    if (!CurrentToken.isEmpty())
        m_ctx.ShowTokenState(true);
    return true;
}

bool PackContentsView::CheckPackStatus()
{
    const StringGrid *sgKod = m_ctx.Codes().Grid();
    // Column 3 exists only when there are at least four columns; a narrower table is judged on an
    // empty list instead of reading past its columns.
    const QString problem = PackStatusProblem(sgKod->ColCount() > 3 ? sgKod->Cols(3) : QStringList());
    if (problem.isEmpty())
        return true;
    ShowMessage(problem);
    return false;
}
