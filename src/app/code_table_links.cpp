// The main window's side of the code table: what a row click, a change of the codes or a
// delete does to the pages. The pages may take these connections over one by one.
#include "app/code_table_links.h"

#include "app/markirovka.h"

#include "aggregation/aggregation_page.h"
#include "codes/code_table.h"
#include "codes/code_table_view.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "documents/shipment_page.h"
#include "documents/withdrawal_page.h"
#include "info/core/marketplace_reader.h"
#include "info/core/marketplace_texts.h"
#include "labels/core/symbols.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "platform/clock.h"
#include "scanners/code_scanners.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolBar>

#include <optional>

namespace {

bool IsMarketplace()
{
    return TableMode == QLatin1String("WB") || TableMode == QLatin1String("OZ");
}

// A date as the program's date format reads it (day, month and a four-digit year between
// its separators, day and month of one or two digits), nothing before or after it.
std::optional<QDate> ReadDate(const QString &text)
{
    static const QRegularExpression kDate(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = kDate.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The table's codes changed: the controls follow, and the token's when one is held
// (without one, reset when `resetWithoutToken`).
void CodesChanged(TMarkirovka &m, bool resetWithoutToken)
{
    m.EnableButton();
    if (!CurrentToken.isEmpty())
        m.GoodToken();
    else if (resetWithoutToken)
        m.ResetToken();
}

// The pages' share of a row click: the package code and the marketplace fields (the print
// page draws the symbol itself).
void CodeRowChosen(TMarkirovka &m, int row)
{
    const StringGrid *sgKod = m.sgKod;
    const QString code = sgKod->Cells(1, row);
    if (code.size() == 18 || code.size() == 20)
        m.TabSheet6->cbATK->setEditText(code);

    if (TableMode == QLatin1String("Agregat"))
        m.TabSheet6->edSSCC->setText(sgKod->Cells(2, row));

    if (!IsMarketplace())
        return;
    WithdrawalPage *receipt = m.tsReceipt;
    receipt->edCisWB->setText(code);
    receipt->DocVivod->setText(sgKod->Cells(5, row));
    // The price in kopecks, by its value whatever decimals the report gave.
    receipt->edPriceWB->setText(marketplace::PriceKopecks(sgKod->Cells(8, row)));

    const QString date = TrimControls(sgKod->Cells(6, row));
    if (date.isEmpty())
        return;
    if (const std::optional<QDate> d = ReadDate(marketplace::ReceiptDate(date)))
        receipt->DateSpisan->setDate(*d);
    else
        receipt->DateSpisan->setDateTime(Now());
}

} // namespace

void ConnectCodeTable(TMarkirovka &m, CodeScanners &scanners)
{
    CodeTable *table = m.codeTable;
    QObject::connect(table, &CodeTable::cleared, &m, &TMarkirovka::CodeTableCleared);
    QObject::connect(table, &CodeTable::rowChosen, &m, [&m](int row) { CodeRowChosen(m, row); });
    QObject::connect(table, &CodeTable::contentsChanged, &m, [&m] { CodesChanged(m, false); });
    QObject::connect(table, &CodeTable::codesLoaded, &m, [&m] { CodesChanged(m, true); });
    // The print page's range follows the table.
    QObject::connect(table, &CodeTable::rowsCounted, &m,
                     [&m](int rows) { m.tsPrint->edK->setText(QString::number(rows)); });
    QObject::connect(table, &CodeTable::numberingRestarted, &m,
                     [&m] { m.tsPrint->edFirstNMB->setText(QStringLiteral("1")); });
    QObject::connect(table, &CodeTable::labelFileNamed, &m,
                     [&m](const QString &name) { m.Labels().LabelPdfFileName = name; });
    QObject::connect(table, &CodeTable::repeatsUnasked, &m,
                     [&m](const QString &lines) { m.tsReceipt->mmWB->appendPlainText(lines); });
    QObject::connect(table, &CodeTable::wholeTableDeleted, &m, [&m] { m.INN_CZ->setFocus(); });
    QObject::connect(table, &CodeTable::statusCheckStarted, &m, [&m] {
        m.tsShipment->cbNameWB->setChecked(false);
        m.tsShipment->cbNameWB->hide();
        m.tsShipment->ckbEaES->show();
    });
    QObject::connect(table, &CodeTable::checkRunning, &m, [&m](bool running) { m.CoolBar1->setEnabled(!running); });

    // A scan with "print the label" ticked prints the new row's label.
    QObject::connect(&scanners, &CodeScanners::labelAsked, m.tsPrint, &LabelPrintPage::N2Click);
    // After a PDF import the token is checked at once.
    QObject::connect(&scanners, &CodeScanners::pdfImported, &m, &TMarkirovka::Timer2Timer);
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
    if (heldPackages)
        TabSheet6->PackagesCleared();
}
