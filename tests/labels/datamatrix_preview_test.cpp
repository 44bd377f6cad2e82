// The DataMatrix preview of the print page, its bitmap and the label options of the settings.
#include "app/about_box.h"
#include "codes/code_table.h"
#include "codes/codes_test.h"
#include "core/program_log.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_test.h"
#include "labels/symbol_reader.h"
#include "platform/ini_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

using namespace label_test;

namespace {

// Drives the print page through its widgets and checks the DataMatrix preview by decoding it back
// into text, so the comparison is with what a scanner would read. A test fills the code table,
// clicks a row or calls DrawDataMatrix directly, then reads the label's pixmap and the messages
// gathered by the recorded dialogs. Symbol, pixmap and messages stay in the running program
// between steps, so a test clears the dialogs before it expects a fresh message. The settings test
// goes further: it saves, edits the ini file, restarts the program and compares the controls.
class DataMatrixPreviewTest : public CodesTest
{
protected:
    // Row counts from 0, as in the model. The scroll comes first because the rectangle of a row
    // out of view lies outside the viewport and the click would miss it; item views take mouse
    // events on the viewport, not on the view itself.
    void ClickRow(int row)
    {
        const QModelIndex index = Grid()->model()->index(row, 1);
        Grid()->scrollTo(index);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(index).center());
    }
    // Gives the picture as it is at the moment of the call, so an image kept by a test is not
    // changed by a later drawing.
    QImage Preview() const { return m->tsPrint->imgBarcode->pixmap().toImage(); }
    QString ReadPreview() const { return Shown(ReadSymbol(Preview(), SymbolFormat::DataMatrix)); }
};

// At start the preview shows the maker's home page.
TEST_F(DataMatrixPreviewTest, StartShowsTheMakersPage)
{
    EXPECT_EQ(m->tsPrint->imgBarcode->size(), QSize(125, 125));
    // The reader puts a symbology identifier before the data: ]d1 is a plain DataMatrix, ]d2 one
    // with FNC1 first, as GS1 codes need. The start page is a plain text, hence ]d1 here and ]d2
    // in the tests of codes.
    EXPECT_EQ(ReadPreview(), QStringLiteral("]d1") + ProgramPageUrl());
}

// A click on a row shows its code with FNC1 first and the tail, or without the tail while
// the cut box is ticked; a second drawing leaves nothing of the first.
TEST_F(DataMatrixPreviewTest, RowClickDrawsTheRowsSymbol)
{
    // Group 01 holds a 14-digit GTIN: for 0460000000002 the weighted sum is 4 + 6*3 + 2*3 = 28, so
    // the check digit is 2. The serial after 21 has no fixed length, so a separator must end it
    // before group 93.
    const QString other = QStringLiteral("0104600000000022"
                                         "21"
                                         "zz")
                          + kGs + QStringLiteral("93AbC1");
    FillCodes({kCode + kTail, other});
    ClickRow(0);
    EXPECT_EQ(ReadPreview(), Shown("]d2" + (kCode + kTail).toLatin1()));
    ClickRow(1);
    EXPECT_EQ(ReadPreview(), Shown("]d2" + other.toLatin1()));
    const QImage afterBoth = Preview();
    // Byte E8 in front stands for FNC1 and is not part of the data. Drawing the same text directly
    // must give the same pixels as the click did, though row 0 was drawn before it.
    m->Labels().DrawDataMatrix(QByteArray("\xE8") + other.toLatin1());
    EXPECT_EQ(afterBoth, Preview());

    m->tsPrint->cbTail->setChecked(true);
    ClickRow(0);
    EXPECT_EQ(ReadPreview(), Shown("]d2" + kCode.toLatin1()));
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
}

