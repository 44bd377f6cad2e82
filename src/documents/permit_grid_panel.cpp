/*
 * Keeps an editable grid in an initially hidden panel and carries its contents to and from xlsx
 * workbooks. Saving writes the table as it stands, together with its column widths. Opening
 * empties the grid first, then reads a workbook's first sheet and puts a new table in place of the
 * old one. The folder of the chosen file goes to the settings file, so the next opening starts
 * there.
 */
#include "documents/permit_grid_panel.h"

#include "catalogue/core/permit_table.h"
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "connection/core/suz_text.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The folder of the last permit template read.
constexpr SettingKey kPathRd{"Application", "PathRD"};
// A template's columns past these are left out.
constexpr int kTemplateColumns = 15;

} // namespace

// The context may be null; it is consulted for the INN when a file name is proposed.
PermitGridPanel::PermitGridPanel(QWidget *parent, PageContext *context) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pTabGtin"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout;
    sbCloseTabGtin = ui::Tool("sbCloseTabGtin", QStringLiteral("X"), this,
                              QStringLiteral("Закрыть таблицу со списком разрешительных документов"));
    sbSaveShablonRD = ui::Tool("sbSaveShablonRD", QStringLiteral("Сохранить"), this,
                               QStringLiteral("Сохранить шаблон в Excel для заполнения РД"));
    sbOpenShablonRD = ui::Tool("sbOpenShablonRD", QStringLiteral("Открыть"), this,
                               QStringLiteral("Открыть файл с данными о разрешительной документации"));
    tools->addWidget(sbSaveShablonRD);
    tools->addWidget(sbOpenShablonRD);
    tools->addStretch();
    tools->addWidget(sbCloseTabGtin);
    column->addLayout(tools);
    ui::Make(sgRd, "sgRd", this);
    sgRd->SetColCount(rd::kColumns);
    // One fixed heading row and one row below it.
    sgRd->SetRowCount(2);
    sgRd->SetFixedRows(1);
    sgRd->SetFixedCols(0);
    sgRd->SetEditable(true);
    column->addWidget(sgRd);
    // A child widget would otherwise appear together with its parent.
    hide();
    connect(sbSaveShablonRD, &QToolButton::clicked, this, &PermitGridPanel::sbSaveShablonRDClick);
    connect(sbOpenShablonRD, &QToolButton::clicked, this, &PermitGridPanel::sbOpenShablonRDClick);
    connect(sbCloseTabGtin, &QToolButton::clicked, this, [this] {
        // Hidden before the signal, so receivers of closed() already find the panel gone.
        hide();
        emit closed();
    });
}

void PermitGridPanel::ClearSgRd()
{
    // The leading :: picks the free function that takes a table; without it the name would find
    // this method itself, which has no parameter.
    sgRd->EditTable([](StringTable &t) { ::ClearSgRd(t); });
}

void PermitGridPanel::sbSaveShablonRDClick()
{
    // A click that arrives while a long operation shows the hourglass is dropped.
    if (HourglassShown())
        return;
    const QString inn = m_context ? m_context->Inn() : QString();
    QString name =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"),
                                  CleanFileName(QStringLiteral("Шаблон для заполнения РД Korvana ИНН ") + inn));
    if (name.isEmpty())
        return;
    // The extension is added when there is none at all: "rd" becomes "rd.xlsx", while "rd.v2"
    // counts as having the suffix "v2" and stays.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".xlsx");
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Разрешительные документы");
    layout.cellBorders = true;
    for (int c = 0; c < sgRd->ColCount(); ++c)
        layout.columnPixels.push_back(sgRd->ColWidths(c));
    QString error;
    if (!WriteWorkbook(name, layout, sgRd->Table(), &error))
        ShowMessage(TableNotSavedText(name, error));
}

void PermitGridPanel::sbOpenShablonRDClick()
{
    QString folder;
    {
        // The block ends the settings object before the modal dialog opens; the writing below uses
        // a fresh one.
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, kPathRd);
    }
    const QString name =
        CurrentDialogs().OpenFile(QStringLiteral("Файл c данными о разрешительной документации"), folder,
                                  QStringLiteral("Файлы c данными о разрешительной документации (*.xlsx)|*.xlsx"));
    if (name.isEmpty())
        return;
    {
        TIniFile ini(SettingsFileName());
        // Stored as soon as a file is chosen, so the folder is remembered even if reading then
        // fails.
        WriteSetting(ini, kPathRd, QFileInfo(name).absolutePath());
    }
    XlsxReadResult read;
    {
        // The scope ends before any message is shown, so the hourglass covers just the clearing
        // and reading.
        HourglassScope hourglass;
        // Emptied before the reading: a file that cannot be read leaves an empty grid, not the
        // rows of an earlier one.
        ClearSgRd();
        read = ReadXlsxFirstSheet(name);
    }
    if (read.status == XlsxReadStatus::Error) {
        ShowMessage(QStringLiteral("Не удалось прочитать xlsx-файл"));
        return;
    }
    if (read.status == XlsxReadStatus::Ok) {
        // The table gets at least one row and one column. A sheet of 0 rows and 20 columns, for
        // example, becomes 1 row and 15 columns.
        const int rows = std::max(1, read.sheet.rowCount);
        const int cols = std::clamp(read.sheet.colCount, 1, kTemplateColumns);
        StringTable table(cols, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                table.SetCells(c, r, read.sheet.cells.Cells(c, r));
        sgRd->SetTable(std::move(table));
        sgRd->SetGridLineWidth(1);
    }
    // Done for any status but Error, since that one has already returned.
    for (int c = 0; c < sgRd->ColCount(); ++c)
        sgRd->FitColumnToText(c, 10);
}
