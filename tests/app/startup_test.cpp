// Start-up with a settings file that can't be written.
#include "app/markirovka.h"
#include "app/mod_form.h"
#include "app/settings_form.h"
#include "app/windows.h"
#include "documents/shipment_page.h"
#include "labels/label_print_page.h"
#include "platform/ini_file.h"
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

namespace {

QString StartRefused()
{
    return QStringLiteral("Unable to write to ") + SettingsFileName();
}

using StartupTest = ProgramTest;

TEST_F(StartupTest, ASettingsFileThatCantBeWrittenIsReportedAndTheProgramRunsOn)
{
    // A folder in its place: no write succeeds, whoever runs the program.
    ASSERT_TRUE(QDir(TempProgramHome::Path()).mkdir(QStringLiteral("Korvana.ini")));
    Start();
    EXPECT_EQ(dialogs->Texts(), QStringList{StartRefused()});
    ASSERT_NE(Markirovka, nullptr);
    EXPECT_TRUE(Markirovka->isVisible());
    EXPECT_NE(ModFrm, nullptr); // every window was made

    // Later a refused write ends its handler with the message; the program goes on.
    dialogs->Clear();
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TSettingsForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->sbSave, Qt::LeftButton);
        stayedOpen = form->isVisible();
        form->reject();
    });
    QTest::mouseClick(Control<QToolButton>(Markirovka, "sbSettings"), Qt::LeftButton);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs->Texts(), QStringList{StartRefused()});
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
    EXPECT_EQ(dialogs->Texts(), QStringList{StartRefused()});
    EXPECT_EQ(Markirovka->INN_CZ->text(), QStringLiteral("7701234567"));
    EXPECT_EQ(Markirovka->edPolz->text(), QStringLiteral("ООО Ромашка"));
    // Read after the refused write of the INN's dateStopGS.
    EXPECT_EQ(Markirovka->tsPrint->edEan13->text(), QStringLiteral("2900000000025"));
    EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("17"));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
}
#endif

} // namespace
