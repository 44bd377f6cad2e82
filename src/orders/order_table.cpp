// Order tables of the national-system window: order lines read from workbooks and text
// files into the new-order grid, unload files read into the shared grid, the shared grid
// written to a workbook, the search of the GTIN list and the deleting of order lines.
#include "orders/order_table.h"
#include "core/product_groups.h"

#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "connection/core/code_tables.h"
#include "connection/suz_pages.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "info/unload_tasks_page.h"
#include "orders/core/order_profiles.h"
#include "orders/order_station_page.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

// Folders of the two open dialogs.
const SettingKey kPathSuz{"Application", "PathSuz"};   // the last order file
const SettingKey kPathTask{"Application", "PathTask"}; // the last unload file

const QString kOpenFailed = QStringLiteral("Ошибка! Не удалось открыть файл с заказом");
const QString kReadFailed = QStringLiteral("Не удалось прочитать данные из файла");
// Turned back into a plain quote when search hits are copied into the shared grid.
const QString kQuotEntity = QStringLiteral("&quot;");
// Workbooks store control characters as _xHHHH_; this is the form of character 0x1D, the group
// separator, which the order reader puts back.
const QString kCellGsEscape = QStringLiteral("_x001D_");

// Order workbooks: columns past these are not read.
const int kOrderSheetColumns = 25;
// Columns of the unload file's grid.
const int kUnloadColumns = 50;
// A title is written only over a column at least this wide.
const int kTitledWidth = 15;

// Depends on the current ProductGroup at the moment of the call, so a loader asks once and keeps
// the answer: the same answer must decide both the column count and which cells are filled.
bool IsMilk()
{
    return GroupRulesOf(ProductGroup).nameParts == NameParts::Milk;
}

// Shared by the export name and the export layout, so both treat the two modes alike.
bool ShowsGtinList(const QString &gridMode)
{
    // An order file read in leaves the GTIN list in the shared grid under "EXCEL".
    return gridMode == QLatin1String("GTIN") || gridMode == QLatin1String("EXCEL");
}

// Stores the folder without the file name: for C:/orders/may.csv the setting becomes C:/orders.
void RememberFolder(const SettingKey &key, const QString &fileName)
{
    try {
        TPlatformIniFile ini(SettingsFileName());
        WriteSetting(ini, key, QFileInfo(fileName).absolutePath());
    } catch (const EIniFileException &) {
        // Remembering the folder is a convenience; the file is read all the same.
    }
}

// Reads what RememberFolder wrote under the same key; the order dialog and the unload dialog have
// separate keys, so they don't move each other's folder.
QString StartFolder(const SettingKey &key)
{
    TPlatformIniFile ini(SettingsFileName());
    return ReadSetting(ini, key);
}

// The first row of the GTIN list (from row 1) with that GTIN; -1 when none.
int GtinListRow(const StringGrid &list, const QString &gtin)
{
    // Without this test a line with a blank GTIN would match a list row whose GTIN cell is blank.
    if (gtin.isEmpty())
        return -1;
    for (int r = 1; r < list.RowCount(); ++r)
        if (list.Cells(1, r) == gtin)
            return r;
    // Row 0 holds the titles and is never returned, so callers may test for a match with either >
    // 0 or >= 0.
    return -1;
}

// The code kind of a milk product by its card in the GTIN list.
QString MilkCodeKind(const StringGrid &list, int row)
{
    // The order of the tests matters: a card with "inner-pack" in column 18 counts as a group pack
    // even when column 16 says "true". A card with neither is a single item.
    if (list.Cells(18, row) == QLatin1String("inner-pack"))
        return order_text::kGroupPack;
    if (list.Cells(16, row) == QLatin1String("true"))
        return QStringLiteral("Набор");
    return QStringLiteral("Единица товара");
}

