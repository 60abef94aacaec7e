#include "desktopcolours.h"

#include "afterfirstframe.h"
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

DesktopColours::DesktopColours(QObject *parent)
    : QObject(parent)
    , m_scheme(followedScheme(this))
    , m_portal(new SettingsPortal(QDBusConnection::sessionBus(), this))
    // The application's palette is still the desktop's: only wearing sets it.
    , m_desktop(m_scheme ? m_scheme->palette() : QApplication::palette())
{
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

// Asking the portal before the first frame would put the cost of the three
// calls and their answers, about half a million instructions, ahead of it; a
// dark or high-contrast desktop sees the light frame instead for as long as
// the portal takes to answer, a few milliseconds.
void followDesktopColours()
{
    afterFirstFrame(qApp, [] { new DesktopColours(qApp); });
}
