// The editor whose lists follow a category table, as the user works it: a group offers its
// categories, a category its kinds, codes, OKPD2 and characteristic, a category named under two
// groups takes the lists of the group chosen, the characteristic's box collapses for a set and for
// a category without types (and what it holds is then not sent), a panel hides by kind and
// category, and a form without a group step starts on its own categories. Then the card check's
// list that drops down, and the own-card list's button that cannot start a second run.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/common_card_kinds.h"

#include <QAbstractItemView>
#include <QGroupBox>

#include <memory>

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace {

const QString kHeadingsParts = QStringLiteral("Части ламп и осветительного оборудования");
const QString kHeadingsModules = QStringLiteral("Модули светодиодные (LED)");
const QString kHeadingsBoards = QStringLiteral("Печатные схемы");
const QString kHeadingsGarlands = QStringLiteral("Гирлянды");
const QString kHeadingsNoValue = QStringLiteral("ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ");
const QStringList kHeadingsGroups{QStringLiteral("8534: Схемы печатные"), QStringLiteral("8539: Лампы и трубки"),
                                  QStringLiteral("9405: Светильники")};

QList<CategoryVocabulary> HeadingsTable()
{
    const QStringList partKinds{QStringLiteral("ЦОКОЛЬ"), QStringLiteral("ПАТРОН"),
                                QStringLiteral("НЕТ В СПРАВОЧНИКЕ")};
    const QStringList partTypes{QStringLiteral("КОЛИЧЕСТВО"), kHeadingsNoValue};
    return {
        {.heading = 8534,
         .category = kHeadingsBoards,
         .kinds = {QStringLiteral("ПЛАТА ПЕЧАТНАЯ"), QStringLiteral("СХЕМА ПЕЧАТНАЯ")},
         .codes = {QStringLiteral("8534001100: Многослойные"), QStringLiteral("8534001900: Прочие")},
         .okpd2 = {QStringLiteral("26.12.10.000 Платы печатные")}},
        {.heading = 8539,
         .category = kHeadingsModules,
         .id = QStringLiteral("30550"),
         .kinds = {QStringLiteral("МОДУЛЬ СВЕТОДИОДНЫЙ")},
         .codes = {QStringLiteral("8539510000: Модули светодиодные")},
         .okpd2 = {QStringLiteral("27.40.39.113 Модули")},
         .characteristicTypes = {QStringLiteral("ДЛИНА"), QStringLiteral("КОЛИЧЕСТВО")},
         .characteristicUnits = {QStringLiteral("мм"), QStringLiteral("м")}},
        {.heading = 8539,
         .category = kHeadingsParts,
         .kinds = partKinds,
         .codes = {QStringLiteral("8539908001: Части ламп"), QStringLiteral("8539908009: Прочие части")},
         .okpd2 = {QStringLiteral("27.40.41.000 Части ламп")},
         .characteristicTypes = partTypes,
         .characteristicUnits = {QStringLiteral("шт")}},
        {.heading = 9405,
         .category = kHeadingsParts,
         .kinds = partKinds,
         .codes = {QStringLiteral("9405920008: Части светильников"), QStringLiteral("9405990008: Прочие")},
         .okpd2 = {QStringLiteral("27.40.42.000 Части светильников"), QStringLiteral("27.40.43.000 Прочие")},
         .characteristicTypes = partTypes,
         .characteristicUnits = {QStringLiteral("шт")}},
        {.heading = 9405,
         .category = kHeadingsGarlands,
         .id = QStringLiteral("30665"),
         .kinds = {QStringLiteral("ГИРЛЯНДА СВЕТОВАЯ")},
         .codes = {QStringLiteral("9405310000: Гирлянды")},
         .okpd2 = {QStringLiteral("27.40.32.000 Гирлянды")},
         .characteristicTypes = {QStringLiteral("ДЛИНА")},
         .characteristicUnits = {QStringLiteral("мм"), QStringLiteral("м")}},
    };
}

CardDescriptor HeadingsCard(bool groupStep = true)
{
    CardDescriptor d;
    d.caption = QStringLiteral("РАДИО ОБРАЗЕЦ КАТЕГОРИЙ");
    d.cardKinds = {UnitCardKind(), SetCardKind(), SimCardKind(), SimSetCardKind()};
    const QStringList sets{SetCardKind(), SimSetCardKind()};
    d.fields = {
        {.control = "cbTovarGtin", .kind = FieldKind::List, .list = d.cardKinds, .role = FieldRole::CardKind},
        {.control = "acGtinBox", .role = FieldRole::Gtin},
        {.control = "mmNK", .kind = FieldKind::Memo, .role = FieldRole::Name},
        {.control = "ACcbBrand", .kind = FieldKind::Combo, .role = FieldRole::Brand},
        {.control = "cbKategoriya", .kind = FieldKind::List, .role = FieldRole::Category},
        {.control = "ACcbVid", .kind = FieldKind::Combo, .upperCase = true, .role = FieldRole::Kind},
        {.control = "edTNVED", .kind = FieldKind::Combo, .role = FieldRole::Tnved10},
        {.control = "acOKPD", .kind = FieldKind::Combo},
        {.control = "gbPeremen",
         .kind = FieldKind::GroupBox,
         .label = QStringLiteral("Переменная характеристика"),
         .shown = ShowWhen::ByKindAndCategory,
         .hideKinds = sets},
        {.control = "cbVidPX", .kind = FieldKind::List, .group = "gbPeremen"},
        {.control = "edMinPX", .group = "gbPeremen"},
        {.control = "cbMinPX", .kind = FieldKind::List, .group = "gbPeremen"},
        {.control = "cbMaxPX", .kind = FieldKind::List, .group = "gbPeremen"},
        {.control = "pProperty",
         .kind = FieldKind::Panel,
         .shown = ShowWhen::ByKindAndCategory,
         .hideKinds = sets,
         .hideCategories = {kHeadingsGarlands}},
        {.control = "edDisplay", .group = "pProperty"},
    };
    if (groupStep)
        d.fields.insert(
            4,
            {.control = "cbTnved_G", .kind = FieldKind::List, .list = kHeadingsGroups, .role = FieldRole::TnvedGroup});
    d.cardKindRules.frame = "";
    d.cardKindRules.kinds = {
        {.caption = QStringLiteral("Карточка товара")},
        {.caption = QStringLiteral("Карточка набора"), .set = true},
        {.caption = QStringLiteral("Карточка индустриальной маркировки (ИМ)"), .gtin = false},
        {.caption = QStringLiteral("Карточка набора индустриальной маркировки (ИМ)"), .gtin = false, .set = true}};
    HeadingRules &h = d.headings;
    h.setups.clear();
    h.firstHeading = 2;
    h.categoryTable = HeadingsTable();
    if (!groupStep)
        for (CategoryVocabulary &v : h.categoryTable)
            v.heading = 0;
    h.okpd2Field = "acOKPD";
    h.characteristicField = "cbVidPX";
    h.characteristicUnitFields = {QStringLiteral("cbMinPX"), QStringLiteral("cbMaxPX")};
    h.characteristicPanel = "gbPeremen";
    h.kindRefillsCategory = true;
    d.editorFeed = EditorFeedSources();
    d.editorFeed.heads = MarketplaceCardKindHeads();
    d.editorFeed.attrs = {
        {.attrId = 24003,
         .source = QStringLiteral("cbVidPX"),
         .conditions = {{.test = FeedTest::PanelOpen, .source = QStringLiteral("gbPeremen")}}},
    };
    d.editor.check = {
        {.step = CheckStepKind::Required,
         .field = "cbKategoriya",
         .message = QStringLiteral("Вы не выбрали категорию создаваемой карточки"),
         .dropsDown = true},
    };
    return d;
}

class CardCategoryHeadings : public CardFeedTest
{
protected:
    CardForm *Make(const CardDescriptor &d)
    {
        m_form.reset();
        m_descriptor = std::make_unique<CardDescriptor>(d);
        m_form = std::make_unique<CardForm>(*m_descriptor);
        m_form->show();
        QCoreApplication::processEvents();
        return m_form.get();
    }
    void TearDown() override
    {
        m_form.reset();
        m_descriptor.reset();
        CardFeedTest::TearDown();
    }
    QWidget *Field(const char *name) const { return m_form->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    bool Open(const char *panel) const { return !Field(panel)->isHidden(); }
    // What the editor's card sends as attribute 24003 (with `asUnit`, as a unit card of what the
    // editor holds); empty when it is left out.
    QString SentType(bool asUnit = false) const
    {
        QHash<QString, QString> values = m_form->EditorValues();
        if (asUnit)
            values.insert(QStringLiteral("cbTovarGtin"), UnitCardKind());
        const EditorFeed feed = BuildEditorFeed(*m_descriptor, values, {}, 1);
        for (const auto &attr : feed.feed.at(0).at("good_attrs"))
            if (attr.at("attr_id") == 24003)
                return QString::fromStdString(attr.at("attr_value").get<std::string>());
        return {};
    }
    std::unique_ptr<CardDescriptor> m_descriptor; // outlives the form built over it
    std::unique_ptr<CardForm> m_form;
};

TEST_F(CardCategoryHeadings, AGroupOffersItsCategoriesAndACategoryItsLists)
{
    StartOnFake();
    Make(HeadingsCard());
    // The first show stands on the third group and its first category.
    EXPECT_EQ(ControlText(Field("cbTnved_G")), kHeadingsGroups[2]);
    EXPECT_EQ(EntriesOf(Box("cbKategoriya")), (QStringList{kHeadingsParts, kHeadingsGarlands}));
    EXPECT_EQ(ControlText(Field("cbKategoriya")), kHeadingsParts);
    EXPECT_EQ(ControlText(Field("edTNVED")), QStringLiteral("9405920008: Части светильников"));
    EXPECT_EQ(Field("edTNVED")->toolTip(), QStringLiteral("9405920008: Части светильников"));
    EXPECT_EQ(EntriesOf(Box("acOKPD")).size(), 2);
    EXPECT_EQ(ControlText(Field("acOKPD")), QStringLiteral("27.40.42.000 Части светильников"));
    EXPECT_EQ(ControlText(Field("ACcbVid")), QStringLiteral("ЦОКОЛЬ"));
    EXPECT_EQ(ControlText(Field("cbVidPX")), QStringLiteral("КОЛИЧЕСТВО"));
    EXPECT_EQ(EntriesOf(Box("cbMaxPX")), QStringList{QStringLiteral("шт")});
    EXPECT_TRUE(Open("gbPeremen"));

    // The same category under the other group takes that group's codes and OKPD2.
    ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QStringLiteral("8539")));
    EXPECT_EQ(EntriesOf(Box("cbKategoriya")), (QStringList{kHeadingsModules, kHeadingsParts}));
    ASSERT_TRUE(ChooseEntry(Box("cbKategoriya"), kHeadingsParts, Qt::MatchExactly));
    EXPECT_EQ(EntriesOf(Box("edTNVED")),
              (QStringList{QStringLiteral("8539908001: Части ламп"), QStringLiteral("8539908009: Прочие части")}));
    EXPECT_EQ(EntriesOf(Box("acOKPD")), QStringList{QStringLiteral("27.40.41.000 Части ламп")});
    EXPECT_EQ(EntriesOf(Box("ACcbVid")).size(), 3);

    // A category whose types start with the length presets it and its first unit.
    ASSERT_TRUE(ChooseEntry(Box("cbKategoriya"), kHeadingsModules, Qt::MatchExactly));
    EXPECT_EQ(ControlText(Field("cbVidPX")), QStringLiteral("ДЛИНА"));
    EXPECT_EQ(ControlText(Field("cbMinPX")), QStringLiteral("мм"));
    EXPECT_EQ(ControlText(Field("ACcbVid")), QStringLiteral("МОДУЛЬ СВЕТОДИОДНЫЙ"));

    // A group of one category without a characteristic: the box collapses and its lists empty.
    ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QStringLiteral("8534")));
    EXPECT_EQ(EntriesOf(Box("cbKategoriya")), QStringList{kHeadingsBoards});
    EXPECT_EQ(ControlText(Field("ACcbVid")), QStringLiteral("ПЛАТА ПЕЧАТНАЯ"));
    EXPECT_FALSE(Open("gbPeremen"));
    EXPECT_TRUE(EntriesOf(Box("cbVidPX")).isEmpty());
    EXPECT_TRUE(EntriesOf(Box("cbMinPX")).isEmpty());
}

