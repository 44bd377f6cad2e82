// The goods row's refresh from the local GTIN card.
#include "edo/edo_out_form.h"

#include "catalogue/core/gtin_card_file.h"
#include "catalogue/gtin_card_form.h"
#include "connection/gtin_list.h"
#include "core/text_helpers.h"
#include "edo/core/upd_columns.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QLineEdit>

namespace {

// A cell as a number, 0 when it is none (either decimal mark).
double EdoCardNumber(const QString &text)
{
    // "12,5" and " 12.5 " both give 12.5; an empty cell, letters or a space inside the number give
    // 0.
    bool ok = false;
    const double value = QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? value : 0;
}

// Two decimals with the system's separator, as the grid's own sums are written.
QString EdoCardMoney(double value)
{
    // QString::number writes a point whatever the locale, so only that one character needs
    // replacing.
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), SystemDecimalSeparator());
}

} // namespace

// Opens the card of the current row's GTIN, then reads the card file again however the dialog was
// closed, and recalculates the row from it.
void TEDO_OutForm::N1Click()
{
    const int row = sgEDO->Row();
    if (row < 1 || row >= sgEDO->RowCount() || !Gtin_Frm)
        return;
    const QString gtin = sgEDO->Cells(upd::kGtin, row);
    Gtin_Frm->edGTIN->setText(gtin);
    Gtin_Frm->exec();

    TIniFile cards(GtinCardIniFile());
    const QString name = nk::CardValueFromIni(cards.ReadString(gtin, QStringLiteral("name"), QString()));
    if (!name.trimmed().isEmpty() && name != sgEDO->Cells(upd::kName, row))
        sgEDO->SetCells(upd::kName, row, name);
    // A missing, zero or unreadable price leaves the row's own price alone.
    const QString priceText = cards.ReadString(gtin, QStringLiteral("price"), QStringLiteral("0"));
    bool priced = false;
    const double price = QString(priceText).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&priced);
    if (priced && price != 0)
        sgEDO->SetCells(upd::kPrice, row, EdoCardMoney(price));
    // Unlike the name and the price, the rate is overwritten even when the card has none: the row
    // then gets "без НДС".
    sgEDO->SetCells(upd::kRate, row,
                    nk::CardValueFromIni(cards.ReadString(gtin, QStringLiteral("sno"), QStringLiteral("без НДС"))));
    // Read back from the cells, so a price kept from before counts as well: 10,50 by 3 gives
    // 31,50. The cost is stored before the VAT and the totals are worked out again.
    const double cost =
        EdoCardNumber(sgEDO->Cells(upd::kPrice, row)) * EdoCardNumber(sgEDO->Cells(upd::kQuantity, row));
    sgEDO->SetCells(upd::kCost, row, EdoCardMoney(cost));
    PereshetNDS(row);
    CalkSumm();
    MarkDocumentModified();
}
