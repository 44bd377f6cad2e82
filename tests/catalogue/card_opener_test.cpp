// The card forms' opener: "Карточки товаров" of the "Национальный каталог" menu and the
// tool-bar button "Переход в национальный каталог" show the card form of the chosen
// caption modally, and are disabled for a caption whose form is not built yet.
#include "catalogue/card_form_opening.h"
#include "catalogue/core/card_groups_data.h"
#include "core/product_groups.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The group table: the selector's sixteen captions in its order, each with its windows.
TEST(CardGroupsTest, SixteenCaptionsInSelectorOrderWithTheirWindows)
{
    const struct {
        const char *caption, *form, *description, *titleHook;
    } rows[] = {
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "TNC_lp_frm", "Tlp_OpisanieFRM", "TitleSUZGrid"},
        {"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "TNC_lp3v_frm", "Tlp3v_OpisanieFRM", "TitleSUZGrid"},
        {"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "TNC_lp4v_frm", "Tlp4v_OpisanieFRM", "TitleSUZGrid"},
        {"ОБУВНЫЕ ТОВАРЫ", "TNC_shoes_frm", "Tshoes_OpisanieFRM", "TitleGrid"},
        {"ДУХИ И ТУАЛЕТНАЯ ВОДА", "TNC_perfum_frm", "Tperfumery_OpisanieFRM", "TitleGrid"},
        {"ШИНЫ И ПОКРЫШКИ", "TNC_tires_frm", "Ttires_OpisanieFRM", "TitleGrid"},
        {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "TNC_bio_frm", "Tbio_OpisanieFRM", "TitleGrid"},
        {"ВЕЛОСИПЕДЫ И РАМЫ", "TNC_bicycle_frm", "Tbicycle_OpisanieFRM", "TitleGrid"},
        {"МЕДИЦИНСКИЕ ИЗДЕЛИЯ", "TNC_wheelchairs_frm", "Twheelchairs_OpisanieFRM", "TitleGrid"},
        {"АНТИСЕПТИКИ", "TNC_antiseptic_frm", "Tantiseptic_OpisanieFRM", "TitleGrid"},
        {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "TNC_toys_frm", "Ttoys_OpisanieFRM", "TitleSUZGrid"},
        {"МОТОРНЫЕ МАСЛА", "TNC_autofluids_frm", "Tautofluids_OpisanieFRM", "TitleGrid"},
        {"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", "TNC_chemistry_frm", "Tchemistry_OpisanieFRM", "TitleSUZGrid"},
        {"НАТУРАЛЬНЫЙ МЕХ", "TNC_furslp_frm", "Tfurslp_OpisanieFRM", "TitleSUZGrid"},
        {"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", "TNC_radio_frm", "Tradio_OpisanieFRM", "TitleSUZGrid"},
        {"НОУТБУКИ И СМАРТФОНЫ", "TNC_gadgets_frm", "Tgadgets_OpisanieFRM", "TitleSUZGrid"},
    };
    const QList<nk::CardGroup> &groups = nk::CardGroups();
    ASSERT_EQ(groups.size(), int(std::size(rows)));
    for (int i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(rows[i].caption);
        EXPECT_EQ(groups[i].caption, QString::fromUtf8(rows[i].caption));
        EXPECT_EQ(groups[i].caption, GroupProfiles()[i].caption);
        EXPECT_EQ(groups[i].formClass, QString::fromLatin1(rows[i].form));
        EXPECT_EQ(groups[i].descriptionClass, QString::fromLatin1(rows[i].description));
        EXPECT_EQ(groups[i].titleHook, QString::fromLatin1(rows[i].titleHook));
        EXPECT_EQ(nk::CardGroupOfCaption(groups[i].caption), &groups[i]);
    }
    // Compared whole and exactly.
    for (const QString &text : {QStringLiteral("Предметы одежды, белье"), QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ "),
                                QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ"), QString()})
        EXPECT_EQ(nk::CardGroupOfCaption(text), nullptr) << text.toStdString();
}

class CardOpenerTest : public CardFormOpeningTest
{
protected:
    // The item and the button are both enabled, or both disabled.
    void ExpectOpener(bool enabled, const QString &caption)
    {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(m->nNK->isEnabled(), enabled);
        EXPECT_EQ(m->sbNkGS->isEnabled(), enabled);
    }
};

TEST_F(CardOpenerTest, MenuItemAndButtonShowTheClothingFormModallyWithItsHeader)
{
    StartWith(QString());
    EXPECT_EQ(m->nNK->text(), QStringLiteral("Карточки товаров"));
    EXPECT_EQ(m->sbNkGS->toolTip(), QStringLiteral("Переход в национальный каталог"));
    const QList<CardFormOpener> openers = BothOpeners();
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        bool modal = false;
        QString group, inn, name, title;
        CardForm *form = WithForm(
            [&](CardForm *f) {
                modal = f->isModal();
                title = f->windowTitle();
                group = f->pGruppNk->text();
                inn = f->pINN->text();
                name = f->pNameUOT->text();
            },
            o.open);
        EXPECT_EQ(form, ClothingForm());
        EXPECT_TRUE(modal);
        EXPECT_EQ(title, QStringLiteral("Описание товаров (Национальный каталог)"));
        EXPECT_EQ(group, QStringLiteral("   ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
        EXPECT_EQ(inn, QStringLiteral(" ИНН: 7707083893"));
        EXPECT_EQ(name, QStringLiteral("ООО \"Ромашка\""));
        EXPECT_FALSE(ClothingForm()->isVisible());
    }
}

// The header follows the main window at every show.
TEST_F(CardOpenerTest, EveryShowRefreshesTheHeader)
{
    StartWith(QString());
    WithForm([](CardForm *) {});
    m->INN_CZ->setText(QStringLiteral(" 7728168971"));
    m->edPolz->setText(QStringLiteral("ИП Иванов"));
    QString inn, name;
    WithForm([&](CardForm *f) {
        inn = f->pINN->text();
        name = f->pNameUOT->text();
    });
    EXPECT_EQ(inn, QStringLiteral(" ИНН:  7728168971"));
    EXPECT_EQ(name, QStringLiteral("ИП Иванов"));
}

TEST_F(CardOpenerTest, ToolBarButtonOpensNothingUnderTheHourglass)
{
    StartWith(QString());
    CardForm *form = nullptr;
    {
        HourglassScope busy;
        form = WithForm([](CardForm *) {}, [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); });
    }
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(ClothingForm()->isVisible());
    // The menu item is no tool-bar button: it opens all the same.
    {
        HourglassScope busy;
        form = WithForm([](CardForm *) {});
    }
    EXPECT_EQ(form, ClothingForm());
}

// A caption without a built card form disables the opener, whichever way the caption was
// chosen, and the clothing caption enables it again.
TEST_F(CardOpenerTest, DisabledForACaptionWithoutItsCardForm)
{
    StartWith(QString());
    ExpectOpener(true, kClothing);
    // Every group of the program has its form now: a caption outside the group table stands for
    // one without.
    for (const GroupProfile &g : GroupProfiles())
        EXPECT_TRUE(nk::CardFormBuilt(g.caption)) << g.caption.toStdString();
    ChooseCaptionWithoutCardForm();
    const QString unbuilt = m->cbGrupp->currentText();
    ExpectOpener(false, unbuilt);
    EXPECT_EQ(WithForm([](CardForm *) {}, [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }), nullptr);
    ChooseGroup(kClothing);
    ExpectOpener(true, kClothing);
    // A caption set by the program, as a page that switches the group does.
    m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(unbuilt));
    m->cbGruppSelect();
    ExpectOpener(false, unbuilt);
    // Neither the control state nor a lock of the window enables it again.
    m->EnableButton();
    m->LockMainWindow();
    m->UnlockMainWindow();
    ExpectOpener(false, unbuilt);
}

TEST_F(CardOpenerTest, StartsOnTheStartCaptionWithItsCardForm)
{
    WriteSettings(QString());
    Start();
    m = Markirovka;
    EXPECT_EQ(m->cbGrupp->currentText(), QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"));
    ExpectOpener(true, m->cbGrupp->currentText());
}

// Each built group is a row its folder gives: its descriptor is the one the lint walks, its
// caption one of the selector's with the classes that row names, and the program made its
// card form (named after the class) and reference once, under the main window; they go
// with the windows and come again with the next start.
TEST_F(CardOpenerTest, EveryBuiltGroupHasItsFormAndReferenceMadeOnce)
{
    StartWith(QString());
    const QList<const nk::CardGroupWindows *> &built = nk::BuiltCardGroups();
    const QList<const nk::CardDescriptor *> all = nk::AllDescriptors();
    ASSERT_FALSE(built.isEmpty());
    ASSERT_EQ(all.size(), built.size());
    for (int i = 0; i < built.size(); ++i) {
        const nk::CardDescriptor &d = built[i]->descriptor();
        SCOPED_TRACE(d.caption.toStdString());
        EXPECT_EQ(all[i], &d);
        const nk::CardGroup *row = nk::CardGroupOfCaption(d.caption);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->formClass, d.formClass);
        EXPECT_EQ(row->descriptionClass, d.descriptionClass);
        EXPECT_TRUE(nk::CardFormBuilt(d.caption));
        CardForm *form = nk::CardFormOfCaption(d.caption);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(&form->Descriptor(), &d);
        EXPECT_EQ(form->objectName(), d.formClass.mid(1));
        EXPECT_EQ(form->parentWidget(), m);
        EXPECT_EQ(m->findChildren<CardForm *>(form->objectName()).size(), 1);
        DescriptionForm *reference = nk::DescriptionFormOf(form);
        EXPECT_EQ(reference != nullptr, built[i]->makeDescription != nullptr);
        if (reference) {
            EXPECT_EQ(reference->parentWidget(), m);
        }
    }
    // Another group's form is no key of a reference.
    EXPECT_EQ(nk::DescriptionFormOf(nullptr), nullptr);

    Stop();
    EXPECT_EQ(nk::CardFormOfCaption(kClothing), nullptr);
    EXPECT_TRUE(nk::CardFormBuilt(kClothing));
    StartWith(QString());
    ASSERT_NE(ClothingForm(), nullptr);
    EXPECT_EQ(ClothingForm()->parentWidget(), m);
    EXPECT_NE(ClothingReference(), nullptr);
}

// Made "AL", the first show turns the table to prepared cards; closing only hides the
// form and the settings tab, and each show puts the first tab in front.
TEST_F(CardOpenerTest, FirstShowPreparesCardsAndClosingHidesTheSettingsTab)
{
    StartWith(QString());
    CardForm *form = ClothingForm();
    EXPECT_EQ(form->CardTableMode, QStringLiteral("AL"));
    EXPECT_TRUE(form->FirstShow);
    // An empty table: one empty cell, nothing of the grid's own default rows.
    EXPECT_EQ(form->sgNK->RowCount(), 1);
    EXPECT_EQ(form->sgNK->ColCount(), 1);
    EXPECT_EQ(form->sgNK->Cells(0, 0), QString());
    bool settingsShown = false;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        settingsShown = f->PageControl1->isTabVisible(2) && f->PageControl1->currentWidget() == f->tsSettings;
    });
    EXPECT_TRUE(settingsShown);
    EXPECT_EQ(form->CardTableMode, QStringLiteral("TK"));
    EXPECT_FALSE(form->FirstShow);
    EXPECT_FALSE(form->PageControl1->isTabVisible(2));

    form->CardTableMode = QStringLiteral("AL");
    int tab = -1;
    WithForm([&](CardForm *f) { tab = f->PageControl1->currentIndex(); });
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(form->CardTableMode, QStringLiteral("AL")); // a later show keeps the table
}

