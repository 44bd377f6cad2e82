// The own-card list's rows, its heading filter and status filter, the pages after the
// first, the card kind of a card, the permit's number and date and the country look-up.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/oksm_countries.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

// Checks the own-card rules on plain values, with no window and no service. A listed card becomes
// a row of nine cells, its heading decides whether it is kept, and the detailed statuses in the
// table become the entries of the status filter. Other tests cover the page offsets, the card
// kind, the split of a permit value, the country search and the refusal texts. The tests share
// nothing but this builder, whose brand carries an HTML entity so that each expected row also
// covers decoding.
NkListedCard OwnListed(const QString &name, const QString &updated, const QString &detail = "draft")
{
    return {"6203421100", "4600000000107", name, "Бренд &amp; Ко", "draft", detail, "77", updated};
}

} // namespace

TEST(OwnCardRules, ListTitlesAreTheNineOfTheList)
{
    // ListedRow fills its cells in this same order, and the status filter test writes to column 5,
    // "Подробный статус", so moving a title means changing those too.
    EXPECT_EQ(LpDescriptor().listColumns, QStringList({"№", "GTIN", "Наименование", "Товарный знак", "Статус",
                                                       "Подробный статус", "ID Товара", "Дата", "Время"}));
}

TEST(OwnCardRules, ListedRowSplitsTheMomentAndDecodesNameAndBrand)
{
    // The tariff code of the card does not appear in the row; it serves only the heading filter. A
    // detail holding a list of two codes becomes two phrases joined by a comma and a blank, the
    // form that StatusFilterEntries takes apart again.
    const struct {
        const char *name;
        NkListedCard card;
        QStringList row;
    } cases[] = {
        {"date and time",
         OwnListed("Платье", "2023-05-10 12:30:00"),
         {"3", "4600000000107", "Платье", "Бренд & Ко", "Черновик", "Черновик", "77", "2023-05-10", "12:30:00"}},
        {"a moment without a blank is all date",
         OwnListed("Платье", "2023-05-10"),
         {"3", "4600000000107", "Платье", "Бренд & Ко", "Черновик", "Черновик", "77", "2023-05-10", ""}},
        {"the time is everything after the first blank",
         OwnListed("Платье", "2023-05-10 12:30:00 +03"),
         {"3", "4600000000107", "Платье", "Бренд & Ко", "Черновик", "Черновик", "77", "2023-05-10", "12:30:00 +03"}},
        {"a name with blanks and quotes stays one cell",
         OwnListed("Платье &quot;Весна; лето&quot;", "2023-05-10 12:30:00", R"(["notsigned","errors"])"),
         {"3", "4600000000107", "Платье \"Весна; лето\"", "Бренд & Ко", "Черновик",
          "Требует изменений, Ожидает подписания", "77", "2023-05-10", "12:30:00"}},
    };
    // The 3 is the row's number and comes back as text in the first cell.
    for (const auto &c : cases)
        EXPECT_EQ(nk::ListedRow(c.card, 3), c.row) << c.name;
}

