#pragma once
#include <QByteArray>
#include <QString>

// The body of an outgoing document's upload to EDO lite: one multipart part named
// "content" between the boundary lines, the document's bytes as they are.
QByteArray OutgoingUploadBody(const QByteArray &document, const QString &fileName);

// The file name as it stands inside filename="...": UTF-8, with a double quote, CR and LF
// written %22, %0D and %0A so the name can't end the header or the line; every other
// byte as it is.
QByteArray MultipartFileName(const QString &fileName);
