/*
 * Asks the True API about one permit document and turns the answer into text for the user.
 * CheckRdList sends the body that RdListBody builds. RdCheckOutcomeOf judges a reply by its HTTP
 * status alone, while FormatRdReply reads the body and returns styled lines, for errors as well as
 * for found documents.
 */
#include "catalogue/core/permit_check.h"

#include "services/json_reply.h"
#include "services/true_api_request.h"

#include <nlohmann/json.hpp>

namespace nk {

namespace {

// Shared by the request and RdListCallName, so a message names the call that was really made.
const QString kRdListPath = QStringLiteral("/api/v4/true-api/rd/list");

// A missing or non-boolean "active" counts as false. The type is checked first because get<bool>
// throws on any other type.
bool RdActive(const nlohmann::json &document)
{
    const auto it = document.find("active");
    return it != document.end() && it->is_boolean() && it->get<bool>();
}

QString RdArticle(const nlohmann::json &document)
{
    const auto it = document.find("productIdentification");
    if (it == document.end())
        return {};
    if (it->is_object())
        return MemberText(*it, "article");
    // The member may also be a string that itself holds JSON, which is parsed a second time; text
    // that gives no object yields no article.
    if (it->is_string()) {
        const nlohmann::json inner = ParseJsonText(it->get<std::string>());
        return inner.is_object() ? MemberText(inner, "article") : QString();
    }
    return {};
}

} // namespace

QString RdListCallName()
{
    return QStringLiteral("POST ") + kRdListPath;
}

QByteArray RdListBody(const QString &typeCode, const QString &number, const QDate &date)
{
    // ordered_json keeps the members in the order they are set, where plain nlohmann::json would
    // sort them by name. The result has the form
    // {"documents":[{"type":...,"number":...,"dateFrom":"2023-05-10"}]}.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["type"] = typeCode.toStdString();
    document["number"] = number.trimmed().toStdString();
    document["dateFrom"] = date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["documents"] = nlohmann::ordered_json::array({document});
    return QByteArray::fromStdString(body.dump());
}

WebReply CheckRdList(const QString &typeCode, const QString &number, const QDate &date)
{
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), kRdListPath);
    r.body = RdListBody(typeCode, number, date);
    r.keepAlive = 120;
    // Quotes the finished body, so it has to follow the line that sets it.
    r.logLines << QStringLiteral("Document: ") + QString::fromUtf8(r.body);
    return SendRequest(r);
}

QString RdTypeText(const QString &code)
{
    if (code == QLatin1String("CONFORMITY_CERTIFICATE"))
        return QStringLiteral("СЕРТИФИКАТ СООТВЕТСТВИЯ");
    if (code == QLatin1String("CONFORMITY_DECLARATION"))
        return QStringLiteral("ДЕКЛАРАЦИЯ О СООТВЕТСТВИИ");
    if (code == QLatin1String("STATE_REGISTRATION_CERTIFICATE"))
        return QStringLiteral("СВИДЕТЕЛЬСТВО О ГОСУДАРСТВЕННОЙ РЕГИСТРАЦИИ");
    return {};
}

