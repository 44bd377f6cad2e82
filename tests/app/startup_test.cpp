// Start-up with a settings file that can't be written.
#include "app/markirovka.h"
#include "app/mod_form.h"
#include "app/settings_form.h"
#include "app/windows.h"
#include "documents/shipment_page.h"
#include "labels/label_print_page.h"
#include "platform/ini_file.h"
#include "platform/user_error.h"
#include "support/file_size_limit.h"
#include "support/program_test.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest/QTest>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

// The one notice of a run whose settings can't be kept: which file, why, in Russian.
QString StartRefused(const QString &reason)
{
    return QStringLiteral("Настройки программы не сохранены: не удалось записать файл ")
           + QDir::toNativeSeparators(SettingsFileName()) + QStringLiteral(".\r\n") + reason
           + QStringLiteral("\r\nРабота продолжается, но изменённые настройки не будут запомнены.");
}

using StartupTest = ProgramTest;

TEST_F(StartupTest, ASettingsFileThatCantBeWrittenIsReportedAndTheProgramRunsOn)
{
    // A folder in its place: no write succeeds, whoever runs the program.
    ASSERT_TRUE(QDir(TempProgramHome::Path()).mkdir(QStringLiteral("Korvana.ini")));
    Start();
    EXPECT_EQ(dialogs->Texts(), QStringList{StartRefused(QStringLiteral("Ошибка записи на диск."))});
    ASSERT_NE(Markirovka, nullptr);
    EXPECT_TRUE(Markirovka->isVisible());
    EXPECT_NE(ModFrm, nullptr); // every window was made

    // Later a refused write does not stop its handler, and the user, told once, is not told
    // again in this run.
    dialogs->Clear();
    bool stayedOpen = true;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TSettingsForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->sbSave, Qt::LeftButton);
        stayedOpen = form->isVisible();
        form->reject();
    });
    QTest::mouseClick(Control<QToolButton>(Markirovka, "sbSettings"), Qt::LeftButton);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_TRUE(Markirovka->isVisible());
}

// Qt's own texts in the program's dialogs (the buttons of a question, the file dialog)
// are Russian from the start.
TEST_F(StartupTest, QtsOwnDialogTextsAreRussian)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(file))
        GTEST_SKIP() << "Qt's Russian translation is not installed: " << file.toStdString();
    Start();
    const QList<QTranslator *> translators = qApp->findChildren<QTranslator *>();
    ASSERT_EQ(translators.size(), 1);
    EXPECT_TRUE(translators[0]->language().startsWith(QLatin1String("ru"))) << translators[0]->language().toStdString();
    const struct {
        const char *context;
        const char *text;
        QString russian;
    } texts[] = {
        {"QPlatformTheme", "&Yes", QStringLiteral("&Да")},
        {"QPlatformTheme", "&No", QStringLiteral("&Нет")},
        {"QPlatformTheme", "Cancel", QStringLiteral("Отмена")},
        {"QFileDialog", "Open", QStringLiteral("Открыть")},
    };
    for (const auto &t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.text), t.russian) << t.text;
}

// An object whose event handler fails as a handler of the program may.
class FailingHandler : public QObject
{
public:
    explicit FailingHandler(std::function<void()> fail) : m_fail(std::move(fail)) { }
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            m_fail();
        return QObject::event(e);
    }

private:
    std::function<void()> m_fail;
};

// A handler's error reaches the user in the program's words; a library's or the system's
// own text (often English) does not reach a window.
TEST_F(StartupTest, AHandlersErrorIsShownInTheProgramsWords)
{
    Start();
    const QString failed = QStringLiteral("Внутренняя ошибка программы: действие не выполнено.");
    const struct {
        const char *name;
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {"library error", [] { throw std::runtime_error("basic_string::_M_create"); }, failed},
        {"conversion", [] { throw std::invalid_argument("'29000000000x' is not a valid integer value"); }, failed},
        {"not an exception", [] { throw 42; }, failed},
        {"out of memory", [] { throw std::bad_alloc(); },
         QStringLiteral("Недостаточно памяти для выполнения действия. Действие не выполнено.")},
        {"the program's own words", [] { throw EUserError(QStringLiteral("Порт COM3 занят"), "port busy"); },
         QStringLiteral("Порт COM3 занят")},
        {"a card file refused",
         [] { TIniFile(TempProgramHome::Path()).WriteString(QStringLiteral("S"), QStringLiteral("k"), QString()); },
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        FailingHandler handler(c.fail);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&handler, &event);
        const QStringList shown = dialogs->Texts();
        ASSERT_EQ(shown.size(), 1);
        if (c.shown.isEmpty()) // which file and why, never "Unable to write to"
            EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Не удалось записать файл ")
                                            + QDir::toNativeSeparators(TempProgramHome::Path())))
                << shown[0].toStdString();
        else
            EXPECT_EQ(shown[0], c.shown);
    }
}

#ifdef Q_OS_UNIX
TEST_F(StartupTest, AFullDiskStillLetsTheStartRestoreWhatTheFileHolds)
{
    WriteSettings(QStringLiteral("[Ovner]\nINN=7701234567\nUser=ООО Ромашка\n\n"
                                 "[7701234567]\nEAN13=2900000000025\nNumberSF=17\n"));
    const QByteArray before = ReadProgramFile(QStringLiteral("Korvana.ini"));
    {
        FileSizeLimit full(16);
        Start();
    }
    EXPECT_EQ(dialogs->Texts(), QStringList{StartRefused(QStringLiteral("Недостаточно места на диске."))});
    EXPECT_EQ(Markirovka->INN_CZ->text(), QStringLiteral("7701234567"));
    EXPECT_EQ(Markirovka->edPolz->text(), QStringLiteral("ООО Ромашка"));
    // Read after the refused write of the INN's dateStopGS.
    EXPECT_EQ(Markirovka->tsPrint->edEan13->text(), QStringLiteral("2900000000025"));
    EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("17"));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
}
#endif

} // namespace
