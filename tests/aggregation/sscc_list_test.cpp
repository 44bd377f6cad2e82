// The SSCC list panel of the page "Формирование упаковки" as the user works it: lists of new
// SSCC codes and their files, their check against the fake True API, the division of the
// table's items into SSCC packages, the packaging workbook, the labels of every SSCC and
// the hand-over to the print run.
#include "aggregation/aggregation_captions.h"
#include "aggregation/aggregation_page.h"
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/sscc.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "aggregation/sscc_list_panel.h"
#include "codes/core/xlsx_reader.h"
#include "core/shared_state.h"
#include "fake/cis_fake.h"
#include "fake/test_ca.h"
#include "labels/print_test.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>

using namespace CisFake;

namespace {

const QString kListInn = QStringLiteral("7701234567");
const QString kCodeNotFound = QStringLiteral("КМ/КИ не найден");
const QString kPrintAll = QStringLiteral("Распечатать все SSCC");
const QString kPrepare = QStringLiteral("Подготовить для печати");
// List files carry this moment in their names, as 06.05.2026_07.08.09.
const QDateTime kAt(QDate(2026, 5, 6), QTime(7, 8, 9));

// The code as the table holds it, 20 characters: the prefix 00, one digit, ten digits of the GCP,
// six of the serial and the check digit. Serial 41 therefore stands as 000041 at positions 13 to
// 18, counted from 0, and 999999 is the last that fits.
QString ListSscc(int serial, const QString &gcp = kGcp)
{
    return ComposeSscc(0, gcp, serial);
}

// The page reached by its tab, a participant with a token and the code-information
// service of the fake True API; the clock pinned, so list files have known names.
class SsccListTest : public PrintTest
{
protected:
    FakeService fake;
    // Built on the fake above, so it must stay declared after it: members are initialised in the
    // order of declaration and destroyed in reverse.
    CisService cis{fake};
    AggregationPage *page = nullptr;
    SsccListPanel *panel = nullptr;

