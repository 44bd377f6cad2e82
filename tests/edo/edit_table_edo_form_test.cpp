// The price dialog of the outgoing УПД, worked as the user does: opened over the outgoing
// window with goods rows in its grid, boxes ticked, fields typed, buttons clicked.
#include "edo/edit_table_edo_form.h"
#include "edo/price_reader_test.h"
#include "support/test_text.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "connection/gtin_list.h"
#include "core/string_table.h"
#include "edo/core/price_reader.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_form.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

using namespace upd;

// Typed into the main window as the participant's INN. It also names the settings section that
// keeps the VAT rate and is part of one OZON ini file's name, so the checks below depend on it.
const QString kTableInn = QStringLiteral("7707083893");

// Runs the dialog over the real outgoing window: goods are put into its grid, the dialog is worked
// through key and mouse events, and the grid, totals and ini files are read afterwards. File
// dialogs and messages are answered and logged by the scripted dialogs.
class PriceDialogTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The grid's numbers carry the system's separator: a Russian system writes ",".
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Comes after the locale is set, so the windows start under the comma separator, and
        // before any window pointer is used.
        Start();
        Markirovka->INN_CZ->setText(kTableInn);
        ASSERT_NE(EDO_OutForm, nullptr);
        ASSERT_NE(ditTableEDOfrm, nullptr);
        // As its openers show it; the goods come after its showing.
        EDO_OutForm->show();
        // Lets the events queued by the showing run now, so that their messages are in the log
        // before it is cleared.
        QApplication::processEvents();
        // What the showing said of its parties' look-ups is not this dialog's concern.
        dialogs->Clear();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    // Goods rows {GTIN, quantity, price} under the title row of sgEDO.
    static void PutGoods(const std::vector<std::array<const char *, 3>> &rows)
    {
        EDO_OutForm->sgEDO->SetTable(PriceGoods(rows));
    }
    // Leaves out the title row, so index 0 of the list is the first goods row.
    static QStringList Column(int col) { return EDO_OutForm->sgEDO->Table().Cols(col).mid(1); }

    // The user clicks the outgoing window's price button; act runs while the dialog is shown.
    // True when the dialog was still open after act (it is cancelled then).
    bool WithPriceDialog(const std::function<void(TditTableEDOfrm *)> &act)
    {
        bool open = false;
        bool shown = false;
        QObject guard; // drops a waiting check with the test's locals
        // A modal dialog holds the click until it closes, so the work is queued beforehand and
        // runs inside the dialog's own event loop. While no such dialog is active, the check
        // queues itself again.
        std::function<void()> whenShown = [&] {
            auto *d = qobject_cast<TditTableEDOfrm *>(QApplication::activeModalWidget());
            if (!d) {
                QTimer::singleShot(0, &guard, whenShown);
                return;
            }
            // Every opening shows the same long-lived object, which is why boxes can keep their
            // state from one opening to the next.
            EXPECT_EQ(d, ditTableEDOfrm);
            shown = true;
            act(d);
            // Read before the reject, which would hide the dialog in any case. The reject is
            // needed, as the modal loop would otherwise never end. A failed ASSERT inside act
            // returns only from act, so this clean-up still runs.
            open = d->isVisible();
            if (open)
                d->reject();
        };
        QTimer::singleShot(0, &guard, whenShown);
        QTest::mouseClick(EDO_OutForm->sbPrice, Qt::LeftButton);
        // Until the window's button is wired to the dialog, it is shown as that button will.
        if (!shown)
            ditTableEDOfrm->exec();
        EXPECT_TRUE(shown);
        return open;
    }
    // A click on the box's square, at its left end.
    static void ClickBox(QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); }
    static void Click(QToolButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Sends real keys, because setText would go past the field's handling of single keys, which is
    // what the tests check. The old text is selected and deleted first.
    static void TypeInto(QLineEdit *edit, const QString &keys)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }
    // The rate chosen in the combo with the arrow keys.
    static void ChooseRate(QComboBox *combo, const QString &rate)
    {
        // Arrow keys make the combo send its activated signal, which setCurrentIndex does not.
        combo->setFocus();
        const int target = combo->findText(rate);
        // An unknown rate gives -1, an index the arrow keys can't reach, so without this stop the
        // loop below would not end.
        ASSERT_GE(target, 0);
        while (combo->currentIndex() != target)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }

    QString WriteFile(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file is closed as f goes out of scope, so its bytes are on disk before the dialog
        // opens it.
        return path;
    }
    // The user picks a file in the open dialog with the given filter (1 workbook, 2 text).
    void PickPriceFile(TditTableEDOfrm *d, const QString &path, int filter)
    {
        // Both answers are queued before the click, because the file dialog is asked for while the
        // click is still being handled.
        dialogs->QueueFilterIndex(filter);
        dialogs->QueueFile(path);
        Click(d->sbOpenXls);
    }

    ScriptedDialogs::Shown FirstShown(const QString &kind) const
    {
        for (const ScriptedDialogs::Shown &shown : dialogs->Log())
            if (shown.kind == kind)
                return shown;
        // Records the failure and returns an empty entry, so the caller's comparisons go on and
        // fail too instead of crashing.
        ADD_FAILURE() << "no " << kind.toStdString() << " dialog";
        return {};
    }

    QTemporaryDir dir;
};

