// The command that loads code files into the code table.
#include "app/markirovka.h"

#include "codes/core/code_import.h"
#include "core/settings_keys.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <optional>

namespace {

// Only this command opens code files from this folder.

void FitColumns(TMarkirovka &w, GridFit fit)
{
    StringGrid *grid = w.sgKod;
    StringGrid *titles = w.sgKodZ;
    // None leaves the widths alone, and CorrektColumn sizes both grids itself; the other four fits
    // share the sizing below.
    switch (fit) {
    case GridFit::None: return;
    case GridFit::CorrektColumn: w.CorrektColumn(); return;
    case GridFit::All:
    case GridFit::AllHideTail:
    case GridFit::AllHideTailUntitled:
    case GridFit::Acceptance: break;
    }
    for (int c = 0; c < grid->ColCount(); ++c)
        w.AutoSizeGridColumn(grid, c);
    // Acceptance hides columns 2 and 3 whatever they hold. The two tail fits hide column 2 only
    // when its fitted width is under 50: 49 is hidden, 50 stays.
    if (fit == GridFit::Acceptance) {
        grid->SetColWidths(2, -1);
        grid->SetColWidths(3, -1);
    } else if (fit != GridFit::All && grid->ColWidths(2) < 50) {
        grid->SetColWidths(2, -1);
        if (fit == GridFit::AllHideTailUntitled)
            titles->SetCells(2, 0, QString());
    }
    // The hidden width -1 is copied too, so each title stays above its column.
    for (int c = 0; c < grid->ColCount(); ++c)
        titles->SetColWidths(c, grid->ColWidths(c));
}

} // namespace

void TMarkirovka::OpenFileExecute()
{
    if (HourglassShown())
        return;
    TableMode = QStringLiteral("CZ");

    QString folder;
    {
        // The ini object lives only for this read, so it is not held while the dialog waits for
        // the user.
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, keys::PathCis);
    }
    int filterIndex = 1;
    OpenDialogTitle = QStringLiteral("Файл с кодами маркировки");
    OpenDialogFilter = CodeFileFilterList();
    const QStringList names = CurrentDialogs().OpenFiles(OpenDialogTitle, folder, OpenDialogFilter, &filterIndex);
    if (names.isEmpty())
        return;
    {
        // Saved before the import runs, so the folder is remembered even when the files are then
        // refused.
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::PathCis, QFileInfo(names.first()).absolutePath());
    }

    // Held in an optional so that it can be ended before a message box opens; otherwise the
    // hourglass would stay over the message.
    std::optional<HourglassScope> busy(std::in_place);
    CodeImport result;
    {
        std::vector<CodeFile> files;
        files.reserve(size_t(names.size()));
        for (const QString &name : names)
            files.push_back(CodeFile{name, std::nullopt});
        result = ImportCodeFiles(files, filterIndex, ProductGroup.toStdString());
    }
    // A refusal returns before btnClearClick, so the codes already in the table stay.
    if (result.outcome == CodeImport::Outcome::Refused) {
        busy.reset();
        ShowMessage(result.message);
        return;
    }

    // Clearing has to come before the status texts, since CodeTable::Clear empties both panels and
    // the tooltip.
    btnClearClick();
    switch (result.status) {
    case StatusLine::None: break;
    case StatusLine::File:
    case StatusLine::FileAndPdfName:
        sBarPanel1->setText(result.fileName);
        sBar->setToolTip(result.fileName);
        sBarPanel0->setText(QStringLiteral("Загружен файл: "));
        // Only the last extension is dropped: "a.b.csv" gives "a.b".
        if (result.status == StatusLine::FileAndPdfName)
            Labels().LabelPdfFileName = QFileInfo(result.fileName).completeBaseName();
        break;
    case StatusLine::FileCount:
        sBarPanel1->clear();
        sBarPanel0->setText(QStringLiteral("Загружено файлов: ") + QString::number(result.fileCount));
        break;
    }
    if (result.firstLabelReset)
        tsPrint->edFirstNMB->setText(QStringLiteral("1"));

    if (result.outcome == CodeImport::Outcome::Emptied) {
        busy.reset();
        ShowMessage(result.message);
        return;
    }

    // Read before the table is moved into the grid. The title grid needs the same count before
    // FitColumns copies widths to it.
    const int columns = result.table.ColCount();
    sgKod->SetGridLineWidth(1);
    sgKod->SetTable(std::move(result.table));
    sgKodZ->SetColCount(columns);
    FitColumns(*this, result.fit);
    // Written after FitColumns, so a title the import gives for column 2 replaces the blank set
    // there.
    for (const auto &[column, title] : result.titles)
        sgKodZ->SetCells(column, 0, title);
    if (result.selectFirstRow)
        sgKod->SetRow(0);
    busy.reset();

    if (result.lastLabelSet)
        tsPrint->edK->setText(QString::number(sgKod->RowCount()));
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
    else
        ResetToken();
}
