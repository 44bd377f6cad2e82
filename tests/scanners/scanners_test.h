#pragma once
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "platform/gui/tray_balloon.h"
#include "scanners/scan_form.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

// Codes of 31 characters the scanners send.
inline const QString kCode31 = QStringLiteral("0104601234567890215abcdefghijkl");
inline const QString kCode31b = QStringLiteral("0104601234567890215bbbbbbbbbbbb");
inline const QString kCode31c = QStringLiteral("0104601234567890215cccccccccccc");

// Presses "Сканер" of the main window and runs `inside` while the scanning window is
// shown; the window is closed afterwards unless `inside` closed it.
inline void InScanWindow(TMarkirovka *m, const std::function<void(TfrmSkan *)> &inside)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        seen = QApplication::activeModalWidget() == frmSkan;
        if (seen)
            inside(frmSkan);
        if (frmSkan->isVisible())
            frmSkan->close();
    });
    m->sbSkaner->click();
    EXPECT_TRUE(seen) << "the scanning window did not open";
    EXPECT_FALSE(frmSkan->isVisible());
}

// The program started with its main window (the code table's helpers of the code
// tests); the scanning window reached through the tool button "Сканер".
class ScannersTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        ForgetTrayBalloon();
        // Kept for the whole run by the program; each test starts from the defaults.
        ScannerMode = 0;
        PhoneTaskActive = false;
    }

    // Starts the program again over the settings given.
    void Restart(const QString &settings)
    {
        Stop();
        WriteSettings(settings);
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
    }

    void InScanWindow(const std::function<void(TfrmSkan *)> &inside) { ::InScanWindow(m, inside); }

    // A scan as a keyboard-wedge scanner types it into the input line, ended by Enter
    // (texts with control or non-ASCII characters are put into the line whole: the test
    // keyboard has no keys for them).
    static void Scan(TfrmSkan *w, const QString &text)
    {
        w->edStringScaner->setFocus();
        w->edStringScaner->clear();
        const bool control =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() > 126; });
        if (control)
            w->edStringScaner->setText(text);
        else
            QTest::keyClicks(w->edStringScaner, text);
        QTest::keyClick(w->edStringScaner, Qt::Key_Return);
    }

    static QString Balloon() { return LastTrayBalloon().text; }
    static QString Gs() { return QString(QChar(0x1D)); }
};