// Order lines are sought in the GTIN list of the shared grid: shown from the saved file,
// else asked for. Without a list the user decides whether to go on (false: not).
bool GtinListReady(OrderStationPage &f, const QString &question)
{
    // Fewer than two rows means there is at most a title row. The count is taken again before each
    // later step, because the step before may have filled the grid.
    if (f.Results().sgZakaz->RowCount() < 2)
        f.Context().ShowGtinList();
    // The shared grid also shows other tables, such as the order list. Matching GTINs against
    // their column 1 would give wrong rows, so any mode but "GTIN" brings the list back first.
    if (ZakazGridMode != QLatin1String("GTIN"))
        f.Context().ShowGtinList();
    if (f.Results().sgZakaz->RowCount() < 2)
        f.Context().FetchGtinList();
    // Groups without orderWithoutListAsks go on silently with an empty list; their lines then find
    // no list row and stay as the file gave them. Where the question is asked, any answer but No
    // goes on.
    if (f.Results().sgZakaz->RowCount() < 2 && GroupRulesOf(ProductGroup).orderWithoutListAsks)
        return MessageBox(question, QStringLiteral("Подтверждение создания заказа"), MB_YESNO | MB_ICONQUESTION)
               != mrNo;
    return true;
}

void FitTableColumns(StringGrid *grid)
{
    // Hidden columns are sized too, so a caller that wants a column hidden sets its width to -1
    // after this call, not before.
    for (int c = 0; c < grid->ColCount(); ++c)
        ResultGrid::AutoSizeColumn(grid, c);
}

// Takes an order line out of the new order; its GTIN is no longer marked in the list.
void RemoveOrderLine(OrderStationPage &f, int row)
{
    // The GTIN has to be read before the row is deleted; afterwards the same index belongs to the
    // next line or to none.
    const QString gtin = f.Results().sgNew->Cells(1, row);
    f.Results().sgNew->DeleteRow(row);
    // The line may hold a GTIN that is not in the list, or the list may not be loaded; then there
    // is no mark in column 21 to clear.
    const int listRow = GtinListRow(*f.Results().sgZakaz, gtin);
    if (listRow > 0)
        f.Results().sgZakaz->SetCells(21, listRow, QString());
}

void AfterLinesRemoved(OrderStationPage &f)
{
    f.Results().sgZakaz->viewport()->update();
    for (int r = 1; r < f.Results().sgNew->RowCount(); ++r)
        f.Results().sgNew->SetCells(0, r, QString::number(r));
    if (f.Results().sgNew->RowCount() < 2) {
        f.Results().pSgNew->hide();
        f.Results().sbClearZ->hide();
        f.Results().sbDelString->hide();
    }
}

} // namespace