TEST_F(PriceDialogTest, ASinglePriceOnlyForZeroPricesAndARateForEveryRow)
{
    // One row for each case: a zero price, no price, and a price already set. Only the first may
    // take the single price.
    PutGoods({{"04607000000011", "3", "0,00"}, {"04607000000028", "2", ""}, {"04607000000035", "1", "7,00"}});
    const bool open = WithPriceDialog([&](TditTableEDOfrm *d) {
        EXPECT_EQ(d->windowTitle(), U("Редактирование данных табличной части УПД"));
        EXPECT_FALSE(d->edPriceAll->isEnabled());
        ClickBox(d->cbPriceAll);
        ASSERT_TRUE(d->edPriceAll->isEnabled());
        // Either separator key types the system's, once; letters are refused.
        TypeInto(d->edPriceAll, QStringLiteral("12.a5,7"));
        // The dot becomes the comma, "a" is refused, 5 is taken, the second separator is refused
        // and 7 is taken, which leaves "12,57".
        EXPECT_EQ(d->edPriceAll->text(), QStringLiteral("12,57"));
        TypeInto(d->edPriceAll, QStringLiteral("12.5"));
        ClickBox(d->cbPriceNul);
        ClickBox(d->cbNalogSt);
        // The box for VAT included in the price stays hidden while no rate is chosen, even with
        // the rate option ticked.
        EXPECT_FALSE(d->cbNdsVkl->isVisible());
        ChooseRate(d->cbStavkaNds, QStringLiteral("22%"));
        EXPECT_TRUE(d->cbNdsVkl->isVisible());
        EXPECT_TRUE(d->cbNdsVkl->isEnabled());
        Click(d->SpeedButton1);
    });
    EXPECT_FALSE(open);
    // An empty price is not zero: row 2 keeps it.
    EXPECT_EQ(Column(kPrice), (QStringList{"12,50", "", "7,00"}));
    EXPECT_EQ(Column(kRate), (QStringList{"22%", "22%", "22%"}));
    EXPECT_EQ(Column(kVatIncluded), (QStringList{"0", "0", "0"}));
    // Every row recomputed, VAT on top, and the totals.
    EXPECT_EQ(Column(kVat), (QStringList{"8,25", "", "1,54"}));
    // Row 1: 3 × 12,50 is 37,50, its 22% is 8,25, together 45,75. Row 3: 7,00 and 1,54 make 8,54.
    // The row without a price gets neither VAT nor amount, so the totals are 45,75 + 8,54 = 54,29
    // and 8,25 + 1,54 = 9,79.
    EXPECT_EQ(Column(kAmount), (QStringList{"45,75", "", "8,54"}));
    EXPECT_EQ(EDO_OutForm->edSummAll->text(), QStringLiteral("54,29"));
    EXPECT_EQ(EDO_OutForm->edSummNDS->text(), QStringLiteral("9,79"));
    // The rate applied is the participant's rate from now on.
    TPlatformIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(kTableInn, QStringLiteral("SnoWB"), QString()), QStringLiteral("22%"));
    EXPECT_EQ(ini.ReadString(kTableInn, QStringLiteral("SnoWBvkl"), QString()), QStringLiteral("0"));
}

