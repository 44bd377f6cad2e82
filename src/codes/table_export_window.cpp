// Saving the code table as code lists and workbooks, and reading workbooks back.
#include "codes/code_table.h"

#include "codes/core/code_list.h"
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QStatusBar>

namespace {

// The form in which WriteWorkbook stores a group separator. The reader leaves it undecoded, so the
// import below turns it back itself.
const QString kGsEscape = QStringLiteral("_x001D_");

// The "с" of "Exсel" in the third filter is the Cyrillic letter, as the program has always shown it.
const QString kCodeListFilter = QStringLiteral("CSV ( разделители запятые ) (*.csv)|*.csv|"
                                               "Текстовый файл (*.txt)|*.txt|"
                                               "Таблица в формате Ex\u0441el (*.xlsx)|*.xlsx|"
                                               "Экранированный файл для киргизии (*.csv)|*.csv");
const QString kTableFilter = QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx");
const QString kImportFilter = QStringLiteral("Файлы для печати этикеток из Excel(*.xlsx)|*.xlsx");

// The filter indexes are CodesTableExport values. The plain and the escaped list share the
// default, as both are csv files.
QString CodeListExtension(int filterIndex)
{
    switch (filterIndex) {
    case int(CodesTableExport::TextList): return QStringLiteral("txt");
    case int(CodesTableExport::CodeWorkbook): return QStringLiteral("xlsx");
    default: return QStringLiteral("csv");
    }
}

void Inform(const QString &text)
{
    CurrentDialogs().AskDialog(text, MsgDlgType::Information, mbOK);
}

void Fail(const QString &text)
{
    CurrentDialogs().AskDialog(text, MsgDlgType::Error, mbOK);
}

} // namespace

// Saves the codes as a list or as a one-column workbook, by the filter chosen in the save dialog.
// filterIndex goes in as the preselected filter and comes back as the user's choice; cutTail is
// handed on to the functions that build the lines.
void CodeTable::nSaveKMClick(bool cutTail)
{
    StringGrid *sgKod = m_codes;
    TIniFile ini(SettingsFileName());
    int filterIndex = int(CodesTableExport::CodeList);
    QString name =
        CurrentDialogs().SaveFile(QString(), ReadSetting(ini, keys::PathSaveCsv), kCodeListFilter,
                                  QStringLiteral("Коды маркировки Korvana ИНН ") + m_ctx.Inn(), &filterIndex);
    if (name.isEmpty())
        return;
    name = WithFileExtension(name, CodeListExtension(filterIndex));
    // Stored before anything is written, so the folder is remembered even when the save fails.
    WriteSetting(ini, keys::PathSaveCsv, QFileInfo(name).absolutePath());

    const StringTable &table = sgKod->Table();
    const QString saved = QStringLiteral("Коды маркировки сохранены в файл  ") + name;

    if (filterIndex == int(CodesTableExport::CodeWorkbook)) {
        WorkbookLayout layout;
        layout.sheetName = QStringLiteral("Коды маркировки");
        // The single column is as wide as grid columns 1 and 2 together. Each is clamped first, so
        // that a hidden column of width -1 beside one of 200 gives 200 and not 199.
        layout.columnPixels = {std::max(sgKod->ColWidths(1), 0) + std::max(sgKod->ColWidths(2), 0)};
        QString error;
        // One column is asked for, so the cell's column number is ignored. Each row joins the code
        // in column 1 with the tail in column 2; WriteWorkbook escapes the separators.
        const bool written = WriteWorkbook(
            name, layout, 1, table.RowCount(),
            [&](int, int row) { return CodeListLine(table.Cells(1, row), table.Cells(2, row), cutTail); }, &error);
        if (!written) {
            Fail(TableNotSavedText(name, error));
            return;
        }
        Inform(saved);
        return;
    }

    // Written beside the target and renamed over it: a failed write leaves no partial list.
    // Unbuffered, so that a short write (a full disk) shows in write()'s count instead of
    // being lost in the flush at commit.
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QByteArray text = CodeListText(table, cutTail, filterIndex == int(CodesTableExport::EscapedList));
        // Success takes both the full byte count and the commit, since the target is replaced only
        // in commit(). After a failure the temporary file is discarded and an existing target
        // stays as it was.
        if (file.write(text) == text.size() && file.commit()) {
            Inform(saved);
            return;
        }
        file.cancelWriting();
    }
    Fail(QStringLiteral("Ошибка создания файла"));
}

void CodeTable::sbSaveXlsxClick()
{
    // Events keep running while a workbook is being read, so a queued call could arrive in the
    // middle of an import; it is dropped while the hourglass is shown.
    if (HourglassShown())
        return;
    StringGrid *sgKod = m_codes;
    StringGrid *sgKodZ = m_titles;
    QString name = CurrentDialogs().SaveFile(QString(), QString(), kTableFilter,
                                             QStringLiteral("Описание кодов Korvana ИНН ") + m_ctx.Inn());
    if (name.isEmpty())
        return;
    name = WithFileExtension(name, QStringLiteral("xlsx"));

    // The title grid is brought to the width of the code grid first, so that Rows(0) gives one
    // title per exported column.
    sgKodZ->SetColCount(sgKod->ColCount());
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Описания товаров");
    layout.titles = sgKodZ->Rows(0);
    for (int c = 0; c < sgKod->ColCount(); ++c)
        layout.columnPixels.push_back(sgKod->ColWidths(c));
    layout.company = QStringLiteral("Korvana");
    QString error;
    if (!WriteWorkbook(name, layout, sgKod->Table(), &error)) {
        Fail(TableNotSavedText(name, error));
        return;
    }
    Inform(QStringLiteral("Таблица сохранена в файл  ") + name);
}

