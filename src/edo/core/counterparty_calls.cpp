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

QString Text(const pugi::xml_node &node)
{
    return QString::fromUtf8(node.text().get());
}

// suggestions/data of a reply; an empty node for the empty answer or what isn't XML.
std::optional<pugi::xml_node> SuggestionData(pugi::xml_document &doc, const QByteArray &reply)
{
    if (QString::fromUtf8(reply).trimmed() == QLatin1String("<SuggestResponse/>"))
        return std::nullopt;
    if (!doc.load_buffer(reply.constData(), size_t(reply.size()), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    return doc.document_element().child("suggestions").child("data");
}

// The parts under an address's data element, as both replies name them.
AddressParts AddressOf(const pugi::xml_node &data)
{
    AddressParts a;
    a.country = Text(data.child("country"));
    a.postalCode = Text(data.child("postal_code"));
    a.regionCode = Text(data.child("region_kladr_id")).left(2);
    a.region = Text(data.child("region_with_type"));
    a.area = Text(data.child("area"));
    a.city = Text(data.child("city"));
    a.settlement = Text(data.child("settlement"));
    a.street = Text(data.child("street"));
    a.house = Text(data.child("house"));
    a.block = Text(data.child("block"));
    a.flat = Text(data.child("flat"));
    const QString lat = Text(data.child("geo_lat"));
    if (!lat.isEmpty())
        a.geo = lat + QLatin1Char(',') + Text(data.child("geo_lon"));
    return a;
}

// The keys of the address parts, in the order of the card.
struct AddressKey {
    const char *key;
    QString AddressParts::*field;
};
const AddressKey kAddressKeys[] = {
    {"postal_code", &AddressParts::postalCode},
    {"region_code", &AddressParts::regionCode},
    {"region", &AddressParts::region},
    {"area", &AddressParts::area},
    {"city", &AddressParts::city},
    {"settlement", &AddressParts::settlement},
    {"street", &AddressParts::street},
    {"house", &AddressParts::house},
    {"block", &AddressParts::block},
    {"flat", &AddressParts::flat},
    {"geo", &AddressParts::geo},
};

QString Key(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

bool IsInnShape(const QString &inn)
{
    return (inn.size() == 10 || inn.size() == 12) && IsDigits(inn);
}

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
    p.fio = {Text(fio.child("surname")), Text(fio.child("name")), Text(fio.child("patronymic"))};
    p.head = Text(data->child("management").child("name"));
    const pugi::xml_node address = data->child("address");
    p.fullAddress = Text(address.child("unrestricted_value"));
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
    const nlohmann::json json = ParseReply(reply.text);
    if (reply.status != 200) {
        // Without a reply the user is told why rather than given an empty line.
        out.error = reply.status == 0 ? kTrueApiUnreachable : MemberText(json, "error_message");
        return out;
    }
    out.id = MemberText(json, "id");
    // An answer without an id leaves what was kept before.
    if (!out.id.isEmpty()) {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::EdoId(inn), out.id);
    }
    return out;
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
    PartyCard c;
    if (!IsInnShape(inn)) {
        c.address.country = kDefaultCountry;
        return c;
    }
    TIniFile ini(SettingsFileName());
    const auto read = [&](const char *key, const QString &def = QString()) {
        return ini.ReadString(inn, Key(key), def);
    };
    c.fullName = read("full_name");
    c.fullAddress = read("full_adress");
    c.oneLine = ini.ReadBool(inn, QStringLiteral("my_adress"), false);
    c.kpp = read("kpp");
    c.ogrn = read("ogrn");
    c.edoId = read("EDO_ID");
    c.address.country = read("country", kDefaultCountry);
    for (const AddressKey &k : kAddressKeys)
        c.address.*k.field = read(k.key);
    c.status = read("Status");
    c.person = {read("Surname"), read("Name"), read("Patronymic")};
    return c;
}

bool WritePartyCard(const QString &inn, const PartyCard &card, bool withOgrn)
{
    if (!IsInnShape(inn))
        return false;
    TIniFile ini(SettingsFileName());
    const auto write = [&](const char *key, const QString &value) { ini.WriteString(inn, Key(key), value); };
    write("full_name", card.fullName);
    write("full_adress", card.fullAddress);
    ini.WriteBool(inn, QStringLiteral("my_adress"), card.oneLine);
    write("kpp", card.kpp);
    if (withOgrn)
        write("ogrn", card.ogrn);
    write("EDO_ID", card.edoId);
    write("country", card.address.country);
    for (const AddressKey &k : kAddressKeys)
        write(k.key, card.address.*k.field);
    write("Status", card.status);
    write("Surname", card.person.surname);
    write("Name", card.person.name);
    write("Patronymic", card.person.patronymic);
    return true;
}
