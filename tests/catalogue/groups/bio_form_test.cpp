// The dietary-supplement card form as the program ships it: opened from the main window
// on the start group, its settings tab, its card table's titles and widths, and its
// answers to the main and national-system windows (titles, GTIN records, a card made by
// analogy).
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/bio/core/bio_services.h"
#include "catalogue/modal_after_request.h"
#include "codes/codes_test.h"
#include "connection/signed_in_test.h"
#include "connection/true_api_page.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"
#include "fake/gtin_list_fake.h"
#include "fake/test_ca.h"
#include "orders/result_grid.h"
#include "platform/ini_file.h"
#include "support/bio_passing_card.h"
#include "support/test_text.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <utility>

// The test descriptors name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

const QDate kBioToday = QDate(2026, 3, 15); // the pinned clock's
const QString kBioKeyName = QStringLiteral("CatalogueApiKey_7707083893");
const QString kBioPrefix = QStringLiteral("Биологически активная добавка");

CardForm *BioForm()
{
    return nk::CardFormOfCaption(kBioCaption);
}

// The program as it starts: the start group chosen by itself, a participant typed.
class BioFormTest : public CardFormOpeningTest
{
protected:
    void StartBio(const QString &settings, const QString &inn = kInn)
    {
        UseMemoryOnlySecrets(true);
        WriteSettings(settings);
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->cbGrupp->currentText(), kBioCaption);
        m->INN_CZ->setText(inn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
    }
};

// --- Opening ---------------------------------------------------------------------------

// "Карточки товаров" and the "Каталог" button are enabled on the start group and show the
// dietary-supplement form modally under its own caption with the main window's header.
TEST_F(BioFormTest, BothOpenersShowTheFormModallyWithItsHeader)
{
    StartBio(QString());
    EXPECT_TRUE(m->nNK->isEnabled());
    EXPECT_TRUE(m->sbNkGS->isEnabled());
    const QList<CardFormOpener> openers = BothOpeners();
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        bool modal = false;
        QString title, group, inn, name, objectName;
        CardForm *form = WithForm(
            [&](CardForm *f) {
                modal = f->isModal();
                title = f->windowTitle();
                objectName = f->objectName();
                group = f->pGruppNk->text();
                inn = f->pINN->text();
                name = f->pNameUOT->text();
            },
            o.open);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form, BioForm());
        EXPECT_EQ(objectName, QStringLiteral("NC_bio_frm"));
        EXPECT_TRUE(modal);
        EXPECT_EQ(title, QStringLiteral("Карточка товара"));
        EXPECT_EQ(group, QStringLiteral("   БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"));
        EXPECT_EQ(inn, QStringLiteral(" ИНН: 7707083893"));
        EXPECT_EQ(name, QStringLiteral("ООО \"Ромашка\""));
        EXPECT_FALSE(form->isVisible());
    }
}

// Under the hourglass the button opens nothing; the menu item still does.
TEST_F(BioFormTest, NothingOpensFromTheButtonUnderTheHourglass)
{
    StartBio(QString());
    {
        HourglassScope busy;
        EXPECT_EQ(WithForm([](CardForm *) {}, [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }), nullptr);
    }
    EXPECT_FALSE(BioForm()->isVisible());
    {
        HourglassScope busy;
        EXPECT_EQ(WithForm([](CardForm *) {}), BioForm());
    }
}

// --- Settings ---------------------------------------------------------------------------

// What the settings tab and the form show.
struct BioShown {
    QDate start, stop;
    bool keyBox = false, keyVisible = false;
    QString key, producerKey;
    QString flags; // "Товарный знак", "Упаковка", "Форма выпуска", "Объем", "Тип продукта" as 1 / 0
    QString prefix, finish;
    bool settingsTab = false;
};

BioShown BioShownBy(CardForm *f)
{
    BioShown s;
    s.start = f->dtpStartGS->date();
    s.stop = f->dtpStopGS->date();
    s.keyBox = f->cboxApiKey->isChecked();
    s.keyVisible = f->edApiKey->isVisibleTo(f->tsSettings);
    s.key = f->edApiKey->text();
    s.producerKey = f->ProducerApiKey;
    for (const char *box : {"cbBrand", "cbUpak", "cbForma", "cbVes", "cbTipProd"})
        if (auto *b = Control<QCheckBox>(f->gbFullName, box))
            s.flags += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    if (auto *e = Control<QLineEdit>(f->gbFullName, "edPrefiks"))
        s.prefix = e->text();
    if (auto *e = Control<QLineEdit>(f->gbFullName, "edFinish"))
        s.finish = e->text();
    s.settingsTab = f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->tsSettings))
                    && f->PageControl1->currentWidget() == f->tsSettings;
    return s;
}

