#pragma once
#include <QByteArray>
#include <QString>
#include <QtCore/qnamespace.h>

struct WebRequest;
class QLineEdit;

// The company and address suggestion service.
enum class SuggestionKind { Party, Address };

// The service key (ServiceApiKey: kept in the credential store, the program's
// own key by default). Registered as a secret, so no log shows it.
QString SuggestionKey();

// A request to the suggestion service: POST of "<req><query>" + query +
// "</query></req>" CR LF as application/xml (the query XML-escaped), with the
// header lines HTTPOptions, Accept and "Authorization: Token " + key. Never logged.
WebRequest SuggestionRequest(SuggestionKind kind, const QString &query);

// The company name of a findById/party reply: data/name/short_with_opf, or
// full_with_opf when that is blank; empty when the reply can't be read.
QString CompanyNameFromReply(const QByteArray &reply);

// Keys an INN field lets through: digits, Backspace, Ctrl+C and Ctrl+V, and
// keys that type nothing (arrows, Delete, Tab, ...). Every other key is dropped.
bool InnKeyAllowed(int key, Qt::KeyboardModifiers modifiers, const QString &text);
// Filters the keys typed into an INN field by InnKeyAllowed. A paste is let
// through: the field's change handler judges what was pasted.
void InstallInnKeyFilter(QLineEdit *edit);
