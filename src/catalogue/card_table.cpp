// The card table of a card form: modes, titles, fitting, sorting, search, filter,
// deletion, colours and its pop-up menu.
#include "catalogue/card_form.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_table_rules.h"
#include "core/string_table.h"
#include "platform/dialogs.h"
#include "widgets/cell_look.h"
#include "widgets/colors.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using colors::kNavy;

// The colours of a listed card's data cells by its detailed status.
void PaintStatus(nk::CardStatusLook status, const QPalette &palette, GridCellLook &look)
{
    switch (status) {
    case nk::CardStatusLook::Plain: return;
    case nk::CardStatusLook::NeedsChanges: look.background = QColor(255, 0, 0); break;
    case nk::CardStatusLook::Archived:
        look.background = palette.color(QPalette::Button);
        look.text = palette.color(QPalette::Dark);
        return;
    case nk::CardStatusLook::AwaitsSigning: look.background = QColor(204, 255, 204); break;
    case nk::CardStatusLook::Draft: look.background = QColor(255, 255, 170); break;
    case nk::CardStatusLook::Moderation: look.background = QColor(255, 221, 221); break;
    }
    look.text = Qt::black;
}

GridCellLook CardCellLook(const StringGrid *grid, const nk::CardDescriptor &d, int col, int row)
{
    const QPalette palette = grid->palette();
    GridCellLook look{palette.color(QPalette::Base), palette.color(QPalette::Text), Qt::AlignLeft};
    if (row < grid->FixedRows() || col < grid->FixedCols()) {
        look.background = palette.color(QPalette::Button);
        look.text = palette.color(QPalette::ButtonText);
    }
    if (row < grid->FixedRows()) {
        look.text = kNavy;
        look.alignment = Qt::AlignHCenter;
        return look;
    }
    // Column 0 keeps its own look.
    if (col == 0)
        return look;
    if (row == grid->Row()) {
        look.background = palette.color(QPalette::Active, QPalette::Highlight);
        look.text = Qt::white;
        return look;
    }
    nk::CardStatusLook status = nk::StatusLookOf(grid->Cells(nk::kListDetailCol, row));
    if (d.archivedUnknownGrey && grid->Cells(nk::kListDetailCol, row) == QStringLiteral("Неизвестный статус")
        && grid->Cells(nk::kListStatusCol, row) == QStringLiteral("В архиве"))
        status = nk::CardStatusLook::Archived;
    PaintStatus(status, palette, look);
    return look;
}

void ShowAll(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        if (w)
            w->setVisible(shown);
}

void SetWidth(QWidget *w, int width)
{
    if (w)
        w->setFixedWidth(width);
}

bool IsListed(const QString &mode)
{
    return mode == QLatin1String("AL");
}

} // namespace

void CardForm::ConnectTable()
{
    sgNK->setItemDelegate(
        new CellLookDelegate(sgNK, [this](int col, int row) { return CardCellLook(sgNK, m_d, col, row); }));
    connect(sgNK, &StringGrid::cellClicked, this, &CardForm::sgNKMouseUp);
    connect(sgNK, &StringGrid::cellSelected, this, &CardForm::sgNKClick);
    connect(sgNK, &StringGrid::cellDoubleClicked, this, &CardForm::sgNKDblClick);
    connect(sbDelOne, &QToolButton::clicked, this, &CardForm::sbDelOneClick);
    connect(cbClearNK, &QToolButton::clicked, this, &CardForm::cbClearNKClick);
    connect(sbSearch, &QToolButton::clicked, this, &CardForm::sbSearchClick);
    connect(cbStatOtbor, &QComboBox::activated, this, &CardForm::cbStatOtborSelect);
    connect(N1, &QAction::triggered, this, &CardForm::N1Click);
    connect(nDelKart, &QAction::triggered, this, &CardForm::nDelKartClick);
    connect(N2, &QAction::triggered, this, &CardForm::N2Click);
    connect(nAddNabor, &QAction::triggered, this, &CardForm::nAddNaborClick);
    // A form without sets has nothing to add a card to.
    nAddNabor->setVisible(m_d.setsMode);
}