// Stored settings as the form shows them at its activation and when the settings tab opens:
// a missing start date 01.01.2023, the end date today whatever is stored, the five [bio]
// switches and the two name texts also without a participant, a key of blanks no key.
TEST_F(BioFormTest, SettingsAsTheFormShowsThem)
{
    const struct {
        const char *name;
        const char *settings;
        const char *inn;
        QDate start;
        const char *key;
        const char *flags;
        const char *prefix, *finish;
    } cases[] = {
        {"nothing stored", "", "7707083893", QDate(2023, 1, 1), "", "10111", "Биологически активная добавка", ""},
        {"blank start date", "[7707083893]\ndateStartGS=  \n", "7707083893", QDate(2023, 1, 1), "", "10111",
         "Биологически активная добавка", ""},
        {"stored dates", "[7707083893]\ndateStartGS= 15.03.2021 \ndateStopGS=01.02.2024\n", "7707083893",
         QDate(2021, 3, 15), "", "10111", "Биологически активная добавка", ""},
        {"key of blanks", "[7707083893]\napikeyGS=   \n", "7707083893", QDate(2023, 1, 1), "", "10111",
         "Биологически активная добавка", ""},
        {"key", "[7707083893]\napikeyGS= k-1 \n", "7707083893", QDate(2023, 1, 1), "k-1", "10111",
         "Биологически активная добавка", ""},
        {"switches and texts",
         "[bio]\nBrandNK=0\nPackNK=1\nFormaNK=0\nVolumeNK=0\nTipTovarNK=0\nPrefixNK=БАД\nEndNK=в капсулах\n",
         "7707083893", QDate(2023, 1, 1), "", "01000", "БАД", "в капсулах"},
        {"no participant", "[7707083893]\ndateStartGS=15.03.2021\napikeyGS=k-1\n[bio]\nPackNK=1\nEndNK=Х\n", "",
         QDate(2023, 1, 1), "", "11111", "Биологически активная добавка", "Х"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StartBio(U(c.settings), QString::fromLatin1(c.inn));
        BioShown activated, opened;
        WithForm([&](CardForm *f) {
            activated = BioShownBy(f);
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            opened = BioShownBy(f);
        });
        for (const BioShown &s : {activated, opened}) {
            EXPECT_EQ(s.start, c.start);
            EXPECT_EQ(s.stop, kBioToday);
            const bool key = *c.key;
            EXPECT_EQ(s.keyBox, key);
            EXPECT_EQ(s.keyVisible, key);
            EXPECT_EQ(s.key, QString::fromLatin1(c.key));
            EXPECT_EQ(s.flags, QString::fromLatin1(c.flags));
            EXPECT_EQ(s.prefix, U(c.prefix));
            EXPECT_EQ(s.finish, U(c.finish));
        }
        EXPECT_EQ(activated.producerKey, QString::fromLatin1(c.key));
        EXPECT_FALSE(activated.settingsTab);
        EXPECT_TRUE(opened.settingsTab);
        Stop();
    }
}

// The tab as the user finds it: the boxes in their order under the group's caption, the
// two texts, and the warning memo line by line.
TEST_F(BioFormTest, TheSettingsTabsControls)
{
    StartBio(QString());
    QStringList boxes, lines;
    QString group;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        group = f->gbFullName->title();
        for (QCheckBox *b : f->gbFullName->findChildren<QCheckBox *>())
            boxes << b->text();
        lines = f->mmWarning->toPlainText().split(QLatin1Char('\n'));
    });
    EXPECT_EQ(group, QStringLiteral("Использовать при создании наименования"));
    EXPECT_EQ(boxes,
              (QStringList{QStringLiteral("Товарный знак"), QStringLiteral("Упаковка"), QStringLiteral("Форма выпуска"),
                           QStringLiteral("Объем"), QStringLiteral("Тип продукта")}));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], QStringLiteral("Меняйте настройки на этой вкладке, только если Вы действительно знаете, что "));
    EXPECT_EQ(lines[1], QStringLiteral("делаете!!!"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("После получения ключа Вы сможете ")));
    EXPECT_EQ(lines[13], QStringLiteral("(01.01.2020) "));
    EXPECT_EQ(lines[14], QStringLiteral("по текущую дату."));
    EXPECT_TRUE(lines[17].contains(QStringLiteral("\"Стандартные настройки\"")));
}

