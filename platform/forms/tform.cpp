#include "tform.h"

#include "readingdirection.h"
#include "screenplacement.h"

#include <QIcon>
#include <QWindow>

TForm::TForm([[maybe_unused]] QObject *owner)
{
    followSystemReadingDirection(this);
    wearButtonFace();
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
        if (!event->spontaneous())
            placeOnScreen(m_outer, this);
        [[fallthrough]];
    case QEvent::LayoutRequest:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        fitClientToOuterSize();
        break;
    case QEvent::Paint:
        setIconAfterFirstPaint();
        break;
    case QEvent::PaletteChange:
        wearButtonFace();
        break;
    default:
        break;
    }
    return handled;
}

// The window manager tells the frame's extents only after it has taken the
// window on, so this runs on each event that may follow that.
void TForm::fitClientToOuterSize()
{
    if (m_outer.isEmpty() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    const bool resizedByUser = !m_fittedClientSize.isEmpty() && size() != m_fittedClientSize;
    if (frame.isNull() || frame == m_fittedFrame || resizedByUser)
        return;
    m_fittedFrame = frame;
    m_fittedClientSize = m_outer.size().shrunkBy(frame);
    resize(m_fittedClientSize);
    // Resizing places the window by its client area, whose position in
    // scaled pixels may be half a pixel off; placing it by its frame is exact.
    windowHandle()->setFramePosition(m_outer.topLeft());
}

void TForm::wearButtonFace()
{
    QPalette face = palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush button = face.brush(group, QPalette::Button);
        if (face.brush(group, QPalette::Window) != button) {
            face.setBrush(group, QPalette::Window, button);
            changed = true;
        }
    }
    // The palette change this makes comes back here and finds nothing to do.
    if (changed)
        setPalette(face);
}

void TForm::setIconAfterFirstPaint()
{
    if (m_iconRequested || m_iconFile.isEmpty())
        return;
    m_iconRequested = true;
    QMetaObject::invokeMethod(this, [this] { setWindowIcon(QIcon(m_iconFile)); }, Qt::QueuedConnection);
}
