// Order tables of the national-system window: order lines read from workbooks and text
// files into the new-order grid, unload files read into the shared grid, the shared grid
// written to a workbook, the search of the GTIN list and the deleting of order lines.
#include "orders/order_table.h"
#include "core/product_groups.h"

#include "app/main_helpers.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "connection/suz_form.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "orders/core/order_profiles.h"
#include "orders/order_station_page.h"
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

enum Page { kPageGis = 0, kPageSuz = 1, kPageEdo = 2, kPageReport = 3 };

const QString kOpenFailed = QStringLiteral("Ошибка! Не удалось открыть файл с заказом");
const QString kReadFailed = QStringLiteral("Не удалось прочитать данные из файла");
const QString kSetWithEnclosures = QStringLiteral("Набор с вложениями");
const QString kQuot = QStringLiteral("&quot;");
const QString kGsEscape = QStringLiteral("_x001D_");

// Order workbooks: columns past these are not read.
const int kOrderSheetColumns = 25;
// Columns of the unload file's grid.
const int kUnloadColumns = 50;
// A title is written only over a column at least this wide.
const int kTitledWidth = 15;

bool IsMilk()
{
    return GroupRulesOf(ProductGroup).nameParts == NameParts::Milk;
}

bool ShowsGtinList(const QString &gridMode)
{
    // An order file read in leaves the GTIN list in the shared grid under "EXCEL".
    return gridMode == QLatin1String("GTIN") || gridMode == QLatin1String("EXCEL");
}

void RememberFolder(const SettingKey &key, const QString &fileName)
{
    try {
        TPlatformIniFile ini(SettingsFileName());
        WriteSetting(ini, key, QFileInfo(fileName).absolutePath());
    } catch (const EIniFileException &) {
        // Remembering the folder is a convenience; the file is read all the same.
    }
}

QString StartFolder(const SettingKey &key)
{
    TPlatformIniFile ini(SettingsFileName());
    return ReadSetting(ini, key);
}

// The first row of the GTIN list (from row 1) with that GTIN; -1 when none.
int GtinListRow(const StringGrid &list, const QString &gtin)
{
    if (gtin.isEmpty())
        return -1;
    for (int r = 1; r < list.RowCount(); ++r)
        if (list.Cells(1, r) == gtin)
            return r;
    return -1;
}

// The code kind of a milk product by its card in the GTIN list.
QString MilkCodeKind(const StringGrid &list, int row)
{
    if (list.Cells(18, row) == QLatin1String("inner-pack"))
        return order_text::kGroupPack;
    if (list.Cells(16, row) == QLatin1String("true"))
        return QStringLiteral("Набор");
    return QStringLiteral("Единица товара");
}

// Order lines are sought in the GTIN list of the shared grid: shown from the saved file,
// else asked for. Without a list the user decides whether to go on (false: not).
bool GtinListReady(TSUZ_Form &f, const QString &question)
{
    if (f.sgZakaz->RowCount() < 2)
        f.sbViewGtinClick();
    if (ZakazGridMode != QLatin1String("GTIN"))
        f.sbViewGtinClick();
    if (f.sgZakaz->RowCount() < 2)
        f.sbGetGtinClick();
    if (f.sgZakaz->RowCount() < 2 && GroupRulesOf(ProductGroup).orderWithoutListAsks)
        return MessageBox(question, QStringLiteral("Подтверждение создания заказа"), MB_YESNO | MB_ICONQUESTION)
               != mrNo;
    return true;
}

void FitColumns(TSUZ_Form &f, StringGrid *grid)
{
    for (int c = 0; c < grid->ColCount(); ++c)
        f.AutoSizeZakazGridColumn(grid, c);
}

// A name typed without an extension gets that of the filter, as the system's save dialog
// gives it.
QString WithExtension(const QString &name, const QString &extension)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + extension : name;
}

// Takes an order line out of the new order; its GTIN is no longer marked in the list.
void RemoveOrderLine(TSUZ_Form &f, int row)
{
    const QString gtin = f.sgNew->Cells(1, row);
    f.DeleteARow(f.sgNew, row);
    const int listRow = GtinListRow(*f.sgZakaz, gtin);
    if (listRow > 0)
        f.sgZakaz->SetCells(21, listRow, QString());
}

void AfterLinesRemoved(TSUZ_Form &f)
{
    f.sgZakaz->viewport()->update();
    for (int r = 1; r < f.sgNew->RowCount(); ++r)
        f.sgNew->SetCells(0, r, QString::number(r));
    if (f.sgNew->RowCount() < 2) {
        f.pSgNew->hide();
        f.sbClearZ->hide();
        f.sbDelString->hide();
    }
}

} // namespace

