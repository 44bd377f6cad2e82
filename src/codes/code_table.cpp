// The main code table: its layout, colours, clearing, the row click and deleting rows.
#include "codes/code_table.h"

#include "codes/code_table_view.h"
#include "codes/diapazon_form.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "pages/page_context.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace {

const int kCodeWidths[] = {62, 260, 800};

// Column 0 holds the row numbers from 1 again.
void Renumber(StringTable &table)
{
    for (int r = 0; r < table.RowCount(); ++r)
        table.SetCells(0, r, QString::number(r + 1));
}

} // namespace

CodeTable::CodeTable(PageContext &ctx, const CodeTableControls &controls, QObject *parent)
    : QObject(parent),
      m_ctx(ctx),
      m_codes(controls.codes),
      m_titles(controls.titles),
      m_status(controls.status),
      m_panel0(controls.panel0),
      m_panel1(controls.panel1),
      m_progress(controls.progress),
      m_search(controls.search),
      m_showDoc(controls.showDoc)
{
}

void CodeTable::SetUp()
{
    SetUpCodeGrids(m_codes, m_titles);
    connect(m_codes, &StringGrid::leftColChanged, this, [this] { m_titles->FollowColumns(*m_codes); });
}

void CodeTable::CorrektColumn()
{
    StringGrid *sgKod = m_codes;
    StringGrid *sgKodZ = m_titles;
    sgKodZ->SetColCount(sgKod->ColCount());
    const int cols = sgKod->ColCount();
    for (int c = 0; c < cols; ++c)
        sgKod->FitColumnToText(c, 10);
    for (int c = 0; c < cols; ++c)
        sgKodZ->FitColumnToText(c, 10);
    for (int c = 0; c < cols; ++c) {
        if (sgKod->ColWidths(c) < 20) {
            sgKod->SetColWidths(c, -1);
            sgKodZ->SetColWidths(c, -1);
        }
    }
    for (int c = 0; c < cols; ++c) {
        const int w = std::max(sgKod->ColWidths(c), sgKodZ->ColWidths(c));
        sgKod->SetColWidths(c, w);
        sgKodZ->SetColWidths(c, w);
    }
    // The number column never stays hidden.
    if (sgKod->ColWidths(0) < 19) {
        sgKod->SetColWidths(0, 19);
        sgKodZ->SetColWidths(0, 19);
    }
}

void CodeTable::SetCodeColumns()
{
    m_titles->SetColCount(3);
    const QString titles[] = {QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                              QStringLiteral("Ключ и код проверки")};
    for (int c = 0; c < 3; ++c) {
        m_codes->SetColWidths(c, kCodeWidths[c]);
        m_titles->SetColWidths(c, kCodeWidths[c]);
        m_titles->SetCells(c, 0, titles[c]);
    }
}

void CodeTable::Clear()
{
    const bool packages = TableMode == QLatin1String("Agregat");
    m_codes->BeginUpdate();
    m_codes->Clear();
    m_codes->SetRowCount(0);
    m_codes->SetColCount(3);
    m_codes->EndUpdate();
    SetCodeColumns();
    m_panel0->clear();
    m_panel1->clear();
    m_status->setToolTip(QString());
    TableMode = QStringLiteral("CZ");
    emit cleared(packages);
}

void CodeTable::ContentsChanged()
{
    emit contentsChanged();
}

void CodeTable::RestartNumbering()
{
    emit numberingRestarted();
}

void CodeTable::CountRows()
{
    emit rowsCounted(m_codes->RowCount());
}

void CodeTable::ShowLoadedFile(const QString &fileName)
{
    m_panel1->setText(fileName);
    m_status->setToolTip(fileName);
    m_panel0->setText(QStringLiteral("Загружен файл: "));
}

void CodeTable::sgKodClick()
{
    const int row = m_codes->Row();
    m_showDoc->setVisible(TableMode == QLatin1String("TASK"));
    // The pages show the row's code (the symbol, the package, the marketplace fields).
    emit rowChosen(row);
}

void CodeTable::sbDelClick()
{
    if (HourglassShown())
        return;
    StringGrid *sgKod = m_codes;
    const int row = sgKod->Row();
    if (sgKod->RowCount() > 1 || row != 0) {
        sgKod->BeginUpdate();
        sgKod->DeleteRow(row);
        for (int r = 0; r < sgKod->RowCount(); ++r)
            sgKod->SetCells(0, r, QString::number(r + 1));
        sgKod->EndUpdate();
        if (row < sgKod->RowCount() - 1)
            sgKod->SetRow(row);
    } else {
        sgKod->Clear();
        Clear();
    }
    emit rowsCounted(sgKod->RowCount());
    m_ctx.ControlsChanged();
}

void CodeTable::N1Click()
{
    sbDelClick();
}

void CodeTable::sbDelAllClick()
{
    if (HourglassShown() || !Diapazon_frm)
        return;
    StringGrid *sgKod = m_codes;
    RangeTo = sgKod->RowCount();
    RangeFrom = 1;
    if (Diapazon_frm->exec() != QDialog::Accepted)
        return;

    const bool whole = sgKod->RowCount() == RangeTo - RangeFrom + 1;
    if (whole) {
        Clear();
        emit wholeTableDeleted();
    }
    // The rows after the range move up and column 0 is renumbered in one pass over the
    // table; the view sees one reset.
    const int first = RangeFrom - 1;
    const int count = RangeTo - RangeFrom + 1;
    sgKod->EditTable([whole, first, count](StringTable &t) {
        if (!whole)
            t.DeleteRows(first, count);
        Renumber(t);
        if (t.RowCount() == 1 && t.Cells(1, 0).isEmpty())
            t.SetCells(0, 0, QString());
    });
    emit rowsCounted(sgKod->RowCount());
    ContentsChanged();
    m_titles->setFocus();
}
