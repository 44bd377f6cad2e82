// The built-in layouts drawn for a row of the code table, onto images and PDF pages.
#include "codes/codes_test.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_render.h"
#include "labels/label_test.h"
#include "labels/label_values.h"
#include "labels/pdf_file.h"
#include "labels/symbol_reader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPdfWriter>

using namespace label_test;
using namespace labels;

namespace {

const QString kSscc = QStringLiteral("046000000000000017");

class LabelLayoutTest : public CodesTest
{
protected:
    QImage Label(int layout, int record = 0)
    {
        MainLabelValues values(m->Labels(), layout);
        return LabelImage(m->Labels().Layout(layout), values, record, kDots);
    }
    // The value of a variable as layout `layout` answers it for record 0; "<none>" when
    // the layout does not answer the name.
    QString Value(int layout, const QString &name, int record = 0)
    {
        MainLabelValues values(m->Labels(), layout);
        QString value;
        return values.Variable(m->Labels().Layout(layout), record, name, value) ? value : QStringLiteral("<none>");
    }
};

TEST_F(LabelLayoutTest, LayoutsKeepTheirPagesAndObjects)
{
    const QSizeF pages[] = {{58, 40}, {58, 30}, {43, 25}, {43, 25}, {210, 297}, {58, 40}, {43, 25}, {15, 15}, {20, 20}};
    for (int i = 0; i < kBuiltInLayoutCount; ++i) {
        EXPECT_EQ(m->Labels().Layout(i).page, pages[i]) << i;
        EXPECT_EQ(m->tsPrint->cbRazm->itemText(i), BuiltInLayoutCaptions()[i]);
    }
    const LabelLayout &sheet = m->Labels().Layout(4);
    EXPECT_EQ(sheet.LabelsPerPage(), 36);
    EXPECT_EQ(sheet.cell, QSizeF(50, 30));
    EXPECT_EQ(sheet.CellOrigin(5), QPointF(5 + 50, 10 + 30));
    EXPECT_EQ(sheet.PageCount(37), 2);
    EXPECT_EQ(m->Labels().Layout(0).Variables(), (QStringList{"Pr3", "Vid", "Prz", "GTIN", "KM", "Nm"}));
    EXPECT_EQ(m->Labels().Layout(0).Find(QStringLiteral("Memo7"))->text, QStringLiteral("(21) [KM]"));
    EXPECT_EQ(m->Labels().Layout(0).Find(QStringLiteral("Memo4"))->text, QStringLiteral("[Nm] "));
    EXPECT_EQ(m->Labels().Layout(3).Find(QStringLiteral("frxMemoView1"))->rotation, 270);
    EXPECT_FALSE(m->Labels().Layout(7).Find(QStringLiteral("Memo4"))->printable);
    // The user-template layout is index 6 of the list; a change to it stays.
    EXPECT_EQ(&m->Labels().UserLayout(), &m->Labels().Layout(kUserLayoutIndex));
    EXPECT_EQ(m->Labels().UserLayout().Find(QStringLiteral("BarCode1"))->barCode, BarCodeKind::Code39);
}

// Every layout's DataMatrix reads back as FNC1, the code and the whole tail with both GS.
TEST_F(LabelLayoutTest, EveryLayoutPrintsTheCodeWithItsTail)
{
    FillCodes({kCode + kTail});
    for (int i = 0; i < kBuiltInLayoutCount; ++i)
        EXPECT_EQ(Read(Label(i)), Shown("]d2" + kCode + kTail)) << "layout " << i;

    // The tail cut box leaves the tail out on layouts 0 to 6, not on 7 and 8.
    m->tsPrint->cbTail->setChecked(true);
    EXPECT_EQ(Read(Label(0)), Shown("]d2" + kCode));
    EXPECT_EQ(Read(Label(7)), Shown("]d2" + kCode + kTail));
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
}

// Layouts 7 and 8 print an SSCC of the table without FNC1, "00" put in front of 18 digits.
TEST_F(LabelLayoutTest, SmallLayoutsPrintSsccWithoutFnc1)
{
    FillCodes({kSscc, QStringLiteral("00") + kSscc});
    for (int layout : {7, 8}) {
        EXPECT_EQ(Read(Label(layout, 0)), "]d100" + kSscc) << layout;
        EXPECT_EQ(Read(Label(layout, 1)), "]d100" + kSscc) << layout;
    }
}

TEST_F(LabelLayoutTest, EanLayoutPrintsTheBarCodeOfItsMode)
{
    FillCodes({kCode + kTail});
    StringGrid *g = Grid();
    g->SetColCount(7);
    g->SetCells(6, 0, QStringLiteral("4601234567893"));
    m->tsPrint->edEan13->setText(QStringLiteral("2900000000018"));
    m->Labels().EanColumn = 6;
    const struct {
        int mode;
        QString ean;
    } cases[] = {{0, "4600000000015"}, {1, "2900000000018"}, {2, "2900000000018"}, {3, "4601234567893"}};
    for (const auto &c : cases) {
        BarcodeMode = c.mode;
        const QImage image = Label(5);
        EXPECT_EQ(Read(image, SymbolFormat::Ean13), "]E0" + c.ean) << "mode " << c.mode;
        EXPECT_EQ(Read(image), Shown("]d2" + kCode + kTail));
    }
    BarcodeMode = 0;
    // The EAC mark is drawn at its place.
    EXPECT_TRUE(Inked(Label(5), QRectF(18, 32, 8, 7)));
}

// The A4 sheet: 36 labels per page, the next sheet for the 37th; every page has the
// layout's size, one page per label on the label printers.
TEST_F(LabelLayoutTest, PdfPagesHaveTheLayoutsSize)
{
    QStringList lines;
    for (int i = 0; i < 37; ++i)
        lines << kCode + kTail;
    FillCodes(lines);
    const struct {
        int layout;
        int first, last;
        int pages;
    } cases[] = {{0, 0, 2, 3}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 36, 2},
                 {5, 0, 1, 2}, {6, 0, 0, 1}, {7, 3, 5, 3}, {8, 0, 0, 1}};
    for (const auto &c : cases) {
        const QString path = QDir(TempProgramHome::Path()).filePath(QStringLiteral("labels%1.pdf").arg(c.layout));
        {
            QPdfWriter pdf(path);
            MainLabelValues values(m->Labels(), c.layout);
            QString error;
            ASSERT_TRUE(PrintLabels(pdf, m->Labels().Layout(c.layout), values, c.first, c.last, &error)) << error;
        }
        const PdfFile pdf(path);
        ASSERT_EQ(pdf.Pages(), c.pages) << "layout " << c.layout;
        // PDF pages come in whole points (Qt's page sizes): within half a point.
        for (int i = 0; i < pdf.Pages(); ++i) {
            const QSizeF page = pdf.PageMm(i);
            EXPECT_NEAR(page.width(), m->Labels().Layout(c.layout).page.width(), 0.18) << "layout " << c.layout;
            EXPECT_NEAR(page.height(), m->Labels().Layout(c.layout).page.height(), 0.18) << "layout " << c.layout;
        }
    }
}

