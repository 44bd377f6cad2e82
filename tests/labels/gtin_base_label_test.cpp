// The GTIN base file as the clothing card form writes it, read back by the print page's
// "fill from the saved GTIN list": every field lands in its label column, quotes and all.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "codes/codes_test.h"
#include "platform/program_dir.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// The number is turned into text and the second member stays empty, so the rows expected below
// come from number, value and value type alone.
NkAttr LabelAttr(int id, const QString &value, const QString &valueType = QString())
{
    return {QString::number(id), QString(), value, valueType};
}

class GtinBaseLabelTest : public CodesTest
{
protected:
    void TearDown() override
    {
        // Put back before the base teardown, so that a group chosen in one test does not carry
        // over into the next.
        ProductGroup = QStringLiteral("bio");
        CodesTest::TearDown();
    }
};

TEST_F(GtinBaseLabelTest, CardFormLinesFillTheLabelColumns)
{
    const QString inn = QStringLiteral("7707083893");
    m->INN_CZ->setText(inn);
    m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ")));
    // QComboBox does not emit its activated signal when the index is set from code, so the
    // selection handler is called directly.
    m->cbGruppSelect();

    NkCardObject dress;
    dress.goodId = "1";
    // The semicolon and the quotes must survive writing and reading as part of one field; a split
    // here would shift every later column.
    dress.goodName = "Платье \"Весна; лето\"";
    dress.brandName = "Марка";
    dress.goodStatus = "published";
    // The attributes are not in column order. A value type may join its value, as "44" with "RU"
    // gives "44 RU", while the type of "A-1" does not reach the row.
    dress.goodAttrs = {LabelAttr(3959, "6204"),     LabelAttr(13933, "6204430000"),
                       LabelAttr(12, "ПЛАТЬЕ"),     LabelAttr(13914, "A-1", "Артикул"),
                       LabelAttr(36, "КРАСНЫЙ"),    LabelAttr(35, "44", "RU"),
                       LabelAttr(14013, "ЖЕНСКИЙ"), LabelAttr(2483, "ХЛОПОК 100%"),
                       LabelAttr(2630, "КИТАЙ")};
    // The opposite case to the dress: a draft, a kit, and no country, article, colour or size, so
    // those columns must come out empty rather than close up.
    NkCardObject towel;
    towel.goodId = "2";
    towel.goodName = "Полотенце";
    towel.brandName = "Сон";
    towel.goodStatus = "draft";
    towel.isKit = true;
    towel.goodAttrs = {LabelAttr(3959, "6302"),   LabelAttr(13933, "6302910000"), LabelAttr(2483, "ЛЁН"),
                       LabelAttr(15435, "50x90"), LabelAttr(13967, "МАХРА"),      LabelAttr(557, "ВЗРОСЛЫЙ")};
    const nk::CardDescriptor &d = LpDescriptor();
    const QString dressGtin = QStringLiteral("04600000000015");
    const QString towelGtin = QStringLiteral("04600000000022");
    // An empty string means the save succeeded. The dress is saved with 13 digits, 4600000000015,
    // while its code below carries 04600000000015, so the fill must match the two despite the
    // leading zero.
    ASSERT_EQ(nk::SaveGtinBaseLines(d.gtinBase, ProgramFile(QStringLiteral("Gtin_lp_") + inn + QStringLiteral(".txt")),
                                    {nk::BaseLine(d, nk::CardToRow(d, dress, dressGtin.mid(1)), inn),
                                     nk::BaseLine(d, nk::CardToRow(d, towel, towelGtin), inn)}),
              QString());

    // The group separator ends the serial number, which has no fixed length, before the 93 field.
    const QString tail = kGs + QStringLiteral("93AbC1");
    FillCodes({QStringLiteral("01") + dressGtin + QStringLiteral("21one") + tail,
               QStringLiteral("01") + towelGtin + QStringLiteral("21two") + tail});
    QTest::mouseClick(m->btnFillGTIN, Qt::LeftButton);

    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    // Columns 5 .. 22: the fields of the line after its number and GTIN.
    EXPECT_EQ(Grid()->Rows(0).mid(5, 18),
              QStringList({"Платье \"Весна; лето\"", "Марка", "ПЛАТЬЕ", "A-1", "КРАСНЫЙ", "44 RU", "ЖЕНСКИЙ",
                           "ХЛОПОК 100%", "", "", "", "6204430000", "6204", "156: КИТАЙ (CN|CHN)", "CN", inn,
                           "Опубликована", "Единица товара"}));
    EXPECT_EQ(Grid()->Rows(1).mid(5, 18),
              QStringList({"Полотенце", "Сон", "", "", "", "", "", "ЛЁН", "50x90", "МАХРА", "ВЗРОСЛЫЙ", "6302910000",
                           "6302", "", "", inn, "Черновик", "Комплект"}));
}

} // namespace
