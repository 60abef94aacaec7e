#include "faces.h"

#include "contrast.h"

bool isLightOn(const QColor &text, const QColor &face)
{
    return relativeLuminance(text) > relativeLuminance(face);
}

bool isDark(const QPalette &palette)
{
    return isLightOn(palette.color(QPalette::Active, QPalette::WindowText),
                     palette.color(QPalette::Active, QPalette::Window));
}

QPalette formPalette(const QPalette &palette)
{
    QPalette form = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush button = form.brush(group, QPalette::Button);
        // Only where they differ: a role set on a widget's palette no longer
        // follows the application's.
        if (form.brush(group, QPalette::Window) != button)
            form.setBrush(group, QPalette::Window, button);
    }
    return form;
}

QColor paintedButtonFace(const QColor &button)
{
    QColor face = button.lighter(100 + qMax(1, (180 - qGray(button.rgb())) / 6));
    face.setHsv(face.hue(), int(face.saturation() * 0.75), face.value());
    // Not hovered, a shade darker; the gradient starts a quarter lighter.
    return face.darker(104).lighter(124).toRgb();
}
