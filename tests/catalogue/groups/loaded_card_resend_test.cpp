// A card of the catalogue sent again as the user sends it, in every group that lists its own
// cards: read into the editor by a double click on its listed row and sent by "Отправить одну
// карточку на модерацию" with its country, permit documents and participants; and, after
// "РЕКВИЗИТЫ", a card the catalogue holds without a TN VED code sent by the table's pop-up item
// "На модерацию".
#include "catalogue/card_controls.h"
#include "catalogue/groups/group_form_fixture.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Not in an unnamed namespace: the tests derive from the fixture and its parameter.
namespace loaded_card_resend {

using namespace CatalogueFake;

const QString kResendGtin = QStringLiteral("04600000000107"); // as the catalogue lists it
const QString kResendGoodId = QStringLiteral("556677");

// The attributes the editor shows only with "Дополнительные реквизиты" ticked, as the card
// carries them and as they must be sent again.
const std::map<int, std::string> kOptionalSent{
    {2630, "CN"},
    {23557, "ДС-1:::2024-05-17"},
    {23561, "СС-2:::2024-06-18"},
    {23765, "СГР-3"},
    {2503, "Завод"},
    {2482, "Ввоз"},
    {13797, "K-5"},
};

Attr ResendAttr(int id, const char *value, const char *type = nullptr)
{
    return Attr{QString(), U(value), type ? U(type) : QString(), id};
}

QList<Attr> OptionalAttrs()
{
    return {ResendAttr(2630, "КИТАЙ"),
            ResendAttr(23557, "ДС-1:::2024-05-17"),
            ResendAttr(23561, "СС-2:::2024-06-18"),
            ResendAttr(23765, "СГР-3"),
            ResendAttr(2503, "Завод"),
            ResendAttr(2482, "Ввоз"),
            ResendAttr(13797, "K-5")};
}

struct ResendGroup {
    const char *tag;
    const char *caption;
    const char *tnved; // the listed card's code and the card's own
    QList<Attr> own;   // what the group's check wants besides the name, brand and article
    QStringList categories;
    QList<int> sent;        // of the optional attributes, those the group's feed carries
    bool byItsId = false;   // the one-card moderation sends a held card by its id, no feed
    bool detailsRow = true; // "РЕКВИЗИТЫ" makes a row of a card without a code
};

// A failed case names its group.
void PrintTo(const ResendGroup &g, std::ostream *os)
{
    *os << g.tag;
}

const QList<int> kAllOptional{2630, 23557, 23561, 23765, 2503, 2482, 13797};

std::vector<ResendGroup> ResendGroups()
{
    const QList<Attr> clothing{ResendAttr(35, "44", "RU"), ResendAttr(2483, "Хлопок")};
    return {
        {"Clothing", "ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "6204430000", clothing, {}, kAllOptional},
        {"Radio", "РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", "8539511099", {}, {}, kAllOptional},
        {"Gadgets",
         "НОУТБУКИ И СМАРТФОНЫ",
         "8471300000",
         {ResendAttr(36, "ЧЕРНЫЙ"), ResendAttr(23819, "ОТСУТСТВУЕТ"), ResendAttr(2463, "ОТСУТСТВУЕТ"),
          ResendAttr(21573, "Core i5"), ResendAttr(21942, "Intel"), ResendAttr(14548, "15.6"),
          ResendAttr(21639, "512", "Гбайт"), ResendAttr(21579, "16", "Гбайт")},
         {U("Ноутбуки")},
         kAllOptional},
        {"Toys", "ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "9503007500", {ResendAttr(23515, "12", "мес")}, {}, kAllOptional},
        // The tyres' feed has no country.
        {"Tyres", "ШИНЫ И ПОКРЫШКИ", "4011100003", {}, {}, {23557, 23561, 23765, 2503, 2482, 13797}},
        {"Bicycles",
         "ВЕЛОСИПЕДЫ И РАМЫ",
         "8714911001",
         {ResendAttr(12, "ВЕЛОСИПЕДНАЯ РАМА"), ResendAttr(15144, "18", "дюйм"), ResendAttr(15565, "2")},
         {},
         kAllOptional},
        {"Shoes", "ОБУВНЫЕ ТОВАРЫ", "6403990500", {}, {}, kAllOptional},
        // The fur form has no state registration.
        {"Fur",
         "НАТУРАЛЬНЫЙ МЕХ",
         "4303109040",
         {ResendAttr(14013, "ЖЕНСКИЙ"), ResendAttr(36, "ЧЕРНЫЙ"), ResendAttr(35, "44", "РОССИЯ"),
          ResendAttr(2483, "Мех норки")},
         {},
         {2630, 23557, 23561, 2503, 2482, 13797}},
        {"ChildrensClothing", "ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "6107110000", clothing, {}, kAllOptional},
        {"ProtectiveClothing", "ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "6203420000", clothing, {}, kAllOptional},
        {"Supplements",
         "БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ",
         "2106909200",
         {ResendAttr(22311, "500", "мг"), ResendAttr(2710, "БАНКА"), ResendAttr(2713, "СТЕКЛО"),
          ResendAttr(22287, "24", "мес"), ResendAttr(15776, "Капсулы"), ResendAttr(22308, "В сухом месте"),
          ResendAttr(4404, "10.89", "ТУ"), ResendAttr(2483, "Рыбий жир"), ResendAttr(22305, "Омега"),
          ResendAttr(629, "По 1 капсуле")},
         {},
         {},
         true},
        {"Chemistry",
         "КОСМЕТИКА, БЫТОВАЯ ХИМИЯ",
         "3305100000",
         {ResendAttr(12, "ШАМПУНЬ"), ResendAttr(23820, "250", "мл"), ResendAttr(23847, "Вода", "1"),
          ResendAttr(23513, "СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ")},
         {},
         kAllOptional},
        // The fluids send a held card to moderation by its id.
        {"Autofluids",
         "МОТОРНЫЕ МАСЛА",
         "2710198200",
         {ResendAttr(15448, "4", "л"), ResendAttr(2483, "Масло")},
         {},
         {},
         true},
        // The antiseptics' registration is an attribute of their own; no participants.
        {"Antiseptics",
         "АНТИСЕПТИКИ",
         "3808940000",
         {ResendAttr(15448, "50", "мл"), ResendAttr(12, "ГЕЛЬ"), ResendAttr(22539, "Хлоргексидин")},
         {},
         {2630, 23557, 23561}},
        // Perfumery sends the documents only; its details keep only the cards of its code.
        {"Perfumery",
         "ДУХИ И ТУАЛЕТНАЯ ВОДА",
         "3303001000",
         {ResendAttr(2716, "50", "мл")},
         {},
         {23557, 23561},
         false,
         false},
        // The medical devices send the country alone of these.
        {"MedicalDevices",
         "МЕДИЦИНСКИЕ ИЗДЕЛИЯ",
         "4015120009",
         {ResendAttr(12, "ПЕРЧАТКИ ХИРУРГИЧЕСКИЕ"), ResendAttr(23555, "РЗН 2015/3359:::Перчатки"),
          ResendAttr(23515, "3", "г; лет"), ResendAttr(23513, "СРОК СЛУЖБЫ"), ResendAttr(2483, "Латекс"),
          ResendAttr(422, "7.0"), ResendAttr(25, "100", "шт.")},
         {},
         {2630}},
    };
}

std::vector<ResendGroup> GroupsWithDetailRows()
{
    std::vector<ResendGroup> groups;
    for (const ResendGroup &g : ResendGroups())
        if (g.detailsRow)
            groups.push_back(g);
    return groups;
}

std::string ResendName(const ::testing::TestParamInfo<ResendGroup> &info)
{
    return info.param.tag;
}

class ResendFixture : public GroupFormFixture<CardForm>, public ::testing::WithParamInterface<ResendGroup>
{
protected:
    ResendFixture()
        : GroupFormFixture<CardForm>(U(GetParam().caption), QStringLiteral("tok-resend"), "no card form") { }

    // The group's card in the catalogue under its GTIN and id, listed as a draft.
    void ListCard(bool withCode)
    {
        const ResendGroup &g = GetParam();
        QList<Attr> attrs{ResendAttr(2504, "Бренд"), ResendAttr(13914, "A-1", "Артикул")};
        if (withCode)
            attrs << ResendAttr(kTnVed10, g.tnved);
        attrs += OptionalAttrs();
        attrs += g.own;
        Card card = CardOf(kResendGtin, U("Изделие \"Проба\""), attrs);
        card.goodId = kResendGoodId;
        card.brand = U("Бренд");
        card.categories = g.categories;
        catalogue.SetCards(false, {card});
        catalogue.Script(Call::ProductList, ProductListPage(1, {{.gtin = kResendGtin,
                                                                 .name = U("Проба"),
                                                                 .status = QStringLiteral("draft"),
                                                                 .goodId = kResendGoodId,
                                                                 .tnved = U(g.tnved)}}));
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
    }
    void DoubleClickFirstRow()
    {
        const QModelIndex index = f->sgNK->model()->index(1, 2);
        f->sgNK->scrollTo(index);
        const QPoint at = f->sgNK->visualRect(index).center();
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f->sgNK->viewport(), Qt::LeftButton, {}, at);
    }
    QString Shown() const { return dialogs->Texts().join(U(" | ")); }
    // The one item of the last feed.
    nlohmann::json FeedItem() const
    {
        const QList<FakeService::Request> feeds = catalogue.Requests(Call::Feed);
        if (feeds.isEmpty())
            return nullptr;
        const nlohmann::json feed = nlohmann::json::parse(feeds.last().body.toStdString(), nullptr, false);
        return feed.is_array() && feed.size() == 1 ? feed[0] : nlohmann::json();
    }
};

using ResendLoadedCard = ResendFixture;
using HeldRowModeration = ResendFixture;

// The card read by a double click goes again as that card (its id, no new GTIN: the catalogue's
// 14-digit GTIN asks for none) with every optional attribute the group's feed carries.
TEST_P(ResendLoadedCard, KeepsItsIdAndItsOptionalAttributes)
{
    const ResendGroup &g = GetParam();
    QString loadedGoodId;
    Opened([&] {
        ListCard(true);
        ASSERT_EQ(f->CardTableMode, U("AL")) << Shown().toStdString();
        DoubleClickFirstRow();
        loadedGoodId = ControlText(f->FieldByRole(nk::FieldRole::GoodId));
        dialogs->Clear();
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
    });
    EXPECT_EQ(loadedGoodId, kResendGoodId);
    EXPECT_FALSE(Shown().contains(U("Сгенерировать новый ГТИН?"))) << Shown().toStdString();
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
    if (g.byItsId) {
        EXPECT_TRUE(catalogue.Requests(Call::Feed).isEmpty());
        const QList<FakeService::Request> moderated = catalogue.Requests(Call::Moderation);
        ASSERT_EQ(moderated.size(), 1) << Shown().toStdString();
        EXPECT_EQ(QUrlQuery(moderated[0].query).queryItemValue(QStringLiteral("good_id")), kResendGoodId);
        return;
    }
    const nlohmann::json item = FeedItem();
    ASSERT_TRUE(item.is_object()) << Shown().toStdString();
    EXPECT_EQ(item.value("good_id", nlohmann::json()), 556677) << item.dump();
    EXPECT_FALSE(item.contains("gtin")) << item.dump();
    std::map<int, std::string> optional;
    for (const nlohmann::json &a : item.at("good_attrs"))
        if (kOptionalSent.count(a.at("attr_id").get<int>()))
            optional[a.at("attr_id").get<int>()] = a.at("attr_value").get<std::string>();
    std::map<int, std::string> expected;
    for (int id : g.sent)
        expected[id] = kOptionalSent.at(id);
    EXPECT_EQ(optional, expected) << item.dump();
}

// After "РЕКВИЗИТЫ" the pop-up item "На модерацию" checks the table, asks, and sends a card the
// catalogue holds without a code as that card: its id, no code of its own.
TEST_P(HeldRowModeration, CardWithoutCodeGoesByItsId)
{
    Opened([&] {
        ListCard(false);
        ASSERT_EQ(f->CardTableMode, U("AL")) << Shown().toStdString();
        QTest::mouseClick(f->sbRek, Qt::LeftButton);
        ASSERT_EQ(f->CardTableMode, U("TK")) << Shown().toStdString();
        f->sgNK->SetRow(1);
        ASSERT_TRUE(f->N2->isVisible());
        dialogs->Clear();
        f->N2->trigger();
    });
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask"))
                    .contains(U("Вы действительно хотите отправить все карточки на модерацию?")))
        << Shown().toStdString();
    const nlohmann::json item = FeedItem();
    ASSERT_TRUE(item.is_object()) << Shown().toStdString();
    EXPECT_EQ(item.value("good_id", nlohmann::json()), 556677) << item.dump();
    EXPECT_EQ(item.value("moderation", nlohmann::json()), 1) << item.dump();
    EXPECT_FALSE(item.contains("tnved")) << item.dump();
    for (const nlohmann::json &a : item.at("good_attrs"))
        EXPECT_NE(a.at("attr_id"), kTnVed10) << item.dump();
    EXPECT_TRUE(Shown().contains(U("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id feed-1")))
        << Shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, ResendLoadedCard, ::testing::ValuesIn(ResendGroups()), ResendName);
INSTANTIATE_TEST_SUITE_P(EveryGroup, HeldRowModeration, ::testing::ValuesIn(GroupsWithDetailRows()), ResendName);

} // namespace loaded_card_resend
