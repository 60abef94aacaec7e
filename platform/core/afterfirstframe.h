#pragma once

#include <QObject>

#include <functional>

// Runs 'work' once the program's first frame is painted, queued behind that
// painting so that the frame reaches the screen first: work the window need
// not wait for (asking the desktop for its colours, loading the icon) does
// not delay it. Nothing runs if 'context' is gone by then.
void afterFirstFrame(QObject *context, std::function<void()> work);
