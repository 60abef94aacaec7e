#pragma once

#include <QProxyStyle>

// The program's style (Fusion here) with frames and focus rings that show
// where Fusion's do not. Fusion draws a field's frame a shade darker than
// the face, which barely shows on white and not at all on a dark face, and
// its focus as a one-pixel line of the selection's hue, which on a light
// desktop whose selection is pale hardly changes the frame it replaces.
// While high contrast is asked, the frames of fields and buttons are drawn
// in their text colour, and round the focused control the focus ring's
// width more inside it. Otherwise the focused control has a ring of the
// selection's hue that stands 3:1 from what it covers (outlines.h); on the
// program's dark palette a field's frame reaches 3:1 on the face, and so
// too on a desktop's palette where Fusion's frame round a field has all but
// vanished. Everything else it draws as the style it stands for, to the
// pixel.
class ContrastStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // Puts the style in as the application's, once; called before the
    // desktop's palette is worn, so that it is drawn once.
    static void putIn();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