// Saving writes the start date and the key of the participant and the [bio] switches; the
// end date is never stored, and nothing asks for a valid INN.
TEST_F(BioFormTest, SavingWritesTheParticipantAndTheGroupSections)
{
    StartBio(QStringLiteral("[7707083893]\ndateStopGS=01.02.2024\n"));
    QString producerKey;
    bool hidden = false;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        f->dtpStartGS->setDate(QDate(2024, 5, 6));
        f->dtpStopGS->setDate(QDate(2025, 5, 6));
        ClickBox(f->cboxApiKey);
        QTest::keyClicks(f->edApiKey, QStringLiteral(" key-42 "));
        ClickBox(Control<QCheckBox>(f->gbFullName, "cbUpak"));
        ClickBox(Control<QCheckBox>(f->gbFullName, "cbBrand"));
        Control<QLineEdit>(f->gbFullName, "edFinish")->insert(QStringLiteral("для взрослых"));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
        hidden = !f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->tsSettings));
        producerKey = f->ProducerApiKey;
    });
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_TRUE(hidden);
    EXPECT_EQ(producerKey, QStringLiteral("key-42"));
    EXPECT_EQ(LoadSecret(kBioKeyName), QStringLiteral("key-42"));
    const QString file = Settings();
    for (const char *line :
         {"dateStartGS=06.05.2024", "dateStopGS=01.02.2024", "BrandNK=0", "PackNK=1", "FormaNK=1", "VolumeNK=1",
          "TipTovarNK=1", "PrefixNK=Биологически активная добавка", "EndNK=для взрослых"})
        EXPECT_TRUE(file.contains(U(line) + QStringLiteral("\r\n"))) << line << "\n" << file.toStdString();
    EXPECT_FALSE(file.contains(QStringLiteral("06.05.2025")));
    EXPECT_TRUE(file.indexOf(QStringLiteral("[bio]")) >= 0);
}

// Without a participant the save writes [bio] only and shows nothing.
TEST_F(BioFormTest, SavingWithoutAParticipantWritesTheGroupOnly)
{
    StartBio(QString(), QString());
    bool visible = false;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        ClickBox(Control<QCheckBox>(f->gbFullName, "cbTipProd"));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
        visible = f->isVisible();
    });
    EXPECT_TRUE(visible);
    EXPECT_TRUE(dialogs->Log().isEmpty());
    const QString file = Settings();
    EXPECT_TRUE(file.contains(QStringLiteral("[bio]\r\n")));
    EXPECT_TRUE(file.contains(QStringLiteral("TipTovarNK=0\r\n")));
    EXPECT_FALSE(file.contains(QStringLiteral("dateStartGS")));
}

// A key emptied or left as blanks is not saved: the stored key and the one in use stay.
TEST_F(BioFormTest, AnEmptyKeyKeepsTheStoredOne)
{
    for (const char *typed : {"", "   "}) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        StartBio(QString());
        StoreSecret(kBioKeyName, QStringLiteral("key-a"));
        QString inUse;
        WithForm([&](CardForm *f) {
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            f->edApiKey->clear();
            QTest::keyClicks(f->edApiKey, QString::fromLatin1(typed));
            QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
            inUse = f->ProducerApiKey;
        });
        EXPECT_EQ(inUse, QStringLiteral("key-a"));
        EXPECT_EQ(LoadSecret(kBioKeyName), QStringLiteral("key-a"));
        BioShown again;
        WithForm([&](CardForm *f) { again = BioShownBy(f); });
        EXPECT_EQ(again.producerKey, QStringLiteral("key-a"));
        Stop();
    }
}

// "Стандартные настройки" asks nothing: 01.09.2023 and every switch ticked are stored, the
// key goes from the store and out of use, and the tab hides. The next activation shows the
// stored standard start date, not the 01.01.2023 of a missing one.
TEST_F(BioFormTest, StandardSettingsSaveAtOnceAndDropTheKey)
{
    StartBio(QStringLiteral("[7707083893]\ndateStartGS=01.06.2024\n[bio]\nBrandNK=0\nPrefixNK=БАД\nEndNK=конец\n"));
    StoreSecret(kBioKeyName, QStringLiteral("key-a"));
    BioShown shown, again;
    bool hidden = false;
    WithForm([&](CardForm *f) {
        EXPECT_EQ(f->ProducerApiKey, QStringLiteral("key-a"));
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        QTest::mouseClick(f->sbDefaultGS, Qt::LeftButton);
        shown = BioShownBy(f);
        hidden = !f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->tsSettings));
    });
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_TRUE(hidden);
    EXPECT_EQ(shown.start, QDate(2023, 9, 1));
    EXPECT_EQ(shown.stop, kBioToday);
    EXPECT_EQ(shown.flags, QStringLiteral("11111"));
    EXPECT_EQ(shown.prefix, kBioPrefix);
    EXPECT_EQ(shown.finish, QString());
    EXPECT_FALSE(shown.keyBox);
    EXPECT_EQ(shown.key, QString());
    EXPECT_EQ(shown.producerKey, QString());
    EXPECT_EQ(LoadSecret(kBioKeyName), QString());
    const QString file = Settings();
    for (const char *line : {"dateStartGS=01.09.2023", "BrandNK=1", "PackNK=1", "FormaNK=1", "VolumeNK=1",
                             "TipTovarNK=1", "PrefixNK=Биологически активная добавка", "EndNK="})
        EXPECT_TRUE(file.contains(U(line) + QStringLiteral("\r\n"))) << line << "\n" << file.toStdString();
    EXPECT_FALSE(file.contains(QStringLiteral("dateStopGS")));

    WithForm([&](CardForm *f) { again = BioShownBy(f); });
    EXPECT_EQ(again.start, QDate(2023, 9, 1));
    EXPECT_EQ(again.producerKey, QString());
    EXPECT_FALSE(again.keyBox);
}

