// The clothing form's TN VED reference, reached as the user reaches it: the card form
// opened by its menu item, then its "?" button.
#include "catalogue/card_form_opening.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/lp/core/lp_lists.h"
#include "catalogue/groups/lp/lp_reference.h"
#include "core/oksm_countries.h"
#include "core/program_log.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "platform/cp1251.h"
#include "support/program_fixture.h"
#include "widgets/required_field.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Drives the TN VED reference with real clicks and checks what it hands over, what it keeps
// between openings, what it saves and what it logs. A test opens the card form through WithForm,
// or calls ShowDescriptionForm directly, and gives WithReference a lambda that works on the window
// while it is modal. Both helpers return the window they saw, and comparing that with nullptr
// proves that the lambda, and so its checks, ran. The tests share the main window m, the scripted
// dialogs and the program's temporary folder; dialog answers and log files have to be in place
// before the step that uses them.
const QString kFur = QStringLiteral("4304000000: Мех искусственный и изделия из него");
const QString kFurChapter = QStringLiteral("43: Натуральный и искусственный мех; изделия из него");

class DescriptionFormTest : public CardFormOpeningTest
{
protected:
    // The base set-up has to come first, then the program is started, so a test begins with a
    // running main window. A test that needs other start conditions must call Stop before it
    // starts the program again.
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        StartWith(QString());
    }

    // Runs act inside the reference while open() shows it modally; closes it afterwards.
    // The reference that was modal, nullptr when none was.
    DescriptionForm *WithReference(const std::function<void()> &open, const std::function<void(DescriptionForm *)> &act)
    {
        DescriptionForm *seen = nullptr;
        // Queued before open() because open() blocks in the modal loop; the zero timer fires once
        // that loop handles events. The lambda writes to seen by reference, which is how the
        // window gets back to the caller.
        QTimer::singleShot(0, [&] {
            // The cast also gives nullptr when some other window is modal, so act never runs on
            // the wrong one.
            seen = qobject_cast<DescriptionForm *>(QApplication::activeModalWidget());
            if (!seen)
                return;
            act(seen);
            // act may have closed the window already, by a leaf node or by SpeedButton1. When it
            // has not, as after a save, open() would not return without this close. A failed
            // ASSERT in act leaves only act, so this line is still reached.
            if (seen->isVisible())
                seen->close();
        });
        open();
        return seen;
    }

    // The "?" beside the card editor's TN VED box.
    static void ClickQuestion(CardForm *form)
    {
        auto *question = qobject_cast<QPushButton *>(form->FieldByName(QStringLiteral("SpeedButton3")));
        ASSERT_NE(question, nullptr);
        QTest::mouseClick(question, Qt::LeftButton);
    }

    QLineEdit *Introduction() const { return m->tsIntroduse->edTnVED; }
    QLineEdit *Remark() const { return m->tsRemark->edTnVedRemark; }
    QLineEdit *Correction() const { return m->tsKorrekt->edTnVedKorr; }
    static QComboBox *Box(CardForm *form, const char *name)
    {
        // Gives nullptr when the named field is not a combo box, hence the asserts on the result
        // before it is used.
        return qobject_cast<QComboBox *>(form->FieldByName(QString::fromLatin1(name)));
    }
};

