// The card form's settings tab as the user works it: the participant's settings read at
// every activation and by the settings button, saved by "Сохранить настройки", the
// standard settings, the refused save, the producer's API key in the credential store,
// and a form shaped like the dietary supplements' one through the same engine.
#include "catalogue/card_form_opening.h"
#include "catalogue/core/card_settings_rules.h"
#include "platform/clock.h"
#include "platform/secret_store.h"
#include "services/exchange_log.h"
#include "widgets/required_field.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QDate kToday = QDate(2026, 3, 15); // the pinned clock's
const QString kKeyName = QStringLiteral("CatalogueApiKey_7707083893");

// What the settings tab shows.
struct Shown {
    QString count;
    QDate start, stop;
    bool keyBox = false, keyVisible = false;
    QString key, producerKey;
    bool brand = true, material = false;
    bool settingsTab = false;
};

Shown ShownBy(CardForm *f)
{
    Shown s;
    s.count = f->edKolGs->text();
    s.start = f->dtpStartGS->date();
    s.stop = f->dtpStopGS->date();
    s.keyBox = f->cboxApiKey->isChecked();
    s.keyVisible = f->edApiKey->isVisibleTo(f->tsSettings);
    s.key = f->edApiKey->text();
    s.producerKey = f->ProducerApiKey;
    s.brand = Control<QCheckBox>(f, "cbBrand")->isChecked();
    s.material = Control<QCheckBox>(f, "cbMaterial")->isChecked();
    s.settingsTab = f->PageControl1->isTabVisible(2) && f->PageControl1->currentWidget() == f->tsSettings;
    return s;
}

class CardSettingsTest : public CardFormOpeningTest
{
protected:
    // Opens the form and its settings tab; what it shows then.
    Shown OpenSettings()
    {
        Shown shown;
        WithForm([&](CardForm *f) {
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            shown = ShownBy(f);
        });
        return shown;
    }
};

