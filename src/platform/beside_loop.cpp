/*
 * Runs a callback on a worker thread under a local event loop, which the worker's queued quit
 * ends, then joins the worker, so the references it captured stay valid and an exception it saved
 * can be rethrown.
 */
#include "platform/beside_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

void RunBesideEventLoop(const std::function<void()> &work, const std::function<void()> &cancel)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Queued: a work that ends before the loop runs still ends it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done && cancel)
        cancel();
    // After the join, failure can be read without a lock.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
