#pragma once
#include <functional>

class TMarkirovka;

namespace labels {

class PreparedReport;

// The preview of a prepared report over the main window, drawing only the page shown;
// the user prints from it. Each print writes the print journal as the label prints do,
// then runs `printed`.
void PreviewReport(TMarkirovka &window, const PreparedReport &report, const std::function<void()> &printed);

} // namespace labels
