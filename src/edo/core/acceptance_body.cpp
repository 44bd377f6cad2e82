/*
 * Builds the JSON of a buyer's acceptance in one of two shapes and decodes an event's XML for
 * reading. AcceptanceBody picks the shape by the document's type code: one carries a date and the
 * signer's post, the other an author line and the signer's INN. Both start from the same three
 * name members, to which each branch appends its own.
 */
#include "edo/core/acceptance_body.h"

#include "platform/cp1251.h"

#include <nlohmann/json.hpp>

#include <string>

namespace edo {

namespace {

using AcceptanceJson = nlohmann::ordered_json;

std::string AcceptanceText(const QString &text)
{
    return text.toStdString();
}

AcceptanceJson AcceptanceSigner(const AcceptanceParams &p)
{
    AcceptanceJson signer;
    signer["name"] = AcceptanceText(p.signerName);
    signer["surname"] = AcceptanceText(p.signerSurname);
    signer["patronymic"] = AcceptanceText(p.signerPatronymic);
    return signer;
}

} // namespace

bool IsDatedAcceptance(const QString &typeCode)
{
    static const QString dated[] = {QStringLiteral("520"), QStringLiteral("522"), QStringLiteral("524"),
                                    QStringLiteral("820"), QStringLiteral("822"), QStringLiteral("824")};
    for (const QString &code : dated)
        if (typeCode == code)
            return true;
    return false;
}

QByteArray AcceptanceBody(const AcceptanceParams &p)
{
    AcceptanceJson body;
    body["status"] = 4;
    // This reference points into body's ordered object, which keeps its members in a vector.
    // Adding another member to body after this line could move them and leave the reference
    // dangling.
    AcceptanceJson &content = body["content"];
    if (IsDatedAcceptance(p.typeCode)) {
        // The code is a JSON string here and a number in the other branch; the two aren't
        // interchangeable.
        content["acceptance"]["content_code"]["code"] = "1";
        content["acceptance"]["date"] = p.date;
        AcceptanceJson signer = AcceptanceSigner(p);
        signer["position"] = AcceptanceText(p.signerPost);
        signer["way_confirm"] = "1";
        content["signer"] = std::move(signer);
    } else {
        content["acceptance"]["content_code"]["code"] = 1;
        QString author = p.participantName;
        // With the name ООО "Лес" and the INN 123 the author reads: ООО &quot;Лес&quot;, ИНН 123.
        author.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        content["author"]["name"] = AcceptanceText(author + QStringLiteral(", ИНН ") + p.inn);
        AcceptanceJson signer = AcceptanceSigner(p);
        signer["inn"] = AcceptanceText(p.inn);
        signer["details"] = "";
        signer["authority"] = 2;
        signer["status"] = 4;
        signer["grounds"] = "Должностные обязанности";
        content["signer"] = std::move(signer);
    }
    const std::string text = body.dump(-1, ' ', false, AcceptanceJson::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString EventXmlText(const QByteArray &xml)
{
    const qsizetype end = xml.indexOf("?>");
    // Without a closed declaration at the very start this stays empty and the bytes are read as
    // UTF-8. Lowering the case lets "Windows-1251" match too.
    const QByteArray declaration = xml.startsWith("<?xml") && end > 0 ? xml.left(end).toLower() : QByteArray();
    if (declaration.contains("windows-1251"))
        return FromCp1251(xml);
    return QString::fromUtf8(xml);
}

} // namespace edo
