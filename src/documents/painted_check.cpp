/*
 * Turns the result of a page check into messages for the user and a go or stop answer for the
 * caller.
 */
#include "documents/painted_check.h"

#include "documents/core/return_checks.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"

#include <QWidget>

bool ShowPaintedCheck(QWidget *window, const documents::PaintedCheck &check)
{
    if (!check.problem)
        return true;
    // A control name not found in the window skips the painting alone; the message still follows.
    if (check.paint)
        if (QWidget *field = window->findChild<QWidget *>(check.problem->control))
            PaintColor(field, kRequiredColor);
    ShowFormProblem(window, check.problem);
    return false;
}
