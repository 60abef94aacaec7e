#pragma once

#include <QColor>
#include <QList>

// Contrast as WCAG 2 measures it: the ratio of the relative luminances of
// two colours, each plus 0.05, the lighter over the darker; 1:1 for equal
// colours, 21:1 for black on white.

// Texts must reach this against what they stand on (WCAG AA)...
constexpr double readableContrast = 4.5;
// ...and this while the desktop asks for high contrast (WCAG AAA).
constexpr double readableHighContrast = 7.0;

// 0 for black to 1 for white.
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &first, const QColor &second);

// A colour the window description fixes (a navy caption) on a face the
// desktop chooses: the fixed colour itself where it reaches 'minimum'
// against the face; where not, the colour of the same hue and saturation
// whose lightness is nearest to it and that does: lighter on a dark face,
// darker on a light one. Where no lightness of that hue reaches it, white
// or black, whichever stands further from the face.
QColor readableOn(const QColor &face, const QColor &fixed, double minimum);

// A mark that must show against each of several colours next to it (a
// focus ring against the frame and the faces it covers): 'fixed' itself
// where it is lighter than all of them (darker, where 'lighter' is false)
// and reaches 'minimum' against the nearest; where not, the colour of its
// hue and saturation nearest to it that is and does; where no lightness of
// that hue does, white (black). 'around' is not empty.
QColor standingOut(const QList<QColor> &around, const QColor &fixed, double minimum, bool lighter);

// The contrast a text must reach: 4.5:1, or 7:1 where high contrast is asked.
constexpr double requiredTextContrast(bool highContrast)
{
    return highContrast ? readableHighContrast : readableContrast;
}
