// The catalogue's texts: statuses, feed and card states, the rejected feed, the entity
// decoding of listed names and the capital letter of a value.
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"

#include <gtest/gtest.h>

using namespace nk;

TEST(CatalogueTexts, HttpStatuses)
{
    // Status 0 stands for a request that was not sent. A status missing from the table gets the
    // common text at the end of the list, and that includes 201, although HTTP counts it a
    // success, and the negative -1.
    const struct {
        int status;
        const char *text;
    } cases[] = {
        {0, "Запрос не отправлен. Проверьте доступность интернета"},
        {200, "ОК"},
        {304, "Страница не изменилась"},
        {400, "Ошибка в параметрах запроса"},
        {401, "Не авторизован, в запросе отсутствует apikey/token"},
        {403, "Нет доступа к запрашиваемой информации"},
        {404, "Запрашиваемая информация не найдена"},
        {413, "Размер запроса превышает лимит"},
        {429, "Превышен лимит запросов к API"},
        {500, "Внутренняя ошибка сервера"},
        {501, "Метод не существует"},
        {503, "Сервис недоступен. Повторите запрос позже"},
        {502, "Не известная ошибка"},
        {201, "Не известная ошибка"},
        {-1, "Не известная ошибка"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NkHttpStatusText(c.status), QString::fromUtf8(c.text)) << c.status;
    // A form words status 0 itself; other statuses keep the table's text.
    const QString own = QStringLiteral("Национальный каталог не доступен");
    EXPECT_EQ(NkHttpStatusText(0, own), own);
    EXPECT_EQ(NkHttpStatusText(404, own), QStringLiteral("Запрашиваемая информация не найдена"));
}

TEST(CatalogueTexts, FeedAndCardStates)
{
    // The feed state is matched with its case: "Rejected" is a refusal, while "rejected" falls to
    // the waiting text together with "Processing" and the empty state.
    const struct {
        const char *state;
        const char *text;
    } feeds[] = {
        {"Received", "На модерации"},    {"Moderated", "Прошел модерацию"}, {"Signed", "Подписан"},
        {"Rejected", "Запрос отклонен"}, {"rejected", "Ожидает обработки"}, {"Processing", "Ожидает обработки"},
        {"", "Ожидает обработки"},
    };
    for (const auto &c : feeds)
        EXPECT_EQ(NkFeedStatusText(QString::fromUtf8(c.state)), QString::fromUtf8(c.text)) << c.state;

    // The whole code only: no part of it, nor "archived".
    const struct {
        const char *code;
        const char *text;
    } goods[] = {
        {"draft", "Черновик"},
        {"moderation", "На модерации"},
        {"errors", "Требует изменений"},
        {"notsigned", "Ожидает подписания"},
        {"published", "Опубликована"},
        {"archived", "Не известно"},
        {"draft,errors", "Не известно"},
        {"Draft", "Не известно"},
        {"", "Не известно"},
    };
    // The fallback is worded differently from that of GoodStatusListText below, "Не известно"
    // against "Неизвестный статус", so the two can't share one constant.
    for (const auto &c : goods)
        EXPECT_EQ(GoodStatusText(QString::fromUtf8(c.code)), QString::fromUtf8(c.text)) << c.code;

    // Anywhere in the text, in the table's order whatever the text's.
    const struct {
        const char *codes;
        const char *text;
    } lists[] = {
        {"draft,errors", "Черновик, Требует изменений"},
        {"[\"errors\",\"draft\"]", "Черновик, Требует изменений"},
        {"archived", "В архиве"},
        {"notsigned,published,moderation", "На модерации, Ожидает подписания, Опубликована"},
        {"", "Неизвестный статус"},
        {"unknown", "Неизвестный статус"},
    };
    // The codes are searched for inside the text, so a JSON array works as well as a comma list.
    // For ["errors","draft"] the draft is told first because the table has it first. Archived has
    // a text here, though GoodStatusText does not know it.
    for (const auto &c : lists)
        EXPECT_EQ(GoodStatusListText(QString::fromUtf8(c.codes)), QString::fromUtf8(c.text)) << c.codes;
}

TEST(CatalogueTexts, RejectedFeed)
{
    // The first item carries two errors and gives two lines, its GTIN repeated in front of both;
    // the second has an empty error list and gives none. The common error stands on a line of its
    // own before them.
    const NkFeedState withItems = NkReadFeedState(
        QStringLiteral(R"({"result":{"status":"Rejected","error_details":{"commonError":"Ошибка фида","items":[)"
                       R"({"gtin":"04600000000011","errors":[{"text":"Нет ТН ВЭД"},{"text":"Нет бренда"}]},)"
                       R"({"gtin":"04600000000028","errors":[]}]}}})"));
    EXPECT_EQ(FeedRejectionText(withItems), QStringLiteral("Запрос отклонен по причине: \r\nОшибка фида\r\n"
                                                           "04600000000011  Нет ТН ВЭД\r\n"
                                                           "04600000000011  Нет бренда\r\n"));
    // Without items (or with a list that can't be read) the list stays empty.
    for (const char *reply : {R"({"result":{"status":"Rejected","error_details":{"commonError":"Ошибка фида"}}})",
                              R"({"result":{"status":"Rejected","error_details":{"commonError":"Ошибка фида",)"
                              R"("items":"broken"}}})"})
        EXPECT_EQ(FeedRejectionText(NkReadFeedState(QString::fromUtf8(reply))),
                  QStringLiteral("Запрос отклонен по причине: \r\nОшибка фида\r\n"))
            << reply;
}

TEST(CatalogueTexts, EntitiesAreDecodedOnce)
{
    // Decoding is one pass that does not look again at what it produced: "&amp;lt;" gives "&lt;"
    // and stops there. Names match in either case, but an entity needs its ampersand and its
    // semicolon, so "amp;" and "&am" stay. The five decimal forms shown are decoded, while the
    // hexadecimal one and &nbsp; are left as they are. In "&&amp;&" the loose ampersands are kept
    // and the entity between them is still decoded.
    const struct {
        const char *text;
        const char *decoded;
    } cases[] = {
        {"&amp;lt;", "&lt;"},
        {"&amp;", "&"},
        {"Clamp;", "Clamp;"},
        {"amp;", "amp;"},
        {"&AMP;quot;", "&quot;"},
        {"&LT;b&Gt;", "<b>"},
        {"&#60;&#62;&#38;&#39;&#34;", "<>&'\""},
        {"&apos;&quot;", "'\""},
        {"ООО &quot;Ромашка&quot; &amp; Ко", "ООО \"Ромашка\" & Ко"},
        {"&nbsp;&#x41;&", "&nbsp;&#x41;&"},
        {"a & b", "a & b"},
        {"&am", "&am"},
        {"&&amp;&", "&&&"},
        {"&gt;&lt;", "><"},
        {"&apos;a&apos;", "'a'"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XMLtoString(QString::fromUtf8(c.text)), QString::fromUtf8(c.decoded)) << c.text;
    // A name's quotes survive the list row and back.
    const QString name = QStringLiteral("Платье \"Лето\" &amp; \"Зима\"");
    // QuotesToEntities changes the quotes and leaves the "&amp;" already in the name, so decoding
    // brings the quotes back and turns that entity into a plain ampersand too.
    EXPECT_EQ(XMLtoString(QuotesToEntities(name)), QStringLiteral("Платье \"Лето\" & \"Зима\""));
    EXPECT_EQ(QuotesToEntities(QStringLiteral("a\"b\"")), QStringLiteral("a&quot;b&quot;"));
}

TEST(CatalogueTexts, CapitalizeTakesTheLettersOfTheCodePage)
{
    // The first character is raised and the rest lowered. A digit uses up the first place, so "1
    // ШТ" becomes "1 шт" with no capital. The Ukrainian and Belarusian letters change case as
    // well; a letter outside the code page keeps its case at any position, as the capitals after α
    // show.
    const struct {
        const char *text;
        const char *capital;
    } cases[] = {
        {"пЛАТЬЕ ЖЕНСКОЕ", "Платье женское"},
        {"cOTTON BLEND", "Cotton blend"},
        {"ёЛКА", "Ёлка"},
        {"ЁЖИК В ТУМАНЕ", "Ёжик в тумане"},
        {"1 ШТ", "1 шт"},
        {"ґЇІЎ", "Ґїіў"},
        {"αΒΓ", "αΒΓ"}, // Greek is no letter of the code page: kept
        {"ä", "ä"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Capitalize(QString::fromUtf8(c.text)), QString::fromUtf8(c.capital)) << c.text;
}
