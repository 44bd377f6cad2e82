// Extra label fields: the extra lines panel, the crypto-tail cut, the file of additional
// fields and the fill from the saved GTIN list.
#include "codes/code_table.h"
#include "codes/codes_test.h"
#include "documents/shipment_page.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_test.h"
#include "labels/label_values.h"
#include "labels/symbol_reader.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

using namespace label_test;

namespace {

// A valid INN and the start group "bio": the list files are named after both.
const QString kInn = QStringLiteral("7707083893");
const QString kListFile = QStringLiteral("Gtin_bio_7707083893.txt");
const QString kCardFile = QStringLiteral("Gtin_bio_7707083893.ini");

QString Code(const QString &gtin, const QString &serial)
{
    return QStringLiteral("01") + gtin + QStringLiteral("21") + serial;
}

class LabelFieldsTest : public CodesTest
{
protected:
    void TearDown() override
    {
        ProductGroup = QStringLiteral("bio");
        CodesTest::TearDown();
    }

    void SelectGroup(const QString &caption)
    {
        m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(caption));
        m->cbGruppSelect();
    }
    QString ReadPreview() const
    {
        return Shown(ReadSymbol(m->tsPrint->imgBarcode->pixmap().toImage(), SymbolFormat::DataMatrix));
    }
    // The value a label of the user template prints for the variable.
    QString UserTemplateValue(int record, const QString &name) const
    {
        labels::MainLabelValues values(m->Labels(), labels::kUserLayoutIndex);
        QString value;
        EXPECT_TRUE(values.Variable(m->Labels().UserLayout(), record, name, value)) << name.toStdString();
        return value;
    }
    void WriteList(const QStringList &lines)
    {
        WriteFile(kListFile, ToCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
};

// The option shows the extra lines and narrows the printer part of the page for them.
TEST_F(LabelFieldsTest, ExtraLinesOptionSetsThePrintPageWidths)
{
    struct Case {
        bool ticked;
        int panel9;
        int cbPrint;
    };
    for (const Case &c : {Case{true, 309, 176}, Case{false, 510, 374}, Case{true, 309, 176}}) {
        if (m->tsPrint->cbOstatki->isChecked() != c.ticked)
            m->tsPrint->cbOstatki->click();
        EXPECT_EQ(!m->tsPrint->PanelObuv->isHidden(), c.ticked);
        EXPECT_EQ(m->tsPrint->Panel9->width(), c.panel9) << c.ticked;
        EXPECT_EQ(m->tsPrint->cbPrint->width(), c.cbPrint) << c.ticked;
    }
}

// Choosing a group fills the extra label lines with what [Sticker] keeps for that group and
// shows them; a group that keeps neither line empties them and unticks the option.
TEST_F(LabelFieldsTest, GroupChoiceFillsTheExtraLines)
{
    const QString perfume = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");
    const QString phones = QStringLiteral("НОУТБУКИ И СМАРТФОНЫ");
    const QString bio = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
    QHash<QString, QString> codeOf;
    for (const QString &caption : {perfume, phones, bio}) {
        SelectGroup(caption);
        codeOf[caption] = ProductGroup;
    }
    {
        TIniFile ini(SettingsFileName());
        // Only the purpose for one group, only the manufacture for another.
        ini.WriteString(QStringLiteral("Sticker"), QStringLiteral("Purpose") + codeOf[perfume],
                        QStringLiteral("Одежда женская"));
        ini.WriteString(QStringLiteral("Sticker"), QStringLiteral("Manufacture") + codeOf[phones],
                        QStringLiteral("Ввезена в РФ"));
    }
    struct Case {
        QString caption;
        QString purpose;
        QString manufacture;
        bool shown;
    };
    for (const Case &c :
         {Case{perfume, QStringLiteral("Одежда женская"), QString(), true}, Case{bio, QString(), QString(), false},
          Case{phones, QString(), QStringLiteral("Ввезена в РФ"), true},
          Case{perfume, QStringLiteral("Одежда женская"), QString(), true}}) {
        SelectGroup(c.caption);
        EXPECT_EQ(m->tsPrint->cbGender->currentText(), c.purpose) << c.caption.toStdString();
        EXPECT_EQ(m->tsPrint->cbProduction->currentText(), c.manufacture) << c.caption.toStdString();
        EXPECT_EQ(m->tsPrint->cbOstatki->isChecked(), c.shown) << c.caption.toStdString();
        // The box going off leaves the panel as it was.
        if (c.shown) {
            EXPECT_FALSE(m->tsPrint->PanelObuv->isHidden()) << c.caption.toStdString();
        }
    }
}

// The print buttons and the preview box work only while the table holds codes.
TEST_F(LabelFieldsTest, PrintControlsFollowTheTable)
{
    const auto enabled = [&] {
        return QList<bool>{m->tsPrint->sbPrintCsv->isEnabled(), m->tsPrint->sbPrintPdf->isEnabled(),
                           m->tsPrint->cbView->isEnabled()};
    };
    m->EnableButton();
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));
    FillCodes({kCode + kTail});
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true}));
    m->btnClear->click();
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));
}

