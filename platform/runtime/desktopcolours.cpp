#include "desktopcolours.h"

#include "contrast.h"
#include "palettes.h"
#include "settingsportal.h"

#include <QApplication>

namespace {

void wear(const Appearance &asked)
{
    // Controls that keep a fixed colour readable read the requirement on
    // the palette change that follows.
    setHighContrastAsked(asked.highContrast);
    // An empty palette gives back the desktop's own, which tells whether
    // it is dark already.
    QApplication::setPalette(QPalette());
    if (const std::optional<QPalette> palette = paletteFor(asked, QApplication::palette()))
        QApplication::setPalette(*palette);
}

} // namespace

void followDesktopColours()
{
    auto *portal = new SettingsPortal(QDBusConnection::sessionBus(), qApp);
    QObject::connect(portal, &SettingsPortal::appearanceChanged, qApp, wear);
}
