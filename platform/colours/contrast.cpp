#include "contrast.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The fifth root by Newton's method, from above, where it falls steadily.
constexpr double fifthRoot(double value)
{
    double root = 1;
    for (int step = 0; step < 100; ++step) {
        const double next = (4 * root + value / (root * root * root * root)) / 5;
        if (next >= root)
            break;
        root = next;
    }
    return root;
}

// sRGB's curve, ((c + 0.055) / 1.055) ^ 2.4 above its straight foot, for
// each 8-bit channel value as the colour is drawn. Worked out while
// compiling: std::pow would bring the maths library's code and tables into
// memory at start, for 768 lookups (BENCHMARKS.md).
constexpr std::array<double, 256> linearChannels = [] {
    std::array<double, 256> linear {};
    for (int value = 0; value < 256; ++value) {
        const double channel = value / 255.0;
        const double base = (channel + 0.055) / 1.055;
        linear[value] = channel <= 0.04045 ? channel / 12.92 : base * base * fifthRoot(base * base);
    }
    return linear;
}();

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannels[rgb.red()] + 0.7152 * linearChannels[rgb.green()]
        + 0.0722 * linearChannels[rgb.blue()];
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first) + 0.05;
    const double b = relativeLuminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

namespace {

// Whole 8-bit channels, as the colour is drawn.
QColor withLightness(const QColor &hsl, float lightness)
{
    const QColor rgb = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
    return QColor(rgb.red(), rgb.green(), rgb.blue());
}

// Luminance grows with lightness at a fixed hue and saturation. Where
// 'reaches' turns true at most once on the way from the fixed colour's
// lightness to 'end' (white or black), halving finds the nearest lightness
// where it holds; none where it does not hold at the end.
template <typename Reaches>
std::optional<QColor> nearestToward(const QColor &fixed, float end, Reaches reaches)
{
    const QColor hsl = fixed.toHsl();
    if (!reaches(withLightness(hsl, end)))
        return std::nullopt;
    float near = hsl.lightnessF();
    float far = end;
    for (int step = 0; step < 24; ++step) {
        const float middle = (near + far) / 2;
        (reaches(withLightness(hsl, middle)) ? far : near) = middle;
    }
    return withLightness(hsl, far);
}

} // namespace

QColor readableOn(const QColor &face, const QColor &fixed, double minimum)
{
    if (contrastRatio(fixed, face) >= minimum)
        return fixed;
    // On each side of the fixed colour the colours that reach the contrast
    // are those beyond one lightness.
    const auto reaches = [&](const QColor &colour) { return contrastRatio(colour, face) >= minimum; };
    const float lightness = fixed.toHsl().lightnessF();
    const std::optional<QColor> lighter = nearestToward(fixed, 1, reaches);
    const std::optional<QColor> darker = nearestToward(fixed, 0, reaches);
    if (lighter && darker)
        return lighter->lightnessF() - lightness <= lightness - darker->lightnessF() ? *lighter : *darker;
    if (lighter || darker)
        return lighter ? *lighter : *darker;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrastRatio(white, face) >= contrastRatio(black, face) ? white : black;
}

QColor standingOut(const QList<QColor> &around, const QColor &fixed, double minimum, bool lighter)
{
    // Beyond the nearest of them on that side, a colour stands out from the
    // others by more.
    const auto byLuminance = [](const QColor &a, const QColor &b) {
        return relativeLuminance(a) < relativeLuminance(b);
    };
    const QColor nearest = lighter ? *std::max_element(around.begin(), around.end(), byLuminance)
                                   : *std::min_element(around.begin(), around.end(), byLuminance);
    const auto reaches = [&](const QColor &colour) {
        const bool beyond = lighter ? relativeLuminance(colour) > relativeLuminance(nearest)
                                    : relativeLuminance(colour) < relativeLuminance(nearest);
        return beyond && contrastRatio(colour, nearest) >= minimum;
    };
    if (reaches(fixed))
        return fixed;
    return nearestToward(fixed, lighter ? 1 : 0, reaches).value_or(QColor(lighter ? Qt::white : Qt::black));
}
