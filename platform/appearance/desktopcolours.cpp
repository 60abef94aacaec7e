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

class DesktopColours : public QObject
{
public:
    explicit DesktopColours(QObject *parent)
        : QObject(parent)
        , m_scheme(followedScheme(this))
        , m_portal(new SettingsPortal(QDBusConnection::sessionBus(), this))
    {
        connect(m_portal, &SettingsPortal::appearanceChanged, this, &DesktopColours::wear);
        if (m_scheme)
            connect(m_scheme, &KdeColourScheme::changed, this, &DesktopColours::wear);
        // Worn once now as well, so that a scheme whose own colours hide a
        // control is mended where no portal answers.
        wear();
    }

private:
    void wear()
    {
        const Appearance asked = m_portal->appearance();
        const QPalette desktop = desktopPalette();
        // The style is in before the palette it draws on.
        ContrastStyle::prepareFor(asked, desktop);
        wearAppearance(asked, desktop);
    }

    QPalette desktopPalette()
    {
        // Plasma writes the scheme before its portal tells the change of
        // lightness: read now, the window changes once.
        if (m_scheme) {
            m_scheme->reread();
            return m_scheme->palette();
        }
        // An empty palette gives back the desktop's own, which tells whether
        // it is dark already.
        QApplication::setPalette(QPalette());
        return QApplication::palette();
    }

    KdeColourScheme *m_scheme;
    SettingsPortal *m_portal;
};

} // namespace

// Asking the portal before the first frame would put the cost of the three
// calls and their answers, about half a million instructions, ahead of it; a
// dark or high-contrast desktop sees the light frame instead for as long as
// the portal takes to answer, a few milliseconds.
void followDesktopColours()
{
    afterFirstFrame(qApp, [] { new DesktopColours(qApp); });
}
