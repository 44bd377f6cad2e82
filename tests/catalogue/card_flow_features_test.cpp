// The engine's rules of the card flows that several groups share: a set kind's GTIN prefix
// (an industrial-marking set takes only "04" cards, a plain set none of them), the kind each
// reader gives a catalogue card by its own named order, a card read into an emptied editor, a
// listed GTIN of blanks asking nothing, a question of the check whose answer writes fields, and
// a code that fills lists anew.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_kind_order.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"
#include "support/test_text.h"
#include "support/workbook_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace CatalogueFake;

namespace {

const char kFlowSimOnlyText[] = "В карточку набора индустриальной маркировки можно добавлять только товары "
                                "индустриальной маркировки\r\nГТИН таких карточек начинается на 04";
const char kFlowNoSimText[] = "В наборы нельзя добавлять карточки индустриальной маркировки\r\nИзмените тип "
                              "карточки на \"Набор ИМ\"";

// The clothing descriptor with the editor's kind list and the kinds' layouts replaced.
nk::CardDescriptor FlowDescriptorWithKinds(const QStringList &kinds, const QList<nk::CardKindLayout> &layouts)
{
    nk::CardDescriptor d = LpDescriptor();
    d.cardKinds = kinds;
    for (nk::EditorField &f : d.fields)
        if (f.role == nk::FieldRole::CardKind)
            f.list = kinds;
    d.cardKindRules.kinds = layouts;
    return d;
}

// The four kinds of a group with industrial marking, and its sets' prefix rules.
nk::CardDescriptor FlowSimSetsDescriptor()
{
    nk::CardDescriptor d = FlowDescriptorWithKinds({U("Единица товара"), U("Набор"), U("Карточка ИМ"), U("Набор ИМ")},
                                                   {{.caption = U("Карточка товара")},
                                                    {.caption = U("Карточка набора"), .set = true},
                                                    {.caption = U("Карточка ИМ")},
                                                    {.caption = U("Набор ИМ"), .set = true}});
    d.sets.kindPrefixes = {{U("Набор ИМ"), QStringLiteral("04"), true, U(kFlowSimOnlyText)},
                           {U("Набор"), QStringLiteral("04"), false, U(kFlowNoSimText)}};
    return d;
}

QString FlowKind(const CardForm &form)
{
    auto *kind = qobject_cast<QComboBox *>(form.FieldByRole(nk::FieldRole::CardKind));
    return kind ? kind->currentText() : QStringLiteral("<no kind box>");
}

void FlowChooseKind(CardForm &form, const QString &kind)
{
    auto *box = qobject_cast<QComboBox *>(form.FieldByRole(nk::FieldRole::CardKind));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findText(kind));
    ASSERT_GE(box->currentIndex(), 0) << kind.toStdString();
    emit box->activated(box->currentIndex());
}

class CardFlowTest : public CardFeedTest
{
protected:
    void SetUp() override
    {
        CardFeedTest::SetUp();
        StartOnFake();
    }
    static QList<QStringList> PackageRows(const CardForm &form)
    {
        QList<QStringList> rows;
        for (int row = 1; row < form.sgUpak->RowCount(); ++row)
            rows << form.sgUpak->Rows(row).mid(0, 3);
        return rows;
    }
};

// The set editor weighs a card's GTIN by the set kind chosen: only "04" cards go into an
// industrial-marking set, none into a plain one; a group without the rule takes any card.
TEST(CardFlowSets, TheSetKindDecidesWhichGtinsItTakes)
{
    const nk::CardDescriptor d = FlowSimSetsDescriptor();
    const struct {
        const char *kind;
        const char *gtin;
        const char *refusal; // empty: taken
    } cases[] = {
        {"Набор ИМ", "0460000000107", ""}, // 13 digits beginning "04" too
        {"Набор ИМ", "04600000000107", ""},
        {"Набор ИМ", "4600000000107", kFlowSimOnlyText},
        {"Набор ИМ", "40460000000107", kFlowSimOnlyText}, // "04" inside is not the prefix
        {"Набор ИМ", "0", kFlowSimOnlyText},              // shorter than the prefix
        {"Набор ИМ", "", kFlowSimOnlyText},
        {"Набор", "04600000000107", kFlowNoSimText},
        {"Набор", "4600000000107", ""},
        {"Набор", "40460000000107", ""},
        {"Набор", "", ""},
        {"Единица товара", "04600000000107", ""}, // a kind no rule names
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::SetRefusal(d, U(c.gtin), U(c.kind)), U(c.refusal)) << c.kind << " " << c.gtin;

    const nk::CardDescriptor plain = LpDescriptor();
    EXPECT_EQ(nk::SetRefusal(plain, "04600000000107", U("Набор")), QString()) << "no rule: any card";
    // The group's own prefix still refuses, whatever the kind.
    nk::CardDescriptor both = FlowSimSetsDescriptor();
    both.sets.refusedPrefix = QStringLiteral("046");
    both.sets.refusedPrefixText = U("Нельзя");
    EXPECT_EQ(nk::SetRefusal(both, "04600000000107", U("Набор ИМ")), U("Нельзя"));
}

