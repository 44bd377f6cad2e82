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
    return heading.size() == 4 && rules.listHeadings.contains(heading);
}

bool KeptInList(const OwnCardRules &rules, const QString &tnved, bool firstPage)
{
    if (InListHeadings(rules, tnved) || rules.listCodes.contains(tnved))
        return true;
    for (const QString &prefix : rules.listPrefixes)
        if (!prefix.isEmpty() && tnved.startsWith(prefix))
            return true;
    if (firstPage)
        for (const QString &part : rules.firstPageContains)
            if (!part.isEmpty() && tnved.contains(part))
                return true;
    return false;
}

ListRange ListRangeOf(const OwnCardRules &rules, const QDate &start, const QTime &startTime, const QDate &stop,
                      const QTime &stopTime)
{
    if (!rules.listTimes)
        return {QDateTime(start, QTime(0, 0, 0)), QDateTime(stop, QTime(23, 59, 59))};
    return {QDateTime(start, startTime), QDateTime(stop, stopTime)};
}

QString AllPagesQuestion(const QString &statusEntry, int total)
{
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
        return firstStatusOnly ? texts.section(QStringLiteral(", "), 0, 0) : texts;
    };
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
        for (int row = 1; row < table.RowCount(); ++row)
            if (table.Cells(kDetailCol, row).contains(text)) {
                entries << text;
                break;
            }
    }
    return entries;
}

QList<int> FurtherPages(int total)
{
    QList<int> offsets;
    for (int offset = kPageSize; offset < total; offset += kPageSize)
        offsets << offset;
    return offsets;
}

QString CardKindOf(const CardDescriptor &d, const NkCardObject &card)
{
    if (d.cardKindRules.readOrder == CardReadOrder::KitTechSimSet) {
        if (card.isKit)
            return KitCardKind();
        if (card.isTechGtin)
            return TechCardKind();
        if (card.isSim)
            return card.isSet ? SimSetCardKind() : SimCardKind();
        return card.isSet ? SetCardKind() : UnitCardKind();
    }
    // The catalogue's kinds, not the list's places: a group without kits lists three kinds.
    QString kind = QStringLiteral("Единица товара");
    if (card.isKit)
        kind = QStringLiteral("Комплект");
    if (card.isSet)
        kind = QStringLiteral("Набор");
    if (card.isTechGtin)
        kind = QStringLiteral("Техническая карточка");
    return kind;
}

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

QString CountryEntry(const QStringList &countries, const QString &value)
{
    QString country = value.trimmed().toUpper();
    if (country == QStringLiteral("КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)"))
        country = QStringLiteral("КИТАЙ");
    if (country == QStringLiteral("США"))
        country = QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ");
    if (country.isEmpty())
        return QString();
    for (const QString &entry : countries)
        if (entry.contains(country))
            return entry;
    return QString();
}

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

QString NoCardsText(const OwnCardRules &rules, const QString &statusEntry)
{
    return rules.noCardsText.isEmpty() ? NoCardsText(statusEntry) : rules.noCardsText + statusEntry;
}

QString ListRefusalText(int status, const QString &reply, const QString &status0Text)
{
    QString errors = NkErrorsText(reply);
    const nlohmann::json parsed = ParseReply(reply);
    if (errors.isEmpty() && parsed.is_object() && parsed.contains("result"))
        errors = QString::fromStdString(parsed["result"].dump());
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
