#include "desktopcolours.h"

#include "contrast.h"
#include "contraststyle.h"
#include "palettes.h"
#include "settingsportal.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

void wear(const Appearance &asked)
{
    // Controls that keep a fixed colour readable read the requirement on
    // the palette change that follows.
    setHighContrastAsked(asked.highContrast);
    if (asked.highContrast && !qobject_cast<ContrastStyle *>(QApplication::style()))
        QApplication::setStyle(new ContrastStyle(QStyleFactory::create(QApplication::style()->name())));
    // An empty palette gives back the desktop's own, which tells whether
    // it is dark already.
    QApplication::setPalette(QPalette());
    if (const std::optional<QPalette> palette = paletteFor(asked, QApplication::palette()))
        QApplication::setPalette(*palette);
}

// Asks the portal once the first frame is on the screen. Asking before
// would put the cost of the three calls and their answers, about half a
// million instructions, ahead of that frame; a dark or high-contrast
// desktop sees the light frame instead for as long as the portal takes to
// answer, a few milliseconds.
class AfterFirstFrame : public QObject
{
public:
    explicit AfterFirstFrame(QObject *parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            // Queued: the painting goes on and is put on the screen first.
            QMetaObject::invokeMethod(this, &AfterFirstFrame::askThePortal, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void askThePortal()
    {
        auto *portal = new SettingsPortal(QDBusConnection::sessionBus(), parent());
        connect(portal, &SettingsPortal::appearanceChanged, parent(), wear);
        deleteLater();
    }
};

} // namespace

void followDesktopColours()
{
    new AfterFirstFrame(qApp);
}
