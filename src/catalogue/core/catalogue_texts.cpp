/*
 * Turns the catalogue's codes, statuses and refusals into the Russian texts the user reads, and
 * converts small pieces of text for the card forms. The lookups walk constant tables from the top
 * and end in a fallback text, so an unknown code still yields words. The HTTP texts come from
 * three sources in turn: the caller's own wording, the catalogue's table, then the national
 * system's table. No function changes its arguments or keeps state between calls.
 */
#include "catalogue/core/catalogue_texts.h"

#include "catalogue/core/catalogue_readers.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"
#include "services/catalogue_request.h"
#include "services/web_request.h"

#include <utility>

namespace nk {

namespace {

// The statuses the catalogue words otherwise than the national system's table.
const std::pair<int, const char *> kOwnStatuses[] = {
    {200, "ОК"},
    {304, "Страница не изменилась"},
    {503, "Сервис недоступен. Повторите запрос позже"},
};

const std::pair<const char *, const char *> kFeedStates[] = {
    {"Received", "На модерации"},
    {"Moderated", "Прошел модерацию"},
    {"Signed", "Подписан"},
    {"Rejected", "Запрос отклонен"},
};

// The card status codes; "archived" is only found in lists.
const std::pair<const char *, const char *> kGoodStatuses[] = {
    {"draft", "Черновик"},           {"moderation", "На модерации"},
    {"errors", "Требует изменений"}, {"notsigned", "Ожидает подписания"},
    {"published", "Опубликована"},   {"archived", "В архиве"},
};

// Each entry ends with its one semicolon, so none is the beginning of another and their order
// doesn't affect the result.
const std::pair<const char *, char> kReferences[] = {
    {"&lt;", '<'},  {"&#60;", '<'},   {"&gt;", '>'},   {"&#62;", '>'},  {"&amp;", '&'},
    {"&#38;", '&'}, {"&apos;", '\''}, {"&#39;", '\''}, {"&quot;", '"'}, {"&#34;", '"'},
};

// Both the character and its changed form must fit the code page, else the character stays. The
// micro sign fits, but its upper case is a Greek letter that doesn't, so it is left alone.
QChar CaseOf(QChar c, bool upper)
{
    const QChar changed = upper ? c.toUpper() : c.toLower();
    return FitsCp1251(QString(c)) && FitsCp1251(QString(changed)) ? changed : c;
}

} // namespace

QString NkHttpStatusText(int status, const QString &status0Text, const QString &status504Text)
{
    // Null and empty differ here: an empty but not null status0Text is returned as it is, while an
    // empty status504Text below counts as not given.
    if (status == 0)
        return status0Text.isNull() ? QString::fromUtf8(kStatus0Text) : status0Text;
    if (status == 504 && !status504Text.isEmpty())
        return status504Text;
    for (const auto &[code, text] : kOwnStatuses)
        if (code == status)
            return QString::fromUtf8(text);
    // The rest are the national system's texts; its word for an unlisted one is not ours.
    const QString text = TrueApiStatusText(status);
    // The text for status 0 serves as the mark of an unlisted status. Status 0 itself has returned
    // above, so it can't be mistaken for one.
    return text == TrueApiStatusText(0) ? QStringLiteral("Не известная ошибка") : text;
}

QString NkFeedStatusText(const QString &state)
{
    for (const auto &[code, text] : kFeedStates)
        if (state == QLatin1String(code))
            return QString::fromUtf8(text);
    return QStringLiteral("Ожидает обработки");
}

QString GoodStatusText(const QString &code)
{
    // "archived" has no text of its own here.
    for (const auto &[key, text] : kGoodStatuses)
        if (code == QLatin1String(key) && code != QLatin1String("archived"))
            return QString::fromUtf8(text);
    return QStringLiteral("Не известно");
}

QString GoodStatusListText(const QString &codes)
{
    QStringList texts;
    // A plain substring search, so a list's JSON text needs no parsing. The table sets the order
    // and a repeated code counts once: "published, draft" gives "Черновик, Опубликована".
    for (const auto &[key, text] : kGoodStatuses)
        if (codes.contains(QLatin1String(key)))
            texts << QString::fromUtf8(text);
    return texts.isEmpty() ? QStringLiteral("Неизвестный статус") : texts.join(QStringLiteral(", "));
}

QString FeedRejectionText(const NkFeedState &state)
{
    QString text = QStringLiteral("Запрос отклонен по причине: ") + QLatin1String(kCrLf) + state.commonError
                   + QLatin1String(kCrLf);
    // An item without errors adds no line, so its GTIN isn't named.
    for (const NkFeedItemErrors &item : state.items)
        for (const QString &error : item.errors)
            text += item.gtin + QStringLiteral("  ") + error + QLatin1String(kCrLf);
    return text;
}

QString NkCallName(NkCall call)
{
    const NkEndpoint &e = Endpoint(call);
    return QString::fromLatin1(e.method) + QLatin1Char(' ') + QString::fromLatin1(e.path);
}

QString NkUnreadableReplyText(int status, NkCall call)
{
    // Both values go into one arg call, so a percent sign in the call's path can't be taken for a
    // placeholder.
    return QStringLiteral("Не удалось прочитать ответ Национального каталога (статус %1) на запрос %2")
        .arg(QString::number(status), NkCallName(call));
}

QString XMLtoString(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == QLatin1Char('&')) {
            for (const auto &[reference, character] : kReferences) {
                const QLatin1String r(reference);
                // Near the end of the text mid gives a shorter piece, which matches no entry, so a
                // cut-off "&am" is copied as it stands.
                if (QStringView(text).mid(i, r.size()).compare(r, Qt::CaseInsensitive) == 0) {
                    out += QLatin1Char(character);
                    i += r.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += text[i++];
    }
    return out;
}

QString QuotesToEntities(const QString &text)
{
    // The replacement works in place, hence the copy. Ampersands aren't touched, so an "&quot;"
    // already in the text stays the same.
    return QString(text).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

QString Capitalize(const QString &text)
{
    QString out = text;
    // Position alone decides, not the first letter: " ABC" with a leading blank becomes " abc".
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = CaseOf(out[i], i == 0);
    return out;
}

} // namespace nk