void CodeTable::nSaveCSVClick()
{
    sbSaveXlsxClick();
}

// Loads the raw sheet into the code grid, then recognises which of the two exports it resembles. A
// code workbook is rebuilt into number, code and tail; in a table workbook the first row moves to
// the title grid and the tails are restored. Cancelling or a failed read leaves the rows on screen
// alone.
void CodeTable::Excel1Click()
{
    if (HourglassShown())
        return;
    StringGrid *sgKod = m_codes;
    StringGrid *sgKodZ = m_titles;
    QString name;
    {
        TIniFile ini(SettingsFileName());
        // Kept in the table after the import: the file choice of TfrmDrop shows the same title and
        // filter from then on.
        OpenDialogTitle = QStringLiteral("Выбор файла для печати этикеток");
        OpenDialogFilter = kImportFilter;
        name = CurrentDialogs().OpenFile(OpenDialogTitle, ReadSetting(ini, keys::PathReadXls), OpenDialogFilter);
        if (name.isEmpty())
            return;
        try {
            WriteSetting(ini, keys::PathReadXls, QFileInfo(name).absolutePath());
        } catch (const EIniFileException &) {
            // Remembering the folder is a convenience; the import goes on.
        }
    }
    HourglassScope busy;
    // When the file does not read, LoadXlsxIntoTable has already shown the reason and this message
    // follows it; for a workbook without a sheet this is the only one.
    if (!LoadXlsxIntoTable(name)) {
        Fail(QStringLiteral("Ошибка! Не удалось открыть файл с данными Excel"));
        return;
    }
    ShowLoadedFile(name);

    const StringTable &sheet = sgKod->Table();
    // Cells takes the column first, so these are the first two rows of column A. Looking at the
    // second as well recognises a code list that has a heading above it.
    if (TextContains(sheet.Cells(0, 0), kGsEscape) || TextContains(sheet.Cells(0, 1), kGsEscape)) {
        // A code workbook: one code per line of column A; lines without a tail are no codes.
        QStringList codes;
        for (int r = 0; r < sheet.RowCount(); ++r) {
            QString text = sheet.Cells(0, r);
            if (TextContains(text, kGsEscape))
                codes << text.replace(kGsEscape, QChar(kGroupSeparator));
        }
        // The separator stays at the head of the tail: a code of "ABC", GS and "91xy" gives "ABC"
        // in column 1 and GS with "91xy" in column 2. The codes were collected beforehand because
        // `sheet` refers to the grid's own table, which SetTable replaces.
        StringTable table(3, int(codes.size()));
        for (int i = 0; i < codes.size(); ++i) {
            const qsizetype gs = codes[i].indexOf(kGroupSeparator);
            table.SetRows(i, {QString::number(i + 1), codes[i].left(gs), codes[i].mid(gs)});
        }
        sgKod->SetTable(std::move(table));
    } else {
        // A table workbook: its first row holds the titles.
        sgKodZ->SetColCount(sgKod->ColCount());
        // The titles are copied before EditTable deletes row 0, as `sheet` is that same table.
        for (int c = 0; c < sgKod->ColCount(); ++c)
            sgKodZ->SetCells(c, 0, sheet.Cells(c, 0));
        sgKod->EditTable([](StringTable &t) {
            t.DeleteRow(0);
            for (int r = 0; r < t.RowCount(); ++r) {
                QString tail = t.Cells(2, r);
                // Tails of up to 8 characters are left exactly as they were read.
                if (tail.size() <= 8)
                    continue;
                // Unescaping comes first: a tail that kept its separators then starts with GS and
                // not with "91", so it gets no second pair. One without them, "91ABCD92XYZ",
                // becomes GS, "91ABCD", GS, "92XYZ".
                tail.replace(kGsEscape, QChar(kGroupSeparator));
                // A tail saved without its separators: GS + "91" key + GS + "92" check.
                if (tail.startsWith(QLatin1String("91")))
                    tail = kGroupSeparator + tail.left(6) + kGroupSeparator + tail.mid(6);
                t.SetCells(2, r, tail);
            }
        });
    }
    CorrektColumn();
    TableMode = QStringLiteral("CZ");
    // Comes last, when the rows, the titles and TableMode are set for both kinds of workbook.
    ContentsChanged();
}

// Puts the first sheet into the code grid as it stands, title row and escapes included;
// Excel1Click does the sorting out. Returns false for an unreadable file, with the reason shown,
// and without a message of its own for a workbook that has no sheet.
bool CodeTable::LoadXlsxIntoTable(const QString &fileName)
{
    XlsxReadLimits limits;
    // Columns past the hundredth are dropped by the reader.
    limits.maxColumns = 100;
    XlsxReadResult read = ReadXlsxFirstSheetBesideWindow(fileName, limits);
    if (read.status == XlsxReadStatus::Error)
        Fail(QStringLiteral("Ошибка: ") + read.error);
    if (read.status != XlsxReadStatus::Ok)
        return false;
    // The old contents go only after the read has succeeded, so a bad file does not cost the user
    // the table already loaded.
    Clear();
    m_codes->SetGridLineWidth(1);
    m_codes->SetTable(std::move(read.sheet.cells));
    return true;
}
