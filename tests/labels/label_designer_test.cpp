// The designer button of the print page and the label designer, driven as a user does.
#include "codes/codes_test.h"
#include "labels/label_designer.h"
#include "labels/label_render.h"
#include "labels/label_template.h"
#include "labels/label_test.h"
#include "labels/label_values.h"
#include "labels/symbol_reader.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

using namespace label_test;
using namespace labels;

namespace {

const QString kTitle = QStringLiteral("Выбор файла макета этикетки");
const QString kFilter = QStringLiteral("Файлы макетов этикеток (*.fr3)|*.fr3");

class LabelDesignerTest : public CodesTest
{
protected:
    // Clicks the designer button and runs `inside` in the designer it opens.
    void InDesigner(const std::function<void(TLabelDesigner &)> &inside)
    {
        WithModal([&] { m->sbEdTiket->click(); },
                  [&](QWidget *w) {
                      auto *designer = dynamic_cast<TLabelDesigner *>(w);
                      ASSERT_NE(designer, nullptr) << w->objectName().toStdString();
                      EXPECT_EQ(designer->objectName(), QStringLiteral("TLabelDesigner"));
                      inside(*designer);
                      designer->btnClose->click();
                  });
    }
    static void SetValue(QDoubleSpinBox *box, const QString &typed)
    {
        box->selectAll();
        QTest::keyClicks(box, typed);
    }
    QStringList Files(const QString &folder) const { return QDir(ProgramFile(folder)).entryList(QDir::Files); }
};

} // namespace

// The user-template layout without templates: the file dialog; cancelled, nothing opens
// and nothing is written.
TEST_F(LabelDesignerTest, CancelledTemplateDialogDoesNothing)
{
    WriteSettings(QStringLiteral("[Sticker]\nPathDIR=/some/folder/\n"));
    LabelTemplateFile = QStringLiteral("/earlier/x.fr3");
    m->cbRazm->setCurrentIndex(kUserLayoutIndex);
    const QString before = Settings();
    bool opened = false;
    QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
    m->sbEdTiket->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("open"));
    EXPECT_EQ(dialogs->Log()[0].text, kTitle);
    EXPECT_EQ(dialogs->Log()[0].dir, QStringLiteral("/some/folder/"));
    EXPECT_EQ(dialogs->Log()[0].filter, kFilter);
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(LabelTemplateFile, QStringLiteral("/earlier/x.fr3"));
}

// A file picked in the dialog becomes the template: PathMaket and PathDIR (one key with
// PathDir) are written, the file is loaded and the designer saves back into it. A file
// that does not load leaves the designer on what the user layout holds.
TEST_F(LabelDesignerTest, PickedTemplateOpensInTheDesigner)
{
    LabelLayout mine = BuiltInLayout(8);
    mine.name = QStringLiteral("mine");
    QString error;
    const QString file = WriteFile(QStringLiteral("elsewhere/mine.fr3"), LabelTemplateText(mine));
    WriteSettings(QStringLiteral("[Sticker]\nPathDir=/old/\n"));
    m->cbRazm->setCurrentIndex(kUserLayoutIndex);
    dialogs->QueueFile(file);
    InDesigner([&](TLabelDesigner &d) {
        EXPECT_EQ(d.FileName(), file);
        EXPECT_EQ(d.lbObjects->count(), 2);
        d.Select(1);
        d.edText->setPlainText(QStringLiteral("[Vid] [Ds3]"));
        d.btnSave->click();
    });
    EXPECT_EQ(LabelTemplateFile, file);
    TIniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Sticker"), QStringLiteral("PathMaket"), QString()), file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Sticker"), QStringLiteral("PathDir"), QString()),
              QFileInfo(file).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(m->UserLayout().name, QStringLiteral("mine"));
    LabelLayout saved;
    ASSERT_TRUE(LoadLabelTemplate(file, saved, error)) << error.toStdString();
    EXPECT_EQ(saved.objects.at(1).text, QStringLiteral("[Vid] [Ds3]"));
    EXPECT_EQ(saved.objects.at(1).rect, mine.objects.at(1).rect);

    // Not a template: the designer opens on the layout as it is, and its "Сохранить" asks
    // for a file instead of writing over the one that did not load.
    const QByteArray fastReport = "<?xml version=\"1.0\"?><TfrxReport/>";
    const QString bad = WriteFile(QStringLiteral("elsewhere/bad.fr3"), fastReport);
    dialogs->QueueFile(bad);
    InDesigner([&](TLabelDesigner &d) {
        EXPECT_TRUE(d.FileName().isEmpty());
        EXPECT_EQ(d.lbObjects->item(1)->text(), QStringLiteral("frxMemoView1 (текст)"));
        d.btnSave->click();
    });
    EXPECT_EQ(LabelTemplateFile, bad);
    EXPECT_EQ(dialogs->Log().last().kind, QStringLiteral("save"));
    EXPECT_EQ(Files(QStringLiteral("elsewhere")), (QStringList{"bad.fr3", "mine.fr3"}));
    QFile kept(bad);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), fastReport);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