// Every activation rebuilds the name from the switches read: "Товарный знак" switched off
// drops the brand.
TEST_F(BioFormTest, EveryActivationRebuildsTheName)
{
    StartBio(QStringLiteral("[bio]\nBrandNK=0\n"));
    CardForm form(BioDescriptor(), m, m);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *brand = qobject_cast<QComboBox *>(form.FieldByName(QStringLiteral("ACcbBrand")));
    auto *name = form.FieldByRole(nk::FieldRole::Name);
    ASSERT_NE(brand, nullptr);
    ASSERT_NE(name, nullptr);
    brand->setEditText(QStringLiteral("Омега"));
    QStringList names;
    for (const char *flag : {"1", "0"}) {
        TIniFile(SettingsFileName())
            .WriteString(QStringLiteral("bio"), QStringLiteral("BrandNK"), QString::fromLatin1(flag));
        form.FormActivate();
        names << ControlText(name);
    }
    EXPECT_TRUE(names[0].contains(QStringLiteral(" Омега"))) << names[0].toStdString();
    EXPECT_FALSE(names[1].contains(QStringLiteral("Омега"))) << names[1].toStdString();
}

// The settings rules read a key by its path: the settings tab may have a default of its own,
// the activation keeps the key's default.
TEST(BioSettingsRules, DefaultsPerPath)
{
    nk::CardSettingKey key{.key = "dateStartGS",
                           .control = "dtpStartGS",
                           .type = nk::SettingType::Date,
                           .defaultValue = QStringLiteral("01.01.2025"),
                           .standardValue = QStringLiteral("01.01.2020"),
                           .tabDefault = QStringLiteral("01.01.2020")};
    EXPECT_EQ(nk::SettingDefault(key), QStringLiteral("01.01.2025"));
    EXPECT_EQ(nk::SettingDefault(key, nk::SettingPath::SettingsTab), QStringLiteral("01.01.2020"));
    const nk::CardSettingKey *bio = nk::FindSettingKey(BioDescriptor(), "dateStartGS");
    ASSERT_NE(bio, nullptr);
    EXPECT_EQ(nk::SettingDefault(*bio, nk::SettingPath::SettingsTab), QStringLiteral("01.01.2023"));
    EXPECT_EQ(nk::SettingStandard(*bio), QStringLiteral("01.09.2023"));
    const nk::CardSettingKey *stop = nk::FindSettingKey(BioDescriptor(), "dateStopGS");
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->stored);
    // An empty key is saved only by a form that doesn't keep the stored one.
    EXPECT_FALSE(nk::SavesApiKey(BioDescriptor(), QStringLiteral("  ")));
    EXPECT_TRUE(nk::SavesApiKey(BioDescriptor(), QStringLiteral("k")));
    nk::CardDescriptor lpLike;
    EXPECT_TRUE(nk::SavesApiKey(lpLike, QString()));
}

// --- Card table ---------------------------------------------------------------------------

// A prepared card's row of 33 columns: the TN VED code, name, the veterinary mark and
// whatever of the veterinary block (20 to 25) is given.
QStringList BioRow(const QString &vet, const QMap<int, QString> &block)
{
    QStringList row(40);
    row[0] = QStringLiteral("2106909200");
    row[1] = QStringLiteral("Биологически активная добавка Омега-3");
    row[2] = QStringLiteral("Без товарного знака");
    row[19] = vet;
    for (auto it = block.cbegin(); it != block.cend(); ++it)
        row[it.key()] = it.value();
    row[27] = QStringLiteral("Техническая карточка");
    return row;
}

