// The bicycle and fur forms' card tables on their way to the catalogue, as the user sends them
// from a workbook: the bicycle's groups stop the table, neither form stops it for a category,
// and the listed drafts of the fur and protective-clothing forms go to moderation.
#include "catalogue/groups/any_group_form_fixture.h"

#include <QAction>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace member_table_send {

namespace {

using namespace CatalogueFake;

const QString kMtBicycle = QStringLiteral("ВЕЛОСИПЕДЫ И РАМЫ");
const QString kMtFur = QStringLiteral("НАТУРАЛЬНЫЙ МЕХ");
const QString kMtProtective = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");

class MemberTableSendTest : public AnyGroupFormTest
{
protected:
    // The feeds' first items, parsed.
    std::vector<nlohmann::json> FirstItems() const
    {
        std::vector<nlohmann::json> items;
        for (const FakeService::Request &r : Received(Call::Feed))
            items.push_back(nlohmann::json::parse(r.body.toStdString()).at(0));
        return items;
    }
};

// A row of a group the bicycle form doesn't mark stops the table, wherever it stands and
// whichever of the three ways sends the table: the error names the first such row, nothing goes
// and no GTIN is asked for.
TEST_F(MemberTableSendTest, BicycleRowOfAnotherGroupStopsTheTable)
{
    const GroupRowCells wheelchair{{0, "8713"}, {23, "8713100000"}, {25, ""}, {26, ""}};
    const struct {
        const char *rows;
        std::vector<GroupRowCells> table;
        int badRow;
    } tables[] = {
        {"alone", {wheelchair}, 1},
        {"after a bicycle", {{}, wheelchair, {{0, "9503"}}}, 2},
    };
    const struct {
        const char *way;
        std::function<void(CardForm *)> send;
    } ways[] = {
        {"Отправить все на модерацию", [](CardForm *f) { QTest::mouseClick(f->sbModerat, Qt::LeftButton); }},
        {"Сохранить все в черновиках", [](CardForm *f) { QTest::mouseClick(f->sbDraft, Qt::LeftButton); }},
        {"the row's На модерацию",
         [](CardForm *f) {
             f->sgNK->SetRow(1);
             f->N2->trigger();
         }},
    };
    OpenedOn(kMtBicycle, [&] {
        for (const auto &t : tables)
            for (const auto &w : ways) {
                SCOPED_TRACE(std::string(t.rows) + ", " + w.way);
                ASSERT_NO_FATAL_FAILURE(OpenCardRows(kSampleBicycleRow, t.table));
                dialogs->Clear();
                w.send(f);
                ASSERT_FALSE(dialogs->Log().isEmpty());
                EXPECT_EQ(dialogs->Log().first().kind, QStringLiteral("ask"));
                EXPECT_EQ(dialogs->Texts(),
                          QStringList{U("Для маркировки допустимы группы ТН ВЭД 8711, 8712, 8714 и 9503 \r\n"
                                        "Первая строка с неверной группой %1 ТН ВЭД: 8713\r\n"
                                        "Исправьте ошибки в шаблоне и загрузите его заново")
                                          .arg(t.badRow)});
            }
    });
    EXPECT_TRUE(Received(Call::Feed).isEmpty());
    EXPECT_TRUE(Received(Call::NewGtins).isEmpty());
}

// Neither the bicycle nor the fur form stops its table for a category: an empty cell sends none,
// a known one its id, one the form doesn't know an empty list on the bicycle and none on the fur.
TEST_F(MemberTableSendTest, CategoriesGoAsTheCellsHoldThem)
{
    const struct {
        const QString &caption;
        const GroupRowCells &row;
        int categoryCol;
        const char *known;
        int knownId;
        bool unknownSent;
    } groups[] = {
        {kMtBicycle, kSampleBicycleRow, 25, "Велосипеды BMX", 234148, true},
        {kMtFur, kSampleFurRow, 17, "Одежда и принадлежности из натурального меха", 234510, false},
    };
    struct CategoryCell {
        const char *cell; // null: the group's known category
        bool filled;
    };
    const CategoryCell cells[] = {
        {"Самокаты", true},
        {"", false},
        {"   ", false},
        {nullptr, true},
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.caption.toStdString());
        const qsizetype before = Received(Call::Feed).size();
        OpenedOn(g.caption, [&] {
            for (const auto &c : cells) {
                SCOPED_TRACE(c.cell ? c.cell : g.known);
                ASSERT_NO_FATAL_FAILURE(OpenCardRows(g.row, {{{g.categoryCol, c.cell ? c.cell : g.known}}}));
                dialogs->Clear();
                QTest::mouseClick(f->sbModerat, Qt::LeftButton);
                for (const QString &text : dialogs->Texts())
                    EXPECT_FALSE(text.contains(U("категори"))) << text.toStdString();
                EXPECT_TRUE(dialogs->Texts().contains(
                    U("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id feed-%1")
                        .arg(Received(Call::Feed).size())))
                    << dialogs->Texts().join(U(" | ")).toStdString();
            }
        });
        const std::vector<nlohmann::json> items = FirstItems();
        ASSERT_EQ(items.size(), before + std::size(cells));
        // A feed has a body, so it names its type.
        for (const FakeService::Request &r : Received(Call::Feed).mid(before))
            EXPECT_EQ(r.headers.value(QStringLiteral("content-type")),
                      QStringLiteral("application/json; charset=UTF-8"));
        for (size_t i = 0; i < std::size(cells); ++i) {
            const nlohmann::json &item = items[before + i];
            SCOPED_TRACE(item.dump());
            const bool known = !cells[i].cell;
            const bool sent = known || (cells[i].filled && g.unknownSent);
            ASSERT_EQ(item.contains("categories"), sent);
            if (sent) {
                EXPECT_EQ(item.at("categories"), known ? nlohmann::json::array({g.knownId}) : nlohmann::json::array());
            }
        }
    }
}

// "Отправить все на модерацию" over the listed cards of the fur and protective-clothing forms
// sends the drafts only: a card that needs changes, or is published, stays.
TEST_F(MemberTableSendTest, ListedDraftsGoToModerationWithoutTheCardsThatNeedChanges)
{
    const struct {
        const QString &caption;
        const char *tnved;
    } groups[] = {
        {kMtFur, "4303109010"},
        {kMtProtective, "6203110000"},
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.caption.toStdString());
        const qsizetype before = Received(Call::Moderation).size();
        OpenedOn(g.caption, [&] {
            const QString code = QString::fromLatin1(g.tnved);
            ASSERT_NO_FATAL_FAILURE(DownloadOwnCards({{"4600000000107", U("Шуба"), "draft", "11", code},
                                                      {"4600000000114", U("Шуба"), "errors", "12", code},
                                                      {"4600000000121", U("Шуба"), "published", "13", code},
                                                      {"4600000000138", U("Шуба"), "draft", "14", code}}));
            ASSERT_EQ(f->sgNK->RowCount(), 5);
            ASSERT_TRUE(f->pModerat->isVisible());
            QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        });
        QStringList sent;
        for (const FakeService::Request &r : Received(Call::Moderation).mid(before))
            sent << QUrlQuery(r.query).queryItemValue(QStringLiteral("good_id"));
        EXPECT_EQ(sent, (QStringList{"11", "14"}));
    }
}

} // namespace

} // namespace member_table_send