QStringList SplitQuotedFields(const QString &line, QChar delimiter)
{
    Q_ASSERT(delimiter.unicode() < 0x80);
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
    case kPageReport: return QStringLiteral("Статистика отклонений ") + groupName + QStringLiteral(" ИНН ") + inn;
    default: return QString();
    }
}

void TSUZ_Form::sbOpenXlsClick()
{
    if (PageControl1->currentIndex() == kPageReport) {
        const QString name =
            CurrentDialogs().OpenFile(QStringLiteral("Выбор архива с выгрузкой"), StartFolder(kPathTask),
                                      QStringLiteral("Файл выгрузки из ЧЗ (*.csv)|*.csv"));
        if (name.isEmpty())
            return;
        RememberFolder(kPathTask, name);
        LoadCsvToZakazGrid(name);
        return;
    }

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
        HourglassScope busy;
        opened = OpenXLSX_Suz(name);
    }
    if (!opened) {
        ShowMessage(kOpenFailed);
        return;
    }
    if (sgNew->RowCount() > 1) {
        ZakazGridMode = QStringLiteral("EXCEL");
        pKnopki->show();
        pSgNew->show();
    }
}

bool TSUZ_Form::OpenXLSX_Suz(const QString &fileName)
{
    XlsxReadLimits limits;
    limits.maxColumns = kOrderSheetColumns;
    const XlsxReadResult read = ReadXlsxFirstSheet(fileName, limits);
    if (read.status != XlsxReadStatus::Ok)
        return false;
    const StringTable &sheet = read.sheet.cells;
    const auto cell = [&sheet](int col, int row) { return sheet.Cells(col, row).replace(kGsEscape, QChar(0x1D)); };

    // Enclosures of a set are not read from a workbook: its lines order the set itself.
    if (tsSUZ->cbTipKM->currentText() == kSetWithEnclosures) {
        const int set = tsSUZ->cbTipKM->findText(QStringLiteral("Набор"), Qt::MatchExactly);
        if (set >= 0)
            tsSUZ->cbTipKM->setCurrentIndex(set);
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
        const QString quantity = TrimControls(cell(0, r));
        if (quantity.isEmpty())
            continue;
        QStringList line = {QString::number(lines.size()), TrimControls(cell(1, r)),
                            tsSUZ->cbMetod->currentText(), quantity,
                            tsSUZ->cbTipKM->currentText(), cell(2, r)};
        if (milk)
            line << cell(5, r) << cell(7, r) << cell(13, r);
        lines << line;
    }

    ClearNewOrderGrid();
    if (lines.size() < 2) {
        pSgNew->hide();
        sbClearZ->hide();
        sbDelString->hide();
        tsSUZ->btnZakasCreate->setEnabled(false);
        return true;
    }
    pSgNew->show();
    sbClearZ->show();
    sbDelString->show();
    tsSUZ->btnZakasCreate->setEnabled(true);
    sgNew->BeginUpdate();
    sgNew->SetRowCount(int(lines.size()));
    sgNew->SetColCount(int(titles.size()));
    sgNew->SetFixedRows(1);
    sgNew->SetFixedCols(1);
    sgNew->SetGridLineWidth(1);
    for (int r = 0; r < lines.size(); ++r)
        sgNew->SetRows(r, lines[r]);
    sgNew->EndUpdate();
    FitColumns(*this, sgNew);

    if (!GtinListReady(*this, QStringLiteral("Для Вашего ИНН нет доступных GTIN и возможно заказ будет отклонен\r\n"
                                             "Создаем в любом случае?")))
        return false;

    for (int r = 1; r < sgNew->RowCount(); ++r) {
        const int listRow = GtinListRow(*sgZakaz, sgNew->Cells(1, r));
        if (listRow < 0)
            continue;
        sgZakaz->SetCells(21, listRow, QStringLiteral("1"));
        if (milk)
            sgNew->SetCells(4, r, MilkCodeKind(*sgZakaz, listRow));
    }
    sgZakaz->viewport()->update();
    return true;
}