// The pop-up "Добавить в набор" says the kind's refusal and leaves the set as it was.
TEST_F(CardFlowTest, TheSetEditorRefusesCardsOfTheOtherMarking)
{
    const nk::CardDescriptor d = FlowSimSetsDescriptor();
    CardForm form(d, m);
    form.show();
    LoadListedCards(&form, ListedCardRows());
    form.sgNK->SetCells(1, 3, QStringLiteral("04600000000305"));
    const QString plainGtin = form.sgNK->Cells(1, 2);
    ASSERT_FALSE(plainGtin.startsWith(QLatin1String("04")));

    const struct {
        const char *kind;
        int row;
        const char *message; // empty: the card joins the set
    } cases[] = {
        {"Набор ИМ", 2, kFlowSimOnlyText},
        {"Набор ИМ", 3, ""},
        {"Набор", 3, kFlowNoSimText},
        {"Набор", 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " row " + std::to_string(c.row));
        form.sbClearNaborClick();
        FlowChooseKind(form, U(c.kind));
        dialogs->Clear();
        form.sgNK->SetRow(c.row);
        form.nAddNabor->trigger();
        if (*c.message) {
            EXPECT_EQ(dialogs->Texts(), QStringList{U(c.message)});
            EXPECT_EQ(form.sgNabor->Cells(0, 1), QString()) << "nothing joins the set";
        } else {
            EXPECT_EQ(dialogs->Texts(), QStringList());
            EXPECT_EQ(form.sgNabor->Cells(0, 1), form.sgNK->Cells(1, c.row));
        }
    }
}