// Whoever fills the table fits it from column 1, titles it and fits it again: the
// veterinary columns show, titled, only while some card holds them; the mass's unit shows
// with the mass; column 0 is "ТН ВЭД".
TEST_F(BioFormTest, VeterinaryColumnsShowOnlyWithAVeterinaryCard)
{
    StartBio(QString());
    const QStringList vetTitles = {"Тип", "Общий объем", "Тип", "Компонент", "ХС-производитель", "ХС-предприятие"};
    const QMap<int, QString> full = {{20, "кг"},        {21, "12"},        {22, "15%"},
                                     {23, "Рыбий жир"}, {24, "a1b2-guid"}, {25, "c3d4-guid"}};
    const struct {
        const char *name;
        QList<QStringList> rows;
        const char *shown; // columns 20 to 25, 1 shown
    } cases[] = {
        {"no veterinary card", {BioRow("НЕТ", {}), BioRow("НЕТ", {})}, "000000"},
        {"one veterinary card among others", {BioRow("НЕТ", {}), BioRow("ДА", full)}, "111111"},
        {"mass without its unit", {BioRow("ДА", {{21, "30"}})}, "110000"},
        {"only the producer's GUID", {BioRow("ДА", {{24, "a1b2"}})}, "000010"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        QStringList titles;
        QString first, vetMark;
        WithForm([&](CardForm *f) {
            StringTable table(40, int(c.rows.size()) + 1);
            for (int r = 0; r < c.rows.size(); ++r)
                table.SetRows(r + 1, c.rows[r]);
            f->sgNK->SetTable(std::move(table));
            f->AutoSizeCardTable(1);
            f->TitleSgNK();
            f->AutoSizeCardTable(0);
            for (int col = 20; col <= 25; ++col) {
                shown += f->sgNK->ColWidths(col) > 0 ? QLatin1Char('1') : QLatin1Char('0');
                titles << f->sgNK->Cells(col, 0);
            }
            first = f->sgNK->Cells(0, 0);
            vetMark = f->sgNK->Cells(19, 0);
        });
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(titles[i], c.shown[i] == '1' ? vetTitles[i] : QString()) << 20 + i;
        EXPECT_EQ(first, QStringLiteral("ТН ВЭД"));
        EXPECT_EQ(vetMark, QStringLiteral("Вет. контроль"));
    }
}

// "Добавить в таблицу" is 453 pixels wide over an empty table and 421 beside prepared cards.
TEST_F(BioFormTest, AddButtonWidthFollowsThePreparedCards)
{
    StartBio(QString());
    int empty = 0, beside = 0;
    WithForm([&](CardForm *f) {
        f->ClearSgNk();
        empty = f->sbSaveGtin->width();
        StringTable table(40, 2);
        table.SetRows(1, BioRow("НЕТ", {}));
        f->sgNK->SetTable(std::move(table));
        f->CardTableMode = QStringLiteral("TK");
        f->AutoSizeCardTable(0);
        beside = f->sbSaveGtin->width();
    });
    EXPECT_EQ(empty, 453);
    EXPECT_EQ(beside, 421);
}

// Adding a card leaves the search panel as the table had it: hidden after a clearing.
TEST_F(BioFormTest, AddingACardLeavesTheSearchPanelHidden)
{
    StartBio(QString());
    int rows = 0;
    bool search = true, deleteShown = false;
    WithForm([&](CardForm *f) {
        f->ClearSgNk();
        BioSetPassingCard(f);
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        rows = f->sgNK->RowCount();
        search = f->pSearsh->isVisibleTo(f);
        deleteShown = f->sbDelOne->isVisibleTo(f);
    });
    ASSERT_EQ(rows, 2) << "the card was added";
    EXPECT_TRUE(deleteShown);
    EXPECT_FALSE(search);
}

// An own card of unknown detailed status that the catalogue archived is drawn as archived;
// one of any other status stays red.
TEST_F(BioFormTest, AnArchivedCardOfUnknownStatusIsGrey)
{
    StartBio(QString());
    QColor archived, other, archivedColour, red;
    WithForm([&](CardForm *f) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        const auto card = [](const char *n, const char *status) {
            return QStringList{QString::fromLatin1(n),
                               QStringLiteral("0460000000001") + QString::fromLatin1(n),
                               QStringLiteral("Омега"),
                               QStringLiteral("Марка"),
                               U(status),
                               QStringLiteral("Неизвестный статус"),
                               QStringLiteral("12"),
                               QStringLiteral("01.02.2024"),
                               QStringLiteral("10:00")};
        };
        LoadListedCards(f, {f->Descriptor().listColumns, card("1", "В архиве"), card("2", "Опубликована"),
                            card("3", "Опубликована")});
        StringGrid *grid = f->sgNK;
        const auto background = [grid](int col, int row) {
            const QModelIndex index = grid->model()->index(row, col);
            grid->scrollTo(index);
            const QRect cell = grid->visualRect(index);
            return grid->viewport()->grab().toImage().pixelColor(cell.right() - 2, cell.bottom() - 2);
        };
        const QModelIndex last = grid->model()->index(3, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(last).center());
        archived = background(3, 1);
        other = background(3, 2);
        archivedColour = grid->palette().color(QPalette::Button);
    });
    EXPECT_EQ(archived, archivedColour);
    EXPECT_EQ(other, QColor(255, 0, 0));
}

// --- The card table's layout, search and filter ------------------------------------------

// Own cards of the supplements as listed: one name holds "вит" as a word, one a "D" after a
// blank, one status joins two others.
QList<QStringList> BioListedCards()
{
    const struct {
        const char *name;
        const char *detail;
    } cards[] = {
        {"Драже витаминное", "Опубликована"},
        {"Комплекс вит D", "Черновик"},
        {"Омега-3", "Черновик, Требует изменений"},
        {"Рыбий жир", "Требует изменений"},
    };
    QList<QStringList> rows{BioDescriptor().listColumns};
    int number = 0;
    for (const auto &c : cards) {
        ++number;
        rows.append({QString::number(number), QStringLiteral("460700000000%1").arg(number), U(c.name),
                     QStringLiteral("Эвалар"), U(c.detail), U(c.detail), QString::number(100 + number),
                     QStringLiteral("01.12.2026"), QStringLiteral("10:00")});
    }
    return rows;
}