// Chapters, headings and subheadings hold no code to hand over: the window stays open and
// nothing changes.
TEST_F(DescriptionFormTest, NonLeafNodesChangeNothing)
{
    // Three different values, so that a field that is overwritten, or filled from one of the
    // others, shows up.
    Introduction()->setText(QStringLiteral("1111111111"));
    Remark()->setText(QStringLiteral("2222222222"));
    Correction()->setText(QStringLiteral("3333333333"));
    CardForm *shown = WithForm([&](CardForm *form) {
        QComboBox *heading = Box(form, "cbTnved_G");
        QComboBox *code = Box(form, "edTNVED");
        // A failed ASSERT returns from this lambda only; the test goes on after WithForm.
        ASSERT_TRUE(heading && code);
        const QString headingBefore = heading->currentText();
        const QString codeBefore = code->currentText();
        DescriptionForm *ref =
            WithReference([&] { ClickQuestion(form); },
                          [&](DescriptionForm *r) {
                              // The nodes run from two-digit chapters to a seven-digit subheading.
                              // 43 matters because its child is already the ten-digit code
                              // 4304000000: having a leaf right below does not make a node a leaf.
                              for (const char *node : {"61", "6101", "61012", "62034", "6203423", "630239", "43"}) {
                                  SCOPED_TRACE(node);
                                  DoubleClick(r, QString::fromLatin1(node));
                                  EXPECT_TRUE(r->isVisible());
                                  EXPECT_EQ(heading->currentText(), headingBefore);
                                  EXPECT_EQ(code->currentText(), codeBefore);
                                  EXPECT_EQ(Introduction()->text(), QStringLiteral("1111111111"));
                                  EXPECT_EQ(Remark()->text(), QStringLiteral("2222222222"));
                                  EXPECT_EQ(Correction()->text(), QStringLiteral("3333333333"));
                              }
                              // The window's own button closes it without a choice, so the values
                              // checked above are also the final ones.
                              QTest::mouseClick(r->SpeedButton1, Qt::LeftButton);
                              EXPECT_FALSE(r->isVisible());
                          });
        ASSERT_NE(ref, nullptr);
        // The window seen is the one ClothingReference returns, and it outlives its closing: its
        // title is read afterwards.
        EXPECT_EQ(ref, ClothingReference());
        EXPECT_EQ(ref->windowTitle(), QStringLiteral("Описание кодов товарной номенклатуры"));
    });
    ASSERT_NE(shown, nullptr);
}

// A code goes to the card form's heading and code box and to the main window's three
// TN VED fields, the parent node named in their hint; then the window closes.
TEST_F(DescriptionFormTest, CodeGoesToTheCardFormAndTheMainWindow)
{
    // Painted as required beforehand, so that the colour checks at the end prove the code cleared
    // the paint. Introduction is not painted here and is left out of those checks.
    PaintRequired(Remark(), true);
    PaintRequired(Correction(), true);
    CardForm *shown = WithForm([&](CardForm *form) {
        QComboBox *heading = Box(form, "cbTnved_G");
        QComboBox *code = Box(form, "edTNVED");
        ASSERT_TRUE(heading && code);
        ASSERT_NE(heading->currentIndex(), 1);
        PaintRequired(code, true);
        DescriptionForm *ref = WithReference([&] { ClickQuestion(form); },
                                             [&](DescriptionForm *r) {
                                                 // Ten digits make this a leaf, so the double click
                                                 // itself closes the window, before WithReference
                                                 // would.
                                                 DoubleClick(r, QStringLiteral("4304000000"));
                                                 EXPECT_FALSE(r->isVisible());
                                             });
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(heading->currentText(), QStringLiteral("4304: Мех искусственный и изделия из него"));
        EXPECT_EQ(code->currentText(), kFur);
        EXPECT_EQ(code->toolTip(), kFur);
        // The application's palette for the widget's class is compared, not the widget's own
        // palette, which painting could have changed.
        EXPECT_EQ(PaintedColor(code), QApplication::palette(code).color(QPalette::Base));
    });
    ASSERT_NE(shown, nullptr);
    for (QLineEdit *edit : {Introduction(), Remark(), Correction()}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->text(), QStringLiteral("4304000000"));
        // The hint is the parent's text, two spaces, then the leaf's text. For 4304000000 the
        // parent is chapter 43, since the tree has no 4304 node between them, although the card
        // form's heading box shows 4304.
        EXPECT_EQ(edit->toolTip(), kFurChapter + QStringLiteral("  ") + kFur);
    }
    for (QLineEdit *edit : {Remark(), Correction()})
        EXPECT_EQ(PaintedColor(edit), QApplication::palette(edit).color(QPalette::Base))
            << edit->objectName().toStdString();
}