TEST_F(PriceDialogTest, ATenPercentCutLeavesZeroPricesAlone)
{
    PutGoods({{"04607000000011", "1", "100,00"}, {"04607000000028", "2", "0,00"}});
    WithPriceDialog([&](TditTableEDOfrm *d) {
        // The letter is refused and the digits around it join to 10, which the spin box must
        // follow.
        TypeInto(d->edPercent, QStringLiteral("1x0"));
        EXPECT_EQ(d->edPercent->text(), QStringLiteral("10"));
        EXPECT_EQ(d->udPercent->value(), 10);
        // Ticking the cut unticks the single price, which goes back to zero.
        ClickBox(d->cbPriceAll);
        // Typed first so that the field's return to "0,00" after the cut is ticked is a real
        // change.
        TypeInto(d->edPriceAll, QStringLiteral("5"));
        ClickBox(d->cbPercent);
        EXPECT_FALSE(d->cbPriceAll->isChecked());
        EXPECT_FALSE(d->edPriceAll->isEnabled());
        EXPECT_EQ(d->edPriceAll->text(), QStringLiteral("0,00"));
        Click(d->SpeedButton1);
    });
    // 100,00 less 10% is 90,00. The zero price stays as it is and its amount is written as "0,00",
    // unlike a row with no price, whose amount is empty.
    EXPECT_EQ(Column(kPrice), (QStringList{"90,00", "0,00"}));
    EXPECT_EQ(Column(kAmount), (QStringList{"90,00", "0,00"}));
}

TEST_F(PriceDialogTest, CancelChangesNothingAndTheBoxesKeepTheirState)
{
    PutGoods({{"04607000000011", "1", "100,00"}});
    WithPriceDialog([&](TditTableEDOfrm *d) {
        ClickBox(d->cbPercent);
        TypeInto(d->edPercent, QStringLiteral("50"));
        Click(d->SpeedButton2);
    });
    EXPECT_EQ(Column(kPrice), (QStringList{"100,00"}));
    // Opened again without touching anything: the tick and the 50 come from the cancelled opening.
    // The dialog is left open here, and the helper closes it.
    WithPriceDialog([&](TditTableEDOfrm *d) {
        EXPECT_TRUE(d->cbPercent->isChecked());
        EXPECT_EQ(d->udPercent->value(), 50);
    });
}

TEST_F(PriceDialogTest, ABuyoutDocumentAlwaysIncludesVat)
{
    // The dialog looks at this id when it opens, so it has to be set before the click.
    EDO_OutForm->edEDO_id->setText(QStringLiteral("vikupWB"));
    WithPriceDialog([&](TditTableEDOfrm *d) {
        EXPECT_TRUE(d->cbNdsVkl->isChecked());
        EXPECT_FALSE(d->cbNdsVkl->isEnabled());
        // Ticking the rate option must not unlock the box for a buyout.
        ClickBox(d->cbNalogSt);
        EXPECT_FALSE(d->cbNdsVkl->isEnabled());
    });
    // As the same dialog object opens again, the forced tick and the lock must both be undone for
    // an ordinary document.
    EDO_OutForm->edEDO_id->clear();
    WithPriceDialog([&](TditTableEDOfrm *d) {
        EXPECT_FALSE(d->cbNdsVkl->isChecked());
        EXPECT_TRUE(d->cbNdsVkl->isEnabled());
    });
}

