#pragma once
#include <QString>

class QWidget;

// The page shown in the tab list that holds it.
void SelectPage(QWidget *page);
// The page of that object name under the window shown in its tab list; nothing when
// the window has none.
void SelectShellPage(QWidget *window, const QString &objectName);
