#pragma once
#include <QHash>
#include <QString>

// The medical-device group's own part of the card check.
namespace wheelchairs {

struct MedProblem {
    QString message;
    QString focus;
};

// The certificate as a number, ":::" and the model; the message names the example. Checked once the
// name, the brand and the certificate are given (the engine's steps say what is missing before);
// a card of prosthesis parts, whose rows never carry the certificate, takes it in any form.
QString CertificateFormText();
MedProblem CertificateFormProblem(const QHash<QString, QString> &values);

} // namespace wheelchairs
