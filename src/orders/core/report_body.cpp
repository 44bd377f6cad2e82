/*
 * Checks the two parts of a marking code, computes expiry dates, builds the JSON bodies of the
 * utilisation and dropout reports, and records sent reports in an ini file. UtilisationBody takes
 * its attributes from the product group's rules and from whether the codes are of units. The
 * bodies use an ordered JSON type, so members appear in the order the code assigns them. Nothing
 * here sends a report, and the bodies are built without running the code checks.
 */
#include "orders/core/report_body.h"

#include "core/product_groups.h"
#include "core/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include <nlohmann/json.hpp>

namespace report {

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const QString &s)
{
    return s.toStdString();
}

std::string JsonDate(const QDate &d)
{
    return Text(d.toString(QStringLiteral("yyyy-MM-dd")));
}

Json Sntins(const QStringList &codes)
{
    // Starts as an array, so an empty code list is written as [] and not as null.
    Json list = Json::array();
    for (const QString &code : codes)
        list.push_back(Text(code));
    return list;
}

// A legal entity's INN has 10 digits, a person's 12: only the former has a KPP.
bool ShortInn(const QString &inn)
{
    return inn.size() < 11;
}

void AddExpiry(Json &attributes, const Utilisation &u)
{
    if (u.withExpiry)
        attributes["expirationDate"] = JsonDate(u.expiry);
}

} // namespace

QString CodeError(const QString &group, const QString &code)
{
    const int length = GroupRulesOf(group).reportCodeLength;
    const QString error = QStringLiteral("Длина кода ТГ ") + group + QStringLiteral(" должна быть ")
                          + QString::number(length)
                          + (length == 31 ? QStringLiteral(" символ") : QStringLiteral(" символа"));
    // The layout is "01", a 14-digit GTIN, "21" and the serial number. Counting from 0 the GTIN
    // fills positions 2 to 15, which puts "21" at 16. The GTIN's digits themselves are not
    // examined.
    if (code.size() == length && code.startsWith(QLatin1String("01")) && code.mid(16, 2) == QLatin1String("21"))
        return QString();
    return error;
}

QString TailError(const QString &tail)
{
    if (!tail.startsWith(kGroupSeparator))
        return QStringLiteral("Отсутствует разделитель GS");
    // The short tail is GS, "93" and 4 characters: 1 + 2 + 4 = 7. Any other length is judged as
    // the long form below.
    if (tail.size() == 7)
        return tail.mid(1, 2) == QLatin1String("93") ? QString()
                                                     : QStringLiteral("Код проверки должен начинаться с 93");
    if (tail.mid(1, 2) != QLatin1String("91"))
        return QStringLiteral("Ключ проверки должен начинаться с 91");
    // The size is tested first because tail[7] must exist; the mid calls need no such guard, as
    // they return a shorter text past the end.
    if (tail.size() < 8 || tail[7] != kGroupSeparator)
        return QStringLiteral("Отсутствует разделитель GS перед \"криптохвостом\"");
    if (tail.mid(8, 2) != QLatin1String("92"))
        return QStringLiteral("Код проверки должен начинаться с 92");
    // The long tail is GS, "91", 4 characters, GS, "92" and 44 characters: 1 + 2 + 4 + 1 + 2 + 44
    // = 54.
    if (tail.size() != 54)
        return QStringLiteral("Длина ключа и кода проверки не равна 54 символам");
    return QString();
}

QDate ExpiryDate(ExpiryKind kind, const QDate &produced, int count)
{
    switch (kind) {
    case ExpiryKind::Day: return produced.addDays(count);
    case ExpiryKind::Month: return produced.addMonths(count);
    // Twelve calendar months a year: 29 February plus one year gives 28 February.
    case ExpiryKind::Year: return produced.addMonths(12 * count);
    default: return QDate();
    }
}

QByteArray UtilisationBody(const Utilisation &u)
{
    Json body;
    body["productGroup"] = Text(u.productGroup);
    body["sntins"] = Sntins(u.codes);
    const GroupRules &rules = GroupRulesOf(u.productGroup);
    const bool participant = rules.reportPlace == ReportPlace::Participant;

    Json attributes = Json::object();
    // Writes into attributes by reference, so it has to run before attributes is moved into the
    // body. The KPP goes in only for a short INN.
    const auto addParticipant = [&attributes, &u] {
        attributes["participantId"] = Text(u.inn);
        if (ShortInn(u.inn))
            attributes["kpp"] = Text(u.kpp);
        attributes["fiasId"] = Text(u.fiasId);
    };
    if (!u.unitCodes) {
        // Sets and group packages carry no product data; only a participant's place is named.
        if (!participant)
            return QByteArray::fromStdString(body.dump());
        addParticipant();
    } else {
        attributes["productionDate"] = JsonDate(u.produced);
        if (rules.reportExpiry)
            AddExpiry(attributes, u);
        if (rules.reportNeedsVetis && !u.vetisGuid.isEmpty())
            attributes["vetisGuid"] = Text(u.vetisGuid);
        if (rules.reportBatch) {
            if (!u.batch.isEmpty())
                attributes["batchNumber"] = Text(u.batch);
            if (!u.series.isEmpty())
                attributes["seriesNumber"] = Text(u.series);
        }
        // Written even when the text is empty, unlike the batch, series and VETIS id, which are
        // left out.
        if (rules.reportAlcohol)
            attributes["alcoholVolume"] = Text(u.alcohol);
        if (participant) {
            addParticipant();
        } else if (rules.reportPlace == ReportPlace::FiasOrKpp) {
            // A 12-digit INN names the place by its FIAS id, a 10-digit one by the KPP of the
            // place (placeKpp), not by the participant's own kpp used above.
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

void RegisterReport(const QString &fileName, const QString &reportId, const QString &sentAt)
{
    TIniFile ini(fileName);
    ini.WriteString(QStringLiteral("active report"), reportId, sentAt);
}

QString SentAtText(const QDateTime &at)
{
    // Without an AM/PM mark hh counts 24 hours, so nine in the evening is written 21. The
    // underscore keeps the text free of blanks.
    return at.toString(QStringLiteral("dd.MM.yyyy_hh:mm:ss"));
}

} // namespace report