// Stored values as the tab shows them: a count above 25 or no number shows 25, an
// impossible date the default, an empty end date today, a key of blanks no key.
TEST_F(CardSettingsTest, ReadsTheParticipantsSettings)
{
    const struct {
        const char *name;
        const char *section; // lines of [7707083893]
        const char *count;
        QDate start, stop;
        const char *key;
        bool brand, material;
    } cases[] = {
        {"nothing stored", "", "25", QDate(2020, 1, 1), kToday, "", true, false},
        {"count above the maximum", "CountNK=40\n", "25", QDate(2020, 1, 1), kToday, "", true, false},
        {"count no number", "CountNK=abc\n", "25", QDate(2020, 1, 1), kToday, "", true, false},
        {"count within", "CountNK=7\n", "7", QDate(2020, 1, 1), kToday, "", true, false},
        {"impossible start date", "dateStartGS=31.02.2020\n", "25", QDate(2020, 1, 1), kToday, "", true, false},
        {"stored dates", "dateStartGS= 15.03.2021 \ndateStopGS=20.04.2022\n", "25", QDate(2021, 3, 15),
         QDate(2022, 4, 20), "", true, false},
        {"empty end date", "dateStopGS=\n", "25", QDate(2020, 1, 1), kToday, "", true, false},
        {"key of blanks", "apikeyGS=   \n", "25", QDate(2020, 1, 1), kToday, "", true, false},
        {"key", "apikeyGS= k-1 \n", "25", QDate(2020, 1, 1), kToday, "k-1", true, false},
        {"name flags", "BrandNK=0\nMaterialNK=2\n", "25", QDate(2020, 1, 1), kToday, "", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(QStringLiteral("[7707083893]\n") + QString::fromUtf8(c.section));
        Shown activated;
        WithForm([&](CardForm *f) { activated = ShownBy(f); });
        const Shown opened = OpenSettings();
        for (const Shown &s : {activated, opened}) {
            EXPECT_EQ(s.count, QString::fromLatin1(c.count));
            EXPECT_EQ(s.start, c.start);
            EXPECT_EQ(s.stop, c.stop);
            const bool key = *c.key;
            EXPECT_EQ(s.keyBox, key);
            EXPECT_EQ(s.keyVisible, key);
            EXPECT_EQ(s.key, QString::fromLatin1(c.key));
            EXPECT_EQ(s.producerKey, QString::fromLatin1(c.key));
            EXPECT_EQ(s.brand, c.brand);
            EXPECT_EQ(s.material, c.material);
        }
        EXPECT_FALSE(activated.settingsTab);
        EXPECT_TRUE(opened.settingsTab);
        Stop();
    }
}

// Without an INN the dates and the key fall back, while the count and the name flags
// keep what the controls showed.
TEST_F(CardSettingsTest, WithoutAnInnDatesAndKeyFallBackAndTheRestStays)
{
    StartWith(QStringLiteral("[7707083893]\nCountNK=5\ndateStartGS=01.06.2023\napikeyGS=k-1\nBrandNK=0\n"));
    WithForm([](CardForm *) {});
    m->INN_CZ->setText(QString());
    Shown s;
    WithForm([&](CardForm *f) { s = ShownBy(f); });
    EXPECT_EQ(s.count, QStringLiteral("5"));
    EXPECT_FALSE(s.brand);
    EXPECT_EQ(s.start, QDate(2020, 1, 1));
    EXPECT_EQ(s.stop, kToday);
    EXPECT_FALSE(s.keyBox);
    EXPECT_FALSE(s.keyVisible);
    EXPECT_EQ(s.producerKey, QString());
}

// What the user sets on the tab is what the file and the credential store keep: dates
// "dd.mm.yyyy", the count, the flags as 1 and 0, the key trimmed and in the store only.
TEST_F(CardSettingsTest, SavesWhatTheUserSet)
{
    StartWith(QString());
    bool hiddenAfterSave = false;
    int tabAfterSave = -1;
    QString producerKey;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        f->dtpStartGS->setDate(QDate(2024, 2, 3));
        f->dtpStopGS->setDate(QDate(2025, 11, 30));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f->udKolGs, Qt::Key_Down);
        ClickBox(f->cboxApiKey);
        QTest::keyClicks(f->edApiKey, QStringLiteral("  key-42 "));
        ClickBox(Control<QCheckBox>(f, "cbMaterial"));
        ClickBox(Control<QCheckBox>(f, "cbZPol"));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
        hiddenAfterSave = !f->PageControl1->isTabVisible(2);
        tabAfterSave = f->PageControl1->currentIndex();
        producerKey = f->ProducerApiKey;
    });
    EXPECT_TRUE(hiddenAfterSave);
    EXPECT_EQ(tabAfterSave, 0);
    EXPECT_EQ(producerKey, QStringLiteral("key-42"));
    EXPECT_EQ(LoadSecret(kKeyName), QStringLiteral("key-42"));
    EXPECT_EQ(dialogs->Texts(), QStringList()); // the store keeps it: nothing to tell
    const QString file = Settings();
    for (const char *line : {"dateStartGS=03.02.2024", "dateStopGS=30.11.2025", "CountNK=22", "BrandNK=1", "ColorNK=1",
                             "SizeNK=1", "MaterialNK=1", "ArtikulNK=1", "CountryNK=0", "PolNK=0", "RostNK=0"})
        EXPECT_TRUE(file.contains(QStringLiteral("\r\n") + QString::fromLatin1(line) + QStringLiteral("\r\n")))
            << line << "\n"
            << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("[7707083893]")));
    EXPECT_FALSE(file.contains(QStringLiteral("apikeyGS")));
    EXPECT_FALSE(file.contains(QStringLiteral("key-42")));

    // Read back at the next activation; unticking the box only hides the key, which
    // stays saved and in use.
    Shown s;
    WithForm([&](CardForm *f) {
        s = ShownBy(f);
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        ClickBox(f->cboxApiKey);
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    EXPECT_EQ(s.count, QStringLiteral("22"));
    EXPECT_EQ(s.start, QDate(2024, 2, 3));
    EXPECT_EQ(s.stop, QDate(2025, 11, 30));
    EXPECT_TRUE(s.material);
    EXPECT_TRUE(s.keyBox);
    EXPECT_EQ(s.key, QStringLiteral("key-42"));
    EXPECT_EQ(LoadSecret(kKeyName), QStringLiteral("key-42"));
    EXPECT_EQ(ClothingForm()->ProducerApiKey, QStringLiteral("key-42"));
}

// A pasted key of blanks is no key: nothing is stored and requests keep the token.
TEST_F(CardSettingsTest, AKeyOfBlanksIsNoKey)
{
    StartWith(QString());
    StoreSecret(kKeyName, QStringLiteral("old"));
    Shown s;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        f->edApiKey->clear();
        QTest::keyClicks(f->edApiKey, QStringLiteral("   "));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    EXPECT_EQ(ClothingForm()->ProducerApiKey, QString());
    EXPECT_EQ(LoadSecret(kKeyName), QString());
    WithForm([&](CardForm *f) { s = ShownBy(f); });
    EXPECT_FALSE(s.keyBox);
    EXPECT_FALSE(s.keyVisible);
    EXPECT_EQ(s.producerKey, QString());
}

// Two participants keep their own settings: another INN typed in the main window shows
// its own at the next activation, and saving one leaves the other's as they were.
TEST_F(CardSettingsTest, TwoParticipantsKeepSeparateSettings)
{
    StartWith(QStringLiteral("[7707083893]\nCountNK=5\ndateStartGS=01.06.2023\nMaterialNK=1\n"
                             "[7728168971]\nCountNK=9\ndateStopGS=01.07.2024\nMaterialNK=0\n"));
    StoreSecret(kKeyName, QStringLiteral("key-a"));
    StoreSecret(QStringLiteral("CatalogueApiKey_7728168971"), QStringLiteral("key-b"));
    const auto shownFor = [this](const QString &inn) {
        m->INN_CZ->setText(inn);
        Shown s;
        WithForm([&](CardForm *f) { s = ShownBy(f); });
        return s;
    };
    const Shown a = shownFor(kInn);
    const Shown b = shownFor(kOtherInn);
    EXPECT_EQ(a.count, QStringLiteral("5"));
    EXPECT_EQ(b.count, QStringLiteral("9"));
    EXPECT_EQ(a.start, QDate(2023, 6, 1));
    EXPECT_EQ(b.start, QDate(2020, 1, 1));
    EXPECT_EQ(a.stop, kToday);
    EXPECT_EQ(b.stop, QDate(2024, 7, 1));
    EXPECT_TRUE(a.material);
    EXPECT_FALSE(b.material);
    EXPECT_EQ(a.producerKey, QStringLiteral("key-a"));
    EXPECT_EQ(b.producerKey, QStringLiteral("key-b"));

    // The second participant saves a count of 8; the first keeps 5 and its key.
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        QTest::keyClick(f->udKolGs, Qt::Key_Down);
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    EXPECT_EQ(shownFor(kOtherInn).count, QStringLiteral("8"));
    const Shown again = shownFor(kInn);
    EXPECT_EQ(again.count, QStringLiteral("5"));
    EXPECT_EQ(again.producerKey, QStringLiteral("key-a"));
}

// The standard settings fill the controls and ask; No leaves the file as it was and the
// next opening shows the stored values again, Yes saves them and drops the key.
TEST_F(CardSettingsTest, StandardSettingsAsk)
{
    const QString stored = QStringLiteral("[7707083893]\nCountNK=5\ndateStartGS=01.06.2023\ndateStopGS=01.07.2024\n"
                                          "MaterialNK=1\nBrandNK=0\n");
    for (const int answer : {int(mrNo), int(mrYes)}) {
        SCOPED_TRACE(answer);
        StartWith(stored);
        StoreSecret(kKeyName, QStringLiteral("key-a"));
        const QByteArray before = ReadProgramFile(QStringLiteral("Korvana.ini"));
        dialogs->QueueAnswer(answer);
        Shown s;
        WithForm([&](CardForm *f) {
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            QTest::mouseClick(f->sbDefaultGS, Qt::LeftButton);
            s = ShownBy(f);
        });
        ASSERT_EQ(dialogs->Log().size(), 1);
        EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("box"));
        EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Вы уверены, что хотите установить стандартные настройки?"));
        EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Сохранение настроек"));
        EXPECT_EQ(s.count, QStringLiteral("25"));
        EXPECT_EQ(s.start, QDate(2020, 1, 1));
        EXPECT_EQ(s.stop, kToday);
        EXPECT_TRUE(s.brand);
        EXPECT_FALSE(s.material);
        EXPECT_FALSE(s.keyBox);
        EXPECT_FALSE(s.keyVisible);
        EXPECT_EQ(s.key, QString());

        Shown reopened;
        WithForm([&](CardForm *f) { reopened = ShownBy(f); });
        if (answer == mrNo) {
            EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
            EXPECT_EQ(LoadSecret(kKeyName), QStringLiteral("key-a"));
            EXPECT_EQ(reopened.count, QStringLiteral("5"));
            EXPECT_EQ(reopened.start, QDate(2023, 6, 1));
            EXPECT_TRUE(reopened.material);
            EXPECT_EQ(reopened.producerKey, QStringLiteral("key-a"));
        } else {
            const QString file = Settings();
            for (const char *line :
                 {"CountNK=25", "dateStartGS=01.01.2020", "dateStopGS=15.03.2026", "MaterialNK=0", "BrandNK=1"})
                EXPECT_TRUE(file.contains(QString::fromLatin1(line))) << line;
            EXPECT_EQ(LoadSecret(kKeyName), QString());
            EXPECT_EQ(reopened.count, QStringLiteral("25"));
            EXPECT_EQ(reopened.producerKey, QString());
        }
        Stop();
        dialogs->Clear();
    }
}

