/*
 * Drives the settings, administrator and about windows and the openers in the main window as a
 * user would, then checks what is shown and what reaches the settings files. The settings and
 * administrator tests work on a form of their own, while the opener tests start the whole program
 * and go through its menu and buttons. Administrator state lives in two places, the system
 * settings file and the globals AdminPassword and PrintJournalFile, and the tests check that the
 * two agree. The redirection of the system file has to be in place before a test writes to it or
 * calls Start().
 */
#include "app/about_box.h"
#include "app/admin_form.h"
#include "app/markirovka.h"
#include "app/settings_form.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/system_settings.h"
#include "support/program_test.h"
#include "support/system_settings_scope.h"
#include "support/test_text.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>
#include <optional>

namespace {

// The system-wide settings file lives in a folder of its own, apart from the
// program folder.
class SystemSettingsTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The folder is shared by all tests of the suite, so a file left by an earlier one is
        // removed; several tests rely on starting without any.
        QFile::remove(File());
        m_system.emplace(File());
    }

    void TearDown() override
    {
        // The redirection is lifted last, so the base class still cleans up with the settings path
        // pointing at the test file.
        ProgramTest::TearDown();
        m_system.reset();
    }

    std::optional<SystemSettingsScope> m_system;

    static QString File() { return s_dir.path() + QStringLiteral("/system.ini"); }
    // The whole file decoded from CP1251. A file that can't be opened gives an empty string, the
    // same as an empty file, so tests that care about the difference ask QFile::exists().
    static QString FileText()
    {
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? FromCp1251(f.readAll()) : QString();
    }

    static QTemporaryDir s_dir;
};

QTemporaryDir SystemSettingsTest::s_dir;

// -- application settings window ---------------------------------------------

using SettingsFormTest = ProgramTest;

TEST_F(SettingsFormTest, ShowsTheSavedResolutionOrTheDefault)
{
    // A value that isn't a positive whole number, such as "3o0" with a letter o or "-150", falls
    // back to 200, while a key that is present but empty stays empty. A missing Progress counts as
    // switched on.
    const struct {
        const char *settings;
        const char *shown;
        bool progress;
    } cases[] = {
        {"", "200", true},
        {"[Application]\nPdfDpi=300\nProgress=0\n", "300", false},
        {"[Application]\nPdfDpi=3o0\n", "200", true},
        {"[Application]\nPdfDpi=\nProgress=1\n", "", true},
        {"[Application]\nPdfDpi=-150\n", "200", true},
    };
    for (const auto &c : cases) {
        // The settings are written before the form is built, and each case gets a fresh form, so
        // nothing carries over from the case before.
        WriteSettings(U(c.settings));
        TSettingsForm form;
        form.show();
        EXPECT_EQ(form.cbPdfDpi->currentText(), U(c.shown)) << c.settings;
        EXPECT_EQ(form.cbPrintProgress->isChecked(), c.progress) << c.settings;
    }
}

