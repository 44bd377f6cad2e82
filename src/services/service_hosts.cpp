#include "services/service_hosts.h"

#include "core/punycode.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "services/kept_secret.h"
#include "services/secret_mask.h"

#include <QDir>
#include <QHostAddress>

namespace {

const QString kSection = QStringLiteral("Hosts");

struct HostEntry {
    Service service;
    const char *key;
    const char *defaultHost; // UTF-8
};

constexpr HostEntry kHosts[] = {
    {Service::TrueApi, "TrueApi", "markirovka.crpt.ru"},
    {Service::Suz, "Suz", "suzgrid.crpt.ru"},
    {Service::Catalogue, "Catalogue", "апи.национальный-каталог.рф"},
    {Service::EdoLite, "EdoLite", "elk.edo.crpt.tech"},
    {Service::Suggestion, "Suggestion", "suggestions.dadata.ru"},
    {Service::Registry, "Registry", "roszdravnadzor.gov.ru"},
    {Service::TimeStamp, "TimeStamp", "testca2012.cryptopro.ru"},
    {Service::Maker, "Maker", "korvana.ru"},
    {Service::MakerWww, "Maker", "korvana.ru"},
    {Service::Map, "Map", "yandex.ru"},
};

struct ApiKeyEntry {
    Service service;
    const char *key; // in [Hosts] and in the credential store
    const char *fallback;
};

constexpr ApiKeyEntry kApiKeys[] = {
    // The key the program has always sent.
    {Service::Suggestion, "SuggestionKey", "a7e41b0c58d3f926e0b4c71a9d25f803be6c4d17"},
    // The medical-device register's user key the program has always sent.
    {Service::Registry, "RegistryKey", "7e3a9b12-4d6f-4a8e-9c05-2b7d1e6f0a34"},
};

// A linear search by service. A value with no row falls back to the first one, the True API, so a
// new Service needs its own row in kHosts.
const HostEntry &Entry(Service service)
{
    for (const HostEntry &e : kHosts)
        if (e.service == service)
            return e;
    return kHosts[0];
}

// Non-ASCII labels go out as punycode; a port stays as it is.
QString AsciiHost(const QString &host)
{
    // The last colon marks the port: a Cyrillic name followed by ":8443" has only the name
    // converted, and ":8443" is appended unchanged.
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return DomainToPunycode(host);
    return DomainToPunycode(host.left(colon)) + host.mid(colon);
}

bool IsAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// "www." before a domain name; an address or a one-label name has no such form.
QString WwwHost(const QString &host)
{
    const QString name = host.section(QLatin1Char(':'), 0, 0);
    if (host.startsWith(QLatin1Char('[')) || !name.contains(QLatin1Char('.')) || !QHostAddress(name).isNull()
        || name.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return host;
    return QStringLiteral("www.") + host;
}

} // namespace

QString ServiceKey(Service service)
{
    return QString::fromLatin1(Entry(service).key);
}

QString ServiceHost(Service service)
{
    const HostEntry &e = Entry(service);
    TIniFile ini(SettingsFileName());
    const QString host =
        ini.ReadString(kSection, QString::fromLatin1(e.key), QString::fromUtf8(e.defaultHost)).trimmed();
    // An ASCII host skips the conversion, so a bracketed IPv6 address is never split at one of its
    // colons.
    const QString ascii = IsAscii(host) ? host : AsciiHost(host);
    return service == Service::MakerWww ? WwwHost(ascii) : ascii;
}

QString ServiceUrl(Service service, const QString &pathAndQuery)
{
    return QStringLiteral("https://") + ServiceHost(service) + pathAndQuery;
}

QString ExtraCaFile()
{
    TIniFile ini(SettingsFileName());
    const QString path = ini.ReadString(kSection, QStringLiteral("ExtraCA"), QString()).trimmed();
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return ProgramFile(path);
}

QString ServiceApiKey(Service service)
{
    const ApiKeyEntry *entry = nullptr;
    for (const ApiKeyEntry &e : kApiKeys)
        if (e.service == service)
            entry = &e;
    if (!entry)
        return QString();
    const QString name = QString::fromLatin1(entry->key);
    TIniFile ini(SettingsFileName());
    QString key = KeptSecret(ini, kSection, name, name);
    if (key.isEmpty())
        key = QString::fromLatin1(entry->fallback);
    // Registered before it is returned, so the key is already masked when a caller puts it into a
    // request; asking again keeps it among the recent secrets.
    RegisterSecret(key);
    return key;
}
