// The engine's sets table and package grid as a group other than clothing asks for them: set
// GTINs of 14 digits written as 13, the whole TN VED code and the group's id in the feed, a
// table without sets refused with words; the package grid resting until a card is read, its
// new rows deleted and its read rows kept.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/package_levels.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/package_dialog_fixture.h"
#include "catalogue/package_level_form.h"
#include "support/test_text.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

// Used both as the descriptor's text and as the expected dialog in the window test, so that test
// shows the form takes its refusal wording from the descriptor.
const char kEngineNoSets[] = "Нет наборов для отправки";

// Sets as the cosmetics form describes them.
nk::CardDescriptor EngineSetsDescriptor()
{
    // Starts from the clothing descriptor, so whatever is not overridden below behaves as it does
    // there.
    nk::CardDescriptor d = LpDescriptor();
    d.sets.dropLeadingZero = true;
    // Ten characters let the whole code through: "3305100000" reaches the feed uncut.
    d.sets.tnvedChars = 10;
    d.sets.noSetsText = U(kEngineNoSets);
    // The trailing space matters: the feed id is put right after this text, giving "feed_id
    // feed-1".
    d.sets.sentText = U("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ");
    // Comes out in the feed as the value of attribute 23768, so the expected bodies below hold 35
    // there.
    d.catalogueGroupId = 35;
    return d;
}

// The order is a contract: the tests address cells by these positions, 0 for the set's GTIN, 3 for
// the TN VED code, 5 for the component's GTIN and 6 for its quantity.
QStringList EngineSetTitles()
{
    return {U("ГТИН набора"),   U("Название набора"),       U("Товарный знак"),      U("ТН ВЭД"),
            U("Состав набора"), U("ГТИН в составе набора"), U("Количество в наборе")};
}

// Takes the data rows without titles and puts the titles in row 0, so data row i lands in table
// row i + 1. Cells are then read column first: Cells(5, 1) is the component's GTIN of the first
// data row.
StringTable EngineSetTable(const QList<QStringList> &rows)
{
    StringTable table(7, int(rows.size()) + 1);
    table.SetRows(0, EngineSetTitles());
    for (int i = 0; i < rows.size(); ++i)
        table.SetRows(i + 1, rows[i]);
    return table;
}

} // namespace

// Runs the two checks in sequence, component rows first and set GTINs second, and looks at both
// the verdict and what the checks wrote back into the table. "04600000000107" has to end as
// "4600000000107", while a 14-digit GTIN starting with 1 is refused and stays as it was.
TEST(EngineSets, FourteenDigitGtinsWithALeadingZeroAreWrittenAsThirteen)
{
    const nk::CardDescriptor d = EngineSetsDescriptor();
    const struct {
        const char *component;
        const char *setGtin;
        const char *componentAfter; // written back
        // Empty in a refused case means the set's cell is not compared. The last case fills it in,
        // to show that a refused set GTIN of 14 digits is left whole even though its component
        // passed.
        const char *setAfter;
        // True only when neither check finds a problem.
        bool passes;
    } cases[] = {
        {"04600000000107", "04600000000503", "4600000000107", "4600000000503", true},
        {" 04600000000107 ", " 4600000000503 ", "4600000000107", "4600000000503", true},
        {"14600000000107", "4600000000503", "14600000000107", "", false}, // not "0": refused
        {"460000000010", "4600000000503", "460000000010", "", false},     // 12 digits
        {"4600000000107", "14600000000503", "4600000000107", "14600000000503", false},
    };
    for (const auto &c : cases) {
        // Built anew for each case because the checks change the table in place.
        StringTable table = EngineSetTable(
            {{U(c.setGtin), U("Набор"), U("Север"), U("3305100000"), QString(), U(c.component), U("1")}});
        nk::SetCheck problem = nk::CheckSetRows(d, table);
        // The second check runs only on a table that passed the first, so a refused component
        // keeps its own problem as the result.
        if (!problem)
            problem = nk::CheckSetGtins(d, table);
        EXPECT_EQ(!problem, c.passes) << c.component << " " << c.setGtin;
        // Compared for refused cases too: "460000000010" must come back unchanged, neither padded
        // nor cut.
        EXPECT_EQ(table.Cells(5, 1), U(c.componentAfter)) << c.component;
        if (c.passes || *c.setAfter) {
            EXPECT_EQ(table.Cells(0, 1), U(c.setAfter)) << c.setGtin;
        }
    }
    // The clothing form writes them as thirteen too.
    StringTable clothing = EngineSetTable(
        {{U("04600000000503"), U("Набор"), U("Север"), U("6115950000"), QString(), U("04600000000107"), U("1")}});
    // A SetCheck converts to false when there is no problem, so EXPECT_FALSE here means that the
    // table passed.
    EXPECT_FALSE(nk::CheckSetRows(LpDescriptor(), clothing));
    EXPECT_FALSE(nk::CheckSetGtins(LpDescriptor(), clothing));
    EXPECT_EQ(clothing.Cells(5, 1), U("4600000000107"));
    EXPECT_EQ(clothing.Cells(0, 1), U("4600000000503"));
}

