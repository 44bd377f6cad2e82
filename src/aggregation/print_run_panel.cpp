// The packaging print run: the print order, then every package's SSCC label before or
// after its items' labels, prepared batch by batch into one report.
#include "aggregation/print_run_panel.h"

#include "aggregation/aggregation_face.h"
#include "aggregation/agregat_form.h"
#include "aggregation/core/aggregation_body.h"
#include "aggregation/core/aggregation_panel_state.h"
#include "aggregation/core/print_list.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/sscc_label.h"
#include "codes/code_table.h"
#include "core/shared_state.h"
#include "labels/core/ean13.h"
#include "labels/core/label_template.h"
#include "labels/label_printing.h"
#include "labels/label_values.h"
#include "labels/report_preview.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/program_dir.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

using namespace ui;

namespace {

// Turns the ordered print list in the code table into one report of package and item labels. The
// first press of the start button opens the ordering dialog, and for SSCC packages the next press
// runs the print. The run walks the rows, collects consecutive items in a batch and flushes that
// batch whenever a package code comes up, so the report follows the list's order. Templates, the
// pending batch and the EAN-13 count are members shared by the preparing methods, and
// PreparePackageLabels must reset them before either kind of label is made. The preview is opened
// last, and its callback moves the counter on.
const QString kPrintAll = QStringLiteral("Распечатать все этикетки");
const QString kOpenPrintPage = QStringLiteral("\r\nВыберите  его на вкладке  \"Печать кодов\"");

QString ItemTemplateFile()
{
    // Written by SaveItemTemplate at the start of a run and read back by PrepareItemLabels, so
    // both must use the same path.
    return ProgramFile(QStringLiteral("Temp.fr3"));
}

// The bar-code mode of an SSCC label, the mode before it back on every way out.
class SsccBarcodeMode
{
public:
    // BarcodeMode is shared state, so the old value is saved first and restored by the destructor,
    // early returns included.
    SsccBarcodeMode() : m_saved(BarcodeMode) { BarcodeMode = 4; }
    ~SsccBarcodeMode() { BarcodeMode = m_saved; }
    // A copy would restore the mode a second time, possibly over a value set in between, so
    // copying is ruled out.
    SsccBarcodeMode(const SsccBarcodeMode &) = delete;
    SsccBarcodeMode &operator=(const SsccBarcodeMode &) = delete;

private:
    int m_saved;
};

// A template file of the run read once; null after the message.
std::shared_ptr<labels::LabelLayout> LoadRunLayout(const QString &file, const QString &failure)
{
    // Shared ownership lets many parts of the report point to one layout without loading it again.
    auto layout = std::make_shared<labels::LabelLayout>();
    QString error;
    if (!labels::LoadLabelTemplate(file, *layout, error)) {
        ShowMessage(failure);
        return nullptr;
    }
    return layout;
}

} // namespace

PrintRunPanel::PrintRunPanel(AggregationFace &page, QWidget *parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("pParamPrint"));
    Build();
}

void PrintRunPanel::Build()
{
    sbStartPrint = Button("sbStartPrint", QStringLiteral("Подготовить для распечатки"), this);
    Make(pStopPrint, "pStopPrint", this);
    sbStopPrint = Button("sbStopPrint", QStringLiteral("Отменить печать этикеток"), pStopPrint);
    auto *stop = new QHBoxLayout(pStopPrint);
    stop->setContentsMargins(0, 0, 0, 0);
    stop->addWidget(sbStopPrint);
    pStopPrint->hide();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sbStartPrint);
    row->addWidget(pStopPrint);
    row->addStretch(1);
    connect(sbStartPrint, &QPushButton::clicked, this, [this] { sbStartPrintClick(); });
    connect(sbStopPrint, &QPushButton::clicked, this, [this] { sbStopPrintClick(); });
}

labels::LabelPrinting &PrintRunPanel::Labels() const
{
    return m_page.Context().Labels();
}

StringGrid *PrintRunPanel::Codes() const
{
    return m_page.Context().Codes().Grid();
}

