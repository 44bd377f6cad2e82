// The unload page's actions: a task created, the results listed, an archive downloaded and
// unpacked, its table moved into the main code table.
#include "info/unload_tasks_page.h"

#include "codes/code_table.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "info/core/task_archive.h"
#include "info/core/unload_calls.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "pages/page_context.h"
#include "platform/beside_loop.h"
#include "platform/dialogs.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The value of ZakazGridMode by which this page claims the shared grid. PageShown and
// sbAllTaskClick write it and HoldsGrid compares with it, so all three must use this one constant.
const QString kTack = QStringLiteral("TACK");

// Shared grid column -> code table column; the code is the CSV's eighth field and the
// receipt id (nShowDoc) its seventh.
const std::pair<int, int> kTaskColumns[] = {{0, 0}, {8, 1}, {1, 6}, {2, 7}, {3, 8}, {7, 9}, {6, 10}};

void FitZakazColumns(StringGrid *grid)
{
    // Widths are set column by column from what the grid holds, so callers run this once the cells
    // are filled and EndUpdate is done.
    for (int c = 0; c < grid->ColCount(); ++c)
        ResultGrid::AutoSizeColumn(grid, c);
}

} // namespace

bool UnloadTasksPage::HoldsGrid()
{
    // The mode is shared state, not a member: as soon as other code writes another value there,
    // the page no longer counts as the grid's holder.
    return ZakazGridMode == kTack;
}

void UnloadTasksPage::PageShown()
{
    m_grid.pKnopki->show();
    m_grid.pSgNew->hide();
    m_grid.sbTask_SgKod->show();
    m_grid.ClearZakazGrid();
    ZakazGridMode = kTack;
}

void UnloadTasksPage::GridRowClicked(int row)
{
    // Column 2 must match the status word exactly, case included; any other text, a title among
    // them, disables the download. The click only sets the button: sbGetTaskClick reads the id
    // later, from column 1 of the row that is current then.
    sbGetTask->setEnabled(m_grid.sgZakaz->Cells(2, row) == QLatin1String("AVAILABLE"));
}

void UnloadTasksPage::sbNewTaskClick()
{
    unload::TaskParams p;
    // The kind travels as a bare index, so the order of the items added in BuildUi is part of what
    // TaskBody receives.
    p.kind = cbVidTask->currentIndex();
    p.start = dtStartViolation->date();
    p.stop = dtStopViolation->date();
    p.productGroupId = ProductGroupIdOf(ProductGroup);
    unload::CallReply reply;
    {
        // The inner block ends the busy scope before any message is shown; the same pattern is
        // used around the other requests on this page.
        HourglassScope busy;
        reply = unload::PostTask(unload::TaskBody(p));
    }
    if (reply.status != 200) {
        ShowMessage(unload::TaskError(reply.status, reply.text));
        return;
    }
    if (reply.text.isEmpty())
        return;

    StringGrid *grid = m_grid.sgZakaz;
    grid->BeginUpdate();
    grid->Clear();
    // One title row and one data row: the created task replaces whatever list stood in the grid.
    grid->SetRowCount(2);
    grid->SetColCount(10);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetGridLineWidth(1);
    const QStringList titles = unload::CreatedTaskTitles();
    const QStringList fields = unload::CreatedTaskFields(reply.text);
    for (int i = 0; i < titles.size(); ++i) {
        grid->SetCells(i + 1, 0, titles[i]);
        // Column 0 is kept for the row number, so title 0 goes to column 1 and title 8 to column
        // 9, the last of the ten. QStringList::value gives an empty string past the end, so a
        // reply with fewer fields leaves blank cells.
        grid->SetCells(i + 1, 1, fields.value(i));
    }
    grid->SetCells(0, 1, QStringLiteral("1"));
    grid->EndUpdate();
    FitZakazColumns(m_grid.sgZakaz);
}

void UnloadTasksPage::sbAllTaskClick()
{
    m_grid.ClearZakazGrid();
    ZakazGridMode = kTack;
    // Lets the emptied grid repaint before the request starts, so the old list is not on screen
    // while the user waits.
    QCoreApplication::processEvents();

    unload::CallReply reply;
    {
        HourglassScope busy;
        reply = unload::GetResults(ProductGroupIdOf(ProductGroup));
    }
    if (reply.status != 200) {
        ShowMessage(unload::ResultsError(reply.status, reply.text));
        return;
    }
    // The checkbox is read before the parsing starts, so the lambda works on a plain bool and
    // never touches a control.
    const bool all = cbAllTask->isChecked();
    const unload::ResultTable table =
        ReadBesideLoop(reply.text.size(), [&] { return unload::ReadResults(reply.text, all); });
    if (table.listed() == 0) {
        ShowMessage(QStringLiteral("У Вас нет заданий, доступных для скачивания"));
        return;
    }
    StringGrid *grid = m_grid.sgZakaz;
    grid->BeginUpdate();
    grid->SetRowCount(int(table.rows.size()));
    grid->SetColCount(8);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetGridLineWidth(1);
    // The table's row 0 goes into the fixed row, so ReadResults supplies the titles together with
    // the data.
    for (int r = 0; r < table.rows.size(); ++r)
        grid->SetRows(r, table.rows[r]);
    grid->EndUpdate();
    FitZakazColumns(m_grid.sgZakaz);
}

