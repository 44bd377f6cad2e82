/*
 * Forwards each BusyScope's construction and destruction to a pair of process-wide hooks, skipping
 * unset ones.
 */
#include "platform/busy_hook.h"

namespace {
void (*g_begin)() = nullptr;
void (*g_end)() = nullptr;
} // namespace

void SetBusyHooks(void (*begin)(), void (*end)())
{
    g_begin = begin;
    g_end = end;
}

BusyScope::BusyScope()
{
    if (g_begin)
        g_begin();
}

BusyScope::~BusyScope()
{
    if (g_end)
        g_end();
}
