#pragma once
#include <QByteArray>
#include <QString>

// The envelope in which a signed document is filed with the True API, keys in
// this order: "document_format" "MANUAL", "product_document" Base64 of the
// document's bytes (no line breaks), "signature" the detached signature of the
// same bytes (line breaks removed), "type" the document type code.
QByteArray TrueApiDocument(const QByteArray &document, const QString &signature, const QString &type);
