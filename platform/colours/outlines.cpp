/*
 * Colours with enough contrast pass through unchanged; the others keep their hue and move in
 * lightness, ending at white or black where no lightness suffices.
 */
#include "outlines.h"

#include "contrast.h"
#include "faces.h"

QColor keptVisible(const QColor &face, const QColor &drawn)
{
    // The two limits leave a jump: a colour at 1.6:1 stays there, one at 1.4:1 goes to 3:1.
    if (contrastRatio(drawn, face) >= vanishingContrast)
        return drawn;
    return readableOn(face, drawn, visibleContrast);
}

QColor disabledTextOn(const QColor &face, const QColor &drawn, bool darkPalette)
{
    return darkPalette ? readableOn(face, drawn, visibleContrast) : keptVisible(face, drawn);
}

QColor frameOn(const QColor &face, const QColor &drawn, bool ownPalette)
{
    return ownPalette ? readableOn(face, drawn, visibleContrast) : keptVisible(face, drawn);
}

QColor focusRing(const QPalette &palette, const QColor &frame)
{
    // The ring covers the frame and the edge of what it bounds: a field's
    // base, a button's face.
    const QList<QColor> covered = {frame, palette.color(QPalette::Window), palette.color(QPalette::Button),
                                   palette.color(QPalette::Base)};
    // The white or black fallback may itself stand below 3:1 against the nearest covered colour.
    return standingOut(covered, palette.color(QPalette::Highlight), visibleContrast, isDark(palette));
}
