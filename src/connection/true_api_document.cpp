#include "connection/true_api_document.h"

#include <nlohmann/json.hpp>

QByteArray TrueApiDocument(const QByteArray &document, const QString &signature, const QString &type)
{
    QString sign = signature;
    sign.remove(QLatin1Char('\r'));
    sign.remove(QLatin1Char('\n'));
    nlohmann::ordered_json envelope;
    envelope["document_format"] = "MANUAL";
    envelope["product_document"] = document.toBase64().toStdString();
    envelope["signature"] = sign.toStdString();
    envelope["type"] = type.toStdString();
    const std::string text = envelope.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}
