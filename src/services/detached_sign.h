#pragma once
#include "platform/cades.h"

#include <QByteArray>
#include <QString>

// Signatures by the participant's certificate in the form the services take
// them: Base64 without line breaks. The window that asks for one chooses the
// certificate and shows what went wrong; nothing here shows anything.
struct Signature {
    CadesResult result = CadesResult::Failed;
    QString text;  // Base64 of the signature; empty unless result is Ok
    QString error; // what went wrong: the signing layer's text, or that the
                   // store holds no certificate of the thumbprint
};

// "http://" + [Hosts] TimeStamp + "/tsp/tsp.srf", the vendor's time-stamp
// service. A BES signature carries no stamp: the address only travels with
// the signer.
QString TimeStampAddress();

// A detached CAdES-BES signature of bytes (a document encoded once for its
// signature and its envelope); timeStamp is "" or TimeStampAddress().
Signature SignDetached(const QString &thumbprint, const QByteArray &bytes, const QString &timeStamp);
// An attached CAdES-BES signature of bytes, with the time-stamp address.
Signature SignAttached(const QString &thumbprint, const QByteArray &bytes);