// A save without a valid participant INN is refused: the error, the main window's INN
// painted and focused, the card form closed, nothing written.
TEST_F(CardSettingsTest, SaveRefusesAnEmptyOrInvalidInn)
{
    const struct {
        const char *inn;
        const char *message;
    } cases[] = {
        {"", "Вы не указали ИНН участника оборота!"},
        {"7701234567", "Введен некорректный ИНН участника оборота"},
        {" 7707083893", "Введен некорректный ИНН участника оборота"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inn);
        StartWith(QStringLiteral("[Ovner]\nUser=x\n"));
        m->INN_CZ->setText(QString::fromLatin1(c.inn));
        const QByteArray before = ReadProgramFile(QStringLiteral("Korvana.ini"));
        bool visibleAfter = true;
        WithForm([&](CardForm *f) {
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            QTest::keyClick(f->udKolGs, Qt::Key_Down);
            // The main window's own check painted the field already: start from plain.
            PaintRequired(m->INN_CZ, false);
            m->sbSettings->setFocus();
            QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
            visibleAfter = f->isVisible();
        });
        EXPECT_FALSE(visibleAfter);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(PaintedColor(m->INN_CZ), QColor(255, 221, 221));
        EXPECT_EQ(m->focusWidget(), m->INN_CZ);
        EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
        Stop();
        dialogs->Clear();
    }
}

