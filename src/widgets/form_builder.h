#pragma once
#include <QString>

#include <initializer_list>
#include <utility>

class QAction;
class QComboBox;
class QDateTimeEdit;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class QWidget;

// Small makers of named controls for windows built in code: each control gets
// its name as objectName, so other windows and tests find it.
namespace ui {

// The one way to make a named control: a new T built from args whose
// objectName() is name.
template <class T, class... Args>
T *Make(const char *name, Args &&...args)
{
    T *control = new T(std::forward<Args>(args)...);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The same, kept in the window's member of that name:
// Make(INN_CZ, "INN_CZ", parent).
template <class T, class... Args>
T *Make(T *&member, const char *name, Args &&...args)
{
    member = Make<T>(name, std::forward<Args>(args)...);
    return member;
}

QWidget *Panel(const char *name, QWidget *parent);
QPushButton *Button(const char *name, const QString &caption, QWidget *parent, const QString &hint = QString());
// A text-only tool button; the hint defaults to the caption.
QToolButton *Tool(const char *name, const QString &caption, QWidget *parent, const QString &hint = QString());
QComboBox *Combo(const char *name, QWidget *parent, bool editable = false);
QDateTimeEdit *DatePicker(const char *name, QWidget *parent, bool withTime = false);
QLineEdit *Edit(const char *name, QWidget *parent, const QString &hint = QString());
// An item of a menu or of a menu bar.
QAction *MenuItem(const char *name, const QString &caption, QWidget *menu);
// A menu of a menu bar.
QMenu *Menu(const char *name, const QString &caption, QMenuBar *bar);
// The content widget of a page that scrolls, so a tall page doesn't stretch its window.
QWidget *Scrolled(QWidget *page);
// A horizontal layout on parent without margins.
QHBoxLayout *Line(QWidget *parent);
// A named row of a panel: its caption (none when empty, with `hint` as its tip) and the
// controls, which it takes over, left to right.
QWidget *LabeledRow(QWidget *&row, const char *name, const QString &label, QWidget *parent,
                    std::initializer_list<QWidget *> controls, const QString &hint = QString());

} // namespace ui