// The form opens on the own cards' layout and keeps it at every show; emptying the table, by
// its button or by deleting its last row, leaves the layout it had.
TEST_F(BioFormTest, TheTableKeepsItsLayout)
{
    StartBio(QString());
    QStringList shown;
    for (int show = 0; show < 2; ++show)
        WithForm([&](CardForm *f) { shown << f->CardTableMode; });
    EXPECT_EQ(shown, QStringList({"AL", "AL"})) << "the first show and the next";

    const auto listed = [](CardForm *f) { LoadListedCards(f, BioListedCards().mid(0, 2)); };
    const auto prepared = [](CardForm *f) {
        f->ClearSgNk();
        BioSetPassingCard(f);
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    };
    const auto selectRow = [](CardForm *f) {
        const QModelIndex index = f->sgNK->model()->index(1, 2);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
    };
    const struct {
        const char *name;
        std::function<void(CardForm *)> fill;
        std::function<void(CardForm *)> empty;
        const char *mode;
    } cases[] = {
        {"the only own card removed from its pop-up menu", listed,
         [&](CardForm *f) {
             selectRow(f);
             ASSERT_TRUE(f->nDelKart->isVisible());
             f->nDelKart->trigger();
         },
         "AL"},
        {"the only prepared card deleted", prepared,
         [&](CardForm *f) {
             selectRow(f);
             QTest::mouseClick(f->sbDelOne, Qt::LeftButton);
         },
         "TK"},
        {"prepared cards cleared by the button", prepared,
         [](CardForm *f) { QTest::mouseClick(f->cbClearNK, Qt::LeftButton); }, "TK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int rowsBefore = 0, rowsAfter = 0;
        QString mode;
        WithForm([&](CardForm *f) {
            c.fill(f);
            rowsBefore = f->sgNK->RowCount();
            c.empty(f);
            rowsAfter = f->sgNK->RowCount();
            mode = f->CardTableMode;
        });
        EXPECT_EQ(rowsBefore, 2);
        EXPECT_EQ(rowsAfter, 1) << "emptied";
        EXPECT_EQ(mode, QString::fromLatin1(c.mode));
    }
}

// The search takes the text as typed, blanks included, in either letter case; blanks alone
// search nothing.
TEST_F(BioFormTest, SearchTakesTheTextAsTyped)
{
    StartBio(QString());
    struct Case {
        const char *typed;
        int selected; // the row selected after it; 3 was before
        int next;     // where the next search starts
    };
    // "d" stands in the titles ("ID Товара"), which are never selected; "жир" in the last row,
    // so the next search starts from the top; "жир  " nowhere; blanks search nothing.
    const Case cases[] = {
        {"вит", 1, 2}, {"вит ", 2, 3}, {"ВИТ ", 2, 3},  {" d", 2, 3},
        {"d", 3, 1},   {"жир", 4, 0},  {"жир  ", 3, 0}, {"   ", 3, 0},
    };
    WithForm([&](CardForm *f) {
        LoadListedCards(f, BioListedCards());
        ASSERT_TRUE(f->pSearsh->isVisibleTo(f));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            f->SearchRow = 0; // each search from the top
            f->sgNK->SetRow(3);
            f->edSearch->clear();
            f->edSearch->insert(U(c.typed));
            QTest::mouseClick(f->sbSearch, Qt::LeftButton);
            EXPECT_EQ(f->sgNK->Row(), c.selected);
            EXPECT_EQ(f->SearchRow, c.next);
        }
    });
}

// The status filter keeps the cards whose detailed status is the chosen one, not those that
// merely hold it; "Любой статус" brings every card back.
TEST_F(BioFormTest, StatusFilterKeepsTheWholeStatus)
{
    StartBio(QString());
    const struct {
        const char *entry;
        QStringList gtins;
        const char *total;
    } cases[] = {
        {"Черновик", {"4607000000002"}, "1"},
        {"Требует изменений", {"4607000000004"}, "1"},
        {"Опубликована", {"4607000000001"}, "1"},
        {"Любой статус", {"4607000000001", "4607000000002", "4607000000003", "4607000000004"}, "4"},
    };
    WithForm([&](CardForm *f) {
        LoadListedCards(f, BioListedCards());
        QComboBox *box = f->cbStatOtbor;
        ASSERT_TRUE(box->isVisibleTo(f));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.entry);
            ASSERT_TRUE(ChooseEntry(box, U(c.entry), Qt::MatchExactly));
            QStringList gtins, numbers;
            for (int row = 1; row < f->sgNK->RowCount(); ++row) {
                gtins << f->sgNK->Cells(1, row);
                numbers << f->sgNK->Cells(0, row);
            }
            EXPECT_EQ(gtins, c.gtins);
            EXPECT_EQ(numbers.value(0), QStringLiteral("1")) << "renumbered";
            EXPECT_EQ(f->lbItog->text(), QString::fromLatin1(c.total));
        }
    });
}

// --- Answers to the main and national-system windows ------------------------------------