// A key left in Korvana.ini moves into the credential store at the first reading and
// leaves the file; after a save neither the file nor the exchange log holds it.
TEST_F(CardSettingsTest, AKeyInTheFileMovesToTheStore)
{
    StartWith(QStringLiteral("[7707083893]\napikeyGS= file-key-7 \nCountNK=3\n"));
    QString shown;
    WithForm([&](CardForm *f) {
        shown = f->edApiKey->text();
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    EXPECT_EQ(shown, QStringLiteral("file-key-7"));
    EXPECT_EQ(ClothingForm()->ProducerApiKey, QStringLiteral("file-key-7"));
    EXPECT_EQ(ClothingForm()->edApiKey->echoMode(), QLineEdit::Password);
    EXPECT_EQ(LoadSecret(kKeyName), QStringLiteral("file-key-7"));
    EXPECT_FALSE(Settings().contains(QStringLiteral("file-key-7")));
    EXPECT_FALSE(Settings().contains(QStringLiteral("apikeyGS")));
    EXPECT_TRUE(Settings().contains(QStringLiteral("CountNK=3")));

    printlog(QStringLiteral("GET /v3/product?apikey=file-key-7\r\nключ file-key-7 в тексте"), true);
    const QString log = QString::fromLocal8Bit(ReadProgramFile(QStringLiteral("GridLog.txt")));
    EXPECT_FALSE(log.isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("file-key-7"))) << log.toStdString();
}

// Without a credential store a key typed on the tab lives until the program ends: the user is
// told so once, the file never holds it, and the next run has no key. A key the user put into
// the file by hand stays there and is used, saved or not, until another one is typed.
TEST_F(CardSettingsTest, WithoutAStoreATypedKeyLivesForTheRunAndTheUserIsTold)
{
    const QString notice =
        QStringLiteral("Ключ сохранен только до закрытия программы: хранилище паролей системы недоступно");
    const auto typeAndSave = [this](const QString &key) {
        WithForm([&](CardForm *f) {
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            if (!f->cboxApiKey->isChecked())
                ClickBox(f->cboxApiKey);
            f->edApiKey->clear();
            QTest::keyClicks(f->edApiKey, key);
            QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
        });
    };
    const auto shown = [this] {
        Shown s;
        WithForm([&](CardForm *f) { s = ShownBy(f); });
        return s;
    };

    StartWith(QString());
    UseNoSecretStore();
    typeAndSave(QStringLiteral(" key-42 "));
    EXPECT_EQ(dialogs->Texts(), QStringList{notice});
    EXPECT_EQ(ClothingForm()->ProducerApiKey, QStringLiteral("key-42"));
    EXPECT_EQ(shown().producerKey, QStringLiteral("key-42"));
    // Told once: a second key saved in the same run says nothing more.
    typeAndSave(QStringLiteral("key-43"));
    EXPECT_EQ(dialogs->Texts(), QStringList{notice});
    EXPECT_EQ(shown().producerKey, QStringLiteral("key-43"));
    EXPECT_FALSE(Settings().contains(QStringLiteral("apikeyGS")));
    EXPECT_FALSE(Settings().contains(QStringLiteral("key-4")));
    UseNoSecretStore(); // the next run
    EXPECT_EQ(shown().producerKey, QString());
    Stop();
    dialogs->Clear();

    StartWith(QStringLiteral("[7707083893]\napikeyGS= file-key-7 \nCountNK=3\n"));
    UseNoSecretStore();
    EXPECT_EQ(shown().producerKey, QStringLiteral("file-key-7"));
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        QTest::keyClick(f->udKolGs, Qt::Key_Down);
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_TRUE(Settings().contains(QStringLiteral("CountNK=2")));
    UseNoSecretStore();
    EXPECT_EQ(shown().producerKey, QStringLiteral("file-key-7"));
    // Another key typed: the file's own would come back in its place, so it leaves.
    typeAndSave(QStringLiteral("key-8"));
    EXPECT_EQ(dialogs->Texts(), QStringList{notice});
    EXPECT_FALSE(Settings().contains(QStringLiteral("file-key-7")));
    EXPECT_EQ(shown().producerKey, QStringLiteral("key-8"));
}

// The tab as the user finds it: the guidance, the key box, the count, the buttons and the
// name boxes in their order; the form takes the main window's place and size.
TEST_F(CardSettingsTest, TheTabAndItsControls)
{
    StartWith(QString());
    QStringList boxes;
    QList<bool> ticked;
    QString guidance, keyBox, save, standard, feed;
    bool password = false, countReadOnly = false, sameSize = false;
    int minimum = 0, maximum = 0;
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        for (QCheckBox *b : f->gbFullName->findChildren<QCheckBox *>()) {
            boxes << b->text();
            ticked << b->isChecked();
        }
        guidance = f->mmWarning->toPlainText();
        keyBox = f->cboxApiKey->text();
        password = f->edApiKey->echoMode() == QLineEdit::Password;
        countReadOnly = f->edKolGs->isReadOnly();
        minimum = f->udKolGs->minimum();
        maximum = f->udKolGs->maximum();
        save = f->sbSaveGS->text();
        standard = f->sbDefaultGS->text();
        feed = f->sbFeed->text();
        sameSize = f->size() == m->size();
    });
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Брэнд"), QStringLiteral("Цвет"), QStringLiteral("Размер"),
                                  QStringLiteral("Состав"), QStringLiteral("Артикул"), QStringLiteral("Страна"),
                                  QStringLiteral("Пол"), QStringLiteral("Рост")}));
    EXPECT_EQ(ticked, (QList<bool>{true, true, true, false, true, false, true, false}));
    EXPECT_TRUE(guidance.startsWith(
        QStringLiteral("Меняйте настройки на этой вкладке, только если Вы действительно знаете, что делаете!!!")));
    EXPECT_TRUE(guidance.contains(QStringLiteral("1000 карточек")));
    EXPECT_EQ(keyBox, QStringLiteral("Использовать API KEY производителя"));
    EXPECT_TRUE(password);
    EXPECT_TRUE(countReadOnly);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 25);
    EXPECT_EQ(save, QStringLiteral("Сохранить настройки"));
    EXPECT_EQ(standard, QStringLiteral("Стандартные настройки"));
    EXPECT_EQ(feed, QStringLiteral("Поиск фида"));
    EXPECT_TRUE(sameSize);
}

