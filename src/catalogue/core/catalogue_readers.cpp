/*
 * Reads the catalogue's JSON replies into plain structures. Most readers take the reply's `result`
 * through Result and then pick members that may be absent or of another type, so a `read` flag
 * tells separately whether the expected shape was there. The two card lists go through
 * ReadReplyList instead, which hands over one element at a time and returns the rest of the reply
 * for the flags and totals. RetryAfterSeconds stands apart and works on header lines.
 */
#include "catalogue/core/catalogue_readers.h"

#include "core/text_helpers.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace {

using json = nlohmann::json;

// The reply's `result`, or null when there is none.
json Result(const json &reply)
{
    // A reply that could not be parsed is not an object either, so it ends here as null, the same
    // as one without `result`.
    if (!reply.is_object())
        return json();
    const auto it = reply.find("result");
    return it == reply.end() ? json() : *it;
}

json Result(const QString &reply)
{
    return Result(ParseReply(reply));
}

json Member(const json &object, const char *key)
{
    // Any JSON value is accepted and a miss gives null, so lookups can be chained without testing
    // each level.
    if (!object.is_object())
        return json();
    const auto it = object.find(key);
    return it == object.end() ? json() : *it;
}

// A flag of a card: true, a number other than 0, or the text "true" / "1".
bool Flag(const json &card, const char *key)
{
    const json value = Member(card, key);
    if (value.is_boolean())
        return value.get<bool>();
    // Numbers and texts follow different rules: the number 2 is true, the text "2" is not. Null, a
    // missing member, lists and objects are false.
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    }
    return false;
}

QStringList Messages(const json &result)
{
    QStringList messages;
    // An error may be an object with a message, a plain text or something else; the last is kept
    // as its JSON, so the number 404 shows as "404" and no entry is lost.
    for (const json &error : ArrayOrEmpty(result, "errors"))
        messages << (error.is_object() ? MemberText(error, "message")
                                       : (error.is_string() ? QString::fromStdString(error.get<std::string>())
                                                            : QString::fromStdString(error.dump())));
    return messages;
}

NkCardObject CardOf(const json &card)
{
    // Builds a card member by member, for NkReadCards. The captured reference is used only within
    // this call.
    const auto text = [&card](const char *key) { return MemberText(card, key); };
    NkCardObject c;
    c.goodId = text("good_id");
    c.goodName = text("good_name");
    c.brandName = text("brand_name");
    c.goodStatus = text("good_status");
    const json detailed = Member(card, "good_detailed_status");
    // The detailed status may be a list of codes or a single value; both end up as a list. When it
    // is null or missing, the list stays empty and does not get one empty text.
    if (detailed.is_array()) {
        for (const json &code : detailed)
            c.goodDetailedStatus << (code.is_string() ? QString::fromStdString(code.get<std::string>())
                                                      : QString::fromStdString(code.dump()));
    } else if (!detailed.is_null()) {
        c.goodDetailedStatus << text("good_detailed_status");
    }
    c.isKit = Flag(card, "is_kit");
    c.isSet = Flag(card, "is_set");
    c.isTechGtin = Flag(card, "is_tech_gtin");
    c.isSim = Flag(card, "is_sim");
    c.createDate = text("create_date");
    c.firstSignDate = text("first_sign_date");
    c.updateDate = text("update_date");
    c.goodUrl = text("good_url");
    c.goodImg = text("good_img");
    // The nested lists keep the reply's order. Their entries are filled by position, so the order
    // of the texts here must match the member order of the structures.
    for (const json &id : ArrayOrEmpty(card, "identified_by"))
        c.identifiedBy.append(
            {MemberText(id, "type"), MemberText(id, "value"), MemberText(id, "level"), MemberText(id, "multiplier")});
    for (const json &category : ArrayOrEmpty(card, "categories"))
        c.categories << MemberText(category, "cat_name");
    for (const json &attr : ArrayOrEmpty(card, "good_attrs"))
        c.goodAttrs.append({MemberText(attr, "attr_id"), MemberText(attr, "attr_name"), MemberText(attr, "attr_value"),
                            MemberText(attr, "attr_value_type"), MemberText(attr, "gtin")});
    for (const json &member : ArrayOrEmpty(card, "set_gtins"))
        c.setGtins.append({MemberText(member, "gtin"), MemberText(member, "quantity")});
    return c;
}

} // namespace

