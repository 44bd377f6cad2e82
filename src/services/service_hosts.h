#pragma once
#include <QString>

// The web services the program talks to. Their hosts are settings ([Hosts] of
// Korvana.ini) with the public production hosts as defaults, so tests and
// test stands can point them elsewhere.
enum class Service { TrueApi, Suz, Catalogue, EdoLite, Suggestion, Registry, TimeStamp, Maker };

// The key of the service in [Hosts]: "TrueApi", "Suz", ...
QString ServiceKey(Service service);
// Host in ASCII form, possibly with a port ("127.0.0.1:8443").
QString ServiceHost(Service service);
// "https://" + host + pathAndQuery.
QString ServiceUrl(Service service, const QString &pathAndQuery);
// [Hosts] ExtraCA: a PEM file whose certificates are trusted besides the
// system's; a relative path is taken beside the program. Empty when not set.
QString ExtraCaFile();