// The button's own caption is the stage marker: any text other than kPrintAll means the list has
// yet to be ordered.
void PrintRunPanel::sbStartPrintClick()
{
    PackageFilesPanel &packages = *m_page.pMassKitu;
    const QString sscc = aggregation::PackageColumnTitle(aggregation::PackageType::Sscc);

    if (sbStartPrint->text() != kPrintAll) {
        // A package code of another length is a group or transport package code.
        if (m_page.cbTypeUpak->currentText() == sscc) {
            const StringTable &table = Codes()->Table();
            for (int r = 0; r < table.RowCount(); ++r) {
                if (aggregation::IsPackageCode(table.Cells(2, r).trimmed()))
                    continue;
                // Signals are blocked so that changing the type here does not set off the combo
                // box's handler. One code that is not a package code is enough, hence the break.
                const QSignalBlocker quiet(m_page.cbTypeUpak);
                m_page.cbTypeUpak->setCurrentIndex(0);
                break;
            }
        }
        // The dialog is modal, so the mode switch below waits until it closes.
        if (TAgregatForm *form = AgregatForm(m_page.Context()))
            form->exec();
        TableMode = QStringLiteral("AgregatPrint");
        // Only SSCC packaging goes on to the second stage; for another type the panel is hidden
        // and emptied.
        if (m_page.cbTypeUpak->currentText() != sscc)
            packages.HideMassKitu();
        else
            sbStartPrint->setText(kPrintAll);
        m_page.Context().ControlsChanged();
        if (!CurrentToken.isEmpty())
            m_page.Context().ShowTokenState(true);
        return;
    }

    if (!Labels().CheckCodeTails())
        return;
    // The named list keeps its array alive for the whole block, so the same widgets can be locked
    // before the run and unlocked after it.
    const std::initializer_list<QWidget *> locked{sbStartPrint, packages.sbManyAgr, packages.sbTsdAgr};
    for (QWidget *w : locked)
        w->setEnabled(false);
    pStopPrint->show();
    // Paints the stop row before the run occupies the thread.
    QApplication::processEvents();
    PrintPackageLabels();
    // Reached whether the run finished, stopped or failed, since PrintPackageLabels reports its
    // outcome by returning normally.
    for (QWidget *w : locked)
        w->setEnabled(true);
    pStopPrint->hide();
}

void PrintRunPanel::sbStopPrintClick()
{
    // Just raises a flag; PreparePackageLabels looks at it between batches and does the stopping.
    StopPrinting = true;
    QApplication::processEvents();
}

void PrintRunPanel::ClearLabelData()
{
    StringGrid &data = *Labels().LabelData();
    data.Clear();
    // Leaves one row, so that row 0 can be written by PrepareSsccLabel.
    data.SetRowCount(1);
}

// Fixes the item layout for the run by writing the chosen one to a file, which the first batch
// then loads.
bool PrintRunPanel::SaveItemTemplate()
{
    const int index = Labels().ChooseLabelReport();
    // Besides showing the text, it takes the user to the print page, where the layout can be
    // chosen, and returns false for the caller to pass on.
    const auto refuse = [this](const QString &text) {
        ShowMessage(text);
        Labels().ShowPage();
        return false;
    };
    QString error;
    // A user layout has to be loaded from its file before Layout(index) is saved below; other
    // choices skip this step.
    if (index == labels::kUserLayoutIndex) {
        if (LabelTemplateFile.isEmpty())
            return refuse(QStringLiteral("Вы не выбрали макет для печати вложений") + kOpenPrintPage);
        if (!Labels().LoadUserTemplate(LabelTemplateFile, error))
            return refuse(QStringLiteral("Не удалось загрузить пользовательский макет") + kOpenPrintPage);
    }
    if (!labels::SaveLabelTemplate(ItemTemplateFile(), Labels().Layout(index), error)) {
        ShowMessage(QStringLiteral("Не удалось сохранить временный макет. Не достаточно прав"));
        return false;
    }
    return true;
}

// Turns the collected rows into one report part and leaves an empty batch behind. The caller makes
// sure that at least one row is pending.
bool PrintRunPanel::PrepareItemLabels()
{
    // Loaded for the first batch and reused by the later ones; PreparePackageLabels resets it for
    // a new run.
    if (!m_itemLayout)
        m_itemLayout = LoadRunLayout(ItemTemplateFile(), QStringLiteral("Не удалось загрузить макет этикетки"));
    if (!m_itemLayout)
        return false;
    labels::PreparedReport::Part part;
    part.layout = m_itemLayout;
    part.labels = m_pending;
    part.codes.reserve(m_pending);
    for (int r = 0; r < m_pending; ++r)
        part.codes << m_batch.Cells(1, r);
    // Read before the batch is moved away in the next statement, since the moved table can no
    // longer be relied on for its size.
    const int columns = m_batch.ColCount();
    // The counter is offset by the item labels already prepared: after a batch of 3, the next
    // batch starts at offset 3.
    part.values = std::make_shared<labels::MainLabelValues>(Labels(), std::move(m_batch), BarcodeMode,
                                                            labels::CountedEan13(m_eanStart, m_itemLabels));
    m_batch = StringTable(columns, 1);
    if (m_firstBatch) {
        frxReportAgregat.Clear();
        m_firstBatch = false;
    }
    frxReportAgregat.Append(std::move(part));
    // Added only after the part's starting number has been worked out, otherwise the batch would
    // skip its own length.
    m_itemLabels += m_pending;
    m_pending = 0;
    // The stop button is pressed while labels are prepared.
    QApplication::processEvents();
    return true;
}

