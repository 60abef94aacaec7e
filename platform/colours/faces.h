#pragma once

#include <QColor>
#include <QPalette>

// What a palette's faces are: light or dark, and the one a form wears.

// Dark is text lighter than the face it stands on.
bool isLightOn(const QColor &text, const QColor &face);
// A palette whose window text is lighter than its window.
bool isDark(const QPalette &palette);

// The palette as a form wears it: its face is the button face, so its
// Window role takes the Button colour in every colour group, and its labels
// draw their WindowText on it. Where the palette has one colour for both,
// as Fusion's has, it comes back as it is.
QPalette formPalette(const QPalette &palette);

// The face the program's style (Fusion) paints a button with, where it is
// lightest: the top of its gradient. Fusion lightens the button colour, the
// more the darker it is, and takes a quarter of its saturation away, so that
// on a dark palette a button stands lighter than the Button role says.
QColor paintedButtonFace(const QColor &button);