QStringList SplitQuotedFields(const QString &line, QChar delimiter)
{
    // The splitter works on UTF-8 bytes. An ASCII byte can't occur inside a multi-byte character,
    // so a delimiter below 0x80 can't cut a Cyrillic letter in two; a larger one would not even
    // fit the cast to a single char.
    Q_ASSERT(delimiter.unicode() < 0x80);
    // The fields found below are views, not copies, so this array and scratch must stay alive and
    // unchanged until the last field is decoded.
    const QByteArray bytes = line.toUtf8();
    std::vector<QByteArrayView> fields;
    std::string scratch;
    SplitQuotedBytes(bytes, char(delimiter.unicode()), fields, scratch);
    QStringList texts;
    texts.reserve(qsizetype(fields.size()));
    // A field's own U+FEFF at its start stays.
    QStringDecoder decode(QStringConverter::Utf8,
                          QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    for (const QByteArrayView field : fields)
        texts << QString(decode(field));
    return texts;
}

// The name offered in the save dialog. It depends on the page and, on two of the pages, on what
// the shared grid shows at the moment; where no name fits, it is empty and the dialog opens
// without a suggestion.
QString OrderTableExportName(int page, const QString &gridMode, const QString &inn, const QString &groupName)
{
    const QString tail = QStringLiteral(" Korvana ИНН ") + inn;
    switch (page) {
    case kPageSuz:
        return ShowsGtinList(gridMode) ? QStringLiteral("Описание GTIN") + tail
                                       : QStringLiteral("Реестр заказов СУЗ") + tail;
    case kPageGis:
        if (gridMode == QLatin1String("DOKUMENT"))
            return QStringLiteral("Реестр документов") + tail;
        if (gridMode == QLatin1String("VOUCHER"))
            return QStringLiteral("Реестр кассовых чеков") + tail;
        if (gridMode == QLatin1String("GTIN"))
            return QStringLiteral("Описание GTIN") + tail;
        return QString();
    case kPageEdo: return QStringLiteral("Реестр документов ЭДО") + tail;
    // The report name carries the product group, so it is built without the common tail.
    case kPageReport: return QStringLiteral("Статистика отклонений ") + groupName + QStringLiteral(" ИНН ") + inn;
    default: return QString();
    }
}

void UnloadTasksPage::sbOpenXlsClick()
{
    // The test is the opposite of the one in OrderStationPage::sbOpenXlsClick, so for a given tab
    // just one of the two handlers goes on to open a dialog.
    if (m_ctx.Pages()->currentIndex() != kPageReport)
        return;
    const QString name = CurrentDialogs().OpenFile(QStringLiteral("Выбор архива с выгрузкой"), StartFolder(kPathTask),
                                                   QStringLiteral("Файл выгрузки из ЧЗ (*.csv)|*.csv"));
    if (name.isEmpty())
        return;
    // Saved before the file is read, so the next dialog starts in this folder even when reading
    // fails.
    RememberFolder(kPathTask, name);
    LoadCsvToZakazGrid(name);
}

void OrderStationPage::sbOpenXlsClick()
{
    // On the unload page the button opens an unload file (UnloadTasksPage).
    if (m_ctx.Pages()->currentIndex() == kPageReport)
        return;
    // Filters count from 1: 1 is the workbook, 2 the text file. The dialog gets the address to
    // report the user's choice, and that choice, not the file's extension, picks the reader below.
    int filterIndex = 1;
    const QString name = CurrentDialogs().OpenFile(
        QStringLiteral("Выбор файла для заказа кодов"), StartFolder(kPathSuz),
        QStringLiteral(
            "Файл для заказа кодов маркировки(*.xlsx)|*.xlsx|Файл для заказа кодов маркировки (*.csv)|*.csv"),
        &filterIndex);
    if (name.isEmpty())
        return;
    RememberFolder(kPathSuz, name);
    if (filterIndex == 2) {
        LoadCsvOrderFile(name);
        return;
    }
    bool opened = false;
    {
        // The inner block ends the busy state before the error message opens and waits for the
        // user.
        HourglassScope busy;
        opened = OpenXLSX_Suz(name);
    }
    if (!opened) {
        ShowMessage(kOpenFailed);
        return;
    }
    // The mode changes after the reading, not before: GtinListReady, called inside OpenXLSX_Suz,
    // loads the list again in any mode other than "GTIN". From here on "EXCEL" still counts as the
    // GTIN list for the export.
    if (m_grid.sgNew->RowCount() > 1) {
        ZakazGridMode = QStringLiteral("EXCEL");
        m_grid.pKnopki->show();
        m_grid.pSgNew->show();
    }
}

// Fills the new order from the first sheet: column 0 is the quantity, 1 the GTIN, 2 the
// description, and for milk 5, 7 and 13 the packing, weight and fat. This matches the GTIN list
// saved by sbSaveGtinXlsClick, so a user can save the list, enter quantities and open it again.
// Returns true also for a sheet without lines, as the file itself was read.
bool OrderStationPage::OpenXLSX_Suz(const QString &fileName)
{
    XlsxReadLimits limits;
    // The highest column used below is 13, so the limit leaves room while wide sheets are cut off.
    limits.maxColumns = kOrderSheetColumns;
    const XlsxReadResult read = ReadXlsxFirstSheet(fileName, limits);
    if (read.status != XlsxReadStatus::Ok)
        return false;
    const StringTable &sheet = read.sheet.cells;
    const auto cell = [&sheet](int col, int row) { return sheet.Cells(col, row).replace(kCellGsEscape, QChar(0x1D)); };

    // Enclosures of a set are not read from a workbook: its lines order the set itself.
    if (cbTipKM->currentText() == order_text::kSetWithEnclosures) {
        // This has to happen before the lines are built, because each of them copies the current
        // text of cbTipKM. If the box has no such entry, its choice stays.
        const int set = cbTipKM->findText(QStringLiteral("Набор"), Qt::MatchExactly);
        if (set >= 0)
            cbTipKM->setCurrentIndex(set);
    }

    // The lines are built as rows of cells, so a description keeps its quotes and blanks.
    const bool milk = IsMilk();
    QList<QStringList> lines;
    QStringList titles = {QStringLiteral("№"),      QStringLiteral("GTIN"),   QStringLiteral("Способ выпуска"),
                          QStringLiteral("Кол-во"), QStringLiteral("Тип КМ"), QStringLiteral("Описание GTIN")};
    if (milk)
        titles << QStringLiteral("Упаковка") << QStringLiteral("Вес/Объем") << QStringLiteral("Жирность");
    lines << titles;
    // Row 1 of the sheet holds its titles.
    for (int r = 1; r < read.sheet.rowCount; ++r) {
        // A row without a quantity is skipped, so a sheet may list the whole range of goods and
        // order just a few of them.
        const QString quantity = TrimControls(cell(0, r));
        if (quantity.isEmpty())
            continue;
        // The list already holds the titles, so its size is the number of the next line: 1 for the
        // first one kept. Skipped rows leave no gaps in the numbering.
        QStringList line = {QString::number(lines.size()), TrimControls(cell(1, r)),
                            cbMetod->currentText(),        quantity,
                            cbTipKM->currentText(),        cell(2, r)};
        // These land in grid columns 6, 7 and 8, under the three titles added for milk above.
        if (milk)
            line << cell(5, r) << cell(7, r) << cell(13, r);
        lines << line;
    }

    // The old order is cleared only now, so a workbook that can't be read leaves the lines already
    // entered in place.
    m_grid.ClearNewOrderGrid();
    if (lines.size() < 2) {
        m_grid.pSgNew->hide();
        m_grid.sbClearZ->hide();
        m_grid.sbDelString->hide();
        btnZakasCreate->setEnabled(false);
        return true;
    }
    m_grid.pSgNew->show();
    m_grid.sbClearZ->show();
    m_grid.sbDelString->show();
    btnZakasCreate->setEnabled(true);
    m_grid.sgNew->BeginUpdate();
    m_grid.sgNew->SetRowCount(int(lines.size()));
    m_grid.sgNew->SetColCount(int(titles.size()));
    m_grid.sgNew->SetFixedRows(1);
    m_grid.sgNew->SetFixedCols(1);
    m_grid.sgNew->SetGridLineWidth(1);
    for (int r = 0; r < lines.size(); ++r)
        m_grid.sgNew->SetRows(r, lines[r]);
    m_grid.sgNew->EndUpdate();
    FitTableColumns(m_grid.sgNew);

    if (!GtinListReady(*this, QStringLiteral("Для Вашего ИНН нет доступных GTIN и возможно заказ будет отклонен\r\n"
                                             "Создаем в любом случае?")))
        return false;

    for (int r = 1; r < m_grid.sgNew->RowCount(); ++r) {
        // A line whose GTIN is not in the list stays in the order, unmarked and with the code kind
        // chosen in cbTipKM.
        const int listRow = GtinListRow(*m_grid.sgZakaz, m_grid.sgNew->Cells(1, r));
        if (listRow < 0)
            continue;
        m_grid.sgZakaz->SetCells(21, listRow, QStringLiteral("1"));
        // For milk the product's card overrides the code kind that the line took from cbTipKM.
        if (milk)
            m_grid.sgNew->SetCells(4, r, MilkCodeKind(*m_grid.sgZakaz, listRow));
    }
    m_grid.sgZakaz->viewport()->update();
    return true;
}

// Reads lines of the form GTIN;quantity in Windows-1251. Unlike the workbook, the file has no
// descriptions, so these come from the GTIN list, and the columns for them are hidden until it is
// known that there is something to show.
void OrderStationPage::LoadCsvOrderFile(const QString &fileName)
{
    QString text;
    if (!ReadCp1251File(fileName, text)) {
        ShowMessage(kReadFailed);
        return;
    }
    QStringList lines = SplitTextLines(text);
    // The first ";" follows a GTIN of 14 digits or an EAN-13.
    const qsizetype firstDelimiter = lines.isEmpty() ? -1 : lines.first().indexOf(QLatin1Char(';'));
    // Just the first line is tested, and just for where its ";" stands, so a file with a title
    // line is normally refused. An empty file gives -1 and is refused too, before the grid is
    // touched.
    if (firstDelimiter != 14 && firstDelimiter != 13) {
        ShowMessage(QStringLiteral("ОШИБКА! Вы открываете файл неверного формата\r\nФайл должен содержать GTIN "
                                   "(EAN-13) и количество, разделенные точкой с запятой"));
        return;
    }
    // Empty lines order nothing.
    lines.removeIf([](const QString &line) { return TrimControls(line).isEmpty(); });

    const bool milk = IsMilk();
    m_grid.pSgNew->show();
    m_grid.ClearNewOrderGrid();
    m_grid.sgNew->BeginUpdate();
    m_grid.sgNew->SetRowCount(int(lines.size()) + 1);
    // Six columns serve every group; milk adds packing, weight and fat as columns 6 to 8.
    m_grid.sgNew->SetColCount(milk ? 9 : 6);
    m_grid.sgNew->SetFixedRows(1);
    m_grid.sgNew->SetFixedCols(1);
    m_grid.sgNew->SetGridLineWidth(1);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = SplitQuotedFields(lines[i], QLatin1Char(';'));
        // value() gives an empty string when a field is missing, where an index would run out of
        // range.
        QString gtin = fields.value(0);
        // The list is searched by exact text, so an EAN-13 gets its leading zero: 4601234567893
        // becomes 04601234567893.
        if (gtin.size() == 13)
            gtin.prepend(QLatin1Char('0'));
        m_grid.sgNew->SetRows(
            i + 1, {QString::number(i + 1), gtin, cbMetod->currentText(), fields.value(1), cbTipKM->currentText()});
    }
    const QStringList titles = {QStringLiteral(" № "), QStringLiteral("GTIN"), QStringLiteral("Способ выпуска"),
                                QStringLiteral("Кол-во")};
    for (int c = 0; c < titles.size(); ++c)
        if (m_grid.sgNew->ColWidths(c) > kTitledWidth)
            m_grid.sgNew->SetCells(c, 0, titles[c]);
    m_grid.sgNew->SetCells(4, 0, QStringLiteral("Тип КМ"));
    m_grid.sgNew->EndUpdate();
    FitTableColumns(m_grid.sgNew);
    // Column 5 waits for the names from the list. If the user declines in GtinListReady, the lines
    // stay in the grid with this column still hidden.
    m_grid.sgNew->SetColWidths(5, -1);
    if (milk)
        for (int c : {6, 7, 8})
            m_grid.sgNew->SetColWidths(c, -1);
    m_grid.sbClearZ->show();
    m_grid.sbDelString->show();

    if (!GtinListReady(*this, QStringLiteral("Для Вашего ИНН нет доступных GTIN и вероятно заказ будет отклонен\r\n"
                                             "Создаем в любом случае?")))
        return;

    // Set after GtinListReady, which would otherwise find a mode other than "GTIN" and load the
    // list again.
    ZakazGridMode = QStringLiteral("EXCEL");
    for (int r = 1; r < m_grid.sgNew->RowCount(); ++r) {
        const int listRow = GtinListRow(*m_grid.sgZakaz, m_grid.sgNew->Cells(1, r));
        if (listRow < 0)
            continue;
        m_grid.sgZakaz->SetCells(21, listRow, QStringLiteral("1"));
        m_grid.sgNew->SetCells(5, r, m_grid.sgZakaz->Cells(2, listRow));
        if (milk) {
            m_grid.sgNew->SetCells(6, r, m_grid.sgZakaz->Cells(5, listRow));
            m_grid.sgNew->SetCells(7, r, m_grid.sgZakaz->Cells(7, listRow));
            m_grid.sgNew->SetCells(8, r, m_grid.sgZakaz->Cells(13, listRow));
            m_grid.sgNew->SetCells(4, r, MilkCodeKind(*m_grid.sgZakaz, listRow));
        }
    }
    m_grid.sgZakaz->viewport()->update();
    // The second fitting takes in the cells just copied from the list. It also goes over the
    // columns hidden above, so the steps below decide again which of them stay visible.
    FitTableColumns(m_grid.sgNew);
    if (milk) {
        const QStringList milkTitles = {QStringLiteral("Упаковка"), QStringLiteral("Вес/объем"),
                                        QStringLiteral("Жирность")};
        for (int i = 0; i < milkTitles.size(); ++i)
            if (m_grid.sgNew->ColWidths(6 + i) > kTitledWidth)
                m_grid.sgNew->SetCells(6 + i, 0, milkTitles[i]);
        // Fitted once more because a title may be wider than the values under it; a column still
        // narrower than kTitledWidth is hidden.
        for (int c : {6, 7, 8}) {
            ResultGrid::AutoSizeColumn(m_grid.sgNew, c);
            if (m_grid.sgNew->ColWidths(c) < kTitledWidth)
                m_grid.sgNew->SetColWidths(c, -1);
        }
    }
    // With kTitledWidth at 15, a width of 15 hides the name column and 16 shows it with its title.
    if (m_grid.sgNew->ColWidths(5) < kTitledWidth + 1)
        m_grid.sgNew->SetColWidths(5, -1);
    else
        m_grid.sgNew->SetCells(5, 0, QStringLiteral("Наименование"));
    btnZakasCreate->setEnabled(true);
}

