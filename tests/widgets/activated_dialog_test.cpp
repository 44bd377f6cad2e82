#include "widgets/activated_dialog.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Records the life handlers in the order they ran.
class RecordingDialog : public ActivatedDialog
{
public:
    void FormShow() override { calls << QStringLiteral("show"); }
    void FormActivate() override { calls << QStringLiteral("activate"); }
    QStringList calls;
};

void Activate(QWidget *w)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Shown by the program: FormShow, then FormActivate once, however the platform's own
// activation follows. Each return to it activates it again; showing it again shows it again.
TEST(ActivatedDialogTest, ShowActivatesOnceAndEachReturnAgain)
{
    QWidget other;
    other.show();
    Activate(&other);
    RecordingDialog d;
    d.show();
    EXPECT_EQ(d.calls, QStringList({QStringLiteral("show"), QStringLiteral("activate")}));
    Activate(&d);
    EXPECT_EQ(d.calls.size(), 2) << d.calls.join(QLatin1Char(' ')).toStdString();

    Activate(&other);
    Activate(&d);
    EXPECT_EQ(d.calls, QStringList({QStringLiteral("show"), QStringLiteral("activate"), QStringLiteral("activate")}));

    d.hide();
    d.calls.clear();
    d.show();
    EXPECT_EQ(d.calls, QStringList({QStringLiteral("show"), QStringLiteral("activate")}));
}

} // namespace
