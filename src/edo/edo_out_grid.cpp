// The goods grid of the outgoing УПД: titles, widths, per-row VAT and the totals.
#include "edo/edo_out_form.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/goods_grid_rules.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "widgets/string_grid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

namespace {

// The goods grid's cells: the editor takes only the keys its column accepts and reports
// its text as it changes and once more when it closes; titles are navy and centred, the
// amounts right-aligned, the quantity and code count of a line with codes money green, and
// a quantity that no amount can be computed from (0, or not a number) in the colour of a
// field to correct.
class EdoGridDelegate : public QStyledItemDelegate
{
public:
    explicit EdoGridDelegate(TEDO_OutForm *form) : QStyledItemDelegate(form->sgEDO), m_form(form) { }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const bool filtered = !m_form->GridHandlerIdle(TEDO_OutForm::GridHandler::Key);
        // A column that swallows every key gets no editor at all.
        if (filtered && !upd::GoodsGridKey(col, QLatin1Char('0'), QString(), SystemDecimalSeparator()))
            return nullptr;
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setProperty(kEdoEditorColumn, col);
            TEDO_OutForm *form = m_form;
            const int row = index.row();
            connect(line, &QLineEdit::textChanged, form,
                    [form, col, row](const QString &text) { form->sgEDOSetEditText(col, row, text); });
        }
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_form->sgEDOSetEditText(index.column(), index.row(), line->text());
        m_form->GridEditCommitted();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line && event->type() == QEvent::KeyPress && !m_form->GridHandlerIdle(TEDO_OutForm::GridHandler::Key)) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (typed.size() == 1 && typed.front().isPrint()) {
                const std::optional<QChar> taken = upd::GoodsGridKey(
                    line->property(kEdoEditorColumn).toInt(), typed.front(), line->text(), SystemDecimalSeparator());
                if (!taken)
                    return true;
                if (*taken != typed.front()) {
                    line->insert(QString(*taken));
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int col = index.column();
        const int row = index.row();
        if (row == 0) {
            option->palette.setColor(QPalette::Text, QColor(Qt::darkBlue));
            option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
            return;
        }
        if (col == upd::kNo)
            return;
        static const int kRightAligned[] = {upd::kQuantity, upd::kPrice,  upd::kCost,
                                            upd::kVat,      upd::kAmount, upd::kCodes};
        const bool right =
            std::find(std::begin(kRightAligned), std::end(kRightAligned), col) != std::end(kRightAligned);
        option->displayAlignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        if (col == upd::kQuantity && m_form->QuantityCellMarked(row)) {
            option->backgroundBrush = QColor(255, 221, 221);
            return;
        }
        if (col == upd::kQuantity || col == upd::kCodes) {
            const QString codes = m_form->sgEDO->Cells(upd::kCodes, row);
            if (!codes.isEmpty() && codes != QLatin1String("0"))
                option->backgroundBrush = kEdoMoneyGreen;
        }
    }

private:
    static constexpr const char *kEdoEditorColumn = "edoColumn";
    static inline const QColor kEdoMoneyGreen{192, 220, 192};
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
    // Worked out on a copy and only the completed costs written back: a reset of the whole
    // grid would close the cell editor and lose the current cell under the user's click.
    StringTable copy(sgEDO->ColCount(), sgEDO->RowCount());
    for (int row = 0; row < sgEDO->RowCount(); ++row)
        copy.SetRows(row, sgEDO->Rows(row));
    const upd::Totals totals = upd::CalkSumm(copy, SystemDecimalSeparator());
    for (int row = 1; row < sgEDO->RowCount(); ++row)
        if (copy.Cells(upd::kCost, row) != sgEDO->Cells(upd::kCost, row))
            sgEDO->SetCells(upd::kCost, row, copy.Cells(upd::kCost, row));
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
    sgEDO->setItemDelegate(new EdoGridDelegate(this));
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
