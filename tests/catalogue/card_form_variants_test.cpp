// Form variants the engine takes as data: rows the table's feed has no item for refused with
// every such row named, the group column put back when the table doesn't go, the statuses that
// count as drafts, a template of another group converted in its own layout with the group's
// date columns, the quotes of a card's own words in the order grid's records, and the name in
// upper case while its settings box is ticked.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/card_table_rules.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/group_services.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/text_helpers.h"

#include <memory>

using namespace CatalogueFake;

namespace {

// Changes a few data fields in copies of the clothing and bio descriptors and checks how the card
// engine's behaviour follows. The first tests need no form: they build tables, a JSON reply or a
// listed card by hand and call the rule functions directly. The fixture tests at the end build a
// real CardForm over the changed descriptor, load prepared rows or fill its fields, press its
// buttons and read back the dialogs, the feeds sent, the grid or the name. There the descriptor
// has to live as long as the form.
const QString kVariantKitRefusal = QStringLiteral("Комплекты и наборы из таблицы не отправляются: строки %1 (%2)");

// A prepared table of the descriptor's width: each row a map of column to text, the kind given.
StringTable VariantTable(const nk::CardDescriptor &d, const QStringList &kinds)
{
    // Width comes first, then height. The extra row is the title row 0, so kinds[0] lands in row 1
    // and the row numbers in the messages are the table's own.
    StringTable t(d.tableWidth, int(kinds.size()) + 1);
    // Found by role, so the test doesn't depend on where the group keeps this column.
    const int kindCol = nk::ColumnOfRole(d, nk::FieldRole::CardKind);
    for (int row = 1; row <= kinds.size(); ++row)
        t.SetCells(kindCol, row, kinds[row - 1]);
    return t;
}

// A kind is matched whole after trimming: " Комплект " in row 2 is refused, while "Наборы" isn't
// taken for "Набор".
TEST(CardFormVariants, RowsTheTableFeedHasNoItemForAreAllNamed)
{
    const struct {
        const char *name;
        QStringList noItemKinds;
        // When empty, the engine's own wording is expected, as in the fourth case.
        QString refusal;
        QStringList kinds;
        QString said; // empty: no such refusal
    } cases[] = {
        {"a kit and a set among units",
         {"Комплект", "Набор"},
         kVariantKitRefusal,
         {"Единица товара", " Комплект ", "Техническая карточка", "Набор"},
         "Комплекты и наборы из таблицы не отправляются: строки 2, 4 (Комплект)"},
        {"the first row",
         {"Набор"},
         kVariantKitRefusal,
         {"Набор"},
         "Комплекты и наборы из таблицы не отправляются: строки 1 (Набор)"},
        {"a kind that only begins so is another", {"Набор"}, kVariantKitRefusal, {"Наборы"}, ""},
        {"the engine's words",
         {"Комплект"},
         QString(),
         {"Единица товара", "Комплект"},
         "Карточки с признаком \"Комплект\" не отправляются из таблицы (строки: 2).\r\n"
         "Отправьте их по одной из редактора и удалите из таблицы"},
        {"no kinds: no such check", {}, kVariantKitRefusal, {"Комплект"}, ""},
        {"units only", {"Комплект", "Набор"}, kVariantKitRefusal, {"Единица товара", "Техническая карточка"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new descriptor per case, so one case's kinds and refusal don't reach the next.
        nk::CardDescriptor d = LpDescriptor();
        d.sending.noItemKinds = c.noItemKinds;
        // %1 takes the numbers of all refused rows and %2 a single kind: with a kit in row 2 and a
        // set in row 4 the text ends in "2, 4 (Комплект)".
        d.sending.noItemRefusal = c.refusal;
        const nk::SendCheck check = nk::CheckNoItemRows(d, VariantTable(d, c.kinds));
        if (c.said.isEmpty()) {
            EXPECT_FALSE(check.has_value());
        } else {
            // Stops the case here, since reading the message of an empty result would be
            // undefined.
            ASSERT_TRUE(check.has_value());
            EXPECT_EQ(check->message, c.said);
        }
    }
}

TEST(CardFormVariants, TheStatusesThatCountAsDrafts)
{
    const auto listed = [](const QStringList &statuses) {
        StringTable t(9, int(statuses.size()) + 1);
        for (int row = 1; row <= statuses.size(); ++row) {
            // The same plain status in every row, so only the detailed status beside it can move
            // the result.
            t.SetCells(nk::kListStatusCol, row, QStringLiteral("Опубликована"));
            t.SetCells(nk::kListDetailCol, row, statuses[row - 1]);
        }
        return t;
    };
    const QStringList both{QStringLiteral("Черновик"), QStringLiteral("Требует изменений")};
    const struct {
        const char *name;
        // Empty means the engine's rule, by which a status counts if it holds the word for a
        // draft. Otherwise the whole status must equal an entry: "Черновик, На модерации" is then
        // no draft, though it contains one.
        QStringList drafts;
        QStringList statuses;
        // One draft row is enough, as the case with a published card before the draft shows.
        bool moderate;
    } cases[] = {
        {"engine: holds the word", {}, {"Черновик, Требует изменений"}, true},
        {"engine: changes alone are no draft", {}, {"Требует изменений"}, false},
        {"whole: changes count", both, {"Требует изменений"}, true},
        {"whole: a status that only holds it", both, {"Черновик, На модерации"}, false},
        {"whole: a draft", {QStringLiteral("Черновик")}, {"Опубликована", "Черновик"}, true},
        {"whole: none", both, {"Опубликована", "На модерации"}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::BulkActionsOf(listed(c.statuses), c.drafts).moderateAll, c.moderate) << c.name;
    // An archived card is no draft whatever its detailed status.
    StringTable archived = listed({QStringLiteral("Черновик")});
    archived.SetCells(nk::kListStatusCol, 1, QStringLiteral("В архиве"));
    EXPECT_FALSE(nk::BulkActionsOf(archived, both).moderateAll);
}

TEST(CardFormVariants, ATemplateOfTheOtherGroupTakesItsOwnLayout)
{
    const auto templateCells = [](const QString &group) {
        // Four heading rows and two card rows, in the width that workbookColumns is given below.
        StringTable t(26, 6);
        t.SetRows(0, {"Код ТНВЭД", "Наименование", "Товарный знак"});
        t.SetRows(1, {"Tnved", "2478", "2504"});
        t.SetRows(2, {"value", "value", "value"});
        t.SetRows(3, {"", "Текст", "Справочник"});
        for (int r = 4; r < 6; ++r) {
            t.SetRows(r, {group, QStringLiteral("Шина %1").arg(r), "Brand"});
            // Each cell holds its own column number, so a kept cell shows both that it survived
            // and that it didn't move.
            for (int col : {13, 14, 15, 16})
                t.SetCells(col, r, QStringLiteral("x%1").arg(col));
            t.SetCells(21, r, "2024-03-05 00:00:00");
            t.SetCells(23, r, "2025-12-31 00:00:00");
            t.SetCells(18, r, "2024-01-01 00:00:00");
        }
        return t;
    };
    nk::CardDescriptor d = BioDescriptor();
    d.workbookColumns = 26;
    d.workbookDateColumns = {21, 23};
    d.workbookRefusesTemplate = false;
    nk::WorkbookTemplateConversion &c = d.workbookTemplate;
    c.convert = true;
    c.titles = {{13, "Страна"}, {14, "ГТИН"}, {15, "Признак"}};
    c.emptied = {13, 14};
    c.kindColumn = 15;
    c.kindText = QStringLiteral("Тех. карточка");
    c.otherGroup = QStringLiteral("6302");
    // The group's own layout moved one column to the right: 14 and 15 are emptied and the kind
    // goes to 16. That leaves 13 untouched here, as 16 is in the own layout, and so a mix-up of
    // the two shows in the cells.
    c.otherTitles = {{14, "Страна"}, {15, "ГТИН"}, {16, "Признак"}};
    c.otherEmptied = {14, 15};
    c.otherKindColumn = 16;
    const struct {
        const char *name;
        // Written to column 0 of the card rows and compared whole after trimming: " 6302 " picks
        // the other layout, "63021" does not.
        QString group;
        int kindCol;
        QList<int> emptied, kept;
    } cases[] = {
        {"the group's own layout", "4011", 15, {13, 14}, {16}},
        {"the other group's", " 6302 ", 16, {14, 15}, {13}},
        {"a group that only begins so", "63021", 15, {13, 14}, {16}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const nk::CardSheet sheet = nk::CardTableFromSheet(d, templateCells(k.group), 26, 6);
        // Nothing below is worth reading unless the sheet was recognised and converted.
        ASSERT_EQ(sheet.kind, nk::CardSheetKind::TechnicalCards);
        const StringTable &t = sheet.table;
        // The four heading rows become one title row, so six rows in give three out, with the
        // cards in rows 1 and 2.
        ASSERT_EQ(t.RowCount(), 3);
        EXPECT_EQ(t.Cells(k.kindCol, 0), "Признак");
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(t.Cells(k.kindCol, r), "Тех. карточка");
            for (int col : k.emptied)
                EXPECT_EQ(t.Cells(col, r), "") << col;
            for (int col : k.kept)
                EXPECT_EQ(t.Cells(col, r), QStringLiteral("x%1").arg(col)) << col;
            // The group's own date columns are rewritten, another date column is left.
            EXPECT_EQ(t.Cells(21, r), "05.03.2024");
            EXPECT_EQ(t.Cells(23, r), "31.12.2025");
            EXPECT_EQ(t.Cells(18, r), "2024-01-01 00:00:00");
        }
    }
}

TEST(CardFormVariants, TheOwnWordsQuotesAsTheGroupWritesThem)
{
    nk::GtinRecordRules rules;
    rules.fields = {{"name", true}, {"brand", true}, {"productKind"}};
    // Dumped by the JSON library, so the quotes, the backslash and the tab travel escaped and must
    // come back as single characters in the record.
    const QString reply = QString::fromStdString(nlohmann::json{
        {"results",
         {{{"gtin", "04600000000017"},
           {"name", "Кресло \"Комфорт\"\\ \t\u2713"},
           {"brand", "\"Ортоника\""},
           {"productKind", "Кресло-коляска"},
           {"goodStatus", "published"}}}}}.dump());
    // Only quotes within a value are replaced; the plain ones around each value stay, so
    // "Ортоника" with its own quotes becomes &quot;Ортоника&quot; inside a plain pair.
    for (const auto &[quoteAs, row] : QList<QPair<QString, QString>>{
             {QStringLiteral("&quot;"), "1;04600000000017;\"Кресло &quot;Комфорт&quot;\\ \t\u2713\";"
                                        "\"&quot;Ортоника&quot;\";\"Кресло-коляска\""},
             {QStringLiteral("\u201D"), "1;04600000000017;\"Кресло \u201DКомфорт\u201D\\ \t\u2713\";"
                                        "\"\u201DОртоника\u201D\";\"Кресло-коляска\""}}) {
        rules.quoteAs = quoteAs;
        // Declared inside the loop, so the rows of one spelling can't reach the comparison of the
        // next.
        QStringList rows, gtins;
        ASSERT_TRUE(nk::GtinRowsByRules(rules, reply, false, rows, gtins));
        EXPECT_EQ(rows, QStringList{row});
    }
}

// The codes may be parted by a comma, a space or a semicolon, and an empty or unknown code gives
// the unknown status.
TEST(CardFormVariants, AListedCardsStatusByItsFirstCode)
{
    const struct {
        const char *codes;
        // "errors draft" gives the draft first in both columns, so the order of the result is not
        // the order in which the codes are written.
        QString all, first;
    } cases[] = {
        {"draft,errors", "Черновик, Требует изменений", "Черновик"},
        {"errors draft", "Черновик, Требует изменений", "Черновик"},
        {"notsigned;published", "Ожидает подписания, Опубликована", "Ожидает подписания"},
        {"archived", "В архиве", "В архиве"},
        {"", "Неизвестный статус", "Неизвестный статус"},
        {"withdrawn", "Неизвестный статус", "Неизвестный статус"},
    };
    for (const auto &c : cases) {
        NkListedCard card;
        card.gtin = QStringLiteral("04600000000017");
        // Both statuses get the same codes, so one expected text serves both columns.
        card.goodStatus = QString::fromUtf8(c.codes);
        card.goodDetailedStatus = QString::fromUtf8(c.codes);
        card.updatedDate = QStringLiteral("2024-05-10 12:30:00");
        for (const bool first : {false, true}) {
            const QStringList row = nk::ListedRow(card, 1, first);
            // value() gives an empty string for a column past the end, so a short row fails the
            // comparison instead of stopping the program.
            EXPECT_EQ(row.value(nk::kListStatusCol), first ? c.first : c.all) << c.codes << first;
            EXPECT_EQ(row.value(nk::kListDetailCol), first ? c.first : c.all) << c.codes << first;
        }
    }
}

// Keeps one form at a time over a private copy of a changed descriptor. A test calls StartOnFake,
// alters its descriptor, then calls Make; changes to the test's own copy after that don't reach
// the form.
class CardFormVariantsForm : public CardFeedTest
{
protected:
    CardForm *Make(const nk::CardDescriptor &d)
    {
        // The old form goes before the descriptor it was built over is replaced. The pointer from
        // an earlier call is dead from here on.
        m_form.reset();
        m_descriptor = std::make_unique<nk::CardDescriptor>(d);
        m_form = std::make_unique<CardForm>(*m_descriptor);
        m_form->show();
        // Lets the pending show and layout events run, so buttons are in place before a test
        // clicks them.
        QCoreApplication::processEvents();
        return m_form.get();
    }
    void TearDown() override
    {
        // Form first, then descriptor, and both before the base class takes down what it set up.
        m_form.reset();
        m_descriptor.reset();
        CardFeedTest::TearDown();
    }
    // Declared ahead of m_form because members are destroyed in reverse order, which keeps this
    // order even without TearDown.
    std::unique_ptr<nk::CardDescriptor> m_descriptor; // outlives the form built over it
    std::unique_ptr<CardForm> m_form;
};

// Refused either way; the flag decides only what the table looks like afterwards. With it the
// typed 6201 and 6202 and the column's title are back, without it both rows read 6211 and the
// title is the engine's.
TEST_F(CardFormVariantsForm, AKitRowStopsTheSendAndTheGroupsStayAsTheyWere)
{
    StartOnFake();
    const struct {
        const char *name;
        bool kept;
    } cases[] = {{"kept when refused", true}, {"the engine rewrites them first", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::CardDescriptor d = LpDescriptor();
        d.sending.noItemKinds = {QStringLiteral("Комплект")};
        d.sending.noItemRefusal = kVariantKitRefusal;
        d.sending.groupsKeptWhenRefused = c.kept;
        CardForm *f = Make(d);
        // The groups typed by hand differ from the codes' first four characters.
        LoadPreparedCards(f, {SendableCard(f, {{"Гр.ТНВЭД", "6201"}}),
                              SendableCard(f, {{"Гр.ТНВЭД", "6202"}, {"Признак", "Комплект"}})});
        // Read before the click, because the send rewrites the title along with the rows.
        const QString titleBefore = f->sgNK->Cells(0, 0);
        // Drops what loading may have said, so the comparison below covers the click alone.
        dialogs->Clear();
        ASSERT_TRUE(f->sbModerat->isVisible());
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        // The whole list is compared, so the refusal must be the only dialog: no question to
        // confirm the send comes with it.
        EXPECT_EQ(dialogs->Texts(),
                  QStringList{QStringLiteral("Комплекты и наборы из таблицы не отправляются: строки 2 (Комплект)")});
        EXPECT_TRUE(Feeds().isEmpty()) << "nothing went";
        EXPECT_EQ(f->sgNK->Cells(0, 1), c.kept ? QStringLiteral("6201") : QStringLiteral("6211"));
        EXPECT_EQ(f->sgNK->Cells(0, 2), c.kept ? QStringLiteral("6202") : QStringLiteral("6211"));
        EXPECT_EQ(f->sgNK->Cells(0, 0), c.kept ? titleBefore : QStringLiteral("Группа ТН ВЭД"));
    }
}

TEST_F(CardFormVariantsForm, AConfirmedSendKeepsTheRewrittenGroups)
{
    StartOnFake();
    nk::CardDescriptor d = LpDescriptor();
    d.sending.groupsKeptWhenRefused = true;
    CardForm *f = Make(d);
    LoadPreparedCards(f, {SendableCard(f, {{"Гр.ТНВЭД", "6201"}})});
    // No to the question: nothing goes and the group is back.
    dialogs->Clear();
    // Queued before the click, as the question is asked while the click is still being handled.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(f->sbModerat, Qt::LeftButton);
    EXPECT_TRUE(Feeds().isEmpty());
    EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("6201"));
    // Yes: the table goes with the code's group, and keeps it.
    dialogs->Clear();
    dialogs->QueueAnswer(mrOk);
    QTest::mouseClick(f->sbModerat, Qt::LeftButton);
    // Asserted before the first feed is read, as indexing an empty list is not allowed.
    ASSERT_EQ(Feeds().size(), 1);
    EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("6211"));
    // The feed must carry the group taken from the code, not the 6201 typed by hand.
    EXPECT_TRUE(Feeds()[0].contains("\"tnved\":\"6211")) << Feeds()[0].toStdString();
}

TEST_F(CardFormVariantsForm, TheNamesUpperCaseFollowsItsSettingsBox)
{
    StartOnFake();
    nk::CardDescriptor d = LpDescriptor();
    nk::CardSettingKey upper;
    upper.key = "VRegNK";
    upper.section = nk::SettingSection::ProductGroup;
    upper.control = "cbVReg";
    upper.type = nk::SettingType::Flag;
    upper.defaultValue = QStringLiteral("1");
    upper.label = QStringLiteral("Верхний регистр");
    // Has to be in the descriptor before Make, because the form creates the box from this entry.
    d.settings << upper;
    // The same control name as in the setting ties the name's rule to that box.
    d.name.upperCaseFlag = "cbVReg";
    CardForm *f = Make(d);
    auto *box = f->findChild<QCheckBox *>(QStringLiteral("cbVReg"));
    ASSERT_NE(box, nullptr) << "the settings tab shows the flag";
    SetControl(f, "ckbMy", "");
    SetControl(f, nk::FieldOfRole(d, nk::FieldRole::Kind), QStringLiteral("Брюки"));
    const QString memo = nk::FieldOfRole(d, nk::FieldRole::Name);

    // The setting's default is "1", so the box is cleared explicitly to get the name in its
    // ordinary letters first.
    box->setChecked(false);
    f->UpdateMemo();
    const QString asWritten = ControlText(f->FieldByName(memo));
    ASSERT_FALSE(asWritten.isEmpty());
    // If the name had no lower-case letters, the last comparison would hold whether or not the box
    // did anything.
    ASSERT_NE(asWritten, AnsiUpperCase(asWritten)) << "the name has lower-case letters to raise";

    box->click(); // on the settings tab, out of sight
    ASSERT_TRUE(box->isChecked());
    // Builds the name again from the same fields, so the box is the only thing that differs from
    // the first text.
    f->UpdateMemo();
    EXPECT_EQ(ControlText(f->FieldByName(memo)), AnsiUpperCase(asWritten));
}

} // namespace
