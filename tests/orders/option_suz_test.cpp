#include "connection/true_api_page.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "orders_test.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

const QString kApp = QStringLiteral("Application");
const QString kSuz = QStringLiteral("SUZ");

} // namespace

class OptionSuzTest : public OrdersTest
{
protected:
    // A key of Korvana.ini, "-" when it is missing.
    static QString Key(const QString &section, const char *key)
    {
        TIniFile ini(SettingsFileName());
        return ini.ReadString(section, QString::fromLatin1(key), QStringLiteral("-"));
    }

    static QList<bool> Ticked(std::initializer_list<QCheckBox *> boxes)
    {
        QList<bool> out;
        for (QCheckBox *b : boxes)
            out << b->isChecked();
        return out;
    }
    static QList<bool> Enabled(std::initializer_list<QCheckBox *> boxes)
    {
        QList<bool> out;
        for (QCheckBox *b : boxes)
            out << b->isEnabled();
        return out;
    }
};

// A first run without keys: no dialogs switched off, unpublished cards not allowed,
// code files in folders named by the date; for the groups with file-name options
// renaming is on with every part ticked (milk: none), and only the group's own
// inner box shows.
TEST_F(OptionSuzTest, FirstRunDefaults)
{
    const struct {
        const char *caption; // nullptr: no caption, the code is set directly
        const char *group;
        const char *inner; // the inner box shown; nullptr: "Названия файлов заказов" hidden
        bool partsTicked;
    } cases[] = {
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "lp", "gbLp", true},
        {"НАТУРАЛЬНЫЙ МЕХ", "furslp", "gbLp", true},
        {"ОБУВНЫЕ ТОВАРЫ", "shoes", "gbLp", true},
        {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "toys", "gbToys", true},
        {"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", "chemistry", "gbChemistry", true},
        {"ДУХИ И ТУАЛЕТНАЯ ВОДА", "perfumery", "gbChemistry", true},
        {"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", "radio", "gbRadio", true},
        {"НОУТБУКИ И СМАРТФОНЫ", "gadgets", "gbRadio", true},
        {nullptr, "milk", "gbMilk", false},
        {"ШИНЫ И ПОКРЫШКИ", "tires", nullptr, false},
    };
    OpenOrderPage();
    int withNames = 0;
    int withoutNames = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        if (c.caption)
            ChooseGroup(QString::fromUtf8(c.caption));
        else
            ProductGroup = QString::fromLatin1(c.group);
        ASSERT_EQ(ProductGroup, QString::fromLatin1(c.group));
        WithOptions([&](TOptionSUZform *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Расширенные настройки работы с заказами"));
            EXPECT_EQ(Ticked({w->cbDialog, w->cbNotPablic, w->cbKillZakaz, w->cbMyDir, w->cbMyFolder, w->cbName,
                              w->cbInn, w->cbDate}),
                      (QList<bool>{false, false, false, false, true, false, false, true}));
            EXPECT_EQ(Enabled({w->cbName, w->cbInn, w->cbDate}), (QList<bool>{true, true, true}));
            EXPECT_FALSE(w->cbFileDateTime->isVisible());
            EXPECT_EQ(w->gbFileNames->isVisible(), c.inner != nullptr);
            for (QGroupBox *inner : {w->gbLp, w->gbToys, w->gbChemistry, w->gbRadio, w->gbMilk})
                EXPECT_EQ(inner->isVisible(), c.inner && inner->objectName() == QLatin1String(c.inner))
                    << inner->objectName().toStdString();
            EXPECT_EQ(w->cbNewNameTovar->isChecked(), c.inner != nullptr);
            if (c.inner) {
                auto *inner = w->findChild<QGroupBox *>(QString::fromLatin1(c.inner));
                for (QCheckBox *b : inner->findChildren<QCheckBox *>()) {
                    EXPECT_EQ(b->isChecked(), c.partsTicked) << b->objectName().toStdString();
                    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
                }
                withNames = w->height();
            } else {
                withoutNames = w->height();
            }
            QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
        });
    }
    // Without file-name options the window is shorter: it takes what its content needs.
    EXPECT_LT(withoutNames, withNames);
}

