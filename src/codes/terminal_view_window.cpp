// The data-terminal file shown in the code table.
#include "codes/code_table.h"

#include "codes/core/code_import.h"
#include "codes/core/terminal_file.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QFileInfo>

void CodeTable::nTSDClick()
{
    StringGrid *sgKod = m_codes;
    QString folder;
    {
        // The block ends the settings object's life before the dialog opens; a new one is made for
        // the write.
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, keys::PathTsd);
    }
    OpenDialogTitle = QStringLiteral("Файл выгрузки из ТСД");
    OpenDialogFilter = QStringLiteral("Файлы выгрузки из ТСД|*.*");
    const QString name = CurrentDialogs().OpenFile(OpenDialogTitle, folder, OpenDialogFilter);
    if (name.isEmpty())
        return;
    {
        TIniFile ini(SettingsFileName());
        // Only the folder is kept, as the start of the next dialog. It is stored before the file
        // is read, so it is remembered even when the file is refused.
        WriteSetting(ini, keys::PathTsd, QFileInfo(name).absolutePath());
    }

    TerminalView view = ReadTerminalFile(ReadFileBytes(name));
    // Refused and Unchanged both return before Clear, so the table on screen stays as it was.
    switch (view.outcome) {
    case TerminalView::Outcome::Refused: ShowMessage(view.message); return;
    case TerminalView::Outcome::Unchanged: return;
    case TerminalView::Outcome::Filled: break;
    }

    // Clearing empties the status bar, so the file's name is written after it.
    Clear();
    ShowLoadedFile(name);
    emit numberingRestarted();
    TableMode = QStringLiteral("CZ");
    sgKod->SetGridLineWidth(1);
    sgKod->SetTable(std::move(view.table));

    // The count comes from the grid because view.table has been moved from.
    emit rowsCounted(sgKod->RowCount());
    ContentsChanged();
}