RdCheckOutcome RdCheckOutcomeOf(const WebReply &reply)
{
    if (reply.status == 0)
        return {QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")};
    // An empty outcome means only that the server answered; whether the permit is valid stands in
    // the body, which FormatRdReply reads.
    if (reply.status == 200)
        return {};
    return {QStringLiteral("Сервер честного знака вернул ошибку (") + QString::number(reply.status)
            + QStringLiteral(") ") + reply.text
            + QStringLiteral("\r\nВозможно Вы ошиблись с видом документа или номером")};
}

QList<RdLine> FormatRdReply(const QString &reply, int status)
{
    QList<RdLine> lines;
    RdLine style; // the attributes the next line is added with
    // Each line takes a copy of `style` as it is at the call, so a setting must be changed before
    // the add it is meant for and then holds for later lines until changed again.
    auto add = [&](const QString &text) {
        RdLine line = style;
        line.text = text;
        lines << line;
    };
    add(QString());

    const nlohmann::json root = ParseReply(reply);
    // A root that is no object gets the end iterator, so the one check below covers an unreadable
    // body, a missing "result" and a "result" of another type.
    const auto resultIt = root.is_object() ? root.find("result") : root.end();
    if (resultIt == root.end() || !resultIt->is_object()) {
        style.colour = RdLine::Colour::Red;
        // A page of the server's or a cut-off body is named by its status and the call.
        add(root.is_object() ? QStringLiteral("Ошибка в структуре принятых данных")
                             : QStringLiteral("Не удалось прочитать ответ Честного знака (статус %1) на запрос %2")
                                   .arg(QString::number(status), RdListCallName()));
        return lines;
    }
    const nlohmann::json &result = *resultIt;
    const nlohmann::json documents = ArrayOrEmpty(result, "documents");
    // Without documents each error message becomes a red line of its own; with no errors either,
    // the structure message stands in, so the user is not left with a blank result.
    if (documents.empty()) {
        const nlohmann::json errors = ArrayOrEmpty(result, "errors");
        style.colour = RdLine::Colour::Red;
        if (errors.empty())
            add(QStringLiteral("Ошибка в структуре принятых данных"));
        for (const nlohmann::json &error : errors)
            add(MemberText(error, "message"));
        return lines;
    }
    for (const nlohmann::json &document : documents) {
        // Set anew for each document, because the one before it ended uncentred and in the smaller
        // size.
        style.centred = true;
        style.points = 16;
        style.bold = true;
        add(RdTypeText(MemberText(document, "type")) + QStringLiteral("  ") + MemberText(document, "number"));
        add(MemberText(document, "productType"));

        style.points = 14;
        const QString status = MemberText(document, "status");
        // The status text outranks the "active" flag, which is read only when there is no text.
        // The three texts are compared exactly, and any other wording is shown in red.
        if (!status.isEmpty()) {
            const bool valid = status == QStringLiteral("Действует") || status == QStringLiteral("Продлен")
                               || status == QStringLiteral("Возобновлён");
            style.colour = valid ? RdLine::Colour::Green : RdLine::Colour::Red;
            add(QStringLiteral("Статус:    ") + status);
        } else {
            const bool active = RdActive(document);
            style.colour = active ? RdLine::Colour::Green : RdLine::Colour::Red;
            add(active ? QStringLiteral("Статус:    ДЕЙСТВИТЕЛЬНО") : QStringLiteral("Статус:    НЕ ДЕЙСТВИТЕЛЬНО"));
        }
        add(QString());
        style.centred = false;

        const auto joined = [&](const char *type, const char *name) {
            // Trimming removes the joining blank when one part is missing. With both missing the
            // value is empty, and the loop below leaves out the whole line, label included.
            return (MemberText(document, type) + QLatin1Char(' ') + MemberText(document, name)).trimmed();
        };
        const QList<std::pair<QString, QString>> fields = {
            {QStringLiteral("Дата регистрации:        "), MemberText(document, "dateFrom")},
            {QStringLiteral("Действительна до:        "), MemberText(document, "dateTo")},
            {QStringLiteral("Страна производства:     "), MemberText(document, "productCountry")},
            {QStringLiteral("Заявитель:               "), joined("applicantProductType", "applicantProductName")},
            {QStringLiteral("Изготовитель:            "), joined("manufacturerProductType", "manufacturerProductName")},
            {QStringLiteral("ТН ВЭД:                  "), MemberText(document, "productTnved")},
            {QStringLiteral("Технический регламент:   "), MemberText(document, "productTechRegulations")},
        };
        for (const auto &[label, value] : fields)
            if (!value.isEmpty())
                add(label + value);
        add(QString());
        const QString name = MemberText(document, "productName");
        if (!name.isEmpty())
            add(name);
        add(QString());
        const QString article = RdArticle(document);
        if (!article.isEmpty())
            add(article);
    }
    return lines;
}

} // namespace nk
