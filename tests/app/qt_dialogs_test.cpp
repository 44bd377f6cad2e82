// The program's own dialogs, as the user meets them when no test script answers: Qt's
// file dialogs and message boxes.
#include "codes/codes_test.h"

#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

class QtDialogsTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        // The scripted dialogs step aside: the program shows its real ones.
        SetDialogs(nullptr);
    }
    void TearDown() override
    {
        SetDialogs(dialogs.get());
        CodesTest::TearDown();
    }

    // Runs `act` on every message box that opens while `open` runs.
    static void OnEachBox(const std::function<void()> &open, const std::function<void(QMessageBox *)> &act)
    {
        QPointer<QMessageBox> last;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == last || !box->isVisible())
                return;
            last = box;
            act(box);
        });
        timer.start();
        open();
    }

    // The files the open dialog lists in its folder, once it has read at least `atLeast`.
    static QStringList Listed(QFileDialog *dialog, int atLeast)
    {
        auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
        if (!view)
            return {};
        const QDir folder = dialog->directory();
        QStringList names;
        // The caller checks what was listed.
        (void)QTest::qWaitFor(
            [&] {
                names.clear();
                const QModelIndex root = view->rootIndex();
                for (int r = 0; r < view->model()->rowCount(root); ++r) {
                    const QString name = view->model()->index(r, 0, root).data().toString();
                    if (QFileInfo(folder.filePath(name)).isFile())
                        names << name;
                }
                return names.size() >= atLeast;
            },
            5000);
        names.sort();
        return names;
    }
};

// Each file kind shows its caption once; the first opens in the program folder and lists
// the files of both its patterns; the next dialog without a folder of its own opens where
// the last file was chosen.
TEST_F(QtDialogsTest, FileDialogsShowEachCaptionOnceAndStartWhereTheLastFileWasChosen)
{
    const QString home = QDir(TempProgramHome::Path()).canonicalPath();
    WriteFile(QStringLiteral("a.csv"), "x");
    WriteFile(QStringLiteral("b.txt"), "x");
    WriteFile(QStringLiteral("c.xml"), "x");
    const QString chosen = WriteFile(QStringLiteral("in/codes.csv"), "0104601234567890215abcdefghijkl\r\n");

    QStringList kinds;
    QString folder;
    QStringList listed;
    WithModal([&] { m->sbOpenCsv->click(); },
              [&](QWidget *w) {
                  auto *dialog = qobject_cast<QFileDialog *>(w);
                  ASSERT_NE(dialog, nullptr);
                  auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                  ASSERT_NE(combo, nullptr);
                  for (int i = 0; i < combo->count(); ++i)
                      kinds << combo->itemText(i);
                  folder = QDir(dialog->directory()).canonicalPath();
                  listed = Listed(dialog, 2);
                  // The user types the file's path and presses the dialog's Open.
                  auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                  auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                  ASSERT_TRUE(name && buttons);
                  name->setText(chosen);
                  buttons->button(QDialogButtonBox::Open)->click();
              });
    EXPECT_EQ(kinds,
              (QStringList{"Файлы полученные из СУЗ ЧЗ (*.csv, *.txt)", "Файлы полученные из Контур.Маркировка (*.csv)",
                           "Файлы полученные из Платформа.ОФД (*.csv)",
                           "Коды из документов \"Честного знака\" или УПД (*.xml)",
                           "Коды, сохраненные из Excel (*.csv, *.txt)",
                           "Коды, сохраненные из 1С (со скобками)(*.csv, *.txt)", "Коды, полученные по API(*.json)"}));
    EXPECT_EQ(folder, home);
    EXPECT_EQ(listed, (QStringList{"a.csv", "b.txt"}));
    ASSERT_EQ(Column(1), QStringList{QStringLiteral("0104601234567890215abcdefghijkl")});

    // "Сохранить таблицу в Excel" gives no folder.
    QStringList saveKinds;
    WithModal([&] { Control<QToolButton>(m, "sbSaveXlsx")->click(); },
              [&](QWidget *w) {
                  auto *dialog = qobject_cast<QFileDialog *>(w);
                  ASSERT_NE(dialog, nullptr);
                  folder = QDir(dialog->directory()).canonicalPath();
                  auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                  ASSERT_NE(combo, nullptr);
                  for (int i = 0; i < combo->count(); ++i)
                      saveKinds << combo->itemText(i);
                  auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                  ASSERT_NE(buttons, nullptr);
                  buttons->button(QDialogButtonBox::Cancel)->click();
              });
    EXPECT_EQ(folder, home + QStringLiteral("/in"));
    EXPECT_EQ(saveKinds, QStringList{QStringLiteral("Таблица в формате Excel (*.xlsx)")});
}

// The duplicate question has no Cancel of Qt's own: Escape and the window's close button
// are its "ОТМЕНА", which ends the walk with nothing removed.
TEST_F(QtDialogsTest, EscapeAndTheCloseButtonAnswerTheDuplicateQuestionWithItsCancel)
{
    const std::function<void(QMessageBox *)> ways[] = {
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QMessageBox *box) { box->close(); },
    };
    for (const auto &leave : ways) {
        FillCodes({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")});
        QStringList buttons;
        bool left = false;
        int asked = 0;
        OnEachBox([&] { m->nDuble->trigger(); },
                  [&](QMessageBox *box) {
                      if (box->windowTitle() != QStringLiteral("Обнаружены дубли кодов маркировки")) {
                          box->buttons().value(0)->click(); // a message after the walk
                          return;
                      }
                      if (++asked == 1) {
                          for (QAbstractButton *b : box->buttons())
                              buttons << b->text();
                          leave(box);
                          left = !box->isVisible();
                      }
                      // Still asking: the walk must end, so the test does.
                      for (QAbstractButton *b : box->buttons())
                          if (box->isVisible() && b->text() == QStringLiteral("ОТМЕНА"))
                              b->click();
                  });
        EXPECT_EQ(buttons, (QStringList{"ДА", "ДА для всех", "НЕТ", "ОТМЕНА"}));
        EXPECT_TRUE(left);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Column(1), (QStringList{"A", "B", "A", "B"}));
    }
}

} // namespace
