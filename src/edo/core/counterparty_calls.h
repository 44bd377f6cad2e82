#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Sellers and buyers of the outgoing УПД: the company and address look-ups of the
// suggestion service, the EDO lite id of an INN from the True API, and what was
// last used per INN in the settings file (section = the INN).

// Address by parts, as the 5.03 format writes it.
struct AddressParts {
    QString country;
    QString postalCode;
    QString regionCode; // the first two characters of region_kladr_id
    QString region;     // region_with_type
    QString area;
    QString city;
    QString settlement;
    QString street;
    QString house;
    QString block;
    QString flat;
    QString geo; // "lat,lon"; empty when the reply carries no latitude
};

struct PersonName {
    QString surname;
    QString name;
    QString patronymic;
};

// A company of a findById/party reply (suggestions/data).
struct PartyInfo {
    QString fullName; // name/full_with_opf
    QString kpp;
    QString ogrn;
    PersonName fio;      // an entrepreneur's name parts
    QString head;        // management/name
    QString fullAddress; // address/unrestricted_value
    AddressParts address;
    QString status; // state/status
};

// An INN that may name a settings section or a piece of an address: 10 or 12 digits.
bool IsInnShape(const QString &inn);

// The head of a company split at blanks: the first word the surname, of the rest the
// first word the name, what remains the patronymic. One word goes into the
// patronymic alone; with two words the second does.
PersonName SplitHeadName(const QString &head);

// A signer's full name split at blanks: the first word the surname, the second the name,
// the rest the patronymic. A single word is the name alone.
PersonName SplitFIO(const QString &fullName);

// The readers of the replies (UTF-8 XML); nothing when it isn't XML or is the empty
// answer. Missing elements read as empty texts.
std::optional<PartyInfo> PartyFromReply(const QByteArray &reply);
std::optional<AddressParts> AddressFromReply(const QByteArray &reply);

// The look-ups: nothing without a reply, on a status other than 200 and on the empty
// answer. FindParty sends no request for an INN that is not 10 or 12 digits.
std::optional<PartyInfo> FindParty(const QString &inn);
std::optional<AddressParts> SuggestAddressParts(const QString &text);

// The EDO lite id of an INN: GET /api/v4/true-api/edo/inn/<INN>. On 200 the reply's id,
// also kept as EDO_ID of the INN's section; otherwise the status and the reply's
// error_message (without a reply, status 0, the text that the True API is unreachable).
// An INN of the wrong shape is not sent (innValid false).
struct EdoIdLookup {
    bool innValid = true;
    int status = 0;
    QString id;
    QString error;
};
EdoIdLookup GetEdoIdByInn(const QString &inn);

// The message of an INN that is not 10 or 12 digits.
QString WrongInnMessage(const QString &inn);
// The message of a failed EDO id look-up.
QString EdoIdFailedMessage(const QString &inn, const QString &error);

// What the settings keep of a counterparty, one key per field.
struct PartyCard {
    QString fullName;     // full_name
    QString fullAddress;  // full_adress
    bool oneLine = false; // my_adress
    QString kpp;          // kpp
    QString ogrn;         // ogrn (the seller only)
    QString edoId;        // EDO_ID
    AddressParts address; // country (default "РОССИЯ"), postal_code, ... flat, geo
    QString status;       // Status
    PersonName person;    // Surname, Name, Patronymic
};

// The card of an INN's section; fields without a key read empty, the country as
// "РОССИЯ". An INN of the wrong shape reads as an empty card.
PartyCard ReadPartyCard(const QString &inn);
// Writes every key of the card (ogrn only withOgrn). False, writing nothing, for an
// INN of the wrong shape.
bool WritePartyCard(const QString &inn, const PartyCard &card, bool withOgrn);
