/*
 * Builds the messages shown when EDO lite refuses an upload or a signature. Both functions parse
 * the reply text through ParseEdoText, walk its "errors" array and join the messages, each ended
 * by kEdoReaderCrLf. Where there is nothing to walk they show the reply text instead, so the user
 * still sees what the server sent.
 */
#include "edo/core/edo_reader.h"

#include "services/json_reply.h"

namespace {

const QString kEdoReaderCrLf = QStringLiteral("\r\n");

nlohmann::json ParseEdoText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return ParseJsonText(std::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace

QString UploadErrorText(int status, const QString &reply)
{
    QString result = QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(")! ");
    if (status == 0)
        return result + QStringLiteral(" Нет ответа от сервера ЭДО лайт. Проверьте доступность интернета");

    QString text = reply;
    // A bare array is wrapped so that one "errors" lookup serves both forms. Only a text that
    // begins with exactly "[{" counts; "[ {" stays an array and ends in the undecoded text.
    const bool arrayForm = text.startsWith(QLatin1String("[{"));
    if (arrayForm)
        text = QStringLiteral("{\"errors\":") + text + QLatin1Char('}');
    const QString undecoded = QStringLiteral(" Не удалось расшифровать содержание ошибки") + kEdoReaderCrLf + text;

    const nlohmann::json json = ParseEdoText(text);
    const auto errors = json.is_object() ? json.find("errors") : json.end();
    // The object test comes first, so the iterator is dereferenced only when it points to a found
    // member.
    if (!json.is_object() || errors == json.end() || !errors->is_array())
        return result + undecoded;
    for (const nlohmann::json &element : *errors) {
        QString line = MemberText(element, arrayForm ? "err_message" : "error_message");
        if (arrayForm) {
            // The array form carries each message as JSON text once more.
            const nlohmann::json inner = ParseEdoText(line);
            // Messages already added to the result stay in front of the undecoded text.
            if (inner.is_discarded())
                return result + undecoded;
            const QString err = MemberText(inner, "err_message");
            const QString error = MemberText(inner, "error_message");
            // "err_message" wins over "error_message"; with neither, the line stays the inner JSON
            // text as received.
            if (!err.isEmpty())
                line = QLatin1Char(' ') + err;
            else if (!error.isEmpty())
                line = QLatin1Char(' ') + error;
        }
        result += line + kEdoReaderCrLf;
    }
    return result;
}

QString SignatureRejectionText(const QString &reply)
{
    const QString lead = QStringLiteral("Документ отклонен по причине: ");
    QString collected;
    const nlohmann::json json = ParseEdoText(reply);
    for (const nlohmann::json &element : ArrayOrEmpty(json, "errors"))
        collected += MemberText(element, "error_message") + kEdoReaderCrLf;
    // Each element adds at least a CR LF, so this is empty only when no element was walked.
    if (collected.isEmpty())
        return lead + reply;
    return lead + kEdoReaderCrLf + collected;
}
