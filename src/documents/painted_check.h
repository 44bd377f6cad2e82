#pragma once

class QWidget;
namespace documents {
struct PaintedCheck;
} // namespace documents

// True when the check of a document page found nothing; else paints its control where it
// says so, tells its message and focuses the control (the return and the write-off pages).
bool ShowPaintedCheck(QWidget *window, const documents::PaintedCheck &check);
