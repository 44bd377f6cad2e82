// Marketplace files chosen from the main window: XML files to the outgoing УПД, Wildberries
// workbooks by their sheet, OZON sales reports into the marketplace table.
#include "info/marketplace_run.h"

#include "codes/code_table.h"
#include "codes/core/xlsx_reader.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/withdrawal_reasons.h"
#include "documents/document_faces.h"
#include "edo/edo_opener.h"
#include "edo/edo_out_form.h"
#include "info/core/marketplace_acts_reader.h"
#include "info/core/marketplace_reader.h"
#include "pages/page_context.h"
#include "platform/beside_loop.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// Takes a marketplace file from the choice in a dialog to the page that works with it. An XML file
// goes straight to the УПД window. A Wildberries workbook has its sheets listed by OpenXLSX, and
// CBListSelect reads the selected one and sends it on by its kind: act, notice or sales report. An
// OZON workbook is read from its first sheet without that choice. Both kinds of report end in
// SetUpWithdrawal, which prepares the withdrawal page for the check. The workbook path and the
// "sheet read" flag carry the state between OpenXLSX and CBListSelect.
const SettingKey kPathWB{"Application", "PathWB"};
const SettingKey kPathOZ{"Application", "PathOZ"};

const QString kWbReadFailed = QStringLiteral(
    "Ошибка! Не удалось разобрать отчет от WildBerries\r\nПопробуйте открыть его в Excel и сохранить под "
    "другим именем\r\nЗатем снова загрузите в программу");
const QString kOzonReadFailed =
    QStringLiteral("Ошибка! Не удалось разобрать отчет от Ozon\r\nПопробуйте открыть его в Excel и сохранить под "
                   "другим именем\r\nЗатем снова загрузите в программу");

// The marketplace table's titles in sgKodZ.
const QStringList kReportTitles{QStringLiteral("№"),
                                QStringLiteral("КИ (код идентификации)"),
                                QString(),
                                QString(),
                                QString(),
                                QStringLiteral("№ чека"),
                                QStringLiteral("Дата чека"),
                                QStringLiteral("№ ККТ"),
                                QStringLiteral("Цена"),
                                QStringLiteral("Операция")};

// The file a marketplace entry point lets the user choose, its folder remembered under `path`;
// empty when the user cancels.
QString ChooseMarketplaceFile(const SettingKey &path, const QString &title, const QString &filter)
{
    TIniFile ini(SettingsFileName());
    const QString name = CurrentDialogs().OpenFile(title, ReadSetting(ini, path), filter);
    if (!name.isEmpty())
        WriteSetting(ini, path, QFileInfo(name).absolutePath());
    return name;
}

// The receipt number column, when shown, at least 60 pixels wide.
void WidenReceiptColumn(StringGrid *grid)
{
    // A negative width marks a hidden column and must stay: 35 becomes 60, 90 stays 90, -1 stays
    // -1.
    if (grid->ColWidths(5) >= 0)
        grid->SetColWidths(5, std::max(grid->ColWidths(5), 60));
}

