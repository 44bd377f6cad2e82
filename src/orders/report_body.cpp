/*
 * Builds the JSON bodies of the utilisation and dropout reports as UTF-8 bytes and checks the
 * parts of a marking code, answering with an error text or an empty string when the part fits. The
 * bodies are ordered JSON, so members are written in the order they are assigned. The product
 * group steers both the expected code length and the attributes of a utilisation. Report ids are
 * also kept in an ini file beside their sending time, which the report list later reads back.
 */
#include "orders/report_body.h"

#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include <nlohmann/json.hpp>

namespace report {

namespace {

using Json = nlohmann::ordered_json;

const QChar kGs(0x1D);

std::string Text(const QString &s)
{
    return s.toStdString();
}

std::string JsonDate(const QDate &d)
{
    return Text(d.toString(QStringLiteral("yyyy-MM-dd")));
}

// Starting from an explicit array makes an empty list come out as [] and not as null.
Json Sntins(const QStringList &codes)
{
    Json list = Json::array();
    for (const QString &code : codes)
        list.push_back(Text(code));
    return list;
}

bool IsPlaceGroup(const QString &group)
{
    return group == QLatin1String("radio") || group == QLatin1String("gadgets");
}

// A legal entity's INN has 10 digits, a person's 12: only the former has a KPP.
bool ShortInn(const QString &inn)
{
    return inn.size() < 11;
}

// Without an expiry the member is left out altogether, not sent as an empty date.
void AddExpiry(Json &attributes, const Utilisation &u)
{
    if (u.withExpiry)
        attributes["expirationDate"] = JsonDate(u.expiry);
}

} // namespace

// Checks length and the two fixed markers: "01" at the start and "21" at index 16, after 2 + 14
// characters. What follows index 18 is the serial part, 13 characters for a length of 31, 6 for 24
// and 20 for 38. A wrong marker gives the same length message.
QString CodeError(const QString &group, const QString &code)
{
    int length = 31;
    QString error = QStringLiteral("Длина кода ТГ ") + group + QStringLiteral(" должна быть 31 символ");
    if (group == QLatin1String("chemistry")) {
        length = 24;
        error = QStringLiteral("Длина кода ТГ chemistry должна быть 24 символа");
    } else if (IsPlaceGroup(group)) {
        length = 38;
        error = QStringLiteral("Длина кода ТГ ") + group + QStringLiteral(" должна быть 38 символа");
    }
    if (code.size() == length && code.startsWith(QLatin1String("01")) && code.mid(16, 2) == QLatin1String("21"))
        return QString();
    return error;
}

// Accepts two forms: GS, "93" and 4 characters (7 in all), or GS, "91", 4 characters, GS, "92" and
// 44 characters (54 in all). A length of exactly 7 picks the short form.
QString TailError(const QString &tail)
{
    if (!tail.startsWith(kGs))
        return QStringLiteral("Отсутствует разделитель GS");
    if (tail.size() == 7)
        return tail.mid(1, 2) == QLatin1String("93") ? QString()
                                                     : QStringLiteral("Код проверки должен начинаться с 93");
    if (tail.mid(1, 2) != QLatin1String("91"))
        return QStringLiteral("Ключ проверки должен начинаться с 91");
    // The second separator sits at index 7, after 1 + 2 + 4 characters; the size is tested first
    // so that the index stays within the text.
    if (tail.size() < 8 || tail[7] != kGs)
        return QStringLiteral("Отсутствует разделитель GS перед \"криптохвостом\"");
    if (tail.mid(8, 2) != QLatin1String("92"))
        return QStringLiteral("Код проверки должен начинаться с 92");
    if (tail.size() != 54)
        return QStringLiteral("Длина ключа и кода проверки не равна 54 символам");
    return QString();
}

// Month steps keep the day where they can and otherwise fall back to the month's last: 31 January
// plus one month is the end of February. Any other kind gives a null date.
QDate ExpiryDate(ExpiryKind kind, const QDate &produced, int count)
{
    switch (kind) {
    case ExpiryKind::Day: return produced.addDays(count);
    case ExpiryKind::Month: return produced.addMonths(count);
    case ExpiryKind::Year: return produced.addMonths(12 * count);
    default: return QDate();
    }
}

// Groups without a branch of their own send the production date as their only attribute.
QByteArray UtilisationBody(const Utilisation &u)
{
    Json body;
    body["productGroup"] = Text(u.productGroup);
    body["sntins"] = Sntins(u.codes);
    const QString &g = u.productGroup;
    const bool softdrinks = g == QLatin1String("softdrinks");

    Json attributes = Json::object();
    if (!u.unitCodes) {
        // Sets and group packages carry no product data; only soft drinks name their place.
        if (!softdrinks)
            return QByteArray::fromStdString(body.dump());
        attributes["participantId"] = Text(u.inn);
        if (ShortInn(u.inn))
            attributes["kpp"] = Text(u.kpp);
        attributes["fiasId"] = Text(u.fiasId);
    } else {
        attributes["productionDate"] = JsonDate(u.produced);
        if (g == QLatin1String("bio")) {
            AddExpiry(attributes, u);
            if (!u.vetisGuid.isEmpty())
                attributes["vetisGuid"] = Text(u.vetisGuid);
        } else if (g == QLatin1String("wheelchairs")) {
            AddExpiry(attributes, u);
            if (!u.batch.isEmpty())
                attributes["batchNumber"] = Text(u.batch);
            if (!u.series.isEmpty())
                attributes["seriesNumber"] = Text(u.series);
        } else if (g == QLatin1String("autofluids") || g == QLatin1String("toys") || g == QLatin1String("antiseptic")) {
            AddExpiry(attributes, u);
        } else if (g == QLatin1String("chemistry")) {
            AddExpiry(attributes, u);
            attributes["alcoholVolume"] = Text(u.alcohol);
        } else if (softdrinks) {
            AddExpiry(attributes, u);
            attributes["participantId"] = Text(u.inn);
            if (ShortInn(u.inn))
                attributes["kpp"] = Text(u.kpp);
            attributes["fiasId"] = Text(u.fiasId);
        } else if (IsPlaceGroup(g)) {
            // The same limit as ShortInn: a 12-digit INN sends the place's fiasId, a 10-digit one
            // the place's KPP, never both.
            if (u.inn.size() > 10)
                attributes["fiasId"] = Text(u.fiasId);
            else
                attributes["kpp"] = Text(u.placeKpp);
        }
    }
    body["attributes"] = std::move(attributes);
    return QByteArray::fromStdString(body.dump());
}

QByteArray DropoutBody(const QString &productGroup, const QString &reason, const QStringList &codes)
{
    Json body;
    body["productGroup"] = Text(productGroup);
    body["dropoutReason"] = Text(reason);
    body["sntins"] = Sntins(codes);
    return QByteArray::fromStdString(body.dump());
}

QString RegisterFileName()
{
    return ProgramFile(QStringLiteral("reports.ini"));
}

// The id is the key, so registering it again replaces its time. The report list takes the first 36
// characters of each line as the id, which relies on the key standing first.
void RegisterReport(const QString &fileName, const QString &reportId, const QString &sentAt)
{
    TIniFile ini(fileName);
    ini.WriteString(QStringLiteral("active report"), reportId, sentAt);
}

QString SentAtText(const QDateTime &at)
{
    return at.toString(QStringLiteral("dd.MM.yyyy_hh:mm:ss"));
}

} // namespace report
