// The designer button of the print page and the label designer, driven as a user does.
#include "codes/codes_test.h"
#include "labels/core/label_template.h"
#include "labels/label_check.h"
#include "labels/label_designer.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_render.h"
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
const QString kSaveChanges = QStringLiteral("Сохранить изменения макета этикетки?");

class LabelDesignerTest : public CodesTest
{
protected:
    // Clicks the designer button and runs `inside` in the designer it opens; then, when
    // still open, "Закрыть" (a question about changes must have its answer queued).
    void InDesigner(const std::function<void(TLabelDesigner &)> &inside)
    {
        WithModal([&] { m->tsPrint->sbEdTiket->click(); },
                  [&](QWidget *w) {
                      auto *designer = dynamic_cast<TLabelDesigner *>(w);
                      ASSERT_NE(designer, nullptr) << w->objectName().toStdString();
                      EXPECT_EQ(designer->objectName(), QStringLiteral("TLabelDesigner"));
                      // The platform of the tests activates no window; the user's designer is active.
                      QApplication::setActiveWindow(designer);
                      inside(*designer);
                      if (designer->isVisible())
                          designer->btnClose->click();
                      if (designer->isVisible()) {
                          ADD_FAILURE() << "the designer stayed open";
                          designer->QDialog::done(QDialog::Rejected);
                      }
                  });
    }
    // Writes the file `name` of the temporary folder and chooses "Пользовательская" with the
    // file queued for its dialog; the file's full path.
    QString PickTemplate(const QString &name, const QByteArray &bytes)
    {
        const QString file = WriteFile(name, bytes);
        m->tsPrint->cbRazm->setCurrentIndex(kUserLayoutIndex);
        dialogs->QueueFile(file);
        return file;
    }
    static QByteArray FileBytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Mouse on the label view, at points in mm of the label.
    static void Click(TLabelDesigner &d, QPointF mm, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(d.gvLabel->viewport(), Qt::LeftButton, keys, d.gvLabel->mapFromScene(mm));
    }
    static void Drag(TLabelDesigner &d, QPointF from, QPointF to)
    {
        QWidget *view = d.gvLabel->viewport();
        const QPoint start = d.gvLabel->mapFromScene(from);
        const QPoint end = d.gvLabel->mapFromScene(to);
        QTest::mousePress(view, Qt::LeftButton, {}, start);
        QTest::mouseMove(view, (start + end) / 2);
        QTest::mouseMove(view, end);
        QTest::mouseRelease(view, Qt::LeftButton, {}, end);
    }
    QStringList Questions() const { return dialogs->Texts(QStringLiteral("box")); }
    static void SetValue(QDoubleSpinBox *box, const QString &typed)
    {
        box->selectAll();
        QTest::keyClicks(box, typed);
    }
    QStringList Files(const QString &folder) const { return QDir(ProgramFile(folder)).entryList(QDir::Files); }
};

