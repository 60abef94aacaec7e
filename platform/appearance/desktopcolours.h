#pragma once

#include <QObject>
#include <QPalette>

class KdeColourScheme;
class SettingsPortal;

// The program wears the desktop's colours: the palette Qt's platform theme
// gives, KDE's colour scheme read again from kdeglobals each time Plasma or
// anyone else rewrites it (see kdecolourscheme.h), or, where the settings
// portal asks for dark or high contrast, the program's own palette for it
// (see palettes.h), changed back and forth as the desktop changes. When it
// is built, with the portal already asked, the scheme is compared with what
// Qt gave and the desktop's own palette taken as Qt gave it; it is taken
// again only from KDE's scheme as that changes. Each change sets the
// application's palette once.
class DesktopColours : public QObject
{
public:
    DesktopColours(SettingsPortal *portal, QObject *parent = nullptr);

private:
    void askedChanged();
    void schemeChanged();
    void wear();

    KdeColourScheme *m_scheme;
    SettingsPortal *m_portal;
    // The desktop's own palette, which the program's own ones stand in for.
    QPalette m_desktop;
};

// The desktop's colours worn from the first frame and followed. The entry
// calls it once, after installDesktopIntegration() and before the window is
// built; a test that builds the window alone keeps Qt's palette.
void followDesktopColours();
