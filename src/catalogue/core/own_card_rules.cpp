/*
 * Sorts the cards a participant's list query brings and turns them into table rows, texts and
 * editor entries. KeptInList filters a listed card by its TN VED, ListedRow lays it out as a row,
 * and StatusFilterEntries later reads the detailed-status column of such rows. FurtherPages and
 * ListGoesOnAfter steer the paging and share one page size. The country, permit and kind functions
 * turn values of a single card into what the editor shows. Nothing here keeps state between calls:
 * what differs by group comes in with OwnCardRules or the descriptor.
 */
#include "catalogue/core/own_card_rules.h"

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/common_card_kinds.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/json_reply.h"

namespace nk {

namespace {

// Both the step between page offsets and the measure of a full page. The 1000 in AllPagesQuestion
// and FirstPageOnlyText is written out in their texts, so a change here has to be made there too.
constexpr int kPageSize = 1000;

// The statuses the filter offers beside "Любой статус", in the box's order.
const char *const kFilterStatuses[] = {"Опубликована", "На модерации",      "Ожидает подписания",
                                       "Черновик",     "Требует изменений", "В архиве"};

} // namespace

QList<ListStatus> ListStatuses()
{
    return {{QStringLiteral("Любой статус"), QString()},
            {QStringLiteral("Опубликована"), QStringLiteral("published")},
            {QStringLiteral("Черновик"), QStringLiteral("draft")},
            {QStringLiteral("В архиве"), QStringLiteral("archived")}};
}

// The comparison is exact, and an entry that ListStatuses does not hold gives the same empty value
// as "Любой статус". "На модерации" is such an entry: the status filter offers it, the query does
// not.
QString GoodStatusOf(const QString &entry)
{
    for (const ListStatus &s : ListStatuses())
        if (s.entry == entry)
            return s.goodStatus;
    return QString();
}

bool InListHeadings(const OwnCardRules &rules, const QString &tnved)
{
    const QString heading = tnved.left(4);
    // left(4) returns a shorter code whole, so the size check keeps a two-digit code from counting
    // as a heading; such a code can enter only through the other rules of KeptInList.
    return heading.size() == 4 && rules.listHeadings.contains(heading);
}

bool KeptInList(const OwnCardRules &rules, const QString &tnved, bool firstPage)
{
    if (InListHeadings(rules, tnved) || rules.listCodes.contains(tnved))
        return true;
    // Every string starts with the empty string, so an empty prefix would keep every card if it
    // were not skipped; the same holds for the empty parts below.
    for (const QString &prefix : rules.listPrefixes)
        if (!prefix.isEmpty() && tnved.startsWith(prefix))
            return true;
    // These parts count on the first page only: a card kept by nothing else is dropped when it
    // comes on a later page.
    if (firstPage)
        for (const QString &part : rules.firstPageContains)
            if (!part.isEmpty() && tnved.contains(part))
                return true;
    return false;
}

ListRange ListRangeOf(const OwnCardRules &rules, const QDate &start, const QTime &startTime, const QDate &stop,
                      const QTime &stopTime)
{
    // The last day is included up to its last second, and the pickers' times passed in are
    // ignored.
    if (!rules.listTimes)
        return {QDateTime(start, QTime(0, 0, 0)), QDateTime(stop, QTime(23, 59, 59))};
    return {QDateTime(start, startTime), QDateTime(stop, stopTime)};
}

QString AllPagesQuestion(const QString &statusEntry, int total)
{
    // The total is put into its own piece before the pieces are joined, so a "%1" inside the
    // status entry would stay as it is.
    return QStringLiteral("ВНИМАНИЕ!!!\r\nУ Вас более 1 000 карточек в статусе ") + statusEntry
           + QStringLiteral(" ( Всего: %1 )").arg(total) + QStringLiteral("\r\nВы уверены что хотите увидеть их все?");
}

QString FirstPageOnlyText()
{
    return QStringLiteral("В таблице будут видимы только 1000 карточек");
}

QStringList ListedRow(const NkListedCard &card, int number, bool firstStatusOnly)
{
    const qsizetype blank = card.updatedDate.indexOf(QLatin1Char(' '));
    // A status that holds two codes is shown by its first, so the filter and the colours take it.
    const auto statusText = [firstStatusOnly](const QString &codes) {
        const QString texts = GoodStatusListText(codes);
        // "Черновик, На модерации" becomes "Черновик"; a text without the separator stays whole.
        return firstStatusOnly ? texts.section(QStringLiteral(", "), 0, 0) : texts;
    };
    // The order is the table's column order. StatusFilterEntries finds the detailed status by its
    // place, column 5, so a value inserted before it must move that number as well.
    return {QString::number(number),
            card.gtin,
            XMLtoString(card.goodName),
            XMLtoString(card.brandName),
            statusText(card.goodStatus),
            statusText(card.goodDetailedStatus),
            card.goodId,
            blank < 0 ? card.updatedDate : card.updatedDate.left(blank),
            blank < 0 ? QString() : card.updatedDate.mid(blank + 1)};
}

QStringList StatusFilterEntries(const StringTable &table)
{
    constexpr int kDetailCol = 5;
    QStringList entries{QStringLiteral("Любой статус")};
    for (const char *status : kFilterStatuses) {
        const QString text = QString::fromUtf8(status);
        // The search stops at the first row that holds the status, so each entry is added once. It
        // looks for a piece of the cell, not the whole, because a cell may list several statuses.
        // A table with only its title row offers "Любой статус" alone.
        for (int row = 1; row < table.RowCount(); ++row)
            if (table.Cells(kDetailCol, row).contains(text)) {
                entries << text;
                break;
            }
    }
    return entries;
}

QList<int> FurtherPages(int total, bool toTotalThousands)
{
    QList<int> offsets;
    // The integer division comes first and drops the remainder: 2500 gives 2000. With a total of
    // 2000 the thousands rule yields offsets 1000 and 2000, the other rule ends at 1999 and yields
    // 1000 only. A total of 1000 or less gives no offsets by either rule.
    const int last = toTotalThousands ? (total > kPageSize ? total / kPageSize * kPageSize : 0) : total - 1;
    for (int offset = kPageSize; offset <= last; offset += kPageSize)
        offsets << offset;
    return offsets;
}

bool ListGoesOnAfter(qsizetype brought)
{
    return brought == kPageSize;
}

QString CardKindOf(const CardDescriptor &d, const NkCardObject &card)
{
    // The catalogue's kinds, not the list's places: a group without kits lists three kinds.
    const KindOrder order = d.cardKindRules.readOrder;
    return KindOfFlags(order == KindOrder::OfGroup ? KindOrder::LastFlagWins : order, FlagsOfCard(card));
}

// Reads the descriptor's editorKindOrder, where CardKindOf reads cardKindRules.readOrder, so one
// card may get different kinds from the two.
QString EditorCardKindOf(const CardDescriptor &d, const NkCardObject &card)
{
    // The marketplace editor leaves a technical card with no kind selected: its list has none.
    if (d.editorKindOrder == KindOrder::TechSimSet && card.isTechGtin)
        return QString();
    return KindOfCard(d, d.editorKindOrder, card);
}

// "N1:::2023-05-10" splits at the first ":::" into "N1" and "10.05.2023". The date is not checked:
// hasDate only says that the mark was found, and "N1:::" gives the date ".." with hasDate true.
NumberAndDate SplitNumberAndDate(const QString &value)
{
    const qsizetype mark = value.indexOf(QLatin1String(":::"));
    if (mark < 0)
        return {value, QString(), false};
    const QString date = value.mid(mark + 3);
    // "yyyy-mm-dd" rearranged by its places, as the table has always written it.
    return {value.left(mark), date.mid(8, 2) + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.') + date.left(4),
            true};
}

bool CountryEntryNames(const QString &entry, const QString &country)
{
    // "643: РОССИЯ (RU|RUS)": the number before ": ", the letter codes in the last brackets
    // (a name may hold brackets of its own: "ВИРГИНСКИЕ ОСТРОВА (США) (VI|VIR)").
    const qsizetype colon = entry.indexOf(QLatin1String(": "));
    const QString number = colon < 0 ? QString() : entry.left(colon);
    QString name = colon < 0 ? entry : entry.mid(colon + 2);
    QStringList codes;
    const qsizetype open = name.lastIndexOf(QLatin1String(" ("));
    // For "643: РОССИЯ (RU|RUS)" the name is cut at 6, leaving "РОССИЯ" and the codes "RU" and
    // "RUS". Brackets without "|" are part of the name and stay in it.
    if (open >= 0 && name.endsWith(QLatin1Char(')'))) {
        const QString inside = name.mid(open + 2, name.size() - open - 3);
        if (inside.contains(QLatin1Char('|'))) {
            codes = inside.split(QLatin1Char('|'));
            name.truncate(open);
        }
    }
    // Codes are compared whole, so "RU" does not match "NRU". The check for an empty number keeps
    // an entry without one from matching an empty country.
    return name == country || (!number.isEmpty() && number == country) || codes.contains(country);
}

QString CountryEntry(const QStringList &countries, const QString &value)
{
    QString country = value.trimmed().toUpper();
    if (country == QStringLiteral("КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)"))
        country = QStringLiteral("КИТАЙ");
    if (country == QStringLiteral("США"))
        country = QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ");
    // Every entry contains the empty string, so without this return the second loop would choose
    // the first country for an empty value.
    if (country.isEmpty())
        return QString();
    // A whole name or code first: as a piece of text "RU" is in "НАУРУ (NR|NRU)" and "ЛИВИЯ" in
    // "БОЛИВИЯ, ...". A typed piece still finds the first entry that holds it.
    for (const QString &entry : countries)
        if (CountryEntryNames(entry, country))
            return entry;
    for (const QString &entry : countries)
        if (entry.contains(country))
            return entry;
    return QString();
}

// The first field with the country role decides. Without one the list is empty, and CountryEntry
// then finds nothing for any value.
QStringList CountriesOf(const CardDescriptor &d)
{
    for (const EditorField &f : d.fields)
        if (f.role == FieldRole::Country)
            return f.list;
    return {};
}

QString NoCardsText(const QString &statusEntry)
{
    return QStringLiteral("У Вас нет карточек в статусе: ") + statusEntry;
}

// The status entry is joined on directly, so a group's own text has to end with its colon and
// blank.
QString NoCardsText(const OwnCardRules &rules, const QString &statusEntry)
{
    return rules.noCardsText.isEmpty() ? NoCardsText(statusEntry) : rules.noCardsText + statusEntry;
}

QString ListRefusalText(int status, const QString &reply, const QString &status0Text)
{
    QString errors = NkErrorsText(reply);
    const nlohmann::json parsed = ParseReply(reply);
    // When no error texts were read, the "result" member is shown as raw JSON, a string with its
    // quotes. The contains check must come first: reading a missing key of a constant object is
    // undefined in nlohmann::json.
    if (errors.isEmpty() && parsed.is_object() && parsed.contains("result"))
        errors = QString::fromStdString(parsed["result"].dump());
    // Here the reply is also read as a list for its total, and the user is told to change the date
    // range instead of being shown the status.
    if (status == 413)
        return errors + QStringLiteral("Количество Ваших карточек в Национальном каталоге ")
               + QString::number(NkReadProductList(reply).total) + QLatin1String(kCrLf)
               + QStringLiteral("Измените диапазон дат запроса в настройках и повторите запрос");
    return QStringLiteral("Ошибка (%1) при запросе карточек. ").arg(status) + NkHttpStatusText(status, status0Text)
           + QLatin1String(kCrLf) + errors;
}

QString LaterPageText(int status, const QString &status0Text)
{
    return QStringLiteral("Ошибка (%1) при запросе карточек. Описание: ").arg(status)
           + NkHttpStatusText(status, status0Text);
}

QString RateLimitText(int seconds)
{
    // Default rules supply the standard second line, so 30 seconds end the message with "через 30
    // сек.".
    return RateLimitText(OwnCardRules{}, seconds);
}

QString RateLimitText(const OwnCardRules &rules, int seconds)
{
    return QStringLiteral("Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n")
           + rules.rateLimitLine + QString::number(seconds) + QStringLiteral(" сек.");
}

QString RateLimitText(const OwnCardRules &rules)
{
    Q_UNUSED(rules);
    return QStringLiteral("Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n"
                          "Повторите запрос позже");
}

QString LookupNoReplyText(const OwnCardRules &rules)
{
    return rules.lookupNoReply.isEmpty()
               ? QStringLiteral("Не удалось получить карточку. Национальный каталог не доступен")
               : rules.lookupNoReply;
}

} // namespace nk
