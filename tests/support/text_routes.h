#pragma once
// The routes by which text comes into a field as the user brings it: typed, pasted by the key,
// by the context menu's "Вставить" or its slot, dropped.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

struct TextRoute {
    const char *name;
    std::function<void(QWidget *field, const QString &text)> bring;
    bool typed = false; // keys: one character at a time, none a paste
};

// Keys as the keyboard sends them; a character Qt Test can't type comes as a key with its text.
inline void TypeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c != QLatin1Char('\n')) {
            QTest::keyClick(field, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// The field's own context menu opened by a right click (it pops up and returns), and its
// item "Вставить" chosen.
inline void PasteByMenu(QWidget *field)
{
    auto *memo = qobject_cast<QPlainTextEdit *>(field);
    QWidget *target = memo ? memo->viewport() : field;
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &click);
    // The edit's own menu, a child of it (a box's list may be popped up besides).
    QMenu *menu = nullptr;
    for (QMenu *shown : field->findChildren<QMenu *>())
        if (shown->isVisible())
            menu = shown;
    ASSERT_NE(menu, nullptr);
    // The item named so, or the one showing the paste key (a line edit's items have no names).
    QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *item : menu->actions())
        if (!paste && item->text().section(QLatin1Char('\t'), 1) == pasteKey)
            paste = item;
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
}

// The text dragged in and dropped at the field's end.
inline void DropText(QWidget *field, const QString &text)
{
    auto *memo = qobject_cast<QPlainTextEdit *>(field);
    QWidget *target = memo ? memo->viewport() : field;
    QMimeData mime;
    mime.setText(text);
    const QPointF at(target->width() - 2, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The paste routes, each with the text on the clipboard or in the drag.
inline const TextRoute kPasteRoutes[] = {
    {"Ctrl+V",
     [](QWidget *field, const QString &text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
     }},
    {"context menu",
     [](QWidget *field, const QString &text) {
         QApplication::clipboard()->setText(text);
         PasteByMenu(field);
     }},
    {"paste slot",
     [](QWidget *field, const QString &text) {
         QApplication::clipboard()->setText(text);
         if (auto *edit = qobject_cast<QLineEdit *>(field))
             edit->paste();
         else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
             memo->paste();
     }},
    {"drop", DropText},
};

// Typing and the paste routes.
inline const TextRoute kTextRoutes[] = {
    {"typed", TypeText, true}, kPasteRoutes[0], kPasteRoutes[1], kPasteRoutes[2], kPasteRoutes[3],
};