void CardForm::ClearSgNk()
{
    sgNK->BeginUpdate();
    sgNK->Clear();
    sgNK->SetFixedRows(0);
    sgNK->SetFixedCols(0);
    sgNK->SetRowCount(1);
    sgNK->SetColCount(1);
    sgNK->EndUpdate();
    sgNK->SetDefaultRowHeight(-1);
    sgNK->SetGridLineWidth(0);
    ShowAll({pSignAll, pModerat, pDraft, pSearsh, sbDelOne, sbSaveXlsx, cbClearNK, sbRek, pStatNK}, false);
    for (QAction *a : {N1, N2, nDelKart, N4})
        a->setVisible(false);
    AutoSizeCardTable(0);
    lbItog->clear();
    if (!m_d.clearKeepsMode)
        CardTableMode = QStringLiteral("TK");
}

void CardForm::AutoSizeCardTable(int firstColumn)
{
    for (int col = firstColumn; col < sgNK->ColCount(); ++col) {
        sgNK->FitColumnToText(col, 10);
        if (sgNK->ColWidths(col) < m_d.hideBelowWidth)
            sgNK->SetColWidths(col, -1);
    }
    const bool listed = IsListed(CardTableMode);
    QWidget *country = FieldByName(QStringLiteral("ACcbCountry"));
    if (sgNK->RowCount() < 2) {
        ShowAll({sbSaveXlsx, cbClearNK, sbDelOne, sbCorrect, pDraft}, false);
        sgNK->SetFixedRows(0);
        sgNK->SetDefaultRowHeight(-1);
        SetWidth(country, 345);
        SetWidth(sbSaveGtin, m_d.addButtonWide);
        return;
    }
    sgNK->SetFixedRows(1);
    sgNK->SetDefaultRowHeight(18);
    sbSaveXlsx->show();
    ShowAll({cbClearNK, sbDelOne, pDraft, pModerat, sbCorrect}, !listed);
    // The narrower box and button uncover the editor's buttons beside them.
    SetWidth(country, listed ? 345 : 249);
    SetWidth(sbSaveGtin, listed ? m_d.addButtonWide : m_d.addButtonNarrow);
}

namespace {

// The prepared card's titles; columns 7 to 10 in the other layout for linen. Optional columns
// of a form that titles only shown columns stay untitled while hidden.
void WriteCardTitles(StringGrid *grid, const nk::CardDescriptor &d, bool linen, const QString &firstTitle)
{
    // A column may be titled by the card of the first row (a razor's kit for its composition).
    const QStringList row1 = grid->RowCount() > 1 ? grid->Rows(1) : QStringList();
    for (int col = 0; col < d.columns.size(); ++col) {
        const nk::CardColumn &c = d.columns[col];
        QString title = nk::ColumnTitleFor(d, col, row1, linen);
        if (col == 0 && !d.ownFirstTitle)
            title = firstTitle;
        const int shownBy = c.titledWith >= 0 ? c.titledWith : col;
        if (d.titlesOnlyShown && (c.optional || c.titleWhileShown) && grid->ColWidths(shownBy) < 0)
            title.clear();
        grid->SetCells(col, 0, title);
    }
}

const QString kLinenGroup = QStringLiteral("6302");

// The pop-up menu after a click on a row (row 0: the titles).
void ShowMenuForRow(CardForm &f, int row)
{
    if (row <= 0 || row >= f.sgNK->RowCount()) {
        for (QAction *a : {f.N1, f.N2, f.nDelKart, f.N4})
            a->setVisible(false);
        return;
    }
    if (f.CardTableMode == QLatin1String("TK")) {
        f.LoadRowIntoEditor(row);
        f.N4->setVisible(false);
        return;
    }
    const QString status = f.sgNK->Cells(nk::kListDetailCol, row);
    f.nDelKart->setVisible(true);
    f.N2->setVisible(status.contains(QStringLiteral("Черновик"))
                     || status.contains(QStringLiteral("Требует изменений")));
    f.N4->setVisible(status.contains(QStringLiteral("Ожидает подписания")));
}

} // namespace

void CardForm::TitleSgNK()
{
    const auto *group = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::TnvedGroup));
    const bool linen = group && group->currentText().startsWith(kLinenGroup);
    WriteCardTitles(sgNK, m_d, linen, QStringLiteral("Гр.ТНВЭД"));
}

