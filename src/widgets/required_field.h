#pragma once
#include <QColor>

class QWidget;

// Background of a field the user still has to fill.
inline const QColor kRequiredColor{255, 221, 221};

// Required: kRequiredColor; otherwise the ordinary field colour (the palette's Base).
void PaintRequired(QWidget *w, bool required);
// Paints the field's background in a fixed colour. Works for line edits, combo boxes
// (editable or not), date edits and spin boxes.
void PaintColor(QWidget *w, const QColor &color);
// Draws the text of a label, check box ... in a colour; an invalid colour leaves it as it is.
void PaintText(QWidget *w, const QColor &color);
// The background colour the field shows.
QColor PaintedColor(const QWidget *w);
