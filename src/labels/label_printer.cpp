/*
 * Turns a printer name into a configured QPrinter, writing either to the system printer or to a
 * PDF file. The route and the dialog hook are process-wide; Select consults the route, AskOptions
 * the hook. AskPages wraps AskOptions and reduces its outcome to page ranges.
 */
#include "labels/label_printer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace labels {

namespace {

PrinterRoute &Route()
{
    static PrinterRoute route;
    return route;
}

PrintDialogHook &DialogHook()
{
    static PrintDialogHook hook;
    return hook;
}

} // namespace

// Only Select reads the route, so an existing LabelPrinter keeps its destination until a new name
// is selected.
void SetPrinterRoute(PrinterRoute route)
{
    Route() = std::move(route);
}

void SetPrintDialogHook(PrintDialogHook hook)
{
    DialogHook() = std::move(hook);
}

LabelPrinter::LabelPrinter(const QString &name) : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    Select(name);
}

LabelPrinter::~LabelPrinter() = default;

void LabelPrinter::Select(const QString &name)
{
    m_name = name;
    const QString file = Route() ? Route()(name) : QString();
    if (file.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        m_printer->setPrinterName(name);
        return;
    }
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(file);
}

bool LabelPrinter::AskPages(QWidget *parent, QPageRanges &chosen)
{
    QPrinter &p = Printer();
    // The QPrinter keeps its settings between dialogs; without this reset an earlier choice of
    // pages 2-3 would come up again.
    p.setPrintRange(QPrinter::AllPages);
    p.setPageRanges(QPageRanges());
    if (!AskOptions(parent))
        return false;
    const bool some = p.printRange() == QPrinter::PageRange && !p.pageRanges().isEmpty();
    chosen = some ? p.pageRanges() : QPageRanges();
    return true;
}

bool LabelPrinter::AskOptions(QWidget *parent)
{
    if (DialogHook()) {
        QString name = m_name;
        if (!DialogHook()(*m_printer, name, parent))
            return false;
        // An unchanged name skips Select, leaving the output as the hook left it.
        if (name != m_name)
            Select(name);
        return true;
    }
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Under PDF output m_name stays the name last selected.
    if (m_printer->outputFormat() == QPrinter::NativeFormat)
        m_name = m_printer->printerName();
    return true;
}

} // namespace labels
