/*
 * Wraps a document as the single part of a multipart upload, with its file name escaped for the
 * part's header.
 */
#include "edo/core/edo_body.h"

#include "services/edo_request.h"

QByteArray MultipartFileName(const QString &fileName)
{
    const QByteArray utf8 = fileName.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    // Going byte by byte can't split a character: in UTF-8 the bytes of a multi-byte character
    // never equal an ASCII one.
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "%22"; break;
        case '\r': out += "%0D"; break;
        case '\n': out += "%0A"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray OutgoingUploadBody(const QByteArray &document, const QString &fileName)
{
    const QByteArray delimiter = QByteArray("--") + kEdoLiteBoundary;
    const QByteArray name = MultipartFileName(fileName);
    QByteArray body;
    body.reserve(document.size() + name.size() + 256);
    body += delimiter + "\r\n";
    body += "Content-Disposition: form-data; name=\"content\"; filename=\"" + name + "\"\r\n";
    body += "content-type: application/xml\r\n";
    body += "\r\n";
    body += document;
    // The trailing "--" marks the last boundary; the CRLF before it belongs to the boundary, not
    // to the document.
    body += "\r\n" + delimiter + "--\r\n";
    return body;
}
