#pragma once
#include <QString>
#include <QtCore/qnamespace.h>

class QLineEdit;

// Keys an INN field lets through: digits, Backspace, Ctrl+C and Ctrl+V, and
// keys that type nothing (arrows, Delete, Tab, ...). Every other key is dropped.
bool InnKeyAllowed(int key, Qt::KeyboardModifiers modifiers, const QString &text);
// Filters the keys typed into an INN field by InnKeyAllowed. A paste is let
// through: the field's change handler judges what was pasted.
void InstallInnKeyFilter(QLineEdit *edit);
