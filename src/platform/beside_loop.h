#pragma once
#include <QtGlobal>

#include <functional>

// Runs work on a thread of its own while this thread's event loop runs on without user
// input: timers, repaints and the tests' fake services keep going, clicks and keys wait.
// Off the program's main thread, or before there is an application, work runs right
// here. cancel, when given, is called when the loop ends before the work does (the
// program is quitting); the call still waits for the work. An exception thrown by work
// is thrown again here.
void RunBesideEventLoop(const std::function<void()> &work, const std::function<void()> &cancel = {});

// A reply of this many bytes or more takes the readers long enough to freeze the window.
constexpr qint64 kBesideLoopBytes = qint64(1) << 20;

// read() on a thread of its own, as RunBesideEventLoop runs work, when the reply it reads
// is large; a small one is read right here.
template <typename Read>
auto ReadBesideLoop(qint64 replyBytes, const Read &read) -> decltype(read())
{
    if (replyBytes < kBesideLoopBytes)
        return read();
    decltype(read()) out;
    RunBesideEventLoop([&] { out = read(); });
    return out;
}
