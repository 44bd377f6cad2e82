/*
 * Brings a page to the front, found by object name if need be, by climbing its parents to the
 * nearest QTabWidget.
 */
#include "orders/shell_pages.h"

#include <QTabWidget>

void SelectPage(QWidget *page)
{
    for (QWidget *w = page->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            tabs->setCurrentWidget(page);
            return;
        }
}

void SelectShellPage(QWidget *window, const QString &objectName)
{
    if (QWidget *page = window->findChild<QWidget *>(objectName))
        SelectPage(page);
}
