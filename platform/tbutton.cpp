#include "tbutton.h"

#include "tapplication.h"

#include <QMouseEvent>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        TApplication::dispatch([this] { emit OnClick(); });
    });
}

void TButton::mousePressEvent(QMouseEvent *event)
{
    // A press that should have taken the focus but did not was refused by the
    // control being left (an incomplete masked field): it must not click.
    const bool takesFocusOnClick = focusPolicy() & Qt::ClickFocus;
    if (event->button() == Qt::LeftButton && takesFocusOnClick && window()->focusWidget() != this) {
        event->ignore();
        return;
    }
    QPushButton::mousePressEvent(event);
}
