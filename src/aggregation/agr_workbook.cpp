// The aggregation workbook: which marking code goes into which package, loaded into the
// code table as its packaging table.
#include "aggregation/aggregation_face.h"
#include "aggregation/core/agr_workbook_reader.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "codes/code_table.h"
#include "codes/core/xlsx_reader.h"
#include "core/settings_keys.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QPushButton>

namespace {

const QString kNotAgrTable = QStringLiteral("Вы открыли таблицу не соответствующую формату для массовой агрегации");
// Members and packages stand in the first columns; a wider sheet is no reason to hold more.
constexpr int kMaxColumns = 100;

} // namespace

void PackageFilesPanel::sbManyAgrClick()
{
    // The "c" of the title is the Latin letter, as the program has always written it.
    const QString name =
        CurrentDialogs().OpenFile(QStringLiteral("Файл c данными для агрегации"), AskFolder(keys::PathAgr),
                                  QStringLiteral("Файлы с данными для агрегации (*.xlsx)|*.xlsx"));
    if (name.isEmpty())
        return;
    KeepFolder(keys::PathAgr, name);

    XlsxSheetList book;
    {
        HourglassScope hourglass;
        book = ReadXlsxSheetTitles(name);
    }
    // A workbook that does not read leaves the table as it was.
    if (book.status == XlsxReadStatus::Error) {
        ShowMessage(book.error);
        return;
    }
    if (book.titles.isEmpty()) {
        ShowMessage(kNotAgrTable);
        return;
    }
    m_agrFile = name;
    CBAgr->clear();
    CBAgr->addItems(book.titles);
    CBAgr->setCurrentIndex(0);
    CBAgrSelect();
}

void PackageFilesPanel::CBAgrSelect()
{
    LoadAgrSheet(CBAgr->currentIndex());
}

bool PackageFilesPanel::LoadAgrSheet(int index)
{
    if (m_agrFile.isEmpty() || index < 0)
        return false;
    PageContext &m = m_page.Context();
    XlsxReadLimits limits;
    limits.maxColumns = kMaxColumns;
    XlsxReadResult read;
    {
        HourglassScope hourglass;
        read = ReadXlsxSheetBesideWindow(m_agrFile, index, limits);
    }
    if (read.status == XlsxReadStatus::Error) {
        ShowMessage(read.error);
        return false;
    }
    AgrWorkbookRows rows = read.status == XlsxReadStatus::Ok
                               ? ReadAgrWorkbookRows(read.sheet.cells, read.sheet.colCount, read.sheet.rowCount)
                               : AgrWorkbookRows();
    pParamPrint->sbStartPrint->setText(QStringLiteral("Подготовить для распечатки"));
    // Checked before the table is cleared: a wrong workbook costs the user no table.
    if (rows.count == 0) {
        ShowMessage(kNotAgrTable);
        return false;
    }

    m.Codes().Clear();
    m_page.cbTypeUpak->setEnabled(true);
    ShowLoadedFile(m_agrFile);
    m.Codes().Grid()->SetTable(std::move(rows.table));
    const QString type =
        rows.sscc ? QStringLiteral("Транспортная упаковка (SSCC)") : QStringLiteral("Групповая упаковка (КИГУ)");
    m_page.cbTypeUpak->setCurrentIndex(m_page.cbTypeUpak->findText(type));
    m.Codes().Titles()->SetCells(2, 0, type);
    m_page.cbTypeUpakChange();
    EnterPackagingMode();
    pParamPrint->show();
    pOpenCsvAgr->hide();
    return true;
}
