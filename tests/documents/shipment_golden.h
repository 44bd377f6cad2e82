#pragma once
// An EAEU shipment to Belarus as the page gathers it and the body the national system must receive for it, shared
// by the tests of the body and of the page.
#include "core/string_table.h"
#include "documents/core/shipment_body.h"
#include "documents/withdrawal_golden.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace shipment_golden {

// The codes and the participant of the withdrawal's documents.
using withdrawal_golden::kCode1;
using withdrawal_golden::kCode2;
using withdrawal_golden::kInn;
inline const QString kReceiver = QStringLiteral("190000001");
inline const QString kGln = QStringLiteral("4810000000017");
inline const QDate kDocumentDate{2026, 3, 14};
inline const QDate kTransferDate{2026, 3, 15};

inline const QByteArray kBelarusBody = QByteArray(
    "{\"sender_inn\":\"7707083893\",\"receiver_inn\":\"190000001\",\"receiver_country_code\":\"112\","
    "\"receiver_gln\":\"4810000000017\",\"document_num\":\"\xd0\x9e\xd0\xa2-15\",\"document_date\":\"2026-03-14\","
    "\"transfer_date\":\"2026-03-15\",\"products\":[{\"cis\":\"010460043993125621JgXJ5.T\\u001d91EE06\"},"
    "{\"cis\":\"0104600439931256215Rr7qM\"}]}");
// The document's number: "ОТ-15".
inline const QString kNumber = QString::fromUtf8("\xd0\x9e\xd0\xa2-15");

// The code table with the codes in column 1.
inline StringTable ShipmentCodeTable(const QStringList &codes)
{
    StringTable table(3, int(codes.size()));
    for (int row = 0; row < codes.size(); ++row)
        table.SetCells(1, row, codes[row]);
    return table;
}

// The shipment of the golden body.
inline documents::EaesShipmentParams Belarus(const StringTable &table)
{
    documents::EaesShipmentParams p;
    p.INN_CZ = kInn;
    p.INN_Resiv = kReceiver;
    p.cbContryEAES = documents::kBelarus;
    p.edGln = kGln;
    p.DocNamber = kNumber;
    p.DateDoc = kDocumentDate;
    p.DateOtgr = kTransferDate;
    p.sgKod = &table;
    return p;
}

} // namespace shipment_golden
