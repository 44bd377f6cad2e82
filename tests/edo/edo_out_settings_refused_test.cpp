// "Сохранить УПД в xml" while the settings file can't be written: the document is saved where
// the user chose, and the user is told once, in Russian, that the settings are not kept.
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_body.h"
#include "edo/edo_out_window.h"
#include "edo/sign_form.h"
#include "edo/upd_fixtures.h"
#include "edo/upd_window_fixtures.h"
#include "fake/fake_services.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

class EdoOutSettingsRefusedTest : public EdoOutWindowTest
{
protected:
    FakeService fake;
    QTemporaryDir folder;

    void SetUp() override
    {
        EdoOutWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PinClock(QDateTime(QDate(2026, 1, 16), QTime(9, 5, 7)));
        upd::PinUpdGuid(upd_window::kGoldenGuid);
        CurrentToken = QStringLiteral("token-1");
    }
    void TearDown() override
    {
        QFile::setPermissions(TempProgramHome::Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        form->hide();
        CurrentToken.clear();
        upd::UnpinUpdGuid();
        UnpinClock();
        EdoOutWindowTest::TearDown();
    }
};

TEST_F(EdoOutSettingsRefusedTest, TheDocumentIsSavedAndTheUserToldOnce)
{
    const QString home = TempProgramHome::Path();
    const QString settings = QDir::toNativeSeparators(QFileInfo(SettingsFileName()).absoluteFilePath());
    // Bigger than a full disk lets through, which the document is not.
    const QString padding =
        QStringLiteral("[Padding]\n") + QStringLiteral("line=%1\n").repeated(4096).arg(QString(16, u'x'));
    constexpr rlim_t kRoomOnDisk = 48 * 1024;

    const struct {
        const char *name;
        QString reason; // why the user is told the settings are not kept
        bool readOnly;  // the program folder made read-only; else the disk is full
    } cases[] = {
        {"read-only program folder",
         QStringLiteral("Нет доступа на запись в папку ") + QDir::toNativeSeparators(home) + QLatin1Char('.'), true},
        {"full disk", QStringLiteral("Недостаточно места на диске."), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->hide();
        WriteSettings(TrueApiDocsFake::HostSettings(fake, home + QStringLiteral("/Certificates"))
                      + QString::fromUtf8(upd_window::kGoldenParties) + (c.readOnly ? QString() : padding));
        const QByteArray before = ReadProgramFile(QStringLiteral("Korvana.ini"));
        ASSERT_NO_FATAL_FAILURE(upd_window::OpenGoldenDocument(form, grid));
        fake.Clear();
        dialogs->Clear();
        ForgetSettingsNotices(); // each case is a run of its own

        const QString path = folder.filePath(QStringLiteral("upd.xml"));
        dialogs->QueueFile(path);
        std::unique_ptr<FileSizeLimit> full;
        if (c.readOnly) {
            QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(home + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) { // root writes anyway
                probe.remove();
                QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                continue;
            }
        } else {
            full = std::make_unique<FileSizeLimit>(kRoomOnDisk);
        }
        upd_window::ClickWithSigner(form, form->sbSaveDoc, [](TSignForm *d) {
            upd_window::TypeGoldenSigner(d);
            QTest::mouseClick(d->bbSave, Qt::LeftButton);
        });
        full.reset();
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The document is where the user chose it.
        EXPECT_EQ(upd_window::FileBytes(path), upd_window::Golden("upd_503_schfdop_withdrawal.xml") + "\r\n");
        const QStringList messages = dialogs->Texts(QStringLiteral("message"));
        EXPECT_EQ(
            messages,
            QStringList({QStringLiteral("Настройки программы не сохранены: не удалось записать файл ") + settings
                             + QStringLiteral(".\r\n") + c.reason
                             + QStringLiteral("\r\nРабота продолжается, но изменённые настройки не будут "
                                              "запомнены."),
                         QStringLiteral("Черновик УПД успешно записан в файл ") + QDir::toNativeSeparators(path)}));
        // The settings file is as it was; the next number still shows for this run.
        EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
        EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("A-18"));
        QFile::remove(path);
    }
}
