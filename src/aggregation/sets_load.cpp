// The sets table of the page "Наборы": set codes loaded from files and the composition of
// each set read from the National Catalogue.
#include "aggregation/sets_page.h"

#include "aggregation/core/sets_reader.h"
#include "catalogue/core/catalogue_calls.h"
#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/cell_look.h"
#include "widgets/string_grid.h"

#include <QAbstractItemDelegate>
#include <QFileInfo>
#include <QToolButton>

namespace {

// The start folder of the set-code dialog; the code import's folder follows the choice too.
const SettingKey kPathSet{"Application", "PathSet"};

// Row backgrounds for the statuses "ОШИБКА" and "НАБОР"; the current row takes one of them as
// well.
const QColor kErrorBrush(255, 170, 170);
const QColor kSetBrush(204, 255, 204);

} // namespace

// Loads set codes from files and reads their composition. Cancelling the dialog or a message from
// the reader leaves the current table and buttons untouched; after that point the old table is
// gone.
void SetsPage::sbOpenKINClick()
{
    if (HourglassShown())
        return;
    QString folder;
    {
        // The block closes the settings before the dialog opens; they are opened anew to store the
        // choice.
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, kPathSet);
    }
    m_ctx.Codes().OpenDialogTitle = QStringLiteral("Файл с кодами маркировки наборов");
    m_ctx.Codes().OpenDialogFilter = QStringLiteral("Файл полученные из кабинета ЧЗ (*.csv), (*.txt) |*.csv;*.txt");
    const QStringList files =
        CurrentDialogs().OpenFiles(m_ctx.Codes().OpenDialogTitle, folder, m_ctx.Codes().OpenDialogFilter);
    if (files.isEmpty())
        return;
    {
        TIniFile ini(SettingsFileName());
        // The folder of the first file stands for the whole choice.
        const QString chosen = QFileInfo(files.first()).absolutePath();
        WriteSetting(ini, kPathSet, chosen);
        WriteSetting(ini, keys::PathCis, chosen);
    }

    SetCodeLoad load = ReadSetCodeFiles(files, ProductGroup);
    if (!load.message.isEmpty()) {
        ShowMessage(load.message);
        return;
    }
    // These buttons belong to later steps for the table being replaced, so they are hidden until
    // the new one gets that far.
    for (QToolButton *b : {sbSaveNaborXml, sbSaveNaborXlsx, sbSaveGIS, sbNaborCode, sbCreateNabor})
        b->hide();
    sgNabor->SetTable(std::move(load.table));
    const auto fit = [this] {
        for (int c = 0; c < sgNabor->ColCount(); ++c)
            sgNabor->FitColumnToText(c, 10);
    };
    // Fitted before the catalogue is asked, so the codes can be read even when the load ends at
    // the missing token below.
    fit();
    if (CurrentToken.isEmpty()) {
        ShowMessage(QStringLiteral("Невозможно получить информацию по КИН. Настройте обмен с ГИС МТ"));
        return;
    }
    sbCheckNaborClick();
    fit();
    sgNabor->viewport()->update();
    fit();
    // sbCheckNaborClick starts from five columns and ReadSetComposition may add more for the
    // members. A width of still five means no set brought any member, so there is nothing to match
    // item codes with.
    if (sgNabor->ColCount() == 5) {
        ShowMessage(QStringLiteral("Вы загрузили коды наборов в карточках которых не указаны вложенные ГТИН\r\n"
                                   "Создание наборов для таких карточек в программе не возможно!"));
        return;
    }
    // The next step is loading item codes, and it starts from an empty code table.
    sbNaborCode->show();
    m_ctx.Codes().Clear();
}