TEST_F(PriceDialogTest, PricesFromATextFileByGtinWithOrWithoutItsZero)
{
    // The second row has no quantity, and the third has a GTIN that the file doesn't list.
    PutGoods({{"04607000000011", "3", "1,00"}, {"04607000000028", "", ""}, {"04607000000035", "2", "9,99"}});
    // The first GTIN comes twice, first with no price and then with a blank before it. The second
    // lacks its leading zero, so it has 13 digits where the grid has 14.
    const QString file = WriteFile("prices.txt", "04607000000011;\r\n4607000000028;3.4\r\n04607000000011; 12.5\r\n");
    const bool open = WithPriceDialog([&](TditTableEDOfrm *d) { PickPriceFile(d, file, 2); });
    EXPECT_FALSE(open);
    const ScriptedDialogs::Shown picked = FirstShown(QStringLiteral("open"));
    EXPECT_EQ(picked.text, U("Выбор файла с данными для УПД"));
    EXPECT_EQ(picked.filter, U("Файл c ценами Excel(*.xlsx)|*.xlsx|Текстовый файл c ценами (*.txt)|*.txt|"
                               "CSV-значения разделенные запятыми с ценами (*.csv)|*.csv"));
    // The line without a price doesn't stop the later one: " 12.5" becomes 12,50. 4607000000028
    // finds its row and sets 3,40, and the unlisted row keeps 9,99.
    EXPECT_EQ(Column(kPrice), (QStringList{"12,50", "3,40", "9,99"}));
    // An empty quantity becomes 1 when the row gets its price, so its amount is 3,40.
    EXPECT_EQ(Column(kQuantity), (QStringList{"3", "1", "2"}));
    // 3 × 12,50 is 37,50. The row missing from the file is not recomputed, and its amount stays
    // empty.
    EXPECT_EQ(Column(kAmount), (QStringList{"37,50", "3,40", ""}));
    // The totals and the titles follow.
    EXPECT_EQ(EDO_OutForm->edSummAll->text(), QStringLiteral("40,90"));
    EXPECT_EQ(EDO_OutForm->edPos->text(), QStringLiteral("3"));
    EXPECT_EQ(EDO_OutForm->sgEDO->Cells(kPrice, 0), U("Цена без НДС"));
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathUPD=") + dir.path())) << Settings().toStdString();

    // The next opening starts in that folder.
    WithPriceDialog([&](TditTableEDOfrm *d) { PickPriceFile(d, QString(), 2); });
    EXPECT_EQ(dialogs->Log().constLast().dir, dir.path());
}

TEST_F(PriceDialogTest, AFileThatIsNoPriceFileIsToldAndChangesNothing)
{
    PutGoods({{"04607000000011", "3", "1,00"}});
    // The length is given because the zero bytes would otherwise end the string early. The tail
    // ";5" looks like a price, yet the file must be refused as a whole.
    const QString binary = WriteFile("book.txt", QByteArray("PK\x03\x04\0\0\x01;5", 9));
    const QString notABook = WriteFile("prices.xlsx", "04607000000011;5\r\n");
    const bool open = WithPriceDialog([&](TditTableEDOfrm *d) {
        PickPriceFile(d, binary, 2);
        PickPriceFile(d, notABook, 1);
    });
    // A failed load leaves the dialog open, so the second file is tried in the same opening. A
    // successful load closes it.
    EXPECT_TRUE(open);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              (QStringList{U("Не удалось открыть файл с ценами"), U("Ошибка! Не удалось открыть файл с ценами")}));
    EXPECT_EQ(Column(kPrice), (QStringList{"1,00"}));
}

