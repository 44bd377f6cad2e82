#include "widgets/return_watch.h"

#include <QApplication>
#include <QDialog>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

void ActivateForReturn(QWidget *w)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

} // namespace

// The user going to another window of the program and back is a return, each time; a modal
// dialog over the window closing is none, nor is the window's own showing.
TEST(ReturnWatchTest, OnlyAComingBackFromAnotherWindowCounts)
{
    QWidget other;
    other.show();
    ActivateForReturn(&other);
    QWidget window;
    int returns = 0;
    new ReturnWatch(&window, [&] { ++returns; });
    window.show();
    ActivateForReturn(&window);
    EXPECT_EQ(returns, 0);

    ActivateForReturn(&other);
    ActivateForReturn(&window);
    EXPECT_EQ(returns, 1);
    ActivateForReturn(&other);
    ActivateForReturn(&window);
    EXPECT_EQ(returns, 2);

    // A dialog over it, shown modally and closed (a window of its own, as the program's message boxes are).
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ActivateForReturn(&dialog);
    dialog.hide();
    ActivateForReturn(&window);
    EXPECT_EQ(returns, 2);

    // Hidden, it has nothing to come back to; shown again it is the showing's to arrange.
    window.hide();
    ActivateForReturn(&other);
    window.show();
    ActivateForReturn(&window);
    EXPECT_EQ(returns, 2);
}
