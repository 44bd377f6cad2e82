// The volume-sort grid of the main window and its tools.
#include "documents/volume_sort_panel.h"

#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "connection/cis_info.h"
#include "connection/gtin_list.h"
#include "connection/national_system.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/documents_calls.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;
using namespace documents;

namespace {

const QString kApplicationSection = QStringLiteral("Application");
const QString kPathOsu = QStringLiteral("PathOSU");
// Handed to FitColumnToText for each column that FitColumns sizes, so one value governs the
// spacing of every fitted grid.
constexpr int kPadding = 15;
// The limit FitColumns(true) hides by: a column fitted to 19 goes away, one fitted to 20 stays.
constexpr int kNarrow = 20;
// Size of the blank form that sbSaveGtinXlsClick saves from an empty grid: one title row and
// twenty rows to fill in.
constexpr int kTemplateRows = 21;
constexpr int kBalanceColumnWidth = 100;

} // namespace

VolumeSortPanel::VolumeSortPanel(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("pOSU"));
    auto *osu = new QVBoxLayout(this);
    osu->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout;
    sbSkladOSU =
        Tool("sbSkladOSU", QStringLiteral("Остатки"), this, QStringLiteral("Заполнить остатками на виртуалном складе"));
    sbMyGtin = Tool("sbMyGtin", QStringLiteral("GTIN"), this, QStringLiteral("Заполнить доступными ГТИН"));
    sbOpenXls = Tool("sbOpenXls", QStringLiteral("Excel"), this,
                     QStringLiteral("Открыть Excel файл с данными для объемно сортового учета"));
    sbSaveGtinXls =
        Tool("sbSaveGtinXls", QStringLiteral("Сохранить"), this, QStringLiteral("Сохранить в формате Excel"));
    sbDelString = Tool("sbDelString", QStringLiteral("Удалить"), this, QStringLiteral("Удалить строку"));
    sbClearZ = Tool("sbClearZ", QStringLiteral("Очистить"), this, QStringLiteral("Очистить таблицу"));
    pSearchOsu = Panel("pSearchOsu", this);
    auto *search = new QHBoxLayout(pSearchOsu);
    search->setContentsMargins(0, 0, 0, 0);
    Make(edSearchOSU, "edSearchOSU", pSearchOsu);
    edSearchOSU->setToolTip(QStringLiteral("Поиск в таблице"));
    search->addWidget(new QLabel(QStringLiteral("Поиск: "), pSearchOsu));
    search->addWidget(edSearchOSU);
    for (QWidget *w : std::initializer_list<QWidget *>{sbSkladOSU, sbMyGtin, sbOpenXls, sbSaveGtinXls, sbDelString,
                                                       sbClearZ, pSearchOsu})
        tools->addWidget(w);
    tools->addStretch(1);
    osu->addLayout(tools);
    // What the grid holds, when it holds a document's goods.
    Make(lbNameTab, "lbNameTab", this);
    osu->addWidget(lbNameTab);
    Make(Splitter1, "Splitter1", this);
    Make(sgOSU, "sgOSU", Splitter1);
    sgOSU->SetEditable(true);
    Splitter1->addWidget(sgOSU);
    osu->addWidget(Splitter1);
    // Has to come after every widget above is made, because it touches the grid, the caption, two
    // tool buttons and the search panel.
    Clear();
    connect(sbSkladOSU, &QToolButton::clicked, this, [this] { sbSkladOSUClick(); });
    connect(sbMyGtin, &QToolButton::clicked, this, [this] { sbMyGtinClick(); });
    connect(sbOpenXls, &QToolButton::clicked, this, [this] { sbOpenXlsClick(); });
    connect(sbSaveGtinXls, &QToolButton::clicked, this, [this] { sbSaveGtinXlsClick(); });
    connect(sbDelString, &QToolButton::clicked, this, [this] { sbDelStringClick(); });
    connect(sbClearZ, &QToolButton::clicked, this, [this] { sbClearZClick(); });
}