void UnloadTasksPage::LoadCsvToZakazGrid(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(kReadFailed);
        return;
    }
    // The lines are views into this array, so it must not change or go away before the grid is
    // filled.
    QByteArray bytes = file.readAll();
    const std::vector<QByteArrayView> lines = Utf8FileLines(bytes);

    m_grid.sgZakaz->BeginUpdate();
    m_grid.sgZakaz->Clear();
    // The row count must be set before EditTable, which writes to rows 0 up to the last line of
    // the file.
    m_grid.sgZakaz->SetRowCount(int(lines.size()));
    m_grid.sgZakaz->SetColCount(kUnloadColumns);
    m_grid.sgZakaz->EditTable([&](StringTable &table) {
        // The file's fields start in column 1; column 0 numbers the records under its header.
        std::vector<QByteArrayView> cells;
        std::string scratch;
        char number[16];
        for (int r = 0; r < int(lines.size()); ++r) {
            cells.clear();
            // The number is a view into the buffer: row 12 gives the two characters "12", while
            // row 0 gives a view of length 0, an empty header cell. The buffer is overwritten for
            // the next row, so the row must be stored within the same pass.
            cells.emplace_back(number, r == 0 ? 0 : std::to_chars(number, number + sizeof number, r).ptr - number);
            // The fields are added behind the number already in cells. Unload files use a comma,
            // order files a semicolon.
            SplitQuotedBytes(lines[size_t(r)], ',', cells, scratch);
            table.SetRowUtf8(r, cells.data(), qsizetype(cells.size()));
        }
    });
    // A file with no records below its header gets no fixed row or column here.
    if (m_grid.sgZakaz->RowCount() > 1) {
        m_grid.sgZakaz->SetFixedRows(1);
        m_grid.sgZakaz->SetFixedCols(1);
    }
    m_grid.sgZakaz->SetGridLineWidth(1);
    m_grid.sgZakaz->EndUpdate();
    FitTableColumns(m_grid.sgZakaz);
}

