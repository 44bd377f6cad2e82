/*
 * Gives every test the same start: an emptied program folder, secrets in memory, a pinned clock
 * and scripted dialogs.
 */
#include "support/program_test.h"

#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/secret_store.h"

void ProgramTest::SetUp()
{
    ClearProgramHome();
    // No test reaches the system's credential store.
    UseMemoryOnlySecrets(true);
    PinClock(PinnedNow());
    dialogs = std::make_unique<ScriptedDialogs>();
}

void ProgramTest::TearDown()
{
    // The windows go first, while the scripted dialogs and the pinned clock are still in place for
    // whatever their closing calls.
    Stop();
    dialogs.reset();
    UnpinClock();
}

QDateTime ProgramTest::PinnedNow()
{
    return QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30, 456));
}

void ProgramTest::WriteSettings(const QString &text)
{
    QString crlf = text;
    // Expects bare "\n": a text already holding "\r\n" would end up with "\r\r\n".
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    WriteProgramFile(QStringLiteral("Korvana.ini"), ToCp1251(crlf));
}

QString ProgramTest::Settings()
{
    return FromCp1251(ReadProgramFile(QStringLiteral("Korvana.ini")));
}

void ProgramTest::Stop()
{
    if (m_destroyWindows) {
        m_destroyWindows();
        m_destroyWindows = nullptr;
    }
}