    // The Hosts section leads the program to the fake service and to the test certificate. The
    // token and the INN are set before GoodToken() is called. The table mode starts at CZ, and
    // later tests check whether it stays there or changes.
    void SetUp() override
    {
        PrintTest::SetUp();
        PinClock(kAt);
        TIniFile ini(SettingsFileName());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), fake.Host());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
        CurrentToken = QStringLiteral("tok-1");
        TableMode = QStringLiteral("CZ");
        page = m->TabSheet6;
        panel = page->pSSCCxxx;
        m->INN_CZ->setText(kListInn);
        m->GoodToken();
    }
    // The clock, the token and the table mode are globals that outlive the fixture; left as they
    // are, they would reach the next test.
    void TearDown() override
    {
        PrintTest::TearDown();
        UnpinClock();
        CurrentToken.clear();
        TableMode = QStringLiteral("CZ");
    }

    // The GCP and the next serial are kept per participant, in a section named after the INN.
    // Tests call this before OpenPage(); SetUp has signed the participant in by then, so the
    // program has to pick the values up after the sign-in.
    void Store(const QString &gcp, const QString &namber)
    {
        TIniFile ini(SettingsFileName());
        ini.WriteString(QStringLiteral("Agregation ") + kListInn, QStringLiteral("GCP"), gcp);
        ini.WriteString(QStringLiteral("Agregation ") + kListInn, QStringLiteral("Namber"), namber);
    }
    // The default text tells a key that was never written from one stored empty.
    static QString Stored(const char *key)
    {
        return TIniFile(SettingsFileName())
            .ReadString(QStringLiteral("Agregation ") + kListInn, QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    void OpenPage(const QString &action)
    {
        QTabBar *bar = m->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(page)).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
        const int index = page->cbActionSSCC->findText(action);
        ASSERT_GE(index, 0);
        page->cbActionSSCC->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is emitted by hand.
        emit page->cbActionSSCC->activated(index);
        ASSERT_TRUE(panel->isVisibleTo(m));
    }
    // A simulated click on a disabled button does nothing and would surface later as a puzzling
    // result; these checks name the button at once. A failed ASSERT leaves just this helper, not
    // the calling test.
    void Click(QPushButton *button)
    {
        ASSERT_TRUE(button->isVisibleTo(m)) << button->objectName().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Queue the dialog answers before calling: the click runs the whole generation, questions
    // included, before it returns.
    void Generate(const QString &count)
    {
        panel->edKolSSCC->setText(count);
        Click(panel->sbGenerate);
    }
    void Divide(const QString &size)
    {
        panel->edDivSScc->setText(size);
        Click(panel->bDivSScc);
    }
    static QString ListFolder() { return QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC")); }
    // A folder that does not exist gives an empty list, so tests can ask for no files before
    // anything was saved.
    static QStringList ListFiles() { return QDir(ListFolder()).entryList(QDir::Files, QDir::Name); }
    static QString Saved(const QString &path)
    {
        return QStringLiteral("Сгенерированные SSCC-коды успешно сохранены в файл:\r\n")
               + QDir::toNativeSeparators(path);
    }
    // `count` item codes with their tails.
    // What the DataMatrix of each label of the n-th print reads (the SSCC label's symbol
    // stands in its top left corner).
    static QStringList LabelSymbols(int n)
    {
        const PdfFile pdf(Printed(n));
        QStringList symbols;
        for (int i = 0; i < pdf.Pages(); ++i)
            symbols << pdf.Symbol(i, QRectF(0, 0, 38, 38));
        return symbols;
    }
    // Numbered from 1, so row r of the table holds Code(r + 1); the loops in the tests count on
    // it.
    static QStringList ItemLines(int count)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << Code(i + 1) + Tail();
        return lines;
    }
};

// The numbering runs on through the test: 41 to 43 are given, a refused question takes none, and
// the next three start at 44. The field and the settings must agree on the next serial, or a later
// session could give a number twice.
TEST_F(SsccListTest, GeneratesThreeCodesFromFortyOneIntoTheTableAndAListFile)
{
    Store(QStringLiteral("46070012"), QStringLiteral("41"));
    OpenPage(kGenerate);
    EXPECT_FALSE(panel->pDivide->isVisibleTo(m));
    Generate(QStringLiteral("3"));

    const QStringList codes{ListSscc(41), ListSscc(42), ListSscc(43)};
    EXPECT_EQ(codes[0].mid(13, 6), QStringLiteral("000041"));
    EXPECT_EQ(TableRows(), (QStringList{"1|" + codes[0], "2|" + codes[1], "3|" + codes[2]}));
    EXPECT_EQ(Titles()->Cells(1, 0), QStringLiteral("КИТУ (SSCC)"));
    EXPECT_EQ(Titles()->ColCount(), 2);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_EQ(page->edSSCC->text(), codes[2]);
    EXPECT_EQ(page->edGCP->text(), kGcp);
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("44"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("44"));
    EXPECT_EQ(panel->sbPrintAllSSCC->text(), kPrintAll);

    ASSERT_EQ(ListFiles(), QStringList{QStringLiteral("SSCC_3шт_06.05.2026_07.08.09.txt")});
    const QString file = QDir(ListFolder()).filePath(ListFiles().first());
    EXPECT_EQ(ReadAll(file), (codes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(Messages(), QStringList{Saved(file)});
    EXPECT_TRUE(panel->sbCheckSSCC->isEnabled());

    // A table with codes is emptied only when the user agrees; two lists of one second
    // get two files.
    const QString ask = QStringLiteral("ВНИМАНИЕ!!!\r\nДанные в таблице будут очищены и заполнены новыми кодами SSCC"
                                       "\r\nВы уверены, что именно этого и хотите?");
    dialogs->Clear();
    dialogs->QueueAnswer(mrCancel);
    Generate(QStringLiteral("2"));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{ask});
    EXPECT_EQ(Column(1), codes);
    // The refusal used up no numbers: the next one is still 44 and no second file appears.
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("44"));
    EXPECT_EQ(ListFiles().size(), 1);

    dialogs->Clear();
    dialogs->QueueAnswer(mrOk);
    Generate(QStringLiteral("3"));
    EXPECT_EQ(Column(1), (QStringList{ListSscc(44), ListSscc(45), ListSscc(46)}));
    ASSERT_EQ(ListFiles().size(), 2);
    EXPECT_EQ(Stored("Namber"), QStringLiteral("47"));
    // The pinned clock gives both lists the same base name, so the second has to differ after the
    // time. What is added there is left open, but .txt must end the name just once.
    for (const QString &name : ListFiles())
        EXPECT_TRUE(name.startsWith(QStringLiteral("SSCC_3шт_06.05.2026_07.08.09")) && name.endsWith(".txt")
                    && !name.endsWith(".txt.txt"))
            << name.toStdString();
    EXPECT_EQ(ReadAll(file), (codes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// 999999 is still given; the next number then reads 1000000, which no longer fits, so the second
// request is refused and the table and the files stay as they were.
TEST_F(SsccListTest, TheLastSixDigitNumberIsGivenThenTheNextIsRefused)
{
    Store(QStringLiteral("46070012"), QStringLiteral("999999"));
    OpenPage(kGenerate);
    Generate(QStringLiteral("1"));
    EXPECT_EQ(Column(1), QStringList{ListSscc(999999)});
    EXPECT_EQ(Column(1).first().mid(13, 6), QStringLiteral("999999"));
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("1000000"));

    dialogs->Clear();
    Generate(QStringLiteral("1"));
    EXPECT_EQ(Messages(), QStringList{aggregation::kSsccSerialExhausted});
    EXPECT_EQ(Column(1), QStringList{ListSscc(999999)});
    EXPECT_EQ(ListFiles().size(), 1);

    // A list whose last number would pass the six digits is refused before a code is made.
    page->edNmSSCC->setText(QStringLiteral("999998"));
    // Three codes from 999998 would end at 1000000. The table is not empty, yet no question is
    // asked: the range is checked first.
    dialogs->Clear();
    Generate(QStringLiteral("3"));
    EXPECT_EQ(Messages(), QStringList{aggregation::kSsccSerialExhausted});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList());
    EXPECT_EQ(Column(1), QStringList{ListSscc(999999)});
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("999998"));
}

// Each case breaks one parameter. A wrong GCP leaves the numbers as typed, opens the settings
// panel and paints the field; a zero start or count is put back to 1 and the panel stays closed.
TEST_F(SsccListTest, ParametersAndCountAreCheckedBeforeAnyCode)
{
    OpenPage(kGenerate);
    struct Case {
        const char *name;
        QString gcp, number, count;
        QString message;
        bool settingsShown;
        QString numberAfter, countAfter;
    } const cases[] = {
        {"GCP of 7", "4607001", "5", "2", "Номер предприятия (GCP) должен содержать от 8 до 10 цифр", true, "5", "2"},
        {"GCP with a letter", "46070O12", "5", "2", "Номер GCP должен состоять только из цифр", true, "5", "2"},
        {"start 0", "46070012", "0", "2", "Введите номер, с которого пойдет нумерация SSCC", false, "1", "2"},
        {"count 0", "46070012", "5", "0", "Введите количество кодов, которые нужно сгенерировать", false, "5", "1"},
    };
    for (const Case &c : cases) {
        // Hidden anew in each round, so that its visibility afterwards is the work of this case.
        // The GCP of seven digits fails on its length; 46070O12 has eight characters, with a
        // letter O in place of the zero, so it fails on the digits instead.
        page->pSSccCreate->hide();
        page->edGCP->setText(c.gcp);
        page->edNmSSCC->setText(c.number);
        dialogs->Clear();
        Generate(c.count);
        EXPECT_EQ(Messages().value(0), c.message) << c.name;
        EXPECT_EQ(page->pSSccCreate->isVisibleTo(m), c.settingsShown) << c.name;
        if (c.settingsShown) {
            EXPECT_EQ(PaintedColor(page->edGCP), kRequiredColor) << c.name;
        }
        EXPECT_EQ(page->edNmSSCC->text(), c.numberAfter) << c.name;
        EXPECT_EQ(panel->edKolSSCC->text(), c.countAfter) << c.name;
        EXPECT_TRUE(Column(1).join(QString()).isEmpty()) << c.name;
        EXPECT_TRUE(ListFiles().isEmpty()) << c.name;
    }

    // A GCP of 8 digits gets two zeros and is stored so.
    page->edGCP->setText(QStringLiteral("46070012"));
    page->edNmSSCC->setText(QStringLiteral("5"));
    dialogs->Clear();
    Generate(QStringLiteral("1"));
    EXPECT_EQ(page->edGCP->text(), kGcp);
    EXPECT_EQ(Stored("GCP"), kGcp);
    EXPECT_EQ(Column(1), QStringList{ListSscc(5)});
}

// 25 items by 10 make packages of 10, 10 and 5. They take the serials 7, 8 and 9 and leave 10 as
// the next.
TEST_F(SsccListTest, TwentyFiveItemsByTenGoIntoThreePackages)
{
    Store(QStringLiteral("46070012"), QStringLiteral("7"));
    OpenPage(kSsccPackages);
    EXPECT_FALSE(panel->pGenerateSSCC->isVisibleTo(m));
    FillCodes(ItemLines(25));
    Divide(QStringLiteral("10"));

    const QStringList packages{ListSscc(7), ListSscc(8), ListSscc(9)};
    ASSERT_EQ(Grid()->RowCount(), 25);
    for (int r = 0; r < 25; ++r) {
        EXPECT_EQ(Grid()->Cells(1, r), Code(r + 1)) << r;
        // FillCodes() puts the tail in column 2; the division moves it to column 3 and writes the
        // package code in its place. In whole numbers r / 10 gives package 0 for rows 0 to 9, 1
        // for rows 10 to 19 and 2 for rows 20 to 24.
        EXPECT_EQ(Grid()->Cells(2, r), packages[r / 10]) << r;
        EXPECT_EQ(Grid()->Cells(3, r), Tail()) << r;
    }
    EXPECT_EQ(Column(2).count(packages[2]), 5);
    EXPECT_EQ(Titles()->Cells(1, 0), QStringLiteral("Вложения"));
    EXPECT_EQ(Titles()->Cells(2, 0), QStringLiteral("Упаковки SSCC"));
    // A width of -1 hides the column of tails, while the loop above shows that its cells are still
    // filled.
    EXPECT_EQ(Grid()->ColWidths(3), -1);
    EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("10"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("10"));
    EXPECT_TRUE(page->pKillAll->isVisibleTo(m));
    EXPECT_TRUE(page->cbKillAll->isChecked());
    EXPECT_EQ(page->cbKillAll->text(), QStringLiteral("Единый документ на все агрегации"));
    EXPECT_TRUE(panel->sbSaveSsccExcel->isVisibleTo(m));
    EXPECT_EQ(panel->sbPrintAllSSCC->text(), kPrintAll);

    // The file lists the packages alone, so the 3 in its name counts packages, not items.
    ASSERT_EQ(ListFiles(), QStringList{QStringLiteral("SSCC_3шт_06.05.2026_07.08.09.txt")});
    const QString file = QDir(ListFolder()).filePath(ListFiles().first());
    EXPECT_EQ(ReadAll(file), (packages.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(Messages(), QStringList{Saved(file)});
}

// A division refused for its range must leave the tails in column 2, the mode at CZ and no list
// file behind.
TEST_F(SsccListTest, DivisionRefusesAMissingSizeAndARangePastSixDigits)
{
    OpenPage(kSsccPackages);
    FillCodes(ItemLines(25));
    // The spaces must not count as part of the GCP: after the division that succeeds the field
    // holds the ten-digit form.
    page->edGCP->setText(QStringLiteral(" 46070012 "));
    page->edNmSSCC->setText(QStringLiteral("999998"));
    Divide(QStringLiteral("0"));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Введите количество, которое будет в каждой упаковке")});
    EXPECT_TRUE(panel->edDivSScc->hasFocus());

    // Three packages from 999 998 would need a seventh digit.
    dialogs->Clear();
    Divide(QStringLiteral("10"));
    EXPECT_EQ(Messages(), QStringList{aggregation::kSsccSerialExhausted});
    EXPECT_EQ(Column(2), QStringList(25, Tail()));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(ListFiles().isEmpty());

    // Two packages fit.
    dialogs->Clear();
    // 25 by 13 rounds up to 2 packages, 13 items in 999998 and 12 in 999999, where 10 per package
    // had rounded up to 3.
    Divide(QStringLiteral("13"));
    EXPECT_EQ(page->edGCP->text(), kGcp);
    EXPECT_EQ(Column(2).count(ListSscc(999999)), 12);
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("1000000"));
}

// First a table without SSCC, which must not reach the service; then three new codes, one of them
// in use; then an answer with status 403.
TEST_F(SsccListTest, CheckFreesCodesTheSystemDoesNotKnow)
{
    OpenPage(kGenerate);
    // Nothing to check in a table of goods.
    FillCodes(ItemLines(1));
    page->cbActionSSCCSelect();
    dialogs->Clear();
    panel->sbCheckSSCCClick();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("В таблице нет ни одного кода SSCC транспортной упаковки\r\n"
                                                     "Проверять нечего!")});
    EXPECT_TRUE(cis.Blocks().isEmpty());

    page->edGCP->setText(QStringLiteral("46070012"));
    page->edNmSSCC->setText(QStringLiteral("1"));
    // The item is still in the table, so the generation asks before replacing it.
    dialogs->QueueAnswer(mrOk);
    Generate(QStringLiteral("3"));
    // For a new SSCC "not found" is the good answer: serials 1 and 3 are free, while 2 comes back
    // as INTRODUCED and counts as used.
    cis.SetError(ListSscc(1), kCodeNotFound);
    cis.SetInfo(ListSscc(2), Info(ListSscc(2), QStringLiteral("INTRODUCED")));
    cis.SetError(ListSscc(3), kCodeNotFound);
    dialogs->Clear();
    Click(panel->sbCheckSSCC);
    EXPECT_EQ(cis.Blocks().value(0), (QStringList{ListSscc(1), ListSscc(2), ListSscc(3)}));
    EXPECT_EQ(Column(3), (QStringList{"СВОБОДЕН", "В ОБОРОТЕ", "СВОБОДЕН"}));
    EXPECT_EQ(Column(5).value(0), QStringLiteral("SSCC можно использовать"));
    EXPECT_EQ(Column(5).value(2), QStringLiteral("SSCC можно использовать"));
    EXPECT_EQ(Messages().last(), QStringLiteral("В таблице присутствую коды, которые уже использованы\r\n"
                                                "Всего 1 шт. Удалите эти коды из таблицы и добавьте новые"));

    // A refused request marks every code ERROR with its reason in column 4.
    cis.SetStatus(403);
    // Serial 2 now has an entry with nothing but the requested code, plus the not-found error, so
    // it turns free as well. After this answer the note is expected in column 4, where the first
    // check had it in column 5.
    cis.SetInfo(ListSscc(2), nlohmann::json::object({{"requestedCis", ListSscc(2).toStdString()}}));
    cis.SetError(ListSscc(2), kCodeNotFound);
    dialogs->Clear();
    Click(panel->sbCheckSSCC);
    EXPECT_EQ(Column(3), (QStringList{"СВОБОДЕН", "СВОБОДЕН", "СВОБОДЕН"}));
    EXPECT_EQ(Column(4), (QStringList(3, QStringLiteral("SSCC можно использовать"))));
    EXPECT_EQ(Messages().last(), QStringLiteral("Все коды доступны для создания упаковок"));
}

