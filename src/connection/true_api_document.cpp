#include "connection/true_api_document.h"

#include <nlohmann/json.hpp>

QByteArray TrueApiDocument(const QByteArray &document, const QString &signature, const QString &type)
{
    QString sign = signature;
    sign.remove(QLatin1Char('\r'));
    sign.remove(QLatin1Char('\n'));
    // The library writes and escapes every value. The document's Base64, which
    // is as large as the document and holds only characters that JSON takes as
    // they are, goes in for its placeholder afterwards instead of through the
    // character-by-character escaping.
    nlohmann::ordered_json envelope;
    envelope["document_format"] = "MANUAL";
    envelope["product_document"] = "\x01";
    envelope["signature"] = sign.toStdString();
    envelope["type"] = type.toStdString();
    const std::string text = envelope.dump();
    const std::string placeholder = "\\u0001";
    const size_t at = text.find(placeholder); // the first value that may hold one is this one
    const QByteArray base64 = document.toBase64();

    QByteArray out;
    out.reserve(qsizetype(text.size() - placeholder.size()) + base64.size());
    out.append(text.data(), qsizetype(at));
    out.append(base64);
    out.append(text.data() + at + placeholder.size(), qsizetype(text.size() - at - placeholder.size()));
    return out;
}
