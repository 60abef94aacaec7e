#pragma once

#include <QObject>

#include <functional>

// Runs 'work' once, as the program's first window is about to reach the
// screen: the widgets are built and shown, the native window not yet
// mapped, so whatever 'work' changes is in the first frame painted.
// Nothing runs if 'context' is gone by then.
void beforeFirstShow(QObject *context, std::function<void()> work);