// The cut keeps 31 characters (24 for chemistry) of longer codes, redraws the preview
// without the tail and hides the tail column; unticking shows the tail again but the cut
// codes stay cut.
TEST_F(LabelFieldsTest, TailCutShortensCodesForGood)
{
    const QString exact = Code(QStringLiteral("04600000000015"), QStringLiteral("abcdefghijklm")); // 31
    const QString tail = kGs + QStringLiteral("93AbC1");
    const QString glued = Code(QStringLiteral("04600000000022"), QStringLiteral("abcdefghijklm"))
                          + QStringLiteral("91EE06") + QStringLiteral("92")
                          + QString(44, QLatin1Char('x')); // 83 characters, no GS
    ASSERT_EQ(exact.size(), 31);
    ASSERT_EQ(glued.size(), 83);
    FillCodes({exact + tail, glued});
    Grid()->SetRow(0);

    m->tsPrint->cbTail->click();
    EXPECT_EQ(Column(1), QStringList({exact, glued.left(31)}));
    EXPECT_EQ(Grid()->ColWidths(2), -1);
    EXPECT_EQ(Titles()->ColWidths(2), -1);
    EXPECT_EQ(ReadPreview(), Shown("]d2" + exact.toLatin1()));

    m->tsPrint->cbTail->click();
    EXPECT_EQ(Column(1), QStringList({exact, glued.left(31)}));
    EXPECT_GT(Grid()->ColWidths(2), 0);
    EXPECT_EQ(Titles()->ColWidths(2), Grid()->ColWidths(2));
    EXPECT_EQ(ReadPreview(), Shown("]d2" + (exact + tail).toLatin1()));

    SelectGroup(QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"));
    ASSERT_EQ(ProductGroup, QStringLiteral("chemistry"));
    FillCodes({exact + tail, Code(QStringLiteral("04600000000039"), QStringLiteral("abcdefg"))}); // 31 and 25
    m->tsPrint->cbTail->click();
    EXPECT_EQ(Column(1),
              QStringList({exact.left(24), Code(QStringLiteral("04600000000039"), QStringLiteral("abcdef"))}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LabelFieldsTest, TailCutOfAnEmptyTableDoesNothing)
{
    m->Codes().Clear();
    const int width = Grid()->ColWidths(2);
    m->tsPrint->cbTail->click();
    EXPECT_EQ(Grid()->ColWidths(2), width);
}

// Two titles ending in ";" on a table of 5 columns add columns 5, 6 and 7 (the last
// untitled); the values reach labels as Pr3, Pr4 and Pr5; lines past the last row are
// dropped and the tail column is hidden.
TEST_F(LabelFieldsTest, AdditionalFieldsFileAddsColumns)
{
    FillCodes({Code(QStringLiteral("04600000000015"), QStringLiteral("a")) + kGs + QStringLiteral("93AAAA"),
               Code(QStringLiteral("04600000000022"), QStringLiteral("b")) + kGs + QStringLiteral("93BBBB")});
    Grid()->SetColCount(5);
    Titles()->SetColCount(5);
    const QString file = WriteFile(QStringLiteral("extra.csv"),
                                   ToCp1251(QStringLiteral("Цвет;Размер;\r\nКрасный;42;x\r\nСиний цвет;44;y\r\n"
                                                           "Лишний;46;z\r\n")));
    dialogs->QueueFile(file);
    m->nDopRek->trigger();

    ASSERT_EQ(dialogs->Log().size(), 1);
    const auto &shown = dialogs->Log()[0];
    EXPECT_EQ(shown.kind, QStringLiteral("open"));
    EXPECT_EQ(shown.text, QStringLiteral("Файл с дополнительными параметрами этикетки"));
    EXPECT_EQ(shown.filter, QStringLiteral("Файлы формата Exel (*.csv)|*.csv"));
    EXPECT_EQ(shown.filterIndex, 1);

    ASSERT_EQ(Grid()->ColCount(), 8);
    ASSERT_EQ(Titles()->ColCount(), 8);
    EXPECT_EQ(Titles()->Rows(0).mid(5), QStringList({"Цвет", "Размер", ""}));
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(Grid()->Rows(0).mid(5), QStringList({"Красный", "42", "x"}));
    EXPECT_EQ(Grid()->Rows(1).mid(5), QStringList({"Синий цвет", "44", "y"}));
    EXPECT_EQ(Grid()->ColWidths(2), -1);
    EXPECT_EQ(Titles()->ColWidths(2), -1);
    EXPECT_TRUE(Titles()->Cells(2, 0).isEmpty());
    for (int c = 5; c < 8; ++c)
        EXPECT_EQ(Grid()->ColWidths(c), Titles()->ColWidths(c)) << c;

    EXPECT_EQ(UserTemplateValue(1, QStringLiteral("Pr3")), QStringLiteral("Синий цвет"));
    EXPECT_EQ(UserTemplateValue(1, QStringLiteral("Pr4")), QStringLiteral("44"));
    EXPECT_EQ(UserTemplateValue(0, QStringLiteral("Pr5")), QStringLiteral("x"));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(LabelFieldsTest, AdditionalFieldsFileThatCannotBeReadLeavesTheTable)
{
    FillCodes({Code(QStringLiteral("04600000000015"), QStringLiteral("a"))});
    const QStringList before = TableRows();
    dialogs->QueueFile(QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing.csv")));
    m->nDopRek->trigger();
    EXPECT_EQ(Messages(), QStringList({"Ошибка доступа к файлу"}));
    EXPECT_EQ(TableRows(), before);
    EXPECT_EQ(Grid()->ColCount(), 3);

    dialogs->Clear();
    m->nDopRek->trigger(); // cancelled
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(TableRows(), before);
}

// The fill appends the list's fields of the first line holding the row's GTIN, the card
// settings into columns 31 to 57, repairs "&quot;" and titles the card columns; Pr29 then
// prints the card's print name.
TEST_F(LabelFieldsTest, FillFromSavedGtinList)
{
    m->INN_CZ->setText(kInn);
    const QString a = QStringLiteral("04600000000015");
    const QString b = QStringLiteral("04600000000022");
    const QString tail = kGs + QStringLiteral("93AbC1");
    FillCodes({Code(a, QStringLiteral("one")) + tail, Code(b, QStringLiteral("two")) + tail,
               Code(QStringLiteral("04600000000039"), QStringLiteral("three")) + tail,
               Code(a, QStringLiteral("four\"q")) + tail});
    Grid()->SetColCount(7); // columns a status check left behind are emptied first
    Grid()->SetCells(6, 0, QStringLiteral("old"));
    WriteList({QStringLiteral("№;GTIN;Наименование товара;Товарный знак"),
               QStringLiteral("1;") + a + QStringLiteral(";\"Платье &quot;Весна&quot;\";Марка; ;\"a;b\""),
               QStringLiteral("2;") + b + QStringLiteral(";Брюки;Другая"),
               QStringLiteral("3;") + a + QStringLiteral(";Не эта строка;Нет")});
    WriteFile(kCardFile, ToCp1251(QStringLiteral("[") + a
                                  + QStringLiteral("]\r\nnameprint=Платье для печати\r\n"
                                                   "picture=dress.png\r\n")));
    ASSERT_TRUE(m->btnFillGTIN->isVisible());
    QTest::mouseClick(m->btnFillGTIN, Qt::LeftButton);

    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(Grid()->RowCount(), 4);
    ASSERT_EQ(Grid()->ColCount(), 60);
    EXPECT_EQ(Grid()->Rows(0).mid(1, 2), QStringList({Code(a, QStringLiteral("one")), tail}));
    EXPECT_EQ(Grid()->Rows(0).mid(5, 4), QStringList({"Платье \"Весна\"", "Марка", " ", "a;b"}));
    EXPECT_EQ(Grid()->Rows(1).mid(5, 3), QStringList({"Брюки", "Другая", ""}));
    EXPECT_EQ(Grid()->Rows(2).mid(3), QStringList(57, QString())) << "a GTIN not in the list keeps only its cells";
    EXPECT_EQ(Grid()->Cells(1, 3), Code(a, QStringLiteral("four\"q")));
    EXPECT_EQ(Grid()->Cells(5, 3), QStringLiteral("Платье \"Весна\""));

    EXPECT_EQ(Grid()->Cells(31, 0), QStringLiteral("Платье для печати"));
    EXPECT_EQ(Grid()->Cells(57, 0), QStringLiteral("dress.png"));
    EXPECT_EQ(Grid()->Cells(31, 1), QString());
    EXPECT_EQ(Titles()->Cells(31, 0), QStringLiteral("Наименование для печати (29)"));
    EXPECT_EQ(Titles()->Cells(57, 0), QStringLiteral("Рисунок (55)"));
    EXPECT_EQ(Titles()->Cells(32, 0), QString()) << "an empty card column is hidden and untitled";
    EXPECT_EQ(Grid()->ColWidths(32), -1);
    EXPECT_GT(Grid()->ColWidths(31), 0);
    EXPECT_EQ(Titles()->ColWidths(31), Grid()->ColWidths(31));
    EXPECT_EQ(Titles()->ColCount(), 60);

    EXPECT_EQ(UserTemplateValue(0, QStringLiteral("Pr29")), QStringLiteral("Платье для печати"));
    EXPECT_EQ(UserTemplateValue(0, QStringLiteral("Pr3")), QStringLiteral("Платье \"Весна\""));
    EXPECT_TRUE(m->tsShipment->cbNameWB->isHidden());
    EXPECT_FALSE(m->tsShipment->cbNameWB->isChecked());
    EXPECT_FALSE(m->tsShipment->ckbEaES->isHidden());
}

// Without a saved list the user is asked; Cancel leaves the table, OK asks the national
// system's window for the list, and a list still missing then stops the fill with the
// table cut to its five columns.
TEST_F(LabelFieldsTest, MissingGtinListAsksFirst)
{
    FillCodes({Code(QStringLiteral("04600000000015"), QStringLiteral("one"))});
    Grid()->SetColCount(6);
    Grid()->SetCells(5, 0, QStringLiteral("kept"));
    const QStringList before = TableRows();

    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(m->btnFillGTIN, Qt::LeftButton);
    ASSERT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList({"Для Вашего ИНН нет сохраненных GTIN. Хотите запросить их сейчас?"}));
    EXPECT_EQ(TableRows(), before);

    dialogs->Clear();
    dialogs->QueueAnswer(mrOk);
    QTest::mouseClick(m->btnFillGTIN, Qt::LeftButton);
    // No INN: the request refuses, so there is still no list to read.
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("Для получения списка GTIN нужен ИНН собственника."));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Cannot open file"))) << messages[1].toStdString();
    EXPECT_EQ(Grid()->ColCount(), 5);
    EXPECT_FALSE(HourglassShown());
}

} // namespace
