// A new outgoing УПД from the codes the user opened: the window shown with an empty
// document id, as the shipment page shows it, against the fake True API and catalogue.
#include "codes/codes_test.h"
#include "connection/gtin_list.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_form.h"
#include "fake/catalogue_fake.h"
#include "fake/cis_fake.h"
#include "fake/test_ca.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

namespace {

// The user's own INN, 10 digits. SetUp types it into INN_CZ, and the Ozon test builds the name of
// the per-INN ids file from it, so the two must stay the same value.
const QString kInn = QStringLiteral("7701234567");
// Four GTINs of 14 digits in rising order, A to D. Tests that open a higher one first can tell
// ordering by GTIN from ordering by the code table.
const QString kNewGtinA = QStringLiteral("04600000000011");
const QString kNewGtinB = QStringLiteral("04600000000028");
const QString kGtinC = QStringLiteral("04600000000035");
const QString kGtinD = QStringLiteral("04600000000042");

QString NewUnit(const QString &gtin, int serial)
{
    // The parts have fixed lengths, 2 + 14 + 2 + 13 = 31 characters, with the serial padded on the
    // left by zeros: serial 1 becomes 0000000000001. The same GTIN and serial give the same text
    // each time, so a test can name a code again when it sets up answers or checks requests.
    return QStringLiteral("01") + gtin + QStringLiteral("21") + QString::number(serial).rightJustified(13, u'0');
}

// A grid text written with "," in the system's decimal separator.
QString Sep(QString text)
{
    // Each comma is replaced, not only those between digits, so an expected text passed here must
    // not carry a comma that belongs to a name.
    return text.replace(u',', SystemDecimalSeparator());
}
QStringList Sep(QStringList texts)
{
    // The element is a QString, so this picks the overload above and does not call itself again.
    // The list came by value, so the caller's copy stays as it was.
    for (QString &t : texts)
        t = Sep(t);
    return texts;
}

} // namespace

class NewUpdWindow : public CodesTest
{
protected:
    // Declared before cis, because members are constructed in this order and cis is built on the
    // fake.
    FakeService fake;
    CisFake::CisService cis{fake};
    // GTINs the catalogue was asked for, in the order of the requests, including those it had no
    // card for.
    QStringList catalogueAsked;
    QHash<QString, QString> catalogueNames;

    void SetUp() override
    {
        // An overriding SetUp replaces the base one in GoogleTest, so it has to be called by hand,
        // before m is used below.
        CodesTest::SetUp();
        TIniFile ini(SettingsFileName());
        // Both services get the same host, so the fake tells their requests apart by method and
        // path alone.
        for (const char *service : {"TrueApi", "Catalogue"})
            ini.WriteString(QStringLiteral("Hosts"), QString::fromLatin1(service), fake.Host());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
        CurrentToken = QStringLiteral("tok-1");
        m->INN_CZ->setText(kInn);
        fake.Handle(QStringLiteral("GET"), CatalogueFake::ProductPath(), [this](const FakeService::Request &r) {
            // Takes everything after the first "=" of the query, which is the bare GTIN only while
            // the request carries that single parameter.
            const QString gtin = r.query.section(u'=', 1);
            catalogueAsked << gtin;
            // A GTIN a test has not put into catalogueNames gets the reply without a card. The map
            // starts empty, so by default the catalogue knows no names.
            if (!catalogueNames.contains(gtin))
                return CatalogueFake::NoCard();
            return CatalogueFake::CardsReply({CatalogueFake::CardOf(gtin, catalogueNames[gtin], {})});
        });
    }
    void TearDown() override
    {
        // The window and the token are globals that outlive the fixture. Both are put back before
        // the base TearDown, so the next test does not begin with a shown window or a token left
        // over.
        EDO_OutForm->hide();
        CurrentToken.clear();
        CodesTest::TearDown();
    }

