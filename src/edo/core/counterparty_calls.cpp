/*
 * Looks up companies, addresses and EDO ids by request and keeps a counterparty's card in the
 * settings file. A look-up sends its request, checks the reply and hands the body to a reader that
 * copies the XML texts into plain structs. The INN's shape is checked before it becomes part of a
 * request path or a settings section. The EDO id has one key per INN, shared by the look-up that
 * stores it and the card that reads and writes it.
 */
#include "edo/core/counterparty_calls.h"

#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "services/suggestion_request.h"
#include "services/true_api_request.h"
#include "services/web_request.h"

#include <pugixml.hpp>

namespace {

const QString kDefaultCountry = QStringLiteral("РОССИЯ");

// A null node gives an empty string, so the readers can follow missing elements without testing
// each step.
QString Text(const pugi::xml_node &node)
{
    return QString::fromUtf8(node.text().get());
}

// suggestions/data of a reply; an empty node for the empty answer or what isn't XML.
std::optional<pugi::xml_node> SuggestionData(pugi::xml_document &doc, const QByteArray &reply)
{
    // This answer is well-formed XML and would load without an error, so it has to be caught
    // before parsing; otherwise the callers would report a found party with empty fields.
    if (QString::fromUtf8(reply).trimmed() == QLatin1String("<SuggestResponse/>"))
        return std::nullopt;
    if (!doc.load_buffer(reply.constData(), size_t(reply.size()), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    // The node is a handle into doc, so the caller must keep doc alive while reading it. If
    // "suggestions" or "data" is absent, the result is still set and holds a null node, whose
    // texts all read empty.
    return doc.document_element().child("suggestions").child("data");
}

// The parts under an address's data element, as both replies name them.
AddressParts AddressOf(const pugi::xml_node &data)
{
    AddressParts a;
    a.country = Text(data.child("country"));
    a.postalCode = Text(data.child("postal_code"));
    // A code such as "7700000000000" is cut to "77".
    a.regionCode = Text(data.child("region_kladr_id")).left(2);
    a.region = Text(data.child("region_with_type"));
    a.area = Text(data.child("area"));
    a.city = Text(data.child("city"));
    a.settlement = Text(data.child("settlement"));
    a.street = Text(data.child("street"));
    a.house = Text(data.child("house"));
    a.block = Text(data.child("block"));
    a.flat = Text(data.child("flat"));
    // The latitude decides: with it but no longitude the text ends in the comma, and a longitude
    // alone is dropped.
    const QString lat = Text(data.child("geo_lat"));
    if (!lat.isEmpty())
        a.geo = lat + QLatin1Char(',') + Text(data.child("geo_lon"));
    return a;
}

// The keys of the address parts, in the order of the card.
struct AddressKey {
    keys::PartyKey key;
    QString AddressParts::*field;
};
// ReadPartyCard and WritePartyCard both walk this table, so a part added here is read and written
// alike. The country stays out because reading it needs a default.
const AddressKey kAddressKeys[] = {
    {keys::PartyKey::PostalCode, &AddressParts::postalCode},
    {keys::PartyKey::RegionCode, &AddressParts::regionCode},
    {keys::PartyKey::Region, &AddressParts::region},
    {keys::PartyKey::Area, &AddressParts::area},
    {keys::PartyKey::City, &AddressParts::city},
    {keys::PartyKey::Settlement, &AddressParts::settlement},
    {keys::PartyKey::Street, &AddressParts::street},
    {keys::PartyKey::House, &AddressParts::house},
    {keys::PartyKey::Block, &AddressParts::block},
    {keys::PartyKey::Flat, &AddressParts::flat},
    {keys::PartyKey::Geo, &AddressParts::geo},
};

} // namespace

bool IsInnShape(const QString &inn)
{
    return (inn.size() == 10 || inn.size() == 12) && IsDigits(inn);
}

// Each single blank is a boundary and nothing is trimmed. "Иванов Иван Иванович" gives all three
// parts, "Иванов Иван" puts "Иван" into the patronymic, and two blanks after the surname give an
// empty name. SplitFIO treats the same texts differently.
PersonName SplitHeadName(const QString &head)
{
    PersonName p;
    QString rest = head;
    qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        p.surname = rest.left(blank);
        rest = rest.mid(blank + 1);
        blank = rest.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            p.name = rest.left(blank);
            rest = rest.mid(blank + 1);
        }
    }
    p.patronymic = rest;
    return p;
}

std::optional<PartyInfo> PartyFromReply(const QByteArray &reply)
{
    pugi::xml_document doc;
    const std::optional<pugi::xml_node> data = SuggestionData(doc, reply);
    if (!data)
        return std::nullopt;
    PartyInfo p;
    p.fullName = Text(data->child("name").child("full_with_opf"));
    p.kpp = Text(data->child("kpp"));
    p.ogrn = Text(data->child("ogrn"));
    const pugi::xml_node fio = data->child("fio");
    // Filled by position, in the order PersonName declares its fields.
    p.fio = {Text(fio.child("surname")), Text(fio.child("name")), Text(fio.child("patronymic"))};
    p.head = Text(data->child("management").child("name"));
    const pugi::xml_node address = data->child("address");
    p.fullAddress = Text(address.child("unrestricted_value"));
    // A party's address parts lie one level deeper, under address/data, while an address reply has
    // them directly under its data element.
    p.address = AddressOf(address.child("data"));
    p.status = Text(data->child("state").child("status"));
    return p;
}

std::optional<AddressParts> AddressFromReply(const QByteArray &reply)
{
    pugi::xml_document doc;
    const std::optional<pugi::xml_node> data = SuggestionData(doc, reply);
    if (!data)
        return std::nullopt;
    return AddressOf(*data);
}

