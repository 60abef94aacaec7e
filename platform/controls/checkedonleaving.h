#pragma once

// A control whose content is checked when the focus leaves it, such as a
// masked field. A click that does not move the focus (Enter, a screen
// reader's Press, a click by the program) asks the focused control first, so
// that it cannot run past content the control would refuse.
class CheckedOnLeaving
{
public:
    // Raises an Exception where the control refuses to be left.
    virtual void checkOnLeaving() = 0;

protected:
    ~CheckedOnLeaving() = default;
};