// A built-in layout is changed in memory only; its designer has no file of its own.
TEST_F(LabelDesignerTest, BuiltInLayoutChangesStayInMemory)
{
    m->cbRazm->setCurrentIndex(2);
    InDesigner([&](TLabelDesigner &d) {
        EXPECT_TRUE(d.FileName().isEmpty());
        d.Select(1); // Memo2 "[GTIN]"
        EXPECT_EQ(d.edName->text(), QStringLiteral("Memo2"));
        d.cbBold->setChecked(true);
        d.cbAlignH->setCurrentIndex(2);
        // Arrow keys move, Shift+arrows resize, by half a millimetre.
        d.gvLabel->setFocus();
        QTest::keyClick(d.gvLabel, Qt::Key_Right);
        QTest::keyClick(d.gvLabel, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_DOUBLE_EQ(d.edX->value(), 24.5);
        EXPECT_DOUBLE_EQ(d.edHeight->value(), 3.5);
        QTest::keyClick(d.gvLabel, Qt::Key_Delete);
        EXPECT_EQ(d.lbObjects->count(), 3);
    });
    const LabelLayout &l = m->Layout(2);
    ASSERT_EQ(l.objects.size(), 3u);
    const LabelLayout fresh = BuiltInLayout(2);
    EXPECT_EQ(l.objects[0].rect, fresh.objects[0].rect);
    EXPECT_EQ(l.objects[1].name, QStringLiteral("Memo1"));
    EXPECT_FALSE(QDir(ProgramFile(QStringLiteral("Шаблоны"))).exists());
    // The designer saves only when asked: closing it wrote nothing.
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// The whole road: a new label designed from a built-in one, saved under Шаблоны\, listed
// at the next activation, loaded for printing and printed with the table's code.
TEST_F(LabelDesignerTest, DesignedTemplateIsListedAndPrints)
{
    FillCodes({kCode + kTail});
    m->cbRazm->setCurrentIndex(2);
    const QString target = ProgramFile(QStringLiteral("Шаблоны/Коробка"));
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString pictureFile = QDir(TempProgramHome::Path()).filePath(QStringLiteral("black.png"));
    ASSERT_TRUE(picture.save(pictureFile));
    dialogs->QueueFile(pictureFile);
    dialogs->QueueFile(target);
    InDesigner([&](TLabelDesigner &d) {
        while (d.lbObjects->count() > 0)
            d.btnDelete->click();
        d.btnAddText->click();
        EXPECT_EQ(d.edName->text(), QStringLiteral("Memo1"));
        d.edText->clear();
        d.edText->setFocus();
        QTest::keyClicks(d.edText, QStringLiteral("(01)"));
        d.cbVariable->setCurrentText(QStringLiteral("GTIN"));
        d.btnInsertVariable->click();
        EXPECT_EQ(d.edText->toPlainText(), QStringLiteral("(01)[GTIN]"));
        SetValue(d.edX, QStringLiteral("22"));
        SetValue(d.edY, QStringLiteral("3"));
        SetValue(d.edWidth, QStringLiteral("20"));
        SetValue(d.edHeight, QStringLiteral("4"));
        d.cbFontFamily->setCurrentText(QStringLiteral("Arial"));
        SetValue(d.edFontSize, QStringLiteral("10"));

        d.btnAddDataMatrix->click();
        EXPECT_EQ(d.edName->text(), QStringLiteral("Picture1"));
        SetValue(d.edX, QStringLiteral("1"));
        SetValue(d.edY, QStringLiteral("2"));
        SetValue(d.edWidth, QStringLiteral("19"));
        SetValue(d.edHeight, QStringLiteral("19"));

        d.btnAddPicture->click();
        EXPECT_EQ(d.edName->text(), QStringLiteral("Picture3"));
        SetValue(d.edX, QStringLiteral("30"));
        SetValue(d.edY, QStringLiteral("15"));
        SetValue(d.edWidth, QStringLiteral("5"));
        SetValue(d.edHeight, QStringLiteral("5"));

        // The preview shows the table row's code.
        EXPECT_EQ(Read(d.imgPreview->pixmap().toImage()), "]d2" + QString(kCode + kTail).replace(kGs, "<GS>"));
        d.btnSaveAs->click();
        EXPECT_EQ(d.FileName(), target + QStringLiteral(".fr3"));
    });
    ASSERT_EQ(dialogs->Log().size(), 2);
    EXPECT_EQ(dialogs->Log()[1].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs->Log()[1].filter, kFilter);
    EXPECT_EQ(Files(QStringLiteral("Шаблоны")), QStringList{"Коробка.fr3"});

    m->FormActivate();
    EXPECT_TRUE(FileTemplates);
    EXPECT_EQ(m->cbRazm->count(), 1);
    EXPECT_EQ(m->cbRazm->currentText(), QStringLiteral("Коробка"));
    ASSERT_EQ(m->ChooseLabelReport(), kUserLayoutIndex);
    QString error;
    ASSERT_TRUE(m->LoadUserTemplate(LabelTemplateFile, error)) << error.toStdString();
    const LabelLayout &l = m->UserLayout();
    ASSERT_EQ(l.objects.size(), 3u);
    EXPECT_EQ(l.cell, QSizeF(43, 25));
    EXPECT_EQ(l.objects[0].text, QStringLiteral("(01)[GTIN]"));
    EXPECT_EQ(l.objects[0].rect, QRectF(22, 3, 20, 4));
    EXPECT_EQ(l.objects[0].fontPoints, 10);
    EXPECT_EQ(l.objects[1].rect, QRectF(1, 2, 19, 19));
    EXPECT_FALSE(l.objects[2].pictureData.isEmpty());

    MainLabelValues values(*m, kUserLayoutIndex);
    const QImage label = LabelImage(m->UserLayout(), values, 0, kDots, PaintTarget::Print);
    EXPECT_EQ(Read(label), "]d2" + QString(kCode + kTail).replace(kGs, "<GS>"));
    EXPECT_TRUE(Inked(label, QRectF(22, 3, 20, 4)));
    EXPECT_FALSE(Inked(label, QRectF(21, 8, 8, 6)));
    EXPECT_LT(qGray(label.pixel(QPoint(32, 17) * kDots)), 128);

    // The listed template opens in the designer on its own file.
    InDesigner([&](TLabelDesigner &d) {
        EXPECT_EQ(d.FileName(), target + QStringLiteral(".fr3"));
        EXPECT_EQ(d.lbObjects->count(), 3);
    });
}