// --- A form shaped like the dietary supplements' one ---------------------------------

nk::CardSettingKey GroupKey(const char *key, const char *control, nk::SettingType type, const QString &value,
                            const QString &label)
{
    return {.key = key,
            .section = nk::SettingSection::ProductGroup,
            .control = control,
            .type = type,
            .defaultValue = value,
            .standardValue = type == nk::SettingType::Flag ? QStringLiteral("1") : value,
            .label = label};
}

// Its name switches and texts lie in [bio], its end date is today at every activation
// and never stored, and its save checks no INN.
const nk::CardDescriptor &BioShaped()
{
    static const nk::CardDescriptor d = [] {
        using nk::SettingType;
        nk::CardDescriptor d;
        d.caption = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
        d.productGroup = QStringLiteral("bio");
        d.fileTag = QStringLiteral("bio");
        d.formClass = QStringLiteral("TNC_bioshaped_frm");
        d.windowCaption = QStringLiteral("Карточка товара");
        d.settings = {
            {.key = "dateStartGS",
             .control = "dtpStartGS",
             .type = SettingType::Date,
             .defaultValue = QStringLiteral("01.01.2023"),
             .standardValue = QStringLiteral("01.09.2023")},
            {.key = "dateStopGS",
             .control = "dtpStopGS",
             .type = SettingType::Date,
             .defaultValue = QStringLiteral("today"),
             .stored = false,
             .standardValue = QStringLiteral("today")},
            {.key = "apikeyGS", .control = "edApiKey", .type = SettingType::Secret},
            GroupKey("PrefixNK", "edPrefiks", SettingType::Text, QStringLiteral("Биологически активная добавка"),
                     QStringLiteral("Текст в начале наименования: ")),
            GroupKey("EndNK", "edFinish", SettingType::Text, QString(), QStringLiteral("Текст в конце наименования: ")),
            GroupKey("BrandNK", "cbBrand", SettingType::Flag, QStringLiteral("1"), QStringLiteral("Товарный знак")),
            GroupKey("PackNK", "cbPack", SettingType::Flag, QStringLiteral("0"), QStringLiteral("Упаковка")),
            GroupKey("FormaNK", "cbForma", SettingType::Flag, QStringLiteral("1"), QStringLiteral("Форма выпуска")),
            GroupKey("VolumeNK", "cbVolume", SettingType::Flag, QStringLiteral("1"), QStringLiteral("Объем")),
            GroupKey("TipTovarNK", "cbTipTovar", SettingType::Flag, QStringLiteral("1"),
                     QStringLiteral("Тип продукта")),
        };
        d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
        d.checkInnOnSave = false;
        d.hideBelowWidth = 16;
        d.titlesOnlyShown = true;
        d.setsMode = false;
        return d;
    }();
    return d;
}

