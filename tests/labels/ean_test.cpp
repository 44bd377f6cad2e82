// EAN-13 numbers, the bar-code settings window and the counting of bar-code mode 2 in a print.
#include "aggregation/core/sscc.h"
#include "labels/core/ean13.h"
#include "labels/core/label_template.h"
#include "labels/ean_form.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_test.h"
#include "labels/print_test.h"
#include "labels/symbol_reader.h"
#include "platform/ini_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest/QTest>

#include <stdexcept>

using namespace label_test;
using namespace labels;

TEST(Ean13, CheckDigitIsTheGs1Modulo10Digit)
{
    EXPECT_EQ(Ean13CheckDigit(QStringLiteral("290000000001")), QLatin1Char('8'));
    EXPECT_EQ(Ean13CheckDigit(QStringLiteral("460000000001")), QLatin1Char('5'));
    // Only the first 12 characters count.
    EXPECT_EQ(Ean13CheckDigit(QStringLiteral("4600000000019")), QLatin1Char('5'));
    // The bar-code encoder checks a given check digit: it takes every one of ours.
    for (const char *body : {"290000000001", "460123456789", "000000000000", "999999999999", "481234567890"}) {
        const QString ean = QString::fromLatin1(body) + Ean13CheckDigit(QString::fromLatin1(body));
        EXPECT_TRUE(EncodeEan13(ean).error.isEmpty()) << body << " " << EncodeEan13(ean).error.toStdString();
    }
    // The SSCC digit shares the arithmetic over its 18 characters.
    EXPECT_EQ(SsccCheckDigit(QStringLiteral("004609876500000001")), QLatin1Char('8'));
    EXPECT_EQ(SsccCheckDigit(QStringLiteral("010614141123456789")), QLatin1Char('7'));
    EXPECT_EQ(SsccCheckDigit(QStringLiteral("046012345000000001")), QLatin1Char('2'));
}

TEST(Ean13, BuiltFromPrefixAndNumber)
{
    EXPECT_EQ(BuildEan13(QStringLiteral("29"), QStringLiteral("1")), QStringLiteral("2900000000018"));
    EXPECT_EQ(BuildEan13(QStringLiteral("29"), QStringLiteral("5")), QStringLiteral("2900000000056"));
    EXPECT_EQ(BuildEan13(QStringLiteral("46"), QStringLiteral("1234567890")), QStringLiteral("4612345678903"));
    // An empty number is all zeros; a one-character prefix builds nothing.
    EXPECT_EQ(BuildEan13(QStringLiteral("20"), QString()), QStringLiteral("2000000000008"));
    EXPECT_EQ(BuildEan13(QStringLiteral("2"), QStringLiteral("1")), QString());
}

TEST(Ean13, NextCountsTheBodyUp)
{
    EXPECT_EQ(NextEan13(QStringLiteral("2900000000018")), QStringLiteral("2900000000025"));
    EXPECT_EQ(NextEan13(QStringLiteral("2900000000018"), 3), QStringLiteral("2900000000049"));
    // The last digit is dropped whatever it is; a carry runs through the body.
    EXPECT_EQ(NextEan13(QStringLiteral("2900000000099")), QStringLiteral("2900000000100"));
    // A body with a leading zero keeps its 12 digits.
    EXPECT_EQ(NextEan13(QStringLiteral("0460000000015")), QStringLiteral("0460000000026"));
    try {
        NextEan13(QStringLiteral("29000000000x8"));
        ADD_FAILURE() << "no conversion error";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "'29000000000x' is not a valid integer value");
    }
}

