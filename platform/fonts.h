#pragma once

class QEvent;
class QWidget;

// Fonts as the window description gives them: a family name from the
// original desktop ("MS Sans Serif", "Courier New") and a FontHeight, which
// is minus the character height in pixels, internal leading excluded. Where
// a family is not installed, an installed metric-compatible family with
// Cyrillic stands in for it; the requested name stays in the font.

// Registers the stand-ins for the families the program asks for. Call once,
// after the application object exists.
void installFontSubstitutes();

// Applies the control's FontHeight and FontCharset properties, if set, to its
// font.
void applyDescribedFont(QWidget *control);

// Applies them when the event is the change of one of those properties.
void applyDescribedFontOnChange(QWidget *control, QEvent *event);