// Another tab in front hides the settings tab and takes the card buttons along. The second
// tab shows once the optional attributes are asked for.
TEST_F(CardOpenerTest, TabChangeMovesTheCardButtonsOntoTheTabInFront)
{
    StartWith(QString());
    bool onSecond = false, settingsHidden = false, onFirst = false;
    QFont font;
    QColor colour;
    WithForm([&](CardForm *f) {
        QTabBar *bar = f->PageControl1->tabBar();
        ClickBox(qobject_cast<QCheckBox *>(f->FieldByName(QStringLiteral("cbNotMandat"))));
        ASSERT_TRUE(f->PageControl1->isTabVisible(1));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        ASSERT_EQ(f->PageControl1->currentWidget(), f->tsSettings);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        onSecond = f->TabSheet2->isAncestorOf(f->pKnopki) && f->pKnopki->isVisible();
        settingsHidden = !f->PageControl1->isTabVisible(2);
        f->sbSaveGtin->ensurePolished();
        font = f->sbSaveGtin->font();
        colour = f->sbSaveGtin->palette().color(QPalette::ButtonText);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        onFirst = f->TabSheet1->isAncestorOf(f->pKnopki);
    });
    EXPECT_TRUE(onSecond);
    EXPECT_TRUE(settingsHidden);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(colour, QColor(0, 0, 128));
    EXPECT_TRUE(onFirst);
}

} // namespace
