#pragma once
#include <QByteArray>
#include <QString>

class TSUZ_Form;

// TSUZ_Form::CreateSign of bytes the caller has already encoded, so a large
// document is encoded once for its signature and its envelope.
QString CreateSignOfBytes(TSUZ_Form &form, const QByteArray &bytes);
