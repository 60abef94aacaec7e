#include "desktopintegration.h"

#include "accessibility.h"
#include "contraststyle.h"
#include "fonts.h"

#include <QApplication>

void installDesktopIntegration()
{
    installFontSubstitutes();
    installAccessibleControls();
    QApplication::setStyle(new ContrastStyle);
}
