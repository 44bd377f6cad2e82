// Certificates and CAdES signing of the national-system window (to be filled in).
#include "connection/suz_form.h"

QString TSUZ_Form::CreateSignTached(const QString &text, bool thumbprintFromSettings)
{
    return {};
}

QString TSUZ_Form::CreateSign(const QString &text)
{
    return {};
}

QString TSUZ_Form::Create_X_Signature(const QString &text)
{
    return {};
}

void TSUZ_Form::ListCertificates()
{
}

void TSUZ_Form::cmbCertificatesChange()
{
}

void TSUZ_Form::cmbCertificatesClick()
{
}

void TSUZ_Form::cmbThumbprintChange()
{
}
