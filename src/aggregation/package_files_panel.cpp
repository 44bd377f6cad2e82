// The package panel: the packaging table from package-code files divided among the
// table's items, from data-terminal files, saved for a later aggregation.
#include "aggregation/package_files_panel.h"

#include "aggregation/aggregation_face.h"
#include "aggregation/core/package_files_reader.h"
#include "aggregation/core/packaging_checks.h"
#include "aggregation/print_run_panel.h"
#include "aggregation/sscc_list_panel.h"
#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/new_file.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"
#include "widgets/inn_field.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

// Builds the packaging table in the shared code table by one of several routes. Package codes
// opened from files wait in the panel's own grid until bDivKituClick divides the items among them,
// while a terminal file goes straight into the code table. Both routes end in EnterPackagingMode,
// which switches the shared table mode and refreshes the page. After a division the save row
// appears, and a successful save brings up the print row, so row visibility carries the order of
// the steps. Each route checks what it read before it changes a table.
PackageFilesPanel::PackageFilesPanel(AggregationFace &page, QWidget *parent) : QGroupBox(parent), m_page(page)
{
    setObjectName(QStringLiteral("pMassKitu"));
    Build();
}

// Creates every row first, stacks them in one layout, hides those that belong to later steps and
// connects the handlers last.
void PackageFilesPanel::Build()
{
    auto *rows = new QVBoxLayout(this);
    Make(pOpenCsvAgr, "pOpenCsvAgr", this);
    sbOpenUpak = Button("sbOpenUpak", QStringLiteral("Открыть файл с кодами упаковок"), pOpenCsvAgr);
    auto *open = new QHBoxLayout(pOpenCsvAgr);
    open->setContentsMargins(0, 0, 0, 0);
    open->addWidget(sbOpenUpak);
    open->addStretch(1);

    Make(pOpenXlsTsd, "pOpenXlsTsd", this);
    sbManyAgr = Button("sbManyAgr", QStringLiteral("Открыть xlsx файл  для агрегации"), pOpenXlsTsd);
    sbTsdAgr = Tool("sbTsdAgr", QStringLiteral("ТСД"), pOpenXlsTsd,
                    QStringLiteral("Открыть файл выгрузки из терминала сбора данных"));
    CBAgr = Combo("CBAgr", pOpenXlsTsd);
    // The combo box is kept out of the row's layout as well as hidden, so it takes no space.
    CBAgr->hide();
    auto *files = new QHBoxLayout(pOpenXlsTsd);
    files->setContentsMargins(0, 0, 0, 0);
    files->addWidget(sbManyAgr);
    files->addWidget(sbTsdAgr);
    files->addStretch(1);

    Make(pDivKitu, "pDivKitu", this);
    bDivKitu = Button("bDivKitu", QStringLiteral("Распределить по"), pDivKitu);
    Make(edDivKitu, "edDivKitu", QStringLiteral("10"), pDivKitu);
    // The text is limited to six characters here; whether it is a usable package size is decided
    // by CheckPackageSize when the button is pressed.
    edDivKitu->setMaxLength(6);
    InstallInnKeyFilter(edDivKitu);
    auto *divide = new QHBoxLayout(pDivKitu);
    divide->setContentsMargins(0, 0, 0, 0);
    divide->addWidget(bDivKitu);
    divide->addWidget(edDivKitu);
    divide->addWidget(new QLabel(QStringLiteral("шт. в упаковку"), pDivKitu));
    divide->addStretch(1);

    Make(pColKITU, "pColKITU", QString(), this);
    pColKITU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Make(pSaveKiguXls, "pSaveKiguXls", this);
    sbSaveKiguXls = Button("sbSaveKiguXls", QStringLiteral("Сохранить для дальнейшей агрегации"), pSaveKiguXls);
    auto *save = new QHBoxLayout(pSaveKiguXls);
    save->setContentsMargins(0, 0, 0, 0);
    save->addWidget(sbSaveKiguXls);
    save->addStretch(1);

    pParamPrint = new PrintRunPanel(m_page, this);

    Make(pKituAll, "pKituAll", this);
    Make(sgKitu, "sgKitu", pKituAll);
    sgKitu->SetFixedRows(0);
    sgKitu->SetFixedCols(0);
    sgKitu->SetEditable(true);
    auto *grid = new QVBoxLayout(pKituAll);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(sgKitu);

    // The order of this list is the order from top to bottom. The casts give the braced list one
    // element type, which the loop needs to deduce it.
    for (QWidget *w : {pOpenCsvAgr, pOpenXlsTsd, pDivKitu, static_cast<QWidget *>(pColKITU), pSaveKiguXls,
                       static_cast<QWidget *>(pParamPrint), pKituAll})
        rows->addWidget(w);
    // What stays visible at the start is the two rows for opening files and the count label.
    pDivKitu->hide();
    pParamPrint->hide();
    pSaveKiguXls->hide();
    pKituAll->hide();

    connect(sbOpenUpak, &QPushButton::clicked, this, [this] { sbOpenUpakClick(); });
    connect(bDivKitu, &QPushButton::clicked, this, [this] { bDivKituClick(); });
    connect(sbSaveKiguXls, &QPushButton::clicked, this, [this] { sbSaveKiguXlsClick(); });
    connect(sbTsdAgr, &QToolButton::clicked, this, [this] { sbTsdAgrClick(); });
    connect(sbManyAgr, &QPushButton::clicked, this, [this] { sbManyAgrClick(); });
    // Qt emits `activated` when the user picks an entry, not when code changes the index, so
    // filling the list does not load a sheet.
    connect(CBAgr, &QComboBox::activated, this, [this] { CBAgrSelect(); });
}

