#include "desktopintegration.h"

#include "accessibility.h"
#include "fonts.h"

void installDesktopIntegration()
{
    installFontSubstitutes();
    installAccessibleControls();
}