// Each named order, as the groups' readers weigh the four flags.
TEST(CardFlowKinds, EachOrderWeighsTheFlagsItsOwnWay)
{
    using O = nk::KindOrder;
    const struct {
        O order;
        bool kit, set, tech, sim;
        const char *kind;
    } cases[] = {
        // The last true flag of kit, set, tech.
        {O::LastFlagWins, false, false, false, false, "Единица товара"},
        {O::LastFlagWins, true, true, false, false, "Набор"},
        {O::LastFlagWins, false, true, true, false, "Техническая карточка"},
        {O::LastFlagWins, true, false, false, false, "Комплект"},
        {O::LastFlagWins, false, false, false, true, "Единица товара"}, // industrial marking unread
        // The first true of kit, set, tech.
        {O::KitSetTech, true, true, true, false, "Комплект"},
        {O::KitSetTech, false, true, true, false, "Набор"},
        {O::KitSetTech, false, false, true, false, "Техническая карточка"},
        {O::KitSetTech, false, false, false, true, "Единица товара"},
        // Kit, tech, industrial marking, set.
        {O::KitTechSimSet, false, true, false, true, "Набор ИМ"},
        {O::KitTechSimSet, false, false, false, true, "Карточка ИМ"},
        {O::KitTechSimSet, false, true, false, false, "Набор"},
        {O::KitTechSimSet, false, true, true, true, "Техническая карточка"},
        {O::KitTechSimSet, true, true, true, true, "Комплект"},
        {O::KitTechSimSet, false, false, false, false, "Единица товара"},
        // The group's own reading, where no descriptor is at hand (the fill): the first flag.
        {O::OfGroup, false, true, true, false, "Набор"},
        // The editor of industrial marking: the kit unread.
        {O::TechSimSet, true, false, false, false, "Единица товара"},
        {O::TechSimSet, true, true, false, false, "Набор"},
        {O::TechSimSet, false, true, false, true, "Набор ИМ"},
        {O::TechSimSet, false, false, true, true, "Техническая карточка"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::KindOfFlags(c.order, {c.kit, c.set, c.tech, c.sim}), U(c.kind))
            << int(c.order) << " kit " << c.kit << " set " << c.set << " tech " << c.tech << " sim " << c.sim;
}

// The card row of "РЕКВИЗИТЫ" and the code-table fill each read the kind by their own order;
// the industrial-marking flag reaches both.
TEST(CardFlowKinds, CardRowsAndTheFillReadTheKindByTheirOrders)
{
    const QString reply = U(R"({"result":[{"good_id":"7","good_name":"Плата","is_sim":true,"is_set":1,)"
                            R"("is_kit":false,"is_tech_gtin":0,)"
                            R"("identified_by":[{"type":"gtin","value":"04600000000107","level":"trade-unit"}]}]})");
    const NkCards cards = NkReadCards(reply);
    ASSERT_EQ(cards.cards.size(), 1);
    EXPECT_TRUE(cards.cards[0].isSim);

    nk::CardDescriptor d = LpDescriptor();
    ASSERT_GE(d.cardRow.kindColumn, 0);
    EXPECT_EQ(nk::CardToRow(d, cards.cards[0], "04600000000107").value(d.cardRow.kindColumn), U("Набор"))
        << "the default order reads no industrial marking";
    d.cardRow.kindOrder = nk::KindOrder::KitTechSimSet;
    EXPECT_EQ(nk::CardToRow(d, cards.cards[0], "04600000000107").value(d.cardRow.kindColumn), U("Набор ИМ"));

    const int kindCol = 91;
    nk::CodeFillRules rules;
    StringTable work = nk::CodeFillWorkTable(rules, {"4600000000107"});
    nk::WriteFillCards(rules, work, reply);
    EXPECT_EQ(work.Cells(kindCol, 2), U("Набор"));
    rules.kindOrder = nk::KindOrder::KitTechSimSet;
    nk::WriteFillCards(rules, work, reply);
    EXPECT_EQ(work.Cells(kindCol, 2), U("Набор ИМ"));
}

// The editor's kind follows the group's order for cards read; a kind the list lacks is a unit.
TEST_F(CardFlowTest, TheEditorTakesTheKindByItsOrder)
{
    const QByteArray techSet = U(R"({"result":[{"good_id":5,"good_name":"Набор плат","is_tech_gtin":1,"is_set":1,)"
                                 R"("identified_by":[{"type":"gtin","value":"4600000000107"}]}]})")
                                   .toUtf8();
    const QByteArray simSet = U(R"({"result":[{"good_id":6,"good_name":"Набор ИМ","is_sim":true,"is_set":true,)"
                                R"("identified_by":[{"type":"gtin","value":"04600000000107"}]}]})")
                                  .toUtf8();
    const struct {
        const char *what;
        nk::KindOrder order;
        QByteArray reply;
        const char *kind;
    } cases[] = {
        {"the technical set, last flag", nk::KindOrder::LastFlagWins, techSet, "Техническая карточка"},
        {"the technical set, first flag", nk::KindOrder::KitSetTech, techSet, "Набор"},
        {"industrial marking unread", nk::KindOrder::LastFlagWins, simSet, "Набор"},
        {"industrial marking read", nk::KindOrder::TechSimSet, simSet, "Набор ИМ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        nk::CardDescriptor d =
            FlowDescriptorWithKinds({U("Единица товара"), U("Набор"), U("Техническая карточка"), U("Набор ИМ")},
                                    {{.caption = U("Карточка товара")},
                                     {.caption = U("Карточка набора"), .set = true},
                                     {.caption = U("Техническая карточка"), .gtin = false},
                                     {.caption = U("Набор ИМ"), .set = true}});
        d.editorKindOrder = c.order;
        CardForm form(d, m);
        form.show();
        catalogue.ScriptOnce(Call::OwnCard, Ok(c.reply));
        ASSERT_TRUE(form.GetOneTovarGS1(QStringLiteral("4600000000107"), 1));
        EXPECT_EQ(FlowKind(form), U(c.kind));
    }
    // A kind the list doesn't have: the first entry.
    nk::CardDescriptor d =
        FlowDescriptorWithKinds({U("Единица товара"), U("Набор")},
                                {{.caption = U("Карточка товара")}, {.caption = U("Карточка набора"), .set = true}});
    d.editorKindOrder = nk::KindOrder::KitTechSimSet;
    CardForm form(d, m);
    form.show();
    catalogue.ScriptOnce(Call::OwnCard, Ok(simSet));
    ASSERT_TRUE(form.GetOneTovarGS1(QStringLiteral("04600000000107"), 1));
    EXPECT_EQ(FlowKind(form), U("Единица товара"));
}

// A card of two package levels, and one without levels or article.
QByteArray FlowLevelsCard()
{
    return U(R"({"result":[{"good_id":5,"good_name":"Приёмник","is_tech_gtin":0,"is_set":0,"is_kit":0,)"
             R"("identified_by":[{"type":"gtin","value":"4600000000107","level":"trade-unit","multiplier":1},)"
             R"({"type":"gtin","value":"14600000000104","level":"inner-pack","multiplier":6}]}]})")
        .toUtf8();
}

QByteArray FlowBareCard()
{
    return U(R"({"result":[{"good_id":6,"good_name":"Антенна"}]})").toUtf8();
}

nk::CardDescriptor FlowSearchDescriptor(bool clears)
{
    nk::CardDescriptor d = LpDescriptor();
    d.packageGrid = true;
    d.packageRowsBack = true;
    d.packageRowsEditable = true;
    nk::EditorField search;
    search.control = "sbSearchGTIN";
    search.kind = nk::FieldKind::Button;
    search.label = QStringLiteral("...");
    search.group = "pGtin";
    search.beside = true;
    d.fields << search;
    d.cardSearchButton = "sbSearchGTIN";
    d.readClearsEditor = clears;
    return d;
}

// With the rule, a search reads the card into an emptied editor: nothing of the card before
// stays in a field the new card lacks, and its levels replace the old ones.
TEST_F(CardFlowTest, ASearchEmptiesTheEditorAndTheLevelsFirst)
{
    for (const bool clears : {false, true}) {
        SCOPED_TRACE(clears ? "the editor emptied" : "the editor kept");
        const nk::CardDescriptor d = FlowSearchDescriptor(clears);
        CardForm form(d, m);
        form.show();
        auto *search = qobject_cast<QPushButton *>(form.FieldByName(QStringLiteral("sbSearchGTIN")));
        ASSERT_NE(search, nullptr);
        QWidget *gtin = form.FieldByRole(nk::FieldRole::Gtin);

        SetControl(&form, "edArtikul", "A-77");
        catalogue.ScriptOnce(Call::PublicCard, Ok(FlowLevelsCard()));
        TypeOver(gtin, QStringLiteral("4600000000107"));
        QTest::mouseClick(search, Qt::LeftButton);
        ASSERT_EQ(PackageRows(form).size(), 2);
        EXPECT_EQ(ControlText(form.FieldByName(QStringLiteral("edArtikul"))), clears ? QString() : "A-77");

        SetControl(&form, "edArtikul", "A-78");
        catalogue.ScriptOnce(Call::PublicCard, Ok(FlowBareCard()));
        gtin->setEnabled(true);
        TypeOver(gtin, QStringLiteral("4600000000114"));
        QTest::mouseClick(search, Qt::LeftButton);
        const QList<FakeService::Request> asked = catalogue.Requests(Call::PublicCard);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.last().query.contains(QStringLiteral("gtin=4600000000114"))) << "the typed GTIN, not emptied";
        EXPECT_EQ(ControlText(form.FieldByRole(nk::FieldRole::Name)), U("Антенна"));
        EXPECT_EQ(ControlText(form.FieldByName(QStringLiteral("edArtikul"))), clears ? QString() : "A-78");
        EXPECT_EQ(PackageRows(form).size(), clears ? 0 : 2) << "the old card's levels";
    }
}

// A double click on a listed card empties the editor first with the rule; a GTIN cell of
// blanks asks the catalogue nothing, with or without it.
TEST_F(CardFlowTest, ADoubleClickReadsIntoAnEmptiedEditorAndABlankGtinAsksNothing)
{
    const nk::CardDescriptor d = FlowSearchDescriptor(true);
    CardForm form(d, m);
    form.show();
    LoadListedCards(&form, ListedCardRows());
    const QString listed = form.sgNK->Cells(1, 2);

    SetControl(&form, "edArtikul", "A-77");
    catalogue.ScriptOnce(Call::OwnCard, Ok(FlowBareCard()));
    form.sgNK->SetRow(2);
    form.N1->trigger();
    ASSERT_EQ(catalogue.Requests(Call::OwnCard).size(), 1);
    EXPECT_TRUE(catalogue.Requests(Call::OwnCard).last().query.contains(QStringLiteral("gtin=") + listed));
    EXPECT_EQ(ControlText(form.FieldByName(QStringLiteral("edArtikul"))), QString());
    EXPECT_EQ(ControlText(form.FieldByRole(nk::FieldRole::Name)), U("Антенна"));

    for (const QString &blank : {QStringLiteral(" "), QStringLiteral("\t "), QString()}) {
        form.sgNK->SetCells(1, 3, blank);
        form.sgNK->SetRow(3);
        dialogs->Clear();
        form.N1->trigger();
        EXPECT_EQ(catalogue.Requests(Call::OwnCard).size(), 1) << "asked for \"" << blank.toStdString() << "\"";
        EXPECT_EQ(dialogs->Texts(), QStringList());
    }
    // A GTIN with blanks around it is asked for trimmed.
    form.sgNK->SetCells(1, 3, QStringLiteral(" 4600000000305 "));
    catalogue.ScriptOnce(Call::OwnCard, Ok(FlowBareCard()));
    form.N1->trigger();
    ASSERT_EQ(catalogue.Requests(Call::OwnCard).size(), 2);
    EXPECT_TRUE(catalogue.Requests(Call::OwnCard).last().query.endsWith(QStringLiteral("gtin=4600000000305")))
        << catalogue.Requests(Call::OwnCard).last().query.toStdString();
}

bool FlowRefusalWritten(const nk::CardDescriptor &, const QHash<QString, QString> &values)
{
    return !values.value(QStringLiteral("edOtkP")).trimmed().isEmpty();
}

const char kFlowQuestion[] = "Вы не заполнили разрешительную документацию. Проставить отказное письмо?";

nk::CardDescriptor FlowQuestionDescriptor()
{
    nk::CardDescriptor d = LpDescriptor();
    nk::CheckStep ask;
    ask.step = nk::CheckStepKind::Question;
    ask.field = "edOtkP";
    ask.message = U(kFlowQuestion);
    ask.passes = FlowRefusalWritten;
    ask.onOk = {{"cbNotMandat", QStringLiteral("1")}, {"edOtkP", U("Маркировка остатков")}};
    ask.onCancel = {{"cbNotMandat", QStringLiteral("1")}};
    ask.okShowsFirstTab = true;
    d.editor.check << ask;
    return d;
}

// A question of the check writes its answer's fields: OK ticks the box (its handler runs),
// writes the text, shows the first tab and the card goes on; Cancel ticks the box and stops.
TEST_F(CardFlowTest, AQuestionsAnswerWritesItsFields)
{
    const nk::CardDescriptor d = FlowQuestionDescriptor();
    for (const int answer : {int(mrCancel), int(mrOk)}) {
        SCOPED_TRACE(answer == mrOk ? "OK" : "Cancel");
        CardForm form(d, m);
        form.show();
        FillEditor(&form);
        SetControl(&form, "edArtikul", "A-1");
        SetControl(&form, "ACcbSize", "48");
        SetControl(&form, "mmSostav", "Хлопок 100%");
        SetControl(&form, nk::FieldOfRole(d, nk::FieldRole::Brand), U("Север"));
        auto *box = qobject_cast<QCheckBox *>(form.FieldByName(QStringLiteral("cbNotMandat")));
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->isChecked());
        form.PageControl1->setCurrentIndex(1);
        dialogs->Clear();
        const int rowsBefore = form.sgNK->RowCount();
        dialogs->QueueAnswer(answer);
        form.sbSaveGtinClick();
        EXPECT_TRUE(dialogs->Texts("ask").contains(U(kFlowQuestion))) << dialogs->Texts().join("|").toStdString();
        EXPECT_TRUE(box->isChecked());
        if (answer == mrOk) {
            EXPECT_EQ(ControlText(form.FieldByName(QStringLiteral("edOtkP"))), U("Маркировка остатков"));
            EXPECT_EQ(form.PageControl1->currentIndex(), 0);
            EXPECT_GT(form.sgNK->RowCount(), rowsBefore) << "the card is added";
            EXPECT_EQ(dialogs->Texts("ask").count(U(kFlowQuestion)), 1) << "asked once";
        } else {
            EXPECT_EQ(ControlText(form.FieldByName(QStringLiteral("edOtkP"))), QString());
            EXPECT_EQ(form.sgNK->RowCount(), rowsBefore) << "nothing added";
        }
    }
}

