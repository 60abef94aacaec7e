#include "desktopcolours.h"

#include "afterfirstframe.h"
#include "beforefirstshow.h"
#include "contraststyle.h"
#include "kdecolourscheme.h"
#include "palettes.h"
#include "settingsportal.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

// KDE's scheme is followed where the program wears it as Qt's KDE theme
// read it at start: not on other desktops, nor where another theme (KDE's
// own plugin, which follows the scheme itself) gives the palette.
KdeColourScheme *followedScheme(QObject *parent)
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QPalette fill = QApplication::style()->standardPalette();
    if (kdeSchemePalette(folders, fill) != QApplication::palette())
        return nullptr;
    return new KdeColourScheme(folders, fill, parent);
}

} // namespace

DesktopColours::DesktopColours(SettingsPortal *portal, QObject *parent)
    : QObject(parent)
    , m_scheme(followedScheme(this))
    , m_portal(portal)
    // The application's palette is still the desktop's: only wearing sets it.
    , m_desktop(m_scheme ? m_scheme->palette() : QApplication::palette())
{
    m_portal->setParent(this);
    m_portal->follow();
    connect(m_portal, &SettingsPortal::appearanceChanged, this, &DesktopColours::askedChanged);
    if (m_scheme)
        connect(m_scheme, &KdeColourScheme::changed, this, &DesktopColours::schemeChanged);
    // Worn once now as well, so that a scheme whose own colours hide a
    // control is mended where no portal answers.
    wear();
}

void DesktopColours::askedChanged()
{
    // Plasma writes the scheme before its portal tells the change of
    // lightness: read now, the window changes once.
    if (m_scheme) {
        m_scheme->reread();
        m_desktop = m_scheme->palette();
    }
    wear();
}

void DesktopColours::schemeChanged()
{
    m_desktop = m_scheme->palette();
    wear();
}

void DesktopColours::wear()
{
    const Appearance asked = m_portal->appearance();
    // The style is in before the palette it draws on.
    ContrastStyle::putIn();
    wearAppearance(asked, m_desktop);
}

// A portal on the desktop answers within milliseconds, while the window is
// being built; on a loaded machine it may take tens of them. A light window
// shown meanwhile would flash light on a dark desktop, and a longer wait
// would delay every start where the portal hangs. A bus without a portal
// answers at once, with an error, and no one waits.
constexpr std::chrono::milliseconds portalAwaited{200};

// The portal is asked before the window is built. Where it asks for dark or
// high contrast, the colours are worn before the first frame; the light
// desktop's palette, the one Qt gave, needs nothing before it, and the
// rest of the following waits until after it.
void followDesktopColours()
{
    auto *portal = new SettingsPortal(QDBusConnection::sessionBus(), qApp);
    beforeFirstShow(portal, [portal] {
        portal->awaitAnswers(portalAwaited);
        if (portal->appearance() != Appearance{})
            new DesktopColours(portal, qApp);
        else
            afterFirstFrame(portal, [portal] { new DesktopColours(portal, qApp); });
    });
}