// With the card form hidden only the main window's fields take the code. The main
// window's own "?" buttons come later, so the reference opens through its function.
TEST_F(DescriptionFormTest, WithTheCardFormHiddenOnlyTheMainWindowTakesTheCode)
{
    // The form object exists while hidden, so its boxes can be read before and after to show that
    // they were left alone.
    ASSERT_FALSE(ClothingForm()->isVisible());
    QComboBox *heading = Box(ClothingForm(), "cbTnved_G");
    QComboBox *code = Box(ClothingForm(), "edTNVED");
    ASSERT_TRUE(heading && code);
    const QString headingBefore = heading->currentText();
    const QString codeBefore = code->currentText();
    DescriptionForm *ref = WithReference([&] { ClothingForm()->ShowDescriptionForm(); },
                                         [&](DescriptionForm *r) { DoubleClick(r, QStringLiteral("6203423100")); });
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(heading->currentText(), headingBefore);
    EXPECT_EQ(code->currentText(), codeBefore);
    // filter keeps the entries containing the code, and value(0) gives an empty string when there
    // are none. The assert below stops the test then, before the hint is compared with a text that
    // lacks its leaf.
    const QString leaf = lp::TnvedCodes(6203).filter(QStringLiteral("6203423100")).value(0);
    ASSERT_FALSE(leaf.isEmpty());
    for (QLineEdit *edit : {Introduction(), Remark(), Correction()}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->text(), QStringLiteral("6203423100"));
        // Here the parent is the seven-digit node 6203423, one of those that hand over nothing
        // when double-clicked themselves.
        EXPECT_EQ(edit->toolTip(), QStringLiteral("6203423: Прочие  ") + leaf);
    }
}

// The heading change of a set stops after the card kind; the code box still gets the code.
TEST_F(DescriptionFormTest, SetKindStillGetsTheCode)
{
    CardForm *shown = WithForm([&](CardForm *form) {
        QComboBox *kind = Box(form, "cbTovarGtin");
        ASSERT_NE(kind, nullptr);
        // The kind is chosen by index below, so its text is checked first; a reordered list would
        // otherwise test another kind unnoticed.
        ASSERT_EQ(kind->itemText(2), QStringLiteral("Набор"));
        kind->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted by hand to run what depends on it.
        emit kind->activated(2);
        DescriptionForm *ref = WithReference([&] { ClickQuestion(form); },
                                             [&](DescriptionForm *r) { DoubleClick(r, QStringLiteral("6302400000")); });
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(Box(form, "edTNVED")->currentText(), QStringLiteral("6302400000: Трикотажное"));
        EXPECT_EQ(Introduction()->text(), QStringLiteral("6302400000"));
    });
    ASSERT_NE(shown, nullptr);
}

// Each opening shows the tree as it was left, in the main window's place and size.
TEST_F(DescriptionFormTest, KeepsTheTreeBetweenOpenings)
{
    // Resized before the first opening, so the size check compares with a size set here, not with
    // the one the main window started with.
    m->resize(900, 640);
    const auto open = [] { ClothingForm()->ShowDescriptionForm(); };
    ASSERT_NE(WithReference(open,
                            [&](DescriptionForm *r) {
                                EXPECT_EQ(r->size(), m->size());
                                QTreeWidgetItem *node = NodeOf(r, QStringLiteral("62034"));
                                // scrollToItem also expands the node's parents, which expandItem
                                // does not do; the second opening checks both the node and its
                                // parent.
                                r->TreeView1->scrollToItem(node);
                                r->TreeView1->setCurrentItem(node);
                                r->TreeView1->expandItem(node);
                                QTest::mouseClick(r->SpeedButton1, Qt::LeftButton);
                            }),
              nullptr);
    ASSERT_NE(WithReference(open,
                            [&](DescriptionForm *r) {
                                QTreeWidgetItem *node = NodeOf(r, QStringLiteral("62034"));
                                EXPECT_EQ(r->TreeView1->currentItem(), node);
                                EXPECT_TRUE(node->isExpanded());
                                EXPECT_TRUE(node->parent()->isExpanded());
                                // A branch nobody touched must still be collapsed, which tells a
                                // kept tree from one that is fully expanded at each opening.
                                EXPECT_FALSE(NodeOf(r, QStringLiteral("6101"))->isExpanded());
                            }),
              nullptr);
}