// The lists a code fills: every preset that holds the code, in order; the other codes' preset
// where none does; nothing for an empty code.
TEST(CardFlowPresets, ACodeFillsItsListsAnew)
{
    const QList<nk::CodePreset> presets{
        {.codes = {QStringLiteral("9503003000")},
         .lists = {{"cbKategoriya", {U("Модели"), U("Поезда"), U("Сборные")}, 0, true}}},
        {.codes = {QStringLiteral("9503001001")}, .lists = {{"cbKategoriya", {U("Коляски для кукол")}, 0, false}}},
        {.codes = {QStringLiteral("9504400000")},
         .lists = {{"cbKategoriya", {U("Карточные игры")}, 0, false},
                   {"acOKPD", {U("32.40.41.000 Карты игральные")}, 0, true}}},
        {.otherCodes = true, .lists = {{"acOKPD", {U("32.40.11.111: Куклы"), U("32.40.31.110: Коляски")}, 0, true}}},
    };
    const auto controls = [](const QList<nk::FieldEntries> &lists) {
        QStringList names;
        for (const nk::FieldEntries &l : lists)
            names << QString::fromLatin1(l.control) + QLatin1Char('=') + l.entries.join(QLatin1Char('|'))
                         + (l.enabled ? QString() : QStringLiteral(" off"));
        return names;
    };
    const struct {
        const char *code;
        QStringList lists;
    } cases[] = {
        {"9503003000", {U("cbKategoriya=Модели|Поезда|Сборные")}},
        {"9503003000: Модели", {U("cbKategoriya=Модели|Поезда|Сборные")}},
        {"9503001001", {U("cbKategoriya=Коляски для кукол off")}},
        {"9504400000", {U("cbKategoriya=Карточные игры off"), U("acOKPD=32.40.41.000 Карты игральные")}},
        {"9503009901", {U("acOKPD=32.40.11.111: Куклы|32.40.31.110: Коляски")}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(controls(nk::CodePresetLists(presets, U(c.code))), c.lists) << c.code;
    EXPECT_TRUE(nk::CodePresetValues(presets, "9503003000").isEmpty()) << "lists write no values";
}

// A code typed fills the category list anew, choosable or not, and a code of no preset gives
// the other codes' list back.
TEST_F(CardFlowTest, ATypedCodeFillsTheCategoryList)
{
    nk::CardDescriptor d = LpDescriptor();
    const QString category = QStringLiteral("cbKategoriya");
    ASSERT_EQ(nk::FieldOfRole(d, nk::FieldRole::Category), category);
    d.codePresets = {
        {.codes = {QStringLiteral("6104420000")}, .lists = {{"cbKategoriya", {U("Платья"), U("Сарафаны")}, 1, true}}},
        {.otherCodes = true, .lists = {{"cbKategoriya", {U("Прочее")}, 0, false}}},
    };
    CardForm form(d, m);
    form.show();
    SetControl(&form, "cbTnved_G", "6104");
    auto *box = qobject_cast<QComboBox *>(form.FieldByName(category));
    ASSERT_NE(box, nullptr);
    QWidget *code = form.FieldByRole(nk::FieldRole::Tnved10);

    TypeOver(code, QStringLiteral("6104420000"));
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    EXPECT_EQ(entries, (QStringList{U("Платья"), U("Сарафаны")}));
    EXPECT_EQ(box->currentText(), U("Сарафаны"));
    EXPECT_TRUE(box->isEnabled());

    TypeOver(code, QStringLiteral("6104430000"));
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->currentText(), U("Прочее"));
    EXPECT_FALSE(box->isEnabled());
}

// An own answer of 200 without cards (an empty result, or none readable) finds none of the
// participant's cards: the whole batch is asked among the published cards, so the goods of
// other participants are found too.
TEST(CardFlowFill, AnOwnAnswerWithoutCardsAsksThePublishedCards)
{
    const QStringList gtins{QStringLiteral("4600000000107"), QStringLiteral("4600000000114")};
    const QString published = U(R"({"result":[{"good_name":"Чужое","identified_by":[)"
                                R"({"type":"gtin","value":"04600000000114"}]}]})");
    for (const char *own : {R"({"result":[]})", R"({"result":{}})", "{}", ""}) {
        SCOPED_TRACE(own);
        nk::CodeFillRules rules;
        StringTable work = nk::CodeFillWorkTable(rules, gtins);
        QList<QPair<bool, QStringList>> asked;
        RdFillHooks hooks;
        hooks.request = [&](const QStringList &batch, bool publicCards) {
            asked.append({publicCards, batch});
            return NkCardsReply{publicCards ? published : QString::fromUtf8(own), 200};
        };
        hooks.error = [](const QString &, bool) { return false; };
        hooks.progress = [](int) {};
        hooks.step = [] {};
        hooks.pending = [] {};
        EXPECT_TRUE(nk::FetchCodeFillCards(rules, work, gtins, 25, hooks));
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(asked[1], (QPair<bool, QStringList>{true, gtins}));
        EXPECT_EQ(work.Cells(1, 3), U("Чужое"));
        EXPECT_EQ(work.Cells(1, 2), QString());
    }
}

// A listed row whose card never came back (its GTIN column empty) goes into no base line: a
// line of fourteen zeros and the listing's texts would be a card that doesn't exist.
TEST(CardFlowBase, RowsWithoutTheirCardWriteNoLine)
{
    const nk::CardDescriptor d = LpDescriptor();
    ASSERT_FALSE(d.gtinBase.fields.isEmpty());
    ASSERT_GE(d.cardRow.gtinColumn, 0);
    NkCardObject card;
    card.goodId = QStringLiteral("1");
    card.goodName = U("Брюки");
    card.identifiedBy << NkIdentifier{QStringLiteral("gtin"), QStringLiteral("4600000000107")};
    const QStringList cameBack = nk::CardToRow(d, card, QStringLiteral("4600000000107"));
    ASSERT_EQ(cameBack.value(d.cardRow.gtinColumn), QStringLiteral("4600000000107"));

    // The listing's row as it stays: number, GTIN, name, brand, statuses, id, date, time.
    QStringList listed(qMax(int(cameBack.size()), 9));
    const QStringList listing{"2", "4600000000114", U("Куртка"), U("Север"), U("Черновик"), "", "9", "", ""};
    for (int col = 0; col < listing.size(); ++col)
        listed[col] = listing[col];
    listed[d.cardRow.gtinColumn].clear();

    StringTable table(int(cameBack.size()), 3);
    table.SetRows(1, cameBack);
    table.SetRows(2, listed);
    const QStringList lines = nk::BaseLines(d, table, QStringLiteral("7707083893"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(nk::BaseLineGtin(lines[0]), QStringLiteral("04600000000107"));
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("00000000000000"))) << line.toStdString();
}

class CardFlowWorkbook : public CardWorkbookFixture<CardFeedTest>
{
protected:
    void SetUp() override
    {
        CardWorkbookFixture<CardFeedTest>::SetUp();
        StartOnFake();
    }
};

// A table of 34 columns saved whole is read back whole where the sheet is read at the table's
// width: its last two columns (the catalogue id and status) come back, and the date columns of
// the group are rewritten; at a narrower fixed width they would be lost.
TEST_F(CardFlowWorkbook, ASheetIsReadAtTheTablesWidth)
{
    QStringList titles, card;
    for (int col = 0; col < 36; ++col) {
        titles << QStringLiteral("T%1").arg(col);
        card << QStringLiteral("c%1").arg(col);
    }
    card[0] = QStringLiteral("8471");
    card[25] = QStringLiteral("2024-03-05 00:00:00");
    card[27] = QStringLiteral("2024-05-17 00:00:00");
    const QString path = Path(QStringLiteral("wide.xlsx"));
    ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Sheet1"), {titles, card}}}));

    for (const bool atTable : {false, true}) {
        SCOPED_TRACE(atTable ? "at the table's width" : "at the fixed width");
        nk::CardDescriptor d = LpDescriptor();
        d.tableWidth = 34;
        d.workbookColumns = 32;
        d.workbookDateColumns = {25, 27};
        d.workbookAtTableWidth = atTable;
        CardForm form(d, m);
        form.show();
        Open(&form, path);
        ASSERT_EQ(form.sgNK->RowCount(), 2) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(form.sgNK->ColCount(), atTable ? 34 : 32);
        EXPECT_EQ(form.sgNK->Cells(25, 1), QStringLiteral("05.03.2024"));
        EXPECT_EQ(form.sgNK->Cells(27, 1), QStringLiteral("17.05.2024"));
        if (atTable) {
            EXPECT_EQ(form.sgNK->Cells(33, 1), QStringLiteral("c33"));
        }
    }
}

} // namespace
