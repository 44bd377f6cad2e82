#pragma once
#include <QString>

struct NkFeedState;
enum class NkCall;

// The National Catalogue's texts: HTTP statuses, feed and card states, the rejected
// feed, and the small text routines of the card forms. The national system's status
// table of card look-ups is TrueApiStatusText (services/web_request.h).
namespace nk {

// A status without a reply, unless the form words it otherwise.
inline constexpr char kStatus0Text[] = "Запрос не отправлен. Проверьте доступность интернета";

// The text of an HTTP status of the catalogue; status 0 gives status0Text (a null
// text: kStatus0Text), and 504 status504Text where a form words it (else as any unlisted status).
QString NkHttpStatusText(int status, const QString &status0Text = QString(), const QString &status504Text = QString());
// "Received", "Moderated", "Signed", "Rejected"; anything else "Ожидает обработки".
QString NkFeedStatusText(const QString &state);
// The whole code of a card status: "draft" -> "Черновик", ...; else "Не известно".
QString GoodStatusText(const QString &code);
// Every status code found anywhere in the text, in the table's order, joined by ", ";
// "Неизвестный статус" when none is.
QString GoodStatusListText(const QString &codes);
// "Запрос отклонен по причине: " CR LF, the common error, CR LF, then a line
// "<gtin>  <text>" CR LF for every error of every item.
QString FeedRejectionText(const NkFeedState &state);

// A call as the user may look it up in the exchange log: "GET /v3/feed-status".
QString NkCallName(NkCall call);
// A reply that isn't what the call answers (a page of the server's, a cut-off body, a
// member of another kind): the status and the call named.
QString NkUnreadableReplyText(int status, NkCall call);

// XML character references back to characters: &lt; &#60; &gt; &#62; &amp; &#38;
// &apos; &#39; &quot; &#34;, letter case aside, each decoded once in one pass from the
// left: "&amp;lt;" gives "&lt;", and an "amp;" without its "&" stays.
QString XMLtoString(const QString &text);
// Every double quote as "&quot;".
QString QuotesToEntities(const QString &text);
// The first character in upper case, the rest in lower case; letters of the code page
// 1251 only (Latin, Cyrillic with ё), other characters as they are.
QString Capitalize(const QString &text);

} // namespace nk
