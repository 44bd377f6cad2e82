#pragma once
#include <QString>

// What the certificate list shows of a subject name written as the store gives
// it ("CN=..., SN=..., G=..., INNLE=..., ...").
struct CertificateSubject {
    QString owner;  // CN without its quoting: doubled quotes made single, the outer pair removed
    QString person; // SN + " " + G; a missing part is empty
    QString inn;    // the first non-empty of the INN keys, less the "00" of a 12-character value
};

CertificateSubject ReadCertificateSubject(const QString &subjectName);