// A click on the row of an empty table draws no symbol and says nothing; the symbol shown
// before goes.
TEST_F(DataMatrixPreviewTest, EmptyTableRowShowsNothing)
{
    FillCodes({kCode + kTail});
    ClickRow(0);
    // Without a symbol here the null pixmap expected below would prove nothing.
    ASSERT_FALSE(m->tsPrint->imgBarcode->pixmap().isNull());
    m->Codes().Clear();
    ClickRow(0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
    EXPECT_TRUE(m->tsPrint->imgBarcode->pixmap().isNull());
    // The symbol is kept apart from the pixmap on the page, so both have to be empty.
    EXPECT_TRUE(m->Labels().DataMatrixSymbol().IsEmpty());
}

// A refused text is told in the program's words, naming the row clicked, and leaves the
// preview empty; the encoder's message goes to the program log.
TEST_F(DataMatrixPreviewTest, RefusedTextIsToldInRussianWithAnEmptyPreview)
{
    // The log switches are globals that outlive this test, so they are reset after the loop. The
    // loop uses EXPECT and not ASSERT, so a failed case still reaches the reset.
    const QString log = QDir(TempProgramHome::Path()).filePath(QStringLiteral("Korvana.log"));
    LogEnabled = true;
    LogFileName = log;
    const QString chars = QStringLiteral(
        " содержит символы, которые не может нести GS1 DataMatrix (кириллицу, пробелы или другие знаки): в коде "
        "маркировки допустимы только латинские буквы, цифры и знаки ! \" % & ' ( ) * + , - . / : ; < = > ? _");
    // The literals are split after \xE8 because a hex escape takes in every hex digit that
    // follows, and the 01 of the code would become part of it. Row 0 stands for no row: its
    // message names none, while row 7 is told as 7.
    const struct {
        QByteArray text;
        int row;
        QString message;
    } cases[] = {
        {QByteArray("\xE8"
                    "0104600000000015"
                    "21"
                    "ser\xC0"),
         0, QStringLiteral("Код") + chars},
        {QByteArray("\xE8"
                    "0104600000000015"
                    "21"
                    "se\xC0r"),
         7, QStringLiteral("Код в строке 7") + chars},
        // Longer than any DataMatrix holds.
        {QByteArray("\xE8"
                    "0104600000000015"
                    "21")
             + QByteArray(4000, 'a'),
         2,
         QStringLiteral("Код в строке 2 не может быть записан в символ DataMatrix: он не похож на код маркировки GS1 "
                        "или слишком длинный.")},
    };
    for (const auto &c : cases) {
        // Messages pile up otherwise, and the comparison below expects exactly one.
        dialogs->Clear();
        m->Labels().DrawDataMatrix(c.text, c.row);
        EXPECT_EQ(Messages(), QStringList{c.message});
        // Before the first case the preview still holds the symbol of the start page, so a null
        // pixmap shows that a refusal wipes what was there.
        EXPECT_TRUE(m->tsPrint->imgBarcode->pixmap().isNull());
        EXPECT_TRUE(m->Labels().DataMatrixSymbol().IsEmpty());
    }
    LogEnabled = false;
    LogFileName.clear();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = QString::fromLocal8Bit(f.readAll());
    // Three texts are refused but this error is logged for two of them, so the count has to be
    // looked at again when a case is added or removed.
    EXPECT_EQ(written.count(QStringLiteral("Error 250")), 2) << written.toStdString();
}

// A row of the table whose code holds a Cyrillic letter is named when it is clicked.
TEST_F(DataMatrixPreviewTest, ClickedRowOfACyrillicCodeIsNamed)
{
    FillCodes({kCode + kTail, QStringLiteral("0104600000000015") + QStringLiteral("21серия")});
    // The click counts rows from 0 and the message from 1: row 1 here is told as row 2.
    ClickRow(1);
    // Stops the test before Messages()[0] would read from an empty list.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Код в строке 2 содержит символы, которые не может нести GS1 "
                                                        "DataMatrix")))
        << Messages()[0];
    EXPECT_TRUE(m->tsPrint->imgBarcode->pixmap().isNull());
    // Drops the refusal, so the next check sees just what the good row says; that row must draw
    // normally after a refused one.
    dialogs->Clear();
    ClickRow(0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages();
    EXPECT_EQ(ReadPreview(), Shown("]d2" + (kCode + kTail).toLatin1()));
}

// The save button writes the whole symbol into a 720 x 720 bitmap and always appends ".bmp".
TEST_F(DataMatrixPreviewTest, SavedBitmapReadsBack)
{
    FillCodes({kCode + kTail});
    ClickRow(0);
    const QString chosen = QDir(TempProgramHome::Path()).filePath(QStringLiteral("a.bmp"));
    // One answer is queued for the file dialog. The first click on the save button uses it up, and
    // the second gets none, which counts as cancelling.
    dialogs->QueueFile(chosen);
    auto *save = Control<QToolButton>(m, "SpeedButton5");
    EXPECT_EQ(save->toolTip(), QStringLiteral("Сохранить DataMatrix, как рисунок"));
    QTest::mouseClick(save, Qt::LeftButton);

    ASSERT_FALSE(dialogs->Log().isEmpty());
    EXPECT_EQ(dialogs->Log().back().kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs->Log().back().text, QStringLiteral("Сохранить Data Matrix как рисунок"));
    EXPECT_EQ(dialogs->Log().back().filter, QStringLiteral("Картинка в формате bmp (*.bmp)|*.bmp"));
    // The chosen name already ends in .bmp and still gets the suffix, so the file is a.bmp.bmp and
    // a.bmp itself must not appear.
    EXPECT_FALSE(QFile::exists(chosen));
    const QImage bitmap(chosen + QStringLiteral(".bmp"), "BMP");
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.size(), QSize(720, 720));
    EXPECT_EQ(Shown(ReadSymbol(bitmap, SymbolFormat::DataMatrix)), Shown("]d2" + (kCode + kTail).toLatin1()));

    // Cancelled: nothing is written.
    QTest::mouseClick(save, Qt::LeftButton);
    // Listing the folder by mask also catches a bitmap written under an unexpected name.
    EXPECT_EQ(QDir(TempProgramHome::Path()).entryList({QStringLiteral("*.bmp")}),
              QStringList{QStringLiteral("a.bmp.bmp")});
}