class BioShapedSettingsTest : public CardFormOpeningTest
{
protected:
    // The form made over the descriptor and shown, as a card form of an unbuilt caption
    // can't be opened from the menu yet.
    void Show(const QString &settings, const QString &inn)
    {
        StartWith(settings, inn);
        form = std::make_unique<CardForm>(BioShaped(), m, m);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        CardFormOpeningTest::TearDown();
    }
    std::unique_ptr<CardForm> form;
};

TEST_F(BioShapedSettingsTest, NameSwitchesComeFromTheGroupSectionAlsoWithoutAnInn)
{
    Show(QStringLiteral("[bio]\nPackNK=1\nTipTovarNK=0\nPrefixNK=БАД\n"), QString());
    EXPECT_EQ(form->gbFullName->title(), QStringLiteral("Использовать при создании наименования"));
    const struct {
        const char *name;
        const char *label;
        bool ticked;
    } boxes[] = {{"cbBrand", "Товарный знак", true},
                 {"cbPack", "Упаковка", true},
                 {"cbForma", "Форма выпуска", true},
                 {"cbVolume", "Объем", true},
                 {"cbTipTovar", "Тип продукта", false}};
    for (const auto &b : boxes) {
        auto *box = Control<QCheckBox>(form->gbFullName, b.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(b.label));
        EXPECT_EQ(box->isChecked(), b.ticked) << b.name;
    }
    EXPECT_EQ(Control<QLineEdit>(form->gbFullName, "edPrefiks")->text(), QStringLiteral("БАД"));
    EXPECT_EQ(Control<QLineEdit>(form->gbFullName, "edFinish")->text(), QString());
    EXPECT_EQ(form->dtpStartGS->date(), QDate(2023, 1, 1));
    EXPECT_EQ(form->dtpStopGS->date(), kToday);
    EXPECT_FALSE(Control<QWidget>(form.get(), "pKolGs")->isVisibleTo(form->tsSettings)); // no count
}

