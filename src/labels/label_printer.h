#pragma once
#include <QPageRanges>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Where label prints go. A print names a printer (the print page's cbPrint, or the one
// chosen in the printer dialog) and goes to that system printer. Tests, and machines
// without a printer, install a route: it turns the printer's name into a PDF file, and
// the print is written there through the same QPrinter path. The printer dialog of the
// preview is a seam of its own, so a test plays the user's part in it.
namespace labels {

// The PDF file a print to `printerName` is written to; an empty result prints to the
// system printer after all.
using PrinterRoute = std::function<QString(const QString &printerName)>;
// Installs the route; an empty one restores printing to the system's printers.
void SetPrinterRoute(PrinterRoute route);

// The printer dialog: the user may change the printer (its name), copies and page
// range; false when cancelled. An empty hook restores the real dialog (QPrintDialog).
using PrintDialogHook = std::function<bool(QPrinter &printer, QString &printerName, QWidget *parent)>;
void SetPrintDialogHook(PrintDialogHook hook);

// A printer chosen by name, routed as above.
class LabelPrinter
{
public:
    explicit LabelPrinter(const QString &name);
    ~LabelPrinter();
    LabelPrinter(const LabelPrinter &) = delete;
    LabelPrinter &operator=(const LabelPrinter &) = delete;

    QPrinter &Printer() { return *m_printer; }
    // The printer's name as the user chose it, whichever way the print goes.
    QString Name() const { return m_name; }
    // The printer dialog; the printer is routed anew for the name chosen there.
    bool AskOptions(QWidget *parent);
    // The printer dialog opened on all pages; false when cancelled. `chosen` gets the page
    // ranges the user typed, empty for all pages.
    bool AskPages(QWidget *parent, QPageRanges &chosen);

private:
    void Select(const QString &name);

    std::unique_ptr<QPrinter> m_printer;
    QString m_name;
};

} // namespace labels
