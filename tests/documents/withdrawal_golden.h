#pragma once
// Withdrawals as the page gathers them and the bodies the national system must receive for
// them, shared by the tests of the body and of the page.
#include "core/string_table.h"
#include "documents/core/withdrawal_body.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace withdrawal_golden {

inline const char kCode1[] = "010460043993125621JgXJ5.T\x1d"
                             "91EE06";
inline const char kCode2[] = "0104600439931256215Rr7qM";
inline const QString kInn = QStringLiteral("7707083893");

// The code table with the codes in column 1 and the prices in column 3.
inline StringTable WithdrawalCodeTable(const QStringList &codes, const QStringList &prices = {})
{
    StringTable table(5, int(codes.size()));
    for (int row = 0; row < codes.size(); ++row) {
        table.SetCells(documents::kWithdrawalCodeColumn, row, codes[row]);
        table.SetCells(3, row, prices.value(row));
    }
    return table;
}

// A withdrawal for `reason` on 2026-03-15, document "15" of 2026-03-14.
inline documents::WithdrawalParams Page(const QString &reason, const StringTable &table)
{
    documents::WithdrawalParams p;
    p.cbPrichina = reason;
    p.INN_CZ = kInn;
    p.DateReceipt = QDate(2026, 3, 15);
    p.DateSpisan = QDate(2026, 3, 14);
    p.DocVivod = QStringLiteral("15");
    p.edPriceWB = QStringLiteral("12,50");
    p.sgKod = &table;
    return p;
}

// Two codes sold at 12,50 by cash receipt.
inline const QByteArray kRetailBody =
    R"({"inn":"7707083893","action":"RETAIL","action_date":"2026-03-15","document_date":"2026-03-14",)"
    R"("document_number":"15","document_type":"RECEIPT","products":[)"
    R"({"cis":"010460043993125621JgXJ5.T\u001d91EE06","product_cost":"1250"},)"
    R"({"cis":"0104600439931256215Rr7qM","product_cost":"1250"}]})";

} // namespace withdrawal_golden
