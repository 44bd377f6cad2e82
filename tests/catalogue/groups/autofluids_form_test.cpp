// The automotive-fluids card form as the user meets it: opened from the main window, its
// code deciding the lists, the grade or the antifreeze class, and the name it builds.
#include "catalogue/groups/autofluids_form_fixture.h"

#include "core/program_log.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "support/program_fixture.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace autofluids_form {

namespace {

class AutofluidsFormTest : public AutofluidsFormFixture
{
};

// "Карточки товаров" and the "Каталог" button open the form once the group is chosen.
TEST_F(AutofluidsFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kAutofluidsFormCaption);
    ExpectBothOpenersShow<TNC_autofluids_frm>(U("Карточка товара"), U("   МОТОРНЫЕ МАСЛА"));
}

// With "Korvana.log" beside the program, every showing of the form writes its show and
// activation lines in order, each time it is opened; the dietary-supplement form writes none of
// them, and without the file nothing is written at all.
TEST_F(AutofluidsFormTest, ShowingAndActivationAreLogged)
{
    const QStringList once{U("Показываем форму НК автомасла"), U("Форма НК автомасла показана"),
                           U("Активация формы НК автомасла"), U("Форма НК автомасла активирована")};
    const struct {
        const char *name;
        bool logFile;
        QString caption;
        QStringList written; // by two openings, in order
    } cases[] = {
        {"automotive fluids", true, kAutofluidsFormCaption, once + once},
        {"dietary supplements", true, U("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"), {}},
        {"no log file", false, kAutofluidsFormCaption, {}},
    };
    const QString logFile = U("Korvana.log");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        QFile::remove(TempProgramHome::Path() + U("/") + logFile);
        if (c.logFile)
            WriteProgramFile(logFile, QByteArray());
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(LogEnabled, c.logFile);
        const qsizetype before = FromCp1251(ReadProgramFile(logFile)).count(U("\r\n"));
        ChooseGroup(c.caption);
        for (int opening = 0; opening < 2; ++opening)
            ASSERT_NE(WithForm([](CardForm *) {}), nullptr);
        if (!c.logFile) {
            EXPECT_FALSE(QFile::exists(TempProgramHome::Path() + U("/") + logFile));
            continue;
        }
        QStringList written;
        const QStringList lines = FromCp1251(ReadProgramFile(logFile)).split(U("\r\n"), Qt::SkipEmptyParts);
        for (const QString &line : lines.mid(before))
            written << line.mid(line.indexOf(U("] ")) + 2).trimmed();
        EXPECT_EQ(written, c.written);
    }
}

// The first show: the oils' lists, the motor oil with its package, the grade box, the name.
TEST_F(AutofluidsFormTest, StartsOnTheOils)
{
    Opened([&] {
        EXPECT_TRUE(Text("edTNVED").startsWith(U("2710198200: ")));
        EXPECT_EQ(Entries("edTNVED").size(), 7);
        EXPECT_EQ(Text("cbTipTNVed"), U("МАСЛО МОТОРНОЕ"));
        EXPECT_EQ(Text("ACcbVid"), U("КАНИСТРА"));
        EXPECT_EQ(Text("AcCbBox"), U("ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)"));
        EXPECT_EQ(Text("accbSyrie"), U("М-8-В1₁"));
        EXPECT_TRUE(Shown("accbSyrie"));
        EXPECT_FALSE(Shown("acbAntifriz"));
        EXPECT_EQ(Text("acbAkciz"), U("640: МОТОРНЫЕ МАСЛА ДЛЯ ДВИГАТЕЛЕЙ"));
        EXPECT_EQ(Entries("cbTovarGtin"), (QStringList{U("Единица товара"), U("Набор")}));
        EXPECT_EQ(Text("mmNK"), U("Масло моторное"));
    });
}

