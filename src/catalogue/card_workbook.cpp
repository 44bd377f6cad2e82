// The card table to and from workbooks: a card or sets table opened from the first sheet,
// the table saved whole or as the GTINs for ordering codes.
#include "catalogue/card_form.h"
#include "catalogue/core/card_workbook_rules.h"
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

const SettingKey kPathNc{"Application", "PathNC"}; // the folder of the last card workbook opened

} // namespace

// Returns true only once the grid holds the new sheet. A cancelled dialog, a read error or any
// other status that isn't Ok returns before ClearSgNk, so the table already on screen survives a
// failed opening.
bool CardForm::ReadNkXlsx()
{
    QString name;
    {
        TIniFile ini(SettingsFileName());
        name = CurrentDialogs().OpenFile(m_d.workbookOpenTitle, ReadSetting(ini, kPathNc), m_d.workbookOpenFilter);
        if (name.isEmpty())
            return false;
        try {
            WriteSetting(ini, kPathNc, QFileInfo(name).absolutePath());
        } catch (const EIniFileException &) {
            // Remembering the folder is a convenience; the opening goes on.
        }
    }
    HourglassScope busy;
    XlsxReadLimits limits;
    // A count of zero or less keeps the reader's own column limit.
    if (const int columns = nk::WorkbookReadColumns(m_d); columns > 0)
        limits.maxColumns = columns;
    limits.datesAsText = true;
    XlsxReadResult read = ReadXlsxFirstSheetBesideWindow(name, limits);
    if (read.status == XlsxReadStatus::Error) {
        ShowMessage(QString::fromUtf8(nk::kCardWorkbookUnreadable) + QStringLiteral("\r\n") + read.error);
        return false;
    }
    // Any status besides Error and Ok ends the opening without a message.
    if (read.status != XlsxReadStatus::Ok)
        return false;
    ClearSgNk();
    sgNK->SetTable(std::move(read.sheet.cells));
    sgNK->SetGridLineWidth(1);
    return true;
}

QString CardForm::WorkbookNameGroup() const
{
    return QString();
}

void CardForm::CardSheetOpened(StringTable &table)
{
    Q_UNUSED(table);
}

// The raw sheet goes into the grid first, then is converted in place; the kind found by the
// conversion decides how the form is set up.
void CardForm::sbOpenXLSXClick()
{
    if (!ReadNkXlsx())
        return;
    nk::CardSheetKind kind = nk::CardSheetKind::Cards;
    sgNK->EditTable([&](StringTable &table) {
        // Both sizes are taken before the call because the table is moved in the same argument
        // list, where the order of evaluation isn't fixed.
        const int cols = table.ColCount();
        const int rows = table.RowCount();
        nk::CardSheet sheet = nk::CardTableFromSheet(m_d, std::move(table), cols, rows);
        kind = sheet.kind;
        table = std::move(sheet.table);
        // The group's hook sees the converted table, still inside the edit, and runs for neither
        // sets nor a refused template.
        if (kind == nk::CardSheetKind::Cards || kind == nk::CardSheetKind::TechnicalCards)
            CardSheetOpened(table);
    });
    switch (kind) {
    case nk::CardSheetKind::TechnicalCards:
        if (!m_d.workbookTemplate.message.isEmpty())
            ShowMessage(m_d.workbookTemplate.message);
        break;
    case nk::CardSheetKind::WebsiteTemplate:
        ShowMessage(QString::fromUtf8(nk::kWebsiteTemplateRefused));
        // The refused sheet is already in the grid by now, so it has to be cleared out again.
        ClearSgNk();
        return;
    case nk::CardSheetKind::Sets:
        CardTableMode = QStringLiteral("NABOR");
        // The title row is fixed only when a row follows it: 2 rows give 1 fixed row, a lone row
        // gives 0.
        sgNK->SetFixedRows(sgNK->RowCount() > 1 ? 1 : 0);
        sgNK->SetDefaultRowHeight(18);
        for (int col = 0; col < sgNK->ColCount(); ++col)
            sgNK->FitColumnToText(col, 10);
        pSearsh->show();
        // Sets are counted by their own rule here, whereas the card branch below counts every row
        // under the titles.
        lbItog->setText(QString::number(nk::SetRowsCount(sgNK->Table())));
        pDraft->show();
        pModerat->show();
        AutoSizeCardTable(0);
        return;
    case nk::CardSheetKind::Cards: break;
    }
    CardTableMode = QStringLiteral("TK");
    AutoSizeCardTable(0);
    // The cast gives null when the form has no such field or it isn't a check box, and the tick is
    // then skipped.
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        own->setChecked(true);
    // The title row is left out: 5 grid rows show as 4.
    lbItog->setText(QString::number(sgNK->RowCount() - 1));
    pSearsh->show();
    if (m_d.workbookRowClick)
        sgNKClick();
}

void CardForm::sbSaveXlsxClick()
{
    std::vector<int> widths;
    for (int col = 0; col < sgNK->ColCount(); ++col)
        widths.push_back(sgNK->ColWidths(col));
    // A reference, not a copy: the cell callback below reads the grid's table through it while the
    // workbook is written, so the grid must not change before WriteWorkbook returns.
    const StringTable &table = sgNK->Table();
    // Without a page context the INN is passed as empty text.
    const nk::CardWorkbookSheet sheet = nk::CardWorkbookSheetOf(
        table, CardTableMode, m_context ? m_context->Inn() : QString(), widths, WorkbookNameGroup());
    QString name = CurrentDialogs().SaveFile(
        QString(), QString(), QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"), sheet.proposedName);
    if (name.isEmpty())
        return;
    name = WithFileExtension(name, QStringLiteral("xlsx"));
    WorkbookLayout layout;
    layout.sheetName = sheet.sheetName;
    layout.titles = sheet.titles;
    layout.columnPixels = sheet.columnPixels;
    layout.company = QStringLiteral("Korvana");
    QString error;
    bool written = false;
    {
        HourglassScope busy;
        written = WriteWorkbook(
            name, layout, int(sheet.titles.size()), sheet.rows,
            [&](int col, int row) { return sheet.Cell(table, col, row); }, &error);
    }
    // Told after the inner block has closed, so the hourglass is gone before the message opens.
    if (!written)
        ShowMessage(TableNotSavedText(name, error));
}