// Hides the panel itself along with its later rows, so the package grid goes out of sight with its
// parent.
void PackageFilesPanel::HideMassKitu()
{
    for (QWidget *w : std::initializer_list<QWidget *>{this, pDivKitu, pSaveKiguXls, pParamPrint})
        w->hide();
    // One cleared row is the empty state that FilledRows counts as zero.
    sgKitu->SetRowCount(1);
    sgKitu->Clear();
    pColKITU->clear();
}

namespace {

const QString kSsccType = QStringLiteral("Транспортная упаковка (SSCC)");
const QString kKillAllCaption = QStringLiteral("Единый документ на все агрегации");

// The rows of a grid that hold something: its one empty row is none.
int FilledRows(const StringGrid *grid)
{
    const int rows = grid->RowCount();
    // One row with an empty column 1 gives 0, and three rows give 3 even if one of them is blank;
    // cells are examined only in the one-row case.
    return rows == 1 && grid->Cells(1, 0).isEmpty() ? 0 : rows;
}

// Writes the lines into a new leftover file beside the program; the path as the user reads
// it, empty when it could not be written.
QString WriteLeftover(const QString &name, const QStringList &lines)
{
    const QString written = WriteFreeFile(ProgramFile(name), LeftoverFileBytes(lines));
    return written.isEmpty() ? QString() : QDir::toNativeSeparators(written);
}

} // namespace

// The settings file is opened anew on each call, so a folder kept by an earlier dialog is picked
// up.
QString PackageFilesPanel::AskFolder(const SettingKey &key)
{
    TIniFile ini(SettingsFileName());
    return ReadSetting(ini, key);
}

// Stores the directory without the file name: for `/in/a.csv` it keeps `/in`.
void PackageFilesPanel::KeepFolder(const SettingKey &key, const QString &file)
{
    TIniFile ini(SettingsFileName());
    WriteSetting(ini, key, QFileInfo(file).absolutePath());
}

