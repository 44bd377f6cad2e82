/*
 * Builds a small window and menu bar with the ui helpers, then looks the parts up by name and
 * checks the order of the menu entries.
 */
#include "widgets/form_builder.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

// A window finds its controls by name; the maker keeps the member and the name together.
TEST(FormBuilder, MadeControlsAreNamedKeptAndFound)
{
    QWidget window;
    QLabel *lbErr = nullptr;
    QLabel *made = ui::Make(lbErr, "lbErr", QStringLiteral("text"), &window);
    EXPECT_EQ(made, lbErr);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lbErr")), lbErr);
    EXPECT_EQ(lbErr->text(), QStringLiteral("text"));

    auto *bar = ui::Make<QMenuBar>("MainMenu1", &window);
    QMenu *help = ui::Menu("nHelp", QStringLiteral("Помощь"), bar);
    QAction *n6 = ui::MenuItem("N6", QStringLiteral("О программе"), help);
    QAction *n4 = ui::MenuItem("N4", QStringLiteral("Честный знак"), bar);
    EXPECT_EQ(window.findChild<QMenu *>(QStringLiteral("nHelp")), help);
    // N6 sits under nHelp, not directly under the window; findChild searches all levels below, so
    // it is still found.
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("N6")), n6);
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("N4")), n4);
    // A submenu stands in its bar's actions as its menuAction(), so that is compared, followed by
    // the plain item made after it.
    EXPECT_EQ(bar->actions(), QList<QAction *>({help->menuAction(), n4}));
    EXPECT_EQ(help->actions(), QList<QAction *>({n6}));
}
