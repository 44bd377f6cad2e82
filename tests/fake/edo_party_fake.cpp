/*
 * Builds canned replies for counterparty look-ups: XML for the suggestion service, JSON for the
 * EDO id call. Company data travels as a flat list of slash-separated paths with texts; a test can
 * start from Company(), alter single paths through With() and hand the result to Suggestion(),
 * which nests the paths into elements. The functions keep no state and register nothing on a fake,
 * so the caller pairs each reply with its path.
 */
#include "fake/edo_party_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"

#include <QXmlStreamWriter>

namespace EdoPartyFake {

const QString kPartyPath = QStringLiteral("/suggestions/api/4_1/rs/findById/party");
const QString kAddressPath = QStringLiteral("/suggestions/api/4_1/rs/suggest/address");

// The INN is appended as given, with no percent-encoding or check.
QString EdoIdPath(const QString &inn)
{
    return QStringLiteral("/api/v4/true-api/edo/inn/") + inn;
}

namespace {

// Writes the values whose paths start with prefix, one element per name, the
// paths sharing a name nested in that one element.
void WriteLevel(QXmlStreamWriter &xml, const Values &values, const QString &prefix)
{
    // Names keep the order of their first appearance, so the order of the values decides the order
    // of sibling elements.
    QStringList names;
    for (const auto &[path, text] : values) {
        if (!path.startsWith(prefix))
            continue;
        // The first segment after the prefix: with prefix "address/", the path "address/data/city"
        // gives "data". Paths need non-empty segments, since each one becomes an element name.
        const QString name = path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
        if (!names.contains(name))
            names << name;
    }
    for (const QString &name : names) {
        const QString full = prefix + name;
        xml.writeStartElement(name);
        for (const auto &[path, text] : values)
            if (path == full)
                xml.writeCharacters(text);
        // The slash keeps the match to whole segments, so "name/" does not pick up a path such as
        // "names/x". The prefix grows with each call, which ends the recursion at the leaves.
        WriteLevel(xml, values, full + QLatin1Char('/'));
        xml.writeEndElement();
    }
}

} // namespace

FakeService::Reply Suggestion(const Values &data, int status)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartElement(QStringLiteral("SuggestResponse"));
    xml.writeStartElement(QStringLiteral("suggestions"));
    xml.writeTextElement(QStringLiteral("value"), QStringLiteral("suggestion"));
    xml.writeStartElement(QStringLiteral("data"));
    // The empty prefix matches every path, so the top-level names become direct children of data.
    WriteLevel(xml, data, QString());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    return TrueApiDocsFake::Xml(body, status);
}

FakeService::Reply NothingFound()
{
    return TrueApiDocsFake::Xml(QByteArrayLiteral("<SuggestResponse/>"));
}

// The block, area and settlement stand only among the address parts, not in unrestricted_value, so
// the two forms of the address differ.
Values Company()
{
    return {
        {QStringLiteral("inn"), QStringLiteral("7701234567")},
        {QStringLiteral("kpp"), QStringLiteral("770101001")},
        {QStringLiteral("ogrn"), QStringLiteral("1027700000001")},
        {QStringLiteral("name/full_with_opf"), QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"РОМАШКА\"")},
        {QStringLiteral("name/short_with_opf"), QStringLiteral("ООО \"РОМАШКА\"")},
        {QStringLiteral("management/name"), QStringLiteral("Иванов Иван Иванович")},
        {QStringLiteral("management/post"), QStringLiteral("ГЕНЕРАЛЬНЫЙ ДИРЕКТОР")},
        {QStringLiteral("state/status"), QStringLiteral("ACTIVE")},
        {QStringLiteral("address/unrestricted_value"), QStringLiteral("101000, г Москва, ул Мясницкая, д 1, кв 2")},
        {QStringLiteral("address/data/country"), QStringLiteral("Россия")},
        {QStringLiteral("address/data/postal_code"), QStringLiteral("101000")},
        {QStringLiteral("address/data/region_kladr_id"), QStringLiteral("7700000000000")},
        {QStringLiteral("address/data/region_with_type"), QStringLiteral("г Москва")},
        {QStringLiteral("address/data/area"), QStringLiteral("р-н Центральный")},
        {QStringLiteral("address/data/city"), QStringLiteral("Москва")},
        {QStringLiteral("address/data/settlement"), QStringLiteral("пос Внутренний")},
        {QStringLiteral("address/data/street"), QStringLiteral("Мясницкая")},
        {QStringLiteral("address/data/house"), QStringLiteral("1")},
        {QStringLiteral("address/data/block"), QStringLiteral("3")},
        {QStringLiteral("address/data/flat"), QStringLiteral("2")},
        {QStringLiteral("address/data/geo_lat"), QStringLiteral("55.75")},
        {QStringLiteral("address/data/geo_lon"), QStringLiteral("37.61")},
    };
}

Values With(Values values, const QString &path, const QString &text)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].first != path)
            continue;
        // Null and empty differ: QString() removes the entry, while "" keeps it and yields an
        // element without text.
        if (text.isNull())
            values.removeAt(i);
        else
            values[i].second = text;
        // Only the first entry with this path changes; returning here also avoids stepping on
        // after removeAt has shifted the list.
        return values;
    }
    if (!text.isNull())
        values.append({path, text});
    return values;
}

FakeService::Reply EdoId(const QString &id)
{
    // The INN is fixed to the one in Company(), whatever INN the request path carried.
    return JsonReplyFake::JsonBody(nlohmann::json{{"id", id.toStdString()}, {"inn", "7701234567"}});
}

FakeService::Reply EdoIdRefused(int status, const QString &errorMessage)
{
    return JsonReplyFake::ErrorReply(status, errorMessage);
}

} // namespace EdoPartyFake
