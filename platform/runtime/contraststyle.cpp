#include "contraststyle.h"

#include "contrast.h"

#include <QPainter>
#include <QStyleOption>

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!highContrastAsked())
        return;
    QPalette::ColorRole text;
    switch (element) {
    case PE_FrameLineEdit:
        text = QPalette::Text;
        break;
    case PE_PanelButtonCommand:
        text = QPalette::ButtonText;
        break;
    default:
        return;
    }
    // The option's palette is in the control's colour group: a disabled
    // button's frame is as grey as its caption. Focus doubles the frame.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(text), 0));
    const int width = option->state & State_HasFocus ? 2 : 1;
    for (int inset = 0; inset < width; ++inset)
        painter->drawRect(option->rect.adjusted(inset, inset, -1 - inset, -1 - inset));
    painter->restore();
}
