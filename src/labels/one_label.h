#pragma once

namespace labels {

class LabelPrinting;
struct LabelLayout;

// The preview of one label per row of the label data grid sgKodData, drawn from `layout` on
// the user-template report, their values as single-label mode and the bar-code mode give
// them; the user prints from it. The report's own template is back in place afterwards.
void PreviewDataLabels(LabelPrinting &printing, const LabelLayout &layout);

} // namespace labels
