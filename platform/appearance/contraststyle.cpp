#include "contraststyle.h"

#include "faces.h"
#include "outlines.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// What Fusion draws round a field: its frame a shade darker than the face,
// or, with the focus, the selection a shade darker, at most middling light.
QColor fusionOutline(const QPalette &palette, bool focused)
{
    if (!focused)
        return palette.color(QPalette::Window).darker(140);
    QColor outline = palette.color(QPalette::Highlight).darker(125);
    if (outline.value() > 160)
        outline.setHsl(outline.hue(), outline.saturation(), 160);
    return outline;
}

// Whether the program draws the frames of fields and the focus ring of its
// own: on its own palette, and on a desktop's where Fusion's frame or focus
// outline round a field has all but vanished.
bool drawsOwnOutlines(const QPalette &palette, bool ownPalette)
{
    const QColor face = palette.color(QPalette::Window);
    for (const bool focused : {false, true}) {
        const QColor drawn = fusionOutline(palette, focused);
        if (frameOn(face, drawn, ownPalette) != drawn)
            return true;
    }
    return ownPalette;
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

void ContrastStyle::prepareFor(const Appearance &asked, const QPalette &desktop)
{
    if (qobject_cast<ContrastStyle *>(QApplication::style()))
        return;
    if (drawsOwnOutlines(formPalette(desktop), wearsOwnPalette(asked, desktop)))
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
        const QColor text = palette.color(field ? QPalette::Text : QPalette::ButtonText);
        drawRings(painter, option->rect, text, focused ? 2 : 1);
        return;
    }
    const bool ownPalette = ownPaletteWorn();
    if (!drawsOwnOutlines(palette, ownPalette))
        return;
    const QColor drawn = fusionOutline(palette, false);
    const QColor frame = frameOn(palette.color(QPalette::Window), drawn, ownPalette);
    if (focused)
        drawRings(painter, option->rect, focusRing(palette, frame), 2);
    else if (field && frame != drawn)
        drawRings(painter, option->rect, frame, 1);
}
