#pragma once
#include "core/form_check.h"

#include <QString>

class QWidget;

// Shows the problem a window's check found: its message (nothing when it has none), then
// the control it names focused. An "ask" problem is asked as a yes/no question under
// `caption` instead. True when the work stops: a problem to stop at, or a "no".
bool ShowFormProblem(QWidget *window, const FormCheck &check, const QString &caption = QString());