// Emits nothing, so a caller that ends with the grid changed must emit gridChanged itself or go
// through ClearAndTell. The fixed rows and columns go to zero before the shrink to one cell, so
// the grid is never asked to keep a title row with no row under it. The single row left here is
// also what sbSaveGtinXlsClick takes as the sign of an empty grid.
void VolumeSortPanel::Clear()
{
    sgOSU->SetFixedRows(0);
    sgOSU->SetFixedCols(0);
    sgOSU->SetRowCount(1);
    sgOSU->SetColCount(1);
    sgOSU->Clear();
    sgOSU->SetGridLineWidth(0);
    sgOSU->SetDefaultColWidth(-1);
    lbNameTab->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{sbDelString, sbClearZ, pSearchOsu})
        w->hide();
}

// Nothing is cached: the lines are worked out from the table as it stands at the call, so a caller
// gets the current grid and not the one last loaded.
std::vector<GtinQuantity> VolumeSortPanel::Lines() const
{
    return VolumeSortLines(sgOSU->Table());
}

void VolumeSortPanel::ClearAndTell()
{
    Clear();
    emit gridChanged();
}

// Takes over the contents of the grid passed in, which the caller must not read afterwards. It
// clears the caption too, so a caption has to be set after this call, as ShowDocumentRows does. It
// emits no signal.
void VolumeSortPanel::ShowGrid(StringTable &&grid, int fixed, bool rowTools, int defaultWidth)
{
    sgOSU->SetDefaultColWidth(defaultWidth);
    sgOSU->SetTable(std::move(grid));
    sgOSU->SetGridLineWidth(1);
    sgOSU->SetFixedRows(fixed);
    sgOSU->SetFixedCols(fixed);
    lbNameTab->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{sbDelString, sbClearZ, pSearchOsu})
        w->setVisible(rowTools);
}

// Width -1 marks a column as hidden, and sbSkladOSUClick tests for a width of 0 or more to find
// the ones still in view.
void VolumeSortPanel::FitColumns(bool hideNarrow)
{
    for (int c = 0; c < sgOSU->ColCount(); ++c) {
        sgOSU->FitColumnToText(c, kPadding);
        if (hideNarrow && sgOSU->ColWidths(c) < kNarrow)
            sgOSU->SetColWidths(c, -1);
    }
}

// Works in two stages: the balances are fetched and shown first, then the product cards are asked
// for by the GTINs now in the grid and their attributes added. Each return before the Clear()
// leaves the old grid alone and sends no signal; once the grid has been replaced, every way out
// emits gridChanged.
void VolumeSortPanel::sbSkladOSUClick()
{
    CallReply balance;
    {
        // The inner block ends the hourglass before any of the messages below can open.
        HourglassScope hourglass;
        balance = PostWarehouseBalance();
    }
    if (balance.status == 0) {
        ShowMessage(kTrueApiNoAnswer);
        return;
    }
    if (balance.status != 200) {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(balance.status) + QStringLiteral(") ")
                    + MemberText(ParseReply(balance.text), "error_message"));
        return;
    }
    StringTable grid;
    if (!BalancesGrid(balance.text, grid)) {
        ShowMessage(QStringLiteral("Остатки на виртуальном складе не удалось прочитать: ответ сервера не похож на "
                                   "список остатков"));
        return;
    }
    // One balance shows without titles; the card titles may follow.
    const bool titled = grid.RowCount() > 2;
    // Row 0 is the title row, so 3 rows mean two balances and get titles, while 2 rows mean a
    // single balance and get none. The same flag decides below whether ShowGrid fixes one row and
    // column or none.
    if (titled) {
        const QStringList titles = BalanceTitles();
        for (int c = 0; c < titles.size(); ++c)
            grid.SetCells(c, 0, titles[c]);
    }
    NumberLines(grid);
    Clear();
    // The row tools stay hidden at this stage. They appear only if the attributes are filled in
    // below, so balances shown without card data cannot be deleted line by line or cleared from
    // the toolbar.
    ShowGrid(std::move(grid), titled ? 1 : 0, false, kBalanceColumnWidth);
    FitColumns(false);
    sgOSU->SetRow(1);

    // Row 0 is skipped whether or not titles were written into it.
    QStringList gtins;
    for (int r = 1; r < sgOSU->RowCount(); ++r)
        gtins << sgOSU->Cells(kOsuGtinColumn, r);
    QString reply;
    int status = 0;
    {
        HourglassScope hourglass;
        GetInfoGtinTrueApi(gtins, reply, status);
    }
    // A failed card request costs only the attributes: the balances already on screen stay, and
    // the signal is still due because they replaced the old grid.
    if (status != 200) {
        ShowTrueApiError(reply, status);
        emit gridChanged();
        return;
    }
    // The attributes go into a copy, so an unreadable reply or one without cards leaves the shown
    // balances as they are. The copy replaces the grid only in the Filled case.
    StringTable filled(sgOSU->ColCount(), sgOSU->RowCount());
    for (int r = 0; r < sgOSU->RowCount(); ++r)
        filled.SetRows(r, sgOSU->Rows(r));
    switch (FillAttributes(filled, reply, ProductGroup)) {
    case AttributeFill::Unreadable:
        ShowMessage(QStringLiteral("Сведения о товарах не удалось прочитать: ответ сервера не похож на список "
                                   "карточек"));
        break;
    case AttributeFill::NoCards: break;
    case AttributeFill::NoneOfGroup:
        Clear();
        ShowMessage(QStringLiteral("На складе отсутствуют остатки по товарной группе ") + m_ctx.GroupCaption());
        break;
    case AttributeFill::Filled: {
        // FixedRows() is read before ShowGrid starts to change the grid, so the titled or untitled
        // form chosen for the balances carries over.
        ShowGrid(std::move(filled), sgOSU->FixedRows(), true, kBalanceColumnWidth);
        // The order matters. Columns with next to no content are hidden while the attribute titles
        // are not yet written, since a title would make an empty column wide enough to stay. Only
        // columns still in view then get titles, and the last pass fits the widths to them without
        // applying the narrow limit.
        FitColumns(true);
        const auto &columns = OsuAttributeColumns();
        for (size_t i = 0; i < columns.size(); ++i) {
            const int c = kOsuFirstAttributeColumn + int(i);
            if (sgOSU->ColWidths(c) >= 0)
                sgOSU->SetCells(c, 0, columns[i].title);
        }
        FitColumns(false);
        break;
    }
    }
    emit gridChanged();
}

