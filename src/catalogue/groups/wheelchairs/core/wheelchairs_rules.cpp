#include "catalogue/groups/wheelchairs/core/wheelchairs_rules.h"

#include "catalogue/groups/wheelchairs/core/wheelchairs_category.h"

namespace wheelchairs {

QString CertificateFormText()
{
    return QStringLiteral("Номер регистрационного удостоверения должен состоять из\r\n"
                          "номера бланка и наименования модели, разделенных тремя двоеточиями, без пробелов\r\n"
                          "(Пример: РЗН 2015/3359:::Маска медицинская одноразовая трехслойная, по ТУ "
                          "9398-001-02821853-2015 )");
}

MedProblem CertificateFormProblem(const QHash<QString, QString> &values)
{
    auto text = [&](const char *control) { return values.value(QString::fromLatin1(control)).trimmed(); };
    if (text("mmNK").isEmpty() || text("ACcbBrand").isEmpty() || text("edRegMed").isEmpty())
        return {};
    if (text("edRegMed").contains(QLatin1String(":::")) || text("cbKategoriya") == ProsthesisPartsCategory())
        return {};
    return {CertificateFormText(), QStringLiteral("edRegMed")};
}

} // namespace wheelchairs
