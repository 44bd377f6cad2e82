/*
 * Drives the SSCC part of the packaging page through the main form and checks its fields,
 * messages, panels, stored settings and printed labels. The settings lie in an ini section chosen
 * by the participant's INN, so a test that needs certain values stores them before it generates. A
 * successful generation shows the finished SSCC and stores the next serial, so its effect is
 * checked both on the page and in the file. Printing leads from the typed code through a template
 * file to a preview, whose print button produces the PDF that the tests read back.
 */
#include "aggregation/aggregation_captions.h"
#include "aggregation/aggregation_page.h"
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/sscc_list_panel.h"
#include "core/shared_state.h"
#include "labels/core/label_template.h"
#include "labels/label_printing.h"
#include "labels/print_test.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"

#include <QGroupBox>
#include <QTabBar>
#include <QToolButton>

namespace {

// Part of the settings section's name. SetUp types it into the form while Store and Stored build
// the section from it, so page and test look at the same values.
const QString kPageInn = QStringLiteral("7701234567");
const QString kNumberingQuestion = QStringLiteral("Введите номер, с которого пойдет нумерация SSCC");

// The page "Формирование упаковки" reached through its tab, for a participant whose SSCC
// settings the test writes first.
class SsccPage : public PrintTest
{
protected:
    // The base set-up has to come first, because the lines after it already use m.
    void SetUp() override
    {
        PrintTest::SetUp();
        page = m->TabSheet6;
        m->INN_CZ->setText(kPageInn);
    }