// Unticking the last folder-name part unticks the folder option and disables the
// three; ticking the option enables them again, and saving it with no part ticked
// is refused: "Дату" and "ИНН" get ticked, the window stays and nothing is written.
TEST_F(OptionSuzTest, FolderNamePartsFollowTheFolderOption)
{
    OpenOrderPage();
    const bool open = WithOptions([&](TOptionSUZform *w) {
        ClickBox(w->cbInn);
        EXPECT_TRUE(w->cbMyFolder->isChecked());
        ClickBox(w->cbInn);
        ClickBox(w->cbDate);
        EXPECT_FALSE(w->cbMyFolder->isChecked());
        EXPECT_EQ(Enabled({w->cbName, w->cbInn, w->cbDate}), (QList<bool>{false, false, false}));
        ClickBox(w->cbDate); // disabled: nothing happens
        EXPECT_FALSE(w->cbDate->isChecked());

        ClickBox(w->cbMyFolder);
        EXPECT_EQ(Enabled({w->cbName, w->cbInn, w->cbDate}), (QList<bool>{true, true, true}));
        EXPECT_EQ(Ticked({w->cbName, w->cbInn, w->cbDate}), (QList<bool>{false, false, false}));
        SaveOptions(w);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                  QStringList{QStringLiteral("Вы выбрали сохранение заказов в отдельных папках но не указали\r\n"
                                             "из каких данных формировать название папки (Пользователь, ИНН, дата?)")});
        EXPECT_EQ(Ticked({w->cbName, w->cbInn, w->cbDate}), (QList<bool>{false, true, true}));
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(Key(kApp, "Suz_myFolder"), QStringLiteral("-"));
    EXPECT_EQ(Key(kApp, "Suz_dialog"), QStringLiteral("-"));
}

// For radio each name part keeps renaming on while another part of the family is
// ticked; the last one unticks it, which disables all sixteen parts.
TEST_F(OptionSuzTest, RadioNamePartsKeepRenamingWhileOneIsTicked)
{
    ChooseGroup(QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"));
    OpenOrderPage();
    WithOptions([&](TOptionSUZform *w) {
        ClickBox(w->cbBrandRadio);
        EXPECT_FALSE(w->cbBrandRadio->isChecked());
        EXPECT_TRUE(w->cbNewNameTovar->isChecked());
        EXPECT_TRUE(w->cbNameRadio->isEnabled());
        ClickBox(w->cbNameRadio);
        EXPECT_TRUE(w->cbNewNameTovar->isChecked());
        ClickBox(w->cbArtikulRadio);
        EXPECT_FALSE(w->cbNewNameTovar->isChecked());
        EXPECT_EQ(Enabled({w->cbNameRadio, w->cbBrandRadio, w->cbArtikulRadio, w->cbNameLp, w->cbMaterialToys,
                           w->cbVolumeChemistry, w->cbFatMilk}),
                  QList<bool>(7, false));
        ClickBox(w->cbNewNameTovar);
        EXPECT_EQ(Enabled({w->cbNameRadio, w->cbNameLp, w->cbFatMilk}), QList<bool>(3, true));
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    });
}

// Renaming on with none of the group's parts ticked (as the file may hold them) is
// refused with the family's text; two parts get ticked and nothing is written.
TEST_F(OptionSuzTest, SaveRefusedWithoutFileNameParts)
{
    const struct {
        const char *caption;
        const char *keys; // the family's keys, all "0"
        const char *ending;
        const char *ticked[2];
        const char *unticked;
    } cases[] = {
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ",
         "Namelp Colorlp Sizelp",
         "(Наименование, цвет, размер?)",
         {"cbNameLp", "cbColorLp"},
         "cbSizeLp"},
        {"ОБУВНЫЕ ТОВАРЫ",
         "Nameshoes Colorshoes Sizeshoes",
         "(Наименование, цвет, размер?)",
         {"cbNameLp", "cbColorLp"},
         "cbSizeLp"},
        {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ",
         "NameToys ArtikulToys MaterialToys",
         "(Наименование, артикул, материал?)",
         {"cbNameToys", "cbArtikulToys"},
         "cbMaterialToys"},
        {"НОУТБУКИ И СМАРТФОНЫ",
         "NameRadio BrandRadio ArtikulRadio",
         "(Наименование, товарный знак, артикул?)",
         {"cbNameRadio", "cbArtikulRadio"},
         "cbBrandRadio"},
        {"ДУХИ И ТУАЛЕТНАЯ ВОДА",
         "NamePerf BrandPerf VolumePerf",
         "(Наименование, товарный знак, объем/вес?)",
         {"cbNameChemistry", "cbVolumeChemistry"},
         "cbBrandChemistry"},
    };
    const QString settings = Settings();
    OpenOrderPage();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        QString suz = QStringLiteral("[SUZ]\nNewNameFile=1\n");
        for (const QString &key : QString::fromLatin1(c.keys).split(QLatin1Char(' ')))
            suz += key + QStringLiteral("=0\n");
        WriteSettings(settings + suz);
        ChooseGroup(QString::fromUtf8(c.caption));
        dialogs->Clear();
        const bool open = WithOptions([&](TOptionSUZform *w) {
            EXPECT_TRUE(w->cbNewNameTovar->isChecked());
            SaveOptions(w);
            EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                      QStringList{QStringLiteral("Вы выбрали опцию переименования файлов заказов но не указали \r\n"
                                                 "из каких данных формировать название ")
                                  + QString::fromUtf8(c.ending)});
            for (const char *name : c.ticked)
                EXPECT_TRUE(w->findChild<QCheckBox *>(QString::fromLatin1(name))->isChecked()) << name;
            EXPECT_FALSE(w->findChild<QCheckBox *>(QString::fromLatin1(c.unticked))->isChecked());
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(Key(kApp, "Suz_myFolder"), QStringLiteral("-"));
    }
}

// Saving writes every option as "1" / "0" with the current group's parts only, lets
// the GTIN list ask for unpublished cards or not, offers "Закрыть все заказы" or not,
// and closes the window.
TEST_F(OptionSuzTest, SaveWritesTheOptions)
{
    ChooseGroup(QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"));
    OpenOrderPage();
    const bool open = WithOptions([&](TOptionSUZform *w) {
        for (QCheckBox *b : {w->cbDialog, w->cbNotPablic, w->cbMyDir, w->cbInn, w->cbMaterialToys, w->cbKillZakaz})
            ClickBox(b);
        SaveOptions(w);
    });
    EXPECT_FALSE(open);
    const struct {
        const QString &section;
        const char *key;
        const char *value;
    } written[] = {
        {kApp, "Suz_dialog", "1"},   {kApp, "Suz_notPablic", "1"}, {kApp, "Suz_myDir", "1"},
        {kApp, "Suz_myFolder", "1"}, {kApp, "Suz_fileName", "0"},  {kApp, "Suz_fileInn", "1"},
        {kApp, "Suz_fileDate", "1"}, {kApp, "File_DateTime", "0"}, {kSuz, "NewNameFile", "1"},
        {kSuz, "NameToys", "1"},     {kSuz, "ArtikulToys", "1"},   {kSuz, "MaterialToys", "0"},
        {kSuz, "Namelp", "-"},       {kSuz, "NameRadio", "-"},     {kSuz, "Name_File", "-"},
    };
    for (const auto &k : written)
        EXPECT_EQ(Key(k.section, k.key), QString::fromLatin1(k.value)) << k.key;
    EXPECT_TRUE(f->TabSheet2->cbOnlyPub->isEnabled());
    EXPECT_TRUE(f->tsSUZ->sbClozeAllZakaz->isVisible());

    // Unpublished cards no longer allowed: the box is ticked, locked, and the request
    // button follows it.
    f->TabSheet2->cbOnlyPub->setChecked(false);
    f->TabSheet2->cbOnlyPubClick();
    ASSERT_EQ(f->TabSheet2->sbGetGtin->text(), QStringLiteral("Запросить все карточки"));
    WithOptions([&](TOptionSUZform *w) {
        EXPECT_TRUE(w->cbNotPablic->isChecked());
        EXPECT_TRUE(w->cbKillZakaz->isChecked()); // not stored, kept for the run
        ClickBox(w->cbNotPablic);
        ClickBox(w->cbKillZakaz);
        SaveOptions(w);
    });
    EXPECT_EQ(Key(kApp, "Suz_notPablic"), QStringLiteral("0"));
    EXPECT_TRUE(f->TabSheet2->cbOnlyPub->isChecked());
    EXPECT_FALSE(f->TabSheet2->cbOnlyPub->isEnabled());
    EXPECT_EQ(f->TabSheet2->sbGetGtin->text(), QStringLiteral("Запросить опубликованные карточки"));
    EXPECT_FALSE(f->tsSUZ->sbClozeAllZakaz->isVisible());
}

// The milk parts are written but never read back: they keep their state for the run.
TEST_F(OptionSuzTest, MilkPartsAreWrittenOnly)
{
    OpenOrderPage();
    ProductGroup = QStringLiteral("milk");
    WithOptions([&](TOptionSUZform *w) {
        ClickBox(w->cbNameMilk);
        ClickBox(w->cbFatMilk);
        SaveOptions(w);
    });
    EXPECT_EQ((QStringList{Key(kSuz, "Name_File"), Key(kSuz, "P_one"), Key(kSuz, "P_two"), Key(kSuz, "P_tree")}),
              (QStringList{"1", "0", "0", "1"}));
    TIniFile(SettingsFileName()).WriteString(kSuz, QStringLiteral("Name_File"), QStringLiteral("0"));
    WithOptions([&](TOptionSUZform *w) {
        EXPECT_EQ(Ticked({w->cbNameMilk, w->cbPackMilk, w->cbWeightMilk, w->cbFatMilk}),
                  (QList<bool>{true, false, false, true}));
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    });
}

// Gadgets show the radio keys; saving leaves those keys as they were.
TEST_F(OptionSuzTest, GadgetsShowTheRadioKeysAndKeepThem)
{
    WriteSettings(Settings() + QStringLiteral("[SUZ]\nBrandRadio=0\n"));
    ChooseGroup(QStringLiteral("НОУТБУКИ И СМАРТФОНЫ"));
    OpenOrderPage();
    WithOptions([&](TOptionSUZform *w) {
        EXPECT_TRUE(w->gbRadio->isVisible());
        EXPECT_EQ(Ticked({w->cbNameRadio, w->cbBrandRadio, w->cbArtikulRadio}), (QList<bool>{true, false, true}));
        ClickBox(w->cbBrandRadio);
        ClickBox(w->cbNameRadio);
        SaveOptions(w);
    });
    EXPECT_EQ(Key(kSuz, "NewNameFile"), QStringLiteral("1"));
    EXPECT_EQ(Key(kSuz, "BrandRadio"), QStringLiteral("0"));
    EXPECT_EQ(Key(kSuz, "NameRadio"), QStringLiteral("-"));
    EXPECT_EQ(Key(kSuz, "ArtikulRadio"), QStringLiteral("-"));
    WithOptions([&](TOptionSUZform *w) {
        EXPECT_EQ(Ticked({w->cbNameRadio, w->cbBrandRadio, w->cbArtikulRadio}), (QList<bool>{true, false, true}));
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    });
}

// "Закрыть окно" saves nothing, but the changed boxes are the options in force until
// the next show of this window or of the national-system window reloads them (the
// multiple-close box excepted, which is never stored).
TEST_F(OptionSuzTest, CloseWindowKeepsChangesUntilTheNextShow)
{
    OpenOrderPage();
    TOptionSUZform *o = OptionSUZform;
    const bool open = WithOptions([&](TOptionSUZform *w) {
        ClickBox(w->cbDialog);
        ClickBox(w->cbDate);
        ClickBox(w->cbKillZakaz);
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(Ticked({o->cbDialog, o->cbMyFolder, o->cbDate, o->cbKillZakaz}), (QList<bool>{true, false, false, true}));
    EXPECT_EQ(Key(kApp, "Suz_dialog"), QStringLiteral("-"));
    EXPECT_FALSE(f->tsSUZ->sbClozeAllZakaz->isVisible());

    f->hide();
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(Ticked({o->cbDialog, o->cbMyFolder, o->cbDate, o->cbKillZakaz}), (QList<bool>{false, true, true, true}));
    EXPECT_TRUE(o->cbDate->isEnabled());
}