// The user-template layout without templates: the file dialog; cancelled, nothing opens
// and nothing is written.
TEST_F(LabelDesignerTest, CancelledTemplateDialogDoesNothing)
{
    WriteSettings(QStringLiteral("[Sticker]\nPathDIR=/some/folder/\n"));
    LabelTemplateFile = QStringLiteral("/earlier/x.fr3");
    m->tsPrint->cbRazm->setCurrentIndex(kUserLayoutIndex);
    const QString before = Settings();
    bool opened = false;
    QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
    m->tsPrint->sbEdTiket->click();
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
// PathDir) are written, the file is loaded and the designer saves back into it.
TEST_F(LabelDesignerTest, PickedTemplateOpensInTheDesigner)
{
    LabelLayout mine = BuiltInLayout(8);
    mine.name = QStringLiteral("mine");
    QString error;
    const QString file = WriteFile(QStringLiteral("elsewhere/mine.fr3"), LabelTemplateText(mine));
    WriteSettings(QStringLiteral("[Sticker]\nPathDir=/old/\n"));
    m->tsPrint->cbRazm->setCurrentIndex(kUserLayoutIndex);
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
    EXPECT_EQ(m->Labels().UserLayout().name, QStringLiteral("mine"));
    LabelLayout saved;
    ASSERT_TRUE(LoadLabelTemplate(file, saved, error)) << error.toStdString();
    EXPECT_EQ(saved.objects.at(1).text, QStringLiteral("[Vid] [Ds3]"));
    EXPECT_EQ(saved.objects.at(1).rect, mine.objects.at(1).rect);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

// A file that is not our template, picked or listed, is told with the loader's place and
// reason and is not remembered. The designer opens on what the user layout holds, without
// a file, so "Сохранить" asks for one and never writes over the foreign file.
TEST_F(LabelDesignerTest, TemplateThatDoesNotLoadIsTold)
{
    const QString good = PickTemplate(QStringLiteral("elsewhere/good.fr3"), LabelTemplateText(BuiltInLayout(8)));
    InDesigner([](TLabelDesigner &) {});
    const QString settings = Settings();
    const struct {
        QString name;
        QByteArray bytes;
        QString says; // the place and the reason
    } cases[] = {
        {QStringLiteral("FastReport.fr3"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"6.0\"/>",
         QStringLiteral("Это шаблон FastReport")},
        {QStringLiteral("typo.fr3"),
         R"({"format": "Korvana label template", "version": 1, "page": {"width": 43, "height": 25},
             "objects": [{"kind": "datamatrix", "name": "Picture1", "x": 1, "y": 1, "width": 20, "height": 20,
                          "colour": "red"}]})",
         QStringLiteral("Объект 1 («Picture1»): неизвестное поле «colour»")},
    };
    const auto opensWithoutFile = [&](const QString &file, const auto &c) {
        dialogs->Clear();
        InDesigner([&](TLabelDesigner &d) {
            // Told before the designer opened, with the loader's text.
            ASSERT_EQ(Messages().size(), 1);
            EXPECT_TRUE(Messages()[0].startsWith(TemplateLoadFailedText() + QStringLiteral("\r\n")));
            EXPECT_TRUE(Messages()[0].contains(c.says)) << Messages()[0].toStdString();
            EXPECT_TRUE(d.FileName().isEmpty());
            EXPECT_EQ(d.lbObjects->item(1)->text(), QStringLiteral("frxMemoView1 (текст)"));
            d.btnSave->click();
        });
        EXPECT_EQ(dialogs->Log().last().kind, QStringLiteral("save"));
        EXPECT_EQ(FileBytes(file), c.bytes);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        opensWithoutFile(PickTemplate(QStringLiteral("elsewhere/") + c.name, c.bytes), c);
        EXPECT_EQ(LabelTemplateFile, good);
        EXPECT_EQ(Settings(), settings);
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString file = WriteFile(QStringLiteral("Шаблоны/") + c.name, c.bytes);
        m->FormActivate();
        m->tsPrint->cbRazm->setCurrentText(c.name.chopped(4));
        opensWithoutFile(file, c);
    }
}

// A built-in layout is changed in memory only; its designer has no file of its own.
TEST_F(LabelDesignerTest, BuiltInLayoutChangesStayInMemory)
{
    m->tsPrint->cbRazm->setCurrentIndex(2);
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
        dialogs->QueueAnswer(mrNo);
    });
    const LabelLayout &l = m->Labels().Layout(2);
    ASSERT_EQ(l.objects.size(), 3u);
    const LabelLayout fresh = BuiltInLayout(2);
    EXPECT_EQ(l.objects[0].rect, fresh.objects[0].rect);
    EXPECT_EQ(l.objects[1].name, QStringLiteral("Memo1"));
    EXPECT_FALSE(QDir(ProgramFile(QStringLiteral("Шаблоны"))).exists());
    // Closing asked about the changes; "Нет" wrote nothing.
    EXPECT_EQ(dialogs->Texts(), QStringList{kSaveChanges});
}