namespace {

class EanTest : public PrintTest
{
protected:
    // Chooses a layout in the list as the user does.
    void ChooseLayout(int index)
    {
        m->tsPrint->cbRazm->setCurrentIndex(index);
        emit m->tsPrint->cbRazm->activated(index);
    }
    // Opens the window by "Параметры" on layout 5 and runs `inside` in it.
    void WithEanForm(const std::function<void(TEANForm *)> &inside)
    {
        ChooseLayout(5);
        WithModal([&] { m->tsPrint->sbEANParam->click(); },
                  [&](QWidget *w) {
                      auto *form = qobject_cast<TEANForm *>(w);
                      ASSERT_NE(form, nullptr) << w->objectName().toStdString();
                      inside(form);
                      if (form->isVisible())
                          form->close();
                  });
    }
    static void Choose(QComboBox *list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Chooses the layout, ticks "Печатать EAN13:" and picks mode 2 in the window, which
    // puts its EAN-13 (2900000000018 at first) into the print page's field.
    void ChooseCountingMode(int layout)
    {
        ChooseLayout(layout);
        if (!m->tsPrint->cbEAN13->isChecked())
            m->tsPrint->cbEAN13->click();
        WithModal([&] { m->tsPrint->sbEANParam->click(); },
                  [&](QWidget *w) {
                      auto *form = qobject_cast<TEANForm *>(w);
                      ASSERT_NE(form, nullptr);
                      form->rb2->click();
                      form->SpeedButton1->click();
                  });
        ASSERT_EQ(BarcodeMode, 2);
    }
    // The EAN-13 of each page of the n-th print, read around the bar code of the layout.
    QStringList PrintedEans(int n) const
    {
        constexpr qreal kDots = 24;
        const QRectF box = m->Labels().Layout(5).Find(QStringLiteral("BarCode1"))->rect.adjusted(-4, -4, 4, 4);
        const QRect pixels = QRectF(box.topLeft() * kDots, box.size() * kDots).toRect();
        QStringList out;
        const PdfFile pdf(Printed(n));
        for (int i = 0; i < pdf.Pages(); ++i)
            out << QString::fromLatin1(ReadSymbol(pdf.Page(i, kDots).copy(pixels), SymbolFormat::Ean13)).mid(3);
        return out;
    }
    // The EAN-13 of each of the preview's first `count` pages as it shows them, chosen one
    // at a time in its page box.
    static QStringList PreviewEans(QWidget *preview, int count)
    {
        auto *page = Control<QSpinBox>(preview, "sePreviewPage");
        auto *shown = Control<QLabel>(preview, "PreviewPage");
        QStringList out;
        for (int i = 1; i <= count; ++i) {
            page->setValue(i);
            out << QString::fromLatin1(ReadSymbol(shown->pixmap().toImage(), SymbolFormat::Ean13)).mid(3);
        }
        return out;
    }
    QString Ini(const QString &section, const QString &key)
    {
        TIniFile ini(SettingsFileName());
        return ini.ReadString(section, key, QStringLiteral("<none>"));
    }
};

// "Параметры" shows for layouts 5 and 6 while "Печатать EAN13:" is ticked, and opens the window.
TEST_F(EanTest, ParametersButtonOpensTheWindow)
{
    ChooseLayout(0);
    EXPECT_TRUE(m->tsPrint->pEAN13->isHidden());
    ChooseLayout(6);
    EXPECT_FALSE(m->tsPrint->pEAN13->isHidden());
    EXPECT_TRUE(m->tsPrint->sbEANParam->isHidden());
    ChooseLayout(5);
    EXPECT_TRUE(m->tsPrint->cbEAN13->isChecked());
    EXPECT_FALSE(m->tsPrint->edEan13->isHidden());
    EXPECT_FALSE(m->tsPrint->sbEANParam->isHidden());
    m->tsPrint->cbEAN13->click();
    EXPECT_TRUE(m->tsPrint->edEan13->isHidden());
    EXPECT_TRUE(m->tsPrint->sbEANParam->isHidden());
    // Beside the extra label fields the field is narrow.
    m->tsPrint->cbOstatki->setChecked(true);
    m->tsPrint->cbEAN13->click();
    EXPECT_EQ(m->tsPrint->edEan13->maximumWidth(), 89);
    EXPECT_EQ(m->tsPrint->edEan13->minimumWidth(), 89);

    m->tsPrint->edEan13->setText(QStringLiteral("4600000000015"));
    WithEanForm([&](TEANForm *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Настройка печати штриховых кодов"));
        EXPECT_EQ(f->parentWidget(), m);
        EXPECT_EQ(f->rb0->text(), QStringLiteral("Выделять EAN13 из Gtin в таблице"));
        EXPECT_EQ(f->rb1->text(), QStringLiteral("Печатать одинаковый штрих-код на каждой этикетке"));
        EXPECT_EQ(f->rb2->text(), QStringLiteral("Печатать новый штрих-код на каждой этикетке"));
        EXPECT_EQ(f->rb3->text(), QStringLiteral("Брать штрих-код из колонки в таблице"));
        EXPECT_EQ(f->cbNotEan->text(), QStringLiteral("Печать штрих-кодов, отличных от EAN-13"));
        QStringList prefixes;
        for (int i = 0; i < f->cbPref->count(); ++i)
            prefixes << f->cbPref->itemText(i);
        EXPECT_EQ(prefixes, (QStringList{"20", "21", "22", "23", "24", "25", "26", "27", "28", "29"}));
        // The defaults: mode 0, the stored EAN-13 split into prefix and number, and the
        // print page's EAN-13 shown and drawn.
        EXPECT_TRUE(f->rb0->isChecked());
        EXPECT_TRUE(f->cbEanCol->isHidden());
        EXPECT_TRUE(f->cbNotEan->isHidden());
        EXPECT_EQ(f->cbPref->currentText(), QStringLiteral("29"));
        EXPECT_EQ(f->edNmEAN->text(), QStringLiteral("1"));
        EXPECT_EQ(f->edEAN->text(), QStringLiteral("4600000000015"));
        EXPECT_EQ(ReadSymbol(f->imgEan->pixmap().toImage(), SymbolFormat::Ean13), "]E04600000000015");
        // Prefix and number build the EAN-13, which is drawn at once.
        f->edNmEAN->setText(QStringLiteral("5"));
        EXPECT_EQ(f->edEAN->text(), QStringLiteral("2900000000056"));
        f->cbPref->setEditText(QStringLiteral("2"));
        EXPECT_EQ(f->edEAN->text(), QStringLiteral("2900000000056"));
        f->cbPref->setEditText(QStringLiteral("46"));
        EXPECT_EQ(f->edEAN->text(), QStringLiteral("4600000000053"));
        EXPECT_EQ(ReadSymbol(f->imgEan->pixmap().toImage(), SymbolFormat::Ean13), "]E04600000000053");
        // Digits only.
        EXPECT_EQ(f->edNmEAN->maxLength(), 10);
        EXPECT_EQ(f->cbPref->lineEdit()->maxLength(), 2);
        f->edNmEAN->clear();
        QTest::keyClicks(f->edNmEAN, QStringLiteral("1a2"));
        EXPECT_EQ(f->edNmEAN->text(), QStringLiteral("12"));
        f->SpeedButton2->click();
    });
}

// Cancelling copies the shown EAN-13 into the print page and keeps mode and settings.
TEST_F(EanTest, CancelCopiesTheEanButSavesNothing)
{
    const QString before = Settings();
    WithEanForm([&](TEANForm *f) {
        f->rb2->click();
        f->edNmEAN->setText(QStringLiteral("5"));
        f->SpeedButton2->click();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2900000000056"));
    EXPECT_EQ(BarcodeMode, 0);
    EXPECT_EQ(Settings(), before);
    // Closing by the window's frame does the same.
    WithEanForm([&](TEANForm *f) {
        f->edNmEAN->setText(QStringLiteral("7"));
        f->close();
    });
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2900000000070"));
    EXPECT_EQ(Settings(), before);
}

// Without an INN the window keeps its values under [MarkEAN], which the next start does
// not read; with one both use the INN's section.
TEST_F(EanTest, SavedModeReturnsAtStartOnlyWithAnInn)
{
    WithEanForm([&](TEANForm *f) {
        f->rb2->click();
        f->edNmEAN->setText(QStringLiteral("5"));
        f->SpeedButton1->click();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(BarcodeMode, 2);
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2900000000056"));
    EXPECT_EQ(Ini("MarkEAN", "PriznakEAN"), QStringLiteral("2"));
    EXPECT_EQ(Ini("MarkEAN", "EAN13"), QStringLiteral("2900000000056"));
    EXPECT_EQ(Ini("MarkEAN", "NotEan"), QStringLiteral("0"));
    EXPECT_EQ(Ini("MarkEAN", "EAN_Col"), QStringLiteral("<none>"));
    EXPECT_EQ(Ini("Sticker", "PriznakEAN"), QStringLiteral("<none>"));
    // The window itself shows what it saved.
    WithEanForm([&](TEANForm *f) {
        EXPECT_TRUE(f->rb2->isChecked());
        EXPECT_EQ(f->edNmEAN->text(), QStringLiteral("5"));
    });

    Stop();
    Start();
    m = Markirovka;
    EXPECT_EQ(BarcodeMode, 0);
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2900000000018"));

    m->INN_CZ->setText(QStringLiteral("7700000000"));
    WithEanForm([&](TEANForm *f) {
        f->rb1->click();
        f->cbPref->setEditText(QStringLiteral("21"));
        f->SpeedButton1->click();
    });
    EXPECT_EQ(Ini("7700000000", "PriznakEAN"), QStringLiteral("1"));
    EXPECT_EQ(Ini("7700000000", "EAN13"), QStringLiteral("2100000000012"));
    {
        TIniFile ini(SettingsFileName());
        ini.WriteString(QStringLiteral("Ovner"), QStringLiteral("INN"), QStringLiteral("7700000000"));
    }
    Stop();
    Start();
    m = Markirovka;
    EXPECT_EQ(BarcodeMode, 1);
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2100000000012"));
}

// The window shows the stored choice: the mode's radio button, the list and the box.
TEST_F(EanTest, ShowsTheStoredChoice)
{
    const struct {
        const char *mode;
        QRadioButton *TEANForm::*button;
        bool list, box;
    } cases[] = {{"0", &TEANForm::rb0, false, false},
                 {"1", &TEANForm::rb1, false, true},
                 {"2", &TEANForm::rb2, false, false},
                 {"3", &TEANForm::rb3, true, true},
                 {"9", &TEANForm::rb3, true, true}};
    for (const auto &c : cases) {
        WriteSettings(QStringLiteral("[MarkEAN]\nPriznakEAN=%1\nNotEan=1\nEAN13=2500000012345\nEAN_Col=1\n")
                          .arg(QLatin1String(c.mode)));
        WithEanForm([&](TEANForm *f) {
            EXPECT_TRUE((f->*c.button)->isChecked()) << c.mode;
            EXPECT_EQ(!f->cbEanCol->isHidden(), c.list) << c.mode;
            EXPECT_EQ(!f->cbNotEan->isHidden(), c.box) << c.mode;
            EXPECT_TRUE(f->cbNotEan->isChecked());
            EXPECT_EQ(f->cbPref->currentText(), QStringLiteral("25"));
            EXPECT_EQ(f->edNmEAN->text(), QStringLiteral("1234"));
            // The column titles of the table's header, EAN_Col chosen.
            ASSERT_EQ(f->cbEanCol->count(), m->sgKodZ->ColCount());
            EXPECT_EQ(f->cbEanCol->itemText(1), QStringLiteral("КИ (код идентификации)"));
            EXPECT_EQ(f->cbEanCol->currentIndex(), 1);
        });
    }
    // A short stored EAN-13 and a column that isn't there.
    WriteSettings(QStringLiteral("[MarkEAN]\nEAN13=29\nEAN_Col=40\n"));
    WithEanForm([&](TEANForm *f) {
        f->rb3->click();
        EXPECT_EQ(f->cbPref->currentText(), QStringLiteral("29"));
        EXPECT_EQ(f->edNmEAN->text(), QStringLiteral("1"));
        EXPECT_EQ(f->cbEanCol->currentIndex(), -1);
        EXPECT_EQ(f->cbEanCol->currentText(), QString());
        EXPECT_EQ(f->cbEanCol->placeholderText(), QStringLiteral("Выберите колонку, из которой нужно получить EAN-13"));
    });
}

// A chosen column must hold 13 (or 15) digits in every row.
TEST_F(EanTest, ChosenColumnIsChecked)
{
    FillCodes({Code(1) + kTail, Code(2) + kTail});
    m->sgKodZ->SetColCount(7);
    m->sgKod->SetColCount(7);
    const QString length = QStringLiteral("Не все данные в выбранной Вами колонке равны 13 символам\r\n"
                                          "Попробуйте выбрать другую или исправьте ошибки");
    const QString number = QStringLiteral("Выбранная Вами колонка содержит не числовые данные\r\n"
                                          "Попробуйте выбрать другую или исправьте ошибки");
    const struct {
        const char *second;
        bool notEan;
        QString message;
    } cases[] = {{"4600000000015", false, QString()},
                 {"460000000001", false, length},
                 {"46000000000150", false, length},
                 {"460000000001534", false, QString()},
                 {"46000000000A5", false, number},
                 {"46000000000A5", true, QString()},
                 {"4600", true, QString()}};
    for (const auto &c : cases) {
        m->sgKod->SetCells(6, 0, QStringLiteral("4600000000015"));
        m->sgKod->SetCells(6, 1, QString::fromLatin1(c.second));
        dialogs->Clear();
        WithEanForm([&](TEANForm *f) {
            f->rb3->click();
            if (f->cbNotEan->isChecked() != c.notEan)
                f->cbNotEan->click();
            Choose(f->cbEanCol, 6);
            EXPECT_EQ(f->cbEanCol->currentIndex(), c.message.isEmpty() ? 6 : -1) << c.second;
            f->SpeedButton1->click();
        });
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.second;
        EXPECT_EQ(BarcodeMode, 3);
        EXPECT_EQ(m->Labels().EanColumn, c.message.isEmpty() ? 6 : -1) << c.second;
        EXPECT_EQ(Ini("MarkEAN", "EAN_Col"), QString::number(m->Labels().EanColumn));
        EXPECT_EQ(Ini("MarkEAN", "NotEan"), c.notEan ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Mode 2 with the preview: the run takes its numbers once, so however often the preview
// is painted the print carries the numbers it showed; the number stored (and left in the
// field) follows the last label printed.
TEST_F(EanTest, ModeTwoPrintsWhatThePreviewShowed)
{
    const QString templ = QDir(TempProgramHome::Path()).filePath(QStringLiteral("ean.fr3"));
    QString error;
    ASSERT_TRUE(SaveLabelTemplate(templ, BuiltInLayout(5), error)) << error.toStdString();
    LabelTemplateFile = templ;
    FillCodes(Codes(3));
    ChooseCountingMode(kUserLayoutIndex);
    m->tsPrint->cbView->setChecked(true);

    QStringList shown;
    WithPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
                [&](QWidget *w) {
                    // Large enough to read, and each page drawn again and again.
                    for (int i = 0; i < 6; ++i)
                        QTest::mouseClick(Control<QPushButton>(w, "sbPreviewZoomIn"), Qt::LeftButton);
                    for (int i = 0; i < 3; ++i)
                        shown = PreviewEans(w, 3);
                    QTest::mouseClick(Control<QPushButton>(w, "sbPreviewPrint"), Qt::LeftButton);
                    // Printed once, the preview still shows the labels it printed.
                    EXPECT_EQ(PreviewEans(w, 3), shown);
                });
    EXPECT_EQ(shown, (QStringList{"2900000000018", "2900000000025", "2900000000032"}));
    EXPECT_EQ(PrintedEans(1), shown);
    EXPECT_EQ(Ini("Sticker", "EAN13"), QStringLiteral("2900000000049"));
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2900000000049"));

    // The next run starts there; printed from page 2 only, the next number follows label 2.
    printDialog = [](QPrinter &printer, QString &) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2")));
        return true;
    };
    WithPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); },
                [&](QWidget *w) { QTest::mouseClick(Control<QPushButton>(w, "sbPreviewPrint"), Qt::LeftButton); });
    EXPECT_EQ(PrintedEans(2), QStringList{"2900000000056"});
    EXPECT_EQ(Ini("Sticker", "EAN13"), QStringLiteral("2900000000063"));
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts();

    // With an INN the number goes to its section; nothing is stored in another mode.
    printDialog = nullptr;
    m->INN_CZ->setText(QStringLiteral("7700000000"));
    m->tsPrint->cbView->setChecked(false);
    PrintTable(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(PrintedEans(3), QStringList{"2900000000063"});
    EXPECT_EQ(Ini("7700000000", "EAN13"), QStringLiteral("2900000000070"));
    BarcodeMode = 1;
    PrintTable(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(Ini("7700000000", "EAN13"), QStringLiteral("2900000000070"));
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2900000000070"));
}

// The field takes digits only; a start number that is no EAN-13 (from the settings file)
// refuses the run before any label is printed or shown, and keeps the field as it was.
TEST_F(EanTest, BadStartNumberIsRefusedBeforeTheRun)
{
    FillCodes(Codes(3));
    ChooseCountingMode(5);
    m->tsPrint->edEan13->clear();
    QTest::keyClicks(m->tsPrint->edEan13, QStringLiteral("29a0-0 "));
    EXPECT_EQ(m->tsPrint->edEan13->text(), QStringLiteral("2900"));

    const QString refusal = QStringLiteral("Штрих-коды EAN-13 этикеток не могут быть отсчитаны от номера «%1»: нужны "
                                           "13 цифр с верной контрольной цифрой, и номеров должно хватить на все "
                                           "этикетки.\r\nИсправьте номер в поле «Печатать EAN13:» или задайте его "
                                           "кнопкой «Параметры».\r\n\r\nЭтикетки не созданы.");
    const struct {
        const char *start;
        bool preview;
    } cases[] = {
        {"29000000000x8", false},
        {"29000000000x8", true},
        {"290000000001", false},
        {"2900000000019", false},
        {"", true},
        {"9999999999987", false}, // runs past 12 digits
    };
    for (const auto &c : cases) {
        dialogs->Clear();
        m->tsPrint->edEan13->setText(QString::fromLatin1(c.start));
        m->tsPrint->cbView->setChecked(c.preview);
        if (!c.preview) {
            m->tsPrint->edN->clear();
            m->tsPrint->edK->clear();
        }
        EXPECT_FALSE(OpensPreview([&] { QTest::mouseClick(m->tsPrint->sbPrintCsv, Qt::LeftButton); }));
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{refusal.arg(QString::fromLatin1(c.start))})
            << c.start;
        EXPECT_EQ(m->tsPrint->edEan13->text(), QString::fromLatin1(c.start));
    }
    EXPECT_TRUE(printers.isEmpty()) << printers;
}

} // namespace
