/*
 * Holds the fixed message on how a certificate is written, in the same ":::" form that
 * CertificateNumber splits and CertificateWithModel builds.
 */
#include "catalogue/groups/wheelchairs/core/wheelchairs_rules.h"

namespace wheelchairs {

QString CertificateFormText()
{
    return QStringLiteral("Номер регистрационного удостоверения должен состоять из\r\n"
                          "номера бланка и наименования модели, разделенных тремя двоеточиями, без пробелов\r\n"
                          "(Пример: РЗН 2015/3359:::Маска медицинская одноразовая трехслойная, по ТУ "
                          "9398-001-02821853-2015 )");
}

} // namespace wheelchairs
