#pragma once

// The hourglass of a long operation on the window thread. While it shows, the
// tool-bar buttons that open windows, the code-table commands and the page
// change of the document pages do nothing.
bool HourglassShown();

// Shows the hourglass for its lifetime (nests).
class HourglassScope
{
public:
    HourglassScope();
    ~HourglassScope();
    HourglassScope(const HourglassScope &) = delete;
    HourglassScope &operator=(const HourglassScope &) = delete;
};

// Lets the windows repaint during a long run on the window thread without taking
// the user's clicks and keys.
void ProcessEventsWithoutInput();