void UnloadTasksPage::sbGetTaskClick()
{
    const QString folder = ProgramFile(QStringLiteral("TASK"));
    // The folder is made before the request: without a place to write, nothing is downloaded.
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        ShowMessage(QStringLiteral("У Вас не достаточно прав для создания папки ") + QDir::toNativeSeparators(folder)
                    + kCrLf + QStringLiteral("Перенесите программу на рабочий стол или в папку документы"));
        return;
    }
    const QString id = m_grid.sgZakaz->Cells(1, m_grid.sgZakaz->Row());
    // The id comes from the reply and names a file and a piece of the address.
    const QString bad = unload::CheckResultId(id);
    if (!bad.isEmpty()) {
        ShowMessage(bad);
        return;
    }
    const QString archive = QDir(folder).filePath(QStringLiteral("file-") + id + QStringLiteral(".zip"));
    unload::CallReply reply;
    {
        HourglassScope busy;
        reply = unload::DownloadArchive(id, archive);
    }
    // Status 0 stands for no answer at all and gets its own text; a real HTTP status other than
    // 200 is shown with its number below.
    if (reply.status == 0) {
        ShowMessage(QStringLiteral("Сервер выгрузок не доступен или отсутствует интернет. Попробуйте позже"));
        return;
    }
    if (reply.status != 200) {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(reply.status)
                    + QStringLiteral(") при скачивании выгрузки. Попробуйте позже"));
        return;
    }
    ShowMessage(QStringLiteral("Выгрузка успешно сохранена в файл ") + QDir::toNativeSeparators(archive));

    QString error;
    bool unpacked = false;
    {
        HourglassScope busy;
        unpacked = unload::UnpackArchive(archive, folder, error);
    }
    // On failure the archive stays on disk, because the message asks the user to unpack it by
    // hand. It is removed only after a successful unpacking.
    if (!unpacked) {
        ShowMessage(QStringLiteral("Не удалось распаковать скачанный отчет. Сделайте это самостоятельно") + kCrLf
                    + error);
        return;
    }
    QFile::remove(archive);
    // The table is looked for under the archive's own base name: id 15 gives file-15.zip and
    // file-15.csv. When no such file came out, the grid keeps the list of results.
    const QString csv = QDir(folder).filePath(QStringLiteral("file-") + id + QStringLiteral(".csv"));
    if (QFileInfo(csv).isFile()) {
        HourglassScope busy;
        LoadCsvToZakazGrid(csv);
    }
}

void UnloadTasksPage::sbTask_SgKodClick()
{
    CodeTable &codes = m_ctx.Shell().Codes();
    const StringTable &from = m_grid.sgZakaz->Table();
    const int cols = from.ColCount();
    const int rows = from.RowCount();
    {
        HourglassScope busy;
        codes.Grid()->SetColCount(cols);
        codes.Titles()->SetColCount(cols);
        // Both tables get the same number of rows, as the copy below uses one index for both. The
        // title row is counted in and dropped at the end: 101 rows here leave 100 in the code
        // table.
        codes.Grid()->SetRowCount(rows);
        TableMode = QStringLiteral("TASK");
        // Whole columns, the title row with them; a column the grid lacks comes over empty.
        codes.Grid()->EditTable([&](StringTable &to) {
            // Row by row as bytes; the row's other cells stay. A text outside ASCII goes the
            // way of a text (a BOM at its start dropped, bytes that are no UTF-8 replaced).
            std::vector<QByteArrayView> source, target;
            // Owns the converted texts while target holds only views of them. It has its full size
            // from the start, so no element moves, and a slot is reused only after its row has
            // been written.
            std::vector<QByteArray> texts(std::size(kTaskColumns));
            for (int r = 0; r < rows; ++r) {
                from.RowUtf8(r, source);
                to.RowUtf8(r, target);
                for (size_t i = 0; i < std::size(kTaskColumns); ++i) {
                    const auto [s, t] = kTaskColumns[i];
                    // The code table was just given cols columns, so a target at or past that
                    // number has no cell: with 8 columns the pairs going to 8, 9 and 10 are
                    // skipped.
                    if (t >= cols)
                        continue;
                    const QByteArrayView cell = s < cols ? source[size_t(s)] : QByteArrayView();
                    // An empty cell passes this test too, so a source column that is missing
                    // clears its target instead of leaving the old text.
                    if (std::all_of(cell.begin(), cell.end(), [](char c) { return uchar(c) < 0x80; })) {
                        target[size_t(t)] = cell;
                    } else {
                        texts[i] = QString::fromUtf8(cell).toUtf8();
                        target[size_t(t)] = texts[i];
                    }
                }
                to.SetRowUtf8(r, target.data(), qsizetype(target.size()));
            }
        });
        // The titles are taken from row 0 while it still exists; the deletion after this loop
        // removes it, leaving only data rows.
        for (int c = 0; c < cols; ++c)
            codes.Titles()->SetCells(c, 0, codes.Grid()->Cells(c, 0));
        codes.Grid()->DeleteRow(0);
        codes.CorrektColumn();
    }
    m_ctx.CloseWindow();
}