// The values of the Part's example row: 01, GTIN 04600000000015, 21, serial abcdEFGHijklm.
TEST_F(LabelLayoutTest, VariablesOfTheCodeRow)
{
    FillCodes({kCode + kTail});
    m->tsPrint->cbNom->setChecked(true);
    m->tsPrint->cbGender->setEditText(QStringLiteral("Одежда детская"));
    m->tsPrint->cbProduction->setEditText(QStringLiteral("Ввезена в РФ"));
    m->tsPrint->edDS3->setText(QStringLiteral("три"));
    m->tsPrint->edDS4->setText(QStringLiteral("четыре"));
    m->INN_CZ->setText(QStringLiteral("7700000000"));
    m->edPolz->setText(QStringLiteral("Иванов"));
    const struct {
        int layout;
        const char *name;
        QString value;
    } cases[] = {
        {0, "GTIN", "04600000000015"},
        {0, "KM", "abcdEFGHijklm"},
        {0, "Nm", "1"},
        {0, "Vid", "Одежда детская"},
        {0, "Prz", "Ввезена в РФ"},
        {0, "INN", "7700000000"},
        {0, "User", "Иванов"},
        {0, "Ost", ""},
        {0, "Pr3", ""},
        {0, "Ds3", "<none>"},
        {0, "GTINW", "<none>"},
        {0, "Prz1", "<none>"},
        {2, "Pr3", "<none>"},
        {2, "KM", "abcdEFGHijklm"},
        {3, "KM", "abcdEFGHijklm"},
        {6, "GTINW", "04600000000015ab"},
        {6, "KMW", "cdEFGHijk"},
        {6, "KW", "lm"},
        {6, "Ds3", "три"},
        {6, "Ds4", "четыре"},
        {6, "Pr0", kTail},
        {6, "Prz", "Ввезена в РФ"},
        {6, "Unknown", "<none>"},
        {7, "Nm", ""},
        {7, "GTIN", "<none>"},
        {8, "Vid", "Одежда детская"},
        {8, "GTIN", "<none>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Value(c.layout, QString::fromLatin1(c.name)), c.value) << c.layout << " " << c.name;

    // A longer serial is cut to 13 characters on layout 3 and on the user template.
    FillCodes({kCode + QStringLiteral("XYZ") + kTail});
    EXPECT_EQ(Value(0, QStringLiteral("KM")), QStringLiteral("abcdEFGHijklmXYZ"));
    EXPECT_EQ(Value(3, QStringLiteral("KM")), QStringLiteral("abcdEFGHijklm"));
    EXPECT_EQ(Value(6, QStringLiteral("KM")), QStringLiteral("abcdEFGHijklm"));

    // The bar code of layouts 0 to 4: the EAN-13 inside the GTIN.
    MainLabelValues values(m->Labels(), 0);
    EXPECT_EQ(values.BarCodeText(0), QStringLiteral("4600000000015"));

    // Numbering box not ticked: no number on any layout (layout 8 has none to ask for).
    m->tsPrint->cbNom->setChecked(false);
    for (int i = 0; i < kBuiltInLayoutCount; ++i)
        EXPECT_EQ(Value(i, QStringLiteral("Nm")), i == 8 ? QStringLiteral("<none>") : QString()) << i;
}

// Pr<n> of the user template reads column n + 2; Pr3 of the standard layouts column 5.
TEST_F(LabelLayoutTest, ExtraColumnsAndTheFreeLinesTheyReplace)
{
    FillCodes({kCode + kTail});
    StringGrid *g = Grid();
    g->SetColCount(5);
    g->SetCells(3, 0, QStringLiteral("c3"));
    g->SetCells(4, 0, QStringLiteral("c4"));
    m->tsPrint->cbGender->setEditText(QStringLiteral("Одежда мужская"));
    // Five columns: no Pr3, the free lines print.
    EXPECT_EQ(Value(0, QStringLiteral("Pr3")), QString());
    QImage image = Label(0);
    EXPECT_TRUE(m->Labels().Layout(0).Find(QStringLiteral("Memo3"))->visible);
    EXPECT_TRUE(Inked(image, QRectF(26.5, 12.42, 29, 5.81)));

    g->SetColCount(32);
    g->SetCells(5, 0, QStringLiteral("Витамин C"));
    g->SetCells(31, 0, QStringLiteral("c31"));
    EXPECT_EQ(Value(6, QStringLiteral("Pr1")), QStringLiteral("c3"));
    EXPECT_EQ(Value(6, QStringLiteral("Pr3")), QStringLiteral("Витамин C"));
    EXPECT_EQ(Value(6, QStringLiteral("Pr29")), QStringLiteral("c31"));
    EXPECT_EQ(Value(6, QStringLiteral("Pr30")), QString());
    EXPECT_EQ(Value(6, QStringLiteral("Prx")), kTail); // n = 0: column 2

    // Six columns or more on layout 0: Pr3 prints and the free lines go, for good.
    image = Label(0);
    EXPECT_FALSE(m->Labels().Layout(0).Find(QStringLiteral("Memo3"))->visible);
    EXPECT_FALSE(m->Labels().Layout(0).Find(QStringLiteral("Memo5"))->printable);
    g->SetColCount(5);
    image = Label(0);
    EXPECT_FALSE(m->Labels().Layout(0).Find(QStringLiteral("Memo3"))->visible);
    EXPECT_FALSE(Inked(image, QRectF(26.5, 12.42, 29, 5.81)));
    // Other layouts keep theirs; layout 5 has no free lines to hide.
    EXPECT_TRUE(m->Labels().Layout(1).Find(QStringLiteral("Memo3"))->visible);
    g->SetColCount(6);
    Label(5);
    EXPECT_TRUE(m->Labels().Layout(5).Find(QStringLiteral("Memo3"))->visible);
}

TEST_F(LabelLayoutTest, LogoFollowsTheLogoBox)
{
    FillCodes({kCode + kTail});
    const QRectF logo(38.6, 3, 17.09, 5.04);
    m->tsPrint->cbCZ->setChecked(true);
    EXPECT_TRUE(Inked(Label(0), logo));
    m->tsPrint->cbCZ->setChecked(false);
    EXPECT_FALSE(Inked(Label(0), logo));
    EXPECT_FALSE(Inked(Label(4), QRectF(34.06, 2.5, 14.49, 5.91)));
}

// Single-label mode reads row 0 of the hidden grid for every record; otherwise record r
// reads row r of the table. The SSCC of the packaging run comes from the hidden grid.
TEST_F(LabelLayoutTest, RecordsReadTheirRows)
{
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("010460000000001521serial%1").arg(i) + kGs + QStringLiteral("93AbC%1").arg(i);
    FillCodes(lines);
    EXPECT_EQ(Value(0, QStringLiteral("KM"), 3), QStringLiteral("serial3"));
    EXPECT_EQ(Read(Label(0, 3)), Shown("]d2" + lines[3]));

    m->tsPrint->sgKodData->SetColCount(3);
    m->tsPrint->sgKodData->SetRowCount(2);
    m->tsPrint->sgKodData->SetCells(1, 0, QStringLiteral("010460000000001521single"));
    m->tsPrint->sgKodData->SetCells(2, 0, kGs + QStringLiteral("93Zz99"));
    m->tsPrint->sgKodData->SetCells(1, 1, kSscc);
    SingleLabelMode = true;
    EXPECT_EQ(Value(0, QStringLiteral("KM"), 3), QStringLiteral("single"));
    EXPECT_EQ(Read(Label(2, 3)), Shown(QStringLiteral("]d2010460000000001521single") + kGs + "93Zz99"));
    SingleLabelMode = false;

    // Bar-code mode 4 of the user template: the SSCC, "00" in front of 18 digits, in a GS1
    // DataMatrix.
    BarcodeMode = 4;
    MainLabelValues user(m->Labels(), kUserLayoutIndex);
    EXPECT_EQ(user.BarCodeText(1), "00" + kSscc);
    EXPECT_EQ(user.DataMatrixText(1), kFnc1First + QByteArray("00") + kSscc.toLatin1());
    EXPECT_EQ(user.BarCodeText(3), QStringLiteral("0"));
    EXPECT_EQ(Value(6, QStringLiteral("SSCC"), 1), kSscc);
    BarcodeMode = 0;
}

// A code the encoder refuses paints an empty picture, without a message per label: the
// runs name such rows once, before any label is made.
TEST_F(LabelLayoutTest, RefusedCodeLeavesThePictureEmpty)
{
    FillCodes({QStringLiteral("010460000000001521ser") + QChar(0x416), kCode + kTail});
    const QImage image = Label(2, 0);
    EXPECT_FALSE(Inked(image, QRectF(2.5, 2.5, 20, 20)));
    EXPECT_TRUE(Inked(Label(2, 1), QRectF(2.5, 2.5, 20, 20)));
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
}

} // namespace