// Each code's group offers its own OKPD2 codes (none chosen), categories, kinds and purposes,
// with its defaults, and the grade or the antifreeze class.
TEST_F(AutofluidsFormTest, TheCodeDecidesTheLists)
{
    const struct {
        const char *code;
        int okpd, categories, kinds, purposes;
        const char *category, *kind, *purpose;
        bool antifreeze;
    } cases[] = {
        {"2710198200", 18, 11, 30, 10, "Масла и смазочные материалы", "МАСЛО МОТОРНОЕ", "УНИВЕРСАЛЬНОЕ", false},
        {"3820000000", 2, 1, 6, 4, "Антифризы и жидкости антиобледенительные", "АНТИОБЛЕДЕНИТЕЛЬ",
         "ДЛЯ ВЫСОКОФОРСИРОВАННЫХ ДВИГАТЕЛЕЙ", true},
        // Back from the antifreezes: the oils' grade again, one OKPD2 code.
        {"3403191000", 1, 11, 30, 10, "Масла и смазочные материалы", "МАСЛО МОТОРНОЕ", "УНИВЕРСАЛЬНОЕ", false},
        {"3819000000", 3, 1, 2, 1, "Жидкости тормозные и для гидравлических целей", "ЖИДКОСТЬ ТОРМОЗНАЯ ГИДРАВЛИЧЕСКАЯ",
         "ДЛЯ ПРИМЕНЕНИЯ В СОВРЕМЕННЫХ ЭЛЕКТРОННЫХ ТОРМОЗНЫХ СИСТЕМАХ", true},
    };
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.code);
            ASSERT_NO_FATAL_FAILURE(ChooseCode(QString::fromLatin1(c.code)));
            EXPECT_EQ(Entries("acOKPD").size(), c.okpd);
            EXPECT_EQ(Box("acOKPD")->currentIndex(), -1);
            EXPECT_EQ(Entries("cbKategoria").size(), c.categories);
            EXPECT_EQ(Text("cbKategoria"), U(c.category));
            EXPECT_EQ(f->KindList.size(), c.kinds);
            EXPECT_EQ(Text("cbTipTNVed"), U(c.kind));
            EXPECT_EQ(Entries("acbFunction").size(), c.purposes);
            EXPECT_EQ(Text("acbFunction"), U(c.purpose));
            EXPECT_EQ(Shown("acbAntifriz"), c.antifreeze);
            EXPECT_EQ(Shown("accbSyrie"), !c.antifreeze);
        }
        EXPECT_EQ(Entries("acbAntifriz"), (QStringList{U("G11"), U("G12"), U("G13")}));
    });
}

// Shown again, the form keeps the code chosen and offers its group's lists.
TEST_F(AutofluidsFormTest, ReopenedFormKeepsTheCodesLists)
{
    Opened([&] { ASSERT_NO_FATAL_FAILURE(ChooseCode(QStringLiteral("3819"))); });
    Opened([&] {
        EXPECT_TRUE(Text("edTNVED").startsWith(U("3819000000: ")));
        EXPECT_EQ(Entries("acOKPD").size(), 3);
        EXPECT_EQ(Entries("cbKategoria"), QStringList{U("Жидкости тормозные и для гидравлических целей")});
        EXPECT_EQ(f->KindList.size(), 2);
        EXPECT_TRUE(Shown("acbAntifriz"));
        EXPECT_FALSE(Shown("accbSyrie"));
        EXPECT_EQ(Text("ACcbVid"), U("КАНИСТРА"));
    });
}

// A technical GTIN setting still shows a unit: the form has no technical-card entry.
TEST_F(AutofluidsFormTest, TechnicalSettingStillShowsAUnit)
{
    Opened([] {});
    TIniFile ini(SettingsFileName());
    ini.WriteString(kInn, QStringLiteral("techgtin"), QStringLiteral("1"));
    Opened([&] { EXPECT_EQ(Text("cbTovarGtin"), U("Единица товара")); });
}

} // namespace

} // namespace autofluids_form

namespace autofluids_form {

namespace {

// The settings at the activation: the cards per request held to 1..25 (25 when unreadable), the
// start date 01.01.2020 when missing; the settings tab shows 01.01.2025 then.
TEST_F(AutofluidsFormTest, SettingsAtTheActivation)
{
    const struct {
        const char *stored;
        int count;
    } cases[] = {{"40", 25}, {"abc", 25}, {"7", 7}, {"0", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        TIniFile(SettingsFileName()).WriteString(kInn, QStringLiteral("CountNK"), QString::fromLatin1(c.stored));
        Opened([&] {
            EXPECT_EQ(f->udKolGs->value(), c.count);
            EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1));
        });
    }
    Opened([&] {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2025, 1, 1));
    });
}

} // namespace

} // namespace autofluids_form