TEST_F(SettingsFormTest, TypingKeepsOnlyDigits)
{
    TSettingsForm form;
    form.show();
    QLineEdit *edit = form.cbPdfDpi->lineEdit();
    edit->clear();
    // Of the six characters typed, the letter, the minus and the blank are dropped, which leaves
    // "300".
    QTest::keyClicks(edit, QStringLiteral("3a0-0 "));
    EXPECT_EQ(edit->text(), QStringLiteral("300"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("30"));
    // The keys go to the combo box this time, not to its line edit, and must pass the same filter:
    // "30" followed by "x5" gives "305".
    QTest::keyClicks(form.cbPdfDpi, QStringLiteral("x5"));
    EXPECT_EQ(edit->text(), QStringLiteral("305"));
}

TEST_F(SettingsFormTest, SavingWritesBothValuesAndCloses)
{
    WriteSettings(QStringLiteral("[Application]\nPdfDpi=300\n"));
    TSettingsForm form;
    form.show();
    // An empty resolution is a value that may be saved, unlike the "30 0" of the next test.
    form.cbPdfDpi->setCurrentText(QString());
    form.cbPrintProgress->setChecked(false);
    QTest::mouseClick(form.sbSave, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    TIniFile ini(SettingsFileName());
    // ValueExists() tells an empty value from a missing key, and the default "x" below would show
    // up if the key were not found.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Application"), QStringLiteral("PdfDpi")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Application"), QStringLiteral("PdfDpi"), QStringLiteral("x")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Application"), QStringLiteral("Progress"), QString()),
              QStringLiteral("0"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(SettingsFormTest, ANonNumberIsRefusedAndTheWindowStays)
{
    WriteSettings(QStringLiteral("[Application]\nPdfDpi=300\n"));
    const QString before = Settings();
    TSettingsForm form;
    form.show();
    form.cbPdfDpi->setCurrentText(QStringLiteral("30 0")); // pasted, not typed
    QTest::mouseClick(form.sbSave, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{U("Разрешение должно быть целым числом")});
    // The field goes back to the default 200, not to the saved 300, and the file keeps the 300.
    EXPECT_EQ(form.cbPdfDpi->currentText(), QStringLiteral("200"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Settings(), before);
}

TEST_F(SettingsFormTest, ClosingWithoutSavingLeavesTheFileAsItWas)
{
    WriteSettings(QStringLiteral("[Application]\nPdfDpi=300\nProgress=1\n"));
    // Raw bytes are compared, so even a rewrite with the same values in another layout would be
    // noticed.
    const QByteArray before = ReadProgramFile(QStringLiteral("Korvana.ini"));
    TSettingsForm form;
    form.show();
    form.cbPdfDpi->setCurrentText(QStringLiteral("600"));
    form.cbPrintProgress->setChecked(false);
    QTest::mouseClick(form.csClose, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
}

// -- openers of the main window ----------------------------------------------

class OpenersTest : public SystemSettingsTest
{
protected:
    // Opens as the user does; the class and title of the modal window it showed, which is then closed.
    QString ModalOf(const std::function<void()> &open, QString *title)
    {
        QString seen;
        // open() blocks for as long as a modal window is up, so the look at it is queued first and
        // runs in that window's event loop. When no modal window is active at that moment, the
        // result is empty and the title keeps its former value.
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (w) {
                seen = QString::fromLatin1(w->metaObject()->className());
                *title = w->windowTitle();
                // The about box is the one window whose link is checked too; its label is read
                // here, while the box is still open.
                if (auto *about = qobject_cast<TAboutBox *>(w))
                    site = about->Label2->text();
                // Ends the modal loop, which lets open() return to the caller.
                w->close();
            }
        });
        open();
        return seen;
    }
    QString site;
};

TEST_F(OpenersTest, MenuAndButtonsOpenTheirWindows)
{
    Start();
    QString title;
    TMarkirovka *m = Markirovka;
    EXPECT_EQ(ModalOf([m] { m->N6->trigger(); }, &title), QStringLiteral("TAboutBox"));
    EXPECT_EQ(title, U("О программе"));
    // Only the scheme and the ending of the link are fixed here, so the host may change without
    // breaking the test.
    EXPECT_TRUE(site.startsWith(QStringLiteral("https://")) && site.endsWith(QStringLiteral("/korvana/")))
        << site.toStdString();

    EXPECT_EQ(ModalOf([m] { QTest::mouseClick(m->sbSettings, Qt::LeftButton); }, &title),
              QStringLiteral("TSettingsForm"));
    EXPECT_EQ(title, U("Расширенные настройки приложения"));

    m->N8->setVisible(true); // the item a privileged account sees
    EXPECT_EQ(ModalOf([m] { m->N8->trigger(); }, &title), QStringLiteral("TAdminForm"));
    EXPECT_EQ(title, U("Ввод пароля администратора"));
    EXPECT_FALSE(AdminForm->isVisible()); // one instance, kept after closing

    // The update item is checked for its caption and its place in the help menu, but not
    // triggered.
    auto *help = Control<QMenu>(Markirovka, "nHelp");
    auto *check = Control<QAction>(Markirovka, "N12");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), U("Проверить обновления"));
    EXPECT_TRUE(help->actions().contains(check));
}

// The national-system window opens beside the main window, not modally; its
// tool-bar button waits for the hourglass, its menu item does not.
TEST_F(OpenersTest, NationalSystemWindowFromTheMenuAndTheToolBar)
{
    Start();
    TMarkirovka *m = Markirovka;
    EXPECT_EQ(m->N4->text(), U("Честный знак"));
    EXPECT_EQ(m->sbChZ->toolTip(), U("Прямая работа с ГИС МТ (Честный знак)"));
    ASSERT_FALSE(SUZ_Form->isVisible());

    m->N4->trigger();
    EXPECT_TRUE(SUZ_Form->isVisible());
    EXPECT_EQ(SUZ_Form->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Hidden again after each step, so that the next visibility check proves its own opener worked
    // and doesn't see a window left from before.
    SUZ_Form->hide();

    QTest::mouseClick(m->sbChZ, Qt::LeftButton);
    EXPECT_TRUE(SUZ_Form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    SUZ_Form->hide();

    {
        // The braces limit the busy state to these two attempts. The button comes first, because
        // once the menu item has shown the window an ignored click could no longer be told from an
        // obeyed one.
        HourglassScope busy;
        QTest::mouseClick(m->sbChZ, Qt::LeftButton);
        EXPECT_FALSE(SUZ_Form->isVisible());
        m->N4->trigger();
        EXPECT_TRUE(SUZ_Form->isVisible());
    }
    SUZ_Form->hide();
}

// The openers of the catalogue's windows beside the national-system opener stay enabled
// whatever a group choice, the control state or a lock of the window does.
TEST_F(OpenersTest, CatalogueOpenersStayEnabled)
{
    Start();
    TMarkirovka *m = Markirovka;
    const struct {
        const char *name;
        const char *caption;
    } items[] = {{"GTIN1", "Расширенное описание GTIN"}, {"nAnalogAdd", "Создать карточку по аналогу"}};
    // The same checks run after four different steps, and the trace puts the step's name into a
    // failure message. ASSERT_NE leaves just the lambda, so the later steps still run after a
    // missing control.
    const auto expectEnabled = [&](const char *when) {
        SCOPED_TRACE(when);
        for (const auto &i : items) {
            auto *item = Control<QAction>(m, i.name);
            ASSERT_NE(item, nullptr) << i.name;
            EXPECT_EQ(item->text(), U(i.caption));
            EXPECT_TRUE(item->isEnabled()) << i.name;
        }
        auto *full = Control<QWidget>(m, "sbFullTovar");
        ASSERT_NE(full, nullptr);
        EXPECT_TRUE(full->isEnabled());
        EXPECT_TRUE(m->N4->isEnabled());
        EXPECT_TRUE(m->sbChZ->isEnabled());
    };
    expectEnabled("at start");
    // Setting the index in code doesn't emit the combo box's activated signal, so the handler of a
    // user's choice is called directly.
    m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(U("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ")));
    m->cbGruppSelect();
    expectEnabled("after a group choice");
    // EnableButton() is called by hand after the cell is filled, so that the control state is
    // worked out with a code in the table.
    m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000000215abcdefghijk"));
    m->EnableButton();
    expectEnabled("with codes in the table");
    m->LockMainWindow();
    m->UnlockMainWindow();
    expectEnabled("after a lock");
}

TEST_F(OpenersTest, FirstShowingReadsTheSystemSettings)
{
    const QString stored = HashAdminPassword(QStringLiteral("admin"));
    // Stored before Start(), since the globals checked below are filled when the main window is
    // first shown. The Cyrillic path also shows that non-Latin text survives the trip through the
    // file.
    WriteSystemValue(QStringLiteral("ID_v"), stored);
    WriteSystemValue(QStringLiteral("ID_Path"), U("/var/log/печать.log"));
    Start();
    EXPECT_EQ(AdminPassword, stored);
    EXPECT_EQ(PrintJournalFile, U("/var/log/печать.log"));
}

// -- administrator password --------------------------------------------------

class AdminFormTest : public SystemSettingsTest
{
protected:
    void Ok() { QTest::mouseClick(form.BitBtn1, Qt::LeftButton); }
    // Puts a known password in place as if it had been set earlier. These tests don't start the
    // program, so nothing would load the file into the globals, and both have to be filled here.
    void SetPassword(const QString &password, const QString &journal)
    {
        // Hashed once and used for both places: a second call would draw another salt and give a
        // different string.
        AdminPassword = HashAdminPassword(password);
        PrintJournalFile = journal;
        WriteSystemValue(QStringLiteral("ID_v"), AdminPassword);
        WriteSystemValue(QStringLiteral("ID_Path"), journal);
    }
    QString Value(const char *name) { return ReadSystemValue(QString::fromLatin1(name)); }

    // Built together with the fixture, so before SetUp() redirects the system settings; the tests
    // therefore prepare the file and the globals first and show the form afterwards.
    TAdminForm form;
};

const QString kSecret = QStringLiteral("Пароль-42!");

TEST_F(AdminFormTest, FirstUseStoresOnlyTheHash)
{
    // With AdminPassword empty the form takes the typed password as a new one and asks for it
    // twice before it shows the journal panel.
    form.show();
    EXPECT_TRUE(form.Panel1->isVisible());
    EXPECT_FALSE(form.Panel3->isVisible());
    EXPECT_FALSE(form.Panel4->isVisible());
    EXPECT_EQ(form.edParol->echoMode(), QLineEdit::Password);
    form.edParol->setText(kSecret);
    Ok();
    EXPECT_FALSE(form.Panel1->isVisible());
    EXPECT_TRUE(form.Panel3->isVisible());
    form.edParolDuble->setText(kSecret);
    Ok(); // no journal file yet: nothing is written
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Panel4->isVisible());
    EXPECT_FALSE(form.Panel3->isVisible());
    EXPECT_FALSE(QFile::exists(File()));
    form.Edit1->setText(QStringLiteral("/srv/journal/print.log"));
    Ok();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    const QString stored = Value("ID_v");
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2$600000$"))) << stored.toStdString();
    const QStringList parts = stored.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[2].size(), 32); // 16-byte salt
    EXPECT_EQ(parts[3].size(), 64); // SHA-256
    EXPECT_EQ(Value("ID_Path"), QStringLiteral("/srv/journal/print.log"));
    EXPECT_FALSE(FileText().contains(kSecret));
    // The Latin tail is searched for separately, since it would be found even if the Cyrillic part
    // had been written in another encoding and decoded to other letters.
    EXPECT_FALSE(FileText().contains(QStringLiteral("42!")));
    // A successful save updates the globals along with the file, so the new password counts at
    // once without a restart.
    EXPECT_EQ(AdminPassword, stored);
    EXPECT_EQ(PrintJournalFile, QStringLiteral("/srv/journal/print.log"));
    EXPECT_TRUE(AdminPasswordMatches(kSecret, AdminPassword));
}

TEST_F(AdminFormTest, FirstUseWithDifferingPasswordsWritesNothing)
{
    const struct {
        const char *first;
        const char *repeat;
    } cases[] = {{"abc", "abd"}, {"abc", ""}, {"", ""}};
    // One form serves all the cases, so each also shows that the refusal before it left nothing
    // behind. Two empty passwords are equal and still refused, with the same message as differing
    // ones.
    for (const auto &c : cases) {
        dialogs->Clear();
        form.show();
        form.edParol->setText(U(c.first));
        Ok();
        form.edParolDuble->setText(U(c.repeat));
        Ok();
        EXPECT_FALSE(form.isVisible()) << c.first << "/" << c.repeat;
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Введенные пароли не совпадают!")});
        // Both fields are emptied on refusal, so a rejected password doesn't wait in the form for
        // its next showing.
        EXPECT_TRUE(form.edParol->text().isEmpty());
        EXPECT_TRUE(form.edParolDuble->text().isEmpty());
        EXPECT_FALSE(QFile::exists(File()));
        EXPECT_TRUE(AdminPassword.isEmpty());
    }
}

TEST_F(AdminFormTest, WrongPasswordClosesWithoutAWord)
{
    SetPassword(kSecret, QStringLiteral("/srv/old.log"));
    // Comparing the whole text catches a change to either value, not just to the hash.
    const QString before = FileText();
    form.show();
    // One digit away from the right password, which is enough to close the form without a message.
    form.edParol->setText(QStringLiteral("Пароль-43!"));
    Ok();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Panel4->isVisible());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(PrintJournalFile, QStringLiteral("/srv/old.log"));
}

