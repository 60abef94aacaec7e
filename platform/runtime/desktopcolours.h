#pragma once

// The program wears the desktop's colours: the palette Qt's platform theme
// gives (KDE's colour scheme is read by Qt itself), or, where the settings
// portal asks for dark or high contrast, the program's own palette for it
// (see palettes.h), changed back and forth as the desktop changes. The
// portal is asked once the first frame is painted. The entry calls it once,
// after installDesktopIntegration(); a test that builds the window alone
// keeps Qt's palette.
void followDesktopColours();
