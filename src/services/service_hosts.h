#pragma once
#include <QString>

// The web services the program talks to. Their hosts are settings ([Hosts] of
// Korvana.ini) with the public production hosts as defaults, so tests and
// test stands can point them elsewhere.
// MakerWww is the maker's site under its "www." name (from the Maker setting):
// it serves the program downloads, the bare host everything else.
// Map is the web map whose search page shows a counterparty's address.
enum class Service { TrueApi, Suz, Catalogue, EdoLite, Suggestion, Registry, TimeStamp, Maker, MakerWww, Map };

// The key of the service in [Hosts]: "TrueApi", "Suz", ...
QString ServiceKey(Service service);
// Host in ASCII form, possibly with a port ("127.0.0.1:8443").
QString ServiceHost(Service service);
// "https://" + host + pathAndQuery.
QString ServiceUrl(Service service, const QString &pathAndQuery);
// [Hosts] ExtraCA: a PEM file whose certificates are trusted besides the
// system's; a relative path is taken beside the program. Empty when not set.
QString ExtraCaFile();

// The API key a service is sent (the suggestion service's and the medical-device
// register's user key; empty for a service without one). Keys are secrets: kept
// in the credential store, never in the settings file. A key put into [Hosts] by
// hand ("SuggestionKey", "RegistryKey") moves into the store and leaves the file;
// it stays there only while no credential store keeps it, so that it is not
// lost. Without a kept key the program's own key is sent.
QString ServiceApiKey(Service service);
