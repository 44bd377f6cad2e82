// The main code table: its layout, colours, clearing, the row click and deleting rows.
#include "codes/code_table.h"

#include "app/markirovka.h"

#include "aggregation/aggregation_page.h"
#include "app/windows.h"
#include "codes/code_table_view.h"
#include "codes/diapazon_form.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/withdrawal_page.h"
#include "info/core/marketplace_reader.h"
#include "info/core/marketplace_texts.h"
#include "labels/core/symbols.h"
#include "labels/label_print_page.h"
#include "platform/clock.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>

#include <algorithm>
#include <optional>

namespace {

// Pixel widths of the number, code and tail columns. SetCodeColumns gives them to the code grid
// and the title grid alike, because the two are separate widgets and a title stands over its
// column only while the widths agree.
const int kCodeWidths[] = {62, 260, 800};

bool IsMarketplace()
{
    // These two modes make a row click fill the receipt page as well.
    return TableMode == QLatin1String("WB") || TableMode == QLatin1String("OZ");
}

// Column 0 holds the row numbers from 1 again.
void Renumber(StringTable &table)
{
    for (int r = 0; r < table.RowCount(); ++r)
        table.SetCells(0, r, QString::number(r + 1));
}

// A date as the program's date format reads it (day, month and a four-digit year between
// its separators, day and month of one or two digits), nothing before or after it.
std::optional<QDate> ReadDate(const QString &text)
{
    static const QRegularExpression kDate(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = kDate.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the digits' layout, so the calendar check is still needed:
    // "5.3.2024" gives 5 March 2024, while "31.02.2024" matches the pattern and is turned down
    // here.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

// Only stores the controls it is given; the fonts, delegates and the scroll connection come with
// SetUp.
CodeTable::CodeTable(StringGrid *codes, StringGrid *titles, QStatusBar *status, QLabel *panel0, QLabel *panel1,
                     QProgressBar *progress, QObject *parent)
    : QObject(parent),
      m_codes(codes),
      m_titles(titles),
      m_status(status),
      m_panel0(panel0),
      m_panel1(panel1),
      m_progress(progress)
{
}

void CodeTable::SetUp()
{
    SetUpCodeGrids(m_codes, m_titles);
    // With this object as the connection's context, Qt drops the connection when the table object
    // is destroyed, so the lambda cannot run on a dead one.
    connect(m_codes, &StringGrid::leftColChanged, this, [this] { m_titles->FollowColumns(*m_codes); });
}

// Fits each grid to its own texts first, then hides the narrow columns, then gives both grids the
// wider of the two widths. Hiding has to come before the maximum: both sides are then -1, and the
// maximum keeps the column hidden.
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
        // Only the code grid's width decides, so a column of short cells is hidden however long
        // its title is.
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

// Sets the column count of the title grid only; the code grid must already have its three columns,
// as Clear sees to.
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
    // Read first, because the mode is overwritten with "CZ" below and the signal still has to tell
    // what the table held.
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
    // Emitted last, so that receivers find the table empty, the status line blank and the mode
    // already "CZ".
    emit cleared(packages);
}

void TMarkirovka::SetUpCodeTable()
{
    codeTable->SetUp();
}

void TMarkirovka::CorrektColumn()
{
    codeTable->CorrektColumn();
}

void TMarkirovka::SetCodeColumns()
{
    codeTable->SetCodeColumns();
}

// Also the first step of filling the table from files and of deleting the whole range.
void TMarkirovka::btnClearClick()
{
    codeTable->Clear();
}

// What the pages and the main window reset when the table is emptied.
void TMarkirovka::CodeTableCleared(bool heldPackages)
{
    tsReceipt->cbPrichina->setEnabled(true);
    tsReceipt->cbPrichinaChange();
    tsReceipt->edPriceWB->setText(QStringLiteral("0"));
    tsReceipt->edPriceWBExit();

    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
    // TableMode already reads "CZ" by now, so only the argument tells that packages were shown.
    if (heldPackages)
        TabSheet6->PackagesCleared();
}

void TMarkirovka::sgKodClick()
{
    const int row = sgKod->Row();
    const QString code = sgKod->Cells(1, row);
    // Only the length is tested, not the characters; a code of any other length leaves the field
    // as it was.
    if (code.size() == 18 || code.size() == 20)
        TabSheet6->cbATK->setEditText(code);

    emit codeTable->rowChosen(row);

    // In this mode the field takes column 2, not the code of column 1.
    if (TableMode == QLatin1String("Agregat"))
        TabSheet6->edSSCC->setText(sgKod->Cells(2, row));
    nShowDoc->setVisible(TableMode == QLatin1String("TASK"));

    if (!IsMarketplace())
        return;
    tsReceipt->edCisWB->setText(code);
    tsReceipt->DocVivod->setText(sgKod->Cells(5, row));
    // The price in kopecks, by its value whatever decimals the report gave.
    tsReceipt->edPriceWB->setText(marketplace::PriceKopecks(sgKod->Cells(8, row)));

    // A row without a date leaves the date on the page untouched; a date that cannot be read sets
    // the current moment instead.
    const QString date = TrimControls(sgKod->Cells(6, row));
    if (date.isEmpty())
        return;
    if (const std::optional<QDate> d = ReadDate(marketplace::ReceiptDate(date)))
        tsReceipt->DateSpisan->setDate(*d);
    else
        tsReceipt->DateSpisan->setDateTime(Now());
}

void TMarkirovka::sbDelClick()
{
    if (HourglassShown())
        return;
    const int row = sgKod->Row();
    // Only a lone first row takes the other branch, where the whole table is cleared along with
    // its mode and status line.
    if (sgKod->RowCount() > 1 || row != 0) {
        sgKod->BeginUpdate();
        DeleteARow(sgKod, row);
        for (int r = 0; r < sgKod->RowCount(); ++r)
            sgKod->SetCells(0, r, QString::number(r + 1));
        sgKod->EndUpdate();
        // The next row has moved up into this index and becomes the current one: deleting row 2 of
        // five (from 0) selects the former row 3.
        if (row < sgKod->RowCount() - 1)
            sgKod->SetRow(row);
    } else {
        sgKod->Clear();
        btnClearClick();
    }
    tsPrint->edK->setText(QString::number(sgKod->RowCount()));
    EnableButton();
}

void TMarkirovka::N1Click()
{
    sbDelClick();
}

void TMarkirovka::sbDelAllClick()
{
    if (HourglassShown() || !Diapazon_frm)
        return;
    // The range counts from 1 and is preset to the whole table, so accepting the dialog unchanged
    // empties it.
    RangeTo = sgKod->RowCount();
    RangeFrom = 1;
    if (Diapazon_frm->exec() != QDialog::Accepted)
        return;

    // Worked out before clearing, which changes the row count; the lambda below gets its own copy.
    const bool whole = sgKod->RowCount() == RangeTo - RangeFrom + 1;
    if (whole) {
        btnClearClick();
        INN_CZ->setFocus();
    }
    // The rows after the range move up and column 0 is renumbered in one pass over the
    // table; the view sees one reset.
    const int first = RangeFrom - 1;
    // For the range 3 to 5, first is 2 and count is 3, so rows 2, 3 and 4 of the table go.
    const int count = RangeTo - RangeFrom + 1;
    sgKod->EditTable([whole, first, count](StringTable &t) {
        if (!whole)
            t.DeleteRows(first, count);
        Renumber(t);
        // Renumber has just written "1" even into a row without a code; a single blank row must
        // show no number.
        if (t.RowCount() == 1 && t.Cells(1, 0).isEmpty())
            t.SetCells(0, 0, QString());
    });
    tsPrint->edK->setText(QString::number(sgKod->RowCount()));
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
    sgKodZ->setFocus();
}
