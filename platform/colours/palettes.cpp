#include "palettes.h"

#include "contrast.h"
#include "faces.h"
#include "outlines.h"

#include <QGuiApplication>

#include <tuple>

namespace {

struct Worn
{
    Appearance asked;
    bool ownPalette = false;
} worn;

struct Scheme
{
    QColor face;
    QColor field;
    QColor text;
    QColor disabledText;
    QColor selection;
    QColor selectedText;
    QColor tipFace;
    QColor tipText;
    QColor placeholder;
    QColor link;
    QColor visitedLink;
};

// Every role in every colour group, so that nothing of the desktop's palette
// shows through. Window and Button are one face, as in Fusion's own palette;
// the bevel roles are shades of it.
QPalette paletteOf(const Scheme &scheme)
{
    const bool dark = isLightOn(scheme.text, scheme.face);
    QPalette palette(scheme.text, scheme.face, scheme.face.lighter(dark ? 150 : 110),
                     scheme.face.darker(dark ? 150 : 160), scheme.face.darker(dark ? 120 : 130), scheme.text,
                     dark ? QColor(Qt::white) : QColor(Qt::black), scheme.field, scheme.face);
    const auto setEverywhere = [&](QPalette::ColorRole role, const QColor &colour) {
        palette.setColor(QPalette::All, role, colour);
    };
    setEverywhere(QPalette::ButtonText, scheme.text);
    setEverywhere(QPalette::Midlight, scheme.face.lighter(dark ? 125 : 105));
    setEverywhere(QPalette::Shadow, Qt::black);
    setEverywhere(QPalette::AlternateBase, dark ? scheme.field.lighter(130) : scheme.field.darker(105));
    setEverywhere(QPalette::Highlight, scheme.selection);
    setEverywhere(QPalette::HighlightedText, scheme.selectedText);
    setEverywhere(QPalette::ToolTipBase, scheme.tipFace);
    setEverywhere(QPalette::ToolTipText, scheme.tipText);
    setEverywhere(QPalette::PlaceholderText, scheme.placeholder);
    setEverywhere(QPalette::Link, scheme.link);
    setEverywhere(QPalette::LinkVisited, scheme.visitedLink);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, scheme.disabledText);
    // A disabled selection is the disabled text turned round.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, scheme.disabledText);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, scheme.face);
    return palette;
}

// Neutral greys as Fusion's light palette has them, turned dark; the
// selection is a deep blue that white text reads on.
const Scheme darkScheme = {
    .face = QColor(50, 50, 50),
    .field = QColor(30, 30, 30),
    .text = QColor(235, 235, 235),
    .disabledText = QColor(128, 128, 128),
    .selection = QColor(40, 85, 140),
    .selectedText = QColor(255, 255, 255),
    .tipFace = QColor(62, 62, 62),
    .tipText = QColor(235, 235, 235),
    .placeholder = QColor(160, 160, 160),
    .link = QColor(120, 175, 255),
    .visitedLink = QColor(190, 150, 255),
};

const Scheme highContrastLightScheme = {
    .face = QColor(255, 255, 255),
    .field = QColor(255, 255, 255),
    .text = QColor(0, 0, 0),
    .disabledText = QColor(100, 100, 100),
    .selection = QColor(0, 60, 180),
    .selectedText = QColor(255, 255, 255),
    .tipFace = QColor(255, 255, 255),
    .tipText = QColor(0, 0, 0),
    .placeholder = QColor(70, 70, 70),
    .link = QColor(0, 0, 200),
    .visitedLink = QColor(100, 0, 160),
};

const Scheme highContrastDarkScheme = {
    .face = QColor(0, 0, 0),
    .field = QColor(0, 0, 0),
    .text = QColor(255, 255, 255),
    .disabledText = QColor(140, 140, 140),
    .selection = QColor(80, 200, 255),
    .selectedText = QColor(0, 0, 0),
    .tipFace = QColor(0, 0, 0),
    .tipText = QColor(255, 255, 255),
    .placeholder = QColor(200, 200, 200),
    .link = QColor(120, 200, 255),
    .visitedLink = QColor(210, 170, 255),
};

// The palette with each disabled text that has all but vanished on the
// face it is drawn on kept visible, and on a dark palette each one that
// falls short of 3:1 made readable; none where none changes. A label's
// caption stands on the form's face.
std::optional<QPalette> disabledTextsKeptVisible(const QPalette &desktop)
{
    const QPalette faces = formPalette(desktop);
    const QColor button = faces.color(QPalette::Disabled, QPalette::Button);
    const QColor window = faces.color(QPalette::Disabled, QPalette::Window);
    const QColor base = faces.color(QPalette::Disabled, QPalette::Base);
    // Each text, its face, and its face on a dark palette, where the
    // lightest a button's face is painted counts.
    const std::tuple<QPalette::ColorRole, QColor, QColor> textsOnFaces[] = {
        {QPalette::WindowText, window, window},
        {QPalette::ButtonText, button, paintedButtonFace(button)},
        {QPalette::Text, base, base},
    };
    const bool dark = isDark(desktop);
    QPalette palette = desktop;
    bool changed = false;
    for (const auto &[text, face, darkFace] : textsOnFaces) {
        const QColor drawn = desktop.color(QPalette::Disabled, text);
        const QColor kept = disabledTextOn(dark ? darkFace : face, drawn, dark);
        if (kept != drawn) {
            palette.setColor(QPalette::Disabled, text, kept);
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return palette;
}

} // namespace

bool wearsOwnPalette(const Appearance &asked, const QPalette &desktop)
{
    return asked.highContrast || (asked.dark && !isDark(desktop));
}

std::optional<QPalette> paletteFor(const Appearance &asked, const QPalette &desktop)
{
    if (!wearsOwnPalette(asked, desktop))
        return disabledTextsKeptVisible(desktop);
    if (asked.highContrast)
        return paletteOf(asked.dark || isDark(desktop) ? highContrastDarkScheme : highContrastLightScheme);
    const QPalette dark = paletteOf(darkScheme);
    return disabledTextsKeptVisible(dark).value_or(dark);
}

void wearAppearance(const Appearance &asked, const QPalette &desktop)
{
    worn = {asked, wearsOwnPalette(asked, desktop)};
    QGuiApplication::setPalette(paletteFor(asked, desktop).value_or(desktop));
}

Appearance wornAppearance()
{
    return worn.asked;
}

bool ownPaletteWorn()
{
    return worn.ownPalette;
}
