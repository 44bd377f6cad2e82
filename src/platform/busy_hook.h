#pragma once

// The hourglass of windowless work that talks to the user (the document sender), as
// the dialogs' companion: the program's windows show theirs through the hooks they set;
// without hooks nothing shows.
void SetBusyHooks(void (*begin)(), void (*end)());

// Shows the hourglass for its lifetime (nests).
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};
