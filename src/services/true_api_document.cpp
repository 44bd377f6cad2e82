#include "services/true_api_document.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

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
    const qsizetype base64Size = (document.size() + 2) / 3 * 4;

    // Encoded straight into its place: a document is megabytes, so one buffer less.
    QByteArray out(qsizetype(text.size() - placeholder.size()) + base64Size, Qt::Uninitialized);
    char *to = out.data();
    to = std::copy_n(text.data(), at, to);
    const auto *from = reinterpret_cast<const unsigned char *>(document.constData());
    for (qsizetype done = 0; done < document.size();) {
        // Whole groups of three per call, so only the last call pads.
        const int piece = int(qMin<qsizetype>(document.size() - done, 3 << 20));
        to += EVP_EncodeBlock(reinterpret_cast<unsigned char *>(to), from + done, piece);
        done += piece;
    }
    std::copy(text.begin() + qsizetype(at + placeholder.size()), text.end(), to);
    return out;
}
