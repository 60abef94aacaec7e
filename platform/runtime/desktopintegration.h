#pragma once

// What the program adds to the toolkit once the application object exists:
// the stand-ins for the window's fonts and what screen readers are told of
// its controls. The entry calls it once; a test that builds the lesson
// window without the entry calls it too.
void installDesktopIntegration();