// One card of a product-search reply; `extra` members are added as they stand.
QString BioCardJson(const QString &gtin, const QString &status, const QString &extra = QString())
{
    return QStringLiteral("{\"gtin\":\"%1\",\"goodStatus\":\"%2\"%3}")
        .arg(gtin, status, extra.isEmpty() ? QString() : QLatin1Char(',') + extra);
}

QString BioReply(const QStringList &cards)
{
    return QStringLiteral("{\"results\":[") + cards.join(QLatin1Char(',')) + QStringLiteral("]}");
}

// The record of every card the national-system window may list, numbered over all results:
// 19 fields, the card's own words without quotes, each CR LF, CR or LF a blank, the card kind last.
TEST(BioServices, GtinRecords)
{
    const QString full = QStringLiteral(
        "\"name\":\"БАД "
        "\\\"Омега\\\"\\n3\",\"brand\":\"Марка\",\"productType\":\"Капсулы\",\"packageType\":\"Бан\\rка\","
        "\"packMaterial\":\"Стекло\",\"releaseForm\":\"капсулы\",\"unitVolumeWeight\":\"60 шт\","
        "\"expireDuration\":\"24\",\"inn\":\"7707083893\",\"country\":\"РОССИЯ\",\"tnVedCode10\":\"2106909200\","
        "\"structure\":\"жир\\nрыбий \\\"О\\\"\",\"recommendForUse\":\"по 1\\r\\nв день\","
        "\"applicationArea\":\"пища\",\"storageConditions\":\"в сухом\"");
    const struct {
        const char *name;
        QStringList cards;
        bool onlyPublished;
        bool ok;
        QStringList rows;
    } cases[] = {
        {"three cards, the second archived",
         {BioCardJson("04600000000011", "published", full), BioCardJson("04600000000028", "archived"),
          BioCardJson("04600000000035", "draft", "\"isTechGtin\":true,\"isSet\":true")},
         false,
         true,
         {"1;04600000000011;\"БАД &quot;Омега&quot; 3\";\"Марка\";\"Капсулы\";\"Бан ка\";\"Стекло\";\"капсулы\";"
          "\"60 шт\";\"24\";\"7707083893\";\"РОССИЯ\";\"2106909200\";\"жир рыбий &quot;О&quot;\";\"по 1 в день\";"
          "\"пища\";\"в сухом\";\"published\";\"Единица товара\"",
          "3;04600000000035;\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"draft\";"
          "\"Техническая карточка\""}},
        {"only published ones",
         {BioCardJson("04600000000011", "draft"), BioCardJson("04600000000028", "published", "\"isKit\":true"),
          BioCardJson("04600000000035", "published", "\"isSet\":true")},
         true,
         true,
         {"2;04600000000028;\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"published\";"
          "\"Комплект\"",
          "3;04600000000035;\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"published\";"
          "\"Набор\""}},
        {"no group filter",
         {BioCardJson("04600000000011", "published", "\"productGroupId\":\"1\"")},
         false,
         true,
         {"1;04600000000011;\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"published\";"
          "\"Единица товара\""}},
        {"no results", {}, false, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rows, gtins;
        EXPECT_EQ(BioGtinRows(BioReply(c.cards), c.onlyPublished, rows, gtins), c.ok);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i], c.rows[i]);
            // 19 fields; the entity's own ";" is no separator.
            EXPECT_EQ(QString(rows[i]).remove(QStringLiteral("&quot;")).split(QLatin1Char(';')).size(), 19) << i;
            EXPECT_EQ(gtins[i], rows[i].section(QLatin1Char(';'), 1, 1));
        }
    }
    // No readable results: false and nothing added.
    for (const char *reply : {"", "не JSON", "{}", "{\"results\":{}}", "[1]"}) {
        QStringList rows, gtins;
        EXPECT_FALSE(BioGtinRows(QString::fromUtf8(reply), false, rows, gtins)) << reply;
        EXPECT_TRUE(rows.isEmpty());
    }
}

// The code table's titles with the numbers of the label variables; a hidden column keeps an
// empty title.
TEST(BioServices, CodeTableTitles)
{
    const QStringList all = nk::CodeTableTitles(kBioCaption, QList<int>(40, 50));
    ASSERT_EQ(all.size(), 22);
    EXPECT_EQ(all[2], QStringLiteral("Ключ"));
    EXPECT_EQ(all[5], QStringLiteral("Наименование (Pr3)"));
    EXPECT_EQ(all[9], QStringLiteral("Материал упаковки (7)"));
    EXPECT_EQ(all[13], QStringLiteral("ИНН пр.(11)"));
    EXPECT_EQ(all[19], QStringLiteral("Условия хранения (17)"));
    EXPECT_EQ(all[21], QStringLiteral("Признак"));
    QList<int> widths(40, 50);
    widths[9] = -1;
    const QStringList titles = nk::CodeTableTitles(kBioCaption, widths);
    EXPECT_TRUE(titles[9].isEmpty());
    EXPECT_EQ(titles[10], QStringLiteral("Форма выпуска (8)"));
}

