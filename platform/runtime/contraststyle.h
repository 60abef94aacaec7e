#pragma once

#include <QProxyStyle>

// The program's style once the desktop has asked for high contrast: the
// style it had (Fusion here), with the frames of fields and buttons drawn in
// their text colour while high contrast is asked. Fusion draws a frame a
// shade darker than the window's face, which barely shows on white and not
// at all on black. Otherwise it draws as the style it stands for, to the
// pixel; it is put in only when first needed, as every drawing call passes
// through it.
class ContrastStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