// Fills the panel's package grid only; the code table is left alone until the division.
void PackageFilesPanel::sbOpenUpakClick()
{
    if (HourglassShown())
        return;
    const QStringList names =
        CurrentDialogs().OpenFiles(QStringLiteral("Файл с кодами маркировки упаковок"), AskFolder(keys::PathUpak),
                                   QStringLiteral("Файл полученные из кабинета ЧЗ (*.csv), (*.txt) |*.csv;*.txt"));
    if (names.isEmpty())
        return;
    // Kept before the files are read, so the next dialog opens in this folder even if reading
    // fails. The first name stands for the whole selection.
    KeepFolder(keys::PathUpak, names.first());

    std::vector<CodeFile> files;
    for (const QString &name : names)
        files.push_back({name, std::nullopt});
    PackageCodeLoad load = ReadPackageCodeFiles(files, ProductGroup);
    // A message ends the load before any widget changes, so the grid keeps its former packages.
    if (!load.message.isEmpty()) {
        ShowMessage(load.message);
        return;
    }
    if (load.ssccLength) {
        m_page.cbTypeUpak->setCurrentIndex(m_page.cbTypeUpak->findText(kSsccType));
        // Called directly, so the type's handler runs here even when the combo box already stood
        // at that entry.
        m_page.cbTypeUpakChange();
    }
    pKituAll->show();
    pDivKitu->show();
    // The loaded table is moved out, so `load.table` must not be read below this line; the count
    // is taken from the grid.
    sgKitu->SetTable(std::move(load.table));
    for (int c = 0; c < sgKitu->ColCount(); ++c)
        sgKitu->FitColumnToText(c, 10);
    // Adds a margin of 15 to the code column on top of the width fitted to its text.
    sgKitu->SetColWidths(1, sgKitu->ColWidths(1) + 15);
    pColKITU->setText(QString::number(sgKitu->RowCount()));
    // Saving and printing need a divided table, so their rows are hidden again after a new package
    // file is opened.
    pSaveKiguXls->hide();
    pOpenXlsTsd->hide();
    pParamPrint->hide();
}

// Runs in a strict order: check the size, plan, ask, write leftovers, then cut both tables and
// join them. Every early return comes before the first table edit.
void PackageFilesPanel::bDivKituClick()
{
    PageContext &m = m_page.Context();
    const aggregation::CountCheck size = aggregation::CheckPackageSize(edDivKitu->text(), "edDivKitu");
    if (ShowFormProblem(this, size.problem))
        return;
    const int n = size.count;
    const int packages = FilledRows(sgKitu);
    const int items = FilledRows(m.Codes().Grid());
    // Fewer items than one package holds cannot fill even one: with a size of 10 and 7 items the
    // division is refused and the field gets the focus.
    if (items < n) {
        ShowMessage(kPerPackageTooLarge);
        edDivKitu->setFocus();
        return;
    }
    if (packages == 0)
        return;

    // The plan tells how many rows of each table remain. An empty question means the division can
    // go ahead without confirmation.
    const DivisionPlan plan = PlanDivision(n, packages, items);
    if (!plan.question.isEmpty()
        && CurrentDialogs().AskDialog(plan.question, MsgDlgType::Confirmation, mbOK | mbCancel) != mrOk)
        return;

    // The codes left over go into their files before any table changes: a file that cannot
    // be written leaves both tables as they were, so the user still has every code.
    if ((plan.packagesKept < packages || plan.itemsKept < items)
        && !QDir().mkpath(ProgramFile(QStringLiteral("SSCC")))) {
        // The folder is needed only when something is left over, so a division that uses up both
        // tables does not create it.
        ShowMessage(kLeftoverFolderFailed);
        return;
    }
    // With 3 of 5 packages kept, rows 3 and 4 go to the file and rows 0 to 2 stay, because row
    // indexes start at 0.
    if (plan.packagesKept < packages) {
        QStringList lines;
        for (int r = plan.packagesKept; r < packages; ++r)
            lines << sgKitu->Cells(1, r) + sgKitu->Cells(2, r);
        const QString path = WriteLeftover(PackageLeftoverName(int(lines.size()), Now()), lines);
        if (path.isEmpty()) {
            ShowMessage(kPackageLeftoverFailed);
            return;
        }
        ShowMessage(PackageLeftoverMessage(path));
    }
    if (plan.itemsKept < items) {
        QStringList lines;
        // A reference to the live table, so these rows must be read before the edit below cuts
        // them off.
        const StringTable &table = m.Codes().Grid()->Table();
        for (int r = plan.itemsKept; r < items; ++r)
            lines << table.Cells(1, r) + ItemTail(table, r);
        const QString path = WriteLeftover(ItemLeftoverName(int(lines.size()), Now()), lines);
        if (path.isEmpty()) {
            ShowMessage(kItemLeftoverFailed);
            return;
        }
        ShowMessage(ItemLeftoverMessage(path));
    }

    // The package grid is cut first because FillPackages below reads it, and it should find just
    // the packages that were kept.
    sgKitu->EditTable([&](StringTable &t) { t.SetRowCount(plan.packagesKept); });
    pColKITU->setText(QString::number(plan.packagesKept));
    m.Codes().Grid()->EditTable([&](StringTable &t) {
        // Drops the same tail that was written to the leftover file, so each row is either in the
        // table or in the file.
        t.SetRowCount(plan.itemsKept);
        FillPackages(t, sgKitu->Table(), n);
    });
    // Columns 3 and 4 are given widths further down, so the title grid needs at least five
    // columns; a wider one is left as it is.
    if (m.Codes().Titles()->ColCount() < 5)
        m.Codes().Titles()->SetColCount(5);
    m.Codes().Titles()->SetCells(1, 0, QStringLiteral("Вложения"));
    m.Codes().Titles()->SetCells(2, 0, QStringLiteral("Упаковки"));
    // Emptied only now that the codes have been copied into the code table; earlier, FillPackages
    // would have had nothing to read.
    sgKitu->SetRowCount(1);
    sgKitu->Clear();
    pKituAll->hide();
    pColKITU->hide();
    EnterPackagingMode();
    // Done after EnterPackagingMode because the column fitting there could give the two columns a
    // width again. Titles and codes get the same zero width to stay aligned.
    for (StringGrid *grid : {m.Codes().Grid(), m.Codes().Titles()}) {
        grid->SetColWidths(3, 0);
        grid->SetColWidths(4, 0);
    }
    // Lets the page repaint with the new table before the save row appears.
    QApplication::processEvents();
    pSaveKiguXls->show();
}

