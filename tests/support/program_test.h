#pragma once
#include "support/program_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A test that starts the program as its body does, in an emptied program
// folder, with scripted dialogs and the clock pinned.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Korvana.ini (cp1251, CR LF) from UTF-8 text with "\n" line ends.
    static void WriteSettings(const QString &text);
    // The settings file as text.
    static QString Settings();
    // Creates the windows; their creation, showing and first activation run.
    // Only the tests of the window folders link it (support/program_start.cpp).
    void Start();
    void Stop();

    static QDateTime PinnedNow();
    std::unique_ptr<ScriptedDialogs> dialogs;

private:
    // Set by Start: frees the windows again.
    void (*m_destroyWindows)() = nullptr;
};

// The named control of a window, failing the test when it is missing.
template <class T, class Window>
T *Control(Window *window, const char *name)
{
    T *w = window ? window->template findChild<T *>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}