// The whole road: a new label designed from a built-in one, saved under Шаблоны\, listed
// at the next activation, loaded for printing and printed with the table's code.
TEST_F(LabelDesignerTest, DesignedTemplateIsListedAndPrints)
{
    FillCodes({kCode + kTail});
    m->tsPrint->cbRazm->setCurrentIndex(2);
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
        dialogs->QueueAnswer(mrYes); // the first template of the folder
        d.btnSaveAs->click();
        EXPECT_EQ(d.FileName(), target + QStringLiteral(".fr3"));
    });
    ASSERT_EQ(dialogs->Log().size(), 3);
    EXPECT_EQ(dialogs->Log()[1].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs->Log()[1].filter, kFilter);
    EXPECT_EQ(dialogs->Log()[2].kind, QStringLiteral("box"));
    EXPECT_EQ(Files(QStringLiteral("Шаблоны")), QStringList{"Коробка.fr3"});

    m->FormActivate();
    EXPECT_TRUE(FileTemplates);
    EXPECT_EQ(m->tsPrint->cbRazm->count(), 1);
    EXPECT_EQ(m->tsPrint->cbRazm->currentText(), QStringLiteral("Коробка"));
    ASSERT_EQ(m->Labels().ChooseLabelReport(), kUserLayoutIndex);
    QString error;
    ASSERT_TRUE(m->Labels().LoadUserTemplate(LabelTemplateFile, error)) << error.toStdString();
    const LabelLayout &l = m->Labels().UserLayout();
    ASSERT_EQ(l.objects.size(), 3u);
    EXPECT_EQ(l.cell, QSizeF(43, 25));
    EXPECT_EQ(l.objects[0].text, QStringLiteral("(01)[GTIN]"));
    EXPECT_EQ(l.objects[0].rect, QRectF(22, 3, 20, 4));
    EXPECT_EQ(l.objects[0].fontPoints, 10);
    EXPECT_EQ(l.objects[1].rect, QRectF(1, 2, 19, 19));
    EXPECT_FALSE(l.objects[2].pictureData.isEmpty());

    MainLabelValues values(m->Labels(), kUserLayoutIndex);
    const QImage label = LabelImage(m->Labels().UserLayout(), values, 0, kDots, PaintTarget::Print);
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

// Closing with unsaved changes asks, whichever way it is closed: "Да" saves and closes,
// "Нет" closes without saving, "Отмена" stays.
TEST_F(LabelDesignerTest, ClosingWithChangesAsksToSave)
{
    const QByteArray before = LabelTemplateText(BuiltInLayout(2));
    const std::pair<const char *, std::function<void(TLabelDesigner &)>> ways[] = {
        {"Escape", [](TLabelDesigner &d) { QTest::keyClick(d.gvLabel, Qt::Key_Escape); }},
        {"close button", [](TLabelDesigner &d) { d.close(); }},
        {"Закрыть", [](TLabelDesigner &d) { d.btnClose->click(); }},
    };
    for (const auto &[way, close] : ways) {
        for (const int answer : {mrYes, mrNo, mrCancel}) {
            SCOPED_TRACE(std::string(way) + " answered " + std::to_string(answer));
            dialogs->Clear();
            const QString file = PickTemplate(QStringLiteral("elsewhere/box.fr3"), before);
            InDesigner([&](TLabelDesigner &d) {
                // Nothing changed yet: no question.
                close(d);
                EXPECT_FALSE(d.isVisible());
            });
            dialogs->QueueFile(file);
            InDesigner([&](TLabelDesigner &d) {
                d.Select(0);
                d.gvLabel->setFocus();
                QTest::keyClick(d.gvLabel, Qt::Key_Right);
                dialogs->QueueAnswer(answer);
                close(d);
                EXPECT_EQ(d.isVisible(), answer == mrCancel);
                EXPECT_EQ(Questions(), QStringList{kSaveChanges});
                if (d.isVisible())
                    dialogs->QueueAnswer(mrNo);
            });
            LabelLayout saved;
            QString error;
            ASSERT_TRUE(LoadLabelTemplate(file, saved, error)) << error.toStdString();
            EXPECT_EQ(saved.objects.at(0).rect.x(), answer == mrYes ? 3 : 2.5);
        }
    }
}

// "Да" on a layout without a file asks for one; cancelling that leaves the designer open.
TEST_F(LabelDesignerTest, ChangesStayWhenTheirSaveIsCancelled)
{
    m->tsPrint->cbRazm->setCurrentIndex(2);
    InDesigner([&](TLabelDesigner &d) {
        d.btnAddFrame->click();
        dialogs->QueueAnswer(mrYes);
        d.btnClose->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialogs->Log().last().kind, QStringLiteral("save"));
        EXPECT_TRUE(d.Modified());
        dialogs->QueueAnswer(mrNo);
    });
    EXPECT_EQ(m->Labels().Layout(2).objects.size(), 5u);
}