TEST_F(AdminFormTest, RightPasswordLetsTheJournalFileChange)
{
    SetPassword(kSecret, QStringLiteral("/srv/old.log"));
    const QString stored = Value("ID_v");
    const struct {
        const char *typed; // into Edit1 after the first "ОК"
        const char *journal;
    } cases[] = {{"", "/srv/old.log"}, {"/srv/new.log", "/srv/new.log"}};
    // The order matters: the first case empties the field and must keep /srv/old.log, which is
    // what the second case finds in the field before it types a new path.
    for (const auto &c : cases) {
        form.show();
        EXPECT_TRUE(form.edParol->text().isEmpty());
        form.edParol->setText(kSecret);
        Ok();
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.Panel1->isVisible());
        EXPECT_TRUE(form.Panel4->isVisible());
        EXPECT_EQ(form.Edit1->text(), PrintJournalFile);
        form.Edit1->setText(U(c.typed));
        Ok();
        EXPECT_FALSE(form.isVisible()) << c.typed;
        EXPECT_EQ(Value("ID_Path"), U(c.journal));
        EXPECT_EQ(PrintJournalFile, U(c.journal));
        // Changing the journal file must not hash the password again; that would draw a new salt,
        // and the stored string would differ.
        EXPECT_EQ(Value("ID_v"), stored);
    }
    EXPECT_FALSE(FileText().contains(kSecret));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(AdminFormTest, EveryShowingStartsFromThePasswordPanel)
{
    form.show();
    form.edParol->setText(QStringLiteral("abc"));
    Ok();
    form.edParolDuble->setText(QStringLiteral("abc"));
    // Left halfway, at the repeat: nothing is saved, and the next showing must not go on from the
    // panel where this one stopped.
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(QFile::exists(File()));

    form.show();
    EXPECT_TRUE(form.Panel1->isVisible());
    EXPECT_FALSE(form.Panel3->isVisible());
    EXPECT_TRUE(form.edParol->text().isEmpty());
    EXPECT_TRUE(form.edParolDuble->text().isEmpty());
    // A different password than before is taken as a first one, since the abandoned "abc" was not
    // stored.
    form.edParol->setText(QStringLiteral("xyz"));
    Ok();
    EXPECT_TRUE(form.Panel3->isVisible()); // asks for the repeat again
}