QString NkFeedId(const QString &reply)
{
    return MemberText(Result(reply), "feed_id");
}

NkDrafts NkReadDrafts(const QString &reply)
{
    const json result = Result(reply);
    NkDrafts drafts;
    // Counts every draft from 1, good or not, so a wrong GTIN in the third draft is reported with
    // place 3.
    int place = 0;
    for (const json &draft : ArrayOrEmpty(result, "drafts")) {
        ++place;
        const QString gtin = MemberText(draft, "gtin");
        // An empty result from Gtin13 marks the GTIN as wrong; an accepted one is stored as it
        // came, not in the form Gtin13 returns.
        if (!nk::Gtin13(gtin).isEmpty())
            drafts.gtins << gtin;
        else
            drafts.wrong.append({place, gtin});
    }
    // The common error is read only when the reply listed no drafts; otherwise the lists alone
    // tell the outcome.
    if (drafts.gtins.isEmpty() && drafts.wrong.isEmpty())
        drafts.error = MemberText(result, "error");
    drafts.read = result.is_object();
    return drafts;
}

bool NkReplyUnreadable(const QString &reply)
{
    // An empty or blank reply does not count as unreadable; only text that fails to parse does.
    return !reply.trimmed().isEmpty() && ParseReply(reply).is_discarded();
}

QString NkErrorsText(const QString &reply)
{
    const json result = Result(reply);
    if (!result.is_object())
        return QString();
    QString text;
    // Each message ends with a line break, the last one too, so texts can be joined without a
    // separator.
    for (const json &error : ArrayOrEmpty(result, "errors"))
        text += MemberText(error, "message") + QLatin1String(kCrLf);
    return text;
}

NkModeration NkReadModeration(const QString &reply)
{
    const json result = Result(reply);
    // Filled by position: good id, error, feed id. A new member in the structure must not shift
    // them.
    return {MemberText(result, "good_id"), MemberText(result, "error"), MemberText(result, "feed_id")};
}

// A list of tens of megabytes is read card by card, without the tree of the whole reply.
NkCards NkReadCards(const QString &reply)
{
    // Both callbacks work on this one list: the first appends a card and skips elements that are
    // not objects, the second empties the list, discarding what was gathered until then.
    NkCards cards;
    const json rest = ReadReplyList(
        reply, {"result"},
        [&cards](const json &card) {
            if (card.is_object())
                cards.cards.append(CardOf(card));
        },
        [&cards] { cards.cards.clear(); });
    // An empty object as the reply means there is no card. The two flags cannot both be true,
    // because `read` needs a `result` list and an empty object has none.
    cards.noCard = rest.is_object() && rest.empty();
    cards.read = Member(rest, "result").is_array();
    return cards;
}