// The packaging table is set up by hand, without a division. Three rows with package a and two
// with b must give two labels, not five.
TEST_F(SsccListTest, PackagingTablePrintsOneLabelPerPackage)
{
    OpenPage(kSsccPackages);
    FillCodes(ItemLines(5));
    Grid()->SetColCount(4);
    const QString a = ListSscc(1), b = ListSscc(2);
    const QString column2[] = {a, a, a, b, b};
    for (int r = 0; r < 5; ++r)
        Grid()->SetCells(2, r, column2[r]);
    TableMode = QStringLiteral("Agregat");
    // TableMode was set directly, so the buttons are brought in line with it before the click.
    m->EnableButton();
    // Starts at something other than 4, so that both the switch to 4 during the preview and the
    // return to 2 after it can be seen.
    BarcodeMode = 2;
    // The click does not return while the preview is open. The second function works on that open
    // window and has to press its print button, or nothing would be printed.
    WithPreview([&] { Click(panel->sbPrintAllSSCC); },
                [&](QWidget *w) {
                    EXPECT_EQ(BarcodeMode, 4);
                    EXPECT_FALSE(SingleLabelMode);
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
                });
    EXPECT_EQ(BarcodeMode, 2);
    EXPECT_EQ(m->tsPrint->sgKodData->Cols(1), (QStringList{a, b}));
    // The reader puts ]d2, the symbology identifier of a GS1 DataMatrix, in front of the data.
    EXPECT_EQ(LabelSymbols(1), (QStringList{"]d2" + a, "]d2" + b}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(SsccListTest, ListOfEighteenDigitCodesPrintsThemWithTheirZeros)
{
    OpenPage(kGenerate);
    const QString eighteen = ListSscc(3).mid(2);
    // Three forms in one table: 18 digits, which get their 00 back in the symbol; the full 20
    // characters, taken as they are; and 0123, which is no SSCC and gets no label.
    FillCodes({eighteen, ListSscc(4), QStringLiteral("0123")});
    WithPreview([&] { Click(panel->sbPrintAllSSCC); },
                [&](QWidget *w) {
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
                });
    EXPECT_EQ(LabelSymbols(1), (QStringList{"]d2" + ListSscc(3), "]d2" + ListSscc(4)}));
    const PdfFile pdf(Printed(1));
    // The readable line shows 00 in brackets, as an application identifier, ahead of the 18
    // digits.
    EXPECT_TRUE(pdf.Text(0).contains(QStringLiteral("(00) ") + eighteen)) << pdf.Text(0).toStdString();
}

// In the modes NABOR, WB and AgregatPrint the button stays silent even with an SSCC in the table,
// while in CZ a table without SSCC gets a message. The handler is called directly, so the state of
// the button plays no part.
TEST_F(SsccListTest, OtherTableModesAndTablesWithoutSsccPrintNothing)
{
    OpenPage(kGenerate);
    FillCodes({ListSscc(1)});
    for (const char *mode : {"NABOR", "WB", "AgregatPrint"}) {
        TableMode = QString::fromLatin1(mode);
        EXPECT_FALSE(OpensPreview([&] { panel->sbPrintAllSSCCClick(); })) << mode;
    }
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(printers.isEmpty());

    TableMode = QStringLiteral("CZ");
    FillCodes(ItemLines(2));
    EXPECT_FALSE(OpensPreview([&] { panel->sbPrintAllSSCCClick(); }));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("В таблице нет ни одного кода SSCC транспортной упаковки\r\n"
                                                     "Распечатывать нечего!")});
}

TEST_F(SsccListTest, SsccTemplateThatDoesNotLoadIsTold)
{
    OpenPage(kGenerate);
    FillCodes({ListSscc(1)});
    // Well-formed XML with an empty report in it, so broken markup is not what makes the template
    // fail.
    WriteFile(QStringLiteral("SSCC.fr3"), QByteArrayLiteral("<?xml version=\"1.0\"?><TfrxReport Version=\"6.0\"/>"));
    EXPECT_FALSE(OpensPreview([&] { Click(panel->sbPrintAllSSCC); }));
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Не удалось открыть макет SSCC-этикетки. Попробуйте его отредактировать")});
}

// The print button has two jobs here. After the division it offers to print the SSCC labels; once
// the workbook is saved its caption changes, and a click hands the table to the print run and
// brings the caption back. A cancelled save must leave the first job in place.
TEST_F(SsccListTest, WorkbookSavedThenTheTableGoesToThePrintRun)
{
    Store(QStringLiteral("46070012"), QStringLiteral("1"));
    OpenPage(kSsccPackages);
    FillCodes(ItemLines(3));
    Divide(QStringLiteral("2"));

    // Cancelled: nothing written, the caption stays.
    dialogs->Clear();
    Click(panel->sbSaveSsccExcel);
    ASSERT_EQ(dialogs->Log().size(), 1);
    const ScriptedDialogs::Shown save = dialogs->Log().first();
    EXPECT_EQ(save.kind, QStringLiteral("save"));
    EXPECT_EQ(save.fileName, QStringLiteral("Таблица для агрегации Korvana ИНН ") + kListInn);
    EXPECT_EQ(save.filter, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(QDir(save.dir).absolutePath(), QDir(ListFolder()).absolutePath());
    EXPECT_EQ(panel->sbPrintAllSSCC->text(), kPrintAll);

    const QString folder = QDir(TempProgramHome::Path()).filePath(QStringLiteral("books"));
    QDir().mkpath(folder);
    const QString book = QDir(folder).filePath(QStringLiteral("pack"));
    dialogs->Clear();
    dialogs->QueueFile(book);
    // The save is expected to take at least a second by the program's clock, so the time is read
    // right before the click.
    const QDateTime before = Now();
    Click(panel->sbSaveSsccExcel);
    EXPECT_GE(before.msecsTo(Now()), 1000);
    // Success is told through a question, not a message, hence this filter.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{QStringLiteral("Таблица сохранена в файл  ") + book + QStringLiteral(".xlsx")});
    EXPECT_EQ(TIniFile(SettingsFileName()).ReadString(QStringLiteral("Application"), QStringLiteral("PathSSCC"), {}),
              QDir(folder).absolutePath());
    const XlsxReadResult read = ReadXlsxFirstSheet(book + QStringLiteral(".xlsx"));
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    EXPECT_EQ(ReadXlsxSheetTitles(book + QStringLiteral(".xlsx")).titles,
              QStringList{QStringLiteral("Описания упаковок")});
    // Three items by 2 make two packages: 1 + r / 2 gives serial 1 for rows 0 and 1 and serial 2
    // for row 2. The file leaves out the column of row numbers, so item, package and tail stand in
    // columns 0 to 2, not 1 to 3.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(read.sheet.cells.Cells(0, r), Code(r + 1));
        EXPECT_EQ(read.sheet.cells.Cells(1, r), ListSscc(1 + r / 2));
        EXPECT_EQ(read.sheet.cells.Cells(2, r).replace(QStringLiteral("_x001D_"), kGs), Tail());
    }
    EXPECT_EQ(panel->sbPrintAllSSCC->text(), kPrepare);

    // The next folder offered is the one chosen.
    dialogs->Clear();
    Click(panel->sbSaveSsccExcel);
    EXPECT_EQ(QDir(dialogs->Log().value(0).dir).absolutePath(), QDir(folder).absolutePath());

    // Set inside the callback, so the test also fails if no window opens.
    bool ordered = false;
    WithModal([&] { Click(panel->sbPrintAllSSCC); },
              [&](QWidget *w) {
                  ordered = w->objectName() == QLatin1String("AgregatForm");
                  QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
              });
    EXPECT_TRUE(ordered);
    EXPECT_EQ(panel->sbPrintAllSSCC->text(), kPrintAll);
    EXPECT_EQ(TableMode, QStringLiteral("AgregatPrint"));
    EXPECT_EQ(page->cbActionSSCC->currentText(), kAnyType);
    EXPECT_FALSE(panel->isVisibleTo(m));
    EXPECT_FALSE(page->pSSccCreate->isVisibleTo(m));
    EXPECT_FALSE(panel->sbSaveSsccExcel->isEnabled());
    EXPECT_TRUE(page->pMassKitu->isVisibleTo(m));
    EXPECT_TRUE(page->pMassKitu->pParamPrint->isVisibleTo(m));
    EXPECT_FALSE(page->pMassKitu->pOpenCsvAgr->isVisibleTo(m));
    EXPECT_EQ(page->pMassKitu->pParamPrint->sbStartPrint->text(), QStringLiteral("Распечатать все этикетки"));
    // The print list, packages first.
    const QStringList list{ListSscc(1), Code(1), Code(2), ListSscc(2), Code(3)};
    // Five rows, 2 packages and 3 items: each package stands right ahead of its own items, not all
    // packages at the top.
    ASSERT_EQ(Grid()->RowCount(), list.size());
    for (int r = 0; r < list.size(); ++r)
        EXPECT_EQ(Grid()->Cells(1, r), list[r]) << r;
}

// Two items make one package, then the save gets a path whose folder does not exist. The folder is
// not created, the text names it as the reason, and the print button keeps its caption, as after a
// cancelled save.
TEST_F(SsccListTest, WorkbookThatCannotBeWrittenIsTold)
{
    OpenPage(kSsccPackages);
    page->edGCP->setText(QStringLiteral("46070012"));
    FillCodes(ItemLines(2));
    Divide(QStringLiteral("2"));
    const QString book = QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing/pack.xlsx"));
    dialogs->Clear();
    dialogs->QueueFile(book);
    Click(panel->sbSaveSsccExcel);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList{QStringLiteral("Не удалось сохранить таблицу в файл ") + book + QStringLiteral("\r\nПапка ")
                          + QDir::toNativeSeparators(QFileInfo(book).absolutePath()) + QStringLiteral(" не найдена.")});
    EXPECT_FALSE(QFile::exists(book));
    EXPECT_EQ(panel->sbPrintAllSSCC->text(), kPrintAll);
}

} // namespace