void ResultGrid::sbSaveGtinXlsClick()
{
    const int page = m_ctx.Pages()->currentIndex();
    const QString inn = m_ctx.Shell().Inn();
    QString name =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"),
                                  OrderTableExportName(page, ZakazGridMode, inn, TovarGruppaOf(ProductGroup)));
    if (name.isEmpty())
        return;
    name = WithFileExtension(name, QStringLiteral("xlsx"));

    const bool gtinList = ShowsGtinList(ZakazGridMode);
    WorkbookLayout layout;
    layout.sheetName =
        page == kPageSuz && gtinList ? QStringLiteral("Описания товаров") : QStringLiteral("Список документов");
    layout.titles = sgZakaz->Rows(0);
    layout.titleBorders = true;
    layout.cellBorders = false;
    // Hidden columns have width -1 and are passed on as 0. They are not left out, so that index c
    // means the same column in the widths, the titles and the cells.
    for (int c = 0; c < sgZakaz->ColCount(); ++c)
        layout.columnPixels.push_back(std::max(sgZakaz->ColWidths(c), 0));
    // The GTIN list comes back as an order: its first column takes the quantities.
    if (gtinList) {
        layout.titles[0] = QStringLiteral("Количество");
        layout.columnPixels[0] = 90;
    }
    // The order id, hidden in the grid, is what the list is kept for.
    if (ZakazGridMode == QLatin1String("ZAKAZ") && layout.columnPixels.size() > 1)
        layout.columnPixels[1] = 200;

    // The writer asks for one cell at a time. The callback keeps the last row it fetched, so the
    // row is not copied again for each of its columns. Its row 0 is table row 1, as the titles go
    // through the layout; the starting value -1 matches no row.
    const StringTable &table = sgZakaz->Table();
    int cachedRow = -1;
    QStringList cells;
    const auto cell = [&](int col, int row) {
        // In a saved GTIN list this empty column is where the user enters the quantities.
        if (col == 0)
            return QString(); // the row numbers stay behind
        if (row + 1 != cachedRow) {
            cachedRow = row + 1;
            cells = table.Rows(cachedRow);
        }
        return cells.value(col);
    };
    QString error;
    if (!WriteWorkbook(name, layout, table.ColCount(), table.RowCount() - 1, cell, &error))
        ShowMessage(TableNotSavedText(name, error));
}

