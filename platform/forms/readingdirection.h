#pragma once

class QWidget;

// Where the system's language reads right to left, the program's windows do,
// and so does everything that opens over them: a field's context menu, the
// error box and the tooltip follow the application's direction, which is set
// here to the window's. One direction for all of them, the system's: the
// window is described as reading right to left where the system does.
void followSystemReadingDirection(QWidget *window);
