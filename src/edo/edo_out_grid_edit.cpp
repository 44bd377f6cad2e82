// The goods grid as the user edits it: the cell editor's reports, the VAT-rate combo laid
// over a rate cell, clicks, the sort by name and the renumbering the sort calls for.
#include "edo/edo_out_form.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/goods_grid_rules.h"
#include "edo/core/upd_columns.h"
#include "edo/core/vat_rates.h"
#include "edo/edo_out_modes.h"
#include "widgets/string_grid.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// The VAT combo and the grid losing the focus: the combo gives its rate to the cell, the
// grid its totals. The combo's own list taking the focus is not a loss.
class EdoGridFocusWatch : public QObject
{
public:
    explicit EdoGridFocusWatch(TEDO_OutForm *form) : QObject(form), m_form(form) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            if (watched == m_form->cbNDS && m_form->cbNDS->isVisible())
                m_form->cbNDSExit();
            else if (watched == m_form->sgEDO)
                m_form->sgEDOExit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TEDO_OutForm *m_form;
};

} // namespace

bool TEDO_OutForm::GridHandlerIdle(GridHandler handler) const
{
    const QString mode = edEDO_id->text();
    const bool marketplace = mode == kModeWB || mode == kModeOZ;
    switch (handler) {
    case GridHandler::Key:
    case GridHandler::ComboDone:
    case GridHandler::Exit: return marketplace;
    case GridHandler::ComboShow:
    case GridHandler::DblClick:
    case GridHandler::Click: return marketplace || mode == kModeOzNull;
    case GridHandler::EditEnd:
    case GridHandler::Sort: return marketplace || mode == kModeDM;
    }
    return false;
}

void TEDO_OutForm::ConnectGridHandlers()
{
    cbNDS->addItems(upd::VatRateTexts());
    cbNDS->setEditable(false);
    auto *watch = new EdoGridFocusWatch(this);
    cbNDS->installEventFilter(watch);
    sgEDO->installEventFilter(watch);
    connect(sgEDO, &StringGrid::cellSelected, this, &TEDO_OutForm::sgEDOSelectCell);
    connect(sgEDO, &StringGrid::cellDoubleClicked, this, &TEDO_OutForm::sgEDODblClick);
    connect(sgEDO, &StringGrid::cellClicked, this, [this](int col, int row) {
        // The release that ends a double click lands on the cell whose editor it has just
        // opened: that is no click of its own.
        if (row < sgEDO->FixedRows() || sgEDO->indexWidget(sgEDO->model()->index(row, col)))
            return;
        sgEDOClick();
    });
    connect(sgEDO, &StringGrid::titleClicked, this, &TEDO_OutForm::sgEDOMouseUp);
    connect(cbNDS, &QComboBox::activated, this, [this] { cbNDSChange(); });
}

void TEDO_OutForm::sgEDOSelectCell(int col, int row)
{
    if (GridHandlerIdle(GridHandler::ComboShow) || col != upd::kRate || row < 1 || !cbNDS->isEnabled())
        return;
    QRect cell = sgEDO->visualRect(sgEDO->model()->index(row, col));
    cell.moveTopLeft(sgEDO->viewport()->mapTo(this, cell.topLeft()));
    cbNDS->setGeometry(cell.left() + 1, cell.top() + 1, cell.width() + 1, cell.height() + 1);
    const QString rate = sgEDO->Cells(col, row);
    cbNDS->setCurrentIndex(cbNDS->findText(rate));
    cbNDS->show();
    cbNDS->raise();
    cbNDS->setFocus();
}

void TEDO_OutForm::cbNDSChange()
{
    if (GridHandlerIdle(GridHandler::ComboDone))
        return;
    const int row = sgEDO->Row();
    // A cell whose rate is none of the list keeps it when nothing was chosen.
    if (cbNDS->currentIndex() >= 0 && row >= 1 && sgEDO->Cells(sgEDO->Col(), row) != cbNDS->currentText()) {
        sgEDO->SetCells(sgEDO->Col(), row, cbNDS->currentText());
        MarkDocumentModified();
    }
    cbNDS->hide();
    sgEDO->setFocus();
    if (row >= 1)
        PereshetNDS(row);
    CalkSumm();
}

void TEDO_OutForm::cbNDSExit()
{
    cbNDSChange();
}

void TEDO_OutForm::sgEDODblClick(int col, int row)
{
    if (GridHandlerIdle(GridHandler::DblClick))
        return;
    // Whether the cells can be edited is the arrangement's to decide (a sent document's
    // cannot); a click only chooses the pop-up menu and opens the editor where one may open.
    if (col == upd::kNo || col == upd::kCodes) {
        EndGridEdit();
        sgEDO->SetPopupMenu(pmEDO);
    } else {
        sgEDO->SetPopupMenu(nullptr);
        if (sgEDO->Editable() && row >= sgEDO->FixedRows())
            sgEDO->edit(sgEDO->model()->index(row, col));
    }
    sgEDO->viewport()->update();
}

void TEDO_OutForm::EndGridEdit()
{
    QWidget *editor = sgEDO->indexWidget(sgEDO->currentIndex());
    if (!editor)
        return;
    QAbstractItemDelegate *delegate = sgEDO->itemDelegateForIndex(sgEDO->currentIndex());
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

void TEDO_OutForm::sgEDOClick()
{
    // The cell stays editable: keys typed after a click go into it.
    EndGridEdit();
    sgEDO->viewport()->update();
    if (GridHandlerIdle(GridHandler::Click))
        return;
    sgEDO->SetPopupMenu(edEDO_id->text() == kModeVikupWB ? nullptr : pmEDO);
    CalkSumm();
}

void TEDO_OutForm::sgEDOExit()
{
    if (!GridHandlerIdle(GridHandler::Exit))
        CalkSumm();
}

void TEDO_OutForm::sgEDOSetEditText(int col, int row, const QString &text)
{
    const bool ended = text == EdoLastEditText;
    EdoLastEditText = text;
    if (!ended || GridHandlerIdle(GridHandler::EditEnd) || row < 1)
        return;
    switch (col) {
    // A new quantity changes the line's amounts as a new price does.
    case upd::kQuantity:
    case upd::kPrice: PereshetNDS(row); break;
    case upd::kCost:
    case upd::kVat:
    case upd::kAmount: {
        const QString fixed = upd::FixedTwoDecimals(text, SystemDecimalSeparator());
        if (fixed != text)
            sgEDO->SetCells(col, row, fixed);
        break;
    }
    case upd::kName:
        for (int c = 0; c < sgEDO->ColCount(); ++c)
            if (sgEDO->ColWidths(c) > 0) // hidden columns stay hidden
                AutoSizeEDOGridColumn(sgEDO, c);
        MinGridColumn(sgEDO);
        break;
    default: break;
    }
}

void TEDO_OutForm::GridEditCommitted()
{
    MarkDocumentModified();
    if (!GridHandlerIdle(GridHandler::Exit))
        CalkSumm();
}

void TEDO_OutForm::sgEDOMouseUp(int col)
{
    if (col != upd::kName || GridHandlerIdle(GridHandler::Sort))
        return;
    EdoSortState = EdoSortState == 1 ? 2 : 1;
    SortEdoGrid(upd::kName, EdoSortState);
}

void TEDO_OutForm::SortEdoGrid(int column, int direction)
{
    sgEDO->EditTable([column, direction](StringTable &table) { upd::SortGoodsRows(table, column, direction); });
}

void TEDO_OutForm::RenumberSortedRows()
{
    if (EdoSortState != 0)
        sgEDO->EditTable(upd::RenumberGoodsRows);
}