// Compares the feed as text, so key order and number or string types count as well as values. A
// row with an empty set GTIN adds its component to the set above it, and the quantities are summed
// for attribute 23821: 2 + 1 + 3 gives "6". That attribute is left out when the sum is 0, and
// attribute 16271 when the composition is blank.
TEST(EngineSets, FeedBodiesOfTheGroup)
{
    const nk::CardDescriptor d = EngineSetsDescriptor();
    const struct {
        const char *what;
        // Data rows only; EngineSetTable adds the titles. In the last case a component has no set
        // above it, so the feed is an empty array.
        QList<QStringList> rows;
        // Raw strings, so \t, \n and \" here are the two-character JSON escapes, while the same
        // sequences in the rows are real tabs, line breaks and quotes.
        const char *body;
    } cases[] = {
        {"three components, their sum",
         {{U("4600000000503"), U("Набор \"Уход\" \\ 1"), U("Се\tвер"), U("3305100000"), U("Шампунь\nи бальзам"),
           U("4600000000107"), U("2")},
          {QString(), QString(), QString(), QString(), QString(), U("4600000000114"), U("1")},
          {QString(), QString(), QString(), QString(), QString(), U("4600000000121"), U("3")}},
         R"([{"is_set":1,"gtin":"4600000000503","moderation":1,"tnved":"3305100000","brand":"Се\tвер",)"
         R"("good_name":"Набор \"Уход\" \\ 1","set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
         R"({"quantity":1,"gtin":"4600000000114"},{"quantity":3,"gtin":"4600000000121"}],)"
         R"("good_attrs":[{"attr_id":16271,"attr_value":"Шампунь\nи бальзам"},{"attr_id":23768,"attr_value":35},)"
         R"({"attr_id":23821,"attr_value":"6"}]}])"},
        {"all quantities 0: no count",
         {{U("4600000000503"), U("Набор"), U("Север"), U("3305100000"), QString(), U("4600000000107"), U("0")},
          {QString(), QString(), QString(), QString(), QString(), U("4600000000114"), U("0")}},
         R"([{"is_set":1,"gtin":"4600000000503","moderation":1,"tnved":"3305100000","brand":"Север",)"
         R"("good_name":"Набор","set_gtins":[{"quantity":0,"gtin":"4600000000107"},)"
         R"({"quantity":0,"gtin":"4600000000114"}],"good_attrs":[{"attr_id":23768,"attr_value":35}]}])"},
        {"no set", {{QString(), QString(), QString(), QString(), QString(), U("4600000000107"), U("1")}}, "[]"},
    };
    for (const auto &c : cases) {
        const StringTable table = EngineSetTable(c.rows);
        // The last argument becomes the "moderation" value of each set. The ordered JSON type
        // keeps keys in insertion order; the plain one would sort them and break the text
        // comparison.
        const nlohmann::ordered_json feed = nk::BuildSetsFeed(d, table, 1);
        EXPECT_EQ(QString::fromStdString(feed.dump()), U(c.body)) << c.what;
        // Whatever the texts hold, the body reads back.
        EXPECT_NO_THROW(EXPECT_EQ(nlohmann::ordered_json::parse(feed.dump()), feed)) << c.what;
    }
}