TEST_F(CardCategoryHeadings, TheCharacteristicFollowsTheKindAndIsSentOnlyWhileOpen)
{
    StartOnFake();
    Make(HeadingsCard());
    ASSERT_TRUE(Open("gbPeremen"));
    EXPECT_EQ(SentType(), QStringLiteral("КОЛИЧЕСТВО"));
    EXPECT_TRUE(Open("pProperty"));
    EXPECT_EQ(m_form->EditorValues().value(QStringLiteral("pProperty")), QString::fromLatin1(kPanelOpen));

    // A set collapses the box and hides the panel; what the box holds goes no more.
    ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), SetCardKind(), Qt::MatchExactly));
    EXPECT_FALSE(Open("gbPeremen"));
    EXPECT_FALSE(Open("pProperty"));
    Box("cbVidPX")->setCurrentIndex(0);
    EXPECT_EQ(ControlText(Field("cbVidPX")), QStringLiteral("КОЛИЧЕСТВО"));
    EXPECT_EQ(m_form->EditorValues().value(QStringLiteral("gbPeremen")), QString());
    EXPECT_EQ(SentType(true), QString());
    EXPECT_EQ(m_form->EditorValues().value(QStringLiteral("pProperty")), QString());

    // An industrial card opens it again where the category has types; an industrial set does not.
    ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), SimCardKind(), Qt::MatchExactly));
    EXPECT_TRUE(Open("gbPeremen"));
    EXPECT_TRUE(Field("acGtinBox")->isHidden());
    EXPECT_EQ(SentType(), QStringLiteral("КОЛИЧЕСТВО"));
    ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), SimSetCardKind(), Qt::MatchExactly));
    EXPECT_FALSE(Open("gbPeremen"));

    // Back to a unit: the kind switch fills the category's lists again.
    ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), UnitCardKind(), Qt::MatchExactly));
    EXPECT_TRUE(Open("gbPeremen"));
    EXPECT_TRUE(Open("pProperty"));
    EXPECT_EQ(ControlText(Field("cbVidPX")), QStringLiteral("КОЛИЧЕСТВО"));

    // A category the panel hides for, with the unit kind.
    ASSERT_TRUE(ChooseEntry(Box("cbKategoriya"), kHeadingsGarlands, Qt::MatchExactly));
    EXPECT_FALSE(Open("pProperty"));
    EXPECT_TRUE(Open("gbPeremen"));
    EXPECT_EQ(SentType(), QStringLiteral("ДЛИНА"));
}

