#include "widgets/form_builder.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

QWidget *Panel(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton *Button(const char *name, const QString &caption, QWidget *parent, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QToolButton *Tool(const char *name, const QString &caption, QWidget *parent, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint.isEmpty() ? caption : hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QComboBox *Combo(const char *name, QWidget *parent, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    return c;
}

QDateTimeEdit *DatePicker(const char *name, QWidget *parent, bool withTime)
{
    auto *d = new QDateTimeEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(withTime ? QStringLiteral("dd.MM.yyyy hh:mm") : QStringLiteral("dd.MM.yyyy"));
    return d;
}

QLineEdit *Edit(const char *name, QWidget *parent, const QString &hint)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        e->setToolTip(hint);
    return e;
}

QAction *MenuItem(const char *name, const QString &caption, QMenu *menu)
{
    auto *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QWidget *Scrolled(QWidget *page)
{
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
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

} // namespace ui
