#include "tform.h"

#include "afterfirstframe.h"
#include "faces.h"
#include "readingdirection.h"
#include "screenplacement.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWindow>

namespace {

// Each picture is read by the reader its file's suffix names, and by that
// alone: left to guess, Qt loads every image-format plugin to ask it first.
// Unbuffered, as the pictures are few and small: a read-ahead buffer would
// bring in code for nothing (BENCHMARKS.md).
QIcon iconOf(const QStringList &files)
{
    QIcon icon;
    for (const QString &file : files) {
        QFile device(file);
        if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        QImageReader reader(&device, file.section(u'.', -1).toLatin1());
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

TForm::TForm([[maybe_unused]] QObject *owner)
{
    followSystemReadingDirection(this);
    wearButtonFace();
    // Reading the pictures would cost the first frame.
    afterFirstFrame(this, [this] {
        if (!m_iconFiles.isEmpty())
            setWindowIcon(iconOf(m_iconFiles));
    });
}

void TForm::setLeft(int left)
{
    m_outer.moveLeft(left);
    move(m_outer.topLeft());
}

void TForm::setTop(int top)
{
    m_outer.moveTop(top);
    move(m_outer.topLeft());
}

bool TForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Polish:
        m_describedFont.applyTo(this);
        break;
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        fitOuterRectangle();
        break;
    case QEvent::PaletteChange:
        wearButtonFace();
        break;
    default:
        break;
    }
    return handled;
}

// Placed before its window exists, the form's move places the frame, and
// the window manager puts the frame there when it first takes the window on.
void TForm::setVisible(bool visible)
{
    if (visible && !m_placed) {
        m_placed = true;
        placeOnScreen(m_outer, this);
    }
    QWidget::setVisible(visible);
}

// Asked for once the window manager tells the frame, however late, and
// from the placed rectangle, never from where the window is believed to
// stand (that belief runs ahead of the manager's answers). The client
// rectangle is exact at a whole scale, the frame position at any. A manager
// that reads either request by the other's gravity still ends with the
// frame in place: the client is never asked to stand where the frame is to
// be, which openbox takes for a confused client and ignores.
void TForm::fitOuterRectangle()
{
    QWindow *window = windowHandle();
    if (m_fitted || m_outer.isEmpty() || !window)
        return;
    const QMargins frame = window->frameMargins();
    if (frame.isNull())
        return;
    m_fitted = true;
    if (frameGeometry() == m_outer)
        return;
    setGeometry(m_outer.marginsRemoved(frame));
    window->setFramePosition(m_outer.topLeft());
}

void TForm::wearButtonFace()
{
    const QPalette worn = formPalette(palette());
    // The palette change this makes comes back here and finds nothing to do.
    if (worn != palette())
        setPalette(worn);
}