// The GTIN grid: columns 0 to 2 always titled, every later one only while it shows.
TEST(BioServices, OrderGridTitles)
{
    const nk::GroupServices &s = BioDescriptor().services;
    ASSERT_EQ(s.orderGridTitles.size(), 19);
    QList<int> widths(19, 40);
    widths[0] = widths[2] = widths[3] = widths[18] = -1;
    widths[17] = 5; // narrow but shown
    const QStringList titles = nk::OrderGridTitles(s, widths);
    EXPECT_EQ(titles[0], QStringLiteral("№"));
    EXPECT_EQ(titles[2], QStringLiteral("Наименование товара"));
    EXPECT_TRUE(titles[3].isNull());
    EXPECT_EQ(titles[17], QStringLiteral("Статус"));
    EXPECT_TRUE(titles[18].isNull());
    EXPECT_EQ(titles[12], QStringLiteral("ТН ВЭД 10"));
}

// The national-system window's GTIN list on the start group: the group's records and titles.
class BioOrderGridTest : public SignedInTest
{
};

TEST_F(BioOrderGridTest, GtinListOfTheStartGroup)
{
    GtinListFake::Catalogue catalogue(fake);
    QList<GtinListFake::Card> cards = GtinListFake::Cards(3);
    cards[0].brand = QStringLiteral("Марка");
    cards[0].productType = QStringLiteral("Капсулы");
    cards[1].goodStatus = QStringLiteral("archived");
    cards[2].isTechGtin = true;
    catalogue.SetCards(cards);
    m->INN_CZ->setText(kInn);
    ASSERT_EQ(m->cbGrupp->currentText(), kBioCaption);
    OpenWindow();
    QTest::mouseClick(f->TabSheet2->sbGetGtin, Qt::LeftButton);

    StringGrid *grid = f->Results().sgZakaz;
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(1, 1), cards[0].gtin);
    EXPECT_EQ(grid->Cells(1, 2), cards[2].gtin);
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("Марка"));
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("Капсулы"));
    EXPECT_EQ(grid->Cells(18, 2), QStringLiteral("Техническая карточка"));
    for (int c : {0, 1, 2, 3, 4, 17, 18})
        EXPECT_EQ(grid->Cells(c, 0), BioDescriptor().services.orderGridTitles[c]) << c;
    EXPECT_EQ(grid->Cells(3, 0), QStringLiteral("Товарный знак"));
}

// A card made by analogy from the current code: the public card of its GTIN in the editor as
// a new technical card, the GTIN box emptied and disabled, and the form's show keeps that
// kind whatever the participant's "techgtin" says.
class BioAnalogueTest : public CodesTest
{
protected:
    FakeService fake;

    void SetUp() override
    {
        CodesTest::SetUp();
        TIniFile ini(SettingsFileName());
        for (const char *service : {"TrueApi", "Catalogue"})
            ini.WriteString(QStringLiteral("Hosts"), QString::fromLatin1(service), fake.Host());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
        CurrentToken = QStringLiteral("tok-1");
        m->INN_CZ->setText(kInn);
    }
    void TearDown() override
    {
        CodesTest::TearDown();
        CurrentToken.clear();
    }
};

TEST_F(BioAnalogueTest, TheShowKeepsTheTechnicalCardOfTheAnalogue)
{
    using namespace CatalogueFake;
    const QString gtin = QStringLiteral("04600000000011");
    for (const char *techgtin : {"0", "1"}) {
        SCOPED_TRACE(std::string("techgtin=") + techgtin);
        TIniFile(SettingsFileName()).WriteString(kInn, QStringLiteral("techgtin"), QString::fromLatin1(techgtin));
        fake.Clear();
        fake.Answer(QStringLiteral("GET"), ProductPath(), CardsReply({CardOf(gtin, QStringLiteral("Омега-3"), {})}));
        FillCodes({QStringLiteral("01") + gtin + QStringLiteral("21serial1")});
        ASSERT_EQ(m->cbGrupp->currentText(), kBioCaption);
        QString kind, gtinText, caption;
        bool gtinEnabled = true;
        CardForm *form = WithModalAfterRequest<CardForm>(
            [&] { m->nAnalogAdd->trigger(); },
            [&](CardForm *f) {
                if (auto *k = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::CardKind)))
                    kind = k->currentText();
                if (auto *g = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Gtin))) {
                    gtinText = g->currentText();
                    gtinEnabled = g->isEnabled();
                }
                if (auto *box = f->findChild<QGroupBox *>(QStringLiteral("gbTovar")))
                    caption = box->title();
            });
        ASSERT_EQ(form, BioForm());
        EXPECT_EQ(kind, QStringLiteral("Техническая карточка"));
        EXPECT_EQ(gtinText, QString());
        EXPECT_FALSE(gtinEnabled);
        EXPECT_NE(caption, QStringLiteral("Техническая карточка (новая)"));
        EXPECT_EQ(fake.Received(QStringLiteral("GET"), ProductPath()).size(), 1);
    }
}

} // namespace
