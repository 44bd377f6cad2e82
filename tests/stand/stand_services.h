#pragma once
#include "fake/fake_services.h"

#include <QString>

#include <memory>

// The fake services a user tries the program against, on one FakeService, carrying a day's
// work: the True API's sign-in and documents (each one sent is processed and listed), the order
// station (an order taken is listed, ready, with its codes), the codes' information (their GTIN
// named as the catalogue lists it; in circulation once an introduction names them), EDO lite
// (incoming УПД with codes; a УПД sent is listed among the outgoing ones), the National
// Catalogue (the own cards with their details; a card sent is listed), the counterparty
// look-ups (the participant, any other INN a buyer), the register of medical devices and a
// certificate store with one signer. The stand program and the test of the day both build it
// here, so they cannot drift apart.
class StandServices
{
public:
    // The participant: the signer's organisation, with a valid INN.
    static const QString kInn;

    StandServices();
    ~StandServices();
    StandServices(const StandServices &) = delete;
    StandServices &operator=(const StandServices &) = delete;

    FakeService &Fake();
    QString Thumbprint() const;
    // The whole settings file that points the program at the stand ("\n" line ends): hosts,
    // trusted CA, certificate store, the participant, its order-station connection, and last
    // the chosen signer ("[CRPT]\nThumbPrint=..."), so a reader can wait for that line.
    QString Settings() const;

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};
