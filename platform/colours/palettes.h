#pragma once

#include <QPalette>

#include <optional>

// What the desktop asks of the program's colours.
struct Appearance
{
    bool dark = false;
    bool highContrast = false;

    friend bool operator==(const Appearance &, const Appearance &) = default;
};

// Whether the program wears a palette of its own for what the desktop asks:
// where high contrast is asked, or dark of a palette that is not dark.
bool wearsOwnPalette(const Appearance &asked, const QPalette &desktop);

// The palette the program wears for what the desktop asks, given the
// desktop's own (the platform theme's, as KDE's colour scheme gives it, or
// the style's). Dark: a dark palette for the program's style (Fusion).
// High contrast: black on white, or white on black where dark is asked or
// the desktop's palette is dark; every text reaches 7:1 and a disabled one
// 4.5:1. Otherwise the desktop's own, with each disabled text that has all
// but vanished on its face kept visible (outlines.h); none where the
// desktop's own serves as it is. On a dark palette, the program's or the
// desktop's, every disabled text reaches 3:1 on its face, a button's
// caption on the face the style paints.
std::optional<QPalette> paletteFor(const Appearance &asked, const QPalette &desktop);

// What the desktop asks, held once for the whole program. Wearing it sets
// the application's palette for it (paletteFor, else the desktop's own), so
// that whatever reads what is asked on the palette change that follows (a
// label's required contrast, the style's frames) finds the new answer.
void wearAppearance(const Appearance &asked, const QPalette &desktop);
Appearance wornAppearance();
// Whether the palette worn is the program's own (dark or high contrast).
bool ownPaletteWorn();