void ResultGrid::sbSearchClick()
{
    const QString text = edSearch->text();
    if (TrimControls(text).isEmpty()) {
        // An emptied search brings the whole list back.
        if (sgZakaz->RowCount() != sgTovarShad->RowCount()) {
            // sgTovarShad holds the whole list, so equal row counts mean that nothing is filtered
            // out and no reload is needed.
            m_ctx.ShowGtinList();
            cbSearch->setCurrentIndex(0);
        }
        return;
    }

    // The search runs over the whole list, not over the rows on show, so a new search is not
    // narrowed by the one before.
    const StringTable &list = sgTovarShad->Table();
    QList<int> columns;
    if (cbSearch->currentIndex() <= 0) {
        // Column 0 holds row numbers, which would give false hits for a search by digits.
        for (int c = 1; c < list.ColCount(); ++c)
            columns << c;
    } else {
        const QString title = cbSearch->currentText();
        int column = 0;
        for (int c = 1; c < list.ColCount(); ++c)
            if (list.Cells(c, 0) == title) {
                column = c;
                break;
            }
        columns << column;
    }
    // Both sides are lowered, so case doesn't matter. The text is not trimmed: blanks typed around
    // a word are part of what is sought.
    const QString needle = AnsiLowerCase(text);
    QList<int> found;
    for (int r = 1; r < list.RowCount(); ++r)
        for (int c : columns)
            if (AnsiLowerCase(list.Cells(c, r)).contains(needle)) {
                // Leaving the column loop at the first hit keeps a row that matches in several
                // columns from being listed twice.
                found << r;
                break;
            }

    // Without a hit the grid keeps the rows it showed before.
    if (found.isEmpty()) {
        if (sgZakaz->RowCount() > 1)
            ShowMessage(QStringLiteral("По фильтру ") + text + QStringLiteral(" ни чего не найдено"));
        return;
    }
    sgZakaz->BeginUpdate();
    sgZakaz->SetRowCount(int(found.size()) + 1);
    for (int i = 0; i < found.size(); ++i) {
        QStringList row = list.Rows(found[i]);
        // Hits are numbered by their place in the result: rows 5 and 9 of the list become 1 and 2.
        row[0] = QString::number(i + 1);
        for (int c = 2; c < row.size(); ++c)
            row[c].replace(kQuotEntity, QStringLiteral("\""));
        sgZakaz->SetRows(i + 1, row);
    }
    sgZakaz->EndUpdate();
    pColGtin->setText(QString::number(found.size()) + QStringLiteral("  "));
    // The row selected before may lie past the end of the shorter result; row 1 exists, since an
    // empty result has returned above.
    sgZakaz->SetRow(1);
    m_ctx.GridRowChosen();
}