void VolumeSortPanel::sbMyGtinClick()
{
    const QString file = GtinBaseFile();
    if (!QFileInfo::exists(file)) {
        // The list file is the only sign that the request worked: an existing file is used without
        // asking again. After a request the thread handles pending events, sleeps for a second and
        // looks for the file once more.
        RequestGtinList();
        QCoreApplication::processEvents();
        QThread::msleep(1000);
    }
    if (!QFileInfo::exists(file)) {
        CurrentDialogs().AskDialog(QStringLiteral("Ваша организация не зарегистрировала ни одного GTIN"),
                                   MsgDlgType::Error, mbOK);
        return;
    }
    QString text;
    if (!ReadCp1251File(file, text)) {
        ShowMessage(QStringLiteral("Не удалось прочитать список GTIN ") + file);
        return;
    }
    // Fewer than two lines means there is no GTIN under the title line; the grid then keeps what
    // it held and no message appears.
    const QStringList lines = SplitTextLines(text);
    if (lines.size() < 2)
        return;
    QList<QStringList> rows;
    for (const QString &line : lines)
        rows << SplitDelimitedRow(line);
    Clear();
    ShowGrid(GtinListGrid(rows), 1, true);
    FitColumns(true);
    sgOSU->SetRow(1);
    emit gridChanged();
}

void VolumeSortPanel::sbOpenXlsClick()
{
    TIniFile ini(SettingsFileName());
    const QString file = CurrentDialogs().OpenFile(QStringLiteral("Выбор файла для документов ОСУ"),
                                                   ini.ReadString(kApplicationSection, kPathOsu, QString()),
                                                   QStringLiteral("Файлы для документов ОСУ(*.xlsx)|*.xlsx"));
    // A cancelled dialog gives an empty name and changes nothing.
    if (file.isEmpty())
        return;
    // The folder is remembered as soon as a file is picked, even if reading that file fails below.
    ini.WriteString(kApplicationSection, kPathOsu, QFileInfo(file).absolutePath());
    XlsxReadResult read;
    {
        HourglassScope hourglass;
        read = ReadXlsxFirstSheetBesideWindow(file);
    }
    // A file that is no workbook leaves the grid as it was.
    if (read.status != XlsxReadStatus::Ok) {
        ShowMessage(QStringLiteral("Ошибка! Не удалось открыть файл с заказом"));
        return;
    }
    Clear();
    StringTable grid = WorkbookGrid(read.sheet.cells, read.sheet.colCount, read.sheet.rowCount);
    // A workbook with nothing under its title row still replaces the old contents: the grid ends
    // up empty and the main window is told.
    if (grid.RowCount() < 2) {
        ClearAndTell();
        return;
    }
    ShowGrid(std::move(grid), 1, true);
    FitColumns(true);
    sgOSU->SetRow(1);
    emit gridChanged();
}