class EngineSetsWindowTest : public CardFeedTest
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the override, so the base set-up has to be called explicitly,
        // before the fake is started.
        CardFeedTest::SetUp();
        StartOnFake();
    }
};

// Sends a table holding a component but no set through both buttons, then a proper set through the
// same form, so the refusal is shown not to block a later sending.
TEST_F(EngineSetsWindowTest, ATableWithoutSetsIsToldAndNothingGoes)
{
    const nk::CardDescriptor d = EngineSetsDescriptor();
    CardForm form(d);
    form.show();
    QList<QStringList> rows{EngineSetTitles(),
                            {QString(), QString(), QString(), QString(), QString(), U("4600000000107"), U("1")}};
    for (QPushButton *send : {form.sbModerat, form.sbDraft}) {
        dialogs->Clear();
        LoadSets(&form, rows);
        // Loading the table is not relied on to show the send buttons; their panels are shown so
        // that the clicks reach visible widgets.
        form.pModerat->show();
        form.pDraft->show();
        // A feed id left from earlier would give the form something to ask the status of; the
        // check after the loop shows that it does not.
        form.edFeed->setText(U("old-feed"));
        QTest::mouseClick(send, Qt::LeftButton);
        // The list must hold exactly this text, so the usual confirmation question must not appear
        // before the refusal.
        EXPECT_EQ(dialogs->Texts(), QStringList{U(kEngineNoSets)}) << send->objectName().toStdString();
    }
    EXPECT_TRUE(Feeds().isEmpty());
    EXPECT_TRUE(catalogue.Requests(Call::FeedStatus).isEmpty()) << "no feed asked about";

    // A set goes with the group's words.
    dialogs->Clear();
    LoadSets(&form,
             {EngineSetTitles(),
              {U("04600000000503"), U("Набор"), U("Север"), U("3305100000"), QString(), U("04600000000107"), U("2")}});
    form.pModerat->show();
    QTest::mouseClick(form.sbModerat, Qt::LeftButton);
    ASSERT_EQ(Feeds().size(), 1);
    const auto sent = nlohmann::json::parse(Feeds()[0].toStdString());
    EXPECT_EQ(sent[0]["gtin"], "4600000000503");
    EXPECT_EQ(sent[0]["set_gtins"][0]["gtin"], "4600000000107");
    // Index 1 because the confirmation question comes first. value() gives an empty string if
    // there is no second dialog, so the check fails instead of stopping the run.
    EXPECT_EQ(dialogs->Texts().value(1),
              U("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id feed-1"));
}

