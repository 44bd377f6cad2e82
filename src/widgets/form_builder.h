#pragma once
#include <QString>

class QAction;
class QComboBox;
class QDateTimeEdit;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// Small makers of named controls for windows built in code: each control gets
// its name as objectName, so other windows and tests find it.
namespace ui {

QWidget *Panel(const char *name, QWidget *parent);
QPushButton *Button(const char *name, const QString &caption, QWidget *parent, const QString &hint = QString());
// A text-only tool button; the hint defaults to the caption.
QToolButton *Tool(const char *name, const QString &caption, QWidget *parent, const QString &hint = QString());
QComboBox *Combo(const char *name, QWidget *parent, bool editable = false);
QDateTimeEdit *DatePicker(const char *name, QWidget *parent, bool withTime = false);
QLineEdit *Edit(const char *name, QWidget *parent, const QString &hint = QString());
QAction *MenuItem(const char *name, const QString &caption, QMenu *menu);
// The content widget of a page that scrolls, so a tall page doesn't stretch its window.
QWidget *Scrolled(QWidget *page);
// A horizontal layout on parent without margins.
QHBoxLayout *Line(QWidget *parent);

} // namespace ui