bool PrintRunPanel::PrepareSsccLabel(const QString &code, bool first)
{
    StringGrid &data = *Labels().LabelData();
    // An 18-character code gets the prefix "00" and becomes 20 characters; a code of another
    // length passes unchanged.
    const QString label = code.size() == 18 ? QStringLiteral("00") + code : code;
    data.SetCells(1, 0, label);
    if (!m_ssccLayout) {
        // The program's own SSCC label stands in for a missing template file.
        QString error;
        aggregation::EnsureSsccTemplate(error);
        m_ssccLayout =
            LoadRunLayout(aggregation::SsccTemplateFile(), QStringLiteral("Не удалось загрузить макет этикетки SSCC"));
    }
    if (!m_ssccLayout)
        return false;
    // In force until the method returns, so the values below are built with the SSCC mode and the
    // next item batch gets its own mode back.
    const SsccBarcodeMode mode;
    // The row is copied into a table of its own, because the shared label data is overwritten by
    // the next package.
    StringTable one(data.ColCount(), 1);
    one.SetRows(0, data.Rows(0));
    labels::PreparedReport::Part part;
    part.layout = m_ssccLayout;
    part.labels = 1;
    part.codes = QStringList{label};
    part.values = std::make_shared<labels::MainLabelValues>(Labels(), std::move(one), BarcodeMode, QString());
    // True when the package code is in row 0 of the list, so its label opens the report.
    if (first)
        frxReportAgregat.Clear();
    frxReportAgregat.Append(std::move(part));
    m_pending = 0;
    QApplication::processEvents();
    return true;
}

void PrintRunPanel::ShowReport()
{
    // Copied into the callback, so the decision rests on the mode at the time of preparation even
    // if BarcodeMode changes later.
    const int itemMode = BarcodeMode;
    labels::PreviewReport(Labels(), frxReportAgregat, [this, itemMode] {
        // The counted EAN-13 moves on past the run's last item label, as after a label print.
        if (itemMode == 2) {
            // By now m_itemLabels is the run's total: after batches of 3 and 2 the counter moves
            // to offset 5. An empty result leaves it as it was.
            const QString next = labels::CountedEan13(m_eanStart, m_itemLabels);
            if (!next.isEmpty())
                Labels().SetCountedEan13(next);
        }
        Labels().frxReportMarkXAfterPrintReport();
    });
}

void PrintRunPanel::PrintPackageLabels()
{
    if (PreparePackageLabels())
        ShowReport();
}

// For the rows item, item, package, item, the report receives a part with 2 items, one package
// label and a part with 1 item. The result tells whether to show the report, not whether every
// label was made.
bool PrintRunPanel::PreparePackageLabels()
{
    ClearLabelData();
    SingleLabelMode = false;
    m_firstBatch = false;
    const int columns = Codes()->ColCount();
    Labels().LabelData()->SetColCount(columns);
    frxReportAgregat.Clear();
    m_pending = 0;
    m_batch = StringTable(columns, 1);
    m_itemLabels = 0;
    // Taken once per run; each batch counts from this value plus the labels before it.
    m_eanStart = Labels().CountedEan13();
    m_itemLayout.reset();
    m_ssccLayout.reset();

    // A failure here returns false, as nothing has been prepared that could be shown.
    if (!SaveItemTemplate())
        return false;

    for (int r = 0; r < Codes()->RowCount(); ++r) {
        const QString code = Codes()->Cells(1, r).trimmed();
        if (code.isEmpty())
            continue;
        if (!aggregation::IsPackageCode(code)) {
            // Set only when the list opens with an item; if a package comes first, its own label
            // clears the report instead.
            if (r == 0)
                m_firstBatch = true;
            // The batch grows by one row per item, so m_pending is both the count and the index of
            // the next free row.
            m_batch.SetRowCount(m_pending + 1);
            m_batch.SetRows(m_pending, Codes()->Rows(r));
            ++m_pending;
            continue;
        }
        // Items collected so far are flushed before the package's label, which keeps the order of
        // the list.
        if (m_pending > 0) {
            // A failed batch ends the run but returns true, so the parts made earlier are still
            // shown.
            if (!PrepareItemLabels())
                return true;
            ClearLabelData();
            // A stop is honoured once the items before this package are prepared.
            if (StopPrinting) {
                // The flag is lowered as it is honoured, so this stop does not carry over into the
                // next run.
                StopPrinting = false;
                return true;
            }
        }
        if (!PrepareSsccLabel(code, r == 0))
            return false;
    }
    // Items after the last package have no later package row to flush them, so they are prepared
    // here.
    if (m_pending > 0 && !PrepareItemLabels())
        return true;
    ClearLabelData();
    return true;
}
