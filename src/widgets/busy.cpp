/*
 * Pairs Qt's stack of override cursors with a depth count, so nested scopes keep the hourglass
 * until the outermost one ends.
 */
#include "widgets/busy.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>

namespace {
int g_depth = 0;
} // namespace

bool HourglassShown()
{
    return g_depth > 0;
}

HourglassScope::HourglassScope()
{
    ++g_depth;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassScope::~HourglassScope()
{
    QApplication::restoreOverrideCursor();
    --g_depth;
}

void ProcessEventsWithoutInput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
