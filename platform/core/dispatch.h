#pragma once

#include "exceptions.h"

#include <functional>

// Where every Exception the program raises is reported. There is one
// reporter: the application object puts the standard error box there, and a
// test may put a recorder in its place.
using ExceptionReporter = std::function<void(const Exception &)>;

// Replaces the reporter; an empty one brings back the fallback. Returns the previous one.
ExceptionReporter setExceptionReporter(ExceptionReporter reporter);
// What reports when no reporter is set: the application object's error box.
void setFallbackExceptionReporter(ExceptionReporter reporter);
void reportException(const Exception &exception);

// Runs an action the way the loop runs an event handler: an Exception that
// escapes it is reported, an EAbort is dropped, and the caller goes on.
// True when the action ran to its end.
template <class Action>
bool dispatch(Action &&action)
{
    try {
        action();
        return true;
    } catch (const EAbort &) {
    } catch (const Exception &exception) {
        reportException(exception);
    }
    return false;
}