// A DataMatrix or a bar code given a label value encodes that value: in the preview, in
// the saved template and on the printed label.
TEST_F(LabelDesignerTest, CodesEncodeTheChosenValue)
{
    FillCodes({kCode + kTail});
    const QString sscc = QStringLiteral("046000000000000017");
    m->tsPrint->sgKodData->SetColCount(2);
    m->tsPrint->sgKodData->SetRowCount(1);
    m->tsPrint->sgKodData->SetCells(1, 0, QStringLiteral("00") + sscc);
    LabelLayout wide;
    wide.page = wide.cell = QSizeF(100, 50);
    const QString file = PickTemplate(QStringLiteral("elsewhere/codes.fr3"), LabelTemplateText(wide));
    const auto place = [](TLabelDesigner &d, const QRectF &r) {
        SetValue(d.edX, QString::number(r.x()));
        SetValue(d.edY, QString::number(r.y()));
        SetValue(d.edWidth, QString::number(r.width()));
        SetValue(d.edHeight, QString::number(r.height()));
    };
    const auto choose = [](TLabelDesigner &d, const QString &variable) {
        d.cbVariable->setCurrentText(variable);
        d.btnInsertVariable->click();
    };
    InDesigner([&](TLabelDesigner &d) {
        const auto preview = [&](SymbolFormat format) { return Read(d.imgPreview->pixmap().toImage(), format); };
        d.btnAddDataMatrix->click();
        EXPECT_FALSE(d.edText->isEnabled());
        ASSERT_TRUE(d.edData->isEnabled());
        place(d, QRectF(40, 15, 20, 20));
        choose(d, QStringLiteral("KM"));
        EXPECT_EQ(d.edData->text(), QStringLiteral("[KM]"));
        EXPECT_EQ(preview(SymbolFormat::DataMatrix), QStringLiteral("]d1abcdEFGHijklm"));
        d.edData->clear();
        choose(d, QStringLiteral("SSCC"));
        EXPECT_EQ(preview(SymbolFormat::DataMatrix), QStringLiteral("]d1") + sscc);

        d.btnAddEan13->click();
        place(d, QRectF(64, 15, 30, 20));
        choose(d, QStringLiteral("GTIN"));
        EXPECT_EQ(preview(SymbolFormat::Ean13), QStringLiteral("]E04600000000015"));
        d.btnSave->click();
    });
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_TRUE(FileBytes(file).contains(R"("data": "[GTIN]")"));

    QString error;
    ASSERT_TRUE(m->Labels().LoadUserTemplate(file, error)) << error.toStdString();
    MainLabelValues values(m->Labels(), kUserLayoutIndex);
    const QImage label = LabelImage(m->Labels().UserLayout(), values, 0, kDots, PaintTarget::Print);
    EXPECT_EQ(Read(label), QStringLiteral("]d1") + sscc);
    EXPECT_EQ(Read(label, SymbolFormat::Ean13), QStringLiteral("]E04600000000015"));
}

// A symbol that encodes a value of its own is checked with the label's code before a run:
// a label whose value is missing would be written without its DataMatrix.
TEST_F(LabelDesignerTest, SymbolsOfTheirOwnDataAreCheckedBeforeTheRun)
{
    FillCodes({kCode + kTail, kCode + kTail});
    m->tsPrint->sgKodData->SetColCount(2);
    m->tsPrint->sgKodData->SetRowCount(2);
    m->tsPrint->sgKodData->SetCells(1, 0, QStringLiteral("00046000000000000017"));
    LabelLayout layout;
    layout.page = layout.cell = QSizeF(50, 50);
    LabelObject symbol;
    symbol.name = QStringLiteral("Picture1");
    symbol.kind = ObjectKind::DataMatrix;
    symbol.rect = QRectF(5, 5, 30, 30);
    symbol.data = QStringLiteral("[SSCC]");
    layout.objects.push_back(symbol);
    m->Labels().UserLayout() = layout;
    MainLabelValues values(m->Labels(), kUserLayoutIndex);
    EXPECT_EQ(CheckLabelRun(values, m->Labels().UserLayout(), {0}, 1), QString());
    const QString refusal = CheckLabelRun(values, m->Labels().UserLayout(), {0, 1}, 1);
    EXPECT_TRUE(refusal.contains(QStringLiteral("в строках  2, "))) << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("Этикетки не созданы."))) << refusal.toStdString();
}