void ResultGrid::cbSearchDropDown()
{
    cbSearch->setStyleSheet(QStringLiteral("color: black;"));
}

void OrderStationPage::sbDelStringClick()
{
    if (m_grid.sgNew->RowCount() < 2)
        return;
    const int row = m_grid.sgNew->Row();
    // Kind and set id are read before the line is removed, because its cells are gone afterwards.
    const QString kind = m_grid.sgNew->Cells(4, row);
    const QString setId = m_grid.sgNew->Cells(9, row);
    // The chosen line goes first. The enclosed lines are then sought from the bottom up, so a
    // deletion shifts just the rows already looked at and none is skipped.
    RemoveOrderLine(*this, row);
    // A set with enclosures goes with its enclosed lines; a line without a set id
    // belongs to no set.
    if (kind == order_text::kSetWithEnclosures && !setId.isEmpty())
        for (int r = m_grid.sgNew->RowCount() - 1; r >= 1; --r)
            if (m_grid.sgNew->Cells(9, r) == setId)
                RemoveOrderLine(*this, r);
    AfterLinesRemoved(*this);
}

void OrderStationPage::MenuItem1Click()
{
    if (m_grid.sgNew->RowCount() < 2)
        return;
    // Removes the selected line alone, even when it is a set with enclosures; sbDelStringClick is
    // the one that takes the enclosed lines along.
    RemoveOrderLine(*this, m_grid.sgNew->Row());
    AfterLinesRemoved(*this);
}

void OrderStationPage::sbClearZClick()
{
    // Any answer but OK, closing the dialog included, leaves the order as it is.
    if (CurrentDialogs().AskDialog(QStringLiteral("Вы уверены, что хотите очистить данные в таблице?"),
                                   MsgDlgType::Warning, mbOK | mbCancel)
        != mrOk)
        return;
    m_grid.ClearNewOrderGrid();
    m_grid.pSgNew->hide();
}
