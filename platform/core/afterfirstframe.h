#pragma once

#include "firstevent.h"

inline bool isPaint(const QObject *, const QEvent *event)
{
    return event->type() == QEvent::Paint;
}

// Runs 'work' once the program's first frame is painted, queued behind that
// painting so that the frame reaches the screen first: work the window need
// not wait for (asking the desktop for its colours, loading the icon) does
// not delay it. Nothing runs if 'context' is gone by then.
template<typename Work>
void afterFirstFrame(QObject *context, Work work)
{
    new FirstEventWatcher<isPaint, FirstEventWork::RunsAfter, Work>(context, std::move(work));
}
