#pragma once
#include <QString>

namespace wheelchairs {

// The certificate's form the check asks for: the number, ":::" and the model, with an example.
QString CertificateFormText();

} // namespace wheelchairs
