#pragma once
#include <functional>

class QPageRanges;
class QWidget;

namespace labels {

class LabelPrinter;
class LabelPrinting;
class PreparedReport;

// The label preview, the one window every preview of labels opens: over the main window
// `window`, one page of `report` drawn at a time (the others stay data), zoom and page
// choice. "Печать" opens the printer dialog of `printer` and hands the page ranges the
// user typed (empty: every page) to `print`; the page shown is drawn again afterwards.
void ShowLabelPreview(QWidget &window, LabelPrinter &printer, const PreparedReport &report,
                      const std::function<void(const QPageRanges &chosen)> &print);

// The preview of a prepared report on the print page's printer. Each print writes the
// print journal as the label prints do, then runs `printed`.
void PreviewReport(LabelPrinting &printing, const PreparedReport &report, const std::function<void()> &printed);

} // namespace labels