// Looks only at what follows the last dot, in any case: "report.v2.XML" counts as XML. Any other
// extension is treated as a workbook.
bool IsXmlFile(const QString &name)
{
    return QFileInfo(name).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The context, the page and the places are kept as references, so all three must outlive this
// object.
MarketplaceRun::MarketplaceRun(PageContext &context, WithdrawalFace &receipt, PlacesOfActivity &places, QObject *parent)
    : QObject(parent),
      m(context),
      m_receipt(receipt),
      m_places(places)
{
}

ShipmentFace *MarketplaceRun::Shipment() const
{
    return ShipmentPageOf(m.Window());
}

// The old table is cleared before the kinds part, so it goes for an XML file too. For a workbook,
// the result of OpenXLSX decides between enabling the check and showing the error.
void MarketplaceRun::WildBerriz1Click()
{
    const QString name =
        ChooseMarketplaceFile(kPathWB, QStringLiteral("Выбор файла отчета, акта или УПД от Wildberries"),
                              QStringLiteral("Файлы отчетов,актов или УПД от Wildberries|*.xlsx;*.xml"));
    if (name.isEmpty())
        return;
    m.Codes().Clear();
    ShowChosenFile(name);
    if (IsXmlFile(name)) {
        HandToUpd(name, QStringLiteral("xmlWB"));
        return;
    }
    if (OpenXLSX(name))
        m_receipt.sbCheckWB->setEnabled(true);
    else
        ShowMessage(kWbReadFailed);
}

// An XML file leaves the current table alone here: the clearing comes after that branch.
void MarketplaceRun::OZON1Click()
{
    const QString name = ChooseMarketplaceFile(kPathOZ, QStringLiteral("Выбор файла отчета, акта или УПД от OZON"),
                                               QStringLiteral("Файлы отчетов или УПД от OZON|*.xlsx;*.xml"));
    if (name.isEmpty())
        return;
    ShowChosenFile(name);
    if (IsXmlFile(name)) {
        HandToUpd(name, QStringLiteral("xmlOZ"));
        return;
    }
    m.Codes().Clear();
    if (OpenXLSX_Ozon(name)) {
        SetUpWithdrawal(true);
        return;
    }
    // Nothing of a report that did not read stays to be checked or sent.
    m.Codes().Clear();
    ShowMessage(kOzonReadFailed);
}

void MarketplaceRun::ShowChosenFile(const QString &name)
{
    m.Codes().StatusPanel(1)->setText(name);
    m.Codes().Status()->setToolTip(name);
    m.Codes().StatusPanel(0)->setText(QStringLiteral("Загружен файл: "));
    m.Codes().RestartNumbering();
}

void MarketplaceRun::HandToUpd(const QString &name, const QString &mode)
{
    ShowXmlInUpdWindow(name, mode);
}

// Returns whether the preselected sheet was read, not merely whether the workbook opened;
// CBListSelect has no result of its own and reports through m_sheetRead.
bool MarketplaceRun::OpenXLSX(const QString &fileName)
{
    m_workbook = fileName;
    m_sheetRead = false;
    XlsxSheetList book;
    {
        HourglassScope hourglass;
        // `book` is filled through a reference and used right below, so this relies on the call
        // returning only when the reading is done.
        RunBesideEventLoop([&] { book = ReadXlsxSheetTitles(fileName); });
    }
    QComboBox *list = m_receipt.CBList;
    list->clear();
    if (book.titles.isEmpty())
        return false;
    list->addItems(book.titles);
    // Of exactly two sheets the second is taken, otherwise the first; a sheet named "КИЗ" wins
    // over both rules. Sheets A, B give index 1; A, B, C give 0; A, B, КИЗ give 2.
    list->setCurrentIndex(book.titles.size() == 2 ? 1 : 0);
    const int kiz = int(book.titles.indexOf(QStringLiteral("КИЗ")));
    if (kiz >= 0)
        list->setCurrentIndex(kiz);
    // A choice made in code does not emit activated(), so the reading is started by hand.
    CBListSelect();
    return m_sheetRead;
}

// Works from m_workbook and the current index of the list, so another sheet of the same workbook
// can be read without choosing the file again.
void MarketplaceRun::CBListSelect()
{
    m_sheetRead = false;
    XlsxReadResult read;
    {
        HourglassScope hourglass;
        m.Codes().Progress()->setValue(60);
        read = ReadXlsxSheetBesideWindow(m_workbook, m_receipt.CBList->currentIndex());
    }
    // The flag is still false and the grid still holds its former table.
    if (read.status != XlsxReadStatus::Ok)
        return;
    // Set before the kinds part, so that an act or a notice also counts as read for OpenXLSX.
    m_sheetRead = true;
    m.Codes().Progress()->setValue(70);
    const int sheetColumns = read.sheet.colCount;
    m.Codes().Grid()->SetTable(std::move(read.sheet.cells));
    m.Codes().Grid()->SetGridLineWidth(1);
    // Recognition needs the raw sheet: ReadWbSalesReport below rewrites the table, and the column
    // and row numbers in `kind` refer to the sheet as it was read.
    const marketplace::SheetKind kind = marketplace::RecognizeSheet(m.Codes().Grid()->Table(), Now());
    switch (kind.kind) {
    // Acts and notices prepare their own forms; the report layout and SetUpWithdrawal below must
    // not run over them.
    case marketplace::SheetKind::AcceptanceAct: ActToShipment(kind); return;
    case marketplace::SheetKind::BuyoutNotice: NoticeToUpd(kind); return;
    case marketplace::SheetKind::SalesReport: break;
    }

    {
        HourglassScope hourglass;
        TableMode = QStringLiteral("WB");
        m.OpenPage(m_receipt.Widget());
        m_receipt.pWB->show();
        m_receipt.imgOZ->hide();
        m_receipt.imgWB->show();
        m.Codes().Grid()->EditTable([&](StringTable &table) { marketplace::ReadWbSalesReport(table, sheetColumns); });
        m.Codes().Progress()->setValue(90);
        m.Codes().Grid()->SetDefaultRowHeight(18);
        // A copy, because the OZON report uses the same list without these two; they become
        // columns 10 and 11.
        QStringList titles = kReportTitles;
        titles << QStringLiteral("Страна") << QStringLiteral("Валюта");
        ShowColumns(titles);
        m.Codes().CorrektColumn();
        // The minimum width is applied again after CorrektColumn, to the grid and to the titles
        // alike, so that the two stay aligned.
        WidenReceiptColumn(m.Codes().Grid());
        WidenReceiptColumn(m.Codes().Titles());
        m.Codes().Progress()->setValue(120);
    }
    m.Codes().Progress()->hide();
    SetUpWithdrawal(false);
}

// On failure the specific reason is shown here; OZON1Click then clears the table and adds the
// general advice. The grid is not touched until the sheet has been read.
bool MarketplaceRun::OpenXLSX_Ozon(const QString &fileName)
{
    m.Codes().Progress()->setMaximum(120);
    m.Codes().Progress()->setValue(5);
    m.Codes().Progress()->show();
    XlsxReadResult read;
    {
        HourglassScope hourglass;
        m.Codes().Progress()->setValue(50);
        read = ReadXlsxFirstSheetBesideWindow(fileName);
    }
    if (read.status != XlsxReadStatus::Ok) {
        m.Codes().Progress()->hide();
        if (read.status == XlsxReadStatus::NoSheet)
            ShowMessage(QStringLiteral("В xlsx-файлe отчета от OZON отсутствуют листы"));
        else
            ShowMessage(QStringLiteral("Не удалось прочитать xlsx-файл отчета от OZON"));
        return false;
    }
    m.Codes().Progress()->setValue(60);
    {
        HourglassScope hourglass;
        // The report is converted before the move: afterwards the cells belong to the grid and
        // `read` must not be used for them.
        marketplace::ReadOzonReport(read.sheet.cells);
        m.Codes().Progress()->setValue(80);
        m.Codes().Grid()->SetTable(std::move(read.sheet.cells));
        m.Codes().Grid()->SetGridLineWidth(1);
        m.Codes().Grid()->SetDefaultRowHeight(18);
        m.Codes().Progress()->setValue(100);
        ShowColumns(kReportTitles);
        m.Codes().Progress()->setValue(110);
    }
    m.Codes().Progress()->hide();
    m.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m.ShowTokenState(true);
    return true;
}

// The common end of both report loads; the page must be opened and the reason selected before the
// panels are shown or hidden. For OZON the check button is enabled here, for Wildberries by
// WildBerriz1Click once OpenXLSX has returned true.
void MarketplaceRun::SetUpWithdrawal(bool ozon)
{
    WithdrawalFace *page = &m_receipt;
    TableMode = ozon ? QStringLiteral("OZ") : QStringLiteral("WB");
    m.OpenPage(page->Widget());
    // The reason lays the page out first, every load alike; the marketplace's own panels follow.
    if (page->SelectReason(documents::kRemoteSaleReason))
        page->cbPrichina->setEnabled(false);
    page->pWB->show();
    page->imgOZ->setVisible(ozon);
    page->imgWB->setVisible(!ozon);
    if (!ozon)
        page->pFiasAdr->hide();
    page->pNameDocVivod->hide();
    page->pOpisan->hide();
    page->pDopVivod->show();
    page->pDopKKT->hide();
    page->cbVidDoc->setCurrentIndex(0);
    page->cbVidDoc->setEnabled(false);
    page->HoldReceiptDocument();
    // The first row shown as a click on it shows it: code, receipt, price in kopecks, date.
    m.Codes().Grid()->SetRow(0);
    // Only a move of the current row runs the click by itself, and row 0 may be current already.
    m.Codes().sgKodClick();
    // A report read anew is withdrawn only after its check.
    page->sbVivodWB->setEnabled(false);
    if (ozon) {
        page->sbCheckWB->setEnabled(true);
        m.ControlsChanged();
        return;
    }
    // An act loaded earlier may have left this box checked on the shipment page.
    Shipment()->cbNameWB->setChecked(false);
    Shipment()->ckbEaES->setChecked(false);
    Shipment()->ckbEaESClick();
    Shipment()->ckbEaES->hide();
    m.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m.ShowTokenState(true);
    else
        m.ShowTokenState(false);
}

// A column whose fitted width is below 20 counts as empty and is hidden: fitted widths 12, 15, 80
// in the first three columns become 20, hidden, 80. Must run after the table is filled, since the
// widths come from its text.
void MarketplaceRun::ShowColumns(const QStringList &titles)
{
    StringGrid *grid = m.Codes().Grid();
    StringGrid *header = m.Codes().Titles();
    const int cols = grid->ColCount();
    for (int c = 0; c < cols; ++c) {
        grid->FitColumnToText(c, 10);
        // The row numbers always show, as the code table keeps them.
        if (c == 0)
            grid->SetColWidths(0, std::max(grid->ColWidths(0), 20));
        else if (grid->ColWidths(c) < 20)
            grid->SetColWidths(c, -1);
    }
    // Comes after the hiding, so a hidden receipt column is not brought back.
    WidenReceiptColumn(grid);
    header->SetColCount(cols);
    header->Clear();
    for (int c = 0; c < cols; ++c) {
        header->SetColWidths(c, grid->ColWidths(c));
        // A hidden column gets no title. value() gives an empty string past the end of the list,
        // so `titles` may be shorter than the table.
        if (grid->ColWidths(c) >= 0)
            header->SetCells(c, 0, titles.value(c));
    }
}
