#pragma once

#include "firstevent.h"

// A QWindow is told it is shown just before its platform window is mapped.
inline bool isWindowShown(const QObject *watched, const QEvent *event)
{
    return event->type() == QEvent::Show && watched->isWindowType();
}

// Runs 'work' once, as the program's first window is about to reach the
// screen: the widgets are built and shown, the native window not yet
// mapped, so whatever 'work' changes is in the first frame painted.
// Nothing runs if 'context' is gone by then.
template<typename Work>
void beforeFirstShow(QObject *context, Work work)
{
    new FirstEventWatcher<isWindowShown, FirstEventWork::RunsWithin, Work>(context, std::move(work));
}
