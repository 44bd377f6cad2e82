/*
 * Builds the controls, menus and layouts of windows made in code. The named controls come from
 * Make, which sets the object name, and then get their own settings; Scrolled and Line add unnamed
 * layout parts. The parent passed in owns the result, so callers may keep plain pointers.
 */
#include "widgets/form_builder.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

QWidget *Panel(const char *name, QWidget *parent)
{
    return Make<QWidget>(name, parent);
}

QPushButton *Button(const char *name, const QString &caption, QWidget *parent, const QString &hint)
{
    auto *b = Make<QPushButton>(name, caption, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QToolButton *Tool(const char *name, const QString &caption, QWidget *parent, const QString &hint)
{
    auto *b = Make<QToolButton>(name, parent);
    b->setText(caption);
    b->setToolTip(hint.isEmpty() ? caption : hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QComboBox *Combo(const char *name, QWidget *parent, bool editable)
{
    auto *c = Make<QComboBox>(name, parent);
    c->setEditable(editable);
    return c;
}

QDateTimeEdit *DatePicker(const char *name, QWidget *parent, bool withTime)
{
    auto *d = Make<QDateTimeEdit>(name, parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(withTime ? QStringLiteral("dd.MM.yyyy hh:mm") : QStringLiteral("dd.MM.yyyy"));
    return d;
}

QLineEdit *Edit(const char *name, QWidget *parent, const QString &hint)
{
    auto *e = Make<QLineEdit>(name, parent);
    if (!hint.isEmpty())
        e->setToolTip(hint);
    return e;
}

QAction *MenuItem(const char *name, const QString &caption, QWidget *menu)
{
    auto *a = Make<QAction>(name, caption, menu);
    // addAction only lists the action and takes no ownership; the menu owns it because it was
    // passed to Make as parent.
    menu->addAction(a);
    return a;
}

QMenu *Menu(const char *name, const QString &caption, QMenuBar *bar)
{
    auto *m = Make<QMenu>(name, caption, bar);
    bar->addMenu(m);
    return m;
}

// The page must have no layout yet, since this installs one. Callers put their controls into the
// returned widget, not into the page.
QWidget *Scrolled(QWidget *page)
{
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content widget grow with the page; scroll bars appear once its minimum size no
    // longer fits.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    box->addWidget(scroll);
    return content;
}

QHBoxLayout *Line(QWidget *parent)
{
    auto *line = new QHBoxLayout(parent);
    line->setContentsMargins(0, 0, 0, 0);
    return line;
}

QWidget *LabeledRow(QWidget *&row, const char *name, const QString &label, QWidget *parent,
                    std::initializer_list<QWidget *> controls, const QString &hint)
{
    Make(row, name, parent);
    QHBoxLayout *line = Line(row);
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, row);
        // Captions up to 110 pixels wide take the same width, so the controls of rows below one
        // another line up; a longer caption pushes its controls right.
        caption->setMinimumWidth(110);
        caption->setToolTip(hint);
        line->addWidget(caption);
    }
    for (QWidget *control : controls) {
        control->setParent(row);
        line->addWidget(control);
    }
    // The stretch takes the spare width, which keeps the controls packed to the left.
    line->addStretch(1);
    return row;
}

} // namespace ui
