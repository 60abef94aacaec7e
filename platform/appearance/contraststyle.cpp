#include "contraststyle.h"

#include "faces.h"
#include "outlines.h"
#include "palettes.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// What Fusion draws round a field or a button: its frame a shade darker
// than the face.
QColor fusionFrame(const QPalette &palette)
{
    return palette.color(QPalette::Window).darker(140);
}

// Whether the program draws the frames of fields of its own: on its own
// palette, and on a desktop's where Fusion's frame has all but vanished.
bool drawsOwnFrames(const QPalette &palette, bool ownPalette)
{
    const QColor drawn = fusionFrame(palette);
    return ownPalette || frameOn(palette.color(QPalette::Window), drawn, ownPalette) != drawn;
}

// Square whole-pixel rings from the edge of 'rect' inward.
void drawRings(QPainter *painter, const QRect &rect, const QColor &colour, int count)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour, 0));
    for (int inset = 0; inset < count; ++inset)
        painter->drawRect(rect.adjusted(inset, inset, -1 - inset, -1 - inset));
    painter->restore();
}

} // namespace

void ContrastStyle::putIn()
{
    if (!qobject_cast<ContrastStyle *>(QApplication::style()))
        QApplication::setStyle(new ContrastStyle(QStyleFactory::create(QApplication::style()->name())));
}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool field = element == PE_FrameLineEdit;
    if (!field && element != PE_PanelButtonCommand)
        return;
    // The option's palette is in the control's colour group: a disabled
    // button's frame is as grey as its caption.
    const QPalette &palette = option->palette;
    const bool focused = option->state & State_HasFocus;
    if (wornAppearance().highContrast) {
        // The frame stays; the focus fills the ring's width inside it.
        const QColor text = palette.color(field ? QPalette::Text : QPalette::ButtonText);
        drawRings(painter, option->rect, text, focused ? 1 + focusRingWidth : 1);
        return;
    }
    const QColor drawn = fusionFrame(palette);
    const bool ownPalette = ownPaletteWorn();
    const QColor frame = drawsOwnFrames(palette, ownPalette) ? frameOn(palette.color(QPalette::Window), drawn, ownPalette)
                                                              : drawn;
    if (focused)
        drawRings(painter, option->rect, focusRing(palette, frame), focusRingWidth);
    else if (field && frame != drawn)
        drawRings(painter, option->rect, frame, 1);
}
