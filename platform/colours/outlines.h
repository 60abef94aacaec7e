#pragma once

#include <QColor>
#include <QPalette>

// What shows where a field is and which control has the keyboard focus: the
// field's frame and the focus ring. WCAG 2 asks 3:1 of them against what
// they stand on (non-text contrast) and of the focus ring against the look
// it changes (focus appearance).
constexpr double visibleContrast = 3.0;
// A desktop's colours are worn as they are, but a disabled caption or a
// frame below this on its face has all but vanished. Fusion's light palette
// stands above it: its disabled captions at 1.6:1, its frames at 2:1.
constexpr double vanishingContrast = 1.5;

// A desktop's colour for a disabled caption or a frame on its face: itself
// where it reaches 1.5:1; where not, the colour of its hue nearest to it
// that reaches 3:1 (readableOn).
QColor keptVisible(const QColor &face, const QColor &drawn);

// A desktop's colour for a disabled text on its face: kept visible; on a
// dark palette, where a disabled caption is dimmed toward the face, one that
// reaches 3:1 (readableOn), so that it can be read before it is enabled.
QColor disabledTextOn(const QColor &face, const QColor &drawn, bool darkPalette);

// A field's frame on its face, given the one the style draws: on the
// program's own palette, one that reaches 3:1; on a desktop's, kept visible.
QColor frameOn(const QColor &face, const QColor &drawn, bool ownPalette);

// The ring round the focused control, two pixels wide, on every palette:
// of the selection's hue, standing 3:1 against the frame and the faces it
// covers, lighter than all of them on a dark palette and darker on a light
// one, so that the focus changes every pixel it covers by 3:1.
constexpr int focusRingWidth = 2;
QColor focusRing(const QPalette &palette, const QColor &frame);