    // The user opens a code file of these lines.
    void OpenCodes(const QStringList &codes)
    {
        // The lines are joined without a line break after the last one. The code table has no
        // title row, so its row count must equal the number of codes, and the first code stands in
        // row 0.
        const QString path = WriteFile(QStringLiteral("codes.txt"), codes.join(QStringLiteral("\r\n")).toUtf8());
        // Old answers are dropped first, so the file name and filter queued here are the ones this
        // click receives.
        dialogs->Clear();
        dialogs->QueueFile(path);
        dialogs->QueueFilterIndex(1);
        m->sbOpenCsv->click();
        // A failed ASSERT returns from this helper only. The calling test goes on, and its later
        // expectations may then fail as a consequence.
        ASSERT_EQ(Grid()->RowCount(), codes.size());
    }

    // Each entry is "section|key|value", so "04600000000011|price|10" writes price=10 under that
    // GTIN. All three parts are needed, since they are read by index, and a value cannot hold "|"
    // itself.
    static void WriteIni(const QString &path, const QStringList &entries)
    {
        TIniFile ini(path);
        for (const QString &e : entries) {
            const QStringList parts = e.split(u'|');
            ini.WriteString(parts[0], parts[1], parts[2]);
        }
    }

    // The window shown for a new document, as the shipment page shows it.
    StringGrid *ShowNewUpd(const QString &recipient, bool osu = false, bool actNames = false)
    {
        // The inputs are set before the window is shown, because the showing is what builds the
        // lines. The empty document id marks the document as new.
        m->tsShipment->INN_Resiv->setText(recipient);
        EDO_OutForm->edEDO_id->clear();
        EDO_OutForm->cbOsu->setChecked(osu);
        EDO_OutForm->cbNameWB->setChecked(actNames);
        // show() does nothing on a visible window, so it is hidden first. That lets one test call
        // this helper twice and get the lines built anew for a second recipient.
        EDO_OutForm->hide();
        // Cuts the grid back to its title row, so lines from an earlier showing cannot be taken
        // for new ones.
        EDO_OutForm->sgEDO->SetTable(StringTable(upd::kColumnCount, 1));
        EDO_OutForm->show();
        return EDO_OutForm->sgEDO;
    }