TEST_F(AdminFormTest, BrowseButtonFillsTheJournalField)
{
    // One file name is queued, without a suffix, and arrives in the field with ".log" added. The
    // second click finds the queue empty, which stands for a cancelled dialog.
    dialogs->QueueFile(QStringLiteral("/srv/journal/print"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("/srv/journal/print.log"));
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs->Log()[0].text, U("Выбор файла для ведения лога печати"));
    QTest::mouseClick(form.Button1, Qt::LeftButton); // cancelled: the field stays
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("/srv/journal/print.log"));
}

TEST_F(AdminFormTest, ARefusedWriteRaisesAndKeepsThePasswordUnset)
{
    // A folder that can't be made, whoever runs the test: its parent is a file.
    const QString blocker = s_dir.path() + QStringLiteral("/blocker");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Replaces the path set up by the fixture with one below a plain file, where no folder can be
    // created even by a privileged account.
    qputenv("KORVANA_SYSTEM_SETTINGS", QFile::encodeName(blocker + QStringLiteral("/sub/system.ini")));
    form.show();
    form.edParol->setText(kSecret);
    Ok();
    form.edParolDuble->setText(kSecret);
    Ok();
    form.Edit1->setText(QStringLiteral("/srv/print.log"));
    // The handler is called directly here so that the exception comes straight back to the test; a
    // mouse click would take it through Qt's event handling.
    EXPECT_THROW(form.BitBtn1Click(), ESystemSettingsError);
    // The globals stay empty when the write fails. Otherwise the running program would go by a
    // password that is gone after the next start.
    EXPECT_TRUE(AdminPassword.isEmpty());
    EXPECT_TRUE(PrintJournalFile.isEmpty());
    // Through the event loop the error reaches the default message box.
    Ok();
    ASSERT_EQ(dialogs->Texts().size(), 1);
    // The form is still open on the journal panel, so the click tries the write again, and the
    // message names the value that couldn't be stored.
    EXPECT_TRUE(dialogs->Texts()[0].contains(QStringLiteral("ID_v"))) << dialogs->Texts()[0].toStdString();
    // The folder is shared with the later tests of the suite, so the blocking file is taken away.
    QFile::remove(blocker);
}