// Asks the catalogue for the composition of each row's set and writes it into the row, then
// numbers the rows. The requests run inside the edit, one after the other. When no row turns out
// to be a set, the table is emptied.
void SetsPage::sbCheckNaborClick()
{
    bool anySet = false;
    sgNabor->EditTable([&anySet](StringTable &sets) {
        // Back to the basic width first, so that member columns of an earlier read do not count in
        // the width test of sbOpenKINClick.
        sets.SetColCount(5);
        QString lastGtin;
        for (int row = 0; row < sets.RowCount(); ++row) {
            const QString gtin = SetGtinOf(sets.Cells(1, row));
            // Rows of one set GTIN one after the other cost one request.
            if (gtin == lastGtin) {
                // Everything from the status on is copied from the row above; number and code stay
                // the row's own. Rows with GTINs A, A, B, A cost three requests, as just the
                // previous GTIN is remembered. The `row > 0` test covers a first row with an empty
                // GTIN, which equals the initial `lastGtin` and has no row above.
                for (int col = 3; row > 0 && col < sets.ColCount(); ++col)
                    sets.SetCells(col, row, sets.Cells(col, row - 1));
                continue;
            }
            lastGtin = gtin;
            int status = 0;
            QString answer;
            GetNkProduct(gtin, status, answer);
            ReadSetComposition(sets, row, answer);
        }
        for (int row = 0; row < sets.RowCount(); ++row) {
            sets.SetCells(0, row, QString::number(row + 1));
            // One row with the status "НАБОР" is enough to keep the whole table, including rows
            // that failed.
            anySet = anySet || sets.Cells(3, row) == QStringLiteral("НАБОР");
        }
        if (!anySet) {
            // One empty cell is how an empty sets table looks; sbNaborCodeClick tests for exactly
            // this.
            sets.SetRowCount(1);
            sets.SetColCount(1);
            sets.SetCells(0, 0, QString());
        }
    });
    if (anySet)
        return;
    sgNabor->SetColWidths(0, -1);
    ShowMessage(QStringLiteral("В выбранном файле отсутствуют КИН (коды идентификации наборов)"));
}

// The look depends on the row alone, so all cells of a row are painted alike. Rows with neither
// status keep the palette's colours.
GridCellLook SetsPage::sgNaborDrawCell(int, int row) const
{
    const QPalette palette = sgNabor->palette();
    GridCellLook look{palette.color(QPalette::Base), palette.color(QPalette::Text), Qt::AlignLeft};
    const QString status = sgNabor->Cells(3, row);
    if (row == sgNabor->Row()) {
        look.text = Qt::red;
        // The current row is green unless it is an error, even when its status is empty; the red
        // text sets it apart from other set rows.
        look.background = status == QStringLiteral("ОШИБКА") ? kErrorBrush : kSetBrush;
    } else if (status == QStringLiteral("ОШИБКА")) {
        look.text = Qt::black;
        look.background = kErrorBrush;
    } else if (status == QStringLiteral("НАБОР")) {
        look.text = Qt::black;
        look.background = kSetBrush;
    }
    return look;
}

void SetsPage::sgNaborClick()
{
    // A cell opened for editing (its editor is a child of the view's viewport) is closed
    // again, its text kept.
    QAbstractItemDelegate *delegate = sgNabor->itemDelegate();
    for (QWidget *editor : sgNabor->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // An editor already closed is hidden but stays a child until the event loop deletes it.
        if (editor->isHidden())
            continue;
        // The text has to be committed first, as closing the editor drops what was not yet written
        // to the model.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    }
    sgNabor->viewport()->update();
}

void SetsPage::N18Click()
{
    const int row = sgNabor->Row();
    // The last row is emptied instead of deleted, because the table keeps at least one row.
    if (sgNabor->RowCount() == 1 && row == 0) {
        for (int col = 0; col < sgNabor->ColCount(); ++col)
            sgNabor->SetCells(col, 0, QString());
        return;
    }
    sgNabor->DeleteRow(row);
    sgNabor->BeginUpdate();
    // The numbers in column 0 are plain text, so those below the deleted row would otherwise be
    // one too high.
    for (int r = 0; r < sgNabor->RowCount(); ++r)
        sgNabor->SetCells(0, r, QString::number(r + 1));
    sgNabor->EndUpdate();
    // The row that moved up becomes current, or the new last one: deleting row 4 of rows 0 to 4
    // leaves four rows and selects row 3.
    sgNabor->SetRow(qMin(row, sgNabor->RowCount() - 1));
}
