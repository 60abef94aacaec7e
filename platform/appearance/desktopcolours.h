#pragma once

// The program wears the desktop's colours: the palette Qt's platform theme
// gives, KDE's colour scheme read again from kdeglobals each time Plasma or
// anyone else rewrites it (see kdecolourscheme.h), or, where the settings
// portal asks for dark or high contrast, the program's own palette for it
// (see palettes.h), changed back and forth as the desktop changes. The
// portal is asked, and the scheme compared with what Qt gave, once the
// first frame is painted. The entry calls it once, after
// installDesktopIntegration(); a test that builds the window alone keeps
// Qt's palette.
void followDesktopColours();
