#pragma once

#include "palettes.h"

#include <QProxyStyle>

// The program's style (Fusion here) with frames and focus rings that show
// where Fusion's do not. Fusion draws a field's frame a shade darker than
// the face, which barely shows on white and not at all on a dark face.
// While high contrast is asked, the frames of fields and buttons are drawn
// in their text colour, doubled round the focused control. On the
// program's dark palette a field's frame reaches 3:1 on the face, and a
// ring of the selection's hue round the focused control stands 3:1 from
// what it covers; so too on a desktop's palette where Fusion's frame round
// a field has all but vanished (outlines.h). Otherwise it draws as the style it stands
// for, to the pixel; it is put in only when first needed, as every drawing
// call passes through it.
class ContrastStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // Called before the palette for 'asked' is worn: puts the style in
    // where it will have something to draw.
    static void prepareFor(const Appearance &asked, const QPalette &desktop);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
