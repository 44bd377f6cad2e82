#pragma once
#include <QString>

class PageContext;

// Builds and sends the cancellation of a withdrawal by GTIN (LK_GTIN_RECEIPT_CANCEL) of the
// participant's receipt `receiptId`.
void SendGtinReceiptCancel(PageContext &ctx, const QString &receiptId);
