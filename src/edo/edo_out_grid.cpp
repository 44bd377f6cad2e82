// The goods grid of the outgoing УПД: titles, widths, per-row VAT and the totals.
#include "edo/edo_out_form.h"

#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "widgets/string_grid.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// A quantity that no amount can be computed from (0, or not a number) stands out in
// the colour of a field to correct.
class QuantityMarkDelegate : public QStyledItemDelegate
{
public:
    explicit QuantityMarkDelegate(TEDO_OutForm *form) : QStyledItemDelegate(form->sgEDO), m_form(form) { }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == upd::kQuantity && m_form->QuantityCellMarked(index.row()))
            option->backgroundBrush = QColor(255, 221, 221);
    }

private:
    TEDO_OutForm *m_form;
};

// Cells are padded by 4 pixels beside the grid line.
constexpr int kTextPadding = 4;
// Narrower than this a fitted column shows nothing worth reading.
constexpr int kNarrowest = 10;

const char *const kGridTitles[upd::kVatIncluded] = {
    "№",          "GTIN", "Наименование", "Кол-во", "ЕИ",      "Цена без НДС", "Стоимость без НДС",
    "Ставка НДС", "НДС",  "Сумма c НДС",  "КИЗ",    "ID OZON", "Код товара",   "Артикул",
};

} // namespace

void TEDO_OutForm::ClearTabEDO_OUT()
{
    sgEDO->EditTable([](StringTable &table) {
        upd::ClearTab(table);
        table.SetColCount(upd::kColumnCount);
    });
    sgEDO->SetFixedRows(0);
    sgEDO->SetFixedCols(0);
    sgEDO->SetGridLineWidth(0);
}

void TEDO_OutForm::AutoSizeEDOGridColumn(StringGrid *grid, int column)
{
    grid->FitColumnToText(column, kTextPadding);
}

void TEDO_OutForm::TitleSgEDO()
{
    const auto fitAll = [this] {
        for (int col = 0; col < sgEDO->ColCount(); ++col) {
            AutoSizeEDOGridColumn(sgEDO, col);
            if (sgEDO->ColWidths(col) < kNarrowest)
                sgEDO->SetColWidths(col, -1);
        }
        // The prices the VAT recomputation keeps are never shown.
        for (int col = upd::kPriceWithVat; col < sgEDO->ColCount(); ++col)
            sgEDO->SetColWidths(col, -1);
    };
    fitAll();
    for (int col = 0; col < upd::kVatIncluded; ++col) {
        if (col == upd::kNo || col == upd::kName || sgEDO->ColWidths(col) != -1)
            sgEDO->SetCells(col, 0, QString::fromUtf8(kGridTitles[col]));
    }
    fitAll();
    if (sgEDO->RowCount() >= 2) {
        sgEDO->SetFixedRows(1);
        sgEDO->SetFixedCols(1);
        sgEDO->SetGridLineWidth(1);
        sgEDO->SetColWidths(upd::kVatIncluded, 0);
    }
}

void TEDO_OutForm::CalkSumm()
{
    upd::Totals totals;
    sgEDO->EditTable([&totals](StringTable &table) { totals = upd::CalkSumm(table, SystemDecimalSeparator()); });
    edSummAll->setText(totals.withVat);
    edSummNDS->setText(totals.vat);
    edSummNoNds->setText(totals.withoutVat);
    edPos->setText(QString::number(totals.positions));
}

void TEDO_OutForm::PereshetNDS(int row)
{
    // One row at a time (the price dialog walks them all): the row is worked on apart and
    // written back, so the grid redraws one row and not the whole table.
    if (sgEDO->ColCount() < upd::kColumnCount)
        sgEDO->SetColCount(upd::kColumnCount);
    StringTable line(upd::kColumnCount, 1);
    line.SetRows(0, sgEDO->Rows(row));
    upd::PereshetNDS(line, 0, edEDO_id->text() == QLatin1String("vikupWB"), SystemDecimalSeparator());
    QStringList cells = line.Rows(0);
    // Columns the grid has beyond the ones known here keep their texts.
    for (int col = upd::kColumnCount; col < sgEDO->ColCount(); ++col)
        cells << sgEDO->Cells(col, row);
    sgEDO->SetRows(row, cells);
}

void TEDO_OutForm::MarkBadQuantities()
{
    sgEDO->setItemDelegate(new QuantityMarkDelegate(this));
}

bool TEDO_OutForm::QuantityCellMarked(int row) const
{
    return row >= 1 && upd::BadQuantity(sgEDO->Table(), row, SystemDecimalSeparator());
}

void TEDO_OutForm::MinGridColumn(StringGrid *grid)
{
    static const struct {
        int col;
        int width;
    } kMinimum[] = {{upd::kName, 180}, {upd::kQuantity, 70}, {upd::kPrice, 70}, {upd::kUnit, 40},
                    {upd::kCost, 90},  {upd::kVat, 50},      {upd::kAmount, 70}};
    for (const auto &m : kMinimum) {
        if (grid->ColWidths(m.col) < m.width)
            grid->SetColWidths(m.col, m.width);
    }
}