// The explanatory text, line by line.
TEST_F(DescriptionFormTest, ExplanatoryText)
{
    // toPlainText puts a line feed between paragraphs, not where the text wraps, so the window's
    // width does not change the count. The size is asserted first because at() must not be called
    // past the end.
    const QStringList lines = ClothingReference()->RichEdit1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.at(1), QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ"));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("42: Изделия из кожи; шорно-седельные изделия и упряжь;")));
    EXPECT_EQ(lines.at(4), kFurChapter);
    EXPECT_EQ(lines.at(7),
              QStringLiteral("63: Прочие готовые текстильные изделия; наборы; одежда и текстильные изделия, "
                             "бывшие в употреблении; тряпье"));
    EXPECT_EQ(lines.at(9), QStringLiteral("ДЛЯ СПРАВКИ!!!"));
    EXPECT_EQ(lines.at(10),
              QStringLiteral("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)"));
    EXPECT_TRUE(ClothingReference()->RichEdit1->isReadOnly());
}

// The save: one line per node in tree order, a tab per level, CR LF, in cp1251.
TEST_F(DescriptionFormTest, SaveWritesTheTree)
{
    const QString path = QDir(TempProgramHome::Path()).filePath(QStringLiteral("tree"));
    dialogs->QueueFile(path); // no extension typed: ".txt" is added
    ASSERT_NE(WithReference([] { ClothingForm()->ShowDescriptionForm(); },
                            [&](DescriptionForm *r) { QTest::mouseClick(r->SpeedButton2, Qt::LeftButton); }),
              nullptr);
    // Looked up by kind, so other dialogs in the log do not matter; the iterator is checked
    // against the end before it is used.
    const auto saveDialog = std::find_if(dialogs->Log().begin(), dialogs->Log().end(),
                                         [](const ScriptedDialogs::Shown &s) { return s.kind == "save"; });
    ASSERT_NE(saveDialog, dialogs->Log().end());
    EXPECT_EQ(saveDialog->filter, QStringLiteral("Текстовый файл (*.txt)|*.txt"));
    EXPECT_EQ(saveDialog->fileName, QStringLiteral("ТН ВЭД Quodrelin"));
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());

    QFile file(path + QStringLiteral(".txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    QStringList lines = FromCp1251(bytes).split(QStringLiteral("\r\n"));
    // The file ends with CR LF, so split leaves an empty last entry: "a", CR LF, "b", CR LF gives
    // three parts. Without this the count would be one more than the nodes.
    lines.removeLast();
    ASSERT_EQ(lines.size(), 430);
    int deepest = 0;
    for (const QString &line : lines) {
        int tabs = 0;
        while (line.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        deepest = std::max(deepest, tabs);
    }
    // Top nodes have no tab, so six tabs mean seven levels.
    EXPECT_EQ(deepest, 6);
    EXPECT_EQ(lines.at(5), QStringLiteral("43: Натуральный и искусственный мех; изделия из него"));
    EXPECT_EQ(lines.at(6), QStringLiteral("\t") + kFur);
    // The lines keep their leading tabs, so this compares the depth of every node as well as its
    // text and order.
    EXPECT_EQ(lines, lp::List("tnved_tree"));
}

// A cancelled dialog does nothing; a file that can't be written is reported and leaves
// the file that was there as it was.
TEST_F(DescriptionFormTest, FailedSaveLeavesTheOldFile)
{
    const QDir home(TempProgramHome::Path());
    // A name the file system takes but its temporary file beside it does not.
    const QString longName = home.filePath(QString(245, QLatin1Char('x')) + QStringLiteral(".txt"));
    const QString readOnlyFolder = home.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(home.mkpath(QStringLiteral("locked")));
    const QString locked = readOnlyFolder + QStringLiteral("/tree.txt");
    // Both files are written while the folder still accepts new ones; each is flushed and closed
    // as old goes out of scope.
    for (const QString &existing : {longName, locked}) {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    // Without write permission the file inside can still be read, but no file can be created
    // beside it or renamed over it.
    QFile::setPermissions(readOnlyFolder, QFile::ReadOwner | QFile::ExeOwner);
    const bool root = QFileInfo(readOnlyFolder).isWritable(); // root writes anyway

    const struct {
        const char *name;
        QString path;
    } cases[] = {
        {"cancelled", QString()},
        {"missing folder", home.filePath(QStringLiteral("missing/tree.txt"))},
        {"name too long for its temporary file", longName},
        {"read-only folder", locked},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Permission bits do not stop root, so the save would succeed and the expected message
        // would not come.
        if (root && c.path == locked)
            continue;
        // Drops what the previous case left, so the message check below sees this case alone. It
        // has to precede QueueFile, or the new answer could be dropped too.
        dialogs->Clear();
        dialogs->QueueFile(c.path);
        ASSERT_NE(WithReference([] { ClothingForm()->ShowDescriptionForm(); },
                                [&](DescriptionForm *r) { QTest::mouseClick(r->SpeedButton2, Qt::LeftButton); }),
                  nullptr);
        // Cancelling must stay silent; each of the other cases must give exactly one message.
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                  c.path.isEmpty() ? QStringList() : QStringList{QStringLiteral("Ошибка создания файла")});
        if (c.path.isEmpty())
            continue;
        QFile file(c.path);
        // The long name and the locked file exist and must still hold their old bytes. In the
        // missing folder nothing can be opened, and the failed save must not have created the
        // file.
        if (file.open(QIODevice::ReadOnly))
            EXPECT_EQ(file.readAll(), QByteArray("old\r\n"));
        else
            EXPECT_FALSE(QFile::exists(c.path));
    }
    // Write permission is given back so that the folder's contents can be removed later. The
    // listing then shows that no temporary file was left beside tree.txt.
    QFile::setPermissions(readOnlyFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(readOnlyFolder).entryList(QDir::Files), QStringList{QStringLiteral("tree.txt")});
}

// The log lines of the window's creation while the program log is on. The reference is made
// with its card form, the first time the user opens that form, not at the program's start.
TEST_F(DescriptionFormTest, CreationIsLogged)
{
    // SetUp has already started the program. It is stopped so that the empty log file is in place
    // before the second start, which the assert then expects to have logging on.
    Stop();
    WriteProgramFile(QStringLiteral("Korvana.log"), QByteArray());
    StartWith(QString());
    ASSERT_TRUE(LogEnabled);
    EXPECT_FALSE(FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log"))).contains(QStringLiteral("Quodrelin")));
    // An empty lambda is enough: opening the card form is what creates the reference and writes
    // the lines.
    ASSERT_NE(WithForm([](CardForm *) {}), nullptr);
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("Korvana.log")));
    const qsizetype creating = log.indexOf(QStringLiteral("Создание формы ТН ВЭД Quodrelin"));
    ASSERT_GE(creating, 0) << log.toStdString();
    // indexOf gives -1 for a missing text, so this fails both when the second line is absent and
    // when it comes before the first.
    EXPECT_GT(log.indexOf(QStringLiteral("Форма ТН ВЭД Quodrelin создана")), creating);
}

// The card editor and the introduction page offer the one list of countries.
TEST_F(DescriptionFormTest, CountriesOfTheCardEditorAndTheIntroductionPage)
{
    CardForm *shown = WithForm([&](CardForm *form) {
        QComboBox *card = Box(form, "ACcbCountry");
        ASSERT_NE(card, nullptr);
        QStringList offered;
        for (int i = 0; i < card->count(); ++i)
            offered << card->itemText(i);
        // List equality covers the order and the number of entries, not just which countries are
        // offered.
        EXPECT_EQ(offered, OksmCountryItems());
        QStringList introduction;
        for (int i = 0; i < m->tsIntroduse->ACcbCountry->count(); ++i)
            introduction << m->tsIntroduse->ACcbCountry->itemText(i);
        EXPECT_EQ(introduction, offered);
        // Two empty lists would be equal as well; one known entry shows that there is something to
        // offer.
        EXPECT_TRUE(offered.contains(QStringLiteral("643: РОССИЯ (RU|RUS)")));
    });
    ASSERT_NE(shown, nullptr);
}

} // namespace
