#pragma once
#include "services/suggestion_request.h"

#include <QByteArray>
#include <QString>
#include <QtCore/qnamespace.h>

class QLineEdit;

// The company name of a findById/party reply: data/name/short_with_opf, or
// full_with_opf when that is blank; empty when the reply can't be read.
QString CompanyNameFromReply(const QByteArray &reply);

// Keys an INN field lets through: digits, Backspace, Ctrl+C and Ctrl+V, and
// keys that type nothing (arrows, Delete, Tab, ...). Every other key is dropped.
bool InnKeyAllowed(int key, Qt::KeyboardModifiers modifiers, const QString &text);
// Filters the keys typed into an INN field by InnKeyAllowed. A paste is let
// through: the field's change handler judges what was pasted.
void InstallInnKeyFilter(QLineEdit *edit);