// Ctrl-click, Shift-click and a rubber band select several objects; the mouse and the
// arrow keys move them together, Delete removes them, one undo takes back a whole drag.
TEST_F(LabelDesignerTest, SeveralObjectsMoveTogether)
{
    m->tsPrint->cbRazm->setCurrentIndex(2); // Picture1, Memo2, Memo1, Memo4
    const LabelLayout fresh = BuiltInLayout(2);
    const auto centre = [&](int i) { return fresh.objects[size_t(i)].rect.center(); };
    InDesigner([&](TLabelDesigner &d) {
        const auto x = [&](int i) { return m->Labels().Layout(2).objects[size_t(i)].rect.x(); };
        const auto y = [&](int i) { return m->Labels().Layout(2).objects[size_t(i)].rect.y(); };
        Click(d, centre(1));
        Click(d, centre(2), Qt::ControlModifier);
        Click(d, centre(3), Qt::ShiftModifier);
        EXPECT_EQ(d.Selected(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(d.Current(), 3);
        EXPECT_EQ(d.edName->text(), QStringLiteral("Memo4"));
        EXPECT_EQ(d.lbObjects->selectedItems().size(), 3);
        Click(d, centre(2), Qt::ControlModifier);
        EXPECT_EQ(d.Selected(), (std::vector<int>{1, 3}));

        d.gvLabel->setFocus();
        QTest::keyClick(d.gvLabel, Qt::Key_Right);
        QTest::keyClick(d.gvLabel, Qt::Key_Down);
        for (int i : {1, 3}) {
            EXPECT_DOUBLE_EQ(x(i), fresh.objects[size_t(i)].rect.x() + 0.5);
            EXPECT_DOUBLE_EQ(y(i), fresh.objects[size_t(i)].rect.y() + 0.5);
        }
        EXPECT_EQ(x(0), fresh.objects[0].rect.x());
        EXPECT_EQ(x(2), fresh.objects[2].rect.x());

        const QPointF grip = centre(1) + QPointF(0.5, 0.5);
        const QPointF from = d.gvLabel->mapToScene(d.gvLabel->mapFromScene(grip));
        const QPointF to = d.gvLabel->mapToScene(d.gvLabel->mapFromScene(grip + QPointF(-6, 1)));
        const QPointF moved = to - from;
        Drag(d, grip, grip + QPointF(-6, 1));
        EXPECT_EQ(d.Selected(), (std::vector<int>{1, 3}));
        for (int i : {1, 3}) {
            EXPECT_NEAR(x(i), fresh.objects[size_t(i)].rect.x() + 0.5 + moved.x(), 1e-6);
            EXPECT_NEAR(y(i), fresh.objects[size_t(i)].rect.y() + 0.5 + moved.y(), 1e-6);
        }
        EXPECT_EQ(x(2), fresh.objects[2].rect.x());
        EXPECT_NEAR(d.edX->value(), x(d.Current()), 0.01);
        QTest::keyClick(d.gvLabel, Qt::Key_Z, Qt::ControlModifier);
        for (int i : {1, 3})
            EXPECT_DOUBLE_EQ(x(i), fresh.objects[size_t(i)].rect.x() + 0.5);

        // A band from the free paper between the symbol and the texts around Memo2 and Memo1.
        Drag(d, QPointF(23.3, 0.5), QPointF(42.9, 14.5));
        EXPECT_EQ(d.Selected(), (std::vector<int>{1, 2}));
        QTest::keyClick(d.gvLabel, Qt::Key_Delete);
        ASSERT_EQ(d.lbObjects->count(), 2);
        EXPECT_EQ(d.lbObjects->item(1)->text(), QStringLiteral("Memo4 (текст)"));
        dialogs->QueueAnswer(mrNo);
    });
}

// Ctrl+Z and "Отменить" take back the last changes one at a time, typing into a field
// being one change; undone back to the layout as opened, closing asks nothing. The last
// 50 changes can be undone.
TEST_F(LabelDesignerTest, UndoTakesBackTheLastChanges)
{
    m->tsPrint->cbRazm->setCurrentIndex(2);
    const LabelLayout fresh = BuiltInLayout(2);
    InDesigner([&](TLabelDesigner &d) {
        const LabelLayout &l = m->Labels().Layout(2);
        EXPECT_FALSE(d.btnUndo->isEnabled());
        QTest::mouseClick(d.lbObjects->viewport(), Qt::LeftButton, {},
                          d.lbObjects->visualItemRect(d.lbObjects->item(1)).center());
        EXPECT_EQ(d.Selected(), std::vector<int>{1});
        EXPECT_EQ(d.edName->text(), QStringLiteral("Memo2"));
        d.edText->selectAll();
        QTest::keyClicks(d.edText, QStringLiteral("Date"));
        d.gvLabel->setFocus();
        QTest::keyClick(d.gvLabel, Qt::Key_Right);
        QTest::keyClick(d.gvLabel, Qt::Key_Delete);
        d.btnAddFrame->click();
        ASSERT_EQ(l.objects.size(), 4u);
        EXPECT_EQ(l.objects.back().kind, ObjectKind::Frame);

        d.gvLabel->setFocus();
        QTest::keyClick(d.gvLabel, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(l.objects.size(), 3u);
        d.btnUndo->click();
        ASSERT_EQ(l.objects.size(), 4u);
        EXPECT_EQ(d.Selected(), std::vector<int>{1});
        EXPECT_EQ(d.edName->text(), QStringLiteral("Memo2"));
        EXPECT_EQ(l.objects[1].text, QStringLiteral("Date"));
        EXPECT_EQ(l.objects[1].rect.x(), 24.5);
        d.btnUndo->click();
        EXPECT_EQ(l.objects[1].rect.x(), 24);
        EXPECT_EQ(l.objects[1].text, QStringLiteral("Date"));
        d.btnUndo->click();
        EXPECT_EQ(l.objects[1].text, QStringLiteral("[GTIN]"));
        EXPECT_EQ(d.edText->toPlainText(), QStringLiteral("[GTIN]"));
        EXPECT_FALSE(d.btnUndo->isEnabled());
        EXPECT_EQ(LabelTemplateText(l), LabelTemplateText(fresh));

        for (int i = 0; i < 60; ++i)
            QTest::keyClick(d.gvLabel, Qt::Key_Down);
        int undone = 0;
        for (; d.btnUndo->isEnabled() && undone < 100; ++undone)
            d.btnUndo->click();
        EXPECT_EQ(undone, 50);
        EXPECT_DOUBLE_EQ(l.objects[1].rect.y(), fresh.objects[1].rect.y() + 10 * 0.5);
        // Moved back to where it was opened: nothing to save.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(d.gvLabel, Qt::Key_Up);
    });
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join("|").toStdString();
}

// The first template saved into Шаблоны\ is asked about: from then on the layout list
// shows the templates instead of the built-in layouts. "Нет" writes nothing.
TEST_F(LabelDesignerTest, FirstTemplateInTheFolderIsAskedAbout)
{
    m->tsPrint->cbRazm->setCurrentIndex(0);
    const QString first = ProgramFile(QStringLiteral("Шаблоны/Первый.fr3"));
    InDesigner([&](TLabelDesigner &d) {
        dialogs->QueueFile(first);
        dialogs->QueueAnswer(mrNo);
        d.btnSave->click();
        ASSERT_EQ(Questions().size(), 1);
        EXPECT_TRUE(Questions()[0].contains(QStringLiteral("вместо встроенных макетов")))
            << Questions()[0].toStdString();
        EXPECT_TRUE(Files(QStringLiteral("Шаблоны")).isEmpty());
        EXPECT_TRUE(d.FileName().isEmpty());

        dialogs->QueueFile(first);
        dialogs->QueueAnswer(mrYes);
        d.btnSave->click();
        EXPECT_EQ(d.FileName(), first);
        // The folder holds a template now: saving another one asks nothing.
        dialogs->QueueFile(ProgramFile(QStringLiteral("Шаблоны/Второй")));
        d.btnSaveAs->click();
        EXPECT_EQ(Questions().size(), 2);
    });
    EXPECT_EQ(Files(QStringLiteral("Шаблоны")), (QStringList{"Второй.fr3", "Первый.fr3"}));
    m->FormActivate();
    EXPECT_EQ(m->tsPrint->cbRazm->count(), 2);
}

} // namespace