TEST_F(BioShapedSettingsTest, TheEndDateIsTodayAndNeverStored)
{
    Show(QStringLiteral("[7707083893]\ndateStartGS=10.10.2024\ndateStopGS=01.02.2024\n"), kInn);
    EXPECT_EQ(form->dtpStartGS->date(), QDate(2024, 10, 10));
    EXPECT_EQ(form->dtpStopGS->date(), kToday);
    QTest::mouseClick(form->sbSettingsGS, Qt::LeftButton);
    EXPECT_EQ(form->dtpStopGS->date(), kToday);
    form->dtpStartGS->setDate(QDate(2024, 5, 6));
    form->dtpStopGS->setDate(QDate(2025, 5, 6));
    QTest::mouseClick(form->sbSaveGS, Qt::LeftButton);
    const QString file = Settings();
    EXPECT_TRUE(file.contains(QStringLiteral("dateStartGS=06.05.2024")));
    EXPECT_TRUE(file.contains(QStringLiteral("dateStopGS=01.02.2024"))); // as it was
    EXPECT_FALSE(file.contains(QStringLiteral("06.05.2025")));
}

// No INN check: with no INN the save writes the group's switches and texts, nothing of a
// participant, and shows no message.
TEST_F(BioShapedSettingsTest, SavesTheGroupSectionWithoutAnInn)
{
    Show(QString(), QString());
    QTest::mouseClick(form->sbSettingsGS, Qt::LeftButton);
    ClickBox(Control<QCheckBox>(form->gbFullName, "cbPack"));
    ClickBox(Control<QCheckBox>(form->gbFullName, "cbBrand"));
    Control<QLineEdit>(form->gbFullName, "edFinish")->insert(QStringLiteral("для взрослых"));
    QTest::mouseClick(form->sbSaveGS, Qt::LeftButton);
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->PageControl1->isTabVisible(2));
    const QString file = Settings();
    EXPECT_TRUE(file.contains(QStringLiteral("[bio]\r\n")));
    for (const char *line : {"PrefixNK=Биологически активная добавка", "EndNK=для взрослых", "BrandNK=0", "PackNK=1",
                             "FormaNK=1", "VolumeNK=1", "TipTovarNK=1"})
        EXPECT_TRUE(file.contains(QString::fromUtf8(line))) << line << "\n" << file.toStdString();
    EXPECT_FALSE(file.contains(QStringLiteral("dateStartGS")));
    EXPECT_FALSE(file.contains(QStringLiteral("dateStopGS")));
}

} // namespace
