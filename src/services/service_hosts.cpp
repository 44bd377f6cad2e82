#include "services/service_hosts.h"

#include "core/punycode.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include <QDir>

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
};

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
    return IsAscii(host) ? host : AsciiHost(host);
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
