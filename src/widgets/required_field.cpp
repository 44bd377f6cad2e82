#include "widgets/required_field.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QWidget>

void PaintRequired(QWidget *w, bool required)
{
    if (!w)
        return;
    if (required) {
        PaintColor(w, kRequiredColor);
        return;
    }
    // The field's ordinary look, whatever colour it had.
    const QPalette normal = QApplication::palette(w);
    QPalette palette = w->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setBrush(role, normal.brush(role));
    w->setPalette(palette);
    if (qobject_cast<QComboBox *>(w))
        w->setStyleSheet(QString());
}

void PaintText(QWidget *w, const QColor &color)
{
    if (!w || !color.isValid())
        return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

void PaintColor(QWidget *w, const QColor &color)
{
    if (!w)
        return;
    QPalette palette = w->palette();
    // Base is the text area of edits, spin boxes and date edits; Window the frame around
    // an inner editor.
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    if (qobject_cast<QComboBox *>(w)) {
        // A combo box that cannot be typed into is drawn as a button, which the style
        // shades so pale that a light colour no longer shows: it gets a flat background.
        w->setStyleSheet(QStringLiteral("QComboBox:!editable { background-color: %1; "
                                        "border: 1px solid palette(mid); border-radius: 2px; "
                                        "padding: 1px 3px; }")
                             .arg(color.name()));
    }
    w->setPalette(palette);
}

QColor PaintedColor(const QWidget *w)
{
    return w ? w->palette().color(QPalette::Base) : QColor();
}
