/*
 * Keeps each participant's SSCC numbering in a section of the settings file and judges the values
 * before they go into a code. Every read or write opens the file anew, so nothing is cached
 * between calls. The checks stop at the first problem and return it with its message and control
 * name, or nullopt when the value may be used. Reading does not validate: the prefix and the
 * serial come back as the text stored.
 */
#include "aggregation/core/sscc_settings.h"

#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/sscc.h"
#include "core/text_helpers.h"
#include "platform/ini_file.h"

namespace aggregation {
namespace {

// Renaming a key would orphan the values already saved under it, and reading would fall back to
// the defaults.
const QString kGcp = QStringLiteral("GCP");
const QString kSrn = QStringLiteral("SRN");
const QString kNamber = QStringLiteral("Namber");

FormProblem SettingsStop(const QString &message, const char *control)
{
    return FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Stop};
}

} // namespace

QString SsccSection(const QString &inn)
{
    return QStringLiteral("Agregation ") + inn;
}

SsccSettings ReadSsccSettings(const QString &inn)
{
    TIniFile ini(SettingsFileName());
    const QString section = SsccSection(inn);
    SsccSettings s;
    s.gcp = ini.ReadString(section, kGcp, QString());
    s.srn = ini.ReadInteger(section, kSrn, 0);
    s.namber = ini.ReadString(section, kNamber, QStringLiteral("1"));
    return s;
}

void WriteSsccSettings(const QString &inn, const SsccSettings &settings)
{
    TIniFile ini(SettingsFileName());
    const QString section = SsccSection(inn);
    ini.WriteString(section, kGcp, settings.gcp);
    ini.WriteInteger(section, kSrn, settings.srn);
    ini.WriteString(section, kNamber, settings.namber);
}

void WriteSsccNamber(const QString &inn, int serial)
{
    // Touches the serial alone, so the saved prefix and extension digit survive.
    TIniFile(SettingsFileName()).WriteString(SsccSection(inn), kNamber, QString::number(serial));
}

int SsccSerial(const QString &namber)
{
    bool ok = false;
    const int serial = namber.trimmed().toInt(&ok);
    // Text, an empty string, a negative number or one too large for int also gives 1. There is no
    // upper limit here: "1000000" comes back as 1000000, and CheckSsccSerial is what refuses it.
    return ok && serial > 0 ? serial : 1;
}

FormCheck CheckSsccSave(const QString &inn, const QString &gcp, const QString &namber)
{
    if (inn.isEmpty())
        return SettingsStop(QStringLiteral("Для сохранения GCP предприятия необходимо указать ИНН организации"),
                            "INN_CZ");
    // The prefix has ten places in the code. ComposeSscc fills up a shorter one with zeros, while
    // a longer one would push the code past 20 digits.
    if (gcp.size() < 8 || gcp.size() > 10)
        return SettingsStop(QStringLiteral("Номер GCP должен содердать от 8 до 10 цифр"), "edGCP");
    if (!IsDigits(gcp))
        return SettingsStop(QStringLiteral("Номер GCP должен состоять только из цифр"), "edGCP");
    if (!IsDigits(namber))
        return SettingsStop(QStringLiteral("Порядковый номер SSCC должен состоять только из цифр"), "edNmSSCC");
    // An empty serial skips the range check. Converting to 64 bits lets a number beyond int, such
    // as 9999999999, still be compared with the limit.
    if (!namber.isEmpty())
        return CheckSsccSerial(namber.toLongLong());
    return std::nullopt;
}

FormCheck CheckSsccGcp(const QString &gcp)
{
    if (gcp.size() < 8 || gcp.size() > 10)
        return SettingsStop(QStringLiteral("Номер предприятия (GCP) должен содержать от 8 до 10 цифр"), "edGCP");
    if (!IsDigits(gcp))
        return SettingsStop(QStringLiteral("Номер GCP должен состоять только из цифр"), "edGCP");
    return std::nullopt;
}

FormCheck CheckSsccSerial(qint64 serial)
{
    // Only the upper end is tested: 999999 passes and 1000000 is refused.
    if (serial > kMaxSsccSerial)
        return SettingsStop(kSsccSerialExhausted, "edNmSSCC");
    return std::nullopt;
}

} // namespace aggregation
