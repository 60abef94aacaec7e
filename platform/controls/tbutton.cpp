#include "tbutton.h"

#include "checkedonleaving.h"
#include "dispatch.h"

#include <QKeyEvent>
#include <QMouseEvent>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &TButton::runClick);
}

Q_DECL_COLD_FUNCTION void TButton::runClick()
{
    if (focusedControlLetsGo())
        dispatch([this] { emit OnClick(); });
}

// A click that leaves the focus where it is (Enter, the accessibility
// bridge's Press, a click by the program) would otherwise run past a field
// the learner changed and left incomplete.
bool TButton::focusedControlLetsGo() const
{
    auto *control = dynamic_cast<CheckedOnLeaving *>(window()->focusWidget());
    return !control || dispatch([control] { control->checkOnLeaving(); });
}

Q_DECL_COLD_FUNCTION void TButton::keyPressEvent(QKeyEvent *event)
{
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isEnter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

Q_DECL_COLD_FUNCTION void TButton::mousePressEvent(QMouseEvent *event)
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