// Reads a catalogue reply into cards and turns one card into grid rows, one for each identifier in
// the order of the reply. Attributes are matched to a level by their "gtin": 4424 gives the
// package name and 13763 the GTIN packed inside. The 4424 without a "gtin" must appear in no row.
TEST(EnginePackages, TheGridOfACardReadFromTheCatalogue)
{
    const QString reply = U(R"({"result":[{"good_id":7,"good_name":"Крем","identified_by":[)"
                            R"({"type":"gtin","value":"04600000000107","multiplier":1,"level":"trade-unit"},)"
                            R"({"type":"gtin","value":"14600000000104","multiplier":6,"level":"inner-pack"},)"
                            R"({"type":"gtin","value":"24600000000101","multiplier":4,"level":"box"},)"
                            R"({"type":"gtin","value":"34600000000108","multiplier":2,"level":"pallet-x"}],)"
                            R"("good_attrs":[{"attr_id":4424,"attr_value":"Коробка 6Х","gtin":"14600000000104"},)"
                            R"({"attr_id":13763,"attr_value_type":"gtin","attr_value":"04600000000107",)"
                            R"("gtin":"14600000000104"},{"attr_id":4424,"attr_value":"Короб","gtin":"24600000000101"},)"
                            R"({"attr_id":13763,"attr_value":"14600000000104","gtin":"24600000000101"},)"
                            R"({"attr_id":4424,"attr_value":"Ничей"}]}]})");
    const NkCards cards = NkReadCards(reply);
    ASSERT_EQ(cards.cards.size(), 1);
    const StringTable grid = nk::PackageRowsOfCard(cards.cards[0]);
    // The title row and four identifiers.
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Rows(0), (QStringList{U("ГТИН"), U("Кол-во"), U("Тип"), U("Наименование упаковки"),
                                         U("ГТИН в упаковке"), QString()}));
    // No 4424 attribute names this GTIN, so the trade unit shows the card's own name.
    EXPECT_EQ(grid.Rows(1), (QStringList{"04600000000107", "1", U("Потребительская"), U("Крем"), "", ""}));
    EXPECT_EQ(grid.Rows(2),
              (QStringList{"14600000000104", "6", U("Групповая"), U("Коробка 6Х"), "04600000000107", ""}));
    EXPECT_EQ(grid.Rows(3), (QStringList{"24600000000101", "4", U("Транспортная"), U("Короб"), "14600000000104", ""}));
    // An unknown level code is shown as it came, and a level without attributes leaves its name
    // and inner GTIN blank.
    EXPECT_EQ(grid.Rows(4), (QStringList{"34600000000108", "2", "pallet-x", "", "", ""}));

    const struct {
        const char *code;
        const char *name;
    } levels[] = {{"trade-unit", "Потребительская"}, {"inner-pack", "Групповая"}, {"box", "Транспортная"},
                  {"layer", "Слой на паллете"},      {"pallet", "Паллета"},       {"metro-unit", "Метро-юнит"},
                  {"show-pack", "Шоу-пак"},          {"other", "other"}};
    for (const auto &l : levels)
        EXPECT_EQ(nk::PackageLevelName(QString::fromLatin1(l.code)), U(l.name)) << l.code;
}

class EnginePackageGridTest : public CardFeedTest
{
protected:
    void SetUp() override
    {
        CardFeedTest::SetUp();
        StartOnFake();
    }
    // The clothing descriptor with the three package switches turned on together; the tests below
    // rely on the combination for reading, adding and deleting rows.
    static nk::CardDescriptor Descriptor()
    {
        nk::CardDescriptor d = LpDescriptor();
        d.packageGrid = true;
        d.packageRowsBack = true;
        d.packageRowsEditable = true;
        return d;
    }
};

