#pragma once

#include <QRect>

// Where a window opens whose outer rectangle, frame included, the window
// description gives. A window that fits the screen's available area opens
// exactly where it is described; one that does not is moved just enough to
// fit, and along a side where even its size does not fit it is cut to the
// area's length and starts at its edge, so that its title bar and close box
// stay on the screen and the window manager can move and close it.

QRect placedWithin(const QRect &described, const QRect &available);

// The available area of the screen the described rectangle opens on: the
// one under its top-left corner, or the primary screen.
QRect availableAreaFor(const QRect &described);

class QWidget;

// Moves a window that is about to be shown, described at outer, to where
// placedWithin puts it on its screen; outer is kept up to date. Called
// before the window exists, the move places its frame, so that the window
// manager puts the frame there when it first takes the window on. A window
// cut to the area is made no larger than it before it is first shown: its
// controls keep their places, and what lies beyond the frame is cut.
void placeOnScreen(QRect &outer, QWidget *window);