void CardForm::TitleSgNKByRow()
{
    WriteCardTitles(sgNK, m_d, sgNK->Cells(0, 1) == kLinenGroup, QStringLiteral("Код ТНВЭД"));
}

void CardForm::sgNKMouseUp(int col, int row)
{
    // Only a title or a fixed cell sorts, by its column; in "AL" that includes "№".
    if (row >= sgNK->FixedRows() && col >= sgNK->FixedCols())
        return;
    const bool listed = IsListed(CardTableMode);
    sgNK->EditTable([col, listed](StringTable &table) { nk::SortCardRows(table, col, listed); });
}

void CardForm::sgNKClick()
{
    ShowMenuForRow(*this, sgNK->Row());
}

void CardForm::sgNKDblClick()
{
    // A cell of blanks is no GTIN: nothing is asked for it.
    const QString gtin = sgNK->Cells(1, sgNK->Row()).trimmed();
    if (!IsListed(CardTableMode) || gtin.isEmpty())
        return;
    if (m_d.readClearsEditor) {
        ClearCardPanel();
        ClearPackageGrid();
    }
    GetOneTovarGS1(gtin, 1);
}

void CardForm::N1Click()
{
    sgNKDblClick();
}

void CardForm::sbDelOneClick()
{
    if (sgNK->RowCount() < 2)
        return;
    const int row = sgNK->Row();
    if (row == 1 && sgNK->RowCount() == 2) {
        ClearSgNk();
        return;
    }
    sgNK->DeleteRow(row);
    if (IsListed(CardTableMode))
        sgNK->EditTable(nk::RenumberCardRows);
    // The row that moved up into the deleted one's place is the selected one, and in "TK"
    // it is the editor's too, so a correction never lands on a row the editor doesn't hold.
    const int keep = row < sgNK->RowCount() ? row : sgNK->RowCount() - 1;
    if (sgNK->Row() != keep)
        sgNK->SetRow(keep); // acts as a click on it
    else
        ShowMenuForRow(*this, keep);
}

void CardForm::nDelKartClick()
{
    sbDelOneClick();
    const int rows = sgNK->RowCount() - 1;
    lbItog->setText(rows > 0 ? QString::number(rows) : QString());
}

void CardForm::cbClearNKClick()
{
    if (CardTableMode == QLatin1String("TK") && sgNK->RowCount() > 1
        && CurrentDialogs().AskDialog(QStringLiteral("Вы уверены, что хотите очистить данные в таблице?"),
                                      MsgDlgType::Warning, mbOK | mbCancel)
               != mrOk)
        return;
    ClearSgNk();
}

void CardForm::sbSearchClick()
{
    const nk::CardSearchHit hit =
        nk::SearchCardRows(sgNK->Table(), edSearch->text(), SearchRow, m_d.searchUntrimmed, m_d.searchCaseSensitive);
    SearchRow = hit.nextStart;
    if (hit.row < 0)
        return;
    // The titles can't be the current row, and a row that already is one moves nowhere:
    // the hit still acts as a click on its row.
    if (hit.row < sgNK->FixedRows() || hit.row == sgNK->Row()) {
        ShowMenuForRow(*this, hit.row);
        return;
    }
    sgNK->SetRow(hit.row);
}

void CardForm::cbStatOtborSelect()
{
    const QString status = cbStatOtbor->currentIndex() > 0 ? cbStatOtbor->currentText() : QString();
    sgNK->SetTable(nk::FilterListedCards(sgNkShad->Table(), sgNK->Table(), status, m_d.filterWholeStatus));
    if (sgNK->RowCount() > 1) {
        sgNK->SetFixedRows(1);
        if (IsListed(CardTableMode) && sgNK->ColCount() > 1)
            sgNK->SetFixedCols(1);
    }
    const nk::BulkActions actions = nk::BulkActionsOf(sgNK->Table(), m_d.filteredDraftStatuses);
    pSignAll->setVisible(actions.signAll);
    pModerat->setVisible(actions.moderateAll);
    lbItog->setText(QString::number(sgNK->RowCount() - 1));
}
