/*
 * Holds the shared feed messages and bundles two of them with the accepted kinds and polling waits
 * into one FeedSending. The %1 and %2 marks are left in the texts, so whoever shows a message must
 * fill them in first.
 */
#include "catalogue/core/common_feed_texts.h"

namespace nk {

QString UnitOrTechnicalOnlyRefusal()
{
    return QStringLiteral("Для маркировки допустимо создание карточек товаров и технических карточек \r\n"
                          "Первая строка с неверным признаком %1 Признак: %2\r\n"
                          "Исправьте ошибки в шаблоне и загрузите его заново");
}

QString TooManyCardsInFeed()
{
    return QStringLiteral("Количество карточек в одном запросе не может превышать %1\r\n"
                          "Разделите таблицу на части и попробуйте снова");
}

FeedSending UnitOrTechnicalFeedSending()
{
    FeedSending s;
    // The same two kinds that the refusal text names; extending this list means rewording that
    // text.
    s.tableKinds = {QStringLiteral("Единица товара"), QStringLiteral("Техническая карточка")};
    s.tableKindRefusal = UnitOrTechnicalOnlyRefusal();
    s.tooManyCards = TooManyCardsInFeed();
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет");
    s.pollWaitMs = 5000;
    s.rowPollWaitMs = 3000;
    return s;
}

void ProductCardsSetsWords(SetRules &sets)
{
    // Both texts end with a space so that the feed id can follow directly. The other members of
    // the rules are left as they were.
    sets.sentText = QStringLiteral("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ");
    sets.draftsText = QStringLiteral("Черновики карточек товаров успешно созданы. Присвоен feed_id ");
}

} // namespace nk