NkProductListPage NkReadProductList(const QString &reply)
{
    NkProductListPage page;
    // The path leads to `goods` inside `result`; the elements go to the callback, while `total`
    // and the errors are taken from what is returned.
    const json rest = ReadReplyList(
        reply, {"result", "goods"},
        [&page](const json &good) {
            const auto text = [&good](const char *key) { return MemberText(good, key); };
            NkListedCard card{text("tnved"),      text("gtin"),        text("good_name"),
                              text("brand_name"), text("good_status"), text("good_detailed_status"),
                              text("good_id"),    text("updated_date")};
            // Cards of a page mostly share their code, brand and statuses: a text equal to
            // the one of the card before shares its copy, which keeps a long page small.
            if (!page.goods.isEmpty()) {
                // QString shares its data on assignment, so equal texts end up in one buffer. The
                // reference points into the list, which append may move in memory, so it is used
                // only before the append.
                const NkListedCard &before = page.goods.constLast();
                for (auto member : {&NkListedCard::tnved, &NkListedCard::brandName, &NkListedCard::goodStatus,
                                    &NkListedCard::goodDetailedStatus, &NkListedCard::updatedDate})
                    if (card.*member == before.*member)
                        card.*member = before.*member;
            }
            page.goods.append(std::move(card));
        },
        [&page] { page.goods.clear(); });
    const json result = Result(rest);
    page.read = Member(result, "goods").is_array();
    // A total that is missing or not a whole number becomes 0, so `read` and not `total` tells
    // whether the page arrived.
    page.total = MemberText(result, "total").toInt();
    page.errors = Messages(result);
    return page;
}

NkFeedState NkReadFeedState(const QString &reply)
{
    const json result = Result(reply);
    NkFeedState state;
    // Requires a JSON string: with a missing or numeric status `read` stays false, and
    // NkGetFeedStatus then shows the unreadable-reply text.
    state.read = Member(result, "status").is_string();
    state.status = MemberText(result, "status");
    const json details = Member(result, "error_details");
    state.commonError = MemberText(details, "commonError");
    for (const json &item : ArrayOrEmpty(details, "items")) {
        // An item is kept even when it lists no errors, so its GTIN is not lost.
        NkFeedItemErrors errors{MemberText(item, "gtin"), {}};
        for (const json &error : ArrayOrEmpty(item, "errors"))
            errors.errors << MemberText(error, "text");
        state.items.append(errors);
    }
    return state;
}

NkDocuments NkReadDocuments(const QByteArray &reply)
{
    // Parsed straight from the bytes, without a detour through QString; the view borrows the
    // reply's memory, which outlives the call to the parser.
    const json result = Result(ParseJsonText(std::string_view(reply.constData(), size_t(reply.size()))));
    NkDocuments documents;
    for (const json &xml : ArrayOrEmpty(result, "xmls")) {
        const json text = Member(xml, "xml");
        // The document stays as bytes because it is what gets signed, and a changed byte would
        // spoil the signature. An entry whose `xml` is not a text is still added, with empty
        // bytes.
        documents.xmls.append({MemberText(xml, "goodId"),
                               text.is_string() ? QByteArray::fromStdString(text.get<std::string>()) : QByteArray()});
    }
    documents.errors = Messages(result);
    documents.read = result.is_object();
    return documents;
}

NkPublication NkReadPublication(const QString &reply)
{
    const json result = Result(reply);
    NkPublication publication{MemberText(result, "signed"), Messages(result)};
    const json count = Member(result, "signed");
    // `signed` may come as a list, a number or a text: a list of two ids gives 2, the number 3
    // gives 3, " 5 " gives 5, and a text that is no number gives 0.
    if (count.is_array())
        publication.signedCount = int(count.size());
    else if (count.is_number())
        publication.signedCount = int(std::clamp(count.get<double>(), 0.0, 1e9));
    else
        publication.signedCount = publication.signedText.trimmed().toInt();
    publication.read = result.is_object();
    return publication;
}

std::optional<int> RetryAfterSeconds(const QString &headerText)
{
    for (const QString &line : SplitTextLines(headerText)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A colon at position 0 or none at all means the line has no header name. Names compare
        // without regard to case, as HTTP header names do.
        if (colon <= 0 || line.left(colon).trimmed().compare(QLatin1String("retry-after"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int seconds = line.mid(colon + 1).trimmed().toInt(&ok);
        // The first matching header decides. "Retry-After: 30" gives 30; the date form HTTP also
        // allows is not a number and gives 0, which still differs from the empty result for no
        // header.
        return ok ? seconds : 0;
    }
    return std::nullopt;
}
