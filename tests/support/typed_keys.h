#pragma once
// Typing into a line edit as the keyboard does.
#include <QLineEdit>
#include <QString>
#include <QtTest/QTest>

// Typed key by key, each key carrying its character (Cyrillic too).
inline void TypeKeys(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
