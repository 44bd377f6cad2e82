// The sets table of several card forms opened from a sets workbook and sent: what each form says
// of the accepted feed, and a component's GTIN of 14 digits with its leading zero.
#include "catalogue/groups/any_group_form_fixture.h"

#include <nlohmann/json.hpp>

namespace sets_feed_words {

namespace {

using namespace CatalogueFake;

// A set of two components, the second written with 14 digits.
std::vector<QStringList> SfwTwoComponents(const char *tnved)
{
    return {
        {QStringLiteral("4600000000503"), U("Набор \"Зима\""), U("Север"), QString::fromLatin1(tnved), U("Носки"),
         QStringLiteral("4600000000107"), QStringLiteral("2")},
        {QString(), QString(), QString(), QString(), QString(), QStringLiteral("04600000000091"), QStringLiteral("1")}};
}

struct SfwGroup {
    const char *caption;
    const char *tnved;
};

const SfwGroup kSfwChemistry{"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", "3305100000"};
const SfwGroup kSfwAutofluids{"МОТОРНЫЕ МАСЛА", "2710198200"};
const SfwGroup kSfwProtective{"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "6203110000"};
const SfwGroup kSfwFur{"НАТУРАЛЬНЫЙ МЕХ", "4303109010"};
const SfwGroup kSfwFirstLayer{"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "6115950000"};
const SfwGroup kSfwClothing{"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "6115950000"};

using SetsFeedWordsTest = AnyGroupFormTest;

} // namespace

// An accepted sets feed is told as the form tells it: most forms speak of product cards, the two
// clothing forms of set cards; the drafts likewise.
TEST_F(SetsFeedWordsTest, AcceptedSetsFeedAsEachFormTellsIt)
{
    const struct {
        const SfwGroup &group;
        const char *sent, *drafts;
    } groups[] = {
        {kSfwChemistry, "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ",
         "Черновики карточек товаров успешно созданы. Присвоен feed_id "},
        {kSfwAutofluids, "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ",
         "Черновики карточек товаров успешно созданы. Присвоен feed_id "},
        {kSfwProtective, "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ",
         "Черновики карточек товаров успешно созданы. Присвоен feed_id "},
        {kSfwFur, "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ",
         "Черновики карточек товаров успешно созданы. Присвоен feed_id "},
        {kSfwFirstLayer, "Карточки наборов успешно отправлены на модерацию. Присвоен feed_id ",
         "Черновики карточек наборов успешно созданы. Присвоен feed_id "},
        {kSfwClothing, "Карточки наборов успешно отправлены на модерацию. Присвоен feed_id ",
         "Черновики карточек наборов успешно созданы. Присвоен feed_id "},
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.group.caption);
        OpenedOn(U(g.group.caption), [&] {
            for (const auto &[button, said] : {std::pair{f->sbModerat, g.sent}, std::pair{f->sbDraft, g.drafts}}) {
                ASSERT_NO_FATAL_FAILURE(OpenSetRows(SfwTwoComponents(g.group.tnved)));
                dialogs->Clear();
                QTest::mouseClick(button, Qt::LeftButton);
                const QString feedId = f->edFeed->text();
                ASSERT_FALSE(feedId.isEmpty()) << dialogs->Texts().join(U(" | ")).toStdString();
                EXPECT_TRUE(dialogs->Texts().contains(U(said) + feedId))
                    << dialogs->Texts().join(U(" | ")).toStdString();
            }
        });
    }
}

// A component's GTIN of 14 digits beginning with "0" is written back and sent as its 13 digits,
// the clothing form's sets as every other form's.
TEST_F(SetsFeedWordsTest, ComponentGtinLosesItsLeadingZero)
{
    for (const SfwGroup &g : {kSfwClothing, kSfwFirstLayer, kSfwChemistry, kSfwFur}) {
        SCOPED_TRACE(g.caption);
        const qsizetype before = Received(Call::Feed).size();
        OpenedOn(U(g.caption), [&] {
            ASSERT_NO_FATAL_FAILURE(OpenSetRows(SfwTwoComponents(g.tnved)));
            QTest::mouseClick(f->sbModerat, Qt::LeftButton);
            EXPECT_EQ(f->sgNK->Cells(5, 2), QStringLiteral("4600000000091"));
        });
        const QList<FakeService::Request> feeds = Received(Call::Feed).mid(before);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        const nlohmann::ordered_json set = nlohmann::ordered_json::parse(feeds[0].body.toStdString()).at(0);
        EXPECT_EQ(set.at("set_gtins").dump(),
                  R"([{"quantity":2,"gtin":"4600000000107"},{"quantity":1,"gtin":"4600000000091"}])");
    }
}

} // namespace sets_feed_words