    // Writes the values as raw text, so a test can also store what the page would refuse, such as
    // an empty or lettered serial.
    void Store(const QString &gcp, const QString &namber, int srn = 0)
    {
        WriteSettings(QStringLiteral("[Agregation %1]\nGCP=%2\nSRN=%3\nNamber=%4\n")
                          .arg(kPageInn, gcp, QString::number(srn), namber));
    }
    // Enters the page by a click on its tab, as a user does. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    void OpenPage()
    {
        QTabBar *bar = m->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(page)).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
    }
    void Generate() { QTest::mouseClick(page->btnSSCCRnd, Qt::LeftButton); }
    static QString Stored(const char *key)
    {
        return TIniFile(SettingsFileName())
            .ReadString(QStringLiteral("Agregation ") + kPageInn, QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    void PrintSscc(const QString &typed)
    {
        page->edSSCC->setText(typed);
        QTest::mouseClick(page->sbPrintSSCC, Qt::LeftButton);
    }

    // Belongs to the main form and is set again in SetUp for each test.
    AggregationPage *page = nullptr;
};

// The eight digits are padded to 4609876500, so the code reads "00", extension 0, the prefix,
// serial 000001 and check digit 8.
TEST_F(SsccPage, GeneratesFromTheStoredPrefixAndMovesTheSerialOn)
{
    Store(QStringLiteral("46098765"), QStringLiteral("1"));
    OpenPage();
    Generate();
    EXPECT_EQ(page->edSSCC->text(), QStringLiteral("00046098765000000018"));
    // The prefix is kept padded, the next serial shown and stored.
    EXPECT_EQ(Stored("GCP"), QStringLiteral("4609876500"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("2"));
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("2"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// With extension 3 the codes carry the serials 000041 and 000042, and their check digits are 2 and
// 9. The stored serial ends at 43, while the extension stays as it was.
TEST_F(SsccPage, TwoGenerationsTakeTheStoredSerialAndTheNext)
{
    // The panel starts with "1": the stored serial is what counts, never that.
    Store(QStringLiteral("4609876543"), QStringLiteral("41"), 3);
    OpenPage();
    Generate();
    EXPECT_EQ(page->edSSCC->text(), QStringLiteral("00346098765430000412"));
    Generate();
    EXPECT_EQ(page->edSSCC->text(), QStringLiteral("00346098765430000429"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("43"));
    EXPECT_EQ(Stored("SRN"), QStringLiteral("3"));
}

// Covers a prefix of 7 digits and an empty one. A refused generation uses up no serial, so the
// stored 5 must remain.
TEST_F(SsccPage, PrefixOfWrongLengthOpensTheSettings)
{
    for (const QString &gcp : {QStringLiteral("4609876"), QString()}) {
        Store(gcp, QStringLiteral("5"));
        dialogs->Clear();
        OpenPage();
        // Hidden first, so that its being visible afterwards is the work of the refused
        // generation.
        page->pSSccCreate->hide();
        Generate();
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Номер предприятия (GCP) должен содержать от 8 до 10 цифр")});
        EXPECT_TRUE(page->pSSccCreate->isVisible());
        EXPECT_EQ(PaintedColor(page->edGCP), kRequiredColor);
        EXPECT_TRUE(page->edSSCC->text().isEmpty());
        EXPECT_EQ(Stored("Namber"), QStringLiteral("5"));
    }
}

// The first generation is refused with a question and resets the number, so the second one
// succeeds with serial 1 and leaves 2 in the settings.
TEST_F(SsccPage, StoredSerialThatIsNoNumberStartsAgainAtOne)
{
    for (const QString &namber : {QString(), QStringLiteral("0"), QStringLiteral("abc")}) {
        Store(QStringLiteral("46098765"), namber);
        dialogs->Clear();
        // The code left by the pass before would otherwise break the check that a refused
        // generation shows none.
        page->edSSCC->clear();
        OpenPage();
        QTest::mouseClick(page->cbClearSSCC, Qt::LeftButton);
        // The settings panel shows the stored text as it is, even when it is no usable number.
        EXPECT_EQ(page->edNmSSCC->text(), namber);
        Generate();
        EXPECT_EQ(Messages(), QStringList{kNumberingQuestion});
        EXPECT_TRUE(page->edSSCC->text().isEmpty());
        Generate();
        EXPECT_EQ(page->edSSCC->text(), QStringLiteral("00046098765000000018")) << namber.toStdString();
        EXPECT_EQ(Stored("Namber"), QStringLiteral("2"));
    }
}

// 999999 is the last serial that fits. Using it still stores 1000000, and that value makes the
// next generation fail, leaving both the shown code and the stored serial unchanged.
TEST_F(SsccPage, SerialBeyondSixDigitsIsRefused)
{
    Store(QStringLiteral("460987654"), QStringLiteral("999999"));
    OpenPage();
    Generate();
    EXPECT_EQ(page->edSSCC->text(), QStringLiteral("00046098765409999999"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("1000000"));
    Generate();
    EXPECT_EQ(Messages(), QStringList{aggregation::kSsccSerialExhausted});
    EXPECT_EQ(page->edSSCC->text(), QStringLiteral("00046098765409999999"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("1000000"));

    // Another extension starts the count again.
    QTest::mouseClick(page->cbClearSSCC, Qt::LeftButton);
    // The list index is the extension digit. Neither value is saved with the button, yet the
    // generation takes both from the opened panel.
    page->cbRSScc->setCurrentIndex(1);
    page->edNmSSCC->setText(QStringLiteral("1"));
    Generate();
    EXPECT_EQ(page->edSSCC->text().left(3), QStringLiteral("001"));
    // Index 13 is where the six serial digits begin, after "00", the extension and ten prefix
    // digits.
    EXPECT_EQ(page->edSSCC->text().mid(13, 6), QStringLiteral("000001"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("2"));
}

// Without an INN there is no section to read the settings from. The generation then opens both
// panels without a message, and only the attempt to save asks for the INN.
TEST_F(SsccPage, WithoutInnTheSettingsAndTheSsccListOpen)
{
    m->INN_CZ->clear();
    OpenPage();
    ASSERT_FALSE(page->pSSCCxxx->isVisible());
    Generate();
    EXPECT_TRUE(page->pSSccCreate->isVisible());
    EXPECT_TRUE(page->pSSCCxxx->isVisible());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(page->edSSCC->text().isEmpty());

    QTest::mouseClick(page->btnSaveSSCC, Qt::LeftButton);
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Для сохранения GCP предприятия необходимо указать ИНН организации")});
    EXPECT_EQ(PaintedColor(m->INN_CZ), kRequiredColor);
}

TEST_F(SsccPage, SettingsTakeThePlaceOfThePackagePanel)
{
    Store(QStringLiteral("46098765"), QStringLiteral("12"), 2);
    OpenPage();
    const int anyType = page->cbActionSSCC->findText(kAnyType);
    ASSERT_GE(anyType, 0);
    page->cbActionSSCC->setCurrentIndex(anyType);
    // In Qt setCurrentIndex does not emit activated, which stands for a user's choice, so the test
    // emits it to make the page react.
    emit page->cbActionSSCC->activated(anyType);
    ASSERT_TRUE(page->pMassKitu->isVisible());
    // Emptied so that the values found afterwards must have been loaded from the settings.
    page->edGCP->clear();
    page->edNmSSCC->clear();
    // The row of the settings button is hidden beside the package panel: the button's own
    // action stands for the press.
    page->cbClearSSCC->click();
    EXPECT_FALSE(page->pMassKitu->isVisible());
    EXPECT_TRUE(page->pSSccCreate->isVisible());
    EXPECT_EQ(page->edGCP->text(), QStringLiteral("46098765"));
    EXPECT_EQ(page->cbRSScc->currentIndex(), 2);
    EXPECT_EQ(page->edNmSSCC->text(), QStringLiteral("12"));
}

TEST_F(SsccPage, SettingsPanelSavesWhatIsTyped)
{
    OpenPage();
    QTest::mouseClick(page->cbClearSSCC, Qt::LeftButton);
    ASSERT_TRUE(page->pSSccCreate->isVisible());
    page->edGCP->clear();
    // Sent key by key so that the field can turn down the letter and the blank one at a time.
    QTest::keyClicks(page->edGCP, QStringLiteral("46x0987 65"));
    // Only the digits were typed.
    EXPECT_EQ(page->edGCP->text(), QStringLiteral("46098765"));
    page->cbRSScc->setCurrentIndex(7);
    page->edNmSSCC->setText(QStringLiteral("1000000"));
    QTest::mouseClick(page->btnSaveSSCC, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{aggregation::kSsccSerialExhausted});
    EXPECT_EQ(Stored("GCP"), QStringLiteral("<none>"));

    page->edNmSSCC->setText(QStringLiteral("77"));
    QTest::mouseClick(page->btnSaveSSCC, Qt::LeftButton);
    EXPECT_FALSE(page->pSSccCreate->isVisible());
    // Saving keeps the eight digits as typed; it is the generation that stores the prefix padded.
    EXPECT_EQ(Stored("GCP"), QStringLiteral("46098765"));
    EXPECT_EQ(Stored("SRN"), QStringLiteral("7"));
    EXPECT_EQ(Stored("Namber"), QStringLiteral("77"));
}

// Follows a code of 18 digits from the field to the printed symbols. The print adds "00", sets the
// global label modes for the preview, puts them back, and writes the missing template file on the
// way.
TEST_F(SsccPage, LabelOfEighteenDigitsPrintsTheSsccWithItsIdentifier)
{
    OpenPage();
    const QString templateFile = QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC.fr3"));
    ASSERT_FALSE(QFile::exists(templateFile));
    // Kept for comparison, because printing an SSCC must not replace the layout the user works
    // with.
    const labels::LabelLayout userLayout = m->Labels().UserLayout();
    // Any value other than the 4 expected in the preview would do; finding 2 again afterwards
    // proves that the mode was restored.
    BarcodeMode = 2;
    WithPreview([&] { PrintSscc(QStringLiteral(" 046098765000000018 ")); },
                [&](QWidget *w) {
                    EXPECT_EQ(BarcodeMode, 4);
                    EXPECT_TRUE(SingleLabelMode);
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
                });
    EXPECT_EQ(page->edSSCC->text(), QStringLiteral("00046098765000000018"));
    EXPECT_EQ(BarcodeMode, 2);
    EXPECT_FALSE(SingleLabelMode);
    const PdfFile pdf(Printed(1));
    ASSERT_EQ(pdf.Pages(), 1);
    // A GS1 scanner reads the SSCC with its AI (00) from both symbols.
    EXPECT_EQ(pdf.Symbol(0, QRectF(0, 0, 38, 38)), QStringLiteral("]d200046098765000000018"));
    // Hides the fixture's member of the same name for the rest of this test.
    const QImage page = pdf.Page(0);
    // Cuts out an area given in millimetres, scaled to image dots, so that each symbol is read
    // apart from the other.
    const auto part = [&](const QRectF &mm) {
        return page.copy(QRectF(mm.topLeft() * label_test::kDots, mm.size() * label_test::kDots).toRect());
    };
    const QImage matrix = part(QRectF(0, 0, 38, 38));
    const QImage bars = part(QRectF(0, 45, 100, 30));
    EXPECT_EQ(ReadGs1Symbol(matrix, SymbolFormat::DataMatrix), QByteArray("(00)046098765000000018"));
    EXPECT_EQ(ReadSymbol(bars, SymbolFormat::Code128), QByteArray("]C100046098765000000018"));
    EXPECT_EQ(ReadGs1Symbol(bars, SymbolFormat::Code128), QByteArray("(00)046098765000000018"));
    // The bars must be GS1-128 alone, with no Code 39 symbol among them.
    EXPECT_TRUE(ReadSymbols(bars, SymbolFormat::Code39).isEmpty());
    EXPECT_TRUE(pdf.Text(0).contains(QStringLiteral("(00) 046098765000000018"))) << pdf.Text(0).toStdString();
    // The user's own template is still the report's.
    EXPECT_EQ(m->Labels().UserLayout().objects.size(), userLayout.objects.size());
    EXPECT_EQ(m->Labels().UserLayout().page, userLayout.page);

    // The layout shipped with the program was written, in the program's template format.
    labels::LabelLayout written;
    QString error;
    ASSERT_TRUE(labels::LoadLabelTemplate(templateFile, written, error)) << error.toStdString();
    EXPECT_TRUE(written.Shows(labels::ObjectKind::DataMatrix));
    ASSERT_NE(written.Find(QStringLiteral("BarCode1")), nullptr);
    EXPECT_EQ(written.Find(QStringLiteral("BarCode1"))->barCode, labels::BarCodeKind::Gs1_128);
    QFile file(templateFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Checks the text in the file itself, since loading it back would not show how the kind is
    // spelled there.
    EXPECT_TRUE(file.readAll().contains(R"("barcode": "GS1-128")"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// An existing template decides size and symbols: the page is 40 by 40 mm, and the bars stay Code
// 39, which the "]A0" in front of the scanned text shows. Printing must leave the file unchanged
// byte for byte.
TEST_F(SsccPage, LabelTemplateBesideTheProgramIsUsedAsItIs)
{
    OpenPage();
    labels::LabelLayout own;
    own.name = QStringLiteral("Own");
    own.page = own.cell = QSizeF(40, 40);
    labels::LabelObject matrix;
    matrix.name = QStringLiteral("Picture1");
    matrix.kind = labels::ObjectKind::DataMatrix;
    matrix.rect = QRectF(5, 5, 30, 30);
    own.objects = {matrix};
    // A template written before the GS1-128 kind, with its bar code of Code 39.
    labels::LabelObject bars;
    bars.name = QStringLiteral("BarCode1");
    bars.kind = labels::ObjectKind::BarCode;
    bars.barCode = labels::BarCodeKind::Code39;
    // The matrix ends at 35 mm and the bars run from 36 to 39.5 mm, so both fit on the label
    // without touching.
    bars.rect = QRectF(1, 36, 38, 3.5);
    own.objects.push_back(bars);
    const QString templateFile = QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC.fr3"));
    QString error;
    ASSERT_TRUE(labels::SaveLabelTemplate(templateFile, own, error));
    // The file object lives only inside the lambda, so the file is closed again before printing
    // reads it.
    const QByteArray before = [&] {
        QFile f(templateFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    WithPreview([&] { PrintSscc(QStringLiteral("00346098765430000412")); },
                [&](QWidget *w) {
                    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("sbPreviewPrint")), Qt::LeftButton);
                });
    const PdfFile pdf(Printed(1));
    EXPECT_EQ(pdf.PageMm(0).toSize(), QSize(40, 40));
    EXPECT_EQ(PrintedSymbols(1), QStringList{QStringLiteral("]d200346098765430000412")});
    EXPECT_EQ(ReadSymbol(pdf.Page(0, 40), SymbolFormat::Code39), QByteArray("]A000346098765430000412"));
    QFile f(templateFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A file with the expected name but foreign content must lead to one message and no preview. The
// mode is still 0 afterwards.
TEST_F(SsccPage, LabelTemplateOfAnotherFormatIsRefusedWithItsReason)
{
    OpenPage();
    WriteFile(QStringLiteral("SSCC.fr3"), QByteArrayLiteral("<?xml version=\"1.0\"?><TfrxReport Version=\"6.0\"/>"));
    EXPECT_FALSE(OpensPreview([&] { PrintSscc(QStringLiteral("00046098765000000018")); }));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().front().startsWith(labels::TemplateLoadFailedText())) << Messages().front().toStdString();
    EXPECT_EQ(BarcodeMode, 0);
    EXPECT_TRUE(printers.isEmpty());
}

// The texts have 0, 17, 19 and 21 characters, and the last has 20 with a letter at the end, so
// both length and digits are tested.
TEST_F(SsccPage, OnlyAnSsccOfEighteenOrTwentyDigitsPrints)
{
    OpenPage();
    for (const QString &typed : {QString(), QStringLiteral("04609876500000001"), QStringLiteral("0004609876500000001"),
                                 QStringLiteral("000460987650000000181"), QStringLiteral("0004609876500000001x")}) {
        dialogs->Clear();
        EXPECT_FALSE(OpensPreview([&] { PrintSscc(typed); })) << typed.toStdString();
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Ошибка! SSCC-код должен состоять из 20 цифр")});
        EXPECT_TRUE(page->edSSCC->hasFocus());
    }
    EXPECT_TRUE(printers.isEmpty());
    // The code is checked before the template is prepared, so a refused print leaves no file
    // behind.
    EXPECT_FALSE(QFile::exists(QDir(TempProgramHome::Path()).filePath(QStringLiteral("SSCC.fr3"))));
}

} // namespace