void TSUZ_Form::LoadCsvOrderFile(const QString &fileName)
{
    QString text;
    if (!ReadCp1251File(fileName, text)) {
        ShowMessage(kReadFailed);
        return;
    }
    QStringList lines = SplitTextLines(text);
    // The first ";" follows a GTIN of 14 digits or an EAN-13.
    const qsizetype firstDelimiter = lines.isEmpty() ? -1 : lines.first().indexOf(QLatin1Char(';'));
    if (firstDelimiter != 14 && firstDelimiter != 13) {
        ShowMessage(QStringLiteral("ОШИБКА! Вы открываете файл неверного формата\r\nФайл должен содержать GTIN "
                                   "(EAN-13) и количество, разделенные точкой с запятой"));
        return;
    }
    // Empty lines order nothing.
    lines.removeIf([](const QString &line) { return TrimControls(line).isEmpty(); });

    const bool milk = IsMilk();
    pSgNew->show();
    ClearNewOrderGrid();
    sgNew->BeginUpdate();
    sgNew->SetRowCount(int(lines.size()) + 1);
    sgNew->SetColCount(milk ? 9 : 6);
    sgNew->SetFixedRows(1);
    sgNew->SetFixedCols(1);
    sgNew->SetGridLineWidth(1);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = SplitQuotedFields(lines[i], QLatin1Char(';'));
        QString gtin = fields.value(0);
        if (gtin.size() == 13)
            gtin.prepend(QLatin1Char('0'));
        sgNew->SetRows(i + 1, {QString::number(i + 1), gtin, tsSUZ->cbMetod->currentText(), fields.value(1),
                               tsSUZ->cbTipKM->currentText()});
    }
    const QStringList titles = {QStringLiteral(" № "), QStringLiteral("GTIN"), QStringLiteral("Способ выпуска"),
                                QStringLiteral("Кол-во")};
    for (int c = 0; c < titles.size(); ++c)
        if (sgNew->ColWidths(c) > kTitledWidth)
            sgNew->SetCells(c, 0, titles[c]);
    sgNew->SetCells(4, 0, QStringLiteral("Тип КМ"));
    sgNew->EndUpdate();
    FitColumns(*this, sgNew);
    sgNew->SetColWidths(5, -1);
    if (milk)
        for (int c : {6, 7, 8})
            sgNew->SetColWidths(c, -1);
    sbClearZ->show();
    sbDelString->show();

    if (!GtinListReady(*this, QStringLiteral("Для Вашего ИНН нет доступных GTIN и вероятно заказ будет отклонен\r\n"
                                             "Создаем в любом случае?")))
        return;

    ZakazGridMode = QStringLiteral("EXCEL");
    for (int r = 1; r < sgNew->RowCount(); ++r) {
        const int listRow = GtinListRow(*sgZakaz, sgNew->Cells(1, r));
        if (listRow < 0)
            continue;
        sgZakaz->SetCells(21, listRow, QStringLiteral("1"));
        sgNew->SetCells(5, r, sgZakaz->Cells(2, listRow));
        if (milk) {
            sgNew->SetCells(6, r, sgZakaz->Cells(5, listRow));
            sgNew->SetCells(7, r, sgZakaz->Cells(7, listRow));
            sgNew->SetCells(8, r, sgZakaz->Cells(13, listRow));
            sgNew->SetCells(4, r, MilkCodeKind(*sgZakaz, listRow));
        }
    }
    sgZakaz->viewport()->update();
    FitColumns(*this, sgNew);
    if (milk) {
        const QStringList milkTitles = {QStringLiteral("Упаковка"), QStringLiteral("Вес/объем"),
                                        QStringLiteral("Жирность")};
        for (int i = 0; i < milkTitles.size(); ++i)
            if (sgNew->ColWidths(6 + i) > kTitledWidth)
                sgNew->SetCells(6 + i, 0, milkTitles[i]);
        for (int c : {6, 7, 8}) {
            AutoSizeZakazGridColumn(sgNew, c);
            if (sgNew->ColWidths(c) < kTitledWidth)
                sgNew->SetColWidths(c, -1);
        }
    }
    if (sgNew->ColWidths(5) < kTitledWidth + 1)
        sgNew->SetColWidths(5, -1);
    else
        sgNew->SetCells(5, 0, QStringLiteral("Наименование"));
    tsSUZ->btnZakasCreate->setEnabled(true);
}

void TSUZ_Form::LoadCsvToZakazGrid(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(kReadFailed);
        return;
    }
    QByteArray bytes = file.readAll();
    const std::vector<QByteArrayView> lines = Utf8FileLines(bytes);

    sgZakaz->BeginUpdate();
    sgZakaz->Clear();
    sgZakaz->SetRowCount(int(lines.size()));
    sgZakaz->SetColCount(kUnloadColumns);
    sgZakaz->EditTable([&](StringTable &table) {
        // The file's fields start in column 1; column 0 numbers the records under its header.
        std::vector<QByteArrayView> cells;
        std::string scratch;
        char number[16];
        for (int r = 0; r < int(lines.size()); ++r) {
            cells.clear();
            cells.emplace_back(number, r == 0 ? 0 : std::to_chars(number, number + sizeof number, r).ptr - number);
            SplitQuotedBytes(lines[size_t(r)], ',', cells, scratch);
            table.SetRowUtf8(r, cells.data(), qsizetype(cells.size()));
        }
    });
    if (sgZakaz->RowCount() > 1) {
        sgZakaz->SetFixedRows(1);
        sgZakaz->SetFixedCols(1);
    }
    sgZakaz->SetGridLineWidth(1);
    sgZakaz->EndUpdate();
    FitColumns(*this, sgZakaz);
}

