/*
 * Passes settings to and from an ini object and builds the names that are known only at run time.
 * The read and write functions take a SettingName, and a fixed SettingKey converts to one
 * implicitly, so both kinds go through the same calls. The functions in keys only build names and
 * touch no file. They do not check the INN, group or section given, so an empty one goes into the
 * name as it is.
 */
#include "core/settings_keys.h"

#include "platform/ini_file.h"

#include <iterator>

QString ReadSetting(TCustomIniFile &ini, const SettingName &name, const QString &def)
{
    return ini.ReadString(name.section, name.key, def);
}

void WriteSetting(TCustomIniFile &ini, const SettingName &name, const QString &value)
{
    ini.WriteString(name.section, name.key, value);
}

// Tells a missing key from a stored empty text, which ReadSetting with its empty default returns
// alike.
bool SettingExists(TCustomIniFile &ini, const SettingName &name)
{
    return ini.ValueExists(name.section, name.key);
}

void DeleteSetting(TCustomIniFile &ini, const SettingName &name)
{
    ini.DeleteKey(name.section, name.key);
}

bool ReadSettingBool(TCustomIniFile &ini, const SettingName &name, bool def)
{
    return ini.ReadBool(name.section, name.key, def);
}

void WriteSettingBool(TCustomIniFile &ini, const SettingName &name, bool value)
{
    ini.WriteBool(name.section, name.key, value);
}

int ReadSettingInt(TCustomIniFile &ini, const SettingName &name, int def)
{
    return ini.ReadInteger(name.section, name.key, def);
}

void WriteSettingInt(TCustomIniFile &ini, const SettingName &name, int value)
{
    ini.WriteInteger(name.section, name.key, value);
}

namespace keys {

namespace {

// Puts the key in the section named by the INN. Participant and counterparty keys can share such a
// section, so a new key must differ from all those below.
SettingName InnKey(const QString &inn, const char *key)
{
    return {inn, QString::fromLatin1(key)};
}

} // namespace

SettingName OmsId(const QString &inn)
{
    return InnKey(inn, "OMS_ID");
}

SettingName IdConnect(const QString &inn)
{
    return InnKey(inn, "IdConnect");
}

SettingName SuzToken(const QString &inn)
{
    return InnKey(inn, "Token");
}

SettingName SuzTokenDate(const QString &inn)
{
    return InnKey(inn, "TokDate");
}

SettingName EdoId(const QString &inn)
{
    return InnKey(inn, "EDO_ID");
}

// Has the same key text as OwnerPerson, which lies in the fixed section "Ovner"; only the section
// keeps them apart.
SettingName Person(const QString &inn)
{
    return InnKey(inn, "Person");
}

SettingName Party(const QString &inn, PartyKey key)
{
    // Indexed by PartyKey, so both lists must keep the same order: Kpp is 3 and picks "kpp".
    static const char *const names[] = {
        "full_name",   "full_adress", "my_adress", "kpp",    "ogrn",       "country", "postal_code",
        "region_code", "region",      "area",      "city",   "settlement", "street",  "house",
        "block",       "flat",        "geo",       "Status", "Surname",    "Name",    "Patronymic",
    };
    // Stops the build when a name is missing or extra (Patronymic is 20, so 21 names), but does
    // not notice two names swapped.
    static_assert(std::size(names) == size_t(PartyKey::Patronymic) + 1);
    return InnKey(inn, names[int(key)]);
}

SettingName NumberSF(const QString &inn)
{
    return InnKey(inn, "NumberSF");
}

SettingName SignerPost(const QString &inn)
{
    return InnKey(inn, "Post");
}

SettingName SFVid(const QString &inn)
{
    return InnKey(inn, "SFVid");
}

SettingName SFOborot(const QString &inn)
{
    return InnKey(inn, "SFOborot");
}

SettingName SFWarning(const QString &inn)
{
    return InnKey(inn, "SFWarning");
}

SettingName PaymentType(const QString &inn)
{
    return InnKey(inn, "PaymentType");
}

SettingName ReleaseMethod(const QString &inn)
{
    return InnKey(inn, "ReleaseMethod");
}

SettingName MethodText(const QString &inn)
{
    return InnKey(inn, "MethodText");
}

// The group is joined to the key without a separator: "lp" gives "Manufacturelp".
SettingName Manufacture(const QString &group)
{
    return {QStringLiteral("Sticker"), QStringLiteral("Manufacture") + group};
}

SettingName Purpose(const QString &group)
{
    return {QStringLiteral("Sticker"), QStringLiteral("Purpose") + group};
}

SettingName Ds3(const QString &group)
{
    return {QStringLiteral("Sticker"), QStringLiteral("Ds3") + group};
}

SettingName Ds4(const QString &group)
{
    return {QStringLiteral("Sticker"), QStringLiteral("Ds4") + group};
}

SettingName Ean13(const QString &section)
{
    return {section, QStringLiteral("EAN13")};
}

SettingName EanMode(const QString &section)
{
    return {section, QStringLiteral("PriznakEAN")};
}

// The GTIN is the section here, so both OZON ids of one product lie side by side.
SettingName OzonId(const QString &gtin)
{
    return {gtin, QStringLiteral("OzonId")};
}

SettingName OzonArt(const QString &gtin)
{
    return {gtin, QStringLiteral("OzonArt")};
}

} // namespace keys