TEST_F(CardCategoryHeadings, AFormWithoutAGroupStepStartsOnItsOwnCategories)
{
    StartOnFake();
    Make(HeadingsCard(false));
    EXPECT_EQ(Field("cbTnved_G"), nullptr);
    EXPECT_EQ(EntriesOf(Box("cbKategoriya")),
              (QStringList{kHeadingsBoards, kHeadingsModules, kHeadingsParts, kHeadingsGarlands}));
    EXPECT_EQ(ControlText(Field("cbKategoriya")), kHeadingsBoards);
    EXPECT_EQ(ControlText(Field("edTNVED")), QStringLiteral("8534001100: Многослойные"));
    EXPECT_FALSE(Open("gbPeremen"));
    // The category named twice offers the lists of its first entry.
    ASSERT_TRUE(ChooseEntry(Box("cbKategoriya"), kHeadingsParts, Qt::MatchExactly));
    EXPECT_EQ(ControlText(Field("edTNVED")), QStringLiteral("8539908001: Части ламп"));
    EXPECT_TRUE(Open("gbPeremen"));
    EXPECT_EQ(CategoryIdOf(m_descriptor->headings, kHeadingsGarlands), QStringLiteral("30665"));
    EXPECT_EQ(CategoryIdOf(m_descriptor->headings, kHeadingsBoards), QString());
}