void TSUZ_Form::sbSaveGtinXlsClick()
{
    const int page = PageControl1->currentIndex();
    const QString inn = Markirovka ? Markirovka->INN_CZ->text() : QString();
    QString name =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"),
                                  OrderTableExportName(page, ZakazGridMode, inn, TovarGruppa(ProductGroup)));
    if (name.isEmpty())
        return;
    name = WithExtension(name, QStringLiteral("xlsx"));

    const bool gtinList = ShowsGtinList(ZakazGridMode);
    WorkbookLayout layout;
    layout.sheetName =
        page == kPageSuz && gtinList ? QStringLiteral("Описания товаров") : QStringLiteral("Список документов");
    layout.titles = sgZakaz->Rows(0);
    layout.titleBorders = true;
    layout.cellBorders = false;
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

    const StringTable &table = sgZakaz->Table();
    int cachedRow = -1;
    QStringList cells;
    const auto cell = [&](int col, int row) {
        if (col == 0)
            return QString(); // the row numbers stay behind
        if (row + 1 != cachedRow) {
            cachedRow = row + 1;
            cells = table.Rows(cachedRow);
        }
        return cells.value(col);
    };
    if (!WriteWorkbook(name, layout, table.ColCount(), table.RowCount() - 1, cell))
        ShowMessage(kTableNotSaved + name);
}

void TSUZ_Form::sbSearchClick()
{
    const QString text = edSearch->text();
    if (TrimControls(text).isEmpty()) {
        // An emptied search brings the whole list back.
        if (sgZakaz->RowCount() != sgTovarShad->RowCount()) {
            sbViewGtinClick();
            cbSearch->setCurrentIndex(0);
        }
        return;
    }

    const StringTable &list = sgTovarShad->Table();
    QList<int> columns;
    if (cbSearch->currentIndex() <= 0) {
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
    const QString needle = AnsiLowerCase(text);
    QList<int> found;
    for (int r = 1; r < list.RowCount(); ++r)
        for (int c : columns)
            if (AnsiLowerCase(list.Cells(c, r)).contains(needle)) {
                found << r;
                break;
            }

    if (found.isEmpty()) {
        if (sgZakaz->RowCount() > 1)
            ShowMessage(QStringLiteral("По фильтру ") + text + QStringLiteral(" ни чего не найдено"));
        return;
    }
    sgZakaz->BeginUpdate();
    sgZakaz->SetRowCount(int(found.size()) + 1);
    for (int i = 0; i < found.size(); ++i) {
        QStringList row = list.Rows(found[i]);
        row[0] = QString::number(i + 1);
        for (int c = 2; c < row.size(); ++c)
            row[c].replace(kQuot, QStringLiteral("\""));
        sgZakaz->SetRows(i + 1, row);
    }
    sgZakaz->EndUpdate();
    pColGtin->setText(QString::number(found.size()) + QStringLiteral("  "));
    sgZakaz->SetRow(1);
    sgZakazClick();
}

void TSUZ_Form::cbSearchDropDown()
{
    cbSearch->setStyleSheet(QStringLiteral("color: black;"));
}

void TSUZ_Form::DeleteARow(StringGrid *grid, int row)
{
    grid->DeleteRow(row);
}

void TSUZ_Form::sbDelStringClick()
{
    if (sgNew->RowCount() < 2)
        return;
    const int row = sgNew->Row();
    const QString kind = sgNew->Cells(4, row);
    const QString setId = sgNew->Cells(9, row);
    RemoveOrderLine(*this, row);
    // A set with enclosures goes with its enclosed lines; a line without a set id
    // belongs to no set.
    if (kind == kSetWithEnclosures && !setId.isEmpty())
        for (int r = sgNew->RowCount() - 1; r >= 1; --r)
            if (sgNew->Cells(9, r) == setId)
                RemoveOrderLine(*this, r);
    AfterLinesRemoved(*this);
}

void TSUZ_Form::MenuItem1Click()
{
    if (sgNew->RowCount() < 2)
        return;
    RemoveOrderLine(*this, sgNew->Row());
    AfterLinesRemoved(*this);
}

void TSUZ_Form::sbClearZClick()
{
    if (ShowAskDialog(QStringLiteral("Вы уверены, что хотите очистить данные в таблице?"), MsgDlgType::Warning,
                      mbOK | mbCancel)
        != mrOk)
        return;
    ClearNewOrderGrid();
    pSgNew->hide();
}
