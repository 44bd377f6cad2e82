#pragma once
#include <QString>

// What the national-system window's shared grid sgZakaz holds: "ZAKAZ", "GTIN", "EXCEL",
// "EDO_IN", "EDO_OU", "DOKUMENT", "VOUCHER" or "TACK". Every filler of the grid sets it;
// while it holds receipts ("VOUCHER") a document's result is asked as a receipt's.
extern QString ZakazGridMode;
