#pragma once
#include <functional>

// Runs work on a thread of its own while this thread's event loop runs on without user
// input: timers, repaints and the tests' fake services keep going, clicks and keys wait.
// Off the program's main thread, or before there is an application, work runs right
// here. cancel, when given, is called when the loop ends before the work does (the
// program is quitting); the call still waits for the work. An exception thrown by work
// is thrown again here.
void RunBesideEventLoop(const std::function<void()> &work, const std::function<void()> &cancel = {});
