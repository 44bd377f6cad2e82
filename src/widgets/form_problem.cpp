/*
 * Turns a check's result into a stop-or-continue answer, asking, telling or moving the focus as
 * the problem requires.
 */
#include "widgets/form_problem.h"

#include "platform/dialogs.h"

#include <QWidget>

bool ShowFormProblem(QWidget *window, const FormCheck &check, const QString &caption)
{
    if (!check)
        return false;
    // Any answer but Yes stops the work, without focusing the named control.
    if (check->kind == FormProblem::Kind::Ask)
        return MessageBox(check->message, caption, MB_YESNO | MB_ICONQUESTION) != mrYes;
    if (!check->message.isEmpty())
        ShowMessage(check->message);
    if (!check->control.isEmpty() && window) {
        if (QWidget *control = window->findChild<QWidget *>(check->control))
            control->setFocus();
    }
    return true;
}
