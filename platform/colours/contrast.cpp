#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double linear(float channel)
{
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

bool highContrastIsAsked = false;

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first) + 0.05;
    const double b = relativeLuminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

QColor readableOn(const QColor &face, const QColor &fixed, double minimum)
{
    if (contrastRatio(fixed, face) >= minimum)
        return fixed;
    const auto reaches = [&](const QColor &colour) { return contrastRatio(colour, face) >= minimum; };
    const QColor hsl = fixed.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    const float lightness = hsl.lightnessF();
    // Whole 8-bit channels, as the colour is drawn.
    const auto withLightness = [&](float value) {
        const QColor rgb = QColor::fromHslF(hue, saturation, value).toRgb();
        return QColor(rgb.red(), rgb.green(), rgb.blue());
    };

    // Luminance grows with lightness at a fixed hue and saturation, so on
    // each side of the fixed colour the colours that reach the contrast are
    // those beyond one lightness; halving finds it. The end (white or
    // black) is where it cannot be reached at all.
    const auto nearestToward = [&](float end) -> std::optional<QColor> {
        if (!reaches(withLightness(end)))
            return std::nullopt;
        float near = lightness;
        float far = end;
        for (int step = 0; step < 24; ++step) {
            const float middle = (near + far) / 2;
            (reaches(withLightness(middle)) ? far : near) = middle;
        }
        return withLightness(far);
    };
    const std::optional<QColor> lighter = nearestToward(1);
    const std::optional<QColor> darker = nearestToward(0);
    if (lighter && darker)
        return lighter->lightnessF() - lightness <= lightness - darker->lightnessF() ? *lighter : *darker;
    if (lighter || darker)
        return lighter ? *lighter : *darker;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrastRatio(white, face) >= contrastRatio(black, face) ? white : black;
}

double requiredTextContrast()
{
    return highContrastIsAsked ? readableHighContrast : readableContrast;
}

void setHighContrastAsked(bool asked)
{
    highContrastIsAsked = asked;
}

bool highContrastAsked()
{
    return highContrastIsAsked;
}