// The print row is opened only by a successful save; a failed one leaves the panel as it was.
void PackageFilesPanel::sbSaveKiguXlsClick()
{
    if (HourglassShown())
        return;
    if (!m_page.pSSCCxxx->SavePackagingWorkbook(false))
        return;
    pParamPrint->show();
}

// Takes a finished packaging table from the file, so neither the package grid nor the division is
// involved.
void PackageFilesPanel::sbTsdAgrClick()
{
    PageContext &m = m_page.Context();
    const QString name = CurrentDialogs().OpenFile(QStringLiteral("Файл выгрузки из ТСД"), AskFolder(keys::PathTsd),
                                                   QStringLiteral("Файлы выгрузки из ТСД (*.txt)|*.txt"));
    if (name.isEmpty())
        return;
    KeepFolder(keys::PathTsd, name);

    TerminalPackaging read = ReadTerminalPackaging(ReadFileBytes(name), name);
    // Checked before the code table is cleared, so an unreadable file costs the user nothing.
    if (!read.message.isEmpty()) {
        ShowMessage(read.message);
        return;
    }
    m.Codes().Clear();
    // Clearing empties the status bar, so the file's name is written after it.
    ShowLoadedFile(name);
    m.Codes().Grid()->SetGridLineWidth(1);
    m.Codes().Grid()->SetTable(std::move(read.table));
    m.Codes().Grid()->SetGridLineWidth(1);
    // A terminal file is treated as SSCC packaging: the type is selected, its handler run, and the
    // choice then locked against a change that would not match the table.
    m_page.cbTypeUpak->setCurrentIndex(m_page.cbTypeUpak->findText(kSsccType));
    m_page.cbTypeUpakChange();
    m_page.cbTypeUpak->setEnabled(false);
    // The title is taken from the combo box, so it has to follow the selection above.
    m.Codes().Titles()->SetCells(2, 0, m_page.cbTypeUpak->currentText());
    EnterPackagingMode();
    pParamPrint->hide();
    pOpenCsvAgr->hide();
}

// The shared last step of a division and of a terminal load; the code table must already hold its
// packaging rows when this is called.
void PackageFilesPanel::EnterPackagingMode()
{
    PageContext &m = m_page.Context();
    // Set before the calls below, so anything they run that looks at the table mode sees the new
    // one.
    TableMode = QStringLiteral("Agregat");
    m_page.pKillAll->show();
    m_page.cbKillAll->setText(kKillAllCaption);
    m_page.cbKillAll->setChecked(true);
    m.Codes().CorrektColumn();
    m.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m.ShowTokenState(true);
}

// Writes the file's name both to the panel and to the tooltip, where a long path can be read in
// full.
void PackageFilesPanel::ShowLoadedFile(const QString &name)
{
    PageContext &m = m_page.Context();
    m.Codes().StatusPanel(0)->setText(QStringLiteral("Загружен файл: "));
    m.Codes().StatusPanel(1)->setText(name);
    m.Codes().Status()->setToolTip(name);
    m.Codes().RestartNumbering();
}