std::optional<PartyInfo> FindParty(const QString &inn)
{
    if (!IsInnShape(inn))
        return std::nullopt;
    const WebReply reply = SendRequest(SuggestionRequest(SuggestionKind::Party, inn));
    if (!SuggestionFound(reply))
        return std::nullopt;
    return PartyFromReply(reply.body);
}

std::optional<AddressParts> SuggestAddressParts(const QString &text)
{
    // The text is free-form, so unlike FindParty no shape is checked before the request goes out.
    const WebReply reply = SendRequest(SuggestionRequest(SuggestionKind::Address, text));
    if (!SuggestionFound(reply))
        return std::nullopt;
    return AddressFromReply(reply.body);
}

EdoIdLookup GetEdoIdByInn(const QString &inn)
{
    EdoIdLookup out;
    // The INN becomes a piece of the address and a settings section: its shape only.
    if (!IsInnShape(inn)) {
        out.innValid = false;
        return out;
    }
    WebRequest r = TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/edo/inn/") + inn);
    r.keepAlive = 60;
    const WebReply reply = SendRequest(r);
    out.status = reply.status;
    // Parsed before the status is looked at, because a refused request also carries its message in
    // the JSON.
    const nlohmann::json json = ParseReply(reply.text);
    if (reply.status != 200) {
        // Without a reply the user is told why rather than given an empty line.
        out.error = reply.status == 0 ? kTrueApiUnreachable : MemberText(json, "error_message");
        return out;
    }
    // A 200 without an id leaves both id and error empty, so a caller has to test the id and not
    // just the status.
    out.id = MemberText(json, "id");
    // An answer without an id leaves what was kept before.
    if (!out.id.isEmpty()) {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::EdoId(inn), out.id);
    }
    return out;
}

// Trimming after each cut makes repeated blanks harmless: "Иванов   Иван" gives the surname
// "Иванов" and the name "Иван". Everything after the second word stays together, so "Иванов Иван
// Петрович Младший" has the patronymic "Петрович Младший".
PersonName SplitFIO(const QString &fullName)
{
    PersonName p;
    QString rest = fullName.trimmed();
    const qsizetype first = rest.indexOf(u' ');
    if (first >= 0) {
        p.surname = rest.left(first).trimmed();
        rest = rest.mid(first + 1).trimmed();
    }
    const qsizetype second = rest.indexOf(u' ');
    if (second >= 0) {
        p.name = rest.left(second).trimmed();
        p.patronymic = rest.mid(second + 1).trimmed();
    } else {
        p.name = rest;
    }
    return p;
}

QString WrongInnMessage(const QString &inn)
{
    return QStringLiteral("Неверный ИНН \"") + inn + QStringLiteral("\": ИНН состоит из 10 или 12 цифр");
}

QString EdoIdFailedMessage(const QString &inn, const QString &error)
{
    return QStringLiteral("Не удалось получить идентификатор ЭДО для ИНН ") + inn + QLatin1String(kCrLf) + error
           + QLatin1String(kCrLf) + QStringLiteral("Введите его самостоятельно");
}

PartyCard ReadPartyCard(const QString &inn)
{
    using keys::PartyKey;
    PartyCard c;
    // The settings file isn't opened for such an INN, so the text never serves as a section name.
    if (!IsInnShape(inn)) {
        c.address.country = kDefaultCountry;
        return c;
    }
    TIniFile ini(SettingsFileName());
    const auto read = [&](PartyKey key, const QString &def = QString()) {
        return ReadSetting(ini, keys::Party(inn, key), def);
    };
    c.fullName = read(PartyKey::FullName);
    c.fullAddress = read(PartyKey::FullAddress);
    c.oneLine = ReadSettingBool(ini, keys::Party(inn, PartyKey::AddressAsLine), false);
    c.kpp = read(PartyKey::Kpp);
    c.ogrn = read(PartyKey::Ogrn);
    // The same key GetEdoIdByInn writes, so an id it found shows up the next time the card is
    // read.
    c.edoId = ReadSetting(ini, keys::EdoId(inn));
    c.address.country = read(PartyKey::Country, kDefaultCountry);
    // The member pointer applies to c.address, since "." binds tighter than ".*".
    for (const AddressKey &k : kAddressKeys)
        c.address.*k.field = read(k.key);
    c.status = read(PartyKey::Status);
    c.person = {read(PartyKey::Surname), read(PartyKey::Name), read(PartyKey::Patronymic)};
    return c;
}

bool WritePartyCard(const QString &inn, const PartyCard &card, bool withOgrn)
{
    using keys::PartyKey;
    if (!IsInnShape(inn))
        return false;
    TIniFile ini(SettingsFileName());
    const auto write = [&](PartyKey key, const QString &value) { WriteSetting(ini, keys::Party(inn, key), value); };
    write(PartyKey::FullName, card.fullName);
    write(PartyKey::FullAddress, card.fullAddress);
    WriteSettingBool(ini, keys::Party(inn, PartyKey::AddressAsLine), card.oneLine);
    write(PartyKey::Kpp, card.kpp);
    // Without the flag a stored OGRN is left as it is, not cleared.
    if (withOgrn)
        write(PartyKey::Ogrn, card.ogrn);
    // The card's id is passed on even when empty, whereas GetEdoIdByInn skips an empty one to keep
    // the stored value.
    WriteSetting(ini, keys::EdoId(inn), card.edoId);
    write(PartyKey::Country, card.address.country);
    for (const AddressKey &k : kAddressKeys)
        write(k.key, card.address.*k.field);
    write(PartyKey::Status, card.status);
    write(PartyKey::Surname, card.person.surname);
    write(PartyKey::Name, card.person.name);
    write(PartyKey::Patronymic, card.person.patronymic);
    return true;
}