TEST(AdminPasswordHash, OnlyTheRightPasswordMatchesAWellFormedHash)
{
    const QString a = HashAdminPassword(QStringLiteral("secret"));
    const QString b = HashAdminPassword(QStringLiteral("secret"));
    // Two hashes of the same password differ, so stored strings can't be compared with each other;
    // AdminPasswordMatches() has to hash again with the salt kept in the string.
    EXPECT_NE(a, b); // salted
    EXPECT_TRUE(AdminPasswordMatches(QStringLiteral("secret"), a));
    EXPECT_TRUE(AdminPasswordMatches(QStringLiteral("secret"), b));
    EXPECT_FALSE(AdminPasswordMatches(QStringLiteral("Secret"), a));
    EXPECT_FALSE(AdminPasswordMatches(QString(), a));

    const QStringList parts = a.split(QLatin1Char('$'));
    // Stored strings that must be refused: empty, plain text, a missing part, another scheme, a
    // count of zero, a count too large for 32 bits, a salt that isn't hex, a hash one digit short
    // and a hash of a single byte. A comparison over the stored length alone would let about one
    // password in 256 match the last.
    const QString damaged[] = {
        QString(),
        QStringLiteral("secret"), // a password kept as typed is not accepted
        QStringLiteral("pbkdf2$100000$") + parts[2],
        QStringLiteral("sha1$100000$") + parts[2] + QLatin1Char('$') + parts[3],
        QStringLiteral("pbkdf2$0$") + parts[2] + QLatin1Char('$') + parts[3],
        QStringLiteral("pbkdf2$99999999999$") + parts[2] + QLatin1Char('$') + parts[3],
        QStringLiteral("pbkdf2$100000$zz$") + parts[3],
        QStringLiteral("pbkdf2$100000$") + parts[2] + QStringLiteral("$") + parts[3].left(63),
        QStringLiteral("pbkdf2$100000$") + parts[2] + QStringLiteral("$00"),
    };
    for (const QString &stored : damaged)
        EXPECT_FALSE(AdminPasswordMatches(QStringLiteral("secret"), stored)) << stored.toStdString();
}

} // namespace
