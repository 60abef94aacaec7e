#pragma once

#include <QProxyStyle>

// The program's style: the desktop's (Fusion here), with the frames of
// fields and buttons drawn in their text colour while the desktop asks for
// high contrast. Fusion draws a frame a shade darker than the window's face,
// which barely shows on white and not at all on black. Otherwise it draws
// as the style it stands for, to the pixel.
class ContrastStyle : public QProxyStyle
{
    Q_OBJECT

public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