TEST_F(CardCategoryHeadings, AMissingCategoryDropsItsListDown)
{
    StartOnFake();
    CardForm *f = Make(HeadingsCard());
    Box("cbKategoriya")->setCurrentIndex(-1);
    f->sbSaveGtin->click();
    EXPECT_EQ(dialogs->Texts("message"), QStringList{QStringLiteral("Вы не выбрали категорию создаваемой карточки")});
    EXPECT_TRUE(Box("cbKategoriya")->view()->isVisible());
    Box("cbKategoriya")->hidePopup();
    EXPECT_EQ(f->sgNK->RowCount(), 1);
}

// The own-card list of the clothing form over three pages.
class OwnListSingleRun : public CardFeedTest
{
};

QList<CatalogueFake::ListedGood> SingleRunGoods(int first, int count)
{
    QList<CatalogueFake::ListedGood> goods;
    for (int i = first; i < first + count; ++i)
        goods.append({QString::number(4600000000000LL + i), QStringLiteral("Платье №%1").arg(i), "draft",
                      QString::number(i), "6204430000"});
    return goods;
}

// Pending messages run between the pages: the button is disabled for the run, so a click then
// starts no second list, and it is enabled again when the list is shown.
TEST_F(OwnListSingleRun, TheListButtonIsDisabledWhileThePagesAreRead)
{
    using CatalogueFake::Call;
    StartOnFake();
    // Full pages (the rest T-shirts) before the last.
    catalogue.ScriptOnce(Call::ProductList,
                         CatalogueFake::ProductListPage(2500, CatalogueFake::FullListPage(SingleRunGoods(1, 2))));
    catalogue.ScriptOnce(Call::ProductList,
                         CatalogueFake::ProductListPage(2500, CatalogueFake::FullListPage(SingleRunGoods(1001, 2))));
    catalogue.ScriptOnce(Call::ProductList, CatalogueFake::ProductListPage(2500, SingleRunGoods(2001, 2)));
    WithForm([&](CardForm *f) {
        QList<bool> enabledDuring;
        QTimer during;
        during.setInterval(0);
        QObject::connect(&during, &QTimer::timeout, f, [&] {
            if (enabledDuring.size() >= 3)
                return;
            enabledDuring << f->sbGetNK->isEnabled();
            QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        });
        during.start();
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        during.stop();
        ASSERT_FALSE(enabledDuring.isEmpty());
        EXPECT_EQ(enabledDuring, QList<bool>(enabledDuring.size(), false));
        EXPECT_EQ(catalogue.Requests(Call::ProductList).size(), 3);
        EXPECT_EQ(f->sgNK->RowCount(), 7);
        EXPECT_TRUE(f->sbGetNK->isEnabled());
        // A refused run gives the button back too.
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        EXPECT_TRUE(f->sbGetNK->isEnabled());
    });
}

} // namespace
