/*
 * Keeps the page context by reference, so that must outlive the scanners, and passes label
 * requests on as a signal.
 */
#include "scanners/code_scanners.h"

#include "pages/page_context.h"

#include <QTcpServer>

CodeScanners::CodeScanners(PageContext &ctx, QSystemTrayIcon *tray, QObject *parent)
    : QObject(parent),
      m_ctx(ctx),
      m_tray(tray)
{
}

CodeTable &CodeScanners::Codes()
{
    return m_ctx.Codes();
}

void CodeScanners::AskLabel()
{
    emit labelAsked();
}