TEST_F(PriceDialogTest, TheTemplateSavedAndFilledBringsPricesNamesAndOzonIds)
{
    PutGoods({{"04607000000011", "3", ""}, {"04607000000028", "1", "5,00"}});
    EDO_OutForm->sgEDO->SetColWidths(kGtin, 130);
    // Has no extension, so the one belonging to the chosen filter is added on saving. The text
    // file's name below already has its own, and it is not doubled.
    const QString book = dir.filePath(QStringLiteral("Шаблон"));
    WithPriceDialog([&](TditTableEDOfrm *d) {
        dialogs->QueueFilterIndex(1);
        dialogs->QueueFile(book);
        Click(d->sbXlsx);
        dialogs->QueueFilterIndex(2);
        dialogs->QueueFile(dir.filePath(QStringLiteral("Шаблон.txt")));
        Click(d->sbXlsx);
    });
    const ScriptedDialogs::Shown save = FirstShown(QStringLiteral("save"));
    EXPECT_EQ(save.kind, QStringLiteral("save"));
    EXPECT_EQ(save.fileName, U("Шаблон для загрузки цен в УПД"));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              (QStringList{U("Шаблон для заполнения сохранен в файл  ") + book + QStringLiteral(".xlsx"),
                           U("Шаблон для заполнения сохранен в файл  ") + dir.filePath(QStringLiteral("Шаблон.txt"))}));
    QFile text(dir.filePath(QStringLiteral("Шаблон.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // One line for each goods row, with the price left blank even where the grid has 5,00. It is
    // the same "GTIN;price" form that the text loader reads.
    EXPECT_EQ(text.readAll(), QByteArray("04607000000011;\r\n04607000000028;\r\n"));
    const XlsxReadResult read = ReadXlsxFirstSheet(book + QStringLiteral(".xlsx"));
    ASSERT_EQ(read.status, XlsxReadStatus::Ok);
    EXPECT_EQ(read.sheet.cells.Rows(0).mid(0, 6),
              (QStringList{U("Цена без НДС"), "GTIN", U("Наименование"), U("Код товара"), U("Артикул"), U("Id Озон")}));
    EXPECT_EQ(read.sheet.cells.Cells(1, 2), QStringLiteral("04607000000028"));

    // The user fills prices and OZON ids in; the document goes to OZON.
    const QString filled = dir.filePath(QStringLiteral("filled.xlsx"));
    WorkbookLayout layout;
    // The titles come from the saved template, so the load is tried with the headings a user would
    // really have.
    layout.titles = read.sheet.cells.Rows(0).mid(0, 6);
    // The cells follow the template's columns: price, GTIN, name, product code, article, OZON id.
    // The second row brings only an id.
    const QStringList data[] = {{"100.5", "04607000000011", U("Платье"), "A-1", "ART1", "111"},
                                {"", "04607000000028", "", "", "", "222"}};
    ASSERT_TRUE(WriteWorkbook(filled, layout, 6, 2, [&](int col, int row) { return data[row].at(col); }));
    EDO_OutForm->edClientINN->setText(QStringLiteral("7704217370"));
    // Drops the questions logged while saving, so the check below concerns the loading alone.
    dialogs->Clear();
    const bool open = WithPriceDialog([&](TditTableEDOfrm *d) { PickPriceFile(d, filled, 1); });
    EXPECT_FALSE(open);
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
    // 100.5 is written as 100,50, while the blank price cell leaves the 5,00 of the grid alone.
    EXPECT_EQ(Column(kPrice), (QStringList{"100,50", "5,00"}));
    EXPECT_EQ(Column(kName), (QStringList{U("Платье"), ""}));
    EXPECT_EQ(Column(kOzonId), (QStringList{"111", "222"}));
    // The ids go into two files, the common GTIN card file and the one named after the
    // participant's INN, each with the GTIN as the section.
    for (const QString &ini : {GtinCardIniFile(), ProgramFile(QStringLiteral("!OZON!_7707083893.ini"))}) {
        TPlatformIniFile f(ini);
        EXPECT_EQ(f.ReadString(QStringLiteral("04607000000011"), QStringLiteral("OzonId"), QString()),
                  QStringLiteral("111"))
            << ini.toStdString();
        // Takes the product code "A-1" and not the article "ART1" from the next column.
        EXPECT_EQ(f.ReadString(QStringLiteral("04607000000011"), QStringLiteral("OzonArt"), QString()),
                  QStringLiteral("A-1"));
        EXPECT_EQ(f.ReadString(QStringLiteral("04607000000028"), QStringLiteral("OzonId"), QString()),
                  QStringLiteral("222"));
        // Asks whether the key exists, since reading it with an empty default could not tell a
        // blank value from none. An empty cell must write no key.
        EXPECT_FALSE(f.ValueExists(QStringLiteral("04607000000028"), QStringLiteral("OzonArt")));
    }
}

} // namespace