TEST(OwnCardRules, ListKeepsOnlyTheGroupsHeadings)
{
    const nk::OwnCardRules &rules = LpDescriptor().ownCards;
    EXPECT_EQ(rules.listHeadings,
              QStringList({"4203", "4304", "6101", "6102", "6103", "6104", "6105", "6106", "6110", "6112", "6113",
                           "6201", "6202", "6203", "6204", "6205", "6206", "6210", "6211", "6214", "6215", "6302"}));
    // A code is kept when it begins with one of the headings, whatever follows: "63021" and
    // "4304." pass through 6302 and 4304. Nothing is trimmed or searched for further in, so "
    // 6302" and "0630210000" are dropped, as is "630", which is shorter than a heading.
    const struct {
        const char *tnved;
        bool kept;
    } cases[] = {
        {"6302100000", true}, {"4203", true},        {"6109100000", false}, {"630", false},   {"", false},
        {"63021", true},      {"0630210000", false}, {"6215xxxxxx", true},  {" 6302", false}, {"4304.", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::InListHeadings(rules, QString::fromUtf8(c.tnved)), c.kept) << c.tnved;
}

TEST(OwnCardRules, StatusFilterOffersTheStatusesFoundInTheirOrder)
{
    // Nine columns by four rows, with cells addressed column first. Row 0 is the place of the
    // titles and stays empty here; it must add no entry to the filter.
    StringTable t(9, 4);
    t.SetCells(5, 1, "Черновик");
    t.SetCells(5, 2, "Требует изменений, Ожидает подписания");
    t.SetCells(5, 3, "Черновик");
    t.SetCells(4, 3, "В архиве"); // the status column is not what the filter offers
    // The order is not that of the table: "Черновик" stands in row 1 yet comes after "Ожидает
    // подписания" from row 2. The joined cell gives two entries, and the repeated "Черновик" gives
    // one.
    EXPECT_EQ(nk::StatusFilterEntries(t),
              QStringList({"Любой статус", "Ожидает подписания", "Черновик", "Требует изменений"}));
    // With only the title row there is still the entry for any status, so the filter is never
    // empty.
    EXPECT_EQ(nk::StatusFilterEntries(StringTable(9, 1)), QStringList{"Любой статус"});
}

TEST(OwnCardRules, StatusBoxAsksForItsStatus)
{
    QStringList entries, values;
    // Entry and value are gathered side by side, so the two expected lists must stay parallel:
    // "Черновик" at position 2 asks for "draft", and "Любой статус" goes with an empty value.
    for (const nk::ListStatus &s : nk::ListStatuses()) {
        entries << s.entry;
        values << s.goodStatus;
    }
    EXPECT_EQ(entries, QStringList({"Любой статус", "Опубликована", "Черновик", "В архиве"}));
    EXPECT_EQ(values, QStringList({"", "published", "draft", "archived"}));
}

TEST(OwnCardRules, PagesFollowTheTotal)
{
    // Offsets start at 1000 because the page at 0 has already told the total. An offset is listed
    // only while it is below the total: 2000 cards end with the page at 1000, while 1001 need that
    // page for a single card.
    const struct {
        int total;
        QList<int> offsets;
    } cases[] = {
        {2500, {1000, 2000}}, {2000, {1000}}, {1000, {}}, {1001, {1000}}, {0, {}}, {999, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::FurtherPages(c.total), c.offsets) << c.total;
    // To the total's thousands: the page at 2000 of a total of 2000 is asked too.
    const struct {
        // Only an exact multiple of 1000 above the first page differs from the table before: 2000
        // gains the offset 2000, but 1000 still gives no further page.
        int total;
        QList<int> offsets;
    } thousands[] = {
        {2500, {1000, 2000}}, {2000, {1000, 2000}}, {1000, {}}, {1001, {1000}}, {0, {}}, {999, {}},
    };
    for (const auto &c : thousands)
        EXPECT_EQ(nk::FurtherPages(c.total, true), c.offsets) << c.total;
}

TEST(OwnCardRules, LastTrueKindFlagWins)
{
    // The flags rank kit, set, tech, with the later one overriding: kit and set together give
    // "Набор", and tech wins over both. With no flag the card is a single item.
    const struct {
        bool kit, set, tech;
        const char *kind;
    } cases[] = {
        {false, false, false, "Единица товара"},
        {true, false, false, "Комплект"},
        {false, true, false, "Набор"},
        {true, false, true, "Техническая карточка"},
        {true, true, false, "Набор"},
        {true, true, true, "Техническая карточка"},
    };
    for (const auto &c : cases) {
        NkCardObject card;
        card.isKit = c.kit;
        card.isSet = c.set;
        card.isTechGtin = c.tech;
        EXPECT_EQ(nk::CardKindOf(LpDescriptor(), card), QString::fromUtf8(c.kind)) << c.kind;
    }
}

TEST(OwnCardRules, PermitValueSplitsIntoNumberAndDate)
{
    // The separator is exactly three colons, and the date after it turns from year-month-day into
    // day.month.year. Without the separator the whole text is the number, so "N1::2023-12-01"
    // keeps its date inside. A value that starts with the separator has an empty number but still
    // has a date.
    const struct {
        const char *value;
        const char *number;
        const char *date;
        bool hasDate;
    } cases[] = {
        {"ЕАЭС N RU Д-RU.АБ12.В.00001/24:::2024-02-29", "ЕАЭС N RU Д-RU.АБ12.В.00001/24", "29.02.2024", true},
        {"РОСС RU.0001", "РОСС RU.0001", "", false},
        {":::2023-12-01", "", "01.12.2023", true},
        {"N1::2023-12-01", "N1::2023-12-01", "", false},
    };
    for (const auto &c : cases) {
        const nk::NumberAndDate split = nk::SplitNumberAndDate(QString::fromUtf8(c.value));
        EXPECT_EQ(split.number, QString::fromUtf8(c.number)) << c.value;
        EXPECT_EQ(split.date, QString::fromUtf8(c.date)) << c.value;
        EXPECT_EQ(split.hasDate, c.hasDate) << c.value;
    }
}

TEST(OwnCardRules, CountryIsFoundInTheCountryList)
{
    // The order matters: the islands stand before the United States, so a plain search for "США"
    // would stop at 850. The last entry has no codes in brackets and must still be found by name.
    const QStringList countries{"036: АВСТРАЛИЯ (AU|AUS)",
                                "156: КИТАЙ (CN|CHN)",
                                "643: РОССИЯ (RU|RUS)",
                                "850: ВИРГИНСКИЕ ОСТРОВА (США) (VI|VIR)",
                                "840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)",
                                "999: БЕЗ КОДА"};
    const struct {
        // Case and outer blanks do not count. Entry 840 does not contain "США" and entry 156 does
        // not contain "КНР", so those two answers cannot come from searching the text of the
        // entries. An unknown or empty value gives an empty entry.
        const char *value;
        const char *entry;
    } cases[] = {
        {"КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)", "156: КИТАЙ (CN|CHN)"},
        {"  россия ", "643: РОССИЯ (RU|RUS)"},
        {"КИТАЙ", "156: КИТАЙ (CN|CHN)"},
        {"АТЛАНТИДА", ""},
        {"", ""},
        {"без кода", "999: БЕЗ КОДА"},
        {" сша", "840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)"}, // not the islands whose name holds it
        {"ВИРГИНСКИЕ ОСТРОВА", "850: ВИРГИНСКИЕ ОСТРОВА (США) (VI|VIR)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::CountryEntry(countries, QString::fromUtf8(c.value)), QString::fromUtf8(c.entry)) << c.value;
}

// A card's country, by name or by the two letters the feeds send, is found by its whole name or
// code before a piece of text: the editor shows that country and a resent card carries its code.
TEST(OwnCardRules, CountryIsFoundByItsWholeNameOrCode)
{
    const QStringList countries = OksmCountryItems();
    const struct {
        // Against the full list a short value such as "IN" or "RU" must match a whole code, in two
        // letters, three letters or digits, before any text is searched.
        const char *value;
        const char *entry;
        const char *code; // the 2630 sent back
    } cases[] = {
        {"РОССИЯ", "643: РОССИЯ (RU|RUS)", "RU"},
        {"ЛИВИЯ", "434: ЛИВИЯ (LY|LBY)", "LY"}, // not "БОЛИВИЯ, ..."
        {"САМОА", "882: САМОА (WS|WSM)", "WS"}, // not "АМЕРИКАНСКОЕ САМОА"
        {"RU", "643: РОССИЯ (RU|RUS)", "RU"},   // not "НАУРУ (NR|NRU)"
        {"US", "840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)", "US"},
        {"IN", "356: ИНДИЯ (IN|IND)", "IN"},
        {"КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)", "156: КИТАЙ (CN|CHN)", "CN"},
        {" ru ", "643: РОССИЯ (RU|RUS)", "RU"},
        {"RUS", "643: РОССИЯ (RU|RUS)", "RU"},
        {"643", "643: РОССИЯ (RU|RUS)", "RU"},
        {"США", "840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)", "US"},
        {"ВИРГИНСКИЕ ОСТРОВА (США)", "850: ВИРГИНСКИЕ ОСТРОВА (США) (VI|VIR)", "VI"},
        // A piece of a name still finds the first entry that holds it.
        {"БОЛИВИЯ", "068: БОЛИВИЯ, МНОГОНАЦИОНАЛЬНОЕ ГОСУДАРСТВО (BO|BOL)", "BO"},
        {"ВИРГИНСКИЕ", "092: ВИРГИНСКИЕ ОСТРОВА (БРИТАНСКИЕ) (VG|VGB)", "VG"},
        {"АТЛАНТИДА", "", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QString entry = nk::CountryEntry(countries, QString::fromUtf8(c.value));
        EXPECT_EQ(entry, QString::fromUtf8(c.entry));
        // The code is taken from the entry just found, so an empty entry must give an empty code.
        EXPECT_EQ(nk::CountryAlpha2(entry), QString::fromUtf8(c.code));
    }
    // Every country of the list by each of its names and codes.
    for (const OksmCountry &c : OksmCountries()) {
        // The index comes from the element's address, so c has to stay a reference into the list,
        // and OksmCountryItems must keep the same order and length as OksmCountries.
        const QString own = countries[&c - OksmCountries().data()];
        // Each value must lead back to its own country, so a name or code shared by two countries
        // would fail here for the later one.
        for (const char *value : {c.name, c.alpha2, c.alpha3, c.code})
            EXPECT_EQ(nk::CountryEntry(countries, QString::fromUtf8(value)), own) << value;
    }
}

TEST(OwnCardRules, RefusalsOfTheListAreWorded)
{
    // For 413 the text is built from the body: the service's message first, then the total, then
    // the advice to narrow the dates.
    const QString tooMany = R"({"result":{"total":12000,"errors":[{"message":"Слишком много"}]}})";
    EXPECT_EQ(nk::ListRefusalText(413, tooMany, QString()),
              "Слишком много\r\nКоличество Ваших карточек в Национальном каталоге 12000\r\n"
              "Измените диапазон дат запроса в настройках и повторите запрос");
    // This body has no error messages, so the result itself is appended as raw JSON below the
    // wording of the status.
    EXPECT_EQ(nk::ListRefusalText(401, R"({"result":{"code":"x"}})", QString()),
              "Ошибка (401) при запросе карточек. Не авторизован, в запросе отсутствует apikey/token\r\n"
              R"({"code":"x"})");
    EXPECT_EQ(nk::LaterPageText(429, QString()),
              "Ошибка (429) при запросе карточек. Описание: " + nk::NkHttpStatusText(429));
    EXPECT_EQ(nk::RateLimitText(37), "Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\n"
                                     "Следующую карточку можно получить через 37 сек.");
    nk::OwnCardRules created;
    // The group's line replaces only the second sentence, up to the number. It must end with a
    // blank, because the seconds are joined straight on, and a wait of 0 is still worded.
    created.rateLimitLine = "Следующую карточку получится создать через ";
    EXPECT_EQ(nk::RateLimitText(created, 0), "Информация по GTIN, не принадлежащих производителю, ограничена со "
                                             "стороны GS1\r\nСледующую карточку получится создать через 0 сек.");
    EXPECT_EQ(nk::NoCardsText("Черновик"), "У Вас нет карточек в статусе: Черновик");
}