// Follows one grid through reading, adding, deleting and clearing. Rows 1 and 2 come from the
// catalogue and stay protected; the added ones follow as rows 3 and 4. The moderation button is
// offered only while an added row remains.
TEST_F(EnginePackageGridTest, ReadLevelsStayNewOnesAreDeleted)
{
    Card card = CardOf(U("04600000000107"), U("Крем"), {});
    card.identifiers << Identifier{U("gtin"), U("24600000000101"), U("box"), 4};
    catalogue.SetCards(false, {card});
    const nk::CardDescriptor d = Descriptor();
    CardForm form(d);
    form.show();
    // isHidden() tells the widget's own state, while isVisible() would also be false if a parent,
    // such as a tab page, were not shown.
    EXPECT_TRUE(form.pUpac->isHidden()) << "no card read yet";

    ASSERT_TRUE(form.GetOneTovarGS1(U("04600000000107"), 1));
    ASSERT_FALSE(form.pUpac->isHidden());
    EXPECT_EQ(PackageGridGtins(form), (QStringList{"04600000000107", "24600000000101"}));
    EXPECT_EQ(form.sgUpak->Cells(2, 2), U("Транспортная"));
    EXPECT_TRUE(form.sbUpakModeration->isHidden());

    EXPECT_TRUE(AddPackageLevel(form, U("14600000000104"), U("6")));
    EXPECT_TRUE(AddPackageLevel(form, U("14600000000111"), U("12")));
    ASSERT_EQ(PackageGridGtins(form),
              (QStringList{"04600000000107", "24600000000101", "14600000000104", "14600000000111"}));
    EXPECT_FALSE(form.sbUpakModeration->isHidden());

    // A read level: no delete offered, and a delete does nothing.
    form.sgUpak->SetRow(2);
    EXPECT_TRUE(form.sbDelUpak->isHidden());
    EXPECT_FALSE(form.nDelUpak->isVisible());
    // The handler is called directly because the hidden button cannot be clicked; it must guard
    // read rows by itself. The count stays 5: titles, two read rows and two new ones.
    form.sbDelUpakClick();
    EXPECT_EQ(form.sgUpak->RowCount(), 5);

    // A new one: deleted by the button; "на модерацию" stays for the other.
    form.sgUpak->SetRow(3);
    ASSERT_FALSE(form.sbDelUpak->isHidden());
    EXPECT_TRUE(form.nDelUpak->isVisible());
    QTest::mouseClick(form.sbDelUpak, Qt::LeftButton);
    EXPECT_EQ(PackageGridGtins(form), (QStringList{"04600000000107", "24600000000101", "14600000000111"}));
    EXPECT_FALSE(form.sbUpakModeration->isHidden());

    // The last new one by the pop-up item: nothing is left to send.
    form.sgUpak->SetRow(3);
    form.nDelUpak->trigger();
    EXPECT_EQ(PackageGridGtins(form), (QStringList{"04600000000107", "24600000000101"}));
    EXPECT_TRUE(form.sbUpakModeration->isHidden());
    EXPECT_TRUE(form.sbDelUpak->isHidden());

    // Clearing the editor leaves the grid empty and hidden.
    form.ClearCardPanel();
    EXPECT_TRUE(form.pUpac->isHidden());
    EXPECT_EQ(form.sgUpak->RowCount(), 1);
    EXPECT_EQ(form.sgUpak->Cells(0, 0), QString());
}

// Checks that the editor's minimum width follows the focus: at least 468, more when the grid's
// columns need it, and back to 468 when focus goes elsewhere.
TEST_F(EnginePackageGridTest, TheEditorWidensForTheGridAndNarrowsWhenItIsLeft)
{
    Card card = CardOf(U("04600000000107"), U("Крем с очень длинным названием для широкой колонки упаковок"), {});
    card.identifiers << Identifier{U("gtin"), U("24600000000101"), U("box"), 4};
    catalogue.SetCards(false, {card});
    const nk::CardDescriptor d = Descriptor();
    CardForm form(d);
    form.show();
    // Focus moves only inside the active window: wait for it, a busy machine activates late.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.GetOneTovarGS1(U("04600000000107"), 1));
    // The grid's page has to be the current one, since a widget on a hidden page does not receive
    // focus.
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    // Repeats the expected sum: 40 pixels plus the first five columns. A negative column width
    // counts as 0, so it cannot make the sum smaller.
    int columns = 40;
    for (int col = 0; col < 5; ++col)
        columns += qMax(0, form.sgUpak->ColWidths(col));
    // Without this guard a short name would make the expected width 468, and the test would pass
    // even if the editor never widened.
    ASSERT_GT(columns, 468) << "the name makes the grid wider than the editor";
    form.sgUpak->setFocus();
    form.sgUpak->SetRow(2);
    EXPECT_EQ(form.PageControl1->minimumWidth(), qMax(468, columns));
    form.PageControl1->setFocus();
    EXPECT_EQ(form.PageControl1->minimumWidth(), 468);
}