void VolumeSortPanel::sbSaveGtinXlsClick()
{
    QString file =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"),
                                  QStringLiteral("Список товаров для ОСУ Korvana ИНН ") + m_ctx.Inn());
    if (file.isEmpty())
        return;
    // The name "list" becomes "list.xlsx", while "LIST.XLSX" is kept, as the ending is compared
    // without regard to case.
    if (!file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    const bool empty = sgOSU->RowCount() == 1;
    // An empty grid is turned for a moment into a blank form with the quantity in column 1 and the
    // GTIN in column 2, the same places ShowDocumentRows uses, and saved through the common path
    // below.
    if (empty) {
        sgOSU->SetRowCount(kTemplateRows);
        sgOSU->SetColCount(3);
        sgOSU->SetDefaultColWidth(90);
        sgOSU->SetCells(1, 0, QStringLiteral("Количество"));
        sgOSU->SetCells(2, 0, QStringLiteral("GTIN"));
    }
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Список ГТИН");
    const QStringList titles = sgOSU->Rows(0);
    // The line-number column 0 is left out here, in the widths and in the cell reader below; all
    // three must skip it alike or titles and data would drift apart.
    layout.titles = titles.mid(1);
    layout.cellBorders = true;
    for (int c = 1; c < sgOSU->ColCount(); ++c)
        layout.columnPixels.push_back(sgOSU->ColWidths(c));
    const StringTable &table = sgOSU->Table();
    QString error;
    // The titles travel in the layout, so the body is one row and one column smaller than the
    // grid: the blank form of 3 by 21 gives 2 by 20. Body cell (0, 0) is read from grid cell (1,
    // 1).
    const bool written = WriteWorkbook(
        file, layout, table.ColCount() - 1, table.RowCount() - 1,
        [&table](int col, int row) { return table.Cells(col + 1, row + 1); }, &error);
    // The table above is a reference to the grid's own data, so the blank form may be wiped only
    // after writing. It is wiped even when writing failed.
    if (empty)
        ClearAndTell();
    if (!written)
        ShowMessage(TableNotSavedText(file, error));
}

void VolumeSortPanel::sbKmOsuClick(const StringTable &codes)
{
    // With no counts the grid keeps its contents and no signal is sent.
    const std::vector<GtinCount> counts = CodeGtinCounts(codes, 1);
    if (counts.empty())
        return;
    Clear();
    ShowGrid(CountsGrid(counts), 1, true);
    FitColumns(false);
    emit gridChanged();
}

void VolumeSortPanel::ShowDocumentRows(const QList<QStringList> &rows)
{
    Clear();
    if (!rows.isEmpty()) {
        StringTable grid(4, int(rows.size()) + 1);
        grid.SetRows(0, {QStringLiteral("№"), QStringLiteral("Количество"), QStringLiteral("GTIN"),
                         QStringLiteral("Наименование")});
        // Each row brings three cells and gets its number in front: the first row (5, GTIN, name)
        // becomes (1, 5, GTIN, name), which fills the four columns.
        for (int i = 0; i < rows.size(); ++i)
            grid.SetRows(i + 1, QStringList{QString::number(i + 1)} + rows.at(i));
        ShowGrid(std::move(grid), 1, true);
        FitColumns(false);
        lbNameTab->setText(QStringLiteral("GTIN в документе для ОСУ"));
    }
    emit gridChanged();
}

void VolumeSortPanel::sbDelStringClick()
{
    // Two rows are the titles and the last line. Deleting that line would leave bare titles, so
    // the grid goes back to its empty state instead.
    if (sgOSU->RowCount() <= 2) {
        ClearAndTell();
        return;
    }
    sgOSU->DeleteRow(sgOSU->Row());
    for (int r = 1; r < sgOSU->RowCount(); ++r)
        sgOSU->SetCells(0, r, QString::number(r));
    emit gridChanged();
}

void VolumeSortPanel::sbClearZClick()
{
    ClearAndTell();
}