// The label options go to [Sticker], the extra lines under the group's keys.
TEST_F(DataMatrixPreviewTest, StickerSettingsAreSavedAndReadAtStart)
{
    m->tsPrint->cbRazm->setCurrentIndex(7);
    m->tsPrint->cbGender->setEditText(QStringLiteral("Одежда женская"));
    m->tsPrint->cbProduction->setEditText(QStringLiteral("Произведена в РФ"));
    m->tsPrint->edDS3->setText(QStringLiteral("строка 3"));
    m->tsPrint->edDS4->setText(QStringLiteral("строка 4"));
    m->tsPrint->cbCZ->setChecked(false);
    m->tsPrint->cbNom->setChecked(true);
    m->tsPrint->cbView->setChecked(false);
    m->Labels().SaveStickerSettings();
    {
        // The block ends the life of this ini object before the program is restarted on the same
        // file.
        TIniFile ini(SettingsFileName());
        const struct {
            const char *key;
            QString value;
        } keys[] = {{"TipLabel", "7"},
                    {"Purposebio", "Одежда женская"},
                    {"Manufacturebio", "Произведена в РФ"},
                    {"Ds3bio", "строка 3"},
                    {"Ds4bio", "строка 4"},
                    {"PrintCZ", "0"},
                    {"PrintNom", "1"},
                    {"Preview", "0"}};
        // The default "?" equals none of the expected values, so a missing key fails like a wrong
        // one.
        for (const auto &k : keys)
            EXPECT_EQ(ini.ReadString(QStringLiteral("Sticker"), QString::fromLatin1(k.key), QStringLiteral("?")),
                      k.value)
                << k.key;
        EXPECT_TRUE(ini.ValueExists(QStringLiteral("Sticker"), QStringLiteral("Printer")));
        // Saving leaves PathMaket out here. It is then written by hand, so the path found after
        // the restart can come from the file alone.
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("Sticker"), QStringLiteral("PathMaket")));
        ini.WriteString(QStringLiteral("Sticker"), QStringLiteral("PathMaket"), QStringLiteral("/t/label.fr3"));
    }

    Stop();
    Start();
    // The restart makes a new main window; m would otherwise still point to that of the previous
    // run.
    m = Markirovka;
    EXPECT_EQ(m->tsPrint->cbRazm->currentIndex(), 7);
    EXPECT_EQ(m->tsPrint->cbGender->currentText(), QStringLiteral("Одежда женская"));
    EXPECT_EQ(m->tsPrint->cbProduction->currentText(), QStringLiteral("Произведена в РФ"));
    EXPECT_EQ(m->tsPrint->edDS3->text(), QStringLiteral("строка 3"));
    EXPECT_FALSE(m->tsPrint->cbCZ->isChecked());
    EXPECT_TRUE(m->tsPrint->cbNom->isChecked());
    EXPECT_FALSE(m->tsPrint->cbView->isChecked());
    EXPECT_EQ(LabelTemplateFile, QStringLiteral("/t/label.fr3"));
}

// The print page's controls carry the texts of the system.
TEST_F(DataMatrixPreviewTest, PrintPageControls)
{
    EXPECT_EQ(Control<QCheckBox>(m, "cbView")->text(), QStringLiteral("Просмотр"));
    EXPECT_EQ(Control<QCheckBox>(m, "cbView")->toolTip(), QStringLiteral("Предварительный просмотр перед печатью"));
    EXPECT_EQ(Control<QCheckBox>(m, "cbEAN13")->text(), QStringLiteral("Печатать EAN13:"));
    EXPECT_EQ(Control<QCheckBox>(m, "cbOstatki")->text(), QStringLiteral("Дополнительные поля на этикетках"));
    EXPECT_EQ(Control<QAbstractButton>(m, "sbPrintCsv")->text(), QStringLiteral("Распечатать этикетки"));
    EXPECT_EQ(Control<QAbstractButton>(m, "sbEdTiket")->text(), QStringLiteral("  Редактировать этикетку"));
    EXPECT_EQ(Control<QAbstractButton>(m, "sbEANParam")->text(), QStringLiteral("Параметры"));
    EXPECT_EQ(Control<QComboBox>(m, "cbProduction")->toolTip(), QStringLiteral("Способ выпуска товара в оборот"));
    QStringList genders;
    for (int i = 0; i < m->tsPrint->cbGender->count(); ++i)
        genders << m->tsPrint->cbGender->itemText(i);
    EXPECT_EQ(genders, (QStringList{"Одежда детская", "Одежда мужская", "Одежда женская", "Одежда унисекс"}));
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // when just its page or window is not shown.
    EXPECT_TRUE(Control<QWidget>(m, "sgKodData")->isHidden());
    // The actions are looked up by object name, so renaming one makes findChild return null and
    // fails the test.
    for (const char *item : {"N2", "pdf2", "nDopRek"})
        EXPECT_NE(m->findChild<QAction *>(QString::fromLatin1(item)), nullptr) << item;
}

} // namespace
