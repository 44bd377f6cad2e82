/*
 * Builds the register look-up of a certificate and turns its reply into a message or a list of
 * models; the sending itself is left to the caller. The field's text goes through
 * CertificateNumber, and the number into RegistryRequest. ReadRegistryReply then reads the answer,
 * and CertificateWithModel writes the chosen model back into the field. The functions share no
 * changing state, only the ":::" separator that both splits and joins a certificate.
 */
#include "catalogue/groups/wheelchairs/core/wheelchairs_register.h"

#include "services/json_reply.h"
#include "services/service_hosts.h"

#include <nlohmann/json.hpp>

namespace wheelchairs {

namespace {

constexpr char kRegistrySeparator[] = ":::";

// Text comes out without JSON quotes and null as an empty cell; other values keep their JSON
// spelling, so 5 gives "5" and true gives "true".
QString RegistryCell(const nlohmann::json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return QString();
    return QString::fromStdString(value.dump());
}

QString RegistryFailure(int status, const QString &resultText)
{
    return QStringLiteral("Ошибка при запросе к реестру Росздравнадзора (%1)\r\n").arg(status) + resultText;
}

} // namespace

QString RegistryDataset()
{
    return QStringLiteral("1.2.643.5.1.13.13.99.2.538");
}

QString RegistryUserKey()
{
    return ServiceApiKey(Service::Registry);
}

QString RegistryUrlEncode(const QString &text)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    for (const char ch : text.toUtf8()) {
        // A plain char may be signed: without the cast, bytes from 0x80 up could turn negative,
        // miss the range test and index outside kHex.
        const auto byte = static_cast<unsigned char>(ch);
        const bool encoded = byte >= 0x80 || byte == '\n' || byte == '\r' || byte == ' ' || byte == '%' || byte == '&'
                             || byte == '.' || byte == '=' || byte == '@';
        if (encoded) {
            out += QLatin1Char('%');
            // The high four bits come first: "." is 0x2E and becomes "%2E"; "РЗН 2015" becomes
            // "%D0%A0%D0%97%D0%9D%202015".
            out += QLatin1Char(kHex[byte >> 4]);
            out += QLatin1Char(kHex[byte & 0x0F]);
        } else {
            out += QLatin1Char(ch);
        }
    }
    return out;
}

QString CertificateNumber(const QString &field)
{
    const QString trimmed = field.trimmed();
    // The first separator counts. "РЗН 2015/3359 ::: Маска" gives "РЗН 2015/3359", since the part
    // before it is trimmed again; a field that starts with ":::" gives an empty number.
    const qsizetype at = trimmed.indexOf(QLatin1String(kRegistrySeparator));
    return at < 0 ? trimmed : trimmed.left(at).trimmed();
}

WebRequest RegistryRequest(const QString &number)
{
    WebRequest r;
    r.service = Service::Registry;
    r.method = QStringLiteral("GET");
    r.path = QStringLiteral("/port/rest/data");
    // The filter reads Registration_number|number|EXACT. Its bars are written as %7C by hand
    // because RegistryUrlEncode leaves "|" as it is.
    r.query = QStringLiteral("?userKey=") + RegistryUrlEncode(RegistryUserKey()) + QStringLiteral("&identifier=")
              + RegistryDataset() + QStringLiteral("&filters=Registration_number%7C") + RegistryUrlEncode(number)
              + QStringLiteral("%7CEXACT");
    r.keepAlive = 120;
    // The query holds the user key: only the reply goes to the exchange log.
    r.logRequest = false;
    return r;
}

QStringList RegistryTitles()
{
    return {QStringLiteral("№"),      QStringLiteral("Модель"),        QStringLiteral("Статус RU"),
            QStringLiteral("Статус"), QStringLiteral("Производитель"), QStringLiteral("Дата исключения")};
}

RegistryAnswer ReadRegistryReply(const WebReply &reply, const QString &field)
{
    RegistryAnswer a;
    // Status 0 stands for no answer at all, so it is handled before the text is parsed.
    if (reply.status == 0) {
        a.message = QStringLiteral("Реестр Росздравнадзора не доступен или отсутствует интернет");
        return a;
    }
    const nlohmann::json root = ParseJsonText(reply.text.toStdString());
    // Parsed before the status is judged: an error page in HTML ends here with its status alone,
    // while a JSON error goes on to have its resultText shown.
    if (root.is_discarded() || !root.is_object()) {
        a.message = RegistryFailure(reply.status, QString());
        return a;
    }
    if (reply.status != 200) {
        const auto text = root.find("resultText");
        a.message = RegistryFailure(reply.status, text == root.end() ? QString() : RegistryCell(*text));
        return a;
    }
    const auto total = root.find("total");
    // The order of the tests matters: the iterator is read only once it is known to point at a
    // number. A total sent as text, such as "3", counts as nothing found.
    const bool none = total == root.end() || !total->is_number() || total->get<double>() < 1;
    if (none) {
        a.message = QStringLiteral("Регистрационное удостоверение не найдено в реестре Росздравнадзора");
        return a;
    }
    const auto list = root.find("list");
    if (list == root.end() || !list->is_array() || list->empty()) {
        a.message = QStringLiteral("В реестре Росздравнадзора не найдено ни одной модели для удостоверения ") + field;
        return a;
    }
    static const char *const kColumns[] = {"Label", "Status_RU", "Status", "Producer", "Registration_date_end"};
    int number = 0;
    // Each element takes a number and a row, even one that isn't an array, whose six cells stay
    // empty.
    for (const nlohmann::json &element : *list) {
        ++number;
        QStringList row(6);
        if (element.is_array()) {
            row[0] = QString::number(number);
            for (const nlohmann::json &cell : element) {
                if (!cell.is_object())
                    continue;
                const auto column = cell.find("column");
                const auto value = cell.find("value");
                if (column == cell.end() || !column->is_string() || value == cell.end())
                    continue;
                // Cell 0 holds the number, so names shift by one: "Producer" is kColumns[3] and
                // lands in row[4], under "Производитель". The order of kColumns must follow
                // RegistryTitles; columns with other names are dropped.
                for (int i = 0; i < 5; ++i)
                    if (column->get<std::string>() == kColumns[i])
                        row[i + 1] = RegistryCell(*value);
            }
        }
        a.rows << row;
    }
    return a;
}

QString CertificateWithModel(const QString &field, const QString &model)
{
    return CertificateNumber(field) + QLatin1String(kRegistrySeparator) + model;
}

QString RegistryEmptyFieldText()
{
    return QStringLiteral("Введите номер регистрационного удостоверения Росздравнадзора");
}

} // namespace wheelchairs