    // Rows 1 on, the columns given, joined by "|".
    static QStringList Rows(StringGrid *grid, const QList<int> &cols)
    {
        QStringList rows;
        // Row 0 holds the titles. A grid of one row or none gives an empty list.
        for (int r = 1; r < grid->RowCount(); ++r) {
            QStringList cells;
            for (int c : cols)
                cells << grid->Cells(c, r);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

TEST_F(NewUpdWindow, FiveCodesOfOneGtinAndTwoOfAnotherGiveTwoLinesWithTheirCardPrices)
{
    // B is opened first and mixed with A, yet A's line is expected first: here the lines follow
    // the GTIN and not the order of opening.
    OpenCodes({NewUnit(kNewGtinB, 1), NewUnit(kNewGtinA, 1), NewUnit(kNewGtinB, 2), NewUnit(kNewGtinB, 3),
               NewUnit(kNewGtinA, 2), NewUnit(kNewGtinB, 4), NewUnit(kNewGtinB, 5)});
    WriteIni(GtinCardIniFile(), {kNewGtinA + QStringLiteral("|name|Кефир"), kNewGtinA + QStringLiteral("|price|10"),
                                 kNewGtinB + QStringLiteral("|name|Молоко"), kNewGtinB + QStringLiteral("|price|20.5"),
                                 kNewGtinB + QStringLiteral("|sno|10%")});
    StringGrid *grid = ShowNewUpd(QStringLiteral("7707083893"));
    // The sum is quantity times card price: 2 x 10 = 20,00 for A and 5 x 20.5 = 102,50 for B. A's
    // card has no sno key, and its line reads "без НДС".
    EXPECT_EQ(Rows(grid, {0, 1, 2, 3, 4, 6, 7}),
              Sep(QStringList{QStringLiteral("1|%1|Кефир|2,000|шт|20,00|без НДС").arg(kNewGtinA),
                              QStringLiteral("2|%1|Молоко|5,000|шт|102,50|10%").arg(kNewGtinB)}));
    // Counts the codes, 2 + 5, and not the two lines.
    EXPECT_EQ(EDO_OutForm->edKM->text(), QStringLiteral("7"));
    // The cards name both goods, so neither the code information nor the catalogue is needed.
    EXPECT_TRUE(cis.Blocks().isEmpty());
    EXPECT_TRUE(catalogueAsked.isEmpty());
    EXPECT_FALSE(m->ProgressBar1->isVisible());
    EXPECT_EQ(m->ProgressBar1->value(), 0);
}

TEST_F(NewUpdWindow, NamesComeFromTheGtinListThenTheCodeInformationThenTheCatalogue)
{
    // B's serial 2 stands before its serial 1 on purpose. The request checked below must name
    // serial 2, which shows that the first code in the table is taken and not the lowest.
    OpenCodes({NewUnit(kNewGtinA, 1), NewUnit(kNewGtinB, 2), NewUnit(kNewGtinB, 1), NewUnit(kGtinC, 1),
               NewUnit(kGtinD, 1), NewUnit(kGtinC, 2)});
    QFile list(GtinBaseFile());
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The list is written in CP1251 with a title line. The name is quoted in the CSV way, inner
    // quotes doubled, so it must be read back as Сок "Лето".
    list.write(ToCp1251(QStringLiteral("№;GTIN;Наименование\r\n1;%1;\"Сок \"\"Лето\"\"\"\r\n").arg(kNewGtinA)));
    list.close();
    // The code information knows B's name; C's only the catalogue; D's nobody.
    cis.SetInfo(NewUnit(kNewGtinB, 2), CisFake::Info(NewUnit(kNewGtinB, 2), QStringLiteral("INTRODUCED"),
                                                     {{"gtin", kNewGtinB.toStdString()}, {"productName", "Кефир"}}));
    cis.SetInfo(NewUnit(kGtinC, 1),
                CisFake::Info(NewUnit(kGtinC, 1), QStringLiteral("INTRODUCED"), {{"gtin", kGtinC.toStdString()}}));
    catalogueNames.insert(kGtinC, QStringLiteral("Творог"));
    StringGrid *grid = ShowNewUpd(QStringLiteral("7707083893"));
    // D stays in the grid with an empty name: a line nobody can name is not dropped.
    EXPECT_EQ(
        Rows(grid, {1, 2, 3}),
        Sep(QStringList{kNewGtinA + QStringLiteral("|Сок \"Лето\"|1,000"), kNewGtinB + QStringLiteral("|Кефир|2,000"),
                        kGtinC + QStringLiteral("|Творог|2,000"), kGtinD + QStringLiteral("||1,000")}));
    // One code of each line without a name, the first of its GTIN in the table.
    EXPECT_EQ(cis.Blocks(), (QList<QStringList>{{NewUnit(kNewGtinB, 2), NewUnit(kGtinC, 1), NewUnit(kGtinD, 1)}}));
    // Only the GTINs still unnamed after the code information reach the catalogue, so A and B are
    // missing here.
    EXPECT_EQ(catalogueAsked, (QStringList{kGtinC, kGtinD}));
}

TEST_F(NewUpdWindow, WildberriesWithoutActNamesTakesTheCheckedNamesFreeOfVat)
{
    OpenCodes({NewUnit(kNewGtinA, 1), NewUnit(kNewGtinA, 2), NewUnit(kNewGtinB, 1)});
    // The shipment's code check writes the product names beside the codes.
    Grid()->SetColCount(17);
    // Column 13 is filled for rows 0 and 2 only. Row 1 is A's second code and has no name, so A's
    // line has to take its name from row 0.
    Grid()->SetCells(13, 0, QStringLiteral("Платье"));
    Grid()->SetCells(13, 2, QStringLiteral("Куртка"));
    // The price of 500 is there to be passed over: the line below still expects 0,00 for this
    // recipient.
    WriteIni(GtinCardIniFile(), {kNewGtinA + QStringLiteral("|price|500")});
    StringGrid *grid = ShowNewUpd(QStringLiteral("7721546864"));
    EXPECT_EQ(Rows(grid, {0, 1, 2, 3, 4, 5, 6, 7}),
              Sep(QStringList{QStringLiteral("1|%1|Платье|2,000|шт|0,00|0,00|без НДС").arg(kNewGtinA),
                              QStringLiteral("2|%1|Куртка|1,000|шт|0,00|0,00|без НДС").arg(kNewGtinB)}));
    EXPECT_TRUE(cis.Blocks().isEmpty());
    EXPECT_TRUE(catalogueAsked.isEmpty());
}

// A Wildberries acceptance act in the table: its goods names name the lines, a package
// gives its line the act's number of goods and its GTIN.
TEST_F(NewUpdWindow, WildberriesActNamesNameTheLinesAndPackagesGiveTheirQuantity)
{
    // Unlike a unit code, this one has no "01" and GTIN at its start, so the GTIN of its line has
    // to come from the act's columns.
    const QString pack = QStringLiteral("00146000000000000017");
    OpenCodes({NewUnit(kNewGtinA, 1), pack, NewUnit(kNewGtinA, 2)});
    StringGrid *table = Grid();
    table->SetColCount(17);
    for (int r = 0; r < table->RowCount(); ++r) {
        // The package is found by its code in column 1, so the test does not depend on the row it
        // landed in.
        const bool isPack = table->Cells(1, r) == pack;
        // Columns 5 and 6 are joined by a space into the line's name: "Куртка" and "M" give
        // "Куртка M".
        table->SetCells(5, r, isPack ? QStringLiteral("Куртка") : QStringLiteral("Платье"));
        table->SetCells(6, r, isPack ? QStringLiteral("M") : QStringLiteral("синее"));
        table->SetCells(7, r, QStringLiteral("0"));
        if (isPack) {
            // Column 8 carries the number of goods in the package and column 10 their GTIN. Unit
            // rows leave both alone and count as one each.
            table->SetCells(8, r, QStringLiteral("6"));
            table->SetCells(10, r, kNewGtinB);
        }
    }
    StringGrid *grid = ShowNewUpd(QStringLiteral("7721546864"), false, true);
    // The package gives 6,000 and the two units 2,000. The package's line comes first although its
    // code was opened second and its GTIN is the higher one.
    EXPECT_EQ(Rows(grid, {0, 1, 2, 3, 4, 5, 7}),
              Sep(QStringList{QStringLiteral("1|%1|Куртка M|6,000|шт|0,00|без НДС").arg(kNewGtinB),
                              QStringLiteral("2|%1|Платье синее|2,000|шт|0,00|без НДС").arg(kNewGtinA)}));
    // The package counts as one code here, so the total is 3 and not 2 + 6 = 8.
    EXPECT_EQ(EDO_OutForm->edKM->text(), QStringLiteral("3"));
    // The act's names leave the table as they were.
    EXPECT_FALSE(table->Table().Cols(9).join(QString()).contains(u'_'));
    EXPECT_TRUE(cis.Blocks().isEmpty());
}

TEST_F(NewUpdWindow, OzonIdsFromTheCardsThenFromTheOzonFile)
{
    OpenCodes({NewUnit(kNewGtinA, 1), NewUnit(kNewGtinB, 1)});
    WriteIni(GtinCardIniFile(), {kNewGtinA + QStringLiteral("|name|Кефир"), kNewGtinA + QStringLiteral("|OzonId|11"),
                                 kNewGtinA + QStringLiteral("|OzonArt|K-1"), kNewGtinB + QStringLiteral("|name|Молоко"),
                                 kNewGtinB + QStringLiteral("|OzonId|22"), kNewGtinB + QStringLiteral("|OzonArt|M-1")});
    // This file names only B and only its id. So B's 22 from the card gives way to 99 while its
    // article M-1 stays, and A keeps both values of its card.
    WriteIni(ProgramFile(QStringLiteral("!OZON!_") + kInn + QStringLiteral(".ini")),
             {kNewGtinB + QStringLiteral("|OzonId|99")});
    StringGrid *grid = ShowNewUpd(QStringLiteral("7704217370"));
    EXPECT_EQ(Rows(grid, {1, 11, 12}),
              (QStringList{kNewGtinA + QStringLiteral("|11|K-1"), kNewGtinB + QStringLiteral("|99|M-1")}));
    // Another recipient gets no ids.
    grid = ShowNewUpd(QStringLiteral("7707083893"));
    EXPECT_EQ(Rows(grid, {1, 11, 12}),
              (QStringList{kNewGtinA + QStringLiteral("||"), kNewGtinB + QStringLiteral("||")}));
}

TEST_F(NewUpdWindow, VolumeSortLinesWithoutAQuantityAreLeftOut)
{
    OpenCodes({NewUnit(kNewGtinA, 1)});
    // Columns are number, quantity, GTIN and goods name; the fourth has no title. With cbOsu
    // ticked the lines come from this table.
    StringTable osu(4, 1);
    osu.SetRows(0, {QStringLiteral("№"), QStringLiteral("Количество"), QStringLiteral("GTIN")});
    osu.AppendRow({QStringLiteral("1"), QStringLiteral("10"), kNewGtinA, QStringLiteral("Кефир")});
    // The three rows from here have a quantity of -1, 0 and none at all, the cases that must give
    // no line.
    osu.AppendRow({QStringLiteral("2"), QStringLiteral("-1"), kNewGtinB});
    osu.AppendRow({QStringLiteral("3"), QStringLiteral("0"), kGtinC});
    osu.AppendRow({QStringLiteral("4"), QString(), kGtinD});
    m->pOSU->sgOSU->SetTable(std::move(osu));
    WriteIni(GtinCardIniFile(), {kNewGtinA + QStringLiteral("|price|2")});
    StringGrid *grid = ShowNewUpd(QStringLiteral("7707083893"), true);
    // 10 x 2 = 20,00. The card has a price but no name, so "Кефир" can only come from the table.
    EXPECT_EQ(Rows(grid, {0, 1, 2, 3, 6}), Sep(QStringList{QStringLiteral("1|%1|Кефир|10|20,00").arg(kNewGtinA)}));
    // Matches the four rows of the volume sort table, the left-out ones included, and not the
    // single line built.
    EXPECT_EQ(EDO_OutForm->edKM->text(), QStringLiteral("4"));
}

TEST_F(NewUpdWindow, OnlyPlaceholdersLeaveTheGridEmpty)
{
    // A's GTIN with a serial of thirteen "x" in place of a real one. It is opened as a row of the
    // table but must give no line.
    OpenCodes({QStringLiteral("010460000000001121xxxxxxxxxxxxx")});
    StringGrid *grid = ShowNewUpd(QStringLiteral("7707083893"));
    // One row would be the titles alone, so either count means no goods lines.
    EXPECT_LE(grid->RowCount(), 1);
    EXPECT_TRUE(cis.Blocks().isEmpty());
}

TEST_F(NewUpdWindow, MilkLinesCarryTheWeightsOfTheirCodesInKilograms)
{
    // ProductGroup is a global, so its value is kept here and put back right after the showing,
    // before any expectation is checked.
    const QString group = ProductGroup;
    ProductGroup = QStringLiteral("milk");
    const QChar gs(0x1D);
    const QString a = QStringLiteral("01") + kNewGtinA + QStringLiteral("21AAAAAA");
    const QString b = QStringLiteral("01") + kNewGtinA + QStringLiteral("21BBBBBB");
    // 3103 is the GS1 prefix for net weight in kilograms with three decimals: 000500 is 0.500 and
    // 001250 is 1.250, together 1.75. The group separator ends the part before it.
    OpenCodes({a + gs + QStringLiteral("93abcd") + gs + QStringLiteral("3103000500"),
               b + gs + QStringLiteral("93abcd") + gs + QStringLiteral("3103001250"), NewUnit(kNewGtinB, 1)});
    // Set again after the file is opened, so the window is shown with the milk group whatever the
    // opening did to it.
    ProductGroup = QStringLiteral("milk");
    WriteIni(GtinCardIniFile(),
             {kNewGtinA + QStringLiteral("|name|Молоко"), kNewGtinB + QStringLiteral("|name|Кефир")});
    StringGrid *grid = ShowNewUpd(QStringLiteral("7707083893"));
    ProductGroup = group;
    // A's line carries the summed weight in "кг". B's code has no weight part, so its line stays a
    // count of pieces, 1,000 "шт".
    EXPECT_EQ(Rows(grid, {1, 3, 4}),
              Sep(QStringList{kNewGtinA + QStringLiteral("|1,75|кг"), kNewGtinB + QStringLiteral("|1,000|шт")}));
}
