// Template files: the round trip of every layout, the refusal of files that are not
// templates, and the template list of the print page.
#include "codes/codes_test.h"
#include "labels/core/label_template.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_render.h"
#include "labels/label_test.h"
#include "labels/label_values.h"
#include "labels/symbol_reader.h"
#include "platform/program_dir.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

using namespace label_test;
using namespace labels;

namespace {

// Qt compares the sizes, margins and rectangles here with its own small tolerance, so a value such
// as 30.333 need not come back bit for bit. `what` goes into each message, because one helper
// serves the built-in, unusual, SSCC and saved layouts.
void ExpectSameLayout(const LabelLayout &a, const LabelLayout &b, const std::string &what)
{
    EXPECT_EQ(a.name, b.name) << what;
    EXPECT_EQ(a.page, b.page) << what;
    EXPECT_EQ(a.margins, b.margins) << what;
    EXPECT_EQ(a.cell, b.cell) << what;
    EXPECT_EQ(a.columns, b.columns) << what;
    EXPECT_EQ(a.rows, b.rows) << what;
    // The loop below indexes both lists by the length of the first, so unequal lengths must stop
    // here. The assertion leaves only this helper; the calling test runs on.
    ASSERT_EQ(a.objects.size(), b.objects.size()) << what;
    for (size_t i = 0; i < a.objects.size(); ++i) {
        const LabelObject &x = a.objects[i];
        const LabelObject &y = b.objects[i];
        const std::string at = what + " object " + x.name.toStdString();
        EXPECT_EQ(x.name, y.name) << at;
        EXPECT_EQ(x.kind, y.kind) << at;
        EXPECT_EQ(x.rect, y.rect) << at;
        EXPECT_EQ(x.text, y.text) << at;
        EXPECT_EQ(x.fontFamily, y.fontFamily) << at;
        EXPECT_EQ(x.fontPoints, y.fontPoints) << at;
        EXPECT_EQ(x.bold, y.bold) << at;
        EXPECT_EQ(x.align, y.align) << at;
        EXPECT_EQ(x.rotation, y.rotation) << at;
        EXPECT_EQ(x.visible, y.visible) << at;
        EXPECT_EQ(x.printable, y.printable) << at;
        EXPECT_EQ(x.barCode, y.barCode) << at;
        EXPECT_EQ(x.picture, y.picture) << at;
        EXPECT_EQ(x.pictureData, y.pictureData) << at;
        EXPECT_EQ(x.lineWidth, y.lineWidth) << at;
    }
}

QByteArray Png(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so the drawing is finished
    // before the image is saved. For 40x20 pixels the black part is the top-left 20x10.
    QPainter(&image).fillRect(QRect(QPoint(0, 0), size / 2), Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A layout that uses what the built-in ones leave at their defaults.
LabelLayout Unusual()
{
    LabelLayout l;
    l.name = QStringLiteral("Моя этикетка");
    l.page = QSizeF(100, 72.5);
    // The top margin and two rows fill the page height exactly: 2 + 2 * 35.25 = 72.5. Across, 1.5
    // + 2 * 49 + 0.25 = 99.75 of 100 mm.
    l.margins = QMarginsF(1.5, 2, 0.25, 0);
    l.cell = QSizeF(49, 35.25);
    l.columns = 2;
    l.rows = 2;
    LabelObject text;
    text.name = QStringLiteral("Memo \"1\"");
    // A position may be negative and a height may be zero; only a negative size is refused, as
    // StrictValidation shows for the width. 0.1 and 30.333 have no exact binary form, so they test
    // how the numbers are written.
    text.rect = QRectF(-1, 0.1, 30.333, 0);
    // The line break, tab and backslashes have to be escaped in JSON, like the quotes in the name
    // above. The braces and square brackets must stay plain text inside the string.
    text.text = QStringLiteral("Товар: «[Pr4]»\r\nпуть C:\\Шаблоны\\ [KW]\t{}");
    text.fontFamily = QStringLiteral("Liberation Serif");
    text.fontPoints = 6.5;
    text.bold = true;
    text.align = Qt::AlignJustify | Qt::AlignBottom;
    text.rotation = 90;
    text.visible = false;
    text.printable = false;
    LabelObject picture;
    picture.name = QStringLiteral("Picture3");
    picture.kind = ObjectKind::Picture;
    picture.rect = QRectF(30, 20, 10, 5);
    // The 40x20 image has the 2:1 shape of its 10x5 mm box, so it can fill the box without a
    // border. Its black quarter then covers x 30 to 35 and y 20 to 22.5 mm, which the embedded
    // picture test samples.
    picture.pictureData = Png(QSize(40, 20));
    LabelObject line;
    line.name = QStringLiteral("Line1");
    line.kind = ObjectKind::Line;
    line.rect = QRectF(0, 34, 49, 0);
    line.lineWidth = 2.25;
    LabelObject code39;
    code39.name = QStringLiteral("BarCode1");
    code39.kind = ObjectKind::BarCode;
    code39.barCode = BarCodeKind::Code39;
    code39.align = Qt::AlignRight | Qt::AlignVCenter;
    code39.rect = QRectF(1, 1, 40, 8);
    // The text must stay first: the embedded picture test removes the first object and expects to
    // keep the picture.
    l.objects = {text, picture, line, code39};
    return l;
}

// A template text with one object, its fields spliced in.
QByteArray OneObject(const QByteArray &object)
{
    // The object goes in unchecked, so a caller can pass a broken one. There is no "label" part,
    // so the cell size has to come from the 43x25 page, which the last check of StrictValidation
    // relies on.
    return R"({"format": "Korvana label template", "version": 1, "page": {"width": 43, "height": 25},
"objects": [)"
           + object + "]}";
}

class LabelTemplateTest : public CodesTest
{
protected:
    // The values come from the main form at the moment of the call. Two layouts drawn with the
    // same index and an unchanged form can therefore differ only through the layouts themselves,
    // which makes comparing the images meaningful.
    QImage Label(LabelLayout layout, int index)
    {
        MainLabelValues values(m->Labels(), index);
        return LabelImage(layout, values, 0, kDots, PaintTarget::Print);
    }
};

// Every built-in layout, and one that uses what they don't, is written and read back
// unchanged, through a file too, and prints the same label.
TEST_F(LabelTemplateTest, EveryLayoutSurvivesTheRoundTrip)
{
    // The code and the name are set before any label is drawn, so that the compared images have
    // contents to show and do not match merely by being blank.
    FillCodes({kCode + kTail});
    m->edPolz->setText(QStringLiteral("Иванов"));
    // One file serves all the layouts, so from the second one on each save also has to replace an
    // existing template.
    const QString file = QDir(TempProgramHome::Path()).filePath(QStringLiteral("round.fr3"));
    for (int i = 0; i < kBuiltInLayoutCount; ++i) {
        const LabelLayout original = BuiltInLayout(i);
        // A fresh layout for each pass: a field the reader forgot to set could otherwise keep the
        // right value from the pass before.
        LabelLayout read;
        QString error;
        ASSERT_TRUE(SaveLabelTemplate(file, original, error)) << error.toStdString();
        ASSERT_TRUE(LoadLabelTemplate(file, read, error)) << i << " " << error.toStdString();
        ExpectSameLayout(original, read, "layout " + std::to_string(i));
        EXPECT_EQ(Label(original, i), Label(read, i)) << "layout " << i;
    }
    const LabelLayout unusual = Unusual();
    LabelLayout read;
    QString error;
    // This round trip stays in memory, so a failure here points at the writer or the parser and
    // not at the file handling.
    ASSERT_TRUE(ParseLabelTemplate(LabelTemplateText(unusual), read, error)) << error.toStdString();
    ExpectSameLayout(unusual, read, "unusual");
    EXPECT_EQ(Label(unusual, kUserLayoutIndex), Label(read, kUserLayoutIndex));
    // The text is readable: names and Russian texts as they are, one key per line.
    const QString text = QString::fromUtf8(LabelTemplateText(unusual));
    EXPECT_TRUE(text.contains(QStringLiteral("\"name\": \"Моя этикетка\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"barcode\": \"Code 39\"")));
    // The order of the first keys and the indent of two spaces are fixed here, not just the
    // contents. A writer that sorts or indents in another way fails although its text would still
    // parse.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\n  \"format\": \"Korvana label template\",\n  \"version\": 1,")));

    // The SSCC label the program writes, with its GS1-128 bar code.
    const LabelLayout sscc = SsccLabelLayout();
    // `read` still holds the unusual layout. The comparison below therefore also shows that a
    // successful parse replaces the old contents and does not append to them.
    ASSERT_TRUE(ParseLabelTemplate(LabelTemplateText(sscc), read, error)) << error.toStdString();
    ExpectSameLayout(sscc, read, "sscc");
    EXPECT_TRUE(QString::fromUtf8(LabelTemplateText(sscc)).contains(QStringLiteral("\"barcode\": \"GS1-128\"")));
}

// Each bar-code kind is read by its name; a template written before the GS1-128 kind reads
// its kinds as it did.
TEST_F(LabelTemplateTest, BarCodeKindsByName)
{
    const struct {
        const char *name;
        BarCodeKind kind;
    } kinds[] = {{"EAN-13", BarCodeKind::Ean13}, {"Code 39", BarCodeKind::Code39}, {"GS1-128", BarCodeKind::Gs1_128}};
    const auto barCode = [](const QByteArray &kind) {
        // The raw strings supply the quotes around the kind: "EAN-13" gives an object ending in
        // "barcode": "EAN-13"}. The other fields are valid, so only the kind can decide the
        // result.
        return OneObject(
            QByteArray(R"({"kind": "barcode", "name": "BarCode1", "x": 1, "y": 1, "width": 40, "height": 10, )")
            + R"("barcode": ")" + kind + R"("})");
    };
    for (const auto &k : kinds) {
        LabelLayout read;
        QString error;
        ASSERT_TRUE(ParseLabelTemplate(barCode(k.name), read, error)) << k.name << ": " << error.toStdString();
        // Without exactly one object the index on the next line could read past the end.
        ASSERT_EQ(read.objects.size(), 1u);
        EXPECT_EQ(read.objects[0].barCode, k.kind) << k.name;
    }
    LabelLayout read;
    QString error;
    // A near miss, with a space in place of the hyphen, is an error and does not fall back to some
    // default kind.
    EXPECT_FALSE(ParseLabelTemplate(barCode("GS1 128"), read, error));
}

// The embedded picture prints; saving over a template leaves no temporary file behind.
TEST_F(LabelTemplateTest, EmbeddedPicturePrintsAndSavingReplacesTheFile)
{
    LabelLayout l = Unusual();
    // The picture, the line and the bar code remain. The line at y 34 and the bar code within y 1
    // to 9 stay clear of both points sampled below.
    l.objects.erase(l.objects.begin());
    const QImage image = Label(l, kUserLayoutIndex);
    // The black quarter of the picture: its top-left, the picture centred in its box.
    EXPECT_LT(qGray(image.pixel(QPoint(31, 21) * kDots)), 128);
    // The point (39, 24) mm lies in the white part, 1 mm from the right and bottom edges of the
    // box.
    EXPECT_EQ(qGray(image.pixel(QPoint(39, 24) * kDots)), 255);

    const QString folder = QDir(TempProgramHome::Path()).filePath(QStringLiteral("saved"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/a.fr3");
    // The old contents are no template, so the load below succeeds only if the save really
    // replaced them.
    WriteFile(QStringLiteral("saved/a.fr3"), "old");
    QString error;
    ASSERT_TRUE(SaveLabelTemplate(file, l, error));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"a.fr3"});
    LabelLayout read;
    ASSERT_TRUE(LoadLabelTemplate(file, read, error)) << error.toStdString();
    ExpectSameLayout(l, read, "saved");
    // Saving does not create a missing folder; it fails and the message begins with the fixed text
    // checked next.
    EXPECT_FALSE(SaveLabelTemplate(folder + QStringLiteral("/missing/b.fr3"), l, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось сохранить шаблон этикетки"))) << error.toStdString();
}

// Files that are not our templates, or hold values no label has, are refused with the
// reason; the layout keeps what it held.
TEST_F(LabelTemplateTest, StrictValidation)
{
    // `reason` is a part of the message and not all of it. Some texts have more than one fault,
    // and the reason then fixes which is reported: the later version also lacks a page, and the
    // misspelt key also leaves out the width. The bad JSON breaks off on its third line, hence
    // "строке 3". The deep nesting has 100000 open brackets, enough to exhaust the stack of a
    // parser that recurses for each one.
    const struct {
        const char *what;
        QByteArray text;
        QString reason;
    } cases[] = {
        {"FastReport", R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.9.3" DotMatrixReport="False"><TfrxReportPage Name="Page1"/></TfrxReport>)",
         "шаблон FastReport"},
        {"FastReport with BOM", "\xEF\xBB\xBF<?xml version=\"1.0\"?><TfrxReport/>", "шаблон FastReport"},
        {"empty", "", "не является шаблоном этикетки Korvana"},
        {"plain text", "Label 58x40", "не является шаблоном этикетки Korvana"},
        {"other JSON", R"({"objects": []})", "не является шаблоном этикетки Korvana"},
        {"bad JSON", "{\"format\": \"Korvana label template\",\n\"version\": 1,\n\"page\": {\"width\": 4", "строке 3"},
        {"later version", R"({"format": "Korvana label template", "version": 2, "objects": []})", "версии 2"},
        {"no page", R"({"format": "Korvana label template", "version": 1, "objects": []})", "нет поля «page»"},
        {"unknown kind", OneObject(R"({"kind": "qrcode", "x": 1, "y": 1, "width": 5, "height": 5})"),
         "неизвестный вид объекта «qrcode»"},
        {"no kind", OneObject(R"({"x": 1, "y": 1, "width": 5, "height": 5})"), "нет поля «kind»"},
        {"negative width", OneObject(R"({"kind": "text", "name": "Memo1", "x": 1, "y": 1, "width": -5, "height": 5})"),
         "Объект 1 («Memo1»): поле «width» не может быть отрицательным"},
        {"absurd position", OneObject(R"({"kind": "frame", "x": 1e9, "y": 1, "width": 5, "height": 5})"),
         "поле «x»: значение 1e+09 вне пределов"},
        {"number as text", OneObject(R"({"kind": "frame", "x": "1", "y": 1, "width": 5, "height": 5})"),
         "поле «x» должно быть числом"},
        {"misspelt key", OneObject(R"({"kind": "frame", "x": 1, "y": 1, "widht": 5, "height": 5})"),
         "неизвестное поле «widht»"},
        {"rotation", OneObject(R"({"kind": "text", "x": 1, "y": 1, "width": 5, "height": 5, "rotation": 45})"),
         "0, 90 или 270"},
        {"bar code", OneObject(R"({"kind": "barcode", "x": 1, "y": 1, "width": 5, "height": 5, "barcode": "QR"})"),
         "неизвестное значение «QR»"},
        {"picture", OneObject(R"({"kind": "picture", "x": 1, "y": 1, "width": 5, "height": 5, "png": "aGVsbG8="})"),
         "рисунок не читается"},
        {"font", OneObject(R"({"kind": "text", "x": 1, "y": 1, "width": 5, "height": 5, "font": {"size": 0}})"),
         "шрифт: поле «size»"},
        {"zero page", R"({"format": "Korvana label template", "version": 1, "page": {"width": 0, "height": 25},
          "objects": []})",
         "больше нуля"},
        {"cells", R"({"format": "Korvana label template", "version": 1, "page": {"width": 40, "height": 25},
          "label": {"width": 40, "height": 25, "columns": 1000}, "objects": []})",
         "«columns»: значение 1000"},
        {"deep nesting", "{\"format\": \"Korvana label template\", \"x\": " + QByteArray(100000, '[') + "}",
         "вложенность"},
    };
    for (const auto &c : cases) {
        // The layout starts filled and is new for each case, so a parser that clears or fills it
        // before finding the fault shows up in the object count below.
        LabelLayout layout = BuiltInLayout(0);
        QString error;
        EXPECT_FALSE(ParseLabelTemplate(c.text, layout, error)) << c.what;
        EXPECT_TRUE(error.contains(c.reason)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(layout.objects.size(), BuiltInLayout(0).objects.size()) << c.what;
    }
    // The smallest template there is, behind a byte-order mark, reads.
    LabelLayout smallest;
    QString error;
    // The object has no name and the template no "label" part, so both are optional.
    EXPECT_TRUE(ParseLabelTemplate("\xEF\xBB\xBF" + OneObject(R"({"kind": "datamatrix", "x": 1, "y": 1,
        "width": 20, "height": 20})"),
                                   smallest, error))
        << error.toStdString();
    // Without a "label" part one cell takes the whole page, 43x25 mm.
    EXPECT_EQ(smallest.cell, QSizeF(43, 25));
    EXPECT_EQ(smallest.objects.at(0).kind, ObjectKind::DataMatrix);
}

// A file load says first what the user-template report has always said; a file too large
// is refused without being read, a missing one names itself.
TEST_F(LabelTemplateTest, FileLoadFailures)
{
    LabelLayout layout = BuiltInLayout(6);
    QString error;
    const QString fastReport = WriteFile(QStringLiteral("fr.fr3"), "<?xml version=\"1.0\"?><TfrxReport/>");
    EXPECT_FALSE(LoadLabelTemplate(fastReport, layout, error));
    // The reason follows the fixed text on a line of its own, separated by CR and LF.
    EXPECT_TRUE(error.startsWith(TemplateLoadFailedText() + QStringLiteral("\r\n")));
    // The check above would pass with any wording, as it uses the same function; this one fixes
    // the words themselves.
    EXPECT_EQ(TemplateLoadFailedText(),
              QStringLiteral("Не удалось загрузить шаблон этикетки или он имеет не правильный формат"));

    QByteArray huge = LabelTemplateText(BuiltInLayout(0));
    // Spaces after the closing brace are valid JSON, so the size is the only ground for refusal.
    // The padding brings the file to one byte over the limit: a text of 3000 bytes gets limit -
    // 3000 + 1 spaces.
    huge += QByteArray(int(kMaxTemplateFileBytes) - huge.size() + 1, ' ');
    EXPECT_FALSE(LoadLabelTemplate(WriteFile(QStringLiteral("huge.fr3"), huge), layout, error));
    EXPECT_TRUE(error.contains(QStringLiteral("слишком большой"))) << error.toStdString();
    // Now the file is exactly as long as the limit, which is still accepted.
    huge.chop(1);
    EXPECT_TRUE(LoadLabelTemplate(WriteFile(QStringLiteral("huge.fr3"), huge), layout, error)) << error.toStdString();

    const QString missing = QDir(TempProgramHome::Path()).filePath(QStringLiteral("none.fr3"));
    EXPECT_FALSE(LoadLabelTemplate(missing, layout, error));
    EXPECT_TRUE(error.endsWith(missing)) << error.toStdString();
}

// The list of the print page at each activation: the templates of Шаблоны\ replace the
// layouts, [Sticker] Path chooses one of them by name.
TEST_F(LabelTemplateTest, ActivationListsTheTemplates)
{
    // One text serves every template file, because the list depends on file names and not on the
    // layout names inside.
    const QByteArray some = LabelTemplateText(BuiltInLayout(2));
    // No folder: the layouts stay.
    m->tsPrint->cbRazm->setCurrentIndex(3);
    m->FormActivate();
    EXPECT_FALSE(FileTemplates);
    EXPECT_EQ(m->tsPrint->cbRazm->count(), kBuiltInLayoutCount);
    EXPECT_EQ(m->tsPrint->cbRazm->currentIndex(), 3);

    // B is written before A, yet A must come first in the list, so the order is by name and not by
    // creation.
    WriteFile(QStringLiteral("Шаблоны/B.fr3"), some);
    WriteFile(QStringLiteral("Шаблоны/A.fr3"), some);
    WriteFile(QStringLiteral("Шаблоны/notes.txt"), "not listed");
    // Only the name after the last separator counts, with either kind of slash, and the folder
    // need not exist. An empty or unknown name selects the first entry.
    const struct {
        const char *path;
        int selected;
    } cases[] = {
        {"C:\\Korvana\\Шаблоны\\B.fr3", 1},
        {"/home/user/B.fr3", 1},
        {"", 0},
        {"C:\\Korvana\\Шаблоны\\C.fr3", 0},
        // Nothing left of the name but its extension.
        {"C:\\Korvana\\Шаблоны\\.fr3", 0},
    };
    for (const auto &c : cases) {
        WriteSettings(QStringLiteral("[Sticker]\nPath=") + QString::fromUtf8(c.path) + QLatin1Char('\n'));
        // The selection starts at 1, so a result of 0 must come from the activation and can't be
        // left over from before.
        m->tsPrint->cbRazm->setCurrentIndex(1);
        m->FormActivate();
        EXPECT_TRUE(FileTemplates) << c.path;
        EXPECT_EQ(m->tsPrint->cbRazm->count(), 2) << c.path;
        EXPECT_EQ(m->tsPrint->cbRazm->itemText(0), QStringLiteral("A"));
        EXPECT_EQ(m->tsPrint->cbRazm->itemText(1), QStringLiteral("B"));
        EXPECT_EQ(m->tsPrint->cbRazm->currentIndex(), c.selected) << c.path;
    }
    // The printed template is the selected one.
    EXPECT_EQ(m->Labels().ChooseLabelReport(), kUserLayoutIndex);
    EXPECT_EQ(LabelTemplateFile, ProgramFile(QStringLiteral("Шаблоны/A.fr3")));

    // Only the last four characters go.
    WriteFile(QStringLiteral("Шаблоны/label.old.fr3"), some);
    m->FormActivate();
    EXPECT_EQ(m->tsPrint->cbRazm->itemText(2), QStringLiteral("label.old"));

    // The folder emptied: no templates, but the names stay until restart.
    QDir(ProgramFile(QStringLiteral("Шаблоны"))).removeRecursively();
    m->FormActivate();
    EXPECT_FALSE(FileTemplates);
    EXPECT_EQ(m->tsPrint->cbRazm->count(), 3);
    m->tsPrint->cbRazm->setCurrentIndex(2);
    // Entry 2 still reads "label.old", but with FileTemplates off the index means built-in layout
    // 2 again.
    EXPECT_EQ(m->Labels().ChooseLabelReport(), 2);
}

} // namespace
